#pragma once
// How the alarm and transfer lists show a register address: the port column
// ("LOCAL", "COM0".."COM2") and the register column (the register type name
// followed by the address in the number bases its protocol gives).
//
//     row << PortColumnText(item.m_Addr) << RegisterColumnText(item.m_Addr);
#include <QString>

class CAddr;

QString PortColumnText(const CAddr& a_Addr);
// The panel's own registers: the address in decimal, for a bit "." and the
// bit in hexadecimal. A PLC register: the address in its type's master base,
// with "." and the bit or sub number in the sub base when the type has one.
// A name the port's protocol does not have shows the stored numbers in
// decimal.
QString RegisterColumnText(const CAddr& a_Addr);
