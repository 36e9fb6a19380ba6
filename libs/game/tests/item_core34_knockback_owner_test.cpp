// The knockback an item receives from a hit capsule (the accumulated and
// the set-damage form, single rounding at each step, the cap and a NaN that
// passes it), and the two ways an item takes a new owner and team, on the
// port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::plant;
using sub26_tests::bits;

// The three functions under test. The first takes the item's record and a hit capsule; the other
// two take the object and find the record through +0x2C.
constexpr u32 kKnockback = 0x80270CD8, kOwnerFromCandidates = 0x8027236C, kOwnerFromHit = 0x802723FC;
constexpr u32 kGetTeam = 0x80086EB4, kIsFighter = 0x80086960, kRefreshAttack = 0x8027B1F4;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kAttrs = 0x80A81000, kCommon = 0x80A86000, kHit = 0x80A87000;
constexpr u32 kA = 0x80A88000, kB = 0x80A89000;

// Inputs of one calculation. The capsule's integers are unsigned while total and sum are signed,
// and the cases rely on that difference at the extremes.
struct Knockback {
  u32 growth, set_damage, base;
  i32 total, sum;
  f32 damage, w;
};

// Values planted in the common table at +0xAC, +0xA0, +0xA4, +0xA8 and +0xB0. Most have no exact
// binary form, so a rounding slip shows in the last bit.
constexpr f32 kM = 1.4f, kA0 = 0.1f, kA4 = 0.05f, kS = 13.0f, kBias = 18.0f;

// A model of the formula that must round exactly as the port does. Each fmaf rounds once; writing
// a * b + c instead could round twice and change the last bit.
f32 expected(const Knockback& k, f32 cap) {
  // The bit pattern is that of 0.01f, so a growth of 70 gives a factor of about 0.7.
  const f32 g = std::bit_cast<f32>(0x3C23D70Au) * f32(k.growth);
  f32 t;
  // With total 30, sum 12, damage 7.5 and w 1, s is 42 and t is 4.2 + 15.75 = 19.95. Then 1.4 *
  // 19.95 + 18 is 45.93, and with growth 70 and base 10 the result is about 42.15.
  if (k.set_damage == 0) {
    const f32 s = f32(k.total) + f32(k.sum);
    t = k.w * std::fmaf(kA0, s, kA4 * (k.damage * s));
  } else {
    // The set form ignores total, sum and damage. For 9 it gives 1.3 + 0.05 * 117 = 7.15, which
    // growth 70 and base 10 turn into about 29.61.
    t = k.w * std::fmaf(kS, kA0, kA4 * (kS * f32(k.set_damage)));
  }
  const f32 r = std::fmaf(g, std::fmaf(kM, t, kBias), f32(k.base));
  // A NaN compares false with the cap, so it is returned unchanged; fminf would give the cap
  // instead.
  return r >= cap ? cap : r;
}

struct Scene {
  testing::PortFixture f;
  Scene() {
    f.register_unit("vantor/it/itcoll");
    // The code reaches the common table through the pointer at this fixed address.
    f.set_u32(0x804D6D28, kCommon);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_f32(kCommon + 0xAC, kM);
    f.set_f32(kCommon + 0xA0, kA0);
    f.set_f32(kCommon + 0xA4, kA4);
    f.set_f32(kCommon + 0xA8, kS);
    f.set_f32(kCommon + 0xB0, kBias);
    f.set_u32(kGObj + 0x2C, kItem);
  }
  // The knockback of hit capsule k under the cap.
  f64 knockback(const Knockback& k, f32 cap) {
    f.set_f32(kCommon + 0x9C, cap);
    f.set_f32(kAttrs + 0x1C, k.w);
    f.set_u32(kItem + 0xC9C, u32(k.total));
    f.set_u32(kItem + 0xCA0, u32(k.sum));
    f.set_u32(kHit + 0x24, k.growth);
    f.set_u32(kHit + 0x28, k.set_damage);
    f.set_u32(kHit + 0x2C, k.base);
    f.set_f32(kHit + 0x0C, k.damage);
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kHit;
    f.call(kKnockback);
    return f.cpu().regs.fpr[1].ps0;
  }
};

TEST(ItemCore34Knockback, TheAccumulatedAndTheSetForms) {
  // The extreme rows pin the signedness: 0xFFFFFFFF as growth and base, and 0x80000001 as set
  // damage, count as large positive numbers, while a total of -40 stays negative.
  const Knockback cases[] = {
      {70, 0, 10, 30, 12, 7.5f, 1.0f},       {70, 0, 10, 0, 0, 7.5f, 1.0f},        {133, 0, 3, -40, 5, 2.25f, 1.5f},
      {100, 0, 0, 999, 77, 13.3f, 0.7f},     {70, 9, 10, 30, 12, 7.5f, 1.0f},      {0xFFFFFFFF, 0, 0xFFFFFFFF, 1, 1, 1.0f, 1.0f},
      {55, 0x80000001, 4, 30, 12, 7.5f, 1.25f},
  };
  for (const Knockback& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.growth << " " << k.set_damage << " " << k.total << " " << k.w);
    Scene s;
    // Far above the results of these cases, so the cap plays no part here.
    const f32 cap = 1e30f;
    const f64 got = s.knockback(k, cap);
    EXPECT_EQ(bits(f32(got)), bits(expected(k, cap)));
    // The bit check above narrows the result first; this one also fails if f1 carries more than
    // single precision.
    EXPECT_EQ(got, f64(expected(k, cap)));
  }
}

TEST(ItemCore34Knockback, TheCap) {
  const Knockback k{70, 0, 10, 30, 12, 7.5f, 1.0f};
  const f32 r = expected(k, 1e30f);
  struct Case {
    f32 cap, w;
    bool nan;
  };
  // The caps are the result itself and its two neighbouring floats, so one step decides: just
  // below r the cap is returned, just above it r is. The last row makes the result NaN through w.
  for (const Case& c : {Case{r, 1.0f, false}, Case{std::nextafter(r, 0.0f), 1.0f, false}, Case{std::nextafter(r, 1e9f), 1.0f, false},
                        Case{1.0f, std::nanf(""), true}}) {
    SCOPED_TRACE(c.cap);
    Scene s;
    Knockback with_w = k;
    with_w.w = c.w;
    const f64 got = s.knockback(with_w, c.cap);
    if (c.nan) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, f64(r >= c.cap ? c.cap : r));
    }
  }
}

TEST(ItemCore34Owner, FromTheCandidates) {
  struct Case {
    const char* what;
    u32 first, second;
    u32 owner;
    u8 team;
  };
  // The team is the low byte of what kGetTeam returns: 0x1234 gives 0x34 and 0x5635 gives 0x35.
  // Without a candidate the owner becomes 0 and the team 0xFF.
  const Case cases[] = {{"the first candidate", kA, kB, kA, 0x34},
                        {"the second candidate", 0, kB, kB, 0x35},
                        {"none", 0, 0, 0, 0xFF}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    plant(s.f, kOwnerFromCandidates, {kGetTeam, kGetTeam, kRefreshAttack});
    s.f.stub(kGetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kA ? 0x1234u : 0x5635u; });
    // The refresh may change the owner: the result is read after it.
    s.f.stub(kRefreshAttack, [](rt::Cpu& c) {
      const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
      rt::write32(c, item + 0x518, rt::read32(c, item + 0x518) + 0x10);
    });
    s.f.set_u32(kItem + 0xCEC, k.first);
    s.f.set_u32(kItem + 0xCF0, k.second);
    // An old owner that must be replaced in all three cases, even when there is no candidate.
    s.f.set_u32(kItem + 0x518, 0x77777777);
    s.f.set_u8(kItem + 0x20, 0x11);
    s.f.set_u8(kItem + 0x21, 0x22);
    s.f.cpu().regs.gpr[3] = kGObj;
    s.f.call(kOwnerFromCandidates);
    EXPECT_EQ(rt::read8(s.f.cpu(), kItem + 0x20), k.team);
    // The team is a single byte; a wider store would overwrite this neighbour.
    EXPECT_EQ(rt::read8(s.f.cpu(), kItem + 0x21), 0x22);
    // The stubbed refresh adds 0x10 once, so kA ends as 0x80A88010 and no owner ends as 0x10. The
    // same number in r3 shows the field was read again after the call.
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0x518), k.owner + 0x10);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], k.owner + 0x10);
    const auto team = s.f.calls_to(kGetTeam);
    ASSERT_EQ(team.size(), k.owner ? 1u : 0u);
    if (k.owner) {
      EXPECT_EQ(team[0].arg(3), k.owner);
    }
    const auto refresh = s.f.calls_to(kRefreshAttack);
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].arg(3), kGObj);
  }
}

TEST(ItemCore34Owner, FromTheObjectThatHitIt) {
  // Any non-zero answer counts as a fighter, so 2 and 0x80000000 must act like 1.
  for (const u32 fighter : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(fighter);
    Scene s;
    plant(s.f, kOwnerFromHit, {kIsFighter, kGetTeam});
    s.f.stub(kIsFighter, [fighter](rt::Cpu& c) { c.regs.gpr[3] = fighter; });
    s.f.stub(kGetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0003u; });
    s.f.stub(kRefreshAttack);
    s.f.set_u32(kItem + 0xCFC, kA);
    s.f.set_u32(kItem + 0x518, 0x77777777);
    s.f.cpu().regs.gpr[3] = kGObj;
    s.f.call(kOwnerFromHit);
    EXPECT_EQ(s.f.calls_to(kIsFighter).at(0).arg(3), kA);
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0x518), fighter ? kA : 0u);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], fighter ? kA : 0u);
    EXPECT_EQ(rt::read8(s.f.cpu(), kItem + 0x20), fighter ? 0x03 : 0xFF);
    EXPECT_EQ(s.f.calls_to(kGetTeam).size(), fighter ? 1u : 0u);
    // Unlike the choice from the candidates, this path does not refresh the attack; the stub is
    // there to catch such a call.
    EXPECT_TRUE(s.f.calls_to(kRefreshAttack).empty());
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
