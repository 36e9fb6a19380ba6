// The second boss's entrance camera sequence in lockstep against guest code
// written from its steps, each stage's handler where the stage table points:
// every stage's camera calls with their return addresses and arguments, the
// waits on the camera move and on the timer (a timer at 0 wraps and waits),
// the opponent's player index cut to its low byte or 0 with no opponent, and
// the stages above 9, compared unsigned, that do nothing.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_skarrum_entrance_camera_lockstep();

namespace korv::game::skarrum_entrance_camera_lockstep_test {
namespace skarrum_entrance_camera_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kSequence = 0x8015B2C0, kStageTable = 0x803D4998;
// The index is the stage number. The constructor writes these addresses into the guest's stage
// table, through which the sequence picks its handler.
constexpr u32 kHandlers[10] = {0x8015B2FC, 0x8015B35C, 0x8015B390, 0x8015B3B8, 0x8015B3EC,
                               0x8015B404, 0x8015B43C, 0x8015B46C, 0x8015B4AC, 0x8015B4BC};
constexpr u32 kParameters = 0x804DA198;  // twelve singles up to 0x804DA1C8
constexpr u32 kGObj = 0x80A00000, kFp = 0x80A10000;
constexpr u32 kOpponentSlot = 0x00, kPlayerIndexSlot = 0x04, kMoveDoneSlot = 0x08;

constexpr u32 FindNearest = 0x8008627C, PlayerIndex = 0x80086BE0;
constexpr u32 Subject = 0x8002E6FC, Follow = 0x8002E948, Pitch = 0x8002EB5C, Zoom = 0x8002EC7C;
constexpr u32 Distance = 0x8002ED9C, Angle = 0x8002EEC8, Apply = 0x8002EF14, Duration = 0x8002F0E4;
constexpr u32 MoveDone = 0x8002F260, Release = 0x8002F274, Standard = 0x8002F474;

struct Bench {
  Bench() {
    bench.load(guest_code_skarrum_entrance_camera_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumgrabunk1b174");
    bench.register_port(FindNearest, si::answering<FindNearest, 2, kOpponentSlot>, rt::return_kind::r3);
    bench.register_port(PlayerIndex, si::answering<PlayerIndex, 1, kPlayerIndexSlot>, rt::return_kind::r3);
    bench.register_port(MoveDone, si::answering<MoveDone, 0, kMoveDoneSlot>, rt::return_kind::r3);
    bench.register_port(Subject, si::logged<Subject, 1, 0>, rt::return_kind::none);
    bench.register_port(Follow, si::logged<Follow, 1, 0>, rt::return_kind::none);
    bench.register_port(Duration, si::logged<Duration, 1, 0>, rt::return_kind::none);
    bench.register_port(Pitch, si::logged<Pitch, 0, 1>, rt::return_kind::none);
    bench.register_port(Zoom, si::logged<Zoom, 0, 1>, rt::return_kind::none);
    bench.register_port(Distance, si::logged<Distance, 0, 1>, rt::return_kind::none);
    bench.register_port(Angle, si::logged<Angle, 0, 1>, rt::return_kind::none);
    bench.register_port(Apply, si::logged<Apply, 0, 0>, rt::return_kind::none);
    bench.register_port(Release, si::logged<Release, 0, 0>, rt::return_kind::none);
    bench.register_port(Standard, si::logged<Standard, 0, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    for (u32 i = 0; i < 10; ++i) rt::write32(c, kStageTable + 4 * i, kHandlers[i]);
    // Distinct parameters, so that a swapped one shows.
    for (u32 i = 0; i < 13; ++i) si::put_single(c, kParameters + 4 * i, 100.0f + 1.25f * f32(i));
    // The object and the fighter point at each other, so either can be reached from the other.
    rt::write32(c, kGObj + 0x2C, kFp);
    rt::write32(c, kFp, kGObj);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Sets all three answers together, so nothing is left over from the previous case.
  void answers(u32 opponent, u32 index, u32 move_done) {
    rt::write32(cpu(), si::kAnswers + kOpponentSlot, opponent);
    rt::write32(cpu(), si::kAnswers + kPlayerIndexSlot, index);
    rt::write32(cpu(), si::kAnswers + kMoveDoneSlot, move_done);
  }
  // Prepares one call from scratch: stage, timer, an empty log and a distinct pattern in r14 to
  // r31, such as 0x0E0E0E0E in r14. The calling convention requires those registers to survive a
  // call, so a clobbered or swapped one becomes visible.
  void check(const std::string& what, u32 stage, u32 timer) {
    rt::write32(cpu(), kFp + 0x2340, stage);
    rt::write32(cpu(), kFp + 0x2348, timer);
    rt::write32(cpu(), si::kLog, 0);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    testing::expect_clean_check(bench, counts, what, kSequence, {kGObj});
  }
  u32 stage() { return rt::read32(cpu(), kFp + 0x2340); }
  u32 timer() { return rt::read32(cpu(), kFp + 0x2348); }
  u32 calls() { return rt::read32(cpu(), si::kLog); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(SkarrumEntranceCameraLockstep, EachStageMakesItsCallsAndMovesOn) {
  Bench b;
  struct Case {
    const char* what;
    u32 stage, timer, opponent, index, move_done;
    u32 next_stage, next_timer, calls;
  };
  // The hold stages lower the timer first and then compare it with 0, so 1 runs out at once, while
  // 0 becomes 0xFFFFFFFF and keeps waiting. The move-done values 0x100 and 0x80000000 show that
  // the whole word counts, not just its low byte. Stage 4 ignores the 9 it is given and starts at
  // 120. With no opponent there is one call fewer, because the player index is not asked for.
  const Case cases[] = {
      {"opponent's index cut to its low byte", 0, 77, 0x80AB0000, 0xFFFFFF83, 0, 1, 77, 9},
      {"no opponent: player 0", 0, 77, 0, 5, 0, 1, 77, 8},
      {"follow move under way", 1, 0, 0, 0, 0, 1, 0, 1},
      {"follow after the move", 1, 0, 0, 0, 1, 2, 0, 4},
      {"zoom move under way", 2, 0, 0, 0, 0, 2, 0, 1},
      {"zoom after the move", 2, 0, 0, 0, 0x100, 3, 0, 3},
      {"close-up move under way", 3, 0, 0, 0, 0, 3, 0, 1},
      {"close-up after the move", 3, 0, 0, 0, 0x80000000, 4, 0, 5},
      {"release and start the timer", 4, 9, 0, 0, 0, 5, 120, 1},
      {"first hold, timer running", 5, 120, 0, 0, 0, 5, 119, 0},
      {"first hold, timer out", 5, 1, 0, 0, 0, 6, 30, 3},
      {"first hold, timer at 0 wraps", 5, 0, 0, 0, 0, 5, 0xFFFFFFFF, 0},
      {"second hold, timer out", 6, 1, 0, 0, 0, 7, 30, 2},
      {"third hold, timer running", 7, 2, 0, 0, 0, 7, 1, 0},
      {"third hold, timer out", 7, 1, 0, 0, 0, 8, 50, 4},
      {"second release, timer kept", 8, 50, 0, 0, 0, 9, 50, 1},
      {"last wait, timer running", 9, 50, 0, 0, 0, 9, 49, 0},
      {"last wait, timer out", 9, 1, 0, 0, 0, 10, 0, 1},
      {"finished", 10, 1, 0, 0, 0, 10, 1, 0},
      {"past the table", 11, 1, 0, 0, 0, 11, 1, 0},
      {"a negative stage is large unsigned", 0x80000000, 1, 0, 0, 0, 0x80000000, 1, 0},
      {"all ones", 0xFFFFFFFF, 1, 0, 0, 0, 0xFFFFFFFF, 1, 0},
  };
  for (const Case& k : cases) {
    b.answers(k.opponent, k.index, k.move_done);
    b.check(k.what, k.stage, k.timer);
    // The results are checked against fixed numbers as well, so an error shared by the guest code
    // and the port would still be caught.
    EXPECT_EQ(b.stage(), k.next_stage) << k.what;
    EXPECT_EQ(b.timer(), k.next_timer) << k.what;
    EXPECT_EQ(b.calls(), k.calls) << k.what;
  }
}

// The whole timeline from stage 0, the second and third camera moves taking
// one extra frame each.
TEST(SkarrumEntranceCameraLockstep, TheTimelineEndsWithTheStandardCamera) {
  Bench b;
  u32 frames = 0;
  rt::write32(b.cpu(), kFp + 0x2340, 0);
  rt::write32(b.cpu(), kFp + 0x2348, 0);
  bool move_done = false;
  // The limit of 400 frames ends the loop if the sequence gets stuck; a correct run needs 238.
  while (rt::read32(b.cpu(), kFp + 0x2340) != 10 && frames < 400) {
    const u32 stage = rt::read32(b.cpu(), kFp + 0x2340);
    // Stages 1 to 3 flip the answer each frame. It is false after stage 0, so stage 1 sees true at
    // once and takes one frame. Stages 2 and 3 each start from true, so they see false first and
    // then true, two frames each.
    move_done = stage >= 1 && stage <= 3 ? !move_done : false;
    b.answers(0x80AB0000, 2, move_done ? 1 : 0);
    rt::write32(b.cpu(), si::kLog, 0);
    for (u32 r = 14; r < 32; ++r) b.cpu().regs.gpr[r] = 0x01010101 * r;
    // The bench is called directly because check() would overwrite the stage and timer, which have
    // to carry over from frame to frame here.
    testing::expect_clean_check(b.bench, b.counts, "timeline", kSequence, {kGObj});
    ++frames;
  }
  EXPECT_EQ(rt::read32(b.cpu(), kFp + 0x2340), 10u);
  // The terms are the frames spent in stages 0 to 9 in order. The 50 set at the end of stage 7
  // passes through stage 8 unchanged and is used up in stage 9, for a total of 238.
  EXPECT_EQ(frames, 1u + 1 + 2 + 2 + 1 + 120 + 30 + 30 + 1 + 50);
}

}  // namespace
}  // namespace skarrum_entrance_camera_lockstep_test
}  // namespace korv::game::skarrum_entrance_camera_lockstep_test
