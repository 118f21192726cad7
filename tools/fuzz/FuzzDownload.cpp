// The download tool's handling of the panel's replies: a whole download of a
// small package where every reply the link hands over comes from the input.
#include "loader/core/Clock.h"
#include "loader/core/DownloadFlow.h"
#include "loader/core/DownloadUi.h"
#include "loader/core/Frame.h"
#include "tests/package/PackageFixture.h"
#include "tools/fuzz/FuzzInput.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

// Runs one whole CDownloadFlow over a link that answers from the input, with a virtual clock and a
// UI that swallows its calls. The lowest bit of the first input byte sets forceGui;
// FuzzInput::Pieces cuts the rest into a queue, and every CReplyLink the flow asks for takes its
// replies from that one queue. The package is not fuzzed: PackagePath builds it once and hands the
// same path to later inputs.
class CQuietUi : public CDownloadUi {
public:
    void ShowMessage(const CDownloadMessage&) override {}
    void SetProgressText(const std::string&) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPos(int) override {}
    void StepProgress() override {}
};

// Hands out the input's pieces as received transfers; none left = timeout.
class CReplyLink : public CLink {
public:
    explicit CReplyLink(std::deque<std::vector<std::uint8_t>>& a_Replies) : m_Replies(a_Replies) {}

    int GetMaxFrame() override { return 64; }
    bool Open() override { return true; }
    bool Close() override { return true; }
    ELinkOpenResult LastOpenResult() const override { return ELinkOpenResult::Opened; }
    // Requests are accepted and dropped, so the replies come in input order whatever the flow
    // sends.
    bool Write(const std::uint8_t*, int, int) override { return true; }

    bool ReadFrame(std::uint8_t* a_Buffer, int a_Size, int) override
    {
        // Cleared first, so that a timeout or a short transfer leaves zeros and no bytes of an
        // earlier reply.
        std::memset(a_Buffer, 0, static_cast<std::size_t>(a_Size));
        if (m_Replies.empty())
            return false;
        const std::vector<std::uint8_t> transfer = std::move(m_Replies.front());
        m_Replies.pop_front();
        // A transfer longer than the buffer is cut, and validity is judged on the kept bytes
        // alone.
        const std::size_t kept = std::min(transfer.size(), static_cast<std::size_t>(a_Size));
        std::copy_n(transfer.begin(), kept, a_Buffer);
        return DownloadFrame::IsValid(a_Buffer, kept);
    }

private:
    // Held by reference, so a link opened later goes on where the last one stopped; the queue must
    // outlive every link.
    std::deque<std::vector<std::uint8_t>>& m_Replies;
};

const std::string& PackagePath()
{
    static const std::string path = [] {
        PackageFixture::CPackageSpec spec;
        spec.m_UserData.m_Bytes = PackageFixture::Pattern(150);
        spec.m_Driver0.m_Bytes = PackageFixture::Pattern(70, 9);
        spec.m_Firmware1.m_Bytes = PackageFixture::Pattern(120, 3);
        spec.m_Firmware1.m_Version = 5;
        spec.m_Firmware2.m_Bytes = PackageFixture::Pattern(60, 7);
        const PackageFixture::Bytes bytes = PackageFixture::Build(spec).m_Bytes;
        std::string file = FuzzInput::ScratchPath(".download.pkg");
        FuzzInput::WriteScratch(bytes.data(), bytes.size(), ".download.pkg");
        return file;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    if (a_Size == 0)
        return 0;
    const bool forceGui = a_Data[0] & 1;
    auto pieces = FuzzInput::Pieces(a_Data + 1, a_Size - 1);
    std::deque<std::vector<std::uint8_t>> replies(pieces.begin(), pieces.end());
    CVirtualClock clock;
    CQuietUi ui;
    CLinkSettings settings;
    settings.m_LinkType = CLinkSettings::kUsbLink;
    CDownloadFlow flow([&replies](const CLinkSettings&) { return std::make_unique<CReplyLink>(replies); }, settings,
                       CGuardWord{1, 2, 3, 4, 5, 6}, ui, clock);
    flow.DownloadMain(PackagePath(), forceGui);
    return 0;
}
