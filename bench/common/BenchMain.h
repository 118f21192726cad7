#pragma once
// The main of a benchmark that needs a Qt application: the application lives
// on main's stack, so it goes before Qt's thread storage does at exit.
#include <benchmark/benchmark.h>

template <class Application>
int RunBenchmarksIn(int a_Argc, char** a_Argv)
{
    Application application(a_Argc, a_Argv);
    benchmark::Initialize(&a_Argc, a_Argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
