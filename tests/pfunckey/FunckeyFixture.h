#pragma once
// The function-key panel against a panel model with the keys SET (1), UP (2),
// F1 (12), the touch area (0) and the focus key (30), one serial port "PLC"
// with the test protocol, and a project of the screens 2, 5 and 12.
#include "tests/panels/PanelFixture.h"

#include "editor/panels/FunckeyPropDlg.h"
#include "model/element/FunckeyGE.h"
#include "model/frame/HMIFrame.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"

#include <QCheckBox>

#include <memory>

class CFunckeyPanelTestBase : public CPanelTestBase {
protected:
    CFunckeyPanelTestBase()
    {
        EXPECT_TRUE(CurrentHardwareModel().LoadHardwareCfg(
            QStringLiteral(QV_TEST_FIXTURES "/library/funckey/hardware/k1.CFG")));
        EXPECT_TRUE(GetPortConfig(0)->LoadCfg(QStringLiteral(QV_TEST_FIXTURES "/library/panels/plc/P/p.CFG")));
        m_Project.GetPort(0)->m_Enabled = 1;
        for (int number : {2, 12, 5}) {
            auto pScreen = std::make_unique<CHMIFrame>();
            pScreen->SetID(number);
            m_Project.AddScreen(std::move(pScreen));
        }
        m_Key.SetLeft(40);
        m_Key.SetTop(8);
        m_Key.m_KeyCode = 2;
        m_Key.m_JumpFrame.SetTargetScreen(12);
        m_View.m_pPanel = &m_Panel;
        m_Panel.resize(560, 370);
        m_Panel.show();
    }
    ~CFunckeyPanelTestBase() override
    {
        ResetPortConfigs();
        CurrentHardwareModel() = CHardwareModel();
    }

    CRH450Project m_Project;
    CScopedCurrentProject m_Open{&m_Project};
    CFunckeyGE m_Key;
    CFunckeyPropDlg m_Panel;
};
