#include "editor/frame/FormView.h"

#include "editor/frame/MainFrame.h"
#include "editor/view/RH450View.h"

void InstallFormView(CMainFrame& a_Frame)
{
    a_Frame.setCentralWidget(new CRH450View(a_Frame));
}
