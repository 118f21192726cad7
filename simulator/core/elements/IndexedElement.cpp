/*
 * Runs the common element load, then sets the text-inverse flag from the inverted bit of the type
 * options.
 */
#include "simulator/core/elements/IndexedElement.h"

#include "format/ImageLayout.h"

bool CIndexedElement::Load(std::uint32_t a_Id)
{
    if (!CElement::Load(a_Id))
        return false;
    const std::uint32_t options = GetTypeOptions();
    SetFlag(kFlagTextInverse, (options & ImageLayout::kTextInverted) != 0);
    return true;
}
