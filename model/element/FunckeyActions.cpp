/*
 * Copies and archives the settings of a function key's actions; nothing here carries an action
 * out. Each Serialize writes a version number and then the fields, and reads them back in the same
 * order.
 */
#include "model/element/FunckeyActions.h"

#include "model/archive/Archive.h"

IMPLEMENT_SERIAL(CJumpFrame, CObject, 0)
IMPLEMENT_SERIAL(CBitSet, CObject, 0)
IMPLEMENT_SERIAL(CWordSet, CObject, 0)

namespace {
// Shared by all three classes, so raising it changes the number each of them writes.
constexpr quint32 kArchiveVersion = 1;
}

std::unique_ptr<CJumpFrame> CJumpFrame::Clone() const
{
    auto pCopy = std::make_unique<CJumpFrame>();
    // Going through CopyFrom leaves one list of fields to keep complete.
    pCopy->CopyFrom(*this);
    return pCopy;
}

void CJumpFrame::CopyFrom(const CJumpFrame& a_Other)
{
    m_Mode = a_Other.m_Mode;
    m_TargetScreen = a_Other.m_TargetScreen;
}

void CJumpFrame::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << m_TargetScreen << qint32(m_Mode);
        return;
    }
    // The version is read only to step past it; without this the target screen would be taken from
    // its bytes.
    a_Archive.ReadDWord();
    m_TargetScreen = a_Archive.ReadWord();
    m_Mode = a_Archive.ReadInt();
}

void CBitSet::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion << qint32(m_Mode);
        return;
    }
    a_Archive.ReadDWord();
    m_Mode = a_Archive.ReadInt();
}

void CWordSet::CopyFrom(const CWordSet& a_Other)
{
    m_Mode = a_Other.m_Mode;
    m_Value = a_Other.m_Value;
    m_Limit = a_Other.m_Limit;
    m_Delay = a_Other.m_Delay;
    m_Interval = a_Other.m_Interval;
    m_bActOnPress = a_Other.m_bActOnPress;
}

void CWordSet::Serialize(CArchive& a_Archive)
{
    if (a_Archive.IsStoring()) {
        // The mode is cast to a fixed 32 bits, matching ReadInt; the other four already have that
        // width.
        a_Archive << kArchiveVersion << qint32(m_Mode) << m_Value << m_Limit << m_Delay << m_Interval;
        a_Archive.WriteBool(m_bActOnPress);
        return;
    }
    a_Archive.ReadDWord();
    m_Mode = a_Archive.ReadInt();
    m_Value = a_Archive.ReadInt();
    m_Limit = a_Archive.ReadInt();
    m_Delay = a_Archive.ReadInt();
    m_Interval = a_Archive.ReadInt();
    m_bActOnPress = a_Archive.ReadBool();
}
