// The Morrowen, item kind 44: a walking enemy that the stage's enemy
// generator places, which waits, walks, looks around and lunges at the
// nearest opponent, seizes and holds a fighter, collapses and bounces under
// hits, and is knocked away or defeated once its damage passes its limit.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_coll_facing.h"
#include "game/shared/item_collision_step_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_pass_on_with.h"
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/item_word_result.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itmorrowen {
namespace {

namespace at {
// Addresses from it_802E8BCC to it_802EAF28 are this unit's own entries and each has a row in
// kPorts; the others are only called. The unit's functions also call one another through these
// addresses, so a state change usually reads as a call to an it_802E or it_802EA constant.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpLib_80056C54 = 0x80056C54;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftCo_800C7800 = 0x800C7800;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026BD3C = 0x8026BD3C;
constexpr u32 it_8026BD54 = 0x8026BD54;
constexpr u32 it_8026D564 = 0x8026D564;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D6F4 = 0x8026D6F4;
constexpr u32 it_8026D82C = 0x8026D82C;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026DB40 = 0x8026DB40;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80271590 = 0x80271590;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_80274ECC = 0x80274ECC;
constexpr u32 it_80274FDC = 0x80274FDC;
constexpr u32 it_80275070 = 0x80275070;
constexpr u32 it_80275258 = 0x80275258;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802759DC = 0x802759DC;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_8027781C = 0x8027781C;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027B964 = 0x8027B964;
constexpr u32 it_8027BA54 = 0x8027BA54;
constexpr u32 it_8027C0A8 = 0x8027C0A8;
constexpr u32 it_8027C0F0 = 0x8027C0F0;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_8027C79C = 0x8027C79C;
constexpr u32 it_8027C824 = 0x8027C824;
constexpr u32 it_2725_Logic9_Destroyed = 0x8027C8B0;
constexpr u32 it_8027C8D0 = 0x8027C8D0;
constexpr u32 it_8027C9D8 = 0x8027C9D8;
constexpr u32 it_8027CA7C = 0x8027CA7C;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8027CB3C = 0x8027CB3C;
constexpr u32 it_8027CBA4 = 0x8027CBA4;
constexpr u32 it_8027CBFC = 0x8027CBFC;
constexpr u32 it_8027CE44 = 0x8027CE44;
constexpr u32 it_802E8BCC = 0x802E8BCC;
constexpr u32 it_802E8CD8 = 0x802E8CD8;
constexpr u32 it_802E8F24 = 0x802E8F24;
constexpr u32 itMorrowen_UnkMotion1_Anim = 0x802E8F7C;
constexpr u32 itMorrowen_UnkMotion1_Phys = 0x802E8F84;
constexpr u32 itMorrowen_UnkMotion1_Coll = 0x802E8FFC;
constexpr u32 it_802E9038 = 0x802E9038;
constexpr u32 itMorrowen_UnkMotion2_Anim = 0x802E90E8;
constexpr u32 itMorrowen_UnkMotion2_Phys = 0x802E91AC;
constexpr u32 itMorrowen_UnkMotion2_Coll = 0x802E92A0;
constexpr u32 it_802E9308 = 0x802E9308;
constexpr u32 itMorrowen_UnkMotion10_Anim = 0x802E9354;
constexpr u32 itMorrowen_UnkMotion10_Phys = 0x802E935C;
constexpr u32 itMorrowen_UnkMotion10_Coll = 0x802E938C;
constexpr u32 it_802E93C8 = 0x802E93C8;
constexpr u32 it_802E9494 = 0x802E9494;
constexpr u32 itMorrowen_UnkMotion11_Anim = 0x802E959C;
constexpr u32 itMorrowen_UnkMotion12_Anim = 0x802E9624;
constexpr u32 itMorrowen_UnkMotion12_Phys = 0x802E9674;
constexpr u32 itMorrowen_UnkMotion12_Coll = 0x802E969C;
constexpr u32 it_802E9738 = 0x802E9738;
constexpr u32 itMorrowen_UnkMotion7_Anim = 0x802E9780;
constexpr u32 itMorrowen_UnkMotion7_Phys = 0x802E9850;
constexpr u32 itMorrowen_UnkMotion7_Coll = 0x802E98A4;
constexpr u32 it_802E98E0 = 0x802E98E0;
constexpr u32 itMorrowen_UnkMotion8_Anim = 0x802E9948;
constexpr u32 itMorrowen_UnkMotion8_Phys = 0x802E9950;
constexpr u32 itMorrowen_UnkMotion8_Coll = 0x802E99C4;
constexpr u32 it_802E9A00 = 0x802E9A00;
constexpr u32 itMorrowen_UnkMotion9_Anim = 0x802E9A38;
constexpr u32 itMorrowen_UnkMotion9_Phys = 0x802E9B60;
constexpr u32 itMorrowen_UnkMotion9_Coll = 0x802E9B64;
constexpr u32 it_802E9BA0 = 0x802E9BA0;
constexpr u32 itMorrowen_UnkMotion3_Anim = 0x802E9BE4;
constexpr u32 itMorrowen_UnkMotion3_Phys = 0x802E9D10;
constexpr u32 itMorrowen_UnkMotion3_Coll = 0x802E9D14;
constexpr u32 it_802E9D50 = 0x802E9D50;
constexpr u32 itMorrowen_UnkMotion4_Anim = 0x802E9D94;
constexpr u32 itMorrowen_UnkMotion4_Phys = 0x802E9D9C;
constexpr u32 itMorrowen_UnkMotion4_Coll = 0x802E9DE8;
constexpr u32 itMorrowen_UnkMotion5_Anim = 0x802E9F28;
constexpr u32 itMorrowen_UnkMotion5_Phys = 0x802EA004;
constexpr u32 itMorrowen_UnkMotion5_Coll = 0x802EA008;
constexpr u32 itMorrowen_UnkMotion6_Anim = 0x802EA010;
constexpr u32 itMorrowen_UnkMotion6_Phys = 0x802EA0A0;
constexpr u32 itMorrowen_UnkMotion6_Coll = 0x802EA0A4;
constexpr u32 itMorrowen_Logic1_PickedUp = 0x802EA0E0;
constexpr u32 itMorrowen_UnkMotion13_Anim = 0x802EA108;
constexpr u32 itMorrowen_UnkMotion13_Phys = 0x802EA150;
constexpr u32 itMorrowen_Logic1_Dropped = 0x802EA154;
constexpr u32 itMorrowen_Logic1_Thrown = 0x802EA1B4;
constexpr u32 itMorrowen_UnkMotion14_Anim = 0x802EA204;
constexpr u32 itMorrowen_UnkMotion14_Phys = 0x802EA24C;
constexpr u32 itMorrowen_UnkMotion14_Coll = 0x802EA27C;
constexpr u32 it_802EA2A0 = 0x802EA2A0;
constexpr u32 itMorrowen_UnkMotion15_Anim = 0x802EA308;
constexpr u32 itMorrowen_UnkMotion15_Phys = 0x802EA310;
constexpr u32 itMorrowen_UnkMotion15_Coll = 0x802EA314;
constexpr u32 it_802EA334 = 0x802EA334;
constexpr u32 itMorrowen_UnkMotion16_Anim = 0x802EA394;
constexpr u32 itMorrowen_UnkMotion16_Phys = 0x802EA39C;
constexpr u32 itMorrowen_UnkMotion16_Coll = 0x802EA3B8;
constexpr u32 itMorrowen_UnkMotion17_Anim = 0x802EA3D8;
constexpr u32 itMorrowen_UnkMotion17_Phys = 0x802EA3E0;
constexpr u32 itMorrowen_UnkMotion17_Coll = 0x802EA3FC;
constexpr u32 itMorrowen_Logic1_Destroyed = 0x802EA41C;
constexpr u32 it_802EA478 = 0x802EA478;
constexpr u32 it_802EA674 = 0x802EA674;
constexpr u32 it_802EA6F4 = 0x802EA6F4;
constexpr u32 it_802EA804 = 0x802EA804;
constexpr u32 it_802EA988 = 0x802EA988;
constexpr u32 it_802EA9FC = 0x802EA9FC;
constexpr u32 it_802EAAEC = 0x802EAAEC;
constexpr u32 it_802EAC8C = 0x802EAC8C;
constexpr u32 it_802EADD8 = 0x802EADD8;
constexpr u32 it_802EAE80 = 0x802EAE80;
constexpr u32 it_802EAF28 = 0x802EAF28;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
}  // namespace at

namespace it = item;

// The Morrowen's variables in the Item record.
namespace var {
// A nonzero value is what marks a hold. it_802EAAEC sets it as one of its last steps and
// it_802EAC8C clears it; the damage and destruction handlers test it to decide whether a release
// is due.
constexpr u32 captured_fighter = 0xE0C;  // GObj, 0 for none
// Set to kHoldDepth on seizing, read again at each repeat of the hold, and negated in the release
// to find where the enemy goes.
constexpr u32 capture_offset_z = 0xE10;  // f32
constexpr u32 capture_part = 0xE14;      // s32
// Counts calls within a state. The collapse and the getting-up choose their box stage by it, so
// both must start from 0.
constexpr u32 step_count = 0xE18;        // s32
// Its meaning depends on the state. Waiting, walking and lying count it down to 0, the lunge
// counts it up from 0, the look-around lets it run past 0, and a negative value in a bounce stands
// still. Set it before entering a state whose steps rely on it.
constexpr u32 state_timer = 0xE1C;       // s32
// Counted down only in it_802EA6F4, which the walk calls while its timer runs and the opponent is
// not behind. Time spent in other states therefore does not shorten it.
constexpr u32 attack_cooldown = 0xE20;   // s32
// Counts the bounces given for hits past the flinch limit with no accepted ground ahead; spawn
// set-up and the collapse put it back to 0.
constexpr u32 hit_reaction_count = 0xE24;
constexpr u32 capsule_record = 0xE30;
// The box as it was at spawn. it_802EA478 starts from this copy for variant 0, which is how the
// stages of collapse and getting up are undone.
constexpr u32 saved_ecb_box = 0xE50;  // 4 x f32
}  // namespace var

// The attribute block (kind data +4).
namespace attr {
// Two steps are needed here: the word at this offset is an address, and hit_points and walk_speed
// are offsets from that address, not from the attribute block.
constexpr u32 stats = 0x00;  // ptr: s32 hit points, f32 walk speed at +4
// Copied as a whole word into state_timer; a negative value makes the bounce last until something
// else ends it.
constexpr u32 bounce_wait = 0x04;
constexpr u32 flinch_fraction = 0x08;
constexpr u32 fall_speed_keep = 0x0C;
constexpr u32 reach_x = 0x10;
constexpr u32 lunge_speed = 0x14;
constexpr u32 walk_time = 0x18;               // s16
constexpr u32 hold_time_scale = 0x1A;         // s16
constexpr u32 attack_cooldown_frames = 0x1C;  // s16
// Passed sign-extended to TUL_Randi; only a draw of 0 lets the attack go on.
constexpr u32 attack_chance = 0x1E;           // s8
constexpr u32 hit_points = 0x00;              // of the stats
constexpr u32 walk_speed = 0x04;              // of the stats
}  // namespace attr

// The unit's constants in the read-only small data.
namespace pool {
constexpr u32 floor_ahead_distance = 0x804DD854;
constexpr u32 knock_back_factor = 0x804DD858;
constexpr u32 int_bias = 0x804DD860;  // f64
constexpr u32 k0 = 0x804DD86C;        // query offset and sign threshold
constexpr u32 k3 = 0x804DD88C;        // largest plane-offset difference
constexpr u32 k1 = 0x804DD898;        // factor on both angles
constexpr u32 k2 = 0x804DD89C;        // largest angle difference
}  // namespace pool

// The chance of the flight toward the camera, of the walking enemies' tuning.
constexpr u32 it_804D6D40 = 0x804D6D40;
// An offset from the address stored at it_804D6D40, so the tuning word must be followed before
// this is added.
constexpr u32 kCameraFlightChance = 0x08;

constexpr u32 kFloorLine = it::coll + 0x14C;
constexpr u32 kFloorNormal = it::coll + 0x154;
constexpr u32 kCollBox = it::xC1C;
constexpr FlagBit kHitboxesHeld = it::grabbable;        // bit 21 of +0xDC8
constexpr FlagBit kTurnsToFacing = it::turn_to_facing;  // bit 25
constexpr FlagBit kStanding = it::push_enabled;         // bit 26

constexpr u32 kKind = 44;
// State numbers as Item_80268E5C takes them. State 0 has no constant; it_802EA9FC passes it as a
// plain 0 before going on to the fall.
constexpr u32 kWait = 1, kWalk = 2, kLookAround = 3, kLunge = 4, kHold = 5, kLetGo = 6, kCollapse = 7, kLying = 8,
              kGettingUp = 9, kFall = 10, kBounce = 11, kLyingBounce = 12, kCarried = 13, kThrown = 14,
              kKnockedAway = 15, kToCamera = 16;
// The options for entering a state again from itself, as the hold and the thrown state do when
// their animation ends; first entries use 1, 2 or 3.
constexpr u32 kRestart = 0x12;
constexpr u32 kLookAroundFrames = 140;
constexpr u32 kSeizeSound = 0x135, kSoundVolume = 127, kSoundPan = 64, kQuake = 2;

constexpr f64 kHoldDepth = -12.0;
constexpr f64 kSettleTurn = 2.0;
constexpr f64 kTiltTurn = 5.0;
constexpr f64 kVerticalReach = 5.0;
// The least rise of a bounce: the single compared as a double.
constexpr f64 kLeastRise = f64(f32(0.2));
// The decimal is rounded to a single and then widened, which gives about 0.300000012 and not 0.3.
// Writing the plain double would change the last bits of the results.
constexpr f64 kLyingRiseFactor = f64(f32(0.3));
constexpr f64 kLyingRiseMargin = f64(f32(0.1));

// The joint header's texts as this unit's copy holds them.
constexpr JointHeaderTexts kJointTexts{0x804D56D8, 0x804D56E0, 0};
constexpr u32 kSetTranslateZLine = 962;

u32 attrs(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 facing(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
// The sign is kept: 0xFFFF reads as -1, not 65535.
i32 halfword(Cpu& cpu, u32 addr) { return i32(i16(rt::read16(cpu, addr))); }
u32 cooldown_frames(Cpu& cpu, u32 a) { return u32(halfword(cpu, a + attr::attack_cooldown_frames)); }

void zero_velocity(Cpu& cpu, u32 ip) {
  // Offsets 0, 4 and 8 from the velocity are x, y and z.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
}
// The word goes to the target as its first argument whatever it is; several callers pass the Item
// record or the address of a position in place of a GObj. The site number tells apart calls to one
// target from the same function.
void call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) { call_at_site(cpu, target, site, {gobj}); }
void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, options});
}
void turn_model(Cpu& cpu, u32 gobj, u32 ip) { call_with_floats(cpu, at::it_8027C56C, {gobj}, {facing(cpu, ip)}); }
void along_floor(Cpu& cpu, u32 ip) {
  call_with_floats(cpu, at::it_8027C8D0, {ip + it::vel, ip + kFloorNormal}, {facing(cpu, ip)});
}
// Goes to it_802EA478 by its guest address, so mode and variant arrive there in r4 and r5.
void apply_box(Cpu& cpu, u32 gobj, u32 mode, u32 variant, u32 site) {
  call_at_site(cpu, at::it_802EA478, site, {gobj, mode, variant});
}

// Translation z of an item joint, then the matrix marking.
void jobj_set_translate_z(Cpu& cpu, u32 joint, f64 z) {
  set_joint_single<kBody>(cpu, kJointTexts, joint, tul_jobj::translate + 8, z, kSetTranslateZLine);
}

// ---- The entries the guest code copies into other functions ----

// Stand and wait (state 1), for as many frames as state_timer holds.
void stand_steps(Cpu& cpu, u32 gobj, u32 ip, u32 state_site = rt::kSoleSite) {
  // The timer is left alone on purpose of the callers: getting up sets 10 first, while the let-go
  // sets 0 and so walks on at the next wait step.
  call_gobj(cpu, at::it_8027CAD8, gobj);
  set_flag(cpu, ip, kStanding, true);
  enter_state(cpu, gobj, kWait, 2, state_site);
}

// Walk (state 2); a nonzero state_timer keeps its value.
void walk_steps(Cpu& cpu, u32 gobj, u32 ip, u32 state_site = rt::kSoleSite) {
  const u32 a = attrs(cpu, ip);
  // The facing is a factor of -1 or 1, so it gives the speed its direction: with a walk speed of
  // 0.5, a facing of -1 stores -0.5 in x.
  const f64 speed = f32_at(cpu, word(cpu, a + attr::stats) + attr::walk_speed);
  store_f32(cpu, ip + it::vel, ppc::fmuls(facing(cpu, ip), speed));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  turn_model(cpu, gobj, ip);
  call_gobj(cpu, at::it_802756E0, gobj);
  set_word(cpu, ip + var::step_count, 0);
  // Only 0 is replaced. The lunge hands over 1 and the look-around three walk times, and both must
  // survive this entry.
  if (word(cpu, ip + var::state_timer) == 0)
    set_word(cpu, ip + var::state_timer, u32(halfword(cpu, a + attr::walk_time)));
  // Mode 0 with variant 0 puts the spawn box back unchanged, so walking starts with the full box
  // however the last state left it.
  apply_box(cpu, gobj, 0, 0, rt::kSoleSite);
  enter_state(cpu, gobj, kWalk, 2, state_site);
}

// Fall (state 10): only the horizontal speed is cut.
void fall_steps(Cpu& cpu, u32 gobj, u32 ip, u32 state_site = rt::kSoleSite) {
  // With the timer at 0, the standing state that follows a landing has no wait left and turns to
  // walking at its first step.
  set_word(cpu, ip + var::state_timer, 0);
  // Only x is scaled: a speed of 0.5 with a keep of 0.8 becomes 0.4, while y and z go on as they
  // were.
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs(cpu, ip) + attr::fall_speed_keep)));
  enter_state(cpu, gobj, kFall, 2, state_site);
}

// Look around (state 3).
void look_around_steps(Cpu& cpu, u32 gobj, u32 ip, u32 state_site = rt::kSoleSite) {
  zero_velocity(cpu, ip);
  // The timer must start above 0, since the turn is made when the callback finds it at exactly 0.
  set_word(cpu, ip + var::state_timer, kLookAroundFrames);
  enter_state(cpu, gobj, kLookAround, 2, state_site);
}

// ---- Spawn set-up and damage ----

void it_802E8BCC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  call_gobj(cpu, at::it_8027B730, gobj);
  // The argument is the address of the position; the facing comes back in f1 and has to be stored
  // before turn_model makes the next call.
  call_gobj(cpu, at::it_8026B684, ip + it::pos);
  store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
  turn_model(cpu, gobj, ip);
  // The collision record keeps a facing of its own, so each write to the item's facing in this
  // unit is followed by this call.
  item::set_coll_facing(cpu, ip);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, kHitboxesHeld, false);
  call_gobj(cpu, at::it_8027542C, gobj);
  call_gobj(cpu, at::it_80275270, gobj);
  set_flag(cpu, ip, kTurnsToFacing, true);
  set_word(cpu, ip + var::state_timer, 0);
  set_word(cpu, ip + var::hit_reaction_count, 0);
  // Spawning loads the whole cooldown, so the first attack has to wait until enough walking has
  // counted it down.
  set_word(cpu, ip + var::attack_cooldown, cooldown_frames(cpu, a));
  call_from<kBody, at::it_80271590>(cpu, {gobj, 0, ip + var::capsule_record});
  // The copy has to be taken before a walk begins, because walk_steps rebuilds the box from it.
  // Sixteen bytes are the four singles.
  rt::guest_memmove(cpu, ip + var::saved_ecb_box, ip + kCollBox, 16);
  set_word(cpu, ip + var::captured_fighter, 0);
  // Last, since the fall enters a state and relies on the fields set above.
  call_gobj(cpu, at::it_802E9308, gobj);
}

// Knocked away: toward the camera by the tuning's chance, else bouncing.
void knock_away(Cpu& cpu, u32 gobj, u32 site) {
  // The draw arrives in f1. The comparison is strict: with a chance of 0.25, a draw of 0.2 flies
  // toward the camera and a draw of 0.25 does not.
  call_at_site(cpu, at::TUL_Randf, site);
  const f64 r = cpu.regs.fpr[1].ps0;
  const f64 chance = f32_at(cpu, word(cpu, it_804D6D40) + kCameraFlightChance);
  if (fcmp_less(cpu.regs, r, chance))
    call_gobj(cpu, at::it_802EA334, gobj, site);
  else
    call_gobj(cpu, at::it_802EA2A0, gobj, site);
}

// The damage handler: lets a held fighter go, adds the hit and picks the
// reaction; r3 = 0.
void it_802E8CD8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  const u32 stats = word(cpu, a + attr::stats);
  const u32 sp = cpu.regs.gpr[1];
  // Read before the release, because it_802EAC8C clears the field and the fighter's own call still
  // needs the GObj.
  const u32 held = word(cpu, ip + var::captured_fighter);
  if (held != 0) {
    call_gobj(cpu, at::it_802EAC8C, gobj);
    call_gobj(cpu, at::ftCo_800C7800, held);
  }
  // These two resets come before the early return, so they apply even to a hit that adds no
  // damage. In the lying bounce a cleared timer means the enemy lies down again as soon as it is
  // on the floor.
  set_word(cpu, ip + var::state_timer, 0);
  set_word(cpu, ip + var::attack_cooldown, cooldown_frames(cpu, a));
  // Keeps the facing held at the hit; bounce_wait_steps and it_802EA2A0 put it back when the
  // reaction starts.
  store_f32(cpu, ip + it::facing_initial, facing(cpu, ip));
  cpu.regs.gpr[3] = 0;
  const u32 state = word(cpu, ip + it::state);
  // While collapsing or bouncing from the lying state the hit is not added to the total. r3 was
  // set to 0 above for this return.
  if (state == kCollapse || state == kLyingBounce) return;

  call_gobj(cpu, at::it_8027CBFC, gobj);
  const f64 hit = cpu.regs.fpr[1].ps0;
  const f64 bias = sda2_f64(cpu, pool::int_bias);
  const u32 total_before = word(cpu, ip + it::damage_total);
  // Flipping the top bit and subtracting the bias turns a signed word into a double, negative
  // values included. Both conversions in this function depend on the same bias.
  const f64 total = ppc::fsubs(magic_double(cpu, sp + 48, total_before ^ 0x80000000u, WordOrder::low_first), bias);
  // The sum is cut to a whole number before it is stored: 30 and a hit of 12.7 make 42. The
  // fraction is lost at each hit, so a hit of 0.9 on a total of 10 leaves 10.
  set_word(cpu, ip + it::damage_total, u32(truncate_through(cpu, sp + 40, ppc::fadds(total, hit))));

  const u32 damage = word(cpu, ip + it::damage_total);
  const u32 hit_points = word(cpu, stats + attr::hit_points);
  // The limit must be passed, not just reached: 60 damage against 60 hit points is not enough. A
  // thrown enemy goes at the first hit whatever its total. The state used here is the one read
  // before the calls.
  if (i32(damage) > i32(hit_points) || state == kThrown) {
    call_gobj(cpu, at::it_8027C9D8, ip);
    call_gobj(cpu, at::it_802756D0, gobj);
    call_gobj(cpu, at::it_8027CE44, gobj);
    call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuake, ip + it::pos});
    knock_away(cpu, gobj, 0);
    // The calls above leave their own values in r3, so the handler's result is set again on each
    // way out that follows a call.
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Tested before the flinch limit, so a lying enemy takes the small lying bounce and neither
  // collapses again nor adds to hit_reaction_count.
  if (state == kLying) {
    call_gobj(cpu, at::it_802E9494, gobj);
    cpu.regs.gpr[3] = 0;
    return;
  }
  const f64 limit_points = ppc::fsubs(magic_double(cpu, sp + 48, hit_points ^ 0x80000000u, WordOrder::low_first), bias);
  const f64 taken = ppc::fsubs(magic_double(cpu, sp + 40, damage ^ 0x80000000u, WordOrder::low_first), bias);
  // The flinch limit is a share of the hit points: 60 points and a fraction of 0.5 give 30, so a
  // total of 31 passes it and a total of 30 does not.
  const f64 limit = ppc::fmuls(limit_points, f32_at(cpu, a + attr::flinch_fraction));
  if (fcmp_greater(cpu.regs, taken, limit)) {
    call_with_floats(cpu, at::it_802EA804, {gobj}, {sda2_f32(cpu, pool::floor_ahead_distance)});
    // Nonzero means that the ground check accepted what lies ahead, and the enemy collapses. With
    // 0 it bounces or is knocked away instead.
    if (cpu.regs.gpr[3] != 0) {
      call_gobj(cpu, at::it_802E9738, gobj);
    } else if (i32(word(cpu, ip + var::hit_reaction_count)) < 2 || call_from<kBody, at::TUL_Randi>(cpu, {2}) != 0) {
      // Counts of 0 and 1 come here without a draw, because the test stops at its first half. From
      // a count of 2 on, TUL_Randi must give something other than 0, or the enemy is knocked away
      // although its hit points are not used up.
      store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), sda2_f32(cpu, pool::knock_back_factor)));
      set_word(cpu, ip + var::hit_reaction_count, word(cpu, ip + var::hit_reaction_count) + 1);
      call_gobj(cpu, at::it_802E93C8, gobj, 0);
    } else {
      knock_away(cpu, gobj, 1);
    }
  } else {
    // Below the flinch limit a hit always bounces the enemy and leaves hit_reaction_count as it
    // is.
    call_gobj(cpu, at::it_802E93C8, gobj, 1);
  }
  cpu.regs.gpr[3] = 0;
}

// ---- Wait, walk, look around and fall ----

void it_802E8F24(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  stand_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

void itMorrowen_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A timer of 10 gives ten calls that turn the model gradually; the eleventh sets the model to
  // the facing and starts the walk. The timer is 0 by then, so the walk loads its normal length.
  if (word(cpu, ip + var::state_timer) != 0) {
    call_with_floats(cpu, at::it_8027C0F0, {gobj, 0}, {facing(cpu, ip), kSettleTurn});
    set_word(cpu, ip + var::state_timer, word(cpu, ip + var::state_timer) - 1);
  } else {
    turn_model(cpu, gobj, ip);
    call_gobj(cpu, at::it_802E9038, gobj);
  }
}

void it_802E9038(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  walk_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

void itMorrowen_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The walk enters itself again at the end of its animation. A running timer goes on, a timer of
  // 0 is reloaded, and step_count starts over.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) walk_steps(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

// The walk: the lunge while the timer runs, the look-around when the
// opponent is behind at its end or the floor carries the enemy backwards.
void itMorrowen_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Asked on each step, since both the running and the finished timer need the answer.
  const u32 behind = call_from<kBody, at::it_802EA674>(cpu, {gobj});
  const u32 timer = word(cpu, ip + var::state_timer);
  if (timer != 0) {
    set_word(cpu, ip + var::state_timer, timer - 1);
    // The side test comes first and cuts the second call off, so with the opponent behind neither
    // the cooldown nor the random draw moves. The timer was tested before its decrement, so a
    // value of 1 still allows a lunge.
    if (behind == 0 && call_from<kBody, at::it_802EA6F4>(cpu, {gobj}) != 0) call_gobj(cpu, at::it_802E9D50, gobj);
  } else if (behind != 0) {
    call_gobj(cpu, at::it_802E9BA0, gobj, 0);
  } else {
    // With the opponent in front, or none found, the enemy simply walks another full stretch in
    // the same direction.
    set_word(cpu, ip + var::state_timer, u32(halfword(cpu, attrs(cpu, ip) + attr::walk_time)));
  }
  set_word(cpu, ip + var::step_count, word(cpu, ip + var::step_count) + 1);
  const f64 f = facing(cpu, ip), drift = f32_at(cpu, ip + it::vel_add);
  // The facing and the added floor velocity must have opposite signs; a drift of 0 matches neither
  // half. This test follows the choices above, so its look-around replaces a lunge entered in the
  // same step.
  if ((fcmp_greater(cpu.regs, f, 0.0) && fcmp_less(cpu.regs, drift, 0.0)) ||
      (fcmp_less(cpu.regs, f, 0.0) && fcmp_greater(cpu.regs, drift, 0.0)))
    call_gobj(cpu, at::it_802E9BA0, gobj, 1);
  along_floor(cpu, ip);
}

void itMorrowen_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The look-around entry is handed over as an address. A result of 0 leads to the fall; any other
  // result still needs it_80276308 to decide whether the enemy turns back.
  if (call_from<kBody, at::it_8026D8A4>(cpu, {gobj, at::it_802E9BA0}) != 0) {
    if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) call_gobj(cpu, at::it_802E9BA0, gobj);
  } else {
    call_gobj(cpu, at::it_802E9308, gobj);
  }
  // This call comes last because its r3 is the callback's result.
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

void it_802E9308(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  fall_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

// ---- Hit bounces, collapse, lying down and getting up ----

// The launch of a hit bounce: the hit's velocity, a least rise when it
// leaves the floor, the air or floor mark.
void launch_steps(Cpu& cpu, u32 gobj, u32 ip) {
  // The function receives the address of the velocity. When it answers nonzero, y is raised to at
  // least 0.2: 0.05 becomes 0.2 and 1.4 stays. A zero answer takes the floor mark and leaves y
  // alone.
  if (call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel}) != 0) {
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::vel + 4), kLeastRise))
      store_f32(cpu, ip + it::vel + 4, kLeastRise);
    call_gobj(cpu, at::it_802762BC, ip);
  } else {
    call_gobj(cpu, at::it_802762B0, ip);
  }
}

// The bounce's wait: the facing of the hit back, the timers loaded.
void bounce_wait_steps(Cpu& cpu, u32 ip, u32 a) {
  // Undoes a turn made by the hit, using the facing that it_802E8CD8 stored on entry.
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + it::facing_initial));
  item::set_coll_facing(cpu, ip);
  set_word(cpu, ip + var::state_timer, word(cpu, a + attr::bounce_wait));
  set_word(cpu, ip + var::attack_cooldown, cooldown_frames(cpu, a));
}

void it_802E93C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  // The launch comes before the timers and the state entry, so the bounce starts with its velocity
  // and its air or floor mark already settled.
  launch_steps(cpu, gobj, ip);
  bounce_wait_steps(cpu, ip, a);
  enter_state(cpu, gobj, kBounce, 1);
}

void it_802E9494(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  launch_steps(cpu, gobj, ip);
  // The sideways part of the hit is dropped, so a lying enemy is thrown straight up.
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(kLyingRiseFactor, f32_at(cpu, ip + it::vel + 4)));
  // Gravity comes from the common item attributes that the Item record points to, not from the
  // kind's block in a.
  const f64 gravity = f32_at(cpu, word(cpu, ip + it::attrs) + item_attrs::gravity);
  // The rise has to exceed one step of gravity. With gravity 0.1, a launch of 2.0 becomes 0.6 and
  // stays, while 0.2 becomes 0.06 and is raised to 0.2.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::vel + 4), gravity))
    store_f32(cpu, ip + it::vel + 4, ppc::fadds(kLyingRiseMargin, gravity));
  set_word(cpu, ip + var::step_count, 1);
  bounce_wait_steps(cpu, ip, a);
  enter_state(cpu, gobj, kLyingBounce, 1);
}

// The bounce's wait runs down (a negative one never does); once it is over
// on the floor, Then runs.
template <void (*Then)(Cpu&, u32, u32)>
void bounce_wait(Cpu& cpu, u32 frame_size) {
  const rt::Frame frame = rt::frame_enter(cpu, frame_size);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 timer = word(cpu, ip + var::state_timer);
  // Reaching 0 and acting on it are separate calls: a timer of 1 drops to 0 now, and Then can run
  // at the next call. In the air the timer rests at 0 until coll_mode is 0.
  if (timer != 0) {
    if (i32(timer) > 0) set_word(cpu, ip + var::state_timer, timer - 1);
  } else if (word(cpu, ip + it::coll_mode) == 0) {
    Then(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

// Adapters with the signature that bounce_wait asks for. The timer is 0 when stand_up runs, so the
// enemy walks on at its first wait step.
void stand_up(Cpu& cpu, u32 gobj, u32 ip) { stand_steps(cpu, gobj, ip); }
void lie_down_again(Cpu& cpu, u32 gobj, u32) { call_gobj(cpu, at::it_802E98E0, gobj); }

void itMorrowen_UnkMotion11_Anim(Cpu& cpu) { bounce_wait<stand_up>(cpu, 40); }
void itMorrowen_UnkMotion12_Anim(Cpu& cpu) { bounce_wait<lie_down_again>(cpu, 8); }

void itMorrowen_UnkMotion12_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Only mode 1 takes this airborne branch. The two bit tests are independent, so one step can
  // answer both kinds of contact.
  if (word(cpu, ip + it::coll_mode) == 1) {
    const u32 bits = call_from<kBody, at::it_8026DB40>(cpu, {gobj});
    if (bits & 0xC) call_gobj(cpu, at::it_8027781C, gobj);
    if (bits & 0x1) {
      call_gobj(cpu, at::it_802762B0, ip);
      // Stops the enemy where it touches down, after the floor mark has been made.
      zero_velocity(cpu, ip);
    }
  } else {
    call_gobj(cpu, at::it_8026D82C, gobj);
  }
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

void it_802E9738(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  zero_velocity(cpu, ip);
  // The collapse's stages count from here, so a value left by the walk would skip the first of
  // them.
  set_word(cpu, ip + var::step_count, 0);
  // Starts the two bounces that need no draw afresh once the enemy has been down.
  set_word(cpu, ip + var::hit_reaction_count, 0);
  enter_state(cpu, gobj, kCollapse, 2);
}

// The collapse shrinks the box in four stages, then lies down.
void itMorrowen_UnkMotion7_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const i32 step = i32(word(cpu, ip + var::step_count));
  // Variant 0 begins at the saved box on each call, the others at the item's current one. As far
  // as it_80275D5C puts its result back there, the steps add up: steps 27 to 41 are fifteen calls,
  // and at 0.3 each they take 4.5 off the first entry. Moving a boundary therefore changes the box
  // and not just the timing.
  if (step <= 26) {
    apply_box(cpu, gobj, 1, 0, 0);
  } else if (step <= 41) {
    apply_box(cpu, gobj, 1, 1, 1);
  } else if (step <= 65) {
    apply_box(cpu, gobj, 1, 2, 2);
  } else if (step <= 80) {
    apply_box(cpu, gobj, 1, 3, 3);
  } else {
    // Reached at step 81. This box is built from the saved one, so the lying box does not depend
    // on what the stages before it added up to.
    apply_box(cpu, gobj, 2, 0, 4);
    call_gobj(cpu, at::it_802E98E0, gobj);
  }
  // On the last step this adds 1 to the count that it_802E98E0 has just cleared; it_802E9A00
  // clears it once more before the getting-up stages read it.
  set_word(cpu, ip + var::step_count, word(cpu, ip + var::step_count) + 1);
  cpu.regs.gpr[3] = 0;
}

// The velocity along the floor and the model tilted to it.
void lying_motion(Cpu& cpu, u32 gobj, u32 ip) {
  along_floor(cpu, ip);
  call_with_floats(cpu, at::it_8027C0A8, {gobj}, {facing(cpu, ip), kTiltTurn});
}

void itMorrowen_UnkMotion7_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  lying_motion(cpu, gobj, gobj_user_data(cpu, gobj));
}

void it_802E98E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  zero_velocity(cpu, ip);
  // Stays off through lying and getting up; stand_steps turns it on again.
  set_flag(cpu, ip, kStanding, false);
  // The time down grows with the damage; the product wraps as the guest's mullw.
  const u32 damage = word(cpu, ip + it::damage_total);
  // With 40 damage and a scale of 3 the timer starts at 120, so 120 steps run it down and the next
  // one gets the enemy up. The sign of the halfword is kept before it joins the unsigned product.
  set_word(cpu, ip + var::state_timer, damage * u32(halfword(cpu, a + attr::hold_time_scale)));
  set_word(cpu, ip + var::step_count, 0);
  enter_state(cpu, gobj, kLying, 2);
}

void itMorrowen_UnkMotion8_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 timer = word(cpu, ip + var::state_timer);
  if (timer != 0)
    set_word(cpu, ip + var::state_timer, timer - 1);
  else
    call_gobj(cpu, at::it_802E9A00, gobj);
  // Runs after the change to getting up as well, so the tilt to the floor is not skipped on that
  // step.
  lying_motion(cpu, gobj, ip);
}

void it_802E9A00(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + var::state_timer, 0);
  // Getting up chooses its box stage by this count and must begin at 0.
  set_word(cpu, ip + var::step_count, 0);
  enter_state(cpu, gobj, kGettingUp, 2);
}

// Getting up grows the box in five stages; at the animation's end the enemy
// stands and waits ten frames.
void itMorrowen_UnkMotion9_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const i32 step = i32(word(cpu, ip + var::step_count));
  // Until step 45 the box stays the one used while lying. The middle stages work from the current
  // box and so depend on the one before; past step 260 the saved box returns whole.
  if (step <= 45)
    apply_box(cpu, gobj, 2, 0, 0);
  else if (step <= 86)
    apply_box(cpu, gobj, 3, 1, 1);
  else if (step <= 129)
    apply_box(cpu, gobj, 3, 2, 2);
  else if (step <= 169)
    apply_box(cpu, gobj, 3, 3, 3);
  else if (step <= 260)
    apply_box(cpu, gobj, 3, 4, 4);
  else
    apply_box(cpu, gobj, 0, 0, 5);
  set_word(cpu, ip + var::step_count, word(cpu, ip + var::step_count) + 1);
  // When the animation ends before step 261 the box may still be a partial one; walk_steps
  // restores it after the wait.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    // Has to precede stand_steps, which leaves the timer as it finds it.
    set_word(cpu, ip + var::state_timer, 10);
    stand_steps(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

void it_802E9BA0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  look_around_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Looking around turns once, when the timer reaches 0; the animation's end
// walks on for three walk times.
void itMorrowen_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Starting at 140, the callback finds 0 at its 141st call and flips the facing there. If the
  // animation ends sooner, the enemy walks on without having turned.
  if (word(cpu, ip + var::state_timer) == 0) {
    // Only the item's facing and its collision copy change here; the model is set to the new
    // facing by walk_steps.
    store_f32(cpu, ip + it::facing, ppc::fneg(facing(cpu, ip)));
    item::set_coll_facing(cpu, ip);
  }
  // Decrementing past 0 to -1 is what keeps the turn from being made a second time.
  set_word(cpu, ip + var::state_timer, word(cpu, ip + var::state_timer) - 1);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    // A walk time of 100 gives 300, and walk_steps keeps it because it is not 0.
    set_word(cpu, ip + var::state_timer, u32(3 * halfword(cpu, attrs(cpu, ip) + attr::walk_time)));
    walk_steps(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

// ---- Lunge, hold and let-go ----

void it_802E9D50(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The lunge counts upward, unlike the walk it comes from, so the rest of the walk's timer must
  // go.
  set_word(cpu, ip + var::state_timer, 0);
  zero_velocity(cpu, ip);
  enter_state(cpu, gobj, kLunge, 2);
}

// The lunge moves from its 38th frame up to its 114th.
void itMorrowen_UnkMotion4_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 a = attrs(cpu, ip);
  // The first call sees 0, so 37 is the 38th call. Through 113 that makes 77 steps at lunge speed;
  // from 114 on the next line overwrites the speed with 0.
  if (i32(word(cpu, ip + var::state_timer)) >= 37)
    store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, a + attr::lunge_speed), facing(cpu, ip)));
  if (i32(word(cpu, ip + var::state_timer)) > 113) store_f32(cpu, ip + it::vel, 0.0);
  set_word(cpu, ip + var::state_timer, word(cpu, ip + var::state_timer) + 1);
}

void itMorrowen_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802E9308});
  // The end of the lunge is handled in this callback, since the state's animation callback only
  // returns 0.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) {
      look_around_steps(cpu, gobj, ip, 0);
    } else {
      // A nonzero timer keeps walk_steps from loading a full walk. The first walk step brings it
      // to 0 and the second already checks whether the opponent is behind, so a missed lunge is
      // soon followed by a look-around.
      set_word(cpu, ip + var::state_timer, 1);
      walk_steps(cpu, gobj, ip, 1);
    }
  }
  // Follows a possible state change, so it works on the velocity that the new state has just set.
  along_floor(cpu, ip);
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// The hold repeats; each time joint 1 goes back to the hold depth.
void itMorrowen_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    enter_state(cpu, gobj, kHold, kRestart);
    const u32 joint = call_from<kBody, at::it_80272CC0>(cpu, {gobj, 1});
    // Written after the state entry, as in it_802EAAEC. The depth comes from the field, so the
    // hold repeats with the value stored on seizing.
    jobj_set_translate_z(cpu, joint, f32_at(cpu, ip + var::capture_offset_z));
  }
  cpu.regs.gpr[3] = 0;
}

void itMorrowen_UnkMotion6_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    // The full cooldown is loaded and the wait set to 0, so the enemy walks on at once but cannot
    // lunge until the cooldown is used up.
    set_word(cpu, ip + var::attack_cooldown, cooldown_frames(cpu, a));
    set_word(cpu, ip + var::state_timer, 0);
    stand_steps(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

// ---- Item events and the carried, thrown and knocked-away states ----

void itMorrowen_Logic1_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Nothing else is reset: each later way out, dropping or throwing, clears the timer for itself.
  enter_state(cpu, cpu.regs.gpr[3], kCarried, 2);
}

void itMorrowen_Logic1_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Runs before fall_steps, which scales whatever x speed is in the record at that point.
  call_gobj(cpu, at::it_8027CBA4, gobj);
  fall_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

void itMorrowen_Logic1_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_gobj(cpu, at::it_8027CB3C, gobj);
  set_word(cpu, gobj_user_data(cpu, gobj) + var::state_timer, 0);
  // While this state lasts, the damage handler knocks the enemy away at any hit.
  enter_state(cpu, gobj, kThrown, 2);
}

void it_802EA2A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_802762BC, ip);
  call_from<kBody, at::it_8027B964>(cpu, {gobj, 0});
  // Relies on the damage handler having stored the facing of the hit; it_802E8CD8 does so before
  // knock_away can lead here.
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + it::facing_initial));
  // A new flight has to begin with no bounces counted.
  set_word(cpu, ip + item_enemy::bounces, 0);
  enter_state(cpu, gobj, kKnockedAway, 3);
}

void it_802EA334(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_802762BC, ip, 0);
  call_from<kBody, at::it_8027BA54>(cpu, {gobj, ip + it::vel});
  // The air mark is made again once it_8027BA54 has been given the velocity to fill or change; the
  // site numbers keep the two calls apart.
  call_gobj(cpu, at::it_802762BC, ip, 1);
  enter_state(cpu, gobj, kToCamera, 3);
}

// A held fighter is let go before the enemy goes.
void itMorrowen_Logic1_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // As in the damage handler, the fighter is read before the release empties the field, and the
  // release comes before the fighter's own call.
  const u32 held = word(cpu, gobj_user_data(cpu, gobj) + var::captured_fighter);
  if (held != 0) {
    call_gobj(cpu, at::it_802EAC8C, gobj);
    call_gobj(cpu, at::ftCo_800C7800, held);
  }
  // The common destruction runs last, while the release above still needs the Item record and its
  // joints.
  call_gobj(cpu, at::it_2725_Logic9_Destroyed, gobj);
}

// ---- Sensing and the collision box ----

void it_802EA478(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], mode = cpu.regs.gpr[4], variant = cpu.regs.gpr[5];
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 box = cpu.regs.gpr[1] + 16;
  // Works on a copy in the guest stack frame, so the item's box is not half changed while the
  // entries are computed. Variant 0 starts from the spawn box and any other variant from the
  // current one.
  rt::guest_memmove(cpu, box, variant == 0 ? ip + var::saved_ecb_box : ip + kCollBox, 16);
  const auto b = [&](u32 n) { return f32_at(cpu, box + 4 * n); };
  const auto set = [&](u32 n, f64 v) { store_f32(cpu, box + 4 * n, v); };
  // Rounds a decimal to a single before it is used, so 0.3 enters as about 0.300000012, as single
  // arithmetic expects.
  const auto c = [](f64 v) { return f64(f32(v)); };
  // Mode 0, and mode 1 with variant 0, pass the chosen box on unchanged. Mode 2 must read entry 0
  // before it is set to 3: entries 0 and 3 of 10 and 4 give 9 for entry 2, then 3 for entry 0 and
  // 8 for entry 3.
  if (mode == 1) {
    if (variant == 1) {
      set(0, ppc::fsubs(b(0), c(0.3)));
    } else if (variant == 2) {
      set(0, ppc::fsubs(b(0), c(0.1)));
      set(2, ppc::fadds(b(2), c(0.1)));
    } else if (variant == 3) {
      set(0, ppc::fsubs(b(0), c(0.4)));
      set(2, ppc::fadds(b(2), c(0.5)));
    }
  } else if (mode == 2) {
    set(2, ppc::fmuls(c(0.9), b(0)));
    set(0, 3.0);
    set(3, ppc::fmuls(b(3), 2.0));
  } else if (mode == 3) {
    // Works back toward the full box. Variant 1 sets entry 3 to 0 and variant 4 takes it from the
    // saved box again, so the two belong together in this order.
    if (variant == 1) {
      set(0, ppc::fadds(b(0), c(0.1)));
      set(2, ppc::fsubs(b(2), c(0.05)));
      set(3, 0.0);
    } else if (variant == 2) {
      set(0, ppc::fadds(b(0), c(0.1)));
    } else if (variant == 3) {
      set(0, ppc::fadds(b(0), c(0.2)));
      set(2, ppc::fsubs(b(2), c(0.1)));
    } else if (variant == 4) {
      set(3, f32_at(cpu, ip + var::saved_ecb_box + 12));
      set(2, ppc::fsubs(b(2), c(0.1)));
    }
  }
  // Called for each mode and variant, so even an unchanged box is applied anew.
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, box});
  item::set_coll_facing(cpu, ip);
}

// The side of the nearest opponent: 1 for right of the enemy's x, -1 for
// left or level (and for a NaN).
f64 opponent_side(Cpu& cpu, u32 ip, u32 pos) {
  // The test is strict, so an opponent at the same x counts as left. The result is exactly 1 or
  // -1, which lets it be compared with the facing or stored as one.
  return fcmp_less(cpu.regs, f32_at(cpu, ip + it::pos), f32_at(cpu, pos)) ? 1.0 : -1.0;
}

// r3 = 1 when the nearest opponent is on the side the enemy does not face.
void it_802EA674(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 fighter = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {ip + it::pos, 0});
  // Without an opponent the answer is 0, not behind, so the walk goes on instead of turning.
  if (fighter == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 pos = cpu.regs.gpr[1] + 12;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, pos});
  // An exact comparison, which works because the facing is kept at 1 or -1. Facing 1 with the
  // opponent at a smaller x gives 1.
  cpu.regs.gpr[3] = fcmp_equal(cpu.regs, opponent_side(cpu, ip, pos), facing(cpu, ip)) ? 0 : 1;
}

// r3 = 1 when an attack may start: the cooldown over, the draw won, an
// opponent not already seized within reach.
void it_802EA6F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  const u32 cooldown = word(cpu, ip + var::attack_cooldown);
  // A cooldown of 3 uses up three calls and the fourth may draw. Nothing here or in the lunge
  // reloads it, so after a lunge that seized nobody the next walk can draw again on its first
  // step; a hit, a release or the end of the let-go loads it.
  if (cooldown != 0) {
    set_word(cpu, ip + var::attack_cooldown, cooldown - 1);
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 chance = u32(i32(i8(rt::read8(cpu, a + attr::attack_chance))));
  // The draw comes before the search, so most of the work is skipped when it is lost, and the
  // random sequence advances whether or not an opponent is near.
  if (call_from<kBody, at::TUL_Randi>(cpu, {chance}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 fighter = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {ip + it::pos, 0});
  if (fighter == 0 || call_from<kBody, at::it_8027CA7C>(cpu, {fighter}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 pos = cpu.regs.gpr[1] + 16;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, pos});
  const f64 dx = ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, ip + it::pos));
  // Reach is the same on both sides and includes its limit: with 20, distances of -18 and 20 pass
  // and 20.5 fails. The negated form also refuses a distance that is not a number.
  if (!fcmp_less_or_equal(cpu.regs, ppc::fabs(dx), f32_at(cpu, a + attr::reach_x))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const f64 dy = ppc::fsubs(f32_at(cpu, pos + 4), f32_at(cpu, ip + it::pos + 4));
  // The height may differ by up to 5 either way, the limit included.
  cpu.regs.gpr[3] = fcmp_less_or_equal(cpu.regs, ppc::fabs(dy), kVerticalReach) ? 1 : 0;
}

// The plane offset of a floor through `point` with unit normal `normal`:
// -(p . n), in fused singles.
f64 plane_offset(Cpu& cpu, u32 point, u32 normal) {
  // For the point (2, 10, 0) and the normal (0, 1, 0) the result is -10. Each fused step rounds
  // once, so splitting them into a product and a difference could change the last bit.
  f64 c = ppc::fneg(ppc::fmuls(f32_at(cpu, point), f32_at(cpu, normal)));
  c = ppc::fnmsubs(f32_at(cpu, point + 4), f32_at(cpu, normal + 4), c);
  return ppc::fnmsubs(f32_at(cpu, point + 8), f32_at(cpu, normal + 8), c);
}

// Turns the sign of a value below the threshold and returns others as they are; the caller passes
// k0 as the threshold.
f64 magnitude_from(Cpu& cpu, f64 v, f64 threshold) { return fcmp_less(cpu.regs, v, threshold) ? ppc::fneg(v) : v; }

// r3 nonzero when the floor goes on `distance` (f1) ahead at much the same
// slope and height; with no floor there, the wall value of that point.
void it_802EA804(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Taken out of f1 first, because the queries below load that register for themselves.
  const f64 distance = cpu.regs.fpr[1].ps0;
  const u32 sp = cpu.regs.gpr[1];
  const u32 line = word(cpu, ip + kFloorLine);
  const u32 here_normal = sp + 68, ahead_point = sp + 44, ahead_normal = sp + 56;
  const f64 k0 = sda2_f32(cpu, pool::k0);
  // The first query is made at the enemy's own place and is used only for the normal there; its r3
  // is not looked at.
  call_with_floats(cpu, at::mpLib_80056C54, {line, ip + it::pos, 0, 0, 0, here_normal}, {k0, k0}, 0);
  // The facing decides which way is ahead: a distance of 10 with a facing of -1 looks 10 to the
  // left.
  const f64 ahead = ppc::fmuls(facing(cpu, ip), distance);
  call_with_floats(cpu, at::mpLib_80056C54, {line, ip + it::pos, 0, ahead_point, 0, ahead_normal},
                   {ahead, sda2_f32(cpu, pool::k0)}, 1);
  // Kept aside because the angle calls overwrite r3; it is also the value returned when all the
  // checks pass, so callers should test for nonzero and not for 1.
  const u32 found = cpu.regs.gpr[3];
  if (found == 0) {
    // it_802EA988 leaves its 4, 8 or 0 in r3, which becomes the result. A wall contact there
    // counts as ground that goes on.
    call_with_floats(cpu, at::it_802EA988, {gobj}, {ahead, sda2_f32(cpu, pool::k0)});
    return;
  }
  // The angle of each normal stands for the slope: two level floors have equal normals, so the
  // difference is 0 however far apart they are.
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, here_normal + 4), f32_at(cpu, here_normal)}, 0);
  const f64 slope_here = ppc::fmuls(sda2_f32(cpu, pool::k1), cpu.regs.fpr[1].ps0);
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, ahead_normal + 4), f32_at(cpu, ahead_normal)}, 1);
  const f64 slope_ahead = cpu.regs.fpr[1].ps0;
  // The offset tells height apart where the angle cannot. Level floors at heights 10 and 7 give
  // -10 and -7, a difference of 3 in size, while both normals are the same.
  const f64 offset_here = plane_offset(cpu, ip + it::pos, here_normal);
  const f64 offset_ahead = plane_offset(cpu, ahead_point, ahead_normal);
  const f64 da = magnitude_from(cpu, ppc::fsubs(ppc::fmuls(sda2_f32(cpu, pool::k1), slope_ahead), slope_here),
                                sda2_f32(cpu, pool::k0));
  // A change of slope beyond the limit ends the check before the offsets are compared; a
  // difference equal to the limit still passes.
  if (fcmp_greater(cpu.regs, da, sda2_f32(cpu, pool::k2))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const f64 dp = magnitude_from(cpu, ppc::fsubs(offset_here, offset_ahead), sda2_f32(cpu, pool::k0));
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, dp, sda2_f32(cpu, pool::k3)) ? 0 : found;
}

// The wall contacts of a copy of the collision record moved by (f1, f2):
// 4 for the one wall side, else 8 for the other, else 0.
void it_802EA988(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 440);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Both shifts are read before the copy, since f1 and f2 are the argument registers.
  const f64 dx = cpu.regs.fpr[1].ps0, dy = cpu.regs.fpr[2].ps0;
  const u32 copy = cpu.regs.gpr[1] + 16;
  // The shift is applied to a copy on the guest stack, so the enemy's live collision record keeps
  // its position.
  rt::guest_memmove(cpu, copy, ip + it::coll, 0x19C);
  store_f32(cpu, copy + 4, ppc::fadds(f32_at(cpu, copy + 4), dx));
  store_f32(cpu, copy + 8, ppc::fadds(f32_at(cpu, copy + 8), dy));
  const u32 contacts = word(cpu, copy + 0x134);
  // The first mask has priority: contacts of 0x0041 hold a bit of each side and give 4, not 8.
  cpu.regs.gpr[3] = (contacts & 0x0FC0) ? 4 : (contacts & 0x003F) ? 8 : 0;
}

// ---- Creation by the stage ----

// A Morrowen at the position r3 points to, facing r4 (-1 or 1); r3 = its
// GObj, or 0 when none could be made.
void it_802EA9FC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 place = cpu.regs.gpr[3], side = cpu.regs.gpr[4];
  // Place and side were taken from r3 and r4 above, because this call loads those registers with
  // its own arguments.
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, place, 0, 0, 1});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // The side is converted as a signed word, so 0xFFFFFFFF becomes -1.0.
  store_f32(cpu, ip + it::facing, ppc::frsp(int_to_float<at::it_802EA9FC>(cpu, 0, side, true)));
  item::set_coll_facing(cpu, ip);
  // State 0 is entered and the joint animation run once before the air mark and the fall, so the
  // model has been through an animation step by the time state 10 starts.
  enter_state(cpu, gobj, 0, 2, 0);
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {gobj_object(cpu, gobj)});
  call_gobj(cpu, at::it_802762BC, ip);
  fall_steps(cpu, gobj, ip, 1);
  // The calls since the creation have replaced r3, so the GObj is put back as the result.
  cpu.regs.gpr[3] = gobj;
}

// ---- Seizing and letting go of a fighter ----

// The fighter side seizes: r3 enemy, r4 fighter, r5 the fighter's part.
void it_802EAAEC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], fighter = cpu.regs.gpr[4], part = cpu.regs.gpr[5];
  const u32 ip = gobj_user_data(cpu, gobj);
  // Stored first, since the joint is set from this field further down and each repeat of the hold
  // reads it again.
  store_f32(cpu, ip + var::capture_offset_z, kHoldDepth);
  call_gobj(cpu, at::it_8026BD54, gobj);
  zero_velocity(cpu, ip);
  call_gobj(cpu, at::it_80275258, gobj);
  enter_state(cpu, gobj, kHold, 2);
  const u32 joint = call_from<kBody, at::it_80272CC0>(cpu, {gobj, 1});
  // Has to follow the state entry, the same order that the repeat in itMorrowen_UnkMotion5_Anim
  // keeps.
  jobj_set_translate_z(cpu, joint, f32_at(cpu, ip + var::capture_offset_z));
  call_from<kBody, at::it_80274ECC>(cpu, {gobj, 1});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kSeizeSound, kSoundVolume, kSoundPan});
  const u32 pos = cpu.regs.gpr[1] + 28;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, pos});
  // Turns the enemy toward the fighter, and to the left when both have the same x; the collision
  // facing and the model follow from it.
  store_f32(cpu, ip + it::facing, opponent_side(cpu, ip, pos));
  item::set_coll_facing(cpu, ip);
  turn_model(cpu, gobj, ip);
  call_gobj(cpu, at::it_8026D564, gobj);
  call_from<kBody, at::it_80274FDC>(cpu, {gobj, 0, fighter, part});
  // From here on the damage and destruction handlers see a hold. The part is stored with it
  // because the release looks the joint up by both.
  set_word(cpu, ip + var::captured_fighter, fighter);
  set_word(cpu, ip + var::capture_part, part);
}

// The common release: the enemy placed at the hold offset in the fighter's
// part joint, the hold fields cleared, the attack cooldown reloaded. Only
// while a fighter is held.
void it_802EAC8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::it_80275070>(cpu, {gobj, 0});
  const u32 offset = sp + 8, place = sp + 20;
  // Negating the depth undoes the shift of joint 1: -12 becomes an offset of 12 along z in the
  // part joint's space, with x and y at 0.
  store_f32(cpu, offset + 8, ppc::fneg(f32_at(cpu, ip + var::capture_offset_z)));
  store_f32(cpu, offset + 4, 0.0);
  store_f32(cpu, offset, 0.0);
  // Needs both hold fields, so the lookup must come before they are cleared below.
  const u32 joint = call_from<kBody, at::ftLib_GetPartJObj>(
      cpu, {word(cpu, ip + var::captured_fighter), word(cpu, ip + var::capture_part)});
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, offset, place});
  // Twelve bytes are the three singles of the position.
  rt::guest_memmove(cpu, ip + it::pos, place, 12);
  // The last use of the captured fighter; clearing the field earlier would pass 0 here.
  call_from<kBody, at::it_802759DC>(cpu, {gobj, word(cpu, ip + var::captured_fighter)});
  set_word(cpu, ip + var::captured_fighter, 0);
  set_word(cpu, ip + var::capture_part, 0);
  const u32 model = call_from<kBody, at::it_80272CC0>(cpu, {gobj, 1});
  // Puts joint 1 back to depth 0, so the model no longer stands shifted from the item's position.
  jobj_set_translate_z(cpu, model, 0.0);
  set_word(cpu, ip + var::attack_cooldown, cooldown_frames(cpu, a));
  // No state is entered here: each caller chooses what follows, and one that goes on to stand
  // finds a timer of 0 and walks on at the first wait step.
  set_word(cpu, ip + var::state_timer, 0);
  call_gobj(cpu, at::it_8026BD3C, gobj);
}

// The fighter side ended the hold: fall in the air, else stand.
void it_802EADD8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_802EAC8C, gobj);
  // The release must come first, as it places the enemy and clears the timer that stand_steps
  // relies on.
  if (word(cpu, ip + it::coll_mode) != 0)
    fall_steps(cpu, gobj, ip, 0);
  else
    stand_steps(cpu, gobj, ip, 1);
}

// The fighter broke free: fall in the air, else the let-go state.
void it_802EAE80(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_802EAC8C, gobj);
  if (word(cpu, ip + it::coll_mode) != 0) {
    fall_steps(cpu, gobj, ip, 0);
  } else {
    // The let-go keeps the enemy in place until its animation ends; the fall above keeps part of
    // its x speed instead.
    zero_velocity(cpu, ip);
    call_gobj(cpu, at::it_80275258, gobj);
    enter_state(cpu, gobj, kLetGo, 2, 1);
  }
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// States 1, 3 and 6 share one collision callback, states 7, 8 and 9 another.
constexpr rt::HostFn kStandingColl = ik::step_then_report<at::it_8026D62C, at::it_802E9308, 24>;
// Differs from kStandingColl only in the collision step it names; both are given it_802E9308, the
// fall, as the entry to follow.
constexpr rt::HostFn kLyingColl = ik::step_then_report<at::it_8026D6F4, at::it_802E9308, 24>;

// The rows tie each guest address to its host function, with rk::r3 where a caller reads a result.
// States whose animation or physics callback has nothing to do use the shared empty or
// zero-returning ports, and one callback may fill several rows, as kLyingColl does for states 7, 8
// and 9. The template arguments for the carried and thrown states are the state to enter again,
// its options and the frame size.
constexpr Port kPorts[] = {
    {at::it_802E8BCC, it_802E8BCC, rk::none},
    {at::it_802E8CD8, it_802E8CD8, rk::r3},
    {at::it_802E8F24, it_802E8F24, rk::none},
    {at::itMorrowen_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itMorrowen_UnkMotion1_Phys, itMorrowen_UnkMotion1_Phys, rk::none},
    {at::itMorrowen_UnkMotion1_Coll, kStandingColl, rk::r3},
    {at::it_802E9038, it_802E9038, rk::none},
    {at::itMorrowen_UnkMotion2_Anim, itMorrowen_UnkMotion2_Anim, rk::r3},
    {at::itMorrowen_UnkMotion2_Phys, itMorrowen_UnkMotion2_Phys, rk::none},
    {at::itMorrowen_UnkMotion2_Coll, itMorrowen_UnkMotion2_Coll, rk::r3},
    {at::it_802E9308, it_802E9308, rk::none},
    {at::itMorrowen_UnkMotion10_Anim, rt::return_zero_port, rk::r3},
    {at::itMorrowen_UnkMotion10_Phys, ik::gravity, rk::none},
    {at::itMorrowen_UnkMotion10_Coll, ik::step_then_report<at::it_8026E414, at::it_802E8F24, 32>, rk::r3},
    {at::it_802E93C8, it_802E93C8, rk::none},
    {at::it_802E9494, it_802E9494, rk::none},
    {at::itMorrowen_UnkMotion11_Anim, itMorrowen_UnkMotion11_Anim, rk::r3},
    {at::itMorrowen_UnkMotion12_Anim, itMorrowen_UnkMotion12_Anim, rk::r3},
    {at::itMorrowen_UnkMotion12_Phys, walking_enemy::gravity_while_airborne, rk::none},
    {at::itMorrowen_UnkMotion12_Coll, itMorrowen_UnkMotion12_Coll, rk::r3},
    {at::it_802E9738, it_802E9738, rk::none},
    {at::itMorrowen_UnkMotion7_Anim, itMorrowen_UnkMotion7_Anim, rk::r3},
    {at::itMorrowen_UnkMotion7_Phys, itMorrowen_UnkMotion7_Phys, rk::none},
    {at::itMorrowen_UnkMotion7_Coll, kLyingColl, rk::r3},
    {at::it_802E98E0, it_802E98E0, rk::none},
    {at::itMorrowen_UnkMotion8_Anim, rt::return_zero_port, rk::r3},
    {at::itMorrowen_UnkMotion8_Phys, itMorrowen_UnkMotion8_Phys, rk::none},
    {at::itMorrowen_UnkMotion8_Coll, kLyingColl, rk::r3},
    {at::it_802E9A00, it_802E9A00, rk::none},
    {at::itMorrowen_UnkMotion9_Anim, itMorrowen_UnkMotion9_Anim, rk::r3},
    {at::itMorrowen_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itMorrowen_UnkMotion9_Coll, kLyingColl, rk::r3},
    {at::it_802E9BA0, it_802E9BA0, rk::none},
    {at::itMorrowen_UnkMotion3_Anim, itMorrowen_UnkMotion3_Anim, rk::r3},
    {at::itMorrowen_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itMorrowen_UnkMotion3_Coll, kStandingColl, rk::r3},
    {at::it_802E9D50, it_802E9D50, rk::none},
    {at::itMorrowen_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itMorrowen_UnkMotion4_Phys, itMorrowen_UnkMotion4_Phys, rk::none},
    {at::itMorrowen_UnkMotion4_Coll, itMorrowen_UnkMotion4_Coll, rk::r3},
    {at::itMorrowen_UnkMotion5_Anim, itMorrowen_UnkMotion5_Anim, rk::r3},
    {at::itMorrowen_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itMorrowen_UnkMotion5_Coll, rt::return_zero_port, rk::r3},
    {at::itMorrowen_UnkMotion6_Anim, itMorrowen_UnkMotion6_Anim, rk::r3},
    {at::itMorrowen_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itMorrowen_UnkMotion6_Coll, kStandingColl, rk::r3},
    {at::itMorrowen_Logic1_PickedUp, itMorrowen_Logic1_PickedUp, rk::none},
    {at::itMorrowen_UnkMotion13_Anim, ik::restart_at_animation_end<kCarried, 2, 24>, rk::r3},
    {at::itMorrowen_UnkMotion13_Phys, rt::empty_port, rk::none},
    {at::itMorrowen_Logic1_Dropped, itMorrowen_Logic1_Dropped, rk::none},
    {at::itMorrowen_Logic1_Thrown, itMorrowen_Logic1_Thrown, rk::none},
    {at::itMorrowen_UnkMotion14_Anim, ik::restart_at_animation_end<kThrown, kRestart, 24>, rk::r3},
    {at::itMorrowen_UnkMotion14_Phys, ik::gravity, rk::none},
    {at::itMorrowen_UnkMotion14_Coll, ik::pass_on_with<at::it_8027C824, 0>, rk::r3},
    {at::it_802EA2A0, it_802EA2A0, rk::none},
    {at::itMorrowen_UnkMotion15_Anim, rt::return_zero_port, rk::r3},
    {at::itMorrowen_UnkMotion15_Phys, rt::empty_port, rk::none},
    {at::itMorrowen_UnkMotion15_Coll, ik::pass_on<at::it_8027C79C>, rk::r3},
    {at::it_802EA334, it_802EA334, rk::none},
    {at::itMorrowen_UnkMotion16_Anim, rt::return_zero_port, rk::r3},
    {at::itMorrowen_UnkMotion16_Phys, walking_enemy::gravity, rk::none},
    {at::itMorrowen_UnkMotion16_Coll, ik::pass_on<at::it_8027C794>, rk::r3},
    {at::itMorrowen_UnkMotion17_Anim, rt::return_zero_port, rk::r3},
    {at::itMorrowen_UnkMotion17_Phys, walking_enemy::gravity, rk::none},
    {at::itMorrowen_UnkMotion17_Coll, ik::pass_on<at::it_8026DFB0>, rk::r3},
    {at::itMorrowen_Logic1_Destroyed, itMorrowen_Logic1_Destroyed, rk::none},
    {at::it_802EA478, it_802EA478, rk::none},
    {at::it_802EA674, it_802EA674, rk::r3},
    {at::it_802EA6F4, it_802EA6F4, rk::r3},
    {at::it_802EA804, it_802EA804, rk::r3},
    {at::it_802EA988, it_802EA988, rk::r3},
    {at::it_802EA9FC, it_802EA9FC, rk::r3},
    {at::it_802EAAEC, it_802EAAEC, rk::none},
    {at::it_802EAC8C, it_802EAC8C, rk::none},
    {at::it_802EADD8, it_802EADD8, rk::none},
    {at::it_802EAE80, it_802EAE80, rk::none},
    {at::it_802EAF28, ik::item_word_result<var::captured_fighter>, rk::r3},
};
// Stops the build when a row is out of address order. Place a new row by its address and not by
// its state number: state 10 stands between states 2 and 11 here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmorrowen
