// The download package reader on arbitrary files: open, then read every
// section and image it admits.
#include "package/PackageReader.h"
#include "tools/fuzz/FuzzInput.h"

#include <vector>

// Puts the input in the scratch file and stops if the reader refuses it. Each section and each
// slot, counted from 1, is read from its offset, cut to the 4096 bytes of the buffer, and a last
// read starts exactly at the end of the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    const std::string& path = FuzzInput::WriteScratch(a_Data, a_Size, ".pkg");
    CPackageReader reader;
    if (reader.Open(path) != EPackageOpenResult::Ok)
        return 0;
    std::vector<std::uint8_t> buffer(4096);
    for (const PackageImageEntry& entry : reader.Sections())
        reader.ReadAt(entry.m_Offset, buffer.data(), std::min<std::size_t>(entry.m_Size, buffer.size()));
    for (int slot = 1; slot <= reader.Header().SlotCount(); ++slot) {
        const PackageImageEntry& entry = reader.Header().Slot(slot);
        reader.ReadAt(entry.m_Offset, buffer.data(), std::min<std::size_t>(entry.m_Size, buffer.size()));
    }
    reader.ReadAt(reader.FileSize(), buffer.data(), buffer.size());
    return 0;
}
