#include "common/ProgramInfo.h"

#include <cstdio>
#include <cstring>

bool AnswerInfoRequest(int a_Argc, char** a_Argv, const char* a_Program, const char* a_Usage)
{
    if (a_Argc < 2)
        return false;
    if (std::strcmp(a_Argv[1], "--help") == 0)
        std::printf("Usage: %s %s", a_Program, a_Usage);
    else if (std::strcmp(a_Argv[1], "--version") == 0)
        std::printf("%s %s\n", a_Program, QV_VERSION);
    else
        return false;
    std::fflush(stdout);
    return true;
}
