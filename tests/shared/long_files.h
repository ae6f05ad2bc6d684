// Files users open that are not tidy text, for the paging tests of the
// engine and of the real window: lines longer than a block, no line ends at
// all, and a huge sparse file (made by each side's scratch folder).
#pragma once

#include <string>

namespace longfiles {

constexpr long long kHuge = 8LL << 30;  // the sparse file's length

struct Kind {
    const char* name;
    bool huge;  // too big to page through whole: a thumb drag, then a few pages
};

inline const Kind kKinds[] = {{"lines_of_2000_bytes", false},
                              {"zeros", false},
                              {"one_5_mb_line", false},
                              {"sparse_8_gib", true}};

// The bytes of a kind that is not huge.
inline std::string Bytes(const Kind& kind) {
    const std::string name = kind.name;
    std::string s;
    if (name == "lines_of_2000_bytes") {
        for (int i = 0; i < 200; ++i) {
            for (int k = 0; k < 2000; ++k) s += static_cast<char>('a' + (i + k) % 26);
            s += "\r\n";
        }
    } else if (name == "zeros") {
        s.assign(200000, '\0');
    } else if (name == "one_5_mb_line") {
        s.assign(5 << 20, 'x');
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('!' + i % 90);
    }
    return s;
}

}  // namespace longfiles
