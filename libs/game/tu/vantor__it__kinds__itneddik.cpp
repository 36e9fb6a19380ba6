// A released creature that hovers near the owner's least-damaged opponent,
// then fires a volley of projectiles forward, each shot pushing it back; and
// the projectile it fires, which lives a fixed time or until it hits.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_vantor_it_kinds_itneddik {
namespace {

namespace at {
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbAudioAx_800263E8 = 0x800263E8;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_FindLowestPercentOpponent = 0x80086198;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80279C48 = 0x80279C48;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
// The addresses from here to it_802D5048 are this unit's own entries, and kPorts binds each of
// them to a function. The functions below also call one another through these addresses, not by
// C++ name.
constexpr u32 it_2725_Logic24_Spawned = 0x802D42C4;
constexpr u32 it_802D43AC = 0x802D43AC;
constexpr u32 it_802D43B0 = 0x802D43B0;
constexpr u32 it_802D43EC = 0x802D43EC;
constexpr u32 it_802D4494 = 0x802D4494;
constexpr u32 it_802D4510 = 0x802D4510;
constexpr u32 it_802D4564 = 0x802D4564;
constexpr u32 it_802D472C = 0x802D472C;
constexpr u32 it_802D48A8 = 0x802D48A8;
constexpr u32 it_802D48B0 = 0x802D48B0;
constexpr u32 it_802D4990 = 0x802D4990;
constexpr u32 itNeddik_UnkMotion1_Anim = 0x802D49E8;
constexpr u32 itNeddik_UnkMotion1_Phys = 0x802D4B14;
constexpr u32 itNeddik_UnkMotion1_Coll = 0x802D4B48;
constexpr u32 it_802D4B50 = 0x802D4B50;
constexpr u32 it_802D4B54 = 0x802D4B54;
constexpr u32 itNeddik_UnkMotion2_Anim = 0x802D4BB8;
constexpr u32 itNeddik_UnkMotion2_Phys = 0x802D4BDC;
constexpr u32 itNeddik_UnkMotion2_Coll = 0x802D4C4C;
constexpr u32 it_802D4C74 = 0x802D4C74;
constexpr u32 it_2725_Logic43_Spawned = 0x802D4DE0;
constexpr u32 it_802D4EF4 = 0x802D4EF4;
constexpr u32 it_802D4F08 = 0x802D4F08;
constexpr u32 it_802D4F28 = 0x802D4F28;
constexpr u32 itNeddik_Logic43_Absorbed = 0x802D4F48;
constexpr u32 it_802D4F50 = 0x802D4F50;
constexpr u32 it_802D4F58 = 0x802D4F58;
constexpr u32 it_802D4F78 = 0x802D4F78;
constexpr u32 it_802D4FFC = 0x802D4FFC;
constexpr u32 it_802D5044 = 0x802D5044;
constexpr u32 it_802D5048 = 0x802D5048;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace desc = item_spawn_desc;

// The creature's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x00;      // f32
constexpr u32 offset_x_high = 0x04;    // f32, the horizontal hover offset's range
constexpr u32 offset_x_low = 0x08;     // f32
constexpr u32 offset_y_high = 0x0C;    // f32, the vertical one
constexpr u32 offset_y_low = 0x10;     // f32
// it_802D4494 truncates the difference of these two to an integer before drawing, so the hover
// time is hover_low plus a whole number of frames.
constexpr u32 hover_high = 0x14;       // f32 frames
constexpr u32 hover_low = 0x18;        // f32 frames
// The near and far steps change the velocity by a fixed amount per frame and the limit caps its
// size. it_802D472C passes them to it_802D48B0 as limit, far, near, which is not their order here.
constexpr u32 x_near = 0x1C;           // f32 approach steps and limit, per axis
constexpr u32 x_far = 0x20;            // f32
constexpr u32 x_limit = 0x24;          // f32
constexpr u32 y_near = 0x28;           // f32
constexpr u32 y_far = 0x2C;            // f32
constexpr u32 y_limit = 0x30;          // f32
// it_802D472C multiplies the distance by this, so with 0.1 a gap of 100 asks for a velocity of 10.
// Up to far_distance the gap itself is the wanted velocity.
constexpr u32 far_factor = 0x34;       // f32, on the distance once beyond far_distance
constexpr u32 far_distance = 0x38;     // f32
constexpr u32 shot_interval = 0x3C;    // s32 frames
constexpr u32 shots_high = 0x40;       // s32, exclusive
constexpr u32 shots_low = 0x44;        // s32
// At each shot the x velocity is set to this against the facing. It replaces the old velocity and
// is not added to it.
constexpr u32 recoil = 0x48;           // f32
constexpr u32 recoil_recovery = 0x4C;  // f32, per frame after the first shot
constexpr u32 shot_speed = 0x50;       // f32
constexpr u32 shot_offset_x = 0x54;    // f32, along the facing
constexpr u32 shot_offset_y = 0x58;    // f32
}  // namespace attr

// The projectile's attribute block.
namespace shot_attr {
constexpr u32 life = 0x00;  // f32 frames
}  // namespace shot_attr

// The creature's kind words.
constexpr u32 kOffsetX = 0xE34;     // f32, hover point from the target
constexpr u32 kOffsetY = 0xE38;     // f32
// These hold the last eased and clamped velocity of each axis, which it_802D48B0 reads as its
// starting value and writes back. They must be zeroed at spawn, since the first step builds on
// them.
constexpr u32 kApproachX = 0xE40;   // f32, the approach's state words
constexpr u32 kApproachY = 0xE44;   // f32
constexpr u32 kUnread = 0xE48;      // 4 x f32, cleared at spawn only
constexpr u32 kHoverTimer = 0xE58;  // f32 frames
// Counted down before it is tested, as a signed number: the attack ends when it drops below 0, so
// a value of 3 gives three shots.
constexpr u32 kShotsLeft = 0xE5C;   // s32
constexpr u32 kShotTimer = 0xE60;   // f32 frames
// Both animation steps and the hover physics test this for 0 before using it, so a creature
// without a target neither approaches nor fires.
constexpr u32 kTarget = 0xE64;      // GObj, 0 for none
// Both the hover and the attack animation test this first and return 1 at once when it is set.
constexpr u32 kLeave = it::xDAC;    // s32, set when a referenced object goes away
constexpr u32 kFired = it::xDB0;    // s32, set at the first shot
constexpr u32 kHit = it::xDB4;      // s32 of the projectile, set by its hit event

constexpr u32 kTopFlagByte = it::xDBC;  // its 0x80 bit is cleared at spawn

// The first two are state numbers, but kRestart is the third argument of Item_80268E5C and not a
// state. State 2, the growing in at spawn, is entered through the template argument in kPorts.
constexpr u32 kHover = 0, kAttack = 1, kRestart = 2;
constexpr u32 kShotKind = 204;
constexpr u32 kAppearSound = 0x2738, kShotSoundRight = 0x2739, kShotSoundOther = 0x273A;
constexpr u32 kShotEffect = 1132;

// These are the guest stack frame sizes in bytes. The offsets of the locals below count from r1
// inside the frame, so a local that is moved or enlarged must still fit: the target position at
// 0x20 takes 12 of the 72 bytes.
constexpr u32 kSpawnedFrame = 56, kEventFrame = 32, kTargetFrame = 24, kHoverTimeFrame = 48, kShotsFrame = 32;
constexpr u32 kHoverAnimFrame = 72, kHoverPhysFrame = 72, kEntryFrame = 24, kAttackAnimFrame = 48;
constexpr u32 kFireFrame = 120, kShotSpawnedFrame = 56, kShotEntryFrame = 40;

// Locals.
constexpr u32 kTargetPos = 0x20;            // of the hover animation
// Each is three floats. The difference fills 0x1C to 0x27 and the point starts directly after it
// at 0x28, so neither can grow without moving the other.
constexpr u32 kDiff = 0x1C, kPoint = 0x28;  // of the hover physics
// Placed above the two stack arguments that the firing writes at r1 + 8 and r1 + 12, so they do
// not overlap the descriptor.
constexpr u32 kDesc = 0x18;                 // of the firing
constexpr u32 kEffectScale = 0x14;          // of the projectile's entry

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D5620, 0x804D5628, 0x803F8158};
constexpr u32 kTurnLine = 660;
constexpr u32 kRotationY = 1;
// Half of pi rounded to single precision, the same value the projectile's spawn computes at run
// time.
constexpr f64 kQuarterTurn = 1.5707963705062866;

// The model turned toward the facing: a quarter turn about y times facing.
void turn_to_facing(Cpu& cpu, u32 joint, f64 angle, f64 facing) {
  // A facing of 1 gives a rotation of about 1.5708, a facing of -1 gives -1.5708, and 0 would
  // leave the model unrotated about y.
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, joint, kRotationY, ppc::fmuls(angle, facing), kTurnLine);
}

// Sets up all the kind words before it enters the first state, growing in. From there control goes
// to hovering through itNeddik_UnkMotion2_Phys, to attacking through it_802D4564, and ends when an
// animation step returns 1.
void it_2725_Logic24_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnedFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  rt::write8(cpu, ip + kTopFlagByte, u8(rt::read8(cpu, ip + kTopFlagByte) & 0x7F));
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  // The three draws fix the target with its hover offset, the hover time and the number of shots
  // once for the creature's whole life; no later state draws them again.
  call_from<kBody, at::it_802D43EC>(cpu, {gobj});
  call_from<kBody, at::it_802D4494>(cpu, {gobj});
  call_from<kBody, at::it_802D4510>(cpu, {gobj});
  // The interval is stored as an integer but counted as a float, hence the conversion. Only the
  // attack counts this timer down, so the first shot also waits a full interval after the hover
  // ends.
  store_f32(cpu, ip + kShotTimer, ppc::frsp(f64(i32(word(cpu, attrs + attr::shot_interval)))));
  store_f32(cpu, ip + kApproachX, 0.0);
  store_f32(cpu, ip + kApproachY, 0.0);
  for (u32 k = 0; k < 4; ++k) store_f32(cpu, ip + kUnread + 4 * k, 0.0);
  rt::write32(cpu, ip + kLeave, 0);
  rt::write32(cpu, ip + kFired, 0);
  // Entered after the kind words are written, so that the state's callbacks do not see stale
  // values in them.
  call_from<kBody, at::it_802D4B54>(cpu, {gobj});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kAppearSound, 0x7F, 0x40});
}

// Drops the reference to the departing object, whose address comes in r4. The target is cleared
// whichever object it was, and kLeave makes the next hover or attack animation step return 1.
void it_802D43B0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEventFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B894>(cpu, {gobj, cpu.regs.gpr[4]});
  rt::write32(cpu, ip + kTarget, 0);
  rt::write32(cpu, ip + kLeave, 1);
}

// A draw between low and high: (high - low) * r + low, r from TUL_Randf.
f64 drawn_between(Cpu& cpu, u32 high, u32 low, u32 site) {
  // high and low are the addresses of the two floats, not their values. With 10 at high, 4 at low
  // and r = 0.5 the result is 6 * 0.5 + 4 = 7.
  call_at_site(cpu, at::TUL_Randf, site);
  const f64 r = cpu.regs.fpr[1].ps0;
  const f64 lo = f32_at(cpu, low);
  return ppc::fmadds(ppc::fsubs(f32_at(cpu, high), lo), r, lo);
}

// Picks whom to hover near and where. The offsets are drawn once, so the hover point moves with
// the target and keeps the same distance from it.
void it_802D43EC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTargetFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  u32 target = call_from<kBody, at::ftLib_FindLowestPercentOpponent>(cpu, {word(cpu, ip + it::owner)});
  // With no opponent found the owner becomes the target, so the creature hovers near its owner and
  // still attacks. The target is then 0 only if the owner word is 0 too.
  if (target == 0) target = word(cpu, ip + it::owner);
  rt::write32(cpu, ip + kTarget, target);
  // The last argument, 0 here and 1 below, tells apart the two draws made from this function.
  store_f32(cpu, ip + kOffsetX, drawn_between(cpu, attrs + attr::offset_x_high, attrs + attr::offset_x_low, 0));
  store_f32(cpu, ip + kOffsetY, drawn_between(cpu, attrs + attr::offset_y_high, attrs + attr::offset_y_low, 1));
  // A second draw chooses the side: a nonzero result mirrors the horizontal offset, so 20 becomes
  // -20. The vertical offset is never mirrored.
  if (call_from<kBody, at::TUL_Randi>(cpu, {2}) != 0)
    store_f32(cpu, ip + kOffsetX, ppc::fmuls(f32_at(cpu, ip + kOffsetX), -1.0));
}

// Draws the hover time as hover_low plus a whole number below the truncated range: with 90 and 60
// the range is 30 and the timer starts between 60 and 89.
void it_802D4494(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHoverTimeFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 range = ppc::fsubs(f32_at(cpu, attrs + attr::hover_high), f32_at(cpu, attrs + attr::hover_low));
  const i32 drawn = i32(call_from<kBody, at::TUL_Randi>(cpu, {u32(ppc::truncate_to_i32(range))}));
  store_f32(cpu, ip + kHoverTimer, ppc::fadds(f32_at(cpu, attrs + attr::hover_low), ppc::frsp(f64(drawn))));
}

void it_802D4510(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kShotsFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The draw runs from 0 up to but not including the difference, so with high 6 and low 3 it
  // yields 0 to 2 and the count is 3 to 5. shots_high must be above shots_low for this to hold.
  const u32 drawn =
      call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, attrs + attr::shots_high) - word(cpu, attrs + attr::shots_low)});
  rt::write32(cpu, ip + kShotsLeft, drawn + word(cpu, attrs + attr::shots_low));
}

// Counts the hover down while it_802D472C steers, then faces the target and starts the attack. It
// returns 1 when the creature is to go and 0 otherwise.
void it_802D4564(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHoverAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kLeave) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // A result of 0 here makes the step enter the same state again, so the hover can outlast one run
  // of its animation. The hover timer is a kind word of its own and keeps counting across the
  // restart.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    const u32 again = gobj_user_data(cpu, gobj);
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHover, kRestart});
    creature::pause_effects_while_frozen(cpu, again);
  }
  store_f32(cpu, ip + kHoverTimer, ppc::fsubs(f32_at(cpu, ip + kHoverTimer), 1.0));
  // The timer must fall below 0, not just reach it: from 2 it goes to 1, then 0, then -1, and the
  // hover ends on the third step.
  if (!fcmp_less(cpu.regs, f32_at(cpu, ip + kHoverTimer), 0.0)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (word(cpu, ip + kTarget) != 0) {
    const u32 joint = gobj_object(cpu, gobj);
    const u32 pos = cpu.regs.gpr[1] + kTargetPos;
    call_from<kBody, at::ftLib_GetPos>(cpu, {word(cpu, ip + kTarget), pos});
    // The facing compares the target's own x, without the hover offset, to the creature's. Equal
    // positions count as right, so the facing is exactly -1 or 1, which the recoil, the shot's
    // direction and the sound choice rely on.
    const bool left = fcmp_less(cpu.regs, f32_at(cpu, pos), f32_at(cpu, ip + it::pos));
    store_f32(cpu, ip + it::facing, left ? -1.0 : 1.0);
    turn_to_facing(cpu, joint, kQuarterTurn, f32_at(cpu, ip + it::facing));
  } else {
    call_from<kBody, at::it_80279C48>(cpu, {gobj});
  }
  call_from<kBody, at::it_802D4990>(cpu, {gobj});
  // The hover's last velocity would otherwise carry on into the attack, whose physics leaves
  // velocity alone until the first shot. The creature therefore stands still until it fires.
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kAppearSound, 0x7F, 0x40});
  cpu.regs.gpr[3] = 0;
}

// Steers toward the target's position plus the drawn offset, easing x and y separately through
// it_802D48B0. Without a target it returns early and leaves the velocity as it was.
void it_802D472C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHoverPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  if (word(cpu, ip + kTarget) == 0) return;
  const u32 point = cpu.regs.gpr[1] + kPoint, diff = cpu.regs.gpr[1] + kDiff;
  call_from<kBody, at::ftLib_GetPos>(cpu, {word(cpu, ip + kTarget), point});
  store_f32(cpu, point, ppc::fadds(f32_at(cpu, point), f32_at(cpu, ip + kOffsetX)));
  store_f32(cpu, point + 4, ppc::fadds(f32_at(cpu, point + 4), f32_at(cpu, ip + kOffsetY)));
  // The target's depth is dropped, so the hover point lies in the z = 0 plane whatever the
  // target's z is.
  store_f32(cpu, point + 8, 0.0);
  call_from<kBody, at::lbVector_Diff>(cpu, {point, ip + it::pos, diff});
  const f64 dx = f32_at(cpu, diff), dy = f32_at(cpu, diff + 4), dz = f32_at(cpu, diff + 8);
  const f64 zz = ppc::fmuls(dz, dz), xx = ppc::fmuls(dx, dx), yy = ppc::fmuls(dy, dy);
  const f64 q = ppc::fadds(zz, ppc::fadds(xx, yy));
  // The root is taken only of a positive sum; a sum of 0 is used as the length directly.
  const f64 length = fcmp_greater(cpu.regs, q, 0.0) ? guest_sqrtf(q) : q;
  if (fcmp_greater(cpu.regs, length, f32_at(cpu, attrs + attr::far_distance))) {
    call_from<kBody, at::lbVector_Normalize>(cpu, {diff});
    // Normalizing and then scaling by length times far_factor keeps the direction and shrinks the
    // vector. The length was measured before normalizing and must not be read from diff
    // afterwards.
    const f64 k = ppc::fmuls(length, f32_at(cpu, attrs + attr::far_factor));
    for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, diff + axis, ppc::fmuls(f32_at(cpu, diff + axis), k));
  }
  // The floats go in f1 to f4 as wanted value, limit, far step and near step, and r3 holds the
  // address of the axis's state word. The result comes back in f1 and is stored before the next
  // call overwrites that register.
  call_with_floats(cpu, at::it_802D48B0, {ip + kApproachX},
                   {f32_at(cpu, diff), f32_at(cpu, attrs + attr::x_limit), f32_at(cpu, attrs + attr::x_far),
                    f32_at(cpu, attrs + attr::x_near)},
                   0);
  store_f32(cpu, ip + it::vel, cpu.regs.fpr[1].ps0);
  call_with_floats(cpu, at::it_802D48B0, {ip + kApproachY},
                   {f32_at(cpu, diff + 4), f32_at(cpu, attrs + attr::y_limit), f32_at(cpu, attrs + attr::y_far),
                    f32_at(cpu, attrs + attr::y_near)},
                   1);
  store_f32(cpu, ip + it::vel + 4, cpu.regs.fpr[1].ps0);
}

// The value at r3 moved toward f1 by the far step when it is far, by the
// near step when it is near, else set to it; then clamped to the limit.
void it_802D48B0(Cpu& cpu) {
  // Example with a far step of 1, a near step of 0.1 and a limit of 3: from 0 toward 5 the value
  // goes to 1, then 2, then 3, and stays at 3 by the clamp. From 2 toward 2.5 the gap lies between
  // the two steps, so the value becomes 2.5 at once.
  rt::Regs& r = cpu.regs;
  const u32 slot = r.gpr[3];
  const f64 v = f32_at(cpu, slot), wanted = r.fpr[1].ps0, limit = r.fpr[2].ps0, far = r.fpr[3].ps0, near = r.fpr[4].ps0;
  const f64 m = ppc::fsubs(wanted, v);
  f64 x = wanted;
  if (fcmp_greater(r, ppc::fabs(m), ppc::fabs(far)))
    x = fcmp_greater(r, m, 0.0) ? ppc::fadds(v, far) : ppc::fsubs(v, far);
  else if (fcmp_less(r, ppc::fabs(m), ppc::fabs(near)))
    x = fcmp_greater(r, m, 0.0) ? ppc::fadds(v, near) : ppc::fsubs(v, near);
  // The sign picks which bound to test, so the limit must be given as a positive number and holds
  // in both directions.
  if (fcmp_greater(r, x, 0.0)) {
    if (fcmp_greater(r, x, limit)) x = limit;
  } else if (fcmp_less(r, x, ppc::fneg(limit))) {
    x = ppc::fneg(limit);
  }
  // The clamped value is what gets kept, so the next frame eases from the velocity really used and
  // does not build up beyond the limit.
  store_f32(cpu, slot, x);
  r.fpr[1].ps0 = x;
}

// Enters the attack state and then writes its hook. The restart in itNeddik_UnkMotion1_Anim
// repeats the same three steps, so a change here belongs there too.
void it_802D4990(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kAttack, kRestart});
  creature::pause_effects_while_frozen(cpu, ip);
  rt::write32(cpu, ip + it::state_hooks, at::it_802D4B50);
}

// Fires one shot each time the timer runs out, until the count is used up, and returns 1 then or
// when kLeave is set. With a count of 3 the timer runs out four times: three shots, then the end.
void itNeddik_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAttackAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kLeave) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const f64 timer = ppc::fsubs(f32_at(cpu, ip + kShotTimer), 1.0);
  store_f32(cpu, ip + kShotTimer, timer);
  // As with the hover, the timer has to pass 0: an interval of 10 gives a shot on every eleventh
  // step.
  if (fcmp_less(cpu.regs, timer, 0.0)) {
    rt::write32(cpu, ip + kShotsLeft, word(cpu, ip + kShotsLeft) - 1);
    if (i32(word(cpu, ip + kShotsLeft)) < 0) {
      cpu.regs.gpr[3] = 1;
      return;
    }
    const u32 attrs = item::kind_attrs(cpu, ip);
    store_f32(cpu, ip + kShotTimer, ppc::frsp(f64(i32(word(cpu, attrs + attr::shot_interval)))));
    // Without a target the count and the timer still run, so the attack ends after the same time
    // but no shot or recoil happens.
    if (word(cpu, ip + kTarget) != 0) {
      store_f32(cpu, ip + it::vel,
                ppc::fmuls(ppc::fneg(f32_at(cpu, ip + it::facing)), f32_at(cpu, attrs + attr::recoil)));
      call_from<kBody, at::it_802D4C74>(cpu, {gobj});
      // From now on itNeddik_UnkMotion1_Phys may change the velocity; before this, its recovery
      // would push the resting creature forward.
      rt::write32(cpu, ip + kFired, 1);
    }
  }
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    const u32 again = gobj_user_data(cpu, gobj);
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kAttack, kRestart});
    creature::pause_effects_while_frozen(cpu, again);
    rt::write32(cpu, again + it::state_hooks, at::it_802D4B50);
  }
  cpu.regs.gpr[3] = 0;
}

// Works off the recoil by adding recoil_recovery along the facing each frame. Nothing stops the
// velocity at 0; if the interval is long enough it turns forward until the next shot sets it back.
void itNeddik_UnkMotion1_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  if (word(cpu, ip + kFired) == 0) return;
  // This local is the facing negated. fnmsubs then gives velocity minus (negated facing times
  // recovery): facing right with velocity -2 and recovery 0.1, the result is -1.9.
  const f64 facing = ppc::fneg(f32_at(cpu, ip + it::facing));
  store_f32(cpu, ip + it::vel,
            ppc::fnmsubs(facing, f32_at(cpu, attrs + attr::recoil_recovery), f32_at(cpu, ip + it::vel)));
}

// Waits in the growing state until it_8027A09C returns nonzero, then starts the hover. The hover
// timer set at spawn has not run until this point.
void itNeddik_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHover, kRestart});
  creature::pause_effects_while_frozen(cpu, ip);
}

// Fills a spawn descriptor on the stack and creates the projectile from it. The facing must be -1
// or 1 by now, since it signs both the muzzle offset and the speed.
void it_802D4C74(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFireFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 d = cpu.regs.gpr[1] + kDesc;
  for (const u32 k : {0u, 4u, 8u}) rt::write32(cpu, d + desc::pos + k, word(cpu, ip + it::pos + k));
  // The horizontal offset follows the facing: at x 50 with an offset of 4 the shot starts at 54
  // facing right and at 46 facing left. The vertical offset is added unsigned.
  store_f32(
      cpu, d + desc::pos,
      ppc::fmadds(f32_at(cpu, ip + it::facing), f32_at(cpu, attrs + attr::shot_offset_x), f32_at(cpu, d + desc::pos)));
  store_f32(cpu, d + desc::pos + 4,
            ppc::fadds(f32_at(cpu, d + desc::pos + 4), f32_at(cpu, attrs + attr::shot_offset_y)));
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, d + desc::x14});
  store_f32(cpu, d + desc::facing, f32_at(cpu, ip + it::facing));
  rt::write16(cpu, d + desc::spawn_arg, 0);
  // The shot flies level: a speed of 3 gives an x velocity of 3 or -3, with y and z at 0.
  store_f32(cpu, d + desc::vel, ppc::fmuls(f32_at(cpu, d + desc::facing), f32_at(cpu, attrs + attr::shot_speed)));
  store_f32(cpu, d + desc::vel + 4, 0.0);
  store_f32(cpu, d + desc::vel + 8, 0.0);
  rt::write32(cpu, d + desc::kind, kShotKind);
  // The projectile gets the creature's owner as its owner, while the creature itself goes into the
  // separate word x04.
  rt::write32(cpu, d + desc::owner, word(cpu, ip + it::owner));
  rt::write32(cpu, d + desc::x04, gobj);
  rt::write8(cpu, d + desc::x44, u8(rt::read8(cpu, d + desc::x44) & 0x7F));
  rt::write32(cpu, d + desc::hit_group, 0);
  // If no projectile was created the function leaves before the sound. The caller has already
  // applied the recoil and counts the shot as fired all the same.
  if (call_from<kBody, at::Item_80268B18>(cpu, {d}) == 0) return;
  const bool right = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0);
  const u32 sp = cpu.regs.gpr[1];
  // The call takes more integer arguments than the eight registers r3 to r10 can carry, so the
  // last two go on the stack at r1 + 8 and r1 + 12, and must be written before the call.
  rt::write32(cpu, sp + 8, 0);
  rt::write32(cpu, sp + 12, 0xFFFFFFFF);
  call_with_floats(cpu, at::lbAudioAx_800263E8,
                   {gobj, 1, right ? kShotSoundRight : kShotSoundOther, 0x7F, 0x7F, 0, 0x7F, 60}, {3.0});
}

// Starts the projectile's life, clears its hit mark before any hit event can set it, enters its
// only state through it_802D4F78 and turns the model to its facing.
void it_2725_Logic43_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kShotSpawnedFrame);
  const u32 gobj = cpu.regs.gpr[3], joint = gobj_object(cpu, gobj);
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + shot_attr::life)});
  rt::write32(cpu, ip + kHit, 0);
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::it_802D4F78>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  const f64 angle = ppc::frsp(ppc::fdiv(3.141592653589793, 2.0));
  turn_to_facing(cpu, joint, angle, f32_at(cpu, ip + it::facing));
}

// Only marks the hit and returns 0; the projectile's end is left to it_802D4FFC, which returns 1
// on its next step.
void it_802D4EF4(Cpu& cpu) {
  rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + kHit, 1);
  cpu.regs.gpr[3] = 0;
}

// Enters the projectile's state and starts the effect attached to its joint.
void it_802D4F78(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kShotEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  const u32 scale = cpu.regs.gpr[1] + kEffectScale;
  store_f32(cpu, scale, 1.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, kRestart});
  creature::pause_effects_while_frozen(cpu, ip);
  // The scale is passed by address, so the call has no float arguments in registers. The flag that
  // would announce them is cleared right before it, and no call may come between.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kShotEffect, gobj, joint, scale});
}

// Ends the projectile when its time is up or a hit was marked. Unlike the creature's timers this
// one stops at 0: a life of 30 returns 1 on the thirtieth step.
void it_802D4FFC(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const f64 timer = ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0);
  store_f32(cpu, ip + it::life_timer, timer);
  if (fcmp_less_or_equal(cpu.regs, timer, 0.0)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = word(cpu, ip + kHit) != 0 ? 1 : 0;
}

namespace rk = rt::return_kind;

// Binds each guest address to its function and to the register that holds the result: r3 for
// callbacks that return a value, f1 for it_802D48B0, none for the rest. A wrong kind would
// misstate where the result is.
constexpr Port kPorts[] = {
    {at::it_2725_Logic24_Spawned, it_2725_Logic24_Spawned, rk::none},
    {at::it_802D43AC, creature::returns_at_once, rk::none},
    {at::it_802D43B0, it_802D43B0, rk::none},
    {at::it_802D43EC, it_802D43EC, rk::none},
    {at::it_802D4494, it_802D4494, rk::none},
    {at::it_802D4510, it_802D4510, rk::none},
    {at::it_802D4564, it_802D4564, rk::r3},
    {at::it_802D472C, it_802D472C, rk::none},
    {at::it_802D48A8, creature::returns_zero, rk::r3},
    {at::it_802D48B0, it_802D48B0, rk::f1},
    {at::it_802D4990, it_802D4990, rk::none},
    {at::itNeddik_UnkMotion1_Anim, itNeddik_UnkMotion1_Anim, rk::r3},
    {at::itNeddik_UnkMotion1_Phys, itNeddik_UnkMotion1_Phys, rk::none},
    {at::itNeddik_UnkMotion1_Coll, creature::returns_zero, rk::r3},
    {at::it_802D4B50, creature::returns_at_once, rk::none},
    {at::it_802D4B54, creature::airborne_enter_state_pausing_effects<2>, rk::none},
    {at::itNeddik_UnkMotion2_Anim, creature::grow_in, rk::r3},
    {at::itNeddik_UnkMotion2_Phys, itNeddik_UnkMotion2_Phys, rk::none},
    {at::itNeddik_UnkMotion2_Coll, creature::release_landing_step<at::it_802D43AC>, rk::r3},
    {at::it_802D4C74, it_802D4C74, rk::none},
    {at::it_2725_Logic43_Spawned, it_2725_Logic43_Spawned, rk::none},
    {at::it_802D4EF4, it_802D4EF4, rk::r3},
    {at::it_802D4F08, creature::released_shield_bounce, rk::r3},
    {at::it_802D4F28, creature::released_reflected, rk::r3},
    {at::itNeddik_Logic43_Absorbed, rt::return_one_port, rk::r3},
    {at::it_802D4F50, rt::return_one_port, rk::r3},
    {at::it_802D4F58, creature::forget_departing, rk::none},
    {at::it_802D4F78, it_802D4F78, rk::none},
    {at::it_802D4FFC, it_802D4FFC, rk::r3},
    {at::it_802D5044, creature::returns_at_once, rk::none},
    {at::it_802D5048, creature::returns_zero, rk::r3},
};
// Stops the build if the table is not in rising address order, so a new entry must go in at its
// place by address and not at the end.
static_assert(ascending(kPorts));

}  // namespace

// The rest of the unit sits in an unnamed namespace, so this function is its one entry point for
// other code.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itneddik
