// The File Manager extension's portable rules: the texts it takes from the
// settings file and from the File Manager, and which paths it may hand to
// the viewer (the execute string itself is common/dde_contract.h). No
// <windows.h>; tested natively.
#pragma once

#include <cstddef>

#include "common/dde_contract.h"

// Sizes of the extension's buffers, NUL included.
constexpr std::size_t kMenuTitleSize = 32;      // MenuTitle: 31 characters
constexpr std::size_t kStartCommandSize = 128;  // StartCommand: 126 characters used
constexpr std::size_t kMenuTitleChars = 31;
constexpr std::size_t kStartCommandChars = 126;
constexpr std::size_t kSettingReadSize = 200;   // the read buffer of both keys
constexpr std::size_t kSelectedNameSize = 260;  // szName of FMS_GETFILESELA

constexpr char kDefaultMenuTitle[] = "Kal&do!";
constexpr char kDefaultStartCommand[] = "KALDO.EXE /D";

// A settings value read for one of the two keys: cut at `maxChars`
// characters; when at least one character is left it replaces `value`
// (`size` bytes), else `value` stays. Returns true when it replaced it.
bool TakeSettingText(const char* read, std::size_t maxChars, char* value, std::size_t size);

// The length of the path in a File Manager name field of `capacity` bytes:
// -1 when the field holds no NUL (a misbehaving host filled it whole: the
// name is refused, never read beyond the field), 0 for no selection.
int SelectedPathLength(const char* field, std::size_t capacity);

// Why a selected path cannot be handed to the viewer, as the message to
// show (`path` named in it), cut to `size`; false when it can be. A path
// longer than kOpenPathMax does not fit the viewer's buffer. '?' and '*'
// are in no file's name: they stand for characters the File Manager's ANSI
// interface could not carry. '"' and ']' would end the quoted path or the
// command early.
bool RefuseOpenPath(const char* path, char* message, std::size_t size);

// "Version 0.1.0 (Mar  1 2025 12:00:00)": the word, the version and the
// build date and time in brackets; cut to fit `size`.
void FormatVersionLine(const char* version, const char* date, const char* time, char* out,
                       std::size_t size);
