#pragma once

#include "simulator/core/containers/HashList.h"
#include "simulator/core/lcd/LcdRect.h"

#include <cstdint>

class CDisplayManager;
class CPanelDisplay;
class CSurface;

// A message of the display manager's queue, or a key event handed to widgets.
struct CUiEvent {
    enum EType : std::uint32_t {
        kKeyDown = 1,
        kKeyUp = 2,
        kLastKeyEvent = 128,
        kGotoScreen = 256,
        kRedrawElement = 257,
        kOpenPopup = 258,
        kClosePopup = 259,
    };
    // The key that presses the focused element.
    static constexpr std::uint32_t kEnterKey = 7;

    std::uint32_t m_Type = 0;
    std::uint32_t m_Param = 0;
};

// Everything drawn on the LCD or taking input. Members of the element cache
// through the two nodes of CHashMember.
class CWidget : public CHashMember {
public:
    enum EFlag : std::uint32_t {
        kFlagVisible = 0x001,
        kFlagFocused = 0x010,
        kFlagEdited = 0x040,
        kFlagPictureInverse = 0x100,
        kFlagTextInverse = 0x200,
        kFlagTransparent = 0x400,
    };

    explicit CWidget(CPanelDisplay& a_Panel) : m_Panel(a_Panel) {}

    std::uint32_t GetId() const override { return m_Id; }

    virtual bool Load(std::uint32_t a_Id);
    // Stores the rectangle, adds the flags and the id, then loads.
    bool Create(const CLcdRect& a_Rect, CWidget* a_Parent, std::uint32_t a_Id, std::uint32_t a_Flags);
    // True when the widget's value changed.
    virtual bool Update() { return false; }
    // Into the widget's own surface, origin at its top-left corner.
    virtual void Draw(CSurface& a_Surface);
    // Into the display manager's frame, inside its dirty rectangles.
    virtual void Paint(CDisplayManager& a_Display);
    virtual bool OnPress() { return false; }
    virtual bool OnRelease() { return false; }
    enum EScreenEvent { kScreenClosing = 6, kScreenOpened = 7 };
    virtual void OnScreenEvent(int a_Event);
    virtual bool IsSequential() const { return false; }
    virtual CWidget* MatchEvent(const CUiEvent& a_Event);
    virtual CWidget* HitTest(CLcdPoint a_Point);
    virtual void OnScroll(int a_Request);
    virtual CWidget* GetFocus() { return nullptr; }
    virtual void Invalidate();

    const CLcdRect& GetRect() const { return m_Rect; }
    void SetRect(const CLcdRect& a_Rect) { m_Rect = a_Rect; }
    // Moved by the current screen's top-left corner; the clip rectangle is
    // that, cut to the LCD.
    CLcdRect GetScreenRect() const;
    CLcdRect GetClipRect() const;

    std::uint32_t GetFlags() const { return m_Flags; }
    bool HasFlag(std::uint32_t a_Flag) const { return (m_Flags & a_Flag) != 0; }
    void SetFlag(std::uint32_t a_Flag, bool a_On) { m_Flags = a_On ? m_Flags | a_Flag : m_Flags & ~a_Flag; }

    // a_Ticks passed since the widget's stamp (which then restarts).
    bool IsIntervalElapsed(std::uint32_t a_Ticks);

    CPanelDisplay& GetPanel() const { return m_Panel; }

protected:
    CPanelDisplay& m_Panel;
    std::uint32_t m_Flags = kFlagVisible;
    CLcdRect m_Rect;
    std::uint32_t m_Id = 0;
    std::uint32_t m_TickStamp = 0;
};
