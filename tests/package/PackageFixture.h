#pragma once

// Builds download packages byte by byte from the format's tables, apart from
// any writer, and writes them to temporary files.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace PackageFixture {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& a_Bytes, std::size_t a_At, std::uint16_t a_Value)
{
    a_Bytes.at(a_At) = static_cast<std::uint8_t>(a_Value & 0xFF);
    a_Bytes.at(a_At + 1) = static_cast<std::uint8_t>(a_Value >> 8);
}

inline void Put32(Bytes& a_Bytes, std::size_t a_At, std::uint32_t a_Value)
{
    Put16(a_Bytes, a_At, static_cast<std::uint16_t>(a_Value & 0xFFFF));
    Put16(a_Bytes, a_At + 2, static_cast<std::uint16_t>(a_Value >> 16));
}

// Bytes a_First, a_First + 1, ... (wrapping), a_Count of them.
inline Bytes Pattern(std::size_t a_Count, std::uint8_t a_First = 1)
{
    Bytes bytes(a_Count);
    for (std::size_t i = 0; i < a_Count; ++i)
        bytes[i] = static_cast<std::uint8_t>(a_First + i);
    return bytes;
}

inline std::uint32_t SumOf(const Bytes& a_Bytes)
{
    std::uint32_t sum = 0;
    for (std::uint8_t b : a_Bytes)
        sum += b;
    return sum;
}

struct CImage {
    Bytes m_Bytes;  // empty = absent
    std::uint16_t m_Version = 0;
};

// Where each image landed, as its entry should say.
struct CPlaced {
    std::uint32_t m_Offset = 0;
    std::uint32_t m_Size = 0;
    std::uint32_t m_Sum = 0;
};

struct CPackageSpec {
    std::uint32_t m_Format = 2;
    CImage m_UserData;
    CImage m_Driver0;
    CImage m_Driver1;
    CImage m_Firmware1;
    CImage m_Firmware2;  // format 2 only
};

struct CBuilt {
    Bytes m_Bytes;
    CPlaced m_UserData, m_Driver0, m_Driver1, m_Firmware1, m_Firmware2;
};

// Header (108 or 88 bytes), a table of two entries right behind it, then the
// images in the editor's order: user data, driver 0, driver 1, firmware 1, 2;
// each padded with zeros to a multiple of 4.
inline CBuilt Build(const CPackageSpec& a_Spec)
{
    const bool format2 = a_Spec.m_Format == 2;
    const std::size_t headerSize = format2 ? 108 : 88;
    const std::size_t countAt = format2 ? 100 : 80;
    CBuilt built;
    Bytes& out = built.m_Bytes;
    out.assign(headerSize + 2 * 20, 0);
    const char magic[] = "quorix-qv";
    for (std::size_t i = 0; i < 9; ++i)
        out[i] = static_cast<std::uint8_t>(magic[i]);
    Put32(out, 16, a_Spec.m_Format);
    Put32(out, countAt, 2);
    Put32(out, countAt + 4, static_cast<std::uint32_t>(headerSize));

    auto place = [&out](const CImage& a_Image, std::size_t a_EntryAt, CPlaced& a_Placed) {
        if (a_Image.m_Bytes.empty())
            return;
        a_Placed.m_Offset = static_cast<std::uint32_t>(out.size());
        a_Placed.m_Sum = SumOf(a_Image.m_Bytes);
        out.insert(out.end(), a_Image.m_Bytes.begin(), a_Image.m_Bytes.end());
        while (out.size() % 4 != 0)
            out.push_back(0);
        a_Placed.m_Size = static_cast<std::uint32_t>(out.size() - a_Placed.m_Offset);
        Put32(out, a_EntryAt, a_Placed.m_Offset);
        Put32(out, a_EntryAt + 4, a_Placed.m_Size);
        Put16(out, a_EntryAt + 8, a_Image.m_Version);
        Put32(out, a_EntryAt + 12, a_Placed.m_Sum);
    };
    place(a_Spec.m_UserData, 20, built.m_UserData);
    place(a_Spec.m_Driver0, headerSize, built.m_Driver0);
    place(a_Spec.m_Driver1, headerSize + 20, built.m_Driver1);
    place(a_Spec.m_Firmware1, 60, built.m_Firmware1);
    if (format2)
        place(a_Spec.m_Firmware2, 80, built.m_Firmware2);
    return built;
}

// A file under the temporary folder, removed when the object ends.
class CTempFile {
public:
    explicit CTempFile(const Bytes& a_Bytes)
    {
        static std::atomic<int> counter{0};
        m_Path = (std::filesystem::temp_directory_path() /
                  ("qvpackage-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".qv"))
                     .string();
        std::ofstream file(m_Path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<std::streamsize>(a_Bytes.size()));
    }
    ~CTempFile()
    {
        std::error_code ignored;
        std::filesystem::remove(m_Path, ignored);
    }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

}  // namespace PackageFixture
