// The stage watch process and the random item drop on the port fixture: the
// two position watches (strict box edges, callbacks, results, request bits),
// the drop timer with its unsigned difference, the request built from the
// template, and the choice of the drop position.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_IsSleeping = 0x8008701C;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Ground_801C0A70 = 0x801C0A70;
constexpr u32 Ground_801C0C2C = 0x801C0C2C;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_80224FDC = 0x80224FDC;
constexpr u32 it_8026BE84 = 0x8026BE84;
constexpr u32 kTemplate = 0x803B7DEC;

constexpr u32 kFighter = 0x807D0000;
constexpr u32 kWatch1 = 0x807D1000;
constexpr u32 kWatch2 = 0x807D2000;
// The watch function opens a 144-byte frame, so its locals have fixed offsets from here: the
// request at 0x0C, the drop position at 0x2C, the stage positions at 0x38 and 0x44, the fighter
// position at 0x50.
constexpr u32 kFrame = testing::kStackTop - 144;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Replaces the callees of the watch function with stubs that answer from the fields below. The
// stubs capture this, so a field changed after construction takes effect on the next run, and a
// Bench must stay at one address.
struct Bench {
  PortFixture f;
  u32 fighter = kFighter;
  u32 sleeping = 0;
  f32 fx = 100.0f, fy = 50.0f;
  std::map<u32, std::pair<f32, f32>> positions;  // stage positions that exist
  std::map<u32, u32> answers;                     // callback answers by position
  bool move_fighter = false;                      // the first watch's callback moves the fighter
  u32 drops = 0, frame = 0, chosen = 1;
  std::vector<std::vector<u8>> requests;  // what the spawn call finds at r3
  Bench() {
    f.register_unit("vantor/gr/ground");
    // The order of this list gives the index that site() takes in the checks: 3 and 5 are the
    // position lookups of the first and second watch, 7 the drop query, 9 the position choice and
    // 10 the spawn.
    plant_sites(f, Ground_801C0C2C,
                {Ground_GetP1Fighter, ftLib_IsSleeping, ftLib_GetPos, Ground_801C2D24, kIndirect, Ground_801C2D24,
                 kIndirect, gm_8016B238, gm_GetFrameCount, Ground_801C0A70, it_8026BE84});
    f.stub(Ground_GetP1Fighter, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter; });
    f.stub(ftLib_IsSleeping, [this](rt::Cpu& c) { c.regs.gpr[3] = sleeping; });
    f.stub(ftLib_GetPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(fx));
      rt::write32(c, c.regs.gpr[4] + 4, bits(fy));
      rt::write32(c, c.regs.gpr[4] + 8, bits(-1.0f));
    });
    // A position missing from the map answers 0 and leaves the buffer alone. The key is looked up
    // before r3 is overwritten, as r3 carries both the argument and the answer.
    f.stub(Ground_801C2D24, [this](rt::Cpu& c) {
      const auto p = positions.find(c.regs.gpr[3]);
      if (p == positions.end()) {
        c.regs.gpr[3] = 0;
        return;
      }
      rt::write32(c, c.regs.gpr[4], bits(p->second.first));
      rt::write32(c, c.regs.gpr[4] + 4, bits(p->second.second));
      rt::write32(c, c.regs.gpr[4] + 8, bits(7.0f));
      c.regs.gpr[3] = 1;
    });
    for (const u32 cb : {kWatch1, kWatch2})
      f.stub(cb, [this, cb](rt::Cpu& c) {
        // r3 points at the function's own copy of the fighter position, so this write changes the
        // x that later comparisons read.
        if (cb == kWatch1 && move_fighter) rt::write32(c, c.regs.gpr[3], bits(-300.0f));
        const auto a = answers.find(c.regs.gpr[4]);
        c.regs.gpr[3] = a == answers.end() ? 0 : a->second;
      });
    f.stub(gm_8016B238, [this](rt::Cpu& c) { c.regs.gpr[3] = drops; });
    f.stub(gm_GetFrameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    f.stub(Ground_801C0A70, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, 0x41000000 + k);
      c.regs.gpr[3] = chosen;
    });
    // The 32 bytes are copied during the call because the request lies in the caller's stack
    // frame, which is released once the function returns.
    f.stub(it_8026BE84, [this](rt::Cpu& c) {
      std::vector<u8> r;
      for (u32 i = 0; i < 32; ++i) r.push_back(rt::read8(c, c.regs.gpr[3] + i));
      requests.push_back(r);
    });
    for (u32 i = 0; i < 32; ++i) f.set_u8(kTemplate + i, u8(0xC0 + i));
    // Bit 0x02 requests the first watch and bit 0x01 the second. 0x50 sets neither and carries
    // other bits that have to survive.
    f.set_u8(kStageInfo + 0x8C, 0x50);
    f.set_u32(kStageInfo + 0x90, kWatch1 | 3);
    f.set_u32(kStageInfo + 0x94, kWatch2 | 1);
    // Half widths in x and y: 5 by 3 for the first watch, then 2 by 1 for the second.
    f.set_u32(kStageInfo + 0x70C, bits(5.0f));
    f.set_u32(kStageInfo + 0x710, bits(3.0f));
    f.set_u32(kStageInfo + 0x718, bits(2.0f));
    f.set_u32(kStageInfo + 0x71C, bits(1.0f));
    // Markers in the two result words, so a test can tell a word left alone from one set to a
    // position or to -1.
    f.set_u32(kStageInfo + 0x714, 0x77777777);
    f.set_u32(kStageInfo + 0x720, 0x66666666);
    f.set_u32(kStageInfo + 0x9C, 0);
  }
  void run() {
    f.cpu().regs.gpr[3] = 0x80123450;
    f.call(Ground_801C0C2C);
  }
  u32 word(u32 offset) { return rt::read32(f.cpu(), kStageInfo + offset); }
  u8 flags() { return rt::read8(f.cpu(), kStageInfo + 0x8C); }
  std::vector<u32> asked() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(Ground_801C2D24)) out.push_back(c.arg(3));
    return out;
  }
};

std::vector<u32> range(u32 from, u32 to) {
  std::vector<u32> out;
  for (u32 j = from; j <= to; ++j) out.push_back(j);
  return out;
}

TEST(StageWatch, WithoutRequestsNoFighterIsAskedFor) {
  Bench b;
  b.run();
  // The drop query answers 0 by default, so the frame count is not read either.
  EXPECT_EQ(targets_of(b.f.calls()), (std::vector<u32>{gm_8016B238}));
  EXPECT_EQ(b.f.calls()[0].lr, site(Ground_801C0C2C, 7));
  EXPECT_EQ(b.f.calls()[0].sp, kFrame);
  EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(StageWatch, ARequestWaitsForAnAwakePlayerOneFighter) {
  // Any nonzero sleep answer waits: 1, 2 and the sign bit.
  for (const u32 asleep : {0u, 1u, 2u, 0x80000000u}) {
    // The value 0 stands for the other reason to wait, a missing fighter, and not for one that is
    // awake.
    const bool sleeping = asleep != 0;
    SCOPED_TRACE(asleep);
    Bench b;
    b.f.set_u8(kStageInfo + 0x8C, 0x53);
    if (sleeping) {
      b.sleeping = asleep;
    } else {
      b.fighter = 0;
    }
    b.run();
    // Both request bits stay set, so the same request is met again on a later run.
    EXPECT_EQ(b.flags(), 0x53u);
    EXPECT_EQ(b.word(0x714), 0x77777777u);
    EXPECT_EQ(b.word(0x720), 0x66666666u);
    EXPECT_TRUE(b.f.calls_to(Ground_801C2D24).empty());
    EXPECT_TRUE(b.f.calls_to(ftLib_GetPos).empty());
    EXPECT_EQ(b.f.calls_to(ftLib_IsSleeping).size(), sleeping ? 1u : 0u);
  }
}

// The first watch asks for positions 153 to 178 in order and stops at the first one accepted.
// Position 160 at (104, 49) is 4 and 1 away from the fighter at (100, 50), inside 5 by 3. If the
// range runs out the result is -1, and the request bit is cleared in either case.
TEST(StageWatch, TheFirstWatchTakesThePositionInsideItsStrictBox) {
  struct Case {
    const char* name;
    std::vector<std::pair<u32, std::pair<f32, f32>>> at;
    std::map<u32, u32> answers;
    bool callback;
    u32 result;
    std::vector<u32> called;  // positions the callback was asked about
    u32 last_asked;
  };
  // The edge case puts one position on each side of the box: an x distance of exactly 5 or a y
  // distance of exactly 3 is rejected. In the callback case 160 is inside but answered with 0, so
  // the search moves on to 170, whose 9 ends it before 171 is asked for.
  const Case cases[] = {
      {"inside, no callback", {{160, {104.0f, 49.0f}}}, {}, false, 160, {}, 160},
      {"edges are outside", {{155, {105.0f, 50.0f}}, {156, {95.0f, 50.0f}}, {157, {100.0f, 53.0f}},
                             {158, {100.0f, 47.0f}}}, {}, false, 0xFFFFFFFF, {}, 178},
      {"just inside the edges", {{155, {104.99999f, 52.99999f}}}, {}, false, 155, {}, 155},
      {"a callback passes until one answers", {{160, {104.0f, 49.0f}}, {170, {96.0f, 51.0f}}, {171, {100.0f, 50.0f}}},
       {{170, 9}}, true, 170, {160, 170}, 170},
      {"a callback that never answers", {{160, {104.0f, 49.0f}}}, {}, true, 0xFFFFFFFF, {160}, 178},
      {"nothing there", {}, {}, false, 0xFFFFFFFF, {}, 178},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // 0x56 is 0x54 plus the first request bit, so the 0x54 expected below shows that no other bit
    // is cleared.
    b.f.set_u8(kStageInfo + 0x8C, 0x56);
    if (!c.callback) b.f.set_u32(kStageInfo + 0x90, 0);
    for (const auto& [j, p] : c.at) b.positions[j] = p;
    b.answers = c.answers;
    b.run();
    EXPECT_EQ(b.word(0x714), c.result);
    EXPECT_EQ(b.word(0x720), 0x66666666u);
    EXPECT_EQ(b.flags(), 0x54u);
    EXPECT_EQ(b.asked(), range(153, c.last_asked));
    std::vector<u32> called;
    for (const auto& call : b.f.calls_to(kWatch1)) {
      called.push_back(call.arg(4));
      EXPECT_EQ(call.arg(3), kFrame + 0x50);
    }
    EXPECT_EQ(called, c.called);
    for (const auto& call : b.f.calls_to(Ground_801C2D24)) EXPECT_EQ(call.arg(4), kFrame + 0x44);
    EXPECT_EQ(b.f.calls_to(Ground_801C2D24).at(0).lr, site(Ground_801C0C2C, 3));
    const auto& calls = b.f.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(targets_of(std::vector<testing::StubCall>(calls.begin(), calls.begin() + 3)),
              (std::vector<u32>{Ground_GetP1Fighter, ftLib_IsSleeping, ftLib_GetPos}));
    EXPECT_EQ(calls[1].arg(3), kFighter);
    EXPECT_EQ(calls[2].arg(3), kFighter);
    EXPECT_EQ(calls[2].arg(4), kFrame + 0x50);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(calls[k].lr, site(Ground_801C0C2C, k));
  }
}

// The first watch's callback shifts the fighter from x 100 to -300 in the frame copy. Position 190
// at -301 is then 1 away, within the half width of 2. With the old x, 190 would be passed over and
// 191 at 101 taken instead.
TEST(StageWatch, TheSecondWatchReadsTheFighterAgainAfterTheFirst) {
  Bench b;
  b.f.set_u8(kStageInfo + 0x8C, 0x03);
  b.positions[160] = {100.0f, 50.0f};
  b.positions[190] = {-301.0f, 50.5f};  // inside the second box only once the fighter moved
  b.positions[191] = {101.0f, 50.5f};
  b.answers = {{160, 1}};
  b.move_fighter = true;
  b.f.set_u32(kStageInfo + 0x94, 0);
  b.run();
  EXPECT_EQ(b.word(0x714), 160u);
  EXPECT_EQ(b.word(0x720), 190u);
  EXPECT_EQ(b.flags(), 0x00u);
  const std::vector<u32> asked = b.asked();
  // The first watch asked for 153 through 160, eight lookups, so those of the second watch begin
  // at index 8.
  const std::vector<u32> second(asked.begin() + 8, asked.end());
  EXPECT_EQ(second, (std::vector<u32>{189, 190}));
  for (const auto& call : b.f.calls_to(Ground_801C2D24))
    if (call.arg(3) >= 189) {
      EXPECT_EQ(call.arg(4), kFrame + 0x38);
    }
  EXPECT_EQ(b.f.calls_to(Ground_801C2D24).back().lr, site(Ground_801C0C2C, 5));
}

TEST(StageWatch, TheSecondWatchAloneUsesItsOwnBoxAndCallback) {
  Bench b;
  b.f.set_u8(kStageInfo + 0x8C, 0x01);
  b.positions[189] = {102.0f, 50.0f};  // on the half width 2: outside
  b.positions[193] = {98.5f, 49.5f};
  b.positions[195] = {100.0f, 50.0f};
  // 193 is inside the box but is answered with 0. The answer for 195 has just the sign bit set, so
  // it is accepted by a test for nonzero but would fail one for greater than zero.
  b.answers = {{193, 0}, {195, 0x80000000}};
  b.run();
  EXPECT_EQ(b.word(0x720), 195u);
  EXPECT_EQ(b.word(0x714), 0x77777777u);
  EXPECT_EQ(b.flags(), 0x00u);
  std::vector<u32> called;
  for (const auto& call : b.f.calls_to(kWatch2)) called.push_back(call.arg(4));
  EXPECT_EQ(called, (std::vector<u32>{193, 195}));
  EXPECT_TRUE(b.f.calls_to(kWatch1).empty());
}

// An attempt needs a nonzero drop query, a frame count above 1200 compared as signed, and more
// than 30 frames since the word at 0x9C compared as unsigned. For 1300 after 5000 the difference
// wraps to 4294963596, so the attempt goes ahead; 0xFFFFFFFF fails the signed test as -1.
TEST(StageDrop, AttemptsAtMostOnceIn31FramesFromFrame1201) {
  struct Case {
    const char* name;
    u32 drops;
    u32 frame;
    u32 last;
    u32 chosen;
    bool attempt;
    bool spawn;
  };
  const Case cases[] = {
      {"no drops in this match", 0, 5000, 0, 1, false, false},
      {"too early", 1, 1200, 0, 1, false, false},
      {"first possible frame", 1, 1201, 0, 1, true, true},
      {"30 frames after", 1, 1231, 1201, 1, false, false},
      {"31 frames after", 1, 1232, 1201, 1, true, true},
      {"a frame count below the last drop", 1, 1300, 5000, 1, true, true},
      {"no position found", 1, 2000, 0, 0, true, false},
      {"a negative frame count", 1, 0xFFFFFFFF, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.drops = c.drops;
    b.frame = c.frame;
    b.chosen = c.chosen;
    b.f.set_u32(kStageInfo + 0x9C, c.last);
    b.run();
    // The frame is recorded for an attempt even when no position is found, so a failed choice also
    // starts the wait of 31 frames.
    EXPECT_EQ(b.word(0x9C), c.attempt ? c.frame : c.last);
    const auto chooses = b.f.calls_to(Ground_801C0A70);
    ASSERT_EQ(chooses.size(), c.attempt ? 1u : 0u);
    if (c.attempt) {
      EXPECT_EQ(chooses[0].arg(3), kFrame + 0x2C);
      EXPECT_EQ(chooses[0].lr, site(Ground_801C0C2C, 9));
    }
    const auto spawns = b.f.calls_to(it_8026BE84);
    ASSERT_EQ(spawns.size(), c.spawn ? 1u : 0u);
    if (c.spawn) {
      EXPECT_EQ(spawns[0].arg(3), kFrame + 0x0C);
      EXPECT_EQ(spawns[0].lr, site(Ground_801C0C2C, 10));
      std::vector<u8> want;
      for (u32 i = 0; i < 32; ++i) want.push_back(u8(0xC0 + i));
      // Bytes 8 to 19 of the template give way to the chosen position, high byte first. For k = 1
      // the word 0x41000001 puts 41 00 00 01 at bytes 12 to 15.
      for (u32 k = 0; k < 3; ++k)
        for (u32 i = 0; i < 4; ++i) want[8 + 4 * k + i] = u8((0x41000000u + k) >> (24 - 8 * i));
      EXPECT_EQ(b.requests[0], want);
    }
  }
}

struct ChooseBench {
  PortFixture f;
  std::deque<u32> draws;
  u32 entity = 0x80AA0000;
  f64 top = 200.5;
  u32 fallback = 5;
  ChooseBench() {
    f.register_unit("vantor/gr/ground");
    plant_sites(f, Ground_801C0A70, {TUL_Randi, TUL_Randi, Player_GetEntity, Player_LoadPlayerCoords,
                                     Stage_GetBlastZoneTopOffset, TUL_Randi, Stage_80224FDC});
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      // Each call uses up one queued number. front() on an empty deque is undefined, so a test
      // must queue as many numbers as its path draws.
      c.regs.gpr[3] = draws.front();
      draws.pop_front();
    });
    f.stub(Player_GetEntity, [this](rt::Cpu& c) { c.regs.gpr[3] = entity; });
    f.stub(Player_LoadPlayerCoords, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(30.25f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(40.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(-2.0f));
    });
    f.stub(Stage_GetBlastZoneTopOffset, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = top; });
    f.stub(Stage_80224FDC, [this](rt::Cpu& c) { c.regs.gpr[3] = fallback; });
  }
  // Fills the output vector with markers before the call, so a path that writes no position can be
  // recognised, and returns r3 as the found flag.
  u32 choose(u32 stage) {
    f.set_u32(kStageInfo + 0x88, stage);
    for (u32 k = 0; k < 3; ++k) f.set_u32(0x807D5000 + 4 * k, 0xEEEEEEEE);
    f.cpu().regs.gpr[3] = 0x807D5000;
    f.call(Ground_801C0A70);
    return f.cpu().regs.gpr[3];
  }
};

TEST(StageDropPosition, AboveARandomPlayerOnListedStages) {
  struct Case {
    u32 stage;
    u32 slot;
    u32 sideways;
    f64 top;
    f32 x, y;
  };
  // x is the player's 30.25 plus the third draw minus 50, so 73 gives +23 and 0 gives -50. y
  // ignores the player's 40 and is the top offset minus 5: 200.5 gives 195.5, and at 1e30 the 5 is
  // lost in rounding.
  const Case cases[] = {
      {7, 2, 73, 200.5, 30.25f + 23.0f, 195.5f},      {2, 0, 0, 200.5, 30.25f - 50.0f, 195.5f},
      {37, 3, 99, 0.1, 30.25f + 49.0f, f32(-5.0 + f64(f32(0.1)))}, {24, 1, 50, -7.0, 30.25f, -12.0f},
      {21, 1, 1, 1e30, 30.25f - 49.0f, 1e30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    ChooseBench b;
    // The leading 1 picks the player route; then come the slot out of 4 and the sideways draw out
    // of 100.
    b.draws = {1, c.slot, c.sideways};
    b.top = c.top == 0.1 ? f64(f32(0.1)) : c.top;
    EXPECT_EQ(b.choose(c.stage), 1u);
    rt::Cpu& cpu = b.f.cpu();
    EXPECT_EQ(single_at(cpu, 0x807D5000), c.x);
    EXPECT_EQ(single_at(cpu, 0x807D5004), c.y);
    EXPECT_EQ(single_at(cpu, 0x807D5008), -2.0f);
    const auto& calls = b.f.calls();
    ASSERT_EQ(targets_of(calls), (std::vector<u32>{TUL_Randi, TUL_Randi, Player_GetEntity, Player_LoadPlayerCoords,
                                                   Stage_GetBlastZoneTopOffset, TUL_Randi}));
    EXPECT_EQ(calls[0].arg(3), 2u);
    EXPECT_EQ(calls[1].arg(3), 4u);
    EXPECT_EQ(calls[2].arg(3), c.slot);
    EXPECT_EQ(calls[3].arg(3), c.slot);
    EXPECT_EQ(calls[3].arg(4), 0x807D5000u);
    EXPECT_EQ(calls[5].arg(3), 100u);
    const u32 sites[] = {0, 1, 2, 3, 4, 5};
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(calls[k].lr, site(Ground_801C0A70, sites[k]));
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 160);
    // The stage list as the frame keeps it.
    std::vector<u32> list;
    // Reads the function's local array after the return, while its words are still in guest
    // memory. The 27 words are the 20 stages from 2 to 21 plus the seven added below.
    for (u32 i = 0; i < 27; ++i) list.push_back(rt::read32(cpu, testing::kStackTop - 160 + 0x24 + 4 * i));
    std::vector<u32> want = range(2, 21);
    for (const u32 s : {24u, 25u, 28u, 29u, 30u, 36u, 37u}) want.push_back(s);
    EXPECT_EQ(list, want);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(b.f, 0x801C0A70u, 0x80380580u), (std::vector<u32>{4, 8, 24}));
  }
}

TEST(StageDropPosition, OtherwiseTheStagesOwnChoice) {
  struct Case {
    const char* name;
    u32 stage;
    std::vector<u32> draws;
    u32 entity;
    u32 fallback;
    u32 want;
  };
  // The answer is reduced to 0 or 1, so a fallback of 5 or 0x100 gives 1; a test of the low byte
  // alone would lose 0x100. The last case draws a slot, finds no entity there and goes to the
  // fallback without a third draw.
  const Case cases[] = {
      {"first draw 0", 7, {0}, 0x80AA0000, 5, 1},
      {"first draw 0, no position", 7, {0}, 0x80AA0000, 0, 0},
      {"unlisted stage", 22, {1}, 0x80AA0000, 0x100, 1},
      {"unlisted stage 38", 38, {1}, 0x80AA0000, 0, 0},
      {"no entity in the slot", 3, {1, 2}, 0, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChooseBench b;
    b.draws.assign(c.draws.begin(), c.draws.end());
    b.entity = c.entity;
    b.fallback = c.fallback;
    EXPECT_EQ(b.choose(c.stage), c.want);
    const auto falls = b.f.calls_to(Stage_80224FDC);
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_EQ(falls[0].arg(3), 0x807D5000u);
    EXPECT_EQ(falls[0].lr, site(Ground_801C0A70, 6));
    EXPECT_TRUE(b.f.calls_to(Player_LoadPlayerCoords).empty());
    // The fallback stub writes nothing, so a surviving marker shows that the function leaves the
    // output alone on this path.
    EXPECT_EQ(rt::read32(b.f.cpu(), 0x807D5000), 0xEEEEEEEEu);
  }
}

}  // namespace
}  // namespace korv::game::sub36b
