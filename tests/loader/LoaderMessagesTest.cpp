#include "loader/core/LoaderMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LoaderMessages, TransferShowsOnlyTheFirstLineOfMessage1)
{
    const std::string loader = LoaderMessageText(kMsgLinkFailed, ELoaderProgram::Loader);
    EXPECT_EQ(std::string(LoaderMessageText(kMsgLinkFailed, ELoaderProgram::Transfer)), "通信启动失败！");
    EXPECT_EQ(loader.rfind("通信启动失败！\n", 0), 0u);
    EXPECT_GT(loader.size(), std::string("通信启动失败！\n").size());
    // Every other message is the same in both programs.
    for (int number = 2; number <= kLoaderMessageCount; ++number)
        EXPECT_STREQ(LoaderMessageText(number, ELoaderProgram::Loader),
                     LoaderMessageText(number, ELoaderProgram::Transfer));
}

TEST(LoaderMessages, FillsInTheImageLabel)
{
    EXPECT_EQ(FormatLoaderMessage(kMsgWriteFailed, "GUI"), "烧写GUI失败！");
    EXPECT_EQ(FormatLoaderMessage(kMsgWriteDone, "驱动(1)"), "烧写驱动(1)成功！");
    EXPECT_EQ(FormatLoaderMessage(kMsgOpenFileFailed, "ignored"), "打开文件失败！");
}

TEST(LoaderMessages, NumbersOutsideTheTableHaveNoText)
{
    for (int number : {0, 21, -1})
        EXPECT_STREQ(LoaderMessageText(number), "");
}

}  // namespace
