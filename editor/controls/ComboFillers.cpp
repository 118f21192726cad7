#include "editor/controls/ComboFillers.h"

#include "editor/controls/ControlHelpers.h"
#include "model/frame/HMIFrame.h"
#include "model/lang/FontFaces.h"
#include "model/lang/LangDefine.h"
#include "model/library/HardwareModel.h"
#include "model/ports/CommuUtils.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/strings/StringTable.h"

#include <QComboBox>

namespace {

const CLangDefine* OpenLanguages()
{
    const CRH450Project* pProject = GetCurrentProject();
    return pProject != nullptr ? &pProject->GetLanguages() : nullptr;
}

void FillAndSelectFirst(QComboBox* a_pCombo, const QStringList& a_Texts)
{
    a_pCombo->clear();
    a_pCombo->addItems(a_Texts);
    SelectComboIndex(a_pCombo, 0);
}

}  // namespace

void FillScreenNumberCombo(QComboBox* a_pCombo)
{
    FillScreenNumberCombo(a_pCombo, GetCurrentProject());
}

void FillScreenNumberCombo(QComboBox* a_pCombo, const CRH450Project* a_pProject)
{
    a_pCombo->clear();
    if (a_pProject != nullptr)
        for (const auto& pScreen : a_pProject->GetScreens())
            a_pCombo->addItem(QString::number(pScreen->GetID()), int(pScreen->GetID()));
}

void SelectScreenNumber(QComboBox* a_pCombo, int a_Number)
{
    SelectComboItemData(a_pCombo, a_Number);
}

void FillModelKeyCombo(QComboBox* a_pCombo, bool a_bSkipZero)
{
    a_pCombo->clear();
    for (const HardwareKey& key : CurrentHardwareModel().keys)
        if (!a_bSkipZero || key.id != 0)
            a_pCombo->addItem(key.text, key.id);
}

void FillBaudRateCombo(QComboBox* a_pCombo)
{
    FillAndSelectFirst(a_pCombo, CommuUtils::BaudRateTexts());
}

void FillDataBitCombo(QComboBox* a_pCombo)
{
    FillAndSelectFirst(a_pCombo, CommuUtils::DataBitTexts());
}

void FillStopBitCombo(QComboBox* a_pCombo)
{
    FillAndSelectFirst(a_pCombo, CommuUtils::StopBitTexts());
}

void FillParityCombo(QComboBox* a_pCombo)
{
    QStringList texts;
    for (int id : CommuUtils::kParityStringIds)
        texts.append(LoadResString(id));
    FillAndSelectFirst(a_pCombo, texts);
}

void FillLanguageCombo(QComboBox* a_pCombo, int a_Selection)
{
    a_pCombo->clear();
    a_pCombo->addItems(LanguageListEntries(OpenLanguages()));
    SelectComboIndex(a_pCombo, a_Selection);
}

void FillFontFacesOfLanguage(QComboBox* a_pCombo, quint16 a_LangId)
{
    a_pCombo->clear();
    a_pCombo->setCurrentIndex(-1);
    a_pCombo->addItems(FontFacesOfLanguage(a_LangId));
    SelectComboIndex(a_pCombo, 0);
}

namespace {

// The faces of the open project's language, item 0 selected; their texts.
QStringList FillFontFaces(QComboBox* a_pCombo, int a_Language)
{
    FillFontFacesOfLanguage(a_pCombo, GetLanguageId(OpenLanguages(), a_Language));
    QStringList faces;
    for (int i = 0; i < a_pCombo->count(); ++i)
        faces.append(a_pCombo->itemText(i));
    return faces;
}

}  // namespace

void FillFontCombo(QComboBox* a_pCombo, int a_Language, const QString& a_Face)
{
    const QStringList faces = FillFontFaces(a_pCombo, a_Language);
    SelectComboIndex(a_pCombo,
                     SelectFontIndexWithFallback(faces, a_Face, GetLanguageFontFace(OpenLanguages(), a_Language)));
}

int FillFontComboFindingFace(QComboBox* a_pCombo, int a_Language, const QString& a_Face)
{
    return FindFontIndex(FillFontFaces(a_pCombo, a_Language), a_Face);
}

void FillFontComboForLanguage(QComboBox* a_pCombo, int a_Language)
{
    FillFontCombo(a_pCombo, a_Language, GetLanguageFontFace(OpenLanguages(), a_Language));
}
