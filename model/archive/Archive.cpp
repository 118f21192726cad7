#include "model/archive/Archive.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {
// Tags of the class library's object records.
constexpr quint16 kNullTag = 0;
constexpr quint16 kNewClassTag = 0xFFFF;
constexpr quint16 kClassTag = 0x8000;
constexpr quint16 kBigObjectTag = 0x7FFF;
constexpr quint32 kBigClassTag = 0x80000000;
constexpr quint32 kMaxMapCount = 0x3FFFFFFE;

// String lengths: one byte below 0xFF, else 0xFF and a word below 0xFFFE,
// else 0xFF, 0xFFFF and a dword. The word 0xFFFE after 0xFF marks UTF-16.
constexpr quint8 kLengthEscape = 0xFF;
constexpr quint16 kWideMarker = 0xFFFE;
constexpr quint16 kLongLength = 0xFFFF;
constexpr quint16 kLongCount = 0xFFFF;

// A sequential device is read in pieces so that memory follows the bytes
// that really arrive, not the length a file claims.
constexpr qint64 kReadChunk = 64 * 1024;
// A random-access device is read ahead in pieces of this size into one
// buffer that stays warm in the cache: a large file is neither copied whole
// into fresh memory nor held twice while its objects are made. The buffer
// stays under the heap's threshold for mapping pages of its own.
constexpr qint64 kFileChunk = 64 * 1024;
// The storing block: bytes reach the device in pieces of this size.
constexpr qint64 kBlockSize = 64 * 1024;
// Strings up to this many units are shared through a table of this many slots.
constexpr quint32 kMaxSharedUnits = 64;
constexpr std::size_t kSharedStringSlots = 1024;
static_assert(std::has_single_bit(kSharedStringSlots));
// How long a sequential device may stay silent before its data counts as ended.
constexpr int kSequentialWaitMs = 5000;

// Old 8-bit strings come from the Chinese Windows code page 936.
QString DecodeCodePage936(QByteArrayView a_Bytes)
{
    for (const char* name : {"windows-936", "GBK"}) {
        QStringDecoder decoder(name);
        if (decoder.isValid())
            return decoder.decode(a_Bytes);
    }
    // A Qt without these codecs still reads the ASCII part faithfully.
    QString text;
    text.reserve(a_Bytes.size());
    for (char c : a_Bytes)
        text.append(static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter));
    return text;
}

// The bytes at a_pBytes as one unaligned word of the host's byte order.
template <class T>
std::uint64_t WordAt(const char* a_pBytes)
{
    T value;
    std::memcpy(&value, a_pBytes, sizeof(T));
    return value;
}

[[noreturn]] void Fail(CArchiveException::ECause a_Cause)
{
    throw CArchiveException(a_Cause);
}
}  // namespace

const char* CArchiveException::what() const noexcept
{
    switch (m_Cause) {
    case ECause::ReadOnly:
        return "archive: writing to a loading archive";
    case ECause::WriteOnly:
        return "archive: reading from a storing archive";
    case ECause::EndOfFile:
        return "archive: unexpected end of data";
    case ECause::BadIndex:
        return "archive: bad object or class index";
    case ECause::BadClass:
        return "archive: unknown or unexpected class";
    case ECause::BadSchema:
        return "archive: unexpected class schema";
    case ECause::BadLength:
        return "archive: count or length out of range";
    case ECause::WriteFailed:
        return "archive: write failed";
    case ECause::Generic:
        break;
    }
    return "archive: error";
}

CArchive::CArchive(QIODevice* a_pDevice, EMode a_Mode) : m_pDevice(a_pDevice), m_Mode(a_Mode)
{
    if (m_pDevice == nullptr)
        Fail(CArchiveException::ECause::Generic);
    if (m_Mode == EMode::Store) {
        m_pBlock = std::make_unique<char[]>(kBlockSize);
        m_pBlockCursor = m_pBlock.get();
        m_pBlockEnd = m_pBlock.get() + kBlockSize;
        return;
    }
    m_LoadArray.push_back({CLoadEntry::EKind::Dead, nullptr});  // index 0: the null object
    // A random-access device has a size, so lengths are checked against it
    // before anything is read; a sequential one is read as the records need it.
    m_bSequential = m_pDevice->isSequential();
    if (!m_bSequential)
        m_DeviceLeft = std::max<qint64>(m_pDevice->size() - m_pDevice->pos(), 0);
    m_pCursor = m_pEnd = m_Data.constData();
}

CArchive::~CArchive()
{
    // The device is left where the parsed bytes end, as if read piece by piece.
    if (m_Mode == EMode::Load && !m_bSequential && m_pDevice->isOpen())
        m_pDevice->seek(m_pDevice->pos() - (m_pEnd - m_pCursor));
}

void CArchive::RequireStoring() const
{
    if (m_Mode != EMode::Store)
        Fail(CArchiveException::ECause::ReadOnly);
}

void CArchive::RequireLoading() const
{
    if (m_Mode != EMode::Load)
        Fail(CArchiveException::ECause::WriteOnly);
}

// ---- storing ---------------------------------------------------------------

void CArchive::Flush()
{
    const char* pData = m_pBlock.get();
    qint64 length = m_pBlockCursor - pData;
    // The block is empty again even when the device refuses it.
    m_pBlockCursor = m_pBlock.get();
    while (length > 0) {
        const qint64 written = m_pDevice->write(pData, length);
        if (written <= 0)
            Fail(CArchiveException::ECause::WriteFailed);
        pData += written;
        length -= written;
    }
}

void CArchive::MakeRoom()
{
    RequireStoring();
    Flush();
}

void CArchive::WriteBytes(const void* a_pData, qint64 a_Length)
{
    RequireStoring();
    const char* pData = static_cast<const char*>(a_pData);
    while (a_Length > 0) {
        if (m_pBlockCursor == m_pBlockEnd)
            Flush();
        const qint64 step = std::min<qint64>(a_Length, m_pBlockEnd - m_pBlockCursor);
        std::memcpy(m_pBlockCursor, pData, size_t(step));
        m_pBlockCursor += step;
        pData += step;
        a_Length -= step;
    }
    if (m_StoreDepth == 0)
        Flush();
}

void CArchive::WriteDouble(double a_Value)
{
    WriteValue(std::bit_cast<quint64>(a_Value));
}

void CArchive::WriteString(const QString& a_Text)
{
    const qsizetype length = a_Text.size();
    // A DWORD length of 0xFFFFFFFF announces a 64-bit length in the class library.
    if (length >= qsizetype(0xFFFFFFFF))
        Fail(CArchiveException::ECause::BadLength);
    WriteByte(kLengthEscape);
    WriteWord(kWideMarker);
    if (length < kLengthEscape) {
        WriteByte(static_cast<quint8>(length));
    } else if (length < kWideMarker) {
        WriteByte(kLengthEscape);
        WriteWord(static_cast<quint16>(length));
    } else {
        WriteByte(kLengthEscape);
        WriteWord(kLongLength);
        WriteDWord(static_cast<quint32>(length));
    }
    WriteUtf16(a_Text);
}

void CArchive::WriteUtf16(const QString& a_Text)
{
    // Straight into the block, in pieces of what fits.
    const ushort* pUnits = a_Text.utf16();
    qsizetype left = a_Text.size();
    while (left > 0) {
        if (m_pBlockEnd - m_pBlockCursor < 2)
            Flush();
        const qsizetype step = std::min<qsizetype>(left, (m_pBlockEnd - m_pBlockCursor) / 2);
        qToLittleEndian<quint16>(pUnits, step, m_pBlockCursor);
        m_pBlockCursor += 2 * step;
        pUnits += step;
        left -= step;
    }
    if (m_StoreDepth == 0)
        Flush();
}

void CArchive::WriteRaw(QByteArrayView a_Bytes)
{
    WriteBytes(a_Bytes.data(), a_Bytes.size());
}

void CArchive::WriteByteArray(QByteArrayView a_Bytes)
{
    if (a_Bytes.size() > qsizetype(0xFFFFFFFF))
        Fail(CArchiveException::ECause::BadLength);
    WriteCount(static_cast<quint32>(a_Bytes.size()));
    WriteRaw(a_Bytes);
}

void CArchive::WriteCount(quint32 a_Count)
{
    if (a_Count < kLongCount) {
        WriteWord(static_cast<quint16>(a_Count));
    } else {
        WriteWord(kLongCount);
        WriteDWord(a_Count);
    }
}

quint32 CArchive::NextMapIndex()
{
    if (m_MapCount >= kMaxMapCount)
        Fail(CArchiveException::ECause::BadIndex);
    return m_MapCount++;
}

void CArchive::WriteIndexTag(quint32 a_Index, bool a_bClass)
{
    if (a_Index < kBigObjectTag) {
        WriteWord(static_cast<quint16>(a_bClass ? (kClassTag | a_Index) : a_Index));
    } else {
        WriteWord(kBigObjectTag);
        WriteDWord(a_bClass ? (kBigClassTag | a_Index) : a_Index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* a_pClass)
{
    if (const quint32 index = m_StoreMap.Find(a_pClass)) {
        WriteIndexTag(index, true);
        return;
    }
    const qsizetype nameLength = qstrlen(a_pClass->Name());
    if (!a_pClass->IsCreatable() || nameLength == 0 || nameLength > kMaxClassNameLength)
        Fail(CArchiveException::ECause::BadClass);
    WriteWord(kNewClassTag);
    WriteWord(a_pClass->Schema());
    WriteWord(static_cast<quint16>(nameLength));
    WriteBytes(a_pClass->Name(), nameLength);
    m_StoreMap.Insert(a_pClass, NextMapIndex());
}

void CArchive::WriteObject(const CObject* a_pObject)
{
    RequireStoring();
    if (a_pObject == nullptr) {
        WriteWord(kNullTag);
        return;
    }
    if (const quint32 index = m_StoreMap.Find(a_pObject)) {
        WriteIndexTag(index, false);
        return;
    }
    {
        // The bytes of the record collect in the block; the outermost object
        // hands them to the device.
        struct CDepthGuard {
            int& m_Depth;
            explicit CDepthGuard(int& a_Depth) : m_Depth(a_Depth) { ++m_Depth; }
            ~CDepthGuard() { --m_Depth; }
        } depthGuard(m_StoreDepth);
        // The class takes its index before the object, and the object before
        // anything its record contains: the reader counts in the same order.
        WriteClass(a_pObject->GetRuntimeClass());
        m_StoreMap.Insert(a_pObject, NextMapIndex());
        const_cast<CObject*>(a_pObject)->Serialize(*this);
    }
    if (m_StoreDepth == 0)
        Flush();
}

// ---- loading ---------------------------------------------------------------

qint64 CArchive::BytesLeft() const
{
    return m_bSequential ? -1 : (m_pEnd - m_pCursor) + m_DeviceLeft;
}

void CArchive::RequireBytes(quint64 a_Length)
{
    RequireLoading();
    const qint64 left = BytesLeft();
    if (left >= 0 && a_Length > quint64(left))
        Fail(CArchiveException::ECause::BadLength);
}

void CArchive::Fill(qint64 a_Length)
{
    RequireLoading();
    if (!m_bSequential && a_Length > BytesLeft())
        Fail(CArchiveException::ECause::EndOfFile);
    // Only the unread bytes are kept, at the front of the buffer; memory
    // grows with the bytes that really arrive, not with the length a record
    // claims.
    const qsizetype unread = m_pEnd - m_pCursor;
    std::memmove(m_Data.data(), m_pCursor, size_t(unread));
    m_Data.truncate(unread);
    const auto repoint = [this] {
        m_pCursor = m_Data.constData();
        m_pEnd = m_pCursor + m_Data.size();
    };
    repoint();
    while (m_Data.size() < a_Length) {
        const qsizetype have = m_Data.size();
        const qint64 step = m_bSequential ? std::min(kReadChunk, a_Length - have)
                                          : std::min(m_DeviceLeft, std::max(kFileChunk, a_Length - have));
        m_Data.resize(have + step);
        const qint64 got = m_pDevice->read(m_Data.data() + have, step);
        m_Data.resize(have + std::max<qint64>(got, 0));
        repoint();
        if (!m_bSequential) {
            // A file that shrank under the reader ends where its data does.
            m_DeviceLeft = got > 0 ? m_DeviceLeft - got : 0;
            if (got <= 0)
                Fail(CArchiveException::ECause::EndOfFile);
        } else if (got < 0 || (got == 0 && !m_pDevice->waitForReadyRead(kSequentialWaitMs))) {
            Fail(CArchiveException::ECause::EndOfFile);
        }
    }
}

const char* CArchive::Take(qint64 a_Length)
{
    if (m_pEnd - m_pCursor < a_Length)
        Fill(a_Length);
    const char* pBytes = m_pCursor;
    m_pCursor += a_Length;
    return pBytes;
}

QByteArray CArchive::ReadChunked(qint64 a_Length)
{
    if (a_Length < 0)
        Fail(CArchiveException::ECause::BadLength);
    RequireBytes(quint64(a_Length));
    return QByteArray(Take(a_Length), a_Length);
}

double CArchive::ReadDouble()
{
    return std::bit_cast<double>(ReadValue<quint64>());
}

quint32 CArchive::ReadStringLength()
{
    const quint8 shortLength = ReadByte();
    if (shortLength < kLengthEscape)
        return shortLength;
    const quint16 wordLength = ReadWord();
    if (wordLength == kWideMarker)  // a second marker: nothing writes that
        Fail(CArchiveException::ECause::BadLength);
    if (wordLength < kLongLength)
        return wordLength;
    return ReadDWord();
}

QString* CArchive::SharedStringSlot(const char* a_pBytes, qint64 a_ByteCount)
{
    // The stored units are the string's own only on a little-endian host.
    if constexpr (std::endian::native != std::endian::little)
        return nullptr;
    if (a_ByteCount == 0 || a_ByteCount > 2 * qint64(kMaxSharedUnits))
        return nullptr;
    if (m_pSharedStrings == nullptr)
        m_pSharedStrings = std::make_unique<QString[]>(kSharedStringSlots);
    // The slot only says which string may be shared, and a candidate is
    // compared in full: a multiply-xor over the bytes in whole words (the
    // last one overlapping the one before) is hash enough.
    std::uint64_t hash = std::uint64_t(a_ByteCount);
    const auto mix = [&hash](std::uint64_t a_Word) { hash = (hash ^ a_Word) * 0x9E3779B97F4A7C15u; };
    if (a_ByteCount >= 8) {
        for (qint64 at = 0; at + 8 < a_ByteCount; at += 8)
            mix(WordAt<std::uint64_t>(a_pBytes + at));
        mix(WordAt<std::uint64_t>(a_pBytes + a_ByteCount - 8));
    } else if (a_ByteCount >= 4) {
        mix(WordAt<quint32>(a_pBytes) | WordAt<quint32>(a_pBytes + a_ByteCount - 4) << 32);
    } else {
        mix(WordAt<quint16>(a_pBytes));
    }
    // The top bits of the last product: every byte reaches them.
    constexpr int kSlotBits = std::countr_zero(kSharedStringSlots);
    return &m_pSharedStrings[hash >> (64 - kSlotBits)];
}

QString CArchive::ReadStringUnits(quint32 a_Length, bool a_bWide)
{
    // Decoded where the bytes lie, without a copy of them.
    const qint64 byteCount = a_bWide ? qint64(a_Length) * 2 : qint64(a_Length);
    // Bytes already read ahead need no check of the length.
    if (m_pEnd - m_pCursor < byteCount)
        RequireBytes(quint64(byteCount));
    const char* pBytes = Take(byteCount);
    if (!a_bWide)
        return DecodeCodePage936(QByteArrayView(pBytes, byteCount));
    QString* pShared = SharedStringSlot(pBytes, byteCount);
    if (pShared != nullptr && pShared->size() == qsizetype(a_Length) &&
        std::memcmp(pShared->constData(), pBytes, size_t(byteCount)) == 0)
        return *pShared;
    QString text(a_Length, Qt::Uninitialized);
    qFromLittleEndian<quint16>(pBytes, a_Length, text.data());
    if (pShared != nullptr)
        *pShared = text;
    return text;
}

QString CArchive::ReadString()
{
    // The first length field holds the marker FF FE FF of the UTF-16 form;
    // without it the string is 8-bit. Most strings are UTF-16 with a
    // one-byte length, their header read ahead already.
    if (m_pEnd - m_pCursor >= 4 && quint8(m_pCursor[3]) < kLengthEscape &&
        std::memcmp(m_pCursor, "\xFF\xFE\xFF", 3) == 0) {
        const quint8 length = quint8(m_pCursor[3]);
        m_pCursor += 4;
        return ReadStringUnits(length, true);
    }
    const quint8 shortLength = ReadByte();
    if (shortLength < kLengthEscape)
        return ReadStringUnits(shortLength, false);
    const quint16 wordLength = ReadWord();
    if (wordLength == kWideMarker)
        return ReadStringUnits(ReadStringLength(), true);
    const quint32 length = wordLength < kLongLength ? wordLength : ReadDWord();
    return ReadStringUnits(length, false);
}

QByteArray CArchive::ReadRaw(qint64 a_Length)
{
    return ReadChunked(a_Length);
}

QByteArray CArchive::ReadByteArray()
{
    return ReadChunked(ReadCount());
}

quint32 CArchive::ReadCount(quint32 a_MinItemBytes)
{
    const quint16 shortCount = ReadWord();
    const quint32 count = shortCount != kLongCount ? shortCount : ReadDWord();
    RequireBytes(quint64(count) * a_MinItemBytes);
    return count;
}

const CRuntimeClass* CArchive::ReadNewClass()
{
    const quint16 schema = ReadWord();
    const quint16 nameLength = ReadWord();
    if (nameLength == 0 || nameLength > kMaxClassNameLength)
        Fail(CArchiveException::ECause::BadClass);
    const QByteArray name = ReadChunked(nameLength);
    const CRuntimeClass* pClass = ClassRegistry::Find(name);
    if (pClass == nullptr)
        Fail(CArchiveException::ECause::BadClass);
    if (pClass->Schema() != schema)
        Fail(CArchiveException::ECause::BadSchema);
    NextMapIndex();
    m_LoadArray.push_back({CLoadEntry::EKind::Class, pClass});
    return pClass;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* a_pExpected, quint32& a_ObjectTag)
{
    const quint16 wordTag = ReadWord();
    const quint32 tag =
        wordTag == kBigObjectTag ? ReadDWord() : (quint32(wordTag & kClassTag) << 16) | (wordTag & ~kClassTag);
    if ((tag & kBigClassTag) == 0) {
        a_ObjectTag = tag;
        return nullptr;
    }
    const CRuntimeClass* pClass = nullptr;
    if (wordTag == kNewClassTag) {
        pClass = ReadNewClass();
    } else {
        const quint32 index = tag & ~kBigClassTag;
        if (index >= m_LoadArray.size() || m_LoadArray[index].m_Kind != CLoadEntry::EKind::Class)
            Fail(CArchiveException::ECause::BadIndex);
        pClass = static_cast<const CRuntimeClass*>(m_LoadArray[index].m_pItem);
    }
    if (a_pExpected != nullptr && !pClass->IsDerivedFrom(a_pExpected))
        Fail(CArchiveException::ECause::BadClass);
    return pClass;
}

CObject* CArchive::ReadObjectReference(quint32 a_Tag, const CRuntimeClass* a_pExpected)
{
    if (a_Tag == kNullTag)
        return nullptr;
    // Only objects read completely: not classes, not one still being read
    // (its record would refer to itself), not one that failed.
    if (a_Tag >= m_LoadArray.size() || m_LoadArray[a_Tag].m_Kind != CLoadEntry::EKind::Object)
        Fail(CArchiveException::ECause::BadIndex);
    CObject* pObject = static_cast<CObject*>(const_cast<void*>(m_LoadArray[a_Tag].m_pItem));
    if (a_pExpected != nullptr && !pObject->IsKindOf(a_pExpected))
        Fail(CArchiveException::ECause::BadClass);
    return pObject;
}

std::unique_ptr<CObject> CArchive::ReadNewObject(const CRuntimeClass* a_pClass)
{
    if (m_Depth >= kMaxObjectDepth)
        Fail(CArchiveException::ECause::BadLength);
    std::unique_ptr<CObject> pObject = a_pClass->CreateObject();
    if (pObject == nullptr)
        Fail(CArchiveException::ECause::BadClass);
    const quint32 index = NextMapIndex();
    m_LoadArray.push_back({CLoadEntry::EKind::Loading, pObject.get()});

    struct CDepthGuard {
        int& m_Depth;
        explicit CDepthGuard(int& a_Depth) : m_Depth(a_Depth) { ++m_Depth; }
        ~CDepthGuard() { --m_Depth; }
    } depthGuard(m_Depth);
    try {
        pObject->Serialize(*this);
    } catch (...) {
        // The object is freed on the way out, and with it what its record had read so far.
        ForgetObjectsFrom(index);
        throw;
    }
    m_LoadArray[index].m_Kind = CLoadEntry::EKind::Object;
    return pObject;
}

void CArchive::ForgetObjectsFrom(std::size_t a_First)
{
    for (std::size_t i = a_First; i < m_LoadArray.size(); ++i) {
        if (m_LoadArray[i].m_Kind != CLoadEntry::EKind::Class)
            m_LoadArray[i] = {CLoadEntry::EKind::Dead, nullptr};
    }
}

CObject* CArchive::ReadObject(const CRuntimeClass* a_pExpected)
{
    RequireLoading();
    quint32 objectTag = 0;
    const CRuntimeClass* pClass = ReadClass(a_pExpected, objectTag);
    if (pClass == nullptr)
        return ReadObjectReference(objectTag, a_pExpected);
    return ReadNewObject(pClass).release();
}

std::unique_ptr<CObject> CArchive::ReadOwnedObject(const CRuntimeClass* a_pExpected)
{
    RequireLoading();
    quint32 objectTag = 0;
    const CRuntimeClass* pClass = ReadClass(a_pExpected, objectTag);
    if (pClass == nullptr)
        Fail(CArchiveException::ECause::BadIndex);
    return ReadNewObject(pClass);
}
