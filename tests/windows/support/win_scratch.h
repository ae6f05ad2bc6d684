// Scratch files for the Windows tests: a private folder under the system's
// temporary folder, removed at exit. Names and paths are UTF-8.
#pragma once

#include <windows.h>

#include <string>

namespace winscratch {

const std::string& Dir();
std::string WriteFile(const std::string& name, const std::string& bytes);
std::string SparseFile(const std::string& name, long long length, long long at,
                       const std::string& bytes);
// Writes `bytes` at offset `at` of the existing file `path` (64-bit offsets).
void WriteAt(const std::string& path, long long at, const std::string& bytes);
void Remove(const std::string& path);
// The folder holding the running test program (KALDO.EXE sits there too).
std::string ProgramDir();

}  // namespace winscratch
