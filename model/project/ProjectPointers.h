#pragma once
// The two projects that model code reaches without a document at hand:
// the open one (addresses take their default port from it, the settings and
// languages read it) and the one whose file record is being read or written
// (picture elements reach its bitmap library). Kept here, in one place, so
// that tests start from a known state.
//
//     if (CRH450Project *pProject = GetCurrentProject()) ...
//     CScopedCurrentProject open(&project);        // in a test
class CRH450Project;

CRH450Project* GetCurrentProject();
// Also makes the project's ports the ones new addresses see and its
// languages the ones new text elements take their face from.
void SetCurrentProject(CRH450Project* a_pProject);

// Non-null only while a project record is read or written.
CRH450Project* GetSerializingProject();

// Both back to null.
void ResetProjectPointers();

// The serializing project for one scope; put back on the way out, also when
// the record fails half-way.
class CScopedSerializingProject {
public:
    explicit CScopedSerializingProject(CRH450Project* a_pProject);
    ~CScopedSerializingProject();
    CScopedSerializingProject(const CScopedSerializingProject&) = delete;
    CScopedSerializingProject& operator=(const CScopedSerializingProject&) = delete;

private:
    CRH450Project* m_pPrevious;
};

// The open project for one scope.
class CScopedCurrentProject {
public:
    explicit CScopedCurrentProject(CRH450Project* a_pProject);
    ~CScopedCurrentProject();
    CScopedCurrentProject(const CScopedCurrentProject&) = delete;
    CScopedCurrentProject& operator=(const CScopedCurrentProject&) = delete;

private:
    CRH450Project* m_pPrevious;
};
