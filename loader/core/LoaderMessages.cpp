/*
 * Looks up the tool's texts by number and fills the placeholder that some of them carry.
 * Formatting goes through the lookup, so it shares its range check and its exception for the
 * transfer build.
 */
#include "loader/core/LoaderMessages.h"

#include <array>

namespace {

constexpr std::array<const char*, kLoaderMessageCount> kMessages = {
    "通信启动失败！\n如果文本上电无显示，请尝试按住SET键重新上电，\n看到BOOTLOADER字样显示后释放按键，即可下载成功。",
    "获取下位机信息失败！",
    "进入BOOT模式失败！",
    "设备连接，请稍候...",
    "设备连接错误，请重启设备！",
    "进入下载模式失败",
    "打开文件失败！",
    "擦除FLASH",
    "擦除FLASH失败！",
    "下载",
    "文件校验错误！",
    "烧写%s失败！",
    "烧写%s成功！",
    "用户数据",
    "驱动(0)",
    "驱动(1)",
    "不能同时打开多个",
    "下载包文件版本不符！",
    "未知文本硬件型号!",
    "工程过大，无法下载到文本显示器中，请尝试：\r\n1.使用尽可能少的字体种类，尽可能小的字号；\r\n2.尽可能少的使用位图!",
};

// QV5200Transfer shows only the first line.
constexpr const char* kTransferLinkFailed = "通信启动失败！";

}  // namespace

const char* LoaderMessageText(int a_Number, ELoaderProgram a_Program)
{
    if (a_Number < 1 || a_Number > kLoaderMessageCount)
        return "";
    if (a_Number == kMsgLinkFailed && a_Program == ELoaderProgram::Transfer)
        return kTransferLinkFailed;
    // Numbers start at 1 and the table at 0: message 20 is entry 19, the last.
    return kMessages[static_cast<std::size_t>(a_Number - 1)];
}

std::string FormatLoaderMessage(int a_Number, const std::string& a_Argument, ELoaderProgram a_Program)
{
    std::string text = LoaderMessageText(a_Number, a_Program);
    // Only the first placeholder is filled; a text without one comes back unchanged.
    const std::size_t place = text.find("%s");
    if (place != std::string::npos)
        text.replace(place, 2, a_Argument);
    return text;
}
