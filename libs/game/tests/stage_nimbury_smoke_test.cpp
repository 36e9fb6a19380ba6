// The floating-platform stage on the port fixture: its init, the background
// fade, the camera subjects, the laid-out objects, the collision vertices,
// the riders' process and their material walk.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_nimbury_smoke_test {
namespace stage_nimbury_smoke_test {
namespace {

// Calls the stage's functions one at a time on the port fixture and checks concrete results:
// memory words, call counts and arguments. Each test first plants the calls its functions make,
// then replaces stubs where it needs an answer, sets r3 and calls. The shared fixture builds one
// GObj with its Ground, root joint and child. Several tests run a set-up function and then the
// per-frame function that uses what it stored, so the order of the calls within a test matters.
constexpr u32 kInit = 0x80211D00, kCreate = 0x80211E08, kPlatformOnInit = 0x80211F68, kPlatformProc = 0x80211FD8,
              kFadeOnInit = 0x80212024, kFadeProc = 0x802120E0, kRiderOnInit = 0x80212290, kRiderProc = 0x8021231C,
              kLayout = 0x802125F0, kSubjects = 0x80212CD4, kSubjectsUpdate = 0x80212EF4, kBind = 0x80212FC0,
              kVertices = 0x80213030, kRender = 0x802130D0, kDObjWalk = 0x80213128, kDObjCompile = 0x80213224,
              kJointWalk = 0x80213250;
constexpr u32 kColours = 0x803E6AA0, kLayoutTable = 0x803E6AB0, kBindings = 0x803E6C0C, kStageFlags = 0x8049E754;
constexpr u32 kGetParam = 0x801C49F8, kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kCamOffset = 0x80224BF8,
              kTop = 0x80224A80, kBottom = 0x80224A98, kLeft = 0x80224A54, kRight = 0x80224A68, kSetTop = 0x801C3880,
              kSetBottom = 0x801C3890, kSetLeft = 0x801C38A0, kSetRight = 0x801C38AC, kAnim = 0x801C8138,
              kRandi = 0x80380580, kFog = 0x801C205C, kBackground = 0x80030740, kNewBox = 0x80029020,
              kWorldPos = 0x8000B1CC, kGetFlags = 0x80371CE8, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C,
              kJointOfKey = 0x801C33C0, kJointOf = 0x801C3FA4, kMapGObj = 0x801C2BA4, kVtxSetPos = 0x800566F8,
              kBounding = 0x800565DC, kAssert = 0x80388220, kDirty = 0x803732E8, kToon = 0x80363B8C,
              kRenderMode = 0x80011C18, kDisplay = 0x801C5DB0, kCompileTev = 0x8036388C;
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kChild = 0x80630000, kSource = 0x80640000,
              kBoxes = 0x80680000;

// Stubs without a body only record their calls. The flag setters are among them, so a joint's flag
// word keeps what the test wrote even after the code has asked for a change.
struct Nimbury : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  Nimbury() {
    f.register_unit("vantor/gr/grnimbury");
    for (const u32 s :
         {kOsReport, kGxLink, kSetupProc, kCamLimits,  kBlast,       kSetTop,        kSetBottom, kSetLeft,
          kSetRight, kAnim,   kFog,       kBackground, kSetFlagsAll, kClearFlagsAll, kVtxSetPos, kBounding,
          kAssert,   kDirty,  kToon,      kRenderMode, kDisplay,     kCompileTev})
      f.stub(s);
    f.stub(kGetParam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80670000; });
    // By default no object is made, so the factory takes its reporting path. The layout test
    // replaces this stub to get a real object.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Hands out draws from the front, then 0 once they run out. A test must supply a differing
    // value: if the current colour is 0 and the list is empty, the code would redraw 0 without
    // end.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    // Offset 0x28 of the GObj leads to the root joint and 0x2C to the Ground; offset 0x10 of a
    // joint leads to its first child.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 0x11);
    f.set_u32(kRoot + 0x10, kChild);
    const u8 colours[] = {10, 20, 30, 40, 200, 100, 0, 41, 0, 0, 0, 42, 255, 255, 255, 43};
    for (u32 i = 0; i < 16; ++i) f.set_u8(kColours + i, colours[i]);
  }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
};

TEST_F(Nimbury, InitMakesObjectsAndNarrowsTheCameraBounds) {
  plant_calls(f, kInit,
              {kGetParam, kCreate, kCreate, kCreate, kCamLimits, kBlast, kCamOffset, kTop, kSetTop, kBottom, kSetBottom,
               kLeft, kSetLeft, kRight, kSetRight});
  plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
  f.stub(kCamOffset, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(10.0f));
    rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(20.0f));
  });
  f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {120.0, 120.0}; });
  f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-30.0, -30.0}; });
  f.stub(kLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-90.0, -90.0}; });
  f.stub(kRight, [](rt::Cpu& c) { c.regs.fpr[1] = {110.0, 110.0}; });
  f.set_u8(kStageFlags, 0x08);
  f.call(kInit);
  EXPECT_EQ(word(0x804D6AA0), 0x80670000u);
  // Bit 0x08 is cleared and bit 0x04 is set.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0x04);
  const auto reports = f.calls_to(kOsReport);
  // Each of the three factory calls gets no object and reports it, so the number of reports equals
  // the number of objects that init asked for.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2].arg(6), 4u);
  EXPECT_EQ(reports[0].arg(5), 264u);
  const f64 share = f64(0.8f);
  // Each bound has the offset taken off and is then scaled by 0.8: top is 120 - 20 = 100, bottom
  // -30 - 20 = -50, left -90 - 10 = -100 and right 110 - 10 = 100. fmuls gives the same single
  // rounding as the code, so exact comparison works.
  EXPECT_EQ(f.calls_to(kSetTop).at(0).farg(1), ppc::fmuls(share, 100.0));
  EXPECT_EQ(f.calls_to(kSetBottom).at(0).farg(1), ppc::fmuls(share, -50.0));
  EXPECT_EQ(f.calls_to(kSetLeft).at(0).farg(1), ppc::fmuls(share, -100.0));
  EXPECT_EQ(f.calls_to(kSetRight).at(0).farg(1), ppc::fmuls(share, 100.0));
}

TEST_F(Nimbury, FadeStartsOnTwoDifferentColoursAndBlendsTowardsTheTarget) {
  // The list names call sites, not calls made: kRandi stands here twice but runs four times,
  // because the second site repeats until the colour differs.
  plant_calls(f, kFadeOnInit, {kAnim, kRandi, kRandi, kFog, kBackground});
  plant_calls(f, kFadeProc, {kRandi, kFog, kBackground});
  // The first 1 is the starting colour, the next two are rejected as repeats, and 0 becomes the
  // target.
  draws = {1, 1, 1, 0};
  f.set_u8(kGround + 0x11, 0xFF);
  r(3) = kGObj;
  f.call(kFadeOnInit);
  EXPECT_EQ(f.calls_to(kRandi).size(), 4u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC6), 0u);
  // Bits 0x80 and 0x20 are cleared; the other bits stay set.
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x11), 0x5F);
  EXPECT_EQ(f.calls_to(kFog).at(0).arg(3), kColours + 4);
  EXPECT_EQ(f.calls_to(kBackground).at(0).arg(3), 200u);
  EXPECT_EQ(f.calls_to(kBackground).at(0).arg(5), 0u);

  // Halfway from colour 1 (200, 100, 0) to colour 0 (10, 20, 30).
  f.clear_calls();
  // A fade lasts 3600 steps, so 1800 is one half: red is 200 + (10 - 200) / 2 = 105, green 100 +
  // (20 - 100) / 2 = 60 and blue 0 + 30 / 2 = 15. The count is used first and stepped to 1801
  // afterwards.
  f.set_u16(kGround + 0xC8, 1800);
  r(3) = kGObj;
  f.call(kFadeProc);
  const auto bg = f.calls_to(kBackground);
  ASSERT_EQ(bg.size(), 1u);
  EXPECT_EQ(bg[0].arg(3), 105u);
  EXPECT_EQ(bg[0].arg(4), 60u);
  EXPECT_EQ(bg[0].arg(5), 15u);
  // The blended colour is built in the process's own stack frame, so it is read back through the
  // stack pointer recorded at the call.
  EXPECT_EQ(rt::read8(f.cpu(), bg[0].sp + 0x18 + 3), 41u);  // the alpha stays the current colour's
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC8), 1801u);

  // A whole fade: the target becomes the colour and a new target is drawn.
  f.clear_calls();
  // The old target 0 is now the current colour, so the draw of 0 is a repeat and 3 is taken.
  draws = {0, 3};
  f.set_u16(kGround + 0xC8, 3600);
  r(3) = kGObj;
  f.call(kFadeProc);
  EXPECT_TRUE(f.calls_to(kBackground).empty());
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC6), 3u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC8), 0u);
}

TEST_F(Nimbury, CameraSubjectsFollowThePlatformJoints) {
  plant_calls(f, kSubjects, {kNewBox, kWorldPos, kGetFlags});
  plant_calls(f, kSubjectsUpdate, {kWorldPos, kGetFlags});
  // Platforms are the children of the model's first joint: two of them,
  // the second hidden; the camera gives no box for the first.
  const u32 p1 = 0x80650000, p2 = 0x80651000;
  // The model's first joint is the root's child. Its own child p1 starts the platform list, and
  // offset 0x08 links each platform to the next.
  f.set_u32(kChild + 0x10, p1);
  f.set_u32(p1 + 0x08, p2);
  f.set_u32(p2 + 0x14, 0x10);
  u32 boxes = 0;
  // The first request gets no box. Platform 0 must then leave both of its words zero, while p2
  // keeps slot 1 instead of moving down.
  f.stub(kNewBox, [&](rt::Cpu& c) { c.regs.gpr[3] = boxes++ == 0 ? 0 : kBoxes; });
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(1.0f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(3.0f));
  });
  // Joint words fill 25 slots from 0xC4, and the box words follow at 0xC4 + 100 = 0x128. This
  // stale value in the last slot, 24, checks that unused slots are cleared too.
  f.set_u32(kGround + 0xC4 + 4 * 24, 0x1234);
  r(3) = kGObj;
  f.call(kSubjects);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  EXPECT_EQ(word(kGround + 0x128), 0u);
  EXPECT_EQ(word(kGround + 0xC4 + 4), p2);
  EXPECT_EQ(word(kGround + 0x128 + 4), kBoxes);
  EXPECT_EQ(word(kGround + 0xC4 + 4 * 24), 0u);
  EXPECT_EQ(single(kBoxes + 0x10), 1.0f);
  EXPECT_EQ(single(kBoxes + 0x18), 3.0f);
  // The word at 0x08 of the box is 1 while its platform is hidden, and the update below returns it
  // to 0 once flag 0x10 is gone.
  EXPECT_EQ(word(kBoxes + 0x08), 1u);
  EXPECT_EQ(single(kBoxes + 0x2C), -30.0f);
  EXPECT_EQ(single(kBoxes + 0x30), 30.0f);
  EXPECT_EQ(single(kBoxes + 0x34), 30.0f);
  EXPECT_EQ(single(kBoxes + 0x38), -30.0f);

  f.set_u32(p2 + 0x14, 0);
  f.clear_calls();
  r(3) = kGObj;
  f.call(kSubjectsUpdate);
  // Just slot 1 holds a joint, so the update asks for one position.
  EXPECT_EQ(f.calls_to(kWorldPos).size(), 1u);
  EXPECT_EQ(word(kBoxes + 0x08), 0u);
}

TEST_F(Nimbury, LaidOutObjectSitsOnItsJointAtItsScale) {
  plant_calls(f, kLayout, {kCreate, kAssert, kJointOfKey, kJointOf, kDirty, kGetFlags, kSetFlagsAll});
  plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
  // An index of 0xFFFFFFFF marks an empty row. Emptying all 27 leaves row 5 as the sole source of
  // objects.
  for (u32 i = 0; i < 27; ++i) f.set_u32(kLayoutTable + 12 * i + 8, 0xFFFFFFFF);
  // The key is read as a signed 16-bit value: 0x0001FFF9 becomes 0xFFF9, which reaches the lookup
  // as 0xFFFFFFF9.
  f.set_u32(kLayoutTable + 12 * 5, 0x0001FFF9);
  f.set_f32(kLayoutTable + 12 * 5 + 4, 1.5f);
  f.set_u32(kLayoutTable + 12 * 5 + 8, 2);
  const u32 model = 0x80660000;
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.stub(kJointOfKey, [](rt::Cpu& c) { c.regs.gpr[3] = 12; });
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSource; });
  f.set_f32(kSource + 0x38, 1.0f);
  f.set_f32(kSource + 0x3C, 2.0f);
  f.set_f32(kSource + 0x40, 3.0f);
  f.set_f32(kSource + 0x2C, 1.25f);
  f.set_u32(kSource + 0x14, 0x10);
  // A nonzero start shows that the child's own position is reset, so that the root alone places
  // the object.
  f.set_f32(kChild + 0x38, 9.0f);
  r(3) = model;
  f.call(kLayout);
  ASSERT_EQ(f.calls_to(kStageGObj).size(), 1u);
  EXPECT_EQ(f.calls_to(kStageGObj)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kJointOfKey).at(0).arg(3), 4u);
  EXPECT_EQ(f.calls_to(kJointOfKey).at(0).arg(4), 0xFFFFFFF9u);
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(3), model);
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 12u);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 0xFFF9u);
  // The rider process later reads its source joint from this word, so the layout must store it
  // before that process runs.
  EXPECT_EQ(word(kGround + 0xC8), kSource);
  EXPECT_EQ(single(kRoot + 0x38), 1.0f);
  EXPECT_EQ(single(kRoot + 0x3C), 2.0f);
  EXPECT_EQ(single(kRoot + 0x40), 3.0f);
  EXPECT_EQ(single(kChild + 0x38), 0.0f);
  EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(3), kRoot);
  // The source's x scale times the row's factor, 1.25 * 1.5 = 1.875, goes to all three axes of
  // both the source and the root.
  for (u32 c = 0; c < 3; ++c) {
    EXPECT_EQ(single(kSource + 0x2C + 4 * c), 1.875f);
    EXPECT_EQ(single(kRoot + 0x2C + 4 * c), 1.875f);
  }
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(Nimbury, CollisionVerticesBindAndMoveInXAndY) {
  plant_calls(f, kBind, {kMapGObj, kJointOf});
  plant_calls(f, kVertices, {kWorldPos, kVtxSetPos, kBounding, kBounding, kBounding, kBounding});
  for (u32 i = 0; i < 44; ++i) f.set_u16(kBindings + 12 * i, 0xFFFF);
  f.set_u16(kBindings + 12 * 3, 17);
  f.set_u16(kBindings + 12 * 3 + 2, 4);
  // Joint index 0xFFFF is sign-extended, so the lookup must receive -1 and not 65535.
  f.set_u16(kBindings + 12 * 3 + 4, 0xFFFF);
  f.set_u16(kBindings + 12 * 4, 0x8001);
  f.set_u16(kBindings + 12 * 4 + 2, 6);  // no such object: the joint word stays
  // Binding leaves the zero in place, and a row without a joint is then passed over when the
  // vertices move. That is why one vertex moves below although two rows are in use.
  f.set_u32(kBindings + 12 * 4 + 8, 0);
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? kGObj : 0; });
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSource; });
  f.call(kBind);
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(word(kBindings + 12 * 3 + 8), kSource);
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(4.5f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-6.0f));
  });
  f.call(kVertices);
  const auto moved = f.calls_to(kVtxSetPos);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].arg(3), 17u);
  EXPECT_EQ(moved[0].farg(1), 4.5);
  EXPECT_EQ(moved[0].farg(2), -6.0);
  const auto bounds = f.calls_to(kBounding);
  ASSERT_EQ(bounds.size(), 4u);
  // The joints whose bounds are refreshed after the move, in the order of the calls.
  const u32 joints[] = {0, 9, 24, 5};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(bounds[k].arg(3), joints[k]);
}

TEST_F(Nimbury, RiderCopiesItsJointAndFollowsItsVisibility) {
  plant_calls(
      f, kRiderProc,
      {kDirty, kDirty, kDirty, kGetFlags, kGetFlags, kSetFlagsAll, kGetFlags, kGetFlags, kClearFlagsAll, kAssert});
  f.set_u32(kGround + 0xC8, kSource);
  // The ten words from 0x1C to 0x43 end with the scale at 0x2C and the position at 0x38. Distinct
  // values show a word copied to the wrong place.
  for (u32 k = 0; k < 10; ++k) f.set_u32(kSource + 0x1C + 4 * k, 0x3F800000 + k);
  struct Case {
    u32 source_flags, root_flags;
    size_t set, clear;
  };
  // Flag 0x10 hides a joint. The root is changed only when it differs from its source, so equal
  // flags must cause neither a set nor a clear.
  const Case cases[] = {{0x10, 0, 1, 0}, {0, 0x10, 0, 1}, {0x10, 0x10, 0, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    // Both flag words are written again for each case, because the set and clear stubs do not
    // change them.
    f.set_u32(kSource + 0x14, c.source_flags);
    f.set_u32(kRoot + 0x14, c.root_flags);
    r(3) = kGObj;
    f.call(kRiderProc);
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(word(kRoot + 0x1C + 4 * k), 0x3F800000 + k);
    EXPECT_EQ(f.calls_to(kSetFlagsAll).size(), c.set);
    EXPECT_EQ(f.calls_to(kClearFlagsAll).size(), c.clear);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(Nimbury, RiderMaterialsAreCompiledInTheWalkOrder) {
  plant_calls(f, kRiderOnInit, {kToon, kRenderMode, kJointWalk, kToon, kAnim});
  plant_calls(f, kJointWalk, {kJointWalk, kJointWalk, kDObjWalk});
  plant_calls(f, kDObjWalk, {kDObjWalk, kDObjCompile, kCompileTev, kDObjCompile, kCompileTev});
  plant_calls(f, kDObjCompile, {kCompileTev});
  plant_calls(f, kRender, {kToon, kDisplay, kToon});
  // The root's display list d -> n; its child has one of its own and is
  // skipped for its flag 0x20.
  const u32 d = 0x80650000, n = 0x80650100;
  // Offset 0x18 of a joint starts its list, offset 0x04 links the entries and 0x08 holds the
  // material, so 0xD belongs to d and 0xE to n.
  f.set_u32(kRoot + 0x18, d);
  f.set_u32(d + 0x04, n);
  f.set_u32(d + 0x08, 0xD);
  f.set_u32(n + 0x08, 0xE);
  f.set_u32(kChild + 0x14, 0x20);
  f.set_u32(kChild + 0x18, d);
  r(3) = kGObj;
  f.call(kRiderOnInit);
  EXPECT_EQ(word(kGObj + 0x1C), kRender);
  std::vector<u32> compiled;
  for (const auto& c : f.calls_to(kCompileTev)) compiled.push_back(c.arg(3));
  // The tail's material comes before the head's, and both are compiled more than once; the repeats
  // are part of the expected order. The child points at the same list, so failing to skip it would
  // add further entries.
  EXPECT_EQ(compiled, (std::vector<u32>{0xE, 0xE, 0xD, 0xE, 0xD}));
  // The toon setting is switched on before the materials are compiled and back to 0 afterwards, so
  // it does not carry over to other objects.
  const auto toon = f.calls_to(kToon);
  ASSERT_EQ(toon.size(), 2u);
  EXPECT_EQ(toon[0].arg(3), 0x803E7620u);
  EXPECT_EQ(toon[1].arg(3), 0u);
  EXPECT_EQ(f.calls_to(kRenderMode).at(0).arg(4), 0x1000u);

  // The render callback hands its second argument on to the display call and again ends by setting
  // toon to 0.
  f.clear_calls();
  r(3) = kGObj;
  r(4) = 2;
  f.call(kRender);
  EXPECT_EQ(f.calls_to(kDisplay).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kToon).at(1).arg(3), 0u);
}

}  // namespace
}  // namespace stage_nimbury_smoke_test
}  // namespace korv::game::stage_nimbury_smoke_test
