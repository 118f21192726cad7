#pragma once

#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/memory/InternalMemory.h"
#include "simulator/core/platform/TickCounter.h"
#include "simulator/core/screen/CommStatus.h"
#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/Element.h"
#include "simulator/core/screen/PanelInput.h"
#include "simulator/core/screen/SystemSettings.h"

#include <array>
#include <cstdint>
#include <memory>

class CAlarmManager;
class CSimContext;
class CSimRuntime;
class CTextRes;

// What the panel shows: the display manager with its screens, the element
// cache and the shared element objects, the system settings with the login,
// and the communication status line. Plugs its work into the run-time's
// start-up and main step.
class CPanelDisplay {
public:
    explicit CPanelDisplay(CSimRuntime& a_Runtime);
    ~CPanelDisplay();
    CPanelDisplay(const CPanelDisplay&) = delete;
    CPanelDisplay& operator=(const CPanelDisplay&) = delete;

    CDisplayManager& GetDisplay() { return m_Display; }
    CSystemSettings& GetSettings() { return m_Settings; }
    CPopupManager& GetPopups() { return m_Popups; }
    CCommStatus& GetCommStatus() { return m_CommStatus; }
    CElementCache& GetCache() { return m_Cache; }
    CPanelInput& GetInput() { return m_Input; }
    CValueEditor& GetEditor() { return m_Input.GetEditor(); }
    CSimRuntime& GetRuntime() { return m_Runtime; }
    CAlarmManager& GetAlarms();

    // The run-time's feature objects.
    CSimContext& GetContext();
    CHmiImage& GetImage();
    CPortChannels& GetChannels();
    CInternalMemory& GetMemory();
    CTickCounter& GetTicks();
    CSurface& GetFrame();
    CLcdRect GetLcdRect() const;
    bool IsClosing() const;
    bool IsBacklightOn() const;
    void SetBacklight(bool a_On);
    void Beep(std::uint32_t a_Milliseconds);
    void RequestRepaint();

    // The object that serves every element of a type without state; none for other types.
    CElement* GetSharedElement(std::uint8_t a_Type);
    // A new element of a type that keeps state; none for a type without element.
    std::unique_ptr<CElement> MakeElement(std::uint8_t a_Type);

    // Where elements render before their dirty parts are copied.
    CSurface& Scratch() { return m_Scratch; }
    // The one text object of CElement::GetText.
    std::unique_ptr<CTextRes>& SharedText() { return m_SharedText; }

private:
    void Start();

    CSimRuntime& m_Runtime;
    CElementCache m_Cache;
    CSystemSettings m_Settings;
    CPopupManager m_Popups;
    CCommStatus m_CommStatus;
    std::array<std::unique_ptr<CElement>, 16> m_Shared;
    CSurface m_Scratch;
    std::unique_ptr<CTextRes> m_SharedText;
    CPanelInput m_Input;
    CDisplayManager m_Display;  // destroyed first: the cache outlives the screens
};
