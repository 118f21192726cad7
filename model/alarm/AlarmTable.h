#pragma once
// The project's alarms and the panel's alarm settings: font of the alarm
// texts, the alarm screen, pop-up and history. Section 5 of the image:
//
//     0  DWORD n
//     4  WORD  0x8000 (history, always on) + 1 with pop-up
//     6  WORD  alarm screen
//     8  DWORD offset of the text resource of kTimeGlyphText
//    12  n DWORD offsets of the item records
//
// then the time-glyph text, and each item record (aligned to 4) with its text.
#include "model/alarm/AlarmItem.h"

#include <QList>
#include <QString>

#include <vector>

class CArchive;
class CCompileContext;
class CLangDefine;

class CAlarmTable {
public:
    // The glyphs the alarm lists draw numbers, dates and times with.
    static constexpr char16_t kTimeGlyphText[] = u"0123456789:.-/ ";
    static constexpr int kFontSizeCount = 5;

    // Font size index 1, language 0 in that language's face (of the given
    // languages; null: the system's default language), alarm screen 1, pop-up
    // and history on.
    explicit CAlarmTable(const CLangDefine* a_pLanguages = nullptr);
    virtual ~CAlarmTable() = default;
    CAlarmTable(const CAlarmTable&) = default;
    CAlarmTable& operator=(const CAlarmTable&) = default;

    // False (nothing added) when an equal item is in the table already.
    bool AddItem(const CAlarmItem& a_Item);

    // Loading appends the items read. A record of the first version has no
    // font: it takes language 0 of a_pLanguages (the project's, read before).
    void Serialize(CArchive& a_Archive, const CLangDefine* a_pLanguages = nullptr);

    void OnPortReset();
    void OnPortsSwapped(int a_PortA, int a_PortB);

    // Appends the section. a_ScreenNumbers: the project's screens in list
    // order, for the alarm-screen repair (RepairAlarmScreen), which is
    // reported through the context.
    void Compile(CCompileContext& a_Context, const QList<quint16>& a_ScreenNumbers);
    // The offset of the time-glyph text resource.
    quint32 CompileTimeGlyphs(CCompileContext& a_Context) const;
    // An alarm screen that names none of a_ScreenNumbers becomes the first of
    // them (0 when there are none). True when it changed.
    bool RepairAlarmScreen(const QList<quint16>& a_ScreenNumbers);

    // Pixel size of the font size index (8, 12, 16, 24, 32); 0 for an index outside 0-4.
    static int FontSizeToPixels(int a_SizeIndex);
    int GetPixelSize() const { return FontSizeToPixels(m_FontSize); }

    std::vector<CAlarmItem> m_Items;
    int m_FontSize = 1;  // index 0-4
    int m_Language = 0;  // project language whose faces the dialog offers
    QString m_FontFace;
    int m_AlarmScreen = 1;
    bool m_Popup = true;
    bool m_History = true;  // set again by every load and compile
};
