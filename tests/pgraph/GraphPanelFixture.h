#pragma once
// What the bar and trend panel tests share: the panel fixture with a view
// that also passes its size refresh on to the panel, as the form view does
// for the panel it shows.
#include "../panels/PanelFixture.h"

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
    // Types over a field's text and leaves the field.
    static void Enter(QLineEdit* a_pField, const QString& a_Keys)
    {
        TypeInto(a_pField, a_Keys);
        LeaveField(a_pField);
    }

    CGraphView m_GraphView;
    CScopedNotifySinks m_GraphSinks{&m_GraphView, nullptr, &m_GraphView};
};
