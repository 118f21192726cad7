#include "model/session/ProjectSession.h"

#include "model/address/Addr.h"
#include "model/library/HardwareModel.h"
#include "model/library/PLCConfig.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <QSize>

bool OpenProjectSession(CRH450Project& a_Project)
{
    SetCurrentProject(&a_Project);
    ClearPortResetFlags();
    CEditorSession& session = CEditorSession::Get();
    session.SetShowElementLabels(a_Project.GetShowLabels());

    // A model that is not found must not leave the previous project's panel
    // behind.
    CHardwareModel& model = CurrentHardwareModel();
    model = CHardwareModel();
    const bool bModelInstalled = model.LoadModelById(a_Project.GetModelId());
    if (bModelInstalled)
        session.SetDisplaySize(QSize(model.resolution_x, model.resolution_y));
    else
        session.SetDisplaySize(QSize(0, 0));

    ResetPortConfigs();
    a_Project.LoadPortConfigs();
    return bModelInstalled;
}

void CloseProjectSession()
{
    SetCurrentProject(nullptr);
    ClearPortResetFlags();
    CEditorSession& session = CEditorSession::Get();
    session.SetShowElementLabels(true);
    session.SetDisplaySize(QSize(0, 0));
    CurrentHardwareModel() = CHardwareModel();
    ResetPortConfigs();
}
