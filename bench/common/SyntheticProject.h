#pragma once
// The synthetic projects of the benchmarks: screens of 30 lamps and 30 static
// texts each (texts drawn from a small set of 40, so most are shared).
#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/frame/HMIFrame.h"
#include "model/project/RH450Project.h"

#include <memory>

// Drops the model's messages while a synthetic project is built, saved or
// loaded: whether the lamp pictures are found beside the benchmark or not,
// a message would only slow what is timed.
class CQuietSink : public CDiagnosticsSink {
public:
    void Report(const QString&) override {}
};

inline constexpr int kSyntheticPerKind = 30;
inline constexpr int kSyntheticElementsPerScreen = 2 * kSyntheticPerKind;

// a_Elements / 60 screens, numbered from 1.
inline std::unique_ptr<CRH450Project> BuildSyntheticProject(int a_Elements)
{
    constexpr int kDistinctTexts = 40;
    auto pProject = std::make_unique<CRH450Project>();
    const int screens = a_Elements / kSyntheticElementsPerScreen;
    for (int number = 1; number <= screens; ++number) {
        auto pScreen = std::make_unique<CHMIFrame>();
        pScreen->SetID(quint16(number));
        for (int i = 0; i < kSyntheticPerKind; ++i) {
            auto pLamp = std::make_unique<CLedGE>();
            pLamp->MoveTo(QPoint(6 * i, 0));
            pLamp->m_CoilAddr.SetAddress(number * kSyntheticPerKind + i);
            pScreen->AddPart(std::move(pLamp));
            auto pText = std::make_unique<CStaticText>();
            pText->SetSizeIndex(0);
            pText->SetText(QStringLiteral("Value %1").arg((number + i) % kDistinctTexts));
            pText->MoveTo(QPoint(0, 16 + i));
            pScreen->AddPart(std::move(pText));
        }
        pProject->AddScreen(std::move(pScreen));
    }
    return pProject;
}
