#pragma once
// The OK and Cancel buttons of the editor's modal dialogs, and the question
// with which the settings dialogs guard Cancel (the button, Esc and the
// close box all come to reject()).
//
//     pLayout->addWidget(OkCancelButtons(this));
//     void CGlobalSetDlg::reject() { if (ConfirmDiscardChanges()) QDialog::reject(); }
class QDialog;
class QDialogButtonBox;

// "确定" accepts, "取消" rejects.
QDialogButtonBox* OkCancelButtons(QDialog* a_pDialog);

// "是否放弃可能的更改？" with Yes and No; true when the user answers Yes.
bool ConfirmDiscardChanges();
