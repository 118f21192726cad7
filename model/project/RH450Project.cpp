/*
 * Owns the parts of a project and keeps them consistent when it is stored, loaded, renamed or has
 * its ports changed. Serialize marks the project as the one in progress and hands over to Store or
 * Load, which must visit the parts in the same order. Port changes are passed to global settings,
 * alarms, transfers and each screen element, since addresses are spread over all of them. Only the
 * open project goes on to reload the process-wide port descriptions after a swap.
 */
#include "model/project/RH450Project.h"

#include "model/archive/Archive.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/library/PLCConfig.h"
#include "model/library/PLCLibrary.h"
#include "model/notify/Notify.h"
#include "model/project/ProjectPointers.h"
#include "model/strings/StringTable.h"
#include "model/util/PathUtils.h"

#include <algorithm>
#include <set>

IMPLEMENT_SERIAL(CRH450Project, CObject, 1)

CProjectTooNewException::CProjectTooNewException() : m_Message(LoadResString(kIdsProjectTooNew).toUtf8()) {}

void RegisterProjectClasses()
{
    ClassRegistry::Register(CRH450Project::ClassInfo());
    ClassRegistry::Register(CHMIFrame::ClassInfo());
    ClassRegistry::Register(CLangDefineItem::ClassInfo());
    ClassRegistry::Register(CSingleColorBitmapLibItem::ClassInfo());
    for (int code = 0; code < kElementTypeCount; ++code) {
        // Codes without a type, or types without a class, are skipped.
        const CElementType* pType = ElementTypes::Find(code);
        if (pType != nullptr && pType->m_ClassInfo != nullptr)
            ClassRegistry::Register(pType->m_ClassInfo());
    }
}

CRH450Project::CRH450Project()
{
    RegisterProjectClasses();
}

CRH450Project::~CRH450Project()
{
    // Destroying a project that is not the open one must leave the open one in place; otherwise
    // the global pointer would be left dangling.
    if (GetCurrentProject() == this)
        SetCurrentProject(nullptr);
}

void CRH450Project::Serialize(CArchive& a_Archive)
{
    // Elements deep inside the screens find this project's bitmap library through the pointer set
    // here.
    CScopedSerializingProject serializing(this);
    if (a_Archive.IsStoring())
        Store(a_Archive);
    else
        Load(a_Archive);
}

void CRH450Project::Store(CArchive& a_Archive)
{
    a_Archive << kFileVersion << kReaderVersion << qint32(m_ModelId);
    // A property panel may still hold text that belongs in the file.
    CommitPendingEdits();
    a_Archive.WriteBool(m_bShowLabels);
    // The picture elements count their bitmaps again while they are written.
    m_BitmapLib.ResetRefCounts();
    for (CPortCom& port : m_Ports)
        port.Serialize(a_Archive);
    m_PortCan.Serialize(a_Archive);
    m_Languages.Serialize(a_Archive);
    a_Archive.WriteObList(m_Screens);
    m_GlobalSetting.Serialize(a_Archive);
    m_AlarmTable.Serialize(a_Archive, &m_Languages);
    // Has to follow the screens: only after they are written are the bitmap counts, reset above,
    // complete again.
    m_BitmapLib.Serialize(a_Archive);
    m_DataTransferTable.Serialize(a_Archive);
}

void CRH450Project::Load(CArchive& a_Archive)
{
    const quint32 version = a_Archive.ReadDWord();
    // The second number exists only from version 3 on, and the short-circuit keeps older files
    // from losing a field to it. It alone decides: a version 7 file marked 5 still loads, one
    // marked 6 is refused.
    if (version >= 3 && a_Archive.ReadDWord() > kReaderVersion)
        throw CProjectTooNewException();
    m_ModelId = a_Archive.ReadInt();
    // Version 1 has no label flag, so nothing is read and labels are shown.
    m_bShowLabels = version >= 2 ? a_Archive.ReadBool() : true;
    for (CPortCom& port : m_Ports)
        port.Serialize(a_Archive);
    m_PortCan.Serialize(a_Archive);
    // Each record carries its port index; a damaged one must not move a port.
    for (int port = 0; port < kSerialPortCount; ++port)
        m_Ports[size_t(port)].m_PortIndex = port;
    m_PortCan.m_PortIndex = CPortCan::kPortIndex;
    m_Languages.Serialize(a_Archive);
    // The old screens are destroyed before new ones are read, so a failed read leaves the list
    // empty.
    m_Screens.clear();
    m_Screens = a_Archive.ReadObList<CHMIFrame>();
    m_GlobalSetting.Serialize(a_Archive);
    m_AlarmTable.Serialize(a_Archive, &m_Languages);
    // For files before version 4 the library is left as it was, and likewise the transfers before
    // version 5.
    if (version >= 4)
        m_BitmapLib.Serialize(a_Archive);
    if (version >= 5)
        m_DataTransferTable.Serialize(a_Archive);
}

void CRH450Project::SetProjectPath(const QString& a_Path)
{
    m_Path = a_Path;
    // For "C:/work/pump.v2.QVP" the separator is at 7, the folder "C:/work", the name "pump.v2"
    // and the compile file "C:/work/pump.v2.bin~".
    const int separator = int(LastPathSeparator(a_Path));
    const QString folder = a_Path.left(std::max(separator, 0));
    const QString file = a_Path.mid(separator + 1);
    const qsizetype dot = file.lastIndexOf(u'.');
    m_Name = dot >= 0 ? file.left(dot) : QString();
    // A bare file name lies in the current folder, not in the root.
    m_BinPath = (separator >= 0 ? folder + u'/' : QString()) + m_Name + QStringLiteral(".bin~");
}

QString CRH450Project::GetImageFolder() const
{
    const int separator = int(LastPathSeparator(m_Path));
    return (separator >= 0 ? m_Path.left(separator + 1) : QString()) + QStringLiteral("image");
}

CHMIFrame* CRH450Project::FindScreen(quint16 a_Number) const
{
    for (const auto& pScreen : m_Screens)
        if (pScreen->GetID() == a_Number)
            return pScreen.get();
    return nullptr;
}

bool CRH450Project::AddScreen(std::unique_ptr<CHMIFrame> a_pScreen)
{
    // A refused screen is deleted when the parameter goes out of scope, so callers must not keep a
    // raw pointer to it.
    if (a_pScreen == nullptr || FindScreen(a_pScreen->GetID()) != nullptr)
        return false;
    m_Screens.push_back(std::move(a_pScreen));
    SortScreens();
    return true;
}

bool CRH450Project::RemoveScreen(const CHMIFrame* a_pScreen)
{
    // Matches the object itself, not its number. After a successful removal the caller's pointer
    // is dangling.
    const auto it = std::find_if(m_Screens.begin(), m_Screens.end(),
                                 [a_pScreen](const auto& a_pEntry) { return a_pEntry.get() == a_pScreen; });
    if (it == m_Screens.end())
        return false;
    m_Screens.erase(it);
    return true;
}

CHMIFrame* CRH450Project::GetPrevScreen(const CHMIFrame* a_pScreen) const
{
    // Starts at 1 because the first screen has no predecessor; it and a screen not in the list
    // both give null.
    for (size_t i = 1; i < m_Screens.size(); ++i)
        if (m_Screens[i].get() == a_pScreen)
            return m_Screens[i - 1].get();
    return nullptr;
}

CHMIFrame* CRH450Project::GetNextScreen(const CHMIFrame* a_pScreen) const
{
    // Written as i + 1 < size because size - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < m_Screens.size(); ++i)
        if (m_Screens[i].get() == a_pScreen)
            return m_Screens[i + 1].get();
    return nullptr;
}

quint16 CRH450Project::FirstFreeScreenNumber(bool a_bOldProjectMode) const
{
    std::set<quint16> taken;
    for (const auto& pScreen : m_Screens)
        taken.insert(pScreen->GetID());
    // With 1, 2 and 4 taken the result is 3. In old project mode, with 65535 taken, the 16-bit
    // increment wraps and the result is 0. If all 65536 numbers are taken, the search ends where
    // it began.
    const quint16 first = a_bOldProjectMode ? 0xFFFF : 1;
    quint16 number = first;
    // Bounded: a file can hold every number.
    for (int tries = 0; tries <= 0xFFFF && taken.count(number) != 0; ++tries)
        ++number;
    return number;
}

void CRH450Project::SortScreens()
{
    // Loading does not check for duplicate numbers; a stable sort keeps such screens in their
    // existing order.
    std::stable_sort(m_Screens.begin(), m_Screens.end(),
                     [](const auto& a_pLeft, const auto& a_pRight) { return a_pLeft->GetID() < a_pRight->GetID(); });
}

CPortCom* CRH450Project::GetPort(int a_Port)
{
    return a_Port >= 0 && a_Port < kSerialPortCount ? &m_Ports[size_t(a_Port)] : nullptr;
}

const CPortCom* CRH450Project::GetPort(int a_Port) const
{
    return a_Port >= 0 && a_Port < kSerialPortCount ? &m_Ports[size_t(a_Port)] : nullptr;
}

bool CRH450Project::IsPortEnabled(int a_Port) const
{
    if (const CPortCom* pPort = GetPort(a_Port))
        return pPort->m_Enabled != 0;
    // Port 3 is answered by the CAN port; any other number outside 0-2 counts as disabled.
    return a_Port == CPortCan::kPortIndex && m_PortCan.m_Enabled != 0;
}

void CRH450Project::ResetPortAddresses()
{
    m_GlobalSetting.OnPortReset();
    m_AlarmTable.OnPortReset();
    m_DataTransferTable.OnPortReset();
    for (const auto& pScreen : m_Screens)
        for (const auto& pPart : pScreen->GetPartList())
            pPart->OnPortReset();
    NotifyActiveView(ENotifyMessage::RefreshControls);
}

void CRH450Project::SwapSerialPorts(int a_PortA, int a_PortB)
{
    if (a_PortA == a_PortB)
        return;
    // Both ports are checked before the first address is touched, so a refusal leaves no half-done
    // swap.
    if (GetPort(a_PortA) == nullptr || GetPort(a_PortB) == nullptr)
        throw CPortSwapException();
    m_GlobalSetting.OnPortsSwapped(a_PortA, a_PortB);
    m_AlarmTable.OnPortsSwapped(a_PortA, a_PortB);
    m_DataTransferTable.OnPortsSwapped(a_PortA, a_PortB);
    for (const auto& pScreen : m_Screens)
        for (const auto& pPart : pScreen->GetPartList())
            pPart->OnPortsSwapped(a_PortA, a_PortB);
    GetPort(a_PortA)->SwapWith(*GetPort(a_PortB));
    // The shared descriptions, the modified flag and the view belong to the open project, so a
    // swap in another one ends here.
    if (GetCurrentProject() != this)
        return;
    // The descriptions still hold the protocols from before the swap and must be reloaded before
    // the view is rebuilt from them.
    LoadPortConfigs();
    SetActiveDocModified(true);
    NotifyActiveView(ENotifyMessage::RebuildTree);
    NotifyActiveView(ENotifyMessage::RefreshControls);
}

void CRH450Project::LoadPortConfigs() const
{
    const CPLCLibrary& library = GetPLCLibrary();
    // Ports not in use are loaded as well, by whatever protocol id they hold.
    for (int port = 0; port < kSerialPortCount; ++port)
        library.LoadPLCConfig(GetPortConfig(port), m_Ports[size_t(port)].m_ProtocolId);
    library.LoadPLCConfig(GetPortConfig(CPortCan::kPortIndex), m_PortCan.m_ProtocolId);
}
