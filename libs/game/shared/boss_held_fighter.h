#pragma once
// The states of a fighter a boss holds that both bosses' units write alike,
// apart from their state numbers and follow-ups: the capture wait's entry,
// the mash-out of the capture damage, and the thrown state's entry. The
// holder is the held fighter's grab holder word; with none there is no
// boss to read or tell.
#include "game/records/fighter.h"
#include "game/shared/capture_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::boss_held_fighter {

namespace at {
inline constexpr u32 ftCommon_GrabMash = 0x8007DC08;
inline constexpr u32 ftCo_800DE508 = 0x800DE508;
}  // namespace at

inline constexpr u32 kMashStep = 0x3A8;  // f32 of the common data: one mash input's worth
inline constexpr u32 kFirstStateWord = 0x2340;
inline constexpr FlagBit held_mark = fighter::item_drop_guard_a;  // +0x2220 0x10

// The flags go on after the state change, which would clear them; the
// accessory callback and the facing stay as the capture damage left them.
template <u32 State>
void enter_capture_wait(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, State, 0);
  set_flag(cpu, fp, fighter::is_hidden, true);
  call_from<kBody, capture_entry::at::ftCommon_8007E2F4>(cpu, {fp, capture_entry::kAllGrabKinds});
  set_flag(cpu, fp, held_mark, true);
  call_from<kBody, capture_entry::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// Broken free at 0.0 or below (a NaN never is): the fighter goes to its
// capture wait and its holder to the state that lets it go.
template <u32 CaptureWaitEntry, u32 HolderRelease>
void mash_out(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_with_floats(cpu, at::ftCommon_GrabMash, {fp}, {ft_common_f32(cpu, kMashStep)});
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + fighter::grab_mash_timer), 0.0)) return;
  call_from<kBody, CaptureWaitEntry>(cpu, {gobj});
  const u32 holder = capture_entry::capturer_of(cpu, fp);
  if (holder != 0) call_from<kBody, HolderRelease>(cpu, {holder});
}

// The thrown fighter faces as its holder does (with none it keeps its own
// facing), its first state word cleared before the state begins.
template <u32 State>
void enter_thrown(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 holder = capture_entry::capturer_of(cpu, fp);
  if (holder != 0) capture_entry::face_as_capturer(cpu, fp, gobj_user_data(cpu, holder));
  rt::write32(cpu, fp + kFirstStateWord, 0);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, State, 0);
  set_flag(cpu, fp, fighter::is_hidden, false);
  rt::write32(cpu, fp + fighter::cb_accessory, at::ftCo_800DE508);
  call_from<kBody, capture_entry::at::ftCommon_8007E2F4>(cpu, {fp, capture_entry::kAllGrabKinds});
  call_from<kBody, capture_entry::at::ftAnim_8006EBA4>(cpu, {gobj});
}

}  // namespace korv::game::boss_held_fighter
