// The charged ball of a fighter's neutral special (and of the copy another
// fighter makes of it): made in the hand, it grows with the owner's charge;
// launched, it flies at a speed, damage and size from the charge while its
// inner joint wobbles, and bursts on the stage ahead of it.
#include "game/block.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angled_launch.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_end_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/move_dir_contact.h"
#include "game/shared/projectile_spawn.h"
#include "ppc/fp_convert.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itsaxilshadowball {
namespace {

namespace at {
// Besides being a port, fn_802C5E18 is stored as a guest address in the item's state_hooks word,
// so its constant must stay equal to the address it is registered under.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 ftLib_GetModelScale = 0x800869D4;
constexpr u32 ftPv_SpecialNSx_80106F44 = 0x80106F44;
constexpr u32 ftPv_SpecialNSx_80106F9C = 0x80106F9C;
constexpr u32 ftPv_SpecialNSx_80106FEC = 0x80106FEC;
constexpr u32 ftPv_SpecialNSx_80107040 = 0x80107040;
constexpr u32 ftSx_SpecialN_GetChargeLevel = 0x80146CCC;
constexpr u32 ftSx_SpecialN_CheckShadowBallRemove = 0x80146D24;
constexpr u32 ftSx_SpecialN_CheckShadowBallCancel = 0x80146D74;
constexpr u32 ftSx_SpecialN_SetNULL = 0x80146DC8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 Item_8026AF0C = 0x8026AF0C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802C4D10 = 0x802C4D10;
constexpr u32 it_802C4F50 = 0x802C4F50;
constexpr u32 it_802C5000 = 0x802C5000;
constexpr u32 it_802C519C = 0x802C519C;
constexpr u32 it_802C53F0 = 0x802C53F0;
constexpr u32 it_2725_Logic101_Destroyed = 0x802C56A0;
constexpr u32 it_802C573C = 0x802C573C;
constexpr u32 it_2725_Logic101_PickedUp = 0x802C578C;
constexpr u32 itSaxilshadowball_UnkMotion0_Anim = 0x802C57C8;
constexpr u32 itSaxilshadowball_UnkMotion0_Phys = 0x802C5B0C;
constexpr u32 itSaxilshadowball_UnkMotion0_Coll = 0x802C5B10;
constexpr u32 it_802C5B18 = 0x802C5B18;
constexpr u32 itSaxilshadowball_UnkMotion8_Anim = 0x802C5BF8;
constexpr u32 itSaxilshadowball_UnkMotion8_Phys = 0x802C5CF4;
constexpr u32 itSaxilshadowball_UnkMotion8_Coll = 0x802C5D64;
constexpr u32 itSaxilshadowball_UnkMotion9_Anim = 0x802C5DAC;
constexpr u32 itSaxilshadowball_UnkMotion9_Phys = 0x802C5DCC;
constexpr u32 itSaxilshadowball_UnkMotion9_Coll = 0x802C5DD0;
constexpr u32 fn_802C5E18 = 0x802C5E18;
constexpr u32 it_802C5E5C = 0x802C5E5C;
constexpr u32 itSaxilshadowball_UnkMotion17_Anim = 0x802C5F7C;
constexpr u32 itSaxilshadowball_UnkMotion17_Phys = 0x802C6094;
constexpr u32 itSaxilshadowball_UnkMotion17_Coll = 0x802C60AC;
constexpr u32 itSaxilShadowball_Logic101_DmgDealt = 0x802C60B4;
constexpr u32 itSaxilShadowball_Logic101_Clanked = 0x802C60BC;
constexpr u32 itSaxilShadowball_Logic101_Absorbed = 0x802C60C4;
constexpr u32 it_2725_Logic101_Reflected = 0x802C60CC;
constexpr u32 itSaxilShadowball_Logic101_HitShield = 0x802C6138;
constexpr u32 it_2725_Logic101_ShieldBounced = 0x802C6140;
constexpr u32 itSaxilShadowball_Logic101_EvtUnk = 0x802C61D4;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_MtxGetRotation = 0x80379C24;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace it = item;

// The ball's attribute block (kind data +4).
namespace attr {
// The flight values come in low and high pairs, which by_level blends by the charge. The word at
// 0x04 has no name here, so the offsets are not a plain run.
constexpr u32 life = 0x00;           // f32 frames of flight
constexpr u32 slow_speed = 0x08;     // f32, at charge 0
constexpr u32 fast_speed = 0x0C;     // f32, at full charge
constexpr u32 low_damage = 0x10;     // f32
constexpr u32 high_damage = 0x14;    // f32
constexpr u32 small_scale = 0x18;    // f32 of the inner joint
constexpr u32 large_scale = 0x1C;    // f32
// Besides timing the changes of direction, the period is a divisor when the wobble step is worked
// out, so it must not be 0.
constexpr u32 wobble_period = 0x20;  // s32 frames
constexpr u32 burst_size = 0x24;     // f32, factor of the first hitbox's size
constexpr u32 vanish_life = 0x28;    // f32 frames
constexpr u32 thrown_speed = 0x2C;   // f32
}  // namespace attr

// The ball's kind-specific words.
namespace ball {
constexpr u32 thrown_life = 0xDD4;    // f32
constexpr u32 angle = 0xDD8;          // f32 radians
constexpr u32 speed = 0xDDC;          // f32
constexpr u32 thrown = 0xDE0;         // f32, 1.0 for a thrown ball
constexpr u32 flight_scale = 0xDE4;   // f32 of the inner joint
// 0 while the ball is in the hand and 1 from the launch on. The destroy callback reads it to
// decide whether the owner still has to be told.
constexpr u32 launched = 0xDE8;       // u32
// Read as signed together with full_level. The hand spawn leaves both unset; the charge_level hook
// is given their addresses while the ball is held, and the launch writes them again.
constexpr u32 level = 0xDEC;          // s32
constexpr u32 full_level = 0xDF0;     // s32
constexpr u32 cycle = 0xDF4;          // s32, 0, 1, 2
constexpr u32 damage = 0xDF8;         // u32
constexpr u32 xDFC = 0xDFC;           // u32, always 0
// Kept apart from the item's general owner field. The ball counts as held only while the two are
// equal and not 0.
constexpr u32 owner = 0xE00;          // GObj of the fighter whose move made it
constexpr u32 wobble = 0xE04;         // 3 x f32
constexpr u32 wobble_angle = 0xE10;   // f32
constexpr u32 wobble_speed = 0xE14;   // f32
// Added to wobble_speed each counted frame. It is set to minus the speed over half the period, so
// the speed crosses zero midway and the next stretch starts with its sign turned.
constexpr u32 wobble_step = 0xE18;    // f32
constexpr u32 wobble_frames = 0xE1C;  // s32
constexpr u32 flight_frames = 0xE20;  // s32
// 0.0 in the hand, and 0.5 to 1.0 after a charged launch. It scales both the velocity of the first
// flight frame and the width of the wobble.
constexpr u32 launch_factor = 0xE24;  // f32
constexpr u32 owner_scale = 0xE28;    // f32
// All zero means the offset has not been read from the joint yet.
constexpr u32 rest = 0xE2C;           // 3 x f32
// The enlarged size, worked out once at the burst and written back into the hitbox on later
// frames.
constexpr u32 burst_hitbox = 0xE38;   // f32
}  // namespace ball

constexpr u32 kHitbox0Size = it::hitboxes + 0x1C;

// The owner's hooks by the ball's kind.
constexpr u32 kOwnKind = 112, kCopiedKind = 144;
// Guest addresses of the fighter's functions. All take the owner as first argument; charge_level
// also takes the addresses of the ball's level and full_level words. The first three are asked
// while the ball is held, release when a held ball is destroyed.
struct OwnerHooks {
  u32 remove_check, cancel_check, charge_level, release;
};
constexpr OwnerHooks kOwnHooks{at::ftSx_SpecialN_CheckShadowBallRemove, at::ftSx_SpecialN_CheckShadowBallCancel,
                               at::ftSx_SpecialN_GetChargeLevel, at::ftSx_SpecialN_SetNULL};
constexpr OwnerHooks kCopiedHooks{at::ftPv_SpecialNSx_80106F9C, at::ftPv_SpecialNSx_80106FEC,
                                  at::ftPv_SpecialNSx_80106F44, at::ftPv_SpecialNSx_80107040};

// Any kind other than the two known ones gives nullptr, which the callers test before they call
// through the result.
const OwnerHooks* hooks_of(Cpu& cpu, u32 ip) {
  const u32 kind = word(cpu, ip + it::kind);
  return kind == kCopiedKind ? &kCopiedHooks : kind == kOwnKind ? &kOwnHooks : nullptr;
}

constexpr u32 kNoCharge = 0xFFFFFFFF;
// The level is added to a base: level 3 flies in state 4 and vanishes in state 13. Level 8 would
// fly in state 9, which is the thrown ball's, so the states stay apart only for levels 0 to 7.
constexpr u32 kThrownState = 9, kFlightStateBase = 1, kVanishStateBase = 10;
constexpr u32 kBurstEffect = 1038, kBurstSound = 0x74, kSoundVolume = 0x7F, kSoundPan = 0x40;
constexpr u32 kModelHidden = 0x10;
constexpr f64 kPi = 3.141592653589793, kTwoPi = 6.283185307179586;

// Guest stack sizes; the scratch vectors of the functions must fit inside them. In the charge
// frame the scale vector fills 0x14 to 0x1F and the translation vector starts right behind it at
// 0x20.
constexpr u32 kHandFrame = 152, kHandDesc = 0x20, kThrownFrame = 192, kThrownDesc = 0x24, kLaunchFrame = 120,
              kEventFrame = 24, kPickedUpFrame = 48, kChargeFrame = 80, kLaunchStepFrame = 48, kFlightAnimFrame = 48,
              kFlightPhysFrame = 24, kFlightCollFrame = 32, kThrownCollFrame = 24, kVanishStepFrame = 48,
              kVanishAnimFrame = 56, kBounceFrame = 32;

// This unit's copy of the engine's joint header texts.
constexpr JointHeaderTexts kJointTexts{0x804D5570, 0x804D5578, 0};
constexpr u32 kScaleText = 0x803F7760, kTranslationText = 0x803F788C;
constexpr u32 kSetScaleLine = 760, kSetTranslationLine = 916, kGetTranslationLine = 979;

// The word is read as signed, so 0xFFFFFFFF becomes -1.0, and large counts are rounded to single
// precision.
f64 single_of(u32 n) { return ppc::to_single(f64(i32(n))); }

// The grandchild of the root joint, the one that carries the ball's size and wobble. The result
// can be null when the tree is not that deep; it_802C4D10 walks the same path block by block.
u32 inner_joint(Cpu& cpu, u32 gobj) { return jobj_child_or_null(cpu, jobj_child_or_null(cpu, gobj_object(cpu, gobj))); }

// Three copies of one single in the stack vector (highest word first), set
// as the joint's scale.
void set_uniform_scale(Cpu& cpu, u32 joint, u32 vector, f64 scale) {
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, vector + off, scale);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kSetScaleLine, kSetScaleLine + 1,
                                 kScaleText);
}

// A value linear in the level: from Low at 0 to High at the full level.
f64 by_level(Cpu& cpu, u32 attrs, u32 low, u32 high, f64 level, f64 full) {
  // With low 4.0, high 25.0, full 7 and level 3 the slope is 3.0 and the result 13.0. The level is
  // not clamped here, and full must not be 0: the division would have no finite result, even at
  // level 0.
  const f64 base = f32_at(cpu, attrs + low);
  return ppc::fmadds(level, ppc::fdivs(ppc::fsubs(f32_at(cpu, attrs + high), base), full), base);
}

u32 damage_of(Cpu& cpu, f64 damage) {
  // The guest's own conversion routine is called with the value in f1, so the integer damage is
  // whatever that routine makes of the fraction.
  set_fpr(cpu.regs, 1, damage);
  return call_from<kBody, at::__cvt_fp2unsigned>(cpu);
}

// The level clamped into [0, full].
void clamp_level(Cpu& cpu, u32 ip) {
  // Both tests are signed, and the lower bound comes first: -1 becomes 0, and 9 with a full level
  // of 7 becomes 7. The callers need this because they add the level to a state number straight
  // afterwards.
  if (i32(word(cpu, ip + ball::level)) < 0) rt::write32(cpu, ip + ball::level, 0);
  if (i32(word(cpu, ip + ball::level)) >= i32(word(cpu, ip + ball::full_level)))
    rt::write32(cpu, ip + ball::level, word(cpu, ip + ball::full_level));
}

void clear_script_words(Cpu& cpu, u32 ip) {
  for (const u32 off : {it::xDAC + 12, it::xDB4, it::xDB0, it::xDAC}) rt::write32(cpu, ip + off, 0);
}

// Works on fields of the item and on vectors in the guest stack alike, since both are plain guest
// addresses.
void zero_vector(Cpu& cpu, u32 at) {
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, at + off, 0.0);
}

// The site number tells apart the two draws of one caller, and the value comes back in f1. Their
// order matters, as each call moves the shared random sequence on.
f64 draw(Cpu& cpu, u32 site) {
  call_at_site(cpu, at::TUL_Randf, site);
  return cpu.regs.fpr[1].ps0;
}

// The inner joint's wobble, block by block as the guest runs it: every
// period a new direction and one of three sounds at random, the speed along
// it changed by a fixed step each frame, the offset written into the joint's
// translation; then the flight frame counted.
namespace wobble_blocks {
// Each value is a switch case below. Where a block ends in a guest call, the address of the
// following block is also the return address handed to that call, so these must remain the guest's
// real addresses.
constexpr u32 kEntry = 0x802C4D10, kNoRoot = 0x802C4D44, kRootChild = 0x802C4D4C, kChildTest = 0x802C4D50,
              kNoChild = 0x802C4D58, kInner = 0x802C4D60, kFirstFrame = 0x802C4D64, kCount = 0x802C4D70,
              kNewDirection = 0x802C4D8C, kDirection = 0x802C4D98, kSound = 0x802C4DF8, kStep = 0x802C4E1C,
              kSideways = 0x802C4E3C, kDepth = 0x802C4E5C, kRest = 0x802C4E78, kJointTest = 0x802C4E88,
              kJointAssert = 0x802C4E90, kVectorTest = 0x802C4EA0, kVectorAssert = 0x802C4EA8, kWrite = 0x802C4EBC,
              kMarkTest = 0x802C4EE0, kInlineTest = 0x802C4EE8, kInlineAssert = 0x802C4EEC, kDirtyTest = 0x802C4EFC,
              kDirtyBit = 0x802C4F0C, kDirty = 0x802C4F14, kMarkChoice = 0x802C4F18, kMark = 0x802C4F20,
              kExit = 0x802C4F28;
}  // namespace wobble_blocks

// Game data of the small-data constant area (r2-relative) and the unit's
// texts (r13-relative).
namespace wobble_data {
// Offsets are subtracted from r2, and for the assert texts from r13, so both registers must hold
// the guest's small-data bases when the port runs.
constexpr u32 kTurnFactor = 0x2788;                         // f64 below r2
constexpr u32 kDrawFactor = 0x2780;                         // f32
constexpr u32 kDrawCentre = 0x277C;                         // f32
constexpr u32 kRestOffset = 0x2778;                         // f32
constexpr u32 kIntBias = 0x2770;                            // f64
constexpr u32 kAssertFile = 0x6130, kAssertJoint = 0x6128;  // below r13
// A table of words indexed by a draw below 3, so it is read at offsets 0, 4 and 8.
constexpr u32 kSounds = 0x803F7880;
}  // namespace wobble_data

// The saved r29, r30 and r31 sit at 36, 40 and 44 of this frame, and the eight bytes from 24 serve
// as scratch for turning an integer into a double.
constexpr u32 kWobbleFrame = 48;
constexpr u32 kTranslateLine = 916, kTranslateVectorLine = 917, kMarkAssertLine = 564;

// Takes the ball's object in r3. Through the blocks r29 holds the item, r30 its attribute block
// and r31 the inner joint. These survive the guest calls, while r0, r3 to r6 and the low float
// registers are reloaded after them.
void it_802C4D10(Cpu& cpu) {
  namespace b = wobble_blocks;
  namespace d = wobble_data;
  rt::Regs& r = cpu.regs;
  const auto r2_f32 = [&](u32 below) { return f32_at(cpu, r.gpr[2] - below); };
  const auto r2_f64 = [&](u32 below) { return ppc::double_of(rt::read64(cpu, r.gpr[2] - below)); };
  // Single loads go through set_fpr, while the double load below writes ps0 alone, so the two
  // helpers are not interchangeable.
  const auto lfs = [&](u32 n, f64 v) { set_fpr(r, n, v); };
  const auto lfd = [&](u32 n, f64 v) { r.fpr[n].ps0 = v; };
  const auto lfs_at = [&](u32 n, u32 ea) { set_fpr(r, n, f32_at(cpu, ea)); };
  // The second argument is where the guest code resumes. Each use then sets pc to that same block,
  // so the loop carries on exactly there.
  const auto call = [&](u32 target, u32 next) { rt::call_guest(cpu, target, next); };
  const auto assert_at = [&](u32 line, u32 text, u32 next) {
    r.gpr[3] = r.gpr[13] - d::kAssertFile;
    r.gpr[4] = line;
    r.gpr[5] = text;
    call(at::__assert, next);
  };
  const u32 entry_lr = r.lr;
  u32 pc = b::kEntry;
  // One block per turn: a case does its work, picks the next address in pc and breaks; only the
  // exit block returns.
  for (;;) {
    switch (pc) {
      case b::kEntry:
        enter_frame(cpu, kWobbleFrame);
        save_gpr(cpu, 31, 44);
        save_gpr(cpu, 30, 40);
        save_gpr(cpu, 29, 36);
        r.gpr[5] = word(cpu, r.gpr[3] + 0x2C);
        r.gpr[6] = word(cpu, r.gpr[3] + 0x28);
        r.gpr[4] = word(cpu, r.gpr[5] + it::item_data);
        r.gpr[29] = r.gpr[5];
        // The compare is made for the guest's condition register; the branch below is taken from
        // the value itself. The same pairing recurs in the later blocks.
        ppc::cmplw(r, 0, r.gpr[6], 0);
        r.gpr[30] = word(cpu, r.gpr[4] + 4);
        pc = r.gpr[6] == 0 ? b::kNoRoot : b::kRootChild;
        break;
      case b::kNoRoot:
        // A missing root is carried on as a null child and then as a null inner joint, so it is
        // first reported by the joint test further down.
        r.gpr[4] = 0;
        pc = b::kChildTest;
        break;
      case b::kRootChild:
        r.gpr[4] = word(cpu, r.gpr[6] + tul_jobj::child);
        pc = b::kChildTest;
        break;
      case b::kChildTest:
        ppc::cmplw(r, 0, r.gpr[4], 0);
        pc = r.gpr[4] == 0 ? b::kNoChild : b::kInner;
        break;
      case b::kNoChild:
        r.gpr[31] = 0;
        pc = b::kFirstFrame;
        break;
      case b::kInner:
        r.gpr[31] = word(cpu, r.gpr[4] + tul_jobj::child);
        pc = b::kFirstFrame;
        break;
      case b::kFirstFrame:
        // The count is still 0 on the first flight frame, which sends that frame to the rest
        // offset without touching the wobble timer or the random numbers.
        r.gpr[0] = word(cpu, r.gpr[29] + ball::flight_frames);
        ppc::cmpw(r, 0, r.gpr[0], 0);
        pc = i32(r.gpr[0]) <= 0 ? b::kRest : b::kCount;
        break;
      case b::kCount:
        // The timer is raised before the test. The hand spawn starts it at the full period, so the
        // first counted frame goes over the limit and picks a direction at once.
        r.gpr[3] = word(cpu, r.gpr[29] + ball::wobble_frames);
        r.gpr[0] = r.gpr[3] + 1;
        rt::write32(cpu, r.gpr[29] + ball::wobble_frames, r.gpr[0]);
        r.gpr[3] = word(cpu, r.gpr[29] + ball::wobble_frames);
        r.gpr[0] = word(cpu, r.gpr[30] + attr::wobble_period);
        ppc::cmpw(r, 0, r.gpr[3], r.gpr[0]);
        pc = i32(r.gpr[3]) < i32(r.gpr[0]) ? b::kStep : b::kNewDirection;
        break;
      case b::kNewDirection:
        r.gpr[0] = 0;
        rt::write32(cpu, r.gpr[29] + ball::wobble_frames, 0);
        call(at::TUL_Randf, b::kDirection);
        pc = b::kDirection;
        break;
      // The draw, less its centre, is scaled and added to the old angle, so the new direction is a
      // random turn from the last one. The centre constant is used again as the share of the
      // period that divides the negated speed.
      case b::kDirection: {
        lfs(3, r2_f32(d::kDrawCentre));
        r.gpr[0] = 0x43300000;
        lfs(2, r2_f32(d::kDrawFactor));
        // This is the argument of the TUL_Randi call at the end of the block, loaded early;
        // nothing in between may overwrite r3.
        r.gpr[3] = 3;
        lfs(1, ppc::fsubs(r.fpr[1].ps0, r.fpr[3].ps0));
        lfd(4, r2_f64(d::kTurnFactor));
        lfs_at(0, r.gpr[29] + ball::wobble_angle);
        lfs(1, ppc::fmuls(r.fpr[2].ps0, r.fpr[1].ps0));
        lfs(0, ppc::frsp(ppc::fmadd(r.fpr[4].ps0, r.fpr[1].ps0, r.fpr[0].ps0)));
        store_f32(cpu, r.gpr[29] + ball::wobble_angle, r.fpr[0].ps0);
        r.gpr[4] = word(cpu, r.gpr[30] + attr::wobble_period);
        lfs_at(0, r.gpr[29] + ball::wobble_speed);
        // The usual PowerPC way from integer to double: flip the sign bit, put 0x43300000 in the
        // high word and subtract the bias. A period of 10 gives the low word 0x8000000A, and
        // taking 2^52 + 2^31 away leaves 10.0.
        r.gpr[4] ^= 0x80000000;
        lfd(1, r2_f64(d::kIntBias));
        rt::write32(cpu, r.gpr[1] + 28, r.gpr[4]);
        r.fpr[2].ps0 = ppc::fneg(r.fpr[0].ps0);
        rt::write32(cpu, r.gpr[1] + 24, r.gpr[0]);
        lfd(0, ppc::double_of(rt::read64(cpu, r.gpr[1] + 24)));
        lfs(0, ppc::fsubs(r.fpr[0].ps0, r.fpr[1].ps0));
        lfs(0, ppc::fmuls(r.fpr[3].ps0, r.fpr[0].ps0));
        lfs(0, ppc::fdivs(r.fpr[2].ps0, r.fpr[0].ps0));
        // Where the centre constant is 0.5, as in the hand spawn, a speed of 2.5 and a period of
        // 10 give -0.5. Ten steps later the speed is -2.5, and the next period works its step out
        // from that.
        store_f32(cpu, r.gpr[29] + ball::wobble_step, r.fpr[0].ps0);
        call(at::TUL_Randi, b::kSound);
        pc = b::kSound;
        break;
      }
      case b::kSound:
        r.gpr[0] = d::kSounds;
        // The random index is turned into a byte offset, so 2 reads the word at 8. The item
        // replaces it in r3 only after the sound number has been loaded into r4.
        r.gpr[3] = (r.gpr[3] << 2) + d::kSounds;
        r.gpr[4] = word(cpu, r.gpr[3]);
        r.gpr[3] = r.gpr[29];
        r.gpr[5] = kSoundVolume;
        r.gpr[6] = kSoundPan;
        call(at::Item_8026AF0C, b::kStep);
        pc = b::kStep;
        break;
      case b::kStep:
        // The speed changes before it is used, so the frame that picks a direction already moves
        // with the stepped value. The first component of the offset is put back to its rest value;
        // the other two keep their running sums.
        lfs_at(1, r.gpr[29] + ball::wobble_speed);
        lfs_at(0, r.gpr[29] + ball::wobble_step);
        lfs(0, ppc::fadds(r.fpr[1].ps0, r.fpr[0].ps0));
        store_f32(cpu, r.gpr[29] + ball::wobble_speed, r.fpr[0].ps0);
        lfs(0, r2_f32(d::kRestOffset));
        store_f32(cpu, r.gpr[29] + ball::wobble, r.fpr[0].ps0);
        lfs_at(1, r.gpr[29] + ball::wobble_angle);
        call(angled_launch::calls::sinf, b::kSideways);
        pc = b::kSideways;
        break;
      // The two blocks share their arithmetic. Entered with the sine in f1 it works on the second
      // component, entered with the cosine on the third. A speed of 2.0, a launch factor of 0.5
      // and a sine of 1.0 add 1.0 to what is stored there.
      case b::kSideways:
      case b::kDepth: {
        const u32 field = pc == b::kSideways ? ball::wobble + 4 : ball::wobble + 8;
        lfs_at(3, r.gpr[29] + ball::wobble_speed);
        lfs_at(2, r.gpr[29] + ball::launch_factor);
        lfs_at(0, r.gpr[29] + field);
        lfs(2, ppc::fmuls(r.fpr[3].ps0, r.fpr[2].ps0));
        lfs(0, ppc::fmadds(r.fpr[2].ps0, r.fpr[1].ps0, r.fpr[0].ps0));
        store_f32(cpu, r.gpr[29] + field, r.fpr[0].ps0);
        // The second pass ends here; the first goes on to load the angle again and call the
        // cosine.
        if (pc == b::kDepth) {
          pc = b::kJointTest;
          break;
        }
        lfs_at(1, r.gpr[29] + ball::wobble_angle);
        call(angled_launch::calls::cosf, b::kDepth);
        pc = b::kDepth;
        break;
      }
      case b::kRest:
        // One constant fills all three components, which also clears any sum left from before this
        // flight.
        lfs(0, r2_f32(d::kRestOffset));
        for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, r.gpr[29] + ball::wobble + off, r.fpr[0].ps0);
        pc = b::kJointTest;
        break;
      case b::kJointTest:
        ppc::cmplw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] == 0 ? b::kJointAssert : b::kVectorTest;
        break;
      case b::kJointAssert:
        // If the assert call returns, the flow goes on to the vector test just as the guest's code
        // would.
        assert_at(kTranslateLine, r.gpr[13] - d::kAssertJoint, b::kVectorTest);
        pc = b::kVectorTest;
        break;
      case b::kVectorTest:
        // The sum is the address of the wobble vector inside the item, and it is 0 only if the
        // address wraps round. The add also sets the carry and the record form cr0, which the
        // guest's code does here too.
        r.gpr[0] = ppc::record(r, ppc::addc(r, r.gpr[29], ball::wobble));
        pc = r.gpr[0] != 0 ? b::kWrite : b::kVectorAssert;
        break;
      case b::kVectorAssert:
        assert_at(kTranslateVectorLine, kTranslationText, b::kWrite);
        pc = b::kWrite;
        break;
      case b::kWrite:
        // The offset is copied as three whole words, so the float bits arrive unchanged in the
        // joint.
        r.gpr[4] = word(cpu, r.gpr[29] + ball::wobble);
        r.gpr[0] = word(cpu, r.gpr[29] + ball::wobble + 4);
        rt::write32(cpu, r.gpr[31] + tul_jobj::translate, r.gpr[4]);
        rt::write32(cpu, r.gpr[31] + tul_jobj::translate + 4, r.gpr[0]);
        r.gpr[0] = word(cpu, r.gpr[29] + ball::wobble + 8);
        rt::write32(cpu, r.gpr[31] + tul_jobj::translate + 8, r.gpr[0]);
        r.gpr[0] = word(cpu, r.gpr[31] + tul_jobj::flags);
        // With this flag set the joint is left as it is after the copy, and the matrix is not
        // marked.
        r.gpr[0] = ppc::record(r, r.gpr[0] & 0x02000000);
        pc = r.gpr[0] != 0 ? b::kExit : b::kMarkTest;
        break;
      case b::kMarkTest:
        ppc::cmplw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] == 0 ? b::kExit : b::kInlineTest;
        break;
      // The bit is the equal flag left by the compare one block earlier. That block comes here
      // only for a joint that is not null, so the flag is clear and the assert is passed by.
      case b::kInlineTest: pc = (r.cr & rt::cr_bit(2)) != 0 ? b::kInlineAssert : b::kDirtyTest; break;
      case b::kInlineAssert:
        assert_at(kMarkAssertLine, r.gpr[13] - d::kAssertJoint, b::kDirtyTest);
        pc = b::kDirtyTest;
        break;
      case b::kDirtyTest:
        r.gpr[5] = word(cpu, r.gpr[31] + tul_jobj::flags);
        r.gpr[4] = 0;
        // r4 becomes 1 only when 0x00800000 is clear and 0x40 is set. The joint then counts as
        // marked already and the call below is skipped; in the other cases it is made.
        r.gpr[0] = ppc::record(r, r.gpr[5] & 0x00800000);
        pc = r.gpr[0] != 0 ? b::kMarkChoice : b::kDirtyBit;
        break;
      case b::kDirtyBit:
        r.gpr[0] = ppc::record(r, r.gpr[5] & 0x40);
        pc = r.gpr[0] == 0 ? b::kMarkChoice : b::kDirty;
        break;
      case b::kDirty:
        r.gpr[4] = 1;
        pc = b::kMarkChoice;
        break;
      case b::kMarkChoice:
        ppc::cmpw(r, 0, r.gpr[4], 0);
        pc = r.gpr[4] != 0 ? b::kExit : b::kMark;
        break;
      case b::kMark:
        r.gpr[3] = r.gpr[31];
        call(at::TUL_JObjSetMtxDirtySub, b::kExit);
        pc = b::kExit;
        break;
      case b::kExit:
        // Counted last, so the whole call that sees 0 is the first frame. The flight physics tests
        // the same count before calling here and therefore agrees about which frame is the first.
        r.gpr[4] = word(cpu, r.gpr[29] + ball::flight_frames);
        r.gpr[0] = r.gpr[4] + 1;
        rt::write32(cpu, r.gpr[29] + ball::flight_frames, r.gpr[0]);
        // The saved return address is fetched into r0 while r1 still points at this frame; raising
        // r1 first would make the four loads read from the wrong place.
        restore_gpr(cpu, 0, kWobbleFrame + 4);
        restore_gpr(cpu, 31, 44);
        restore_gpr(cpu, 30, 40);
        restore_gpr(cpu, 29, 36);
        r.gpr[1] += kWobbleFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      // A pc that names no block ends here instead of looping.
      default: no_block("it_802C4D10", pc);
    }
  }
}

// Makes the ball in the hand: owner in r3, start in r4, the owner's part in r5, the kind in r6 and
// the facing in f1. Returns the object in r3, or 0 when none was created. Level and full level are
// left for the owner's charge hook.
void it_802C5000(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHandFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], part = r.gpr[5], kind = r.gpr[6];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kHandDesc;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  clear_script_words(cpu, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  rt::write32(cpu, ip + ball::launched, 0);
  store_f32(cpu, ip + ball::thrown, 0.0);
  rt::write32(cpu, ip + ball::xDFC, 0);
  rt::write32(cpu, ip + ball::owner, owner);
  zero_vector(cpu, ip + ball::wobble);
  // The wobble step below reads this field back as the period, so this store has to come first.
  rt::write32(cpu, ip + ball::wobble_frames, word(cpu, attrs + attr::wobble_period));
  // A draw of 0.25 gives an angle of about 1.5708 here; the same value in the next draw gives a
  // speed of 2.25. Draws between 0 and 1 keep the speed between 2.0 and 3.0.
  store_f32(cpu, ip + ball::wobble_angle, ppc::frsp(ppc::fmul(kTwoPi, draw(cpu, 0))));
  store_f32(cpu, ip + ball::wobble_speed, ppc::fadds(2.5, ppc::fsubs(draw(cpu, 1), 0.5)));
  store_f32(cpu, ip + ball::wobble_step,
            ppc::fdivs(ppc::fneg(f32_at(cpu, ip + ball::wobble_speed)),
                       ppc::fmuls(0.5, single_of(word(cpu, ip + ball::wobble_frames)))));
  rt::write32(cpu, ip + ball::flight_frames, 0);
  store_f32(cpu, ip + ball::launch_factor, 0.0);
  call_from<kBody, at::ftLib_GetModelScale>(cpu, {owner});
  store_f32(cpu, ip + ball::owner_scale, cpu.regs.fpr[1].ps0);
  // Zero is the mark that makes the charge animation read the joint's own offset on its first
  // frame.
  zero_vector(cpu, ip + ball::rest);
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  cpu.regs.gpr[3] = gobj;
}

// Makes a ball that flies at once, with no time in the hand: owner in r3, start in r4, kind in r5,
// full level in r6, angle in f1 and facing in f2. Returns the object, or 0 when creation fails.
void it_802C519C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kThrownFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], kind = r.gpr[5], full = r.gpr[6];
  const f64 angle = r.fpr[1].ps0, facing = r.fpr[2].ps0;
  const u32 desc = r.gpr[1] + kThrownDesc;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrownState, 2});
  clear_script_words(cpu, ip);
  store_f32(cpu, ip + ball::thrown_life, f32_at(cpu, attrs + attr::life));
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  // Set from the start, so destroying this ball does not call the owner's release hook.
  rt::write32(cpu, ip + ball::launched, 1);
  store_f32(cpu, ip + ball::thrown, 1.0);
  rt::write32(cpu, ip + ball::xDFC, 0);
  rt::write32(cpu, ip + ball::owner, owner);
  zero_vector(cpu, ip + ball::wobble);
  rt::write32(cpu, ip + ball::wobble_frames, word(cpu, attrs + attr::wobble_period));
  // The guest stores the small scale back into the attribute block.
  store_f32(cpu, attrs + attr::small_scale, f32_at(cpu, attrs + attr::small_scale));
  store_f32(cpu, ip + ball::angle, angle);
  store_f32(cpu, ip + ball::wobble_angle, angle);
  store_f32(cpu, ip + ball::speed, f32_at(cpu, attrs + attr::thrown_speed));
  store_f32(cpu, ip + ball::wobble_speed, f32_at(cpu, attrs + attr::thrown_speed));
  store_f32(cpu, ip + ball::wobble_step, 0.0);
  rt::write32(cpu, ip + ball::flight_frames, 0);
  store_f32(cpu, ip + ball::launch_factor, 1.0);
  call_from<kBody, at::ftLib_GetModelScale>(cpu, {owner});
  store_f32(cpu, ip + ball::owner_scale, cpu.regs.fpr[1].ps0);
  zero_vector(cpu, ip + ball::rest);
  zero_vector(cpu, ip + ball::wobble);
  rt::write32(cpu, ip + ball::level, 0);
  rt::write32(cpu, ip + ball::full_level, full);
  rt::write32(cpu, ip + ball::cycle, 0);
  // The level is 0, so both blends below come out at their low ends. The full level is still a
  // divisor and must not be 0, even though it has no other influence on the result.
  const f64 level = single_of(word(cpu, ip + ball::level)), full_level = single_of(word(cpu, ip + ball::full_level));
  store_f32(cpu, ip + ball::flight_scale,
            by_level(cpu, attrs, attr::small_scale, attr::large_scale, level, full_level));
  rt::write32(cpu, ip + ball::damage,
              damage_of(cpu, by_level(cpu, attrs, attr::low_damage, attr::high_damage, level, full_level)));
  // The velocity is the speed along the angle: 2.0 at 30 degrees gives about 1.73 across and 1.0
  // up. State 9 has an empty physics port, so this file computes it only here.
  const f64 cos = angled_launch::call_of_angle(cpu, angled_launch::calls::cosf, f32_at(cpu, ip + ball::angle));
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + ball::speed), cos));
  const f64 sin = angled_launch::call_of_angle(cpu, angled_launch::calls::sinf, f32_at(cpu, ip + ball::angle));
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, ip + ball::speed), sin));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

bool held_by_owner(Cpu& cpu, u32 ip) {
  // The first test matters after an unlaunched ball has been destroyed: both owner words are 0
  // then and would otherwise compare as equal.
  return word(cpu, ip + ball::owner) != 0 && word(cpu, ip + it::owner) == word(cpu, ip + ball::owner);
}

// The charge clamped into [0, full] (a NaN stays), the levels truncated;
// a ball still held then flies at the charge's speed, damage and size.
void it_802C53F0(Cpu& cpu) {
  // Launches a held ball: object in r3, start position in r4, angle in f1, charge in f2 and full
  // charge in f3. The angle, the life and both levels are written before the test for being held,
  // so a ball no longer held still receives those.
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchFrame);
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], start = r.gpr[4], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 angle = r.fpr[1].ps0, full = r.fpr[3].ps0;
  f64 charge = r.fpr[2].ps0;
  store_f32(cpu, ip + ball::angle, angle);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  // The lower bound is applied before the upper one. A NaN fails both compares and goes through
  // unchanged.
  if (fcmp_less(cpu.regs, charge, 0.0)) charge = 0.0;
  if (fcmp_greater(cpu.regs, charge, full)) charge = full;
  // A charge of 3.9 out of 7.0 is stored as level 3. The full charge must be at least 1.0, because
  // its truncated value divides in the size blend and in it_802C5B18.
  rt::write32(cpu, ip + ball::level, u32(ppc::truncate_to_i32(charge)));
  rt::write32(cpu, ip + ball::full_level, u32(ppc::truncate_to_i32(full)));
  if (!held_by_owner(cpu, ip)) return;
  // This has to run before the velocity is set: it enters the flight state and works out the
  // launch factor that launch_speed reads.
  call_from<kBody, at::it_802C5B18>(cpu, {gobj, word(cpu, ip + ball::owner)});
  const u32 hand =
      call_from<kBody, at::ftLib_GetPartJObj>(cpu, {word(cpu, ip + ball::owner), word(cpu, ip + it::hold_part)});
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::TUL_MtxGetRotation>(cpu, {hand + tul_jobj::mtx, sp + 0x30});
  zero_vector(cpu, sp + 0x24);
  call_from<kBody, at::it_8027429C>(cpu, {gobj, sp + 0x24});
  set_flag(cpu, ip, it::speed_damage, false);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // Speed and damage follow the charge with its fraction, while the size below uses the truncated
  // levels. At 3.9 of 7.0 the ball is as large as at 3.0 but faster than it.
  store_f32(cpu, ip + ball::speed, by_level(cpu, attrs, attr::slow_speed, attr::fast_speed, charge, full));
  rt::write32(cpu, ip + ball::damage,
              damage_of(cpu, by_level(cpu, attrs, attr::low_damage, attr::high_damage, charge, full)));
  store_f32(cpu, ip + ball::thrown, 0.0);
  store_f32(cpu, ip + ball::flight_scale,
            by_level(cpu, attrs, attr::small_scale, attr::large_scale, single_of(word(cpu, ip + ball::level)),
                     single_of(word(cpu, ip + ball::full_level))));
  rt::write32(cpu, ip + ball::cycle, 0);
  // The facing is asked from the owner again, since the one given to the spawn may be out of date
  // after the charge.
  call_from<kBody, at::ftLib_GetFacingDir>(cpu, {word(cpu, ip + ball::owner)});
  store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
  rt::guest_memmove(cpu, ip + it::pos, start, 12);
  rt::write32(cpu, ip + ball::xDFC, 0);
  // Only the first flight frame uses this reduced speed. At level 3 of 7 the factor is about
  // 0.714, so a speed of 2.8 starts at 2.0; the flight physics then goes over to the full 2.8.
  const auto launch_speed = [&] {
    return ppc::fmuls(f32_at(cpu, ip + ball::speed), f32_at(cpu, ip + ball::launch_factor));
  };
  const f64 cos = angled_launch::call_of_angle(cpu, angled_launch::calls::cosf, f32_at(cpu, ip + ball::angle));
  store_f32(cpu, ip + it::vel, ppc::fmuls(launch_speed(), cos));
  const f64 sin = angled_launch::call_of_angle(cpu, angled_launch::calls::sinf, f32_at(cpu, ip + ball::angle));
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(launch_speed(), sin));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  // From here on the ball no longer answers to its owner, and destroying it skips the release
  // hook.
  rt::write32(cpu, ip + ball::launched, 1);
  rt::write32(cpu, ip + ball::flight_frames, 0);
  // The outer joint goes back to a scale of 1.0, so the size of the flying ball comes from the
  // inner joint, which the flight animation sets each frame.
  const u32 child = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, sp + 0x24 + off, 1.0);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, child, tul_jobj::scale, sp + 0x24, kSetScaleLine, kSetScaleLine + 1,
                                 kScaleText);
}

// A ball that goes before its launch lets its owner forget it.
void it_2725_Logic101_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEventFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // A null object is accepted and leaves everything as it was.
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  if (word(cpu, ip + ball::launched) == 0) {
    // This has to be asked before the general owner word is cleared below, as it compares the two.
    // The hook is called only for a known kind that is still held, but the ball's own owner word
    // is cleared either way.
    if (held_by_owner(cpu, ip)) {
      if (const OwnerHooks* hooks = hooks_of(cpu, ip))
        call_at_site(cpu, hooks->release, rt::kSoleSite, {word(cpu, ip + ball::owner)});
    }
    rt::write32(cpu, ip + ball::owner, 0);
  }
  // Done for launched balls too, whose separate owner word is left standing.
  rt::write32(cpu, ip + it::owner, 0);
  set_flag(cpu, ip, it::held, false);
}

// Goes back to state 0, the charging state, and takes the launch factor to 0.0 until a launch
// works out a new one.
void it_2725_Logic101_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPickedUpFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  store_f32(cpu, ip + ball::launch_factor, 0.0);
}

// The owner's checks, while the owner still holds the ball: true when it
// must go.
bool owner_lets_go(Cpu& cpu, u32 ip) {
  if (word(cpu, ip + ball::owner) == 0 || word(cpu, ip + it::owner) != word(cpu, ip + ball::owner)) return false;
  const OwnerHooks* hooks = hooks_of(cpu, ip);
  if (hooks == nullptr) return false;
  // The order counts: a positive answer ends the questions, so the later hooks do not run. The
  // last one is given the addresses of both level words, which the charge animation reads as soon
  // as this function returns false.
  if (call_at_site(cpu, hooks->remove_check, rt::kSoleSite, {word(cpu, ip + ball::owner)}) != 0) return true;
  if (call_at_site(cpu, hooks->cancel_check, rt::kSoleSite, {word(cpu, ip + ball::owner)}) != 0) return true;
  return call_at_site(cpu, hooks->charge_level, rt::kSoleSite,
                      {word(cpu, ip + ball::owner), ip + ball::level, ip + ball::full_level}) == kNoCharge;
}

// While charging the inner joint grows with the level and sits at the
// negated rest offset (taken on the first frame it is all zero) times the
// owner's scale.
void itSaxilshadowball_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kChargeFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 inner = inner_joint(cpu, gobj), sp = cpu.regs.gpr[1];
  if (owner_lets_go(cpu, ip)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  set_uniform_scale(cpu, inner, sp + 0x14,
                    by_level(cpu, attrs, attr::small_scale, attr::large_scale, single_of(word(cpu, ip + ball::level)),
                             single_of(word(cpu, ip + ball::full_level))));
  // The offset may be read only before the joint is moved: the store below replaces the joint's
  // translation with the negated one, and reading that back would turn the sign each frame. A
  // joint whose own offset is zero is simply read again.
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + ball::rest), 0.0) &&
      fcmp_equal(cpu.regs, f32_at(cpu, ip + ball::rest + 4), 0.0) &&
      fcmp_equal(cpu.regs, f32_at(cpu, ip + ball::rest + 8), 0.0))
    get_joint_vector3<kBody, 2>(cpu, kJointTexts, inner, tul_jobj::translate, ip + ball::rest, kGetTranslationLine,
                                kGetTranslationLine + 1, kTranslationText);
  const f64 scale = f32_at(cpu, ip + ball::owner_scale);
  // A rest offset of 2.0 and an owner scale of 1.5 give -3.0 on that axis, which cancels the
  // joint's own offset at the owner's size.
  for (const u32 off : {0u, 4u, 8u})
    store_f32(cpu, sp + 0x20 + off, ppc::fmuls(ppc::fneg(f32_at(cpu, ip + ball::rest + off)), scale));
  set_joint_vector3<kBody, 1, 4>(cpu, kJointTexts, inner, tul_jobj::translate, sp + 0x20, kSetTranslationLine,
                                 kSetTranslationLine + 1, kTranslationText);
  cpu.regs.gpr[3] = 0;
}

// The flight state of the level, the per-frame counter and the first
// frame's launch factor.
void it_802C5B18(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchStepFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, ip + ball::xDFC, 0);
  // Must come before the state is chosen, as an unlimited level would select a state outside the
  // flight states.
  clamp_level(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, word(cpu, ip + ball::level) + kFlightStateBase, 2});
  // Names the guest address of the counter function, which is then reached through this word and
  // not by a direct call here. The burst sets the word back to 0.
  rt::write32(cpu, ip + it::state_hooks, at::fn_802C5E18);
  const f64 share = ppc::fdivs(single_of(word(cpu, ip + ball::level)), single_of(word(cpu, ip + ball::full_level)));
  // Half the speed at level 0, the whole of it at the full level, and about 0.714 at level 3 of 7.
  store_f32(cpu, ip + ball::launch_factor, ppc::fmadds(0.5, share, 0.5));
}

// Shared by the flight and vanish animations; the template argument is the guest stack size of
// each. What it_80273130 leaves in r3 is passed on as the callback's answer.
template <u32 Frame>
void scaled_countdown(Cpu& cpu, bool burst_hitbox) {
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_uniform_scale(cpu, inner_joint(cpu, gobj), cpu.regs.gpr[1] + 0x14, f32_at(cpu, ip + ball::flight_scale));
  // The size is rewritten only while the hitbox's first word is not 0, so an unused hitbox is left
  // alone.
  if (burst_hitbox && word(cpu, ip + it::hitboxes) != 0)
    store_f32(cpu, ip + kHitbox0Size, f32_at(cpu, ip + ball::burst_hitbox));
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

void itSaxilshadowball_UnkMotion8_Anim(Cpu& cpu) { scaled_countdown<kFlightAnimFrame>(cpu, false); }

// From the second flight frame on, the plain speed along the angle.
void itSaxilshadowball_UnkMotion8_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFlightPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // On the first frame the slower velocity from the launch is kept. Later frames rebuild it from
  // the angle, which is why the reflect and shield callbacks can steer the ball by changing the
  // angle alone.
  if (i32(word(cpu, ip + ball::flight_frames)) > 0) {
    const f64 cos = angled_launch::call_of_angle(cpu, angled_launch::calls::cosf, f32_at(cpu, ip + ball::angle));
    store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + ball::speed), cos));
    const f64 sin = angled_launch::call_of_angle(cpu, angled_launch::calls::sinf, f32_at(cpu, ip + ball::angle));
    store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, ip + ball::speed), sin));
  }
  // Must stay behind the test above, because it raises the frame count; called first, it would let
  // the full speed in one frame early.
  call_from<kBody, at::it_802C4D10>(cpu, {gobj});
}

// The two flight collisions differ only in their frames.
template <u32 Frame>
void flight_coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  // A contact starts the burst, yet the answer is still 0: the ball has to live on through its
  // vanish state, which ends by its own countdown.
  if (call_from<kBody, at::it_802C4F50>(cpu, {gobj, gobj_user_data(cpu, gobj) + it::coll}) != 0)
    call_from<kBody, at::it_802C5E5C>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void fn_802C5E18(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, ip + ball::cycle, word(cpu, ip + ball::cycle) + 1);
  // Keeps the counter running 0, 1, 2 and back to 0. The sum is stored first and then reduced, as
  // two separate writes.
  rt::write32(cpu, ip + ball::cycle, u32(i32(word(cpu, ip + ball::cycle)) % 3));
}

// The burst: the model hidden, the vanish state of the level, the first
// hitbox held at its size times the burst factor, effect and sound at the
// inner joint.
void it_802C5E5C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kVanishStepFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), kModelHidden});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::vanish_life)});
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, ip + ball::xDFC, 0);
  clamp_level(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, word(cpu, ip + ball::level) + kVanishStateBase, 2});
  // Stops the counter function that the flight state had put here.
  rt::write32(cpu, ip + it::state_hooks, 0);
  // The product is kept in a field of its own, not worked out anew each frame: a size of 4.0 with
  // a factor of 1.5 stays at 6.0, where repeated scaling would go on to 9.0.
  store_f32(cpu, ip + ball::burst_hitbox,
            ppc::fmuls(f32_at(cpu, ip + kHitbox0Size), f32_at(cpu, attrs + attr::burst_size)));
  const u32 inner = jobj_child_or_null(cpu, jobj_child_or_null(cpu, root)), where = cpu.regs.gpr[1] + 0x10;
  // Fills the stack vector that the effect call below takes as its place; the inner joint is used
  // so that the effect appears where the wobble has carried the ball.
  call_from<kBody, at::lb_8000B1CC>(cpu, {inner, 0, where});
  // In the PowerPC convention a variadic call looks at a flag that says whether float registers
  // carry arguments. None do here, so it is cleared just before the call.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kBurstEffect, gobj, where});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kBurstSound, kSoundVolume, kSoundPan});
}

// Holds the burst's hitbox size on every frame it is active, besides the scale and the countdown
// of the flight animation.
void itSaxilshadowball_UnkMotion17_Anim(Cpu& cpu) { scaled_countdown<kVanishAnimFrame>(cpu, true); }

// The angle brought into [0, 2 pi] one turn at a time.
void normalise_angle(Cpu& cpu, u32 ip) {
  // -0.5 becomes about 5.7832 and 7.0 about 0.7168. The sum is made in double precision and then
  // rounded to single. Exactly 0.0 and the single nearest below or at the limit stay as they are,
  // and a NaN ends both loops at once.
  while (fcmp_less(cpu.regs, f32_at(cpu, ip + ball::angle), 0.0))
    store_f32(cpu, ip + ball::angle, ppc::frsp(ppc::fadd(f32_at(cpu, ip + ball::angle), kTwoPi)));
  while (fcmp_greater(cpu.regs, f32_at(cpu, ip + ball::angle), kTwoPi))
    store_f32(cpu, ip + ball::angle, ppc::frsp(ppc::fsub(f32_at(cpu, ip + ball::angle), kTwoPi)));
}

void it_2725_Logic101_Reflected(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Half a turn reverses the direction: 0.5 becomes about 3.6416, while 4.0 goes to 7.1416 and is
  // brought back to 0.8584. The flight physics builds the reversed velocity from it.
  store_f32(cpu, ip + ball::angle, ppc::frsp(ppc::fadd(f32_at(cpu, ip + ball::angle), kPi)));
  normalise_angle(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic101_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBounceFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The velocity is mirrored in place, and the new angle is then read from it. Without that second
  // step the flight physics would put the old direction back on its next frame.
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + it::bounce_dir});
  // The vertical part goes first, as atan2 expects. A velocity of 0.0 across and -2.0 up gives
  // about -1.5708, which becomes 4.7124 after the step below.
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + it::vel)});
  store_f32(cpu, ip + ball::angle, cpu.regs.fpr[1].ps0);
  normalise_angle(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// The thrown ball's state shares the collision code with the charged flight but has an empty
// physics port and a plain countdown, so it neither wobbles nor rescales. The charging state has
// no physics or collision work either.
constexpr Port kPorts[] = {
    {at::it_802C4D10, it_802C4D10, rk::r3},
    {at::it_802C4F50, it_coll_hit_in_move_dir, rk::r3},
    {at::it_802C5000, it_802C5000, rk::r3},
    {at::it_802C519C, it_802C519C, rk::r3},
    {at::it_802C53F0, it_802C53F0, rk::none},
    {at::it_2725_Logic101_Destroyed, it_2725_Logic101_Destroyed, rk::none},
    {at::it_802C573C, item_kind::remove_with_effects<ball::xDFC>, rk::none},
    {at::it_2725_Logic101_PickedUp, it_2725_Logic101_PickedUp, rk::none},
    {at::itSaxilshadowball_UnkMotion0_Anim, itSaxilshadowball_UnkMotion0_Anim, rk::r3},
    {at::itSaxilshadowball_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itSaxilshadowball_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::it_802C5B18, it_802C5B18, rk::none},
    {at::itSaxilshadowball_UnkMotion8_Anim, itSaxilshadowball_UnkMotion8_Anim, rk::r3},
    {at::itSaxilshadowball_UnkMotion8_Phys, itSaxilshadowball_UnkMotion8_Phys, rk::none},
    {at::itSaxilshadowball_UnkMotion8_Coll, flight_coll<kFlightCollFrame>, rk::r3},
    {at::itSaxilshadowball_UnkMotion9_Anim, item_kind::pass_on<at::it_80273130>, rk::r3},
    {at::itSaxilshadowball_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itSaxilshadowball_UnkMotion9_Coll, flight_coll<kThrownCollFrame>, rk::r3},
    {at::fn_802C5E18, fn_802C5E18, rk::none},
    {at::it_802C5E5C, it_802C5E5C, rk::none},
    {at::itSaxilshadowball_UnkMotion17_Anim, itSaxilshadowball_UnkMotion17_Anim, rk::r3},
    {at::itSaxilshadowball_UnkMotion17_Phys, item_kind::stand_still, rk::none},
    {at::itSaxilshadowball_UnkMotion17_Coll, rt::return_zero_port, rk::r3},
    {at::itSaxilShadowball_Logic101_DmgDealt, rt::return_one_port, rk::r3},
    {at::itSaxilShadowball_Logic101_Clanked, rt::return_one_port, rk::r3},
    {at::itSaxilShadowball_Logic101_Absorbed, rt::return_one_port, rk::r3},
    {at::it_2725_Logic101_Reflected, it_2725_Logic101_Reflected, rk::r3},
    {at::itSaxilShadowball_Logic101_HitShield, rt::return_one_port, rk::r3},
    {at::it_2725_Logic101_ShieldBounced, it_2725_Logic101_ShieldBounced, rk::r3},
    {at::itSaxilShadowball_Logic101_EvtUnk, item_shared::evt_unk, rk::none},
};
// Checked at build time, so a port added out of address order does not compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsaxilshadowball
