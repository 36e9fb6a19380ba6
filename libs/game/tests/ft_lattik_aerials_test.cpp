// Lattik's neutral, back and up aerials and their landings on the port
// fixture: the decision over every common aerial id and ids around them,
// the entries storing the Setup after the state change, the callbacks'
// callees and arguments, the landing entry leaving hitlag for every held
// prop and then taking the kind's landing or the plain one with every prop
// destroyed, the landing lag words, and the landing callbacks' state test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_lattik_aerials_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// One row per aerial, with the guest functions, fighter offset and state numbers its tests compare
// against. `setup` is the value the entry leaves in the fighter word 0x21BC, and `on_land` the
// value the landing leaves in the same word. In each row landing_state is state + 3.
struct Aerial {
  u32 enter, anim, iasa, phys, coll, landing, init, landing_anim, landing_iasa, landing_phys, landing_coll;
  u32 common_iasa, lag, state, landing_state, setup, on_land;
};
constexpr Aerial kAerials[] = {
    {0x8014B6E4, 0x8014B720, 0x8014B740, 0x8014B760, 0x8014B780, 0x8014B7A8, 0x8014BAF8, 0x8014BB24, 0x8014BB70,
     0x8014BB74, 0x8014BB94, 0x8008D08C, 0x1F8, 347, 350, 0x8014AFC0, 0x8014B074},
    {0x8014B840, 0x8014B87C, 0x8014B89C, 0x8014B8BC, 0x8014B8DC, 0x8014B904, 0x8014BBE0, 0x8014BC0C, 0x8014BC58,
     0x8014BC5C, 0x8014BC7C, 0x8008D29C, 0x200, 348, 351, 0x8014B1B4, 0x8014B268},
    {0x8014B99C, 0x8014B9D8, 0x8014B9F8, 0x8014BA18, 0x8014BA38, 0x8014BA60, 0x8014BCC8, 0x8014BCF4, 0x8014BD40,
     0x8014BD44, 0x8014BD64, 0x8008D3A4, 0x200, 349, 352, 0x8014B3A8, 0x8014B45C},
};
constexpr u32 kWords[] = {0x2258, 0x225C, 0x2260};
constexpr u32 kItemExit[] = {0x802C6DD8, 0x802C70E0, 0x802C73AC};

constexpr u32 kDecide = 0x8014B64C, kOnDamage = 0x8014A4CC, kMsid = 0x8008CE68, kFromMsid = 0x8008CFAC;
constexpr u32 kAirAnim = 0x8008D010, kDrift = 0x80084DB0, kLandCheck = 0x80082C74, kLandWithLag = 0x8008D708;
constexpr u32 kPlainLanding = 0x800D5BF8, kLandingAnim = 0x800D5D3C, kLandingPhys = 0x800D5F18;
constexpr u32 kLandingColl = 0x800D5F38;
constexpr u32 kProp = 0x80A10080;

// Text of one word store in the form fighter_stores() gives. The eight digits fix the width as
// well as the value, so a byte or halfword store to the same address would not match.
std::string at(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kFighter + offset, value); }

struct LattikAerials : ft_state_test::FighterStateFixture {
  LattikAerials() { f.register_unit("vantor/ft/kinds/ftLattik/ftlattikattackair"); }
};

TEST_F(LattikAerials, DecisionRoutesEachCommonAerial) {
  plant(kDecide, {kMsid, kAerials[0].enter, kFromMsid, kAerials[1].enter, kAerials[2].enter, kFromMsid});
  // Ids 65 to 69 are routed, and the rest must stop after the id is read. 0x141 and 0x80000041
  // both end in 0x41, which is 65, so they would be routed by mistake if only the low byte were
  // compared. A `common` of 0 means there is no id argument to check.
  const struct {
    u32 msid;
    std::vector<u32> then;
    u32 common;  // the id handed to the common entry
  } cases[] = {{65, {kAerials[0].enter}, 0},
               {66, {kFromMsid}, 66},
               {67, {kAerials[1].enter}, 0},
               {68, {kAerials[2].enter}, 0},
               {69, {kFromMsid}, 69},
               {64, {}, 0},
               {70, {}, 0},
               {0, {}, 0},
               {0x80000041, {}, 0},
               {0xFFFFFFFF, {}, 0},
               {0x141, {}, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    answer(kMsid, c.msid);
    run(kDecide);
    std::vector<u32> calls{kMsid};
    calls.insert(calls.end(), c.then.begin(), c.then.end());
    EXPECT_EQ(order(), calls) << c.msid;
    EXPECT_EQ(f.calls()[0].arg(3), kFighter);
    if (!c.then.empty()) {
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    }
    if (c.common) {
      EXPECT_EQ(f.calls()[1].arg(4), c.common);
    }
    EXPECT_TRUE(fighter_stores().empty());
  }
  // The forward and the down aerial from sites of their own.
  answer(kMsid, 69);
  run(kDecide);
  answer(kMsid, 66);
  run(kDecide);
  // Each planted call takes four bytes and returns to the address just past it, so the third gives
  // 12 and the sixth 24. The last case above reached only kMsid, so no earlier kFromMsid call is
  // in the list.
  EXPECT_EQ(testing::return_offsets(f, kDecide, kFromMsid), (std::vector<u32>{24, 12}));
}

TEST_F(LattikAerials, EntriesInstallTheSetupAfterTheStateChange) {
  for (const Aerial& a : kAerials) {
    u32 slot_at_change = 0;
    // The handler notes what the slot holds and then zeroes it. A Setup stored before the state
    // change would show up in slot_at_change and then be wiped. It keeps a reference to this
    // pass's variable, so it is installed again for each aerial.
    stand_in(kFromMsid, [&](rt::Cpu& c) {
      slot_at_change = rt::read32(c, kFighter + 0x21BC);
      rt::write32(c, kFighter + 0x21BC, 0);
    });
    plant(a.enter, {kFromMsid});
    f.clear_calls();
    f.set_u32(kFighter + 0x21BC, 0x80111110);
    run(a.enter);
    const auto entry = f.calls_to(kFromMsid).at(0);
    EXPECT_EQ(entry.arg(3), kGObj);
    EXPECT_EQ(entry.arg(4), a.state);
    EXPECT_EQ(slot_at_change, 0x80111110u);
    // The zero is the handler's own write, logged together with the entry's, so the list proves
    // which came first.
    EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x21BC, 0), at(0x21BC, a.setup)}));
  }
}

TEST_F(LattikAerials, AerialCallbacks) {
  for (const Aerial& a : kAerials) {
    SCOPED_TRACE(a.state);
    plant(a.anim, {kAirAnim});
    plant(a.iasa, {a.common_iasa});
    plant(a.phys, {kDrift});
    plant(a.coll, {kLandCheck});
    f.clear_calls();
    // An argument other than kGObj shows that each callback hands on what it was given.
    for (const u32 fn : {a.anim, a.iasa, a.phys, a.coll}) run(fn, 0x80654320);
    EXPECT_EQ(order(), (std::vector<u32>{kAirAnim, a.common_iasa, kDrift, kLandCheck}));
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), 0x80654320u);
    EXPECT_EQ(f.calls_to(kLandCheck).at(0).arg(4), a.landing);
  }
}

TEST_F(LattikAerials, LandingWithTheScriptsRequestTakesTheKindsLandingAndRetargets) {
  for (const Aerial& a : kAerials) {
    SCOPED_TRACE(a.state);
    plant(a.landing, {kItemExit[0], kItemExit[1], kItemExit[2], a.init, kPlainLanding, kOnDamage}, {a.init});
    plant(a.init, {kLandWithLag});
    // The held props in every combination of the three words.
    for (u32 held = 0; held < 8; ++held) {
      f.clear_calls();
      std::vector<u32> calls;
      for (u32 i = 0; i < 3; ++i) {
        // Bit i of `held` fills word i. With held = 5 the words are 0x80A10080, 0 and 0x80A100A0,
        // and the expected calls are kItemExit[0], kItemExit[2] and kLandWithLag.
        f.set_u32(kFighter + kWords[i], (held >> i) & 1 ? kProp + 0x10 * i : 0);
        if ((held >> i) & 1) calls.push_back(kItemExit[i]);
      }
      calls.push_back(kLandWithLag);
      // Only the top bit is set, so the request has to be tested as a whole word against zero.
      f.set_u32(kFighter + 0x2200, 0x80000000);
      set_field(0x1F8, 7.3f);
      set_field(0x200, -11.9f);
      f.set_u32(kFighter + 0x21BC, 0);
      run(a.landing);
      EXPECT_EQ(order(), calls) << held;
      for (u32 i = 0; i < 3; ++i)
        if ((held >> i) & 1) {
          EXPECT_EQ(f.calls_to(kItemExit[i]).at(0).arg(3), kProp + 0x10 * i);
        }
      const auto lag = f.calls_to(kLandWithLag).at(0);
      EXPECT_EQ(lag.arg(3), kGObj);
      EXPECT_EQ(lag.arg(4), a.landing_state);
      // The expected lag is the float widened to double; the double literal 7.3 is a different
      // number and would not compare equal.
      EXPECT_EQ(lag.farg(1), f64(a.lag == 0x1F8 ? 7.3f : -11.9f));
      // This is the only store, so the three prop words keep their pointers through this landing.
      EXPECT_EQ(fighter_stores(), (std::vector<std::string>{at(0x21BC, a.on_land)}));
    }
  }
}

TEST_F(LattikAerials, LandingWithoutTheRequestTakesThePlainLandingAndDestroysEveryProp) {
  for (const Aerial& a : kAerials) {
    SCOPED_TRACE(a.state);
    plant(a.landing, {kItemExit[0], kItemExit[1], kItemExit[2], a.init, kPlainLanding, kOnDamage});
    f.clear_calls();
    for (u32 i = 0; i < 3; ++i) f.set_u32(kFighter + kWords[i], i == 1 ? kProp : 0);
    f.set_u32(kFighter + 0x2200, 0);
    run(a.landing);
    EXPECT_EQ(order(), (std::vector<u32>{kItemExit[1], kPlainLanding, kOnDamage}));
    EXPECT_EQ(f.calls_to(kPlainLanding).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kOnDamage).at(0).arg(3), kGObj);
    // The landing itself writes nothing to the fighter. Emptying the prop words is left to
    // kOnDamage, which does not run for real here.
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(LattikAerials, LandingLagFromItsOwnWord) {
  for (const Aerial& a : kAerials) {
    plant(a.init, {kLandWithLag});
    // Distinct words for the two lags, read as singles.
    f.set_u32(kFighter + 0x1F8, 0x3F8CCCCD);
    f.set_u32(kFighter + 0x200, 0xC1BE6666);
    f.clear_calls();
    run(a.init);
    const auto lag = f.calls_to(kLandWithLag).at(0);
    EXPECT_EQ(lag.arg(3), kGObj);
    EXPECT_EQ(lag.arg(4), a.landing_state);
    // Compared by bits, so the word must arrive unchanged. The check after it shows that the
    // double holds no more precision than a single.
    EXPECT_EQ(bits(f32(lag.farg(1))), a.lag == 0x1F8 ? 0x3F8CCCCDu : 0xC1BE6666u) << a.landing_state;
    EXPECT_EQ(lag.farg(1), f64(f32(lag.farg(1))));
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(LattikAerials, LandingCallbacksDestroyThePropsOnceTheStateHasChanged) {
  for (const Aerial& a : kAerials) {
    plant(a.landing_anim, {kLandingAnim, kOnDamage});
    plant(a.landing_coll, {kLandingColl, kOnDamage});
    plant(a.landing_phys, {kLandingPhys});
    // The aerial's own landing state, both neighbours, an unrelated state, and its own number with
    // the top bit set. The last differs in that one bit only, so the comparison has to cover the
    // whole word.
    for (const u32 state :
         {a.landing_state, a.landing_state - 1, a.landing_state + 1, 14u, a.landing_state | 0x80000000u}) {
      for (const auto& [fn, common] : {std::pair{a.landing_anim, kLandingAnim}, {a.landing_coll, kLandingColl}}) {
        f.clear_calls();
        f.set_u32(kFighter + 0x10, state);
        run(fn);
        EXPECT_EQ(order(), (state == a.landing_state ? std::vector<u32>{common} : std::vector<u32>{common, kOnDamage}))
            << fmt::format("{:#x} state {:#x}", fn, state);
        for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
      }
    }
    // The state is read after the common callback, which may change it.
    stand_in(kLandingAnim, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x10, 14); });
    f.set_u32(kFighter + 0x10, a.landing_state);
    f.clear_calls();
    run(a.landing_anim);
    EXPECT_EQ(order(), (std::vector<u32>{kLandingAnim, kOnDamage}));
    // Takes the state change out again. Left in place, it would put 14 in the state word during
    // the next aerial's first case and bring a kOnDamage call that is not expected there.
    stand_in(kLandingAnim, [](rt::Cpu&) {});
    f.clear_calls();
    run(a.landing_phys, 0x80654320);
    EXPECT_EQ(order(), (std::vector<u32>{kLandingPhys}));
    EXPECT_EQ(f.calls()[0].arg(3), 0x80654320u);
    f.clear_calls();
    run(a.landing_iasa);
    // landing_iasa calls nothing, and the empty log adds that it writes nothing either.
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_lattik_aerials_test
