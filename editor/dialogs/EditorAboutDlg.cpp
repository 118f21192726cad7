#include "editor/dialogs/EditorAboutDlg.h"

#include "common/ProgramIcons.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CEditorAboutDlg::CEditorAboutDlg(const QString& a_VersionText, QWidget* a_pParent) : QDialog(a_pParent)
{
    setWindowTitle(QString::fromUtf8("关于QUORIX QV5200"));
    auto* pPicture = new QLabel;
    pPicture->setPixmap(EditorIcon().pixmap(48, 48));
    pPicture->setAlignment(Qt::AlignCenter);

    auto* pGroup = new QGroupBox;
    auto* pText = new QVBoxLayout(pGroup);
    pText->addWidget(new QLabel(QString::fromUtf8("ZQ5200系列 上位机画面设置工具")));
    auto* pVersion = new QLabel(a_VersionText);
    pVersion->setObjectName(QStringLiteral("version"));
    pText->addWidget(pVersion);

    auto* pRow = new QHBoxLayout;
    pRow->addWidget(pPicture);
    pRow->addWidget(pGroup, 1);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pRow);
    pLayout->addWidget(pButtons);
}
