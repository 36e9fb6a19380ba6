// Handing the camera record to the engine camera objects: per mode which
// transform, which planes, the screen shift on stack copies, and the stage's
// eye floor.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

constexpr u32 kUpdateObjects = 0x8002A4AC;
constexpr u32 kHandOver = 0x8002AF68;
constexpr u32 kGObj = 0x80610000;
constexpr u32 kCObj = 0x80620000;
constexpr u32 kCObj2 = 0x80621000;
constexpr u32 kStageId = 0x8049E750;
constexpr u32 kGarden = 0x80203624;   // stage 5
constexpr u32 kCastle = 0x801D0FF0;   // stage 2
constexpr u32 kHomeRun = 0x8021EF10;  // stage 67

// One setter call as the stub saw it: object is r3, and v is copied out of guest memory during the
// call, because the Vec3 lies on the guest stack and may be overwritten later.
struct Seen {
  u32 target, object;
  std::array<f32, 3> v;  // the Vec3 at r4, or f1 in v[0]
};

// The stubs capture this and append to seen, so an Objects must stay where it was built; the tests
// construct each one in place and call run once.
struct Objects {
  PortFixture f;
  std::vector<Seen> seen;

  Objects(i32 mode, u32 stage, f32 floor) {
    register_camera(f);
    f.set_u32(kGObj + 0x28, kCObj);
    f.set_u32(kSecondCObj, kCObj2);
    f.set_u32(cam(camera::mode), u32(mode));
    f.set_f32(cam(camera::near), 2.5f);
    f.set_f32(cam(camera::far), 9000.0f);
    f.set_f32(cam(0x84), 100.0f);
    f.set_f32(cam(0x88), -50.0f);
    // Each transform is interest, target interest, eye, target eye, fov and target fov. The
    // targets get values of their own (11 to 16 and 31 in the main one), so a hand-over that read
    // a target instead of the current value would show.
    const f32 main[14] = {1, 2, 3, 11, 12, 13, 4, 5, 6, 14, 15, 16, 30, 31};
    const f32 aux[14] = {7, 8, 9, 17, 18, 19, 10, 20, 30, 21, 22, 23, 40, 41};
    for (u32 i = 0; i < 14; ++i) {
      f.set_f32(kMain + 4 * i, main[i]);
      f.set_f32(kAux + 4 * i, aux[i]);
    }
    // Two saved views of seven singles each, interest, eye, fov: 200 to 206 for the first and 207
    // to 213 for the second.
    for (u32 i = 0; i < 14; ++i) f.set_f32(kDebugCamera + 0x20 + 4 * i, 200.0f + f32(i));
    f.set_u32(kStageId, stage);
    // All three stage functions answer the same floor, so the stage id alone decides which of them
    // gets called.
    for (u32 a : {kGarden, kCastle, kHomeRun}) returns_f1(f, a, floor);
    for (u32 a : {kCObjSetInterest, kCObjSetEyePosition})
      f.stub(a, [this, a](rt::Cpu& cpu) {
        // The setters for interest and eye take a pointer in r4, while the ones below take a
        // single in f1, stored in v[0] with zeros after it.
        const u32 p = cpu.regs.gpr[4];
        seen.push_back({a, cpu.regs.gpr[3],
                        {std::bit_cast<f32>(rt::read32(cpu, p)), std::bit_cast<f32>(rt::read32(cpu, p + 4)),
                         std::bit_cast<f32>(rt::read32(cpu, p + 8))}});
      });
    for (u32 a : {kCObjSetFov, kCObjSetNear, kCObjSetFar})
      f.stub(a, [this, a](rt::Cpu& cpu) { seen.push_back({a, cpu.regs.gpr[3], {f32(cpu.regs.fpr[1].ps0), 0, 0}}); });
    f.cpu().regs.gpr[3] = kGObj;
  }
  void run() { f.call(kUpdateObjects); }
};

// The size check is fatal, so the loop cannot index past the shorter list. The order of the calls
// counts as well as their values.
void expect_seen(const std::vector<Seen>& got, const std::vector<Seen>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].target, want[i].target);
    EXPECT_EQ(got[i].object, want[i].object);
    EXPECT_EQ(got[i].v, want[i].v);
  }
}

// The record's shift of 100 and -50 is added to x and y of interest and eye alike: the interest
// (1, 2, 3) becomes (101, -48, 3) and the eye (4, 5, 6) becomes (104, -45, 6). The second object
// takes the aux transform with the same shift, but near and far go to the first object only.
TEST(Sub37bCameraObjects, ModesZeroAndFourHandOverBothTransforms) {
  for (i32 mode : {0, 4}) {
    SCOPED_TRACE(mode);
    Objects o(mode, 3, 0.0f);
    o.run();
    expect_seen(o.seen, {{kCObjSetFov, kCObj, {30, 0, 0}},
                         {kCObjSetInterest, kCObj, {101, -48, 3}},
                         {kCObjSetEyePosition, kCObj, {104, -45, 6}},
                         {kCObjSetFov, kCObj2, {40, 0, 0}},
                         {kCObjSetInterest, kCObj2, {107, -42, 9}},
                         {kCObjSetEyePosition, kCObj2, {110, -30, 30}},
                         {kCObjSetNear, kCObj, {2.5f, 0, 0}},
                         {kCObjSetFar, kCObj, {9000.0f, 0, 0}}});
    EXPECT_EQ(o.f.calls_to(kHandOver).size(), 0u) << "not stubbed: the hand-over runs as the port";
  }
}

// The shift and the record's near and far apply as in mode 0, but the second object receives
// nothing.
TEST(Sub37bCameraObjects, ModeFiveOnlyTheMainTransform) {
  Objects o(5, 3, 0.0f);
  o.run();
  expect_seen(o.seen, {{kCObjSetFov, kCObj, {30, 0, 0}},
                       {kCObjSetInterest, kCObj, {101, -48, 3}},
                       {kCObjSetEyePosition, kCObj, {104, -45, 6}},
                       {kCObjSetNear, kCObj, {2.5f, 0, 0}},
                       {kCObjSetFar, kCObj, {9000.0f, 0, 0}}});
}

// Neither the shift nor the record's near of 2.5 and far of 9000 is used here; the planes are the
// fixed 0.1 and 16384. Stage 5 with a floor of 1000 would lift the eye from 5 if these modes asked
// for it.
TEST(Sub37bCameraObjects, ModesTwoThreeSixUseTheTransformAsItIs) {
  for (i32 mode : {2, 3, 6}) {
    SCOPED_TRACE(mode);
    Objects o(mode, 5, 1000.0f);
    o.run();
    expect_seen(o.seen, {{kCObjSetFov, kCObj, {30, 0, 0}},
                         {kCObjSetInterest, kCObj, {1, 2, 3}},
                         {kCObjSetEyePosition, kCObj, {4, 5, 6}},
                         {kCObjSetNear, kCObj, {std::bit_cast<f32>(0x3DCCCCCDu), 0, 0}},
                         {kCObjSetFar, kCObj, {16384.0f, 0, 0}}});
    EXPECT_TRUE(o.f.calls_to(kGarden).empty()) << "no floor in these modes";
    EXPECT_EQ(o.seen[1].v, (std::array<f32, 3>{1, 2, 3}));
  }
}

// The floor 9.5 is above the eye's 5, so the eye is handed over at 9.5. Only the copy changes: the
// single at kMain + 0x1C, the eye's y, must still read 5 afterwards.
TEST(Sub37bCameraObjects, ModeOneRaisesTheEyeToTheFloorCallingTheStageTwice) {
  Objects o(1, 5, 9.5f);
  o.run();
  expect_seen(o.seen, {{kCObjSetFov, kCObj, {30, 0, 0}},
                       {kCObjSetInterest, kCObj, {1, 2, 3}},
                       {kCObjSetEyePosition, kCObj, {4, 9.5f, 6}},
                       {kCObjSetNear, kCObj, {std::bit_cast<f32>(0x3DCCCCCDu), 0, 0}},
                       {kCObjSetFar, kCObj, {16384.0f, 0, 0}}});
  EXPECT_EQ(o.f.calls_to(kGarden).size(), 2u);
  EXPECT_EQ(single(o.f, kMain + 0x1C), 5.0f) << "the record keeps its eye";
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(o.f, 0x8002A4ACu, 0x80368718u), (std::vector<u32>{148}));
  // The five setters each return from their third planted site. The sites start at 0x40 and the
  // third one for the eye has index 23, so the return offset is 64 + 4 * 23 + 4 = 160. In the same
  // way index 20 gives 148, 17 gives 136, 26 gives 172 and 29 gives 184.
  EXPECT_EQ(testing::return_offsets(o.f, 0x8002A4ACu, 0x803687F0u), (std::vector<u32>{160}));
  EXPECT_EQ(testing::return_offsets(o.f, 0x8002A4ACu, 0x80369BECu), (std::vector<u32>{136}));
  EXPECT_EQ(testing::return_offsets(o.f, 0x8002A4ACu, 0x80369FA0u), (std::vector<u32>{172}));
  EXPECT_EQ(testing::return_offsets(o.f, 0x8002A4ACu, 0x80369FC8u), (std::vector<u32>{184}));
}

// Mode 7 takes the first saved view and mode 8 the second. The planes are not set at all, and the
// huge floor of stage 5 leaves the eye's y at 204 or 211.
TEST(Sub37bCameraObjects, DebugModesHandOverTheSavedViews) {
  const struct {
    i32 mode;
    f32 fov, first;
  } cases[] = {{7, 206, 200}, {8, 213, 207}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Objects o(c.mode, 5, 1e6f);
    o.run();
    expect_seen(o.seen, {{kCObjSetFov, kCObj, {c.fov, 0, 0}},
                         {kCObjSetInterest, kCObj, {c.first, c.first + 1, c.first + 2}},
                         {kCObjSetEyePosition, kCObj, {c.first + 3, c.first + 4, c.first + 5}}});
  }
}

// An unknown mode must reach neither a setter nor a stage function; -1 is stored as an unsigned
// word and covers the negative side.
TEST(Sub37bCameraObjects, OtherModesCallNothing) {
  for (i32 mode : {9, -1, 100}) {
    Objects o(mode, 5, 0.0f);
    o.run();
    EXPECT_TRUE(o.f.calls().empty()) << mode;
  }
}

// Mode 5 adds the shift first and compares afterwards: the eye's y is 5 - 50 = -45, so a floor of
// 7.25 raises it and one of -80 does not. The stage function is asked once here, whether or not it
// raises the eye.
TEST(Sub37bCameraObjects, TheEyeFloorOfTheHandOverByStage) {
  const struct {
    const char* what;
    u32 stage;
    f32 floor;
    f32 eye_y;
    u32 calls;
  } cases[] = {
      {"stage without a floor", 0, 1e6f, -45.0f, 0},
      {"stage 3 has none either", 3, 1e6f, -45.0f, 0},
      {"the floor raises the eye", 5, 7.25f, 7.25f, 1},
      {"a floor equal to the eye keeps it", 5, -45.0f, -45.0f, 1},
      {"a lower floor keeps the eye", 2, -80.0f, -45.0f, 1},
      {"stage 67", 67, 12.0f, 12.0f, 1},
      // The compare is ordered: a NaN floor never raises the eye, and a NaN
      // eye height stays a NaN whatever the floor.
      {"a NaN floor keeps the eye", 5, std::bit_cast<f32>(0x7FC00055u), -45.0f, 1},
      {"a NaN eye stays a NaN", 5, 7.25f, std::bit_cast<f32>(0x7FC00066u), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Objects o(5, c.stage, c.floor);
    // The eye's y is the position's y plus the offset -50: a NaN there is kept.
    if (std::isnan(c.eye_y)) o.f.set_f32(kMain + 4 * 7, c.eye_y);
    o.run();
    // Entry 2 is the eye, after fov and interest. Bits are compared because a NaN never equals
    // itself as a float.
    EXPECT_EQ(std::bit_cast<u32>(o.seen.at(2).v[1]), std::bit_cast<u32>(c.eye_y));
    EXPECT_EQ(o.f.calls_to(kGarden).size() + o.f.calls_to(kCastle).size() + o.f.calls_to(kHomeRun).size(), c.calls);
  }
}

// Mode 1 looks the eye floor up once and, when it raises the eye, a second
// time for the store: each lookup from its own site (the stage functions'
// sites are planted two per stage, 64 bytes in).
TEST(Sub37bCameraObjects, ModeOneLooksTheFloorUpFromItsOwnSites) {
  const struct {
    const char* what;
    u32 stage, function;
    // This index must follow the order of the planted table: three hand-over calls come first,
    // then the castle pair at 3 and 4 and the garden pair at 5 and 6.
    u32 first;  // planted position of the stage function's first site
    f32 floor;
    std::vector<u32> sites;
  } cases[] = {
      {"a raising floor: compared, then fetched again", 5, kGarden, 5, 1e6f, {0, 1}},
      {"a lower floor: compared only", 5, kGarden, 5, -1e6f, {0}},
      {"another stage's own pair", 2, kCastle, 3, 1e6f, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Objects o(1, c.stage, c.floor);
    o.run();
    std::vector<u32> want;
    // A return address is the one after the bl, hence the last 4. The garden pair gives 64 + 20 +
    // 4 = 88 and 92, the castle pair 80 and 84.
    for (const u32 k : c.sites) want.push_back(0x40 + 4 * (c.first + k) + 4);
    EXPECT_EQ(testing::return_offsets(o.f, kUpdateObjects, c.function), want);
  }
}

}  // namespace
}  // namespace korv::game::sub37b
