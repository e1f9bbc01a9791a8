#pragma once

#include "core/result.h"
#include "editor/character_editor.h"
#include "forms/dialogs.h"

#include <string>

namespace pilotsmith::cli {

// The decoded text a save of `editor` would write, without writing anything: the save-time
// modifications (map reveal, gate unlocking, the missing power generator and engine, asked
// through `dialogs`) are applied to a copy of the line store, which is then written out; a
// loadout the game would not accept is asked about through `dialogs` as the save asks.
Result<std::string> previewSavedText(const CharacterEditor& editor, Dialogs& dialogs);

} // namespace pilotsmith::cli
