/*
 * Turns the latest raw report into up to four pads, updating each port's calibration on the way. A
 * port's nine bytes are unpacked, checked for a controller, used as rest values if it has just
 * appeared, and then mapped to console buttons and centred axes. The calibration outlives the call
 * in the shared state, where effective_rumble also reads it, so the whole decode runs under the
 * lock.
 */
#include "adapter/adapter_pads.h"

#include <algorithm>

namespace korv::adapter {
namespace {

namespace button = sdk::pad_button;

constexpr u32 kBlockSize = 9;
constexpr u16 kRecentreButtons = button::kX | button::kY | button::kStart;
constexpr auto kRecentreHold = std::chrono::seconds(3);
// A stick x origin this far right means the stick was held while the
// controller was plugged in: it is not a rest value.
constexpr u8 kStickXOriginLimit = 193;

struct PortBlock {
  u8 type, buttons1, buttons2, stick_x, stick_y, substick_x, substick_y, trigger_l, trigger_r;
};

PortBlock port_block(const Report& report, u32 port) {
  // Skips the tag byte: port 3 starts at 1 + 9 * 3 = 28 and ends at 36, the last byte of a 37-byte
  // report.
  const u8* b = report.data() + 1 + kBlockSize * port;
  return {u8(b[0] >> 4), b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]};
}

u16 console_buttons(const PortBlock& b) {
  constexpr u16 kFromButtons1[8] = {button::kA,        button::kB,         button::kX,        button::kY,
                                    button::kDpadLeft, button::kDpadRight, button::kDpadDown, button::kDpadUp};
  constexpr u16 kFromButtons2[4] = {button::kStart, button::kZ, button::kR, button::kL};
  u16 buttons = 0;
  for (u32 bit = 0; bit < 8; ++bit)
    if ((b.buttons1 >> bit) & 1) buttons |= kFromButtons1[bit];
  for (u32 bit = 0; bit < 4; ++bit)
    if ((b.buttons2 >> bit) & 1) buttons |= kFromButtons2[bit];
  return buttons;
}

void take_origins(PortCalibration& c, const PortBlock& b) {
  c.stick_x = b.stick_x;
  c.stick_y = b.stick_y;
  c.substick_x = b.substick_x;
  c.substick_y = b.substick_y;
  c.trigger_l = b.trigger_l;
  c.trigger_r = b.trigger_r;
}

// The raw value's distance from the centre, less the origin's own.
i8 centred_axis(u8 raw, u8 origin) {
  // Subtracting 128 and reading the byte as signed maps 0..255 to -128..127. With origin 120 the
  // offset is -8, so raw 255 gives 127 + 8 = 135, which the clamp holds at 127 instead of wrapping
  // to negative.
  const int h = i8(u8(raw - 128)), offset = i8(u8(origin - 128));
  return i8(std::clamp(h - offset, -128, 127));
}

u8 trigger_above_rest(u8 raw, u8 origin) { return raw > origin ? u8(raw - origin) : 0; }

}  // namespace

AdapterPads decode_adapter_pads(AdapterShared& shared, MonotonicTime now) {
  std::lock_guard held(shared.lock);
  AdapterPads pads;
  if (!shared.report) {
    shared.calibration.fill(PortCalibration{});
    return pads;
  }
  for (u32 port = 0; port < kAdapterPorts; ++port) {
    const PortBlock b = port_block(*shared.report, port);
    PortCalibration& c = shared.calibration[port];
    // Four zero stick bytes count as no controller too. Dropping the calibration makes the next
    // usable report take new rest values.
    if (b.type == 0 || (b.stick_x | b.stick_y | b.substick_x | b.substick_y) == 0) {
      c.calibrated = false;
      continue;
    }
    if (!c.calibrated) {
      take_origins(c, b);
      c.calibrated = true;
      c.wireless = b.type == 2;
      c.recentre_since.reset();
    }
    const u16 buttons = console_buttons(b);
    // The match is exact, so another button pressed along with the three restarts the hold. After
    // a re-centring the timer starts over, and holding on repeats it.
    if (buttons == kRecentreButtons) {
      if (!c.recentre_since) c.recentre_since = now;
      if (now - *c.recentre_since >= kRecentreHold) {
        take_origins(c, b);
        c.recentre_since.reset();
      }
    } else {
      c.recentre_since.reset();
    }
    sdk::Pad pad;
    pad.buttons = buttons;
    // With a rejected origin the plain centre of 128 is used: an origin of 200 would otherwise
    // turn a released stick at 128 into -72.
    pad.stick_x = c.stick_x >= kStickXOriginLimit ? i8(u8(b.stick_x - 128)) : centred_axis(b.stick_x, c.stick_x);
    pad.stick_y = centred_axis(b.stick_y, c.stick_y);
    pad.substick_x = centred_axis(b.substick_x, c.substick_x);
    pad.substick_y = centred_axis(b.substick_y, c.substick_y);
    pad.trigger_l = trigger_above_rest(b.trigger_l, c.trigger_l);
    pad.trigger_r = trigger_above_rest(b.trigger_r, c.trigger_r);
    pad.connected = true;
    pads[port] = pad;
  }
  return pads;
}

}  // namespace korv::adapter
