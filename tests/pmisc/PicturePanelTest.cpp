// The picture panel: its size fields stop at the display edge, the threshold
// slider and field follow each other, and every change repaints the picture.
#include "tests/panels/PanelFixture.h"

#include "editor/panels/PicturePropDlg.h"
#include "editor/panels/PositionDlg.h"
#include "model/element/PictureGE.h"

#include <QCheckBox>
#include <QSlider>
#include <QToolButton>

namespace {

class PicturePanelTest : public CPanelTestBase {
protected:
    PicturePanelTest()
    {
        CEditorSession::Get().SetDisplaySize(QSize(192, 128));
        m_Picture.SetRect(CRect(40, 100, 40 + 32, 100 + 24));
        InstallCanvasInvalidate([this](CGraphElement* a_pElement) {
            EXPECT_EQ(a_pElement, &m_Picture);
            ++m_Repaints;
        });
        m_View.m_pPanel = &m_Panel;
        m_Panel.resize(620, 190);
        m_Panel.show();
    }
    ~PicturePanelTest() override { InstallCanvasInvalidate({}); }

    CPictureGE m_Picture;
    CPicturePropDlg m_Panel;
    int m_Repaints = 0;
};

TEST_F(PicturePanelTest, SelectingAPictureLoadsItWithRangesToTheDisplayEdge)
{
    m_Picture.SetCritical(77);
    m_Picture.SetReverse(true);
    m_Panel.SetElement(&m_Picture);
    SavePanelPicture(m_Panel, QStringLiteral("picture_panel.png"));
    EXPECT_EQ(m_Panel.WidthEdit()->text(), QStringLiteral("32"));
    EXPECT_EQ(m_Panel.HeightEdit()->text(), QStringLiteral("24"));
    EXPECT_EQ(m_Panel.WidthEdit()->GetMin(), 16);
    EXPECT_EQ(m_Panel.WidthEdit()->GetMax(), 152);
    EXPECT_EQ(m_Panel.HeightEdit()->GetMin(), 16);
    EXPECT_EQ(m_Panel.HeightEdit()->GetMax(), 28);
    EXPECT_EQ(m_Panel.ThresholdEdit()->text(), QStringLiteral("77"));
    EXPECT_EQ(m_Panel.ThresholdSlider()->value(), 77);
    EXPECT_EQ(m_Panel.ThresholdSlider()->maximum(), 255);
    EXPECT_TRUE(m_Panel.CompressCheck()->isChecked());
    EXPECT_TRUE(m_Panel.ReverseCheck()->isChecked());
    EXPECT_EQ(m_Panel.PositionPage()->YEdit()->text(), QStringLiteral("100"));
    EXPECT_EQ(m_Repaints, 0);
    EXPECT_FALSE(m_View.m_bModified);

    // A height past the display edge is refused as it is typed.
    TypeInto(m_Panel.HeightEdit(), QStringLiteral("29"));
    EXPECT_EQ(m_Picture.GetHeight(), 2);
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("输入越界,可输入范围 ( 16-28 )")});
    LeaveField(m_Panel.HeightEdit());
    EXPECT_EQ(m_Panel.HeightEdit()->text(), QStringLiteral("16"));
    EXPECT_EQ(m_Picture.GetHeight(), 16);
    TypeInto(m_Panel.HeightEdit(), QStringLiteral("28"));
    EXPECT_EQ(m_Picture.GetHeight(), 28);

    // Detaching, or selecting nothing, leaves the last values visible.
    m_Panel.SetElement(nullptr);
    EXPECT_EQ(m_Panel.GetElement(), nullptr);
    EXPECT_EQ(m_Panel.ThresholdEdit()->text(), QStringLiteral("77"));
}

TEST_F(PicturePanelTest, APictureSmallerThanTheUsualMinimumShowsItsOwnSize)
{
    m_Picture.SetRect(CRect(0, 0, 10, 8));
    m_Panel.SetElement(&m_Picture);
    EXPECT_EQ(m_Panel.WidthEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(m_Panel.HeightEdit()->text(), QStringLiteral("8"));
    EXPECT_EQ(m_Picture.GetWidth(), 10);
    EXPECT_FALSE(m_View.m_bModified);
}

TEST_F(PicturePanelTest, TheThresholdSliderAndFieldFollowEachOther)
{
    m_Panel.SetElement(&m_Picture);
    QSlider* pSlider = m_Panel.ThresholdSlider();
    QTest::keyClick(pSlider, Qt::Key_Right);
    EXPECT_EQ(m_Picture.GetCritical(), 129);
    EXPECT_EQ(m_Panel.ThresholdEdit()->text(), QStringLiteral("129"));
    QTest::keyClick(pSlider, Qt::Key_PageUp);
    EXPECT_EQ(m_Picture.GetCritical(), 145);
    EXPECT_EQ(m_Panel.ThresholdEdit()->text(), QStringLiteral("145"));

    TypeInto(m_Panel.ThresholdEdit(), QStringLiteral("40"));
    EXPECT_EQ(m_Picture.GetCritical(), 40);
    EXPECT_EQ(pSlider->value(), 40);
    // Above 255 the field refuses the digit and keeps what stood.
    QTest::keyClicks(m_Panel.ThresholdEdit(), QStringLiteral("0"));
    EXPECT_EQ(m_Panel.ThresholdEdit()->text(), QStringLiteral("40"));
    EXPECT_EQ(m_Picture.GetCritical(), 40);
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("输入越界,可输入范围 ( 0-255 )")});
    // The spin steps the field, and the slider with it.
    QTest::mouseClick(m_Panel.ThresholdSpin()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(m_Picture.GetCritical(), 41);
    EXPECT_EQ(pSlider->value(), 41);
    EXPECT_GT(m_Repaints, 0);
}

TEST_F(PicturePanelTest, ChangesRepaintThePictureOnTheCanvas)
{
    m_Panel.SetElement(&m_Picture);
    ClickCheck(m_Panel.ReverseCheck());
    EXPECT_TRUE(m_Picture.IsReverse());
    EXPECT_EQ(m_Repaints, 2);  // before and after
    // The canvas draws the picture itself; the project must still be saved.
    EXPECT_EQ(m_View.m_ElementChanged, 0);
    EXPECT_TRUE(m_View.m_bModified);

    m_View.m_bModified = false;
    ClickCheck(m_Panel.CompressCheck());
    EXPECT_FALSE(m_Picture.m_bCompress);
    EXPECT_EQ(m_Repaints, 2);  // compression is not previewed
    EXPECT_TRUE(m_View.m_bModified);
}

TEST_F(PicturePanelTest, SizeAndPositionKeepThePictureInsideTheDisplay)
{
    m_Panel.SetElement(&m_Picture);
    // Wider: the picture may no longer move as far right.
    TypeInto(m_Panel.WidthEdit(), QStringLiteral("100"));
    EXPECT_EQ(m_Picture.GetWidth(), 100);
    EXPECT_EQ(m_Panel.PositionPage()->XEdit()->GetMax(), 92);
    EXPECT_EQ(m_Picture.GetLeft(), 40);

    // Moved right: it may no longer grow as wide.
    TypeInto(m_Panel.PositionPage()->XEdit(), QStringLiteral("90"));
    EXPECT_EQ(m_Picture.GetLeft(), 90);
    EXPECT_EQ(m_Panel.WidthEdit()->GetMax(), 102);
    TypeInto(m_Panel.WidthEdit(), QStringLiteral("103"));
    EXPECT_EQ(m_Picture.GetWidth(), 10);
    EXPECT_EQ(m_Prompts.Messages(), QStringList{QStringLiteral("输入越界,可输入范围 ( 16-102 )")});
    EXPECT_LE(m_Picture.GetLeft() + m_Picture.GetWidth(), 192);
}

}  // namespace
