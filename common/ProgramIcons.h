#pragma once

#include <QIcon>

// The programs' icons: a text panel; the download tools' one carries a
// download arrow above it, the simulator's a run mark on its screen.
QIcon LoaderIcon();
QIcon SimulatorIcon();
