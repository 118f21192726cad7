#pragma once
// The languages dialog ("语言设置"): how many languages the project's texts
// carry (1-8), the language and the font face of each, and the language of
// the panel's own prompts (a bit of the global settings). The language lists
// offer the computer's keyboard languages first, then its other locale
// languages; only a locale language has fonts, so only it can be chosen.
// OK rewrites the language table; Cancel leaves the project as it was.
//
//     CLangSetDlg dialog(&frame);
//     dialog.SetLanguages(&project.GetLanguages());
//     dialog.SetGlobalSetting(&project.GetGlobalSetting());
//     if (dialog.exec() == QDialog::Accepted) SetActiveDocModified(true);
#include "model/lang/LangId.h"

#include <QDialog>

#include <array>

class CGlobalSetting;
class CLangDefine;
class QComboBox;
class QLabel;

class CLangSetDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRowCount = 8;

    explicit CLangSetDlg(QWidget* a_pParent = nullptr);

    // Both set before the dialog is shown.
    void SetLanguages(CLangDefine* a_pLanguages) { m_pLanguages = a_pLanguages; }
    void SetGlobalSetting(CGlobalSetting* a_pSetting) { m_pSetting = a_pSetting; }

    QComboBox* CountCombo() const { return m_pCount; }
    QComboBox* PromptLanguageCombo() const { return m_pPromptLanguage; }
    // a_Row 0-7.
    QLabel* RowLabel(int a_Row) const { return m_Rows[a_Row].m_pLabel; }
    QComboBox* LanguageCombo(int a_Row) const { return m_Rows[a_Row].m_pLanguage; }
    QComboBox* FontCombo(int a_Row) const { return m_Rows[a_Row].m_pFont; }
    bool IsRowShown(int a_Row) const;

    void FillLanguageCombos();
    void LoadRows();
    // The faces of the row's language, "宋体" selected where the list has it.
    void FillFontCombo(int a_Row);
    // Shows as many rows as the count says; a new row takes the first language.
    void OnSelChangeCount();

    void accept() override;

protected:
    void showEvent(QShowEvent* a_pEvent) override;

private:
    struct CRow {
        QLabel* m_pLabel = nullptr;
        QComboBox* m_pLanguage = nullptr;
        QComboBox* m_pFont = nullptr;
    };

    void ShowRow(int a_Row, bool a_bShow);

    CLangDefine* m_pLanguages = nullptr;
    CGlobalSetting* m_pSetting = nullptr;
    CNameLangIdMap m_LocaleLanguages;
    CNameLangIdMap m_KeyboardLanguages;
    bool m_bLoaded = false;

    QComboBox* m_pCount;
    QComboBox* m_pPromptLanguage;
    std::array<CRow, kRowCount> m_Rows;
};
