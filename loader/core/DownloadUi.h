#pragma once

#include "loader/core/Link.h"

#include <string>

// A message box the download flow asks for: a number of the tool's message
// table, the text for its %s, and for message 1 why the link did not open.
struct CDownloadMessage {
    int m_Number = 0;
    std::string m_Argument;
    ELinkOpenResult m_LinkResult = ELinkOpenResult::Opened;
};

// What the download flow shows. The flow calls these on the thread it runs on
// (the tool's worker thread); a window implementation forwards them to its own
// thread. ShowMessage returns only when the user has dismissed the message.
class CDownloadUi {
public:
    virtual ~CDownloadUi() = default;
    virtual void ShowMessage(const CDownloadMessage& a_Message) = 0;
    // Progress-bar text, UTF-8; the bar is redrawn with it.
    virtual void SetProgressText(const std::string& a_Text) = 0;
    virtual void SetProgressRange(int a_Lower, int a_Upper) = 0;
    virtual void SetProgressPos(int a_Pos) = 0;
    virtual void StepProgress() = 0;
};
