#include "platform/backend.h"

namespace platform {

void OffscreenBackend::push(const InputEvent& e) { queue_.push_back(e); }

std::optional<InputEvent> OffscreenBackend::waitEvent() {
  if (queue_.empty()) return source_ ? source_() : std::nullopt;
  InputEvent e = queue_.front();
  queue_.erase(queue_.begin());
  return e;
}

}  // namespace platform
