// The trophy pedestal's three small helpers: the animation attach with its
// lookups (each reading the archive again, none for a zero name), the
// owned-trophy count over ids 0 to 292 with its region, owned and class
// tests (classes 0, 1 and 8 left out, a negative or NaN class counted), and
// the digit display (the digit array copied from guest data, the signed
// digits, the frames by mode).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/records/trophy_pedestal.h"
#include "ty_figupon_call_text.h"
#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_attach_count_digits_test {
namespace {

using namespace ty_figupon_fixture;  // NOLINT: the fixture's names read as the unit's
namespace ct = ty_figupon_call_text;
namespace d = trophy_pedestal::data;

constexpr u32 kJoint = 0x80640000;
constexpr u32 kArchive = 0x80A00000, kArchive2 = 0x80A0F000;

struct TyFiguponAttachLookups : ::testing::Test {
  FiguponFixture fx{{kAttach}};
  TyFiguponAttachLookups() {
    fx.f.set_u32(kData + d::archive, kArchive);
    // Each lookup answers from its symbol and moves the archive on, so a
    // lookup that kept the first archive shows.
    fx.f.stub(kPublicAddress, [this](rt::Cpu& c) {
      const u32 sym = c.regs.gpr[4];
      c.regs.gpr[3] = sym == 0x80B00003 ? 0 : sym + 0x1000;
      fx.f.set_u32(kData + d::archive, c.regs.gpr[3] == 0 ? kArchive2 : fx.word(kData + d::archive) + 0x10);
    });
  }
};

TEST_F(TyFiguponAttachLookups, LooksUpEachNamedAnimationThenAttachesAndRewinds) {
  struct Case {
    const char* what;
    u32 r4, r5, r6;
    std::vector<std::string> lookups;
    std::vector<u32> sites;
    u32 anim, matanim, shapeanim;
  };
  const Case cases[] = {
      {"all three",
       0x80B00000,
       0x80B00001,
       0x80B00002,
       {ct::text(kPublicAddress, {kArchive, 0x80B00000}), ct::text(kPublicAddress, {kArchive + 0x10, 0x80B00001}),
        ct::text(kPublicAddress, {kArchive + 0x20, 0x80B00002})},
       {0, 1, 2},
       0x80B01000,
       0x80B01001,
       0x80B01002},
      {"none", 0, 0, 0, {}, {}, 0, 0, 0},
      {"the material animation alone", 0, 0x80B00001, 0, {ct::text(kPublicAddress, {kArchive, 0x80B00001})}, {1}, 0,
       0x80B01001, 0},
      {"a symbol the archive lacks is passed on as 0",
       0x80B00003,
       0,
       0x80B00002,
       {ct::text(kPublicAddress, {kArchive, 0x80B00003}), ct::text(kPublicAddress, {kArchive2, 0x80B00002})},
       {0, 2},
       0,
       0,
       0x80B01002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx.f.set_u32(kData + d::archive, kArchive);
    fx.f.clear_calls();
    fx.run(kAttach, {kJoint, c.r4, c.r5, c.r6});
    std::vector<std::string> calls = c.lookups;
    calls.push_back(ct::text(kAddAnim, {kJoint, c.anim, c.matanim, c.shapeanim}));
    calls.push_back(ct::text(kReqAnim, {kJoint}, {0.0f}));
    EXPECT_EQ(ct::texts(fx.f), calls);
    std::vector<u32> sites;
    for (const u32 k : c.sites) sites.push_back(fx.site(kAttach, kPublicAddress, k));
    EXPECT_EQ(testing::return_offsets(fx.f, kAttach, kPublicAddress), sites);
  }
}

// The owned count: trophy t excluded by the region when t % 7 == 3, not
// owned when t % 5 == 1, its class one of the floats below by t % 11.
const f64 kClasses[] = {8.0, 0.0, 1.0, 1.9, -1.0, 9.0, 2.0, 7.99, std::numeric_limits<f64>::quiet_NaN(), 8.5, -0.5};

struct TyFiguponOwnedTrophies : ::testing::Test {
  FiguponFixture fx{{kOwned}};
  TyFiguponOwnedTrophies() {
    fx.f.stub(kRegionAllows, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 7 == 3 ? 0 : 0x100; });
    fx.f.stub(kOwnedCount, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 5 == 1 ? 0 : 0x200; });
    fx.f.stub(kTrophyProperty, [](rt::Cpu& c) {
      const f64 v = kClasses[c.regs.gpr[3] % 11];
      c.regs.fpr[1] = {v, v};
    });
  }
};

TEST_F(TyFiguponOwnedTrophies, CountsOwnedAllowedTrophiesOutsideClassesZeroOneAndEight) {
  fx.f.cpu().regs.gpr[30] = 0x30303030;
  fx.f.cpu().regs.gpr[31] = 0x31313131;
  fx.run(kOwned);
  u32 count = 0;
  std::vector<u32> allowed_asked, owned_asked, property_asked;
  for (u32 t = 0; t < 293; ++t) {
    allowed_asked.push_back(t);
    if (t % 7 == 3) continue;
    owned_asked.push_back(t);
    if (t % 5 == 1) continue;
    property_asked.push_back(t);
    const f64 cls = kClasses[t % 11];
    const u32 k = std::isnan(cls) ? 0x80000000u : u32(i32(cls));
    if (k != 8 && k > 1) ++count;
  }
  EXPECT_EQ(fx.f.cpu().regs.gpr[3], count);
  const auto ids = [&](u32 target) {
    std::vector<u32> out;
    for (const testing::StubCall& c : fx.calls_to(target)) out.push_back(c.arg(3));
    return out;
  };
  EXPECT_EQ(ids(kRegionAllows), allowed_asked);
  EXPECT_EQ(ids(kOwnedCount), owned_asked);
  EXPECT_EQ(ids(kTrophyProperty), property_asked);
  for (const testing::StubCall& c : fx.calls_to(kTrophyProperty)) {
    EXPECT_EQ(c.arg(4), 6u);
    EXPECT_EQ(c.lr, 0x80314B9Cu);
  }
  for (const testing::StubCall& c : fx.calls_to(kRegionAllows)) EXPECT_EQ(c.lr, 0x80314B78u);
  for (const testing::StubCall& c : fx.calls_to(kOwnedCount)) EXPECT_EQ(c.lr, 0x80314B88u);
  // The saved registers come back; r0 holds the saved LR.
  EXPECT_EQ(fx.f.cpu().regs.gpr[30], 0x30303030u);
  EXPECT_EQ(fx.f.cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(fx.f.cpu().regs.gpr[0], testing::kReturnAddress);
  EXPECT_EQ(fx.f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(TyFiguponOwnedTrophies, TheLastTrophyExaminedIs292) {
  // Only trophy 292 owned, of class 2.
  fx.f.stub(kRegionAllows, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  fx.f.stub(kOwnedCount, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 292 ? 1 : 0; });
  fx.f.stub(kTrophyProperty, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  fx.run(kOwned);
  EXPECT_EQ(fx.f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(fx.calls_to(kRegionAllows).size(), 293u);
  EXPECT_EQ(fx.calls_to(kRegionAllows).back().arg(3), 292u);
}

constexpr u32 kDigitArray = 0x1C;  // in the 96-byte frame

struct TyFiguponDigitJoints : ::testing::Test {
  FiguponFixture fx{{kDigits}};
  TyFiguponDigitJoints() {
    // Digit 3 keeps the copied 7; the others are cleared.
    for (u32 i = 0; i < 4; ++i) fx.f.set_u32(kDigitInit + 4 * i, i == 3 ? 7 : 0x11111111 * (i + 1));
  }
};

TEST_F(TyFiguponDigitJoints, SetsEachDigitJointToItsFrame) {
  struct Case {
    const char* what;
    u32 value, first, count, mode;
    std::vector<f32> frames;
  };
  const Case cases[] = {
      {"7 on the level display", 7, 6, 2, 0, {7.0f, 0.0f}},
      {"999 on the percentage display", 999, 9, 3, 2, {9.0f, 9.0f, 9.0f}},
      {"5 on the counter display (mode 1)", 5, 3, 3, 1, {25.0f, 0.0f, 0.0f}},
      {"12 in mode 1", 12, 3, 2, 1, {40.0f, 45.0f}},
      {"zero", 0, 9, 3, 2, {0.0f, 0.0f, 0.0f}},
      {"10 splits into two digits", 10, 6, 2, 0, {0.0f, 1.0f}},
      {"9 is one digit", 9, 6, 2, 0, {9.0f, 0.0f}},
      {"1234 on four joints", 1234, 3, 4, 0, {4.0f, 3.0f, 2.0f, 1.0f}},
      {"digit 3 keeps the copied value", 5, 3, 4, 0, {5.0f, 0.0f, 0.0f, 7.0f}},
      {"a negative value gives a negative digit", 0xFFFFFFF9, 6, 2, 0, {-7.0f, 0.0f}},
      {"a negative digit in mode 1", 0xFFFFFFF9, 6, 2, 1, {85.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fx.f.clear_calls();
    fx.f.cpu().regs.gpr[7] = 0x77777777;
    fx.run(kDigits, {c.value, c.first, c.count, c.mode});
    std::vector<std::string> calls;
    for (u32 i = 0; i < c.count; ++i) {
      const u32 k = c.first + i;
      calls.push_back(ct::text(kReqAnim, {joint_at(k)}, {c.frames[i]}));
      calls.push_back(ct::text(kSetRate, {aobj_at(k)}, {1.0f}));
      calls.push_back(ct::text(kAnim, {joint_at(k)}));
    }
    EXPECT_EQ(ct::texts(fx.f), calls);
  }
}

TEST_F(TyFiguponDigitJoints, ACountOfZeroOnlyFillsTheDigitArray) {
  const u32 frame = testing::kStackTop - 96;
  std::vector<std::string> array_stores;
  for (const std::string& s : testing::store_texts(fx.run_logged(kDigits, {42, 6, 0, 0}))) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (a >= frame + kDigitArray && a < frame + kDigitArray + 16) array_stores.push_back(s);
  }
  std::vector<std::string> want;
  for (u32 i = 0; i < 16; ++i) {
    const u32 b = i >= 12 ? (i == 15 ? 7 : 0) : (0x11 * (i / 4 + 1));
    want.push_back(fmt::format("{:08X}: {:02X}", frame + kDigitArray + i, b));
  }
  for (const u32 off : {0x24u, 0x20u, 0x1Cu}) want.push_back(fmt::format("{:08X}: 00000000", frame + off));
  // The value is split all the same, least significant digit first.
  want.push_back(fmt::format("{:08X}: 00000002", frame + 0x1C));
  want.push_back(fmt::format("{:08X}: 00000004", frame + 0x20));
  EXPECT_EQ(array_stores, want);
  EXPECT_TRUE(fx.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::ty_figupon_attach_count_digits_test
