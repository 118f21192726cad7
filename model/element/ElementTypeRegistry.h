#pragma once
// The one place an element type is declared: its type code (stored in the
// project file, written into the screen record, read by the panel), its
// class, its default name prefix, how it is created and how large it is
// placed. The clipboard accepts exactly the classes listed here. What the
// editor shows of a type (tree item, property panel) is the editor's own
// table, keyed by the same code.
//
//     const CElementType *pType = ElementTypes::Find(kTypeLamp);
//     auto pLamp = ElementTypes::CreateForPlacing(kTypeLamp, CRect(0, 0, 16, 16));
#include "model/util/Rect.h"

#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <memory>

class CGraphElement;
class CRuntimeClass;

enum EElementType : int {
    kTypeLamp = 0,
    kTypeFunctionKey = 1,
    kTypeStaticText = 2,
    kTypeDynamicText = 3,
    kTypeRegister = 4,
    kTypeBar = 5,
    kTypeTrend = 6,
    kTypePicture = 7,
    kTypeCache = 8,  // a code without an element
    kTypeAscii = 9,
    kTypeEventList = 10,
};
inline constexpr int kElementTypeCount = 11;

// How the placing tool sizes its insertion rectangle.
enum class EInsertSize {
    None,     // not placed
    Fixed,    // m_InsertSize
    Text,     // the placing text in half-width cells of 8 x 16
    Picture,  // the imported picture's size
    Display,  // the whole display
};

struct CElementType {
    int m_Code;
    const char* m_pClassName;  // null: no element has this code
    const char* m_pShortCode;  // default name prefix: "LED" for LED0
    EInsertSize m_InsertKind;
    QSize m_InsertSize;   // for EInsertSize::Fixed
    int m_PlacingTextId;  // string of the text a placed text element starts with; 0: none
    // Null while the class is not built; the class record of the archive.
    const CRuntimeClass& (*m_ClassInfo)();
    // A new element with its class defaults.
    std::unique_ptr<CGraphElement> (*m_Create)();
    // What placing adds to the defaults (a text element takes the placing
    // text); null: nothing.
    void (*m_ApplyPlacingText)(CGraphElement& a_Element, const QString& a_Text);
};

namespace ElementTypes {

// The entry of a type code; null outside 0-10.
const CElementType* Find(int a_Code);
// The entry whose class has this exact name; null for any other name.
const CElementType* FindByClassName(QByteArrayView a_ClassName);
// True when the clipboard may carry elements of this class.
bool IsPasteable(const CRuntimeClass* a_pClass);

// Empty for an unknown code.
QString ShortCode(int a_Code);
QString PlacingText(int a_Code);

// A new element of the type with its class defaults; null when the type has
// no class (yet).
std::unique_ptr<CGraphElement> Create(int a_Code);
// The element the placing tool drops: the class defaults, the insertion
// rectangle, and a text element's placing text (which also sizes it). The
// picture's library id is the tool's to set.
std::unique_ptr<CGraphElement> CreateForPlacing(int a_Code, const CRect& a_InsertRect);
// The insertion rectangle's size for placing a type on a display; a_Picture
// is the imported picture's size. Empty for a type that is not placed.
QSize InsertSize(int a_Code, QSize a_Display, QSize a_Picture = QSize());

}  // namespace ElementTypes
