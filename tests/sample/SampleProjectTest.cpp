/*
 * Reads the built sample project from disk, checks the content of each screen and then compiles
 * the same object. The library and the message collector are set up first, because compiling uses
 * the library and the collector must catch messages from every later step.
 */
#include "model/compiler/ProjectCompiler.h"
#include "model/diag/Diagnostics.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "tests/library/ScopedLibrary.h"

#include <gtest/gtest.h>

namespace {

// The sample that the build writes and ./dev run opens is a real kd2207
// project: it reads back and compiles against the installed library.
TEST(SampleProject, IsAKd2207ProjectOfTwoScreensThatCompiles)
{
    CScopedLibrary library(QStringLiteral(QV_BINARY_DIR "/bin/lib"));
    CScopedDiagnostics diag;
    const std::unique_ptr<CRH450Project> pProject =
        ReadProjectFile(QStringLiteral(QV_BINARY_DIR "/examples/demo/demo.QVP"));
    // Stops here on a failed read, as everything below dereferences the project.
    ASSERT_TRUE(pProject);
    EXPECT_EQ(pProject->GetModelId(), 1);
    EXPECT_TRUE(pProject->IsPortEnabled(0));
    ASSERT_EQ(pProject->GetScreens().size(), 2u);
    for (const auto& pScreen : pProject->GetScreens()) {
        SCOPED_TRACE(pScreen->GetID());
        int lamps = 0;
        int texts = 0;
        for (const auto& pPart : pScreen->GetPartList()) {
            lamps += dynamic_cast<const CLedGE*>(pPart.get()) ? 1 : 0;
            if (const auto* pText = dynamic_cast<const CStaticText*>(pPart.get())) {
                ++texts;
                EXPECT_FALSE(pText->GetText().isEmpty());
                // The right edge may equal 192, the display width, but not pass it.
                EXPECT_LE(pText->GetRect().right, 192);
            }
        }
        EXPECT_EQ(lamps, 2);
        EXPECT_EQ(texts, 3);
    }

    // As opening it in the editor does.
    pProject->LoadPortConfigs();
    CProjectCompiler compiler;
    QByteArray image;
    ASSERT_TRUE(compiler.Compile(*pProject, image));
    EXPECT_TRUE(image.startsWith("Quorix"));
    // An empty list means that reading reported nothing either, not just the compiler.
    EXPECT_TRUE(diag.m_Messages.isEmpty()) << diag.m_Messages.join(u'\n').toStdString();
}

}  // namespace
