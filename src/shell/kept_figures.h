#pragma once
// A window's figures kept with the inputs they were computed from: a repaint with the
// same inputs (the window uncovered, a button that changed nothing) takes them again
// instead of computing them anew.

#include <optional>
#include <tuple>
#include <utility>

namespace lotto {

template <class Figures, class... Inputs>
class KeptFigures {
 public:
  // The figures of `inputs`: the kept ones, or compute()'s where the inputs differ.
  template <class Compute>
  const Figures& of(Compute compute, const Inputs&... inputs) {
    if (!kept_ || kept_->first != std::tie(inputs...)) kept_.emplace(std::tuple<Inputs...>(inputs...), compute());
    return kept_->second;
  }

 private:
  std::optional<std::pair<std::tuple<Inputs...>, Figures>> kept_;
};

}  // namespace lotto
