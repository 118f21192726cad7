#pragma once
// The editor's command ids. They are the numbers the commands have always
// had: each one also keys the command's status prompt and tooltip in the
// string table.

// File
inline constexpr int kCmdNewProject = 2;
inline constexpr int kCmdOpenProject = 32794;
inline constexpr int kCmdCloseProject = 32826;
inline constexpr int kCmdSaveProject = 32793;
inline constexpr int kCmdSaveProjectAs = 32792;
inline constexpr int kCmdRecentFile1 = 57616;  // to 57619
inline constexpr int kRecentFileCount = 4;
inline constexpr int kCmdExit = 57665;

// Edit (the canvas)
inline constexpr int kCmdCut = 57635;
inline constexpr int kCmdCopy = 57634;
inline constexpr int kCmdPaste = 57637;
inline constexpr int kCmdDelete = 32805;
inline constexpr int kCmdSelectAll = 57642;
inline constexpr int kCmdSelectNone = 32863;
inline constexpr int kCmdBringToFront = 32797;
inline constexpr int kCmdSendToBack = 32798;
inline constexpr int kCmdAlignLeft = 32808;  // align modes 0-5: 32808-32813
inline constexpr int kCmdAlignCentreH = 32809;
inline constexpr int kCmdAlignRight = 32810;
inline constexpr int kCmdAlignTop = 32811;
inline constexpr int kCmdAlignCentreV = 32812;
inline constexpr int kCmdAlignBottom = 32813;
inline constexpr int kCmdSpaceEvenlyH = 32815;
inline constexpr int kCmdSpaceEvenlyV = 32816;
inline constexpr int kCmdCentreH = 32822;
inline constexpr int kCmdCentreV = 32823;
inline constexpr int kCmdCentreBoth = 32824;
inline constexpr int kCmdNudgeLeft = 32784;
inline constexpr int kCmdNudgeRight = 32785;
inline constexpr int kCmdNudgeUp = 32825;
inline constexpr int kCmdNudgeDown = 32827;
inline constexpr int kCmdUndo = 57643;
inline constexpr int kCmdRedo = 57644;
inline constexpr int kCmdNextPane = 57680;
inline constexpr int kCmdPrevPane = 57681;

// Screens (the form view)
inline constexpr int kCmdNewScreen = 32801;
inline constexpr int kCmdCopyScreen = 32802;
inline constexpr int kCmdDeleteScreen = 32803;

// Parts: start placing an element of a type (the canvas)
inline constexpr int kCmdPlaceLamp = 32719;
inline constexpr int kCmdPlaceFunctionKey = 32720;
inline constexpr int kCmdPlaceStaticText = 32777;
inline constexpr int kCmdPlaceDynamicText = 32799;
inline constexpr int kCmdPlaceRegister = 32800;
inline constexpr int kCmdPlaceBar = 32780;
inline constexpr int kCmdPlaceTrend = 32781;
inline constexpr int kCmdPlacePicture = 32804;
inline constexpr int kCmdPlaceAscii = 32857;
inline constexpr int kCmdPlaceEventList = 32860;

// Settings
inline constexpr int kCmdElementLabels = 32834;
inline constexpr int kCmdGlobalSettings = 32786;
inline constexpr int kCmdAlarmSettings = 32787;
inline constexpr int kCmdLanguageSettings = 32783;
inline constexpr int kCmdDataTransferSettings = 32869;
inline constexpr int kCmdCommSettings = 32795;
inline constexpr int kCmdSwapSerialPorts = 32865;
inline constexpr int kCmdSelectSerialPort = 32796;

// Tools: build and launch
inline constexpr int kCmdSimulate = 32864;
inline constexpr int kCmdDownload = 32788;
inline constexpr int kCmdCompileAndView = 32831;
inline constexpr int kCmdUpload = 32832;
inline constexpr int kCmdImportOldProject = 32838;

// Help
inline constexpr int kCmdUserManual = 32866;
inline constexpr int kCmdAbout = 57664;

// The alarm settings dialog's context menu
inline constexpr int kCmdAlarmModify = 32854;
inline constexpr int kCmdAlarmDelete = 32855;
