#pragma once

#include "simulator/core/comm/DataItem.h"
#include "simulator/core/comm/PlcAddrRec.h"

#include <cstdint>
#include <span>

// The operation a function key queues on its register, as five DWORDs:
// action code, step, limit, delay before the first repeat, repeat interval.
struct CKeyOperation {
    enum ECode : std::uint32_t {
        kToggleBit = 18,
        kAdd = 33,
        kSubtract = 34,
        kAddRepeating = 35,
        kSubtractRepeating = 36,
        kAddWrapping = 39,
        kAddWrappingRepeating = 40,
    };

    std::uint32_t m_Code = 0;
    std::int32_t m_Step = 0;
    std::int32_t m_Limit = 0;
    std::uint32_t m_Delay = 0;
    std::uint32_t m_Interval = 0;

    // Missing bytes of a short record read as 0.
    static CKeyOperation FromRecord(std::span<const std::uint8_t> a_Record);
    CDataItem::OperationRecord ToRecord() const;
};

// Applies a key operation to the register's value as it is stored (byte order
// and BCD undone first, then done again). True when the value is to be
// written; a result that does not fit the register is not written.
bool ApplyKeyOperation(std::span<std::uint8_t> a_Value, const CKeyOperation& a_Operation, const CPlcAddrRec& a_Address,
                       bool a_WordSwap);
