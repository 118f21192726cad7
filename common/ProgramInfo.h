#pragma once

// "--help" and "--version" as a program's first argument. They are answered
// on standard output before QApplication exists, so they need no display;
// every other command line is left to the program.
//
//     if (AnswerInfoRequest(argc, argv, "QVGui", kUsage)) return 0;

// True when a_Argv[1] is "--help" (a_Usage is printed behind "Usage: " and
// the program name) or "--version" (the program name and the version).
bool AnswerInfoRequest(int a_Argc, char** a_Argv, const char* a_Program, const char* a_Usage);
