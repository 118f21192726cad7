#pragma once
// The screen panel ("画面属性"): the current screen's description and the
// screens the panel's Up and Down keys lead to (0: the key does nothing).
// The fields are loaded each time the panel is shown.
#include "editor/controls/NoReturnDlg.h"

class CHMIFrame;
class CNumEdit;
class CNumSpinButton;
class QLabel;
class QLineEdit;

class CFramePropDlg : public CNoReturnDlg {
    Q_OBJECT
public:
    explicit CFramePropDlg(QWidget* a_pParent = nullptr);

    // Stores the screen only; showing the panel loads it.
    void SetFrame(CHMIFrame* a_pFrame) { m_pFrame = a_pFrame; }
    CHMIFrame* GetFrame() const { return m_pFrame; }
    // Detaches; the fields keep their text.
    void ClearFrame();
    void RefreshControls() override;

    QLabel* NumberLabel() const { return m_pNumber; }
    QLineEdit* DescriptionEdit() const { return m_pDescription; }
    CNumEdit* UpEdit() const { return m_pUp; }
    CNumEdit* DownEdit() const { return m_pDown; }

protected:
    void showEvent(QShowEvent* a_pEvent) override;

private:
    void OnDescriptionEdited(const QString& a_Text);
    void OnScreensEdited();

    CHMIFrame* m_pFrame = nullptr;
    QLabel* m_pNumber;
    QLineEdit* m_pDescription;
    CNumEdit* m_pUp;
    CNumSpinButton* m_pUpSpin = nullptr;
    CNumEdit* m_pDown;
    CNumSpinButton* m_pDownSpin = nullptr;
};
