#pragma once

#include <QString>

// Every message the simulator shows goes through here, so that tests can
// answer instead of a modal box.
class CSimPrompt {
public:
    virtual ~CSimPrompt() = default;
    virtual void ShowMessage(const QString& a_Text) = 0;
};

// The message box of the real program.
class CSimMessageBox : public CSimPrompt {
public:
    void ShowMessage(const QString& a_Text) override;
};
