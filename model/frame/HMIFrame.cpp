/*
 * Keeps a screen's elements in one owning list whose order is both drawing order and record order,
 * and turns that list into an archive or a compiled record. Elements added singly or copied from
 * another screen pass through AddPart, which numbers them within their type. Loading from an
 * archive replaces the whole list instead and does no numbering. Compile appends to the image
 * shared through the context: first the fixed header, then the offset and type tables and the
 * focus order, and last the elements themselves, filling in each offset as its element is reached.
 */
#include "model/frame/HMIFrame.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/util/ObjectLists.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

IMPLEMENT_SERIAL(CHMIFrame, CObject, 0)

namespace {
constexpr quint32 kArchiveVersion = 1;
}

CHMIFrame::CHMIFrame() = default;

CHMIFrame::~CHMIFrame() = default;

void CHMIFrame::SetID(quint16 a_ID)
{
    m_ID = a_ID;
    m_Name = QStringLiteral("HMI%1").arg(a_ID);
}

bool CHMIFrame::Contains(const CGraphElement* a_pElement) const
{
    return std::any_of(m_Parts.begin(), m_Parts.end(),
                       [a_pElement](const auto& a_pPart) { return a_pPart.get() == a_pElement; });
}

bool CHMIFrame::AddPart(std::unique_ptr<CGraphElement> a_pElement)
{
    if (a_pElement == nullptr)
        return false;
    if (Contains(a_pElement.get())) {
        // The list owns it already; this second owner must not delete it.
        (void)a_pElement.release();
        return false;
    }
    // The raw pointer is taken first because the move leaves a_pElement null.
    CGraphElement* pElement = a_pElement.get();
    m_Parts.push_back(std::move(a_pElement));
    // The new element is counted with whatever number it carries, so a pasted
    // element never keeps a number that is taken.
    pElement->SetID(FirstFreeNumber(pElement->GetType()));
    return true;
}

// Gaps are filled before the range grows: when the elements of the type carry 0, 1 and 3, the
// result is 2.
quint16 CHMIFrame::FirstFreeNumber(int a_Type) const
{
    std::set<quint16> taken;
    for (const auto& pPart : m_Parts)
        if (pPart->GetType() == a_Type)
            taken.insert(pPart->GetID());
    for (int number = 0; number < 0xFFFF; ++number)
        if (taken.count(quint16(number)) == 0)
            return quint16(number);
    // Every number taken (a screen of a damaged file): 0xFFFF, an element not yet numbered.
    return 0xFFFF;
}

bool CHMIFrame::RemovePart(const CGraphElement* a_pElement)
{
    const auto it = std::find_if(m_Parts.begin(), m_Parts.end(),
                                 [a_pElement](const auto& a_pPart) { return a_pPart.get() == a_pElement; });
    if (it == m_Parts.end())
        return false;
    // Erasing destroys the element, so a_pElement dangles from here on, and later elements move
    // down one list position.
    m_Parts.erase(it);
    return true;
}

void CHMIFrame::BringToFront(std::span<CGraphElement* const> a_Selection)
{
    MoveSelectionToTail(m_Parts, a_Selection);
}

void CHMIFrame::SendToBack(std::span<CGraphElement* const> a_Selection)
{
    MoveSelectionToHead(m_Parts, a_Selection);
}

int CHMIFrame::CountTrendParts() const
{
    return int(std::count_if(m_Parts.begin(), m_Parts.end(),
                             [](const auto& a_pPart) { return a_pPart->GetType() == kTypeTrend; }));
}

std::unique_ptr<CHMIFrame> CHMIFrame::Clone() const
{
    auto pCopy = std::make_unique<CHMIFrame>();
    pCopy->CopyFrom(*this);
    return pCopy;
}

void CHMIFrame::CopyFrom(const CHMIFrame& a_Other)
{
    // Copying onto itself would make AddPart grow the list the loop below is walking, which
    // invalidates its iterators.
    if (this == &a_Other)
        return;
    // Set directly, since SetID would also overwrite the name.
    m_ID = a_Other.m_ID;
    m_Name = a_Other.m_Name;
    m_Desc = a_Other.m_Desc;
    m_Prev = a_Other.m_Prev;
    m_Next = a_Other.m_Next;
    for (const auto& pPart : a_Other.m_Parts)
        AddPart(pPart->Clone());
}

void CHMIFrame::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        // The load branch must read in this same order, with m_Next ahead of m_Prev, the reverse
        // of the compiled record.
        a_Archive << kArchiveVersion << m_Name << m_Desc << m_ID << m_Next << m_Prev;
        a_Archive.WriteObList(m_Parts);
        return;
    }
    a_Archive.ReadDWord();  // version
    a_Archive >> m_Name >> m_Desc >> m_ID >> m_Next >> m_Prev;
    m_Parts = a_Archive.ReadObList<CGraphElement>();
}

void CHMIFrame::Compile(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    const QSize display = a_Context.DisplaySize();
    AppendDWord(image, ImageLayout::kScreenLeadingDWords);
    AppendSingleByte(image, 0);
    AppendSingleByte(image, 0);
    AppendSingleByte(image, quint8(display.width() - 1));
    AppendSingleByte(image, quint8(display.height() - 1));
    AppendWord(image, m_ID);
    AppendWord(image, 0);
    AppendWord(image, m_Prev);
    AppendWord(image, m_Next);
    AppendWord(image, 0);
    AppendWord(image, quint16(m_Parts.size()));

    // The offset placeholders, patched below, and the type words in one go:
    // a screen can hold hundreds of parts.
    const qsizetype partCount = qsizetype(m_Parts.size());
    // Kept as a position, not a pointer, because the image may reallocate as it grows.
    const qsizetype offsetTable = image.size();
    // Six bytes per element: with 3 elements, the offsets fill bytes 0 to 11 and the type words
    // start at byte 12.
    char* const table = RoomAtEnd(image, 6 * partCount);
    std::memset(table, 0, size_t(4 * partCount));
    for (qsizetype i = 0; i < partCount; ++i)
        qToLittleEndian(quint16(m_Parts[size_t(i)]->GetType()), table + 4 * partCount + 2 * i);
    CommitRoom(image, 6 * partCount);

    // Input order first, compared unsigned; equal orders keep the list order.
    QVarLengthArray<std::pair<quint32, quint16>, 64> focus;
    for (size_t i = 0; i < m_Parts.size(); ++i) {
        const int order = m_Parts[i]->GetInputOrder();
        if (order != CGraphElement::kNoInputOrder)
            focus.append({quint32(order), quint16(i)});
    }
    // Pairs compare by order, then by list position, so ties need no stable sort. Orders 5, none,
    // 2, 5 give the words 2, 0, 3.
    std::sort(focus.begin(), focus.end());
    for (const auto& entry : focus)
        AppendWord(image, entry.second);
    AppendWord(image, ImageLayout::kFocusEnd);

    for (size_t i = 0; i < m_Parts.size(); ++i) {
        // Padding comes before the offset is taken, so the offset points at the element record and
        // not at the filler. It counts from the start of the whole image, not of this screen.
        PadTo4(image);
        WriteDWordAt(image, offsetTable + qsizetype(4 * i), quint32(image.size()));
        m_Parts[i]->Compile(a_Context);
    }
}
