#include "editor/document/EditorHost.h"

namespace {
CEditorHost* g_pEditorHost = nullptr;
}  // namespace

CEditorHost* GetEditorHost()
{
    return g_pEditorHost;
}

void SetEditorHost(CEditorHost* a_pHost)
{
    g_pEditorHost = a_pHost;
}
