#include "simulator/app/SimApp.h"
#include "tests/simapp/SimTestSupport.h"
#include "tests/simimage/SampleImage.h"
#include "tests/support/AboutBoxCheck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <thread>

namespace {

// The panel's LCD position: column 93, stored row 138 counted from the bottom
// edge of the bottom-up picture, so the top of the doubled LCD lies at
// height - 138 - 128 from the top.
constexpr int kLcdLeft = 93;
int LcdTop(int a_PictureHeight)
{
    // Gives 109 for the 375 rows of the panel pictures and 0 for a picture of 266 rows, the lowest
    // that still holds the LCD.
    return a_PictureHeight - 138 - 2 * 64;
}

class SimWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Image = WriteFile(m_Dir, QStringLiteral("demo.bin~"), BuildSampleImage().m_Bytes);
    }

    // Starts the program with the editor's four arguments.
    bool Start(const QStringList& a_Args, const QString& a_ProgramDir = SimProgramDir())
    {
        // The new app is constructed before the old one is destroyed, so a second Start in one
        // test begins with a fresh runtime, and for a moment both exist. After a failed Start
        // m_App is still set, but its window is null.
        m_App = std::make_unique<CSimApp>(m_Prompt);
        return m_App->Start(a_Args, a_ProgramDir);
    }
    // Model 2 with flag word 1, which selects the encoder key layout.
    bool StartEncoderPanel() { return Start({"2", m_Image, "1", "kd2207e.bmp"}); }

    // A mouse event; a_Button is the button that changed (a move names the one held).
    void Send(QEvent::Type a_Type, QPoint a_Pos, Qt::MouseButton a_Button, QPoint a_Global = {-1, -1})
    {
        CSimDlg* window = m_App->GetWindow();
        // (-1, -1) means that the global position follows from the window's. The drag test passes
        // its own, because mapToGlobal would give other values once the window has moved.
        const QPoint global = a_Global == QPoint(-1, -1) ? window->mapToGlobal(a_Pos) : a_Global;
        const bool move = a_Type == QEvent::MouseMove;
        // Follows Qt's rules: a move reports no changed button but the one held, and a release
        // reports the changed button with none held any more.
        QMouseEvent event(a_Type, a_Pos, global, move ? Qt::NoButton : a_Button,
                          a_Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(a_Button), {});
        // sendEvent returns after the window has handled the event, so a test can check the result
        // on the next line.
        QApplication::sendEvent(window, &event);
    }
    void Wheel(int a_DeltaY, int a_DeltaX = 0)
    {
        // The turn is passed as the angle delta, with an empty pixel delta. One notch of a common
        // mouse wheel is 120.
        QWheelEvent event(QPointF(300, 300), QPointF(300, 300), QPoint(), QPoint(a_DeltaX, a_DeltaY), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_App->GetWindow(), &event);
    }

    QTemporaryDir m_Dir;
    QString m_Image;
    CRecordingPrompt m_Prompt;
    // Declared last and so destroyed first, while the prompt and the temporary folder still exist.
    std::unique_ptr<CSimApp> m_App;
};

TEST_F(SimWindow, OpensWithTheSizeOfThePicture)
{
    ASSERT_TRUE(StartEncoderPanel());
    CSimDlg* window = m_App->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(window->GetPicture().GetWidth(), window->GetPicture().GetHeight()));
    EXPECT_EQ(window->size(), QSize(720, 375));
    EXPECT_TRUE(m_Prompt.m_Messages.isEmpty());
    EXPECT_TRUE(m_App->GetRuntime().GetImage().IsValid());
    EXPECT_EQ(m_App->ExitCode(), 0);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    // Cut to the outline: the rounded corner is outside, the LCD inside.
    EXPECT_FALSE(window->mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(window->mask().contains(QPoint(360, 180)));
    EXPECT_TRUE(window->mask().contains(QPoint(700, 187)));
}

TEST_F(SimWindow, LcdPixelsShowAtTheirPlaceInTheLcdColours)
{
    ASSERT_TRUE(StartEncoderPanel());
    CSimRuntime& runtime = m_App->GetRuntime();
    // Two opposite corners catch an offset or a wrong scale, and (10, 5) catches swapped axes
    // because its x and y differ.
    runtime.GetFrame().SetPixel(0, 0, true);
    runtime.GetFrame().SetPixel(191, 63, true);
    runtime.GetFrame().SetPixel(10, 5, true);
    CSimDlg* window = m_App->GetWindow();
    const int top = LcdTop(window->height());

    QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb set = qRgb(32, 32, 32), lit = qRgb(84, 188, 13), dark = qRgb(64, 64, 64);
    // A frame pixel (x, y) covers columns 2x and 2x + 1 and rows 2y and 2y + 1 from the LCD's
    // corner. Pixel (10, 5) thus fills offsets (20, 10) to (21, 11), and offset 22 is already
    // unset.
    const struct {
        int m_X, m_Y;
        QRgb m_Colour;
    } lit_cases[] = {
        {kLcdLeft, top, set},
        {kLcdLeft + 1, top + 1, set},  // pixel (0,0) as a 2x2 block
        {kLcdLeft + 2, top, lit},
        {kLcdLeft, top + 2, lit},
        {kLcdLeft + 382, top + 126, set},
        {kLcdLeft + 383, top + 127, set},  // pixel (191,63)
        {kLcdLeft + 20, top + 10, set},
        {kLcdLeft + 21, top + 11, set},  // pixel (10,5)
        {kLcdLeft + 22, top + 10, lit},
    };
    for (const auto& c : lit_cases)
        EXPECT_EQ(shot.pixel(c.m_X, c.m_Y), c.m_Colour) << c.m_X << "," << c.m_Y;
    // Just outside the LCD the picture shows.
    EXPECT_NE(shot.pixel(kLcdLeft - 1, top), set);
    EXPECT_NE(shot.pixel(kLcdLeft - 1, top), lit);
    // Offset 384 is the first column to the right of the LCD, 93 + 384 = 477.
    EXPECT_NE(shot.pixel(kLcdLeft + 384, top + 127), lit);

    runtime.SetBacklight(false);
    shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Without backlight only the unset pixels change colour. Set pixels keep theirs, as the next
    // check shows.
    EXPECT_EQ(shot.pixel(kLcdLeft + 2, top), dark);
    EXPECT_EQ(shot.pixel(kLcdLeft, top), set);
}

TEST_F(SimWindow, MissingImageStillOpensTheWindow)
{
    ASSERT_TRUE(Start({"2", m_Dir.filePath("none.bin~"), "1", "kd2207e.bmp"}));
    EXPECT_TRUE(m_App->GetWindow()->isVisible());
    EXPECT_EQ(m_App->GetRuntime().GetImage().GetStatus(), CHmiImage::kFileMissing);
    EXPECT_TRUE(m_Prompt.m_Messages.isEmpty());
    // It runs on, but a script learns that the image was not used.
    EXPECT_EQ(m_App->ExitCode(), CSimApp::kExitFailed);
}

TEST_F(SimWindow, MissingImageShowsItsStatusTextOnTheLcd)
{
    ASSERT_TRUE(Start({"2", m_Dir.filePath("none.bin~"), "1", "kd2207e.bmp"}));
    CSimRuntime& runtime = m_App->GetRuntime();
    // The text blinks: on from the fourth tick.
    for (int i = 0; i < 5; ++i) {
        // Ticks and steps are called directly and no event loop runs in between, so the window's
        // timers add none of their own.
        runtime.Tick();
        runtime.Step();
    }
    CSimDlg* window = m_App->GetWindow();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("QV_SAVE_SHOTS"))
        shot.save(QStringLiteral("sim_no_user_data.png"));
    const int top = LcdTop(window->height());
    const QRgb set = qRgb(32, 32, 32);
    // The box lies in the middle rows of the LCD; nothing is set above it.
    int middle = 0, above = 0;
    // Rows 48 to 79 of the doubled LCD are its pixel rows 24 to 39. The second counter takes every
    // set pixel outside that band, below it as well as above.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 384; ++x)
            if (shot.pixel(kLcdLeft + x, top + y) == set)
                ++(y >= 48 && y < 80 ? middle : above);
    // Each LCD pixel counts four times in the shot, so more than 100 means at least 26 set pixels.
    EXPECT_GT(middle, 100);
    EXPECT_EQ(above, 0);
}

TEST_F(SimWindow, BadOrMissingPictureEndsWithNoUserData)
{
    QTemporaryDir programDir;
    const struct {
        const char* m_Name;
        SBmpSpec m_Spec;
    } bad[] = {
        {"8-bit palette", {.m_BitCount = 8}},
        {"compressed", {.m_Compression = 1}},
        {"rows cut short", {.m_MissingBytes = 1}},
        {"no BM", {.m_Magic = {'B', 'A'}}},
        {"top-down", {.m_Height = -300}},
        {"LCD wider than the picture", {.m_Width = 470}},
        {"LCD higher than the picture", {.m_Height = 265}},
        {"zero width", {.m_Width = 0}},
    };
    for (const auto& c : bad) {
        // Each case overwrites the same file, as opening it for writing cuts the old content.
        WriteFile(programDir, QStringLiteral("bad.bmp"), MakeBmp(c.m_Spec));
        // The prompt outlives the single starts, so an old message would spoil the comparison with
        // exactly one entry.
        m_Prompt.m_Messages.clear();
        EXPECT_FALSE(Start({"2", m_Image, "1", "bad.bmp"}, programDir.path())) << c.m_Name;
        EXPECT_EQ(m_Prompt.m_Messages, QStringList{"No User Data"}) << c.m_Name;
        EXPECT_EQ(m_App->GetWindow(), nullptr) << c.m_Name;
    }
    // The smallest picture that holds the LCD is accepted.
    WriteFile(programDir, QStringLiteral("fits.bmp"), MakeBmp({.m_Width = 477, .m_Height = 266}));
    // Width 93 + 384 = 477 and height 138 + 128 = 266 put the LCD right at the picture's top and
    // right edges. One pixel less in either direction would cut it.
    EXPECT_TRUE(Start({"2", m_Image, "1", "fits.bmp"}, programDir.path()));

    // This file exists, and the ../bin path leads to it too, so those two cases fail because of
    // the form of the name and not because nothing is there.
    const QString real = QDir(SimProgramDir()).filePath("kd2207e.bmp");
    const struct {
        const char* m_Why;
        QStringList m_Args;
    } missing[] = {
        {"no such file", {"2", m_Image, "1", "nothere.bmp"}},
        {"a path, not a file name", {"2", m_Image, "1", "../bin/kd2207e.bmp"}},
        {"an absolute path", {"2", m_Image, "1", real}},
        {"a model without picture", {"5", m_Image}},
    };
    for (const auto& c : missing) {
        m_Prompt.m_Messages.clear();
        EXPECT_FALSE(Start(c.m_Args)) << c.m_Why;
        EXPECT_EQ(m_Prompt.m_Messages, QStringList{"No User Data"}) << c.m_Why;
    }
}

TEST_F(SimWindow, KeysHeldWhileTheMouseIsDown)
{
    ASSERT_TRUE(StartEncoderPanel());
    CSimRuntime& runtime = m_App->GetRuntime();
    const struct {
        QPoint m_At;
        std::uint32_t m_Mask;
    } cases[] = {
        {{100, 320}, 0x01},  // key 1
        {{580, 300}, 0x40},  // key 7's corner
        {{622, 178}, 0x40},  // the knob is key 7 too
        {{667, 255}, 0x80},  // key 8
        {{667, 90}, 0x100},  // key 9
    };
    for (const auto& c : cases) {
        Send(QEvent::MouseButtonPress, c.m_At, Qt::LeftButton);
        EXPECT_EQ(runtime.GetKeyMask(), c.m_Mask) << c.m_At.x() << "," << c.m_At.y();
        // A press on a key holds the key only. Dragging is left to presses beside the keys.
        EXPECT_FALSE(m_App->GetWindow()->IsDragging());
        Send(QEvent::MouseButtonRelease, c.m_At, Qt::LeftButton);
        EXPECT_EQ(runtime.GetKeyMask(), 0u);
    }
    // Qt sends a double-click event in place of the second press, so it has to hold the key as
    // well, or quick repeated clicks would lose every second one.
    Send(QEvent::MouseButtonDblClick, {100, 320}, Qt::LeftButton);
    EXPECT_EQ(runtime.GetKeyMask(), 0x01u);
    Send(QEvent::MouseButtonRelease, {100, 320}, Qt::LeftButton);
}

// The release of the button goes to whoever has the mouse then: a popup, or
// another window the user went to. The key must not stay held behind it.
TEST_F(SimWindow, KeysLetGoWhenTheWindowLosesTheFocusOrItsActivation)
{
    ASSERT_TRUE(StartEncoderPanel());
    CSimDlg* window = m_App->GetWindow();
    CSimRuntime& runtime = m_App->GetRuntime();
    const auto activate = [](QWidget* a_Window) {
        a_Window->activateWindow();
        return QTest::qWaitForWindowActive(a_Window);
    };
    ASSERT_TRUE(activate(window));
    ASSERT_EQ(QApplication::focusWidget(), window);

    // The right button's menu opens while key 1 is held.
    Send(QEvent::MouseButtonPress, {100, 320}, Qt::LeftButton);
    ASSERT_EQ(runtime.GetKeyMask(), 0x01u);
    Send(QEvent::MouseButtonPress, {100, 320}, Qt::RightButton);
    ASSERT_TRUE(window->GetContextMenu()->isVisible());
    EXPECT_EQ(runtime.GetKeyMask(), 0u) << "a popup took the focus";
    window->GetContextMenu()->close();

    // Another window becomes active while key 9 is held, and while dragging.
    QWidget other;
    other.setGeometry(0, 0, 50, 50);
    other.show();
    for (const QPoint at : {QPoint(667, 90), QPoint(30, 200)}) {
        ASSERT_TRUE(activate(window));
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        ASSERT_TRUE(runtime.GetKeyMask() != 0 || window->IsDragging());
        ASSERT_TRUE(activate(&other));
        EXPECT_EQ(runtime.GetKeyMask(), 0u) << at.x() << "," << at.y();
        EXPECT_FALSE(window->IsDragging()) << at.x() << "," << at.y();
    }
}

TEST_F(SimWindow, PressBesideTheKeysDragsTheWindow)
{
    ASSERT_TRUE(StartEncoderPanel());
    CSimDlg* window = m_App->GetWindow();
    const QPoint start = window->pos();
    const QPoint press(30, 200);
    // Taken before the window moves, as the fixed point from which all later positions are
    // measured.
    const QPoint global = window->mapToGlobal(press);
    Send(QEvent::MouseButtonPress, press, Qt::LeftButton, global);
    EXPECT_TRUE(window->IsDragging());
    EXPECT_EQ(m_App->GetRuntime().GetKeyMask(), 0u);
    Send(QEvent::MouseMove, press, Qt::LeftButton, global + QPoint(10, 5));
    // The shift counts from the press and not from the last move, so the window ends at (7, 25)
    // and not at the sum (17, 30).
    Send(QEvent::MouseMove, press, Qt::LeftButton, global + QPoint(7, 25));
    QCoreApplication::processEvents();  // the platform reports the move
    EXPECT_EQ(window->pos(), start + QPoint(7, 25));
    Send(QEvent::MouseButtonRelease, press, Qt::LeftButton, global + QPoint(7, 25));
    EXPECT_FALSE(window->IsDragging());
    Send(QEvent::MouseMove, press, Qt::LeftButton, global + QPoint(50, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->pos(), start + QPoint(7, 25)) << "no drag after the release";

    // A double click beside the keys neither holds a key nor drags.
    Send(QEvent::MouseButtonDblClick, press, Qt::LeftButton);
    EXPECT_FALSE(window->IsDragging());
    EXPECT_EQ(m_App->GetRuntime().GetKeyMask(), 0u);
}

TEST_F(SimWindow, WheelCountsOnlyOnTheEncoderPanel)
{
    ASSERT_TRUE(StartEncoderPanel());
    Wheel(120);
    Wheel(120);
    Wheel(-120);
    Wheel(0, 120);  // a sideways turn is no wheel message
    EXPECT_EQ(m_App->GetRuntime().GetWheelCounter(), 1);

    // The new app starts its counter at 0. Model 1 without a flag word has no wheel, so the turn
    // is ignored.
    ASSERT_TRUE(Start({"1", m_Image}));
    Wheel(120);
    EXPECT_EQ(m_App->GetRuntime().GetWheelCounter(), 0);
}

TEST_F(SimWindow, EnterEscapeAndSpaceClose)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        // The key under test closes the window, so every round needs a new one.
        ASSERT_TRUE(StartEncoderPanel());
        QTest::keyClick(m_App->GetWindow(), Qt::Key_A);
        EXPECT_TRUE(m_App->GetWindow()->isVisible()) << "other keys do nothing";
        QTest::keyClick(m_App->GetWindow(), key);
        EXPECT_FALSE(m_App->GetWindow()->isVisible()) << key;
        EXPECT_TRUE(m_App->GetRuntime().IsClosing());
    }
}

TEST_F(SimWindow, ContextMenuClosesOrShowsTheAboutBox)
{
    ASSERT_TRUE(StartEncoderPanel());
    QMenu* menu = m_App->GetWindow()->GetContextMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("关于 Pansim(&A)..."));

    menu->actions()[2]->trigger();
    CheckAndCloseAboutBox(*m_App->GetWindow(), QStringLiteral("Pansim"), "QV_SIMAPP_GRAB_DIR");
    // The dialog object may outlive its closing until the event loop deletes it, so the test waits
    // up to two seconds for it to go. It is found by its object name, "100".
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return m_App->GetWindow()->findChild<QDialog*>(QStringLiteral("100")) == nullptr; }, 2000));
    EXPECT_TRUE(m_App->GetWindow()->isVisible());

    menu->actions()[0]->trigger();
    EXPECT_FALSE(m_App->GetWindow()->isVisible());
    EXPECT_TRUE(m_App->GetRuntime().IsClosing());
}

TEST_F(SimWindow, TimersDriveTicksAndSteps)
{
    ASSERT_TRUE(StartEncoderPanel());
    int steps = 0;
    m_App->GetRuntime().AddStepHandler(kStepUpdateAndDraw, [&steps] { ++steps; });
    QElapsedTimer clock;
    clock.start();
    // Waits in slices of 10 ms, so the count is read soon after the third tick. The 10-second
    // limit ends the loop if the timers never fire.
    while (m_App->GetRuntime().GetTickCounter().GetCount() < 3 && clock.elapsed() < 10000)
        QTest::qWait(10);
    const std::uint32_t ticks = m_App->GetRuntime().GetTickCounter().GetCount();
    EXPECT_EQ(ticks, 3u);
    EXPECT_GT(steps, static_cast<int>(ticks)) << "main steps come more often than ticks";
    m_App->GetWindow()->close();
    const std::uint32_t atClose = m_App->GetRuntime().GetTickCounter().GetCount();
    // The wait runs the event loop, so a timer still active after the close would get its chance
    // to raise the count.
    QTest::qWait(200);
    EXPECT_EQ(m_App->GetRuntime().GetTickCounter().GetCount(), atClose);
}

TEST_F(SimWindow, ProgramRunsOnTheEditorsArguments)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program open its window on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(SimProgramDir() + "/QVGui", {"2", m_Image, "1", "kd2207e.bmp"});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The window is up and the timers run: the program keeps running until closed.
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().toStdString();
    // The program would not end by itself. The wait after it lets the process finish before its
    // error output is read.
    program.kill();
    program.waitForFinished(10000);
    EXPECT_FALSE(program.readAllStandardError().contains("ERROR: AddressSanitizer"));
}

// Counts the paint events a widget receives.
class CPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* a_Event) override
    {
        if (a_Event->type() == QEvent::Paint)
            ++m_Paints;
        // False passes the event on, so the window still paints as usual while it is being
        // counted.
        return false;
    }
    int m_Paints = 0;
};

TEST_F(SimWindow, RepaintRequestsReachTheWindow)
{
    ASSERT_TRUE(StartEncoderPanel());
    CSimDlg* window = m_App->GetWindow();
    // Lets the paints caused by opening the window pass before counting starts.
    QTest::qWait(50);
    CPaintCounter counter;
    window->installEventFilter(&counter);
    // The platform's repaint request, from the window's thread and from another.
    m_App->GetRuntime().GetPlatform().RefreshPanel();
    // Qt paints from the event loop and may merge several requests into one paint, so the checks
    // ask for a minimum and not an exact number.
    QTest::qWait(50);
    EXPECT_GE(counter.m_Paints, 1);
    const int before = counter.m_Paints;
    // Qt widgets may only be touched from their own thread, so this request has to cross over to
    // it. The join makes sure it was issued before the event loop runs again below.
    std::thread([&] { m_App->GetRuntime().GetPlatform().RefreshPanel(); }).join();
    QTest::qWait(50);
    EXPECT_GT(counter.m_Paints, before);
}

}  // namespace
