// The state-exit cleanup of the fighter common unit: the effects flag cleared
// before the effects are destroyed, and the two voice silencers followed by
// the state's two cleanup callbacks, each word read when it is used.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Drives two guest functions through the port fixture and compares their stores and calls with
// expected lists. The constructor builds the scene for each test: an object whose word at +0x2C
// points at the fighter, stubs for the callees, and planted call instructions that fix each site's
// return address. A test sets fighter words, puts the object in r3, runs the function and inspects
// the calls it added. The call log keeps growing within a test, so the loops note its length
// before each run.
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 kBlrl = 0x4E800021;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kFirst = 0x80680000;
constexpr u32 kSecond = 0x80681000;

class Sub26StateExitCleanup : public ::testing::Test {
 protected:
  Sub26StateExitCleanup() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(kGObj + 0x2C, kFighter);
    // The stub samples the flag byte while the call is in progress. Stores and calls are logged
    // separately and would not show which came first; a byte already masked here does.
    f.stub(efLib_DestroyAll, [this](rt::Cpu& c) { flags_at_destroy = rt::read8(c, kFighter + 0x2219); });
    for (const u32 t : {ft_80088770, ft_800887CC, kFirst, kSecond}) f.stub(t);
    engine_smoke::plant_bl_calls(f, ftCommon_8007DB24, {efLib_DestroyAll});
    engine_smoke::plant_bl_calls(f, ftCommon_8007DB58, {ft_80088770, ft_800887CC});
    // Each blrl returns to the word after it, so these sites at +8 and +12 give the callbacks link
    // values of +12 and +16.
    f.set_u32(ftCommon_8007DB58 + 8, kBlrl);
    f.set_u32(ftCommon_8007DB58 + 12, kBlrl);
  }
  testing::PortFixture f;
  u8 flags_at_destroy = 0;
};

TEST_F(Sub26StateExitCleanup, EffectsFlagClearedThenEffectsDestroyed) {
  // 0xFF must become 0x7F and 0x80 become 0, while 0x7F and 0 already have the top bit clear and
  // must still be written back.
  for (const u8 flags : {u8(0xFF), u8(0x80), u8(0x7F), u8(0x00)}) {
    SCOPED_TRACE(int(flags));
    f.set_u8(kFighter + 0x2219, flags);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    const auto stores = fighter_stores(f.call(ftCommon_8007DB24));
    EXPECT_EQ(stores, (std::vector<std::string>{store8(kFighter + 0x2219, flags & 0x7F)}));
    ASSERT_EQ(f.calls().size(), before + 1);
    EXPECT_EQ(f.calls().back().target, efLib_DestroyAll);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    EXPECT_EQ(f.calls().back().lr, ftCommon_8007DB24 + 4);
    EXPECT_EQ(flags_at_destroy, flags & 0x7F);
  }
}

TEST_F(Sub26StateExitCleanup, VoicesSilencedThenCallbacksInOrder) {
  struct Case {
    const char* name;
    u32 first, second;
    std::vector<u32> order;
  };
  // A zero word means no call. Otherwise the low two bits drop out of the branch target, so
  // kSecond | 3 still reaches kSecond.
  const std::vector<Case> cases = {
      {"no callbacks", 0, 0, {ft_80088770, ft_800887CC}},
      {"both", kFirst, kSecond, {ft_80088770, ft_800887CC, kFirst, kSecond}},
      {"low bits ignored", kFirst | 1, kSecond | 3, {ft_80088770, ft_800887CC, kFirst, kSecond}},
      {"second only", 0, kSecond | 2, {ft_80088770, ft_800887CC, kSecond}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.set_u32(kFighter + 0x21DC, k.first);
    f.set_u32(kFighter + 0x21E0, k.second);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    const auto stores = fighter_stores(f.call(ftCommon_8007DB58));
    EXPECT_TRUE(stores.empty());  // neither word is cleared
    std::vector<u32> order;
    for (u32 i = before; i < f.calls().size(); ++i) {
      const auto& c = f.calls()[i];
      order.push_back(c.target);
      const bool callback = c.target == kFirst || c.target == kSecond;
      EXPECT_EQ(c.arg(3), callback ? kGObj : kFighter);
      // The return address belongs to the call site, not to the position in the run: with the
      // first callback absent, the second still reports 16.
      const u32 site = c.target == ft_80088770 ? 4 : c.target == ft_800887CC ? 8 : c.target == kFirst ? 12 : 16;
      EXPECT_EQ(c.lr, ftCommon_8007DB58 + site);
    }
    EXPECT_EQ(order, k.order);
  }
}

TEST_F(Sub26StateExitCleanup, SecondCallbackWordReadAfterTheFirstCallback) {
  struct Case {
    const char* name;
    u32 before, written;
    std::vector<u32> order;
  };
  const std::vector<Case> cases = {
      {"first installs the second", 0, kSecond, {kFirst, kSecond}},
      {"first removes the second", kSecond, 0, {kFirst}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 written = k.written;
    // This stub rewrites the second word while the first callback runs; a port that loaded both
    // words up front would act on the old value.
    f.stub(kFirst, [written](rt::Cpu& c) { rt::write32(c, kFighter + 0x21E0, written); });
    f.set_u32(kFighter + 0x21DC, kFirst);
    f.set_u32(kFighter + 0x21E0, k.before);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ftCommon_8007DB58);
    std::vector<u32> order;
    for (u32 i = before + 2; i < f.calls().size(); ++i) order.push_back(f.calls()[i].target);
    EXPECT_EQ(order, k.order);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
