/*
 * Packs file offsets into message parameters and unpacks them again, sharing the table in
 * g_viewer.farTargets between sender and handler.
 */
#include "viewer/window/step_target.h"

#include <limits>

#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

LPARAM EncodeTarget(FileOffset target) {
    // The limit follows the build: 2147483647 where an LPARAM has 32 bits.
    return static_cast<LPARAM>(EncodeFarTarget(&g_viewer.farTargets, target,
                                               std::numeric_limits<LPARAM>::max()));
}

FileOffset DecodeTarget(LPARAM lParam) {
    return DecodeFarTarget(&g_viewer.farTargets, static_cast<std::int64_t>(lParam));
}

void PostStep(HWND window, int delta, FileOffset target) {
    PostMessageA(window, WMU_STEP, static_cast<WPARAM>(delta), EncodeTarget(target));
}
