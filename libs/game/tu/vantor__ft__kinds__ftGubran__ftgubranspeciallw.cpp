// Gubran's ground slap: the start, the slap loop that runs again for every
// new press of the special button during a slap, the ground end and an
// airborne end; each slap starts its effect once and lays the hitboxes on the
// floor through the kind's per-frame placement. Also the side special's two
// entry steps that start its effect once and reset the effect callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranspeciallw {
namespace {

namespace at {
constexpr u32 ftGu_Init_8010DB3C = 0x8010DB3C;
constexpr u32 ftGu_SpecialLw_Enter = 0x8010DC80;
constexpr u32 ftGu_SpecialLwStart_Anim = 0x8010DCD8;
constexpr u32 ftGu_SpecialLwStart_IASA = 0x8010DD14;
constexpr u32 ftGu_SpecialLwStart_Phys = 0x8010DD18;
constexpr u32 ftGu_SpecialLwStart_Coll = 0x8010DD38;
constexpr u32 ftGu_SpecialLwLoop_Anim = 0x8010DD74;
constexpr u32 ftGu_SpecialLwLoop_IASA = 0x8010DDDC;
constexpr u32 ftGu_SpecialLwLoop_Phys = 0x8010DDF8;
constexpr u32 ftGu_SpecialLwLoop_Coll = 0x8010DE18;
constexpr u32 callback = 0x8010DE54;
constexpr u32 doAnim = 0x8010DE88;
constexpr u32 ftGu_SpecialLwEnd0_Anim = 0x8010DF5C;
constexpr u32 ftGu_SpecialLwEnd0_IASA = 0x8010DF98;
constexpr u32 ftGu_SpecialLwEnd0_Phys = 0x8010DF9C;
constexpr u32 ftGu_SpecialLwEnd0_Coll = 0x8010DFBC;
constexpr u32 doTransition = 0x8010DFF8;
constexpr u32 ftGu_SpecialLwEnd1_Anim = 0x8010E030;
constexpr u32 ftGu_SpecialLwEnd1_IASA = 0x8010E06C;
constexpr u32 ftGu_SpecialLwEnd1_Phys = 0x8010E070;
constexpr u32 ftGu_SpecialLwEnd1_Coll = 0x8010E090;
constexpr u32 ftGu_SpecialLw_8010E0CC = 0x8010E0CC;
constexpr u32 ftGu_SpecialLw_8010E148 = 0x8010E148;

constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace ef = state_effect;

constexpr u32 repeat_slap = 0x2340;  // s32, 1 once the button was pressed again during the slap

constexpr u32 kStart = 383;
constexpr u32 kSlap = 384;
constexpr u32 kGroundEnd = 385;
constexpr u32 kRepeatButton = 0x200;
constexpr u32 kSlapEffect = 1228;
constexpr u32 kSideEffectGround = 1222;
constexpr u32 kSideEffectAir = 1223;
constexpr u32 kPartEntrySize = 0x10;

void ftGu_SpecialLw_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialLw_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + repeat_slap, 0);
  sc::change_motion_state<self>(cpu, gobj, kStart, 0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The slap's end: one more slap when asked for during it, else the ground end.
void ftGu_SpecialLwLoop_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftGu_SpecialLwLoop_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  if (rt::read32(cpu, fp + repeat_slap) != 0) {
    rt::write32(cpu, fp + repeat_slap, 0);
    call_from<self, at::doAnim>(cpu, {gobj});
  } else {
    call_from<self, at::doTransition>(cpu, {gobj});
  }
}

// A press at any time during the slap asks for one more; nothing takes it back.
void ftGu_SpecialLwLoop_IASA(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kRepeatButton) != 0) rt::write32(cpu, fp + repeat_slap, 1);
}

// One slap from its first frame: the bookkeeping callback for the state
// change, the script's flags cleared, the effect once, the hitbox placement.
void doAnim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::doAnim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::cb_leave_state, at::callback);
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<self>(cpu, gobj, kSlap, 0);
  fp = gobj_user_data(cpu, gobj);
  if (!ef::attached(cpu, fp)) {
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
    clear_float_args_flag(cpu);
    call_from<self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 1, kSlapEffect, joint});
    ef::mark_attached(cpu, fp);
  }
  ef::pause_in_hitlag(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftGu_Init_8010DB3C);
}

// The side special's effect on body part 1, once.
template <u32 Self, u32 Effect>
void side_special_effect(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  ef::accessory_once(cpu, fp, [&] {
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + kPartEntrySize);
    ef::spawn<Self>(cpu, {Effect, gobj, joint});
  });
}

namespace be = body_entry;
namespace oc = one_call;
namespace rk = rt::return_kind;

constexpr auto ground_physics = sc::forward<kBody, at::ft_80084F3C>;

constexpr Port kPorts[] = {
    {at::ftGu_SpecialLw_Enter, be::r3<ftGu_SpecialLw_Enter>, rk::none},
    {at::ftGu_SpecialLwStart_Anim, sc::on_animation_end_framed<at::ftGu_SpecialLwStart_Anim, at::doAnim, 32>, rk::none},
    {at::ftGu_SpecialLwStart_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialLwStart_Phys, ground_physics, rk::none},
    {at::ftGu_SpecialLwStart_Coll, oc::ground_or_fall, rk::none},
    {at::ftGu_SpecialLwLoop_Anim, be::r3<ftGu_SpecialLwLoop_Anim>, rk::none},
    {at::ftGu_SpecialLwLoop_IASA, be::r3<ftGu_SpecialLwLoop_IASA>, rk::none},
    {at::ftGu_SpecialLwLoop_Phys, ground_physics, rk::none},
    {at::ftGu_SpecialLwLoop_Coll, oc::ground_or_fall, rk::none},
    {at::callback, oc::attack_bookkeeping, rk::none},
    {at::doAnim, be::r3<doAnim>, rk::none},
    {at::ftGu_SpecialLwEnd0_Anim, sc::on_animation_end_framed<kBody, at::ft_8008A2BC, 32>, rk::none},
    {at::ftGu_SpecialLwEnd0_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialLwEnd0_Phys, ground_physics, rk::none},
    {at::ftGu_SpecialLwEnd0_Coll, oc::ground_or_fall, rk::none},
    {at::doTransition, sc::enter_state<at::doTransition, kGroundEnd>, rk::none},
    {at::ftGu_SpecialLwEnd1_Anim, sc::on_animation_end<kBody, at::ftCo_Fall_Enter>, rk::none},
    {at::ftGu_SpecialLwEnd1_IASA, rt::empty_port, rk::none},
    {at::ftGu_SpecialLwEnd1_Phys, sc::forward<kBody, at::ft_80084DB0>, rk::none},
    {at::ftGu_SpecialLwEnd1_Coll, sc::when_true<at::ftGu_SpecialLwEnd1_Coll, at::ft_80081D0C, at::ft_8008A2BC>,
     rk::none},
    {at::ftGu_SpecialLw_8010E0CC, be::r3<side_special_effect<at::ftGu_SpecialLw_8010E0CC, kSideEffectGround>>,
     rk::none},
    {at::ftGu_SpecialLw_8010E148, be::r3<side_special_effect<at::ftGu_SpecialLw_8010E148, kSideEffectAir>>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftGubran_ftgubranspeciallw
