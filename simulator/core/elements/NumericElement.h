#pragma once

#include "simulator/core/screen/Element.h"
#include "simulator/core/value/DataFormat.h"

#include <cstdint>
#include <string>
#include <string_view>

class CTextRes;

// A numeric field: item 0's value as a formatted number in the field's own
// glyphs, and, while the operator types a new value, the value editor's text
// with its cursor.
class CNumericElement : public CElement {
public:
    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
    bool Update() override;
    void Draw(CSurface& a_Surface) override;
    // Starts editing when the access level allows it, else asks for the login.
    bool OnPress() override;
    bool IsSequential() const override { return m_Format.IsSequential(); }
    // Drawn whatever the last read gave: the last good value stays shown.
    bool IsValueValid() const override { return true; }

    const CDataFormat& GetFormat() const { return m_Format; }
    std::uint32_t GetAccessRecord() const { return m_Access; }
    // The value as the field shows it; false before the first good read.
    bool FormatValue(std::string& a_Text) const;

private:
    void DrawCharacters(CSurface& a_Surface, const CTextRes& a_Glyphs, std::string_view a_Text, int a_X) const;

    CDataFormat m_Format;
    std::uint32_t m_Access = 0;
    // Item 0 was read without error at least once: its bytes are a value.
    bool m_GoodRead = false;
};
