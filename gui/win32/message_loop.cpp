/*
 * Takes messages from the thread's queue and offers each to FormWindow::preTranslate before the
 * usual dispatch. One loop runs until the program quits; the other two return to their caller,
 * after the waiting messages or once a condition holds.
 */
#include "gui/win32/message_loop.h"

#include "gui/win32/form_window.h"

namespace pilotsmith {

namespace {

void dispatch(MSG& message) {
    if (!FormWindow::preTranslate(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int runMessageLoop() {
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT and -1 on failure, so a plain test for non-zero would
        // go on after an error.
        if (got == 0 || got == -1) {
            break;
        }
        dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

void pumpMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // leave it for the caller
            return;
        }
        dispatch(message);
    }
}

bool pumpMessagesUntil(const std::function<bool()>& done, DWORD timeoutMilliseconds) {
    const ULONGLONG end = GetTickCount64() + timeoutMilliseconds;
    while (!done()) {
        if (GetTickCount64() >= end) {
            return false;
        }
        pumpMessages();
        if (!done()) {
            // Sleeps until input arrives, but at most 20 ms, so a condition that changes without a
            // message is noticed too.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    return true;
}

} // namespace pilotsmith
