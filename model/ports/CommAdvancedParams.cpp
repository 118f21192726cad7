/*
 * Fills the port parameters from a protocol description and converts them to and from an array.
 * ToArray and FromArray must use the same positions, or values would change places on a round
 * trip; a new field means changing both and kCount.
 */
#include "model/ports/CommAdvancedParams.h"

#include "model/library/PLCConfig.h"

CommAdvancedParams CommAdvancedParams::FromProtocol(const CPLCConfig& a_Config)
{
    // Starting from the defaults leaves 0, 10 and 1 in the last three fields, which a protocol
    // doesn't supply. The other eight are overwritten unchecked, so an empty protocol description
    // gives a timeout of 0, not 300.
    CommAdvancedParams params;
    params.m_CommTimeout = a_Config.PLCResponceTimeout;
    params.m_ProtocolTimeout1 = a_Config.ProtocolTimeout1;
    params.m_ProtocolTimeout2 = a_Config.ProtocolTimeout2;
    params.m_WordsPerPacket = a_Config.PackegMaxWord;
    params.m_BitsPerPacket = a_Config.PackegMaxBit;
    params.m_WordGap = a_Config.WordsBrokeInterval;
    params.m_BitGap = a_Config.BitsBrokeInterval;
    params.m_CommInterval = a_Config.CommunicationInterval;
    return params;
}

std::array<int, CommAdvancedParams::kCount> CommAdvancedParams::ToArray() const
{
    return {m_CommTimeout, m_ProtocolTimeout1, m_ProtocolTimeout2, m_WordsPerPacket, m_BitsPerPacket, m_WordGap,
            m_BitGap,      m_CommInterval,     m_MessageTime,      m_Retries,        m_RetryFlag};
}

CommAdvancedParams CommAdvancedParams::FromArray(const std::array<int, kCount>& a_Values)
{
    CommAdvancedParams params;
    params.m_CommTimeout = a_Values[0];
    params.m_ProtocolTimeout1 = a_Values[1];
    params.m_ProtocolTimeout2 = a_Values[2];
    params.m_WordsPerPacket = a_Values[3];
    params.m_BitsPerPacket = a_Values[4];
    params.m_WordGap = a_Values[5];
    params.m_BitGap = a_Values[6];
    params.m_CommInterval = a_Values[7];
    params.m_MessageTime = a_Values[8];
    params.m_Retries = a_Values[9];
    params.m_RetryFlag = a_Values[10];
    return params;
}
