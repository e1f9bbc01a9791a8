#include "cli/commands.h"

namespace pilotsmith::cli {

// Placeholder until the command is written.
void addGamedataCommand(CLI::App& /*app*/, int& /*exitStatus*/) {}

} // namespace pilotsmith::cli
