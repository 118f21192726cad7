/*
 * Checks which link type the factory knows and how a USB link behaves with no ids or before it is
 * opened, so no device has to be attached.
 */
#include "loader/core/Link.h"
#include "loader/core/UsbLink.h"

#include <gtest/gtest.h>

namespace {

TEST(CreateLink, MakesTheUsbLinkForType2Only)
{
    EXPECT_EQ(CreateLink(CLinkSettings{0, {}}), nullptr);
    EXPECT_EQ(CreateLink(CLinkSettings{1, {}}), nullptr);
    const std::unique_ptr<CLink> link = CreateLink(CLinkSettings{CLinkSettings::kUsbLink, {}});
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetMaxFrame(), 64);
}

TEST(UsbLink, WithoutConfiguredIdsOpensNothing)
{
    CUsbLink link;
    link.SetParams(CLinkSettings{CLinkSettings::kUsbLink, {}});
    // An empty id list matches nothing and is reported as a missing device.
    EXPECT_FALSE(link.Open());
    EXPECT_EQ(link.LastOpenResult(), ELinkOpenResult::NoDevice);
}

TEST(UsbLink, UnopenedLinkNeitherWritesNorReads)
{
    CUsbLink link;
    const std::uint8_t frame[6] = {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06};
    // Starts non-zero so that the clearing by a failed read can be seen.
    std::uint8_t reply[64] = {1};
    EXPECT_FALSE(link.Write(frame, 6, 1));
    EXPECT_FALSE(link.ReadFrame(reply, 64, 1));
    EXPECT_EQ(reply[0], 0);  // cleared, never stale
    EXPECT_TRUE(link.Close());
}

}  // namespace
