#pragma once
// The state that belongs to the open project, set and cleared in one place:
// the project pointers (and with them the ports new addresses see and the
// languages new texts take), the ports' reset flags, the label switch, the
// panel model of the project with its display size, and the four ports'
// protocol descriptions. Every way of opening a project ends in
// OpenProjectSession; closing ends in CloseProjectSession, so the pieces
// never disagree.
//
//     OpenProjectSession(*pProject);
//     QSize display = CEditorSession::Get().GetDisplaySize();   // the model's, or empty
//     ...
//     CloseProjectSession();
class CRH450Project;

// Makes a_Project the open project. The display size is the project's panel
// model's; it stays empty when that model is not installed (whoever needs a
// size refuses then). False when the model is not installed.
bool OpenProjectSession(CRH450Project& a_Project);
// Back to no project: null pointers, no flags, labels shown, no panel model,
// no display size, empty port descriptions.
void CloseProjectSession();
