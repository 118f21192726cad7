/*
 * Holds a list of languages with a font face for each, and answers lookups by index, with the
 * system default language standing in for a bad index or a null list. The default face is found by
 * listing the faces of the language's character set and looking for one preferred face. That
 * listing is costly, so GetDefaultFontFace caches its answer per language while a font database
 * exists.
 */
#include "model/lang/LangDefine.h"

#include "model/archive/Archive.h"
#include "model/font/FontSubstitution.h"
#include "model/lang/FontFaces.h"
#include "model/lang/LangId.h"

#include <QGuiApplication>
#include <QHash>

IMPLEMENT_SERIAL(CLangDefineItem, CObject, 0)
IMPLEMENT_SERIAL(CLangDefine, CObject, 0)

namespace {

const QString kPreferredFace = QStringLiteral("宋体");
const QString kFallbackFace = QStringLiteral("Microsoft Sans Serif");

}  // namespace

void CLangDefineItem::Serialize(CArchive& a_Archive)
{
    // Both branches must handle the same fields in the same order and width: a DWORD, a WORD, then
    // the string. The casts fix the widths that are written.
    if (a_Archive.IsStoring()) {
        a_Archive << quint32(1) << quint16(m_LangId) << m_FontFace;
        return;
    }
    a_Archive.ReadDWord();  // version
    m_LangId = a_Archive.ReadWord();
    m_FontFace = a_Archive.ReadString();
}

CLangDefine::CLangDefine()
{
    const LANGID langId = SystemDefaultLangId();
    Append(langId, GetDefaultFontFace(langId));
}

CLangDefine::CLangDefine(const CLangDefine& a_Other) : CObject(a_Other)
{
    *this = a_Other;
}

CLangDefine& CLangDefine::operator=(const CLangDefine& a_Other)
{
    // Without this check, assigning a list to itself would clear the items before they could be
    // copied.
    if (this == &a_Other)
        return *this;
    m_Items.clear();
    // The items are owned through unique_ptr, so each one is built anew and the two lists share
    // nothing.
    for (const auto& pItem : a_Other.m_Items)
        Append(pItem->m_LangId, pItem->m_FontFace);
    return *this;
}

void CLangDefine::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << quint32(1);
        a_Archive.WriteObList(m_Items);
        return;
    }
    a_Archive.ReadDWord();  // version
    // Read apart first, so a damaged list leaves the languages as they were.
    auto items = a_Archive.ReadObList<CLangDefineItem>();
    m_Items = std::move(items);
}

QString CLangDefine::GetFontFace(int a_Index) const
{
    const CLangDefineItem* pItem = GetItem(a_Index);
    return pItem ? pItem->m_FontFace : GetSystemDefaultFontFace();
}

LANGID CLangDefine::GetLangId(int a_Index) const
{
    const CLangDefineItem* pItem = GetItem(a_Index);
    return pItem ? pItem->m_LangId : SystemDefaultLangId();
}

CLangDefineItem* CLangDefine::GetItem(int a_Index)
{
    // Negative indexes give null too. Since each item is its own allocation, the pointer survives
    // an Append but not RemoveAll, loading or assignment.
    return a_Index >= 0 && a_Index < GetCount() ? m_Items[size_t(a_Index)].get() : nullptr;
}

const CLangDefineItem* CLangDefine::GetItem(int a_Index) const
{
    return a_Index >= 0 && a_Index < GetCount() ? m_Items[size_t(a_Index)].get() : nullptr;
}

void CLangDefine::Append(LANGID a_LangId, const QString& a_FontFace)
{
    m_Items.push_back(std::make_unique<CLangDefineItem>(a_LangId, a_FontFace));
}

QString DefaultFontFaceAmong(const QStringList& a_Faces)
{
    // The match is exact, and the fallback is returned without checking that the list holds it.
    return a_Faces.contains(kPreferredFace) ? kPreferredFace : kFallbackFace;
}

QString GetDefaultFontFace(LANGID a_LangId)
{
    // Every new static text and alarm table asks for this, and listing the
    // faces is slow: remember the answer until the font database changes.
    // The face names follow the system language, so that is part of the key.
    if (!FontSubstitution::HasFontDatabase())
        return DefaultFontFaceAmong(FontFacesOfLanguage(a_LangId));
    static QHash<quint32, QString> s_Faces;
    static QGuiApplication* s_pWatchedApp = nullptr;
    // True on the first call and after the application object was replaced. The old answers are
    // dropped and the new object is watched, with itself as context so that the connection ends
    // with it.
    if (s_pWatchedApp != qGuiApp) {
        s_Faces.clear();
        s_pWatchedApp = qGuiApp;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { s_Faces.clear(); });
    }
    const bool chineseSystem = SystemLocale().language() == QLocale::Chinese;
    // Bit 16 holds the Chinese flag and the low 16 bits the LANGID, so 0x0804 gives 0x10804 on a
    // Chinese system and 0x00804 on others.
    const quint32 key = (quint32(chineseSystem) << 16) | a_LangId;
    auto found = s_Faces.constFind(key);
    if (found != s_Faces.constEnd())
        return *found;
    const QString face = DefaultFontFaceAmong(FontFacesOfLanguage(a_LangId));
    s_Faces.insert(key, face);
    return face;
}

QString GetSystemDefaultFontFace()
{
    return GetDefaultFontFace(SystemDefaultLangId());
}

QString GetLanguageFontFace(const CLangDefine* a_pLanguages, int a_Index)
{
    return a_pLanguages ? a_pLanguages->GetFontFace(a_Index) : GetSystemDefaultFontFace();
}

LANGID GetLanguageId(const CLangDefine* a_pLanguages, int a_Index)
{
    return a_pLanguages ? a_pLanguages->GetLangId(a_Index) : SystemDefaultLangId();
}

QStringList LanguageListEntries(const CLangDefine* a_pLanguages)
{
    QStringList entries;
    if (!a_pLanguages)
        return entries;
    // A first entry of 0x0804 gives "1 Chinese (China)"; an id without a name leaves only the
    // number and the space.
    for (int i = 0; i < a_pLanguages->GetCount(); ++i)
        entries.append(QString::number(i + 1) + u' ' + GetLanguageName(a_pLanguages->GetLangId(i)));
    return entries;
}

QStringList FontFacesOfLanguage(LANGID a_LangId)
{
    QStringList faces;
    // False lets in faces that are not scalable as well.
    EnumFontFaces(CharsetOfLanguage(a_LangId), faces, false);
    return faces;
}
