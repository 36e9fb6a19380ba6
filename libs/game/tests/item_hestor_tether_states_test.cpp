// The Hestor tether's state procedures and the state 8 animation callback
// on the port fixture: per state and per result of its chain update, the
// calls in order with their arguments (the anchor point computed on the
// stack, the chain update, the state setters, the owner's own states and
// effects), the owner moved with the anchor point in states 7 and 8, the
// rebound of the leading velocity, the hang countdown, and the joint turned
// and shrunk with the share of the chain that is out. The float results
// are checked in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <limits>
#include <map>
#include <vector>

#include "game/records/tether_segment.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_hestor_tether_states_test {
namespace item_hestor_tether_states_test {
namespace {

namespace seg = tether_segment;
using testing::kStackTop;

constexpr u32 kItemGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000, kRootChild = 0x80641000, kAnimJoint = 0x80642000;
constexpr u32 kFighterGObj = 0x80500000, kFighter = 0x80510000, kSpecial = 0x80520000;
constexpr u32 kAnchorJoint = 0x80550000;
constexpr u32 kLead = 0x80700000, kBehind = 0x80700200, kHand = 0x80700400, kLeadGObj = 0x80710000;

// The procedures.
constexpr u32 kState[9] = {0x802A2E4C, 0x802A2EE4, 0x802A3110, 0x802A3254, 0x802A33A0,
                           0x802A3500, 0x802A3630, 0x802A3828, 0x802A39FC};
// The animation callback of state 8, tested by itself at the end; the table above holds the
// per-frame procedures, indexed by state number.
constexpr u32 kAnim8 = 0x802A2D88;
// The unit's functions they call.
constexpr u32 kTeardown = 0x802A2B10, kExtend = 0x802A4BFC, kPayoutFall = 0x802A5320, kHang = 0x802A5770;
constexpr u32 kPayout = 0x802A5AE0, kReelIn = 0x802A5E28, kReelInPull = 0x802A5FE0, kHold = 0x802A6474;
constexpr u32 kReelIn2 = 0x802A678C, kLeadJoint = 0x802A6944, kOrient = 0x802A7168, kOrientFacing = 0x802A7384;
constexpr u32 kPickedUp = 0x802A7688, kEnter3 = 0x802A76EC, kEnter2 = 0x802A7764, kEnter4 = 0x802A77DC;
constexpr u32 kEnter6 = 0x802A793C, kEnter7 = 0x802A79A0, kEnter8 = 0x802A7A04;
// Other callees.
constexpr u32 kIdentity = 0x803421A4, kConcat = 0x80342204, kSetupMtx = 0x80373078, kEffect = 0x8005FDDC;
constexpr u32 kFtCommon = 0x8007E2F4, kTetherHit = 0x800C3CC0, kLineCheck = 0x800524DC, kFall = 0x80090780;
constexpr u32 kLedgeReach = 0x800C3A14, kLedgeHeld = 0x80082E3C, kCliffCatch = 0x80081370;
constexpr u32 kFallSpecial = 0x8009B390;
constexpr u32 kPayoutDistance = 0x804D6D48;

constexpr f32 kTx = 12.5f, kTy = -3.25f, kTz = 0.75f;  // the anchor point the matrices give
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stubs the callees of the procedures, so a test sees just the order of calls, their arguments and
// the memory the procedure itself writes. A test sets the answers, calls run() and then compares
// targets() with the expected sequence.
struct States : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> answers;  // r3 of a stand-in, by target
  // Taken in call order by the line check stub. Calls beyond the end of the list answer 0, a clear
  // line.
  std::vector<u32> line_answers;
  std::vector<std::vector<u32>> m_at_concat;  // M+0xC, +0x1C, +0x2C as the concatenation found them
  f32 moved_tx = kTx, moved_ty = kTy;         // where the hold and reel-in updates move T

  States() {
    f.register_unit("vantor/it/kinds/ithestortethrin");
    // A callee without a chosen answer returns a recognisable nonzero pattern, so a procedure that
    // wrongly branches on such a result takes an unexpected path.
    for (const u32 a : {kTeardown,   kExtend,    kPayoutFall,   kHang,        kPayout,   kReelIn,    kReelIn2,
                        kLeadJoint,  kOrient,    kOrientFacing, kPickedUp,    kEnter3,   kEnter2,    kEnter4,
                        kEnter6,     kEnter7,    kEnter8,       kEffect,      kFtCommon, kTetherHit, kFall,
                        kLedgeReach, kLedgeHeld, kCliffCatch,   kFallSpecial, kSetupMtx})
      f.stub(a, [this, a](rt::Cpu& c) { c.regs.gpr[3] = answers.count(a) ? answers[a] : 0x5A5A5A5A; });
    for (const u32 a : {kReelInPull, kHold})
      f.stub(a, [this, a](rt::Cpu& c) {
        // These two updates move the anchor point through the pointer in r5. They write x and y
        // and leave z, and the procedure must read the point again afterwards to move the owner.
        rt::write32(c, c.regs.gpr[5], bits(moved_tx));
        rt::write32(c, c.regs.gpr[5] + 4, bits(moved_ty));
        c.regs.gpr[3] = answers.count(a) ? answers[a] : 0;
      });
    f.stub(kIdentity, [](rt::Cpu& c) {
      // Twelve distinct words in place of a true identity. The translation words would read
      // 0x3F800003, 0x3F800007 and 0x3F80000B if the procedure did not overwrite them before the
      // concatenation.
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, 0x3F800000 + i);
    });
    f.stub(kConcat, [this](rt::Cpu& c) {
      const u32 m = c.regs.gpr[5];
      // Recorded before the result replaces it, since the procedure passes the same matrix as
      // input and output.
      m_at_concat.push_back({rt::read32(c, m + 0xC), rt::read32(c, m + 0x1C), rt::read32(c, m + 0x2C)});
      rt::write32(c, m + 0xC, bits(kTx));
      rt::write32(c, m + 0x1C, bits(kTy));
      rt::write32(c, m + 0x2C, bits(kTz));
    });
    f.stub(kLineCheck, [this](rt::Cpu& c) {
      // The current call is already in the list when the stub runs, so the first call sees a size
      // of 1 and takes answer 0.
      const u32 n = u32(f.calls_to(kLineCheck).size()) - 1;
      c.regs.gpr[3] = n < line_answers.size() ? line_answers[n] : 0;
    });
    f.set_u32(kItemGObj + 0x28, kRoot);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0x518, kFighterGObj);
    f.set_u32(kItem + 0xDD4, kLead);
    f.set_u32(kItem + 0xDD8, kHand);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_f32(kFighter + 0x38, 1.1f);
    // By default the owner is in a tether state and, with the word at 0xE0 set to 1, in the air.
    // Tests override both where they matter.
    f.set_u32(kFighter + 0x10, 212);
    f.set_u32(kFighter + 0xE0, 1);
    f.set_u32(kFighter + 0x2D4, kSpecial);
    // Exactly representable in single, as are 2.25 and 3.5 below, so the tests can compare them
    // with plain double literals.
    f.set_f32(kSpecial + 0xB4, 0.625f);
    f.set_f32(kAttrs + 0x00, 0.7f);
    f.set_f32(kAttrs + 0x40, 2.25f);
    f.set_f32(kAttrs + 0x44, 3.5f);
    f.set_f32(kPayoutDistance, 6.5f);
    for (const u32 s : {kLead, kBehind, kHand}) f.set_u32(s + seg::anchor_joint, kAnchorJoint);
    // The chain runs from the leader through kBehind to kHand. The animation test walks these
    // links to count the segments that are out.
    f.set_u32(kLead + seg::to_base, kBehind);
    f.set_u32(kBehind + seg::to_base, kHand);
    f.set_u32(kLead + seg::gobj, kLeadGObj);
    f.set_f32(kLead + seg::position, -4.5f);
    f.set_f32(kLead + seg::position + 4, 9.75f);
    f.set_f32(kLead + seg::position + 8, 1.0f);
    f.set_u32(kAnchorJoint + 0x14, 0x40);  // its matrix is dirty
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  // Widens the guest single with the emulated conversion and not the host's.
  f64 single(u32 a) { return ppc::single_to_double(w(a)); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Clears the recorded calls but not memory or answers. Whatever one run changes is still there
  // for the next, so the tests set the affected fields again inside their loops.
  void run(u32 state) {
    f.clear_calls();
    m_at_concat.clear();
    f.cpu().regs.gpr[3] = kItemGObj;
    log = f.call(kState[state]);
  }
  const testing::StubCall& call_of(u32 target, u32 k = 0) {
    // Gives a failed lookup something valid to refer to, so the test can carry on and report its
    // other mismatches.
    static const testing::StubCall none{};
    // The index k goes down only on a matching target, because the comparison before it must hold
    // first. With k = 1 the first match is passed over and the second returned.
    for (const testing::StubCall& c : f.calls())
      if (c.target == target && k-- == 0) return c;
    ADD_FAILURE() << "no call of " << std::hex << target;
    return none;
  }
  // The anchor point's three calls, with the matrix and the point at their
  // frame offsets, and T as the point the matrices give.
  void expect_anchor_point(u32 frame, u32 m) {
    // The stack pointer inside the procedure, below the frame it has set up. Locals are checked at
    // their offsets from here, so the frame size is part of what is tested.
    const u32 sp = kStackTop - frame;
    EXPECT_EQ(call_of(kIdentity).arg(3), sp + m);
    EXPECT_EQ(call_of(kSetupMtx).arg(3), kAnchorJoint);
    const testing::StubCall& c = call_of(kConcat);
    EXPECT_EQ(c.arg(3), kAnchorJoint + 0x44);
    EXPECT_EQ(c.arg(4), sp + m);
    EXPECT_EQ(c.arg(5), sp + m);
    ASSERT_EQ(m_at_concat.size(), 1u);
    // Before the concatenation the local matrix must hold the translation (0, 0, 6.5), with 6.5
    // read from kPayoutDistance.
    EXPECT_EQ(m_at_concat[0], (std::vector<u32>{0, 0, bits(6.5f)}));
  }
  void expect_orient(u32 target, u32 t) {
    const testing::StubCall& c = call_of(target);
    EXPECT_EQ(c.arg(3), kItem);
    EXPECT_EQ(c.arg(4), t);
    // The owner's scale is stored as a single, so the expected double is the widened 1.1f, which
    // differs from the literal 1.1.
    EXPECT_EQ(c.farg(1), f64(1.1f));
  }
  mem::WriteLog log;
};

// Address of a local at the given offset in a frame. For example, t_at(112, 0x48) is 112 - 72 = 40
// bytes below the top of the stack.
u32 t_at(u32 frame, u32 off) { return kStackTop - frame + off; }

TEST_F(States, AnchorPointSkipsTheMatrixSetupWhenNotNeeded) {
  struct Case {
    u32 flags;
    bool setup;
  };
  // Setup is wanted when 0x40 is set and 0x00800000 is clear. The last pattern sets every bit
  // except 0x00800000, which shows that no other flag holds the setup back.
  for (const Case k : {Case{0x40, true}, Case{0x00800040, false}, Case{0x00, false}, Case{0xFF7FFFFF, true}}) {
    SCOPED_TRACE(k.flags);
    f.set_u32(kAnchorJoint + 0x14, k.flags);
    run(3);
    EXPECT_EQ(f.calls_to(kSetupMtx).size(), k.setup ? 1u : 0u);
    // The point is checked with and without the setup call, since skipping it must not skip the
    // calculation that follows.
    const u32 t = t_at(112, 0x48);
    EXPECT_EQ(w(t), bits(kTx));
    EXPECT_EQ(w(t + 4), bits(kTy));
    EXPECT_EQ(w(t + 8), bits(kTz));
  }
}

// The leading joint is placed even in the frame that removes the chain. Action 215 is outside the
// tether states and leads to the teardown, which has to come second.
TEST_F(States, StateZeroPlacesTheLeadingJointThenTestsTheOwner) {
  for (const u32 action : {212u, 215u}) {
    f.set_u32(kFighter + 0x10, action);
    run(0);
    const bool removed = action == 215;
    EXPECT_EQ(targets(), removed ? (std::vector<u32>{kLeadJoint, kTeardown}) : std::vector<u32>{kLeadJoint});
    EXPECT_EQ(call_of(kLeadJoint).arg(3), kItem);
    EXPECT_EQ(call_of(kLeadJoint).farg(1), f64(1.1f));
    if (removed) {
      EXPECT_EQ(call_of(kTeardown).arg(3), kItemGObj);
    }
  }
}

TEST_F(States, StateOneExtension) {
  const u32 t = t_at(120, 0x54);
  struct Case {
    const char* what;
    u32 action;
    u8 behind_flags;
    u32 result;
    std::vector<u32> calls;
  };
  // The calls that compute the anchor point. The setup is among them because the fixture leaves
  // the joint's matrix dirty.
  const std::vector<u32> anchor = {kIdentity, kSetupMtx, kConcat};
  auto with_anchor = [&](std::initializer_list<u32> rest) {
    std::vector<u32> v = anchor;
    v.push_back(kExtend);
    v.insert(v.end(), rest);
    return v;
  };
  // The removal needs two things: the owner outside the tether states, and the top flag bit of the
  // segment behind the leader clear. If that bit is set, the update goes on without the owner.
  // Result 2 moves to state 3. Result 1 latches for action 360 and rebounds for the others.
  // Results 0 and 4 just orient the chain.
  const Case cases[] = {
      {"left the tether states early", 100, 0x7F, 0, {kTeardown}},
      {"left them, the chain out", 100, 0x80, 0, with_anchor({kOrient})},
      {"whole chain out", 212, 0x00, 2, with_anchor({kEnter3, kFtCommon, kOrient})},
      {"hit, in the air", 360, 0x00, 1, with_anchor({kTetherHit, kEnter6, kEffect, kEffect})},
      {"hit, on the ground", 361, 0x00, 1, with_anchor({kEnter2, kFtCommon, kOrient})},
      {"hit, left the states", 100, 0x80, 1, with_anchor({kEnter2, kFtCommon, kOrient})},
      {"still going", 214, 0x00, 0, with_anchor({kOrient})},
      {"result 4", 214, 0x00, 4, with_anchor({kOrient})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kFighter + 0x10, k.action);
    f.set_u8(kBehind + seg::flags, k.behind_flags);
    // Set again for each case, because a rebound in an earlier one has replaced it.
    f.set_f32(kLead + seg::velocity, 1.3f);
    answers[kExtend] = k.result;
    run(1);
    EXPECT_EQ(targets(), k.calls);
    if (k.calls.size() == 1) {
      EXPECT_EQ(call_of(kTeardown).arg(3), kItemGObj);
      // An early removal must come before any work on the anchor point, so the write log may hold
      // nothing between the frame's 0x14 and 0x60, where the matrix and the points live.
      for (const mem::WriteLogEntry& e : log)
        EXPECT_FALSE(e.addr >= kStackTop - 120 + 0x14 && e.addr < kStackTop - 120 + 0x60)
            << std::hex << e.addr << ": no locals";
      continue;
    }
    expect_anchor_point(120, 0x14);
    const testing::StubCall& x = call_of(kExtend);
    EXPECT_EQ((std::vector<u32>{x.arg(3), x.arg(4), x.arg(5), x.arg(6)}),
              (std::vector<u32>{kLead, t, kAttrs, kFighter}));
    if (f.calls_to(kOrient).size()) {
      expect_orient(kOrient, t);
    }
    if (f.calls_to(kFtCommon).size()) {
      EXPECT_EQ(call_of(kFtCommon).arg(3), kFighter);
      EXPECT_EQ(call_of(kFtCommon).arg(4), 0u);
    }
    for (const u32 setter : {kEnter3, kEnter2, kEnter6})
      if (f.calls_to(setter).size()) {
        EXPECT_EQ(call_of(setter).arg(3), kItemGObj);
      }
    // Entering state 2 is the mark of a rebound. The leading velocity then becomes 1.3 * -0.7,
    // about -0.91, with the factor negated first and a single rounding; otherwise its bits must be
    // unchanged.
    const bool rebound = f.calls_to(kEnter2).size() == 1;
    EXPECT_EQ(w(kLead + seg::velocity), rebound ? ppc::stfs_bits(ppc::fmuls(f64(1.3f), -f64(0.7f))) : bits(1.3f));
    if (f.calls_to(kEffect).size()) {
      EXPECT_EQ(call_of(kTetherHit).arg(3), kFighterGObj);
      // The effects receive a copy of the leading segment's position on the stack, not a pointer
      // into the segment.
      const u32 e = kStackTop - 120 + 0x48;
      const testing::StubCall& a = call_of(kEffect, 0);
      const testing::StubCall& b = call_of(kEffect, 1);
      // The two effects share the object and the position but differ in the last argument: the
      // first gets the leading segment itself, the second a pointer to the owner's word at 0x2C.
      EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(4), a.arg(5), a.arg(6)}),
                (std::vector<u32>{1052, kLeadGObj, e, kLead}));
      EXPECT_EQ((std::vector<u32>{b.arg(3), b.arg(4), b.arg(5), b.arg(6)}),
                (std::vector<u32>{1009, kLeadGObj, e, kFighter + 0x2C}));
      // Neither call may announce floating-point arguments; the callee takes a variable list, and
      // everything passed here is an integer or a pointer.
      EXPECT_FALSE(a.float_args());
      EXPECT_FALSE(b.float_args());
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w(e + 4 * i), w(kLead + seg::position + 4 * i));
    }
  }
}

TEST_F(States, StateTwoRebound) {
  const u32 t = t_at(112, 0x48);
  // Result 1 rebounds without leaving the state, result 2 enters state 3, and 0 and 3 do neither.
  // The chain is oriented in each case, after any change of state.
  for (const u32 result : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(result);
    answers[kPayoutFall] = result;
    f.set_f32(kLead + seg::velocity, -2.9f);
    run(2);
    std::vector<u32> expected = {kIdentity, kSetupMtx, kConcat, kPayoutFall};
    if (result == 2) expected.push_back(kEnter3);
    expected.push_back(kOrient);
    EXPECT_EQ(targets(), expected);
    const testing::StubCall& x = call_of(kPayoutFall);
    EXPECT_EQ((std::vector<u32>{x.arg(3), x.arg(4), x.arg(5), x.arg(6)}),
              (std::vector<u32>{kLead, t, kAttrs, kFighter}));
    // The incoming velocity is negative this time, so the rebound turns it positive: -2.9 * -0.7
    // is about 2.03.
    EXPECT_EQ(w(kLead + seg::velocity), result == 1 ? ppc::stfs_bits(ppc::fmuls(f64(-2.9f), -f64(0.7f))) : bits(-2.9f));
    expect_orient(kOrient, t);
  }
}

TEST_F(States, StateThreeUpdatesBeforeTestingTheOwner) {
  const u32 t = t_at(112, 0x48);
  // Both actions get the hang update and the orientation. Only for action 0, where the owner has
  // left the tether, does the change to state 4 follow, as the last call.
  for (const u32 action : {360u, 0u}) {
    f.set_u32(kFighter + 0x10, action);
    run(3);
    std::vector<u32> expected = {kIdentity, kSetupMtx, kConcat, kHang, kOrient};
    if (action == 0) expected.push_back(kEnter4);
    EXPECT_EQ(targets(), expected);
    const testing::StubCall& x = call_of(kHang);
    EXPECT_EQ((std::vector<u32>{x.arg(3), x.arg(4), x.arg(5), x.arg(6)}),
              (std::vector<u32>{kHand, t, kAttrs, kFighter}));
    expect_orient(kOrient, t);
  }
}

TEST_F(States, StateFourReelsIn) {
  const u32 t = t_at(112, 0x48);
  struct Case {
    u32 action, result;
    std::vector<u32> tail;
  };
  // A zero result keeps reeling in whatever the owner is doing. When the reel-in is done, an owner
  // still in a tether state gets the picked-up state and one last orientation, while an owner who
  // has left it gets the teardown and none. The result 0x100 has a zero low byte, so it shows that
  // the whole word is tested.
  const Case cases[] = {
      {212, 0, {kOrient}}, {0, 0, {kOrient}}, {361, 0x100, {kPickedUp, kOrient}}, {0, 1, {kTeardown}}};
  for (const Case& k : cases) {
    f.set_u32(kFighter + 0x10, k.action);
    answers[kReelIn] = k.result;
    run(4);
    std::vector<u32> expected = {kIdentity, kSetupMtx, kConcat, kReelIn};
    expected.insert(expected.end(), k.tail.begin(), k.tail.end());
    EXPECT_EQ(targets(), expected);
    const testing::StubCall& x = call_of(kReelIn);
    EXPECT_EQ((std::vector<u32>{x.arg(3), x.arg(4), x.arg(5)}), (std::vector<u32>{kHand, t, kAttrs}));
    // The speed comes from the attributes at 0x40, which state 7 also uses; state 5 takes the one
    // at 0x44.
    EXPECT_EQ(x.farg(1), 2.25);
  }
}

TEST_F(States, StateFiveReelsInAfterACatch) {
  const u32 t = t_at(112, 0x4C);
  // The byte that marks a finished reel-in. The test runs the procedure three times in a row, and
  // each run relies on the byte the one before it left.
  f.set_u8(kItem + 0xDE8, 0);
  answers[kReelIn2] = 0;
  run(5);
  EXPECT_EQ(targets(), (std::vector<u32>{kIdentity, kSetupMtx, kConcat, kReelIn2, kOrient}));
  expect_anchor_point(112, 0x18);
  const testing::StubCall& x = call_of(kReelIn2);
  EXPECT_EQ((std::vector<u32>{x.arg(3), x.arg(4), x.arg(5)}), (std::vector<u32>{kHand, t, kAttrs}));
  EXPECT_EQ(x.farg(1), 3.5);
  expect_orient(kOrient, t);
  // Done: the byte is set and nothing is oriented; the next run removes.
  answers[kReelIn2] = 0x80000000;
  // The result has just its top bit set and must still count as done. The leftover item is not
  // removed in this frame; the byte is set to 1 instead.
  run(5);
  EXPECT_EQ(targets(), (std::vector<u32>{kIdentity, kSetupMtx, kConcat, kReelIn2}));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDE8), 1u);
  // With the byte set, the procedure goes straight to the teardown and does not compute the anchor
  // point.
  run(5);
  EXPECT_EQ(targets(), std::vector<u32>{kTeardown});
}

// The two line checks of the latched states: from the anchor point, then
// from the owner, to the leading segment, in x and y only.
void expect_line_check(const testing::StubCall& c, f64 x0, f64 y0) {
  // No line or object is given to skip: the first four integer arguments are zero and the last two
  // are all ones.
  EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8)}),
            (std::vector<u32>{0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF}));
  EXPECT_EQ(c.farg(1), x0);
  EXPECT_EQ(c.farg(2), y0);
  // The end point is the leading segment's position as the fixture set it.
  EXPECT_EQ(c.farg(3), f64(-4.5f));
  EXPECT_EQ(c.farg(4), f64(9.75f));
}

TEST_F(States, StateSixPaysOut) {
  const u32 t = t_at(112, 0x48);
  // The owner's position, chosen far from the anchor point so that the start points of the two
  // line checks cannot be confused.
  f.set_f32(kFighter + 0xB0, 33.0f);
  f.set_f32(kFighter + 0xB4, -0.5f);
  struct Case {
    const char* what;
    std::vector<u32> lines;
    u32 result, airborne, flags;
    std::vector<u32> tail;
  };
  // The order of the tests shows in the rows. Paid out wins even with the pull flag 0x100 set, and
  // landing wins over the pull. 0xFFFFFEFF has every bit but 0x100 and must not pull. A finished
  // payout uses the plain orientation, the other outcomes the facing one.
  const Case cases[] = {
      {"anchor line blocked", {1}, 0, 1, 0, {kFall, kTeardown}},
      {"owner line blocked", {0, 0x100}, 0, 1, 0, {kFall, kTeardown}},
      {"paid out", {0, 0}, 1, 1, 0x100, {kPayout, kEnter8, kOrient}},
      {"landed", {0, 0}, 0, 0, 0x100, {kPayout, kOrientFacing, kEnter4}},
      {"pulled", {0, 0}, 0, 1, 0x100, {kPayout, kOrientFacing, kEnter7}},
      {"hanging on", {0, 0}, 0, 1, 0xFFFFFEFF, {kPayout, kOrientFacing}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    line_answers = k.lines;
    answers[kPayout] = k.result;
    f.set_u32(kFighter + 0xE0, k.airborne);
    f.set_u32(kFighter + 0x668, k.flags);
    run(6);
    std::vector<u32> expected = {kIdentity, kSetupMtx, kConcat};
    // The second check is expected only where the first found the line clear. A blocked line drops
    // the owner and removes the chain before any payout.
    for (size_t i = 0; i < k.lines.size(); ++i) expected.push_back(kLineCheck);
    expected.insert(expected.end(), k.tail.begin(), k.tail.end());
    EXPECT_EQ(targets(), expected);
    expect_line_check(call_of(kLineCheck, 0), f64(kTx), f64(kTy));
    if (k.lines.size() > 1) {
      expect_line_check(call_of(kLineCheck, 1), 33.0, -0.5);
    }
    if (f.calls_to(kFall).size()) {
      EXPECT_EQ(call_of(kFall).arg(3), kFighterGObj);
    }
    if (f.calls_to(kPayout).size()) {
      const testing::StubCall& x = call_of(kPayout);
      EXPECT_EQ((std::vector<u32>{x.arg(3), x.arg(4), x.arg(5)}), (std::vector<u32>{kLead, t, kAttrs}));
    }
    if (f.calls_to(kOrient).size()) {
      expect_orient(kOrient, t);
    }
    if (f.calls_to(kOrientFacing).size()) {
      expect_orient(kOrientFacing, t);
    }
  }
}

// The owner keeps its offset from the anchor point while the update moves
// the point; each coordinate one add, rounded to single; z untouched.
TEST_F(States, StateSevenPullsTheOwnerIn) {
  const u32 t = t_at(152, 0x5C);
  struct Case {
    const char* what;
    u32 result, reach, held, airborne;
    std::vector<u32> tail;
  };
  // A nonzero result ends the pull and asks for a ledge. One that can be reached and is not held
  // is caught; otherwise the owner goes into the special fall. Either way the chain is removed and
  // no orientation follows.
  const Case cases[] = {
      {"pulling", 0, 0, 0, 1, {kOrientFacing}},
      {"pulling, landed", 0, 0, 0, 0, {kOrientFacing, kEnter4}},
      {"done at a free ledge", 1, 1, 0, 1, {kLedgeReach, kLedgeHeld, kCliffCatch, kTeardown}},
      {"done at a held ledge", 2, 1, 1, 1, {kLedgeReach, kLedgeHeld, kFallSpecial, kTeardown}},
      {"done, no ledge", 0x100, 0, 0, 1, {kLedgeReach, kFallSpecial, kTeardown}},
  };
  // Repeated in both floating-point modes, since the stored positions must come out bit for bit
  // the same as the emulated operations give.
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      answers[kReelInPull] = k.result;
      answers[kLedgeReach] = k.reach;
      answers[kLedgeHeld] = k.held;
      f.set_u32(kFighter + 0xE0, k.airborne);
      // Put back before each run because the procedure changes the owner in place; a second case
      // would otherwise start from the first one's result.
      f.set_f32(kFighter + 0x80, 4.75f);
      f.set_f32(kFighter + 0xB0, 1.1f);
      // The largest odd whole number below 2^24. Taking away -3.25 gives 16777218.25, which rounds
      // to 16777218 because singles are 2 apart there, so the rounding of the offset really
      // happens.
      f.set_f32(kFighter + 0xB4, 16777215.0f);
      // A NaN with its own payload. It would be unlikely to survive an accidental load, add and
      // store elsewhere, and its exact bits show that z was left alone.
      f.set_u32(kFighter + 0xB8, 0x7FC00042);
      moved_tx = 0.3f;
      moved_ty = -0.1f;
      run(7);
      std::vector<u32> expected = {kIdentity, kSetupMtx, kConcat, kReelInPull};
      expected.insert(expected.end(), k.tail.begin(), k.tail.end());
      EXPECT_EQ(targets(), expected);
      expect_anchor_point(152, 0x1C);
      const testing::StubCall& x = call_of(kReelInPull);
      EXPECT_EQ((std::vector<u32>{x.arg(3), x.arg(4), x.arg(5), x.arg(6)}),
                (std::vector<u32>{kHand, kLead, t, kAttrs}));
      EXPECT_EQ(x.farg(1), 2.25);
      // The offset is taken from the anchor point before the update moves it. In x it is 1.1 -
      // 12.5 = -11.4, and adding it to the moved point's 0.3 puts the owner at -11.1.
      const f64 dx = ppc::fsubs(f64(1.1f), f64(kTx)), dy = ppc::fsubs(f64(16777215.0f), f64(kTy));
      EXPECT_EQ(w(kFighter + 0xB0), ppc::stfs_bits(ppc::fadds(f64(0.3f), dx)));
      EXPECT_EQ(w(kFighter + 0xB4), ppc::stfs_bits(ppc::fadds(f64(-0.1f), dy)));
      EXPECT_EQ(w(kFighter + 0xB8), 0x7FC00042u);
      const bool fell = f.calls_to(kFallSpecial).size() == 1;
      // The special fall starts with this word at zero; catching the ledge or going on with the
      // pull leaves it as it was.
      EXPECT_EQ(w(kFighter + 0x80), fell ? 0u : bits(4.75f));
      if (fell) {
        // The argument comes from the owner's special attributes at 0xB4.
        EXPECT_EQ(call_of(kFallSpecial).farg(1), 0.625);
      }
      for (const u32 c : {kLedgeReach, kLedgeHeld, kCliffCatch, kFallSpecial})
        if (f.calls_to(c).size()) {
          EXPECT_EQ(call_of(c).arg(3), kFighterGObj);
        }
      if (f.calls_to(kOrientFacing).size()) {
        expect_orient(kOrientFacing, t);
      }
    }
  }
  // The mode is shared by the whole process, so it is put back for the tests that run after this
  // one.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(States, StateEightHangsAndCountsDown) {
  // The frame holds two points: the owner's position from before the move at 0x54, and the anchor
  // point at 0x60.
  const u32 t = t_at(152, 0x60), s = kStackTop - 152 + 0x54;
  struct Case {
    const char* what;
    std::vector<u32> lines;
    u32 airborne, flags;
    f32 count;
    std::vector<u32> tail;
    bool moved;
  };
  // The countdown is tested before 1 is taken from it: 0.5 still hangs although -0.5 is stored,
  // while 0 lets go. A NaN is not at or below zero, so it keeps hanging. Landing comes before the
  // pull, and both leave the countdown alone, even at -3.
  const Case cases[] = {
      {"anchor line blocked", {0x80}, 1, 0, 5.0f, {kFall, kTeardown}, false},
      {"hanging", {0, 0}, 1, 0, 5.0f, {kHold, kOrientFacing}, true},
      {"half a frame left", {0, 0}, 1, 0, 0.5f, {kHold, kOrientFacing}, true},
      {"run out at zero", {0, 0}, 1, 0, 0.0f, {kHold, kOrientFacing, kFall, kTeardown}, true},
      {"run out below", {0, 0}, 1, 0, -3.0f, {kHold, kOrientFacing, kFall, kTeardown}, true},
      {"a countdown that is not a number", {0, 0}, 1, 0, kNaN, {kHold, kOrientFacing}, true},
      {"landed", {0, 0}, 0, 0x100, -3.0f, {kHold, kOrientFacing, kEnter4}, true},
      {"pulled", {0, 0}, 1, 0x100, -3.0f, {kHold, kOrientFacing, kEnter7}, true},
  };
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      line_answers = k.lines;
      f.set_u32(kFighter + 0xE0, k.airborne);
      f.set_u32(kFighter + 0x668, k.flags);
      f.set_f32(kFighter + 0x2344, k.count);
      f.set_f32(kFighter + 0x80, 0.1f);
      f.set_f32(kFighter + 0x84, -7.3f);
      f.set_f32(kFighter + 0xB0, 1.1f);
      f.set_f32(kFighter + 0xB4, 2.2f);
      f.set_f32(kFighter + 0xB8, 3.3f);
      // Where the hold update leaves the anchor point. The owner must follow it by the same amount
      // from its old place.
      moved_tx = 14.1f;
      moved_ty = -5.9f;
      run(8);
      std::vector<u32> expected = {kIdentity, kSetupMtx, kConcat};
      for (size_t i = 0; i < k.lines.size(); ++i) expected.push_back(kLineCheck);
      expected.insert(expected.end(), k.tail.begin(), k.tail.end());
      EXPECT_EQ(targets(), expected);
      expect_anchor_point(152, 0x14);
      // A blocked line ends the state before the hold update, so the owner must not have moved.
      if (!k.moved) {
        EXPECT_EQ(w(kFighter + 0xB0), bits(1.1f));
        continue;
      }
      const testing::StubCall& x = call_of(kHold);
      EXPECT_EQ((std::vector<u32>{x.arg(3), x.arg(4), x.arg(5), x.arg(6)}),
                (std::vector<u32>{kHand, kLead, t, kAttrs}));
      EXPECT_EQ((std::vector<u32>{w(s), w(s + 4), w(s + 8)}), (std::vector<u32>{bits(1.1f), bits(2.2f), bits(3.3f)}));
      // Worked through for x: the offset is 1.1 - 12.5 = -11.4, so the new position is 14.1 - 11.4
      // = 2.7. For y, 2.2 + 3.25 = 5.45 and -5.9 + 5.45 = -0.45.
      const f64 dx = ppc::fsubs(f64(1.1f), f64(kTx)), dy = ppc::fsubs(f64(2.2f), f64(kTy));
      const f64 x_new = ppc::fadds(f64(14.1f), dx), y_new = ppc::fadds(f64(-5.9f), dy);
      EXPECT_EQ(w(kFighter + 0xB0), ppc::stfs_bits(x_new));
      EXPECT_EQ(w(kFighter + 0xB4), ppc::stfs_bits(y_new));
      EXPECT_EQ(w(kFighter + 0xB8), bits(3.3f));
      // The distance moved is added to the velocity: 0.1 + (2.7 - 1.1) = 1.7 in x. It is measured
      // from the rounded position as stored, and each step rounds to single, so joining or
      // reordering the operations can change the last bit.
      const u32 vx = ppc::stfs_bits(ppc::fadds(f64(0.1f), ppc::fsubs(ppc::frsp(x_new), f64(1.1f))));
      const u32 vy = ppc::stfs_bits(ppc::fadds(f64(-7.3f), ppc::fsubs(ppc::frsp(y_new), f64(2.2f))));
      EXPECT_EQ(w(kFighter + 0x80), vx);
      // The same sum goes to a second pair of words at 0xC8 and 0xCC, which must match the first
      // bit for bit.
      EXPECT_EQ(w(kFighter + 0xC8), vx);
      EXPECT_EQ(w(kFighter + 0x84), vy);
      EXPECT_EQ(w(kFighter + 0xCC), vy);
      expect_orient(kOrientFacing, t);
      // A change to state 4 or 7 leaves before the countdown. In the other cases 1 is taken off,
      // including the frame in which the owner lets go.
      const bool counted = f.calls_to(kEnter4).empty() && f.calls_to(kEnter7).empty();
      EXPECT_EQ(w(kFighter + 0x2344), counted ? ppc::stfs_bits(ppc::fsubs(f64(k.count), 1.0)) : bits(k.count));
      if (f.calls_to(kFall).size()) {
        EXPECT_EQ(call_of(kFall).arg(3), kFighterGObj);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The joint turns with the share of the chain out and shrinks toward 0.35.
TEST_F(States, StateEightAnimationFollowsTheShareOut) {
  // The callback finds the joint it turns by going from the item's root to the child, and from
  // there to the child's child.
  f.set_u32(kRoot + 0x10, kRootChild);
  f.set_u32(kRootChild + 0x10, kAnimJoint);
  struct Case {
    const char* what;
    u8 lead, behind, hand;
    u32 count;
  };
  // Counting starts at the leader and stops at the first segment that is not out. In the first two
  // cases segments nearer the hand have their flag set but must not count, and 0x7F shows that
  // just the top bit matters.
  const Case cases[] = {
      {"none out", 0x00, 0x80, 0x80, 3},         {"one out, a gap behind it", 0x80, 0x7F, 0x80, 3},
      {"two out", 0xFF, 0x80, 0x00, 3},          {"all out", 0x80, 0x80, 0x80, 3},
      {"all out of seven", 0x80, 0x80, 0x80, 7},
  };
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f.set_u8(kLead + seg::flags, k.lead);
      f.set_u8(kBehind + seg::flags, k.behind);
      f.set_u8(kHand + seg::flags, k.hand);
      // Ends the chain at the hand. Without the zero link the count could run on past the three
      // segments set up here.
      f.set_u32(kHand + seg::to_base, 0);
      f.set_u32(kAttrs + 0x2C, k.count);
      f.clear_calls();
      f.cpu().regs.gpr[3] = kItemGObj;
      f.call(kAnim8);
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      const u32 n = !(k.lead & 0x80) ? 0 : !(k.behind & 0x80) ? 1 : !(k.hand & 0x80) ? 2 : 3;
      // For three out of seven the share is about 0.4286. The angle is then 2 pi times that, about
      // 2.693, and the scale 0.65 * 0.5714 + 0.35, about 0.721.
      const f64 ratio = ppc::fdivs(f64(n), f64(k.count));
      EXPECT_EQ(w(kAnimJoint + 0x24), ppc::stfs_bits(ppc::fmuls(ppc::single_to_double(0x40C90FDB), ratio)));
      // The subtraction is done in double, and the multiply and add are fused, with one rounding
      // to single at the end. Rounding in between could miss the exact values checked below.
      const f64 v = ppc::frsp(
          ppc::fmadd(ppc::single_to_double(0x3F266666), ppc::fsub(1.0, ratio), ppc::single_to_double(0x3EB33333)));
      EXPECT_EQ(w(kAnimJoint + 0x2C), ppc::stfs_bits(v));
      EXPECT_EQ(w(kAnimJoint + 0x30), ppc::stfs_bits(v));
      // With nothing out the joint must be exactly unturned and at full size, so 0.65 + 0.35 has
      // to round to 1.0.
      if (n == 0) {
        EXPECT_EQ(w(kAnimJoint + 0x24), 0u);
        EXPECT_EQ(w(kAnimJoint + 0x2C), bits(1.0f));
      }
      // With the whole chain out the factor 1 - share is zero, which leaves one full turn and
      // precisely the lower scale.
      if (n == k.count) {
        EXPECT_EQ(w(kAnimJoint + 0x24), 0x40C90FDBu);
        EXPECT_EQ(w(kAnimJoint + 0x2C), 0x3EB33333u);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace item_hestor_tether_states_test
}  // namespace korv::game::item_hestor_tether_states_test
