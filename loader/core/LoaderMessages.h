#pragma once

#include <string>

// The two builds of the download tool; they differ in message 1 only.
enum class ELoaderProgram { Loader, Transfer };

// The tool's one table of messages, by number.
enum ELoaderMessage : int {
    kMsgLinkFailed = 1,
    kMsgDeviceInfoFailed = 2,
    kMsgBootModeFailed = 3,
    kMsgReconnecting = 4,  // progress text
    kMsgReconnectFailed = 5,
    kMsgDownloadModeFailed = 6,
    kMsgOpenFileFailed = 7,
    kMsgErasing = 8,  // progress text
    kMsgEraseFailed = 9,
    kMsgDownloading = 10,  // progress text, first word
    kMsgSumMismatch = 11,  // progress text
    kMsgWriteFailed = 12,  // %s = image label
    kMsgWriteDone = 13,    // progress text, %s = image label
    kMsgLabelUserData = 14,
    kMsgLabelDriver0 = 15,
    kMsgLabelDriver1 = 16,
    kMsgSecondInstance = 17,
    kMsgPackageVersion = 18,
    kMsgUnknownModel = 19,
    kMsgProjectTooLarge = 20,
};
inline constexpr int kLoaderMessageCount = 20;

// UTF-8 text of a message; empty outside 1 to 20.
const char* LoaderMessageText(int a_Number, ELoaderProgram a_Program = ELoaderProgram::Loader);

// The text with its %s replaced by a_Argument.
std::string FormatLoaderMessage(int a_Number, const std::string& a_Argument,
                                ELoaderProgram a_Program = ELoaderProgram::Loader);
