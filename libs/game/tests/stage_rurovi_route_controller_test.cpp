// The rurovi route controller's per-frame process on the port fixture: the
// roaming goal and its clamps, hit-stun and death, the trigger test and the
// encounter's start, frames and end, the section count, the camera easing and
// trailing, the collision refresh, and the call sites in the order of its
// frames.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/tests/stage_rurovi_route_fixture.h"

namespace korv::game::stage_rurovi_route_controller_test {
namespace stage_rurovi_route_controller_test {
namespace {

using stage_rurovi_route_fixture::put_f32;
using stage_rurovi_route_fixture::RuroviFixture;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kMap0 = 0x80690000, kMap2 = 0x806A0000;
constexpr u32 kTarget0 = 0x803B82E8;

struct Point {
  f32 x, y, z;
  u32 answer;
};

// The stubs read points, trigger and event_done at the time of the call, so a test sets these
// fields and then runs a frame. The defaults describe a roaming frame with no area, no trigger and
// no finished event.
struct RuroviController : RuroviFixture {
  std::map<u32, Point> points;  // stage points by id; others at (10 id, 1, 2)
  u32 trigger = 0xFFFFFFFF;     // Ground_801C3DB4
  u32 event_done = 0;           // Ground_801C5764

  RuroviController() {
    // Ids are looked up with all 32 bits, so a planted 0xFFFF8005 is found just when the
    // controller extends the sign of 0x8005. The default x uses the low half alone. r3 holds the
    // id on entry and is replaced by the answer last.
    f.stub(Ground_801C2D24, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3], v = c.regs.gpr[4];
      const auto it = points.find(id);
      const Point p = it != points.end() ? it->second : Point{10.0f * f32(id & 0xFFFF), 1.0f, 2.0f, 1};
      put_f32(c, v, p.x);
      put_f32(c, v + 4, p.y);
      put_f32(c, v + 8, p.z);
      c.regs.gpr[3] = p.answer;
    });
    f.stub(Ground_801C3DB4, [this](rt::Cpu& c) { c.regs.gpr[3] = trigger; });
    f.stub(Ground_801C5764, [this](rt::Cpu& c) { c.regs.gpr[3] = event_done; });
    f.stub(kBarrier);
    f.stub(kCreate);
    // Id 0 and the other ids get different objects, so the argument lists show which one was
    // removed.
    f.stub(Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? kMap0 : kMap2; });
    f.set_u16(kGround + 0xC8, 0xFFFF);
    f.set_u16(kGround + 0xCC, 1);  // one easing step: the offset lands on the goal
    // The frame's starting goal is -7, -8, -9, which the test without a fighter finds on the
    // controller's stack.
    for (u32 k = 0; k < 3; ++k) f.set_f32(kTarget0 + 4 * k, -7.0f - f32(k));
    f.set_f32(joint(189) + 0x38, 1.0f);
    f.set_f32(joint(189) + 0x3C, 2.0f);
    f.set_f32(joint(189) + 0x40, 3.0f);
  }
  void state(u16 route_state, u16 area, u16 section, u16 ease) {
    f.set_u16(kGround + 0xC6, route_state);
    f.set_u16(kGround + 0xC8, area);
    f.set_u16(kGround + 0xCA, section);
    f.set_u16(kGround + 0xCC, ease);
  }
  // The camera offsets written, in order.
  std::vector<std::pair<f64, f64>> offsets() {
    std::vector<std::pair<f64, f64>> out;
    for (const auto& c : f.calls_to(Ground_801C38BC)) out.push_back({c.farg(1), c.farg(2)});
    return out;
  }
  // Gives one register for each recorded call to the target, in call order, so an equality test
  // checks the count, the values and the order together.
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // The stack pointer recorded at the controller's first call gives the base of its frame. The
  // tests use it to find its local vectors, such as the goal at +84 and the camera offset at +72.
  // It is the first call since the log was cleared, so calls must be cleared between frames.
  u32 frame() { return f.calls_to(Ground_801C0498).at(0).sp; }
};

TEST_F(RuroviController, NoFighterEndsTheFrameEarly) {
  fighter = 0;
  const auto log = call_logged(kController, {kGObj});
  EXPECT_EQ(targets(), (std::vector<u32>{Ground_801C0498, Ground_GetP1Fighter}));
  // The default target has already been copied to +108 when the frame ends, so the copy comes
  // before the test for a fighter.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(single(frame() + 108 + 4 * k), -7.0f - f32(k));
  // A store text begins with its address, and the ground data is at 0x80610000. Requiring 816 at
  // the start therefore proves that the early end leaves the ground data untouched.
  for (const auto& s : testing::store_texts(log)) EXPECT_EQ(s.rfind("816", 0), 0u) << s;
}

TEST_F(RuroviController, RoamingGoalIsTheClampedFighter) {
  struct Case {
    std::string what;
    f32 s, x, y;
    std::map<u32, Point> points;
    u16 area;
    f64 want_x, want_y;
    std::vector<u32> asked;  // the points asked for before the section count
  };
  // At scale 2 the height bounds are 40 and 500. At 0.1 the lower bound is the product rounded to
  // single. Point 0 holds x even when its answer is 0. Where the points are crossed, 100 is first
  // raised to 150 and then lowered to 120, so the right bound wins. A found area only sets a lower
  // bound: 100 becomes 120 but 130 stays.
  const std::vector<Case> cases = {
      {"y below 20 s", 2.0f, 100, 30, {}, 0xFFFF, 100, 40, {0, 189}},
      {"y at 20 s", 2.0f, 100, 40, {}, 0xFFFF, 100, 40, {0, 189}},
      {"y above 250 s", 2.0f, 100, 600, {}, 0xFFFF, 100, 500, {0, 189}},
      {"y at 250 s", 2.0f, 100, 500, {}, 0xFFFF, 100, 500, {0, 189}},
      {"single product", 0.1f, 100, 1, {}, 0xFFFF, 100, f64(20.0f * 0.1f), {0, 189}},
      {"x left of point 0", 1.0f, 100, 40, {{0, {150, 0, 0, 0}}}, 0xFFFF, 150, 40, {0, 189}},
      {"x right of point 189", 1.0f, 2000, 40, {}, 0xFFFF, 1890, 40, {0, 189}},
      {"point 189 left of point 0", 1.0f, 100, 40, {{0, {150, 0, 0, 1}}, {189, {120, 0, 0, 1}}}, 0xFFFF, 120, 40,
       {0, 189}},
      {"area found, left of it", 1.0f, 100, 40, {}, 12, 120, 40, {12}},
      {"area found, right of it", 1.0f, 130, 40, {}, 12, 130, 40, {12}},
      {"area id negative", 1.0f, 100, 40, {{0xFFFF8005, {300, 0, 0, 1}}}, 0x8005, 300, 40, {0xFFFF8005}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    scale = c.s;
    pos[0] = c.x;
    pos[1] = c.y;
    pos[2] = 0.0f;
    points = c.points;
    state(3, c.area, 2, 1);  // no trigger test, no section count
    call(kController, {kGObj});
    // One offset is expected, as the easing count of 1 makes a single whole step and the camera
    // arrives exactly on the goal.
    EXPECT_EQ(offsets(), (std::vector<std::pair<f64, f64>>{{c.want_x, c.want_y}}));
    EXPECT_EQ(args_of(Ground_801C2D24, 3), c.asked);
    // The clamp points and the area point are read into different local vectors, at +44 and +56 of
    // the frame.
    const u32 slot = c.area == 0xFFFF ? 44 : 56;
    for (const u32 v : args_of(Ground_801C2D24, 4)) EXPECT_EQ(v, frame() + slot);
    EXPECT_EQ(args_of(Camera_80030AE0, 3), (std::vector<u32>{1}));
    EXPECT_EQ(half(kGround + 0xCC), 0u);
    EXPECT_TRUE(f.calls_to(Ground_801C3DB4).empty());
    const auto zoom = f.calls_to(Ground_801C3D44).at(0);
    EXPECT_EQ(zoom.arg(3), 0u);
    EXPECT_EQ(zoom.farg(1), 30.0);
    EXPECT_EQ(zoom.farg(2), 10000.0);
    EXPECT_EQ(half(kSection), 2u);
  }
}

TEST_F(RuroviController, HitstunAndDeathHoldTheCamera) {
  struct Case {
    std::string what;
    u32 hitstun, dead;
    u16 ease_after;
    std::vector<std::pair<f64, f64>> offsets;
    std::vector<u32> camera_reads;
  };
  // Hit-stun makes the camera's own offset the goal and restarts the count at 60, so one step
  // leaves 59 and writes the same (30, 45). Death clears the count, and as the goal is then
  // already reached nothing is written. Any nonzero answer counts, including the sign bit alone.
  const std::vector<Case> cases = {
      {"hit-stun", 1, 0, 59, {{30.0, 45.0}}, {84, 72}},
      {"hit-stun and dead", 1, 1, 59, {{30.0, 45.0}}, {84, 72}},
      {"dead", 0, 1, 0, {}, {84, 72}},
      {"hit-stun answered 2", 2, 0, 59, {{30.0, 45.0}}, {84, 72}},
      {"hit-stun answered the sign bit", 0x80000000, 0, 59, {{30.0, 45.0}}, {84, 72}},
      {"dead answered 2", 0, 2, 0, {}, {84, 72}},
      {"dead answered the sign bit", 0, 0x80000000, 0, {}, {84, 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    hitstun = c.hitstun;
    dead = c.dead;
    camera[0] = 30.0f;
    camera[1] = 45.0f;
    points = {{0, {150, 0, 0, 1}}};  // would hold the fighter at 150
    pos[0] = 100.0f;
    state(0, 0xFFFF, 0, 7);
    call(kController, {kGObj});
    EXPECT_EQ(half(kGround + 0xCC), c.ease_after);
    EXPECT_EQ(offsets(), c.offsets);
    std::vector<u32> reads;
    // Subtracting the frame base turns the stack addresses into fixed offsets: first the goal at
    // +84 is filled from the camera, then the current offset at +72.
    for (const u32 v : args_of(Stage_UnkSetVec3TCam_Offset, 3)) reads.push_back(v - frame());
    EXPECT_EQ(reads, c.camera_reads);
    EXPECT_TRUE(f.calls_to(Camera_80030AE0).empty());
    // The test for death is made only when there is no hit-stun, so a case with both must not call
    // it.
    EXPECT_EQ(f.calls_to(ftLib_IsDead).size(), c.hitstun ? 0u : 1u);
    // The trigger and the section count still run, the count with the unclamped fighter.
    EXPECT_EQ(f.calls_to(Ground_801C3DB4).size(), 1u);
    EXPECT_EQ(args_of(Ground_801C2D24, 3), (std::vector<u32>{5}));
    EXPECT_EQ(half(kGround + 0xCA), 1u);  // 100 is right of point 5 at 50
  }
  // Unclamped: the fighter left of point 5 does not pass it, though point 0 would hold it right of it.
  f.clear_calls();
  // Hit-stun is set again because the last case above ended on death. The fighter at 40 is left of
  // point 5 at 50, so the section must stay 0; if point 0 had moved it to 150, it would have
  // passed.
  hitstun = 1;
  pos[0] = 40.0f;
  state(0, 0xFFFF, 0, 7);
  call(kController, {kGObj});
  EXPECT_EQ(half(kGround + 0xCA), 0u);
}

TEST_F(RuroviController, TriggerTestByRouteState) {
  struct Case {
    std::string what;
    u16 route_state;
    u32 answer;
    bool tested;
    u16 area_after;
    bool starts;
  };
  // The answer is cut to its low half before it is tested, so 0x0001FFFF means none and 0xFFFF0005
  // starts area 5. Only state 3 among these skips the test.
  const std::vector<Case> cases = {
      {"roaming, none", 0, 0xFFFFFFFF, true, 0xFFFF, false},
      {"state 1 behaves as 0", 1, 0xFFFFFFFF, true, 0xFFFF, false},
      {"negative state", 0xFFFF, 0xFFFFFFFF, true, 0xFFFF, false},
      {"over: no test", 3, 12, false, 0xFFFF, false},
      {"low half all ones", 0, 0x0001FFFF, true, 0xFFFF, false},
      {"high half set", 0, 0xFFFF0005, true, 0x0005, true},
      {"found", 0, 12, true, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    trigger = c.answer;
    state(c.route_state, 0xFFFF, 0, 0);
    call(kController, {kGObj});
    const auto test = f.calls_to(Ground_801C3DB4);
    ASSERT_EQ(test.size(), c.tested ? 1u : 0u);
    if (c.tested) {
      EXPECT_EQ(test[0].arg(3), 0u);
      EXPECT_EQ(test[0].farg(1), 60.0);
      EXPECT_EQ(test[0].farg(2), 10000.0);
    }
    // The area is stored only when a trigger is found, and the event call below must go with it,
    // so neither can happen alone.
    EXPECT_EQ(half(kGround + 0xC8), c.area_after);
    EXPECT_EQ(f.calls_to(gm_801674C4).size(), c.starts ? 1u : 0u);
  }
}

TEST_F(RuroviController, TheEncounterStarts) {
  trigger = 12;
  pos[0] = 100.0f;
  pos[1] = 40.0f;
  state(0, 0xFFFF, 0, 0);
  // Object 2 is answered as null here, so only object 0 may be passed on for removal, while both
  // new objects must still be created.
  f.stub(Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? kMap0 : 0; });
  const auto log = call_logged(kController, {kGObj});
  EXPECT_EQ(half(kGround + 0xC6), 2u);
  EXPECT_EQ(half(kGround + 0xC8), 12u);
  EXPECT_EQ(half(kGround + 0xCA), 2u);
  EXPECT_EQ(half(kSection), 2u);
  // The start sets the count to 60 and the same frame already takes one step, which leaves 59.
  EXPECT_EQ(half(kGround + 0xCC), 59u);
  const auto event = f.calls_to(gm_801674C4).at(0);
  EXPECT_EQ(std::vector<u32>(event.r.begin(), event.r.begin() + 5),
            (std::vector<u32>{17, 10, 3, 0xFFFFFFB3, 0x80208480}));
  EXPECT_EQ(args_of(Ground_GetMapGObj, 3), (std::vector<u32>{0, 2}));
  EXPECT_EQ(args_of(Ground_801C4A08, 3), (std::vector<u32>{kMap0}));
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 2}));
  // The goal, then one easing step from the camera at (0, 0) with n = 60.
  const f32 k = 1.0f / 60.0f;
  // The first write puts the camera on the goal. The stub still answers (0, 0) for the camera
  // afterwards, so the easing that follows starts from there and writes about (1.67, 0.67). The
  // factor is rounded to single before it multiplies, as the comparison is exact.
  EXPECT_EQ(offsets(), (std::vector<std::pair<f64, f64>>{{100.0, 40.0}, {f64(100.0f * k), f64(40.0f * k)}}));
  // The order of the start's steps.
  std::vector<u32> order;
  // Other calls of the frame are filtered out, so the comparison below fixes the order of these
  // steps without depending on what runs between them.
  for (const u32 t : targets())
    if (t == Ground_801C5750 || t == gm_801674C4 || t == Ground_GetMapGObj || t == Ground_801C4A08 || t == kCreate ||
        t == Ground_801C38BC || t == grYelkGenerator_801CAF08)
      order.push_back(t);
  EXPECT_EQ(order, (std::vector<u32>{Ground_801C5750, gm_801674C4, Ground_GetMapGObj, Ground_801C4A08,
                                     Ground_GetMapGObj, kCreate, kCreate, Ground_801C38BC, grYelkGenerator_801CAF08,
                                     Ground_801C38BC}));
  // route_state, then cam_ease, section, and cam_ease again; no section point asked.
  std::vector<std::string> fields;
  // Keeps only the stores to four halfwords of the ground data, in the order they were made. The
  // 003C that appears twice is the count of 60 being set two times, and 003B is the step taken
  // after it.
  for (const auto& s : testing::store_texts(log))
    for (const char* a : {"806100C6", "806100C8", "806100CA", "806100CC"})
      if (s.rfind(a, 0) == 0) fields.push_back(s);
  EXPECT_EQ(fields, (std::vector<std::string>{"806100C8: 000C", "806100C6: 0002", "806100CC: 003C",
                                              "806100CA: 0002", "806100CC: 003C", "806100CC: 003B"}));
  // Only the two roaming bounds may be asked for: the start has set the section to 2, which leaves
  // no section point to test.
  for (const u32 id : args_of(Ground_801C2D24, 3)) EXPECT_TRUE(id == 0 || id == 189) << id;
}

TEST_F(RuroviController, EncounterFrameHoldsJointFourAboveJoint189) {
  struct Case {
    std::string what;
    u16 ease;
    u32 done;
    bool barrier_off;
  };
  // With easing left the barrier stays as it is; at a count of 0 it is switched off. The answers 2
  // and 0x80000000 are nonzero but do not end the event, so the route state must still be 2
  // afterwards.
  const std::vector<Case> cases = {
      {"easing", 1, 0, false},
      {"eased: barrier off", 0, 0, true},
      {"event answers 2", 0, 2, true},
      {"event answers the sign bit", 0, 0x80000000u, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    event_done = c.done;
    state(2, 12, 2, c.ease);
    // A value the controller does not write is planted first, so finding 0 proves that this frame
    // stored it.
    f.set_u16(kSection, 0xEEEE);
    f.set_u32(joint(4) + 0x14, 0);
    call(kController, {kGObj});
    EXPECT_EQ(args_of(Ground_801C2D24, 3), (std::vector<u32>{12}));
    // The area point is read straight into +108, the slot that held the default target at the
    // start of the frame.
    EXPECT_EQ(f.calls_to(Ground_801C2D24).at(0).arg(4), frame() + 108);
    EXPECT_EQ(args_of(Camera_80030AE0, 3), (std::vector<u32>{0}));
    EXPECT_EQ(half(kSection), 0u);
    EXPECT_EQ(args_of(Ground_801C2CF4, 3), (std::vector<u32>{4, 189}));
    EXPECT_EQ(single(joint(4) + 0x38), 1.0f);
    // Joint 189 is at height 2 and joint 4 is held 50 above it, so 52; x and z are copied
    // unchanged.
    EXPECT_EQ(single(joint(4) + 0x3C), 52.0f);
    EXPECT_EQ(single(joint(4) + 0x40), 3.0f);
    EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub, 3), (std::vector<u32>{joint(4)}));
    const auto barrier = f.calls_to(kBarrier);
    ASSERT_EQ(barrier.size(), c.barrier_off ? 1u : 0u);
    if (c.barrier_off) {
      EXPECT_EQ(barrier[0].arg(3), kGObj);
      EXPECT_EQ(barrier[0].arg(4), 0u);
    }
    EXPECT_EQ(half(kGround + 0xC6), 2u);
    EXPECT_TRUE(f.calls_to(Ground_801C3DB4).empty());
    EXPECT_TRUE(f.calls_to(ftLib_IsInHitstun).empty());
    // The goal: area point 12 (120, 1, 2) raised by 30; with one easing step the offset lands there.
    if (c.ease == 1) {
      EXPECT_EQ(offsets(), (std::vector<std::pair<f64, f64>>{{120.0, 31.0}}));
    }
  }
}

TEST_F(RuroviController, TheEncounterEnds) {
  event_done = 1;
  state(2, 12, 2, 0);
  // Joint 4 must be put back here when the encounter ends. The values differ from the held
  // position (1, 52, 3), so the checks below show that putting back comes after holding.
  f.set_f32(kGround + 0xD0, 11.0f);
  f.set_f32(kGround + 0xD4, 12.0f);
  f.set_f32(kGround + 0xD8, 13.0f);
  call(kController, {kGObj});
  EXPECT_EQ(half(kGround + 0xC6), 3u);
  EXPECT_EQ(half(kGround + 0xCC), 59u);
  // The barrier is first switched off by the ordinary encounter frame, as no easing is left, and
  // then switched on by the end of the encounter.
  EXPECT_EQ(args_of(kBarrier, 4), (std::vector<u32>{0, 1}));
  EXPECT_EQ(args_of(grYelkGenerator_801CAEF0, 3), (std::vector<u32>{1}));
  // The frame still looks up joints 4 and 189 to hold the first above the second; the third lookup
  // belongs to the end, which puts joint 4 back.
  EXPECT_EQ(args_of(Ground_801C2CF4, 3), (std::vector<u32>{4, 189, 4}));
  EXPECT_EQ(single(joint(4) + 0x38), 11.0f);
  EXPECT_EQ(single(joint(4) + 0x3C), 12.0f);
  EXPECT_EQ(single(joint(4) + 0x40), 13.0f);
  EXPECT_EQ(args_of(Ground_GetMapGObj, 3), (std::vector<u32>{0, 2}));
  EXPECT_EQ(args_of(Ground_801C4A08, 3), (std::vector<u32>{kMap0, kMap2}));
  // The objects are made in the order 2, 0, the reverse of the order at the start of the
  // encounter.
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{2, 0}));
  const f32 k = 1.0f / 60.0f;
  // The goal (120, 31) is written once directly. The count is then 60 and the camera stub still
  // answers (0, 0), so the second write is a sixtieth of it, about (2, 0.52).
  EXPECT_EQ(offsets(), (std::vector<std::pair<f64, f64>>{{120.0, 31.0}, {f64(120.0f * k), f64(31.0f * k)}}));
  EXPECT_EQ(half(kSection), 0u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(RuroviController, MissingEncounterJointsAssert) {
  // Thrown out of the assert stub to end the run. A stub that simply returned would let the
  // controller go on with a null joint.
  struct Stop {};
  struct Case {
    std::string what;
    std::vector<u32> missing;
    u32 done;
    u32 stop_line;
    std::vector<u32> lines;
  };
  // Each case expects two asserts: the first returns and the controller runs on to the second,
  // whose line throws. Listing both lines checks that the first does not stop the frame and that
  // nothing is reported between them.
  const std::vector<Case> cases = {
      {"no joint 189", {189}, 0, 979, {617, 979}},
      {"no joint 4", {4}, 0, 916, {617, 916}},
      {"no joint 4 at the end", {}, 1, 916, {654, 916}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    missing_positions = c.missing;
    event_done = c.done;
    // At the end of the encounter joint 4 is looked up twice, first to hold it and then to put it
    // back. Counting the lookups lets the second alone answer null, so the assert comes from the
    // end and not from the holding step.
    u32 calls_of_4 = 0;
    if (c.done) {
      // The stub refers to a counter that lives for one pass of the loop. This case is the last in
      // the list, so no later pass can call the stub after its counter is gone; keep it last.
      f.stub(Ground_801C2CF4, [&calls_of_4](rt::Cpu& cp) {
        const u32 id = cp.regs.gpr[3];
        calls_of_4 += id == 4;
        cp.regs.gpr[3] = id == 4 && calls_of_4 == 2 ? 0 : joint(id);
      });
    }
    f.stub(kAssert, [line = c.stop_line](rt::Cpu& cp) {
      if (cp.regs.gpr[4] == line) throw Stop{};
    });
    state(2, 12, 2, 0);
    EXPECT_THROW(call(kController, {kGObj}), Stop);
    EXPECT_EQ(assert_lines(), c.lines);
    const auto a = f.calls_to(kAssert);
    EXPECT_EQ(a[0].arg(3), kUnitFile);
    EXPECT_EQ(a[0].arg(5), c.lines[0] == 617 ? 0x803E58CCu : 0x803E58C0u);
    EXPECT_EQ(a[1].arg(3), kJointFile);
    EXPECT_EQ(a[1].arg(5), kJointNull);
  }
}

TEST_F(RuroviController, SectionCount) {
  struct Case {
    std::string what;
    u16 section;
    Point end;
    u16 want;
    u32 asked;  // 0: none
  };
  // The fighter stands at 100 and must be strictly right of the end point, so 100 against 100 does
  // not count, nor does a NaN or a point that answers 0. At 2 no point is asked for. A count of
  // 0xFFFF is -1, asks for point 4 and becomes 0.
  const std::vector<Case> cases = {
      {"first section passed", 0, {50, 0, 0, 1}, 1, 5},
      {"second section passed", 1, {50, 0, 0, 1}, 2, 6},
      {"exactly at the end point", 1, {100, 0, 0, 1}, 1, 6},
      {"point missing", 0, {50, 0, 0, 0}, 0, 5},
      {"NaN end point", 0, {kNaN, 0, 0, 1}, 0, 5},
      {"all passed", 2, {50, 0, 0, 1}, 2, 0},
      {"negative count", 0xFFFF, {50, 0, 0, 1}, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    pos[0] = 100.0f;
    // The section is read as signed before 5 is added, so 0xFFFF gives id 4 and not 0x10004.
    points = {{u32(i32(i16(c.section)) + 5), c.end}};
    state(0, 0xFFFF, c.section, 0);
    call(kController, {kGObj});
    EXPECT_EQ(half(kGround + 0xCA), c.want);
    EXPECT_EQ(half(kSection), c.want);
    std::vector<u32> asked;
    // The section point is read into +96 of the frame, while the roaming bounds use +44. The slot
    // is what tells the section's request from the others.
    for (const auto& p : f.calls_to(Ground_801C2D24))
      if (p.arg(4) == frame() + 96) asked.push_back(p.arg(3));
    std::vector<u32> want;
    if (c.asked != 0) want.push_back(c.asked);
    EXPECT_EQ(asked, want);
  }
}

TEST_F(RuroviController, CameraEasesByOneNth) {
  struct Case {
    u16 n;
    f32 cx, cy;
  };
  for (const Case c : {Case{3, 0.0f, 0.0f}, Case{7, 1.5f, -2.25f}, Case{60, 10.0f, 10.0f}}) {
    SCOPED_TRACE(c.n);
    f.clear_calls();
    camera[0] = c.cx;
    camera[1] = c.cy;
    pos[0] = 100.0f;
    pos[1] = 40.0f;
    pos[2] = 5.0f;
    state(3, 0xFFFF, 2, c.n);
    call(kController, {kGObj});
    // The quotient is formed in double and rounded once to single, and the products below stay in
    // singles. The expected offsets are compared exactly, so this order of rounding matters. For n
    // = 3 from (0, 0) the result is about (33.33, 13.33).
    const f32 k = f32(1.0 / f64(c.n));
    const f32 wx = (100.0f - c.cx) * k, wy = (40.0f - c.cy) * k;
    EXPECT_EQ(offsets(), (std::vector<std::pair<f64, f64>>{{f64(c.cx + wx), f64(c.cy + wy)}}));
    EXPECT_EQ(half(kGround + 0xCC), c.n - 1);
    const u32 sp = frame();
    EXPECT_EQ(single(sp + 92), 5.0f * k);  // the goal's z scaled too
    const auto sub = f.calls_to(lbVector_Sub).at(0);
    // The goal at +84 becomes goal minus camera in place, is scaled by 1/n, and is then added to
    // the camera at +72, which ends up holding the new offset.
    EXPECT_EQ(sub.arg(3), sp + 84);
    EXPECT_EQ(sub.arg(4), sp + 72);
    const auto add = f.calls_to(lbVector_Add).at(0);
    EXPECT_EQ(add.arg(3), sp + 72);
    EXPECT_EQ(add.arg(4), sp + 84);
  }
}

TEST_F(RuroviController, CameraTrailsTheGoalByTen) {
  struct Case {
    std::string what;
    f32 cx, cy, x, y, z;
    std::vector<std::pair<f64, f64>> offsets;
  };
  // From x = 0 to 25 the camera is left 10 short of the goal, at 15. Distances of exactly 10, by 6
  // and 8 in x and y or in x and z, write nothing, because only more than 10 is pulled in. A NaN
  // distance fails that comparison and also writes nothing.
  const std::vector<Case> cases = {
      {"25 to the right", 0, 8, 25, 8, 0, {{15.0, 8.0}}},
      {"exactly 10", 0, 0, 6, 8, 0, {}},
      {"10 with z", 0, 8, 6, 8, 8, {}},
      {"within", 0, 8, 3, 8, 0, {}},
      {"on the goal", 5, 8, 5, 8, 0, {}},
      {"NaN goal", 0, 8, kNaN, 8, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // At scale 0.1 the height bounds are 2 and 25, so the height of 8 passes unchanged and the
    // distances in the table hold. At scale 1 it would be raised to 20.
    scale = 0.1f;
    camera[0] = c.cx;
    camera[1] = c.cy;
    pos[0] = c.x;
    pos[1] = c.y;
    pos[2] = c.z;
    state(3, 0xFFFF, 2, 0);
    call(kController, {kGObj});
    EXPECT_EQ(offsets(), c.offsets);
    const auto diff = f.calls_to(lbVector_Diff).at(0);
    // The difference is camera minus goal, so the vector at +20 points from the goal back to the
    // camera. Scaled to length 10 and added to the goal, it gives the trailing place.
    EXPECT_EQ(diff.arg(3), frame() + 72);
    EXPECT_EQ(diff.arg(4), frame() + 84);
    EXPECT_EQ(diff.arg(5), frame() + 20);
    EXPECT_EQ(f.calls_to(lbVector_Normalize).size(), c.offsets.size());
  }
  // z takes part: 10.8 away, pulled onto the point 10 from the goal.
  f.clear_calls();
  camera[0] = 0;
  camera[1] = 8;
  pos[0] = 6;
  pos[1] = 8;
  pos[2] = 9;
  state(3, 0xFFFF, 2, 0);
  call(kController, {kGObj});
  ASSERT_EQ(offsets().size(), 1u);
  EXPECT_EQ(f.calls_to(lbVector_Normalize).at(0).arg(3), frame() + 20);
  // The parts 6, 0 and 9 give a squared length of 117. The camera's z is 0, so the z difference is
  // -9, which scales to about -8.32; +28 is the z of the vector at +20.
  EXPECT_EQ(single(frame() + 28), -9.0f / std::sqrt(117.0f) * 10.0f);
}

TEST_F(RuroviController, CollisionRefreshOnceAfterTheUpdate) {
  // The flag 0x80 asks for one refresh and is cleared by it: 0x95 becomes 0x15 with the other bits
  // kept, and a frame that begins with 0x15 makes no refresh.
  for (const u8 flags : {u8(0x95), u8(0x15)}) {
    SCOPED_TRACE(int(flags));
    f.clear_calls();
    f.set_u8(kGround + 0xC4, flags);
    state(3, 0xFFFF, 2, 0);
    call(kController, {kGObj});
    const auto t = targets();
    ASSERT_GE(t.size(), 2u);
    const bool refresh = flags & 0x80;
    // Only the last calls are compared, three with a refresh and two without, which fixes the
    // refresh as the final call, after the map collision update.
    const std::vector<u32> tail(t.end() - (refresh ? 3 : 2), t.end());
    std::vector<u32> want = {lb_800115F4, Ground_UpdateMapColl};
    if (refresh) want.push_back(mpLib_80058560);
    EXPECT_EQ(tail, want);
    EXPECT_EQ(f.calls_to(Ground_UpdateMapColl).at(0).arg(3), kGObj);
    EXPECT_EQ(byte(kGround + 0xC4), 0x15);
  }
}

struct RuroviControllerSites : RuroviController {
  // One entry per function: how many separate places in the controller call it, and the offset
  // given to plant_sites for them. The same offset must be used when reading back, which is why
  // both go through this table.
  struct Planted {
    u32 target, count, at;
  };
  std::vector<Planted> planted = {{Ground_801C2D24, 5, 0x10},       {Ground_801C38BC, 4, 0x40},
                                  {Stage_UnkSetVec3TCam_Offset, 3, 0x60}, {Camera_80030AE0, 2, 0x80},
                                  {Ground_801C2CF4, 3, 0xA0},       {kBarrier, 2, 0xC0},
                                  {Ground_GetMapGObj, 4, 0xE0},     {Ground_801C4A08, 4, 0x100},
                                  {kCreate, 4, 0x120},              {kAssert, 8, 0x140}};
  RuroviControllerSites() {
    for (const Planted& p : planted) plant_sites(kController, p.at, p.target, p.count);
  }
  // Gives the numbers of the call sites used, counted from 0. A target that is not in the table
  // gives an empty list, so add it there before testing it.
  std::vector<u32> sites_of(u32 target) {
    for (const Planted& p : planted)
      if (p.target == target) return sites(kController, p.at, target);
    return {};
  }
};

TEST_F(RuroviControllerSites, RoamingFrames) {
  // Trailing write, no area: points 0 and 189, then the section point.
  camera[1] = 40.0f;
  state(0, 0xFFFF, 0, 0);
  call(kController, {kGObj});
  // The five sites of this function are told apart by number: 0 is the encounter's area point, 1
  // and 2 the roaming bounds, 3 the area while roaming, and 4 the section point.
  EXPECT_EQ(sites_of(Ground_801C2D24), (std::vector<u32>{1, 2, 4}));
  EXPECT_EQ(sites_of(Ground_801C38BC), (std::vector<u32>{3}));
  EXPECT_EQ(sites_of(Stage_UnkSetVec3TCam_Offset), (std::vector<u32>{2}));
  EXPECT_EQ(sites_of(Camera_80030AE0), (std::vector<u32>{1}));
  // An area found.
  f.clear_calls();
  state(0, 12, 1, 0);
  call(kController, {kGObj});
  EXPECT_EQ(sites_of(Ground_801C2D24), (std::vector<u32>{3, 4}));
  // Hit-stun, then dead.
  f.clear_calls();
  hitstun = 1;
  state(3, 0xFFFF, 2, 0);
  call(kController, {kGObj});
  // Site 0 is the read made for hit-stun and site 1 the one for death; both kinds of frame then
  // share site 2, which reads the current offset.
  EXPECT_EQ(sites_of(Stage_UnkSetVec3TCam_Offset), (std::vector<u32>{0, 2}));
  EXPECT_EQ(sites_of(Ground_801C38BC), (std::vector<u32>{2}));
  f.clear_calls();
  hitstun = 0;
  dead = 1;
  state(3, 0xFFFF, 2, 0);
  call(kController, {kGObj});
  EXPECT_EQ(sites_of(Stage_UnkSetVec3TCam_Offset), (std::vector<u32>{1, 2}));
}

TEST_F(RuroviControllerSites, EncounterFrames) {
  trigger = 12;
  state(0, 0xFFFF, 0, 0);
  call(kController, {kGObj});
  // Site 1 is the direct write at the start of the encounter and site 2 the easing that follows in
  // the same frame. The end below uses site 0 for its direct write.
  EXPECT_EQ(sites_of(Ground_801C38BC), (std::vector<u32>{1, 2}));
  // The start uses sites 2 and 3 of the object functions and the end uses 0 and 1, so the two
  // groups of calls stay separate even though they reach the same functions.
  EXPECT_EQ(sites_of(Ground_GetMapGObj), (std::vector<u32>{2, 3}));
  EXPECT_EQ(sites_of(Ground_801C4A08), (std::vector<u32>{2, 3}));
  EXPECT_EQ(sites_of(kCreate), (std::vector<u32>{2, 3}));
  // The end of the encounter.
  f.clear_calls();
  event_done = 1;
  state(2, 12, 2, 0);
  call(kController, {kGObj});
  EXPECT_EQ(sites_of(Ground_801C2D24), (std::vector<u32>{0}));
  EXPECT_EQ(sites_of(Camera_80030AE0), (std::vector<u32>{0}));
  EXPECT_EQ(sites_of(Ground_801C2CF4), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(sites_of(kBarrier), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites_of(Ground_GetMapGObj), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites_of(Ground_801C4A08), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites_of(kCreate), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites_of(Ground_801C38BC), (std::vector<u32>{0, 2}));
}

TEST_F(RuroviControllerSites, AssertSites) {
  struct Stop {};
  f.stub(kAssert, [](rt::Cpu& cp) {
    if (cp.regs.gpr[4] == 979) throw Stop{};
  });
  missing_positions = {189};
  state(2, 12, 2, 0);
  EXPECT_THROW(call(kController, {kGObj}), Stop);
  EXPECT_EQ(sites_of(kAssert), (std::vector<u32>{0, 1}));
}

}  // namespace
}  // namespace stage_rurovi_route_controller_test
}  // namespace korv::game::stage_rurovi_route_controller_test
