// Synthetic projects of 3k, 30k and 300k elements: screens of 30 lamps and 30
// static texts each (texts drawn from a small set, so most are shared), saved
// and loaded in memory and through a file, and compiled. Each size runs
// several times so that the median and the spread show; the fit over the
// three sizes shows whether the cost grows linearly.
#include "bench/common/BenchMain.h"
#include "bench/common/SyntheticProject.h"
#include "model/compiler/ProjectCompiler.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int kRepetitions = 5;

QByteArray Save(CRH450Project& a_Project)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteProject(a_Project, buffer);
    return buffer.data();
}

// One project per size, built once, with its bytes in memory and in a file.
struct CFixture {
    explicit CFixture(int a_Elements)
    {
        m_pProject = BuildSyntheticProject(a_Elements);
        m_File = Save(*m_pProject);
        m_Path = m_Dir.filePath(QStringLiteral("bench.QVP"));
        WriteProjectFile(*m_pProject, m_Path);
    }
    std::unique_ptr<CRH450Project> m_pProject;
    QByteArray m_File;
    QTemporaryDir m_Dir;
    QString m_Path;
};

CFixture& Fixture(int a_Elements)
{
    static CQuietSink s_Sink;
    static std::map<int, std::unique_ptr<CFixture>> s_Fixtures;
    auto& pFixture = s_Fixtures[a_Elements];
    if (pFixture == nullptr) {
        CEditorSession::Get().SetDisplaySize(QSize(192, 64));
        Diagnostics::Install(&s_Sink);
        pFixture = std::make_unique<CFixture>(a_Elements);
    }
    return *pFixture;
}

void Report(benchmark::State& a_State, double a_Bytes, const char* a_Name)
{
    a_State.SetComplexityN(a_State.range(0));
    a_State.counters[a_Name] = a_Bytes;
}

void BM_SaveToMemory(benchmark::State& a_State)
{
    CFixture& fixture = Fixture(int(a_State.range(0)));
    qsizetype bytes = 0;
    for (auto _ : a_State)
        bytes = Save(*fixture.m_pProject).size();
    Report(a_State, double(bytes), "file_bytes");
}

// Through QSaveFile, including its sync to the disk.
void BM_SaveToFile(benchmark::State& a_State)
{
    CFixture& fixture = Fixture(int(a_State.range(0)));
    bool saved = true;
    for (auto _ : a_State)
        saved = WriteProjectFile(*fixture.m_pProject, fixture.m_Path) && saved;
    if (!saved)
        a_State.SkipWithError("the project file was not written");
    Report(a_State, double(fixture.m_File.size()), "file_bytes");
}

// Loads the fixture's project with a_Read on every run.
template <class Reader>
void MeasureLoad(benchmark::State& a_State, Reader a_Read)
{
    CFixture& fixture = Fixture(int(a_State.range(0)));
    size_t screens = 0;
    for (auto _ : a_State) {
        const std::unique_ptr<CRH450Project> pProject = a_Read(fixture);
        screens = pProject ? pProject->GetScreens().size() : 0;
    }
    if (screens != fixture.m_pProject->GetScreens().size())
        a_State.SkipWithError("the project did not load");
    Report(a_State, double(fixture.m_File.size()), "file_bytes");
}

void BM_LoadFromMemory(benchmark::State& a_State)
{
    MeasureLoad(a_State, [](CFixture& a_Fixture) {
        QBuffer buffer(&a_Fixture.m_File);
        buffer.open(QIODevice::ReadOnly);
        return ReadProject(buffer);
    });
}

void BM_LoadFromFile(benchmark::State& a_State)
{
    MeasureLoad(a_State, [](CFixture& a_Fixture) { return ReadProjectFile(a_Fixture.m_Path); });
}

void BM_Compile(benchmark::State& a_State)
{
    CFixture& fixture = Fixture(int(a_State.range(0)));
    QByteArray image;
    for (auto _ : a_State) {
        CProjectCompiler compiler;
        compiler.Compile(*fixture.m_pProject, image, QSize(192, 64));
    }
    Report(a_State, double(image.size()), "image_bytes");
}

// Element counts: 50, 500 and 5,000 screens.
void Sizes(benchmark::internal::Benchmark* a_pBenchmark)
{
    a_pBenchmark->ArgName("elements")->Arg(3'000)->Arg(30'000)->Arg(300'000);
    a_pBenchmark->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->Complexity(benchmark::oN);
}

BENCHMARK(BM_LoadFromMemory)->Apply(Sizes);
BENCHMARK(BM_LoadFromFile)->Apply(Sizes);
BENCHMARK(BM_SaveToMemory)->Apply(Sizes);
BENCHMARK(BM_SaveToFile)->Apply(Sizes);
BENCHMARK(BM_Compile)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    // Static texts measure and render through fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarksIn<QGuiApplication>(argc, argv);
}
