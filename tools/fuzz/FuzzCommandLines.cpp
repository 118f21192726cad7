// The command lines of the simulator (QV_FUZZ_SIMULATOR) and of the download
// tool; the input is the argument list, arguments separated by NUL bytes.
#ifdef QV_FUZZ_SIMULATOR
#include "simulator/core/runtime/SimArguments.h"
#else
#include "loader/app/LoaderCommandLine.h"
#endif

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < a_Size; ++i) {
        if (a_Data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(a_Data[i]));
    }
#ifdef QV_FUZZ_SIMULATOR
    const SSimArguments parsed = ParseSimArguments(arguments);
    SelectPanelModel(parsed);
    for (const std::string& argument : arguments)
        ParseDecimal(argument);
#else
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QStringList raw = RawArguments(static_cast<int>(arguments.size()), argv.data());
    PackagePathFromArguments(raw);
#endif
    return 0;
}
