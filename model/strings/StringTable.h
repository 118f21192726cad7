#pragma once
// The program's message texts, keyed by the ids they have always had, so that
// a message is named by its id wherever it is shown. The editor adds its own
// texts to the same table.
//
//     Diagnostics::Report(LoadResString(kIdsOpenProjectFailed));
//     FormatResStringWithArg(kIdsSomething, 12);     // the text as a format
#include <QString>

#include <initializer_list>
#include <variant>

// Ids of the model's own texts.
inline constexpr int kIdsParityNone = 252;
inline constexpr int kIdsParityOdd = 253;
inline constexpr int kIdsParityEven = 254;
inline constexpr int kIdsTooManyTrends = 61240;
inline constexpr int kIdsOpenProjectFailed = 61281;
inline constexpr int kIdsProjectTooNew = 61282;
// Files that do not open, read or write: the message names the file and the cause.
inline constexpr int kIdsFileOpenFailed = 61372;
inline constexpr int kIdsFileSaveFailed = 61373;
inline constexpr int kIdsCauseFolderMissing = 61374;
inline constexpr int kIdsCauseFileMissing = 61375;
inline constexpr int kIdsCauseIsFolder = 61376;
inline constexpr int kIdsCauseNotPlainFile = 61377;
inline constexpr int kIdsCauseAccessDenied = 61378;
inline constexpr int kIdsCauseUnknown = 61379;
inline constexpr int kIdsFileWriteFailed = 61380;
inline constexpr int kIdsFileReadFailed = 61381;
// Library and compile messages.
inline constexpr int kIdsNoFirmwareFile = 61382;
inline constexpr int kIdsCompileModelNotInstalled = 61383;
inline constexpr int kIdsCompileDisplayNotSupported = 61384;
inline constexpr int kIdsTooManyStates = 61385;
inline constexpr int kIdsAlarmScreenMissing = 61386;
inline constexpr int kIdsFontCannotFit = 61387;
inline constexpr int kIdsBitmapTooLarge = 61388;
inline constexpr int kIdsTextTooLong = 61389;
inline constexpr int kIdsDuplicateProtocolId = 61390;
inline constexpr int kIdsBadProtocolFolder = 61391;
inline constexpr int kIdsRegisterTypeReset = 61392;

// Ids of the editor's texts (its command prompts are keyed by command id).
inline constexpr int kIdsDocumentStrings = 128;
inline constexpr int kIdsMousePosition = 32718;
inline constexpr int kIdsIdleMessage = 57345;
inline constexpr int kIdsIndicatorCaps = 59137;
inline constexpr int kIdsIndicatorNum = 59138;
inline constexpr int kIdsIndicatorScroll = 59139;
inline constexpr int kIdsStaticTextPlacing = 61207;
inline constexpr int kIdsDynamicTextPlacing = 61209;
inline constexpr int kIdsReplaceProject = 61217;
inline constexpr int kIdsInputOutOfRange = 61231;
inline constexpr int kIdsInputOutOfRangeCaption = 61245;
inline constexpr int kIdsWrongFormatCaption = 61247;
inline constexpr int kIdsNotQvpFile = 61248;
inline constexpr int kIdsProjectFile = 61255;
inline constexpr int kIdsChangeProtocolCaption = 61269;
inline constexpr int kIdsChangeProtocolTitle = 61271;
inline constexpr int kIdsPackageFailed = 61284;
inline constexpr int kIdsStartFailed = 61286;
inline constexpr int kIdsProjectAlreadyOpen = 61287;
inline constexpr int kIdsLockNotMade = 61370;
inline constexpr int kIdsOpenModelNotInstalled = 61371;
inline constexpr int kIdsUntitled = 61443;
inline constexpr int kIdsAskToSave = 61699;

// The text of an id; empty for an id the table does not have.
QString LoadResString(int a_Id);
// The text used as a format with the arguments (FormatResText).
QString FormatResStringWithText(int a_Id, const QString& a_Text);
QString FormatResStringWithArg(int a_Id, int a_Value);
QString FormatResStringWithArgs(int a_Id, int a_Value1, int a_Value2);

// The formatter behind them: %s takes a text argument, %d a number, %% is a
// percent sign. A directive whose argument is missing or of the other kind
// stays as it stands, so a text never reads what was not given.
using CResStringArgument = std::variant<QString, int>;
QString FormatResText(const QString& a_Format, std::initializer_list<CResStringArgument> a_Arguments);
