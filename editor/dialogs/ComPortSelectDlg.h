#pragma once
// The PC serial port dialog ("通讯串口选择"): which of com1 to com9 the
// editor uses for serial transfers while it runs (ComPort, never saved in a
// project). OK sets it; Cancel changes nothing.
#include <QDialog>

class QComboBox;

class CComPortSelectDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPortCount = 9;

    explicit CComPortSelectDlg(QWidget* a_pParent = nullptr);

    QComboBox* PortCombo() const { return m_pPort; }

    void accept() override;

private:
    QComboBox* m_pPort;
};
