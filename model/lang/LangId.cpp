#include "model/lang/LangId.h"

#include <optional>

namespace {

// The script only matters when a row is turned into a QLocale; the search from a locale back to an
// id compares language and territory alone.
struct CLanguageEntry {
    LANGID m_LangId;
    QLocale::Language m_Language;
    QLocale::Territory m_Territory;
    QLocale::Script m_Script;
};

// Leaves the choice of script to Qt, for rows where language and territory are enough.
constexpr QLocale::Script kAnyScript = QLocale::AnyScript;

// Windows LANGIDs of the languages a panel project may carry, in LANGID order.
const CLanguageEntry kLanguages[] = {
    {0x0401, QLocale::Arabic, QLocale::SaudiArabia, kAnyScript},
    {0x0402, QLocale::Bulgarian, QLocale::Bulgaria, kAnyScript},
    {0x0403, QLocale::Catalan, QLocale::Spain, kAnyScript},
    {0x0404, QLocale::Chinese, QLocale::Taiwan, QLocale::TraditionalHanScript},
    {0x0405, QLocale::Czech, QLocale::CzechRepublic, kAnyScript},
    {0x0406, QLocale::Danish, QLocale::Denmark, kAnyScript},
    {0x0407, QLocale::German, QLocale::Germany, kAnyScript},
    {0x0408, QLocale::Greek, QLocale::Greece, kAnyScript},
    {0x0409, QLocale::English, QLocale::UnitedStates, kAnyScript},
    {0x040B, QLocale::Finnish, QLocale::Finland, kAnyScript},
    {0x040C, QLocale::French, QLocale::France, kAnyScript},
    {0x040D, QLocale::Hebrew, QLocale::Israel, kAnyScript},
    {0x040E, QLocale::Hungarian, QLocale::Hungary, kAnyScript},
    {0x040F, QLocale::Icelandic, QLocale::Iceland, kAnyScript},
    {0x0410, QLocale::Italian, QLocale::Italy, kAnyScript},
    {0x0411, QLocale::Japanese, QLocale::Japan, kAnyScript},
    {0x0412, QLocale::Korean, QLocale::SouthKorea, kAnyScript},
    {0x0413, QLocale::Dutch, QLocale::Netherlands, kAnyScript},
    {0x0414, QLocale::NorwegianBokmal, QLocale::Norway, kAnyScript},
    {0x0415, QLocale::Polish, QLocale::Poland, kAnyScript},
    {0x0416, QLocale::Portuguese, QLocale::Brazil, kAnyScript},
    {0x0418, QLocale::Romanian, QLocale::Romania, kAnyScript},
    {0x0419, QLocale::Russian, QLocale::Russia, kAnyScript},
    {0x041A, QLocale::Croatian, QLocale::Croatia, kAnyScript},
    {0x041B, QLocale::Slovak, QLocale::Slovakia, kAnyScript},
    {0x041C, QLocale::Albanian, QLocale::Albania, kAnyScript},
    {0x041D, QLocale::Swedish, QLocale::Sweden, kAnyScript},
    {0x041E, QLocale::Thai, QLocale::Thailand, kAnyScript},
    {0x041F, QLocale::Turkish, QLocale::Turkey, kAnyScript},
    {0x0420, QLocale::Urdu, QLocale::Pakistan, kAnyScript},
    {0x0421, QLocale::Indonesian, QLocale::Indonesia, kAnyScript},
    {0x0422, QLocale::Ukrainian, QLocale::Ukraine, kAnyScript},
    {0x0423, QLocale::Belarusian, QLocale::Belarus, kAnyScript},
    {0x0424, QLocale::Slovenian, QLocale::Slovenia, kAnyScript},
    {0x0425, QLocale::Estonian, QLocale::Estonia, kAnyScript},
    {0x0426, QLocale::Latvian, QLocale::Latvia, kAnyScript},
    {0x0427, QLocale::Lithuanian, QLocale::Lithuania, kAnyScript},
    {0x0429, QLocale::Persian, QLocale::Iran, kAnyScript},
    {0x042A, QLocale::Vietnamese, QLocale::Vietnam, kAnyScript},
    {0x042B, QLocale::Armenian, QLocale::Armenia, kAnyScript},
    {0x042C, QLocale::Azerbaijani, QLocale::Azerbaijan, QLocale::LatinScript},
    {0x042D, QLocale::Basque, QLocale::Spain, kAnyScript},
    {0x042F, QLocale::Macedonian, QLocale::Macedonia, kAnyScript},
    {0x0436, QLocale::Afrikaans, QLocale::SouthAfrica, kAnyScript},
    {0x0437, QLocale::Georgian, QLocale::Georgia, kAnyScript},
    {0x0438, QLocale::Faroese, QLocale::FaroeIslands, kAnyScript},
    {0x0439, QLocale::Hindi, QLocale::India, kAnyScript},
    {0x043E, QLocale::Malay, QLocale::Malaysia, kAnyScript},
    {0x043F, QLocale::Kazakh, QLocale::Kazakhstan, kAnyScript},
    {0x0441, QLocale::Swahili, QLocale::Kenya, kAnyScript},
    {0x0443, QLocale::Uzbek, QLocale::Uzbekistan, QLocale::LatinScript},
    {0x0444, QLocale::Tatar, QLocale::Russia, kAnyScript},
    {0x0456, QLocale::Galician, QLocale::Spain, kAnyScript},
    {0x0804, QLocale::Chinese, QLocale::China, QLocale::SimplifiedHanScript},
    {0x0807, QLocale::German, QLocale::Switzerland, kAnyScript},
    {0x0809, QLocale::English, QLocale::UnitedKingdom, kAnyScript},
    {0x080A, QLocale::Spanish, QLocale::Mexico, kAnyScript},
    {0x080C, QLocale::French, QLocale::Belgium, kAnyScript},
    {0x0810, QLocale::Italian, QLocale::Switzerland, kAnyScript},
    {0x0813, QLocale::Dutch, QLocale::Belgium, kAnyScript},
    {0x0814, QLocale::NorwegianNynorsk, QLocale::Norway, kAnyScript},
    {0x0816, QLocale::Portuguese, QLocale::Portugal, kAnyScript},
    {0x081D, QLocale::Swedish, QLocale::Finland, kAnyScript},
    {0x0C04, QLocale::Chinese, QLocale::HongKong, QLocale::TraditionalHanScript},
    {0x0C07, QLocale::German, QLocale::Austria, kAnyScript},
    {0x0C09, QLocale::English, QLocale::Australia, kAnyScript},
    {0x0C0A, QLocale::Spanish, QLocale::Spain, kAnyScript},
    {0x0C0C, QLocale::French, QLocale::Canada, kAnyScript},
    {0x1004, QLocale::Chinese, QLocale::Singapore, QLocale::SimplifiedHanScript},
    {0x1009, QLocale::English, QLocale::Canada, kAnyScript},
    {0x1404, QLocale::Chinese, QLocale::Macao, QLocale::TraditionalHanScript},
    {0x1409, QLocale::English, QLocale::NewZealand, kAnyScript},
    {0x1809, QLocale::English, QLocale::Ireland, kAnyScript},
    {0x1C09, QLocale::English, QLocale::SouthAfrica, kAnyScript},
    {0x4009, QLocale::English, QLocale::India, kAnyScript},
};

// This id has a row in the table, so the fallback also has a name and a locale.
constexpr LANGID kFallbackLangId = 0x0409;

// Empty means that the host's locale applies. As a function-local static it is built on first use,
// so it also works when called during the start-up of other static objects.
std::optional<QLocale>& ReplacedSystemLocale()
{
    static std::optional<QLocale> s_Locale;
    return s_Locale;
}

// Returns a pointer into the constant table, which stays valid for the whole run, or null when no
// row has exactly this id.
const CLanguageEntry* FindEntry(LANGID a_LangId)
{
    for (const CLanguageEntry& entry : kLanguages)
        if (entry.m_LangId == a_LangId)
            return &entry;
    return nullptr;
}

QLocale LocaleOf(const CLanguageEntry& a_Entry)
{
    // QLocale takes the script before the territory, the reverse of the order in the table rows.
    return QLocale(a_Entry.m_Language, a_Entry.m_Script, a_Entry.m_Territory);
}

void AddNamed(CLangIdNameMap& a_Map, LANGID a_LangId)
{
    // An id already in the map keeps its name, so several enumerations can gather into one map.
    // Checking first also avoids building a name that would be dropped.
    if (a_Map.find(a_LangId) == a_Map.end())
        a_Map.emplace(a_LangId, GetLanguageName(a_LangId));
}

}  // namespace

QLocale SystemLocale()
{
    // Read once: every new static text asks, and the system's locale stays
    // what it was when the process started.
    static const QLocale s_System = QLocale::system();
    return ReplacedSystemLocale().value_or(s_System);
}

void SetSystemLocale(const QLocale& a_Locale)
{
    // One value is held, not a stack: a second call overwrites the first, and a reset goes back to
    // the host's locale rather than to the one set before.
    ReplacedSystemLocale() = a_Locale;
}

void ResetSystemLocale()
{
    ReplacedSystemLocale().reset();
}

LANGID LangIdOfLocale(const QLocale& a_Locale)
{
    // Asked once: every new static text comes here.
    const QLocale::Language language = a_Locale.language();
    const QLocale::Territory territory = a_Locale.territory();
    const CLanguageEntry* pFirstOfLanguage = nullptr;
    // The row order decides the result when no territory matches. German for Austria returns
    // 0x0C07 at once, whereas Spanish for Argentina matches no territory and gets 0x080A, the
    // first Spanish row.
    for (const CLanguageEntry& entry : kLanguages) {
        if (entry.m_Language != language)
            continue;
        if (entry.m_Territory == territory)
            return entry.m_LangId;
        // Only the first row of the language is remembered; later rows are still visited because
        // one of them may match the territory.
        if (!pFirstOfLanguage)
            pFirstOfLanguage = &entry;
    }
    return pFirstOfLanguage ? pFirstOfLanguage->m_LangId : kFallbackLangId;
}

bool LocaleOfLangId(LANGID a_LangId, QLocale& a_Locale)
{
    const CLanguageEntry* pEntry = FindEntry(a_LangId);
    // On failure a_Locale is left untouched, so callers must test the result before using it.
    if (!pEntry)
        return false;
    a_Locale = LocaleOf(*pEntry);
    return true;
}

LANGID SystemDefaultLangId()
{
    if (const std::optional<QLocale>& replaced = ReplacedSystemLocale())
        return LangIdOfLocale(*replaced);
    static const LANGID s_LangId = LangIdOfLocale(SystemLocale());
    return s_LangId;
}

QString GetLanguageName(LANGID a_LangId)
{
    // English names, as the languages appear on an English system: Qt holds
    // no translations of them, and a locale's own name varies with its data.
    QLocale locale;
    // Stops here for an unknown id; otherwise the default-constructed locale would supply a name
    // that has nothing to do with the id.
    if (!LocaleOfLangId(a_LangId, locale))
        return {};
    return QLocale::languageToString(locale.language()) + QStringLiteral(" (") +
           QLocale::territoryToString(locale.territory()) + u')';
}

void EnumSystemLocaleStrings(QStringList& a_Out, bool a_Installed)
{
    Q_UNUSED(a_Installed);
    // Pads to eight hexadecimal digits with zeros in front, then raises the letters: 0x0C0A
    // becomes "00000C0A". EnumLocaleLanguages relies on this form when it reads the ids back.
    for (const CLanguageEntry& entry : kLanguages)
        a_Out.append(QStringLiteral("%1").arg(entry.m_LangId, 8, 16, QLatin1Char('0')).toUpper());
}

LANGID LangIdOfKeyboardLayout(quintptr a_Layout)
{
    // The low word carries the language, so a handle of 0x04090804 gives 0x0804.
    return LANGID(a_Layout & 0xFFFF);
}

// Several UI languages may lead to the same id, which is then added once. A language without a row
// in the table shows up as US English, the fallback of LangIdOfLocale.
void EnumKeyboardLanguages(CLangIdNameMap& a_Map)
{
    // No portable keyboard-layout list: the UI languages say what the user types.
    for (const QString& name : SystemLocale().uiLanguages())
        AddNamed(a_Map, LangIdOfLocale(QLocale(name)));
}

void EnumLocaleLanguages(CLangIdNameMap& a_Map)
{
    QStringList locales;
    EnumSystemLocaleStrings(locales, true);
    for (const QString& locale : locales) {
        bool ok = false;
        // Skips the first two of the eight digits, which are zeros for the table's ids: "00000804"
        // is read as "000804" and gives 0x0804. The limit of 20 characters does not shorten such
        // strings.
        const uint lcid = locale.mid(2).left(20).toUInt(&ok, 16);
        // Only the low word of a locale id is the LANGID; text that is not a hexadecimal number is
        // skipped.
        if (ok)
            AddNamed(a_Map, LANGID(lcid & 0xFFFF));
    }
}

void InvertLanguageMap(const CLangIdNameMap& a_Languages, CNameLangIdMap& a_Map)
{
    // Plain assignment lets the later id win when names repeat. It also overwrites a name that
    // a_Map held on entry, unlike AddNamed, which keeps what is there.
    for (const auto& [langId, name] : a_Languages)
        a_Map[name] = langId;
}

void EnumKeyboardLanguagesByName(CNameLangIdMap& a_Map)
{
    // The ids are collected in a map of their own, so the names already in a_Map have no influence
    // on which languages are found.
    CLangIdNameMap languages;
    EnumKeyboardLanguages(languages);
    InvertLanguageMap(languages, a_Map);
}

void EnumLocaleLanguagesByName(CNameLangIdMap& a_Map)
{
    CLangIdNameMap languages;
    EnumLocaleLanguages(languages);
    InvertLanguageMap(languages, a_Map);
}

quint8 CharsetOfLanguage(LANGID a_LangId)
{
    // A LANGID holds the primary language in its low 10 bits and the sublanguage in the 6 bits
    // above: 0x0C04 splits into primary 0x04 and sub 3.
    const int primary = a_LangId & 0x3FF;
    const int sub = a_LangId >> 10;
    switch (primary) {
    case 0x01:
        return kArabicCharset;
    case 0x04:
        // Subs 1, 3 and 5 are Taiwan (0x0404), Hong Kong (0x0C04) and Macao (0x1404), which write
        // traditional characters. Other Chinese ids, such as 0x0804 and 0x1004, get the simplified
        // set.
        return sub == 1 || sub == 3 || sub == 5 ? kChineseBig5Charset : kGb2312Charset;
    case 0x08:
        return kGreekCharset;
    case 0x0D:
        return kHebrewCharset;
    case 0x11:
        return kShiftJisCharset;
    case 0x12:
        return kHangulCharset;
    case 0x19:
        return kRussianCharset;
    case 0x1E:
        return kThaiCharset;
    case 0x1F:
        return kTurkishCharset;
    case 0x22:
    case 0x23:
    case 0x2B:
    case 0x2C:
    case 0x37:
        return kEastEuropeCharset;
    case 0x25:
    case 0x26:
    case 0x27:
        return kBalticCharset;
    case 0x2A:
        return kVietnameseCharset;
    default:
        // English (0x09) and German (0x07), for example, end here. WritingSystemOfCharset maps
        // this set to any writing system, so it does not narrow a font list by script.
        return kDefaultCharset;
    }
}
