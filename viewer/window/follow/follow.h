// Follow mode: while on, a timer looks at the file's length a few times a
// second; growth with the page at the end shows a full page of the newest
// lines, shrinking shows the new end the same way and says so.
#pragma once

#include <windows.h>

constexpr UINT_PTR kFollowTimer = 302;
constexpr UINT kFollowIntervalMs = 250;

// Starts or stops the timer as the option says.
void ApplyFollow(HWND window);

// One look at the file (the timer's tick).
void FollowTick(HWND window);
