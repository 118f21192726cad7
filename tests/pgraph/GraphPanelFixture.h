#pragma once
// What the bar and trend panel tests share: the panel fixture with a view
// that also passes its size refresh on to the panel, as the form view does
// for the panel it shows, and choices made in a list as the user makes them.
#include "../panels/PanelFixture.h"

#include <QComboBox>
#include <QDir>

class CGraphView : public CFakeView {
public:
    qintptr OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam) override
    {
        if (a_Message == ENotifyMessage::RefreshSize) {
            ++m_SizeRefreshed;
            if (m_pPanel != nullptr)
                m_pPanel->RefreshSize();
            return 0;
        }
        return CFakeView::OnViewNotify(a_Message, a_WParam, a_LParam);
    }

    int m_SizeRefreshed = 0;
};

class CGraphPanelTestBase : public CPanelTestBase {
protected:
    // The item chosen from the open list.
    static void Choose(QComboBox* a_pCombo, const QString& a_Text)
    {
        const int index = a_pCombo->findText(a_Text);
        ASSERT_GE(index, 0) << a_Text.toStdString();
        a_pCombo->setCurrentIndex(index);
        emit a_pCombo->activated(index);
    }

    static QStringList Items(const QComboBox* a_pCombo)
    {
        QStringList items;
        for (int i = 0; i < a_pCombo->count(); ++i)
            items << a_pCombo->itemText(i);
        return items;
    }

    // Panels are looked at by saving them when QV_PANEL_PICTURES names a folder.
    static void SavePicture(QWidget& a_Widget, const QString& a_Name)
    {
        const QString folder = qEnvironmentVariable("QV_PANEL_PICTURES");
        if (!folder.isEmpty())
            a_Widget.grab().save(QDir(folder).filePath(a_Name));
    }

    // Types over a field's text and leaves the field.
    static void Enter(QLineEdit* a_pField, const QString& a_Keys)
    {
        TypeInto(a_pField, a_Keys);
        LeaveField(a_pField);
    }

    CGraphView m_GraphView;
    CScopedNotifySinks m_GraphSinks{&m_GraphView, nullptr, &m_GraphView};
};
