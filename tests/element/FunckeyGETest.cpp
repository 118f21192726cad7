#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/FunckeyGE.h"
#include "model/library/HardwareModel.h"

#include "ElementFixture.h"
#include "tests/fixtures/project/ProjectFileBuilder.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {

// Size of the shared element part at the front of an archive record. The archive test also reuses
// those bytes to build a record of the older version.
constexpr int kBaseRecordSize = 50;

// Packs 32-bit values through the same builder that the archive expectations use.
QByteArray DWords(std::initializer_list<quint32> a_Values)
{
    return CFileBytes().Ds(a_Values);
}

// The two 3 x 2 test pictures as glyph records (tag 7, width and height as bytes).
const QByteArray kGlyphZero = Bytes({0x07, 0x03, 0x02, 0x05, 0xFE});
// Three header bytes as above, then one byte per row with the top row first: 0xF8 for the unlit
// row and 0x07 for the lit one.
const QByteArray kGlyphOne = Bytes({0x07, 0x03, 0x02, 0xF8, 0x07});

// The lamp library with 16-pixel key pictures added: key 1 and key 5 show
// the state-0 test picture, the hand the state-1 one; key 2's file is
// named in lower case, as a library copied from another system may be.
class CKeyLibrary : public CLampLibrary {
public:
    // The base constructor has already made the folder and pointed the library variable at it.
    // Only state-0 files are added: reversed keys compile with them too, as the reversal travels
    // in the action word. Key 9 gets no file, which the missing-picture test relies on.
    CKeyLibrary()
    {
        QDir(Path(QString())).mkpath(QStringLiteral("component/funckey"));
        Write(QStringLiteral("FUNCKEY1_0_16.dat"), StateZeroPicture());
        Write(QStringLiteral("FUNCKEY5_0_16.dat"), StateZeroPicture());
        Write(QStringLiteral("funckey2_0_16.DAT"), StateZeroPicture());
        Write(QStringLiteral("HAND_0_16.dat"), StateOnePicture());
    }

private:
    void Write(const QString& a_Name, const QByteArray& a_Bytes)
    {
        WriteBytesToFile(Path(QStringLiteral("component/funckey/") + a_Name), a_Bytes);
    }
};

// Puts eight filler bytes in front, so the first element starts at offset 8. An offset counted
// from the element instead of from the image start would then come out wrong.
CCompileContext ContextWithPrefix()
{
    CCompileContext context;
    context.Image() = QByteArray(8, char(0xEE));
    return context;
}

// Everything else keeps its constructor value, so such a key is 16 x 16 at the origin and its jump
// goes to screen 1.
CFunckeyGE Key(int a_KeyCode, int a_Kind)
{
    CFunckeyGE key;
    key.m_KeyCode = a_KeyCode;
    key.m_ActionKind = a_Kind;
    return key;
}

}  // namespace

TEST(FunckeyGE, NewKeyTakesTheFirstKeyOfTheModelAndJumpsToScreenOne)
{
    // The hardware model is shared by the whole process, so one loaded by an earlier test would
    // change the default key code.
    ResetHardwareModels();
    const CFunckeyGE loose;
    EXPECT_EQ(loose.m_KeyCode, 0);  // no model loaded
    EXPECT_EQ(loose.GetType(), kTypeFunctionKey);
    EXPECT_EQ(loose.GetRect(), CRect(0, 0, 16, 16));
    EXPECT_EQ(loose.m_ActionKind, CFunckeyGE::ActionJump);
    // Index 2 stands for 16 pixels, in line with the 16 x 16 rectangle above.
    EXPECT_EQ(loose.GetFontSize(), 2);
    EXPECT_EQ(loose.m_StoredValue, 5);
    EXPECT_FALSE(loose.IsEnabled());
    EXPECT_EQ(loose.m_JumpFrame.GetMode(), CJumpFrame::ToScreen);
    EXPECT_EQ(loose.m_JumpFrame.GetTargetScreen(), 1);
    EXPECT_EQ(loose.m_WordSet.m_Delay, 1);
    EXPECT_EQ(loose.m_WordSet.m_Interval, 1);
    EXPECT_EQ(loose.m_Addr.GetWidth(), CAddr::WidthBit);
    EXPECT_EQ(loose.m_Addr.GetRegName(), QStringLiteral("LW.B"));

    ASSERT_TRUE(CurrentHardwareModel().LoadHardwareCfg(
        QStringLiteral(QV_SOURCE_DIR "/tests/fixtures/library/main/hardware/a_three.CFG")));
    // The key code is taken when a key is built, so a new key is needed to see the loaded model's
    // first key.
    EXPECT_EQ(CFunckeyGE().m_KeyCode, 1);
    // Leaves no model loaded for the tests that follow.
    ResetHardwareModels();
}

TEST(FunckeyGE, SizeFollowsTheSizeIndexAndTheHandExceptOnTheFocusKey)
{
    CFunckeyGE key;
    key.MoveTo(QPoint(3, 4));
    // Pixel heights by size index. The hand doubles the width only, so index 3 gives 24 x 24
    // without it and 48 x 24 with it.
    const int sizes[] = {8, 12, 16, 24, 32};
    for (int index = 0; index < 5; ++index) {
        key.SetFontSize(index);
        // The previous round left the hand on, so it is switched off before the square size is
        // checked.
        key.SetHandPicture(false);
        EXPECT_EQ(key.GetRect(), CRect(QPoint(3, 4), QSize(sizes[index], sizes[index])));
        key.SetHandPicture(true);
        EXPECT_EQ(key.GetRect(), CRect(QPoint(3, 4), QSize(2 * sizes[index], sizes[index])));
    }
    // The focus key has a free rectangle: neither the size index nor the hand may touch its 40 x
    // 10.
    CFunckeyGE focus = Key(CFunckeyGE::kFocusKey, CFunckeyGE::ActionJump);
    focus.SetRect(CRect(0, 0, 40, 10));
    focus.SetFontSize(0);
    focus.SetHandPicture(true);
    EXPECT_TRUE(focus.IsFocusOnlyKey());
    EXPECT_EQ(focus.GetRect(), CRect(0, 0, 40, 10));
}

TEST(FunckeyGE, ActionRecordOfEveryKindAndMode)
{
    const struct {
        const char* what;
        int kind, mode;
        std::initializer_list<quint32> words;
    } cases[] = {
        {"jump to screen 12", CFunckeyGE::ActionJump, CJumpFrame::ToScreen, {0x00010002, 12}},
        {"back", CFunckeyGE::ActionJump, CJumpFrame::ToPreviousScreen, {0x00010101}},
        {"alarm screen", CFunckeyGE::ActionJump, CJumpFrame::ToAlarmScreen, {0x00010301}},
        {"bit on", CFunckeyGE::ActionBit, CBitSet::SetOn, {0x00011001}},
        {"bit momentary", CFunckeyGE::ActionBit, CBitSet::Momentary, {0x00011301}},
        {"bit off when the screen closes", CFunckeyGE::ActionBit, CBitSet::OffWhenScreenCloses, {0x00011701}},
        {"set value", CFunckeyGE::ActionWord, CWordSet::SetValue, {0x00012002, 0xFFFFFFFD}},
        {"set on leaving", CFunckeyGE::ActionWord, CWordSet::SetWhenScreenCloses, {0x00012602, 0xFFFFFFFD}},
        {"subtract", CFunckeyGE::ActionWord, CWordSet::Subtract, {0x00012203, 0xFFFFFFFD, 50}},
        {"repeat add", CFunckeyGE::ActionWord, CWordSet::RepeatAdd, {0x00012305, 0xFFFFFFFD, 50, 1, 15}},
        {"add with wrap", CFunckeyGE::ActionWord, CWordSet::AddWrapping, {0x00012705, 0xFFFFFFFD, 50, 1, 15}},
        {"repeat add with wrap",
         CFunckeyGE::ActionWord,
         CWordSet::RepeatAddWrapping,
         {0x00012805, 0xFFFFFFFD, 50, 1, 15}},
    };
    for (const auto& c : cases) {
        // Key code 65 keeps its low 6 bits: key 1.
        CFunckeyGE key = Key(65, c.kind);
        key.m_JumpFrame.SetMode(c.mode);
        key.m_JumpFrame.SetTargetScreen(12);
        key.m_BitSet.m_Mode = c.mode;
        key.m_WordSet.m_Mode = c.mode;
        key.m_WordSet.m_Value = -3;
        key.m_WordSet.m_Limit = 50;
        key.m_WordSet.m_Delay = 1;      // "0.1 sec"
        key.m_WordSet.m_Interval = 15;  // "1.5 sec"
        EXPECT_EQ(key.BuildActionRecord().toHex(' ').toStdString(), DWords(c.words).toHex(' ').toStdString()) << c.what;
    }

    // Reverse, keep level and the word action's act-on-press flag sit in the first word.
    CFunckeyGE word = Key(5, CFunckeyGE::ActionWord);
    word.m_WordSet.m_Mode = CWordSet::RepeatSubtract;
    word.m_WordSet.m_bActOnPress = true;
    word.m_bKeepLevel = true;
    word.SetReverse(true);
    EXPECT_EQ(word.BuildActionRecord().left(4), DWords({0x01C52405}));
    // Jump and bit keys carry the stored word action's flag too.
    word.m_ActionKind = CFunckeyGE::ActionJump;
    EXPECT_EQ(word.BuildActionRecord(), DWords({0x01C50002, 1}));
    word.m_ActionKind = CFunckeyGE::ActionBit;
    word.m_BitSet.m_Mode = CBitSet::SetOn;
    word.SetReverse(false);
    word.m_bKeepLevel = false;
    EXPECT_EQ(word.BuildActionRecord(), DWords({0x00851001}));

    // Key codes 32 to 63 keep their sixth bit.
    for (const int keyCode : {32, 45, 63}) {
        CFunckeyGE high = Key(keyCode, CFunckeyGE::ActionJump);
        high.m_JumpFrame.SetMode(CJumpFrame::ToPreviousScreen);
        EXPECT_EQ(high.BuildActionRecord(), DWords({0x00000101u | quint32(keyCode) << 16})) << keyCode;
    }
}

TEST(FunckeyGE, FocusKeyRecordHasNoAddressNoPictureAndTheFixedAction)
{
    CKeyLibrary library;
    CFunckeyGE focus = Key(CFunckeyGE::kFocusKey, CFunckeyGE::ActionWord);
    focus.SetRect(CRect(10, 20, 30, 32));
    focus.m_PasswordLevel = 2;
    focus.m_bKeepLevel = true;
    focus.m_WordSet.m_bActOnPress = true;
    focus.SetReverse(true);
    CCompileContext context = ContextWithPrefix();
    focus.Compile(context);
    const QByteArray expected = QByteArray(8, char(0xEE)) + Bytes({0x0A, 0x14, 0x1D, 0x1F, 0x00, 0x00, 0x00, 0x00}) +
                                DWords({0, 0xF001, 2 * 1024 + 1});
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST(FunckeyGE, WordKeyRecordCarriesItsAddressAsDataItemOne)
{
    CKeyLibrary library;
    CScopedDiagnostics diag;
    CFunckeyGE key = Key(5, CFunckeyGE::ActionWord);
    // A new key's address is bit wide, so a word action needs it reset to word width before the
    // number is set.
    key.m_Addr.Reset(CAddr::WidthWord, true);
    key.m_Addr.SetAddress(7);
    key.m_WordSet.m_Mode = CWordSet::RepeatAdd;
    key.m_WordSet.m_Value = 10;
    key.m_WordSet.m_Limit = 100;
    key.m_WordSet.m_Delay = 5;
    key.m_WordSet.m_Interval = 2;
    key.m_WordSet.m_bActOnPress = true;
    key.m_bKeepLevel = true;
    key.m_PasswordLevel = 1;
    key.SetReverse(true);

    CCompileContext context = ContextWithPrefix();
    key.Compile(context);
    // The offsets add up as 8 + 8 header + 12 address + 8 option and table + 20 action + 4 level =
    // 60, where the picture table starts. Table, text and glyph table take 5 bytes each, giving
    // 65, 70 and 75. Item mask 2 is bit 1, which marks data item one.
    const QByteArray expected = QByteArray(8, char(0xEE)) +
                                // 8: (0, 0) - (15, 15), one address record, item mask 2
                                Bytes({0x00, 0x00, 0x0F, 0x0F, 0x01, 0x00, 0x02, 0x00}) +
                                Bytes({0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x07, 0x00, 0x00, 0x00}) +
                                DWords({4, 60}) +                                    // option 4, picture table at 60
                                DWords({0x01C52305, 10, 100, 5, 2}) +                // repeat add on key 5
                                DWords({1024 + 1}) +                                 // level 1
                                Bytes({0x01, 0x41, 0x00, 0x00, 0x00}) +              // 60: one text at 65
                                Bytes({0x06, 0x46, 0x00, 0x00, 0x00}) +              // 65: its glyph table at 70
                                Bytes({0x01, 0x4B, 0x00, 0x00, 0x00}) + kGlyphZero;  // 70: the key picture at 75
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    // No message means the picture of key 5 was found; if there are some, their text is printed
    // with the failure.
    EXPECT_TRUE(diag.m_Messages.isEmpty()) << diag.m_Messages.join(u'\n').toStdString();
}

TEST(FunckeyGE, JumpKeyHasNoAddressRecordAndHiddenKeysOrTouchAreasNoPicture)
{
    CKeyLibrary library;
    // The compiled glyph proves that the file name is matched without regard to case.
    CFunckeyGE jump = Key(2, CFunckeyGE::ActionJump);  // its picture file is named in lower case
    jump.m_JumpFrame.SetTargetScreen(7);
    jump.SetReverse(true);
    CFunckeyGE hidden = Key(1, CFunckeyGE::ActionBit);
    // A hidden key gets table offset 0 but keeps its slot, so its record is as long as that of a
    // visible bit key.
    hidden.SetHidden(true);
    hidden.m_BitSet.m_Mode = CBitSet::Invert;
    CFunckeyGE touch = Key(0, CFunckeyGE::ActionJump);
    touch.m_JumpFrame.SetMode(CJumpFrame::ToPasswordScreen);

    CCompileContext context = ContextWithPrefix();
    // The three go into one image, so their order fixes the offsets: the jump key at 8, its
    // picture data from 36 to 55, the hidden key at 56 and the touch area at 92.
    jump.Compile(context);
    hidden.Compile(context);
    touch.Compile(context);
    const QByteArray address = Bytes({0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    // The jump key's first action word 0x00420002 is key 2 with bit 22 for reverse. Without an
    // address record the fields after the header move up by 12 bytes, so the picture table lies at
    // 8 + 8 + 20 = 36.
    const QByteArray expected =
        QByteArray(8, char(0xEE)) +
        // 8: the jump key, no address, mask 0; picture table at 36
        Bytes({0x00, 0x00, 0x0F, 0x0F, 0x00, 0x00, 0x00, 0x00}) + DWords({4, 36, 0x00420002, 7, 1}) +
        Bytes({0x01, 0x29, 0x00, 0x00, 0x00, 0x06, 0x2E, 0x00, 0x00, 0x00, 0x01, 0x33, 0x00, 0x00, 0x00}) +
        kGlyphZero +  // 36, 41, 46, 51
        // 56: the hidden bit key: its address, option 4 with table 0, invert
        Bytes({0x00, 0x00, 0x0F, 0x0F, 0x01, 0x00, 0x02, 0x00}) + address + DWords({4, 0, 0x00011201, 1}) +
        // 92: the touch area: option 0 and no table slot
        Bytes({0x00, 0x00, 0x0F, 0x0F, 0x00, 0x00, 0x00, 0x00}) + DWords({0, 0x00000201, 1});
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // Columns are key code, hidden, stored order and reported order. A stored 0xFFFF reads as 1 on
    // a key that takes input, while hidden keys and touch areas report 0xFFFF whatever is stored.
    // Key 30, the focus key, keeps its order even when hidden.
    const struct {
        int keyCode;
        bool hidden;
        int stored, expected;
    } orders[] = {{1, false, 0xFFFF, 1}, {1, false, 4, 4},      {1, true, 4, 0xFFFF},
                  {0, false, 4, 0xFFFF}, {30, true, 0xFFFF, 1}, {30, false, 6, 6}};
    for (const auto& o : orders) {
        CFunckeyGE key = Key(o.keyCode, CFunckeyGE::ActionJump);
        key.SetHidden(o.hidden);
        key.SetInputOrder(o.stored);
        EXPECT_EQ(key.GetInputOrder(), o.expected) << o.keyCode << " " << o.hidden << " " << o.stored;
    }
}

TEST(FunckeyGE, KeysOfOnePictureShareTheTableTheTextAndTheGlyphs)
{
    CKeyLibrary library;
    // The first two keys differ in action and position but show the same pictures; the third drops
    // the hand. Sharing must therefore depend on the picture files and not on the rest of the key.
    CFunckeyGE first = Key(1, CFunckeyGE::ActionJump);
    first.SetHandPicture(true);
    CFunckeyGE second = Key(1, CFunckeyGE::ActionBit);
    second.SetHandPicture(true);
    second.MoveTo(QPoint(40, 0));
    CFunckeyGE plain = Key(1, CFunckeyGE::ActionJump);

    CCompileContext context = ContextWithPrefix();
    first.Compile(context);
    second.Compile(context);
    // The first key's picture data runs from 36 to 64. The second key starts at 65, names table 36
    // again and adds no bytes after its own 36, which ends the image at 101. Its inclusive right
    // edge is 40 + 32 - 1 = 71, or 0x47.
    const QByteArray expected =
        QByteArray(8, char(0xEE)) +
        // 8: the first key, 32 x 16 with the hand, picture table at 36
        Bytes({0x00, 0x00, 0x1F, 0x0F, 0x00, 0x00, 0x00, 0x00}) + DWords({4, 36, 0x00010002, 1, 1}) +
        Bytes({0x01, 0x29, 0x00, 0x00, 0x00}) +                          // 36: one text at 41
        Bytes({0x06, 0x2E, 0x00, 0x00, 0x00}) +                          // 41: its glyph table at 46
        Bytes({0x02, 0x37, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x00, 0x00}) +  // 46: hand at 55, key at 60
        kGlyphOne + kGlyphZero +
        // 65: the second key on the same table
        Bytes({0x28, 0x00, 0x47, 0x0F, 0x01, 0x00, 0x02, 0x00}) +
        Bytes({0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}) +
        DWords({4, 36, 0x00011001, 1});
    EXPECT_EQ(context.Image().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    // The table at 36 and the text at 41 are found through separate maps under differently spelled
    // names. The second has the key picture's extension in capitals but not the hand's, and both
    // spellings must stay exactly so for the lookups to hit.
    EXPECT_EQ(context.SharedTextMap().Find(QStringLiteral("FUNCKEY_IMAGE_FUNCKEY1_0_16.dat_HAND_0_16.dat")), 36u);
    EXPECT_EQ(context.SharedObjectMap().Find(QStringLiteral("FUNC_KEY_IMAGE_FILE_FUNCKEY1_0_16.DAT_HAND_0_16.dat")),
              41u);

    // Without the hand another text, whose one glyph is the key picture already there.
    const quint32 end = context.End();
    // The offsets expected next are worked out from 101. A 28-byte record puts the new table at
    // 129, its text at 134 (0x86) and the glyph table at 139 (0x8B), whose single entry is the
    // existing key glyph at 60 (0x3C).
    ASSERT_EQ(end, 101u);
    plain.Compile(context);
    EXPECT_EQ(context.Image().mid(end + 28).toHex(' ').toStdString(),
              Bytes({0x01, 0x86, 0x00, 0x00, 0x00, 0x06, 0x8B, 0x00, 0x00, 0x00, 0x01, 0x3C, 0x00, 0x00, 0x00})
                  .toHex(' ')
                  .toStdString());
}

TEST(FunckeyGE, MissingPicturesCompileAsZeroAndAreReported)
{
    CKeyLibrary library;
    CScopedDiagnostics diag;
    // The library has no file for key 9.
    CFunckeyGE key = Key(9, CFunckeyGE::ActionJump);
    CCompileContext context;
    key.Compile(context);
    // With no filler the record takes bytes 0 to 27 and the table starts at 28, pointing to 33 and
    // 38. The glyph table still has its one entry, but with offset 0, so the structure stays
    // complete without a picture.
    EXPECT_EQ(context.Image().mid(28).toHex(' ').toStdString(),
              Bytes({0x01, 0x21, 0x00, 0x00, 0x00, 0x06, 0x26, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00})
                  .toHex(' ')
                  .toStdString());
    // One missing file gives one message, which ends in the file's name. The count is asserted
    // first because the next line reads element 0.
    ASSERT_EQ(diag.m_Messages.size(), 1);
    EXPECT_TRUE(diag.m_Messages[0].endsWith(QStringLiteral("FUNCKEY9_0_16.dat")));
}

TEST(FunckeyGE, ArchiveRecordWithItsThreeActionsAndTheFirstVersion)
{
    // Where a field allows it, the values differ from one another and from the defaults, so two
    // fields swapped in the archive cannot go unnoticed.
    CFunckeyGE key = Key(7, CFunckeyGE::ActionWord);
    key.SetEnabled(true);
    key.m_StoredValue = 9;
    key.SetFontSize(3);
    key.m_PasswordLevel = 4;
    key.SetHandPicture(true);
    key.SetHidden(true);
    key.m_bKeepLevel = true;
    key.m_JumpFrame.SetMode(CJumpFrame::ToPasswordScreen);
    key.m_JumpFrame.SetTargetScreen(0xFFFE);
    key.m_BitSet.m_Mode = CBitSet::OnWhenScreenOpens;
    key.m_WordSet.m_Mode = CWordSet::AddWrapping;
    key.m_WordSet.m_Value = -2;
    key.m_WordSet.m_Limit = 300;
    key.m_WordSet.m_Delay = 3;
    key.m_WordSet.m_Interval = 15;
    key.m_WordSet.m_bActOnPress = true;
    // Builds the key's own archive part for either version. The eight values after the version are
    // enabled, stored value, key code, action kind, size index, password level, hand and hidden.
    // Version 2 puts the keep-level flag right after them, ahead of the address, so a loader that
    // misjudges the version misreads everything behind it.
    const auto own = [](quint32 a_Version) {
        CFileBytes bytes;
        bytes.D(a_Version).Ds({1, 9, 7, 2, 3, 4, 1, 1});
        if (a_Version >= 2)
            bytes.D(1);
        bytes.Raw(ProjectFileBuilder::InternalBitAddr());
        // Each action opens with a 1 of its own. The jump then has a 16-bit target before its
        // 32-bit mode, and the bit action has its mode alone.
        bytes.D(1).W(0xFFFE).D(2);                      // jump
        bytes.D(1).D(4);                                // bit
        // Mode, value, limit, delay, interval and act on press, with the value -2 kept as
        // 0xFFFFFFFE.
        bytes.D(1).Ds({7, 0xFFFFFFFE, 300, 3, 15, 1});  // word
        return bytes.Bytes();
    };
    const QByteArray record = StoreRecord(key);
    EXPECT_EQ(record.mid(kBaseRecordSize).toHex(' ').toStdString(), own(2).toHex(' ').toStdString());

    for (quint32 version : {2u, 1u}) {
        CFunckeyGE loaded;
        // Preset to the opposite of what is expected, so the check passes only if loading sets the
        // flag: to true from version 2 and back to false for version 1, which has no such field.
        loaded.m_bKeepLevel = !(version >= 2);
        // The shared part comes from the record just stored; only the key's own part differs
        // between the versions.
        LoadRecord(loaded, record.left(kBaseRecordSize) + own(version));
        EXPECT_EQ(loaded.m_bKeepLevel, version >= 2) << version;
        EXPECT_TRUE(loaded.IsEnabled());
        EXPECT_EQ(loaded.m_StoredValue, 9);
        EXPECT_EQ(loaded.m_KeyCode, 7);
        EXPECT_EQ(loaded.m_ActionKind, CFunckeyGE::ActionWord);
        EXPECT_EQ(loaded.GetFontSize(), 3);
        EXPECT_EQ(loaded.m_PasswordLevel, 4);
        EXPECT_TRUE(loaded.HasHandPicture());
        EXPECT_TRUE(loaded.IsHidden());
        EXPECT_EQ(loaded.m_JumpFrame.GetMode(), CJumpFrame::ToPasswordScreen);
        EXPECT_EQ(loaded.m_JumpFrame.GetTargetScreen(), 0xFFFE);
        EXPECT_EQ(loaded.m_BitSet.m_Mode, CBitSet::OnWhenScreenOpens);
        EXPECT_EQ(loaded.m_WordSet.m_Mode, CWordSet::AddWrapping);
        EXPECT_EQ(loaded.m_WordSet.m_Value, -2);
        EXPECT_EQ(loaded.m_WordSet.m_Limit, 300);
        EXPECT_EQ(loaded.m_WordSet.m_Delay, 3);
        EXPECT_EQ(loaded.m_WordSet.m_Interval, 15);
        EXPECT_TRUE(loaded.m_WordSet.m_bActOnPress);
        // The address is read after the flag and before the actions, so this also shows that the
        // reader stayed in step in both versions.
        EXPECT_EQ(loaded.m_Addr.GetRegName(), QStringLiteral("LW.B"));
    }
}

TEST(FunckeyGE, CloneCopiesTheKeyAndAllThreeActions)
{
    CFunckeyGE key = Key(3, CFunckeyGE::ActionBit);
    // The copy takes over the name built from this ID, FK2, but has no ID itself.
    key.SetID(2);
    key.SetEnabled(true);
    key.m_StoredValue = 1;
    // Size index 1 is 12 pixels and the hand doubles the width, hence the 24 x 12 rectangle
    // expected of the copy.
    key.SetFontSize(1);
    key.SetHandPicture(true);
    key.m_PasswordLevel = 8;
    key.m_bKeepLevel = true;
    key.m_Addr.SetAddress(44);
    // Each action differs from its default in one field, so an action left out of the copy is
    // noticed whichever kind is active.
    key.m_JumpFrame.SetTargetScreen(9);
    key.m_BitSet.m_Mode = CBitSet::Invert;
    key.m_WordSet.m_Limit = 77;
    const std::unique_ptr<CGraphElement> pCopy = key.Clone();
    const auto* pKey = dynamic_cast<const CFunckeyGE*>(pCopy.get());
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->GetName(), QStringLiteral("FK2"));
    EXPECT_EQ(pKey->GetID(), CGraphElement::kNoId);
    EXPECT_EQ(pKey->GetRect(), CRect(0, 0, 24, 12));
    EXPECT_EQ(pKey->m_KeyCode, 3);
    EXPECT_TRUE(pKey->IsEnabled());
    EXPECT_EQ(pKey->m_StoredValue, 1);
    EXPECT_TRUE(pKey->HasHandPicture());
    EXPECT_EQ(pKey->m_PasswordLevel, 8);
    EXPECT_TRUE(pKey->m_bKeepLevel);
    EXPECT_EQ(pKey->m_Addr.GetAddress(), 44);
    EXPECT_EQ(pKey->m_JumpFrame.GetTargetScreen(), 9);
    EXPECT_EQ(pKey->m_BitSet.m_Mode, CBitSet::Invert);
    EXPECT_EQ(pKey->m_WordSet.m_Limit, 77);
    EXPECT_EQ(key.m_JumpFrame.Clone()->GetTargetScreen(), 9);

    // Swapping ports 0 and 1 must reach the key's address, which then moves from port 0 to port 1.
    key.m_Addr.SetPort(0);
    key.OnPortsSwapped(0, 1);
    EXPECT_EQ(key.m_Addr.GetPort(), 1);
}

TEST(FunckeyGE, PreviewShowsThePicturesOrTheTouchAreaFrame)
{
    CKeyLibrary library;
    const QString dir = library.Path(QStringLiteral("component/funckey/"));
    CFunckeyGE key = Key(1, CFunckeyGE::ActionJump);
    EXPECT_EQ(key.GetImagePath(), dir + QStringLiteral("FUNCKEY1_0_16.dat"));
    EXPECT_EQ(key.GetHandImagePath(), dir + QStringLiteral("HAND_0_16.dat"));
    // The middle number of the file name is the state: 0 normal, 1 reversed, 2 hidden.
    key.SetReverse(true);
    EXPECT_TRUE(key.GetImagePath().endsWith(QStringLiteral("FUNCKEY1_1_16.dat")));
    EXPECT_TRUE(key.GetHandImagePath().endsWith(QStringLiteral("HAND_1_16.dat")));
    // Reverse is still on here, so the 2 shows that hidden wins over reversed.
    key.SetHidden(true);
    EXPECT_TRUE(key.GetImagePath().endsWith(QStringLiteral("FUNCKEY1_2_16.dat")));
    // Back to state 0, the only state the library has files for, before anything is drawn.
    key.SetHidden(false);
    key.SetReverse(false);

    // With the hand: 32 x 16, canvas 64 x 32; the hand picture (top row off,
    // bottom row lit) on the left half, the key picture (top row lit, off,
    // lit) on the right.
    key.SetHandPicture(true);
    // Larger than the 64 x 32 drawing, so that the pixel at x = 66 can show that nothing is
    // painted beyond it.
    QImage canvas = Canvas(70, 40);
    {
        QPainter painter(&canvas);
        key.Draw(painter);
    }
    // The 3 x 2 pictures are stretched over 32 x 32 canvas pixels each. Rows 5 and 25 fall in the
    // top and bottom picture rows, and x = 34 and 48 in the first and middle columns of the right
    // half.
    EXPECT_EQ(canvas.pixel(5, 5), kLcdBackground);
    EXPECT_EQ(canvas.pixel(5, 25), kLcdForeground);
    EXPECT_EQ(canvas.pixel(34, 5), kLcdForeground);
    EXPECT_EQ(canvas.pixel(48, 5), kLcdBackground);
    EXPECT_EQ(canvas.pixel(66, 5), qRgb(255, 255, 255));

    // A touch area and the focus key: a blue dotted frame around the canvas rectangle.
    for (int code : {0, 30}) {
        // Code 0 is the touch area and 30 the focus key; both have a frame in place of pictures.
        CFunckeyGE area = Key(code, CFunckeyGE::ActionJump);
        // Doubled on the canvas, this spans 4, 4 to 36, 20.
        area.SetRect(CRect(2, 2, 18, 10));
        QImage frame = Canvas(40, 24);
        {
            QPainter painter(&frame);
            area.Draw(painter);
        }
        // The outline is about 96 pixels long but dotted, so only a lower bound is checked.
        const int blue = CountPixels(frame, qRgb(0, 0, 255), frame.rect());
        EXPECT_GT(blue, 20) << code;
        // The inner area starts two pixels in from the frame and must hold no blue, which rules
        // out a filled rectangle.
        EXPECT_EQ(CountPixels(frame, qRgb(0, 0, 255), QRect(6, 6, 28, 12)), 0) << code;
        // Either of the first two pixels may carry the dot, so the test does not depend on where
        // the dot pattern begins.
        EXPECT_EQ(frame.pixel(4, 4) == qRgb(0, 0, 255) || frame.pixel(5, 4) == qRgb(0, 0, 255), true) << code;
    }
}
