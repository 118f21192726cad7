#pragma once

#include <QColor>
#include <QString>
#include <QFrame>

// A progress bar that draws its own centred text: the kept text and the
// percentage, in inverse colours over the filled and the empty part.
// The sunken frame around it is its border; the bar fills what is inside.
// Used from the dialog's thread only; the download worker reaches it
// through queued calls.
class CTextProgressCtrl : public QFrame
{
    Q_OBJECT

public:
    explicit CTextProgressCtrl(QWidget *a_Parent = nullptr);

    void SetRange(int a_Lower, int a_Upper);
    int SetPos(int a_Pos);
    int StepIt();

    void SetWindowText(const QString &a_Text);
    QString GetWindowText() const { return m_strText; }

    int GetPos() const { return m_nPos; }
    // The line of text the bar shows at its current position.
    QString DisplayText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *a_Event) override;
    void resizeEvent(QResizeEvent *a_Event) override;

private:
    double Fraction() const;
    int BarWidth() const;

    int m_nPos = 0;
    int m_nStepSize = 1;
    int m_nMax = 100;
    int m_nMin = 0;
    bool m_bShowText = true;
    QString m_strText;
    int m_nBarWidth = -1;

    QColor m_colBar;
    QColor m_colBackground;
    QColor m_colTextOverBackground;
    QColor m_colTextOverBar;
};
