#pragma once

#include "simulator/core/runtime/PanelModel.h"

#include <cstdint>
#include <string>
#include <vector>

// The simulator's command line, read as an argument list:
//   model  image-path  flag-word  picture-name
// (the editor starts the simulator with exactly these four arguments).
struct SSimArguments {
    int m_Model = 1;                      // panel model entry 1-31
    std::string m_ImagePath = "hmi.bin";  // the compiled image
    bool m_HasFlagWord = false;
    std::uint32_t m_FlagWord = 0;  // low nibble key layout, high nibble LCD geometry
    bool m_HasPicture = false;
    std::string m_Picture;  // panel picture file name

    // Key layout and LCD geometry index of the flag word.
    int GetKeyLayout() const { return m_FlagWord & 0x0F; }
    int GetLcdGeometryIndex() const { return (m_FlagWord >> 4) & 0x0F; }
};

// a_Args are the arguments behind the program name; a missing one keeps its default.
SSimArguments ParseSimArguments(const std::vector<std::string>& a_Args);

// The model table entry the arguments select, with the flag word's layout and
// geometry and the picture name applied.
CPanelModel SelectPanelModel(const SSimArguments& a_Args);

// A decimal number read the way the panel software always has: leading blanks,
// an optional sign, then digits up to the first other character (0 when none);
// values beyond 32 bits keep their low 32 bits.
std::int32_t ParseDecimal(const std::string& a_Text);
