#include "core/project_info.h"
#include "selection/main_window_model.h"
#include "selection/version_information_model.h"
#include "support/recording_dialogs.h"
#include "support/savegame_writer.h"
#include "support/test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pilotsmith {
namespace {

using Strings = std::vector<std::string>;

using test::RecordingDialogs;
using test::savegameWithDescription;
using test::TempDir;
using test::writeSavegame;

TEST(MainWindowModel, StartsLoadingWithEditDisabled) {
    RecordingDialogs dialogs;
    const MainWindowModel model(dialogs);

    EXPECT_EQ(model.lblStatus().text, "Loading....");
    EXPECT_FALSE(model.cmdEditFile().enabled);
    EXPECT_TRUE(model.lstSavegameList().sorted);
    EXPECT_TRUE(model.lstSavegameList().rows.empty());
    EXPECT_EQ(model.ProgressBar().minimum, 0);
    EXPECT_EQ(model.txtSaveFilePath().text, "");
}

class LoadedMainWindow : public testing::Test {
protected:
    void SetUp() override {
        // Discovery order (by file name) differs from the list's order (by description).
        writeSavegame(folder / "1.fl", savegameWithDescription("00670061006D006D0061")); // gamma
        writeSavegame(folder / "2.fl", savegameWithDescription("0042006500740061"));     // Beta
        writeSavegame(folder / "3.fl", savegameWithDescription("0061006C007000680061")); // alpha
        model.Form_Load(folder.path(), [this] {
            repaints.push_back(model.lblStatus().text + " @" +
                               std::to_string(model.ProgressBar().value) + "/" +
                               std::to_string(model.ProgressBar().maximum));
        });
    }

    TempDir folder;
    RecordingDialogs dialogs;
    MainWindowModel model{dialogs};
    std::vector<std::string> repaints;
};

TEST_F(LoadedMainWindow, FillsTheSortedListAndEndsGoodToGo) {
    EXPECT_EQ(model.lstSavegameList().rows, Strings({"alpha", "Beta", "gamma"}));
    EXPECT_EQ(descriptionsOf(model.savegameTable()), Strings({"gamma", "Beta", "alpha"}));
    EXPECT_EQ(model.lblStatus().text, "Good to go");
    EXPECT_EQ(model.ProgressBar().value, 0);
    EXPECT_EQ(model.ProgressBar().maximum, 3);
    EXPECT_FALSE(model.cmdEditFile().enabled);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LoadedMainWindow, RepaintsWhileDiscovering) {
    EXPECT_NE(std::find(repaints.begin(), repaints.end(), "Decoding description of file 2 @1/3"),
              repaints.end());
    EXPECT_EQ(repaints.back(), "Good to go @0/3");
}

TEST_F(LoadedMainWindow, ClickResolvesTheRowByItsText) {
    model.lstSavegameList_Click(0); // "alpha", found last

    EXPECT_TRUE(model.cmdEditFile().enabled);
    EXPECT_EQ(model.lstSavegameList().selected, 0);
    EXPECT_EQ(model.txtSaveFilePath().text, (folder / "3.fl").string());
    EXPECT_EQ(model.selectedSavegamePath(), folder / "3.fl");

    model.lstSavegameList_Click(2); // "gamma"
    EXPECT_EQ(model.txtSaveFilePath().text, (folder / "1.fl").string());
}

TEST_F(LoadedMainWindow, ClickOutsideTheRowsChangesNothing) {
    model.lstSavegameList_Click(3);
    EXPECT_FALSE(model.cmdEditFile().enabled);
    EXPECT_EQ(model.txtSaveFilePath().text, "");
}

TEST(MainWindowModel, WithoutDocumentsFolderShowsTheMessageAndGoodToGo) {
    RecordingDialogs dialogs;
    MainWindowModel model(dialogs);
    model.Form_Load(std::nullopt);

    EXPECT_EQ(dialogs.messages,
              Strings({"Can't find any files to edit!  This program cannot edit autosave "
                       "files, you must manually save your game in Freelancer"}));
    EXPECT_EQ(model.lblStatus().text, "Good to go");
    EXPECT_TRUE(model.lstSavegameList().rows.empty());
}

TEST(MainWindowModel, LinksOpenTheirPages) {
    RecordingDialogs dialogs;
    MainWindowModel model(dialogs);
    model.lblWebAddress_Click();
    model.imgCommunitySite_Click();
    EXPECT_EQ(dialogs.urls, Strings({kMakerWebAddress, kCommunityWebAddress}));
}

struct VersionTagCase {
    const char* caption;
    const char* tag;
};

class VersionTag : public testing::TestWithParam<VersionTagCase> {};

TEST_P(VersionTag, IsTheTextBetweenTitleAndSeparator) {
    EXPECT_EQ(versionTag(GetParam().caption), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionTag,
    testing::Values(VersionTagCase{"Orbendal Pilotsmith mk.V -- Talverin", " mk.V"},
                    VersionTagCase{"Orbendal Pilotsmith 2.1 beta -- someone", " 2.1 beta"},
                    VersionTagCase{"Orbendal Pilotsmith -- Talverin", ""},
                    VersionTagCase{"Orbendal Pilotsmith mk.V", ""},
                    VersionTagCase{"Pilotsmith mk.V -- Talverin", ""}));

TEST(VersionTag, OfTheMainWindowCaption) {
    EXPECT_EQ(versionTag(kMainWindowCaption), " mk.V");
}

TEST(VersionInformationModel, ShowsThePlaceholderUntilTheTagIsSet) {
    RecordingDialogs dialogs;
    VersionInformationModel window(dialogs);
    EXPECT_EQ(window.lblVerNumber().text, "version number");

    window.showVersionTag(kMainWindowCaption);
    EXPECT_EQ(window.lblVerNumber().text, " mk.V");

    window.cmdDonate_Click();
    window.lblWebAddress_Click();
    EXPECT_EQ(dialogs.urls, Strings({kDonationWebAddress, kMakerWebAddress}));
}

} // namespace
} // namespace pilotsmith
