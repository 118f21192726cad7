// Copy, cut, paste and delete, and paste of clipboard bytes from elsewhere.
#include "ViewTestSupport.h"

#include "editor/view/ElementClipboard.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using Msg = ENotifyMessage;

// Points come out in part-list order, with the originals first and pasted elements after them, so
// one vector comparison checks positions and order together.
std::vector<QPoint> TopLefts(const CHMIFrame& a_Screen)
{
    std::vector<QPoint> points;
    for (const auto& pElement : a_Screen.GetPartList())
        points.push_back(pElement->GetRect().TopLeft());
    return points;
}

// The lamp is 16 x 16 and the text 48 x 16. Both are selected before a test begins, so Copy and
// Cut act on the pair without further setup.
class CanvasClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of the two Add calls fixes the indices the tests rely on: 0 is the lamp, 1 the
        // text, and pasted pairs follow from 2 on.
        m_pLamp = m_Fixture.Add<CLedGE>(CRect(10, 10, 26, 26));
        m_pText = m_Fixture.Add<CStaticText>(CRect(40, 20, 88, 36));
        m_Fixture.m_Canvas.AddToSelection(m_pLamp, false);
        m_Fixture.m_Canvas.AddToSelection(m_pText, false);
    }
    CDrawWnd& Canvas() { return m_Fixture.m_Canvas; }

    CCanvasFixture m_Fixture;
    CLedGE* m_pLamp = nullptr;
    CStaticText* m_pText = nullptr;
};

TEST_F(CanvasClipboard, PastesStepByFourOnTheSourceScreen)
{
    Canvas().Copy();
    ASSERT_TRUE(Canvas().CanPaste());
    Canvas().Paste();
    // Notices of the first paste are dropped here, so the message list and index 0 below belong to
    // the second paste alone.
    m_Fixture.m_Recorder.m_ViewNotices.clear();
    Canvas().Paste();

    // The offset grows with each paste: the lamp goes from (10, 10) to (14, 14) and then (18, 18),
    // while the text keeps its distance of (30, 10) to it.
    EXPECT_EQ(TopLefts(m_Fixture.Screen()),
              (std::vector<QPoint>{{10, 10}, {40, 20}, {14, 14}, {44, 24}, {18, 18}, {48, 28}}));
    const auto& parts = m_Fixture.Screen().GetPartList();
    // Entries 4 and 5 are the second pasted pair. The originals hold number 0 and the first paste
    // took 1, so the next free number is 2.
    EXPECT_EQ(parts[4]->GetName(), QStringLiteral("LED2"));
    EXPECT_EQ(parts[5]->GetName(), QStringLiteral("ST2"));
    EXPECT_EQ(Canvas().GetSelection(), (std::vector<CGraphElement*>{parts[4].get(), parts[5].get()}));
    EXPECT_FALSE(m_pLamp->IsSelected());
    EXPECT_EQ(static_cast<CStaticText&>(*parts[5]).GetText(), m_pText->GetText());
    // Two elements are pasted but only one attach notice is sent, and it precedes the tree
    // rebuild.
    EXPECT_EQ(m_Fixture.m_Recorder.ViewMessages(), (std::vector{Msg::AttachElementToPanel, Msg::RebuildTree}));
    // The notice carries the element's address as an integer. It is the last one pasted, which is
    // also the tail of the selection.
    EXPECT_EQ(m_Fixture.m_Recorder.m_ViewNotices[0].m_WParam, reinterpret_cast<quintptr>(parts[5].get()));
}

TEST_F(CanvasClipboard, AnotherScreenGetsTheCopiedCoordinates)
{
    Canvas().Copy();
    Canvas().Paste();  // +4 on the source screen
    m_Fixture.SwitchToScreen(2);
    Canvas().Paste();  // the offset is not reset by the screen change
    // The offset reached on the source screen is used again without growing: (10, 10) lands at
    // (14, 14), not at (18, 18).
    EXPECT_EQ(TopLefts(m_Fixture.Screen()), (std::vector<QPoint>{{14, 14}, {44, 24}}));

    Canvas().Copy();  // from screen 2
    m_Fixture.SwitchToScreen(1);
    // The paste on screen 2 selected its own elements, so this clip holds (14, 14) and (44, 24).
    // They arrive unshifted on screen 1, which shows that a new Copy starts again from no offset.
    Canvas().Paste();
    EXPECT_EQ(TopLefts(m_Fixture.Screen()).back(), QPoint(44, 24));
}

TEST_F(CanvasClipboard, APastePastTheEdgeLandsAtTheCorner)
{
    // The text is 48 wide, so its right edge is 141 + 48 = 189. One step of four would put it at
    // 193.
    m_pText->MoveTo(QPoint(141, 20));  // right edge 189 of 192
    Canvas().Copy();
    Canvas().Paste();  // +4 would pass the edge
    Canvas().Paste();
    // The group moves as a whole. Its top left corner (10, 10) goes to (0, 0), so the text lands
    // at (141 - 10, 20 - 10) = (131, 10). The next paste counts its step of four from there.
    EXPECT_EQ(TopLefts(m_Fixture.Screen()),
              (std::vector<QPoint>{{10, 10}, {141, 20}, {0, 0}, {131, 10}, {4, 4}, {135, 14}}));
}

TEST_F(CanvasClipboard, CutTakesTheElementsOutOfTheSelectionBeforeFreeingThem)
{
    Canvas().Cut();
    EXPECT_TRUE(m_Fixture.Screen().GetPartList().empty());
    EXPECT_TRUE(Canvas().GetSelection().empty());
    // The host records the state of an element at the moment it is told of the removal, so the
    // flags below prove the order: deselect first, then remove. With the order reversed the
    // selection would still point at elements that are being freed.
    ASSERT_EQ(m_Fixture.m_Host.m_RemovedItems.size(), 2u);
    EXPECT_EQ(m_Fixture.m_Host.m_RemovedItems[0].m_Name, QStringLiteral("LED0"));
    EXPECT_FALSE(m_Fixture.m_Host.m_RemovedItems[0].m_bWasSelected);
    EXPECT_FALSE(m_Fixture.m_Host.m_RemovedItems[1].m_bWasSelected);

    // A paste after Cut also steps by four, even though the originals no longer occupy their
    // places.
    Canvas().Paste();
    EXPECT_EQ(TopLefts(m_Fixture.Screen()), (std::vector<QPoint>{{14, 14}, {44, 24}}));
}

// Clipboard bytes written by hand, as another program could put them there.
class CClipBytes {
public:
    // The bytes are little endian whatever the host's order is. The builder returns itself, so a
    // clip is written as one chain in file order.
    CClipBytes& Word(quint16 a_Value)
    {
        char bytes[2];
        qToLittleEndian(a_Value, bytes);
        m_Bytes.append(bytes, 2);
        return *this;
    }
    CClipBytes& DWord(quint32 a_Value)
    {
        char bytes[4];
        qToLittleEndian(a_Value, bytes);
        m_Bytes.append(bytes, 4);
        return *this;
    }
    // The length goes into a single byte, so only short texts can be written this way; a longer
    // one would lose the high part of its length.
    CClipBytes& String(const QString& a_Text)  // FF FE FF, BYTE length, UTF-16
    {
        m_Bytes.append("\xFF\xFE\xFF", 3).append(char(a_Text.size()));
        for (QChar c : a_Text)
            Word(c.unicode());
        return *this;
    }
    // The closing word stands where Encode writes its second argument, the screen number. What
    // follows it is the element list, which callers add themselves.
    CClipBytes& Header(quint16 a_Version = 5)
    {
        return Word(a_Version).String(QStringLiteral("/projects/demo.QVP")).Word(1);
    }
    // A class is introduced by the marker FFFF, its schema and the length of its name. The name
    // follows without a terminating zero, so the length word is the only thing that bounds it.
    CClipBytes& NewClass(const char* a_pName, quint16 a_Schema = 1)
    {
        Word(0xFFFF).Word(a_Schema).Word(quint16(qstrlen(a_pName)));
        m_Bytes.append(a_pName);
        return *this;
    }
    CClipBytes& Raw(QByteArrayView a_Bytes)
    {
        m_Bytes.append(a_Bytes);
        return *this;
    }
    QByteArray m_Bytes;
};

TEST_F(CanvasClipboard, BytesFromElsewherePasteNothing)
{
    std::vector<CGraphElement*> lamp{m_pLamp};
    // This clip is the known good input. It supplies the tail for the altered cases and the whole
    // for the truncation loop.
    const QByteArray valid = ElementClipboard::Encode(QStringLiteral("/p.QVP"), 1, lamp);
    // Building the same header again gives its length: 2 bytes of version, 3 + 1 + 12 for the
    // six-character path and 2 for the number make 20. The path has to match the one given to
    // Encode, or the cut would fall in the wrong place.
    const QByteArray validTail =
        valid.mid(CClipBytes().Word(5).String(QStringLiteral("/p.QVP")).Word(1).m_Bytes.size());

    // The version case keeps a valid tail, so the version alone can be the reason for its refusal.
    // The huge sizes have almost no data behind them, so a reader must not allocate on the
    // strength of the number.
    const struct {
        const char* m_pName;
        QByteArray m_Bytes;
    } cases[] = {
        {"empty", {}},
        {"version 4", CClipBytes().Word(4).String(QStringLiteral("/p.QVP")).Word(1).Raw(validTail).m_Bytes},
        {"no list", CClipBytes().Header().m_Bytes},
        {"a huge count", CClipBytes().Header().Word(0xFFFF).DWord(0x7FFFFFFF).Word(0xFFFF).m_Bytes},
        {"a huge string", CClipBytes().Word(5).Raw("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F").m_Bytes},
        {"an unknown class", CClipBytes().Header().Word(1).NewClass("CEvilGE").Raw(validTail.mid(20)).m_Bytes},
        {"a screen instead of an element", CClipBytes().Header().Word(1).NewClass("CHMIFrame").m_Bytes},
        {"a reference to nothing", CClipBytes().Header().Word(1).Word(0x0007).m_Bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pName);
        // The decoder is tried directly and then through the canvas, so a refusal has to hold at
        // both levels.
        EXPECT_FALSE(ElementClipboard::Decode(c.m_Bytes).has_value());
        EXPECT_FALSE(Canvas().PasteFromData(ElementClipboard::ToMimeData(c.m_Bytes).get()));
    }
    // Every cut of a whole clip.
    ASSERT_TRUE(ElementClipboard::Decode(valid).has_value());
    // The loop starts with no bytes at all and stops one short of the full length, because the
    // complete clip does decode.
    for (qsizetype length = 0; length < valid.size(); ++length)
        EXPECT_FALSE(ElementClipboard::Decode(valid.left(length)).has_value()) << length;

    // A refused paste leaves the two elements and their selection as they were, and the user gets
    // no message.
    EXPECT_EQ(m_Fixture.Screen().GetPartList().size(), 2u);
    EXPECT_EQ(Canvas().GetSelection().size(), 2u);
    EXPECT_TRUE(m_Fixture.m_Host.m_Messages.empty());
}

TEST_F(CanvasClipboard, OtherMimeDataIsNotPasteable)
{
    auto pData = std::make_unique<QMimeData>();
    pData->setText(QStringLiteral("LED0"));
    // The clipboard takes ownership of the data, hence release() and not get().
    QGuiApplication::clipboard()->setMimeData(pData.release());
    EXPECT_FALSE(Canvas().CanPaste());
    // Paste is called although CanPaste said no, since a command can still reach it. It must then
    // do nothing.
    Canvas().Paste();
    EXPECT_EQ(m_Fixture.Screen().GetPartList().size(), 2u);
}

}  // namespace
