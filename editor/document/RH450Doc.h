#pragma once
// The document: it owns the open project for as long as it is open, knows the
// current screen and the display size of the project's panel, opens and
// saves project files, opens a model template as a new project, asks the
// close question and keeps the main window's title. The views and panels
// reach the project through it.
//
//     CRH450Doc doc;
//     if (doc.OnOpenDocument(path)) ...          // failures were shown
//     if (!doc.SaveModified()) return;          // the user cancelled
//     doc.ClearProject();
#include "model/notify/Notify.h"
#include "model/util/Rect.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

class CGraphElement;
class CHMIFrame;
class CRH450Project;

class CRH450Doc : public QObject, public CDocumentSink {
    Q_OBJECT
public:
    explicit CRH450Doc(QObject* a_pParent = nullptr);
    ~CRH450Doc() override;

    CRH450Project* GetProject() const { return m_pProject.get(); }
    // Takes the project as the open one (null: none). Its state is set up
    // for the whole editor (OpenProjectSession); the first screen becomes
    // the current one. The path and the modified flag are not changed.
    // False when the project's panel model is not installed.
    bool SetProject(std::unique_ptr<CRH450Project> a_pProject);
    // No project, no current screen, not modified, the title reset.
    void ClearProject();

    CHMIFrame* GetCurrentScreen() const { return m_pCurrentScreen; }
    void SetCurrentScreen(CHMIFrame* a_pScreen) { m_pCurrentScreen = a_pScreen; }
    // Null without a project.
    CHMIFrame* FindScreen(quint16 a_Number) const;

    // The document's path; setting it also enters it into the recent files.
    const QString& GetPathName() const { return m_PathName; }
    void SetPathName(const QString& a_Path);

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool a_bModified) override;

    // Reads the project file; on success the project is open with its path
    // set and not modified. Failures are shown; the document then holds no
    // project. A project whose panel model is not installed opens with a
    // message that names the model.
    bool OnOpenDocument(const QString& a_Path);
    bool OnSaveDocument(const QString& a_Path) { return SaveToFile(a_Path, true); }
    // Writes the project, replacing the file only when everything was
    // written. As the document's path: the project takes the path and the
    // document is no longer modified.
    bool SaveToFile(const QString& a_Path, bool a_bAsDocumentPath);
    // Copies the model template to a_NewPath and opens the copy; false when
    // the copy could not be written or does not open. The caller has closed
    // the open project.
    bool LoadTemplateProject(const QString& a_TemplatePath, const QString& a_NewPath);

    // The close question: true when the document may close (nothing changed,
    // saved, or the user said No), false when the user cancelled or saving
    // failed. A document without the modified flag asks only when its project
    // differs from the file.
    bool SaveModified();
    // True when writing the project now would give exactly the file's bytes.
    bool ContentEqualsFile() const;

    // "QUORIX QV5200", or "<path> - [<file name>]" with " *" when modified.
    QString GetMainTitle() const;

    // The display size of the project's panel; the canvas shows it twice as
    // large, rounded down to a multiple of 8.
    void SetDisplaySize(QSize a_Size);
    QSize GetDisplaySize() const { return m_DisplaySize; }
    QSize GetCanvasSize() const { return m_CanvasSize; }

    // Editing (each marks the document modified).
    bool AddElement(std::unique_ptr<CGraphElement> a_pElement);
    bool RemoveElement(CGraphElement* a_pElement);
    bool AddScreen(std::unique_ptr<CHMIFrame> a_pScreen);
    bool RemoveScreen(CHMIFrame* a_pScreen);
    // The front-most element of the current screen that takes the point.
    CGraphElement* ElementAt(QPoint a_DisplayPoint) const;

signals:
    void TitleChanged(const QString& a_Title);
    // A project was taken or the document was cleared.
    void ProjectChanged();
    void ModifiedChanged(bool a_bModified);
    // A path the recent-file list should show first.
    void PathOpened(const QString& a_Path);

private:
    void UpdateMainTitle();

    std::unique_ptr<CRH450Project> m_pProject;
    CHMIFrame* m_pCurrentScreen = nullptr;
    QString m_PathName;
    bool m_bModified = false;
    QSize m_DisplaySize{0, 0};
    QSize m_CanvasSize{0, 0};
};
