// The test panel's handling of requests, and the local link's message reader
// that carries them to the panel server. Each piece of the input is one
// request: raw bytes when its first byte is odd, else command and payload
// framed with a correct length and sum, so that the panel's state is reached.
#include "loader/app/LocalLinkWire.h"
#include "loader/core/Clock.h"
#include "loader/core/Frame.h"
#include "loader/core/fake/FakePanel.h"
#include "tools/fuzz/FuzzInput.h"

#include <QByteArray>

namespace {

void ReadWireMessages(const std::uint8_t* a_Data, std::size_t a_Size)
{
    QByteArray buffer(reinterpret_cast<const char*>(a_Data), static_cast<qsizetype>(a_Size));
    bool broken = false;
    while (auto message = LocalLinkWire::TakeMessage(buffer, broken)) {
        if (message->m_Code == LocalLinkWire::CallOpen)
            LocalLinkWire::DecodeUsbIds(message->m_Payload);
        if (message->m_Payload.size() >= 3)
            LocalLinkWire::WordAt(message->m_Payload, 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    ReadWireMessages(a_Data, a_Size);

    CVirtualClock clock;
    CFakePanel panel(clock);
    panel.SetRejoinDelay(10);
    CLinkSettings settings;
    settings.m_LinkType = CLinkSettings::kUsbLink;
    settings.m_UsbIds = {CFakePanel::kDefaultUsbId};
    std::unique_ptr<CLink> pLink = panel.MakeLink(settings);
    pLink->Open();
    std::uint8_t reply[CDownloadProtocol::kReplyBufferSize];
    for (const std::vector<std::uint8_t>& piece : FuzzInput::Pieces(a_Data, a_Size)) {
        if (piece.empty())
            continue;
        std::vector<std::uint8_t> frame;
        if (piece[0] & 1)
            frame.assign(piece.begin() + 1, piece.end());
        else if (piece.size() >= 2)
            frame = DownloadFrame::Encode(piece[1], piece.data() + 2, piece.size() - 2);
        if (!pLink->Write(frame.data(), static_cast<int>(frame.size()), 1))
            pLink->Open();
        pLink->ReadFrame(reply, sizeof reply, 1);
    }
    pLink->Close();
    return 0;
}
