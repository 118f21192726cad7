#pragma once

#include "loader/app/PromptService.h"

#include <QStringList>

#include <functional>
#include <vector>

// Answers every prompt at once and remembers what was shown.
class CScriptedPrompts : public CPromptService {
public:
    struct CShownMessage {
        QString m_Caption;
        QString m_Text;
        QMessageBox::Icon m_Icon;
    };

    void ShowMessage(QWidget*, const QString& a_Caption, const QString& a_Text, QMessageBox::Icon a_Icon) override
    {
        m_Messages.push_back({a_Caption, a_Text, a_Icon});
        if (m_OnMessage)
            m_OnMessage();
    }

    QString ChooseOpenFile(QWidget*, const QString& a_Filter) override
    {
        m_Filters << a_Filter;
        return m_ChosenFiles.isEmpty() ? QString() : m_ChosenFiles.takeFirst();
    }

    std::vector<CShownMessage> m_Messages;
    // Runs while a message is "open", as the user would act behind a message box.
    std::function<void()> m_OnMessage;
    QStringList m_ChosenFiles;
    QStringList m_Filters;
};
