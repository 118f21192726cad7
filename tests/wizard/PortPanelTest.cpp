// The serial port panel and the advanced values: what each choice shows,
// what is saved, the clamps to the port block and a description that fails.
#include "WizardTestSupport.h"

#include "editor/wizard/CommAdvancedDlg.h"
#include "model/library/HardwareModel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the serial port panel through its combos, edits and load and save calls, then checks both
// the controls and the record it writes. Each test gets a fresh fixture whose base class copies
// the library and points the program at the copy before the panel is built, so description files
// can be broken without touching the originals. Choices fill the panel's working values,
// SavePortSettings moves them into a CPortCom, and LoadPortSettings takes them back from a
// project. The advanced dialog is tested on copies of those values, apart from the panel.
class CPortPanelTest : public CWizardTestBase {
protected:
    CPortPanelTest() : m_Panel(0)
    {
        // All three serial types are offered because the tests need them: the second protocol
        // defaults to RS232, the first to RS485, and the round trip loads RS422.
        HardwarePort port;
        port.rs232 = port.rs485_2 = port.rs485_4 = true;
        m_Panel.SetModelPort(port);
        m_Panel.resize(560, 300);
        m_Panel.show();
    }

    // Built after the base class has set up the library copy and destroyed before the base resets
    // it; a panel made earlier would not see the copy.
    CPortProtocolDlg m_Panel;
};

TEST_F(CPortPanelTest, UnusedAndAMakerWithoutProtocolsDisableTheControlsAndSaveOnlyTheFlag)
{
    // Starting from a working protocol gives the loop something to clear: a filled compatible line
    // and a port in use.
    ChooseProtocol(&m_Panel, kMakerAlpha);
    m_Panel.grab().save(QV_BINARY_DIR "/tests/wizard_port_panel.png");
    EXPECT_EQ(m_Panel.CompatibleLine(1)->text(), QStringLiteral("Alpha A200"));
    for (const int maker : {0, kMakerNobody}) {
        SCOPED_TRACE(maker);
        Choose(m_Panel.CategoryCombo(), maker);
        EXPECT_FALSE(m_Panel.IsInUse());
        for (QWidget* pControl :
             std::initializer_list<QWidget*>{m_Panel.ModelCombo(), m_Panel.CommTypeCombo(), m_Panel.BaudCombo(),
                                             m_Panel.StationEdit(), m_Panel.AdvancedButton()})
            EXPECT_FALSE(pControl->isEnabled());
        for (int line = 0; line < CPortProtocolDlg::kCompatibleLines; ++line)
            EXPECT_EQ(m_Panel.CompatibleLine(line)->text(), QString());
        CPortCom record(0);
        // These values are markers. Saving an unused port must still succeed and turn m_Enabled
        // from 1 to 0, yet leave protocol 77 and baud 5 as they were.
        record.m_Enabled = 1;
        record.m_ProtocolId = 77;
        record.m_Baud = 5;
        ASSERT_TRUE(m_Panel.SavePortSettings(record));
        EXPECT_EQ(record.m_Enabled, 0);
        EXPECT_EQ(record.m_ProtocolId, 77);
        EXPECT_EQ(record.m_Baud, 5);
    }
}

TEST_F(CPortPanelTest, ProtocolDefaultsAreClampedToThePortBlock)
{
    ChooseProtocol(&m_Panel, kMakerAlpha, 1);
    EXPECT_EQ(m_Panel.CommTypeCombo()->currentText(), QStringLiteral("RS232"));
    // The combos are checked by position, not value: for this protocol's 19200 7 odd 2 the
    // positions are 4, 0, 1 and 1.
    EXPECT_EQ(m_Panel.BaudCombo()->currentIndex(), 4);
    EXPECT_EQ(m_Panel.DataBitCombo()->currentIndex(), 0);
    EXPECT_EQ(m_Panel.ParityCombo()->currentIndex(), 1);
    EXPECT_EQ(m_Panel.StopBitCombo()->currentIndex(), 1);
    EXPECT_FALSE(m_Panel.StationEdit()->isEnabled());
    EXPECT_EQ(m_Panel.StationEdit()->text(), QString());
    // Packets of 0 words, 70000 bits and a word gap of 300 do not fit their fields.
    const CommAdvancedParams& values = m_Panel.WorkingValues();
    EXPECT_EQ(values.m_CommTimeout, 1000);
    EXPECT_EQ(values.m_WordsPerPacket, 1);
    EXPECT_EQ(values.m_BitsPerPacket, 65535);
    EXPECT_EQ(values.m_WordGap, 255);
    EXPECT_EQ(values.m_Retries, 10);
    EXPECT_EQ(values.m_RetryFlag, 1);

    CPortCom record(0);
    record.m_Station = 9;
    ASSERT_TRUE(m_Panel.SavePortSettings(record));
    EXPECT_EQ(record.m_Enabled, 1);
    EXPECT_EQ(record.m_ProtocolId, kProtoTwo);
    EXPECT_EQ(record.m_SerialType, 0);
    EXPECT_EQ(record.m_Baud, 4);
    EXPECT_EQ(record.m_StationFlag, 0);
    EXPECT_EQ(record.m_Station, 9);  // a protocol without stations leaves it
    EXPECT_EQ(record.m_Advanced.ToArray(), values.ToArray());
}

TEST_F(CPortPanelTest, StationStaysInTheProtocolsRange)
{
    ChooseProtocol(&m_Panel, kMakerAlpha);
    EXPECT_EQ(m_Panel.StationEdit()->text(), QStringLiteral("1"));
    // The clamp shows in the saved record: 0 and empty text become the minimum 1, 99 becomes the
    // maximum 31, and a number too large for an int also ends at 31 instead of wrapping or
    // failing.
    const struct {
        const char* m_pText;
        int m_Station;
    } cases[] = {{"7", 7}, {"0", 1}, {"99", 31}, {"", 1}, {"99999999999", 31}};
    for (const auto& entry : cases) {
        m_Panel.StationEdit()->setText(QString::fromUtf8(entry.m_pText));
        CPortCom record(0);
        ASSERT_TRUE(m_Panel.SavePortSettings(record));
        EXPECT_EQ(record.m_StationFlag, 1);
        EXPECT_EQ(record.m_Station, entry.m_Station) << entry.m_pText;
    }
}

TEST_F(CPortPanelTest, ADescriptionThatFailsToLoadPutsTheCombosBack)
{
    ChooseProtocol(&m_Panel, kMakerAlpha);
    // An unclosed tag makes the second description unreadable while the first, already chosen,
    // stays loaded as the state to return to.
    WriteFile(LibraryFile(QStringLiteral("plc/alpha/two.CFG")), "<plc");
    Choose(m_Panel.ModelCombo(), 1);
    EXPECT_EQ(m_Panel.ModelCombo()->currentIndex(), 0);
    EXPECT_EQ(m_Panel.GetConfig()->ID, kProtoOne);
    // Has to be an ASSERT, since last() must not be called on an empty list.
    ASSERT_FALSE(m_Prompts.Messages().isEmpty());
    EXPECT_TRUE(m_Prompts.Messages().last().contains(QStringLiteral("two.CFG")));

    // From "(未使用)" a maker whose first protocol fails leaves the port unused.
    Choose(m_Panel.CategoryCombo(), 0);
    // m_Panel loaded this description earlier, so the failure expected below depends on the new
    // panel reading the emptied file instead of reusing that result.
    WriteFile(LibraryFile(QStringLiteral("plc/alpha/one.CFG")), "");
    CPortProtocolDlg fresh(1);
    Choose(fresh.CategoryCombo(), kMakerAlpha);
    EXPECT_EQ(fresh.CategoryCombo()->currentIndex(), 0);
    EXPECT_FALSE(fresh.IsInUse());
    EXPECT_FALSE(fresh.ModelCombo()->isEnabled());
    CPortCom record(1);
    ASSERT_TRUE(fresh.SavePortSettings(record));
    EXPECT_EQ(record.m_Enabled, 0);
}

TEST_F(CPortPanelTest, ProjectRecordRoundTripsThroughThePanel)
{
    CRH450Project project;
    // A reference into the project, so the later change of protocol id reaches the panel through
    // the same project on the next load.
    CPortCom& record = *project.GetPort(0);
    record.m_Enabled = 1;
    record.m_ProtocolId = kProtoOne;
    // RS422, two stop bits and station 12 differ from the protocol's RS485, one stop bit and
    // station 1, so a load that kept the defaults would be noticed.
    record.m_SerialType = 2;
    record.m_Baud = 7;
    record.m_DataBits = 1;
    record.m_Parity = 0;
    record.m_StopBits = 1;
    record.m_StationFlag = 1;
    record.m_Station = 12;
    record.m_Advanced = CommAdvancedParams::FromArray({900, 4, 5, 60, 120, 2, 3, 7, 9, 4, 0});
    m_Panel.LoadPortSettings(project);
    EXPECT_EQ(m_Panel.CategoryCombo()->currentIndex(), kMakerAlpha);
    EXPECT_EQ(m_Panel.CommTypeCombo()->currentText(), QStringLiteral("RS422"));
    EXPECT_EQ(m_Panel.StationEdit()->text(), QStringLiteral("12"));
    CPortCom saved(0);
    ASSERT_TRUE(m_Panel.SavePortSettings(saved));
    for (auto field : {&CPortCom::m_Enabled, &CPortCom::m_ProtocolId, &CPortCom::m_SerialType, &CPortCom::m_Baud,
                       &CPortCom::m_DataBits, &CPortCom::m_Parity, &CPortCom::m_StopBits, &CPortCom::m_StationFlag,
                       &CPortCom::m_Station})
        EXPECT_EQ(saved.*field, record.*field);
    EXPECT_EQ(saved.m_Advanced.ToArray(), record.m_Advanced.ToArray());

    // Another protocol brings its own defaults; the loaded values are gone.
    Choose(m_Panel.ModelCombo(), 1);
    // None of the loaded advanced values is 1000, so this one can only come from the newly chosen
    // protocol.
    EXPECT_EQ(m_Panel.WorkingValues().m_CommTimeout, 1000);
    // A record whose protocol is not installed shows the port unused.
    record.m_ProtocolId = 4242;
    m_Panel.LoadPortSettings(project);
    EXPECT_FALSE(m_Panel.IsInUse());
}

TEST_F(CPortPanelTest, AdvancedValuesChangeOnlyOnOkAndStayInTheirFields)
{
    ChooseProtocol(&m_Panel, kMakerAlpha);
    CommAdvancedParams values = m_Panel.WorkingValues();
    const CommAdvancedParams defaults = m_Panel.DefaultValues();
    // Differs from the default of 10, which makes restoring defaults visible in the edit.
    values.m_Retries = 3;
    {
        CCommAdvancedDlg dialog(&values, &defaults);
        dialog.show();
        dialog.grab().save(QV_BINARY_DIR "/tests/wizard_advanced_dialog.png");
        EXPECT_EQ(dialog.Edit(9)->text(), QStringLiteral("3"));
        // Restoring fills only the edits; the caller's values keep 3 until the dialog is accepted,
        // and rejecting drops the restored 10.
        dialog.OnRestoreDefaults();
        EXPECT_EQ(dialog.Edit(9)->text(), QStringLiteral("10"));
        EXPECT_EQ(values.m_Retries, 3);
        dialog.reject();
        EXPECT_EQ(values.m_Retries, 3);
    }
    CCommAdvancedDlg dialog(&values, &defaults);
    // Limits differ by field: empty text gives 0 in the second, but 0 is raised to 1 in the
    // fourth. 99999999999 stops at the largest int, 65536 at 65535, and 256, 300 and 1000 at 255,
    // while 7, 12 and 5 pass unchanged. The final 0 expected has no text here; it goes with the
    // checked CutOffButton.
    const char* texts[CCommAdvancedDlg::kEditCount] = {"99999999999", "",   "7",   "0", "65536",
                                                       "256",         "12", "300", "5", "1000"};
    for (int i = 0; i < CCommAdvancedDlg::kEditCount; ++i)
        dialog.Edit(i)->setText(QString::fromUtf8(texts[i]));
    dialog.CutOffButton()->setChecked(true);
    dialog.accept();
    const std::array<int, CommAdvancedParams::kCount> expected = {2147483647, 0, 7, 1, 65535, 255, 12, 255, 5, 255, 0};
    EXPECT_EQ(values.ToArray(), expected);
}

}  // namespace
