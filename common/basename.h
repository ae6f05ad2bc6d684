#pragma once

// The file-name part of `path` (UTF-8): after the last backslash, else after
// the last colon, else the whole text. Points into `path`.
const char* FileName(const char* path);

// The same, at most its last 12 characters.
const char* BaseName(const char* path);
