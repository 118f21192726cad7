#pragma once
// The project's library of 1-bit pictures: a picture imported once is stored
// once in the project file and compiled once into the image, however many
// picture elements show it. Items are referred to by a small positive id;
// items that no picture element references are dropped when the project is
// saved, and their ids are used again.
#include "model/archive/RuntimeClass.h"
#include "model/util/Rect.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class CArchive;
class CCompileContext;
class CMonoBitmap;
class QPainter;

class CSingleColorBitmapLibItem : public CObject {
    DECLARE_SERIAL(CSingleColorBitmapLibItem)
public:
    CSingleColorBitmapLibItem() = default;
    explicit CSingleColorBitmapLibItem(const CMonoBitmap& a_Bitmap);

    // Same width, height and bits.
    bool IsEqual(const CSingleColorBitmapLibItem& a_Other) const;
    // Refuses (CArchiveException) bits that do not hold the rows of the
    // stored width and height.
    void Serialize(CArchive& a_Archive) override;

    int m_Id = 0;
    int m_RefCount = 0;
    int m_Width = 0;
    int m_Height = 0;
    // Rows top to bottom, (width + 7) / 8 bytes each, leftmost pixel in bit 0.
    QByteArray m_Bits;
};

class CSingleColorBitmapLib {
public:
    // Import failures of LoadFromFile.
    static constexpr int kCannotOpen = -1;
    static constexpr int kNotBmp = -2;
    static constexpr int kNotSingleColor = -3;

    CSingleColorBitmapLib() = default;
    CSingleColorBitmapLib(const CSingleColorBitmapLib& a_Other);
    CSingleColorBitmapLib& operator=(const CSingleColorBitmapLib& a_Other);
    ~CSingleColorBitmapLib();

    // Imports a 1-bit BMP file: the id of its item (an equal picture already
    // held gives that one's id), or kCannotOpen, kNotBmp, kNotSingleColor.
    int LoadFromFile(const QString& a_FileName);
    // The id of an equal item already held (a_pItem is then dropped), else
    // a_pItem takes the smallest free id and is appended.
    int AddItem(std::unique_ptr<CSingleColorBitmapLibItem> a_pItem);
    // Id of the first equal item in list order, or -1.
    int FindEqualItem(const CSingleColorBitmapLibItem& a_Item) const;
    // The smallest id from 1 up that no item has.
    int GetFreeId() const;
    CSingleColorBitmapLibItem* FindItem(int a_Id);
    const CSingleColorBitmapLibItem* FindItem(int a_Id) const;
    // One more picture element uses the item; null when no item has the id.
    CSingleColorBitmapLibItem* AddRef(int a_Id);
    void ResetRefCounts();
    void RemoveUnreferenced();

    // 0 for an id that no item has.
    int GetWidth(int a_Id) const;
    int GetHeight(int a_Id) const;
    // The item's lit pixels in a_Colour, its top-left at a_Rect's, only
    // inside a_Rect; nothing for an id that no item has.
    void DrawBitmap(int a_Id, QPainter& a_Painter, const CRect& a_Rect, QColor a_Colour) const;

    // The item's tag-1 bitmap record, written once per image; 0 for an id
    // that no item has.
    quint32 CompileBitmapLibItem(CCompileContext& a_Context, int a_Id) const;

    // Storing first drops the unreferenced items; loading replaces the items.
    void Serialize(CArchive& a_Archive);

    const std::vector<std::unique_ptr<CSingleColorBitmapLibItem>>& GetItems() const { return m_SingleColorBitmapList; }

private:
    std::vector<std::unique_ptr<CSingleColorBitmapLibItem>> m_SingleColorBitmapList;
};
