#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

// A progress bar that draws its own centred text: the kept text and the
// percentage, in inverse colours over the filled and the empty part.
// The sunken frame around it is its border; the bar fills what is inside.
// Used from the dialog's thread only; the download worker reaches it
// through queued calls.
class CTextProgressCtrl : public QFrame {
    Q_OBJECT

public:
    explicit CTextProgressCtrl(QWidget* a_Parent = nullptr);

    void SetRange(int a_Lower, int a_Upper);
    int SetPos(int a_Pos);
    int StepIt();

    void SetWindowText(const QString& a_Text);
    QString GetWindowText() const { return m_Text; }

    int GetPos() const { return m_Pos; }
    // The line of text the bar shows at its current position.
    QString DisplayText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* a_Event) override;
    void resizeEvent(QResizeEvent* a_Event) override;

private:
    double Fraction() const;
    int BarWidth() const;

    int m_Pos = 0;
    int m_StepSize = 1;
    int m_Max = 100;
    int m_Min = 0;
    bool m_ShowText = true;
    QString m_Text;
    int m_BarWidth = -1;

    QColor m_BarColour;
    QColor m_BackgroundColour;
    QColor m_TextOverBackgroundColour;
    QColor m_TextOverBarColour;
};
