// The creature that stops with an effect and a sound as soon as it lands or
// its fall is over, pauses for one animation, then flies off to a side drawn
// at random until it is above the blast zone's top.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_it_kinds_itsivvy {
namespace {

namespace at {
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 itSivvy_Logic22_Spawned = 0x802D3B18;
constexpr u32 it_802D3B6C = 0x802D3B6C;
constexpr u32 it_802D3B8C = 0x802D3B8C;
constexpr u32 it_802D3BE0 = 0x802D3BE0;
constexpr u32 itSivvy_UnkMotion1_Anim = 0x802D3C50;
constexpr u32 itSivvy_UnkMotion1_Phys = 0x802D3C90;
constexpr u32 itSivvy_UnkMotion1_Coll = 0x802D3C94;
constexpr u32 it_802D3C9C = 0x802D3C9C;
constexpr u32 itSivvy_UnkMotion2_Anim = 0x802D3D28;
constexpr u32 itSivvy_UnkMotion2_Phys = 0x802D3D6C;
constexpr u32 itSivvy_UnkMotion2_Coll = 0x802D3D8C;
constexpr u32 it_802D3D94 = 0x802D3D94;
constexpr u32 itSivvy_UnkMotion0_Anim = 0x802D3E08;
constexpr u32 itSivvy_UnkMotion0_Phys = 0x802D3E2C;
constexpr u32 itSivvy_UnkMotion0_Coll = 0x802D3ED0;
}  // namespace at

constexpr u32 kStopEffect = 1131;
constexpr f32 kStopEffectScale = 2.8f;
constexpr u32 kStopSound = 10025, kVolume = 127, kPan = 64;
// State number of the pause, entered from the landing and from the end of the fall alike.
constexpr u32 kPause = 1;
// Guest stack sizes in bytes, one for each handler that opens a frame here.
constexpr u32 kLandingFrame = 24, kPauseFrame = 32, kFallFrame = 40;

// Shared by both ways into the pause, so effect and state change cannot drift apart. The effect is
// requested first, on the object's own joint, while the creature is still in its old state.
void pause_with_effect(Cpu& cpu, u32 gobj, u32 ip) {
  call_with_floats(cpu, at::it_8027ADEC, {kStopEffect, gobj, gobj_object(cpu, gobj)}, {kStopEffectScale});
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, kPause);
}

void play_stop_sound(Cpu& cpu, u32 ip) { call_from<kBody, at::Item_8026AE84>(cpu, {ip, kStopSound, kVolume, kPan}); }

// The landing path, passed by address to the release landing step in kPorts. It ends with the
// sound, after it_802D3BE0 has started the effect and entered the pause. ip is fetched before the
// calls because r3 no longer holds gobj reliably after them.
void it_802D3B8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLandingFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802D3BE0>(cpu, {gobj});
  play_stop_sound(cpu, ip);
}

// Effect and state change without the sound; whoever calls this address has to play the sound, as
// it_802D3B8C does.
void it_802D3BE0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPauseFrame);
  const u32 gobj = cpu.regs.gpr[3];
  pause_with_effect(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The path for a fall that ends without a landing. Nothing happens while it_8027A09C returns 0.
// After that it runs the same sequence as it_802D3B8C, calling the helper directly instead of
// going through it_802D3BE0.
void itSivvy_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  pause_with_effect(cpu, gobj, ip);
  play_stop_sound(cpu, ip);
}

namespace rk = rt::return_kind;

// The addresses given as template arguments link the states: the spawn row leads to it_802D3D94
// and state 0, the end of the pause animation leads to it_802D3C9C, and that handler starts the
// departure. Replacing one of these handlers means keeping its address, or the link breaks.
constexpr Port kPorts[] = {
    {at::itSivvy_Logic22_Spawned, creature::face_nowhere_then_release<at::it_802D3D94>, rk::none},
    {at::it_802D3B6C, creature::forget_departing, rk::none},
    {at::it_802D3B8C, it_802D3B8C, rk::none},
    {at::it_802D3BE0, it_802D3BE0, rk::none},
    {at::itSivvy_UnkMotion1_Anim, creature::on_animation_end_then<at::it_802D3C9C>, rk::r3},
    {at::itSivvy_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itSivvy_UnkMotion1_Coll, creature::returns_zero, rk::r3},
    {at::it_802D3C9C, creature::depart_random_side, rk::none},
    {at::itSivvy_UnkMotion2_Anim, creature::above_blast_zone_top, rk::r3},
    {at::itSivvy_UnkMotion2_Phys, creature::rise_acceleration, rk::none},
    {at::itSivvy_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::it_802D3D94, creature::airborne_enter_state0_posed, rk::none},
    {at::itSivvy_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itSivvy_UnkMotion0_Phys, itSivvy_UnkMotion0_Phys, rk::none},
    {at::itSivvy_UnkMotion0_Coll, creature::release_landing_step<at::it_802D3B8C>, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

// Must run before guest code calls these addresses, since it is what ties them to the handlers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsivvy
