#pragma once

#include <QIcon>

// The programs' icons: a text panel, the editor's plain; the download
// tools' one carries a download arrow above it, the simulator's a run mark.
QIcon EditorIcon();
QIcon LoaderIcon();
QIcon SimulatorIcon();
