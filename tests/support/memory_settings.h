#pragma once

#include "forms/settings_store.h"

#include <map>
#include <optional>
#include <string>

namespace pilotsmith::test {

// Settings kept in memory: one object stands for what survives between two runs.
class MemorySettings : public SettingsStore {
public:
    std::optional<std::string> value(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void setValue(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    void remove(const std::string& key) override { values.erase(key); }

    std::map<std::string, std::string> values;
};

} // namespace pilotsmith::test
