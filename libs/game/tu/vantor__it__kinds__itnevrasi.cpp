// A creature that rises out of sight, crosses in depth, comes back down to
// where it was released and fires volleys of three projectile kinds at a
// wandering aim point; and those projectiles, which fly straight with a
// depth speed scaled every frame.
#include "game/block.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/remainder_by_two.h"
#include "game/shared/short_lived_item_callbacks.h"
#include "game/shared/square_root.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_it_kinds_itnevrasi {
namespace {

namespace at {
// Functions are reached by these guest addresses, including those defined further down: a state
// change or helper call passes the address to call_from, and the port table at the end ties it to
// the host function. Changing an address here changes both the calls and the table entry.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 it_2725_Logic17_Spawned = 0x802D1438;
constexpr u32 it_802D14D0 = 0x802D14D0;
constexpr u32 itNevrasi_Logic17_EvtUnk = 0x802D14D4;
constexpr u32 itNevrasi_UnkMotion1_Anim = 0x802D14F4;
constexpr u32 itNevrasi_UnkMotion1_Phys = 0x802D1558;
constexpr u32 itNevrasi_UnkMotion1_Coll = 0x802D1578;
constexpr u32 it_802D1580 = 0x802D1580;
constexpr u32 itNevrasi_UnkMotion2_Anim = 0x802D15E0;
constexpr u32 itNevrasi_UnkMotion2_Phys = 0x802D1620;
constexpr u32 itNevrasi_UnkMotion2_Coll = 0x802D16CC;
constexpr u32 it_802D16D4 = 0x802D16D4;
constexpr u32 itNevrasi_UnkMotion3_Anim = 0x802D1720;
constexpr u32 itNevrasi_UnkMotion3_Phys = 0x802D17B0;
constexpr u32 itNevrasi_UnkMotion3_Coll = 0x802D1828;
constexpr u32 it_802D1830 = 0x802D1830;
constexpr u32 itNevrasi_UnkMotion4_Anim = 0x802D1930;
constexpr u32 itNevrasi_UnkMotion4_Phys = 0x802D19C0;
constexpr u32 itNevrasi_UnkMotion4_Coll = 0x802D1A3C;
constexpr u32 it_802D1A44 = 0x802D1A44;
constexpr u32 itNevrasi_UnkMotion5_Anim = 0x802D1B30;
constexpr u32 itNevrasi_UnkMotion5_Phys = 0x802D1B94;
constexpr u32 itNevrasi_UnkMotion5_Coll = 0x802D1BB4;
constexpr u32 it_802D1BBC = 0x802D1BBC;
constexpr u32 it_802D1D40 = 0x802D1D40;
constexpr u32 it_802D1DB4 = 0x802D1DB4;
constexpr u32 it_802D1DD8 = 0x802D1DD8;
constexpr u32 it_802D1E64 = 0x802D1E64;
constexpr u32 it_802D1E8C = 0x802D1E8C;
constexpr u32 it_802D1F64 = 0x802D1F64;
constexpr u32 it_802D208C = 0x802D208C;
constexpr u32 itNevrasi_Logic39_Spawned = 0x802D2308;
constexpr u32 itNevrasi_Logic40_Spawned = 0x802D234C;
constexpr u32 itNevrasi_Logic41_Spawned = 0x802D2390;
constexpr u32 it_802D23D4 = 0x802D23D4;
constexpr u32 it_802D23F4 = 0x802D23F4;
constexpr u32 it_802D246C = 0x802D246C;
constexpr u32 it_802D24A0 = 0x802D24A0;
constexpr u32 it_802D24FC = 0x802D24FC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Rand = 0x803804F8;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// The creature's attribute block (kind data +4).
namespace attr {
constexpr u32 scale = 0x00;          // f32, the release start scale
constexpr u32 rise_start = 0x04;     // f32, negated: the rise's first speed term
constexpr u32 rise_gain = 0x08;      // f32, per frame while the rise animation runs
constexpr u32 rise_gain_end = 0x0C;  // f32, per frame after it
constexpr u32 cross_speed = 0x10;    // f32, velocity z of the crossing
constexpr u32 cross_frames = 0x14;   // s32
constexpr u32 descent_gain = 0x18;   // f32
// Speeds lie at 0x1C, 0x24 and 0x2C and the volley rates between them at 0x20, 0x28 and 0x30, so
// the three pairs end exactly where wander_wide begins at 0x34.
constexpr u32 launch_speed = 0x1C;   // f32 per kind, 8 bytes apart, each followed by its volley rate
// The difference between this and wander_narrow becomes the bound of the random draw in
// it_802D208C, so this one has to be the larger for the bound to be positive.
constexpr u32 wander_wide = 0x34;    // f32, larger heading deviation
constexpr u32 wander_narrow = 0x38;  // f32, smaller heading deviation
constexpr u32 wander_step = 0x3C;    // f32
constexpr u32 wander_radius = 0x40;  // f32, also the first aim point's height
}  // namespace attr

// The projectiles' attribute block.
namespace shot_attr {
constexpr u32 life = 0x00;        // f32 frames
// Indexed by kind minus 200, four bytes apart: kind 202 reads 0x0C.
constexpr u32 depth_gain = 0x04;  // f32 per kind 200, 201, 202
}  // namespace shot_attr

// The creature's own words.
constexpr u32 kCrossCount = 0xE34;  // s32
// Serves twice after the spawn: its height is the target of the descent, and the whole point is
// the centre of the circle the aim point may wander in.
constexpr u32 kStart = 0xE38;       // Vec3, the position at spawn
constexpr u32 kLaunch = 0xE44;      // Vec3, joint 25's world position in the volley
// Its meaning depends on the state. In state 2 it is an acceleration, added to velocity y; in
// state 4 it is the vertical velocity itself.
constexpr u32 kSpeedTerm = 0xE50;   // f32
// Three accumulators at 0xE54, 0xE58 and 0xE5C, filling the space up to kAim. A shot costs 1.0,
// see volley_due.
constexpr u32 kVolley = 0xE54;      // f32 per kind 200, 201, 202
constexpr u32 kAim = 0xE60;         // Vec3
// The random deviation of a shot is not stored here, so deviations do not add up from shot to
// shot. Only a rejected aim candidate changes it, by 180.
constexpr u32 kHeading = 0xE78;     // s32, base heading of the wander

// A byte offset into a table of 4-byte pointers: 25 * 4 = 0x64.
constexpr u32 kLaunchJoint = 0x64;  // joint 25 of the joint table
constexpr u32 kFirstShotKind = 200;
constexpr u32 kShotKinds = 3;
// Not matched to the kinds: one of the three is picked at random when a kind 200 shot is launched.
constexpr u32 kShotSounds[kShotKinds] = {0x274D, 0x274E, 0x274F};
constexpr u32 kSoundVolume = 0x7F, kSoundPan = 0x40;
constexpr u32 kShotEffects[kShotKinds] = {1125, 1126, 1127};

// Prepares the words that the later states rely on. The start point has to be taken before
// anything moves the creature. The crossing count is loaded here and nowhere else, so one spawn
// gives one crossing. xDAC at zero holds the volley back, and the blast check stays off until
// state 5 because the rise deliberately passes the top blast zone.
void it_2725_Logic17_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  copy_words(cpu, ip + kStart, ip + it::pos, 12);
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + it::xDAC, 0);
  set_word(cpu, ip + kCrossCount, word(cpu, attrs + attr::cross_frames));
  set_flag(cpu, ip, it::blast_check, false);
  call_from<kBody, at::it_802D1D40>(cpu, {gobj});
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::scale)});
  store_f32(cpu, ip + kSpeedTerm, 0.0);
}

void itNevrasi_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027A160>(cpu, {jobj_child_or_null(cpu, gobj_object(cpu, gobj)), ip});
  // it_80272C6C returns 0 once the animation has ended, and that moves the creature from state 1
  // to the rise. The value returned to the caller is 0 either way.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) call_from<kBody, at::it_802D1580>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void it_802D1580(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The rise starts with a negative acceleration, given a positive rise_start, so the creature can
  // dip before it climbs. It is set before state 2 is entered, and the physics callback then
  // raises it on each call.
  store_f32(cpu, ip + kSpeedTerm, ppc::fneg(f32_at(cpu, attrs + attr::rise_start)));
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 2);
}

void itNevrasi_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The end of the animation is not acted on here. The physics callback tests for it to choose the
  // gain, and state 2 is left by height, not by time.
  call_from<kBody, at::it_8027A160>(cpu, {jobj_child_or_null(cpu, gobj_object(cpu, gobj)), ip});
  cpu.regs.gpr[3] = 0;
}

// Integrates twice: the gain raises the speed term, and the term raises velocity y. With a term of
// -0.3, a gain of 0.1 and a velocity starting at 0, the terms -0.2, -0.1, 0, 0.1, 0.2 give
// velocities -0.2, -0.3, -0.3, -0.2, 0, and the climb begins on the next call.
void itNevrasi_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  const bool running = call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0;
  const f64 term = f32_at(cpu, ip + kSpeedTerm);
  const f64 gain = f32_at(cpu, attrs + (running ? attr::rise_gain : attr::rise_gain_end));
  store_f32(cpu, ip + kSpeedTerm, ppc::fadds(term, gain));
  store_f32(cpu, ip + it::vel + 4, ppc::fadds(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + kSpeedTerm)));
  call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
  // The blast zone height comes back in f1, so it has to be read before another guest call
  // replaces it. Velocity y is cleared on leaving because the crossing writes velocity z alone,
  // and the climb would otherwise carry on through it.
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::pos + 4), cpu.regs.fpr[1].ps0)) {
    store_f32(cpu, ip + it::vel + 4, 0.0);
    call_from<kBody, at::it_802D16D4>(cpu, {gobj});
  }
}

// The looping states' animation callbacks: the root motion, and at the end
// of the animation the state entered again.
template <u32 State, bool RootFirst>
void restart_at_end(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  u32 root, ip;
  // The flag changes just the order of the two guest reads. Both branches end with the same root
  // and item pointers.
  if constexpr (RootFirst) {
    root = gobj_object(cpu, gobj);
    ip = gobj_user_data(cpu, gobj);
  } else {
    ip = gobj_user_data(cpu, gobj);
    root = gobj_object(cpu, gobj);
  }
  call_from<kBody, at::it_8027A160>(cpu, {jobj_child_or_null(cpu, root), ip});
  // Entering the state again restarts the animation, while the crossing count and the speed term
  // are not written here. Motion therefore carries on across a restart, and the physics callbacks
  // alone decide when states 3 and 4 end.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0)
    creature::enter_state_pausing_effects_steps(cpu, gobj, gobj_user_data(cpu, gobj), State);
  cpu.regs.gpr[3] = 0;
}

// Tests the count as it was before the decrement. With cross_frames at 3, the calls that find 3, 2
// and 1 set velocity z; the fourth finds 0, clears it and starts the descent. A count of 0 skips
// the crossing. The test is for exactly zero, so the attribute must not be negative.
void itNevrasi_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  const u32 count = word(cpu, ip + kCrossCount);
  set_word(cpu, ip + kCrossCount, word(cpu, ip + kCrossCount) - 1);
  if (count != 0) {
    store_f32(cpu, ip + it::vel + 8, f32_at(cpu, attrs + attr::cross_speed));
    return;
  }
  store_f32(cpu, ip + it::vel + 8, 0.0);
  call_from<kBody, at::it_802D1830>(cpu, {gobj});
}

// The descent's first speed term: the vertical speed that, gaining a per
// frame, comes to rest about d above the start point.
void it_802D1830(Cpu& cpu) {
  // Solves w * (w + a) = 2 * a * d for the positive root w, the speed whose series w, w - a, w -
  // 2a and so on adds up to d. For d = 10 and a = 1: r = 80 + 1 = 81, s = 9, w = (-1 + 9) / 2 = 4,
  // and 4 + 3 + 2 + 1 = 10. The term is stored as -4, since down is negative.
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 4);
  const f64 d = ppc::fsubs(f32_at(cpu, ip + it::pos + 4), f32_at(cpu, ip + kStart + 4));
  const f64 a = f32_at(cpu, attrs + attr::descent_gain);
  const f64 p = ppc::fmuls(8.0, a), q = ppc::fmuls(a, a);
  // fnmsubs gives -(p * -d - q), which is 8ad + a * a rounded once. Writing it as a separate
  // multiply and add could change the last bit of the result.
  const f64 r = ppc::fnmsubs(p, ppc::fneg(d), q);
  const f64 s = guest_sqrtf_accurate(r);
  const f64 w = ppc::fdivs(ppc::fadds(ppc::fneg(a), s), 2.0);
  store_f32(cpu, ip + kSpeedTerm, ppc::fneg(w));
}

// The gain is added before the term is used. A stored term of -4 with a gain of 1 gives velocities
// -3, -2, -1 and 0; the fifth call reaches 1, which is replaced by 0 as state 5 begins.
// descent_gain has to be positive, because a term above zero is the sole way out of this state.
void itNevrasi_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  store_f32(cpu, ip + kSpeedTerm, ppc::fadds(f32_at(cpu, ip + kSpeedTerm), f32_at(cpu, attrs + attr::descent_gain)));
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, ip + kSpeedTerm));
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel + 4), 0.0)) {
    store_f32(cpu, ip + it::vel + 4, 0.0);
    call_from<kBody, at::it_802D1A44>(cpu, {gobj});
  }
}

// Sets up the volley once, on entering state 5. The launch point is sampled from the joint here
// and not refreshed, so later shots leave from the same point even if the animation moves the
// joint.
void it_802D1A44(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 5);
  // Staggered starts keep the kinds from firing together. With a rate of 0.25 for all three, kind
  // 200 fires on the first counted call (1.25), kind 201 on the second (0.7, 0.95, 1.2) and kind
  // 202 on the third (0.4, 0.65, 0.9, 1.15).
  store_f32(cpu, ip + kVolley, 1.0);
  store_f32(cpu, ip + kVolley + 4, 0.699999988079071);
  store_f32(cpu, ip + kVolley + 8, 0.4000000059604645);
  const u32 point = cpu.regs.gpr[1] + 0x10;
  call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, word(cpu, ip + it::joint_table) + kLaunchJoint), 0, point});
  copy_words(cpu, ip + kAim, ip + kStart, 12);
  // Puts the first aim point straight above the start point at exactly wander_radius, on the edge
  // of the permitted circle. The first shot already steps away from it, because the step is made
  // before the direction is taken.
  store_f32(cpu, ip + kAim + 4, ppc::fadds(f32_at(cpu, ip + kAim + 4), f32_at(cpu, attrs + attr::wander_radius)));
  copy_words(cpu, ip + kLaunch, point, 12);
  set_word(cpu, ip + kHeading, 0);
  // Installs the volley routine as a hook of this state. From here on the blast check that the
  // spawn switched off applies again.
  set_word(cpu, ip + it::state_hooks, at::it_802D1BBC);
  set_flag(cpu, ip, it::blast_check, true);
}

void itNevrasi_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027A160>(cpu, {jobj_child_or_null(cpu, root), ip});
  // Unlike the callbacks of states 1 to 4, which return 0, this one returns 1 once the animation
  // has ended.
  cpu.regs.gpr[3] = call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0 ? 1 : 0;
}

// An accumulator that has reached 1.0 gives up 1.0 (in double precision,
// then rounded) and launches one shot of its kind.
bool volley_due(Cpu& cpu, u32 accumulator) {
  // Keeps the remainder, so the average rate is exact even when it does not divide 1.0. From 1.0
  // with a rate of 0.25, the first call sees 1.25, fires and leaves 0.25; the next shot comes on
  // the fourth call, at 1.0. At most one shot is taken per test, and any further excess waits for
  // the next call.
  if (!fcmp_greater_or_equal(cpu.regs, f32_at(cpu, accumulator), 1.0)) return false;
  store_f32(cpu, accumulator, ppc::frsp(ppc::fsub(f32_at(cpu, accumulator), 1.0)));
  return true;
}

// K picks both the kind and its speed: K = 2 launches kind 202 with the speed at 0x1C + 16 = 0x2C.
template <u32 K>
void launch_shot(Cpu& cpu, u32 gobj, u32 attrs) {
  call_with_floats(cpu, at::it_802D1E8C, {gobj, kFirstShotKind + K}, {f32_at(cpu, attrs + attr::launch_speed + 8 * K)},
                   K);
}

void it_802D1BBC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // While xDAC is zero the accumulators stand still too, so waiting does not build up a burst of
  // shots.
  if (word(cpu, ip + it::xDAC) == 0) return;
  const u32 attrs = item::kind_attrs(cpu, ip);
  // All three accumulators advance before any shot is launched. The offset launch_speed + 4 + 8 *
  // k is the rate that follows the speed of kind k.
  for (u32 k = 0; k < kShotKinds; ++k) {
    const u32 acc = ip + kVolley + 4 * k;
    store_f32(cpu, acc, ppc::fadds(f32_at(cpu, acc), f32_at(cpu, attrs + attr::launch_speed + 4 + 8 * k)));
  }
  if (volley_due(cpu, ip + kVolley)) {
    launch_shot<0>(cpu, gobj, attrs);
    const u32 pick = call_from<kBody, at::TUL_Randi>(cpu, {3});
    // The sound goes with kind 200 shots only. The range test guards the index into the
    // three-entry table; a larger pick would play nothing.
    if (pick < kShotKinds) call_at_site(cpu, at::Item_8026AE84, pick, {ip, kShotSounds[pick], kSoundVolume, kSoundPan});
  }
  if (volley_due(cpu, ip + kVolley + 4)) launch_shot<1>(cpu, gobj, attrs);
  if (volley_due(cpu, ip + kVolley + 8)) launch_shot<2>(cpu, gobj, attrs);
}

// Moves the creature on to state 1 once it_8027A09C returns something other than 0; until then it
// changes nothing. The flag is set after the state change, on the state just entered.
void it_802D1DD8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  const u32 ip = gobj_user_data(cpu, gobj);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  set_flag(cpu, ip, it::vel_env_refreshed, true);
}

// A shot of the kind from the launch point towards the next aim point.
void it_802D1E8C(Cpu& cpu) {
  // Builds the spawn description in the guest stack frame, with the velocity vector at +0x08 and
  // the description from +0x24. Kind and speed are copied out of r4 and f1 first, because the
  // calls below reuse those registers.
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 gobj = cpu.regs.gpr[3], kind = cpu.regs.gpr[4];
  const f64 speed = cpu.regs.fpr[1].ps0;
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 velocity = cpu.regs.gpr[1] + 0x08, desc = cpu.regs.gpr[1] + 0x24;
  namespace d = item_spawn_desc;
  copy_words(cpu, desc + d::pos, ip + kLaunch, 12);
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, desc + d::x14});
  store_f32(cpu, desc + d::facing, f32_at(cpu, ip + it::facing));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  // This call also moves the shared aim point one step, so shots of the three kinds follow a
  // single wandering path in launch order.
  call_with_floats(cpu, at::it_802D1F64, {velocity, gobj}, {speed});
  copy_words(cpu, desc + d::vel, velocity, 12);
  set_word(cpu, desc + d::kind, kind);
  // The shot takes over the creature's owner, while the creature itself goes into x04.
  set_word(cpu, desc + d::owner, word(cpu, ip + it::owner));
  set_word(cpu, desc + d::x04, gobj);
  rt::write8(cpu, desc + d::x44, u8(rt::read8(cpu, desc + d::x44) | 0x80));
  set_word(cpu, desc + d::hit_group, 0);
  call_from<kBody, at::Item_80268B18>(cpu, {desc});
}

// The aim direction scaled to the launch speed.
void it_802D1F64(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 out = cpu.regs.gpr[3], gobj = cpu.regs.gpr[4];
  const f64 speed = cpu.regs.fpr[1].ps0;
  const u32 ip = gobj_user_data(cpu, gobj), local = cpu.regs.gpr[1] + 0x08;
  // Has to come first: it rewrites kAim, which both the vector difference and the length below
  // read.
  call_from<kBody, at::it_802D208C>(cpu, {gobj});
  call_from<kBody, at::lbVector_Diff>(cpu, {ip + kAim, ip + kLaunch, local});
  f64 sq[3];
  for (u32 i = 0; i < 3; ++i) {
    const f64 delta = ppc::fsubs(f32_at(cpu, ip + kAim + 4 * i), f32_at(cpu, ip + kLaunch + 4 * i));
    sq[i] = delta;
  }
  for (f64& v : sq) v = ppc::fmuls(v, v);
  const f64 sum = ppc::fadds(sq[2], ppc::fadds(sq[0], sq[1]));
  // Dividing by length / speed gives a vector of length speed. A difference of (3, 4, 0) with
  // speed 2 gives t = 5 / 2 = 2.5 and the velocity (1.2, 1.6, 0), whose length is 2. Speed and
  // distance both have to be nonzero.
  const f64 t = ppc::fdivs(guest_sqrtf(sum), speed);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, local + 4 * i, ppc::fdivs(f32_at(cpu, local + 4 * i), t));
  copy_words(cpu, out, local, 12);
}

// The aim point's random step, its frame as the guest code keeps it: the
// saved registers, the conversions' slots and the candidate point.
namespace wander {
constexpr u32 C = 0x804DD488;   // f64, the integer-to-single bias
constexpr u32 K1 = 0x804DD468;  // f32, deviation bounds to heading units
constexpr u32 K2 = 0x804DD480;  // f32, heading units to radians
constexpr u32 K3 = 0x804DD450;  // f32, least squared distance given a root
constexpr u32 H = 0x804DD458;   // f64, the root steps' half
constexpr u32 T = 0x804DD460;   // f64, the root steps' three

// The frame is full to the end: conversion slots at 40, 48 and 56, four 4-byte registers from 64,
// and seven 8-byte registers from 80, with 80 + 7 * 8 = 136. The low words of the slots are
// therefore at 44, 52 and 60.
constexpr u32 kSize = 136;
constexpr u32 kDistance = 20, kCandidate = 24;
constexpr u32 kSlot40 = 40, kSlot48 = 48, kSlot56 = 56;
constexpr u32 kSavedGprs = 64, kSavedFprs = 80;
// A double with this high word equals 2^52 plus its low word. Flipping the top bit of a signed
// integer adds 2^31, so taking away the matching bias leaves the integer: 5 becomes the low word
// 0x80000005 and comes back as 5.0.
constexpr u32 kMagic = 0x43300000;
}  // namespace wander

f64 magic_minus(Cpu& cpu, u32 slot, f64 bias) { return ppc::fsubs(f64_at(cpu, cpu.regs.gpr[1] + slot), bias); }

// Truncates toward zero, so -2.7 gives -2. The result passes through a guest stack slot and
// overwrites all 8 bytes of it, so a value built in that slot has to be read before this is
// called.
i32 fctiwz_through(Cpu& cpu, u32 slot, f64 x) {
  const u32 ea = cpu.regs.gpr[1] + slot;
  rt::write64(cpu, ea, ppc::bits_of(ppc::fctiwz(x)));
  return i32(word(cpu, ea + 4));
}

// Chooses the next aim point: one step of wander_step from the current one, at the base heading
// plus or minus a random deviation, drawn again until the result lies within wander_radius of the
// start point. It keeps its own guest frame, so the registers it saves on entry must all be
// restored before the frame is left.
void it_802D208C(Cpu& cpu) {
  namespace w = wander;
  rt::Regs& r = cpu.regs;
  // The calls in the loop change the link register, so the return address is taken now for
  // leave_block_port.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, w::kSize);
  for (u32 n = 31; n >= 25; --n) save_fpr(cpu, n, w::kSavedFprs + 8 * (n - 25));
  save_gpr(cpu, 31, 76);
  save_gpr(cpu, 30, 72);
  // r30 may be overwritten here because its old value was saved on the line before. The same
  // order, save and then set, holds for the other registers used below.
  r.gpr[30] = w::kMagic;
  save_gpr(cpu, 29, 68);
  save_gpr(cpu, 28, 64);
  const u32 sp = r.gpr[1];
  const u32 ip = gobj_user_data(cpu, r.gpr[3]);
  r.gpr[31] = ip;
  const f64 c = sda2_f64(cpu, w::C);
  const f64 k1 = sda2_f32(cpu, w::K1);
  const u32 attrs = item::kind_attrs(cpu, ip);
  r.gpr[28] = attrs;
  const f64 k2 = sda2_f32(cpu, w::K2), k3 = sda2_f32(cpu, w::K3), h = sda2_f64(cpu, w::H), t = sda2_f64(cpu, w::T);
  // lfd fills only the first half of a register, lfs both.
  r.fpr[27].ps0 = c;
  r.fpr[28] = {k1, k1};
  r.fpr[29] = {k2, k2};
  r.fpr[30] = {k3, k3};
  r.fpr[31].ps0 = h;
  r.fpr[26].ps0 = t;
  for (;;) {
    const f64 span =
        ppc::fmuls(ppc::fsubs(f32_at(cpu, attrs + attr::wander_wide), f32_at(cpu, attrs + attr::wander_narrow)), k1);
    // The bound of the draw is the width of the band between the two deviations, so one random
    // number serves either side.
    const i32 n = fctiwz_through(cpu, w::kSlot56, span);
    const u32 rnd = call_from<kBody, at::TUL_Randi>(cpu, {u32(n)});
    r.gpr[29] = rnd;
    const u32 p = call_from<kBody, at::TUL_Rand>(cpu);
    i32 a;
    const u32 heading = word(cpu, ip + kHeading);
    // An odd draw turns to the negative side, an even one to the positive. With bounds of 60 and
    // 20 in heading units, heading 0 and rnd 10, odd gives 0 - 60 + 10 = -50 and even gives 0 + 20
    // + 10 = 30. Either way the deviation keeps at least the narrow bound away from the base
    // heading.
    if (remainder_by_two(r, p) != 0) {
      set_word(cpu, sp + 60, rnd ^ 0x80000000u);
      const f64 b = f32_at(cpu, attrs + attr::wander_wide);
      set_word(cpu, sp + 52, heading ^ 0x80000000u);
      set_word(cpu, sp + 48, w::kMagic);
      const f64 base = f64_at(cpu, sp + w::kSlot48);
      set_word(cpu, sp + 56, w::kMagic);
      const f64 e = ppc::fsubs(base, c);
      const f64 rr = magic_minus(cpu, w::kSlot56, c);
      const f64 v = ppc::fadds(rr, ppc::fnmsubs(b, k1, e));
      a = fctiwz_through(cpu, w::kSlot40, v);
    } else {
      set_word(cpu, sp + 44, rnd ^ 0x80000000u);
      const f64 b = f32_at(cpu, attrs + attr::wander_narrow);
      set_word(cpu, sp + 52, heading ^ 0x80000000u);
      set_word(cpu, sp + 48, w::kMagic);
      const f64 base = f64_at(cpu, sp + w::kSlot48);
      set_word(cpu, sp + 40, w::kMagic);
      const f64 e = ppc::fsubs(base, c);
      const f64 rr = magic_minus(cpu, w::kSlot40, c);
      const f64 v = ppc::fadds(rr, ppc::fmadds(b, k1, e));
      a = fctiwz_through(cpu, w::kSlot56, v);
    }
    set_word(cpu, sp + 44, u32(a) ^ 0x80000000u);
    // The candidate starts as a copy of the aim point, so a rejected try leaves kAim untouched.
    // Its z is copied unchanged: the wander stays in the x-y plane at the depth of the start
    // point.
    const u32 aim_x = word(cpu, ip + kAim), aim_y = word(cpu, ip + kAim + 4);
    set_word(cpu, sp + 40, w::kMagic);
    const f64 angle_units = f64_at(cpu, sp + w::kSlot40);
    set_word(cpu, sp + w::kCandidate, aim_x);
    const f64 hu = ppc::fsubs(angle_units, c);
    set_word(cpu, sp + w::kCandidate + 4, aim_y);
    const f64 theta = ppc::fmuls(k2, hu);
    // The angle is kept in a saved register because cosf returns in f1 and sinf needs the same
    // angle afterwards.
    r.fpr[25] = {theta, theta};
    set_word(cpu, sp + w::kCandidate + 8, word(cpu, ip + kAim + 8));
    call_with_floats(cpu, at::cosf, {}, {theta});
    const f64 x = ppc::fmadds(f32_at(cpu, attrs + attr::wander_step), r.fpr[1].ps0, f32_at(cpu, sp + w::kCandidate));
    store_f32(cpu, sp + w::kCandidate, x);
    call_with_floats(cpu, at::sinf, {}, {theta});
    const f64 y =
        ppc::fmadds(f32_at(cpu, attrs + attr::wander_step), r.fpr[1].ps0, f32_at(cpu, sp + w::kCandidate + 4));
    store_f32(cpu, sp + w::kCandidate + 4, y);
    const f64 dx = ppc::fsubs(f32_at(cpu, ip + kStart), f32_at(cpu, sp + w::kCandidate));
    const f64 dy = ppc::fsubs(f32_at(cpu, ip + kStart + 4), f32_at(cpu, sp + w::kCandidate + 4));
    const f64 dz = ppc::fsubs(f32_at(cpu, ip + kStart + 8), f32_at(cpu, sp + w::kCandidate + 8));
    const f64 d2 = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
    f64 distance = d2;
    // For a squared distance no greater than K3 the root is skipped and the square itself is
    // compared with the radius.
    if (fcmp_greater(r, d2, k3)) {
      store_f32(cpu, sp + w::kDistance, refine_sqrtf(d2, 3, h, t));
      distance = f32_at(cpu, sp + w::kDistance);
    }
    // A candidate exactly on the radius is accepted. With the start at (0, 0), radius 10, aim (0,
    // 10) and step 2, an angle with cosine 0.866 and sine 0.5 gives (1.73, 11), 11.1 away and
    // rejected; the opposite angle gives (-1.73, 9), 9.2 away and kept.
    if (!fcmp_greater(r, distance, f32_at(cpu, attrs + attr::wander_radius))) break;
    // The turned heading is stored in the item, so later shots go on from it and the path tends to
    // head back from the edge it met.
    set_word(cpu, ip + kHeading, word(cpu, ip + kHeading) + 180);
  }
  const u32 cx = word(cpu, sp + w::kCandidate), cy = word(cpu, sp + w::kCandidate + 4);
  set_word(cpu, ip + kAim, cx);
  set_word(cpu, ip + kAim + 4, cy);
  set_word(cpu, ip + kAim + 8, word(cpu, sp + w::kCandidate + 8));
  // The registers are read back from the guest stack, so this has to happen while the frame still
  // exists.
  for (u32 n = 31; n >= 25; --n) restore_fpr(cpu, n, w::kSavedFprs + 8 * (n - 25));
  restore_gprs(cpu, 28, w::kSavedGprs);
  leave_frame(cpu, w::kSize);
  leave_block_port(cpu, entry_lr);
}

// Shared spawn callback of the three projectile kinds, which differ here only in the effect number
// given as the template argument. The common start-up follows in it_802D23F4.
template <u32 Effect>
void shot_spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], root = gobj_object(cpu, gobj);
  call_with_floats(cpu, at::it_8027ADEC, {Effect, gobj, root}, {0.800000011920929});
  call_from<kBody, at::it_802D23F4>(cpu, {gobj});
}

// The item here is the projectile, so its attributes are read with the shot_attr offsets and state
// 0 is the projectile's own, not the creature's.
void it_802D23F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, attrs + shot_attr::life));
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// Multiplies rather than adds, so the depth speed changes geometrically: with a gain of 0.5, a
// speed of 4 becomes 2, 1, 0.5 on successive calls. x and y are left alone. A kind outside 200 to
// 202 finds no gain and has its depth speed set to 0.
void it_802D24A0(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  const u32 kind = word(cpu, ip + it::kind);
  f64 gain = 0.0;
  for (u32 k = kShotKinds; k-- > 0;) {
    if (kind == kFirstShotKind + k) {
      gain = f32_at(cpu, attrs + shot_attr::depth_gain + 4 * k);
      break;
    }
  }
  store_f32(cpu, ip + it::vel + 8, ppc::fmuls(f32_at(cpu, ip + it::vel + 8), gain));
}

namespace rk = rt::return_kind;

// Pairs each guest address with its host function and states whether a result is left in r3.
// Several entries are shared creature callbacks or template instances, so some addresses have no
// function of their own above.
constexpr Port kPorts[] = {
    {at::it_2725_Logic17_Spawned, it_2725_Logic17_Spawned, rk::none},
    {at::it_802D14D0, creature::returns_at_once, rk::none},
    {at::itNevrasi_Logic17_EvtUnk, creature::forget_departing, rk::none},
    {at::itNevrasi_UnkMotion1_Anim, itNevrasi_UnkMotion1_Anim, rk::r3},
    {at::itNevrasi_UnkMotion1_Phys, creature::root_motion_velocity, rk::none},
    {at::itNevrasi_UnkMotion1_Coll, creature::returns_zero, rk::r3},
    {at::it_802D1580, it_802D1580, rk::none},
    {at::itNevrasi_UnkMotion2_Anim, itNevrasi_UnkMotion2_Anim, rk::r3},
    {at::itNevrasi_UnkMotion2_Phys, itNevrasi_UnkMotion2_Phys, rk::none},
    {at::itNevrasi_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::it_802D16D4, creature::enter_state_pausing_effects<3>, rk::none},
    {at::itNevrasi_UnkMotion3_Anim, restart_at_end<3, true>, rk::r3},
    {at::itNevrasi_UnkMotion3_Phys, itNevrasi_UnkMotion3_Phys, rk::none},
    {at::itNevrasi_UnkMotion3_Coll, creature::returns_zero, rk::r3},
    {at::it_802D1830, it_802D1830, rk::none},
    {at::itNevrasi_UnkMotion4_Anim, restart_at_end<4, false>, rk::r3},
    {at::itNevrasi_UnkMotion4_Phys, itNevrasi_UnkMotion4_Phys, rk::none},
    {at::itNevrasi_UnkMotion4_Coll, creature::returns_zero, rk::r3},
    {at::it_802D1A44, it_802D1A44, rk::none},
    {at::itNevrasi_UnkMotion5_Anim, itNevrasi_UnkMotion5_Anim, rk::r3},
    {at::itNevrasi_UnkMotion5_Phys, creature::root_motion_velocity, rk::none},
    {at::itNevrasi_UnkMotion5_Coll, creature::returns_zero, rk::r3},
    {at::it_802D1BBC, it_802D1BBC, rk::none},
    {at::it_802D1D40, creature::airborne_enter_state0_posed, rk::none},
    {at::it_802D1DB4, creature::grow_in, rk::r3},
    {at::it_802D1DD8, it_802D1DD8, rk::none},
    {at::it_802D1E64, creature::release_landing_step<at::it_802D14D0>, rk::r3},
    {at::it_802D1E8C, it_802D1E8C, rk::r3},
    {at::it_802D1F64, it_802D1F64, rk::none},
    {at::it_802D208C, it_802D208C, rk::none},
    {at::itNevrasi_Logic39_Spawned, shot_spawned<kShotEffects[0]>, rk::none},
    {at::itNevrasi_Logic40_Spawned, shot_spawned<kShotEffects[1]>, rk::none},
    {at::itNevrasi_Logic41_Spawned, shot_spawned<kShotEffects[2]>, rk::none},
    {at::it_802D23D4, creature::forget_departing, rk::none},
    {at::it_802D23F4, it_802D23F4, rk::none},
    {at::it_802D246C, creature::test_then_count_down, rk::r3},
    {at::it_802D24A0, it_802D24A0, rk::none},
    {at::it_802D24FC, creature::air_step_floor_ends, rk::r3},
};
// A new entry has to go in at its place by address; one out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The single name visible outside, since everything else sits in the unnamed namespace. Until it
// has run, these functions are not registered under their guest addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itnevrasi
