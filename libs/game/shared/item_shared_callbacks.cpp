/*
 * Implements callbacks for items that are thrown, hit something or fly, each taking the GObj in
 * r3. Contact handlers pass it to an item-core bounce or reversal routine and either force a
 * result of 0 or keep that routine's r3. Flight applies gravity from the item's own attributes
 * first, then spin from data common to items; both steps run inside a frame the caller has already
 * claimed.
 */
#include "game/shared/item_shared_callbacks.h"

#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::item_shared {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

constexpr u32 kSmallFrame = 8;
constexpr u32 kFlightFrame = 24;
constexpr i32 kFlyingState = 3;

}  // namespace

void entered_air(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  call_from<kBody, at::Item_80268E5C>(cpu, {cpu.regs.gpr[3], 4, 2});
}

void thrown_hit(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Only state 3 bounces here; clank makes the same call without this test.
  if (i32(rt::read32(cpu, gobj_user_data(cpu, gobj) + item::state)) == kFlyingState)
    call_from<kBody, at::itColl_BounceOffVictim>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void reflected(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  // The reversal's r3 is passed back untouched, unlike the forced 0 of clank.
  call_from<kBody, at::it_80273030>(cpu, {cpu.regs.gpr[3]});
}

void clank(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  call_from<kBody, at::itColl_BounceOffVictim>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = 0;
}

void shield_bounce(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  call_from<kBody, at::itColl_BounceOffShield>(cpu, {cpu.regs.gpr[3]});
}

void evt_unk(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  // r4 goes through as the second argument, so it must still be intact here.
  call_from<kBody, at::it_8026B894>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

void flight_physics(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFlightFrame);
  flight_physics_steps(cpu);
}

void fall_by_attributes(rt::Cpu& cpu, u32 gobj) {
  // The attributes are reached through a pointer in the item, so it must be set before gravity
  // runs.
  const u32 attrs = rt::read32(cpu, gobj_user_data(cpu, gobj) + item::attrs);
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {f32_at(cpu, attrs + item_attrs::gravity), f32_at(cpu, attrs + item_attrs::fall_speed_limit)});
}

void flight_physics_steps(rt::Cpu& cpu) {
  // Read before the gravity call, which may overwrite r3, since the spin call needs the GObj too.
  const u32 gobj = cpu.regs.gpr[3];
  fall_by_attributes(cpu, gobj);
  // The small-data word holds a pointer, so this load yields the block's address and the spin
  // factor takes a second one.
  const u32 common = rt::read32(cpu, sda_address(cpu, at::it_804D6D28));
  call_with_floats(cpu, at::it_80274658, {gobj}, {f32_at(cpu, common + item_common_data::spin_factor)});
}

}  // namespace korv::game::item_shared
