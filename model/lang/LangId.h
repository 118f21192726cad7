#pragma once
// Windows language ids (LANGID) over QLocale: an authored table of the
// languages a project can name, the languages this computer offers, their
// names and the character set of each. The "system" locale is injectable so
// that tests see a Chinese or an English computer whatever the host is.
#include <QLocale>
#include <QString>
#include <QStringList>

#include <map>

using LANGID = quint16;

// Ordered as signed 16-bit numbers, as the program's maps order them.
struct CSignedLangIdLess {
    bool operator()(LANGID a_Left, LANGID a_Right) const { return qint16(a_Left) < qint16(a_Right); }
};
using CLangIdNameMap = std::map<LANGID, QString, CSignedLangIdLess>;
using CNameLangIdMap = std::map<QString, LANGID>;

// GDI character sets.
enum ECharset : quint8 {
    kAnsiCharset = 0x00,
    kDefaultCharset = 0x01,
    kShiftJisCharset = 0x80,
    kHangulCharset = 0x81,
    kGb2312Charset = 0x86,
    kChineseBig5Charset = 0x88,
    kGreekCharset = 0xA1,
    kTurkishCharset = 0xA2,
    kVietnameseCharset = 0xA3,
    kHebrewCharset = 0xB1,
    kArabicCharset = 0xB2,
    kBalticCharset = 0xBA,
    kRussianCharset = 0xCC,
    kThaiCharset = 0xDE,
    kEastEuropeCharset = 0xEE,
};

// The locale that stands for this computer's settings (the host's unless
// replaced); keyboard languages are its UI languages.
QLocale SystemLocale();
// Replaces the system locale until ResetSystemLocale.
void SetSystemLocale(const QLocale& a_Locale);
void ResetSystemLocale();

class CScopedSystemLocale {
public:
    explicit CScopedSystemLocale(const QLocale& a_Locale) { SetSystemLocale(a_Locale); }
    ~CScopedSystemLocale() { ResetSystemLocale(); }
    CScopedSystemLocale(const CScopedSystemLocale&) = delete;
    CScopedSystemLocale& operator=(const CScopedSystemLocale&) = delete;
};

// The table's LANGID of a locale: same language and territory, else the
// language's first entry; 0x0409 for a language the table does not know.
LANGID LangIdOfLocale(const QLocale& a_Locale);
// False when the table does not hold a_LangId.
bool LocaleOfLangId(LANGID a_LangId, QLocale& a_Locale);
LANGID SystemDefaultLangId();

// The language's name, "Chinese (China)", "English (United States)"; empty
// for a LANGID the table does not hold.
QString GetLanguageName(LANGID a_LangId);

// "%08X" locale ids of the locales this computer offers (every locale of the
// table: Qt carries the data of all of them, so installed and supported are
// the same list).
void EnumSystemLocaleStrings(QStringList& a_Out, bool a_Installed);
// The low 16 bits of a keyboard layout handle.
LANGID LangIdOfKeyboardLayout(quintptr a_Layout);

// Adds LANGID -> name for each keyboard language (the system's UI languages)
// and each installed locale that the map does not hold yet.
void EnumKeyboardLanguages(CLangIdNameMap& a_Map);
void EnumLocaleLanguages(CLangIdNameMap& a_Map);
// name -> LANGID over the same languages; of two LANGIDs with one name the
// larger (in signed order) wins.
void EnumKeyboardLanguagesByName(CNameLangIdMap& a_Map);
void EnumLocaleLanguagesByName(CNameLangIdMap& a_Map);
// Inverts a_Languages into a_Map in ascending LANGID order.
void InvertLanguageMap(const CLangIdNameMap& a_Languages, CNameLangIdMap& a_Map);

// The character set of the LANGID's primary language.
quint8 CharsetOfLanguage(LANGID a_LangId);
