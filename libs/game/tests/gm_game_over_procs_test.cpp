// The game-over scene's procs on the port fixture, over the guest code of the
// scene's lockstep test (so that every call site is where that code has it):
// the score text's stores, the prompt's stores around its sounds, the end
// requests before their results, and the whole scene played frame by frame
// with the ported entry, procs and helpers, through a continue and through an
// unpayable game over, then the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared outside the namespaces because the function is a global one; inside them this would
// name a different function and fail to link.
const korv::testing::GuestCode& guest_code_gm_game_over_lockstep();

namespace korv::game::gm_game_over_procs_test {
namespace {

constexpr u32 kScoreText = 0x8019F1D0, kPrompt = 0x8019F2D4, kThirdProc = 0x8019F6EC, kMainProc = 0x8019F810;
constexpr u32 kEnter = 0x801A0A10, kExit = 0x801A0B18, kBuilder = 0x8019F9C4;
// kState is the scene's record, which the procs share: the entry fills it, the procs advance it
// and the exit reads the results from it.
constexpr u32 kState = 0x80479A98, kPads = 0x804C20BC;
// These are used as pairs of words: a joint pointer at +0 and, for those with a clock, its frame
// count at +4. The tests set a clock to jump to a chosen moment.
constexpr u32 kLoop = 0x804D66B0, kTrophy = 0x804D66B8, kOptionA = 0x804D66C0, kOptionB = 0x804D66C8,
              kEnding = 0x804D66D0, kTimed = 0x804D66E0, kFree = 0x804D66E8;
constexpr u32 kReqAnim = 0x8036F8BC, kAnim = 0x80370928, kSetFlags = 0x80371D00, kClearFlags = 0x80371F00,
              kSetFlagsAll = 0x80371D9C, kMatReq = 0x80362E98, kMatAnim = 0x803630FC, kMenuSound = 0x80024030,
              kMusic = 0x80023F28, kSound = 0x800237A8, kRumble = 0x80167858, kTick = 0x80168F2C, kEnd = 0x801A4B60,
              kClear = 0x803A7664, kPrint = 0x803A6B98, kStopAll = 0x800236DC, kRelease = 0x80016EFC;
constexpr u32 kGObj = 0x80C00000, kData = 0x80A80000;

struct GameOverProcs : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_19EF");
    const korv::testing::GuestCode& code = guest_code_gm_game_over_lockstep();
    // The image goes in at its own base address, since the calls are found by where they stand in
    // it.
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    for (const u32 c : {kReqAnim, kAnim, kSetFlags, kClearFlags, kSetFlagsAll, kMatReq, kMatAnim, kMenuSound, kMusic,
                        kSound, kRumble, kTick, kEnd, kClear, kPrint, kStopAll, kRelease})
      f.stub(c);
    // The option joints' materials, the counter and the models' joints.
    f.set_u32(kOptionA, 0x80C50000);
    // The procs follow pointers, so each link must lead to mapped memory: joint +0x18 to
    // 0x80C50100, then +0x08 to 0x80C50A00. Option b gets its own chain, so the two can't be
    // confused.
    f.set_u32(0x80C50000 + 0x18, 0x80C50100);
    f.set_u32(0x80C50100 + 0x08, 0x80C50A00);
    f.set_u32(kOptionB, 0x80C60000);
    f.set_u32(0x80C60000 + 0x18, 0x80C60100);
    f.set_u32(0x80C60100 + 0x08, 0x80C60B00);
    f.set_u32(kState + 0x28, kGObj);
    f.set_u32(kGObj + 0x28, 0x80C00100);
    f.set_u32(0x80C00100 + 0x10, 0x80C00200);
    f.set_u32(0x80C00200 + 0x08, 0x80C00300);
    // Ten pointers fill +0x2C to +0x53 and the three below follow directly from +0x54, ending at
    // +0x5F, just before the paying byte at +0x60.
    for (u32 i = 0; i < 10; ++i) f.set_u32(kState + 0x2C + 4 * i, 0x80C01000 + 0x100 * i);
    for (u32 j = 0; j < 3; ++j) f.set_u32(kState + 0x54 + 4 * j, 0x80C02000 + 0x100 * j);
    f.set_u32(kState + 0x24, 0x80C70200);
    f.set_u32(kLoop, 0x80C03000);
    f.set_u32(kEnding, 0x80C03100);
    f.set_u32(kTimed, 0x80C03200);
    f.set_u32(kTrophy, 0x80C03300);
    f.set_u32(kFree, 0x80C03400);
    // 0x80C10000 is the object passed in r3 to the third model's proc. Its joint is the same one
    // as kTimed's.
    f.set_u32(0x80C10000 + 0x28, 0x80C03200);
  }
  std::vector<u32> args_of(u32 target, u32 reg) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

TEST_F(GameOverProcs, ScoreTextStoresTheTerminatorFirstThenTheDigitsFromTheLast) {
  struct Case {
    u32 score;
    std::vector<std::string> expected;  // offsets from the buffer at r1 + 8
  };
  // Zero is the exception to the order: its digit is stored first and the terminator second. For
  // 1204 the terminator goes to +4, then 4, 0, 2, 1 fill +3 down to +0. The largest value must
  // read as unsigned and needs ten digits plus the terminator, 11 bytes.
  const Case cases[] = {
      {0, {"+0=30", "+1=00"}},
      {5, {"+1=00", "+0=35"}},
      {1204, {"+4=00", "+3=34", "+2=30", "+1=32", "+0=31"}},
      {4294967295,
       {"+A=00", "+9=35", "+8=39", "+7=32", "+6=37", "+5=36", "+4=39", "+3=34", "+2=39", "+1=32", "+0=34"}},
  };
  for (const Case& k : cases) {
    f.set_u32(kState + 0x08, k.score);
    // The routine opens a 56-byte frame below the current r1 and its buffer starts 8 bytes into
    // it, so the address has to be worked out from r1 before the call.
    const u32 buffer = f.cpu().regs.gpr[1] - 56 + 8;
    const mem::WriteLog log = f.call(kScoreText);
    std::vector<std::string> got;
    // The log also holds the routine's other stores, such as those to its frame, so it is cut down
    // to the 12 buffer bytes.
    for (const auto& w : log)
      if (w.addr >= buffer && w.addr < buffer + 12) got.push_back(fmt::format("+{:X}={:02X}", w.addr - buffer, w.data[0]));
    EXPECT_EQ(got, k.expected) << k.score;
  }
}

TEST_F(GameOverProcs, PromptStoresAroundItsSounds) {
  std::vector<std::vector<u32>> seen;  // state, paying, coins, option b's frame at each menu sound
  // The record is read while the sound call is in progress, which separates stores made before it
  // from stores made after it.
  f.stub(kMenuSound, [&](rt::Cpu& c) {
    seen.push_back({rt::read8(c, kState), rt::read8(c, kState + 0x60), rt::read16(c, kState + 0x22),
                    rt::read32(c, kOptionB + 4)});
  });
  f.set_u8(kState, 1);
  f.set_u8(kState + 0x14, 1);
  f.set_u8(kState + 0x60, 0);
  // The cost, 2, differs from the counter at +0x1E, 9, to show which one is charged: 95 - 10 * 2 =
  // 75 coins and 9 - 2 = 7. Charging by the 9 would leave 5 coins.
  f.set_u16(kState + 0x1C, 2);
  f.set_u16(kState + 0x1E, 9);
  f.set_u16(kState + 0x22, 95);
  f.set_u32(kOptionB + 4, 80);
  f.cpu().regs.gpr[3] = 0x100;
  f.call(kPrompt);
  EXPECT_EQ(seen, (std::vector<std::vector<u32>>{{8, 0, 95, 80}})) << "state before the sound, the payment after";
  EXPECT_EQ(rt::read16(f.cpu(), kState + 0x22), 75u);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 0x1E), 7u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0x60), 1u);

  seen.clear();
  f.clear_calls();
  // The first press moved the state to 8, so the prompt has to be reopened. The paying byte and
  // the coins are left as they were, hence the 1 and 75 seen at the second sound.
  f.set_u8(kState, 1);
  // With 0 at +0x14 the press turns the offer down: nothing more is charged, and the game-over
  // music and voice follow the menu sound.
  f.set_u8(kState + 0x14, 0);
  f.set_u32(kOptionB + 4, 80);
  f.cpu().regs.gpr[3] = 0x1000;
  f.call(kPrompt);
  EXPECT_EQ(seen, (std::vector<std::vector<u32>>{{8, 1, 75, 80}}));
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == kMenuSound || c.target == kMusic || c.target == kSound) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kMenuSound, kMusic, kSound}));
  EXPECT_EQ(args_of(kSound, 3), std::vector<u32>{40003});
  EXPECT_EQ(args_of(kSound, 4), std::vector<u32>{127});
  EXPECT_EQ(args_of(kSound, 5), std::vector<u32>{64});
}

TEST_F(GameOverProcs, EndRequestsComeBeforeTheirResults) {
  std::vector<u32> continued_at_end;
  // This keeps the value of the result word at the moment the end is requested. The markers 0x77
  // and 0x66 prove that the result is stored after the request.
  f.stub(kEnd, [&](rt::Cpu& c) { continued_at_end.push_back(rt::read32(c, kState + 0x18)); });
  // State 10 with the ending clock at 690 is the last frame of a game over, so the main proc ends
  // the scene with result 0.
  f.set_u8(kState, 10);
  f.set_u32(kEnding + 4, 690);
  f.set_u32(kState + 0x18, 0x77);
  f.call(kMainProc);
  EXPECT_EQ(continued_at_end, std::vector<u32>{0x77});
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x18), 0u);

  // This is the paid ending: the score already equals its target at +0x0C and the count at +0x70
  // is 0, so the third proc ends the scene with result 1.
  f.set_u8(kState, 9);
  f.set_u32(kTimed + 4, 80);
  f.set_u32(kState + 0x08, 3);
  f.set_u32(kState + 0x0C, 3);
  f.set_u32(kState + 0x70, 0);
  f.set_u32(kState + 0x18, 0x66);
  f.cpu().regs.gpr[3] = 0x80C10000;
  f.call(kThirdProc);
  EXPECT_EQ(continued_at_end, (std::vector<u32>{0x77, 0x66}));
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x18), 1u);
}

// The scene as the scheduler runs it: the entry (its builder stood in, the
// builder's first values set as it leaves them), then the main proc and the
// third model's proc each frame until one of them asks for the end.
struct GameOverScenePlayed : GameOverProcs {
  u32 frames = 0, ends = 0;
  std::vector<u32> states;
  void enter(u32 score, u16 coins, u16 cost) {
    // The entry calls the builder last, so these values are laid over what the entry stored. The
    // pay option starts selected, and the ending clock starts at 590, which fixes the length of a
    // game over.
    f.stub(kBuilder, [cost](rt::Cpu& c) {
      rt::write8(c, kState + 0x14, 1);
      rt::write8(c, kState, 0);
      for (const u32 pair : {kLoop, kOptionA, kOptionB, kTimed}) rt::write32(c, pair + 4, 0);
      rt::write32(c, kEnding + 4, 590);
      rt::write32(c, kState + 0x70, cost);
      for (u32 k = 0; k < 3; ++k) rt::write32(c, kState + 0x64 + 4 * k, 0);
    });
    f.stub(kEnd, [this](rt::Cpu&) { ++ends; });
    // The input block must be filled before the entry runs, as the entry copies from it. In the
    // pair at +0x14, 2 is the port and 120 reaches the rumble calls as their second argument.
    f.set_u32(kData + 0x00, score);
    f.set_u32(kData + 0x08, 1);
    f.set_u32(kData + 0x10, 9);
    f.set_bytes(kData + 0x14, {2, 120});
    f.set_u16(kData + 0x16, cost);
    f.set_u16(kData + 0x18, coins);
    f.cpu().regs.gpr[3] = kData;
    f.call(kEnter);
  }
  // Frames until the end is asked for, pressing A on port 2 whenever the
  // prompt shows.
  void play() {
    // The limit of 2000 frames turns a scene that never asks for its end into a failed check on
    // ends rather than a hang.
    for (frames = 0; ends == 0 && frames < 2000; ++frames) {
      // The state is noted before the procs run, so state_frames counts the frames that began in a
      // state.
      const u8 state = rt::read8(f.cpu(), kState);
      states.push_back(state);
      // Pads are 68 bytes apart with the buttons read at +8. Port 2 holds 0x1000 outside the
      // prompt, and the intro still has to run its full length.
      for (u32 p = 0; p < 4; ++p) f.set_u32(kPads + 68 * p + 8, p == 2 && state == 1 ? 0x100 : 0x1000);
      f.cpu().regs.gpr[3] = 0x80C10000;
      f.call(kMainProc);
      // r3 is set again because the first call may have changed it.
      f.cpu().regs.gpr[3] = 0x80C10000;
      f.call(kThirdProc);
    }
  }
  u32 state_frames(u32 state) const { return u32(std::count(states.begin(), states.end(), state)); }
};

TEST_F(GameOverScenePlayed, PayingContinuesWithHalfTheScore) {
  // A cost of 3 takes 30 coins, so 35 are enough and 5 remain. The target is half of 480, and the
  // 240 between them sets the countdown's length.
  enter(480, 35, 3);
  play();
  EXPECT_EQ(ends, 1u);
  EXPECT_EQ(state_frames(0), 81u) << "the intro clock reaches 80, then the prompt opens";
  EXPECT_EQ(state_frames(1), 1u) << "A pressed in the first prompt frame";
  EXPECT_EQ(state_frames(8), 11u) << "90 to 100";
  EXPECT_EQ(state_frames(9), 120u) << "240 taken off 2 a frame; the third proc ends the frame it lands";
  EXPECT_EQ(f.calls_to(kTick).size(), 120u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x08), 240u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x70), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x18), 1u);
  EXPECT_EQ(args_of(kRumble, 6), (std::vector<u32>{10, 20}));
  EXPECT_EQ(args_of(kRumble, 3), (std::vector<u32>{2, 2}));
  EXPECT_EQ(args_of(kRumble, 4), (std::vector<u32>{120, 120}));
  EXPECT_EQ(args_of(kMenuSound, 3), std::vector<u32>{1});
  EXPECT_TRUE(f.calls_to(kSound).empty());
  // The units digit rolls back one step per five frames while the lamps go out.
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x64), 15u);

  f.clear_calls();
  f.cpu().regs.gpr[3] = kData;
  f.call(kExit);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x04), 240u);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x0C), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kData + 0x18), 5u);
}

TEST_F(GameOverScenePlayed, UnpayableShowsNoPromptAndEndsAfterTheEnding) {
  // One coin short of the 30 that a cost of 3 takes, so states 1 and 8 are skipped altogether.
  enter(1000, 29, 3);
  play();
  EXPECT_EQ(ends, 1u);
  EXPECT_EQ(state_frames(1), 0u);
  EXPECT_EQ(state_frames(8), 0u);
  EXPECT_EQ(state_frames(0), 51u) << "the third model's clock reaches 50 first";
  // Both ends count: a frame begins at 590 and another at 690, hence 101 rather than 100.
  EXPECT_EQ(state_frames(10), 101u) << "frames 590 to 690";
  EXPECT_EQ(args_of(kSound, 3), std::vector<u32>{40003});
  EXPECT_EQ(args_of(kMusic, 3), std::vector<u32>{32});
  EXPECT_TRUE(f.calls_to(kMenuSound).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x18), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kEnding + 4), 690u);

  f.cpu().regs.gpr[3] = kData;
  f.call(kExit);
  // Nothing is halved or charged without a continue: the exit hands back the full score and all 29
  // coins.
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x04), 1000u);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x0C), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kData + 0x18), 29u);
}

}  // namespace
}  // namespace korv::game::gm_game_over_procs_test
