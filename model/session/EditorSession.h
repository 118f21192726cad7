#pragma once
// State that the editor keeps for the whole process and that model code reads
// without a document at hand: whether the canvas shows element labels and the
// display size of the open project's panel and its languages. One object instead of scattered
// globals, so tests start from a known state.
//
//     CEditorSession::Get().SetDisplaySize(QSize(192, 64));
//     if (CEditorSession::Get().GetShowElementLabels()) ...
//
//     CScopedEditorSession session;   // in a test: defaults now and after
#include <QSize>

class CLangDefine;

class CEditorSession {
public:
    static CEditorSession& Get();
    // Back to the state of a freshly started editor.
    static void Reset();

    // Labels are shown until a project says otherwise.
    bool GetShowElementLabels() const { return m_bShowElementLabels; }
    void SetShowElementLabels(bool a_bShow) { m_bShowElementLabels = a_bShow; }

    // Pixels of the panel's LCD; set by the document, empty without a project.
    QSize GetDisplaySize() const { return m_DisplaySize; }
    void SetDisplaySize(QSize a_Size) { m_DisplaySize = a_Size; }

    // The open project's languages (null without a project); new text
    // elements take the face of its first language.
    const CLangDefine* GetOpenLanguages() const { return m_pOpenLanguages; }
    void SetOpenLanguages(const CLangDefine* a_pLanguages) { m_pOpenLanguages = a_pLanguages; }

    // An old-format project is being imported: no communication settings,
    // old defaults for new screens. Cleared when the document closes.
    bool GetOldProjectMode() const { return m_bOldProjectMode; }
    void SetOldProjectMode(bool a_bOld) { m_bOldProjectMode = a_bOld; }

private:
    bool m_bShowElementLabels = true;
    bool m_bOldProjectMode = false;
    QSize m_DisplaySize{0, 0};
    const CLangDefine* m_pOpenLanguages = nullptr;
};

// Resets the session for one scope (construction and destruction).
class CScopedEditorSession {
public:
    CScopedEditorSession() { CEditorSession::Reset(); }
    ~CScopedEditorSession() { CEditorSession::Reset(); }
    CScopedEditorSession(const CScopedEditorSession&) = delete;
    CScopedEditorSession& operator=(const CScopedEditorSession&) = delete;
};
