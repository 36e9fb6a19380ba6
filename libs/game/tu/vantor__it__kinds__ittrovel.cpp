// The creature ball: a plain item until a thrown or dropped ball comes
// down; then it opens, counts down, releases a creature on the frame its
// countdown reaches the release value and goes when the count runs out. A
// ball that goes without releasing one gives back its place in the item
// core's count of live balls.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/container_break_steps.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_coll_facing.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ittrovel {
namespace {

namespace at {
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_8027AB64 = 0x8027AB64;
constexpr u32 itTrovel_Destroyed = 0x802978DC;
constexpr u32 itTrovel_Spawned = 0x80297904;
constexpr u32 itTrovel_80297944 = 0x80297944;
constexpr u32 itTrovel_Motion0_Anim = 0x8029799C;
constexpr u32 itTrovel_Motion0_Phys = 0x802979A4;
constexpr u32 itTrovel_Motion0_Coll = 0x802979A8;
constexpr u32 itTrovel_802979D4 = 0x802979D4;
constexpr u32 itTrovel_Motion3_Anim = 0x80297A1C;
constexpr u32 itTrovel_Motion1_Phys = 0x80297A24;
constexpr u32 itTrovel_Motion1_Coll = 0x80297A54;
constexpr u32 itTrovel_PickedUp = 0x80297ABC;
constexpr u32 itTrovel_Motion2_Anim = 0x80297AE4;
constexpr u32 itTrovel_Motion2_Phys = 0x80297AEC;
constexpr u32 itTrovel_Dropped = 0x80297AF0;
constexpr u32 itTrovel_Thrown = 0x80297B18;
constexpr u32 itTrovel_Motion3_Phys = 0x80297B40;
constexpr u32 itTrovel_Motion3_Coll = 0x80297B8C;
constexpr u32 itTrovel_DmgDealt = 0x80297BB8;
constexpr u32 itTrovel_EnteredAir = 0x80297BF8;
constexpr u32 itTrovel_Motion4_Anim = 0x80297C84;
constexpr u32 itTrovel_Motion4_Phys = 0x80297C8C;
constexpr u32 itTrovel_Motion4_Coll = 0x80297C90;
constexpr u32 itTrovel_80297CC4 = 0x80297CC4;
constexpr u32 itTrovel_OnAccessory = 0x80297DD8;
constexpr u32 itTrovel_Motion5_Anim = 0x80297E28;
constexpr u32 itTrovel_Motion5_Phys = 0x80297E5C;
constexpr u32 itTrovel_Motion5_Coll = 0x80297E60;
constexpr u32 itTrovel_80297E8C = 0x80297E8C;
constexpr u32 itTrovel_Motion6_Anim = 0x80297F94;
constexpr u32 itTrovel_Motion6_Phys = 0x80297FC8;
constexpr u32 itTrovel_Motion6_Coll = 0x80297FF8;
constexpr u32 itTrovel_Clanked = 0x80298060;
constexpr u32 itTrovel_Reflected = 0x802980A0;
constexpr u32 itTrovel_HitShield = 0x802980D4;
constexpr u32 itTrovel_ShieldBounced = 0x80298114;
constexpr u32 itTrovel_EvtUnk = 0x80298148;
}  // namespace at

namespace it = item;

// The attribute block (kind data +4).
namespace attr {
constexpr u32 countdown = 0x00;   // f32, its start value
constexpr u32 release_at = 0x04;  // f32, the countdown value of the release
}  // namespace attr

constexpr FlagBit kOpened{0xDD4, 0x80};
constexpr FlagBit kReleased{0xDD4, 0x40};

// The item core's live count of creature balls (the word +0x1C of its
// class counters).
constexpr u32 kLiveBalls = 0x804A0C80;

constexpr u32 kHeld = 2, kFlying = 3, kSliding = 4, kOpenOnGround = 5, kOpenFalling = 6;
constexpr u32 kOpenEffect = 1097, kOpenSound = 268, kSoundVolume = 127, kSoundPan = 64;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

void itTrovel_Destroyed(Cpu& cpu) {
  if (flag(cpu, item_of(cpu, cpu.regs.gpr[3]), kReleased)) return;
  set_word(cpu, kLiveBalls, word(cpu, kLiveBalls) - 1);
}

void itTrovel_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_flag(cpu, ip, kOpened, false);
  set_flag(cpu, ip, kReleased, false);
  call_from<kBody, at::itTrovel_802979D4>(cpu, {gobj});
}

void itTrovel_80297944(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  container_break::rest(cpu, gobj, item_of(cpu, gobj));
}

// An opened ball falls without restarting its animation.
void itTrovel_802979D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (flag(cpu, item_of(cpu, gobj), kOpened))
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, 1, 2});
  else
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, 1, 1});
}

// The bouncing airborne step landing in Landing; a bounce that changed the
// horizontal speed turns the ball to it.
template <u32 Landing>
void bounce_then_face(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const f64 before = f32_at(cpu, ip + it::vel);
  call_from<kBody, at::it_8026E15C>(cpu, {gobj, Landing});
  if (!fcmp_equal(cpu.regs, f32_at(cpu, ip + it::vel), before)) call_from<kBody, at::it_80272980>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// Hits, clanks and shield hits: off the floor, hitboxes off, speed damped.
void hit_reaction(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_802725D4>(cpu, {gobj});
  call_from<kBody, at::itColl_BounceOffVictim>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// The slide, facing the way the summed horizontal speeds point.
void itTrovel_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kSliding, 2});
  const f64 sum =
      ppc::fadds(f32_at(cpu, ip + it::x088), ppc::fadds(f32_at(cpu, ip + it::vel), f32_at(cpu, ip + it::x07C)));
  store_f32(cpu, ip + it::facing, fcmp_greater_or_equal(cpu.regs, sum, 0.0) ? 1.0 : -1.0);
  item::set_coll_facing(cpu, ip);
}

// Into the open State, stopped, when the ball lands or an open one loses the
// floor: an opened ball carries on, one that opens now starts its countdown,
// effect and sound; either way the release check runs every frame from then
// on. The landing also takes the open ball's collision box.
template <u32 State, bool TakesBox>
void enter_open(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  if constexpr (TakesBox) call_from<kBody, at::it_80275D5C>(cpu, {gobj, ip + it::xC0C});
  set_flag(cpu, ip, it::push_enabled, false);
  set_word(cpu, ip + it::landing_guard, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  if (flag(cpu, ip, kOpened)) {
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, State, 1});
  } else {
    store_f32(cpu, ip + it::life_timer, f32_at(cpu, attrs + attr::countdown));
    set_flag(cpu, ip, kOpened, true);
    clear_float_args_flag(cpu);
    call_from<kBody, at::efAsync_Spawn>(cpu, {gobj, ip + it::effect_queue, 0, kOpenEffect, gobj_object(cpu, gobj)});
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kOpenSound, kSoundVolume, kSoundPan});
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, State, 2});
  }
  set_word(cpu, ip + it::state_hooks, at::itTrovel_OnAccessory);
}

// The release, on the frame the countdown equals the release value; the
// released mark is the low bit of the item core's answer.
void itTrovel_OnAccessory(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (!fcmp_equal(cpu.regs, f32_at(cpu, ip + it::life_timer),
                  f32_at(cpu, item::kind_attrs(cpu, ip) + attr::release_at)))
    return;
  const u32 created = call_from<kBody, at::it_8027AB64>(cpu, {gobj});
  set_flag(cpu, ip, kReleased, (created & 1) != 0);
}

// The open states' countdown: r3 = 1 once it has run out, the count then
// left as it is.
void count_down_open(Cpu& cpu) {
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const f64 left = f32_at(cpu, ip + it::life_timer);
  if (fcmp_less_or_equal(cpu.regs, left, 0.0)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(left, 1.0));
  cpu.regs.gpr[3] = 0;
}

void itTrovel_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::itColl_BounceOffShield>(cpu, {gobj});
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

constexpr Port kPorts[] = {
    {at::itTrovel_Destroyed, itTrovel_Destroyed, rk::none},
    {at::itTrovel_Spawned, itTrovel_Spawned, rk::none},
    {at::itTrovel_80297944, itTrovel_80297944, rk::none},
    {at::itTrovel_Motion0_Anim, rt::return_zero_port, rk::r3},
    {at::itTrovel_Motion0_Phys, rt::empty_port, rk::none},
    {at::itTrovel_Motion0_Coll, ik::step_then<at::it_8026D62C, at::itTrovel_802979D4>, rk::r3},
    {at::itTrovel_802979D4, itTrovel_802979D4, rk::none},
    {at::itTrovel_Motion3_Anim, rt::return_zero_port, rk::r3},
    {at::itTrovel_Motion1_Phys, item_kind::gravity, rk::none},
    {at::itTrovel_Motion1_Coll, bounce_then_face<at::itTrovel_80297944>, rk::r3},
    {at::itTrovel_PickedUp, ik::enter_state<kHeld, 2>, rk::none},
    {at::itTrovel_Motion2_Anim, rt::return_zero_port, rk::r3},
    {at::itTrovel_Motion2_Phys, rt::empty_port, rk::none},
    {at::itTrovel_Dropped, ik::enter_state<kFlying, 6>, rk::none},
    {at::itTrovel_Thrown, ik::enter_state<kFlying, 6>, rk::none},
    {at::itTrovel_Motion3_Phys, item_shared::flight_physics, rk::none},
    {at::itTrovel_Motion3_Coll, ik::step_then<at::it_8026E414, at::itTrovel_80297CC4>, rk::r3},
    {at::itTrovel_DmgDealt, hit_reaction, rk::r3},
    {at::itTrovel_EnteredAir, itTrovel_EnteredAir, rk::none},
    {at::itTrovel_Motion4_Anim, rt::return_zero_port, rk::r3},
    {at::itTrovel_Motion4_Phys, rt::empty_port, rk::none},
    {at::itTrovel_Motion4_Coll, ik::step_then<at::it_8026E8C4, at::itTrovel_80297944, at::itTrovel_802979D4>, rk::r3},
    {at::itTrovel_80297CC4, enter_open<kOpenOnGround, true>, rk::none},
    {at::itTrovel_OnAccessory, itTrovel_OnAccessory, rk::none},
    {at::itTrovel_Motion5_Anim, count_down_open, rk::r3},
    {at::itTrovel_Motion5_Phys, rt::empty_port, rk::none},
    {at::itTrovel_Motion5_Coll, ik::step_then<at::it_8026D62C, at::itTrovel_80297E8C>, rk::r3},
    {at::itTrovel_80297E8C, enter_open<kOpenFalling, false>, rk::none},
    {at::itTrovel_Motion6_Anim, count_down_open, rk::r3},
    {at::itTrovel_Motion6_Phys, item_kind::gravity, rk::none},
    {at::itTrovel_Motion6_Coll, bounce_then_face<at::itTrovel_80297CC4>, rk::r3},
    {at::itTrovel_Clanked, hit_reaction, rk::r3},
    {at::itTrovel_Reflected, item_kind::reflected_off_floor, rk::r3},
    {at::itTrovel_HitShield, hit_reaction, rk::r3},
    {at::itTrovel_ShieldBounced, itTrovel_ShieldBounced, rk::r3},
    {at::itTrovel_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittrovel
