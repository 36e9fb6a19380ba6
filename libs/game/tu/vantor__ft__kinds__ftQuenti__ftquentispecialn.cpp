// Quenti's neutral special: the blaster drawn into the hand, laser shots
// fired when the action script asks, the firing loop repeated by the special
// button, the blaster put away; the accessors the blaster item calls on its
// holder, and the throw hook that lets Quenti and Pirrow shoot in throws.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_item_entries.h"
#include "game/shared/shot_repeat_input.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentispecialn {
namespace {

namespace at {
// Guest addresses of the neutral special, used as caller names, as keys in kPorts and as callback
// values. ftQn_SpecialN_CreateBlasterShot, for instance, is called through cb_coll_pos and not by
// a function here.
constexpr u32 ftQn_SpecialN_FtGetHoldJoint = 0x800E5CB0;
constexpr u32 ftQn_SpecialN_ItGetHoldJoint = 0x800E5D20;
constexpr u32 ftQn_SpecialN_OnChangeAction = 0x800E5D90;
constexpr u32 ftQn_SpecialN_CheckRemoveBlaster = 0x800E5DC4;
constexpr u32 ftQn_SpecialN_GetBlasterAction = 0x800E5DE4;
constexpr u32 ftQn_SpecialN_CheckBlasterAction = 0x800E5E38;
constexpr u32 ftQn_SpecialN_ClearBlaster = 0x800E5E90;
constexpr u32 ftQn_SpecialN_RemoveBlaster = 0x800E5EBC;
constexpr u32 ftQn_SpecialN_CreateBlasterShot = 0x800E5F28;
constexpr u32 ftQn_SpecialN_Enter = 0x800E608C;
constexpr u32 ftQn_SpecialAirN_Enter = 0x800E61A8;
constexpr u32 ftQn_SpecialNStart_Anim = 0x800E62A4;
constexpr u32 ftQn_SpecialNLoop_Anim = 0x800E6368;
constexpr u32 ftQn_SpecialNEnd_Anim = 0x800E65BC;
constexpr u32 ftQn_SpecialAirNStart_Anim = 0x800E667C;
constexpr u32 ftQn_SpecialAirNLoop_Anim = 0x800E6740;
constexpr u32 ftQn_SpecialAirNEnd_Anim = 0x800E69BC;
constexpr u32 ftQn_SpecialNStart_IASA = 0x800E6AB4;
constexpr u32 ftQn_SpecialNLoop_IASA = 0x800E6ADC;
constexpr u32 ftQn_SpecialNEnd_IASA = 0x800E6B04;
constexpr u32 ftQn_SpecialAirNStart_IASA = 0x800E6B08;
constexpr u32 ftQn_SpecialAirNLoop_IASA = 0x800E6B30;
constexpr u32 ftQn_SpecialAirNEnd_IASA = 0x800E6B58;
constexpr u32 ftQn_SpecialNStart_Phys = 0x800E6B5C;
constexpr u32 ftQn_SpecialNLoop_Phys = 0x800E6B7C;
constexpr u32 ftQn_SpecialNEnd_Phys = 0x800E6B9C;
constexpr u32 ftQn_SpecialAirNStart_Phys = 0x800E6BBC;
constexpr u32 ftQn_SpecialAirNLoop_Phys = 0x800E6BDC;
constexpr u32 ftQn_SpecialAirNEnd_Phys = 0x800E6BFC;
constexpr u32 ftQn_SpecialNStart_Coll = 0x800E6C1C;
constexpr u32 ftQn_SpecialNLoop_Coll = 0x800E6C3C;
constexpr u32 ftQn_SpecialNEnd_Coll = 0x800E6C5C;
constexpr u32 ftQn_SpecialAirNStart_Coll = 0x800E6C7C;
constexpr u32 ftQn_SpecialAirNLoop_Coll = 0x800E6C9C;
constexpr u32 ftQn_SpecialAirNEnd_Coll = 0x800E6CBC;
constexpr u32 ftQn_Throw_Anim = 0x800E6CDC;

// Callees outside this special. The it_ routines work on the blaster or the laser, and most of
// them get the item or the firing fighter's object as first argument, not the fighter data.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCo_AirCatchHit_Coll = 0x80082B78;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftQn_Init_800E5534 = 0x800E5534;
constexpr u32 ftQn_Init_800E5588 = 0x800E5588;
constexpr u32 it_8026BAE8 = 0x8026BAE8;
constexpr u32 it_8029C6A4 = 0x8029C6A4;
constexpr u32 it_8029C6CC = 0x8029C6CC;
constexpr u32 it_802ADDD0 = 0x802ADDD0;
constexpr u32 it_802AE1D0 = 0x802AE1D0;
constexpr u32 it_802AE538 = 0x802AE538;
constexpr u32 it_802AE608 = 0x802AE608;
constexpr u32 it_802AE8A8 = 0x802AE8A8;
constexpr u32 it_802AEAB4 = 0x802AEAB4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

// The item can go away in the middle of a state, because ftQn_SpecialN_ClearBlaster empties this
// word. For that reason the fire, draw and put-away steps read and test it again each time.
constexpr u32 blaster = 0x222C;  // GObj of the held blaster, 0 for none
// Cleared on entry and after each repeated round, so one request buys one more round of the loop.
constexpr u32 repeat = kShotRepeatRequest;
// The throw hook acts on all three values. In the special itself the start and loop pass a fixed 1
// to the item, and only the end states read this word.
constexpr u32 blaster_mode = 0x2204;  // command variable 1: 0 hidden, 1 drawn, 2 put away
constexpr u32 fire_request = 0x2208;  // command variable 2
constexpr u32 blaster_anim = 0x220C;  // command variable 3: 1 draw, 2 put away
// Throws ask for a shot through this script flag, while the special's own states use fire_request.
constexpr FlagBit throw_fire = f::script_shot;
constexpr u32 motion_flags = 0x2071;  // u8; bit 0x02 lets the blaster act
constexpr u8 kBlasterMayAct = 0x02;

// Special attributes.
constexpr u32 shot_angle = 0x10;        // f32 radians, facing right
// Passed unchanged in f2 to the laser spawn, beside the angle in f1.
constexpr u32 shot_spawn_value = 0x14;  // f32
constexpr u32 air_end_fall = 0x18;      // f32, 0.0 for the plain fall
constexpr u32 laser_item_kind = 0x1C;   // s32
constexpr u32 blaster_item_kind = kind_item_entries::kBlasterItemKind;

constexpr u32 kHandPart = kind_item_entries::kHeldItemPart;
constexpr u32 kZero = 0x00000000;
// The muzzle and the grip share x = 0 and this y in the hand joint's space and differ only in z,
// by 4.2636 - 0.0136 = 4.25. The line between them is the barrel that a throw shot follows.
constexpr u32 kHoldY = 0x3F9DC290;         // 1.2325
constexpr u32 kMuzzleZ = 0x40886F69;       // 4.2636
constexpr u32 kGripZ = 0x3C5ED28A;         // 0.0136
constexpr u32 kBlasterScale = 0x3F59999A;  // 0.85
constexpr f64 kPi = 3.141592653589793;

// The six numbers must stay consecutive: range tests and the subtraction in
// ftQn_SpecialN_GetBlasterAction rely on it.
constexpr u32 kStart = 341, kLoop = 342, kEnd = 343, kAirStart = 344, kAirLoop = 345, kAirEnd = 346;
constexpr u32 kThrowF = 220, kThrowLast = 222;
// The first number after the nine real actions, 0 to 5 for the special and 6 to 8 for the throws.
constexpr u32 kBlasterActionNone = 9;
// The repeat uses the same flags as the other changes plus the bit 0x02000000.
constexpr u32 kChangeKeep = 0x12, kChangeRepeat = 0x02000012;
constexpr u32 kQuenti = 1, kPirrow = 22;

// Shot sounds (pairs of words in the small data) and the fixed sound ids.
constexpr u32 kQuentiShotSounds = 0x804D3D80;
constexpr u32 kPirrowShotSounds = 0x804D3D88;
constexpr u32 kQuentiThrowShot = 110109, kPirrowThrowShot = 100105;
constexpr u32 kQuentiPutAway = 110100, kPirrowPutAway = 100096;
constexpr u32 kSoundVolume = 127, kSoundPan = 64;

// The failed draw's report.
constexpr u32 kDrawFailedFormat = 0x803C7DE8;
constexpr u32 kSourceFile = 0x803C7E08;
constexpr u32 kDrawFailedExpression = 0x804D3D90;  // small data
// These source lines are handed to the guest's assertion and tell which of the two entries failed
// to draw.
constexpr u32 kGroundDrawLine = 305, kAirDrawLine = 333;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 held_blaster(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + blaster); }
u32 special_attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The same routine goes into both slots, so that the blaster is dealt with by either of them. The
// slots are always written and cleared as a pair.
void install_clean_up(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21DC, at::ftQn_Init_800E5588);
  rt::write32(cpu, fp + f::x21E4, at::ftQn_Init_800E5588);
}

void drop_clean_up(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21DC, 0);
  rt::write32(cpu, fp + f::x21E4, 0);
}

// The reference dropped: the word cleared when set, the clean-up slots in
// any case.
void drop_blaster(Cpu& cpu, u32 fp) {
  if (held_blaster(cpu, fp) != 0) rt::write32(cpu, fp + blaster, 0);
  drop_clean_up(cpu, fp);
}

// The reference and both slots cleared, as the throw hook does.
void forget_blaster(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + blaster, 0);
  drop_clean_up(cpu, fp);
}

// The position of a point of the hand (offset (0, 1.2325, z) in the hand
// joint, written at `offset`) into `out`.
template <u32 Self, u32 BoneSite = rt::kSoleSite, u32 JointSite = rt::kSoleSite>
void hand_point(Cpu& cpu, u32 fp, u32 z_bits, u32 offset, u32 out) {
  rt::write32(cpu, offset, kZero);
  rt::write32(cpu, offset + 4, kHoldY);
  rt::write32(cpu, offset + 8, z_bits);
  // The part number becomes an index into the 16-byte entries of this fighter's parts table, whose
  // first word is the joint.
  const u32 part = call_from<Self, at::ftParts_GetBoneIndex, BoneSite>(cpu, {fp, kHandPart});
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * part);
  call_from<Self, at::lb_8000B1CC, JointSite>(cpu, {joint, offset, out});
}

// The caller passes the place for the result in r4, which is saved before the calls below can
// overwrite it. The two ports differ only in z: one gives the muzzle and the other the grip.
template <u32 Self, u32 ZBits>
void get_hold_joint(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  hand_point<Self>(cpu, gobj_user_data(cpu, gobj), ZBits, cpu.regs.gpr[1] + 0x14, out);
}

template <u32 Self, u32 K = rt::kSoleSite>
void play_sound(Cpu& cpu, u32 fp, u32 id) {
  call_from<Self, at::ft_PlaySFX, K>(cpu, {fp, id, kSoundVolume, kSoundPan});
}

// The blaster's fire step after a shot. The blaster item may have dropped
// its holder's reference while the loop runs; the step, which needs an item,
// is skipped then (the shot and its sound still go out).
template <u32 Self>
void blaster_fired(Cpu& cpu, u32 fp) {
  // The word is read once and tested, so the pointer that is tested is also the one that is
  // passed.
  const u32 bl = held_blaster(cpu, fp);
  if (bl != 0) call_from<Self, at::it_802AE1D0>(cpu, {bl});
}

// A laser shot from the muzzle, the position and the offset vector in the
// caller's frame.
template <u32 Self>
void fire_shot(Cpu& cpu, u32 gobj, u32 fp, u32 position, u32 offset) {
  // The point is worked out from the hand's present pose, so the shot starts wherever the
  // animation holds the muzzle.
  hand_point<Self>(cpu, fp, kMuzzleZ, offset, position);
  // The depth is flattened after the transform, so the shot starts in the plane z = 0 even when
  // the hand is in front of it or behind it.
  rt::write32(cpu, position + 8, kZero);
  const u32 sa = special_attrs(cpu, fp);
  // The attribute is meant for a fighter facing right. Facing left gives pi minus the angle, so
  // 0.0 becomes pi and 0.1 becomes about 3.0416, which mirrors the shot left to right and keeps
  // its rise.
  const f64 base = f32_at(cpu, sa + shot_angle);
  // Mirrored in double precision, then rounded once.
  const f64 angle = fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), 1.0) ? base : ppc::frsp(ppc::fsub(kPi, base));
  // Both float arguments are set after hand_point, whose calls may use the same registers.
  set_fpr(cpu.regs, 1, angle);
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + shot_spawn_value));
  call_from<Self, at::it_8029C6A4>(cpu, {gobj, position, rt::read32(cpu, sa + laser_item_kind)});
  blaster_fired<Self>(cpu, fp);
  // The kind decides only the sound. For another kind the function returns here, with the shot
  // already fired.
  const u32 kind = call_from<Self, at::ftLib_GetKind>(cpu, {gobj});
  u32 table;
  if (kind == kPirrow)
    table = kPirrowShotSounds;
  else if (kind == kQuenti)
    table = kQuentiShotSounds;
  else
    return;
  // The table holds two words: a facing of exactly -1.0 takes the second one, 4 bytes on, and
  // other values the first.
  const bool left = fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), -1.0);
  play_sound<Self>(cpu, fp, rt::read32(cpu, sda_address(cpu, table + (left ? 4 : 0))));
}

// Serves a fire request of the action script (command variable 2).
template <u32 Self>
void serve_fire_request(Cpu& cpu, u32 gobj, u32 fp, u32 position, u32 offset) {
  // Two paths lead here, the loop's Anim and the callback ftQn_SpecialN_CreateBlasterShot.
  // Whichever comes first takes the request, and the other finds 0.
  if (rt::read32(cpu, fp + fire_request) == 0) return;
  // Cleared before the shot, so one request of the script gives exactly one laser.
  rt::write32(cpu, fp + fire_request, 0);
  fire_shot<Self>(cpu, gobj, fp, position, offset);
}

// The blaster spawned into the hand; 0 when none could be made.
template <u32 Self, u32 BoneSite = rt::kSoleSite>
u32 spawn_blaster(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 part = call_from<Self, at::ftParts_GetBoneIndex, BoneSite>(cpu, {fp, kHandPart});
  // The facing goes in f1 after the part lookup, since that call may overwrite the register.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 item = call_from<Self, at::it_802AE8A8>(
      cpu, {gobj, fp + f::cur_pos, part, rt::read32(cpu, special_attrs(cpu, fp) + blaster_item_kind)});
  // The result is stored even when it is 0, so the word says at once that no blaster is held. The
  // callers decide what a failure means: the entries stop, the throw hook carries on without one.
  rt::write32(cpu, fp + blaster, item);
  return item;
}

template <u32 Self>
void size_blaster(Cpu& cpu, u32 item, f64 size) {
  set_fpr(cpu.regs, 1, size);
  call_from<Self, at::it_8026BAE8>(cpu, {item});
}

// The entries' draw: a blaster that cannot be made stops the run through
// the guest's assertion, at the line of the entry.
template <u32 Self, u32 Line>
void draw_blaster(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 item = spawn_blaster<Self>(cpu, gobj, fp);
  // The size and the clean-up slots are set only for a blaster that exists.
  if (item != 0) {
    size_blaster<Self>(cpu, item, single(kBlasterScale));
    install_clean_up(cpu, fp);
    return;
  }
  // OSReport takes a variable argument list, and on this platform a condition flag tells such a
  // function whether floats were passed in registers. None are, so it is cleared first.
  clear_float_args_flag(cpu);
  call_from<Self, at::OSReport>(cpu, {kDrawFailedFormat});
  call_from<Self, at::__assert>(cpu, {kSourceFile, Line, sda_address(cpu, kDrawFailedExpression)});
}

// Run after the start state has been entered and before its script can ask for anything. A fire
// request left from an earlier action would otherwise fire a laser with no order from this one.
void clear_command_variables(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + blaster_anim, 0);
  rt::write32(cpu, fp + fire_request, 0);
  rt::write32(cpu, fp + blaster_mode, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
}

// The blaster's animation of a start or loop state: drawn, and the draw
// animation played when the script asks for it.
template <u32 Self>
void blaster_tick(Cpu& cpu, u32 fp) {
  call_from<Self, at::it_802ADDD0, 0>(cpu, {held_blaster(cpu, fp), 1});
  // Without a blaster the request is left standing and not used up. With one it is cleared before
  // the call, so each request plays the draw animation once.
  if (rt::read32(cpu, fp + blaster_anim) != 1 || held_blaster(cpu, fp) == 0) return;
  rt::write32(cpu, fp + blaster_anim, 0);
  call_from<Self, at::it_802AE538>(cpu, {held_blaster(cpu, fp)});
}

// The answer is 1 when no blaster is held and 0 when one is, the reverse of what a plain "has
// blaster" test would give.
void ftQn_SpecialN_CheckRemoveBlaster(Cpu& cpu) {
  cpu.regs.gpr[3] = held_blaster(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])) == 0 ? 1 : 0;
}

// True for the six states of the special, 341 to 346, and for the throws 220 to 222.
bool blaster_state(u32 state) {
  return (state >= kStart && state <= kAirEnd) || (state >= kThrowF && state <= kThrowLast);
}

// Turns the motion state into a small action number for the blaster: 341 gives 0, 344 gives 3, 346
// gives 5, 220 gives 6 and 222 gives 8. Anything else gives 9.
void ftQn_SpecialN_GetBlasterAction(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  // A null object is turned into null fighter data, so one test covers both cases and both give 9.
  const u32 fp = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  if (fp == 0) {
    cpu.regs.gpr[3] = kBlasterActionNone;
    return;
  }
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  if (state >= kStart && state <= kAirEnd)
    cpu.regs.gpr[3] = state - kStart;
  else if (state >= kThrowF && state <= kThrowLast)
    cpu.regs.gpr[3] = state - (kThrowF - 6);
  else
    cpu.regs.gpr[3] = kBlasterActionNone;
}

// Returns 1 for no holder and for a holder outside the blaster states. Only within those states
// does the flag bit decide between 1 and 0.
void ftQn_SpecialN_CheckBlasterAction(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!blaster_state(rt::read32(cpu, fp + f::motion_state_id))) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = (rt::read8(cpu, fp + motion_flags) & kBlasterMayAct) != 0 ? 1 : 0;
}

// For the case where the item is going away by itself: the fighter forgets it and no call goes
// back to the item.
void ftQn_SpecialN_ClearBlaster(Cpu& cpu) { drop_blaster(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

void ftQn_SpecialN_RemoveBlaster(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialN_RemoveBlaster;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (held_blaster(cpu, fp) != 0) {
    // The item is called while the reference still exists, and the word is cleared after that.
    // With no blaster held both steps are skipped.
    call_from<self, at::it_802AEAB4>(cpu, {held_blaster(cpu, fp)});
    rt::write32(cpu, fp + blaster, 0);
  }
  // The clean-up slots are shared with a check outside this special, so they are emptied only when
  // that check returns 0.
  if (call_from<self, at::ftQn_Init_800E5534>(cpu, {gobj}) == 0) drop_clean_up(cpu, fp);
}

void ftQn_SpecialN_CreateBlasterShot(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialN_CreateBlasterShot;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  // The two vectors are 16 bytes apart and 12 bytes long, so they do not overlap: the offset at
  // 0x1C to 0x27, the position at 0x2C to 0x37, both within the 72-byte frame.
  serve_fire_request<self>(cpu, gobj, gobj_user_data(cpu, gobj), sp + 0x2C, sp + 0x1C);
}

// The ground entry brings the fighter to a full stop, while the air entry below leaves the speed
// alone. The blaster is drawn last, when the state and the variables are ready for it.
void ftQn_SpecialN_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialN_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kStart, 0);
  clear_command_variables(cpu, fp);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  store_f32(cpu, fp + f::ground_vel, 0.0);
  for (const u32 v : {8u, 4u, 0u}) store_f32(cpu, fp + f::self_vel + v, 0.0);
  // A button press kept from an earlier use must not add a round to this one.
  rt::write32(cpu, fp + repeat, 0);
  draw_blaster<self, kGroundDrawLine>(cpu, gobj, fp);
}

// There is no write to the speed here, so the fighter keeps the motion he had in the air when the
// special began.
void ftQn_SpecialAirN_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirN_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kAirStart, 0);
  clear_command_variables(cpu, fp);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + repeat, 0);
  draw_blaster<self, kAirDrawLine>(cpu, gobj, fp);
}

// Start states: into the loop once the draw animation has run out.
template <u32 Self, u32 Loop>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The blaster is updated before the end test, so it also gets its step on the last frame of the
  // animation.
  blaster_tick<Self>(cpu, fp);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, Loop, kChangeKeep);
  // The slots are filled again after the state change, as loop_anim does, so the new state has
  // them set whatever the change did to them.
  install_clean_up(cpu, fp);
  // From now on the shots are served by this callback as well as by the loop's Anim.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialN_CreateBlasterShot);
  call_from<Self, at::it_802ADDD0, 1>(cpu, {held_blaster(cpu, fp), 1});
}

// Loop states: at the end of the loop animation another round when the
// special button asked for one, else the end state; a fire request of this
// frame is served after that, in the new state.
template <u32 Self, u32 Frame, u32 Loop, u32 End, bool Air, u32 Position, u32 Offset>
void loop_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  blaster_tick<Self>(cpu, fp);
  if (sc::animation_ended<Self>(cpu, gobj)) {
    // Only the exact value 1 asks for another round. The request may have been made in the start
    // state already, since the start's IASA takes the button too.
    if (rt::read32(cpu, fp + repeat) == 1) {
      // The leave callback has to be in place before the state change below, which is the leaving
      // it is meant for. Its port is sc::new_attack, so each round counts as an attack of its own.
      rt::write32(cpu, fp + f::cb_leave_state, at::ftQn_SpecialN_OnChangeAction);
      sc::change_motion_state<Self, 0>(cpu, gobj, Loop, kChangeRepeat);
      if constexpr (Air) install_clean_up(cpu, fp);
      // The shot callback is stored again for each round, after the state change; the branch to
      // the end state does not store it.
      rt::write32(cpu, fp + f::cb_coll_pos, at::ftQn_SpecialN_CreateBlasterShot);
      // The request is used up only now, so a further press during the new round is needed for the
      // one after it.
      rt::write32(cpu, fp + repeat, 0);
      call_from<Self, at::it_802ADDD0, 1>(cpu, {held_blaster(cpu, fp), 1});
    } else {
      sc::change_motion_state<Self, 1>(cpu, gobj, End, kChangeKeep);
      if constexpr (Air) install_clean_up(cpu, fp);
      const u32 bl = held_blaster(cpu, fp);
      // The end state begins with the blaster still drawn. It stays so until the script changes
      // the variable to 2.
      rt::write32(cpu, fp + blaster_mode, 1);
      call_from<Self, at::it_802ADDD0, 2>(cpu, {bl, 1});
    }
    // Both branches pass here, so the repeated loop and the end state alike start with the
    // clean-up slots filled.
    install_clean_up(cpu, fp);
  }
  const u32 sp = cpu.regs.gpr[1];
  // This runs on every frame, also when the state has just changed, so a request made on the last
  // frame of a round is not lost.
  serve_fire_request<Self>(cpu, gobj, fp, sp + Position, sp + Offset);
}

// End states: the blaster put away as the script says; once the animation
// has run out the reference is dropped.
template <u32 Self>
bool end_tick(Cpu& cpu, u32 gobj, u32 fp) {
  // The script's value is passed straight to the item, unlike in the start and loop, where it is
  // always 1.
  const u32 mode = rt::read32(cpu, fp + blaster_mode);
  call_from<Self, at::it_802ADDD0>(cpu, {held_blaster(cpu, fp), mode});
  // This is repeated on each frame for which the script keeps the value 2.
  if (rt::read32(cpu, fp + blaster_mode) == 2) call_from<Self, at::ftpickupitem_80094818>(cpu, {gobj, 0});
  // The request is cleared before the call, so the put-away animation is started once. Without a
  // blaster it is left standing.
  if (rt::read32(cpu, fp + blaster_anim) == 2 && held_blaster(cpu, fp) != 0) {
    rt::write32(cpu, fp + blaster_anim, 0);
    call_from<Self, at::it_802AE608>(cpu, {held_blaster(cpu, fp)});
  }
  return sc::animation_ended<Self>(cpu, gobj);
}

void ftQn_SpecialNEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!end_tick<self>(cpu, gobj, fp)) return;
  // The reference is dropped before the fighter goes on to the next state, so that state begins
  // without a blaster.
  drop_blaster(cpu, fp);
  call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

void ftQn_SpecialAirNEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_SpecialAirNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!end_tick<self>(cpu, gobj, fp)) return;
  drop_blaster(cpu, fp);
  // A value of 0.0 leads to the plain fall and another value to the special fall. It is read
  // before the state changes.
  fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, special_attrs(cpu, fp) + air_end_fall));
}

// The shot of a throw: from the muzzle, along the line from the grip.
template <u32 Self>
void fire_throw_shot(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 sp = cpu.regs.gpr[1];
  // The muzzle takes 0x50 to 0x5B and the grip 0x44 to 0x4F. Their offset vectors sit lower, at
  // 0x08 and 0x18, so no two of the four overlap within the 112-byte frame.
  const u32 muzzle = sp + 0x50, grip = sp + 0x44;
  hand_point<Self, 1, 0>(cpu, fp, kMuzzleZ, sp + 0x08, muzzle);
  hand_point<Self, 2, 1>(cpu, fp, kGripZ, sp + 0x18, grip);
  rt::write32(cpu, grip + 8, kZero);
  rt::write32(cpu, muzzle + 8, kZero);
  // atan2f takes y first, so f1 is the height difference and f2 the horizontal one. A muzzle at
  // (4, 3) and a grip at (1, 0) give 3 and 3, an angle of pi/4. The direction comes from the pose
  // itself, so no mirroring by the facing is needed, unlike in fire_shot.
  set_fpr(cpu.regs, 1, ppc::fsubs(f32_at(cpu, muzzle + 4), f32_at(cpu, grip + 4)));
  set_fpr(cpu.regs, 2, ppc::fsubs(f32_at(cpu, muzzle), f32_at(cpu, grip)));
  call_from<Self, at::atan2f>(cpu);  // the angle stays in f1 for the spawn
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  const u32 sa = special_attrs(cpu, fp);
  // f2 held the horizontal difference until now and is reloaded for the spawn. f1 must not be
  // touched between atan2f and the spawn call.
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + shot_spawn_value));
  // The throws use a spawn routine of their own, which gets the same arguments as the usual one.
  const bool throw_state = state >= kThrowF && state <= kThrowLast;
  if (throw_state)
    call_from<Self, at::it_8029C6CC>(cpu, {gobj, muzzle, rt::read32(cpu, sa + laser_item_kind)});
  else
    call_from<Self, at::it_8029C6A4>(cpu, {gobj, muzzle, rt::read32(cpu, sa + laser_item_kind)});
  blaster_fired<Self>(cpu, fp);
  // Outside the throw states the shot is fired without a sound.
  if (!throw_state) return;
  const u32 kind = call_from<Self, at::ftLib_GetKind, 1>(cpu, {gobj});
  if (kind != kQuenti && kind != kPirrow) return;
  u32 sound;
  // The forward throw picks one of the two facing sounds, and the other throws have one fixed
  // sound for each kind.
  if (state == kThrowF) {
    const bool right = fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), 1.0);
    const u32 table = kind == kQuenti ? kQuentiShotSounds : kPirrowShotSounds;
    sound = rt::read32(cpu, sda_address(cpu, table + (right ? 4 : 0)));
  } else {
    sound = kind == kQuenti ? kQuentiThrowShot : kPirrowThrowShot;
  }
  play_sound<Self, 1>(cpu, fp, sound);
}

void ftQn_Throw_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_Throw_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  // Other fighters may reach this hook as well, and for them it does nothing.
  if (kind != kQuenti && kind != kPirrow) return;
  // The end of the throw is handled before the script variable is looked at, so the reference is
  // gone whatever the script asked for last.
  if (sc::animation_ended<self>(cpu, gobj)) {
    forget_blaster(cpu, fp);
    return;
  }
  switch (rt::read32(cpu, fp + blaster_mode)) {
    case 0:
      forget_blaster(cpu, fp);
      call_from<self, at::ftpickupitem_80094818>(cpu, {gobj, 0});
      return;
    case 2: {
      // The reference doubles as a marker here: it is forgotten on the first frame with the value
      // 2, so the put-away sound plays once although the script may keep the value for longer.
      if (held_blaster(cpu, fp) == 0) return;
      forget_blaster(cpu, fp);
      const u32 owner = call_from<self, at::ftLib_GetKind, 0>(cpu, {gobj});
      if (owner != kQuenti && owner != kPirrow) return;
      play_sound<self, 0>(cpu, fp, owner == kQuenti ? kQuentiPutAway : kPirrowPutAway);
      return;
    }
    case 1: break;
    default: return;
  }
  // The first frame with the value 1 only makes the blaster. The draw animation and the shots wait
  // for a later frame, when it is held.
  if (held_blaster(cpu, fp) == 0) {
    const u32 item = spawn_blaster<self, 0>(cpu, gobj, fp);
    // A failure is tolerated, unlike on the entries: the word stays 0 and the next frame with the
    // value 1 tries again.
    if (item != 0) {
      // The base size of 0.85 is multiplied by the item scale of this fighter; with a scale of 2.0
      // the blaster is drawn at 1.7.
      size_blaster<self>(cpu, item, ppc::fmuls(single(kBlasterScale), kind_item_entries::item_scale(cpu, fp)));
      install_clean_up(cpu, fp);
    }
    return;
  }
  call_from<self, at::it_802ADDD0>(cpu, {held_blaster(cpu, fp), rt::read32(cpu, fp + blaster_mode)});
  // Each request is set back to 0 before the item is called, so an animation starts once for each
  // time the script asks.
  switch (rt::read32(cpu, fp + blaster_anim)) {
    case 1:
      rt::write32(cpu, fp + blaster_anim, 0);
      call_from<self, at::it_802AE538>(cpu, {held_blaster(cpu, fp)});
      break;
    case 2:
      rt::write32(cpu, fp + blaster_anim, 0);
      call_from<self, at::it_802AE608>(cpu, {held_blaster(cpu, fp)});
      break;
    default: break;
  }
  // This point is reached only in mode 1 with a blaster in hand, so a request made earlier waits
  // until both are true. The flag is cleared before the shot to keep it to one laser.
  if (!flag(cpu, fp, throw_fire)) return;
  set_flag(cpu, fp, throw_fire, false);
  fire_throw_shot<self>(cpu, gobj, fp);
}

// The IASA rows of the start and loop states take the repeat button, on the ground and in the air,
// while the end states have empty rows. Only the three questions about the blaster give back a
// result in r3.
constexpr Port kPorts[] = {
    {at::ftQn_SpecialN_FtGetHoldJoint, get_hold_joint<at::ftQn_SpecialN_FtGetHoldJoint, kMuzzleZ>, rk::none},
    {at::ftQn_SpecialN_ItGetHoldJoint, get_hold_joint<at::ftQn_SpecialN_ItGetHoldJoint, kGripZ>, rk::none},
    {at::ftQn_SpecialN_OnChangeAction, sc::new_attack<at::ftQn_SpecialN_OnChangeAction, 32>, rk::none},
    {at::ftQn_SpecialN_CheckRemoveBlaster, ftQn_SpecialN_CheckRemoveBlaster, rk::r3},
    {at::ftQn_SpecialN_GetBlasterAction, ftQn_SpecialN_GetBlasterAction, rk::r3},
    {at::ftQn_SpecialN_CheckBlasterAction, ftQn_SpecialN_CheckBlasterAction, rk::r3},
    {at::ftQn_SpecialN_ClearBlaster, ftQn_SpecialN_ClearBlaster, rk::none},
    {at::ftQn_SpecialN_RemoveBlaster, ftQn_SpecialN_RemoveBlaster, rk::none},
    {at::ftQn_SpecialN_CreateBlasterShot, ftQn_SpecialN_CreateBlasterShot, rk::none},
    {at::ftQn_SpecialN_Enter, ftQn_SpecialN_Enter, rk::none},
    {at::ftQn_SpecialAirN_Enter, ftQn_SpecialAirN_Enter, rk::none},
    {at::ftQn_SpecialNStart_Anim, start_anim<at::ftQn_SpecialNStart_Anim, kLoop>, rk::none},
    {at::ftQn_SpecialNLoop_Anim, loop_anim<at::ftQn_SpecialNLoop_Anim, 80, kLoop, kEnd, false, 0x34, 0x24>, rk::none},
    {at::ftQn_SpecialNEnd_Anim, ftQn_SpecialNEnd_Anim, rk::none},
    {at::ftQn_SpecialAirNStart_Anim, start_anim<at::ftQn_SpecialAirNStart_Anim, kAirLoop>, rk::none},
    {at::ftQn_SpecialAirNLoop_Anim, loop_anim<at::ftQn_SpecialAirNLoop_Anim, 88, kAirLoop, kAirEnd, true, 0x3C, 0x2C>,
     rk::none},
    {at::ftQn_SpecialAirNEnd_Anim, ftQn_SpecialAirNEnd_Anim, rk::none},
    {at::ftQn_SpecialNStart_IASA, request_repeat_shot, rk::none},
    {at::ftQn_SpecialNLoop_IASA, request_repeat_shot, rk::none},
    {at::ftQn_SpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialAirNStart_IASA, request_repeat_shot, rk::none},
    {at::ftQn_SpecialAirNLoop_IASA, request_repeat_shot, rk::none},
    {at::ftQn_SpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftQn_SpecialNStart_Phys, sc::forward<at::ftQn_SpecialNStart_Phys, c::ft_80084F3C>, rk::none},
    {at::ftQn_SpecialNLoop_Phys, sc::forward<at::ftQn_SpecialNLoop_Phys, c::ft_80084F3C>, rk::none},
    {at::ftQn_SpecialNEnd_Phys, sc::forward<at::ftQn_SpecialNEnd_Phys, c::ft_80084F3C>, rk::none},
    {at::ftQn_SpecialAirNStart_Phys, sc::forward<at::ftQn_SpecialAirNStart_Phys, c::ft_80084DB0>, rk::none},
    {at::ftQn_SpecialAirNLoop_Phys, sc::forward<at::ftQn_SpecialAirNLoop_Phys, c::ft_80084DB0>, rk::none},
    {at::ftQn_SpecialAirNEnd_Phys, sc::forward<at::ftQn_SpecialAirNEnd_Phys, c::ft_80084DB0>, rk::none},
    {at::ftQn_SpecialNStart_Coll, sc::forward<at::ftQn_SpecialNStart_Coll, c::ft_80083F88>, rk::none},
    {at::ftQn_SpecialNLoop_Coll, sc::forward<at::ftQn_SpecialNLoop_Coll, c::ft_80083F88>, rk::none},
    {at::ftQn_SpecialNEnd_Coll, sc::forward<at::ftQn_SpecialNEnd_Coll, c::ft_80083F88>, rk::none},
    {at::ftQn_SpecialAirNStart_Coll, sc::forward<at::ftQn_SpecialAirNStart_Coll, at::ftCo_AirCatchHit_Coll>, rk::none},
    {at::ftQn_SpecialAirNLoop_Coll, sc::forward<at::ftQn_SpecialAirNLoop_Coll, at::ftCo_AirCatchHit_Coll>, rk::none},
    {at::ftQn_SpecialAirNEnd_Coll, sc::forward<at::ftQn_SpecialAirNEnd_Coll, at::ftCo_AirCatchHit_Coll>, rk::none},
    {at::ftQn_Throw_Anim, ftQn_Throw_Anim, rk::none},
};
// The build fails if a row is out of address order, so a new port has to go in at its sorted
// place.
static_assert(ascending(kPorts));

}  // namespace

// Hands the whole table over in one call; everything else here stays private to the anonymous
// namespace.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentispecialn
