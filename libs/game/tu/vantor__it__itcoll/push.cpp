// The item's box and the push-apart: the current box from the base box,
// mirrored and turned with the spin joint, and the pushes away from
// fighters and other items with the fighter snapshot they read.
#include "game/records/tul_jobj.h"
#include "game/shared/float_saved_frame.h"
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace {

// The snapshot at Item_804A0CCC holds 16-byte boxes from offset 0, 12-byte positions from 0xC0,
// then the count at 0x150 and the stale byte at 0x154. Both arrays have room for twelve entries:
// 0xC0 / 16 = 12 and (0x150 - 0xC0) / 12 = 12. Changing one offset means moving the others with
// it.
constexpr u32 kSnapshotCount = at::Item_804A0CCC + 0x150;
// The top bit, 0x80, marks the snapshot unusable. it_80271B60 pushes nothing while it is set, and
// it_802722B0 clears it after a refill.
constexpr u32 kSnapshotStale = at::Item_804A0CCC + 0x154;
constexpr u32 kSnapshotPositions = 0xC0;
// Spelled as the single widened to double, so that a comparison in double gives the same answer at
// the bound as one with the single constant.
constexpr f64 kTieBound = 0.0010000000474974513;  // the single 0.001
constexpr u32 kPushedByFighter = 0x1, kPushedByItem = 0x2;

// The root joint's translation into the stack local l, checked as the
// engine header's inline read does.
template <u32 Self, u32 AssertK>
void read_translation(Cpu& cpu, u32 joint, u32 local) {
  // AssertK numbers the assertion call within the calling function. One read uses two numbers, so
  // a function's second read has to start at 2, as push_from_items does.
  if (joint == 0) call_from<Self, at::__assert, AssertK>(cpu, {data::kJointFile, 979, data::kNullJoint});
  if (local == 0) call_from<Self, at::__assert, AssertK + 1>(cpu, {data::kJointFile, 980, at::it_803B8560});
  copy_words(cpu, local, joint + tul_jobj::translate, 12);
}

// The point p inside box a of the pushed item widened by box b around (ox, oy).
bool box_contains_point(Cpu& cpu, f64 ox, f64 oy, u32 a, u32 b, u32 p) {
  // A box is four singles in the order top, bottom, left, right. Like sides of both boxes are
  // summed first and the centre is added last; with rounding to single at each addition, another
  // order could change the last bit. The bounds are inclusive: with ox = 10, left sides -2 and -3
  // and right sides 2 and 3, x passes from 5 to 15, both ends included.
  rt::Regs& r = cpu.regs;
  f64 e[8];
  for (u32 k = 0; k < 4; ++k) {
    e[2 * k] = f32_at(cpu, a + 4 * k);
    e[2 * k + 1] = f32_at(cpu, b + 4 * k);
  }
  const f64 top = ppc::fadds(oy, ppc::fadds(e[0], e[1]));
  const f64 bottom = ppc::fadds(oy, ppc::fadds(e[2], e[3]));
  const f64 left = ppc::fadds(ox, ppc::fadds(e[4], e[5]));
  const f64 right = ppc::fadds(ox, ppc::fadds(e[6], e[7]));
  if (!fcmp_greater_or_equal(r, top, f32_at(cpu, p + 4))) return false;
  if (!fcmp_less_or_equal(r, bottom, f32_at(cpu, p + 4))) return false;
  if (!fcmp_less_or_equal(r, left, f32_at(cpu, p))) return false;
  return fcmp_greater_or_equal(r, right, f32_at(cpu, p));
}

// The direction away from ox, or 0.0 for a tie the caller decides.
f64 push_direction(Cpu& cpu, f64 px, f64 ox) {
  rt::Regs& r = cpu.regs;
  // n is the absolute distance. For px = 3 and ox = 5 the difference is -2, n is 2 and the result
  // is -1.0, so the item moves further left. A distance under the tie bound gives 0.0, which
  // cannot be confused with a real direction because those are 1.0 or -1.0.
  const f64 n = fcmp_less(r, ppc::fsubs(px, ox), 0.0) ? ppc::fneg(ppc::fsubs(px, ox)) : ppc::fsubs(px, ox);
  if (fcmp_less(r, n, kTieBound)) return 0.0;
  return fcmp_less(r, ppc::fsubs(px, ox), 0.0) ? -1.0 : 1.0;
}

// Both callers use this on a tie, so TUL_Randi is not called for pairs whose positions already
// give a direction.
template <u32 Self>
f64 random_direction(Cpu& cpu) {
  return call_from<Self, at::TUL_Randi>(cpu, {2}) != 0 ? 1.0 : -1.0;
}

// The x velocity is stored, not summed, so with several overlaps the last one decides: a push of
// -1.0 followed by one of 1.0 leaves the full positive speed, not zero. The flag bits do
// accumulate, so an item pushed by a fighter and then by an item ends with both bits set and the
// item's velocity.
void push(Cpu& cpu, u32 item, f64 d, u32 bit) {
  store_f32(cpu, item + it::vel_add, ppc::fmuls(f32_at(cpu, common_data(cpu) + 0x7C), d));
  set_word(cpu, item + it::push_flags, word(cpu, item + it::push_flags) | bit);
}

// Pushes away from the other items, those that `takes` admits.
template <u32 Self, class Takes>
void push_from_items(Cpu& cpu, const Takes& takes) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 own = sp + 0x34;
  const u32 theirs = sp + 0x28;
  // The item's own position is read once, before the loop; the pushes change vel_add and leave
  // this copy alone.
  read_translation<Self, 0>(cpu, gobj_object(cpu, gobj), own);
  for (u32 o = list_head(cpu, kItemLink); o != 0; o = next_gobj(cpu, o)) {
    const u32 jo = gobj_object(cpu, o);
    const u32 oi = item_of(cpu, o);
    // The item itself is in the same list and has to be skipped, since it would overlap itself at
    // distance zero and come out as a tie.
    if (o == gobj || flag(cpu, oi, it::held) || word(cpu, oi + it::coll_mode) != 0 || flag(cpu, oi, it::push_ignored))
      continue;
    // The filter runs after the plain field tests because it may call a guest function, as it does
    // in it_80271F78.
    if (!takes(o, oi, item)) continue;
    read_translation<Self, 2>(cpu, jo, theirs);
    if (!box_contains_point(cpu, f32_at(cpu, theirs), f32_at(cpu, theirs + 4), item + it::push_box,
                            oi + it::push_box, own))
      continue;
    f64 d = push_direction(cpu, f32_at(cpu, own), f32_at(cpu, theirs));
    // At the same x, the other item's push_done flag picks the rule. If it is set, the direction
    // is random. Otherwise this item goes against the other's stored x push: -0.5 there gives 1.0
    // here, while zero or a positive value gives -1.0. That stored push may still be from the
    // other item's previous pass if it_802721B8 has not yet reached it.
    if (d == 0.0) {
      if (flag(cpu, oi, it::push_done))
        d = random_direction<Self>(cpu);
      else
        d = fcmp_less(cpu.regs, f32_at(cpu, oi + it::vel_add), 0.0) ? 1.0 : -1.0;
    }
    push(cpu, item, d, kPushedByItem);
  }
}

}  // namespace

// it_80271830's blocks: r31 the item, f31 the angle, the axis at r1 + 32
// and the four turned points below it. The re-fit after the points is four
// runs of three compares; its blocks are told apart by their place.
namespace box_turn_blocks {
// The constants are guest addresses of basic blocks, used as states by the function below. They
// fit together: 0x802718A0 + 4 * 0x24 is kFit, and kFit + 4 * 0x44 - 4 is kLastStore. The default
// case computes with these distances, so they cannot be changed singly.
constexpr u32 kEntry = 0x80271830;  // prologue, the axis, the range bounds
constexpr u32 kBelow = 0x80271878;
constexpr u32 kBelowTest = 0x80271880;
constexpr u32 kAboveBound = 0x80271888;
constexpr u32 kAbove = 0x80271890;
constexpr u32 kAboveTest = 0x80271898;
constexpr u32 kFirstPoint = 0x802718A0;  // then one point every 36 bytes
constexpr u32 kPointSize = 0x24;
constexpr u32 kFit = 0x80271930;  // a run every 0x44 bytes, a compare every 0x14
constexpr u32 kFitSize = 0x44;
constexpr u32 kCompareSize = 0x14;
constexpr u32 kLastStore = 0x80271A3C;  // the last run's result, then the epilogue
constexpr u32 kFrame = 136;
constexpr u32 kAxis = 32;
struct Point {
  u32 slot, side;
  bool on_y;
};
// The points are the middles of the box's sides, not its corners: top and bottom lie on the y
// axis, left and right on the x axis. The slots are stack offsets 12 bytes apart, clear of the
// axis vector at 32.
constexpr Point kPoints[] = {{104, it::push_box, true}, {92, it::push_box + 4, true},
                             {80, it::push_box + 8, false}, {68, it::push_box + 12, false}};
struct Run {
  u32 component, field;
  bool largest;
};
// The order is right, top, left, bottom: the largest x and y, then the smallest. It differs from
// the field order in the box, so field must come from this table and not from the run number.
constexpr Run kRuns[] = {{0, it::push_box + 12, true}, {4, it::push_box, true},
                         {0, it::push_box + 8, false}, {4, it::push_box + 4, false}};
}  // namespace box_turn_blocks

// Turns the item's current box by the angle in f1 and replaces it with the upright box around the
// four turned side middles. Since corners are not turned, a box of 2 to each side turned 45
// degrees in its plane shrinks to about 1.41. The result overwrites the input, so a repeated call
// turns the box further; it_80271A58 therefore restores the base box first.
void it_80271830(Cpu& cpu) {
  namespace b = box_turn_blocks;
  constexpr u32 self = at::it_80271830;
  rt::Regs& r = cpu.regs;
  const auto component = [&](u32 point, u32 run) {
    return f32_at(cpu, r.gpr[1] + b::kPoints[point].slot + b::kRuns[run].component);
  };
  FloatSavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_float_saved_frame(cpu, b::kFrame, 31, 128, 31, 124);
        // The angle and the item move to f31 and r31 because f1 and r3 are reused at once, for the
        // range constant and the axis copy, and again for the arguments of the rotations.
        r.fpr[31] = r.fpr[1];
        r.gpr[31] = r.gpr[3];
        r.gpr[4] = at::it_803B8560;
        r.gpr[3] = word(cpu, r.gpr[4]);
        r.gpr[0] = word(cpu, r.gpr[4] + 4);
        set_word(cpu, r.gpr[1] + b::kAxis, r.gpr[3]);
        set_word(cpu, r.gpr[1] + b::kAxis + 4, r.gpr[0]);
        r.gpr[0] = word(cpu, r.gpr[4] + 8);
        set_word(cpu, r.gpr[1] + b::kAxis + 8, r.gpr[0]);
        r.fpr[1].ps0 = sda2_f64(cpu, data::kAngleRange);
        set_fpr(r, 0, sda2_f32(cpu, data::kSignThreshold));
        pc = b::kBelowTest;
        break;
      case b::kBelow:
        // The sum is formed in double and then rounded to single, once per step. Folding the steps
        // into one multiplication or remainder could give a different last bit.
        r.fpr[31].ps0 = ppc::fadd(r.fpr[31].ps0, r.fpr[1].ps0);
        set_fpr(r, 31, ppc::frsp(r.fpr[31].ps0));
        pc = b::kBelowTest;
        break;
      case b::kBelowTest:
        pc = fcmp_less(r, r.fpr[31].ps0, r.fpr[0].ps0) ? b::kBelow : b::kAboveBound;
        break;
      case b::kAboveBound:
        r.fpr[0].ps0 = sda2_f64(cpu, data::kAngleRange);
        pc = b::kAboveTest;
        break;
      case b::kAbove:
        r.fpr[31].ps0 = ppc::fsub(r.fpr[31].ps0, r.fpr[0].ps0);
        set_fpr(r, 31, ppc::frsp(r.fpr[31].ps0));
        pc = b::kAboveTest;
        break;
      case b::kAboveTest:
        // The comparison is strict, so an angle equal to kAngleRange is kept as it is and not
        // reduced.
        pc = fcmp_greater(r, r.fpr[31].ps0, r.fpr[0].ps0) ? b::kAbove : b::kFirstPoint;
        break;
      case b::kFirstPoint:
      case b::kFirstPoint + b::kPointSize:
      case b::kFirstPoint + 2 * b::kPointSize:
      case b::kFirstPoint + 3 * b::kPointSize: {
        const u32 n = (pc - b::kFirstPoint) / b::kPointSize;
        const b::Point& p = b::kPoints[n];
        const u32 v = r.gpr[1] + p.slot;
        // The two branches load in opposite order but both leave the filler value in f0, which the
        // shared store to the third component relies on. f1 holds the side length until it is
        // stored and then takes the angle.
        if (p.on_y) {
          set_fpr(r, 0, sda2_f32(cpu, data::kSignThreshold));
          store_f32(cpu, v, r.fpr[0].ps0);
          set_fpr(r, 1, f32_at(cpu, r.gpr[31] + p.side));
          store_f32(cpu, v + 4, r.fpr[1].ps0);
        } else {
          set_fpr(r, 1, f32_at(cpu, r.gpr[31] + p.side));
          set_fpr(r, 0, sda2_f32(cpu, data::kSignThreshold));
          store_f32(cpu, v, r.fpr[1].ps0);
          store_f32(cpu, v + 4, r.fpr[0].ps0);
        }
        store_f32(cpu, v + 8, r.fpr[0].ps0);
        r.gpr[3] = v;
        r.gpr[4] = r.gpr[1] + b::kAxis;
        r.fpr[1] = r.fpr[31];
        // The vector is turned in place, so the re-fit later reads the turned values from the same
        // slots. n selects which of the four call sites supplies the return address.
        rt::call_guest(cpu, at::lbVector_RotateAboutUnitAxis,
                       return_after_bl_number<self, at::lbVector_RotateAboutUnitAxis, 4>(cpu, n));
        pc = n < 3 ? pc + b::kPointSize : b::kFit;
        break;
      }
      case b::kLastStore:
        store_f32(cpu, r.gpr[31] + b::kRuns[3].field, r.fpr[0].ps0);
        leave_float_saved_frame(cpu, frame);
        return;
      default: {
        // The re-fit: run k's blocks lie at q from its start F_k: its head
        // at 0 (run 0) or -4 (the run before's result stored first), the
        // later compares at 4 + 0x14 j, the branch that keeps the running
        // value at 0x10 + 0x14 j and the move that takes the next at
        // 0x14 + 0x14 j.
        const u32 t = pc + 4 - b::kFit;
        const u32 run = t / b::kFitSize;
        const i32 q = i32(t % b::kFitSize) - 4;
        // This check has to stay ahead of the kRuns lookup: t is unsigned, so an address below the
        // range would otherwise wrap to a huge run index.
        if (pc < b::kFit || pc > b::kLastStore || (pc & 3) != 0) no_block("it_80271830", pc);
        const u32 start = b::kFit + b::kFitSize * run;
        const b::Run& k = b::kRuns[run];
        const auto after = [&](u32 j) { return start + 0x18 + b::kCompareSize * j; };
        u32 j;
        if (q == -4 || (run == 0 && q == 0)) {
          // The finished extreme goes into the box while later runs are still pending. That is
          // harmless to them because they read the turned points on the stack, not the box.
          if (q == -4) store_f32(cpu, r.gpr[31] + b::kRuns[run - 1].field, r.fpr[0].ps0);
          set_fpr(r, 0, component(0, run));
          j = 0;
        } else if (q >= 0x18 && (q - 4) % b::kCompareSize == 0) {
          j = u32(q - 4) / b::kCompareSize;
        } else if (q >= 0x10 && (q - 0x10) % b::kCompareSize == 0) {
          // Skips the move block and goes on to the next compare. After the third compare,
          // after(2) is start + 0x40, which is the next run's leading store or, for run 3,
          // kLastStore.
          pc = after(u32(q - 0x10) / b::kCompareSize);
          break;
        } else if (q >= 0x14 && (q - 0x14) % b::kCompareSize == 0) {
          r.fpr[0] = r.fpr[1];
          pc = after(u32(q - 0x14) / b::kCompareSize);
          break;
        } else {
          no_block("it_80271830", pc);
        }
        // f0 carries the best value so far and f1 the candidate, points 1 to 3 in turn. On
        // equality the candidate is taken, which leaves the same number.
        set_fpr(r, 1, component(j + 1, run));
        const bool keep = k.largest ? fcmp_greater(r, r.fpr[0].ps0, r.fpr[1].ps0)
                                    : fcmp_less(r, r.fpr[0].ps0, r.fpr[1].ps0);
        pc = start + (keep ? 0x10 : 0x14) + b::kCompareSize * j;
        break;
      }
    }
  }
}

// it_80271A58's blocks: r30 the item, r31 the spin joint.
namespace box_blocks {
constexpr u32 kEntry = 0x80271A58;  // prologue, the base box, the facing test
constexpr u32 kMirrorTest = 0x80271AA0;
constexpr u32 kMirror = 0x80271AAC;
constexpr u32 kJoint = 0x80271AC4;
constexpr u32 kAxis = 0x80271AC8;
constexpr u32 kAxisX = 0x80271AD8;
constexpr u32 kToAxisY = 0x80271AE0;
constexpr u32 kZ = 0x80271AE4;
constexpr u32 kZAssert = 0x80271AEC;
constexpr u32 kZAngle = 0x80271AFC;
constexpr u32 kX = 0x80271B04;
constexpr u32 kXAssert = 0x80271B0C;
constexpr u32 kXAngle = 0x80271B1C;
constexpr u32 kY = 0x80271B24;
constexpr u32 kYAssert = 0x80271B2C;
constexpr u32 kYAngle = 0x80271B3C;
constexpr u32 kTurn = 0x80271B40;
constexpr u32 kExit = 0x80271B48;
constexpr u32 kFrame = 48;
}  // namespace box_blocks

// Rebuilds push_box from push_box_base: copy, mirror if needed, then turn by one of the spin
// joint's angles. Starting from the base box keeps turns from adding up between calls. The push
// functions read push_box, so they see whatever this last wrote.
void it_80271A58(Cpu& cpu) {
  namespace b = box_blocks;
  constexpr u32 self = at::it_80271A58;
  rt::Regs& r = cpu.regs;
  // An axis: its joint test, the assertion of a missing joint (call k of
  // three), the joint's angle about it.
  const auto joint_test = [&](u32 assert_block, u32 angle_block) {
    ppc::cmplw(r, 0, r.gpr[31], 0);
    return r.gpr[31] != 0 ? angle_block : assert_block;
  };
  // k counts the assertion calls in code order, z, x, y. It is separate from the line argument,
  // whose values do not follow that order.
  const auto joint_assert = [&](u32 line, u32 k) {
    r.gpr[3] = data::kJointFile;
    r.gpr[4] = line;
    r.gpr[5] = data::kNullJoint;
    rt::call_guest(cpu, at::__assert, return_after_bl_number<self, at::__assert, 3>(cpu, k));
  };
  const auto angle = [&](u32 field) {
    set_fpr(r, 1, f32_at(cpu, r.gpr[31] + field));
    return b::kTurn;
  };
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 30, 40);
        r.gpr[30] = item_of(cpu, r.gpr[3]);
        for (const u32 o : {0u, 8u}) {
          r.gpr[4] = word(cpu, r.gpr[30] + it::push_box_base + o);
          r.gpr[0] = word(cpu, r.gpr[30] + it::push_box_base + o + 4);
          set_word(cpu, r.gpr[30] + it::push_box + o, r.gpr[4]);
          set_word(cpu, r.gpr[30] + it::push_box + o + 4, r.gpr[0]);
        }
        set_fpr(r, 1, sda2_f32(cpu, data::kDirectionB));
        set_fpr(r, 0, f32_at(cpu, r.gpr[30] + it::facing));
        // Mirroring needs both conditions: facing equal to kDirectionB and the item's
        // turn_to_facing bit.
        pc = fcmp_equal(r, r.fpr[1].ps0, r.fpr[0].ps0) ? b::kMirrorTest : b::kJoint;
        break;
      case b::kMirrorTest:
        r.gpr[0] = rt::read8(cpu, r.gpr[30] + it::turn_to_facing.offset) & it::turn_to_facing.mask;
        ppc::record(r, r.gpr[0]);
        pc = r.gpr[0] == 0 ? b::kJoint : b::kMirror;
        break;
      case b::kMirror:
        // Mirroring negates left and right and also swaps them, so left stays the smaller side: -1
        // and 3 become -3 and 1. Both are loaded before either store, or the second would read an
        // already replaced value.
        set_fpr(r, 0, f32_at(cpu, r.gpr[30] + it::push_box + 12));
        set_fpr(r, 1, f32_at(cpu, r.gpr[30] + it::push_box + 8));
        r.fpr[0].ps0 = ppc::fneg(r.fpr[0].ps0);
        r.fpr[1].ps0 = ppc::fneg(r.fpr[1].ps0);
        store_f32(cpu, r.gpr[30] + it::push_box + 8, r.fpr[0].ps0);
        store_f32(cpu, r.gpr[30] + it::push_box + 12, r.fpr[1].ps0);
        pc = b::kJoint;
        break;
      case b::kJoint:
        // r3 still holds the object passed in, as the blocks before this one do not write it. The
        // joint comes back in r3.
        call_guest_at_bl<self, at::it_802746F8>(cpu);
        pc = b::kAxis;
        break;
      case b::kAxis:
        r.gpr[31] = r.gpr[3];
        // Two bits of the halfword choose the joint angle: 0 takes z, 1 takes x, and 2 or 3 take
        // y. For example, 0x0080 gives 1 and 0x0100 gives 2. The choice affects which angle is
        // read; it_80271830 turns about its own fixed axis regardless.
        r.gpr[0] = (rt::read16(cpu, r.gpr[30] + 0xDCA) >> 7) & 3;
        ppc::record(r, r.gpr[0]);
        pc = r.gpr[0] == 0 ? b::kZ : b::kAxisX;
        break;
      case b::kAxisX:
        ppc::cmplw(r, 0, r.gpr[0], 1);
        pc = r.gpr[0] == 1 ? b::kX : b::kToAxisY;
        break;
      case b::kToAxisY:
        pc = b::kY;
        break;
      case b::kZ:
        pc = joint_test(b::kZAssert, b::kZAngle);
        break;
      case b::kZAssert:
        joint_assert(745, 0);
        pc = b::kZAngle;
        break;
      case b::kZAngle:
        pc = angle(tul_jobj::rotate + 8);
        break;
      case b::kX:
        pc = joint_test(b::kXAssert, b::kXAngle);
        break;
      case b::kXAssert:
        joint_assert(715, 1);
        pc = b::kXAngle;
        break;
      case b::kXAngle:
        pc = angle(tul_jobj::rotate);
        break;
      case b::kY:
        pc = joint_test(b::kYAssert, b::kYAngle);
        break;
      case b::kYAssert:
        joint_assert(730, 2);
        pc = b::kYAngle;
        break;
      case b::kYAngle:
        pc = angle(tul_jobj::rotate + 4);
        break;
      case b::kTurn:
        r.gpr[3] = r.gpr[30];
        call_guest_at_bl<self, at::it_80271830>(cpu);
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_80271A58", pc);
    }
  }
}

void it_80271B60(Cpu& cpu) {
  constexpr u32 self = at::it_80271B60;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = gobj_object(cpu, gobj);
  const u32 item = item_of(cpu, gobj);
  // A stale snapshot ends the function before any push, leaving the cleared velocity and flags
  // from it_802721B8.
  if (rt::read8(cpu, kSnapshotStale) & 0x80) return;
  const u32 own = sp + 0x24;
  read_translation<self, 0>(cpu, joint, own);
  for (u32 i = 0; i < word(cpu, kSnapshotCount); ++i) {
    const u32 pos = at::Item_804A0CCC + kSnapshotPositions + 12 * i;
    const f64 oy = f32_at(cpu, pos + 4);
    const f64 ox = f32_at(cpu, pos);
    // Box and position share the index i but lie in separate arrays with strides of 16 and 12
    // bytes.
    if (!box_contains_point(cpu, ox, oy, item + it::push_box, at::Item_804A0CCC + 16 * i, own)) continue;
    f64 d = push_direction(cpu, f32_at(cpu, own), ox);
    // The snapshot supplies a position and a box but no velocity, so a tie here goes straight to
    // the random choice instead of opposing the other's motion.
    if (d == 0.0) d = random_direction<self>(cpu);
    push(cpu, item, d, kPushedByFighter);
  }
}

// Items of class 3 push this item only if its own push_from_class3 flag is set; other classes are
// admitted without that flag.
void it_80271D2C(Cpu& cpu) {
  push_from_items<at::it_80271D2C>(cpu, [&](u32, u32 oi, u32 item) {
    return word(cpu, oi + it::item_class) != 3 || flag(cpu, item, it::push_from_class3);
  });
}

// Admits only other items for which itIsHeavy returns 1. The caller applies the same test to the
// pushed item, so this pass works between two such items.
void it_80271F78(Cpu& cpu) {
  constexpr u32 self = at::it_80271F78;
  push_from_items<self>(cpu, [&](u32 o, u32, u32) { return call_from<self, at::itIsHeavy>(cpu, {o}) == 1; });
}

// Recomputes one item's push from nothing. The order of passes matters because push overwrites the
// velocity: items win over fighters, and the heavy pass, which comes last, wins over both.
void it_802721B8(Cpu& cpu) {
  constexpr u32 self = at::it_802721B8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  // Clearing comes before the conditions, so an item that is held or has pushing disabled loses
  // its old push as well.
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, item + it::vel_add + off, 0.0);
  set_word(cpu, item + it::push_flags, 0);
  if (!flag(cpu, item, it::held) && flag(cpu, item, it::push_enabled) && word(cpu, item + it::coll_mode) == 0) {
    if (flag(cpu, item, it::push_from_fighters)) call_from<self, at::it_80271B60>(cpu, {gobj});
    if (flag(cpu, item, it::push_from_items)) call_from<self, at::it_80271D2C>(cpu, {gobj});
  }
  // This pass does not ask for push_enabled or push_from_items, so a heavy item can be pushed by
  // another heavy one with both flags off. With them on, the same neighbour may be handled twice.
  if (!flag(cpu, item, it::held) && word(cpu, item + it::coll_mode) == 0 &&
      call_from<self, at::itIsHeavy>(cpu, {gobj}) == 1)
    call_from<self, at::it_80271F78>(cpu, {gobj});
}

// This and the next function clear and set the flag that push_from_items reads on other items to
// settle ties.
void it_80272280(Cpu& cpu) { set_flag(cpu, item_of(cpu, cpu.regs.gpr[3]), it::push_done, false); }
void it_80272298(Cpu& cpu) { set_flag(cpu, item_of(cpu, cpu.regs.gpr[3]), it::push_done, true); }

void it_802722B0(Cpu& cpu) {
  constexpr u32 self = at::it_802722B0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The refill runs only for the object at the head of the item list, so calling this for each
  // item in an unchanged list fills the snapshot once.
  if (list_head(cpu, kItemLink) != cpu.regs.gpr[3]) return;
  call_from<self, at::ftCo_80098634>(cpu, {at::Item_804A0CCC});
  // The mask clears the top bit and keeps the other seven. It follows the fill, so the snapshot is
  // not marked usable before its data is in place.
  rt::write8(cpu, kSnapshotStale, u8(rt::read8(cpu, kSnapshotStale) & 0x7F));
}

}  // namespace korv::game::tu::u_vantor_it_itcoll
