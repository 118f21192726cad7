/*
 * Lays out a format-2 package in memory and can write it to a file. Bytes() fills the fixed header
 * fields first, then each AppendImage call adds an image at the end and records its place in the
 * entry it belongs to.
 */
#include "tests/loaderapp/PackageBuilder.h"

#include <QFile>

namespace {

void PutDword(QByteArray& a_Bytes, int a_Offset, std::uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Bytes[a_Offset + i] = char((a_Value >> (8 * i)) & 0xFF);
}

// The cast matters where char is signed: 0xFF would otherwise subtract 1, not add 255.
std::uint32_t ByteSum(const QByteArray& a_Bytes)
{
    std::uint32_t sum = 0;
    for (char byte : a_Bytes)
        sum += std::uint8_t(byte);
    return sum;
}

// Appends an image padded to 4 and fills its 20-byte entry at a_Entry.
void AppendImage(QByteArray& a_Package, int a_Entry, const QByteArray& a_Image, std::uint16_t a_Version)
{
    // An absent image leaves its entry all zeros.
    if (a_Image.isEmpty())
        return;
    QByteArray padded = a_Image;
    while (padded.size() % 4 != 0)
        padded.append('\0');
    // The offset is the package size before the image is appended.
    PutDword(a_Package, a_Entry, std::uint32_t(a_Package.size()));
    PutDword(a_Package, a_Entry + 4, std::uint32_t(padded.size()));
    a_Package[a_Entry + 8] = char(a_Version & 0xFF);
    a_Package[a_Entry + 9] = char(a_Version >> 8);
    PutDword(a_Package, a_Entry + 12, ByteSum(padded));
    a_Package.append(padded);
}

}  // namespace

QByteArray CTestPackage::Bytes() const
{
    // 108 header bytes plus two 20-byte section entries; the second entry, at 128, stays zero.
    QByteArray package(148, '\0');
    package.replace(0, 9, "quorix-qv");
    PutDword(package, 16, 2);
    PutDword(package, 100, 2);
    PutDword(package, 104, 108);
    AppendImage(package, 20, m_UserData, 0);
    AppendImage(package, 108, m_Driver0, 0);
    AppendImage(package, 60, m_Firmware, m_FirmwareVersion);
    return package;
}

bool CTestPackage::WriteTo(const QString& a_Path) const
{
    QFile file(a_Path);
    const QByteArray bytes = Bytes();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
