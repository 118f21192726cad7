#include "model/compiler/CompileContext.h"

#include "model/diag/Diagnostics.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype kFirstSlotCount = 64;
}  // namespace

namespace {
// The 128-bit product of two words folded to one word: a strong mix for one
// multiply.
quint64 FoldedProduct(quint64 a_Left, quint64 a_Right)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a_Left) * a_Right;
    return quint64(product) ^ quint64(product >> 64);
}

quint64 LoadWord(const char16_t* a_Chars)
{
    quint64 word;
    std::memcpy(&word, a_Chars, 8);
    return word;
}
// Equal hashes almost always mean equal keys: compared inline, four
// characters per step, the last four overlapping.
bool SameChars(const char16_t* a_Left, const char16_t* a_Right, qsizetype a_Count)
{
    if (a_Count < 4) {
        for (qsizetype i = 0; i < a_Count; ++i) {
            if (a_Left[i] != a_Right[i])
                return false;
        }
        return true;
    }
    for (qsizetype i = 0; i + 4 < a_Count; i += 4) {
        if (LoadWord(a_Left + i) != LoadWord(a_Right + i))
            return false;
    }
    return LoadWord(a_Left + a_Count - 4) == LoadWord(a_Right + a_Count - 4);
}
}  // namespace

// Eight characters per multiply: keys are short texts and numbers.
inline quint64 CSharedRecordMap::HashOf(QStringView a_Key)
{
    constexpr quint64 kOdd1 = 0xA0761D6478BD642Full;
    constexpr quint64 kOdd2 = 0xE7037ED1A0B428DBull;
    const char16_t* chars = a_Key.utf16();
    qsizetype left = a_Key.size();
    quint64 hash = FoldedProduct(quint64(left) ^ kOdd1, kOdd2);
    for (; left >= 8; left -= 8, chars += 8)
        hash = FoldedProduct(LoadWord(chars) ^ kOdd1 ^ hash, LoadWord(chars + 4) ^ kOdd2);
    // The last zero to seven characters, read as two words that may overlap
    // what went before (the length is already in the hash).
    quint64 tail[2] = {0, 0};
    if (a_Key.size() >= 8) {
        tail[0] = LoadWord(chars + left - 8);
        tail[1] = LoadWord(chars + left - 4);
    } else if (left >= 4) {
        tail[0] = LoadWord(chars);
        tail[1] = LoadWord(chars + left - 4);
    } else {
        for (qsizetype i = 0; i < left; ++i)
            tail[0] |= quint64(chars[i]) << (16 * i);
    }
    hash = FoldedProduct(tail[0] ^ kOdd1 ^ hash, tail[1] ^ kOdd2);
    return FoldedProduct(hash ^ kOdd2, kOdd1);
}

inline qsizetype CSharedRecordMap::SlotOf(QStringView a_Key, quint64 a_Hash) const
{
    const qsizetype mask = qsizetype(m_Slots.size()) - 1;
    for (qsizetype i = qsizetype(a_Hash >> 7) & mask;; i = (i + 1) & mask) {
        const CSlot& slot = m_Slots[size_t(i)];
        if (slot.keyLength < 0)
            return i;
        if (slot.hash == a_Hash && slot.keyLength == a_Key.size() &&
            SameChars(m_KeyChars.data() + slot.keyAt, a_Key.utf16(), slot.keyLength))
            return i;
    }
}

std::optional<quint32> CSharedRecordMap::Find(QStringView a_Key) const
{
    if (m_Count == 0)
        return std::nullopt;
    const CSlot& slot = m_Slots[size_t(SlotOf(a_Key, HashOf(a_Key)))];
    if (slot.keyLength < 0)
        return std::nullopt;
    return slot.offset;
}

void CSharedRecordMap::Insert(QStringView a_Key, quint32 a_Offset)
{
    // At most half full, so that a probe always ends at an empty slot soon.
    if (2 * (m_Count + 1) > qsizetype(m_Slots.size()))
        Grow();
    const quint64 hash = HashOf(a_Key);
    CSlot& slot = m_Slots[size_t(SlotOf(a_Key, hash))];
    if (slot.keyLength < 0) {
        slot.hash = hash;
        slot.keyAt = qsizetype(m_KeyChars.size());
        slot.keyLength = a_Key.size();
        m_KeyChars.insert(m_KeyChars.end(), a_Key.utf16(), a_Key.utf16() + a_Key.size());
        ++m_Count;
    }
    slot.offset = a_Offset;
}

void CSharedRecordMap::Grow()
{
    std::vector<CSlot> old(std::max(kFirstSlotCount, qsizetype(2 * m_Slots.size())));
    old.swap(m_Slots);
    const qsizetype mask = qsizetype(m_Slots.size()) - 1;
    for (const CSlot& slot : old) {
        if (slot.keyLength < 0)
            continue;
        qsizetype i = qsizetype(slot.hash >> 7) & mask;
        while (m_Slots[size_t(i)].keyLength >= 0)
            i = (i + 1) & mask;
        m_Slots[size_t(i)] = slot;
    }
}

void CSharedRecordMap::Clear()
{
    m_Slots.clear();
    m_KeyChars.clear();
    m_Count = 0;
}

void CCompileContext::Report(const QString& a_Message)
{
    m_Messages.append(a_Message);
    Diagnostics::Report(a_Message);
}

void CCompileContext::Clear()
{
    m_Image.clear();
    m_SharedObjectMap.Clear();
    m_SharedTextMap.Clear();
    m_Messages.clear();
}
