// File offsets that a window message cannot carry. In a 32-bit build an
// LPARAM holds no offset beyond 2 GiB: such a target waits here under a
// sequence number, and the message carries that number instead, so that
// every posted or sent step finds its own target. Portable: the largest
// value the message can carry is a parameter.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"

// Far targets of steps not yet handled, each under its sequence number.
struct FarTargets {
    static constexpr int kSlots = 64;
    FileOffset target[kSlots];
    std::uint32_t sequence[kSlots];
    bool waiting[kSlots];
    std::uint32_t next;   // the sequence number of the next far target
};

// No target waits; sequence numbers start again.
void ClearFarTargets(FarTargets* targets);

// The message value for `target`: -1 for none (any negative target), the
// offset itself up to `largest`, else -2 - (sequence number), the target
// kept in `targets`. When more than kSlots far targets wait at once the
// oldest is dropped (its message then carries no target).
std::int64_t EncodeFarTarget(FarTargets* targets, FileOffset target, std::int64_t largest);

// The target of a message value: the offset, or the kept far target (given
// out once), or -1 for none, a dropped target or any other negative value.
FileOffset DecodeFarTarget(FarTargets* targets, std::int64_t value);
