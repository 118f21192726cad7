#pragma once
// The static-text panel ("静态文本属性"): the text, its font and Reverse, and
// the position of a static text. The text is cut at the display's width
// while it is typed.
#include "editor/panels/TextPropPanel.h"

class CStaticText;
class QLineEdit;

class CStaticTextPropDlg : public CTextPropPanel {
    Q_OBJECT
public:
    explicit CStaticTextPropDlg(QWidget* a_pParent = nullptr);

    QLineEdit* TextEdit() const { return m_pText; }

protected:
    void LoadControls() override;

    CPartFont PartFont() const override;
    void SetPartSizeIndex(int a_SizeIndex) override;
    void SetPartFontFace(const QString& a_Face) override;
    void SetPartDotMatrixFlag(bool a_bUse) override;
    int& PartLanguage() override;
    bool PartHasNonAsciiText() const override;
    bool PartTextTooWide() override;
    void CutPartTextToScreen() override;
    void ApplyAsciiFilter() override;

private:
    CStaticText* Text() const;
    void OnTextEdited(const QString& a_Text);
    // Writes the edit without running its handler, the caret kept where it
    // was as far as the new text reaches.
    void SetEditText(const QString& a_Text);

    QLineEdit* m_pText;
};
