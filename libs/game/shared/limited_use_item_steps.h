#pragma once
// What the items that carry a use count (the beam launcher, the lipstick, the
// star wand) do alike: the count taken from the first word of the kind's
// attribute block at spawn, a vector of that block handed to the holder, a
// use that counts down to 0 but spawns its projectile even when none is
// left, and the hit reactions that bounce the item off its victim only while
// it flies after a throw or a drop.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/word_copy.h"
#include "rt/frame.h"

namespace korv::game::limited_use {

namespace at {
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
}  // namespace at

inline constexpr u32 kStepFrame = 8;
inline constexpr u32 kUsesAttr = 0x00;  // s32, the count at spawn

// The 12 bytes at attribute +Offset into the Vec3 at r4 (no frame).
template <u32 Offset>
void copy_attr_vector(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  copy_words(cpu, cpu.regs.gpr[4], item::kind_attrs(cpu, ip) + Offset, 12);
}

// Spawned: the use count (and, for a kind that arms itself while held, the
// arming word cleared), then the fall through Fall.
template <u32 Fall, bool Disarms = false>
void spawned(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + item::uses_left, word(cpu, item::kind_attrs(cpu, ip) + kUsesAttr));
  if constexpr (Disarms) set_word(cpu, ip + item::xDAC, 0);
  call_from<kBody, Fall>(cpu, {gobj});
}

// One use (r4 the position, r5 the word, f1 the facing, handed on as they
// come): the count lowered while above 0, then Spawn for the item's owner.
template <u32 Spawn>
void use_and_spawn(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const i32 n = i32(word(cpu, ip + item::uses_left));
  if (n > 0) set_word(cpu, ip + item::uses_left, u32(n - 1));
  call_from<kBody, Spawn>(cpu, {word(cpu, ip + item::owner), cpu.regs.gpr[4], cpu.regs.gpr[5]});
}

// DmgDealt, Clanked, HitShield: the bounce in the thrown and dropped states
// only; 0.
template <i32 Thrown, i32 Dropped>
void bounce_in_flight(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const i32 state = i32(word(cpu, gobj_user_data(cpu, gobj) + item::state));
  if (state == Thrown || state == Dropped) call_from<kBody, at::itColl_BounceOffVictim>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::limited_use
