/*
 * Collects the distinct sampling buffers needed by the trend graphs and writes them as an image
 * section. Each key is a flat byte array, so the bytes compared for equality are the ones sent to
 * the panel. Rebuild must run before IndexOf or Compile, because positions shift whenever a new
 * key is put in front.
 */
#include "model/project/TrendSampleTable.h"

#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/TrendGE.h"
#include "model/project/RH450Project.h"

#include <QtEndian>

#include <algorithm>

TrendSampleKey::TrendSampleKey(const CAddr::Record& a_Address, int a_SamplingPeriod, int a_Points)
{
    // Bytes 0-3 stay 0.
    std::copy(a_Address.begin(), a_Address.end(), m_Bytes.begin() + 4);
    // With the 12-byte address record at 4, the period lands at 16 and the points at 20, filling
    // the 24 bytes.
    qToLittleEndian(quint32(a_SamplingPeriod), m_Bytes.data() + 4 + CAddr::kRecordSize);
    qToLittleEndian(quint32(a_Points), m_Bytes.data() + 8 + CAddr::kRecordSize);
}

void CTrendSampleTable::Add(const TrendSampleKey& a_Key)
{
    // Adding A, B, A leaves B, A: the repeat neither duplicates nor moves a key.
    if (std::find(m_Keys.begin(), m_Keys.end(), a_Key) == m_Keys.end())
        m_Keys.insert(m_Keys.begin(), a_Key);
}

void CTrendSampleTable::Rebuild(CRH450Project& a_Project)
{
    m_Keys.clear();
    // The type code first and the class chain only then, not dynamic_cast:
    // every element of the project is asked.
    const CRuntimeClass* pTrendClass = &CTrendGE::ClassInfo();
    for (const auto& pScreen : a_Project.GetScreens()) {
        for (const auto& pPart : pScreen->GetPartList()) {
            if (pPart->GetType() != kTypeTrend || !pPart->IsKindOf(pTrendClass))
                continue;
            auto* pTrend = static_cast<CTrendGE*>(pPart.get());
            // Compiling the address resets a register that left its protocol.
            QByteArray scratch;
            // Must come before BuildRecord, or the key could hold the address from before the
            // reset. The bytes themselves are discarded.
            pTrend->m_Addr.Compile(scratch);
            Add(TrendSampleKey(pTrend->m_Addr.BuildRecord(), pTrend->m_SamplingPeriod, pTrend->m_Points));
        }
    }
}

int CTrendSampleTable::IndexOf(const TrendSampleKey& a_Key) const
{
    // A missing key gives end(), hence the key count, so callers must compare before indexing.
    return int(std::find(m_Keys.begin(), m_Keys.end(), a_Key) - m_Keys.begin());
}

int CTrendSampleTable::IndexOf(const CAddr& a_Address, int a_SamplingPeriod, int a_Points) const
{
    return IndexOf(TrendSampleKey(a_Address.BuildRecord(), a_SamplingPeriod, a_Points));
}

void CTrendSampleTable::Compile(CCompileContext& a_Context) const
{
    QByteArray& image = a_Context.Image();
    AppendDWord(image, quint32(m_Keys.size()));
    PadTo4(image);
    // Taken after the count and padding but before the offsets, whose own length is added. With
    // End() at 104 and three keys, the offsets are 116, 140 and 164.
    quint32 key = a_Context.End() + quint32(4 * m_Keys.size());
    for (size_t i = 0; i < m_Keys.size(); ++i, key += TrendSampleKey::kSize)
        AppendDWord(image, key);
    for (const TrendSampleKey& sample : m_Keys)
        AppendBytes(image, sample.m_Bytes.data(), TrendSampleKey::kSize);
}
