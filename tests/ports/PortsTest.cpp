/*
 * Fixes the bytes a port's settings turn into, both as the block compiled into an image and as the
 * record stored in an archive. One filled-in serial port serves the compile, archive and swap
 * tests, with its expected bytes written out by hand. A disabled port compiles to nothing and
 * stores a short record, and the CAN port compiles to nothing even when enabled. The register test
 * also works on the port configurations shared by the whole program, so it resets them before and
 * after use.
 */
#include "../address/ArchiveRoundTrip.h"

#include "model/diag/Diagnostics.h"
#include "model/library/PLCConfig.h"
#include "model/ports/PortCan.h"
#include "model/ports/PortCom.h"

#include <gtest/gtest.h>

namespace {
// fromHex skips characters that are not hex digits, so the callers can group the fields with
// blanks.
QByteArray Hex(const char* a_Hex)
{
    return QByteArray::fromHex(a_Hex);
}

// Serial port 1: RS485, 9600, 8 data bits, even parity, 1 stop bit.
CPortCom ExamplePort()
{
    CPortCom port(1);
    port.m_Enabled = 1;
    // The two bytes differ, so a wrong byte order shows: the block holds this value as 07 01.
    port.m_ProtocolId = 0x0107;
    port.m_SerialType = 1;
    port.m_Baud = 3;
    port.m_DataBits = 1;
    port.m_Parity = 2;
    port.m_StopBits = 0;
    port.m_StationFlag = 1;
    port.m_Station = 0x0203;
    CommAdvancedParams& a = port.m_Advanced;
    a.m_CommTimeout = 300;
    a.m_ProtocolTimeout1 = 5;
    a.m_ProtocolTimeout2 = 6;
    a.m_WordsPerPacket = 320;
    a.m_BitsPerPacket = 0x0102;
    a.m_WordGap = 0x1FF;  // narrow fields keep the low byte
    a.m_BitGap = 2;
    a.m_CommInterval = 3;
    a.m_MessageTime = 4;
    a.m_Retries = 10;
    a.m_RetryFlag = 1;
    return port;
}

// port, type RS485 = 2, 8 bits, 'E', 9600, 1 stop, station flag, id 0x0107,
// timeout 300, timeouts 5 and 6, station 0x0203, 320 words, 0x102 bits,
// gaps FF and 2, interval 3, message time 4, 10 retries, keep retrying.
const char* const kExampleBlock =
    "01 02 08 45 80250000 01 01 0701 2C010000 05000000 06000000 0302 4001 0201"
    " FF 02 03 04 0A 00";
}  // namespace

TEST(PortCom, CompilesThe36ByteBlock)
{
    CScopedDiagnostics diag;
    CPortCom port = ExamplePort();
    // The image already holds four bytes. Compile must append behind them and return the 36 bytes
    // it added, not the total of 40.
    QByteArray image("head");
    EXPECT_EQ(port.Compile(image), 36);
    EXPECT_EQ(image.toHex(' '), (QByteArray("head") + Hex(kExampleBlock)).toHex(' '));
    EXPECT_TRUE(diag.m_Messages.isEmpty());

    // The last byte is the inverse of the flag: 1 compiles to 00 in the block above, 0 compiles to
    // 1.
    port.m_Advanced.m_RetryFlag = 0;
    image.clear();
    port.Compile(image);
    EXPECT_EQ(quint8(image[35]), 1);  // cut the port off

    CPortCom disabled(2);
    image.clear();
    EXPECT_EQ(disabled.Compile(image), 0);
    EXPECT_TRUE(image.isEmpty());
}

TEST(PortCom, UnsupportedIndexesCompileAsZero)
{
    CScopedDiagnostics diag;
    CPortCom port = ExamplePort();
    // Three indexes outside their lists: 3 and 9 lie one past the last entry, -1 before the first.
    port.m_SerialType = 3;
    port.m_Baud = 9;
    port.m_Parity = -1;
    QByteArray image;
    port.Compile(image);
    // The block keeps its full size with zeros in the refused fields, so the fields behind them
    // stay at their offsets.
    ASSERT_EQ(image.size(), 36);
    EXPECT_EQ(quint8(image[1]), 0);
    EXPECT_EQ(quint8(image[3]), 0);
    EXPECT_EQ(image.mid(4, 4), Hex("00000000"));
    // The messages follow the order of the fields in the block: type, parity, baud rate.
    EXPECT_EQ(diag.m_Messages, QStringList({"[CommuUtils::SerialTypeCompileValue]Not support: 3",
                                            "[CommuUtils::VerifyBitCompileValue]Not support: -1",
                                            "[CommuUtils::BaudRateCompileValue]Not support: 9"}));
}

TEST(PortCom, ArchiveRecords)
{
    CPortCom disabled(0);
    // The protocol is set but must not appear: the record of a disabled port ends after the
    // enabled flag.
    disabled.m_ProtocolId = 5;
    EXPECT_EQ(StoreRecord(disabled), Hex("01000000 00000000"));

    CPortCom port = ExamplePort();
    // Unlike the block, the record keeps the plain indexes and full 32-bit values: baud index 3
    // rather than 9600, and 0x1FF uncut.
    const QByteArray record =
        Hex("01000000 01000000"
            " 01000000 07010000 01000000 03000000 01000000 02000000 00000000 01000000 03020000"
            " 2C010000 05000000 06000000 40010000 02010000 FF010000 02000000 03000000 04000000"
            " 0A000000 01000000");
    EXPECT_EQ(StoreRecord(port).toHex(' '), record.toHex(' '));

    CPortCom loaded(1);
    LoadRecord(loaded, record);
    EXPECT_EQ(StoreRecord(loaded), record);

    // A port not in use keeps the other settings it had.
    LoadRecord(loaded, Hex("01000000 00000000"));
    EXPECT_EQ(loaded.m_Enabled, 0);
    EXPECT_EQ(loaded.m_ProtocolId, 0x0107);
    EXPECT_EQ(loaded.m_Advanced.m_WordGap, 0x1FF);

    CPortCom truncated;
    // Four bytes less cuts off the last field, the retry flag, and reading past the end throws.
    EXPECT_THROW(LoadRecord(truncated, record.chopped(4)), CArchiveException);
}

TEST(PortCom, SwapKeepsEachPortIndex)
{
    CPortCom first = ExamplePort();
    first.m_PortIndex = 0;
    CPortCom second(2);
    second.m_Enabled = 1;
    second.m_ProtocolId = 9;
    second.m_Baud = 7;
    second.m_Advanced.m_Retries = 3;

    first.SwapWith(second);
    EXPECT_EQ(first.m_PortIndex, 0);
    EXPECT_EQ(second.m_PortIndex, 2);
    EXPECT_EQ(first.m_ProtocolId, 9);
    EXPECT_EQ(first.m_Baud, 7);
    EXPECT_EQ(first.m_Advanced.m_Retries, 3);
    EXPECT_EQ(first.m_Station, 0);
    EXPECT_EQ(second.m_ProtocolId, 0x0107);
    EXPECT_EQ(second.m_Station, 0x0203);
    EXPECT_EQ(second.m_Advanced.m_WordGap, 0x1FF);

    // CopyFrom takes over the port index as well, here 2 in place of 0, whereas SwapWith leaves it
    // alone.
    CPortCom copy(0);
    copy.CopyFrom(second);
    EXPECT_EQ(copy.m_PortIndex, 2);
    EXPECT_EQ(StoreRecord(copy), StoreRecord(second));
}

TEST(PortCom, HasRegistersWhenUsedAndItsProtocolHasThem)
{
    // Configurations left by an earlier test could give port 1 registers before this test loads
    // any.
    ResetPortConfigs();
    CPortCom port(1);
    port.m_Enabled = 1;
    EXPECT_FALSE(port.HasRegisters());
    ASSERT_TRUE(GetPortConfig(1)->LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/main/plc/FX/a_clean.CFG")));
    EXPECT_TRUE(port.HasRegisters());
    port.m_Enabled = 0;
    EXPECT_FALSE(port.HasRegisters());
    // Port 7 has no configuration, so even an enabled port answers false.
    CPortCom outside(7);
    outside.m_Enabled = 1;
    EXPECT_FALSE(outside.HasRegisters());
    ResetPortConfigs();
}

TEST(PortCan, ArchiveRecordAndNoBlock)
{
    CPortCan can;
    EXPECT_EQ(can.m_PortIndex, 3);
    EXPECT_EQ(StoreRecord(can), Hex("01000000 00000000"));
    can.m_Enabled = 1;
    can.m_ProtocolId = 0x22;
    const QByteArray record = Hex("01000000 01000000 03000000 22000000");
    EXPECT_EQ(StoreRecord(can), record);
    QByteArray image;
    // Unlike an enabled serial port, an enabled CAN port adds nothing to the image.
    EXPECT_EQ(can.Compile(image), 0);
    EXPECT_TRUE(image.isEmpty());

    CPortCan loaded;
    LoadRecord(loaded, record);
    EXPECT_EQ(loaded.m_Enabled, 1);
    EXPECT_EQ(loaded.m_ProtocolId, 0x22);
}

TEST(PortRecords, RegisteredClasses)
{
    // The addresses are compared: the lookup by name has to return the very object the class
    // itself uses.
    EXPECT_EQ(ClassRegistry::Find("CPortCom"), &CPortCom::ClassInfo());
    EXPECT_EQ(ClassRegistry::Find("CPortCan"), &CPortCan::ClassInfo());
    EXPECT_EQ(CPortCom::ClassInfo().Schema(), 1);
    EXPECT_EQ(CPortCan::ClassInfo().Schema(), 1);
}
