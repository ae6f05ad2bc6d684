#include "viewer/window/rules/wheel_rule.h"

namespace {

// More lines a notch than any page: a hand-set value beyond it changes
// nothing visible and keeps the sums within 64 bits.
constexpr std::int64_t kMostPerNotch = 65535;

}  // namespace

std::int32_t WheelLines(WheelTurns* turns, std::int32_t delta, std::uint32_t perNotch,
                        std::int32_t page) {
    if (perNotch == 0) {
        turns->rest = 0;
        return 0;
    }
    std::int64_t per = perNotch == kWheelPageScroll ? page : static_cast<std::int64_t>(perNotch);
    if (per < 1) per = 1;
    if (per > kMostPerNotch) per = kMostPerNotch;
    // A wheel message carries 16 bits of turn.
    if (delta > 32767) delta = 32767;
    if (delta < -32768) delta = -32768;
    if ((turns->rest < 0 && delta > 0) || (turns->rest > 0 && delta < 0)) turns->rest = 0;
    const std::int64_t total = turns->rest + static_cast<std::int64_t>(delta) * per;
    const std::int64_t lines = total / kWheelNotch;  // toward zero: the rest keeps the sign
    turns->rest = total - lines * kWheelNotch;
    return static_cast<std::int32_t>(lines);
}
