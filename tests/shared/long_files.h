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
                              {"lines_around_the_block_size", false},
                              {"runs_of_cr_and_lf", false},
                              {"every_byte_value", false},
                              {"ctrl_z_inside_and_at_the_end", false},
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
    } else if (name == "lines_around_the_block_size") {
        // A read block holds 65,535 bytes.
        for (int n : {65533, 65534, 65535, 65536, 65537, 10, 131071}) {
            for (int k = 0; k < n; ++k) s += static_cast<char>('a' + (n + k) % 26);
            s += "\r\n";
        }
    } else if (name == "runs_of_cr_and_lf") {
        static const char* const kRuns[] = {"\r", "\n", "\r\n", "\n\r", "\r\r\n",
                                            "\n\r\n\r\n", "\r\n\r", "\n\n\n"};
        for (int i = 0; i < 20000; ++i) {
            s += std::string(static_cast<size_t>(i % 5), static_cast<char>('a' + i % 26));
            s += kRuns[(i * 7 + i / 3) % 8];
        }
    } else if (name == "every_byte_value") {
        for (int i = 0; i < 300 * 256; ++i) s += static_cast<char>(i % 256);
    } else if (name == "ctrl_z_inside_and_at_the_end") {
        for (int i = 0; i < 3000; ++i)
            s += "line " + std::to_string(i) + (i % 7 == 0 ? "\x1A" : "") + "\r\n";
        s += "\x1A";
    }
    return s;
}

}  // namespace longfiles
