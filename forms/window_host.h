#pragma once

namespace pilotsmith {

// What every window model asks of the window that shows it: the one way progress reaches the
// screen while a long step runs inside one event.
class StatusHost {
public:
    virtual ~StatusHost() = default;

    // The status text or progress bar changed during a long step: repaint them now.
    virtual void repaintStatus() {}
};

// What the editor model asks of the window that shows it, besides its progress.
class WindowHost : public StatusHost {
public:
    // Unload the editor window; the main window shows again with its list unchanged.
    virtual void closeEditor() = 0;
    // Unload the main window, which closes every window and ends the program.
    virtual void closeProgram() = 0;
};

} // namespace pilotsmith
