#pragma once
// Section 4 of the image: the trend sampling buffers, one per distinct
// (register, period, points) of the project's trend graphs, as the sampling
// table lays them out (DWORD n, n DWORD offsets, n 24-byte keys).
class CCompileContext;
class CRH450Project;

void CompileTrendSamplingSection(const CRH450Project &a_Project, CCompileContext &a_Context);
