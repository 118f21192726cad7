#pragma once
// The archive of the project file, the model templates and the clipboard:
// byte-compatible with the class library's archive of the Windows program.
//
// All values are little-endian. Strings are written in the Unicode form
// (FF FE FF, the length, UTF-16 units); the 8-bit form of older files is read
// as code page 936. Objects carry class records; classes and objects share
// one index counter that starts at 1 (0 is the null object).
//
// Storing:
//     CArchive ar(&file, CArchive::EMode::Store);
//     ar << quint32(5) << m_Name;
//     ar.WriteBool(m_bShowLabels);
//     ar.WriteObList(m_Screens);          // any range of CHMIFrame* / unique_ptr
//
// Loading:
//     CArchive ar(&file, CArchive::EMode::Load);
//     quint32 version; ar >> version >> m_Name;
//     m_bShowLabels = ar.ReadBool();
//     auto screens = ar.ReadObList<CHMIFrame>();   // vector<unique_ptr<CHMIFrame>>
//
// A loading archive reads its device ahead in pieces and parses from memory;
// the device is left behind what was parsed when the archive goes. A storing
// archive collects its bytes in a block of its own and hands them to the
// device when the block is full and whenever a call from outside an object's
// record returns.
//
// Every failure throws CArchiveException. Loading never trusts the input:
// lengths and counts are checked against the bytes left, classes against the
// registry and the expected base, and an object that fails half-way is freed.
// Code that reads a count itself must not reserve memory from it before the
// items are read (ReadCount checks it against the bytes left only on
// random-access devices).
#include "model/archive/RuntimeClass.h"
#include "model/archive/StoreMap.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

class QIODevice;

class CArchiveException : public std::exception {
public:
    enum class ECause {
        Generic,
        ReadOnly,     // writing to a loading archive
        WriteOnly,    // reading from a storing archive
        EndOfFile,    // the data ends before the record does
        BadIndex,     // an object or class tag that names nothing loaded
        BadClass,     // an unknown or non-creatable class, or one of the wrong base
        BadSchema,    // a class stored with another schema than ours
        BadLength,    // a count or length beyond the data left, or past a limit
        WriteFailed,  // the device refused the bytes
    };

    explicit CArchiveException(ECause a_Cause) : m_Cause(a_Cause) {}
    ECause GetCause() const { return m_Cause; }
    const char* what() const noexcept override;

private:
    ECause m_Cause;
};

class CArchive {
public:
    enum class EMode { Store, Load };

    // Class names in class records are at most this long; the system's own are far shorter.
    static constexpr int kMaxClassNameLength = 64;
    // Objects nested deeper than this on loading are refused.
    static constexpr int kMaxObjectDepth = 32;

    // The device stays the caller's and must be open for writing (Store) or reading (Load);
    // a null device throws.
    CArchive(QIODevice* a_pDevice, EMode a_Mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_Mode == EMode::Store; }
    bool IsLoading() const { return m_Mode == EMode::Load; }
    QIODevice* GetDevice() const { return m_pDevice; }

    // Storing.
    void WriteByte(quint8 a_Value) { WriteValue(a_Value); }
    void WriteWord(quint16 a_Value) { WriteValue(a_Value); }
    void WriteDWord(quint32 a_Value) { WriteValue(a_Value); }
    void WriteShort(qint16 a_Value) { WriteValue(quint16(a_Value)); }
    void WriteInt(qint32 a_Value) { WriteValue(quint32(a_Value)); }
    void WriteBool(bool a_Value) { WriteValue(quint32(a_Value ? 1 : 0)); }  // BOOL: 4 bytes, 1 or 0
    void WriteDouble(double a_Value);
    void WriteString(const QString& a_Text);
    void WriteRaw(QByteArrayView a_Bytes);        // the bytes alone
    void WriteByteArray(QByteArrayView a_Bytes);  // count, then the bytes
    void WriteCount(quint32 a_Count);
    // Null, a reference to an object already written, or a class record and the object's record.
    void WriteObject(const CObject* a_pObject);
    // The count, then each object. Takes any range of pointers (raw or smart).
    template <class Range>
    void WriteObList(const Range& a_Objects);

    // Loading.
    quint8 ReadByte() { return ReadValue<quint8>(); }
    quint16 ReadWord() { return ReadValue<quint16>(); }
    quint32 ReadDWord() { return ReadValue<quint32>(); }
    qint16 ReadShort() { return qint16(ReadValue<quint16>()); }
    qint32 ReadInt() { return qint32(ReadValue<quint32>()); }
    bool ReadBool() { return ReadValue<quint32>() != 0; }  // any non-zero BOOL is true
    double ReadDouble();
    QString ReadString();
    QByteArray ReadRaw(qint64 a_Length);
    QByteArray ReadByteArray();
    // A count of items that take at least a_MinItemBytes each.
    quint32 ReadCount(quint32 a_MinItemBytes = 1);
    // Throws BadLength when fewer than a_Length bytes are left (random-access devices).
    void RequireBytes(quint64 a_Length);

    // One object as WriteObject wrote it, of a_pExpected's kind (null: any).
    // Returns null, a new object that the caller owns, or an object read
    // earlier from this archive (owned by whoever took it then).
    CObject* ReadObject(const CRuntimeClass* a_pExpected);
    // A new object that the caller owns; null and references are refused
    // (an owned object has exactly one owner).
    std::unique_ptr<CObject> ReadOwnedObject(const CRuntimeClass* a_pExpected);
    template <class T>
    std::unique_ptr<T> ReadOwnedObject();
    // The count, then each member as an owned object of kind T.
    template <class T>
    std::vector<std::unique_ptr<T>> ReadObList();

    // Stream forms. Widths are fixed: bool, char, long and the 64-bit integers
    // are refused so that no value silently changes size.
    CArchive& operator<<(quint8 a_Value)
    {
        WriteByte(a_Value);
        return *this;
    }
    CArchive& operator<<(quint16 a_Value)
    {
        WriteWord(a_Value);
        return *this;
    }
    CArchive& operator<<(quint32 a_Value)
    {
        WriteDWord(a_Value);
        return *this;
    }
    CArchive& operator<<(qint16 a_Value)
    {
        WriteShort(a_Value);
        return *this;
    }
    CArchive& operator<<(qint32 a_Value)
    {
        WriteInt(a_Value);
        return *this;
    }
    CArchive& operator<<(double a_Value)
    {
        WriteDouble(a_Value);
        return *this;
    }
    CArchive& operator<<(const QString& a_Text)
    {
        WriteString(a_Text);
        return *this;
    }
    CArchive& operator>>(quint8& a_Value)
    {
        a_Value = ReadByte();
        return *this;
    }
    CArchive& operator>>(quint16& a_Value)
    {
        a_Value = ReadWord();
        return *this;
    }
    CArchive& operator>>(quint32& a_Value)
    {
        a_Value = ReadDWord();
        return *this;
    }
    CArchive& operator>>(qint16& a_Value)
    {
        a_Value = ReadShort();
        return *this;
    }
    CArchive& operator>>(qint32& a_Value)
    {
        a_Value = ReadInt();
        return *this;
    }
    CArchive& operator>>(double& a_Value)
    {
        a_Value = ReadDouble();
        return *this;
    }
    CArchive& operator>>(QString& a_Text)
    {
        a_Text = ReadString();
        return *this;
    }
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(char) = delete;
    CArchive& operator<<(signed char) = delete;
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;
    CArchive& operator<<(long long) = delete;
    CArchive& operator<<(unsigned long long) = delete;
    CArchive& operator<<(float) = delete;
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(char&) = delete;
    CArchive& operator>>(signed char&) = delete;
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;
    CArchive& operator>>(long long&) = delete;
    CArchive& operator>>(unsigned long long&) = delete;
    CArchive& operator>>(float&) = delete;

private:
    // What an index of the shared counter stands for while loading.
    struct CLoadEntry {
        enum class EKind { Class, Object, Loading, Dead };
        EKind m_Kind;
        const void* m_pItem;  // the CRuntimeClass or the CObject
    };
    // The entries in chunks that never move: the table of a large project
    // grows without copying itself or faulting in memory for twice its size.
    class CLoadTable {
    public:
        std::size_t size() const { return m_Size; }
        CLoadEntry& operator[](std::size_t a_Index)
        {
            return m_Chunks[a_Index / kChunkEntries][a_Index % kChunkEntries];
        }
        void push_back(const CLoadEntry& a_Entry)
        {
            if (m_Size % kChunkEntries == 0)
                m_Chunks.push_back(std::make_unique_for_overwrite<CLoadEntry[]>(kChunkEntries));
            (*this)[m_Size++] = a_Entry;
        }

    private:
        static constexpr std::size_t kChunkEntries = 4096;
        std::vector<std::unique_ptr<CLoadEntry[]>> m_Chunks;
        std::size_t m_Size = 0;
    };

    void RequireStoring() const;
    void RequireLoading() const;

    // A fixed-width value at the cursor; the slow path refills or refuses.
    template <class T>
    T ReadValue()
    {
        if (m_pEnd - m_pCursor < qsizetype(sizeof(T)))
            Fill(sizeof(T));
        const T value = qFromLittleEndian<T>(m_pCursor);
        m_pCursor += sizeof(T);
        return value;
    }
    template <class T>
    void WriteValue(T a_Value)
    {
        if (m_pBlockEnd - m_pBlockCursor < qsizetype(sizeof(T)))
            MakeRoom();
        qToLittleEndian(a_Value, m_pBlockCursor);
        m_pBlockCursor += sizeof(T);
        if (m_StoreDepth == 0)
            Flush();
    }
    // Makes a_Length bytes lie behind the cursor, reading more from the
    // device; EndOfFile when it has fewer. Throws WriteOnly when storing.
    void Fill(qint64 a_Length);
    // The cursor's a_Length bytes, which the caller consumes at once.
    const char* Take(qint64 a_Length);
    // Bytes left behind the cursor on a random-access device; -1 on a sequential one.
    qint64 BytesLeft() const;
    QByteArray ReadChunked(qint64 a_Length);
    quint32 ReadStringLength();
    QString ReadStringUnits(quint32 a_Length, bool a_bWide);
    // The slot of the short UTF-16 string with these bytes, or null when such
    // a string is not shared.
    QString* SharedStringSlot(const char* a_pBytes, qint64 a_ByteCount);

    // Hands the block to the device; empties it.
    void Flush();
    // Empties the block for at least one value. Throws ReadOnly when loading.
    void MakeRoom();
    void WriteBytes(const void* a_pData, qint64 a_Length);
    void WriteUtf16(const QString& a_Text);

    void WriteClass(const CRuntimeClass* a_pClass);
    void WriteIndexTag(quint32 a_Index, bool a_bClass);
    quint32 NextMapIndex();
    // Reads a tag: a class (returned) or an object index (in a_ObjectTag, null returned).
    const CRuntimeClass* ReadClass(const CRuntimeClass* a_pExpected, quint32& a_ObjectTag);
    const CRuntimeClass* ReadNewClass();
    CObject* ReadObjectReference(quint32 a_Tag, const CRuntimeClass* a_pExpected);
    std::unique_ptr<CObject> ReadNewObject(const CRuntimeClass* a_pClass);
    // Objects loaded from index a_First on were freed by a failed read: later
    // tags must not reach them. Classes stay valid.
    void ForgetObjectsFrom(std::size_t a_First);

    QIODevice* m_pDevice;
    EMode m_Mode;
    // Loading: the bytes read but not yet parsed lie from m_pCursor to m_pEnd
    // in m_Data; a random-access device holds m_DeviceLeft more.
    QByteArray m_Data;
    const char* m_pCursor = nullptr;
    const char* m_pEnd = nullptr;
    bool m_bSequential = false;
    qint64 m_DeviceLeft = 0;
    // Loading: short strings recur all through a project (register names,
    // faces, texts), so the last one read for each slot of this table is
    // handed out again, shared, instead of another copy. Made at the first.
    std::unique_ptr<QString[]> m_pSharedStrings;
    // Storing: the block and its free part.
    std::unique_ptr<char[]> m_pBlock;
    char* m_pBlockCursor = nullptr;
    char* m_pBlockEnd = nullptr;
    int m_StoreDepth = 0;    // objects being written
    quint32 m_MapCount = 1;  // next index of the shared class/object counter
    CStoreMap m_StoreMap;
    CLoadTable m_LoadArray;  // index 0 is the null object
    int m_Depth = 0;
};

template <class Range>
void CArchive::WriteObList(const Range& a_Objects)
{
    WriteCount(static_cast<quint32>(std::size(a_Objects)));
    for (const auto& pObject : a_Objects)
        WriteObject(std::to_address(pObject));
}

template <class T>
std::unique_ptr<T> CArchive::ReadOwnedObject()
{
    // The object's class derives from T's by the registry's chain, which
    // follows the C++ bases (IMPLEMENT_SERIAL checks that), so the cast needs
    // no run-time check, as long as T has a class of its own.
    static_assert(std::is_same_v<typename T::DeclaredClass, T>, "T needs DECLARE_DYNAMIC or DECLARE_SERIAL");
    return std::unique_ptr<T>(static_cast<T*>(ReadOwnedObject(&T::ClassInfo()).release()));
}

template <class T>
std::vector<std::unique_ptr<T>> CArchive::ReadObList()
{
    // Every member takes at least its two-byte tag.
    const quint32 count = ReadCount(2);
    const std::size_t first = m_LoadArray.size();
    std::vector<std::unique_ptr<T>> objects;
    try {
        for (quint32 i = 0; i < count; ++i)
            objects.push_back(ReadOwnedObject<T>());
    } catch (...) {
        objects.clear();
        ForgetObjectsFrom(first);
        throw;
    }
    return objects;
}
