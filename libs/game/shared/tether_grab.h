#pragma once
// What the tether grabs share (the grab and dash grab of the tether kinds and
// their air grab): the two tether items' routines and slots, the timeline's
// frame words compared with the grab timer through the guest's conversion
// temporaries, the hand that holds the tether, the line check ahead of the
// hand before a launch, and the item's three callbacks after a spawn.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"
#include "ppc/fp.h"
#include "rt/frame.h"

namespace korv::game::tether_grab {

namespace at {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 mpCheckAllRemap = 0x800524DC;
inline constexpr u32 ft_PlaySFX = 0x80088148;
}  // namespace at

// One of the two tether items, as the fighter's steps drive it.
struct TetherItem {
  u32 slot;             // Fighter word holding the item's gobj
  bool bone_lookup;     // the hand through ftParts_GetBoneIndex, else a fixed parts entry
  u32 spawn;            // (gobj, position[, spawn word], f1 facing) -> item gobj
  u32 launch;           // (item, vector)
  u32 state4;           // (item)
  u32 removal;          // (item); ignores 0
  u32 step_cb, release_cb, hitlag_cb;
  u32 speed;            // f32 of the item kind's attributes
  bool sounds;
};

inline constexpr u32 kHandPart = 49;
inline constexpr u32 kFixedHandEntry = 0x330;  // parts entry 51

inline constexpr TetherItem kTethrin{0x2238,     true,       0x802A2BA4, 0x802A78B8, 0x802A77DC, 0x802A2B10,
                                     0x802A7AF0, 0x802A7AAC, 0x802A7B34, 0x38,       true};
inline constexpr TetherItem kGrapple{0x223C,     false,      0x802B7C18, 0x802BAAE4, 0x802BAA58, 0x802B7B84,
                                     0x802BAC80, 0x802BAC3C, 0x802BACC4, 0x40,       false};

// The grab timer's frame words, by event, from the first word of a state.
enum Event : u32 { kSpawn = 0, kLaunch = 4, kState4 = 8, kEnd = 12 };

// The timeline's comparisons: each frame word converted anew through the
// conversion temporaries (low word, then 0x43300000 above it) less the bias,
// then compared with the timer.
struct Timeline {
  rt::Cpu& cpu;
  u32 high_slot;
  f64 bias;

  f64 frame(u32 word) const {
    return ppc::fsubs(magic_double(cpu, high_slot, word ^ 0x80000000u, WordOrder::low_first), bias);
  }
  bool at(f64 timer, u32 word) const { return fcmp_equal(cpu.regs, timer, frame(word)); }
  bool after(f64 timer, u32 word) const { return fcmp_greater(cpu.regs, timer, frame(word)); }
  bool until(f64 timer, u32 word) const { return fcmp_less_or_equal(cpu.regs, timer, frame(word)); }
};

// The joint of the hand that holds the tether (K: the call site of the bone
// look-up, for the items that use it).
template <u32 Self, u32 K>
u32 hand_joint(rt::Cpu& cpu, u32 fp, const TetherItem& item) {
  if (item.bone_lookup) return ft_part_joint<Self, K>(cpu, fp, kHandPart);
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + kFixedHandEntry);
}

inline constexpr u32 kSpawnWord = 0xBC;  // tethrin: the spawn function's third word

// The item spawned at the hand (its world position into the frame at
// `position`) and its gobj kept in the slot; once it exists, its three
// callbacks in the guest's order. False when the spawn was refused.
template <u32 Self, TetherItem Item, u32 PositionK = rt::kSoleSite>
bool spawn_at_hand(rt::Cpu& cpu, u32 gobj, u32 fp, u32 sa, u32 position) {
  namespace f = fighter;
  call_from<Self, at::lb_8000B1CC, PositionK>(cpu, {hand_joint<Self, 0>(cpu, fp, Item), 0, position});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  if constexpr (Item.bone_lookup)
    call_from<Self, Item.spawn>(cpu, {gobj, position, rt::read32(cpu, sa + kSpawnWord)});
  else  // same guest site: each item has one spawn call, with or without its spawn word
    call_from<Self, Item.spawn>(cpu, {gobj, position});
  rt::write32(cpu, fp + Item.slot, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + Item.slot) == 0) return false;
  rt::write32(cpu, fp + f::cb_accessory_2, Item.step_cb);
  rt::write32(cpu, fp + f::x21E0, Item.release_cb);
  rt::write32(cpu, fp + f::cb_accessory_hitlag, Item.hitlag_cb);
  return true;
}

// The item kind's attribute block of an item record.
inline u32 item_kind_attributes(rt::Cpu& cpu, u32 item_record) {
  return rt::read32(cpu, rt::read32(cpu, item_record + 0xC4) + 4);
}

// The clean-up of the kind code: the item removed and its slot cleared when
// there is one.
template <u32 Self, TetherItem Item>
void remove_held_tether(rt::Cpu& cpu, u32 fp) {
  const u32 it = rt::read32(cpu, fp + Item.slot);
  if (it == 0) return;
  call_from<Self, Item.removal>(cpu, {it});
  rt::write32(cpu, fp + Item.slot, 0);
}

// The grab's end: the item of a fighter of the item's kinds removed (the
// removal takes a 0 slot too).
template <u32 Self, TetherItem Item, u32... Kinds>
void remove_tether_of_kind(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (((rt::read32(cpu, fp + fighter::kind) == Kinds) || ...))
    call_from<Self, Item.removal>(cpu, {rt::read32(cpu, fp + Item.slot)});
}

// True when a stage line lies on the level segment from the fighter's
// collision x to `reach` (times facing and scale) ahead of the hand, the
// hand's matrix brought up to date first. K numbers the matrix refresh site.
template <u32 Self, u32 RefreshK, u32 CheckK = rt::kSoleSite>
bool launch_blocked(rt::Cpu& cpu, u32 fp, u32 joint, f64 reach) {
  namespace f = fighter;
  jobj_setup_matrix_if_dirty<Self, RefreshK>(cpu, joint);
  const f64 x = ppc::frsp(ppc::fmadd(ppc::fmul(reach, f32_at(cpu, fp + f::facing_dir)), f32_at(cpu, fp + f::scale),
                                     f32_at(cpu, joint + 0x50)));
  const f64 y = f32_at(cpu, joint + 0x60);
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, f32_at(cpu, fp + f::coll_data + 4));
  set_fpr(r, 2, y);
  set_fpr(r, 3, x);
  set_fpr(r, 4, y);
  return call_from<Self, at::mpCheckAllRemap, CheckK>(cpu, {0, 0, 0, 0, ~0u, ~0u}) != 0;
}

// The launch or state-4 sound of the tethrin kinds: kind 20's own, or the
// other kind's.
template <u32 Self, u32 K>
void play_sound(rt::Cpu& cpu, u32 fp, u32 kind20_id, u32 other_id) {
  const u32 id = rt::read32(cpu, fp + fighter::kind) == 20 ? kind20_id : other_id;
  call_from<Self, at::ft_PlaySFX, K>(cpu, {fp, id, 127, 64});
}

}  // namespace korv::game::tether_grab
