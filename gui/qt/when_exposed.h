#pragma once

#include <functional>

class QWidget;

namespace pilotsmith {

// Runs `action` once, from the event loop, as soon as the shown window `window` is on screen
// (exposed and painted), so that a long step started there can show its progress. If the
// window is not exposed within a short while (a minimised start), the action runs anyway.
void runWhenExposed(QWidget* window, std::function<void()> action);

} // namespace pilotsmith
