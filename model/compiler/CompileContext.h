#pragma once
// One compile run: the image being built, the two dictionaries through which
// shared records (glyphs, texts, bitmaps, tables) are written once per image,
// and the messages of the run. Every Compile receives it; a fresh context per
// compile keeps two compiles of one project byte-identical.
//
//     CCompileContext context;
//     CRecordKey key(u"LED_");
//     key << shape << u'_' << sizeIndex;
//     if (auto offset = context.SharedTextMap().Find(key.View()))
//         return *offset;
//     const quint32 offset = quint32(context.Image().size());
//     ... append the record ...
//     context.SharedTextMap().Insert(key.View(), offset);
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <charconv>
#include <iterator>
#include <optional>
#include <vector>

class CRH450Project;

// The key of a shared record, put together on the stack: every element of a
// compile looks its table up, and a found key then costs no allocation.
class CRecordKey {
public:
    CRecordKey() = default;
    explicit CRecordKey(QStringView a_Text) { *this << a_Text; }

    CRecordKey& operator<<(QStringView a_Text)
    {
        m_Chars.append(a_Text.utf16(), a_Text.size());
        return *this;
    }
    CRecordKey& operator<<(char16_t a_Char)
    {
        m_Chars.append(a_Char);
        return *this;
    }
    // Decimal, as QString::number writes it.
    CRecordKey& operator<<(int a_Number)
    {
        char digits[12];
        const char* const end = std::to_chars(std::begin(digits), std::end(digits), a_Number).ptr;
        for (const char* p = digits; p != end; ++p)
            m_Chars.append(char16_t(*p));
        return *this;
    }

    QStringView View() const { return QStringView(m_Chars.constData(), m_Chars.size()); }

private:
    QVarLengthArray<char16_t, 96> m_Chars;
};

// Text key -> image offset. Keys compare exactly (case-sensitive, ordinal).
// Every element of a compile looks one key up, so the table is open-addressed
// over a power-of-two slot array with an inline hash, and the keys live back
// to back in one buffer.
class CSharedRecordMap {
public:
    std::optional<quint32> Find(QStringView a_Key) const;
    // A key already present takes the new offset.
    void Insert(QStringView a_Key, quint32 a_Offset);
    void Clear();
    int Count() const { return int(m_Count); }

private:
    struct CSlot {
        quint64 hash = 0;
        qsizetype keyAt = 0;
        qsizetype keyLength = -1;  // -1: empty
        quint32 offset = 0;
    };
    static quint64 HashOf(QStringView a_Key);
    // The slot holding a_Key, or the empty slot where it belongs.
    qsizetype SlotOf(QStringView a_Key, quint64 a_Hash) const;
    void Grow();

    std::vector<CSlot> m_Slots;
    std::vector<char16_t> m_KeyChars;
    qsizetype m_Count = 0;
};

class CCompileContext {
public:
    QByteArray& Image() { return m_Image; }
    const QByteArray& Image() const { return m_Image; }
    // The offset the next appended record gets.
    quint32 End() const { return quint32(m_Image.size()); }

    // Bitmaps, glyphs, text resources and other single records.
    CSharedRecordMap& SharedObjectMap() { return m_SharedObjectMap; }
    // Character tables and the elements' picture and text tables.
    CSharedRecordMap& SharedTextMap() { return m_SharedTextMap; }

    // The project being compiled: its bitmap library and trend sampling
    // table serve the picture and trend records. Null when an element is
    // compiled alone (a picture then finds no bitmap, a trend no buffer).
    const CRH450Project* GetProject() const { return m_pProject; }
    void SetProject(const CRH450Project* a_pProject) { m_pProject = a_pProject; }

    // Pixels of the target panel's LCD; every screen record carries it.
    QSize DisplaySize() const { return m_DisplaySize; }
    void SetDisplaySize(QSize a_Size) { m_DisplaySize = a_Size; }

    // Keeps the message for the run and passes it to the diagnostics sink.
    void Report(const QString& a_Message);
    const QStringList& GetMessages() const { return m_Messages; }

    // Empties the image, both dictionaries and the messages.
    void Clear();

private:
    QByteArray m_Image;
    CSharedRecordMap m_SharedObjectMap;
    CSharedRecordMap m_SharedTextMap;
    QStringList m_Messages;
    const CRH450Project* m_pProject = nullptr;
    QSize m_DisplaySize;
};
