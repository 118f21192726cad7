/*
 * Gives back a link that knows its device ids but has not been opened yet.
 */
#include "loader/core/Link.h"

#include "loader/core/UsbLink.h"

std::unique_ptr<CLink> CreateLink(const CLinkSettings& a_Settings)
{
    if (a_Settings.m_LinkType != CLinkSettings::kUsbLink)
        return nullptr;
    auto link = std::make_unique<CUsbLink>();
    link->SetParams(a_Settings);
    return link;
}
