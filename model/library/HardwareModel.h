#pragma once
// One panel model of the installed library (lib/hardware/*.CFG), the
// process-wide list of all models and the model of the open project.
#include <QList>
#include <QString>
#include <QStringList>

struct HardwarePort {
    int id = 0;    // 0-2 serial, 3 CAN
    QString type;  // "serial" or "can"
    QString devicename;
    bool rs232 = false;
    bool rs485_2 = false;
    bool rs485_4 = false;
    bool can = false;
};

struct HardwareKey {
    int id = 0;  // key code
    QString text;
};

struct HardwareModelEntry {
    int id = 0;
    QString path;
    QString discription;
};

class CHardwareModel {
public:
    CHardwareModel() = default;
    virtual ~CHardwareModel() = default;

    // Replaces the content with the description in the file; a file that does
    // not load is reported and leaves the content as it was.
    bool LoadHardwareCfg(const QString& a_Path);
    // Loads the first listed model of this id; false, content kept, when none has it.
    bool LoadModelById(int a_Id);

    // The devicename of the port with this id, or the empty text.
    void GetPortName(QString& a_Out, int a_Id) const;
    // The id of the first port with exactly this devicename, or -1.
    int FindPortId(const QString& a_DeviceName) const;

    int id = -1;
    QString name;
    QString discription;
    QString size;
    int resolution_x = 0;
    int resolution_y = 0;
    int palette = 0;
    int key = 0;
    bool touch = false;
    bool encoder = false;
    QString HWFile;
    QString HWFile_2;
    QList<HardwarePort> ports;  // sorted by id
    QList<HardwareKey> keys;    // file order
};

// Fills the process-wide model list from lib/hardware/*.CFG, sorted by id;
// nothing while the list already holds entries.
void ScanHardwareModels();
// The process-wide model list (scanned first).
const QList<HardwareModelEntry>& HardwareModels();
// Appends the discription of every model, in list order.
void ListModelDescriptions(QStringList& a_Out);
// Loads the a_Index-th model of the list; false for a position outside it.
bool LoadModelByIndex(CHardwareModel* a_Model, int a_Index);
// The model of the open project.
CHardwareModel& CurrentHardwareModel();
// Empties the model list and the current model (tests).
void ResetHardwareModels();
