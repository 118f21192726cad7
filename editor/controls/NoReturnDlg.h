#pragma once
// The base of every property panel and sub-page: a dialog that Enter and Esc
// never close (the key stays with the focused control), with the three
// refresh steps the view calls on the visible panels.
#include <QDialog>

class CNoReturnDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNoReturnDlg(QWidget* a_pParent = nullptr);

    // Reload every control from the attached object.
    virtual void RefreshControls() {}
    // Reload the position sub-page.
    virtual void RefreshPosition() {}
    // Reload the size sub-page.
    virtual void RefreshSize() {}

    // For values printed with six decimals: "12.500000" gives "12.5",
    // "3.000000" gives "3"; a text without '.' stays as it is.
    static QString TrimTrailingZeros(const QString& a_Text);
    // The text before the first '.'.
    static QString TruncateAtDecimalPoint(const QString& a_Text);

protected:
    void keyPressEvent(QKeyEvent* a_pEvent) override;
};
