// The White bear: a walking enemy that idles, walks, turns at walls and
// edges, now and then jumps and lands heavily, and is hurt, carried, thrown
// and defeated like the other walking enemies. At its head, the Oldplonder's
// held, thrown and defeat states, its blast-zone and freeze-block check and
// the release of its pairing with the freeze block.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/oldplonder.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_coll_facing.h"
#include "game/shared/item_collision_step_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_pass_on_with.h"
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/walking_enemy_defeat.h"

namespace korv::game::tu::u_vantor_it_kinds_itwhitebea {
namespace {

namespace at {
// Guest addresses, in ascending order. Those from it_802E31F8 to it_802E4A24 are the entries
// kPorts fills in; the ones before them and TUL_Randi are called but not provided here. Functions
// of this unit also reach each other through these addresses rather than by a direct C++ call, and
// several addresses are handed to collision steps as callbacks.
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpLib_80056A1C = 0x80056A1C;
constexpr u32 grKrossik_801FA6D8 = 0x801FA6D8;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D6F4 = 0x8026D6F4;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_802750E8 = 0x802750E8;
constexpr u32 it_80275258 = 0x80275258;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027B964 = 0x8027B964;
constexpr u32 it_8027BA54 = 0x8027BA54;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_8027C79C = 0x8027C79C;
constexpr u32 it_8027C824 = 0x8027C824;
constexpr u32 it_2725_Logic9_Destroyed = 0x8027C8B0;
constexpr u32 it_8027C8D0 = 0x8027C8D0;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8027CB3C = 0x8027CB3C;
constexpr u32 it_8027CBA4 = 0x8027CBA4;
constexpr u32 it_8028EC98 = 0x8028EC98;
constexpr u32 it_8028ECE0 = 0x8028ECE0;
constexpr u32 it_8028ECF0 = 0x8028ECF0;
constexpr u32 it_802E31F8 = 0x802E31F8;
constexpr u32 itOldplonder_UnkMotion8_Anim = 0x802E324C;
constexpr u32 itOldplonder_UnkMotion8_Phys = 0x802E32B0;
constexpr u32 it_802E32B4 = 0x802E32B4;
constexpr u32 it_802E3314 = 0x802E3314;
constexpr u32 itOldplonder_UnkMotion9_Anim = 0x802E3364;
constexpr u32 itOldplonder_UnkMotion9_Phys = 0x802E33AC;
constexpr u32 itOldplonder_UnkMotion9_Coll = 0x802E33DC;
constexpr u32 it_802E3400 = 0x802E3400;
constexpr u32 itOldplonder_UnkMotion10_Anim = 0x802E3470;
constexpr u32 itOldplonder_UnkMotion10_Phys = 0x802E34B8;
constexpr u32 itOldplonder_UnkMotion10_Coll = 0x802E34BC;
constexpr u32 it_2725_Logic3_Destroyed = 0x802E34DC;
constexpr u32 it_802E3528 = 0x802E3528;
constexpr u32 itOldplonder_UnkMotion11_Anim = 0x802E3588;
constexpr u32 itOldplonder_UnkMotion11_Phys = 0x802E3590;
constexpr u32 itOldplonder_UnkMotion11_Coll = 0x802E35AC;
constexpr u32 it_802E35CC = 0x802E35CC;
constexpr u32 it_802E3784 = 0x802E3784;
constexpr u32 it_802E37A4 = 0x802E37A4;
constexpr u32 it_802E37BC = 0x802E37BC;
constexpr u32 it_802E3884 = 0x802E3884;
constexpr u32 fn_802E398C = 0x802E398C;
constexpr u32 itWhitebea_UnkMotion0_Anim = 0x802E39C8;
constexpr u32 itWhitebea_UnkMotion0_Phys = 0x802E3A10;
constexpr u32 itWhitebea_UnkMotion0_Coll = 0x802E3A8C;
constexpr u32 it_802E3AC8 = 0x802E3AC8;
constexpr u32 itWhitebea_UnkMotion1_Anim = 0x802E3BB8;
constexpr u32 itWhitebea_UnkMotion1_Phys = 0x802E3C70;
constexpr u32 itWhitebea_UnkMotion1_Coll = 0x802E3D38;
constexpr u32 it_802E3DA0 = 0x802E3DA0;
constexpr u32 itWhitebea_UnkMotion3_Anim = 0x802E3E5C;
constexpr u32 itWhitebea_UnkMotion3_Phys = 0x802E3E64;
constexpr u32 itWhitebea_UnkMotion3_Coll = 0x802E3E94;
constexpr u32 it_802E3ED0 = 0x802E3ED0;
constexpr u32 itWhitebea_UnkMotion4_Anim = 0x802E3FAC;
constexpr u32 itWhitebea_UnkMotion4_Phys = 0x802E4018;
constexpr u32 itWhitebea_UnkMotion4_Coll = 0x802E4040;
constexpr u32 it_802E40A4 = 0x802E40A4;
constexpr u32 it_802E4190 = 0x802E4190;
constexpr u32 itWhitebea_UnkMotion2_Anim = 0x802E41D4;
constexpr u32 itWhitebea_UnkMotion2_Phys = 0x802E432C;
constexpr u32 itWhitebea_UnkMotion2_Coll = 0x802E4330;
constexpr u32 it_802E436C = 0x802E436C;
constexpr u32 itWhitebea_UnkMotion5_Anim = 0x802E43C0;
constexpr u32 itWhitebea_UnkMotion5_Phys = 0x802E4424;
constexpr u32 itWhitebea_UnkMotion5_Coll = 0x802E4428;
constexpr u32 it_802E4464 = 0x802E4464;
constexpr u32 itWhitebea_UnkMotion6_Anim = 0x802E44E4;
constexpr u32 itWhitebea_UnkMotion6_Phys = 0x802E44EC;
constexpr u32 itWhitebea_UnkMotion6_Coll = 0x802E451C;
constexpr u32 it_802E4558 = 0x802E4558;
constexpr u32 itWhitebea_UnkMotion7_Anim = 0x802E45D0;
constexpr u32 itWhitebea_UnkMotion7_Phys = 0x802E464C;
constexpr u32 itWhitebea_UnkMotion7_Coll = 0x802E4650;
constexpr u32 itWhiteBea_Logic9_PickedUp = 0x802E468C;
constexpr u32 itWhitebea_UnkMotion8_Anim = 0x802E46B4;
constexpr u32 itWhitebea_UnkMotion8_Phys = 0x802E46FC;
constexpr u32 it_2725_Logic9_Dropped = 0x802E4700;
constexpr u32 it_2725_Logic9_Thrown = 0x802E47C0;
constexpr u32 itWhitebea_UnkMotion9_Anim = 0x802E4818;
constexpr u32 itWhitebea_UnkMotion9_Phys = 0x802E4860;
constexpr u32 itWhitebea_UnkMotion9_Coll = 0x802E4890;
constexpr u32 it_802E48B4 = 0x802E48B4;
constexpr u32 itWhitebea_UnkMotion10_Anim = 0x802E4914;
constexpr u32 itWhitebea_UnkMotion10_Phys = 0x802E495C;
constexpr u32 itWhitebea_UnkMotion10_Coll = 0x802E4960;
constexpr u32 it_802E4980 = 0x802E4980;
constexpr u32 itWhitebea_UnkMotion11_Anim = 0x802E49E0;
constexpr u32 itWhitebea_UnkMotion11_Phys = 0x802E49E8;
constexpr u32 itWhitebea_UnkMotion11_Coll = 0x802E4A04;
constexpr u32 it_802E4A24 = 0x802E4A24;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace op = oldplonder;
namespace ik = item_kind;
namespace we = walking_enemy;

// The bear's variables, after the walking-enemy block.
namespace var {
// Doubles as the idle's memory of what came before. It is 0 once a walk has run out, which allows
// a jump, and setup, landing and throwing set it to 1, which forces a walk next and is still low
// enough for that walk to draw a new length.
constexpr u32 walk_timer = 0xE10;    // s32, walk frames left
constexpr u32 action_timer = 0xE14;  // s32, the idle's, the turn's and the squat's countdown
constexpr u32 step_timer = 0xE18;    // s32, frames to the next footstep
}  // namespace var

// Its attribute block (kind data +4).
namespace attr {
constexpr u32 stats = 0x00;              // ptr: +0 s32 hit points, +4 f32 walking speed
constexpr u32 carry_speed_scale = 0x04;  // f32
constexpr u32 idle_time_min = 0x08;      // s16
constexpr u32 idle_time_max = 0x0A;      // s16
constexpr u32 walk_time_min = 0x0C;      // s16
constexpr u32 walk_time_max = 0x0E;      // s16
constexpr u32 jump_speed = 0x10;         // f32
constexpr u32 land_idle_time = 0x14;     // s16
// These two offsets are inside the block that the stats pointer leads to, not inside the attribute
// block, so reading them takes a second load.
constexpr u32 stats_hp = 0x00, stats_walk_speed = 0x04;
}  // namespace attr

// The state numbers match the UnkMotion numbers of the callbacks in kPorts. States 10 and 11 are
// also entered for the Oldplonder through shared code, so renumbering them here would send that
// enemy to the wrong state too.
constexpr u32 kIdle = 0, kWalk = 1, kTurn = 2, kFall = 3, kHurt = 4, kJumpSquat = 5, kJump = 6, kLanding = 7, kHeld = 8,
              kTossed = 9, kDefeatTumble = 10, kDefeatFlight = 11;
constexpr u32 kOptions = 2, kHurtOptions = 3, kFlightOptions = 3, kLoop = 0x12;
constexpr u32 kAirborne = 1;
constexpr u32 kJumpSound = 74, kLandSound = 70, kStepSound = 316, kVolume = 127, kPan = 64;
constexpr u32 kNoSound = 0xFFFFFFFF;
// These are values the countdowns start from, and the action comes on the call that finds the
// count used up. A footstep therefore sounds every 15 calls with kStepFrames at 14, and the first
// one on the fifth call with kFirstStep at 4.
constexpr u32 kTurnFrames = 15, kSquatFrames = 20, kFirstStep = 4, kStepFrames = 14;
constexpr u32 kLeaveFrame = 0x30;   // the freeze block's position, in the check's frame
constexpr u32 kSurfaceSlot = 0x18;  // the floor material's word, in the walk animation's frame
// The hurt lift: a knock-back no faster upward than this is raised to it as
// a single; a faster one is scaled by it.
constexpr f64 kHurtLift = 0.2;
// 0.2 rounded to single precision, which is slightly above the double 0.2. The test in it_802E3ED0
// compares with the double while the stored and multiplied value is this single, so merging the
// two constants would change the branch taken by a lift of exactly this value.
constexpr u32 kHurtLiftSingle = 0x3E4CCCCD;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 facing(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(word(cpu, addr)); }
// The halfword is sign-extended before it is widened, so 0xFFFF reads as -1 and not as 65535.
i32 s16_at(Cpu& cpu, u32 addr) { return i32(i16(rt::read16(cpu, addr))); }
bool airborne(Cpu& cpu, u32 ip) { return word(cpu, ip + it::coll_mode) == kAirborne; }
f64 single_lift() { return ppc::single_to_double(kHurtLiftSingle); }

bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }

void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, options});
}

// This changes the stored facing alone. Both callers follow it with item::set_coll_facing so that
// the collision side agrees with the new direction, and a new caller has to do the same.
void flip_facing(Cpu& cpu, u32 ip) { store_f32(cpu, ip + it::facing, ppc::fneg(facing(cpu, ip))); }

// TUL_Randi (|max - min|) + min over two signed halfwords.
u32 draw(Cpu& cpu, u32 min_addr, u32 max_addr) {
  const i32 lo = s16_at(cpu, min_addr), hi = s16_at(cpu, max_addr);
  // The magnitude is what TUL_Randi is given, so its argument is not negative even when the second
  // halfword is the smaller one. With 30 and 90 it gets 60 and 30 is added to the result. The sum
  // is done in u32, where a negative minimum still adds correctly by wrapping.
  const i32 range = hi - lo;
  const u32 r = call_from<kBody, at::TUL_Randi>(cpu, {u32(range < 0 ? -range : range)});
  return r + u32(lo);
}

// The argument k tells apart the sound calls of one function: 0 and 1 where it plays two,
// kSoleSite where it plays one. A sound added to a function needs its own number.
void add_sound(Cpu& cpu, u32 ip, u32 id, u32 k) { call_at_site(cpu, at::Item_8026AE84, k, {ip, id, kVolume, kPan}); }

// --- The Oldplonder's held, thrown and defeat states --------------------

u32 freeze_of(Cpu& cpu, u32 ip) { return word(cpu, ip + op::var::freeze_gobj); }

// The freeze block forgets the enemy, then the enemy the block.
void release_freeze(Cpu& cpu, u32 gobj, u32 ip) {
  // The early return makes a repeated release harmless, since it_802E37A4 leaves the word at 0.
  // The block has to be told first, because its handle is read from the very word that the second
  // call clears.
  if (freeze_of(cpu, ip) == 0) return;
  call_from<kBody, at::it_8028ECE0>(cpu, {freeze_of(cpu, ip)});
  call_from<kBody, at::it_802E37A4>(cpu, {gobj});
}

// The pairing ends before the held state begins, so a carried enemy no longer has a block to push
// or to measure its distance from.
void it_802E31F8(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  release_freeze(cpu, gobj, item_of(cpu, gobj));
  enter_state(cpu, gobj, op::kHeld, kOptions);
}

// The bear's held state uses the plain restart at the animation's end. This one needs its own body
// because it also drops any pairing found at that moment; with none, release_freeze does nothing
// and only the restart remains.
void itOldplonder_UnkMotion8_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  if (animation_ended(cpu, gobj)) {
    release_freeze(cpu, gobj, item_of(cpu, gobj));
    enter_state(cpu, gobj, op::kHeld, kOptions);
  }
}

// Dropped: the holder's release, then the fall with part of the speed.
void it_802E32B4(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CBA4>(cpu, {gobj});
  set_word(cpu, ip + op::var::wait_timer, 0);
  // Just the horizontal component is scaled, and the vertical one stays as it was. A speed of 2.0
  // with a scale of 0.5 goes into the fall as 1.0.
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs_of(cpu, ip) + op::attr::carry_speed_scale)));
  enter_state(cpu, gobj, op::kFall, kOptions);
}

// Unlike the drop above, a throw leaves the velocity unscaled here and goes to the thrown state,
// whose collision callback is it_8027C824 for the Oldplonder and the bear alike.
void it_802E3314(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CB3C>(cpu, {gobj});
  set_word(cpu, ip + op::var::wait_timer, 0);
  enter_state(cpu, gobj, op::kThrown, kOptions);
}

// The defeat launch and the tumbling state, its bounces counted from 0.
void defeat_tumble_steps(Cpu& cpu, u32 gobj, u32 ip) {
  // Shared by it_802E3400 and it_802E48B4. The bounce count is cleared on each entry, so a tumble
  // does not inherit a count from earlier, and the state entered is number 10 for either kind.
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_8027B964>(cpu, {gobj, 0});
  set_word(cpu, ip + item_enemy::bounces, 0);
  enter_state(cpu, gobj, kDefeatTumble, kOptions);
}

// As the bear's tumble, marked to leave at the next blast-zone check.
void it_802E3400(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  // it_802E35CC sets this flag itself when a side is crossed, tests it after the four sides and
  // does not clear it. Setting it beforehand therefore makes that check destroy the enemy wherever
  // it stands.
  set_flag(cpu, ip, it::blast_check, true);
  defeat_tumble_steps(cpu, gobj, ip);
}

void it_2725_Logic3_Destroyed(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  // release_freeze is not used here because it_802E37A4 runs whether or not a block is paired;
  // clearing a word that is already 0 changes nothing. The block is still told first, while its
  // handle can be read, and the shared destruction comes last.
  if (freeze_of(cpu, ip) != 0) call_from<kBody, at::it_8028ECE0>(cpu, {freeze_of(cpu, ip)});
  call_from<kBody, at::it_802E37A4>(cpu, {gobj});
  call_from<kBody, at::it_2725_Logic9_Destroyed>(cpu, {gobj});
}

// Flung toward the camera (the bear's and the Oldplonder's one code).
void it_802E3528(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  // it_802762BC runs both before and after it_8027BA54, which is given the address of the
  // velocity. The trailing 0 and 1 number the two call sites. Both kinds' flight entries in kPorts
  // use this body, hence the bear's own state constant.
  call_from<kBody, at::it_802762BC, 0>(cpu, {ip});
  call_from<kBody, at::it_8027BA54>(cpu, {gobj, ip + it::vel});
  call_from<kBody, at::it_802762BC, 1>(cpu, {ip});
  enter_state(cpu, gobj, kDefeatFlight, kFlightOptions);
}

// Outside a blast zone (or marked to leave) the enemy is destroyed: r3 = 1.
// Otherwise the pairing with the freeze block ends past the release
// distance, and a block within reach is pushed with the enemy's speed.
u32 it_802E35CC(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 ip = item_of(cpu, gobj), a = attrs_of(cpu, ip);
  // Each side's offset against the position read after it; an unordered
  // compare flags nothing.
  const auto beyond = [&](u32 side, u32 axis, bool above) {
    // The stage function takes no arguments here and leaves its result in f1, so the register must
    // be read before another call can overwrite it.
    call_at_site(cpu, side, rt::kSoleSite);
    const f64 offset = cpu.regs.fpr[1].ps0, at_pos = f32_at(cpu, ip + it::pos + axis);
    if (above ? fcmp_less(cpu.regs, offset, at_pos) : fcmp_greater(cpu.regs, offset, at_pos))
      set_flag(cpu, ip, it::blast_check, true);
  };
  // The second argument is a byte offset into the position, 0 for x and 4 for y. With a right side
  // of 200, x = 201 sets the flag and x = 200 does not; with a left side of -200, x = -201 sets
  // it. All four sides are asked even after one has set the flag.
  beyond(at::Stage_GetBlastZoneRightOffset, 0, true);
  beyond(at::Stage_GetBlastZoneLeftOffset, 0, false);
  beyond(at::Stage_GetBlastZoneTopOffset, 4, true);
  beyond(at::Stage_GetBlastZoneBottomOffset, 4, false);
  // On this path the enemy's own freeze word is left alone, since the enemy is being destroyed;
  // only the block has to forget it. Returning at once also keeps the distance code below from
  // using the item after its destruction.
  if (flag(cpu, ip, it::blast_check)) {
    if (freeze_of(cpu, ip) != 0) call_from<kBody, at::it_8028ECE0, 0>(cpu, {freeze_of(cpu, ip)});
    call_from<kBody, at::it_2725_Logic9_Destroyed>(cpu, {gobj});
    return 1;
  }
  if (freeze_of(cpu, ip) == 0) return 0;
  // Scratch space inside this function's guest stack frame, addressed from r1 after frame_enter
  // has run. Three floats from 0x30 end at byte 60 of the 80 reserved, so the frame size and this
  // offset must be changed together.
  const u32 there = cpu.regs.gpr[1] + kLeaveFrame;
  call_from<kBody, at::it_8028ECF0>(cpu, {freeze_of(cpu, ip), there});
  const f64 dx = ppc::fsubs(f32_at(cpu, ip + it::pos), f32_at(cpu, there));
  const f64 dy = ppc::fsubs(f32_at(cpu, ip + it::pos + 4), f32_at(cpu, there + 4));
  const f64 dz = ppc::fsubs(f32_at(cpu, ip + it::pos + 8), f32_at(cpu, there + 8));
  // The squares are summed y first, then x and z by fused multiply-adds that round once each.
  // Another order could change the last bit of the distance. For differences of 3, 4 and 0 the sum
  // goes 16, 25, 25 and the distance is 5.
  f64 s = ppc::fmuls(dy, dy);
  s = ppc::fmadds(dx, dx, s);
  s = ppc::fmadds(dz, dz, s);
  call_with_floats(cpu, at::sqrtf__Ff, {}, {s});
  const f64 dist = cpu.regs.fpr[1].ps0;
  // There are three bands. With a release distance of 30 and a reach of 10, a distance of 35 ends
  // the pairing, 20 leaves it untouched and 8 pushes the block. The release is tested first and so
  // wins if the attributes overlap, and an unordered distance does nothing.
  if (fcmp_greater(cpu.regs, dist, f32_at(cpu, a + op::attr::freeze_release_distance))) {
    call_from<kBody, at::it_8028ECE0, 1>(cpu, {freeze_of(cpu, ip)});
    call_from<kBody, at::it_802E37A4>(cpu, {gobj});
  } else if (fcmp_less_or_equal(cpu.regs, dist, f32_at(cpu, a + op::attr::freeze_offset))) {
    // The lunge has its own push strength and every other state falls back to the walking one. The
    // product keeps the sign of the horizontal speed: -0.5 with a scale of 2.0 gives the block
    // -1.0.
    const u32 scale =
        word(cpu, ip + it::state) == op::kLungePushing ? op::attr::push_scale_lunge : op::attr::push_scale_walk;
    call_with_floats(cpu, at::it_8028EC98, {freeze_of(cpu, ip)},
                     {ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, a + scale))});
  }
  return 0;
}

// r3 = 0 is let through: the freeze block calls it with its owner word.
void it_802E37A4(Cpu& cpu) {
  // Registered directly instead of through a body entry, so it fetches its argument from r3
  // itself. It clears the enemy's side alone; callers in this unit that have a paired block notify
  // it through it_8028ECE0 beforehand.
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj != 0) set_word(cpu, gobj_user_data(cpu, gobj) + op::var::freeze_gobj, 0);
}

// --- The bear ------------------------------------------------------------

void it_802E37BC(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  call_from<kBody, at::it_8026B684>(cpu, {ip + it::pos});
  // The facing comes back in f1 for the item's position and has to be stored before the next line,
  // which reads it again from the item to pass it on.
  store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {facing(cpu, ip)});
  item::set_coll_facing(cpu, ip);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, it::grabbable, false);
  call_from<kBody, at::it_8027542C>(cpu, {gobj});
  call_from<kBody, at::it_80275270>(cpu, {gobj});
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  set_flag(cpu, ip, it::turn_to_facing, true);
  // A value of 1 does two jobs: being nonzero, it makes the first idle choose a walk and not the
  // jump squat, and being below 2, it makes that walk draw a fresh length.
  set_word(cpu, ip + var::walk_timer, 1);
  set_word(cpu, ip + var::action_timer, 0);
  // The bear starts out falling. Its landing callback, fn_802E398C, enters the idle with the
  // action timer still at 0, so the next idle physics call picks the walk without waiting.
  call_from<kBody, at::it_802E3DA0>(cpu, {gobj});
}

// Past the hit points, or hit while tossed, a defeat; otherwise hurt.
void it_802E3884(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 ip = item_of(cpu, gobj);
  // This is the address of the hit-point word, not its value: the pointer at the head of the
  // attribute block plus offset 0.
  const u32 hp = word(cpu, attrs_of(cpu, ip) + attr::stats) + attr::stats_hp;
  // The state number passed last is the one in which a hit defeats the bear whatever its hit
  // points. On a defeat the helper is given both outcomes, the flight at it_802E4980 and the
  // tumble at it_802E48B4.
  if (we::hit_defeats<at::it_802E3884, we::Conversions::in_registers>(cpu, gobj, ip, hp, kTossed))
    we::defeat<at::it_802E4980, at::it_802E48B4>(cpu, gobj, ip);
  else
    call_from<kBody, at::it_802E3ED0>(cpu, {gobj});
}

void fn_802E398C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // The shared call comes before the idle is entered from another state, here as after a walk and
  // after a heavy landing. The action timer is not set, because the fall's start has already
  // zeroed it, and that makes this idle end at the next physics call.
  call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
  enter_state(cpu, gobj, kIdle, kOptions);
}

// The idle counts down; then a walk, or (after a finished walk, one time in
// two) the jump squat.
void itWhitebea_UnkMotion0_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj);
  const u32 left = word(cpu, ip + var::action_timer);
  if (left != 0) {
    // With 3 in the timer, three calls count it down to 0 and return, and the fourth makes the
    // choice. Testing for 0 before subtracting keeps the unsigned count from wrapping.
    set_word(cpu, ip + var::action_timer, left - 1);
    return;
  }
  // The number is drawn before the walk timer is looked at, so one draw is used on each choice
  // even when a walk is already certain. Moving it behind the test would shift the later random
  // results.
  const u32 r = call_from<kBody, at::TUL_Randi>(cpu, {2});
  if (r != 0 || word(cpu, ip + var::walk_timer) != 0)
    call_from<kBody, at::it_802E3AC8>(cpu, {gobj});
  else
    call_from<kBody, at::it_802E436C>(cpu, {gobj});
}

// The walk's start: its speed for the facing, a fresh walk time unless the
// one left lies between 2 and the longest, the first footstep in 4 frames.
// FacingSite numbers the collision-facing call among the holder's own.
template <u32 FacingSite = rt::kSoleSite>
void walk_start_steps(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 a = attrs_of(cpu, ip), stats = word(cpu, a + attr::stats);
  // The facing supplies the sign: a walking speed of 0.5 with a facing of -1 gives -0.5. Any flip
  // must therefore be done before these steps run, as the turn does.
  store_f32(cpu, ip + it::vel, ppc::fmuls(facing(cpu, ip), f32_at(cpu, stats + attr::stats_walk_speed)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {facing(cpu, ip)});
  item::set_coll_facing(cpu, ip, FacingSite);
  call_from<kBody, at::it_802756E0>(cpu, {gobj});
  // The comparison is signed. With a longest walk of 120, a bear that turned with 40 frames left
  // goes on for those 40, while 0, 1 or 121 leads to a new draw. This is how a turn, a fall or a
  // hit interrupts a walk without restarting its length.
  const i32 left = s32_at(cpu, ip + var::walk_timer);
  if (left < 2 || left > s16_at(cpu, a + attr::walk_time_max))
    set_word(cpu, ip + var::walk_timer, draw(cpu, a + attr::walk_time_min, a + attr::walk_time_max));
  set_word(cpu, ip + var::step_timer, kFirstStep);
  enter_state(cpu, gobj, kWalk, kOptions);
}

void it_802E3AC8(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  walk_start_steps(cpu, gobj, item_of(cpu, gobj));
}

// The walk loops; each footstep plays the step sound and the floor's own.
void itWhitebea_UnkMotion1_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = item_of(cpu, gobj);
  // The state is re-entered directly and not through walk_start_steps, so the speed, the remaining
  // walk time and the footstep countdown all carry over from one animation loop to the next.
  if (animation_ended(cpu, gobj)) enter_state(cpu, gobj, kWalk, kLoop);
  if (s32_at(cpu, ip + var::step_timer) < 1) {
    const u32 flags = call_from<kBody, at::mpLineGetFlags>(cpu, {word(cpu, ip + it::contact_line)});
    // The second argument points at a word in this function's guest stack frame, at byte 24 of 40,
    // and the call returns the address at which the floor's sound is then read.
    const u32 surface = call_from<kBody, at::mpLib_80056A1C>(cpu, {flags, cpu.regs.gpr[1] + kSurfaceSlot});
    set_word(cpu, ip + var::step_timer, kStepFrames);
    add_sound(cpu, ip, kStepSound, 0);
    // The floor may have no sound of its own, marked by all bits set; that value must not be
    // passed on as a sound number.
    if (word(cpu, surface) != kNoSound) add_sound(cpu, ip, word(cpu, surface), 1);
  } else {
    set_word(cpu, ip + var::step_timer, word(cpu, ip + var::step_timer) - 1);
  }
}

// The walk time runs out into the idle (its time drawn); the turn test and
// the floor velocity follow in any case.
void itWhitebea_UnkMotion1_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = item_of(cpu, gobj);
  const u32 left = word(cpu, ip + var::walk_timer);
  if (left != 0) {
    set_word(cpu, ip + var::walk_timer, left - 1);
  } else {
    const u32 a = attrs_of(cpu, ip);
    // The walk timer stays at 0 on this path, and that is what later lets the idle choose the jump
    // squat. The idle time has to be written before the state changes hands, since the idle merely
    // counts down what it finds.
    set_word(cpu, ip + var::action_timer, draw(cpu, a + attr::idle_time_min, a + attr::idle_time_max));
    call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
    enter_state(cpu, gobj, kIdle, kOptions);
  }
  // On the frame the walk runs out, a turn found here replaces the idle just entered and
  // overwrites its drawn time with the turn's countdown. The walk after that turn then finds 0
  // frames left and draws a new length.
  if (call_from<kBody, at::it_802750E8>(cpu, {gobj, 2}) != 0) call_from<kBody, at::it_802E4190>(cpu, {gobj});
  call_with_floats(cpu, at::it_8027C8D0, {ip + it::vel, ip + it::coll + 0x154}, {facing(cpu, ip)});
}

u32 itWhitebea_UnkMotion1_Coll(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // A result of 0 sends the bear into the fall. Otherwise it_80276308 gets a second chance to
  // start the turn, besides the turn callback handed to the step itself. Whichever path is taken,
  // the value returned is the one from it_8027C794.
  if (call_from<kBody, at::it_8026D8A4>(cpu, {gobj, at::it_802E4190}) != 0) {
    if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) call_from<kBody, at::it_802E4190>(cpu, {gobj});
  } else {
    call_from<kBody, at::it_802E3DA0>(cpu, {gobj});
  }
  return call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// The fall's start: part of the speed kept, the facing turned to the item
// core's horizontal speed when the two point apart.
template <u32 FacingSite = rt::kSoleSite>
void fall_start_steps(Cpu& cpu, u32 gobj, u32 ip) {
  // The walk timer is deliberately absent from this reset list's effects: a bear that falls with
  // 40 walk frames left lands in an idle of no length, is sent back to walking because the timer
  // is nonzero, and finishes those 40.
  set_word(cpu, ip + var::action_timer, 0);
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs_of(cpu, ip) + attr::carry_speed_scale)));
  // Both tests are strict, so the facing is kept when the core's speed is 0 or a comparison is
  // unordered. A facing of 1 with a speed of -0.3 turns the bear to -1.
  const bool apart =
      (fcmp_greater(cpu.regs, facing(cpu, ip), 0.0) && fcmp_less(cpu.regs, f32_at(cpu, ip + it::vel_add), 0.0)) ||
      (fcmp_less(cpu.regs, facing(cpu, ip), 0.0) && fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel_add), 0.0));
  if (apart) {
    flip_facing(cpu, ip);
    item::set_coll_facing(cpu, ip, FacingSite);
  }
  enter_state(cpu, gobj, kFall, kOptions);
}

void it_802E3DA0(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  fall_start_steps(cpu, gobj, item_of(cpu, gobj));
}

// Hurt: the walking enemies' knock-back, lifted to at least 0.2 (a faster
// lift scaled by 0.2) in the air, slowed to a fifth on the ground; the
// facing from before the hit.
void it_802E3ED0(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC, 0>(cpu, {ip});
  // The callee is given the velocity's address, and its result selects the airborne or the
  // grounded treatment. The airborne path then repeats it_802762BC, which the jump and the tumble
  // also use; the grounded path calls it_802762B0, as the squat and the landing do.
  if (call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel}) != 0) {
    const f64 lift = f32_at(cpu, ip + it::vel + 4);
    if (fcmp_less_or_equal(cpu.regs, lift, kHurtLift))
      set_word(cpu, ip + it::vel + 4, kHurtLiftSingle);
    else
      store_f32(cpu, ip + it::vel + 4, ppc::fmuls(lift, single_lift()));
    call_from<kBody, at::it_802762BC, 1>(cpu, {ip});
  } else {
    call_from<kBody, at::it_802762B0>(cpu, {ip});
    // Horizontal speed only: a knock-back of 1.5 becomes about 0.3.
    store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), single_lift()));
  }
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + it::facing_initial));
  item::set_coll_facing(cpu, ip);
  enter_state(cpu, gobj, kHurt, kHurtOptions);
}

void itWhitebea_UnkMotion4_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  if (animation_ended(cpu, gobj)) {
    // While still in the air the hurt state is entered again, with the ordinary options instead of
    // the ones used at the hit. On the ground the bear goes straight back to walking.
    if (airborne(cpu, item_of(cpu, gobj)))
      enter_state(cpu, gobj, kHurt, kOptions);
    else
      call_from<kBody, at::it_802E40A4>(cpu, {gobj});
  }
}

u32 itWhitebea_UnkMotion4_Coll(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // The mode is read afresh on every call because a knock-back can begin in either one. In the air
  // the callback is the return to the walk, and on the ground it is the start of the fall.
  if (airborne(cpu, item_of(cpu, gobj)))
    call_from<kBody, at::it_8026E414>(cpu, {gobj, at::it_802E40A4});
  else
    call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802E3DA0});
  return call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// The same steps as it_802E3AC8 behind an address of its own, which the hurt state uses both as a
// landing callback and at the end of its animation.
void it_802E40A4(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  walk_start_steps(cpu, gobj, item_of(cpu, gobj));
}

void it_802E4190(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  // The bear stands still while this runs, because the turn's physics callback is empty and the
  // velocity has just been zeroed.
  set_word(cpu, ip + var::action_timer, kTurnFrames);
  enter_state(cpu, gobj, kTurn, kOptions);
}

// The facing flips once, on the frame the countdown is found at 0 (it runs
// on below 0); at the animation's end the walk starts again.
void itWhitebea_UnkMotion2_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 ip = item_of(cpu, gobj);
  // Starting from 15, calls 1 to 15 bring the count to 0 and call 16 flips the facing, then wraps
  // the count to 0xFFFFFFFF so that the test fails from then on. The animation has to last until
  // that sixteenth call for the walk to start in the new direction.
  if (word(cpu, ip + var::action_timer) == 0) {
    flip_facing(cpu, ip);
    item::set_coll_facing(cpu, ip, 0);
  }
  set_word(cpu, ip + var::action_timer, word(cpu, ip + var::action_timer) - 1);
  if (animation_ended(cpu, gobj)) {
    // Clears the wrapped count so that it does not outlive the turn. The 1 below marks the second
    // collision-facing call of this function, the flip's own being 0.
    set_word(cpu, ip + var::action_timer, 0);
    walk_start_steps<1>(cpu, gobj, ip);
  }
}

void it_802E436C(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  enter_state(cpu, gobj, kJumpSquat, kOptions);
  set_word(cpu, ip + var::action_timer, kSquatFrames);
}

void itWhitebea_UnkMotion5_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  // Whichever comes first ends the squat, the animation or the countdown. From 20, twenty calls
  // count down and the next one jumps.
  if (!animation_ended(cpu, gobj) && word(cpu, ip + var::action_timer) != 0)
    set_word(cpu, ip + var::action_timer, word(cpu, ip + var::action_timer) - 1);
  else
    call_from<kBody, at::it_802E4464>(cpu, {gobj});
}

void it_802E4464(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  // Only the vertical speed is set; gravity in the jump's physics callback brings the bear down
  // again. The jump's collision step names it_802E4558 as its callback, which is why a jump ends
  // in the heavy landing while a plain fall ends in the idle.
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, attrs_of(cpu, ip) + attr::jump_speed));
  call_from<kBody, at::it_80275258>(cpu, {gobj});
  add_sound(cpu, ip, kJumpSound, rt::kSoleSite);
  enter_state(cpu, gobj, kJump, kOptions);
}

// The heavy landing: two sounds, and the stage is told.
void it_802E4558(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  add_sound(cpu, ip, kLandSound, 0);
  add_sound(cpu, ip, kStepSound, 1);
  enter_state(cpu, gobj, kLanding, kOptions);
  call_from<kBody, at::grKrossik_801FA6D8>(cpu);
}

void itWhitebea_UnkMotion7_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = item_of(cpu, gobj);
  if (animation_ended(cpu, gobj)) {
    // The nonzero walk timer rules out a second jump straight after this one, and its low value
    // gives the following walk a fresh length. The idle time is a fixed attribute here, not a
    // random draw as after a walk.
    set_word(cpu, ip + var::walk_timer, 1);
    set_word(cpu, ip + var::action_timer, u32(s16_at(cpu, attrs_of(cpu, ip) + attr::land_idle_time)));
    call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
    enter_state(cpu, gobj, kIdle, kOptions);
  }
}

void it_2725_Logic9_Dropped(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CBA4>(cpu, {gobj});
  // Dropping reuses the whole start of the fall, including the scaled speed and the facing
  // correction, and leaves the walk timer as it was.
  fall_start_steps(cpu, gobj, ip);
}

void it_2725_Logic9_Thrown(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CB3C>(cpu, {gobj});
  // No speed is scaled here, in contrast to a drop. The timers are set as at setup, so if the bear
  // gets back to its idle with them unchanged, it walks at once for a newly drawn time.
  set_word(cpu, ip + var::action_timer, 0);
  set_word(cpu, ip + var::walk_timer, 1);
  enter_state(cpu, gobj, kTossed, kOptions);
}

// The same tumble as the Oldplonder's, but without setting the blast-check flag first.
void it_802E48B4(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  defeat_tumble_steps(cpu, gobj, item_of(cpu, gobj));
}

namespace rk = rt::return_kind;
namespace be = body_entry;

// The larger functions are bodies behind an entry that hands them r3 and
// puts back the result their ReturnKind asks for. Falling and the thrown
// step, the empty physics, the returns of 0 and the looping animations are
// each one guest code that the bear, the Oldplonder and other kinds share.
constexpr Port kPorts[] = {
    {at::it_802E31F8, be::r3<it_802E31F8>, rk::none},
    {at::itOldplonder_UnkMotion8_Anim, be::r3_then_zero<itOldplonder_UnkMotion8_Anim>, rk::r3},
    {at::itOldplonder_UnkMotion8_Phys, rt::empty_port, rk::none},
    {at::it_802E32B4, be::r3<it_802E32B4>, rk::none},
    {at::it_802E3314, be::r3<it_802E3314>, rk::none},
    {at::itOldplonder_UnkMotion9_Anim, ik::restart_at_animation_end<op::kThrown, kOptions, 24>, rk::r3},
    {at::itOldplonder_UnkMotion9_Phys, ik::gravity, rk::none},
    {at::itOldplonder_UnkMotion9_Coll, ik::pass_on_with<at::it_8027C824, 0>, rk::r3},
    {at::it_802E3400, be::r3<it_802E3400>, rk::none},
    {at::itOldplonder_UnkMotion10_Anim, we::enter_state_10_at_animation_end, rk::r3},
    {at::itOldplonder_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::itOldplonder_UnkMotion10_Coll, ik::pass_on<at::it_8027C79C>, rk::r3},
    {at::it_2725_Logic3_Destroyed, be::r3<it_2725_Logic3_Destroyed>, rk::none},
    {at::it_802E3528, be::r3<it_802E3528>, rk::none},
    {at::itOldplonder_UnkMotion11_Anim, rt::return_zero_port, rk::r3},
    {at::itOldplonder_UnkMotion11_Phys, we::gravity, rk::none},
    {at::itOldplonder_UnkMotion11_Coll, ik::pass_on<at::it_802E35CC>, rk::r3},
    {at::it_802E35CC, be::r3_to_r3<it_802E35CC>, rk::r3},
    {at::it_802E3784, item_shared::evt_unk, rk::none},
    {at::it_802E37A4, it_802E37A4, rk::none},
    {at::it_802E37BC, be::r3<it_802E37BC>, rk::none},
    {at::it_802E3884, be::r3_then_zero<it_802E3884>, rk::r3},
    {at::fn_802E398C, fn_802E398C, rk::none},
    {at::itWhitebea_UnkMotion0_Anim, ik::restart_at_animation_end<kIdle, kOptions, 32>, rk::r3},
    {at::itWhitebea_UnkMotion0_Phys, be::r3<itWhitebea_UnkMotion0_Phys>, rk::none},
    {at::itWhitebea_UnkMotion0_Coll, ik::step_then_report<at::it_8026D62C, at::it_802E3DA0, 24>, rk::r3},
    {at::it_802E3AC8, be::r3<it_802E3AC8>, rk::none},
    {at::itWhitebea_UnkMotion1_Anim, be::r3_then_zero<itWhitebea_UnkMotion1_Anim>, rk::r3},
    {at::itWhitebea_UnkMotion1_Phys, be::r3<itWhitebea_UnkMotion1_Phys>, rk::none},
    {at::itWhitebea_UnkMotion1_Coll, be::r3_to_r3<itWhitebea_UnkMotion1_Coll>, rk::r3},
    {at::it_802E3DA0, be::r3<it_802E3DA0>, rk::none},
    {at::itWhitebea_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itWhitebea_UnkMotion3_Phys, ik::gravity, rk::none},
    {at::itWhitebea_UnkMotion3_Coll, ik::step_then_report<at::it_8026E414, at::fn_802E398C, 32>, rk::r3},
    {at::it_802E3ED0, be::r3<it_802E3ED0>, rk::none},
    {at::itWhitebea_UnkMotion4_Anim, be::r3_then_zero<itWhitebea_UnkMotion4_Anim>, rk::r3},
    {at::itWhitebea_UnkMotion4_Phys, we::gravity_while_airborne, rk::none},
    {at::itWhitebea_UnkMotion4_Coll, be::r3_to_r3<itWhitebea_UnkMotion4_Coll>, rk::r3},
    {at::it_802E40A4, be::r3<it_802E40A4>, rk::none},
    {at::it_802E4190, be::r3<it_802E4190>, rk::none},
    {at::itWhitebea_UnkMotion2_Anim, be::r3_then_zero<itWhitebea_UnkMotion2_Anim>, rk::r3},
    {at::itWhitebea_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itWhitebea_UnkMotion2_Coll, ik::step_then_report<at::it_8026D62C, at::it_802E3DA0, 24>, rk::r3},
    {at::it_802E436C, be::r3<it_802E436C>, rk::none},
    {at::itWhitebea_UnkMotion5_Anim, be::r3_then_zero<itWhitebea_UnkMotion5_Anim>, rk::r3},
    {at::itWhitebea_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itWhitebea_UnkMotion5_Coll, ik::step_then_report<at::it_8026D6F4, at::it_802E3DA0, 24>, rk::r3},
    {at::it_802E4464, be::r3<it_802E4464>, rk::none},
    {at::itWhitebea_UnkMotion6_Anim, rt::return_zero_port, rk::r3},
    {at::itWhitebea_UnkMotion6_Phys, ik::gravity, rk::none},
    {at::itWhitebea_UnkMotion6_Coll, ik::step_then_report<at::it_8026E414, at::it_802E4558, 32>, rk::r3},
    {at::it_802E4558, be::r3<it_802E4558>, rk::none},
    {at::itWhitebea_UnkMotion7_Anim, be::r3_then_zero<itWhitebea_UnkMotion7_Anim>, rk::r3},
    {at::itWhitebea_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itWhitebea_UnkMotion7_Coll, ik::step_then_report<at::it_8026D6F4, at::it_802E3DA0, 32>, rk::r3},
    {at::itWhiteBea_Logic9_PickedUp, ik::enter_state<kHeld, kOptions>, rk::none},
    {at::itWhitebea_UnkMotion8_Anim, ik::restart_at_animation_end<kHeld, kOptions, 24>, rk::r3},
    {at::itWhitebea_UnkMotion8_Phys, rt::empty_port, rk::none},
    {at::it_2725_Logic9_Dropped, be::r3<it_2725_Logic9_Dropped>, rk::none},
    {at::it_2725_Logic9_Thrown, be::r3<it_2725_Logic9_Thrown>, rk::none},
    {at::itWhitebea_UnkMotion9_Anim, ik::restart_at_animation_end<kTossed, kOptions, 24>, rk::r3},
    {at::itWhitebea_UnkMotion9_Phys, ik::gravity, rk::none},
    {at::itWhitebea_UnkMotion9_Coll, ik::pass_on_with<at::it_8027C824, 0>, rk::r3},
    {at::it_802E48B4, be::r3<it_802E48B4>, rk::none},
    {at::itWhitebea_UnkMotion10_Anim, we::enter_state_10_at_animation_end, rk::r3},
    {at::itWhitebea_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::itWhitebea_UnkMotion10_Coll, ik::pass_on<at::it_8027C79C>, rk::r3},
    {at::it_802E4980, be::r3<it_802E3528>, rk::none},
    {at::itWhitebea_UnkMotion11_Anim, rt::return_zero_port, rk::r3},
    {at::itWhitebea_UnkMotion11_Phys, we::gravity, rk::none},
    {at::itWhitebea_UnkMotion11_Coll, ik::pass_on<at::it_8027C794>, rk::r3},
    {at::it_802E4A24, item_shared::evt_unk, rk::none},
};
// The table must stay sorted by guest address, which is why the turn's entries come after the hurt
// state's. An entry added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itwhitebea
