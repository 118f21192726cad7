#pragma once
// The editor's own picture (window icon, about box): a small panel with a
// text display and a keypad, drawn here.
#include <QIcon>

QIcon ProgramIcon();
