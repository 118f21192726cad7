// Loaded into a program under test by Qt itself (QT_QPA_GENERIC_PLUGINS=
// qvpromptanswer, QT_PLUGIN_PATH naming the plugin folder), so the program
// runs unchanged and headless:
// - every modal dialog is answered as Escape would, after its text has been
//   written to standard error as "prompt: <text>";
// - QV_TEST_PRESS names a button (by object name) that is clicked once;
// - QV_TEST_CLOSE_MS: once that long has passed without a prompt or a press,
//   every window is asked to close, again and again until the program ends.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

class CPromptAnswer : public QObject {
public:
    CPromptAnswer()
        : m_Press(qEnvironmentVariable("QV_TEST_PRESS")),
          m_CloseMs(qEnvironmentVariableIsSet("QV_TEST_CLOSE_MS") ? qEnvironmentVariableIntValue("QV_TEST_CLOSE_MS")
                                                                  : -1)
    {
        m_Calm.start();
        connect(&m_Timer, &QTimer::timeout, this, &CPromptAnswer::Look);
        m_Timer.start(50);
    }

private:
    void Look()
    {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            const auto* box = qobject_cast<QMessageBox*>(dialog);
            // One line per prompt: its own line breaks are written as \n.
            const QString text = (box ? box->text() : dialog->windowTitle()).replace('\n', QLatin1String("\\n"));
            std::fprintf(stderr, "prompt: %s\n", text.toUtf8().constData());
            std::fflush(stderr);
            dialog->reject();
            m_Calm.restart();
            return;
        }
        if (!m_Press.isEmpty()) {
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* button = qobject_cast<QAbstractButton*>(widget);
                if (button && button->objectName() == m_Press && button->isVisible() && button->isEnabled()) {
                    m_Press.clear();
                    button->click();
                    m_Calm.restart();
                    return;
                }
            }
        }
        if (m_CloseMs >= 0 && m_Calm.elapsed() >= m_CloseMs)
            QApplication::closeAllWindows();
    }

    QString m_Press;
    const int m_CloseMs;
    QElapsedTimer m_Calm;
    QTimer m_Timer;
};

}  // namespace

class CPromptAnswerPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "PromptAnswer.json")

public:
    QObject* create(const QString&, const QString&) override { return new CPromptAnswer; }
};

#include "PromptAnswerPlugin.moc"
