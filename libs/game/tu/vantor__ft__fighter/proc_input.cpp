// The input process: last frame's values rolled over, this frame's sticks,
// trigger and buttons read from the controller port or the computer player,
// dead zones, the trigger bit and the Z shortcut, pressed and released
// buttons, the timing counters, the cut-off reset and the state's input
// callback.
#include "game/tu/vantor__ft__fighter/per_frame.h"
#include "game/tu/vantor__ft__fighter/proc_input_steps.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
constexpr u32 Fighter_procInput = 0x8006AD10;
constexpr u32 Fighter_UnkIncrementCounters_8006ABEC = 0x8006ABEC;
constexpr u32 ftCo_IsCpuControlled = 0x800A2040;
constexpr u32 ftCo_GetCpuLStickX = 0x800A17E4;
constexpr u32 ftCo_GetCpuLStickY = 0x800A1874;
constexpr u32 ftCo_GetCpuCStickX = 0x800A1994;
constexpr u32 ftCo_GetCpuCStickY = 0x800A1A24;
constexpr u32 ftCo_GetCpuLTrigger = 0x800A1904;
constexpr u32 ftCo_GetCpuRTrigger = 0x800A1948;
constexpr u32 ftCo_GetCpuButtons = 0x800A198C;
constexpr u32 gm_IsCurrently1PMode_inline = 0x8016B41C;
constexpr u32 gm_8016B0FC = 0x8016B0FC;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 lb_8000D148 = 0x8000D148;
constexpr u32 ftCommon_8007FFD8 = 0x8007FFD8;
constexpr u32 ftCo_800DF0D0 = 0x800DF0D0;
constexpr u32 ftCommon_8008031C = 0x8008031C;
constexpr u32 TUL_PadGameStatus = 0x804C21CC;
}  // namespace at

namespace f = fighter;
namespace cd = ft_common_data;
// Passed to call_from as the calling function for the calls made here; the K argument beside a
// target numbers repeated calls to the same target, so the three computer player tests use 0, 1
// and 2.
constexpr u32 self = at::Fighter_procInput;

// Stride of the per-port pad records: port 2 reads from 136 bytes past TUL_PadGameStatus.
constexpr u32 kPadStatusSize = 68;
// Not taken from a trigger button directly: read_buttons sets it in the buttons word when either
// digital trigger is down or the analog value is past its dead zone.
constexpr u32 kTriggerBit = 0x80000000;
constexpr u32 kDigitalTriggers = 0x60;
constexpr u32 kZButton = 0x10;
// The trigger bit together with 0x0100, the bit that a_press_age counts, so a Z press is seen by
// the later steps as both presses at once.
constexpr u32 kZShortcut = 0x80000100;

f64 single(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }

// The result comes back in f1, so it is taken at once, before the next call can overwrite the
// register.
template <u32 Target, u32 K = 0>
f64 cpu_value(Cpu& cpu, u32 fp) {
  call_from<self, Target, K>(cpu, {fp});
  return cpu.regs.fpr[1].ps0;
}

template <u32 K>
bool cpu_controlled(Cpu& cpu, u32 fp) {
  return call_from<self, at::ftCo_IsCpuControlled, K>(cpu, {fp}) != 0;
}

// The C stick reads nothing at a high debug level or in a single-player mode.
template <u32 K>
bool cstick_off(Cpu& cpu) {
  return i32(rt::read32(cpu, kDbLevel)) > 2 || call_from<self, at::gm_IsCurrently1PMode_inline, K>(cpu) != 0;
}

// Fills the live stick fields and the trigger from one source. The two analog triggers are kept in
// locals and merged at the end, because the fighter has a single trigger field. Nothing is clipped
// here; dead_zones does that on the stored values.
void read_sticks(Cpu& cpu, u32 fp, u32 pad) {
  f64 l = 0.0;
  f64 r = 0.0;
  if (cpu_controlled<0>(cpu, fp)) {
    store_f32(cpu, fp + f::lstick_x, cpu_value<at::ftCo_GetCpuLStickX>(cpu, fp));
    store_f32(cpu, fp + f::lstick_y, cpu_value<at::ftCo_GetCpuLStickY>(cpu, fp));
    if (cstick_off<0>(cpu)) {
      rt::write32(cpu, fp + f::cstick_x, kZero);
      rt::write32(cpu, fp + f::cstick_y, kZero);
    } else {
      store_f32(cpu, fp + f::cstick_x, cpu_value<at::ftCo_GetCpuCStickX>(cpu, fp));
      store_f32(cpu, fp + f::cstick_y, cpu_value<at::ftCo_GetCpuCStickY>(cpu, fp));
    }
    l = cpu_value<at::ftCo_GetCpuLTrigger>(cpu, fp);
    r = cpu_value<at::ftCo_GetCpuRTrigger>(cpu, fp);
  } else {
    // The pad's floats are moved as raw words, which keeps their bits without a float conversion.
    rt::write32(cpu, fp + f::lstick_x, rt::read32(cpu, pad + 0x20));
    rt::write32(cpu, fp + f::lstick_y, rt::read32(cpu, pad + 0x24));
    if (cstick_off<1>(cpu)) {
      rt::write32(cpu, fp + f::cstick_x, kZero);
      rt::write32(cpu, fp + f::cstick_y, kZero);
    } else {
      rt::write32(cpu, fp + f::cstick_x, rt::read32(cpu, pad + 0x28));
      rt::write32(cpu, fp + f::cstick_y, rt::read32(cpu, pad + 0x2C));
    }
    l = single(cpu, pad + 0x30);
    r = single(cpu, pad + 0x34);
  }
  // The larger of the two triggers wins: 0.2 and 0.7 store 0.7, not their sum.
  store_f32(cpu, fp + f::trigger, ppc::frsp(fcmp_greater(cpu.regs, l, r) ? l : r));
}

void dead_zones(Cpu& cpu, u32 fp) {
  // The zone's edge belongs to the zone: with a zone of 0.25, a value of 0.25 or -0.25 becomes 0,
  // while -0.5 is left with its sign, since only the local copy is negated.
  const auto clip = [&](u32 field, u32 zone, bool absolute) {
    f64 v = single(cpu, fp + field);
    if (absolute && fcmp_less(cpu.regs, v, 0.0)) v = ppc::fneg(v);
    if (fcmp_less_or_equal(cpu.regs, v, ft_common_f32(cpu, zone))) rt::write32(cpu, fp + field, kZero);
  };
  clip(f::lstick_x, cd::stick_dead_zone_x, true);
  clip(f::lstick_y, cd::stick_dead_zone_y, true);
  // The C stick shares the left stick's zones, so changing either common value moves both sticks.
  clip(f::cstick_x, cd::stick_dead_zone_x, true);
  clip(f::cstick_y, cd::stick_dead_zone_y, true);
  // Has to run before read_buttons, which sets the trigger bit for a nonzero analog value; an
  // unclipped resting trigger would count as pressed.
  clip(f::trigger, cd::trigger_dead_zone, false);
}

// Builds the buttons word in steps, each one rereading what the step before stored. It may also
// overwrite the trigger that read_sticks and dead_zones left, so it must follow both and precede
// the edge detection and the trigger counters.
void read_buttons(Cpu& cpu, u32 fp, u32 pad) {
  const auto buttons = [&] { return rt::read32(cpu, fp + f::buttons); };
  const auto set_buttons = [&](u32 v) { rt::write32(cpu, fp + f::buttons, v); };
  set_buttons(cpu_controlled<1>(cpu, fp) ? call_from<self, at::ftCo_GetCpuButtons>(cpu, {fp})
                                         : rt::read32(cpu, pad + 0x00));
  // In this mode the trigger is dropped and no trigger bit or Z shortcut is added. A controller
  // keeps just 0x0100; the computer player also keeps 0x0400 and 0x0800.
  if (call_from<self, at::gm_8016B0FC>(cpu) != 0) {
    rt::write32(cpu, fp + f::trigger, kZero);
    set_buttons(buttons() & (cpu_controlled<2>(cpu, fp) ? 0x0D00u : 0x0100u));
  } else {
    // A digital press counts as a full trigger whatever the analog reading; otherwise the analog
    // value stays as it is and just gains the bit.
    if (buttons() & kDigitalTriggers) {
      set_buttons(buttons() | kTriggerBit);
      rt::write32(cpu, fp + f::trigger, kOne);
    } else if (!fcmp_equal(cpu.regs, single(cpu, fp + f::trigger), 0.0)) {
      set_buttons(buttons() | kTriggerBit);
    }
    // Comes after the trigger step so that the Z value wins. Buttons 0x50 first get the trigger
    // bit and a trigger of one, then end as 0x80000150 with the common-data Z value in the
    // trigger.
    if (call_from<self, at::gm_GetDbPauseFlag, 0>(cpu, {0}) == 0 && (buttons() & kZButton)) {
      set_buttons(buttons() | kZShortcut);
      rt::write32(cpu, fp + f::trigger, ft_common_word(cpu, cd::z_trigger_value));
    }
  }
}

void pressed_and_released(Cpu& cpu, u32 fp) {
  const u32 cur = rt::read32(cpu, fp + f::buttons);
  const u32 prev = rt::read32(cpu, fp + f::buttons_prev);
  // The changed bits are split by where they are now set: from 0x0300 to 0x0500 the change is
  // 0x0600, which gives pressed 0x0400 and released 0x0200.
  u32 pressed = (cur ^ prev) & cur;
  u32 released = (cur ^ prev) & prev;
  // During hitlag the edges pile up on the stored ones, because close_input_frame returns before
  // the input callback and a press seen for one frame would be lost. The first frame with the flag
  // clear replaces them with its own edges.
  if (flag(cpu, fp, f::hitlag_active)) {
    pressed |= rt::read32(cpu, fp + f::buttons_pressed);
    released |= rt::read32(cpu, fp + f::buttons_released);
  }
  rt::write32(cpu, fp + f::buttons_pressed, pressed);
  rt::write32(cpu, fp + f::buttons_released, released);
}

// The zone counters' increment: 254 at most, a 255 left by other code wraps.
void count_zone(Cpu& cpu, u32 addr) {
  rt::write8(cpu, addr, u8(rt::read8(cpu, addr) + 1));
  if (rt::read8(cpu, addr) == 255) rt::write8(cpu, addr, 254);
}

// The press counters' increment: stops at 255.
void count_press(Cpu& cpu, u32 addr) {
  if (const u8 v = rt::read8(cpu, addr); v != 255) rt::write8(cpu, addr, u8(v + 1));
}

// Field offsets of one stick axis plus the common-data offset of its threshold T, so that
// stick_axis can serve both axes. The three push counters rise together while the stick is held
// past T but are zeroed under different conditions.
struct StickAxis {
  u32 value, prev, threshold, push, push_b, entry_age, push_c;
  FlagBit side;
  bool side_at_plus;  // the flag's value for an entry at +T
};
constexpr StickAxis kStickX{f::lstick_x,
                            f::lstick_prev_x,
                            cd::stick_threshold_x,
                            f::lstick_x_push_frames,
                            f::lstick_x_push_frames_b,
                            f::lstick_x_entry_age,
                            f::lstick_x_push_frames_c,
                            f::lstick_x_entry_positive,
                            true};
// The Y flag records the negative side, so an entry at +T stores false and one at -T stores true.
constexpr StickAxis kStickY{f::lstick_y,
                            f::lstick_prev_y,
                            cd::stick_threshold_y,
                            f::lstick_y_push_frames,
                            f::lstick_y_push_frames_b,
                            f::lstick_y_entry_age,
                            f::lstick_y_push_frames_c,
                            f::lstick_y_entry_negative,
                            false};

void stick_axis(Cpu& cpu, u32 fp, const StickAxis& a) {
  // Counts whether or not the stick is pushed, so it still tells how long ago the last entry was
  // after the stick has gone back to the middle.
  count_zone(cpu, fp + a.entry_age);
  const auto held = [&] {
    count_zone(cpu, fp + a.push);
    count_zone(cpu, fp + a.push_b);
    count_zone(cpu, fp + a.push_c);
  };
  // push_c is left alone on an entry; stick_counters alone zeroes it, on the result of a separate
  // test.
  const auto entered = [&](bool side) {
    rt::write8(cpu, fp + a.entry_age, 0);
    rt::write8(cpu, fp + a.push_b, 0);
    rt::write8(cpu, fp + a.push, 0);
    set_flag(cpu, fp, a.side, side);
  };
  // Compares this frame with the last one on the same side. With T at 0.25, going from 0.1 to 0.3
  // is an entry and from 0.3 to 0.5 is a hold. A flick from -0.3 to 0.3 within one frame is again
  // an entry, with the side flag switched.
  const f64 v = single(cpu, fp + a.value);
  if (fcmp_greater_or_equal(cpu.regs, v, ft_common_f32(cpu, a.threshold))) {
    if (fcmp_greater_or_equal(cpu.regs, single(cpu, fp + a.prev), ft_common_f32(cpu, a.threshold)))
      held();
    else
      entered(a.side_at_plus);
  } else if (fcmp_less_or_equal(cpu.regs, single(cpu, fp + a.value), ppc::fneg(ft_common_f32(cpu, a.threshold)))) {
    if (fcmp_less_or_equal(cpu.regs, single(cpu, fp + a.prev), ppc::fneg(ft_common_f32(cpu, a.threshold))))
      held();
    else
      entered(!a.side_at_plus);
  } else {
    // 254 is the counters' ceiling and stands for no recent push, so a test for a small count
    // fails while the stick is in the middle.
    rt::write8(cpu, fp + a.push_c, 254);
    rt::write8(cpu, fp + a.push_b, 254);
    rt::write8(cpu, fp + a.push, 254);
  }
}

// The same scheme as stick_axis for a single positive side. Here an entry zeroes the third counter
// too, as no later test does it.
void trigger_counters(Cpu& cpu, u32 fp) {
  count_zone(cpu, fp + f::trigger_entry_age);
  const f64 threshold = ft_common_f32(cpu, cd::trigger_threshold);
  if (fcmp_greater_or_equal(cpu.regs, single(cpu, fp + f::trigger), threshold)) {
    if (fcmp_greater_or_equal(cpu.regs, single(cpu, fp + f::trigger_prev), ft_common_f32(cpu, cd::trigger_threshold))) {
      count_zone(cpu, fp + f::trigger_push_frames);
      count_zone(cpu, fp + f::trigger_push_frames_b);
      count_zone(cpu, fp + f::trigger_push_frames_c);
    } else {
      rt::write8(cpu, fp + f::trigger_push_frames_c, 0);
      rt::write8(cpu, fp + f::trigger_entry_age, 0);
      rt::write8(cpu, fp + f::trigger_push_frames_b, 0);
      rt::write8(cpu, fp + f::trigger_push_frames, 0);
    }
  } else {
    rt::write8(cpu, fp + f::trigger_push_frames_c, 254);
    rt::write8(cpu, fp + f::trigger_push_frames_b, 254);
    rt::write8(cpu, fp + f::trigger_push_frames, 254);
  }
}

struct PressCounter {
  u32 age;
  u32 bits;
  u32 interval;  // 0: none
};
// A row fires when at least one of its bits is newly pressed. The Z shortcut can restart the
// 0x0100 row and the trigger bit row in the same frame.
constexpr PressCounter kPressCounters[] = {
    {f::a_press_age, 0x0100, f::a_press_interval},
    {f::b_press_age, 0x0200, 0},
    {f::xy_press_age, 0x0C00, 0},
    {f::dpad_up_press_age, 0x0008, 0},
    {f::dpad_down_press_age, 0x0004, 0},
    {f::trigger_press_age, kTriggerBit, 0},
    {f::lr_press_age, 0x0060, f::lr_press_interval},
};

void stick_counters(Cpu& cpu, u32 fp) {
  stick_axis(cpu, fp, kStickX);
  stick_axis(cpu, fp, kStickY);
  rt::Regs& r = cpu.regs;
  // Arguments in float registers: last frame's stick position, this frame's, the origin and the X
  // threshold.
  r.fpr[1].ps0 = single(cpu, fp + f::lstick_prev_x);
  r.fpr[2].ps0 = single(cpu, fp + f::lstick_prev_y);
  r.fpr[3].ps0 = single(cpu, fp + f::lstick_x);
  r.fpr[4].ps0 = single(cpu, fp + f::lstick_y);
  r.fpr[5].ps0 = 0.0;
  r.fpr[6].ps0 = 0.0;
  r.fpr[7].ps0 = ft_common_f32(cpu, cd::stick_threshold_x);
  // Must follow both stick_axis calls, which would otherwise raise these counters or put them back
  // to 254 after the zeroing.
  if (call_from<self, at::lb_8000D148>(cpu) != 0) {
    rt::write8(cpu, fp + f::lstick_y_push_frames_c, 0);
    rt::write8(cpu, fp + f::lstick_x_push_frames_c, 0);
  }
}

void press_counters(Cpu& cpu, u32 fp) {
  for (const PressCounter& c : kPressCounters) {
    // Bits kept through hitlag stay set here, so their ages are held at 0 until the edges are
    // replaced.
    if (rt::read32(cpu, fp + f::buttons_pressed) & c.bits) {
      // The old age is saved before it is cleared. Presses 13 frames apart store 12, the count of
      // frames between them; 255 means 255 or more.
      if (c.interval != 0) rt::write8(cpu, fp + c.interval, rt::read8(cpu, fp + c.age));
      rt::write8(cpu, fp + c.age, 0);
    } else {
      count_press(cpu, fp + c.age);
    }
  }
}

struct Rollover {
  u32 to, from;
};
constexpr Rollover kFromLive[] = {{f::lstick_prev_x, f::lstick_x}, {f::lstick_prev_y, f::lstick_y},
                                  {f::cstick_prev_x, f::cstick_x}, {f::cstick_prev_y, f::cstick_y},
                                  {f::trigger_prev, f::trigger},   {f::buttons_prev, f::buttons}};
// Used on the first read after a cut-off, when the live fields have been through the reset and no
// longer show what was held.
constexpr Rollover kFromSaved[] = {{f::lstick_prev_x, f::lstick_saved_x}, {f::lstick_prev_y, f::lstick_saved_y},
                                   {f::cstick_prev_x, f::cstick_saved_x}, {f::cstick_prev_y, f::cstick_saved_y},
                                   {f::trigger_prev, f::trigger_saved},   {f::buttons_prev, f::buttons_saved}};
constexpr Rollover kSave[] = {{f::lstick_saved_x, f::lstick_x}, {f::lstick_saved_y, f::lstick_y},
                              {f::cstick_saved_x, f::cstick_x}, {f::cstick_saved_y, f::cstick_y},
                              {f::trigger_saved, f::trigger},   {f::buttons_saved, f::buttons}};

template <size_t N>
void copy_fields(Cpu& cpu, u32 fp, const Rollover (&copies)[N]) {
  for (const Rollover& c : copies) rt::write32(cpu, fp + c.to, rt::read32(cpu, fp + c.from));
}

}  // namespace

// The rollover has to come first, since the reads overwrite the live fields. After a cut-off the
// previous values come from the saved copies: a button 0x0100 held throughout is then found in
// both frames and gives no new press.
void read_frame_input(Cpu& cpu, u32 fp) {
  if (flag(cpu, fp, f::input_live)) {
    copy_fields(cpu, fp, kFromLive);
  } else {
    copy_fields(cpu, fp, kFromSaved);
    set_flag(cpu, fp, f::input_live, true);
  }
  const u32 pad = at::TUL_PadGameStatus + kPadStatusSize * rt::read8(cpu, fp + f::pad_port);
  read_sticks(cpu, fp, pad);
  dead_zones(cpu, fp);
  read_buttons(cpu, fp, pad);
}

void derive_stick_counters(Cpu& cpu, u32 fp) {
  pressed_and_released(cpu, fp);
  stick_counters(cpu, fp);
}

void count_trigger_and_buttons(Cpu& cpu, u32 fp) {
  trigger_counters(cpu, fp);
  press_counters(cpu, fp);
}

// Runs even with the controller off. The save has to precede the reset, and clearing input_live
// makes the next read_frame_input take its previous values from that save.
void close_input_frame(Cpu& cpu, u32 fp, u32 gobj) {
  if (flag(cpu, fp, f::input_disabled) || flag(cpu, fp, f::controller_off) ||
      call_from<self, at::gm_GetDbPauseFlag, 1>(cpu, {2}) != 0) {
    copy_fields(cpu, fp, kSave);
    set_flag(cpu, fp, f::input_live, false);
    reset_input_block(cpu, fp);
  }
  if (flag(cpu, fp, f::hitlag_active)) return;
  if (rt::read32(cpu, fp + f::attached_item_b) != 0) {
    cpu.regs.fpr[1].ps0 = int_to_single(ft_common_word(cpu, cd::attached_item_b_frames));
    call_from<self, at::ftCommon_8007FFD8>(cpu, {fp});
  }
  call_from<self, at::ftCo_800DF0D0>(cpu, {gobj});
  call_from<self, at::ftCommon_8008031C>(cpu, {gobj});
  call_from<self, at::Fighter_UnkIncrementCounters_8006ABEC>(cpu, {gobj});
  // Read after the calls above, so a callback they install is the one that runs; zero means the
  // state has none.
  if (const u32 cb = rt::read32(cpu, fp + f::cb_input); cb != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self>(cpu, cb);
  }
}

// The order carries the data: previous and current values first, then edges, then the counters
// built on both, and last the callback that may use them all. A sleeping fighter is left
// untouched, while one with its controller off skips straight to the closing step.
void Fighter_procInput(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::is_sleeping)) return;
  if (!flag(cpu, fp, f::controller_off)) {
    read_frame_input(cpu, fp);
    derive_stick_counters(cpu, fp);
    count_trigger_and_buttons(cpu, fp);
  }
  close_input_frame(cpu, fp, gobj);
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
