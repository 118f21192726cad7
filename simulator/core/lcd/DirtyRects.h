#pragma once

#include "simulator/core/lcd/LcdRect.h"

// The parts of the LCD that must be redrawn, kept as a short list of
// rectangles that never overlap. A list whose count reached its maximum is
// "full": the whole LCD is redrawn.

// -1 when a_Existing contains a_New; otherwise the valid bands of a_New around
// its overlap with a_Existing are written to a_Out (at most 4) and counted.
int SubtractRect(const CLcdRect& a_Existing, const CLcdRect& a_New, CLcdRect a_Out[4]);

// Adds a_Rect to the list, split against the entries already there; returns
// the new count (at most a_Maximum). A full list stays full.
int AddDirtyRect(CLcdRect* a_List, int a_Count, int a_Maximum, const CLcdRect& a_Rect);

// Joins neighbours that together form a rectangle; returns the new count.
int MergeDirtyRects(CLcdRect* a_List, int a_Count);
