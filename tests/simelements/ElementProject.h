#pragma once
// The element types on screens of their own in the fixture project, fed from
// the panel's LW words.
#include "tests/simscreen/PanelProject.h"

#include "model/element/AsciiGE.h"
#include "model/element/BarGE.h"
#include "model/element/DynamicText.h"
#include "simulator/core/lcd/Surface.h"

#include <string>

class ElementProjectTest : public PanelProjectTest {
protected:
    // Shows screen a_Number from the start.
    void StartOn(int a_Number)
    {
        m_Project.GetGlobalSetting().SetInitialScreen(a_Number);
        StartPanel();
        ASSERT_EQ(ShownScreen(), a_Number);
    }

    static CAddr Word(int a_Index) { return PanelAddress(CAddr::WidthWord, "LW", a_Index, true); }
    static CAddr Bit(int a_Index) { return PanelAddress(CAddr::WidthBit, "LW.B", a_Index, true); }

    // A row of the frame as '#' and '.', a_Width pixels from a_X.
    std::string Row(int a_X, int a_Y, int a_Width) const
    {
        std::string row;
        for (int x = a_X; x < a_X + a_Width; ++x)
            row += m_Sim.m_Runtime.GetFrame().GetPixel(x, a_Y) ? '#' : '.';
        return row;
    }
    // A column of the frame, a_Height pixels from a_Y.
    std::string Column(int a_X, int a_Y, int a_Height) const
    {
        std::string column;
        for (int y = a_Y; y < a_Y + a_Height; ++y)
            column += m_Sim.m_Runtime.GetFrame().GetPixel(a_X, y) ? '#' : '.';
        return column;
    }
    // The pixels of a rectangle of the frame, row after row.
    std::string Block(const CLcdRect& a_Rect) const
    {
        std::string block;
        for (int y = a_Rect.top; y <= a_Rect.bottom; ++y)
            block += Row(a_Rect.left, y, a_Rect.Width()) + '\n';
        return block;
    }
    int SetPixels(const CLcdRect& a_Rect) const
    {
        const std::string block = Block(a_Rect);
        return static_cast<int>(std::count(block.begin(), block.end(), '#'));
    }

    // The element of the shown screen at position a_Index of its list.
    CElement* ShownElement(int a_Index)
    {
        const CScreen& screen = Panel().GetDisplay().GetScreen();
        return Panel().GetCache().Find(screen.GetElementRef(a_Index).GetId());
    }
};
