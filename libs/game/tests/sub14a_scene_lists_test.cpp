// The scene preload lists: the preload mode with its optional heaps, the
// default switches, applying a requested scene (unwanting, registering the
// fixed lists and the match list, dropping what is no longer wanted).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub14a_dvd_fixture.h"

namespace korv::game::sub14a {
namespace {

// Two words that hold the numbers of the last two optional heaps; World sets them to 4 and 5.
constexpr u32 kExtraHeaps = 0x804D37F4;
constexpr u32 kGm = 0x801B23F0, kStage = 0x802251B4, kPlayer = 0x80031CB0, kPlayer2 = 0x80031D2C;
// Addresses of the file names in the fixed lists. The stubs take the low half of an address as
// entry number, so kListA turns up as 0xA6BC.
constexpr u32 kListA = 0x803BA6BC, kListB0 = 0x803BA6C8, kListB1 = 0x803BA6D8, kListB2 = 0x804D37E4;
constexpr u32 kListB3 = 0x804D37EC;

// A registration as the lists make it.
struct Registration {
  // The first eight arguments in order, r3 to r10, then the ninth from the stack. Equality lets a
  // test compare whole lists, order included.
  u32 kind, name, match_heap, heap, size, setup, priority, mask, extra;
  bool operator==(const Registration&) const = default;
};

// The cache unit with its heap, file and game callees as stand-ins; the
// registrations the lists make are collected.
struct World {
  World() {
    c.fixture.set_u32(kExtraHeaps, 4);
    c.fixture.set_u32(kExtraHeaps + 4, 5);
    for (const u32 f : {heapfn::SetNotNeeded, heapfn::Reset, dvd::NextRead, kGm, kStage, kPlayer, kPlayer2}) c.stub(f);
    c.answer(heapfn::NotNeeded, 0);
    c.answer(dvd::ReleaseHeap, 0);
    c.answer(fn::memcmp, 0xFFFFFFFB);  // the records differ: a negative difference
    // The full name is the name itself; the entry number is the name's low half.
    c.stub(filefn::FullName);
    c.fixture.stub(fn::DVDConvertPathToEntrynum, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] & 0xFFFF; });
    // The stub captures this, so a World must stay where it was built.
    c.fixture.stub(dvd::Register, [this](rt::Cpu& cpu) {
      const auto& r = cpu.regs.gpr;
      // Arguments beyond the eighth are passed on the stack, the first of them at r1 + 8.
      registrations.push_back(Registration{r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10],
                                           rt::read32(cpu, r[1] + 8)});
    });
  }
  // Declared before c and so destroyed after it: the vector outlives the stub that writes to it.
  std::vector<Registration> registrations;
  Cache c;
};

// The fixture is itself a World, but tests with several cases build a fresh World t for each, so
// that no calls or memory carry over.
class Scene : public ::testing::Test, public World {};

Registration list_a() { return {2, kListA & 0xFFFF, 2, 2, 0, 1, 9, 128, 0}; }
// List B goes to heap 3 with priority 8, list A to heap 2 with priority 9. Its first file alone
// has a nonzero ninth argument.
std::vector<Registration> list_b() {
  return {{3, kListB0 & 0xFFFF, 3, 3, 0, 1, 8, 64, 31},
          {3, kListB1 & 0xFFFF, 3, 3, 0, 1, 8, 64, 0},
          {2, kListB2 & 0xFFFF, 3, 3, 0, 1, 8, 64, 0},
          {2, kListB3 & 0xFFFF, 3, 3, 0, 1, 8, 64, 0}};
}

// SetMode first flags the four optional heaps as not needed and then clears the flag for those the
// mode uses. Mode 2 gives (2,1) (3,1) (4,1) (5,1) (2,0) (3,0); a mode such as 9 clears none. The
// heap reset must come last, after the flags were asked for.
TEST_F(Scene, ModeChoosesTheOptionalHeaps) {
  struct Case {
    u32 mode;
    std::vector<u32> needed;
    std::vector<u32> needed_sites;  // each mode's calls have sites of their own
  };
  for (const Case& k : {Case{0, {}, {}}, Case{1, {2}, {20}}, Case{2, {2, 3}, {24, 28}},
                        Case{3, {2, 3, 4, 5}, {32, 36, 40, 44}}, Case{9, {}, {}}}) {
    SCOPED_TRACE(fmt::format("mode {}", k.mode));
    World t;
    t.c.call(dvd::SetMode, {k.mode});
    EXPECT_EQ(t.c.word(kMode), k.mode);
    std::vector<std::pair<u32, u32>> flags;
    for (const auto& call : t.c.calls_to(heapfn::SetNotNeeded)) flags.push_back({call.arg(3), call.arg(4)});
    std::vector<std::pair<u32, u32>> want{{2, 1}, {3, 1}, {4, 1}, {5, 1}};
    for (const u32 h : k.needed) want.push_back({h, 0});
    EXPECT_EQ(flags, want);
    // Offsets 4 to 16 are the calls that set the flags. From 20 on each mode has its own sites:
    // one for mode 1, two for mode 2, four for mode 3.
    std::vector<u32> sites{4, 8, 12, 16};
    sites.insert(sites.end(), k.needed_sites.begin(), k.needed_sites.end());
    EXPECT_EQ(testing::return_offsets(t.c.fixture, dvd::SetMode, heapfn::SetNotNeeded), sites);
    std::vector<u32> asked;
    for (const auto& call : t.c.calls_to(heapfn::NotNeeded)) asked.push_back(call.arg(3));
    EXPECT_EQ(asked, (std::vector<u32>{2, 3, 4, 5}));
    EXPECT_EQ(t.c.targets().back(), heapfn::Reset);
  }
}

// Heap 3 alone answers that it is not needed. The release is repeated until it answers 0, with
// lb_800195D0 between the tries: three tries, two waits.
TEST_F(Scene, ModeReleasesTheHeapsThatGoAwayWaitingForReads) {
  c.fixture.stub(heapfn::NotNeeded, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 3 ? 1 : 0; });
  c.answers(dvd::ReleaseHeap, {2, 0x80000000, 0});  // any nonzero answer: still busy
  c.call(dvd::SetMode, {1});
  const auto releases = c.calls_to(dvd::ReleaseHeap);
  ASSERT_EQ(releases.size(), 3u);
  for (const auto& r : releases) EXPECT_EQ(r.arg(3), 3u);
  EXPECT_EQ(c.calls_to(fn::lb_800195D0).size(), 2u);
}

// The flag is compared with exactly 1, unlike the answer of the release, where other nonzero
// values also count.
TEST_F(Scene, ModeReleasesOnlyAHeapWhoseNotNeededFlagIsOne) {
  for (const u32 flag : {2u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    World t;
    t.c.fixture.stub(heapfn::NotNeeded, [flag](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 3 ? flag : 0; });
    t.c.call(dvd::SetMode, {1});
    EXPECT_TRUE(t.c.calls_to(dvd::ReleaseHeap).empty());
    EXPECT_EQ(t.c.targets().back(), heapfn::Reset);
  }
}

// A mode change puts back to the template what the new mode does not use: the first switch for
// mode 0, the second for modes 0 and 1, the match part for 0 to 2. The filler 0x77 shows what was
// left alone.
TEST_F(Scene, ModeResetsTheRequestedSwitchesAndForcesTheNextApply) {
  struct Case {
    u32 mode;
    bool a, b, match;
  };
  for (const Case k : {Case{0, true, true, true}, Case{1, false, true, true}, Case{2, false, false, true},
                       Case{3, false, false, false}}) {
    SCOPED_TRACE(fmt::format("mode {}", k.mode));
    World t;
    t.c.fixture.set_bytes(kRequested, std::vector<u8>(84, 0x77));
    t.c.fixture.set_u32(kApplied + 0x50, 0xFFFFFFFF);
    // 6 differs from the modes tried here, so each call is a change of mode.
    t.c.fixture.set_u32(kMode, 6);
    t.c.call(dvd::SetMode, {k.mode});
    EXPECT_EQ(t.c.word(kRequested), k.a ? t.c.word(kSceneTemplate) : 0x77777777u);
    EXPECT_EQ(t.c.word(kRequested + 4), k.b ? t.c.word(kSceneTemplate + 4) : 0x77777777u);
    for (u32 b = 8; b < 80; ++b)
      ASSERT_EQ(t.c.byte(kRequested + b), k.match ? t.c.byte(kSceneTemplate + b) : 0x77) << b;
    // A counter unlike the applied one makes the two 84-byte records differ, and that gets the
    // next Apply past its comparison.
    EXPECT_EQ(t.c.word(kRequested + 0x50), 0u);  // the applied counter plus 1, wrapping
  }
  // The same mode again does not touch the counter.
  c.fixture.set_u32(kMode, 2);
  c.fixture.set_u32(kRequested + 0x50, 0x1234);
  c.call(dvd::SetMode, {2});
  EXPECT_EQ(c.word(kRequested + 0x50), 0x1234u);
  c.fixture.set_u32(kApplied + 0x50, 0x41);
  c.call(dvd::Force);
  EXPECT_EQ(c.word(kRequested + 0x50), 0x42u);
}

// The counterpart of the mode change: Defaults fills in the parts that the mode does use. Modes 0
// and 4 leave the filler in place. Byte 80, where the counter starts, is not written, so forcing
// an apply remains the task of SetMode and Force.
TEST_F(Scene, DefaultSwitchesByMode) {
  struct Case {
    u32 mode, a, b;
    bool match;
  };
  for (const Case k : {Case{0, 0x77777777, 0x77777777, false}, Case{1, 1, 0x77777777, false}, Case{2, 1, 1, false},
                       Case{3, 1, 1, true}, Case{4, 0x77777777, 0x77777777, false}}) {
    SCOPED_TRACE(fmt::format("mode {}", k.mode));
    World t;
    t.c.fixture.set_bytes(kRequested, std::vector<u8>(84, 0x77));
    t.c.fixture.set_u32(kMode, k.mode);
    t.c.call(dvd::Defaults);
    EXPECT_EQ(t.c.word(kRequested), k.a);
    EXPECT_EQ(t.c.word(kRequested + 4), k.b);
    EXPECT_EQ(t.c.byte(kRequested + 8), k.match ? t.c.byte(kSceneTemplate + 8) : 0x77);
    EXPECT_EQ(t.c.byte(kRequested + 79), k.match ? t.c.byte(kSceneTemplate + 79) : 0x77);
    EXPECT_EQ(t.c.byte(kRequested + 80), 0x77);
  }
}

// An equal comparison ends Apply before it disables interrupts or touches an entry, so priority 5
// stays and memcmp is the only call.
TEST_F(Scene, AnUnchangedRecordIsNotAppliedAgain) {
  c.answer(fn::memcmp, 0);
  c.set(0, {3, 1, 2, 0, 0, 0x10, 5});
  c.call(dvd::Apply);
  const auto cmp = c.calls_to(fn::memcmp).at(0);
  EXPECT_EQ(cmp.arg(3), kApplied);
  EXPECT_EQ(cmp.arg(4), kRequested);
  EXPECT_EQ(cmp.arg(5), 84u);
  EXPECT_EQ(c.get(0).priority, 5);
  EXPECT_EQ(c.targets(), (std::vector<u32>{fn::memcmp}));
}

// List A needs its switch and a mode from 1 to 3, list B its switch and mode 2 or 3. When both are
// registered, A comes first. Mode 5 registers neither, even with both switches on.
TEST_F(Scene, ApplyingRegistersTheListsOfTheMode) {
  struct Case {
    u32 mode, a, b;
    std::vector<Registration> want;
    bool match;
  };
  std::vector<Registration> both{list_a()};
  for (const auto& r : list_b()) both.push_back(r);
  const Case cases[] = {
      {0, 1, 1, {}, false},
      {1, 1, 1, {list_a()}, false},  // list B only from mode 2
      {1, 0, 1, {}, false},
      {2, 1, 1, both, false},
      {2, 0, 1, list_b(), false},
      {3, 1, 1, both, true},
      {3, 0, 0, {}, true},
      {5, 1, 1, {}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("mode {} switches {} {}", k.mode, k.a, k.b));
    World t;
    t.c.fixture.set_u32(kMode, k.mode);
    t.c.fixture.set_u32(kRequested, k.a);
    t.c.fixture.set_u32(kRequested + 4, k.b);
    // Scene 0, stage 328 and kind 33 in the eight player slots keep the match list silent, so in
    // mode 3 too the registrations come from the fixed lists alone.
    t.c.fixture.set_u8(kRequested + 8, 0);
    t.c.fixture.set_u32(kRequested + 12, 328);
    for (u32 i = 0; i < 8; ++i) t.c.fixture.set_u32(kRequested + 16 + 8 * i, 33);
    t.c.call(dvd::Apply);
    // The whole request, counter included, becomes the applied record; the same request would
    // compare equal the next time.
    for (u32 b = 0; b < 84; ++b) ASSERT_EQ(t.c.byte(kApplied + b), t.c.byte(kRequested + b)) << b;
    EXPECT_EQ(t.registrations, k.want);
    EXPECT_EQ(t.c.calls_to(dvd::NextRead).size(), 1u);
    EXPECT_EQ(t.c.targets().back(), fn::OSRestoreInterrupts);
    EXPECT_EQ(t.c.calls_to(fn::OSRestoreInterrupts).at(0).arg(3), 0x6Bu);
    (void)k.match;
  }
}

// Mode 0 registers no list, so the entries show the bare effect of unwanting: 9999 becomes -9999,
// while -7 and 0 stay as they are. A queued entry that turns negative is dropped, but one that is
// being loaded keeps its place and its state.
TEST_F(Scene, ApplyingUnwantsEveryEntryAndDropsQueuedOnes) {
  c.fixture.set_u32(kMode, 0);
  // Entry 0 refers to 0x80640000; the word at +4 there is the address that must reach the heap's
  // Free.
  c.fixture.set_u32(0x80640004, 0x80640100);
  c.set(0, {1, 1, 2, 0, 0, 0x10, 5, 0x20, 0x80640000});  // queued: dropped
  c.set(1, {4, 1, 2, 0, 0, 0x11, 9999});                 // in use: back to loaded
  c.set(2, {3, 1, 2, 0, 0, 0x12, 9999});                 // loaded: stays, unwanted
  c.set(3, {2, 1, 2, 0, 0, 0x13, 9999});                 // loading: stays
  c.set(4, {3, 1, 2, 0, 0, 0x14, -7});                   // already unwanted
  c.set(5, {1, 1, 2, 0, 0, 0x15, 0});                    // priority 0: not negative, kept
  c.call(dvd::Apply);
  EXPECT_EQ(c.get(0), c.free_entry());
  EXPECT_EQ(c.calls_to(heapfn::Free).at(0).arg(4), 0x80640100u);
  EXPECT_EQ(c.get(1).state, 3);
  EXPECT_EQ(c.get(1).priority, -9999);
  EXPECT_EQ(c.get(2).state, 3);
  EXPECT_EQ(c.get(2).priority, -9999);
  EXPECT_EQ(c.get(3).state, 2);
  EXPECT_EQ(c.get(3).priority, -9999);
  EXPECT_EQ(c.get(4).priority, -7);
  EXPECT_EQ(c.get(5).state, 1);
  EXPECT_EQ(c.get(5).priority, 0);
}

// Kind 33 marks an empty slot and 328 no stage. Each other player gives one kPlayer call with its
// kind and value. A player of kind 4 also leads to kPlayer2 calls with its own value: for kinds 0
// to 32 if its flag is 0, otherwise for the kinds of the players present. So {4, 9, 2} beside {6,
// 1, 0} gives (4,9) and (6,9).
TEST_F(Scene, TheMatchListRegistersStageAndFighters) {
  struct Player {
    u32 kind;
    u8 value, flag;
  };
  struct Case {
    const char* what;
    u8 scene;
    u32 stage;
    std::vector<Player> players;  // the rest kind 33
    u32 gm_calls, stage_calls;
    std::vector<std::pair<u32, u32>> firsts;
    std::vector<std::pair<u32, u32>> seconds;
    // Where each second-group call returns: the whole list of a kind 4 with
    // flag 0 (16), the same list pulled in by another player (20), one kind (24).
    std::vector<u32> second_sites;
  };
  const std::vector<u32> every_kind(33, 16), every_kind_for_another(33, 20);
  std::vector<u32> pair_sites = every_kind;
  pair_sites.insert(pair_sites.end(), every_kind_for_another.begin(), every_kind_for_another.end());
  // That makes 68 calls: 33 from the first player, then 33 + 1 + 1 from the second.
  pair_sites.insert(pair_sites.end(), {24, 24});
  std::vector<std::pair<u32, u32>> all_kinds_of_7;
  for (u32 k = 0; k <= 32; ++k) all_kinds_of_7.push_back({k, 7});
  std::vector<std::pair<u32, u32>> flagged = all_kinds_of_7;
  flagged.insert(flagged.end(), {{4, 9}});
  std::vector<std::pair<u32, u32>> pair_of_fours;  // P0 kind 4 flag 0 (value 7), P1 kind 4 flag 1 (value 9)
  pair_of_fours = all_kinds_of_7;                  // from P0
  for (u32 k = 0; k <= 32; ++k) pair_of_fours.push_back({k, 9});  // P1, j = 0: P0 is kind 4 with flag 0
  pair_of_fours.push_back({4, 9});                                  // P1, j = 0: then P0's own kind
  pair_of_fours.push_back({4, 9});                                  // P1, j = 1: itself
  const Case cases[] = {
      {"nothing", 0, 328, {}, 0, 0, {}, {}, {}},
      {"scene 10 and a stage", 10, 0x20, {}, 1, 1, {}, {}, {}},
      {"plain fighters", 9, 328, {{2, 1, 0}, {33, 0, 0}, {17, 3, 5}}, 0, 0, {{2, 1}, {17, 3}}, {}, {}},
      {"kind 4 with flag 0 pulls in every kind", 0, 328, {{4, 7, 0}}, 0, 0, {{4, 7}}, all_kinds_of_7, every_kind},
      {"kinds 4, flag 0 and flag 1", 0, 328, {{4, 7, 0}, {4, 9, 1}}, 0, 0, {{4, 7}, {4, 9}}, pair_of_fours, pair_sites},
      {"kind 4 with a flag, alone", 0, 328, {{4, 9, 1}}, 0, 0, {{4, 9}}, {{4, 9}}, {24}},
      {"kind 4 with a flag and other fighters",
       0,
       328,
       {{4, 9, 2}, {6, 1, 0}},
       0,
       0,
       {{4, 9}, {6, 1}},
       {{4, 9}, {6, 9}},
       {24, 24}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    World t;
    // The list is built from the applied record, not from the request, so the case is written
    // there directly.
    t.c.fixture.set_u8(kApplied + 8, k.scene);
    t.c.fixture.set_u32(kApplied + 12, k.stage);
    for (u32 i = 0; i < 8; ++i) {
      // Unused slots carry 0xEE in both bytes, so a call made for an empty slot would stand out.
      const Player p = i < k.players.size() ? k.players[i] : Player{33, 0xEE, 0xEE};
      t.c.fixture.set_u32(kApplied + 16 + 8 * i, p.kind);
      t.c.fixture.set_u8(kApplied + 20 + 8 * i, p.value);
      t.c.fixture.set_u8(kApplied + 21 + 8 * i, p.flag);
    }
    t.c.call(dvd::MatchList);
    EXPECT_EQ(t.c.calls_to(kGm).size(), k.gm_calls);
    EXPECT_EQ(t.c.calls_to(kStage).size(), k.stage_calls);
    // The index below needs at least one recorded call.
    if (k.stage_calls) {
      EXPECT_EQ(t.c.calls_to(kStage)[0].arg(3), k.stage);
    }
    std::vector<std::pair<u32, u32>> firsts, seconds;
    for (const auto& call : t.c.calls_to(kPlayer)) firsts.push_back({call.arg(3), call.arg(4)});
    for (const auto& call : t.c.calls_to(kPlayer2)) seconds.push_back({call.arg(3), call.arg(4)});
    EXPECT_EQ(firsts, k.firsts);
    EXPECT_EQ(seconds, k.seconds);
    EXPECT_EQ(testing::return_offsets(t.c.fixture, dvd::MatchList, kPlayer2), k.second_sites);
  }
}

// The callees are stubbed, so the test shows their order alone. The defaults must be in the
// request before Apply reads it, and the wait for unwanted entries has to follow the Apply that
// unwants them.
TEST_F(Scene, SetupForAMatch) {
  for (const u32 f : {dvd::Defaults, dvd::Apply, dvd::ReleaseUnwantedWait}) c.stub(f);
  c.call(dvd::SetupVs);
  EXPECT_EQ(c.targets(), (std::vector<u32>{dvd::Defaults, dvd::Apply, dvd::ReleaseUnwantedWait}));
  EXPECT_EQ(c.calls_to(dvd::ReleaseUnwantedWait)[0].arg(3), 4u);
}

}  // namespace
}  // namespace korv::game::sub14a
