/*
 * Holds the built-in panel models and finds the key under a picture point. MakeLayout builds the
 * two key layouts, and MakeBuiltInTable copies them with the LCD geometry into the model entries.
 * The getters replace an index they don't know with a default, so they always return a valid
 * reference.
 */
#include "simulator/core/runtime/PanelModel.h"

namespace {

constexpr CLcdGeometry kLcdGeometries[] = {
    {93, 138, 192, 64},
};

// Keys 1-7 of both layouts: the function key row under the LCD.
constexpr CKeyRect kFunctionRow[7] = {
    {64, 300, 92, 44},  {168, 300, 68, 44}, {236, 300, 78, 44}, {314, 300, 78, 44},
    {392, 300, 68, 44}, {486, 300, 86, 44}, {580, 300, 82, 44},
};

// Index i holds key i + 1; entries left all-zero are never hit.
std::array<CKeyRect, kPanelKeyRects> MakeLayout(int a_Layout)
{
    std::array<CKeyRect, kPanelKeyRects> keys{};
    for (int i = 0; i < 7; ++i)
        keys[i] = kFunctionRow[i];
    if (a_Layout == 0) {
        // Keys 8 sign/decimal, 9 clear, 10-18 the digits 1-9 in rows, 19 the 0.
        const CKeyRect keypad[12] = {
            {603, 226, 40, 40}, {652, 226, 40, 40}, {554, 79, 40, 40},  {603, 79, 40, 40},
            {652, 79, 40, 40},  {554, 128, 40, 40}, {603, 128, 40, 40}, {652, 128, 40, 40},
            {554, 177, 40, 40}, {603, 177, 40, 40}, {652, 177, 40, 40}, {554, 226, 40, 40},
        };
        for (int i = 0; i < 12; ++i)
            keys[7 + i] = keypad[i];
    } else {
        keys[7] = {642, 240, 50, 30};
        keys[8] = {642, 78, 50, 30};
        // The last rectangle, which HitTestKey reports as kKnobKey and not as key 32.
        keys[31] = {572, 128, 100, 100};  // the encoder knob
    }
    return keys;
}

// Must stay above kBuiltInTable: objects in one source file are initialised in order, and the
// table copies these layouts.
const std::array<CKeyRect, kPanelKeyRects> kLayouts[2] = {MakeLayout(0), MakeLayout(1)};

std::array<CPanelModel, kPanelModelCount> MakeBuiltInTable()
{
    std::array<CPanelModel, kPanelModelCount> table{};
    table[1].m_Flags = kPanelShapedWindow;
    table[1].m_Picture = "kd2207.bmp";
    table[1].m_Lcd = kLcdGeometries[0];
    table[1].m_Keys = kLayouts[0];
    table[2].m_Flags = kPanelShapedWindow | kPanelHasWheel;
    table[2].m_Picture = "kd2207e.bmp";
    table[2].m_Lcd = kLcdGeometries[0];
    table[2].m_Keys = kLayouts[1];
    return table;
}

const std::array<CPanelModel, kPanelModelCount> kBuiltInTable = MakeBuiltInTable();

}  // namespace

int CPanelModel::HitTestKey(int a_X, int a_Y) const
{
    // Edges count as inside, so touching keys share a border and the lower index wins: x = 236, y
    // = 300 lies on keys 2 and 3 and gives 2.
    for (int i = 0; i < kPanelKeyRects; ++i)
        if (m_Keys[i].Contains(a_X, a_Y))
            return i == kPanelKeyRects - 1 ? kKnobKey : i + 1;
    return 0;
}

const CPanelModel& GetBuiltInPanelModel(int a_Index)
{
    // An index out of range gets entry 0, which is blank.
    return kBuiltInTable[a_Index >= 0 && a_Index < kPanelModelCount ? a_Index : 0];
}

const std::array<CKeyRect, kPanelKeyRects>& GetKeyLayout(int a_Layout)
{
    return kLayouts[a_Layout == 1 ? 1 : 0];
}

const CLcdGeometry& GetLcdGeometry(int /*a_Index*/)
{
    return kLcdGeometries[0];
}
