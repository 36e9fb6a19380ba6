#pragma once
// What the entries of the captured states share: the captive taken out of
// what it was doing and tied to its capturer, the state change that names
// the capturer in r6, the closing calls of a capture (airborne, immune to
// every grab kind, animation reset, velocities zeroed), and the one-call
// callbacks that hand the Fighter record on.
#include "game/records/fighter.h"
#include "game/shared/forced_state_clean_up.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::capture_entry {

namespace at {
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
inline constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
inline constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
inline constexpr u32 ftCo_800DB368 = 0x800DB368;
inline constexpr u32 ftCo_800DB464 = 0x800DB464;
}  // namespace at

// Every grab kind's bit: no other grab takes a captive.
inline constexpr u32 kAllGrabKinds = 511;

inline constexpr FlagBit holds_partner = fighter::life_flag_a;  // +0x221B 0x04
inline constexpr FlagBit hold_variant = fighter::life_flag_c;   // +0x221B 0x01
inline constexpr FlagBit joint_bound = fighter::no_item_knock_loose;  // +0x2226 0x20
inline constexpr FlagBit capture_state_flag = fighter::pending_delta_active;  // +0x2222 0x02

// The captive's pending callbacks run, its heavy item dropped, its own grab
// ended; then both partner words name the capturer and it holds no one,
// its hold variant cleared too unless KeepVariant.
template <u32 Self, bool KeepVariant = false>
void take_captive(rt::Cpu& cpu, u32 gobj, u32 fp, u32 capturer) {
  clean_up_for_forced_state<Self>(cpu, gobj);
  rt::write32(cpu, fp + fighter::hitlag_partner, capturer);
  rt::write32(cpu, fp + fighter::grab_holder, capturer);
  set_flag(cpu, fp, holds_partner, false);
  if constexpr (!KeepVariant) set_flag(cpu, fp, hold_variant, false);
}

// The captive faces its capturer: the negated facing, stored as a single.
inline void face_capturer(rt::Cpu& cpu, u32 fp, u32 capturer_fp) {
  store_f32(cpu, fp + fighter::facing_dir, ppc::fneg(f32_at(cpu, capturer_fp + fighter::facing_dir)));
}

// The capturer's facing copied (lfs, stfs).
inline void face_as_capturer(rt::Cpu& cpu, u32 fp, u32 capturer_fp) {
  store_f32(cpu, fp + fighter::facing_dir, f32_at(cpu, capturer_fp + fighter::facing_dir));
}

// Fighter_ChangeMotionState (gobj, state, flags, r6 = partner, f1 start,
// rate 1.0, blend 0.0).
template <u32 Self, u32 K = rt::kSoleSite>
void change_state_with(rt::Cpu& cpu, u32 gobj, u32 state, u32 flags, u32 partner, f64 start = 0.0) {
  set_fpr(cpu.regs, 1, start);
  set_fpr(cpu.regs, 2, 1.0);
  set_fpr(cpu.regs, 3, 0.0);
  call_from<Self, state_callbacks::at::Fighter_ChangeMotionState, K>(cpu, {gobj, state, flags, partner});
}

// The flags of a state entered by a captive: 0x200000 while its capture
// state flag is set.
inline u32 captive_state_flags(rt::Cpu& cpu, u32 fp) { return flag(cpu, fp, capture_state_flag) ? 0x200000u : 0u; }

// The closing calls of a capture, in the guest's order; Airborne puts the
// captive in the air first.
template <u32 Self, bool Airborne>
void finish_capture(rt::Cpu& cpu, u32 gobj, u32 fp) {
  if constexpr (Airborne) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kAllGrabKinds});
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<Self, at::ftCommon_8007E2FC>(cpu, {gobj});
}

// ftCo_800DB368 (capturer's Fighter, captive's Fighter): the captive's joint
// bound to the capturer's hold joint while it is not bound yet.
template <u32 Self>
void bind_to_capturer(rt::Cpu& cpu, u32 capturer_fp, u32 fp) {
  call_from<Self, at::ftCo_800DB368>(cpu, {capturer_fp, fp});
}

// The capturer's GObj as the captive keeps it, read afresh.
inline u32 capturer_of(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::grab_holder); }

// A captive's state entered with r6 = `partner`, the follow callback
// `accessory` installed and every grab kind kept off; ResetAnimation then
// resets the animation as a new state's entry does.
template <u32 Self, bool ResetAnimation>
void enter_captive_state(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags, u32 partner, u32 accessory,
                         f64 start = 0.0) {
  change_state_with<Self>(cpu, gobj, state, flags, partner, start);
  rt::write32(cpu, fp + fighter::cb_accessory, accessory);
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kAllGrabKinds});
  if constexpr (ResetAnimation) call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// A thrown captive takes its thrower's facing, its first state word cleared.
inline void face_as_thrower(rt::Cpu& cpu, u32 fp) {
  face_as_capturer(cpu, fp, gobj_user_data(cpu, capturer_of(cpu, fp)));
  rt::write32(cpu, fp + 0x2340, 0);
}

// A callback that hands the Fighter record of its GObj to Target (the
// compiler's 8-byte frame).
template <u32 Self, u32 Target>
void forward_fighter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  call_from<Self, Target>(cpu, {gobj_user_data(cpu, cpu.regs.gpr[3])});
}

}  // namespace korv::game::capture_entry
