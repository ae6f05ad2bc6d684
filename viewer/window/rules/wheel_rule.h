// The mouse wheel's turns as whole lines (or characters, sideways): the
// system's lines per notch, a page where it says so, and the fractions of a
// notch that precise wheels and touchpads send, kept until they make a line.
// Portable.
#pragma once

#include <cstdint>

constexpr std::int32_t kWheelNotch = 120;                // WHEEL_DELTA
constexpr std::uint32_t kWheelPageScroll = 0xFFFFFFFFu;  // WHEEL_PAGESCROLL

// What the turns so far left over, in 1/120 of a line; its sign is the
// direction of those turns. Starts at zero.
struct WheelTurns {
    std::int64_t rest;
};

// Adds a turn of `delta` (120 a notch; positive: away from the user, or to
// the right) worth `perNotch` lines a notch (kWheelPageScroll: `page`
// lines) and returns the whole lines it makes, signed as `delta`. A turn the
// other way drops what was left over; 0 lines a notch scrolls nothing.
std::int32_t WheelLines(WheelTurns* turns, std::int32_t delta, std::uint32_t perNotch,
                        std::int32_t page);
