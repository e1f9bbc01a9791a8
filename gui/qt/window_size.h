#pragma once

#include <QSize>

class QWidget;

namespace pilotsmith {

// A first size for a window: room for about `columns` average characters by `lines` text
// lines of its font (so it scales with the font and the screen's DPI), never smaller than
// what its layout needs and never larger than the screen's free area.
QSize defaultWindowSize(const QWidget* window, int columns, int lines);

} // namespace pilotsmith
