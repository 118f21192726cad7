#pragma once
// Elements on the clipboard, under the format "GraphElement": an archive of
// WORD version 5, the source project's full path, the WORD number of the
// source screen (0: none) and the elements as an object list, each with its
// class record and its own record.
//
//     QByteArray bytes = ElementClipboard::Encode(path, screen, selection);
//     if (auto clip = ElementClipboard::Decode(bytes)) ...   // nullopt: paste nothing
//
// The bytes may come from another program: only the element classes of the
// element-type registry are taken, each with its own type code, and anything
// that does not read as a whole gives nothing.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class CGraphElement;
class QMimeData;

struct CElementClip {
    QString m_ProjectPath;
    quint16 m_ScreenNumber = 0;
    std::vector<std::unique_ptr<CGraphElement>> m_Elements;
};

namespace ElementClipboard {

inline constexpr char kMimeType[] = "GraphElement";
inline constexpr quint16 kVersion = 5;

QByteArray Encode(const QString& a_ProjectPath, quint16 a_ScreenNumber, std::span<CGraphElement* const> a_Elements);
// Nothing for another version, a class outside the element types, an element
// whose type code is not its class's, and bytes that end or go wrong early.
std::optional<CElementClip> Decode(const QByteArray& a_Bytes);

// The clipboard's content as mime data, and whether some mime data carries it.
std::unique_ptr<QMimeData> ToMimeData(const QByteArray& a_Bytes);
bool HasElements(const QMimeData* a_pData);
// Whether the mime data carries elements copied from the project of that path.
bool IsFromProject(const QMimeData* a_pData, const QString& a_ProjectPath);

}  // namespace ElementClipboard
