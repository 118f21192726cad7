#pragma once

#include "simulator/core/screen/Element.h"
#include "simulator/core/screen/Widget.h"

#include <cstdint>
#include <memory>
#include <vector>

// A screen of the image: its element references in drawing order and its
// focus order. One object shows every screen in turn: opening one unloads
// the old content into the same object.
class CScreen : public CWidget {
public:
    // References one screen holds; a longer list keeps its first ones.
    static constexpr int kMaxElements = 64;

    explicit CScreen(CPanelDisplay& a_Panel) : CWidget(a_Panel) {}
    ~CScreen() override;

    // Opens screen n in place of the shown one; false (and nothing changed)
    // when n <= 0 or there is no screen n.
    bool Open(int a_Number);
    bool LoadNumber(int a_Number);
    // From the screen record at a_Offset; false when it does not lie in the image.
    bool Load(std::uint32_t a_Offset) override;
    void Unload();
    // Appends the references of another screen (the common screen).
    void MergeElements(const CScreen& a_Other);

    bool Update() override;
    void Paint(CDisplayManager& a_Display) override;
    CWidget* HitTest(CLcdPoint a_Point) override;
    CWidget* MatchEvent(const CUiEvent& a_Event) override;
    CWidget* GetFocus() override;
    // 1 next, -1 previous, 0 none; past either end no focus. True while a focus is set.
    bool MoveFocus(int a_Direction);
    const CElementRef* GetFocusRef() const;

    // Screen number of the record shown (0 when none).
    int GetNumber() const;
    std::uint32_t GetRecord() const { return m_Record; }
    bool IsJustLoaded() const { return m_JustLoaded; }
    // A momentary key of the screen is held: screen changes wait.
    bool IsKeyHeld() const { return m_KeyHeld; }
    void SetKeyHeld(bool a_Held) { m_KeyHeld = a_Held; }

    int GetElementCount() const { return static_cast<int>(m_Refs.size()); }
    const CElementRef& GetElementRef(int a_Index) const { return *m_Refs[static_cast<std::size_t>(a_Index)]; }
    // The element of reference i, made on first use; none for a type without element.
    CElement* GetElementAt(int a_Index);
    int GetFocusCount() const { return static_cast<int>(m_FocusOrder.size()); }
    // The list position of focus entry i.
    int GetFocusEntry(int a_Index) const { return m_FocusOrder[static_cast<std::size_t>(a_Index)]; }

    // A popup (alarm, system or saver screen) is shown instead of the base screen.
    bool IsPopupShown() const;
    bool IsAlarmScreenShown() const;
    bool IsSystemScreenShown() const;
    bool IsSaverScreenShown() const;
    void GoPrevScreen();
    void GoNextScreen();

protected:
    virtual void AfterLoad() {}

private:
    void ForEachElement(void (*a_Action)(CElement&, void*), void* a_Data);

    std::vector<std::unique_ptr<CElementRef>> m_Refs;
    std::vector<int> m_FocusOrder;
    int m_Focus = -1;  // position in the focus order
    std::uint32_t m_Record = 0;
    bool m_JustLoaded = false;
    bool m_KeyHeld = false;
};

// The screen shown: the common screen's references follow its own.
class CCurrentScreen : public CScreen {
public:
    using CScreen::CScreen;

protected:
    void AfterLoad() override;
};
