// The inline joint accessors that ports of many units share: which words
// they read, how often and in what order, and what they answer. The joint
// lies in the hardware window, so that every read shows in the fixture's
// hardware log and is answered from a list.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/shared/jobj_accessors.h"
#include "sub11_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

constexpr u32 kJoint = 0xCC001000;

std::string read_of(u32 addr) { return fmt::format("read {:08X} 4", addr); }

TEST(JObjAccessors, TheNullTestingOnesAnswerZeroForZeroWithoutARead) {
  testing::PortFixture f;
  EXPECT_EQ(jobj_child_or_null(f.cpu(), 0), 0u);
  EXPECT_EQ(jobj_parent_or_null(f.cpu(), 0), 0u);
  EXPECT_EQ(next_or_null(f.cpu(), 0), 0u);
  EXPECT_TRUE(f.mmio_log.empty());
}

TEST(JObjAccessors, EachPointerAccessorMakesOneWordReadAtItsOffset) {
  struct Case {
    const char* name;
    u32 (*fn)(rt::Cpu&, u32);
    u32 offset;
  };
  const Case cases[] = {
      {"child or null", jobj_child_or_null, 0x10},
      {"parent or null", jobj_parent_or_null, 0x0C},
      {"next or null", next_or_null, 0x08},
      {"child", jobj_child, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    f.mmio_answers = {0x80654320, 0x11111111};
    EXPECT_EQ(c.fn(f.cpu(), kJoint), 0x80654320u);
    EXPECT_EQ(f.mmio_log, (std::vector<std::string>{read_of(kJoint + c.offset)}));
  }
}

TEST(JObjAccessors, ChildAndTheDirtyTestReadThroughANullJoint) {
  testing::PortFixture f;
  EXPECT_NE(korv::testing::fatal_text_of([&] { jobj_child(f.cpu(), 0); }).find("0x00000010"), std::string::npos);
  EXPECT_NE(korv::testing::fatal_text_of([&] { jobj_mtx_dirty_flag(f.cpu(), 0); }).find("0x00000014"),
            std::string::npos);
}

TEST(JObjAccessors, TheDirtyFlagReadsTheFlagsOnceForAUserMatrixElseTwiceAndTestsTheSecondRead) {
  struct Case {
    const char* name;
    std::vector<u32> reads;  // the flag words the reads see, in turn
    bool dirty;
    u32 reads_made;
  };
  const Case cases[] = {
      {"user matrix, dirty bit set", {0x00800040}, false, 1},
      {"user matrix alone", {0x00800000}, false, 1},
      {"dirty", {0x00000040, 0x00000040}, true, 2},
      {"clean", {0x00000000, 0x00000000}, false, 2},
      {"every other bit", {0xFF7FFFBF, 0xFF7FFFBF}, false, 2},
      {"the second read decides: set", {0x00000000, 0x00000040}, true, 2},
      {"the second read decides: clear", {0x00000040, 0x00000000}, false, 2},
      {"the second read's user bit is not tested", {0x00000040, 0x00800040}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    f.mmio_answers = c.reads;
    EXPECT_EQ(jobj_mtx_dirty_flag(f.cpu(), kJoint), c.dirty);
    EXPECT_EQ(f.mmio_log, std::vector<std::string>(c.reads_made, read_of(kJoint + 0x14)));
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
