/*
 * Two item hooks that take the GObj in r3 and a flag in r4. Pickup chooses a pose from the held
 * item's hold kind, while drop passes ~0 in the pose's place; in both, a nonzero flag adds a kHand
 * call.
 */
#include "game/shared/pose_and_hand_item_hooks.h"

#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::pose_and_hand_item_hooks {

namespace {

namespace at {
constexpr u32 ftAnim_80070C48 = 0x80070C48;
constexpr u32 ftAnim_80070CC4 = 0x80070CC4;
constexpr u32 ftAnim_80070FB4 = 0x80070FB4;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 itGetHoldKind = 0x8026B320;
}  // namespace at

constexpr u32 kPose = 0, kHand = 1;
constexpr u32 kPickupFrame = 40, kDropFrame = 24;

}  // namespace

void on_item_pickup(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kPickupFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 show = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A nonzero answer ends the hook before the kHand call too, whatever show holds.
  if (call_from<kBody, at::itIsHeavy>(cpu, {rt::read32(cpu, fp + fighter::held_item)}) != 0) return;
  const u32 hold_kind = call_from<kBody, at::itGetHoldKind>(cpu, {rt::read32(cpu, fp + fighter::held_item)});
  // Hold kinds 1 to 4 give the poses 1, 0, 2 and 3, each from a call of its
  // own: the site is numbered by hold kind.
  constexpr u32 kPoses[] = {1, 0, 2, 3};
  // Hold kind 3 passes kPoses[2] = 2 from site 2; 0 or anything above 4 would index outside the
  // table, so no pose is set.
  if (hold_kind >= 1 && hold_kind <= 4)
    call_at_site(cpu, at::ftAnim_80070FB4, hold_kind - 1, {gobj, kPose, kPoses[hold_kind - 1]});
  if (show != 0) call_from<kBody, at::ftAnim_80070C48>(cpu, {gobj, kHand});
}

void on_item_drop(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kDropFrame);
  // Both arguments are copied out first, as the call below reuses their registers.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 hide = cpu.regs.gpr[4];
  call_from<kBody, at::ftAnim_80070FB4>(cpu, {gobj, kPose, ~0u});
  if (hide != 0) call_from<kBody, at::ftAnim_80070CC4>(cpu, {gobj, kHand});
}

}  // namespace korv::game::pose_and_hand_item_hooks
