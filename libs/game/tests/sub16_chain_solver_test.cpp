// The joint-chain solver's record loop on the port fixture: the calls of
// one solved record in order with their return addresses, the turn angles it
// hands over, the swing it remembers, the rotation it writes back into the
// joint, the twist damping by axis with its asserts, and the sphere and floor
// branches. Callees are stand-ins whose float results are scripted.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/shared/square_root.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub16_fixture.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

// Guest address of the solver, which Solver::run calls. The longer hexadecimal numbers in this
// range further down are return addresses inside it, and each one names a single call site.
constexpr u32 lb_8001044C = 0x8001044C;
// Records are 152 bytes apart and linked through the word at +144. kJ and kChild are the joints of
// the two records, and kRec + 152 is where the link of the first points.
constexpr u32 kChain = 0x80610000, kRec = 0x80620000, kNext = kRec + 152, kJ = 0x80640000, kChild = 0x80640100;
constexpr u32 kSpheres = 0x80660000;
// The solver's own stack frame, 1056 bytes below the stack top that the fixture starts from. The
// tests seed and check its locals as kSp + offset, so a port that lays out its frame differently
// fails on addresses even when its numbers agree.
constexpr u32 kSp = kStackTop - 1056;
constexpr u32 kStackMarker = 0xCAFEF00D;
// kFile and kQuatFlag are the r3 and r5 expected in a call of __assert; the number in r4 tells the
// asserts apart.
constexpr u32 kFile = 0x804D3740, kNullJoint = 0x804D3748, kQuatFlag = 0x803BA194;

namespace callee {
// Guest addresses of the callees. They serve as the keys of the stubs, of the scripted results and
// of the expected traces.
constexpr u32 PSMTXIdentity = 0x803421A4, PSMTXCopy = 0x803421D0, PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTrans = 0x80342634, PSMTXScale = 0x80342668, PSMTXMultVec = 0x80342AA8;
constexpr u32 PSMTXTranspose = 0x803422D0, PSMTXQuat = 0x80342690, PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C, EulerToQuat = 0x8037EE0C, QuatFromAxis = 0x8037ECE0;
constexpr u32 QuatMul = 0x8037EC4C, MatToEuler = 0x8037EB28, lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Angle = 0x8000D620, lbVector_Rotate = 0x8000D8F4, lbVector_CreateEulerMatrix = 0x8000E530;
constexpr u32 lbColl_80005C44 = 0x80005C44, atan2f = 0x80022C30, sinf = 0x803263D4, mpCheckFloor = 0x8004F008;
constexpr u32 lb_800101C8 = 0x800101C8, lb_800103D8 = 0x800103D8;
}  // namespace callee

// Unusual constants, so that one built into the port shows.
constexpr f32 K_BA4 = 0.0625f, K_BE0 = 0.2f, K_BF0 = 0.7f, K_BF4 = 0.01f, K_BF8 = -0.01f, K_BFC = 0.96875f;
// These are read as doubles, the group above as singles. They also move the results: the follow
// rule with k = 0.375 turns by 1.125 - 0.375 = 0.75 of the angle, where a plain 1 would give
// 0.625.
constexpr f64 K_BA8 = 0.4375, K_BB0 = 2.75, K_BB8 = 1.125, K_BD8 = 0.015625, K_BE8 = 0.3;

// Floats are compared by bit pattern, so a difference in the last place or in the sign of a zero
// counts.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Solver {
  PortFixture f;
  // Scripted results: f1 of each call of a target in turn (then 0), r3 the same.
  std::map<u32, std::deque<f64>> f1;
  // One entry is used up per call of a target. A script therefore needs an entry for each earlier
  // call of the same target, including calls that belong to rules the test is not about.
  std::map<u32, std::deque<u32>> r3;
  // What PSMTXMultVec writes for the turn axis (its call from the write-back).
  f32 parent_axis[3] = {0.005f, 0.5f, 0.005f};
  // The angles MatToEuler hands back. The write-back copies them into the joint, after which the
  // damping scales one of them by K_BFC.
  f32 euler[3] = {0.1f, 0.2f, 0.3f};
  // Height a floor probe reports. It is written on a miss as well, so only the scripted r3 decides
  // whether there is a floor.
  f32 floor_y = -0.5f;

  // The stubs capture this object's address, so a Solver has to stay where it was built. They look
  // up their scripts when called, which lets a test fill f1 and r3 after construction.
  Solver() {
    f.register_unit("vantor/lb/lb_00F9");
    f.set_f32(0x804D7BA4, K_BA4);
    f.set_f64(0x804D7BA8, K_BA8);
    f.set_f64(0x804D7BB0, K_BB0);
    f.set_f64(0x804D7BB8, K_BB8);
    f.set_f64(0x804D7BD8, K_BD8);
    f.set_f32(0x804D7BE0, K_BE0);
    f.set_f64(0x804D7BE8, K_BE8);
    f.set_f32(0x804D7BF0, K_BF0);
    f.set_f32(0x804D7BF4, K_BF4);
    f.set_f32(0x804D7BF8, K_BF8);
    f.set_f32(0x804D7BFC, K_BFC);
    // G, F1, F2
    for (u32 i = 0; i < 9; ++i) f.set_u32(0x803B7280 + 4 * i, 0x3F000000 + 0x100 * i);
    const auto scripted = [this](u32 target) {
      return [this, target](rt::Cpu& c) {
        // A floor probe's point: its y is what the solver reads back.
        if (target == callee::lb_800103D8 || target == callee::mpCheckFloor)
          rt::write32(c, c.regs.gpr[3] + 4, bits(floor_y));
        // find() rather than operator[], so that an unscripted target adds no entry to the map.
        // With the queue used up, the register is left alone here.
        if (auto it = f1.find(target); it != f1.end() && !it->second.empty()) {
          // Scripted doubles are rounded first: 0.3 arrives as the nearest single. Expected values
          // further down go through f32() for the same reason. Both halves of the paired register
          // receive the value.
          const f64 v = f32(it->second.front());  // the callees return singles
          c.regs.fpr[1] = {v, v};
          it->second.pop_front();
        }
        // This has to come after the floor point is written: until here r3 is still the pointer
        // argument, and the result replaces it.
        if (auto it = r3.find(target); it != r3.end() && !it->second.empty()) {
          c.regs.gpr[3] = it->second.front();
          it->second.pop_front();
        }
      };
    };
    for (const u32 t : {callee::PSMTXIdentity,
                        callee::PSMTXCopy,
                        callee::PSMTXConcat,
                        callee::PSMTXTrans,
                        callee::PSMTXScale,
                        callee::PSMTXTranspose,
                        callee::PSMTXQuat,
                        callee::PSVECCrossProduct,
                        callee::EulerToQuat,
                        callee::QuatFromAxis,
                        callee::QuatMul,
                        callee::lbVector_Normalize,
                        callee::lbVector_Angle,
                        callee::lbVector_Rotate,
                        callee::lbVector_CreateEulerMatrix,
                        callee::lbColl_80005C44,
                        callee::atan2f,
                        callee::sinf,
                        callee::mpCheckFloor,
                        callee::lb_800101C8,
                        callee::lb_800103D8,
                        guest::__assert,
                        guest::TUL_JObjSetupMatrixSub})
      f.stub(t, scripted(t));
    // Writes only for the destination kSp + 524. The other calls leave their destination
    // untouched, and the last test relies on that when it seeds the slots at kSp + 780 and kSp +
    // 792.
    f.stub(callee::PSMTXMultVec, [this](rt::Cpu& c) {
      if (c.regs.gpr[5] == kSp + 524)
        for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(parent_axis[i]));
    });
    // Fills three words at the pointer in r4 and leaves the fourth alone. That is why the joint's
    // fourth rotation word ends up as whatever the stack held, here kStackMarker.
    f.stub(callee::MatToEuler, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(euler[i]));
    });
    // This stub really sets the bit, since the flags are read back after the run. In the first
    // test 0x20000 becomes 0x20040 here, and the clearing stub below then leaves 0x40.
    f.stub(guest::TUL_JObjSetMtxDirtySub,
           [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40); });
    // r4 holds the mask of bits to clear, not the bits to keep.
    f.stub(callee::TUL_JObjClearFlagsAll, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) & ~c.regs.gpr[4]);
    });

    // A chain of two records: one to solve, then the last.
    f.set_u32(kChain, kRec);
    f.set_f32(kChain + 8, 0.75f);  // lag_scale
    f.set_u32(kRec, kJ);
    f.set_u32(kRec + 144, kNext);
    f.set_u32(kNext, kChild);
    // The solver reaches the child through this link: the vector at kChild + 0x38 is what the
    // first PSMTXMultVec of a record is given.
    f.set_u32(kJ + 0x10, kChild);
    set_rec(72, 3.0f);        // length
    set_rec(76, 0.5f);        // follow_lag: k = 0.375
    set_rec(80, 0.05f);       // restore_speed
    set_rec(104, 0.75f);      // max_deviation
    set_rec(132, 0.1f);       // swing_decel
    // With the scripted angle of 0.9 the step rule turns by this 0.4. The other angles of the
    // first test likewise lie beyond their limits, so that each rule acts once.
    set_rec(136, 0.4f);       // max_step
    set_rec(140, 2.0f);       // gravity_factor
    set_rec(68, 0.2f);        // swing_angle
    f.set_u32(kRec + 84, 0);  // twist about x
    // The quaternion flag. The write-back clears it after storing Euler angles; where no
    // write-back happens it stays set and the twist damping asserts.
    f.set_u32(kJ + 0x14, 0x20000);
    f.set_f32(kJ + 0x1C, 0.1f);
    f.set_u32(kSp + 120, kStackMarker);  // the stack word the fourth rotation word takes
  }
  // Reaches the first record only. A test that solves a second record has to fill that one itself.
  void set_rec(u32 off, f32 v) { f.set_f32(kRec + off, v); }
  // Every rule but the final turn idle (the angle script then starts with
  // gravity's K_BA4 and the deviation's 0), the record at `pos` (the
  // translation column of its matrix, which the stand-ins leave alone) and
  // the next record's last position at `next`.
  void calm(const f32 (&pos)[3], const f32 (&next)[3]) {
    // k = 2.0 x 0.75 = 1.5, which is above K_BB8 = 1.125, so the follow rule makes no angle call
    // and uses up no script entry.
    set_rec(76, 2.0f);
    // A remembered swing of exactly K_BD8 is not large enough to be turned by.
    set_rec(68, f32(K_BD8));
    // A zero factor also keeps the step limit from being checked, so that rule takes no angle from
    // the script either.
    set_rec(140, 0.0f);
    set_rec(80, 0.0f);
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kSp + 696 + 16 * i, pos[i]);
      // The solver subtracts pos from this to get D, the direction the rules turn. For example,
      // next.y = -1 and pos.y = 2 give D.y = -3.
      f.set_f32(kNext + 44 + 4 * i, next[i]);
    }
    // Newton constants of the usual square root.
    f.set_f64(0x804D7BA8, 0.5);
    f.set_f64(0x804D7BB0, 3.0);
  }
  // The calls of the collision steps (between the deviation and the final turn).
  std::vector<testing::StubCall> collision_calls() const {
    // Selects by return address, because the same vector callees serve nearly every rule. The
    // bounds leave out the deviation's rotate, which returns to 0x80010ABC, and the final turn's
    // angle, which returns to 0x80011020.
    std::vector<testing::StubCall> out;
    for (const auto& c : f.calls())
      if (c.lr > 0x80010AC0 && c.lr < 0x80011000) out.push_back(c);
    return out;
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // r3 chain, r4 spheres, r5 count, r6 floor_kind, r7 skip, r8 wind_from, r9 floor_on, f1 floor level.
  mem::WriteLog run(u32 sphere_count = 0, u32 floor_kind = 1, u32 floor_on = 0, f64 level = -4.0, u32 wind_from = 0) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kChain;
    c.regs.gpr[4] = kSpheres;
    c.regs.gpr[5] = sphere_count;
    c.regs.gpr[6] = floor_kind;
    c.regs.gpr[7] = 0;
    c.regs.gpr[8] = wind_from;
    c.regs.gpr[9] = floor_on;
    // The floor level goes into both halves of f1, as the scripted results do.
    c.regs.fpr[1] = {level, level};
    return f.call(lb_8001044C);
  }
  // "TARGET@RETURN" of every call.
  std::vector<std::string> trace() const;
  // Calls made from one site, in order. The site is reached once per solved record, so a longer
  // chain can give several; the result is empty if the solver took another branch, so check before
  // indexing where the branch is in doubt.
  std::vector<testing::StubCall> calls_returning(u32 lr) const {
    std::vector<testing::StubCall> out;
    for (const auto& c : f.calls())
      if (c.lr == lr) out.push_back(c);
    return out;
  }
};

// The one text form of a call. Expected lists and recorded calls both go through it, so they can
// be compared as strings.
std::string at(u32 target, u32 ret) { return fmt::format("{:08X}@{:08X}", target, ret); }

// What a solved record does before its first rule: the joint's matrix, the two transformed child
// positions, then one normalize for each of the three directions. It opens with PSMTXIdentity
// because the fixture's joint has no parent; with a parent a copy would stand there.
std::vector<std::string> head_calls() {
  using namespace callee;
  return {at(PSMTXIdentity, 0x80010610),      at(PSMTXTrans, 0x80010650),
          at(PSMTXConcat, 0x80010660),        at(lbVector_CreateEulerMatrix, 0x8001066C),
          at(PSMTXConcat, 0x8001067C),        at(lbVector_CreateEulerMatrix, 0x80010688),
          at(PSMTXConcat, 0x80010698),        at(PSMTXScale, 0x800106AC),
          at(PSMTXConcat, 0x800106BC),        at(PSMTXConcat, 0x800106CC),
          at(PSMTXMultVec, 0x800106F8),       at(PSMTXMultVec, 0x8001073C),
          at(lbVector_Normalize, 0x800107B0), at(lbVector_Normalize, 0x800107B8),
          at(lbVector_Normalize, 0x800107C0)};
}

// The first four calls rebuild the matrix from the rotation just written back and belong to the
// solved record. The six from 0x80011548 on are for the last record, which is only positioned;
// they are the ones a chain of one record makes too.
std::vector<std::string> tail_calls() {
  using namespace callee;
  return {at(PSMTXConcat, 0x800114F0),
          at(lbVector_CreateEulerMatrix, 0x800114FC),
          at(PSMTXConcat, 0x8001150C),
          at(PSMTXConcat, 0x8001151C),
          at(PSMTXTrans, 0x80011548),
          at(PSMTXConcat, 0x80011558),
          at(lbVector_CreateEulerMatrix, 0x80011564),
          at(PSMTXConcat, 0x80011574),
          at(PSMTXScale, 0x80011588),
          at(PSMTXConcat, 0x80011598)};
}

// Runs body in each floating-point mode, then restores the mode.
void in_both_fp_modes(const std::function<void()>& body) {
  // The mode is global, so it is saved here and put back for the tests that run afterwards. The
  // body runs twice and must build its own Solver each time, since a run uses up the scripts.
  const u8 entry_mode = ppc::fp_mode;
  for (const u8 mode : {ppc::kHostSemantics, ppc::kConsoleSemantics}) {
    SCOPED_TRACE(mode == ppc::kHostSemantics ? "host semantics" : "console semantics");
    ppc::set_fp_mode(mode);
    body();
  }
  // A failed ASSERT inside body returns from body alone, so this line is still reached.
  ppc::set_fp_mode(entry_mode);
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(ChainSolver, EveryRuleOfACalmRecordTurnsInOrderAndTheJointIsRewritten) {
  in_both_fp_modes([] {
    using namespace callee;
    Solver s;
    // follow (first below K_BA4, so called twice and negated), gravity, step
    // limit, rest, deviation, final turn, swing.
    s.f1[lbVector_Angle] = {-0.25, 0.3, 0.5, 0.9, 0.6, 1.0, 0.5, 0.35};
    // A negative sine makes the gravity product negative, -0.8, so the expected turn of +0.8 shows
    // the sign correction.
    s.f1[sinf] = {-0.4};
    const mem::WriteLog log = s.run();
    // In groups: follow up to 0x80010868, gravity up to 0x800108D4, the single rotate by last
    // frame's swing, the step limit, the pull to rest and the deviation. The first angle, -0.25,
    // is below K_BA4, which selects the second angle call at 0x8001080C rather than the one at
    // 0x80010820.
    const std::vector<std::string> rules = {at(lbVector_Angle, 0x800107F8),
                                            at(lbVector_Angle, 0x8001080C),
                                            at(PSVECCrossProduct, 0x8001083C),
                                            at(lbVector_Normalize, 0x80010844),
                                            at(lbVector_Rotate, 0x80010868),
                                            at(lbVector_Angle, 0x8001088C),
                                            at(sinf, 0x80010898),
                                            at(PSVECCrossProduct, 0x800108BC),
                                            at(lbVector_Normalize, 0x800108C4),
                                            at(lbVector_Rotate, 0x800108D4),
                                            at(lbVector_Rotate, 0x80010988),
                                            at(lbVector_Angle, 0x800109C0),
                                            at(PSVECCrossProduct, 0x800109DC),
                                            at(lbVector_Normalize, 0x800109E4),
                                            at(lbVector_Rotate, 0x800109F4),
                                            at(lbVector_Angle, 0x80010A24),
                                            at(PSVECCrossProduct, 0x80010A5C),
                                            at(lbVector_Normalize, 0x80010A64),
                                            at(lbVector_Rotate, 0x80010A74),
                                            at(lbVector_Angle, 0x80010A80),
                                            at(PSVECCrossProduct, 0x80010AA0),
                                            at(lbVector_Normalize, 0x80010AA8),
                                            at(lbVector_Rotate, 0x80010ABC)};
    // The final turn and the new swing axis come first, then the turn as a quaternion combined
    // with the joint's own rotation and brought back to Euler angles. The dirty mark precedes the
    // clearing of the quaternion flag.
    const std::vector<std::string> write_back = {at(lbVector_Angle, 0x80011020),
                                                 at(PSVECCrossProduct, 0x80011034),
                                                 at(lbVector_Normalize, 0x8001103C),
                                                 at(lbVector_Rotate, 0x80011064),
                                                 at(lbVector_Angle, 0x80011098),
                                                 at(PSVECCrossProduct, 0x800110C4),
                                                 at(lbVector_Normalize, 0x800110CC),
                                                 at(PSMTXTranspose, 0x8001113C),
                                                 at(PSMTXMultVec, 0x8001114C),
                                                 at(QuatFromAxis, 0x800111DC),
                                                 at(EulerToQuat, 0x80011200),
                                                 at(QuatMul, 0x80011210),
                                                 at(PSMTXQuat, 0x8001121C),
                                                 at(MatToEuler, 0x80011228),
                                                 at(guest::TUL_JObjSetMtxDirtySub, 0x800112B4),
                                                 at(TUL_JObjClearFlagsAll, 0x800112C0)};
    // The whole log is compared, so an extra call fails as well. With no spheres and the floor
    // off, nothing stands between the deviation and the final turn.
    EXPECT_EQ(s.trace(), joined({head_calls(), rules, write_back, tail_calls()}));

    // The turn angles handed over (f1, as singles).
    const auto turn = [&](u32 ret) {
      // A call that was not made yields 0 instead of an access past the end. No angle expected
      // below is zero, so that still fails the comparison.
      const auto c = s.calls_returning(ret);
      return c.empty() ? 0u : ppc::stfs_bits(c[0].farg(1));
    };
    // k = 0.375, so the follow turn is -0.3 x (1.125 - 0.375) = -0.225. The 0.3 is the second
    // scripted angle; the first, -0.25, only supplies the sign.
    const f32 k = 0.5f * 0.75f;
    EXPECT_EQ(turn(0x80010868), bits(-0.3f * f32(K_BB8 - f64(k)))) << "follow: the negated angle by 1 - k";
    EXPECT_EQ(turn(0x800108D4), bits(-(2.0f * -0.4f))) << "gravity: its sign fixed";
    EXPECT_EQ(turn(0x80010988), bits(0.2f)) << "last frame's swing";
    EXPECT_EQ(turn(0x800109F4), bits(0.4f)) << "the step limit";
    EXPECT_EQ(turn(0x80010A74), bits(0.05f)) << "the restore speed";
    EXPECT_EQ(turn(0x80010ABC), bits(1.0f - 0.75f)) << "beyond the deviation";
    EXPECT_EQ(turn(0x80011064), bits(0.5f)) << "the final turn";
    EXPECT_EQ(turn(0x800111DC), bits(0.5f)) << "the turn as a quaternion";
    // Arguments that name slots and records.
    EXPECT_EQ(s.calls_returning(0x80010988)[0].arg(4), kRec + 56);
    EXPECT_EQ(s.calls_returning(0x800109F4)[0].arg(3), kSp + 380);
    // The slot of the swing axis. The rotate at 0x80010988 has already used last frame's axis from
    // it, so rebuilding it this late is what keeps the two frames apart.
    EXPECT_EQ(s.calls_returning(0x800110C4)[0].arg(5), kRec + 56);
    EXPECT_EQ(s.calls_returning(0x800112C0)[0].arg(4), 0x20000u);
    EXPECT_EQ(s.calls_returning(0x800106F8)[0].arg(4), kChild + 0x38);

    // The swing remembered: 0.35 decayed by 0.1; the rotation written back,
    // its fourth word the stack's, then x damped.
    EXPECT_EQ(s.word(kRec + 68), bits(0.35f - 0.1f));
    // 0.96875 x 0.1: the damping works on the x angle the write-back has just stored, and the axis
    // word 0 chose x.
    EXPECT_EQ(s.word(kJ + 0x1C), bits(K_BFC * 0.1f));
    EXPECT_EQ(s.word(kJ + 0x20), bits(0.2f));
    EXPECT_EQ(s.word(kJ + 0x24), bits(0.3f));
    EXPECT_EQ(s.word(kJ + 0x28), kStackMarker);
    EXPECT_EQ(s.word(kJ + 0x14), 0x40u) << "marked dirty, quaternion flag cleared";
    // The joint's rotation words are written in order, x damped last.
    std::vector<u32> joint_writes;
    for (const auto& e : log)
      if (e.addr >= kJ + 0x1C && e.addr < kJ + 0x2C) joint_writes.push_back(e.addr - kJ);
    EXPECT_EQ(joint_writes, (std::vector<u32>{0x1C, 0x20, 0x24, 0x28, 0x1C}));
  });
}

// The rotation is rewritten only if the turn angle and the turn's axis both count as significant.
// Otherwise the joint keeps its old rotation and its quaternion flag, yet the damping still runs,
// which is the case its asserts are for.
TEST(ChainSolver, TwistDampingPicksItsWordAndAssertsOnAQuaternionJoint) {
  struct Case {
    const char* name;
    // As the cases show, -1 picks z and 0 picks x, while 1 and 7 both pick y.
    i32 twist_axis;
    u32 flags;
    f64 turn;         // the final turn angle
    f32 axis[3];      // the turn axis in the parent's frame
    // Offset in the joint: 0x1C is x, 0x20 is y and 0x24 is z.
    u32 word;         // the damped rotation word
    u32 assert_line;  // 0: no assert
    u32 assert_return;
    bool rewritten;  // S24 rewrote the rotation
    u32 dirty_marks = 1;
    // Looked at only where the rotation is not rewritten. It is 1 if the angle was significant, so
    // that the axis was brought into the parent's frame, and was then found negligible.
    u32 transposes = 0;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The limits are K_BF4 = 0.01 and K_BF8 = -0.01. Angles of 0.005 and -0.005 fall between them,
  // while an axis component of exactly -0.01 already counts as significant. With 0x2000000 set in
  // the flags, neither the write-back nor the damping marks the joint dirty.
  const Case cases[] = {
      {"z, negligible turn, quaternion joint", -1, 0x20000, 0.005, {0.5f, 0, 0}, 0x24, 682, 0x80011320, false},
      {"x, negligible turn, quaternion joint", 0, 0x20000, -0.005, {0.5f, 0, 0}, 0x1C, 640, 0x800113D8, false},
      {"y by 1, negligible axis, quaternion joint",
       1,
       0x20000,
       0.5,
       {0.005f, -0.005f, 0.0f},
       0x20,
       661,
       0x80011488,
       false,
       1,
       1},
      {"y by 7, significant turn", 7, 0x20000, 0.5, {0.0f, 0.0f, -0.01f}, 0x20, 0, 0, true},
      {"z, negligible turn, plain joint", -1, 0, 0.005, {0.5f, 0, 0}, 0x24, 0, 0, false},
      {"rotation writes that leave the dirty state alone",
       1,
       0x2020000,
       0.5,
       {0.0f, 0.0f, -0.01f},
       0x20,
       0,
       0,
       true,
       0,
       1},
      {"a NaN turn is not negligible, a NaN axis is", 0, 0, f64(nan), {nan, nan, nan}, 0x1C, 0, 0, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Solver s;
    s.set_rec(76, 2.0f);        // k = 1.5: no follow
    s.set_rec(68, f32(K_BD8));  // no swing
    s.set_rec(140, 0.0f);       // no step limit
    s.set_rec(80, 0.0f);        // no restore
    s.f.set_u32(kRec + 84, u32(c.twist_axis));
    s.f.set_u32(kJ + 0x14, c.flags);
    // Gives the three words different values, 1.08, 1.12 and 1.16, so that damping the wrong one
    // cannot pass.
    for (u32 o = 0x1C; o < 0x28; o += 4) s.f.set_f32(kJ + o, 0.8f + 0.01f * f32(o));
    for (u32 i = 0; i < 3; ++i) s.parent_axis[i] = c.axis[i];
    // In order: gravity, deviation, the final turn under test, then the swing.
    s.f1[callee::lbVector_Angle] = {f64(K_BA4), 0.0, c.turn, 0.02};
    // Has to be read before the run, which overwrites it.
    const f32 before = std::bit_cast<f32>(s.word(kJ + c.word));
    // The damping starts from the new angle if the rotation was rewritten, else from the old one.
    // Word 0x20 gives index (0x20 - 0x1C) / 4 = 1, thus euler[1].
    const f32 source = c.rewritten ? s.euler[(c.word - 0x1C) / 4] : before;
    s.run();
    EXPECT_EQ(s.word(kJ + c.word), bits(K_BFC * source));
    const auto asserts = s.f.calls_to(guest::__assert);
    if (c.assert_line) {
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), kFile);
      EXPECT_EQ(asserts[0].arg(4), c.assert_line);
      EXPECT_EQ(asserts[0].arg(5), kQuatFlag);
      EXPECT_EQ(asserts[0].lr, c.assert_return);
    } else {
      EXPECT_TRUE(asserts.empty());
    }
    EXPECT_EQ(s.f.calls_to(callee::QuatFromAxis).size(), c.rewritten ? 1u : 0u);
    const auto dirty = s.f.calls_to(guest::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), c.dirty_marks) << "one dirty mark, by S24 or S25, unless the joint says no";
    EXPECT_EQ(s.f.calls_to(callee::PSMTXTranspose).size(), c.rewritten ? 1u : c.transposes);
    if (!c.rewritten && c.dirty_marks) {
      // Each axis branch of the damping has its own marking call. In the rewritten cases the mark
      // comes from the write-back instead, so this address is not expected there.
      const u32 ret = c.twist_axis == -1 ? 0x80011378u : c.twist_axis == 0 ? 0x80011430u : 0x800114E0u;
      EXPECT_EQ(dirty[0].lr, ret);
    }
  }
}

// The solver's square root with the constants that calm() sets: three Newton steps from an
// estimate. A value at or below K_BA4 = 0.0625 comes back as it is, without a root.
f64 sqrt_of(f64 x) { return x > K_BA4 ? refine_sqrtf(x, 3, 0.5, 3.0) : x; }

std::vector<std::string> traced(const std::vector<testing::StubCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(at(c.target, c.lr));
  return out;
}

// Defined down here because it needs traced(), which is declared after the struct.
std::vector<std::string> Solver::trace() const { return traced(f.calls()); }

// The solver aims one segment length along D and tests that stretch against the sphere. On contact
// it compares b, the angle between D and the direction to the centre, with c, the angle of the
// tangent, and turns D away by c - b.
TEST(ChainSolver, ASphereOnTheSegmentPushesTheDirectionOntoItsTangent) {
  in_both_fp_modes([] {
    using namespace callee;
    struct Case {
      const char* name;
      i32 count;
      f32 radius;
      u32 hit;
      f64 b, c;  // lbVector_Angle, atan2f
      std::vector<std::string> calls;
    };
    const std::string norm = at(lbVector_Normalize, 0x80010ACC), coll = at(lbColl_80005C44, 0x80010BD4),
                      angle = at(lbVector_Angle, 0x80010BE8), atan = at(atan2f, 0x80010C5C);
    // The full path. The shorter lists below are its beginnings, each cut off at the check that
    // ends it.
    const std::vector<std::string> push = {norm,
                                           coll,
                                           angle,
                                           atan,
                                           at(PSVECCrossProduct, 0x80010C88),
                                           at(lbVector_Normalize, 0x80010C90),
                                           at(lbVector_Rotate, 0x80010CA0)};
    // The two K_BD8 cases sit on the limit: 0.265625 - 0.25 is exactly 0.015625, and a turn must
    // exceed that. With radius 5 the reach is 5.3 against a distance of about 4.03, so the record
    // lies inside and the sphere is skipped. A count of -1 still normalizes D but visits no
    // sphere, whereas 0 skips the step altogether.
    const Case cases[] = {
        {"a push", 1, 1.5f, 1, 0.2, 0.9, push},
        {"a negative tangent angle is sign-fixed", 1, 1.5f, 1, 0.2, -0.9, push},
        {"a push of exactly K_BD8 turns nothing", 1, 1.5f, 1, 0.25, 0.265625, {norm, coll, angle, atan}},
        {"an angle of K_BD8 turns nothing", 1, 1.5f, 1, K_BD8, 0.9, {norm, coll, angle}},
        {"no contact", 1, 1.5f, 0, 0.2, 0.9, {norm, coll}},
        {"the record inside the sphere", 1, 5.0f, 1, 0.2, 0.9, {norm}},
        {"a negative count", -1, 1.5f, 1, 0.2, 0.9, {norm}},
        {"no spheres", 0, 1.5f, 1, 0.2, 0.9, {}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Solver s;
      s.calm({1.0f, 2.0f, 3.0f}, {1.0f, 5.0f, 3.0f});  // D = (0, 3, 0), length 3
      // A sphere's radius is at +12 and its centre at +24.
      s.f.set_f32(kSpheres + 12, c.radius);
      s.f.set_f32(kSpheres + 24, 1.0f);
      s.f.set_f32(kSpheres + 28, 6.0f);
      s.f.set_f32(kSpheres + 32, 3.5f);
      s.r3[lbColl_80005C44] = {c.hit};
      // The third entry is b. Where the sphere is rejected before the angle call, the final turn
      // takes b instead, which does not matter because only the collision calls are compared.
      s.f1[lbVector_Angle] = {f64(K_BA4), 0.0, c.b, 0.5, 0.3};
      s.f1[atan2f] = {c.c};
      const mem::WriteLog log = s.run(u32(c.count));
      const auto calls = s.collision_calls();
      EXPECT_EQ(traced(calls), c.calls);
      // Without a sphere visited, none of the slots checked below are written.
      if (c.count <= 0) continue;
      // P = D x length + position, V = centre - position, in the stack.
      const std::vector<std::string> stores = stack_stores(log);
      // Looks for the store anywhere in the log. The order of the stores is not checked here.
      const auto has = [&](u32 addr, f32 v) {
        return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", addr, bits(v))) != stores.end();
      };
      EXPECT_TRUE(has(kSp + 336, 11.0f) && has(kSp + 332, 1.0f) && has(kSp + 340, 3.0f))
          << fmt::format("{}", fmt::join(stores, "\n"));
      EXPECT_TRUE(has(kSp + 320, 0.0f) && has(kSp + 324, 4.0f) && has(kSp + 328, 0.5f));
      // V is (0, 4, 0.5), so the squared length is 16.25 and the distance about 4.031.
      const f64 dist = sqrt_of(f32(0.5f * 0.5f + (0.0f + 4.0f * 4.0f)));
      EXPECT_TRUE(has(kSp + 92, f32(dist)));
      if (calls.size() < 2) continue;
      EXPECT_EQ(calls[1].arg(3), kRec + 44);
      EXPECT_EQ(calls[1].arg(4), kSp + 332);
      EXPECT_EQ(calls[1].arg(5), kSpheres + 24);
      EXPECT_EQ(calls[1].arg(6), kSp + 308);
      EXPECT_EQ(calls[1].farg(1), f64(K_BE0));
      EXPECT_EQ(calls[1].farg(2), f64(c.radius));
      if (calls.size() < 4) continue;
      EXPECT_EQ(calls[2].arg(3), kSp + 320);
      EXPECT_EQ(calls[2].arg(4), kSp + 768);
      // The reach is K_BE8 plus the radius, 0.3 + 1.5 = 1.8, rounded to single. The collision call
      // above receives K_BE0 and the bare radius as separate arguments instead.
      const f64 r = f32(K_BE8 + f64(c.radius));
      // The length of the tangent: 16.25 - 1.8 x 1.8 = 13.01, whose root is about 3.607. The fused
      // subtraction does not round dist x dist on its own, and a separate multiply could differ in
      // the last bit.
      const f64 q = sqrt_of(ppc::fmsubs(dist, dist, f32(r * r)));
      EXPECT_EQ(calls[3].farg(1), r);
      EXPECT_EQ(calls[3].farg(2), q);
      if (calls.size() < 7) continue;
      EXPECT_EQ(calls[4].arg(3), kSp + 320);
      EXPECT_EQ(calls[4].arg(4), kSp + 768);
      EXPECT_EQ(calls[4].arg(5), kSp + 296);
      EXPECT_EQ(calls[6].arg(3), kSp + 768);
      EXPECT_EQ(calls[6].arg(4), kSp + 296);
      // 0.9 - 0.2 = 0.7 for both cases that get here, as a scripted -0.9 has its sign removed
      // before the subtraction.
      EXPECT_EQ(calls[6].farg(1), f64(f32(0.9f - 0.2f)));
    }
  });
}

// The record's own position is probed first. Only on a miss does the solver probe the stretch from
// the record to the end of its segment, and a hit there bends D so that the end meets the floor.
// floor_kind chooses the probe: 0 calls mpCheckFloor, 1 calls lb_800103D8.
TEST(ChainSolver, TheFloorPassProbesTheRecordThenTheSegmentAndFloorsTheRecord) {
  in_both_fp_modes([] {
    using namespace callee;
    struct Case {
      const char* name;
      u32 kind;                 // floor_kind
      std::vector<u32> hits;    // probe results in turn
      std::vector<f64> atan2s;  // atan2f results in turn
      std::vector<std::string> calls;
      bool floored;
    };
    const std::string norm = at(lbVector_Normalize, 0x80010DEC);
    const std::vector<std::string> turn_at_record = {
        at(PSVECCrossProduct, 0x80010E74), at(lbVector_Normalize, 0x80010E7C), at(lbVector_Rotate, 0x80010E8C)};
    // Same three callees as at the record but a different call site, so the trace tells which of
    // the two hits led to the turn.
    const std::vector<std::string> turn_on_segment = {
        at(PSVECCrossProduct, 0x80010FD8), at(lbVector_Normalize, 0x80010FE0), at(lbVector_Rotate, 0x80010FF0)};
    const Case cases[] = {
        {"the record on the floor", 1, {1}, {}, joined({{norm, at(lb_800103D8, 0x80010E14)}, turn_at_record}), true},
        {"the record on the floor, by the stage",
         0,
         {1},
         {},
         joined({{norm, at(mpCheckFloor, 0x80010E5C)}, turn_at_record}),
         true},
        {"the segment crosses the floor",
         1,
         {0, 1},
         {0.6, 0.6},
         joined({{norm, at(lb_800103D8, 0x80010E14), at(lb_800103D8, 0x80010EDC), at(atan2f, 0x80010F9C),
                  at(atan2f, 0x80010FC4)},
                 turn_on_segment}),
         true},
        {"the segment crosses, a negative first angle",
         1,
         {0, 1},
         {-0.6, 0.4},
         joined({{norm, at(lb_800103D8, 0x80010E14), at(lb_800103D8, 0x80010EDC), at(atan2f, 0x80010F9C),
                  at(atan2f, 0x80010FB0)},
                 turn_on_segment}),
         true},
        {"the segment crosses, by the stage",
         0,
         {0, 1},
         {0.6, 0.6},
         joined({{norm, at(mpCheckFloor, 0x80010E5C), at(mpCheckFloor, 0x80010F10), at(atan2f, 0x80010F9C),
                  at(atan2f, 0x80010FC4)},
                 turn_on_segment}),
         true},
        {"no floor", 1, {0, 0}, {}, {norm, at(lb_800103D8, 0x80010E14), at(lb_800103D8, 0x80010EDC)}, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Solver s;
      s.calm({1.0f, 2.0f, 3.0f}, {1.0f, -1.0f, 3.0f});  // D = (0, -3, 0), length 3
      // Both probes get the same script. The one that floor_kind does not select keeps its entries
      // unused.
      s.r3[lb_800103D8] = {c.hits.begin(), c.hits.end()};
      s.r3[mpCheckFloor] = {c.hits.begin(), c.hits.end()};
      s.f1[atan2f] = {c.atan2s.begin(), c.atan2s.end()};
      s.f1[lbVector_Angle] = {f64(K_BA4), 0.0, 0.5, 0.3};
      const mem::WriteLog log = s.run(0, c.kind, 1, -4.0);
      const auto calls = s.collision_calls();
      EXPECT_EQ(traced(calls), c.calls);
      // A floored record makes no swing: S19 stores K_BA4, which the decay keeps.
      EXPECT_EQ(s.calls_returning(0x80011098).size(), c.floored ? 0u : 1u);
      EXPECT_EQ(s.word(kRec + 68), c.floored ? bits(K_BA4) : bits(0.3f - 0.1f));
      if (calls.size() < 2) continue;
      const testing::StubCall& first = calls[1];
      EXPECT_EQ(first.arg(3), kSp + 180);
      // The first probe runs straight down onto the record, from y = 1.125 + 2 = 3.125 to y = 2 at
      // x = 1. The fifth float is the floor level for the solver's own probe and K_BE0 for the
      // stage's.
      EXPECT_EQ(first.farg(1), 1.0);
      EXPECT_EQ(first.farg(2), f64(f32(K_BB8 + 2.0)));
      EXPECT_EQ(first.farg(3), 1.0);
      EXPECT_EQ(first.farg(4), 2.0);
      EXPECT_EQ(first.farg(5), c.kind ? -4.0 : f64(K_BE0));
      const std::vector<std::string> stores = stack_stores(log);
      // Eight integer arguments travel in r3 to r10. The ninth goes on the stack at sp + 8, so it
      // can only be seen as a store.
      const bool sp8 =
          std::find(stores.begin(), stores.end(), fmt::format("{:08X}: 00000000", kSp + 8)) != stores.end();
      EXPECT_EQ(sp8, c.kind == 0) << "the ninth word of the stage's probe";
      if (c.kind == 0) {
        EXPECT_EQ((std::vector<u32>{first.arg(4), first.arg(5), first.arg(6), first.arg(7), first.arg(8), first.arg(9),
                                    first.arg(10)}),
                  (std::vector<u32>{kSp + 152, kSp + 148, kSp + 168, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}));
      }
      if (c.hits.size() < 2 || calls.size() < 3) continue;
      const testing::StubCall& second = calls[2];
      EXPECT_EQ(second.farg(1), 1.0);
      EXPECT_EQ(second.farg(2), 2.0);
      EXPECT_EQ(second.farg(3), 1.0);
      // D is still (0, -3, 0), so the segment ends at y = -3 x 3 + 2 = -7. The multiply and the
      // add are fused.
      EXPECT_EQ(second.farg(4), ppc::fmadds(-3.0, 3.0, 2.0));
      if (c.atan2s.empty()) continue;
      // dy = 2 - (-0.5); q = -(dy dy - length length), rooted.
      const f64 dy = 2.5, q = sqrt_of(ppc::fnmsubs(dy, dy, 9.0));
      // q is the root of 9 - 2.5 x 2.5 = 2.75, about 1.658: the horizontal leg of a segment of
      // length 3 that drops by 2.5.
      EXPECT_EQ(calls[3].farg(1), q);
      EXPECT_EQ(calls[3].farg(2), dy);
      EXPECT_EQ(calls[4].farg(1), q) << "the same call again";
      // The first result supplies only the sign and the second the size: -0.6 followed by 0.4 must
      // give -0.4.
      const f64 turn = c.atan2s[0] < K_BA4 ? -f64(f32(c.atan2s[1])) : f64(f32(c.atan2s[1]));
      EXPECT_EQ(calls.back().farg(1), turn);
      EXPECT_EQ(calls.back().arg(3), kSp + 124);
      EXPECT_EQ(calls.back().arg(4), kSp + 136);
    }
  });
}

// Wind is considered when the active list has a head and the record's index has reached wind_from.
// Its strength also decides whether the step limit runs afterwards.
TEST(ChainSolver, TheWindTurnsRecordsFromItsIndexOnAndAStrongOneLiftsTheStepLimit) {
  using namespace callee;
  struct Case {
    const char* name;
    u32 active;  // head of the active wind list
    u32 wind_from;
    f64 strength, angle;
    std::vector<std::string> calls;
  };
  const std::string wind = at(lb_800101C8, 0x80010914), angle = at(lbVector_Angle, 0x80010924),
                    limit = at(lbVector_Angle, 0x800109C0);
  const std::vector<std::string> turn = {at(sinf, 0x80010930), at(PSVECCrossProduct, 0x80010958),
                                         at(lbVector_Normalize, 0x80010960), at(lbVector_Rotate, 0x80010970)};
  // Strengths 5 and 2 lie on either side of the 3 that gravity_factor times length gives. The wind
  // along D turns nothing, yet the limit is still lifted, so the strength and not the turn decides
  // that.
  const Case cases[] = {
      {"a strong wind", 0x80630000, 0, 5.0, 0.4, joined({{wind, angle}, turn})},
      {"a weak wind keeps the step limit", 0x80630000, 0, 2.0, 0.4, joined({{wind, angle}, turn, {limit}})},
      {"a wind along D", 0x80630000, 0, 5.0, f64(K_BA4), {wind, angle}},
      {"a record below wind_from", 0x80630000, 1, 5.0, 0.4, {limit}},
      {"no active wind", 0, 0, 5.0, 0.4, {limit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Solver s;
    s.calm({1.0f, 2.0f, 3.0f}, {1.0f, -1.0f, 3.0f});
    s.set_rec(140, 1.0f);  // p = 1 x length 3
    s.f.set_u32(0x804D63B0, c.active);
    s.f1[lb_800101C8] = {c.strength};
    s.f1[sinf] = {-0.5};
    const bool winds = c.active && c.wind_from == 0;
    // The wind's angle stands between gravity's and the rest. When a strong wind skips the step
    // limit, the later rules each take the entry one place earlier; the values stay below what
    // would add a call in the compared range.
    s.f1[lbVector_Angle] = {f64(K_BA4)};
    if (winds) s.f1[lbVector_Angle].push_back(c.angle);
    for (const f64 v : {0.1, 0.0, 0.5, 0.3}) s.f1[lbVector_Angle].push_back(v);
    const mem::WriteLog log = s.run(0, 1, 0, -4.0, c.wind_from);
    std::vector<testing::StubCall> calls;
    // The range opens after gravity's rotate and closes before the pull to rest, which leaves the
    // wind, last frame's swing and the step limit.
    for (const auto& call : s.f.calls())
      if (call.lr > 0x800108D4 && call.lr < 0x80010A00) calls.push_back(call);
    EXPECT_EQ(traced(calls), c.calls);
    if (!winds) continue;
    EXPECT_EQ(calls[0].arg(3), kSp + 416);
    EXPECT_EQ(calls[0].arg(4), kSp + 404);
    const std::vector<std::string> stores = stack_stores(log);
    // The wind is asked for at the next record's position, through a copy on the stack, and
    // answers with a strength in f1 and a direction at kSp + 404.
    for (u32 i = 0; i < 3; ++i)
      EXPECT_NE(std::find(stores.begin(), stores.end(),
                          fmt::format("{:08X}: {:08X}", kSp + 416 + 4 * i,
                                      bits(i == 0   ? 1.0f
                                           : i == 1 ? -1.0f
                                                    : 3.0f))),
                stores.end())
          << "the next record's position copied for the wind";
    EXPECT_EQ(calls[1].arg(4), kSp + 404);
    if (calls.size() < 6) continue;
    EXPECT_EQ(calls[2].farg(1), f64(f32(c.angle)));
    // For the strong wind this is -(5 x -0.5 / 3), about 0.833. The arithmetic is done in single
    // precision, as the expected bits require.
    EXPECT_EQ(calls[5].farg(1), f64(-(f32(c.strength) * -0.5f / 3.0f))) << "w sin a / length, sign-fixed";
  }
}

// Each case puts one value on or next to a limit. The list of angles must match the rules that
// really run: follow takes two entries when it is active, and the pull to rest takes one only if
// restore_speed is not zero.
TEST(ChainSolver, RuleEdgesAndTheSwingDecay) {
  using namespace callee;
  struct Case {
    const char* name;
    f32 follow_lag, restore_speed;
    std::vector<f64> angles;  // from the follow rule to the swing
    std::vector<std::string> rules;
    bool swing_axis;  // the swing axis is rebuilt
    f32 swing;        // rec.swing_angle after the call
  };
  const std::string gravity = at(lbVector_Angle, 0x8001088C), deviation = at(lbVector_Angle, 0x80010A80),
                    rest = at(lbVector_Angle, 0x80010A24);
  const std::vector<std::string> restore_turn = {rest, at(PSVECCrossProduct, 0x80010A5C),
                                                 at(lbVector_Normalize, 0x80010A64), at(lbVector_Rotate, 0x80010A74)};
  const f64 kba4 = K_BA4;
  // A swing above K_BD8 = 0.015625 rebuilds the axis and then decays by 0.1 towards zero: 0.35
  // becomes 0.25, and 0.08 is used up, leaving K_BA4. Below the limit it stops at once, and
  // exactly on it the value stays untouched. For the pull to rest, 0.04 is less than the speed of
  // 0.05 and snaps without a turn, while 0.05 itself still turns.
  const Case cases[] = {
      {"D along Danim: both angle calls, no turn",
       0.5f,
       0.0f,
       {kba4, kba4, kba4, 0.0, 0.5, 0.35},
       {at(lbVector_Angle, 0x800107F8), at(lbVector_Angle, 0x80010820), gravity, deviation},
       true,
       0.35f - 0.1f},
      {"a lag of exactly K_BB8 does not follow",
       1.5f,
       0.0f,
       {kba4, 0.0, 0.5, 0.35},
       {gravity, deviation},
       true,
       0.35f - 0.1f},
      {"near rest: snapped", 2.0f, 0.05f, {kba4, 0.04, 0.0, 0.5, 0.35}, {gravity, rest, deviation}, true, 0.35f - 0.1f},
      {"exactly the restore speed away: turned",
       2.0f,
       0.05f,
       {kba4, 0.05, 0.0, 0.5, 0.35},
       joined({{gravity}, restore_turn, {deviation}}),
       true,
       0.35f - 0.1f},
      {"a backward swing decays up", 2.0f, 0.0f, {kba4, 0.0, 0.5, -0.35}, {gravity, deviation}, true, -0.35f + 0.1f},
      {"a swing below the decel stops", 2.0f, 0.0f, {kba4, 0.0, 0.5, 0.08}, {gravity, deviation}, true, K_BA4},
      {"a swing of K_BD8 stays", 2.0f, 0.0f, {kba4, 0.0, 0.5, K_BD8}, {gravity, deviation}, false, f32(K_BD8)},
      {"a small swing: no axis, stopped", 2.0f, 0.0f, {kba4, 0.0, 0.5, 0.01}, {gravity, deviation}, false, K_BA4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Solver s;
    s.calm({1.0f, 2.0f, 3.0f}, {1.0f, -1.0f, 3.0f});
    // These come after calm(), which sets the same two fields.
    s.set_rec(76, c.follow_lag);
    s.set_rec(80, c.restore_speed);
    s.f1[lbVector_Angle] = {c.angles.begin(), c.angles.end()};
    s.run();
    std::vector<testing::StubCall> rules;
    for (const auto& call : s.f.calls())
      if (call.lr > 0x800107C0 && call.lr < 0x80011000) rules.push_back(call);
    EXPECT_EQ(traced(rules), c.rules);
    EXPECT_EQ(s.calls_returning(0x800110C4).size(), c.swing_axis ? 1u : 0u);
    EXPECT_EQ(s.word(kRec + 68), bits(c.swing));
  }
}

// A floored record hands its state down the chain. The next record then probes around the end of
// its own segment, and D is made from a stored floor direction turned by K_BF0 even though that
// probe misses.
TEST(ChainSolver, ARecordBelowAFlooredOneTakesTheTurnedFloorDirection) {
  using namespace callee;
  for (const u32 kind : {1u, 0u}) {
    SCOPED_TRACE(kind ? "the solver's own probe" : "the stage's probe");
    Solver s;
    s.calm({1.0f, 2.0f, 3.0f}, {1.0f, -1.0f, 3.0f});
    // A third record: the second is solved too, with the first's parameters.
    const u32 third = kRec + 304, grandchild = kChild + 0x100;
    s.f.set_u32(kNext + 144, third);
    s.f.set_u32(kChild + 0x10, grandchild);
    // Copies the parameters and the swing angle but not the position at +44, which is the D target
    // of the first record, nor the swing axis at +56.
    for (u32 off = 68; off < 144; off += 4) s.f.set_u32(kNext + off, s.word(kRec + off));
    for (u32 i = 0; i < 3; ++i) s.f.set_f32(third + 44 + 4 * i, i == 0 ? 1.0f : i == 1 ? -1.0f : 3.0f);
    const u32 probe = kind ? lb_800103D8 : mpCheckFloor;
    s.r3[probe] = {1, 0};  // the first record on the floor; nothing under the second
    // Three entries for the first record, which is floored and so asks for no swing angle, then
    // four for the second.
    s.f1[lbVector_Angle] = {f64(K_BA4), 0.0, 0.5, f64(K_BA4), 0.0, 0.5, 0.3};
    const mem::WriteLog log = s.run(0, kind, 1, -4.0);
    const auto calls = s.collision_calls();
    const std::vector<std::string> second = {
        at(lbVector_Normalize, 0x80010CE0), at(probe, kind ? 0x80010D24 : 0x80010D70),
        at(PSVECCrossProduct, 0x80010D84), at(lbVector_Normalize, 0x80010D8C), at(lbVector_Rotate, 0x80010D9C)};
    // Five calls per record. The first five are those of a record on the floor, and the indices
    // from 5 up belong to the second.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(traced({calls.begin() + 5, calls.end()}), second);
    const testing::StubCall& p = calls[6];
    EXPECT_EQ(p.arg(3), kSp + 260);
    if (kind == 0) {
      EXPECT_EQ((std::vector<u32>{p.arg(4), p.arg(5), p.arg(6)}), (std::vector<u32>{kSp + 232, kSp + 228, kSp + 248}));
    }
    // The end of the segment is (1, -7). The probe spans K_BB8 to either side of it, from -5.875
    // down to -8.125.
    const f64 x = ppc::fmadds(0.0, 3.0, 1.0), y = ppc::fmadds(-3.0, 3.0, 2.0);
    EXPECT_EQ(p.farg(1), x);
    EXPECT_EQ(p.farg(2), f64(f32(K_BB8 + y)));
    EXPECT_EQ(p.farg(3), x);
    EXPECT_EQ(p.farg(4), f64(f32(y - K_BB8)));
    EXPECT_EQ(p.farg(5), kind ? -4.0 : f64(K_BE0));
    EXPECT_EQ((std::vector<u32>{calls[7].arg(3), calls[7].arg(4), calls[7].arg(5)}),
              (std::vector<u32>{kSp + 204, kSp + 768, kSp + 216}));
    // The vector being turned is the copied floor direction at kSp + 204. D at kSp + 768 only
    // helped to form the axis.
    EXPECT_EQ(calls[9].arg(3), kSp + 204);
    EXPECT_EQ(calls[9].arg(4), kSp + 216);
    EXPECT_EQ(calls[9].farg(1), f64(K_BF0));
    // F1 copied word by word for the second record.
    const std::vector<std::string> stores = stack_stores(log);
    // The source is the nine-word table filled in the constructor. The values 0x3F000300 to
    // 0x3F000500 are its fourth to sixth words.
    for (u32 i = 0; i < 3; ++i)
      EXPECT_NE(std::find(stores.begin(), stores.end(),
                          fmt::format("{:08X}: {:08X}", kSp + 204 + 4 * i, 0x3F000300 + 0x100 * i)),
                stores.end());
    // The floored first record keeps no swing; the second, no longer floored, does.
    EXPECT_EQ(s.calls_returning(0x80011098).size(), 1u);
    EXPECT_EQ(s.word(kRec + 68), bits(K_BA4));
    EXPECT_EQ(s.word(kNext + 68), bits(0.3f - 0.1f));
  }
}

// Uneven positions and seeded slots make the three differences distinct in each component, so a
// swapped slot or a reversed subtraction changes the bits.
TEST(ChainSolver, TheRecordTakesItsMatrixPositionAndMeasuresTheThreeDirectionsFromIt) {
  Solver s;
  s.calm({1.5f, 2.25f, -3.0f}, {0.1f, 7.0f, 1.0f / 3.0f});
  // What the child's position turns into by the two matrices (the stand-in
  // leaves these slots alone).
  for (u32 i = 0; i < 3; ++i) {
    // Stand for the child's position after the two PSMTXMultVec calls, and the solver subtracts
    // the record's position from them in place.
    s.f.set_f32(kSp + 792 + 4 * i, 0.7f + f32(i));
    s.f.set_f32(kSp + 780 + 4 * i, -0.3f * f32(i + 1));
  }
  s.f1[callee::lbVector_Angle] = {f64(K_BA4), 0.0, 0.5, 0.3};
  const mem::WriteLog log = s.run();
  // Only the first three and first nine stores count, since the slots of the directions may be
  // stored to again by later steps.
  std::vector<std::string> rec_stores, slot_stores;
  for (const std::string& t : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(t.substr(0, 8), nullptr, 16));
    if (addr >= kRec + 44 && addr < kRec + 56 && rec_stores.size() < 3) rec_stores.push_back(t);
    if (addr >= kSp + 768 && addr < kSp + 804 && slot_stores.size() < 9) slot_stores.push_back(t);
  }
  const auto text = [](u32 addr, f32 v) { return fmt::format("{:08X}: {:08X}", addr, bits(v)); };
  EXPECT_EQ(rec_stores,
            (std::vector<std::string>{text(kRec + 44, 1.5f), text(kRec + 48, 2.25f), text(kRec + 52, -3.0f)}));
  const f32 pos[3] = {1.5f, 2.25f, -3.0f}, next[3] = {0.1f, 7.0f, 1.0f / 3.0f};
  std::vector<std::string> expected;
  // Plain single subtractions: Drest.x is 0.7 - 1.5 and D.y is 7 - 2.25 = 4.75. The order matters
  // as well, with the slots written from the highest address down.
  for (u32 i = 0; i < 3; ++i) expected.push_back(text(kSp + 792 + 4 * i, (0.7f + f32(i)) - pos[i]));
  for (u32 i = 0; i < 3; ++i) expected.push_back(text(kSp + 780 + 4 * i, (-0.3f * f32(i + 1)) - pos[i]));
  for (u32 i = 0; i < 3; ++i) expected.push_back(text(kSp + 768 + 4 * i, next[i] - pos[i]));
  EXPECT_EQ(slot_stores, expected) << "Drest, Danim, then D, each x, y, z";
}

}  // namespace
}  // namespace korv::game::sub16_tests
