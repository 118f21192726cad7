/*
 * Lays out an icon, a version line and an OK button in one row; the widgets are children of the
 * dialog, which deletes them.
 */
#include "common/AboutDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const QString& a_Caption, const QIcon& a_Icon, const QString& a_Version, QWidget* a_Parent)
    : QDialog(a_Parent)
{
    setWindowTitle(a_Caption);
    // The dialog template's id.
    setObjectName(QStringLiteral("100"));

    auto* icon = new QLabel(this);
    icon->setPixmap(a_Icon.pixmap(32, 32));
    auto* version = new QLabel(a_Version, this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(12);
    // The stretch of 1 gives the label the width that icon, gap and button leave over.
    row->addWidget(version, 1, Qt::AlignVCenter);
    row->addWidget(ok, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(row);
    // Less the margins of 14 on each side, 272 x 52 pixels remain for the row.
    setFixedSize(300, 80);
}
