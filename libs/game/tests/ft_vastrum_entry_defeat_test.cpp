// The first boss kind's entrance (its entry, animation end and camera
// script, phase by phase) and its defeat (entry, event sounds, countdown to
// the KO, and the tracking-point query) on the port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_skeleton_guest_code.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_vastrum_entry_defeat_test {
namespace ft_vastrum_entry_defeat_test {
namespace {

using skeleton_test::heap_stores;
using skeleton_test::plant_calls;

// The layout has the same pointer chain as the fighter's own data: GObj, fighter, kind data,
// attributes. Store strings further down, such as "80612340", are kFp plus the field offset and
// depend on this value.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kOpponent = 0x80640000, kHeld = 0x80670000;
constexpr u32 kSmallDataBase = 0x804DF9E0;  // r2

constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kFramesLeft = 0x8006F238, kSound = 0x800881D8,
              kPlaySfx = 0x80088148, kFacing = 0x8015C09C, kGoHome = 0x80151018, kDismiss = 0x802F046C,
              kStopSound = 0x800236B8, kRelease = 0x80155D1C, kEventSound = 0x8002438C, kKo = 0x800D4F24,
              kFighterGObj = 0x8015C3E8, kJointPoint = 0x8000B1CC;
// The callees of the camera script. Several are called from more than one phase, so an address
// alone does not tell which phase made a call; the return address does.
constexpr u32 kFindOpponent = 0x8008627C, kPlayerIndex = 0x80086BE0, kCamTarget = 0x8002E6FC, kCamA = 0x8002ED9C,
              kCamB = 0x8002EEC8, kCamC = 0x8002EC7C, kCamD = 0x8002EF14, kCamTime = 0x8002F0E4,
              kCamDone = 0x8002F260, kCamFollow = 0x8002E948, kCamE = 0x8002EB5C, kCamF = 0x8002F274,
              kCamStandard = 0x8002F474;
constexpr u32 kEnter = 0x801510B0, kEntryAnim = 0x80151168, kScript = 0x801511FC, kQuery = 0x80151428,
              kDefeat = 0x80151484, kDefeatAnim = 0x801515B8, kDefeatAnim2 = 0x801516B4;

// Lists each function's callees in the order of their call sites in the code, which is not always
// the order of a run: kCamTarget stands twice in a row for two branches of which one is taken. The
// camera table below refers to these positions by number, so inserting or moving an entry of
// kScript shifts the sites of the rows after it.
const std::map<u32, std::vector<u32>> kCode = {
    {kEnter, {kChange, kPrime, kSound, kFacing}},
    {kEntryAnim, {kFramesLeft, kGoHome}},
    {kScript, {kFindOpponent, kPlayerIndex, kCamTarget, kCamTarget, kCamA, kCamB, kCamC, kCamD, kCamC, kCamTime,
               kCamDone, kCamFollow, kCamA, kCamTime, kCamDone, kCamC, kCamTime, kCamDone, kCamA, kCamC, kCamE,
               kCamD, kCamF, kCamC, kCamD, kCamA, kCamC, kCamD, kCamA, kCamC, kCamE, kCamD, kCamF, kCamStandard}},
    {kQuery, {kFighterGObj, kJointPoint}},
    {kDefeat, {kDismiss, kDismiss, kDismiss, kDismiss, kStopSound, kStopSound, kStopSound, kRelease, kChange, kPrime,
               kSound, kPlaySfx}},
    {kDefeatAnim, {kEventSound, kEventSound, kFramesLeft, kChange, kPrime, kKo}},
    {kDefeatAnim2, {kEventSound, kEventSound, kFramesLeft, kChange, kPrime, kKo}},
};

// The camera constants, by their offset below r2.
constexpr u32 kConstantOffsets[] = {0x5B40, 0x5B34, 0x5B30, 0x5B2C, 0x5B28, 0x5B24,
                                    0x5B20, 0x5B1C, 0x5B18, 0x5B14, 0x5B10, 0x5B0C};
// Gives each offset its own value, so a call that loads the wrong constant fails: 0x5B40 gives
// 1000.25, 0x5B34 lies 12 lower and gives 1012.25, and 0x5B0C gives 1052.25. All of them are exact
// in single precision.
f32 constant(u32 offset) { return 1000.0f + f32(0x5B40 - offset) + 0.25f; }

// Plants the code of all the functions once, fills the constants, and stubs the callees. The query
// stubs answer from the members at call time, so a test sets frames_left, camera_done, opponent or
// boss before run(). Results are read back as targets(), as camera_calls() with their arguments,
// or as returns().
struct VastrumEntryDefeat : ::testing::Test {
  VastrumEntryDefeat() {
    for (const char* unit : {"ftvastrumentry", "ftvastrumdamage0"})
      f.register_unit(std::string("vantor/ft/kinds/ftVastrum/") + unit);
    for (const auto& [function, callees] : kCode) plant_calls(f, function, callees);
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    for (const u32 off : kConstantOffsets) f.set_f32(kSmallDataBase - off, constant(off));
    for (const u32 c : {kChange, kPrime, kSound, kPlaySfx, kFacing, kGoHome, kDismiss, kStopSound, kRelease,
                        kEventSound, kKo, kJointPoint, kCamTarget, kCamA, kCamB, kCamC, kCamD, kCamTime, kCamFollow,
                        kCamE, kCamF, kCamStandard})
      f.stub(c);
    f.stub(kFramesLeft, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kCamDone, [this](rt::Cpu& c) { c.regs.gpr[3] = camera_done; });
    f.stub(kFindOpponent, [this](rt::Cpu& c) { c.regs.gpr[3] = opponent; });
    // Only the low byte may reach kCamTarget: the answer 0x1283 is expected there as 0x83. With
    // its top bit set, that byte also shows that it is not sign-extended.
    f.stub(kPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1283; });
    f.stub(kFighterGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = boss; });
  }
  // Clears the calls but not guest memory, so the phase, countdown and slot words left by one run
  // are the input of the next unless the test writes them again.
  mem::WriteLog run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(function);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Each camera call with what it is handed: r3 for the integer ones, f1 for
  // the float ones.
  std::vector<std::string> camera_calls() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      // Integers are printed in hexadecimal, so a time of 120 appears as 78. with_int() below
      // formats the same way, which lets the tables state the value in decimal.
      if (c.target == kCamTarget || c.target == kCamTime || c.target == kCamFollow)
        out.push_back(fmt::format("{:08X}({:X})", c.target, c.arg(3)));
      else if (c.target == kCamA || c.target == kCamB || c.target == kCamC || c.target == kCamE)
        out.push_back(fmt::format("{:08X}({})", c.target, c.farg(1)));
      else
        out.push_back(fmt::format("{:08X}", c.target));
    }
    return out;
  }
  // Where each recorded call returns, in order.
  std::vector<u32> returns() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.lr);
    return out;
  }
  void put_velocity(f32 x, f32 y, f32 z) {
    f.set_f32(kFp + 0x80, x);
    f.set_f32(kFp + 0x84, y);
    f.set_f32(kFp + 0x88, z);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }

  testing::PortFixture f;
  // By default the animation is running, the camera has finished its move, and an opponent exists,
  // while the boss lookup finds nothing.
  u32 frames_left = 1, camera_done = 1, opponent = kOpponent, boss = 0;
};

std::string with_int(u32 target, u32 value) { return fmt::format("{:08X}({:X})", target, value); }
// Takes the offset of a constant, not its value: kCamA with 0x5B34 becomes "8002ED9C(1012.25)",
// the text camera_calls() builds from the register.
std::string with_float(u32 target, u32 offset) { return fmt::format("{:08X}({})", target, f64(constant(offset))); }
std::string bare(u32 target) { return fmt::format("{:08X}", target); }

TEST_F(VastrumEntryDefeat, EntryEntersAtHomeInstallsTheScriptAndFacesLeft) {
  f.set_f32(kAttrs + 0x30, -33.5f);
  f.set_f32(kAttrs + 0x34, 17.25f);
  // The depth and the phase word start nonzero, so the zeros expected below have to be written by
  // the entry.
  f.set_f32(kFp + 0xB8, 9.0f);
  f.set_u32(kFp + 0x2340, 7);
  u32 slot_at_change = 0;
  // The change clears the callback words as the real one does: the script is
  // installed after it.
  f.stub(kChange, [&](rt::Cpu& c) {
    slot_at_change = rt::read32(c, kFp + 0x21BC);
    state_change_stand_ins::change_fighter_state(c);
  });
  f.set_u32(kFp + 0x21BC, 0x12345678);
  run(kEnter);
  EXPECT_EQ(targets(), (std::vector<u32>{kChange, kPrime, kSound, kFacing}));
  const auto change = f.calls_to(kChange).at(0);
  EXPECT_EQ(change.arg(3), kGObj);
  EXPECT_EQ(change.arg(4), 343u);
  EXPECT_EQ(change.arg(5), 0u);
  EXPECT_EQ(change.arg(6), 0u);
  EXPECT_EQ(change.farg(1), 0.0);
  EXPECT_EQ(change.farg(2), 1.0);
  EXPECT_EQ(change.farg(3), 0.0);
  EXPECT_EQ(slot_at_change, 0x12345678u);
  EXPECT_EQ(word(kFp + 0x21BC), kScript);
  // Phase 0 is where the camera script begins, so the entrance replays its script from the start
  // each time it is entered.
  EXPECT_EQ(word(kFp + 0x2340), 0u);
  EXPECT_EQ(single(kFp + 0xB0), -33.5f);
  EXPECT_EQ(single(kFp + 0xB4), 17.25f);
  EXPECT_EQ(word(kFp + 0xB8), 0u);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kFp);
  EXPECT_EQ(sound.arg(4), 320001u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(f.calls_to(kFacing).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kFacing).at(0).farg(1), -1.0);
}

TEST_F(VastrumEntryDefeat, EntryAnimationEndHandsOverToTheWait) {
  u32 state_at_home = 0;
  // The state word must already be 341 when the wait entry is called. The stub records it there,
  // because a store made after the call would leave the same final value.
  f.stub(kGoHome, [&](rt::Cpu& c) { state_at_home = rt::read32(c, kFp + 0x2258); });
  // 343 is the state the entry above requests. While the animation runs the word must keep it.
  f.set_u32(kFp + 0x2258, 343);
  frames_left = 1;
  run(kEntryAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft}));
  EXPECT_EQ(word(kFp + 0x2258), 343u);
  frames_left = 0;
  run(kEntryAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft, kGoHome}));
  EXPECT_EQ(f.calls_to(kGoHome).at(0).arg(3), kGObj);
  EXPECT_EQ(state_at_home, 341u);
}

// Each call returns after its own site: the script's code holds each phase's
// calls in phase order (kCode), so a callee of several phases (seven sites of
// one camera setter, five of two others) returns where its phase calls it.
TEST_F(VastrumEntryDefeat, CameraScriptRunsEachPhaseOnce) {
  struct Row {
    u32 phase, countdown, done;
    std::vector<std::string> calls;
    u32 next_phase, next_countdown;
    std::vector<u32> sites;  // the position in kCode of each call's bl
  };
  // Phase 4 loads 120, and phases 5, 6 and 7 load 30, 30 and 50 for what follows; phase 8 leaves
  // its 50 for phase 9. From phase 4 to phase 10 that makes 1 + 120 + 30 + 30 + 1 + 50 = 232 runs.
  // A countdown of 0 wraps to 0xFFFFFFFF without acting. Phases 10, 11 and 0xFFFFFFFF do nothing,
  // so the script stays idle once it is over.
  const std::vector<Row> rows = {
      {0, 5, 1,
       {bare(kFindOpponent), bare(kPlayerIndex), with_int(kCamTarget, 0x83), with_float(kCamA, 0x5B34),
        with_float(kCamB, 0x5B30), with_float(kCamC, 0x5B2C), bare(kCamD), with_float(kCamC, 0x5B40),
        with_int(kCamTime, 120)},
       1, 5, {0, 1, 2, 4, 5, 6, 7, 8, 9}},
      {1, 5, 1, {bare(kCamDone), with_int(kCamFollow, kQuery), with_float(kCamA, 0x5B28), with_int(kCamTime, 20)}, 2, 5,
       {10, 11, 12, 13}},
      {1, 5, 0, {bare(kCamDone)}, 1, 5, {10}},
      {2, 5, 1, {bare(kCamDone), with_float(kCamC, 0x5B24), with_int(kCamTime, 60)}, 3, 5, {14, 15, 16}},
      {2, 5, 0, {bare(kCamDone)}, 2, 5, {14}},
      {3, 5, 1,
       {bare(kCamDone), with_float(kCamA, 0x5B20), with_float(kCamC, 0x5B1C), with_float(kCamE, 0x5B18), bare(kCamD)},
       4, 5, {17, 18, 19, 20, 21}},
      {3, 5, 0x80000000,  // a negative flag is not zero
       {bare(kCamDone), with_float(kCamA, 0x5B20), with_float(kCamC, 0x5B1C), with_float(kCamE, 0x5B18), bare(kCamD)},
       4, 5, {17, 18, 19, 20, 21}},
      {3, 5, 0, {bare(kCamDone)}, 3, 5, {17}},
      {4, 5, 1, {bare(kCamF)}, 5, 120, {22}},
      {5, 2, 1, {}, 5, 1, {}},
      {5, 1, 1, {with_float(kCamC, 0x5B1C), bare(kCamD), with_float(kCamA, 0x5B28)}, 6, 30, {23, 24, 25}},
      {6, 1, 1, {with_float(kCamC, 0x5B14), bare(kCamD)}, 7, 30, {26, 27}},
      {6, 0, 1, {}, 6, 0xFFFFFFFF, {}},
      {7, 1, 1, {with_float(kCamA, 0x5B10), with_float(kCamC, 0x5B0C), with_float(kCamE, 0x5B1C), bare(kCamD)}, 8, 50,
       {28, 29, 30, 31}},
      {8, 50, 1, {bare(kCamF)}, 9, 50, {32}},
      {9, 50, 1, {}, 9, 49, {}},
      {9, 1, 1, {bare(kCamStandard)}, 10, 0, {33}},
      {10, 1, 1, {}, 10, 1, {}},
      {11, 1, 1, {}, 11, 1, {}},
      {0xFFFFFFFF, 1, 1, {}, 0xFFFFFFFF, 1, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("phase {} countdown {} done {}", row.phase, row.countdown, row.done));
    f.set_u32(kFp + 0x2340, row.phase);
    f.set_u32(kFp + 0x2348, row.countdown);
    camera_done = row.done;
    const auto log = run(kScript);
    EXPECT_EQ(camera_calls(), row.calls);
    std::vector<u32> expected_returns;
    // The call at position n returns to the word after it, kScript + 4 * n + 4, so position 10
    // returns to kScript + 44. The opening phase skips position 3, which belongs to the branch
    // without an opponent.
    for (const u32 n : row.sites) expected_returns.push_back(skeleton_test::site(kScript, n));
    EXPECT_EQ(returns(), expected_returns);
    EXPECT_EQ(word(kFp + 0x2340), row.next_phase);
    EXPECT_EQ(word(kFp + 0x2348), row.next_countdown);
    // The countdown is written before the phase word.
    const auto stores = heap_stores(log);
    // Applies to rows that change both words, such as phase 5 with countdown 1, where 30 is stored
    // before phase 6. The test for an empty list keeps back() from being called on one.
    if (row.next_phase != row.phase && row.next_countdown != row.countdown && !stores.empty()) {
      EXPECT_EQ(stores.back().substr(0, 8), "80612340");
    }
    // A row that changes neither word must not store at all; writing the same value again would
    // fail here.
    if (row.next_phase == row.phase && row.next_countdown == row.countdown) {
      EXPECT_TRUE(stores.empty());
    }
  }
}

TEST_F(VastrumEntryDefeat, CameraScriptOpeningLooksFromTheBossAndFallsBackToPlayerZero) {
  f.set_u32(kFp + 0x2340, 0);
  run(kScript);
  const auto find = f.calls_to(kFindOpponent).at(0);
  // The search starts from the position inside the boss's own fighter data, passed by address, and
  // also gets the boss's GObj.
  EXPECT_EQ(find.arg(3), kFp + 0xB0);
  EXPECT_EQ(find.arg(4), kGObj);
  EXPECT_EQ(f.calls_to(kPlayerIndex).at(0).arg(3), kOpponent);
  // The subject's two calls, one per branch: the opponent's from the first
  // site, player 0's from the second.
  EXPECT_EQ(f.calls_to(kCamTarget).at(0).lr, kScript + 4 * 2 + 4);
  opponent = 0;
  f.set_u32(kFp + 0x2340, 0);
  run(kScript);
  // Without an opponent the player index is not asked for, so the subject call moves up to second
  // place, right after the search, and receives player 0.
  EXPECT_EQ(camera_calls().at(1), with_int(kCamTarget, 0));
  EXPECT_EQ(f.calls_to(kCamTarget).at(0).lr, kScript + 4 * 3 + 4);
  EXPECT_TRUE(f.calls_to(kPlayerIndex).empty());
}

// r4 is set to the GObj on entry: a phase that does nothing returns with it.
TEST_F(VastrumEntryDefeat, CameraScriptHoldsTheGObjInR4FromItsEntry) {
  for (const u32 phase : {10u, 0xFFFFFFFFu}) {
    f.set_u32(kFp + 0x2340, phase);
    // A marker in r4 shows that the script itself loads the GObj there; without it a value left by
    // an earlier run could pass.
    f.cpu().regs.gpr[4] = 0x12345678;
    run(kScript);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(f.cpu().regs.gpr[4], kGObj) << phase;
  }
  f.set_u32(kFp + 0x2340, 1);
  camera_done = 0;
  f.cpu().regs.gpr[4] = 0x12345678;
  // In a phase that makes calls, r4 can only be seen from inside a callee, so the stub checks it.
  // It replaces the one that reads camera_done and returns 0 itself, which keeps phase 1 waiting.
  f.stub(kCamDone, [](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[4], kGObj);
    c.regs.gpr[3] = 0;
  });
  run(kScript);
  // Confirms that the stub ran, and with it the check on r4 inside it.
  EXPECT_EQ(f.calls_to(kCamDone).size(), 1u);
}

// The words the defeat entry works through: the three sounds lie at fighter + 0x2368 and the four
// items follow directly at 0x2374. They are treated differently afterwards, as the items are
// cleared and the sounds keep their values.
struct DefeatSlots {
  u32 items[4];
  u32 sounds[3];
};

TEST_F(VastrumEntryDefeat, DefeatEntryStopsEverythingAndLaunchesTheBoss) {
  // The sound words include 0xFFFFFFFF and one with the top bit set. All three are expected at
  // kStopSound as they are, so the entry does not filter out such values.
  const DefeatSlots slots{{0x80A00000, 0x80A10000, 0x80A20000, 0x80A30000}, {0xFFFFFFFF, 0x00000012, 0x80000001}};
  for (u32 i = 0; i < 4; ++i) f.set_u32(kFp + 0x2374 + 4 * i, slots.items[i]);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kFp + 0x2368 + 4 * i, slots.sounds[i]);
  f.set_u32(kFp + 0x2200, 5);
  f.set_u32(kFp + 0x1A58, kHeld);
  f.set_f32(kAttrs + 0x14C, 2.5f);
  f.set_f32(kAttrs + 0x154, -1.25f);
  f.set_f32(kAttrs + 0x15C, 90.75f);
  f.set_u32(kFp + 0x23B4, 3);
  f.set_u32(kFp + 0x23B8, 4);
  // The word at 0x2360 only decides whether there is something to release; the object passed on
  // comes from 0x1A58. 0x80000000 counts as held, so the test is for nonzero and not for a
  // positive value.
  for (const u32 held : {0x80000000u, 0u}) {
    SCOPED_TRACE(held);
    f.set_u32(kFp + 0x2360, held);
    u32 release_before_change = 0;
    // Counts the releases already made when the state changes; 1 shows that the release comes
    // first.
    f.stub(kChange, [&](rt::Cpu&) { release_before_change = u32(f.calls_to(kRelease).size()); });
    // A moving boss makes the clearing matter: the x velocity has to end at 0, not at the 7.0 set
    // here.
    put_velocity(7.0f, 8.0f, 9.0f);
    const auto log = run(kDefeat);
    std::vector<u32> expect{kDismiss, kDismiss, kDismiss, kDismiss, kStopSound, kStopSound, kStopSound};
    if (held) expect.push_back(kRelease);
    for (const u32 t : {kChange, kPrime, kSound, kPlaySfx}) expect.push_back(t);
    EXPECT_EQ(targets(), expect);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(f.calls_to(kDismiss).at(i).arg(3), slots.items[i]);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls_to(kStopSound).at(i).arg(3), slots.sounds[i]);
    if (held) {
      EXPECT_EQ(f.calls_to(kRelease).at(0).arg(3), kHeld);
      EXPECT_EQ(release_before_change, 1u);
    }
    const auto change = f.calls_to(kChange).at(0);
    EXPECT_EQ(change.arg(4), 344u);
    EXPECT_EQ(change.farg(1), 0.0);
    EXPECT_EQ(change.farg(2), 1.0);
    EXPECT_EQ(change.farg(3), 0.0);
    const auto sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kFp);
    EXPECT_EQ(sound.arg(4), 320023u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    const auto sfx = f.calls_to(kPlaySfx).at(0);
    EXPECT_EQ(sfx.arg(3), kFp);
    EXPECT_EQ(sfx.arg(4), 320024u);
    EXPECT_EQ(sfx.arg(5), 127u);
    EXPECT_EQ(sfx.arg(6), 64u);
    EXPECT_EQ(word(kFp + 0x2360), held);
    // The order matters for the velocity, which is written twice: first all three parts are
    // zeroed, then the launch sets y to 2.5 (40200000) and z to -1.25 (BFA00000). Zeroing after
    // the launch would cancel it. The countdown takes 90.75 cut down to 90 (5A), and the two event
    // counters start at 0.
    EXPECT_EQ(heap_stores(log),
              (std::vector<std::string>{"80612200: 00000000", "80610088: 00000000", "80610084: 00000000",
                                        "80610080: 00000000", "80612374: 00000000", "80612378: 00000000",
                                        "8061237C: 00000000", "80612380: 00000000", "80610084: 40200000",
                                        "80610088: BFA00000", "80612348: 0000005A", "806123B4: 00000000",
                                        "806123B8: 00000000"}));
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(kFp + 0x2368 + 4 * i), slots.sounds[i]);
    // Put the slots back for the next round.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kFp + 0x2374 + 4 * i, slots.items[i]);
    // The entry clears this word too, so it is set again to give the second round the same
    // starting point.
    f.set_u32(kFp + 0x2200, 5);
  }
}

TEST_F(VastrumEntryDefeat, DefeatDurationIsTruncatedAndSaturated) {
  struct Row {
    f32 duration;
    u32 frames;
  };
  // The fraction is dropped towards zero, so 90.99 gives 90 and -2.75 gives -2. Values beyond a
  // signed word stop at its limits, and NaN gives 0x80000000. In C++ a plain cast from float to
  // int is undefined for the last four rows, so the port has to handle those cases itself.
  const Row rows[] = {{90.99f, 90},       {-2.75f, 0xFFFFFFFE}, {0.5f, 0},  {-0.0f, 0},
                      {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000}, {std::numeric_limits<f32>::quiet_NaN(), 0x80000000},
                      {std::numeric_limits<f32>::infinity(), 0x7FFFFFFF}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.duration);
    f.set_f32(kAttrs + 0x15C, row.duration);
    run(kDefeat);
    EXPECT_EQ(word(kFp + 0x2348), row.frames);
  }
}

// One run does up to three things in order: a pending event plays at most one sound, the animation
// is restarted if it has ended, and the KO is called when the countdown goes from 1 to 0. The
// restart and the KO are independent, so both can happen in the same run.
TEST_F(VastrumEntryDefeat, DefeatAnimPlaysEventSoundsLoopsAndCountsDownToTheKo) {
  struct Row {
    u32 event, c1, c2, n1, n2, left, frames;
    std::vector<u32> calls;
    u32 sound, c1_after, c2_after, left_after;
  };
  f.set_u32(kAttrs + 0x144, 2);
  f.set_u32(kAttrs + 0x148, 1);
  // An event raises the first counter and plays 530002 if the old value was below the first limit;
  // otherwise it raises the second and plays 530003 under the same rule. With limits 2 and 1, four
  // events give 530002, 530002, 530003 and silence. The countdown is a signed word lowered each
  // time, but a start of 0 or below skips the animation check and the KO, so the KO is not called
  // again on later runs.
  const std::vector<Row> rows = {
      {0, 0, 0, 2, 1, 5, 1, {kFramesLeft}, 0, 0, 0, 4},
      {1, 0, 0, 2, 1, 5, 1, {kEventSound, kFramesLeft}, 530002, 1, 0, 4},
      {0x80000000, 1, 0, 2, 1, 5, 1, {kEventSound, kFramesLeft}, 530002, 2, 0, 4},
      {1, 2, 0, 2, 1, 5, 1, {kEventSound, kFramesLeft}, 530003, 3, 1, 4},
      {1, 3, 1, 2, 1, 5, 1, {kFramesLeft}, 0, 4, 2, 4},
      {1, 0, 0, 0, 0, 5, 1, {kFramesLeft}, 0, 1, 1, 4},
      {1, 0, 0, 0, 3, 5, 1, {kEventSound, kFramesLeft}, 530003, 1, 1, 4},
      {1, 0, 0, 0xFFFFFFFF, 3, 5, 1, {kEventSound, kFramesLeft}, 530003, 1, 1, 4},  // signed limits
      {0, 0, 0, 2, 1, 5, 0, {kFramesLeft, kChange, kPrime}, 0, 0, 0, 4},
      {0, 0, 0, 2, 1, 1, 1, {kFramesLeft, kKo}, 0, 0, 0, 0},
      {0, 0, 0, 2, 1, 1, 0, {kFramesLeft, kChange, kPrime, kKo}, 0, 0, 0, 0},
      {0, 0, 0, 2, 1, 0, 0, {}, 0, 0, 0, 0xFFFFFFFF},
      {0, 0, 0, 2, 1, 0x80000000, 0, {}, 0, 0, 0, 0x7FFFFFFF},
  };
  // Both callbacks must pass the same table, and from either one a restart enters state 345, not
  // the 344 that the defeat entry uses.
  for (const u32 anim : {kDefeatAnim, kDefeatAnim2}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(fmt::format("{:08X} event {} c1 {} c2 {} left {}", anim, row.event, row.c1, row.c2, row.left));
      f.set_u32(kFp + 0x2200, row.event);
      f.set_u32(kFp + 0x23B4, row.c1);
      f.set_u32(kFp + 0x23B8, row.c2);
      f.set_u32(kAttrs + 0x144, row.n1);
      f.set_u32(kAttrs + 0x148, row.n2);
      f.set_u32(kFp + 0x2348, row.left);
      frames_left = row.frames;
      run(anim);
      EXPECT_EQ(targets(), row.calls);
      // A sound of 0 marks a row where none is expected; such a row has no kEventSound call to
      // look up.
      if (row.sound) { EXPECT_EQ(f.calls_to(kEventSound).at(0).arg(3), row.sound); }
      EXPECT_EQ(word(kFp + 0x23B4), row.c1_after);
      EXPECT_EQ(word(kFp + 0x23B8), row.c2_after);
      // The event word is used up by the run. If it stayed set, the next run would count the same
      // event again.
      EXPECT_EQ(word(kFp + 0x2200), 0u);
      EXPECT_EQ(word(kFp + 0x2348), row.left_after);
      for (const auto& c : f.calls_to(kChange)) {
        EXPECT_EQ(c.arg(4), 345u);
        EXPECT_EQ(c.farg(1), 0.0);
        EXPECT_EQ(c.farg(2), 1.0);
      }
      for (const auto& c : f.calls_to(kKo)) {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.arg(4), 0u);
      }
    }
  }
}

TEST_F(VastrumEntryDefeat, TrackingPointComesFromTheBossesFifthPart) {
  constexpr u32 kPoint = 0x80680000, kParts = 0x80690000, kBossGObj = 0x806A0000, kBossFp = 0x806B0000;
  f.set_u32(kBossGObj + 0x2C, kBossFp);
  f.set_u32(kBossFp + 0x5E8, kParts);
  f.set_u32(kParts + 0x50, 0x806C0000);
  // The neighbouring entry at 0x40 holds a different value from the one at 0x50, so reading one
  // entry too early would hand the wrong joint to kJointPoint.
  f.set_u32(kParts + 0x40, 0xDEAD0000);
  boss = 0;
  f.clear_calls();
  // The query is called directly and not through run(), because its r3 is the address that
  // receives the point, not a GObj. Phase 1 of the camera script hands this same function to
  // kCamFollow.
  f.cpu().regs.gpr[3] = kPoint;
  f.call(kQuery);
  EXPECT_EQ(targets(), (std::vector<u32>{kFighterGObj}));
  EXPECT_EQ(f.calls().at(0).arg(3), 27u);
  // With no boss found, the query returns 0 and does not call kJointPoint, so the point is not
  // filled in; a return of 1 goes with the call that fills it.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  boss = kBossGObj;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kPoint;
  f.call(kQuery);
  EXPECT_EQ(targets(), (std::vector<u32>{kFighterGObj, kJointPoint}));
  const auto point = f.calls_to(kJointPoint).at(0);
  EXPECT_EQ(point.arg(3), 0x806C0000u);
  EXPECT_EQ(point.arg(4), 0u);
  EXPECT_EQ(point.arg(5), kPoint);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

}  // namespace
}  // namespace ft_vastrum_entry_defeat_test
}  // namespace korv::game::ft_vastrum_entry_defeat_test
