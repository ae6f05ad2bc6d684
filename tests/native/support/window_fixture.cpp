/*
 * Builds a viewed file with its line table, text and marks, and passes them to the engine's fill
 * and page move. State stays in the object between calls, so a Move works on what an earlier Fill
 * left. Fault then checks that the tables agree with each other.
 */
#include "support/window_fixture.h"

#include <cstring>
#include <sstream>

Window::Window(const std::string& path, const WindowSetup& s)
    : file{}, lines{}, text{}, setup(s),
      entries_(static_cast<size_t>(s.capacity), LineEntry{-7, -7, -7, 0}),
      chars_(static_cast<size_t>(s.textCapacity > 0 ? s.textCapacity : 1), 0xEE),
      markEntries_(kMarkCapacity + 1, MarkEntry{0, 0}),
      marks_{markEntries_.data(), kMarkCapacity, 0} {
    std::strncpy(file.path, path.c_str(), sizeof file.path - 1);
    // Set here and not in the initializer list, because entries_ and chars_ are declared after
    // lines and text and do not exist yet at that point.
    lines = LineTable{entries_.data(), static_cast<std::int16_t>(s.capacity), 0, 0, 0};
    text = TextBuffer{chars_.data(), s.textCapacity, 0};
    unsigned char none = 0;
    FileBlock request{&none, 0, 0};
    FileBlock result{};
    // Reads no bytes; the call is made for what it records in file, and its result is not used.
    ReadBlock(&file, &request, &result);
}

StatusWord Window::Fill(FileOffset target, std::int32_t index) {
    const Layout layout{kFormatters[setup.format], setup.flags, setup.width, 8};
    return FillLineWindow(target, index, setup.pageLines, &layout, &file, &lines, &text, &marks_);
}

StatusWord Window::Move(std::int32_t delta, FileOffset target, bool rebuild) {
    const PageMove move{target, delta, rebuild};
    bool rebuilt = false;
    // Has to match the layout in Fill, including the tab length of 8, or a move would continue
    // with lines broken differently.
    const Layout layout{kFormatters[setup.format], setup.flags, setup.width, 8};
    return MovePage(&move, setup.pageLines, &layout, &file, &lines, &text, &marks_, &rebuilt);
}

int Window::AddMark(FileOffset offset, std::int32_t bits) {
    // The leading :: reaches the engine's function; a plain AddMark would find this member
    // instead.
    return ::AddMark(&marks_, offset, bits);
}

std::string Window::Text(int k) const {
    const LineEntry& e = entries_[k];
    if (e.length <= 0) return std::string();
    return std::string(reinterpret_cast<const char*>(chars_.data() + e.textOffset),
                       static_cast<size_t>(e.length));
}

std::string Window::Fault() const {
    std::ostringstream why;
    const int first = lines.first, current = lines.current, last = lines.last;
    // Checked first because the later steps use these indexes to reach into entries_.
    if (!(0 <= first && first <= current && current <= last && last <= lines.capacity - 1)) {
        why << "indexes first " << first << " current " << current << " last " << last;
        return why.str();
    }
    if (entries_[last].length != -1) return "no terminator at last";
    if (text.used < 0 || text.used > text.capacity) return "used outside the text";
    for (int k = first; k < last; ++k) {
        const LineEntry& e = entries_[k];
        if (e.length < 0 || e.textOffset < 0 || e.textOffset + e.length > text.used) {
            why << "line " << k << " text " << e.textOffset << "+" << e.length;
            return why.str();
        }
        // Offsets must rise strictly up to and including the terminator, since a line ends where
        // the next entry starts.
        if (e.offset >= entries_[k + 1].offset) {
            why << "line " << k << " at " << e.offset << " does not end before "
                << entries_[k + 1].offset;
            return why.str();
        }
    }
    return std::string();
}
