#pragma once

#include "simulator/core/lcd/LcdRect.h"
#include "simulator/core/screen/Screen.h"
#include "simulator/core/screen/Widget.h"

#include <cstdint>
#include <deque>
#include <memory>

class CSurface;

// Owns the screen shown, the queue of screen changes, the dirty rectangles
// of the frame and the current access level.
class CDisplayManager : public CWidget {
public:
    static constexpr int kMaxDirtyRects = 8;

    enum EChangeKind { kChangeGoto = 0, kChangePopupOpen = 1, kChangePopupClose = 2 };

    explicit CDisplayManager(CPanelDisplay& a_Panel);
    ~CDisplayManager() override;

    // Start-up: the current screen over the LCD, the start screen posted, the
    // common screen loaded when the settings ask for it.
    void Init();

    // A goto while a popup is shown only becomes the pending goto.
    void PostMessage(std::uint32_t a_Type, std::uint32_t a_Number);
    // The messages queued before the call, oldest first.
    void ProcessMessages();
    void GoBack();
    void ClosePopup();
    std::size_t GetQueuedCount() const { return m_Queue.size(); }

    void InvalidateRect(const CLcdRect& a_Rect);
    void InvalidateAll() { m_DirtyCount = kMaxDirtyRects; }
    // Entry i of the dirty list; the whole LCD (i = 0 only) when the list is full.
    const CLcdRect* GetDirtyRect(int a_Index) const;
    int GetDirtyCount() const { return m_DirtyCount; }

    bool Update() override;
    // Redraws the dirty rectangles into the frame.
    void Draw();

    std::uint8_t GetLevel() const { return m_Level; }
    // Also written to the level word.
    void SetLevel(std::uint8_t a_Level);
    bool MoveFocus(int a_Direction);
    // The entry sequence goes on: the edit is cancelled and the next field of
    // the sequence after the focus is pressed; past the last one the sequence ends.
    void EnterNextField();
    void SetCursorRect(const CLcdRect& a_Rect) { m_Cursor = a_Rect; }

    CScreen& GetScreen() { return m_Screen; }
    const CScreen& GetScreen() const { return m_Screen; }
    const CScreen* GetCommonScreen() const { return m_Common.get(); }
    CSurface& GetFrame();

    int GetChangeKind() const { return m_ChangeKind; }
    bool GetBlinkPhase() const { return m_BlinkPhase; }
    void FlipBlinkPhase() { m_BlinkPhase = !m_BlinkPhase; }
    bool IsSequentialMode() const { return m_Sequential; }
    void SetSequentialMode(bool a_On) { m_Sequential = a_On; }

    int GetPrevScreen() const { return m_PrevScreen; }
    int GetBaseScreen() const { return m_BaseScreen; }
    int GetPendingScreen() const { return m_PendingScreen; }

private:
    void ChangeScreen(int a_Kind, const CUiEvent& a_Message);

    CCurrentScreen m_Screen;
    std::unique_ptr<CScreen> m_Common;
    std::deque<CUiEvent> m_Queue;
    CLcdRect m_Dirty[kMaxDirtyRects];
    CLcdRect m_WholeLcd;
    int m_DirtyCount = 0;
    CLcdRect m_Cursor;
    int m_ChangeKind = kChangeGoto;
    bool m_BlinkPhase = false;
    bool m_Sequential = false;
    std::uint8_t m_Level = 0;
    std::uint16_t m_PrevScreen = 0;
    std::uint16_t m_BaseScreen = 0;
    std::uint16_t m_PendingScreen = 0;
};
