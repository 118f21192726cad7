/*
 * Nests two diagnostic sinks: a report reaches the innermost live one, and the outer collects
 * again once the inner is destroyed.
 */
#include "model/diag/Diagnostics.h"

#include <gtest/gtest.h>

TEST(Diagnostics, ScopedSinkCollectsAndRestores)
{
    {
        CScopedDiagnostics outer;
        {
            CScopedDiagnostics inner;
            Diagnostics::Report("inner");
            EXPECT_EQ(inner.m_Messages, QStringList{"inner"});
        }
        Diagnostics::Report("outer");
        EXPECT_EQ(outer.m_Messages, QStringList{"outer"});
    }
}
