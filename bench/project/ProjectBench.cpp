// A synthetic project of 1,000 screens with 30 lamps and 30 static texts
// each (texts drawn from a small set, so most are shared), saved, loaded and
// compiled. Each run reports the bytes it produced.
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kScreens = 1000;
constexpr int kPerKind = 30;
constexpr int kDistinctTexts = 40;

// The lamp pictures are not installed beside the benchmark; their messages
// are dropped.
class CQuietSink : public CDiagnosticsSink
{
public:
    void Report(const QString &) override {}
};

std::unique_ptr<CRH450Project> BuildProject()
{
    auto pProject = std::make_unique<CRH450Project>();
    for (int number = 1; number <= kScreens; ++number) {
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(quint16(number));
        for (int i = 0; i < kPerKind; ++i) {
            auto pLamp = std::make_unique<CLedGE>();
            pLamp->MoveTo(QPoint(6 * i, 0));
            pLamp->m_CoilAddr.SetAddress(number * kPerKind + i);
            pScreen->AddPart(std::move(pLamp));
            auto pText = std::make_unique<CStaticText>();
            pText->SetSizeIndex(0);
            pText->SetText(QStringLiteral("Value %1").arg((number + i) % kDistinctTexts));
            pText->MoveTo(QPoint(0, 16 + i));
            pScreen->AddPart(std::move(pText));
        }
        pProject->AddScreen(std::move(pScreen));
    }
    return pProject;
}

QByteArray Save(CRH450Project &a_Project)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteProject(a_Project, buffer);
    return buffer.data();
}

struct CFixture
{
    CFixture()
    {
        CEditorSession::Get().SetDisplaySize(QSize(192, 64));
        Diagnostics::Install(&m_Sink);
        m_pProject = BuildProject();
        m_File = Save(*m_pProject);
    }
    CQuietSink m_Sink;
    std::unique_ptr<CRH450Project> m_pProject;
    QByteArray m_File;
};

CFixture &Fixture()
{
    static CFixture s_Fixture;
    return s_Fixture;
}

void BM_SaveProject(benchmark::State &a_State)
{
    CFixture &fixture = Fixture();
    qsizetype bytes = 0;
    for (auto _ : a_State)
        bytes = Save(*fixture.m_pProject).size();
    a_State.counters["file_bytes"] = double(bytes);
}

void BM_LoadProject(benchmark::State &a_State)
{
    CFixture &fixture = Fixture();
    size_t screens = 0;
    for (auto _ : a_State) {
        QBuffer buffer(&fixture.m_File);
        buffer.open(QIODevice::ReadOnly);
        auto pProject = ReadProject(buffer);
        screens = pProject ? pProject->GetScreens().size() : 0;
    }
    a_State.counters["file_bytes"] = double(fixture.m_File.size());
    a_State.counters["screens"] = double(screens);
}

void BM_CompileProject(benchmark::State &a_State)
{
    CFixture &fixture = Fixture();
    QByteArray image;
    for (auto _ : a_State) {
        CProjectCompiler compiler;
        compiler.Compile(*fixture.m_pProject, image, QSize(192, 64));
    }
    a_State.counters["image_bytes"] = double(image.size());
}

BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileProject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Static texts measure and render through fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
