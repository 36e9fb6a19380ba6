// The CPU player's frame: the entry's fixed order and its frame counter, the
// mode dispatcher's gate, count and blocks, the periodic draws and flags of
// the surroundings step, the behaviour selection's table, flag presets and
// mode check, and the two standard behaviours' branches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cpu_stage_world.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_estimate.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"

namespace korv::game::cpu_frame_cases_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

constexpr u32 kGObj = 0x80811000, kItemGObj = 0x80812000, kItem = 0x80813000;
// Both tables hold addresses of blocks inside their functions, 20 words for the modes and 30 for
// the types. A test can therefore send any number to any block by writing one word.
constexpr u32 kModeTable = 0x803C5C98, kTypeTable = 0x803C5CE8;
constexpr u32 kKindData = 0x804D64FC, kKindRecord = 0x80970000, kKindArray = 0x80971000;

// The unit's functions.
constexpr u32 kNear = 0x800B21C8, kItemBehaviour = 0x800B24B8, kDispatch = 0x800B2790, kByType = 0x800B2AFC;
constexpr u32 kSurroundings = 0x800B33B0, kEntry = 0x800B3900;

// Callees.
constexpr u32 kTimer600 = 0x800A0CB0, kStageLineMoves = 0x800A0148, kHeldBack = 0x800A1C44, kSetGoal = 0x800A1F3C;
constexpr u32 kInReach = 0x800A20A0, kSituation = 0x800A229C, kChooseTarget = 0x800A4BEC;
constexpr u32 kOtherTarget = 0x800A53DC, kSpecialTarget = 0x800A5CE0, kChooseItem = 0x800A5F4C;
constexpr u32 kWatchItem = 0x800A648C, kHeadFor = 0x800A75DC, kNearTarget = 0x800A80E4, kToItem = 0x800A866C;
constexpr u32 kIslandEnds = 0x800A8DE4, kAirMode = 0x800A9904, kMode0 = 0x800ABA34;
constexpr u32 kCommonStep = 0x800ADC28, kReaction = 0x800ADE48, kSituationMode = 0x800AE7AC;
constexpr u32 kPartnerMode = 0x800AFE3C, kPostStep = 0x800B0AF4, kInterpreter = 0x800B3E04;
constexpr u32 kResetWrite = 0x800B462C, kPush = 0x800B463C, kPush2 = 0x800B46B8, kStart = 0x800B49F4;
constexpr u32 kReset = 0x800B4A78;

// Mode blocks and behaviour entries.
constexpr u32 kRoutineBlock = 0x800B281C, kStageLineBlock = 0x800B2840, kPickupBlock = 0x800B2964;
constexpr u32 kHoldBlock = 0x800B2A34, kResetBlock = 0x800B2AB0;
constexpr u32 kStay = 0x800B2B3C, kReturnHome = 0x800B2C90, kStayAgain = 0x800B2E08, kModeZero = 0x800B2FD4;
constexpr u32 kPartner0 = 0x800B2FF8, kApproach = 0x800B3038, kStayWithTarget = 0x800B3204;

// Replaces the callees listed in the constructor with stubs that answer 0 unless a test puts
// another value in answers, so the functions under test run alone and their calls can be compared.
// The derived fixtures add the memory that one function needs.
struct CpuFrame : ::testing::Test {
  StageWorld w;
  // Keyed by callee address. The stubs look in here at each call, so a test may change an answer
  // between two runs without stubbing again.
  std::map<u32, u32> answers;

  CpuFrame() {
    for (const u32 s : {kTimer600, kStageLineMoves, kHeldBack, kSetGoal, kInReach, kSituation, kChooseTarget,
                        kOtherTarget, kSpecialTarget, kChooseItem, kWatchItem, kHeadFor, kNearTarget, kToItem,
                        kIslandEnds, kAirMode, kMode0, kCommonStep, kReaction, kSituationMode, kPartnerMode,
                        kPostStep, kInterpreter, kResetWrite, kPush, kPush2, kStart, kReset, kCheckCeiling,
                        kGetSpeed, kStageVector, kSqrtf})
      w.f.stub(s, [this, s](rt::Cpu& c) {
        const auto a = answers.find(s);
        c.regs.gpr[3] = a == answers.end() ? 0 : a->second;
        // The root is taken in single precision and returned in both halves of f1, since this
        // callee hands back a float and not an integer in r3.
        if (s == kSqrtf) {
          const f64 r = std::sqrt(f32(c.regs.fpr[1].ps0));
          c.regs.fpr[1] = {r, r};
        }
      });
    plant_call_counts(w.f, kEntry, {{kSurroundings, 1}, {kByType, 1}, {kDispatch, 1}, {kInterpreter, 1},
                                    {kPostStep, 1}});
    plant_call_counts(w.f, kDispatch, {{kResetWrite, 1}, {kCommonStep, 1}, {kPush, 10}, {kPush2, 6}, {kStart, 1},
                                       {kMode0, 1}, {kReset, 1}, {kIslandEnds, 1}, {kAirMode, 1},
                                       {kStageLineMoves, 1}, {kTremlow, 1}, {kBramwick, 1}, {kPelvornD90, 1},
                                       {kDrennic, 1}});
    plant_call_counts(w.f, kSurroundings,
                      {{kRandf, 3}, {kCheckFloor, 2}, {kSpecialLine, 1}, {kLeft, 1}, {kRight, 1}, {kBottom, 1},
                       {kTop, 1}, {kTremlow, 1}, {kBramwick, 1}, {kPelvornD90, 1}, {kDrennic, 1}, {kGetSpeed, 1},
                       {kStageVector, 1}, {kTimer600, 1}, {kCheckCeiling, 1}, {kPelvornE50, 1}});
    plant_call_counts(w.f, kByType, {{kCheckFloor, 4}, {kSpecialLine, 4}, {kSetGoal, 5}, {kReaction, 6},
                                     {kChooseTarget, 3}, {kHeadFor, 2}, {kItemBehaviour, 4}, {kPartnerMode, 4}});
    for (const u32 fn : {kNear, kItemBehaviour})
      plant_call_counts(w.f, fn, {{kSituation, 1}, {kSituationMode, 1}, {kSpecialTarget, 1}, {kInReach, 1},
                                  {kNearTarget, 1}, {kReaction, 2}, {kChooseTarget, 1}, {kWatchItem, 1},
                                  {kHeldBack, 1}, {kSqrtf, 1}, {kOtherTarget, 1}, {kHeadFor, 1}, {kChooseItem, 1},
                                  {kToItem, 1}});
    // The entry receives the object, not the fighter; this word is how it finds the fighter that
    // it passes on to its five steps.
    w.f.set_u32(kGObj + 0x2C, kFp);
    w.fighter(kFp, 0, 0);
  }
  // Joins the one-byte and two-byte push calls into one byte sequence in call order, so an
  // expected list does not depend on how the bytes were split between the calls. Only the most
  // recent run is covered.
  std::vector<u32> pushed() const {
    std::vector<u32> bytes;
    for (const auto& c : w.f.calls()) {
      if (c.target == kPush) bytes.push_back(c.arg(4));
      if (c.target == kPush2) bytes.insert(bytes.end(), {c.arg(4), c.arg(5)});
    }
    return bytes;
  }
  // Reads guest memory as it stands now, so it shows the state after the last run.
  u8 byte(u32 a) { return rt::read8(w.f.cpu(), a); }
  // The addresses of the byte stores of the last call, in order.
  std::vector<u32> byte_stores() const {
    // Wider stores are left out by their size, which leaves the flag bytes. The order and the
    // repeats are kept, so a test can check one store per changed bit.
    std::vector<u32> out;
    for (const auto& e : w.last_log)
      if (e.data.size() == 1) out.push_back(e.addr);
    return out;
  }
};

// ---- entry ----------------------------------------------------------------

TEST_F(CpuFrame, TheEntryRunsItsFiveStepsInOrderAndCountsTheFrameWithWrap) {
  // The three large steps are stubbed too, so that none of their own calls mix into the entry's
  // list.
  for (const u32 s : {kSurroundings, kByType, kDispatch}) w.f.stub(s);
  const struct {
    u32 before, after;
  } cases[] = {{7, 8}, {0xFFFFFFFF, 0}, {0x7FFFFFFF, 0x80000000}};
  for (const auto& c : cases) {
    // The counter is a plain 32-bit word: 0xFFFFFFFF wraps to 0, and 0x7FFFFFFF steps on to
    // 0x80000000 without saturating.
    w.f.set_u32(kFp + 0x1B04, c.before);
    w.call(kEntry, {kGObj});
    EXPECT_EQ(w.targets(), (std::vector<u32>{kSurroundings, kByType, kDispatch, kInterpreter, kPostStep}));
    for (const auto& call : w.f.calls()) EXPECT_EQ(call.arg(3), kFp);
    EXPECT_EQ(w.word(kFp + 0x1B04), c.after);
  }
}

// ---- mode dispatcher ------------------------------------------------------

struct CpuDispatch : CpuFrame {
  // Each mode first leads to the routine block, so a test replaces only the slot it uses. The word
  // after the twentieth is no usable block, and a read past the end would jump there.
  CpuDispatch() {
    for (u32 n = 0; n < 20; ++n) w.f.set_u32(kModeTable + 4 * n, kRoutineBlock);
    w.f.set_u32(kModeTable + 4 * 20, 0x12345678);  // never read
    w.f.set_u32(kFp + 0x1B08, 41);
    // All bits start set, so a clear of more than the intended bit would show.
    w.f.set_u8(kFp + 0x1B80, 0xFF);
    w.f.set_u32(kFp + 0x1AA4, 6);  // base mode
  }
  // Numbers from 20 up leave the table alone, which keeps the bad word at slot 20 in place for the
  // range test.
  void mode(u32 m, u32 block) {
    w.f.set_u32(kFp + 0x1AA0, m);
    if (m < 20) w.f.set_u32(kModeTable + 4 * m, block);
  }
  void dispatch() { w.call(kDispatch, {kFp}); }
};

// Either word alone closes the gate: a read pointer with no wait, then a wait of 3 with no read
// pointer. Count and flag must both stay as planted, so the gate comes before them.
TEST_F(CpuDispatch, ARunningListChangesNothing) {
  for (const auto& [read, wait] : {std::pair{0x80811EDCu, 0u}, std::pair{0u, 3u}}) {
    w.f.set_u32(kFp + 0x1ED8, read);
    w.f.set_u32(kFp + 0x1ED4, wait);
    dispatch();
    EXPECT_TRUE(w.f.calls().empty());
    EXPECT_EQ(w.word(kFp + 0x1B08), 41u);
    EXPECT_EQ(byte(kFp + 0x1B80), 0xFF);
  }
}

// The stubbed pushes and start store no list, so the gate stays open and a test can dispatch
// several times in a row.
TEST_F(CpuDispatch, ANewListCountsClearsTheFlagAndRunsTheMode) {
  // The count goes from 41 to 42, but the reset call still receives 41, so the increment must not
  // move ahead of the argument load. Only bit 0x01 of the flag byte is cleared, 0xFF to 0xFE.
  mode(5, kRoutineBlock);
  dispatch();
  EXPECT_EQ(w.targets(), (std::vector<u32>{kResetWrite, kCommonStep, kMode0, kStart}));
  EXPECT_EQ(w.f.calls_to(kResetWrite).at(0).arg(4), 41u);  // the count before the increment
  EXPECT_EQ(w.word(kFp + 0x1B08), 42u);
  EXPECT_EQ(byte(kFp + 0x1B80), 0xFE);
  for (const auto& c : w.f.calls()) EXPECT_EQ(c.arg(3), kFp);
}

// The range check is unsigned. As a signed number 0xFFFFFFFF would be -1, pass a test against 19
// and read the word before the table.
TEST_F(CpuDispatch, ModesAbove19AddOnlyAnEndWithoutReadingTheTable) {
  for (const u32 m : {20u, 0xFFFFFFFFu}) {
    mode(m, 0);
    dispatch();
    EXPECT_EQ(w.targets(), (std::vector<u32>{kResetWrite, kCommonStep, kPush, kStart}));
    EXPECT_EQ(pushed(), (std::vector<u32>{0x7F}));
  }
  // The upper edge of the range: 19 still goes through the table, here to the reset block.
  mode(19, kResetBlock);
  dispatch();
  EXPECT_EQ(w.targets(), (std::vector<u32>{kResetWrite, kCommonStep, kReset, kPush, kStart}));
  EXPECT_EQ(pushed(), (std::vector<u32>{0x7F}));
}

TEST_F(CpuDispatch, ThePickupBlockTapsTheButtonUnlessAnItemIsHeld) {
  mode(12, kPickupBlock);
  dispatch();
  EXPECT_EQ(pushed(), (std::vector<u32>{0x80, 0x00, 0x81, 0x00, 0x02, 0x8E, 0x01, 0x01, 0x8E, 0x01, 0x02, 0x7F}));
  EXPECT_EQ(w.word(kFp + 0x1AA0), 6u);
  // The first run has already put the base mode 6 back, so mode 12 must be set again before the
  // second one.
  mode(12, kPickupBlock);
  w.f.set_u32(kFp + 0x1974, kItemGObj);
  dispatch();
  EXPECT_EQ(pushed(), (std::vector<u32>{0x7F}));
  EXPECT_EQ(w.word(kFp + 0x1AA0), 6u);
}

// The states on both sides of the pair, 0x130 and 0x133, pin the range. Outside it the block
// pushes only 0x7F and mode 17 gives way to the base mode 6.
TEST_F(CpuDispatch, TheHoldBlockKeepsItsModeInTwoStates) {
  const struct {
    u32 state;
    std::vector<u32> bytes;
    u32 mode_after;
  } cases[] = {{0x131, {0x80, 0, 0x81, 0, 0x7F}, 17}, {0x132, {0x80, 0, 0x81, 0, 0x7F}, 17},
               {0x130, {0x7F}, 6}, {0x133, {0x7F}, 6}};
  for (const auto& c : cases) {
    mode(17, kHoldBlock);
    w.f.set_u32(kFp + 0x10, c.state);
    dispatch();
    EXPECT_EQ(pushed(), c.bytes) << std::hex << c.state;
    EXPECT_EQ(w.word(kFp + 0x1AA0), c.mode_after);
  }
}

TEST_F(CpuDispatch, TheStageLineBlock) {
  w.f.set_u32(kFp + 0x83C, 0x44);
  w.f.set_u8(kFp + 0x1B82, 0xFF);
  // On a stage special line: the movement commands, the mode kept.
  w.claims[kBramwick] = {0x44};
  mode(3, kStageLineBlock);
  dispatch();
  EXPECT_EQ(w.targets(), (std::vector<u32>{kResetWrite, kCommonStep, kIslandEnds, kTremlow, kBramwick,
                                           kStageLineMoves, kStart}));
  EXPECT_EQ(w.f.calls_to(kTremlow).at(0).arg(3), 0x44u);
  EXPECT_EQ(w.word(kFp + 0x1AA0), 3u);
  // On plain ground: back to the base mode, an end, the 0x20 bit cleared.
  w.claims.clear();
  // Mode 3 was kept by the run before, so it needs no new setting. Clearing 0x20 turns 0xFF into
  // 0xDF.
  dispatch();
  EXPECT_EQ(w.targets(), (std::vector<u32>{kResetWrite, kCommonStep, kIslandEnds, kTremlow, kBramwick, kPelvornD90,
                                           kDrennic, kPush, kStart}));
  EXPECT_EQ(w.word(kFp + 0x1AA0), 6u);
  EXPECT_EQ(byte(kFp + 0x1B82), 0xDF);
  // In the air: the air routine, no stage test, the mode kept.
  mode(3, kStageLineBlock);
  w.f.set_u8(kFp + 0x1B82, 0xFF);
  w.f.set_u32(kFp + 0xE0, 1);
  dispatch();
  EXPECT_EQ(w.targets(), (std::vector<u32>{kResetWrite, kCommonStep, kIslandEnds, kAirMode, kStart}));
  EXPECT_EQ(w.word(kFp + 0x1AA0), 3u);
  EXPECT_EQ(byte(kFp + 0x1B82), 0xFF);
}

// ---- surroundings ---------------------------------------------------------

struct CpuSurroundings : CpuFrame {
  // The constants are chosen for easy sums and written where the guest code loads them. With level
  // 3 and frame 1, a test gets no periodic draw unless it sets another frame.
  CpuSurroundings() {
    w.f.set_f32(0x804D89C4, 0.1f);   // level roll: factor of the level
    w.f.set_f32(0x804D89C0, 0.05f);  // level roll: added
    w.f.set_f64(0x804D8860, 5.0);    // own probe above
    w.f.set_f64(0x804D88D0, 50.0);   // own probe below
    w.f.set_f32(0x804D87D8, 0.0f);
    w.f.set_f64(0x804D8830, 0.5);
    w.f.set_f64(0x804D88C0, 3.0);
    w.f.set_f64(0x804D88F8, 0.25);   // still threshold
    w.f.set_f32(0x804D8868, 2.0f);   // hold timer draw factors
    w.f.set_f32(0x804D8914, 3.0f);
    w.f.set_f64(0x804D8878, 7.5);    // goal probe half height
    w.f.set_f64(0x804D87F8, 0.125);  // level factor scale
    w.f.set_f32(0x804D8838, 20.0f);  // ceiling probe height
    w.f.set_f64(0x804D8800, std::bit_cast<f64>(u64(0x4330000080000000)));
    w.f.set_u32(kFp + 0x1A98, 3);  // level
    w.f.set_u32(kFp + 0x1B04, 1);  // no periodic draw
    // Flag 0x80 with timer 5 lasts for six runs without a draw: five count down to 0 and the sixth
    // clears the flag. A seventh run on the same fixture would redraw and upset a test that counts
    // random calls.
    w.f.set_u8(kFp + 0x1B81, 0x80);
    w.f.set_u32(kFp + 0x1AB8, 5);
  }
  void surroundings() { w.call(kSurroundings, {kFp}); }
};

// The row for -300 tells a signed remainder from an unsigned one: read unsigned, 0xFFFFFED4 leaves
// 196 when divided by 300 and would draw nothing.
TEST_F(CpuSurroundings, TheLevelRollComesEvery300FramesOnTheSignedRemainder) {
  // Threshold 0.1 * 3 + 0.05 = 0.35.
  const struct {
    u32 frame;
    f64 draw;
    bool drawn;
    u8 roll;
  } cases[] = {{0, 0.3, true, 0x08}, {300, 0.35, true, 0x00}, {0xFFFFFED4, 0.3, true, 0x08},  // -300
               {301, 0.3, false, 0x18}, {0xFFFFFED5, 0.3, false, 0x18}, {150, 0.0, false, 0x18}};
  for (const auto& c : cases) {
    w.f.set_u32(kFp + 0x1B04, c.frame);
    // Both roll bits start set. A drawn frame rewrites the pair, to 0x08 for a draw below the
    // threshold and to 0 otherwise; a frame without a roll keeps 0x18. Bit 0x40 is a neighbour
    // that must survive.
    w.f.set_u8(kFp + 0x1B82, 0x18 | 0x40);
    w.randoms = {c.draw};
    surroundings();
    // The level factor draws on its own period of 30. Frame 300 therefore takes two random
    // numbers, frame 150 one without any roll, and frame 301 none.
    const size_t level_factor_draws = (i32(c.frame) % 30 == 0) ? 1 : 0;
    EXPECT_EQ(w.random_calls, (c.drawn ? 1u : 0u) + level_factor_draws) << c.frame;
    EXPECT_EQ(byte(kFp + 0x1B82) & 0x18, c.roll) << c.frame;
    EXPECT_EQ(byte(kFp + 0x1B82) & 0x40, 0x40);
  }
}

// The order of the checks shows in the zone calls: a missing floor or a special line ends the test
// before any edge is asked for, the bottom margin fails on the third edge, and a safe floor needs
// all four. The margin line itself counts as inside.
TEST_F(CpuSurroundings, SafeFloorNeedsAFloorOffTheSpecialLinesInsideTheMargins) {
  const struct {
    const char* what;
    f32 floor_x, floor_y;
    u32 line;
    bool safe;
    size_t zone_calls;
  } cases[] = {{"inside", 0, -10, 7, true, 4},
               {"on the left margin line", -190, -10, 7, true, 4},
               {"beyond the bottom margin", 0, -45, 7, false, 3},
               {"on a special line", 0, -10, 9, false, 0},
               {"no floor", 0, -500, 7, false, 0}};
  w.claims[kSpecialLine] = {9};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.bottom = -50;
    w.fighter(kFp, c.floor_x, 0);
    w.floors = {{-1000, 1000, c.floor_y, c.line}};
    // The flag starts at the opposite of the expected result, so both outcomes need a real store.
    w.f.set_u8(kFp + 0x1B82, c.safe ? 0x00 : 0x04);
    surroundings();
    EXPECT_EQ((byte(kFp + 0x1B82) & 0x04) != 0, c.safe);
    EXPECT_EQ(w.count(kLeft) + w.count(kRight) + w.count(kBottom) + w.count(kTop), c.zone_calls);
  }
  // The own probe: 5 above to 50 below the position.
  const auto probe = w.f.calls_to(kCheckFloor).at(0);
  EXPECT_EQ(probe.farg(2), 5.0);
  EXPECT_EQ(probe.farg(4), -50.0);
}

// The guest's root of q: the estimate and `steps` Newton steps with the
// game's constants 0.5 and 3.0, rounded to single.
f64 guest_root(f64 q, int steps) {
  f64 g = ppc::frsqrte_estimate(q);
  for (int i = 0; i < steps; ++i) {
    // One Newton step towards 1 / sqrt(q): g becomes 0.5 * g * (3 - q * g * g). For q = 4 and g =
    // 0.5 that is 0.25 * 2 = 0.5, already exact, and the final q * g gives the root 2. The ppc
    // helpers are used because host arithmetic could round differently.
    const f64 g2 = ppc::fmul(g, g), h = ppc::fmul(0.5, g), e = ppc::fnmsub(q, g2, 3.0);
    g = ppc::fmul(h, e);
  }
  return ppc::frsp(ppc::fmul(q, g));
}

TEST_F(CpuSurroundings, TheStillCountComparesTheRootWithTheThreshold) {
  // Two and three Newton steps round to the same single for every move
  // tried, so the threshold sits on the three-step root exactly.
  for (const f32 dx : {0.7f, 1.3f, 0.02f, 37.5f}) {
    const f64 q = ppc::fmadds(dx, dx, 0.0);
    const f64 root = guest_root(q, 3);
    w.f.set_f32(kFp + 0x6F4, dx);
    w.f.set_f32(kFp + 0x70C, 0.0f);
    // Equal y values make the vertical move zero, so the squared move depends on dx alone.
    w.f.set_f32(kFp + 0x6F8, 2.0f);
    w.f.set_f32(kFp + 0x710, 2.0f);
    // The compare is strict: a root equal to the threshold restarts the count at 0, while the next
    // double above it lets 7 go on to 8.
    for (const auto& [threshold, still] : {std::pair{root, 0u}, std::pair{std::nextafter(root, 100.0), 8u}}) {
      w.f.set_f64(0x804D88F8, threshold);
      w.f.set_u32(kFp + 0x1B0C, 7);
      surroundings();
      EXPECT_EQ(w.word(kFp + 0x1B0C), still) << dx;
      // The guest code leaves its root in its stack frame, 0xB8 bytes below the entry stack
      // pointer. Reading that slot checks the value itself and not only the branch it leads to.
      EXPECT_EQ(f64(w.single(w.entry_sp - 0xB8 + 0x14)), root);
    }
  }
  // A squared move not above the bound is compared unrooted.
  w.f.set_f32(0x804D87D8, 1.0f);
  w.f.set_f32(kFp + 0x6F4, 0.5f);  // q = 0.25, its root 0.5
  w.f.set_f64(0x804D88F8, 0.3);
  w.f.set_u32(kFp + 0x1B0C, 7);
  surroundings();
  EXPECT_EQ(w.word(kFp + 0x1B0C), 8u);
  // A NaN move is neither above the bound nor below the threshold: the
  // count restarts.
  w.f.set_u32(kFp + 0x6F4, 0x7FC00001);
  w.f.set_u32(kFp + 0x1B0C, 7);
  surroundings();
  EXPECT_EQ(w.word(kFp + 0x1B0C), 0u);
}

// Reaching 0 and ending are separate frames: the timer stands at 0 for one run with the flag still
// set, the next run clears the flag, and only the one after that draws.
TEST_F(CpuSurroundings, TheHoldTimerCountsDownClearsThenRedraws) {
  w.randoms = {0.5};
  w.f.set_u32(kFp + 0x1AB8, 1);
  surroundings();  // 1 -> 0, still active
  EXPECT_EQ(w.word(kFp + 0x1AB8), 0u);
  EXPECT_EQ(byte(kFp + 0x1B81) & 0x80, 0x80);
  surroundings();  // cleared
  EXPECT_EQ(byte(kFp + 0x1B81) & 0x80, 0);
  EXPECT_EQ(w.word(kFp + 0x1AB8), 0u);
  EXPECT_EQ(w.random_calls, 0u);
  surroundings();  // redrawn: 3 * (2 * (2 * 0.5)) = 6
  EXPECT_EQ(w.word(kFp + 0x1AB8), 6u);
  EXPECT_EQ(w.random_calls, 1u);
}

// Installing and riding happen in the same run. The pending goal (30, 40) replaces (1, 2), the
// floor at 38 is found by a probe from 47.5 down to 32.5, and the ground speed (0.5, -0.25) is
// added at once.
TEST_F(CpuSurroundings, TheGoalLockInstallsThePendingGoalWhichThenRidesTheGround) {
  w.f.set_u32(kFp + 0x1AE8, 1);
  w.f.set_f32(kFp + 0x1ADC, 1.0f);
  w.f.set_f32(kFp + 0x1AE0, 2.0f);
  w.f.set_f32(kFp + 0x1AEC, 30.0f);
  w.f.set_f32(kFp + 0x1AF0, 40.0f);
  w.floors = {{-1000, 1000, 38, 7}};
  // The speed is handed back through the pointer in r5, x first and then y, so the stub has to
  // write to guest memory.
  w.f.stub(kGetSpeed, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(0.5f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(-0.25f));
  });
  surroundings();
  EXPECT_EQ(w.word(kFp + 0x1AE8), 0u);
  EXPECT_EQ(w.single(kFp + 0x1ADC), 30.5f);
  EXPECT_EQ(w.single(kFp + 0x1AE0), 39.75f);
  const auto goal_probe = w.f.calls_to(kCheckFloor).at(1);
  EXPECT_EQ(goal_probe.farg(1), 30.0);
  EXPECT_EQ(goal_probe.farg(2), 47.5);
  EXPECT_EQ(goal_probe.farg(4), 32.5);
  EXPECT_EQ(w.f.calls_to(kGetSpeed).at(0).arg(3), 7u);
  // A goal on a special line rides the stage drift instead.
  w.claims[kPelvornD90] = {7};
  w.f.stub(kStageVector, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], bits(2.0f));
    rt::write32(c, c.regs.gpr[3] + 4, bits(1.0f));
    c.regs.gpr[3] = 1;
  });
  surroundings();
  EXPECT_EQ(w.single(kFp + 0x1ADC), 32.5f);
  EXPECT_EQ(w.single(kFp + 0x1AE0), 40.75f);
  EXPECT_EQ(w.count(kGetSpeed), 0u);
}

// With level 3 and a draw of 0.5 this is 0.125 * 4 + 0.0625 = 0.5625. The planted 1.0 shows
// whether frame 31 leaves the value alone.
TEST_F(CpuSurroundings, TheLevelFactorComesEvery30Frames) {
  // 0.125 * (3 + 1) + 0.125 * r.
  w.f.set_u32(kFp + 0x1B04, 30);
  w.randoms = {0.5};
  w.f.set_f32(kFp + 0x1FF8, 1.0f);
  surroundings();
  EXPECT_EQ(w.single(kFp + 0x1FF8), 0.5625f);
  w.f.set_u32(kFp + 0x1B04, 31);
  w.f.set_f32(kFp + 0x1FF8, 1.0f);
  surroundings();
  EXPECT_EQ(w.single(kFp + 0x1FF8), 1.0f);
}

// The bit is a latch with different rules for setting and holding. While it is clear, a grounded
// fighter on the claimed line sets it; while it is set, an airborne fighter keeps it only as long
// as the ceiling probe finds something. The runs build on each other, so their order matters.
TEST_F(CpuSurroundings, TheCeilingLatch) {
  w.f.set_u32(kFp + 0x83C, 0x31);
  w.claims[kPelvornE50] = {0x31};
  w.f.set_u8(kFp + 0x1B82, 0);
  surroundings();  // grounded on the line: set
  EXPECT_EQ(byte(kFp + 0x1B82) & 0x02, 0x02);
  EXPECT_EQ(w.count(kCheckCeiling), 0u);
  answers[kCheckCeiling] = 1;
  w.f.set_u32(kFp + 0xE0, 1);
  surroundings();  // set, a ceiling in reach: kept, the line not asked
  EXPECT_EQ(byte(kFp + 0x1B82) & 0x02, 0x02);
  EXPECT_EQ(w.count(kPelvornE50), 0u);
  const auto ceiling = w.f.calls_to(kCheckCeiling).at(0);
  EXPECT_EQ(ceiling.farg(2), 0.0);
  EXPECT_EQ(ceiling.farg(4), 20.0);
  answers[kCheckCeiling] = 0;
  surroundings();  // no ceiling: cleared
  EXPECT_EQ(byte(kFp + 0x1B82) & 0x02, 0);
  surroundings();  // in the air: not set again
  EXPECT_EQ(byte(kFp + 0x1B82) & 0x02, 0);
}

// ---- behaviour selection by CPU type --------------------------------------

struct CpuByType : CpuFrame {
  // The coordinates are picked so that a result names its source: x = 12 is the fighter and x =
  // -60 the home point, while y = 28 is the floor and y = 30 either of the two points themselves.
  CpuByType() {
    for (u32 n = 0; n < 30; ++n) w.f.set_u32(kTypeTable + 4 * n, kModeZero);
    w.f.set_u32(kTypeTable + 4 * 30, 0x12345678);  // never read
    w.f.set_f32(0x804D8838, 20.0f);  // probe depth
    w.f.set_f32(0x804D8858, 6.0f);   // probe height
    w.f.set_f32(0x804D87D8, 0.0f);
    w.f.set_f32(0x804D8848, 2.5f);   // goal parameter
    // Mode 9 equals neither the base mode 8 nor the alternative mode 7, so the stay entries clear
    // the goal lock of 33 unless a test changes the mode.
    w.f.set_u32(kFp + 0x1AA0, 9);    // mode
    w.f.set_u32(kFp + 0x1AA4, 8);    // base mode
    w.f.set_u32(kFp + 0x1AA8, 7);    // alternative mode
    w.f.set_u32(kFp + 0x1AE8, 33);   // goal lock
    w.f.set_u8(kFp + 0x1B80, 0xFF);
    w.f.set_u8(kFp + 0x1B81, 0xFF);
    w.f.set_u8(kFp + 0x1B82, 0xFF);
    w.fighter(kFp, 12, 30);
    w.f.set_f32(kFp + 0x1B20, -60.0f);  // home
    w.f.set_f32(kFp + 0x1B24, 30.0f);
    w.floors = {{-1000, 1000, 28, 7}};
  }
  void type(u32 t, u32 entry) {
    w.f.set_u32(kFp + 0x1A94, t);
    if (t < 30) w.f.set_u32(kTypeTable + 4 * t, entry);
  }
  void select() { w.call(kByType, {kFp}); }
};

// Here too the range check is unsigned, so 0xFFFFFFFF lands with 30 and not below the table.
TEST_F(CpuByType, TypesAbove29RunTheItemBehaviourWithoutReadingTheTable) {
  w.f.stub(kItemBehaviour);
  for (const u32 t : {30u, 0xFFFFFFFFu}) {
    type(t, 0);
    select();
    EXPECT_EQ(w.targets(), (std::vector<u32>{kItemBehaviour}));
  }
}

TEST_F(CpuByType, SimpleEntries) {
  type(14, kModeZero);
  select();
  EXPECT_TRUE(w.f.calls().empty());
  EXPECT_EQ(w.word(kFp + 0x1AA0), 0u);
  for (u32 k = 0; k < 4; ++k) {
    // The four partner entries lie 16 bytes apart, and each passes its own number 0 to 3 as the
    // second argument.
    type(17 + k, kPartner0 + 0x10 * k);
    select();
    ASSERT_EQ(w.targets(), (std::vector<u32>{kPartnerMode}));
    EXPECT_EQ(w.f.calls()[0].arg(4), k);
  }
}

// The two stay entries share all their expectations except where in the 200-byte stack frame the
// floor probe gets its addresses, at 140 or 72.
TEST_F(CpuByType, StayPresetsTheFlagsChecksTheModeAndSetsTheFloorGoal) {
  const struct {
    u32 entry, slot;
  } stays[] = {{kStay, 140}, {kStayAgain, 72}};
  for (const auto& s : stays) {
    type(0, s.entry);
    // The first pass cleared these bits and the lock, so they are set again for the second entry.
    w.f.set_u8(kFp + 0x1B80, 0xFF);
    w.f.set_u8(kFp + 0x1B81, 0xFF);
    w.f.set_u8(kFp + 0x1B82, 0xFF);
    w.f.set_u32(kFp + 0x1AE8, 33);
    select();
    EXPECT_EQ(byte(kFp + 0x1B80), 0x7F);
    EXPECT_EQ(byte(kFp + 0x1B81), 0x80);
    EXPECT_EQ(byte(kFp + 0x1B82), 0xDF);
    EXPECT_EQ(w.word(kFp + 0x1AE8), 0u);
    // One read-change-store per bit: 1B80, then seven of 1B81, then 1B82.
    std::vector<u32> expected = {kFp + 0x1B80};
    expected.insert(expected.end(), 7, kFp + 0x1B81);
    expected.push_back(kFp + 0x1B82);
    EXPECT_EQ(byte_stores(), expected);
    const auto probe = w.f.calls_to(kCheckFloor);
    ASSERT_EQ(probe.size(), 1u);
    // The four addresses form one block from the slot on, at offsets 0, 12, 24 and 28. The probe
    // itself runs from 30 + 6 = 36 down to 30 - 20 = 10 and finds the floor at 28.
    const u32 sp = w.entry_sp - 200;
    EXPECT_EQ(probe[0].farg(1), 12.0);
    EXPECT_EQ(probe[0].farg(2), 36.0);
    EXPECT_EQ(probe[0].farg(4), 10.0);
    EXPECT_EQ(probe[0].arg(3), sp + s.slot);
    EXPECT_EQ(probe[0].arg(6), sp + s.slot + 12);
    EXPECT_EQ(probe[0].arg(4), sp + s.slot + 24);
    EXPECT_EQ(probe[0].arg(5), sp + s.slot + 28);
    const auto goal = w.f.calls_to(kSetGoal);
    ASSERT_EQ(goal.size(), 1u);
    EXPECT_EQ(goal[0].farg(1), 12.0);
    EXPECT_EQ(goal[0].farg(2), 28.0);
    EXPECT_EQ(goal[0].farg(3), 2.5);
    EXPECT_EQ(w.targets().back(), kReaction);
  }
}

// Mode 4 skips the floor probe and the goal as well as the 0x20 clear in 0x1B82, yet still ends in
// the reaction step.
TEST_F(CpuByType, TheModeCheck) {
  type(0, kStay);
  // Mode 4: flags only, then the reaction step; the lock cleared since 4 is
  // neither recorded mode.
  w.f.set_u32(kFp + 0x1AA0, 4);
  select();
  EXPECT_EQ(w.targets(), (std::vector<u32>{kReaction}));
  EXPECT_EQ(byte(kFp + 0x1B82), 0xFF);
  EXPECT_EQ(w.word(kFp + 0x1AE8), 0u);
  // The mode equal to the alternative mode, or the base mode: the lock kept.
  for (const u32 m : {7u, 8u}) {
    w.f.set_u32(kFp + 0x1AA0, m);
    w.f.set_u32(kFp + 0x1AE8, 33);
    select();
    EXPECT_EQ(w.word(kFp + 0x1AE8), 33u);
  }
}

// A floor can be found and still be refused when its line is special. Staying then sets no goal at
// all, while returning falls back to the fighter's own position (12, 30).
TEST_F(CpuByType, ARejectedFloorSetsNoGoalWhenStayingAndTheHomeWhenReturning) {
  w.claims[kSpecialLine] = {7};
  type(0, kStay);
  select();
  EXPECT_EQ(w.count(kSetGoal), 0u);
  EXPECT_EQ(w.f.calls_to(kSpecialLine).at(0).arg(3), 7u);
  type(1, kReturnHome);
  select();
  // The probe under the home point, then the goal at the current position.
  EXPECT_EQ(w.f.calls_to(kCheckFloor).at(0).farg(1), -60.0);
  EXPECT_EQ(w.f.calls_to(kCheckFloor).at(0).arg(3), w.entry_sp - 200 + 104);
  const auto goal = w.f.calls_to(kSetGoal);
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_EQ(goal[0].farg(1), 12.0);
  EXPECT_EQ(goal[0].farg(2), 30.0);
  // Home over a usable floor: the floor point under it.
  w.claims.clear();
  select();
  EXPECT_EQ(w.f.calls_to(kSetGoal).at(0).farg(1), -60.0);
  EXPECT_EQ(w.f.calls_to(kSetGoal).at(0).farg(2), 28.0);
}

// The planted 0x11111111 makes a store of zero visible: an empty choice overwrites the old target
// and is still passed on to the heading step.
TEST_F(CpuByType, ApproachTargetStoresTheChoiceEvenWhenZero) {
  for (const u32 choice : {0x80820000u, 0u}) {
    answers[kChooseTarget] = choice;
    type(21, kApproach);
    w.f.set_u32(kFp + 0x1ACC, 0x11111111);
    select();
    EXPECT_EQ(w.word(kFp + 0x1ACC), choice);
    EXPECT_EQ(w.targets(), (std::vector<u32>{kChooseTarget, kHeadFor, kReaction}));
    EXPECT_EQ(w.f.calls_to(kHeadFor).at(0).arg(4), choice);
    EXPECT_EQ(byte(kFp + 0x1B80), 0x7F);
    EXPECT_EQ(byte(kFp + 0x1B81), 0xA8);  // 0x80 is no preset's bit
  }
  // Stay with target: the Move preset and the floor goal (slots at 24).
  type(24, kStayWithTarget);
  select();
  EXPECT_EQ(byte(kFp + 0x1B81), 0xA8);  // 0x80 is no preset's bit
  EXPECT_EQ(w.f.calls_to(kCheckFloor).at(0).arg(3), w.entry_sp - 200 + 24);
  EXPECT_EQ(w.count(kSetGoal), 1u);
}

// ---- standard behaviours --------------------------------------------------

struct CpuStandard : CpuFrame {
  // The threshold is reached through a chain: the kind data word leads to a record, its word at
  // 0x20 to an array, and the fighter's number 5 picks 25. The neighbour at 4 holds 1000, so an
  // index one too low would let far targets in.
  CpuStandard() {
    w.f.set_u32(kKindData, kKindRecord);
    w.f.set_u32(kKindRecord + 0x20, kKindArray);
    w.f.set_u32(kFp + 0x4, 5);
    w.f.set_f32(kKindArray + 4 * 5, 25.0f);
    w.f.set_f32(kKindArray + 4 * 4, 1000.0f);
    w.f.set_u32(kFp + 0x1AA0, 9);
    w.f.set_u32(kFp + 0x1AA4, 9);
    w.f.set_u32(kFp + 0x1AA8, 9);
    // A recognizable old target, which shows whether a branch stored a new one or left it.
    w.f.set_u32(kFp + 0x1ACC, 0x22222222);
    w.fighter(kTg, 15, 20);  // distance 25 from (0, 0)
    answers[kChooseTarget] = kTg;
    answers[kWatchItem] = 0x80990000;
  }
};

// A code with the top bit set still counts, so the test is for nonzero and not for positive. The
// record on the function's stack goes to both calls at the same address, and the frame ends before
// any target is stored.
TEST_F(CpuStandard, ASituationCodeHandsTheFrameToTheSituationMode) {
  for (const auto& [fn, record] : {std::pair{kNear, 32u}, std::pair{kItemBehaviour, 40u}}) {
    answers[kSituation] = 0xFFFFFFFF;
    w.call(fn, {kFp});
    EXPECT_EQ(w.targets(), (std::vector<u32>{kSituation, kSituationMode}));
    const u32 sp = w.entry_sp - (fn == kNear ? 64 : 72);
    EXPECT_EQ(w.f.calls_to(kSituation).at(0).arg(4), sp + record);
    const auto mode = w.f.calls_to(kSituationMode).at(0);
    EXPECT_EQ(mode.arg(4), sp + record);
    EXPECT_EQ(mode.arg(5), 0xFFFFFFFFu);
    EXPECT_EQ(w.word(kFp + 0x1ACC), 0x22222222u);
  }
}

TEST_F(CpuStandard, ASpecialTargetEngages) {
  answers[kSpecialTarget] = 0x80830000;
  for (const u32 fn : {kNear, kItemBehaviour}) {
    // Opposite start values show both directions of the preset: 0x80 is set in the first byte, and
    // the low six bits are cleared in the second.
    w.f.set_u8(kFp + 0x1B80, 0x00);
    w.f.set_u8(kFp + 0x1B81, 0xFF);
    w.call(fn, {kFp});
    EXPECT_EQ(w.targets(), (std::vector<u32>{kSituation, kSpecialTarget, kInReach, kNearTarget, kReaction}));
    EXPECT_EQ(w.word(kFp + 0x1ACC), 0x80830000u);
    EXPECT_EQ(byte(kFp + 0x1B80), 0x80);
    EXPECT_EQ(byte(kFp + 0x1B81), 0xC0);  // 0x80 is no preset's bit
  }
  // Mode 4 drops only the movement call; the reach test and the reaction step stay.
  w.f.set_u32(kFp + 0x1AA0, 4);
  w.call(kNear, {kFp});
  EXPECT_EQ(w.targets(), (std::vector<u32>{kSituation, kSpecialTarget, kInReach, kReaction}));
}

// The rows at (1, 1) are well inside the distance, so only the named condition can hold the flag
// back. At (15, 19) the distance is about 24.2, under 25, while (15, 20) gives exactly 25 and
// fails the strict compare.
TEST_F(CpuStandard, TheProximityFlagOfTheNearBehaviour) {
  const struct {
    const char* what;
    f32 tx, ty;
    u32 target, held_back, airborne;
    bool flag;
  } cases[] = {{"inside the kind's threshold", 15, 19, kTg, 0, 0, true},
               {"exactly at it", 15, 20, kTg, 0, 0, false},
               {"held back", 1, 1, kTg, 1, 0, false},
               {"no target", 1, 1, 0, 0, 0, false},
               {"airborne", 1, 1, kTg, 0, 1, false},
               // The compare is ordered: a NaN distance is not inside.
               {"a NaN target x", std::numeric_limits<f32>::quiet_NaN(), 19, kTg, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.fighter(kTg, c.tx, c.ty);
    answers[kChooseTarget] = c.target;
    answers[kHeldBack] = c.held_back;
    w.f.set_u32(kFp + 0xE0, c.airborne);
    // Planted as the opposite of the expected flag, so a branch that forgets to store is caught.
    w.f.set_u8(kFp + 0x1B80, c.flag ? 0x00 : 0x02);
    w.call(kNear, {kFp});
    EXPECT_EQ((byte(kFp + 0x1B80) & 0x02) != 0, c.flag);
    EXPECT_EQ(byte(kFp + 0x1B81), 0x3E);
    EXPECT_EQ(w.word(kFp + 0x1AD8), 0x80990000u);
  }
}

// The special target and the situation keep their default answer 0, which lets the run get as far
// as the heading step. A nonzero other target then takes the place of the chosen one.
TEST_F(CpuStandard, TheNearBehaviourHeadsForTheOtherTargetOrItsOwn) {
  w.call(kNear, {kFp});
  EXPECT_EQ(w.f.calls_to(kHeadFor).at(0).arg(4), kTg);
  answers[kOtherTarget] = 0x80840000;
  w.call(kNear, {kFp});
  EXPECT_EQ(w.f.calls_to(kHeadFor).at(0).arg(4), 0x80840000u);
  EXPECT_EQ(w.targets().back(), kReaction);
}

// An item is looked for with empty hands or while holding kind 9 or 18, but not kind 10, and not
// while the word at 0x2168 is nonzero. The rows with a choice come first, so the later ones must
// overwrite the old 0x80850000 with zero.
TEST_F(CpuStandard, TheItemBehaviourChoosesAnItemByWhatIsHeld) {
  w.f.set_u32(kItemGObj + 0x2C, kItem);
  answers[kChooseItem] = 0x80850000;
  const struct {
    const char* what;
    u32 held, kind, busy;
    u32 choice;
  } cases[] = {{"nothing held", 0, 0, 0, 0x80850000}, {"holding kind 9", kItemGObj, 9, 0, 0x80850000},
               {"holding kind 18", kItemGObj, 18, 0, 0x80850000}, {"holding kind 10", kItemGObj, 10, 0, 0},
               {"busy", 0, 0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.f.set_u32(kFp + 0x1974, c.held);
    w.f.set_u32(kItem + 0x10, c.kind);
    w.f.set_u32(kFp + 0x2168, c.busy);
    w.call(kItemBehaviour, {kFp});
    EXPECT_EQ(w.word(kFp + 0x1AD4), c.choice);
    EXPECT_EQ(byte(kFp + 0x1B81), 0x3F);
    EXPECT_EQ(w.count(kChooseItem), c.choice ? 1u : 0u);
    // Going to an item and heading for the target exclude each other, and a run without a choice
    // does not even call the item search.
    if (c.choice) {
      EXPECT_EQ(w.f.calls_to(kChooseItem).at(0).arg(4), 35u);
      EXPECT_EQ(w.count(kToItem), 1u);
      EXPECT_EQ(w.count(kHeadFor), 0u);
    } else {
      EXPECT_EQ(w.count(kToItem), 0u);
      EXPECT_EQ(w.f.calls_to(kHeadFor).at(0).arg(4), kTg);
    }
  }
  // Mode 4: no movement call, the reaction step still.
  w.f.set_u32(kFp + 0x1AA0, 4);
  w.call(kItemBehaviour, {kFp});
  EXPECT_EQ(w.count(kToItem) + w.count(kHeadFor), 0u);
  EXPECT_EQ(w.targets().back(), kReaction);
}

}  // namespace
}  // namespace cpu_frame_cases_test
