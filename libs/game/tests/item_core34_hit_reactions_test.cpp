// The item's hit reactions on the port fixture: the damage total's ceiling,
// the reset of the hit state in its store order, the owner takeover with
// the saved hit information and the rescaled hitbox damage under its
// ceiling, and the shield bounce against its angle limit or the plain
// shield hit, each with the kind's callback that may destroy the item.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::kCallback;
using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store16;
using sub26_tests::store8;

constexpr u32 Item_80269CA0 = 0x80269CA0, Item_80269CC4 = 0x80269CC4, Item_80269DC8 = 0x80269DC8,
              Item_80269F14 = 0x80269F14;
// Scene stubs all of these, so no real destruction, conversion or hitbox work happens in the
// tests.
constexpr u32 ftLib_GetTeam = 0x80086EB4, db_80225DD8 = 0x80225DD8, Item_8026A8EC = 0x8026A8EC,
              cvt_fp2unsigned = 0x803228C0, it_80272460 = 0x80272460, it_80274C78 = 0x80274C78;

constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kLogic = 0x80550000, kCommon = 0x80560000;
// The callback's address is planted in slots of the kLogic table by the single cases; an empty
// slot means that the kind has no such callback.
constexpr u32 kCallbackFn = 0x80C00000;
constexpr u32 kAttacker = 0x80650000, kOldOwner = 0x80660000;

// The three answer members steer the stubs and may be set up to the moment run() is called.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/item");
    item_smoke::plant(f, Item_80269F14,
                      {ftLib_GetTeam, db_80225DD8, kCallback, Item_8026A8EC, cvt_fp2unsigned, it_80272460});
    item_smoke::plant(f, Item_80269DC8, {it_80274C78, kCallback, Item_8026A8EC});
    f.stub(ftLib_GetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12345603; });
    f.stub(db_80225DD8);
    f.stub(Item_8026A8EC);
    f.stub(it_80272460);
    // Normally the stub truncates f1 as the real conversion would for these small values. A
    // nonzero converted overrides it, so a test can supply a result no plausible damage would
    // reach.
    f.stub(cvt_fp2unsigned, [this](rt::Cpu& c) { c.regs.gpr[3] = converted ? converted : u32(c.regs.fpr[1].ps0); });
    f.stub(it_80274C78, [this](rt::Cpu& c) { c.regs.gpr[3] = shield_answer; });
    f.stub(kCallbackFn, [this](rt::Cpu& c) { c.regs.gpr[3] = callback_answer; });
    f.set_u32(kGObj + 0x2C, kItem);
    // The item's +0xB8 leads to the table from which the callbacks are fetched.
    f.set_u32(kItem + 0xB8, kLogic);
    f.set_u32(0x804D6D28, kCommon);
    // The shared block holds the ceiling for rescaled damage, 100, at +0xD8, and the degrees added
    // to a right angle for the bounce limit, 10, at +0xE0.
    f.set_u32(kCommon + 0xD8, 100);
    f.set_f32(kCommon + 0xE0, 10.0f);
  }
  // Runs a routine that takes just the GObj, keeps its stores for later checks and returns r3,
  // which is 1 when the item was destroyed.
  u32 run(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    stores = sub26_tests::fighter_stores(f.call(fn));
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
  u32 converted = 0, shield_answer = 0, callback_answer = 0;
  std::vector<std::string> stores;
};

TEST(ItemCore34HitReactions, TheDamageTotalHasACeilingOnly) {
  struct Case {
    i32 before, amount, after;
  };
  // 990 + 9 lands exactly on 999 and needs no correction, while 990 + 20 is cut back. Negative
  // totals pass, as there is no floor. The last row wraps to the lowest negative number, which
  // counts as below the ceiling.
  const Case cases[] = {
      {990, 20, 999}, {990, 9, 999}, {990, 8, 998}, {990, -2000, -1010}, {0x7FFFFFFF, 1, i32(0x80000000)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Scene s;
    s.f.set_u32(kItem + 0xC9C, u32(c.before));
    s.f.cpu().regs.gpr[3] = kItem;
    s.f.cpu().regs.gpr[4] = u32(c.amount);
    const auto stores = sub26_tests::fighter_stores(s.f.call(Item_80269CA0));
    EXPECT_EQ(i32(rt::read32(s.f.cpu(), kItem + 0xC9C)), c.after);
    // The addition is done unsigned because signed overflow is undefined in C++, and the last case
    // depends on the wrap.
    const i32 sum = i32(u32(c.before) + u32(c.amount));
    std::vector<std::string> expected{store(kItem + 0xC9C, u32(sum))};
    // The ceiling is applied after the fact: the raw sum is stored first and 999 overwrites it, so
    // 1010 is followed by 999 in the log.
    if (sum > 999) expected.push_back(store(kItem + 0xC9C, 999));
    EXPECT_EQ(stores, expected);
  }
}

TEST(ItemCore34HitReactions, TheResetClearsTheHitStateInOrder) {
  Scene s;
  // The pattern and the set flag bits make each clearing visible; on zeroed memory the stored flag
  // bytes would not show which bit was taken out.
  for (u32 o = 0xC30; o < 0xD00; o += 4) s.f.set_u32(kItem + o, 0x77777777);
  for (u32 o = 0xDC8; o < 0xDD0; ++o) s.f.set_u8(kItem + o, 0xFF);
  s.run(Item_80269CC4);
  std::vector<std::string> e;
  const auto w = [&](u32 o, u32 v) { e.push_back(store(kItem + o, v)); };
  // Keeps a running copy of the eight flag bytes, since several bits of one byte fall in separate
  // stores. For 0xDCE the log shows 0xFB, then 0xF3, and later 0xF1.
  auto clear = [&, bytes = std::vector<u8>(8, 0xFF)](u32 o, u8 mask) mutable {
    u8& b = bytes[o - 0xDC8];
    b = u8(b & ~mask);
    e.push_back(store8(kItem + o, b));
  };
  for (const u32 o :
       {0xCA0u, 0xCA4u, 0xC94u, 0xCC8u, 0xC34u, 0xC48u, 0xC4Cu, 0xC50u, 0xCCCu, 0xCB8u, 0xC68u, 0xCD0u, 0xCC0u})
    w(o, 0);
  clear(0xDCF, 0x02);
  for (const u32 o : {0xCC4u, 0xCECu, 0xCF0u, 0xCF4u, 0xCF8u, 0xC64u, 0xC90u, 0xCFCu}) w(o, 0);
  // These two fields reset to -1 and not to 0, and the two at +0xC70 and +0xC6C further down reset
  // to 1.0.
  w(0xCB4, 0xFFFFFFFF);
  w(0xC38, 0xFFFFFFFF);
  for (const u32 o : {0xCE8u, 0xCE4u, 0xCE0u, 0xCDCu, 0xCD8u, 0xCD4u}) w(o, 0);
  clear(0xDCE, 0x04);
  clear(0xDCE, 0x08);
  clear(0xDCC, 0x40);
  w(0xC70, bits(1.0f));
  w(0xC6C, bits(1.0f));
  clear(0xDCC, 0x20);
  clear(0xDC9, 0x10);
  w(0xCA8, 0);
  clear(0xDC8, 0x10);
  clear(0xDC8, 0x08);
  clear(0xDCE, 0x02);
  // Comparing the complete list pins the order as well as the values, so swapping two independent
  // clears would also fail.
  EXPECT_EQ(s.stores, e);
  EXPECT_TRUE(s.f.calls().empty());
}

// takes_over and rescales are separate because either half of the routine can be skipped without
// the other.
struct TakeoverCase {
  const char* what;
  u32 kind;
  u8 dcc;
  u32 reflected;  // the Reflected slot
  u32 callback_answer;
  bool takes_over, rescales;
  u32 result;
};

TEST(ItemCore34HitReactions, TheTakeoverHandsTheItemToTheAttacker) {
  // In the byte at +0xDCC, 0x40 blocks the takeover, 0x20 blocks it here for kind 34, and 0x80
  // keeps the hitbox damage. A callback that answers 1 ends the routine before the rescaling. The
  // slot kCallbackFn | 1 still calls kCallbackFn, because a PowerPC indirect branch ignores the
  // two low address bits.
  const TakeoverCase cases[] = {
      {"a plain takeover", 5, 0x00, 0, 0, true, true, 0},
      {"the callback keeps the item", 5, 0x00, kCallbackFn | 1, 0, true, true, 0},
      {"the callback destroys the item", 5, 0x00, kCallbackFn, 1, true, false, 1},
      {"no takeover", 5, 0x40, 0, 0, false, true, 0},
      {"kind 34 keeps its owner", 34, 0x20, 0, 0, false, true, 0},
      {"kind 34 without the bit", 34, 0x00, 0, 0, true, true, 0},
      {"the hitboxes keep their damage", 5, 0x80, 0, 0, true, false, 0},
  };
  for (const TakeoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.callback_answer = c.callback_answer;
    s.f.set_u32(kItem + 0x10, c.kind);
    s.f.set_u8(kItem + 0xDCC, c.dcc);
    s.f.set_u32(kLogic + 0x24, c.reflected);
    s.f.set_u32(kItem + 0x518, kOldOwner);
    s.f.set_u8(kItem + 0x20, 0xEE);
    s.f.set_u32(kItem + 0xC64, kAttacker);
    s.f.set_u32(kItem + 0xC74, 0xC74C74C7);
    s.f.set_bytes(kItem + 0xC78, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    s.f.set_u32(kItem + 0xC88, 0xC88C88C8);
    s.f.set_u16(kItem + 0xC8C, 0xC8C8);
    s.f.set_f32(kItem + 0xC6C, 1.5f);
    // Hitboxes lie 0x13C bytes apart. Only numbers 0 and 2 are switched on; 1 and 3 carry a damage
    // of 90 too, so a missed state check would produce extra calls.
    for (u32 i = 0; i < 4; ++i) {
      const u32 h = kItem + 0x5D4 + 0x13C * i;
      s.f.set_u32(h, i == 0 || i == 2 ? 1 : 0);
      s.f.set_f32(h + 0xC, i == 0 ? 10.0f : 90.0f);
    }
    EXPECT_EQ(s.run(Item_80269F14), c.result);

    std::vector<std::string> expected;
    if (c.takes_over) {
      expected.push_back(store(kItem + 0x518, kAttacker));
      // The team answer 0x12345603 is stored as one byte, leaving 0x03 in place of the 0xEE
      // planted before.
      expected.push_back(store8(kItem + 0x20, 0x03));
    }
    // The call after the takeover must see the new owner; without a takeover it gets the old one.
    const u32 owner = c.takes_over ? kAttacker : kOldOwner;
    // The saved hit information: its contents, whatever the store widths.
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0xD90), 0xC74C74C7u);
    // The bytes 1 to 16 planted at +0xC78 must arrive in the same order, which exposes a swapped
    // or shifted word.
    for (u32 k = 0; k < 16; ++k) EXPECT_EQ(rt::read8(s.f.cpu(), kItem + 0xD94 + k), k + 1);
    EXPECT_EQ(rt::read32(s.f.cpu(), kItem + 0xDA4), 0xC88C88C8u);
    EXPECT_EQ(rt::read16(s.f.cpu(), kItem + 0xDA8), 0xC8C8u);
    ASSERT_GE(s.stores.size(), expected.size());
    // Only the start of the log is compared, since the stores that follow belong to the saved hit
    // information and their widths are left open. The size check before it keeps the iterator
    // range valid.
    EXPECT_EQ(std::vector<std::string>(s.stores.begin(), s.stores.begin() + std::ptrdiff_t(expected.size())), expected);
    if (c.result) {
      EXPECT_EQ(s.stores.back(), store(kItem + 0xD60, 2));
    }

    // Rebuilds the expected call order from the case: the team, the notice of the owner, the
    // callback, the destruction, and then a conversion and a reset for each of the two active
    // hitboxes.
    std::vector<u32> targets;
    if (c.takes_over) targets.push_back(ftLib_GetTeam);
    targets.push_back(db_80225DD8);
    if (c.reflected) targets.push_back(kCallbackFn);
    if (c.result) targets.push_back(Item_8026A8EC);
    if (c.rescales) targets.insert(targets.end(), {cvt_fp2unsigned, it_80272460, cvt_fp2unsigned, it_80272460});
    ASSERT_EQ(sub27_tests::call_targets(s.f), targets);
    for (const testing::StubCall& call : s.f.calls()) {
      if (call.target == ftLib_GetTeam) {
        EXPECT_EQ(call.arg(3), kAttacker);
      } else if (call.target == db_80225DD8) {
        EXPECT_EQ(call.arg(3), kGObj);
        EXPECT_EQ(call.arg(4), owner);
      } else if (call.target == kCallbackFn || call.target == Item_8026A8EC) {
        EXPECT_EQ(call.arg(3), kGObj);
      }
    }
    // The checks below index two conversions and two resets, which exist only when the damage was
    // rescaled.
    if (!c.rescales) continue;
    const auto conversions = s.f.calls_to(cvt_fp2unsigned);
    // The damage is multiplied by 1.5 and 0.99 is added with a single rounding, so the truncation
    // nearly rounds up: 15.99 becomes 15 and 135.99 becomes 135.
    EXPECT_EQ(conversions[0].farg(1), f64(std::fmaf(10.0f, 1.5f, 0.99f)));
    EXPECT_EQ(conversions[1].farg(1), f64(std::fmaf(90.0f, 1.5f, 0.99f)));
    const auto resets = s.f.calls_to(it_80272460);
    EXPECT_EQ(resets[0].arg(3), kItem + 0x5D4);
    EXPECT_EQ(resets[0].arg(4), 15u);
    EXPECT_EQ(resets[0].arg(5), kGObj);
    EXPECT_EQ(resets[1].arg(3), kItem + 0x5D4 + 2 * 0x13C);
    EXPECT_EQ(resets[1].arg(4), 100u);  // 135 is above the ceiling
  }
}

TEST(ItemCore34HitReactions, TheRescaledDamageCeilingIsUnsigned) {
  Scene s;
  // Read as signed this would be -16 and slip under the ceiling of 100; compared unsigned it is
  // far above and is cut to 100.
  s.converted = 0xFFFFFFF0;
  // Bit 0x40 skips the takeover, which plays no part here.
  s.f.set_u8(kItem + 0xDCC, 0x40);
  s.f.set_u32(kItem + 0x5D4, 1);
  s.run(Item_80269F14);
  const auto resets = s.f.calls_to(it_80272460);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0].arg(4), 100u);
}

struct ShieldCase {
  const char* what;
  // Bit 0x04 enables the bounce; with 0x08 also set the angle is neither tested against the limit
  // nor reduced.
  u8 dce;
  u32 coll_mode;
  f32 angle;
  u32 bounced, hit_shield;  // the two slots
  u32 shield_answer, callback_answer;
  std::vector<std::string> stores;
  std::vector<u32> targets;
  u32 result;
};

TEST(ItemCore34HitReactions, AShieldContactBouncesOrHitsTheShield) {
  // Degrees are turned into radians in single precision, so the limit has the very bits the
  // routine must reach. 90 + 10 degrees is about 1.745.
  const f32 k = 3.1415927410125732f / 180.0f;
  const f32 limit = k * (90.0f + 10.0f);
  // Guards the table below: its bounce cases rest on 1.7 lying under the limit.
  ASSERT_LT(1.7f, limit);
  // The quarter turn is subtracted in double precision and rounded once at the end, leaving about
  // 0.129.
  const f32 reduced = f32(f64(1.7f) - 3.141592653589793 / 2.0);
  const u32 cb = kCallbackFn;
  const std::vector<std::string> none;
  // The limit itself no longer bounces, so the comparison is strict. A start of 1.0 gives about
  // -0.571, which is stored and then replaced by 0. An angle of 5.0 is far above the limit and
  // still bounces with the fixed-angle bit. In the row without a bounce callback, the filled
  // shield slot and the answer 1 prove that a bounce never falls through to the shield hit.
  const ShieldCase cases[] = {
      {"a bounce below the limit", 0x04, 1, 1.7f, cb, 0, 0, 0, {store(kItem + 0xC54, bits(reduced))}, {cb}, 0},
      {"a bounce reduced below zero",
       0x04,
       1,
       1.0f,
       cb,
       0,
       0,
       0,
       {store(kItem + 0xC54, bits(f32(1.0 - 3.141592653589793 / 2.0))), store(kItem + 0xC54, 0)},
       {cb},
       0},
      {"a bounce without a callback", 0x04, 1, 1.7f, 0, cb, 1, 0, {store(kItem + 0xC54, bits(reduced))}, {}, 0},
      {"a bounce with a fixed angle", 0x0C, 1, 5.0f, cb, 0, 0, 0, none, {cb}, 0},
      {"the limit itself hits the shield",
       0x04,
       1,
       limit,
       cb,
       cb,
       1,
       0,
       {store(kItem + 0xCA8, 0xC50)},
       {it_80274C78, cb},
       0},
      {"no bounce off the ground", 0x04, 0, 1.7f, 0, cb, 0, 0, none, {it_80274C78, cb}, 0},
      {"a plain shield hit", 0x00, 1, 1.7f, 0, 0, 1, 0, {store(kItem + 0xCA8, 0xC50)}, {it_80274C78}, 0},
      {"the callback destroys the item",
       0x00,
       1,
       1.7f,
       0,
       cb,
       0,
       1,
       {store(kItem + 0xD60, 2)},
       {it_80274C78, cb, Item_8026A8EC},
       1},
      {"a bounce that destroys the item",
       0x04,
       1,
       1.7f,
       cb,
       0,
       0,
       1,
       {store(kItem + 0xC54, bits(reduced)), store(kItem + 0xD60, 2)},
       {cb, Item_8026A8EC},
       1},
  };
  for (const ShieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.shield_answer = c.shield_answer;
    s.callback_answer = c.callback_answer;
    s.f.set_u8(kItem + 0xDCE, c.dce);
    s.f.set_u32(kItem + 0xC0, c.coll_mode);
    s.f.set_f32(kItem + 0xC54, c.angle);
    // The field holds its own offset as a marker. When the shield query answers nonzero, this
    // value must turn up at +0xCA8.
    s.f.set_u32(kItem + 0xC50, 0xC50);
    // The slot at +0x30 serves the bounce and the one at +0x34 the shield hit; mixing them up
    // would call the callback in the wrong rows.
    s.f.set_u32(kLogic + 0x30, c.bounced);
    s.f.set_u32(kLogic + 0x34, c.hit_shield);
    EXPECT_EQ(s.run(Item_80269DC8), c.result);
    EXPECT_EQ(s.stores, c.stores);
    EXPECT_EQ(sub27_tests::call_targets(s.f), c.targets);
    // The shield query, the callback and the destruction all take the GObj, so it must outlive
    // each call before them.
    for (const testing::StubCall& call : s.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
