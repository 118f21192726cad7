/*
 * Serves item reads and writes on the panel's RAM words and retentive words and keeps the clock
 * words in step with the platform clock. ReadItem and WriteItem choose by area and element size
 * between AccessWords and AccessBits, which reach RAM through GetWord and SetWord and the
 * retentive file through ReadRetentive and WriteRetentive. ApplyOperation is built on the same two
 * entry points. SyncClock compares the clock words with m_ClockSeen, the values last synchronised,
 * to tell an outside change from its own refresh.
 */
#include "simulator/core/memory/InternalMemory.h"

#include "simulator/core/lcd/BitRoutines.h"
#include "simulator/core/memory/RetentiveFile.h"
#include "simulator/core/platform/TickCounter.h"

#include <algorithm>
#include <vector>

namespace {

// Offsets from kClockWord that index m_ClockSeen as well. The year has to stay at 0, because the
// byte range check in SyncClock skips exactly the first element.
constexpr std::uint32_t kClockYear = 0;  // word order from LW 247
constexpr std::uint32_t kClockMonth = 1;
constexpr std::uint32_t kClockDay = 2;
constexpr std::uint32_t kClockHour = 3;
constexpr std::uint32_t kClockMinute = 4;
constexpr std::uint32_t kClockSecond = 5;

}  // namespace

CInternalMemory::CInternalMemory(CPlatform& a_Platform, CTickCounter& a_Ticks, CRetentiveFile& a_Retentive)
    : m_Platform(a_Platform), m_Ticks(a_Ticks), m_Retentive(a_Retentive)
{
}

std::uint16_t CInternalMemory::GetWord(std::uint32_t a_Index) const
{
    // Relaxed order keeps a single word whole but promises nothing between words, so GetDword,
    // being two loads, is not atomic.
    return a_Index < kWordCount ? m_Words[a_Index].load(std::memory_order_relaxed) : 0;
}

void CInternalMemory::SetWord(std::uint32_t a_Index, std::uint16_t a_Value)
{
    if (a_Index < kWordCount)
        m_Words[a_Index].store(a_Value, std::memory_order_relaxed);
}

std::uint32_t CInternalMemory::GetDword(std::uint32_t a_Index) const
{
    // With 0x5678 in LW n and 0x1234 in LW n+1 the result is 0x12345678. At LW 255 the high half
    // reads as 0.
    return GetWord(a_Index) | static_cast<std::uint32_t>(GetWord(a_Index + 1)) << 16;
}

void CInternalMemory::SetDword(std::uint32_t a_Index, std::uint32_t a_Value)
{
    SetWord(a_Index, static_cast<std::uint16_t>(a_Value));
    SetWord(a_Index + 1, static_cast<std::uint16_t>(a_Value >> 16));
}

std::uint32_t CInternalMemory::ReadRetentive(void* a_Dest, std::uint32_t a_WordOffset, std::uint32_t a_Length)
{
    // Checked before doubling, so that 2 * a_WordOffset cannot wrap round to a low file offset. A
    // refusal here leaves a_Dest untouched, whereas a read that fails in ReadAt leaves it zeroed.
    if (a_WordOffset > CRetentiveFile::kMaxSize / 2)
        return 0;
    return m_Retentive.ReadAt(2 * a_WordOffset, a_Dest, a_Length);
}

std::uint32_t CInternalMemory::WriteRetentive(const void* a_Bytes, std::uint32_t a_WordOffset, std::uint32_t a_Length)
{
    if (a_WordOffset > CRetentiveFile::kMaxSize / 2)
        return 0;
    return m_Retentive.WriteAt(2 * a_WordOffset, a_Bytes, a_Length);
}

std::uint32_t CInternalMemory::AccessWords(const CPlcAddrRec& a_Address, std::span<std::uint8_t> a_Bytes, bool a_Write)
{
    const std::uint32_t size = a_Address.GetByteSize();
    const std::uint32_t start = a_Address.GetStart();
    if (size == 0 || a_Bytes.size() < size)
        return 0;
    if (a_Address.IsRW())
        return a_Write ? WriteRetentive(a_Bytes.data(), start, size) : ReadRetentive(a_Bytes.data(), start, size);
    // An odd size still occupies its last word: 3 bytes need 2 words.
    const std::uint32_t words = (size + 1) / 2;
    // The start is tested first so that the subtraction cannot go below 0. A range that runs past
    // LW 255 is refused whole, not shortened: start 255 with 2 words fails because 2 > 1.
    if (start >= kWordCount || words > kWordCount - start)
        return 0;
    for (std::uint32_t i = 0; i < size; ++i) {
        const std::uint32_t word = start + i / 2;
        // Even bytes are the low half of a word, odd bytes the high half. Writing 3 bytes at LW 10
        // fills LW 10 and the low half of LW 11, whose high half is kept.
        const unsigned shift = 8 * (i % 2);
        if (a_Write) {
            const std::uint16_t keep = GetWord(word) & static_cast<std::uint16_t>(~(0xFFu << shift));
            SetWord(word, static_cast<std::uint16_t>(keep | a_Bytes[i] << shift));
        } else {
            a_Bytes[i] = static_cast<std::uint8_t>(GetWord(word) >> shift);
        }
    }
    // Retentive words have already returned above, so RW 254 does not set the flag. Neither does a
    // write that starts lower and merely runs over LW 254.
    if (a_Write && start == kPasswordWord)
        SetPasswordWritten();
    return size;
}

std::uint32_t CInternalMemory::AccessBits(const CPlcAddrRec& a_Address, std::span<std::uint8_t> a_Bits, bool a_Write)
{
    const std::uint32_t count = a_Address.GetCount();
    const std::uint32_t start = a_Address.GetStart();
    // Retentive bits are bounded by the largest allowed file, not its present size, so that a
    // write can make it grow.
    const std::uint32_t limit = a_Address.IsRWBit() ? CRetentiveFile::kMaxSize * 8 : kBitCount;
    if (count == 0 || a_Bits.size() < (count + 7) / 8 || start >= limit || count > limit - start)
        return 0;
    // The touched words, each read once and (for a write) written back once.
    const std::uint32_t firstWord = start / 16;
    // For start 30 and count 4 the last bit is 33, so words 1 and 2 are touched and base below is
    // 14.
    const std::uint32_t wordCount = (start + count - 1) / 16 - firstWord + 1;
    std::vector<std::uint8_t> words(2 * wordCount, 0);
    if (a_Address.IsRWBit()) {
        // Words beyond the file's end read as 0; a write extends the file.
        if (ReadRetentive(words.data(), firstWord, 2 * wordCount) == 0 && !a_Write)
            return 0;
    } else {
        for (std::uint32_t w = 0; w < wordCount; ++w) {
            words[2 * w] = static_cast<std::uint8_t>(GetWord(firstWord + w));
            words[2 * w + 1] = static_cast<std::uint8_t>(GetWord(firstWord + w) >> 8);
        }
    }
    const std::uint32_t base = start - 16 * firstWord;
    // Clears the unused high bits of the last byte too: 10 bits take 2 bytes, and the upper 6 bits
    // of the second start as 0.
    if (!a_Write)
        std::fill_n(a_Bits.begin(), (count + 7) / 8, 0);
    if (a_Write)
        CopyBits(a_Bits, 0, words, base, count);
    else
        CopyBits(words, base, a_Bits, 0, count);
    if (!a_Write)
        return count;
    // The file reports bytes, but the caller expects bits, so success is turned into count.
    if (a_Address.IsRWBit())
        return WriteRetentive(words.data(), firstWord, 2 * wordCount) ? count : 0;
    for (std::uint32_t w = 0; w < wordCount; ++w)
        SetWord(firstWord + w, static_cast<std::uint16_t>(words[2 * w] | words[2 * w + 1] << 8));
    return count;
}

std::uint32_t CInternalMemory::ReadItem(const CPlcAddrRec& a_Address, std::span<std::uint8_t> a_Buffer)
{
    if (a_Address.IsLWBit() || a_Address.IsRWBit())
        return a_Address.IsBit() ? AccessBits(a_Address, a_Buffer, false) : 0;
    if (a_Address.IsLW() || a_Address.IsRW())
        return a_Address.IsWord() || a_Address.IsDword() ? AccessWords(a_Address, a_Buffer, false) : 0;
    return 0;
}

std::uint32_t CInternalMemory::WriteItem(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Bytes)
{
    // The access routines go both ways; a write only reads from the span.
    const std::span<std::uint8_t> bytes(const_cast<std::uint8_t*>(a_Bytes.data()), a_Bytes.size());
    if (a_Address.IsLWBit() || a_Address.IsRWBit())
        return a_Address.IsBit() ? AccessBits(a_Address, bytes, true) : 0;
    if (a_Address.IsLW() || a_Address.IsRW())
        return a_Address.IsWord() || a_Address.IsDword() ? AccessWords(a_Address, bytes, true) : 0;
    return 0;
}

bool CInternalMemory::ApplyOperation(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Operation,
                                     const Operation& a_Change)
{
    // One buffer carries the old value into a_Change and the new one out. False can mean a refused
    // read, no change or a failed write.
    std::vector<std::uint8_t> value(a_Address.GetByteSize(), 0);
    if (!a_Change || value.empty() || ReadItem(a_Address, value) == 0)
        return false;
    if (!a_Change(a_Address, a_Operation, value))
        return false;
    return WriteItem(a_Address, value) != 0;
}

void CInternalMemory::SyncClock()
{
    std::array<std::uint16_t, kClockWords> now{};
    for (std::uint32_t i = 0; i < kClockWords; ++i)
        now[i] = GetWord(kClockWord + i);
    // Both arrays start as zeros, so the first step does not take the empty words for a clock
    // setting.
    if (now != m_ClockSeen) {
        // Noted before the clock is set, so an accepted change is not applied again on the next
        // step.
        m_ClockSeen = now;
        // Signed, so that 1899 gives -1 and is refused. 2024 becomes 124, and the highest year
        // that fits a byte is 2155.
        const std::int32_t yearsSince1900 = static_cast<std::int32_t>(now[kClockYear]) - 1900;
        CRtcBytes time{};
        time[kRtcSecond] = static_cast<std::uint8_t>(now[kClockSecond]);
        time[kRtcMinute] = static_cast<std::uint8_t>(now[kClockMinute]);
        time[kRtcHour] = static_cast<std::uint8_t>(now[kClockHour]);
        time[kRtcDay] = static_cast<std::uint8_t>(now[kClockDay]);
        time[kRtcMonth] = static_cast<std::uint8_t>(now[kClockMonth]);
        time[kRtcYear] = static_cast<std::uint8_t>(yearsSince1900);
        // A field the clock form cannot hold is refused as a whole, never cut
        // to its low byte (month 257 is not January).
        const bool fits = yearsSince1900 >= 0 && yearsSince1900 <= 255 &&
                          std::all_of(now.begin() + 1, now.end(), [](std::uint16_t a_Word) { return a_Word <= 255; });
        if (!fits || !m_Platform.WriteRtc(time))
            RefreshClockWords();
    }
    // Comes after the comparison, because a refresh first would overwrite a newly entered time
    // before it was noticed.
    if (m_Ticks.IsSlotElapsed(kTickSlotClockRefresh, kClockRefreshTicks))
        RefreshClockWords();
}

void CInternalMemory::RefreshClockWords()
{
    const CRtcBytes time = m_Platform.ReadRtc();
    // Words and m_ClockSeen receive the same values, otherwise the next SyncClock would take this
    // refresh for a change and set the clock from it.
    m_ClockSeen[kClockYear] = static_cast<std::uint16_t>(time[kRtcYear] + 1900);
    m_ClockSeen[kClockMonth] = time[kRtcMonth];
    m_ClockSeen[kClockDay] = time[kRtcDay];
    m_ClockSeen[kClockHour] = time[kRtcHour];
    m_ClockSeen[kClockMinute] = time[kRtcMinute];
    m_ClockSeen[kClockSecond] = time[kRtcSecond];
    for (std::uint32_t i = 0; i < kClockWords; ++i)
        SetWord(kClockWord + i, m_ClockSeen[i]);
}
