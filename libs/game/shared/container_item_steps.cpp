/*
 * Callbacks that take the item's GObj in r3 and reach its Item record through the GObj's user
 * data. The burst and the countdown are tied together by the vanish timer in that record: burst
 * loads it before it enters state 6, and vanish_countdown lowers it by one per call and reports
 * the end in r3. The resting and falling callbacks touch neither the timer nor the broken flag.
 */
#include "game/shared/container_item_steps.h"

#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_blast_force.h"
#include "game/shared/word_copy.h"

namespace korv::game::container_item {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802787B4 = 0x802787B4;
}  // namespace at

// The container's variables that these routines share.
constexpr u32 kBrokenFlag = 0xDD4;   // s32, 1 once broken or bursting
constexpr u32 kVanishTimer = 0xDD8;  // s32, frames left in the broken state

constexpr u32 kEndingEffect = 1057;
constexpr i32 kVanishFrames = 40;
constexpr u32 kFallingState = 1, kBurstingState = 6;

}  // namespace

void rest_animation(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const f64 countdown = f32_at(cpu, gobj_user_data(cpu, gobj) + item::life_timer);
  if (fcmp_less_or_equal(cpu.regs, countdown, 1.0)) {
    const rt::Frame frame = rt::frame_enter_after_test(cpu, 8);
    call_from<kBody, at::it_802787B4>(cpu, {gobj, kEndingEffect});
  }
  cpu.regs.gpr[3] = 0;
}

void enter_falling(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // Taken before the first call, since r3 also carries results and a callee may overwrite it.
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFallingState, 2});
}

void fall_physics(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attrs = rt::read32(cpu, gobj_user_data(cpu, gobj) + item::attrs);
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {f32_at(cpu, attrs + item_attrs::gravity), f32_at(cpu, attrs + item_attrs::fall_speed_limit)});
}

void burst(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  call_from<kBody, at::it_80272C08>(cpu, {gobj});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_8026BD24>(cpu, {gobj});
  call_from<kBody, at::it_8027518C>(cpu, {gobj});
  // Only x and y are cleared; the z speed at vel + 8 is left as it was.
  store_f32(cpu, ip + item::vel, 0.0);
  store_f32(cpu, ip + item::vel + 4, 0.0);
  set_flag(cpu, ip, item::no_destroy_effect, true);
  rt::write32(cpu, ip + kBrokenFlag, 1);
  // Starting from 40, the first call of vanish_countdown leaves 39 and the 40th leaves 0, which is
  // the first to return 1.
  rt::write32(cpu, ip + kVanishTimer, u32(kVanishFrames));
  call_from<kBody, at::it_80275444>(cpu, {gobj});
  // The address lies inside the 40-byte frame opened above, so it holds only until this routine
  // returns.
  item_blast::start_at_item(cpu, ip, cpu.regs.gpr[1] + 0x10);
  // Entered last, so the new state starts with the broken flag and the timer already set.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBurstingState, 2});
}

void vanish_countdown(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // A timer already at 0 wraps to 0xFFFFFFFF, which the signed test below reads as -1, so the
  // result stays 1.
  rt::write32(cpu, ip + kVanishTimer, rt::read32(cpu, ip + kVanishTimer) - 1);
  cpu.regs.gpr[3] = i32(rt::read32(cpu, ip + kVanishTimer)) < 1 ? 1 : 0;
}

}  // namespace korv::game::container_item
