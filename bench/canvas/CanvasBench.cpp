// Dragging a selection of 64 elements across the canvas in a shown window:
// each case times a mouse move from the window system until the canvas has
// been repainted and the window flushed (goal: under 4 ms). The second case
// also draws every element again at each move (the cost if the outlines
// could not be kept apart from the picture of the screen).
#include "bench/common/BenchMain.h"
#include "editor/view/CanvasHost.h"
#include "editor/view/DrawWnd.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/frame/HMIFrame.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

class CBenchHost : public CCanvasHost {
public:
    CRH450Project* GetProject() const override { return m_pProject.get(); }
    CHMIFrame* GetCurrentScreen() const override { return m_pScreen; }
    bool AddElement(std::unique_ptr<CGraphElement> a_pElement) override
    {
        return m_pScreen->AddPart(std::move(a_pElement));
    }
    bool RemoveElement(CGraphElement* a_pElement) override { return m_pScreen->RemovePart(a_pElement); }
    void SetModified() override {}
    void RemoveElementItem(CGraphElement*) override {}
    void ShowMessage(int) override {}
    QString ChoosePictureFile() override { return {}; }

    std::unique_ptr<CRH450Project> m_pProject = std::make_unique<CRH450Project>();
    CHMIFrame* m_pScreen = nullptr;
};

// Counts the paints of a widget.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* a_pWidget) { a_pWidget->installEventFilter(this); }
    int m_Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* a_pEvent) override
    {
        if (a_pEvent->type() == QEvent::Paint)
            ++m_Paints;
        return false;
    }
};

// A 240 x 128 panel with 64 lamps and texts in an 8 x 8 block, all selected,
// on a canvas in a window of its own.
class CBenchCanvas {
public:
    CBenchCanvas() : m_Current(m_Host.m_pProject.get()), m_Canvas(&m_Window), m_Paints(&m_Canvas)
    {
        CEditorSession::Get().SetDisplaySize(QSize(240, 128));
        auto pScreen = std::make_unique<CHMIFrame>();
        m_Host.m_pScreen = pScreen.get();
        m_Host.m_pProject->AddScreen(std::move(pScreen));
        m_Canvas.SetHost(&m_Host);
        m_Canvas.setGeometry(0, 0, 480, 256);
        m_Window.resize(480, 256);
        for (int i = 0; i < 64; ++i) {
            std::unique_ptr<CGraphElement> pElement;
            if (i % 2 == 0)
                pElement = std::make_unique<CLedGE>();
            else
                pElement = std::make_unique<CStaticText>();
            pElement->SetRect(CRect(QPoint(8 + (i % 8) * 16, 8 + (i / 8) * 12), QSize(12, 8)));
            CGraphElement* pAdded = pElement.get();
            m_Host.m_pScreen->AddPart(std::move(pElement));
            m_Canvas.AddToSelection(pAdded, false);
        }
        m_Window.show();
        m_bShown = QTest::qWaitForWindowExposed(&m_Window);
    }

    // Processes events until the canvas has painted once more.
    bool WaitForPaint(int a_PaintsBefore)
    {
        for (int round = 0; round < 1000 && m_Paints.m_Paints == a_PaintsBefore; ++round)
            QCoreApplication::processEvents();
        return m_Paints.m_Paints != a_PaintsBefore;
    }

    CScopedEditorSession m_Session;
    CBenchHost m_Host;
    CScopedCurrentProject m_Current;
    QWidget m_Window;
    CDrawWnd m_Canvas;
    CPaintCounter m_Paints;
    bool m_bShown = false;
};

void DragGroup(benchmark::State& a_State, bool a_bRedrawElements)
{
    CBenchCanvas bench;
    if (!bench.m_bShown) {
        a_State.SkipWithError("the window was not shown");
        return;
    }
    QWindow* pWindow = bench.m_Window.windowHandle();
    // Canvas pixels: twice the display's; the press lands on the first lamp.
    const QPoint start(20, 20);
    QTest::mousePress(pWindow, Qt::LeftButton, {}, start);
    int step = 0;
    for (auto _ : a_State) {
        // To and fro over 40 display pixels: every move changes the offset.
        const QPoint to(start.x() + 8 + (step++ % 10) * 8, start.y());
        const int paints = bench.m_Paints.m_Paints;
        QTest::mouseMove(pWindow, to);
        if (a_bRedrawElements)
            bench.m_Canvas.Redraw();
        if (!bench.WaitForPaint(paints)) {
            a_State.SkipWithError("the move did not repaint the canvas");
            break;
        }
    }
    if (bench.m_Canvas.GetDragOffset().isNull())
        a_State.SkipWithError("the moves dragged nothing");
    QTest::mouseRelease(pWindow, Qt::LeftButton, {}, start);
}

void BM_DragGroupOf64(benchmark::State& a_State)
{
    DragGroup(a_State, false);
}
BENCHMARK(BM_DragGroupOf64)->Unit(benchmark::kMillisecond);

void BM_DragGroupOf64RedrawingElements(benchmark::State& a_State)
{
    DragGroup(a_State, true);
}
BENCHMARK(BM_DragGroupOf64RedrawingElements)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunBenchmarksIn<QApplication>(argc, argv);
}
