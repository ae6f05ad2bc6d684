// Scratch files for tests: a private folder removed at exit, files written
// from bytes, and sparse files of any size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scratch {

// A folder of its own for this test program.
const std::string& Dir();

// Writes `bytes` to a new file in Dir() and returns its path.
std::string WriteFile(const std::string& name, const std::string& bytes);

// Makes a sparse file of `length` bytes with `bytes` written at `at`.
std::string SparseFile(const std::string& name, std::int64_t length, std::int64_t at,
                       const std::string& bytes);

void Remove(const std::string& path);

}  // namespace scratch
