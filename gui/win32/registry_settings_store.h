#pragma once

#include "forms/settings_store.h"

#include <string>
#include <windows.h>

namespace pilotsmith {

// The program's own registry key of the current user, where QSettings keeps an application's
// settings on Windows (Software\<organization>\<application>), so both views share them.
inline constexpr const wchar_t* kSettingsRegistryKey = L"Software\\Pilotsmith\\Pilotsmith";

// Settings kept as text values (REG_SZ) below a key of HKEY_CURRENT_USER. A value that cannot
// be read counts as not kept; one that cannot be written is simply not kept: settings only
// spare the user a choice.
class RegistrySettingsStore final : public SettingsStore {
public:
    explicit RegistrySettingsStore(std::wstring subKey = kSettingsRegistryKey);

    std::optional<std::string> value(const std::string& key) const override;
    void setValue(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

    const std::wstring& subKey() const { return subKey_; }

private:
    std::wstring subKey_;
};

} // namespace pilotsmith
