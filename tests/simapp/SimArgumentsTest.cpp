#include "simulator/core/runtime/SimArguments.h"

#include <gtest/gtest.h>

namespace {

TEST(SimArguments, EditorCommandLineSelectsTheEncoderPanel)
{
    const SSimArguments args = ParseSimArguments({"2", "C:\\p\\demo.bin~", "1", "kd2207e.bmp"});
    EXPECT_EQ(args.m_Model, 2);
    EXPECT_EQ(args.m_ImagePath, "C:\\p\\demo.bin~");
    const CPanelModel model = SelectPanelModel(args);
    EXPECT_TRUE(model.HasWheel());
    EXPECT_TRUE(model.IsShaped());
    EXPECT_EQ(model.m_Picture, "kd2207e.bmp");
    EXPECT_EQ(model.m_Lcd.x, 93);
    EXPECT_EQ(model.m_Lcd.y, 138);
    EXPECT_EQ(model.m_Lcd.width, 192);
    EXPECT_EQ(model.m_Lcd.height, 64);
    // Layout 1: keys 8 and 9 beside the knob, rectangle 32 the knob.
    EXPECT_EQ(model.m_Keys[7].y, 240);
    EXPECT_EQ(model.m_Keys[31].width, 100);
    EXPECT_TRUE(model.m_Keys[9].IsEmpty());
}

TEST(SimArguments, ImagePathMayCarryItsQuotes)
{
    EXPECT_EQ(ParseSimArguments({"1", "\"/p/my demo.bin~\""}).m_ImagePath, "/p/my demo.bin~");
    EXPECT_EQ(ParseSimArguments({"1", "\"\""}).m_ImagePath, "hmi.bin");
    EXPECT_EQ(ParseSimArguments({"1", "\""}).m_ImagePath, "\"");
}

TEST(SimArguments, ModelValueKeepsItsLowFiveBits)
{
    const struct {
        const char* m_Text;
        int m_Entry;
    } cases[] = {
        {"0", 1},   {"32", 1},  {"33", 1}, {"31", 31}, {"2", 2},          {"34", 2},
        {"-1", 31}, {"abc", 1}, {"7x", 7}, {" 5", 5},  {"4294967298", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSimArguments({c.m_Text}).m_Model, c.m_Entry) << c.m_Text;
}

TEST(SimArguments, MissingArgumentsKeepTheirDefaults)
{
    SSimArguments args = ParseSimArguments({});
    EXPECT_EQ(args.m_Model, 1);
    EXPECT_EQ(args.m_ImagePath, "hmi.bin");
    EXPECT_FALSE(args.m_HasFlagWord);
    EXPECT_FALSE(args.m_HasPicture);

    // Without the flag word entries 1 and 2 keep their built-in picture, LCD and keys.
    for (int entry : {1, 2}) {
        const CPanelModel model = SelectPanelModel(ParseSimArguments({std::to_string(entry), "x.bin~"}));
        EXPECT_EQ(model.m_Picture, entry == 1 ? "kd2207.bmp" : "kd2207e.bmp");
        EXPECT_EQ(model.HasWheel(), entry == 2);
        EXPECT_EQ(model.m_Lcd.width, 192);
        EXPECT_EQ(model.m_Keys[9].x, entry == 1 ? 554 : 0) << "key 10 only on the keypad";
    }
}

TEST(SimArguments, FlagWordReplacesLayoutAndGeometry)
{
    const struct {
        const char* m_Model;
        const char* m_Flags;
        bool m_Wheel;
        int m_Key8Y;  // tells the layouts apart: 226 keypad, 240 encoder panel
    } cases[] = {
        {"1", "1", true, 240},                          // the encoder layout switches the wheel on
        {"1", "0", false, 226}, {"2", "0", true, 226},  // the built-in wheel of entry 2 stays
        {"1", "33", true, 240},                         // geometry 2 is not defined: geometry 0
        {"1", "7", false, 226},                         // layout 7 is not defined: layout 0
        {"5", "1", true, 240},                          // an empty entry takes both tables
    };
    for (const auto& c : cases) {
        const CPanelModel model = SelectPanelModel(ParseSimArguments({c.m_Model, "x", c.m_Flags, "p.bmp"}));
        EXPECT_EQ(model.HasWheel(), c.m_Wheel) << c.m_Model << " " << c.m_Flags;
        EXPECT_TRUE(model.IsShaped());
        EXPECT_EQ(model.m_Keys[7].y, c.m_Key8Y) << c.m_Model << " " << c.m_Flags;
        EXPECT_EQ(model.m_Lcd.x, 93);
        EXPECT_EQ(model.m_Picture, "p.bmp");
    }
    // An empty entry without flag word has no picture and no LCD.
    const CPanelModel empty = SelectPanelModel(ParseSimArguments({"5", "x"}));
    EXPECT_TRUE(empty.m_Picture.empty());
    EXPECT_EQ(empty.m_Lcd.width, 0);
}

TEST(PanelModel, KeyHitTestCountsEdgesAndTakesTheFirstHit)
{
    const CPanelModel& keypad = GetBuiltInPanelModel(1);
    const CPanelModel& encoder = GetBuiltInPanelModel(2);
    const struct {
        const CPanelModel* m_Model;
        int m_X, m_Y;
        int m_Key;
    } cases[] = {
        {&keypad, 64, 300, 1},   {&keypad, 156, 344, 1},  // both corners of key 1
        {&keypad, 157, 320, 0},  {&keypad, 63, 320, 0},   // beside it
        {&keypad, 236, 320, 2},                           // right edge of key 2 is the left edge of key 3: key 2 wins
        {&keypad, 237, 320, 3},  {&keypad, 574, 99, 10}, {&keypad, 574, 246, 19},
        {&keypad, 672, 246, 9},  {&keypad, 5, 5, 0},     {&encoder, 622, 178, 7},  // the knob acts as key 7
        {&encoder, 667, 250, 8}, {&encoder, 667, 90, 9}, {&encoder, 574, 99, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.m_Model->HitTestKey(c.m_X, c.m_Y), c.m_Key) << c.m_X << "," << c.m_Y;
    EXPECT_EQ(KeyMaskOf(7), 0x40u);
    EXPECT_EQ(KeyMaskOf(32), 0x80000000u);
    EXPECT_EQ(KeyMaskOf(0), 0u);
}

}  // namespace
