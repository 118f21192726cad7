#pragma once
// What GUI tests share: readable QString failures, and a combo box choice
// as the user makes it (the selection, then its handler).
#include <gtest/gtest.h>
#include <QComboBox>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& a_Text, std::ostream* a_pOut)
{
    *a_pOut << '"' << a_Text.toStdString() << '"';
}

inline void Choose(QComboBox* a_pCombo, int a_Index)
{
    ASSERT_LT(a_Index, a_pCombo->count());
    a_pCombo->setCurrentIndex(a_Index);
    emit a_pCombo->activated(a_Index);
}

inline void Choose(QComboBox* a_pCombo, const QString& a_Text)
{
    const int index = a_pCombo->findText(a_Text);
    ASSERT_GE(index, 0) << a_Text.toStdString();
    Choose(a_pCombo, index);
}
