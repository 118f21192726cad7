#pragma once
// Pasted parts may come from another program or another panel model: before
// they enter a screen they are held to the rules a part of their type keeps
// in this editor, as its panel would have kept them.
//
//     for (auto& pElement : clip->m_Elements)
//         if (!ElementClipboard::FitToRules(*pElement, display)) ...   // paste nothing
//
// A size index or a number outside its range is bounded to it, an index that
// names no choice takes the type's default, a size that follows the content
// is measured again and a free size is bounded to the type's minimum and the
// display. Coordinates are only kept within reach of the display here: where
// the parts land is the paste's business.
#include <QSize>

class CGraphElement;

namespace ElementClipboard {

// False when the part, so repaired, is still larger than the display.
bool FitToRules(CGraphElement& a_Element, QSize a_Display);

}  // namespace ElementClipboard
