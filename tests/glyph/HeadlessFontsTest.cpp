// This program runs without a QGuiApplication, as a command-line tool would:
// everything that needs the font database gives its neutral result instead
// of aborting the process.
#include "model/element/StaticText.h"
#include "model/font/FontService.h"
#include "model/font/FontSubstitution.h"
#include "model/lang/FontFaces.h"
#include "model/lang/LangDefine.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <memory>

TEST(HeadlessFonts, NoApplicationOrOnlyACoreApplication)
{
    int argc = 1;
    char name[] = "glyph_tests";
    char* argv[] = {name, nullptr};
    for (bool withCoreApplication : {false, true}) {
        std::unique_ptr<QCoreApplication> pApp;
        if (withCoreApplication)
            pApp = std::make_unique<QCoreApplication>(argc, argv);
        EXPECT_FALSE(FontSubstitution::HasFontDatabase());

        QStringList faces;
        EnumFontFaces(kGb2312Charset, faces, false);
        EXPECT_TRUE(faces.isEmpty());
        QStringList names{QStringLiteral("left over")};
        GetFontFaceNames(QStringLiteral("宋体"), names);
        EXPECT_TRUE(names.isEmpty());

        // A new project's languages and a new text element still come up.
        const CLangDefine languages;
        EXPECT_EQ(languages.GetCount(), 1);
        EXPECT_EQ(languages.GetFontFace(0), QStringLiteral("Microsoft Sans Serif"));
        CStaticText text;
        text.SetText(QStringLiteral("AB"));
        EXPECT_EQ(text.GetWidth(), 0);
        text.SetSizeIndex(0);
        EXPECT_EQ(text.GetWidth(), 12);

        CPointFont font;
        ASSERT_TRUE(font.Create(120, QStringLiteral("宋体")));
        EXPECT_EQ(MeasureTextSize(font, QStringLiteral("AB")), QSize());
        EXPECT_FALSE(CreateFontForPixelHeight(font, QStringLiteral("宋体"), 16));
    }
}
