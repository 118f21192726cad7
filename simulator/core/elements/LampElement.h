#pragma once

#include "simulator/core/screen/Element.h"

#include <cstdint>

// A lamp: the picture and text of its bit's state, which the option can
// invert and make blink.
class CLampElement : public CElement {
public:
    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
    bool Update() override;
    std::int32_t GetStateValue() const override;

private:
    // While blinking the lamp is drawn and hidden in turn.
    bool IsBlinking() const;

    std::uint32_t m_Options = 0;
};
