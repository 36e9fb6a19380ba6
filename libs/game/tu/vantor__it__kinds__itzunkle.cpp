// The walking shell enemy: its creation by the stage's enemy generator, the
// wait, walk, turn and fall cycle, damage, stomps and knock-back, the defeat
// that leaves a shell behind, and being held and thrown.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_coll_facing.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/vanish_on_stage_contact.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itzunkle {
namespace {

namespace at {
// Guest addresses: call targets, keys in kPorts, and in some places values passed on as callbacks,
// such as it_802DCB9C and it_802DC83C.
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 ftLib_StartItemRumble = 0x80086D40;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D5CC = 0x8026D5CC;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D82C = 0x8026D82C;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026DB40 = 0x8026DB40;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274CAC = 0x80274CAC;
constexpr u32 it_802750E8 = 0x802750E8;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027C0A8 = 0x8027C0A8;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_8027C8D0 = 0x8027C8D0;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8027CB3C = 0x8027CB3C;
constexpr u32 it_8027CBA4 = 0x8027CBA4;
constexpr u32 it_8027CBFC = 0x8027CBFC;
constexpr u32 it_802DC69C = 0x802DC69C;
constexpr u32 itZunkle_Logic3_DmgReceived = 0x802DC774;
constexpr u32 it_802DC83C = 0x802DC83C;
constexpr u32 fn_802DC8B8 = 0x802DC8B8;
constexpr u32 itZunkle_UnkMotion1_Anim = 0x802DC910;
constexpr u32 itZunkle_UnkMotion1_Phys = 0x802DC918;
constexpr u32 itZunkle_UnkMotion1_Coll = 0x802DC954;
constexpr u32 it_802DC990 = 0x802DC990;
constexpr u32 itZunkle_UnkMotion2_Anim = 0x802DCA5C;
constexpr u32 itZunkle_UnkMotion2_Phys = 0x802DCAA4;
constexpr u32 itZunkle_UnkMotion2_Coll = 0x802DCB34;
constexpr u32 it_802DCB9C = 0x802DCB9C;
constexpr u32 itZunkle_UnkMotion4_Anim = 0x802DCC58;
constexpr u32 itZunkle_UnkMotion4_Phys = 0x802DCC60;
constexpr u32 itZunkle_UnkMotion6_Coll = 0x802DCC90;
constexpr u32 it_802DCCCC = 0x802DCCCC;
constexpr u32 itZunkle_UnkMotion8_Anim = 0x802DCD54;
constexpr u32 itZunkle_UnkMotion7_Phys = 0x802DCD9C;
constexpr u32 itZunkle_UnkMotion8_Coll = 0x802DCDC4;
constexpr u32 it_802DCE00 = 0x802DCE00;
constexpr u32 itZunkle_UnkMotion8_Phys = 0x802DCE74;
constexpr u32 it_802DCEC4 = 0x802DCEC4;
constexpr u32 it_802DCFBC = 0x802DCFBC;
constexpr u32 itZunkle_UnkMotion5_Anim = 0x802DD0A0;
constexpr u32 itZunkle_UnkMotion5_Phys = 0x802DD1B4;
constexpr u32 itZunkle_UnkMotion5_Coll = 0x802DD1DC;
constexpr u32 itZunkle_UnkMotion6_Anim = 0x802DD25C;
constexpr u32 itZunkle_UnkMotion6_Phys = 0x802DD264;
constexpr u32 it_802DD290 = 0x802DD290;
constexpr u32 it_802DD2DC = 0x802DD2DC;
constexpr u32 itZunkle_UnkMotion3_Anim = 0x802DD328;
constexpr u32 itZunkle_UnkMotion3_Phys = 0x802DD468;
constexpr u32 itZunkle_UnkMotion3_Coll = 0x802DD46C;
constexpr u32 it_802DD4A8 = 0x802DD4A8;
constexpr u32 it_802DD4F4 = 0x802DD4F4;
constexpr u32 itZunkle_UnkMotion9_Anim = 0x802DD53C;
constexpr u32 itZunkle_UnkMotion9_Phys = 0x802DD598;
constexpr u32 it_802DD59C = 0x802DD59C;
constexpr u32 it_802DD67C = 0x802DD67C;
constexpr u32 itZunkle_UnkMotion10_Anim = 0x802DD6D4;
constexpr u32 itZunkle_UnkMotion10_Phys = 0x802DD71C;
constexpr u32 itZunkle_UnkMotion10_Coll = 0x802DD74C;
constexpr u32 it_802DD78C = 0x802DD78C;
constexpr u32 it_802DD7D0 = 0x802DD7D0;
constexpr u32 it_802DD7F0 = 0x802DD7F0;
constexpr u32 it_802DDA84 = 0x802DDA84;
constexpr u32 it_802E0100 = 0x802E0100;
constexpr u32 it_802E0488 = 0x802E0488;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
}  // namespace at

namespace it = item;

// The Zunkle's variables in the Item record.
namespace var {
// What is left of the current walk. 0 makes walk_steps work out a full new length, while any other
// value lets an interrupted walk go on with its remainder.
constexpr u32 walk_frames = 0xDF4;
// One word shared by several states, so an entry that depends on the count has to set it, and
// those that don't mostly clear it.
constexpr u32 frames = 0xDFC;  // wait, turn or knock-back count
constexpr u32 knock_strength = 0xE08;
constexpr u32 knock_direction = 0xE0C;
constexpr u32 knock_angle = 0xE10;
// Read in two places: a 2 makes the creation enter state 0 first, and a value above 1 picks the
// second shell on defeat.
constexpr u32 variant = 0xE14;
constexpr u32 spawn_box = 0xE48;  // 16 bytes
}  // namespace var

// The attribute block (kind data +4), whose first word points to the moves.
constexpr u32 kMoves = 0x00;
// Offsets 0x04 appear twice on purpose: this one is in the attribute block, while kWalkSpeed is in
// the block that its first word points to.
constexpr u32 kFallSpeedFactor = 0x04;
constexpr u32 kWalkDistance = 0x08;
constexpr u32 kDamageLimit = 0x00;  // s32, of the moves
constexpr u32 kWalkSpeed = 0x04;    // of the moves

constexpr u32 kVelEnv = 0x070;   // its x decides the facing on a fall
constexpr u32 kCollBox = 0xC1C;  // 16 bytes
constexpr u32 kKnockStrength = 0xCC8, kKnockAngle = 0xCAC;
constexpr u32 kStomper = 0xCFC;
// Two positions in the collision data. it_802DDA84 uses the saved one as the top of its probe and
// the other as the bottom.
constexpr u32 kCollPos = it::coll + 0x04, kCollSavedPos = it::coll + 0x1C, kFloorNormal = it::coll + 0x154;
constexpr FlagBit kHitboxesHeld{0xDCA, 0x04};
constexpr FlagBit kItemFlag40{0xDCB, 0x40};

constexpr u32 kKind = 211;
// State numbers as passed to Item_80268E5C. State 0 has no name here and is entered for variant 2
// at creation.
constexpr u32 kWait = 1, kWalk = 2, kTurn = 3, kFall = 4, kDefeat = 5, kHurt = 7, kKnocked = 8, kHeld = 9, kThrown = 10;
// Equals 0x10 on top of the plain option 2. It is used when the walk restarts at its animation's
// end and for turns entered through it_802DD290.
constexpr u32 kRestart = 0x12;
constexpr u32 kTurnFrames = 38, kKnockFrames = 10;
constexpr u32 kStompSound = 0x12E, kSoundVolume = 0x7F, kSoundPan = 64, kRumble = 12, kQuake = 2;
constexpr u32 kJointFile = 0x804D5660, kJointNull = 0x804D5668, kJointQuaternion = 0x803F86A0;
constexpr u32 kSetRotationLine = 660, kGetRotationLine = 730;

constexpr f64 kOrientRate = 5.0;
constexpr f64 kHalfPi = 1.5707963267948966;
constexpr f64 kRadToDeg = f64(f32(57.295780181884766));
constexpr f64 kShellLift = f64(f32(0.10000000149011612));
// The hop's least rise: compared as the double, stored rounded to single.
constexpr f64 kLeastHop = 0.2;
// Rounding 0.2 to single gives a value slightly above the double, so a stored least hop passes the
// greater-than test against kLeastHop.
constexpr f64 kLeastHopStored = f64(f32(kLeastHop));
constexpr f64 kProbeReach = 10.0;

u32 attrs(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 facing(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
void zero_velocity(Cpu& cpu, u32 ip) {
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
}
// `site` tells apart several calls to the same target within one function. A lone call uses the
// default.
void call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) { call_at_site(cpu, target, site, {gobj}); }
void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, options});
}
// The facing goes in with a rate: the wait and the walk use 5.0, and state 6 uses 0.0.
void orient(Cpu& cpu, u32 gobj, u32 ip, f64 rate) {
  call_with_floats(cpu, at::it_8027C0A8, {gobj}, {facing(cpu, ip), rate});
}

// it_802DD4A8's steps in place: the state change, stompable again, the hook.
void enter_hooked(Cpu& cpu, u32 gobj, u32 ip, u32 state, u32 options, u32 state_site, u32 hook_site) {
  enter_state(cpu, gobj, state, options, state_site);
  call_gobj(cpu, at::it_80274CAC, gobj, hook_site);
  // The hook is stored as a guest address, not a host pointer, and leads to the stomp handler.
  set_word(cpu, ip + it::hit_pending_cb, at::it_802DC83C);
}

void enter_with_hook(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  // Goes through the guest routine it_802DD4A8, with a frame of its own, whereas enter_hooked does
  // the same steps inside the caller's frame.
  call_from<kBody, at::it_802DD4A8>(cpu, {gobj, state, options});
}

// The walk entry's steps (Self: the function they run in, for its
// conversion slot); `facing_site` and `restore_site` number two of its calls.
template <u32 Self>
void walk_steps(Cpu& cpu, u32 gobj, u32 ip, u32 facing_site, u32 restore_site) {
  const u32 a = attrs(cpu, ip);
  const u32 moves = word(cpu, a + kMoves);
  // The facing is 1.0 or -1.0 and gives the speed its sign, so it must be final before this runs.
  store_f32(cpu, ip + it::vel, ppc::fmuls(facing(cpu, ip), f32_at(cpu, moves + kWalkSpeed)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  item::set_coll_facing(cpu, ip, facing_site);
  call_gobj(cpu, at::it_802756E0, gobj, restore_site);
  if (word(cpu, ip + var::walk_frames) == 0) {
    // Distance over speed, cut to a whole number: 10 at a speed of 0.75 is 13.33 and gives 13
    // frames.
    const f64 frames = ppc::fdivs(f32_at(cpu, a + kWalkDistance), f32_at(cpu, word(cpu, a + kMoves) + kWalkSpeed));
    set_word(cpu, ip + var::walk_frames, u32(float_to_int<Self>(cpu, 0, frames)));
  }
  // Comes last, when the velocity and the walk length for the new state are in place.
  enter_with_hook(cpu, gobj, kWalk, 2);
}

// The fall entry's steps before its state change: a share of the speed
// kept, and the facing turned to a push against it.
void fall_steps(Cpu& cpu, u32 ip, u32 facing_site) {
  // An x speed of 0.8 with a factor of 0.5 goes into the fall as 0.4.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs(cpu, ip) + kFallSpeedFactor)));
  set_word(cpu, ip + var::frames, 0);
  // Facing 1.0 with a push of -0.3 counts as against, so the facing becomes -1.0. A push of
  // exactly 0, or one along the facing, changes nothing.
  const f64 f = facing(cpu, ip), v = f32_at(cpu, ip + kVelEnv);
  const bool against = (fcmp_greater(cpu.regs, f, 0.0) && fcmp_less(cpu.regs, v, 0.0)) ||
                       (fcmp_less(cpu.regs, f, 0.0) && fcmp_greater(cpu.regs, v, 0.0));
  if (!against) return;
  store_f32(cpu, ip + it::facing, ppc::fneg(f));
  // The collision data keeps its own facing, so it is brought into line whenever the item's is
  // flipped.
  item::set_coll_facing(cpu, ip, facing_site);
}

// The collision step, then it_8027C794's result (0).
template <u32 Step, u32 Next>
void step_then_close(Cpu& cpu, u32 frame_size) {
  const rt::Frame frame = rt::frame_enter(cpu, frame_size);
  const u32 gobj = cpu.regs.gpr[3];
  // Next is handed over as a guest address, and Step decides whether to run it.
  call_from<kBody, Step>(cpu, {gobj, Next});
  // The last call's result stays in r3 and becomes the callback's own, so nothing that changes r3
  // may follow it.
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// ---- Spawn set-up, damage and the stomp ----

void it_802DC69C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8027B730, gobj);
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {facing(cpu, ip)});
  item::set_coll_facing(cpu, ip);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, kHitboxesHeld, false);
  call_gobj(cpu, at::it_8027542C, gobj);
  call_gobj(cpu, at::it_80275270, gobj);
  set_flag(cpu, ip, kItemFlag40, true);
  // The counters have to be 0 before the fall is entered below, and a walk length of 0 makes the
  // first walk work out a full one.
  for (const u32 field : {var::frames, var::variant, var::walk_frames}) set_word(cpu, ip + field, 0);
  // Keeps a 16-byte copy of the collision box as it stands at set-up.
  rt::guest_memmove(cpu, ip + var::spawn_box, ip + kCollBox, 16);
  // The set-up ends in the fall state, so landing leads on to the wait and the walk.
  call_gobj(cpu, at::it_802DCB9C, gobj);
}

// Damage adds up; a thrown Zunkle vanishes, past the limit it is defeated,
// else it hops back.
void itZunkle_Logic3_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 a = attrs(cpu, ip);
  // The hop and the defeat both restore the facing from this slot, so it must be saved before
  // either is entered.
  store_f32(cpu, ip + it::facing_initial, facing(cpu, ip));
  call_from<kBody, at::it_8027CBFC>(cpu, {gobj});
  // The damage comes back in f1 and has to be read before another call replaces it.
  const f64 hit = cpu.regs.fpr[1].ps0;
  const f64 total =
      ppc::frsp(int_to_float<at::itZunkle_Logic3_DmgReceived>(cpu, 0, word(cpu, ip + it::damage_total), true));
  // The total is kept as an integer and the sum is cut: 10 plus a hit of 2.7 is stored as 12, so
  // the fraction is lost with each hit.
  set_word(cpu, ip + it::damage_total,
           u32(float_to_int<at::itZunkle_Logic3_DmgReceived>(cpu, 0, ppc::fadds(total, hit))));
  // A thrown Zunkle goes out on its first hit, whatever its total.
  if (word(cpu, ip + it::state) == kThrown) {
    call_gobj(cpu, at::it_802DD78C, gobj);
  } else {
    const u32 moves = word(cpu, a + kMoves);
    // The limit itself is still survived: with a limit of 10, a total of 10 hops back and 11 is
    // defeated. Both sides are compared as signed.
    if (i32(word(cpu, ip + it::damage_total)) > i32(word(cpu, moves + kDamageLimit)))
      call_gobj(cpu, at::it_802DCFBC, gobj);
    else
      call_gobj(cpu, at::it_802DCCCC, gobj);
  }
  // 0 keeps the item, as its end is left to the state just entered or to the vanish routine.
  cpu.regs.gpr[3] = 0;
}

// The stomp hook that enter_hooked installs. It skips the damage total and goes straight to
// defeat, then adds the quake, the sound and the stomper's rumble.
void it_802DC83C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // it_802DCFBC takes its facing from this slot, so without the save it would use one from an
  // earlier hit.
  store_f32(cpu, ip + it::facing_initial, facing(cpu, ip));
  call_gobj(cpu, at::it_80274C88, gobj);
  call_gobj(cpu, at::it_802DCFBC, gobj);
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuake, ip + it::pos});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kStompSound, kSoundVolume, kSoundPan});
  call_from<kBody, at::ftLib_StartItemRumble>(cpu, {word(cpu, ip + kStomper), kRumble, 0});
  cpu.regs.gpr[3] = 0;
}

// ---- The walking cycle ----

void fn_802DC8B8(Cpu& cpu) {
  // The wait's entry. It doesn't set the frame count, so the length of the wait is whatever is
  // there. After a fall that is 0, and the first Phys step starts the walk.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8027CAD8, gobj);
  orient(cpu, gobj, ip, kOrientRate);
  enter_with_hook(cpu, gobj, kWait, 2);
}

void itZunkle_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const i32 count = i32(word(cpu, ip + var::frames));
  // A count of 2 goes to 1, then 0, and the third call starts the walk. The signed test sends a
  // negative count the same way.
  if (count < 1)
    call_gobj(cpu, at::it_802DC990, gobj);
  else
    set_word(cpu, ip + var::frames, u32(count - 1));
}

// Serves both the wait and the turn, with the fall entry as the routine for lost ground.
void ground_step_or_fall(Cpu& cpu) { step_then_close<at::it_8026D62C, at::it_802DCB9C>(cpu, 24); }

void it_802DC990(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // The entry routine is passed as Self so that the float conversion uses this function's own
  // slot. The same steps run inside two other functions, each under its own address.
  walk_steps<at::it_802DC990>(cpu, gobj, gobj_user_data(cpu, gobj), rt::kSoleSite, rt::kSoleSite);
}

// At the animation's end, State again with the hook.
template <u32 State, u32 Options>
void restart_at_animation_end(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // it_80272C6C returns 0 once the animation has ended. Entering the state again restarts it and
  // sets the stomp hook anew.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) enter_with_hook(cpu, gobj, State, Options);
  cpu.regs.gpr[3] = 0;
}

void itZunkle_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 left = word(cpu, ip + var::walk_frames);
  // A length of 13 is counted down over 13 calls, and the 14th starts the turn.
  if (left != 0)
    set_word(cpu, ip + var::walk_frames, left - 1);
  else
    call_gobj(cpu, at::it_802DD290, gobj, 0);
  // A second reason to turn, tested even if the count has just run out, so this call has its own
  // site number.
  if (call_from<kBody, at::it_802750E8>(cpu, {gobj, 2}) != 0) call_gobj(cpu, at::it_802DD290, gobj, 1);
  // Fits the velocity to the floor's normal, so the walk follows a slope and not a level line.
  call_with_floats(cpu, at::it_8027C8D0, {ip + it::vel, ip + kFloorNormal}, {facing(cpu, ip)});
  orient(cpu, gobj, ip, kOrientRate);
}

void itZunkle_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Nonzero means there is still ground. it_80276308 can then ask for a turn as well, while 0
  // means the ground is gone and the fall begins.
  if (call_from<kBody, at::it_8026D8A4>(cpu, {gobj, at::it_802DD290}) != 0) {
    if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) call_gobj(cpu, at::it_802DD290, gobj);
  } else {
    call_gobj(cpu, at::it_802DCB9C, gobj);
  }
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

void it_802DCB9C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The speed cut and the possible change of facing must come before the state change, as they
  // work on the walk's values.
  fall_steps(cpu, gobj_user_data(cpu, gobj), rt::kSoleSite);
  enter_with_hook(cpu, gobj, kFall, 2);
}

// The collision step for the fall: touching ground leads to the wait entry.
void air_step_to_wait(Cpu& cpu) { step_then_close<at::it_8026E414, at::fn_802DC8B8>(cpu, 32); }

// ---- Hurt, knock-back and defeat ----

void it_802DCCCC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + var::frames, 0);
  call_gobj(cpu, at::it_80275474, gobj);
  // Writes the knock-back into vel, so the check on the least rise has to follow it.
  call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel});
  // A y of -0.5 or 0.1 is raised to 0.2, so every hit lifts it off the ground. Written as a
  // negated greater-than, the test also replaces a value that isn't a number.
  if (!fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel + 4), kLeastHop))
    store_f32(cpu, ip + it::vel + 4, kLeastHopStored);
  call_gobj(cpu, at::it_802762BC, ip);
  // Back to the facing saved when the damage came in. it_802DCEC4 compares this facing with the
  // knock direction on landing.
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + it::facing_initial));
  enter_with_hook(cpu, gobj, kHurt, 2);
}

// Like the fall's step, but a landing goes to it_802DCEC4, which chooses between walking and
// turning.
void air_step_to_hurt_landing(Cpu& cpu) { step_then_close<at::it_8026E414, at::it_802DCEC4>(cpu, 32); }

void it_802DCE00(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_802762BC, ip);
  // This count delays the it_802756E0 call in the state's Phys step.
  set_word(cpu, ip + var::frames, kKnockFrames);
  call_gobj(cpu, at::it_802756D0, gobj);
  // The stored knock values are put in the fields for an actual hit. xCCC matters later, as
  // it_802DCEC4 reads the direction from there.
  store_f32(cpu, ip + kKnockStrength, f32_at(cpu, ip + var::knock_strength));
  // Copied as a word with its bits unchanged, unlike the two floats around it.
  set_word(cpu, ip + kKnockAngle, word(cpu, ip + var::knock_angle));
  store_f32(cpu, ip + it::xCCC, f32_at(cpu, ip + var::knock_direction));
  // Entered without the stomp hook, unlike the hop.
  enter_state(cpu, gobj, kKnocked, 2);
}

void itZunkle_UnkMotion8_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 common = word(cpu, ip + it::attrs);
  store_f32(cpu, ip + it::vel + 4,
            ppc::fsubs(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, common + item_attrs::gravity)));
  const u32 left = word(cpu, ip + var::frames);
  // The first 10 calls count down. The 11th and later ones call it_802756E0, while gravity goes on
  // in all of them.
  if (left != 0)
    set_word(cpu, ip + var::frames, left - 1);
  else
    call_gobj(cpu, at::it_802756E0, gobj);
}

// The landing after a hop: walk on when knocked the other way, else turn.
void it_802DCEC4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + var::frames, 0);
  call_gobj(cpu, at::it_802756E0, gobj, 0);
  // Facing 1.0 with a direction of -1.0 walks on, and two equal values turn. The comparison is
  // exact, which works because both are meant to be plus or minus 1.
  if (!fcmp_equal(cpu.regs, f32_at(cpu, ip + it::xCCC), facing(cpu, ip)))
    walk_steps<at::it_802DCEC4>(cpu, gobj, ip, rt::kSoleSite, 1);
  else
    call_gobj(cpu, at::it_802DD2DC, gobj);
}

void it_802DCFBC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_802756D0, gobj);
  // A nonzero answer means the defeat carries a velocity, so the item is marked airborne.
  // Otherwise it is marked as grounded and can leave its shell without a landing.
  if (call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel}) != 0)
    call_gobj(cpu, at::it_802762BC, ip);
  else
    call_gobj(cpu, at::it_802762B0, ip);
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + it::facing_initial));
  // Follows the restored facing, so that the collision data agrees with it.
  item::set_coll_facing(cpu, ip);
  set_word(cpu, ip + var::frames, 0);
  enter_state(cpu, gobj, kDefeat, 2);
  const u32 box = cpu.regs.gpr[1] + 0x10;
  // Copied whole, then three of the four words are replaced. The word at offset 4 is the one that
  // keeps the item's own value.
  copy_words(cpu, box, ip + kCollBox, 16);
  store_f32(cpu, box, 4.5);
  store_f32(cpu, box + 8, 3.0);
  store_f32(cpu, box + 12, 3.0);
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, box});
}

// Once the defeat has played out on the ground a shell takes the Zunkle's
// place (and its generator slot); the Zunkle is removed either way.
void itZunkle_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Both conditions must be met before the shell appears: the animation has ended and the
  // collision mode is 0, on the ground. Until then 0 keeps the Zunkle.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0 || word(cpu, ip + it::coll_mode) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 joint = gobj_object(cpu, gobj);
  if (joint == 0) call___assert(cpu, kJointFile, kGetRotationLine, kJointNull);
  // The shell's direction comes from the model's turn about y, not from the facing. A rotation of
  // -pi/2 is -90 degrees and gives -1.0, and pi/2 gives 1.0.
  const f64 degrees = ppc::fmuls(kRadToDeg, f32_at(cpu, joint + tul_jobj::rotate + 4));
  const f64 dir = fcmp_less(cpu.regs, degrees, 0.0) ? -1.0 : 1.0;
  const u32 place = cpu.regs.gpr[1] + 0x24;
  copy_words(cpu, place, ip + it::pos, 12);
  // Raises the copy, not the Zunkle's own position, so the shell starts 0.1 above it.
  store_f32(cpu, place + 4, ppc::fadds(f32_at(cpu, place + 4), kShellLift));
  // Both creators take the same three arguments. Variants 0 and 1 leave the first shell, and 2 or
  // more the second, which keeps the variant as its value.
  const u32 creator = i32(word(cpu, ip + var::variant)) > 1 ? at::it_802E0488 : at::it_802E0100;
  const i32 shell_facing = float_to_int<at::itZunkle_UnkMotion5_Anim>(cpu, 0, dir);
  const u32 shell = call_at_site(cpu, creator, rt::kSoleSite, {word(cpu, ip + var::variant), place, u32(shell_facing)});
  // The slot moves to the shell before the Zunkle is removed. The shell is passed on as returned,
  // 0 included.
  walking_enemy::hand_over_generator_slot(cpu, ip, shell);
  cpu.regs.gpr[3] = 1;
}

void itZunkle_UnkMotion5_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + it::coll_mode) == 1) {
    // Bit 0 of the result reports a landing. The item is then marked as grounded, which
    // itZunkle_UnkMotion5_Anim waits for, and stopped so that it doesn't slide on.
    if (call_from<kBody, at::it_8026DB40>(cpu, {gobj}) & 1) {
      call_gobj(cpu, at::it_802762B0, ip);
      zero_velocity(cpu, ip);
    }
  } else {
    call_gobj(cpu, at::it_8026D82C, gobj);
  }
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

void itZunkle_UnkMotion6_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  orient(cpu, gobj, gobj_user_data(cpu, gobj), 0.0);
}

// The turn entry, the walk's restart options (0x12) or plain ones (2).
template <u32 Options>
void enter_turn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  zero_velocity(cpu, ip);
  // Drops what is left of the old walk, so the next walk_steps measures a full distance in the new
  // direction.
  set_word(cpu, ip + var::walk_frames, 0);
  set_word(cpu, ip + var::frames, kTurnFrames);
  enter_with_hook(cpu, gobj, kTurn, Options);
}

// The turn: the facing flips once the count reaches 0; at the animation's
// end the walk starts again.
void itZunkle_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Tested before the count goes down: from 38, the first 38 calls bring it to 0 and the 39th
  // flips the facing. The animation has to reach that call for the walk to go the other way.
  if (word(cpu, ip + var::frames) == 0) {
    store_f32(cpu, ip + it::facing, ppc::fneg(facing(cpu, ip)));
    item::set_coll_facing(cpu, ip, 0);
  }
  // From 0 this wraps to 0xFFFFFFFF, which keeps the facing from flipping again in the same turn.
  set_word(cpu, ip + var::frames, word(cpu, ip + var::frames) - 1);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    call_gobj(cpu, at::it_8026D5CC, gobj);
    set_word(cpu, ip + var::frames, 0);
    // Reads the facing just flipped, and uses site 1 for the collision facing since site 0 is
    // taken above.
    walk_steps<at::itZunkle_UnkMotion3_Anim>(cpu, gobj, ip, 1, rt::kSoleSite);
  }
  cpu.regs.gpr[3] = 0;
}

void it_802DD4A8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], state = cpu.regs.gpr[4], options = cpu.regs.gpr[5];
  // The three arguments, GObj, state and options, are read from the registers first, because the
  // calls in enter_hooked overwrite them.
  enter_hooked(cpu, gobj, gobj_user_data(cpu, gobj), state, options, rt::kSoleSite, rt::kSoleSite);
}

// ---- Held, released and thrown ----

void hold_steps(Cpu& cpu, u32 gobj, u32 ip) {
  // Shared by the pick-up and by the restart at the animation's end, so a held Zunkle enters state
  // 9 again each time the animation finishes. No stomp hook is set.
  set_word(cpu, ip + var::frames, 0);
  call_gobj(cpu, at::it_80274740, gobj);
  enter_state(cpu, gobj, kHeld, 2);
}

void it_802DD4F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  hold_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

void itZunkle_UnkMotion9_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) hold_steps(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

void it_802DD59C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8027CBA4, gobj);
  // A Zunkle let go of falls as one that walked off an edge does: reduced speed, and facing turned
  // to the push.
  fall_steps(cpu, ip, rt::kSoleSite);
  enter_hooked(cpu, gobj, ip, kFall, 2, rt::kSoleSite, rt::kSoleSite);
}

void it_802DD67C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8027CB3C, gobj);
  // The stomp handler makes this call too. It undoes the it_80274CAC of enter_hooked, so a thrown
  // Zunkle can't be stomped.
  call_gobj(cpu, at::it_80274C88, gobj);
  set_word(cpu, ip + var::frames, 0);
  // State 10 is what the damage callback checks for, so a hit from here on makes the Zunkle
  // vanish.
  enter_state(cpu, gobj, kThrown, 2);
}

// ---- Creation ----

// A Zunkle of `variant` (r3) at the position r4 points to, with the velocity
// at r5 (or none), facing r6; r3 = its GObj or 0.
void it_802DD7F0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 variant = cpu.regs.gpr[3], place = cpu.regs.gpr[4], velocity = cpu.regs.gpr[5];
  const u32 side = cpu.regs.gpr[6];
  // A velocity address of 0 is passed through unchanged and stands for no start velocity.
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, place, 0, velocity, 1});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // The side is a signed integer, so 0xFFFFFFFF becomes -1.0.
  store_f32(cpu, ip + it::facing, ppc::frsp(int_to_float<at::it_802DD7F0>(cpu, 0, side, true)));
  item::set_coll_facing(cpu, ip, 0);
  const f64 turn = ppc::frsp(ppc::fmul(kHalfPi, facing(cpu, ip)));
  const u32 joint = gobj_object(cpu, gobj);
  if (joint == 0) call___assert(cpu, kJointFile, kSetRotationLine, kJointNull, 0);
  // A joint that holds a quaternion can't take a plain y angle in the same field, so the flag is
  // checked before the write.
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call___assert(cpu, kJointFile, kSetRotationLine + 1, kJointQuaternion, 1);
  // Facing 1.0 stores pi/2 and -1.0 stores -pi/2. itZunkle_UnkMotion5_Anim reads the sign of this
  // value to aim the shell.
  store_f32(cpu, joint + tul_jobj::rotate + 4, turn);
  // After the rotation is written directly, the joint's matrix has to be marked as out of date, or
  // the model would keep its old turn.
  if (jobj_marking_calls(cpu, joint)) call_from<kBody, at::TUL_JObjSetMtxDirtySub>(cpu, {joint});
  set_word(cpu, ip + var::variant, variant);
  if (word(cpu, ip + var::variant) == 2) {
    enter_state(cpu, gobj, 0, 2, 0);
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {gobj_object(cpu, gobj)});
  }
  // The probe moves the item onto a floor close below. With one found the Zunkle starts waiting,
  // and without one it starts falling.
  if (call_from<kBody, at::it_802DDA84>(cpu, {gobj}) != 0) {
    call_gobj(cpu, at::it_802762B0, ip);
    call_gobj(cpu, at::it_8027CAD8, gobj);
    orient(cpu, gobj, ip, kOrientRate);
    // The same steps as fn_802DC8B8, done in this frame. The site numbers differ because this
    // function can reach the state change in three places and the hook call in two.
    enter_hooked(cpu, gobj, ip, kWait, 2, 1, 0);
  } else {
    call_gobj(cpu, at::it_802762BC, ip);
    // The frame count is cleared here too, so the wait after landing ends at once.
    fall_steps(cpu, ip, 1);
    enter_hooked(cpu, gobj, ip, kFall, 2, 2, 1);
  }
  cpu.regs.gpr[3] = gobj;
}

// The floor within reach below the item: the item moved onto it; r3 = 1 when
// there is one.
void it_802DDA84(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  copy_words(cpu, ip + kCollPos, ip + it::pos, 12);
  copy_words(cpu, ip + kCollSavedPos, ip + kCollPos, 12);
  // The probe runs from 10 above to 10 below the item: at y = 5 it goes from 15 down to -5.
  // Starting above lets it find a floor the item has already sunk into.
  store_f32(cpu, ip + kCollSavedPos + 4, ppc::fadds(f32_at(cpu, ip + kCollSavedPos + 4), kProbeReach));
  store_f32(cpu, ip + kCollPos + 4, ppc::fsubs(f32_at(cpu, ip + kCollPos + 4), kProbeReach));
  const u32 found = call_from<kBody, at::mpColl_800471F8>(cpu, {ip + it::coll});
  // The probe works on the collision data's position, so the result has to be copied back to the
  // item.
  copy_words(cpu, ip + it::pos, ip + kCollPos, 12);
  cpu.regs.gpr[3] = found != 0 ? 1 : 0;
}

namespace rk = rt::return_kind;

// Rows stay in ascending address order. The state number in a name isn't a sure guide: the routine
// at itZunkle_UnkMotion8_Anim restarts state 7, and the one at itZunkle_UnkMotion6_Coll lands into
// the wait. Some host functions serve two addresses.
constexpr Port kPorts[] = {
    {at::it_802DC69C, it_802DC69C, rk::none},
    {at::itZunkle_Logic3_DmgReceived, itZunkle_Logic3_DmgReceived, rk::r3},
    {at::it_802DC83C, it_802DC83C, rk::r3},
    {at::fn_802DC8B8, fn_802DC8B8, rk::none},
    {at::itZunkle_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itZunkle_UnkMotion1_Phys, itZunkle_UnkMotion1_Phys, rk::none},
    {at::itZunkle_UnkMotion1_Coll, ground_step_or_fall, rk::r3},
    {at::it_802DC990, it_802DC990, rk::none},
    {at::itZunkle_UnkMotion2_Anim, restart_at_animation_end<kWalk, kRestart>, rk::r3},
    {at::itZunkle_UnkMotion2_Phys, itZunkle_UnkMotion2_Phys, rk::none},
    {at::itZunkle_UnkMotion2_Coll, itZunkle_UnkMotion2_Coll, rk::r3},
    {at::it_802DCB9C, it_802DCB9C, rk::none},
    {at::itZunkle_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itZunkle_UnkMotion4_Phys, item_kind::gravity, rk::none},
    {at::itZunkle_UnkMotion6_Coll, air_step_to_wait, rk::r3},
    {at::it_802DCCCC, it_802DCCCC, rk::none},
    {at::itZunkle_UnkMotion8_Anim, restart_at_animation_end<kHurt, 2>, rk::r3},
    {at::itZunkle_UnkMotion7_Phys, walking_enemy::gravity_while_airborne, rk::none},
    {at::itZunkle_UnkMotion8_Coll, air_step_to_hurt_landing, rk::r3},
    {at::it_802DCE00, it_802DCE00, rk::none},
    {at::itZunkle_UnkMotion8_Phys, itZunkle_UnkMotion8_Phys, rk::none},
    {at::it_802DCEC4, it_802DCEC4, rk::none},
    {at::it_802DCFBC, it_802DCFBC, rk::none},
    {at::itZunkle_UnkMotion5_Anim, itZunkle_UnkMotion5_Anim, rk::r3},
    {at::itZunkle_UnkMotion5_Phys, walking_enemy::gravity_while_airborne, rk::none},
    {at::itZunkle_UnkMotion5_Coll, itZunkle_UnkMotion5_Coll, rk::r3},
    {at::itZunkle_UnkMotion6_Anim, rt::return_zero_port, rk::r3},
    {at::itZunkle_UnkMotion6_Phys, itZunkle_UnkMotion6_Phys, rk::none},
    {at::it_802DD290, enter_turn<kRestart>, rk::none},
    {at::it_802DD2DC, enter_turn<2>, rk::none},
    {at::itZunkle_UnkMotion3_Anim, itZunkle_UnkMotion3_Anim, rk::r3},
    {at::itZunkle_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itZunkle_UnkMotion3_Coll, ground_step_or_fall, rk::r3},
    {at::it_802DD4A8, it_802DD4A8, rk::none},
    {at::it_802DD4F4, it_802DD4F4, rk::none},
    {at::itZunkle_UnkMotion9_Anim, itZunkle_UnkMotion9_Anim, rk::r3},
    {at::itZunkle_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::it_802DD59C, it_802DD59C, rk::none},
    {at::it_802DD67C, it_802DD67C, rk::none},
    {at::itZunkle_UnkMotion10_Anim, walking_enemy::enter_state_10_at_animation_end, rk::r3},
    {at::itZunkle_UnkMotion10_Phys, item_kind::gravity, rk::none},
    {at::itZunkle_UnkMotion10_Coll, item_kind::vanish_on_stage_contact<at::it_802DD78C>, rk::r3},
    {at::it_802DD78C, walking_enemy::vanish, rk::none},
    {at::it_802DD7D0, item_shared::evt_unk, rk::none},
    {at::it_802DD7F0, it_802DD7F0, rk::r3},
    {at::it_802DDA84, it_802DDA84, rk::r3},
};
// A row out of address order fails the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzunkle
