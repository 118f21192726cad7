#pragma once
// A fixed one-line text in one of five pixel heights, in the panel's built-in
// dot-matrix font or in a font face rendered to 1-bit glyphs. Its size always
// follows from its text, font and height. Equal static texts share one text
// table and one text resource in the image.
#include "model/element/GraphElement.h"
#include "model/font/PointFont.h"

#include <optional>

class CStaticText : public CGraphElement {
    DECLARE_SERIAL(CStaticText)
public:
    static constexpr int kDefaultSizeIndex = 2;
    static constexpr int kSizeCount = 5;

    // Empty, 16 pixels high, in the face of the open project's first language.
    CStaticText();
    // For the archive: the record gives the face and the rectangle; the
    // first UpdateSize measures the text it gives.
    explicit CStaticText(CLoadTag);

    // Each setter re-establishes the size.
    void SetText(const QString& a_Text);
    const QString& GetText() const { return m_Text; }
    void SetSizeIndex(int a_SizeIndex);
    int GetSizeIndex() const { return m_SizeIndex; }
    void SetFontFace(const QString& a_Face);
    const QString& GetFontFace() const { return m_FontFace; }
    void SetUseBuiltinFont(bool a_bUse);
    bool GetUseBuiltinFontFlag() const { return m_bUseBuiltinFont; }

    // 8 pixels always take the built-in font, 12 and 16 when the flag says
    // so, 24 and 32 never.
    bool UsesBuiltinFont() const;
    // The flag applies (size indexes 0-2).
    bool IsBuiltinSize() const;
    // 8, 12, 16, 24, 32 for size indexes 0-4; 0 for any other index.
    int GetPixelHeight() const;

    // Height from the size index; width from the text in the font in use.
    void UpdateSize();
    // Cuts characters from the end until the text is no wider than the open
    // project's display; true when it cut any.
    bool FitTextToScreen(QString& a_Text);
    // Fits the draw font to the face and the height; false when nothing fits.
    bool CreateDrawFont();

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;

    // BYTE 1 and the offset of the text resource, shared by equal texts.
    quint32 CompileTextBitmap(CCompileContext& a_Context);

    // The project language whose faces the panel offers; stored, not compiled.
    int m_Language = 0;

private:
    int TextWidth(const QString& a_Text);

    // What the width was last measured for.
    struct CMeasure {
        QString m_Text;
        QString m_Face;
        int m_SizeIndex = 0;
        bool m_bBuiltin = false;
        bool operator==(const CMeasure&) const = default;
    };

    CPointFont m_DrawFont;
    std::optional<CMeasure> m_Measured;
    int m_MeasuredWidth = 0;
    QString m_Text;
    int m_SizeIndex = kDefaultSizeIndex;
    QString m_FontFace;
    bool m_bUseBuiltinFont = false;
};
