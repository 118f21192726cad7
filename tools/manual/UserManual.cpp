// Sets the user manual, written in Markdown, into a PDF with Qt's own PDF
// writer. The text is Chinese: it is set in the CJK face the system depends
// on, and the tool fails rather than write a manual of missing glyphs.
//
//   qv_user_manual <manual.md> <output.pdf>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

const char kFace[] = "WenQuanYi Zen Hei";
constexpr int kBodyPoints = 11;

bool WriteManual(const QString& a_Source, const QString& a_Output)
{
    QFile source(a_Source);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qv_user_manual: %s: %s\n", qPrintable(a_Source), qPrintable(source.errorString()));
        return false;
    }
    if (!QFontDatabase::families().contains(QLatin1String(kFace))) {
        std::fprintf(stderr, "qv_user_manual: the face \"%s\" (fonts-wqy-zenhei) is not installed\n", kFace);
        return false;
    }
    QTextDocument document;
    QFont body{QLatin1String(kFace)};
    body.setPointSize(kBodyPoints);
    document.setDefaultFont(body);
    document.setMarkdown(QString::fromUtf8(source.readAll()));

    // Written whole or not at all.
    QSaveFile output(a_Output);
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "qv_user_manual: %s: %s\n", qPrintable(a_Output), qPrintable(output.errorString()));
        return false;
    }
    {
        QPdfWriter writer(&output);
        writer.setTitle(QStringLiteral("QV5200 使用手册"));
        writer.setCreator(QStringLiteral("QV5200"));
        // The document keeps its own margin of 2 cm round the text.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        document.print(&writer);
    }
    if (!output.commit()) {
        std::fprintf(stderr, "qv_user_manual: %s: %s\n", qPrintable(a_Output), qPrintable(output.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: qv_user_manual <manual.md> <output.pdf>\n");
        return 2;
    }
    return WriteManual(QFile::decodeName(argv[1]), QFile::decodeName(argv[2])) ? 0 : 1;
}
