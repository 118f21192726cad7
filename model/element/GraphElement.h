#pragma once
// Base of every display element on a screen: what all elements share (number,
// name, rectangle on the panel's display, type code, double size, reverse
// video, input order, selection) and the one interface through which the
// screen, the canvas, the panels and the compiler treat them alike.
//
// Coordinates are display pixels; the canvas shows every display pixel as
// 2 x 2 canvas pixels, and the drawing operations paint in canvas pixels.
#include "model/archive/RuntimeClass.h"
#include "model/glyph/BuiltinFont.h"
#include "model/util/Rect.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class CArchive;
class CCompileContext;
class CMonoBitmap;
class CPointFont;
class QImage;
class QPainter;

// The LCD as every element previews it.
inline constexpr QRgb kLcdBackground = qRgb(84, 188, 13);  // pixel off
inline constexpr QRgb kLcdForeground = qRgb(32, 32, 32);   // pixel on

// The pixel size of the five size indexes of keys, texts and registers:
// 8, 12, 16, 24, 32; 0 for any other index.
int ElementPixelSize(int a_SizeIndex);

// Whether a text element at this size index uses the built-in font: always
// at 8 pixels, as its flag says at 12 and 16, never at 24 and 32.
bool TextUsesBuiltinFont(int a_SizeIndex, bool a_bFlag);
// The size indexes at which the flag applies (0-2).
bool IsBuiltinFontSize(int a_SizeIndex);
// Cuts characters from the end of a_Text until a_Width says it is no wider
// than a_MaxWidth; true when it cut any.
bool CutTextToWidth(QString& a_Text, int a_MaxWidth, const std::function<int(const QString&)>& a_Width);

// Resize handles of the elements that have them (bar, trend, alarm display).
enum EResizeHandle : int {
    kHandleNone = 0,
    kHandleTop = 1,
    kHandleRight = 2,
    kHandleBottom = 3,
    kHandleLeft = 4,
};

class CGraphElement : public CObject {
    DECLARE_DYNAMIC(CGraphElement)
public:
    static constexpr quint16 kNoId = 0xFFFF;
    static constexpr int kNoInputOrder = 0xFFFF;

    ~CGraphElement() override;

    // Elements of a loading project go into its blocks (ElementBlocks).
    static void* operator new(std::size_t a_Size);
    static void operator delete(void* a_pElement) noexcept;

    // The base record; each element writes it first, then its own part.
    void Serialize(CArchive& a_Archive) override;

    // A new element of the same class with the same content; null for the base.
    virtual std::unique_ptr<CGraphElement> Clone() const;
    // Name, options, Double, Reverse, size, type and position; never the
    // number, the input order or the selection.
    virtual void CopyFrom(const CGraphElement& a_Other);

    // Appends the element record; the base writes nothing.
    virtual void Compile(CCompileContext& a_Context);
    // The head of every element record: left, top, right and bottom edges
    // (inclusive, the low 8 bits of each), the count of address records
    // that follow, a zero byte and the item mask.
    void CompileHead(QByteArray& a_Image, quint8 a_AddressCount, quint16 a_ItemMask) const;
    // The option mask, then a zero DWORD for each table it announces (bits
    // 0-2), patched once the table is placed. Returns where the first of
    // them is.
    static qsizetype CompileOptionMask(QByteArray& a_Image, quint32 a_Mask);

    // The access word of the elements that act on input: record length 1 and
    // the password level needed, in bits 10-15.
    static quint32 AccessWord(int a_PasswordLevel);

    // Shared resource records (written once per image, 0 when nothing could be made).
    static quint32 AddBitmapFile(CCompileContext& a_Context, const QString& a_Path);
    static quint32 AddBitmapFileAsChar(CCompileContext& a_Context, const QString& a_Path);
    static quint32 AddChar(CCompileContext& a_Context, char16_t a_Char, const QString& a_Face, int a_PixelSize,
                           EGlyphKind a_Kind);
    static quint32 AddText(CCompileContext& a_Context, const QString& a_Text, const QString& a_Face, int a_PixelSize,
                           EGlyphKind a_Kind);
    static quint32 AddCharTable(CCompileContext& a_Context, const QString& a_Text, const QString& a_Face,
                                int a_PixelSize, EGlyphKind a_Kind);
    // A 1-bit BMP file in the image's row format; a failure is reported with
    // the file's path and gives false.
    static bool LoadSingleColorBitmap(const QString& a_Path, CMonoBitmap& a_Bitmap);

    // Drawing on the canvas. Bitmaps are stretched into the canvas rectangle,
    // their lit pixels in the LCD foreground, the others in its background.
    static void DrawBitmapInRect(QPainter& a_Painter, const CMonoBitmap& a_Bitmap, const CRect& a_CanvasRect);
    void DrawBitmap(QPainter& a_Painter, const CMonoBitmap& a_Bitmap) const;
    // A picture of the program's own (a Qt resource path); dark pixels are lit.
    static void DrawResourceBitmapInRect(QPainter& a_Painter, const QString& a_Resource, const CRect& a_CanvasRect);
    void DrawResourceBitmap(QPainter& a_Painter, const QString& a_Resource) const;
    // Stretches an off-screen picture of the element onto the canvas, pixel for 2 x 2 pixels.
    static void DrawImageInRect(QPainter& a_Painter, const QImage& a_Picture, const CRect& a_CanvasRect);
    // A 1-bit BMP file; nothing (and no message) when it cannot be read.
    static void DrawBitmapFileInRect(QPainter& a_Painter, const QString& a_Path, const CRect& a_CanvasRect);
    void DrawBitmapFile(QPainter& a_Painter, const QString& a_Path) const;

    // The element on the canvas; the base draws only its label.
    virtual void Draw(QPainter& a_Painter);
    void DrawSelectionFrame(QPainter& a_Painter) const;
    // The frame of the alignment reference element.
    void DrawReferenceFrame(QPainter& a_Painter) const;
    // A one-pixel dotted frame around the canvas rectangle.
    void DrawDottedFrame(QPainter& a_Painter, QRgb a_Colour) const;
    // The name above the element, while labels are shown.
    void DrawLabel(QPainter& a_Painter) const;
    // Where the label is drawn, in canvas pixels (empty without a name).
    CRect GetLabelRect() const;

    void MoveTo(QPoint a_TopLeft);
    // The display point lies in the rectangle grown by 1 on every side.
    bool HitTest(QPoint a_Point) const;

    virtual void OnPortReset();
    virtual void OnPortsSwapped(int a_PortA, int a_PortB);

    // The handle under the display point (remembered for GetHandle); the base has none.
    virtual int HitTestHandle(QPoint a_Point);
    int GetHandle() const { return m_Handle; }
    // Drags a handle by a_Delta display pixels; the base does nothing.
    virtual void ResizeByHandle(int a_Handle, QPoint a_Delta);

    virtual int GetInputOrder() const { return m_InputOrder; }
    virtual void SetInputOrder(int a_Order) { m_InputOrder = a_Order; }

    void SetRect(const CRect& a_Rect);
    CRect GetRect() const;
    CRect GetCanvasRect() const;
    quint16 GetID() const { return m_ID; }
    // Also names the element after its type's short code: "LED3".
    void SetID(quint16 a_ID);
    const QString& GetName() const { return m_Name; }
    void SetName(const QString& a_Name) { m_Name = a_Name; }
    int GetType() const { return m_Type; }
    void SetType(int a_Type) { m_Type = a_Type; }
    int GetLeft() const { return m_Left; }
    void SetLeft(int a_Left) { m_Left = a_Left; }
    int GetTop() const { return m_Top; }
    void SetTop(int a_Top) { m_Top = a_Top; }
    int GetWidth() const { return m_Width; }
    void SetWidth(int a_Width) { m_Width = a_Width; }
    int GetHeight() const { return m_Height; }
    void SetHeight(int a_Height) { m_Height = a_Height; }
    bool IsDouble() const { return m_bDouble; }
    // Doubles or halves the size and keeps the element inside the display.
    void SetDouble(bool a_bOn);
    bool IsReverse() const { return m_bReverse; }
    void SetReverse(bool a_bOn) { m_bReverse = a_bOn; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool a_bSelected) { m_bSelected = a_bSelected; }
    // Stored and copied only.
    quint32 GetOptionA() const { return m_OptionA; }
    void SetOptionA(quint32 a_Value) { m_OptionA = a_Value; }
    quint32 GetOptionB() const { return m_OptionB; }
    void SetOptionB(quint32 a_Value) { m_OptionB = a_Value; }

protected:
    explicit CGraphElement(int a_Type = 0);

    // An off-screen picture of the element's size in the LCD colours (swapped
    // with Reverse) with the text at its left: in the built-in font of the
    // size index when a_pFont is null, else in that font. Null for an empty
    // element.
    QImage DrawLcdTextPicture(const QString& a_Text, int a_SizeIndex, const CPointFont* a_pFont) const;

    // Every element's Clone: a new T filled by its CopyFrom.
    template <class T>
    static std::unique_ptr<CGraphElement> CloneOf(const T& a_Source)
    {
        auto pCopy = std::make_unique<T>();
        pCopy->CopyFrom(a_Source);
        return pCopy;
    }

    // The edge-centre handles: top, right, bottom, left, each within 1 pixel
    // of the edge's centre; remembered for GetHandle.
    int HitTestEdgeHandles(QPoint a_Point);
    // Moves one edge by the handle's part of a_Delta when the element stays
    // at least a_MinWidth x a_MinHeight and inside the display; otherwise
    // nothing changes.
    void ResizeInsideDisplay(int a_Handle, QPoint a_Delta, int a_MinWidth, int a_MinHeight);
    // Four hollow white 4 x 4 squares centred on the edge centres of the
    // canvas rectangle, while the element is selected.
    void DrawEdgeHandles(QPainter& a_Painter) const;

private:
    quint16 m_ID = kNoId;
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;
    quint32 m_OptionA = 0;
    quint32 m_OptionB = 0;
    bool m_bDouble = false;
    bool m_bReverse = false;
    QString m_Name;
    int m_Type = 0;
    int m_InputOrder = kNoInputOrder;
    bool m_bSelected = false;
    int m_Handle = kHandleNone;
};
