#pragma once
// A string of a fixed number of ASCII characters read from consecutive
// registers. Every ASCII element of one size points to the same glyph table
// of the 95 printable characters, so the panel can draw whatever it reads.
#include "model/address/Addr.h"
#include "model/element/GraphElement.h"

class CAsciiGE : public CGraphElement {
    DECLARE_SERIAL(CAsciiGE)
public:
    static constexpr int kDefaultSizeIndex = 2;
    static constexpr int kDefaultCharCount = 3;

    // Three characters of 16 pixels, from a word register.
    CAsciiGE();

    // The size index (0-2 = 8, 12, 16 pixels), then the size again.
    void SetFontSize(int a_SizeIndex);
    int GetFontSize() const { return m_SizeIndex; }
    // Height from the size index, width from the character count in
    // built-in cells.
    void RecalcSize();
    // "A" once for every character.
    QString GetPreviewText() const;
    // Codes 32 to 126 in order: glyph c - 31 of the table draws code c.
    static const QString& GetCharset();

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;
    void OnPortReset() override;
    void OnPortsSwapped(int a_PortA, int a_PortB) override;

    // BYTE 1 and the offset of the 95-glyph text, shared by every ASCII
    // element of the size.
    quint32 CompileCharset(CCompileContext& a_Context) const;

    // Written directly by the ASCII panel, with the address length.
    CAddr m_Addr;
    int m_CharCount = kDefaultCharCount;

private:
    int m_SizeIndex = kDefaultSizeIndex;
};
