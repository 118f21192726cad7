#pragma once

// The package and the download frames use the image's little-endian helper.
#include "format/LittleEndian.h"
