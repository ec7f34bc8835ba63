// Forced into every file of the fuzz build. clang 14 cannot deduce the
// arguments of an aggregate template (Field{name, &Self::member}), which gcc
// and later clangs do; this guide spells the deduction out.
#pragma once

#include <string_view>

#include "world/record.h"

namespace tarnwick {
template <class Record, class Member>
Field(std::string_view, Member Record::*) -> Field<Record, Member>;
}  // namespace tarnwick
