#pragma once

#include "forms/settings_store.h"

#include <QSettings>
#include <QString>

namespace pilotsmith {

// Settings kept with QSettings: the user's settings of the application, or an INI file.
class QtSettingsStore final : public SettingsStore {
public:
    // The user's settings of the application (its organization and application names).
    QtSettingsStore();
    // The INI file at `iniFile`, for tests.
    explicit QtSettingsStore(const QString& iniFile);

    std::optional<std::string> value(const std::string& key) const override;
    void setValue(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

private:
    QSettings settings_;
};

} // namespace pilotsmith
