#pragma once
#include "model/address/Addr.h"

#include <QLatin1String>

// An address of the panel's own registers.
inline CAddr InternalAddr(int a_Width, const char* a_Name, int a_Address, int a_Length = 1)
{
    CAddr addr;
    addr.Reset(a_Width, true);
    addr.SetRegName(QLatin1String(a_Name));
    addr.SetAddress(a_Address);
    addr.SetLength(a_Length);
    return addr;
}
