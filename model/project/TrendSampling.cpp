#include "model/project/TrendSampling.h"

#include "model/compiler/ByteArrayWriter.h"
#include "model/compiler/CompileContext.h"

void CompileTrendSamplingSection(const CRH450Project &, CCompileContext &a_Context)
{
    // No trend graph can be placed yet, so the table is always the empty one.
    AppendDWord(a_Context.Image(), 0);
}
