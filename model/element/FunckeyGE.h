#pragma once
// A key on a screen: binds one of the panel's keys (or, with key code 0,
// only a touch area) to a screen jump, a bit operation or a word operation,
// guarded by a password level, and shows a key picture from the installed
// component library, optionally with a hand picture left of it. Key code 30
// is the focus key: a place in the focus order and nothing else.
#include "model/address/Addr.h"
#include "model/element/FunckeyActions.h"
#include "model/element/GraphElement.h"

class CFunckeyGE : public CGraphElement {
    DECLARE_SERIAL(CFunckeyGE)
public:
    enum EActionKind { ActionJump = 0, ActionBit = 1, ActionWord = 2 };
    static constexpr int kTouchOnlyKey = 0;
    static constexpr int kFocusKey = 30;
    static constexpr int kDefaultSizeIndex = 2;

    // 16 x 16 on the first key of the open project's panel model (key code 0
    // without a model), jumping to screen 1.
    CFunckeyGE();

    // Each of these re-establishes the size.
    void SetFontSize(int a_SizeIndex);
    int GetFontSize() const { return m_SizeIndex; }
    void SetHandPicture(bool a_bOn);
    bool HasHandPicture() const { return m_bHandPicture; }
    void SetHidden(bool a_bHidden) { m_bHidden = a_bHidden; }
    bool IsHidden() const { return m_bHidden; }
    void SetEnabled(bool a_bEnabled) { m_bDefined = a_bEnabled; }
    bool IsEnabled() const { return m_bDefined; }

    bool IsFocusOnlyKey() const { return m_KeyCode == kFocusKey; }
    // 8, 12, 16, 24, 32 for size indexes 0-4; 0 for any other index.
    int GetPixelSize() const;
    // Height of the pixel size, twice as wide with the hand picture; the
    // focus key keeps the size its page gives it.
    void RecalcSize();

    // The pictures the editor shows.
    QString GetImagePath() const;
    QString GetHandImagePath() const;

    // 0xFFFF for a hidden key or a touch area; the focus key always has a place.
    int GetInputOrder() const override;

    void Serialize(CArchive& a_Archive) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& a_Other) override;
    void Compile(CCompileContext& a_Context) override;
    void Draw(QPainter& a_Painter) override;
    void OnPortReset() override;
    void OnPortsSwapped(int a_PortA, int a_PortB) override;

    // The action record: its first word, then the parameters of the action.
    QByteArray BuildActionRecord() const;
    // The picture table: BYTE 1 and the offset of a text whose glyphs are
    // the hand and key pictures; 0 for a hidden key. Identical keys share
    // all of it.
    quint32 CompileKeyImage(CCompileContext& a_Context);

    // Written directly by the function-key panel.
    int m_KeyCode = kTouchOnlyKey;
    int m_ActionKind = ActionJump;
    int m_PasswordLevel = 0;
    bool m_bKeepLevel = false;
    // Stored and copied; nothing else reads it.
    int m_StoredValue = 5;
    CAddr m_Addr;
    CJumpFrame m_JumpFrame;
    CBitSet m_BitSet;
    CWordSet m_WordSet;

private:
    QString KeyFileName() const;
    QString HandFileName() const;
    quint32 CompileImagePair(CCompileContext& a_Context, const QString& a_KeyFile, const QString& a_HandFile) const;
    quint32 CompileImageFiles(CCompileContext& a_Context, const QString& a_Key, const QString& a_KeyFile,
                              const QString& a_HandFile) const;

    bool m_bDefined = false;
    int m_SizeIndex = kDefaultSizeIndex;
    bool m_bHandPicture = false;
    bool m_bHidden = false;
};
