// A path as a value of the settings file. The file is ANSI text, so a path
// is written as it stands when the file's code page holds each of its
// characters; any other is written in ASCII: "utf-8:" and then its UTF-8
// bytes, each byte outside ' '..'~' and each '%' as %XX (two uppercase hex
// digits). A full path never begins with "utf-8:" (a colon follows only a
// drive letter), so the two forms never mix, and an older reader sees a
// name that no file has. Portable.
#pragma once

#include <cstddef>

#include "viewer/engine/engine.h"

constexpr char kUtf8PathMark[] = "utf-8:";
// The longest value: the mark and three characters for each byte of a path.
constexpr int kPathValueSize = static_cast<int>(sizeof kUtf8PathMark - 1) + 3 * (kPathSize - 1) + 1;

// Writes the value for `path` (UTF-8) into `out` (kPathValueSize bytes): the
// path itself when `plain`, else the marked form.
void PathToValue(const char* path, bool plain, char* out);

// The path a value read back names, into `path` (kPathSize bytes). False,
// and `path` empty, when the value is empty, too long, or marked but not
// UTF-8 once its escapes are undone.
bool PathFromValue(const char* value, char* path);

// True when `text` is printable ASCII alone (a store that knows no code
// page writes only such paths plain).
bool IsPlainAscii(const char* text);
