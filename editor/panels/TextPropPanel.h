#pragma once
// What the static-text and dynamic-text panels share: the font controls of a
// text part and their rules. A part shows its texts in one of five sizes,
// either in the built-in dot-matrix font (printable ASCII only, and the only
// font at 8 pixels) or in a face offered for one of the project's languages,
// and no text may be wider than the display. A change that would break this
// asks first (the loss of non-ASCII characters, the cut to the display) and
// is undone when the user says No.
//
//     class CStaticTextPropDlg : public CTextPropPanel {
//         bool PartTextTooWide() override;           // the rules ask the part
//         void CutPartTextToScreen() override;
//         ...
//     };
#include "editor/panels/ElementPanel.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;

class CTextPropPanel : public CElementPanel {
    Q_OBJECT
public:
    QComboBox* SizeCombo() const { return m_pSize; }
    QComboBox* LanguageCombo() const { return m_pLanguage; }
    QPushButton* LanguageButton() const { return m_pLanguageButton; }
    QComboBox* FontCombo() const { return m_pFont; }
    QCheckBox* ReverseCheck() const { return m_pReverse; }
    QCheckBox* DotMatrixCheck() const { return m_pDotMatrix; }

protected:
    // The font of a text part as the rules read it.
    struct CPartFont {
        int m_SizeIndex = 0;
        QString m_Face;
        bool m_bDotMatrixFlag = false;
    };

    // a_AsciiQuestionId: the question asked before non-ASCII characters are dropped.
    CTextPropPanel(QWidget* a_pParent, int a_AsciiQuestionId);

    // Size, language with its button and font, from a_Row down; the two
    // checks are placed by each panel.
    void AddFontControls(QGridLayout* a_pGrid, int a_Row);

    // The part's font and language, answered by each panel; each setter
    // re-establishes the part's size.
    virtual CPartFont PartFont() const = 0;
    virtual void SetPartSizeIndex(int a_SizeIndex) = 0;
    virtual void SetPartFontFace(const QString& a_Face) = 0;
    virtual void SetPartDotMatrixFlag(bool a_bUse) = 0;
    virtual int& PartLanguage() = 0;
    virtual bool PartHasNonAsciiText() const = 0;
    // Some text of the part is wider than the display.
    virtual bool PartTextTooWide() = 0;
    // Cuts the part's texts to the display, in the part and the controls.
    virtual void CutPartTextToScreen() = 0;
    // With the built-in font in use, keeps only printable ASCII in the part's
    // texts and their controls.
    virtual void ApplyAsciiFilter() = 0;
    // The part's size or face changed: controls that show its texts follow.
    virtual void ShowPartTexts() {}

    // Language and font combos only for a face; the dot-matrix check shows
    // whether the built-in font is used and can change it only at 12 and 16.
    void UpdateFontControls();
    // The project's languages with the part's one selected, then its faces
    // with the part's one; neither is written into the part.
    void LoadLanguage();
    // False when the part holds non-ASCII text and the user keeps it.
    bool ConfirmAsciiOnly();

    void OnSizeChanged(int a_Index);
    void OnLanguageChanged();
    void OnFontChanged();
    void OnLanguageButton();
    void OnDotMatrixChanged(bool a_bChecked);

private:
    // The built-in font draws the part's texts.
    bool PartUsesBuiltinFont() const;
    void RevertSize(int a_OldSize);
    // The faces of the part's language with its face selected; a face they
    // do not offer is shown as an extra entry (marked when this machine
    // lacks it) that carries the face as its data.
    void ShowPartFace();
    QString ChosenFace() const;
    void SelectFace(const QString& a_Face);

    QComboBox* m_pSize;
    QComboBox* m_pLanguage;
    QPushButton* m_pLanguageButton;
    QComboBox* m_pFont;
    QCheckBox* m_pReverse;
    QCheckBox* m_pDotMatrix;
    int m_AsciiQuestionId;
};
