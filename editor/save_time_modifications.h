#pragma once

#include "core/file_ops.h"
#include "core/line_store.h"
#include "core/reference_tables.h"
#include "core/result.h"
#include "editor/editor_controls.h"
#include "forms/dialogs.h"

#include <string_view>

namespace pilotsmith {

// Titles of the two questions that offer to fit a missing piece.
inline constexpr std::string_view kFixPowerGeneratorTitle = "Fix Power Generator Confirmation";
inline constexpr std::string_view kFixEngineTitle = "Fix Engine Confirmation";

// What a save changes in the line store before writing it, as the editor's controls ask:
// reveal the whole map, unlock the gates, and fit a power generator and an engine to a ship
// without one (each after a question). The map file is read first, so when it cannot be
// read, or holds no valid visit line, the store is left untouched and the error says why.
Status applySaveTimeModifications(LineStore& store, const EditorControls& controls,
                                  const ReferenceData& data, Dialogs& dialogs, FileOps& files);

} // namespace pilotsmith
