#pragma once

#include "editor/character_editor.h"
#include "forms/window_host.h"
#include "gui/qt/control_binder.h"

#include <QWidget>

class QAction;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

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
    void buildEditMenu(QVBoxLayout* layout);
    // The title and the undo and redo commands' texts, as the model words them.
    void drawHistory();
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
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
    bool closed_ = false;
    // Set once the model lets the window go (after the question about unsaved changes).
    bool closeApproved_ = false;
};

} // namespace pilotsmith
