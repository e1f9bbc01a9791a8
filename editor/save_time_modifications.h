#pragma once

#include "forms/dialogs.h"
#include "core/file_ops.h"
#include "core/line_store.h"
#include "core/reference_tables.h"
#include "core/result.h"
#include "editor/editor_controls.h"

namespace pilotsmith {

// What a save changes in the line store before writing it, as the editor's controls ask:
// reveal the whole map, unlock the gates, and fit a power generator and an engine to a ship
// without one (each after a question). The map file is read first, so when it cannot be
// read the store is left untouched and the error says why.
Status applySaveTimeModifications(LineStore& store, const EditorControls& controls,
                                  const ReferenceData& data, Dialogs& dialogs, FileOps& files);

} // namespace pilotsmith
