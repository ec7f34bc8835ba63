/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents on destruction; a failed creation leaves the path empty, so nothing is deleted.
 */
#include "harness/temp_home.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <system_error>

namespace tarnwick::e2e {

TempHome::TempHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary home folder";
    return;
  }
  path_ = pattern;
}

TempHome::~TempHome() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tarnwick::e2e
