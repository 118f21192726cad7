#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Writes a format-2 download package byte by byte from the format's tables,
// apart from any writer under test:
//   header 108 bytes: magic "quorix-qv" + 7 zeros, format 2, slots 1-4 (20 bytes
//   each: offset, size, version, 0, sum, 0), section count 2, table offset 108;
//   two 20-byte section entries; then user data, driver 0, firmware, each padded to 4.
struct CTestPackage {
    QByteArray m_UserData;
    QByteArray m_Driver0;
    QByteArray m_Firmware;
    std::uint16_t m_FirmwareVersion = 1;

    QByteArray Bytes() const;
    bool WriteTo(const QString& a_Path) const;
};
