// Stands in for a program that the editor starts (the simulator, the download
// tool, the outside tools): records its arguments and ends. The record is
// <QV_ARGV_RECORD_DIR>/<program name>.args, the arguments separated by NUL
// bytes, written under another name first so that a reader never sees half.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int a_Argc, char** a_Argv)
{
    const char* pDir = std::getenv("QV_ARGV_RECORD_DIR");
    if (!pDir)
        return 2;
    std::string name = a_Argv[0];
    name = name.substr(name.find_last_of('/') + 1);
    const std::string path = std::string(pDir) + "/" + name + ".args";
    const std::string partial = path + ".part";
    std::FILE* pFile = std::fopen(partial.c_str(), "wb");
    if (!pFile)
        return 3;
    for (int i = 1; i < a_Argc; ++i) {
        std::fputs(a_Argv[i], pFile);
        std::fputc('\0', pFile);
    }
    if (std::fclose(pFile) != 0 || std::rename(partial.c_str(), path.c_str()) != 0)
        return 4;
    return 0;
}
