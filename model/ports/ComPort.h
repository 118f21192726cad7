#pragma once
// The PC's serial port for transfers (1-based), set by the PC serial port
// dialog; kept for the editor's run only, never in a project.
#include <QtGlobal>

inline quint8 ComPort = 1;
