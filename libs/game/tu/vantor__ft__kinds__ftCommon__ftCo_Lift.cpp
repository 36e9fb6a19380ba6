// A fighter holding a heavy item: the lift wait, the two alternating lift
// walks and the lift turn, with the throw, turn and walk checks of the wait,
// the drop of the item when the ground is lost and the let-go callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/held_item_release.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Lift {
namespace {

namespace at {
constexpr u32 ftCo_80096D9C = 0x80096D9C;
constexpr u32 ftCo_LiftWait_Anim = 0x80096DF4;
constexpr u32 ftCo_LiftWait_IASA = 0x80096DF8;
constexpr u32 ftCo_LiftWait_Phys = 0x80096E48;
constexpr u32 ftCo_80096E68 = 0x80096E68;
constexpr u32 ftCo_LiftWait_Coll = 0x80096ED0;
constexpr u32 ftCo_80096EF8 = 0x80096EF8;
constexpr u32 ftCo_80096F48 = 0x80096F48;
constexpr u32 ftCo_LiftWalk_Anim = 0x80096FD0;
constexpr u32 ftCo_LiftWalk_IASA = 0x80097074;
constexpr u32 ftCo_LiftWalk_Phys = 0x80097098;
constexpr u32 ftCo_LiftWalk_Coll = 0x800970B8;
constexpr u32 ftCo_800970E0 = 0x800970E0;
constexpr u32 ftCo_80097130 = 0x80097130;
constexpr u32 ftCo_LiftTurn_Anim = 0x800971B0;
constexpr u32 ftCo_LiftTurn_IASA = 0x80097458;
constexpr u32 ftCo_LiftTurn_Phys = 0x8009747C;
constexpr u32 ftCo_LiftTurn_Coll = 0x8009749C;
constexpr u32 ftCo_800974C4 = 0x800974C4;
constexpr u32 ftCo_8009750C = 0x8009750C;

constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftPartGetRotZ = 0x80075F48;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_80085088 = 0x80085088;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_80094EA4 = 0x80094EA4;
constexpr u32 itIsHeavy = 0x8026B2B4;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// State variables of the lift states.
constexpr u32 walk_toggle = 0x2340;       // u32: 0 the first walk state next, else the second
// Loaded from cd_turn_frames on entry and lowered by one on each run of ftCo_LiftTurn_Anim; zero
// or less ends the turn.
constexpr u32 turn_frames_left = 0x2344;  // f32
// Zero until the halfway flip, then 1, so that the facing is reversed once per turn.
constexpr u32 turn_flipped = 0x2348;      // u32

// ftCommonData
constexpr u32 cd_walk_threshold = 0x228;
constexpr u32 cd_turn_threshold = 0x22C;
constexpr u32 cd_turn_frames = 0x230;

constexpr u32 kLiftWait = 174;
constexpr u32 kLiftWalk = 175;  // and 176
constexpr u32 kLiftTurn = 177;
// Passed when a walk or turn returns to the wait and when the turn starts; the fresh wait of
// ftCo_80096D9C and the walks pass 0.
constexpr u32 kKeepAnimation = 0x01000000;
constexpr u32 kTurnedPart = 1;

constexpr FlagBit keep_part_rotation = f::pending_delta_active;  // +0x2222 0x02

constexpr JointHeaderTexts kJointTexts{0x804D3B08, 0x804D3B10, 0x803C56D8};
constexpr u32 kRotationLine = 660;

constexpr u32 kDegreeBits = 0x3C8EFA35;  // 0.017453292 as a single

// Stick x times the facing: how far the stick points ahead.
f64 stick_ahead(Cpu& cpu, u32 fp) { return ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir)); }

// The state change of every lift state, then the let-go interrupt.
template <u32 Self, u32 K = rt::kSoleSite>
void enter_lift_state(Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags) {
  sc::change_motion_state<Self, K>(cpu, gobj, state, flags);
  // Stores the guest address of ftCo_800974C4, not a host pointer. The walk and turn entries
  // repeat this write themselves because they put another call before it.
  rt::write32(cpu, fp + f::x21DC, at::ftCo_800974C4);
}

// Fresh entry into the wait. Clearing the toggle makes the next walk begin with state 175; the
// returns from walk and turn go through enter_lift_state directly and leave the toggle as it was.
void ftCo_80096D9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + walk_toggle, 0);
  enter_lift_state<at::ftCo_80096D9C>(cpu, gobj, fp, kLiftWait, 0);
}

// The no-ground handler: a held item is dropped where it is, else a fall.
void ftCo_80096E68(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80096E68;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + f::held_item);
  // With nothing in hand the ordinary fall is enough; the item path below ends in ftCo_80090780
  // instead.
  if (item == 0) {
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  // The frame of 40 bytes leaves room for the scratch area at r1 + 16 that the release works with.
  release_item_still<self>(cpu, item, cpu.regs.gpr[1] + 16, 0.0);
  call_from<self, at::ftCo_80090780>(cpu, {gobj});
}

// Enters one walk step and prepares the other. Starting from 0, the first call enters 175 and
// stores 1, the second enters 176 and stores 0.
void ftCo_80096F48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The old value is kept for choosing the state, since the flipped one is stored before the
  // change.
  const u32 toggle = rt::read32(cpu, fp + walk_toggle);
  rt::write32(cpu, fp + walk_toggle, toggle ^ 1);
  sc::change_motion_state<at::ftCo_80096F48>(cpu, gobj, toggle == 0 ? kLiftWalk : kLiftWalk + 1, 0);
  // The walk and turn entries make this call between the state change and the x21DC write; the
  // wait entries do not, which is why enter_lift_state is not used here.
  call_from<at::ftCo_80096F48, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::x21DC, at::ftCo_800974C4);
}

// The walk and turn checks: Enter when the stick points ahead at or above
// the walk threshold (back at or below the turn threshold); r3 = 1 then.
template <u32 Self, u32 Threshold, bool AtOrAbove, u32 Enter>
void stick_check(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Multiplying by the facing makes one test serve both directions: stick -0.8 with facing -1 is
  // 0.8 ahead, with facing 1 it is 0.8 back.
  const f64 s = stick_ahead(cpu, fp), threshold = ft_common_f32(cpu, Threshold);
  if (!(AtOrAbove ? fcmp_greater_or_equal(cpu.regs, s, threshold) : fcmp_less_or_equal(cpu.regs, s, threshold))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<Self, Enter>(cpu, {gobj});
  // Set after the call because the entry functions have no result of their own, so r3 could hold
  // anything by then.
  cpu.regs.gpr[3] = 1;
}

void ftCo_LiftWalk_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_LiftWalk_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The stick is looked at once the step's animation has ended, so letting go of it in the middle
  // of a step does not cut the step short.
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // Same threshold and same at-or-above test as the check that starts a walk, so a held stick
  // chains steps through ftCo_80096F48. Otherwise the wait follows with the toggle kept, and a
  // later walk continues with the other state.
  if (fcmp_greater_or_equal(cpu.regs, stick_ahead(cpu, fp), ft_common_f32(cpu, cd_walk_threshold)))
    call_from<self, at::ftCo_80096F48>(cpu, {gobj});
  else
    enter_lift_state<self>(cpu, gobj, fp, kLiftWait, kKeepAnimation);
}

// Sets up the turn. The state variables must be ready before the last call, because
// ftCo_LiftTurn_Anim reads both.
void ftCo_80097130(Cpu& cpu) {
  constexpr u32 self = at::ftCo_80097130;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + turn_frames_left, ft_common_f32(cpu, cd_turn_frames));
  rt::write32(cpu, fp + turn_flipped, 0);
  sc::change_motion_state<self>(cpu, gobj, kLiftTurn, kKeepAnimation);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::x21DC, at::ftCo_800974C4);
  // The turn's first frame runs on the frame of the entry.
  call_from<self, at::ftCo_LiftTurn_Anim>(cpu, {gobj});
}

// The angle goes in f1 and the integers in r3 and r4. K numbers the call site, so each use in
// ftCo_LiftTurn_Anim needs its own value.
template <u32 K>
void set_part_rot_y(Cpu& cpu, u32 fp, u32 bone, f64 angle) {
  set_fpr(cpu.regs, 1, angle);
  call_from<at::ftCo_LiftTurn_Anim, at::ftPartSetRotY, K>(cpu, {fp, bone});
}

// The angle comes back in f1, so it has to be taken before another call can overwrite that
// register.
template <u32 K>
f64 part_rot_z(Cpu& cpu, u32 fp, u32 bone) {
  call_from<at::ftCo_LiftTurn_Anim, at::ftPartGetRotZ, K>(cpu, {fp, bone});
  return cpu.regs.fpr[1].ps0;
}

// One frame of the turn: count down, rotate the part, flip the facing at half time, and return to
// the wait at the end. The order matters, since the flip works on the angle that the rotation step
// has just written.
void ftCo_LiftTurn_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_LiftTurn_Anim;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 bone = call_from<self, at::ftParts_GetBoneIndex>(cpu, {fp, kTurnedPart});
  // Part records are 16 bytes with the joint pointer at +4, so bone 3 is read at +52 from the
  // start of the array.
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * bone + 4);
  // With a length of 10, the run made on entry leaves 9, the fifth run leaves 5 and flips, and the
  // tenth leaves 0 and ends the turn.
  store_f32(cpu, fp + turn_frames_left, ppc::fsubs(f32_at(cpu, fp + turn_frames_left), 1.0));
  // The flag suppresses this rotation step alone; the countdown, the flip and the end of the turn
  // still run.
  if (!flag(cpu, fp, keep_part_rotation)) {
    // 180 degrees over the length of the turn.
    const f64 step = ppc::fdivs(180.0, ft_common_f32(cpu, cd_turn_frames));
    // The step is added to the angle read back from the part, so the rotation accumulates from
    // frame to frame. A length of 10 gives 18 degrees, or about 0.314 radians, per run.
    const f64 rz = part_rot_z<0>(cpu, fp, bone);
    const f64 angle = ppc::fmadds(ppc::single_to_double(kDegreeBits), step, rz);
    set_part_rot_y<0>(cpu, fp, bone, angle);
    // The same angle goes to the joint as well, so that the part and its joint stay in agreement.
    set_joint_euler<self, 0, 0>(cpu, kJointTexts, joint, 1, angle, kRotationLine);
  }
  // Without the flag test, each later frame would pass the half-time comparison too and reverse
  // the facing again.
  if (rt::read32(cpu, fp + turn_flipped) == 0 &&
      fcmp_less_or_equal(r, f32_at(cpu, fp + turn_frames_left), ppc::fmuls(0.5, ft_common_f32(cpu, cd_turn_frames)))) {
    // Read before the writes below, which replace this angle with its negative.
    const f64 rz = part_rot_z<1>(cpu, fp, bone);
    // The facing must be reversed before the base rotation is computed from it: going from 1 to -1
    // gives -1.5708 radians.
    store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
    const f64 half_turn = ppc::fdiv(3.141592653589793, 2.0);
    set_part_rot_y<1>(cpu, fp, 0, ppc::frsp(ppc::fmul(half_turn, f32_at(cpu, fp + f::facing_dir))));
    // If the base goes from 90 to -90 degrees while the part goes from 90 to -90, the two changes
    // add up to a full turn and the pose does not jump. The remaining steps then bring the part
    // from -90 back toward 0.
    set_part_rot_y<2>(cpu, fp, bone, ppc::fneg(rz));
    set_joint_euler<self, 1, 2>(cpu, kJointTexts, joint, 1, ppc::fneg(rz), kRotationLine);
    // The speed changes sign together with the facing, so the product of the two stays the same.
    store_f32(cpu, fp + f::ground_vel, ppc::fneg(f32_at(cpu, fp + f::ground_vel)));
    rt::write32(cpu, fp + turn_flipped, 1);
  }
  // Tested after the flip, so even a turn of one frame reverses the facing before it ends: 1
  // becomes 0, which is below the half of 0.5 and also at the limit here.
  if (fcmp_less_or_equal(r, f32_at(cpu, fp + turn_frames_left), 0.0))
    enter_lift_state<self>(cpu, gobj, fp, kLiftWait, kKeepAnimation);
}

// The stack byte the guest clears with a four-byte memset and then a store.
void clear_stack_byte(Cpu& cpu, u32 offset) {
  // The offset counts from the caller's r1, so the caller must have entered its frame first. Four
  // bytes are written, which keeps the slots at 8 and 12 clear of the scratch area at 16.
  const u32 at_r1 = cpu.regs.gpr[1] + offset;
  rt::guest_memset(cpu, at_r1, 0, 4);
  rt::write8(cpu, at_r1, 0);
}

// The function that every lift entry stores in x21DC. It lets go of whatever is held, without
// asking whether the item is heavy.
void ftCo_800974C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Done before the item test, so this slot is cleared even when nothing is held, while the one at
  // 12 is cleared for a release alone.
  clear_stack_byte(cpu, 8);
  const u32 item = rt::read32(cpu, fp + f::held_item);
  if (item == 0) return;
  clear_stack_byte(cpu, 12);
  release_item_still<at::ftCo_800974C4>(cpu, item, cpu.regs.gpr[1] + 16, 0.0);
}

void ftCo_8009750C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009750C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 item = rt::read32(cpu, fp + f::held_item);
  // The zero test comes first so that itIsHeavy is not called without an item. Any answer other
  // than 1 leaves the item in hand.
  if (item == 0 || call_from<self, at::itIsHeavy>(cpu, {item}) != 1) return;
  clear_stack_byte(cpu, 8);
  release_item_still<self>(cpu, item, cpu.regs.gpr[1] + 16, 0.0);
}

// Wait, walk and turn share this collision callback. It passes ftCo_80096E68 by guest address as
// the handler for lost ground, so a change to that handler reaches all three states.
template <u32 Self>
constexpr rt::HostFn kCollision = sc::forward_with<Self, at::ft_8008403C, at::ftCo_80096E68>;
// Walk and turn offer the throw check alone, whereas the wait chains throw, turn and walk in that
// order.
template <u32 Self>
constexpr rt::HostFn kThrowCheck = sc::forward<Self, at::ftCo_80094EA4>;

constexpr rt::ReturnKind kNone = rt::return_kind::none;
// Ties each guest address to its host function. The two stick checks are marked as returning r3,
// because the wait's chain depends on their answer.
constexpr game::Port kPorts[] = {
    {at::ftCo_80096D9C, ftCo_80096D9C, kNone},
    {at::ftCo_LiftWait_Anim, rt::empty_port, kNone},
    {at::ftCo_LiftWait_IASA,
     sc::check_chain<at::ftCo_LiftWait_IASA, at::ftCo_80094EA4, at::ftCo_800970E0, at::ftCo_80096EF8>, kNone},
    {at::ftCo_LiftWait_Phys, sc::forward<at::ftCo_LiftWait_Phys, c::ft_80084F3C>, kNone},
    {at::ftCo_80096E68, ftCo_80096E68, kNone},
    {at::ftCo_LiftWait_Coll, kCollision<at::ftCo_LiftWait_Coll>, kNone},
    {at::ftCo_80096EF8, stick_check<at::ftCo_80096EF8, cd_walk_threshold, true, at::ftCo_80096F48>,
     rt::return_kind::r3},
    {at::ftCo_80096F48, ftCo_80096F48, kNone},
    {at::ftCo_LiftWalk_Anim, ftCo_LiftWalk_Anim, kNone},
    {at::ftCo_LiftWalk_IASA, kThrowCheck<at::ftCo_LiftWalk_IASA>, kNone},
    {at::ftCo_LiftWalk_Phys, sc::forward<at::ftCo_LiftWalk_Phys, at::ft_80085088>, kNone},
    {at::ftCo_LiftWalk_Coll, kCollision<at::ftCo_LiftWalk_Coll>, kNone},
    {at::ftCo_800970E0, stick_check<at::ftCo_800970E0, cd_turn_threshold, false, at::ftCo_80097130>,
     rt::return_kind::r3},
    {at::ftCo_80097130, ftCo_80097130, kNone},
    {at::ftCo_LiftTurn_Anim, ftCo_LiftTurn_Anim, kNone},
    {at::ftCo_LiftTurn_IASA, kThrowCheck<at::ftCo_LiftTurn_IASA>, kNone},
    {at::ftCo_LiftTurn_Phys, sc::forward<at::ftCo_LiftTurn_Phys, c::ft_80084F3C>, kNone},
    {at::ftCo_LiftTurn_Coll, kCollision<at::ftCo_LiftTurn_Coll>, kNone},
    {at::ftCo_800974C4, ftCo_800974C4, kNone},
    {at::ftCo_8009750C, ftCo_8009750C, kNone},
};
// Entries have to stay sorted by guest address, whatever state they belong to.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Lift
