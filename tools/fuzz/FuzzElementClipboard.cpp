// The paste decoder on arbitrary clipboard bytes. What it takes is held to
// the paste rules, encoded again and decoded again: the two decodings must
// encode alike, and a part the rules accept must fit the display.
#include "editor/document/ElementClipboard.h"
#include "editor/view/ElementClipboardRules.h"
#include "model/diag/Diagnostics.h"
#include "model/element/GraphElement.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <cstdlib>
#include <vector>

namespace {

const QSize kDisplay(192, 64);

QByteArray Encode(const CElementClip& a_Clip)
{
    std::vector<CGraphElement*> elements;
    for (const auto& pElement : a_Clip.m_Elements)
        elements.push_back(pElement.get());
    return ElementClipboard::Encode(a_Clip.m_ProjectPath, a_Clip.m_ScreenNumber, elements);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    CScopedDiagnostics diagnostics;
    CScopedEditorSession session;
    CEditorSession::Get().SetDisplaySize(kDisplay);
    // Pasted pictures bring their bitmaps into the open project's library.
    CRH450Project project;
    CScopedCurrentProject open(&project);

    std::optional<CElementClip> clip =
        ElementClipboard::Decode(QByteArray(reinterpret_cast<const char*>(a_Data), static_cast<qsizetype>(a_Size)));
    if (!clip)
        return 0;
    for (const auto& pElement : clip->m_Elements) {
        if (!ElementClipboard::FitToRules(*pElement, kDisplay))
            continue;
        if (pElement->GetWidth() < 0 || pElement->GetHeight() < 0 || pElement->GetWidth() > kDisplay.width() ||
            pElement->GetHeight() > kDisplay.height())
            std::abort();
    }
    const QByteArray encoded = Encode(*clip);
    const std::optional<CElementClip> again = ElementClipboard::Decode(encoded);
    if (!again || Encode(*again) != encoded)
        std::abort();
    return 0;
}
