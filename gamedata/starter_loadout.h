#pragma once

#include "gamedata/ini_document.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pilotsmith::gamedata {

// The unmodded game starts the player in a Starflier.
inline constexpr std::string_view kDefaultStarterShip = "ge_fighter";

// The engine and power plant a ship is sold with.
struct StarterLoadout {
    std::optional<std::string> engine;
    std::optional<std::string> powerGenerator;
};

// Finds the ship's package in the goods files: the [Good] with category = shiphull and
// ship = `ship`, then the [Good] with category = ship whose hull is that good; its first
// addon that `isEngine` accepts is the engine and its first that `isPowerGenerator`
// accepts the power plant. Parts it cannot find stay empty.
StarterLoadout findStarterLoadout(const std::vector<IniDocument>& goodsFiles, std::string_view ship,
                                  const std::function<bool(std::string_view)>& isEngine,
                                  const std::function<bool(std::string_view)>& isPowerGenerator);

} // namespace pilotsmith::gamedata
