// The address sub-page against a panel model with ports "PLC" (0, on, with the
// test protocol) and "COM1" (1, off), and the panel's own registers.
#include "PanelFixture.h"

#include "editor/controls/AddressDlg.h"
#include "model/address/Addr.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"

#include <QComboBox>
#include <QSignalSpy>

namespace {

// Page tests that depend on shared state: the current hardware model, the port configurations and
// the current project. The constructor fills these after the page member already exists, so the
// page takes its contents from SetElement() and not from its construction. The destructor puts the
// shared state back for the next test.
class AddressDlgTest : public CPanelTestBase {
protected:
    AddressDlgTest()
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. After a failed load the test body still runs.
        EXPECT_TRUE(
            CurrentHardwareModel().LoadHardwareCfg(QStringLiteral(QV_TEST_FIXTURES "/library/panels/hardware/p1.CFG")));
        EXPECT_TRUE(GetPortConfig(0)->LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/panels/plc/P/p.CFG")));
        // The port that is off gets registers as well, so that a test can switch it on later and
        // choose it.
        EXPECT_TRUE(GetPortConfig(1)->LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/panels/plc/P/p.CFG")));
        m_Project.GetPort(0)->m_Enabled = 1;
    }
    ~AddressDlgTest() override
    {
        // This runs before the members are destroyed, so the project is still open while the
        // configurations are reset.
        ResetPortConfigs();
        CurrentHardwareModel() = CHardwareModel();
    }

    // Makes an address without regard to the register's range, so tests can hand the page values
    // that it has to correct. In the tables below, port -1 stands for the panel's own registers.
    static CAddr MakeAddress(int a_Width, int a_Port, const char* a_pName, int a_Address)
    {
        CAddr address;
        address.SetWidth(a_Width);
        address.SetPort(a_Port);
        address.SetRegName(QString::fromLatin1(a_pName));
        address.SetAddress(a_Address);
        return address;
    }

    // The order matters: m_Open points to m_Project and the page works on the open project, so
    // destruction runs from the page back to the project.
    CRH450Project m_Project;
    CScopedCurrentProject m_Open{&m_Project};
    CAddressDlg m_Page;
};

// One address and what the page must show for it. The last four flags are the enabled states of
// the sub-address, index, encoding and length fields. The station field has no flag because it
// follows from the port.
struct CRangeCase {
    const char* m_pName;
    int m_Width;
    int m_Port;
    const char* m_pRegName;
    const char* m_pRange;
    const char* m_pDevice;
    bool m_bSub;
    bool m_bIndex;
    bool m_bEncoding;
    bool m_bLength;
};

TEST_F(AddressDlgTest, RangeTextsAndFieldsOfTheRegisterTypes)
{
    // The letters before the bracket give the base and the number of digits of the largest
    // address: DDDD for 7999, OOO for octal 377 (255), HHH for hexadecimal 3FF (1023). A bit of a
    // word adds .H for the bit number 0 to F.
    const CRangeCase cases[] = {
        {"internal word", CAddr::WidthWord, -1, "LW", "DDD(0~255)", "LOCAL", false, false, true, true},
        {"internal retentive word", CAddr::WidthWord, -1, "RW", "DDD(0~511)", "LOCAL", false, false, true, true},
        {"internal bit of a word", CAddr::WidthBit, -1, "LW.B", "DDD.H(0.0~255.F)", "LOCAL", true, false, false, false},
        {"internal retentive bit", CAddr::WidthBit, -1, "RW.B", "DDD.H(0.0~511.F)", "LOCAL", true, false, false, false},
        {"serial word", CAddr::WidthWord, 0, "D", "DDDD(0~7999)", "Panel test PLC", false, false, true, true},
        {"serial bit of a word", CAddr::WidthBit, 0, "D.B", "DDDD.H(0.0~7999.F)", "Panel test PLC", true, false, false,
         false},
        {"serial octal bit", CAddr::WidthBit, 0, "X", "OOO(0~377)", "Panel test PLC", false, false, false, false},
        {"serial indexed word", CAddr::WidthWord, 0, "V", "HHH(10~3FF)", "Panel test PLC", false, true, true, true},
        {"serial double word", CAddr::WidthDWord, 0, "C32", "DDD(200~255)", "Panel test PLC", false, false, true,
         false},
    };
    for (const CRangeCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        // Address 0 lies below the ranges of V and C32. The texts checked here depend on the
        // register type and not on the address.
        CAddr address = MakeAddress(c.m_Width, c.m_Port, c.m_pRegName, 0);
        m_Page.SetElement(&address);
        EXPECT_EQ(m_Page.TypeCombo()->currentText(), QString::fromLatin1(c.m_pRegName));
        EXPECT_EQ(m_Page.RangeText(), QString::fromLatin1(c.m_pRange));
        EXPECT_EQ(m_Page.DeviceText(), QString::fromLatin1(c.m_pDevice));
        // The panel's own registers have no station, so the field is open for serial ports only.
        EXPECT_EQ(m_Page.StationEdit()->isEnabled(), c.m_Port >= 0);
        EXPECT_EQ(m_Page.SubAddressEdit()->isEnabled(), c.m_bSub);
        EXPECT_EQ(m_Page.IndexEdit()->isEnabled(), c.m_bIndex);
        EXPECT_EQ(m_Page.EncodingCombo()->isEnabled(), c.m_bEncoding);
        EXPECT_EQ(m_Page.LengthCombo()->isEnabled(), c.m_bLength);
        // The address itself must agree with the enabled fields after loading.
        EXPECT_EQ(address.HasSubAddress(), c.m_bSub);
        EXPECT_EQ(address.HasIndex(), c.m_bIndex);
    }
}

TEST_F(AddressDlgTest, PortsOfferedAndTypeListsFollowTheWidth)
{
    CAddr bit = MakeAddress(CAddr::WidthBit, 0, "D.B", 0);
    m_Page.SetElement(&bit);
    // COM1 is off; the CAN port is never offered.
    EXPECT_EQ(ComboItems(m_Page.PortCombo()), (QStringList{"PLC", "LOCAL"}));
    EXPECT_EQ(ComboItems(m_Page.TypeCombo()), (QStringList{"X", "D.B"}));
    // The 2 is a mode number and not base two: the maximum is 15, and a typed c counts as 12 in
    // FieldsWriteTheAddressAsTheUserTypes.
    EXPECT_EQ(m_Page.SubAddressEdit()->GetRadix(), 2);
    EXPECT_EQ(m_Page.SubAddressEdit()->GetMax(), 15);

    CAddr word = MakeAddress(CAddr::WidthWord, 0, "D", 0);
    m_Page.SetElement(&word);
    EXPECT_EQ(ComboItems(m_Page.TypeCombo()), (QStringList{"D", "V", "C32"}));

    // A word address moved to the panel's own registers takes their first type.
    Choose(m_Page.PortCombo(), "LOCAL");
    EXPECT_EQ(ComboItems(m_Page.TypeCombo()), (QStringList{"LW", "RW"}));
    EXPECT_EQ(m_Page.TypeCombo()->currentText(), QStringLiteral("LW"));
    // The choice is written into the address at once. D does not exist among the panel's own
    // registers, so the name changes with the port while the width stays.
    EXPECT_EQ(word.GetRegName(), QStringLiteral("LW"));
    EXPECT_EQ(word.GetPort(), CAddr::kInternalPort);
    EXPECT_EQ(word.GetWidth(), CAddr::WidthWord);
}

TEST_F(AddressDlgTest, LoadingClampsTheStoredAddressIntoTheRanges)
{
    // V runs from hexadecimal 10 to 3FF, which is 16 to 1023, so 4000 is too large.
    CAddr address = MakeAddress(CAddr::WidthWord, 0, "V", 4000);
    address.SetStation(99);
    address.SetIndex(12);
    m_Page.SetElement(&address);
    // An address above the range goes to the smallest valid one and not to the nearest, which
    // would be 1023.
    EXPECT_EQ(address.GetAddress(), 16);  // the smallest valid address
    EXPECT_EQ(address.GetStation(), 2);   // the protocol's default
    EXPECT_EQ(address.GetIndex(), 0);
    // The field shows the address in the register's own base, so 16 reads as 10.
    EXPECT_EQ(m_Page.AddressEdit()->text(), QStringLiteral("10"));

    // A port that is off is not offered: the address goes to the first port offered.
    CAddr off = MakeAddress(CAddr::WidthWord, 1, "D", 5);
    m_Page.SetElement(&off);
    EXPECT_EQ(m_Page.PortCombo()->currentText(), QStringLiteral("PLC"));
    EXPECT_EQ(off.GetPort(), 0);
    // Corrections made while loading are not edits: the view is not told and the document stays
    // unmarked.
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(AddressDlgTest, FieldsWriteTheAddressAsTheUserTypes)
{
    CAddr address = MakeAddress(CAddr::WidthBit, 0, "D.B", 0);
    m_Page.SetElement(&address);
    // The spies are attached after loading, so they count what the user does and nothing else.
    QSignalSpy edited(&m_Page, &CAddressDlg::edited);
    QSignalSpy changed(&m_Page, &CAddressDlg::addressChanged);
    TypeInto(m_Page.AddressEdit(), QStringLiteral("120"));
    TypeInto(m_Page.SubAddressEdit(), QStringLiteral("c"));
    TypeInto(m_Page.StationEdit(), QStringLiteral("7"));
    EXPECT_EQ(address.GetAddress(), 120);
    // The sub-address is typed in hexadecimal, c being bit 12.
    EXPECT_EQ(address.GetSubAddress(), 12);
    EXPECT_EQ(address.GetStation(), 7);
    EXPECT_GT(edited.count(), 0);
    // Typing sends edited at once, while addressChanged waits until a field is left.
    EXPECT_EQ(changed.count(), 0);
    LeaveField(m_Page.AddressEdit());
    EXPECT_EQ(changed.count(), 1);

    // Re-choosing the port keeps the station; another port takes its default.
    Choose(m_Page.PortCombo(), "PLC");
    EXPECT_EQ(address.GetStation(), 7);
    Choose(m_Page.PortCombo(), "LOCAL");
    m_Project.GetPort(1)->m_Enabled = 1;
    // The port list is refilled here. Without this, COM1 would not be there to choose after being
    // switched on.
    m_Page.RefreshControls();
    Choose(m_Page.PortCombo(), "COM1");
    EXPECT_EQ(address.GetPort(), 1);
    EXPECT_EQ(address.GetStation(), 2);
}

TEST_F(AddressDlgTest, LengthWithoutAnOwnerRule)
{
    CAddr dword = MakeAddress(CAddr::WidthDWord, 0, "C32", 200);
    // A double word takes two words, so a length of 1 is not possible and loading raises it to 2.
    dword.SetLength(1);
    m_Page.SetElement(&dword);
    EXPECT_EQ(dword.GetLength(), 2);
    EXPECT_EQ(m_Page.LengthCombo()->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(m_Page.LengthCombo()->isEnabled());

    CAddr word = MakeAddress(CAddr::WidthWord, 0, "D", 0);
    m_Page.SetElement(&word);
    // A single-word address leaves the length to the user as long as no owner rule is set.
    Choose(m_Page.LengthCombo(), "2");
    Choose(m_Page.EncodingCombo(), "BCD");
    EXPECT_EQ(word.GetLength(), 2);
    EXPECT_TRUE(word.IsBCD());
}

TEST_F(AddressDlgTest, LengthByDataWidth)
{
    // From here on the owner's data width decides the length, and the user can no longer choose
    // it.
    m_Page.SetLengthByDataWidth();
    CAddr word = MakeAddress(CAddr::WidthWord, 0, "D", 0);
    m_Page.SetElement(&word);
    const struct {
        int m_DataWidth;
        int m_Length;
    } wordCases[] = {{0, 1}, {1, 2}, {2, 4}};
    for (const auto& c : wordCases) {
        m_Page.OnDataWidthChanged(c.m_DataWidth);
        EXPECT_EQ(word.GetLength(), c.m_Length);
        // The list shrinks to the one permitted length and is disabled.
        EXPECT_EQ(ComboItems(m_Page.LengthCombo()), QStringList{QString::number(c.m_Length)});
        EXPECT_FALSE(m_Page.LengthCombo()->isEnabled());
    }
    // A reload keeps the owner's length.
    m_Page.RefreshControls();
    // The last width was 2, so the length stays at 4 words and does not fall back to 1.
    EXPECT_EQ(word.GetLength(), 4);

    CAddr dword = MakeAddress(CAddr::WidthDWord, 0, "C32", 200);
    m_Page.SetElement(&dword);
    // Width 0 would give one word, but a double-word address never gets less than two.
    m_Page.OnDataWidthChanged(0);
    EXPECT_EQ(dword.GetLength(), 2);
    EXPECT_EQ(m_Page.LengthCombo()->currentText(), QStringLiteral("2"));
}

TEST_F(AddressDlgTest, LengthByCharacterCount)
{
    m_Page.SetLengthByCharCount();
    CAddr word = MakeAddress(CAddr::WidthWord, 0, "D", 0);
    m_Page.SetElement(&word);
    m_Page.OnCharacterCountChanged(5);
    // Two characters fit into a word and an odd one needs a word of its own: 5 characters take 3
    // words, 8 take 4.
    EXPECT_EQ(word.GetLength(), 3);
    EXPECT_EQ(ComboItems(m_Page.LengthCombo()), QStringList{"3"});
    EXPECT_FALSE(m_Page.LengthCombo()->isEnabled());
    m_Page.OnCharacterCountChanged(8);
    EXPECT_EQ(word.GetLength(), 4);

    CAddr dword = MakeAddress(CAddr::WidthDWord, 0, "C32", 200);
    m_Page.SetElement(&dword);
    m_Page.OnCharacterCountChanged(5);
    // Five characters need 3 words, which are rounded up to two whole double words, 4 words.
    EXPECT_EQ(dword.GetLength(), 4);
    EXPECT_EQ(m_Page.LengthCombo()->currentText(), QStringLiteral("4"));
}

}  // namespace
