// The egg the egg-laying fighter's neutral special lays: it falls and rests,
// counts down (faster for every hit it takes) and then breaks with a sound
// and an effect, hidden until it is removed 40 frames later.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_state_off_floor.h"
#include "game/shared/record_launched_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itumvariegglay {
namespace {

namespace at {
// Addresses that also stand in kPorts are answered by the host code below. The others, such as
// efAsync_Spawn, serve here as targets to call.
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802F2F34 = 0x802F2F34;
constexpr u32 it_802F3020 = 0x802F3020;
constexpr u32 it_27CF_UnkMotion1_Anim = 0x802F3078;
constexpr u32 it_27CF_UnkMotion1_Phys = 0x802F3120;
constexpr u32 it_27CF_UnkMotion1_Coll = 0x802F3150;
constexpr u32 it_802F317C = 0x802F317C;
constexpr u32 it_27CF_UnkMotion0_Anim = 0x802F31B8;
constexpr u32 it_27CF_UnkMotion0_Phys = 0x802F3260;
constexpr u32 it_27CF_UnkMotion0_Coll = 0x802F3264;
constexpr u32 it_802F3290 = 0x802F3290;
constexpr u32 it_27CF_UnkMotion2_Anim = 0x802F32F8;
constexpr u32 it_27CF_Logic114_DmgReceived = 0x802F3330;
constexpr u32 it_27CF_Logic114_EvtUnk = 0x802F3374;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
}  // namespace at

namespace it = item;

// The laying fighter's record (r4 of the spawn).
namespace lay {
// Byte offsets into the record: pos and vel take 12 bytes each, room for three singles, so the
// countdown starts at 24.
constexpr u32 pos = 0;
constexpr u32 vel = 12;
constexpr u32 countdown = 24;      // f32
constexpr u32 facing = 28;         // f32
constexpr u32 damage_factor = 32;  // f32
constexpr u32 xC98 = 36;           // f32, for the item's +0xC98
constexpr u32 kind = 40;           // u32
}  // namespace lay

// Written once at the spawn and read back for each hit, so every egg carries its own factor.
constexpr u32 kDamageFactor = 0xDD4;  // f32, the egg's own variable
constexpr u32 kXC98 = 0xC98;

// State numbers handed to Item_80268E5C. They match the digit in the UnkMotion names, which ties
// each state to its rows in kPorts.
constexpr u32 kResting = 0, kFalling = 1, kBroken = 2;
// Stack frame sizes in bytes, with the offset from r1 at which a local lies inside its frame.
constexpr u32 kSpawnFrame = 104, kSpawnDesc = 20;
constexpr u32 kCountdownFrame = 40, kEffectFrameSlot = 28;
constexpr u32 kRestFrame = 8, kBreakFrame = 32, kDamageFrame = 24;

constexpr u32 kBreakSound = 280088, kBreakEffect = 1231, kEffectArg = 4;
constexpr f64 kBrokenCountdown = 40.0;
constexpr u32 kHideModel = 0x10;

void it_802F2F34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // r4 is copied before the first call, because calls carry their own arguments in the same
  // registers. r1 is read after frame_enter, so the descriptor lies inside the new frame.
  const u32 a = cpu.regs.gpr[4], d = cpu.regs.gpr[1] + kSpawnDesc;
  const u32 gobj = record_launched_spawn::fill_and_create(cpu, d, rt::read32(cpu, a + lay::kind), a + lay::pos,
                                                          f32_at(cpu, a + lay::facing), a + lay::vel, 0);
  // Without an item there is no user data to fill, so the spawn ends before gobj_user_data is
  // asked for any.
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + kDamageFactor, f32_at(cpu, a + lay::damage_factor));
  store_f32(cpu, ip + kXC98, f32_at(cpu, a + lay::xC98));
  // The egg gets its factor and countdown before it enters the falling state, whose first
  // countdown step needs both the timer and a valid item.
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, a + lay::countdown)});
  call_from<kBody, at::it_802F3020>(cpu, {gobj});
}

// One frame off the countdown; once it is out the egg breaks with its sound
// and effect. r3 = 0: the egg stays.
void countdown_step(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCountdownFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The decrement comes before the test, so a timer of 1.0 becomes 0.0 and the egg breaks in that
  // same step; 1.5 becomes 0.5 and lasts one step more. Resting and falling eggs share this
  // function, so the count runs in both states.
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 frame_slot = cpu.regs.gpr[1] + kEffectFrameSlot;
  // The effect call takes this 1.0 by address, so the slot must stay inside the frame that is live
  // during the call.
  store_f32(cpu, frame_slot, 1.0);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kBreakSound, 127, 64});
  // The flag tells the callee that no float arguments sit in registers, which fits the 1.0 being
  // passed through memory. It is set right before the call because the sound call may change it.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(
      cpu, {gobj, ip + it::effect_queue, kEffectArg, kBreakEffect, gobj_object(cpu, gobj), frame_slot});
  // Sound and effect are started first, while the egg is still in its old state; this call then
  // hides the model and moves it to kBroken.
  call_from<kBody, at::it_802F3290>(cpu, {gobj});
  // Zero even after the break: the item has to live on, hidden, until the broken state's own
  // lifetime step ends it.
  cpu.regs.gpr[3] = 0;
}

void it_802F317C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRestFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Resting has an empty physics port, so the speed left from the fall is cleared here, before the
  // state changes. life_timer is not touched, so landing does not restart the countdown.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kResting, 2});
}

void it_802F3290(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBreakFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  // Replaces whatever the countdown left behind: a timer at -0.5 becomes 40.0, and from then on
  // the same field measures the broken state.
  store_f32(cpu, ip + it::life_timer, kBrokenCountdown);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHideModel});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBroken, 2});
}

// A hit takes its damage times the factor off the countdown; the break
// waits for the next countdown step.
void it_27CF_Logic114_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDamageFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The damage sum is a signed integer; it is turned into a float and rounded to single before the
  // multiplication.
  const f64 damage = ppc::frsp(f64(i32(rt::read32(cpu, ip + it::hit_damage_sum))));
  // fnmsubs gives timer minus damage times factor with a single rounding. With a timer of 100,
  // damage 8 and factor 1.5 the result is 88. It may fall below zero, which countdown_step treats
  // like zero.
  store_f32(cpu, ip + it::life_timer,
            ppc::fnmsubs(damage, f32_at(cpu, ip + kDamageFactor), f32_at(cpu, ip + it::life_timer)));
  // Zero keeps the item, even when this hit has used up the countdown.
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Each row ties a guest address to its host function and says whether r3 carries a result. The two
// collision rows link the states: falling can lead to it_802F317C and rest, resting can lead back
// to it_802F3020 and the fall.
constexpr Port kPorts[] = {
    {at::it_802F2F34, it_802F2F34, rk::none},
    {at::it_802F3020, item_kind::enter_state_off_floor<kFalling>, rk::none},
    {at::it_27CF_UnkMotion1_Anim, countdown_step, rk::r3},
    {at::it_27CF_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::it_27CF_UnkMotion1_Coll, item_kind::step_then<at::it_8026E15C, at::it_802F317C>, rk::r3},
    {at::it_802F317C, it_802F317C, rk::none},
    {at::it_27CF_UnkMotion0_Anim, countdown_step, rk::r3},
    {at::it_27CF_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::it_27CF_UnkMotion0_Coll, item_kind::step_then<at::it_8026D62C, at::it_802F3020>, rk::r3},
    {at::it_802F3290, it_802F3290, rk::none},
    {at::it_27CF_UnkMotion2_Anim, item_kind::lifetime_step, rk::r3},
    {at::it_27CF_Logic114_DmgReceived, it_27CF_Logic114_DmgReceived, rk::r3},
    {at::it_27CF_Logic114_EvtUnk, item_shared::evt_unk, rk::none},
};
// Rows must stay sorted by address; a new one goes in its numeric place or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itumvariegglay
