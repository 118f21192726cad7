#pragma once
// The alarm display: one row per alarm, the current ones or the history,
// with an optional row number, date and time before the alarm's text, long
// rows optionally scrolling sideways. It has no address: the panel's alarm
// table supplies the alarms and their glyphs. A new one covers the display.
#include "model/element/GraphElement.h"

#include <QDateTime>

class CEventListGE : public CGraphElement {
    DECLARE_SERIAL(CEventListGE)
public:
    enum EDateOrder { DayMonthYear = 0, MonthDayYear = 1, YearMonthDay = 2, MonthDay = 3 };
    enum EDateSeparator { SeparatorDot = 0, SeparatorSlash = 1, SeparatorDash = 2 };
    enum ETimeFormat { TimeWithSeconds = 0, TimeWithoutSeconds = 1 };
    static constexpr int kMinWidth = 4;
    static constexpr int kMinHeight = 8;

    // At 0, 0 with the display's size.
    CEventListGE();

    // The option word of the compiled record.
    quint32 GetOptionWord() const;
    // ".", "/" or "-".
    char GetSeparatorChar() const;
    // One preview row at a_Now: number, date and time as shown, then the
    // alarm's text.
    QString BuildPreviewText(int a_Row, const QDateTime& a_Now) const;

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;
    int HitTestHandle(QPoint a_Point) override;
    void ResizeByHandle(int a_Handle, QPoint a_Delta) override;

    // Written directly by the alarm-display panel.
    bool m_bShowNumber = true;
    bool m_bShowDate = false;
    int m_DateOrder = YearMonthDay;
    int m_DateSeparator = SeparatorDash;
    bool m_bFourDigitYear = false;
    bool m_bNoLeadingZeros = false;
    bool m_bShowTime = true;
    int m_TimeFormat = TimeWithoutSeconds;
    bool m_bHistory = false;
    bool m_bMarquee = false;
    quint8 m_MarqueeStep = 12;   // pixels
    quint16 m_MarqueeSpeed = 4;  // x 100 ms
};
