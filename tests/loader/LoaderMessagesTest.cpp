/*
 * Checks the table that turns message numbers into user-visible text for the two programs, and the
 * formatter that puts an image label into it. The texts are compared literally, so any change of
 * wording must be made here too.
 */
#include "loader/core/LoaderMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LoaderMessages, TransferShowsOnlyTheFirstLineOfMessage1)
{
    const std::string loader = LoaderMessageText(kMsgLinkFailed, ELoaderProgram::Loader);
    EXPECT_EQ(std::string(LoaderMessageText(kMsgLinkFailed, ELoaderProgram::Transfer)), "通信启动失败！");
    // A search from the end limited to position 0 is a prefix test; the size check below then
    // proves that more text follows the first line.
    EXPECT_EQ(loader.rfind("通信启动失败！\n", 0), 0u);
    EXPECT_GT(loader.size(), std::string("通信启动失败！\n").size());
    // Every other message is the same in both programs.
    for (int number = 2; number <= kLoaderMessageCount; ++number)
        EXPECT_STREQ(LoaderMessageText(number, ELoaderProgram::Loader),
                     LoaderMessageText(number, ELoaderProgram::Transfer));
}

TEST(LoaderMessages, FillsInTheImageLabel)
{
    // The label lands in the middle of the text. A message without a place for it ignores the
    // label, as the last line shows.
    EXPECT_EQ(FormatLoaderMessage(kMsgWriteFailed, "GUI"), "烧写GUI失败！");
    EXPECT_EQ(FormatLoaderMessage(kMsgWriteDone, "驱动(1)"), "烧写驱动(1)成功！");
    EXPECT_EQ(FormatLoaderMessage(kMsgOpenFileFailed, "ignored"), "打开文件失败！");
}

TEST(LoaderMessages, FailureTextsOfTheDownloadFlow)
{
    const struct {
        int m_Number;
        const char* m_Text;
    } cases[] = {
        {2, "获取下位机信息失败！"}, {3, "进入BOOT模式失败！"}, {5, "设备连接错误，请重启设备！"},
        {6, "进入下载模式失败"},     {9, "擦除FLASH失败！"},    {18, "下载包文件版本不符！"},
        {19, "未知文本硬件型号!"},
    };
    for (const auto& c : cases) {
        // The number is printed on failure, since the loop alone would not tell which row failed.
        EXPECT_STREQ(LoaderMessageText(c.m_Number, ELoaderProgram::Loader), c.m_Text) << c.m_Number;
        EXPECT_STREQ(LoaderMessageText(c.m_Number, ELoaderProgram::Transfer), c.m_Text) << c.m_Number;
    }
}

TEST(LoaderMessages, NumbersOutsideTheTableHaveNoText)
{
    // These are the numbers just outside both ends and a negative one. The result is an empty
    // string and not a null pointer, so callers can use it unchecked.
    for (int number : {0, 21, -1})
        EXPECT_STREQ(LoaderMessageText(number), "");
}

}  // namespace
