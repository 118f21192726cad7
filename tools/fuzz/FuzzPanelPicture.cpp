// The simulator's panel picture reader on arbitrary files.
#include "simulator/app/PanelPicture.h"
#include "simulator/core/runtime/PanelModel.h"
#include "tools/fuzz/FuzzInput.h"

#include <QFileInfo>

// Loads the input by folder and file name, once for geometry 0 and once for 1, into the same
// picture object, so the second load follows the first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    const QFileInfo file(QString::fromStdString(FuzzInput::WriteScratch(a_Data, a_Size, ".bmp")));
    CPanelPicture picture;
    for (int geometry : {0, 1})
        picture.Load(file.path(), file.fileName(), GetLcdGeometry(geometry));
    return 0;
}
