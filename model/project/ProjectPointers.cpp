/*
 * Holds the open project and the one being serialized as plain pointers that own nothing. Setting
 * the open project also redirects the default ports and the session's languages, so changes go
 * through SetCurrentProject.
 */
#include "model/project/ProjectPointers.h"

#include "model/address/Addr.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <utility>

namespace {
CRH450Project* g_pCurrentProject = nullptr;
CRH450Project* g_pSerializingProject = nullptr;
}  // namespace

CRH450Project* GetCurrentProject()
{
    return g_pCurrentProject;
}

void SetCurrentProject(CRH450Project* a_pProject)
{
    g_pCurrentProject = a_pProject;
    SetOpenProjectPorts(a_pProject);
    CEditorSession::Get().SetOpenLanguages(a_pProject != nullptr ? &a_pProject->GetLanguages() : nullptr);
}

CRH450Project* GetSerializingProject()
{
    return g_pSerializingProject;
}

void ResetProjectPointers()
{
    SetCurrentProject(nullptr);
    g_pSerializingProject = nullptr;
}

CScopedSerializingProject::CScopedSerializingProject(CRH450Project* a_pProject)
    : m_pPrevious(std::exchange(g_pSerializingProject, a_pProject))
{
}

CScopedSerializingProject::~CScopedSerializingProject()
{
    // Runs during exception unwinding as well.
    g_pSerializingProject = m_pPrevious;
}

CScopedCurrentProject::CScopedCurrentProject(CRH450Project* a_pProject) : m_pPrevious(g_pCurrentProject)
{
    SetCurrentProject(a_pProject);
}

CScopedCurrentProject::~CScopedCurrentProject()
{
    // Restores ports and languages along with the pointer, so the previous project must still
    // exist here.
    SetCurrentProject(m_pPrevious);
}
