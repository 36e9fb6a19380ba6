// The per-frame processes of an item: hit-pause countdown, animation and
// lifetimes, physics and blast zone, stage collision, effects and camera,
// the hit steps and the joint capsules; and the ground event.
#include "game/records/tul_jobj.h"
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace {

constexpr u32 kContactLineFloor = 0x4C4;  // coll word +0x14C: the floor line index
constexpr u32 kCameraBoxPos = 0x10;
constexpr u32 kCameraBoxPos2 = 0x1C;
constexpr f64 kBlastTop = 10000.0;
// These are bits of the blast side mask. kBlastTop_ is the bit for the upper side, while kBlastTop
// is the height that side is compared with.
constexpr u32 kBlastRight = 0x08, kBlastLeft = 0x04, kBlastTop_ = 0x01, kBlastBottom = 0x02;

// Only the low four bits name sides; bit 4 of the same byte is a separate switch, which
// Item_802697D4 tests before it calls the check.
u32 blast_sides(Cpu& cpu, u32 item) { return rt::read8(cpu, item + it::blast_sides_byte) & 0x0F; }

// r3 = a, r4 = b, r5 = out: PSVECAdd.
template <u32 Self, u32 K>
void vec_add(Cpu& cpu, u32 a, u32 b, u32 out) {
  // K tells several calls of the same callee within one function apart: Item_802697D4 uses 0 to 3.
  call_from<Self, at::PSVECAdd, K>(cpu, {a, b, out});
}

// lbz r0 and the one-bit rlwinm. of a flag: r0 and CR0 as the guest leaves them.
bool guest_flag(Cpu& cpu, u32 record, FlagBit bit) {
  // The bit stays where it is in the byte, so a set flag with mask 0x20 leaves 0x20 in r0, not 1.
  cpu.regs.gpr[0] = rt::read8(cpu, record + bit.offset) & bit.mask;
  ppc::record(cpu.regs, cpu.regs.gpr[0]);
  return cpu.regs.gpr[0] != 0;
}

// lwz r0 and cmplwi r0 of a word.
bool guest_word_is(Cpu& cpu, u32 addr, u32 value) {
  cpu.regs.gpr[0] = word(cpu, addr);
  // CR0 holds the comparison with the given value, not with zero, and the comparison is unsigned.
  ppc::cmplw(cpu.regs, 0, cpu.regs.gpr[0], value);
  return cpu.regs.gpr[0] == value;
}

}  // namespace

// First serves the two release requests, then counts the hit pause down by one per call, and on
// its last frame lets the item go on unless a hold flag is set.
void Item_802693E4(Cpu& cpu) {
  constexpr u32 self = at::Item_802693E4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  if (has(cpu, item, it::release_request_a)) {
    call_from<self, at::Item_8026A0A0>(cpu, {gobj});
    // The request is cleared after its call, so the callee still finds the flag set.
    set_flag(cpu, item, it::release_request_a, false);
  }
  if (has(cpu, item, it::release_request_b)) {
    call_from<self, at::Item_8026A0FC>(cpu, {gobj});
    set_flag(cpu, item, it::release_request_b, false);
  }
  // Without a pause running, the process ends here.
  if (!fcmp_greater(cpu.regs, f32_at(cpu, item + it::hit_pause_frames), 0.0)) return;
  store_f32(cpu, item + it::hit_pause_frames, ppc::fsubs(f32_at(cpu, item + it::hit_pause_frames), 1.0));
  // A pause of 3.0 goes to 2.0 and 1.0 and ends on the third call; one of 1.5 goes to 0.5 and ends
  // on the second, at -0.5.
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, item + it::hit_pause_frames), 0.0)) return;
  // Sets a negative rest to exactly zero, so that the next call stops at the test above.
  store_f32(cpu, item + it::hit_pause_frames, 0.0);
  set_flag(cpu, item, it::damaged_this_pause, false);
  set_flag(cpu, item, it::hit_pause_counting, false);
  // Either hold flag keeps the item paused although the countdown is over; the resuming call is
  // then not made here.
  if (!has(cpu, item, it::pause_hold_b) && !has(cpu, item, it::pause_hold_a))
    call_from<self, at::Item_8026A1E8>(cpu, {gobj});
}

// Advances the animation, then two separate timers: the expiry timer ends a state of the item, the
// life timer ends the item itself. After a destruction the function returns at once, because the
// record must not be used any more.
void Item_80269528(Cpu& cpu) {
  constexpr u32 self = at::Item_80269528;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  // Freezing stops the animation and its callback only; both timers below go on.
  if (!has(cpu, item, it::frozen)) {
    const u32 jobj = jobj_of(cpu, gobj);
    const u32 again = item_of(cpu, gobj);
    call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
    call_from<self, at::lbGetJObjCurrFrame>(cpu, {jobj});
    store_f32(cpu, again + it::anim_frame, cpu.regs.fpr[1].ps0);
    call_from<self, at::it_802799E4>(cpu, {gobj});
    // A nonzero answer from the callback asks for the item's destruction, with reason 0.
    if (word(cpu, item + it::anim_cb) != 0 &&
        call_callback_of<self>(cpu, word(cpu, item + it::anim_cb), gobj) != 0) {
      destroy_for<self, 0>(cpu, gobj, item, 0);
      return;
    }
  }
  // Runs whether or not the item can be taken. A timer of 60.0 reaches zero on the 60th call.
  if (has(cpu, item, it::expiry_runs)) {
    store_f32(cpu, item + it::expiry_timer, ppc::fsubs(f32_at(cpu, item + it::expiry_timer), 1.0));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, item + it::expiry_timer), 0.0)) {
      // Clearing the flag makes the end of the timer happen once; without it the steps below would
      // run again on each later frame.
      set_flag(cpu, item, it::expiry_runs, false);
      store_f32(cpu, item + it::expiry_timer, 0.0);
      call_from<self, at::it_80279BBC>(cpu, {item});
      if (!has(cpu, item, it::hurt_mode_two)) call_from<self, at::it_802756E0>(cpu, {gobj});
    }
  }
  // Only items that can be taken, with a kind number up to 34, lose life here, and only while
  // life_paused is off.
  if (has(cpu, item, it::grabbable) && i32(word(cpu, item + it::kind)) <= 34 && !has(cpu, item, it::life_paused)) {
    store_f32(cpu, item + it::life_timer, ppc::fsubs(f32_at(cpu, item + it::life_timer), 1.0));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, item + it::life_timer), 0.0)) {
      destroy_for<self, 1>(cpu, gobj, item, 0);
      return;
    }
    const f64 life = f32_at(cpu, item + it::life_timer);
    // The threshold is stored as an integer and has to become a single before it can be compared
    // with the timer. The conversion uses scratch space at r1 + 0x30, inside the 64-byte frame.
    const f64 warning = unsigned_to_single(cpu, sp + 0x30, word(cpu, common_data(cpu) + 0x34));
    // Repeats on each frame from the threshold to the end: with a threshold of 120, the call
    // starts when the timer stands at 120 or less.
    if (fcmp_less_or_equal(cpu.regs, life, warning)) call_from<self, at::it_802728C8>(cpu, {gobj});
  }
  // These three steps also run for a frozen item; only a destruction above skips them.
  call_from<self, at::it_802721B8>(cpu, {gobj});
  call_from<self, at::it_80272298>(cpu, {gobj});
  call_from<self, at::it_80279BE0>(cpu, {gobj});
}

// Tests the position against the sides enabled in the mask and destroys the item when it is beyond
// one. A result of 1 means the item is gone, so the caller must not touch it again.
void Item_802696CC(Cpu& cpu) {
  constexpr u32 self = at::Item_802696CC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  // Axis 0 is x and axis 1 is y, 4 bytes further on; the position is read anew for each
  // comparison.
  const auto pos = [&](u32 axis) { return f32_at(cpu, item + it::pos + 4 * axis); };
  bool out = false;
  if (blast_sides(cpu, item) & kBlastRight) {
    call_from<self, at::Stage_GetBlastZoneRightOffset>(cpu);
    // The limit comes back in f1. The comparison is strict, so an item exactly on the line stays.
    out = fcmp_greater(cpu.regs, pos(0), cpu.regs.fpr[1].ps0);
  }
  // Once one side has matched, the remaining sides are neither asked for nor compared.
  if (!out && (blast_sides(cpu, item) & kBlastLeft)) {
    call_from<self, at::Stage_GetBlastZoneLeftOffset>(cpu);
    out = fcmp_less(cpu.regs, pos(0), cpu.regs.fpr[1].ps0);
  }
  // The upper limit is the fixed height of 10000, not a value of the stage, so no call is needed.
  if (!out && (blast_sides(cpu, item) & kBlastTop_)) out = fcmp_greater(cpu.regs, pos(1), kBlastTop);
  if (!out && (blast_sides(cpu, item) & kBlastBottom)) {
    call_from<self, at::Stage_GetBlastZoneBottomOffset>(cpu);
    out = fcmp_less(cpu.regs, pos(1), cpu.regs.fpr[1].ps0);
  }
  if (!out) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Reason 3 has no effect or sound of its own in Item_8026A8EC.
  destroy_for<self>(cpu, gobj, item, 3);
  cpu.regs.gpr[3] = 1;
}

// Item_802697D4's blocks: r30 the GObj, r31 the item; the step of the
// item's own motion is built at r1 + 0x1C.
namespace physics_blocks {
constexpr u32 kEntry = 0x802697D4;  // prologue, the frozen test
// The values are guest addresses. Instructions are 4 bytes long, so the 0x28 bytes from the entry
// to this block stand for ten of them.
constexpr u32 kCallbackTest = 0x802697FC;
constexpr u32 kCallback = 0x80269808;
constexpr u32 kHeldTest = 0x80269814;
constexpr u32 kFrozenTest = 0x80269820;
constexpr u32 kStep = 0x8026982C;
constexpr u32 kModeTest = 0x8026983C;
constexpr u32 kGroundCheckTest = 0x80269848;
constexpr u32 kRoll = 0x80269854;
constexpr u32 kMove = 0x80269860;
constexpr u32 kBlastTest = 0x80269870;
constexpr u32 kBlastSides = 0x80269880;
constexpr u32 kBlast = 0x80269888;
constexpr u32 kBlastResult = 0x80269890;
constexpr u32 kSpinTest = 0x80269898;
constexpr u32 kSpinMode = 0x802698A8;
constexpr u32 kSpin = 0x802698B4;
constexpr u32 kEnvTest = 0x802698BC;
constexpr u32 kEnvMode = 0x802698C8;
constexpr u32 kEnvRefresh = 0x802698D4;
constexpr u32 kEnvMove = 0x802698DC;
constexpr u32 kAfterMove = 0x802698EC;
constexpr u32 kGroundTest = 0x802698F4;
constexpr u32 kLineTest = 0x80269900;
constexpr u32 kLineQuery = 0x8026990C;
constexpr u32 kLineResult = 0x80269914;
constexpr u32 kLineSpeed = 0x8026991C;
constexpr u32 kLineDone = 0x8026992C;
constexpr u32 kFloorSpeed = 0x80269930;
constexpr u32 kGroundMove = 0x80269940;
constexpr u32 kPositionDone = 0x80269950;
constexpr u32 kLast = 0x80269958;
constexpr u32 kExit = 0x80269960;
constexpr u32 kFrame = 48;
// The step is three floats, 12 bytes from 0x1C, and ends at 40, where the saved registers begin;
// those take the 8 bytes up to 48.
constexpr u32 kStepSlot = 0x1C;
}  // namespace physics_blocks

// Moves the item by up to three vectors in turn: its own step, vel_env and ground_vel. A held item
// skips its own step, the blast test and the spin, but still takes the other two; a frozen one
// skips the physics callback and its own step.
void Item_802697D4(Cpu& cpu) {
  namespace b = physics_blocks;
  constexpr u32 self = at::Item_802697D4;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  // pc holds the address of the next block; each case does the work of one block and names its
  // successor. The frame is given back only in the exit block, so each path has to end there.
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 30, 40);
        r.gpr[30] = r.gpr[3];
        r.gpr[31] = item_of(cpu, r.gpr[3]);
        // A frozen item goes past the physics callback straight to the held test.
        pc = guest_flag(cpu, r.gpr[31], it::frozen) ? b::kHeldTest : b::kCallbackTest;
        break;
      case b::kCallbackTest:
        r.gpr[12] = word(cpu, r.gpr[31] + it::phys_cb);
        ppc::cmplw(r, 0, r.gpr[12], 0);
        pc = r.gpr[12] == 0 ? b::kHeldTest : b::kCallback;
        break;
      case b::kCallback:
        r.gpr[3] = r.gpr[30];
        r.lr = r.gpr[12];
        // The low two bits of the target are cleared because a PowerPC branch through a register
        // ignores them.
        rt::call_guest(cpu, r.gpr[12] & ~3u, return_after_indirect_call<self>(cpu));
        pc = b::kHeldTest;
        break;
      case b::kHeldTest:
        pc = guest_flag(cpu, r.gpr[31], it::held) ? b::kEnvTest : b::kFrozenTest;
        break;
      case b::kFrozenTest:
        // The flag is tested a second time because the callback may just have frozen the item, and
        // because a frozen item comes here without passing through the callback.
        pc = guest_flag(cpu, r.gpr[31], it::frozen) ? b::kBlastTest : b::kStep;
        break;
      case b::kStep:
        // The sum goes to the frame first and not straight to the position, so that the call in
        // kRoll can be given its address before the move.
        vec_add<self, 0>(cpu, r.gpr[31] + it::vel, r.gpr[31] + it::vel_add, r.gpr[1] + b::kStepSlot);
        pc = b::kModeTest;
        break;
      case b::kModeTest:
        // Collision mode 0 leads to the ground check; in another mode the step is added as it is.
        pc = guest_word_is(cpu, r.gpr[31] + it::coll_mode, 0) ? b::kGroundCheckTest : b::kMove;
        break;
      case b::kGroundCheckTest:
        pc = guest_flag(cpu, r.gpr[31], it::skips_ground_check) ? b::kMove : b::kRoll;
        break;
      case b::kRoll:
        set_args(cpu, {r.gpr[30], r.gpr[1] + b::kStepSlot});
        call_guest_at_bl<self, at::it_8027737C>(cpu);
        pc = b::kMove;
        break;
      case b::kMove:
        // Source and target are the same vector, so the position is changed in place.
        vec_add<self, 1>(cpu, r.gpr[31] + it::pos, r.gpr[1] + b::kStepSlot, r.gpr[31] + it::pos);
        pc = b::kBlastTest;
        break;
      case b::kBlastTest:
        r.gpr[3] = rt::read8(cpu, r.gpr[31] + it::blast_sides_byte);
        // Bit 4 switches the whole test on. A byte of 0x1A has it set, and its low half 0x0A asks
        // for the right side (0x08) and the bottom (0x02); 0x0A alone would skip the test.
        r.gpr[0] = (r.gpr[3] >> 4) & 1;
        ppc::cmpw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] == 0 ? b::kSpinTest : b::kBlastSides;
        break;
      case b::kBlastSides:
        // r3 still holds the byte from the block before, which is why it is not loaded again.
        r.gpr[0] = r.gpr[3] & 0x0F;
        ppc::record(r, r.gpr[0]);
        pc = r.gpr[0] == 0 ? b::kSpinTest : b::kBlast;
        break;
      case b::kBlast:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::Item_802696CC>(cpu);
        pc = b::kBlastResult;
        break;
      case b::kBlastResult:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // After a hit the item has been destroyed, so the rest of the motion is skipped and r31 is
        // not used again.
        pc = r.gpr[3] != 0 ? b::kExit : b::kSpinTest;
        break;
      case b::kSpinTest:
        set_fpr(r, 1, f32_at(cpu, r.gpr[31] + it::spin_speed));
        set_fpr(r, 0, sda2_f32(cpu, data::kExpiryDefault));
        // A spin speed equal to the constant skips the spin call. Both values stay in f1 and f0,
        // as the guest leaves them.
        pc = fcmp_equal(r, r.fpr[1].ps0, r.fpr[0].ps0) ? b::kEnvTest : b::kSpinMode;
        break;
      case b::kSpinMode:
        // The spin step belongs to collision mode 1 only.
        pc = guest_word_is(cpu, r.gpr[31] + it::coll_mode, 1) ? b::kSpin : b::kEnvTest;
        break;
      case b::kSpin:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::it_80274A64>(cpu);
        pc = b::kEnvTest;
        break;
      case b::kEnvTest:
        // The vector is refreshed only with this flag set and in collision mode 1; otherwise the
        // value already in the item is added.
        pc = guest_flag(cpu, r.gpr[31], it::vel_env_refreshed) ? b::kEnvMode : b::kEnvMove;
        break;
      case b::kEnvMode:
        pc = guest_word_is(cpu, r.gpr[31] + it::coll_mode, 1) ? b::kEnvRefresh : b::kEnvMove;
        break;
      case b::kEnvRefresh:
        // The callee gets the address of the vector inside the item, not a copy.
        r.gpr[3] = r.gpr[31] + it::vel_env;
        call_guest_at_bl<self, at::grLib_801C9E60>(cpu);
        pc = b::kEnvMove;
        break;
      case b::kEnvMove:
        vec_add<self, 2>(cpu, r.gpr[31] + it::pos, r.gpr[31] + it::vel_env, r.gpr[31] + it::pos);
        pc = b::kAfterMove;
        break;
      case b::kAfterMove:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::it_80273484>(cpu);
        pc = b::kGroundTest;
        break;
      case b::kGroundTest:
        // In mode 0 the ground speed is fetched anew from a line; in another mode the stored
        // ground_vel is added unchanged.
        pc = guest_word_is(cpu, r.gpr[31] + it::coll_mode, 0) ? b::kLineTest : b::kGroundMove;
        break;
      case b::kLineTest:
        pc = guest_flag(cpu, r.gpr[31], it::contact_line_allowed) ? b::kLineQuery : b::kFloorSpeed;
        break;
      case b::kLineQuery:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::it_8026D604>(cpu);
        pc = b::kLineResult;
        break;
      case b::kLineResult:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // The contact line is used only when it is allowed and the query answers nonzero; both
        // other cases fall back to the floor line.
        pc = r.gpr[3] == 0 ? b::kFloorSpeed : b::kLineSpeed;
        break;
      case b::kLineSpeed:
        // The speed is asked for at the item's current position, which already includes its own
        // step and vel_env, and goes straight into ground_vel.
        set_args(cpu, {word(cpu, r.gpr[31] + it::contact_line), r.gpr[31] + it::pos, r.gpr[31] + it::ground_vel});
        call_guest_at_bl<self, at::mpGetSpeed, 0>(cpu);
        pc = b::kLineDone;
        break;
      case b::kLineDone:
        pc = b::kGroundMove;
        break;
      case b::kFloorSpeed:
        set_args(cpu, {word(cpu, r.gpr[31] + kContactLineFloor), r.gpr[31] + it::pos, r.gpr[31] + it::ground_vel});
        call_guest_at_bl<self, at::mpGetSpeed, 1>(cpu);
        pc = b::kGroundMove;
        break;
      case b::kGroundMove:
        // The last of the three moves: from x = 10 with a step of 2, vel_env of 0.5 and a ground
        // speed of 1, the position goes through 12 and 12.5 to 13.5.
        vec_add<self, 3>(cpu, r.gpr[31] + it::pos, r.gpr[31] + it::ground_vel, r.gpr[31] + it::pos);
        pc = b::kPositionDone;
        break;
      case b::kPositionDone:
        r.gpr[3] = r.gpr[30];
        // Both closing calls see the final position of this frame, which is why they follow all
        // the additions.
        call_guest_at_bl<self, at::it_8027346C>(cpu);
        pc = b::kLast;
        break;
      case b::kLast:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::it_802714C0>(cpu);
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("Item_802697D4", pc);
    }
  }
}

// Item_80269978's blocks: r29 the GObj, r30 the root joint, r31 the item;
// the root's translation and its dirty marking are the engine's inline
// joint code.
namespace collision_blocks {
constexpr u32 kEntry = 0x80269978;  // prologue, the callback test
constexpr u32 kCallback = 0x802699A4;
constexpr u32 kCallbackTest = 0x802699B0;
constexpr u32 kDestroy = 0x802699B8;
constexpr u32 kDestroyed = 0x802699C8;
constexpr u32 kJointTest = 0x802699CC;
constexpr u32 kNoJoint = 0x802699D8;
constexpr u32 kVectorTest = 0x802699E8;
constexpr u32 kNoVector = 0x802699F0;
constexpr u32 kTranslate = 0x80269A04;
constexpr u32 kDirtyJoint = 0x80269A28;
constexpr u32 kDirtyFlags = 0x80269A30;
constexpr u32 kDirtyTest = 0x80269A34;
constexpr u32 kDirtyMark = 0x80269A44;
constexpr u32 kMarkCall = 0x80269A54;
constexpr u32 kMarked = 0x80269A5C;
constexpr u32 kEcbSteps = 0x80269A60;
constexpr u32 kLastStep = 0x80269A68;
constexpr u32 kStepsDone = 0x80269A70;
constexpr u32 kUnreached = 0x80269A78;
constexpr u32 kExit = 0x80269A80;
constexpr u32 kFrame = 40;
}  // namespace collision_blocks

// Runs the collision callback, which may ask for the destruction; otherwise copies the item's
// position to the root joint, marks the joint's matrix for rebuilding where needed, and runs two
// closing steps.
void Item_80269978(Cpu& cpu) {
  namespace b = collision_blocks;
  constexpr u32 self = at::Item_80269978;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        // Three registers, r29 to r31, take 12 bytes from 28 and fill the frame of 40.
        frame = enter_saved_frame(cpu, b::kFrame, 29, 28);
        r.gpr[29] = r.gpr[3];
        r.gpr[31] = item_of(cpu, r.gpr[3]);
        r.gpr[12] = word(cpu, r.gpr[31] + it::coll_cb);
        ppc::cmplw(r, 0, r.gpr[12], 0);
        // Without a callback nothing can ask for the destruction, and the position is copied at
        // once.
        pc = r.gpr[12] == 0 ? b::kJointTest : b::kCallback;
        break;
      case b::kCallback:
        r.ctr = r.gpr[12];
        r.gpr[3] = r.gpr[29];
        rt::call_guest(cpu, r.ctr & ~3u, return_after_indirect_call<self>(cpu));
        pc = b::kCallbackTest;
        break;
      case b::kCallbackTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kJointTest : b::kDestroy;
        break;
      case b::kDestroy:
        r.gpr[0] = 1;
        r.gpr[3] = r.gpr[29];
        // The reason must be in the record before the call, since Item_8026A8EC picks effect and
        // sound by it.
        set_word(cpu, r.gpr[31] + it::destroy_reason, r.gpr[0]);
        call_guest_at_bl<self, at::Item_8026A8EC>(cpu);
        pc = b::kDestroyed;
        break;
      case b::kDestroyed:
      case b::kStepsDone:
      case b::kUnreached:
        pc = b::kExit;
        break;
      case b::kJointTest:
        r.gpr[30] = jobj_of(cpu, r.gpr[29]);
        ppc::cmplw(r, 0, r.gpr[30], 0);
        // The null test of the inlined joint code: on a null joint it reports through __assert and
        // then goes on to the next test.
        pc = r.gpr[30] != 0 ? b::kVectorTest : b::kNoJoint;
        break;
      case b::kNoJoint:
        set_args(cpu, {kJointTexts.file, kJointTranslateLine, kJointTexts.null_joint});
        call_guest_at_bl<self, at::__assert, 0>(cpu);
        pc = b::kVectorTest;
        break;
      case b::kVectorTest:
        // Forms the address of the position inside the item only to test it for null; addc also
        // sets the carry, as the guest instruction does.
        r.gpr[0] = ppc::addc(r, r.gpr[31], it::pos);
        ppc::record(r, r.gpr[0]);
        pc = r.gpr[0] != 0 ? b::kTranslate : b::kNoVector;
        break;
      case b::kNoVector:
        set_args(cpu, {kJointTexts.file, kJointTranslateLine + 1, data::kNullTranslate});
        call_guest_at_bl<self, at::__assert, 1>(cpu);
        pc = b::kTranslate;
        break;
      case b::kTranslate:
        // The three coordinates are copied as words, not as floats, so their bits arrive
        // unchanged.
        r.gpr[3] = word(cpu, r.gpr[31] + it::pos);
        r.gpr[0] = word(cpu, r.gpr[31] + it::pos + 4);
        set_word(cpu, r.gpr[30] + tul_jobj::translate, r.gpr[3]);
        set_word(cpu, r.gpr[30] + tul_jobj::translate + 4, r.gpr[0]);
        r.gpr[0] = word(cpu, r.gpr[31] + it::pos + 8);
        set_word(cpu, r.gpr[30] + tul_jobj::translate + 8, r.gpr[0]);
        r.gpr[0] = word(cpu, r.gpr[30] + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty;
        ppc::record(r, r.gpr[0]);
        // A joint with this flag takes the new translation without having its matrix marked.
        pc = r.gpr[0] != 0 ? b::kEcbSteps : b::kDirtyJoint;
        break;
      case b::kDirtyJoint:
        ppc::cmplw(r, 0, r.gpr[30], 0);
        pc = r.gpr[30] == 0 ? b::kEcbSteps : b::kDirtyFlags;
        break;
      case b::kDirtyFlags:
        r.gpr[0] = word(cpu, r.gpr[30] + tul_jobj::flags);
        pc = b::kDirtyTest;
        break;
      case b::kDirtyTest:
        r.gpr[3] = r.gpr[0] & tul_jobj::JObjFlagFixedMtx;
        ppc::record(r, r.gpr[3]);
        // With the fixed-matrix flag the mark call is made even if the joint is already dirty.
        if (r.gpr[3] != 0) {
          pc = b::kMarkCall;
          break;
        }
        r.gpr[0] &= tul_jobj::JObjFlagMtxDirty;
        ppc::record(r, r.gpr[0]);
        // A joint that is already dirty needs no second mark, which saves the call.
        pc = r.gpr[0] != 0 ? b::kEcbSteps : b::kDirtyMark;
        break;
      case b::kDirtyMark:
        pc = b::kMarkCall;
        break;
      case b::kMarkCall:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::TUL_JObjSetMtxDirtySub>(cpu);
        pc = b::kMarked;
        break;
      case b::kMarked:
        pc = b::kEcbSteps;
        break;
      case b::kEcbSteps:
        // All paths that did not destroy the item meet here, whether the joint was marked or not.
        r.gpr[3] = r.gpr[29];
        call_guest_at_bl<self, at::it_8027574C>(cpu);
        pc = b::kLastStep;
        break;
      case b::kLastStep:
        r.gpr[3] = r.gpr[29];
        call_guest_at_bl<self, at::it_8026C368>(cpu);
        pc = b::kStepsDone;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("Item_80269978", pc);
    }
  }
}

// Item_80269A9C's blocks: r30 the GObj, r31 the item.
namespace frame_steps_blocks {
constexpr u32 kEntry = 0x80269A9C;  // prologue, the effect queue
constexpr u32 kFrozenTest = 0x80269AC0;
constexpr u32 kHookTest = 0x80269ACC;
constexpr u32 kHook = 0x80269AD8;
constexpr u32 kCameraBoxTest = 0x80269AE4;
constexpr u32 kBoxTest = 0x80269AF4;
constexpr u32 kBoxCopy = 0x80269B00;
constexpr u32 kPushBox = 0x80269B30;
constexpr u32 kPushSteps = 0x80269B38;
constexpr u32 kLastPushStep = 0x80269B40;
constexpr u32 kExit = 0x80269B48;
constexpr u32 kFrame = 32;
}  // namespace frame_steps_blocks

// Flushes the queued effects, runs the state hook unless the item is frozen, moves the camera box
// to the item and ends with three fixed calls. The camera part and those calls also run for a
// frozen item.
void Item_80269A9C(Cpu& cpu) {
  namespace b = frame_steps_blocks;
  constexpr u32 self = at::Item_80269A9C;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 30, 24);
        r.gpr[30] = r.gpr[3];
        r.gpr[31] = item_of(cpu, r.gpr[3]);
        r.gpr[4] = r.gpr[31] + it::effect_queue;
        // r3 still holds the GObj from the entry, so only the queue address has to be loaded.
        call_guest_at_bl<self, at::efAsync_QueueFlush>(cpu);
        pc = b::kFrozenTest;
        break;
      case b::kFrozenTest:
        pc = guest_flag(cpu, r.gpr[31], it::frozen) ? b::kCameraBoxTest : b::kHookTest;
        break;
      case b::kHookTest:
        // Only the first word of the state hooks is used here; 0 means the state has no such hook.
        r.gpr[12] = word(cpu, r.gpr[31] + it::state_hooks);
        ppc::cmplw(r, 0, r.gpr[12], 0);
        pc = r.gpr[12] == 0 ? b::kCameraBoxTest : b::kHook;
        break;
      case b::kHook:
        r.gpr[3] = r.gpr[30];
        r.ctr = r.gpr[12];
        rt::call_guest(cpu, r.ctr & ~3u, return_after_indirect_call<self>(cpu));
        pc = b::kCameraBoxTest;
        break;
      case b::kCameraBoxTest:
        // The record is looked up again after the hook, and from here on it is r3, not r31, that
        // the camera blocks read from.
        r.gpr[3] = item_of(cpu, r.gpr[30]);
        // The shift by 6 brings the mode down to a value from 0 to 3; with 0 the box is left
        // alone.
        r.gpr[0] = (rt::read8(cpu, r.gpr[3] + it::camera_box_mode_byte) & it::camera_box_mode_mask) >> 6;
        ppc::record(r, r.gpr[0]);
        pc = r.gpr[0] == 0 ? b::kPushBox : b::kBoxTest;
        break;
      case b::kBoxTest:
        // A mode can be set without a box, so the pointer has its own test before anything is
        // written through it.
        r.gpr[4] = word(cpu, r.gpr[3] + it::camera_box);
        ppc::cmplw(r, 0, r.gpr[4], 0);
        pc = r.gpr[4] == 0 ? b::kPushBox : b::kBoxCopy;
        break;
      case b::kBoxCopy:
        // The box takes the position twice. The two vectors lie next to each other, as 0x10 plus
        // 12 bytes is 0x1C.
        for (const u32 to : {kCameraBoxPos, kCameraBoxPos2}) {
          r.gpr[5] = word(cpu, r.gpr[3] + it::pos);
          r.gpr[0] = word(cpu, r.gpr[3] + it::pos + 4);
          set_word(cpu, r.gpr[4] + to, r.gpr[5]);
          set_word(cpu, r.gpr[4] + to + 4, r.gpr[0]);
          r.gpr[0] = word(cpu, r.gpr[3] + it::pos + 8);
          set_word(cpu, r.gpr[4] + to + 8, r.gpr[0]);
        }
        pc = b::kPushBox;
        break;
      case b::kPushBox:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::it_80271A58>(cpu);
        pc = b::kPushSteps;
        break;
      case b::kPushSteps:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::it_80272280>(cpu);
        pc = b::kLastPushStep;
        break;
      case b::kLastPushStep:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::it_802722B0>(cpu);
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("Item_80269A9C", pc);
    }
  }
}

void Item_80269B60(Cpu& cpu) {
  constexpr u32 self = at::Item_80269B60;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 hook = word(cpu, item + it::hit_pending_cb);
  // The hook runs only if a hit is pending and a hook is set; a nonzero answer then destroys the
  // item with reason 2, which shares effect and sound with reason 1.
  if (word(cpu, item + it::hit_pending) != 0 && hook != 0 && call_callback_of<self>(cpu, hook, gobj) != 0) {
    destroy_for<self>(cpu, gobj, item, 2);
    return;
  }
  // Reached also when no hit is pending or the hook answered 0; a destroyed item has returned
  // before.
  call_from<self, at::it_8027137C>(cpu, {gobj});
  call_from<self, at::it_8027146C>(cpu, {gobj});
}

void Item_80269BE4(Cpu& cpu) {
  constexpr u32 self = at::Item_80269BE4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  if (!has(cpu, item, it::detect_enable)) return;
  call_from<self, at::it_802701BC>(cpu, {gobj});
  // Looked at only after it_802701BC has run; 0 means there is no fighter to tell the callbacks
  // about.
  if (word(cpu, item + it::detected_fighter) == 0) return;
  call_callback_of<self, 0>(cpu, word(cpu, item + it::detect_cb), gobj);
  const u32 cb = word(cpu, item + it::detect_fighter_cb);
  // The second callback gets the fighter first and the item second. The fighter is read again
  // here, after the first callback, so a change made there counts.
  set_args(cpu, {word(cpu, item + it::detected_fighter), gobj});
  call_pointer_from<self, 1>(cpu, cb);
}

// Item_80269C5C's blocks: one per collision step, each after the call before it.
namespace collision_steps_blocks {
constexpr u32 kEntry = 0x80269C5C;
constexpr u32 kItemHits = 0x80269C74;
constexpr u32 kItemVsItem = 0x80269C7C;
constexpr u32 kHitEvents = 0x80269C84;
constexpr u32 kExit = 0x80269C8C;
constexpr u32 kFrame = 32;
}  // namespace collision_steps_blocks

// Runs four collision steps in a fixed order with the same GObj. None of their results is looked
// at, so one step cannot stop the next.
void Item_80269C5C(Cpu& cpu) {
  namespace b = collision_steps_blocks;
  constexpr u32 self = at::Item_80269C5C;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 31, 28);
        r.gpr[31] = r.gpr[3];
        // r3 still holds the argument of the entry; the later blocks reload it from r31, since a
        // call may overwrite r3.
        call_guest_at_bl<self, at::it_8026F9A0>(cpu);
        pc = b::kItemHits;
        break;
      case b::kItemHits:
        r.gpr[3] = r.gpr[31];
        call_guest_at_bl<self, at::it_802703E8>(cpu);
        pc = b::kItemVsItem;
        break;
      case b::kItemVsItem:
        r.gpr[3] = r.gpr[31];
        call_guest_at_bl<self, at::it_802706D0>(cpu);
        pc = b::kHitEvents;
        break;
      case b::kHitEvents:
        r.gpr[3] = r.gpr[31];
        call_guest_at_bl<self, at::it_80270E30>(cpu);
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("Item_80269C5C", pc);
    }
  }
}

void Item_8026A788(Cpu& cpu) {
  constexpr u32 self = at::Item_8026A788;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  // The number of capsules is fixed before the first call, while the sphere count is read anew in
  // each pass.
  const i32 n = i32(word(cpu, item + it::joint_capsule_count));
  call_from<self, at::it_80272304>(cpu, {gobj});
  for (i32 i = 0; i < n; ++i) {
    const u32 slot = item + it::joint_capsules + it::kJointCapsuleSize * u32(i);
    const u32 count = rt::read8(cpu, item + it::joint_sphere_count);
    // Seven arguments fill r3 to r9: the capsule at slot + 8, the spheres and their count, then
    // the slot's first word, which Item_80268560 set to 0, between constants.
    set_args(cpu, {slot + 8, item + it::joint_spheres, count, 0, word(cpu, slot), 0, 1});
    // The one floating-point argument travels in f1 and is set again for each pass, because the
    // callee may change it.
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::lb_8001044C>(cpu);
  }
}

void Item_8026ADC0(Cpu& cpu) {
  constexpr u32 self = at::Item_8026ADC0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 cb = logic_slot(cpu, item, item_logic_table::evt_unk);
  // Without a handler the flag below stays as it was, so ground_event_done also tells that a
  // handler has run.
  if (cb == 0) return;
  call_callback_of<self>(cpu, cb, gobj);
  // Set after the handler, which therefore still sees the earlier state of the flag.
  set_flag(cpu, item, it::ground_event_done, true);
}

}  // namespace korv::game::tu::u_vantor_it_item
