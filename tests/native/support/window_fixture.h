// A line window held the way the viewer holds it: the file, the table of
// lines, the text and the marks, for calling FillLineWindow and looking at
// what it built.
#pragma once

#include <string>
#include <vector>

#include "viewer/engine/engine.h"

struct WindowSetup {
    int format = 0;          // index into kFormatters
    std::int32_t width = 80;
    std::uint32_t flags = 0;
    int capacity = kLineEntries;
    int textCapacity = kTextBytes;
    std::int32_t pageLines = 20;
};

class Window {
public:
    // Measures the file as the viewer does when it loads it.
    Window(const std::string& path, const WindowSetup& setup);

    StatusWord Fill(FileOffset target, std::int32_t index = 0);
    // A page move as the window makes it: by `delta` lines, or to `target`.
    StatusWord Move(std::int32_t delta, FileOffset target = -1, bool rebuild = false);
    int AddMark(FileOffset offset, std::int32_t bits);

    // Entry k and its characters.
    const LineEntry& Line(int k) const { return entries_[k]; }
    std::string Text(int k) const;
    // The offset where line k ends: the start of the entry after it.
    FileOffset End(int k) const { return entries_[k + 1].offset; }

    // What a successful fill must leave: "" when all holds, else the first
    // thing that does not.
    std::string Fault() const;

    ViewedFile file;
    LineTable lines;
    TextBuffer text;
    WindowSetup setup;

private:
    std::vector<LineEntry> entries_;
    std::vector<unsigned char> chars_;
    std::vector<MarkEntry> markEntries_;
    MarkTable marks_;
};
