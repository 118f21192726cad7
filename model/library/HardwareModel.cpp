/*
 * Reads panel descriptions from XML files into CHardwareModel objects and keeps a process-wide
 * index of the files beside the current model. The index holds just the id, path and description
 * of each file; the full content is read from disk when a model is loaded by id or position.
 * HardwareModels scans on demand, so callers need no set-up call. Positions from
 * ListModelDescriptions fit LoadModelByIndex as long as the index is not reset in between.
 */
#include "model/library/HardwareModel.h"

#include "model/diag/Diagnostics.h"
#include "model/library/LibraryDir.h"
#include "model/library/ProcessWide.h"
#include "model/xml/XmlRead.h"

#include <algorithm>

namespace {
QList<HardwareModelEntry>& ModelList()
{
    static QList<HardwareModelEntry> list;
    return list;
}

CProcessWide<CHardwareModel> g_CurrentModel;

void ReportLoadFailure(const QString& a_Path)
{
    Diagnostics::Report(QStringLiteral("Error Load XML: %1").arg(a_Path));
}

// A port is kept only when it offers an interface of its kind.
bool ReadPort(const CXmlNodeWrapper& a_Node, HardwarePort& a_Port)
{
    const auto enabled = [&a_Node](const char* a_Name) {
        return XmlAttrEquals(a_Node, QLatin1String(a_Name), QStringLiteral("Enable"));
    };
    a_Port.id = XmlGetIntAttr(a_Node, QStringLiteral("id"));
    a_Port.type = a_Node.GetValue(QStringLiteral("type"));
    a_Port.devicename = a_Node.GetValue(QStringLiteral("devicename"));
    // Only the flags of the port's own kind are read, so an rs232 attribute on a CAN port has no
    // effect. An unknown type sets no flag, and the port is then rejected below. This relies on
    // a_Port arriving with its flags false.
    if (a_Port.type == QLatin1String("serial")) {
        a_Port.rs232 = enabled("rs232");
        a_Port.rs485_2 = enabled("rs485-2");
        a_Port.rs485_4 = enabled("rs485-4");
    } else if (a_Port.type == QLatin1String("can")) {
        a_Port.can = enabled("can");
    }
    const bool offersInterface = a_Port.rs232 || a_Port.rs485_2 || a_Port.rs485_4 || a_Port.can;
    // A serial port with id 1 and rs485-2 enabled is kept; the same port with id 4 is dropped.
    return a_Port.id >= 0 && a_Port.id <= 3 && offersInterface;
}
}  // namespace

bool CHardwareModel::LoadHardwareCfg(const QString& a_Path)
{
    CXmlDocumentWrapper document;
    // No member is assigned before the document has loaded, which is what keeps the old content on
    // failure.
    if (!document.Load(a_Path)) {
        ReportLoadFailure(a_Path);
        return false;
    }
    const CXmlNodeWrapper root = document.AsNode();
    id = XmlGetIntAttr(root, QStringLiteral("id"));
    name = root.GetValue(QStringLiteral("name"));
    discription = root.GetValue(QStringLiteral("discription"));

    const CXmlNodeWrapper screen = root.FindNode(QStringLiteral("screen"));
    size = screen.GetValue(QStringLiteral("size"));
    resolution_x = XmlGetIntAttr(screen, QStringLiteral("resolution_x"));
    resolution_y = XmlGetIntAttr(screen, QStringLiteral("resolution_y"));
    palette = XmlGetIntAttr(screen, QStringLiteral("palette"));

    const CXmlNodeWrapper hardware = root.FindNode(QStringLiteral("hardware"));
    key = XmlGetIntAttr(hardware, QStringLiteral("key"));
    touch = XmlAttrEquals(hardware, QStringLiteral("touch"), QStringLiteral("true"));
    encoder = XmlAttrEquals(hardware, QStringLiteral("encoder"), QStringLiteral("true"));
    HWFile = root.FindNode(QStringLiteral("HWFile")).GetText();
    HWFile_2 = root.FindNode(QStringLiteral("HWFile_2")).GetText();

    // Keys and ports are appended, so a second load into the same object would add to the old ones
    // without the clearing; the other members are simply overwritten.
    keys.clear();
    const CXmlNodeListWrapper keyNodes = root.FindNode(QStringLiteral("keys")).FindNodes(QStringLiteral("key"));
    for (int i = 0; i < keyNodes.Count(); ++i) {
        const CXmlNodeWrapper node = keyNodes.Node(i);
        keys.append({XmlGetIntAttr(node, QStringLiteral("id")), node.GetValue(QStringLiteral("text"))});
    }

    ports.clear();
    const CXmlNodeListWrapper portNodes = root.FindNodes(QStringLiteral("port"));
    for (int i = 0; i < portNodes.Count(); ++i) {
        // A fresh port for each node, so flags from the node before cannot carry over.
        HardwarePort port;
        if (ReadPort(portNodes.Node(i), port))
            ports.append(port);
    }
    // Stable, so ports with the same id stay in file order and GetPortName finds the one written
    // first.
    std::stable_sort(ports.begin(), ports.end(),
                     [](const HardwarePort& a_Left, const HardwarePort& a_Right) { return a_Left.id < a_Right.id; });
    return true;
}

bool CHardwareModel::LoadModelById(int a_Id)
{
    // When ids repeat, the entry listed first wins. False can mean an unknown id or a listed file
    // that did not load; only the second is reported.
    for (const HardwareModelEntry& entry : HardwareModels()) {
        if (entry.id == a_Id)
            return LoadHardwareCfg(entry.path);
    }
    return false;
}

void CHardwareModel::GetPortName(QString& a_Out, int a_Id) const
{
    // Clearing first makes sure that an unknown id does not leave the caller's earlier text in
    // place.
    a_Out.clear();
    for (const HardwarePort& port : ports) {
        if (port.id == a_Id) {
            a_Out = port.devicename;
            return;
        }
    }
}

int CHardwareModel::FindPortId(const QString& a_DeviceName) const
{
    for (const HardwarePort& port : ports) {
        if (port.devicename == a_DeviceName)
            return port.id;
    }
    return -1;
}

void ScanHardwareModels()
{
    QList<HardwareModelEntry>& list = ModelList();
    // A scan that found nothing is not remembered: the next call searches the folder again and
    // reports files that fail once more.
    if (!list.isEmpty())
        return;
    for (const QString& path : ListLibraryFiles(LibraryPath(QStringLiteral("hardware")), QStringLiteral(".CFG"))) {
        CXmlDocumentWrapper document;
        if (!document.Load(path)) {
            ReportLoadFailure(path);
            // One damaged file costs only its own entry; the scan goes on with the rest.
            continue;
        }
        const CXmlNodeWrapper root = document.AsNode();
        list.append({XmlGetIntAttr(root, QStringLiteral("id")), path, root.GetValue(QStringLiteral("discription"))});
    }
    // Entries with equal ids keep the name order that ListLibraryFiles gave them.
    std::stable_sort(list.begin(), list.end(), [](const HardwareModelEntry& a_Left, const HardwareModelEntry& a_Right) {
        return a_Left.id < a_Right.id;
    });
}

// The result refers to the shared list itself, so ResetHardwareModels empties it for anyone still
// holding the reference.
const QList<HardwareModelEntry>& HardwareModels()
{
    ScanHardwareModels();
    return ModelList();
}

void ListModelDescriptions(QStringList& a_Out)
{
    for (const HardwareModelEntry& entry : HardwareModels())
        a_Out.append(entry.discription);
}

bool LoadModelByIndex(CHardwareModel* a_Model, int a_Index)
{
    const QList<HardwareModelEntry>& list = HardwareModels();
    // A null model is refused in the same way as a position outside the list.
    if (!a_Model || a_Index < 0 || a_Index >= list.size())
        return false;
    return a_Model->LoadHardwareCfg(list[a_Index].path);
}

CHardwareModel& CurrentHardwareModel()
{
    return g_CurrentModel.Get();
}

void ResetHardwareModels()
{
    // With the list empty, the next HardwareModels call scans the folder again.
    ModelList().clear();
    g_CurrentModel.Reset();
}
