#include "gui/qt/when_exposed.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace pilotsmith {

namespace {

constexpr int kExposeWaitMilliseconds = 1000;

// Waits for the Expose event of one window, then hands the action to the event loop, so the
// window's first paint (done on that event) comes before it.
class ExposeWaiter final : public QObject {
public:
    ExposeWaiter(QWidget* window, std::function<void()> action)
        : QObject(window), window_(window), action_(std::move(action)) {
        window->windowHandle()->installEventFilter(this);
        QTimer::singleShot(kExposeWaitMilliseconds, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ != nullptr &&
            watched == window_->windowHandle() && window_->windowHandle()->isExposed()) {
            QTimer::singleShot(0, this, [this] { fire(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fire() {
        if (fired_) {
            return;
        }
        fired_ = true;
        if (window_ != nullptr && window_->windowHandle() != nullptr) {
            window_->windowHandle()->removeEventFilter(this);
        }
        auto action = std::move(action_);
        deleteLater();
        action();
    }

    QPointer<QWidget> window_;
    std::function<void()> action_;
    bool fired_ = false;
};

} // namespace

void runWhenExposed(QWidget* window, std::function<void()> action) {
    if (window->windowHandle() == nullptr || window->windowHandle()->isExposed()) {
        QTimer::singleShot(0, window, std::move(action));
        return;
    }
    new ExposeWaiter(window, std::move(action));
}

} // namespace pilotsmith
