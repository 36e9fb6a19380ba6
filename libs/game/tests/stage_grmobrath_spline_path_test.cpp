// The jungle stage's spline-path object on the port fixture: the path chosen
// by the one draw from the copied table, the start fields in order, the
// joint checks of both functions with their lines, and the drop sound's
// arguments.
#include <gtest/gtest.h>

#include "stage_grmobrath_fixture.h"

namespace korv::game::stage_grmobrath_spline_path_test {
namespace grmobrath_spline_path_test {
namespace {

namespace jf = grmobrath_fixture;
// Checks the path object's on-init and per-frame functions one call at a time, with stubs in place
// of the spline code. Path plants recognisable table words and unusual constants, so every value
// that reaches the record, the joint or a callee can be traced to its source. The tests follow the
// drawn index to the chosen pair of words and the start fields, remove the joint to reach both
// asserts, and set up a single frame whose fall triggers the sound.
constexpr u32 R = jf::kRecord, kPaths = 0x803B7FD4, kSplineAddr = 0x80650000;

struct Path {
  jf::Jungle j;
  Path() {
    for (u32 i = 0; i < 7; ++i) j.f.set_u32(kPaths + 4 * i, 0xC0DE0000 + i);
    // 0.375 and 0.875 replace the usual 0 and 1, so a constant built into the code instead of read
    // from memory would show up.
    j.f.set_f32(jf::kZero, 0.375f);
    j.f.set_f32(jf::kOne, 0.875f);
    j.f.set_f32(0x804DAFCC, -1234.5f);
    j.f.set_f32(0x804DAFD0, 4321.5f);
    j.f.stub(jf::kSpline, [](rt::Cpu& c) { c.regs.gpr[3] = kSplineAddr; });
  }
};

TEST(JungleSplinePath, OnInitTakesTheDrawnPathAndPlacesTheRoot) {
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Path p;
    p.j.randi = {i};
    u32 frame = 0;
    p.j.f.stub(jf::kArcPoint, [&](rt::Cpu& c) {
      // The stub opens no frame of its own, so r1 here is still the stack pointer of the on-init,
      // and its locals can be addressed from it.
      frame = c.regs.gpr[1];
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, jf::bits(1.5f + f32(k)));
    });
    const auto log = p.j.call(jf::kPathInit, {jf::kGObj});
    ASSERT_EQ(p.j.count(jf::kRandi), 1u);
    EXPECT_EQ(p.j.calls(jf::kRandi)[0].arg(3), 3u);
    const auto spline = p.j.calls(jf::kSpline);
    ASSERT_EQ(spline.size(), 1u);
    // Each draw selects two neighbouring words: draw 2 takes words 4 and 5.
    EXPECT_EQ(spline[0].arg(3), 0xC0DE0000 + 2 * i);
    EXPECT_EQ(spline[0].arg(4), 0xC0DE0001 + 2 * i);
    const auto arc = p.j.calls(jf::kArcPoint);
    ASSERT_EQ(arc.size(), 1u);
    // The six copied words start at +0x14 and take 24 bytes, so the point buffer begins right
    // behind them at +0x2C.
    EXPECT_EQ(arc[0].arg(3), frame + 0x2C);
    EXPECT_EQ(arc[0].arg(4), kSplineAddr);
    EXPECT_EQ(arc[0].farg(1), 0.375);
    std::vector<std::string> stores;
    // Keeps only stores whose addresses start with 806001 or 806004, the record fields and the
    // joint position, so that their order can be compared.
    for (const std::string& s : jf::record_stores(log))
      if (s.rfind("806001", 0) == 0 || s.rfind("806004", 0) == 0) stores.push_back(s);
    // 3EC00000 is the planted 0.375, C49A5000 is -1234.5 and 45870C00 is 4321.5. The last three
    // stores are the arc point 1.5, 2.5, 3.5 going into the joint.
    const std::vector<std::string> expected = {"806001C4: 80650000", "806001C8: 3EC00000", "806001D0: 3EC00000",
                                               "806001CC: 3EC00000", "806001D8: C49A5000", "806001DC: 45870C00",
                                               "80600438: 3FC00000", "8060043C: 40200000", "80600440: 40600000"};
    EXPECT_EQ(stores, expected);
    // The table is copied into the frame.
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(rt::read32(p.j.cpu(), frame + 0x14 + 4 * k), 0xC0DE0000 + k);
  }
}

TEST(JungleSplinePath, JointChecks) {
  struct Case {
    const char* what;
    u32 fn, line;
  };
  const Case cases[] = {{"on-init", jf::kPathInit, 916}, {"per frame", jf::kPathProc, 979}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Path p;
    p.j.f.set_u32(jf::kGObj + 0x28, 0);
    // The assertion ends the call by throwing, so the arguments are read from the call log
    // afterwards.
    EXPECT_THROW(p.j.call(k.fn, {jf::kGObj}), jf::Assertion);
    const auto a = p.j.calls(jf::kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), jf::kJointHeader);
    EXPECT_EQ(a[0].arg(4), k.line);
    EXPECT_EQ(a[0].arg(5), jf::kNoJointText);
  }
}

TEST(JungleSplinePath, DropSoundArguments) {
  Path p;
  p.j.f.set_f32(0x804DB008, 0.01f);
  p.j.f.set_f64(0x804DB010, 0.5);
  // The squared probe distance must exceed this value before the object advances, so the position
  // stays at 0.25 and the spline is evaluated once.
  p.j.f.set_f64(0x804DB028, 1.0e30);  // no advance
  p.j.f.set_f32(0x804DB030, 20.0f);
  p.j.f.set_u32(R + 0xC4, kSplineAddr);
  p.j.f.set_f32(R + 0xCC, 0.25f);
  // The highest point is 100 and the drop 20, so the threshold is 80. Going from 90 to 70 crosses
  // it in this frame, which is what sets off the sound.
  p.j.f.set_f32(R + 0xD8, 100.0f);
  p.j.f.set_f32(R + 0xDC, -40.0f);
  p.j.f.set_f32(jf::kRoot + 0x3C, 90.0f);  // previous height, within the drop
  p.j.f.stub(jf::kSplinePoint, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4] + 0, jf::bits(1.0f));
    rt::write32(c, c.regs.gpr[4] + 4, jf::bits(70.0f));
    rt::write32(c, c.regs.gpr[4] + 8, jf::bits(-10.0f));
  });
  p.j.call(jf::kPathProc, {jf::kGObj});
  const auto sp = p.j.calls(jf::kSplinePoint);
  ASSERT_EQ(sp.size(), 1u);
  EXPECT_EQ(sp[0].arg(3), kSplineAddr);
  EXPECT_EQ(sp[0].farg(1), 0.25);
  const auto sound = p.j.calls(jf::kSound);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(sound[0].arg(3), R);
  EXPECT_EQ(sound[0].arg(4), 0u);
  EXPECT_EQ(sound[0].arg(5), 370000u);
  const auto volume = p.j.calls(jf::kVolume);
  ASSERT_EQ(volume.size(), 1u);
  EXPECT_EQ(volume[0].arg(3), R);
  EXPECT_EQ(volume[0].arg(4), 0u);
  // The volume is the planted 0.875 less the ratio of the current depth to the deepest one: 0.875
  // - (-10 / -40) = 0.625.
  EXPECT_EQ(jf::stored(volume[0].farg(1)), jf::stored(ppc::fsubs(0.875f, ppc::fdivs(-10.0f, -40.0f))));
  EXPECT_EQ(p.j.fl(jf::kRoot + 0x28), 0.875f);
}

}  // namespace
}  // namespace grmobrath_spline_path_test
}  // namespace korv::game::stage_grmobrath_spline_path_test
