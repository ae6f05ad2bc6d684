// A PageCanvas that records what each page would show, for the composition
// tests and the benchmark: every text drawn with its position, and a fixed
// width per character (the print font has fixed pitch); UTF-8 line text is
// measured in the columns its characters take, as the printer lays it out.
#pragma once

#include <string>
#include <vector>

#include "viewer/engine/unicode.h"
#include "viewer/print/page_compose.h"

namespace printrec {

struct Drawn {
    int x, y;
    std::string text;
    bool unicode = false;  // drawn as UTF-8 characters
};

struct Page {
    int number;
    bool printed;
    bool ended = false;
    std::vector<Drawn> drawn;
};

class Recorder : public PageCanvas {
public:
    explicit Recorder(int charWidth) : charWidth_(charWidth) {}
    bool BeginPage(std::int32_t page, bool printed) override {
        pages.push_back(Page{page, printed, false, {}});
        return true;
    }
    bool EndPage() override {
        pages.back().ended = true;
        return --pagesUntilFailure != 0;
    }
    void PutText(std::int32_t x, std::int32_t y, const char* text, std::int32_t length) override {
        pages.back().drawn.push_back({x, y, std::string(text, static_cast<size_t>(length))});
    }
    std::int32_t TextWidth(const char*, std::int32_t length) override { return length * charWidth_; }
    void PutUnicodeText(std::int32_t x, std::int32_t y, const char* utf8, std::int32_t length) override {
        pages.back().drawn.push_back({x, y, std::string(utf8, static_cast<size_t>(length)), true});
    }
    std::int32_t UnicodeTextWidth(const char* utf8, std::int32_t length) override {
        const auto* p = reinterpret_cast<const unsigned char*>(utf8);
        std::int32_t columns = 0;
        for (std::int32_t i = 0; i < length;) {
            const DecodedChar c = DecodeUtf8(p + i, length - i);
            i += c.n > 0 ? c.n : 1;
            columns += CharColumns(c.cp);
        }
        return columns * charWidth_;
    }

    std::vector<Page> pages;
    int pagesUntilFailure = -1;  // EndPage fails at this page (counting down); -1 never

private:
    int charWidth_;
};

}  // namespace printrec
