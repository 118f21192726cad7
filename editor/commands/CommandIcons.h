#pragma once
// The commands' pictures, drawn here in one style: one QIcon per command,
// made once and shared by the toolbars and the menus.
#include <QIcon>

// The picture of a command that has one (CCommand::m_pIcon); an empty icon
// for any other id.
QIcon CommandIcon(int a_CommandId);
// Whether a picture of that name (CCommand::m_pIcon) is drawn here.
bool HasCommandPicture(const QString& a_Name);
