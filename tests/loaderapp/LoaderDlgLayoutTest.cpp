/*
 * Builds CLoaderDlg with scripted prompts in place of real message boxes and inspects the finished
 * widget tree. Controls are looked up by the object name that ControlName makes from their id, so
 * a renamed or missing control shows up as a null pointer. The first test runs over both variants
 * and checks geometry and titles; the others cover the package path and the about box.
 */
#include "loader/app/LoaderDlg.h"
#include "loader/app/TextProgressCtrl.h"
#include "loader/core/Clock.h"
#include "tests/loaderapp/ScriptedPrompts.h"
#include "tests/support/AboutBoxCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const CLoaderVariant* m_Variant;
    std::vector<int> m_Controls;
    std::vector<const char*> m_Groups;
};

// A widget's own position is relative to its direct parent. Mapping the top-left corner gives
// controls at different nesting depths one common origin, without which the overlap check would
// compare unrelated coordinates.
QRect RectInDialog(const QWidget* a_Widget, const QWidget* a_Dialog)
{
    return QRect(a_Widget->mapTo(a_Dialog, QPoint(0, 0)), a_Widget->size());
}

}  // namespace

// Every control of the template is present under its id, visible, inside
// the fixed dialog size and clear of the others.
TEST(LoaderDlgLayout, ControlsFitTheDialogWithoutOverlap)
{
    const LayoutCase cases[] = {
        {&g_LoaderVariant, {IDC_PROGRESS, IDC_DOWNLOAD, IDC_FORCE_GUI}, {"进度"}},
        {&g_TransferVariant,
         {IDC_PACKAGE_PATH, IDC_CHOOSE_PACKAGE, IDC_FORCE_GUI, IDC_PROGRESS, IDC_DOWNLOAD},
         {"下载设置", "下载"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.m_Variant->m_Name);
        // Declared before the dialog that takes it, so it is destroyed after it.
        CScriptedPrompts prompts;
        CLoaderDlg dialog(*c.m_Variant, QString(), prompts, SystemClock());
        // isVisible() is true only once the window holding the control is shown.
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), c.m_Variant->Name());
        EXPECT_EQ(dialog.size(), c.m_Variant->m_DialogSize);

        std::vector<QRect> rects;
        for (int id : c.m_Controls) {
            auto* control = dialog.findChild<QWidget*>(ControlName(id));
            ASSERT_NE(control, nullptr) << id;
            EXPECT_TRUE(control->isVisible()) << id;
            const QRect rect = RectInDialog(control, &dialog);
            EXPECT_TRUE(dialog.rect().contains(rect)) << id;
            // A widget without a minimum size hint reports -1 and passes.
            EXPECT_GE(control->height(), control->minimumSizeHint().height()) << id;
            // Comparing with the earlier controls only covers each pair once: five controls give
            // 0+1+2+3+4 = 10 comparisons.
            for (const QRect& other : rects)
                EXPECT_FALSE(rect.intersects(other)) << id;
            rects.push_back(rect);
        }
        const auto groups = dialog.findChildren<QGroupBox*>();
        // Must stop here on a mismatch, since the loop below indexes groups by the expected count.
        // The expected titles have to follow the order in which findChildren returns the boxes.
        ASSERT_EQ(groups.size(), qsizetype(c.m_Groups.size()));
        for (size_t i = 0; i < c.m_Groups.size(); ++i)
            EXPECT_EQ(groups[qsizetype(i)]->title(), QString::fromUtf8(c.m_Groups[i]));

        // QV_LOADERAPP_GRAB_DIR=<dir> keeps a picture of each dialog for a look.
        const QString grabDir = qEnvironmentVariable("QV_LOADERAPP_GRAB_DIR");
        if (!grabDir.isEmpty()) {
            // Position 2 of 0 to 5 puts the bar at 40%, so the picture shows both the filled and
            // the empty part.
            dialog.Progress()->SetRange(0, 5);
            dialog.Progress()->SetPos(2);
            dialog.Progress()->SetWindowText(QStringLiteral("下载用户数据:"));
            dialog.grab().save(QDir(grabDir).filePath(c.m_Variant->Name() + QStringLiteral(".png")));
        }
    }
}

TEST(LoaderDlgLayout, TransferShowsThePathFromItsCommandLineReadOnly)
{
    CScriptedPrompts prompts;
    CLoaderDlg dialog(g_TransferVariant, QStringLiteral("/data/demo.qv"), prompts, SystemClock());
    auto* edit = dialog.findChild<QLineEdit*>(ControlName(IDC_PACKAGE_PATH));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("/data/demo.qv"));
    EXPECT_TRUE(edit->isReadOnly());
}

TEST(LoaderDlgLayout, AboutItemOpensTheAboutBox)
{
    CScriptedPrompts prompts;
    CLoaderDlg dialog(g_LoaderVariant, QString(), prompts, SystemClock());
    dialog.show();
    auto* about = dialog.findChild<QAction*>(ControlName(IDM_ABOUTBOX));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), QStringLiteral("关于 Borelink(&A)..."));
    about->trigger();

    CheckAndCloseAboutBox(dialog, QStringLiteral("Borelink"), "QV_LOADERAPP_GRAB_DIR");
    // The closed box must still exist as a hidden child of the dialog; a box deleted on closing
    // would fail the null check.
    auto* box = dialog.findChild<QDialog*>(QStringLiteral("100"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
}
