/*
 * Turns the argument list into settings and the settings into a panel model. ParseSimArguments
 * reads by position and records whether the optional arguments were given; SelectPanelModel then
 * changes a copy of the built-in entry accordingly.
 */
#include "simulator/core/runtime/SimArguments.h"

std::int32_t ParseDecimal(const std::string& a_Text)
{
    std::size_t i = 0;
    while (i < a_Text.size() && (a_Text[i] == ' ' || a_Text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < a_Text.size() && (a_Text[i] == '+' || a_Text[i] == '-'))
        negative = a_Text[i++] == '-';
    // Unsigned arithmetic makes overflow wrap without undefined behaviour: 4294967297 becomes 1.
    std::uint32_t value = 0;
    for (; i < a_Text.size() && a_Text[i] >= '0' && a_Text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(a_Text[i] - '0');
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

SSimArguments ParseSimArguments(const std::vector<std::string>& a_Args)
{
    SSimArguments args;
    if (a_Args.size() > 0 && !a_Args[0].empty()) {
        // The value's low five bits select the entry; 0 (never selected) becomes 1.
        const int entry = ParseDecimal(a_Args[0]) & 0x1F;
        // So 34 selects entry 2, -1 entry 31, and 32 ends up at 1.
        args.m_Model = entry == 0 ? 1 : entry;
    }
    if (a_Args.size() > 1) {
        // The path stands between double quotes on a joined command line.
        std::string path = a_Args[1];
        if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
            path = path.substr(1, path.size() - 2);
        // An empty path, quoted or not, keeps the default.
        if (!path.empty())
            args.m_ImagePath = path;
    }
    if (a_Args.size() > 2 && !a_Args[2].empty()) {
        // Tells a given 0, which still applies layout 0, from a missing argument.
        args.m_HasFlagWord = true;
        args.m_FlagWord = static_cast<std::uint32_t>(ParseDecimal(a_Args[2]));
    }
    if (a_Args.size() > 3 && !a_Args[3].empty()) {
        args.m_HasPicture = true;
        args.m_Picture = a_Args[3];
    }
    return args;
}

CPanelModel SelectPanelModel(const SSimArguments& a_Args)
{
    CPanelModel model = GetBuiltInPanelModel(a_Args.m_Model);
    // Flag word 17 (0x11) picks layout 1, which adds the wheel, and geometry index 1, which falls
    // back to 0.
    if (a_Args.m_HasFlagWord) {
        if (a_Args.GetKeyLayout() == 1)
            model.m_Flags |= kPanelHasWheel;
        model.m_Flags |= kPanelShapedWindow;
        model.m_Keys = GetKeyLayout(a_Args.GetKeyLayout());
        model.m_Lcd = GetLcdGeometry(a_Args.GetLcdGeometryIndex());
    }
    if (a_Args.m_HasPicture)
        model.m_Picture = a_Args.m_Picture;
    return model;
}
