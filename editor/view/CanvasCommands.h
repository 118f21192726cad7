#pragma once
// The Edit and Parts commands of the canvas: one handler and one enable rule
// per command id, attached to the frame's command table.
class CCommandActions;
class CDrawWnd;

void InstallCanvasCommands(CCommandActions& a_Commands, CDrawWnd& a_Canvas);
