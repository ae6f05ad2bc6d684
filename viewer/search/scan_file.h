// The one-pass scan of the file behind SearchFile, ForEachMatch and Mark All,
// with the chunk size open so that tests can put chunk boundaries anywhere.
#pragma once

#include <cstdint>

#include "search.h"
#include "watched.h"

// Bytes read per chunk. Consecutive chunks share the last pattern length - 1
// bytes, so a match across a boundary is found; the size changes speed only.
constexpr std::int32_t kSearchChunk = 256 * 1024;

FileOffset ScanFile(const ViewedFile* file, std::int32_t patternLength,
                    const unsigned char* pattern, std::uint16_t flags, std::int32_t chunkSize,
                    HitVisitor visit, void* context, ScanProgress progress = nullptr,
                    void* progressContext = nullptr);
