// The reactions of a fighter to an item's attack capsule on the port fixture:
// the reflect bubble (too strong or reflected, with the attack identity
// taken over and the side of the contact), the shield (the item's shield
// hit, bounce off or at the fixed angle, the fighter's shield damage, owner
// and largest hit) and the clash of an item attack with a fighter attack
// (the margin from each side, the group's victim tables, the recoil and the
// midpoint of the effects).
#include <gtest/gtest.h>

#include <algorithm>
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
using sub26_tests::store;
using sub26_tests::store16;
using sub26_tests::store8;

// The first three addresses are the functions under test and get called; the other six are
// callees, which Scene replaces with stubs so that their arguments, order and return addresses can
// be checked.
constexpr u32 ftColl_80077464 = 0x80077464;
constexpr u32 ftColl_80077688 = 0x80077688;
constexpr u32 ftColl_80077970 = 0x80077970;
constexpr u32 it_8026FAC4 = 0x8026FAC4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 lbColl_80008688 = 0x80008688;

constexpr u32 kClashFlags = 0x804D6560;
constexpr u32 kF = 0x80500000, kFGObj = 0x80600000;
constexpr u32 kI = 0x80540000, kIGObj = 0x80640000;
// The item's capsule lies inside the item, so anything written through kH shows up in the store
// logs as an address in the item's block.
constexpr u32 kH = kI + 0x5D4;
// The fighter's capsules are 0x138 bytes apart from +0x914, and this is index 2. The clash test
// relies on that index when it expects flag bytes 0 and 2 to be cleared.
constexpr u32 kC = kF + 0x914 + 2 * 0x138;  // the fighter's clashing capsule
constexpr u32 kV = 0x80550000;              // the shield contact vector
constexpr u32 kCommonData = 0x80520000, kItemCommon = 0x80530000;
constexpr u32 kOwnerGObj = 0x80650000, kOwner = 0x80560000;

// A NaN makes every ordered comparison false, so the NaN cases below show which way round a
// function compares and where the unordered case ends up.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Gives the eight hex digits of a float's bits without an address, for joining into the text of a
// run of contiguous stores.
std::string word(f32 v) { return fmt::format("{:08X}", bits(v)); }

// The return address is part of the check because the same callee is reached from different
// functions and sites: a call with the right arguments from the wrong site fails here.
void expect_item_call(const testing::StubCall& call, u32 kind, u32 lr) {
  EXPECT_EQ(call.target, it_8026FAC4);
  EXPECT_EQ(call.arg(3), kI);
  EXPECT_EQ(call.arg(4), kH);
  EXPECT_EQ(call.arg(5), kind);
  EXPECT_EQ(call.arg(6), kF);
  EXPECT_EQ(call.arg(7), 0u);
  EXPECT_EQ(call.lr, lr);
}

class Scene {
 public:
  // plant_bl_calls lays out each function's calls in site order, and site number i, counted from
  // 0, returns to the function's start + 4 * (i + 1). The lists must therefore keep the order of
  // the sites, and a callee with two sites, such as efSync_Spawn in the clash, must be listed
  // twice.
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_80077464, {it_8026FAC4});
    engine_smoke::plant_bl_calls(f, ftColl_80077688, {it_8026FAC4, cosf, sinf, ftLib_IsFighter, efSync_Spawn});
    engine_smoke::plant_bl_calls(f, ftColl_80077970, {lbColl_80008688, efSync_Spawn, it_8026FAC4, efSync_Spawn});
    f.stub(it_8026FAC4);
    // The stubs read the members when they are called, so a test can change an answer after
    // construction. They capture this, so a Scene has to stay at the address where it was built.
    f.stub(cosf, [this](rt::Cpu& c) { c.regs.fpr[1] = {cos_answer, cos_answer}; });
    f.stub(sinf, [this](rt::Cpu& c) { c.regs.fpr[1] = {sin_answer, sin_answer}; });
    f.stub(ftLib_IsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    f.stub(efSync_Spawn);
    f.stub(lbColl_80008688, [this](rt::Cpu& c) { c.regs.gpr[3] = entered; });
    f.set_u32(0x804D6554, kCommonData);
    f.set_u32(0x804D6D28, kItemCommon);
    // This is the speed threshold of the item's side value: below 2.0 in size the place decides,
    // from 2.0 on the sign of the speed does.
    f.set_f32(kItemCommon + 0xD4, 2.0f);
    f.set_u32(kF + 0x00, kFGObj);
    f.set_u32(kI + 0x04, kIGObj);
    // By default the item rests at x = 4 with the fighter at x = 10, so every rule that goes by
    // place sees the item on the left unless a test moves it.
    f.set_f32(kF + 0xB0, 10.0f);
    f.set_f32(kI + 0x4C, 4.0f);
    f.set_f32(kI + 0x40, 0.0f);
    f.set_u32(kI + 0x518, kOwnerGObj);
    f.set_u32(kOwnerGObj + 0x2C, kOwner);
  }
  // The three functions take the item, its capsule and the fighter in r3 to r5. Only the shield
  // and the clash use r6, for the contact vector or the fighter's capsule, and the shield alone is
  // given a value in f1. Bit 6 of CR starts out set so that the float_args() checks can notice a
  // call that fails to clear it.
  mem::WriteLog call(u32 fn, u32 r6 = 0, f64 f1 = 0.0) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kI;
    c.regs.gpr[4] = kH;
    c.regs.gpr[5] = kF;
    c.regs.gpr[6] = r6;
    c.regs.fpr[1] = {f1, f1};
    c.regs.cr = 0x02000000;  // the variadic calls must clear bit 6
    return f.call(fn);
  }
  testing::PortFixture f;
  f64 cos_answer = 0.75, sin_answer = 0.625;
  u32 owner_is_fighter = 1;
  u32 entered = 1;
};

// The side the fighter keeps of an item's contact with its reflect bubble:
// the item's speed decides, or at rest its place.
TEST(Sub27ItemReflect, TheSideOfTheContactFollowsTheSpeedOrThePlace) {
  struct Case {
    const char* what;
    f32 speed, item_x;
    f32 side;
  };
  // The moving and NaN cases put the item where the place rule would give the opposite answer. At
  // speed 0.5 and x = 4 the place would give 1.0, but -1.0 is expected. NaN is not equal to zero,
  // so it takes the speed rule, and as it is not above zero either it gives 1.0. -0.0 equals zero
  // and counts as rest.
  const Case cases[] = {
      {"at rest, to the right", 0.0f, 12.0f, -1.0f},
      {"at rest, level", 0.0f, 10.0f, 1.0f},
      {"at rest (-0.0), to the right", -0.0f, 12.0f, -1.0f},
      {"moving to +x", 0.5f, 4.0f, -1.0f},
      {"moving to -x", -0.5f, 12.0f, 1.0f},
      {"NaN speed", kNaN, 12.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_f32(kI + 0x40, c.speed);
    s.f.set_f32(kI + 0x4C, c.item_x);
    // Damage 3 against a limit of 100 takes the reflected path; the recorded path is covered for
    // the side by the next test.
    s.f.set_u32(kF + 0x1A30, 100);
    s.f.set_f32(kH + 0x0C, 3.0f);
    s.call(ftColl_80077464);
    EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0x1A2C), bits(c.side));
  }
}

TEST(Sub27ItemReflect, AnAttackAboveTheLimitIsRecordedNotReflected) {
  struct Case {
    const char* what;
    f32 damage;
    i32 limit;
    u8 flags41;
    i32 c34, c4c;
    std::vector<std::string> item_stores;  // before the side and the fighter's fields
    u32 recorded;
  };
  // The damage is truncated before it meets the limit: 12.7 becomes 12, which is above 11. A
  // nonzero damage below 1 counts as 1, while 0.0 stays 0. The last case needs signed comparisons
  // twice, for 0 above the limit -1 and for 0 above the stored -5.
  const Case cases[] = {
      {"raises +0xC34", 12.7f, 11, 0x00, 5, 3, {store(kI + 0xC34, 12)}, 12},
      {"bit 0x04 raises only +0xC4C", 12.7f, 11, 0x04, 5, 3, {store(kI + 0xC4C, 12)}, 12},
      {"bit 0x04, +0xC4C already larger", 12.7f, 11, 0x04, 5, 20, {}, 12},
      {"+0xC34 equal stays", 12.7f, 11, 0x00, 12, 3, {}, 12},
      {"0.5 counts as 1 above a limit of 0", 0.5f, 0, 0x00, 0, 0, {store(kI + 0xC34, 1)}, 1},
      {"0.0 above a negative limit", 0.0f, -1, 0x00, -5, 0, {store(kI + 0xC34, 0)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_f32(kH + 0x0C, c.damage);
    s.f.set_u32(kF + 0x1A30, u32(c.limit));
    s.f.set_u8(kH + 0x41, c.flags41);
    s.f.set_u32(kI + 0xC34, u32(c.c34));
    s.f.set_u32(kI + 0xC4C, u32(c.c4c));
    const auto stores = data_stores(s.call(ftColl_80077464));
    std::vector<std::string> expected = c.item_stores;
    expected.push_back(store(kI + 0xC68, bits(-1.0f)));  // the fighter is to the right
    // The fighter's record does not depend on the item's: when the item already holds 12 or 20 and
    // stores nothing, the 12 is still written here.
    expected.push_back(store(kF + 0x1A3C, c.recorded));
    expected.push_back(store(kF + 0x1A2C, bits(1.0f)));  // at rest, item to the left
    EXPECT_EQ(stores, expected);
    ASSERT_EQ(s.f.calls().size(), 1u);
    expect_item_call(s.f.calls()[0], 7, ftColl_80077464 + 4);
  }
}

TEST(Sub27ItemReflect, AReflectedItemTakesOverTheReflector) {
  struct Case {
    const char* what;
    u8 flags2218;
    u8 dcc_before;
    std::vector<u8> dcc_stores;
  };
  // Bit 0x04 of the fighter's flags is copied into bit 0x20 of the item's byte, set or cleared,
  // with one store. Bit 0x08 then adds bit 0x40 in a second store, but when clear it leaves that
  // bit alone. From 0x01 with 0x0C this gives 0x21, then 0x61; from 0x61 with 0x00 only 0x41.
  const Case cases[] = {
      {"both flags", 0x0C, 0x01, {0x21, 0x61}},
      {"bit 0x20 cleared, bit 0x40 kept", 0x00, 0x61, {0x41}},
      {"only bit 0x08", 0x08, 0x20, {0x00, 0x40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_f32(kH + 0x0C, 11.9f);  // d = 11, the limit itself reflects
    s.f.set_u32(kF + 0x1A30, 11);
    s.f.set_u32(kI + 0xC34, 0x3434);
    s.f.set_f32(kI + 0x40, 0.5f);
    s.f.set_f32(kF + 0x1A34, 1.25f);
    s.f.set_f32(kF + 0x1A38, -2.5f);
    s.f.set_u8(kF + 0x2218, c.flags2218);
    s.f.set_u8(kI + 0xDCC, c.dcc_before);
    // The 26 bytes from +0x2070 to +0x2089 must arrive at the item's +0xC74 in the same layout.
    // The values differ from field to field, so a skipped or misplaced part shows in the run.
    s.f.set_u32(kF + 0x2070, 0x20702070);
    s.f.set_bytes(kF + 0x2074, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    s.f.set_u32(kF + 0x2084, 0x20842084);
    s.f.set_u16(kF + 0x2088, 0x2088);
    const auto stores = runs(s.call(ftColl_80077464));
    std::vector<std::string> expected{
        store(kI + 0xC64, kFGObj),
        "80540C74: 20702070"
        "0102030405060708"
        "090A0B0C0D0E0F10"
        "20842084"
        "2088",
        "80540C68: " + word(-1.0f) + word(1.25f) + word(-2.5f),
    };
    for (const u8 b : c.dcc_stores) expected.push_back(store8(kI + 0xDCC, b));
    expected.push_back(store(kF + 0x1A2C, bits(-1.0f)));
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(rt::read32(s.f.cpu(), kI + 0xC34), 0x3434u);
    EXPECT_EQ(rt::read8(s.f.cpu(), kI + 0xDCC), c.dcc_stores.back());
  }
}

// The base state is a hit of 7 that beats both the item's recorded 2 and the fighter's largest 1.
// The shield damage grows from 40 by 7 plus the bonus of 3 to 50. Tests override single fields
// after construction, so changing a value here moves the expectations of several tests.
struct ShieldScene : Scene {
  ShieldScene() {
    f.set_f32(kH + 0x0C, 7.5f);  // d = 7
    f.set_u32(kH + 0x30, 0x30);
    f.set_u32(kH + 0x34, 3);
    f.set_u8(kH + 0x42, 0x18);
    f.set_f32(kH + 0x64, 1.0f);
    f.set_u32(kI + 0xC34, 2);
    f.set_f32(kI + 0x40, -3.0f);  // fast, to -x: the sign rule gives -1.0
    f.set_f32(kV + 0, -0.25f);
    f.set_f32(kV + 4, 0.5f);
    f.set_f32(kV + 8, 0.125f);
    f.set_f32(kF + 0x19B8, 0.375f);
    f.set_u32(kF + 0x19A0, 40);
    f.set_u32(kF + 0x19A4, 1);
    f.set_u8(kF + 0x221F, 0x41);
    f.set_u8(kF + 0x221B, 0x00);
    f.set_u8(kOwner + 0x0C, 3);
    f.set_u8(kOwner + 0x221F, 0x08);
    f.set_f32(kCommonData + 0x2D0, 30.0f);
  }
  std::vector<std::string> run(f32 value = 0.8125f) { return data_stores(call(ftColl_80077688, kV, value)); }
};

// Builds the fighter's stores in the order they must occur, for an owner that is a fighter and a
// shield value of 0.375. Pass largest = 0 when the hit does not beat the recorded one: the four
// stores tied to it then drop out. The largest hit is the plain damage of 7, without the bonus
// that goes into the sum.
std::vector<std::string> fighter_shield_stores(u32 sum, u32 largest) {
  std::vector<std::string> out{store(kF + 0x19A0, sum), store(kF + 0x19BC, 3), store8(kF + 0x221F, 0x43)};
  if (largest) {
    out.push_back(store(kF + 0x19A4, largest));
    out.push_back(store(kF + 0x19AC, bits(-1.0f)));
    out.push_back(store(kF + 0x19B0, 0x30));
    out.push_back(store(kF + 0x19A8, kIGObj));
  }
  out.push_back(store(kF + 0x1964, bits(0.375f)));
  return out;
}

TEST(Sub27ItemShield, AShieldHitBouncesTheItemAlongTheContactVector) {
  ShieldScene s;
  // Contiguous stores read as one run, so the vector's copy reads the same
  // whatever its store widths.
  const auto stores = runs(s.call(ftColl_80077688, kV, 0.8125));
  // The contact value from f1 comes first in the run at +0xC54, followed by the three vector
  // components. On the fighter, +0x19A8 is written after +0x19B0, so it stands as its own entry
  // although it lies right before +0x19AC.
  const std::vector<std::string> expected{
      store(kI + 0xC50, 7),
      store8(kI + 0xDCE, 0x04),
      store(kI + 0xCF4, kFGObj),
      store(kI + 0xCB8, bits(-1.0f)),
      "80540C54: " + word(0.8125f) + word(-0.25f) + word(0.5f) + word(0.125f),
      store(kI + 0xCC0, bits(0.375f)),
      store(kF + 0x19A0, 50),
      store(kF + 0x19BC, 3),
      store8(kF + 0x221F, 0x43),
      store(kF + 0x19A4, 7),
      "805019AC: " + word(-1.0f) + "00000030",
      store(kF + 0x19A8, kIGObj),
      store(kF + 0x1964, bits(0.375f)),
  };
  EXPECT_EQ(stores, expected);
  EXPECT_EQ(call_targets(s.f), (std::vector<u32>{it_8026FAC4, ftLib_IsFighter, efSync_Spawn}));
  expect_item_call(s.f.calls()[0], 1, ftColl_80077688 + 4);
  // The cosine and sine sites at +8 and +12 are passed over on this path, so the owner query and
  // the effect return to +16 and +20.
  EXPECT_EQ(s.f.calls()[1].lr, ftColl_80077688 + 16);
  EXPECT_EQ(s.f.calls()[2].lr, ftColl_80077688 + 20);
}

TEST(Sub27ItemShield, TheFixedAngleBouncesByTheShieldAngle) {
  struct Case {
    const char* what;
    f32 vx;
    f32 bounce_x;
  };
  // The stubbed cosine of 0.75 keeps its sign only when the contact's x is at least zero. Zero
  // therefore gives 0.75, while NaN fails that comparison and gives -0.75 like a negative x.
  const Case cases[] = {{"negative x", -0.25f, -0.75f}, {"zero x", 0.0f, 0.75f}, {"NaN x", kNaN, -0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShieldScene s;
    s.f.set_u8(kF + 0x221B, 0x40);
    s.f.set_f32(kV, c.vx);
    // With a shield value of zero, neither the item's +0xCC0 nor the fighter's +0x1964 is written,
    // so both are absent from the expected list.
    s.f.set_f32(kF + 0x19B8, 0.0f);
    const auto stores = s.run();
    const std::vector<std::string> expected{
        store(kI + 0xC50, 7),
        store8(kI + 0xDCE, 0x04),
        store(kI + 0xCF4, kFGObj),
        store(kI + 0xCB8, bits(-1.0f)),
        store(kI + 0xC54, 0),
        store(kI + 0xC58, bits(c.bounce_x)),
        store(kI + 0xC5C, bits(0.625f)),
        store(kI + 0xC60, 0),
        store8(kI + 0xDCE, 0x0C),
        store(kF + 0x19A0, 50),
        store(kF + 0x19BC, 3),
        store8(kF + 0x221F, 0x43),
        store(kF + 0x19A4, 7),
        store(kF + 0x19AC, bits(-1.0f)),
        store(kF + 0x19B0, 0x30),
        store(kF + 0x19A8, kIGObj),
    };
    EXPECT_EQ(stores, expected);
    // The angle of 30 degrees comes from the common data and is turned into radians in single
    // precision, then widened for the call. The checks compare bits, so a product kept in double
    // precision may fail them.
    const f32 theta = 0.017453292f * 30.0f;
    const auto cos_calls = s.f.calls_to(cosf);
    const auto sin_calls = s.f.calls_to(sinf);
    ASSERT_EQ(cos_calls.size(), 1u);
    ASSERT_EQ(sin_calls.size(), 1u);
    EXPECT_EQ(std::bit_cast<u64>(cos_calls[0].farg(1)), std::bit_cast<u64>(f64(theta)));
    EXPECT_EQ(std::bit_cast<u64>(sin_calls[0].farg(1)), std::bit_cast<u64>(f64(theta)));
    EXPECT_EQ(call_targets(s.f), (std::vector<u32>{it_8026FAC4, cosf, sinf, ftLib_IsFighter, efSync_Spawn}));
    for (std::size_t i = 0; i < s.f.calls().size(); ++i) EXPECT_EQ(s.f.calls()[i].lr, ftColl_80077688 + 4 * (i + 1));
  }
}

TEST(Sub27ItemShield, TheFighterSideRunsWhateverTheItemRecorded) {
  struct Case {
    const char* what;
    u8 flags221B, flags41, flags42;
    i32 c34, bonus, largest;
    u32 owner_is_fighter;
    f32 shield_value;
    u32 kind;
    std::vector<std::string> expected;
  };
  // In the first case the item already holds 7, equal to this hit, so it stores nothing while the
  // fighter still goes from 40 to 50. A bonus of -10 makes the total -3, which is not subtracted,
  // yet the unchanged 40 is still stored. Without a fighter as owner, +0x19BC gets 6 and the flag
  // byte is left alone.
  const Case cases[] = {
      {"the item recorded a larger hit", 0x00, 0x02, 0x18, 7, 3, 1, 1, 0.375f, 2, fighter_shield_stores(50, 7)},
      {"a negative bonus adds nothing",
       0x00,
       0x00,
       0x10,
       7,
       -10,
       9,
       1,
       0.0f,
       1,
       {store(kF + 0x19A0, 40), store(kF + 0x19BC, 3), store8(kF + 0x221F, 0x43)}},
      {"no fighter owner", 0x00, 0x00, 0x10, 7, -7, 9, 0, 0.0f, 1, {store(kF + 0x19A0, 40), store(kF + 0x19BC, 6)}},
      {"never bounces under bit 0x20",
       0x20,
       0x00,
       0x10,
       2,
       0,
       9,
       0,
       0.0f,
       1,
       {store(kI + 0xC50, 7), store8(kI + 0xDCE, 0x00), store(kI + 0xCF4, kFGObj), store(kI + 0xCB8, bits(-1.0f)),
        store(kF + 0x19A0, 47), store(kF + 0x19BC, 6)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShieldScene s;
    s.f.set_u8(kF + 0x221B, c.flags221B);
    s.f.set_u8(kH + 0x41, c.flags41);
    s.f.set_u8(kH + 0x42, c.flags42);
    s.f.set_u32(kI + 0xC34, u32(c.c34));
    s.f.set_u32(kH + 0x34, u32(c.bonus));
    s.f.set_u32(kF + 0x19A4, u32(c.largest));
    s.f.set_f32(kF + 0x19B8, c.shield_value);
    // The bit starts out set so that the last case can show it being cleared; from zero, the
    // stored 0x00 would prove nothing about the old value.
    s.f.set_u8(kI + 0xDCE, 0x04);
    s.owner_is_fighter = c.owner_is_fighter;
    EXPECT_EQ(s.run(), c.expected);
    expect_item_call(s.f.calls()[0], c.kind, ftColl_80077688 + 4);
    const auto owner = s.f.calls_to(ftLib_IsFighter);
    ASSERT_EQ(owner.size(), 1u);
    EXPECT_EQ(owner[0].arg(3), kOwnerGObj);
    const auto effect = s.f.calls_to(efSync_Spawn);
    ASSERT_EQ(effect.size(), 1u);
    EXPECT_EQ(effect[0].arg(3), 0x41Cu);
    EXPECT_EQ(effect[0].arg(4), 0u);
    // The effect gets its position as a pointer into the item's capsule, not as float arguments.
    EXPECT_EQ(effect[0].arg(5), kH + 0x64);
    EXPECT_FALSE(effect[0].float_args());
  }
}

// The item's side value of a shield hit: slow items by their place, fast
// ones by the sign of their speed.
TEST(Sub27ItemShield, TheItemSideFollowsTheSpeedThreshold) {
  struct Case {
    const char* what;
    f32 speed, item_x, side;
  };
  // The last three cases are placed so that the place rule would give the opposite sign: at
  // exactly 2.0 and x = 12 it would give -1.0, but the speed's sign gives 1.0. For fast items the
  // sign is the reverse of the one the fighter keeps in the reflect test, where moving to +x gives
  // -1.0.
  const Case cases[] = {
      {"slow, left of the fighter", 1.5f, 4.0f, 1.0f},
      {"slow, right of it", -1.5f, 12.0f, -1.0f},
      {"slow, level", 0.0f, 10.0f, 1.0f},
      {"exactly the threshold, +", 2.0f, 12.0f, 1.0f},
      {"fast to -x", -2.5f, 4.0f, -1.0f},
      {"NaN speed", kNaN, 12.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShieldScene s;
    s.f.set_f32(kI + 0x40, c.speed);
    s.f.set_f32(kI + 0x4C, c.item_x);
    s.run();
    EXPECT_EQ(rt::read32(s.f.cpu(), kI + 0xCB8), bits(c.side));
  }
}

struct ClashCase {
  const char* what;
  f32 fighter_damage, item_damage;
  i32 margin;
  bool fighter_loses, item_loses;
  i32 recorded;  // I+0xC48 after (when the item loses)
};

TEST(Sub27ItemClash, EachSideLosesUnlessItIsAheadByTheMargin) {
  const ClashCase cases[] = {
      {"equal damages: both lose", 10.0f, 10.0f, 9, true, true, 10},
      {"fighter far ahead", 20.0f, 10.0f, 9, false, true, 10},
      {"fighter ahead by the margin", 19.0f, 10.0f, 9, false, true, 10},
      {"item ahead by less than the margin", 10.0f, 18.5f, 9, true, true, 18},
      {"item 0.5 records 1", 10.0f, 0.5f, 9, false, true, 1},
      {"margin 0, equal: neither", 10.0f, 10.0f, 0, false, false, 0},
  };
  for (const ClashCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kCommonData + 0x3CC, u32(c.margin));
    // These two values scale the fighter's recoil: 10 * 0.5 + 1.0 gives the 6.0 expected at
    // +0x191C.
    s.f.set_f32(kCommonData + 0x3D0, 0.5f);
    s.f.set_f32(kCommonData + 0x3D4, 1.0f);
    s.f.set_f32(kC + 0x0C, c.fighter_damage);
    s.f.set_f32(kH + 0x0C, c.item_damage);
    s.f.set_u32(kC + 0x04, 0xAB);
    s.f.set_u8(kC + 0x40, 0x40);
    s.f.set_f32(kC + 0x64, 3.0f);
    s.f.set_f32(kC + 0x68, -1.0f);
    s.f.set_f32(kC + 0x6C, 0.25f);
    s.f.set_f32(kH + 0x64, 4.5f);
    s.f.set_f32(kH + 0x68, 2.0f);
    s.f.set_f32(kH + 0x6C, -0.75f);
    s.f.set_u32(kF + 0xE0, 0);
    s.f.set_u32(kF + 0x1918, 2);
    s.f.set_u32(kI + 0xC48, 0);
    s.f.set_f32(kI + 0x40, 1.0f);  // slow: the item is left of the fighter
    // Capsules 0 and 2 of the fighter's group are live with the same id; 1
    // is live with another id, 3 is off.
    for (u32 i = 0; i < 4; ++i) {
      const u32 k = kF + 0x914 + i * 0x138;
      s.f.set_u32(k + 0x00, i == 3 ? 0 : 1);
      if (k != kC) s.f.set_u32(k + 0x04, i == 1 ? 0xCD : 0xAB);
    }
    // All four flag bytes start at 1, so the stores show exactly which capsules were marked: those
    // that are live and share the id 0xAB.
    s.f.set_u32(kClashFlags, 0x01010101);
    // Bit 0x04 here goes with kind 4 in the item call; the next test uses 0x00 and expects kind 3.
    s.f.set_u8(kH + 0x41, 0x04);

    std::vector<std::string> expected;
    if (c.fighter_loses) {
      expected.push_back(store8(kClashFlags + 0, 0));
      expected.push_back(store8(kClashFlags + 2, 0));
      // The old value of 2 is below the fighter's damage of 10, so the recoil fields are replaced;
      // the next test starts from 50 and keeps them.
      expected.push_back(store(kF + 0x1918, 10));
      expected.push_back(store(kF + 0x191C, bits(6.0f)));
      expected.push_back(store(kF + 0x1920, bits(-1.0f)));
    }
    if (c.item_loses) {
      expected.push_back(store(kI + 0xCF4, kFGObj));
      expected.push_back(store(kI + 0xC48, u32(c.recorded)));
      expected.push_back(store(kI + 0xCB8, bits(1.0f)));
    }
    EXPECT_EQ(data_stores(s.call(ftColl_80077970, kC)), expected);

    // The midpoint is (3.75, 0.5, -0.25). All the inputs and sums are exact in binary, so the bit
    // comparison below does not depend on rounding.
    const f32 mid[3] = {0.5f * (4.5f + 3.0f), 0.5f * (2.0f + -1.0f), 0.5f * (-0.75f + 0.25f)};
    std::vector<u32> targets;
    // The fighter's side is handled completely, victim entries and effect, before the item's side
    // starts.
    if (c.fighter_loses) targets.insert(targets.end(), {lbColl_80008688, lbColl_80008688, efSync_Spawn});
    if (c.item_loses) targets.insert(targets.end(), {it_8026FAC4, efSync_Spawn});
    EXPECT_EQ(call_targets(s.f), targets);
    u32 effects = 0;
    for (const testing::StubCall& call : s.f.calls()) {
      if (call.target == lbColl_80008688) {
        EXPECT_TRUE(call.arg(3) == kF + 0x914 || call.arg(3) == kC);
        EXPECT_EQ(call.arg(4), 3u);
        EXPECT_EQ(call.arg(5), kI);
        // Both victim entries come from one call site inside a loop, so they share a return
        // address.
        EXPECT_EQ(call.lr, ftColl_80077970 + 4);
      }
      if (call.target == it_8026FAC4) {
        EXPECT_EQ(call.arg(3), kI);
        EXPECT_EQ(call.arg(4), kH);
        EXPECT_EQ(call.arg(5), 4u);
        EXPECT_EQ(call.arg(6), kF);
        EXPECT_EQ(call.arg(7), 0u);
        EXPECT_EQ(call.lr, ftColl_80077970 + 12);
      }
      if (call.target != efSync_Spawn) continue;
      EXPECT_EQ(call.arg(3), 0x41Cu);
      EXPECT_EQ(call.arg(4), 0u);
      // The position is a local in the function's own stack frame, found from the stack pointer at
      // the call. It is read after the function has returned, so it relies on the frame's memory
      // still holding the midpoint.
      EXPECT_EQ(call.arg(5), call.sp + 0x28);
      EXPECT_FALSE(call.float_args());
      // The first effect belongs to the fighter's site only if the fighter lost. When the item
      // alone loses, the first effect already comes from the item's site and returns to +16.
      const bool fighter_site = c.fighter_loses && effects == 0;
      EXPECT_EQ(call.lr, ftColl_80077970 + (fighter_site ? 8u : 16u));
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(s.f.cpu(), call.sp + 0x28 + 4 * k), bits(mid[k]));
      ++effects;
    }
  }
}

TEST(Sub27ItemClash, ALargerRecordedClashKeepsTheItemFieldsButStillMarksAndSpawns) {
  Scene s;
  // A margin of 100 at equal damages makes both sides lose, so both branches run while the larger
  // or equal records hold back their stores.
  s.f.set_u32(kCommonData + 0x3CC, 100);
  s.f.set_f32(kC + 0x0C, 10.0f);
  s.f.set_f32(kH + 0x0C, 10.0f);
  s.f.set_u32(kF + 0x1918, 50);  // the recoil step writes nothing either
  s.f.set_u32(kI + 0xC48, 10);
  s.f.set_u8(kH + 0x41, 0x00);
  const auto stores = data_stores(s.call(ftColl_80077970, kC));
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(stores.empty()) << stores.front();
  // This scene sets no capsule of the fighter live, so the victim entry is missing from the calls
  // and the effect comes first.
  EXPECT_EQ(call_targets(s.f), (std::vector<u32>{efSync_Spawn, it_8026FAC4, efSync_Spawn}));
  expect_item_call(s.f.calls()[1], 3, ftColl_80077970 + 12);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(s.f, 0x80077970u, 0x8005FDDCu), (std::vector<u32>{8, 16}));
}

}  // namespace
}  // namespace korv::game::sub27_tests
