// The touch-line answers of the five target-test stages that keep a
// parameter block: every joint and line kind against each unit's table of
// words, the joint and kind compared as whole signed words, the lines that
// make no call, the calls' frame and line, and the block as the set-up kept
// it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_target_test_touch_lines_test {
namespace stage_target_test_touch_lines_test {
namespace {

constexpr u32 kBlock = 0x80640000;
constexpr u32 kJointFromLine = 0x80056B6C, kLineKind = 0x80054C6C;

enum class Who { morvath, quenti, pirrow, saxil, fennow };

struct Answerer {
  Who who;
  const char* unit;
  u32 function, global, set_up;
};

constexpr Answerer kAnswerers[] = {
    {Who::morvath, "vantor/gr/grtmorvath", 0x802249B4, 0x804D6B18, 0x802246DC},
    {Who::quenti, "vantor/gr/grtquenti", 0x80220E5C, 0x804D6B00, 0x80220B84},
    {Who::pirrow, "vantor/gr/grtpirrow", 0x80220ACC, 0x804D6AF8, 0x802207F4},
    {Who::saxil, "vantor/gr/grtsaxil", 0x802224B4, 0x804D6B08, 0x802221DC},
    {Who::fennow, "vantor/gr/grtfennow", 0x802234F8, 0x804D6B10, 0x80223164},
};

// The block offset a single-kind line selects, from the units' tables.
std::optional<u32> by_kind(u32 kind, u32 k1, u32 k2, u32 k4, u32 k8) {
  switch (kind) {
    case 1:
      return k1;
    case 2:
      return k2;
    case 4:
      return k4;
    case 8:
      return k8;
    default:
      return std::nullopt;
  }
}

constexpr u32 kNoWord = ~0u;

struct Expected {
  bool asks_kind;
  std::optional<u32> offset;
};

Expected expected(Who who, i32 joint, u32 kind) {
  switch (who) {
    case Who::morvath:
      if (joint != 0) return {false, std::nullopt};
      {
        const auto o = by_kind(kind, kNoWord, 0x00, 0x04, 0x08);
        return {true, o == kNoWord ? std::nullopt : o};
      }
    case Who::quenti:
      if (joint != 1) return {false, std::nullopt};
      return {true, by_kind(kind, 0x00, 0x04, 0x08, 0x0C)};
    case Who::pirrow:
      if (joint != 0) return {false, std::nullopt};
      return {true, by_kind(kind, 0x00, 0x04, 0x08, 0x0C)};
    case Who::saxil:
      if (joint == 0) return {true, by_kind(kind, 0x00, 0x04, 0x0C, 0x08)};
      if (joint == 1) return {true, by_kind(kind, 0x10, 0x14, 0x1C, 0x18)};
      return {false, std::nullopt};
    case Who::fennow:
      if (joint == -1) return {false, std::nullopt};
      if (joint == 0 || joint == 1) return {true, 0x00};
      return {true, std::nullopt};
  }
  return {};
}

// The block's words: every offset its own value, high bits set.
u32 block_word(u32 offset) { return 0x8000A000u + offset; }

struct TargetTestTouchLines : ::testing::Test {
  testing::PortFixture f;
  u32 joint = 0, kind = 0;
  TargetTestTouchLines() {
    for (const Answerer& a : kAnswerers) f.register_unit(a.unit);
    for (u32 o = 0; o < 0x40; o += 4) f.set_u32(kBlock + o, block_word(o));
    f.stub(kJointFromLine, [this](rt::Cpu& c) {
      c.regs.gpr[3] = joint;
      c.regs.gpr[4] = 0x5A5A0004;
    });
    f.stub(kLineKind, [this](rt::Cpu& c) {
      c.regs.gpr[3] = kind;
      c.regs.gpr[4] = 0x5A5A0004;
    });
  }
  u32 answer(const Answerer& a, u32 line) {
    f.set_u32(a.global, kBlock);
    f.clear_calls();
    f.cpu().regs.gpr[3] = line;
    f.call(a.function);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(TargetTestTouchLines, EveryJointAndKindAgainstTheTables) {
  const u32 joints[] = {0xFFFFFFFF, 0, 1, 2, 3, 0x100, 0x101, 0x80000000, 0x80000001, 0xFFFFFFFE, 0x7FFFFFFF};
  std::vector<u32> kinds;
  for (u32 k = 0; k < 16; ++k) kinds.push_back(k);
  for (const u32 k : {0x10u, 0x12u, 0x14u, 0x18u, 0x101u, 0x80000002u, 0xFFFFFFF8u, 0xFFFFFFFFu}) kinds.push_back(k);
  for (const Answerer& a : kAnswerers) {
    for (const u32 j : joints) {
      for (const u32 k : kinds) {
        joint = j;
        kind = k;
        SCOPED_TRACE(::testing::Message() << a.unit << " joint 0x" << std::hex << j << " kind 0x" << k);
        const Expected e = expected(a.who, i32(j), k);
        EXPECT_EQ(answer(a, 0x2A), e.offset ? block_word(*e.offset) : 0u);
        std::vector<u32> calls;
        for (const auto& c : f.calls()) calls.push_back(c.target);
        std::vector<u32> expected_calls = {kJointFromLine};
        if (e.asks_kind) expected_calls.push_back(kLineKind);
        EXPECT_EQ(calls, expected_calls);
      }
    }
  }
}

TEST_F(TargetTestTouchLines, CallsTakeTheLineInTheirFrame) {
  for (const Answerer& a : kAnswerers) {
    for (const u32 line : {0u, 0x2Au, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu}) {
      joint = a.who == Who::quenti ? 1 : 0;
      kind = 2;
      SCOPED_TRACE(::testing::Message() << a.unit << " line 0x" << std::hex << line);
      answer(a, line);
      ASSERT_EQ(f.calls().size(), 2u);
      for (const auto& c : f.calls()) {
        EXPECT_EQ(c.arg(3), line);
        EXPECT_EQ(c.sp, testing::kStackTop - 0x18);
      }
      EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
}

TEST_F(TargetTestTouchLines, NoLineAnswersZeroWithoutACall) {
  for (const Answerer& a : kAnswerers) {
    joint = a.who == Who::quenti ? 1 : 0;
    kind = 1;
    const mem::WriteLog log = [&] {
      f.set_u32(a.global, kBlock);
      f.clear_calls();
      f.cpu().regs.gpr[3] = 0xFFFFFFFF;
      return f.call(a.function);
    }();
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << a.unit;
    EXPECT_TRUE(f.calls().empty()) << a.unit;
    // Nothing outside the frame is written.
    for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x18) << a.unit;
  }
}

// The word is the block's at the time of the answer: a block changed while
// the kind is asked answers its new word.
TEST_F(TargetTestTouchLines, WordReadWhenAnswering) {
  for (const Answerer& a : kAnswerers) {
    joint = a.who == Who::quenti ? 1 : 0;
    kind = 4;
    const u32 offset = *expected(a.who, i32(joint), kind).offset;
    f.stub(kLineKind, [&](rt::Cpu& c) {
      rt::write32(c, kBlock + offset, 0x0BADF00D);
      c.regs.gpr[3] = kind;
    });
    EXPECT_EQ(answer(a, 7), 0x0BADF00Du) << a.unit;
    f.set_u32(kBlock + offset, block_word(offset));
  }
}

// The unit's own set-up keeps the block its stage core hands out, and the
// answers come from that block.
TEST_F(TargetTestTouchLines, AnswersFromTheBlockTheSetUpKept) {
  constexpr u32 kKept = 0x80680000;
  for (u32 o = 0; o < 0x20; o += 4) f.set_u32(kKept + o, 0x0C000000 + o);
  f.stub(0x801C49F8, [](rt::Cpu& c) { c.regs.gpr[3] = kKept; });
  for (const u32 s : {0x801C39C0u, 0x801C3BB4u, 0x801C4210u, 0x801C42ACu}) f.stub(s);
  for (const Answerer& a : kAnswerers) {
    SCOPED_TRACE(a.unit);
    // The creator's index-by-index steps are the template's; here it only
    // has to return.
    const u32 creator = a.set_up + 0xA8;
    f.stub(creator);
    plant_calls(f, a.set_up, {0x801C49F8, creator, creator, creator, 0x801C39C0, 0x801C3BB4, 0x801C4210, 0x801C42AC});
    f.set_u32(a.global, 0);
    f.call(a.set_up);
    EXPECT_EQ(rt::read32(f.cpu(), a.global), kKept);
    joint = a.who == Who::quenti ? 1 : 0;
    kind = 8;
    f.clear_calls();
    f.cpu().regs.gpr[3] = 5;
    f.call(a.function);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x0C000000 + *expected(a.who, i32(joint), kind).offset);
  }
}

}  // namespace
}  // namespace stage_target_test_touch_lines_test
}  // namespace korv::game::stage_target_test_touch_lines_test
