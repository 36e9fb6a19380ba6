// The engine's controller pipeline: the polling alarm queues raw readings of
// the four ports, and the frame code drains them into the master status
// (clamps, stick directions, normalised floats, the direction-pad rule,
// edges and repeats), from which the copy and game statuses follow.
#include "game/port.h"
#include "game/records/pad_status.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__controller/pad_queue.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_controller {
namespace {

namespace at {
// Works on guest memory and the emulated registers: the routines take their arguments from r3
// upwards, as the guest code passes them, and call one another through their guest addresses. The
// shared state is the library data, which holds the queue indices and the tuning values, plus
// three arrays of per-port status records. A renewal has to run in the order raw, master, then
// copy and game, because each step reads what the previous one left. The queue's count and indices
// are changed by several routines, so the flush, the master renewal and the reset hold interrupts
// off while they touch them.
constexpr u32 PADInit = 0x8034D7EC;
constexpr u32 PADRecalibrate = 0x8034D6E8;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 TUL_PadGetRawQueueCount = 0x8037699C;
constexpr u32 TUL_PadGetResetSwitch = 0x803769D8;
constexpr u32 TUL_PadRenewRawStatus = 0x803769FC;
constexpr u32 TUL_PadFlushQueue = 0x80376D04;
constexpr u32 TUL_PadClampCheck1 = 0x80376E48;
constexpr u32 TUL_PadClampCheck3 = 0x80376E90;
constexpr u32 TUL_PadADConvertCheck1 = 0x803771D4;
constexpr u32 TUL_PadCrossDir = 0x80377450;
constexpr u32 TUL_PadRenewMasterStatus = 0x8037750C;
constexpr u32 TUL_PadRenewCopyStatus = 0x803779C0;
constexpr u32 TUL_PadRenewGameStatus = 0x80377B54;
constexpr u32 TUL_PadRenewStatus = 0x80377CE8;
constexpr u32 TUL_PadReset = 0x80377D18;
constexpr u32 TUL_PadInit = 0x80377D98;
constexpr u32 TUL_PadRumbleOffN = 0x803780DC;
constexpr u32 TUL_PadRumbleRemoveAll = 0x80378208;
constexpr u32 TUL_PadRumbleInit = 0x80378828;
constexpr u32 default_status_data = 0x80406D68;
constexpr u32 default_libinfo_data = 0x80406DAC;
constexpr u32 TUL_PadLibData = 0x804C1F78;
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 TUL_PadGameStatus = 0x804C21CC;
}  // namespace at

namespace status = tul_pad_status;

constexpr i8 kTransferError = -3;  // ignored by the master renewal
constexpr u32 kRecalibrateAll = 0xF0000000;

// Flush modes.
enum : u32 { kFlushMerge = 0, kFlushAll = 1, kFlushToNewest = 2 };
// Direction-pad rules.
enum : u8 { kVerticalWins = 1, kHorizontalWins = 2, kFirstWins = 3 };
constexpr u32 kHorizontalPair = 0x3;
constexpr u32 kVerticalPair = 0xC;

// The stick's angle for x = 0: the single nearest pi/2, signed like y.
constexpr u32 kHalfPi = 0x3FC90FDB;
// The sector edges are doubles and the margin is added to them in double precision, although the
// angle compared with them is a single.
constexpr f64 kQuarterPi = 0.7853981633974483;
constexpr f64 kThreeQuarterPi = 2.356194490192345;
// The radius the shift step needs (the single nearest 1e-10).
constexpr u32 kShiftRadius = 0x2EDBE6FF;

// Reads the count with interrupts off and keeps it in a local until they are restored, since the
// restoring call may use r3 itself; the result goes into r3 last.
void TUL_PadGetRawQueueCount(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 level = disable_interrupts_from<at::TUL_PadGetRawQueueCount>(cpu);
  const u32 count = lib_byte(cpu, lib::queue_count);
  restore_interrupts_from<at::TUL_PadGetRawQueueCount>(cpu, level);
  cpu.regs.gpr[3] = count;
}

// Reduces the request byte to exactly 0 or 1. The request stays set until TUL_PadReset clears it.
void TUL_PadGetResetSwitch(Cpu& cpu) { cpu.regs.gpr[3] = lib_byte(cpu, lib::reset_request) != 0 ? 1 : 0; }

void TUL_PadRenewRawStatus(Cpu& cpu) {
  renew_raw_status(cpu, [](Cpu& c) -> u32 { return lib_byte(c, lib::queue_write); });
}

// Takes the flush mode in r3. The mode is read before interrupts are disabled because that call
// may overwrite r3; an unknown mode leaves the queue as it is.
void TUL_PadFlushQueue(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 mode = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<at::TUL_PadFlushQueue>(cpu);
  switch (mode) {
    case kFlushMerge:
      // The newest reading stays, with the buttons of all held readings.
      while (lib_byte(cpu, lib::queue_count) >= 2) {
        // Each pass folds the oldest entry into its successor, so presses travel forward. With
        // three readings at indices 0, 1 and 2, entry 0 goes into 1, then 1 into 2, and the queue
        // ends with read index 2 and count 1.
        const u32 oldest = lib_byte(cpu, lib::queue_read);
        set_lib_byte(cpu, lib::queue_read, next_index(cpu, oldest));
        or_buttons(cpu, entry_at(cpu, oldest), entry_at(cpu, lib_byte(cpu, lib::queue_read)));
        set_lib_byte(cpu, lib::queue_count, lib_byte(cpu, lib::queue_count) - 1u);
      }
      break;
    case kFlushAll:
      // Emptying moves the read index up to the write index, so the next reading queued is also
      // the next one read. The entries themselves are not erased.
      set_lib_byte(cpu, lib::queue_read, lib_byte(cpu, lib::queue_write));
      set_lib_byte(cpu, lib::queue_count, 0);
      break;
    case kFlushToNewest:
      if (lib_byte(cpu, lib::queue_count) > 1) {
        const u32 write = lib_byte(cpu, lib::queue_write);
        // The newest entry sits just before the write index, wrapping at the start of the ring:
        // with a queue size of 5 and a write index of 0, the read index becomes 4. Unlike the
        // merge, the buttons of the dropped readings are lost.
        set_lib_byte(cpu, lib::queue_read, (write != 0 ? write : lib_byte(cpu, lib::queue_size)) - 1);
        set_lib_byte(cpu, lib::queue_count, 1);
      }
      break;
    default: break;
  }
  restore_interrupts_from<at::TUL_PadFlushQueue>(cpu, level);
}

// Clamps one unsigned byte in place: r3 is its address, r4 the shift flag, r5 and r6 the limits.
// With limits 30 and 180 and the shift on, 200 becomes 180 and then 150, while 29 becomes 0.
void TUL_PadClampCheck1(Cpu& cpu) {
  const u32 value = cpu.regs.gpr[3];
  const u32 shift = cpu.regs.gpr[4] & 0xFF;
  const u32 min = cpu.regs.gpr[5] & 0xFF;
  const u32 max = cpu.regs.gpr[6] & 0xFF;
  // Returning here keeps the subtraction below from wrapping, because a value that gets past this
  // test is at least the minimum. A value equal to the minimum passes and shifts to 0.
  if (rt::read8(cpu, value) < min) {
    rt::write8(cpu, value, 0);
    return;
  }
  if (rt::read8(cpu, value) > max) rt::write8(cpu, value, u8(max));
  if (shift == 1) rt::write8(cpu, value, u8(rt::read8(cpu, value) - min));
}

f64 signed_byte(Cpu& cpu, u32 addr) { return f64(i8(rt::read8(cpu, addr))); }
// The low byte of a value converted toward zero with the processor's
// saturation.
u8 byte_of(f64 x) { return u8(ppc::truncate_to_i32(x)); }

// Squares of signed bytes add up to at most 32768, which a single holds exactly, so rounding can
// only enter through the root.
f64 stick_radius(f64 x, f64 y) { return guest_sqrtf(ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y))); }

// A stick inside the dead zone reads 0; beyond the maximum it is scaled back
// onto the maximum circle; with the shift it is pulled in by the dead zone.
void TUL_PadClampCheck3(Cpu& cpu) {
  // r3 and r4 are the addresses of the two coordinates, so the results go back in place. For x =
  // 100, y = 0 with limits 10 and 80 and the shift on, x is scaled to 80 and then pulled in to 70.
  const u32 xa = cpu.regs.gpr[3];
  const u32 ya = cpu.regs.gpr[4];
  const u32 shift = cpu.regs.gpr[5] & 0xFF;
  const f64 min = f64(i8(cpu.regs.gpr[6]));
  const f64 max = f64(i8(cpu.regs.gpr[7]));
  f64 r = stick_radius(signed_byte(cpu, xa), signed_byte(cpu, ya));
  if (min > r) {
    rt::write8(cpu, ya, 0);
    rt::write8(cpu, xa, 0);
    return;
  }
  if (r > max) {
    const f64 x = signed_byte(cpu, xa);
    const f64 y = signed_byte(cpu, ya);
    rt::write8(cpu, xa, byte_of(ppc::fdivs(ppc::fmuls(x, max), r)));
    rt::write8(cpu, ya, byte_of(ppc::fdivs(ppc::fmuls(y, max), r)));
    // The stored bytes were cut toward zero, so the radius is measured again from them; the shift
    // below must divide by the length of the vector it actually reads.
    r = stick_radius(signed_byte(cpu, xa), signed_byte(cpu, ya));
  }
  // With a minimum of 0 a centred stick gets past the dead zone test with radius 0, and this
  // comparison then prevents a division by zero.
  if (shift == 1 && r > ppc::single_to_double(kShiftRadius)) {
    const f64 x = signed_byte(cpu, xa);
    const f64 y = signed_byte(cpu, ya);
    rt::write8(cpu, xa, byte_of(ppc::fsubs(x, ppc::fdivs(ppc::fmuls(x, min), r))));
    rt::write8(cpu, ya, byte_of(ppc::fsubs(y, ppc::fdivs(ppc::fmuls(y, min), r))));
  }
}

// ORs into the word, so bits already there survive and one stick can set two directions.
void set_bit(Cpu& cpu, u32 word, u32 bit) { rt::write32(cpu, word, rt::read32(cpu, word) | bit); }

// Direction bits of one stick by the sector of its angle, the sectors
// widened by half the margin on each side.
void TUL_PadADConvertCheck1(Cpu& cpu) {
  // r3 is the address of the word to add to, r4 and r5 the signed coordinates, and r6 to r9 the
  // bits for up, down, left and right. The word is never cleared here, so the caller must have
  // stored fresh buttons first.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 buttons = r.gpr[3];
  const i8 xi = i8(r.gpr[4]);
  const i8 yi = i8(r.gpr[5]);
  const u32 up = r.gpr[6];
  const u32 down = r.gpr[7];
  const u32 left = r.gpr[8];
  const u32 right = r.gpr[9];
  const f64 x = f64(xi);
  const f64 y = f64(yi);
  const f64 radius = guest_sqrtf(ppc::fmadds(x, x, ppc::fmuls(y, y)));
  f64 m;
  // atan2f takes y in f1 and x in f2 and returns the angle in f1. For x = 0 the call is skipped
  // and the angle is set directly, with y = 0 counted as positive.
  if (xi != 0) {
    r.fpr[1].ps0 = y;
    r.fpr[2].ps0 = x;
    call_guest_at_bl_or_last<at::TUL_PadADConvertCheck1, at::atan2f>(cpu);
    m = r.fpr[1].ps0;
  } else {
    m = ppc::single_to_double(yi >= 0 ? kHalfPi : kHalfPi | 0x80000000);
  }
  const f64 w = ppc::fmuls(0.5, f32_at(cpu, at::TUL_PadLibData + lib::dir_margin));
  // A stick short of the direction radius sets no bits; one exactly on it counts.
  if (f64(i8(lib_byte(cpu, lib::dir_radius))) > radius) return;
  // Left straddles the jump between -pi and pi, so it needs this test and the last one.
  // Neighbouring sectors overlap around the diagonals: with a margin of 0.2 the half margin is
  // 0.1, and an angle of 0.75 sets both right (below about 0.885) and up (from about 0.685). With
  // no margin, an angle exactly on an edge belongs to up or down, whose tests include their ends.
  if (m < ppc::fadd(-kThreeQuarterPi, w)) set_bit(cpu, buttons, left);
  if (ppc::fsub(-kThreeQuarterPi, w) <= m && m <= ppc::fadd(-kQuarterPi, w)) set_bit(cpu, buttons, down);
  if (ppc::fsub(-kQuarterPi, w) < m && m < ppc::fadd(kQuarterPi, w)) set_bit(cpu, buttons, right);
  if (ppc::fsub(kQuarterPi, w) <= m && m <= ppc::fadd(kThreeQuarterPi, w)) set_bit(cpu, buttons, up);
  if (m > ppc::fsub(kThreeQuarterPi, w)) set_bit(cpu, buttons, left);
}

void clear_held(Cpu& cpu, u32 s, u32 bits) {
  rt::write32(cpu, s + status::held, rt::read32(cpu, s + status::held) & ~bits);
}

// Applies the chosen rule to the low four bits of held in the record at r3. Bits above them,
// including the stick directions, are untouched, and a mode other than the three leaves diagonals
// alone.
void TUL_PadCrossDir(Cpu& cpu) {
  const u32 s = cpu.regs.gpr[3];
  const auto horizontal = [&] { return rt::read32(cpu, s + status::held) & kHorizontalPair; };
  const auto vertical = [&] { return rt::read32(cpu, s + status::held) & kVerticalPair; };
  switch (lib_byte(cpu, lib::dpad_mode)) {
    case kVerticalWins:
      if (vertical() != 0) clear_held(cpu, s, kHorizontalPair);
      break;
    case kHorizontalWins:
      if (horizontal() != 0) clear_held(cpu, s, kVerticalPair);
      break;
    case kFirstWins:
      // The axis is remembered only while one pair is held alone, and it survives readings with
      // neither pair. Held 0x8 followed by 0x9 records axis 1 and then drops 0x1, leaving 0x8. If
      // both pairs arrive at once, the older memory decides, and any value but 1 keeps the
      // horizontal pair.
      if (vertical() != 0 && horizontal() == 0) rt::write8(cpu, s + status::dpad_axis, 1);
      if (horizontal() != 0 && vertical() == 0) rt::write8(cpu, s + status::dpad_axis, 2);
      if (vertical() != 0 && horizontal() != 0)
        clear_held(cpu, s, rt::read8(cpu, s + status::dpad_axis) == 1 ? kHorizontalPair : kVerticalPair);
      break;
    default: break;
  }
}

// Pressed and released bits, and the repeat pulses: the first after
// repeat_delay renewals of unchanged buttons, then every repeat_interval.
void update_edges(Cpu& cpu, u32 s) {
  // The caller must have moved the old held word to held_last before storing the new one. With
  // last 0x3 and held 0x6, the changed bits are 0x5, which gives pressed 0x4 and released 0x1.
  // Pressed has to be stored first because the repeat branch reads it back.
  const auto word = [&](u32 field) { return rt::read32(cpu, s + field); };
  const auto set = [&](u32 field, u32 value) { rt::write32(cpu, s + field, value); };
  set(status::pressed, word(status::held) & (word(status::held_last) ^ word(status::held)));
  set(status::released, word(status::held_last) & (word(status::held_last) ^ word(status::held)));
  // Any change, even a release, restarts the delay and makes repeated equal to the new presses.
  // With a delay of 3 and an interval of 2, a press at renewal 0 pulses again at 3, 5 and 7. The
  // timer is unsigned, so a 0 wraps round instead of pulsing.
  if (word(status::held_last) == word(status::held)) {
    const u32 t = word(status::repeat_timer);
    set(status::repeat_timer, t - 1);
    if (t == 1) {
      set(status::repeated, word(status::held));
      set(status::repeat_timer, lib_word(cpu, lib::repeat_interval));
    } else {
      set(status::repeated, 0);
    }
  } else {
    set(status::repeated, word(status::pressed));
    set(status::repeat_timer, lib_word(cpu, lib::repeat_delay));
  }
}

// held, the eight analog bytes and the eight floats read 0.
void zero_status(Cpu& cpu, u32 s) {
  // held_last is left alone, so the update_edges call that follows reports buttons held before the
  // error as released. The loops rely on the analog bytes and the floats each being contiguous
  // from their first field.
  rt::write32(cpu, s + status::held, 0);
  for (u32 k = 0; k < status::kAnalogBytes; ++k) rt::write8(cpu, s + status::stick_x + k, 0);
  for (u32 k = 0; k < status::kFloats; ++k) store_f32(cpu, s + status::norm_stick_x + 4 * k, 0.0);
}

template <u32 K>
void clamp_stick(Cpu& cpu, u32 s, u32 x) {
  // x is the offset of the horizontal byte, and the vertical byte must follow it directly. The
  // limits are sign-extended because the clamp reads them as signed bytes. K numbers the calls to
  // the same clamp within the master renewal.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = s + x;
  r.gpr[4] = s + x + 1;
  r.gpr[5] = lib_byte(cpu, lib::stick_clamp_shift);
  r.gpr[6] = u32(i32(i8(lib_byte(cpu, lib::stick_clamp_min))));
  r.gpr[7] = u32(i32(i8(lib_byte(cpu, lib::stick_clamp_max))));
  call_guest_at_bl_or_last<at::TUL_PadRenewMasterStatus, at::TUL_PadClampCheck3, K>(cpu);
}

template <u32 K>
void clamp_value(Cpu& cpu, u32 value, u32 shift, u32 min, u32 max) {
  // value is a guest address, whereas shift, min and max are offsets into the library data whose
  // bytes are loaded here.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = value;
  r.gpr[4] = lib_byte(cpu, shift);
  r.gpr[5] = lib_byte(cpu, min);
  r.gpr[6] = lib_byte(cpu, max);
  call_guest_at_bl_or_last<at::TUL_PadRenewMasterStatus, at::TUL_PadClampCheck1, K>(cpu);
}

template <u32 K>
void stick_directions(Cpu& cpu, u32 s, u32 x, u32 first_bit) {
  // The four bits are consecutive from first_bit in the order up, down, left, right: 0x10000 gives
  // 0x10000, 0x20000, 0x40000 and 0x80000. The coordinates are read from the status record, so
  // they are the clamped ones when clamping is on.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = s + status::held;
  r.gpr[4] = u32(i32(i8(rt::read8(cpu, s + x))));
  r.gpr[5] = u32(i32(i8(rt::read8(cpu, s + x + 1))));
  r.gpr[6] = first_bit;
  r.gpr[7] = first_bit << 1;
  r.gpr[8] = first_bit << 2;
  r.gpr[9] = first_bit << 3;
  call_guest_at_bl_or_last<at::TUL_PadRenewMasterStatus, at::TUL_PadADConvertCheck1, K>(cpu);
}

void normalise(Cpu& cpu, u32 s) {
  const f64 stick_scale = f64(i8(lib_byte(cpu, lib::stick_scale)));
  const f64 scales[status::kFloats] = {stick_scale,
                                       stick_scale,
                                       stick_scale,
                                       stick_scale,
                                       f64(lib_byte(cpu, lib::trigger_scale)),
                                       f64(lib_byte(cpu, lib::trigger_scale)),
                                       f64(lib_byte(cpu, lib::ab_scale)),
                                       f64(lib_byte(cpu, lib::ab_scale))};
  // Bytes and floats run in parallel: four signed stick values, then two triggers and two button
  // values, which are unsigned. A stick byte of 0xD8 is -40, and with a scale of 80 it gives -0.5.
  for (u32 k = 0; k < status::kFloats; ++k) {
    const u8 b = rt::read8(cpu, s + status::stick_x + k);
    const f64 value = k < 4 ? f64(i8(b)) : f64(b);
    store_f32(cpu, s + status::norm_stick_x + 4 * k, ppc::fdivs(value, scales[k]));
  }
}

// A good reading: buttons and analog values, clamped, with the stick
// direction bits and the normalised floats.
void take_reading(Cpu& cpu, u32 s, u32 raw) {
  // The raw buttons are 16 bits wide, so this store also clears the previous reading's stick
  // directions in the upper half.
  rt::write32(cpu, s + status::held, rt::read16(cpu, raw + raw_pad::buttons));
  for (u32 k = 0; k < status::kAnalogBytes; ++k)
    rt::write8(cpu, s + status::stick_x + k, rt::read8(cpu, raw + raw_pad::analog + k));
  // The clamps come before the directions and the floats, as both of those read the clamped bytes.
  // The switch covers the sticks only; the triggers and the A and B values are clamped regardless.
  if (lib_byte(cpu, lib::stick_clamp_off) == 0) {
    clamp_stick<0>(cpu, s, status::stick_x);
    clamp_stick<1>(cpu, s, status::cstick_x);
  }
  clamp_value<0>(cpu, s + status::trigger_l, lib::trigger_clamp_shift, lib::trigger_clamp_min, lib::trigger_clamp_max);
  clamp_value<1>(cpu, s + status::trigger_r, lib::trigger_clamp_shift, lib::trigger_clamp_min, lib::trigger_clamp_max);
  clamp_value<2>(cpu, s + status::analog_a, lib::ab_clamp_shift, lib::ab_clamp_min, lib::ab_clamp_max);
  clamp_value<3>(cpu, s + status::analog_b, lib::ab_clamp_shift, lib::ab_clamp_min, lib::ab_clamp_max);
  if (lib_byte(cpu, lib::dir_off) == 0) {
    stick_directions<0>(cpu, s, status::stick_x, 0x10000);
    stick_directions<1>(cpu, s, status::cstick_x, 0x100000);
  }
  normalise(cpu, s);
  // The direction-pad rule runs last in the reading but before update_edges, so a direction it
  // drops produces no press.
  cpu.regs.gpr[3] = s;
  call_guest_at_bl_or_last<at::TUL_PadRenewMasterStatus, at::TUL_PadCrossDir>(cpu);
}

void TUL_PadRenewMasterStatus(Cpu& cpu) {
  renew_master_status(cpu, [](Cpu& c) -> u32 { return lib_byte(c, lib::queue_count); });
}

// The copy and game statuses follow the master status, with edges of their
// own; the direction-pad memory is not copied.
void renew_from_master(Cpu& cpu, u32 target) {
  for (u32 i = 0; i < kPadPorts; ++i) {
    const u32 m = at::TUL_PadMasterStatus + status::kSize * i;
    const u32 t = target + status::kSize * i;
    // Edges are measured against this record's own previous renewal, not the master's. If the
    // master renews twice between two game renewals, a button that went down in the first and is
    // still held shows up as pressed here, even though the master's pressed bit is already gone.
    rt::write32(cpu, t + status::held_last, rt::read32(cpu, t + status::held));
    rt::write8(cpu, t + status::error, rt::read8(cpu, m + status::error));
    if (rt::read8(cpu, t + status::error) != 0) {
      zero_status(cpu, t);
    } else {
      rt::write32(cpu, t + status::held, rt::read32(cpu, m + status::held));
      for (u32 k = 0; k < status::kAnalogBytes; ++k)
        rt::write8(cpu, t + status::stick_x + k, rt::read8(cpu, m + status::stick_x + k));
      for (u32 k = 0; k < status::kFloats; ++k)
        store_f32(cpu, t + status::norm_stick_x + 4 * k, f32_at(cpu, m + status::norm_stick_x + 4 * k));
    }
    update_edges(cpu, t);
  }
}

void TUL_PadRenewCopyStatus(Cpu& cpu) { renew_from_master(cpu, at::TUL_PadCopyStatus); }
void TUL_PadRenewGameStatus(Cpu& cpu) { renew_from_master(cpu, at::TUL_PadGameStatus); }

void TUL_PadRenewStatus(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The raw renewal takes its argument in r3. The three steps after it take none and find their
  // input in guest memory.
  cpu.regs.gpr[3] = 0;
  call_guest_at_bl_or_last<at::TUL_PadRenewStatus, at::TUL_PadRenewRawStatus>(cpu);
  call_guest_at_bl_or_last<at::TUL_PadRenewStatus, at::TUL_PadRenewMasterStatus>(cpu);
  call_guest_at_bl_or_last<at::TUL_PadRenewStatus, at::TUL_PadRenewCopyStatus>(cpu);
  call_guest_at_bl_or_last<at::TUL_PadRenewStatus, at::TUL_PadRenewGameStatus>(cpu);
}

void TUL_PadReset(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  // Interrupts stay off for the whole reset, so no reading can be queued between the flush and the
  // recalibration. The flush disables and restores them itself, but it restores the level it
  // found, which is off here.
  const u32 level = disable_interrupts_from<at::TUL_PadReset>(cpu);
  call_guest_at_bl_or_last<at::TUL_PadReset, at::TUL_PadRumbleRemoveAll>(cpu);
  for (u32 port = 0; port < kPadPorts; ++port) {
    r.gpr[3] = port;
    call_guest_at_bl_or_last<at::TUL_PadReset, at::TUL_PadRumbleOffN>(cpu);
  }
  r.gpr[3] = kFlushAll;
  call_guest_at_bl_or_last<at::TUL_PadReset, at::TUL_PadFlushQueue>(cpu);
  r.gpr[3] = kRecalibrateAll;
  call_guest_at_bl_or_last<at::TUL_PadReset, at::PADRecalibrate>(cpu);
  set_lib_byte(cpu, lib::reset_request, 0);
  restore_interrupts_from<at::TUL_PadReset>(cpu, level);
}

void TUL_PadInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  // The arguments are copied to locals first because r3 and r4 are reused for the rumble call
  // below.
  const u32 entries = r.gpr[3] & 0xFF;
  const u32 queue = r.gpr[4];
  const u32 rumble_records = r.gpr[5] & 0xFFFF;
  const u32 rumble_buffer = r.gpr[6];
  // The defaults cover the whole library record, so the queue size and address must be stored
  // after this copy or they would be overwritten. The queue memory belongs to the caller and has
  // to hold that many entries, each with one raw record per port.
  rt::guest_memmove(cpu, at::TUL_PadLibData, at::default_libinfo_data, lib::kSize);
  set_lib_byte(cpu, lib::queue_size, entries);
  rt::write32(cpu, at::TUL_PadLibData + lib::queue, queue);
  r.gpr[3] = rumble_records;
  r.gpr[4] = rumble_buffer;
  call_guest_at_bl_or_last<at::TUL_PadInit, at::TUL_PadRumbleInit>(cpu);
  // The three arrays start from the same default record for each port, so the first copy and game
  // renewals compare against the same previous state as the master.
  for (u32 i = 0; i < kPadPorts; ++i)
    for (const u32 array : {at::TUL_PadMasterStatus, at::TUL_PadCopyStatus, at::TUL_PadGameStatus})
      rt::guest_memmove(cpu, array + status::kSize * i, at::default_status_data, status::kSize);
  call_guest_at_bl_or_last<at::TUL_PadInit, at::PADInit>(cpu);
}

// Pairs each guest address with its host function and the kind of result it returns. Entries must
// stay in ascending address order, which the assertion below enforces at compile time, so a new
// port goes in by address.
constexpr Port kPorts[] = {
    {at::TUL_PadGetRawQueueCount, TUL_PadGetRawQueueCount, rt::return_kind::r3_byte},
    {at::TUL_PadGetResetSwitch, TUL_PadGetResetSwitch, rt::return_kind::r3},
    {at::TUL_PadRenewRawStatus, TUL_PadRenewRawStatus, rt::return_kind::none},
    {at::TUL_PadFlushQueue, TUL_PadFlushQueue, rt::return_kind::none},
    {at::TUL_PadClampCheck1, TUL_PadClampCheck1, rt::return_kind::none},
    {at::TUL_PadClampCheck3, TUL_PadClampCheck3, rt::return_kind::none},
    {at::TUL_PadADConvertCheck1, TUL_PadADConvertCheck1, rt::return_kind::none},
    {at::TUL_PadCrossDir, TUL_PadCrossDir, rt::return_kind::none},
    {at::TUL_PadRenewMasterStatus, TUL_PadRenewMasterStatus, rt::return_kind::none},
    {at::TUL_PadRenewCopyStatus, TUL_PadRenewCopyStatus, rt::return_kind::none},
    {at::TUL_PadRenewGameStatus, TUL_PadRenewGameStatus, rt::return_kind::none},
    {at::TUL_PadRenewStatus, TUL_PadRenewStatus, rt::return_kind::none},
    {at::TUL_PadReset, TUL_PadReset, rt::return_kind::none},
    {at::TUL_PadInit, TUL_PadInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

// Shared with the playback variant, whose code renews from an empty queue
// too.
void renew_master_status(Cpu& cpu, QueueCountSite queue_count) {
  // Takes at most one reading per call. When the count is 0 the master records are left untouched,
  // edges included, so a pressed bit from the last reading stays set.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 level = disable_interrupts_from<at::TUL_PadRenewMasterStatus>(cpu);
  if (queue_count(cpu) != 0) {
    // The entry is released from the queue before its ports are read, which relies on interrupts
    // staying off until the loop has finished.
    const u32 entry = entry_at(cpu, lib_byte(cpu, lib::queue_read));
    set_lib_byte(cpu, lib::queue_read, next_index(cpu, lib_byte(cpu, lib::queue_read)));
    set_lib_byte(cpu, lib::queue_count, lib_byte(cpu, lib::queue_count) - 1u);
    for (u32 i = 0; i < kPadPorts; ++i) {
      const u32 raw = entry + raw_pad::kSize * i;
      const u32 s = at::TUL_PadMasterStatus + status::kSize * i;
      // This happens for failed readings too. After a transfer error held keeps its value and
      // equals held_last, so the port shows no edges, its error reads 0 and its repeat timer keeps
      // counting; other errors zero the record and release its buttons.
      rt::write32(cpu, s + status::held_last, rt::read32(cpu, s + status::held));
      const u8 error = rt::read8(cpu, raw + raw_pad::error);
      rt::write8(cpu, s + status::error, error);
      if (error == 0)
        take_reading(cpu, s, raw);
      else if (i8(error) == kTransferError)
        rt::write8(cpu, s + status::error, 0);
      else
        zero_status(cpu, s);
      update_edges(cpu, s);
    }
  }
  restore_interrupts_from<at::TUL_PadRenewMasterStatus>(cpu, level);
}

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_controller
