/*
 * Keeps the lamp's option word from Load and applies it on top of the common element:
 * GetStateValue inverts the state, Update toggles visibility while IsBlinking holds.
 */
#include "simulator/core/elements/LampElement.h"

#include "format/ImageLayout.h"

bool CLampElement::Load(std::uint32_t a_Id)
{
    m_Options = 0;
    if (!CElement::Load(a_Id))
        return false;
    m_Options = GetTypeOptions();
    return true;
}

std::int32_t CLampElement::GetStateValue() const
{
    const std::int32_t value = CElement::GetStateValue();
    if (value < 0 || !(m_Options & ImageLayout::kLampInverted))
        return value;
    // Flips bit 0 alone: 0 becomes 1, 1 becomes 0; a negative value has already been returned
    // unchanged.
    return value ^ 1;
}

bool CLampElement::IsBlinking() const
{
    if (!(m_Options & ImageLayout::kLampBlink) || !m_Items || !m_Items->GetItem(0) || !m_Items->IsValid())
        return false;
    // Uses the base value, so inversion does not change which bit state blinks.
    const std::int32_t value = CElement::GetStateValue();
    return value >= 0 && (value & 1) == ((m_Options & ImageLayout::kLampBlinkWhileOn) ? 1 : 0);
}

bool CLampElement::Update()
{
    const bool changed = CElement::Update();
    if (IsBlinking()) {
        if (IsIntervalElapsed(m_Options >> ImageLayout::kLampBlinkTicksShift)) {
            SetFlag(kFlagVisible, !HasFlag(kFlagVisible));
            Invalidate();
        }
    } else if (changed) {
        SetFlag(kFlagVisible, true);
    }
    return changed;
}
