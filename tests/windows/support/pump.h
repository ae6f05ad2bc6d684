// Message pumping for window tests: run the queue until a condition holds
// or the time is up.
#pragma once

#include <windows.h>

#include <functional>

// Dispatches every queued message (posted and sent) once.
void PumpMessages();

// Pumps until `done` returns true or `timeoutMs` passes; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
