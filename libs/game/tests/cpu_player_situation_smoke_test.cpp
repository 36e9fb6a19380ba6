// The CPU player's state at spawn, its command scripts, fighter, island and
// target queries and classifiers on the port fixture: the main path of each
// larger function, the call sites of the script pushers, and the tables of
// the small ones.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_player_situation_smoke_test {
namespace cpu_player_situation_smoke {
namespace {

// Checks the CPU player's decision functions on records laid out by hand in guest memory. A test
// plants bl words for the call sites a port looks up, sets record fields, calls the port by
// address, and reads r3, f1, changed fields or the bytes collected in script. Outside callees are
// stubs whose effect can be swapped mid-test. Some ports call others of the same unit, as the
// target setter calls the waypoint planner, so the sites of those inner functions must be planted
// before the call as well.
constexpr u32 kFighter = 0x80600000, kOther = 0x80610000, kIsland = 0x80620000, kItem = 0x80630000;
constexpr u32 kGObj = 0x80640000, kOtherGObj = 0x80640100, kItemGObj = 0x80640200, kHeads = 0x80640400;
constexpr u32 kWaypoints = 0x80650000, kReachBlock = 0x80660000, kReachTable = 0x80660100, kAttrs = 0x80670000;

// The unit's functions.
constexpr u32 kJumpToPoint = 0x800A0148, kShortHop = 0x800A0508, kStickDown = 0x800A08F0, kButtonTap = 0x800A0AF4,
              kKindReach = 0x800A0CB0, kBodyMeasures = 0x800A0DA4, kFloorProbe = 0x800A0FB0, kSpawnState = 0x800A101C,
              kDistance = 0x800A1AB4, kSpecialLine = 0x800A1B38, kLeaveAlone = 0x800A1C44, kPlanWaypoint = 0x800A1CC4,
              kSetTarget = 0x800A1F3C, kInReach = 0x800A20A0, kSameIsland = 0x800A2170, kOverIsland = 0x800A21FC,
              kUnsafe = 0x800A2718, kEndDistance = 0x800A2A70, kAirApproach = 0x800A3234, kClimb = 0x800A3498,
              kReached = 0x800A3554, kPickup = 0x800A3710, kIsAlly = 0x800A3844, kPartner = 0x800A589C,
              kPaced = 0x800A5ACC;

// Callees.
constexpr u32 kCapsuleRefresh = 0x800083C4, kAtan2 = 0x8000D008, kSqrtf = 0x8000D5BC, kCheckFloor = 0x8004F008,
              kIslandOfLine = 0x8005AB54, kIslandBelow = 0x8005AC14, kPickupTest = 0x80094150,
              kPushOne = 0x800B463C, kPushPair = 0x800B46B8, kLevelTimer = 0x800B9704, kTeamMode = 0x8016B168,
              kFreeForAll = 0x8016B14C, kLevelHeight = 0x801C4368, kPelvorn = 0x801E2D90, kTremlow = 0x801EF844,
              kBramwick = 0x801FCAAC, kDrennic = 0x80206D10, kBlastTop = 0x80224B68, kGrabbable = 0x8026B1A4,
              kLiveCapsule = 0x8026C1B4, kRandf = 0x80380528;

// kHeadsWord and kCommonData hold pointers that tests fill with their own blocks. kWaypointTable
// is an array of 4-byte pointers indexed by the stage id.
constexpr u32 kStageId = 0x8049E750, kWaypointTable = 0x803C6594, kHeadsWord = 0x804D782C, kCommonData = 0x804D64FC;

// Guest code for a port's call sites: a bl to each target in turn from the
// function's second word on.
void plant_calls(testing::PortFixture& f, u32 function, const std::vector<u32>& targets) {
  // The order of targets matters, since a port finds its sites by their sequence in the code.
  u32 pc = function + 4;
  for (const u32 t : targets) {
    // A PowerPC bl holds a displacement relative to its own address, so pc has to advance with
    // each word. From 0x800A0CB4 to kRandf at 0x80380528 the distance is 0x2DF874 and the word
    // 0x482DF875. The mask also keeps backward distances in 26 bits.
    f.set_u32(pc, 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
}
std::vector<u32> repeated(u32 target, u32 n) { return std::vector<u32>(n, target); }
std::vector<u32> joined(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// GoogleTest builds a new instance for each test, so memory, stubs and script start afresh there.
// Within one test they carry over, and loops clear script themselves.
struct CpuPlayer : ::testing::Test {
  testing::PortFixture f;
  std::vector<u8> script;  // the bytes pushed onto the command buffer
  f64 random = 0.5, blast_top = 1000.0;

  // Looked up by address at the time of the call, which lets a test replace an effect after the
  // stub is registered.
  std::map<u32, std::function<void(rt::Cpu&)>> effects;

  // A stand-in at addr whose effect a test may change later.
  void on(u32 addr, std::function<void(rt::Cpu&)> effect) {
    // Registers the stub once per address; later calls of on() just swap the entry it looks up.
    if (effects.count(addr) == 0) f.stub(addr, [this, addr](rt::Cpu& cpu) { effects[addr](cpu); });
    effects[addr] = std::move(effect);
  }

  CpuPlayer() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    // The pushers take the fighter in r3 and the command bytes from r4 on, so the recorded script
    // is the low byte of those registers in call order.
    on(kPushOne, [this](rt::Cpu& cpu) { script.push_back(u8(cpu.regs.gpr[4])); });
    on(kPushPair, [this](rt::Cpu& cpu) {
      script.push_back(u8(cpu.regs.gpr[4]));
      script.push_back(u8(cpu.regs.gpr[5]));
    });
    on(kRandf, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {random, random}; });
    on(kBlastTop, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {blast_top, blast_top}; });
    // These answer 0 unless a test says otherwise: no floor found and no special line.
    for (const u32 s : {kCapsuleRefresh, kLevelTimer, kPelvorn, kTremlow, kBramwick, kDrennic, kCheckFloor})
      on(s, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    // The record and its gobj point at each other, as ports go both ways between them.
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_u32(kGObj + 0x2C, kFighter);
  }

  // Fills integer registers from r3 upward. Float arguments are set beforehand with set_float_arg,
  // and registers not named here keep what the previous call left. For a function without a result
  // the returned r3 means nothing.
  u32 r3_of(u32 function, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  void set_float_arg(u32 n, f64 v) { f.cpu().regs.fpr[n] = {v, v}; }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
};

// A script writer's sites: its own callees first, then every site of each
// pusher, so the k-th call of a pusher returns after the k-th bl planted for it.
void plant_script_sites(testing::PortFixture& f, u32 function, std::vector<u32> callees, u32 singles, u32 pairs) {
  // The counts are the sites in the whole function, not those one path uses, because a later
  // branch's sites come after the earlier ones.
  plant_calls(f, function, joined({callees, repeated(kPushOne, singles), repeated(kPushPair, pairs)}));
}

TEST_F(CpuPlayer, JumpTowardThePointStopsBelowTheTopBlastZone) {
  plant_script_sites(f, kJumpToPoint, {kBlastTop, 0x800A1CA8}, 13, 17);
  // The fighter's height of 100 plus the jump height of 30 gives 130, past a top of 120, so the
  // script is neutral sticks and the end mark.
  f.set_f32(kFighter + 0xB4, 100.0f);
  f.set_f32(kFighter + 0x1FE0, 30.0f);
  blast_top = 120.0;
  r3_of(kJumpToPoint, {kFighter});
  EXPECT_EQ(script, (std::vector<u8>{0x80, 0, 0x81, 0, 0x7F}));
  EXPECT_TRUE(f.calls_to(0x800A1CA8).empty());

  // Past the top blast zone no more: an aimed jump when the point is over 30 away.
  script.clear();
  // Drops the first run's calls so that the return offsets below belong to the aimed jump alone.
  f.clear_calls();
  // Now 130 stays under the top of 140 and the jump goes ahead.
  blast_top = 140.0;
  f.set_f32(kFighter + 0xB0, 0.0f);
  // A negative x shows that the distance is taken without its sign.
  f.set_f32(kFighter + 0x1ADC, -30.5f);
  r3_of(kJumpToPoint, {kFighter});
  EXPECT_EQ(script, (std::vector<u8>{0x08, 0x8E, 1, 0x8F, 0x7F, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F}));
  // The aimed path's calls are the pushers' sixth and ninth on.
  EXPECT_EQ(testing::return_offsets(f, kJumpToPoint, kPushOne), (std::vector<u32>{36, 40, 44, 48}));
  // Offsets follow from the planting: two callees at 4 and 8, thirteen singles from 12, pairs from
  // 64. The sixth single returns to 12 + 5 * 4 + 4 = 36 and the ninth pair to 64 + 8 * 4 + 4 =
  // 100.
  EXPECT_EQ(testing::return_offsets(f, kJumpToPoint, kPushPair), (std::vector<u32>{100, 104, 108, 112}));

  // Exactly 30 away: the neutral-stick jump.
  script.clear();
  // The comparison is strict, so a point at exactly the limit does not get the aimed script.
  f.set_f32(kFighter + 0x1ADC, 30.0f);
  r3_of(kJumpToPoint, {kFighter});
  EXPECT_EQ(script, (std::vector<u8>{0x08, 0x80, 0, 0x81, 0, 0x8E, 1, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F}));
}

// A set flag word gives the neutral-stick jump in all three functions; a clear one adds an aimed
// stick command (0x91, 0x94 or 0x95 with 0x7F).
TEST_F(CpuPlayer, JumpScriptsByTheFlagWord) {
  struct Case {
    u32 function;
    // Tells whether the function asks for the top blast zone first, which shifts its later sites
    // by one word.
    bool ceiling_test;
    u32 singles, pairs;
    u32 flag_word;
    std::vector<u8> script;
  };
  const std::vector<u8> tail{0x8E, 10, 0x08, 0x8E, 1, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F};
  const auto neutral_then = [](std::vector<u8> rest) {
    // The aimed script of 0x800A0384 is the one row without this neutral prefix.
    rest.insert(rest.begin(), {0x80, 0, 0x81, 0});
    return rest;
  };
  const Case cases[] = {
      {0x800A0384, true, 9, 12, 1, neutral_then(tail)},
      {0x800A0384, true, 9, 12, 0, {0x08, 0x8E, 1, 0x91, 0x7F, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F}},
      {0x800A05F4, true, 9, 12, 1, neutral_then(tail)},
      {0x800A05F4, true, 9, 12, 0, neutral_then({0x08, 0x8E, 1, 0x94, 0x7F, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F})},
      {0x800A0798, false, 8, 10, 1, neutral_then({0x8E, 10, 0x08, 0x8E, 1, 0x07, 0x8E, 1, 0x08, 0x8E, 1, 0x7F})},
      {0x800A0798, false, 8, 10, 0, neutral_then({0x08, 0x8E, 1, 0x95, 0x7F, 0x07, 0x8E, 1, 0x08, 0x8E, 5, 0x7F})},
  };
  for (const Case& c : cases) {
    plant_script_sites(f, c.function,
                       c.ceiling_test ? std::vector<u32>{kBlastTop, 0x800A1CA8} : std::vector<u32>{0x800A1CA8},
                       c.singles, c.pairs);
    script.clear();
    f.set_u32(kFighter + 0x2168, c.flag_word);
    r3_of(c.function, {kFighter});
    EXPECT_EQ(script, c.script) << std::hex << c.function << " " << c.flag_word;
  }
}

TEST_F(CpuPlayer, TargetAheadAndIslandEnds) {
  plant_calls(f, 0x800A28D0, {kIslandOfLine});
  plant_calls(f, 0x800A2998, {kIslandOfLine});
  on(kIslandOfLine, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kIsland; });
  // Offset 0x8 of an island is its left end's x and 0x14 its right end's x.
  f.set_f32(kIsland + 0x8, -20.0f);
  f.set_f32(kIsland + 0x14, 12.0f);
  struct Case {
    f32 facing, step;
    u32 front_end, either_end;
  };
  // The fighter at x 0: the right end 12 away, the left end 20.
  const Case cases[] = {{1.0f, 2.5f, 1, 1}, {1.0f, 2.39f, 0, 0}, {0.0f, 4.1f, 1, 1},
                        {-1.0f, 4.0f, 0, 1}, {1.0f, -3.0f, 0, 0}};
  for (const Case& c : cases) {
    f.set_f32(kFighter + 0x2C, c.facing);
    set_float_arg(1, c.step);
    EXPECT_EQ(r3_of(0x800A28D0, {kFighter}), c.front_end) << c.facing << " " << c.step;
    // f1 is volatile across a call, so the step is loaded again.
    set_float_arg(1, c.step);
    EXPECT_EQ(r3_of(0x800A2998, {kFighter}), c.either_end) << c.facing << " " << c.step;
  }

  struct Ahead {
    f32 facing, target_x, other_x;
    u32 point_ahead, fighter_ahead;
  };
  // A point level with the fighter counts as ahead. The target fighter gets some slack: 0.5 behind
  // still counts, 3 behind does not.
  const Ahead aheads[] = {{1.0f, 0.0f, 0.5f, 1, 1}, {1.0f, -2.0f, -0.5f, 0, 1}, {-1.0f, -2.0f, 3.0f, 1, 0},
                          {-1.0f, 2.0f, -3.0f, 0, 1}};
  f.set_u32(kFighter + 0x1ACC, kOther);
  for (const Ahead& a : aheads) {
    f.set_f32(kFighter + 0x2C, a.facing);
    f.set_f32(kFighter + 0x1ADC, a.target_x);
    f.set_f32(kOther + 0xB0, a.other_x);
    EXPECT_EQ(r3_of(0x800A2BD4, {kFighter}), a.point_ahead) << a.facing << " " << a.target_x;
    EXPECT_EQ(r3_of(0x800A2C08, {kFighter}), a.fighter_ahead) << a.facing << " " << a.other_x;
  }
  f.set_u32(kFighter + 0x1ACC, 0);
  // Without a target fighter the answer is 1, so callers cannot take it as proof that a target
  // exists.
  EXPECT_EQ(r3_of(0x800A2C08, {kFighter}), 1u);
}

TEST_F(CpuPlayer, ShortHopScriptEndsTwice) {
  // This script uses every planted site: six single bytes and eight pairs.
  plant_script_sites(f, kShortHop, {}, 6, 8);
  r3_of(kShortHop, {kFighter});
  // 0x7F is also an operand, as after 0x81, so only its place as a single command makes it an end
  // mark; the script has two of those.
  EXPECT_EQ(script, (std::vector<u8>{0x80, 0, 0x81, 0, 0x07, 0x8E, 1, 0x08, 0x8E, 30, 0x91, 0x50, 0x81, 0x7F, 0x09,
                                     0x8E, 1, 0x0A, 0x81, 0, 0x7F, 0x7F}));
}

TEST_F(CpuPlayer, StickDownWaitsByLevel) {
  plant_script_sites(f, kStickDown, {}, 2, 15);
  struct Case {
    u32 kind, state;
    i32 level;
    std::vector<u8> wait;
  };
  // The wait shrinks as the level rises, from 45 at level 0 to 1 at level 9. Levels outside the
  // range, 10 and -1, leave the wait out entirely, and kind 11 waits 1 even at level 0.
  const Case cases[] = {
      {2, 0, 0, {0x8E, 45}}, {2, 0, 2, {0x8E, 30}}, {2, 0, 4, {0x8E, 15}}, {2, 0, 5, {0x8E, 10}},
      {2, 0, 8, {0x8E, 5}},  {2, 0, 9, {0x8E, 1}},  {2, 0, 10, {}},        {2, 0, -1, {}},
      {11, 0, 0, {0x8E, 1}},
  };
  for (const Case& c : cases) {
    script.clear();
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u32(kFighter + 0x1A98, u32(c.level));
    r3_of(kStickDown, {kFighter});
    std::vector<u8> expected{0x80, 0, 0x81, 0};
    expected.insert(expected.end(), c.wait.begin(), c.wait.end());
    expected.insert(expected.end(), {0x81, 0x81, 0x8E, 5, 0x80, 0, 0x81, 0, 0x8E, 1, 0x7F});
    EXPECT_EQ(script, expected) << "kind " << c.kind << " level " << c.level;
  }
  script.clear();
  // In state 40 the press is left out: the sticks are centred and the script ends after one wait.
  // Kind and level still hold the last row's values.
  f.set_u32(kFighter + 0x10, 40);
  r3_of(kStickDown, {kFighter});
  EXPECT_EQ(script, (std::vector<u8>{0x80, 0, 0x81, 0, 0x8E, 1, 0x7F}));
}

TEST_F(CpuPlayer, ButtonTapDrawsOnce) {
  // Each of the four outcomes has its own sites: 1 + 3 * 4 singles and 4 + 3 * 2 pairs make 13 and
  // 10.
  plant_script_sites(f, kButtonTap, {kRandf}, 13, 10);
  const std::pair<f64, std::vector<u8>> cases[] = {
      {0.0, {0x80, 0, 0x81, 0x50, 0x8E, 1, 0x81, 0, 0x7F}},
      {0.7, {0x0A, 0x8E, 1, 0x09, 0x8E, 1, 0x0A, 0x7F}},
      {0.85, {0x02, 0x8E, 1, 0x01, 0x8E, 1, 0x02, 0x7F}},
      {0.95, {0x08, 0x8E, 1, 0x07, 0x8E, 1, 0x08, 0x7F}},
  };
  for (const auto& [r, expected] : cases) {
    script.clear();
    f.clear_calls();
    random = r;
    r3_of(kButtonTap, {kFighter});
    EXPECT_EQ(script, expected) << r;
    // One draw must serve all the threshold tests; drawing again per test would change the odds of
    // the later outcomes.
    EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
  }
}

TEST_F(CpuPlayer, SpawnStateSeedsTheTargetFromTheFloor) {
  // The special-line check is a port too, so its own four callees are planted besides those of the
  // spawn function.
  plant_calls(f, kSpawnState, {kCheckFloor, kSpecialLine, kRandf, kPartner, kLevelTimer});
  plant_calls(f, kSpecialLine, {kTremlow, kBramwick, kPelvorn, kDrennic});
  f.set_u32(kFighter + 0x4, 2);
  f.set_f32(kFighter + 0xB0, 12.0f);
  f.set_f32(kFighter + 0xB4, 40.0f);
  f.set_f32(kFighter + 0x150, 2.0f);  // jump speed
  f.set_f32(kFighter + 0x160, 1.5f);
  f.set_f32(kFighter + 0x16C, 0.25f);  // fall acceleration
  // Starting from all bits set makes visible which flags the spawn code clears and which it keeps.
  f.set_u8(kFighter + 0x1B80, 0xFF);
  f.set_u8(kFighter + 0x1B82, 0xFF);
  // The floor stub writes the contact point through r3 and the line through r4, and answers found.
  on(kCheckFloor, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(11.5f));
    rt::write32(cpu, cpu.regs.gpr[3] + 4, std::bit_cast<u32>(-3.25f));
    rt::write32(cpu, cpu.regs.gpr[4], 7);
    cpu.regs.gpr[3] = 1;
  });
  random = 0.75;
  r3_of(kSpawnState, {kFighter, 3, 9, 0});
  const testing::StubCall probe = f.calls_to(kCheckFloor).at(0);
  // The probe runs from 10 above the fighter's height of 40 down to 1000 below it.
  EXPECT_EQ(probe.farg(2), 50.0);
  EXPECT_EQ(probe.farg(4), -960.0);
  EXPECT_EQ(probe.arg(7), 0xFFFFFFFFu);
  EXPECT_EQ(probe.arg(10), 0u);
  // The line found by the floor check is the one tested for being special.
  EXPECT_EQ(f.calls_to(kTremlow).at(0).arg(3), 7u);
  EXPECT_EQ(f32_at(kFighter + 0x1ADC), 11.5f);
  EXPECT_EQ(f32_at(kFighter + 0x1AF0), -3.25f);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1A94), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1AA0), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1AA8), 11u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1B04), 7u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1B08), 7u);
  // These two words point back into the same record, so a copy of the record would still refer to
  // the old one. 0x1C10 is the sixth 28-byte entry of the table at 0x1B84.
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1FDC), kFighter + 0x1EDC);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1ECC), kFighter + 0x1C10);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1B80), 0x18);  // only the upward attack kind kept
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1B82), 0x88);
  EXPECT_EQ(f32_at(kFighter + 0x1FE0), 18.0f);  // (2 * 1.5)^2 / (2 * 0.25)
  // Entry 29 is the last: thirty entries of 28 bytes end at 0x1ECC, where the pointer checked
  // above begins. Its facing defaults to 1.
  EXPECT_EQ(f32_at(kFighter + 0x1B84 + 28 * 29 + 24), 1.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1FF4), 3.5f);
  // Kinds other than 11 do not look for a partner; kind 2 stands for them here.
  EXPECT_TRUE(f.calls_to(kPartner).empty());
  EXPECT_EQ(f.calls_to(kLevelTimer).at(0).arg(3), kFighter);
}

TEST_F(CpuPlayer, KindElevenFollowsItsPartner) {
  plant_calls(f, kSpawnState, {kCheckFloor, kSpecialLine, kRandf, kPartner, kLevelTimer});
  f.set_u32(kFighter + 0x4, 11);
  // The partner shares the fighter's player slot, here 2, and is found by walking the fighter list
  // from the head at 0x20 along the links at 0x8.
  f.set_u8(kFighter + 0xC, 2);
  f.set_u32(kOther + 0x0, kOtherGObj);
  f.set_u8(kOther + 0xC, 2);
  f.set_f32(kOther + 0xB0, -8.0f);
  f.set_f32(kOther + 0x2C, -1.0f);
  f.set_u32(kHeadsWord, kHeads);
  f.set_u32(kHeads + 0x20, kGObj);
  f.set_u32(kGObj + 0x8, kOtherGObj);
  f.set_u32(kOtherGObj + 0x2C, kOther);
  r3_of(kSpawnState, {kFighter, 3, 9, 0});
  // Kind 11 with a partner gets mode 6 although the caller passed 3.
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1A94), 6u);
  EXPECT_EQ(f32_at(kFighter + 0x1AC4), 15.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1FF4), 1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1B81) & 0x20, 0);
  // First and last entry stand for the whole table, which is seeded with the partner's x and
  // facing.
  for (const u32 i : {0u, 29u}) {
    EXPECT_EQ(f32_at(kFighter + 0x1B84 + 28 * i + 12), -8.0f);
    EXPECT_EQ(f32_at(kFighter + 0x1B84 + 28 * i + 24), -1.0f);
  }
  // The partner asleep: none, and neutral entries.
  f.set_u8(kOther + 0x221F, 0x10);
  EXPECT_EQ(r3_of(kPartner, {kFighter}), 0u);
  // A second spawn must overwrite the entries, or the partner's -8 and -1 would remain.
  r3_of(kSpawnState, {kFighter, 3, 9, 0});
  EXPECT_EQ(f32_at(kFighter + 0x1B84 + 12), 0.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1B84 + 24), 1.0f);
  EXPECT_EQ(r3_of(kPartner, {0}), 0u);
}

TEST_F(CpuPlayer, BodyMeasuresFromOneCapsule) {
  plant_calls(f, kBodyMeasures, {kCapsuleRefresh});
  f.set_u8(kFighter + 0x119E, 1);
  f.set_f32(kFighter + 0x38, 2.0f);
  f.set_f32(kFighter + 0xB0, 10.0f);
  f.set_f32(kFighter + 0xB4, 0.0f);
  f.set_f32(kFighter + 0x2C, -1.0f);
  // The capsule's radius of 0.5 doubles to 1 with the scale. Relative to the fighter's x of 10,
  // the box would run from 12 - 10 - 1 = 1 to 13 - 10 + 1 = 4, and its top is 4 + 1 = 5. Including
  // the origin pulls the near edge to 0.
  const u32 c = kFighter + 0x11A0;
  f.set_f32(c + 0x1C, 0.5f);
  f.set_f32(c + 0x28, 13.0f);
  f.set_f32(c + 0x2C, 4.0f);
  f.set_f32(c + 0x34, 12.0f);
  f.set_f32(c + 0x38, 2.0f);
  r3_of(kBodyMeasures, {kFighter});
  EXPECT_EQ(f.calls_to(kCapsuleRefresh).at(0).arg(3), c);
  EXPECT_EQ(f32_at(kFighter + 0x1FE4), 0.0f);  // facing left: -lo, and the box holds the origin
  EXPECT_EQ(f32_at(kFighter + 0x1FE8), 4.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1FEC), 2.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1FF0), 5.0f);
}

TEST_F(CpuPlayer, KindReachRedrawnEvery600Frames) {
  plant_calls(f, kKindReach, {kRandf});
  f.set_u32(kFighter + 0x4, 31);
  f.set_f32(kFighter + 0x1FF4, 7.0f);
  random = 0.5;
  // 601 is not a multiple of 600, so there is no draw.
  f.set_u32(kFighter + 0x1B04, 601);
  r3_of(kKindReach, {kFighter});
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  // The counter is signed: -1200 is a multiple of 600, whereas the same word read as unsigned
  // would leave a remainder of 496 and no redraw.
  f.set_u32(kFighter + 0x1B04, u32(-1200));
  r3_of(kKindReach, {kFighter});
  EXPECT_EQ(f32_at(kFighter + 0x1FF4), 15.75f);  // 18 * (1 - 0.125)
}

TEST_F(CpuPlayer, FloorProbeRejectsSpecialLines) {
  plant_calls(f, kFloorProbe, {kCheckFloor, kSpecialLine});
  plant_calls(f, kSpecialLine, {kTremlow, kBramwick, kPelvorn, kDrennic});
  const u32 line = 0x80680000;
  // The line has to be reset to -1 before each floor check; on the second run it still holds 33
  // from the first.
  on(kCheckFloor, [line](rt::Cpu& cpu) {
    EXPECT_EQ(rt::read32(cpu, line), 0xFFFFFFFFu);
    rt::write32(cpu, line, 33);
    cpu.regs.gpr[3] = 5;
  });
  on(kPelvorn, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 33 ? 1 : 0; });
  set_float_arg(1, 1.0 / 3.0);
  EXPECT_EQ(r3_of(kFloorProbe, {0x80680100, line, 3, 4, 5, 6, 7}), 0u);
  // The float argument is rounded to single before it is passed on.
  EXPECT_EQ(f.calls_to(kCheckFloor).at(0).farg(1), f64(f32(1.0 / 3.0)));
  // A hit ends the chain of special-line tests, so the last one is not asked.
  EXPECT_TRUE(f.calls_to(kDrennic).empty());
  on(kPelvorn, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  // With no special line the floor check's own answer comes back as it is, 5 and not 1.
  EXPECT_EQ(r3_of(kFloorProbe, {0x80680100, line, 3, 4, 5, 6, 7}), 5u);
}

// Follows a target from being set, through the waypoint put in its place, to its return once the
// waypoint is reached. The later steps depend on the fields the earlier ones wrote.
TEST_F(CpuPlayer, WaypointStandsInForATargetBeyondTheIsland) {
  plant_calls(f, kSetTarget, {kPlanWaypoint});
  plant_calls(f, kPlanWaypoint, {kOverIsland, kIslandOfLine, kAtan2, kIslandBelow});
  plant_calls(f, kOverIsland, {kIslandOfLine, kIslandBelow});
  f.set_u32(kStageId, 6);
  f.set_u32(kWaypointTable + 4 * 6, kWaypoints);
  f.set_u32(kFighter + 0x1A94, 2);
  f.set_u32(kFighter + 0x83C, 4);
  on(kIslandOfLine, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kIsland; });
  // The target point is over another island, the node's anchor over this one.
  on(kIslandBelow,
         [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kWaypoints ? kIsland : kIsland + 0x100; });
  on(kAtan2, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0, 1.0}; });
  f.set_f32(kWaypoints + 0x0C, 70.0f);
  f.set_f32(kWaypoints + 0x10, 80.0f);
  f.set_f32(kWaypoints + 0x14, 0.0f);
  f.set_f32(kWaypoints + 0x3C, 0.5f);
  set_float_arg(1, 100.0);
  set_float_arg(2, 50.0);
  set_float_arg(3, 9.0);
  r3_of(kSetTarget, {kFighter});
  // While 0x1AE8 is nonzero the point at 0x1ADC is a waypoint, and the real target waits at 0x1AEC
  // and 0x1AF0.
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1AE8), 300u);
  EXPECT_EQ(f32_at(kFighter + 0x1AEC), 100.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1AF0), 50.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1ADC), 70.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1AE0), 80.0f);
  EXPECT_EQ(f32_at(kFighter + 0x1AC0), 5.0f);
  const testing::StubCall probe = f.calls_to(kIslandBelow).at(0);
  EXPECT_EQ(probe.farg(1), -10.0);
  EXPECT_EQ(f32_at(probe.arg(3) + 4), 55.0f);  // the target raised by 5
  const testing::StubCall angle = f.calls_to(kAtan2).at(0);
  // The angle goes from the fighter at the origin to the target, y before x as in atan2.
  EXPECT_EQ(angle.farg(1), 50.0);
  EXPECT_EQ(angle.farg(2), 100.0);

  // Reaching the waypoint brings the target back and answers 0.
  plant_calls(f, kReached, {kIslandOfLine, kIslandBelow, kPlanWaypoint});
  // With the target now over the same island, planning again finds no need for another waypoint.
  on(kIslandBelow, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kIsland; });
  f.set_f32(kFighter + 0xB0, 70.0f);
  // Two below the waypoint's height of 80 is near enough to count.
  f.set_f32(kFighter + 0xB4, 78.0f);
  set_float_arg(1, 0.0);
  EXPECT_EQ(r3_of(kReached, {kFighter}), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1AE8), 0u);
  EXPECT_EQ(f32_at(kFighter + 0x1ADC), 100.0f);
  // A target that is not a waypoint: reached.
  f.set_f32(kFighter + 0x1ADC, 71.0f);
  // The point is now 1 away; it counts as reached with an extra distance of 0 but not with -4.
  f.set_f32(kFighter + 0x1AE0, 78.0f);
  set_float_arg(1, 0.0);
  EXPECT_EQ(r3_of(kReached, {kFighter}), 1u);
  set_float_arg(1, -4.0);  // the extra distance counts against the radius
  EXPECT_EQ(r3_of(kReached, {kFighter}), 0u);
}

TEST_F(CpuPlayer, IslandQueries) {
  plant_calls(f, kSameIsland, {kIslandOfLine, kIslandOfLine});
  plant_calls(f, kEndDistance, {kIslandOfLine});
  f.set_u32(kFighter + 0x83C, 1);
  f.set_u32(kOther + 0x83C, 2);
  on(kIslandOfLine, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 3 ? 0 : kIsland; });
  EXPECT_EQ(r3_of(kSameIsland, {kFighter, kOther}), 1u);
  // Being airborne breaks the match even though the last line still names the island.
  f.set_u32(kOther + 0xE0, 1);
  EXPECT_EQ(r3_of(kSameIsland, {kFighter, kOther}), 0u);

  f.set_f32(kIsland + 0x8, -30.0f);
  f.set_f32(kIsland + 0xC, 4.0f);
  f.set_f32(kIsland + 0x14, 40.0f);
  f.set_f32(kIsland + 0x18, 0.0f);
  // The 7.0 must be overwritten; 99.0 in the second half must survive.
  f.cpu().regs.fpr[1] = {7.0, 99.0};
  r3_of(kEndDistance, {kFighter, 1});
  // The height difference counts too: the left end at (-30, 4) is sqrt(900 + 16) away.
  EXPECT_NEAR(f.cpu().regs.fpr[1].ps0, 30.2654919, 1e-5);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 99.0);  // only the first half is the result
  f.set_u32(kFighter + 0x83C, 3);
  r3_of(kEndDistance, {kFighter, 0});
  // A negative distance marks that there is no island, so callers must test for it before
  // comparing.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -1.0);
}

TEST_F(CpuPlayer, UnsafeIslandByItemOrStage) {
  plant_calls(f, kUnsafe, {kLiveCapsule, 0x800A5944, kIslandOfLine, 0x800A1F98, 0x800A1F98, 0x801C5794, 0x801C5794,
                           0x8005AC8C});
  plant_calls(f, 0x800A1F98, {kLevelHeight});
  EXPECT_EQ(r3_of(kUnsafe, {0}), 0u);
  f.set_u32(kHeadsWord, kHeads);
  // Items hang on the list at 0x24, next to the fighters' at 0x20.
  f.set_u32(kHeads + 0x24, kItemGObj);
  f.set_u32(kItemGObj + 0x2C, kItem);
  f.set_u32(kItem + 0x10, 6);
  f.set_u32(kItem + 0x4C4, 12);
  on(kLiveCapsule, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  // Only the item's line, 12, leads to the island under test.
  on(kIslandOfLine, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 12 ? kIsland : 0; });
  EXPECT_EQ(r3_of(kUnsafe, {kIsland}), 1u);
  // Stage 8: the level rising past the island's left end within 90 frames.
  f.set_u32(kItem + 0x10, 7);
  f.set_u32(kStageId, 8);
  f.set_f32(kIsland + 0xC, 30.0f);
  f.set_f32(kIsland + 0x18, 50.0f);
  on(kLevelHeight, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(20.0f));
    rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(0.125f));
  });
  EXPECT_EQ(r3_of(kUnsafe, {kIsland}), 1u);  // 20 + 0.125 * 90 > 30
  // 20 + 0.125 * 90 = 31.25 stays under the right end at 50, so the left end at 30 has to be asked
  // as well.
  EXPECT_EQ(f.calls_to(kLevelHeight).size(), 2u);  // the right end first, then the left
  f.set_u32(kStageId, 2);
  EXPECT_EQ(r3_of(kUnsafe, {kIsland}), 0u);
}

TEST_F(CpuPlayer, AirborneApproachAndClimb) {
  plant_calls(f, kAirApproach, {kAtan2, kCheckFloor});
  on(kAtan2, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {-0.5, -0.5}; });
  f.set_u32(kFighter + 0xE0, 1);
  f.set_f32(kFighter + 0xCC, -1.0f);
  f.set_f32(kFighter + 0x2C, 1.0f);
  f.set_f32(kFighter + 0x1AE0, 10.0f);
  f.set_f32(kFighter + 0x710, 2.0f);  // the movement started below the target
  EXPECT_EQ(r3_of(kAirApproach, {kFighter}), 1u);
  const testing::StubCall probe = f.calls_to(kCheckFloor).at(0);
  EXPECT_EQ(probe.arg(7), 0xFFFFFFFFu);
  // The probe starts at the height where the movement began.
  EXPECT_EQ(probe.farg(2), 2.0);
  // A contact bit of the other facing's group changes nothing; one of its own answers 1.
  f.set_u32(kFighter + 0x824, 0x40);
  // Starting above the target's height of 10 takes away the first reason, so the contact bits
  // decide.
  f.set_f32(kFighter + 0x710, 12.0f);
  EXPECT_EQ(r3_of(kAirApproach, {kFighter}), 0u);
  f.set_u32(kFighter + 0x824, 0x01);
  EXPECT_EQ(r3_of(kAirApproach, {kFighter}), 1u);
  // Only the vertical speed while rise_check_only is set.
  f.set_u32(kFighter + 0xE0, 0);
  f.set_u8(kFighter + 0x1B82, 0x02);
  EXPECT_EQ(r3_of(kAirApproach, {kFighter}), 1u);

  f.set_u8(kFighter + 0x1B82, 0);
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u32(kFighter + 0x824, 0x800);
  EXPECT_EQ(r3_of(kClimb, {kFighter}), 1u);
  // Removing the contact leaves the height comparison as the sole reason to climb.
  f.set_u32(kFighter + 0x824, 0);
  f.set_f32(kFighter + 0x6F8, 5.0f);
  f.set_f32(kFighter + 0x1FF0, 4.0f);
  EXPECT_EQ(r3_of(kClimb, {kFighter}), 1u);  // 10 > 4 + 5
  f.set_u8(kFighter + 0x1B82, 0x04);
  // Bit 0x04 overrides the height test, which would still hold.
  EXPECT_EQ(r3_of(kClimb, {kFighter}), 0u);
}

TEST_F(CpuPlayer, TargetInReachAndPickup) {
  plant_calls(f, kInReach, {kSqrtf});
  on(kSqrtf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {9.0, 9.0}; });
  f.set_u32(kCommonData, kReachBlock);
  // The reach is read through two pointers, then by kind at 4 bytes each: kind 3 is at offset 12.
  f.set_u32(kReachBlock + 0x20, kReachTable);
  f.set_u32(kFighter + 0x4, 3);
  f.set_f32(kReachTable + 12, 5.0f);
  f.set_u32(kFighter + 0x1ACC, kOther);
  f.set_f32(kOther + 0xB0, 3.0f);
  f.set_f32(kOther + 0xB4, 4.0f);
  f.set_u8(kFighter + 0x1B80, 0x41);
  r3_of(kInReach, {kFighter});
  EXPECT_EQ(f.calls_to(kSqrtf).at(0).farg(1), 25.0);
  // Only bit 0x02 changes, from 0x41 to 0x43; its neighbours in the byte must stay.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1B80), 0x43);
  f.set_u32(kFighter + 0xE0, 1);
  r3_of(kInReach, {kFighter});
  // Once airborne the bit is cleared again rather than left from the earlier answer.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1B80), 0x41);

  plant_calls(f, kPickup, {kGrabbable, kIslandOfLine, kIslandOfLine, kPickupTest});
  f.set_u32(kFighter + 0xE0, 0);
  f.set_u32(kFighter + 0x1AD4, kItem);
  f.set_u32(kItem + 0x4, kItemGObj);
  on(kGrabbable, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  on(kIslandOfLine, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kIsland; });
  on(kPickupTest, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  EXPECT_EQ(r3_of(kPickup, {kFighter}), 0u);  // pick-up not enabled
  f.set_u8(kFighter + 0x1B81, 0x01);
  EXPECT_EQ(r3_of(kPickup, {kFighter}), 1u);
  // The pick-up test takes gobjs, while the port is handed a record and keeps the item's record.
  EXPECT_EQ(f.calls_to(kPickupTest).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kPickupTest).at(0).arg(4), kItemGObj);
  on(kGrabbable, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  EXPECT_EQ(r3_of(kPickup, {kFighter}), 0u);
  // An item that can no longer be grabbed is also forgotten, so the next call starts without one.
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1AD4), 0u);
}

TEST_F(CpuPlayer, AlliesDistanceAndLeavingAlone) {
  plant_calls(f, kIsAlly, {kTeamMode, kFreeForAll});
  // The stubs capture these by reference, so changing them switches the mode for the next call;
  // they must not run after this body ends.
  u32 team_mode = 0, free_for_all = 0;
  on(kTeamMode, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = team_mode; });
  on(kFreeForAll, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = free_for_all; });
  f.set_u8(kFighter + 0xC, 0);
  f.set_u8(kOther + 0xC, 1);
  f.set_u8(kFighter + 0x61B, 0x80);
  f.set_u8(kOther + 0x61B, 0x80);
  // A fighter is its own ally and a null one is nobody's, whatever the mode.
  EXPECT_EQ(r3_of(kIsAlly, {kFighter, kFighter}), 1u);
  EXPECT_EQ(r3_of(kIsAlly, {kFighter, 0}), 0u);
  EXPECT_EQ(r3_of(kIsAlly, {kFighter, kOther}), 1u);  // team byte set to something other than 0
  free_for_all = 1;
  EXPECT_EQ(r3_of(kIsAlly, {kFighter, kOther}), 0u);
  team_mode = 1;
  // Team mode wins over free-for-all when both are set.
  EXPECT_EQ(r3_of(kIsAlly, {kFighter, kOther}), 1u);
  f.set_u8(kOther + 0x61B, 0x81);
  // Team mode still needs equal team bytes, and 0x81 differs from 0x80.
  EXPECT_EQ(r3_of(kIsAlly, {kFighter, kOther}), 0u);

  f.set_f32(kOther + 0xB0, 3.0f);
  f.set_f32(kOther + 0xB4, -4.0f);
  f.cpu().regs.fpr[1] = {0.0, 42.0};
  r3_of(kDistance, {kFighter, kOther});
  EXPECT_NEAR(f.cpu().regs.fpr[1].ps0, 5.0, 1e-6);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 42.0);

  EXPECT_EQ(r3_of(kLeaveAlone, {kFighter}), 0u);
  f.set_u32(kFighter + 0x2168, 1);
  f.set_u8(kFighter + 0x221F, 0x10);
  EXPECT_EQ(r3_of(kLeaveAlone, {kFighter}), 1u);
  f.set_u8(kFighter + 0x221F, 0);
  // The word at 0x2168 is enough without the flag at 0x221F.
  EXPECT_EQ(r3_of(kLeaveAlone, {kFighter}), 1u);
  f.set_u32(kFighter + 0x2338, 1);
  // A nonzero word at 0x2338 withdraws the answer although 0x2168 is still set.
  EXPECT_EQ(r3_of(kLeaveAlone, {kFighter}), 0u);
}

TEST_F(CpuPlayer, LevelPacedGate) {
  f.set_u8(kFighter + 0x1B81, 0x02);
  struct Case {
    i32 level, frame;
    u32 expected;
  };
  // Pairs of frames lie on both sides of a limit that depends on the level: 100 and 101 at level
  // 2, 10 and 11 at level 8. Negative frames are valid input.
  const Case cases[] = {{2, 101, 1}, {2, 100, 0}, {8, 11, 1}, {8, 10, 0}, {9, -5, 1},
                        {5, -79, 0}, {1, 119, 0}, {10, 119, 0}, {3, 201, 1}};
  for (const Case& c : cases) {
    f.set_u32(kFighter + 0x1A98, u32(c.level));
    f.set_u32(kFighter + 0x1B04, u32(c.frame));
    EXPECT_EQ(r3_of(kPaced, {kFighter}), c.expected) << c.level << " " << c.frame;
  }
  f.set_u8(kFighter + 0x1B81, 0);
  // Level 3 and frame 201 remain from the last row, which answered 1, so the cleared flag alone
  // closes the gate.
  EXPECT_EQ(r3_of(kPaced, {kFighter}), 0u);
}

TEST_F(CpuPlayer, Classifiers) {
  struct Case {
    u32 function, field;
    u32 value, expected;
  };
  // A fighter's state and an item's kind lie at the same offset, so one record serves for both
  // sorts of classifier.
  constexpr u32 kState = 0x10, kKind = 0x10;
  // Rows pair the last accepted value with the first refused one. Some functions answer 2 for a
  // second group, so a caller must not treat the result as a plain yes. The 0xFFFFFFFF row guards
  // a signed range: -1 lies below 34 but must be refused.
  const Case cases[] = {
      {0x800A3134, kState, 183, 1}, {0x800A3134, kState, 192, 2}, {0x800A3134, kState, 185, 0},
      {0x800A3200, kState, 253, 2}, {0x800A5A90, kState, 139, 1}, {0x800A5A90, kState, 140, 0},
      {0x800A5A90, kState, 173, 1}, {0x800A5A90, kState, 174, 0}, {0x800A5908, kKind, 18, 1},
      {0x800A5944, kKind, 15, 1},   {0x800A5944, kKind, 16, 0},   {0x800A5980, kKind, 46, 1},
      {0x800A5980, kKind, 47, 0},   {0x800A5980, kKind, 217, 1},  {0x800A59E4, kKind, 13, 1},
      {0x800A59E4, kKind, 14, 0},   {0x800A5A28, kKind, 34, 1},   {0x800A5A28, kKind, 35, 0},
      {0x800A5A28, kKind, 0xFFFFFFFF, 0}, {0x800A5A28, kKind, 0, 1}, {0x800A5A5C, kKind, 5, 1},
      {0x800A5A5C, kKind, 3, 0},    {0x800A5A5C, kKind, 0, 0},
  };
  for (const Case& c : cases) {
    f.set_u32(kOther + c.field, c.value);
    EXPECT_EQ(r3_of(c.function, {kOther}), c.expected) << std::hex << c.function << " " << c.value;
  }
  EXPECT_EQ(r3_of(0x800A59E4, {0}), 0u);
  // The class is read through the item's attribute pointer at 0xCC.
  f.set_u32(kItem + 0xCC, kAttrs);
  f.set_u8(kAttrs, 0x98);  // class 3 with the bits around it set
  EXPECT_EQ(r3_of(0x800A59C0, {kItem}), 1u);
  // Shifted down three bits, 0x20 gives class 4, where 0x98 ends in binary 011, class 3.
  f.set_u8(kAttrs, 0x20);
  EXPECT_EQ(r3_of(0x800A59C0, {kItem}), 0u);
}

}  // namespace
}  // namespace cpu_player_situation_smoke
}  // namespace korv::game::cpu_player_situation_smoke_test
