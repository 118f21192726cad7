/*
 * Stores, compiles and previews the settings of an alarm list. Compile packs most of them into one
 * option word, while Draw turns them into sample rows through BuildPreviewText, so both paths must
 * read a setting the same way. Row height and face come from the open project's alarm table, not
 * from the element. Serialize and CopyFrom name each setting by hand, so a new one has to be added
 * to both. The history and marquee settings reach the archive and the compiled record but do not
 * change the preview.
 */
#include "model/element/EventListGE.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/font/FontService.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QPainter>

IMPLEMENT_SERIAL(CEventListGE, CGraphElement, 0)

namespace {

// Version 2 appended the history and marquee settings; a version 1 record ends after the time
// format.
constexpr quint32 kArchiveVersion = 2;

constexpr quint32 kOptionNoTables = 0;
constexpr quint32 kTwoDataWords = 2;
constexpr quint32 kShowNumberBit = 1u << 8;
constexpr int kDateOrderShift = 9;
// Three bits, 9 to 11, which end just below the time format at bit 12.
constexpr quint32 kDateOrderMask = 0x7;
constexpr int kTimeFormatShift = 12;
constexpr quint32 kTimeWithSecondsCode = 1;
constexpr quint32 kTimeWithoutSecondsCode = 2;
constexpr quint32 kFourDigitYearBit = 1u << 16;
constexpr quint32 kNoLeadingZerosBit = 1u << 17;
constexpr quint32 kHistoryBit = 1u << 18;
constexpr quint32 kMarqueeBit = 1u << 19;

const QString kPreviewAlarmText = QStringLiteral("报警内容");
constexpr char16_t kFiller = u'#';
// Built-in preview rows of the alarm table's size index 0.
constexpr int kBuiltinSizeIndex = 0;

QString TwoDigits(int a_Value)
{
    // The precision pads to at least two digits and cuts nothing: 5 gives "05", 123 gives "123".
    return QString::asprintf("%.2d", a_Value);
}

// How the preview measures and draws its rows: the built-in font for the
// alarm table's size index 0, else the alarm table's face.
class CPreviewFont {
public:
    explicit CPreviewFont(const CAlarmTable* a_pAlarms)
    {
        // Without an alarm table the index becomes 1, which is not the built-in font, and no face
        // is created. IsUsable then returns false and no rows are drawn.
        const int sizeIndex = a_pAlarms != nullptr ? a_pAlarms->m_FontSize : 1;
        m_PixelHeight = CAlarmTable::FontSizeToPixels(sizeIndex);
        m_bBuiltin = sizeIndex == kBuiltinSizeIndex;
        if (!m_bBuiltin)
            m_bFace = a_pAlarms != nullptr && CreateFontForPixelHeight(m_Font, a_pAlarms->m_FontFace, m_PixelHeight);
    }

    int GetRowHeight() const { return m_PixelHeight; }
    // Must be true before rows are laid out: Draw divides by the row height.
    bool IsUsable() const { return m_PixelHeight > 0 && (m_bBuiltin || m_bFace); }
    int Width(const QString& a_Text) const
    {
        // The built-in font is measured by counting: UTF-16 units times one fixed width.
        if (m_bBuiltin)
            return int(a_Text.size()) * SizeIndexToCharWidth(kBuiltinSizeIndex);
        return MeasureTextSize(m_Font, a_Text).width();
    }
    void Draw(QPainter& a_Painter, const QString& a_Text, const CRect& a_Rect, QColor a_Colour) const
    {
        if (m_bBuiltin)
            DrawBuiltinText(a_Painter, a_Rect, a_Text, a_Colour, kBuiltinSizeIndex);
        else
            DrawTextInColor(a_Painter, a_Text, a_Rect, m_Font, a_Colour);
    }

private:
    CPointFont m_Font;
    int m_PixelHeight = 0;
    bool m_bBuiltin = false;
    bool m_bFace = false;
};

}  // namespace

CEventListGE::CEventListGE() : CGraphElement(kTypeEventList)
{
    // The display size is read once, at construction.
    SetRect(CRect(QPoint(0, 0), CEditorSession::Get().GetDisplaySize()));
}

// With the class defaults the word is 0x2102: the base value 2, the number bit 0x100 and time code
// 2 shifted to 0x2000. Turning the date on in year-month-day order adds (2 + 1) << 9 = 0x600 and
// gives 0x2702.
quint32 CEventListGE::GetOptionWord() const
{
    quint32 word = kTwoDataWords;
    if (m_bShowNumber)
        word |= kShowNumberBit;
    // The order is stored plus one, so that 0 in these bits can mean that no date is shown. The
    // highest order, 3, becomes 4 and fits the mask.
    if (m_bShowDate)
        word |= ((quint32(m_DateOrder) + 1) & kDateOrderMask) << kDateOrderShift;
    // Any format other than TimeWithSeconds counts as without seconds, as it does in
    // BuildPreviewText.
    if (m_bShowTime)
        word |= (m_TimeFormat == TimeWithSeconds ? kTimeWithSecondsCode : kTimeWithoutSecondsCode) << kTimeFormatShift;
    if (m_bFourDigitYear)
        word |= kFourDigitYearBit;
    if (m_bNoLeadingZeros)
        word |= kNoLeadingZerosBit;
    if (m_bHistory)
        word |= kHistoryBit;
    if (m_bMarquee)
        word |= kMarqueeBit;
    return word;
}

char CEventListGE::GetSeparatorChar() const
{
    switch (m_DateSeparator) {
    case SeparatorDot:
        return '.';
    case SeparatorSlash:
        return '/';
    // Covers SeparatorDash and any number outside the enumeration.
    default:
        return '-';
    }
}

// Each part that is shown brings its own trailing space, so hidden parts leave no gap. With the
// class defaults, row 1 at five past nine reads "1 09:05 " followed by the alarm text.
QString CEventListGE::BuildPreviewText(int a_Row, const QDateTime& a_Now) const
{
    QString text;
    if (m_bShowNumber)
        text += QString::number(a_Row) + u' ';
    if (m_bShowDate) {
        const QDate date = a_Now.date();
        // Dropping leading zeros affects the day and month only. A two-digit year and the time
        // stay padded: 2007 gives "07".
        const auto dayOrMonth = [this](int a_Value) {
            return m_bNoLeadingZeros ? QString::number(a_Value) : TwoDigits(a_Value);
        };
        const QString day = dayOrMonth(date.day());
        const QString month = dayOrMonth(date.month());
        const QString year = m_bFourDigitYear ? QString::number(date.year()) : TwoDigits(date.year() % 100);
        const QChar separator = QChar::fromLatin1(GetSeparatorChar());
        QStringList parts;
        switch (m_DateOrder) {
        case DayMonthYear:
            parts = {day, month, year};
            break;
        case MonthDayYear:
            parts = {month, day, year};
            break;
        case MonthDay:
            parts = {month, day};
            break;
        default:
            parts = {year, month, day};
            break;
        }
        text += parts.join(separator) + u' ';
    }
    if (m_bShowTime) {
        const QTime time = a_Now.time();
        text += TwoDigits(time.hour()) + u':' + TwoDigits(time.minute());
        if (m_TimeFormat == TimeWithSeconds)
            text += u':' + TwoDigits(time.second());
        text += u' ';
    }
    return text + kPreviewAlarmText;
}

// Fields are read in exactly the order and width they are written; a change on one side alone
// would shift everything after it.
void CEventListGE::Serialize(CArchive& a_Archive)
{
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion;
        a_Archive.WriteBool(m_bShowNumber);
        a_Archive.WriteBool(m_bShowDate);
        a_Archive << qint32(m_DateOrder) << qint32(m_DateSeparator);
        a_Archive.WriteBool(m_bFourDigitYear);
        a_Archive.WriteBool(m_bNoLeadingZeros);
        a_Archive.WriteBool(m_bShowTime);
        a_Archive << qint32(m_TimeFormat);
        a_Archive.WriteBool(m_bHistory);
        a_Archive.WriteBool(m_bMarquee);
        // The members' types set the stored width, one byte and one 16-bit word, matching ReadByte
        // and ReadWord below.
        a_Archive << m_MarqueeStep << m_MarqueeSpeed;
        return;
    }
    const quint32 version = a_Archive.ReadDWord();
    m_bShowNumber = a_Archive.ReadBool();
    m_bShowDate = a_Archive.ReadBool();
    m_DateOrder = a_Archive.ReadInt();
    m_DateSeparator = a_Archive.ReadInt();
    m_bFourDigitYear = a_Archive.ReadBool();
    m_bNoLeadingZeros = a_Archive.ReadBool();
    m_bShowTime = a_Archive.ReadBool();
    m_TimeFormat = a_Archive.ReadInt();
    // Reading on would take bytes that belong to whatever follows in the archive. The last four
    // settings keep the values they had, which are the class defaults in a new element.
    if (version < 2)
        return;
    m_bHistory = a_Archive.ReadBool();
    m_bMarquee = a_Archive.ReadBool();
    m_MarqueeStep = a_Archive.ReadByte();
    m_MarqueeSpeed = a_Archive.ReadWord();
}

std::unique_ptr<CGraphElement> CEventListGE::Clone() const
{
    return CloneOf(*this);
}

void CEventListGE::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    // An element of another class passes on only what the base class copies.
    const auto* pList = dynamic_cast<const CEventListGE*>(&a_Other);
    if (pList == nullptr)
        return;
    m_bShowNumber = pList->m_bShowNumber;
    m_bShowDate = pList->m_bShowDate;
    m_DateOrder = pList->m_DateOrder;
    m_DateSeparator = pList->m_DateSeparator;
    m_bFourDigitYear = pList->m_bFourDigitYear;
    m_bNoLeadingZeros = pList->m_bNoLeadingZeros;
    m_bShowTime = pList->m_bShowTime;
    m_TimeFormat = pList->m_TimeFormat;
    m_bHistory = pList->m_bHistory;
    m_bMarquee = pList->m_bMarquee;
    m_MarqueeStep = pList->m_MarqueeStep;
    m_MarqueeSpeed = pList->m_MarqueeSpeed;
}

// After the head come twelve bytes in fixed order: two double words, the separator as a character
// code, the marquee step, and the marquee speed as a word.
void CEventListGE::Compile(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    CompileHead(image, 0, 0);
    AppendDWord(image, kOptionNoTables);
    AppendDWord(image, GetOptionWord());
    AppendSingleByte(image, quint8(GetSeparatorChar()));
    AppendSingleByte(image, m_MarqueeStep);
    AppendWord(image, m_MarqueeSpeed);
}

void CEventListGE::Draw(QPainter& a_Painter)
{
    QImage picture = CreateOffscreenImage(GetWidth(), GetHeight());
    if (!picture.isNull()) {
        picture.fill(QColor(kLcdBackground));
        const CRH450Project* pProject = GetCurrentProject();
        const CPreviewFont font(pProject != nullptr ? &pProject->GetAlarmTable() : nullptr);
        if (font.IsUsable()) {
            QPainter offscreen(&picture);
            // Taken once, so that all rows show the same time.
            const QDateTime now = QDateTime::currentDateTime();
            // Only whole rows are drawn: a height of 64 with rows of 24 gives 2 and leaves 16
            // pixels of background.
            const int rows = GetHeight() / font.GetRowHeight();
            const int fillerWidth = font.Width(QString(kFiller));
            for (int row = 0; row < rows; ++row) {
                QString text = BuildPreviewText(row + 1, now);
                // Fills the rest of the row with whole filler characters: 43 free pixels and a
                // filler 8 wide give 5. A text as wide as the element or wider gets none, and the
                // width check prevents a division by zero.
                if (const int rest = GetWidth() - font.Width(text); rest > 0 && fillerWidth > 0)
                    text += QString(rest / fillerWidth, kFiller);
                const CRect rowRect(0, row * font.GetRowHeight(), GetWidth(), (row + 1) * font.GetRowHeight());
                font.Draw(offscreen, text, rowRect, QColor(kLcdForeground));
            }
        }
        DrawImageInRect(a_Painter, picture, GetCanvasRect());
    }
    // Handles and label come last so that they lie on top of the picture; they are drawn even when
    // no picture could be made.
    DrawEdgeHandles(a_Painter);
    DrawLabel(a_Painter);
}

int CEventListGE::HitTestHandle(QPoint a_Point)
{
    return HitTestEdgeHandles(a_Point);
}

void CEventListGE::ResizeByHandle(int a_Handle, QPoint a_Delta)
{
    ResizeInsideDisplay(a_Handle, a_Delta, kMinWidth, kMinHeight);
}
