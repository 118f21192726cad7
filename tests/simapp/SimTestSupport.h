#pragma once

#include "simulator/app/SimPrompt.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

// Answers instead of the message box and remembers what was shown.
class CRecordingPrompt : public CSimPrompt {
public:
    void ShowMessage(const QString& a_Text) override { m_Messages << a_Text; }
    QStringList m_Messages;
};

// Where the build puts the program and its panel pictures (not the shared
// ProgramDir of the programs, which is the test's own folder here).
inline QString SimProgramDir()
{
    return QStringLiteral(QV_BINARY_DIR "/bin");
}

inline QString WriteFile(const QTemporaryDir& a_Dir, const QString& a_Name, const std::vector<std::uint8_t>& a_Bytes)
{
    const QString path = a_Dir.filePath(a_Name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<qint64>(a_Bytes.size()));
    return path;
}

// A BMP file from its header fields, rows filled with grey; worked out from
// the file format (14-byte file header, 40-byte info header, rows behind).
struct SBmpSpec {
    std::int32_t m_Width = 400;
    std::int32_t m_Height = 300;
    std::uint16_t m_BitCount = 24;
    std::uint32_t m_Compression = 0;
    std::uint32_t m_MissingBytes = 0;  // cut from the end of the rows
    char m_Magic[2] = {'B', 'M'};
};

inline std::vector<std::uint8_t> MakeBmp(const SBmpSpec& a_Spec)
{
    const std::int32_t height = a_Spec.m_Height < 0 ? -a_Spec.m_Height : a_Spec.m_Height;
    const std::uint32_t stride = ((a_Spec.m_Width * a_Spec.m_BitCount + 31) / 32) * 4;
    const std::uint32_t rows = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> b;
    const auto u16 = [&](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    b.push_back(static_cast<std::uint8_t>(a_Spec.m_Magic[0]));
    b.push_back(static_cast<std::uint8_t>(a_Spec.m_Magic[1]));
    u32(54 + rows);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(a_Spec.m_Width));
    u32(static_cast<std::uint32_t>(a_Spec.m_Height));
    u16(1);
    u16(a_Spec.m_BitCount);
    u32(a_Spec.m_Compression);
    u32(rows);
    u32(3780);
    u32(3780);
    u32(0);
    u32(0);
    b.resize(b.size() + rows - a_Spec.m_MissingBytes, 0xA0);
    return b;
}
