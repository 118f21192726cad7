// The library's XML descriptions on arbitrary files: a protocol description
// (QV_FUZZ_PROTOCOL) or a panel model description.
#include "model/diag/Diagnostics.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "tools/fuzz/FuzzInput.h"

#include <QString>

// Writes the input to the scratch file and loads it with the reader chosen at build time. A
// description that loads is then queried: every register name listed for either value of bit is
// looked up again, or port names are asked for with ids from -1 to 4.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    CScopedDiagnostics diagnostics;
    const QString path = QString::fromStdString(FuzzInput::WriteScratch(a_Data, a_Size, ".CFG"));
#ifdef QV_FUZZ_PROTOCOL
    CPLCConfig config;
    if (config.LoadCfg(path)) {
        for (bool bit : {true, false}) {
            QStringList names;
            config.ListRegNames(bit, names);
            for (const QString& name : names)
                config.FindRegByName(bit, name);
        }
    }
#else
    CHardwareModel model;
    if (model.LoadHardwareCfg(path)) {
        QString name;
        for (int id = -1; id < 5; ++id)
            model.GetPortName(name, id);
    }
#endif
    return 0;
}
