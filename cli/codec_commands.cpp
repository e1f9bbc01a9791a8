#include "cli/commands.h"

namespace pilotsmith::cli {

// Placeholder until the command is written.
void addCodecCommands(CLI::App& /*app*/, int& /*exitStatus*/) {}

} // namespace pilotsmith::cli
