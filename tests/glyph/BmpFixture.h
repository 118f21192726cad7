#pragma once
// Byte strings written out literally, and 1-bit BMP files built byte by byte: 14-byte file
// header, 40-byte info header, two palette entries, then the rows as given
// (already in file order, each already padded).
#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

inline QByteArray Bytes(std::initializer_list<int> a_Values)
{
    QByteArray bytes;
    for (int v : a_Values)
        bytes.append(char(v));
    return bytes;
}

struct CBmpFixture {
    qint32 m_Width = 0;
    qint32 m_Height = 0;
    quint16 m_BitCount = 1;
    quint32 m_ImageSize = 0;
    quint32 m_BitsOffset = 62;
    QByteArray m_Rows;

    QByteArray Build() const
    {
        QByteArray file;
        auto put16 = [&file](quint16 v) { file.append(char(v & 0xFF)).append(char(v >> 8)); };
        auto put32 = [&put16](quint32 v) {
            put16(quint16(v & 0xFFFF));
            put16(quint16(v >> 16));
        };
        file.append("BM");
        put32(quint32(62 + m_Rows.size()));
        put32(0);
        put32(m_BitsOffset);
        put32(40);
        put32(quint32(m_Width));
        put32(quint32(m_Height));
        put16(1);
        put16(m_BitCount);
        put32(0);
        put32(m_ImageSize);
        put32(3780);
        put32(3780);
        put32(2);
        put32(2);
        put32(0x00000000);  // black
        put32(0x00FFFFFF);  // white
        file.append(m_Rows);
        return file;
    }
};
