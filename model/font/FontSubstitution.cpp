#include "model/font/FontSubstitution.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <iterator>

namespace FontSubstitution {
namespace {

struct CSubstitute {
    const char16_t* m_pChineseName;  // the name a Chinese system lists, or null
    const char16_t* m_pName;         // the name every other system lists
    const QString* m_pFamily;
};

// The faces a project from the Windows program can name, in the order the
// face lists offer them. The CJK fonts have two names; the system shows the
// one of its own language.
const CSubstitute kTable[] = {
    {u"宋体", u"SimSun", &kCjkFamily},
    {u"新宋体", u"NSimSun", &kCjkFamily},
    {u"黑体", u"SimHei", &kCjkFamily},
    {u"楷体", u"KaiTi", &kCjkFamily},
    {u"楷体_GB2312", u"KaiTi_GB2312", &kCjkFamily},
    {u"仿宋", u"FangSong", &kCjkFamily},
    {u"仿宋_GB2312", u"FangSong_GB2312", &kCjkFamily},
    {u"微软雅黑", u"Microsoft YaHei", &kCjkFamily},
    {u"细明体", u"MingLiU", &kCjkFamily},
    {u"新细明体", u"PMingLiU", &kCjkFamily},
    {nullptr, u"MS Gothic", &kCjkFamily},
    {nullptr, u"MS Mincho", &kCjkFamily},
    {nullptr, u"Gulim", &kCjkFamily},
    {nullptr, u"Batang", &kCjkFamily},
    {nullptr, u"Microsoft Sans Serif", &kSansFamily},
    {nullptr, u"MS Sans Serif", &kSansFamily},
    {nullptr, u"Arial", &kSansFamily},
    {nullptr, u"Tahoma", &kSansFamily},
    {nullptr, u"Verdana", &kSansFamily},
    {nullptr, u"Segoe UI", &kSansFamily},
    {nullptr, u"System", &kSansFamily},
    {nullptr, u"Times New Roman", &kSerifFamily},
    {nullptr, u"MS Serif", &kSerifFamily},
    {nullptr, u"Courier New", &kMonoFamily},
    {nullptr, u"Courier", &kMonoFamily},
    {nullptr, u"Lucida Console", &kMonoFamily},
    {nullptr, u"Fixedsys", &kMonoFamily},
    {nullptr, u"Terminal", &kMonoFamily},
};

const char* const kPinnedFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
};

const CSubstitute* FindEntry(const QString& a_Face)
{
    // Windows face names ignore case; '@' marks the vertical form of a face.
    // Compared as views: the lookup runs for every font and builds no string.
    QStringView face(a_Face);
    if (face.startsWith(u'@'))
        face = face.mid(1);
    auto matches = [face](const char16_t* a_pName) {
        return a_pName && face.compare(QStringView(a_pName), Qt::CaseInsensitive) == 0;
    };
    for (const CSubstitute& entry : kTable)
        if (matches(entry.m_pChineseName) || matches(entry.m_pName))
            return &entry;
    return nullptr;
}

const QString* FindSubstitute(const QString& a_Face)
{
    const CSubstitute* pEntry = FindEntry(a_Face);
    return pEntry ? pEntry->m_pFamily : nullptr;
}

// Whether fontconfig lists the fonts of the file: the system's own font
// list already serves them, so registering the file again adds nothing.
bool SystemListsFile(const char* a_pPath)
{
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddString(pPattern, FC_FILE, reinterpret_cast<const FcChar8*>(a_pPath));
    FcObjectSet* pObjects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* pFonts = FcFontList(nullptr, pPattern, pObjects);
    const bool bListed = pFonts != nullptr && pFonts->nfont > 0;
    if (pFonts != nullptr)
        FcFontSetDestroy(pFonts);
    FcObjectSetDestroy(pObjects);
    FcPatternDestroy(pPattern);
    return bListed;
}

bool IsBeyondLatin1(const QString& a_Text)
{
    for (QChar c : a_Text)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

}  // namespace

QStringList FamiliesFor(const QString& a_Face)
{
    UsePinnedFonts();
    QString primary;
    if (const QString* pFamily = FindSubstitute(a_Face))
        primary = *pFamily;
    else if (IsPinnedFamily(a_Face) || (HasFontDatabase() && QFontDatabase::hasFamily(a_Face)))
        primary = a_Face;
    else
        primary = IsBeyondLatin1(a_Face) ? kCjkFamily : kSansFamily;
    // The fallback stands in for the platform's font linking (CJK text in a
    // Latin face), so the second family is always pinned too.
    const QString& fallback = primary == kCjkFamily ? kSansFamily : kCjkFamily;
    return {primary, fallback};
}

QStringList WindowsFacesServedBy(const QStringList& a_AvailableFamilies, bool a_bChineseNames)
{
    QStringList faces;
    for (const CSubstitute& entry : kTable)
        if (a_AvailableFamilies.contains(*entry.m_pFamily, Qt::CaseInsensitive))
            faces.append(
                QString::fromUtf16(a_bChineseNames && entry.m_pChineseName ? entry.m_pChineseName : entry.m_pName));
    return faces;
}

QStringList WindowsNamesOf(const QString& a_Face)
{
    QStringList names;
    if (const CSubstitute* pEntry = FindEntry(a_Face)) {
        names.append(QString::fromUtf16(pEntry->m_pName));
        if (pEntry->m_pChineseName)
            names.append(QString::fromUtf16(pEntry->m_pChineseName));
    }
    return names;
}

bool IsPinnedFamily(const QString& a_Family)
{
    for (const QString* pFamily : {&kCjkFamily, &kSansFamily, &kSerifFamily, &kMonoFamily})
        if (a_Family.compare(*pFamily, Qt::CaseInsensitive) == 0)
            return true;
    return a_Family.startsWith(QStringLiteral("WenQuanYi Zen Hei"), Qt::CaseInsensitive);
}

bool HasFontDatabase()
{
    // Not qGuiApp: that macro casts a plain QCoreApplication blindly.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool UsePinnedFonts()
{
    // Registering the files parses them whole (the CJK one is 11 MB): that is
    // done only when the system does not list the faces from them already.
    static bool s_bAsked = false;
    static bool s_bListed = false;
    if (!s_bAsked && HasFontDatabase()) {
        s_bAsked = true;
        s_bListed = std::all_of(std::begin(kPinnedFiles), std::end(kPinnedFiles), SystemListsFile);
    }
    return s_bListed || LoadPinnedFonts();
}

bool LoadPinnedFonts()
{
    static bool s_bTried = false;
    static bool s_bAllLoaded = false;
    if (s_bTried || !HasFontDatabase())
        return s_bAllLoaded;
    s_bTried = true;
    s_bAllLoaded = true;
    for (const char* pPath : kPinnedFiles)
        if (!QFile::exists(QString::fromLatin1(pPath)) ||
            QFontDatabase::addApplicationFont(QString::fromLatin1(pPath)) < 0)
            s_bAllLoaded = false;
    return s_bAllLoaded;
}

}  // namespace FontSubstitution
