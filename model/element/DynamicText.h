#pragma once
// A text chosen by the value of a bit or word register: up to 256 states,
// each a value and the text shown for it. The element is as wide as its
// widest text; the image carries the used values in ascending order and one
// text resource per value.
#include "model/address/Addr.h"
#include "model/element/GraphElement.h"
#include "model/element/TextItem.h"
#include "model/font/PointFont.h"

#include <array>
#include <map>

class CDynamicText : public CGraphElement {
    DECLARE_SERIAL(CDynamicText)
public:
    enum EAlignment { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };
    static constexpr int kStateCount = 256;
    static constexpr int kDefaultSizeIndex = 2;
    // The image counts the states in one byte.
    static constexpr int kMaxCompiledStates = 255;

    // 16 pixels high on a word address, in the face of the open project's
    // first language, every state empty.
    CDynamicText();
    // For the archive: the record gives the face, the rectangle, the states
    // and the address.
    explicit CDynamicText(CLoadTag);

    // State 1-256; null for any other number.
    CTextItem* GetState(int a_State);
    const CTextItem* GetState(int a_State) const;

    // Each of these re-establishes the size.
    void SetFontSize(int a_SizeIndex);
    int GetFontSize() const { return m_SizeIndex; }
    void SetFontFace(const QString& a_Face);
    const QString& GetFontFace() const { return m_FontFace; }
    void SetUseDotMatrixFont(bool a_bUse);
    bool GetUseDotMatrixFlag() const { return m_bUseDotMatrixFont; }
    void SetAlignment(int a_Alignment) { m_Alignment = a_Alignment; }
    int GetAlignment() const { return m_Alignment; }

    // 8 pixels always take the built-in font, 12 and 16 when the flag says
    // so, 24 and 32 never.
    bool UsesDotMatrixFont() const;
    // The flag applies (size indexes 0-2).
    bool HasDotMatrixFont() const;
    // 8, 12, 16, 24, 32 for size indexes 0-4; 0 for any other index.
    int GetPixelHeight() const;

    // Height from the size index, width of the widest state text.
    void RecalcSize();
    // The widest display text of all states; also remembers state 1's width.
    int GetMaxTextWidth();
    int GetFirstStateWidth() const { return m_FirstStateWidth; }
    // The display text of the first state that has one.
    QString GetFirstText() const;
    // The largest value among the used states; 0 when none is used.
    qint64 GetMaxStateValue() const;
    // Empties both texts of every state whose value exceeds a_Limit.
    void ClearStatesAbove(qint64 a_Limit);
    bool HasNonAsciiText() const;
    // With the built-in font in use, keeps only printable ASCII in every
    // display text.
    void ConvertTextsToAscii();
    // Cuts characters from the end until the text is no wider than the open
    // project's display; true when it cut any.
    bool TrimToScreenWidth(QString& a_Text);
    // Fits the draw font to the face and the height; false when nothing fits.
    bool CreateDisplayFont();

    // Value (low 16 bits) -> display text of the used states, the lowest
    // state winning a repeated value; rebuilt by every compile.
    void BuildCompileMap();
    const std::map<quint16, QString>& GetCompileMap() const { return m_CompileMap; }

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;
    void OnPortReset() override;
    void OnPortsSwapped(int a_PortA, int a_PortB) override;

    // The state numbers in the order the archive holds them.
    static std::array<int, kStateCount> ArchiveStateOrder();

    // Written directly by the dynamic-text panel.
    CAddr m_Addr;
    // The project language whose faces the panel offers; stored, not compiled.
    int m_Language = 0;

private:
    int TextWidth(const QString& a_Text);
    void CompileStateKeys(QByteArray& a_Image, int a_Count) const;
    void CompileStateTexts(CCompileContext& a_Context, int a_Count);

    std::map<quint16, QString> m_CompileMap;
    CPointFont m_DrawFont;
    int m_SizeIndex = kDefaultSizeIndex;
    QString m_FontFace;
    bool m_bUseDotMatrixFont = false;
    int m_Alignment = AlignLeft;
    int m_FirstStateWidth = 0;
    std::array<CTextItem, kStateCount> m_States;
};
