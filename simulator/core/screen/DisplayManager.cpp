#include "simulator/core/screen/DisplayManager.h"

#include "simulator/core/lcd/DirtyRects.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/screen/CommStatus.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "simulator/core/screen/SystemSettings.h"

CDisplayManager::CDisplayManager(CPanelDisplay& a_Panel) : CWidget(a_Panel), m_Screen(a_Panel) {}

CDisplayManager::~CDisplayManager() = default;

void CDisplayManager::Init()
{
    m_Rect = m_Panel.GetLcdRect();
    m_WholeLcd = m_Rect;
    m_Screen.SetRect(m_Rect);
    const CSystemSettings& settings = m_Panel.GetSettings();
    PostMessage(CUiEvent::kGotoScreen, settings.GetStartScreen());
    if (settings.HasCommonScreen()) {
        m_Common = std::make_unique<CScreen>(m_Panel);
        if (!m_Common->LoadNumber(settings.GetCommonScreen()))
            m_Common.reset();
    }
    InvalidateAll();
}

void CDisplayManager::PostMessage(std::uint32_t a_Type, std::uint32_t a_Number)
{
    // Screen numbers are 16-bit: a larger one names no screen, and cut short
    // as the pending goto it would name another.
    const bool screenChange =
        a_Type == CUiEvent::kGotoScreen || a_Type == CUiEvent::kOpenPopup || a_Type == CUiEvent::kClosePopup;
    if (screenChange && a_Number > UINT16_MAX)
        return;
    if (a_Type == CUiEvent::kGotoScreen && m_Screen.IsPopupShown()) {
        m_PendingScreen = static_cast<std::uint16_t>(a_Number);
        return;
    }
    m_Queue.push_back({a_Type, a_Number});
}

void CDisplayManager::ProcessMessages()
{
    // The count is fixed at entry: a change that ChangeScreen puts back while a key is held waits
    // for the next call instead of looping here.
    for (std::size_t n = m_Queue.size(); n > 0 && !m_Queue.empty(); --n) {
        const CUiEvent message = m_Queue.front();
        m_Queue.pop_front();
        switch (message.m_Type) {
        case CUiEvent::kGotoScreen:
            ChangeScreen(kChangeGoto, message);
            break;
        case CUiEvent::kRedrawElement:
            if (CWidget* element = m_Screen.MatchEvent(message))
                element->Invalidate();
            break;
        case CUiEvent::kOpenPopup:
            ChangeScreen(kChangePopupOpen, message);
            break;
        case CUiEvent::kClosePopup:
            ChangeScreen(kChangePopupClose, message);
            break;
        default:
            break;
        }
    }
    // Retries a goto parked behind a popup; while the popup is still shown, PostMessage just parks
    // it again.
    if (m_PendingScreen != 0 && m_PendingScreen != m_BaseScreen)
        PostMessage(CUiEvent::kGotoScreen, m_PendingScreen);
}

void CDisplayManager::ChangeScreen(int a_Kind, const CUiEvent& a_Message)
{
    const int number = static_cast<int>(a_Message.m_Param);
    m_ChangeKind = a_Kind;
    if (m_Screen.GetRecord() != 0 && number == m_Screen.GetNumber())
        return;
    if (m_Screen.IsKeyHeld()) {
        m_Queue.push_back(a_Message);
        return;
    }
    if (!m_Screen.Open(number)) {
        // A refused goto takes its pending number with it: posted again after
        // every step it would keep the queue from ever running empty.
        if (a_Kind == kChangeGoto && number == m_PendingScreen)
            m_PendingScreen = m_BaseScreen;
        return;
    }
    if (a_Kind == kChangeGoto) {
        m_PrevScreen = m_BaseScreen;
        m_BaseScreen = static_cast<std::uint16_t>(number);
        m_PendingScreen = static_cast<std::uint16_t>(number);
    }
    InvalidateAll();
    m_Panel.GetCommStatus().Refresh();
    if (a_Kind == kChangeGoto)
        m_Panel.GetSettings().OnGotoDone(m_BaseScreen);
}

void CDisplayManager::GoBack()
{
    // Going back is itself a goto, so previous and base swap and a second call returns to the
    // first screen.
    if (m_PrevScreen > 0)
        PostMessage(CUiEvent::kGotoScreen, m_PrevScreen);
}

void CDisplayManager::ClosePopup()
{
    if (m_BaseScreen > 0)
        PostMessage(CUiEvent::kClosePopup, m_BaseScreen);
}

void CDisplayManager::InvalidateRect(const CLcdRect& a_Rect)
{
    if (m_DirtyCount >= kMaxDirtyRects || !a_Rect.IsValid())
        return;
    m_DirtyCount = AddDirtyRect(m_Dirty, m_DirtyCount, kMaxDirtyRects, a_Rect);
    // A full list must not be merged: a lower count would lose its meaning of the whole LCD.
    if (m_DirtyCount < kMaxDirtyRects)
        m_DirtyCount = MergeDirtyRects(m_Dirty, m_DirtyCount);
}

const CLcdRect* CDisplayManager::GetDirtyRect(int a_Index) const
{
    if (m_DirtyCount >= kMaxDirtyRects)
        return a_Index == 0 ? &m_WholeLcd : nullptr;
    return a_Index >= 0 && a_Index < m_DirtyCount ? &m_Dirty[a_Index] : nullptr;
}

bool CDisplayManager::Update()
{
    return m_Screen.Update();
}

void CDisplayManager::Draw()
{
    if (m_DirtyCount == 0)
        return;
    CSurface& frame = GetFrame();
    for (int i = 0; const CLcdRect* dirty = GetDirtyRect(i); ++i)
        frame.ClearRect(*dirty);
    m_Screen.Paint(*this);
    // The cursor is inverted over the painted screen and then forgotten, so it must be set again
    // for each draw.
    if (m_Cursor.IsValid()) {
        frame.InvertRect(m_Cursor);
        m_Cursor = CLcdRect();
    }
    m_Panel.GetCommStatus().DrawStatusLine(*this);
    m_Panel.RequestRepaint();
    // Reset last, because the screen and the status line still walk the dirty list.
    m_DirtyCount = 0;
}

void CDisplayManager::SetLevel(std::uint8_t a_Level)
{
    m_Level = a_Level;
    m_Panel.GetMemory().SetWord(CInternalMemory::kLevelWord, a_Level);
}

bool CDisplayManager::MoveFocus(int a_Direction)
{
    return m_Screen.MoveFocus(a_Direction);
}

void CDisplayManager::EnterNextField()
{
    m_Panel.GetInput().GetEditor().Cancel();
    // Fields outside the sequence are passed over; the loop ends when MoveFocus finds no further
    // one.
    while (m_Screen.MoveFocus(1)) {
        CWidget* focus = m_Screen.GetFocus();
        if (focus && focus->IsSequential()) {
            focus->OnPress();
            return;
        }
    }
    m_Sequential = false;
}

CSurface& CDisplayManager::GetFrame()
{
    return m_Panel.GetFrame();
}
