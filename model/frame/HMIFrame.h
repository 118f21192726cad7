#pragma once
// One screen of the project: its number, name and description, the screens
// the up and down keys lead to, and its elements in drawing order (the first
// is drawn first, at the back). The screen owns its elements.
//
// Compiled screen record (not aligned; the element records behind it are):
//
//      0  DWORD 4 (the leading part is 4 DWORDs)
//      4  BYTE 0, BYTE 0, BYTE width - 1, BYTE height - 1 (the display)
//      8  WORD number, WORD 0, WORD up screen, WORD down screen
//     16  WORD 0, WORD N (elements)
//     20  N DWORD offsets of the element records
//         N WORD type codes
//         the focus order: list positions of the elements that take input,
//         then WORD 0xFFFF
#include "model/archive/RuntimeClass.h"
#include "model/element/GraphElement.h"
#include "model/util/XmlPersist.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class CArchive;
class CCompileContext;

class CHMIFrame : public CObject, public IXmlPersist {
    DECLARE_SERIAL(CHMIFrame)
public:
    using PartList = std::vector<std::unique_ptr<CGraphElement>>;
    // Bytes of a screen record without elements.
    static constexpr int kEmptyRecordSize = 22;

    // Number 1, up and down screen 1, no name yet.
    CHMIFrame();
    ~CHMIFrame() override;

    // Also names the screen "HMI<n>".
    void SetID(quint16 a_ID);
    quint16 GetID() const { return m_ID; }
    void SetPrev(quint16 a_Prev) { m_Prev = a_Prev; }
    quint16 GetPrev() const { return m_Prev; }
    void SetNext(quint16 a_Next) { m_Next = a_Next; }
    quint16 GetNext() const { return m_Next; }
    const QString& GetName() const { return m_Name; }
    void SetDesc(const QString& a_Desc) { m_Desc = a_Desc; }
    const QString& GetDesc() const { return m_Desc; }

    PartList& GetPartList() { return m_Parts; }
    const PartList& GetPartList() const { return m_Parts; }
    bool Contains(const CGraphElement* a_pElement) const;

    // Takes the element to the front of the drawing order and numbers it
    // within its type (which also gives it its default name). False for null
    // and for an element the screen already holds; that one stays where it is
    // and is still the screen's.
    bool AddPart(std::unique_ptr<CGraphElement> a_pElement);
    // The smallest number, from 0, that no element of the type carries;
    // 0xFFFF when 0-0xFFFE are all taken.
    quint16 FirstFreeNumber(int a_Type) const;
    // Removes and deletes an element of the screen; false, and nothing
    // deleted, for one the screen does not hold.
    bool RemovePart(const CGraphElement* a_pElement);
    // The selected elements, in their order on the screen, to the front
    // (end of the list) or the back (start); the others keep their order.
    void BringToFront(std::span<CGraphElement* const> a_Selection);
    void SendToBack(std::span<CGraphElement* const> a_Selection);
    int CountTrendParts() const;

    std::unique_ptr<CHMIFrame> Clone() const;
    // Number, name, description, up and down screen, then a clone of every
    // element, added (and so numbered and named) in order.
    void CopyFrom(const CHMIFrame& a_Other);

    void Serialize(CArchive& a_Archive) override;
    // The screen record and the element records.
    void Compile(CCompileContext& a_Context);

private:
    PartList m_Parts;
    QString m_Name;
    QString m_Desc;
    quint16 m_ID = 1;
    quint16 m_Prev = 1;
    quint16 m_Next = 1;
};
