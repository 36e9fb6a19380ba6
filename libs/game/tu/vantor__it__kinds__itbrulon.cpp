// The creature that turns to the nearest opponent, lands with a quake and
// plays one animation to its end, whose script asks for its effect, ends its
// effects again, and meanwhile has a random one of three sounds repeat.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/collision_by_mode.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_unit_steps.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_it_kinds_itbrulon {
namespace {

namespace at {
// Runs a creature through two states, with its animation script steering the second one through
// three shared variables. Setup clears those variables and enters state 1, in which the creature
// grows in and falls; its landing step calls it_802CF470, which shakes the camera and enters state
// 0. There the hook it_802CF6C8 answers the script's request for an effect and marks it running,
// and the Anim callback repeats a sound while that mark is set. Anim also clears the mark when the
// script asks for the end, and finishes the item with the animation.
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026E248 = 0x8026E248;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80279C48 = 0x80279C48;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_802CF3E0 = 0x802CF3E0;
constexpr u32 it_802CF44C = 0x802CF44C;
constexpr u32 it_802CF450 = 0x802CF450;
constexpr u32 it_802CF470 = 0x802CF470;
constexpr u32 it_802CF4D4 = 0x802CF4D4;
constexpr u32 itBrulon_UnkMotion0_Anim = 0x802CF544;
constexpr u32 itBrulon_UnkMotion0_Phys = 0x802CF640;
constexpr u32 itBrulon_UnkMotion0_Coll = 0x802CF67C;
constexpr u32 it_802CF6C8 = 0x802CF6C8;
constexpr u32 it_802CF744 = 0x802CF744;
constexpr u32 itBrulon_UnkMotion1_Anim = 0x802CF7A8;
constexpr u32 itBrulon_UnkMotion1_Phys = 0x802CF7CC;
constexpr u32 itBrulon_UnkMotion1_Coll = 0x802CF7EC;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// Counts down only while the effect is marked running, and is reloaded from the period attribute
// after each sound.
constexpr u32 kSoundCountdown = 0xE34;  // s32
constexpr u32 kSoundPeriod = 0x04;      // attribute, s32
constexpr u32 kStartScale = 0x00;       // attribute, f32

// The script variables: 0 asks for the effect, 1 for the end of the
// effects, 2 marks the effect running.
constexpr u32 kEffectRequest = it::xDAC, kEffectsEnd = it::xDB0, kEffectRunning = it::xDB4;

constexpr u32 kQuake = 4, kLandingSound = 9, kEffect = 1128, kEffectSound = 10049, kRepeatSound = 10050;
constexpr u32 kVolume = 127, kPan = 64;
constexpr u32 kFrameSetup = 48, kFrameLanding = 32, kFrameSmall = 24, kFrameAnim = 32, kFrameHook = 32;
constexpr u32 kEffectScale = 0x14;  // f32 1.0 in the hook's frame

void it_802CF3E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSetup);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_80279C48>(cpu, {gobj});
  // The script variables are requests that stay set until code clears them, so they start at 0 to
  // keep an effect or its end from being acted on before the script asks.
  set_word(cpu, ip + it::xDAC, 0);
  set_word(cpu, ip + it::xDB0, 0);
  set_word(cpu, ip + it::xDB4, 0);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip) + kStartScale)});
  // Enters state 1, the fall; state 0 begins only on landing.
  call_from<kBody, at::it_802CF744>(cpu, {gobj});
}

// Reached through the landing step of state 1's collision callback, and moves the creature on to
// state 0.
void it_802CF470(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameLanding);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuake, 0});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kLandingSound, kVolume, kPan});
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802CF4D4>(cpu, {gobj});
}

void it_802CF4D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
  // The hook is stored as a guest address, which kPorts ties to the function below.
  set_word(cpu, ip + it::state_hooks, at::it_802CF6C8);
  // Loaded with a full period, so the first repeated sound comes that many steps after the effect
  // starts and not at once.
  set_word(cpu, ip + kSoundCountdown, word(cpu, item::kind_attrs(cpu, ip) + kSoundPeriod));
}

// The effects ended on request; the item done once the animation has ended;
// while the effect runs, a random one of three sounds each period.
void itBrulon_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameAnim);
  rt::Regs& r = cpu.regs;
  // A draw outside 0..2 would play whatever r29 held on entry.
  const u32 entry_r29 = r.gpr[29];
  const u32 gobj = r.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Handled before the animation check, so a request made on the last frame still removes the
  // effects. Clearing the request makes it act once, and clearing the running mark silences the
  // repeated sound.
  if (word(cpu, ip + kEffectsEnd) != 0) {
    set_word(cpu, ip + kEffectsEnd, 0);
    set_word(cpu, ip + kEffectRunning, 0);
    call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  }
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    r.gpr[3] = 1;
    return;
  }
  if (word(cpu, ip + kEffectRunning) == 0) {
    r.gpr[3] = 0;
    return;
  }
  // Adding ~0u subtracts 1. A countdown of 3 goes 2, 1, 0 and the sound plays on the third step.
  // The period must be at least 1, since a countdown of 0 would wrap to 0xFFFFFFFF and stay
  // silent.
  const u32 left = ppc::record(r, ppc::addc(r, word(cpu, ip + kSoundCountdown), ~0u));
  set_word(cpu, ip + kSoundCountdown, left);
  if (left != 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 draw = call_from<kBody, at::TUL_Randi>(cpu, {3});
  if (draw > 2) rt::check_unset_register(cpu);
  // Draws 0, 1 and 2 give sounds 10050, 10051 and 10052.
  const u32 sound = draw <= 2 ? kRepeatSound + draw : entry_r29;
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kVolume, kPan});
  set_word(cpu, ip + kSoundCountdown, word(cpu, attrs + kSoundPeriod));
  r.gpr[3] = 0;
}

// The effect the script asked for, at the root joint, with its sound.
void it_802CF6C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameHook);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kEffectRequest) == 0) return;
  const u32 root = gobj_object(cpu, gobj), scale = cpu.regs.gpr[1] + kEffectScale;
  store_f32(cpu, scale, 1.0);
  // Cleared so that one request makes one effect; the running mark set next is what lets Anim
  // start counting toward the repeated sound.
  set_word(cpu, ip + kEffectRequest, 0);
  set_word(cpu, ip + kEffectRunning, 1);
  // On PowerPC a variadic callee reads a condition bit to learn whether float registers carry
  // arguments. None do here, because the scale is passed by its address in this frame.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kEffect, gobj, root, scale});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kEffectSound, kVolume, kPan});
}

namespace rk = rt::return_kind;

// The entries for state 0 come before those for state 1, although the creature passes through
// state 1 first.
constexpr Port kPorts[] = {
    {at::it_802CF3E0, it_802CF3E0, rk::none},
    {at::it_802CF44C, creature::returns_at_once, rk::none},
    {at::it_802CF450, creature::forget_departing, rk::none},
    {at::it_802CF470, it_802CF470, rk::none},
    {at::it_802CF4D4, it_802CF4D4, rk::none},
    {at::itBrulon_UnkMotion0_Anim, itBrulon_UnkMotion0_Anim, rk::r3},
    {at::itBrulon_UnkMotion0_Phys, creature::gravity_while_airborne, rk::none},
    {at::itBrulon_UnkMotion0_Coll, item_kind::collide_by_mode<at::it_802CF44C, at::it_8026E248>, rk::r3},
    {at::it_802CF6C8, it_802CF6C8, rk::none},
    {at::it_802CF744, creature::airborne_enter_state_pausing_effects<1>, rk::none},
    {at::itBrulon_UnkMotion1_Anim, creature::grow_in, rk::r3},
    {at::itBrulon_UnkMotion1_Phys, creature::falling_step, rk::none},
    {at::itBrulon_UnkMotion1_Coll, creature::release_landing_step<at::it_802CF470>, rk::r3},
};
// Registration relies on a table sorted by guest address, so a new entry has to go in at its
// place.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbrulon
