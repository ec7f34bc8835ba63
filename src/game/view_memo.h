// What the view remembers of the frames it drew, kept with the game between
// key presses but known only to the view: the game's record holds it without
// knowing its insides, so a change to them rebuilds only the view. Not saved:
// a loaded game draws its first frame from nothing.
#pragma once

#include <memory>
#include <vector>

namespace tarnwick {

namespace view {
class GroundRowMemo;
}  // namespace view

class ViewMemo {
 public:
  ViewMemo();
  ~ViewMemo();
  ViewMemo(ViewMemo&&) noexcept;
  ViewMemo& operator=(ViewMemo&&) noexcept;

  // The dungeon's ground as the map last drew it, one entry per map row.
  std::vector<view::GroundRowMemo>& ground();

 private:
  std::unique_ptr<std::vector<view::GroundRowMemo>> ground_;
};

}  // namespace tarnwick
