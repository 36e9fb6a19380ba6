// The CPU player's block-dispatched behaviour modes entered in the middle:
// a callee that leaves by a jump into the caller's code sends the port on
// at the block there, with the registers as the jump leaves them (the core
// step at several of its rows, the close-in mode at its core-step block,
// the stage-situation frame after its last blast-zone call); a jump to an
// address that is none of the port's blocks stops the run.
#include "cpu_decision_fixture.h"

#include <fmt/format.h>

#include "rt/call.h"
#include "testing/fatal_text.h"

namespace korv::game::cpu_player_test::mode_block_entries {
namespace {

constexpr u32 kCore = 0x800ADE48, kCloseIn = 0x800B04DC, kSituationFrame = 0x800AE7AC;
constexpr u32 kCheckFloor = 0x8004F008, kClaimed = 0x800A1B38;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kWatch = 0x8016C75C, kRandf = 0x80380528, kRelease = 0x800B4A78;
constexpr u32 kGrabbing = 0x800A3180, kCliff = 0x800A2C80, kAttackChoice = 0x800BB9B4, kWindow = 0x800A5ACC;
constexpr u32 kTest3 = 0x800B9CBC, kTest2 = 0x800B8A9C, kApproach = 0x800B732C, kTest13 = 0x800A3710;
constexpr u32 kItemTest = 0x800A5980, kRequestOk = 0x800A3554;
constexpr u32 kChooseTarget = 0x800A4BEC, kItemSearch = 0x800A5F4C, kItemSearchAny = 0x800A61D8;
constexpr u32 kAttackItem = 0x800A648C, kSpotNear = 0x800A6700, kWaypoints = 0x800A1CC4;
constexpr u32 kStageCode = 0x800A8210, kSpotToward = 0x800A6FC4, kToFighter = 0x800A75DC;

// The core step's calls in the order of its guest code: the two probes
// with their line tests, the four zones, the watched word twice, the two
// draws, then the rows with the release of each entered mode.
const std::vector<u32> kCoreCode = {
    kCheckFloor, kClaimed, kLeft,    kRight,        kBottom,  kTop,          kCheckFloor, kClaimed,  kWatch,
    kWatch,      kRandf,   kRandf,   kRelease,      kRelease, kRelease,      kRelease,    kRelease,  kGrabbing,
    kRelease,    kCliff,   kRelease, kRelease,      kRelease, kAttackChoice, kWindow,     kAttackChoice,
    kRelease,    kTest3,   kRelease, kTest2,        kRelease, kApproach,     kTest13,     kItemTest, kRequestOk};
const std::vector<u32> kCloseInCode = {kChooseTarget, kItemSearchAny, kAttackItem, kSpotNear, kWaypoints, kCore};
const std::vector<u32> kSituationFrameCode = {kChooseTarget, kItemSearch, kAttackItem, kStageCode,
                                              kLeft,         kRight,      kBottom,     kTop,
                                              kSpotToward,   kWaypoints,  kToFighter,  kCore};

// The block after the n-th planted call.
constexpr u32 after_call(u32 function, u32 n) { return function + 4 * (n + 1); }

struct CpuModeBlockEntries : CpuPlayerFixture {
  // The callee that leaves by a jump to jump_to, r3 = jump_r3 and f1 =
  // jump_f1; the callee-saved registers it leaves as they were.
  void jump_from(u32 callee) {
    stubbed[callee] = true;
    f.stub(callee, [this](rt::Cpu& c) {
      c.regs.gpr[3] = jump_r3;
      c.regs.fpr[1] = {jump_f1, jump_f1};
      rt::set_pending_jump(c, jump_to);
    });
  }
  u32 jump_to = 0, jump_r3 = 0;
  f64 jump_f1 = 0.0;
};

TEST_F(CpuModeBlockEntries, CoreStepGoesOnAtTheRowItIsSentTo) {
  const struct {
    const char* what;
    u32 call;  // the planted call the block follows
    u32 r3;
    u32 requested;
    u32 result, mode;
  } cases[] = {
      {"after the ledge test that applies: mode 13 taken", 32, 1, 0, 1, 13},
      {"after the ledge test that does not, nothing requested", 32, 0, 0, 0, 0},
      {"after the release of the fourth entry: mode 5", 15, 0, 0, 1, 5},
      {"after the release of the last entry: mode 2", 30, 0, 0, 1, 2},
      {"after the requested mode's test that agrees", 34, 1, 21, 1, 21},
      {"after the requested mode's test that refuses", 34, 0, 21, 0, 0},
  };
  jump_from(kCheckFloor);
  plant(kCore, kCoreCode);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    jump_to = after_call(kCore, c.call);
    jump_r3 = c.r3;
    f.set_u32(kFighter + 0x1AA0, 0);
    f.set_u32(kFighter + 0x1AA8, c.requested);
    f.set_u32(kFighter + 0x1AE4, 0x5A5A5A5A);
    const u32 sp = f.cpu().regs.gpr[1];
    run(kCore);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(word(kFighter + 0x1AA0), c.mode);
    // Nothing of the blocks jumped over ran: no other call, no distance.
    EXPECT_EQ(targets(), (std::vector<u32>{kCheckFloor}));
    EXPECT_EQ(word(kFighter + 0x1AE4), 0x5A5A5A5Au);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

TEST_F(CpuModeBlockEntries, CloseInModeGoesOnAtItsCoreStep) {
  jump_from(kChooseTarget);
  plant(kCloseIn, kCloseInCode);
  jump_to = after_call(kCloseIn, 4);
  jump_r3 = kOther;
  f.set_u32(kFighter + 0x1ACC, 0x77);
  f.cpu().regs.gpr[31] = 0x31313131;
  run(kCloseIn);
  EXPECT_EQ(targets(), (std::vector<u32>{kChooseTarget, kCore}));
  // The core step has the fighter from the register the prologue set.
  EXPECT_EQ(f.calls_to(kCore)[0].arg(3), kFighter);
  // The target's store lay in the block jumped over.
  EXPECT_EQ(word(kFighter + 0x1ACC), 0x77u);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
}

TEST_F(CpuModeBlockEntries, StageSituationFrameGoesOnAfterTheLastZone) {
  jump_from(kChooseTarget);
  plant(kSituationFrame, kSituationFrameCode);
  jump_to = after_call(kSituationFrame, 7);
  // The top zone in f1; the centre's x and the bottom zone where the
  // guest code keeps them over the calls, in registers that the blocks
  // jumped over would have set and that nothing before the jump changes.
  jump_f1 = 100.0;
  f.set_f32(kFighter + 0xB0, 5.0f);
  f.set_f32(kFighter + 0xB4, 2.0f);
  f.set_f32(constant::zero, 0.25f);
  f.cpu().regs.fpr[31] = {-20.0, 2.5};
  f.cpu().regs.fpr[30] = {-40.0, 4.5};
  run(kSituationFrame, kFighter, 0x81000000, static_cast<u32>(-1));
  EXPECT_EQ(targets(), (std::vector<u32>{kChooseTarget, kSpotToward, kToFighter, kCore}));
  const testing::StubCall spot = f.calls_to(kSpotToward)[0];
  // (-20 - 5, 0.5 x (100 - 40) - 2, Z).
  EXPECT_EQ(rt::read32(f.cpu(), spot.arg(5)), bits(-25.0f));
  EXPECT_EQ(rt::read32(f.cpu(), spot.arg(5) + 4), bits(28.0f));
  EXPECT_EQ(rt::read32(f.cpu(), spot.arg(5) + 8), bits(0.25f));
  // The caller's floats are still there at the return.
  EXPECT_EQ(f.cpu().regs.fpr[31].ps0, -20.0);
  EXPECT_EQ(f.cpu().regs.fpr[30].ps0, -40.0);
}

TEST_F(CpuModeBlockEntries, AJumpToNoBlockStops) {
  const struct {
    u32 function;
    const char* name;
    u32 jumper;
    const std::vector<u32>& code;
  } cases[] = {
      {kCore, "ftCo_800ADE48", kCheckFloor, kCoreCode},
      {kCloseIn, "ftCo_800B04DC", kChooseTarget, kCloseInCode},
      {kSituationFrame, "ftCo_800AE7AC", kChooseTarget, kSituationFrameCode},
  };
  jump_from(kCheckFloor);
  jump_from(kChooseTarget);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plant(c.function, c.code);
    // Past the planted code's blr: inside the function, but no block.
    jump_to = c.function + 4 * u32(c.code.size()) + 8;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { run(c.function); }),
              fmt::format("internal error: entered unreachable code: {}: no block at {:#x}", c.name, jump_to));
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_test::mode_block_entries
