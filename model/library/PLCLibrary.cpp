#include "model/library/PLCLibrary.h"

#include "model/diag/Diagnostics.h"
#include "model/library/LibraryDir.h"
#include "model/library/PLCConfig.h"
#include "model/library/ProcessWide.h"
#include "model/strings/StringTable.h"
#include "model/xml/XmlRead.h"

#include <algorithm>

namespace {
// A maker's folder is one name inside lib/plc; the index must not lead elsewhere.
bool IsPlainFolderName(const QString& a_Dir)
{
    // An empty name or "." would make the scan read lib/plc itself, and ".." the folder above it.
    // Both separators are refused because LibraryPath accepts either.
    return !a_Dir.isEmpty() && a_Dir != QLatin1String(".") && a_Dir != QLatin1String("..") && !a_Dir.contains(u'/') &&
           !a_Dir.contains(u'\\');
}
}  // namespace

CPLCLibrary::CPLCLibrary()
{
    LoadIndex();
}

void CPLCLibrary::LoadIndex()
{
    const QString path = LibraryPath(QStringLiteral("plc/index.CFG"));
    CXmlDocumentWrapper document;
    // Without an index the library stays empty but usable: the lists have no items and each lookup
    // reports no match.
    if (!document.Load(path)) {
        Diagnostics::Report(QStringLiteral("Error Load XML: %1").arg(path));
        return;
    }
    const CXmlNodeListWrapper makers = document.AsNode().FindNodes(QStringLiteral("manufacturer"));
    for (int i = 0; i < makers.Count(); ++i) {
        const CXmlNodeWrapper node = makers.Node(i);
        ManufacturerEntry maker;
        // The key is spelled as it is looked up in the index; changing it here would lose the
        // makers' names.
        maker.description = node.GetValue(QStringLiteral("discription"));
        maker.dir = node.GetValue(QStringLiteral("dir"));
        // Scanned before the entry is moved into the list. A maker whose folder is refused or
        // holds no descriptions is still added, with no protocols, so positions keep following the
        // index.
        ScanManufacturer(maker);
        m_Manufacturers.append(std::move(maker));
    }
}

void CPLCLibrary::ScanManufacturer(ManufacturerEntry& a_Maker)
{
    if (!IsPlainFolderName(a_Maker.dir)) {
        Diagnostics::Report(FormatResStringWithText(kIdsBadProtocolFolder, a_Maker.dir));
        return;
    }
    const QString folder = LibraryPath(QStringLiteral("plc/") + a_Maker.dir);
    for (const QString& path : ListLibraryFiles(folder, QStringLiteral(".CFG"))) {
        CXmlDocumentWrapper document;
        if (!document.Load(path)) {
            Diagnostics::Report(QStringLiteral("Error Load XML: %1").arg(path));
            continue;
        }
        const CXmlNodeWrapper root = document.AsNode();
        const int id = XmlGetIntAttr(root, QStringLiteral("ID"));
        // The first description of an id keeps it everywhere, so the protocol
        // the lists show is the one that loads and owns the driver images.
        if (m_PathById.contains(id)) {
            Diagnostics::Report(
                FormatResText(LoadResString(kIdsDuplicateProtocolId), {id, path, m_PathById.value(id)}));
            continue;
        }
        a_Maker.plcs.append({id, root.GetValue(QStringLiteral("PLCName")), path});
        m_PathById.insert(id, path);
    }
    std::stable_sort(a_Maker.plcs.begin(), a_Maker.plcs.end(),
                     [](const PLCEntry& a_Left, const PLCEntry& a_Right) { return a_Left.ID < a_Right.ID; });
}

// The one range check behind the path lookups; null means that either position is outside its
// list. The pointer leads into m_Manufacturers and is not owned by the caller.
const PLCEntry* CPLCLibrary::Entry(int a_Maker, int a_Plc) const
{
    if (a_Maker < 0 || a_Maker >= m_Manufacturers.size())
        return nullptr;
    const QList<PLCEntry>& plcs = m_Manufacturers[a_Maker].plcs;
    if (a_Plc < 0 || a_Plc >= plcs.size())
        return nullptr;
    return &plcs[a_Plc];
}

void CPLCLibrary::ListManufacturers(QStringList& a_Out) const
{
    for (const ManufacturerEntry& maker : m_Manufacturers)
        a_Out.append(maker.description);
}

void CPLCLibrary::ListPLCs(int a_Maker, QStringList& a_Out) const
{
    if (a_Maker < 0 || a_Maker >= m_Manufacturers.size())
        return;
    for (const PLCEntry& plc : m_Manufacturers[a_Maker].plcs)
        a_Out.append(plc.PLCName);
}

QString CPLCLibrary::GetCfgPath(int a_Maker, int a_Plc) const
{
    const PLCEntry* entry = Entry(a_Maker, a_Plc);
    return entry ? entry->path : QString();
}

QString CPLCLibrary::GetProtocolBinPath(int a_Maker, int a_Plc, int a_Port) const
{
    const PLCEntry* entry = Entry(a_Maker, a_Plc);
    if (!entry)
        return {};
    // The last four characters are the ".CFG" that the scan required, in whatever case. For port
    // 1, "abc.CFG" gives "abc_1.bin". The port is not checked, and the file named need not exist.
    return ResolveFileName(entry->path.chopped(4) + QStringLiteral("_%1.bin").arg(a_Port));
}

// The file is opened again here, so false can also mean that a known description no longer loads.
bool CPLCLibrary::LoadPLCConfig(CPLCConfig* a_Config, int a_Id) const
{
    const auto found = m_PathById.constFind(a_Id);
    if (found == m_PathById.constEnd() || !a_Config)
        return false;
    return a_Config->LoadCfg(found.value());
}

bool CPLCLibrary::FindPLCIndex(int a_Id, int* a_Maker, int* a_Plc) const
{
    for (int m = 0; m < m_Manufacturers.size(); ++m) {
        const QList<PLCEntry>& plcs = m_Manufacturers[m].plcs;
        for (int p = 0; p < plcs.size(); ++p) {
            if (plcs[p].ID == a_Id) {
                // A caller may pass null for a position it doesn't need. When no protocol matches,
                // neither target is written.
                if (a_Maker)
                    *a_Maker = m;
                if (a_Plc)
                    *a_Plc = p;
                return true;
            }
        }
    }
    return false;
}

namespace {
CProcessWide<CPLCLibrary> g_Library;
}

CPLCLibrary& GetPLCLibrary()
{
    // The first call reads the index and the descriptions from disk, so it takes far longer than
    // later ones.
    return g_Library.Get();
}

void ResetPLCLibrary()
{
    // References and entry pointers taken from the old library are invalid after this.
    g_Library.Reset();
}
