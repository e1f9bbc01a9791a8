#pragma once

#include "forms/controls.h"
#include "forms/dialogs.h"

#include <string_view>

namespace pilotsmith {

// Fixed texts of the version-information window (`frmVersionInformation`).
inline constexpr std::string_view kVersionWindowCaption =
    "Orbendal Pilotsmith -- Version Information";
inline constexpr std::string_view kVersionNumberPlaceholder = "version number";     // lblVerNumber
inline constexpr std::string_view kVisitCaption = "Visit";                          // Label3
inline constexpr std::string_view kUpdatesCaption = "for updates and new versions"; // Label5
inline constexpr std::string_view kDonateCaption = "Make a Donation";               // cmdDonate
inline constexpr std::string_view kOkCaption = "OK";                                // Command1
inline constexpr std::string_view kDonationNoteText =                               // Label2
    "Pilotsmith is free. If it saved you some credits, a small donation keeps it going.";

// The version-information window without a toolkit. The main window sets the version tag
// each time it opens this window; showing and hiding windows is the view's part.
class VersionInformationModel {
public:
    explicit VersionInformationModel(Dialogs& dialogs);

    // The main window's `cmdVersionInformation_Click`: the tag is read from its caption.
    void showVersionTag(std::string_view mainWindowCaption);

    void cmdDonate_Click();
    void lblWebAddress_Click();

    const TextControl& lblVerNumber() const { return lblVerNumber_; }
    const ButtonControl& cmdDonate() const { return cmdDonate_; }
    const ButtonControl& lblWebAddress() const { return lblWebAddress_; } // a link

private:
    Dialogs& dialogs_;
    TextControl lblVerNumber_;
    ButtonControl cmdDonate_;
    ButtonControl lblWebAddress_;
};

} // namespace pilotsmith
