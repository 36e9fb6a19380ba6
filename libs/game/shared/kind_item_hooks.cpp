/*
 * Runs the held-item and knockback hooks as thin wrappers over five shared bodies, the wrappers
 * differing only in the slot, entry, value or pose they pass. Each body enters a guest stack
 * frame, takes the fighter GObj from r3 (pickup and drop also take a flag from r4), and then calls
 * guest animation and item functions. Nothing is kept on the host between hooks: the held item is
 * looked up through the GObj's user data whenever it is needed.
 */
#include "game/shared/kind_item_hooks.h"

#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::kind_item_hooks {

namespace {

namespace at {
constexpr u32 ftAnim_800704F0 = 0x800704F0;
constexpr u32 ftAnim_ApplyPartAnim = 0x80070B88;
constexpr u32 ftAnim_80070C48 = 0x80070C48;
constexpr u32 ftAnim_80070CC4 = 0x80070CC4;
constexpr u32 ftAnim_80070FB4 = 0x80070FB4;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 itGetHoldKind = 0x8026B320;
}  // namespace at

constexpr u32 kHand = 1;
constexpr u32 kPickupFrame = 40;
constexpr u32 kHookFrame = 24;

// The held-item word goes to the guest check without a test for 0, so callers rely on an item
// being held. Any nonzero result counts as heavy.
bool held_item_heavy(rt::Cpu& cpu, u32 gobj) {
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::held_item);
  return call_from<kBody, at::itIsHeavy>(cpu, {item}) != 0;
}

// Hold kinds 1 to 4 give the hand poses 1, 0, 2 and 3, each from a call of
// its own: the site is numbered by hold kind, which holds whether the guest
// makes one call or four.
void pose_slot(rt::Cpu& cpu, u32 gobj, u32 slot, u32 hold_kind) {
  constexpr u32 kPoses[] = {1, 0, 2, 3};
  if (hold_kind < 1 || hold_kind > 4) return;
  // Hold kind 3, for example, uses index 2: pose 2 from call site 2. The range check above keeps
  // the unsigned subtraction from wrapping on 0.
  call_at_site(cpu, at::ftAnim_80070FB4, hold_kind - 1, {gobj, slot, kPoses[hold_kind - 1]});
}

void knockback_values(rt::Cpu& cpu, u32 gobj, u32 first_entry, f64 value) {
  u32 site = 0;
  for (const u32 entry : {first_entry, 0u}) {
    // f1 is an argument register the callee may overwrite, so it is loaded again before each call.
    set_fpr(cpu.regs, 1, value);
    call_at_site(cpu, at::ftAnim_800704F0, site++, {gobj, entry});
  }
}

void knockback_poses(rt::Cpu& cpu, u32 gobj, u32 pose) {
  u32 site = 0;
  for (const u32 entry : {3u, 4u}) {
    set_fpr(cpu.regs, 1, 0.0);
    call_at_site(cpu, at::ftAnim_ApplyPartAnim, site++, {gobj, entry, pose});
  }
}

// All ones marks a step to skip, because 0 is itself a usable entry number.
constexpr u32 kNoValues = ~0u;
constexpr u32 kNoPose = ~0u;

// A knockback hook: the part-animation values of first_entry and entry 0 to
// value, then the poses of entries 3 and 4, each step where the kind has it.
void knockback(rt::Cpu& cpu, u32 first_entry, f64 value, u32 pose) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (first_entry != kNoValues) knockback_values(cpu, gobj, first_entry, value);
  if (pose != kNoPose) knockback_poses(cpu, gobj, pose);
}

void item_pickup(rt::Cpu& cpu, u32 slot, u32 show_slot) {
  rt::Frame frame = rt::frame_enter(cpu, kPickupFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Both arguments are copied out before the first guest call, which may overwrite r3 and r4.
  const u32 show = cpu.regs.gpr[4];
  // A heavy item ends the hook here, so neither the pose nor the show step runs, whatever the flag
  // says.
  if (held_item_heavy(cpu, gobj)) return;
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::held_item);
  pose_slot(cpu, gobj, slot, call_from<kBody, at::itGetHoldKind>(cpu, {item}));
  if (show != 0) call_from<kBody, at::ftAnim_80070C48>(cpu, {gobj, show_slot});
}

void item_visible(rt::Cpu& cpu, u32 slot) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!held_item_heavy(cpu, gobj)) call_from<kBody, at::ftAnim_80070C48>(cpu, {gobj, slot});
}

void item_invisible(rt::Cpu& cpu, u32 slot) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!held_item_heavy(cpu, gobj)) call_from<kBody, at::ftAnim_80070CC4>(cpu, {gobj, slot});
}

void item_drop(rt::Cpu& cpu, u32 slot, u32 hide_slot) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 hide = cpu.regs.gpr[4];
  // This runs whatever the item's weight or the flag; only the hiding below depends on r4.
  call_from<kBody, at::ftAnim_80070FB4>(cpu, {gobj, slot, ~0u});
  if (hide != 0) call_from<kBody, at::ftAnim_80070CC4>(cpu, {gobj, hide_slot});
}

}  // namespace

void on_item_pickup(rt::Cpu& cpu) { item_pickup(cpu, kHand, kHand); }
void on_item_visible(rt::Cpu& cpu) { item_visible(cpu, kHand); }
void on_item_invisible(rt::Cpu& cpu) { item_invisible(cpu, kHand); }
void on_item_drop(rt::Cpu& cpu) { item_drop(cpu, kHand, kHand); }

void on_item_pickup_slot0(rt::Cpu& cpu) { item_pickup(cpu, 0, 0); }
// With hold kind 2 and a nonzero flag, this requests pose 0 in slot 0, then shows slot 1.
void on_item_pickup_slot0_show_hand(rt::Cpu& cpu) { item_pickup(cpu, 0, kHand); }
void on_item_visible_slot0(rt::Cpu& cpu) { item_visible(cpu, 0); }
void on_item_invisible_slot0(rt::Cpu& cpu) { item_invisible(cpu, 0); }
void on_item_drop_slot0(rt::Cpu& cpu) { item_drop(cpu, 0, 0); }
void on_item_drop_slot0_hide_hand(rt::Cpu& cpu) { item_drop(cpu, 0, kHand); }

void on_knockback_enter(rt::Cpu& cpu) { knockback(cpu, 1, 3.0, kNoPose); }
void on_knockback_exit(rt::Cpu& cpu) { knockback(cpu, 1, 0.0, kNoPose); }
void on_knockback_enter_with_parts(rt::Cpu& cpu) { knockback(cpu, 1, 3.0, 3); }
void on_knockback_exit_with_parts(rt::Cpu& cpu) { knockback(cpu, 1, 0.0, 2); }
void on_knockback_enter_entry2(rt::Cpu& cpu) { knockback(cpu, 2, 3.0, kNoPose); }
void on_knockback_exit_entry2(rt::Cpu& cpu) { knockback(cpu, 2, 0.0, kNoPose); }
// The 0.0 is never used here, since kNoValues skips the value step.
void on_knockback_enter_parts_only(rt::Cpu& cpu) { knockback(cpu, kNoValues, 0.0, 3); }
void on_knockback_exit_parts_only(rt::Cpu& cpu) { knockback(cpu, kNoValues, 0.0, 2); }

}  // namespace korv::game::kind_item_hooks
