// Committing the frame's reduced hit on the port fixture: the whole damage
// and its conversion words, the armour, the limit report, the totals, the
// stale-move, tracker and statistics calls of a fighter or item source, and
// the hit effect by element.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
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

// ftColl_8007BE3C is the routine under test. The addresses from OSReport to efSync_Spawn are its
// callees, replaced by recording stubs, so a test sees the order and arguments of the calls but
// none of their effects.
constexpr u32 ftColl_8007BE3C = 0x8007BE3C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 plStale_UpdateStaleMovesFromFighter = 0x8003722C;
constexpr u32 plStale_UpdateStaleMovesFromItem = 0x800373CC;
constexpr u32 ftColl_80076444 = 0x80076444;
constexpr u32 ftColl_8007646C = 0x8007646C;
constexpr u32 pl_8003EB30 = 0x8003EB30;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 cvt_fp2unsigned = 0x803228C0;
constexpr u32 ftColl_80078538 = 0x80078538;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 kHitEffectIds = 0x803C0CAC;

// Each line pairs an object with the data block its word +0x2C points to: the fighter being hit,
// the attacking fighter, an item, and that item's owner.
constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kAGObj = 0x80610000, kA = 0x80508000;
constexpr u32 kIGObj = 0x80620000, kI = 0x80540000;
constexpr u32 kOGObj = 0x80630000, kO = 0x80548000;

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The list follows the order of the routine's call sites, not of distinct functions, so
    // pl_8003EB30 and efSync_Spawn stand in it twice. Dropping a repeat would shift the sites
    // after it.
    engine_smoke::plant_bl_calls(f, ftColl_8007BE3C,
                              {OSReport, kAssert, plStale_UpdateStaleMovesFromFighter, ftColl_80076444, pl_8003EB30,
                               plStale_UpdateStaleMovesFromItem, ftColl_8007646C, ftLib_IsFighter, pl_8003EB30,
                               cvt_fp2unsigned, ftColl_80078538, efSync_Spawn, efSync_Spawn});
    for (u32 t : {OSReport, kAssert, plStale_UpdateStaleMovesFromFighter, plStale_UpdateStaleMovesFromItem,
                  ftColl_80076444, ftColl_8007646C, pl_8003EB30, ftColl_80078538, efSync_Spawn})
      f.stub(t);
    // Reads the member at call time, so a test can change owner_is_fighter after the Scene is
    // built. The captured this also means a Scene must stay where it was constructed.
    f.stub(ftLib_IsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    // The answer ignores the input and has its top bit set, so that reading it as signed would
    // give a negative number in the effect call.
    f.stub(cvt_fp2unsigned, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000009; });
    f.set_f32(0x804D82E0, 0.0f);
    f.set_f32(0x804D82E4, 500.0f);
    // This double is 2^52, the bias PowerPC code subtracts to turn an unsigned word into floating
    // point.
    f.set_f64(0x804D8308, std::bit_cast<f64>(0x4330000000000000ull));
    // Distinct ids from 2000 to 2016, none of which spawns an effect. A plain scene therefore ends
    // with the cvt_fp2unsigned call, and only the element test puts a live id in the table.
    for (u32 e = 0; e < 17; ++e) f.set_u32(kHitEffectIds + 4 * e, 2000 + e);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_u32(kF + 0x00, kGObj);
    f.set_u8(kF + 0x0C, 3);
    // Bit 0x08 reaches pl_8003EB30 as a 1. It is set on the victim and on the item's owner but not
    // on the attacking fighter, so the two kinds of source give different values in r4.
    f.set_u8(kF + 0x221F, 0x08);
    f.set_f32(kF + 0x1838, 21.25f);
    f.set_f32(kF + 0x187C, 66.5f);
    // Index into kHitEffectIds, which is why TheEffectFollowsTheElement rewrites entry 4.
    f.set_u32(kF + 0x188C, 4);
    f.set_u32(kF + 0x1890, 2);
    f.set_u32(kF + 0x1894, kAGObj);
    // The halfword at +0 is the source's kind: 4 takes the fighter path, 6 the item path, and 5,
    // used by later tests, neither.
    f.set_u16(kAGObj + 0x00, 4);
    f.set_u32(kAGObj + 0x2C, kA);
    f.set_u8(kA + 0x0C, 1);
    f.set_u8(kA + 0x2073, 0x73);
    f.set_u16(kIGObj + 0x00, 6);
    f.set_u32(kIGObj + 0x2C, kI);
    // The item's owner. The credit for an item hit goes to this object's data and not to the item.
    f.set_u32(kI + 0x518, kOGObj);
    f.set_u8(kI + 0xD93, 0x93);
    f.set_u32(kOGObj + 0x2C, kO);
    f.set_u8(kO + 0x0C, 2);
    f.set_u8(kO + 0x221F, 0x08);
  }
  // Places the frame's reduced hit in the victim and commits it. The returned write log is kept
  // for conversion_words, so it holds the stores of the latest run only.
  void run(f32 damage) {
    f.set_f32(kF + 0x1898, damage);
    f.cpu().regs.gpr[3] = kGObj;
    log = f.call(ftColl_8007BE3C);
  }
  std::vector<u32> targets() const { return call_targets(f); }
  // The 8-byte stores at the conversion slot r1+0x40 of the frame.
  std::vector<std::string> conversion_words() const {
    std::vector<std::string> out;
    // The routine's frame is 0x68 bytes below the stack top, and the slot sits 0x40 into it.
    const u32 slot = testing::kStackTop - 0x68 + 0x40;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr == slot && e.data.size() == 8) out.push_back(testing::store_texts({e})[0].substr(10));
    return out;
  }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  testing::PortFixture f;
  u32 owner_is_fighter = 1;
  mem::WriteLog log;
};

// The fixture is itself a Scene, so simple tests use its members directly. Tests with several runs
// build local Scenes, which keeps one run's totals and recorded calls out of the next.
class Sub27CommitDamage : public ::testing::Test, public Scene {};

TEST_F(Sub27CommitDamage, AFighterHitIsTakenStaledTrackedCountedAndShown) {
  run(7.9f);
  EXPECT_EQ(targets(), (std::vector<u32>{plStale_UpdateStaleMovesFromFighter, ftColl_80076444, pl_8003EB30,
                                         cvt_fp2unsigned}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kAGObj);
  EXPECT_EQ(c[0].arg(4), kGObj);
  EXPECT_EQ(c[1].arg(3), kAGObj);
  EXPECT_EQ(c[1].arg(4), kGObj);
  // Arguments in order: the attacker's byte +0x0C, its 0x08 flag (clear here), the victim's byte
  // and flag, then the attacker's byte +0x2073.
  EXPECT_EQ(c[2].arg(3), 1u);
  EXPECT_EQ(c[2].arg(4), 0u);
  EXPECT_EQ(c[2].arg(5), 3u);
  EXPECT_EQ(c[2].arg(6), 1u);
  EXPECT_EQ(c[2].arg(7), 0x73u);
  EXPECT_EQ(c[2].farg(1), f64(7.9f));
  EXPECT_EQ(c[3].farg(1), f64(7.9f));
  EXPECT_EQ(rd(kF + 0x1838), bits(21.25f + 7.9f));
  EXPECT_EQ(rd(kF + 0x183C), 7u);
  // 7.9 truncates to 7 in the low word. The slot is written twice because the value is converted
  // once to compare with the old count and once more to store it.
  EXPECT_EQ(conversion_words(), (std::vector<std::string>{"FFF8000000000007", "FFF8000000000007"}));
}

TEST_F(Sub27CommitDamage, TheWholeDamageOfZeroAndOfAFraction) {
  {
    Scene s;
    // A negative start shows that zero damage still raises the count to 0, and does so without any
    // float conversion.
    s.f.set_u32(kF + 0x183C, u32(-4));
    s.run(0.0f);
    EXPECT_EQ(s.rd(kF + 0x183C), 0u);
    EXPECT_TRUE(s.conversion_words().empty());
    EXPECT_EQ(s.f.calls_to(pl_8003EB30).size(), 1u);  // still committed
  }
  {
    Scene s;
    s.run(0.4f);
    // 0.4 truncates to 0, as the conversion word shows, yet a nonzero hit counts as at least 1.
    EXPECT_EQ(s.rd(kF + 0x183C), 1u);
    EXPECT_EQ(s.conversion_words(), (std::vector<std::string>{"FFF8000000000000"}));
  }
  {
    Scene s;
    // The count at +0x183C keeps the largest hit, so 7 does not replace 9.
    s.f.set_u32(kF + 0x183C, 9);
    s.run(7.9f);
    EXPECT_EQ(s.rd(kF + 0x183C), 9u);
  }
}

TEST_F(Sub27CommitDamage, ArmourAbsorbsOrPassesTheRest) {
  {
    Scene s;
    // Bit 0x08 of 0x49 switches the armour on. The other two bits are there to show that they
    // survive. The pool falls from 10 to 6, and a fully absorbed hit adds no damage and makes no
    // calls.
    s.f.set_u8(kF + 0x221C, 0x49);
    s.f.set_f32(kF + 0x1834, 10.0f);
    s.run(4.0f);
    EXPECT_EQ(s.rd(kF + 0x1834), bits(6.0f));
    EXPECT_EQ(rt::read8(s.f.cpu(), kF + 0x221C), 0x49);
    EXPECT_EQ(s.rd(kF + 0x1838), bits(21.25f));
    EXPECT_TRUE(s.f.calls().empty());
  }
  {
    Scene s;
    s.f.set_u8(kF + 0x221C, 0x49);
    s.f.set_f32(kF + 0x1834, 10.0f);
    s.run(12.0f);
    // 10 - 12 = -2: the pool keeps the negative remainder, the 2 that got through becomes the
    // damage, and the armour bit is cleared, turning 0x49 into 0x41.
    EXPECT_EQ(s.rd(kF + 0x1834), bits(-2.0f));
    EXPECT_EQ(s.rd(kF + 0x1898), bits(2.0f));
    EXPECT_EQ(rt::read8(s.f.cpu(), kF + 0x221C), 0x41);
    EXPECT_EQ(s.rd(kF + 0x1838), bits(23.25f));
    // The whole-number count takes the hit as it was before the armour, 12, while the running
    // total and pl_8003EB30 get only the 2 left over.
    EXPECT_EQ(s.rd(kF + 0x183C), 12u);
    EXPECT_EQ(s.f.calls_to(pl_8003EB30)[0].farg(1), 2.0);
  }
}

TEST_F(Sub27CommitDamage, DamageAboveTheLimitIsReported) {
  // The limit is exclusive: exactly 500 passes without a report.
  run(500.0f);
  EXPECT_TRUE(f.calls_to(OSReport).empty());
  Scene s;
  s.run(500.5f);
  const auto r = s.f.calls_to(OSReport);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].arg(3), 0x803C0C58u);
  EXPECT_TRUE(r[0].float_args());
  EXPECT_EQ(r[0].farg(1), 500.5);
  const auto a = s.f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803C0C74u);
  EXPECT_EQ(a[0].arg(4), 183u);
  EXPECT_EQ(a[0].arg(5), 0x804D3A68u);
  // The report does not stop the commit; the full 500.5 is still added.
  EXPECT_EQ(s.rd(kF + 0x1838), bits(21.25f + 500.5f));
}

TEST_F(Sub27CommitDamage, AnItemSourceCountsOnlyForAFighterOwner) {
  // The values 2 and 0x80000000 show that any nonzero answer means a fighter. A test for 1, or for
  // a positive signed number, would fail here.
  for (u32 is_fighter : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(is_fighter);
    Scene s;
    s.owner_is_fighter = is_fighter;
    s.f.set_u32(kF + 0x1894, kIGObj);
    s.run(3.0f);
    std::vector<u32> want{plStale_UpdateStaleMovesFromItem, ftColl_8007646C, ftLib_IsFighter};
    if (is_fighter) want.push_back(pl_8003EB30);
    want.push_back(cvt_fp2unsigned);
    EXPECT_EQ(s.targets(), want);
    const auto& c = s.f.calls();
    EXPECT_EQ(c[0].arg(3), kIGObj);
    EXPECT_EQ(c[0].arg(4), kGObj);
    EXPECT_EQ(c[1].arg(3), kIGObj);
    EXPECT_EQ(c[2].arg(3), kOGObj);
    if (is_fighter) {
      // 2 is the owner's byte +0x0C, and the 0x93 below comes from the item itself, so the credit
      // mixes both objects.
      EXPECT_EQ(c[3].arg(3), 2u);
      EXPECT_EQ(c[3].arg(4), 1u);
      EXPECT_EQ(c[3].arg(5), 3u);
      EXPECT_EQ(c[3].arg(6), 1u);
      EXPECT_EQ(c[3].arg(7), 0x93u);
      EXPECT_EQ(c[3].farg(1), 3.0);
    }
  }
  Scene s;
  // With kind 5 the source calls drop out, but the damage is still added: 21.25 + 3 = 24.25.
  s.f.set_u16(kAGObj, 5);
  s.run(3.0f);
  EXPECT_EQ(s.targets(), (std::vector<u32>{cvt_fp2unsigned}));
  EXPECT_EQ(s.rd(kF + 0x1838), bits(24.25f));
}

TEST_F(Sub27CommitDamage, TheEffectFollowsTheElement) {
  struct Case {
    i32 id;
    u32 target;  // 0: none
    u32 r6;
  };
  // Id 1000 has a routine of its own, the spawned ids differ in whether r6 is the fighter or its
  // field +0x2C, and 1003 shows that lying between two live ids is not enough.
  const Case cases[] = {{1000, ftColl_80078538, 0}, {1001, efSync_Spawn, kF}, {1255, efSync_Spawn, kF},
                        {1005, efSync_Spawn, kF + 0x2C}, {1003, 0, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Scene s;
    // Kind 5 removes the source calls, so the effect call, if there is one, is at index 1, right
    // after the conversion.
    s.f.set_u16(kAGObj, 5);
    s.f.set_u32(kHitEffectIds + 4 * 4, u32(c.id));
    s.run(3.0f);
    std::vector<u32> want{cvt_fp2unsigned};
    if (c.target) want.push_back(c.target);
    EXPECT_EQ(s.targets(), want);
    if (!c.target) continue;
    const auto& e = s.f.calls()[1];
    if (c.target == ftColl_80078538) {
      EXPECT_EQ(e.arg(3), kGObj);
      EXPECT_EQ(e.arg(4), kF + 0x1880);
      EXPECT_EQ(e.arg(5), 2u);
      // The stub's word converted as unsigned: 2147483657 rounds to 2147483648 in single
      // precision. A signed reading would be negative.
      EXPECT_EQ(e.farg(1), f64(f32(0x80000009u)));
      EXPECT_EQ(e.farg(2), 66.5);
    } else {
      EXPECT_EQ(e.arg(3), u32(c.id));
      EXPECT_EQ(e.arg(4), 0u);
      EXPECT_EQ(e.arg(5), kF + 0x1880);
      EXPECT_EQ(e.arg(6), c.r6);
      EXPECT_FALSE(e.float_args());
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
