#include "editor/controls/DialogButtons.h"

#include "editor/prompt/PromptService.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {
constexpr int kIdsDiscardChanges = 61267;
constexpr int kIdsConfirmCaption = 61260;
}  // namespace

QDialogButtonBox* OkCancelButtons(QDialog* a_pDialog)
{
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, a_pDialog);
    pButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    pButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(pButtons, &QDialogButtonBox::accepted, a_pDialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, a_pDialog, &QDialog::reject);
    return pButtons;
}

bool ConfirmDiscardChanges()
{
    return MessageBoxRes(kIdsDiscardChanges, kIdsConfirmCaption, EPromptButtons::YesNoDefaultNo,
                         EPromptIcon::Question) == EPromptAnswer::Yes;
}
