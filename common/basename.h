#pragma once

// The file-name part of `path` (UTF-8): after the last backslash, else after
// the last colon, else the whole text; at most its last 12 characters.
// Points into `path`.
const char* BaseName(const char* path);
