#pragma once

#include "simulator/core/comm/PlcAddrRec.h"
#include "simulator/core/platform/Platform.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

class CRetentiveFile;
class CTickCounter;

// The panel's own memory (port 255): 256 RAM words LW and the retentive words
// RW of the retentive file, with their bits LW.B and RW.B. Served at once on
// the calling thread. A few LW words have fixed meanings (below); the clock
// words follow the simulator's clock, and a change to them sets that clock.
class CInternalMemory {
public:
    static constexpr std::uint32_t kWordCount = 256;
    static constexpr std::uint32_t kBitCount = kWordCount * 16;

    static constexpr std::uint32_t kSwitchesWord = 246;  // simulator switches (fault injection)
    static constexpr std::uint32_t kClockWord = 247;     // year, month, day, hour, minute, second
    static constexpr std::uint32_t kClockWords = 6;
    static constexpr std::uint32_t kLevelWord = 253;     // current access level
    static constexpr std::uint32_t kPasswordWord = 254;  // password entry, a double word

    static constexpr std::uint32_t kClockRefreshTicks = 10;

    // Changes a value by a key operation; true when it changed it.
    using Operation = std::function<bool(const CPlcAddrRec&, std::span<const std::uint8_t>, std::span<std::uint8_t>)>;

    CInternalMemory(CPlatform& a_Platform, CTickCounter& a_Ticks, CRetentiveFile& a_Retentive);

    // Reads the item's range into a_Buffer: bytes for words, bits (packed, bit
    // i in bit i % 8 of byte i / 8) for bit addresses. Returns the bytes or
    // bits delivered; 0 for a range outside the memory or another element size.
    std::uint32_t ReadItem(const CPlcAddrRec& a_Address, std::span<std::uint8_t> a_Buffer);
    // The same in the other direction. A word write that starts at LW 254 marks
    // the password written.
    std::uint32_t WriteItem(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Bytes);
    // Read, change, write back when changed.
    bool ApplyOperation(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Operation,
                        const Operation& a_Change);

    // LW n; words past LW 255 read as 0 and are not written.
    std::uint16_t GetWord(std::uint32_t a_Index) const;
    void SetWord(std::uint32_t a_Index, std::uint16_t a_Value);
    // LW n low word, LW n+1 high word.
    std::uint32_t GetDword(std::uint32_t a_Index) const;
    void SetDword(std::uint32_t a_Index, std::uint32_t a_Value);

    bool IsPasswordWritten() const { return (m_Flags & kFlagPasswordWritten) != 0; }
    void SetPasswordWritten() { m_Flags |= kFlagPasswordWritten; }
    void ClearPasswordWritten() { m_Flags &= ~kFlagPasswordWritten; }

    // RW words at a_WordOffset: bytes read or written (0 without file).
    std::uint32_t ReadRetentive(void* a_Dest, std::uint32_t a_WordOffset, std::uint32_t a_Length);
    std::uint32_t WriteRetentive(const void* a_Bytes, std::uint32_t a_WordOffset, std::uint32_t a_Length);

    // Once per main step: a change of the clock words sets the clock (a date
    // the clock refuses brings the words back at once); every 10 ticks the
    // words are refreshed from the clock.
    void SyncClock();

private:
    static constexpr std::uint32_t kFlagPasswordWritten = 0x1;

    std::uint32_t AccessBits(const CPlcAddrRec& a_Address, std::span<std::uint8_t> a_Bits, bool a_Write);
    std::uint32_t AccessWords(const CPlcAddrRec& a_Address, std::span<std::uint8_t> a_Bytes, bool a_Write);
    void RefreshClockWords();

    CPlatform& m_Platform;
    CTickCounter& m_Ticks;
    CRetentiveFile& m_Retentive;
    std::uint32_t m_Flags = 0;
    // Atomic only because the simulated PLC's port threads read the switches
    // word; everything else runs on the dialog thread.
    std::array<std::atomic<std::uint16_t>, kWordCount> m_Words{};
    std::array<std::uint16_t, kClockWords> m_ClockSeen{};
};
