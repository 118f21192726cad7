/*
 * Loads the library folder of the source tree through the real readers and checks it as a whole.
 * The fixture points the readers at that folder and collects diagnostics, so each test can end by
 * requiring that loading produced no message. One test walks the panel models, the other each
 * protocol of each manufacturer, and both pass the binary files they meet to ExpectStandIn.
 */
#include "ScopedLibrary.h"

#include "model/diag/Diagnostics.h"
#include "model/library/LibraryDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// The stand-in firmware and driver files: a 16-byte head whose version
// word (bytes 8-9) is 0, then plain text.
void ExpectStandIn(const QString& a_Path)
{
    QFile file(a_Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << a_Path.toStdString();
    const QByteArray bytes = file.readAll();
    // Strictly more than 16, because a file with a head alone would give the loop below nothing to
    // check.
    ASSERT_GT(bytes.size(), 16) << a_Path.toStdString();
    EXPECT_EQ(bytes.mid(0, 8), QByteArray("STAND-IN"));
    EXPECT_EQ(bytes.mid(8, 8), QByteArray(8, '\0'));
    for (char c : bytes.mid(16))
        EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << a_Path.toStdString();
}

class ShippedLibraryTest : public ::testing::Test {
protected:
    CScopedLibrary m_Library{QStringLiteral(QV_SOURCE_DIR "/lib")};
    CScopedDiagnostics m_Diag;
};
}  // namespace

TEST_F(ShippedLibraryTest, PanelModelsLoadWithoutMessages)
{
    ASSERT_EQ(HardwareModels().size(), 2);
    // For kd2207 the expected key ids are 1 to 19, then 0 and 30, which makes 21 keys; for kd2207e
    // they are 1 to 9, then 0 and 30.
    const struct {
        int id;
        const char* name;
        bool encoder;
        int lastNumberedKey;
    } models[] = {{1, "kd2207", false, 19}, {2, "kd2207e", true, 9}};
    for (const auto& expected : models) {
        CHardwareModel model;
        ASSERT_TRUE(model.LoadModelById(expected.id));
        EXPECT_EQ(model.name, expected.name);
        EXPECT_EQ(model.resolution_x, 192);
        EXPECT_EQ(model.resolution_y, 64);
        EXPECT_EQ(model.palette, 1);
        EXPECT_EQ(model.encoder, expected.encoder);
        // This is the highest numbered key, not the length of the key list, which is two longer.
        EXPECT_EQ(model.key, expected.lastNumberedKey);

        // Keys 1..n as the simulator numbers them, then the touch area and the
        // focus key: a new function key takes the first, a real key.
        QList<int> ids;
        for (const HardwareKey& key : model.keys)
            ids.append(key.id);
        QList<int> expectedIds;
        for (int id = 1; id <= expected.lastNumberedKey; ++id)
            expectedIds.append(id);
        expectedIds.append(0);
        expectedIds.append(30);
        EXPECT_EQ(ids, expectedIds);

        // An assertion that stops the test, since the lines below index the list up to 2.
        ASSERT_EQ(model.ports.size(), 3);
        EXPECT_EQ(model.ports[0].id, 0);
        EXPECT_EQ(model.ports[1].id, 1);
        EXPECT_EQ(model.ports[2].id, 3);
        EXPECT_TRUE(model.ports[2].can);

        ExpectStandIn(LibraryPath("hardware/" + model.HWFile));
        ExpectStandIn(LibraryPath("hardware/" + model.HWFile_2));
    }
    EXPECT_TRUE(m_Diag.m_Messages.isEmpty()) << m_Diag.m_Messages.join('\n').toStdString();
}

TEST_F(ShippedLibraryTest, EveryProtocolLoadsWithItsDriverImages)
{
    const CPLCLibrary& library = GetPLCLibrary();
    ASSERT_FALSE(library.Manufacturers().isEmpty());
    int protocols = 0;
    for (int m = 0; m < library.Manufacturers().size(); ++m) {
        const QList<PLCEntry>& plcs = library.Manufacturers()[m].plcs;
        for (int p = 0; p < plcs.size(); ++p, ++protocols) {
            CPLCConfig config;
            ASSERT_TRUE(library.LoadPLCConfig(&config, plcs[p].ID));
            EXPECT_EQ(config.PLCName, plcs[p].PLCName);
            EXPECT_LE(config.StationMin, config.StationDefault);
            EXPECT_LE(config.StationDefault, config.StationMax);
            // The path is looked up by the two list positions, while LoadPLCConfig above takes the
            // ID of the entry.
            for (int port = 0; port < 3; ++port)
                ExpectStandIn(library.GetProtocolBinPath(m, p, port));
        }
    }
    // Guards against loops that ran over too little; the two protocols loaded by ID below need at
    // least two entries.
    EXPECT_GE(protocols, 2);

    // The Modbus master has registers of both kinds, the slave none.
    CPLCConfig master;
    ASSERT_TRUE(library.LoadPLCConfig(&master, 1));
    EXPECT_FALSE(master.Slave);
    ASSERT_NE(master.FindRegByName(false, "4X"), nullptr);
    ASSERT_NE(master.FindRegByName(true, "4X.B"), nullptr);
    EXPECT_EQ(master.FindRegByName(true, "4X.B")->SubMax, 15);
    CPLCConfig slave;
    ASSERT_TRUE(library.LoadPLCConfig(&slave, 2));
    EXPECT_TRUE(slave.Slave);
    EXPECT_FALSE(slave.HasRegisters());
    EXPECT_TRUE(m_Diag.m_Messages.isEmpty()) << m_Diag.m_Messages.join('\n').toStdString();
}
