#pragma once
// A decimal field with an optional sign and a limited number of decimals, for
// the values the panels read as floating point (scales, input limits). Keys
// are filtered where the caret stands; a paste or drop must leave a number of
// that form. Losing the focus changes nothing; the owner hears of it and
// applies the value then.
#include <QLineEdit>

class CRegisterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CRegisterEdit(QWidget* a_pParent = nullptr);

    // 0 forbids the decimal point.
    void SetMaxDecimals(int a_MaxDecimals);
    int GetMaxDecimals() const { return m_MaxDecimals; }
    // Only digits.
    void SetIntegerOnly(bool a_bIntegerOnly);
    bool IsIntegerOnly() const { return m_bIntegerOnly; }

    // Whether a typed character may go in where the caret stands.
    bool AcceptsChar(QChar a_Char) const;

signals:
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* a_pEvent) override;
    void focusOutEvent(QFocusEvent* a_pEvent) override;

private:
    void UpdateValidator();

    int m_MaxDecimals = 10;
    bool m_bIntegerOnly = false;
};
