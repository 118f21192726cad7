// Writes the starting corpora of the harnesses into one folder per harness:
//     qv_fuzz_seeds <folder>
#include "editor/document/ElementClipboard.h"
#include "model/alarm/AlarmItem.h"
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/project/ProjectFile.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "model/transfer/DataTransferItem.h"
#include "tests/glyph/BmpFixture.h"
#include "tests/package/PackageFixture.h"
#include "tests/simimage/SampleImage.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>

#include <cstdlib>
#include <vector>

namespace {

// Produces well-formed starting inputs, largely by running the program's own project writer,
// compiler and test fixtures, and stores them through Write. main sets this root folder from its
// argument before any generator runs, since each path is built from it. The hand-made seeds repeat
// the layouts the harnesses take apart: a flag byte, length-prefixed pieces, NUL-separated
// arguments. A change to one of those layouts has to be made here too.
QString g_Root;

void Write(const QString& a_Harness, const QString& a_Name, const QByteArray& a_Bytes)
{
    // Creates the harness folder on demand and also succeeds when it exists, so the generators
    // need no setup.
    QDir().mkpath(g_Root + "/" + a_Harness);
    QFile file(g_Root + "/" + a_Harness + "/" + a_Name);
    if (file.open(QIODevice::WriteOnly))
        file.write(a_Bytes);
}

QByteArray FromVector(const std::vector<std::uint8_t>& a_Bytes)
{
    return QByteArray(reinterpret_cast<const char*>(a_Bytes.data()), qsizetype(a_Bytes.size()));
}

// A screen with a text above a lamp.
std::unique_ptr<CHMIFrame> Screen(int a_Number)
{
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(quint16(a_Number));
    auto pText = std::make_unique<CStaticText>();
    pText->SetText(QStringLiteral("No. %1").arg(a_Number));
    pScreen->AddPart(std::move(pText));
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->MoveTo(QPoint(8, 16));
    pScreen->AddPart(std::move(pLamp));
    return pScreen;
}

// The screen count also decides how much the project holds: 0 and 1 leave the tables as they are
// with port 0 enabled, while more than 1 enables port 1 and fills the tables.
std::unique_ptr<CRH450Project> SmallProject(int a_Screens)
{
    auto pProject = std::make_unique<CRH450Project>();
    pProject->GetPort(0)->m_Enabled = 1;
    pProject->GetPort(1)->m_Enabled = a_Screens > 1;
    for (int number = 1; number <= a_Screens; ++number)
        pProject->AddScreen(Screen(number));
    if (a_Screens > 1) {
        // The tables too, so that their records are in the corpus.
        pProject->GetLanguages().Append(0x0409, QStringLiteral("Sans Serif"));
        CAlarmItem alarm;
        // Port 1 and, below, screen 2 are both there, because this branch runs only with more than
        // one screen.
        alarm.m_Addr.SetPort(1);
        pProject->GetAlarmTable().AddItem(alarm);
        pProject->GetAlarmTable().m_AlarmScreen = 2;
        pProject->GetDataTransferTable().AddItem(CDataTransferItem());
    }
    return pProject;
}

// Each project yields two seeds: its saved form for the project harness and its compiled form for
// the image harness.
void ProjectsAndImages()
{
    CScopedEditorSession session;
    CScopedDiagnostics diagnostics;
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    for (int screens : {0, 1, 3}) {
        std::unique_ptr<CRH450Project> pProject = SmallProject(screens);
        QBuffer saved;
        saved.open(QIODevice::WriteOnly);
        WriteProject(*pProject, saved);
        Write("project", QStringLiteral("screens%1.qvp").arg(screens), saved.data());
        CProjectCompiler compiler;
        QByteArray image;
        compiler.Compile(*pProject, image, QSize(192, 64));
        Write("image", QStringLiteral("screens%1.bin").arg(screens), image);
        // The project is released before the pointers are reset, the same order the project
        // harness keeps.
        pProject.reset();
        ResetProjectPointers();
    }
    Write("image", "sample.bin", FromVector(BuildSampleImage().m_Bytes));
}

// One element of every type, and the lamp and text of a screen alone.
void Clips()
{
    CScopedEditorSession session;
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    std::vector<std::unique_ptr<CGraphElement>> owned;
    for (int code = 0; code < kElementTypeCount; ++code)
        if (std::unique_ptr<CGraphElement> pElement = ElementTypes::Create(code))
            owned.push_back(std::move(pElement));
    std::vector<CGraphElement*> elements;
    for (const auto& pElement : owned)
        elements.push_back(pElement.get());
    Write("clipboard", "every_type.clip", ElementClipboard::Encode(QStringLiteral("/p/a.QVP"), 1, elements));
    const std::unique_ptr<CHMIFrame> pScreen = Screen(1);
    std::vector<CGraphElement*> screenParts;
    for (const auto& pElement : pScreen->GetPartList())
        screenParts.push_back(pElement.get());
    Write("clipboard", "screen.clip", ElementClipboard::Encode(QStringLiteral("/p/a.QVP"), 1, screenParts));
}

void Packages()
{
    using namespace PackageFixture;
    for (std::uint32_t format : {1u, 2u}) {
        CPackageSpec spec;
        spec.m_Format = format;
        spec.m_UserData.m_Bytes = Pattern(150);
        spec.m_Driver0.m_Bytes = Pattern(70, 9);
        spec.m_Driver1.m_Bytes = Pattern(10, 4);
        spec.m_Firmware1.m_Bytes = Pattern(120, 3);
        // Only format 2 is given a second firmware image.
        if (format == 2)
            spec.m_Firmware2.m_Bytes = Pattern(60, 7);
        Write("package", QStringLiteral("format%1.pkg").arg(format), FromVector(Build(spec).m_Bytes));
    }
}

void Bitmaps()
{
    CBmpFixture bmp;
    bmp.m_Width = 10;
    bmp.m_Height = 2;
    // Ten 1-bit pixels take 2 bytes, padded to 4 per row: FF C0 sets all ten bits, 00 40 only the
    // tenth.
    bmp.m_Rows = Bytes({0xFF, 0xC0, 0, 0, 0x00, 0x40, 0, 0});
    Write("bmp", "10x2.bmp", bmp.Build());
    // A negative height marks a BMP whose rows are stored from the top, so the same bytes now
    // describe the picture upside down.
    bmp.m_Height = -2;
    Write("bmp", "topdown.bmp", bmp.Build());
}

// The frame as the panel and the tool write it: 5A A5, length, command, bytes, sum.
QByteArray Frame(int a_Command, const QByteArray& a_Payload)
{
    QByteArray frame("\x5A\xA5", 2);
    // The length covers the whole frame: two marker bytes, two of length, the command and the sum
    // make 6. A payload of 2 bytes gives 8, stored low byte first as 08 00.
    const int length = int(a_Payload.size()) + 6;
    frame.append(char(length & 0xFF)).append(char(length >> 8)).append(char(a_Command)).append(a_Payload);
    // Adds up everything before it, markers included, modulo 256. Command 2 with payload 01 00
    // gives 5A + A5 + 08 + 00 + 02 + 01 + 00 = 10A, so the sum byte is 0A.
    quint8 sum = 0;
    for (char c : frame)
        sum = quint8(sum + quint8(c));
    return frame.append(char(sum));
}

// The length has to fit one byte, so a piece may hold at most 255 bytes; the longest one made here
// has 60.
QByteArray Piece(const QByteArray& a_Bytes)
{
    return QByteArray(1, char(a_Bytes.size())) + a_Bytes;
}

void Frames()
{
    // Replies to a whole download: device information (running firmware,
    // model 1, version 9), download mode, then start, blocks and finish.
    QByteArray replies(1, '\0');
    // The zero already in front is the flag byte that the download harness takes off first; its
    // lowest bit is clear, so forceGui is false.
    replies += Piece(Frame(1, Bytes({1, 1, 0, 0, 0, 1, 0, 0, 0, 9, 0})));
    replies += Piece(Frame(2, Bytes({1, 0})));
    for (int image = 0; image < 2; ++image) {
        replies += Piece(Frame(16, Bytes({1, 0})));
        for (int block = 0; block < 3; ++block)
            replies += Piece(Frame(17, Bytes({1, 0})));
        replies += Piece(Frame(18, Bytes({1, 0})));
    }
    replies += Piece(Frame(5, Bytes({1, 0})));
    Write("download", "whole.bin", replies);

    // Requests in the framed form of the panel harness: 0, command, payload.
    QByteArray requests;
    requests += Piece(Bytes({0, 1}));
    requests += Piece(Bytes({0, 2, 0, 0, 0, 0, 0, 0}));
    // The 60, 60 and 2 agree with the two block requests below, which carry 56 + 4 = 60 bytes of
    // value 1, adding up to 60 as well.
    requests += Piece(Bytes({0, 16, 2, 1, 0, 60, 0, 0, 0, 60, 0, 0, 0, 2, 0}));
    requests += Piece(Bytes({0, 17, 0, 0}) + QByteArray(56, '\1'));
    requests += Piece(Bytes({0, 17, 1, 0}) + QByteArray(4, '\1'));
    requests += Piece(Bytes({0, 18}));
    requests += Piece(Bytes({0, 5, 0, 0, 0, 0, 0, 0}));
    Write("fakepanel", "download.bin", requests);
    // Each message is a code letter, a payload length with the low byte first, and the payload: 4
    // bytes after O, 3 after W and after R.
    Write("fakepanel", "wire.bin",
          Bytes({'O', 4, 0, 0x09, 0x12, 0x01, 0x00, 'W', 3, 0, 1, 0x5A, 0xA5, 'R', 3, 0, 1, 64, 0}));
}

void LibraryFiles()
{
    const QString lib = QStringLiteral(QV_SOURCE_DIR "/lib");
    for (const QString& folder : {QStringLiteral("plc"), QStringLiteral("hardware")}) {
        QDirIterator it(lib + "/" + folder, {QStringLiteral("*.CFG")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // Only the bare file name is kept, which flattens the searched subfolders into one
            // folder per harness.
            if (file.open(QIODevice::ReadOnly))
                Write(folder == "plc" ? "protocol_xml" : "model_xml", it.fileName(), file.readAll());
        }
    }
}

// Arguments separated by NUL bytes, as the argument harnesses read them.
template <std::size_t N>
QByteArray Arguments(const char (&a_Text)[N])
{
    // N counts the literal's closing NUL, which is dropped, or the harness would see one more,
    // empty argument. NULs inside the text survive because the length comes from the array type.
    return QByteArray(a_Text, N - 1);
}

// A 24-bit picture of a_Width x a_Height pixels, rows padded to 4 bytes.
QByteArray PanelPicture(int a_Width, int a_Height)
{
    // Rounds up to a multiple of 4: a width of 10 needs 30 bytes and gets 32, while 400 needs 1200
    // and stays there.
    const int stride = (3 * a_Width + 3) / 4 * 4;
    QByteArray file;
    auto put16 = [&file](int v) { file.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto put32 = [&put16](int v) {
        put16(v & 0xFFFF);
        put16((v >> 16) & 0xFFFF);
    };
    file.append("BM");
    // The headers take 14 + 40 = 54 bytes, which is also where the pixels start. For 400 x 140 the
    // file size is 54 + 1200 * 140 = 168054.
    put32(54 + stride * a_Height);
    put32(0);
    put32(54);
    put32(40);
    put32(a_Width);
    put32(a_Height);
    put16(1);
    put16(24);
    put32(0);
    put32(stride * a_Height);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (int i = 0; i < stride * a_Height; ++i)
        file.append(char(i * 7));
    return file;
}

void SettingsAndPictures()
{
    Write("panel_picture", "400x140.bmp", PanelPicture(400, 140));
    Write("loader_settings", "loader.ini",
          "[Usb]\nDevices=1234:5678, 1234:5679\n[Protocol]\nGuardWord=01 02 03 04 05 06\n");
}

void CommandLines()
{
    // The literal is split before 35 because \035 in one piece would be read as a single octal
    // escape instead of a NUL and two digits.
    Write("sim_args", "editor.txt",
          Arguments("7\0hmi.bin\0"
                    "35\0panel.bmp"));
    Write("sim_args", "short.txt", Arguments("-3"));
    Write("loader_args", "package.txt", Arguments("-D\0-f\0/tmp/a.pkg"));
    Write("loader_args", "upper.txt", Arguments("-F\0x.pkg\0-u"));
}

}  // namespace

int main(int a_Argc, char** a_Argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(a_Argc, a_Argv);
    if (a_Argc != 2)
        return 2;
    g_Root = QString::fromLocal8Bit(a_Argv[1]);
    ProjectsAndImages();
    Packages();
    Clips();
    Bitmaps();
    Frames();
    LibraryFiles();
    CommandLines();
    SettingsAndPictures();
    return 0;
}
