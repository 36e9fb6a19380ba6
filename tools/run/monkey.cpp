/*
 * Replaces controller input with seeded random states. start_monkey settles the hold length,
 * button mask and unplugged ports, then gives a Monkey to the Sdk as its pad hook. On each read
 * the Monkey draws new states if the hold has run out, then copies the held ones over the
 * connected pads.
 */
#include "run/monkey.h"

#include <algorithm>

#include "run/environment.h"
#include "run/pad_unplug.h"
#include "run/seeded_draws.h"
#include "run/settings.h"
#include "sdk/pads.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

// The buttons a pad has, in the console's bit order.
constexpr u16 kDpad = 0x000F;
constexpr u16 kZ = 0x0010;
constexpr u16 kR = 0x0020;
constexpr u16 kL = 0x0040;
constexpr u16 kA = 0x0100;
constexpr u16 kB = 0x0200;
constexpr u16 kX = 0x0400;
constexpr u16 kY = 0x0800;
constexpr u16 kStart = 0x1000;

class Monkey {
 public:
  Monkey(u64 seed, u32 hold, u16 buttons, PortFlags unplugged)
      : draws_(seed), hold_(hold), buttons_(buttons), unplugged_(unplugged) {}

  void operator()(rt::Cpu&, sdk::Pads& pads) {
    // With a hold of 6, reads 0, 6, 12 and so on draw, so the first read already has a state. The
    // hold must not be 0, which start_monkey ensures.
    if (reads_ % hold_ == 0) draw();
    ++reads_;
    for (std::size_t port = 0; port < pads.size(); ++port) {
      if (unplugged_[port]) {
        pads[port] = sdk::Pad{};
        pads[port].connected = false;
      } else if (pads[port].connected) {
        pads[port] = held_[port];
      }
    }
  }

 private:
  void draw() {
    for (std::size_t port = 0; port < held_.size(); ++port) {
      if (unplugged_[port]) continue;
      // One 64-bit draw fills a port: the low 16 bits for buttons, then a byte for each axis and
      // trigger. It is taken even for a port that is not connected, so connecting a pad does not
      // shift the sequence.
      const u64 bits = draws_.next();
      sdk::Pad& pad = held_[port];
      // Masking after the draw means that allowing B or Start leaves the other controls' values
      // unchanged.
      pad.buttons = u16(bits) & buttons_;
      pad.stick_x = i8(bits >> 16);
      pad.stick_y = i8(bits >> 24);
      pad.substick_x = i8(bits >> 32);
      pad.substick_y = i8(bits >> 40);
      pad.trigger_l = u8(bits >> 48);
      pad.trigger_r = u8(bits >> 56);
    }
  }

  SeededDraws draws_;
  u32 hold_;
  u16 buttons_;
  PortFlags unplugged_;
  sdk::Pads held_{};
  u64 reads_ = 0;
};

}  // namespace

void start_monkey(sdk::Sdk& sdk, u64 seed, bool scripted_matches) {
  const u32 hold = std::max<u32>(1, u32_setting("MONKEY_HOLD", "MONKEY_HOLD=N", kDefaultMonkeyHold));
  u16 buttons = kDpad | kZ | kR | kL | kA | kX | kY;
  if (switch_setting("MONKEY_B")) buttons |= kB;
  if (!scripted_matches) buttons |= kStart;
  sdk::set_pad_hook(sdk, Monkey(seed, hold, buttons, parse_pad_unplug()));
}

}  // namespace korv::run
