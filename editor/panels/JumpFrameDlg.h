#pragma once
// The jump page of the function-key panel: where a screen-jump key goes, to
// a screen of the project, back to the previous screen, to the password
// screen or to the alarm list.
#include "editor/controls/NoReturnDlg.h"

class CJumpFrame;
class QButtonGroup;
class QComboBox;
class QRadioButton;

class CJumpFrameDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CJumpFrameDlg(QWidget* a_pParent = nullptr);

    void SetElement(CJumpFrame* a_pJump);
    void ClearElement() { m_pJump = nullptr; }
    CJumpFrame* GetElement() const { return m_pJump; }
    // Lists the project's screens; a target that is none of them becomes the first.
    void RefreshControls() override;

    QRadioButton* ModeButton(int a_Mode) const;
    QComboBox* ScreenCombo() const { return m_pScreen; }

signals:
    // The user changed the jump.
    void edited();

private:
    void SetMode(int a_Mode);

    CJumpFrame* m_pJump = nullptr;
    bool m_bRefreshing = false;
    QButtonGroup* m_pModes;
    QComboBox* m_pScreen;
};
