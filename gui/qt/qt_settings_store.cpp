/*
 * Stores texts by key in QSettings, converting between std::string and QString on the way, and
 * writes changes out at once.
 */
#include "gui/qt/qt_settings_store.h"

#include "gui/qt/control_binder.h"

namespace pilotsmith {

QtSettingsStore::QtSettingsStore() = default;

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(iniFile, QSettings::IniFormat) {}

std::optional<std::string> QtSettingsStore::value(const std::string& key) const {
    const QVariant stored = settings_.value(toQString(key));
    // An invalid variant means that the key is not stored. A stored empty text is valid and comes
    // back as an empty string, not as nullopt.
    if (!stored.isValid()) {
        return std::nullopt;
    }
    return toStdString(stored.toString());
}

void QtSettingsStore::setValue(const std::string& key, const std::string& value) {
    settings_.setValue(toQString(key), toQString(value));
    settings_.sync(); // kept even if the program ends abruptly
}

void QtSettingsStore::remove(const std::string& key) {
    settings_.remove(toQString(key));
    settings_.sync();
}

} // namespace pilotsmith
