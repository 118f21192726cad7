#pragma once
// Running a storing or loading archive over an in-memory buffer.
#include "model/archive/Archive.h"

#include <QBuffer>

#include <functional>
#include <optional>
#include <span>

#include <gtest/gtest.h>

// Bytes from hex text; blanks between the bytes are skipped.
inline QByteArray Hex(const char* a_Text)
{
    return QByteArray::fromHex(a_Text);
}

template <class Writer>
QByteArray StoreWith(Writer a_Write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer, CArchive::EMode::Store);
    a_Write(archive);
    return buffer.data();
}

// Runs a_Read over the bytes; a_pAtEnd (when given) tells whether it read all of them.
template <class Reader>
auto LoadWith(const QByteArray& a_Bytes, Reader a_Read, bool* a_pAtEnd = nullptr)
{
    QBuffer buffer;
    buffer.setData(a_Bytes);
    buffer.open(QIODevice::ReadOnly);
    // Looked at once the archive is gone, which leaves the buffer behind what it parsed.
    struct CAtEnd {
        QBuffer& m_Buffer;
        bool* m_pAtEnd;
        ~CAtEnd()
        {
            if (m_pAtEnd != nullptr)
                *m_pAtEnd = m_Buffer.atEnd();
        }
    } atEnd{buffer, a_pAtEnd};
    CArchive archive(&buffer, CArchive::EMode::Load);
    return a_Read(archive);
}

// The cause of the archive exception that a_Run throws, or nothing when it succeeds.
inline std::optional<CArchiveException::ECause> FailureOf(const std::function<void()>& a_Run)
{
    try {
        a_Run();
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return std::nullopt;
}

template <class Reader>
std::optional<CArchiveException::ECause> LoadFailure(const QByteArray& a_Bytes, Reader a_Read)
{
    return FailureOf([&] { LoadWith(a_Bytes, [&](CArchive& a_Archive) { (void)a_Read(a_Archive); }); });
}

// Bytes that a reader must refuse, and why.
struct CRefusalCase {
    const char* m_Name;
    QByteArray m_Bytes;
    std::function<void(CArchive&)> m_Read;
    CArchiveException::ECause m_Cause;
};

inline void ExpectRefusals(std::span<const CRefusalCase> a_Cases)
{
    for (const CRefusalCase& c : a_Cases) {
        SCOPED_TRACE(c.m_Name);
        EXPECT_EQ(LoadFailure(c.m_Bytes, c.m_Read), c.m_Cause);
    }
}
