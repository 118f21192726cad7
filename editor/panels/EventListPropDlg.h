#pragma once
// The alarm display panel: which columns the alarm rows show (number, date
// in one of four orders with its separator, time), the current alarms or the
// history, sideways scrolling of long rows, position and size. Every change
// repaints the display on the canvas.
#include "editor/panels/ElementPanel.h"

#include <array>

class CEventListGE;
class CNumEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CEventListPropDlg : public CElementPanel {
    Q_OBJECT
public:
    explicit CEventListPropDlg(QWidget* a_pParent = nullptr);

    // The date combo's four formats in the display's separator and year
    // width; the display's order selected.
    void FillDateFormats();

    QCheckBox* NumberCheck() const { return m_pNumber; }
    QCheckBox* DateCheck() const { return m_pDate; }
    QComboBox* DateCombo() const { return m_pDateOrder; }
    QRadioButton* SeparatorRadio(int a_Separator) const { return m_Separators.at(a_Separator); }
    QCheckBox* FourDigitYearCheck() const { return m_pFourDigitYear; }
    QCheckBox* NoLeadingZerosCheck() const { return m_pNoLeadingZeros; }
    QCheckBox* TimeCheck() const { return m_pTime; }
    QComboBox* TimeCombo() const { return m_pTimeFormat; }
    QCheckBox* MarqueeCheck() const { return m_pMarquee; }
    CNumEdit* StepEdit() const { return m_pStep; }
    CNumEdit* SpeedEdit() const { return m_pSpeed; }
    QCheckBox* HistoryCheck() const { return m_pHistory; }

protected:
    void LoadControls() override;

private:
    CEventListGE* EventList() const;
    // What may be set follows what is shown.
    void EnableDependentControls();
    // A change the canvas shows, then the controls that depend on it.
    void ApplyOption(const std::function<void(CEventListGE&)>& a_Change);

    QCheckBox* m_pNumber;
    QCheckBox* m_pDate;
    QComboBox* m_pDateOrder;
    QButtonGroup* m_pSeparatorGroup;
    std::array<QRadioButton*, 3> m_Separators{};
    QCheckBox* m_pFourDigitYear;
    QCheckBox* m_pNoLeadingZeros;
    QCheckBox* m_pTime;
    QComboBox* m_pTimeFormat;
    QCheckBox* m_pMarquee;
    CNumEdit* m_pStep;
    CNumEdit* m_pSpeed;
    QCheckBox* m_pHistory;
};
