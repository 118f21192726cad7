#pragma once
// Turns a project into the download image: the 24-byte header, the table of
// seven section offsets, and the sections, each aligned to 4:
//
//      0  "Quorix", 0, 0
//      8  DWORD 1 (format)        16  DWORD sum of the bytes from 24 on
//     12  DWORD total length      20  DWORD 24 (header length)
//     24  7 DWORD section offsets (0: the section wrote nothing):
//         global settings, ports, reserved, screens, trend buffers,
//         alarms, data transfers
//
//     CProjectCompiler compiler;
//     QByteArray image;
//     if (!compiler.Compile(project, image))
//         ... the project's panel model is not installed, already reported
//
// The compile may change the project (an address whose register type left its
// protocol, an alarm screen that names no screen); each change is reported.
#include <QByteArray>
#include <QSize>

class CCompileContext;
class CRH450Project;

class CProjectCompiler {
public:
    CProjectCompiler();
    ~CProjectCompiler();
    CProjectCompiler(const CProjectCompiler&) = delete;
    CProjectCompiler& operator=(const CProjectCompiler&) = delete;

    // Replaces a_Image with the image of a_Project for the LCD of the
    // project's own panel model, loaded afresh from the installed library.
    // A model that is not installed (or has no usable LCD size) is reported,
    // empties a_Image and returns false: no image for a guessed panel.
    bool Compile(CRH450Project& a_Project, QByteArray& a_Image);
    // The same for an LCD of a_DisplaySize pixels. The screens are sorted
    // first: readers find a screen by bisection.
    void Compile(CRH450Project& a_Project, QByteArray& a_Image, QSize a_DisplaySize);
    // The LCD size of the installed model a_ModelId; empty, reported, when
    // the model is not installed or its size does not fit a screen record.
    static QSize ModelDisplaySize(int a_ModelId);
    // Forgets the project.
    void Reset();

    // The header's sum: every byte from the header's end on, unsigned,
    // added modulo 2^32.
    static quint32 ImageSum(const QByteArray& a_Image);

private:
    void CompileSection(int a_Slot, CCompileContext& a_Context);
    void CompilePortTable(CCompileContext& a_Context);
    void CompileScreenTable(CCompileContext& a_Context);

    CRH450Project* m_pProject = nullptr;
    QByteArray* m_pImage = nullptr;
};
