#include "selection/version_information_model.h"

#include "core/project_info.h"
#include "selection/main_window_model.h"

namespace pilotsmith {

VersionInformationModel::VersionInformationModel(Dialogs& dialogs) : dialogs_(dialogs) {
    lblVerNumber_.text = std::string(kVersionNumberPlaceholder);
}

void VersionInformationModel::showVersionTag(std::string_view mainWindowCaption) {
    lblVerNumber_.text = versionTag(mainWindowCaption);
}

void VersionInformationModel::cmdDonate_Click() {
    dialogs_.openUrl(kDonationWebAddress);
}

void VersionInformationModel::lblWebAddress_Click() {
    dialogs_.openUrl(kMakerWebAddress);
}

} // namespace pilotsmith
