#pragma once

#include "simulator/core/comm/DataItem.h"
#include "simulator/core/screen/Widget.h"

#include <cstdint>
#include <memory>
#include <span>

class CBitmapRes;
class CScreen;
class CTextRes;

// Base of the element types: the common part of the element record, the
// data items, the picture and text tables and the rendering into a private
// surface. By default the state picks the picture and the text of the tables;
// the element types add their options and their own drawing.
class CElement : public CWidget {
public:
    // Type nibbles of the element references.
    enum EType : std::uint8_t {
        kTypeLamp = 0,
        kTypeFuncKey = 1,
        kTypeStaticText = 2,
        kTypeStateText = 3,
        kTypeNumeric = 4,
        kTypeBar = 5,
        kTypeTrend = 6,
        kTypePicture = 7,
        kTypeAscii = 9,
        kTypeAlarmList = 10,
    };

    using CWidget::CWidget;

    bool Load(std::uint32_t a_Id) override;
    bool Update() override;
    void Draw(CSurface& a_Surface) override;
    void Paint(CDisplayManager& a_Display) override;

    // Item 0's value as a number: 0 without data items, -1 when it has none.
    virtual std::int32_t GetStateValue() const;
    // True without data items, else while item 0 was read without error.
    virtual bool IsValueValid() const;

    // Optional table i of the option mask (0 pictures, 2 texts); 0 when absent.
    std::uint32_t GetResourceTable(std::uint32_t a_Index) const;
    const CBitmapRes* GetBitmap(std::uint32_t a_Number) const;
    // The text lives in one shared place and is freed by the next call.
    const CTextRes* GetText(std::uint32_t a_Number) const;
    // Item 0's cached value; true without data items.
    bool ReadValue(std::span<std::uint8_t> a_Buffer) const;
    // Drops the data items and the record (before a shared object is loaded again).
    void Release();
    // Asks for the level a_AccessRecord requires; once it is entered the
    // element is pressed again on the screen shown now.
    void RequestLogin(std::uint32_t a_AccessRecord, bool a_bTemporary);
    // Follows the value editor: the edited mark (a change redraws), the
    // editor's redraw requests and the focus blink; true while edited.
    bool UpdateEditState();

    const CElementItems* GetItems() const { return m_Items.get(); }
    // Image offset of the type's own data behind the common part.
    std::uint32_t GetTypeDataOffset() const { return m_TypeData; }
    // The first DWORD of the type's own data: the option word of most types.
    std::uint32_t GetTypeOptions() const;

protected:
    // The blinking focus frame: every few ticks while focused.
    void StepFocusBlink();

    std::unique_ptr<CElementItems> m_Items;
    std::uint32_t m_OptionMask = 0;
    std::uint32_t m_TypeData = 0;
    bool m_WasValid = false;
};

// One element of a screen: its type, its record and the focus and redraw marks.
class CElementRef {
public:
    CElementRef(std::uint8_t a_Type, std::uint32_t a_Id) : m_Type(a_Type & 0x0F), m_Id(a_Id) {}

    std::uint8_t GetType() const { return m_Type; }
    std::uint32_t GetId() const { return m_Id; }
    bool HasFocusMark() const { return m_Focus; }
    void RequestRedraw() { m_Redraw = true; }

    // The cached element, else a new one from the factory; none for a type
    // without element.
    CElement* GetElement(CPanelDisplay& a_Panel, const CScreen& a_Screen);
    // The factory: a new element, or the shared object of its type.
    CElement* Create(CPanelDisplay& a_Panel);

private:
    std::uint8_t m_Type;
    bool m_Focus = false;
    bool m_Redraw = true;
    std::uint32_t m_Id;
};

// The elements of the shown screens that keep state, found by their id.
class CElementCache {
public:
    static constexpr std::uint32_t kBuckets = 5;

    CElementCache() : m_List(kBuckets) {}
    ~CElementCache();
    CElementCache(const CElementCache&) = delete;
    CElementCache& operator=(const CElementCache&) = delete;

    CElement* Find(std::uint32_t a_Id) const;
    // The cache owns what it holds.
    CElement* Add(std::unique_ptr<CElement> a_Element);
    // Takes the element out and destroys it.
    void Remove(CElement& a_Element);
    std::uint32_t GetCount() const { return m_List.GetCount(); }

private:
    CHashList m_List;
};
