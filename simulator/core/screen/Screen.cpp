/*
 * Loads a screen record into element references and a focus order, then keeps its elements
 * updated, painted and reachable by point, key or focus. Open works in a fixed order: the old
 * screen is unloaded, the new record parsed and polling stopped, until the first Update has let
 * the elements register their values and starts it again. References fetch their element at each
 * pass, so no element pointer is stored here. Painting goes from the first reference to the last
 * and searching from the last to the first, which lets the topmost element win.
 */
#include "simulator/core/screen/Screen.h"

#include "format/ImageLayout.h"
#include "simulator/core/alarm/AlarmManager.h"
#include "simulator/core/comm/PortChannel.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/screen/DisplayManager.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "simulator/core/screen/SystemSettings.h"

namespace {

constexpr std::uint16_t kFocusEnd = 0xFFFF;

// Ports without a channel are skipped.
template <class Action>
void ForEachChannel(CPanelDisplay& a_Panel, Action a_Action)
{
    for (int port = 0; port < CPortChannels::kChannels; ++port)
        if (CPortChannel* channel = a_Panel.GetChannels().GetChannel(port))
            a_Action(*channel);
}

}  // namespace

CScreen::~CScreen()
{
    // At process exit the elements go with the cache; no closing events.
    m_Refs.clear();
}

bool CScreen::Open(int a_Number)
{
    // Tested before anything is unloaded, so an unknown number leaves the current screen as it is.
    if (a_Number <= 0 || m_Panel.GetImage().FindScreen(a_Number) == 0)
        return false;
    Unload();
    ForEachChannel(m_Panel, [](CPortChannel& a_Channel) { a_Channel.ClearScreenItems(); });
    // The old screen is already gone here; if the record does not parse, no screen is loaded and
    // GetNumber gives 0.
    if (!LoadNumber(a_Number)) {
        ForEachChannel(m_Panel, [](CPortChannel& a_Channel) { a_Channel.ClearScreenItems(); });
        return false;
    }
    m_Focus = -1;
    m_Panel.GetDisplay().SetSequentialMode(false);
    // The field being edited is gone with its screen.
    m_Panel.GetEditor().Reset();
    // Stops polling until the first Update has built the new list.
    ForEachChannel(m_Panel, [](CPortChannel& a_Channel) {
        a_Channel.DisablePolling();
        a_Channel.ClearScreenPoll();
    });
    m_JustLoaded = true;
    m_Panel.GetSettings().WriteCurrentScreen(a_Number);
    return true;
}

bool CScreen::LoadNumber(int a_Number)
{
    const std::uint32_t record = m_Panel.GetImage().FindScreen(a_Number);
    return record != 0 && Load(record);
}

// The table holds all element offsets, then all descriptors, then the focus list. With 3 elements
// the offsets take bytes 0 to 11, the descriptors 12 to 17, and the focus list starts at 18.
bool CScreen::Load(std::uint32_t a_Offset)
{
    const CImageView& view = m_Panel.GetImage().GetView();
    const std::uint32_t table = a_Offset + ImageLayout::kScreenElementTableOffset;
    if (!view.Contains(a_Offset, ImageLayout::kScreenElementTableOffset))
        return false;
    const std::uint32_t count = view.Word(a_Offset + ImageLayout::kScreenElementCountOffset);
    // The whole list is parsed with its real count; only the first ones are kept.
    if (!view.Contains(table, count * 6))
        return false;
    if (!m_Rect.IsValid())
        m_Rect = CLcdRect(view.Byte(a_Offset + 4), view.Byte(a_Offset + 5),
                          view.Byte(a_Offset + ImageLayout::kScreenRightOffset),
                          view.Byte(a_Offset + ImageLayout::kScreenBottomOffset));
    m_Record = a_Offset;
    const std::uint32_t kept = count < std::uint32_t(kMaxElements) ? count : std::uint32_t(kMaxElements);
    m_Refs.reserve(kMaxElements);
    for (std::uint32_t i = 0; i < kept; ++i) {
        const std::uint32_t element = view.Dword(table + 4 * i);
        // Descriptors start behind the full count of offsets, so the kept count must not be used
        // here.
        const std::uint16_t descriptor = view.Word(table + 4 * count + 2 * i);
        // The low byte is passed on and the reference keeps its low nibble: descriptor 0x1234
        // gives type 4.
        m_Refs.push_back(std::make_unique<CElementRef>(static_cast<std::uint8_t>(descriptor), element));
    }
    const std::uint32_t focus = table + 6 * count;
    // The list ends at the end mark, at an index outside the screen, after count entries or where
    // the image ends, whichever comes first.
    for (std::uint32_t i = 0; i < count && view.Contains(focus + 2 * i, 2); ++i) {
        const std::uint16_t index = view.Word(focus + 2 * i);
        if (index == kFocusEnd || index >= count)
            break;
        // The focus order indexes m_Refs, so an element that was not kept is left out, but the
        // entries after it still count.
        if (index < kept)
            m_FocusOrder.push_back(index);
    }
    // Comes last, so that merged elements stand behind the screen's own and the focus indices stay
    // right.
    AfterLoad();
    return true;
}

// Adds new references with the same type and id, each with its own focus and redraw marks. Merging
// stops silently when the screen is full.
void CScreen::MergeElements(const CScreen& a_Other)
{
    for (const auto& ref : a_Other.m_Refs) {
        if (m_Refs.size() >= std::size_t(kMaxElements))
            break;
        m_Refs.push_back(std::make_unique<CElementRef>(ref->GetType(), ref->GetId()));
    }
}

void CScreen::Unload()
{
    if (!m_Panel.IsClosing()) {
        CElementCache& cache = m_Panel.GetCache();
        // Every element hears that its screen closes (keys act on it); only
        // the cached ones keep state and are destroyed.
        for (const auto& ref : m_Refs) {
            if (CElement* element = cache.Find(ref->GetId())) {
                // The event has to come first, since Remove destroys the element.
                element->OnScreenEvent(kScreenClosing);
                cache.Remove(*element);
            } else if (m_Panel.GetSharedElement(ref->GetType())) {
                // The shared object may hold another element's record, so it is loaded with this
                // one before it gets the event.
                if (CElement* shared = ref->Create(m_Panel))
                    shared->OnScreenEvent(kScreenClosing);
            }
        }
    }
    m_Refs.clear();
    m_FocusOrder.clear();
    m_Focus = -1;
    m_Record = 0;
}

// A plain function pointer cannot capture, so a_Data carries what the action needs. References
// without an element are skipped, and an action must not keep the element, which may be a shared
// object about to be reloaded.
void CScreen::ForEachElement(void (*a_Action)(CElement&, void*), void* a_Data)
{
    for (const auto& ref : m_Refs)
        if (CElement* element = ref->GetElement(m_Panel, *this))
            a_Action(*element, a_Data);
}

bool CScreen::Update()
{
    ForEachElement([](CElement& a_Element, void*) { a_Element.Update(); }, nullptr);
    if (!m_JustLoaded)
        return false;
    ForEachElement([](CElement& a_Element, void*) { a_Element.OnScreenEvent(kScreenOpened); }, nullptr);
    // The elements registered their values during this update.
    ForEachChannel(m_Panel, [](CPortChannel& a_Channel) {
        // The poll list is built before the items it comes from are cleared, and polling resumes
        // only once the list is complete.
        a_Channel.BuildScreenPoll();
        a_Channel.ClearScreenItems();
        a_Channel.EnablePolling();
    });
    m_Panel.GetPopups().ActivatePendingElement(*this);
    // Reset after the passes above, because CElementRef::Create invalidates shared objects only
    // while this is set.
    m_JustLoaded = false;
    return false;
}

void CScreen::Paint(CDisplayManager& a_Display)
{
    ForEachElement([](CElement& a_Element, void* a_Data) { a_Element.Paint(*static_cast<CDisplayManager*>(a_Data)); },
                   &a_Display);
}

CWidget* CScreen::HitTest(CLcdPoint a_Point)
{
    for (auto it = m_Refs.rbegin(); it != m_Refs.rend(); ++it)
        if (CElement* element = (*it)->GetElement(m_Panel, *this))
            if (CWidget* hit = element->HitTest(a_Point))
                return hit;
    return nullptr;
}

CWidget* CScreen::MatchEvent(const CUiEvent& a_Event)
{
    for (auto it = m_Refs.rbegin(); it != m_Refs.rend(); ++it)
        if (CElement* element = (*it)->GetElement(m_Panel, *this))
            if (CWidget* match = element->MatchEvent(a_Event))
                return match;
    return nullptr;
}

CElement* CScreen::GetElementAt(int a_Index)
{
    if (a_Index < 0 || a_Index >= GetElementCount())
        return nullptr;
    return m_Refs[static_cast<std::size_t>(a_Index)]->GetElement(m_Panel, *this);
}

const CElementRef* CScreen::GetFocusRef() const
{
    if (m_Focus < 0 || m_Focus >= GetFocusCount())
        return nullptr;
    // Two steps: m_Focus is a place in the focus order, and the entry there is the index of the
    // reference. With the order 4, 1 a focus of 1 means reference 1.
    return m_Refs[static_cast<std::size_t>(m_FocusOrder[static_cast<std::size_t>(m_Focus)])].get();
}

CWidget* CScreen::GetFocus()
{
    const CElementRef* ref = GetFocusRef();
    // The cast is needed because fetching the element updates the marks in its reference.
    return ref ? const_cast<CElementRef*>(ref)->GetElement(m_Panel, *this) : nullptr;
}

// Stepping past either end clears the focus, and the next step enters from the other side. With
// three fields, forward steps give 0, 1, 2, none, 0; a backward step from none gives 2.
bool CScreen::MoveFocus(int a_Direction)
{
    const int count = GetFocusCount();
    if (a_Direction == 0 || count == 0)
        m_Focus = -1;
    else if (m_Focus < 0)
        m_Focus = a_Direction > 0 ? 0 : count - 1;
    else {
        m_Focus += a_Direction > 0 ? 1 : -1;
        if (m_Focus < 0 || m_Focus >= count)
            m_Focus = -1;
    }
    return m_Focus >= 0;
}

int CScreen::GetNumber() const
{
    return m_Record ? m_Panel.GetImage().GetView().Word(m_Record + ImageLayout::kScreenNumberOffset) : 0;
}

bool CScreen::IsPopupShown() const
{
    const int number = GetNumber();
    // A system, saver or alarm screen that is itself the base screen does not count as a popup.
    if (number == 0 || number == m_Panel.GetDisplay().GetBaseScreen())
        return false;
    const CSystemSettings& settings = m_Panel.GetSettings();
    return number == settings.GetSystemScreen() || number == settings.GetSaverScreen() ||
           number == m_Panel.GetAlarms().GetAlarmScreen();
}

bool CScreen::IsAlarmScreenShown() const
{
    return IsPopupShown() && GetNumber() == m_Panel.GetAlarms().GetAlarmScreen();
}

bool CScreen::IsSystemScreenShown() const
{
    return IsPopupShown() && GetNumber() == m_Panel.GetSettings().GetSystemScreen();
}

bool CScreen::IsSaverScreenShown() const
{
    return IsPopupShown() && GetNumber() == m_Panel.GetSettings().GetSaverScreen();
}

void CScreen::GoPrevScreen()
{
    // A neighbour number of 0 means there is none. The change is posted, not made here, because
    // Open destroys the cached elements of the current screen.
    if (m_Record && !IsPopupShown())
        if (const int number = m_Panel.GetImage().GetView().Word(m_Record + ImageLayout::kScreenPrevOffset))
            m_Panel.GetDisplay().PostMessage(CUiEvent::kGotoScreen, static_cast<std::uint32_t>(number));
}

void CScreen::GoNextScreen()
{
    if (m_Record && !IsPopupShown())
        if (const int number = m_Panel.GetImage().GetView().Word(m_Record + ImageLayout::kScreenNextOffset))
            m_Panel.GetDisplay().PostMessage(CUiEvent::kGotoScreen, static_cast<std::uint32_t>(number));
}

void CCurrentScreen::AfterLoad()
{
    // The common screen's elements come last, so they are painted over the screen's own and found
    // first by a search.
    if (const CScreen* common = m_Panel.GetDisplay().GetCommonScreen())
        MergeElements(*common);
}
