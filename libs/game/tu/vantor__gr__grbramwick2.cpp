// The stage bramwick2: its set-up, the controller whose four timers bring
// in the timed platforms, the creature's platform and the wanderer, those
// objects themselves, and the music switch near the end of a timed match.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/joint_translation_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grbramwick2 {
namespace {

namespace at {
// Runs one stage's objects on a Cpu record: routines take arguments from guest registers, keep
// their state in guest memory and call one another by the addresses below. A controller object
// counts four delays down; a delay that runs out creates an object, disarms itself and hands the
// object the controller as its owner. When that object leaves, it finds the controller through the
// owner field, loads a fresh delay and arms the timer again, so a timer rests while its object
// exists. Delays, spawn points and weights come from one parameter block, whose pointer has to be
// stored before a timer is loaded.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 Camera_800311CC = 0x800311CC;
constexpr u32 Camera_800311DC = 0x800311DC;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 GetMatchTimer = 0x8016AF88;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C5A94 = 0x801C5A94;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grBramwick2_801FCBC0 = 0x801FCBC0;
constexpr u32 grBramwick2_801FCBC4 = 0x801FCBC4;
constexpr u32 grBramwick2_801FCCAC = 0x801FCCAC;
constexpr u32 grBramwick2_801FCCB0 = 0x801FCCB0;
constexpr u32 grBramwick2_801FCCD4 = 0x801FCCD4;
constexpr u32 grBramwick2_801FCCDC = 0x801FCCDC;
constexpr u32 stageGObj0_OnInit = 0x801FCDC8;
constexpr u32 grBramwick2_801FCDF4 = 0x801FCDF4;
constexpr u32 grBramwick2_801FCDFC = 0x801FCDFC;
constexpr u32 grBramwick2_801FCE00 = 0x801FCE00;
constexpr u32 grBramwick2_801FCE04 = 0x801FCE04;
constexpr u32 grBramwick2_801FCF24 = 0x801FCF24;
constexpr u32 grBramwick2_801FCF2C = 0x801FCF2C;
constexpr u32 grBramwick2_801FCFCC = 0x801FCFCC;
constexpr u32 grBramwick2_801FD014 = 0x801FD014;
constexpr u32 grBramwick2_801FD018 = 0x801FD018;
constexpr u32 grBramwick2_801FD0B4 = 0x801FD0B4;
constexpr u32 grBramwick2_801FD198 = 0x801FD198;
constexpr u32 grBramwick2_801FD21C = 0x801FD21C;
constexpr u32 grBramwick2_801FD224 = 0x801FD224;
constexpr u32 grBramwick2_801FD364 = 0x801FD364;
constexpr u32 grBramwick2_801FD368 = 0x801FD368;
constexpr u32 grBramwick2_801FD3CC = 0x801FD3CC;
constexpr u32 grBramwick2_801FD448 = 0x801FD448;
constexpr u32 grBramwick2_801FD4CC = 0x801FD4CC;
constexpr u32 grBramwick2_801FD4F0 = 0x801FD4F0;
constexpr u32 grBramwick2_801FD64C = 0x801FD64C;
constexpr u32 grBramwick2_801FD654 = 0x801FD654;
constexpr u32 grBramwick2_801FD740 = 0x801FD740;
constexpr u32 grBramwick2_801FD744 = 0x801FD744;
constexpr u32 grBramwick2_801FD7A8 = 0x801FD7A8;
constexpr u32 grBramwick2_801FD824 = 0x801FD824;
constexpr u32 grBramwick2_801FD9EC = 0x801FD9EC;
constexpr u32 grBramwick2_801FDE8C = 0x801FDE8C;
constexpr u32 grBramwick2_801FDED0 = 0x801FDED0;
constexpr u32 grBramwick2_801FDED8 = 0x801FDED8;
constexpr u32 grBramwick2_801FDFB4 = 0x801FDFB4;
constexpr u32 grBramwick2_801FDFE4 = 0x801FDFE4;
constexpr u32 grBramwick2_801FDFE8 = 0x801FDFE8;
constexpr u32 grBramwick2_801FDFF0 = 0x801FDFF0;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 it_802ECD1C = 0x802ECD1C;
constexpr u32 it_802ECD3C = 0x802ECD3C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grB2_StageCallbacks = 0x803E4AB4;
constexpr u32 lbl_803E4C34 = 0x803E4C34;  // the failed-creation report
constexpr u32 lbl_803E4C58 = 0x803E4C58;  // the unit's file name
constexpr u32 lbl_803E4C68 = 0x803E4C68;  // a null vector
constexpr u32 lbl_804D4760 = 0x804D4760;  // the joint header's file name
constexpr u32 lbl_804D4768 = 0x804D4768;  // a null joint
constexpr u32 yakumono_param = 0x804D6A00;
}  // namespace at

// The stage parameter block (signed halfwords, singles).
namespace param {
// Slot 0 reads its delay at 0x10 and slot 1 at 0x12.
constexpr u32 appear_delay = 0x10;  // two s16, by platform slot
// Two 12-byte vectors, picked by side: side 0 at 0x14 and side 1 at 0x20, which ends exactly at
// creature_dy, 0x2C.
constexpr u32 creature_spawn = 0x14, creature_dy = 0x2C;
// Laid out like the creature's pair: side 0 at 0x30, side 1 at 0x3C, ending at keep_weight, 0x48.
constexpr u32 wanderer_spawn = 0x30, keep_weight = 0x48, flip_weight = 0x4A;
}  // namespace param

// The controller's Ground fields.
namespace controller {
// One byte shared by the music bit, 0x80, and the four armed bits, 0x40, 0x20, 0x10 and 0x08.
// Change it through the bit helpers, so that the neighbouring bits survive.
constexpr u32 flags = 0xC4;
constexpr u8 kMusicSwitched = 0x80;
}  // namespace controller

// A timed platform's Ground fields.
namespace platform {
constexpr u32 flags = 0xC4, appear_timer = 0xC6, slot = 0xC8, owner = 0xCC;
constexpr u8 kCollOn = 0x80;
}  // namespace platform

// The creature platform's Ground fields.
namespace creature {
// Offset 0xC4 is flags in the controller and the platforms, but the item here and the owner in the
// wanderer. Take a field from the namespace of the object whose record is in hand.
constexpr u32 item = 0xC4, owner = 0xC8;
}  // namespace creature

// The wanderer's Ground fields.
namespace wanderer {
// step and base are vectors of three singles: step fills 0xCC to 0xD7 and base follows directly at
// 0xD8.
constexpr u32 owner = 0xC4, flags = 0xC8, step_count = 0xCA, step = 0xCC, base = 0xD8;
constexpr u8 kDespawnOk = 0x80, kEntering = 0x40, kExiting = 0x20, kAnimSelect = 0x10;
}  // namespace wanderer

// One of the controller's spawn timers: its armed bit, its field, where its
// delay comes from, what it creates and where the new object keeps its owner.
struct SpawnTimer {
  // Mask within the controller's flags byte; it has to differ from the other timers' masks and
  // from kMusicSwitched.
  u8 armed;
  // Offset of the signed 16-bit count in the controller's record.
  u32 field;
  // Offset in the parameter block, not in the record, of the fixed part of the delay.
  u32 base;
  // Offset in the parameter block of the random part; a value of 0 there makes the delay fixed.
  u32 range;
  u32 map_object;
  // Offset in the created object's record, not the controller's; it differs by kind of object, so
  // it must match the namespace of what map_object creates.
  u32 owner_field;
};
// Map objects 3 and 4 become slots 0 and 1 in grBramwick2_801FD198, which subtracts 3. Changing
// these numbers also upsets the choice of joint, appear delay and timer made from the slot.
constexpr SpawnTimer kPlatformA{0x40, 0xC6, 0x00, 0x02, 3, platform::owner};
constexpr SpawnTimer kPlatformB{0x20, 0xC8, 0x04, 0x06, 4, platform::owner};
constexpr SpawnTimer kCreature{0x10, 0xCA, 0x08, 0x0A, 15, creature::owner};
constexpr SpawnTimer kWanderer{0x08, 0xCC, 0x0C, 0x0E, 1, wanderer::owner};

constexpr JointHeaderTexts kJoint{at::lbl_804D4760, at::lbl_804D4768, 0};
constexpr u32 kLineAddX = 1102, kLineAddY = 1114, kLineAddZ = 1126;
constexpr u32 kReportLine = 254;
constexpr u32 kLowTime = 19;
constexpr u32 kPlatformJointA = 12, kPlatformJointB = 13, kCreatureJoint = 14, kWandererJoint = 0;

constexpr MapObjectTable kMapObjects{at::grB2_StageCallbacks, at::lbl_803E4C34, at::lbl_803E4C58, kReportLine, 4};

// The register carries both the first argument on entry and the result after a call. A routine
// that needs its argument later must copy it before its first call.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
// Sign-extended and then held as u32, so a comparison has to cast back to i32, as the weight test
// in grBramwick2_801FD9EC does.
u32 param_s16(Cpu& cpu, u32 field) { return u32(i32(i16(rt::read16(cpu, params(cpu) + field)))); }
i32 s16_at(Cpu& cpu, u32 addr) { return i32(i16(rt::read16(cpu, addr))); }
// Holds the latest single or double result; copy it out before another call can replace it.
f64 float_result(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

// A random delay of 0 up to the range (none for a range of 0), through the
// caller's K-th TUL_Randi site.
template <u32 K>
u32 random_or_zero(Cpu& cpu, u32 range) {
  // A range of 0 makes no call at all, so no random number is drawn for it.
  return range == 0 ? 0 : call_from<kBody, at::TUL_Randi, K>(cpu, {range});
}

// The timer's next delay: base + a random part of its range.
template <u32 RandiK>
void load_spawn_delay(Cpu& cpu, u32 controller_record, const SpawnTimer& timer) {
  const u32 r = random_or_zero<RandiK>(cpu, param_s16(cpu, timer.range));
  // Only the low 16 bits are stored and tick_spawn_timer reads them back as signed. Base plus
  // random part therefore has to stay at or below 32767, or the count starts out negative and
  // fires on its first tick.
  rt::write16(cpu, controller_record + timer.field, u16(r + param_s16(cpu, timer.base)));
}

// The controller's timer armed again by the object it created, as that
// object goes away.
template <u32 RandiK>
void rearm_spawn_timer(Cpu& cpu, u32 owner_gobj, const SpawnTimer& timer) {
  // The owner written by tick_spawn_timer leads back to the controller's record, so the object
  // needs no other knowledge of who made it.
  const u32 controller_record = gobj_user_data(cpu, owner_gobj);
  set_byte_bits(cpu, controller_record + controller::flags, timer.armed);
  load_spawn_delay<RandiK>(cpu, controller_record, timer);
}

// One tick of an armed timer: on the tick that reads a negative count it
// creates its object (Create the K-th site of the creation call), disarms
// and gives the new object its owner. JointOff is the collision joint the
// platform timers switch off then (none for the others).
template <u32 CreateK>
void tick_spawn_timer(Cpu& cpu, u32 gobj, u32 record, const SpawnTimer& timer, u32 joint_off) {
  // A disarmed timer leaves its count untouched, so nothing counts down while the created object
  // is still around.
  if (!(rt::read8(cpu, record + controller::flags) & timer.armed)) return;
  const i32 t = s16_at(cpu, record + timer.field);
  // The old value is tested but the lowered one is stored. A delay of 2 is read as 2, 1, 0 and
  // then -1, so the object appears on the fourth tick; a delay of 0 appears on the second.
  rt::write16(cpu, record + timer.field, u16(t - 1));
  if (t >= 0) return;
  const u32 created = call_from<kBody, at::grBramwick2_801FCCDC, CreateK>(cpu, {timer.map_object});
  if (joint_off != ~0u) call_from<kBody, at::mpLib_80057BC0, CreateK>(cpu, {joint_off});
  // Disarming happens whether or not an object was created; without it the negative count would
  // create another one on the next tick.
  clear_byte_bits(cpu, record + controller::flags, timer.armed);
  // The owner is written after creation has returned, so set-up code that runs inside the creation
  // call must not rely on it. A zero result has no record to write to.
  if (created != 0) rt::write32(cpu, gobj_user_data(cpu, created) + timer.owner_field, gobj);
}

// The joint header's set-translation step: the checks, the 12 bytes, then
// the dirty marking (the caller's K-th marking and AssertK-th asserts).
template <u32 K, u32 AssertK>
void set_translation(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_translation<kBody, K, AssertK>(cpu, kJoint, at::lbl_803E4C68, joint, vector);
}

// The joint header's get-translation step into `vector`.
template <u32 AssertK>
void get_translation(Cpu& cpu, u32 joint, u32 vector) {
  get_joint_translation<kBody, AssertK>(cpu, kJoint, at::lbl_803E4C68, joint, vector);
}

// A spawn point of the parameter block at `out`: the side's vector with its
// x taken from that side's blast zone (side 1 the left, 0 the right).
template <u32 Field>
void spawn_point(Cpu& cpu, u32 side, u32 out) {
  // The blast zone call comes before the parameter read, and its result is taken straight from the
  // float register.
  if (side != 0)
    call_from<kBody, at::Stage_GetBlastZoneLeftOffset>(cpu);
  else
    call_from<kBody, at::Stage_GetBlastZoneRightOffset>(cpu);
  const f64 offset = float_result(cpu);
  const u32 q = params(cpu) + Field + 12 * side;
  // Only x is relative to the blast zone. With a right offset of 200 and a stored x of 30, side 0
  // spawns at x 230, while y and z are copied as they stand.
  store_f32(cpu, out, ppc::fadds(f32_at(cpu, q), offset));
  rt::write32(cpu, out + 4, rt::read32(cpu, q + 4));
  rt::write32(cpu, out + 8, rt::read32(cpu, q + 8));
}

// ---- Stage ----

void grBramwick2_801FCBC4(Cpu& cpu) {
  // Stage set-up. The parameter block is kept first because the timers and spawn points read
  // through that pointer.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grBramwick2_801FCCDC, 0>(cpu, {0});
  call_from<kBody, at::grBramwick2_801FCCDC, 1>(cpu, {2});
  // Joints 12, 13, 14 and 0 are the ones the platforms, the creature's platform and the wanderer
  // switch on again later. Joint 1 is not in the list.
  constexpr u32 kJointsOff[] = {0, 12, 13, 14, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2};
  // The index serves both as the call site number and as the position in the list, so the bound of
  // 14 must stay equal to the list's length.
  for (u32 k = 0; k < 14; ++k) call_at_site(cpu, at::mpLib_80057BC0, k, {kJointsOff[k]});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_with_floats(cpu, at::Camera_800311DC, {}, {1.0});
  call_with_floats(cpu, at::Camera_800311CC, {}, {4000.0});
}

// Takes the map object's number in r3 and leaves the created object there; tick_spawn_timer treats
// a zero as nothing created.
void grBramwick2_801FCCDC(Cpu& cpu) { create_map_object<at::grBramwick2_801FCCDC, 32>(cpu, kMapObjects); }

// ---- Controller ----

void grBramwick2_801FCE04(Cpu& cpu) {
  // Controller set-up: starts three animations, clears two update callbacks and then loads and
  // arms all four timers through their own routines.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, 1, 7, 0}, {0.0, 1.0}, 0);
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, 6, 7, 1}, {0.0, 1.0}, 1);
  call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, 5, 7, 2}, {0.0, 1.0}, 2);
  rt::write32(cpu, record + ground::update_cb, 0);
  rt::write32(cpu, record + ground::late_update_cb, 0);
  call_from<kBody, at::grBramwick2_801FD018>(cpu, {gobj});
  call_from<kBody, at::grBramwick2_801FD368>(cpu, {gobj});
  call_from<kBody, at::grBramwick2_801FD744>(cpu, {gobj});
  mark_reference_joints(cpu, gobj, {13, 10, 11, 8, 12, 9});
  // Clears the music bit alone; the armed bits set by the three calls above share this byte and
  // must stay.
  clear_byte_bits(cpu, record + controller::flags, controller::kMusicSwitched);
}

// Once a match: the low-time music when the timer shows 19 or less (no
// switch at all when the match has no timer).
void grBramwick2_801FCF2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = gobj_user_data(cpu, r3(cpu)), timer = cpu.regs.gpr[1] + 0x10;
  const u32 flags = record + controller::flags;
  if (rt::read8(cpu, flags) & controller::kMusicSwitched) return;
  // The remaining time is written to the guest stack at the address passed in. A zero result means
  // there is no timer, and setting the bit ends the question for later ticks.
  if (call_from<kBody, at::GetMatchTimer>(cpu, {timer}) == 0) {
    set_byte_bits(cpu, flags, controller::kMusicSwitched);
    return;
  }
  // Above 19 the bit stays clear, so the check is repeated on the next tick; 19 itself already
  // switches.
  if (rt::read32(cpu, timer) > kLowTime) return;
  const u32 music = call_from<kBody, at::Ground_801C5A94>(cpu);
  // Track 41 leads to 42 and 43 to 44; for any other track the call below receives all ones.
  const u32 id = music == 41 ? 42 : music == 43 ? 44 : ~0u;
  call_from<kBody, at::lbAudioAx_80023F28>(cpu, {id});
  set_byte_bits(cpu, flags, controller::kMusicSwitched);
}

// The controller's tick: both platform timers, the creature's, the wanderer's, then the music
// check. The object is copied from r3 first since each call may overwrite that register.
void grBramwick2_801FCFCC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu);
  call_from<kBody, at::grBramwick2_801FD0B4>(cpu, {gobj});
  call_from<kBody, at::grBramwick2_801FD3CC>(cpu, {gobj});
  call_from<kBody, at::grBramwick2_801FD7A8>(cpu, {gobj});
  call_from<kBody, at::grBramwick2_801FCF2C>(cpu, {gobj});
  call_from<kBody, at::lb_800115F4>(cpu);
}

// Arms both platform timers at once, each with its own random draw, so the two platforms need not
// appear together.
void grBramwick2_801FD018(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = gobj_user_data(cpu, r3(cpu));
  set_byte_bits(cpu, record + controller::flags, kPlatformA.armed);
  set_byte_bits(cpu, record + controller::flags, kPlatformB.armed);
  load_spawn_delay<0>(cpu, record, kPlatformA);
  load_spawn_delay<1>(cpu, record, kPlatformB);
}

void grBramwick2_801FD0B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  // On the tick that creates a platform its joint is switched off, so a new platform starts
  // without collision until its appear delay has passed.
  tick_spawn_timer<0>(cpu, gobj, record, kPlatformA, kPlatformJointA);
  tick_spawn_timer<1>(cpu, gobj, record, kPlatformB, kPlatformJointB);
}

// ---- Timed platforms ----

void grBramwick2_801FD198(Cpu& cpu) {
  // Platform set-up: initialises the map collision, starts the animation, and works out the slot
  // that later selects joint, delay and timer.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, ground_map_index(cpu, record)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, record), 0});
  clear_byte_bits(cpu, record + platform::flags, platform::kCollOn);
  // Map object 3 gives slot 0 and map object 4 gives slot 1.
  rt::write16(cpu, record + platform::slot, u16(ground_map_index(cpu, record) - 3));
  const i32 slot = s16_at(cpu, record + platform::slot);
  // Slot 1 reads the halfword at 0x10 + 2, that is 0x12. The value is copied raw and is read as
  // signed when it counts down.
  rt::write16(cpu, record + platform::appear_timer,
              rt::read16(cpu, params(cpu) + param::appear_delay + 2 * u32(slot)));
}

// The collision joint comes on after the appear delay; when the animation
// has run out the platform re-arms its controller timer and goes.
void grBramwick2_801FD224(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  if (!(rt::read8(cpu, record + platform::flags) & platform::kCollOn)) {
    // Counts like the spawn timers: a delay of 0 switches the joint on at the second call. kCollOn
    // then stops the countdown, so the joint is added once per platform.
    const i32 t = s16_at(cpu, record + platform::appear_timer);
    rt::write16(cpu, record + platform::appear_timer, u16(t - 1));
    if (t < 0) {
      const bool b = s16_at(cpu, record + platform::slot) != 0;
      call_from<kBody, at::mpJointListAdd>(cpu, {b ? kPlatformJointB : kPlatformJointA});
      set_byte_bits(cpu, record + platform::flags, platform::kCollOn);
    }
  }
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  // Zero means the animation is still running, and the platform stays for another tick.
  if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, 1}) == 0) return;
  // Owner and slot are read from this record, so the timer must be re-armed before the removal
  // call below.
  const u32 owner = rt::read32(cpu, record + platform::owner);
  if (s16_at(cpu, record + platform::slot) != 0)
    rearm_spawn_timer<0>(cpu, owner, kPlatformB);
  else
    rearm_spawn_timer<1>(cpu, owner, kPlatformA);
  call_from<kBody, at::Ground_801C4A08>(cpu, {gobj});
}

// ---- Creature platform ----

void grBramwick2_801FD368(Cpu& cpu) {
  // Called from the controller's set-up with the controller itself in r3; later arming goes
  // through grBramwick2_801FD448.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = gobj_user_data(cpu, r3(cpu));
  set_byte_bits(cpu, record + controller::flags, kCreature.armed);
  load_spawn_delay<rt::kSoleSite>(cpu, record, kCreature);
}

void grBramwick2_801FD3CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu);
  // Passes all ones as the joint, so creating this platform switches no collision joint off.
  tick_spawn_timer<rt::kSoleSite>(cpu, gobj, gobj_user_data(cpu, gobj), kCreature, ~0u);
}

// The creature is gone: its timer re-armed, the platform removed.
void grBramwick2_801FD448(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  // The owner is fetched before the platform is removed, while its record can still be read.
  rearm_spawn_timer<rt::kSoleSite>(cpu, rt::read32(cpu, record + creature::owner), kCreature);
  call_from<kBody, at::Ground_801C4A08>(cpu, {gobj});
}

// The counterpart of the joint switched on in grBramwick2_801FD4F0; grBramwick2_801FD448 does not
// make this call itself.
void grBramwick2_801FD4CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::mpLib_80057BC0>(cpu, {kCreatureJoint});
}

// A side at random; the platform placed at that side's spawn point and the
// creature spawned there, facing into the stage.
void grBramwick2_801FD4F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // The vector lives in the guest stack frame, since the called routines take guest addresses: 12
  // bytes from 0x20, inside the 72 reserved.
  const u32 gobj = r3(cpu), spawn = cpu.regs.gpr[1] + 0x20;
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object), record = gobj_user_data(cpu, gobj);
  const u32 side = call_from<kBody, at::TUL_Randi>(cpu, {2});
  call_from<kBody, at::mpJointListAdd>(cpu, {kCreatureJoint});
  spawn_point<param::creature_spawn>(cpu, side, spawn);
  set_translation<0, 0>(cpu, root, spawn);
  // Side 1, the left, gives direction 1.0 and side 0, the right, gives -1.0.
  call_with_floats(cpu, at::it_802ECD3C, {gobj, spawn}, {side != 0 ? 1.0 : -1.0});
  // The creature comes back in r3, so it has to be stored before the next call replaces the
  // register.
  rt::write32(cpu, record + creature::item, r3(cpu));
  // Follows the placement of the root joint, so the collision set-up sees the platform at its
  // spawn point rather than where it was created.
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, ground_map_index(cpu, record)});
}

// The platform rides on the creature, raised by the stage's height.
void grBramwick2_801FD654(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), position = cpu.regs.gpr[1] + 0x18;
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object), record = gobj_user_data(cpu, gobj);
  // Without a creature the root joint keeps its place, but the collision update below still runs.
  if (const u32 item = rt::read32(cpu, record + creature::item); item != 0) {
    call_from<kBody, at::it_802ECD1C>(cpu, {item, position});
    const f64 y = f32_at(cpu, position + 4);
    // Only y is changed: a creature at height 10 with a creature_dy of 5 puts the platform at 15.
    store_f32(cpu, position + 4, ppc::fadds(y, f32_at(cpu, params(cpu) + param::creature_dy)));
    set_translation<0, 0>(cpu, root, position);
  }
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

// Loads the wanderer's first delay during controller set-up; later ones are loaded by
// grBramwick2_801FDED8 as the wanderer leaves.
void grBramwick2_801FD744(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = gobj_user_data(cpu, r3(cpu));
  set_byte_bits(cpu, record + controller::flags, kWanderer.armed);
  load_spawn_delay<rt::kSoleSite>(cpu, record, kWanderer);
}

void grBramwick2_801FD7A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu);
  // As with the creature, no joint is switched off on creation; the wanderer's own set-up switches
  // joint 0 on.
  tick_spawn_timer<rt::kSoleSite>(cpu, gobj, gobj_user_data(cpu, gobj), kWanderer, ~0u);
}

// ---- Wanderer ----

// A side at random, the root joint at its spawn point, entering the stage
// with the animation of that side.
void grBramwick2_801FD824(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r3(cpu), spawn = cpu.regs.gpr[1] + 0x20;
  const u32 record = gobj_user_data(cpu, gobj), flags = record + wanderer::flags;
  const u32 side = call_from<kBody, at::TUL_Randi>(cpu, {2});
  call_from<kBody, at::mpJointListAdd>(cpu, {kWandererJoint});
  spawn_point<param::wanderer_spawn>(cpu, side, spawn);
  // Animation 0 goes with entering from the left and 1 with entering from the right. The exits use
  // the same pairing: 0 beyond the right bound, 1 beyond the left.
  write_byte_bits(cpu, flags, wanderer::kAnimSelect, side == 0 ? 1 : 0);
  call_from<kBody, at::grAnime_801C8138>(
      cpu, {gobj, ground_map_index(cpu, record), read_byte_bits(cpu, flags, wanderer::kAnimSelect)});
  set_byte_bits(cpu, flags, wanderer::kEntering);
  // The spawn point is measured from a blast zone, so a newcomer may start outside it. With this
  // bit clear, grBramwick2_801FDED8 does not remove it on arrival.
  clear_byte_bits(cpu, flags, wanderer::kDespawnOk);
  clear_byte_bits(cpu, flags, wanderer::kExiting);
  rt::write16(cpu, record + wanderer::step_count, 0);
  // base must start equal to the root's position, because each cycle sets the root from base
  // before adding the step.
  rt::guest_memmove(cpu, record + wanderer::base, spawn, 12);
  const u32 root = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 0});
  set_translation<0, 0>(cpu, root, spawn);
}

// At each cycle end: the decisions on the step (x of base + step against
// the camera bounds), the animation again, and the root joint one step on.
void grBramwick2_801FD9EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj), flags = record + wanderer::flags;
  // While the animation runs, joint 1's translation is sampled on each call. The last sample is
  // left in step and becomes the distance covered when the cycle ends.
  if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 1, 1}) == 0) {
    const u32 j1 = call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, 1});
    get_translation<0>(cpu, j1, record + wanderer::step);
    return;
  }
  // The x the root is about to take: a base of 100 and a step of 20 are judged as 120, before the
  // root has moved.
  const auto next_x = [&] {
    const f64 base_x = f32_at(cpu, record + wanderer::base);
    return ppc::fadds(base_x, f32_at(cpu, record + wanderer::step));
  };
  const auto camera_right = [&](u32 k) {
    call_at_site(cpu, at::Stage_GetCamBoundsRightOffset, k);
    return float_result(cpu);
  };
  const auto camera_left = [&](u32 k) {
    call_at_site(cpu, at::Stage_GetCamBoundsLeftOffset, k);
    return float_result(cpu);
  };
  // Each bound is asked for before the step's x is formed, as the guest does.
  const auto beyond_right = [&](u32 k) {
    const f64 right = camera_right(k);
    // A strict comparison, so a position exactly on the bound still counts as inside.
    return fcmp_greater(cpu.regs, next_x(), right);
  };
  const auto beyond_left = [&](u32 k) {
    const f64 left = camera_left(k);
    return fcmp_greater(cpu.regs, left, next_x());
  };
  if (rt::read8(cpu, flags) & wanderer::kEntering) {
    // Both bounds must be satisfied before entering ends. Until then the same animation repeats,
    // and these cycles are not added to step_count.
    if (!beyond_right(0) && !beyond_left(0)) clear_byte_bits(cpu, flags, wanderer::kEntering);
  } else {
    if (!(rt::read8(cpu, flags) & wanderer::kExiting)) {
      // The first two cycles after entering, counts 0 and 1, flip the animation without looking at
      // the bounds. The flips cancel out, and bound checks and random choices start at count 2.
      if (s16_at(cpu, record + wanderer::step_count) < 2) {
        write_byte_bits(cpu, flags, wanderer::kAnimSelect, read_byte_bits(cpu, flags, wanderer::kAnimSelect) ^ 1);
      } else if (beyond_right(1)) {
        // Once this bit is set the choice block is skipped, so the wanderer keeps its outward
        // animation. kDespawnOk is set alongside it and permits the removal beyond the blast zone.
        set_byte_bits(cpu, flags, wanderer::kExiting);
        clear_byte_bits(cpu, flags, wanderer::kAnimSelect);
        set_byte_bits(cpu, flags, wanderer::kDespawnOk);
      } else if (beyond_left(1)) {
        set_byte_bits(cpu, flags, wanderer::kExiting);
        set_byte_bits(cpu, flags, wanderer::kAnimSelect);
        set_byte_bits(cpu, flags, wanderer::kDespawnOk);
      } else {
        const u32 keep = param_s16(cpu, param::keep_weight);
        const u16 weights = u16(keep + param_s16(cpu, param::flip_weight));
        const u32 draw = random_or_zero<rt::kSoleSite>(cpu, u32(i32(i16(weights))));
        // Draws below keep_weight keep the animation. With weights 3 and 1 the range is 4: 0 to 2
        // keep it and 3 flips it. With both weights 0 the draw is 0, which is not below 0, so it
        // flips.
        if (!(i32(draw) < i32(param_s16(cpu, param::keep_weight))))
          write_byte_bits(cpu, flags, wanderer::kAnimSelect, read_byte_bits(cpu, flags, wanderer::kAnimSelect) ^ 1);
      }
    }
    rt::write16(cpu, record + wanderer::step_count, u16(s16_at(cpu, record + wanderer::step_count) + 1));
  }
  // Starts the next cycle with whichever animation was chosen above, including when the choice has
  // not changed.
  call_from<kBody, at::grAnime_801C8138>(
      cpu, {gobj, ground_map_index(cpu, record), read_byte_bits(cpu, flags, wanderer::kAnimSelect)});
  const u32 root = call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 0});
  // The root goes back to base first, then the step is added one axis at a time. The step comes
  // from the record, so restarting the animation does not alter it.
  set_translation<0, 2>(cpu, root, record + wanderer::base);
  jobj_add_single_marked<kBody, 1, 4>(cpu, kJoint, root, tul_jobj::translate + 0,
                                      f32_at(cpu, record + wanderer::step + 0), kLineAddX);
  jobj_add_single_marked<kBody, 2, 5>(cpu, kJoint, root, tul_jobj::translate + 4,
                                      f32_at(cpu, record + wanderer::step + 4), kLineAddY);
  jobj_add_single_marked<kBody, 3, 6>(cpu, kJoint, root, tul_jobj::translate + 8,
                                      f32_at(cpu, record + wanderer::step + 8), kLineAddZ);
  // Reading the sum back makes it the next starting point: base 100 and step 20 leave base at 120.
  // Without this each cycle would begin from the same place.
  get_translation<7>(cpu, root, record + wanderer::base);
}

void grBramwick2_801FDE8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), record = gobj_user_data(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  // Placement comes before the collision set-up, which works on the root joint that this call
  // moves.
  call_from<kBody, at::grBramwick2_801FD824>(cpu, {gobj});
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, ground_map_index(cpu, record)});
}

// Beyond a blast zone once its exit is decided, the wanderer re-arms its
// timer and goes.
void grBramwick2_801FDED8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = r3(cpu), world = cpu.regs.gpr[1] + 0x1C;
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  // Advances the wanderer before the position is taken, so a step made on this tick is already
  // counted in the blast zone test.
  call_from<kBody, at::grBramwick2_801FD9EC>(cpu, {gobj});
  const u32 record = gobj_user_data(cpu, gobj);
  const u32 root = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, 0});
  call_from<kBody, at::lb_8000B1CC>(cpu, {root, 0, world});
  call_from<kBody, at::Stage_GetBlastZoneRightOffset>(cpu);
  const f64 right = float_result(cpu);
  // Being beyond either side is enough: the left zone is asked for only when the right test fails,
  // and a position between the two returns.
  if (!fcmp_greater(cpu.regs, f32_at(cpu, world), right)) {
    call_from<kBody, at::Stage_GetBlastZoneLeftOffset>(cpu);
    const f64 left = float_result(cpu);
    if (!fcmp_greater(cpu.regs, left, f32_at(cpu, world))) return;
  }
  // Position alone does not remove the wanderer; an entering one has this bit clear and carries
  // on.
  if (!(rt::read8(cpu, record + wanderer::flags) & wanderer::kDespawnOk)) return;
  const u32 controller_record = gobj_user_data(cpu, rt::read32(cpu, record + wanderer::owner));
  set_byte_bits(cpu, controller_record + controller::flags, kWanderer.armed);
  // The same sum as load_spawn_delay, with the draw made through grBramwick2_801FDFB4, which
  // handles a range of 0.
  const u32 r = call_from<kBody, at::grBramwick2_801FDFB4>(cpu, {param_s16(cpu, kWanderer.range)});
  rt::write16(cpu, controller_record + kWanderer.field, u16(r + param_s16(cpu, kWanderer.base)));
  call_from<kBody, at::Ground_801C4A08>(cpu, {gobj});
}

void grBramwick2_801FDFB4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // A zero argument is still in r3 on return and so serves as the result; otherwise the random
  // call leaves its own result there.
  if (r3(cpu) == 0) return;
  call_from<kBody, at::TUL_Randi>(cpu, {r3(cpu)});
}

namespace rk = rt::return_kind;

// Pairs each guest address with its host function and the register its result is returned in.
// Calls made by address rely on these rows, and a wrong return kind would misstate whether r3
// holds a result.
constexpr Port kPorts[] = {
    {at::grBramwick2_801FCBC0, rt::empty_port, rk::none},
    {at::grBramwick2_801FCBC4, grBramwick2_801FCBC4, rk::none},
    {at::grBramwick2_801FCCAC, rt::empty_port, rk::none},
    {at::grBramwick2_801FCCB0, start_enemy_generator, rk::none},
    {at::grBramwick2_801FCCD4, rt::return_zero_port, rk::r3},
    {at::grBramwick2_801FCCDC, grBramwick2_801FCCDC, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grBramwick2_801FCDF4, rt::return_zero_port, rk::r3},
    {at::grBramwick2_801FCDFC, rt::empty_port, rk::none},
    {at::grBramwick2_801FCE00, rt::empty_port, rk::none},
    {at::grBramwick2_801FCE04, grBramwick2_801FCE04, rk::none},
    {at::grBramwick2_801FCF24, rt::return_zero_port, rk::r3},
    {at::grBramwick2_801FCF2C, grBramwick2_801FCF2C, rk::none},
    {at::grBramwick2_801FCFCC, grBramwick2_801FCFCC, rk::none},
    {at::grBramwick2_801FD014, rt::empty_port, rk::none},
    {at::grBramwick2_801FD018, grBramwick2_801FD018, rk::none},
    {at::grBramwick2_801FD0B4, grBramwick2_801FD0B4, rk::none},
    {at::grBramwick2_801FD198, grBramwick2_801FD198, rk::none},
    {at::grBramwick2_801FD21C, rt::return_zero_port, rk::r3},
    {at::grBramwick2_801FD224, grBramwick2_801FD224, rk::none},
    {at::grBramwick2_801FD364, rt::empty_port, rk::none},
    {at::grBramwick2_801FD368, grBramwick2_801FD368, rk::none},
    {at::grBramwick2_801FD3CC, grBramwick2_801FD3CC, rk::none},
    {at::grBramwick2_801FD448, grBramwick2_801FD448, rk::none},
    {at::grBramwick2_801FD4CC, grBramwick2_801FD4CC, rk::none},
    {at::grBramwick2_801FD4F0, grBramwick2_801FD4F0, rk::none},
    {at::grBramwick2_801FD64C, rt::return_zero_port, rk::r3},
    {at::grBramwick2_801FD654, grBramwick2_801FD654, rk::none},
    {at::grBramwick2_801FD740, rt::empty_port, rk::none},
    {at::grBramwick2_801FD744, grBramwick2_801FD744, rk::none},
    {at::grBramwick2_801FD7A8, grBramwick2_801FD7A8, rk::none},
    {at::grBramwick2_801FD824, grBramwick2_801FD824, rk::none},
    {at::grBramwick2_801FD9EC, grBramwick2_801FD9EC, rk::none},
    {at::grBramwick2_801FDE8C, grBramwick2_801FDE8C, rk::none},
    {at::grBramwick2_801FDED0, rt::return_zero_port, rk::r3},
    {at::grBramwick2_801FDED8, grBramwick2_801FDED8, rk::none},
    {at::grBramwick2_801FDFB4, grBramwick2_801FDFB4, rk::r3},
    {at::grBramwick2_801FDFE4, rt::empty_port, rk::none},
    {at::grBramwick2_801FDFE8, rt::return_zero_port, rk::r3},
    {at::grBramwick2_801FDFF0, rt::return_one_port, rk::r3},
};
// Rows must stay in ascending address order; one added out of place stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

// Makes the table's routines known to the given Cpu; it has to run before guest code calls any of
// these addresses through it.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grbramwick2
