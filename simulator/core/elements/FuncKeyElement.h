#pragma once

#include "simulator/core/screen/Element.h"
#include "simulator/core/value/KeyOperation.h"

#include <cstdint>

class CHmiImage;

// What a function key does, as its sized record in the image holds it: the
// first DWORD (length, action code, bound key, options), then the parameter,
// the limit, the delay before the first repeat and the repeat interval.
// A short record leaves the missing fields 0.
struct CKeyActionRec {
    // The word operations are those of the key operation.
    enum ECode : std::uint8_t {
        kGotoScreen = 0,
        kGoBack = 1,
        kSystemScreen = 2,
        kAlarmScreen = 3,
        kSetBit = 16,
        kResetBit = 17,
        kToggleBit = CKeyOperation::kToggleBit,
        kMomentaryBit = 19,
        kSetBitOnOpen = 20,
        kSetBitOnClose = 21,
        kResetBitOnOpen = 22,
        kResetBitOnClose = 23,
        kWriteValue = 32,
        kAdd = CKeyOperation::kAdd,
        kSubtract = CKeyOperation::kSubtract,
        kAddRepeating = CKeyOperation::kAddRepeating,
        kSubtractRepeating = CKeyOperation::kSubtractRepeating,
        kWriteValueOnOpen = 37,
        kWriteValueOnClose = 38,
        kAddWrapping = CKeyOperation::kAddWrapping,
        kAddWrappingRepeating = CKeyOperation::kAddWrappingRepeating,
        kEditorKey = 240,
    };
    static constexpr std::uint32_t kInverse = 1u << 22;
    static constexpr std::uint32_t kActAtPress = 1u << 23;
    static constexpr std::uint32_t kTemporaryLogin = 1u << 24;

    // The record at the image's cursor, which moves behind it.
    static CKeyActionRec Read(CHmiImage& a_Image);

    std::uint8_t GetCode() const { return static_cast<std::uint8_t>(m_Word >> 8); }
    // The bound hardware key, 1-32; 0 for none.
    std::uint32_t GetKey() const { return m_Word >> 16 & 0x3F; }
    bool Has(std::uint32_t a_Option) const { return (m_Word & a_Option) != 0; }
    bool IsRepeating() const;
    // The key operation queued on the register: code, step, limit, delay, interval.
    CKeyOperation ToOperation() const;

    std::uint32_t m_Word = 0;
    std::int32_t m_Param = 0;
    std::int32_t m_Limit = 0;
    std::uint32_t m_Delay = 0;
    std::uint32_t m_Interval = 0;
};

// A hardware key of the panel, or an area of the screen, bound to one
// action: a screen change, a bit or word write through data item 1, a word
// operation (once or repeating while held), an action when its screen opens
// or closes, or a key of the value editor. An access record may ask for a
// level first. One shared object serves every key of a screen; a key that
// repeats puts a copy of itself into the element cache, which keeps the
// repeat going until the key is released.
class CFuncKeyElement : public CElement {
public:
    static constexpr std::uint16_t kPopupActionSwitch = 0x2;  // LW 246: no open/close actions on popups

    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
    bool Update() override;
    void Draw(CSurface& a_Surface) override;
    void Paint(CDisplayManager& a_Display) override;
    bool OnPress() override;
    bool OnRelease() override;
    void OnScreenEvent(int a_Event) override;
    CWidget* MatchEvent(const CUiEvent& a_Event) override;
    CWidget* HitTest(CLcdPoint a_Point) override;

    bool CheckAccess() const;
    const CKeyActionRec& GetAction() const { return m_Action; }
    // Image offset of the access record; 0 for none.
    std::uint32_t GetAccessRecord() const { return m_AccessRecord; }
    // Ticks until the next repeat; 0 while the key does not repeat.
    std::uint32_t GetRepeatDelay() const { return m_RepeatDelay; }

private:
    void RunAction();
    void WriteBit(bool a_On);
    void WriteValue(std::int32_t a_Value);
    void QueueOperation();
    void StartRepeat();

    CKeyActionRec m_Action;
    std::uint32_t m_AccessRecord = 0;
    std::uint32_t m_RepeatDelay = 0;
};
