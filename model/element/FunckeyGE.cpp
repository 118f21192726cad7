#include "model/element/FunckeyGE.h"

#include "format/ImageLayout.h"
#include "model/archive/Archive.h"
#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/library/HardwareModel.h"
#include "model/library/LibraryDir.h"

#include <QPainter>

IMPLEMENT_SERIAL(CFunckeyGE, CGraphElement, 0)

namespace {

constexpr quint32 kArchiveVersion = 2;
// Version 1 records have no keep level.
constexpr quint32 kFirstVersionWithKeepLevel = 2;

constexpr QRgb kTouchAreaFrameColour = qRgb(0, 0, 255);
// The picture states of the editor's key files.
constexpr int kStateNormal = 0;
constexpr int kStateReversed = 1;
constexpr int kStateHidden = 2;

// Key record: the address is data item 1; one option word.
constexpr quint8 kPictureTextCount = 1;

// The first word of the action record.
constexpr int kActionCodeShift = 8;
constexpr int kKeyCodeShift = 16;
constexpr quint32 kKeyCodeMask = 0x3F;
constexpr quint32 kActionReverse = 1u << 22;
constexpr quint32 kActionOnPress = 1u << 23;
constexpr quint32 kActionKeepLevel = 1u << 24;
// The focus key's whole action record: length 1, action code 240.
constexpr quint32 kFocusKeyAction = 0xF001;
// The mode is added to the base, so a bit mode of 16 or more would run into the word codes.
constexpr int kBitActionBase = 16;
constexpr int kWordActionBase = 32;

// How many parameters (value, limit, delay, interval) a word mode takes.
int WordParameterCount(int a_Mode)
{
    // The count takes a prefix of value, limit, delay, interval: 1 is the value alone, 2 adds the
    // limit, 4 takes them all. An unlisted mode gets 0, and its record is then a single word.
    switch (a_Mode) {
    case CWordSet::SetValue:
    case CWordSet::SetWhenScreenOpens:
    case CWordSet::SetWhenScreenCloses:
        return 1;
    case CWordSet::Add:
    case CWordSet::Subtract:
        return 2;
    case CWordSet::RepeatAdd:
    case CWordSet::RepeatSubtract:
    case CWordSet::AddWrapping:
    case CWordSet::RepeatAddWrapping:
        return 4;
    default:
        return 0;
    }
}

QString ComponentPath(const QString& a_FileName)
{
    return LibraryPath(QStringLiteral("component/funckey/") + a_FileName);
}

}  // namespace

CFunckeyGE::CFunckeyGE() : CGraphElement(kTypeFunctionKey)
{
    const QList<HardwareKey>& keys = CurrentHardwareModel().keys;
    m_KeyCode = keys.isEmpty() ? kTouchOnlyKey : keys.first().id;
    m_Addr.Reset(CAddr::WidthBit, false);
    RecalcSize();
}

void CFunckeyGE::SetFontSize(int a_SizeIndex)
{
    m_SizeIndex = a_SizeIndex;
    RecalcSize();
}

void CFunckeyGE::SetHandPicture(bool a_bOn)
{
    m_bHandPicture = a_bOn;
    RecalcSize();
}

int CFunckeyGE::GetPixelSize() const
{
    return ElementPixelSize(m_SizeIndex);
}

void CFunckeyGE::RecalcSize()
{
    if (IsFocusOnlyKey())
        return;
    SetHeight(GetPixelSize());
    SetWidth(m_bHandPicture ? 2 * GetPixelSize() : GetPixelSize());
}

QString CFunckeyGE::GetImagePath() const
{
    // Hidden wins over reversed. Key code 7, reversed, at size index 2 gives FUNCKEY7_1_16.dat.
    const int state = m_bHidden ? kStateHidden : (IsReverse() ? kStateReversed : kStateNormal);
    return ComponentPath(QStringLiteral("FUNCKEY%1_%2_%3.dat").arg(m_KeyCode).arg(state).arg(GetPixelSize()));
}

QString CFunckeyGE::GetHandImagePath() const
{
    const int state = IsReverse() ? kStateReversed : kStateNormal;
    return ComponentPath(QStringLiteral("HAND_%1_%2.dat").arg(state).arg(GetPixelSize()));
}

int CFunckeyGE::GetInputOrder() const
{
    // The last test matters for a hidden focus key, which keeps its place in the order.
    if ((m_bHidden || m_KeyCode == kTouchOnlyKey) && !IsFocusOnlyKey())
        return kNoInputOrder;
    const int order = CGraphElement::GetInputOrder();
    return order == kNoInputOrder ? 1 : order;
}

void CFunckeyGE::Serialize(CArchive& a_Archive)
{
    // The order of the fields is the record format, so both branches must match. A new field needs
    // a higher version and a test on reading, as the keep level has.
    CGraphElement::Serialize(a_Archive);
    if (a_Archive.IsStoring()) {
        a_Archive << kArchiveVersion;
        a_Archive.WriteBool(m_bDefined);
        a_Archive << qint32(m_StoredValue) << qint32(m_KeyCode) << qint32(m_ActionKind) << qint32(m_SizeIndex)
                  << qint32(m_PasswordLevel);
        a_Archive.WriteBool(m_bHandPicture);
        a_Archive.WriteBool(m_bHidden);
        a_Archive.WriteBool(m_bKeepLevel);
    } else {
        const quint32 version = a_Archive.ReadDWord();
        m_bDefined = a_Archive.ReadBool();
        m_StoredValue = a_Archive.ReadInt();
        m_KeyCode = a_Archive.ReadInt();
        m_ActionKind = a_Archive.ReadInt();
        // The stored width and height stay as they are.
        m_SizeIndex = a_Archive.ReadInt();
        m_PasswordLevel = a_Archive.ReadInt();
        m_bHandPicture = a_Archive.ReadBool();
        m_bHidden = a_Archive.ReadBool();
        // A version 1 record has no byte here; reading one would take the first byte of the
        // address that follows and shift everything after it.
        m_bKeepLevel = version >= kFirstVersionWithKeepLevel ? a_Archive.ReadBool() : false;
    }
    m_Addr.Serialize(a_Archive);
    m_JumpFrame.Serialize(a_Archive);
    m_BitSet.Serialize(a_Archive);
    m_WordSet.Serialize(a_Archive);
}

std::unique_ptr<CGraphElement> CFunckeyGE::Clone() const
{
    return CloneOf(*this);
}

void CFunckeyGE::CopyFrom(const CGraphElement& a_Other)
{
    CGraphElement::CopyFrom(a_Other);
    const auto* pKey = dynamic_cast<const CFunckeyGE*>(&a_Other);
    // By now an element of another class has given its base part; the key's own fields stay as
    // they were.
    if (pKey == nullptr)
        return;
    m_bDefined = pKey->m_bDefined;
    m_StoredValue = pKey->m_StoredValue;
    m_KeyCode = pKey->m_KeyCode;
    m_ActionKind = pKey->m_ActionKind;
    m_SizeIndex = pKey->m_SizeIndex;
    m_PasswordLevel = pKey->m_PasswordLevel;
    m_bHandPicture = pKey->m_bHandPicture;
    m_bHidden = pKey->m_bHidden;
    m_bKeepLevel = pKey->m_bKeepLevel;
    m_Addr.CopyFrom(pKey->m_Addr);
    m_JumpFrame.CopyFrom(pKey->m_JumpFrame);
    m_BitSet.CopyFrom(pKey->m_BitSet);
    m_WordSet.CopyFrom(pKey->m_WordSet);
}

QByteArray CFunckeyGE::BuildActionRecord() const
{
    QByteArray record;
    if (IsFocusOnlyKey()) {
        AppendDWord(record, kFocusKeyAction);
        return record;
    }
    int code = 0;
    QList<qint32> parameters;
    switch (m_ActionKind) {
    case ActionBit:
        code = kBitActionBase + m_BitSet.m_Mode;
        break;
    case ActionWord: {
        code = kWordActionBase + m_WordSet.m_Mode;
        const qint32 all[] = {m_WordSet.m_Value, m_WordSet.m_Limit, m_WordSet.m_Delay, m_WordSet.m_Interval};
        parameters = QList<qint32>(all, all + WordParameterCount(m_WordSet.m_Mode));
        break;
    }
    default:
        code = m_JumpFrame.GetMode();
        if (code == CJumpFrame::ToScreen)
            parameters.append(m_JumpFrame.GetTargetScreen());
        break;
    }
    quint32 first = quint32(1 + parameters.size()) | (quint32(code & 0xFF) << kActionCodeShift) |
                    ((quint32(m_KeyCode) & kKeyCodeMask) << kKeyCodeShift);
    if (IsReverse())
        first |= kActionReverse;
    // Whatever the key's action: the panel reads the flag only where it matters.
    if (m_WordSet.m_bActOnPress)
        first |= kActionOnPress;
    if (m_bKeepLevel)
        first |= kActionKeepLevel;
    AppendDWord(record, first);
    for (qint32 parameter : parameters)
        AppendDWord(record, quint32(parameter));
    return record;
}

void CFunckeyGE::Compile(CCompileContext& a_Context)
{
    // m_KeyCode can be written without a setter, so the size may be out of date, and the head
    // takes its right and bottom edges from it.
    RecalcSize();
    QByteArray& image = a_Context.Image();
    const bool bOperation = !IsFocusOnlyKey() && (m_ActionKind == ActionBit || m_ActionKind == ActionWord);
    const bool bPicture = m_KeyCode != kTouchOnlyKey && !IsFocusOnlyKey();
    // A count of 1 promises an address record directly after the head, so this condition and the
    // one on m_Addr.Compile must stay the same.
    CompileHead(image, bOperation ? 1 : 0, bOperation ? ImageLayout::kItemMaskSecond : 0);
    if (bOperation)
        m_Addr.Compile(image);
    // The slot is an offset, which stays valid while the image grows; a pointer might not.
    const qsizetype tableSlot = CompileOptionMask(image, bPicture ? ImageLayout::kOptionTextTable : 0);
    image.append(BuildActionRecord());
    AppendDWord(image, AccessWord(m_PasswordLevel));
    // The table comes after the access word so that its data does not split the record. A hidden
    // key gets 0, which its slot already holds.
    if (bPicture) {
        const quint32 table = CompileKeyImage(a_Context);
        WriteDWordAt(a_Context.Image(), tableSlot, table);
    }
}

QString CFunckeyGE::KeyFileName() const
{
    // State 0 even for a reversed key: reversal reaches the image as kActionReverse in the action
    // record, so both looks share one picture.
    return QStringLiteral("FUNCKEY%1_0_%2.dat").arg(m_KeyCode).arg(GetPixelSize());
}

QString CFunckeyGE::HandFileName() const
{
    return m_bHandPicture ? QStringLiteral("HAND_0_%1.dat").arg(GetPixelSize()) : QString();
}

quint32 CFunckeyGE::CompileKeyImage(CCompileContext& a_Context)
{
    if (m_bHidden)
        return 0;
    const QString keyFile = KeyFileName();
    const QString handFile = HandFileName();
    // The prefix keeps this key apart from the one CompileImageFiles puts in the same map. Without
    // a hand it ends in an underscore.
    const QString key = QStringLiteral("FUNCKEY_IMAGE_") + keyFile + u'_' + handFile;
    if (const auto offset = a_Context.SharedTextMap().Find(key))
        return *offset;
    // The count byte and an empty slot go in first, since CompileImagePair may append data of its
    // own; the slot at table + 1 then takes the offset it returns.
    const quint32 table = a_Context.End();
    AppendSingleByte(a_Context.Image(), kPictureTextCount);
    AppendBytes(a_Context.Image(), kZeroDWord, 4);
    WriteDWordAt(a_Context.Image(), table + 1, CompileImagePair(a_Context, keyFile, handFile));
    a_Context.SharedTextMap().Insert(key, table);
    return table;
}

quint32 CFunckeyGE::CompileImagePair(CCompileContext& a_Context, const QString& a_KeyFile,
                                     const QString& a_HandFile) const
{
    const QString key = QStringLiteral("FUNC_KEY_IMAGE_FILE_") + a_KeyFile.toUpper() + u'_' + a_HandFile;
    if (const auto offset = a_Context.SharedObjectMap().Find(key))
        return *offset;
    const quint32 resource = a_Context.End();
    AppendSingleByte(a_Context.Image(), ImageLayout::kKindText);
    AppendBytes(a_Context.Image(), kZeroDWord, 4);
    WriteDWordAt(a_Context.Image(), resource + 1, CompileImageFiles(a_Context, key, a_KeyFile, a_HandFile));
    a_Context.SharedObjectMap().Insert(key, resource);
    return resource;
}

quint32 CFunckeyGE::CompileImageFiles(CCompileContext& a_Context, const QString& a_Key, const QString& a_KeyFile,
                                      const QString& a_HandFile) const
{
    if (const auto offset = a_Context.SharedTextMap().Find(a_Key))
        return *offset;
    // The hand stands left of the key: its glyph comes first.
    QStringList files;
    if (!a_HandFile.isEmpty())
        files.append(a_HandFile);
    files.append(a_KeyFile);
    const quint32 table = a_Context.End();
    AppendSingleByte(a_Context.Image(), quint8(files.size()));
    // With the hand the table takes 1 + 2 * 4 = 9 bytes, with slots at table + 1 and table + 5.
    // They are reserved before the first glyph is added, so that glyph data cannot land between
    // them.
    AppendBytesRepeated(a_Context.Image(), kZeroDWord, 4, files.size());
    for (qsizetype i = 0; i < files.size(); ++i)
        WriteDWordAt(a_Context.Image(), table + 1 + 4 * i, AddBitmapFileAsChar(a_Context, ComponentPath(files[i])));
    a_Context.SharedTextMap().Insert(a_Key, table);
    return table;
}

void CFunckeyGE::Draw(QPainter& a_Painter)
{
    RecalcSize();
    if (IsFocusOnlyKey() || m_KeyCode == kTouchOnlyKey) {
        DrawDottedFrame(a_Painter, kTouchAreaFrameColour);
    } else if (m_bHandPicture) {
        const CRect canvas = GetCanvasRect();
        // With the hand the width is twice the height, so both halves are square: at size index 2
        // the canvas rectangle is 64 x 32 and splits 32 from its left.
        const int middle = canvas.left + canvas.Width() / 2;
        DrawBitmapFileInRect(a_Painter, GetHandImagePath(), CRect(canvas.left, canvas.top, middle, canvas.bottom));
        DrawBitmapFileInRect(a_Painter, GetImagePath(), CRect(middle, canvas.top, canvas.right, canvas.bottom));
    } else {
        DrawBitmapFile(a_Painter, GetImagePath());
    }
    DrawLabel(a_Painter);
}

void CFunckeyGE::OnPortReset()
{
    // Passed on for every action kind, so the address stays in step even while the key is set to a
    // jump and does not compile it.
    m_Addr.OnPortReset();
}

void CFunckeyGE::OnPortsSwapped(int a_PortA, int a_PortB)
{
    m_Addr.OnPortsSwapped(a_PortA, a_PortB);
}
