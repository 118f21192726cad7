// For harnesses whose code draws text or images: one offscreen application for
// the whole run, made before the first input.
#include <QGuiApplication>

#include <cstdlib>

// The application below lives to the end; fontconfig's caches behind it are
// not freed at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* a_Argc, char*** a_Argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: Qt's own globals may be gone when the process ends.
    new QGuiApplication(*a_Argc, *a_Argv);
    return 0;
}
