#pragma once

// One hand-built image with a record of every kind the image database reads.
// The offsets are noted while building so that tests can name them.

#include "tests/simimage/ImageFixture.h"

struct SSampleImage {
    std::vector<std::uint8_t> m_Bytes;
    std::uint32_t m_Settings = 0;
    std::uint32_t m_PortTable = 0;
    std::uint32_t m_Ports[3] = {};  // records of ports 0, 1 and 2
    std::uint32_t m_ScreenTable = 0;
    std::uint32_t m_Screens[3] = {};  // screens 2, 5 and 9
    std::uint32_t m_Bitmap = 0;       // kind 1, 10 x 3
    std::uint32_t m_Glyph = 0;        // kind 7, 3 x 2
    std::uint32_t m_Glyph2 = 0;       // kind 0x17, 2 x 2
    std::uint32_t m_Text = 0;         // kind 6: the two glyphs
    std::uint32_t m_CharTable = 0;
    std::uint32_t m_PictureTable = 0;  // byte-counted: bitmap, glyph
    std::uint32_t m_Trends = 0, m_Alarms = 0, m_Transfers = 0;
};

inline SSampleImage BuildSampleImage()
{
    SSampleImage s;
    CImageFixture f;

    s.m_Settings = f.Here();  // 52
    f.U32(0x40)               // flags: English status texts
        .U16(5)               // start screen
        .U16(9)               // saver screen
        .U16(0)               // saver minutes
        .U8(1)
        .U8(0)  // password level + 1
        .U16(0)
        .U16(0)     // password mask
        .Zeros(32)  // passwords
        .U32(0)     // no control table
        .U16(2)     // system screen
        .U16(0);    // common screen
    f.SetSection(0, s.m_Settings);

    // Ports: serial 0, the CAN port's zero entry, serial 1, serial 2.
    f.Pad4();
    s.m_PortTable = f.Here();  // 108
    f.U32(4).Zeros(16);
    f.SetSection(1, s.m_PortTable);
    const int tableSlot[3] = {0, 2, 3};
    for (int port = 0; port < 3; ++port) {
        s.m_Ports[port] = f.Here();
        f.Patch32(s.m_PortTable + 4 + 4 * tableSlot[port], s.m_Ports[port]);
        f.U8(port)
            .U8(0)
            .U8(8)
            .U8('N')
            .U32(9600)
            .U8(1)
            .U8(0)
            .U16(7)
            .U32(300)
            .U32(0)
            .U32(0)
            .U16(1)
            .U16(32)
            .U16(64)
            .U8(0)
            .U8(0)
            .U8(0)
            .U8(5)
            .U8(3)
            .U8(0);
    }

    // Screens 2, 5 and 9, each an empty 22-byte record.
    f.Pad4();
    s.m_ScreenTable = f.Here();
    f.U32(3).Zeros(12);
    f.SetSection(3, s.m_ScreenTable);
    const int numbers[3] = {2, 5, 9};
    for (int i = 0; i < 3; ++i) {
        s.m_Screens[i] = f.Here();
        f.Patch32(s.m_ScreenTable + 4 + 4 * i, s.m_Screens[i]);
        f.U32(4).Bytes({0, 0, 191, 63}).U16(numbers[i]).U16(0).U16(1).U16(1).U16(0).U16(0).U16(0xFFFF);
    }

    // Resources start wherever the image ends.
    s.m_Bitmap = f.Here();
    f.U8(1).U16(10).U16(3).Bytes({0xFF, 0x03, 0x01, 0x02, 0xFF, 0x03});
    s.m_Glyph = f.Here();
    f.U8(7).U8(3).U8(2).Bytes({0x05, 0x02});
    s.m_Glyph2 = f.Here();
    f.U8(0x17).U8(2).U8(2).Bytes({0x03, 0x01});
    s.m_CharTable = f.Here();
    f.U8(2).U32(s.m_Glyph).U32(s.m_Glyph2);
    s.m_Text = f.Here();
    f.U8(6).U32(s.m_CharTable);
    s.m_PictureTable = f.Here();
    f.U8(2).U32(s.m_Bitmap).U32(s.m_Glyph);

    // Trend, alarm and transfer sections: their counts only.
    f.Pad4();
    s.m_Trends = f.Here();
    f.U32(0);
    f.SetSection(4, s.m_Trends);
    s.m_Alarms = f.Here();
    f.U32(0).U16(0).U16(0).U32(0);
    f.SetSection(5, s.m_Alarms);
    s.m_Transfers = f.Here();
    f.U32(0);
    f.SetSection(6, s.m_Transfers);

    s.m_Bytes = f.Finish();
    return s;
}
