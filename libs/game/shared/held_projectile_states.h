#pragma once
// The states of the held psychic projectile move, which Brisko has as its
// neutral special and the copying kind has as a copy: the projectile item
// made above a body part at the end of the start state and held while the
// special button stays down (after a minimum time), a release part and an
// end state, with a delayed fall in the air. The two kinds differ only in
// where they keep the projectile and the counters, their states and
// attributes, the body part, the item's word and the clean-up hooks they
// install while they hold one (a Layout).
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/delayed_gravity.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_fused.h"
#include "rt/frame.h"

namespace korv::game::held_projectile {

namespace at {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ftPartSetRotX = 0x8007592C;
inline constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
inline constexpr u32 ft_8008A2BC = 0x8008A2BC;
inline constexpr u32 it_802AA7E4 = 0x802AA7E4;  // the projectile's owner
inline constexpr u32 it_802AA7F0 = 0x802AA7F0;  // 1 once the projectile is thrown
inline constexpr u32 it_802AA8C0 = 0x802AA8C0;  // makes the projectile
}  // namespace at

struct Layout {
  u32 projectile;  // the kind variable holding the projectile's GObj, 0 for none
  u32 attrs;       // the first of the move's special attributes
  u32 start, hold, release, end;
  u32 air_start, air_hold, air_release, air_end;
  u32 part_entry;                // the body part's entry in the parts table
  u32 item_word;                 // handed to the maker
  u32 ko_hook, interrupt_hook;   // installed while a projectile is held
  bool forgetting_clears_hooks;  // the resets and the let-go clear both hooks again
};

// State variables.
inline constexpr u32 hold_left = 0x2340;     // s32
inline constexpr u32 hold_left2 = 0x2344;    // s32, counts only without a projectile
inline constexpr u32 fall_delay = 0x2348;    // s32
inline constexpr u32 button_delay = 0x234C;  // s32
inline constexpr u32 script_var2 = 0x2208;
inline constexpr u32 script_var3 = 0x220C;
inline constexpr u32 jump_count_byte = fighter::x1968;  // u8, from the low byte of the attribute's jump count

// The move's special attributes, from Layout::attrs.
inline constexpr u32 attr_hold = 0x00;
inline constexpr u32 attr_hold2 = 0x04;
inline constexpr u32 attr_fall_delay = 0x08;
inline constexpr u32 attr_button_delay = 0x0C;
inline constexpr u32 attr_gravity = 0x14;  // f32
inline constexpr u32 attr_air_end = 0x1C;  // f32, 0.0 for the plain fall

inline constexpr u32 kThrown = 1;
inline constexpr u32 kSpecialButton = 0x200;
inline constexpr u32 kThree = 0x40400000;

inline u32 move_attrs(rt::Cpu& cpu, u32 fp, const Layout& l) {
  return rt::read32(cpu, fp + fighter::special_attrs) + l.attrs;
}
inline i32 s32_at(rt::Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }

// Both clean-up hooks cleared, the KO hook first.
inline void clear_hooks(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::x21E4, 0);
  rt::write32(cpu, fp + fighter::x21DC, 0);
}

// The counters from the attributes, the projectile word cleared.
template <Layout L>
void reload_counters(rt::Cpu& cpu, u32 fp) {
  const u32 attrs = move_attrs(cpu, fp, L);
  rt::write32(cpu, fp + hold_left, rt::read32(cpu, attrs + attr_hold));
  rt::write32(cpu, fp + hold_left2, rt::read32(cpu, attrs + attr_hold2));
  rt::write32(cpu, fp + fall_delay, rt::read32(cpu, attrs + attr_fall_delay));
  rt::write32(cpu, fp + L.projectile, 0);
  rt::write32(cpu, fp + button_delay, rt::read32(cpu, attrs + attr_button_delay));
  if constexpr (L.forgetting_clears_hooks) clear_hooks(cpu, fp);
}

template <u32 Self, Layout L, bool Air>
void enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<Self>(cpu, gobj, Air ? L.air_start : L.start, 0);
  rt::write32(cpu, fp + script_var3, 0);
  rt::write32(cpu, fp + script_var2, 0);
  rt::write32(cpu, fp + fighter::script_var1, 0);
  rt::write32(cpu, fp + fighter::script_var0, 0);
  if constexpr (Air) rt::write32(cpu, fp + fighter::self_vel + 4, 0);
  reload_counters<L>(cpu, fp);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// At the end of the start: the hold, and the projectile made at the body
// part lifted by three times the fighter's scale unless one is still held.
template <u32 Self, Layout L, bool Air>
void start_anim(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  state_callbacks::change_motion_state<Self>(cpu, gobj, Air ? L.air_hold : L.hold, 0);
  if (rt::read32(cpu, fp + L.projectile) == 0) {
    const u32 point = cpu.regs.gpr[1] + 40;
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + L.part_entry);
    call_from<Self, at::lb_8000B1CC>(cpu, {joint, 0, point});
    rt::write32(cpu, point + 8, 0);
    store_f32(cpu, point + 4,
              ppc::fmadds(ppc::single_to_double(kThree), f32_at(cpu, fp + fighter::scale), f32_at(cpu, point + 4)));
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::facing_dir));
    const u32 item = call_from<Self, at::it_802AA8C0>(cpu, {gobj, point, L.item_word});
    rt::write32(cpu, fp + L.projectile, item);
    if (item != 0) {
      rt::write32(cpu, fp + fighter::x21E4, L.ko_hook);
      rt::write32(cpu, fp + fighter::x21DC, L.interrupt_hook);
    }
  }
  rt::write8(cpu, fp + jump_count_byte, u8(rt::read32(cpu, fp + fighter::attr_jump_count)));
}

// Hold and release: the counters run down; a projectile of another owner
// is dropped; a thrown projectile, or none while a counter is left, gives
// the release at the frame reached; none and no counter left, the end.
template <u32 Self, Layout L, bool Air>
void hold_anim(rt::Cpu& cpu) {
  constexpr u32 release = Air ? L.air_release : L.release;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + hold_left) != 0) rt::write32(cpu, fp + hold_left, rt::read32(cpu, fp + hold_left) - 1);
  if (rt::read32(cpu, fp + L.projectile) == 0 && rt::read32(cpu, fp + hold_left2) != 0)
    rt::write32(cpu, fp + hold_left2, rt::read32(cpu, fp + hold_left2) - 1);
  if (rt::read32(cpu, fp + L.projectile) != 0) {
    if (call_from<Self, at::it_802AA7E4>(cpu, {rt::read32(cpu, fp + L.projectile)}) != gobj) {
      rt::write32(cpu, fp + L.projectile, 0);
      return;
    }
    if (call_from<Self, at::it_802AA7F0>(cpu, {rt::read32(cpu, fp + L.projectile)}) == kThrown &&
        rt::read32(cpu, fp + fighter::motion_state_id) != release)
      state_callbacks::change_motion_state<Self, 0>(cpu, gobj, release, 0, f32_at(cpu, fp + fighter::anim_frame));
    return;
  }
  if (s32_at(cpu, fp + hold_left) > 0 || s32_at(cpu, fp + hold_left2) > 0) {
    if (rt::read32(cpu, fp + fighter::motion_state_id) != release)
      state_callbacks::change_motion_state<Self, 1>(cpu, gobj, release, 0, f32_at(cpu, fp + fighter::anim_frame));
  } else {
    state_callbacks::change_motion_state<Self, 2>(cpu, gobj, Air ? L.air_end : L.end, 0);
  }
}

// Once the button delay has run out, letting go of the special button
// lets go of the projectile.
template <Layout L>
void hold_iasa(rt::Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + button_delay, rt::read32(cpu, fp + button_delay) - 1);
  if (s32_at(cpu, fp + button_delay) > 0) return;
  rt::write32(cpu, fp + button_delay, 0);
  if ((rt::read32(cpu, fp + fighter::buttons) & kSpecialButton) != 0) return;
  if (rt::read32(cpu, fp + L.projectile) != 0) rt::write32(cpu, fp + L.projectile, 0);
  if constexpr (L.forgetting_clears_hooks) clear_hooks(cpu, fp);
}

// End: the counters reloaded every frame, the body's tilt reset; the
// ground end back to the idle state, the air end to the plain or the
// special fall.
template <u32 Self, Layout L, bool Air>
void end_anim(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 48 : 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  reload_counters<L>(cpu, fp);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftPartSetRotX>(cpu, {fp, 0});
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (Air)
    fall_or_special_fall<Self>(cpu, gobj, f32_at(cpu, move_attrs(cpu, fp, L) + attr_air_end));
  else
    call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
}

// Air frames: the fall once the delay has run out, the drift slowed always.
template <u32 Self, Layout L>
void air_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  delayed_gravity::fall_after_delay<Self>(cpu, fp, fall_delay, f32_at(cpu, move_attrs(cpu, fp, L) + attr_gravity));
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::attr_air_slowing));
  call_from<Self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

}  // namespace korv::game::held_projectile
