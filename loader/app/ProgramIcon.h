#pragma once

#include <QIcon>

// The download tool's icon: a text panel with a download arrow.
QIcon ProgramIcon();
