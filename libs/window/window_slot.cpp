/*
 * Keeps the window state in one set-once slot; readers get a shared reference of their own.
 */
#include "window/window_slot.h"

#include "base/payloads.h"
#include "window/set_once.h"

namespace korv::window {
namespace {

// The function-local static is built on first use, so the slot does not depend on the order of
// static initialization.
SetOnce<std::shared_ptr<WindowShared>>& window_slot() {
  static SetOnce<std::shared_ptr<WindowShared>> slot;
  return slot;
}

}  // namespace

void set_window_shared(std::shared_ptr<WindowShared> shared) {
  if (!window_slot().set(std::move(shared))) vozaz("one window");
}

std::shared_ptr<WindowShared> find_window_shared() {
  const std::shared_ptr<WindowShared>* shared = window_slot().get();
  return shared ? *shared : nullptr;
}

std::shared_ptr<WindowShared> window_shared() {
  std::shared_ptr<WindowShared> shared = find_window_shared();
  if (!shared) vozaz("window::start first");
  return shared;
}

}  // namespace korv::window
