/*
 * Joins each piece of output to the tail kept from the last call, then tries the patterns at every
 * escape byte. Only a tail that could still grow into a query is kept, so each query is reported
 * once, by the call that completes it.
 */
#include "harness/query_scanner.h"

namespace tarnwick::e2e {

namespace {

constexpr std::string_view kBackgroundQuery = "\x1b]11;?";
constexpr std::string_view kDeviceAttributes[] = {"\x1b[c", "\x1b[0c"};

}  // namespace

std::vector<Query> QueryScanner::Feed(std::string_view bytes) {
  std::vector<Query> found;
  unscanned_.append(bytes);
  std::string_view text(unscanned_);
  size_t next = 0;
  while (true) {
    size_t esc = text.find('\x1b', next);
    if (esc == std::string_view::npos) {
      unscanned_.clear();
      return found;
    }
    std::string_view rest = text.substr(esc);
    bool incomplete = false;
    auto matches = [&](std::string_view pattern) {
      if (rest.starts_with(pattern)) return true;
      // A piece ending in "\x1b[" may still become a request and is held; "\x1b[0m" fits no
      // pattern and is passed over.
      if (pattern.starts_with(rest)) incomplete = true;
      return false;
    };
    if (matches(kBackgroundQuery)) {
      found.push_back(Query::Background);
    } else if (matches(kDeviceAttributes[0]) || matches(kDeviceAttributes[1])) {
      found.push_back(Query::DeviceAttributes);
    }
    if (incomplete) {
      unscanned_ = std::string(rest);  // wait for the rest of a possible query
      return found;
    }
    next = esc + 1;
  }
}

}  // namespace tarnwick::e2e
