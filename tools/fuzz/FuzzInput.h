#pragma once
// Helpers shared by the harnesses: the input cut into length-prefixed pieces,
// and a scratch file for readers that take a path.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace FuzzInput {

// Pieces of one length byte followed by that many bytes (fewer at the end).
inline std::vector<std::vector<std::uint8_t>> Pieces(const std::uint8_t* a_Data, std::size_t a_Size)
{
    std::vector<std::vector<std::uint8_t>> pieces;
    std::size_t at = 0;
    while (at < a_Size) {
        const std::size_t length = a_Data[at++];
        const std::size_t kept = std::min(length, a_Size - at);
        pieces.emplace_back(a_Data + at, a_Data + at + kept);
        at += kept;
    }
    return pieces;
}

// One file per process (the suffix of the first call names it), rewritten for
// every input and removed at exit.
struct CScratchFile {
    std::string m_Path;
    ~CScratchFile() { std::remove(m_Path.c_str()); }
};

inline const std::string& ScratchPath(const char* a_Suffix)
{
    static const CScratchFile file{std::string("/tmp/qv-fuzz-") + std::to_string(getpid()) + a_Suffix};
    return file.m_Path;
}

inline const std::string& WriteScratch(const std::uint8_t* a_Data, std::size_t a_Size, const char* a_Suffix)
{
    const std::string& path = ScratchPath(a_Suffix);
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (a_Size)
            std::fwrite(a_Data, 1, a_Size, file);
        std::fclose(file);
    }
    return path;
}

}  // namespace FuzzInput
