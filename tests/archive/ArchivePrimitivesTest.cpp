#include "model/archive/Archive.h"

#include <QBuffer>

#include <gtest/gtest.h>

TEST(ArchivePrimitives, Placeholder) {}
