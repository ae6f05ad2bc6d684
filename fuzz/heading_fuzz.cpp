// The heading's date and time on any "intl" texts and any moment: the texts
// stay within their rooms, and the 12-hour time ends with its day-half text.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fakes/fake_store.h"
#include "viewer/print/heading_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    LocalTime when;
    // Each range goes past the real one at both ends, such as month 13 or hour -2, so the
    // formatters also meet moments no clock gives.
    when.day = static_cast<std::int32_t>(in.Range(-5, 40));
    when.month = static_cast<std::int32_t>(in.Range(-2, 13));
    when.year = static_cast<std::int32_t>(in.Range(-3000, 10000));
    when.hour = static_cast<std::int32_t>(in.Range(-2, 25));
    when.minute = static_cast<std::int32_t>(in.Range(-2, 61));
    std::vector<std::string> lines;
    for (const char* key : {"iTime", "iTLzero", "sTime", "s1159", "s2359", "sShortDate"}) {
        // A skipped key is absent from the store, which is a different case from a key with an
        // empty value.
        if (!in.Bit()) continue;
        std::string value = in.Bytes(static_cast<std::size_t>(in.Range(0, 20)));
        value = std::string(value.c_str());
        lines.push_back(std::string("intl|") + key + "=" + value);
    }
    FakeStore store(lines);
    IntlSettings intl;
    ReadIntlSettings(&store, &intl);
    char date[kHeadingDateSize + 8];
    char time[kHeadingTimeSize + 8];
    // The eight bytes after each room keep this pattern unless a formatter writes too far.
    std::memset(date, 0x5A, sizeof date);
    std::memset(time, 0x5A, sizeof time);
    FormatHeadingDate(date, &intl, &when);
    FormatHeadingTime(time, &intl, &when);
    // This comes before any strlen below, which needs the NUL to be there.
    if (std::memchr(date, '\0', kHeadingDateSize) == nullptr) FuzzFail("the date runs past its room");
    if (std::memchr(time, '\0', kHeadingTimeSize) == nullptr) FuzzFail("the time runs past its room");
    // One index walks both guards, so the loop needs the date and time rooms to be equal in size.
    for (int i = kHeadingDateSize; i < kHeadingDateSize + 8; ++i)
        if (date[i] != 0x5A || time[i] != 0x5A) FuzzFail("written past the room", i);
    if (intl.clock24 == 0) {
        // An hour out of range counts as the nearest valid one: -2 becomes 0 and takes the morning
        // text, 25 becomes 23 and takes the afternoon text.
        const int hour = when.hour < 0 ? 0 : when.hour > 23 ? 23 : when.hour;
        const char* half = hour < 12 ? intl.morning : intl.afternoon;
        const std::size_t n = std::strlen(time), h = std::strlen(half);
        // A time that fills its room may have lost part of its ending, so it is not checked. The
        // test n < h keeps time + n - h from pointing before the array.
        if (n < kHeadingTimeSize - 1 && (n < h || std::strcmp(time + n - h, half) != 0))
            FuzzFail("the 12-hour time does not end with its day-half text");
    }
    return 0;
}
