/*
 * Parses element records from the project image, follows their PLC values and draws them. Load
 * reads the common part of a record and leaves two image offsets, the option mask and the type
 * data behind it, from which the later table and option lookups start. Update refreshes the items
 * and invalidates the element when needed; Paint then renders it into the panel's scratch surface
 * and copies out the dirty parts. References fetch elements on demand: stateful ones stay in the
 * owning cache, while a shared object is loaded anew for each reference, so a pointer to it is
 * good only until the next reference of that type is served.
 */
#include "simulator/core/screen/Element.h"

#include "format/ImageLayout.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "simulator/core/screen/SystemSettings.h"

#include <array>
#include <bit>
#include <vector>

namespace {

// Ticks between two flips of the focus frame's blink phase.
constexpr std::uint32_t kFocusBlinkTicks = 6;
constexpr int kMaxAddressRecords = 2;

}  // namespace

bool CElement::Load(std::uint32_t a_Id)
{
    CHmiImage& image = m_Panel.GetImage();
    const CImageView& view = image.GetView();
    if (!view.Contains(a_Id, ImageLayout::kElementAddressesOffset))
        return false;
    // A rectangle that is already valid wins over the four coordinate bytes at the start of the
    // record.
    if (!m_Rect.IsValid())
        m_Rect = CLcdRect(view.Byte(a_Id), view.Byte(a_Id + 1), view.Byte(a_Id + 2), view.Byte(a_Id + 3));
    const int records = view.Byte(a_Id + ImageLayout::kElementAddressCountOffset);
    const std::uint16_t mask = view.Word(a_Id + ImageLayout::kElementItemMaskOffset);
    // The image cursor walks the address records one after another, and the place where it stops
    // is where the option mask begins.
    image.Seek(static_cast<std::int32_t>(a_Id + ImageLayout::kElementAddressesOffset));
    // A count of 0 or above the limit builds no items and leaves the cursor where it is, so the
    // option mask is then read right at kElementAddressesOffset.
    if (records >= 1 && records <= kMaxAddressRecords) {
        std::vector<CPlcAddrRec> addresses;
        for (int i = 0; i < records; ++i) {
            const CImageView record = image.MapRecord();
            if (record.IsEmpty())
                return false;
            addresses.emplace_back(std::span<const std::uint8_t>(record.Bytes(0, record.Size()), record.Size()));
        }
        m_Items = std::make_unique<CElementItems>(m_Panel.GetChannels(), mask, addresses);
    }
    m_OptionMask = static_cast<std::uint32_t>(image.GetCursor());
    const std::uint32_t options = view.Dword(m_OptionMask);
    // Each set table bit has one four-byte offset behind the mask, and the type data follows them.
    // With bits 0 and 2 set there are two, so the data starts at m_OptionMask + 4 + 8.
    m_TypeData = m_OptionMask + 4 + 4 * std::popcount(options & ((1u << ImageLayout::kOptionTableCount) - 1));
    // Makes the first valid read in Update redraw the element.
    m_WasValid = false;
    return true;
}

// Back to the state before Load: zero offsets make the table and option lookups return 0, and the
// empty rectangle lets the next record supply its own.
void CElement::Release()
{
    m_Items.reset();
    m_OptionMask = 0;
    m_TypeData = 0;
    m_Rect = CLcdRect();
    m_Flags = kFlagVisible;
    m_Id = 0;
}

std::uint32_t CElement::GetTypeOptions() const
{
    return m_TypeData ? m_Panel.GetImage().GetView().Dword(m_TypeData) : 0;
}

std::uint32_t CElement::GetResourceTable(std::uint32_t a_Index) const
{
    if (m_OptionMask == 0 || a_Index >= ImageLayout::kOptionTableCount)
        return 0;
    const CImageView& view = m_Panel.GetImage().GetView();
    const std::uint32_t options = view.Dword(m_OptionMask);
    if (!(options >> a_Index & 1))
        return 0;
    // The offsets are packed without gaps for absent tables, so the position is the number of set
    // bits below the index. With bits 0 and 2 set, table 2 has one bit below it and is read at
    // m_OptionMask + 4 + 4.
    return view.Dword(m_OptionMask + 4 + 4 * std::popcount(options & ((1u << a_Index) - 1)));
}

const CBitmapRes* CElement::GetBitmap(std::uint32_t a_Number) const
{
    CHmiImage& image = m_Panel.GetImage();
    const std::uint32_t entry = image.GetTableEntry(GetResourceTable(ImageLayout::kPictureTable), a_Number);
    return entry ? image.LoadBitmapRes(entry) : nullptr;
}

const CTextRes* CElement::GetText(std::uint32_t a_Number) const
{
    CHmiImage& image = m_Panel.GetImage();
    const std::uint32_t entry = image.GetTableEntry(GetResourceTable(ImageLayout::kTextTable), a_Number);
    std::unique_ptr<CTextRes>& shared = m_Panel.SharedText();
    // The panel holds this one text for all elements, so the assignment also ends a text another
    // element got earlier. An entry of 0 leaves the place empty.
    shared = entry ? CTextRes::Create(image, entry) : nullptr;
    return shared.get();
}

bool CElement::ReadValue(std::span<std::uint8_t> a_Buffer) const
{
    return !m_Items || m_Items->GetValue(0, a_Buffer);
}

std::int32_t CElement::GetStateValue() const
{
    if (!m_Items)
        return 0;
    const CDataItem* item = m_Items->GetItem(0);
    if (!item || !item->HasData())
        return -1;
    std::uint32_t value = 0;
    const auto bytes = item->GetBytes();
    // Lowest byte first, at most four: the bytes 34 12 (hex) give 0x1234, which is 4660.
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
        value |= std::uint32_t(bytes[i]) << (8 * i);
    // For a bit address just the lowest bit counts, so the state is 0 or 1.
    if (item->GetAddress().IsBit())
        value &= 1;
    return static_cast<std::int32_t>(value);
}

bool CElement::IsValueValid() const
{
    return !m_Items || m_Items->IsValid();
}

bool CElement::Update()
{
    bool changed = false;
    if (m_Items) {
        m_Items->Refresh();
        const bool valid = m_Items->IsValid();
        changed = m_Items->IsChanged();
        // Paint skips an element whose value is not valid, so the first good read has to redraw it
        // even if the value itself did not change.
        if ((valid && !m_WasValid) || changed)
            Invalidate();
        m_WasValid = valid;
    }
    StepFocusBlink();
    return changed;
}

// The blink phase belongs to the display, not to the element; the focused element flips it and
// Paint reads it. The interval is tested last, so an element without focus does not query it.
void CElement::StepFocusBlink()
{
    CDisplayManager& display = m_Panel.GetDisplay();
    if (HasFlag(kFlagFocused) && m_Panel.GetSettings().GetFocusStyle() == CSystemSettings::kFocusBlinkingFrame &&
        display.IsIntervalElapsed(kFocusBlinkTicks)) {
        display.FlipBlinkPhase();
        Invalidate();
    }
}

bool CElement::UpdateEditState()
{
    CValueEditor& editor = m_Panel.GetEditor();
    const bool edited = editor.IsEditing(m_Id);
    if (edited != HasFlag(kFlagEdited)) {
        SetFlag(kFlagEdited, edited);
        Invalidate();
    }
    // Asked only while this element is the edited one, so that other elements do not take the
    // editor's redraw request.
    if (edited && editor.TakeRedraw())
        Invalidate();
    StepFocusBlink();
    return edited;
}

// The state is the number in both tables: state 3 draws picture 3 and then text 3 over it. A
// negative state draws nothing, and a missing picture or text is skipped. Coordinates are relative
// to the element's own surface.
void CElement::Draw(CSurface& a_Surface)
{
    const std::int32_t state = GetStateValue();
    if (state < 0)
        return;
    if (const CBitmapRes* bitmap = GetBitmap(static_cast<std::uint32_t>(state)))
        bitmap->Draw(a_Surface, CLcdPoint(), HasFlag(kFlagPictureInverse));
    if (const CTextRes* text = GetText(static_cast<std::uint32_t>(state)))
        text->Draw(a_Surface, a_Surface.GetRect(), HasFlag(kFlagTextInverse));
}

void CElement::Paint(CDisplayManager& a_Display)
{
    if (!HasFlag(kFlagVisible) || !IsValueValid())
        return;
    const CLcdRect screenRect = GetScreenRect();
    const CLcdRect clip = screenRect.Intersect(a_Display.GetRect());
    if (!clip.IsValid())
        return;
    CSurface& scratch = m_Panel.Scratch();
    bool rendered = false;
    for (int i = 0;; ++i) {
        const CLcdRect* dirty = a_Display.GetDirtyRect(i);
        if (!dirty)
            break;
        const CLcdRect part = clip.Intersect(*dirty);
        if (!part.IsValid())
            continue;
        // Rendering waits for the first dirty rectangle that touches the element and is then
        // reused for the others, so an untouched element costs no drawing.
        if (!rendered) {
            if (!scratch.Create(m_Rect.Width(), m_Rect.Height()))
                return;
            Draw(scratch);
            if (HasFlag(kFlagFocused)) {
                if (m_Panel.GetSettings().GetFocusStyle() == CSystemSettings::kFocusInverted)
                    scratch.InvertRect(scratch.GetRect());
                else if (!a_Display.GetBlinkPhase())
                    scratch.DrawRect(scratch.GetRect(), true, 1);
            }
            rendered = true;
        }
        // The source point is the part's position inside the element: with the element at (40, 16)
        // and the part at (48, 16), copying starts at (8, 0) of the scratch surface.
        BlitSurface(scratch, a_Display.GetFrame(), part.TopLeft() - screenRect.TopLeft(), part.TopLeft(), part.Width(),
                    part.Height(), HasFlag(kFlagTransparent) ? kBlitTransparent : kBlitCopy);
    }
}

void CElement::RequestLogin(std::uint32_t a_AccessRecord, bool a_bTemporary)
{
    const int screen = m_Panel.GetDisplay().GetScreen().GetNumber();
    m_Panel.GetPopups().RequestLogin(screen, screen,
                                     CPopupManager::GetAccessLevel(m_Panel.GetImage().GetView(), a_AccessRecord), m_Id,
                                     a_bTemporary);
}

CElement* CElementRef::Create(CPanelDisplay& a_Panel)
{
    CScreen& screen = a_Panel.GetDisplay().GetScreen();
    CElement* shared = a_Panel.GetSharedElement(m_Type);
    if (shared) {
        shared->Release();
        shared->Create(CLcdRect(), &screen, m_Id, 0);
        // A shared object passes through here each time its reference is fetched; invalidating it
        // every time would redraw it without end, so only a newly loaded screen does it.
        if (screen.IsJustLoaded())
            shared->Invalidate();
        return shared;
    }
    std::unique_ptr<CElement> element = a_Panel.MakeElement(m_Type);
    if (!element)
        return nullptr;
    element->Create(CLcdRect(), &screen, m_Id, 0);
    element->Invalidate();
    // From here the cache owns the element, and the returned pointer lasts until Remove.
    return a_Panel.GetCache().Add(std::move(element));
}

CElement* CElementRef::GetElement(CPanelDisplay& a_Panel, const CScreen& a_Screen)
{
    // Shared objects are not entered in the cache by Create, so for them this finds nothing and
    // their record is loaded again.
    CElement* element = a_Panel.GetCache().Find(m_Id);
    if (!element)
        element = Create(a_Panel);
    if (!element)
        return nullptr;
    const bool focused = a_Screen.GetFocusRef() == this;
    // The mark is kept in the reference because a shared object loses its flags in Release;
    // comparing here redraws on a change of focus and not at each fetch.
    if (m_Focus != focused) {
        m_Focus = focused;
        element->Invalidate();
    }
    element->SetFlag(CWidget::kFlagFocused, m_Focus);
    if (m_Redraw) {
        m_Redraw = false;
        element->Invalidate();
    }
    return element;
}

CElementCache::~CElementCache()
{
    // Takes the first node again each time, since Remove destroys the element that holds the node.
    while (CListNode* node = m_List.GetAll().GetFirst())
        Remove(*static_cast<CElement*>(node->GetOwner<CHashMember>()));
}

CElement* CElementCache::Find(std::uint32_t a_Id) const
{
    return static_cast<CElement*>(m_List.Find(a_Id));
}

CElement* CElementCache::Add(std::unique_ptr<CElement> a_Element)
{
    CElement* element = a_Element.release();
    m_List.Add(*element);
    return element;
}

void CElementCache::Remove(CElement& a_Element)
{
    // Unlinked before the delete, because the list works on the element itself.
    m_List.Remove(a_Element);
    delete &a_Element;
}
