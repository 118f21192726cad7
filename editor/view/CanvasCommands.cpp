#include "editor/view/CanvasCommands.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"
#include "editor/view/CanvasGeometry.h"
#include "editor/view/DrawWnd.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/frame/HMIFrame.h"

#include <functional>

namespace {

struct CCanvasCommand {
    int m_Id;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*m_Run)(CDrawWnd&);
    // The least number of selected elements; -1: the command needs a screen only.
    int m_MinSelected;
};

// The minimum follows from the operation: aligning needs a second element as reference, and even
// spacing needs one between two outer ones. Nudges move by one unit, with negative y going up.
const CCanvasCommand kCanvasCommands[] = {
    {kCmdCopy, [](CDrawWnd& a_Canvas) { a_Canvas.Copy(); }, 1},
    {kCmdCut, [](CDrawWnd& a_Canvas) { a_Canvas.Cut(); }, 1},
    {kCmdDelete, [](CDrawWnd& a_Canvas) { a_Canvas.Delete(); }, 1},
    {kCmdSelectNone, [](CDrawWnd& a_Canvas) { a_Canvas.ClearSelection(true); }, 1},
    {kCmdBringToFront, [](CDrawWnd& a_Canvas) { a_Canvas.BringToFront(); }, 1},
    {kCmdSendToBack, [](CDrawWnd& a_Canvas) { a_Canvas.SendToBack(); }, 1},
    {kCmdAlignLeft, [](CDrawWnd& a_Canvas) { a_Canvas.AlignSelection(CanvasGeometry::kAlignLeft); }, 2},
    {kCmdAlignCentreH, [](CDrawWnd& a_Canvas) { a_Canvas.AlignSelection(CanvasGeometry::kAlignCentre); }, 2},
    {kCmdAlignRight, [](CDrawWnd& a_Canvas) { a_Canvas.AlignSelection(CanvasGeometry::kAlignRight); }, 2},
    {kCmdAlignTop, [](CDrawWnd& a_Canvas) { a_Canvas.AlignSelection(CanvasGeometry::kAlignTop); }, 2},
    {kCmdAlignCentreV, [](CDrawWnd& a_Canvas) { a_Canvas.AlignSelection(CanvasGeometry::kAlignMiddle); }, 2},
    {kCmdAlignBottom, [](CDrawWnd& a_Canvas) { a_Canvas.AlignSelection(CanvasGeometry::kAlignBottom); }, 2},
    {kCmdSpaceEvenlyH, [](CDrawWnd& a_Canvas) { a_Canvas.SpaceSelectionEvenly(false); }, 3},
    {kCmdSpaceEvenlyV, [](CDrawWnd& a_Canvas) { a_Canvas.SpaceSelectionEvenly(true); }, 3},
    {kCmdCentreH, [](CDrawWnd& a_Canvas) { a_Canvas.CenterSelection(CanvasGeometry::kCentreHorizontal); }, 1},
    {kCmdCentreV, [](CDrawWnd& a_Canvas) { a_Canvas.CenterSelection(CanvasGeometry::kCentreVertical); }, 1},
    {kCmdCentreBoth, [](CDrawWnd& a_Canvas) { a_Canvas.CenterSelection(CanvasGeometry::kCentreBoth); }, 1},
    {kCmdNudgeLeft, [](CDrawWnd& a_Canvas) { a_Canvas.MoveSelection(-1, 0); }, 1},
    {kCmdNudgeRight, [](CDrawWnd& a_Canvas) { a_Canvas.MoveSelection(1, 0); }, 1},
    {kCmdNudgeUp, [](CDrawWnd& a_Canvas) { a_Canvas.MoveSelection(0, -1); }, 1},
    {kCmdNudgeDown, [](CDrawWnd& a_Canvas) { a_Canvas.MoveSelection(0, 1); }, 1},
};

struct CPlaceCommand {
    int m_Id;
    int m_Type;
};

const CPlaceCommand kPlaceCommands[] = {
    {kCmdPlaceLamp, kTypeLamp},
    {kCmdPlaceFunctionKey, kTypeFunctionKey},
    {kCmdPlaceStaticText, kTypeStaticText},
    {kCmdPlaceDynamicText, kTypeDynamicText},
    {kCmdPlaceRegister, kTypeRegister},
    {kCmdPlaceBar, kTypeBar},
    {kCmdPlaceTrend, kTypeTrend},
    {kCmdPlacePicture, kTypePicture},
    {kCmdPlaceAscii, kTypeAscii},
    {kCmdPlaceEventList, kTypeEventList},
};

}  // namespace

void InstallCanvasCommands(CCommandActions& a_Commands, CDrawWnd& a_Canvas)
{
    CDrawWnd* pCanvas = &a_Canvas;
    for (const CCanvasCommand& command : kCanvasCommands) {
        const int minimum = command.m_MinSelected;
        // The cast to int keeps the comparison signed, so a minimum of -1 is met by an empty
        // selection too. With one element selected Copy is enabled, while aligning, which needs 2,
        // is not.
        a_Commands.SetHandler(
            command.m_Id, [pCanvas, run = command.m_Run] { run(*pCanvas); },
            [pCanvas, minimum] {
                return pCanvas->GetCurrentScreen() != nullptr && int(pCanvas->GetSelection().size()) >= minimum;
            });
    }
    // CanPaste alone decides here; the screen is not tested separately as it is for the other
    // commands.
    a_Commands.SetHandler(
        kCmdPaste, [pCanvas] { pCanvas->Paste(); }, [pCanvas] { return pCanvas->CanPaste(); });
    // The null test must come first, because the part list is read through the screen.
    a_Commands.SetHandler(
        kCmdSelectAll, [pCanvas] { pCanvas->SelectAll(); },
        [pCanvas] {
            return pCanvas->GetCurrentScreen() != nullptr && !pCanvas->GetCurrentScreen()->GetPartList().empty();
        });
    // A type is offered once its element class is built.
    for (const CPlaceCommand& command : kPlaceCommands) {
        const int type = command.m_Type;
        // Pictures go through ImportPicture, the other types through StartPlacing. The type is
        // captured by value, since the loop variable is gone when the handler runs.
        a_Commands.SetHandler(
            command.m_Id,
            [pCanvas, type] {
                if (type == kTypePicture)
                    pCanvas->ImportPicture();
                else
                    pCanvas->StartPlacing(type);
            },
            [pCanvas, type] { return pCanvas->GetCurrentScreen() != nullptr && CDrawWnd::IsTypeOffered(type); });
    }
}
