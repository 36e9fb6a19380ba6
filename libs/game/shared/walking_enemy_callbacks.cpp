/*
 * Item callbacks that take their GObj in r3 and mostly pass it on to fixed guest functions. Those
 * that make calls open a guest frame first. The two gravity callbacks open none and share one
 * helper, which works on the item data behind the GObj.
 */
#include "game/shared/walking_enemy_callbacks.h"

#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::walking_enemy {
namespace {

namespace at {
constexpr u32 grYelkGenerator_801CACB8 = 0x801CACB8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_8027327C = 0x8027327C;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_8027CE44 = 0x8027CE44;
}  // namespace at

constexpr u32 kSmallFrame = 8;
constexpr u32 kStateFrame = 24;
constexpr u32 kVanishFrame = 32;
constexpr u32 kStateOptions = 2;
constexpr u32 kVanishEffect = 0x444, kVanishCry = 0x13;
constexpr u32 kAirborne = 1;

// One subtraction per call, rounded to single: a vertical speed of 1.0 with gravity 0.25 becomes
// 0.75, then 0.5.
void fall(rt::Cpu& cpu, u32 ip) {
  const u32 common = rt::read32(cpu, ip + item::attrs);
  store_f32(cpu, ip + item::vel + 4,
            ppc::fsubs(f32_at(cpu, ip + item::vel + 4), f32_at(cpu, common + item_attrs::gravity)));
}

}  // namespace

void enter_state_1(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStateFrame);
  // Kept in a local because the first call may overwrite r3.
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, kStateOptions});
  call_from<kBody, at::it_80274C88>(cpu, {gobj});
}

void shell_damage_dealt(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  call_from<kBody, at::it_80272940>(cpu, {cpu.regs.gpr[3]});
  // Set after the call, which may leave its own value in r3.
  cpu.regs.gpr[3] = 0;
}

void release_generator_slot(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  call_from<kBody, at::grYelkGenerator_801CACB8>(cpu, {cpu.regs.gpr[3]});
}

// The destroying call must stay last, since the two before it still use the GObj.
void vanish(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kVanishFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8027327C>(cpu, {gobj, kVanishEffect, kVanishCry});
  call_from<kBody, at::it_8027CE44>(cpu, {gobj});
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

void gravity(rt::Cpu& cpu) { fall(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

void gravity_while_airborne(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // An exact match, not a nonzero test: a mode of 2 leaves the speed unchanged.
  if (rt::read32(cpu, ip + item::coll_mode) == kAirborne) fall(cpu, ip);
}

}  // namespace korv::game::walking_enemy
