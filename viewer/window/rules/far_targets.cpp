/*
 * Swaps an offset too large for a message for a negative number and back, keeping the offset in a
 * ring of slots between the two calls.
 */
#include "viewer/window/rules/far_targets.h"

namespace {

// Sequence numbers run below 2^30 so that -2 - number fits a 32-bit LPARAM.
constexpr std::uint32_t kSequenceSpan = std::uint32_t{1} << 30;

int SlotOf(std::uint32_t sequence) {
    return static_cast<int>(sequence % FarTargets::kSlots);
}

}  // namespace

void ClearFarTargets(FarTargets* targets) { *targets = FarTargets{}; }

std::int64_t EncodeFarTarget(FarTargets* targets, FileOffset target, std::int64_t largest) {
    if (target < 0) return -1;
    if (target <= largest) return target;
    const std::uint32_t sequence = targets->next;
    targets->next = (sequence + 1) % kSequenceSpan;
    // Number 64 lands in slot 0 again and overwrites whatever number 0 left there.
    const int slot = SlotOf(sequence);
    targets->target[slot] = target;
    targets->sequence[slot] = sequence;
    targets->waiting[slot] = true;
    return -2 - static_cast<std::int64_t>(sequence);
}

FileOffset DecodeFarTarget(FarTargets* targets, std::int64_t value) {
    if (value >= 0) return value;
    // Undoes the encoding: -7 gives number 5, while -1 gives -1 and is refused below.
    const std::int64_t sequence = -2 - value;
    if (sequence < 0 || sequence >= kSequenceSpan) return -1;
    const int slot = SlotOf(static_cast<std::uint32_t>(sequence));
    // A reused slot holds a newer number, so the older message finds no target.
    if (!targets->waiting[slot] || targets->sequence[slot] != sequence) return -1;
    targets->waiting[slot] = false;
    return targets->target[slot];
}
