#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pilotsmith::gamedata {

// The game's display names by global string id (DLL index * 65536 + local id), as the
// ids_name and strid_name values of the INI files give them.
class DisplayNames {
public:
    // Keeps the first name given for an id.
    void add(std::uint32_t globalId, std::string name);
    // The name, or an empty view when the id has none.
    std::string_view find(std::uint32_t globalId) const;
    std::size_t size() const { return names_.size(); }

private:
    std::unordered_map<std::uint32_t, std::string> names_;
};

inline constexpr std::uint32_t kIdsPerResourceDll = 65536;

} // namespace pilotsmith::gamedata
