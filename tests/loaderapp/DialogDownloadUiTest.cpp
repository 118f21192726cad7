/*
 * Checks that the text of a message follows from its number, its argument, the link's open result
 * and the program that shows it.
 */
#include "loader/app/DialogDownloadUi.h"

#include <gtest/gtest.h>

TEST(DialogDownloadUi, MessageTextsAsTheUserReadsThem)
{
    struct Case {
        CDownloadMessage m_Message;
        ELoaderProgram m_Program;
        const char* m_Text;
    };
    // The last two rows share number 1 and differ in open result and program: NoPermission adds
    // the advice on access rights, NoDevice in Transfer gives one line.
    const Case cases[] = {
        {{12, "用户数据", ELinkOpenResult::Opened}, ELoaderProgram::Loader, "烧写用户数据失败！"},
        {{20, "", ELinkOpenResult::Opened},
         ELoaderProgram::Transfer,
         "工程过大，无法下载到文本显示器中，请尝试：\n1.使用尽可能少的字体种类，尽可能小的字号；\n2."
         "尽可能少的使用位图!"},
        {{1, "", ELinkOpenResult::NoDevice}, ELoaderProgram::Transfer, "通信启动失败！"},
        {{1, "", ELinkOpenResult::NoPermission},
         ELoaderProgram::Loader,
         "通信启动失败！\n已找到下载设备，但当前用户没有访问它的权限。\n"
         "请按说明安装udev规则（60-qv5200.rules），然后重新插上设备。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Message.m_Number);
        EXPECT_EQ(CDialogDownloadUi::MessageText(c.m_Message, c.m_Program), QString::fromUtf8(c.m_Text));
    }
}
