#pragma once
// The number fields of the panels and dialogs. CNumEdit holds an integer in
// one of the four data modes with a 64-bit range and checks every change of
// its text (typing, paste, drop) before it stands; a refused change leaves the
// previous text, selected, and a value above the range names the range. A
// value below the minimum may be the start of a longer number, so it is only
// raised when the field loses the focus.
//
//     SetupNumEditSpin(m_pUpEdit, m_pUpSpin, 0, 65535, DataMode::Dec);
//     connect(m_pUpEdit, &CNumEdit::valueEdited, this, &CFramePropDlg::OnScreensEdited);
//     frame.SetPrev(quint16(m_pUpEdit->GetValue()));
//
// valueEdited is the user's side only: typing, a spin step and the correction
// on leaving. SetValue never emits it, so loading a field writes nothing back.
#include <QLineEdit>
#include <QWidget>

class QToolButton;

class CNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* a_pParent = nullptr);

    // 0 octal, 1 decimal, 2 hexadecimal, 3 signed decimal (DataMode).
    void SetRadix(int a_Radix);
    int GetRadix() const { return m_Radix; }
    void SetMax(qint64 a_Max) { m_Max = a_Max; }
    void SetMin(qint64 a_Min) { m_Min = a_Min; }
    void SetDefault(qint64 a_Default) { m_Default = a_Default; }
    qint64 GetMin() const { return m_Min; }
    qint64 GetMax() const { return m_Max; }
    // An emptied field stays empty when it loses the focus.
    void SetAllowEmpty(bool a_bAllow) { m_bAllowEmpty = a_bAllow; }

    // An empty text is the minimum.
    qint64 TextToValue(const QString& a_Text) const;
    QString ValueToText(qint64 a_Value) const;
    qint64 GetValue() const;
    // Shows the value, or the default (itself clamped into the range) for a
    // value outside the range; returns what is shown.
    qint64 SetValue(qint64 a_Value);
    // One spin step: nothing when the result leaves the range.
    void StepBy(int a_Delta);
    // Whether a candidate text may stand; a value above the maximum (or one
    // that no 64-bit number holds) is refused with the range message.
    bool CheckInput(const QString& a_Candidate);

signals:
    void valueEdited();
    // The field lost the focus, before its text is corrected.
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* a_pEvent) override;
    void dropEvent(QDropEvent* a_pEvent) override;
    void focusOutEvent(QFocusEvent* a_pEvent) override;

private:
    friend class CNumEditValidator;
    enum class ERefusal { None, Silent, Range };

    // The validator's check of a candidate: the allowed characters, upper
    // case for hexadecimal digits, then CheckInput.
    bool Validate(QString& a_Candidate);
    ERefusal Check(const QString& a_Candidate) const;
    void ShowRangeMessage();
    // A refused change leaves the previous text selected and says why.
    void FinishRefusal();
    void SetTextQuietly(const QString& a_Text);

    bool m_bAllowEmpty = false;
    int m_Radix = 1;
    QString m_AllowedChars;
    qint64 m_Max = 0;
    qint64 m_Min = 0;
    qint64 m_Default = 0;
    QString m_LastText;  // the text as it stands, for revalidation without side effects
    bool m_bSettingText = false;
    ERefusal m_Refusal = ERefusal::None;
};

// The up and down buttons beside a number field: each click steps the field
// by one; the buttons keep no position of their own.
class CNumSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit CNumSpinButton(QWidget* a_pParent = nullptr);
    void SetBuddy(CNumEdit* a_pBuddy) { m_pBuddy = a_pBuddy; }
    CNumEdit* GetBuddy() const { return m_pBuddy; }
    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }

private:
    CNumEdit* m_pBuddy = nullptr;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
};

// The range of a field and its spin, as every panel sets them. The two
// extreme 32-bit limits are pulled in by one, as the field has always had them.
void SetupNumEditSpin(CNumEdit* a_pEdit, CNumSpinButton* a_pSpin, qint64 a_Min, qint64 a_Max, int a_Radix);
