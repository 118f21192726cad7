/*
 * Checks the list of hardware models in a library folder, the reading of one model's XML
 * description, and the PLC set. The list is filled by the first request that finds models and
 * reused afterwards, so the library folder has to be set before anything asks for it. A model is
 * then loaded by id, by its place in the list or directly from a file, and each load either
 * replaces the whole object or leaves it alone. CScopedDiagnostics collects the messages, which
 * also show whether a scan ran again.
 */
#include "ScopedLibrary.h"

#include "model/library/PLCSet.h"

#include "model/diag/Diagnostics.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Sets the fixture library "main" as the library folder; gtest builds a new fixture object for
// each test, so the setting is made afresh every time.
class HardwareModelTest : public ::testing::Test {
protected:
    CScopedLibrary m_Library{FixtureLibrary("main")};
};
}  // namespace

TEST_F(HardwareModelTest, ModelListIsSortedByIdAndStable)
{
    // Has to exist before the first request, because the scan happens inside that request and
    // reports the broken file there.
    CScopedDiagnostics diag;
    QStringList descriptions;
    ListModelDescriptions(descriptions);
    EXPECT_EQ(descriptions, QStringList({"model one", "model two, first", "model two, second", "model three"}));
    EXPECT_EQ(diag.m_Messages, QStringList({"Error Load XML: " + m_Library.Path("hardware/zz_broken.CFG")}));
    EXPECT_EQ(HardwareModels()[0].path, m_Library.Path("hardware/b_one.cfg"));

    // Scanned once.
    ListModelDescriptions(descriptions);
    // A second scan would have reported the broken file again and made this 2.
    EXPECT_EQ(diag.m_Messages.size(), 1);

    CHardwareModel model;
    ASSERT_TRUE(model.LoadModelById(2));
    EXPECT_EQ(model.name, "m2");
    EXPECT_FALSE(model.LoadModelById(9));
    EXPECT_EQ(model.name, "m2");

    // The index is a place in the sorted list, counted from 0, not an id: 3 is the last of the
    // four entries.
    ASSERT_TRUE(LoadModelByIndex(&model, 3));
    EXPECT_EQ(model.id, 3);
    EXPECT_TRUE(model.touch);
    EXPECT_EQ(model.palette, 4);
    // 4 is the first index past the end. A refused index leaves the model loaded before, as the id
    // check below shows.
    for (int index : {-1, 4, 1000})
        EXPECT_FALSE(LoadModelByIndex(&model, index)) << index;
    EXPECT_FALSE(LoadModelByIndex(nullptr, 0));
    EXPECT_EQ(model.id, 3);
}

TEST_F(HardwareModelTest, ReadsTheDescription)
{
    CScopedDiagnostics diag;
    CHardwareModel model;
    EXPECT_EQ(model.id, -1);
    ASSERT_TRUE(model.LoadHardwareCfg(m_Library.Path("hardware/b_one.cfg")));
    EXPECT_TRUE(diag.m_Messages.isEmpty());
    EXPECT_EQ(model.id, 1);
    EXPECT_EQ(model.name, "m1");
    EXPECT_EQ(model.discription, "model one");
    EXPECT_EQ(model.size, "3.7");
    EXPECT_EQ(model.resolution_x, 192);
    EXPECT_EQ(model.resolution_y, 64);
    EXPECT_EQ(model.palette, 1);
    EXPECT_EQ(model.key, 3);
    EXPECT_TRUE(model.touch);     // "TRUE"
    EXPECT_FALSE(model.encoder);  // "yes"
    EXPECT_EQ(model.HWFile, "m1.fw");
    EXPECT_EQ(model.HWFile_2, "m1b.fw");
    ASSERT_EQ(model.keys.size(), 3);
    EXPECT_EQ(model.keys[0].id, 0);
    EXPECT_EQ(model.keys[1].id, 7);
    EXPECT_EQ(model.keys[1].text, "ENT");
    EXPECT_EQ(model.keys[2].id, 30);

    // Ports 4 and -1, the wrong-case type and the serial port without interfaces are dropped.
    const struct {
        // A serial port is named COM plus its id and may have several interfaces at once, as port
        // 0 does; the CAN port is named without a number.
        int id;
        const char* devicename;
        bool rs232, rs485_2, rs485_4, can;
    } ports[] = {
        {0, "COM0", true, true, false, false},
        {1, "COM1", false, true, false, false},
        {2, "COM2", false, false, true, false},
        {3, "CAN", false, false, false, true},
    };
    // Stops the test on a wrong count, since the loop reads indexes 0 to 3.
    ASSERT_EQ(model.ports.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const HardwarePort& port = model.ports[i];
        EXPECT_EQ(port.id, ports[i].id);
        EXPECT_EQ(port.devicename, ports[i].devicename);
        EXPECT_EQ(port.rs232, ports[i].rs232) << i;
        EXPECT_EQ(port.rs485_2, ports[i].rs485_2) << i;
        EXPECT_EQ(port.rs485_4, ports[i].rs485_4) << i;
        EXPECT_EQ(port.can, ports[i].can) << i;
    }

    // An unknown id empties the name instead of leaving the old text, so a caller cannot mistake
    // the previous port for the answer.
    QString name = "stale";
    model.GetPortName(name, 2);
    EXPECT_EQ(name, "COM2");
    model.GetPortName(name, 5);
    EXPECT_EQ(name, "");
    EXPECT_EQ(model.FindPortId("CAN"), 3);
    // Device names are compared with case, and COM4 is unknown because port 4 was dropped while
    // loading.
    EXPECT_EQ(model.FindPortId("can"), -1);
    EXPECT_EQ(model.FindPortId("COM4"), -1);
}

TEST_F(HardwareModelTest, ALoadReplacesEverythingAndAFailedLoadNothing)
{
    CHardwareModel model;
    ASSERT_TRUE(model.LoadHardwareCfg(m_Library.Path("hardware/b_one.cfg")));
    // This description has no keys, ports, firmware file or touch, so whatever the first load set
    // there has to be reset, not merely left unassigned.
    ASSERT_TRUE(model.LoadHardwareCfg(m_Library.Path("hardware/c_two.CFG")));
    EXPECT_EQ(model.id, 2);
    EXPECT_TRUE(model.keys.isEmpty());
    EXPECT_TRUE(model.ports.isEmpty());
    EXPECT_EQ(model.HWFile, "");
    EXPECT_FALSE(model.touch);

    CScopedDiagnostics diag;
    EXPECT_FALSE(model.LoadHardwareCfg(m_Library.Path("hardware/zz_broken.CFG")));
    EXPECT_EQ(model.id, 2);
    EXPECT_EQ(model.name, "m2");
    EXPECT_EQ(diag.m_Messages.size(), 1);
}

TEST(HardwareModelList, WithoutModelsEveryRequestScansAgain)
{
    QTemporaryDir dir;
    CScopedLibrary library(dir.path());
    QStringList descriptions;
    ListModelDescriptions(descriptions);
    EXPECT_TRUE(descriptions.isEmpty());
    // The folder is spelled Hardware here and hardware in the fixture library; both are found.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Hardware"));
    // Written after the first request came back empty. An empty result is not kept, so the next
    // request finds the file.
    ASSERT_TRUE(WriteFile(dir.filePath("Hardware/late.CFG"), "<m id=\"4\" discription=\"late\"/>"));
    ListModelDescriptions(descriptions);
    EXPECT_EQ(descriptions, QStringList({"late"}));
    CHardwareModel& current = CurrentHardwareModel();
    EXPECT_TRUE(current.LoadModelById(4));
    // The current model is one shared object, so a load through one reference is seen through all
    // of them.
    EXPECT_EQ(&CurrentHardwareModel(), &current);
}

TEST(PLCSet, OldFormatPLCsAreNeverFound)
{
    ReleasePLCSet();  // nothing to release yet
    CPLCSet* set = GetPLCSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(GetPLCSet(), set);
    // The ids are 8 bits wide, so this covers every possible one. The counter is an int because a
    // quint8 would wrap from 255 to 0 and the loop would never end.
    for (int id = 0; id < 256; ++id)
        EXPECT_EQ(set->FindPLC(quint8(id)), nullptr) << id;
    ReleasePLCSet();
    ReleasePLCSet();
}

TEST(HardwareModelHostile, OddDescriptionsNeverCrash)
{
    QTemporaryDir dir;
    // All three are well-formed XML, so they must load without a message. The ports in the third
    // lack attributes, have a lower-case type, have an id of 2^31, which does not fit an int, or
    // sit inside another element; none of them is kept.
    const QByteArray documents[] = {
        "<m/>",
        "<m id=\"99999999999\"><screen><screen resolution_x=\"-5\"/></screen><keys><keys><key id=\"1\"/></keys>"
        "<key/></keys><HWFile><HWFile>nested</HWFile></HWFile></m>",
        "<m><port/><port id=\"3\" type=\"can\"/><port id=\"2147483648\" type=\"serial\" rs232=\"Enable\"/>"
        "<hardware><port id=\"0\" type=\"serial\" rs232=\"Enable\"/></hardware></m>",
    };
    for (const QByteArray& document : documents) {
        ASSERT_TRUE(WriteFile(dir.filePath("m.CFG"), document));
        CScopedDiagnostics diag;
        CHardwareModel model;
        ASSERT_TRUE(model.LoadHardwareCfg(dir.filePath("m.CFG"))) << document.constData();
        EXPECT_TRUE(diag.m_Messages.isEmpty());
        EXPECT_TRUE(model.ports.isEmpty()) << document.constData();
    }
    CHardwareModel model;
    // The loop left the third document in this file, so the second is written again to check its
    // values.
    ASSERT_TRUE(WriteFile(dir.filePath("m.CFG"), documents[1]));
    ASSERT_TRUE(model.LoadHardwareCfg(dir.filePath("m.CFG")));
    // 99999999999 does not fit an int and is held at the largest one instead of wrapping.
    EXPECT_EQ(model.id, 2147483647);
    EXPECT_EQ(model.resolution_x, 0);
    EXPECT_EQ(model.HWFile, "nested");
    // Only the key directly under the outer list counts; the one with id 1 lies a level deeper.
    // The kept key has no attributes, so its id reads as 0 and its text as empty.
    ASSERT_EQ(model.keys.size(), 1);
    EXPECT_EQ(model.keys[0].id, 0);
    EXPECT_EQ(model.keys[0].text, "");
}
