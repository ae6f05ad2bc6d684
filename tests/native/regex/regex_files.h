// Generated files for the regular-expression tests, the scan's matches as
// pairs, and ripgrep's matches for the same file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "viewer/search/regex/regex.h"

namespace regexfiles {

using Match = std::pair<std::int64_t, std::int64_t>;  // offset, length

// A log whose lines end in CR LF, LF, LF CR and CR, in runs.
std::string MixedLog();
// A CSV with LF line ends.
std::string Csv();
// UTF-8 text (Latin, Greek, Cyrillic) with invalid sequences among it.
std::string Utf8WithInvalid();
// One line of `bytes` bytes of log words, then a line end and a short line.
std::string LongLine(std::int32_t bytes);

// The matches RegexForEachMatch visits; *status gets its result.
std::vector<Match> Scan(const std::string& path, const std::string& pattern, std::uint32_t flags,
                        RegexScanSize size, FileOffset* status, FileOffset from = 0);

// Whether rg runs.
bool HaveRg();
// `rg -b -o --no-mmap` on the file: every match's offset and length.
// Caseless with `caseless`; byte for byte (rg's --no-unicode) with `bytes`.
std::vector<Match> Rg(const std::string& path, const std::string& pattern, bool caseless,
                      bool bytes = false);

// The awkward files of bench/same-output.sh that tests/shared does not make:
// CR alone, LF alone without a last line end, tabs, Windows-1252 text,
// random bytes.
std::string Awkward(const std::string& name);

// The file with every CR turned into LF: the same offsets, lines as rg,
// which ends lines at LF only, sees them. A final Ctrl+Z, which belongs to
// no line, becomes an LF too.
std::string LfOnly(std::string bytes);

}  // namespace regexfiles
