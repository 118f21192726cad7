// One download of a 128 KiB package through the test panel with no link
// latency: what the tool itself costs per 56-byte block, and how many round
// trips it makes per block (the protocol allows no fewer than one).

#include "loader/core/Clock.h"
#include "loader/core/DownloadFlow.h"
#include "loader/core/DownloadUi.h"
#include "loader/core/fake/FakePanel.h"
#include "tests/package/PackageFixture.h"

#include <benchmark/benchmark.h>

namespace {

const CGuardWord kGuard = {1, 2, 3, 4, 5, 6};
constexpr std::size_t kPackageSize = 128 * 1024;
constexpr std::size_t kHeaderAndTable = 108 + 2 * 20;

class CSilentUi : public CDownloadUi {
public:
    void ShowMessage(const CDownloadMessage&) override { ++m_MessageCount; }
    void SetProgressText(const std::string&) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void StepProgress() override {}
    int m_MessageCount = 0;
};

void DownloadPackage(benchmark::State& a_State)
{
    using namespace PackageFixture;
    CPackageSpec spec;
    spec.m_UserData = {Pattern(kPackageSize - kHeaderAndTable, 1), 0};
    CTempFile file(Build(spec).m_Bytes);
    const std::size_t blocks = (kPackageSize - kHeaderAndTable + 55) / 56;

    std::size_t requests = 0;
    int failures = 0;
    for (auto _ : a_State) {
        a_State.PauseTiming();
        CVirtualClock clock;
        CFakePanel panel(clock);
        panel.SetGuardWord(kGuard);
        panel.SetHardwareModel(2);  // room for 128 KiB of user data
        panel.SetFirmwareVersion(0xFFFF);
        CSilentUi ui;
        CDownloadFlow flow(panel.LinkFactory(), CLinkSettings{CLinkSettings::kUsbLink, {CFakePanel::kDefaultUsbId}},
                           kGuard, ui, clock);
        a_State.ResumeTiming();

        if (!flow.DownloadMain(file.Path(), false))
            ++failures;

        a_State.PauseTiming();
        requests = panel.Requests().size();
        a_State.ResumeTiming();
    }
    if (failures != 0)
        a_State.SkipWithError("the download failed");
    a_State.counters["blocks"] = static_cast<double>(blocks);
    a_State.counters["round_trips_per_block"] = static_cast<double>(requests) / static_cast<double>(blocks);
    a_State.counters["time_per_block"] = benchmark::Counter(static_cast<double>(blocks) * a_State.iterations(),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DownloadPackage)->Unit(benchmark::kMillisecond);

}  // namespace
