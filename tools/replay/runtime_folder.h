// runtime_folder.h: a private runtime folder for Qt when the session has none.
#pragma once

namespace dolmir {

// When XDG_RUNTIME_DIR is not set, points it at a folder of this user's own in the temporary
// folder, made on first use and reused by every later run.
void useRuntimeFolder();

}  // namespace dolmir
