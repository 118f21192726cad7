#include "model/compiler/ProjectCompiler.h"

#include "format/ImageLayout.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/diag/Diagnostics.h"
#include "model/library/HardwareModel.h"
#include "model/project/RH450Project.h"
#include "model/strings/StringTable.h"

#include <QList>

namespace {
// One entry per serial port plus one for the CAN port, which has the last index.
constexpr int kPortTableEntries = CRH450Project::kSerialPortCount + 1;
// A screen record holds width - 1 and height - 1 in one byte each.
constexpr int kMaxDisplayPixels = 256;

// The lower bound matters as much as the upper: 256 is stored as 255 and 1 as 0, while 0 would
// need -1.
bool FitsScreenRecord(int a_Pixels)
{
    return a_Pixels >= 1 && a_Pixels <= kMaxDisplayPixels;
}
}  // namespace

CProjectCompiler::CProjectCompiler()
{
    Reset();
}

CProjectCompiler::~CProjectCompiler()
{
    Reset();
}

// Only the pointers are dropped; the project and the image belong to the caller.
void CProjectCompiler::Reset()
{
    m_pProject = nullptr;
    m_pImage = nullptr;
}

QSize CProjectCompiler::ModelDisplaySize(int a_ModelId)
{
    CHardwareModel model;
    if (!model.LoadModelById(a_ModelId)) {
        Diagnostics::Report(FormatResStringWithArg(kIdsCompileModelNotInstalled, a_ModelId));
        return {};
    }
    if (!FitsScreenRecord(model.resolution_x) || !FitsScreenRecord(model.resolution_y)) {
        Diagnostics::Report(
            FormatResStringWithArgs(kIdsCompileDisplayNotSupported, model.resolution_x, model.resolution_y));
        return {};
    }
    return QSize(model.resolution_x, model.resolution_y);
}

bool CProjectCompiler::Compile(CRH450Project& a_Project, QByteArray& a_Image)
{
    const QSize display = ModelDisplaySize(a_Project.GetModelId());
    // The caller's image is emptied here, so a failed compile cannot leave the previous image
    // behind looking like a result.
    if (display.isEmpty()) {
        a_Image.clear();
        return false;
    }
    Compile(a_Project, a_Image, display);
    return true;
}

void CProjectCompiler::Compile(CRH450Project& a_Project, QByteArray& a_Image, QSize a_DisplaySize)
{
    m_pProject = &a_Project;
    m_pImage = &a_Image;
    // Sorting comes before anything is written, because the screen table and the alarm section's
    // list of screen numbers both follow this order.
    m_pProject->SortScreens();

    // Fresh dictionaries: nothing of an earlier compile is pointed at.
    CCompileContext context;
    context.SetProject(m_pProject);
    // Once per compile, before the trend graphs ask it for their buffers.
    m_pProject->GetTrendSampleTable().Rebuild(*m_pProject);
    context.SetDisplaySize(a_DisplaySize);
    QByteArray& image = context.Image();
    // The header fields are appended in file order. Total length, sum and directory start as 0 and
    // are overwritten later, so every section offset is already final when it is taken.
    AppendBytes(image, ImageLayout::kMagic, ImageLayout::kMagicLength);
    AppendSingleByte(image, 0);
    AppendDWord(image, ImageLayout::kFormatNumber);
    AppendDWord(image, 0);  // total length
    AppendDWord(image, 0);  // sum
    AppendDWord(image, ImageLayout::kHeaderLength);
    AppendBytesRepeated(image, kZeroDWord, 4, ImageLayout::kDirectoryEntries);

    for (int slot = 0; slot < int(ImageLayout::kDirectoryEntries); ++slot) {
        // Padding goes before start is taken, so it never counts as section content. The first
        // section begins at 24 + 7 * 4 = 52; if it writes 10 bytes it ends at 62, and the next one
        // starts at 64.
        PadTo4(image);
        const qsizetype start = image.size();
        CompileSection(slot, context);
        // A section that appended nothing keeps directory entry 0. Slot 3, for example, has its
        // entry at 24 + 4 * 3 = 36.
        if (image.size() != start)
            WriteDWordAt(image, ImageLayout::kHeaderLength + 4 * slot, quint32(start));
    }

    // The sum has to be the last value computed: it covers the bytes from 24 on, which include the
    // directory entries patched in the loop. The total length and the sum itself lie before 24 and
    // do not affect it.
    WriteDWordAt(image, ImageLayout::kTotalLengthOffset, quint32(image.size()));
    WriteDWordAt(image, ImageLayout::kSumOffset, ImageSum(image));
    // The caller's array is replaced only now, when the image is complete; the context it is moved
    // from ends with this call.
    a_Image = std::move(image);
}

quint32 CProjectCompiler::ImageSum(const QByteArray& a_Image)
{
    return ImageLayout::ContentSum(reinterpret_cast<const std::uint8_t*>(a_Image.constData()), size_t(a_Image.size()));
}

void CProjectCompiler::CompileSection(int a_Slot, CCompileContext& a_Context)
{
    switch (a_Slot) {
    case ImageLayout::kSlotSystemSettings:
        m_pProject->GetGlobalSetting().Compile(a_Context);
        break;
    case ImageLayout::kSlotComPorts:
        CompilePortTable(a_Context);
        break;
    case ImageLayout::kSlotScreens:
        CompileScreenTable(a_Context);
        break;
    case ImageLayout::kSlotTrendBuffers:
        m_pProject->GetTrendSampleTable().Compile(a_Context);
        break;
    // The alarm table receives the IDs of the existing screens, in sorted order, to compile
    // against.
    case ImageLayout::kSlotAlarms: {
        QList<quint16> screenNumbers;
        for (const auto& pScreen : m_pProject->GetScreens())
            screenNumbers.append(pScreen->GetID());
        m_pProject->GetAlarmTable().Compile(a_Context, screenNumbers);
        break;
    }
    case ImageLayout::kSlotTransfers:
        m_pProject->GetDataTransferTable().Compile(a_Context);
        break;
    default:  // reserved
        break;
    }
}

// Writes the count of enabled ports, one offset per counted port, then the port blocks.
void CProjectCompiler::CompilePortTable(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    int enabled = 0;
    for (int port = 0; port < kPortTableEntries; ++port)
        enabled += m_pProject->IsPortEnabled(port) ? 1 : 0;
    AppendDWord(image, quint32(enabled));
    const qsizetype table = image.size();
    AppendBytesRepeated(image, kZeroDWord, 4, enabled);

    // Only serial ports write blocks; a counted CAN port leaves its entry 0.
    int nextEntry = 0;
    // Entries are filled in the order blocks are written, not by port number: if port 0 writes
    // nothing and port 1 does, port 1 takes entry 0. The check against enabled keeps an extra
    // block from writing past the table.
    const auto place = [&](auto& a_Port) {
        const qsizetype start = image.size();
        a_Port.Compile(image);
        if (image.size() != start && nextEntry < enabled)
            WriteDWordAt(image, table + 4 * nextEntry++, quint32(start));
    };
    for (int port = 0; port < CRH450Project::kSerialPortCount; ++port)
        place(*m_pProject->GetPort(port));
    place(m_pProject->GetCanPort());
}

void CProjectCompiler::CompileScreenTable(CCompileContext& a_Context)
{
    QByteArray& image = a_Context.Image();
    const auto& screens = m_pProject->GetScreens();
    AppendDWord(image, quint32(screens.size()));
    const qsizetype table = image.size();
    AppendBytesRepeated(image, kZeroDWord, 4, qsizetype(screens.size()));
    for (size_t i = 0; i < screens.size(); ++i) {
        // The offset is stored before the screen compiles, because the record starts at the
        // current end. With two screens and the count at 100, the table is at 104 and the first
        // screen at 112.
        WriteDWordAt(image, table + 4 * qsizetype(i), quint32(image.size()));
        screens[i]->Compile(a_Context);
    }
}
