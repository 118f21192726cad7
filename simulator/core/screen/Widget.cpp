/*
 * Supplies the defaults that screens and elements inherit: loading fails, drawing and events do
 * nothing, and hits are tested against the rectangle. Rectangles are stored relative to the screen
 * shown and are moved and clipped only when asked for.
 */
#include "simulator/core/screen/Widget.h"

#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/PanelDisplay.h"

bool CWidget::Load(std::uint32_t)
{
    return false;
}

bool CWidget::Create(const CLcdRect& a_Rect, CWidget*, std::uint32_t a_Id, std::uint32_t a_Flags)
{
    m_Rect = a_Rect;
    // Added to the flags already set, so a new widget stays visible.
    m_Flags |= a_Flags;
    m_Id = a_Id;
    return Load(a_Id);
}

void CWidget::Draw(CSurface&) {}

void CWidget::Paint(CDisplayManager&) {}

void CWidget::OnScreenEvent(int) {}

void CWidget::OnScroll(int) {}

CWidget* CWidget::MatchEvent(const CUiEvent& a_Event)
{
    if (a_Event.m_Type == CUiEvent::kRedrawElement)
        return a_Event.m_Param == m_Id ? this : nullptr;
    // Types 1 to 128 count as key events; of these only the Enter key matches, and only while the
    // widget has the focus.
    const bool key = a_Event.m_Type >= CUiEvent::kKeyDown && a_Event.m_Type <= CUiEvent::kLastKeyEvent;
    return key && a_Event.m_Param == CUiEvent::kEnterKey && HasFlag(kFlagFocused) ? this : nullptr;
}

CWidget* CWidget::HitTest(CLcdPoint a_Point)
{
    return m_Rect.Contains(a_Point) ? this : nullptr;
}

CLcdRect CWidget::GetScreenRect() const
{
    CLcdRect rect = m_Rect;
    rect.Offset(m_Panel.GetDisplay().GetScreen().GetRect().TopLeft());
    return rect;
}

CLcdRect CWidget::GetClipRect() const
{
    return GetScreenRect().Intersect(m_Panel.GetDisplay().GetRect());
}

void CWidget::Invalidate()
{
    m_Panel.GetDisplay().InvalidateRect(GetClipRect());
}

bool CWidget::IsIntervalElapsed(std::uint32_t a_Ticks)
{
    return m_Panel.GetTicks().IsElapsed(m_TickStamp, a_Ticks);
}
