// The barrel cannon: a throwable barrel that takes in a fighter who comes
// within its catch range while it flies or rolls empty, keeps turning with
// the fighter inside (its rotation is the aim), shoots the fighter out
// along the aim, then bursts and goes; empty, it runs down its lifetime and
// vanishes. It rolls on slopes, turns with its roll speed, spins in flight
// and rebounds off walls.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/floor_normal_steps.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_ittarucann {
namespace {

namespace at {
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftCo_Barrel_Enter = 0x800C9078;
constexpr u32 ftCo_800C92E4 = 0x800C92E4;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D564 = 0x8026D564;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_802728C8 = 0x802728C8;
constexpr u32 it_80274ECC = 0x80274ECC;
constexpr u32 it_80274F28 = 0x80274F28;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8027649C = 0x8027649C;
constexpr u32 it_802787B4 = 0x802787B4;
constexpr u32 it_80295ED4 = 0x80295ED4;
constexpr u32 it_80295F38 = 0x80295F38;
constexpr u32 it_802960B8 = 0x802960B8;
constexpr u32 it_802960CC = 0x802960CC;
constexpr u32 it_3F14_Logic5_Destroyed = 0x802960E0;
constexpr u32 it_3F14_Logic5_Spawned = 0x80296120;
constexpr u32 it_802961E8 = 0x802961E8;
constexpr u32 it_802962E0 = 0x802962E0;
constexpr u32 itTarucann_UnkMotion0_Anim = 0x802964A4;
constexpr u32 itTarucann_UnkMotion0_Phys = 0x802964F8;
constexpr u32 itTarucann_UnkMotion0_Coll = 0x802964FC;
constexpr u32 it_80296694 = 0x80296694;
constexpr u32 itTarucann_UnkMotion1_Anim = 0x802966D0;
constexpr u32 itTarucann_UnkMotion1_Phys = 0x80296724;
constexpr u32 itTarucann_UnkMotion1_Coll = 0x80296754;
constexpr u32 itTaruCann_Logic5_PickedUp = 0x8029683C;
constexpr u32 itTarucann_UnkMotion2_Anim = 0x80296898;
constexpr u32 itTarucann_UnkMotion2_Phys = 0x802968D4;
constexpr u32 it_3F14_Logic5_Dropped = 0x802968D8;
constexpr u32 it_3F14_Logic5_Thrown = 0x80296930;
constexpr u32 it_802969D8 = 0x802969D8;
constexpr u32 itTarucann_UnkMotion6_Anim = 0x80296A70;
constexpr u32 itTarucann_UnkMotion6_Phys = 0x80296AC4;
constexpr u32 itTarucann_UnkMotion6_Coll = 0x80296C48;
constexpr u32 it_80296E88 = 0x80296E88;
constexpr u32 it_80296EA8 = 0x80296EA8;
constexpr u32 it_80296EF0 = 0x80296EF0;
constexpr u32 itTarucann_UnkMotion8_Anim = 0x80296F94;
constexpr u32 itTarucann_UnkMotion8_Phys = 0x80296FE8;
constexpr u32 itTarucann_UnkMotion8_Coll = 0x80297154;
constexpr u32 itTarucann_UnkMotion7_Anim = 0x80297368;
constexpr u32 itTarucann_UnkMotion7_Phys = 0x802973BC;
constexpr u32 itTarucann_UnkMotion7_Coll = 0x802975D4;
constexpr u32 it_802975F4 = 0x802975F4;
constexpr u32 itTarucann_UnkMotion9_Anim = 0x80297674;
constexpr u32 itTarucann_UnkMotion9_Phys = 0x80297784;
constexpr u32 itTarucann_UnkMotion9_Coll = 0x80297788;
constexpr u32 it_80297790 = 0x80297790;
constexpr u32 itTaruCann_Logic5_DmgDealt = 0x8029789C;
constexpr u32 itTaruCann_Logic5_Clanked = 0x802978A4;
constexpr u32 itTaruCann_Logic5_HitShield = 0x802978AC;
constexpr u32 itTaruCann_Logic5_Reflected = 0x802978B4;
constexpr u32 itTaruCann_Logic5_EvtUnk = 0x802978BC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
// The launch record's template and the upright vector slopes are measured
// against.
constexpr u32 it_803B8610 = 0x803B8610;
constexpr u32 it_803B8634 = 0x803B8634;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The barrel's attribute block (kind data +4).
namespace attr {
constexpr u32 roll_slope = 0x00;         // f32 radians: steeper, a resting barrel rolls
constexpr u32 full_roll_speed = 0x08;    // f32: faster, the slow roll becomes a roll
constexpr u32 roll_speed_cap = 0x0C;     // f32
constexpr u32 slope_accel = 0x10;        // f32
constexpr u32 level_decel = 0x14;        // f32 per frame
constexpr u32 slope_speed_limit = 0x18;  // f32: slopes accelerate up to it
constexpr u32 wall_rebound = 0x1C;       // f32
constexpr u32 rest_speed = 0x20;         // f32: a slower landing from a fall comes to rest
constexpr u32 lifetime = 0x24;           // f32 frames
constexpr u32 button_frames = 0x28;      // u32, read by the fighter inside
constexpr u32 auto_frames = 0x2C;        // u32, read by the fighter inside
constexpr u32 launch_words = 0x30;       // 6 words of the launch record
constexpr u32 caught_spin = 0x48;        // f32
constexpr u32 caught_hop = 0x4C;         // f32
constexpr u32 turn = 0x50;               // f32 radians per frame of the roll-and-spin step
}  // namespace attr

// The common attributes (Item+0xCC) the flight reads.
namespace common_attr {
constexpr u32 bounce = 0x58;      // f32
constexpr u32 roll_speed = 0x5C;  // f32: a slower landing from a flight rolls on
}  // namespace common_attr

constexpr u32 kFlashFrames = 0x34;  // u32 of the item core's tuning record

// The barrel's variables in the Item record.
namespace var {
constexpr u32 burst_timer = 0xDD8;   // s32 frames after the burst
constexpr u32 tilt = 0xDDC;          // f32 radians, drawn at spawn
constexpr u32 aim = 0xDE0;           // f32 radians, the rotation about Z
constexpr u32 roll_speed = 0xDE4;    // f32, positive towards +x
constexpr u32 floor_normal = 0xDE8;  // Vec3
constexpr u32 rider = 0xDF4;         // GObj of the fighter inside, 0 empty
constexpr u32 shot_frames = 0xDF8;   // u32, copied at a catch
constexpr u32 spin = 0xDFC;          // f32, factor of the roll-and-spin step
}  // namespace var

constexpr u32 kBurstPhase = it::xDAC;  // the state 9 script's word: 1 burst now, 2 burst done
constexpr u32 kPickedUp = it::xDB0;
constexpr FlagBit kEmpty = it::blast_check;  // set while no fighter is inside
constexpr u32 kContacts = it::coll + coll_data::env_flags;
constexpr u32 kWallContacts = 0xFFF;

constexpr u32 kRest = 0, kFall = 1, kHeld = 2, kFlyingEmpty = 3, kRollingEmpty = 5, kFlyingFull = 6, kRollingFull = 8,
              kEmptied = 9;
constexpr u32 kAirborneOptions = 0x15;
constexpr u32 kCatchByte = 1;

constexpr u32 kCatchSound = 297, kShotSound = 298, kBurstSound = 251, kLandingSound = 260;
constexpr u32 kVolume = 127, kPan = 64;
constexpr u32 kBurstEffect = 1063, kVanishEffect = 1057;
constexpr u32 kQuake = 2;
constexpr u32 kBurstFrames = 40;
constexpr u32 kHiddenFlag = tul_jobj::JObjFlagHidden;

// Values the barrel's code builds in.
constexpr u64 kHalfPiBits = 0x3FF921FB54442D18, kTwoPiBits = 0x401921FB54442D18;
constexpr u32 kDegreesPerRadianBits = 0x42652EE1;
constexpr u32 kTiltBaseBits = 0x3FA78D36, kTiltRangeBits = 0x3EB2B8C2;  // 75 and 20 degrees
constexpr u32 kAirTurnBits = 0x3DD67750, kRollTurnBits = 0x3DFA35DD;    // 6 and 7 degrees
constexpr u32 kLevelBits = 0x3DCCCCCD;                                  // 0.1
constexpr f64 kLaunchDistance = 8.0, kDropDrift = 0.5, kLifetimeMark = 2.0;

// The unit's copy of the joint header's assert texts and its line.
constexpr JointHeaderTexts kJointTexts{0x804D52F0, 0x804D52F8, 0x803F6460};
constexpr u32 kSetRotZLine = 681;

// The frames and their locals.
constexpr u32 kShotFrame = 80, kLaunchRecord = 0x10, kLaunchRecordSize = 36, kLaunchPoint = 0x34;
constexpr u32 kRestFrame = 64, kUpright = 0x14;

f64 single(u32 bits) { return ppc::single_to_double(bits); }

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 common_attrs_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::attrs); }
bool has_rider(Cpu& cpu, u32 ip) { return word(cpu, ip + var::rider) != 0; }

void play_sound(Cpu& cpu, u32 ip, u32 sound) { call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kVolume, kPan}); }

// The model shown again (K: the caller's K-th such call).
template <u32 K = rt::kSoleSite>
void show_model(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::TUL_JObjClearFlagsAll, K>(cpu, {gobj_object(cpu, gobj), kHiddenFlag});
}

// The pose reset from the model's joint description.
void reset_pose(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 desc = word(cpu, word(cpu, word(cpu, ip + it::item_data) + 0x10));
  call_from<kBody, at::lb_8000B804>(cpu, {gobj_object(cpu, gobj), desc});
}

// Full with a fighter inside, else Empty.
void enter_by_rider(Cpu& cpu, u32 gobj, u32 ip, u32 full, u32 empty, u32 options) {
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, has_rider(cpu, ip) ? full : empty, options});
}

// Every state change disarms the catch: an empty barrel arms it again.
void arm_catch_if_empty(Cpu& cpu, u32 ip) {
  if (!has_rider(cpu, ip))
    call_from<kBody, at::it_80274F28>(cpu, {ip, kCatchByte, at::it_80295ED4, at::ftCo_Barrel_Enter});
}

// The state by rider, off the floor, the catch armed when empty.
void enter_and_arm(Cpu& cpu, u32 gobj, u32 ip, u32 full, u32 empty, u32 options) {
  enter_by_rider(cpu, gobj, ip, full, empty, options);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  arm_catch_if_empty(cpu, ip);
}

// The roll speed becomes the x velocity; rolling (8 or 5).
void start_rolling(Cpu& cpu, u32 gobj, u32 ip) {
  store_f32(cpu, ip + it::vel, f32_at(cpu, ip + var::roll_speed));
  store_f32(cpu, ip + it::vel + 4, 0.0);
  enter_and_arm(cpu, gobj, ip, kRollingFull, kRollingEmpty, 2);
}

void mark_empty(Cpu& cpu, u32 ip) { set_flag(cpu, ip, kEmpty, !has_rider(cpu, ip)); }

// The root joint's rotation about Z set to v (K, AssertK: the call sites of
// its marking and its two asserts among the caller's).
template <u32 K, u32 AssertK>
void set_model_rotation(Cpu& cpu, u32 gobj, f64 v) {
  set_joint_euler<kBody, K, AssertK>(cpu, kJointTexts, gobj_object(cpu, gobj), 2, v, kSetRotZLine);
}

// 0.0 first, then the aim: the matrix is marked at the first write.
void update_model_rotation(Cpu& cpu, u32 gobj, u32 ip) {
  set_model_rotation<0, 0>(cpu, gobj, 0.0);
  set_model_rotation<1, 2>(cpu, gobj, f32_at(cpu, ip + var::aim));
}

// Off the floor, bouncing up by the common bounce factor.
void bounce_up(Cpu& cpu, u32 ip) {
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  const f64 k = f32_at(cpu, common_attrs_of(cpu, ip) + common_attr::bounce);
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, ip + it::vel + 4), ppc::fneg(k)));
}

// ---- Catch, shot and logic callbacks ----

void it_80295ED4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = item_of(cpu, gobj);
  if (ip == 0) return;
  set_word(cpu, ip + var::rider, word(cpu, ip + it::detected_fighter));
  set_flag(cpu, ip, it::detect_enable, false);
  call_from<kBody, at::it_80274ECC>(cpu, {gobj, 1});
  call_from<kBody, at::it_80297790>(cpu, {gobj});
}

// The aim is the rotation a quarter turn on (straight up at 0), brought into
// 0..2 pi; the fighter leaves 8 units from the centre along it, with the
// launch record and the aim in degrees; then the barrel is emptied.
void it_80295F38(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kShotFrame);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  if (gobj == 0) return;
  const u32 ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 record = r.gpr[1] + kLaunchRecord, point = r.gpr[1] + kLaunchPoint;
  copy_words(cpu, record, at::it_803B8610, kLaunchRecordSize);
  set_word(cpu, record, 1);
  copy_words(cpu, record + 4, attrs + attr::launch_words, 24);
  const f64 two_pi = ppc::double_of(kTwoPiBits);
  f64 a = ppc::frsp(ppc::fadd(ppc::double_of(kHalfPiBits), f32_at(cpu, ip + var::aim)));
  while (fcmp_less(r, a, 0.0)) a = ppc::frsp(ppc::fadd(a, two_pi));
  while (fcmp_less(r, two_pi, a)) a = ppc::frsp(ppc::fsub(a, two_pi));
  copy_words(cpu, point, ip + it::pos, 12);
  call_with_floats(cpu, at::cosf, {}, {a});
  store_f32(cpu, point, ppc::fmadds(kLaunchDistance, r.fpr[1].ps0, f32_at(cpu, point)));
  call_with_floats(cpu, at::sinf, {}, {a});
  store_f32(cpu, point + 4, ppc::fmadds(kLaunchDistance, r.fpr[1].ps0, f32_at(cpu, point + 4)));
  const f64 degrees = ppc::fmuls(single(kDegreesPerRadianBits), a);
  call_with_floats(cpu, at::ftCo_800C92E4, {word(cpu, ip + var::rider), point, ip + it::pos, record}, {degrees});
  call_from<kBody, at::it_802975F4>(cpu, {gobj});
}

void it_802960B8(Cpu& cpu) {
  cpu.regs.gpr[3] = word(cpu, item::kind_attrs(cpu, item_of(cpu, cpu.regs.gpr[3])) + attr::auto_frames);
}

void it_802960CC(Cpu& cpu) {
  cpu.regs.gpr[3] = word(cpu, item::kind_attrs(cpu, item_of(cpu, cpu.regs.gpr[3])) + attr::button_frames);
}

// A barrel removed with a fighter inside shoots the fighter out first.
void it_3F14_Logic5_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = item_of(cpu, gobj);
  if (ip == 0 || !has_rider(cpu, ip)) return;
  call_from<kBody, at::it_80295F38>(cpu, {gobj});
}

void it_3F14_Logic5_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::facing, -1.0);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, it::ecb_follows, false);
  for (const u32 field : {kBurstPhase, kPickedUp, it::xDD4}) set_word(cpu, ip + field, 0);
  call_from<kBody, at::TUL_Randf>(cpu);
  store_f32(cpu, ip + var::tilt,
            ppc::fadds(single(kTiltBaseBits), ppc::fmuls(single(kTiltRangeBits), cpu.regs.fpr[1].ps0)));
  store_f32(cpu, ip + var::aim, 0.0);
  store_f32(cpu, ip + var::roll_speed, 0.0);
  store_f32(cpu, ip + var::floor_normal, 0.0);
  store_f32(cpu, ip + var::floor_normal + 4, 1.0);
  store_f32(cpu, ip + var::floor_normal + 8, 0.0);
  set_word(cpu, ip + var::rider, 0);
  set_word(cpu, ip + var::shot_frames, 0);
  store_f32(cpu, ip + var::spin, 1.0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip) + attr::lifetime)});
  call_from<kBody, at::it_80296694>(cpu, {gobj});
}

// The lifetime step: the floor mark cleared near the end (also with a
// fighter inside, whose stay freezes the lifetime and keeps the model
// shown); 1 when the lifetime has run out (after the vanishing effect);
// near the end the barrel flashes.
void it_802961E8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj), life = ip + it::life_timer;
  if (fcmp_less_or_equal(r, f32_at(cpu, life), kLifetimeMark)) call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  if (has_rider(cpu, ip)) {
    show_model<0>(cpu, gobj);
    r.gpr[3] = 0;
    return;
  }
  const f64 left = ppc::fsubs(f32_at(cpu, life), 1.0);
  store_f32(cpu, life, left);
  if (fcmp_less_or_equal(r, left, 0.0)) {
    call_from<kBody, at::it_802787B4>(cpu, {gobj, kVanishEffect});
    r.gpr[3] = 1;
    return;
  }
  const u32 tuning = word(cpu, sda_address(cpu, at::it_804D6D28));
  const f64 flash = ppc::frsp(int_to_float<at::it_802961E8>(cpu, 0, word(cpu, tuning + kFlashFrames), false));
  if (fcmp_less_or_equal(r, f32_at(cpu, life), flash))
    call_from<kBody, at::it_802728C8>(cpu, {gobj});
  else
    show_model<1>(cpu, gobj);
  r.gpr[3] = 0;
}

// The animation of states 0, 1, 6, 7 and 8: the empty mark, then the
// lifetime step's answer.
void run_lifetime(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  mark_empty(cpu, item_of(cpu, gobj));
  call_from<kBody, at::it_802961E8>(cpu, {gobj});
}

void it_80296694(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFall, 2});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// The lifetime starts again in the holder's hands.
void itTaruCann_Logic5_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + kPickedUp, 1);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip) + attr::lifetime)});
}

// Held: the lifetime stands still.
void itTarucann_UnkMotion2_Anim(Cpu& cpu) {
  mark_empty(cpu, item_of(cpu, cpu.regs.gpr[3]));
  cpu.regs.gpr[3] = 0;
}

// Dropped, the barrel drifts at half a unit per frame the way its holder faces.
void it_3F14_Logic5_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802969D8>(cpu, {gobj});
  call_from<kBody, at::it_80275444>(cpu, {gobj});
  call_from<kBody, at::ftLib_GetFacingDir>(cpu, {word(cpu, ip + it::owner)});
  const f64 facing = cpu.regs.fpr[1].ps0;
  store_f32(cpu, ip + it::facing, facing);
  store_f32(cpu, ip + it::vel, ppc::fmuls(kDropDrift, facing));
}

void it_3F14_Logic5_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  reset_pose(cpu, gobj, ip);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  enter_by_rider(cpu, gobj, ip, kFlyingFull, kFlyingEmpty, 6);
  arm_catch_if_empty(cpu, ip);
}

// Into the air (the grounded step's callback for a lost floor).
void it_802969D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  enter_and_arm(cpu, gobj, item_of(cpu, gobj), kFlyingFull, kFlyingEmpty, kAirborneOptions);
}

void it_80296EA8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  reset_pose(cpu, gobj, item_of(cpu, gobj));
  call_from<kBody, at::it_80296EF0>(cpu, {gobj});
}

void it_80296EF0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  start_rolling(cpu, gobj, item_of(cpu, gobj));
}

// After a shot: emptied, stopped, the shot's sound.
void it_802975F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kEmptied, 2});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  set_word(cpu, ip + kBurstPhase, 0);
  set_word(cpu, ip + var::rider, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  play_sound(cpu, ip, kShotSound);
}

// State 9: when its script signals the burst, the effect, sound and camera
// quake, the model hidden; 40 frames later 1, so that the item core removes
// the barrel.
void itTarucann_UnkMotion9_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  mark_empty(cpu, ip);
  const u32 phase = word(cpu, ip + kBurstPhase);
  if (phase == 2) {
    const u32 left = word(cpu, ip + var::burst_timer) - 1;
    set_word(cpu, ip + var::burst_timer, left);
    cpu.regs.gpr[3] = i32(left) < 1 ? 1 : 0;
    return;
  }
  if (phase == 1) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn>(cpu, {kBurstEffect, gobj, ip + it::pos});
    play_sound(cpu, ip, kBurstSound);
    call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuake, ip + it::pos});
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), kHiddenFlag});
    call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
    set_word(cpu, ip + var::burst_timer, kBurstFrames);
    set_word(cpu, ip + kBurstPhase, 2);
  }
  cpu.regs.gpr[3] = 0;
}

// A catch in a flying or rolling state (3 to 5): into state 6 with a hop,
// the catch sound and the caught spin.
void it_80297790(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  show_model(cpu, gobj);
  if (word(cpu, ip + it::state) - kFlyingEmpty <= 2) {
    enter_and_arm(cpu, gobj, ip, kFlyingFull, kFlyingEmpty, kAirborneOptions);
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    play_sound(cpu, ip, kCatchSound);
    const u32 attrs = item::kind_attrs(cpu, ip);
    set_word(cpu, ip + var::shot_frames, word(cpu, attrs + attr::auto_frames));
    store_f32(cpu, ip + it::vel + 4, f32_at(cpu, attrs + attr::caught_hop));
    store_f32(cpu, ip + var::spin, f32_at(cpu, attrs + attr::caught_spin));
  }
  cpu.regs.gpr[3] = 0;
}

// ---- Rolling and spinning ----

// Airborne the barrel turns at a fixed rate; on the ground its roll speed
// grows on slopes, decays on level ground, turns the facing with it, is
// capped, drives the x velocity and turns the barrel. Then a constant turn.
void it_802962E0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 ip = item_of(cpu, r.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  const u32 facing = ip + it::facing, aim = ip + var::aim, roll = ip + var::roll_speed, spin = ip + var::spin;
  if (floor_normal::airborne(cpu, ip)) {
    const f64 turn = ppc::fmuls(single(kAirTurnBits), ppc::fneg(f32_at(cpu, facing)));
    store_f32(cpu, aim, ppc::fmadds(turn, f32_at(cpu, spin), f32_at(cpu, aim)));
  } else {
    const f64 w = f32_at(cpu, roll);
    const f64 slope = f32_at(cpu, ip + var::floor_normal);
    if (fcmp_greater(r, ppc::fabs(slope), single(kLevelBits))) {
      if (fcmp_less(r, ppc::fabs(w), f32_at(cpu, attrs + attr::slope_speed_limit)))
        store_f32(cpu, roll, ppc::fmadds(slope, f32_at(cpu, attrs + attr::slope_accel), w));
    } else {
      const f64 d = f32_at(cpu, attrs + attr::level_decel);
      if (fcmp_greater(r, d, ppc::fabs(w)))
        store_f32(cpu, roll, 0.0);
      else
        store_f32(cpu, roll, ppc::fadds(w, fcmp_greater(r, w, 0.0) ? ppc::fneg(d) : d));
    }
    const f64 w1 = f32_at(cpu, roll);
    if (fcmp_greater(r, w1, 0.0)) {
      if (fcmp_equal(r, f32_at(cpu, facing), -1.0)) store_f32(cpu, facing, ppc::fneg(f32_at(cpu, facing)));
    } else if (fcmp_less(r, w1, 0.0)) {
      if (fcmp_equal(r, f32_at(cpu, facing), 1.0)) store_f32(cpu, facing, ppc::fneg(f32_at(cpu, facing)));
    }
    const f64 cap = f32_at(cpu, attrs + attr::roll_speed_cap);
    if (fcmp_greater(r, ppc::fabs(f32_at(cpu, roll)), cap)) store_f32(cpu, roll, ppc::fmuls(cap, f32_at(cpu, facing)));
    store_f32(cpu, ip + it::vel,
              ppc::fmuls(f32_at(cpu, spin), ppc::fmuls(f32_at(cpu, roll), f32_at(cpu, ip + var::floor_normal + 4))));
    const f64 turn =
        ppc::fmuls(ppc::fmuls(single(kRollTurnBits), ppc::fabs(f32_at(cpu, roll))), ppc::fneg(f32_at(cpu, facing)));
    store_f32(cpu, aim, ppc::fmadds(f32_at(cpu, spin), turn, f32_at(cpu, aim)));
  }
  store_f32(cpu, aim, ppc::fmadds(f32_at(cpu, attrs + attr::turn), ppc::fneg(f32_at(cpu, facing)), f32_at(cpu, aim)));
}

// At rest: falls when the floor goes; on a slope steeper than the kind's
// limit it rolls downhill, otherwise it lies at the slope's angle.
void itTarucann_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRestFrame);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  const u32 upright = r.gpr[1] + kUpright;
  copy_words(cpu, upright, at::it_803B8634, 12);
  if (call_from<kBody, at::it_8026D564>(cpu, {gobj}) == 0) {
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    call_from<kBody, at::it_80296694>(cpu, {gobj});
    r.gpr[3] = 0;
    return;
  }
  if ((floor_normal::contacts(cpu, ip) & floor_normal::kFloorContact) == 0) {
    r.gpr[3] = 0;
    return;
  }
  floor_normal::copy_floor_normal(cpu, gobj, ip, var::floor_normal);
  call_from<kBody, at::lbVector_AngleXY>(cpu, {ip + var::floor_normal, upright});
  if (!fcmp_greater(r, r.fpr[1].ps0, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::roll_slope))) {
    call_from<kBody, at::it_8027649C>(cpu, {gobj});
    set_model_rotation<0, 0>(cpu, gobj, r.fpr[1].ps0);
    r.gpr[3] = 0;
    return;
  }
  store_f32(cpu, ip + it::facing, fcmp_greater(r, f32_at(cpu, ip + var::floor_normal), 0.0) ? 1.0 : -1.0);
  store_f32(cpu, ip + var::roll_speed, ppc::fmuls(single(kLevelBits), f32_at(cpu, ip + it::facing)));
  call_from<kBody, at::it_80296E88>(cpu, {gobj});
  r.gpr[3] = 0;
}

// Falling: a slow landing comes to rest, a faster one bounces.
void itTarucann_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) == 0) {
    r.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  if (fcmp_less(r, ppc::fabs(f32_at(cpu, ip + it::vel + 4)), f32_at(cpu, item::kind_attrs(cpu, ip) + attr::rest_speed)))
    item_floor::stop_on_floor(cpu, gobj);
  else
    bounce_up(cpu, ip);
  play_sound(cpu, ip, kLandingSound);
  r.gpr[3] = 0;
}

void itTarucann_UnkMotion6_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  item_shared::fall_by_attributes(cpu, gobj);
  call_from<kBody, at::it_802962E0>(cpu, {gobj});
  update_model_rotation(cpu, gobj, item_of(cpu, gobj));
}

// Flying: a slow landing rolls on with the flight speed, a faster one
// bounces; a wall turns the barrel back.
void itTarucann_UnkMotion6_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0) {
    call_from<kBody, at::it_802762B0>(cpu, {ip});
    if (fcmp_less(r, ppc::fabs(f32_at(cpu, ip + it::vel + 4)),
                  f32_at(cpu, common_attrs_of(cpu, ip) + common_attr::roll_speed))) {
      store_f32(cpu, ip + var::roll_speed,
                ppc::fmuls(f32_at(cpu, ip + it::facing), ppc::fabs(f32_at(cpu, ip + it::vel))));
      call_from<kBody, at::it_80296EA8>(cpu, {gobj});
    } else {
      bounce_up(cpu, ip);
    }
    play_sound(cpu, ip, kLandingSound);
  } else if ((word(cpu, ip + kContacts) & kWallContacts) != 0) {
    store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
    const f64 rebound =
        ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, item::kind_attrs(cpu, ip) + attr::wall_rebound));
    store_f32(cpu, ip + it::vel, ppc::fneg(rebound));
  }
  update_model_rotation(cpu, gobj, ip);
  r.gpr[3] = 0;
}

void itTarucann_UnkMotion8_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_802962E0>(cpu, {gobj});
  update_model_rotation(cpu, gobj, item_of(cpu, gobj));
}

// Rolling: the floor normal kept up to date (its x dropped without a floor
// contact), a wall reverses the roll.
void itTarucann_UnkMotion8_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802969D8});
  if (!floor_normal::airborne(cpu, ip)) {
    floor_normal::keep_on_ground(cpu, gobj, ip, var::floor_normal);
    if ((word(cpu, ip + kContacts) & kWallContacts) != 0) {
      const u32 roll = ip + var::roll_speed;
      store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
      const f64 rebound = ppc::fmuls(f32_at(cpu, roll), f32_at(cpu, item::kind_attrs(cpu, ip) + attr::wall_rebound));
      store_f32(cpu, roll, ppc::fneg(rebound));
      store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, roll), f32_at(cpu, ip + var::floor_normal + 4)));
    }
  }
  update_model_rotation(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// The slow roll turns into a full roll above the kind's speed; f1 the
// absolute roll speed.
void itTarucann_UnkMotion7_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802962E0>(cpu, {gobj});
  update_model_rotation(cpu, gobj, ip);
  if (fcmp_greater(r, ppc::fabs(f32_at(cpu, ip + var::roll_speed)),
                   f32_at(cpu, item::kind_attrs(cpu, ip) + attr::full_roll_speed)))
    start_rolling(cpu, gobj, ip);
  const f64 w = f32_at(cpu, ip + var::roll_speed);
  r.fpr[1] = {ppc::fabs(w), w};
}

namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr Port kPorts[] = {
    {at::it_80295ED4, it_80295ED4, rk::none},
    {at::it_80295F38, it_80295F38, rk::none},
    {at::it_802960B8, it_802960B8, rk::r3},
    {at::it_802960CC, it_802960CC, rk::r3},
    {at::it_3F14_Logic5_Destroyed, it_3F14_Logic5_Destroyed, rk::none},
    {at::it_3F14_Logic5_Spawned, it_3F14_Logic5_Spawned, rk::none},
    {at::it_802961E8, it_802961E8, rk::r3},
    {at::it_802962E0, it_802962E0, rk::none},
    {at::itTarucann_UnkMotion0_Anim, run_lifetime, rk::r3},
    {at::itTarucann_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itTarucann_UnkMotion0_Coll, itTarucann_UnkMotion0_Coll, rk::r3},
    {at::it_80296694, it_80296694, rk::none},
    {at::itTarucann_UnkMotion1_Anim, run_lifetime, rk::r3},
    {at::itTarucann_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itTarucann_UnkMotion1_Coll, itTarucann_UnkMotion1_Coll, rk::r3},
    {at::itTaruCann_Logic5_PickedUp, itTaruCann_Logic5_PickedUp, rk::none},
    {at::itTarucann_UnkMotion2_Anim, itTarucann_UnkMotion2_Anim, rk::r3},
    {at::itTarucann_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::it_3F14_Logic5_Dropped, it_3F14_Logic5_Dropped, rk::none},
    {at::it_3F14_Logic5_Thrown, it_3F14_Logic5_Thrown, rk::none},
    {at::it_802969D8, it_802969D8, rk::none},
    {at::itTarucann_UnkMotion6_Anim, run_lifetime, rk::r3},
    {at::itTarucann_UnkMotion6_Phys, itTarucann_UnkMotion6_Phys, rk::none},
    {at::itTarucann_UnkMotion6_Coll, itTarucann_UnkMotion6_Coll, rk::r3},
    {at::it_80296E88, sc::forward<kBody, at::it_80296EF0>, rk::none},
    {at::it_80296EA8, it_80296EA8, rk::none},
    {at::it_80296EF0, it_80296EF0, rk::none},
    {at::itTarucann_UnkMotion8_Anim, run_lifetime, rk::r3},
    {at::itTarucann_UnkMotion8_Phys, itTarucann_UnkMotion8_Phys, rk::none},
    {at::itTarucann_UnkMotion8_Coll, itTarucann_UnkMotion8_Coll, rk::r3},
    {at::itTarucann_UnkMotion7_Anim, run_lifetime, rk::r3},
    {at::itTarucann_UnkMotion7_Phys, itTarucann_UnkMotion7_Phys, rk::f1},
    {at::itTarucann_UnkMotion7_Coll, sc::forward<kBody, at::itTarucann_UnkMotion8_Coll>, rk::r3},
    {at::it_802975F4, it_802975F4, rk::none},
    {at::itTarucann_UnkMotion9_Anim, itTarucann_UnkMotion9_Anim, rk::r3},
    {at::itTarucann_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itTarucann_UnkMotion9_Coll, rt::return_zero_port, rk::r3},
    {at::it_80297790, it_80297790, rk::r3},
    {at::itTaruCann_Logic5_DmgDealt, rt::return_zero_port, rk::r3},
    {at::itTaruCann_Logic5_Clanked, rt::return_zero_port, rk::r3},
    {at::itTaruCann_Logic5_HitShield, rt::return_zero_port, rk::r3},
    {at::itTaruCann_Logic5_Reflected, rt::return_zero_port, rk::r3},
    {at::itTaruCann_Logic5_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittarucann
