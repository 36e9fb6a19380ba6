// The first boss kind's set-up, idle state with its attack choice, debug
// controls and hover states on the port fixture: the arguments handed to each
// callee, the fields written and their order, and the branches that start
// nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ft_skeleton_guest_code.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_vastrum_idle_hover_test {
namespace ft_vastrum_idle_hover_test {
namespace {

using skeleton_test::kPointerCall;
using skeleton_test::plant_calls;

// Test objects sit 0x10000 bytes apart, so even the highest fighter offset the tests use, 0x2380,
// stays inside its own block and a stray store shows up in the log under a recognisable address.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
// kFollowUp is an address with nothing but a stub behind it, standing for whatever callback a move
// or an arrival is given.
constexpr u32 kItems = 0x80640000, kBuffer = 0x80650000, kOpponent = 0x80660000, kFollowUp = 0x80004000;
// kTable holds fourteen attack ids as words, then index bytes from 0x38, a start and count byte
// pair per category from 0x48, and the transition rows, five bytes each, from 0x54. The controller
// blocks are 68 bytes apart, which puts kPad2 at kPad0 + 2 * 68.
constexpr u32 kTable = 0x803D40D0, kPad2 = 0x804C2034, kPad0 = 0x804C1FAC;

// Services.
constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kFramesLeft = 0x8006F238, kAnimVel = 0x80085134,
              kSlotType = 0x8003241C, kRandi = 0x80380580, kRandf = 0x80380528, kFloorRight = 0x80053FF4,
              kWaitDraw = 0x8015BD24, kMotionId = 0x8015C44C, kPartnerAction = 0x8015C4C4,
              kNearest = 0x8015C244, kApproach = 0x8015BE40, kReport = 0x8015BDB4, kItemData = 0x8026B3F8,
              kStage = 0x80225194, kUserInput = 0x8015BD20, kEntry = 0x801510B0;
// Attack entries and follow-ups.
constexpr u32 kSweep = 0x80151828, kSlap = 0x80151BB8, kWalk = 0x80151DC4, kDrill = 0x801521DC,
              kRock = 0x80152370, kPaper = 0x801526D8, kPoke = 0x80152880, kBeam = 0x80152BCC,
              kAttack363 = 0x801530A4, kAttack366 = 0x80153820, kAttack371 = 0x801541C8,
              kFollow369 = 0x80153B90, kFollow370 = 0x80153D2C, kAttack372 = 0x801542E0,
              kTag380 = 0x80155194, kTag382 = 0x801552F8, kTag383 = 0x80155484;
// Ports.
constexpr u32 kOnLoad = 0x8014FC6C, kLoadAttrs = 0x8014FDD0, kFirstState = 0x8014FE10, kIdle1 = 0x8014FE5C,
              kIdle2 = 0x8014FF1C, kIdleReturn = 0x8014FFDC, kStage251 = 0x80150144, kWaitAnim = 0x80150230,
              kWaitIasa = 0x8015082C, kWaitPhys = 0x80150870, kDebug = 0x80150894, kHover1 = 0x80150C8C,
              kHover2 = 0x80150D28, kMove = 0x80150DC4, kHoverAnim = 0x80150F00, kHoverPhys = 0x80150F68,
              kHoverColl = 0x80150FC8, kGoHome = 0x80151018;

// The hover entries read their rate and start frame from these two words, while the move carries
// its own 1.0 and 0.0. Tests store 1.25 and 0.5 here to tell the two apart.
constexpr u32 kConstOne = 0x804D9E98, kConstZero = 0x804D9E9C;
// The point lives in the callee's own stack frame: 88 bytes below the stack top, at offset 0x2C.
// Tests fill it before a run and read it back afterwards, so this must change together with the
// frame size or the slot used by the port.
constexpr u32 kAnimTarget = testing::kStackTop - 88 + 0x2C;   // the idle Anim's target point
// Same idea with a 40 byte frame and the point at offset 0x10.
constexpr u32 kDebugTarget = testing::kStackTop - 40 + 0x10;  // the debug controls' target point

// Callees of each function in the order of their call sites. The position in the list matters as
// well as the address: entry n is expected to return to function + 4 * n + 4. The first kRandi of
// kWaitAnim is entry 8 and so returns to kWaitAnim + 0x24. Inserting or reordering an entry shifts
// the return addresses the tests compare, so their site numbers must move with it.
const std::map<u32, std::vector<u32>> kCode = {
    {kOnLoad, {kReport, kItemData, kItemData, kNearest, kWaitDraw}},
    {kFirstState, {kStage, kStage251, kEntry}},
    {kIdle1, {kChange}},
    {kIdle2, {kChange}},
    {kIdleReturn, {kChange, kChange}},
    {kStage251, {kChange}},
    {kWaitAnim, {kSlotType, kDebug, kWaitDraw, kMotionId, kPartnerAction, kMove, kMove, kMove, kRandi, kRandi,
                 kFloorRight, kMove, kFloorRight, kMove, kMove, kMove, kMove, kMove, kPoke, kRandf, kRandf, kMove,
                 kAttack363, kAttack366, kAttack371, kAttack371, kAttack372, kFramesLeft, kChange, kIdle2, kIdle1}},
    {kWaitIasa, {kSlotType, kUserInput}},
    {kWaitPhys, {kAnimVel}},
    {kDebug, {kFloorRight, kMove, kFloorRight, kMove, kMove, kMove, kMove, kMove, kPoke, kAttack366, kAttack371,
              kAttack371, kRandf, kRandf, kMove, kAttack363, kAttack372, kAttack372, kPartnerAction, kMove, kMove,
              kMove}},
    {kHover1, {kChange, kChange, kPrime}},
    {kHover2, {kChange, kChange, kPrime}},
    {kMove, {kChange, kChange, kPrime, kChange, kChange, kPrime}},
    {kHoverAnim, {kFramesLeft, kChange, kPrime}},
    {kHoverPhys, {kAnimVel, kApproach}},
    {kHoverColl, {kPointerCall}},
    {kGoHome, {kHover1, kHover2}},
};

// Shared set-up for every test here. Callees are stubbed so that a run leaves a list of calls, and
// the stubs that return something read the members below when they are called, which lets a test
// change an answer between runs without stubbing again.
struct VastrumIdle : ::testing::Test {
  VastrumIdle() {
    for (const char* unit : {"ftvastrum", "ftvastrumwait10", "ftvastrumwait12"})
      f.register_unit(std::string("vantor/ft/kinds/ftVastrum/") + unit);
    for (const auto& [function, callees] : kCode) plant_calls(f, function, callees);
    // The functions receive kGObj alone and reach the rest by pointers: the fighter at +0x2C, its
    // kind data at fighter +0x10C, then the attribute block at +4 and the item list at +0x48.
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_f32(kConstOne, 1.0f);
    f.set_f32(kConstZero, 0.0f);
    // These callees have no scripted answer; the tests look at whether they were called, in what
    // order and with which arguments. kMove, kDebug and the idle and hover entries are left out on
    // purpose: they run as ported code and do not appear in the call list unless a test stubs
    // them.
    for (const u32 c : {kChange, kPrime, kAnimVel, kWaitDraw, kApproach, kReport, kItemData, kUserInput, kEntry,
                        kPoke, kAttack363, kAttack366, kAttack371, kAttack372, kFollowUp})
      f.stub(c);
    f.stub(kFramesLeft, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(kStage, [this](rt::Cpu& c) { c.regs.gpr[3] = stage; });
    // Draws come from a script in order, and at() throws when the code draws more often than the
    // script provides, so a surplus draw cannot pass unnoticed.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi.at(randi_next++); });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = randf.at(randf_next++); });
    f.stub(kMotionId, [this](rt::Cpu& c) { c.regs.gpr[3] = partner_state; });
    f.stub(kPartnerAction, [this](rt::Cpu& c) { c.regs.gpr[3] = partner_action; });
    f.stub(kNearest, [](rt::Cpu& c) { c.regs.gpr[3] = kOpponent; });
    // Writes a whole point through the pointer in r4. The y of -3.0 must not survive, because the
    // callers are expected to replace it with an attribute; the x of -41.5 must.
    f.stub(kFloorRight, [](rt::Cpu& c) { put_vec(c, c.regs.gpr[4], -41.5f, -3.0f, 0.0f); });
    // Fighter and game data at values a folded or dropped operation shows against.
    f.set_f32(kFp + 0xB0, 1.5f);
    f.set_f32(kFp + 0xB4, -2.25f);
    f.set_f32(kFp + 0xB8, 3.75f);
    f.set_f32(kFp + 0x2240, 7.0f);
    f.set_f32(kFp + 0x2244, 8.5f);
    f.set_f32(kFp + 0x2248, -9.0f);
    // The frame a state change resumes from when it keeps the animation position. 13.5 cannot be
    // confused with a restart at 0.0 or 0.5.
    f.set_f32(kFp + 0x894, 13.5f);
    // Gives every attribute word its own value, 100 plus a quarter of its offset, so a read from
    // the wrong offset is visible: 0x30 holds 112, 0x34 holds 113 and 0x38 holds 114.
    for (u32 off = 0x30; off < 0x144; off += 4) f.set_f32(kAttrs + off, 100.0f + f32(off) / 4.0f);
  }
  // Goes through bit_cast so that the exact bit pattern is stored, including denormals.
  static void put_vec(rt::Cpu& c, u32 at, f32 x, f32 y, f32 z) {
    rt::write32(c, at, std::bit_cast<u32>(x));
    rt::write32(c, at + 4, std::bit_cast<u32>(y));
    rt::write32(c, at + 8, std::bit_cast<u32>(z));
  }
  // Calls one function with kGObj in r3 and returns its store log. Earlier calls are forgotten and
  // both draw scripts rewind first, so later checks see this run alone. Fighter fields keep what
  // the last run left, and r4 and r5 are not touched here, so a caller can set them beforehand.
  mem::WriteLog run(u32 function) {
    f.clear_calls();
    randi_next = randf_next = 0;
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(function);
  }
  // Callee addresses in call order. Comparing the complete list also proves that nothing else
  // stubbed was called.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  std::vector<f32> vec(u32 addr) { return {single(addr), single(addr + 4), single(addr + 8)}; }
  f32 attr(u32 off) { return single(kAttrs + off); }
  // Expects one state change with the boss entries' fixed arguments.
  void expect_change(const testing::StubCall& c, u32 state, f64 frame, f64 rate = 1.0) {
    // Arguments that are the same for all state changes checked here; the state, the frame and the
    // rate vary.
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), frame);
    EXPECT_EQ(c.farg(2), rate);
    EXPECT_EQ(c.farg(3), 0.0);
    // -0.0 compares equal to 0.0, so the sign has to be checked separately.
    EXPECT_FALSE(std::signbit(c.farg(3)));
  }

  testing::PortFixture f;
  // The defaults pick the quiet path: one frame left means the animation has not ended, slot type
  // 1 keeps the debug controls out, and partner state 0 is not the 384 that leads to the partner's
  // action.
  u32 frames_left = 1, slot_type = 1, stage = 3, partner_state = 0, partner_action = 0;
  std::vector<u32> randi{0, 0, 0};
  std::vector<f32> randf{0.25f, 0.75f};
  size_t randi_next = 0, randf_next = 0;
};

TEST_F(VastrumIdle, IdleEntriesSnapToTheAnchorOnlyWhenAlreadyIdling) {
  struct Row {
    // state goes to fighter +0x10 and last to +0x2258. They are separate inputs: the first decides
    // the snap, the second decides whether the frame is kept.
    u32 entry, state, last, expect_state;
    bool keeps_frame, snaps;
  };
  // The first idle keeps the frame after 389, the second after 390; any other last state restarts
  // at 0.0. States 341 and 342 count as already idling, whichever entry is called, while 343 and a
  // value with the top bit set do not.
  const Row rows[] = {
      {kIdle1, 341, 389, 341, true, true},  {kIdle1, 342, 341, 341, false, true},
      {kIdle1, 343, 390, 341, false, false}, {kIdle2, 342, 390, 342, true, true},
      {kIdle2, 341, 389, 342, false, true},  {kIdle2, 0x8000015A, 342, 342, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    f.set_u32(kFp + 0x10, row.state);
    f.set_u32(kFp + 0x2258, row.last);
    put_vec(f.cpu(), kFp + 0xB0, 1.5f, -2.25f, 3.75f);
    put_vec(f.cpu(), kFp + 0x2240, 7.0f, 8.5f, -9.0f);
    run(row.entry);
    EXPECT_EQ(targets(), (std::vector<u32>{kChange}));
    expect_change(f.calls_to(kChange).at(0), row.expect_state, row.keeps_frame ? 13.5 : 0.0);
    EXPECT_EQ(word(kFp + 0x2258), row.expect_state);
    // The copy runs in one of two directions. Already idling, the position is pulled back to the
    // anchor; otherwise the anchor is set to the present position. Both vectors end up equal, so
    // both are checked against the one that had to win.
    const std::vector<f32> anchor{7.0f, 8.5f, -9.0f}, position{1.5f, -2.25f, 3.75f};
    EXPECT_EQ(vec(kFp + 0xB0), row.snaps ? anchor : position);
    EXPECT_EQ(vec(kFp + 0x2240), row.snaps ? anchor : position);
  }
}

TEST_F(VastrumIdle, ReturnToIdleTakesTheSecondStateOnlyAfterTheSecondHover) {
  struct Row {
    u32 last, state;
    f64 frame;
  };
  // 390 leads to 342 and 389 to 341, both with the frame kept. Everything else falls back to 341
  // from frame 0.0, even a last state of 342.
  const Row rows[] = {{390, 342, 13.5}, {389, 341, 13.5}, {342, 341, 0.0}, {0, 341, 0.0}};
  for (const Row& row : rows) {
    // 389 is not an idle state, so the anchor must take over the position, which the last check of
    // the loop relies on.
    f.set_u32(kFp + 0x10, 389);
    f.set_u32(kFp + 0x2258, row.last);
    run(kIdleReturn);
    EXPECT_EQ(targets(), (std::vector<u32>{kChange})) << row.last;
    expect_change(f.calls_to(kChange).at(0), row.state, row.frame);
    EXPECT_EQ(word(kFp + 0x2258), row.state);
    EXPECT_EQ(vec(kFp + 0x2240), (std::vector<f32>{1.5f, -2.25f, 3.75f}));
  }
}

TEST_F(VastrumIdle, StageOfIdlingStartsAtHomeWithHomeAsAnchor) {
  f.set_u32(kFp + 0x10, 341);  // were it kept, the anchor would overwrite the home position
  // A plain first idle entry would keep frame 13.5 after 389. The expected start at 0.0 shows that
  // the stage set-up does not inherit it.
  f.set_u32(kFp + 0x2258, 389);
  run(kStage251);
  // 343 has to be stored before the idle part runs: it is not an idling state, so the home
  // position is copied into the anchor and not the other way round.
  EXPECT_EQ(word(kFp + 0x10), 343u);
  EXPECT_EQ(word(kFp + 0x2258), 341u);
  // x and y come from the attributes, here 112 and 113, while z keeps the 3.75 it had.
  const std::vector<f32> home{attr(0x30), attr(0x34), 3.75f};
  EXPECT_EQ(vec(kFp + 0xB0), home);
  EXPECT_EQ(vec(kFp + 0x2240), home);
  EXPECT_EQ(targets(), (std::vector<u32>{kChange}));
  expect_change(f.calls_to(kChange).at(0), 341, 0.0);
}

TEST_F(VastrumIdle, FirstStateIdlesOnTheOneStageAndEntersElsewhere) {
  // 250 and 252 are the neighbours of the one stage that idles. 0x800000FB has the same low byte
  // as 251, so a comparison on less than the full word would wrongly idle there.
  for (const u32 s : {251u, 250u, 252u, 0x800000FBu}) {
    stage = s;
    f.set_u32(kFp + 0x10, 0);
    run(kFirstState);
    if (s == 251) {
      EXPECT_EQ(targets(), (std::vector<u32>{kStage, kChange}));
      EXPECT_EQ(word(kFp + 0x2258), 341u);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kStage, kEntry})) << s;
      EXPECT_EQ(f.calls_to(kEntry).at(0).arg(3), kGObj);
    }
  }
}

TEST_F(VastrumIdle, CountdownRunsTheAnimationEndOnlyWhileTheWaitHolds) {
  struct Row {
    f32 wait, after;
    u32 state, last, frames;
    std::vector<u32> calls;
  };
  // Each run takes 1.0 off the wait and makes a choice when the result is below zero. Otherwise
  // the animation end is looked at: with no frames left, state 341 goes on to 342 directly, state
  // 342 calls an idle entry picked by the last state, and 343 starts nothing.
  const Row rows[] = {
      // Exactly 0.0 is not below 0.0.
      {1.0f, 0.0f, 341, 341, 1, {kSlotType, kFramesLeft}},
      {1.0f, 0.0f, 341, 341, 0, {kSlotType, kFramesLeft, kChange}},
      {1.0f, 0.0f, 341, 390, 0, {kSlotType, kFramesLeft, kChange}},
      {5.5f, 4.5f, 342, 390, 0, {kSlotType, kFramesLeft, kIdle2}},
      {5.5f, 4.5f, 342, 389, 0, {kSlotType, kFramesLeft, kIdle1}},
      {5.5f, 4.5f, 343, 341, 0, {kSlotType, kFramesLeft}},
      // On a choice the animation end is skipped.
      {0.0f, -1.0f, 341, 341, 0, {kSlotType, kWaitDraw, kMotionId, kRandi, kRandi}},
  };
  // Stubbed so that the entry called from state 342 appears by address. The change from 341 to 342
  // does not go through an entry call and still shows as kChange.
  f.stub(kIdle1);
  f.stub(kIdle2);
  f.set_u32(kTable + 0x54, 0x05050505);  // category 5, which lists nothing known
  // A limit this high keeps the repeat rule from forcing category 2, so the last row really draws
  // from the table and uses both draws.
  f.set_u32(kAttrs + 0x24, 0x7FFFFFFF);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.wait);
    f.set_f32(kFp + 0x223C, row.wait);
    f.set_u32(kFp + 0x10, row.state);
    f.set_u32(kFp + 0x2258, row.last);
    frames_left = row.frames;
    run(kWaitAnim);
    EXPECT_EQ(targets(), row.calls);
    EXPECT_EQ(single(kFp + 0x223C), row.after);
    // Starting the second idle follows the usual frame rule: 390 as the last state keeps 13.5,
    // anything else starts at 0.0.
    for (const auto& c : f.calls_to(kChange)) expect_change(c, 342, row.last == 390 ? 13.5 : 0.0);
    for (const u32 entry : {kIdle1, kIdle2})
      for (const auto& c : f.calls_to(entry)) EXPECT_EQ(c.arg(3), kGObj);
  }
  // Calls are cleared on every run, so this looks at the last row, the one that got as far as a
  // choice.
  EXPECT_EQ(f.calls_to(kMotionId).at(0).arg(3), 28u);
}

TEST_F(VastrumIdle, HumanSlotRunsTheDebugControlsAndFreezesTheWait) {
  f.stub(kDebug);
  slot_type = 0;
  frames_left = 0;
  // A slot number with its top bit set must arrive as 0x83, not sign-extended.
  f.set_u8(kFp + 0x0C, 0x83);
  // One countdown step would take 0.25 to -0.75 and trigger a choice. That the value stays and no
  // wait is drawn shows the countdown is skipped, while the animation end still runs and moves 341
  // on.
  f.set_f32(kFp + 0x223C, 0.25f);
  f.set_u32(kFp + 0x10, 341);
  f.set_u32(kFp + 0x2258, 341);
  run(kWaitAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kDebug, kFramesLeft, kChange}));
  EXPECT_EQ(f.calls_to(kSlotType).at(0).arg(3), 0x83u);
  EXPECT_EQ(f.calls_to(kDebug).at(0).arg(3), kGObj);
  EXPECT_EQ(single(kFp + 0x223C), 0.25f);
}

TEST_F(VastrumIdle, NewWaitIsDrawnFromTheKindDataBlock) {
  f.set_f32(kFp + 0x223C, 0.5f);
  // The values with high bits set show that whole words are passed on, with no narrowing and no
  // sign change.
  f.set_u32(kFp + 0x1A98, 0x80000007);
  f.set_f32(kFp + 0x2238, 2.75f);
  f.set_u32(kAttrs + 0x18, 0x81);
  f.set_u32(kAttrs + 0x1C, 0xFFFFFFF0);
  f.set_u32(kAttrs + 0x20, 0x92);
  f.set_u32(kTable + 0x54, 0x05050505);
  run(kWaitAnim);
  const auto draw = f.calls_to(kWaitDraw).at(0);
  EXPECT_EQ(draw.arg(3), 0x80000007u);
  EXPECT_EQ(draw.arg(4), kFp + 0x223C);
  EXPECT_EQ(draw.arg(5), 0x81u);
  // The attribute at +0x20 goes before the one at +0x1C, so the argument order differs from the
  // order in memory.
  EXPECT_EQ(draw.arg(6), 0x92u);
  EXPECT_EQ(draw.arg(7), 0xFFFFFFF0u);
  EXPECT_EQ(draw.farg(1), 2.75);
}

// A choice through the category table: last category 3, column drawn by the
// first draw, the list draw by the second.
struct Choice {
  // count is the number of repeats so far and limit the number allowed. category_byte is what the
  // drawn column of the transition row holds.
  u32 count, limit, category_byte;
  // One entry means the category was forced and just the list draw takes place; two entries are
  // the column draw followed by the list draw.
  std::vector<u32> draws;
  u32 expect_category, expect_count, list_bound;
};

TEST_F(VastrumIdle, CategoryChoiceFollowsTheTransitionTableAndTheRepeatLimit) {
  // At the limit, 4 of 4, category 2 is forced and the count cleared. Below it the drawn category
  // applies: 4 raises the count from 3 to 4, while a drawn 2 clears it. The last row raises the
  // count up to the largest signed value without wrapping. The 0x83 list length must be read as an
  // unsigned byte.
  const Choice rows[] = {
      {4, 4, 4, {2}, 2, 0, 3},        // forced: one draw only
      {3, 4, 4, {3, 1}, 4, 4, 0x83},  // column 3 holds category 4
      {3, 4, 2, {3, 2}, 2, 0, 3},     // drawn category 2 resets the count
      {0x7FFFFFFE, 0x7FFFFFFF, 1, {3, 0}, 1, 0x7FFFFFFF, 1},
  };
  // Row 3 of the transition table; each category's list holds one attack.
  for (const Choice& row : rows) {
    SCOPED_TRACE(row.count);
    // The last category is 3 and rows are five bytes wide, so row 3 starts at byte 15; the further
    // 3 is the column given by the first draw.
    f.set_u8(kTable + 0x54 + 15 + 3, u8(row.category_byte));
    f.set_u8(kTable + 0x48 + 2 * 1, 0);
    f.set_u8(kTable + 0x49 + 2 * 1, 1);
    f.set_u8(kTable + 0x48 + 2 * 2, 2);
    f.set_u8(kTable + 0x49 + 2 * 2, 3);
    f.set_u8(kTable + 0x48 + 2 * 4, 9);
    f.set_u8(kTable + 0x49 + 2 * 4, 0x83);
    // Index bytes map each position to itself, so the id that comes out tells which position was
    // read. For category 2, starting at 2, a list draw of 2 reads position 4 and gives 0x1004.
    for (u32 i = 0; i < 16; ++i) f.set_u8(kTable + 0x38 + i, u8(i < 14 ? i : 0));
    for (u32 i = 0; i < 14; ++i) f.set_u32(kTable + 4 * i, 0x1000 + i);
    f.set_u32(kFp + 0x224C, 3);
    f.set_u32(kFp + 0x2254, row.count);
    f.set_u32(kAttrs + 0x24, row.limit);
    f.set_f32(kFp + 0x223C, 0.5f);
    randi = row.draws;
    run(kWaitAnim);
    const auto draws = f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), row.draws.size());
    if (draws.size() == 2) { EXPECT_EQ(draws[0].arg(3), 5u); }
    EXPECT_EQ(draws.back().arg(3), row.list_bound);
    // The column draw from the first site, the list draw from the second.
    if (draws.size() == 2) { EXPECT_EQ(draws[0].lr, kWaitAnim + 4 * 8 + 4); }
    // The list draw comes from the second site even when it is the only draw, since a forced
    // category skips the first site.
    EXPECT_EQ(draws.back().lr, kWaitAnim + 4 * 9 + 4);
    const u32 first = row.expect_category == 1 ? 0 : row.expect_category == 2 ? 2 : 9;
    EXPECT_EQ(word(kFp + 0x224C), row.expect_category);
    // Start of the category's list plus the draw, looked up through the index bytes.
    EXPECT_EQ(word(kFp + 0x2250), 0x1000 + first + row.draws.back());
    EXPECT_EQ(word(kFp + 0x2254), row.expect_count);
    EXPECT_TRUE(f.calls_to(kMove).empty());
  }
}

// Makes the next choice pick `id` (category 2 forced, its one entry).
void choose(testing::PortFixture& f, u32 id) {
  // Count equal to limit forces category 2. Its pair then says start 7 and length 1, position 7
  // names word 11, and that word holds the id, so a draw of 0 is the only one that fits. The wait
  // of 0.5 drops to -0.5, which triggers the choice in the very next run.
  f.set_u32(kFp + 0x2254, 6);
  f.set_u32(kAttrs + 0x24, 6);
  f.set_u8(kTable + 0x48 + 4, 7);
  f.set_u8(kTable + 0x49 + 4, 1);
  f.set_u8(kTable + 0x38 + 7, 11);
  f.set_u32(kTable + 4 * 11, id);
  f.set_f32(kFp + 0x223C, 0.5f);
}

TEST_F(VastrumIdle, ChosenAttackStartsWithItsTargetAndFollowUp) {
  struct Row {
    u32 id;
    std::vector<u32> calls;
    u32 follow_up;
    std::vector<f32> target;
    std::vector<u32> at;  // the planted positions the row's calls return after
  };
  f.stub(kMove);
  // 2.0 * (half-width * r) + centre, then less the half-width, each in single precision.
  const f32 half_x = 100.0f + 0xCC / 4.0f, half_y = 100.0f + 0xD0 / 4.0f;
  // With the default draws 0.25 and 0.75: rx = 2.0 * 37.75 + 149 - 151 = 73.5 and ry = 2.0 * 114 +
  // 150 - 152 = 226. The x draw comes first; swapping the two would give other numbers.
  const f32 px = half_x * 0.25f, py = half_y * 0.75f;
  const f32 rx = std::fmaf(2.0f, px, 100.0f + 0xC4 / 4.0f) - half_x;
  const f32 ry = std::fmaf(2.0f, py, 100.0f + 0xC8 / 4.0f) - half_y;
  // Ids 347 and 349 take x from the floor lookup and y from an attribute, the other moves take
  // both from attributes. Ids 379 and 380 share one call site. 348 and an id with the top bit set
  // start nothing, though the id is still recorded.
  const std::vector<Row> rows = {
      {347, {kFloorRight, kMove}, kSweep, {-41.5f, attr(0x38), 0.0f}, {10, 11}},
      {349, {kFloorRight, kMove}, kSlap, {-41.5f, attr(0x54), 0.0f}, {12, 13}},
      {351, {kMove}, kWalk, {attr(0x40), attr(0x44), 0.0f}, {14}},
      {354, {kMove}, kDrill, {attr(0x88), attr(0x8C), 0.0f}, {15}},
      {355, {kMove}, kRock, {attr(0xA8), attr(0xAC), 0.0f}, {16}},
      {358, {kMove}, kPaper, {attr(0xBC), attr(0xC0), 0.0f}, {17}},
      {362, {kRandf, kRandf, kMove}, kBeam, {rx, ry, 0.0f}, {19, 20, 21}},
      {359, {kPoke}, 0, {}, {18}},
      {365, {kAttack363}, 0, {}, {22}},
      {367, {kAttack366}, 0, {}, {23}},
      {370, {kAttack371}, kFollow369, {}, {24}},
      {371, {kAttack371}, kFollow370, {}, {25}},
      {379, {kAttack372}, 0, {}, {26}},
      {380, {kAttack372}, 0, {}, {26}},
      {348, {}, 0, {}, {}},
      {0x80000161, {}, 0, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    choose(f, row.id);
    // Filled with values that belong to no row, so a point left over from the previous row cannot
    // satisfy the check.
    put_vec(f.cpu(), kAnimTarget, 55.0f, 56.0f, 57.0f);
    run(kWaitAnim);
    std::vector<u32> expect{kSlotType, kWaitDraw, kMotionId, kRandi};
    expect.insert(expect.end(), row.calls.begin(), row.calls.end());
    EXPECT_EQ(targets(), expect);
    // The wait, the partner's motion and the forced category's list draw, then
    // the sites of the row's own start in the attack table.
    std::vector<u32> returns, want;
    for (const auto& c : f.calls()) returns.push_back(c.lr);
    for (const u32 n : {0u, 2u, 3u, 9u}) want.push_back(kWaitAnim + 4 * n + 4);
    for (const u32 n : row.at) want.push_back(kWaitAnim + 4 * n + 4);
    // Several rows call the same address, so the return addresses are what prove that each row
    // goes through its own site.
    EXPECT_EQ(returns, want);
    EXPECT_EQ(word(kFp + 0x2250), row.id);
    EXPECT_EQ(word(kFp + 0x224C), 2u);
    const u32 last = row.calls.empty() ? 0 : row.calls.back();
    if (last == kMove) {
      const auto move = f.calls_to(kMove).at(0);
      EXPECT_EQ(move.arg(3), kGObj);
      EXPECT_EQ(move.arg(4), row.follow_up);
      EXPECT_EQ(move.arg(5), kAnimTarget);
      EXPECT_EQ(vec(kAnimTarget), row.target);
    } else if (last != 0) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
      // The 371 attack takes its follow-up in r4. For the rows with follow_up 0, r4 is left
      // unchecked.
      if (row.follow_up) { EXPECT_EQ(f.calls().back().arg(4), row.follow_up); }
    }
    for (const auto& c : f.calls_to(kFloorRight)) {
      EXPECT_EQ(c.arg(3), 0u);
      EXPECT_EQ(c.arg(4), kAnimTarget);
    }
  }
}

TEST_F(VastrumIdle, InputDisabledRecordsTheChoiceButStartsNothing) {
  f.stub(kMove);
  choose(f, 351);
  // Cleared first, so that reading 2 afterwards proves the category was written in this run.
  f.set_u32(kFp + 0x224C, 0);
  // Bit 0x08 alone blocks the start. The choice itself is complete by then, with category and id
  // stored. 0xF7 further down is the reverse case, all the other bits set, and the move starts.
  f.set_u8(kFp + 0x221D, 0x08);
  run(kWaitAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kWaitDraw, kMotionId, kRandi}));
  EXPECT_EQ(word(kFp + 0x2250), 351u);
  EXPECT_EQ(word(kFp + 0x224C), 2u);
  // Other bits of the byte do not stop it.
  f.set_u8(kFp + 0x221D, 0xF7);
  choose(f, 351);
  run(kWaitAnim);
  EXPECT_EQ(f.calls_to(kMove).size(), 1u);
}

TEST_F(VastrumIdle, TagTeamAnswerGoesToThePartnersPoint) {
  struct Row {
    u32 action;
    u32 follow_up;  // 0: no move
    u32 x_off;      // 0: no point written
  };
  // Actions 377 to 379 each write a point and start a move with their own follow-up. 380 writes
  // its point but starts no move, and the neighbours 376 and 381 do neither. The x offsets step by
  // 8, with y in the word after each.
  const Row rows[] = {{377, kTag380, 0x124}, {378, kTag382, 0x12C}, {379, kTag383, 0x134},
                      {380, 0, 0x13C},       {376, 0, 0},           {381, 0, 0}};
  f.stub(kMove);
  // 384 is what makes the idle state ask for the partner's action in place of drawing an attack,
  // so no kRandi appears in the expected calls.
  partner_state = 384;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    partner_action = row.action;
    f.set_f32(kFp + 0x223C, 0.5f);
    // Marks in category, attack id and repeat count. Answering the partner must leave all three
    // alone, so the next ordinary choice continues from where it was.
    f.set_u32(kFp + 0x224C, 0x11);
    f.set_u32(kFp + 0x2250, 0x22);
    f.set_u32(kFp + 0x2254, 0x33);
    put_vec(f.cpu(), kAnimTarget, 55.0f, 56.0f, 57.0f);
    run(kWaitAnim);
    std::vector<u32> expect{kSlotType, kWaitDraw, kMotionId, kPartnerAction};
    if (row.follow_up) expect.push_back(kMove);
    EXPECT_EQ(targets(), expect);
    if (row.follow_up) {
      EXPECT_EQ(f.calls_to(kMove).at(0).arg(4), row.follow_up);
      EXPECT_EQ(f.calls_to(kMove).at(0).arg(5), kAnimTarget);
    }
    EXPECT_EQ(vec(kAnimTarget), (row.x_off ? std::vector<f32>{attr(row.x_off), attr(row.x_off + 4), 0.0f}
                                          : std::vector<f32>{55.0f, 56.0f, 57.0f}));
    EXPECT_EQ(word(kFp + 0x224C), 0x11u);
    EXPECT_EQ(word(kFp + 0x2250), 0x22u);
    EXPECT_EQ(word(kFp + 0x2254), 0x33u);
  }
}

TEST_F(VastrumIdle, ChosenAttackRunsThePortedMoveToItsPoint) {
  // kMove is not stubbed here, so the choice and the ported move run together. The move leaves no
  // call entry of its own, just the kChange it makes. From a last state of 342 it goes to 390 with
  // the frame kept, and no kPrime follows.
  choose(f, 354);
  f.set_u32(kFp + 0x2258, 342);
  f.set_u32(kFp + 0x10, 342);
  run(kWaitAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kWaitDraw, kMotionId, kRandi, kChange}));
  expect_change(f.calls_to(kChange).at(0), 390, 13.5);
  EXPECT_EQ(word(kFp + 0x2258), 390u);
  EXPECT_EQ(word(kFp + 0x2344), kDrill);
  EXPECT_EQ(vec(kFp + 0x234C), (std::vector<f32>{attr(0x88), attr(0x8C), 0.0f}));
}

TEST_F(VastrumIdle, IdleIasaAndPhysUseTheSharedShapes) {
  // Type 0 is the one that passes on to kUserInput. The slot byte 0x9A must arrive without sign
  // extension.
  for (const u32 type : {0u, 1u, 4u}) {
    slot_type = type;
    f.set_u8(kFp + 0x0C, 0x9A);
    run(kWaitIasa);
    EXPECT_EQ(targets(), (type == 0 ? std::vector<u32>{kSlotType, kUserInput} : std::vector<u32>{kSlotType}));
    EXPECT_EQ(f.calls_to(kSlotType).at(0).arg(3), 0x9Au);
  }
  run(kWaitPhys);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimVel}));
  EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
}

TEST_F(VastrumIdle, DebugControlsStartTheRowOfTheHeldButtons) {
  // Bit values of the held-buttons word, named so that the rows read as button combinations.
  enum : u32 { Left = 1, Right = 2, Down = 4, Up = 8, Z = 0x10, R = 0x20, L = 0x40, A = 0x100, B = 0x200, Y = 0x800 };
  struct Row {
    u32 held;
    std::vector<u32> calls;
    u32 follow_up;
    std::vector<f32> target;
    // The two rows with Z write their attack id, 379 or 380, before calling the shared attack; the
    // other rows leave the 0x22 mark in place.
    u32 action;  // fp+0x2250 after
  };
  f.stub(kMove);
  const f32 half_x = 100.0f + 0xCC / 4.0f, half_y = 100.0f + 0xD0 / 4.0f;
  const f32 rx = std::fmaf(2.0f, half_x * 0.25f, 100.0f + 0xC4 / 4.0f) - half_x;
  const f32 ry = std::fmaf(2.0f, half_y * 0.75f, 100.0f + 0xC8 / 4.0f) - half_y;
  // The first matching row wins: L with Up and Right held starts the Up row. Left does nothing
  // together with L but works with R, so L, R and Left still start kPoke. Directions without one
  // of the modifier buttons start nothing, and neither do bits in the upper half of the word.
  const std::vector<Row> rows = {
      {L | Up, {kFloorRight, kMove}, kSweep, {-41.5f, attr(0x38), 0.0f}, 0x22},
      {L | Up | Right, {kFloorRight, kMove}, kSweep, {-41.5f, attr(0x38), 0.0f}, 0x22},
      {L | Right, {kFloorRight, kMove}, kSlap, {-41.5f, attr(0x54), 0.0f}, 0x22},
      {L | Down | Left, {kMove}, kWalk, {attr(0x40), attr(0x44), 0.0f}, 0x22},
      {R | Up, {kMove}, kDrill, {attr(0x88), attr(0x8C), 0.0f}, 0x22},
      {L | R | Left, {kPoke}, 0, {}, 0x22},
      {R | Right, {kMove}, kRock, {attr(0xA8), attr(0xAC), 0.0f}, 0x22},
      {R | Down, {kMove}, kPaper, {attr(0xBC), attr(0xC0), 0.0f}, 0x22},
      {R | Left, {kPoke}, 0, {}, 0x22},
      {A | Up, {kAttack366}, 0, {}, 0x22},
      {A | Right, {kAttack371}, kFollow369, {}, 0x22},
      {A | Down, {kAttack371}, kFollow370, {}, 0x22},
      {B | Up, {kRandf, kRandf, kMove}, kBeam, {rx, ry, 0.0f}, 0x22},
      {B | Right, {kAttack363}, 0, {}, 0x22},
      {Z | Up, {kAttack372}, 0, {}, 379},
      {Z | Right, {kAttack372}, 0, {}, 380},
      {L | Left, {}, 0, {}, 0x22},
      {L | Left | Z | Y | A | B, {}, 0, {}, 0x22},
      {0, {}, 0, {}, 0x22},
      {0xFFFF0000u | Left | Down, {}, 0, {}, 0x22},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.held);
    f.set_u32(kPad2, row.held);
    f.set_u32(kFp + 0x2250, 0x22);
    f.set_f32(kFp + 0x223C, 9.0f);
    put_vec(f.cpu(), kDebugTarget, 55.0f, 56.0f, 57.0f);
    run(kDebug);
    EXPECT_EQ(targets(), row.calls);
    EXPECT_EQ(word(kFp + 0x2250), row.action);
    // Rows sharing a callee call it from their own sites, in the order the rows are tried.
    const auto at = [](u32 n) { return kDebug + 4 * n + 4; };
    for (const auto& c : f.calls_to(kFloorRight)) EXPECT_EQ(c.lr, at(row.follow_up == kSweep ? 0 : 2));
    for (const auto& c : f.calls_to(kAttack371)) EXPECT_EQ(c.lr, at(row.follow_up == kFollow369 ? 10 : 11));
    for (const auto& c : f.calls_to(kAttack372)) EXPECT_EQ(c.lr, at(row.action == 379 ? 16 : 17));
    // The debug controls leave the wait alone.
    EXPECT_EQ(single(kFp + 0x223C), 9.0f);
    const u32 last = row.calls.empty() ? 0 : row.calls.back();
    if (last == kMove) {
      const auto move = f.calls_to(kMove).at(0);
      EXPECT_EQ(move.arg(3), kGObj);
      EXPECT_EQ(move.arg(4), row.follow_up);
      EXPECT_EQ(move.arg(5), kDebugTarget);
      EXPECT_EQ(vec(kDebugTarget), row.target);
    } else if (last != 0) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
      if (row.follow_up) { EXPECT_EQ(f.calls().back().arg(4), row.follow_up); }
    }
    for (const auto& c : f.calls_to(kFloorRight)) EXPECT_EQ(c.arg(4), kDebugTarget);
  }
}

TEST_F(VastrumIdle, DebugTagTeamRowAsksNothingOfThePartnersState) {
  struct Row {
    u32 action, follow_up, x_off;
  };
  // Same points and follow-ups as in the idle state. The last value is 377 with the top bit set,
  // so the full word has to be compared.
  const Row rows[] = {{377, kTag380, 0x124}, {378, kTag382, 0x12C}, {379, kTag383, 0x134}, {380, 0, 0x13C},
                      {0, 0, 0},             {0x80000179, 0, 0}};
  f.stub(kMove);
  // The idle state would ignore the partner at this value. Here kMotionId is not called at all,
  // and the held buttons alone lead to the partner's action.
  partner_state = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    partner_action = row.action;
    f.set_u32(kPad2, 0x0800 | 0x0008);
    put_vec(f.cpu(), kDebugTarget, 55.0f, 56.0f, 57.0f);
    run(kDebug);
    std::vector<u32> expect{kPartnerAction};
    if (row.follow_up) expect.push_back(kMove);
    EXPECT_EQ(targets(), expect);
    if (row.follow_up) { EXPECT_EQ(f.calls_to(kMove).at(0).arg(4), row.follow_up); }
    EXPECT_EQ(vec(kDebugTarget), (row.x_off ? std::vector<f32>{attr(row.x_off), attr(row.x_off + 4), 0.0f}
                                           : std::vector<f32>{55.0f, 56.0f, 57.0f}));
  }
}

TEST_F(VastrumIdle, DebugControlsReadOnlyTheThirdController) {
  f.set_u32(kPad2, 0);
  // The other three controllers hold R and Up, a combination that would start the drill. With the
  // third one idle, neither a call nor a heap store may follow.
  f.set_u32(kPad0, 0x0020 | 0x0008);
  f.set_u32(kPad0 + 68, 0x0020 | 0x0008);
  f.set_u32(kPad0 + 3 * 68, 0x0020 | 0x0008);
  const auto log = run(kDebug);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(skeleton_test::heap_stores(log).empty());
}

TEST_F(VastrumIdle, HoverEntryKeepsTheFrameOnlyForItsOwnStates) {
  struct Row {
    u32 entry, last, state;
    bool keeps;
  };
  // Each hover state keeps the frame when it comes from itself or from its matching idle: 341 or
  // 389 for the first, 342 or 390 for the second. Any other last state restarts the animation, and
  // then kPrime must follow the change.
  const Row rows[] = {{kHover1, 341, 389, true},  {kHover1, 389, 389, true},  {kHover1, 342, 389, false},
                      {kHover1, 390, 389, false}, {kHover2, 342, 390, true},  {kHover2, 390, 390, true},
                      {kHover2, 341, 390, false}, {kHover2, 0x80000156, 390, false}};
  // The entries read their rate and start frame from game data.
  f.set_f32(kConstOne, 1.25f);
  f.set_f32(kConstZero, 0.5f);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.last);
    f.set_u32(kFp + 0x2258, row.last);
    run(row.entry);
    EXPECT_EQ(targets(), (row.keeps ? std::vector<u32>{kChange} : std::vector<u32>{kChange, kPrime}));
    // expect_change is not used here because it requires 0.0 as the third float, while these
    // entries pass the altered 0.5 from game data.
    const auto c = f.calls_to(kChange).at(0);
    EXPECT_EQ(c.arg(4), row.state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), row.keeps ? 13.5 : 0.5);
    EXPECT_EQ(c.farg(2), 1.25);
    EXPECT_EQ(c.farg(3), 0.5);
    if (!row.keeps) { EXPECT_EQ(f.calls_to(kPrime).at(0).arg(3), kGObj); }
    EXPECT_EQ(word(kFp + 0x2258), row.state);
  }
}

TEST_F(VastrumIdle, MoveChangesStateThenStoresCallbackAndPoint) {
  struct Row {
    u32 last, state;
    bool keeps;
  };
  // 342 is the one last state that leads to 390; all others give 389. A move from 390 therefore
  // changes variant and restarts at 0.0 with kPrime, while 341, 342 and 389 keep the frame.
  const Row rows[] = {{342, 390, true}, {390, 389, false}, {341, 389, true}, {389, 389, true}, {0, 389, false}};
  // The move carries its own 1.0 and 0.0.
  f.set_f32(kConstOne, 1.25f);
  f.set_f32(kConstZero, 0.5f);
  constexpr u32 kPoint = 0x80670000;
  // The last component is a denormal, so flushing it to zero on the way into the fighter would
  // show.
  put_vec(f.cpu(), kPoint, -12.5f, 0.125f, 0x1p-140f);
  u32 callback_at_change = 0;
  // Captures the callback field while the state change is running. It must still hold the old
  // mark, since the new callback and the point are stored after the change.
  f.stub(kChange, [&](rt::Cpu& c) { callback_at_change = rt::read32(c, kFp + 0x2344); });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.last);
    f.set_u32(kFp + 0x2258, row.last);
    f.set_u32(kFp + 0x2344, 0x5A5A5A5A);
    // Set again for each row, because run provides r3 alone.
    f.cpu().regs.gpr[4] = kFollowUp;
    f.cpu().regs.gpr[5] = kPoint;
    run(kMove);
    EXPECT_EQ(targets(), (row.keeps ? std::vector<u32>{kChange} : std::vector<u32>{kChange, kPrime}));
    expect_change(f.calls_to(kChange).at(0), row.state, row.keeps ? 13.5 : 0.0);
    EXPECT_EQ(callback_at_change, 0x5A5A5A5Au);
    EXPECT_EQ(word(kFp + 0x2258), row.state);
    EXPECT_EQ(word(kFp + 0x2344), kFollowUp);
    EXPECT_EQ(vec(kFp + 0x234C), (std::vector<f32>{-12.5f, 0.125f, 0x1p-140f}));
  }
}

TEST_F(VastrumIdle, ReturnHomeRestartsTheFirstHoverFromFrameZero) {
  f.set_u32(kFp + 0x2360, 0x80000001);
  // With 389 as the last state the first hover would keep its frame. The function records 390
  // first, which makes the entry restart at 0.0 and call kPrime.
  f.set_u32(kFp + 0x2258, 389);
  f.set_f32(kFp + 0x234C + 8, 77.0f);
  run(kGoHome);
  EXPECT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
  expect_change(f.calls_to(kChange).at(0), 389, 0.0);
  EXPECT_EQ(word(kFp + 0x2360), 0u);
  EXPECT_EQ(word(kFp + 0x2258), 389u);
  // Arrival at home calls kIdleReturn, which leads back to the idle states. The target is (112,
  // 113, 0.0), so the 77.0 put into z must be overwritten.
  EXPECT_EQ(word(kFp + 0x2344), kIdleReturn);
  EXPECT_EQ(vec(kFp + 0x234C), (std::vector<f32>{attr(0x30), attr(0x34), 0.0f}));
  // The entry is a guest call made with 390 recorded.
  u32 seen = 0;
  // A second run with the entry stubbed, to look at the moment of the call: 390 is already
  // recorded, and the home point sits in the function's 48 byte stack frame at offset 0x1C.
  f.stub(kHover1, [&](rt::Cpu& c) { seen = rt::read32(c, kFp + 0x2258); });
  run(kGoHome);
  EXPECT_EQ(targets(), (std::vector<u32>{kHover1}));
  EXPECT_EQ(seen, 390u);
  EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls().at(0).sp, testing::kStackTop - 48);
  EXPECT_EQ(vec(testing::kStackTop - 48 + 0x1C), (std::vector<f32>{attr(0x30), attr(0x34), 0.0f}));
}

TEST_F(VastrumIdle, HoverAnimLoopsIntoTheFirstVariant) {
  for (const u32 frames : {0u, 1u}) {
    frames_left = frames;
    // Starting from 390 shows that the loop does not stay in its variant: when the frames run out,
    // it restarts in 389 from 0.0.
    f.set_u32(kFp + 0x2258, 390);
    run(kHoverAnim);
    if (frames) {
      EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft}));
      EXPECT_EQ(word(kFp + 0x2258), 390u);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft, kChange, kPrime}));
      expect_change(f.calls_to(kChange).at(0), 389, 0.0);
      EXPECT_EQ(word(kFp + 0x2258), 389u);
    }
  }
}

TEST_F(VastrumIdle, HoverPhysGlidesWithTheKindsSpeedAndReach) {
  f.set_f32(kAttrs + 0x28, 0.125f);
  f.set_f32(kAttrs + 0x2C, 6.5f);
  run(kHoverPhys);
  // The animation velocity call has to come before the approach call.
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimVel, kApproach}));
  const auto c = f.calls_to(kApproach).at(0);
  EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(c.arg(4), kFp + 0x234C);
  // The word at +0x2358 is the one kHoverColl later compares with 0.0 to decide on arrival.
  EXPECT_EQ(c.arg(5), kFp + 0x2358);
  // The first float comes from attribute +0x2C and the second from +0x28, the reverse of their
  // order in memory.
  EXPECT_EQ(c.farg(1), 6.5);
  EXPECT_EQ(c.farg(2), 0.125);
}

TEST_F(VastrumIdle, HoverCollZeroesVelocityAndCallsBackOnArrival) {
  struct Row {
    f32 distance;
    u32 callback;
    bool arrived;
  };
  // Arrival means equal to 0.0, which -0.0 is too. The smallest denormal and a negative distance
  // do not count. A zero callback still stops the fighter but calls nothing.
  const Row rows[] = {{0.0f, kFollowUp, true}, {-0.0f, kFollowUp, true}, {0x1p-149f, kFollowUp, false},
                      {-3.0f, kFollowUp, false}, {0.0f, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.distance);
    f.set_f32(kFp + 0x2358, row.distance);
    f.set_u32(kFp + 0x2344, row.callback);
    put_vec(f.cpu(), kFp + 0x80, 1.0f, 2.0f, 3.0f);
    const auto log = run(kHoverColl);
    if (!row.arrived) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(vec(kFp + 0x80), (std::vector<f32>{1.0f, 2.0f, 3.0f}));
      continue;
    }
    // The velocity is cleared from z down to x, and these are the only heap stores, so the
    // callback field is not cleared before or after the call.
    EXPECT_EQ(skeleton_test::heap_stores(log),
              (std::vector<std::string>{"80610088: 00000000", "80610084: 00000000", "80610080: 00000000"}));
    if (row.callback) {
      EXPECT_EQ(targets(), (std::vector<u32>{kFollowUp}));
      EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
    } else {
      EXPECT_TRUE(f.calls().empty());
    }
    EXPECT_EQ(word(kFp + 0x2344), row.callback);
  }
}

TEST_F(VastrumIdle, OnLoadSetsUpTheBossInOrder) {
  f.set_u32(kFp + 0x2D8, kBuffer);
  // A pattern that differs between neighbouring bytes shows a shifted copy. The attributes the
  // set-up itself uses are written over it afterwards, and the buffer byte at 380 guards the end
  // of the copy.
  for (u32 i = 0; i < 380; ++i) f.set_u8(kAttrs + i, u8(0xA0 ^ i));
  f.set_f32(kAttrs + 0x30, -17.25f);
  f.set_f32(kAttrs + 0x34, 4.5f);
  f.set_u32(kAttrs + 0x18, 0x85);
  f.set_u32(kAttrs + 0x1C, 0x90);
  f.set_u32(kAttrs + 0x20, 0xFFFFFF80);
  f.set_u8(kBuffer + 380, 0xEE);
  f.set_u32(kItems, 0x80680000);
  f.set_u32(kItems + 4, 0x80680100);
  // The third item entry is filled in, yet just the first two are handed on, with 125 and 126.
  f.set_u32(kItems + 8, 0x80680200);
  // The starting values have other bits set, so a plain store in place of setting single bits
  // would lose them.
  f.set_u8(kFp + 0x2229, 0x28);
  f.set_u8(kFp + 0x222A, 0x09);
  f.set_u32(kFp + 0x1A98, 0x80000005);
  f.set_f32(kFp + 0x2238, 3.0f);
  // The level is read inside the stub to prove that the 1 replaces 0x80000005 before the first
  // wait is drawn, not merely by the end.
  u32 level_at_draw = 0;
  f.stub(kWaitDraw, [&](rt::Cpu& c) { level_at_draw = rt::read32(c, kFp + 0x1A98); });
  const auto log = run(kOnLoad);
  EXPECT_EQ(targets(), (std::vector<u32>{kReport, kItemData, kItemData, kNearest, kWaitDraw}));
  for (u32 i = 0; i < 380; i += 4) EXPECT_EQ(word(kBuffer + i), word(kAttrs + i)) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kBuffer + 380), 0xEE);
  EXPECT_EQ(word(kFp + 0x2D4), kBuffer);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), kGObj);
  const auto items = f.calls_to(kItemData);
  EXPECT_EQ(items.at(0).arg(3), 0x80680000u);
  EXPECT_EQ(items.at(0).arg(4), 125u);
  EXPECT_EQ(items.at(1).arg(3), 0x80680100u);
  EXPECT_EQ(items.at(1).arg(4), 126u);
  EXPECT_EQ(f.calls_to(kNearest).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kNearest).at(0).arg(4), kFp + 0xB0);
  const auto draw = f.calls_to(kWaitDraw).at(0);
  EXPECT_EQ(draw.arg(3), 1u);
  EXPECT_EQ(level_at_draw, 1u);
  EXPECT_EQ(draw.arg(4), kFp + 0x223C);
  EXPECT_EQ(draw.farg(1), 1.0);
  EXPECT_EQ(draw.arg(5), 0x85u);
  EXPECT_EQ(draw.arg(6), 0xFFFFFF80u);
  EXPECT_EQ(draw.arg(7), 0x90u);
  EXPECT_EQ(vec(kFp + 0xB0), (std::vector<f32>{-17.25f, 4.5f, 0.0f}));
  EXPECT_EQ(word(kFp + 0x222C), kOpponent);
  EXPECT_EQ(single(kFp + 0x2238), 1.0f);
  EXPECT_EQ(word(kFp + 0x224C), 0u);
  EXPECT_EQ(word(kFp + 0x2250), 347u);
  EXPECT_EQ(word(kFp + 0x2254), 0u);
  EXPECT_EQ(word(kFp + 0x1A98), 1u);
  // The flag bits, one at a time, in their order; other bits kept.
  std::vector<std::string> flags;
  for (const auto& s : skeleton_test::heap_stores(log))
    if (s.rfind("80612229", 0) == 0 || s.rfind("8061222A", 0) == 0) flags.push_back(s);
  // Starting from 0x28, the first byte gains 0x04, 0x02 and 0x01; the second goes from 0x09 by
  // 0x80 and 0x40; then the first gains 0x10. Each bit is a store of its own.
  EXPECT_EQ(flags, (std::vector<std::string>{"80612229: 2C", "80612229: 2E", "80612229: 2F", "8061222A: 89",
                                             "8061222A: C9", "80612229: 3F"}));
  // Item slots cleared before the sound handles are set.
  std::vector<std::string> slots;
  // Log entries start with an eight digit address, so comparing strings orders them by address and
  // selects the words from 0x2368 up to 0x2380.
  for (const auto& s : skeleton_test::heap_stores(log))
    if (s >= "80612368" && s < "80612384") slots.push_back(s);
  EXPECT_EQ(slots, (std::vector<std::string>{"80612374: 00000000", "80612378: 00000000", "8061237C: 00000000",
                                             "80612380: 00000000", "80612368: FFFFFFFF", "8061236C: FFFFFFFF",
                                             "80612370: FFFFFFFF"}));
  EXPECT_EQ(word(kFp + 0x235C), 0u);
  EXPECT_EQ(word(kFp + 0x2360), 0u);
}

TEST_F(VastrumIdle, LoadSpecialAttrsCopiesIntoTheLiveBlockOnly) {
  constexpr u32 kLive = 0x80690000;
  // Both pointers are set, to different blocks. The copy has to go to the one at +0x2D4 and leave
  // the buffer at +0x2D8 as it was, which the mark in its first word checks.
  f.set_u32(kFp + 0x2D8, kBuffer);
  f.set_u32(kFp + 0x2D4, kLive);
  for (u32 i = 0; i < 380; ++i) f.set_u8(kAttrs + i, u8(0x80 + i));
  // Guard byte just past the 380 that are copied.
  f.set_u8(kLive + 380, 0x5C);
  f.set_u32(kBuffer, 0x12345678);
  run(kLoadAttrs);
  for (u32 i = 0; i < 380; i += 4) EXPECT_EQ(word(kLive + i), word(kAttrs + i)) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kLive + 380), 0x5C);
  EXPECT_EQ(word(kBuffer), 0x12345678u);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace ft_vastrum_idle_hover_test
}  // namespace korv::game::ft_vastrum_idle_hover_test
