// Invalid UTF-8 and the text it shows: one U+FFFD for each maximal subpart
// (the longest start of a valid sequence, or else a single byte), as the
// Unicode Standard recommends and as Python's
// bytes.decode("utf-8", "replace") gives it. The expected texts were written
// from that decoder.
#pragma once

#include <ostream>
#include <string>

namespace utf8cases {

struct SubpartCase {
    const char* name;
    std::string bytes;
    std::string shown;  // UTF-8
};

inline const std::string R = "\xEF\xBF\xBD";  // U+FFFD

inline const SubpartCase kSubparts[] = {
    {"three_byte_prefix_then_ascii", "\xE2\x82" "A", R + "A"},
    {"four_byte_prefix_at_the_end", "\xF0\x9F\x98", R},
    {"four_byte_prefix_then_ascii", "\xF0\x9F\x98" "A", R + "A"},
    {"lead_then_ascii", "\xE2" "A", R + "A"},
    {"two_byte_lead_then_ascii", "\xC3(", R + "("},
    {"lone_continuation", "\x80", R},
    {"continuations", "\x80\xBF\x80", R + R + R},
    {"valid_then_a_continuation", "\xC3\xA9\xA9", "\xC3\xA9" + R},
    {"overlong_two_byte", "\xC0\xAF", R + R},
    {"overlong_three_byte", "\xE0\x80\xAF", R + R + R},
    {"overlong_four_byte", "\xF0\x80\x80\x80", R + R + R + R},
    {"three_byte_prefix_at_the_end", "\xE0\xA0", R},
    {"surrogate", "\xED\xA0\x80", R + R + R},
    {"prefix_below_the_surrogates_at_the_end", "\xED\x9F", R},
    {"past_the_last_code_point", "\xF4\x90\x80\x80", R + R + R + R},
    {"prefix_of_the_last_code_point_at_the_end", "\xF4\x8F\xBF", R},
    {"lead_past_f4", "\xF5\x80\x80", R + R + R},
    {"bytes_never_used", "\xFE\xFF", R + R},
    {"prefix_then_a_valid_character", "\xF1\x80\x80\xE2\x82\xAC", R + "\xE2\x82\xAC"},
    {"prefix_then_its_own_lead", "\xE2\x82\xE2\x82\xAC", R + "\xE2\x82\xAC"},
    {"unicode_standard_example", "a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
     "a" + R + R + R + "b" + R + "c" + R + R + "d"},
    {"valid_characters", "\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA9", "\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA9"},
    {"a_replacement_character_in_the_file", "\xEF\xBF\xBD", R},
    {"two_prefixes_at_the_end", "\xF0\x9F\x98\xE2\x82", R + R},
};

inline void PrintTo(const SubpartCase& c, std::ostream* os) { *os << c.name; }

// The characters of a shown text: U+FFFD and the others each count one.
inline int CharCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace utf8cases
