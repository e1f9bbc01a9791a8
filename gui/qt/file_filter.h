#pragma once

#include <QString>
#include <string_view>

namespace pilotsmith {

// Turns a file type filter of the form "Label|pattern|Label|pattern" (patterns separated by
// ";") into Qt's "Label (pattern);;Label (pattern)". A label's own bracketed hint is replaced
// by the real pattern: "Text File (.txt)|*.txt" gives "Text File (*.txt)".
QString qtFileFilter(std::string_view filter);

} // namespace pilotsmith
