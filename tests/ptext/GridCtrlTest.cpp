// The grid as a user edits it: typing into a cell and pressing Enter, with
// the owner's check deciding what stands.
#include "TextPanelFixture.h"

#include <QSignalSpy>

namespace {

// Each test gets a new grid of four rows and two columns, where only column 0 is set numeric, so
// one edit can be compared between a filtered and an unfiltered column.
class GridCtrlTest : public ::testing::Test {
protected:
    GridCtrlTest()
    {
        m_Grid.SetColumns({QStringLiteral("数值"), QStringLiteral("内容")}, {40, 172});
        m_Grid.setRowCount(4);
        m_Grid.SetColumnNumeric(0, true);
        m_Grid.resize(240, 160);
        m_Grid.show();
    }

    // The leading :: reaches the shared helper, because this member hides the free function of the
    // same name inside the fixture.
    void TypeIntoCell(int a_Row, int a_Column, const QString& a_Keys)
    {
        ::TypeIntoCell(m_Grid, a_Row, a_Column, a_Keys);
    }

    CGridCtrl m_Grid;
};

TEST_F(GridCtrlTest, HeaderAndQuietWrites)
{
    EXPECT_EQ(m_Grid.columnCount(), 2);
    EXPECT_EQ(m_Grid.horizontalHeaderItem(1)->text(), QStringLiteral("内容"));
    EXPECT_EQ(m_Grid.columnWidth(0), 40);
    EXPECT_EQ(m_Grid.CellText(3, 1), QString());
    // The spy is attached before the write, so a count of 0 shows that SetCellText itself emits
    // nothing.
    QSignalSpy edited(&m_Grid, &CGridCtrl::cellEdited);
    m_Grid.SetCellText(3, 1, QStringLiteral("关"));
    EXPECT_EQ(m_Grid.CellText(3, 1), QStringLiteral("关"));
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(GridCtrlTest, NumericCellsTakeDigitsOnly)
{
    QSignalSpy edited(&m_Grid, &CGridCtrl::cellEdited);
    // The keys a and - are dropped one by one while 1 and 2 stay, which leaves 12.
    TypeIntoCell(0, 0, QStringLiteral("1a-2"));
    EXPECT_EQ(m_Grid.CellText(0, 0), QStringLiteral("12"));
    TypeIntoCell(0, 1, QStringLiteral("a-2"));
    EXPECT_EQ(m_Grid.CellText(0, 1), QStringLiteral("a-2"));
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited[0], (QList<QVariant>{0, 0}));
    EXPECT_EQ(edited[1], (QList<QVariant>{0, 1}));
}

TEST_F(GridCtrlTest, TheCheckRefusesOrChangesAnEdit)
{
    QList<QString> seen;
    // The check gets the text by reference, so it can rewrite what is stored as well as refuse it
    // by returning false.
    m_Grid.SetEditCheck([&](int a_Row, int a_Column, QString& a_Text) {
        seen.append(QStringLiteral("%1,%2:%3").arg(a_Row).arg(a_Column).arg(a_Text));
        if (a_Column == 0)
            return a_Text.toInt() <= 1;
        a_Text.truncate(3);
        return true;
    });
    QSignalSpy edited(&m_Grid, &CGridCtrl::cellEdited);
    // This write never shows up in seen, so text set by code does not pass through the check.
    m_Grid.SetCellText(1, 0, QStringLiteral("1"));

    TypeIntoCell(1, 0, QStringLiteral("2"));
    EXPECT_EQ(m_Grid.CellText(1, 0), QStringLiteral("1"));  // refused: the old text stays
    EXPECT_EQ(edited.count(), 0);

    // An empty string converts to 0, which is within the limit of 1, so the check accepts it.
    TypeIntoCell(1, 0, QString());
    EXPECT_EQ(m_Grid.CellText(1, 0), QString());  // emptying a cell is an edit too
    TypeIntoCell(2, 1, QStringLiteral("abcdef"));
    EXPECT_EQ(m_Grid.CellText(2, 1), QStringLiteral("abc"));
    EXPECT_EQ(edited.count(), 2);
    // The check runs three times for two accepted edits, and seen holds abcdef because it is
    // recorded before the cut to three characters.
    EXPECT_EQ(seen, (QList<QString>{QStringLiteral("1,0:2"), QStringLiteral("1,0:"), QStringLiteral("2,1:abcdef")}));
}

TEST_F(GridCtrlTest, AReadOnlyListSelectsWholeRows)
{
    m_Grid.SetEditable(false);
    m_Grid.SetCellText(2, 0, QStringLiteral("2"));
    EXPECT_EQ(m_Grid.SelectedRow(), -1);
    const QRect cell = m_Grid.visualRect(m_Grid.model()->index(2, 1));
    QTest::mouseDClick(m_Grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(m_Grid.SelectedRow(), 2);
    EXPECT_EQ(m_Grid.indexWidget(m_Grid.model()->index(2, 1)), nullptr);  // no editor opened
    // One selected row gives two indexes, one for each column.
    EXPECT_EQ(m_Grid.selectionModel()->selectedIndexes().size(), 2);
}

}  // namespace
