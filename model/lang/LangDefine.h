#pragma once
// The project's languages: up to eight entries, each a Windows language id
// and the font face its texts are drawn and rasterised in. Where a project
// or an entry is missing, the system's default language stands in.
#include "model/archive/RuntimeClass.h"
#include "model/lang/LangId.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CLangDefineItem : public CObject {
    DECLARE_SERIAL(CLangDefineItem)
public:
    CLangDefineItem() = default;
    CLangDefineItem(LANGID a_LangId, const QString& a_FontFace) : m_LangId(a_LangId), m_FontFace(a_FontFace) {}

    // DWORD 1 (version, ignored on loading); WORD LANGID; the face.
    void Serialize(CArchive& a_Archive) override;

    LANGID m_LangId = 0;
    QString m_FontFace;
};

class CLangDefine : public CObject {
    DECLARE_SERIAL(CLangDefine)
public:
    // The languages dialog keeps the list at most this long.
    static constexpr int kMaxLanguages = 8;

    // One entry: the system default language in its default face.
    CLangDefine();
    CLangDefine(const CLangDefine& a_Other);
    CLangDefine& operator=(const CLangDefine& a_Other);

    // DWORD 1 (version, ignored on loading); the item list. Loading replaces
    // the items held before.
    void Serialize(CArchive& a_Archive) override;

    int GetCount() const { return int(m_Items.size()); }
    // Entry i's face, or the system default face past the last entry.
    QString GetFontFace(int a_Index) const;
    // Entry i's LANGID, or the system default LANGID past the last entry.
    LANGID GetLangId(int a_Index) const;

    // Null past the last entry.
    CLangDefineItem* GetItem(int a_Index);
    const CLangDefineItem* GetItem(int a_Index) const;
    void Append(LANGID a_LangId, const QString& a_FontFace);
    void RemoveAll() { m_Items.clear(); }

private:
    std::vector<std::unique_ptr<CLangDefineItem>> m_Items;
};

// "宋体" when the faces of the language's character set hold it, else
// "Microsoft Sans Serif".
QString GetDefaultFontFace(LANGID a_LangId);
// Of a given face list (the rule above without the enumeration).
QString DefaultFontFaceAmong(const QStringList& a_Faces);
QString GetSystemDefaultFontFace();

// For the text panels and dialogs, over the open project's languages (null
// when no project is open).
QString GetLanguageFontFace(const CLangDefine* a_pLanguages, int a_Index);
LANGID GetLanguageId(const CLangDefine* a_pLanguages, int a_Index);
// The language list's entries: "%d %s", the 1-based number and the name.
QStringList LanguageListEntries(const CLangDefine* a_pLanguages);
// The faces of the language's character set, in enumeration order.
QStringList FontFacesOfLanguage(LANGID a_LangId);
