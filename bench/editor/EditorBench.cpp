// What a user waits for in the editor, whole-process and offscreen: the first
// frame with the sample project, 30k and 300k elements opened until painted,
// and the peak memory with the 30k project. Every case runs as a child
// process of this program in the same round as its anchor (a bare window, the
// model's own load, the start with the sample), so that a loaded machine
// slows both alike; the counters are the ratios of one run. Goals:
//   first frame:   editor / bare window                      <= 1.5
//                  (beside a window of one label, for scale)
//   30k opened:    (editor - bare window) / model's load      <= 3
//   300k opened:   (300k - sample) / (30k - sample)           <= 12
//                  (also beyond the start with one synthetic screen)
//   model's load:  (300k / 30k) / (bytes 300k / bytes 30k)    <= 1
//   peak memory:   editor with 30k / (2 x bare + 4 x file)   <= 1
#include "bench/common/BenchMain.h"
#include "bench/common/SyntheticProject.h"
#include "editor/app/EditorApp.h"
#include "editor/frame/MainFrame.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr const char* kChildFlag = "--child";
// Writes a large project where a profiler can open it in a child:
//   editor_bench --write-project 30000 large.QVP
//   valgrind --tool=callgrind editor_bench --child editor large.QVP
constexpr const char* kWriteFlag = "--write-project";
constexpr int kRounds = 3;
constexpr int kRuns = 5;
// A child that shows a message box instead of its window waits for ever.
constexpr int kChildTimeoutMs = 120000;
constexpr double kMiB = 1024.0 * 1024.0;

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// --- The child: one window shown until its first frame is on the screen --------

// The high-water mark of the process's memory since it started this program:
// getrusage would count the parent's memory that the fork copied.
long PeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Prints the time and the peak memory once the first paint of the window has
// been flushed: the zero timer runs after the whole backing store is synced.
class CFirstFrameProbe : public QObject {
public:
    explicit CFirstFrameProbe(QWidget* a_pWindow) : m_pWindow(a_pWindow) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* a_pObject, QEvent* a_pEvent) override
    {
        if (!m_bSeen && a_pEvent->type() == QEvent::Paint && a_pObject->isWidgetType() &&
            static_cast<QWidget*>(a_pObject)->window() == m_pWindow) {
            m_bSeen = true;
            QTimer::singleShot(0, [] {
                std::printf("%.3f %ld\n", NowMs(), PeakKiB());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_pWindow;
    bool m_bSeen = false;
};

int RunChild(int a_Argc, char** a_Argv)
{
    QApplication app(a_Argc, a_Argv);
    const QString mode = QString::fromLocal8Bit(a_Argv[2]);
    if (mode == QLatin1String("bare")) {
        QWidget window;
        window.setFixedSize(860, 730);
        CFirstFrameProbe probe(&window);
        window.show();
        return app.exec();
    }
    if (mode == QLatin1String("label")) {
        // What any window pays once it shows text: Qt's font start-up and
        // one font.
        QLabel window(QStringLiteral("就绪 Ready"));
        window.setFixedSize(860, 730);
        CFirstFrameProbe probe(&window);
        window.show();
        return app.exec();
    }
    CEditorApp editor;
    if (!editor.InitInstance({app.applicationFilePath(), QString::fromLocal8Bit(a_Argv[3])}))
        return 1;
    CFirstFrameProbe probe(GetMainFrame());
    return app.exec();
}

// --- The parent ------------------------------------------------------------------

struct CFrameTime {
    double m_Ms = 0;
    double m_PeakBytes = 0;
};

// Starts the child and waits for its first frame; false when it gave none.
// The child is spawned without copying this process, which holds the large
// projects: a fork's cost would count in every case.
bool TimeChild(const QStringList& a_Arguments, CFrameTime& a_Out)
{
    static QTemporaryDir s_Settings;
    qputenv("QV_LIBRARY_DIR", QV_BINARY_DIR "/bin/lib");
    // Recent files and settings of the bench only.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(s_Settings.path()));
    std::vector<QByteArray> arguments{QFile::encodeName(QCoreApplication::applicationFilePath()), kChildFlag};
    for (const QString& argument : a_Arguments)
        arguments.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    pid_t pid = 0;
    const double start = NowMs();
    const bool bSpawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    QByteArray output;
    bool bTimedOut = false;
    while (bSpawned) {
        pollfd ready{channel[0], POLLIN, 0};
        if (poll(&ready, 1, kChildTimeoutMs) <= 0) {
            bTimedOut = true;
            break;
        }
        char buffer[256];
        const ssize_t count = read(channel[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        output.append(buffer, count);
    }
    close(channel[0]);
    if (!bSpawned)
        return false;
    if (bTimedOut)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    double painted = 0;
    long peakKiB = 0;
    if (bTimedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(output.constData(), "%lf %ld", &painted, &peakKiB) != 2)
        return false;
    a_Out.m_Ms = painted - start;
    a_Out.m_PeakBytes = double(peakKiB) * 1024.0;
    return true;
}

// A synthetic project for a 192 x 64 panel of the shipped library.
bool WriteSyntheticProject(int a_Elements, const QString& a_Path)
{
    static CQuietSink s_Sink;
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    Diagnostics::Install(&s_Sink);
    const std::unique_ptr<CRH450Project> pProject = BuildSyntheticProject(a_Elements);
    pProject->SetModelId(2);
    return WriteProjectFile(*pProject, a_Path);
}

struct CLargeProject {
    explicit CLargeProject(int a_Elements)
    {
        WriteSyntheticProject(a_Elements, m_Path);
        m_Bytes = double(QFileInfo(m_Path).size());
    }

    // The model's own load of the file, in this process; the project is
    // freed after the clock stops, as the editor frees it only on closing.
    double LoadMs() const
    {
        const double start = NowMs();
        const std::unique_ptr<CRH450Project> pProject = ReadProjectFile(m_Path);
        const double end = NowMs();
        return pProject != nullptr ? end - start : 0;
    }

    QTemporaryDir m_Dir;
    QString m_Path = m_Dir.filePath(QStringLiteral("large.QVP"));
    double m_Bytes = 0;
};

const CLargeProject& Project(int a_Elements)
{
    static std::map<int, std::unique_ptr<CLargeProject>> s_Projects;
    auto& pProject = s_Projects[a_Elements];
    if (pProject == nullptr)
        pProject = std::make_unique<CLargeProject>(a_Elements);
    return *pProject;
}

int WriteLargeProject(int a_Argc, char** a_Argv)
{
    // The texts are measured through fonts; no screen is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(a_Argc, a_Argv);
    return WriteSyntheticProject(QByteArray(a_Argv[2]).toInt(), QFile::decodeName(a_Argv[3])) ? 0 : 1;
}

const QStringList kBare{QStringLiteral("bare")};
const QStringList kLabel{QStringLiteral("label")};

QStringList Editor(const QString& a_Path)
{
    return {QStringLiteral("editor"), a_Path};
}

QString SamplePath()
{
    return QStringLiteral(QV_BINARY_DIR "/examples/demo/demo.QVP");
}

// Sums of the cases of one run, by name.
class CRound {
public:
    bool Time(const char* a_Name, const QStringList& a_Arguments)
    {
        CFrameTime time;
        if (!TimeChild(a_Arguments, time))
            return false;
        m_Ms[a_Name] += time.m_Ms;
        m_PeakBytes[a_Name] = std::max(m_PeakBytes[a_Name], time.m_PeakBytes);
        return true;
    }
    void Add(const char* a_Name, double a_Ms) { m_Ms[a_Name] += a_Ms; }
    double Ms(const char* a_Name) const { return m_Ms.at(a_Name) / kRounds; }
    double PeakBytes(const char* a_Name) const { return m_PeakBytes.at(a_Name); }

private:
    std::map<std::string, double> m_Ms;
    std::map<std::string, double> m_PeakBytes;
};

// Runs a_Round kRounds times inside one benchmark run, timing the last case.
template <class Round>
bool RunRounds(benchmark::State& a_State, CRound& a_Sums, Round a_Round)
{
    for (auto _ : a_State) {
        const double start = NowMs();
        if (!a_Round(a_Sums)) {
            a_State.SkipWithError("a child process gave no first frame");
            return false;
        }
        a_State.SetIterationTime((NowMs() - start) / 1000.0);
    }
    return true;
}

void BM_FirstFrameWithSample(benchmark::State& a_State)
{
    CRound sums;
    if (!RunRounds(a_State, sums, [](CRound& a_Sums) {
            return a_Sums.Time("bare", kBare) && a_Sums.Time("label", kLabel) &&
                   a_Sums.Time("sample", Editor(SamplePath()));
        }))
        return;
    a_State.counters["bare_ms"] = sums.Ms("bare");
    a_State.counters["label_ms"] = sums.Ms("label");
    a_State.counters["editor_ms"] = sums.Ms("sample");
    a_State.counters["ratio"] = sums.Ms("sample") / sums.Ms("bare");
}

void BM_Open30kUntilPainted(benchmark::State& a_State)
{
    const CLargeProject& project = Project(30000);
    CRound sums;
    if (!RunRounds(a_State, sums, [&](CRound& a_Sums) {
            a_Sums.Add("load", project.LoadMs());
            return a_Sums.Time("bare", kBare) && a_Sums.Time("30k", Editor(project.m_Path));
        }))
        return;
    a_State.counters["bare_ms"] = sums.Ms("bare");
    a_State.counters["load_ms"] = sums.Ms("load");
    a_State.counters["editor_ms"] = sums.Ms("30k");
    a_State.counters["ratio"] = (sums.Ms("30k") - sums.Ms("bare")) / sums.Ms("load");
}

void BM_Open300kUntilPainted(benchmark::State& a_State)
{
    // The anchor is the start with the sample, whose first screen
    // draws text in three fonts; the synthetic projects' screens use the
    // built-in font. The start with one synthetic screen is the same start
    // without the project's size, so the second ratio counts beyond it.
    const CLargeProject& one = Project(kSyntheticElementsPerScreen);
    const CLargeProject& small = Project(30000);
    const CLargeProject& large = Project(300000);
    CRound sums;
    if (!RunRounds(a_State, sums, [&](CRound& a_Sums) {
            return a_Sums.Time("sample", Editor(SamplePath())) && a_Sums.Time("one", Editor(one.m_Path)) &&
                   a_Sums.Time("30k", Editor(small.m_Path)) && a_Sums.Time("300k", Editor(large.m_Path));
        }))
        return;
    a_State.counters["sample_ms"] = sums.Ms("sample");
    a_State.counters["one_screen_ms"] = sums.Ms("one");
    a_State.counters["30k_ms"] = sums.Ms("30k");
    a_State.counters["300k_ms"] = sums.Ms("300k");
    a_State.counters["ratio"] = (sums.Ms("300k") - sums.Ms("sample")) / (sums.Ms("30k") - sums.Ms("sample"));
    a_State.counters["ratio_one_screen"] = (sums.Ms("300k") - sums.Ms("one")) / (sums.Ms("30k") - sums.Ms("one"));
}

void BM_ModelLoadGrowth(benchmark::State& a_State)
{
    const CLargeProject& small = Project(30000);
    const CLargeProject& large = Project(300000);
    CRound sums;
    if (!RunRounds(a_State, sums, [&](CRound& a_Sums) {
            a_Sums.Add("30k", small.LoadMs());
            a_Sums.Add("300k", large.LoadMs());
            return true;
        }))
        return;
    a_State.counters["30k_ms"] = sums.Ms("30k");
    a_State.counters["300k_ms"] = sums.Ms("300k");
    a_State.counters["ratio"] = (sums.Ms("300k") / sums.Ms("30k")) / (large.m_Bytes / small.m_Bytes);
}

void BM_PeakMemoryWith30k(benchmark::State& a_State)
{
    const CLargeProject& project = Project(30000);
    CRound sums;
    if (!RunRounds(a_State, sums, [&](CRound& a_Sums) {
            return a_Sums.Time("bare", kBare) && a_Sums.Time("30k", Editor(project.m_Path));
        }))
        return;
    a_State.counters["bare_MiB"] = sums.PeakBytes("bare") / kMiB;
    a_State.counters["file_MiB"] = project.m_Bytes / kMiB;
    a_State.counters["editor_MiB"] = sums.PeakBytes("30k") / kMiB;
    a_State.counters["ratio"] = sums.PeakBytes("30k") / (2 * sums.PeakBytes("bare") + 4 * project.m_Bytes);
}

// The spread of the runs beside their mean and median.
void Spread(benchmark::internal::Benchmark* a_pBenchmark)
{
    a_pBenchmark->Iterations(kRounds)
        ->Repetitions(kRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double>& a_Values) { return *std::min_element(a_Values.begin(), a_Values.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& a_Values) {
            return *std::max_element(a_Values.begin(), a_Values.end());
        });
}

BENCHMARK(BM_FirstFrameWithSample)->Apply(Spread);
BENCHMARK(BM_Open30kUntilPainted)->Apply(Spread);
BENCHMARK(BM_Open300kUntilPainted)->Apply(Spread);
BENCHMARK(BM_ModelLoadGrowth)->Apply(Spread);
BENCHMARK(BM_PeakMemoryWith30k)->Apply(Spread);

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], kWriteFlag) == 0)
        return WriteLargeProject(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarksIn<QGuiApplication>(argc, argv);
}
