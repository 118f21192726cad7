#pragma once
// What the editor's window tests share: a fixture library, scripted prompts
// that also receive the model's messages, a fresh editor session, scratch
// folders for projects and locks, and a project file builder.
#include "editor/app/EditorApp.h"
#include "editor/document/RH450Doc.h"
#include "editor/frame/MainFrame.h"
#include "editor/prompt/ScriptedPrompts.h"
#include "model/diag/Diagnostics.h"
#include "model/frame/HMIFrame.h"
#include "model/library/HardwareModel.h"
#include "model/project/ProjectFile.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"
#include "tests/support/WidgetActions.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <ostream>

// The panel model of the fixture library used for projects: 192 x 64.
inline constexpr int kFixtureModel = 1;

class CEditorTestBase : public ::testing::Test {
protected:
    CEditorTestBase()
    {
        qputenv("QV_LIBRARY_DIR", QV_TEST_FIXTURES "/library/editor");
        ResetHardwareModels();
        m_pPreviousDiagnostics = Diagnostics::Install(&m_Diagnostics);
    }
    ~CEditorTestBase() override
    {
        Diagnostics::Install(m_pPreviousDiagnostics);
        ResetProjectPointers();
        ResetHardwareModels();
        qunsetenv("QV_LIBRARY_DIR");
    }

    // A project file of a_Screens screens for the panel model a_Model.
    QString MakeProject(const QString& a_FileName, int a_Screens = 1, int a_Model = kFixtureModel) const
    {
        CRH450Project project;
        project.SetModelId(a_Model);
        for (int i = 1; i <= a_Screens; ++i) {
            auto pScreen = std::make_unique<CHMIFrame>();
            pScreen->SetID(quint16(i));
            project.AddScreen(std::move(pScreen));
        }
        const QString path = m_Dir.filePath(a_FileName);
        EXPECT_TRUE(WriteProjectFile(project, path));
        return path;
    }

    // Writes the project into the scratch folder and opens it in the shown frame.
    void OpenShown(CMainFrame& a_Frame, CRH450Project& a_Project, const QString& a_FileName) const
    {
        const QString path = m_Dir.filePath(a_FileName);
        ASSERT_TRUE(WriteProjectFile(a_Project, path));
        a_Frame.OpenProject(path);
        ASSERT_NE(a_Frame.GetDocument().GetProject(), nullptr);
        a_Frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&a_Frame));
    }

    static QByteArray FileBytes(const QString& a_Path)
    {
        QFile file(a_Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CScopedEditorSession m_Session;
    CScriptedPrompts m_Prompts;
    CScopedPromptService m_UsePrompts{&m_Prompts};
    CPromptDiagnosticsSink m_Diagnostics;
    CDiagnosticsSink* m_pPreviousDiagnostics = nullptr;
    QTemporaryDir m_Dir;
    QTemporaryDir m_LockDir;
};
