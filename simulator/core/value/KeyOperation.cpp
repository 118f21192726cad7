/*
 * Converts key operations to and from their stored record and applies one to the raw bytes of a
 * register. ApplyKeyOperation decodes a copy of the bytes, lets Operate compute the new number,
 * checks that it fits, encodes it and only then copies it back, so a false return leaves the
 * caller's bytes as they were.
 */
#include "simulator/core/value/KeyOperation.h"

#include "format/LittleEndian.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Works in 64 bits, so adding a 32-bit step to a register value of up to four bytes cannot
// overflow before the limit is checked. No result means that nothing is to be written.
std::optional<std::int64_t> Operate(std::int64_t a_Value, const CKeyOperation& a_Operation)
{
    const std::int64_t step = a_Operation.m_Step;
    const std::int64_t limit = a_Operation.m_Limit;
    switch (a_Operation.m_Code) {
    case CKeyOperation::kToggleBit:
        return a_Value ^ 1;
    case CKeyOperation::kAdd:
    case CKeyOperation::kAddRepeating:
        // The limit itself can be reached: with step 5 and limit 100, 95 becomes 100, and the next
        // press is refused.
        if (a_Value + step <= limit)
            return a_Value + step;
        return std::nullopt;
    case CKeyOperation::kSubtract:
    case CKeyOperation::kSubtractRepeating:
        // Here the limit is the lower bound.
        if (a_Value - step >= limit)
            return a_Value - step;
        return std::nullopt;
    case CKeyOperation::kAddWrapping:
    case CKeyOperation::kAddWrappingRepeating:
        // Passing the limit restarts at 0 and drops the excess: 98 + 5 with limit 100 gives 0, not
        // 3.
        return a_Value + step > limit ? 0 : a_Value + step;
    default:
        return std::nullopt;
    }
}

}  // namespace

CKeyOperation CKeyOperation::FromRecord(std::span<const std::uint8_t> a_Bytes)
{
    CDataItem::OperationRecord record{};
    // Bytes beyond the record's size are ignored.
    std::copy_n(a_Bytes.begin(), std::min(a_Bytes.size(), record.size()), record.begin());
    CKeyOperation operation;
    operation.m_Code = LittleEndian::Get32(record.data());
    // Step and limit are signed, so FF FF FF FF reads as -1.
    operation.m_Step = static_cast<std::int32_t>(LittleEndian::Get32(record.data() + 4));
    operation.m_Limit = static_cast<std::int32_t>(LittleEndian::Get32(record.data() + 8));
    operation.m_Delay = LittleEndian::Get32(record.data() + 12);
    operation.m_Interval = LittleEndian::Get32(record.data() + 16);
    return operation;
}

CDataItem::OperationRecord CKeyOperation::ToRecord() const
{
    CDataItem::OperationRecord record{};
    LittleEndian::Put32(record.data(), m_Code);
    LittleEndian::Put32(record.data() + 4, static_cast<std::uint32_t>(m_Step));
    LittleEndian::Put32(record.data() + 8, static_cast<std::uint32_t>(m_Limit));
    LittleEndian::Put32(record.data() + 12, m_Delay);
    LittleEndian::Put32(record.data() + 16, m_Interval);
    return record;
}

bool ApplyKeyOperation(std::span<std::uint8_t> a_Value, const CKeyOperation& a_Operation, const CPlcAddrRec& a_Address,
                       bool a_WordSwap)
{
    if (a_Value.empty())
        return false;
    const CValueCodec codec = a_Address.GetCodec(a_WordSwap);
    std::vector<std::uint8_t> value(a_Value.begin(), a_Value.end());
    codec.Decode(value);
    // A double word is one signed 32-bit number, anything else a signed 16-bit one.
    const std::size_t width = std::min<std::size_t>(value.size(), a_Address.IsDword() ? 4 : 2);
    const std::span<std::uint8_t> number = std::span(value).first(width);
    const std::optional<std::int64_t> result = Operate(CValueCodec::ReadSigned(number), a_Operation);
    if (!result)
        return false;
    // Counting past the register's width is refused rather than wrapped.
    const auto size = static_cast<std::uint32_t>(width);
    if (!CValueCodec::FitsSigned(*result, size) && !CValueCodec::FitsUnsigned(*result, size))
        return false;
    CValueCodec::WriteInteger(number, static_cast<std::uint64_t>(*result));
    // Fails when a BCD register lacks the digits, such as 9999 + 1 in two bytes.
    if (!codec.Encode(value))
        return false;
    std::copy(value.begin(), value.end(), a_Value.begin());
    return true;
}
