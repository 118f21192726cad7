#pragma once

#include "simulator/core/platform/FakePlatform.h"
#include "simulator/core/runtime/SimRuntime.h"

// Runs the run-time without a window, for tests: a fake platform, the LCD of
// the kd2207 panels, and ticks that each come with one main step.
class CSimHarness {
public:
    CSimHarness() : m_Runtime(m_Platform) {}

    void Start(std::vector<std::uint8_t> a_ImageBytes, const CLcdGeometry& a_Lcd = GetLcdGeometry(0))
    {
        m_Runtime.Start(a_Lcd, std::move(a_ImageBytes));
    }
    // The bytes as if read from a_ImagePath (the retentive file lies beside it).
    void Start(std::vector<std::uint8_t> a_ImageBytes, const std::string& a_ImagePath,
               const CLcdGeometry& a_Lcd = GetLcdGeometry(0))
    {
        m_Runtime.Start(a_Lcd, std::move(a_ImageBytes), a_ImagePath);
    }
    void Start(const std::string& a_ImagePath, const CLcdGeometry& a_Lcd = GetLcdGeometry(0))
    {
        m_Runtime.Start(a_Lcd, a_ImagePath);
    }

    // a_Ticks times: one tick, then a_StepsPerTick main steps. The port
    // channels are not served here (their threads are the fake platform's):
    // until a test serves them, no PLC value is read and the elements that
    // show one are not drawn.
    void Run(int a_Ticks, int a_StepsPerTick = 1)
    {
        for (int i = 0; i < a_Ticks; ++i) {
            m_Runtime.Tick();
            for (int s = 0; s < a_StepsPerTick; ++s)
                m_Runtime.Step();
        }
    }

    std::string FramePbm() const { return m_Runtime.FormatFramePbm(); }

    CSimContext& Context() { return m_Runtime.GetContext(); }

    CFakePlatform m_Platform;
    CSimRuntime m_Runtime;
};
