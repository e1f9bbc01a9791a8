#pragma once

#include <QLabel>

namespace pilotsmith {

// A label (text or picture) that acts as a link: a mouse click, or Enter or Space while it has
// the keyboard focus, emits clicked().
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace pilotsmith
