#pragma once
// The three actions a function key can perform: a screen jump, a bit
// operation and a word operation on the key's address. A key keeps all three
// whatever its kind, so switching the kind back finds the old settings.
#include "model/archive/RuntimeClass.h"

#include <QtGlobal>

#include <memory>

class CJumpFrame : public CObject {
    DECLARE_SERIAL(CJumpFrame)
public:
    enum EMode { ToScreen = 0, ToPreviousScreen = 1, ToPasswordScreen = 2, ToAlarmScreen = 3 };

    void SetMode(int a_Mode) { m_Mode = a_Mode; }
    int GetMode() const { return m_Mode; }
    void SetTargetScreen(quint16 a_Screen) { m_TargetScreen = a_Screen; }
    quint16 GetTargetScreen() const { return m_TargetScreen; }

    std::unique_ptr<CJumpFrame> Clone() const;
    void CopyFrom(const CJumpFrame& a_Other);
    // Version, target screen (16 bits), mode.
    void Serialize(CArchive& a_Archive) override;

private:
    int m_Mode = ToScreen;
    quint16 m_TargetScreen = 1;
};

class CBitSet : public CObject {
    DECLARE_SERIAL(CBitSet)
public:
    enum EMode {
        SetOn = 0,
        SetOff = 1,
        Invert = 2,
        Momentary = 3,
        OnWhenScreenOpens = 4,
        OnWhenScreenCloses = 5,
        OffWhenScreenOpens = 6,
        OffWhenScreenCloses = 7,
    };

    void CopyFrom(const CBitSet& a_Other) { m_Mode = a_Other.m_Mode; }
    // Version, mode.
    void Serialize(CArchive& a_Archive) override;

    int m_Mode = SetOn;
};

class CWordSet : public CObject {
    DECLARE_SERIAL(CWordSet)
public:
    enum EMode {
        SetValue = 0,
        Add = 1,
        Subtract = 2,
        RepeatAdd = 3,
        RepeatSubtract = 4,
        SetWhenScreenOpens = 5,
        SetWhenScreenCloses = 6,
        AddWrapping = 7,
        RepeatAddWrapping = 8,
    };

    void CopyFrom(const CWordSet& a_Other);
    // Version, then the six members.
    void Serialize(CArchive& a_Archive) override;

    int m_Mode = SetValue;
    qint32 m_Value = 0;
    qint32 m_Limit = 0;
    // Tenths of a second, 1-15.
    qint32 m_Delay = 1;
    qint32 m_Interval = 1;
    // The repeating modes also act once at the press.
    bool m_bActOnPress = false;
};
