#pragma once

#include "simulator/core/screen/Element.h"

#include <cstdint>

// A static text: text number 0 of its table (or the one its value picks),
// inverted by its option. One object serves every static text of a screen.
class CIndexedElement : public CElement {
public:
    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
};
