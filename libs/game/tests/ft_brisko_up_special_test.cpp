// Brisko's up special on the port fixture: the effect steps' unsigned state
// range, the ball contact box with its exclusive bounds and its four history
// calls, the ball ownership functions, the start entries' stores in order,
// the ball spawn, the hold timers and the air hold's launch in place, the
// launch entries' ground, air and crash paths, the launch motion, the ground
// launch collision, the rebound state and the end states.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_brisko_up_special_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using testing::return_offsets;

// The four blocks lie 0x10000 apart, so the 32 joints built below, 0x100 apart, end well short of
// the ball's address. A wrong pointer in a call therefore can't match another block by accident.
constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kJoints = 0x80650000, kBall = 0x80660000;
// Gives each part its own address, so a call argument tells which part was looked up: joint(4) is
// 0x80650400 and joint(24) is 0x80651800.
constexpr u32 joint(u32 part) { return kJoints + 0x100 * part; }

// Callees.
constexpr u32 kJointPos = 0x8000B1CC, kAngle = 0x8000D620, kAtan2 = 0x80022C30, kDestroyAll = 0x8005B880;
constexpr u32 kSyncSpawn = 0x8005FDDC, kFramesLeft = 0x8006F238, kRotX = 0x8007592C, kGroundMove = 0x8007CB74;
constexpr u32 kDeaccel = 0x8007CE94, kCommonFall = 0x8007D494, kToAirJumps = 0x8007D60C, kLedge = 0x80081298;
constexpr u32 kLedgeCatch = 0x80081370, kGroundLedge = 0x800822A4, kOnGround = 0x80082708;
constexpr u32 kSpecialFall = 0x800969D8, kDownBound = 0x80097D40, kFall = 0x800CC730, kHistory = 0x802AB3F0;
constexpr u32 kOwner = 0x802AB568, kSpawnBall = 0x802AB58C, kLetGo = 0x802AB9C0, kCos = 0x80326240;
constexpr u32 kSin = 0x803263D4, kOnDamage = 0x801148F8, kFirstFrame = 0x8006EBA4, kWait = 0x8008A2BC;
constexpr u32 kToGround = 0x8007D7FC, kGroundStep = 0x80084F3C;

// The unit.
constexpr u32 kStopGfx = 0x80117B70, kCollide = 0x80117BBC, kIsHold = 0x80117D9C, kRemove = 0x80117DD4;
constexpr u32 kTakeDamage = 0x80117E60, kCheckOwn = 0x80117F00, kModVel = 0x80117F24;
constexpr u32 kStartEnter = 0x80118120, kAirStartEnter = 0x80118250, kHiEnter = 0x80118384;
constexpr u32 kAirHiEnter = 0x80118570, kStartAnim = 0x801186B0, kHoldAnim = 0x801187A4, kHiAnim = 0x8011893C;
constexpr u32 kAirStartAnim = 0x80118A10, kAirHoldAnim = 0x80118B04, kAirEndAnim = 0x80118D60;
constexpr u32 kAirHiAnim = 0x80118DF8, kReboundAnim = 0x80118EF0, kHiPhys = 0x8011901C, kAirPhys = 0x80119254;
constexpr u32 kReboundPhys = 0x80119410, kHiColl = 0x801195A4, kAirColl = 0x801198DC, kReboundColl = 0x80119D58;

// Ordered comparisons with this value are false, so a case that feeds it shows which way a
// condition is worded: "below the bound" and "not at or above the bound" agree on numbers and part
// here.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The single nearest to pi / 2, and slightly above it. The neighbours reached with nextafter probe
// the comparisons against a right angle from both sides.
constexpr f32 kRight = 1.57079637f;

// A TEST builds a fresh Up for each case it sets up, so memory, call records and the store log of
// one case can't satisfy the next. The constructor fills in usable defaults; a case overrides what
// it is about before calling run.
struct Up : ft_state_test::FighterStateFixture {
  Up() {
    f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskospecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // An entry of the part table is 16 bytes long with the joint pointer in its first word, so
    // part 24 is read at kParts + 0x180.
    for (u32 part = 0; part < 32; ++part) f.set_u32(kParts + 16 * part, joint(part));
    f.set_u32(kAttrs + 0x40, 12);
    // The start entries copy this word to 0x2348. With the top bit set, a copy that went through a
    // narrower or floating type would show.
    f.set_u32(kAttrs + 0x44, 0x8000001E);
    f.set_u32(kAttrs + 0x48, 9);
    // These floats are exact binary fractions, so sums and products with them can be compared for
    // equality. Of those named later, 0x54 is the launch speed, 0x58 the value put in 0x236C, 0x5C
    // the ground slowing step, 0x60 the crash tolerance in degrees and 0x70 the landing lag.
    attr(0x50, 0.125f);
    attr(0x54, 3.0f);
    attr(0x58, 0.375f);
    attr(0x5C, 0.25f);
    attr(0x60, 20.0f);
    attr(0x64, 10.0f);
    attr(0x6C, 6.5f);
    attr(0x70, 15.0f);
    // The scale lifts the centre used for contact and aiming: the centre is y + 5 x scale, so 5
    // above the position by default.
    set_field(0x38, 1.0f);
    // The trigonometry runs on the host in f64. The expectations make the same call and narrow to
    // f32 at the same point, which is why they can ask for equal values and not just near ones.
    float_stand_in(
        kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
    float_stand_in(
        kCos, +[](f64 x) { return std::cos(x); });
    float_stand_in(
        kSin, +[](f64 x) { return std::sin(x); });
  }
  // GoogleTest leaves TestBody pure virtual. An empty one makes Up a concrete class that a TEST
  // can create as a local variable, once per case.
  void TestBody() override {}
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  void f1_answer(u32 addr, f32 v) {
    stand_in(addr, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(v), f64(v)}; });
  }
  // The state change writes the new state id, as the real one does.
  void changes_write_the_state() {
    // Needed where the code looks at the state id again after changing it. The effect stop does: a
    // launch that ends from id 357 clears its effects because the id has become 360 by then.
    stand_in(kChangeMotionState, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x10, cpu.regs.gpr[4]); });
  }
  // The addresses of the stores the last run made to the record, in order.
  std::vector<u32> store_offsets() const {
    // Keeps the write order and repeated writes to one offset, so a list comparison pins both. The
    // 0x3000 window drops stack and other memory. Writes that a planted callee makes to the record
    // are counted as well.
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr >= kFighter && e.addr < kFighter + 0x3000) out.push_back(e.addr - kFighter);
    return out;
  }
};

// Checks the parts shared by the state changes of this move: no partner, rate 1 and blend 0. What
// varies is the state, the flags and the start frame, which is nonzero where a change continues
// the current animation.
void expect_change(const ft_state_test::StateChange& c, u32 state, u32 flags, f64 frame) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, flags);
  EXPECT_EQ(c.partner, 0u);
  EXPECT_EQ(c.frame, frame);
  EXPECT_EQ(c.rate, 1.0);
  EXPECT_EQ(c.blend, 0.0);
}

// Effects are stopped for ids 358 to 366, both ends included, and the flag at 0x224C is cleared
// with them. 0x80000166 carries 358 in its low bits and must still be refused, so the whole word
// has to take part in the comparison.
TEST(BriskoUpSpecial, EffectStopTestsTheStateAsAnUnsignedRange) {
  for (const auto& [id, inside] :
       {std::pair{357u, false}, std::pair{358u, true}, std::pair{362u, true}, std::pair{366u, true},
        std::pair{367u, false}, std::pair{0xFFFFFFFFu, false}, std::pair{0x80000166u, false}, std::pair{0u, false}}) {
    SCOPED_TRACE(id);
    Up t;
    t.plant(kStopGfx, {kDestroyAll});
    t.set_word(0x10, id);
    // A nonzero value in each byte, so clearing less than the full word would leave something
    // behind.
    t.set_word(0x224C, 0x01010101);
    t.run(kStopGfx);
    EXPECT_EQ(t.f.calls_to(kDestroyAll).size(), inside ? 1u : 0u);
    if (inside) {
      EXPECT_EQ(t.f.calls_to(kDestroyAll)[0].arg(3), kGObj);
    }
    EXPECT_EQ(t.word(0x224C), inside ? 0u : 0x01010101u);
  }
}

// Contact needs the ball strictly within w to either side and strictly within h above or below the
// raised centre. Each bound is tried on the exact single and on its neighbour toward zero, which
// pins the constant and the strictness together.
TEST(BriskoUpSpecial, ContactBoxIsExclusiveUnscaledAndIgnoresZ) {
  // The raised centre at y = 0: position y = -5 x scale.
  const f32 w = 8.33333302f, h = 12.3333330f;
  // One representable step inside the bound; no single lies between the two values, so the pair
  // leaves no room for a slightly different constant.
  const f32 below_w = std::nextafter(w, 0.0f), below_h = std::nextafter(h, 0.0f);
  struct Case {
    const char* what;
    f32 scale, bx, by;
    bool inside;
  } const cases[] = {
      {"at the centre", 1.0f, 0.0f, 0.0f, true},
      {"on the right bound", 1.0f, w, 0.0f, false},
      {"on the left bound", 1.0f, -w, 0.0f, false},
      {"just inside right", 1.0f, below_w, 0.0f, true},
      {"just inside left", 1.0f, -below_w, 0.0f, true},
      {"on the top bound", 1.0f, 0.0f, h, false},
      {"on the bottom bound", 1.0f, 0.0f, -h, false},
      {"just inside top and side", 1.0f, below_w, below_h, true},
      {"just inside bottom", 1.0f, 0.0f, -below_h, true},
      {"a larger scale raises, does not widen", 3.0f, below_w, -below_h, true},
      {"a larger scale, outside", 3.0f, w, 0.0f, false},
      {"not a number", 1.0f, kNaN, 0.0f, false},
      {"height not a number", 1.0f, 0.0f, kNaN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    // Planted callees are matched to call sites in list order, and the return offset is 4 x the
    // position counted from one. Four entries for the same callee thus give 4, 8, 12 and 16, which
    // tells the sites apart although the target is the same.
    t.plant(kCollide, {kHistory, kHistory, kHistory, kHistory});
    const f32 bx = c.bx, by = c.by;
    t.stand_in(kHistory, [bx, by](rt::Cpu& cpu) {
      const u32 to = cpu.regs.gpr[4];
      rt::write32(cpu, to, bits(bx));
      rt::write32(cpu, to + 4, bits(by));
      // The ball is at z = 1000 and the fighter at z = -1000. A depth test of any sensible size
      // would refuse even the centred ball.
      rt::write32(cpu, to + 8, bits(1000.0f));
    });
    t.set_word(0x2244, kBall);
    // Phase 0 is the ready phase, the one in which a ball inside the box counts as contact.
    t.set_word(0x2340, 0);
    t.set_field(0x38, c.scale);
    t.set_field(0xB0, 0.0f);
    // Cancels the lift: with scale 3 the position is -15 and the centre -15 + 5 x 3 = 0. The
    // bounds can then be tested around zero at either scale, and w at scale 3 is still outside
    // because the box itself doesn't grow.
    t.set_field(0xB4, -5.0f * c.scale);
    t.set_field(0xB8, -1000.0f);
    t.run(kCollide);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.inside ? 1u : 0u);
    // A contact moves the phase to 2, so the next frame can't report the same contact again. A
    // miss leaves it at 0.
    EXPECT_EQ(t.word(0x2340), c.inside ? 2u : 0u);
    // The ready phase asks from its own site; a contact then copies the
    // newest entry and the one two back from two more.
    const std::vector<u32> expected = c.inside ? std::vector<u32>{8, 12, 16} : std::vector<u32>{8};
    EXPECT_EQ(return_offsets(t.f, kCollide, kHistory), expected);
  }
}

// The phase word at 0x2340 goes from 1 (waiting) to 0 (ready) to 2 (done). A ball that begins
// inside the box must first be seen outside it, and that frame still reports no contact. With no
// ball, or in another phase, the history isn't read and the phase stays put.
TEST(BriskoUpSpecial, ContactPhasesAndTheHistoryArguments) {
  struct Case {
    const char* what;
    u32 ball, phase;
    f32 bx;
    u32 result, phase_after;
    std::vector<u32> sites;
  };
  const std::vector<Case> cases = {
      {"no ball, waiting", 0, 1, 0.0f, 0, 1, {}},    {"no ball, ready", 0, 0, 0.0f, 0, 0, {}},
      {"waiting inside", kBall, 1, 0.0f, 0, 1, {4}}, {"waiting outside: ready", kBall, 1, 20.0f, 0, 0, {4}},
      {"ready outside", kBall, 0, 20.0f, 0, 0, {8}}, {"ready inside: contact", kBall, 0, 1.0f, 1, 2, {8, 12, 16}},
      {"done, inside", kBall, 2, 0.0f, 0, 2, {}},    {"another phase", kBall, 0xFFFFFFFF, 0.0f, 0, 0xFFFFFFFF, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    t.plant(kCollide, {kHistory, kHistory, kHistory, kHistory});
    const f32 bx = c.bx;
    t.stand_in(kHistory, [bx](rt::Cpu& cpu) {
      // Entry 2 x i: the newest at bx, older ones further down.
      const u32 to = cpu.regs.gpr[4], i = cpu.regs.gpr[5];
      // Position depends on the index, so the copied vectors show which entry they came from:
      // index 0 gives (bx, 6) and index 1 gives (bx + 100, 5).
      rt::write32(cpu, to, bits(bx + 100.0f * f32(i)));
      rt::write32(cpu, to + 4, bits(6.0f - f32(i)));
      rt::write32(cpu, to + 8, bits(-3.0f));
    });
    t.set_word(0x2244, c.ball);
    t.set_word(0x2340, c.phase);
    // With scale 1 the centre is at y = 5 and the newest ball entry at y = 6, well inside in
    // height. The x value alone decides these cases: 0 and 1 are inside, 20 is outside.
    t.set_field(0xB4, 0.0f);
    t.f.cpu().regs.gpr[3] = kGObj;
    t.run(kCollide);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(t.word(0x2340), c.phase_after);
    EXPECT_EQ(return_offsets(t.f, kCollide, kHistory), c.sites);
    const auto calls = t.f.calls_to(kHistory);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].arg(3), kBall);
    if (!calls.empty()) {
      // The ball's position goes to a slot of the function's own frame.
      const u32 local = calls[0].arg(4);
      // The slot must start past the two words at the bottom of a PowerPC frame, the back chain
      // and the link register save, and its 12 bytes must end within the first 120.
      EXPECT_GE(local, calls[0].sp + 8);
      EXPECT_LE(local + 12, calls[0].sp + 120);
      EXPECT_EQ(calls[0].arg(5), 0u);
    }
    if (c.result == 1) {
      // The newest position lands at 0x2350 and the older one right behind it, 12 bytes on. The
      // launch entries later take 0x2350 and 0x2354 as the contact point and aim away from it, so
      // this copy has to happen on the contact frame.
      EXPECT_EQ(calls[1].arg(4), kFighter + 0x2350);
      EXPECT_EQ(calls[1].arg(5), 0u);
      EXPECT_EQ(calls[2].arg(4), kFighter + 0x235C);
      EXPECT_EQ(calls[2].arg(5), 1u);
      EXPECT_EQ(t.field(0x2350), 1.0f);
      EXPECT_EQ(t.field(0x2354), 6.0f);
      EXPECT_EQ(t.field(0x235C), 101.0f);
      EXPECT_EQ(t.field(0x2360), 5.0f);
    }
  }
}

// The ids run two or more past the move on the low side and the high side, so neighbours such as
// 358, 360, 362 and 364 are covered. The empty log shows that the question changes nothing in
// memory.
TEST(BriskoUpSpecial, HoldCheckIsTrueOnlyInTheTwoHoldStates) {
  for (u32 id = 356; id <= 368; ++id) {
    SCOPED_TRACE(id);
    Up t;
    t.set_word(0x10, id);
    t.f.cpu().regs.gpr[3] = 0xDEADBEEF;
    t.f.cpu().regs.gpr[3] = kGObj;
    t.run(kIsHold);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], (id == 359 || id == 363) ? 1u : 0u);
    EXPECT_TRUE(t.log.empty());
  }
}

// Both functions forget the ball, clear the two callbacks and reset the tilt. They differ in that
// damage first calls kLetGo on a held ball and removal doesn't. Stopping the effects depends on
// the state id and not on the ball: with id 20 a ball is let go while the effect flag keeps its 7.
TEST(BriskoUpSpecial, RemovalAndDamageForgetTheBallAndTheEffects) {
  struct Case {
    const char* what;
    u32 fn, ball, state;
    bool lets_go, destroys;
  };
  const std::vector<Case> cases = {
      {"removal with a ball", kRemove, kBall, 363, false, true},
      {"removal without a ball", kRemove, 0, 359, false, true},
      {"removal outside the move", kRemove, kBall, 367, false, false},
      {"damage with a ball", kTakeDamage, kBall, 359, true, true},
      {"damage without a ball", kTakeDamage, 0, 365, false, true},
      {"damage outside the move", kTakeDamage, kBall, 20, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    t.plant(c.fn, {kLetGo, kDestroyAll, kRotX});
    // Read while the call is running, because afterwards the word is zero in either order. kLetGo
    // must be reached while the record still names the ball.
    u32 held_at_let_go = 0;
    t.stand_in(kLetGo, [&](rt::Cpu&) { held_at_let_go = t.word(0x2244); });
    t.set_word(0x10, c.state);
    t.set_word(0x2244, c.ball);
    t.set_word(0x224C, 7);
    // Both callbacks start out installed, so the zeros expected below come from the function and
    // not from fresh memory.
    t.set_word(0x21DC, kOnDamage);
    t.set_word(0x21E4, kOnDamage);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x2244), 0u);
    ASSERT_EQ(t.f.calls_to(kLetGo).size(), c.lets_go ? 1u : 0u);
    if (c.lets_go) {
      EXPECT_EQ(t.f.calls_to(kLetGo)[0].arg(3), kBall);
      EXPECT_EQ(held_at_let_go, kBall);  // let go before it is forgotten
    }
    EXPECT_EQ(t.f.calls_to(kDestroyAll).size(), c.destroys ? 1u : 0u);
    EXPECT_EQ(t.word(0x224C), c.destroys ? 0u : 7u);
    EXPECT_EQ(t.word(0x21DC), 0u);
    EXPECT_EQ(t.word(0x21E4), 0u);
    // The tilt goes back to angle 0 here. The launch leaves a rotation behind, and the fighter
    // would otherwise carry it into the next state.
    const auto rot = t.f.calls_to(kRotX).at(0);
    EXPECT_EQ(rot.arg(3), kFighter);
    EXPECT_EQ(rot.arg(4), 0u);
    EXPECT_EQ(rot.farg(1), 0.0);
    // KO callback first, then the damage callback.
    std::vector<u32> slots;
    // Picks the two callback stores out of the log, so other stores may fall between or around
    // them without disturbing this check.
    for (const u32 off : t.store_offsets())
      if (off == 0x21DC || off == 0x21E4) slots.push_back(off);
    EXPECT_EQ(slots, (std::vector<u32>{0x21E4, 0x21DC}));
  }
}

// The word at 0x2244 is cleared when the ball passed in equals the one held; a different address,
// even 4 bytes off, leaves it alone. Unlike removal, this function calls nothing and leaves the
// damage callback installed.
TEST(BriskoUpSpecial, OwnershipCheckForgetsOnlyTheBallHeld) {
  for (const auto& [held, given, after] :
       {std::tuple{kBall, kBall, 0u}, std::tuple{kBall, kBall + 4, kBall}, std::tuple{0u, 0u, 0u}}) {
    Up t;
    t.set_word(0x2244, held);
    t.set_word(0x21DC, kOnDamage);
    t.set_word(0x10, 363);
    t.f.cpu().regs.gpr[4] = given;
    t.run(kCheckOwn);
    EXPECT_EQ(t.word(0x2244), after);
    EXPECT_EQ(t.word(0x21DC), kOnDamage);
    EXPECT_TRUE(t.f.calls().empty());
    // Allows for no store on a mismatch. With null held and null given, it leaves open whether
    // zero is written over zero.
    EXPECT_LE(t.store_offsets().size(), 1u);
  }
}

// Ground and air start share one sequence of stores, and the air one adds a final store that stops
// vertical motion. The aim angle is 0 for a facing of exactly 1.0 and pi for anything else,
// including 0.99999994 and a facing that isn't a number; 0x40490FDB is pi as a single.
TEST(BriskoUpSpecial, StartEntriesStoreInTheirOrder) {
  for (const auto& [entry, id] : {std::pair{kStartEnter, 358u}, std::pair{kAirStartEnter, 362u}}) {
    for (const auto& [facing, angle] : {std::pair{1.0f, 0x00000000u}, std::pair{0.99999994f, 0x40490FDBu},
                                        std::pair{-1.0f, 0x40490FDBu}, std::pair{kNaN, 0x40490FDBu}}) {
      SCOPED_TRACE(id);
      SCOPED_TRACE(facing);
      Up t;
      t.plant(entry, {kChangeMotionState, kRotX, kFirstFrame});
      t.set_field(0x2C, facing);
      t.set_field(0x80, 2.5f);
      t.set_field(0x84, -3.5f);
      // The marker contains the offset, so each of the four words must come through in its own
      // place: a swap would show as clearly as an overwrite.
      for (const u32 off : {0x2354u, 0x2358u, 0x2360u, 0x2364u}) t.set_word(off, 0xABCD0000 + off);
      t.run(entry);
      // The eleven stores from 0x2344 to 0x21DC appear in the same order when the launch leaves
      // the ground at a wall. Both paths load the timers from the attributes and clear the saved
      // motion and the callbacks; the start goes on to the phase, frame counter and aim.
      std::vector<u32> expected = {0x220C, 0x2208, 0x2204, 0x2200, 0x2344, 0x2348, 0x234C, 0x2384, 0x237C,
                                   0x2378, 0x2374, 0x238C, 0x2388, 0x21E4, 0x21DC, 0x2340, 0x234C, 0x2380,
                                   0x2350, 0x2350, 0x2350, 0x235C, 0x235C, 0x235C, 0x2368, 0x2370, 0x236C};
      // The air start zeroes the vertical speed last. Horizontal speed is kept by both entries,
      // and the ground entry keeps the vertical one too.
      if (id == 362) expected.push_back(0x84);
      EXPECT_EQ(t.store_offsets(), expected);
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kRotX, kFirstFrame}));
      expect_change(t.state_changes().at(0), id, 0, 0.0);
      const auto rot = t.f.calls_to(kRotX).at(0);
      EXPECT_EQ(rot.arg(3), kFighter);
      EXPECT_EQ(rot.arg(4), 0u);
      EXPECT_EQ(rot.farg(1), 0.0);
      EXPECT_EQ(t.word(0x2344), 12u);
      EXPECT_EQ(t.word(0x2348), 0x8000001Eu);
      EXPECT_EQ(t.word(0x234C), 9u);
      // Contact starts in the waiting phase, so the ball has to leave the box once before it can
      // launch the fighter.
      EXPECT_EQ(t.word(0x2340), 1u);
      EXPECT_EQ(t.word(0x2368), angle);
      EXPECT_EQ(t.field(0x2370), 1.0f);
      // The zero at 0x2380 matters to the launch animation, which starts its effect when it finds
      // that frame counter at 0.
      for (const u32 off : {0x2350u, 0x235Cu, 0x236Cu, 0x2374u, 0x2378u, 0x237Cu, 0x2380u, 0x2384u, 0x2388u, 0x238Cu})
        EXPECT_EQ(t.word(off), 0u);
      for (const u32 off : {0x2354u, 0x2358u, 0x2360u, 0x2364u}) EXPECT_EQ(t.word(off), 0xABCD0000 + off);
      EXPECT_EQ(t.field(0x80), 2.5f);
      EXPECT_EQ(t.field(0x84), id == 362 ? 0.0f : -3.5f);
    }
  }
}

// When no frames remain, the start changes into its hold state, asks for a ball unless one is
// held, and replaces the running effect with 1262. The callbacks are installed just for a spawn
// that returned an object. A failed spawn stores the null and still goes on to the hold and its
// effect.
TEST(BriskoUpSpecial, StartAnimationsSpawnTheBallAtPartTwentyFour) {
  struct Case {
    const char* what;
    u32 anim, hold, held, spawned;
  };
  const std::vector<Case> cases = {
      {"ground, a new ball", kStartAnim, 359, 0, kBall},
      {"air, a new ball", kAirStartAnim, 363, 0, kBall + 0x40},
      {"a failed spawn", kStartAnim, 359, 0, 0},
      {"a ball already held", kAirStartAnim, 363, kBall, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    t.plant(c.anim, {kFramesLeft, kChangeMotionState, kJointPos, kSpawnBall, kStopGfx, kSyncSpawn});
    // The third argument is where the position goes. A z of 9 is given so that the 0 expected at
    // the spawn must have been written by the start animation itself.
    t.stand_in(kJointPos, [](rt::Cpu& cpu) {
      const u32 to = cpu.regs.gpr[5];
      rt::write32(cpu, to, bits(7.0f));
      rt::write32(cpu, to + 4, bits(8.0f));
      rt::write32(cpu, to + 8, bits(9.0f));
    });
    // Copied during the call, since the vector lives on the caller's stack and its contents
    // needn't survive until the run is over.
    std::vector<f32> at_spawn;
    t.stand_in(kSpawnBall, [&](rt::Cpu& cpu) {
      for (u32 k = 0; k < 3; ++k) at_spawn.push_back(t.single(cpu.regs.gpr[4] + 4 * k));
    });
    t.answer(kSpawnBall, c.spawned);
    t.set_word(0x2244, c.held);
    // Distinct values in the two callback words show that a held ball or a failed spawn leaves
    // both untouched.
    t.set_word(0x21DC, 0x11111111);
    t.set_word(0x21E4, 0x22222222);
    // The low byte of the word at 0x168 is what reaches the byte at 0x1968, so 0x123456FE must
    // arrive as 0xFE.
    t.set_word(0x168, 0x123456FE);
    t.set_field(0x2C, -1.0f);
    t.run(c.anim);
    std::vector<u32> calls{kFramesLeft, kChangeMotionState};
    if (c.held == 0) calls.insert(calls.end(), {kJointPos, kSpawnBall});
    calls.insert(calls.end(), {kStopGfx, kSyncSpawn});
    EXPECT_EQ(t.order(), calls);
    expect_change(t.state_changes().at(0), c.hold, 0, 0.0);
    if (c.held == 0) {
      const auto pos = t.f.calls_to(kJointPos).at(0);
      EXPECT_EQ(pos.arg(3), joint(24));
      EXPECT_EQ(pos.arg(4), 0u);
      const auto spawn = t.f.calls_to(kSpawnBall).at(0);
      EXPECT_EQ(spawn.arg(3), kGObj);
      // The spawn gets the same stack vector the joint lookup filled, with z flattened to 0 in
      // between; the facing goes along in the first float argument.
      EXPECT_EQ(spawn.arg(4), pos.arg(5));
      EXPECT_EQ(spawn.farg(1), -1.0);
      EXPECT_EQ(at_spawn, (std::vector<f32>{7.0f, 8.0f, 0.0f}));
      EXPECT_EQ(t.word(0x2244), c.spawned);
    } else {
      EXPECT_EQ(t.word(0x2244), kBall);
    }
    const bool installs = c.held == 0 && c.spawned != 0;
    EXPECT_EQ(t.word(0x21E4), installs ? kOnDamage : 0x22222222u);
    EXPECT_EQ(t.word(0x21DC), installs ? kOnDamage : 0x11111111u);
    EXPECT_EQ(t.byte(0x1968), 0xFE);
    EXPECT_EQ(t.f.calls_to(kStopGfx).at(0).arg(3), kGObj);
    const auto fx = t.f.calls_to(kSyncSpawn).at(0);
    EXPECT_EQ(fx.arg(3), 1262u);
    EXPECT_EQ(fx.arg(4), kGObj);
    EXPECT_EQ(fx.arg(5), joint(4));
    // The flag is set again after the effect stop, which may have cleared it. The other order
    // would leave a running effect marked as absent.
    EXPECT_EQ(t.word(0x224C), 1u);
  }
  // While frames remain nothing happens.
  Up t;
  t.plant(kStartAnim, {kFramesLeft, kChangeMotionState, kJointPos, kSpawnBall, kStopGfx, kSyncSpawn});
  t.answer(kFramesLeft, 1);
  t.run(kStartAnim);
  EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
  EXPECT_TRUE(t.store_offsets().empty());
}

// The minimum timer at 0x2344 counts down while positive, ball or no ball. The timer at 0x2348
// counts when the ball is gone. Without a ball the hold ends once both are at or below zero; both
// are read as signed, so 0xFFFFFFFE counts as run out and isn't decremented. A ball with another
// owner ends the hold at once, whatever the timers say.
TEST(BriskoUpSpecial, HoldTimersOwnerAndEnd) {
  struct Case {
    const char* what;
    u32 ball, owner, contact, min_hold, gone;
    u32 min_after, gone_after;
    bool launches, ends;
  };
  const std::vector<Case> cases = {
      {"contact launches", kBall, kGObj, 1, 3, 4, 2, 4, true, false},
      {"the ball flies, timers out", kBall, kGObj, 0, 0, 0, 0, 0, false, false},
      {"another owner ends at once", kBall, kGObj + 0x100, 0, 9, 9, 8, 9, false, true},
      {"no ball, the gone timer runs", 0, 0, 0, 1, 5, 0, 4, false, false},
      {"no ball, the last frame", 0, 0, 0, 0, 1, 0, 0, false, true},
      {"no ball, negative timers", 0, 0, 0, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, false, true},
      {"no ball, the minimum holds", 0, 0, 0, 2, 0, 1, 0, false, false},
  };
  // The same table holds for ground and air. The ground hold hands a contact to kHiEnter and ends
  // in 360; the air hold does the launch work itself and ends in 364.
  for (const bool air : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(air);
      Up t;
      const u32 anim = air ? kAirHoldAnim : kHoldAnim;
      if (air) {
        // kChangeMotionState is listed twice because the air hold has two sites for it: the launch
        // is sixth, offset 24, and the end is ninth, offset 36. Reordering this list would shift
        // the offsets checked below.
        t.plant(
            anim,
            {kOwner, kCollide, kAtan2, kCos, kSin, kChangeMotionState, kAtan2, kRotX, kChangeMotionState, kDestroyAll},
            {kAtan2, kCos, kSin});
      } else {
        t.plant(anim, {kOwner, kCollide, kHiEnter, kChangeMotionState, kDestroyAll});
      }
      t.answer(kOwner, c.owner);
      t.answer(kCollide, c.contact);
      t.changes_write_the_state();
      // The hold ids lie inside the range the effect stop accepts, as do the end ids, so an ending
      // hold must reach kDestroyAll.
      t.set_word(0x10, air ? 363 : 359);
      t.set_word(0x2244, c.ball);
      t.set_word(0x2344, c.min_hold);
      t.set_word(0x2348, c.gone);
      t.set_word(0x224C, 1);
      t.run(anim);
      EXPECT_EQ(t.word(0x2344), c.min_after);
      EXPECT_EQ(t.word(0x2348), c.gone_after);
      // Ownership is asked for a ball that exists; with null in 0x2244 the call is skipped.
      if (c.ball != 0) {
        EXPECT_EQ(t.f.calls_to(kOwner).at(0).arg(3), kBall);
      } else {
        EXPECT_TRUE(t.f.calls_to(kOwner).empty());
      }
      if (c.owner == kGObj) {
        EXPECT_EQ(t.f.calls_to(kCollide).at(0).arg(3), kGObj);
      }
      // The ball is forgotten before any contact test, so a ball now owned by someone else can't
      // launch this fighter.
      if (c.owner == kGObj + 0x100) {
        EXPECT_TRUE(t.f.calls_to(kCollide).empty());
        EXPECT_EQ(t.word(0x2244), 0u);
      }
      if (c.launches && !air) {
        EXPECT_EQ(t.f.calls_to(kHiEnter).at(0).arg(3), kGObj);
        EXPECT_TRUE(t.state_changes().empty());
      }
      if (c.launches && air) {
        // The launch in place: the first state change site.
        EXPECT_EQ(return_offsets(t.f, anim, kChangeMotionState), (std::vector<u32>{24}));
        expect_change(t.state_changes().at(0), 365, 0, 0.0);
      }
      if (c.ends) {
        EXPECT_EQ(return_offsets(t.f, anim, kChangeMotionState), (std::vector<u32>{air ? 36u : 16u}));
        expect_change(t.state_changes().at(0), air ? 364 : 360, 0, 0.0);
        EXPECT_EQ(t.f.calls_to(kDestroyAll).at(0).arg(3), kGObj);
        EXPECT_EQ(t.word(0x224C), 0u);
      }
      // Still holding: the state is unchanged and the effect keeps running.
      if (!c.launches && !c.ends) {
        EXPECT_TRUE(t.state_changes().empty());
        EXPECT_EQ(t.word(0x224C), 1u);
      }
    }
  }
}

// The launch direction runs from the contact point to the raised centre, so a ball touching from
// the upper right sends the fighter down and to the left. The results are the ones the separate
// air entry produces, reached here without calling it.
TEST(BriskoUpSpecial, AirHoldLaunchesInPlaceAsTheAirEntryDoes) {
  Up t;
  t.plant(kAirHoldAnim,
          {kOwner, kCollide, kAtan2, kCos, kSin, kChangeMotionState, kAtan2, kRotX, kChangeMotionState, kDestroyAll},
          {kAtan2, kCos, kSin});
  t.answer(kOwner, kGObj);
  t.answer(kCollide, 1);
  t.set_word(0x2244, kBall);
  t.set_field(0xB0, 1.0f);
  t.set_field(0xB4, 2.0f);
  t.set_field(0x38, 1.5f);
  t.set_field(0x2350, 4.0f);  // up and to the right of the centre
  t.set_field(0x2354, 10.0f);
  t.set_word(0x168, 0x00000003);
  t.set_word(0x21DC, kOnDamage);
  t.set_word(0x21E4, kOnDamage);
  t.run(kAirHoldAnim);
  // The centre is (1, 5 x 1.5 + 2) = (1, 9.5) and the contact (4, 10), which gives dx = -3 and dy
  // = -0.5. Both signs are negative, hence -1 in the facing and in 0x2370. The fused multiply-add
  // rounds once, as the guest's instruction does.
  const f32 dx = 1.0f - 4.0f, dy = std::fmaf(5.0f, 1.5f, 2.0f) - 10.0f;
  const f32 angle = f32(std::atan2(f64(dy), f64(dx)));
  EXPECT_EQ(t.field(0x2C), -1.0f);
  EXPECT_EQ(t.field(0x2370), -1.0f);
  EXPECT_EQ(t.field(0x2368), angle);
  EXPECT_EQ(t.field(0x80), 3.0f * f32(std::cos(f64(angle))));
  EXPECT_EQ(t.field(0x84), 3.0f * f32(std::sin(f64(angle))));
  EXPECT_EQ(t.field(0x236C), 0.375f);
  EXPECT_EQ(t.word(0x21DC), 0u);
  EXPECT_EQ(t.word(0x21E4), 0u);
  EXPECT_EQ(t.byte(0x1968), 3);
  const f32 vx = t.field(0x80), vy = t.field(0x84);
  const auto rot = t.f.calls_to(kRotX).at(0);
  // The arguments are (vx, vy), so the angle is measured from straight up, and a quarter turn is
  // taken off after the facing is applied. Level flight ahead gives no tilt: atan2(3, 0) is pi / 2
  // facing right, and -1 x atan2(-3, 0) is the same facing left.
  EXPECT_EQ(rot.farg(1), f64(std::fmaf(-1.0f, f32(std::atan2(f64(vx), f64(vy))), -kRight)));
  // The fighter is already airborne, so the switch from ground to air isn't made again.
  EXPECT_TRUE(t.f.calls_to(kToAirJumps).empty());
}

// The angle between the floor normal and the launch vector decides. Below a right angle the launch
// leaves the floor and becomes an air launch; from there up to 90 degrees plus the tolerance it
// runs along the ground; beyond that it crashes. Floor flag 0x100 picks the air path before any
// angle is computed. An angle that isn't a number passes neither comparison and runs along the
// ground.
TEST(BriskoUpSpecial, GroundEntryChoosesGroundAirOrCrash) {
  // The limit for a tolerance of 20 degrees, about 1.9199 radians. With a tolerance of 0 the
  // product 0.0174532924 x 90 rounds to the same single as kRight, so an exact right angle is
  // neither below the one bound nor above the other.
  const f32 t20 = 0.0174532924f * (90.0f + 20.0f);
  struct Case {
    const char* what;
    u32 floor_flags;
    f32 tolerance, angle, cx, cy;
    u32 state;
    char path;  // 'g' ground, 'a' air, 'c' crash
  };
  const std::vector<Case> cases = {
      {"a pass-through platform goes through the air", 0x80000100, 20.0f, 2.5f, 0.0f, 20.0f, 359, 'a'},
      {"leaving the floor", 0x7FFFFEFF, 20.0f, std::nextafter(kRight, 0.0f), -1.0f, 0.0f, 359, 'a'},
      {"a flat floor stays on the ground", 0, 20.0f, kRight, 3.0f, 5.0f, 359, 'g'},
      {"no tolerance: the right angle still runs", 0, 0.0f, kRight, -3.0f, 6.0f, 359, 'g'},
      {"no tolerance: beyond crashes", 0, 0.0f, std::nextafter(kRight, 2.0f), -3.0f, 6.0f, 359, 'c'},
      {"within the tolerance", 0, 20.0f, t20, 0.0f, 9.0f, 359, 'g'},
      {"beyond the tolerance", 0, 20.0f, std::nextafter(t20, 2.0f), 0.0f, 9.0f, 359, 'c'},
      {"a crash outside the move keeps the effect", 0, 20.0f, 3.0f, 0.0f, 9.0f, 12, 'c'},
      {"an angle not a number runs along", 0, 20.0f, kNaN, 1.0f, 1.0f, 359, 'g'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    // The two kRotX entries separate the crash, offset 12, from the launch tilt, offset 32. The
    // atan2 sites at 20 and 28 give the launch angle and the tilt in the same way.
    t.plant(
        kHiEnter,
        {kAngle, kDestroyAll, kRotX, kDownBound, kAtan2, kChangeMotionState, kAtan2, kRotX, kToAirJumps, kAirHiEnter},
        {kAtan2});
    std::vector<f32> vec;
    u32 vec_offset = 0;
    t.stand_in(kAngle, [&, a = c.angle](rt::Cpu& cpu) {
      // Distance of the vector from the stack pointer at the call, which pins its place in the
      // caller's frame. The contents are copied now because that memory is only borrowed.
      vec_offset = cpu.regs.gpr[4] - cpu.regs.gpr[1];
      for (u32 k = 0; k < 3; ++k) vec.push_back(t.single(cpu.regs.gpr[4] + 4 * k));
      cpu.regs.fpr[1] = {f64(a), f64(a)};
    });
    u8 jumps_at_call = 0;
    // Sampled inside the call: the byte at 0x1968 has to be set before the air entry takes over.
    t.stand_in(kAirHiEnter, [&](rt::Cpu&) { jumps_at_call = t.byte(0x1968); });
    t.attr(0x60, c.tolerance);
    t.set_word(0x840, c.floor_flags);
    t.set_word(0x10, c.state);
    t.set_field(0xB0, 0.0f);
    t.set_field(0xB4, 0.0f);
    t.set_field(0x2350, c.cx);
    t.set_field(0x2354, c.cy);
    t.set_field(0x80, 1.25f);
    t.set_field(0x84, -0.5f);
    t.set_field(0xEC, 4.0f);
    t.set_field(0x2C, 1.0f);
    t.set_word(0x224C, 1);
    t.set_word(0x168, 0x00000005);
    t.set_word(0x21DC, kOnDamage);
    t.set_word(0x21E4, kOnDamage);
    t.run(kHiEnter);
    // Position (0, 0) at scale 1 puts the centre at (0, 5). Contact (3, 5), for example, gives dx
    // = -3 and dy = 0, a level launch to the left.
    const f32 dx = 0.0f - c.cx, dy = 5.0f - c.cy;
    if (c.floor_flags & 0x100) {
      EXPECT_TRUE(t.f.calls_to(kAngle).empty());
    } else {
      const auto a = t.f.calls_to(kAngle).at(0);
      EXPECT_EQ(a.arg(3), kFighter + 0x844);
      EXPECT_EQ(vec_offset, 0x38u);
      EXPECT_EQ(vec, (std::vector<f32>{dx, dy, 0.0f}));
    }
    if (c.path == 'a') {
      EXPECT_EQ(t.order().back(), kAirHiEnter);
      EXPECT_EQ(t.f.calls_to(kToAirJumps).at(0).arg(3), kFighter);
      EXPECT_EQ(t.f.calls_to(kAirHiEnter).at(0).arg(3), kGObj);
      EXPECT_EQ(jumps_at_call, 5);
      EXPECT_TRUE(t.state_changes().empty());
      continue;
    }
    EXPECT_TRUE(t.f.calls_to(kAirHiEnter).empty());
    EXPECT_TRUE(t.f.calls_to(kToAirJumps).empty());
    if (c.path == 'c') {
      // The crash stops effects through the same id range as elsewhere, so from state 12 the flag
      // stays 1 and nothing is destroyed.
      EXPECT_EQ(t.f.calls_to(kDestroyAll).size(), c.state == 359 ? 1u : 0u);
      EXPECT_EQ(t.word(0x224C), c.state == 359 ? 0u : 1u);
      EXPECT_EQ(return_offsets(t.f, kHiEnter, kRotX), (std::vector<u32>{12}));
      EXPECT_EQ(t.f.calls_to(kRotX)[0].farg(1), 0.0);
      EXPECT_EQ(t.f.calls_to(kDownBound).at(0).arg(3), kGObj);
      EXPECT_TRUE(t.state_changes().empty());
      // A crash turns away before the launch setup: the byte at 0x1968, the facing, the damage
      // callback and the ground speed are as they were.
      EXPECT_EQ(t.byte(0x1968), 0);
      EXPECT_EQ(t.field(0x2C), 1.0f);
      EXPECT_EQ(t.word(0x21DC), kOnDamage);
      EXPECT_EQ(t.field(0xEC), 4.0f);
      continue;
    }
    // Zero counts as positive in both signs, so a ball straight above the centre launches with
    // facing 1.
    const f32 facing = dx >= 0.0f ? 1.0f : -1.0f;
    EXPECT_EQ(t.field(0x2C), facing);
    EXPECT_EQ(t.field(0x2370), dy >= 0.0f ? 1.0f : -1.0f);
    EXPECT_EQ(t.field(0x2368), f32(std::atan2(f64(dy), f64(dx))));
    expect_change(t.state_changes().at(0), 361, 0, 0.0);
    // Along the ground the full launch speed is used, signed by the facing. It isn't scaled by the
    // cosine of the aim as the air velocity is.
    EXPECT_EQ(t.field(0xEC), 3.0f * facing);
    EXPECT_EQ(t.field(0x236C), 0.375f);
    EXPECT_EQ(return_offsets(t.f, kHiEnter, kRotX), (std::vector<u32>{32}));
    EXPECT_EQ(return_offsets(t.f, kHiEnter, kAtan2), (std::vector<u32>{20, 28}));
    // The tilt from the velocity the hold left.
    const auto rot = t.f.calls_to(kRotX)[0];
    EXPECT_EQ(rot.arg(3), kFighter);
    EXPECT_EQ(rot.farg(1), f64(std::fmaf(facing, f32(std::atan2(1.25, -0.5)), -kRight)));
    EXPECT_EQ(t.word(0x21DC), 0u);
    EXPECT_EQ(t.word(0x21E4), 0u);
    EXPECT_EQ(t.byte(0x1968), 5);
    EXPECT_TRUE(t.f.calls_to(kDestroyAll).empty());
  }
}

// Both launch animations raise the counter at 0x2380 each frame and start effect 1263 when they
// found it at 0. They handle the effect before asking whether frames remain. What follows the end
// differs: the ground launch goes to its end state, the air launch to a fall.
TEST(BriskoUpSpecial, LaunchAnimationsCountFramesStartTheEffectAndEnd) {
  for (const auto& [frame, starts] : {std::pair{0u, true}, std::pair{1u, false}, std::pair{0xFFFFFFFFu, false}}) {
    for (const u32 anim : {kHiAnim, kAirHiAnim}) {
      SCOPED_TRACE(frame);
      Up t;
      t.plant(anim,
              {kStopGfx, kSyncSpawn, kFramesLeft, kChangeMotionState, kDestroyAll, kToAirJumps, kFall, kSpecialFall});
      // Frames remain, so the end of the launch stays out of this part.
      t.answer(kFramesLeft, 1);
      t.set_word(0x2380, frame);
      t.set_word(0x224C, 5);
      t.run(anim);
      EXPECT_EQ(t.word(0x2380), frame + 1);
      EXPECT_EQ(t.f.calls_to(kSyncSpawn).size(), starts ? 1u : 0u);
      EXPECT_EQ(t.word(0x224C), starts ? 1u : 5u);
      if (starts) {
        EXPECT_EQ(t.order(), (std::vector<u32>{kStopGfx, kSyncSpawn, kFramesLeft}));
        const auto fx = t.f.calls_to(kSyncSpawn)[0];
        EXPECT_EQ(fx.arg(3), 1263u);
        EXPECT_EQ(fx.arg(4), kGObj);
        EXPECT_EQ(fx.arg(5), joint(4));
      }
    }
  }
  // The ground launch ends into 360 and removes the effects there.
  Up g;
  g.plant(kHiAnim, {kStopGfx, kSyncSpawn, kFramesLeft, kChangeMotionState, kDestroyAll});
  g.changes_write_the_state();
  // Id 357 is just outside the effect range. The destroy call expected below can come about only
  // if the state is changed to 360 first and the id is read afterwards.
  g.set_word(0x10, 357);
  g.set_word(0x2380, 4);
  g.set_word(0x224C, 1);
  g.run(kHiAnim);
  EXPECT_EQ(g.order(), (std::vector<u32>{kFramesLeft, kChangeMotionState, kDestroyAll}));
  expect_change(g.state_changes().at(0), 360, 0, 0.0);
  EXPECT_EQ(g.word(0x224C), 0u);

  // The air launch ends into a fall with the drop speed's magnitude downward.
  struct Case {
    f32 speed, lag;
    u32 vy_bits;
    bool special;
  } const cases[] = {
      {-2.5f, 15.0f, bits(-2.5f), true}, {2.5f, -0.0f, bits(-2.5f), false}, {-0.0f, 0.0f, 0x80000000, false},
      {0.0f, kNaN, 0x80000000, true},    {kNaN, 15.0f, 0xFFC00000, true},
  };
  // The vertical speed becomes minus the magnitude of 0x2384, so 2.5 and -2.5 both give -2.5, and
  // either zero gives negative zero. A landing lag equal to zero, of either sign, leads to the
  // plain fall; other values, and one that isn't a number, lead to the special fall.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Up a;
    a.plant(kAirHiAnim, {kStopGfx, kSyncSpawn, kFramesLeft, kToAirJumps, kFall, kSpecialFall, kDestroyAll});
    a.attr(0x70, c.lag);
    a.set_field(0x2384, c.speed);
    a.set_word(0x2380, 7);
    a.set_word(0x224C, 1);
    a.run(kAirHiAnim);
    // For a value that isn't a number just the sign, exponent and quiet bit are compared, since
    // the rest of the payload may vary. For the others all 32 bits count, which is how negative
    // zero is told from zero.
    EXPECT_EQ(a.word(0x84) & (c.speed != c.speed ? 0xFFC00000u : 0xFFFFFFFFu), c.vy_bits);
    EXPECT_EQ(a.f.calls_to(kToAirJumps).at(0).arg(3), kFighter);
    // Leaving for a fall doesn't stop the effects here, unlike the ground launch's end.
    EXPECT_TRUE(a.f.calls_to(kDestroyAll).empty());
    EXPECT_EQ(a.word(0x224C), 1u);
    if (c.special) {
      EXPECT_EQ(a.order(), (std::vector<u32>{kFramesLeft, kToAirJumps, kSpecialFall}));
      const auto sf = a.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(sf.arg(3), kGObj);
      EXPECT_EQ(sf.arg(4), 1u);
      EXPECT_EQ(sf.arg(5), 0u);
      EXPECT_EQ(sf.arg(6), 1u);
      EXPECT_EQ(sf.farg(1), 1.0);
      EXPECT_EQ(bits(f32(sf.farg(2))), bits(c.lag));
      EXPECT_EQ(sf.farg(3), 6.5);
    } else {
      EXPECT_EQ(a.order(), (std::vector<u32>{kFramesLeft, kToAirJumps, kFall}));
      EXPECT_EQ(a.f.calls_to(kFall)[0].arg(3), kGObj);
    }
  }
}

// A launch slows by speed - step x facing: 2 becomes 1.75 facing right and -2 becomes -1.75 facing
// left. A speed of 0.25 with a step of 0.25 is left as it is. A facing other than exactly 1 is
// judged on the negative side but still multiplies the step, so 0.99999994 takes -2 to about -2.3.
TEST(BriskoUpSpecial, GroundLaunchPhysicsDeceleratesWithinTheTolerance) {
  struct Case {
    const char* what;
    f32 facing, decel, speed, sign_y, vy;
    f32 speed_after;
    bool writes_vy;
  } const cases[] = {
      {"right, slowing", 1.0f, 0.25f, 2.0f, 1.0f, 3.0f, 1.75f, false},
      {"right, within the tolerance", 1.0f, 0.25f, 0.25f, 1.0f, 3.0f, 0.25f, false},
      {"left, slowing", -1.0f, 0.25f, -2.0f, -1.0f, -3.0f, -1.75f, false},
      {"left, within the tolerance", -1.0f, 0.25f, -0.25f, -1.0f, 0.0f, -0.25f, true},
      {"a facing not one uses the negative side", 0.5f, 0.25f, 2.0f, 1.0f, 0.00005f, 2.0f, true},
      {"a facing not one, beyond", 0.99999994f, 0.3f, -2.0f, 0.5f, -3.0f, std::fmaf(-0.3f, 0.99999994f, -2.0f), false},
      {"a rising launch at rest", 1.0f, 0.0f, 5.0f, 1.0f, 0.0001f, 5.0f, true},
      {"a speed not a number", 1.0f, 0.25f, kNaN, 1.0f, kNaN, kNaN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    t.plant(kHiPhys, {kGroundMove, kAtan2, kRotX}, {kAtan2});
    // Replaces the velocity during the call, so values read before and after the ground movement
    // can be told apart: the saved copy must show the old ones and the tilt the new ones.
    t.stand_in(kGroundMove, [](rt::Cpu& cpu) {
      rt::write32(cpu, kFighter + 0x80, bits(7.0f));
      rt::write32(cpu, kFighter + 0x84, bits(-2.0f));
    });
    t.set_field(0x2C, c.facing);
    t.attr(0x5C, c.decel);
    t.set_field(0xEC, c.speed);
    t.set_field(0x2370, c.sign_y);
    t.set_field(0x80, 1.5f);
    t.set_field(0x84, c.vy);
    t.set_field(0x88, -0.75f);
    t.run(kHiPhys);
    // A value that isn't a number differs from itself, so this picks the ordinary cases; the other
    // branch uses the same property to check the result.
    if (c.speed_after == c.speed_after) {
      EXPECT_EQ(t.field(0xEC), c.speed_after);
    } else {
      EXPECT_NE(t.field(0xEC), t.field(0xEC));
    }
    // The velocity as the frame found it, before the ground movement.
    EXPECT_EQ(t.field(0x2374), 1.5f);
    EXPECT_EQ(t.word(0x2378), bits(c.vy));
    EXPECT_EQ(t.field(0x237C), -0.75f);
    const auto stores = t.store_offsets();
    // The ground movement's own store comes on top.
    EXPECT_EQ(std::count(stores.begin(), stores.end(), 0x84u), c.writes_vy ? 2 : 1);
    EXPECT_EQ(t.f.calls_to(kGroundMove).at(0).arg(3), kGObj);
    const auto rot = t.f.calls_to(kRotX).at(0);
    EXPECT_EQ(rot.arg(3), kFighter);
    EXPECT_EQ(rot.arg(4), 0u);
    // The tilt comes from (7, -2), the velocity after the movement. Using the saved one would
    // leave the model a frame behind its path.
    EXPECT_EQ(rot.farg(1), f64(std::fmaf(c.facing, f32(std::atan2(7.0, -2.0)), -kRight)));
  }
}

// On the ground, a ceiling or a wall on the facing side crashes; otherwise the aim is turned to
// follow the floor. Off the ground, a wall flag ends the launch in 364 and no wall continues it in
// 365. Both airborne changes resume at the frame held in 0x894.
TEST(BriskoUpSpecial, GroundLaunchCollisionCrashesFollowsTheFloorOrTakesOff) {
  // The quarter turn is added in f64 to an angle already narrowed to f32, and the sum is narrowed
  // once more. Doing the sum in f32 could differ in the last bit.
  constexpr f64 kHalfPi = 3.141592653589793 / 2.0;
  struct Case {
    const char* what;
    u32 on_ground, flags;
    f32 facing, nx, ny;
    char path;  // 'c' crash, 's' slope, 'w' off at a wall, 'a' into the air
    f64 q;
  };
  // The aim is the normal's angle turned a quarter. A flat floor gives pi / 2 - pi / 2 = 0 facing
  // right and pi / 2 + pi / 2 = pi facing left, the two angles the start entries use. The slope
  // (-0.6, 0.8) facing right gives 2.2143 - 1.5708 = 0.6435. Whether the normal points up and
  // whether the facing is exactly 1 choose the sign of the turn.
  const std::vector<Case> cases = {
      {"the ceiling on the ground crashes", 1, 0x2000, 1.0f, 0.0f, 1.0f, 'c', 0},
      {"a left wall crashes", 1, 0x01, 1.0f, 0.0f, 1.0f, 'c', 0},
      {"a right wall crashes", 1, 0x800, -1.0f, 0.0f, 1.0f, 'c', 0},
      {"a flat floor facing right", 1, 0x8000, 1.0f, 0.0f, 1.0f, 's', -kHalfPi},
      {"a flat floor facing left", 1, 0x10000, -1.0f, 0.0f, 1.0f, 's', kHalfPi},
      {"a slope facing right", 1, 0, 1.0f, -0.6f, 0.8f, 's', -kHalfPi},
      {"a level normal", 1, 0, 1.0f, 1.0f, 0.0f, 's', kHalfPi},
      {"a level normal facing another way", 1, 0, 0.5f, -1.0f, -0.0f, 's', -kHalfPi},
      {"a normal not a number", 1, 0, 1.0f, 0.0f, kNaN, 's', kHalfPi},
      {"off the ground at a wall", 0, 0x20, 1.0f, 0.0f, 1.0f, 'w', 0},
      {"off the ground, ceiling only", 0, 0x6000, 1.0f, 0.0f, 1.0f, 'a', 0},
      {"off the ground, free", 0, 0, -1.0f, 0.0f, 1.0f, 'a', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    // The list has separate places for the tilt reset and state change of each path, so the
    // offsets below tell the wall exit (24, 28, 32) from the free one (36, 40).
    t.plant(kHiColl,
            {kOnGround, kDestroyAll, kRotX, kDownBound, kAtan2, kToAirJumps, kRotX, kChangeMotionState, kToAirJumps,
             kChangeMotionState},
            {kAtan2});
    t.answer(kOnGround, c.on_ground);
    t.set_word(0x10, 361);
    t.set_word(0x824, c.flags);
    t.set_field(0x2C, c.facing);
    t.set_field(0x844, c.nx);
    t.set_field(0x848, c.ny);
    t.set_field(0xEC, 2.5f);
    t.set_field(0x894, 9.25f);
    t.set_field(0x2368, 0.75f);
    t.set_word(0x224C, 1);
    t.set_word(0x21DC, kOnDamage);
    t.set_word(0x21E4, kOnDamage);
    // Fills the words with markers, so that a reset is visible on the wall path and an untouched
    // record on the free one.
    for (const u32 off : {0x2344u, 0x2348u, 0x234Cu, 0x2374u, 0x2378u, 0x237Cu, 0x2384u, 0x2388u, 0x238Cu})
      t.set_word(off, 0x5A5A0000 + off);
    t.run(kHiColl);
    EXPECT_EQ(t.f.calls_to(kOnGround).at(0).arg(3), kGObj);
    switch (c.path) {
      case 'c':
        EXPECT_EQ(t.order(), (std::vector<u32>{kOnGround, kDestroyAll, kRotX, kDownBound}));
        // Ground speed is dropped on a crash, or the fighter would slide on while going down.
        EXPECT_EQ(t.field(0xEC), 0.0f);
        EXPECT_EQ(t.word(0x224C), 0u);
        EXPECT_EQ(return_offsets(t.f, kHiColl, kRotX), (std::vector<u32>{12}));
        EXPECT_EQ(t.f.calls_to(kDownBound)[0].arg(3), kGObj);
        break;
      case 's': {
        EXPECT_EQ(t.order(), (std::vector<u32>{kOnGround, kAtan2}));
        const auto a = t.f.calls_to(kAtan2)[0];
        EXPECT_EQ(bits(f32(a.farg(1))), bits(c.ny));
        EXPECT_EQ(bits(f32(a.farg(2))), bits(c.nx));
        // The same widening and narrowing as described for the quarter turn; the comparison is
        // exact.
        const f32 expected = f32(c.q + f64(f32(std::atan2(f64(c.ny), f64(c.nx)))));
        if (expected == expected) {
          EXPECT_EQ(t.field(0x2368), expected);
        } else {
          EXPECT_NE(t.field(0x2368), t.field(0x2368));
        }
        EXPECT_EQ(t.field(0xEC), 2.5f);
        break;
      }
      case 'w': {
        EXPECT_EQ(t.order(), (std::vector<u32>{kOnGround, kToAirJumps, kRotX, kChangeMotionState}));
        EXPECT_EQ(return_offsets(t.f, kHiColl, kToAirJumps), (std::vector<u32>{24}));
        EXPECT_EQ(return_offsets(t.f, kHiColl, kRotX), (std::vector<u32>{28}));
        EXPECT_EQ(return_offsets(t.f, kHiColl, kChangeMotionState), (std::vector<u32>{32}));
        EXPECT_EQ(t.f.calls_to(kToAirJumps)[0].arg(3), kFighter);
        expect_change(t.state_changes().at(0), 364, 0x0C4C5080, 9.25);
        // The wall exit reloads the timers and clears the callbacks as a start does, because the
        // end state it enters counts the fall delay at 0x234C from the beginning.
        EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2344, 0x2348, 0x234C, 0x2384, 0x237C, 0x2378, 0x2374, 0x238C,
                                                       0x2388, 0x21E4, 0x21DC}));
        EXPECT_EQ(t.word(0x2344), 12u);
        EXPECT_EQ(t.word(0x2348), 0x8000001Eu);
        EXPECT_EQ(t.word(0x234C), 9u);
        for (const u32 off : {0x2374u, 0x2378u, 0x237Cu, 0x2384u, 0x2388u, 0x238Cu, 0x21DCu, 0x21E4u})
          EXPECT_EQ(t.word(off), 0u);
        EXPECT_EQ(t.f.calls_to(kRotX)[0].farg(1), 0.0);
        EXPECT_EQ(t.word(0x224C), 1u);
        break;
      }
      case 'a':
        EXPECT_EQ(t.order(), (std::vector<u32>{kOnGround, kToAirJumps, kChangeMotionState}));
        EXPECT_EQ(return_offsets(t.f, kHiColl, kToAirJumps), (std::vector<u32>{36}));
        EXPECT_EQ(return_offsets(t.f, kHiColl, kChangeMotionState), (std::vector<u32>{40}));
        expect_change(t.state_changes().at(0), 365, 0x0C4C508A, 9.25);
        // The free exit writes nothing to the record: the aim, counters and saved motion carry
        // over, since the same launch goes on in the air.
        EXPECT_TRUE(t.store_offsets().empty());
        break;
    }
  }
}

// The rebound ends in a fall chosen by the landing lag, moves under ordinary gravity and crashes
// on touching the ground. The lag rule matches the air launch's: a zero of either sign means the
// plain fall.
TEST(BriskoUpSpecial, ReboundFallsAndCrashesOnAnyLanding) {
  for (const auto& [left, lag, special] :
       {std::tuple{1u, 15.0f, false}, std::tuple{0u, 15.0f, true}, std::tuple{0u, -0.0f, false},
        std::tuple{0u, 0.0f, false}, std::tuple{0u, kNaN, true}}) {
    SCOPED_TRACE(lag);
    Up t;
    t.plant(kReboundAnim, {kFramesLeft, kToAirJumps, kFall, kSpecialFall});
    t.answer(kFramesLeft, left);
    t.attr(0x70, lag);
    t.run(kReboundAnim);
    if (left) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kToAirJumps, special ? kSpecialFall : kFall}));
    EXPECT_EQ(t.f.calls_to(kToAirJumps)[0].arg(3), kFighter);
    if (special) {
      const auto sf = t.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(sf.arg(3), kGObj);
      EXPECT_EQ(sf.arg(4), 1u);
      EXPECT_EQ(sf.arg(5), 0u);
      EXPECT_EQ(sf.arg(6), 1u);
      EXPECT_EQ(sf.farg(1), 1.0);
      EXPECT_EQ(bits(f32(sf.farg(2))), bits(lag));
      EXPECT_EQ(sf.farg(3), 6.5);
    }
  }

  // Gravity and top fall speed come from the fighter's own fields 0x16C and 0x170. The start, hold
  // and end states in the air take gravity from the attribute at 0x50 instead, so the two kinds of
  // physics can't be merged without changing how one falls.
  Up p;
  p.plant(kReboundPhys, {kCommonFall, kDeaccel});
  p.set_field(0x16C, 0.09f);
  p.set_field(0x170, 2.7f);
  p.set_field(0x180, 0.013f);
  p.run(kReboundPhys);
  EXPECT_EQ(p.order(), (std::vector<u32>{kCommonFall, kDeaccel}));
  const auto fall = p.f.calls_to(kCommonFall)[0];
  EXPECT_EQ(fall.arg(3), kFighter);
  EXPECT_EQ(fall.farg(1), f64(0.09f));
  EXPECT_EQ(fall.farg(2), f64(2.7f));
  EXPECT_EQ(p.f.calls_to(kDeaccel)[0].arg(3), kFighter);
  EXPECT_EQ(p.f.calls_to(kDeaccel)[0].farg(1), f64(0.013f));

  struct Case {
    const char* what;
    u32 landed, ledge, state;
    std::vector<u32> calls;
  };
  // The landing is decided first: in the first case a ledge is on offer as well and isn't asked
  // about. Airborne, the ledge question follows, and the catch just when it says yes.
  const std::vector<Case> cases = {
      {"a landing crashes", 1, 1, 366, {kGroundLedge, kDestroyAll, kRotX, kDownBound}},
      {"a landing outside the move", 1, 0, 367, {kGroundLedge, kRotX, kDownBound}},
      {"a ledge", 0, 1, 366, {kGroundLedge, kLedge, kLedgeCatch}},
      {"in the air", 0, 0, 366, {kGroundLedge, kLedge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    t.plant(kReboundColl, {kGroundLedge, kDestroyAll, kRotX, kDownBound, kLedge, kLedgeCatch});
    t.answer(kGroundLedge, c.landed);
    t.answer(kLedge, c.ledge);
    t.set_word(0x10, c.state);
    t.set_word(0x224C, 1);
    t.set_field(0x80, 1.0f);
    t.set_field(0x84, 2.0f);
    t.set_field(0x88, 3.0f);
    t.run(kReboundColl);
    EXPECT_EQ(t.order(), c.calls);
    const auto g = t.f.calls_to(kGroundLedge)[0];
    EXPECT_EQ(g.arg(3), kGObj);
    EXPECT_EQ(g.arg(4), 0u);
    if (c.landed) {
      std::vector<u32> stores = t.store_offsets();
      ASSERT_GE(stores.size(), 3u);
      // Looks at the first three stores alone, as the crash makes more of its own. Velocity is
      // zeroed from z to x before the crash begins.
      stores.resize(3);
      EXPECT_EQ(stores, (std::vector<u32>{0x88, 0x84, 0x80}));
      EXPECT_EQ(t.field(0x80), 0.0f);
      EXPECT_EQ(t.word(0x224C), c.state == 366 ? 0u : 1u);
      EXPECT_EQ(t.f.calls_to(kRotX)[0].farg(1), 0.0);
    } else {
      EXPECT_EQ(t.field(0x80), 1.0f);
    }
  }
}

// The ground end goes back to waiting and the air end to a fall, again picked by the landing lag.
// While frames remain neither does anything, and the byte at 0x1968 stays 0.
TEST(BriskoUpSpecial, EndAnimationsReturnToIdleOrFall) {
  for (const u32 left : {1u, 0u}) {
    Up t;
    t.plant(0x80118900, {kFramesLeft, kWait});
    t.answer(kFramesLeft, left);
    t.run(0x80118900);
    EXPECT_EQ(t.f.calls_to(kWait).size(), left ? 0u : 1u);
    if (!left) {
      EXPECT_EQ(t.f.calls_to(kWait)[0].arg(3), kGObj);
    }
  }
  for (const auto& [left, lag, special] :
       {std::tuple{1u, 15.0f, false}, std::tuple{0u, kNaN, true}, std::tuple{0u, 0.0f, false}}) {
    Up t;
    t.plant(kAirEndAnim, {kFramesLeft, kToAirJumps, kFall, kSpecialFall});
    t.answer(kFramesLeft, left);
    t.attr(0x70, lag);
    // As in the start animations, the low byte alone is copied, here 0x81. The upper bits are set
    // so that saturating the number would show.
    t.set_word(0x168, 0xFFFFFF81);
    t.run(kAirEndAnim);
    if (left) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
      EXPECT_EQ(t.byte(0x1968), 0);
      continue;
    }
    EXPECT_EQ(t.byte(0x1968), 0x81);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kToAirJumps, special ? kSpecialFall : kFall}));
  }
}

// Run without their guest code, the block-dispatched functions stop at the
// first call they cannot place, naming it: the air physics asks for the
// second root call on its usual path.
TEST(BriskoUpSpecial, BlockDispatchedFunctionsNeedTheirGuestCallSites) {
  // The message names the function, the callee and two numbers: how many call sites were found and
  // which one was wanted. The flags and speed set below give the functions input to work on before
  // they reach that call.
  for (const auto& [fn, text] :
       {std::pair{kModVel, "ftBk_SpecialAirHi_CollisionModVel: its guest code holds 0 calls to atan2f, not 1"},
        std::pair{kAirPhys, "ftBk_SpecialAirHi_Phys: its guest code holds 0 calls to sqrtf__Ff, not 2"},
        std::pair{kAirColl, "ftBk_SpecialAirHi_Coll: its guest code holds 0 calls to ft_CheckGroundAndLedge, not 1"}}) {
    SCOPED_TRACE(text);
    Up t;
    t.f.cpu().regs.gpr[4] = kFighter + 0x6F0;
    t.set_word(0x824, 0x41);
    t.set_word(0x2200, 1);
    t.set_field(0x80, 3.0f);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(fn); }), std::string(text));
  }
}

// The centre is at (0, 1.5 + 5) = (0, 6.5). Contact (-2, 1) gives the direction (2, 5.5), up and
// to the right. A contact exactly at the centre gives (0, 0), whose atan2 is 0, so the fighter
// goes right at the full speed of 3.
TEST(BriskoUpSpecial, AirEntryAimsFromTheContactAndTilts) {
  struct Case {
    const char* what;
    f32 cx, cy;
  } const cases[] = {
      {"below and left", -2.0f, 1.0f},
      {"level, right", 3.0f, 6.5f},
      {"straight above", 0.0f, 20.0f},
      {"at the centre", 0.0f, 6.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up t;
    t.plant(kAirHiEnter, {kAtan2, kCos, kSin, kChangeMotionState, kAtan2, kRotX}, {kAtan2, kCos, kSin});
    std::vector<u32> before_change;
    // Takes a snapshot as the state changes. Facing, aim and velocity must be in place by then,
    // while 0x236C must still hold its old 9 and receives 0.375 afterwards.
    t.stand_in(kChangeMotionState, [&](rt::Cpu&) {
      for (const u32 off : {0x2CU, 0x2370U, 0x2368U, 0x80U, 0x84U, 0x236CU}) before_change.push_back(t.word(off));
    });
    t.set_field(0xB0, 0.0f);
    t.set_field(0xB4, 1.5f);
    t.set_field(0x38, 1.0f);
    t.set_field(0x2350, c.cx);
    t.set_field(0x2354, c.cy);
    t.set_field(0x236C, 9.0f);
    t.set_word(0x168, 0x000000C4);
    t.set_word(0x21DC, kOnDamage);
    t.set_word(0x21E4, kOnDamage);
    t.run(kAirHiEnter);
    const f32 dx = 0.0f - c.cx, dy = 6.5f - c.cy;
    const f32 facing = dx >= 0.0f ? 1.0f : -1.0f;
    const f32 angle = f32(std::atan2(f64(dy), f64(dx)));
    const f32 vx = 3.0f * f32(std::cos(f64(angle))), vy = 3.0f * f32(std::sin(f64(angle)));
    EXPECT_EQ(before_change, (std::vector<u32>{bits(facing), bits(dy >= 0.0f ? 1.0f : -1.0f), bits(angle), bits(vx),
                                               bits(vy), bits(9.0f)}));
    expect_change(t.state_changes().at(0), 365, 0, 0.0);
    EXPECT_EQ(t.field(0x236C), 0.375f);
    EXPECT_EQ(return_offsets(t.f, kAirHiEnter, kAtan2), (std::vector<u32>{4, 20}));
    const auto rot = t.f.calls_to(kRotX).at(0);
    EXPECT_EQ(rot.arg(3), kFighter);
    EXPECT_EQ(rot.farg(1), f64(std::fmaf(facing, f32(std::atan2(f64(vx), f64(vy))), -kRight)));
    EXPECT_EQ(t.word(0x21DC), 0u);
    EXPECT_EQ(t.word(0x21E4), 0u);
    EXPECT_EQ(t.byte(0x1968), 0xC4);
  }
}

// While the delay at 0x234C is nonzero, a frame takes one off and applies no gravity; deceleration
// runs regardless. The test is for nonzero and not for positive, so 0xFFFFFFFF counts down to
// 0xFFFFFFFE, where the hold timers would have stood still.
TEST(BriskoUpSpecial, StartHoldAndEndPhysicsCountTheFallDelay) {
  for (const auto& [delay, after] : {std::pair{3u, 2u}, std::pair{0u, 0u}, std::pair{0xFFFFFFFFu, 0xFFFFFFFEu}}) {
    SCOPED_TRACE(delay);
    Up g;
    g.plant(0x80118FA4, {kGroundStep});
    g.set_word(0x234C, delay);
    g.run(0x80118FA4);
    EXPECT_EQ(g.word(0x234C), after);
    EXPECT_EQ(g.f.calls_to(kGroundStep).at(0).arg(3), kGObj);
    // Three airborne physics functions share this behaviour. Their gravity is the attribute 0.125
    // and their top fall speed the fighter's field 0x170.
    for (const u32 phys : {0x80119134u, 0x80119194u, 0x801191F4u}) {
      Up a;
      a.plant(phys, {kCommonFall, kDeaccel});
      a.set_word(0x234C, delay);
      a.set_field(0x170, 2.25f);
      a.set_field(0x180, 0.0375f);
      a.run(phys);
      EXPECT_EQ(a.word(0x234C), after);
      std::vector<u32> calls;
      if (delay == 0) calls.push_back(kCommonFall);
      calls.push_back(kDeaccel);
      EXPECT_EQ(a.order(), calls);
      if (delay == 0) {
        const auto fall = a.f.calls_to(kCommonFall)[0];
        EXPECT_EQ(fall.arg(3), kFighter);
        EXPECT_EQ(fall.farg(1), 0.125);
        EXPECT_EQ(fall.farg(2), 2.25);
      }
      const auto d = a.f.calls_to(kDeaccel).at(0);
      EXPECT_EQ(d.arg(3), kFighter);
      EXPECT_EQ(d.farg(1), f64(0.0375f));
    }
  }
  // These two ground functions take the ground step and leave the delay alone, so it is still 4
  // afterwards.
  for (const u32 phys : {0x80118FDCu, 0x80118FFCu}) {
    Up t;
    t.plant(phys, {kGroundStep});
    t.set_word(0x234C, 4);
    t.run(phys);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundStep}));
    EXPECT_EQ(t.word(0x234C), 4u);
  }
  // The input callbacks do nothing.
  for (u32 iasa = 0x80118F80; iasa <= 0x80118FA0; iasa += 4) {
    Up t;
    t.run(iasa);
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

// Each ground state and its air counterpart are 4 ids apart: 358 and 362, 359 and 363, 360 and
// 364. On a swap the ground or air situation is switched first, then the state changes at the
// frame in 0x894, so the animation continues where it was.
TEST(BriskoUpSpecial, GroundAndAirTwinsSwapKeepingTheFrame) {
  struct Case {
    u32 coll, twin;
    bool to_air;
  } const cases[] = {{0x80119460, 362, true},  {0x801194CC, 363, true},  {0x80119538, 364, true},
                     {0x80119798, 358, false}, {0x80119804, 359, false}, {0x80119870, 360, false}};
  for (const Case& c : cases) {
    for (const bool changes : {false, true}) {
      SCOPED_TRACE(c.twin);
      SCOPED_TRACE(changes);
      Up t;
      const u32 test = c.to_air ? kOnGround : 0x80081D0C;
      const u32 situation = c.to_air ? kToAirJumps : kToGround;
      t.plant(c.coll, {test, situation, kChangeMotionState});
      // The two questions have opposite senses: the ground states swap on a 0, the air states on a
      // nonzero answer. 0x80000000 has an empty low half and is negative when signed, so it must
      // be tested as a whole word against zero.
      t.answer(test, c.to_air ? (changes ? 0 : 1) : (changes ? 0x80000000 : 0));
      t.set_field(0x894, 17.125f);
      t.run(c.coll);
      EXPECT_EQ(t.f.calls_to(test).at(0).arg(3), kGObj);
      if (!changes) {
        EXPECT_EQ(t.order(), (std::vector<u32>{test}));
        continue;
      }
      EXPECT_EQ(t.order(), (std::vector<u32>{test, situation, kChangeMotionState}));
      EXPECT_EQ(t.f.calls_to(situation)[0].arg(3), kFighter);
      expect_change(t.state_changes().at(0), c.twin, 0x0C4C5080, 17.125);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_brisko_up_special_test
