#pragma once

#include <functional>
#include <string_view>

namespace pilotsmith::gamedata {

// Receives one line of progress at a time while the generator works.
using ProgressReporter = std::function<void(std::string_view)>;

} // namespace pilotsmith::gamedata
