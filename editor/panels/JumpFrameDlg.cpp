#include "editor/panels/JumpFrameDlg.h"

#include "editor/controls/ComboFillers.h"
#include "editor/controls/ControlHelpers.h"
#include "model/element/FunckeyActions.h"
#include "model/util/NumberUtils.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

CJumpFrameDlg::CJumpFrameDlg(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    setWindowFlags(Qt::Widget);
    // The page sits inside the panel's "功能键" group: no frame of its own.
    auto* pGrid = new QGridLayout(this);
    pGrid->setContentsMargins(0, 0, 0, 0);
    m_pModes = new QButtonGroup(this);
    const QString modeTexts[] = {QStringLiteral("跳转至画面:"), QStringLiteral("返回上一画面"),
                                 QStringLiteral("密码画面"), QStringLiteral("报警列表画面")};
    // The mode is text index, button id and grid row at once, so the enum must run from 0 without
    // gaps and in the order of modeTexts.
    for (int mode = CJumpFrame::ToScreen; mode <= CJumpFrame::ToAlarmScreen; ++mode) {
        auto* pButton = new QRadioButton(modeTexts[mode], this);
        m_pModes->addButton(pButton, mode);
        pGrid->addWidget(pButton, mode, 0);
    }
    m_pScreen = new QComboBox(this);
    m_pScreen->setMinimumWidth(60);
    pGrid->addWidget(m_pScreen, CJumpFrame::ToScreen, 1);
    pGrid->setColumnStretch(2, 1);
    pGrid->setRowStretch(CJumpFrame::ToAlarmScreen + 1, 1);

    connect(m_pModes, &QButtonGroup::idClicked, this, [this](int a_Mode) {
        if (m_pJump == nullptr || m_bRefreshing)
            return;
        SetMode(a_Mode);
        emit edited();
    });
    connect(m_pScreen, &QComboBox::activated, this, [this] {
        if (m_pJump == nullptr || m_bRefreshing)
            return;
        m_pJump->SetTargetScreen(quint16(StringToInt(GetComboText(m_pScreen), 0)));
        emit edited();
    });
}

QRadioButton* CJumpFrameDlg::ModeButton(int a_Mode) const
{
    return qobject_cast<QRadioButton*>(m_pModes->button(a_Mode));
}

void CJumpFrameDlg::SetElement(CJumpFrame* a_pJump)
{
    m_pJump = a_pJump;
    RefreshControls();
}

void CJumpFrameDlg::RefreshControls()
{
    if (m_pJump == nullptr)
        return;
    m_bRefreshing = true;
    {
        const QSignalBlocker blockScreen(m_pScreen);
        FillScreenNumberCombo(m_pScreen);
        // Exactly the target's number: screen 1 must not be taken for screen 12.
        SelectScreenNumber(m_pScreen, m_pJump->GetTargetScreen());
        // The combo may have settled on another screen than the stored target, so the number it
        // shows is written back and jump and page agree. This happens without edited().
        m_pJump->SetTargetScreen(quint16(StringToInt(GetComboText(m_pScreen), 0)));
    }
    SetMode(m_pJump->GetMode());
    m_bRefreshing = false;
}

// Writes the mode to the jump as well as to the controls, so it needs an attached jump; its
// callers test for null first.
void CJumpFrameDlg::SetMode(int a_Mode)
{
    m_pJump->SetMode(a_Mode);
    m_pScreen->setEnabled(a_Mode == CJumpFrame::ToScreen);
    // A mode the page does not know shows no choice.
    CheckGroupButton(m_pModes, a_Mode);
}
