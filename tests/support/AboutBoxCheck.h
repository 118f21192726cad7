#pragma once
// The about box the download tools and the simulator share: open (modal,
// titled and labelled after the product), grabbed to a_GrabDirVariable's
// folder when that is set, then closed with its OK button.
#include <gtest/gtest.h>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

inline void CheckAndCloseAboutBox(const QWidget& a_Owner, const QString& a_Product, const char* a_GrabDirVariable)
{
    auto* box = a_Owner.findChild<QDialog*>(QStringLiteral("100"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("关于 ") + a_Product);
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(a_Product + QStringLiteral(" 1.0 版")));
    const QString grabDir = qEnvironmentVariable(a_GrabDirVariable);
    if (!grabDir.isEmpty())
        box->grab().save(QDir(grabDir).filePath(QStringLiteral("about.png")));

    auto* ok = box->findChild<QPushButton*>(QStringLiteral("1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    ok->click();
}
