#pragma once
// A drop-down list whose items can be disabled: a disabled item is drawn grey
// and cannot be chosen by mouse, key or type-ahead. The owner hears of every
// choice the user makes through choiceMade, also of the moves by the arrow,
// Home and End keys, so that what is shown and what is stored never differ.
//
//     m_pDigits->EnableItem(7, false);
//     connect(m_pDigits, &CGrayItemCombo::choiceMade, this, &CRegisterPropDlg::OnDigitsChanged);
#include <QComboBox>

class CGrayItemCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CGrayItemCombo(QWidget* a_pParent = nullptr);

    // An index past the end counts as enabled.
    virtual bool IsItemEnabled(int a_Index) const;
    // Nothing for an index outside the list.
    void EnableItem(int a_Index, bool a_bEnabled);

signals:
    // The user's choice, always an enabled item (or the last accepted one).
    void choiceMade(int a_Index);

protected:
    void keyPressEvent(QKeyEvent* a_pEvent) override;
    void mousePressEvent(QMouseEvent* a_pEvent) override;
    void wheelEvent(QWheelEvent* a_pEvent) override;

private:
    void OnActivated(int a_Index);
    // The nearest enabled item from a_From in steps of a_Step, or -1.
    int FindEnabled(int a_From, int a_Step) const;
    void RememberAccepted();

    int m_LastAccepted = -1;
};
