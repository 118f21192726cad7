#pragma once
// A number field of the port panels: digits only, a text put back when it is
// left empty, and its value read clamped into a range.
#include <QLineEdit>

class CDigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    // a_EmptyText is put back when the field loses the focus empty.
    CDigitsEdit(const QString& a_EmptyText, QWidget* a_pParent = nullptr);

    // The number shown (0 for an empty text) clamped into the range.
    int Value(int a_Minimum, int a_Maximum) const;
    void SetValue(int a_Value);

protected:
    void focusOutEvent(QFocusEvent* a_pEvent) override;

private:
    QString m_EmptyText;
};
