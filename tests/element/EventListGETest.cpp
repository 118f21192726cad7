/*
 * Pins down the event list element: its defaults, the 20-byte record it compiles to, its preview
 * text, its archive layout, its resize limits and its drawing. The row settings feed both the
 * packed option word and the preview text, so CRowOptions sets them for both tests. A new list
 * takes its rectangle from the display size in the shared editor session, so tests that depend on
 * that size set it before building the list. The archive test goes from store to load to clone,
 * then cuts the same bytes down to the older version.
 */
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/EventListGE.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// Bytes the shared element part takes at the front of a stored record; the list's own fields start
// at this offset.
constexpr int kBaseRecordSize = 50;

// What goes before the alarm's text in a row.
struct CRowOptions {
    // The cases fill this struct by position, so the member order must stay as it is, or the
    // tables have to change with it.
    bool number, date;
    int order, separator;
    bool fourDigits, noZeros, time;
    int timeFormat;

    // Sets the eight row settings and leaves history, marquee, step and speed as they were.
    void ApplyTo(CEventListGE& a_List) const
    {
        a_List.m_bShowNumber = number;
        a_List.m_bShowDate = date;
        a_List.m_DateOrder = order;
        a_List.m_DateSeparator = separator;
        a_List.m_bFourDigitYear = fourDigits;
        a_List.m_bNoLeadingZeros = noZeros;
        a_List.m_bShowTime = time;
        a_List.m_TimeFormat = timeFormat;
    }
};

}  // namespace

TEST(EventListGE, NewDisplayCoversTheDisplay)
{
    CScopedEditorSession session;
    // Must come before the list is built, since the constructor reads the display size from the
    // session.
    CEditorSession::Get().SetDisplaySize(QSize(128, 64));
    const CEventListGE list;
    EXPECT_EQ(list.GetType(), kTypeEventList);
    EXPECT_EQ(list.GetRect(), CRect(0, 0, 128, 64));
    EXPECT_TRUE(list.m_bShowNumber);
    EXPECT_FALSE(list.m_bShowDate);
    EXPECT_EQ(list.m_DateOrder, CEventListGE::YearMonthDay);
    EXPECT_EQ(list.m_DateSeparator, CEventListGE::SeparatorDash);
    EXPECT_TRUE(list.m_bShowTime);
    EXPECT_EQ(list.m_TimeFormat, CEventListGE::TimeWithoutSeconds);
    EXPECT_EQ(list.m_MarqueeStep, 12);
    EXPECT_EQ(list.m_MarqueeSpeed, 4);

    // Compiled at 0, 0: the position is the whole 128 x 64 display.
    CCompileContext context;
    list.Clone()->Compile(context);
    // Corners are stored inclusively, so 128 x 64 ends at 7f 3f. The option word is 0x00002102:
    // the constant 2, bit 8 for the number and 2 in bits 12-13 for time without seconds. Then come
    // the dash, step 12 and speed 4 as a 16-bit value.
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), "00 00 7f 3f 00 00 00 00 00 00 00 00 02 21 00 00 2d 0c 04 00");
}

TEST(EventListGE, OptionWordCarriesDateOrderTimeFormatAndFlags)
{
    // Each case changes little from a bare row, so a wrong bit points at its setting. Number is
    // bit 8, the date order plus one starts at bit 9, the time code starts at bit 12, and
    // four-digit year, no leading zeros, history and marquee are bits 16 to 19. The last case sets
    // them together: 0x100 + 0x400 + 0x1000 + 0xF0000 + 2 = 0x000F1502.
    const struct {
        CRowOptions row;
        bool history, marquee;
        quint32 word;
        char separatorChar;
    } cases[] = {
        // Date in order 0 with "/": bits 9-11 = 1.
        {{false, true, 0, 1, false, false, false, 0}, false, false, 0x00000202, '/'},
        {{false, true, 1, 0, false, false, false, 0}, false, false, 0x00000402, '.'},
        {{false, true, 2, 2, false, false, false, 0}, false, false, 0x00000602, '-'},
        {{false, true, 3, 2, false, false, false, 0}, false, false, 0x00000802, '-'},
        // No date: 0 there whatever the order; the separator byte stays.
        {{false, false, 3, 1, false, false, false, 0}, false, false, 0x00000002, '/'},
        // Time: 1 for seconds, 2 without; nothing when not shown.
        {{false, false, 0, 2, false, false, true, 0}, false, false, 0x00001002, '-'},
        {{false, false, 0, 2, false, false, true, 1}, false, false, 0x00002002, '-'},
        {{false, false, 0, 2, false, false, false, 1}, false, false, 0x00000002, '-'},
        {{true, false, 0, 2, false, false, false, 0}, false, false, 0x00000102, '-'},
        {{false, false, 0, 2, true, false, false, 0}, false, false, 0x00010002, '-'},
        {{false, false, 0, 2, false, true, false, 0}, false, false, 0x00020002, '-'},
        {{false, false, 0, 2, false, false, false, 0}, true, false, 0x00040002, '-'},
        {{false, false, 0, 2, false, false, false, 0}, false, true, 0x00080002, '-'},
        {{true, true, 1, 0, true, true, true, 0}, true, true, 0x000F1502, '.'},
    };
    for (const auto& c : cases) {
        CEventListGE list;
        // Left 10, top 20 and size 100 x 40 give the inclusive far corner 109, 59, which are the
        // bytes 0x6D and 0x3B below.
        list.SetRect(CRect(QPoint(10, 20), QSize(100, 40)));
        c.row.ApplyTo(list);
        list.m_bHistory = c.history;
        list.m_bMarquee = c.marquee;
        // Step 200 fills its single byte beyond the signed range, and speed 1000 (0x03E8) needs
        // both of its bytes, low byte first. Both are written even when the marquee is off.
        list.m_MarqueeStep = 200;
        list.m_MarqueeSpeed = 1000;
        EXPECT_EQ(list.GetOptionWord(), c.word) << std::hex << c.word;
        CCompileContext context;
        list.Compile(context);
        const QByteArray expected = Bytes({0x0A,
                                           0x14,
                                           0x6D,
                                           0x3B,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           int(c.word & 0xFF),
                                           int((c.word >> 8) & 0xFF),
                                           int((c.word >> 16) & 0xFF),
                                           0,
                                           c.separatorChar,
                                           200,
                                           0xE8,
                                           0x03});
        EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString()) << std::hex << c.word;
    }
}

TEST(EventListGE, PreviewRowsShowNumberDateAndTimeAsChosen)
{
    // Month 3, day 7 and hour 9 are single digits, so the leading-zero setting shows, and month
    // and day differ, so the date order shows.
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5, 4));
    // Orders 0 to 3 give day-month-year, month-day-year, year-month-day and month-day. Order 3 has
    // no year, so its four-digit setting has no effect. Parts that are not shown take their
    // trailing space with them, leaving the bare alarm text in the last case.
    const struct {
        CRowOptions row;
        const char* text;
    } cases[] = {
        {{true, false, 0, 0, false, false, true, 1}, "3 09:05 报警内容"},
        {{true, true, 0, 1, false, false, false, 0}, "3 07/03/26 报警内容"},
        {{false, true, 1, 0, true, false, true, 0}, "03.07.2026 09:05:04 报警内容"},
        {{false, true, 2, 2, false, true, false, 0}, "26-3-7 报警内容"},
        {{false, true, 3, 1, true, true, false, 0}, "3/7 报警内容"},
        {{false, false, 0, 0, false, false, false, 0}, "报警内容"},
    };
    for (const auto& c : cases) {
        CEventListGE list;
        c.row.ApplyTo(list);
        // The 3 is the row number, printed only when numbers are shown. The clock is passed in,
        // which keeps the expected text fixed.
        EXPECT_EQ(list.BuildPreviewText(3, now), QString::fromUtf8(c.text));
    }
}

TEST(EventListGE, ArchiveOfBothVersionsAndClone)
{
    // Most settings are moved away from their defaults, so a field that is not stored or loaded
    // shows up. The speed 0x0302 has two different bytes and so reveals their order.
    CEventListGE list;
    list.m_bShowNumber = false;
    list.m_bShowDate = true;
    list.m_DateOrder = 3;
    list.m_DateSeparator = 1;
    list.m_bFourDigitYear = true;
    list.m_bNoLeadingZeros = true;
    list.m_bShowTime = false;
    list.m_TimeFormat = 0;
    list.m_bHistory = true;
    list.m_bMarquee = true;
    list.m_MarqueeStep = 0x21;
    list.m_MarqueeSpeed = 0x0302;
    const QByteArray own = Bytes({
        0x02, 0x00, 0x00, 0x00,  // version
        0x00, 0x00, 0x00, 0x00,  // show number
        0x01, 0x00, 0x00, 0x00,  // show date
        0x03, 0x00, 0x00, 0x00,  // date order
        0x01, 0x00, 0x00, 0x00,  // separator
        0x01, 0x00, 0x00, 0x00,  // four-digit year
        0x01, 0x00, 0x00, 0x00,  // no leading zeros
        0x00, 0x00, 0x00, 0x00,  // show time
        0x00, 0x00, 0x00, 0x00,  // time format
        0x01, 0x00, 0x00, 0x00,  // history
        0x01, 0x00, 0x00, 0x00,  // marquee
        0x21,                    // step
        0x02, 0x03,              // speed
    });
    QByteArray record = StoreRecord(list);
    // The own part is eleven 32-bit values, one step byte and a 16-bit speed: 44 + 1 + 2 = 47
    // bytes, 97 with the base. A wrong size stops the test here, before the offsets below are
    // used.
    ASSERT_EQ(record.size(), kBaseRecordSize + own.size());
    EXPECT_EQ(record.mid(kBaseRecordSize).toHex(' ').toStdString(), own.toHex(' ').toStdString());

    CEventListGE loaded;
    LoadRecord(loaded, record);
    const std::unique_ptr<CGraphElement> pClone = loaded.Clone();
    const auto* pCopy = dynamic_cast<const CEventListGE*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    // The loaded list and its clone go through the same checks, so a field missed by Clone fails
    // just like one missed by the archive.
    for (const CEventListGE* pList : {&std::as_const(loaded), pCopy}) {
        EXPECT_FALSE(pList->m_bShowNumber);
        EXPECT_TRUE(pList->m_bShowDate);
        EXPECT_EQ(pList->m_DateOrder, 3);
        EXPECT_EQ(pList->m_DateSeparator, 1);
        EXPECT_TRUE(pList->m_bFourDigitYear);
        EXPECT_TRUE(pList->m_bNoLeadingZeros);
        EXPECT_FALSE(pList->m_bShowTime);
        EXPECT_EQ(pList->m_TimeFormat, 0);
        EXPECT_TRUE(pList->m_bHistory);
        EXPECT_TRUE(pList->m_bMarquee);
        EXPECT_EQ(pList->m_MarqueeStep, 0x21);
        EXPECT_EQ(pList->m_MarqueeSpeed, 0x0302);
    }

    // Version 1 ends after the time format: history and marquee off, step 12, speed 4.
    record = record.left(kBaseRecordSize + 36);
    // The version is the first own field, and overwriting its low byte turns 2 into 1. The 36
    // bytes kept are the version and the eight row settings, 9 x 4.
    record[kBaseRecordSize] = 0x01;
    CEventListGE v1;
    LoadRecord(v1, record);
    EXPECT_TRUE(v1.m_bShowDate);
    EXPECT_EQ(v1.m_DateOrder, 3);
    // The stored record had history and marquee on, so these values show that the loader fell back
    // to defaults.
    EXPECT_FALSE(v1.m_bHistory);
    EXPECT_FALSE(v1.m_bMarquee);
    EXPECT_EQ(v1.m_MarqueeStep, 12);
    EXPECT_EQ(v1.m_MarqueeSpeed, 4);
    EXPECT_TRUE(v1.m_bFourDigitYear);
}

TEST(EventListGE, ResizeKeepsFourByEightAndTheDisplay)
{
    CScopedEditorSession session;
    // The right and bottom limits come from this session size, so it is set before the list is
    // made.
    CEditorSession::Get().SetDisplaySize(QSize(128, 64));
    CEventListGE list;
    list.SetRect(CRect(0, 3, 20, 40));
    // A handle move that would break a limit is dropped whole. The top at 3 moved by -5 stays at 3
    // and is not clamped to 0.
    list.ResizeByHandle(kHandleLeft, QPoint(-1, 0));  // left edge at 0 goes no further
    EXPECT_EQ(list.GetRect(), CRect(0, 3, 20, 40));
    list.ResizeByHandle(kHandleTop, QPoint(0, -5));  // top would become -2
    EXPECT_EQ(list.GetRect(), CRect(0, 3, 20, 40));
    // 20 - 16 = 4 is the smallest width and is accepted; one pixel less is refused.
    list.ResizeByHandle(kHandleRight, QPoint(-16, 0));
    EXPECT_EQ(list.GetWidth(), 4);
    list.ResizeByHandle(kHandleRight, QPoint(-1, 0));
    EXPECT_EQ(list.GetWidth(), 4);
    // With the width down to 4 and the left at 0, the middle of the top edge is x = 2, y = 3.
    EXPECT_EQ(list.HitTestHandle(QPoint(2, 3)), kHandleTop);
}

TEST(EventListGE, PreviewRowsInTheAlarmTableFont)
{
    CLampLibrary library;  // labels off
    CRH450Project project;
    project.GetAlarmTable().m_FontSize = 0;  // the built-in 8-pixel font
    // Declared after the project, so it is destroyed first and the project is no longer current
    // when it goes away. The list takes its font from the current project's alarm table.
    CScopedCurrentProject open(&project);
    CEventListGE list;
    list.SetRect(CRect(0, 0, 120, 20));  // 20 cells; two rows of 8, 4 pixel rows left empty
    // Selection makes Draw add the handles that are checked at the end.
    list.SetSelected(true);
    // Drawing is at twice the element size, so 120 x 20 covers 240 x 40 and the canvas leaves a
    // margin around it. An 8-pixel text row becomes 16 canvas rows and a 6-pixel cell becomes 12
    // columns.
    QImage canvas = Canvas(250, 50);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&canvas);
        list.Draw(painter);
    }
    // Rows of text in the first 32 canvas rows, the rest background.
    EXPECT_GT(CountPixels(canvas, kLcdForeground, QRect(0, 0, 240, 16)), 0);
    // The second preview row fills canvas rows 16 to 31. Below it, rows 32 to 37 are checked to be
    // empty, stopping short of the bottom edge where a handle may sit.
    EXPECT_GT(CountPixels(canvas, kLcdForeground, QRect(0, 16, 240, 16)), 0);
    EXPECT_EQ(CountPixels(canvas, kLcdForeground, QRect(0, 32, 240, 6)), 0);
    // "1 09:05 " and the four characters of the alarm text leave eight cells
    // of "#": the last cell is lit.
    EXPECT_GT(CountPixels(canvas, kLcdForeground, QRect(228, 0, 12, 16)), 0);
    // Handles on the edge centres.
    EXPECT_EQ(canvas.pixel(118, 0), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(238, 20), qRgb(255, 255, 255));
}
