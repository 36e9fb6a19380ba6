// The creature that hops out of its fall with a burst, then flies up and
// away with a second burst each time its flight animation starts over, until
// it is above the blast zone's top.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itmorrak {
namespace {

namespace at {
// These are guest addresses. Those that kPorts lists are implemented in this unit; the rest are
// called through call_from or call_with_floats, which load the argument registers. An address can
// serve both ways: itMorrak_Logic6_Spawned calls it_802CC944 by address, and kPorts binds that
// same address to a shared creature callback.
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 it_8026E7E0 = 0x8026E7E0;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 itMorrak_Logic6_Spawned = 0x802CC6E4;
constexpr u32 it_802CC740 = 0x802CC740;
constexpr u32 itMorrak_Logic6_EvtUnk = 0x802CC744;
constexpr u32 itMorrak_UnkMotion1_Anim = 0x802CC764;
constexpr u32 itMorrak_UnkMotion1_Phys = 0x802CC7A4;
constexpr u32 itMorrak_UnkMotion1_Coll = 0x802CC7A8;
constexpr u32 it_802CC7D4 = 0x802CC7D4;
constexpr u32 it_802CC7D8 = 0x802CC7D8;
constexpr u32 itMorrak_UnkMotion2_Anim = 0x802CC860;
constexpr u32 itMorrak_UnkMotion2_Phys = 0x802CC91C;
constexpr u32 itMorrak_UnkMotion2_Coll = 0x802CC93C;
constexpr u32 it_802CC944 = 0x802CC944;
constexpr u32 itMorrak_UnkMotion0_Anim = 0x802CC9B8;
constexpr u32 itMorrak_UnkMotion0_Phys = 0x802CC9DC;
constexpr u32 itMorrak_UnkMotion0_Coll = 0x802CCA8C;
}  // namespace at

namespace it = item;

// The attribute block (kind data +4).
namespace attr {
// Offsets count from the block that item::kind_attrs returns, not from the Item record, so they
// are added to attrs and never to ip.
constexpr u32 start_scale = 0x00;       // f32
constexpr u32 hop_speed = 0x04;         // f32, velocity y as the fall ends
constexpr u32 rise_start_speed = 0x08;  // f32, velocity y on each flight start
}  // namespace attr

constexpr u32 kHopEffect = 1124, kFlightEffect = 1123;
constexpr f32 kEffectScale = 1.1f;
// Numbers handed to the state entry; the start state, 0, is entered through it_802CC944 instead.
constexpr u32 kHop = 1, kFlight = 2;
constexpr FlagBit kActing = it::vel_env_refreshed;  // set once the fall is over
constexpr u32 kSetUpFrame = 24, kStepFrame = 40;

// Clears the facing and one more word first, then enters state 0 and last passes the start scale
// on in f1.
void itMorrak_Logic6_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSetUpFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + it::xDAC, 0);
  call_from<kBody, at::it_802CC944>(cpu, {gobj});
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
}

// The flight's burst at the root joint, its start speed, the flight state.
void start_flight(Cpu& cpu, u32 gobj, u32 ip, u32 attrs) {
  // The burst is made before the speed and the state change. Only y of the velocity is replaced,
  // so x and z carry over from one flight start to the next.
  call_with_floats(cpu, at::it_8027ADEC, {kFlightEffect, gobj, gobj_object(cpu, gobj)}, {kEffectScale});
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, attrs + attr::rise_start_speed));
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, kFlight);
}

// kPorts gives this address to the state 1 animation callback, which makes it the step from the
// hop into the first flight.
void it_802CC7D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  start_flight(cpu, gobj, ip, item::kind_attrs(cpu, ip));
}

// The flight starts over with each end of its animation; r3 = 1 once the
// creature is above the blast zone's top.
void itMorrak_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // A result of 0 counts as the end of the animation; restarting resets the vertical speed as well
  // as the state.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) start_flight(cpu, gobj, ip, attrs);
  // The height test follows the restart, so one call can both start a new flight and report 1. The
  // top comes back in f1 and is read before another call can replace it.
  call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
  // The test is strict: with the top at 200, a y of 200 gives 0 and a y of 200.5 gives 1.
  cpu.regs.gpr[3] = fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, ip + it::pos + 4)) ? 1 : 0;
}

void itMorrak_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // A result of 0 leaves the creature in its fall with nothing changed, so the burst and the hop
  // happen only on the call that reports otherwise.
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_with_floats(cpu, at::it_8027ADEC, {kHopEffect, gobj, gobj_object(cpu, gobj)}, {kEffectScale});
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  // Written after it_80273454 and just before the state entry, so the hop begins with exactly
  // hop_speed whatever the fall's speed was.
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, attrs + attr::hop_speed));
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, kHop);
  set_flag(cpu, ip, kActing, true);
}

namespace rk = rt::return_kind;

// Each row ties a guest address to the host function that stands for it and says whether r3
// carries a result. The template arguments are guest addresses too: the hop's collision row names
// it_802CC7D4, which has its own row just below.
constexpr Port kPorts[] = {
    {at::itMorrak_Logic6_Spawned, itMorrak_Logic6_Spawned, rk::none},
    {at::it_802CC740, creature::returns_at_once, rk::none},
    {at::itMorrak_Logic6_EvtUnk, creature::forget_departing, rk::none},
    {at::itMorrak_UnkMotion1_Anim, creature::on_animation_end_then<at::it_802CC7D8>, rk::r3},
    {at::itMorrak_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itMorrak_UnkMotion1_Coll, item_kind::step_then<at::it_8026E7E0, at::it_802CC7D4>, rk::r3},
    {at::it_802CC7D4, creature::returns_at_once, rk::none},
    {at::it_802CC7D8, it_802CC7D8, rk::none},
    {at::itMorrak_UnkMotion2_Anim, itMorrak_UnkMotion2_Anim, rk::r3},
    {at::itMorrak_UnkMotion2_Phys, creature::rise_acceleration, rk::none},
    {at::itMorrak_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::it_802CC944, creature::airborne_enter_state0_posed, rk::none},
    {at::itMorrak_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itMorrak_UnkMotion0_Phys, itMorrak_UnkMotion0_Phys, rk::none},
    {at::itMorrak_UnkMotion0_Coll, creature::release_landing_step<at::it_802CC740>, rk::r3},
};
// The build fails when a row is out of address order, so a new row goes where its address belongs,
// as 0x802CC7D4 stands before 0x802CC7D8.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmorrak
