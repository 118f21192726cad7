#pragma once
// A fixed 1-bit picture. The picture itself lives in the project's bitmap
// library and the element names it by its library id, so equal pictures are
// stored and compiled once. Outside a project's file (on the clipboard) the
// element carries its library item along.
#include "model/element/GraphElement.h"

#include <QString>

#include <vector>

class CSingleColorBitmapLib;

class CPictureGE : public CGraphElement {
    DECLARE_SERIAL(CPictureGE)
public:
    // No picture: an id no library item has.
    static constexpr int kNoBitmap = 0;

    CPictureGE();

    // Placing takes the id and the picture's size from the library. The id
    // is kept as stored or as an import returned it, a failed import's
    // negative code included.
    void SetBitmapId(int a_Id) { m_BitmapId = a_Id; }
    int GetBitmapId() const { return m_BitmapId; }
    // Library ids start at 1: below that the element shows, compiles and
    // references no picture.
    bool HasBitmap() const { return m_BitmapId >= 1; }
    void SetCritical(int a_Critical) { m_Critical = a_Critical; }
    int GetCritical() const { return m_Critical; }
    int GetCriticalMax() const { return m_CriticalMax; }
    int GetCriticalMin() const { return m_CriticalMin; }
    const QString& GetSourcePath() const { return m_SourcePath; }
    const QString& GetFileName() const { return m_FileName; }
    // The imported file; the file name is its last part.
    void SetSourcePath(const QString& a_Path);

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // Compress and LeftFill keep the target's defaults.
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;

    // BYTE 1 and the offset of the library bitmap, one table per library id.
    quint32 CompilePictureLibObjForDspPrm(CCompileContext& a_Context) const;

    // Carried through the archive and copies; the editor never reads it.
    std::vector<quint32> m_Pixels;
    bool m_bCompress = true;  // stored and edited, not compiled
    int m_LeftFill = 0;       // stored only

private:
    // The id, or kNoBitmap for every id that names no picture.
    int LibraryId() const;
    void StoreLibraryItem(CArchive& a_Archive) const;
    // The id the open project's library gives the embedded item; kNoBitmap
    // for an empty item or without an open project.
    static int LoadLibraryItem(CArchive& a_Archive);

    QString m_SourcePath;
    QString m_FileName;
    int m_Critical = 128;
    int m_CriticalMax = 255;
    int m_CriticalMin = 0;
    int m_BitmapId = kNoBitmap;
};
