// The party ball: its spawn and event callbacks, the turns of its root joint,
// the resting, falling, held, thrown and dropped states, the opening
// decision and sequence (rising, hovering, opening, vanishing) and the
// release of its contents.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/saved_registers.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itkusudama {
namespace {

namespace at {
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_800874CC = 0x800874CC;
constexpr u32 Item_80268B5C = 0x80268B5C;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026C704 = 0x8026C704;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026F3AC = 0x8026F3AC;
constexpr u32 it_8026F53C = 0x8026F53C;
constexpr u32 it_8026F5C8 = 0x8026F5C8;
constexpr u32 it_8026F6BC = 0x8026F6BC;
constexpr u32 it_8026F8B4 = 0x8026F8B4;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_80272C08 = 0x80272C08;
constexpr u32 it_80274ED8 = 0x80274ED8;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_802896CC = 0x802896CC;
constexpr u32 itKusudama_Logic4_Spawned = 0x80289784;
constexpr u32 it_802897C8 = 0x802897C8;
constexpr u32 it_80289910 = 0x80289910;
constexpr u32 it_80289A00 = 0x80289A00;
constexpr u32 it_80289B50 = 0x80289B50;
constexpr u32 it_80289BE8 = 0x80289BE8;
constexpr u32 it_8028A114 = 0x8028A114;
constexpr u32 it_8028A190 = 0x8028A190;
constexpr u32 itKusudama_UnkMotion0_Anim = 0x8028A298;
constexpr u32 itKusudama_UnkMotion0_Phys = 0x8028A2C0;
constexpr u32 itKusudama_UnkMotion0_Coll = 0x8028A2C4;
constexpr u32 itKusudama_UnkMotion1_Anim = 0x8028A2F0;
constexpr u32 itKusudama_UnkMotion1_Phys = 0x8028A3A4;
constexpr u32 itKusudama_UnkMotion1_Coll = 0x8028A3A8;
constexpr u32 it_8028A3CC = 0x8028A3CC;
constexpr u32 itKusudama_UnkMotion2_Anim = 0x8028A4C0;
constexpr u32 itKusudama_UnkMotion2_Phys = 0x8028A4E8;
constexpr u32 itKusudama_UnkMotion2_Coll = 0x8028A518;
constexpr u32 it_8028A544 = 0x8028A544;
constexpr u32 itKusudama_UnkMotion3_Anim = 0x8028A690;
constexpr u32 itKusudama_UnkMotion3_Phys = 0x8028A7F0;
constexpr u32 itKusudama_UnkMotion3_Coll = 0x8028A7F4;
constexpr u32 itKusudama_Logic4_PickedUp = 0x8028A93C;
constexpr u32 itKusudama_UnkMotion4_Anim = 0x8028A964;
constexpr u32 itKusudama_UnkMotion4_Phys = 0x8028A96C;
constexpr u32 itKusudama_Logic4_Thrown = 0x8028A970;
constexpr u32 itKusudama_UnkMotion6_Anim = 0x8028A9AC;
constexpr u32 itKusudama_UnkMotion6_Phys = 0x8028A9B4;
constexpr u32 itKusudama_UnkMotion5_Coll = 0x8028AA00;
constexpr u32 itKusudama_Logic4_Dropped = 0x8028AB28;
constexpr u32 itKusudama_UnkMotion6_Coll = 0x8028AB64;
constexpr u32 it_8028AC74 = 0x8028AC74;
constexpr u32 itKusudama_UnkMotion7_Anim = 0x8028AD18;
constexpr u32 itKusudama_UnkMotion7_Phys = 0x8028AD38;
constexpr u32 itKusudama_UnkMotion7_Coll = 0x8028AD3C;
constexpr u32 it_8028AD44 = 0x8028AD44;
constexpr u32 itKusudama_UnkMotion8_Anim = 0x8028ADD4;
constexpr u32 itKusudama_UnkMotion8_Phys = 0x8028AE98;
constexpr u32 itKusudama_UnkMotion8_Coll = 0x8028AE9C;
constexpr u32 itKusudama_Logic4_DmgDealt = 0x8028AEA4;
constexpr u32 itKusudama_Logic4_Clanked = 0x8028AF1C;
constexpr u32 itKusudama_Logic4_HitShield = 0x8028AF54;
constexpr u32 itKusudama_Logic4_Reflected = 0x8028AF8C;
constexpr u32 itKusudama_Logic4_DmgReceived = 0x8028AFC4;
constexpr u32 itKusudama_Logic4_EvtUnk = 0x8028B06C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// The party ball's attribute block (kind data +4).
namespace attr {
// The three release weights are used twice: together with vanish_weight in the opening decision,
// and on their own in it_80289BE8 to choose what comes out. Raising one therefore makes an opening
// more likely and also shifts the contents.
constexpr u32 shower_weight = 0x00;        // s32, kind 18
constexpr u32 fixed_kind_weight = 0x04;    // s32
constexpr u32 random_kinds_weight = 0x08;  // s32
// Counts in the opening decision but not in the release, which draws from the other three weights
// alone.
constexpr u32 vanish_weight = 0x0C;        // s32
constexpr u32 fixed_kind = 0x10;           // s32
constexpr u32 fixed_kind_count = 0x14;     // s32
constexpr u32 rising_speed = 0x18;         // f32
constexpr u32 rising_frames = 0x1C;        // f32
// The least damage total that leads to a decision; a total equal to it is enough.
constexpr u32 opening_damage = 0x20;       // f32
constexpr u32 side_turn = 0x28;            // f32 radians per frame
// Compared with the absolute vertical speed of a dropped ball. A speed equal to it still counts as
// a soft landing.
constexpr u32 hard_landing_speed = 0x2C;   // f32
}  // namespace attr

// The party ball's variables in the Item record.
namespace var {
// Set to 1 as soon as the ball starts to rise or vanish, well before it releases anything. The
// damage, clank, shield and reflect callbacks test it, so such an event cannot start a second
// decision.
constexpr u32 opened = 0xDD4;      // s32
// One word shared by several states. Each entry that needs a countdown stores its own starting
// value, so nothing may be kept here across a state change.
constexpr u32 ball_timer = 0xDD8;  // s32
}  // namespace var

// The animation-script words the ball reads as its cues.
constexpr u32 kReleaseCue = it::xDAC, kOpenCue = it::xDB0, kSoundCue = it::xDB4;
constexpr FlagBit kSpawnClearedFlag{0xDCE, 0x01};
constexpr FlagBit kHoverFlag{0xDD1, 0x40};
constexpr u32 kContactFlags = it::coll + 0x134;
// Two bits, 0x4000 and 0x2000; either one alone is enough to end the rise.
constexpr u32 kCeilingContact = 0x6000;

// The states.
constexpr u32 kRest = 0, kHover = 1, kFall = 2, kRise = 3, kThrown = 5, kDropped = 6, kVanish = 7, kOpen = 8;
constexpr u32 kPartyBallKind = 4;
constexpr u32 kShowerKind = 18, kLimitedKind = 34;
// Counts of animation calls. The timer is lowered before it is tested against 1, so 85 gives 84
// calls that return 0 and an 85th that returns 1.
constexpr u32 kOpenTimer = 85, kHoverTimer = 90, kVanishTimer = 40;
constexpr u32 kDecisionSound = 294, kCueSoundA = 295, kCueSoundB = 296, kOpenSound = 248;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kReleaseEffect = 1075;

// The unit's copy of the joint header's assert texts and the lines of its
// rotation steps.
constexpr JointHeaderTexts kJointTexts{0x804D5250, 0x804D5258, 0x803F5A88};
constexpr u32 kSetRotXLine = 639, kSetRotYLine = 660, kGetRotXLine = 715, kGetRotYLine = 730;

// Single-precision constants of the turns.
constexpr u32 kPiBits = 0x40490FDB, kTwoPiBits = 0x40C90FDB;
constexpr u32 kTenDegreesBits = 0x3E32B8C2, kFiveDegreesBits = 0x3DB2B8C2;
// About 4.695 radians, or 269 degrees. The rise starts rotation Y here, or at its negative, and
// it_80289A00 brings it down to 90 degrees, which makes roughly half a turn.
constexpr u32 kSwingStartBits = 0x40963CEA;
constexpr f64 kPiDouble = 3.141592653589793;

// The release's launch constants of the unit's constant data.
constexpr u32 kLowering = 0x804DC9EC;
constexpr u32 kLaunchZ = 0x804DC9C4;
// The middle member does two jobs in launch_velocity: it is subtracted in the x formula and is the
// factor in the y formula. Changing one q therefore moves both axes.
struct LaunchTriple {
  u32 p, q, s;
};
constexpr LaunchTriple kSecondChance{0x804DC9FC, 0x804DCA00, 0x804DCA04};
constexpr LaunchTriple kFixedRelease{0x804DCA08, 0x804DCA0C, 0x804DCA10};
constexpr LaunchTriple kRandomRelease{0x804DC9F0, 0x804DC9F4, 0x804DC9F8};
constexpr LaunchTriple kShower{0x804DCA14, 0x804DCA18, 0x804DCA1C};

// The release's frame: slots from r1.
constexpr u32 kReleaseFrame = 296;
// Each point and velocity takes 12 bytes, so the pairs do not overlap: 72 to 95, 104 to 127 and
// 136 to 159. The list of 15 words follows at 160 and ends at 219, below the frame's saved
// registers.
constexpr u32 kRandomPoint = 72, kRandomVelocity = 84;
constexpr u32 kFillPoint = 104, kFillVelocity = 116;
constexpr u32 kMainVelocity = 136, kMainPoint = 148;
constexpr u32 kReleaseList = 160, kReleaseSlots = 15;

// Widens a single's bit pattern to the double form in which the register helpers handle floats.
f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
void return_zero(Cpu& cpu) { cpu.regs.gpr[3] = 0; }
void stop(Cpu& cpu, u32 ip) {
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
}
// An exact comparison, so a facing that is neither 1 nor -1 matches neither test. Callers testing
// for -1 then leave the angle unmirrored, while callers testing for 1 take the mirrored branch.
bool facing_is(Cpu& cpu, u32 ip, f64 value) { return fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), value); }
// pi / 2 in double precision, rounded to single.
f64 quarter_turn() { return ppc::frsp(ppc::fdiv(kPiDouble, 2.0)); }

// The site number tells apart several calls to the same target within one guest function; a
// function that makes one such call leaves it at the default.
void play_sound(Cpu& cpu, u32 ip, u32 sound, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_8026AE84, site, {ip, sound, kSoundVolume, kSoundPan});
}

// The root joint's rotation X and Y, as the unit's inline copies of the
// joint header read and set them (AssertK: the step's first __assert site).
template <u32 AssertK = 0>
f64 get_rot_x(Cpu& cpu, u32 joint) {
  return get_joint_single<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::rotate, kGetRotXLine);
}
template <u32 AssertK = 0>
f64 get_rot_y(Cpu& cpu, u32 joint) {
  return get_joint_single<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::rotate + 4, kGetRotYLine);
}
template <u32 AssertK = 0>
void set_rot_x(Cpu& cpu, u32 joint, f64 angle) {
  set_joint_euler<kBody, 0, AssertK>(cpu, kJointTexts, joint, 0, angle, kSetRotXLine);
}
template <u32 AssertK = 0>
void set_rot_y(Cpu& cpu, u32 joint, f64 angle) {
  set_joint_euler<kBody, 0, AssertK>(cpu, kJointTexts, joint, 1, angle, kSetRotYLine);
}

// The rest pose of rotation X: a quarter turn toward the facing.
void rest_pose_x(Cpu& cpu, u32 gobj, u32 ip) {
  // Works out the sign itself and writes the angle at once. Both callers run it after the state
  // change, so the pose is set on top of whatever the new state does to the joint.
  f64 a = quarter_turn();
  if (facing_is(cpu, ip, -1.0)) a = ppc::fmuls(a, -1.0);
  set_rot_x(cpu, gobj_object(cpu, gobj), a);
}

// An angle above pi taken one turn down, and mirrored for facing -1.
f64 facing_angle(Cpu& cpu, u32 ip, f64 angle) {
  // One turn is taken off at most, and negative angles are not raised. Three quarters of a turn,
  // 4.712, becomes -1.571, and facing -1 then makes it 1.571; exactly pi stays as it is. The wrap
  // must come before the mirroring, since a mirrored angle would no longer exceed pi.
  if (fcmp_greater(cpu.regs, angle, single(kPiBits))) angle = ppc::fsubs(angle, single(kTwoPiBits));
  if (facing_is(cpu, ip, -1.0)) angle = ppc::fmuls(angle, -1.0);
  return angle;
}

template <u32 Site = rt::kSoleSite>
void call_gobj(Cpu& cpu, u32 target, u32 gobj) {
  call_at_site(cpu, target, Site, {gobj});
}

void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, options});
}

// The opening decision inside the caller's frame: the weighted draw, then
// the rise (with the decision sound when asked) or the vanishing. Site: the
// caller's how-manieth decision it is.
template <u32 Site = rt::kSoleSite>
void opening_decision(Cpu& cpu, u32 gobj, u32 ip, bool with_sound) {
  // The weights are read afresh for each decision and handed over with the vanish weight last. A
  // nonzero draw leads to the rise through it_8028A544 and zero to the vanishing through
  // it_8028AC74. Both of those set the opened word, so this function does not need to.
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 fixed = word(cpu, attrs + attr::fixed_kind_weight), shower = word(cpu, attrs + attr::shower_weight);
  const u32 random = word(cpu, attrs + attr::random_kinds_weight), vanish = word(cpu, attrs + attr::vanish_weight);
  if (call_at_site(cpu, at::it_8028A114, Site, {gobj, fixed, shower, random, vanish}) != 0) {
    if (with_sound) play_sound(cpu, ip, kDecisionSound, Site);
    call_gobj<Site>(cpu, at::it_8028A544, gobj);
  } else {
    call_gobj<Site>(cpu, at::it_8028AC74, gobj);
  }
}

// ---- The record, spawn and event callbacks ----

void it_802896CC(Cpu& cpu) {
  namespace d = item_spawn_desc;
  // r3 points to three floats, the place to spawn at. The description is built in this function's
  // own frame at r1 + 12, filled completely before Item_80268B5C receives it, and the new object,
  // or 0, is returned in r3.
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 desc = cpu.regs.gpr[1] + 12, pos = cpu.regs.gpr[3];
  set_word(cpu, desc + d::kind, kPartyBallKind);
  copy_words(cpu, desc + d::pos, pos, 12);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, -1.0);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  set_word(cpu, desc + d::owner, 0);
  // Copied from the owner word, so the owner must have been cleared by the line before; both end
  // up 0.
  set_word(cpu, desc + d::x04, word(cpu, desc + d::owner));
  set_flag(cpu, desc, FlagBit{d::x44, 0x80}, true);
  set_word(cpu, desc + d::hit_group, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B5C>(cpu, {desc});
  // A failed spawn gives 0, and the ball setup is then skipped because it would read through that
  // null object. On success the ball is put into its resting state.
  if (gobj != 0) call_gobj(cpu, at::it_8028A190, gobj);
  cpu.regs.gpr[3] = gobj;
}

void itKusudama_Logic4_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_flag(cpu, ip, kSpawnClearedFlag, false);
  // The cues and the opened word must be 0 before the ball becomes active: a leftover cue would
  // trigger the hover or opening steps early, and a leftover opened word would block the events
  // that lead to a decision.
  for (const u32 field : {kReleaseCue, kOpenCue, kSoundCue, var::opened}) set_word(cpu, ip + field, 0);
  call_gobj(cpu, at::it_8028A3CC, gobj);
}

// Makes the decision within its own frame, where decide_unless_opened goes through it_80289B50.
// The outcome is the same: no decision sound, and nothing at all once the ball has opened.
void itKusudama_Logic4_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + var::opened) == 0) opening_decision(cpu, gobj, ip, false);
  return_zero(cpu);
}

// Clanked, HitShield and Reflected: the decision without its sound until
// the ball has opened.
void decide_unless_opened(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (word(cpu, item_of(cpu, gobj) + var::opened) == 0) call_from<kBody, at::it_80289B50>(cpu, {gobj, 0});
  return_zero(cpu);
}

void itKusudama_Logic4_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (word(cpu, ip + var::opened) == 0) {
    const u32 damage = word(cpu, ip + it::damage_total);
    // The integer total is converted and rounded to single so that it can be compared with the
    // float attribute. With opening_damage at 10, a total of 9 does nothing and a total of 10
    // makes the decision.
    const f64 d = ppc::frsp(int_to_float<at::itKusudama_Logic4_DmgReceived>(cpu, 0, damage, true));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, attrs + attr::opening_damage), d))
      opening_decision(cpu, gobj, ip, false);
  }
  return_zero(cpu);
}

// ---- Orientation, resting and falling ----

void it_802897C8(Cpu& cpu) {
  // Takes the object in r3 and the target angle in f1, given for facing 1; facing_angle adapts it.
  // Each call moves rotation X at most one step, so callers repeat it every frame.
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj), ip = item_of(cpu, gobj);
  f64 angle = facing_angle(cpu, ip, cpu.regs.fpr[1].ps0);
  const f64 cur = get_rot_x<0>(cpu, joint);
  // Beyond 10 degrees the joint moves 5 degrees toward the target; at 10 or less it is set to the
  // target itself. From 12 degrees away one call leaves 7, and the next arrives. The limit is
  // twice the step, so a step cannot overshoot. Values are compared as plain numbers, not along
  // the shorter arc.
  if (fcmp_greater(cpu.regs, ppc::fabs(ppc::fsubs(cur, angle)), single(kTenDegreesBits)))
    angle = fcmp_less(cpu.regs, cur, angle) ? ppc::fadds(cur, single(kFiveDegreesBits))
                                            : ppc::fsubs(cur, single(kFiveDegreesBits));
  // The read above uses assert site 0, so this write counts from site 1. The same pairing appears
  // wherever one function both reads and sets a rotation.
  set_rot_x<1>(cpu, joint, angle);
}

void it_80289910(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj);
  // Writes the adapted angle in one go, without the gradual approach of it_802897C8. The soft
  // landing uses it to put the ball straight into its rest pose.
  set_rot_x(cpu, joint, facing_angle(cpu, item_of(cpu, gobj), cpu.regs.fpr[1].ps0));
}

// Brings rotation Y to a quarter turn on the facing side, one side_turn per call, and settles on
// the exact angle once within a step of it.
void it_80289A00(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj), ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const f64 m = get_rot_y<0>(cpu, joint);
  const f64 s = f32_at(cpu, attrs + attr::side_turn);
  const f64 pi = single(kPiBits);
  f64 r;
  if (facing_is(cpu, ip, 1.0)) {
    const f64 h = ppc::fdivs(pi, 2.0);
    // Facing 1 approaches from above. With side_turn 0.1, an angle of 4.695 becomes 4.595 and
    // keeps falling until it is no more than about 1.671, when it is set to 1.571. An angle
    // already below that is set at once, however far off, so the approach relies on the starting
    // angle given by the rise.
    r = fcmp_greater(cpu.regs, m, ppc::fadds(h, s)) ? ppc::fsubs(m, s) : ppc::fdivs(pi, 2.0);
  } else {
    const f64 w = ppc::fdivs(pi, 2.0);
    // The mirror image for any other facing: a negative angle climbs toward minus a quarter turn,
    // so it has to start below that value to move gradually.
    r = fcmp_less(cpu.regs, m, ppc::fsubs(ppc::fneg(w), s)) ? ppc::fadds(m, s) : ppc::fneg(ppc::fdivs(pi, 2.0));
  }
  set_rot_y<1>(cpu, joint, r);
}

// Entered from a successful spawn and when the falling state finds the ground. Velocity is cleared
// first, so the ball does not carry its falling speed into the resting state.
void it_8028A190(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  stop(cpu, ip);
  call_gobj(cpu, at::it_8026B390, gobj);
  enter_state(cpu, gobj, kRest, 2);
  rest_pose_x(cpu, gobj, ip);
}

// Leaves the velocity alone, unlike it_8028A190. The resting collision step leads here, and the
// falling one leads back there, so the two states can alternate as often as the ground is lost and
// found.
void it_8028A3CC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  call_gobj(cpu, at::it_8026B3A8, gobj);
  enter_state(cpu, gobj, kFall, 2);
  rest_pose_x(cpu, gobj, item_of(cpu, gobj));
}

// Animation of the resting and falling states: the turn toward the rest pose.
void turn_to_rest_pose(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Passes the unmirrored quarter turn, because it_802897C8 applies the facing. Mirroring it here
  // as well would cancel out and turn a ball with facing -1 to the wrong side.
  call_with_floats(cpu, at::it_802897C8, {cpu.regs.gpr[3]}, {quarter_turn()});
  return_zero(cpu);
}

// ---- Held, thrown and dropped ----

void itKusudama_UnkMotion5_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0) {
    opening_decision<0>(cpu, gobj, ip, true);
  } else if (call_from<kBody, at::it_802763E0>(cpu, {gobj}) != 0) {
    // Only upward speed is removed. A ball already falling keeps its vertical velocity, and x is
    // untouched in either case.
    if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel + 4), 0.0)) store_f32(cpu, ip + it::vel + 4, 0.0);
  } else if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) {
    opening_decision<1>(cpu, gobj, ip, true);
  }
  return_zero(cpu);
}

void itKusudama_UnkMotion6_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) == 0) {
    return_zero(cpu);
    return;
  }
  // The landing speed must be tested before stop() clears it. The absolute value makes the
  // direction irrelevant: with a limit of 2.0, a vertical velocity of -2.5 makes the decision,
  // while -2.0 settles the ball.
  if (fcmp_greater(cpu.regs, ppc::fabs(f32_at(cpu, ip + it::vel + 4)), f32_at(cpu, attrs + attr::hard_landing_speed))) {
    opening_decision(cpu, gobj, ip, true);
  } else {
    call_gobj(cpu, at::it_802762B0, ip);
    stop(cpu, ip);
    call_gobj(cpu, at::it_8026B390, gobj);
    // The angle is set after the state change, as in it_8028A190. The opened word stays 0 along
    // this path, so the ball can be picked up and dropped again and still make its decision later.
    enter_state(cpu, gobj, kRest, 2);
    call_with_floats(cpu, at::it_80289910, {gobj}, {quarter_turn()});
  }
  return_zero(cpu);
}

// ---- The opening decision and sequence ----

void it_80289B50(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // A nonzero r4 asks for the decision sound. The event callbacks that use this path pass 0.
  opening_decision(cpu, gobj, item_of(cpu, gobj), cpu.regs.gpr[4] != 0);
}

void it_8028A544(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  // The rise goes straight up: x and z are cleared, so a thrown ball loses its sideways motion,
  // and y takes the attribute's speed.
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, attrs + attr::rising_speed));
  // The attribute is a float but the countdown is an integer, so it is converted once here and
  // counted down by itKusudama_UnkMotion3_Anim.
  set_word(cpu, ip + var::ball_timer,
           u32(float_to_int<at::it_8028A544>(cpu, 0, f32_at(cpu, attrs + attr::rising_frames))));
  // Marked before the state change, so from here on a hit, clank or reflection no longer makes a
  // decision while the ball rises and hovers.
  set_word(cpu, ip + var::opened, 1);
  call_gobj(cpu, at::it_802762BC, ip);
  call_gobj(cpu, at::it_80275444, gobj);
  call_gobj(cpu, at::it_8026BB20, gobj);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  enter_state(cpu, gobj, kRise, 2);
  const f64 swing = single(kSwingStartBits);
  // Set after the state change and signed by the facing, to match the side from which it_80289A00
  // approaches: 4.695 falls to 1.571, and -4.695 climbs to -1.571.
  set_rot_y(cpu, gobj_object(cpu, gobj), facing_is(cpu, ip, 1.0) ? swing : ppc::fneg(swing));
}

// The ball stops and hovers, its rotation Y kept through the state change.
void enter_hover(Cpu& cpu, u32 gobj, u32 ip) {
  stop(cpu, ip);
  set_word(cpu, ip + var::ball_timer, kHoverTimer);
  set_flag(cpu, ip, kHoverFlag, true);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  // Must be read before the state change, which may replace the joint's pose, and written back
  // after it. Without this the half-finished side turn could jump at the start of the hover.
  const f64 y = get_rot_y<0>(cpu, joint);
  enter_state(cpu, gobj, kHover, 2);
  set_rot_y<1>(cpu, joint, y);
}

// The turns of the rising and hovering ball.
void swing_into_side_pose(Cpu& cpu, u32 gobj) {
  // Rotation X goes gradually to 0 while rotation Y goes to its quarter turn; the two are
  // independent and may finish at different times. Rising and hovering both run this, so the hover
  // completes a turn the rise did not finish.
  call_with_floats(cpu, at::it_802897C8, {gobj}, {0.0});
  call_gobj(cpu, at::it_80289A00, gobj);
}

void itKusudama_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::ball_timer, word(cpu, ip + var::ball_timer) - 1);
  // The word is read as signed, so a starting value of 0 becomes -1 and ends the rise on the first
  // call instead of wrapping to a huge count. A start of 30 ends it on the 30th call. The turn
  // below still runs in that call, now on the hovering ball.
  if (i32(word(cpu, ip + var::ball_timer)) < 1) enter_hover(cpu, gobj, ip);
  swing_into_side_pose(cpu, gobj);
  return_zero(cpu);
}

void itKusudama_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The step's own result is not used: reaching the ground does not end the rise. It runs before
  // the contact bits are read, and those alone decide whether the ball stops early.
  call_from<kBody, at::it_8026DA08>(cpu, {gobj});
  if (word(cpu, ip + kContactFlags) & kCeilingContact) enter_hover(cpu, gobj, ip);
  return_zero(cpu);
}

void itKusudama_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Exactly 1 is needed, and the change to 2 keeps later frames from repeating the sound until the
  // word is set to 1 again. One of the two sounds is picked by a draw from two values.
  if (word(cpu, ip + kSoundCue) == 1) {
    set_word(cpu, ip + kSoundCue, 2);
    play_sound(cpu, ip, call_TUL_Randi(cpu, 2) != 0 ? kCueSoundA : kCueSoundB);
  }
  // The cue is not cleared; entering the open state is what stops it from being polled. The turn
  // below still runs in the same call, so the ball takes one more step toward its side pose.
  if (word(cpu, ip + kOpenCue) != 0) call_gobj(cpu, at::it_8028AD44, gobj);
  swing_into_side_pose(cpu, gobj);
  return_zero(cpu);
}

// Starts the opening but releases nothing yet: it sets up the timer and the state, and
// itKusudama_UnkMotion8_Anim releases the contents when the release cue comes. The flag against a
// destroy effect is set here because the ball ends by its timer.
void it_8028AD44(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  play_sound(cpu, ip, kOpenSound);
  call_gobj(cpu, at::it_802756D0, gobj);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  set_flag(cpu, ip, it::no_destroy_effect, true);
  set_word(cpu, ip + var::opened, 1);
  set_word(cpu, ip + var::ball_timer, kOpenTimer);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  enter_state(cpu, gobj, kOpen, 2);
}

void itKusudama_UnkMotion8_Anim(Cpu& cpu) {
  const SavedFrame frame = enter_frame_saving_down(cpu, 40, 29, 28);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  // The guest registers are filled on purpose, not just the local variables: it_80289BE8 takes its
  // starting slot value from r29, which at this call holds the ball object.
  r.gpr[29] = gobj;
  r.gpr[30] = item_of(cpu, gobj);
  const u32 ip = r.gpr[30];
  const u32 cue = word(cpu, ip + kReleaseCue);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (cue != 0) {
    // Cleared before the release, so one cue releases the contents once even though this callback
    // runs on every frame of the open state.
    set_word(cpu, ip + kReleaseCue, 0);
    // The order fixed, shower, random must match what the callee reads from r4, r5 and r6.
    call_from<kBody, at::it_80289BE8>(
        cpu, {gobj, word(cpu, attrs + attr::fixed_kind_weight), word(cpu, attrs + attr::shower_weight),
              word(cpu, attrs + attr::random_kinds_weight)});
    r.gpr[31] = item_of(cpu, gobj);
    const u32 joints = word(cpu, r.gpr[31] + it::joint_table);
    // For a variadic call, a condition bit tells the callee whether float arguments were passed in
    // registers; none are here. It is cleared again before the second call because the first may
    // change it.
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn, 0>(cpu, {kReleaseEffect, gobj, word(cpu, joints + 0xC)});
    clear_float_args_flag(cpu);
    // The same effect on a second joint, taken from the table's sixth word where the first took
    // the fourth. The table pointer is read again after the first spawn, not kept across it.
    call_from<kBody, at::efSync_Spawn, 1>(
        cpu, {kReleaseEffect, gobj, word(cpu, word(cpu, r.gpr[31] + it::joint_table) + 0x14)});
  }
  set_word(cpu, ip + var::ball_timer, word(cpu, ip + var::ball_timer) - 1);
  r.gpr[3] = i32(word(cpu, ip + var::ball_timer)) < 1 ? 1 : 0;
  leave_saved_frame(cpu, frame);
}

// The other outcome of the decision: the ball goes away without releasing anything. Setting the
// opened word keeps further hits from making another decision while it fades, and the timer starts
// at 40 for the vanishing state.
void it_8028AC74(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_gobj(cpu, at::it_80272A3C, gobj_object(cpu, gobj));
  call_gobj(cpu, at::it_80272C08, gobj);
  call_gobj(cpu, at::it_802756D0, gobj);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  call_gobj(cpu, at::it_8026BD24, gobj);
  call_gobj(cpu, at::it_8027518C, gobj);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  set_flag(cpu, ip, it::no_destroy_effect, true);
  set_word(cpu, ip + var::opened, 1);
  set_word(cpu, ip + var::ball_timer, kVanishTimer);
  call_gobj(cpu, at::it_80275444, gobj);
  enter_state(cpu, gobj, kVanish, 2);
}

// ---- The release of the contents ----

// The release's running state: the ball, its frame, and the register the
// guest keeps the last drawn slot value in.
struct Release {
  u32 gobj;
  u32 sp;
  u32 r29;
  bool r29_set;
};

// The result comes back in f1 and is read at once, before another call can replace it.
f64 randf(Cpu& cpu, u32 site) {
  call_at_site(cpu, at::TUL_Randf, site);
  return cpu.regs.fpr[1].ps0;
}

// The ball's position, lowered, into the point slot.
void lowered_point(Cpu& cpu, u32 ip, u32 point) {
  copy_words(cpu, point, ip + it::pos, 8);
  copy_words(cpu, point + 8, ip + it::pos + 8, 4);
  store_f32(cpu, point + 4, ppc::fsubs(f32_at(cpu, point + 4), sda2_f32(cpu, kLowering)));
}

// A random launch velocity from the triple, two draws from Randf site K.
void launch_velocity(Cpu& cpu, u32 velocity, const LaunchTriple& t, u32 k) {
  const f64 p = sda2_f32(cpu, t.p), q = sda2_f32(cpu, t.q), s = sda2_f32(cpu, t.s);
  // x is p times the draw less q, and y is q times the draw less s, so a draw of 0 gives -q and
  // -s, and a draw of 1 gives p - q and q - s. The x draw must come before the y draw, or the same
  // random sequence would give other launches.
  store_f32(cpu, velocity, ppc::fmsubs(p, randf(cpu, k), q));
  store_f32(cpu, velocity + 4, ppc::fmsubs(q, randf(cpu, k + 1), s));
  store_f32(cpu, velocity + 8, sda2_f32(cpu, kLaunchZ));
}

// One item of `kind` launched from below the ball; true when it was made.
// Site: the launch's place among the release's launches (its Randf sites
// are the two after the special chance's, two per launch).
bool launch(Cpu& cpu, const Release& rel, u32 point, u32 velocity, const LaunchTriple& t, u32 kind, u32 site) {
  lowered_point(cpu, item_of(cpu, rel.gobj), rel.sp + point);
  // Randf sites 0 and 1 belong to the second special chance, so launch site 0 uses 2 and 3, site 1
  // uses 4 and 5, and site 3 uses 8 and 9. Both draws are made before the item is created, so a
  // failed creation still uses up two random numbers.
  launch_velocity(cpu, rel.sp + velocity, t, 2 + 2 * site);
  const u32 made = call_at_site(cpu, at::it_8026F5C8, site, {rel.gobj, kind, rel.sp + point});
  // Without an item there is nothing to give the velocity to, so both following calls are skipped
  // and the caller records or keeps -1 for the slot.
  if (made == 0) return false;
  call_at_site(cpu, at::it_8026F53C, site, {made, rel.sp + velocity, 1});
  call_at_site(cpu, at::it_80274ED8, site);
  return true;
}

// Launching goes on past the end of the list: with a count of 18, up to 18 items come out and the
// first 15 slots are recorded. The count reported at the end of the release is capped to match.
void store_slot(Cpu& cpu, const Release& rel, u32 i, u32 value) {
  // The list holds 15 kinds; a longer fixed-kind release would write over
  // the saved registers of the frame.
  if (i < kReleaseSlots) set_word(cpu, rel.sp + kReleaseList + 4 * i, value);
}

// Slots of randomly drawn kinds: the drawn kind when its item was made, -1
// when it was not, and the last such value again when nothing was drawn.
// Pick: the draw's site among the release's random picks.
void random_kinds(Cpu& cpu, Release& rel, u32 from, u32 count, u32 point, u32 velocity, u32 site, u32 pick) {
  rel.r29_set = false;
  for (u32 i = from; i < count; ++i) {
    // Here -1 means that no kind was drawn. It differs from the -1 stored for a kind that was
    // drawn but whose item could not be made.
    const u32 k = call_at_site(cpu, at::it_8026F3AC, pick);
    if (k != u32(-1)) {
      rel.r29 = launch(cpu, rel, point, velocity, kRandomRelease, k, site) ? k : u32(-1);
      rel.r29_set = true;
    } else if (!rel.r29_set) {
      rt::check_unset_register(cpu);
    }
    // Draws of 7, nothing, then a 9 that cannot be made fill the slots with 7, 7 and -1. If the
    // first draw yields nothing, the slot receives whatever the register held on entry, which is
    // the case reported just above.
    store_slot(cpu, rel, i, rel.r29);
  }
}

// Launch sites in the order of the steps: fixed kind, fill, shower, random kinds.
constexpr u32 kFixedSite = 0, kFillSite = 1, kShowerSite = 2, kRandomSite = 3;

// Two special chances come first, and either one succeeding ends the release. Otherwise a weighted
// draw picks the fixed kind, the shower or random kinds, and the kinds launched are collected in a
// list that goes to the owner if it is a fighter.
void it_80289BE8(Cpu& cpu) {
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, kReleaseFrame, 27, 288, 24, 224);
  rt::Regs& r = cpu.regs;
  Release rel{r.gpr[3], r.gpr[1], r.gpr[29], false};
  const u32 weight_a = r.gpr[4];
  u32 weight_b = r.gpr[5];
  const u32 weight_c = r.gpr[6];
  const u32 ip = item_of(cpu, rel.gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 point = rel.sp + kMainPoint, velocity = rel.sp + kMainVelocity;
  u32 reported = 0;

  lowered_point(cpu, ip, point);
  // All three axes receive the same constant that ordinary launches use for z alone, so this first
  // chance draws no random numbers.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, velocity + axis, sda2_f32(cpu, kLaunchZ));
  // A nonzero result means the release is finished. The return skips the list and the report to
  // the owner, but the saved registers still have to be restored first.
  if (call_from<kBody, at::it_8026F8B4>(cpu, {rel.gobj, point, velocity, 0}) != 0) {
    leave_float_saved_frame(cpu, frame);
    return;
  }
  // The point is built again from the ball's position, since its slot was handed to the call
  // above.
  lowered_point(cpu, ip, point);
  launch_velocity(cpu, velocity, kSecondChance, 0);
  // The point has already been lowered once, so here it ends up twice as far down: with a lowering
  // of 5, a ball at height 50 gives 45 and then 40.
  store_f32(cpu, point + 4, ppc::fsubs(f32_at(cpu, point + 4), sda2_f32(cpu, kLowering)));
  if (call_from<kBody, at::it_8026F6BC>(cpu, {rel.gobj, point, velocity, 1}) != 0) {
    leave_float_saved_frame(cpu, frame);
    return;
  }
  // A zero answer for the shower's kind takes its weight out of both the sum and the later
  // comparison, so the other outcomes share the whole draw.
  if (call_from<kBody, at::it_8026D324, 0>(cpu, {kShowerKind}) == 0) weight_b = 0;
  // Every slot starts at -1, so a launch that fails in the fixed or shower loop needs no store of
  // its own.
  for (u32 i = 0; i < kReleaseSlots; ++i) set_word(cpu, rel.sp + kReleaseList + 4 * i, u32(-1));

  // With weights of 10 fixed, 5 shower and 20 random the draw is among 35: 0 to 9 is the fixed
  // kind, 10 to 14 the shower, and 15 to 34 random kinds.
  i32 drawn = i32(call_from<kBody, at::TUL_Randi, 0>(cpu, {(weight_c + weight_b) + weight_a}));
  bool fixed = drawn < i32(weight_a);
  // Makes the draw relative to the shower's weight, so that the later comparison works both for
  // this draw and for the second one below. In the example, 12 becomes 2, which is under 5.
  if (!fixed) drawn -= i32(weight_a);
  if (fixed) {
    const u32 kind = word(cpu, attrs + attr::fixed_kind);
    const u32 count = word(cpu, attrs + attr::fixed_kind_count);
    // The extra limit is asked about for kind 34 alone, and when it applies the general check
    // after it is not made.
    const bool limited = kind == kLimitedKind && call_from<kBody, at::it_8026C704, 0>(cpu) == 1;
    if (limited || call_from<kBody, at::it_8026D324, 1>(cpu, {kind}) == 0) {
      // The fixed kind is ruled out, so a new draw is made among the other two weights. It already
      // starts from 0 and needs no subtraction. No item has been launched yet at this point.
      drawn = i32(call_from<kBody, at::TUL_Randi, 1>(cpu, {weight_c + weight_b}));
      fixed = false;
    } else {
      u32 i = 0;
      for (; i < count; ++i) {
        // Asked again before each launch, because the items just released may have used up the
        // limit. The index stays at the first slot not handled.
        if (kind == kLimitedKind && call_from<kBody, at::it_8026C704, 2>(cpu) == 1) break;
        if (launch(cpu, rel, kMainPoint, kMainVelocity, kFixedRelease, kind, kFixedSite)) store_slot(cpu, rel, i, kind);
      }
      // Fills the rest after an early stop: with a count of 5 and a stop at index 2, slots 2 to 4
      // get random kinds. When the loop above ran to its end the range is empty and nothing is
      // drawn.
      random_kinds(cpu, rel, i, count, kFillPoint, kFillVelocity, kFillSite, 0);
      reported = count;
    }
  }
  if (!fixed) {
    if (drawn < i32(weight_b)) {
      // Gives 10 to 14 items, which fits the 15 slots; raising either number further would leave
      // later items out of the list.
      reported = 10 + call_from<kBody, at::TUL_Randi, 2>(cpu, {5});
      for (u32 i = 0; i < reported; ++i)
        if (launch(cpu, rel, kMainPoint, kMainVelocity, kShower, kShowerKind, kShowerSite))
          store_slot(cpu, rel, i, kShowerKind);
    } else {
      // Gives 3 or 4 draws, each of which may or may not produce an item.
      reported = 3 + call_from<kBody, at::TUL_Randi, 3>(cpu, {2});
      random_kinds(cpu, rel, 0, reported, kRandomPoint, kRandomVelocity, kRandomSite, 1);
    }
  }
  // The owner is notified of the release when it is a fighter. The count covers slots and not
  // items made, so the list may contain -1, and it is cut to 15 to stay within the array.
  if (call_from<kBody, at::ftLib_IsFighter>(cpu, {word(cpu, ip + it::owner)}) != 0)
    call_from<kBody, at::ftLib_800874CC>(
        cpu, {word(cpu, ip + it::owner), rel.sp + kReleaseList, reported < kReleaseSlots ? reported : kReleaseSlots});
  leave_float_saved_frame(cpu, frame);
}

namespace rk = rt::return_kind;

// Links states and steps that do not call each other directly: the resting collision leads to
// it_8028A3CC, the falling one to it_8028A190, and the thrown and dropped states are entered
// through leave_hands with their state numbers. One function may serve several addresses, as
// decide_unless_opened does for three events.
constexpr Port kPorts[] = {
    {at::it_802896CC, it_802896CC, rk::r3},
    {at::itKusudama_Logic4_Spawned, itKusudama_Logic4_Spawned, rk::none},
    {at::it_802897C8, it_802897C8, rk::none},
    {at::it_80289910, it_80289910, rk::none},
    {at::it_80289A00, it_80289A00, rk::none},
    {at::it_80289B50, it_80289B50, rk::none},
    {at::it_80289BE8, it_80289BE8, rk::none},
    {at::it_8028A114, item_kind::weighted_draw, rk::r3},
    {at::it_8028A190, it_8028A190, rk::none},
    {at::itKusudama_UnkMotion0_Anim, turn_to_rest_pose, rk::r3},
    {at::itKusudama_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itKusudama_UnkMotion0_Coll, item_kind::step_then<at::it_8026D62C, at::it_8028A3CC>, rk::r3},
    {at::itKusudama_UnkMotion1_Anim, itKusudama_UnkMotion1_Anim, rk::r3},
    {at::itKusudama_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itKusudama_UnkMotion1_Coll, item_kind::air_step, rk::r3},
    {at::it_8028A3CC, it_8028A3CC, rk::none},
    {at::itKusudama_UnkMotion2_Anim, turn_to_rest_pose, rk::r3},
    {at::itKusudama_UnkMotion2_Phys, item_kind::gravity, rk::none},
    {at::itKusudama_UnkMotion2_Coll, item_kind::step_then<at::it_8026E15C, at::it_8028A190>, rk::r3},
    {at::it_8028A544, it_8028A544, rk::none},
    {at::itKusudama_UnkMotion3_Anim, itKusudama_UnkMotion3_Anim, rk::r3},
    {at::itKusudama_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itKusudama_UnkMotion3_Coll, itKusudama_UnkMotion3_Coll, rk::r3},
    {at::itKusudama_Logic4_PickedUp, item_shared::entered_air, rk::none},
    {at::itKusudama_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itKusudama_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itKusudama_Logic4_Thrown, item_kind::leave_hands<kThrown>, rk::none},
    {at::itKusudama_UnkMotion6_Anim, rt::return_zero_port, rk::r3},
    {at::itKusudama_UnkMotion6_Phys, item_shared::flight_physics, rk::none},
    {at::itKusudama_UnkMotion5_Coll, itKusudama_UnkMotion5_Coll, rk::r3},
    {at::itKusudama_Logic4_Dropped, item_kind::leave_hands<kDropped>, rk::none},
    {at::itKusudama_UnkMotion6_Coll, itKusudama_UnkMotion6_Coll, rk::r3},
    {at::it_8028AC74, it_8028AC74, rk::none},
    {at::itKusudama_UnkMotion7_Anim, item_kind::lifetime_countdown, rk::r3},
    {at::itKusudama_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itKusudama_UnkMotion7_Coll, rt::return_zero_port, rk::r3},
    {at::it_8028AD44, it_8028AD44, rk::none},
    {at::itKusudama_UnkMotion8_Anim, itKusudama_UnkMotion8_Anim, rk::r3},
    {at::itKusudama_UnkMotion8_Phys, rt::empty_port, rk::none},
    {at::itKusudama_UnkMotion8_Coll, rt::return_zero_port, rk::r3},
    {at::itKusudama_Logic4_DmgDealt, itKusudama_Logic4_DmgDealt, rk::r3},
    {at::itKusudama_Logic4_Clanked, decide_unless_opened, rk::r3},
    {at::itKusudama_Logic4_HitShield, decide_unless_opened, rk::r3},
    {at::itKusudama_Logic4_Reflected, decide_unless_opened, rk::r3},
    {at::itKusudama_Logic4_DmgReceived, itKusudama_Logic4_DmgReceived, rk::r3},
    {at::itKusudama_Logic4_EvtUnk, item_shared::evt_unk, rk::none},
};
// Holds the table to ascending addresses at build time; a row placed out of order fails here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkusudama
