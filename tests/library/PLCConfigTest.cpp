/*
 * Checks how a PLC protocol description is read from XML into a CPLCConfig, and the configurations
 * kept for the four ports. A load fills plain settings such as station range and serial
 * parameters, and register definitions that are afterwards listed or looked up by name, with bit
 * registers kept apart from word registers. Words are translated into small codes; an unknown word
 * is reported and read as 0, but only a file that is not valid XML makes the load fail. A
 * successful load replaces everything, a failed one nothing.
 */
#include "ScopedLibrary.h"

#include "model/diag/Diagnostics.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

namespace {
// Builds the path straight from the fixture folder, so the tests here need no CScopedLibrary.
QString FxFile(const char* a_Name)
{
    return FixtureLibrary("main") + QStringLiteral("/plc/FX/") + QLatin1String(a_Name);
}
}  // namespace

TEST(PLCConfig, ReadsTheProtocolScalars)
{
    CScopedDiagnostics diag;
    CPLCConfig config;
    ASSERT_TRUE(config.LoadCfg(FxFile("a_clean.CFG")));
    EXPECT_TRUE(diag.m_Messages.isEmpty()) << diag.m_Messages.join('\n').toStdString();

    EXPECT_EQ(config.ID, 7);
    EXPECT_EQ(config.PLCName, "FX clean");
    EXPECT_EQ(config.SupportPLC, QStringList({"FX1S", "FX2N"}));
    EXPECT_EQ(config.StationMax, 15);
    EXPECT_EQ(config.StationMin, 0);
    EXPECT_EQ(config.StationDefault, 3);
    EXPECT_FALSE(config.Slave);
    // These fields hold codes, not the written values: 19200 baud is 4, 7 data bits are 0 and 2
    // stop bits are 1. A 0 is therefore a real setting too, and only the reported message tells an
    // unknown word apart.
    EXPECT_EQ(config.SerialType, 2);  // "rs485-4"
    EXPECT_EQ(config.Baud, 4);        // 19200
    EXPECT_EQ(config.ByteSize, 0);    // 7
    EXPECT_EQ(config.Parity, 2);
    EXPECT_EQ(config.StopBits, 1);  // 2
    EXPECT_EQ(config.PLCResponceTimeout, 500);
    EXPECT_EQ(config.ProtocolTimeout1, 11);
    EXPECT_EQ(config.ProtocolTimeout2, 12);
    EXPECT_EQ(config.PackegMaxWord, 64);
    EXPECT_EQ(config.PackegMaxBit, 128);
    EXPECT_EQ(config.WordsBrokeInterval, 8);
    EXPECT_EQ(config.BitsBrokeInterval, 9);
    EXPECT_EQ(config.CommunicationInterval, 10);
    EXPECT_TRUE(config.HasRegisters());
}

TEST(PLCConfig, RegisterTypesByWidthAndName)
{
    CPLCConfig config;
    ASSERT_TRUE(config.LoadCfg(FxFile("a_clean.CFG")));

    QStringList bits;
    config.ListRegNames(true, bits);
    EXPECT_EQ(bits, QStringList({"X", "D.B", "R.B", "M"}));
    QStringList words{"kept"};
    config.ListRegNames(false, words);
    // Word registers first, then double words; the list is appended to.
    EXPECT_EQ(words, QStringList({"kept", "D", "R", "M", "T", "C32", "T"}));

    // The later definition of a name wins the lookup.
    ASSERT_NE(config.FindRegByName(false, "T"), nullptr);
    // T is defined once as a word and once as a double word, and the list above shows both. The
    // lookup can return only one, here the double word with width code 2.
    EXPECT_EQ(config.FindRegByName(false, "T")->ID, 171);
    EXPECT_EQ(config.FindRegByName(false, "T")->AddressWidth, 2);
    // Bit and word names live apart.
    EXPECT_EQ(config.FindRegByName(true, "M")->ID, 160);
    // Because the two kinds are separate, one name may stand for two registers: M is 160 as bits
    // and 161 as words. A caller has to pass the right kind.
    EXPECT_EQ(config.FindRegByName(false, "M")->ID, 161);
    // D exists only as a word register. Register names are also compared with case, unlike file
    // names in the library.
    EXPECT_EQ(config.FindRegByName(true, "D"), nullptr);
    EXPECT_EQ(config.FindRegByName(false, "d"), nullptr);

    // AddressWidth is a code: 0 for a bit, 1 for a word, 2 for a double word. SubMax goes with
    // SubLength, the number of bits of the sub-address: 4 bits give 2^4 - 1 = 15 for D.B, and 3
    // bits give 7 for R.B.
    const struct {
        bool bit;
        const char* name;
        RegAddrDef expected;
    } cases[] = {
        // ID Name Width BigEndian Min Max MasterBase MasterUnit HasSub SubLength SubMin SubMax SubBase HasIndex
        // IndexMin IndexMax IndexBase
        {true, "X", {128, "X", 0, false, 0, 255, 0, 0, false, 0, 0, 0, 0, false, 0, 0, 0}},
        {false, "D", {132, "D", 1, false, 0, 7999, 1, 2, false, 0, 0, 0, 0, false, 0, 0, 0}},
        {true, "D.B", {133, "D.B", 0, false, 0, 7999, 1, 2, true, 4, 0, 15, 2, false, 0, 0, 0}},
        {false, "C32", {144, "C32", 2, true, 200, 255, 1, 3, false, 0, 0, 0, 0, false, 0, 0, 0}},
        {false, "R", {150, "R", 1, true, 0, 65535, 2, 1, false, 0, 0, 0, 0, true, 0, 15, 2}},
        {true, "R.B", {151, "R.B", 0, false, 0, 65535, 2, 1, true, 3, 0, 7, 0, true, 1, 7, 0}},
    };
    for (const auto& c : cases) {
        const RegAddrDef* reg = config.FindRegByName(c.bit, c.name);
        // Ends the test before the pointer is used, and names the register that was not found.
        ASSERT_NE(reg, nullptr) << c.name;
        const RegAddrDef& e = c.expected;
        EXPECT_EQ(reg->ID, e.ID) << c.name;
        EXPECT_EQ(reg->Name, e.Name) << c.name;
        EXPECT_EQ(reg->AddressWidth, e.AddressWidth) << c.name;
        EXPECT_EQ(reg->BigEndian, e.BigEndian) << c.name;
        EXPECT_EQ(reg->MinAddress, e.MinAddress) << c.name;
        EXPECT_EQ(reg->MaxAddress, e.MaxAddress) << c.name;
        EXPECT_EQ(reg->MasterBase, e.MasterBase) << c.name;
        EXPECT_EQ(reg->MasterUnit, e.MasterUnit) << c.name;
        EXPECT_EQ(reg->HasSub, e.HasSub) << c.name;
        EXPECT_EQ(reg->SubLength, e.SubLength) << c.name;
        EXPECT_EQ(reg->SubMin, e.SubMin) << c.name;
        EXPECT_EQ(reg->SubMax, e.SubMax) << c.name;
        EXPECT_EQ(reg->SubBase, e.SubBase) << c.name;
        EXPECT_EQ(reg->HasIndex, e.HasIndex) << c.name;
        EXPECT_EQ(reg->IndexMin, e.IndexMin) << c.name;
        EXPECT_EQ(reg->IndexMax, e.IndexMax) << c.name;
        EXPECT_EQ(reg->IndexBase, e.IndexBase) << c.name;
    }
}

TEST(PLCConfig, UnknownWordsAreReportedAndReadAsZero)
{
    CScopedDiagnostics diag;
    CPLCConfig config;
    ASSERT_TRUE(config.LoadCfg(FxFile("b_quirks.CFG")));
    // The load succeeds despite these. Each unknown word gives its own message, and an empty word
    // is reported like any other, as the last two show.
    EXPECT_EQ(diag.m_Messages, QStringList({
                                   "TransSerialType Error: RS485-3",
                                   "TransBaudRate Error: 110",
                                   "TransDataBit Error: 9",
                                   "TransStopBit Error: 1.5",
                                   "TransAddressWidth Error: QWORD",
                                   "TransDataMode Error: BIN",
                                   "TransAddressMode Error: NIBBLE",
                                   "TransAddressWidth Error: ",
                                   "TransDataMode Error: ",
                               }));
    // The station numbers are taken as read, without a check for a sensible range: a negative
    // minimum stays as it is.
    EXPECT_EQ(config.StationMax, INT_MAX);
    EXPECT_EQ(config.StationMin, -7);
    EXPECT_EQ(config.StationDefault, 12);
    EXPECT_TRUE(config.Slave);
    EXPECT_EQ(config.Parity, 1);
    // The words RS485-3 and 110 are unknown, and so both codes fall to 0.
    EXPECT_EQ(config.SerialType, 0);
    EXPECT_EQ(config.Baud, 0);
    EXPECT_EQ(config.PLCResponceTimeout, 0);
    EXPECT_TRUE(config.SupportPLC.isEmpty());

    // An unknown width lands in the bit list.
    QStringList bits;
    // That follows from the codes: an unknown width is read as 0, which is also the code of a bit
    // register.
    config.ListRegNames(true, bits);
    EXPECT_EQ(bits, QStringList({"Q", "S0"}));
    const RegAddrDef* noLength = config.FindRegByName(true, "S0");
    ASSERT_NE(noLength, nullptr);
    // The register still counts as having a sub-address; with 0 bits its largest value is 2^0 - 1
    // = 0.
    EXPECT_TRUE(noLength->HasSub);
    EXPECT_EQ(noLength->SubLength, 0);
    EXPECT_EQ(noLength->SubMax, 0);
    // A sub-address wider than a composed address can shift is clamped.
    const RegAddrDef* wide = config.FindRegByName(false, "S40");
    ASSERT_NE(wide, nullptr);
    // With 31 bits the largest sub-address is 2^31 - 1, exactly INT_MAX; one bit more would
    // overflow an int.
    EXPECT_EQ(wide->SubLength, 31);
    EXPECT_EQ(wide->SubMax, INT_MAX);
}

TEST(PLCConfig, ReloadReplacesAndFailedLoadKeeps)
{
    CPLCConfig config;
    ASSERT_TRUE(config.LoadCfg(FxFile("a_clean.CFG")));
    // Loaded into the same object on purpose, to show that nothing of the first protocol survives.
    // X and T, checked below, were in the bit and the word registers.
    ASSERT_TRUE(config.LoadCfg(FxFile("c_later.CFG")));
    EXPECT_EQ(config.ID, 5);
    EXPECT_EQ(config.FindRegByName(true, "X"), nullptr);
    EXPECT_EQ(config.FindRegByName(false, "T"), nullptr);
    QStringList names;
    config.ListRegNames(false, names);
    EXPECT_EQ(names, QStringList({"W"}));
    EXPECT_TRUE(config.SupportPLC.isEmpty());

    CScopedDiagnostics diag;
    const QString broken = FxFile("e_broken.CFG");
    // The broken file is reported once with its path, and the protocol loaded before stays usable,
    // registers included.
    EXPECT_FALSE(config.LoadCfg(broken));
    EXPECT_EQ(diag.m_Messages, QStringList({"Error Load XML: " + broken}));
    EXPECT_EQ(config.ID, 5);
    EXPECT_NE(config.FindRegByName(false, "W"), nullptr);
}

TEST(PLCConfig, HostileDescriptionsNeverCrash)
{
    QTemporaryDir dir;
    const QByteArray documents[] = {
        // wrong nesting: registers directly under the root, masks outside registers
        "<p ID=\"1\"><REG_ADDR ID=\"1\" Name=\"A\" AddressWidth=\"WORD\"/><Mask><Master/></Mask></p>",
        // everything missing
        "<p/>",
        // attributes where elements are expected and the reverse
        "<p ID=\"x\" StationNumber=\"5\"><ID>4</ID><REG_ADDRs><REG_ADDR><Name>A</Name><AddressWidth>WORD</AddressWidth>"
        "<MinAddress><MinAddress>5</MinAddress></MinAddress></REG_ADDR></REG_ADDRs></p>",
        // huge and negative numbers everywhere
        "<p ID=\"-99999999999\"><REG_ADDRs><REG_ADDR ID=\"4294967296\" Name=\"B\" AddressWidth=\"BIT\" "
        "SubIndexType=\"DEC\" SubIndexMin=\"-99999999999\" SubIndexMax=\"99999999999\"><Mask><Master Type=\"DEC\" "
        "Mode=\"BIT\"/><Slave Type=\"DEC\" Length=\"-5\"/></Mask></REG_ADDR></REG_ADDRs></p>",
    };
    for (const QByteArray& document : documents) {
        const QString path = dir.filePath("p.CFG");
        ASSERT_TRUE(WriteFile(path, document));
        // Takes the messages of this document. They are not checked, since odd content may be
        // reported as long as the load succeeds.
        CScopedDiagnostics diag;
        CPLCConfig config;
        EXPECT_TRUE(config.LoadCfg(path)) << document.constData();
    }

    CPLCConfig config;
    // The last document once more, now to check the values it leaves behind.
    ASSERT_TRUE(WriteFile(dir.filePath("p.CFG"), documents[3]));
    CScopedDiagnostics diag;
    ASSERT_TRUE(config.LoadCfg(dir.filePath("p.CFG")));
    const RegAddrDef* reg = config.FindRegByName(true, "B");
    ASSERT_NE(reg, nullptr);
    // Numbers outside the int range stop at its nearest end. The register id 4294967296 is 2^32,
    // which would become 0 if it were cut to 32 bits.
    EXPECT_EQ(config.ID, INT_MIN);
    EXPECT_EQ(reg->ID, INT_MAX);
    EXPECT_EQ(reg->IndexMin, INT_MIN);
    EXPECT_EQ(reg->IndexMax, INT_MAX);
    // The length -5 is raised to 0 before the largest sub-address is worked out, giving 2^0 - 1 =
    // 0; shifting by a negative count would be undefined.
    EXPECT_EQ(reg->SubLength, 0);
    EXPECT_EQ(reg->SubMax, 0);
}

TEST(PLCConfig, PortConfigsExistForTheFourPortsOnly)
{
    // The port configurations are shared by the whole process, so they are reset first; otherwise
    // registers loaded elsewhere could still be there.
    ResetPortConfigs();
    // A port outside 0 to 3 gives null, so a caller with an unchecked number has to test the
    // pointer.
    EXPECT_EQ(GetPortConfig(-1), nullptr);
    EXPECT_EQ(GetPortConfig(4), nullptr);
    CPLCConfig* ports[4] = {GetPortConfig(0), GetPortConfig(1), GetPortConfig(2), GetPortConfig(3)};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(ports[i], nullptr);
        EXPECT_EQ(GetPortConfig(i), ports[i]);
        EXPECT_FALSE(ports[i]->HasRegisters());
        // Compares each pair once. Ports must not share an object, or loading a protocol for one
        // would change another.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(ports[i], ports[j]);
    }
    ResetPortConfigs();
}
