#pragma once

#include "simulator/core/comm/PlcAddrRec.h"
#include "simulator/core/input/PanelKey.h"
#include "simulator/core/screen/Widget.h"
#include "simulator/core/value/DataFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the value editor needs from the run-time around it.
class IValueEditorHost {
public:
    virtual ~IValueEditorHost() = default;
    // Writes a committed value through the address's port channel; false when
    // the register refuses it (a BCD register with too few digits).
    virtual bool WriteValue(const CPlcAddrRec& a_Address, std::span<const std::uint8_t> a_Value) = 0;
    // Raises communication status bits (the status line shows their text).
    virtual void RaiseCommStatus(std::uint32_t a_Bits) = 0;
    // The owner element is to be drawn again (editing ended).
    virtual void RedrawElement(std::uint32_t a_Id) = 0;
    virtual bool IsSequentialEntry() const = 0;
    // Cancels this edit and edits the next field of the entry sequence.
    virtual void EnterNextField() = 0;
    // Up and down in key mode scroll the element under the focused one.
    virtual void ScrollRequest(std::uint32_t a_Key) = 0;
};

// The one editor of typed values: the text being typed, its cursor and the
// element it belongs to. It sees every key before anything else.
class CValueEditor {
public:
    static constexpr std::uint32_t kMaxLength = 32;
    // Communication status bit of a refused entry, and how long its text shows.
    static constexpr std::uint32_t kStatusDataInvalid = 1u << 4;
    static constexpr std::uint32_t kDataInvalidTicks = 30;
    static constexpr std::string_view kDataInvalidText = "Data Invalid";
    static constexpr std::string_view kDataInvalidTextChinese = "数 值 无 效 ";
    static constexpr std::uint32_t kBlinkTicks = 4;

    enum EFlag : std::uint32_t {
        kFlagRedraw = 1u << 2,
        kFlagBlinkPhase = 1u << 3,
        kFlagKeyMode = 1u << 4,
        kFlagReplaceText = 1u << 5,
    };

    explicit CValueEditor(IValueEditorHost& a_Host) : m_Host(a_Host) {}

    void Begin(std::uint32_t a_Length, std::uint32_t a_Cursor, std::string_view a_Text, std::uint32_t a_Owner,
               const CDataFormat& a_Format, const CPlcAddrRec& a_Address);
    void BeginKeyMode(std::uint32_t a_Owner);
    void Reset();

    // True when the key was taken.
    bool HandleKey(const CUiEvent& a_Event);
    // The buffer, filled with '0' up to the cursor; a password shows '*'
    // except under the cursor.
    std::string GetDisplayText() const;

    void Enter();
    void Cancel() { End(); }
    void Clear();
    void End();
    // Main step with tick slot 0's count: the cursor blinks.
    void BlinkStep(std::uint32_t a_Ticks);
    // Parses the text and writes it; on a refusal raises the status and keeps editing.
    bool CommitText();

    bool IsActive() const;
    bool IsEditing(std::uint32_t a_Element) const { return IsActive() && m_Owner == a_Element; }
    bool IsKeyMode() const { return IsActive() && (m_Flags & kFlagKeyMode) != 0; }
    bool IsBlinkOff() const { return (m_Flags & kFlagBlinkPhase) == 0; }
    bool TakeRedraw();

    const std::string& GetText() const { return m_Text; }
    std::uint32_t GetCursor() const { return m_Cursor; }
    std::uint32_t GetLength() const { return m_Length; }
    std::uint32_t GetOwner() const { return m_Owner; }
    std::uint32_t GetFlags() const { return m_Flags; }

private:
    static constexpr std::uint32_t kCursorInactive = 255;

    bool IsAllowed(char a_Char, std::uint32_t a_Place) const;
    void Type(char a_Char);
    void TypeMinus();
    void StepCharacter(int a_Direction);
    void MoveCursor(int a_Direction);

    IValueEditorHost& m_Host;
    std::string m_Text;
    std::uint32_t m_Length = 0;
    std::uint32_t m_Cursor = kCursorInactive;
    std::uint32_t m_Owner = 0;
    std::uint32_t m_Flags = 0;
    std::uint32_t m_BlinkStamp = 0;
    CDataFormat m_Format;
    CPlcAddrRec m_Address;
};
