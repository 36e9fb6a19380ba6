// The developer trophy viewer's per-frame proc on the port fixture: the
// frame with no model, the hold-off, the stick polls and dead zones (seen
// through the orbit angles and orbit inputs of a quiet frame), the angle
// limits, leaving for the trophy list, the transitions and the frustum save
// with the close-up switch.
#include <gtest/gtest.h>

#include "ty_toy_dev_viewer_fixture.h"

namespace korv::game::ty_toy_dev_viewer {
namespace {

// With the model record at 0 the proc returns before any call. The stores it does make belong to
// its own stack frame, so the test bounds each store address instead of listing the stores.
TEST(TyToyDevViewerFrames, WithoutAModelOnlyTheFrameIsWritten) {
  Viewer v;
  v.f.set_u32(kModelRecord, 0);
  // A deflected stick gives the frame some input it could act on if it went further than the model
  // check.
  v.main_x[0] = 0.9f;
  const mem::WriteLog log = v.run();
  EXPECT_TRUE(v.f.calls().empty());
  const u32 top = testing::kStackTop;
  // Each text begins with the address as eight hex digits, as in "80B0105C: 00000000". The frame
  // reaches 696 bytes below the entry stack pointer. The 8 bytes above it take in the word at top
  // + 4, where a PowerPC callee saves its return address in the caller's frame.
  for (const auto& text : testing::store_texts(log)) {
    const u32 a = std::stoul(text.substr(0, 8), nullptr, 16);
    EXPECT_TRUE(a >= top - 696 && a < top + 8) << text;
  }
  EXPECT_EQ(v.cpu.regs.gpr[1], top);
  EXPECT_EQ(v.word(top + 4), testing::kReturnAddress);
}

// The count acts as an unsigned byte: 0x80 becomes 0x7F and 0xFF becomes 0xFE, and both hold the
// frame off just as 1 does. The full button words on port 0 include Z, X and Start, so a frame
// that ran past the hold-off would make further calls and fail the site list.
TEST(TyToyDevViewerFrames, HoldOffCountsDownAfterTheStickPollsAndEndsTheFrame) {
  for (const u8 count : {u8(1), u8(0x80), u8(0xFF)}) {
    SCOPED_TRACE(count);
    Viewer v;
    v.f.set_u8(kViewer + 96, count);
    v.pressed(0, 0x1FFF);
    v.held(0, 0x1FFF);
    v.main_y[1] = 0.5f;   // S2 finds port 1
    v.c_x[3] = -0.25f;    // S3 finds port 3
    v.c_y[2] = 0.21f;     // S4 finds port 2
    v.run();
    EXPECT_EQ(v.sites(), (std::vector<std::string>{"801677E8@8030B6D4", "801677E8@8030B8F8", "801677E8@8030B9AC"}));
    EXPECT_EQ(v.byte(kViewer + 96), u8(count - 1));
    // The C stick's y poll is the last of the polls and finds port 2, so its write to the port
    // byte is the one that stands.
    EXPECT_EQ(v.byte(kControlling), 2);
  }
}

// Stick values through the polls and dead zones, seen in the orbit angles
// (main stick) and the orbit inputs (C stick) of a quiet frame.
TEST(TyToyDevViewerFrames, StickPollsAndDeadZonesFeedTheAnglesAndTheOrbitInputs) {
  // The stick arrays are indexed by port. The polls field holds the expected port calls in the
  // order main y, C x, C y; main x makes no call even when it finds a port.
  struct Case {
    const char* what;
    f32 mx[4], my[4], cx[4], cy[4];
    std::vector<std::string> polls;
  };
  const f32 nan = std::nanf("");
  // The threshold compare is strict: 0.2 and -0.2 are not found, while 0.21 in the hold-off test
  // is. With no port found, port 3's value is used all the same. The return address names the
  // port: main y found on port 0 gives 8030B69C and each further port adds 0x38, so port 3 gives
  // 8030B744.
  const Case cases[] = {
      {"nothing beyond the threshold: port 3 stands, inside the zone", {0.1f, 0, 0, 0.15f}, {0, 0, 0, -0.2f},
       {0, 0, 0, 0.05f}, {0, 0, 0, 0.2f}, {}},
      {"port 2's main x is found without a call; y by port 0", {0.05f, 0.19f, 0.9f, 0.7f}, {-0.8f, 0, 0, 0},
       {0, 0, 0, 0}, {0, 0, 0, 0}, {"801677E8@8030B69C"}},
      {"values at the threshold and at the zone bounds", {0.2f, 0, 0, 0.275f}, {0, 0, 0, -0.3f},
       {0, 0.6f, 0, 0}, {0, 0, 0, -0.95f}, {"801677E8@8030B744", "801677E8@8030B888", "801677E8@8030B9E4"}},
      {"a NaN is never found and leaves the zone as NaN", {0, 0, 0, nan}, {nan, 0, 0, 0.3f},
       {nan, 0, 0.4f, 0}, {0, 0, 0, 0}, {"801677E8@8030B744", "801677E8@8030B8C0"}},
      {"a value below the zero constant is negated", {0.05f, 0, 0, 0}, {0, 0, -0.5f, 0},
       {-0.6f, 0, 0, 0}, {0.06f, 0, 0, 0}, {"801677E8@8030B70C", "801677E8@8030B850"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    for (int p = 0; p < 4; ++p) {
      v.main_x[p] = k.mx[p];
      v.main_y[p] = k.my[p];
      v.c_x[p] = k.cx[p];
      v.c_y[p] = k.cy[p];
    }
    v.run();
    std::vector<std::string> expected = k.polls;
    expected.insert(expected.end(), kQuietTail.begin(), kQuietTail.end());
    EXPECT_EQ(v.sites(), expected);
    // The expectation repeats the proc's two steps for each of the four values: pick a port's
    // value, then apply the dead zone. The variables carry the names of the registers that hold
    // the results.
    const f64 f30 = dead_zone(poll(k.mx).value), f29 = dead_zone(poll(k.my).value);
    const f64 f28 = dead_zone(poll(k.cx).value), f31 = dead_zone(poll(k.cy).value);
    // This is the start angle minus rate times stick, rounded once. A separate multiply and
    // subtract would round twice and could differ in the last bit. The frame starts from yaw 20.25
    // and pitch 5.5.
    const f64 yaw = ppc::fnmsubs(single(kOrbitRate), f30, 20.25);
    f64 pitch = ppc::fnmsubs(single(kOrbitRate), f29, 5.5);
    // The words are compared as bits because a NaN is not equal to itself, and the NaN row has to
    // match too.
    EXPECT_EQ(rt::read32(v.cpu, kViewer + 28), bits(yaw));
    EXPECT_EQ(rt::read32(v.cpu, kViewer + 24), bits(pitch));
    // The light record keeps its copies one word lower than the viewer does: pitch at 20 and yaw
    // at 24, against 24 and 28.
    EXPECT_EQ(rt::read32(v.cpu, kLight + 24), bits(yaw));
    EXPECT_EQ(rt::read32(v.cpu, kLight + 20), bits(pitch));
    const StubCall& orbit = v.f.calls().back();
    EXPECT_EQ(bits(orbit.farg(1)), bits(ppc::fmuls(single(kCRate), f28)));
    EXPECT_EQ(bits(orbit.farg(2)), bits(ppc::fmuls(single(kCRate), f31)));
  }
}

TEST(TyToyDevViewerFrames, PitchIsClampedAndYawWrapsOncePerFrame) {
  struct Case {
    f32 pitch, yaw, stick_y;
    f32 pitch_after, yaw_after;
  };
  const f32 nan = std::nanf("");
  // Main stick at rest: the angles move by rate times the zero constant.
  const f64 step = ppc::fmuls(single(kOrbitRate), single(kZero));
  // A yaw of -400 gets a single period added, however far out that leaves it. The NaN row passes
  // through because no comparison with NaN holds, so neither clamp nor wrap applies. The last row
  // starts one step above -10 and lands on -10 itself, which must not wrap.
  const Case cases[] = {
      {-70.0f, -400.0f, 0, kPitchMin, f32(ppc::fadds(as_single(-400.0 - step), single(kYawPeriod)))},
      {95.0f, 365.0f, 0, kPitchMax, f32(ppc::fsubs(as_single(365.0 - step), single(kYawPeriod)))},
      {nan, nan, 0, nan, nan},
      {10.0f, -10.0f + f32(step), 0, f32(as_single(10.0 - step)), -10.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pitch);
    Viewer v;
    v.f.set_f32(kViewer + 24, k.pitch);
    v.f.set_f32(kViewer + 28, k.yaw);
    v.run();
    const f32 p = v.f32_at(kViewer + 24), y = v.f32_at(kViewer + 28);
    if (std::isnan(k.pitch_after)) {
      EXPECT_TRUE(std::isnan(p) && std::isnan(y));
    } else {
      EXPECT_EQ(p, k.pitch_after);
      EXPECT_EQ(y, k.yaw_after);
    }
    EXPECT_EQ(rt::read32(v.cpu, kLight + 20), rt::read32(v.cpu, kViewer + 24));
  }
}

TEST(TyToyDevViewerFrames, ZLeavesForTheTrophyListOnlyInTheFreeView) {
  {
    Viewer v;
    v.pressed(2, 0x0410);  // Z with X: the viewer is left, X does nothing
    v.run();
    // Port 2's poll comes first, then the sound with argument 0, then the three calls that leave
    // the viewer. The exact list also proves that the X bit in 0x0410 started nothing.
    EXPECT_EQ(v.sites(), (std::vector<std::string>{"801677E8@8030BB34", "80024030@8030BB68", "80310660@8030BB7C",
                                                   "80390CD4@8030BB84", "803147C4@8030BB88"}));
    EXPECT_EQ(v.f.calls()[1].arg(3), 0u);
    EXPECT_EQ(v.f.calls()[2].arg(3), 1u);
    EXPECT_EQ(v.f.calls()[3].arg(3), kGObj);
  }
  // In a transition the frame only advances it; Z still plays the sound.
  for (const u8 state : {u8(1), u8(3)}) {
    for (const bool z : {false, true}) {
      SCOPED_TRACE(fmt::format("state {} z {}", state, z));
      Viewer v;
      v.view_state(state);
      if (z) v.pressed(0, 0x10);
      v.run();
      // States 1 and 3 call the same transition from different places, so the return address shows
      // which branch ran.
      std::vector<std::string> expected;
      if (z) expected = {"801677E8@8030BAEC", "80024030@8030BB68"};
      expected.push_back(state == 1 ? "80308F04@8030BBA4" : "80308F04@8030BBB8");
      EXPECT_EQ(v.sites(), expected);
      EXPECT_EQ(v.f.calls().back().arg(3), kCamera);
    }
  }
  {  // Z in the close-up: the sound, then the frame goes on.
    Viewer v;
    v.view_state(2);
    v.pressed(3, 0x10);
    v.run();
    std::vector<std::string> expected = {"801677E8@8030BB58", "80024030@8030BB68", "801677E8@8030BC50"};
    expected.insert(expected.end(), kQuietTail.begin(), kQuietTail.end());
    // The late newly-pressed polls find port 3's Z again.
    const auto got = v.sites();
    // The size is checked first because begin() + 3 would otherwise run past the end of a shorter
    // list.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 3),
              std::vector<std::string>(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(v.f.calls_to(kTransition).size(), 0u);
    EXPECT_EQ(v.f.calls_to(kTearDown).size(), 0u);
  }
}

TEST(TyToyDevViewerFrames, XSavesTheFrustumReportsAndSwitchesTheView) {
  struct Case {
    u8 state;
    u8 state_after;
  };
  // States 0 and 2 step on to 1 and 3. The values 5 and 0xF0 have no switch of their own, so they
  // must come through unchanged although the frustum is still saved and reported.
  for (const Case k : {Case{0, 1}, Case{2, 3}, Case{5, 5}, Case{0xF0, 0xF0}}) {
    SCOPED_TRACE(int(k.state));
    Viewer v;
    v.view_state(k.state);
    v.pressed(1, 0x0400);
    const mem::WriteLog log = v.run();
    const auto got = v.sites();
    // Two polls find port 1, the four getters read top, bottom, right and left, and a third poll
    // precedes the report. The save area at kFrustumSave holds the extents in that same getter
    // order.
    const std::vector<std::string> head = {"801677E8@8030BB10", "801677E8@8030BC08", "80369C50@8030BC60", "80369D18@8030BC6C",
                                           "80369EB8@8030BC78", "80369DE4@8030BC84", "801677E8@8030BCD4",
                                           "803456A8@8030BD2C"};
    ASSERT_GE(got.size(), head.size());
    EXPECT_EQ(v.byte(kControlling), 1);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 8), head);
    const StubCall& report = v.f.calls()[7];
    EXPECT_EQ(report.arg(3), 0x803FE578u);
    EXPECT_EQ(report.arg(4), 0x0400u);
    EXPECT_FALSE(report.float_args());
    EXPECT_EQ(v.f32_at(kFrustumSave), kTop);
    EXPECT_EQ(v.f32_at(kFrustumSave + 4), kBottom);
    EXPECT_EQ(v.f32_at(kFrustumSave + 8), kRight);
    EXPECT_EQ(v.f32_at(kFrustumSave + 12), kLeft);
    EXPECT_EQ(v.byte(kViewer + 97), k.state_after);
    EXPECT_EQ(v.word(kViewer + 92), 0u);
    // Keeping just the stores to the three cameras and to viewer offsets 92 and 97 pins their
    // order without tying the test to the stack and the rest of the frame.
    std::vector<std::string> stores;
    for (const auto& t : testing::store_texts(log)) {
      const u32 a = std::stoul(t.substr(0, 8), nullptr, 16);
      if ((a >= kCamA && a < kCamC + 64) || a == kViewer + 92 || a == kViewer + 97) stores.push_back(t);
    }
    if (k.state == 0) {
      // Opening leaves the first camera the mask 00480000 and clears the other two. The state byte
      // is written before the last clear of offset 92.
      EXPECT_EQ(stores, (std::vector<std::string>{"80B0105C: 00000000", "80B02024: 00000000", "80B02020: 00480000",
                                                  "80B02124: 00000000", "80B02120: 00000000", "80B02224: 00000000",
                                                  "80B02220: 00000000", "80B01061: 01", "80B0105C: 00000000"}));
      EXPECT_EQ(got.size(), 8u);  // the frame ends after the switch
    } else if (k.state == 2) {
      EXPECT_EQ(got.size(), 10u);
      EXPECT_EQ(got[8], "80307828@8030BD90");
      EXPECT_EQ(v.f.calls()[8].arg(3), 0u);
      EXPECT_EQ(got[9], "80024030@8030BDD4");
      EXPECT_EQ(v.f.calls()[9].arg(3), 0u);
      // Closing gives each camera its wider mask back, and here the state byte is the very last
      // store, after offset 92 is cleared.
      EXPECT_EQ(stores, (std::vector<std::string>{"80B0105C: 00000000", "80B0105C: 00000000", "80B02024: 00000000",
                                                  "80B02020: 50480000", "80B02124: 00000000", "80B02120: 80000000",
                                                  "80B02224: 00000000", "80B02220: 40000000", "80B0105C: 00000000",
                                                  "80B01061: 03"}));
      EXPECT_EQ(v.word(kCamA + 32), 0x50480000u);
      EXPECT_EQ(v.word(kCamB + 32), 0x80000000u);
      EXPECT_EQ(v.word(kCamC + 32), 0x40000000u);
      for (const u32 a : {kCamA, kCamB, kCamC}) EXPECT_EQ(v.word(a + 36), 0u);
    } else {
      // Other states go on to the X-held phase; the cameras keep their masks.
      EXPECT_EQ(v.word(kCamA + 32), 0xDEADBEEFu);
      // Ending on the orbit call shows that the frame ran on through its tail and did not stop
      // after the report.
      EXPECT_EQ(got.back(), "8030715C@8030E0E8");
    }
  }
}

}  // namespace
}  // namespace korv::game::ty_toy_dev_viewer
