/*
 * Runs small item callbacks on the guest's register state: the GObj arrives in r3, and where there
 * is a result it goes back in r3. Each routine claims a stack frame first, then hands the work to
 * item-core routines at fixed guest addresses or to the shared gravity and landing steps. Some
 * overwrite r3 with a result of their own, others leave what the last call put there, so the final
 * statement of each body matters.
 */
#include "game/shared/item_kind_callbacks.h"

#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/call_thunks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::item_kind {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_802751D8 = 0x802751D8;
}  // namespace at

constexpr u32 kSmallFrame = 8;
constexpr u32 kDrawFrame = 48;
constexpr u32 kReflectFrame = 24;
constexpr u32 kRestFrame = 24;
constexpr u32 kKindLife = 0xDD4;  // f32, the kind's first variable
constexpr i32 kThrownState = 3, kDroppedState = 4;
constexpr u32 kFallState = 1, kFallOptions = 2;

}  // namespace

void gravity(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  item_shared::fall_by_attributes(cpu, cpu.regs.gpr[3]);
}

void air_step(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  call_from<kBody, at::it_8026DA08>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = 0;
}

void lifetime_countdown(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  // Nothing may follow this call: the r3 it leaves is the callback's result.
  call_from<kBody, at::it_802751D8>(cpu, {cpu.regs.gpr[3]});
}

void shield_bounce_in_flight(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const i32 state = i32(rt::read32(cpu, gobj_user_data(cpu, gobj) + item::state));
  // In any other state no call is made, yet the result is still 0.
  if (state == kThrownState || state == kDroppedState) call_from<kBody, at::itColl_BounceOffShield>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void reflected_renewing_life(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_80273030>(cpu, {gobj});
  // Written after the reversal, so the renewed life stands whatever that call did to the field.
  store_f32(cpu, ip + kKindLife, f32_at(cpu, ip + item::xD48));
  cpu.regs.gpr[3] = 0;
}

void weighted_draw(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDrawFrame);
  const rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[4], b = r.gpr[5], c = r.gpr[6], d = r.gpr[7];
  // Running sums mark the upper bounds: weights 1, 2, 3, 4 give 1, 3, 6 and a total of 10, so a
  // draw of 5 returns 1 and a draw of 6 returns 0.
  const u32 ab = a + b, abc = ab + c;
  const i32 drawn = i32(call_TUL_Randi(cpu, abc + d));
  cpu.regs.gpr[3] = (drawn < i32(a) || drawn < i32(ab) || drawn < i32(abc)) ? 1 : 0;
}

void rest_from_stop(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRestFrame);
  // The landing steps open no frame themselves and rely on the one claimed above.
  item_floor::stop_on_floor(cpu, cpu.regs.gpr[3]);
}

void reflected_off_floor(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  // Kept in a local because the first call may change r3, and both calls need the GObj.
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_80273030>(cpu, {gobj});
}

void enter_fall(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  call_from<kBody, at::Item_80268E5C>(cpu, {cpu.regs.gpr[3], kFallState, kFallOptions});
}

}  // namespace korv::game::item_kind
