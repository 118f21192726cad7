/*
 * Runs a canvas in a test without the application's form view, over a project that the test host
 * owns. The fixture registers one recorder as view, frame and document sink, makes the host's
 * project the current one, fills it with two screens and then gives the host to the canvas. Calls
 * the canvas makes on its host change the current screen or are noted in the host's lists, which a
 * test reads afterwards. The host's screen pointer is borrowed from its project, so the two have
 * to stay together. The fixture's members depend on each other in the order in which they are
 * declared.
 */
#pragma once
// A canvas over a project of its own: the host that the form view would be,
// the notifications it records, and helpers to make elements.
#include "editor/view/CanvasHost.h"
#include "editor/view/DrawWnd.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/GraphElement.h"
#include "model/frame/HMIFrame.h"
#include "model/notify/Notify.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QSize>
#include <QTest>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// GoogleTest uses this operator to print a rectangle when a comparison fails; the four numbers are
// the edges, not a position and a size.
inline std::ostream& operator<<(std::ostream& a_Out, const CRect& a_Rect)
{
    return a_Out << "(" << a_Rect.left << ", " << a_Rect.top << ", " << a_Rect.right << ", " << a_Rect.bottom << ")";
}

// Every notification in the order it came, with its parameters.
struct CRecordedNotice {
    ENotifyMessage m_Message;
    // Both parameters are kept as plain numbers. If one carries a pointer, nothing here keeps its
    // target alive.
    quintptr m_WParam;
    qintptr m_LParam;
};

// View and frame notices go to separate lists, so the order is kept within each list but not
// between the two. Both handlers answer 0.
class CRecordingSinks : public CViewSink, public CFrameSink, public CDocumentSink {
public:
    qintptr OnViewNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam) override
    {
        m_ViewNotices.push_back({a_Message, a_WParam, a_LParam});
        return 0;
    }
    qintptr OnFrameNotify(ENotifyMessage a_Message, quintptr a_WParam, qintptr a_LParam) override
    {
        m_FrameNotices.push_back({a_Message, a_WParam, a_LParam});
        return 0;
    }
    // Holds the last value only: a later false wipes out an earlier true.
    void SetModifiedFlag(bool a_bModified) override { m_bModified = a_bModified; }

    // Drops the parameters so that a test can compare the bare sequence of messages with an
    // expected list.
    std::vector<ENotifyMessage> ViewMessages() const
    {
        std::vector<ENotifyMessage> messages;
        for (const CRecordedNotice& notice : m_ViewNotices)
            messages.push_back(notice.m_Message);
        return messages;
    }

    std::vector<CRecordedNotice> m_ViewNotices;
    std::vector<CRecordedNotice> m_FrameNotices;
    bool m_bModified = false;
};

class CTestCanvasHost : public CCanvasHost {
public:
    CRH450Project* GetProject() const override { return m_pProject.get(); }
    CHMIFrame* GetCurrentScreen() const override { return m_pScreen; }
    bool AddElement(std::unique_ptr<CGraphElement> a_pElement) override
    {
        // The element belongs to this call from the start. Without a screen the test stops before
        // the move, and the element is destroyed on return. The modified flag is raised only after
        // AddPart has succeeded.
        if (m_pScreen == nullptr || !m_pScreen->AddPart(std::move(a_pElement)))
            return false;
        SetModified();
        return true;
    }
    bool RemoveElement(CGraphElement* a_pElement) override
    {
        SetModified();
        return m_pScreen != nullptr && m_pScreen->RemovePart(a_pElement);
    }
    void SetModified() override { SetActiveDocModified(true); }
    void RemoveElementItem(CGraphElement* a_pElement) override
    {
        // The element must still be whole here, and no longer selected.
        m_RemovedItems.push_back({a_pElement, a_pElement->GetName(), a_pElement->IsSelected()});
    }
    void ShowMessage(int a_TextId) override { m_Messages.push_back(a_TextId); }
    QString ChoosePictureFile() override { return m_PictureFile; }

    // Name and selection are copied at the moment of the call, so they can be read after the
    // element is gone; by then the pointer is good for comparing only.
    struct CRemovedItem {
        CGraphElement* m_pElement;
        QString m_Name;
        bool m_bWasSelected;
    };

    std::unique_ptr<CRH450Project> m_pProject = std::make_unique<CRH450Project>();
    CHMIFrame* m_pScreen = nullptr;
    std::vector<CRemovedItem> m_RemovedItems;
    std::vector<int> m_Messages;
    // Set by a test beforehand; ChoosePictureFile hands it back as if the user had picked it.
    QString m_PictureFile;
};

// A canvas on a 192 x 64 panel with screens 1 and 2, screen 1 current.
class CCanvasFixture {
public:
    explicit CCanvasFixture(QSize a_Display = QSize(192, 64))
        : m_Sinks(&m_Recorder, &m_Recorder, &m_Recorder), m_CurrentProject(m_Host.m_pProject.get())
    {
        CEditorSession::Get().SetDisplaySize(a_Display);
        m_Host.m_pProject->SetProjectPath(QStringLiteral("/projects/demo.QVP"));
        for (quint16 number : {quint16(1), quint16(2)}) {
            auto pScreen = std::make_unique<CHMIFrame>();
            pScreen->SetID(number);
            m_Host.m_pProject->AddScreen(std::move(pScreen));
        }
        m_Host.m_pScreen = m_Host.m_pProject->FindScreen(1);
        m_Canvas.SetHost(&m_Host);
        // The default panel gives 192 / 4 * 8 = 384 by 64 / 4 * 8 = 128, twice its size. The
        // division comes first, so a width of 130 would count as 128 and give 256.
        m_Canvas.resize(a_Display.width() / 4 * 8, a_Display.height() / 4 * 8);
    }

    CHMIFrame& Screen() { return *m_Host.m_pScreen; }
    void SwitchToScreen(quint16 a_Number)
    {
        // The selection is cleared while the old screen is still current, so the canvas does not
        // carry selected elements over to a screen they are not on.
        m_Canvas.ClearSelection(false);
        m_Host.m_pScreen = m_Host.m_pProject->FindScreen(a_Number);
    }

    // Adds an element of the kind to the current screen at the rectangle.
    template <class T>
    T* Add(const CRect& a_Rect)
    {
        // Goes straight to the screen and not through the host's AddElement, so the host does not
        // raise the modified flag. The plain pointer is taken before the move, which leaves
        // pElement null; the screen owns the element afterwards.
        auto pElement = std::make_unique<T>();
        pElement->SetRect(a_Rect);
        T* pAdded = pElement.get();
        Screen().AddPart(std::move(pElement));
        return pAdded;
    }

    // Order matters: the sinks need the recorder, the current project needs the host, and
    // destruction runs backwards, so the canvas goes first while its host, project and sinks still
    // exist.
    CScopedEditorSession m_Session;
    CRecordingSinks m_Recorder;
    CScopedNotifySinks m_Sinks;
    CTestCanvasHost m_Host;
    CScopedCurrentProject m_CurrentProject;
    CDrawWnd m_Canvas;
};
