#pragma once
// The eleven timing, packet and retry values of a serial port, in the order
// the port record stores them.
#include <array>

class CPLCConfig;

struct CommAdvancedParams {
    int m_CommTimeout = 300;  // ms
    int m_ProtocolTimeout1 = 1;
    int m_ProtocolTimeout2 = 1;
    int m_WordsPerPacket = 1;  // most word registers in one request
    int m_BitsPerPacket = 1;   // most bit registers in one request
    int m_WordGap = 1;         // largest gap of word registers that still joins two requests
    int m_BitGap = 1;
    int m_CommInterval = 0;  // ms pause after every exchange
    int m_MessageTime = 0;   // s before a communication error is shown
    int m_Retries = 10;      // retries after an error
    int m_RetryFlag = 1;     // 1 keep retrying after the retries are used up, 0 cut the port off

    // A protocol's driver values (the first eight) with the defaults for the last three.
    static CommAdvancedParams FromProtocol(const CPLCConfig& a_Config);

    // The eleven values in record order, and back.
    static constexpr int kCount = 11;
    std::array<int, kCount> ToArray() const;
    static CommAdvancedParams FromArray(const std::array<int, kCount>& a_Values);
};
