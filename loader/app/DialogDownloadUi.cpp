#include "loader/app/DialogDownloadUi.h"

CDialogDownloadUi::CDialogDownloadUi(CDialogBridge& a_Bridge, ELoaderProgram a_Program)
    : m_Bridge(a_Bridge), m_Program(a_Program)
{
}

QString CDialogDownloadUi::MessageText(const CDownloadMessage& a_Message, ELoaderProgram a_Program)
{
    // A panel that is there but closed to this user is not a missing panel:
    // say what to do about it instead of the boot-loader hint.
    if (a_Message.m_Number == kMsgLinkFailed && a_Message.m_LinkResult == ELinkOpenResult::NoPermission)
        return QString::fromUtf8(LoaderMessageText(kMsgLinkFailed, ELoaderProgram::Transfer)) +
               QStringLiteral(
                   "\n已找到下载设备，但当前用户没有访问它的权限。\n"
                   "请按说明安装udev规则（60-qv5200.rules），然后重新插上设备。");
    // Line breaks of the table are Windows ones; a label shows a bare \r.
    return QString::fromUtf8(FormatLoaderMessage(a_Message.m_Number, a_Message.m_Argument, a_Program))
        .replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

void CDialogDownloadUi::ShowMessage(const CDownloadMessage& a_Message)
{
    m_Bridge.ShowMessage(MessageText(a_Message, m_Program), QMessageBox::Critical);
}

void CDialogDownloadUi::SetProgressText(const std::string& a_Text)
{
    m_Bridge.SetProgressText(QString::fromUtf8(a_Text));
}

void CDialogDownloadUi::SetProgressRange(int a_Lower, int a_Upper)
{
    m_Bridge.SetProgressRange(a_Lower, a_Upper);
}

void CDialogDownloadUi::SetProgressPos(int a_Pos)
{
    m_Bridge.SetProgressPos(a_Pos);
}

void CDialogDownloadUi::StepProgress()
{
    m_Bridge.StepProgress();
}
