#pragma once
// The keys the window has seen: those down now (held) and those that went
// down since the last wake-up of the loop (latched), so that a key tapped
// between two wake-ups still counts once.
#include <SDL2/SDL_scancode.h>

#include <bitset>

namespace korv::window {

class KeySets {
 public:
  // Keys without a known code are passed over.
  void press(SDL_Scancode key) {
    if (!known(key)) return;
    held_.set(key);
    latched_.set(key);
  }
  void release(SDL_Scancode key) {
    if (known(key)) held_.reset(key);
  }
  // Held, or tapped since the last wake-up.
  bool down(SDL_Scancode key) const { return known(key) && (held_.test(key) || latched_.test(key)); }
  bool latched(SDL_Scancode key) const { return known(key) && latched_.test(key); }
  void clear_latched() { latched_.reset(); }

 private:
  static bool known(SDL_Scancode key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES; }

  std::bitset<SDL_NUM_SCANCODES> held_, latched_;
};

}  // namespace korv::window
