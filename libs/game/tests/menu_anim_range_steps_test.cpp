// The shared menu library's frame search, its four range steppers, the
// track stop and the two value steppers on the port fixture: the search
// order over joint, material, texture and children, each stepper's calls and
// result over held, looped and out-of-range frames (with the guest's ordered
// comparisons on NaN and the one hold marker), and the steppers' bounds.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::menu_anim_range_steps {
namespace {

namespace at {
// The mn_ routines are the ones under test and run from the registered unit; the TUL_ ones below
// are engine calls that Bench replaces with stubs.
constexpr u32 mn_8022EC18 = 0x8022EC18, mn_8022ED6C = 0x8022ED6C, mn_8022EE84 = 0x8022EE84,
              mn_8022EFD8 = 0x8022EFD8, mn_8022F298 = 0x8022F298, mn_8022F360 = 0x8022F360,
              mn_8022F3D8 = 0x8022F3D8, mn_8022F410 = 0x8022F410, mn_8022F470 = 0x8022F470;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928, TUL_JObjReqAnim = 0x8036F934,
              TUL_JObjAnim = 0x80370780, TUL_ForeachAnim = 0x80364C08, TUL_FObjStopAnim = 0x8036AB24;
}  // namespace at

constexpr u32 kJoints = 0x80A00000;  // joint i at kJoints + 0x100 * i
constexpr u32 kAnims = 0x80A10000;   // animation state i at kAnims + 0x40 * i
constexpr u32 kRange = 0x80A20000;
constexpr u32 kValue = 0x80A20100, kTarget = 0x80A20104;
// Kept as bits because the cases below also try the singles one unit to either side, and both of
// those must loop instead of holding.
constexpr u32 kHoldMarker = 0xBDCCCCCD;

u32 joint(u32 i) { return kJoints + 0x100 * i; }
u32 anim(u32 i) { return kAnims + 0x40 * i; }
f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }

struct Bench {
  testing::PortFixture f;
  f32 step = 1.0f;  // what one engine step adds to a joint's frame
  std::vector<std::string> log;
  // Runs inside the stop stub, so a test can change guest memory in the middle of a track walk.
  // Left empty, a stop is just recorded.
  std::function<void(rt::Cpu&)> on_stop;
  Bench() {
    f.register_unit("vantor/mn/mn_22EC");
    // The engine's requests and steps, on the joint's own animation state.
    const auto request = [this](const char* name) {
      // The frame arrives as a double in f1 and is narrowed to a single before it is stored and
      // logged. The state pointer is followed unchecked, so a joint given to a stepper needs
      // set_anim first.
      return [this, name](rt::Cpu& c) {
        const u32 a = rt::read32(c, c.regs.gpr[3] + 0x7C);
        rt::write32(c, a + 4, std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)));
        log.push_back(fmt::format("{} {}", name, f32(c.regs.fpr[1].ps0)));
      };
    };
    const auto advance = [this](const char* name) {
      return [this, name](rt::Cpu& c) {
        const u32 a = rt::read32(c, c.regs.gpr[3] + 0x7C);
        // The addition is done in single precision and knows nothing of the range. Going past the
        // end is left for the stepper to notice on its next search.
        rt::write32(c, a + 4, std::bit_cast<u32>(as_f32(rt::read32(c, a + 4)) + step));
        log.push_back(name);
      };
    };
    f.stub(at::TUL_JObjReqAnimAll, request("req-all"));
    f.stub(at::TUL_JObjReqAnim, request("req"));
    f.stub(at::TUL_JObjAnimAll, advance("anim-all"));
    f.stub(at::TUL_JObjAnim, advance("anim"));
    f.stub(at::TUL_ForeachAnim, [this](rt::Cpu&) { log.push_back("stop"); });
    f.stub(at::TUL_FObjStopAnim, [this](rt::Cpu& c) {
      if (on_stop) on_stop(c);
    });
    // Call sites in the order of the steps.
    for (const u32 fn : {at::mn_8022EC18, at::mn_8022EE84}) {
      // The position in this list fixes the return address: the call at index n returns to fn + 4
      // * (n + 1). The test of the call sites below counts on that, so adding or moving an entry
      // shifts its expected values.
      const bool all = fn == at::mn_8022EC18;
      const u32 req = all ? at::TUL_JObjReqAnimAll : at::TUL_JObjReqAnim;
      const u32 anm = all ? at::TUL_JObjAnimAll : at::TUL_JObjAnim;
      plant_calls(f, fn,
                  {at::mn_8022F298, req, at::mn_8022F3D8, anm, at::mn_8022F298, req, at::mn_8022F3D8, anm,
                   at::mn_8022F298, anm, at::mn_8022F298, req, at::mn_8022F3D8, anm});
    }
    for (const u32 fn : {at::mn_8022ED6C, at::mn_8022EFD8}) {
      const bool all = fn == at::mn_8022ED6C;
      const u32 req = all ? at::TUL_JObjReqAnimAll : at::TUL_JObjReqAnim;
      const u32 anm = all ? at::TUL_JObjAnimAll : at::TUL_JObjAnim;
      plant_calls(f, fn,
                  {at::mn_8022F298, req, anm, at::mn_8022F298, req, anm, at::mn_8022F298, anm, at::mn_8022F298, req,
                   anm});
    }
    // The search calls itself for children, so its own address is planted as a site. These three
    // routines are not stubbed, which is why a search that recurses still leaves calls() empty.
    plant_calls(f, at::mn_8022F298, {at::mn_8022F298});
    plant_calls(f, at::mn_8022F3D8, {at::TUL_ForeachAnim});
    plant_calls(f, at::mn_8022F360, {at::TUL_FObjStopAnim});
    // Zero stands for no link and no flag, so a test plants just the fields it is about. Tests can
    // use joints 0 to 7 and states 0 to 15 without clearing them first.
    for (u32 i = 0; i < 8; ++i) f.set_bytes(joint(i), std::vector<u8>(0x100, 0));
    for (u32 i = 0; i < 16; ++i) f.set_bytes(anim(i), std::vector<u8>(0x40, 0));
  }
  // Takes the frame as bits so that a NaN reaches guest memory with exactly the pattern the test
  // chose.
  void set_anim(u32 j, u32 a, u32 frame_bits) {
    f.set_u32(joint(j) + 0x7C, anim(a));
    f.set_u32(anim(a) + 4, frame_bits);
  }
  f64 search(u32 j) {
    f.cpu().regs.gpr[3] = joint(j);
    f.call(at::mn_8022F298);
    return f.cpu().regs.fpr[1].ps0;
  }
};

// ---------------------------------------------------------------------------
// Frame search

TEST(MenuFrameSearch, OwnStateThenMaterialThenTextureThenChildren) {
  constexpr u32 kDobj = 0x80A30000, kMobj = 0x80A30100, kTobj = 0x80A30200;
  struct Case {
    const char* what;
    bool own, dobj, mobj, mobj_anim, tobj, tobj_anim, flag_1000;
    f64 expected;
  };
  // Own 3.25, material 4.5, texture 5.75, child 1 6.5 (child 0 has none).
  const Case cases[] = {
      {"own state first", true, true, true, true, true, true, false, 3.25},
      {"material's state", false, true, true, true, true, true, false, 4.5},
      {"texture's state", false, true, true, false, true, true, false, 5.75},
      {"texture without a state: children", false, true, true, false, true, false, false, 6.5},
      {"no texture: children", false, true, true, false, false, false, false, 6.5},
      {"display object without a material", false, true, false, true, true, true, false, 6.5},
      {"no display object", false, false, true, true, true, true, false, 6.5},
      {"flag 0x1000 stops before the children", false, false, false, false, false, false, true, -1.0},
      {"flag 0x1000 does not hide its own state", true, false, false, false, false, false, true, 3.25},
      {"flag 0x1000 does not hide the material", false, true, true, true, false, false, true, 4.5},
  };
  // Every source holds a different frame, and states 1 and 2 are filled in even when nothing links
  // to them. The number that comes back therefore names the link the search followed.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b;
    if (k.own) b.set_anim(0, 0, std::bit_cast<u32>(3.25f));
    b.f.set_u32(anim(1) + 4, std::bit_cast<u32>(4.5f));
    b.f.set_u32(anim(2) + 4, std::bit_cast<u32>(5.75f));
    if (k.dobj) b.f.set_u32(joint(0) + 0x18, kDobj);
    // Written even when the joint has no display object. In that case a complete material chain
    // exists but is not linked from the joint, and the search must still answer with the child's
    // 6.5.
    b.f.set_u32(kDobj + 8, k.mobj ? kMobj : 0);
    b.f.set_u32(kMobj + 0x14, k.mobj_anim ? anim(1) : 0);
    b.f.set_u32(kMobj + 8, k.tobj ? kTobj : 0);
    b.f.set_u32(kTobj + 0x64, k.tobj_anim ? anim(2) : 0);
    // Cases without the flag set all the other bits, so a search that stopped on any bit but
    // 0x1000 would miss the children and fail.
    b.f.set_u32(joint(0) + 0x14, k.flag_1000 ? 0x1000 : 0xFFFFEFFF);
    // Children 1 (nothing), 2 (6.5), 3 (7.5).
    b.f.set_u32(joint(0) + 0x10, joint(1));
    // +0x10 is the first child and +0x08 the next sibling. Joint 1 has no state and answers -1.0,
    // so the search moves on to joint 2 and takes 6.5; joint 3's 7.5 would show that it had gone
    // too far.
    b.f.set_u32(joint(1) + 0x08, joint(2));
    b.f.set_u32(joint(2) + 0x08, joint(3));
    b.set_anim(2, 3, std::bit_cast<u32>(6.5f));
    b.set_anim(3, 4, std::bit_cast<u32>(7.5f));
    const mem::WriteLog log = [&] {
      b.f.cpu().regs.gpr[3] = joint(0);
      return b.f.call(at::mn_8022F298);
    }();
    EXPECT_EQ(b.f.cpu().regs.fpr[1].ps0, k.expected);
    EXPECT_TRUE(b.f.calls().empty());
    // The search may store its own stack frames and nothing lower in memory, so a write into the
    // joints, materials or states fails here.
    for (const mem::WriteLogEntry& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x1000) << std::hex << e.addr;
  }
}

TEST(MenuFrameSearch, AChildAnsweringMinusOneIsPassedOverDepthFirst) {
  struct Case {
    const char* what;
    u32 first_child_frame;  // bits; the grandchild below child 1 holds 8.0
    f64 expected;
  };
  // -1.0 is both the answer for nothing found and a frame a state can hold, and the parent cannot
  // tell the two apart. In the first case joint 1 answers -1.0 from its own state, so joint 4's 99
  // is never looked at; joint 2 has no state, and its child joint 3 gives 8.0.
  const Case cases[] = {
      {"a state at -1.0 is passed over", std::bit_cast<u32>(-1.0f), 8.0},
      {"a NaN is not -1.0 and is the answer", 0x7FC00000, std::numeric_limits<f64>::quiet_NaN()},
      {"an ordinary frame", std::bit_cast<u32>(-0.5f), -0.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b;
    b.f.set_u32(joint(0) + 0x10, joint(1));
    b.set_anim(1, 1, k.first_child_frame);
    // Child 1's own state wins over its child; when it answers -1.0 the
    // search goes on with the sibling's subtree, depth first.
    b.f.set_u32(joint(1) + 0x10, joint(4));
    b.set_anim(4, 4, std::bit_cast<u32>(99.0f));
    b.f.set_u32(joint(1) + 0x08, joint(2));
    b.f.set_u32(joint(2) + 0x10, joint(3));
    b.set_anim(3, 3, std::bit_cast<u32>(8.0f));
    const f64 got = b.search(0);
    // NaN is unequal to itself, so an equality check would fail on the right answer.
    if (std::isnan(k.expected))
      EXPECT_TRUE(std::isnan(got));
    else
      EXPECT_EQ(got, k.expected);
  }
  // With no state, no display object and no child, the search falls through to -1.0.
  Bench empty;
  EXPECT_EQ(empty.search(0), -1.0);
}

// ---------------------------------------------------------------------------
// Range steppers

struct Stepper {
  u32 addr;
  bool all;       // requests and steps the whole tree
  bool stop;      // stops the tracks after each reposition
  bool equal_hold;  // hold test F = end (else not F < end)
};
// The whole-tree pair holds on "not below end" and the single-joint pair on "equal to end"; within
// each pair the first also stops the tracks. Expected logs are built from these flags, so one case
// table serves all four routines.
constexpr Stepper kSteppers[] = {
    {at::mn_8022EC18, true, true, false},
    {at::mn_8022ED6C, true, false, false},
    {at::mn_8022EE84, false, true, true},
    {at::mn_8022EFD8, false, false, true},
};

// One row for all four steppers. The start, end and loop frames are planted at +0, +4 and +8 of
// the range, while the frame goes into the joint's state.
struct RangeCase {
  const char* what;
  u32 start, end, loop, frame;  // bits of the singles
  f32 step;
  f64 result;
  // The engine calls in order: R x = reposition to x, S = step.
  std::vector<std::string> calls_all_hold;    // with the "not below end" hold test
  // An empty list means no difference, so a case where the equality test alone leads to no engine
  // call cannot be written in this field.
  std::vector<std::string> calls_equal_hold;  // with the "equal to end" hold test (empty = the same)
  f64 result_equal = 0;                       // its result, when calls_equal_hold is given
};

u32 b32(f32 v) { return std::bit_cast<u32>(v); }

// Turns the short notation into the log lines one stepper should leave. The text after "R " must
// match what fmt prints for the single, which is why the cases around the hold marker format their
// frame instead of spelling it out.
std::vector<std::string> expand(const std::vector<std::string>& steps, const Stepper& s) {
  std::vector<std::string> out;
  for (const auto& e : steps) {
    if (e == "S") {
      out.push_back(s.all ? "anim-all" : "anim");
    } else {
      out.push_back(fmt::format("{} {}", s.all ? "req-all" : "req", e.substr(2)));
      if (s.stop) out.push_back("stop");
    }
  }
  return out;
}

TEST(MenuRangeSteppers, HeldLoopedAndOutOfRangeFrames) {
  const u32 nan = 0x7FC00000;
  // After a clamp or wrap the answer is the frame repositioned to, not the one after the last
  // step. From 9.5 a step gives 10.5, which is 0.5 past the end 10, so the joint goes to 2 + 0.5 =
  // 2.5 and 2.5 is returned, although the final step moves the state on to 3.5. After a reset to
  // start the step does count: 25 goes to 10, then 11. With start 30 and end 20, 30 is not below
  // 20 and holds, but it is not equal to 20 either, so the equality test steps and clamps to 20.
  const RangeCase cases[] = {
      {"held, inside: one step", b32(10), b32(20), kHoldMarker, b32(15), 1.0f, 16.0, {"S"}, {}},
      {"held, at the end: nothing", b32(10), b32(20), kHoldMarker, b32(20), 1.0f, 20.0, {}, {}},
      {"held, overshoot clamped to the end", b32(10), b32(20), kHoldMarker, b32(19.5f), 1.0f, 20.0,
       {"S", "R 20", "S"}, {}},
      {"held, landing on the end is no overshoot", b32(10), b32(20), kHoldMarker, b32(19), 1.0f, 20.0, {"S"}, {}},
      {"held, beyond the range: back to start, then a step", b32(10), b32(20), kHoldMarker, b32(25), 1.0f, 11.0,
       {"R 10", "S"}, {}},
      {"held, before the range", b32(10), b32(20), kHoldMarker, b32(9.5f), 1.0f, 11.0, {"R 10", "S"}, {}},
      {"held, a NaN frame goes back to start", b32(10), b32(20), kHoldMarker, nan, 1.0f, 11.0, {"R 10", "S"}, {}},
      // start past end: the two hold tests part.
      {"held, start beyond end", b32(30), b32(20), kHoldMarker, b32(25), 1.0f, 30.0,
       {"R 30"}, {"R 30", "S", "R 20", "S"}, 20.0},
      {"looped, inside", b32(0), b32(10), b32(2), b32(5), 1.0f, 6.0, {"S"}, {}},
      {"looped, landing on the end", b32(0), b32(10), b32(2), b32(9), 1.0f, 2.0, {"S", "R 2", "S"}, {}},
      {"looped, overshoot carried", b32(0), b32(10), b32(2), b32(9.5f), 1.0f, 2.5, {"S", "R 2.5", "S"}, {}},
      {"looped, out of range first to start", b32(0), b32(10), b32(2), b32(12), 1.0f, 1.0, {"R 0", "S"}, {}},
      {"looped at the end: steps on and wraps", b32(0), b32(10), b32(2), b32(10), 0.25f, 2.25,
       {"S", "R 2.25", "S"}, {}},
      {"one unit below the marker loops", b32(0), b32(10), kHoldMarker - 1, b32(10), 1.0f,
       f64(as_f32(kHoldMarker - 1) + 1.0f), {"S", fmt::format("R {}", as_f32(kHoldMarker - 1) + 1.0f), "S"}, {}},
      {"one unit above the marker loops", b32(0), b32(10), kHoldMarker + 1, b32(9.75f), 0.5f,
       f64(as_f32(kHoldMarker + 1) + 0.25f), {"S", fmt::format("R {}", as_f32(kHoldMarker + 1) + 0.25f), "S"}, {}},
      {"a NaN loop frame loops", b32(0), b32(10), nan, b32(3), 1.0f, 4.0, {"S"}, {}},
  };
  for (const Stepper& s : kSteppers) {
    for (const RangeCase& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: {}", s.addr, k.what));
      Bench b;
      b.step = k.step;
      b.set_anim(0, 0, k.frame);
      b.f.set_u32(kRange, k.start);
      b.f.set_u32(kRange + 4, k.end);
      b.f.set_u32(kRange + 8, k.loop);
      b.f.cpu().regs.gpr[3] = joint(0);
      b.f.cpu().regs.gpr[4] = kRange;
      b.f.cpu().regs.gpr[5] = 0x480;
      b.f.call(s.addr);
      // Both conditions are needed: an equality stepper uses the second set of results just where
      // the case gives one, and the other steppers ignore it.
      const bool parted = s.equal_hold && !k.calls_equal_hold.empty();
      EXPECT_EQ(b.f.cpu().regs.fpr[1].ps0, parted ? k.result_equal : k.result);
      const auto& expected = parted ? k.calls_equal_hold : k.calls_all_hold;
      EXPECT_EQ(b.log, expand(expected, s));
    }
  }
}

TEST(MenuRangeSteppers, HeldNaNEndPartsTheTwoHoldTests) {
  // A NaN end: every frame is "outside" (back to start), the all-tree hold
  // test (not F < end) stops, the joint test (F = end) steps on.
  for (const Stepper& s : kSteppers) {
    SCOPED_TRACE(fmt::format("{:#x}", s.addr));
    Bench b;
    b.set_anim(0, 0, b32(5));
    b.f.set_u32(kRange, b32(3));
    b.f.set_u32(kRange + 4, 0x7FC00000);
    b.f.set_u32(kRange + 8, kHoldMarker);
    b.f.cpu().regs.gpr[3] = joint(0);
    b.f.cpu().regs.gpr[4] = kRange;
    b.f.call(s.addr);
    // The equality test sees 3 = NaN as false and steps to 4. The overshoot check after it is
    // false as well, since 4 is not above NaN, so no clamp follows and the log ends there.
    if (s.equal_hold) {
      EXPECT_EQ(b.f.cpu().regs.fpr[1].ps0, 4.0);
      EXPECT_EQ(b.log, expand({"R 3", "S"}, s));
    } else {
      EXPECT_EQ(b.f.cpu().regs.fpr[1].ps0, 3.0);
      EXPECT_EQ(b.log, expand({"R 3"}, s));
    }
  }
}

TEST(MenuRangeSteppers, EachCallHandsTheJointFrameAndSiteOfItsStep) {
  for (const Stepper& s : kSteppers) {
    SCOPED_TRACE(fmt::format("{:#x}", s.addr));
    Bench b;
    b.set_anim(0, 0, b32(9.5f));  // looped with an overshoot: every site of the looped path
    b.f.set_u32(kRange, b32(0));
    b.f.set_u32(kRange + 4, b32(10));
    b.f.set_u32(kRange + 8, b32(2));
    b.f.cpu().regs.gpr[3] = joint(0);
    b.f.cpu().regs.gpr[4] = kRange;
    // The upper half is set so that the check on the stop call shows the whole word being passed
    // on unchanged.
    b.f.cpu().regs.gpr[5] = 0xFFFF0480;
    b.f.call(s.addr);
    const u32 req = s.all ? at::TUL_JObjReqAnimAll : at::TUL_JObjReqAnim;
    const u32 anm = s.all ? at::TUL_JObjAnimAll : at::TUL_JObjAnim;
    // The looped path's step is the 2nd/4th planted call (after the search,
    // and a request with its stop); its reposition and step the next ones.
    const u32 base = s.addr;
    // These are indexes into the site lists planted by Bench. With stops, the first step is entry
    // 3 and returns to base + 16; without them the stop entry before it is gone, so it is entry 2
    // and returns to base + 12.
    const u32 first_step = s.stop ? 3 : 2, reposition = s.stop ? 5 : 4, second_step = s.stop ? 7 : 5;
    const auto steps = b.f.calls_to(anm);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].lr, base + 4 * (first_step + 1));
    EXPECT_EQ(steps[1].lr, base + 4 * (second_step + 1));
    for (const auto& c : steps) EXPECT_EQ(c.arg(3), joint(0));
    const auto reqs = b.f.calls_to(req);
    // Exactly one request: 9.5 lies inside 0 to 10, so there is no reset to start, and the wrap to
    // 2.5 is the only reposition.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].arg(3), joint(0));
    EXPECT_EQ(reqs[0].farg(1), 2.5);
    EXPECT_EQ(reqs[0].lr, base + 4 * (reposition + 1));
    const auto stops = b.f.calls_to(at::TUL_ForeachAnim);
    ASSERT_EQ(stops.size(), s.stop ? 1u : 0u);
    // The stop goes through the real mn_8022F3D8, so these are the walker's arguments as that
    // routine builds them. 255 is the type for which the callback stops every track.
    if (s.stop) {
      const testing::StubCall& c = stops[0];
      EXPECT_EQ(c.arg(3), joint(0));
      EXPECT_EQ(c.arg(4), 6u);
      EXPECT_EQ(c.arg(5), 0xFFFF0480u);
      EXPECT_EQ(c.arg(6), at::mn_8022F360);
      EXPECT_EQ(c.arg(7), 7u);
      EXPECT_EQ(c.arg(8), 255u);
      EXPECT_FALSE(c.float_args());
    }
  }
}

// ---------------------------------------------------------------------------
// Track stop

TEST(MenuTrackStop, TheWalkerGetsTheTypeByteAndTheCallbackMatchesWholeWords) {
  struct Case {
    u32 type;
    u32 byte_passed;
  };
  // The type is cut to its low byte before it is handed on: 0x1FF becomes 255 and 0xABCD0102
  // becomes 2. The callback itself compares the full word, so without this cut 0x1FF would stop
  // nothing.
  for (const Case k : {Case{255, 255}, Case{0x1FF, 255}, Case{1, 1}, Case{0xABCD0102, 2}}) {
    SCOPED_TRACE(k.type);
    Bench b;
    b.f.cpu().regs.gpr[3] = joint(2);
    b.f.cpu().regs.gpr[4] = k.type;
    b.f.cpu().regs.gpr[5] = 0x400;
    // In the PowerPC convention a caller of a variadic function signals floating arguments through
    // a condition register bit. All bits start set, so float_args() is false below only if the
    // routine clears that bit itself.
    b.f.cpu().regs.cr = 0xFFFFFFFF;
    b.f.call(at::mn_8022F3D8);
    const auto calls = b.f.calls_to(at::TUL_ForeachAnim);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), joint(2));
    EXPECT_EQ(calls[0].arg(4), 6u);
    EXPECT_EQ(calls[0].arg(5), 0x400u);
    EXPECT_EQ(calls[0].arg(6), at::mn_8022F360);
    EXPECT_EQ(calls[0].arg(7), 7u);
    EXPECT_EQ(calls[0].arg(8), k.byte_passed);
    EXPECT_FALSE(calls[0].float_args());
    EXPECT_EQ(calls[0].lr, at::mn_8022F3D8 + 4);
  }

  constexpr u32 kTracks = 0x80A40000;  // track k at kTracks + 0x20 * k, types 1, 2, 1, 255
  const u8 types[] = {1, 2, 1, 255};
  struct CbCase {
    u32 type;
    std::vector<u32> stopped;
  };
  // 255 matches every track, not just the one whose type is 255. 0x1FF and 0x101 share their low
  // byte with 255 and 1 but match nothing, since the track's byte is compared with the whole word.
  const CbCase cb_cases[] = {{255, {0, 1, 2, 3}}, {1, {0, 2}}, {2, {1}}, {0x1FF, {}}, {0x101, {}}, {3, {}}};
  for (const CbCase& k : cb_cases) {
    SCOPED_TRACE(fmt::format("callback type {:#x}", k.type));
    Bench b;
    // The state's +0x14 is the head of the track list. A track keeps its next link at +0 and its
    // type byte at +0x13, and a zero link ends the walk.
    b.f.set_u32(anim(5) + 0x14, kTracks);
    for (u32 t = 0; t < 4; ++t) {
      b.f.set_u32(kTracks + 0x20 * t, t < 3 ? kTracks + 0x20 * (t + 1) : 0);
      b.f.set_u8(kTracks + 0x20 * t + 0x13, types[t]);
    }
    b.f.cpu().regs.gpr[3] = anim(5);
    b.f.cpu().regs.gpr[4] = joint(6);
    b.f.cpu().regs.gpr[5] = k.type;
    // A leftover value in f1, so the 0.0 expected at each stop has to be set by the callback.
    b.f.cpu().regs.fpr[1].ps0 = 7.0;
    b.f.call(at::mn_8022F360);
    const auto calls = b.f.calls_to(at::TUL_FObjStopAnim);
    ASSERT_EQ(calls.size(), k.stopped.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), kTracks + 0x20 * k.stopped[i]);
      EXPECT_EQ(calls[i].arg(4), joint(6));
      EXPECT_EQ(calls[i].arg(5), 0u);
      EXPECT_EQ(calls[i].farg(1), 0.0);
      EXPECT_EQ(calls[i].lr, at::mn_8022F360 + 4);
    }
  }
}

TEST(MenuTrackStop, TheNextTrackIsReadAfterTheStop) {
  constexpr u32 kTracks = 0x80A40000;
  Bench b;
  b.f.set_u32(anim(5) + 0x14, kTracks);
  b.f.set_u32(kTracks, 0);
  b.f.set_u8(kTracks + 0x13, 1);
  b.f.set_u32(kTracks + 0x40, 0);
  b.f.set_u8(kTracks + 0x53, 1);
  // The stop of the first track links a second one behind it.
  b.on_stop = [](rt::Cpu& c) {
    // Both links start at zero, so a walk that fetched the next pointer before stopping the track
    // would end after one call. Reading it afterwards finds the track at +0x40 and makes the
    // second.
    if (c.regs.gpr[3] == kTracks) rt::write32(c, kTracks, kTracks + 0x40);
  };
  b.f.cpu().regs.gpr[3] = anim(5);
  b.f.cpu().regs.gpr[4] = joint(6);
  b.f.cpu().regs.gpr[5] = 1;
  b.f.call(at::mn_8022F360);
  const auto calls = b.f.calls_to(at::TUL_FObjStopAnim);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].arg(3), kTracks + 0x40);
}

// ---------------------------------------------------------------------------
// Value steppers

TEST(MenuValueSteppers, FloatStepTowardTheTargetNeverPast) {
  const u32 nan = 0x7FC00000;
  struct Case {
    u32 v, t;
    f64 s;
    u32 result;
    u32 stored;  // bits; ~0 = nothing written
  };
  // The result is the direction: 1 up, -1 down, 0 when equal, with no store in the last case. From
  // 1 toward 1.5 by 1 the sum 2 is past the target, so 1.5 is stored. Zero and minus zero compare
  // equal. A NaN on either side is neither equal nor below, so it takes the downward path: 2
  // toward NaN gives 2 - 1 = 1, with no clamp.
  const Case cases[] = {
      {b32(1.0f), b32(1.0f), 0.5, 0, ~0u},
      {b32(1.0f), b32(1.5f), 1.0, 1, b32(1.5f)},
      {b32(1.0f), b32(3.0f), 0.75, 1, b32(1.75f)},
      {b32(1.0f), b32(1.75f), 0.75, 1, b32(1.75f)},
      {b32(5.0f), b32(3.0f), 1.0, 0xFFFFFFFF, b32(4.0f)},
      {b32(5.0f), b32(3.0f), 4.0, 0xFFFFFFFF, b32(3.0f)},
      {b32(0.0f), b32(-0.0f), 1.0, 0, ~0u},
      {nan, b32(1.0f), 1.0, 0xFFFFFFFF, nan},
      {b32(2.0f), nan, 1.0, 0xFFFFFFFF, b32(1.0f)},
      // The sum is a single: 1 + 1e-8 rounds back to 1.
      {b32(1.0f), b32(2.0f), 1e-8, 1, b32(1.0f)},
      {b32(1.0f), b32(2.0f), f64(0.1f), 1, b32(1.0f + 0.1f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("v {:#x} t {:#x} s {}", k.v, k.t, k.s));
    Bench b;
    b.f.set_u32(kValue, k.v);
    b.f.set_u32(kTarget, k.t);
    b.f.cpu().regs.gpr[3] = kValue;
    b.f.cpu().regs.gpr[4] = kTarget;
    b.f.cpu().regs.fpr[1].ps0 = k.s;
    const auto log = b.f.call(at::mn_8022F410);
    EXPECT_EQ(b.f.cpu().regs.gpr[3], k.result);
    // ~0u is free to mean no store because no case expects that pattern as a stored value.
    if (k.stored == ~0u) {
      EXPECT_TRUE(testing::store_texts(log).empty());
    } else {
      // Exactly one store is expected, so the clamp has to happen before the value is written; an
      // overshoot written first and corrected later would fail.
      EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kValue, k.stored)}));
    }
    EXPECT_EQ(rt::read32(b.f.cpu(), kTarget), k.t);
  }
}

TEST(MenuValueSteppers, IntegerStepSignedAndWrapping) {
  struct Case {
    i32 v, t, s;
    u32 result;
    // A separate flag is needed here because every integer is a possible result: -5 stepped by 4
    // stores -1, which is the same bits as ~0. When it is false, stored is ignored.
    bool writes;
    i32 stored;
  };
  // The clamp compares the wrapped sum. 0x7FFFFFF0 + 0x20 becomes 0x80000010, which is negative
  // and so below the target, and it is stored unclamped. Going down, 0x80000005 - 0x10 becomes
  // 0x7FFFFFF5, which is above the target and is kept as well.
  const Case cases[] = {
      {7, 7, 3, 0, false, 0},
      {5, 3, 1, 0xFFFFFFFF, true, 4},
      {5, 3, 4, 0xFFFFFFFF, true, 3},
      {3, 5, 2, 1, true, 5},
      {3, 5, 3, 1, true, 5},
      {3, 10, 3, 1, true, 6},
      {-5, 2, 4, 1, true, -1},
      {2, -5, 4, 0xFFFFFFFF, true, -2},
      // Signed compares: -1 is below 1.
      {-1, 1, 1, 1, true, 0},
      // Sums wrap: a huge step past the target wraps negative and is stored as it is.
      {0x7FFFFFF0, 0x7FFFFFFF, 0x20, 1, true, i32(0x80000010u)},
      {i32(0x80000005u), i32(0x80000000u), 0x10, 0xFFFFFFFF, true, i32(0x7FFFFFF5u)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("v {} t {} s {}", k.v, k.t, k.s));
    Bench b;
    b.f.set_u32(kValue, u32(k.v));
    b.f.set_u32(kTarget, u32(k.t));
    b.f.cpu().regs.gpr[3] = kValue;
    b.f.cpu().regs.gpr[4] = kTarget;
    b.f.cpu().regs.gpr[5] = u32(k.s);
    const auto log = b.f.call(at::mn_8022F470);
    EXPECT_EQ(b.f.cpu().regs.gpr[3], k.result);
    if (!k.writes) {
      EXPECT_TRUE(testing::store_texts(log).empty());
    } else {
      EXPECT_EQ(testing::store_texts(log),
                (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kValue, u32(k.stored))}));
    }
  }
}

}  // namespace
}  // namespace korv::game::menu_anim_range_steps
