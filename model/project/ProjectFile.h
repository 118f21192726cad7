#pragma once
// The project file (*.QVP) and the model templates (*.QVT): an archive whose
// one object is the project.
//
//     std::unique_ptr<CRH450Project> pProject = ReadProjectFile(path);
//     if (!pProject) return;                 // the message was reported
//     ...
//     if (!WriteProjectFile(*pProject, path)) ...
#include <QString>

#include <memory>

class CRH450Project;
class QIODevice;

// The project, or null with the message reported: 61282 for a file of a
// newer program, 61281 for one that is damaged, cut short or no project.
std::unique_ptr<CRH450Project> ReadProject(QIODevice& a_Device);
// The same from a file; an unreadable file reports its file error.
std::unique_ptr<CRH450Project> ReadProjectFile(const QString& a_Path);

// Sorts the screens, then writes the project. False when the device refused
// the bytes.
bool WriteProject(CRH450Project& a_Project, QIODevice& a_Device);
// The same into a file, which is replaced only when everything was written;
// failures are reported.
bool WriteProjectFile(CRH450Project& a_Project, const QString& a_Path);
