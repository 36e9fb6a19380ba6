// Hurt states and the credit owner on the port fixture: the per-capsule
// state with its flag, the scripted state and its colour animations, the
// untimed and timed periods (counts only grow, a running state 2 is not
// lowered), the item-granted state, the fighter-level state, and keeping and
// forgetting the credit owner.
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

using sub26_tests::store;
using sub26_tests::store8;

// Calls the hurt-state routines one at a time on planted fighter records and compares their
// stores, results and stubbed calls. Scene links three objects to their records through +0x2C and
// lets a test choose what the colour query and the item query return. The routines share a few
// fighter words: the scripted state at +0x1988, the timed state at +0x198C and its two counts at
// +0x1990 and +0x1994, which the fighter-level query then combines. Tests that loop over cases
// mostly take a new Scene, since calls and memory would otherwise carry over.
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftColl_8007B6A0 = 0x8007B6A0;
constexpr u32 ftColl_8007B6EC = 0x8007B6EC;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftColl_8007B7A4 = 0x8007B7A4;
constexpr u32 ftColl_8007B7FC = 0x8007B7FC;
constexpr u32 ftColl_8007B868 = 0x8007B868;
constexpr u32 ftColl_8007B8CC = 0x8007B8CC;
constexpr u32 ftColl_8007B8E8 = 0x8007B8E8;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 ftCo_800C0694 = 0x800C0694;
constexpr u32 it_8026B588 = 0x8026B588;
constexpr u32 ft_80088080 = 0x80088080;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kG2 = 0x80610000, kF2 = 0x80508000;
constexpr u32 kG3 = 0x80620000, kF3 = 0x80510000;

class Scene {
 public:
  // Each planted list gives a routine's calls in site order. A routine without a list here has no
  // stubbed callee.
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_8007B62C, {ftCo_800BFFD0});
    engine_smoke::plant_bl_calls(f, ftColl_8007B6A0, {ftCo_800BFFD0});
    engine_smoke::plant_bl_calls(f, ftColl_8007B6EC, {ftCo_800C0694, ftCo_800C0200});
    engine_smoke::plant_bl_calls(f, ftColl_8007B760, {ftCo_800BFFD0});
    engine_smoke::plant_bl_calls(f, ftColl_8007B7A4, {ftCo_800BFFD0});
    engine_smoke::plant_bl_calls(f, ftColl_8007B7FC, {ftCo_800BFFD0, it_8026B588, ft_80088080});
    f.stub(ftCo_800BFFD0);
    f.stub(ftCo_800C0200);
    // The stub reads the member when it is called, not when it is installed, so a test can set
    // colour or item_frames after construction. Because it captures this, a Scene must stay where
    // it was built.
    f.stub(ftCo_800C0694, [this](rt::Cpu& c) { c.regs.gpr[3] = colour; });
    f.stub(it_8026B588, [this](rt::Cpu& c) { c.regs.gpr[3] = item_frames; });
    f.stub(ft_80088080);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_u32(kG2 + 0x2C, kF2);
    f.set_u32(kG3 + 0x2C, kF3);
  }
  // Returns the data stores of this one call in the order made, so comparing the whole list also
  // proves that nothing else was written.
  std::vector<std::string> run(u32 fn, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    return data_stores(f.call(fn));
  }
  // Formats r3 to r5 of every stubbed call, not only the colour ones, so an unexpected call makes
  // the comparison fail.
  std::vector<std::string> colour_calls() const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls())
      out.push_back(fmt::format("{:08X}({:08X}, {}, {})", c.target, c.arg(3), c.arg(4), c.arg(5)));
    return out;
  }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  testing::PortFixture f;
  u32 colour = 0, item_frames = 0;
};

class Sub27HurtState : public ::testing::Test, public Scene {};

// The expected start of a colour animation: the fighter record kF is passed, not its object, with
// 0 as the third argument.
std::string start(u32 anim) { return fmt::format("{:08X}({:08X}, {}, {})", ftCo_800BFFD0, kF, anim, 0); }

TEST_F(Sub27HurtState, EveryCapsuleTakesTheStateAndTheFlagFollowsIt) {
  // Two hurt capsules, 0x4C bytes apart from +0x11A0. Each gets the state in its first word and
  // loses the top bit of its byte at +0x24: 0xC1 becomes 0x41 and 0x80 becomes 0x00. The other
  // bits must survive.
  f.set_u8(kF + 0x119E, 2);
  f.set_u8(kF + 0x11A0 + 0x24, 0xC1);
  f.set_u8(kF + 0x11A0 + 0x4C + 0x24, 0x80);
  f.set_u8(kF + 0x221A, 0x31);
  EXPECT_EQ(run(ftColl_8007B0C0, kGObj, 2),
            (std::vector<std::string>{store(kF + 0x11A0, 2), store8(kF + 0x11A0 + 0x24, 0x41),
                                      store(kF + 0x11A0 + 0x4C, 2), store8(kF + 0x11A0 + 0x4C + 0x24, 0x00),
                                      store8(kF + 0x221A, 0x35)}));
  // State 0 clears the fighter's bit 0x04 again, 0x35 back to 0x31.
  EXPECT_EQ(run(ftColl_8007B0C0, kGObj, 0).back(), store8(kF + 0x221A, 0x31));
  // The flag depends on the state argument and not on the capsules, so it is set even with a count
  // of 0.
  f.set_u8(kF + 0x119E, 0);
  EXPECT_EQ(run(ftColl_8007B0C0, kGObj, 1), (std::vector<std::string>{store8(kF + 0x221A, 0x35)}));
}

TEST_F(Sub27HurtState, TheScriptedStatePicksItsColour) {
  struct Case {
    u32 state;
    int anim;  // -1: none
  };
  // States 0, 1 and 2 start animations 1, 3 and 2. Other values are stored all the same but start
  // nothing.
  const Case cases[] = {{0, 1}, {1, 3}, {2, 2}, {5, -1}, {0xFFFFFFFF, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Scene s;
    s.run(ftColl_8007B62C, kGObj, c.state);
    EXPECT_EQ(s.rd(kF + 0x1988), c.state);
    if (c.anim < 0) {
      EXPECT_TRUE(s.f.calls().empty());
    } else {
      EXPECT_EQ(s.colour_calls(), (std::vector<std::string>{start(u32(c.anim))}));
    }
  }
}

TEST_F(Sub27HurtState, TheUntimedPeriodStartsAndEnds) {
  // Starting sets the top bit, 0x41 to 0xC1, and clears the running count of 30, so that the
  // period no longer depends on a count.
  f.set_u8(kF + 0x2221, 0x41);
  f.set_u32(kF + 0x1990, 30);
  EXPECT_EQ(run(ftColl_8007B6A0, kGObj), (std::vector<std::string>{store8(kF + 0x2221, 0xC1),
                                                                    store(kF + 0x1990, 0), store(kF + 0x198C, 2)}));
  EXPECT_EQ(colour_calls(), (std::vector<std::string>{start(9)}));
  struct Case {
    u32 t2, t1, colour;
    u32 want_state;
    bool ends_colour;
  };
  // Ending falls back on the counts. With +0x1990 still at 5 the state word is left alone and the
  // colour is not even queried. Otherwise the state becomes 1 if +0x1994 is running and 0 if not,
  // and the colour is ended only if the query answers 9.
  const Case cases[] = {{0, 0, 9, 0, true}, {0, 12, 9, 1, true}, {0, 0, 8, 0, false}, {5, 0, 9, 77, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.t2, c.t1, c.colour));
    Scene s;
    s.colour = c.colour;
    s.f.set_u8(kF + 0x2221, 0xC1);
    s.f.set_u32(kF + 0x1990, c.t2);
    s.f.set_u32(kF + 0x1994, c.t1);
    // 77 is a marker that no path stores, so finding it again proves that the state was not
    // written.
    s.f.set_u32(kF + 0x198C, 77);
    s.run(ftColl_8007B6EC, kGObj);
    EXPECT_EQ(rt::read8(s.f.cpu(), kF + 0x2221), 0x41);
    EXPECT_EQ(s.rd(kF + 0x198C), c.want_state);
    std::vector<u32> want;
    if (c.t2 == 0) want.push_back(ftCo_800C0694);
    if (c.ends_colour) want.push_back(ftCo_800C0200);
    EXPECT_EQ(call_targets(s.f), want);
    if (c.ends_colour) {
      EXPECT_EQ(s.f.calls()[1].arg(3), kF);
      EXPECT_EQ(s.f.calls()[1].arg(4), 9u);
    }
  }
}

TEST_F(Sub27HurtState, TimedStatesOnlyGrowAndState2IsNotLowered) {
  struct Case {
    u32 fn;
    i32 before, frames, other;  // the count, the argument, the other count
    i32 want_count;
    u32 want_state;
  };
  // A count takes the larger of its old value and the argument, compared as signed: 30 against 10
  // stays 30, and -5 against -2 becomes -2. ftColl_8007B7A4 gives state 1 unless the other count
  // is running, as with 4 in the last case, where the state is 2.
  const Case cases[] = {
      {ftColl_8007B760, 10, 30, 0, 30, 2},  {ftColl_8007B760, 30, 10, 0, 30, 2},
      {ftColl_8007B760, -5, -2, 0, -2, 2},  {ftColl_8007B7A4, 10, 30, 0, 30, 1},
      {ftColl_8007B7A4, 30, 10, 0, 30, 1},  {ftColl_8007B7A4, 0, 10, 4, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {} {} {}", c.fn, c.before, c.frames, c.other));
    Scene s;
    const u32 count = c.fn == ftColl_8007B760 ? 0x1990 : 0x1994;
    const u32 other = c.fn == ftColl_8007B760 ? 0x1994 : 0x1990;
    s.f.set_u32(kF + count, u32(c.before));
    s.f.set_u32(kF + other, u32(c.other));
    s.run(c.fn, kGObj, u32(c.frames));
    EXPECT_EQ(i32(s.rd(kF + count)), c.want_count);
    EXPECT_EQ(s.rd(kF + 0x198C), c.want_state);
    // The animation starts on each call, including those that leave the count unchanged.
    EXPECT_EQ(s.colour_calls(), (std::vector<std::string>{start(9)}));
  }
}

TEST_F(Sub27HurtState, TheItemGrantedStateAndItsEarlyWarning) {
  // The stubbed item query answers with left, and the warning call follows only when that is below
  // the argument 30. The value 30 itself pins the strict comparison.
  for (u32 left : {10u, 30u, 29u}) {
    SCOPED_TRACE(left);
    Scene s;
    s.item_frames = left;
    s.f.set_u8(kF + 0x221D, 0x81);
    // This routine takes the fighter record directly, where the others in this test class mostly
    // take the object.
    s.run(ftColl_8007B7FC, kF, 30);
    EXPECT_EQ(rt::read8(s.f.cpu(), kF + 0x221D), 0x83);
    EXPECT_EQ(s.rd(kF + 0x2004), 30u);
    // Only the first string is compared whole. The rest set the expected number of calls, and
    // their targets are checked one by one.
    std::vector<std::string> want{start(0x6B), fmt::format("{:08X}({:08X}, {}, {})", it_8026B588, kF, 30, 0)};
    if (left < 30) want.push_back(fmt::format("{:08X}({:08X}, {}, {})", ft_80088080, kF, 30, 0));
    const auto got = s.colour_calls();
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(got[0], want[0]);
    EXPECT_EQ(s.f.calls()[1].target, it_8026B588);
    if (left < 30) {
      EXPECT_EQ(s.f.calls()[2].target, ft_80088080);
      EXPECT_EQ(s.f.calls()[2].arg(3), kF);
    }
  }
}

TEST_F(Sub27HurtState, TheFighterLevelStateIsTheLargestSource) {
  struct Case {
    u8 f221D;
    i32 scripted, timed;
    u32 want;
  };
  // The result is the signed maximum of the scripted state, the timed state and 1 for bit 0x02 of
  // +0x221D. 0xFD has every bit but that one and gives 0; with the bit set, -3 and -4 lose to 1.
  // Each case writes all three inputs, so one scene can be reused.
  const Case cases[] = {{0x00, 0, 0, 0}, {0x02, 0, 0, 1}, {0xFD, 0, 0, 0}, {0x02, 2, 0, 2},
                        {0x00, 0, 2, 2}, {0x02, -3, -4, 1}, {0x00, 5, 1, 5}, {0x00, 1, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {} {}", c.f221D, c.scripted, c.timed));
    f.set_u8(kF + 0x221D, c.f221D);
    f.set_u32(kF + 0x1988, u32(c.scripted));
    f.set_u32(kF + 0x198C, u32(c.timed));
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ftColl_8007B868);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.want);
  }
}

TEST_F(Sub27HurtState, TheCreditOwnerIsKeptAndForgotten) {
  f.set_u8(kF2 + 0x61B, 0x03);
  f.set_u8(kF2 + 0x0C, 0x02);
  // Team byte, then slot byte: consecutive byte stores read as one run.
  EXPECT_EQ(run(ftColl_8007B8CC, kF, kG2),
            (std::vector<std::string>{store(kF + 0x1198, kG2), fmt::format("{:08X}: 0302", kF + 0x119C)}));
  // The fighter list starts at the heads table's +0x20 and continues through each object's +0x8 to
  // a zero link. Here it is kGObj, kG2, kG3.
  constexpr u32 kHeads = 0x80530000;
  f.set_u32(0x804D782C, kHeads);
  f.set_u32(kHeads + 0x20, kGObj);
  f.set_u32(kGObj + 0x8, kG2);
  f.set_u32(kG2 + 0x8, kG3);
  f.set_u32(kG3 + 0x8, 0);
  f.set_u32(kF2 + 0x1198, kG2);  // the departing fighter's own owner stays
  f.set_u32(kF3 + 0x1198, kG2);
  // Forgetting walks the list and clears +0x1198 where it names the departing object, skipping
  // that object's own record. The team and slot bytes are kept, so +0x119C still reads 3.
  EXPECT_EQ(run(ftColl_8007B8E8, kG2), (std::vector<std::string>{store(kF + 0x1198, 0), store(kF3 + 0x1198, 0)}));
  EXPECT_EQ(rd(kF2 + 0x1198), kG2);
  EXPECT_EQ(rt::read8(f.cpu(), kF + 0x119C), 3);
}

}  // namespace
}  // namespace korv::game::sub27_tests
