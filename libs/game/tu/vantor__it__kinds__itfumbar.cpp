// The floating creature that scatters gas clouds around itself while its
// script asks for them, and the clouds of its two kinds, which slow down by
// their kind's drag until their life runs out.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_unit_steps.h"
#include "game/shared/float_call.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itfumbar {
namespace {

namespace at {
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_802CAFD4 = 0x802CAFD4;
constexpr u32 it_802CB0F4 = 0x802CB0F4;
constexpr u32 it_802CB0F8 = 0x802CB0F8;
constexpr u32 it_802CB118 = 0x802CB118;
constexpr u32 it_802CB14C = 0x802CB14C;
constexpr u32 it_802CB150 = 0x802CB150;
constexpr u32 itFumbar_UnkMotion1_Anim = 0x802CB17C;
constexpr u32 itFumbar_UnkMotion1_Phys = 0x802CB280;
constexpr u32 itFumbar_UnkMotion1_Coll = 0x802CB284;
constexpr u32 it_802CB2B0 = 0x802CB2B0;
constexpr u32 it_802CB350 = 0x802CB350;
constexpr u32 itFumbar_UnkMotion2_Anim = 0x802CB3B4;
constexpr u32 itFumbar_UnkMotion2_Phys = 0x802CB3D8;
constexpr u32 itFumbar_UnkMotion2_Coll = 0x802CB4C8;
constexpr u32 it_802CB4F0 = 0x802CB4F0;
constexpr u32 it_2725_Logic32_Spawned = 0x802CB690;
constexpr u32 it_2725_Logic33_Spawned = 0x802CB704;
constexpr u32 itFumbar_Logic33_EvtUnk = 0x802CB778;
constexpr u32 it_802CB798 = 0x802CB798;
constexpr u32 it_802CB810 = 0x802CB810;
constexpr u32 it_802CB844 = 0x802CB844;
constexpr u32 it_802CB8A4 = 0x802CB8A4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace desc_at = item_spawn_desc;

namespace var {
// Loaded with the period at set-up and again each time it runs out. it_802CB2B0 decrements first
// and then tests for exactly 0, so the converted period has to be at least 1.
constexpr u32 gas_timer = 0xE34;         // s32
// Flipped after each cloud that was really made, and a sound plays when it lands on 1. Set-up
// clears it, so the first cloud is heard, the second silent, the third heard.
constexpr u32 gas_sound_toggle = 0xE38;  // u32, 0 or 1
}  // namespace var

namespace attr {
constexpr u32 start_scale = 0x00;
constexpr u32 gas_period = 0x04;  // f32 frames
// The launch speeds, paired with the kinds: a goes with kCloudA and b with kCloudB.
constexpr u32 gas_speed_a = 0x08;
constexpr u32 gas_speed_b = 0x0C;
}  // namespace attr

// The clouds' attribute block (either kind).
namespace cloud_attr {
constexpr u32 lifetime = 0x00;
// Factors rather than amounts: the velocity is multiplied by one of them, so 1.0 would mean no
// slowing and smaller values stop the cloud sooner.
constexpr u32 drag_a = 0x04;
constexpr u32 drag_b = 0x08;
}  // namespace cloud_attr

constexpr u32 kCloudA = 193, kCloudB = 194;
// kCloudSound is the first of three consecutive sound ids, 10002 to 10004, which it_802CB4F0 picks
// from.
constexpr u32 kAppearSound = 10005, kCloudSound = 10002, kVolume = 127, kPan = 64;
constexpr u32 kFrameSetup = 40, kFrameAnim1 = 32, kFrameHook = 40, kFrameFallEnd = 40, kFrameLaunch = 144;
constexpr u32 kFrameCloudSetup = 32, kFrameCloudSpawned = 32;
// Offsets from the guest stack pointer after the frame is entered. The spawn descriptor has to fit
// between 0x18 and the end of the 144-byte launch frame, which leaves it 120 bytes.
constexpr u32 kDesc = 0x18, kEffectScale = 0x10;
constexpr u32 kGasByte = 0xDD1;
constexpr u8 kGasOn = 0x40;

// The unit's copy of the joint header's texts: rotation y at its line 660.
constexpr JointHeaderTexts kJointTexts{0x804D55E0, 0x804D55E8, 0x803F7B88};

// The bits of pi / 180 as a single, about 0.0174533, so 90 degrees becomes about 1.5708.
f64 degrees_to_radians() { return ppc::single_to_double(0x3C8EFA35); }

// Each caller passes its own guest address, which goes to the conversion together with slot 0.
template <u32 Function>
u32 gas_period(Cpu& cpu, u32 ip) {
  return u32(float_to_int<Function>(cpu, 0, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::gas_period)));
}

// Leaves the creature idle as far as gas goes: the request word is 0, so it_802CB2B0 would return
// early, and the timer holds one full period. The creature then enters state 2 through
// it_802CB350, and itFumbar_UnkMotion2_Phys later takes it on to state 1.
void it_802CAFD4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSetup);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + it::xDAC, 0);
  set_word(cpu, ip + var::gas_timer, gas_period<at::it_802CAFD4>(cpu, ip));
  set_word(cpu, ip + var::gas_sound_toggle, 0);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip) + attr::start_scale)});
  call_from<kBody, at::it_802CB350>(cpu, {gobj});
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), 0.0);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kAppearSound, kVolume, kPan});
}

void itFumbar_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameAnim1);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A zero result moves the creature to state 0 and faces the model back to rotation y 0; anything
  // else leaves the state running.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
    jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), 0.0);
  }
  // The result goes back in r3, which the calls above also use, so it is written last and on both
  // paths.
  cpu.regs.gpr[3] = 0;
}

// While the script asks for gas: a cloud of a random kind each period.
void it_802CB2B0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameHook);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Tested before the decrement, so the timer pauses while no gas is asked for. If a request ends
  // with 4 frames left, the next one waits those 4 frames, not a full period.
  if (word(cpu, ip + it::xDAC) == 0) return;
  // With a period of 8 the timer goes from 8 to 0 over eight requested calls, and the cloud comes
  // on the eighth.
  set_word(cpu, ip + var::gas_timer, word(cpu, ip + var::gas_timer) - 1);
  if (word(cpu, ip + var::gas_timer) != 0) return;
  // Reloaded before the launch, so a cloud that could not be created still costs a full period.
  set_word(cpu, ip + var::gas_timer, gas_period<at::it_802CB2B0>(cpu, ip));
  const u32 attrs = item::kind_attrs(cpu, ip);
  // The draw is 0 or 1: 1 launches kCloudB and 0 kCloudA, each with its own speed. The last
  // argument numbers the two calls to the same target.
  if (call_from<kBody, at::TUL_Randi>(cpu, {2}) != 0)
    call_with_floats(cpu, at::it_802CB4F0, {gobj, kCloudB}, {f32_at(cpu, attrs + attr::gas_speed_b)}, 0);
  else
    call_with_floats(cpu, at::it_802CB4F0, {gobj, kCloudA}, {f32_at(cpu, attrs + attr::gas_speed_a)}, 1);
}

// At the end of the fall: stopped, the gassing state with its hook, the
// model turned back to rotation y 0.
void itFumbar_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameFallEnd);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Until this reports the end of the fall nothing below runs, and the state stays as it is.
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  const u32 root = gobj_object(cpu, gobj);
  // The rotation setter's steps written out: a missing root is reported at the setter's line, and
  // a quaternion joint at the line after it, because an Euler angle has no meaning in a joint that
  // stores a quaternion.
  if (root == 0)
    joint_step_assert<kBody, 0>(cpu, kJointTexts.file, joint_header_line::set_rotation_y, kJointTexts.null_joint);
  if (word(cpu, root + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    joint_step_assert<kBody, 1>(cpu, kJointTexts.file, joint_header_line::set_rotation_y + 1, kJointTexts.quaternion);
  // The rotation is a row of f32 values x, y, z, so +4 is y.
  store_f32(cpu, root + tul_jobj::rotate + 4, 0.0);
  // The joint's matrix is rebuilt from the new angle only if it is marked dirty; joints carrying
  // this flag are left out of that.
  if (!(word(cpu, root + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
    call_from<kBody, at::TUL_JObjSetMtxDirty>(cpu, {root});
  // The slot holds a guest address, not a C++ pointer, so it_802CB2B0 is reached through its entry
  // in kPorts. Gas can start only from here on, since set-up does not install the hook.
  set_word(cpu, ip + it::state_hooks, at::it_802CB2B0);
  // Only this bit is set; the other bits of the byte are kept.
  rt::write8(cpu, ip + kGasByte, u8(rt::read8(cpu, ip + kGasByte) | kGasOn));
}

// One cloud (r4 its kind, f1 its speed) from the creature's middle in a
// whole-degree direction drawn at random, with the creature's owner; every
// second cloud made plays one of three sounds.
void it_802CB4F0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameLaunch);
  // The kind and speed are read before the first call, because r4 and f1 are argument registers
  // that later calls overwrite.
  const u32 gobj = cpu.regs.gpr[3], kind = cpu.regs.gpr[4];
  const f64 speed = cpu.regs.fpr[1].ps0;
  const u32 ip = gobj_user_data(cpu, gobj), desc = cpu.regs.gpr[1] + kDesc;
  // The draw runs from 0 to 359, so no direction comes up twice as both 0 and 360.
  const u32 degrees = call_from<kBody, at::TUL_Randi, 0>(cpu, {360});
  const f64 angle = ppc::frsp(int_to_float<at::it_802CB4F0>(cpu, 0, degrees, true));
  copy_words(cpu, desc + desc_at::pos, ip + it::pos, 12);
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, desc + desc_at::x14});
  store_f32(cpu, desc + desc_at::facing, f32_at(cpu, ip + it::facing));
  rt::write16(cpu, desc + desc_at::spawn_arg, 0);
  // Cosine gives x and sine gives y, so every cloud starts with the same speed whatever its
  // direction. At speed 2.0 and 90 degrees the velocity is about (0, 2, 0); z is always 0, which
  // keeps the launch in the x-y plane.
  const f64 c = call_float_function(cpu, at::cosf, {ppc::fmuls(degrees_to_radians(), angle)});
  store_f32(cpu, desc + desc_at::vel, ppc::fmuls(speed, c));
  const f64 s = call_float_function(cpu, at::sinf, {ppc::fmuls(degrees_to_radians(), angle)});
  store_f32(cpu, desc + desc_at::vel + 4, ppc::fmuls(speed, s));
  store_f32(cpu, desc + desc_at::vel + 8, 0.0);
  set_word(cpu, desc + desc_at::kind, kind);
  // The cloud gets the creature's own owner here, while the creature itself goes into x04.
  set_word(cpu, desc + desc_at::owner, word(cpu, ip + it::owner));
  set_word(cpu, desc + desc_at::x04, gobj);
  rt::write8(cpu, desc + desc_at::x44, u8(rt::read8(cpu, desc + desc_at::x44) | 0x80));
  set_word(cpu, desc + desc_at::hit_group, 0);
  // A failed creation leaves before the toggle flips, so the alternation of sound and silence
  // counts only clouds that exist.
  if (call_from<kBody, at::Item_80268B18>(cpu, {desc}) == 0) return;
  set_word(cpu, ip + var::gas_sound_toggle, word(cpu, ip + var::gas_sound_toggle) ^ 1);
  if (word(cpu, ip + var::gas_sound_toggle) == 0) return;
  switch (call_from<kBody, at::TUL_Randi, 1>(cpu, {3})) {
    case 0: call_from<kBody, at::Item_8026AE84, 0>(cpu, {ip, kCloudSound, kVolume, kPan}); break;
    case 1: call_from<kBody, at::Item_8026AE84, 1>(cpu, {ip, kCloudSound + 1, kVolume, kPan}); break;
    case 2: call_from<kBody, at::Item_8026AE84, 2>(cpu, {ip, kCloudSound + 2, kVolume, kPan}); break;
    default: break;
  }
}

// A cloud's two effects on its root joint at scale 1.0, then its set-up.
template <u32 EffectA, u32 EffectB>
void cloud_spawned(Cpu& cpu) {
  // The effect call takes the scale by address, so 1.0 is placed in the guest frame and shared by
  // both calls. The flag is cleared before each one because, in the PowerPC convention for
  // variable arguments, it tells the callee whether float registers hold arguments, and a call
  // need not preserve it.
  const rt::Frame frame = rt::frame_enter(cpu, kFrameCloudSpawned);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj), scale = cpu.regs.gpr[1] + kEffectScale;
  store_f32(cpu, scale, 1.0);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn, 0>(cpu, {EffectA, gobj, root, scale});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn, 1>(cpu, {EffectB, gobj, root, scale});
  call_from<kBody, at::it_802CB798>(cpu, {gobj});
}

// The lifetime comes from the cloud's own kind data, so the two kinds can last for different times
// although both pass through this set-up.
void it_802CB798(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameCloudSetup);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, item::kind_attrs(cpu, ip) + cloud_attr::lifetime));
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// The cloud's velocity times its kind's drag (0.0 for another kind).
void it_802CB844(Cpu& cpu) {
  // The decay is geometric: with a drag of 0.9 a speed of 2.0 becomes 1.8, then 1.62. All three
  // axes share the factor, so the direction does not change. The fallback of 0.0 stops an item of
  // another kind in one call.
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 kind = word(cpu, ip + it::kind), attrs = item::kind_attrs(cpu, ip);
  const f64 drag = kind == kCloudB   ? f32_at(cpu, attrs + cloud_attr::drag_b)
                   : kind == kCloudA ? f32_at(cpu, attrs + cloud_attr::drag_a)
                                     : 0.0;
  for (u32 axis = 0; axis < 3; ++axis)
    store_f32(cpu, ip + it::vel + 4 * axis, ppc::fmuls(f32_at(cpu, ip + it::vel + 4 * axis), drag));
}

namespace rk = rt::return_kind;

// Shared by two collision ports. The follow-up named here, it_802CB0F4, is a port that returns at
// once.
constexpr auto kFloat = item_kind::step_then<at::it_8026E15C, at::it_802CB0F4>;

// Functions in this unit call each other through guest addresses, so each target needs an entry
// here. Entries stand in ascending address order, which the assertion below checks at compile
// time, and the last column has to be r3 for a function whose result the caller reads.
constexpr Port kPorts[] = {
    {at::it_802CAFD4, it_802CAFD4, rk::none},
    {at::it_802CB0F4, creature::returns_at_once, rk::none},
    {at::it_802CB0F8, creature::forget_departing, rk::none},
    {at::it_802CB118, creature::ends_with_animation, rk::r3},
    {at::it_802CB14C, creature::returns_at_once, rk::none},
    {at::it_802CB150, kFloat, rk::r3},
    {at::itFumbar_UnkMotion1_Anim, itFumbar_UnkMotion1_Anim, rk::r3},
    {at::itFumbar_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itFumbar_UnkMotion1_Coll, kFloat, rk::r3},
    {at::it_802CB2B0, it_802CB2B0, rk::none},
    {at::it_802CB350, creature::airborne_enter_state_pausing_effects<2>, rk::none},
    {at::itFumbar_UnkMotion2_Anim, creature::grow_in, rk::r3},
    {at::itFumbar_UnkMotion2_Phys, itFumbar_UnkMotion2_Phys, rk::none},
    {at::itFumbar_UnkMotion2_Coll, creature::release_landing_step<at::it_802CB0F4>, rk::r3},
    {at::it_802CB4F0, it_802CB4F0, rk::none},
    {at::it_2725_Logic32_Spawned, cloud_spawned<1115, 1117>, rk::none},
    {at::it_2725_Logic33_Spawned, cloud_spawned<1116, 1118>, rk::none},
    {at::itFumbar_Logic33_EvtUnk, creature::forget_departing, rk::none},
    {at::it_802CB798, it_802CB798, rk::none},
    {at::it_802CB810, creature::test_then_count_down, rk::r3},
    {at::it_802CB844, it_802CB844, rk::none},
    {at::it_802CB8A4, creature::returns_zero, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itfumbar
