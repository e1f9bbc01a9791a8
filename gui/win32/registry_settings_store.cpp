/*
 * Reads, writes and removes text settings below one registry key of the current user, converting
 * between the program's narrow strings and the registry's UTF-16.
 */
#include "gui/win32/registry_settings_store.h"

#include "gui/win32/wide_text.h"

#include <cwchar>

namespace pilotsmith {

RegistrySettingsStore::RegistrySettingsStore(std::wstring subKey) : subKey_(std::move(subKey)) {}

std::optional<std::string> RegistrySettingsStore::value(const std::string& key) const {
    const std::wstring name = widen(key);
    // The value may change between asking its size and reading it: ask again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD bytes = 0;
        LONG status = RegGetValueW(HKEY_CURRENT_USER, subKey_.c_str(), name.c_str(), RRF_RT_REG_SZ,
                                   nullptr, nullptr, &bytes);
        // Also taken when the value is missing or is not of type REG_SZ.
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // The size is in bytes. "C:\a" is stored with its NUL in 10 bytes, so the buffer gets 10 /
        // 2 + 1 = 6 characters and offers 12 bytes.
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status = RegGetValueW(HKEY_CURRENT_USER, subKey_.c_str(), name.c_str(), RRF_RT_REG_SZ,
                              nullptr, text.data(), &bytes);
        if (status == ERROR_MORE_DATA) {
            continue;
        }
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // The call ends the text with a NUL; nothing after one is part of it.
        text.resize(std::wcslen(text.c_str()));
        return narrow(text);
    }
    return std::nullopt;
}

void RegistrySettingsStore::setValue(const std::string& key, const std::string& value) {
    const std::wstring text = widen(value);
    // Creates the key if it does not exist yet. The size must count the closing NUL: 10 bytes for
    // "C:\a".
    RegSetKeyValueW(HKEY_CURRENT_USER, subKey_.c_str(), widen(key).c_str(), REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Removes the one value and leaves the key in place.
void RegistrySettingsStore::remove(const std::string& key) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, subKey_.c_str(), widen(key).c_str());
}

} // namespace pilotsmith
