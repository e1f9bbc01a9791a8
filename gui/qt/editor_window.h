#pragma once

#include "editor/character_editor.h"
#include "forms/window_host.h"
#include "gui/qt/control_binder.h"

#include <QWidget>

class QTabWidget;

namespace pilotsmith {

// The character editor window (`frmEditPlayer`). It draws the editor model's controls and
// forwards every user event to the model's handler; it holds no editing logic of its own.
class EditPlayerWindow : public QWidget, private WindowHost {
    Q_OBJECT

public:
    EditPlayerWindow(Dialogs& dialogs, EditorEnvironment environment, QWidget* parent = nullptr);
    ~EditPlayerWindow() override;

    // Shows the window and loads the savegame as soon as the window is on screen.
    void open(const OpenRequest& request);

    CharacterEditor& model() { return editor_; }

signals:
    // The load has run (successfully or not) and the window waits for the user.
    void loaded();
    // The window was closed; the main window shows again.
    void closed();
    // A failed save asks to end the program.
    void programEndRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the model asks of its window.
    void closeEditor() override;
    void closeProgram() override;
    void repaintStatus() override;

    void buildLayout();
    QWidget* buildEquipmentTab();
    QWidget* buildCargoTab();
    QWidget* buildLocationTab();
    QWidget* buildFileViewTab();
    QWidget* buildLoadErrorsTab();

    // Binding helpers: each forwards the widget's user events to the model's event calls.
    void bindList(class QListWidget* widget, const ListControl& control);
    void bindList(class QListWidget* widget, const LineListControl& control);
    void bindComboBox(class QComboBox* widget, const ListControl& control);
    void bindLineEdit(class QLineEdit* widget, const TextControl& control);
    void bindSlider(class QAbstractSlider* widget, const RangeControl& control,
                    bool inverted = false);
    void bindButton(class QAbstractButton* widget, const ButtonControl& control);

    CharacterEditor editor_;
    ControlBinder binder_;
    QTabWidget* tabs_ = nullptr;
    bool closed_ = false;
};

} // namespace pilotsmith
