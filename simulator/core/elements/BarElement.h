#pragma once

#include "simulator/core/screen/Element.h"
#include "simulator/core/value/DataFormat.h"

#include <cstdint>

// A bar graph: a frame, filled from one side by the share of the scale that
// the register's value reaches.
class CBarElement : public CElement {
public:
    enum EDirection : std::uint32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
    void Draw(CSurface& a_Surface) override;

private:
    // The scale: value type, maximum and minimum.
    CDataFormat m_Format;
};
