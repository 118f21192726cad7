/*
 * Exercises a screen as the owner of an ordered part list: adding, numbering, reordering, cloning,
 * archiving and compiling its elements. The helpers add lamps and pass a screen through an
 * in-memory archive, while the fixture sets up the editor session and registers the project
 * classes before each test body. Archive tests compare whole records with bytes from
 * ProjectFileBuilder, and compile tests compare the context's image with hex written out by hand.
 * Lamps get distinct left edges where a test must tell them apart after a move, copy or compile.
 */
#include "model/frame/HMIFrame.h"

#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "tests/fixtures/project/ProjectFileBuilder.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace ProjectFileBuilder;

namespace {

// The lamp is moved before it is handed over, and its raw pointer is taken before std::move
// empties the unique_ptr. The screen owns the lamp, so the returned pointer is good only while the
// lamp stays in that screen's list.
CLedGE* AddLamp(CHMIFrame& a_Screen, int a_Left = 0, int a_Top = 0)
{
    auto pLamp = std::make_unique<CLedGE>();
    pLamp->MoveTo(QPoint(a_Left, a_Top));
    CLedGE* pRaw = pLamp.get();
    EXPECT_TRUE(a_Screen.AddPart(std::move(pLamp)));
    return pRaw;
}

QStringList Names(const CHMIFrame& a_Screen)
{
    QStringList names;
    for (const auto& pPart : a_Screen.GetPartList())
        names.append(pPart->GetName());
    return names;
}

// Serialize works in both directions and the archive's mode picks one, which is why the screen is
// not const even for storing. The buffer is read while the archive still exists, so the bytes must
// have reached it by the time Serialize returns.
QByteArray Store(CHMIFrame& a_Screen)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer, CArchive::EMode::Store);
    a_Screen.Serialize(archive);
    return buffer.data();
}

void Load(CHMIFrame& a_Screen, const QByteArray& a_Bytes)
{
    QBuffer buffer;
    // The data has to be set before the buffer is opened, because QBuffer ignores setData on an
    // open buffer.
    buffer.setData(a_Bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer, CArchive::EMode::Load);
    a_Screen.Serialize(archive);
}

class HMIFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProjectClasses();
        CEditorSession::Get().SetDisplaySize(QSize(192, 64));
    }

    // Members are built in declaration order and before SetUp runs, so the scoped session is in
    // place when SetUp calls CEditorSession::Get(), and it outlives the scoped diagnostics.
    CScopedEditorSession m_Session;
    CScopedDiagnostics m_Diagnostics;  // the lamps' pictures are not installed here
};

}  // namespace

TEST_F(HMIFrameTest, NewScreenAndItsName)
{
    CHMIFrame screen;
    EXPECT_EQ(screen.GetID(), 1);
    EXPECT_EQ(screen.GetPrev(), 1);
    EXPECT_EQ(screen.GetNext(), 1);
    EXPECT_TRUE(screen.GetName().isEmpty());
    EXPECT_TRUE(screen.GetPartList().empty());
    // A new screen has number 1 but no name; setting the number is what fills the name in, here 7
    // to HMI7.
    screen.SetID(7);
    EXPECT_EQ(screen.GetName(), QStringLiteral("HMI7"));
}

TEST_F(HMIFrameTest, ElementsAreNumberedWithinTheirType)
{
    CHMIFrame screen;
    CLedGE* pFirst = AddLamp(screen);
    EXPECT_EQ(pFirst->GetName(), QStringLiteral("LED0"));
    // This frees number 0, so the next two lamps become LED0 and LED1 instead of carrying on with
    // LED1 and LED2. pFirst must not be used after this.
    ASSERT_TRUE(screen.RemovePart(pFirst));
    AddLamp(screen);
    AddLamp(screen);
    ASSERT_TRUE(screen.AddPart(std::make_unique<CStaticText>()));
    EXPECT_EQ(Names(screen), QStringList({"LED0", "LED1", "ST0"}));
    // The lowest free number is looked up per type: lamps hold 0 and 1, the static text holds 0,
    // and no bar exists, which gives 2, 1 and 0.
    EXPECT_EQ(screen.FirstFreeNumber(kTypeLamp), 2);
    EXPECT_EQ(screen.FirstFreeNumber(kTypeStaticText), 1);
    EXPECT_EQ(screen.FirstFreeNumber(kTypeBar), 0);
}

TEST_F(HMIFrameTest, ScreenWithEveryNumberTakenStillNumbers)
{
    // A file may hold a screen whose lamps carry every number; copying it
    // must still end.
    CHMIFrame screen;
    // The counter is an int because a quint16 would wrap from 0xFFFF to 0 and the loop would never
    // end.
    for (int number = 0; number <= 0xFFFF; ++number) {
        auto pLamp = std::make_unique<CLedGE>();
        pLamp->SetID(quint16(number));
        // The lamps go straight into the list, since AddPart would choose numbers itself. This
        // leaves each of the 65536 numbers used once, at the list position equal to the number.
        screen.GetPartList().push_back(std::move(pLamp));
    }
    // With no number free the search stops at the highest value, 0xFFFF, although a lamp already
    // has it. Other types are not affected and still start at 0.
    EXPECT_EQ(screen.FirstFreeNumber(kTypeLamp), 0xFFFF);
    EXPECT_EQ(screen.FirstFreeNumber(kTypeStaticText), 0);
    // Position and number agree in this list, so erasing entry 7 frees number 7.
    screen.GetPartList().erase(screen.GetPartList().begin() + 7);
    EXPECT_EQ(screen.FirstFreeNumber(kTypeLamp), 7);
}

TEST_F(HMIFrameTest, PastedElementNeverKeepsATakenNumber)
{
    // A pasted LED0 on a screen that holds only LED1: its own number counts
    // as taken too, so it becomes LED2.
    CHMIFrame screen;
    AddLamp(screen);
    AddLamp(screen);
    // Adding two lamps and dropping the first is how the screen comes to hold just LED1, because a
    // lone lamp added to an empty screen would be numbered 0.
    ASSERT_TRUE(screen.RemovePart(screen.GetPartList().front().get()));
    auto pPasted = std::make_unique<CLedGE>();
    pPasted->SetID(0);
    ASSERT_TRUE(screen.AddPart(std::move(pPasted)));
    EXPECT_EQ(Names(screen), QStringList({"LED1", "LED2"}));
}

TEST_F(HMIFrameTest, AddingAnElementTwiceOrNullIsRefused)
{
    CHMIFrame screen;
    CLedGE* pLamp = AddLamp(screen);
    // This makes a second unique_ptr to a lamp the screen already owns. On refusal AddPart must
    // release that pointer instead of destroying the lamp, or the list entry would dangle; the
    // checks below read the lamp again to show that it is still there and still LED0.
    EXPECT_FALSE(screen.AddPart(std::unique_ptr<CGraphElement>(pLamp)));
    EXPECT_FALSE(screen.AddPart(nullptr));
    ASSERT_EQ(screen.GetPartList().size(), 1u);
    EXPECT_EQ(screen.GetPartList().front().get(), pLamp);
    EXPECT_EQ(pLamp->GetName(), QStringLiteral("LED0"));
}

TEST_F(HMIFrameTest, RemovingAnElementOfAnotherScreenDeletesNothing)
{
    CHMIFrame screen;
    CHMIFrame other;
    AddLamp(screen);
    CLedGE* pForeign = AddLamp(other);
    // The refusal must leave the lamp untouched as well as return false, since the pointer is used
    // again below and then removed through the screen that owns it.
    EXPECT_FALSE(screen.RemovePart(pForeign));
    EXPECT_EQ(screen.GetPartList().size(), 1u);
    // Still alive and still the other screen's.
    EXPECT_EQ(pForeign->GetName(), QStringLiteral("LED0"));
    EXPECT_TRUE(other.RemovePart(pForeign));
    EXPECT_TRUE(other.GetPartList().empty());
}

// The end of the part list is the front of the drawing. Selected parts move as a group in list
// order, whatever the order of selection: picking lamps 4 and then 2 for the back turns 1 2 3 4 5
// into 2 4 1 3 5, not 4 2 1 3 5.
TEST_F(HMIFrameTest, DrawingOrderMovesKeepListOrder)
{
    struct CCase {
        const char* m_pName;
        bool m_bToFront;
        // Positions count from 0 but left edges from 1, so {1, 3} selects the lamps with left
        // edges 2 and 4.
        std::vector<int> m_Selected;  // list positions, in selection order
        std::vector<int> m_Expected;  // lamps by their left edge
    };
    const CCase cases[] = {
        {"second and fourth to the front", true, {1, 3}, {1, 3, 5, 2, 4}},
        {"selected back to front, same result", true, {3, 1}, {1, 3, 5, 2, 4}},
        {"fourth and second to the back", false, {3, 1}, {2, 4, 1, 3, 5}},
        {"last to the back", false, {4}, {5, 1, 2, 3, 4}},
        {"nothing selected", true, {}, {1, 2, 3, 4, 5}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CHMIFrame screen;
        std::vector<CGraphElement*> lamps;
        for (int left = 1; left <= 5; ++left)
            lamps.push_back(AddLamp(screen, left));
        std::vector<CGraphElement*> selection;
        for (int position : c.m_Selected)
            selection.push_back(lamps[size_t(position)]);
        if (c.m_bToFront)
            screen.BringToFront(selection);
        else
            screen.SendToBack(selection);
        std::vector<int> order;
        for (const auto& pPart : screen.GetPartList())
            order.push_back(pPart->GetLeft());
        EXPECT_EQ(order, c.m_Expected);
    }
}

TEST_F(HMIFrameTest, CopyRenumbersTheClonedElements)
{
    CHMIFrame screen;
    screen.SetID(4);
    screen.SetDesc(QStringLiteral("泵站"));
    screen.SetPrev(3);
    screen.SetNext(5);
    // The lamp gets number 0 from AddPart and only its name is replaced, so the clone can fall
    // back to LED0.
    AddLamp(screen, 10)->SetName(QStringLiteral("Pump"));
    AddLamp(screen, 20);
    std::unique_ptr<CHMIFrame> pCopy = screen.Clone();
    EXPECT_EQ(pCopy->GetID(), 4);
    EXPECT_EQ(pCopy->GetName(), QStringLiteral("HMI4"));
    EXPECT_EQ(pCopy->GetDesc(), QStringLiteral("泵站"));
    EXPECT_EQ(pCopy->GetPrev(), 3);
    EXPECT_EQ(pCopy->GetNext(), 5);
    // Custom names are not kept; numbers and order are.
    EXPECT_EQ(Names(*pCopy), QStringList({"LED0", "LED1"}));
    EXPECT_EQ(pCopy->GetPartList()[0]->GetLeft(), 10);
    // Different addresses show that the clone owns lamps of its own and does not share them with
    // the source.
    EXPECT_NE(pCopy->GetPartList()[0].get(), screen.GetPartList()[0].get());
}

TEST_F(HMIFrameTest, ArchiveRecord)
{
    CHMIFrame screen;
    screen.SetID(3);
    screen.SetDesc(QStringLiteral("d"));
    screen.SetNext(4);
    screen.SetPrev(2);
    // The builder takes the next screen before the previous one, hence 4 and then 2. W(0) stands
    // for an empty element list, where a screen with one lamp begins its elements with W(1).
    const QByteArray expected = Screen(QStringLiteral("HMI3"), QStringLiteral("d"), 3, 4, 2, CFileBytes().W(0));
    EXPECT_EQ(Store(screen).toHex(), expected.toHex());
}

TEST_F(HMIFrameTest, LoadingReplacesTheElements)
{
    // One stored lamp; the screen held two before.
    const QByteArray elements = CFileBytes()
                                    .W(1)
                                    .NewClass("CLedGE")
                                    .Raw(ElementBase(QStringLiteral("LED5"), 5, 0, 30, 40, 12, 12))
                                    .Raw(LampPart(1, 1, true, false, 0, 3, InternalBitAddr()));
    CHMIFrame screen;
    AddLamp(screen);
    AddLamp(screen);
    // The numbers are the screen's own, next and previous: 9, 10 and 8. The stored name "Start"
    // must win over the HMI9 that the number alone would give.
    Load(screen, Screen(QStringLiteral("Start"), QString(), 9, 10, 8, elements));
    EXPECT_EQ(screen.GetID(), 9);
    EXPECT_EQ(screen.GetName(), QStringLiteral("Start"));
    EXPECT_EQ(screen.GetNext(), 10);
    EXPECT_EQ(screen.GetPrev(), 8);
    ASSERT_EQ(screen.GetPartList().size(), 1u);
    // The cast shows that the class name in the record produced a real lamp; the assertion after
    // it stops the test before a null pointer is read.
    const auto* pLamp = dynamic_cast<const CLedGE*>(screen.GetPartList().front().get());
    ASSERT_NE(pLamp, nullptr);
    // Loading keeps the stored number 5 and does not renumber the lamp to the free 0, as adding it
    // to an empty screen would.
    EXPECT_EQ(pLamp->GetName(), QStringLiteral("LED5"));
    EXPECT_EQ(pLamp->GetID(), 5);
    EXPECT_EQ(pLamp->GetLeft(), 30);
    EXPECT_EQ(pLamp->GetWidth(), 12);
    EXPECT_EQ(pLamp->m_Shape, 1);
    EXPECT_EQ(pLamp->m_Period, 3);
}

// After the screen number 5 come previous 4 and next 6 as 16-bit values, then an element count of
// 0, then the 0xFFFF that ends the focus order. With no elements there are no tables between the
// count and that end mark, so the record is 20 + 2 = 22 bytes.
TEST_F(HMIFrameTest, EmptyScreenIs22Bytes)
{
    CHMIFrame screen;
    screen.SetID(5);
    screen.SetPrev(4);
    screen.SetNext(6);
    CCompileContext context;
    context.SetDisplaySize(QSize(192, 64));
    screen.Compile(context);
    // Display 192 x 64: right and bottom edges 191 and 63.
    EXPECT_EQ(context.Image().toHex(), QByteArray("04000000"
                                                  "0000bf3f"
                                                  "05000000"
                                                  "04000600"
                                                  "00000000"
                                                  "ffff"));
    EXPECT_EQ(context.Image().size(), CHMIFrame::kEmptyRecordSize);
}

TEST_F(HMIFrameTest, ElementTablesAndFocusOrder)
{
    // Input orders 5, none, 2, 5: position 2 first, then the two 5s in list order.
    CHMIFrame screen;
    screen.SetID(2);
    const int orders[] = {5, CGraphElement::kNoInputOrder, 2, 5};
    // Lamp i gets left edge 10 * (i + 1) and top edge i, a pair that identifies its compiled
    // record later. The static text goes on with the pattern at 50, 4.
    for (int i = 0; i < 4; ++i)
        AddLamp(screen, 10 * (i + 1), i)->SetInputOrder(orders[i]);
    ASSERT_TRUE(screen.AddPart(std::make_unique<CStaticText>()));
    screen.GetPartList().back()->MoveTo(QPoint(50, 4));

    CCompileContext context;
    context.SetDisplaySize(QSize(192, 64));
    // This one byte moves the record to offset 1, which is why the positions below start with 1 +.
    AppendSingleByte(context.Image(), 0xEE);  // the record need not start aligned
    screen.Compile(context);
    const QByteArray image = context.Image();
    const QByteArray head = image.mid(1, 20);
    EXPECT_EQ(head.toHex(), QByteArray("04000000"
                                       "0000bf3f"
                                       "02000000"
                                       "01000100"
                                       "00000500"));
    // Type codes, then the focus order.
    EXPECT_EQ(image.mid(1 + 20 + 4 * 5, 2 * 5 + 8).toHex(), QByteArray("0000"
                                                                       "0000"
                                                                       "0000"
                                                                       "0000"
                                                                       "0200"
                                                                       "0200"
                                                                       "0000"
                                                                       "0300"
                                                                       "ffff"));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Table offsets count from the start of the image, not of the record, so they index the
        // image directly. They are multiples of 4 even though the record itself starts at offset
        // 1.
        const quint32 offset = qFromLittleEndian<quint32>(image.constData() + 1 + 20 + 4 * i);
        EXPECT_EQ(offset % 4, 0u);
        ASSERT_LT(offset + 4, quint32(image.size()));
        // Each record begins with its element's left and top edges.
        EXPECT_EQ(quint8(image[offset]), 10 * (i + 1));
        EXPECT_EQ(quint8(image[offset + 1]), i);
    }

    // Orders are compared unsigned: a negative order comes after every other.
    CHMIFrame negative;
    // Read as unsigned, -1 is the largest value, so this lamp follows the one with order 3, yet it
    // is still listed.
    AddLamp(negative, 10, 0)->SetInputOrder(-1);
    AddLamp(negative, 20, 1)->SetInputOrder(3);
    CCompileContext negativeContext;
    negative.Compile(negativeContext);
    // With two elements the focus order starts at 20 + 8 + 4 = 32 and holds position 1, position 0
    // and the end mark.
    EXPECT_EQ(negativeContext.Image().mid(20 + 4 * 2 + 2 * 2, 6).toHex(), QByteArray("0100"
                                                                                     "0000"
                                                                                     "ffff"));
}
