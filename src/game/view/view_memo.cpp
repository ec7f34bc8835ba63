// The view's memory of its frames, built where its insides are known.
#include "game/view_memo.h"

#include "game/view/ground_memo.h"

namespace tarnwick {

ViewMemo::ViewMemo() = default;
ViewMemo::~ViewMemo() = default;
ViewMemo::ViewMemo(ViewMemo&&) noexcept = default;
ViewMemo& ViewMemo::operator=(ViewMemo&&) noexcept = default;

view::GroundMemo& ViewMemo::ground() {
  if (!ground_) ground_ = std::make_unique<view::GroundMemo>();
  return *ground_;
}

}  // namespace tarnwick
