// The set-up of hurt capsules and chain spheres on the port fixture: the
// fill of one capsule from a descriptor with its store order and the joint
// looked up by the stored part index, the creation-time fill of both arrays
// with the count checks and their reports, and the reset of every capsule
// after a re-initialisation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store8;

// The tests compare whole store sequences, so the order of the writes counts as much as the final
// memory. The Scene builds descriptor tables, block pointers and a part table; the helpers then
// read the same descriptors to predict what a fill must write. One fill pattern is shared by the
// single set-up, the creation and the reset, which differ in what they write around it: the
// counts, the re-initialisation bit in +0x221A and the valid bit of each capsule.
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftColl_8007B320 = 0x8007B320;
constexpr u32 ftColl_8007B4E0 = 0x8007B4E0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kF = 0x80500000, kGObj = 0x80600000;
constexpr u32 kKind = 0x80520000, kCapsuleBlock = 0x80521000, kSphereBlock = 0x80522000;
constexpr u32 kCapsuleDescs = 0x80530000, kSphereDescs = 0x80531000;
constexpr u32 kParts = 0x80540000;

u32 joint(u32 part) { return 0x80A00000 + part * 0x100; }
// Capsules are 0x4C bytes apart. Sixteen of them end at +0x1660, so the row with one too many
// still stays below the sphere count at +0x166C.
u32 capsule(u32 i) { return kF + 0x11A0 + i * 0x4C; }
u32 sphere(u32 i) { return kF + 0x1670 + i * 0x28; }
std::string w(u32 v) { return fmt::format("{:08X}", v); }
std::string at(u32 addr) { return fmt::format("{:08X}: ", addr); }

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_8007B320, {OSReport, kAssert, OSReport, kAssert});
    // Both stubs simply return, so the routine continues after a failed count check and its fill
    // can still be compared.
    f.stub(OSReport);
    f.stub(kAssert);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_u32(kF + 0x10C, kKind);
    f.set_u32(kKind + 0x30, kCapsuleBlock);
    f.set_u32(kKind + 0x2C, kSphereBlock);
    f.set_u32(kCapsuleBlock + 4, kCapsuleDescs);
    f.set_u32(kSphereBlock + 0xC, kSphereDescs);
    f.set_u32(kF + 0x5E8, kParts);
    // Part entries are 16 bytes apart with the joint in the first word, and each part has a
    // different joint address.
    for (u32 n = 0; n < 32; ++n) f.set_u32(kParts + n * 16, joint(n));
    for (u32 i = 0; i < 16; ++i) {
      const u32 d = kCapsuleDescs + i * 40;
      // The part index differs from the descriptor index, so using the wrong one for the joint
      // lookup shows up. Descriptor 7 gives (35 + 3) % 32 = 6 and therefore joint 0x80A00600.
      f.set_u32(d + 0x00, (i * 5 + 3) % 32);
      f.set_u32(d + 0x04, 0x100 + i);
      f.set_u32(d + 0x08, i & 1);
      for (u32 k = 0; k < 6; ++k) f.set_f32(d + 0x0C + 4 * k, f32(i) + 0.125f * f32(k + 1));
      f.set_f32(d + 0x24, 2.0f + f32(i));
    }
    for (u32 i = 0; i < 12; ++i) {
      const u32 e = kSphereDescs + i * 20;
      f.set_u32(e + 0x00, (i * 7 + 1) % 32);
      for (u32 k = 0; k < 3; ++k) f.set_f32(e + 0x04 + 4 * k, -f32(i) - 0.25f * f32(k));
      f.set_f32(e + 0x10, 0.5f + f32(i));
    }
  }
  testing::PortFixture f;
};

// The stores of one capsule's fill from descriptor d, as contiguous runs.
std::vector<std::string> fill_runs(const testing::PortFixture& f, u32 h, u32 d) {
  rt::Cpu& cpu = const_cast<testing::PortFixture&>(f).cpu();
  const u32 part = rt::read32(cpu, d);
  std::string geometry = at(h + 0x04);
  for (u32 k = 0; k < 7; ++k) geometry += w(rt::read32(cpu, d + 0x0C + 4 * k));
  return {at(h + 0x40) + w(part) + w(rt::read32(cpu, d + 4)) + w(rt::read32(cpu, d + 8)), store(h, 0),
          store(h + 0x20, joint(part)), geometry};
}

TEST(Sub27HurtCapsuleSetup, OneCapsuleIsFilledInOrderAndMarksTheReinitialisation) {
  Scene s;
  // Capsule 4 is filled from descriptor 7, so the result cannot depend on the two having the same
  // index.
  const u32 h = capsule(4), d = kCapsuleDescs + 7 * 40;
  s.f.set_u32(h, 2);
  s.f.set_u8(h + 0x24, 0x80 | 0x15);
  s.f.set_u8(kF + 0x221A, 0x41);
  s.f.cpu().regs.gpr[3] = kF;
  s.f.cpu().regs.gpr[4] = h;
  s.f.cpu().regs.gpr[5] = d;
  auto expected = fill_runs(s.f, h, d);
  // The fill sets bit 0x02 and keeps the others: 0x41 becomes 0x43.
  expected.push_back(store8(kF + 0x221A, 0x43));
  EXPECT_EQ(runs(s.f.call(ftColl_HurtboxInit)), expected);
  EXPECT_EQ(rt::read8(s.f.cpu(), h + 0x24), 0x95);  // the world ends stay valid
  EXPECT_TRUE(s.f.calls().empty());
}

TEST(Sub27HurtCapsuleSetup, CreationFillsBothArraysAndChecksTheirCounts) {
  struct Case {
    const char* what;
    u32 capsules, spheres;
    bool capsule_report, sphere_report;
  };
  // The highest accepted counts are 15 capsules and 11 spheres. With 16 or 12 the check reports
  // once, yet all the entries are still expected to be filled.
  const Case cases[] = {
      {"none of either", 0, 0, false, false},       {"a few", 3, 2, false, false},
      {"exactly the limits", 15, 11, false, false}, {"one capsule too many", 16, 1, true, false},
      {"one sphere too many", 1, 12, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kCapsuleBlock, c.capsules);
    s.f.set_u32(kSphereBlock + 8, c.spheres);
    for (u32 i = 0; i < 16; ++i) s.f.set_u8(capsule(i) + 0x24, 0x80);
    s.f.cpu().regs.gpr[3] = kGObj;
    const auto stores = runs(s.f.call(ftColl_8007B320));

    // Each count is stored before its array is filled, and all capsules come before the sphere
    // count.
    std::vector<std::string> expected{store8(kF + 0x119E, u8(c.capsules))};
    for (u32 i = 0; i < c.capsules; ++i)
      for (const std::string& r : fill_runs(s.f, capsule(i), kCapsuleDescs + i * 40)) expected.push_back(r);
    expected.push_back(store8(kF + 0x166C, u8(c.spheres)));
    for (u32 i = 0; i < c.spheres; ++i) {
      const u32 e = kSphereDescs + i * 20;
      const u32 part = rt::read32(s.f.cpu(), e);
      // A sphere is written as part index, joint, then one run of four words taken from its
      // descriptor after the part index.
      expected.push_back(store(sphere(i) + 0x24, part));
      expected.push_back(store(sphere(i) + 0x10, joint(part)));
      expected.push_back(at(sphere(i)) + w(rt::read32(s.f.cpu(), e + 4)) + w(rt::read32(s.f.cpu(), e + 8)) +
                         w(rt::read32(s.f.cpu(), e + 12)) + w(rt::read32(s.f.cpu(), e + 16)));
    }
    EXPECT_EQ(stores, expected);
    // Creation leaves the valid bit as it was, unlike the reset.
    for (u32 i = 0; i < c.capsules; ++i) EXPECT_EQ(rt::read8(s.f.cpu(), capsule(i) + 0x24), 0x80);

    std::vector<testing::StubCall> reports = s.f.calls_to(OSReport);
    std::vector<testing::StubCall> asserts = s.f.calls_to(kAssert);
    const u32 n = u32(c.capsule_report) + u32(c.sphere_report);
    ASSERT_EQ(reports.size(), n);
    ASSERT_EQ(asserts.size(), n);
    // Without a report there is nothing to index; no row fails both checks, so the first report is
    // the only one.
    if (n == 0) continue;
    const bool capsules = c.capsule_report;
    EXPECT_EQ(reports[0].arg(3), capsules ? 0x803C0D1Cu : 0x803C0D34u);
    EXPECT_EQ(reports[0].lr, ftColl_8007B320 + (capsules ? 4u : 12u));
    EXPECT_EQ(asserts[0].arg(3), 0x803C0C74u);
    EXPECT_EQ(asserts[0].arg(4), capsules ? 2249u : 2271u);
    EXPECT_EQ(asserts[0].arg(5), 0x804D3A68u);
    EXPECT_EQ(asserts[0].lr, ftColl_8007B320 + (capsules ? 8u : 16u));
  }
}

TEST(Sub27HurtCapsuleSetup, TheResetRefillsTheFightersCapsulesAndMarksThemStale) {
  for (const u32 count : {0u, 1u, 3u}) {
    SCOPED_TRACE(count);
    Scene s;
    // The descriptor block claims nine capsules while the fighter's byte holds 0, 1 or 3, so a
    // loop over the wrong count would produce extra stores.
    s.f.set_u32(kCapsuleBlock, 9);  // the fighter's own count rules
    s.f.set_u8(kF + 0x119E, u8(count));
    s.f.set_u8(kF + 0x221A, 0x03);
    for (u32 i = 0; i < 4; ++i) {
      s.f.set_u32(capsule(i), 1);
      s.f.set_u8(capsule(i) + 0x24, 0x80 | u8(i));
    }
    s.f.cpu().regs.gpr[3] = kGObj;
    std::vector<std::string> expected;
    for (u32 i = 0; i < count; ++i) {
      for (const std::string& r : fill_runs(s.f, capsule(i), kCapsuleDescs + i * 40)) expected.push_back(r);
      // The reset clears bit 0x80 directly after each capsule's fill and keeps the low bits: 0x82
      // becomes 0x02 for capsule 2.
      expected.push_back(store8(capsule(i) + 0x24, u8(i)));
    }
    // Bit 0x02 is cleared once after the loop, turning 0x03 into 0x01, and this happens with zero
    // capsules too. No store that sets the bit is expected between the fills.
    expected.push_back(store8(kF + 0x221A, 0x01));
    EXPECT_EQ(runs(s.f.call(ftColl_8007B4E0)), expected);
    EXPECT_EQ(rt::read32(s.f.cpu(), capsule(count)), 1u);  // past the count: untouched
    EXPECT_TRUE(s.f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
