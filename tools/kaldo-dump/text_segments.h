// The segments of a Text dump: read, and laid out with no batch cutting
// into UTF-8 lines, on threads of their own, ahead of the walk that takes
// their lines in order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "straight_text.h"
#include "viewer/engine/engine.h"

// Segments laid out ahead of the walk, or held by it: the walk holds at
// most the two segments before its batch's, and those its block reaches.
constexpr int kSegmentSlots = 6;
// Bytes read past a segment's end: a block from any point in it, and the
// byte after that block.
constexpr FileOffset kSegmentMargin = kReadBlockSize + 1;

// One segment's bytes, and the lines laid out from them with no batch
// cutting: lines[0, count), and lines[count], where the last ends and its
// UTF-8 ends. A line's UTF-8 ends with its line feed.
struct Segment {
    std::int64_t index = -1;
    bool ready = false;
    bool failed = false;  // the file no longer held the bytes it was measured with
    FileOffset bufStart = 0;
    FileOffset bufEnd = 0;
    std::unique_ptr<unsigned char[]> bytes;
    std::unique_ptr<SegmentLine[]> lines;
    size_t lineCapacity = 0;
    std::int32_t count = 0;
    std::unique_ptr<char[]> out;
    size_t outCapacity = 0;
    size_t outSize = 0;

    const unsigned char* At(FileOffset x) const { return bytes.get() + (x - bufStart); }
};

// What the walk and the two threads that lay out segments share.
struct SegmentWork {
    ViewedFile file;
    Layout layout;
    FileOffset start;
    FileOffset length;    // as measured at the start: the file is dumped up to there
    FileOffset segmentBytes;
    std::int64_t segments;  // that hold a byte from start to length
    bool straight;          // laid out by LayOutStraight where it can
    StraightLayout straightLayout;
    Segment slots[kSegmentSlots];
    std::mutex lock;
    std::condition_variable changed;
    std::int64_t next = 0;      // the next segment a worker takes
    std::int64_t released = 0;  // segments below this are done with
    bool quit = false;
};

// Takes segments in turn and lays each out, until none is left or quit is
// set; for each of the threads that lay segments out.
void LayOutSegments(SegmentWork* work);
