#pragma once

#include "simulator/core/input/InputDispatcher.h"
#include "simulator/core/value/ValueEditor.h"

#include <cstdint>

class CPanelDisplay;

// The panel's keys: the one value editor and the key dispatch, served by the
// display manager, the login, the settings and the status line.
class CPanelInput : public IInputHost, public IValueEditorHost {
public:
    explicit CPanelInput(CPanelDisplay& a_Panel) : m_Panel(a_Panel), m_Editor(*this), m_Dispatcher(*this) {}
    CPanelInput(const CPanelInput&) = delete;
    CPanelInput& operator=(const CPanelInput&) = delete;

    CValueEditor& GetEditor() { return m_Editor; }
    const CValueEditor& GetEditor() const { return m_Editor; }
    CInputDispatcher& GetDispatcher() { return m_Dispatcher; }

    // The key input of a main step: the window's wheel turns join the
    // dispatcher's, then one key event and one wheel step.
    void Step();
    // The cursor blink of a main step.
    void BlinkStep();

    // IInputHost
    std::uint32_t GetKeyMask() const override;
    bool OnUserInput() override;
    void KeyBeep() override;
    bool IsEditorActive() const override { return m_Editor.IsActive(); }
    bool EditorHandleKey(const CUiEvent& a_Event) override { return m_Editor.HandleKey(a_Event); }
    bool ElementHandleKey(const CUiEvent& a_Event) override;
    bool IsPopupShown() const override;
    void EnterNextField() override;
    void SetSequentialEntry(bool a_On) override;
    void GoPrevScreen() override;
    void GoNextScreen() override;
    bool IsAlarmScreenShown() const override;
    void ScrollAlarmScreen(std::uint32_t a_Key) override;
    void ShowAlarmScreen() override;
    void CloseAlarmScreen() override;
    bool IsSystemScreenShown() const override;
    void CancelLogin() override;
    void MoveFocus(int a_Step) override;
    void ClearFocus() override;

    // IValueEditorHost
    bool WriteValue(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Value) override;
    void RaiseCommStatus(std::uint32_t a_Bits) override;
    void RedrawElement(std::uint32_t a_Id) override;
    bool IsSequentialEntry() const override;
    void ScrollRequest(std::uint32_t a_Key) override;

private:
    CPanelDisplay& m_Panel;
    CValueEditor m_Editor;
    CInputDispatcher m_Dispatcher;
};
