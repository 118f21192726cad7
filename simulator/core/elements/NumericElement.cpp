/*
 * Shows item 0 as formatted digits and hands the field to the panel's shared value editor when it
 * is pressed. Load reads the data format and notes where the access record lies; Update refreshes
 * the value and remembers the first good read, without which FormatValue yields nothing. Draw
 * takes its text from the editor while this field is being edited, otherwise from FormatValue, and
 * both paths end in DrawCharacters.
 */
#include "simulator/core/elements/NumericElement.h"

#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "simulator/core/screen/SystemSettings.h"

#include <algorithm>
#include <array>
#include <span>

bool CNumericElement::Load(std::uint32_t a_Id)
{
    if (!CElement::Load(a_Id))
        return false;
    // The data format, then the access record, behind the common part.
    CHmiImage& image = m_Panel.GetImage();
    image.Seek(static_cast<std::int32_t>(GetTypeDataOffset()));
    const CImageView format = image.MapRecord();
    if (format.IsEmpty())
        return false;
    m_Format = CDataFormat(std::span<const std::uint8_t>(format.Bytes(0, format.Size()), format.Size()));
    // MapRecord has moved the cursor behind the format, so it now stands on the access record. The
    // offset must be taken before the next MapRecord moves it on; an empty record turns it back
    // into 0.
    m_Access = static_cast<std::uint32_t>(image.GetCursor());
    if (image.MapRecord().IsEmpty())
        m_Access = 0;
    SetFlag(kFlagTextInverse, m_Format.IsInverted());
    m_GoodRead = false;
    return true;
}

bool CNumericElement::Update()
{
    // While this reports true the common update is skipped and no change is returned.
    if (UpdateEditState())
        return false;
    const bool changed = CElement::Update();
    if (m_Items && m_Items->GetItem(0) && m_Items->IsValid())
        m_GoodRead = true;
    return changed;
}

bool CNumericElement::FormatValue(std::string& a_Text) const
{
    a_Text.clear();
    const CDataItem* item = m_Items ? m_Items->GetItem(0) : nullptr;
    if (!item || !m_GoodRead || !item->HasData())
        return false;
    // Too wide for the digits it shows as stars, which is still what the field shows.
    m_Format.Format(item->GetBytes(), a_Text);
    return true;
}

void CNumericElement::DrawCharacters(CSurface& a_Surface, const CTextRes& a_Glyphs, std::string_view a_Text,
                                     int a_X) const
{
    // Glyph n + 1 is character n of the type's set; others are not drawn.
    // A field shows at most the editor's 32 characters.
    const std::string_view charset = m_Format.GetCharacterSet();
    std::array<std::uint8_t, CValueEditor::kMaxLength> numbers{};
    std::size_t count = 0;
    for (const char character : a_Text.substr(0, numbers.size()))
        if (const std::size_t at = charset.find(character); at != std::string_view::npos)
            numbers[count++] = static_cast<std::uint8_t>(at + 1);
    if (count == 0)
        return;
    const CLcdRect rect(a_X, 0, a_Surface.GetWidth() - 1, a_Surface.GetHeight() - 1);
    a_Glyphs.Draw(a_Surface, rect, HasFlag(kFlagTextInverse), std::span(numbers).first(count));
}

void CNumericElement::Draw(CSurface& a_Surface)
{
    const CTextRes* glyphs = GetText(0);
    if (!glyphs)
        return;
    const CLcdPoint cell = glyphs->GetCellSize();
    const CValueEditor& editor = m_Panel.GetEditor();
    if (editor.IsEditing(m_Id)) {
        DrawCharacters(a_Surface, *glyphs, editor.GetDisplayText(), 0);
        // The cursor blinks by inverting one whole cell: position 2 with cells 8 wide inverts from
        // x = 16.
        if (editor.IsBlinkOff())
            a_Surface.InvertRect(CLcdRect::FromSize(static_cast<int>(editor.GetCursor()) * cell.x, 0, cell.x, cell.y));
        return;
    }
    std::string text;
    if (!FormatValue(text))
        return;
    // Width of the unused digit places: 5 digits, a text of 3 and cells 8 wide leave 16, so right
    // alignment starts at 16 and centred at 8. A text longer than the digits gives 0, not a
    // negative start.
    const int spare = std::max(0, static_cast<int>(m_Format.GetDigits()) - static_cast<int>(text.size())) * cell.x;
    int x = 0;
    if (m_Format.GetAlignment() == CDataFormat::kRight)
        x = spare;
    else if (m_Format.GetAlignment() == CDataFormat::kCentre)
        x = spare / 2;
    DrawCharacters(a_Surface, *glyphs, text, x);
}

bool CNumericElement::OnPress()
{
    CValueEditor& editor = m_Panel.GetEditor();
    // A press on the field already being edited counts as handled and does not restart the editor,
    // which would lose the typed text.
    if (editor.IsEditing(m_Id))
        return true;
    const CDataItem* item = m_Items ? m_Items->GetItem(0) : nullptr;
    if (!item)
        return false;
    if (!m_Panel.GetPopups().CheckAccessLevel(m_Access)) {
        RequestLogin(m_Access, m_Format.IsLoginTemporary());
        return true;
    }
    std::string text;
    // The result can be ignored: before the first good read the text is left empty, and editing
    // starts from that.
    FormatValue(text);
    editor.Begin(m_Format.GetDigits(), 0, text, m_Id, m_Format, item->GetAddress());
    return true;
}
