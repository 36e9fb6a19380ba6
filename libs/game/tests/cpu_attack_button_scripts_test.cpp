// The CPU attack unit's R and B button scripts: the R hold's level wait with
// its conversion and byte arithmetic, the down B, the two R presses, the
// side choice by island room against the kind's threshold (read again after
// each distance) and against twice it, and the reaction dispatcher's paths by
// action state, reaction mode, airborne flag, kind, item kind and avoided
// fighter.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "cpu_attack_test_fixture.h"

namespace korv::game::cpu_attack_button_scripts {
namespace {

using cpu_attack_testing::CpuAttackTest;

using Bytes = std::vector<u8>;

// Eighteen bytes made of seven pairs and four single bytes, which is why expect_press_sites counts
// seven and four. The value 0x7F occurs twice with different roles: first as the operand of the
// second 0x80 pair, then as the single byte that ends the script.
const Bytes kRightPress{0x80, 0, 0x81, 0, 0x0A, 0x8E, 1, 0x80, 0x7F, 0x09, 0x8E, 2, 0x0A, 0x8E, 5, 0x80, 0, 0x7F};
// Differs from kRightPress in the ninth byte alone: 0x81, which is -127 as a signed byte, mirrors
// 0x7F, which is 127.
const Bytes kLeftPress{0x80, 0, 0x81, 0, 0x0A, 0x8E, 1, 0x80, 0x81, 0x09, 0x8E, 2, 0x0A, 0x8E, 5, 0x80, 0, 0x7F};
// In the run 0x81, 0x81 the first byte opens a pair and the second is its operand; half_down_b has
// 0xB0, or -80 as a signed byte, in the operand's place.
const Bytes kDownBScript{0x80, 0, 0x81, 0, 0x04, 0x8E, 1, 0x80, 0, 0x81, 0x81, 0x03, 0x7F};
const Bytes kStickReset{0x80, 0, 0x81, 0, 0x7F};
const Bytes kPlainRHold{0x80, 0, 0x81, 0, 0x09, 0x7F};
const Bytes kRTap{0x0A, 0x8E, 1, 0x09, 0x8E, 1, 0x0A, 0x7F};

// Builds an expected script around an optional 0x8E pair. A negative wait leaves the pair out,
// while zero would still add it with operand 0. The head is taken by value, so the appends don't
// touch the caller's bytes.
Bytes with_wait(Bytes head, int wait, const Bytes& tail) {
  if (wait >= 0) {
    head.push_back(0x8E);
    // The cast keeps the low byte, as the script has one byte for the operand. Cases whose product
    // is negative or too large therefore pass the expected byte itself, such as 0xFC for -4.
    head.push_back(u8(wait));
  }
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}
// r_hold(-1) equals kPlainRHold, and r_hold(36) is 80 00 81 00 09 8E 24 7F.
Bytes r_hold(int wait) { return with_wait({0x80, 0, 0x81, 0, 0x09}, wait, {0x7F}); }
Bytes half_down_b(int wait) { return with_wait({0x80, 0, 0x81, 0xB0, 0x03, 0x8E, 1, 0x81, 0}, wait, {0x7F}); }

constexpr u32 kThresholds = 0x80521000;

// Adds the threshold table and the two ends' distances to the base fixture. A room case sets both
// x positions, calls threshold() and ends(), runs the routine, then compares the script, the sides
// asked and the writer sites.
struct CpuButtonScripts : CpuAttackTest {
  CpuButtonScripts() {
    f.set_u32(kCpuData + 0x20, kThresholds);
    // Kind 7 must agree with the slot that threshold() writes; a test that changes the kind would
    // read another entry of the table.
    f.set_u32(kFp + 0x4, 7);
  }
  void threshold(f32 t) { f.set_f32(kThresholds + 4 * 7, t); }
  // Island end distances by side: which = 1 the left end, 0 the right.
  void ends(f64 left, f64 right) {
    effect[kEndDistance] = [left, right](rt::Cpu& c) {
      const f64 d = c.regs.gpr[4] == 1 ? left : right;
      c.regs.fpr[1] = {d, d};
    };
  }
  // The writers' sites of the inline press `n` (0 to 3, in the order the
  // steps write them): seven pairs and four bytes each.
  void expect_press_sites(u32 fn, int n, const std::string& what) {
    std::vector<u32> pairs, bytes;
    // With n = 2 the expected pair sites are 14 to 20 and the byte sites 8 to 11. A negative n
    // means no press: the test of n stops both loops before u32(n) could wrap, so both lists stay
    // empty and any write fails the check.
    for (u32 k = 0; n >= 0 && k < 7; ++k) pairs.push_back(7 * u32(n) + k);
    for (u32 k = 0; n >= 0 && k < 4; ++k) bytes.push_back(4 * u32(n) + k);
    EXPECT_EQ(sites(fn, kAppend2), pairs) << what;
    EXPECT_EQ(sites(fn, kAppend1), bytes) << what;
  }
  // Gives the sides in call order, 0 for right and 1 for left, so a test can tell which end was
  // tried first and whether the second was asked at all.
  std::vector<u32> sides_asked() {
    std::vector<u32> out;
    for (const auto& call : f.calls_to(kEndDistance)) {
      EXPECT_EQ(call.arg(3), kFp);
      out.push_back(call.arg(4));
    }
    return out;
  }
};

TEST_F(CpuButtonScripts, RHoldAndItsLevelWait) {
  // The largest single below 1. Four times it is still below 4, so it truncates to 3 and gives the
  // longest wait per level: (3 + 4) * (9 - 2) = 49 at level 2.
  const f64 below_one = f64(0.99999994f);
  struct Case {
    u32 state;
    i32 level;
    f64 r;
    Bytes bytes;
    u32 draws;
  };
  // The expected wait is (trunc(4 * r) + 4) * (9 - level), cut to a byte: level 8 with r = 0.5
  // gives (2 + 4) * 1 = 6. Level 9 neither draws nor waits. The states 178, 180 and 179 + 0x100
  // show that the whole state word must equal 179, not just its low byte.
  const Case cases[] = {
      {179, 9, 0.5, r_hold(-1), 0},
      {179, 0, 0.0, r_hold(36), 1},
      {179, 2, below_one, r_hold(49), 1},
      {179, 8, 0.5, r_hold(6), 1},
      {179, 10, 0.0, r_hold(0xFC), 1},  // 4 * -1, its low byte
      {179, -1, 0.25, r_hold(50), 1},
      {179, 0, std::numeric_limits<f64>::quiet_NaN(), r_hold(36), 1},  // (0x80000000 + 4) * 9
      {179, 0, 1e10, r_hold(0x1B), 1},                                 // (0x7FFFFFFF + 4) * 9
      {179, 1, 0.7499999999, r_hold(56), 1},                           // 4 * r rounds to 3.0 in single
      {178, 0, 0.0, kPlainRHold, 0},
      {180, 0, 0.0, kPlainRHold, 0},
      {179 + 0x100, 0, 0.0, kPlainRHold, 0},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kFp + 0x10, c.state);
    f.set_u32(kFp + 0x1A98, u32(c.level));
    // A draw is queued just for the cases that should use one, and the count of kRandf calls below
    // confirms that the others ask for none.
    if (c.draws) draws = {c.r};
    call(kRHold);
    EXPECT_EQ(appended(), c.bytes) << c.state << " " << c.level << " " << c.r;
    EXPECT_EQ(count(kRandf), c.draws);
  }
}

TEST_F(CpuButtonScripts, DownBAndTheStickReset) {
  struct Case {
    i32 state;
    const Bytes* bytes;
  };
  // Both ends of the range 367 to 376 and one state inside it give the stick reset, while the
  // neighbours 366 and 377 give the down B. State -1 also has to fall outside the range.
  for (const Case c : {Case{366, &kDownBScript},
                       {367, &kStickReset},
                       {370, &kStickReset},
                       {376, &kStickReset},
                       {377, &kDownBScript},
                       {-1, &kDownBScript}}) {
    fresh();
    f.set_u32(kFp + 0x10, u32(c.state));
    call(kDownB);
    EXPECT_EQ(appended(), *c.bytes) << c.state;
  }
}

TEST_F(CpuButtonScripts, RPresses) {
  call(kRRight);
  EXPECT_EQ(appended(), kRightPress);
  fresh();
  call(kRLeft);
  EXPECT_EQ(appended(), kLeftPress);
  // One writer call per bracket, sites in script order.
  fresh();
  // The same press runs once with plain writers and once with recording ones, so the bytes are
  // shown to be the same either way before the site numbers are compared.
  record_writers();
  call(kRLeft);
  EXPECT_EQ(appended(), kLeftPress);
  EXPECT_EQ(sites(kRLeft, kAppend2), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(sites(kRLeft, kAppend1), (std::vector<u32>{0, 1, 2, 3}));
}

TEST_F(CpuButtonScripts, PressTowardTheRoom) {
  // NaN makes the comparison of the x positions false, so that case must take the same path as
  // equal x, asking for the left end first.
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 own_x, other_x;
    f32 t;
    f64 left, right;
    u32 result;
    const Bytes* bytes;
    std::vector<u32> asked;
    // The distance's sites (right then left when right of the opponent,
    // left then right otherwise) and the inline press made (-1 none).
    std::vector<u32> at;
    int press;
  };
  const Bytes none;
  // Right of the opponent the right end is asked first, otherwise the left. A side is taken when
  // its distance is strictly above the threshold, so 25 passes 20 but 20 does not, and the other
  // side is tried next. If both fail, nothing is written and the result is 0. The -1 distances get
  // no special treatment: they fail against 0 but pass against -2.
  const Case cases[] = {
      {10.0f, 0.0f, 20.0f, 30.0f, 25.0f, 1, &kRightPress, {0}, {0}, 0},
      {10.0f, 0.0f, 20.0f, 30.0f, 20.0f, 1, &kLeftPress, {0, 1}, {0, 1}, 1},
      {10.0f, 0.0f, 20.0f, 20.0f, 20.0f, 0, &none, {0, 1}, {0, 1}, -1},
      {0.0f, 0.0f, 20.0f, 25.0f, 30.0f, 1, &kLeftPress, {1}, {2}, 2},  // same x: the left end first
      {0.0f, 10.0f, 20.0f, 15.0f, 30.0f, 1, &kRightPress, {1, 0}, {2, 3}, 3},
      {0.0f, 10.0f, 20.0f, 15.0f, 15.0f, 0, &none, {1, 0}, {2, 3}, -1},
      {nan, 10.0f, 20.0f, 25.0f, 30.0f, 1, &kLeftPress, {1}, {2}, 2},
      {10.0f, 0.0f, 0.0f, -1.0f, -1.0f, 0, &none, {0, 1}, {0, 1}, -1},  // airborne
      {10.0f, 0.0f, -2.0f, -1.0f, -1.0f, 1, &kRightPress, {0}, {0}, 0},
  };
  // Turned on once before the loop; the site checks of the later cases rely on recording staying
  // on across fresh().
  record_writers();
  for (const Case& c : cases) {
    fresh();
    f.set_f32(kFp + 0xB0, c.own_x);
    f.set_f32(kTp + 0xB0, c.other_x);
    threshold(c.t);
    ends(c.left, c.right);
    EXPECT_EQ(call(kRoomPress, kFp, kTp), c.result) << c.own_x << " " << c.other_x << " " << c.left << " " << c.right;
    EXPECT_EQ(appended(), *c.bytes) << c.own_x << " " << c.left << " " << c.right;
    EXPECT_EQ(sides_asked(), c.asked) << c.own_x << " " << c.left << " " << c.right;
    const std::string what = std::to_string(c.own_x) + " " + std::to_string(c.left) + " " + std::to_string(c.right);
    EXPECT_EQ(sites(kRoomPress, kEndDistance), c.at) << what;
    expect_press_sites(kRoomPress, c.press, what);
  }
}

TEST_F(CpuButtonScripts, RoomThresholdIsReadAfterEachDistance) {
  // The distance callee changes the threshold: a threshold read before the
  // call would take the first side.
  f.set_f32(kFp + 0xB0, 10.0f);
  threshold(20.0f);
  // The right end is asked first and answers 25 while raising the threshold from 20 to 28, so 25
  // fails where the old 20 would have let it pass. The left end then answers 30 and puts 20 back,
  // so the left press is made.
  effect[kEndDistance] = [this](rt::Cpu& c) {
    const f64 d = c.regs.gpr[4] == 1 ? 30.0 : 25.0;
    threshold(c.regs.gpr[4] == 0 ? 28.0f : 20.0f);
    c.regs.fpr[1] = {d, d};
  };
  EXPECT_EQ(call(kRoomPress, kFp, kTp), 1u);
  EXPECT_EQ(appended(), kLeftPress);
}

TEST_F(CpuButtonScripts, PressAgainstTwiceTheThreshold) {
  struct Case {
    f32 own_x, other_x;
    f32 t;
    f64 left, right;
    const Bytes* bytes;
    std::vector<u32> asked;
    // The inline press made: right of the opponent +x (0) or -x (1),
    // otherwise -x (2) or +x (3); the right end's distance is site 0.
    int press;
  };
  // One distance decides and a press is made in each case. Right of the opponent, a right distance
  // strictly above 2 * t gives the right press, otherwise the left: with t = 10, 20.5 passes and
  // 20.0 does not. In the remaining cases the left end is tested in the same way. The 99.0 entries
  // belong to the end that must not be asked. Rounded to single, 2.0000000001 would equal the
  // limit and turn the press round.
  const Case cases[] = {
      {10.0f, 0.0f, 10.0f, 0.0f, 20.5f, &kRightPress, {0}, 0},
      {10.0f, 0.0f, 10.0f, 99.0f, 20.0f, &kLeftPress, {0}, 1},
      {10.0f, 0.0f, 1.0f, 0.0f, 2.0000000001, &kRightPress, {0}, 0},  // the distance is not rounded
      {0.0f, 0.0f, 10.0f, 20.5f, 0.0f, &kLeftPress, {1}, 2},
      {0.0f, 10.0f, 10.0f, 20.0f, 99.0f, &kRightPress, {1}, 3},
      {10.0f, 0.0f, 0.0f, -1.0f, -1.0f, &kLeftPress, {0}, 1},
      {0.0f, 10.0f, 0.0f, -1.0f, -1.0f, &kRightPress, {1}, 3},
  };
  record_writers();
  for (const Case& c : cases) {
    fresh();
    f.set_f32(kFp + 0xB0, c.own_x);
    f.set_f32(kTp + 0xB0, c.other_x);
    threshold(c.t);
    ends(c.left, c.right);
    call(kSidePress, kFp, kTp);
    EXPECT_EQ(appended(), *c.bytes) << c.own_x << " " << c.t << " " << c.left << " " << c.right;
    EXPECT_EQ(sides_asked(), c.asked);
    const std::string what = std::to_string(c.own_x) + " " + std::to_string(c.left) + " " + std::to_string(c.right);
    // The list of sides also serves as the list of sites here, because the right end's call is
    // site 0 and the left end's is site 1.
    EXPECT_EQ(sites(kSidePress, kEndDistance), c.asked) << what;
    expect_press_sites(kSidePress, c.press, what);
  }
}

struct CpuReactionDispatch : CpuButtonScripts {
  // Sets the inputs the dispatcher branches on, starting from fresh(), so calls such as r3_of or
  // queued draws belong after it.
  void situation(i32 state, u32 mode, u32 airborne, u32 kind, i32 level = 0) {
    fresh();
    f.set_u32(kFp + 0x10, u32(state));
    // The mode occupies bits 5 and 6 and the other bits are all set, so a reader that fails to
    // mask them gets a wrong mode. Mode 2 gives 0xDF and mode 0 gives 0x9F. Modes above 3 don't
    // fit.
    f.set_u8(kFp + 0x1B80, u8(0x9F | (mode << 5)));
    f.set_u32(kFp + 0xE0, airborne);
    f.set_u32(kFp + 0x4, kind);
    f.set_u32(kFp + 0x1A98, u32(level));
    f.set_u32(kFp + 0x1AA0, 0);
    // A marker value: mode zero is expected to copy it into the word at 0x1AA0, which is cleared
    // above, and the tests of other modes check that the word stays 0.
    f.set_u32(kFp + 0x1AA4, 0x00C0FFEE);
  }
};

TEST_F(CpuReactionDispatch, StatesBeforeTheMode) {
  struct Case {
    i32 state;
    const Bytes bytes;
    u32 ends;
  };
  // States 233 and 236 end at once with a lone 0x7F and a call of kEnd, and 178 gives the plain
  // hold although the airborne flag is set. States 179, 232 and 237 go on to the airborne mode 1
  // path and get the R tap, which fixes the edges of both state checks.
  const Case cases[] = {
      {233, {0x7F}, 1}, {236, {0x7F}, 1}, {178, kPlainRHold, 0}, {179, kRTap, 0}, {232, kRTap, 0}, {237, kRTap, 0},
  };
  for (const Case& c : cases) {
    situation(c.state, 1, 1, 0);
    call(kReaction);
    EXPECT_EQ(appended(), c.bytes) << c.state;
    EXPECT_EQ(count(kEnd), c.ends) << c.state;
    EXPECT_EQ(word(kFp + 0x1AA0), 0u);
    EXPECT_EQ(count(kRandf), 0u);
  }
}

TEST_F(CpuReactionDispatch, ModeZeroFallsBackAndReleases) {
  situation(0, 0, 1, 1);
  call(kReaction);
  EXPECT_EQ(word(kFp + 0x1AA0), 0x00C0FFEEu);
  EXPECT_EQ(appended(), (Bytes{0x80, 0, 0x81, 0, 0x0A, 0x04, 0x7F}));
  ASSERT_EQ(count(kEnd), 1u);
  EXPECT_EQ(f.calls_to(kEnd)[0].arg(3), kFp);
}

TEST_F(CpuReactionDispatch, Airborne) {
  struct Case {
    u32 kind;
    u32 mode;
    i32 level;
    Bytes bytes;
    u32 draws;
  };
  // Kinds 0 and 21 answer mode 3 with the down B, kinds 1 and 22 answer mode 2 with the half down
  // B, and the remaining pairs give the R tap. The half down B waits by level as the R hold does:
  // with a draw of 0, level 3 gives 4 * 6 = 24 and level 9 gives no wait and no draw.
  const Case cases[] = {
      {0, 3, 0, kDownBScript, 0},     {0, 1, 0, kRTap, 0},           {0, 2, 0, kRTap, 0},
      {21, 3, 0, kDownBScript, 0},    {1, 2, 9, half_down_b(-1), 0}, {1, 2, 0, half_down_b(36), 1},
      {22, 2, 3, half_down_b(24), 1}, {1, 3, 0, kRTap, 0},           {22, 1, 0, kRTap, 0},
  };
  for (const Case& c : cases) {
    situation(0, c.mode, 1, c.kind, c.level);
    draws = {0.0};
    call(kReaction);
    EXPECT_EQ(appended(), c.bytes) << c.kind << " " << c.mode << " " << c.level;
    EXPECT_EQ(count(kRandf), c.draws) << c.kind << " " << c.mode;
  }
  // A state of the stick-reset range makes the down B a stick reset.
  situation(370, 3, 1, 0);
  call(kReaction);
  EXPECT_EQ(appended(), kStickReset);
}

TEST_F(CpuReactionDispatch, GroundedAvoidingAnItem) {
  struct Case {
    u32 item_kind;
    u32 near_end;
    f32 own_x, item_x;
    u32 kind;
    i32 state;
    std::vector<f64> r;
    Bytes bytes;
  };
  // Item kinds 20 and 5 ask kNearEnd first: a nonzero answer gives the hold, otherwise the press
  // goes away from the item, with equal x going left. Kind 27 skips that question and presses
  // toward the item, with equal x going right. For another item, fighter kinds 1 and 22 draw: 0.75
  // gives the half down B, 0.5 the hold, and a second draw may set the wait.
  const Case cases[] = {
      {20, 1, 0.0f, 0.0f, 0, 0, {}, kPlainRHold},
      {5, 1, 0.0f, 0.0f, 0, 179, {0.0}, r_hold(36)},
      {20, 0, 1.0f, 0.0f, 0, 0, {}, kRightPress},
      {5, 0, 0.0f, 0.0f, 0, 0, {}, kLeftPress},
      {5, 0, -1.0f, 0.0f, 0, 0, {}, kLeftPress},
      {27, 0, 1.0f, 0.0f, 0, 0, {}, kLeftPress},
      {27, 0, 0.0f, 0.0f, 0, 0, {}, kRightPress},  // equal x
      {27, 1, -1.0f, 0.0f, 0, 0, {}, kRightPress},
      {3, 0, 0.0f, 0.0f, 0, 0, {}, kPlainRHold},  // no draw for other kinds
      {3, 0, 0.0f, 0.0f, 1, 0, {0.75, 0.0}, half_down_b(36)},
      {3, 0, 0.0f, 0.0f, 22, 0, {0.5}, kPlainRHold},
      {3, 0, 0.0f, 0.0f, 1, 179, {0.5, 0.0}, r_hold(36)},
  };
  for (const Case& c : cases) {
    situation(c.state, 2, 0, c.kind);
    f.set_u32(kFp + 0x1B7C, kItem);
    f.set_u32(kItem + 0x10, c.item_kind);
    f.set_f32(kItem + 0x4C, c.item_x);
    f.set_f32(kFp + 0xB0, c.own_x);
    r3_of(kNearEnd, c.near_end);
    draws.assign(c.r.begin(), c.r.end());
    call(kReaction);
    EXPECT_EQ(appended(), c.bytes) << c.item_kind << " " << c.near_end << " " << c.own_x << " " << c.kind;
    // Comparing with the size of the list also proves that each queued draw was used.
    EXPECT_EQ(count(kRandf), c.r.size()) << c.item_kind << " " << c.kind;
    const bool asks = c.item_kind == 20 || c.item_kind == 5;
    ASSERT_EQ(count(kNearEnd), asks ? 1u : 0u);
    if (asks) {
      EXPECT_EQ(f.calls_to(kNearEnd)[0].arg(3), kFp);
      EXPECT_EQ(f.calls_to(kNearEnd)[0].farg(1), 1.0);
    }
  }
}

TEST_F(CpuReactionDispatch, GroundedOtherModes) {
  struct Case {
    u32 mode;
    u32 avoided;
    f32 own_x, other_x;
    Bytes bytes;
  };
  // Within 30 units the press goes toward the avoided fighter and beyond 30 away from it: 30.0 to
  // its right gives left, 30.5 gives right. Equal x gives right. With no avoided fighter the path
  // ends in the plain hold.
  const Case cases[] = {
      {3, 0, 0.0f, 0.0f, kDownBScript},      {1, kOther, 30.0f, 0.0f, kLeftPress},
      {1, kOther, 30.5f, 0.0f, kRightPress}, {1, kOther, 0.0f, 30.0f, kRightPress},
      {1, kOther, 0.0f, 30.5f, kLeftPress},  {1, kOther, 5.0f, 5.0f, kRightPress},
      {1, kOther, 5.0f, 4.0f, kLeftPress},   {1, 0, 5.0f, 4.0f, kPlainRHold},
  };
  for (const Case& c : cases) {
    // The airborne word is 2 here and the grounded paths are still expected, so the dispatcher has
    // to compare with 1 rather than test for nonzero.
    situation(0, c.mode, 2, 0);
    f.set_u32(kFp + 0x1B78, c.avoided);
    f.set_f32(kFp + 0xB0, c.own_x);
    f.set_f32(kOther + 0xB0, c.other_x);
    call(kReaction);
    EXPECT_EQ(appended(), c.bytes) << c.mode << " " << c.own_x << " " << c.other_x;
    EXPECT_EQ(word(kFp + 0x1AA0), 0u);
  }
}

TEST_F(CpuReactionDispatch, WriterSitesFollowTheScriptOrder) {
  // Each path with recording writers: the same bytes, and each writer's
  // call sites rising through the path.
  record_writers();
  struct Case {
    i32 state;
    u32 mode, airborne, kind;
    u32 item_kind;
    f32 own_x;
    std::vector<f64> r;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, {}},  {178, 1, 0, 0, 0, 0, {}},          {0, 1, 1, 0, 0, 0, {}},
      {0, 3, 1, 0, 0, 0, {}},  {0, 2, 1, 1, 0, 0, {0.0}},         {179, 2, 0, 0, 5, 1, {}},
      {0, 2, 0, 0, 27, 1, {}}, {179, 2, 0, 1, 3, 0, {0.75, 0.0}}, {0, 3, 0, 0, 0, 0, {}},
      {0, 1, 0, 0, 0, 40, {}}, {179, 1, 0, 0, 0, 0, {0.0}},
  };
  for (const Case& c : cases) {
    situation(c.state, c.mode, c.airborne, c.kind);
    f.set_u32(kFp + 0x1B7C, kItem);
    f.set_u32(kItem + 0x10, c.item_kind);
    // A nonzero own x doubles as the switch for having an avoided fighter, so the 40 in the mode 1
    // case supplies both the pointer and a distance.
    f.set_u32(kFp + 0x1B78, c.own_x != 0 ? kOther : 0);
    f.set_f32(kFp + 0xB0, c.own_x);
    draws.assign(c.r.begin(), c.r.end());
    call(kReaction);
    EXPECT_FALSE(appended().empty());
    EXPECT_EQ(appended().back(), 0x7F) << c.state << " " << c.mode;
    for (const u32 w : {kAppend1, kAppend2}) {
      const auto s = sites(kReaction, w);
      // Starting at 1 lets a writer with one call or none pass. The strict comparison also rejects
      // a site used twice on one path.
      for (size_t k = 1; k < s.size(); ++k)
        EXPECT_LT(s[k - 1], s[k]) << c.state << " " << c.mode << " " << c.kind << " writer " << std::hex << w;
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_attack_button_scripts
