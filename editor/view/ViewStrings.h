#pragma once
// Ids of the messages and texts of the form view, the canvas and the screen
// dialogs (their texts are in the editor's string table).
inline constexpr int kIdsNotSingleColorBitmap = 104;
inline constexpr int kIdsUnusedPort = 251;
inline constexpr int kIdsPictureLoadFailed = 61205;
inline constexpr int kIdsPictureTooLarge = 61206;
inline constexpr int kIdsScreenExists = 61212;
inline constexpr int kIdsSystemScreen = 61238;
inline constexpr int kIdsDeleteScreen = 61243;
inline constexpr int kIdsCopyScreen = 61254;
inline constexpr int kIdsTreeComm = 61274;
inline constexpr int kIdsTreeGlobal = 61275;
inline constexpr int kIdsTreeAlarm = 61276;
inline constexpr int kIdsTreeScreens = 61277;
inline constexpr int kIdsTreeLanguage = 61279;
inline constexpr int kIdsTreeNewScreen = 61280;
inline constexpr int kIdsPasteDoesNotFit = 61340;
