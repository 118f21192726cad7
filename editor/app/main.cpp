/*
 * Sets up the editor and runs its event loop; failed initialization returns 1.
 */
#include "editor/app/EditorApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CEditorApp editor;
    if (!editor.InitInstance(app.arguments()))
        return 1;
    return app.exec();
}
