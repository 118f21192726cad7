// Dragging a selection of 64 elements across the canvas: each mouse move
// recomputes the drag offset and repaints the canvas (goal: under 4 ms).
// The second case also draws every element again at each move (the cost
// if the outlines could not be kept apart from the picture of the screen).
#include "editor/view/CanvasHost.h"
#include "editor/view/DrawWnd.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/frame/HMIFrame.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QApplication>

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

// A 240 x 128 panel with 64 lamps and texts in an 8 x 8 block, all selected.
class CBenchCanvas {
public:
    CBenchCanvas() : m_Current(m_Host.m_pProject.get())
    {
        CEditorSession::Get().SetDisplaySize(QSize(240, 128));
        auto pScreen = std::make_unique<CHMIFrame>();
        m_Host.m_pScreen = pScreen.get();
        m_Host.m_pProject->AddScreen(std::move(pScreen));
        m_Canvas.SetHost(&m_Host);
        m_Canvas.resize(480, 256);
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
        m_Canvas.RenderFrame();
    }

    CScopedEditorSession m_Session;
    CBenchHost m_Host;
    CScopedCurrentProject m_Current;
    CDrawWnd m_Canvas;
};

void DragGroup(benchmark::State& a_State, bool a_bRedrawElements)
{
    CBenchCanvas bench;
    CDrawWnd& canvas = bench.m_Canvas;
    CCanvasTool* pTool = canvas.FindCurrentTool();
    const QPoint start(10, 10);
    pTool->SetLastPoint(start * 2);
    pTool->OnLButtonDown(canvas, {}, start);
    int step = 0;
    for (auto _ : a_State) {
        // To and fro over 40 display pixels: every move changes the offset.
        const int x = start.x() + 4 + (step++ % 10) * 4;
        pTool->SetLastPoint(QPoint(x, start.y()) * 2);
        pTool->OnMouseMove(canvas, {}, QPoint(x, start.y()));
        if (a_bRedrawElements)
            canvas.Redraw();
        // What the paint event draws.
        benchmark::DoNotOptimize(canvas.RenderFrame());
    }
    pTool->OnLButtonUp(canvas, {}, start);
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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
