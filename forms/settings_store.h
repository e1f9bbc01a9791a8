#pragma once

#include <optional>
#include <string>

namespace pilotsmith {

// Texts the program keeps between runs, by key. The Qt windows keep them with QSettings, the
// Win32 windows in the registry where QSettings would; tests keep them in memory or in a file or
// registry key of their own.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // None when nothing is kept under `key`.
    virtual std::optional<std::string> value(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;
};

} // namespace pilotsmith
