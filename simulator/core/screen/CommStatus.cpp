#include "simulator/core/screen/CommStatus.h"

#include "format/ImageLayout.h"
#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/fonts/BuiltinFont.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/platform/TickCounter.h"
#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "simulator/core/screen/SystemSettings.h"

#include <cstdio>

namespace {

constexpr int kKindNone = 0;
constexpr int kKindStationLast = 3;
constexpr int kHighestBit = 15;

// GB2312, as the built-in wide glyphs are found.
constexpr const char* kTimeoutZh = "COM%d PLC%d \xB3\xAC \xCA\xB1  ";
constexpr const char* kErrorZh = "COM%d PLC%d \xB4\xED\xCE\xF3  ";
constexpr const char* kRefusedZh = "\xCA\xFD \xD6\xB5 \xCE\xDE \xD0\xA7 ";
constexpr const char* kNoUserDataZh = "\xD7\xE9 \xCC\xAC \xCE\xDE \xD0\xA7 ";

}  // namespace

int CCommStatus::CounterLimit(int a_Counter)
{
    // Ten timeouts (counter 1) or ten errors (counter 2) without a success between them bring up
    // the message. Counter 0 has limit 0 and would count as reached at once, so the scans start at
    // 1.
    static constexpr int kLimits[CStationStatus::kCounters] = {0, 10, 10, 1};
    return a_Counter >= 0 && a_Counter < CStationStatus::kCounters ? kLimits[a_Counter] : 0;
}

void CCommStatus::PostEvent(int a_Kind, std::uint8_t a_Port, std::uint8_t a_Station)
{
    // One slot for both port threads: taken only while empty, in one step.
    const std::uint32_t event =
        std::uint32_t(a_Kind & 0xFF) | std::uint32_t(a_Port) << 8 | std::uint32_t(a_Station) << 16;
    // Zero marks the free slot. Port 1 and station 2 add 0x100 and 0x20000 to the kind. If another
    // event still waits, the exchange fails and the new one is dropped, so a port thread never
    // blocks here.
    std::uint32_t empty = 0;
    m_Event.compare_exchange_strong(empty, event);
}

CStationStatus& CCommStatus::FindOrAddStation(std::uint8_t a_Port, std::uint8_t a_Station)
{
    for (CStationStatus& station : m_Stations)
        if (station.m_Port == a_Port && station.m_Station == a_Station)
            return station;
    CStationStatus added;
    added.m_Port = a_Port;
    added.m_Station = a_Station;
    // A std::list keeps its elements in place, so the returned reference stays valid when more
    // stations are added.
    m_Stations.push_front(added);
    return m_Stations.front();
}

void CCommStatus::ApplyEvent()
{
    // Reading and emptying are one step; with a separate load and store, an event posted in
    // between could be wiped unread.
    const std::uint32_t event = m_Event.exchange(0);
    if (event == 0)
        return;
    const int kind = static_cast<int>(event & 0xFF);
    const auto port = static_cast<std::uint8_t>(event >> 8);
    const auto stationNumber = static_cast<std::uint8_t>(event >> 16);
    if (kind == kCommEventSuccess) {
        // A success resets a station that has failed before, including its display time, but adds
        // no entry for one that never failed.
        for (CStationStatus& station : m_Stations)
            if (station.m_Port == port && station.m_Station == stationNumber) {
                station.m_Counters = {};
                station.m_Looked = false;
            }
        return;
    }
    const int counter = kind == kCommEventTimeout ? 1 : kind == kCommEventError ? 2 : 0;
    if (counter == 0)
        return;
    CStationStatus& station = FindOrAddStation(port, stationNumber);
    // The count stops at its limit, so it cannot overflow and the single decrement in Refresh is
    // enough to bring it below.
    if (station.m_Counters[counter] < CounterLimit(counter))
        ++station.m_Counters[counter];
}

int CCommStatus::LowestCounterAtLimit(const CStationStatus& a_Station)
{
    for (int counter = 1; counter < CStationStatus::kCounters; ++counter)
        if (a_Station.m_Counters[counter] >= CounterLimit(counter))
            return counter;
    return 0;
}

bool CCommStatus::IsShowable(CStationStatus& a_Station)
{
    std::uint32_t seconds = 0;
    if (CPortChannel* channel = m_Panel.GetChannels().GetChannel(a_Station.m_Port))
        if (channel->HasComRecord())
            seconds = channel->ComByte(ImageLayout::kPortMessageTimeOffset);
    if (seconds == 0)
        return true;
    const std::uint32_t now = m_Panel.GetTicks().GetCount();
    if (!a_Station.m_Looked) {
        a_Station.m_Looked = true;
        a_Station.m_FirstLook = now;
    }
    return now - a_Station.m_FirstLook < seconds * 10;
}

void CCommStatus::Step()
{
    CTickCounter& ticks = m_Panel.GetTicks();
    if (TestBit(kBitEntryRefused)) {
        // The stamp is taken by the first step that sees the bit; setting the bit again while it
        // is still set does not prolong the message.
        if (!m_RefusedSeen) {
            m_RefusedSeen = true;
            m_RefusedStamp = ticks.GetCount();
        } else if (ticks.GetCount() - m_RefusedStamp >= kEntryRefusedTicks) {
            ClearBit(kBitEntryRefused);
            m_RefusedSeen = false;
        }
    } else {
        // The bit was cleared elsewhere, so the next refusal gets its full time.
        m_RefusedSeen = false;
    }
    // Taken before anything changes, because the box of the old text must still be wiped if the
    // new one is shorter or empty.
    const std::string oldText = GetStatusText();
    if (!oldText.empty() && ticks.IsSlotElapsed(kTickSlotStatusBlink, kBlinkTicks)) {
        m_BlinkPhase = !m_BlinkPhase;
        InvalidateLine(oldText.size());
    }
    ApplyEvent();
    for (int port = 0; port < CPortChannels::kChannels; ++port)
        if (CPortChannel* channel = m_Panel.GetChannels().GetChannel(port))
            if (channel->TakeSuspendNotice())
                Refresh();

    int shown = kKindNone;
    // The highest set bit wins. Stations are considered only when no bit from 4 to 15 is set, and
    // then the newest showable one decides.
    for (int bit = kHighestBit; bit >= kBitEntryRefused && shown == kKindNone; --bit)
        if (TestBit(bit))
            shown = bit;
    if (shown == kKindNone)
        for (CStationStatus& station : m_Stations)
            if (const int counter = LowestCounterAtLimit(station); counter != 0 && IsShowable(station)) {
                shown = counter;
                break;
            }
    if (shown != m_Shown) {
        m_Shown = shown;
        const std::string newText = GetStatusText();
        // Both boxes share a centre, so the longer one covers the other.
        InvalidateLine(newText.size() > oldText.size() ? newText.size() : oldText.size());
    }
}

void CCommStatus::Refresh()
{
    // Messages that come from a status bit are left alone.
    if (m_Shown < 1 || m_Shown > kKindStationLast)
        return;
    for (CStationStatus& station : m_Stations) {
        if (LowestCounterAtLimit(station) == 0 || !IsShowable(station))
            continue;
        m_Shown = LowestCounterAtLimit(station);
        // A failure of this station that still waits is withdrawn, or the next ApplyEvent would
        // raise the counter straight back to its limit.
        const std::uint32_t event = m_Event.load();
        const auto kind = static_cast<int>(event & 0xFF);
        if (event != 0 && kind != kCommEventSuccess && std::uint8_t(event >> 8) == station.m_Port &&
            std::uint8_t(event >> 16) == station.m_Station) {
            std::uint32_t expected = event;
            m_Event.compare_exchange_strong(expected, 0);
        }
        // A counter at 10 drops to 9: the message goes away at the next step, yet one more failure
        // brings it back. Only the first showable station is treated.
        for (int counter = 1; counter < CStationStatus::kCounters; ++counter)
            if (station.m_Counters[counter] >= CounterLimit(counter) && station.m_Counters[counter] > 0)
                --station.m_Counters[counter];
        return;
    }
}

std::string CCommStatus::TextOfKind(int a_Kind) const
{
    const bool english = m_Panel.GetSettings().GetLanguage() == 1;
    if (a_Kind == kBitEntryRefused)
        return english ? "Data Invalid" : kRefusedZh;
    if (a_Kind == kBitNoUserData)
        return english ? "No User Data" : kNoUserDataZh;
    if (a_Kind < 1 || a_Kind > 2)
        return {};
    // The last station in the list with a counter at its limit, at its lowest such counter.
    const CStationStatus* found = nullptr;
    for (const CStationStatus& station : m_Stations)
        if (LowestCounterAtLimit(station) != 0)
            found = &station;
    if (!found)
        return {};
    const int counter = LowestCounterAtLimit(*found);
    const char* format = counter == 1   ? (english ? "COM%d PLC%d Timeout" : kTimeoutZh)
                         : counter == 2 ? (english ? "COM%d PLC%d Error  " : kErrorZh)
                                        : nullptr;
    if (!format)
        return {};
    // Even with port and station at 255 the text takes 21 characters and the terminator, well
    // within the buffer.
    char text[40];
    std::snprintf(text, sizeof text, format, found->m_Port, found->m_Station);
    return text;
}

std::string CCommStatus::GetStatusText() const
{
    return TextOfKind(m_Shown);
}

CLcdRect CCommStatus::GetLineRect(std::size_t a_Length) const
{
    const CLcdRect lcd = m_Panel.GetLcdRect();
    // The length is in bytes, so a two-byte GB2312 character counts as two cells; the extra cell
    // leaves a margin.
    const int width = static_cast<int>(a_Length) * kSmallCellWidth + kSmallCellWidth;
    return CLcdRect::FromSize((lcd.Width() - width) / 2, (lcd.Height() - kLineHeight) / 2, width, kLineHeight);
}

void CCommStatus::InvalidateLine(std::size_t a_Length)
{
    m_Panel.GetDisplay().InvalidateRect(GetLineRect(a_Length).Intersect(m_Panel.GetLcdRect()));
}

void CCommStatus::DrawStatusLine(CDisplayManager& a_Display)
{
    const std::string text = GetStatusText();
    // In the dark phase nothing is drawn, and the screen repainted beneath shows through.
    if (text.empty() || !m_BlinkPhase)
        return;
    const CLcdRect box = GetLineRect(text.size());
    CSurface& scratch = m_Panel.Scratch();
    bool rendered = false;
    for (int i = 0; const CLcdRect* dirty = a_Display.GetDirtyRect(i); ++i) {
        const CLcdRect part = box.Intersect(*dirty).Intersect(a_Display.GetRect());
        if (!part.IsValid())
            continue;
        // The text is rendered once, at the first dirty rectangle that touches the box, and reused
        // for the others.
        if (!rendered) {
            if (!scratch.Create(box.Width(), box.Height()))
                return;
            scratch.DrawText(text, CLcdRect(3, 4, box.Width() - 1, box.Height() - 1), false);
            rendered = true;
        }
        // With the box at x 40 and the dirty part at x 50, copying starts at column 10 of the
        // scratch surface.
        BlitSurface(scratch, a_Display.GetFrame(), part.TopLeft() - box.TopLeft(), part.TopLeft(), part.Width(),
                    part.Height(), kBlitCopy);
    }
}
