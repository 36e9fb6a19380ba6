// The creature a fighter holds out in its neutral special (and the copying
// kind's copy of it): shown and hidden by animation frame, moved on to its
// second state at a hit, ended once its owner has left the move.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/owner_item_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itquessafungle {
namespace {

namespace at {
constexpr u32 it_802BDE18 = 0x802BDE18;
constexpr u32 itQuessaFungle_Logic91_Destroyed = 0x802BDEFC;
constexpr u32 it_802BDF40 = 0x802BDF40;
constexpr u32 it_802BDFA0 = 0x802BDFA0;
constexpr u32 it_802BDFC0 = 0x802BDFC0;
constexpr u32 itQuessaFungle_Logic91_PickedUp = 0x802BDFE0;
constexpr u32 itQuessafungle_UnkMotion0_Anim = 0x802BE02C;
constexpr u32 it_802BE100 = 0x802BE100;
constexpr u32 itQuessafungle_UnkMotion1_Anim = 0x802BE168;
constexpr u32 itQuessaFungle_Logic91_EvtUnk = 0x802BE1F4;

constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 ftPv_SpecialNQs_8010C3C0 = 0x8010C3C0;
constexpr u32 ftPv_SpecialNQs_8010C4AC = 0x8010C4AC;
constexpr u32 ftQs_SpecialN_DoDeath2 = 0x8011E2AC;
constexpr u32 ftQs_SpecialN_IsActive = 0x8011E3A8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B724 = 0x8026B724;
constexpr u32 it_8026B73C = 0x8026B73C;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_80274574 = 0x80274574;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
}  // namespace at

constexpr i32 kOwnKind = 104;  // any other kind is the copying fighter's
constexpr f64 kShowFrame = 7.0, kHideFrame = 53.0, kSecondHideFrame = 60.0;
constexpr f64 kSkipRate = 10.0, kPlayRate = 1.0;

bool own_kind(Cpu& cpu, u32 ip) { return i32(rt::read32(cpu, ip + item::kind)) == kOwnKind; }

// 1 when the owner is gone or has left the move.
u32 owner_gone(Cpu& cpu, u32 ip) {
  const u32 owner = rt::read32(cpu, ip + item::owner);
  if (owner == 0) return 1;
  if (own_kind(cpu, ip)) return call_from<kBody, at::ftQs_SpecialN_IsActive>(cpu, {owner});
  return call_from<kBody, at::ftPv_SpecialNQs_8010C4AC>(cpu, {owner});
}

// The owner's hold on the creature ended.
void release_owner(Cpu& cpu, u32 ip) {
  const u32 owner = rt::read32(cpu, ip + item::owner);
  if (owner == 0) return;
  if (own_kind(cpu, ip))
    call_from<kBody, at::ftQs_SpecialN_DoDeath2>(cpu, {owner});
  else
    call_from<kBody, at::ftPv_SpecialNQs_8010C3C0>(cpu, {owner});
}

// r3 the fighter, r4 the point, r5 the hold point, r6 the kind, f1 the facing.
void it_802BDE18(Cpu& cpu) { owner_item_spawn::spawn_steps(cpu, 120, 0x1C, cpu.regs.gpr[6], at::Item_8026AB54, true); }

void itQuessaFungle_Logic91_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  release_owner(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

// The fighter's removal: the owner released, then the item gone.
void it_802BDF40(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  release_owner(cpu, ip);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

// In hand: state 0, the model hidden, the owner's scale.
void itQuessaFungle_Logic91_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
  call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  call_from<kBody, at::it_80274574>(cpu, {gobj});
}

// Shown at frame 7 exactly, hidden from 53; r3 = 1 (the owner released)
// once the owner is gone.
void itQuessafungle_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + item::anim_frame), kShowFrame))
    call_from<kBody, at::it_8026BB20>(cpu, {gobj});
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + item::anim_frame), kHideFrame))
    call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  if (owner_gone(cpu, ip) != 0) {
    release_owner(cpu, ip);
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = 0;
}

// The second state, its animation started ten frames in.
void it_802BE100(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, 2});
  call_with_floats(cpu, at::lb_8000BA0C, {root}, {kSkipRate}, 0);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {root});
  call_with_floats(cpu, at::lb_8000BA0C, {root}, {kPlayRate}, 1);
  call_from<kBody, at::it_80274574>(cpu, {gobj});
}

// Hidden from frame 60; r3 = 1 once the owner is gone.
void itQuessafungle_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + item::anim_frame), kSecondHideFrame))
    call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  cpu.regs.gpr[3] = owner_gone(cpu, ip) != 0 ? 1 : 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802BDE18, it_802BDE18, rk::r3},
    {at::itQuessaFungle_Logic91_Destroyed, itQuessaFungle_Logic91_Destroyed, rk::none},
    {at::it_802BDF40, it_802BDF40, rk::none},
    {at::it_802BDFA0, item_kind::pass_on<at::it_8026B724>, rk::none},
    {at::it_802BDFC0, item_kind::pass_on<at::it_8026B73C>, rk::none},
    {at::itQuessaFungle_Logic91_PickedUp, itQuessaFungle_Logic91_PickedUp, rk::none},
    {at::itQuessafungle_UnkMotion0_Anim, itQuessafungle_UnkMotion0_Anim, rk::r3},
    {at::it_802BE100, it_802BE100, rk::none},
    {at::itQuessafungle_UnkMotion1_Anim, itQuessafungle_UnkMotion1_Anim, rk::r3},
    {at::itQuessaFungle_Logic91_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquessafungle
