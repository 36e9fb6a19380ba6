// The dobble creature: released, it drops to the floor and walks along it,
// turning back with a half-turn of its model at walls, falls when a walk
// cycle ends off a floor, is knocked out by a strong enough hit and goes
// when its lifetime runs out. Also the state and logic callbacks of the
// tesselk creature's projectile.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_matrix_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itdobble {
namespace {

namespace at {
// Guest addresses of the functions this unit calls and provides. Functions of this unit also call
// one another through these addresses, so an entry in kPorts has to exist for every such target.
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026BD9C = 0x8026BD9C;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_8026D9A0 = 0x8026D9A0;
constexpr u32 it_8026DB40 = 0x8026DB40;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802754BC = 0x802754BC;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_80279D38 = 0x80279D38;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 it_802D61C8 = 0x802D61C8;
constexpr u32 it_802D6310 = 0x802D6310;
constexpr u32 it_802D66F8 = 0x802D66F8;
constexpr u32 it_802D6740 = 0x802D6740;
constexpr u32 it_802D6798 = 0x802D6798;
constexpr u32 it_802D6808 = 0x802D6808;
constexpr u32 it_802D6810 = 0x802D6810;
constexpr u32 it_802D6830 = 0x802D6830;
constexpr u32 it_802D6838 = 0x802D6838;
constexpr u32 it_802D6840 = 0x802D6840;
constexpr u32 it_802D6848 = 0x802D6848;
constexpr u32 it_802D6850 = 0x802D6850;
constexpr u32 itDobble_Logic28_Spawned = 0x802D6870;
constexpr u32 it_802D68FC = 0x802D68FC;
constexpr u32 itDobble_UnkMotion0_Anim = 0x802D6978;
constexpr u32 itDobble_UnkMotion0_Phys = 0x802D699C;
constexpr u32 itDobble_UnkMotion0_Coll = 0x802D69BC;
constexpr u32 it_802D69E4 = 0x802D69E4;
constexpr u32 it_802D6A54 = 0x802D6A54;
constexpr u32 itDobble_UnkMotion1_Anim = 0x802D6AD4;
constexpr u32 itDobble_UnkMotion1_Phys = 0x802D6C2C;
constexpr u32 itDobble_UnkMotion1_Coll = 0x802D6C60;
constexpr u32 it_802D6DDC = 0x802D6DDC;
constexpr u32 itDobble_UnkMotion2_Anim = 0x802D6E04;
constexpr u32 itDobble_UnkMotion2_Phys = 0x802D6E3C;
constexpr u32 itDobble_UnkMotion2_Coll = 0x802D6E6C;
constexpr u32 itDobble_UnkMotion3_Anim = 0x802D6E98;
constexpr u32 itDobble_UnkMotion3_Phys = 0x802D6ED0;
constexpr u32 it_802D6F00 = 0x802D6F00;
constexpr u32 it_802D6FB0 = 0x802D6FB0;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace it = item;

// The dobble's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x00;   // f32
constexpr u32 life = 0x04;          // f32 frames
constexpr u32 turn_frames = 0x08;   // f32
constexpr u32 walk_speed = 0x0C;    // f32
constexpr u32 anim_rate = 0x10;     // f32
constexpr u32 knock_damage = 0x14;  // f32
}  // namespace attr

// The projectile's attribute block.
namespace shot_attr {
constexpr u32 rise = 0x0C;  // f32, added to velocity y every frame
}  // namespace shot_attr

// The dobble's variables.
constexpr FlagBit kTurning{0xE34, 0x80};
// Signed x velocity of the walk. It equals walk_speed times the facing, and a turn keeps that true
// by negating both together.
constexpr u32 kWalkVelocity = 0xE38;  // f32
constexpr u32 kWalkMark = 0xE3C;      // f32, 8.0 at each walk start
// Signed, and opposite to the facing held before the turn. kShotFlight begins at the same offset,
// but it belongs to the projectile's record, so the two are not in use in one item.
constexpr u32 kTurnStep = 0xE40;      // f32 radians per frame
// Meaningful only while kTurning is set; it is filled at the wall contact that starts a turn.
constexpr u32 kTurnLeft = 0xE44;      // f32 frames
constexpr u32 kAnimRate = 0x5D0;      // f32
// While set the item core keeps the model's yaw at a quarter turn times the
// facing (bit offset 25 of the word +0xDC8).
constexpr u32 kYawHeldMask = 0x40;
constexpr u32 kMotionJoint = 0x4;  // joint-table byte offset

// The projectile's variable.
constexpr u32 kShotFlight = 0xE40;  // Vec3, the normalised velocity

constexpr u32 kReleaseSound = 0x273D, kVolume = 0x7F, kPan = 0x40;
constexpr f32 kWalkMarkValue = 8.0f;
// Kept in double precision: the turn step is worked out in doubles and rounded to single once, at
// the end.
constexpr f64 kPi = 3.141592653589793;
// The two wall bits make the mask 0xC, and either of them alone is enough to start a turn.
constexpr u32 kFloorContact = 0x1, kWallContacts = 0x8 | 0x4;

// The unit's texts for its joint-header assert.
constexpr u32 kAssertFile = 0x804D5630, kAssertNullJoint = 0x804D5638, kAssertLine = 1041;

// Changes one bit and keeps the rest of the word, which holds other flags of the item. Bit offset
// 25 counts from the top, so the mask is 1 << (31 - 25) = 0x40.
void set_yaw_held(Cpu& cpu, u32 ip, bool held) {
  const u32 w = word(cpu, ip + it::flags_dc8);
  set_word(cpu, ip + it::flags_dc8, held ? (w | kYawHeldMask) : (w & ~kYawHeldMask));
}

// Answers 1 only when it_80273130 answers exactly 1, and calls efLib_DestroyAll on the object
// first; with another answer nothing is destroyed and r3 is 0.
void it_802D66F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) == 1) {
    call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = 0;
}

// Adds the rise to the velocity before copying it, so the stored direction already includes this
// frame's change. Normalising the copy leaves the velocity itself at its full length. For example,
// a velocity y of 1.0 with a rise of -0.25 becomes 0.75, and the copy is made from that.
void it_802D6740(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  store_f32(cpu, ip + it::vel + 4,
            ppc::fadds(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, item::kind_attrs(cpu, ip) + shot_attr::rise)));
  rt::guest_memmove(cpu, ip + kShotFlight, ip + it::vel, 12);
  call_from<kBody, at::lbVector_Normalize>(cpu, {ip + kShotFlight});
}

// Merges the contact bits of three tests. The tests run whatever the earlier ones found, and the
// two responses then get the combined mask, so several contacts in one frame are handled by a
// single pair of calls. The answer is 0 even after a contact.
void it_802D6798(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  u32 contact = call_from<kBody, at::it_8026D9A0>(cpu, {gobj});
  contact |= call_from<kBody, at::it_80276308>(cpu, {gobj});
  contact |= call_from<kBody, at::it_802763E0>(cpu, {gobj});
  if (contact != 0) {
    call_from<kBody, at::it_802D61C8>(cpu, {gobj, contact});
    call_from<kBody, at::it_802D6310>(cpu, {gobj, contact});
  }
  cpu.regs.gpr[3] = 0;
}

void itDobble_Logic28_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Must start clear: the turn step and the turn counter are not filled until the first wall
  // contact, and the walk animation reads both while the flag is set.
  set_flag(cpu, ip, kTurning, false);
  store_f32(cpu, ip + kAnimRate, f32_at(cpu, attrs + attr::anim_rate));
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kReleaseSound, kVolume, kPan});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  // Entered last, once the rate, scale and life have been handed over. State 0's collision port
  // takes it_802D69E4 as its landing step, which starts the walk.
  call_from<kBody, at::it_802D68FC>(cpu, {gobj});
}

// The walking state entered, inside the caller's frame: the walking velocity
// from the speed and the facing, then the item core's walk set-up.
void enter_walk(Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, 2});
  // With walk_speed 0.5 and a facing of -1 the velocity is -0.5. It is worked out afresh at every
  // walk start and comes to the same value after a turn, because the turn has negated the facing
  // as well.
  store_f32(cpu, ip + kWalkVelocity,
            ppc::fmuls(f32_at(cpu, item::kind_attrs(cpu, ip) + attr::walk_speed), f32_at(cpu, ip + it::facing)));
  // These set-up calls come after the state change and keep this order.
  for (const u32 step : {at::it_8026BD9C, at::it_802756E0, at::it_802754D4, at::it_802754BC})
    call_at_site(cpu, step, rt::kSoleSite, {gobj});
}

// The words a walk start stores after the state change.
void mark_walk_start(Cpu& cpu, u32 ip) {
  // Both users run these stores after the state change. it_802D6A54 alone does not include them,
  // so a caller that wants the complete walk start has to add them.
  set_word(cpu, ip + it::xDAC, 0);
  creature::pause_effects_while_frozen(cpu, ip);
  store_f32(cpu, ip + kWalkMark, kWalkMarkValue);
}

// The full start of a walk, named by the collision ports of states 0 and 2 as their follow-up. The
// floor branch of itDobble_UnkMotion1_Coll carries out the same sequence within its own frame, so
// a change to one belongs in the other too.
void it_802D69E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_802D6A54>(cpu, {gobj});
  mark_walk_start(cpu, ip);
}

void it_802D6A54(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  enter_walk(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Runs the joint step, then any turn in progress, then the lifetime. The answer is 1 on the frame
// the lifetime reaches zero, whether or not a turn is still under way.
void itDobble_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027A160>(cpu, {word(cpu, word(cpu, ip + it::joint_table) + kMotionJoint), ip});
  if (flag(cpu, ip, kTurning)) {
    const f64 step = f32_at(cpu, ip + kTurnStep);
    const u32 model = gobj_object(cpu, gobj);
    if (model == 0) call_from<kBody, at::__assert>(cpu, {kAssertFile, kAssertLine, kAssertNullJoint});
    // The second float of the rotation, its y component, is the yaw.
    const u32 yaw = model + tul_jobj::rotate + 4;
    store_f32(cpu, yaw, ppc::fadds(f32_at(cpu, yaw), step));
    // The rotation was written straight into the joint, so the matrix has to be marked as out of
    // date or the model would keep its old pose.
    jobj_mark_mtx_dirty_if_clean<kBody>(cpu, model);
    store_f32(cpu, ip + kTurnLeft, ppc::fsubs(f32_at(cpu, ip + kTurnLeft), 1.0));
    // With turn_frames 10 the counter reads 9 after the first step and 0 after the tenth, so ten
    // steps of a tenth of pi make the half-turn. Testing for less than or equal also ends a turn
    // whose length is not a whole number.
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + kTurnLeft), 0.0)) {
      set_flag(cpu, ip, kTurning, false);
      // The item core takes the yaw back, now at a quarter turn times the new facing, which also
      // absorbs the rounding gathered over the steps.
      set_yaw_held(cpu, ip, true);
    }
  }
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  // The test follows the subtraction, so a timer of 1.0 drops to 0.0 and gives 1 in this same
  // frame.
  cpu.regs.gpr[3] = fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0) ? 1 : 0;
}

void itDobble_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  const u32 ip = gobj_user_data(cpu, gobj);
  // Copies the float's bits into velocity x after it_8027A344 has run, so the walk speed replaces
  // whatever x that call leaves. Velocity y and z are not written here.
  set_word(cpu, ip + it::vel, word(cpu, ip + kWalkVelocity));
}

// Chooses between restarting the walk, falling and turning. The floor bit is consulted only when
// the walk cycle has ended, so losing the floor in mid-cycle does not start a fall at once. A wall
// counts only while the cycle is still running.
void itDobble_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 contact = call_from<kBody, at::it_8026DB40>(cpu, {gobj});
  const u32 running = call_from<kBody, at::it_80272C6C>(cpu, {gobj});
  if (running == 0) {
    if ((contact & kFloorContact) != 0) {
      call_from<kBody, at::it_80273454>(cpu, {gobj});
      call_from<kBody, at::it_802762BC>(cpu, {ip});
      // Neither this call nor the next one touches kTurning or its counters, so a turn in progress
      // carries on into the new cycle.
      enter_walk(cpu, gobj, ip);
      mark_walk_start(cpu, ip);
    } else {
      call_from<kBody, at::it_802D6DDC>(cpu, {gobj});
    }
  } else if ((contact & kWallContacts) != 0 && !flag(cpu, ip, kTurning)) {
    // Reached only when no turn is running. Without that condition a wall touched for several
    // frames would flip the facing and restart the turn each time.
    const u32 attrs = item::kind_attrs(cpu, ip);
    store_f32(cpu, ip + kTurnLeft, f32_at(cpu, attrs + attr::turn_frames));
    // Uses the facing from before the turn, so it must come before the negation below. With facing
    // 1 and turn_frames 10 the step is -pi/10, about -0.314, and the yaw goes from a quarter turn
    // to minus a quarter turn, which is the held yaw for facing -1.
    store_f32(cpu, ip + kTurnStep,
              ppc::frsp(ppc::fdiv(ppc::fmul(kPi, ppc::fneg(f32_at(cpu, ip + it::facing))),
                                  f32_at(cpu, attrs + attr::turn_frames))));
    set_flag(cpu, ip, kTurning, true);
    store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
    // The core would otherwise set the yaw from the facing and overwrite the gradual steps of the
    // animation callback.
    set_yaw_held(cpu, ip, false);
    // The walk direction reverses at once, while the model still needs turn_frames to come round.
    store_f32(cpu, ip + kWalkVelocity, ppc::fneg(f32_at(cpu, ip + kWalkVelocity)));
  }
  cpu.regs.gpr[3] = 0;
}

// Compares the accumulated damage with the knock-out threshold. Below it nothing changes; at or
// above it the creature goes to state 3. Either way the answer is 0, so the hit itself does not
// ask for removal, and state 3's animation callback decides when the creature goes.
void it_802D6F00(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The total is a signed integer turned into a single before the comparison. With a threshold of
  // 10 a total of 10 is enough and 9 is not.
  const f64 damage = ppc::frsp(f64(i32(word(cpu, ip + it::damage_total))));
  if (fcmp_greater_or_equal(cpu.regs, damage, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::knock_damage))) {
    call_from<kBody, at::it_80279D38>(cpu, {gobj});
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    call_from<kBody, at::it_8026BDB4>(cpu, {gobj});
    call_from<kBody, at::it_802756D0>(cpu, {gobj});
    call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 3, 2});
    call_with_floats(cpu, at::it_80273670, {gobj, 0}, {0.0});
  }
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Maps each guest address to its implementation and says whether the result is in r3. State 2
// falls under gravity and goes back to it_802D69E4 through its collision port; state 3 uses the
// same gravity step and count-down.
constexpr Port kPorts[] = {
    {at::it_802D66F8, it_802D66F8, rk::r3},
    {at::it_802D6740, it_802D6740, rk::none},
    {at::it_802D6798, it_802D6798, rk::r3},
    {at::it_802D6808, creature::returns_zero, rk::r3},
    {at::it_802D6810, item_shared::reflected, rk::r3},
    {at::it_802D6830, rt::return_one_port, rk::r3},
    {at::it_802D6838, creature::returns_zero, rk::r3},
    {at::it_802D6840, rt::return_one_port, rk::r3},
    {at::it_802D6848, rt::return_one_port, rk::r3},
    {at::it_802D6850, creature::forget_departing, rk::none},
    {at::itDobble_Logic28_Spawned, itDobble_Logic28_Spawned, rk::none},
    {at::it_802D68FC, creature::airborne_enter_state0_posed_flag_cleared, rk::none},
    {at::itDobble_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itDobble_UnkMotion0_Phys, creature::falling_step, rk::none},
    {at::itDobble_UnkMotion0_Coll, creature::release_landing_step<at::it_802D69E4>, rk::r3},
    {at::it_802D69E4, it_802D69E4, rk::none},
    {at::it_802D6A54, it_802D6A54, rk::none},
    {at::itDobble_UnkMotion1_Anim, itDobble_UnkMotion1_Anim, rk::r3},
    {at::itDobble_UnkMotion1_Phys, itDobble_UnkMotion1_Phys, rk::none},
    {at::itDobble_UnkMotion1_Coll, itDobble_UnkMotion1_Coll, rk::r3},
    {at::it_802D6DDC, item_kind::enter_state<2, 1>, rk::none},
    {at::itDobble_UnkMotion2_Anim, creature::count_down_then_test, rk::r3},
    {at::itDobble_UnkMotion2_Phys, item_kind::gravity, rk::none},
    {at::itDobble_UnkMotion2_Coll, item_kind::step_then<at::it_8026E15C, at::it_802D69E4>, rk::r3},
    {at::itDobble_UnkMotion3_Anim, creature::count_down_then_test, rk::r3},
    {at::itDobble_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::it_802D6F00, it_802D6F00, rk::r3},
    {at::it_802D6FB0, creature::forget_departing, rk::none},
};
// Registration takes a table sorted by address, so a new entry goes in at its address and not at
// the end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itdobble
