// Finds, in a program's output stream, the questions a terminal is expected
// to answer: the background-colour query and the device-attributes request.
// Output arrives in arbitrary pieces, so a query cut in two is recognised
// once its second half comes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::e2e {

enum class Query { Background, DeviceAttributes };

class QueryScanner {
 public:
  // The queries completed by this piece of output, in the order they came.
  std::vector<Query> Feed(std::string_view bytes);

 private:
  std::string unscanned_;  // a possible query still missing its end
};

}  // namespace tarnwick::e2e
