#pragma once

#include "simulator/core/lcd/LcdRect.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <string>

class CDisplayManager;
class CPanelDisplay;

// Failures of one (port, station).
struct CStationStatus {
    static constexpr int kCounters = 4;

    std::uint8_t m_Port = 0;
    std::uint8_t m_Station = 0;
    std::array<std::uint8_t, kCounters> m_Counters{};
    // The first step that looked at the station after its last success.
    bool m_Looked = false;
    std::uint32_t m_FirstLook = 0;
};

// Collects the transfer results of the port threads, counts failures per
// (port, station), keeps the other status messages and shows the one that
// matters in a blinking box in the middle of the LCD.
class CCommStatus {
public:
    enum EBit : int {
        kBitEntryRefused = 4,
        kBitNoUserData = 5,
    };
    static constexpr std::uint32_t kEntryRefusedTicks = 30;
    static constexpr std::uint32_t kBlinkTicks = 4;
    static constexpr int kLineHeight = 16;

    explicit CCommStatus(CPanelDisplay& a_Panel) : m_Panel(a_Panel) {}

    // Port threads: kept only while no event waits.
    void PostEvent(int a_Kind, std::uint8_t a_Port, std::uint8_t a_Station);
    std::uint32_t GetPostedEvent() const { return m_Event.load(); }

    void SetBit(int a_Bit) { m_Bits |= 1u << a_Bit; }
    void ClearBit(int a_Bit) { m_Bits &= ~(1u << a_Bit); }
    bool TestBit(int a_Bit) const { return (m_Bits >> a_Bit & 1) != 0; }

    void Step();
    // After a screen change and when a port is suspended.
    void Refresh();

    int GetShownKind() const { return m_Shown; }
    std::string GetStatusText() const;
    bool GetBlinkPhase() const { return m_BlinkPhase; }
    // The box of a text of a_Length characters, centred on the LCD.
    CLcdRect GetLineRect(std::size_t a_Length) const;
    void DrawStatusLine(CDisplayManager& a_Display);

    const std::list<CStationStatus>& GetStations() const { return m_Stations; }

private:
    static int CounterLimit(int a_Counter);
    void ApplyEvent();
    CStationStatus& FindOrAddStation(std::uint8_t a_Port, std::uint8_t a_Station);
    // The station's message is to be shown now.
    bool IsShowable(CStationStatus& a_Station);
    static int LowestCounterAtLimit(const CStationStatus& a_Station);
    std::string TextOfKind(int a_Kind) const;
    void InvalidateLine(std::size_t a_Length);

    CPanelDisplay& m_Panel;
    std::uint32_t m_Bits = 0;
    bool m_BlinkPhase = false;
    int m_Shown = 0;
    std::list<CStationStatus> m_Stations;  // newest first
    std::atomic<std::uint32_t> m_Event{0};
    bool m_RefusedSeen = false;
    std::uint32_t m_RefusedStamp = 0;
};
