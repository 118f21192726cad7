/*
 * Keeps the redraw list free of overlaps by adding only those parts of a new rectangle that no
 * entry covers yet. AddDirtyRect cuts with SubtractRect and calls itself for the pieces;
 * MergeDirtyRects later joins entries and closes the gaps.
 */
#include "simulator/core/lcd/DirtyRects.h"

#include <cstdint>

namespace {

std::int64_t AreaOf(const CLcdRect& a_Rect)
{
    // Sides can reach 65536 pixels with 16-bit coordinates, and their product would overflow an
    // int.
    return a_Rect.IsValid() ? std::int64_t(a_Rect.Width()) * a_Rect.Height() : 0;
}

}  // namespace

int SubtractRect(const CLcdRect& a_Existing, const CLcdRect& a_New, CLcdRect a_Out[4])
{
    if (a_Existing.ContainsRect(a_New))
        return -1;
    const CLcdRect overlap = a_Existing.Intersect(a_New);
    if (!overlap.IsValid()) {
        a_Out[0] = a_New;
        return 1;
    }
    // For existing (0,0,9,9) and new (5,5,14,14) the overlap is (5,5,9,9), which leaves the right
    // band (10,5,14,9) and the bottom band (5,10,14,14).
    CLcdRect bands[4];
    a_New.Subtract(overlap, bands);
    int count = 0;
    for (const CLcdRect& band : bands)
        if (band.IsValid())
            a_Out[count++] = band;
    return count;
}

int AddDirtyRect(CLcdRect* a_List, int a_Count, int a_Maximum, const CLcdRect& a_Rect)
{
    if (a_Count >= a_Maximum || !a_Rect.IsValid())
        return a_Count;
    for (int i = 0; i < a_Count; ++i) {
        if (!a_List[i].Overlaps(a_Rect))
            continue;
        CLcdRect bands[4];
        const int bandCount = SubtractRect(a_List[i], a_Rect, bands);
        if (bandCount < 0)
            return a_Count;
        // The bands miss entry i but may meet later entries.
        for (int b = 0; b < bandCount; ++b)
            a_Count = AddDirtyRect(a_List, a_Count, a_Maximum, bands[b]);
        // The recursion has already compared the bands with the whole list, so the loop must not
        // go on with the uncut rectangle.
        return a_Count;
    }
    a_List[a_Count] = a_Rect;
    return a_Count + 1;
}

int MergeDirtyRects(CLcdRect* a_List, int a_Count)
{
    // Starts over after each join, as the grown entry may now fit an earlier one. Each join
    // empties an entry, so this ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < a_Count && !merged; ++i) {
            if (!a_List[i].IsValid())
                continue;
            for (int j = i + 1; j < a_Count; ++j) {
                if (!a_List[j].IsValid())
                    continue;
                const CLcdRect joined = a_List[i].Union(a_List[j]);
                // Entries never overlap, so equal areas mean the two fill their union.
                if (AreaOf(joined) == AreaOf(a_List[i]) + AreaOf(a_List[j])) {
                    a_List[i] = joined;
                    a_List[j] = CLcdRect::GetEmpty();
                    merged = true;
                    break;
                }
            }
        }
    }
    int kept = 0;
    for (int i = 0; i < a_Count; ++i)
        if (a_List[i].IsValid())
            a_List[kept++] = a_List[i];
    return kept;
}
