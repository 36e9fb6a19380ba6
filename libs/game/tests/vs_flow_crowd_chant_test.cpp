// The crowd's chant loop, one-shot reactions by level on the reaction
// channel and the low-fighter watch on the port fixture, each sound call
// from its own guest site.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_crowd_chant {
namespace {

namespace at {
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_80023710 = 0x80023710;
constexpr u32 lbAudioAx_800240B4 = 0x800240B4;
constexpr u32 lbAudioAx_8002411C = 0x8002411C;
constexpr u32 pl_8003FDC8 = 0x8003FDC8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_IsSleeping_8008731C = 0x8008731C;
constexpr u32 ftLib_IsDead = 0x8008732C;
constexpr u32 ftLib_FindBySpawnNum = 0x8008741C;
constexpr u32 ftLib_GetSpawnNum = 0x80087460;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 fn_803219AC = 0x803219AC;
constexpr u32 un_80321A00 = 0x80321A00;
constexpr u32 un_80321AF4 = 0x80321AF4;
constexpr u32 un_80321BF8 = 0x80321BF8;
constexpr u32 un_80321C28 = 0x80321C28;
constexpr u32 un_80321CA4 = 0x80321CA4;
constexpr u32 un_80321CE8 = 0x80321CE8;
constexpr u32 un_80321D30 = 0x80321D30;
constexpr u32 un_80321EBC = 0x80321EBC;
constexpr u32 un_8032201C = 0x8032201C;
constexpr u32 un_80322178 = 0x80322178;
constexpr u32 un_80322298 = 0x80322298;
}  // namespace at

// The crowd state and its settings are reached through pointers, so both pointer words must be
// planted before any call.
constexpr u32 kCrowd = 0x804A2F08, kCrowdPtr = 0x804D7050, kConfigPtr = 0x804D6500, kConfig = 0x80521000;
// The reaction and the chant each keep their own sound handle, and 0xFFFFFFFF marks a channel with
// no sound. The count runs up to chant_repeats while a chant is on; from there on the cooldown
// counts up to chant_cooldown instead.
constexpr u32 kChantSpawn = kCrowd + 0x0C, kCooldown = kCrowd + 0x10, kChantSound = kCrowd + 0x14,
              kChantCount = kCrowd + 0x18, kChantStop = kCrowd + 0x1C, kStopCheer = kCrowd + 0x20,
              kLowCount = kCrowd + 0x24, kReaction = kCrowd + 0x28, kChant = kCrowd + 0x2C;

struct CrowdChant : ::testing::Test {
  testing::PortFixture f;
  u32 playing = 0;  // lbAudioAx_80023710's answer
  u32 level = 0;    // un_80322298's answer
  u32 chant_started = 0;
  void SetUp() override {
    f.register_unit("vantor/sfx/crowdsfx");
    // The local names follow the use made of each call: ask whether a handle still plays, end it,
    // and start a sound on the reaction channel.
    const u32 stop = at::lbAudioAx_80023710, kill = at::lbAudioAx_800236B8, react = at::lbAudioAx_8002411C;
    plant_calls(f, at::fn_803219AC, {at::un_80321A00, at::un_80321AF4});
    // The position in each list fixes the return address, 4 bytes per entry. Here un_80321CA4
    // stands at index 2 and 5, so a call on a stop request returns to +12 and one after the last
    // repetition to +24.
    plant_calls(f, at::un_80321A00,
                {stop, at::un_80321C28, at::un_80321CA4, at::un_80321BF8, at::un_80321C28, at::un_80321CA4});
    plant_calls(f, at::un_80321C28, {stop, kill});
    plant_calls(f, at::un_80321BF8, {at::lbAudioAx_800240B4});
    // One group of three calls per level, in level order, so the start for level n returns to 12 *
    // n. The look-ups of the fighter come after the three groups.
    plant_calls(f, at::un_8032201C,
                {stop, kill, react, stop, kill, react, stop, kill, react, at::ftLib_FindBySpawnNum,
                 at::ftLib_IsSubFighter, at::ftLib_GetPlayerIndex, at::pl_8003FDC8});
    plant_calls(f, at::un_80322178, {stop, kill, react, stop, kill, react, stop, kill, react});
    plant_calls(f, at::un_80321D30,
                {at::un_80322298, at::un_80321EBC, stop, kill, stop, kill, react, stop, kill, react, stop, kill,
                 react});
    f.stub(at::lbAudioAx_80023710, [this](rt::Cpu& c) { c.regs.gpr[3] = playing; });
    f.stub(at::lbAudioAx_800236B8);
    f.stub(at::lbAudioAx_8002411C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x500 + c.regs.gpr[3]; });
    f.stub(at::lbAudioAx_800240B4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x600 + c.regs.gpr[3]; });
    f.stub(at::un_80322298, [this](rt::Cpu& c) { c.regs.gpr[3] = level; });
    f.stub(at::un_80321EBC, [this](rt::Cpu& c) { c.regs.gpr[3] = chant_started; });
    f.stub(at::un_80321CA4);
    f.stub(at::ftLib_FindBySpawnNum, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
    f.stub(at::ftLib_IsSubFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // The upper byte is noise: the index passed on to pl_8003FDC8 has to be 3, not 0x103.
    f.stub(at::ftLib_GetPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x103; });
    f.stub(at::pl_8003FDC8);
    f.set_u32(kCrowdPtr, kCrowd);
    f.set_u32(kConfigPtr, kConfig);
    f.set_u32(kConfig + 0x20, 30);  // chant_cooldown
    // A hit on the chanted fighter requests a stop once the count has reached 2, and the chant is
    // over when it reaches 4.
    f.set_u32(kConfig + 0x24, 2);   // chant_stop_from
    f.set_u32(kConfig + 0x28, 4);   // chant_repeats
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
};

TEST_F(CrowdChant, ChantLoop) {
  struct Case {
    const char* what;
    u32 count, stop, cheer, cooldown, playing;
    u32 want_count, want_cooldown, want_stop, want_cheer, want_chant;
    std::string calls;  // of stand-ins; the chant channel's own functions show by the handle
  };
  // With 4 repeats, a count of 3 whose sound has ended goes to 4 and finishes the chant, even with
  // a stop request pending; that path leaves both request words set. A request at count 2 jumps
  // straight to 4 and clears them. Both ways restart the cooldown at 0. From 4 on no sound is
  // queried and the cooldown climbs by one, from 29 to 30, where it stays.
  const Case cases[] = {
      {"chant channel busy", 1, 0, 0, 7, 1, 1, 7, 0, 0, 0x77, "23710#0 "},
      {"next repetition", 1, 0, 0, 7, 0, 2, 7, 0, 0, 0x600 + 0x1234, "23710#0 "},
      {"stop request with cheer", 2, 1, 1, 7, 0, 4, 0, 0, 0, 0xFFFFFFFF, "23710#0 21CA4#0 "},
      {"stop request", 2, 1, 0, 7, 0, 4, 0, 0, 0, 0xFFFFFFFF, "23710#0 "},
      {"last repetition over", 3, 1, 1, 7, 0, 4, 0, 1, 1, 0xFFFFFFFF, "23710#0 21CA4#1 "},
      {"cooldown runs", 4, 0, 0, 29, 0, 4, 30, 0, 0, 0x77, ""},
      {"cooldown full", 9, 0, 0, 30, 0, 9, 30, 0, 0, 0x77, ""},
  };
  // The fixture lives through the whole loop, so every word that a row depends on is written again
  // and the call record is emptied first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    playing = c.playing;
    f.set_u32(kChantCount, c.count);
    f.set_u32(kChantStop, c.stop);
    f.set_u32(kStopCheer, c.cheer);
    f.set_u32(kCooldown, c.cooldown);
    f.set_u32(kChantSound, 0x1234);
    f.set_u32(kChant, 0x77);
    f.call(at::un_80321A00);
    // only this function's own calls; the reaction's from its own site
    std::string mine;
    // The function spans 244 bytes, and a return address inside that span means the call came from
    // it directly. The stop of the chant channel makes its own sound calls from un_80321C28, which
    // lies outside and is left out.
    for (const auto& call : f.calls())
      if (call.lr > at::un_80321A00 && call.lr < at::un_80321A00 + 244)
        mine += fmt::format("{:X}#{} ", call.target & 0xFFFFF,
                            call.target == at::un_80321CA4 ? (call.lr - at::un_80321A00 > 12 ? 1 : 0) : 0);
    EXPECT_EQ(mine, c.calls);
    EXPECT_EQ(word(kChantCount), c.want_count);
    EXPECT_EQ(word(kCooldown), c.want_cooldown);
    EXPECT_EQ(word(kChantStop), c.want_stop);
    EXPECT_EQ(word(kStopCheer), c.want_cheer);
    EXPECT_EQ(word(kChant), c.want_chant);
    if (!c.calls.empty()) {
      // The handle asked about is the one stored before the call, 0x77, and not the reaction's.
      EXPECT_EQ(f.calls_to(at::lbAudioAx_80023710)[0].arg(3), 0x77u);
    }
    // The sound tells the two endings apart: 324 when a request with cheer cuts the chant short at
    // count 2, 320 when the chant runs to its end.
    for (const auto& call : f.calls_to(at::un_80321CA4)) EXPECT_EQ(call.arg(3), c.cheer && c.count == 2 ? 324u : 320u);
  }
  // the repetition plays the chant's sound on the chant channel
  f.clear_calls();
  playing = 0;
  // Below the repeat limit and with no request, a finished sound leads to the next repetition. The
  // sound number 0x1234 is still in memory from the loop above.
  f.set_u32(kChantCount, 0);
  f.set_u32(kChantStop, 0);
  f.call(at::un_80321A00);
  ASSERT_EQ(f.calls_to(at::lbAudioAx_800240B4).size(), 1u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_800240B4)[0].arg(3), 0x1234u);
  EXPECT_EQ(word(kChant), 0x600u + 0x1234);
}

TEST_F(CrowdChant, ReactionsByLevel) {
  struct Case {
    u32 level;
    u32 result;
    u32 sound;  // 0: none
  };
  // Levels 1 to 3 map to 320 minus the level. A level outside that range, such as 4 or 0xFFFFFFFF,
  // starts no sound and leaves the handle alone, yet un_8032201C still answers 1; level 0 alone
  // answers 0.
  const Case cases[] = {{0, 0, 0}, {1, 1, 319}, {2, 1, 318}, {3, 1, 317}, {4, 1, 0}, {0xFFFFFFFF, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Both functions pick the same sounds from the same layout of calls. They differ in their
    // arguments: the first takes a spawn number before the level, the second just the level.
    for (u32 fn : {at::un_8032201C, at::un_80322178}) {
      f.clear_calls();
      playing = 1;
      f.set_u32(kReaction, 0x42);
      // Matches the spawn number passed below, so the hit counts as one on the chanted fighter.
      f.set_u32(kChantSpawn, 9);
      f.set_u32(kChantCount, 3);
      f.set_u32(kChantStop, 0);
      auto& r = f.cpu().regs;
      if (fn == at::un_8032201C) {
        r.gpr[3] = 9;
        r.gpr[4] = c.level;
      } else {
        r.gpr[3] = c.level;
      }
      f.call(fn);
      auto starts = f.calls_to(at::lbAudioAx_8002411C);
      if (c.sound) {
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].arg(3), c.sound);
        // For level 2 this is +24, with the query at +16 and the stop at +20.
        EXPECT_EQ(starts[0].lr, fn + 4 * (3 * c.level));  // the level's own site
        // The level's own stop of the reaction channel before it.
        EXPECT_EQ(f.calls_to(at::lbAudioAx_80023710).at(0).lr, fn + 4 * (3 * c.level) - 8);
        EXPECT_EQ(f.calls_to(at::lbAudioAx_800236B8)[0].lr, fn + 4 * (3 * c.level) - 4);
        EXPECT_EQ(f.calls_to(at::lbAudioAx_800236B8)[0].arg(3), 0x42u);
        // The old handle 0x42 must be stopped before this word is overwritten, or the earlier
        // sound could no longer be reached.
        EXPECT_EQ(word(kReaction), 0x500 + c.sound);
      } else {
        EXPECT_TRUE(starts.empty());
        EXPECT_EQ(word(kReaction), 0x42u);
      }
      if (fn == at::un_8032201C) {
        EXPECT_EQ(r.gpr[3], c.result);
        // the chanted fighter's hit asks the chant to stop (count 3 of 4, from 2 on)
        EXPECT_EQ(word(kChantStop), c.level ? 1u : 0u);
        auto pl = f.calls_to(at::pl_8003FDC8);
        // The report to the player's side depends on a nonzero level and not on a sound: level 4
        // is silent but is still reported.
        ASSERT_EQ(pl.size(), c.level ? 1u : 0u);
        if (c.level) {
          EXPECT_EQ(pl[0].arg(3), 3u);
          EXPECT_EQ(pl[0].arg(4), 1u);
        }
      }
    }
  }
  // spawn 0: no fighter look-up
  f.clear_calls();
  // Zero is no fighter, yet the level is handled as usual and the answer is still 1.
  f.cpu().regs.gpr[3] = 0;
  f.cpu().regs.gpr[4] = 1;
  f.call(at::un_8032201C);
  EXPECT_TRUE(f.calls_to(at::ftLib_FindBySpawnNum).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST_F(CrowdChant, HitReactionOrChant) {
  struct Case {
    u32 level, chant;
    u32 spawn;
    u32 sound;  // 0: none
    bool asks_chant, stop_only, stop_request;
  };
  const Case cases[] = {
      {1, 1, 5, 322, false, false, true},  {2, 0, 5, 321, true, false, true}, {3, 0, 6, 320, true, false, false},
      {3, 1, 5, 0, true, true, false},     {0, 0, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.chant);
    f.clear_calls();
    level = c.level;
    chant_started = c.chant;
    playing = 1;
    f.set_u32(kReaction, 0x42);
    f.set_u32(kChantSpawn, 5);
    f.set_u32(kChantCount, 2);
    f.set_u32(kChantStop, 0);
    f.cpu().regs.gpr[3] = c.spawn;
    // The hit's value travels in the first float register and must reach both the level query and
    // the chant attempt unchanged.
    f.cpu().regs.fpr[1].ps0 = 12.5;
    f.call(at::un_80321D30);
    EXPECT_EQ(f.calls_to(at::un_80322298)[0].farg(1), 12.5);
    auto chant = f.calls_to(at::un_80321EBC);
    ASSERT_EQ(chant.size(), c.asks_chant ? 1u : 0u);
    if (c.asks_chant) {
      EXPECT_EQ(chant[0].arg(3), c.spawn);
      EXPECT_EQ(chant[0].farg(1), 12.5);
    }
    auto starts = f.calls_to(at::lbAudioAx_8002411C);
    ASSERT_EQ(starts.size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(starts[0].arg(3), c.sound);
      // Two calls and the silencing pair come before the level groups, so level 1 starts its sound
      // at +28 and level 3 at +52.
      EXPECT_EQ(starts[0].lr, at::un_80321D30 + 4 * (4 + 3 * c.level));
      EXPECT_EQ(f.calls_to(at::lbAudioAx_80023710).at(0).lr, at::un_80321D30 + 4 * (2 + 3 * c.level));
      EXPECT_EQ(f.calls_to(at::lbAudioAx_800236B8).at(0).lr, at::un_80321D30 + 4 * (3 + 3 * c.level));
    }
    if (c.stop_only) {
      // The pair at +12 and +16 is used just for silencing and belongs to no level.
      EXPECT_EQ(f.calls_to(at::lbAudioAx_80023710).at(0).lr, at::un_80321D30 + 12);
      EXPECT_EQ(f.calls_to(at::lbAudioAx_800236B8)[0].lr, at::un_80321D30 + 16);
      // The channel is marked free, so the stopped handle is not taken for a live one later.
      EXPECT_EQ(word(kReaction), 0xFFFFFFFFu);
    }
    EXPECT_EQ(word(kChantStop), c.stop_request ? 1u : 0u);
  }
}

// A chant that starts: the fighter's pair of queries (the refusal check's,
// then the chant report's) each from its own sites, the chant channel
// stopped and the opening cheer by the hit's level.
TEST(CrowdChantStart, QueriesTheFighterFromEachStep) {
  constexpr u32 kRefused = 0x8003248C, kPercent = 0x80087120, kChantOf = 0x8008746C, kReport = 0x8003FDA0;
  const u32 stop = at::lbAudioAx_80023710, kill = at::lbAudioAx_800236B8;
  const u32 fn = at::un_80321EBC;
  for (const auto& [level, cheer] : {std::pair<u32, u32>{3, 320}, {2, 321}}) {
    SCOPED_TRACE(level);
    testing::PortFixture f;
    f.register_unit("vantor/sfx/crowdsfx");
    plant_calls(f, fn,
                {at::ftLib_FindBySpawnNum, at::ftLib_IsSubFighter, at::ftLib_GetPlayerIndex, kRefused, kPercent,
                 kChantOf, stop, kill, at::un_80322298, at::lbAudioAx_800240B4, at::ftLib_IsSubFighter,
                 at::ftLib_GetPlayerIndex, kReport});
    // Counts the sub-fighter queries, so each of the two query pairs gets different answers. If
    // the second pair were skipped and the first answers reused, the report would carry 2 and 2
    // instead of 3 and 0x80000000.
    u32 asked = 0;
    f.stub(at::ftLib_FindBySpawnNum, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
    // The sign bit alone shows that the answer is passed on as a whole word, while the player
    // index is cut to its low byte.
    f.stub(at::ftLib_IsSubFighter, [&asked](rt::Cpu& c) { c.regs.gpr[3] = asked++ == 0 ? 2 : 0x80000000; });
    f.stub(at::ftLib_GetPlayerIndex, [&asked](rt::Cpu& c) { c.regs.gpr[3] = asked == 1 ? 0x102 : 0x203; });
    f.stub(kRefused, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kPercent, [](rt::Cpu& c) { c.regs.gpr[3] = 50; });
    f.stub(kChantOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x123; });
    f.stub(stop, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kill);
    f.stub(at::un_80322298, [level](rt::Cpu& c) { c.regs.gpr[3] = level; });
    f.stub(at::lbAudioAx_800240B4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x600 + c.regs.gpr[3]; });
    f.stub(kReport);
    f.set_u32(kCrowdPtr, kCrowd);
    f.set_u32(kConfigPtr, kConfig);
    // The fighter's 50 is above this minimum and the cooldown below is already at its limit of 30,
    // so neither holds the chant back.
    f.set_u32(kConfig + 0x1C, 40);  // chant_min_percent
    f.set_u32(kConfig + 0x20, 30);  // chant_cooldown
    f.set_u32(kCooldown, 30);
    // An earlier chant for another fighter, which the new one must replace.
    f.set_u32(kChantSpawn, 7);
    f.set_u32(kChant, 0x44);
    f.cpu().regs.gpr[3] = 5;
    f.cpu().regs.fpr[1].ps0 = 4.0;
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    const auto sub = f.calls_to(at::ftLib_IsSubFighter), index = f.calls_to(at::ftLib_GetPlayerIndex);
    ASSERT_EQ(sub.size(), 2u);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(sub[0].lr, fn + 8);
    EXPECT_EQ(index[0].lr, fn + 12);
    EXPECT_EQ(sub[1].lr, fn + 44);
    EXPECT_EQ(index[1].lr, fn + 48);
    EXPECT_EQ(f.calls_to(kRefused).at(0).arg(3), 0x02u);
    EXPECT_EQ(f.calls_to(kRefused).at(0).arg(4), 2u);
    EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x03u);
    EXPECT_EQ(f.calls_to(kReport).at(0).arg(4), 0x80000000u);
    // The old chant handle is stopped before the opening cheer takes its place in the same word.
    EXPECT_EQ(f.calls_to(kill).at(0).arg(3), 0x44u);
    EXPECT_EQ(f.calls_to(at::un_80322298).at(0).farg(1), 4.0);
    EXPECT_EQ(f.calls_to(at::lbAudioAx_800240B4).at(0).arg(3), cheer);
    // The cheer is started on the chant channel, not the reaction channel: level 3 stores 0x740
    // and level 2 stores 0x741.
    EXPECT_EQ(rt::read32(f.cpu(), kChant), 0x600 + cheer);
    EXPECT_EQ(rt::read32(f.cpu(), kChantSpawn), 5u);
    // The fighter's own chant sound is only stored at this point. With the count at 0, the chant
    // loop starts it once the cheer has ended.
    EXPECT_EQ(rt::read32(f.cpu(), kChantSound), 0x123u);
    EXPECT_EQ(rt::read32(f.cpu(), kChantCount), 0u);
  }
}

// The effective slot type refuses the chant only when it is exactly 1 (a
// computer player or a human's partner); 0, 2 and 3 let it go on.
TEST(CrowdChantStart, OnlySlotTypeOneRefuses) {
  constexpr u32 kRefused = 0x8003248C, kPercent = 0x80087120, kChantOf = 0x8008746C, kReport = 0x8003FDA0;
  const u32 fn = at::un_80321EBC;
  // The last value has 1 in its low bits but is not equal to 1, so a comparison on part of the
  // word would refuse wrongly.
  for (const u32 type : {0u, 1u, 2u, 3u, 0x80000001u}) {
    SCOPED_TRACE(type);
    testing::PortFixture f;
    f.register_unit("vantor/sfx/crowdsfx");
    plant_calls(f, fn,
                {at::ftLib_FindBySpawnNum, at::ftLib_IsSubFighter, at::ftLib_GetPlayerIndex, kRefused, kPercent,
                 kChantOf, at::lbAudioAx_80023710, at::lbAudioAx_800236B8, at::un_80322298, at::lbAudioAx_800240B4,
                 at::ftLib_IsSubFighter, at::ftLib_GetPlayerIndex, kReport});
    f.stub(at::ftLib_FindBySpawnNum, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
    f.stub(at::ftLib_IsSubFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::ftLib_GetPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kRefused, [type](rt::Cpu& c) { c.regs.gpr[3] = type; });
    f.stub(kPercent, [](rt::Cpu& c) { c.regs.gpr[3] = 50; });
    f.stub(kChantOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x123; });
    f.stub(at::lbAudioAx_80023710, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::un_80322298, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    f.stub(at::lbAudioAx_800240B4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x641; });
    f.stub(kReport);
    f.set_u32(kCrowdPtr, kCrowd);
    f.set_u32(kConfigPtr, kConfig);
    f.set_u32(kConfig + 0x1C, 40);
    f.set_u32(kConfig + 0x20, 30);
    f.set_u32(kCooldown, 30);
    f.set_u32(kChantSpawn, 7);
    f.cpu().regs.gpr[3] = 5;
    f.cpu().regs.fpr[1].ps0 = 4.0;
    f.call(fn);
    const bool refused = type == 1;
    EXPECT_EQ(f.cpu().regs.gpr[3], refused ? 0u : 1u);
    // The refusal comes before the percent query and before any state changes, so the earlier
    // spawn number 7 is kept.
    EXPECT_EQ(f.calls_to(kPercent).size(), refused ? 0u : 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kChantSpawn), refused ? 7u : 5u);
  }
}

constexpr u32 kHeads = 0x80580000;
constexpr u32 gobj(u32 i) { return 0x80590000 + 0x100 * i; }

TEST_F(CrowdChant, LowFighterWatch) {
  // four fighters: dead, low, the chanted one high, low (NaN height not low)
  f.set_u32(0x804D782C, kHeads);
  // The list of fighters starts at +0x20 of the table, and each object links to the next through
  // +8; zero ends it.
  f.set_u32(kHeads + 0x20, gobj(0));
  for (u32 i = 0; i < 5; ++i) f.set_u32(gobj(i) + 8, i < 4 ? gobj(i + 1) : 0);
  // With the line at -75, just the second object at -80 is low. The fourth sits exactly on the
  // line, and the last compares false with any number, so both count as not low.
  const f32 heights[5] = {0, -80.0f, -10.0f, -75.0f, std::numeric_limits<f32>::quiet_NaN()};
  f.stub(at::ftLib_IsDead, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == gobj(0); });
  f.stub(at::ftLib_IsSleeping_8008731C, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(at::ftLib_GetPos, [heights](rt::Cpu& c) {
    const u32 i = (c.regs.gpr[3] - gobj(0)) / 0x100;
    rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(heights[i]));
  });
  // Spawn numbers are the index plus one, so the chanted spawn 3 is the object at height -10.
  f.stub(at::ftLib_GetSpawnNum, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] - gobj(0)) / 0x100 + 1; });
  f.stub(at::un_8032201C);
  f.stub(at::un_80322178);
  plant_calls(f, at::un_80321AF4,
              {at::ftLib_IsDead, at::ftLib_IsSleeping_8008731C, at::ftLib_GetPos, at::ftLib_GetSpawnNum,
               at::un_8032201C, at::un_80322178});
  f.set_f32(0x8045887C, -60.0f);
  f.set_f32(kConfig + 0x40, -15.0f);  // low line at -75: -75 itself is not below
  f.set_u32(kConfig + 0x3C, 1);
  struct Case {
    u32 prev, chant_spawn;
    bool chant_call, crowd_call;
  };
  // A reaction needs the low count to rise, here from 0 to 1; a previous count of 1 gives silence.
  // If the chanted fighter is among those not low, the call goes to un_8032201C with its spawn
  // number; spawn 9 matches nobody, so un_80322178 gets the level alone.
  for (Case c : {Case{0, 3, true, false}, Case{0, 9, false, true}, Case{1, 3, false, false}}) {
    SCOPED_TRACE(c.prev * 10 + c.chant_spawn);
    f.clear_calls();
    f.set_u32(kLowCount, c.prev);
    f.set_u32(kChantSpawn, c.chant_spawn);
    f.call(at::un_80321AF4);
    EXPECT_EQ(word(kLowCount), 1u);
    // Four, because the dead fighter is dropped before the sleep query.
    EXPECT_EQ(f.calls_to(at::ftLib_IsSleeping_8008731C).size(), 4u);
    // Spawn numbers are asked just for the three fighters that are up and not low, at -10, -75 and
    // NaN.
    EXPECT_EQ(f.calls_to(at::ftLib_GetSpawnNum).size(), 3u);
    auto chant = f.calls_to(at::un_8032201C);
    ASSERT_EQ(chant.size(), c.chant_call ? 1u : 0u);
    if (c.chant_call) {
      EXPECT_EQ(chant[0].arg(3), 3u);
      EXPECT_EQ(chant[0].arg(4), 3u);
    }
    auto crowd = f.calls_to(at::un_80322178);
    ASSERT_EQ(crowd.size(), c.crowd_call ? 1u : 0u);
    if (c.crowd_call) {
      EXPECT_EQ(crowd[0].arg(3), 3u);
    }
  }
  // Any nonzero dead or sleeping answer skips the fighter: here the first
  // (dead, answered 2) and the last (asleep, answered the sign bit).
  f.stub(at::ftLib_IsDead, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == gobj(0) ? 2 : 0; });
  f.stub(at::ftLib_IsSleeping_8008731C, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == gobj(4) ? 0x80000000 : 0; });
  f.clear_calls();
  f.set_u32(kLowCount, 0);
  f.set_u32(kChantSpawn, 3);
  f.call(at::un_80321AF4);
  EXPECT_EQ(word(kLowCount), 1u);
  EXPECT_EQ(f.calls_to(at::ftLib_IsSleeping_8008731C).size(), 4u);
  // The sleeping fighter is dropped before its position is read, so three positions remain, and
  // one of those is low.
  EXPECT_EQ(f.calls_to(at::ftLib_GetPos).size(), 3u);
  EXPECT_EQ(f.calls_to(at::ftLib_GetSpawnNum).size(), 2u);
  EXPECT_EQ(f.calls_to(at::un_8032201C).size(), 1u);
}

// The reaction channel's own two functions, run as guest calls: the stop asks
// whether the handle still plays, stops the handle as it is then and marks the
// channel free; the start stops first and keeps the new sound's handle.
TEST(CrowdReactionChannel, StopThenStartKeepsTheNewHandle) {
  struct Case {
    const char* what;
    u32 playing;
    bool start;
  };
  // The value 0x100 has an empty low byte, so it counts as playing only if the whole answer is
  // tested.
  const Case cases[] = {
      {"stop, still playing", 1, false},
      {"stop, already over", 0, false},
      {"start over a playing reaction", 0x100, true},
      {"start on a free channel", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::PortFixture f;
    f.register_unit("vantor/sfx/crowdsfx");
    plant_calls(f, at::un_80321CA4, {at::un_80321CE8, at::lbAudioAx_8002411C});
    plant_calls(f, at::un_80321CE8, {at::lbAudioAx_80023710, at::lbAudioAx_800236B8});
    f.set_u32(kCrowdPtr, kCrowd);
    f.set_u32(kReaction, 0x77);
    // A different handle on the chant channel, to show that neither function touches it.
    f.set_u32(kChant, 0x66);
    // The query moves the handle, so a stop of a handle read too early shows.
    f.stub(at::lbAudioAx_80023710, [&c](rt::Cpu& cpu) {
      rt::write32(cpu, kReaction, 0x88);
      cpu.regs.gpr[3] = c.playing;
    });
    f.stub(at::lbAudioAx_800236B8);
    f.stub(at::lbAudioAx_8002411C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x500 + cpu.regs.gpr[3]; });
    // The sound number has to survive the stop inside the start, since the query's answer
    // overwrites r3 on the way.
    f.cpu().regs.gpr[3] = 321;
    f.call(c.start ? at::un_80321CA4 : at::un_80321CE8);
    const auto asked = f.calls_to(at::lbAudioAx_80023710);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3), 0x77u);
    // The query comes from un_80321CE8 in both modes, so the start goes through the shared stop
    // and does not repeat its steps.
    EXPECT_EQ(asked[0].lr, at::un_80321CE8 + 4);
    const auto stopped = f.calls_to(at::lbAudioAx_800236B8);
    ASSERT_EQ(stopped.size(), c.playing ? 1u : 0u);
    if (c.playing) {
      EXPECT_EQ(stopped[0].arg(3), 0x88u);
      EXPECT_EQ(stopped[0].lr, at::un_80321CE8 + 8);
    }
    const auto started = f.calls_to(at::lbAudioAx_8002411C);
    ASSERT_EQ(started.size(), c.start ? 1u : 0u);
    if (c.start) {
      EXPECT_EQ(started[0].arg(3), 321u);
      EXPECT_EQ(started[0].lr, at::un_80321CA4 + 8);
    }
    // A stop marks the channel free even when the sound was already over and nothing had to be
    // ended. A start leaves 0x641, the handle of sound 321.
    EXPECT_EQ(rt::read32(f.cpu(), kReaction), c.start ? 0x500u + 321 : 0xFFFFFFFFu);
    EXPECT_EQ(rt::read32(f.cpu(), kChant), 0x66u);
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_crowd_chant
