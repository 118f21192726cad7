#include "model/font/FontSubstitution.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

namespace FontSubstitution {
namespace {

struct CSubstitute
{
    const char16_t *m_pWindowsFace;
    const QString *m_pFamily;
};

// The faces a project from the Windows program can name, in the order the
// face lists offer them.
const CSubstitute kTable[] = {
    {u"宋体", &kCjkFamily},
    {u"新宋体", &kCjkFamily},
    {u"黑体", &kCjkFamily},
    {u"楷体", &kCjkFamily},
    {u"楷体_GB2312", &kCjkFamily},
    {u"仿宋", &kCjkFamily},
    {u"仿宋_GB2312", &kCjkFamily},
    {u"微软雅黑", &kCjkFamily},
    {u"细明体", &kCjkFamily},
    {u"新细明体", &kCjkFamily},
    {u"SimSun", &kCjkFamily},
    {u"NSimSun", &kCjkFamily},
    {u"SimHei", &kCjkFamily},
    {u"KaiTi", &kCjkFamily},
    {u"FangSong", &kCjkFamily},
    {u"Microsoft YaHei", &kCjkFamily},
    {u"MingLiU", &kCjkFamily},
    {u"PMingLiU", &kCjkFamily},
    {u"MS Gothic", &kCjkFamily},
    {u"MS Mincho", &kCjkFamily},
    {u"Gulim", &kCjkFamily},
    {u"Batang", &kCjkFamily},
    {u"Microsoft Sans Serif", &kSansFamily},
    {u"MS Sans Serif", &kSansFamily},
    {u"Arial", &kSansFamily},
    {u"Tahoma", &kSansFamily},
    {u"Verdana", &kSansFamily},
    {u"Segoe UI", &kSansFamily},
    {u"System", &kSansFamily},
    {u"Times New Roman", &kSerifFamily},
    {u"MS Serif", &kSerifFamily},
    {u"Courier New", &kMonoFamily},
    {u"Courier", &kMonoFamily},
    {u"Lucida Console", &kMonoFamily},
    {u"Fixedsys", &kMonoFamily},
    {u"Terminal", &kMonoFamily},
};

const char *const kPinnedFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
};

const QString *FindSubstitute(const QString &a_Face)
{
    // Windows face names ignore case; '@' marks the vertical form of a face.
    const QString face = a_Face.startsWith(u'@') ? a_Face.mid(1) : a_Face;
    for (const CSubstitute &entry : kTable)
        if (face.compare(QString::fromUtf16(entry.m_pWindowsFace), Qt::CaseInsensitive) == 0)
            return entry.m_pFamily;
    return nullptr;
}

bool IsPinnedFamily(const QString &a_Face)
{
    for (const QString *pFamily : {&kCjkFamily, &kSansFamily, &kSerifFamily, &kMonoFamily})
        if (a_Face.compare(*pFamily, Qt::CaseInsensitive) == 0)
            return true;
    return a_Face.startsWith(QStringLiteral("WenQuanYi Zen Hei"), Qt::CaseInsensitive);
}

bool IsBeyondLatin1(const QString &a_Text)
{
    for (QChar c : a_Text)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

} // namespace

QStringList FamiliesFor(const QString &a_Face)
{
    LoadPinnedFonts();
    QString primary;
    if (const QString *pFamily = FindSubstitute(a_Face))
        primary = *pFamily;
    else if (IsPinnedFamily(a_Face) || QFontDatabase::hasFamily(a_Face))
        primary = a_Face;
    else
        primary = IsBeyondLatin1(a_Face) ? kCjkFamily : kSansFamily;
    // The fallback stands in for the platform's font linking (CJK text in a
    // Latin face), so the second family is always pinned too.
    const QString &fallback = primary == kCjkFamily ? kSansFamily : kCjkFamily;
    return {primary, fallback};
}

QStringList WindowsFacesServedBy(const QStringList &a_AvailableFamilies)
{
    QStringList faces;
    for (const CSubstitute &entry : kTable)
        if (a_AvailableFamilies.contains(*entry.m_pFamily, Qt::CaseInsensitive))
            faces.append(QString::fromUtf16(entry.m_pWindowsFace));
    return faces;
}

bool LoadPinnedFonts()
{
    static bool s_bTried = false;
    static bool s_bAllLoaded = false;
    if (s_bTried || !qGuiApp)
        return s_bAllLoaded;
    s_bTried = true;
    s_bAllLoaded = true;
    for (const char *pPath : kPinnedFiles)
        if (!QFile::exists(QString::fromLatin1(pPath)) ||
            QFontDatabase::addApplicationFont(QString::fromLatin1(pPath)) < 0)
            s_bAllLoaded = false;
    return s_bAllLoaded;
}

} // namespace FontSubstitution
