#include "model/element/FunckeyGE.h"
#include "model/library/HardwareModel.h"
#include "simulator/core/runtime/PanelModel.h"

#include "tests/library/ScopedLibrary.h"

#include <gtest/gtest.h>

#include <set>

// The key codes of the shipped panel models are the key numbers the
// simulator's picture of that panel reports for the same keys, so a key
// bound in the editor is the key the operator presses in the simulator.
TEST(PanelKeys, ShippedModelsAndTheSimulatorsKeyLayoutsNumberTheKeysAlike)
{
    CScopedLibrary library(QStringLiteral(QV_SOURCE_DIR "/lib"));
    ASSERT_EQ(HardwareModels().size(), 2);
    for (const HardwareModelEntry& entry : HardwareModels()) {
        CHardwareModel model;
        ASSERT_TRUE(model.LoadModelById(entry.id));
        const CPanelModel& panel = GetBuiltInPanelModel(entry.id);

        std::set<int> modelKeys;
        for (const HardwareKey& key : model.keys)
            if (key.id != CFunckeyGE::kTouchOnlyKey && key.id != CFunckeyGE::kFocusKey)
                modelKeys.insert(key.id);
        // Every key the simulator's picture reports, the knob included.
        std::set<int> panelKeys;
        for (int i = 0; i < kPanelKeyRects; ++i)
            if (!panel.m_Keys[i].IsEmpty())
                panelKeys.insert(panel.HitTestKey(panel.m_Keys[i].x + 1, panel.m_Keys[i].y + 1));
        EXPECT_EQ(modelKeys, panelKeys) << model.name.toStdString();
        EXPECT_EQ(int(modelKeys.size()), model.key) << model.name.toStdString();

        // A new function key on this model binds its first real key.
        CurrentHardwareModel() = model;
        EXPECT_EQ(CFunckeyGE().m_KeyCode, 1) << model.name.toStdString();
    }
}
