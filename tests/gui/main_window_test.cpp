// The main window and the version-information window, driven through their widgets.
#include "core/project_info.h"
#include "gui/qt/main_window.h"
#include "gui/qt/version_information_window.h"
#include "gui_test_support.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pilotsmith;
using namespace pilotsmith::test;

namespace {

// Records the text a label shows each time it is painted.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel* label) : label_(label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == label_ && event->type() == QEvent::Paint &&
            (texts.isEmpty() || texts.back() != label_->text())) {
            texts.append(label_->text());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* label_;
};

// Three savegames: two listed, the game's automatic save skipped.
void writeThreeSavegames(GuiHarness& harness) {
    harness.writeSavegame("a.fl", characterLines("Zulu Pilot"));
    harness.writeSavegame("b.fl", characterLines("Alpha Pilot"));
    harness.writeSavegame("Restart.fl", characterLines("Autosave"));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowShowsItsFixedTexts() {
        GuiHarness harness;
        QVERIFY(harness.startMainWindow());
        QWidget* main = harness.main();
        QCOMPARE(main->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(main->windowTitle(), QStringLiteral("Orbendal Pilotsmith mk.V -- Talverin"));
        QCOMPARE(harness.mainWidget<QGroupBox>("Frame2")->title(),
                 QStringLiteral("Savegames Found to Edit"));
        QCOMPARE(harness.mainWidget<QGroupBox>("Frame1")->title(),
                 QStringLiteral("Program Status "));
        QCOMPARE(harness.mainWidget<QPushButton>("cmdEditFile")->text(),
                 QStringLiteral("Edit File"));
        QCOMPARE(harness.mainWidget<QPushButton>("cmdVersionInformation")->text(),
                 QStringLiteral("Version Information"));
        QCOMPARE(harness.mainWidget<QLabel>("lblStatus")->toolTip(),
                 QStringLiteral("What the program is presently doing"));
        QCOMPARE(harness.mainWidget<QLabel>("Label17")->text(), QStringLiteral("Distributed By:"));
        QVERIFY(!harness.mainWidget<QLabel>("Label4")->text().isEmpty());
        QVERIFY(harness.mainWidget<QLabel>("lblWebAddress")->text().contains(kMakerWebAddress));
        auto* picture = harness.mainWidget<QLabel>("imgCommunitySite");
        QCOMPARE(picture->toolTip(),
                 QStringLiteral("For hot steamy Freelancer stuff, click here!"));
        QVERIFY(!picture->pixmap().isNull());
        QVERIFY(harness.mainWidget<QProgressBar>("ProgressBar") != nullptr);
    }

    void theDiscoveryListsTheSavegamesSortedAndEndsGoodToGo() {
        GuiHarness harness;
        writeThreeSavegames(harness);
        QVERIFY(harness.startMainWindow());
        QCOMPARE(rowsOf(harness.mainWidget<QListWidget>("lstSavegameList")),
                 (QStringList{QStringLiteral("Alpha Pilot"), QStringLiteral("Zulu Pilot")}));
        QCOMPARE(harness.mainWidget<QLabel>("lblStatus")->text(), QStringLiteral("Good to go"));
        QVERIFY(!harness.mainWidget<QPushButton>("cmdEditFile")->isEnabled());
        QCOMPARE(harness.mainWidget<QProgressBar>("ProgressBar")->value(), 0);
        QVERIFY(harness.dialogs.shown.empty());
    }

    void theStatusIsRepaintedWhileTheDiscoveryRuns() {
        GuiHarness harness;
        writeThreeSavegames(harness);
        harness.mainWindow =
            std::make_unique<MainWindow>(harness.dialogs, harness.savegameDir, harness.environment);
        PaintedTexts painted(harness.mainWidget<QLabel>("lblStatus"));
        QSignalSpy finished(harness.mainWindow.get(), &MainWindow::discoveryFinished);
        harness.mainWindow->show();
        QVERIFY(finished.wait(10000));
        QTRY_VERIFY(!painted.texts.isEmpty() && painted.texts.back() == "Good to go");
        // Every file's number shows while it is decoded, the skipped autosave included.
        for (const char* status :
             {"Decoding description of file 1", "Decoding description of file 2",
              "Decoding description of file 3"}) {
            QVERIFY2(painted.texts.contains(QString::fromLatin1(status)), status);
        }
    }

    void withoutADocumentsFolderTheUserIsTold() {
        GuiHarness harness;
        QVERIFY(harness.startMainWindow(std::nullopt));
        QCOMPARE(harness.dialogs.messages(),
                 std::vector<std::string>{
                     "Can't find any files to edit!  This program cannot edit autosave files, "
                     "you must manually save your game in Freelancer"});
        QCOMPARE(harness.mainWidget<QListWidget>("lstSavegameList")->count(), 0);
        QCOMPARE(harness.mainWidget<QLabel>("lblStatus")->text(), QStringLiteral("Good to go"));
    }

    void clickingASavegameShowsItsPathAndEnablesEdit() {
        GuiHarness harness;
        writeThreeSavegames(harness);
        QVERIFY(harness.startMainWindow());
        auto* list = harness.mainWidget<QListWidget>("lstSavegameList");
        clickListRow(list, rowOf(list, QStringLiteral("Zulu Pilot")));
        QCOMPARE(harness.mainWidget<QLineEdit>("txtSaveFilePath")->text(),
                 toQString((harness.savegameDir / "a.fl").string()));
        QVERIFY(harness.mainWidget<QPushButton>("cmdEditFile")->isEnabled());
        // The sorted list is resolved by text: the first row is the other file.
        clickListRow(list, 0);
        QCOMPARE(harness.mainWidget<QLineEdit>("txtSaveFilePath")->text(),
                 toQString((harness.savegameDir / "b.fl").string()));
    }

    void theWebLinksOpenTheirAddresses() {
        GuiHarness harness;
        QVERIFY(harness.startMainWindow());
        QTest::mouseClick(harness.mainWidget<QLabel>("lblWebAddress"), Qt::LeftButton);
        QTest::mouseClick(harness.mainWidget<QLabel>("imgCommunitySite"), Qt::LeftButton);
        QCOMPARE(harness.dialogs.openedUrls,
                 (std::vector<std::string>{kMakerWebAddress, kCommunityWebAddress}));
    }

    void theVersionWindowHidesTheMainWindowUntilOk() {
        GuiHarness harness;
        writeThreeSavegames(harness);
        QVERIFY(harness.startMainWindow());
        QTest::mouseClick(harness.mainWidget<QPushButton>("cmdVersionInformation"), Qt::LeftButton);
        QVERIFY(!harness.main()->isVisible());
        auto* version = visibleWindow<VersionInformationWindow>();
        QVERIFY(version != nullptr);
        QCOMPARE(version->objectName(), QStringLiteral("frmVersionInformation"));
        QCOMPARE(version->windowTitle(),
                 QStringLiteral("Orbendal Pilotsmith -- Version Information"));
        auto* verNumber = child<QLabel>(version, "lblVerNumber");
        QCOMPARE(verNumber->text(), QStringLiteral(" mk.V"));
        QCOMPARE(verNumber->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(child<QLabel>(version, "Label3")->text(), QStringLiteral("Visit"));
        QCOMPARE(child<QLabel>(version, "Label5")->text(),
                 QStringLiteral("for updates and new versions"));
        QVERIFY(!child<QLabel>(version, "Label2")->text().isEmpty());
        QCOMPARE(child<QPushButton>(version, "cmdDonate")->text(),
                 QStringLiteral("Make a Donation"));

        QTest::mouseClick(child<QPushButton>(version, "cmdDonate"), Qt::LeftButton);
        QTest::mouseClick(child<QLabel>(version, "lblWebAddress"), Qt::LeftButton);
        QCOMPARE(harness.dialogs.openedUrls,
                 (std::vector<std::string>{kDonationWebAddress, kMakerWebAddress}));

        QTest::mouseClick(child<QPushButton>(version, "Command1"), Qt::LeftButton);
        QVERIFY(visibleWindow<VersionInformationWindow>() == nullptr);
        QVERIFY(harness.main()->isVisible());
        QCOMPARE(rowsOf(harness.mainWidget<QListWidget>("lstSavegameList")),
                 (QStringList{QStringLiteral("Alpha Pilot"), QStringLiteral("Zulu Pilot")}));

        // A second round reads the tag again and closing by the window works as OK does.
        QTest::mouseClick(harness.mainWidget<QPushButton>("cmdVersionInformation"), Qt::LeftButton);
        version = visibleWindow<VersionInformationWindow>();
        QVERIFY(version != nullptr);
        QCOMPARE(child<QLabel>(version, "lblVerNumber")->text(), QStringLiteral(" mk.V"));
        version->close();
        QVERIFY(harness.main()->isVisible());
    }

    void closingTheMainWindowEndsTheProgramAndClosesTheOthers() {
        GuiHarness harness;
        QVERIFY(harness.startMainWindow());
        QSignalSpy ended(harness.mainWindow.get(), &MainWindow::programEnded);
        QTest::mouseClick(harness.mainWidget<QPushButton>("cmdVersionInformation"), Qt::LeftButton);
        QVERIFY(visibleWindow<VersionInformationWindow>() != nullptr);
        harness.mainWindow->close();
        QCOMPARE(ended.count(), 1);
        QVERIFY(visibleWindow<VersionInformationWindow>() == nullptr);
        QVERIFY(!harness.main()->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
