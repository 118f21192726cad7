#pragma once

#include "simulator/core/comm/DataItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class CHmiImage;
class CImageView;
class CPortChannels;
class CTickCounter;

// One data transfer of the image: copies a source range to a destination
// range on a tick interval, while its screen is shown, or after an edge of its
// trigger bit, optionally a limited number of times.
class CDataTransfer {
public:
    enum EState : std::uint32_t {
        kStateTriggerLevel = 0x1,  // the trigger's last level
        kStateActive = 0x2,
        kStateReading = 0x4,  // a source read is under way
    };

    // a_Record: the 48-byte record.
    CDataTransfer(CPortChannels& a_Channels, CTickCounter& a_Ticks, const CImageView& a_Record);
    ~CDataTransfer();
    CDataTransfer(const CDataTransfer&) = delete;
    CDataTransfer& operator=(const CDataTransfer&) = delete;

    // Every step: the screen condition and the trigger's edges decide whether
    // the transfer is active; true when its interval has passed as well.
    bool IsDue(std::uint16_t a_BaseScreen);
    // One main step with the display manager's base screen.
    void Step(std::uint16_t a_BaseScreen);
    // Copies the source value, once it has been read, into the destination;
    // false while there is nothing to copy or the destination is still busy.
    bool Transfer();

    std::uint32_t GetState() const { return m_State; }
    bool IsActive() const { return (m_State & kStateActive) != 0; }
    std::uint32_t GetCounter() const { return m_Counter; }
    bool HasTrigger() const;
    const CDataItem& GetSource() const { return m_Source; }
    const CDataItem& GetDestination() const { return m_Destination; }
    const CDataItem& GetTrigger() const { return m_Trigger; }

private:
    void Deactivate();
    void Activate();
    // The trigger's level from the permanent poll; false when it was not read.
    bool ReadTrigger(bool& a_Level);

    CPortChannels& m_Channels;
    CTickCounter& m_Ticks;
    std::uint32_t m_Flags;
    std::uint32_t m_Interval;
    std::uint16_t m_Screen;
    std::uint16_t m_Limit;
    std::uint32_t m_State = 0;
    std::uint32_t m_Stamp = 0;
    std::uint32_t m_Counter = 0;
    bool m_WasOnScreen = false;
    CDataItem m_Source;
    CDataItem m_Destination;
    CDataItem m_Trigger;
};

// The image's data transfer table, one step of each transfer per main step.
class CDataTransferSet {
public:
    // Tables of this many transfers or more are beyond the run-time.
    static constexpr std::uint32_t kMaxTransfers = 256;

    CDataTransferSet(CPortChannels& a_Channels, CTickCounter& a_Ticks) : m_Channels(a_Channels), m_Ticks(a_Ticks) {}

    // Start-up: the transfers, their triggers polled permanently; a table
    // beyond the limit gives none.
    void Load(const CHmiImage& a_Image);
    void Step(std::uint16_t a_BaseScreen);

    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_Transfers.size()); }
    const CDataTransfer* GetTransfer(std::uint32_t a_Index) const;

private:
    CPortChannels& m_Channels;
    CTickCounter& m_Ticks;
    std::vector<std::unique_ptr<CDataTransfer>> m_Transfers;
};
