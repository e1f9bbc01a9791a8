#include "cli/commands.h"

namespace pilotsmith::cli {

// Placeholder until the command is written.
void addEditCommand(CLI::App& /*app*/, int& /*exitStatus*/) {}

} // namespace pilotsmith::cli
