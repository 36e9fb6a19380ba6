#pragma once
// The kind hooks that many fighter kinds share word for word: the held
// item shown again (model-part slot 1 back on, unless the item is heavy),
// and the knockback start and end, which put the fighter's texture
// animations 1 and 0 on frame 3.0 and back on 0.0. Each is one host
// function registered at every kind's guest address (their call sites are
// found in the guest function being run).
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::kind_model_hooks {

namespace at {
constexpr u32 ftAnim_800704F0 = 0x800704F0;
constexpr u32 ftAnim_80070C48 = 0x80070C48;
constexpr u32 itIsHeavy = 0x8026B2B4;
}  // namespace at

inline constexpr u32 kGuestFrame = 24;
inline constexpr u32 kItemSlot = 1;

inline void on_item_visible(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kGuestFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::held_item);
  if (call_from<kBody, at::itIsHeavy>(cpu, {item}) != 0) return;
  call_from<kBody, at::ftAnim_80070C48>(cpu, {gobj, kItemSlot});
}

// Texture animations 1, then 0, to `frame_no`.
inline void texture_animations_to(rt::Cpu& cpu, f64 frame_no) {
  rt::Frame frame = rt::frame_enter(cpu, kGuestFrame);
  const u32 gobj = cpu.regs.gpr[3];
  set_fpr(cpu.regs, 1, frame_no);
  call_from<kBody, at::ftAnim_800704F0, 0>(cpu, {gobj, 1});
  set_fpr(cpu.regs, 1, frame_no);
  call_from<kBody, at::ftAnim_800704F0, 1>(cpu, {gobj, 0});
}

inline void on_knockback_enter(rt::Cpu& cpu) { texture_animations_to(cpu, 3.0); }
inline void on_knockback_exit(rt::Cpu& cpu) { texture_animations_to(cpu, 0.0); }

}  // namespace korv::game::kind_model_hooks
