#pragma once
// The wizard's tests: a copy of the wizard's fixture library (two panel
// models, a maker with two protocols and one without any) that a test may
// change, a main frame over scratch folders, and the user's choices.
#include "../editor/EditorFixture.h"
#include "editor/controls/NumEdit.h"
#include "editor/frame/MainFrame.h"
#include "editor/wizard/NewProjectWizard.h"
#include "editor/wizard/PortProtocolDlg.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QTabBar>

inline constexpr int kProtoOne = 11;  // station 1-31, RS485 9600 8 even 1
inline constexpr int kProtoTwo = 12;  // no station, RS232 19200 7 odd 2
inline constexpr int kMakerAlpha = 1;
inline constexpr int kMakerNobody = 2;

class CWizardTestBase : public CEditorTestBase {
protected:
    CWizardTestBase()
    {
        const QString source = QStringLiteral(QV_TEST_FIXTURES "/library/wizard");
        m_Library = m_LibDir.filePath(QStringLiteral("lib"));
        QDirIterator files(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString target = m_Library + path.mid(source.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(path, target);
        }
        qputenv("QV_LIBRARY_DIR", m_Library.toUtf8());
        ResetHardwareModels();
        ResetPLCLibrary();
        m_pFrame = std::make_unique<CMainFrame>(nullptr, m_LockDir.path());
    }
    ~CWizardTestBase() override
    {
        m_pFrame.reset();
        ResetPortConfigs();
        ResetPLCLibrary();
    }

    QString LibraryFile(const QString& a_Relative) const { return m_Library + u'/' + a_Relative; }
    void WriteFile(const QString& a_Path, const QByteArray& a_Bytes) const
    {
        QFile file(a_Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(a_Bytes);
    }
    // The panel's model choice: maker position a_Maker (0 unused), then protocol a_Plc.
    static void ChooseProtocol(CPortProtocolDlg* a_pPanel, int a_Maker, int a_Plc = 0)
    {
        Choose(a_pPanel->CategoryCombo(), a_Maker);
        if (a_Plc != 0)
            Choose(a_pPanel->ModelCombo(), a_Plc);
    }

    QTemporaryDir m_LibDir;
    QString m_Library;
    std::unique_ptr<CMainFrame> m_pFrame;
};
