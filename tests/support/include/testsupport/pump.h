#pragma once
#include <windows.h>

#include <functional>

namespace quarn::test {

// Dispatches every pending message of this thread.
void PumpPending();
// Pumps for `ms` milliseconds.
void Pump(DWORD ms);
// Pumps until `done` is true or `timeoutMs` passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 2000);

}  // namespace quarn::test
