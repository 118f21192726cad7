#pragma once
// A fixture panel with numeric fields on the PLC's words: screen 5 is the
// start screen, the fields are added by each test. Keys are pressed and
// released through the window's key mask, one main step each.
#include "model/element/RegisterGE.h"
#include "simulator/core/elements/NumericElement.h"
#include "tests/simscreen/PanelProject.h"

#include <initializer_list>
#include <string>

inline constexpr int kEntryScreen = 5;

struct SNumberSpec {
    int m_Word = 0;  // 4X word of the PLC
    QPoint m_At;
    int m_Type = CRegisterGE::TypeUnsigned;
    int m_Digits = 4;
    int m_Decimals = 0;
    bool m_Input = true;
    int m_Order = 1;
    bool m_Limits = false;
    double m_Lower = 0;
    double m_Upper = 9999;
    bool m_Scaled = false;
    double m_ScaledLower = 0;
    double m_ScaledUpper = 9999;
    int m_Level = 0;
    int m_Alignment = CRegisterGE::AlignRight;
    bool m_Reverse = false;
};

inline std::unique_ptr<CRegisterGE> PanelNumber(const SNumberSpec& a_Spec)
{
    auto pNumber = std::make_unique<CRegisterGE>();
    pNumber->m_Addr.CopyFrom(PanelAddress(CAddr::WidthWord, "4X", a_Spec.m_Word, false));
    pNumber->SetDisplayType(a_Spec.m_Type);
    pNumber->SetIntDigits(a_Spec.m_Digits);
    pNumber->SetDecimals(a_Spec.m_Decimals);
    pNumber->SetInputAllowed(a_Spec.m_Input);
    pNumber->SetInputOrder(a_Spec.m_Order);
    pNumber->m_bInputLimits = a_Spec.m_Limits || a_Spec.m_Scaled;
    pNumber->m_InputLower = a_Spec.m_Lower;
    pNumber->m_InputUpper = a_Spec.m_Upper;
    pNumber->m_bScaling = a_Spec.m_Scaled;
    pNumber->m_ScaledLower = a_Spec.m_ScaledLower;
    pNumber->m_ScaledUpper = a_Spec.m_ScaledUpper;
    pNumber->SetPasswordLevel(a_Spec.m_Level);
    pNumber->SetAlignment(a_Spec.m_Alignment);
    pNumber->SetReverse(a_Spec.m_Reverse);
    pNumber->SetSizeIndex(0);  // the built-in font, 6-pixel cells
    pNumber->MoveTo(a_Spec.m_At);
    return pNumber;
}

class EntryPanelTest : public PanelProjectTest {
protected:
    void SetUp() override
    {
        PanelProjectTest::SetUp();
        m_Project.GetGlobalSetting().SetInitialScreen(kEntryScreen);
    }

    // Screen 5 with a title and these fields, started and read once.
    void StartWith(std::initializer_list<SNumberSpec> a_Fields)
    {
        AddScreen(kEntryScreen, [&](CHMIFrame& a_Screen) {
            a_Screen.AddPart(PanelText(QStringLiteral("Entry"), QPoint(2, 2)));
            for (const SNumberSpec& spec : a_Fields)
                a_Screen.AddPart(PanelNumber(spec));
        });
        StartPanel();
        Run(2);
    }

    // Field i of screen 5 (after the title).
    CNumericElement& Field(int a_Index)
    {
        CElement* element = Panel().GetDisplay().GetScreen().GetElementAt(a_Index + 1);
        EXPECT_NE(element, nullptr);
        return *static_cast<CNumericElement*>(element);
    }
    CDataItem& FieldItem(int a_Index) { return *Field(a_Index).GetItems()->GetItem(0); }

    std::uint16_t PlcWord(int a_Field)
    {
        const CPlcAddrRec& address = FieldItem(a_Field).GetAddress();
        std::uint8_t bytes[2] = {};
        m_Sim.Context().GetSimPlc().Read(address.GetDeviceKey(), address.GetDriverAddress(), 1, bytes);
        return std::uint16_t(bytes[0] | bytes[1] << 8);
    }
    void SetPlcWord(int a_Field, std::uint16_t a_Value)
    {
        WritePlcWord(m_Sim.Context(), FieldItem(a_Field).GetAddress(), a_Value);
    }
    std::string Shown(int a_Field)
    {
        std::string text;
        Field(a_Field).FormatValue(text);
        return text;
    }

    // Each key held for one main step and released for the next; then a
    // few more for the port to serve what was written.
    void Keys(std::initializer_list<std::uint32_t> a_Keys)
    {
        for (std::uint32_t key : a_Keys) {
            m_Sim.m_Runtime.SetKeyMask(1u << (key - 1));
            Run(1);
            m_Sim.m_Runtime.SetKeyMask(0);
            Run(1);
        }
        Run(2);
    }

    CValueEditor& Editor() { return Panel().GetEditor(); }
};
