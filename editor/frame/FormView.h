#pragma once
// Puts the form view into the main frame as its central widget; the view
// attaches the canvas and screen commands.
class CMainFrame;

void InstallFormView(CMainFrame& a_Frame);
