// The download tool's settings file on arbitrary text.
#include "loader/core/LoaderSettings.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    std::istringstream text(std::string(reinterpret_cast<const char*>(a_Data), a_Size));
    ParseLoaderSettings(text);
    return 0;
}
