#pragma once

#include "package/PackageFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The files one package is made of. An empty driver path leaves its section
// entry zero; an empty second firmware path leaves slot 4 zero.
struct CPackageSources {
    std::string m_UserData;                                              // the compile file, stored whole
    std::array<std::string, QvPackage::kWrittenSectionCount> m_Drivers;  // COM0, COM1
    std::string m_Firmware1;  // the model's first firmware file, always needed
    std::string m_Firmware2;  // the model's second firmware file, if it names one
};

enum class EPackageWriteResult {
    Ok,
    SourceCannotOpen,  // a source file is missing, not a plain file or unreadable
    SourceTooShort,    // a driver or firmware file shorter than its 16-byte head
    TooLarge,          // the package would not fit the 32-bit offsets
    CannotCreate,      // the package file could not be written
};

// Writes the download package: the format-2 header, a table of the two
// driver entries, then the user data, the drivers and the firmware files,
// each padded to 4 bytes. Driver and firmware files lose their 16-byte head;
// the firmware entries keep the version word of that head.
//
//     CPackageWriter writer;
//     if (writer.Write(sources, "/p/demo.qv") != EPackageWriteResult::Ok)
//         report(writer.FailedSource());
class CPackageWriter {
public:
    // The whole package is built before the file is touched, and the file is
    // replaced in one rename: a failure leaves an earlier package as it was.
    EPackageWriteResult Write(const CPackageSources& a_Sources, const std::string& a_Path);
    // The package bytes alone, for a_Sources.
    EPackageWriteResult Build(const CPackageSources& a_Sources, std::vector<std::uint8_t>& a_Package);

    // The source file that stopped the last Write or Build; empty otherwise.
    const std::string& FailedSource() const { return m_FailedSource; }

private:
    EPackageWriteResult Append(const std::string& a_Source, std::size_t a_HeadBytes,
                               std::vector<std::uint8_t>& a_Package, PackageImageEntry& a_Entry);

    std::string m_FailedSource;
};
