// The creature that lands, stands, then shoots bursts from two muzzles in
// turn, each shot pushing it back, and leaves; and its shot (kind 192),
// which grows to full size while its life runs down and ends on the stage.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/collision_by_mode.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_launch.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_end_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_vantor_it_kinds_itbrumek {
namespace {

namespace at {
// Runs a creature item and the shot it fires as guest-callable ports, each bound to its address in
// kPorts and working on guest registers and memory through cpu. Creation clears the burst
// variables and enters the falling state 3. Landing leads to standing, the end of that animation
// to shooting, and the last shooting animation to leaving. While shooting, a hook waits for the
// script's flag, fires through it_802CAB10 and sets a recoil speed, which the physics callback
// brakes. The burst count, muzzle side and recoil values live in the item record and last across
// state changes.
constexpr u32 lbAudioAx_800263E8 = 0x800263E8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80279C48 = 0x80279C48;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 it_802CA49C = 0x802CA49C;
constexpr u32 it_802CA534 = 0x802CA534;
constexpr u32 it_802CA538 = 0x802CA538;
constexpr u32 it_802CA558 = 0x802CA558;
constexpr u32 it_802CA58C = 0x802CA58C;
constexpr u32 it_802CA5D8 = 0x802CA5D8;
constexpr u32 it_802CA618 = 0x802CA618;
constexpr u32 it_802CA654 = 0x802CA654;
constexpr u32 it_802CA6A0 = 0x802CA6A0;
constexpr u32 itBrumek_UnkMotion1_Anim = 0x802CA724;
constexpr u32 itBrumek_UnkMotion1_Phys = 0x802CA7FC;
constexpr u32 itBrumek_UnkMotion1_Coll = 0x802CA890;
constexpr u32 it_802CA8DC = 0x802CA8DC;
constexpr u32 it_802CA938 = 0x802CA938;
constexpr u32 itBrumek_UnkMotion2_Anim = 0x802CA984;
constexpr u32 itBrumek_UnkMotion2_Phys = 0x802CA9B8;
constexpr u32 itBrumek_UnkMotion2_Coll = 0x802CA9F4;
constexpr u32 it_802CAA40 = 0x802CAA40;
constexpr u32 itBrumek_UnkMotion3_Anim = 0x802CAAA4;
constexpr u32 itBrumek_UnkMotion3_Phys = 0x802CAAC8;
constexpr u32 itBrumek_UnkMotion3_Coll = 0x802CAAE8;
constexpr u32 it_802CAB10 = 0x802CAB10;
constexpr u32 it_2725_Logic31_Spawned = 0x802CACD0;
constexpr u32 itBrumek_Logic31_HitShield = 0x802CADC0;
constexpr u32 itBrumek_Logic31_DmgDealt = 0x802CADC8;
constexpr u32 itBrumek_Logic31_EvtUnk = 0x802CADD0;
constexpr u32 it_802CADF0 = 0x802CADF0;
constexpr u32 it_802CAE60 = 0x802CAE60;
constexpr u32 it_802CAE94 = 0x802CAE94;
constexpr u32 it_802CAFB4 = 0x802CAFB4;
}  // namespace at

namespace it = item;

// Brumek's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x00;   // f32
constexpr u32 shot_count = 0x04;    // s32, shooting animations after the first
constexpr u32 muzzle_x = 0x08;      // f32, times the facing
constexpr u32 muzzle_y = 0x0C;      // f32
constexpr u32 muzzle_z = 0x10;      // f32, times the facing, its sign by the muzzle
constexpr u32 shot_speed = 0x14;    // f32, times the facing
constexpr u32 recoil_speed = 0x18;  // f32
constexpr u32 recoil_decel = 0x1C;  // f32
}  // namespace attr

// The shot's attribute block.
namespace shot_attr {
constexpr u32 life = 0x00;  // f32 frames
}  // namespace shot_attr

// Brumek's variables.
constexpr u32 kShotsLeft = 0xE34;                // s32, -1 until the first shooting state
constexpr u32 kMuzzleSide = 0xE38;               // u32, 0 or 1
constexpr u32 kRecoilSpeed = 0xE3C;              // f32
constexpr u32 kRecoilDecel = 0xE40;              // f32
constexpr FlagBit kShotRequest{it::xDBC, 0x80};  // raised by the animation script
// The bit pattern of -1. The countdown stops at 0 and cannot come back to this value, so the burst
// is loaded once per creature.
constexpr u32 kNotYetShooting = 0xFFFFFFFF;

// The falling state 3 has no name here: it appears only as the template argument of the port at
// it_802CAA40. The shot passes kStanding too, for its own state 0.
constexpr u32 kStanding = 0, kShooting = 1, kLeaving = 2;
constexpr u32 kShotKind = 192;
constexpr u32 kAppearSound = 10014, kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kShotSoundForward = 10013, kShotSoundBack = 10012;
constexpr u32 kShotEffect = 1130;
constexpr f64 kShotEffectDivisor = 1.2;
// Widened from a single, so storing it back with store_f32 gives exactly the single-precision 0.2.
constexpr f64 kShotStartScale = f64(0.2f);
constexpr f64 kShotGrowth = 0.06;  // a double constant: each step is a double add

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D55D0, 0x804D55D8, 0};
constexpr u32 kVectorExpression = 0x803F7B08;
constexpr u32 kSetScaleLine = 760, kGetScaleLine = 823;

// Where the functions keep their locals, from r1.
constexpr u32 kShotDesc = 0x18;
// Each offset holds three floats: kSpawnScale covers r1+0x10 to r1+0x1B in a 40-byte frame,
// kGrowScale r1+0x0C to r1+0x17 in a 32-byte one. Frame size and offset have to change together.
constexpr u32 kSpawnScale = 0x10, kGrowScale = 0x0C;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

void enter(Cpu& cpu, u32 gobj, u32 ip, u32 state) { creature::enter_state_pausing_effects_steps(cpu, gobj, ip, state); }

// The first shooting state loads the burst from the attributes; every one
// installs the shooting hook.
void enter_shooting(Cpu& cpu, u32 gobj, u32 ip) {
  // With a shot_count of 2, only the first entry finds -1 and loads the 2. Later entries find 1 or
  // 0 and skip the block, so the count goes on falling instead of starting again.
  if (word(cpu, ip + kShotsLeft) == kNotYetShooting) {
    const u32 attrs = item::kind_attrs(cpu, ip);
    set_word(cpu, ip + kShotsLeft, word(cpu, attrs + attr::shot_count));
    store_f32(cpu, ip + kRecoilSpeed, f32_at(cpu, attrs + attr::recoil_speed));
    store_f32(cpu, ip + kRecoilDecel, f32_at(cpu, attrs + attr::recoil_decel));
  }
  enter(cpu, gobj, ip, kShooting);
  // Written after the state change, so the hook is in place whatever that change does to the hook
  // word.
  set_word(cpu, ip + it::state_hooks, at::it_802CA8DC);
}

// ---- Brumek ----

void it_802CA49C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_80279C48>(cpu, {gobj});
  // The -1 is what makes enter_shooting load the attributes. A 0 here would skip the load, leave
  // the recoil at 0.0 and end the burst after a single animation.
  set_word(cpu, ip + kShotsLeft, kNotYetShooting);
  set_flag(cpu, ip, kShotRequest, false);
  set_word(cpu, ip + kMuzzleSide, 0);
  store_f32(cpu, ip + kRecoilSpeed, 0.0);
  store_f32(cpu, ip + kRecoilDecel, 0.0);
  // The scale travels as a float argument and is handed over before the falling state begins,
  // whose animation port is creature::grow_in.
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::it_802CAA40>(cpu, {gobj});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kAppearSound, kSoundVolume, kSoundPan});
}

// Reached when the standing animation ends, through the port at it_802CA5D8. It is the entry that
// finds the count still at -1.
void it_802CA6A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_shooting(cpu, gobj, item_of(cpu, gobj));
}

// At each end of the shooting animation: another one while shots are left,
// else a stop and the leaving state; r3 = 0.
void itBrumek_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    const i32 left = i32(word(cpu, ip + kShotsLeft));
    // With shot_count 2 the ends see 2, 1 and 0: two repeats and then the leaving state, three
    // animations in all. A count of 0 or less still gives the one animation that has just ended.
    if (left < 1) {
      set_word(cpu, ip + kShotsLeft, 0);
      // The braking runs only in the shooting state's physics, so sideways speed left over from
      // the last shot is cleared before that state is left.
      store_f32(cpu, ip + it::vel, 0.0);
      call_from<kBody, at::it_802CA938>(cpu, {gobj});
    } else {
      // Stored before enter_shooting reads it. As left is at least 1 here, the new count is 0 or
      // more and cannot be taken for the -1 that reloads the burst.
      set_word(cpu, ip + kShotsLeft, u32(left - 1));
      enter_shooting(cpu, gobj, ip);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// The recoil brakes while the speed still points away from the facing.
void itBrumek_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  const f64 v = f32_at(cpu, ip + it::vel);
  if (!fcmp_equal(r, v, 0.0)) {
    const f64 facing = f32_at(cpu, ip + it::facing);
    // Opposite signs of speed and facing mean the creature is still sliding backwards. With facing
    // 1.0, speed -0.5 and a decel of 0.2 the steps give -0.3, -0.1 and 0.1; the signs then agree
    // and the braking ends.
    const bool away = fcmp_greater(r, v, 0.0) ? fcmp_less_or_equal(r, facing, 0.0)
                                              : fcmp_less_or_equal(r, v, 0.0) && fcmp_greater(r, facing, 0.0);
    // The facing supplies the sign, so one positive decel brakes in both directions. The fused
    // multiply-add rounds once.
    if (away) store_f32(cpu, ip + it::vel, ppc::fmadds(f32_at(cpu, ip + kRecoilDecel), facing, v));
  }
  if (word(cpu, ip + it::coll_mode) == 1) item_shared::fall_by_attributes(cpu, gobj);
}

// The hook that enter_shooting installs. Clearing the flag at the end makes one request give one
// attempt at a shot. The recoil replaces the speed rather than adding to it, so a shot during the
// braking starts again from the full recoil speed. It is applied even when it_802CAB10 spawned
// nothing, since that function reports no result.
void it_802CA8DC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (!flag(cpu, ip, kShotRequest)) return;
  call_from<kBody, at::it_802CAB10>(cpu, {gobj});
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + kRecoilSpeed), ppc::fneg(f32_at(cpu, ip + it::facing))));
  set_flag(cpu, ip, kShotRequest, false);
}

void it_802CA938(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter(cpu, gobj, item_of(cpu, gobj), kLeaving);
}

// One shot from the current muzzle, then the other muzzle's turn; the
// sound only for a shot made.
void it_802CAB10(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The descriptor has to lie in guest memory, because the spawn call receives its guest address.
  const u32 desc = cpu.regs.gpr[1] + kShotDesc;
  const f64 facing = f32_at(cpu, ip + it::facing);
  creature::launch_point(cpu, desc, ip, f32_at(cpu, attrs + attr::muzzle_x), facing,
                         f32_at(cpu, attrs + attr::muzzle_y));
  const f64 muzzle_z = f32_at(cpu, attrs + attr::muzzle_z);
  // With muzzle_z 2.0 and facing -1.0, side 0 moves z by -2.0 and side 1 by 2.0. Side 0 rounds
  // once in the fused step, while side 1 rounds the product to single before adding it. Merging
  // the two branches could change the last bit of the position.
  if (word(cpu, ip + kMuzzleSide) == 0) {
    store_f32(cpu, desc + d::pos + 8, ppc::fmadds(muzzle_z, facing, f32_at(cpu, desc + d::pos + 8)));
  } else {
    const f64 offset = ppc::fmuls(muzzle_z, facing);
    store_f32(cpu, desc + d::pos + 8, ppc::fmadds(-1.0, offset, f32_at(cpu, desc + d::pos + 8)));
  }
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, desc + d::x14});
  store_f32(cpu, desc + d::facing, f32_at(cpu, ip + it::facing));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  creature::launch_along_facing(cpu, desc, f32_at(cpu, attrs + attr::shot_speed), f32_at(cpu, ip + it::facing));
  set_word(cpu, desc + d::kind, kShotKind);
  // The side flips before the spawn is tried, so an attempt that yields no item passes the turn on
  // as well.
  set_word(cpu, ip + kMuzzleSide, word(cpu, ip + kMuzzleSide) ^ 1);
  creature::launched_by(cpu, desc, ip, gobj);
  set_word(cpu, desc + d::hit_group, 0);
  if (call_from<kBody, at::Item_80268B18>(cpu, {desc}) == 0) return;
  // An exact comparison: every facing other than 1.0 takes the back sound.
  const bool forward = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0);
  // These eight words fill r3 to r10, the integer argument registers of the PowerPC calling
  // convention. That is why args continues at 11, counts f1 as used and puts the last two words on
  // the guest stack in order.
  set_args(cpu, {gobj, 1, forward ? kShotSoundForward : kShotSoundBack, 127, 127, 0, 127, 60});
  cpu.regs.fpr[1] = {3.0, 3.0};
  rt::GuestArgs args;
  args.next_gpr = 11;
  args.next_fpr = 2;
  rt::push_stack_word(args, 0);
  rt::push_stack_word(args, 0xFFFFFFFF);
  rt::call_indirect(cpu, at::lbAudioAx_800263E8, std::move(args));
}

// ---- The shot ----

void it_2725_Logic31_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, item::kind_attrs(cpu, ip) + shot_attr::life));
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::it_802CADF0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  const u32 scale = cpu.regs.gpr[1] + kSpawnScale;
  // The vector is built in guest memory because the joint setter takes its address. All three
  // components start equal and later grow by equal steps, which lets it_802CAE94 test x alone.
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, scale + axis, kShotStartScale);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), tul_jobj::scale, scale, kSetScaleLine,
                                 kSetScaleLine + 1, kVectorExpression);
}

// Called by the spawn callback before the start scale is set. It starts the effect on the shot's
// root joint and then enters state 0.
void it_802CADF0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_with_floats(cpu, at::it_8027ADEC, {kShotEffect, gobj, gobj_object(cpu, gobj)}, {kShotEffectDivisor});
  enter(cpu, gobj, ip, kStanding);
}

// Grows the model by a fixed step until its scale x reaches 1.0.
void it_802CAE94(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 root = gobj_object(cpu, cpu.regs.gpr[3]);
  // From 0.2 in steps of 0.06, the 13th step gives about 0.98, which is still below 1.0, so a 14th
  // follows and the growth ends near 1.04.
  if (!fcmp_less(cpu.regs, f32_at(cpu, root + tul_jobj::scale), 1.0)) return;
  const u32 scale = cpu.regs.gpr[1] + kGrowScale;
  get_joint_vector3<kBody, 0>(cpu, kJointTexts, root, tul_jobj::scale, scale, kGetScaleLine, kGetScaleLine + 1,
                              kVectorExpression);
  // The sum is formed in double and then rounded to single. Using a single-precision 0.06 or a
  // single add could give a different last bit.
  for (const u32 axis : {0u, 4u, 8u})
    store_f32(cpu, scale + axis, ppc::frsp(ppc::fadd(f32_at(cpu, scale + axis), kShotGrowth)));
  set_joint_vector3<kBody, 0, 2>(cpu, kJointTexts, root, tul_jobj::scale, scale, kSetScaleLine, kSetScaleLine + 1,
                                 kVectorExpression);
}

namespace rk = rt::return_kind;

// Each row ties a guest address to its port and says whether r3 carries a result. Template
// arguments name the follow-up: the row of it_802CA558 stops the creature and goes on to
// it_802CA58C, which enters standing. Standing, shooting and leaving share one collision handler.
constexpr Port kPorts[] = {
    {at::it_802CA49C, it_802CA49C, rk::none},
    {at::it_802CA534, creature::returns_at_once, rk::none},
    {at::it_802CA538, creature::forget_departing, rk::none},
    {at::it_802CA558, creature::stop_then<at::it_802CA58C, 32>, rk::none},
    {at::it_802CA58C, creature::enter_state_pausing_effects<0>, rk::none},
    {at::it_802CA5D8, creature::on_animation_end_then<at::it_802CA6A0>, rk::r3},
    {at::it_802CA618, creature::gravity_while_airborne, rk::none},
    {at::it_802CA654, item_kind::collide_by_mode<at::it_802CA534>, rk::r3},
    {at::it_802CA6A0, it_802CA6A0, rk::none},
    {at::itBrumek_UnkMotion1_Anim, itBrumek_UnkMotion1_Anim, rk::r3},
    {at::itBrumek_UnkMotion1_Phys, itBrumek_UnkMotion1_Phys, rk::none},
    {at::itBrumek_UnkMotion1_Coll, item_kind::collide_by_mode<at::it_802CA534>, rk::r3},
    {at::it_802CA8DC, it_802CA8DC, rk::none},
    {at::it_802CA938, it_802CA938, rk::none},
    {at::itBrumek_UnkMotion2_Anim, creature::ends_with_animation, rk::r3},
    {at::itBrumek_UnkMotion2_Phys, creature::gravity_while_airborne, rk::none},
    {at::itBrumek_UnkMotion2_Coll, item_kind::collide_by_mode<at::it_802CA534>, rk::r3},
    {at::it_802CAA40, creature::airborne_enter_state_pausing_effects<3>, rk::none},
    {at::itBrumek_UnkMotion3_Anim, creature::grow_in, rk::r3},
    {at::itBrumek_UnkMotion3_Phys, creature::falling_step, rk::none},
    {at::itBrumek_UnkMotion3_Coll, creature::release_landing_step<at::it_802CA558>, rk::r3},
    {at::it_802CAB10, it_802CAB10, rk::none},
    {at::it_2725_Logic31_Spawned, it_2725_Logic31_Spawned, rk::none},
    {at::itBrumek_Logic31_HitShield, rt::return_one_port, rk::r3},
    {at::itBrumek_Logic31_DmgDealt, creature::returns_zero, rk::r3},
    {at::itBrumek_Logic31_EvtUnk, creature::forget_departing, rk::none},
    {at::it_802CADF0, it_802CADF0, rk::none},
    {at::it_802CAE60, creature::count_down_then_test, rk::r3},
    {at::it_802CAE94, it_802CAE94, rk::none},
    {at::it_802CAFB4, item_kind::pass_on<at::it_8026DFB0>, rk::r3},
};
// Stops the build when a row is put in out of address order.
static_assert(ascending(kPorts));

}  // namespace

// The unit's one name outside the anonymous namespace. The enclosing namespace keeps it apart from
// the same name in other units.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbrumek
