#pragma once

#include "simulator/core/screen/Element.h"

// A picture: picture number 0 of its table, or the one its value picks. It
// has no options of its own; one object serves every picture of a screen.
class CStaticElement : public CElement {
public:
    using CElement::CElement;
};
