// Elbrin's moves on the port fixture, for what a lockstep run does not pin:
// the order of the stores their steps give (also against the calls between
// them), the stop in strict mode of the side special's later ground/air
// switches in a state outside their mapping, and the pick-up hook run with
// the ported item accessors over attribute bytes at and above 0x80.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_elbrin_order_and_stops {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Where the fixture places the special-attribute block; the pointer at 0x2D4 of the fighter record
// leads to it.
constexpr u32 kAttrs = 0x80641000;
constexpr u32 kFirstFrame = 0x8006EBA4, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
// Part of the text of the strict-mode stop, matched as a substring so that the rest of the message
// may vary.
constexpr const char* kUnset = "read a register no one set";

// Sets up one unit on the port fixture. The move words start as 0x5A5A5A5A, so a cleared word can
// be told from one that was never written, and a test that needs another start value sets it after
// construction.
struct Elbrin : ft_state_test::FighterStateFixture {
  explicit Elbrin(const char* unit) {
    f.register_unit(unit);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    // The values are exact in binary and not zero: offset 0 holds 1.5, offset 4 holds 2.0.
    for (u32 i = 0; i < 0x98; i += 4) f.set_f32(kAttrs + i, 1.5f + f32(i) / 8.0f);
    f.set_f32(kCommonData + 0x21C, 0.5f);
    // The unit's float constants are addressed relative to r2, so they are written at the same
    // negative offsets from its current value.
    const u32 r2 = u32(f.cpu().regs.gpr[2]);
    f.set_f32(r2 - 24228, 1.0f);
    f.set_f32(r2 - 24232, 0.0f);
    for (const u32 offset : {0x21BCu, 0x21D4u, 0x21D8u, 0x21ECu, 0x2200u, 0x2204u, 0x2208u, 0x2210u, 0x222Cu, 0x2340u})
      f.set_u32(kFighter + offset, 0x5A5A5A5A);
  }
  // Needed because the fixture is built as a local object inside the tests; the checks are in the
  // TEST bodies.
  void TestBody() override {}
  // The record offsets of the last run's stores to the words named, in order.
  std::vector<u32> stored(const std::vector<u32>& watched) const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) {
      // The text before the colon is the store's address in hexadecimal. An address below the
      // record wraps to a large offset and matches no watched word.
      const u32 offset = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16)) - kFighter;
      // The result follows the order of the stores, not of the watched list, and a word stored
      // twice appears twice. Only exact offsets match.
      for (const u32 w : watched)
        if (offset == w) out.push_back(offset);
    }
    return out;
  }
};

TEST(ElbrinStoreOrder, SideSpecialEntriesAdvancesAndLanding) {
  {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecials");
    t.plant(0x8013741C, {kChangeMotionState, kFirstFrame});
    t.run(0x8013741C);
    EXPECT_EQ(t.stored({0x84, 0x2204, 0x2200, 0x2340}), (std::vector<u32>{0x84, 0x2204, 0x2200, 0x2340}));
  }
  {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecials");
    t.f.set_u32(kFighter + 0x222C, 0);
    t.plant(0x801374A0, {kChangeMotionState, kFirstFrame});
    t.run(0x801374A0);
    // The watched list names the words in another order than expected: 0x222C is stored between
    // the two speeds, and the comparison would fail if it moved.
    EXPECT_EQ(t.stored({0x80, 0x84, 0x222C, 0x2204, 0x2200, 0x2340}),
              (std::vector<u32>{0x80, 0x222C, 0x84, 0x2204, 0x2200, 0x2340}));
  }
  for (const u32 advance : {0x80137A9Cu, 0x80137E0Cu, 0x80138148u}) {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecials");
    t.plant(advance, {kChangeMotionState});
    // The stick is read after the three stores: a state change that saw
    // them would see the window closed and the callback installed.
    u32 window = 1, callback = 0;
    // The captured values start as the opposite of what is expected, so the checks below also fail
    // if no state change is made.
    t.stand_in(kChangeMotionState, [&](rt::Cpu& c) {
      window = rt::read32(c, kFighter + 0x2200);
      callback = rt::read32(c, kFighter + 0x21EC);
    });
    t.run(advance);
    EXPECT_EQ(t.stored({0x2204, 0x2200, 0x21EC}), (std::vector<u32>{0x2204, 0x2200, 0x21EC})) << advance;
    EXPECT_EQ(window, 0u);
    EXPECT_EQ(callback, 0x80137A68u);
  }
  // Each landing function is paired with a state it accepts, since the state picks the one it
  // changes to.
  for (const auto& [fn, state] :
       {std::pair{0x80137748u, 358u}, {0x801379D0u, 360u}, {0x80137D60u, 363u}, {0x8013809Cu, 364u}}) {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecials");
    t.f.set_u32(kFighter + 0x10, state);
    t.f.set_u32(kFighter + 0x222C, 1);
    t.plant(fn, {kToGround, kChangeMotionState});
    // Starts at 1, so the check needs both the call to happen and the flag to be cleared before
    // it.
    u32 flag_at_landing = 1;
    t.stand_in(kToGround, [&](rt::Cpu& c) { flag_at_landing = rt::read32(c, kFighter + 0x222C); });
    t.run(fn);
    EXPECT_EQ(flag_at_landing, 0u) << fn;
  }
}

TEST(ElbrinStoreOrder, SideSpecialLaterSwitchesStopInStrictModeOutsideTheirMapping) {
  // A state can be valid for one switch and not for another: 350 is mapped for 0x80137940 but
  // unmapped for 0x801379D0. Outside the mapping the next state's register is never set.
  const struct {
    u32 fn, first_call, mapped, unmapped;
  } cases[] = {{0x80137940, kToAir, 350, 352},    {0x801379D0, kToGround, 359, 350}, {0x80137CBC, kToAir, 354, 355},
               {0x80137D60, kToGround, 363, 364}, {0x80137FF8, kToAir, 357, 349},    {0x8013809C, kToGround, 366, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fn);
    for (const u32 state : {c.mapped, c.unmapped}) {
      Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecials");
      // Only strict mode turns the read of an unset register into a stop, so it must be on before
      // the run.
      t.f.cpu().strict = 1;
      t.f.set_u32(kFighter + 0x10, state);
      t.plant(c.fn, {c.first_call, kChangeMotionState});
      if (state == c.mapped) {
        t.run(c.fn);
        EXPECT_EQ(t.state_changes().size(), 1u);
      } else {
        const std::string text = korv::testing::fatal_text_of([&] { t.run(c.fn); });
        EXPECT_NE(text.find(kUnset), std::string::npos) << text;
        // The stop has to come before the state change, so that none is made with an undefined
        // state.
        EXPECT_TRUE(t.state_changes().empty());
      }
    }
  }
}

TEST(ElbrinStoreOrder, NeutralSpecialEntriesReleaseAndStateExit) {
  for (const u32 fn : {0x80136744u, 0x801367B8u}) {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecialn");
    t.f.set_u32(kFighter + 0x2D4, kAttrs);
    // A falling speed, so the air entry zeroes 0x84 and a third store appears in its list. The
    // ground entry leaves the word alone.
    t.f.set_f32(kFighter + 0x84, -1.0f);
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    t.run(fn);
    const u32 speed = fn == 0x80136744u ? 0xECu : 0x80u;
    const std::vector<u32> expected =
        fn == 0x80136744u ? std::vector<u32>{0x21EC, speed} : std::vector<u32>{0x21EC, speed, 0x84};
    EXPECT_EQ(t.stored({0x21EC, 0xEC, 0x80, 0x84}), expected) << fn;
  }
  {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrin");
    t.run(0x80136730);
    EXPECT_EQ(t.stored({0x2200, 0x2340}), (std::vector<u32>{0x2200, 0x2340}));
    // The or of the two words is zero only if both are, and both started as 0x5A5A5A5A.
    EXPECT_EQ(t.word(0x2200) | t.word(0x2340), 0u);
  }
  for (const u32 fn : {0x801371FCu, 0x801372A8u}) {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecialn");
    // The hooks are put back only while the effect flag 0x80 is set, so without this line there
    // would be no stores to order.
    t.f.set_u8(kFighter + 0x2219, 0x80);
    t.plant(fn, {fn == 0x801371FCu ? kToAir : kToGround, kChangeMotionState});
    t.run(fn);
    EXPECT_EQ(t.stored({0x21D4, 0x21D8}), (std::vector<u32>{0x21D4, 0x21D8})) << fn;
  }
}

TEST(ElbrinStoreOrder, UpSpecialAndCounterEntriesAndTheCounterCallback) {
  for (const u32 fn : {0x80138208u, 0x8013826Cu}) {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecialhi");
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    t.run(fn);
    // The air entry makes the ground entry's four stores first and then sets the speeds, 0x84
    // before 0x80.
    const std::vector<u32> expected = fn == 0x80138208u ? std::vector<u32>{0x2208, 0x2204, 0x2200, 0x2210}
                                                        : std::vector<u32>{0x2208, 0x2204, 0x2200, 0x2210, 0x84, 0x80};
    EXPECT_EQ(t.stored({0x2208, 0x2204, 0x2200, 0x2210, 0x84, 0x80}), expected) << fn;
  }
  for (const u32 fn : {0x801389CCu, 0x80138A30u}) {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspeciallw");
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    // The two move words are cleared after the state change.
    u32 window = 0;
    // Still finding the seeded pattern here proves that the window word is cleared after this
    // call; the 0 before it fails the check if the call never comes.
    t.stand_in(kFirstFrame, [&](rt::Cpu& c) { window = rt::read32(c, kFighter + 0x2204); });
    t.run(fn);
    EXPECT_EQ(window, 0x5A5A5A5Au) << fn;
    const std::vector<u32> expected =
        fn == 0x801389CCu ? std::vector<u32>{0x84, 0x2204, 0x2340} : std::vector<u32>{0x80, 0x84, 0x2204, 0x2340};
    EXPECT_EQ(t.stored({0x80, 0x84, 0x2204, 0x2340}), expected) << fn;
  }
  {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspeciallw");
    t.f.set_u32(kFighter + 0x5E8, 0x80650000);
    // The flag marks the effect as already spawned, so the callback goes past the spawn and
    // 0x8005FDDC needs no entry in the planted list.
    t.f.set_u8(kFighter + 0x2219, 0x80);
    t.plant(0x80139140, {0x8007500C, 0x8000B1CC, 0x800119DC, kChangeMotionState});
    t.run(0x80139140);
    EXPECT_EQ(t.stored({0x21D4, 0x21D8, 0x21BC}), (std::vector<u32>{0x21D4, 0x21D8, 0x21BC}));
  }
}

TEST(ElbrinStoreOrder, ReleaseEffectAndAerialRise) {
  for (const u32 fn : {0x801365A8u, 0x8013666Cu}) {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrin");
    t.f.set_u32(kFighter + 0x4, 18);
    t.f.set_u32(kFighter + 0x5E8, 0x80650000);
    t.plant(fn, {0x800872A4, 0x8005FDDC});
    t.answer(0x800872A4, 18);
    t.run(fn);
    // The flag byte is stored before the three hooks, and this run starts with the flag clear, so
    // the spawn is planted as well.
    EXPECT_EQ(t.stored({0x2219, 0x21D4, 0x21D8, 0x21BC}), (std::vector<u32>{0x2219, 0x21D4, 0x21D8, 0x21BC})) << fn;
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80) << fn;
  }
  {
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrinspecialhi");
    // With 0x2200 at 1 and 0x2208 at 0 the rise writes all three speed components in a row.
    t.f.set_u32(kFighter + 0x2200, 1);
    t.f.set_u32(kFighter + 0x2208, 0);
    t.plant(0x8013873C, {0x80085154});
    t.run(0x8013873C);
    EXPECT_EQ(t.stored({0x80, 0x84, 0x88}), (std::vector<u32>{0x80, 0x84, 0x88}));
  }
}

// The item's attribute byte decides heaviness (bit 0x80) and the hold kind
// (its low three bits): the hook read with the ported accessors.
TEST(ElbrinStoreOrder, PickUpThroughThePortedItemAccessors) {
  constexpr u32 kItemGObj = 0x80660000, kItem = 0x80661000, kItemAttrs = 0x80662000;
  // The low three bits give the request: 1 asks for 1, 2 for 0, 3 for 2 and 4 for 3, and other
  // values ask for nothing. 0x7A ends in 010 and so asks for 0, although its upper bits are set.
  // 0x81 and 0x84 would ask for 1 and 3, but bit 0x80 makes them heavy.
  const struct {
    u8 attr_byte;
    int request;  // slot 0's requested state, -1 for none
  } cases[] = {{0x01, 1},  {0x02, 0},  {0x03, 2}, {0x04, 3},  {0x05, -1}, {0x00, -1},
               {0x81, -1}, {0x84, -1}, {0x7A, 0}, {0xFF, -1}, {0x7F, -1}, {0x7C, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attr_byte);
    Elbrin t("vantor/ft/kinds/ftElbrin/ftelbrin");
    t.f.register_unit("vantor/it/it_26B1");
    // The accessors follow three pointers: the fighter's held item, its data at 0x2C, and the
    // attribute block at 0xCC, whose first byte is the case's value.
    t.f.set_u32(kFighter + 0x1974, kItemGObj);
    t.f.set_u32(kItemGObj + 0x2C, kItem);
    t.f.set_u32(kItem + 0xCC, kItemAttrs);
    t.f.set_u8(kItemAttrs, c.attr_byte);
    // The two accessor sites are planted but not replaced, so the ported accessors run; only the
    // two part-state calls are replaced and recorded.
    t.plant_sites(0x801362B0, {0x8026B2B4, 0x8026B320, 0x80070FB4, 0x80070C48});
    t.stand_in(0x80070FB4);
    t.stand_in(0x80070C48);
    // The hook's flag argument is zero here, and in that case the call to 0x80070C48 checked at
    // the end must not occur.
    t.f.cpu().regs.gpr[4] = 0;
    t.run(0x801362B0);
    const auto requests = t.f.calls_to(0x80070FB4);
    if (c.request < 0) {
      EXPECT_TRUE(requests.empty());
    } else {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests[0].arg(4), 0u);
      EXPECT_EQ(requests[0].arg(5), u32(c.request));
    }
    EXPECT_TRUE(t.f.calls_to(0x80070C48).empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_elbrin_order_and_stops
