#include "gui/qt/window_size.h"

#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

namespace pilotsmith {

QSize defaultWindowSize(const QWidget* window, int columns, int lines) {
    const QFontMetrics metrics(window->font());
    QSize size(metrics.averageCharWidth() * columns, metrics.lineSpacing() * lines);
    size = size.expandedTo(window->minimumSizeHint()).expandedTo(window->sizeHint());
    if (const QScreen* screen = window->screen()) {
        size = size.boundedTo(screen->availableSize());
    }
    return size;
}

} // namespace pilotsmith
