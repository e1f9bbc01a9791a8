#pragma once

namespace pilotsmith {

// What the editor model asks of the window that shows it.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Unload the editor window; the main window shows again with its list unchanged.
    virtual void closeEditor() = 0;
    // Unload the main window, which closes every window and ends the program.
    virtual void closeProgram() = 0;
    // The status text or progress bar changed during a long step: repaint them now.
    virtual void repaintStatus() {}
};

} // namespace pilotsmith
