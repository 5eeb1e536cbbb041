#pragma once

#include <cstdint>
#include <string>

#include "platform/text.h"
#include "platform/window/window_system.h"

namespace tessavilan {

// The texts of resources/strings. A comment names what a text's % conversions take.
enum class StringId : uint32_t {
    ProductName = 1,
    UnusableCharacters = 5,

    FileGenericError = 13,
    FileNotFound = 14,  // path
    FileBadPath = 15,   // path
    FileTooManyOpen = 16,
    FileAccessDenied = 17,  // path
    FileInvalidHandle = 18,
    FileRemoveCurrentFolder = 19,
    FileFolderFull = 20,
    FileBadSeek = 21,
    FileHardwareError = 22,
    FileSharingViolation = 23,
    FileLockViolation = 24,
    FileDiskFull = 25,
    FileEndReached = 26,

    HelpOutOfMemory = 27,
    HelpFileNotFound = 28,
    HelpCannotOpen = 29,
    HelpErrorCode = 30,  // number
    HelpNotConfigured = 31,

    ConfirmOverwrite = 41,  // group name, program number, tone name

    AboutSummary = 42,
    AboutVersion = 43,
    AboutFeatures = 44,
    AboutHints = 45,

    LabelFontFace = 46,
    FileCorrupted = 47,
    InvalidValue = 52,
    ControlChangeMap = 53,
    EnablePhrasePreview = 54,
    RecordPanelOperations = 55,
    LightLoadMode = 56,
    ConfirmLoadFile = 57,  // the kind of file
    LabelFontHeight = 58,
    InvalidController = 59,
    SelectMidiChannel = 60,
    ToneRemain = 61,
    ConfirmApplyStyle = 63,
    ConfirmLoadControlChangeMap = 64,
    ConfirmReplaceFile = 66,  // path
};

// In UTF-8; empty when the table has no such id. Any thread but the audio thread.
std::string GetString(StringId id, Language language = UserLanguage());

// The text with its conversions filled in, as by printf. Arguments that it has no use for are ignored.
template <typename... Arguments>
std::string FormatString(StringId id, Arguments... arguments) {
    return Format(GetString(id).c_str(), arguments...);
}

}  // namespace tessavilan
