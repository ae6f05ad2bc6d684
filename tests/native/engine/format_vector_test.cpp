// The formatters' vector paths (sixteen bytes tested and drawn at once)
// against plain byte-by-byte layouts written from the rules, forward, on the
// awkward files, for every character code, wrapped or not, several widths,
// tab lengths and text rooms (a room that ends inside a run of ordinary
// bytes included).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shared/long_files.h"
#include "viewer/engine/engine.h"

namespace {

struct Line {
    FileOffset offset;
    std::string text;
    std::uint32_t flags;
    bool operator==(const Line& o) const {
        return offset == o.offset && text == o.text && flags == o.flags;
    }
};

// One forward batch of `f` on the first `size` bytes of `bytes`.
std::vector<Line> Format(Formatter f, const std::string& bytes, std::int32_t size,
                         std::uint32_t flags, std::int32_t width, std::int32_t tab,
                         std::int32_t room) {
    // The copy ends at `size`, which must not exceed the size of `bytes`. The request below still
    // gets the full length, so the formatter can tell a block that ends early from the end of the
    // file.
    std::vector<unsigned char> data(bytes.begin(), bytes.begin() + size);
    std::vector<LineEntry> entries(kLineEntries);
    std::vector<unsigned char> text(static_cast<size_t>(room));
    const FileBlock block{data.data(), size, 0};
    LineCursor cursor{entries.data(), kLineEntries, 0};
    TextBuffer buffer{text.data(), room, 0};
    const FormatRequest request{0, FMT_FORWARD, flags, width, tab,
                                static_cast<FileOffset>(bytes.size())};
    f(&block, &cursor, &buffer, &request);
    std::vector<Line> lines;
    // The bound is inclusive: the entry at cursor.index is the one that closes the batch. It is
    // compared too, which is why the plain layouts push a last empty line with the next offset.
    for (std::int32_t k = 0; k <= cursor.index; ++k) {
        const LineEntry& e = entries[k];
        const std::string s = e.length < 0 ? std::string()
                                           : std::string(text.begin() + e.textOffset,
                                                         text.begin() + e.textOffset + e.length);
        lines.push_back({e.offset, s, e.flags});
    }
    return lines;
}

bool IsEnd(unsigned char b) { return b == '\r' || b == '\n'; }

// The Text rules, one byte at a time.
std::vector<Line> PlainText(const std::string& bytes, std::int32_t size, std::uint32_t flags,
                            std::int32_t width, std::int32_t tab, std::int32_t room) {
    const unsigned char* table = GetTranslationTable(flags);
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool lastIsCtrlZ = static_cast<std::int32_t>(bytes.size()) <= size && !bytes.empty() &&
                             d[bytes.size() - 1] == 0x1A;
    std::vector<Line> lines;
    std::int32_t pos = 0, used = 0;
    // One entry stays free for the closing line pushed after the loop.
    while (pos < size && used < room && static_cast<std::int32_t>(lines.size()) < kLineEntries - 1) {
        Line line{pos, std::string(), 0};
        bool finished = false;
        while (pos < size && !finished) {
            const unsigned char b = d[pos];
            if (IsEnd(b)) {
                // Two different end bytes make one line end, in either order; CR CR makes two. A
                // pair cut by the end of the block counts as one byte.
                pos += (size - pos >= 2 && IsEnd(d[pos + 1]) && d[pos + 1] != b) ? 2 : 1;
                // A Ctrl-Z that is the file's last byte and follows a line end is consumed here,
                // or it would open a line of its own.
                if (lastIsCtrlZ && pos == size - 1) ++pos;
                finished = true;
            } else if (b == '\t' && (flags & DF_EXPAND_TABS)) {
                const std::int32_t length = static_cast<std::int32_t>(line.text.size());
                // With 10 characters drawn and tabs of 8 the stop is 10 + 8 - 2 = 16, or 15 if the
                // width is 15. On a full line the stop is not past the length, so the tab is
                // consumed and draws nothing, even when wrapping.
                std::int32_t stop = std::min(length + tab - length % tab, width);
                if (length < stop && used >= room) break;
                for (std::int32_t n = length; n < stop && used < room; ++n, ++used) line.text += ' ';
                ++pos;
            } else if (static_cast<std::int32_t>(line.text.size()) < width) {
                // Room is tested only when a byte is to be drawn. A full line can thus still take
                // its line end, or skip its rest, after the room has run out.
                if (used >= room) break;
                line.text += static_cast<char>(table[b]);
                ++used;
                ++pos;
            } else if (flags & DF_WRAP) {
                // `pos` stays where it is, so the byte that did not fit begins the next line.
                finished = true;
            } else {
                while (pos < size && !IsEnd(d[pos])) ++pos;
                line.flags |= LF_TRUNCATED;
            }
        }
        // Unfinished means the block or the room ran out before a line end. A wrapped line already
        // at full width is complete as it stands and is not marked.
        if (!finished && !((flags & DF_WRAP) && static_cast<std::int32_t>(line.text.size()) >= width))
            line.flags |= LF_INCOMPLETE;
        lines.push_back(line);
    }
    lines.push_back({pos, std::string(), 0});
    return lines;
}

// The Raw Text rules: `width` bytes a line through the table.
std::vector<Line> PlainRaw(const std::string& bytes, std::int32_t size, std::uint32_t flags,
                           std::int32_t width, std::int32_t room) {
    const unsigned char* table = GetTranslationTable(flags);
    std::vector<Line> lines;
    std::int32_t pos = 0, used = 0;
    while (pos < size && used < room && static_cast<std::int32_t>(lines.size()) < kLineEntries - 1) {
        // At least 1 as long as `width` is, given the loop's conditions, so each pass moves on. A
        // room of 77 at width 80 gives one line of 77 bytes and ends the batch.
        const std::int32_t n = std::min(std::min(size - pos, room - used), width);
        Line line{pos, std::string(), 0};
        for (std::int32_t i = 0; i < n; ++i)
            line.text += static_cast<char>(table[static_cast<unsigned char>(bytes[pos + i])]);
        lines.push_back(line);
        pos += n;
        used += n;
    }
    lines.push_back({pos, std::string(), 0});
    return lines;
}

// The character column of Hex Dump: the last bytes of each full line.
void ExpectHexCharacters(const std::string& bytes, std::int32_t size, std::uint32_t flags) {
    const unsigned char* table = GetTranslationTable(flags);
    const std::vector<Line> lines = Format(FormatHex, bytes, size, flags, 80, 8, kTextBytes);
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        const Line& l = lines[k];
        // The characters start at index 45, so a text of 61 gives n = 16. The last entry closes
        // the batch and is left out by the loop.
        const std::int32_t n = static_cast<std::int32_t>(l.text.size()) - 45;  // 16 a line at 80
        ASSERT_GE(n, 1);
        for (std::int32_t i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(bytes[static_cast<size_t>(l.offset + i)]);
            ASSERT_EQ(static_cast<unsigned char>(l.text[45 + i]), table[b])
                << "line " << k << " byte " << i;
        }
    }
}

struct Awkward {
    std::string name;
    std::string bytes;
};

std::vector<Awkward> AwkwardFiles() {
    std::vector<Awkward> files;
    for (const longfiles::Kind& kind : longfiles::kKinds)
        if (!kind.huge) files.push_back({kind.name, longfiles::Bytes(kind)});
    std::string tabs, controls;
    // Runs of 0 to 22 letters put the tabs at changing places around a sixteen-byte step. Every
    // fifth round ends in Ctrl-Z instead of CR LF, so Ctrl-Z also stands in the middle of lines.
    // In `controls` a high byte follows each control, so CR and LF never meet as a pair.
    for (int i = 0; i < 4000; ++i) {
        tabs += std::string(static_cast<size_t>(i % 23), 'a') + "\t\t" + (i % 5 ? "\r\n" : "\x1A");
        controls += static_cast<char>(i % 32);
        controls += static_cast<char>(0x80 + i % 128);
    }
    files.push_back({"tabs", tabs});
    files.push_back({"controls_and_high_bytes", controls});
    return files;
}

const std::uint32_t kCodes[] = {0, DF_CODE_ASCII, DF_CODE_EBCDIC, DF_KEEP_FORMFEED};

TEST(VectorPaths, TextLaysOutWhatThePlainRulesDo) {
    for (const Awkward& f : AwkwardFiles()) {
        // Where the cap of 65535 cuts a file, its last byte lies outside the block and the rule
        // for a final Ctrl-Z does not apply.
        const std::int32_t size = static_cast<std::int32_t>(std::min<size_t>(f.bytes.size(), 65535));
        for (std::uint32_t code : kCodes)
            for (std::uint32_t wrap : {0u, static_cast<std::uint32_t>(DF_WRAP)})
                for (std::uint32_t tabs : {0u, static_cast<std::uint32_t>(DF_EXPAND_TABS)})
                    for (std::int32_t width : {1, 15, 16, 17, 80, 300})
                        for (std::int32_t room : {kTextBytes, 1000, 37})
                            for (std::int32_t tab : {3, 8}) {
                                const std::uint32_t flags = code | wrap | tabs;
                                // Widths 15, 16 and 17 lie around one vector step, and a room of
                                // 37 ends five bytes into the third. Whole batches are compared,
                                // closing entry included.
                                ASSERT_EQ(Format(FormatText, f.bytes, size, flags, width, tab, room),
                                          PlainText(f.bytes, size, flags, width, tab, room))
                                    << f.name << " flags " << flags << " width " << width
                                    << " room " << room << " tab " << tab;
                            }
    }
}

TEST(VectorPaths, RawAndHexDrawWhatTheTableSays) {
    for (const Awkward& f : AwkwardFiles()) {
        // 1001 is 62 steps of sixteen and 9 bytes over, so the block ends in a partial step.
        for (std::int32_t size : {static_cast<std::int32_t>(std::min<size_t>(f.bytes.size(), 65535)),
                                  static_cast<std::int32_t>(std::min<size_t>(f.bytes.size(), 1001))}) {
            for (std::uint32_t code : kCodes) {
                for (std::int32_t width : {1, 15, 16, 33, 80})
                    for (std::int32_t room : {kTextBytes, 77})
                        ASSERT_EQ(Format(FormatRaw, f.bytes, size, code, width, 8, room),
                                  PlainRaw(f.bytes, size, code, width, room))
                            << f.name << " flags " << code << " width " << width;
                // Outside the loops over width and room, because the hex check uses a fixed width
                // of 80.
                ExpectHexCharacters(f.bytes, size, code);
            }
        }
    }
}

}  // namespace
