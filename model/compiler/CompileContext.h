#pragma once
// One compile run: the image being built, the two dictionaries through which
// shared records (glyphs, texts, bitmaps, tables) are written once per image,
// and the messages of the run. Every Compile receives it; a fresh context per
// compile keeps two compiles of one project byte-identical.
//
//     CCompileContext context;
//     const QString key = QStringLiteral("LED_%1_%2").arg(shape).arg(sizeIndex);
//     if (auto offset = context.SharedTextMap().Find(key))
//         return *offset;
//     const quint32 offset = quint32(context.Image().size());
//     ... append the record ...
//     context.SharedTextMap().Insert(key, offset);
#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class CRH450Project;

// Text key -> image offset. Keys compare exactly (case-sensitive, ordinal).
class CSharedRecordMap {
public:
    std::optional<quint32> Find(const QString& a_Key) const;
    // A key already present takes the new offset.
    void Insert(const QString& a_Key, quint32 a_Offset);
    void Clear() { m_Offsets.clear(); }
    int Count() const { return int(m_Offsets.size()); }

private:
    // Hashed: every element of a compile looks its tables up here.
    QHash<QString, quint32> m_Offsets;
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
