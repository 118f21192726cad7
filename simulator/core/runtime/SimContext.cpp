/*
 * Wires the feature objects to each other by reference, in the order the header declares them, and
 * stops the port threads before the first of those members is destroyed.
 */
#include "simulator/core/runtime/SimContext.h"

CSimContext::CSimContext(CPlatform& a_Platform)
    : m_Platform(a_Platform),
      m_Memory(a_Platform, m_Ticks, m_Retentive),
      m_Plc(a_Platform),
      m_Channels(a_Platform, m_Memory, m_Plc),
      m_Alarms(m_Image, m_Channels, m_Ticks, a_Platform),
      m_Trends(m_Channels, m_Ticks),
      m_Transfers(m_Channels, m_Ticks)
{
}

CSimContext::~CSimContext()
{
    // The port threads use the channels, the memory and the PLC.
    m_Platform.StopThreads();
}

void CSimContext::SetImagePath(const std::string& a_Path)
{
    m_ImagePath = a_Path;
    m_Retentive.SetImagePath(a_Path);
}
