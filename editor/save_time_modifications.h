#pragma once

#include "core/file_ops.h"
#include "core/line_store.h"
#include "core/reference_tables.h"
#include "core/result.h"
#include "editor/character_snapshot.h"
#include "forms/dialogs.h"

#include <string_view>

namespace pilotsmith {

// Titles of the two questions that offer to fit a missing piece.
inline constexpr std::string_view kFixPowerGeneratorTitle = "Fix Power Generator Confirmation";
inline constexpr std::string_view kFixEngineTitle = "Fix Engine Confirmation";

// The two save-time options the user ticks.
struct SaveTimeChoices {
    bool revealEntireMap = false;
    bool unlockJumpgates = false;
};

// What a save changes in the line store before writing it: reveal the whole map and unlock
// the gates as `choices` ask, and fit a power generator and an engine when `character` has
// none (each after a question). The map file is read first, so when it cannot be read, or
// holds no valid visit line, the store is left untouched and the error says why.
Status applySaveTimeModifications(LineStore& store, const SaveTimeChoices& choices,
                                  const CharacterSnapshot& character, const ReferenceData& data,
                                  Dialogs& dialogs, FileOps& files);

} // namespace pilotsmith
