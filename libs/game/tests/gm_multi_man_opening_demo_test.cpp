// The opening demo's proc read from outside: the way out by a button or by
// time, the three camera changes with their random angles (the products
// bit for bit) and the computer levels, each callee from its own site.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_multi_man_opening_demo_test {
namespace gm_multi_man_opening_demo {
namespace {

// Runs one guest proc against stubbed callees and checks which calls it makes, with what arguments
// and from which call site. The fixture's fields are the answers the stubs give: a test sets them
// and the stage byte, calls reset, runs the proc, then compares the recorded calls, the stores and
// the stage. Seen this way the proc is a small state machine: stage 0 moves to 1, 1 moves to 2,
// and 2 stays, with the button and time-out checks made before the stage is looked at. Tests plant
// the stage themselves, except the whole demo, where it carries over between frames.
constexpr u32 kProc = 0x80182F40;
constexpr u32 kInstall = 0x80183218;
constexpr u32 kStage = 0x804D65E8;

constexpr u32 kButtons = 0x801A36A0;
constexpr u32 kAudioC84 = 0x80024C84;
constexpr u32 kAudio3694 = 0x80023694;
constexpr u32 kAudio4030 = 0x80024030;
constexpr u32 kSceneEnd = 0x801A4B60;
constexpr u32 kSetPending = 0x801A42E8;
constexpr u32 kNewPending = 0x801A42D4;
constexpr u32 kFrameCounter = 0x801A4BA8;
constexpr u32 kSceneIndex = 0x801A42C4;
constexpr u32 kDB00 = 0x8015DB00;
constexpr u32 kDB18 = 0x8015DB18;
constexpr u32 kNextState = 0x801A42A0;
constexpr u32 kFirst = 0x801BF6D8;
constexpr u32 kSecond = 0x801BF6F8;
constexpr u32 kCamEEC8 = 0x8002EEC8;
constexpr u32 kCamE6FC = 0x8002E6FC;
constexpr u32 kCamED9C = 0x8002ED9C;
constexpr u32 kCamEC7C = 0x8002EC7C;
constexpr u32 kCamEB5C = 0x8002EB5C;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kInBounds = 0x800368F8;
constexpr u32 kCpuLevel = 0x800335B8;
constexpr u32 kFlagBit4 = 0x80034824;
constexpr u32 kStandard = 0x8002F474;
constexpr u32 kCreate = 0x803901F0;
constexpr u32 kSetupProc = 0x8038FD54;

// The angle factor and the product the guest's fmuls gives.
f64 angle(i32 degrees) { return f64(std::bit_cast<f32>(0x3C8EFA35u) * f32(degrees)); }

// One recorded call: the target and the first two argument registers on entry. r4 is kept for the
// callees of takes_two and is 0 for the others, so a leftover value there cannot break a
// comparison. r3 is kept raw, and the tests zero it for callees that take no argument.
struct Call {
  u32 target, r3, r4;
  bool operator==(const Call&) const = default;
};
// Lets a failed comparison print guest addresses in hex: {kCpuLevel, 1, 2} reads 800335B8(0x1,
// 0x2).
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << fmt::format("{:08X}({:#x}, {:#x})", c.target, c.r3, c.r4);
}

// Callees whose second register is not an argument.
bool takes_two(u32 target) { return target == kCpuLevel || target == kFlagBit4; }

struct OpeningDemo : ::testing::Test {
  testing::PortFixture f;
  // The two words of the button result, which the stub returns as a 64-bit value is returned: high
  // in r3, low in r4.
  u32 high = 0, low = 0;
  u32 frame = 0;
  // With these defaults a time-out takes its longest way: low byte 3 leads to the kDB00 question,
  // and a clear bit 0 in that answer leads to kNextState.
  u32 scene = 3, db00 = 0;
  u32 first = 2, second = 1;
  // Nonzero means in view, so by default stages 1 and 2 wait for their frame numbers.
  u32 in_bounds = 1;
  // Answers for kRandi in the order they are asked for; once the list is empty the stub answers 0,
  // so a test that does not care about angles can leave it alone.
  std::vector<u32> randoms;
  std::vector<Call> calls;

  OpeningDemo() {
    f.register_unit("vantor/gm/gm_181A");
    // The inner lambda copies target and then because it runs long after this helper is gone. The
    // callbacks capture this and read the fields at call time, so a test can change an answer
    // between two runs without new stubs.
    auto record = [this](u32 target, std::function<void(rt::Cpu&)> then = nullptr) {
      f.stub(target, [this, target, then](rt::Cpu& c) {
        // The registers are recorded before then runs, because then overwrites r3 with the result
        // and the argument would be lost.
        calls.push_back({target, c.regs.gpr[3], takes_two(target) ? c.regs.gpr[4] : 0});
        if (then) then(c);
      });
    };
    record(kButtons, [this](rt::Cpu& c) {
      c.regs.gpr[3] = high;
      c.regs.gpr[4] = low;
    });
    record(kFrameCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    record(kSceneIndex, [this](rt::Cpu& c) { c.regs.gpr[3] = scene; });
    record(kDB00, [this](rt::Cpu& c) { c.regs.gpr[3] = db00; });
    record(kFirst, [this](rt::Cpu& c) { c.regs.gpr[3] = first; });
    record(kSecond, [this](rt::Cpu& c) { c.regs.gpr[3] = second; });
    record(kInBounds, [this](rt::Cpu& c) { c.regs.gpr[3] = in_bounds; });
    record(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    // An arbitrary object address, which the install test expects to find again as the first
    // argument of kSetupProc.
    record(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80724440; });
    for (u32 a : {kAudioC84, kAudio3694, kAudio4030, kSceneEnd, kSetPending, kNewPending, kDB18, kNextState, kCamEEC8,
                  kCamE6FC, kCamED9C, kCamEC7C, kCamEB5C, kCpuLevel, kFlagBit4, kStandard, kSetupProc})
      record(a);
    // The camera script stands twice in the proc, once for stage 0 and once for stage 1, so its
    // callees have two sets of sites. kRandi comes twice within one script: the first answer feeds
    // kCamEC7C, the second kCamEB5C.
    const std::vector<u32> camera = {kCamEEC8, kCamE6FC, kCamED9C, kRandi, kCamEC7C, kRandi, kCamEB5C};
    // Call sites in the order they stand in the proc, not the order they run. The return offset a
    // test expects is 4 times the place in this list, counted from 1: kAudioC84 is second on the
    // button path (8) and ninth on the time-out path (36). Adding, dropping or moving an entry
    // shifts the offsets of those after it.
    std::vector<u32> sites = {kButtons,    kAudioC84,     kAudio3694, kAudio4030,  kSceneEnd,   kSetPending,
                              kNewPending, kFrameCounter, kAudioC84,  kAudio3694,  kSceneIndex, kDB00,
                              kDB18,       kNextState,    kSceneEnd,  kFrameCounter, kFirst};
    sites.insert(sites.end(), camera.begin(), camera.end());
    // The first three are the body of stage 0's loop over the four players, at 100, 104 and 108.
    // The other four open stage 1: frame count, the view check of the first player, then the
    // second player for the camera.
    for (u32 a : {kFirst, kCpuLevel, kFlagBit4, kFrameCounter, kFirst, kInBounds, kSecond}) sites.push_back(a);
    sites.insert(sites.end(), camera.begin(), camera.end());
    // The first four set the levels at the end of stage 1 (156 to 168); stage 2 begins with the
    // frame count at 172.
    for (u32 a :
         {kSecond, kCpuLevel, kSecond, kCpuLevel, kFrameCounter, kSecond, kInBounds, kStandard, kCpuLevel, kFlagBit4})
      sites.push_back(a);
    plant_calls(f, kProc, sites);
    plant_calls(f, kInstall, {kCreate, kSetupProc});
  }
  // Needed before each run that is checked: the tests read call 0 of a callee and compare whole
  // lists, so calls left from an earlier run would be taken for new ones. The planted stage and
  // the stub answers are kept.
  void reset() {
    calls.clear();
    f.clear_calls();
  }
  // Return offsets from the start of the proc, in call order. A site inside a loop shows up once
  // per pass, for instance 100 four times for kFirst.
  std::vector<u32> sites(u32 target) const { return testing::return_offsets(f, kProc, target); }
  u8 stage() { return rt::read8(f.cpu(), kStage); }
  // The camera script's calls for player p.
  static std::vector<Call> camera_calls(u32 p) {
    return {{kCamEEC8, 0, 0}, {kCamE6FC, p, 0}, {kCamED9C, 0, 0}, {kRandi, 71, 0},
            {kCamEC7C, 0, 0}, {kRandi, 16, 0},  {kCamEB5C, 0, 0}};
  }
};

// head is a copy, so a caller may pass a list and assign the result back to it.
std::vector<Call> joined(std::vector<Call> head, const std::vector<Call>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Drops stores at 0x81000000 and above, where the proc's stack frame lies, and gives the rest as
// texts such as 804D65E8: 01. What remains is the change to global state.
std::vector<std::string> stores_off_stack(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const auto& e : log)
    if (e.addr < 0x81000000) out.push_back(testing::store_texts({e})[0]);
  return out;
}

TEST_F(OpeningDemo, InstallClearsTheStageThenMakesTheProc) {
  // A nonzero byte first, so that the clearing is a visible change and not just the state memory
  // began in.
  f.set_u8(kStage, 0xC2);
  const auto log = f.call(kInstall);
  EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{"804D65E8: 00"}));
  EXPECT_EQ(calls, (std::vector<Call>{{kCreate, 15, 0}, {kSetupProc, 0x80724440, 0}}));
  // The second and third arguments are read from the fixture's own log, since the Call list holds
  // 0 for r4 here and has no r5.
  const auto create = f.calls_to(kCreate).at(0);
  EXPECT_EQ(create.arg(4), 17u);
  EXPECT_EQ(create.arg(5), 0u);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(proc.arg(4), kProc);
  EXPECT_EQ(proc.arg(5), 21u);
}

// Either bit of 0x1100 in the high word is enough. The case 0xFFFFEEFF sets all the other bits and
// must not quit, and 0x1100 in the low word does not count.
TEST_F(OpeningDemo, ButtonsOfTheHighWordEndTheDemoFirst) {
  struct Case {
    u32 high, low, frame;
    bool quits;
  } cases[] = {
      {0x0100, 0, 10, true},        {0x1000, 0, 10, true},           {0x1100, 0xFFFFFFFF, 400, true},
      {0x00001000, 0, 1300, true},  // a press after the time-out frame still takes this way
      {0xFFFFEEFF, 0, 10, false},   {0, 0x1100, 10, false},          {0x0011, 0xFFFFFFFF, 10, false},
  };
  const std::vector<Call> quit = {{kButtons, 4, 0},  {kAudioC84, 0, 0},   {kAudio3694, 0, 0}, {kAudio4030, 1, 0},
                                  {kSceneEnd, 0, 0}, {kSetPending, 0, 0}, {kNewPending, 0, 0}};
  for (const Case& c : cases) {
    high = c.high;
    low = c.low;
    frame = c.frame;
    f.set_u8(kStage, 7);  // no stage: the frame count is asked once
    reset();
    f.call(kProc);
    const std::string what = fmt::format("{:#x}:{:#x} at {}", c.high, c.low, c.frame);
    // The calls that take no argument show whatever r3 held: compare the
    // targets and the arguments of those that take one.
    std::vector<Call> got = calls;
    // kButtons, kAudio4030 and kSetPending keep their r3, so the arguments 4, 1 and 0 are still
    // compared.
    for (Call& g : got)
      if (g.target == kAudioC84 || g.target == kAudio3694 || g.target == kSceneEnd || g.target == kNewPending) g.r3 = 0;
    if (c.quits) {
      EXPECT_EQ(got, quit) << what;
      // Offsets 8, 12 and 20 belong to the button path; the same callees on the time-out path
      // return to 36, 40 and 60. This is what tells the two ways out apart at frame 1300, where
      // both would apply.
      EXPECT_EQ(sites(kAudioC84), (std::vector<u32>{8})) << what;
      EXPECT_EQ(sites(kAudio3694), (std::vector<u32>{12})) << what;
      EXPECT_EQ(sites(kSceneEnd), (std::vector<u32>{20})) << what;
      EXPECT_EQ(stage(), 7u) << what;
    } else {
      EXPECT_TRUE(f.calls_to(kAudio4030).empty()) << what;
      EXPECT_EQ(f.calls_to(kFrameCounter).size(), 1u) << what;
    }
  }
}

// The scene index counts by its low byte: 0x7703 acts as 3, while 0x304 gives 4 and skips the
// kDB00 question. Of the kDB00 answer bit 0 alone matters, so 0xFFFFFFFE goes on to the next state
// and 0x80000001 does not. The scene ends in each of these cases.
TEST_F(OpeningDemo, TimeOutAfterFrame1199) {
  struct Case {
    u32 frame, scene, db00;
    bool ends, asks_db00, next_state;
  } cases[] = {
      {1199, 3, 0, false, false, false},      {1200, 3, 0, true, true, true},
      {1200, 0x7703, 0xFFFFFFFE, true, true, true},  // low byte 3; bit 0 clear
      {1200, 3, 1, true, true, false},        {1200, 3, 0x80000001, true, true, false},
      {1200, 0x304, 0, true, false, false},   {0xFFFFFFFF, 3, 0, true, true, true},
      {0x80000000, 3, 0, true, true, true},   // an unsigned compare
  };
  for (const Case& c : cases) {
    frame = c.frame;
    scene = c.scene;
    db00 = c.db00;
    f.set_u8(kStage, 7);  // no stage: only the time-out acts
    reset();
    f.call(kProc);
    const std::string what = fmt::format("frame {:#x} scene {:#x} flag {:#x}", c.frame, c.scene, c.db00);
    // Targets alone are compared, because most of these callees take no argument and r3 holds
    // whatever the call before left there.
    std::vector<u32> targets;
    for (const Call& call : calls) targets.push_back(call.target);
    std::vector<u32> expected = {kButtons, kFrameCounter};
    if (c.ends) {
      expected.insert(expected.end(), {kAudioC84, kAudio3694, kSceneIndex});
      if (c.asks_db00) expected.push_back(kDB00);
      if (c.next_state) expected.insert(expected.end(), {kDB18, kNextState});
      expected.push_back(kSceneEnd);
    }
    EXPECT_EQ(targets, expected) << what;
    if (c.next_state) {
      EXPECT_EQ(f.calls_to(kNextState).at(0).arg(3), 0u) << what;
      EXPECT_EQ(sites(kDB18), (std::vector<u32>{52})) << what;
      EXPECT_EQ(sites(kNextState), (std::vector<u32>{56})) << what;
    }
    if (c.ends) {
      EXPECT_EQ(sites(kAudioC84), (std::vector<u32>{36})) << what;
      EXPECT_EQ(sites(kAudio3694), (std::vector<u32>{40})) << what;
      EXPECT_EQ(sites(kSceneEnd), (std::vector<u32>{60})) << what;
    }
    EXPECT_EQ(sites(kFrameCounter), (std::vector<u32>{32})) << what;
    EXPECT_TRUE(f.calls_to(kAudio4030).empty()) << what;
  }
}

// The test is for equality, not for having passed the frame: 401 changes nothing, and neither do
// 640 and 880, the frames of the later stages.
TEST_F(OpeningDemo, FirstCameraChangeAtFrame400Exactly) {
  for (u32 at : {399u, 401u, 0u, 640u, 880u}) {
    frame = at;
    f.set_u8(kStage, 0);
    reset();
    f.call(kProc);
    EXPECT_EQ(stage(), 0u) << at;
    EXPECT_EQ(calls.size(), 3u) << at;  // buttons and the frame count twice
    EXPECT_EQ(sites(kFrameCounter), (std::vector<u32>{32, 64})) << at;
  }
  frame = 400;
  first = 2;
  // The highest answers possible for ranges of 71 and 16.
  randoms = {70, 15};
  f.set_u8(kStage, 0);
  reset();
  const auto log = f.call(kProc);
  EXPECT_EQ(stage(), 1u);
  EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{"804D65E8: 01"}));
  std::vector<Call> expected = joined({{kButtons, 4, 0}, {kFrameCounter, 0, 0}, {kFrameCounter, 0, 0}, {kFirst, 0, 0}},
                                      camera_calls(2));
  // The first player is asked for again on each pass. With first at 2, players 0, 1 and 3 get
  // level 2 and player 2 keeps its level, while kFlagBit4 is set to 1 for all four.
  for (u32 i = 0; i < 4; ++i) {
    expected.push_back({kFirst, 0, 0});
    if (i != 2) expected.push_back({kCpuLevel, i, 2});
    expected.push_back({kFlagBit4, i, 1});
  }
  std::vector<Call> got = calls;
  for (Call& g : got)
    if (g.target == kFrameCounter || g.target == kFirst || g.target == kCamEEC8 || g.target == kCamED9C ||
        g.target == kCamEC7C || g.target == kCamEB5C)
      g.r3 = 0;
  EXPECT_EQ(got, expected);
  EXPECT_EQ(sites(kFirst), (std::vector<u32>{68, 100, 100, 100, 100}));
  EXPECT_EQ(sites(kRandi), (std::vector<u32>{84, 92}));
  EXPECT_EQ(sites(kCamEEC8), (std::vector<u32>{72}));
  EXPECT_EQ(sites(kCamEB5C), (std::vector<u32>{96}));
  EXPECT_EQ(sites(kCpuLevel), (std::vector<u32>{104, 104, 104}));
  EXPECT_EQ(sites(kFlagBit4), (std::vector<u32>{108, 108, 108, 108}));
}

// A random pitch of 0 to 70 is shifted by 35 to lie between -35 and 35 degrees; the yaw of 0 to 15
// is used as it is. An answer of 35 therefore gives an angle of zero.
TEST_F(OpeningDemo, CameraAnglesAreTheSingleProductsOfTheRandomDegrees) {
  struct Case {
    u32 pitch, yaw;
  } cases[] = {{0, 0}, {35, 15}, {70, 7}, {13, 1}, {36, 9}, {1, 14}};
  for (u32 stage_before : {0u, 1u}) {
    for (const Case& c : cases) {
      frame = stage_before == 0 ? 400 : 640;
      f.set_u8(kStage, u8(stage_before));
      randoms = {c.pitch, c.yaw};
      // A value no camera call expects, so a call made without loading f1 would fail the checks
      // below.
      f.cpu().regs.fpr[1].ps0 = f.cpu().regs.fpr[1].ps1 = 123.0;
      reset();
      f.call(kProc);
      const std::string what = fmt::format("stage {} random {} {}", stage_before, c.pitch, c.yaw);
      const auto arg = [&](u32 target) { return f.calls_to(target).at(0); };
      EXPECT_EQ(arg(kCamEEC8).farg(1), 60.0) << what;
      EXPECT_EQ(arg(kCamED9C).farg(1), 30.0) << what;
      // Compared as bits, so a last-place rounding difference or a negative zero fails where a
      // comparison of values with a tolerance would pass.
      EXPECT_EQ(std::bit_cast<u64>(arg(kCamEC7C).farg(1)), std::bit_cast<u64>(angle(i32(c.pitch) - 35))) << what;
      EXPECT_EQ(std::bit_cast<u64>(arg(kCamEB5C).farg(1)), std::bit_cast<u64>(angle(i32(c.yaw)))) << what;
      // Single results in both halves.
      for (u32 t : {kCamEEC8, kCamED9C, kCamEC7C, kCamEB5C})
        EXPECT_EQ(std::bit_cast<u64>(arg(t).f_ps1[0]), std::bit_cast<u64>(arg(t).farg(1))) << what;
      EXPECT_EQ(sites(kRandi), stage_before == 0 ? (std::vector<u32>{84, 92}) : (std::vector<u32>{140, 148})) << what;
    }
  }
}

// At frame 640 the change comes without a view check. At other frames the first player is checked,
// and an answer of 0 brings the change early (500) or late (1199); any nonzero answer, such as 7,
// counts as in view.
TEST_F(OpeningDemo, SecondCameraChangeAtFrame640OrWhenTheFirstLeavesTheView) {
  struct Case {
    u32 frame, in_bounds;
    bool changes, asks_bounds;
  } cases[] = {{640, 0, true, false}, {640, 1, true, false}, {500, 0, true, true},
               {500, 1, false, true}, {639, 7, false, true}, {1199, 0, true, true}};
  for (const Case& c : cases) {
    frame = c.frame;
    in_bounds = c.in_bounds;
    first = 3;
    second = 0;
    f.set_u8(kStage, 1);
    randoms = {5, 6};
    reset();
    const auto log = f.call(kProc);
    const std::string what = fmt::format("frame {} in bounds {}", c.frame, c.in_bounds);
    std::vector<Call> expected = {{kButtons, 4, 0}, {kFrameCounter, 0, 0}, {kFrameCounter, 0, 0}};
    if (c.asks_bounds) expected.insert(expected.end(), {{kFirst, 0, 0}, {kInBounds, 3, 0}});
    if (c.changes) {
      expected.push_back({kSecond, 0, 0});
      expected = joined(expected, camera_calls(0));
      // The second player gets level 9 before the loop, and the loop then skips that player and
      // gives level 2 to the rest. Here second is 0, so players 1, 2 and 3 get the 2.
      expected.insert(expected.end(), {{kSecond, 0, 0}, {kCpuLevel, 0, 9}});
      for (u32 i = 0; i < 4; ++i) {
        expected.push_back({kSecond, 0, 0});
        if (i != 0) expected.push_back({kCpuLevel, i, 2});
      }
    }
    std::vector<Call> got = calls;
    for (Call& g : got)
      if (g.target == kFrameCounter || g.target == kFirst || g.target == kSecond || g.target == kCamEEC8 ||
          g.target == kCamED9C || g.target == kCamEC7C || g.target == kCamEB5C)
        g.r3 = 0;
    EXPECT_EQ(got, expected) << what;
    EXPECT_EQ(stage(), c.changes ? 2u : 1u) << what;
    EXPECT_EQ(stores_off_stack(log), c.changes ? std::vector<std::string>{"804D65E8: 02"} : std::vector<std::string>{})
        << what;
    EXPECT_TRUE(f.calls_to(kFlagBit4).empty()) << what;
    EXPECT_EQ(sites(kFrameCounter), (std::vector<u32>{32, 112})) << what;
    if (c.asks_bounds) {
      EXPECT_EQ(sites(kFirst), (std::vector<u32>{116})) << what;
      EXPECT_EQ(sites(kInBounds), (std::vector<u32>{120})) << what;
    }
    if (c.changes) {
      EXPECT_EQ(sites(kSecond), (std::vector<u32>{124, 156, 164, 164, 164, 164})) << what;
      EXPECT_EQ(sites(kCpuLevel), (std::vector<u32>{160, 168, 168, 168})) << what;
      EXPECT_EQ(sites(kCamE6FC), (std::vector<u32>{132})) << what;
      EXPECT_EQ(sites(kCamEB5C), (std::vector<u32>{152})) << what;
    }
  }
}

// Same pattern as stage 1, but with the second player and frame 880. All four players get level 9
// and their flag goes back to 0, undoing what stage 0 set.
TEST_F(OpeningDemo, StandardCameraAtFrame880AndWheneverTheSecondLeavesTheView) {
  struct Case {
    u32 frame, in_bounds;
    bool acts, asks_bounds;
  } cases[] = {{880, 1, true, false}, {881, 0, true, true}, {881, 1, false, true}, {700, 0, true, true}};
  for (const Case& c : cases) {
    frame = c.frame;
    in_bounds = c.in_bounds;
    second = 3;
    f.set_u8(kStage, 2);
    reset();
    const auto log = f.call(kProc);
    const std::string what = fmt::format("frame {} in bounds {}", c.frame, c.in_bounds);
    std::vector<Call> expected = {{kButtons, 4, 0}, {kFrameCounter, 0, 0}, {kFrameCounter, 0, 0}};
    if (c.asks_bounds) expected.insert(expected.end(), {{kSecond, 0, 0}, {kInBounds, 3, 0}});
    if (c.acts) {
      expected.push_back({kStandard, 0, 0});
      for (u32 i = 0; i < 4; ++i) expected.insert(expected.end(), {{kCpuLevel, i, 9}, {kFlagBit4, i, 0}});
    }
    std::vector<Call> got = calls;
    for (Call& g : got)
      if (g.target == kFrameCounter || g.target == kSecond || g.target == kStandard) g.r3 = 0;
    EXPECT_EQ(got, expected) << what;
    // The stage is not advanced, so the action repeats on each later frame in which the second
    // player is out of view.
    EXPECT_EQ(stage(), 2u) << what;
    EXPECT_TRUE(stores_off_stack(log).empty()) << what;
    EXPECT_EQ(sites(kFrameCounter), (std::vector<u32>{32, 172})) << what;
    if (c.asks_bounds) {
      EXPECT_EQ(sites(kSecond), (std::vector<u32>{176})) << what;
      EXPECT_EQ(sites(kInBounds), (std::vector<u32>{180})) << what;
    }
    if (c.acts) {
      EXPECT_EQ(sites(kCpuLevel), (std::vector<u32>{188, 188, 188, 188})) << what;
      EXPECT_EQ(sites(kFlagBit4), (std::vector<u32>{192, 192, 192, 192})) << what;
    }
  }
}

// Frame 880 with a player out of view would make stage 2 act, so silence here comes from the stage
// alone. 0x80 and 0xFF would be negative as signed bytes and must not pass for a low stage.
TEST_F(OpeningDemo, AnyOtherStageDoesNothing) {
  for (u8 s : {3, 0x80, 0xFF}) {
    frame = 880;
    in_bounds = 0;
    f.set_u8(kStage, s);
    reset();
    f.call(kProc);
    EXPECT_EQ(calls.size(), 2u) << int(s);
    EXPECT_EQ(stage(), s);
  }
}

// A whole demo with the players always in view: three changes at 400, 640
// and 880, the end on the first frame after 1199.
TEST_F(OpeningDemo, AWholeDemo) {
  // The install clears the stage, which the loop below then leaves to the proc.
  f.call(kInstall);
  std::vector<u32> standard_at, ends_at;
  std::vector<std::pair<u32, u8>> stages;
  u8 last = stage();
  // The loop counter is the fixture's own field, so the frame stub reports it directly.
  for (frame = 0; frame <= 1210; ++frame) {
    reset();
    f.call(kProc);
    if (stage() != last) stages.push_back({frame, stage()});
    last = stage();
    // The change at 880 does not touch the stage byte, so it is found by the kStandard call.
    if (!f.calls_to(kStandard).empty()) standard_at.push_back(frame);
    if (!f.calls_to(kSceneEnd).empty()) ends_at.push_back(frame);
  }
  EXPECT_EQ(stages, (std::vector<std::pair<u32, u8>>{{400, 1}, {640, 2}}));
  EXPECT_EQ(standard_at, (std::vector<u32>{880}));
  // The frames from 1200 to 1210 keep running after the end was asked for, so the first entry is
  // the one checked.
  EXPECT_EQ(ends_at.front(), 1200u);
}

}  // namespace
}  // namespace gm_multi_man_opening_demo
}  // namespace korv::game::gm_multi_man_opening_demo_test
