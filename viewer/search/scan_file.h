// The one-pass scan of the file behind SearchFile, ForEachMatch and Mark All,
// with the chunk size open so that tests can put chunk boundaries anywhere.
#pragma once

#include <cstdint>

#include "search.h"
#include "watched.h"

// Bytes read per chunk. Consecutive chunks share the last pattern length - 1
// bytes, so a match across a boundary is found; the size changes speed only.
constexpr std::int32_t kSearchChunk = 256 * 1024;

// Called after the hits of each chunk were visited, with the chunk's bytes:
// data[0, size) at file offset `base`; the next chunk starts again at
// base + size - carried. Returns false to stop the scan.
using ChunkDone = bool (*)(void* context, const unsigned char* data, std::int32_t size,
                           FileOffset base, std::int32_t carried);

// `done` (may be null) gets the visitor's context.
FileOffset ScanFile(const ViewedFile* file, std::int32_t patternLength,
                    const unsigned char* pattern, std::uint16_t flags, std::int32_t chunkSize,
                    HitVisitor visit, void* context, ScanProgress progress = nullptr,
                    void* progressContext = nullptr, ChunkDone done = nullptr);
