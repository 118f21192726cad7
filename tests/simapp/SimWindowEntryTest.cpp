// The real simulator window on a compiled project: clicking the keys of the
// panel picture enters a value into a numeric field and the PLC's word.
#include "simulator/app/SimApp.h"
#include "tests/simapp/SimTestSupport.h"
#include "tests/simentry/EntryPanel.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Centres of the keys of the numeric keypad panel (picture pixels from the top).
const QPoint kKeyCentre[] = {
    {},         {110, 322}, {202, 322}, {275, 322}, {353, 322}, {426, 322}, {529, 322},
    {621, 322}, {623, 246}, {672, 246}, {574, 99},  {623, 99},  {672, 99},  {574, 148},
    {623, 148}, {672, 148}, {574, 197}, {623, 197}, {672, 197}, {574, 246},
};

class SimWindowEntry : public EntryPanelTest {
protected:
    // Holds a key with the mouse for one main step, then lets it go for the next.
    void Click(std::uint32_t a_Key)
    {
        CSimDlg* window = m_App->GetWindow();
        QTest::mousePress(window, Qt::LeftButton, {}, kKeyCentre[a_Key]);
        EXPECT_EQ(m_App->GetRuntime().GetKeyMask(), 1u << (a_Key - 1)) << a_Key;
        m_App->GetRuntime().Step();
        QTest::mouseRelease(window, Qt::LeftButton, {}, kKeyCentre[a_Key]);
        m_App->GetRuntime().Step();
    }
    CPanelDisplay& AppPanel() { return m_App->GetRuntime().GetPanel(); }
    CNumericElement* AppField()
    {
        return static_cast<CNumericElement*>(AppPanel().GetDisplay().GetScreen().GetElementAt(1));
    }
    std::uint16_t AppPlcWord()
    {
        const CPlcAddrRec& address = AppField()->GetItems()->GetItem(0)->GetAddress();
        std::uint8_t bytes[2] = {};
        m_App->GetRuntime().GetContext().GetSimPlc().Read(address.GetDeviceKey(), address.GetDriverAddress(), 1, bytes);
        return std::uint16_t(bytes[0] | bytes[1] << 8);
    }

    CRecordingPrompt m_Prompt;
    std::unique_ptr<CSimApp> m_App;
};

TEST_F(SimWindowEntry, ClickedKeysEnterAValueIntoThePlcWord)
{
    AddScreen(kEntryScreen, [](CHMIFrame& a_Screen) {
        a_Screen.AddPart(PanelText(QStringLiteral("Entry"), QPoint(2, 2)));
        a_Screen.AddPart(PanelNumber({.m_Word = 20, .m_At = QPoint(40, 20)}));
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString image = WriteFile(dir, QStringLiteral("entry.bin~"), Compile());
    m_App = std::make_unique<CSimApp>(m_Prompt);
    // Model 1: the panel with the numeric keypad.
    ASSERT_TRUE(m_App->Start({"1", image}, SimProgramDir()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const CNumericElement* field = AppField();
            return field && field->GetItems()->GetItem(0)->IsValid();
        },
        10000));

    Click(kKeyRight);
    Click(kKeyEnter);
    for (std::uint32_t key : {10u, 11u, 12u})  // 1, 2, 3
        Click(key);
    CValueEditor& editor = AppPanel().GetEditor();
    EXPECT_EQ(editor.GetText(), "123");
    const QString grabDir = qEnvironmentVariable("QV_SIMAPP_GRAB_DIR");
    if (!grabDir.isEmpty())
        m_App->GetWindow()->grab().save(QDir(grabDir).filePath(QStringLiteral("entry_editing.png")));
    Click(kKeyEnter);
    EXPECT_FALSE(editor.IsActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return AppPlcWord() == 123; }, 10000)) << AppPlcWord();
    EXPECT_TRUE(m_Prompt.m_Messages.isEmpty());
}

}  // namespace
