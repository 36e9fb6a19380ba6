// The Oldplonder: a walking enemy that idles, walks, turns at edges and
// walls, lunges, and may spawn a freeze block ahead of itself and push it
// along; it is hurt and defeated like the other walking enemies. Its held,
// thrown and defeat states and its blast-zone check live in the White
// bear's unit.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/oldplonder.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_coll_facing.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/walking_enemy_defeat.h"

namespace korv::game::tu::u_vantor_it_kinds_itoldplonder {
namespace {

namespace at {
// The calls within this unit go through these guest addresses too. Several of them are also handed
// to the collision steps as the entry to use on an event, so they must match the port table.
constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 gm_8016AE80 = 0x8016AE80;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026BD9C = 0x8026BD9C;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E664 = 0x8026E664;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_802750E8 = 0x802750E8;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027C0A8 = 0x8027C0A8;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C8D0 = 0x8027C8D0;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8028EB88 = 0x8028EB88;
constexpr u32 it_8028EC98 = 0x8028EC98;
constexpr u32 it_8028ECE0 = 0x8028ECE0;
constexpr u32 it_802E2470 = 0x802E2470;
constexpr u32 it_2725_Logic8_DmgReceived = 0x802E257C;
constexpr u32 it_802E269C = 0x802E269C;
constexpr u32 itOldplonder_UnkMotion0_Anim = 0x802E26F4;
constexpr u32 itOldplonder_UnkMotion0_Phys = 0x802E273C;
constexpr u32 itOldplonder_UnkMotion0_Coll = 0x802E2778;
constexpr u32 it_802E27B4 = 0x802E27B4;
constexpr u32 itOldplonder_UnkMotion2_Anim = 0x802E28E0;
constexpr u32 itOldplonder_UnkMotion2_Phys = 0x802E2A58;
constexpr u32 itOldplonder_UnkMotion2_Coll = 0x802E2B38;
constexpr u32 it_802E2BC0 = 0x802E2BC0;
constexpr u32 itOldplonder_UnkMotion4_Anim = 0x802E2C0C;
constexpr u32 itOldplonder_UnkMotion4_Phys = 0x802E2C14;
constexpr u32 itOldplonder_UnkMotion4_Coll = 0x802E2C44;
constexpr u32 it_802E2C80 = 0x802E2C80;
constexpr u32 itOldplonder_UnkMotion5_Anim = 0x802E2CFC;
constexpr u32 itOldplonder_UnkMotion5_Phys = 0x802E2D68;
constexpr u32 itOldplonder_UnkMotion5_Coll = 0x802E2D90;
constexpr u32 it_802E2DF4 = 0x802E2DF4;
constexpr u32 it_802E2E30 = 0x802E2E30;
constexpr u32 itOldplonder_UnkMotion7_Anim = 0x802E2E90;
constexpr u32 itOldplonder_UnkMotion7_Phys = 0x802E2F08;
constexpr u32 itOldplonder_UnkMotion7_Coll = 0x802E3024;
constexpr u32 it_802E3098 = 0x802E3098;
constexpr u32 itOldplonder_UnkMotion3_Anim = 0x802E3110;
constexpr u32 itOldplonder_UnkMotion3_Phys = 0x802E31B8;
constexpr u32 itOldplonder_UnkMotion3_Coll = 0x802E31BC;
constexpr u32 it_802E3400 = 0x802E3400;
constexpr u32 it_802E3528 = 0x802E3528;
constexpr u32 it_802E35CC = 0x802E35CC;
constexpr u32 it_802E37A4 = 0x802E37A4;
constexpr u32 TUL_Randi = 0x80380580;
// The walk start's constants: the velocity it starts from, and the facing
// that tells the collision record -1.
constexpr u32 walk_start_speed = 0x804DD73C;
// This constant and walk_start_speed are addresses in the small-data area, read through sda2_f32.
// Using them directly as numbers would be wrong.
constexpr u32 facing_left = 0x804DD728;
}  // namespace at

namespace it = item;
namespace op = oldplonder;
namespace ik = item_kind;
namespace we = walking_enemy;
namespace var = oldplonder::var;
namespace attr = oldplonder::attr;

// The walk and the lunge each have a second state for pushing a freeze block. Code that enters
// either one must first look at freeze_gobj and choose between the pair.
constexpr u32 kIdle = 0, kWalk = 1, kWalkPushing = 2, kTurn = 3, kHurt = 5, kLunge = 6;
constexpr u32 kOptions = 2, kLoop = 0x12;
constexpr u32 kAirborne = 1;
constexpr u32 kFreezeKind = 17;
constexpr u32 kItemsOff = 0xFFFFFFFF;
// The twelve bytes from here to offset 28 lie inside the 48-byte frame that the walk start opens.
// A smaller frame there would have to keep them covered.
constexpr u32 kFreezeSpawnAt = 16;  // the spawn position, in the walk start's frame
// Counted in physics steps by move_frame, which the lunge entry sets to 0.
constexpr i32 kLungeFrame = 25;
// The language-dependent timings: Japanese, then any other setting.
constexpr i32 kWalkSpeedFrameJP = 10, kWalkSpeedFrame = 0;
// The earliest move_frame at which the walk draws for a lunge. The number counts physics steps
// since the walk began or was last stopped.
constexpr i32 kWalkEndFrameJP = 42, kWalkEndFrame = 80;
constexpr u32 kTurnWaitJP = 55, kTurnWait = 40;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 facing(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(word(cpu, addr)); }
u32 freeze_of(Cpu& cpu, u32 ip) { return word(cpu, ip + var::freeze_gobj); }
bool airborne(Cpu& cpu, u32 ip) { return word(cpu, ip + it::coll_mode) == kAirborne; }
// Zero from the guest routine means that the animation is over, hence the comparison.
bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }
// velocity x, NaN included, is not 0.0
bool moving(Cpu& cpu, u32 ip) { return !fcmp_equal(cpu.regs, f32_at(cpu, ip + it::vel), 0.0); }

// Callers that ask for the language at two places give the sites the numbers 0 and 1; the default
// serves a single call.
template <u32 K = rt::kSoleSite>
bool japanese(Cpu& cpu) {
  return call_from<kBody, at::lbLang_IsSettingJP, K>(cpu) != 0;
}

template <u32 K = rt::kSoleSite>
void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  call_from<kBody, at::Item_80268E5C, K>(cpu, {gobj, state, options});
}

// The first float is the facing read at the time of the call, so a change of facing has to be
// stored before this is used.
template <u32 K = rt::kSoleSite>
void align(Cpu& cpu, u32 gobj, u32 ip, f64 b) {
  call_with_floats(cpu, at::it_8027C0A8, {gobj}, {facing(cpu, ip), b}, K);
}

void zero_velocity(Cpu& cpu, u32 ip) {
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
}

// A collision callback: one stage step handed the entry for its event, then
// the blast-zone and freeze-block check, whose r3 it returns.
template <u32 Step, u32 OnEvent>
void step_then_check(Cpu& cpu) {
  // The same callback serves opposite cases: the idle and the turn pass the fall entry as their
  // event, while the fall itself passes the idle entry.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, Step>(cpu, {gobj, OnEvent});
  call_from<kBody, at::it_802E35CC>(cpu, {gobj});
}

// The set-up: facing the opponents, idle; whether the first walk spawns a
// freeze block is drawn once, and only when such blocks may appear.
void it_802E2470(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = item_of(cpu, gobj), a = attrs_of(cpu, ip);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  call_from<kBody, at::it_8026B684>(cpu, {ip + it::pos});
  store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {facing(cpu, ip)});
  // This follows the store of the facing, so the collision record is set from the new direction
  // and not from an old one.
  item::set_coll_facing(cpu, ip);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, it::blast_check, false);
  set_flag(cpu, ip, it::grabbable, false);
  call_from<kBody, at::it_8027542C>(cpu, {gobj});
  call_from<kBody, at::it_80275270>(cpu, {gobj});
  set_flag(cpu, ip, it::turn_to_facing, true);
  // Gives one step of idling: the first physics step lowers it to 0, and the second starts the
  // walk.
  set_word(cpu, ip + var::wait_timer, 1);
  set_word(cpu, ip + var::freeze_gobj, 0);
  u16 ready = 0;
  // The tests run in this order and stop at the first failure. When items are off or the kind is
  // unavailable, no random number is drawn and the flag stays 0.
  if (call_from<kBody, at::gm_8016AE80>(cpu) != kItemsOff &&
      call_from<kBody, at::it_8026D324>(cpu, {kFreezeKind}) != 0) {
    // The odds are one signed byte, widened before the draw. Only a draw of 0 makes the block
    // ready.
    const u32 odds = u32(i32(i8(rt::read8(cpu, a + attr::freeze_odds))));
    ready = call_from<kBody, at::TUL_Randi>(cpu, {odds}) == 0 ? 1 : 0;
  }
  rt::write16(cpu, ip + var::freeze_ready, ready);
  call_from<kBody, at::it_802E269C>(cpu, {gobj});
}

// Past the hit points, or hit while thrown, a defeat that first ends the
// pairing with the freeze block; otherwise hurt.
void it_2725_Logic8_DmgReceived(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 ip = item_of(cpu, gobj);
  // This is the address of the hit points, not their value; hit_defeats receives it and the thrown
  // state's number along with it.
  const u32 hp = word(cpu, attrs_of(cpu, ip) + attr::stats) + attr::stats_hp;
  if (!we::hit_defeats<at::it_2725_Logic8_DmgReceived>(cpu, gobj, ip, hp, op::kThrown)) {
    call_from<kBody, at::it_802E2C80>(cpu, {gobj});
  } else {
    // The pairing is undone from both ends before the defeat changes the state: first a call on
    // the block, then one on the enemy. A zero handle means there is no block, and both calls are
    // skipped.
    if (freeze_of(cpu, ip) != 0) {
      call_from<kBody, at::it_8028ECE0>(cpu, {freeze_of(cpu, ip)});
      call_from<kBody, at::it_802E37A4>(cpu, {gobj});
    }
    we::defeat<at::it_802E3528, at::it_802E3400>(cpu, gobj, ip);
  }
}

// The wait timer is left alone. A fall has already cleared it, so after a landing the next idle
// physics step goes straight to the walk.
void it_802E269C(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
  align(cpu, gobj, ip, 1.0);
  enter_state(cpu, gobj, kIdle, kOptions);
}

// The timer is tested before it is lowered and so stops at 0. A value of 2 takes two steps to run
// down, and the third step starts the walk.
void itOldplonder_UnkMotion0_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = item_of(cpu, gobj);
  if (word(cpu, ip + var::wait_timer) != 0)
    set_word(cpu, ip + var::wait_timer, word(cpu, ip + var::wait_timer) - 1);
  else
    call_from<kBody, at::it_802E27B4>(cpu, {gobj});
}

// The walk's start; the first one after a set-up that drew it spawns the
// freeze block ahead and pushes it with the walk's speed.
void it_802E27B4(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = item_of(cpu, gobj), a = attrs_of(cpu, ip);
  const f64 start = sda2_f32(cpu, at::walk_start_speed);
  store_f32(cpu, ip + it::vel + 8, start);
  store_f32(cpu, ip + it::vel + 4, start);
  store_f32(cpu, ip + it::vel, start);
  // The physics step compares this count with the language's start frame to give the walking
  // speed, so the walk would not pick up its speed at the right time without the reset.
  set_word(cpu, ip + var::move_frame, 0);
  // A facing equal to the constant is passed on as -1 in two's complement, and any other value as
  // 1.
  const u32 dir = fcmp_equal(cpu.regs, facing(cpu, ip), sda2_f32(cpu, at::facing_left)) ? 0xFFFFFFFFu : 1u;
  call_from<kBody, at::mpCollSetFacingDir>(cpu, {ip + it::coll, dir});
  call_from<kBody, at::it_802756E0>(cpu, {gobj});
  if (i16(rt::read16(cpu, ip + var::freeze_ready)) != 0) {
    const u32 spot = cpu.regs.gpr[1] + kFreezeSpawnAt;
    // The coordinates are copied as raw words, which keeps their bits exact. The copy is then
    // shifted, and the enemy's own position stays unchanged.
    for (const u32 axis : {0u, 4u, 8u}) set_word(cpu, spot + axis, word(cpu, ip + it::pos + axis));
    // Adds the offset along the facing. With an offset of 10, a facing of -1 and an x of 50, the
    // block is placed at 40.
    store_f32(cpu, spot, ppc::fmadds(f32_at(cpu, a + attr::freeze_offset), facing(cpu, ip), f32_at(cpu, spot)));
    call_with_floats(cpu, at::it_8028EB88, {gobj, spot}, {facing(cpu, ip), f32_at(cpu, a + attr::freeze_friction)});
    // The new handle is in r3 and must be saved before the next call. It may be 0, which the
    // following test and the choice of state both allow for.
    set_word(cpu, ip + var::freeze_gobj, cpu.regs.gpr[3]);
    if (freeze_of(cpu, ip) != 0)
      call_with_floats(cpu, at::it_8028EC98, {freeze_of(cpu, ip)},
                       {ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, a + attr::push_scale_walk))});
    // Cleared whether or not a block was obtained, so there is a single attempt for each set-up.
    rt::write16(cpu, ip + var::freeze_ready, 0);
  }
  // Tests the handle and not the ready flag, so later walks with the same block still take the
  // pushing state.
  if (freeze_of(cpu, ip) != 0)
    enter_state<0>(cpu, gobj, kWalkPushing, kOptions);
  else
    enter_state<1>(cpu, gobj, kWalk, kOptions);
}

// From a frame that depends on the language, each frame draws: 0 lunges,
// anything else stops and walks again (in English only once the walk
// animation has ended).
void itOldplonder_UnkMotion2_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = item_of(cpu, gobj), a = attrs_of(cpu, ip);
  const bool english = call_from<kBody, at::lbLang_IsSettingUS>(cpu) != 0;
  const bool jp = english ? japanese<0>(cpu) : japanese<1>(cpu);
  const i32 limit = jp ? kWalkEndFrameJP : kWalkEndFrame;
  // The count is compared as a signed number. At a limit of 80, steps 0 to 79 return here and the
  // draw is made from 80 on.
  if (s32_at(cpu, ip + var::move_frame) < limit) {
    return;
  }
  const u32 odds = u32(i32(i8(rt::read8(cpu, a + attr::stop_odds))));
  // The draw follows the frame test, so no random number is used up in the early part of a walk.
  if (call_from<kBody, at::TUL_Randi>(cpu, {odds}) == 0) {
    call_from<kBody, at::it_802E2E30>(cpu, {gobj});
    return;
  }
  store_f32(cpu, ip + it::vel, 0.0);
  set_word(cpu, ip + var::wait_timer, 0);
  // Starting the count again makes the physics step give the walking speed anew at its start
  // frame, and puts off the next draw until the limit is reached again.
  set_word(cpu, ip + var::move_frame, 0);
  if (english) {
    // The velocity and both counters have already been reset by now. An animation still running is
    // left in its state, and only an ended one is entered again.
    if (!animation_ended(cpu, gobj)) {
      return;
    }
    if (freeze_of(cpu, ip) != 0)
      enter_state<0>(cpu, gobj, kWalkPushing, kOptions);
    else
      enter_state<1>(cpu, gobj, kWalk, kOptions);
  } else if (freeze_of(cpu, ip) != 0) {
    enter_state<2>(cpu, gobj, kWalkPushing, kOptions);
  } else {
    // The walk without a block restarts with the loop options here, while the other three restarts
    // in this function use the plain ones.
    enter_state<3>(cpu, gobj, kWalk, kLoop);
  }
}

// Turns at the item core's push flag while moving without a freeze block.
void turn_on_push_flag(Cpu& cpu, u32 gobj, u32 ip) {
  // The cheap tests come first, so the push flag is not asked for while the enemy stands still or
  // has a freeze block.
  if (moving(cpu, ip) && freeze_of(cpu, ip) == 0 && call_from<kBody, at::it_802750E8>(cpu, {gobj, 2}) != 0)
    call_from<kBody, at::it_802E3098>(cpu, {gobj});
}

// The velocity is passed by address and has to be final for this step before the call, which is
// why both physics callbacks run this last.
void follow_floor(Cpu& cpu, u32 gobj, u32 ip) {
  call_with_floats(cpu, at::it_8027C8D0, {ip + it::vel, ip + it::coll + 0x154}, {facing(cpu, ip)});
  align(cpu, gobj, ip, 5.0);
}

void itOldplonder_UnkMotion2_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj);
  const i32 start = japanese(cpu) ? kWalkSpeedFrameJP : kWalkSpeedFrame;
  // Equality makes the speed be set on one step of the count. In Japanese the enemy stands for
  // steps 0 to 9 and moves from 10; otherwise it moves from step 0.
  if (s32_at(cpu, ip + var::move_frame) == start) {
    const u32 stats = word(cpu, attrs_of(cpu, ip) + attr::stats);
    store_f32(cpu, ip + it::vel, ppc::fmuls(facing(cpu, ip), f32_at(cpu, stats + attr::stats_walk_speed)));
  }
  // Raised after the test, so the first physics step of a walk sees 0. Raising it earlier would
  // skip the start frame 0 altogether.
  set_word(cpu, ip + var::move_frame, word(cpu, ip + var::move_frame) + 1);
  turn_on_push_flag(cpu, gobj, ip);
  follow_floor(cpu, gobj, ip);
}

u32 itOldplonder_UnkMotion2_Coll(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj);
  // The turn entry is handed to the stage step for its own event. A nonzero answer leaves the wall
  // test to be made here, and 0 sends the enemy into its fall.
  if (call_from<kBody, at::it_8026D8A4>(cpu, {gobj, at::it_802E3098}) != 0) {
    if (moving(cpu, ip) && call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0)
      call_from<kBody, at::it_802E3098>(cpu, {gobj});
  } else {
    call_from<kBody, at::it_802E2BC0>(cpu, {gobj});
  }
  // The answer of this check is the callback's result, so it stays the last call on both paths.
  return call_from<kBody, at::it_802E35CC>(cpu, {gobj});
}

void it_802E2BC0(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::wait_timer, 0);
  // Keeps part of the walking speed in the fall: with a scale of 0.5, a speed of 0.8 becomes 0.4.
  // The vertical speed is not changed here.
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs_of(cpu, ip) + attr::carry_speed_scale)));
  enter_state(cpu, gobj, op::kFall, kOptions);
}

// Hurt: the hit's launch velocity, the facing from before the hit.
void it_802E2C80(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC, 0>(cpu, {ip});
  // The first call to it_802762BC is made in either case. The answer here then decides whether it
  // is made once more or it_802762B0 follows instead.
  if (call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel}) != 0)
    call_from<kBody, at::it_802762BC, 1>(cpu, {ip});
  else
    call_from<kBody, at::it_802762B0>(cpu, {ip});
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + it::facing_initial));
  enter_state(cpu, gobj, kHurt, kOptions);
}

void itOldplonder_UnkMotion5_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  if (animation_ended(cpu, gobj)) {
    // In the air the hurt state is entered again, so the recovery waits until the enemy is on the
    // ground.
    if (airborne(cpu, item_of(cpu, gobj)))
      enter_state(cpu, gobj, kHurt, kOptions);
    else
      call_from<kBody, at::it_802E2DF4>(cpu, {gobj});
  }
}

u32 itOldplonder_UnkMotion5_Coll(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // A landing leads to the recovery, which turns or walks, while losing the floor leads to the
  // fall. The mode is read before the step, which may change it.
  if (airborne(cpu, item_of(cpu, gobj)))
    call_from<kBody, at::it_8026E664>(cpu, {gobj, at::it_802E2DF4});
  else
    call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802E2BC0});
  return call_from<kBody, at::it_802E35CC>(cpu, {gobj});
}

// Knocked back along its facing it turns; otherwise it walks on.
void it_802E2DF4(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = item_of(cpu, gobj);
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::xCCC), facing(cpu, ip)))
    call_from<kBody, at::it_802E3098>(cpu, {gobj});
  else
    call_from<kBody, at::it_802E27B4>(cpu, {gobj});
}

void it_802E2E30(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = item_of(cpu, gobj);
  zero_velocity(cpu, ip);
  // The physics step times the leap by this count. A value left over from the walk could already
  // be past 25 and skip the leap.
  set_word(cpu, ip + var::move_frame, 0);
  if (freeze_of(cpu, ip) != 0)
    enter_state<0>(cpu, gobj, op::kLungePushing, kOptions);
  else
    enter_state<1>(cpu, gobj, kLunge, kOptions);
}

void itOldplonder_UnkMotion7_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj);
  if (animation_ended(cpu, gobj)) {
    // The idle state is then only a short stop, since its next physics step finds 0 and starts a
    // walk.
    set_word(cpu, ip + var::wait_timer, 0);
    call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
    align(cpu, gobj, ip, 1.0);
    enter_state(cpu, gobj, kIdle, kOptions);
  }
}

// The lunge stands until frame 25, leaps at the lunge speed, then slows by
// the deceleration every frame (with no stop at zero). The language asked
// twice does not change the timing.
void itOldplonder_UnkMotion7_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj), a = attrs_of(cpu, ip);
  japanese<0>(cpu);
  if (s32_at(cpu, ip + var::move_frame) == kLungeFrame) {
    // For a facing of 1, a speed of 2 and a deceleration of 0.1, step 25 sets 2 and step 26 leaves
    // about 1.9. With a facing of -1 the signs are reversed, from -2 to about -1.9.
    store_f32(cpu, ip + it::vel, ppc::fmuls(facing(cpu, ip), f32_at(cpu, a + attr::lunge_speed)));
  } else {
    japanese<1>(cpu);
    if (s32_at(cpu, ip + var::move_frame) > kLungeFrame)
      store_f32(cpu, ip + it::vel,
                ppc::fmadds(ppc::fneg(facing(cpu, ip)), f32_at(cpu, a + attr::lunge_decel), f32_at(cpu, ip + it::vel)));
  }
  set_word(cpu, ip + var::move_frame, word(cpu, ip + var::move_frame) + 1);
  turn_on_push_flag(cpu, gobj, ip);
  follow_floor(cpu, gobj, ip);
}

u32 itOldplonder_UnkMotion7_Coll(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = item_of(cpu, gobj);
  // The floor is handled first. The wall test still runs afterwards, and it reads the velocity as
  // the step left it.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802E2BC0});
  if (moving(cpu, ip) && call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0)
    call_from<kBody, at::it_802E3098>(cpu, {gobj});
  return call_from<kBody, at::it_802E35CC>(cpu, {gobj});
}

// The turn stands still for a time that depends on the language.
void it_802E3098(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  zero_velocity(cpu, ip);
  // Here the timer measures the time until the facing flips, not an idle wait. The turn's
  // animation callback counts it down.
  set_word(cpu, ip + var::wait_timer, japanese(cpu) ? kTurnWaitJP : kTurnWait);
  enter_state(cpu, gobj, kTurn, kOptions);
  // Called once the turn state is entered; the end of the turn calls it_8026BD9C in the matching
  // place before the next walk.
  call_from<kBody, at::it_8026BDB4>(cpu, {gobj});
}

// The facing flips on the step that finds the countdown at 0 (it runs on
// below 0); at the animation's end, a new walk.
void itOldplonder_UnkMotion3_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = item_of(cpu, gobj);
  // With a timer of 40 the flip comes on the 41st call. After that the count is below 0 and no
  // longer equals it, so the facing flips once per turn.
  if (word(cpu, ip + var::wait_timer) == 0) {
    store_f32(cpu, ip + it::facing, ppc::fneg(facing(cpu, ip)));
    item::set_coll_facing(cpu, ip);
  }
  set_word(cpu, ip + var::wait_timer, word(cpu, ip + var::wait_timer) - 1);
  // The end of the animation is what ends the turn. If it came before the countdown reached 0, the
  // walk would start with the old facing.
  if (animation_ended(cpu, gobj)) {
    // The count is below 0 after a flip, and as an unsigned word that would be a very long wait
    // for the idle state.
    set_word(cpu, ip + var::wait_timer, 0);
    call_from<kBody, at::it_8026BD9C>(cpu, {gobj});
    call_from<kBody, at::it_802E27B4>(cpu, {gobj});
  }
}

namespace rk = rt::return_kind;
namespace be = body_entry;

// The larger functions are bodies behind an entry that hands them r3 and
// puts back the result their ReturnKind asks for. The idle and the turn
// share one collision code; the fall's and the hurt state's physics and the
// empty turn physics are guest code that other kinds share.
constexpr Port kPorts[] = {
    {at::it_802E2470, be::r3<it_802E2470>, rk::none},
    {at::it_2725_Logic8_DmgReceived, be::r3_then_zero<it_2725_Logic8_DmgReceived>, rk::r3},
    {at::it_802E269C, be::r3<it_802E269C>, rk::none},
    {at::itOldplonder_UnkMotion0_Anim, ik::restart_at_animation_end<kIdle, kOptions, 24>, rk::r3},
    {at::itOldplonder_UnkMotion0_Phys, be::r3<itOldplonder_UnkMotion0_Phys>, rk::none},
    {at::itOldplonder_UnkMotion0_Coll, step_then_check<at::it_8026D62C, at::it_802E2BC0>, rk::r3},
    {at::it_802E27B4, be::r3<it_802E27B4>, rk::none},
    {at::itOldplonder_UnkMotion2_Anim, be::r3_then_zero<itOldplonder_UnkMotion2_Anim>, rk::r3},
    {at::itOldplonder_UnkMotion2_Phys, be::r3<itOldplonder_UnkMotion2_Phys>, rk::none},
    {at::itOldplonder_UnkMotion2_Coll, be::r3_to_r3<itOldplonder_UnkMotion2_Coll>, rk::r3},
    {at::it_802E2BC0, be::r3<it_802E2BC0>, rk::none},
    {at::itOldplonder_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itOldplonder_UnkMotion4_Phys, ik::gravity, rk::none},
    {at::itOldplonder_UnkMotion4_Coll, step_then_check<at::it_8026E414, at::it_802E269C>, rk::r3},
    {at::it_802E2C80, be::r3<it_802E2C80>, rk::none},
    {at::itOldplonder_UnkMotion5_Anim, be::r3_then_zero<itOldplonder_UnkMotion5_Anim>, rk::r3},
    {at::itOldplonder_UnkMotion5_Phys, we::gravity_while_airborne, rk::none},
    {at::itOldplonder_UnkMotion5_Coll, be::r3_to_r3<itOldplonder_UnkMotion5_Coll>, rk::r3},
    {at::it_802E2DF4, be::r3<it_802E2DF4>, rk::none},
    {at::it_802E2E30, be::r3<it_802E2E30>, rk::none},
    {at::itOldplonder_UnkMotion7_Anim, be::r3_then_zero<itOldplonder_UnkMotion7_Anim>, rk::r3},
    {at::itOldplonder_UnkMotion7_Phys, be::r3<itOldplonder_UnkMotion7_Phys>, rk::none},
    {at::itOldplonder_UnkMotion7_Coll, be::r3_to_r3<itOldplonder_UnkMotion7_Coll>, rk::r3},
    {at::it_802E3098, be::r3<it_802E3098>, rk::none},
    {at::itOldplonder_UnkMotion3_Anim, be::r3_then_zero<itOldplonder_UnkMotion3_Anim>, rk::r3},
    {at::itOldplonder_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itOldplonder_UnkMotion3_Coll, step_then_check<at::it_8026D62C, at::it_802E2BC0>, rk::r3},
};
// The entries must follow the guest addresses upwards, which puts the turn's callbacks last
// although its state number is 3.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itoldplonder
