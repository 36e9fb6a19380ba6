#pragma once
// The cooking move's steps, the same guest code in the kind that owns the
// move and in the kind that copies it: a food thrown at each throw signal
// from a point of one bone (a variant other than the last two thrown), the
// limit of throws per use, the repeat from one frame before the repeat
// frame, and the new press that repeats it. The kinds differ in their words
// (Words) and in the item kind thrown.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::food_toss {

namespace at {
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 it_802C837C = 0x802C837C;
inline constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

// Where a kind keeps the move's state.
struct Words {
  u32 released;        // s32, 1 once the special button was seen up in this use
  u32 throws;          // s32, this use's throws
  u32 last_variant;    // s32
  u32 variant_before;  // s32
  u32 repeat_frame;    // f32 of the special attributes
  u32 max_throws;      // f32 of the special attributes
  u32 item_kind;
  u32 throw_callback;  // the throw's guest address, installed by a repeat
};

inline constexpr u32 kThrowBone = 31, kVariants = 5;
inline constexpr u32 kSpecialButton = 0x200;
inline constexpr u32 repeat_window = fighter::script_var1;  // nonzero: a new press repeats the move
inline constexpr u32 repeat_point = 0x2208;                 // nonzero at the animation's repeat point
inline constexpr f64 kThrowX = 2.5, kThrowY = 6.5;          // the throw point in the bone's space
// The throw's locals in its 104-byte frame.
inline constexpr u32 kFrame = 104, kCandidates = 0x1C, kOffset = 0x38, kPoint = 0x44;

inline u32 special_attrs(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::special_attrs); }

// True while this use may throw again: the limit above the throws made (a
// NaN limit never is), the count converted at Self's conversion site.
template <u32 Self, Words W>
bool below_limit(rt::Cpu& cpu, u32 fp) {
  const f64 limit = f32_at(cpu, special_attrs(cpu, fp) + W.max_throws);
  const f64 made = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp + W.throws), true));
  return fcmp_greater(cpu.regs, limit, made);
}

// Repeat (gobj, f1 = the repeat frame).
template <u32 Self, Words W, u32 Repeat>
void repeat_from(rt::Cpu& cpu, u32 gobj, u32 fp) {
  set_fpr(cpu.regs, 1, f32_at(cpu, special_attrs(cpu, fp) + W.repeat_frame));
  call_from<Self, Repeat>(cpu, {gobj});
}

// The throw callback: nothing until the signal; the signal consumed; past
// the limit no throw; the callback removed either way.
template <u32 Self, Words W>
void throw_food(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::script_var0) == 0) return;
  rt::write32(cpu, fp + fighter::script_var0, 0);
  if (below_limit<Self, W>(cpu, fp)) {
    rt::write32(cpu, fp + W.throws, rt::read32(cpu, fp + W.throws) + 1);
    store_f32(cpu, sp + kOffset, kThrowX);
    store_f32(cpu, sp + kOffset + 4, kThrowY);
    store_f32(cpu, sp + kOffset + 8, 0.0);
    call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_joint<Self>(cpu, fp, kThrowBone), sp + kOffset, sp + kPoint});
    u32 count = 0;
    for (u32 v = 0; v < kVariants; ++v) {
      if (v == rt::read32(cpu, fp + W.last_variant) || v == rt::read32(cpu, fp + W.variant_before)) continue;
      rt::write32(cpu, sp + kCandidates + 4 * count, v);
      ++count;
    }
    const u32 pick = call_from<Self, at::TUL_Randi>(cpu, {count});
    const u32 chosen = rt::read32(cpu, sp + kCandidates + 4 * pick);
    rt::write32(cpu, fp + W.variant_before, rt::read32(cpu, fp + W.last_variant));
    rt::write32(cpu, fp + W.last_variant, chosen);
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::facing_dir));
    call_from<Self, at::it_802C837C>(cpu, {gobj, sp + kPoint, W.item_kind, chosen});
  }
  rt::write32(cpu, gobj_user_data(cpu, gobj) + fighter::cb_coll_pos, 0);
}

// The input callback: the release noted; a new press inside the window
// repeats the move, released before or not.
template <u32 Self, Words W, u32 Repeat>
void repeat_on_press(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + fighter::buttons) & kSpecialButton) == 0) rt::write32(cpu, fp + W.released, 1);
  if (rt::read32(cpu, fp + repeat_window) != 0 &&
      (rt::read32(cpu, fp + fighter::buttons_pressed) & kSpecialButton) != 0 && below_limit<Self, W>(cpu, fp))
    repeat_from<Self, W, Repeat>(cpu, gobj, fp);
}

// The same state again from one frame before f1, the throw armed again;
// the first signal and the throws kept.
template <u32 Self, Words W, u32 State, u32 Flags>
void repeat(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, Flags, ppc::fsubs(cpu.regs.fpr[1].ps0, 1.0));
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + repeat_window, 0);
  rt::write32(cpu, fp + repeat_point, 0);
  rt::write32(cpu, fp + W.released, 0);
  rt::write32(cpu, fp + fighter::cb_coll_pos, W.throw_callback);
}

}  // namespace korv::game::food_toss
