/*
 * Takes the place of the download dialog in tests and keeps what the flow shows. m_Events holds
 * the calls of all kinds in one sequence, while m_Messages and m_Texts keep two of the kinds
 * apart. ShowMessage returns at once, so the flow does not wait for a user.
 */
#pragma once

#include "loader/core/DownloadUi.h"

#include <functional>
#include <string>
#include <vector>

// Writes down everything the download flow shows, in order.
class CRecordingUi : public CDownloadUi {
public:
    void ShowMessage(const CDownloadMessage& a_Message) override
    {
        m_Messages.push_back(a_Message);
        m_Events.push_back("message " + Describe(a_Message));
    }
    void SetProgressText(const std::string& a_Text) override
    {
        m_Texts.push_back(a_Text);
        m_Events.push_back("text " + a_Text);
        // Runs after the text is recorded and before the flow goes on. The check is needed because
        // calling an empty std::function throws.
        if (m_OnText)
            m_OnText(a_Text);
    }
    void SetProgressRange(int a_Lower, int a_Upper) override
    {
        m_Events.push_back("range " + std::to_string(a_Lower) + " " + std::to_string(a_Upper));
    }
    void SetProgressPos(int a_Pos) override { m_Events.push_back("pos " + std::to_string(a_Pos)); }
    void StepProgress() override { m_Events.push_back("step"); }

    // "12 用户数据": the number and, when there is one, the argument.
    static std::string Describe(const CDownloadMessage& a_Message)
    {
        // The link's open result is left out; a test that needs it reads m_Messages.
        std::string text = std::to_string(a_Message.m_Number);
        if (!a_Message.m_Argument.empty())
            text += " " + a_Message.m_Argument;
        return text;
    }
    std::vector<std::string> MessageList() const
    {
        std::vector<std::string> list;
        for (const CDownloadMessage& message : m_Messages)
            list.push_back(Describe(message));
        return list;
    }

    std::vector<CDownloadMessage> m_Messages;
    std::vector<std::string> m_Texts;
    std::vector<std::string> m_Events;
    // Lets a test act at a given point of the download.
    std::function<void(const std::string&)> m_OnText;
};
