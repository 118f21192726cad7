#pragma once
// The two small dialogs that ask for a screen number: for a new screen (its
// number and description) and for the copy of the current screen (the number
// the copy gets). The caller proposes the first free number, checks the
// answer against the screens and builds the screen; the dialogs only collect.
//
//     CNewFrameDlg dialog(parent, session.GetOldProjectMode());
//     dialog.SetScreenNumber(project.FirstFreeScreenNumber());
//     if (dialog.exec() == QDialog::Accepted) ... dialog.GetScreenNumber() ...
#include <QDialog>
#include <QString>

class CNumEdit;
class CNumSpinButton;
class QLabel;
class QLineEdit;

class CNewFrameDlg : public QDialog {
    Q_OBJECT
public:
    // In old-project mode the only number is 65535.
    explicit CNewFrameDlg(QWidget* a_pParent = nullptr, bool a_bOldProjectMode = false);

    // The low 16 bits are kept.
    void SetScreenNumber(int a_Number);
    int GetScreenNumber() const { return m_Number; }
    const QString& GetDescription() const { return m_Description; }

    CNumEdit* NumberEdit() const { return m_pNumber; }
    QLineEdit* DescriptionEdit() const { return m_pDescription; }

    void accept() override;

private:
    int m_Number = 1;
    QString m_Description;
    CNumEdit* m_pNumber;
    CNumSpinButton* m_pSpin;
    QLineEdit* m_pDescription;
};

class CCopyFrameDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCopyFrameDlg(QWidget* a_pParent = nullptr);

    void SetSourceNumber(quint16 a_Number);
    quint16 GetSourceNumber() const { return m_Source; }
    // The low 16 bits are kept.
    void SetTargetNumber(int a_Number);
    int GetTargetNumber() const { return m_Target; }

    CNumEdit* NumberEdit() const { return m_pNumber; }

    void accept() override;

private:
    int m_Target = 1;
    quint16 m_Source = 0;
    CNumEdit* m_pNumber;
    CNumSpinButton* m_pSpin;
    QLabel* m_pSource;
};
