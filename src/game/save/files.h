// The file system side of saving: making the save folder, reading a save
// whole, and replacing a save so that a failure at any step (a full disk, a
// crash, a power loss) leaves either the old file or the new one, never a
// half-written mix. Errors come back as texts, ready for "Save failed: %v".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarnwick::files {

// A late game takes about 3 MB; anything this large is no save of ours, and
// reading it would only exhaust memory before the decoder could refuse it.
inline constexpr std::int64_t kMaxSaveBytes = std::int64_t{64} << 20;

// A temporary file younger than this may still be in the hands of a live
// writer that has not yet locked it; older ones are judged by their lock.
inline constexpr std::int64_t kLeftoverMinAgeSeconds = 60;

// Creates `path` and any missing parents with permissions 0755. Gives an
// empty text on success (also when it exists already), else the error.
std::string MakeFolders(const std::string& path);

// Writes `bytes` as `folder`/`name`: a new file in the same folder is
// written, flushed to disk, closed, then renamed over the old name, and the
// folder itself is flushed so the rename survives a power loss. On any error
// the new file is removed and an existing file of that name is untouched.
// Anything but a regular file (or a link to one) under the name is refused:
// a pipe, a device or a folder is never replaced. Only a file not in place is
// an error: when the new file is in place but the folder could not be
// flushed, the result is empty and `unsynced`, when given, gets why (the save
// is there, but a power cut could still undo the rename).
std::string WriteDurably(const std::string& folder, const std::string& name, std::string_view bytes,
                         std::string* unsynced = nullptr);

// Reads the whole file at `path` into `out`. Only a regular file (or a link
// to one) no larger than `limit` is read; opening never blocks, so a pipe
// under the name is refused instead of waiting for a writer forever.
std::string ReadWhole(const std::string& path, std::string& out,
                      std::int64_t limit = kMaxSaveBytes);

// Reads the first `limit` bytes of the file at `path` (all of it when it is
// smaller) into `out`, with the same care as ReadWhole; `cut` tells whether
// the file holds more.
std::string ReadHead(const std::string& path, std::string& out, std::int64_t limit, bool& cut);

// Reads the file at `path` piece by piece, with the same care as ReadWhole,
// handing each piece to `take` as it comes, so that a huge file is never held
// whole; stops past `limit` bytes, and `cut` tells whether it did.
std::string ReadInPieces(const std::string& path, std::int64_t limit,
                         const std::function<void(std::string_view)>& take, bool& cut);

// Whether `path` is free to be written as a save: nothing is there yet, or a
// regular file (or a link to one). Gives the error otherwise.
std::string CheckReplaceable(const std::string& path);

// Removes the temporary files that writers killed mid-save left in `folder`:
// those no live writer holds locked and that have not changed for a while.
// Gives how many were removed.
int RemoveLeftovers(const std::string& folder);

}  // namespace tarnwick::files
