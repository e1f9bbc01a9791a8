#pragma once

#include <functional>
#include <windows.h>

namespace pilotsmith {

// Runs the program's message loop until WM_QUIT; returns its exit code.
int runMessageLoop();
// Handles the messages waiting now, as the loop would.
void pumpMessages();
// Handles messages until `done` holds or `timeoutMilliseconds` have passed; whether it held.
bool pumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMilliseconds = 10000);

} // namespace pilotsmith
