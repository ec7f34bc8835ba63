// The file system side of saving: making the save folder, reading a save
// whole, and replacing a save so that a failure at any step (a full disk, a
// crash, a power loss) leaves either the old file or the new one, never a
// half-written mix. Errors come back as texts, ready for "Save failed: %v".
#pragma once

#include <string>
#include <string_view>

namespace tarnwick::files {

// Creates `path` and any missing parents with permissions 0755. Gives an
// empty text on success (also when it exists already), else the error.
std::string MakeFolders(const std::string& path);

// Writes `bytes` as `folder`/`name`: a new file in the same folder is
// written, flushed to disk, closed, then renamed over the old name, and the
// folder itself is flushed so the rename survives a power loss. On any error
// the new file is removed and an existing file of that name is untouched.
std::string WriteDurably(const std::string& folder, const std::string& name,
                         std::string_view bytes);

// Reads the whole file at `path` into `out`.
std::string ReadWhole(const std::string& path, std::string& out);

}  // namespace tarnwick::files
