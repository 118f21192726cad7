/*
 * Checks CValueEditor, which collects key presses in a text buffer and on Enter hands the number
 * to its host. Begin starts an edit for an owner with a format and an address, HandleKey takes the
 * keys, and the edit ends by Enter, Escape or Cancel. A refused value raises a status bit and
 * leaves the edit open so it can be corrected. CHost records the editor's requests and, when
 * m_Channels is set, passes writes on to the simulated memory so their outcome can be checked too.
 */
#include "simulator/core/value/ValueEditor.h"

#include "tests/simdata/CommFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An arbitrary element id. The editor must report the same one back when it asks for a redraw.
constexpr std::uint32_t kOwner = 7;

CUiEvent Down(std::uint32_t a_Key)
{
    return CUiEvent{CUiEvent::kKeyDown, a_Key};
}

// Packs a format word: type from bit 8, digits in bits 24 to 27, decimals from bit 28. a_Digits
// must stay below 16 or it runs into the decimals. Word(0, 5, 0) is 0x05000014. In the cases below
// type 0 is signed, 1 unsigned and 2 hexadecimal.
std::uint32_t Word(std::uint32_t a_Type, std::uint32_t a_Digits, std::uint32_t a_Decimals, std::uint32_t a_Flags = 0)
{
    return 20u | a_Type << 8 | a_Flags | a_Digits << 24 | a_Decimals << 28;
}

// Flag bits for Word's a_Flags. They lie between the type and the digits, so they can be OR-ed in
// without disturbing either.
constexpr std::uint32_t kPassword = 1u << 13;
constexpr std::uint32_t kRangeCheck = 1u << 17;
constexpr std::uint32_t kWide = 1u << 18;

CPlcAddrRec LW(std::uint32_t a_Word, std::uint8_t a_Type = 0x22)
{
    return CPlcAddrRec::Make(255, 0, 255, a_Type, 1, a_Word);
}

// Records what the editor asks of the run-time.
struct CHost : IValueEditorHost {
    bool WriteValue(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Value) override
    {
        // Recorded before the outcome is known, so m_Writes counts attempts and may hold a value
        // the channels then refuse.
        m_Writes.emplace_back(a_Value.begin(), a_Value.end());
        if (!m_Channels)
            return true;
        // The item lives only for this write. Its status afterwards becomes the answer that tells
        // the editor whether the value was accepted.
        CDataItem item(a_Address);
        m_Channels->Write(item, a_Value);
        return item.GetStatus() != CDataItem::kStatusError;
    }
    // Bits gather and are not cleared by a later success, so a test that wants to see a second
    // refusal must reset m_Status first.
    void RaiseCommStatus(std::uint32_t a_Bit) override { m_Status |= a_Bit; }
    void RedrawElement(std::uint32_t a_Id) override { m_Redrawn.push_back(a_Id); }
    bool IsSequentialEntry() const override { return m_Sequential; }
    void EnterNextField() override { ++m_NextFields; }
    void ScrollRequest(std::uint32_t a_Key) override { m_Scrolls.push_back(a_Key); }

    // Null means that every write is accepted and only recorded, which suits tests of the keys
    // alone. The channels belong to the fixture and must outlive their use here.
    CPortChannels* m_Channels = nullptr;
    std::vector<Bytes> m_Writes;
    std::uint32_t m_Status = 0;
    std::vector<std::uint32_t> m_Redrawn;
    bool m_Sequential = false;
    int m_NextFields = 0;
    std::vector<std::uint32_t> m_Scrolls;
};

// Key numbers as the editor receives them. The digits run from 10 for 1 to 18 for 9, with 0 last
// at 19, so a digit is not simply the key number less a constant. Digits no test presses are left
// out.
enum : std::uint32_t {
    kUp = 2,
    kDown = 3,
    kLeft = 4,
    kRight = 5,
    kEsc = 6,
    kEnter = 7,
    kMinus = 8,
    kClr = 9,
    k1 = 10,
    k2 = 11,
    k3 = 12,
    k4 = 13,
    k5 = 14,
    k7 = 16,
    k9 = 18,
    k0 = 19,
};

TEST(ValueEditor, KeySequences)
{
    // A format, the text at the start, the keys, and the state after the last key. An ended edit
    // shows as empty text with cursor 255, an open one keeps its text and position.
    struct Case {
        const char* what;
        std::uint32_t word;
        std::uint32_t a = 0;  // source maximum
        std::string initial;
        std::vector<std::uint32_t> keys;
        std::string text;  // left in the buffer
        std::uint32_t cursor;
        bool active;
        std::vector<Bytes> writes;
        std::uint32_t status = 0;
    };
    const std::uint32_t signed3 = Word(0, 3, 0);
    // The first digit replaces the initial text, and digits beyond the field push out the oldest,
    // so 1234 in three places leaves "234". The cursor runs from 0 to the digit count, not the
    // text length: with "12" in a three-digit field, Left goes from 0 to 3, then from 3 to 1.
    // Refused values leave the writes empty, while an accepted one goes out as four bytes even for
    // a 16-bit address, 123 as 7B 00 00 00.
    const Case cases[] = {
        {"typed and entered", Word(0, 5, 0), 0, "0", {k1, k2, k3, kEnter}, "", 255, false, {{0x7B, 0, 0, 0}}},
        {"150 into a 0-100 field",
         Word(0, 5, 0, kRangeCheck),
         100,
         "42",
         {k1, k5, k0, kEnter},
         "150",
         3,
         true,
         {},
         CValueEditor::kStatusDataInvalid},
        {"100 into a 0-100 field",
         Word(0, 5, 0, kRangeCheck),
         100,
         "42",
         {k1, k0, k0, kEnter},
         "",
         255,
         false,
         {{100, 0, 0, 0}}},
        {"four digits into three", signed3, 0, "", {k1, k2, k3, k4}, "234", 3, true, {}},
        {"the first digit replaces the old text", signed3, 0, "45", {k7}, "7", 1, true, {}},
        {"a refused key keeps the old text", Word(1, 3, 0), 0, "45", {kMinus}, "45", 0, true, {}},
        {"minus at the start of a signed field", signed3, 0, "", {kMinus, k5}, "-5", 2, true, {}},
        {"minus later types a point", Word(0, 4, 1), 0, "", {k5, kMinus, k5}, "5.5", 3, true, {}},
        {"minus in an unsigned field with decimals", Word(1, 4, 1), 0, "", {kMinus}, ".", 1, true, {}},
        {"minus in an unsigned field without decimals", Word(1, 4, 0), 0, "", {kMinus, k1}, "1", 1, true, {}},
        {"hexadecimal letters come by stepping", Word(2, 2, 0), 0, "9", {kUp}, "A", 0, true, {}},
        {"up from 9 in a signed field skips to the minus", signed3, 0, "9", {kUp}, "-", 0, true, {}},
        {"down from 0 in an unsigned field wraps to 9", Word(1, 3, 0), 0, "0", {kDown}, "9", 0, true, {}},
        {"stepping past the text fills zeros", signed3, 0, "", {kRight, kRight, kUp}, "001", 2, true, {}},
        {"clear", signed3, 0, "12", {kRight, kClr}, "", 0, true, {}},
        {"left from the start goes to the end", signed3, 0, "12", {kLeft}, "12", 3, true, {}},
        {"left from the end goes back by two", signed3, 0, "12", {kLeft, kLeft}, "12", 1, true, {}},
        {"right from the end goes to the start", signed3, 0, "12", {kLeft, kRight}, "12", 0, true, {}},
        {"escape writes nothing", signed3, 0, "12", {k9, kEsc}, "", 255, false, {}},
        {"an empty entry writes nothing", signed3, 0, "12", {kClr, kEnter}, "", 255, false, {}},
        {"70000 into a 16-bit register",
         Word(1, 5, 0, kWide),
         0,
         "",
         {k7, k0, k0, k0, k0, kEnter},
         "70000",
         5,
         true,
         {},
         CValueEditor::kStatusDataInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHost host;
        CValueEditor editor(host);
        editor.Begin(CDataFormat(c.word, 0, 0, 0, 0).GetDigits(), 0, c.initial, kOwner,
                     CDataFormat(c.word, c.a, 0, 0, 0), LW(20));
        // All of these keys count as taken, even one that changes nothing, such as a minus in an
        // unsigned field. Otherwise the key would travel on to other receivers.
        for (std::uint32_t key : c.keys)
            EXPECT_TRUE(editor.HandleKey(Down(key))) << key;
        EXPECT_EQ(editor.GetText(), c.text);
        EXPECT_EQ(editor.GetCursor(), c.cursor);
        EXPECT_EQ(editor.IsEditing(kOwner), c.active);
        EXPECT_EQ(host.m_Writes, c.writes);
        EXPECT_EQ(host.m_Status, c.status);
        // The element is redrawn exactly once, when the edit ends. While it is open the host gets
        // no such request.
        EXPECT_EQ(host.m_Redrawn, c.active ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{kOwner});
    }
}

TEST(ValueEditor, EnteredValuesReachTheWordAndRefusedOnesLeaveIt)
{
    CCommFixture f;
    f.m_Memory.SetWord(20, 42);
    CHost host;
    host.m_Channels = &f.m_Channels;
    CValueEditor editor(host);
    const CDataFormat field(Word(0, 5, 0, kRangeCheck), 100, 0, 0, 0);
    // Starts from "42" each time. Calling it while an edit is still open, as the third use does,
    // simply begins anew.
    auto enter = [&](const std::vector<std::uint32_t>& a_Keys) {
        editor.Begin(field.GetDigits(), 0, "42", kOwner, field, LW(20));
        for (std::uint32_t key : a_Keys)
            editor.HandleKey(Down(key));
    };
    // 150 is above the maximum of 100, so the word keeps its 42 and the status bit is raised.
    enter({k1, k5, k0, kEnter});
    EXPECT_EQ(f.m_Memory.GetWord(20), 42);
    EXPECT_EQ(host.m_Status, CValueEditor::kStatusDataInvalid);
    EXPECT_EQ(CValueEditor::kDataInvalidText, "Data Invalid");
    EXPECT_EQ(CValueEditor::kDataInvalidTicks, 30u);
    EXPECT_TRUE(editor.IsEditing(kOwner));  // still editing, to be corrected
    editor.Cancel();
    enter({k1, k2, k3, kEnter});
    EXPECT_EQ(f.m_Memory.GetWord(20), 42);  // 123 is outside 0-100 as well
    enter({k9, k9, kEnter});
    EXPECT_EQ(f.m_Memory.GetWord(20), 99);

    // A BCD word holds four digits: a fifth is refused, not cut short.
    const CPlcAddrRec bcd = CPlcAddrRec::Make(255, 0, 255, 0x22, 1, 21, CPlcAddrRec::kFlagBcd);
    // No range check this time, and 12345 would fit 16 bits in binary. Only the BCD form of the
    // address makes it too wide.
    const CDataFormat wide(Word(1, 5, 0), 0, 0, 0, 0);
    f.m_Memory.SetWord(21, 0x0042);
    // The bit is still set from the refusals above and would let the check below pass on its own.
    host.m_Status = 0;
    editor.Begin(5, 0, "", kOwner, wide, bcd);
    for (std::uint32_t key : {k1, k2, k3, k4, k5, kEnter})
        editor.HandleKey(Down(key));
    EXPECT_EQ(f.m_Memory.GetWord(21), 0x0042);
    EXPECT_EQ(host.m_Status, CValueEditor::kStatusDataInvalid);
    EXPECT_TRUE(editor.IsEditing(kOwner));
    // The refused text is still in the buffer, so Clear empties it before the four digits that do
    // fit are typed.
    editor.HandleKey(Down(kClr));
    for (std::uint32_t key : {k1, k2, k3, k4, kEnter})
        editor.HandleKey(Down(key));
    EXPECT_EQ(f.m_Memory.GetWord(21), 0x1234);
    EXPECT_FALSE(editor.IsActive());
}

TEST(ValueEditor, SequentialEntryMovesOnInsteadOfEnding)
{
    CHost host;
    // With the sequence on, Enter still writes the value once and then asks the host for the next
    // field, also once.
    host.m_Sequential = true;
    CValueEditor editor(host);
    const CDataFormat field(Word(0, 3, 0), 0, 0, 0, 0);
    editor.Begin(3, 0, "", kOwner, field, LW(20));
    editor.HandleKey(Down(k1));
    editor.HandleKey(Down(kEnter));
    EXPECT_EQ(host.m_NextFields, 1);
    EXPECT_EQ(host.m_Writes.size(), 1u);
}

TEST(ValueEditor, KeyModeAndWhatIsNotTaken)
{
    CHost host;
    CValueEditor editor(host);
    EXPECT_FALSE(editor.HandleKey(Down(k1)));  // not active

    // Key mode has no text to edit: Up and Down go to the host as scroll requests, and Escape ends
    // it. Enter, Left and key releases are declined, so the caller can pass them to other
    // receivers.
    editor.BeginKeyMode(kOwner);
    EXPECT_TRUE(editor.IsKeyMode());
    EXPECT_TRUE(editor.HandleKey(Down(kUp)));
    EXPECT_TRUE(editor.HandleKey(Down(kDown)));
    EXPECT_EQ(host.m_Scrolls, (std::vector<std::uint32_t>{kUp, kDown}));
    EXPECT_FALSE(editor.HandleKey(Down(kEnter)));
    EXPECT_FALSE(editor.HandleKey(Down(kLeft)));
    EXPECT_FALSE(editor.HandleKey(CUiEvent{CUiEvent::kKeyUp, kUp}));
    EXPECT_TRUE(editor.HandleKey(Down(kEsc)));
    EXPECT_FALSE(editor.IsActive());

    editor.Begin(3, 0, "1", kOwner, CDataFormat(Word(0, 3, 0), 0, 0, 0, 0), LW(20));
    EXPECT_FALSE(editor.HandleKey(CUiEvent{CUiEvent::kKeyUp, k2}));
    // Keys 1 and 20 lie just outside the editor's range of 2 to 19, so they are declined and the
    // text stays.
    EXPECT_FALSE(editor.HandleKey(Down(1)));
    EXPECT_FALSE(editor.HandleKey(Down(20)));
    EXPECT_EQ(editor.GetText(), "1");
}

TEST(ValueEditor, DisplayTextBlinkAndPasswords)
{
    CHost host;
    CValueEditor editor(host);
    const CDataFormat password(Word(0, 4, 0, kPassword), 0, 0, 0, 0);
    std::string shown;
    // Formatting with the password flag gives stars instead of digits. Begin must drop them, or
    // they would become part of the entry.
    password.Format(Bytes{0x34, 0x12}, shown);
    editor.Begin(4, 0, shown, kOwner, password, LW(254));
    EXPECT_EQ(editor.GetText(), "");  // stars are no text to edit
    editor.HandleKey(Down(k1));
    editor.HandleKey(Down(k2));
    editor.HandleKey(Down(kLeft));
    // Left moves the cursor from 2 to 1, onto the second digit. Only the character under the
    // cursor is shown plainly, the rest as stars.
    EXPECT_EQ(editor.GetDisplayText(), "*2");

    const CDataFormat plain(Word(0, 4, 0), 0, 0, 0, 0);
    editor.Begin(4, 0, "7", kOwner, plain, LW(20));
    editor.HandleKey(Down(kRight));
    editor.HandleKey(Down(kRight));
    editor.HandleKey(Down(kRight));
    // Three moves to the right put the cursor at 3, and the places passed beyond the "7" show as
    // zeros.
    EXPECT_EQ(editor.GetDisplayText(), "700");

    // Long texts are cut to the field.
    editor.Begin(2, 0, "12345", kOwner, plain, LW(20));
    EXPECT_EQ(editor.GetText(), "12");

    std::vector<bool> phases;
    // Begin and the keys before may have left a redraw pending. Taking it here keeps it from being
    // counted as a blink at tick 1.
    editor.TakeRedraw();
    for (std::uint32_t tick = 1; tick <= 9; ++tick) {
        editor.BlinkStep(tick);
        // TakeRedraw reports a pending redraw and clears it, so only ticks that changed the phase
        // add an entry. A redraw on any other tick would make the list longer than two.
        if (editor.TakeRedraw())
            phases.push_back(editor.IsBlinkOff());
    }
    EXPECT_EQ(phases, (std::vector<bool>{false, true}));  // flips at 4 and 8
}

}  // namespace
