// Writes the sample project that a new user opens first: a kd2207 panel
// (192 x 64) talking Modbus RTU on COM0, with two screens of lamps and
// static texts that lead to each other with the up and down keys.
//
//     qv_sample_project <project file>.QVP
//
// The project is built with the model code and saved as the editor saves it,
// so it always matches the project file format of this build.
#include "model/address/Addr.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/frame/HMIFrame.h"
#include "model/lang/LangDefine.h"
#include "model/project/ProjectFile.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int kModelKd2207 = 1;
constexpr int kModbusRtuMaster = 1;
constexpr LANGID kChineseSimplified = 0x0804;
constexpr int kSize12 = 1;
constexpr int kSize16 = 2;

struct CLampRow {
    const char* m_pLabel;  // UTF-8
    int m_Coil;            // Modbus coil 0X
    bool m_bFlash;
};

CAddr Coil(int a_Address)
{
    CAddr address;
    address.SetWidth(CAddr::WidthBit);
    address.SetPort(0);
    address.SetStation(1);
    address.SetRegName(QStringLiteral("0X"));
    address.SetAddress(a_Address);
    // A coil is one bit of its own: no sub-address, as the address page keeps it.
    address.SetHasSubAddress(false);
    address.SetLength(1);
    return address;
}

std::unique_ptr<CStaticText> Text(const char* a_pText, int a_SizeIndex, QPoint a_At)
{
    auto pText = std::make_unique<CStaticText>();
    pText->SetSizeIndex(a_SizeIndex);
    pText->SetText(QString::fromUtf8(a_pText));
    pText->MoveTo(a_At);
    return pText;
}

// A title line, then one lamp per row with its label at its left.
std::unique_ptr<CHMIFrame> Screen(quint16 a_Number, quint16 a_Other, const char* a_pTitle,
                                  std::initializer_list<CLampRow> a_Rows)
{
    auto pScreen = std::make_unique<CHMIFrame>();
    pScreen->SetID(a_Number);
    pScreen->SetPrev(a_Other);
    pScreen->SetNext(a_Other);
    pScreen->SetDesc(QString::fromUtf8(a_pTitle));
    pScreen->AddPart(Text(a_pTitle, kSize16, QPoint(4, 0)));
    int top = 20;
    for (const CLampRow& row : a_Rows) {
        pScreen->AddPart(Text(row.m_pLabel, kSize12, QPoint(8, top + 2)));
        auto pLamp = std::make_unique<CLedGE>();
        pLamp->SetSizeIndex(kSize16);
        pLamp->MoveTo(QPoint(96, top));
        pLamp->m_CoilAddr.CopyFrom(Coil(row.m_Coil));
        pLamp->m_bFlash = row.m_bFlash;
        pLamp->m_Period = 5;
        pScreen->AddPart(std::move(pLamp));
        top += 22;
    }
    return pScreen;
}

std::unique_ptr<CRH450Project> SampleProject()
{
    auto pProject = std::make_unique<CRH450Project>();
    pProject->SetModelId(kModelKd2207);
    CLangDefineItem* pLanguage = pProject->GetLanguages().GetItem(0);
    pLanguage->m_LangId = kChineseSimplified;
    pLanguage->m_FontFace = QStringLiteral("宋体");
    // New texts take the face of the project's first language.
    CEditorSession::Get().SetOpenLanguages(&pProject->GetLanguages());
    CEditorSession::Get().SetDisplaySize(QSize(192, 64));

    // The protocol's own defaults: RS485, 9600 baud, 8 data bits, even parity, 1 stop bit.
    CPortCom& port = *pProject->GetPort(0);
    port.m_Enabled = 1;
    port.m_ProtocolId = kModbusRtuMaster;
    port.m_SerialType = 1;
    port.m_Baud = 3;
    port.m_DataBits = 1;
    port.m_Parity = 2;
    port.m_StopBits = 0;
    port.m_StationFlag = 1;
    port.m_Station = 1;
    port.m_Advanced = {300, 3, 5, 32, 256, 4, 16, 5, 3, 10, 1};

    pProject->AddScreen(Screen(1, 2, "泵站运行状态", {{"1号泵运行", 1, false}, {"2号泵运行", 2, false}}));
    pProject->AddScreen(Screen(2, 1, "故障指示", {{"电机过载", 10, true}, {"水位过低", 11, true}}));
    CEditorSession::Get().SetOpenLanguages(nullptr);
    return pProject;
}

}  // namespace

int main(int a_Argc, char** a_Argv)
{
    // Text widths come from the fonts, which need a GUI application, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(a_Argc, a_Argv);
    if (a_Argc != 2) {
        std::fprintf(stderr, "usage: qv_sample_project <project file>.QVP\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(a_Argv[1]);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "qv_sample_project: cannot create the folder of %s\n", a_Argv[1]);
        return 1;
    }
    std::unique_ptr<CRH450Project> pProject = SampleProject();
    if (!WriteProjectFile(*pProject, path)) {
        std::fprintf(stderr, "qv_sample_project: cannot write %s\n", a_Argv[1]);
        return 1;
    }
    return 0;
}
