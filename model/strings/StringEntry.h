#pragma once
// One line of the string table; the table is put together from the model's
// and the editor's lines.
#include <span>

struct CStringEntry {
    int m_Id;
    const char* m_pText;  // UTF-8
};

// The editor's texts: command prompts and tooltips (keyed by command id) and
// its messages.
std::span<const CStringEntry> EditorStringEntries();
// The model's own texts.
std::span<const CStringEntry> ModelStringEntries();
