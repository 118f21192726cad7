#pragma once

#include "simulator/core/screen/Element.h"

#include <cstdint>

// A dynamic text: the text of the state whose value the register holds,
// aligned in the element's width. A value not in the list shows nothing.
class CStateTextElement : public CElement {
public:
    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
    // Position of the register's low 16 bits in the state value list; -1 when
    // absent or unreadable.
    std::int32_t GetStateValue() const override;
    void Draw(CSurface& a_Surface) override;

private:
    std::uint32_t m_Options = 0;
    std::uint32_t m_StateCount = 0;
    std::uint32_t m_States = 0;  // image offset of the WORD values
};
