#include "editor/panels/FunckeyPropDlg.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/ComboFillers.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/panels/BitSetDlg.h"
#include "editor/panels/FocusSizeDlg.h"
#include "editor/panels/JumpFrameDlg.h"
#include "editor/panels/PositionDlg.h"
#include "editor/panels/WordSetDlg.h"
#include "model/element/FunckeyGE.h"
#include "model/notify/Notify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Levels run from 0 to 8, and a level equals its index in the combo.
constexpr int kPasswordLevels = 9;

// A hidden key shows neither the hand picture nor the reversed one.
void DropHiddenPictures(CFunckeyGE& a_Key)
{
    if (!a_Key.IsHidden())
        return;
    a_Key.SetHandPicture(false);
    a_Key.SetReverse(false);
}

}  // namespace

CFunckeyPropDlg::CFunckeyPropDlg(QWidget* a_pParent) : CElementPanel(a_pParent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);

    auto* pLeft = new QVBoxLayout;
    auto* pKeyGroup = new QGroupBox(QStringLiteral("功能键属性"), this);
    auto* pGrid = new QGridLayout(pKeyGroup);
    const auto addCombo = [&](int a_Row, const QString& a_Label) {
        pGrid->addWidget(new QLabel(a_Label, pKeyGroup), a_Row, 0);
        auto* pCombo = new QComboBox(pKeyGroup);
        pGrid->addWidget(pCombo, a_Row, 1);
        return pCombo;
    };
    m_pKey = addCombo(0, QStringLiteral("键:"));
    m_pFunction = addCombo(1, QStringLiteral("功能:"));
    // The index is handed to OnFunctionChanged as the action kind, so this order must match
    // ActionJump, ActionBit and ActionWord.
    m_pFunction->addItems({QStringLiteral("跳转画面"), QStringLiteral("位设定"), QStringLiteral("字设定")});
    m_pSize = addCombo(2, QStringLiteral("显示大小:"));
    // SetFontSize gets the index, not the number shown: choosing 16 passes 2.
    m_pSize->addItems(
        {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")});
    m_pLevel = addCombo(3, QStringLiteral("密码等级:"));
    for (int level = 0; level < kPasswordLevels; ++level)
        m_pLevel->addItem(QString::number(level));
    m_pHand = new QCheckBox(QStringLiteral("手型"), pKeyGroup);
    pGrid->addWidget(m_pHand, 4, 0);
    m_pHidden = new QCheckBox(QStringLiteral("隐藏"), pKeyGroup);
    pGrid->addWidget(m_pHidden, 4, 1);
    m_pReverse = new QCheckBox(QStringLiteral("反相显示"), pKeyGroup);
    pGrid->addWidget(m_pReverse, 5, 0, 1, 2);
    m_pKeepLevel = new QCheckBox(QStringLiteral("不改变当前等级"), pKeyGroup);
    pGrid->addWidget(m_pKeepLevel, 6, 0, 1, 2);
    pLeft->addWidget(pKeyGroup);
    pLeft->addWidget(CreatePositionPage());
    pLeft->addStretch(1);
    pLayout->addLayout(pLeft, 2);

    // The right column: the key's address, and what the key does.
    auto* pRight = new QVBoxLayout;
    pRight->addWidget(CreateAddressPage());

    // The action pages lie on one spot; one of them is shown at a time.
    auto* pFunctionGroup = new QGroupBox(QStringLiteral("功能键"), this);
    auto* pFunctionArea = new QGridLayout(pFunctionGroup);
    pFunctionArea->setContentsMargins(6, 4, 6, 4);
    m_pJumpPage = new CJumpFrameDlg(pFunctionGroup);
    m_pBitSetPage = new CBitSetDlg(pFunctionGroup);
    m_pWordSetPage = new CWordSetDlg(pFunctionGroup);
    m_pFocusPage = new CFocusSizeDlg(pFunctionGroup);
    for (QWidget* pPage : {static_cast<QWidget*>(m_pJumpPage), static_cast<QWidget*>(m_pBitSetPage),
                           static_cast<QWidget*>(m_pWordSetPage), static_cast<QWidget*>(m_pFocusPage)}) {
        pFunctionArea->addWidget(pPage, 0, 0);
        pPage->hide();
    }
    pRight->addWidget(pFunctionGroup);
    pRight->addStretch(1);
    pLayout->addLayout(pRight, 3);

    // These pages work on pieces of the key that SetElement gives them, outside ApplyChange, so
    // their edits are recorded here.
    const auto markModified = [] { SetActiveDocModified(true); };
    connect(m_pJumpPage, &CJumpFrameDlg::edited, this, markModified);
    connect(m_pBitSetPage, &CBitSetDlg::edited, this, markModified);
    connect(m_pWordSetPage, &CWordSetDlg::edited, this, markModified);
    // The position limits depend on the key's size, so they are reloaded after it changes.
    connect(m_pFocusPage, &CFocusSizeDlg::sizeEdited, this, [this] { PositionPage()->RefreshControls(); });

    // These handlers take no index but read the control themselves, which lets LoadControls call
    // them too.
    connect(m_pKey, &QComboBox::activated, this, &CFunckeyPropDlg::OnKeyChanged);
    connect(m_pSize, &QComboBox::activated, this, &CFunckeyPropDlg::OnSizeChanged);
    connect(m_pHidden, &QCheckBox::clicked, this, &CFunckeyPropDlg::OnHiddenChanged);
    connect(m_pFunction, &QComboBox::activated, this,
            [this](int a_Kind) { ApplyChange(EChangeNotify::None, [&] { OnFunctionChanged(a_Kind); }); });
    connect(m_pLevel, &QComboBox::activated, this,
            [this](int a_Level) { ApplyChange(EChangeNotify::None, [&] { Key()->m_PasswordLevel = a_Level; }); });
    ConnectReverseCheck(m_pReverse, EChangeNotify::Around);
    connect(m_pHand, &QCheckBox::clicked, this, [this](bool a_bChecked) {
        ApplyChange(EChangeNotify::Around, [&] { Key()->SetHandPicture(a_bChecked); });
    });
    connect(m_pKeepLevel, &QCheckBox::clicked, this,
            [this](bool a_bChecked) { ApplyChange(EChangeNotify::None, [&] { Key()->m_bKeepLevel = a_bChecked; }); });
}

CFunckeyGE* CFunckeyPropDlg::Key() const
{
    return static_cast<CFunckeyGE*>(m_pElement);
}

CAddr* CFunckeyPropDlg::AddressOf(CGraphElement* a_pElement) const
{
    // The result points into the key, so the address page edits the key's own address. The part
    // must not be null.
    return &static_cast<CFunckeyGE*>(a_pElement)->m_Addr;
}

void CFunckeyPropDlg::SetElement(CGraphElement* a_pElement)
{
    auto* pKey = static_cast<CFunckeyGE*>(a_pElement);
    // The pages get their pieces before the base call, because that call reloads the panel and may
    // show and refresh them.
    m_pJumpPage->SetElement(pKey != nullptr ? &pKey->m_JumpFrame : nullptr);
    m_pBitSetPage->SetElement(pKey != nullptr ? &pKey->m_BitSet : nullptr);
    m_pWordSetPage->SetElement(pKey != nullptr ? &pKey->m_WordSet : nullptr);
    m_pFocusPage->SetElement(pKey);
    CElementPanel::SetElement(a_pElement);
}

void CFunckeyPropDlg::ClearElement()
{
    CElementPanel::ClearElement();
    m_pJumpPage->ClearElement();
    m_pBitSetPage->ClearElement();
    m_pWordSetPage->ClearElement();
    m_pFocusPage->ClearElement();
}

void CFunckeyPropDlg::RefreshControls()
{
    // The load leaves an action page showing even for a focus key, and its last steps can enable
    // the hand controls of a touch area. ShowFunctionPage, which returns at once during the load,
    // settles both afterwards.
    CElementPanel::RefreshControls();
    if (m_pElement != nullptr)
        ShowFunctionPage();
}

void CFunckeyPropDlg::RefreshPosition()
{
    CElementPanel::RefreshPosition();
    m_pFocusPage->RefreshControls();
}

void CFunckeyPropDlg::LoadControls()
{
    CFunckeyGE* pKey = Key();
    const QSignalBlocker blockKey(m_pKey);
    const QSignalBlocker blockFunction(m_pFunction);
    const QSignalBlocker blockSize(m_pSize);
    const QSignalBlocker blockLevel(m_pLevel);
    const QSignalBlocker blockHand(m_pHand);
    const QSignalBlocker blockHidden(m_pHidden);
    const QSignalBlocker blockReverse(m_pReverse);
    const QSignalBlocker blockKeepLevel(m_pKeepLevel);

    FillModelKeyCombo(m_pKey, false);
    SelectComboItemData(m_pKey, pKey->m_KeyCode);
    // The handler runs on purpose here: RecalcSize may arrive at another size than the stored one,
    // and ChangeKey then updates the key even during the load.
    OnKeyChanged();
    SelectComboIndex(m_pFunction, pKey->m_ActionKind);
    OnFunctionChanged(m_pFunction->currentIndex());
    SelectComboIndex(m_pSize, pKey->GetFontSize());
    OnSizeChanged();
    SelectComboIndex(m_pLevel, pKey->m_PasswordLevel);
    // The key takes the level the combo actually shows, so that both agree.
    pKey->m_PasswordLevel = m_pLevel->currentIndex();
    m_pHand->setChecked(pKey->HasHandPicture());
    m_pReverse->setChecked(pKey->IsReverse());
    m_pHidden->setChecked(pKey->IsHidden());
    // Must follow the three checks above: it reads m_pHidden and, for a hidden key, clears the
    // other two again.
    OnHiddenChanged();
    m_pKeepLevel->setChecked(pKey->m_bKeepLevel);
}

void CFunckeyPropDlg::ChangeKey(const std::function<void(CFunckeyGE&)>& a_Change)
{
    if (m_pElement == nullptr)
        return;
    CFunckeyGE* pKey = Key();
    if (!IsRefreshing()) {
        ApplyChange(EChangeNotify::Around, [&] { a_Change(*pKey); });
        return;
    }
    ApplyLoadRule([&](CGraphElement& a_Key) { a_Change(static_cast<CFunckeyGE&>(a_Key)); });
}

void CFunckeyPropDlg::OnKeyChanged()
{
    // Without the model's keys there is nothing to choose from: the key keeps its code.
    if (m_pKey->count() == 0)
        return;
    const int keyCode = GetComboSelData(m_pKey, CFunckeyGE::kTouchOnlyKey).toInt();
    ChangeKey([&](CFunckeyGE& a_Key) {
        a_Key.m_KeyCode = keyCode;
        // Leaving the focus key, the key takes the size of its pictures again.
        a_Key.RecalcSize();
    });
    // The new code may make the key a focus key or end that, which decides between the focus page
    // and the action pages.
    ShowFunctionPage();
}

void CFunckeyPropDlg::OnSizeChanged()
{
    const int sizeIndex = m_pSize->currentIndex();
    ChangeKey([&](CFunckeyGE& a_Key) { a_Key.SetFontSize(sizeIndex); });
}

void CFunckeyPropDlg::OnHiddenChanged()
{
    const bool bHidden = m_pHidden->isChecked();
    ChangeKey([&](CFunckeyGE& a_Key) {
        // Hiding drops both pictures from the key itself, so showing it again does not bring them
        // back.
        a_Key.SetHidden(bHidden);
        DropHiddenPictures(a_Key);
    });
    if (m_pElement != nullptr)
        UpdateHandControls();
}

void CFunckeyPropDlg::OnFunctionChanged(int a_Kind)
{
    CFunckeyGE* pKey = Key();
    m_pFocusPage->hide();
    m_pJumpPage->setVisible(a_Kind == CFunckeyGE::ActionJump);
    m_pBitSetPage->setVisible(a_Kind == CFunckeyGE::ActionBit);
    m_pWordSetPage->setVisible(a_Kind == CFunckeyGE::ActionWord);
    // The bit and word actions work on the key's address, of their width class.
    if (a_Kind == CFunckeyGE::ActionBit)
        pKey->m_Addr.SetWidth(CAddr::WidthBit);
    else if (a_Kind == CFunckeyGE::ActionWord)
        pKey->m_Addr.SetWidth(CAddr::WidthWord);
    // Must be stored before UpdateEnables, which reads it to decide on the address page.
    pKey->m_ActionKind = a_Kind;
    UpdateEnables();
}

void CFunckeyPropDlg::ShowFunctionPage()
{
    if (IsRefreshing() || m_pElement == nullptr)
        return;
    if (!Key()->IsFocusOnlyKey()) {
        OnFunctionChanged(m_pFunction->currentIndex());
        return;
    }
    m_pJumpPage->hide();
    m_pBitSetPage->hide();
    m_pWordSetPage->hide();
    m_pFocusPage->show();
    m_pFocusPage->RefreshControls();
    UpdateEnables();
}

void CFunckeyPropDlg::UpdateEnables()
{
    const CFunckeyGE* pKey = Key();
    const bool bFocus = pKey->IsFocusOnlyKey();
    for (QWidget* pControl :
         {static_cast<QWidget*>(m_pFunction), static_cast<QWidget*>(m_pSize), static_cast<QWidget*>(m_pHand),
          static_cast<QWidget*>(m_pHidden), static_cast<QWidget*>(m_pReverse)})
        pControl->setEnabled(!bFocus);
    // Tested before the hidden state, so a touch area keeps its size choice whatever IsHidden
    // returns.
    if (pKey->m_KeyCode == CFunckeyGE::kTouchOnlyKey) {
        // A touch area has no picture to change.
        m_pHand->setEnabled(false);
        m_pHidden->setEnabled(false);
        m_pReverse->setEnabled(false);
        m_pSize->setEnabled(true);
    } else if (!bFocus) {
        UpdateHandControls();
    }
    // A focus key or a jump uses no address. A bit or word key does, and its page is reloaded
    // because OnFunctionChanged may have changed the address width.
    const bool bUsesAddress = !bFocus && pKey->m_ActionKind != CFunckeyGE::ActionJump;
    EnableChildWindows(AddressPage(), bUsesAddress);
    if (bUsesAddress)
        AddressPage()->RefreshControls();
}

void CFunckeyPropDlg::UpdateHandControls()
{
    const bool bShown = !Key()->IsHidden();
    m_pHand->setEnabled(bShown);
    m_pReverse->setEnabled(bShown);
    m_pSize->setEnabled(bShown);
    // Only the display is cleared here; the key's own flags are left to DropHiddenPictures.
    // m_pHidden stays enabled, or the user could not show the key again.
    if (!bShown) {
        const QSignalBlocker blockHand(m_pHand);
        const QSignalBlocker blockReverse(m_pReverse);
        m_pHand->setChecked(false);
        m_pReverse->setChecked(false);
    }
}
