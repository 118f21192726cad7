#pragma once
// One state of a dynamic text: the register value that selects it (typed in
// a data mode) and the text shown for that value. An empty value text leaves
// the state unused.
#include "model/archive/RuntimeClass.h"
#include "model/util/DataMode.h"

#include <QString>

#include <memory>

class CTextItem : public CObject {
    DECLARE_SERIAL(CTextItem)
public:
    // Emptying the value text empties the display text too.
    void SetValueText(const QString& a_Text);
    QString GetValueText() const { return m_ValueText; }
    void SetText(const QString& a_Text) { m_Text = a_Text; }
    QString GetText() const { return m_Text; }
    int GetDataMode() const { return m_DataMode; }
    void SetDataMode(int a_Mode) { m_DataMode = a_Mode; }
    // The value text read in the item's data mode.
    qint64 GetValue() const;
    bool IsUsed() const { return !m_ValueText.isEmpty(); }
    // Empties both texts; the data mode stays.
    void Clear();

    std::unique_ptr<CTextItem> Clone() const;
    void CopyFrom(const CTextItem& a_Other);

    // Version, display text, data mode, value text; written by its owner
    // without a class record.
    void Serialize(CArchive& a_Archive) override;

private:
    int m_DataMode = DataMode::Dec;
    QString m_ValueText;
    QString m_Text;
};
