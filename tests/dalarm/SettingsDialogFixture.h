#pragma once
// What the alarm and data-transfer dialog tests share: a main frame whose
// open project has screens 1, 2 and 10 (an alarm display and a lamp on
// screen 1) and its serial port 0 on the test protocol, so that addresses
// land on "COM0"; scripted prompts; a counter of the parts the dialogs
// report as changed.
#include "../editor/EditorFixture.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "model/element/EventListGE.h"
#include "model/element/LedGE.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/notify/Notify.h"
#include "model/ports/PortCom.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>

class CChangedParts : public CViewSink {
public:
    qintptr OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr) override
    {
        if (a_Message == ENotifyMessage::ElementChanged)
            m_Parts.push_back(reinterpret_cast<CGraphElement*>(a_WParam));
        return 0;
    }
    std::vector<CGraphElement*> m_Parts;
};

class CSettingsDialogTest : public CEditorTestBase {
protected:
    CSettingsDialogTest() : m_pFrame(std::make_unique<CMainFrame>(nullptr, m_LockDir.path()))
    {
        auto pProject = std::make_unique<CRH450Project>();
        pProject->SetModelId(kFixtureModel);
        pProject->GetPort(0)->m_Enabled = 1;
        for (quint16 number : {1, 2, 10}) {
            auto pScreen = std::make_unique<CHMIFrame>();
            pScreen->SetID(number);
            pProject->AddScreen(std::move(pScreen));
        }
        CHMIFrame& first = *pProject->GetScreens().front();
        auto pDisplay = std::make_unique<CEventListGE>();
        m_pAlarmDisplay = pDisplay.get();
        first.AddPart(std::move(pDisplay));
        first.AddPart(std::make_unique<CLedGE>());
        m_pProject = pProject.get();
        Doc().SetProject(std::move(pProject));
        EXPECT_TRUE(
            CurrentHardwareModel().LoadHardwareCfg(QStringLiteral(QV_TEST_FIXTURES "/library/panels/hardware/p1.CFG")));
        EXPECT_TRUE(GetPortConfig(0)->LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/panels/plc/P/p.CFG")));
    }
    ~CSettingsDialogTest() override
    {
        m_pFrame.reset();
        ResetPortConfigs();
        CurrentHardwareModel() = CHardwareModel();
    }

    CRH450Doc& Doc() const { return m_pFrame->GetDocument(); }
    // Counts the parts reported as changed instead of the form view.
    void WatchChangedParts() { m_pFrame->SetViewSink(&m_Changed); }

    // Types the text key by key, Chinese included (QTest::keyClicks sends
    // Latin-1 only).
    static void TypeText(QWidget* a_pWidget, const QString& a_Text)
    {
        for (QChar c : a_Text)
            QTest::sendKeyEvent(QTest::Click, a_pWidget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The texts of a table row.
    template <class TList>
    static QStringList Row(const TList* a_pList, int a_Row)
    {
        QStringList texts;
        for (int column = 0; column < a_pList->columnCount(); ++column) {
            const auto* pItem = a_pList->item(a_Row, column);
            texts.append(pItem != nullptr ? pItem->text() : QString());
        }
        return texts;
    }

    std::unique_ptr<CMainFrame> m_pFrame;
    CRH450Project* m_pProject = nullptr;
    CEventListGE* m_pAlarmDisplay = nullptr;
    CChangedParts m_Changed;
};
