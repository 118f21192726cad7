#pragma once

#include "simulator/core/lcd/LcdDevice.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/platform/Platform.h"
#include "simulator/core/platform/TickCounter.h"
#include "simulator/core/runtime/PanelModel.h"
#include "simulator/core/runtime/SimContext.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The parts of the start-up that follow the image load, in their order.
enum EStartupStage : unsigned {
    kStartupComPorts,      // service threads of the kept COM-port records
    kStartupScreenSwitch,  // screen-switch register polled permanently
    kStartupAlarms,        // alarm table
    kStartupDisplay,       // display manager: frame, current screen, start screen, common screen
    kStartupTrends,        // trend buffer table
    kStartupTransfers,     // data transfer table
    kStartupStageCount,
};

// The parts of one main step, in their order.
enum EMainStepStage : unsigned {
    kStepKeyInput,
    kStepSystemSettings,  // screen switch from the PLC, screen saver, password and level words
    kStepClockWords,
    kStepCommStatus,
    kStepAlarms,
    kStepTrends,
    kStepTransfers,
    kStepScreenMessages,  // the display manager's message queue
    kStepCursorBlink,     // value editor cursor
    kStepUpdateAndDraw,   // update of all widgets, then the dirty rectangles
    kMainStepStageCount,
};

// The panel run-time: owns everything the firmware keeps in singletons and
// static buffers. The window (or a test) feeds the 95 ms tick, the main steps,
// the key mask and the wheel in and paints the 1-bit frame; the run-time asks
// for repaints through the platform. Features live in the context and plug
// their work into the start-up and the main step at their stage; a stage runs
// its handlers in the order they were added.
class CPanelDisplay;

class CSimRuntime {
public:
    using StageHandler = std::function<void()>;

    explicit CSimRuntime(CPlatform& a_Platform);
    ~CSimRuntime();
    CSimRuntime(const CSimRuntime&) = delete;
    CSimRuntime& operator=(const CSimRuntime&) = delete;

    // Start-up: the LCD geometry, the image (a missing or refused image leaves
    // the run-time running on an empty one), then the later stages. The image
    // path is kept: the retentive file lies beside it.
    void Start(const CLcdGeometry& a_Lcd, const std::string& a_ImagePath);
    void Start(const CLcdGeometry& a_Lcd, std::vector<std::uint8_t> a_ImageBytes, const std::string& a_ImagePath = {});

    // Adds a handler behind those the stage already has.
    void AddStartupHandler(EStartupStage a_Stage, StageHandler a_Handler);
    void AddStepHandler(EMainStepStage a_Stage, StageHandler a_Handler);

    // One firmware tick (the window's 95 ms timer).
    void Tick();
    // One main step: every stage in order.
    void Step();

    // Input. The key mask has bit k-1 set while key k is held (0: no key).
    void SetKeyMask(std::uint32_t a_Mask) { m_KeyMask = a_Mask; }
    std::uint32_t GetKeyMask() const { return m_KeyMask; }
    // One wheel message: +1 for a positive delta, -1 otherwise.
    void OnWheel(int a_Delta);
    std::int16_t GetWheelCounter() const { return m_WheelCounter; }
    void SetWheelCounter(std::int16_t a_Value) { m_WheelCounter = a_Value; }

    // Output: the LCD frame, 1 bit per pixel, bit x % 8 of byte x / 8 of a row.
    CSurface& GetFrame() { return *m_Frame; }
    const CSurface& GetFrame() const { return *m_Frame; }
    bool IsBacklightOn() const { return m_Backlight; }
    // A change repaints the panel (the window shows the LCD grey while it is off).
    void SetBacklight(bool a_On);

    // Set at shutdown: screens then skip the work of their unloading.
    bool IsClosing() const { return m_Closing; }
    void SetClosing() { m_Closing = true; }

    CSimContext& GetContext() { return m_Context; }
    // Screens, settings and the communication status line.
    CPanelDisplay& GetPanel() { return *m_Panel; }
    CPlatform& GetPlatform() { return m_Platform; }
    CTickCounter& GetTickCounter() { return m_Context.GetTickCounter(); }
    const CTickCounter& GetTickCounter() const { return m_Context.GetTickCounter(); }
    CHmiImage& GetImage() { return m_Context.GetImage(); }
    const CHmiImage& GetImage() const { return m_Context.GetImage(); }
    const CLcdDevice& GetLcdDevice() const { return m_Lcd; }

    // The frame as a plain PBM (P1): one text row of 0 and 1 per LCD row.
    std::string FormatFramePbm() const;

private:
    void InitLcd(const CLcdGeometry& a_Lcd);
    void RunStartupStages();

    CPlatform& m_Platform;
    CSimContext m_Context;
    CLcdDevice m_Lcd;
    std::vector<std::uint8_t> m_FrameBuffer;
    std::unique_ptr<CSurface> m_Frame;
    std::array<std::vector<StageHandler>, kStartupStageCount> m_StartupHandlers;
    std::array<std::vector<StageHandler>, kMainStepStageCount> m_StepHandlers;
    std::unique_ptr<CPanelDisplay> m_Panel;  // uses the frame, the context and the handlers
    std::uint32_t m_KeyMask = 0;
    std::int16_t m_WheelCounter = 0;
    bool m_Backlight = true;
    bool m_Closing = false;
};
