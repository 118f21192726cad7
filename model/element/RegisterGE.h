#pragma once
// A numeric field: the value of a word or double-word register shown as a
// number (decimal, hexadecimal/BCD, float, or hidden as a password) with
// fixed digits, optional entry by the operator within limits, and optional
// linear scaling. All registers that need the same characters in the same
// size share one glyph table in the image.
#include "model/address/Addr.h"
#include "model/element/GraphElement.h"
#include "model/font/PointFont.h"

class CRegisterGE : public CGraphElement {
    DECLARE_SERIAL(CRegisterGE)
public:
    enum EDisplayType {
        TypeSigned = 0,
        TypeUnsigned = 1,
        TypeHex = 2,
        TypeFloat = 3,
        TypeDouble = 4,
        TypePassword = 5,
    };
    // Four words: the only width of the double type; bit 18 marks double words only.
    enum EDataWidth { WidthOneWord = 0, WidthDoubleWord = 1, WidthFourWords = 2 };
    enum EAlignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
    static constexpr int kDefaultSizeIndex = 2;

    // A signed four-digit number on a word register, 16 pixels high.
    CRegisterGE();

    void SetDisplayType(int a_Type) { m_DisplayType = a_Type; }
    int GetDisplayType() const { return m_DisplayType; }
    void SetIntDigits(int a_Digits) { m_IntDigits = quint8(a_Digits); }
    int GetIntDigits() const { return m_IntDigits; }
    void SetDecimals(int a_Decimals) { m_Decimals = quint8(a_Decimals); }
    int GetDecimals() const { return m_Decimals; }
    void SetLeadingZeros(bool a_bOn) { m_bLeadingZeros = a_bOn; }
    bool GetLeadingZeros() const { return m_bLeadingZeros; }
    // Also re-establishes the size.
    void SetSizeIndex(int a_SizeIndex);
    int GetSizeIndex() const { return m_SizeIndex; }
    void SetInputAllowed(bool a_bAllowed) { m_bInputAllowed = a_bAllowed; }
    bool IsInputAllowed() const { return m_bInputAllowed; }
    void SetPasswordLevel(int a_Level) { m_PasswordLevel = quint8(a_Level); }
    int GetPasswordLevel() const { return m_PasswordLevel; }
    void SetAlignment(int a_Alignment) { m_Alignment = a_Alignment; }
    int GetAlignment() const { return m_Alignment; }

    // 8, 12, 16, 24, 32 for size indexes 0-4; 0 for any other index.
    int GetPixelHeight() const;
    // Sizes 8 to 16 are drawn and compiled in the built-in font.
    bool UsesBuiltinFont() const;
    // A sample of what the field shows: "-1234", "0.12", "FFFF", "*****".
    QString GetPreviewText() const;
    // The characters the panel may need, in glyph order.
    QString GetCharset() const;
    // Height from the size index, width from the preview text.
    void UpdateSize();
    // The format word of the compiled record.
    quint32 GetCompileFlags() const;

    // 0xFFFF unless the operator may enter a value.
    int GetInputOrder() const override;

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;
    void OnPortReset() override;
    void OnPortsSwapped(int a_PortA, int a_PortB) override;

    // BYTE 1 and the offset of the text resource of the character set,
    // shared by registers of one set and size.
    quint32 CompileTextItem(CCompileContext& a_Context);

    // Written directly by the register panel.
    CAddr m_Addr;
    quint8 m_DataWidth = WidthOneWord;
    bool m_bInputLimits = false;
    double m_InputUpper = 9999.0;
    double m_InputLower = 0.0;
    bool m_bScaling = false;
    double m_ScaledUpper = 9999.0;
    double m_ScaledLower = 0.0;
    bool m_bKeepLevel = false;

private:
    bool IsSignedFamily() const;
    bool CreateDrawFont();
    void CompileLimit(QByteArray& a_Image, double a_Value) const;

    CPointFont m_DrawFont;
    int m_DisplayType = TypeSigned;
    quint8 m_IntDigits = 4;
    quint8 m_Decimals = 0;
    bool m_bLeadingZeros = false;
    int m_SizeIndex = kDefaultSizeIndex;
    bool m_bInputAllowed = false;
    quint8 m_PasswordLevel = 0;
    int m_Alignment = AlignRight;
};
