// What the viewer's DDE server and its clients (the File Manager extension
// among them) agree on: the names of a conversation, the size of an execute
// string and the Open command that hands the viewer a file. Portable.
#pragma once

#include <cstddef>

constexpr char kDdeService[] = "Ambrel";
constexpr char kDdeTopic[] = "System";

// The viewer's command buffer: an execute string with its NUL.
constexpr std::size_t kDdeExecuteSize = 256;

// The Open verb as clients write it; the server reads verbs in any case.
constexpr char kDdeOpenVerb[] = "OPEN";

// The longest path an Open command carries within kDdeExecuteSize: 246
// ('[', the verb, a blank, two quotes, ']' and the NUL around it).
constexpr std::size_t kOpenPathMax = kDdeExecuteSize - (sizeof kDdeOpenVerb - 1) - 6;

// Writes "[OPEN \"path\"]" into `out` (`size` bytes) and returns its length
// without the NUL; -1 (and `out` empty when `size` > 0) when it does not fit.
// The quotes keep a path with blanks whole in the viewer's parser.
int FormatOpenCommand(const char* path, char* out, std::size_t size);
