/*
 * Owns the one session object; Reset overwrites it, keeping references valid.
 */
#include "model/session/EditorSession.h"

namespace {
CEditorSession g_Session;
}

CEditorSession& CEditorSession::Get()
{
    return g_Session;
}

void CEditorSession::Reset()
{
    g_Session = CEditorSession();
}
