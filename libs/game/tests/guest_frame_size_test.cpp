// The frame sizes ports read from their own guest prologues: read on a
// function's first call and kept for the run of the Cpu that read them.
#include <gtest/gtest.h>

#include <memory>

#include "game/shared/guest_frame_size.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

namespace korv::game::guest_frame_size_test {
namespace {

constexpr u32 kStwu = 0x94210000;  // stwu r1, d(r1)
constexpr u32 kBlr = 0x4E800020;
constexpr u32 kMflr = 0x7C0802A6;

void write_code(rt::Cpu& cpu, u32 at, std::initializer_list<u32> words) {
  for (const u32 w : words) {
    rt::write32(cpu, at, w);
    at += 4;
  }
}

TEST(GuestFrameSize, ReadsThePrologueOnceAndKeepsItsSize) {
  struct Case {
    const char* name;
    std::initializer_list<u32> code;
    u32 size;
  };
  const Case cases[] = {
      {"a frame opened third", {kMflr, 0x90010004, kStwu | 0xFFD0}, 0x30},
      {"the largest frame", {kStwu | 0x8000}, 0x8000},
      {"a return before any frame", {kMflr, kBlr, kStwu | 0xFFE0}, 8},
      {"no frame in eight words", {0, 0, 0, 0, 0, 0, 0, 0, kStwu | 0xFFE0}, 8},
  };
  auto cpu = rt::new_cpu();
  u32 function = 0x80010000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    function += 0x100;
    write_code(*cpu, function, c.code);
    EXPECT_EQ(guest_frame_size(*cpu, function), c.size);
    // Kept: a later change of the code is not read again.
    write_code(*cpu, function, {kStwu | 0xFF00});
    EXPECT_EQ(guest_frame_size(*cpu, function), c.size);
  }
  // Another Cpu reads its own memory.
  auto other = rt::new_cpu();
  EXPECT_EQ(guest_frame_size(*other, 0x80010100), 8u);
}

// Outside the code range of the call path's tables nothing is kept: each call
// reads the prologue as it is, and an unreadable one stops every time.
TEST(GuestFrameSize, OutsideTheCodeRangeEachCallReadsThePrologue) {
  auto cpu = rt::new_cpu();
  constexpr u32 kFar = 0x80500000;
  write_code(*cpu, kFar, {kStwu | 0xFFF0});
  EXPECT_EQ(guest_frame_size(*cpu, kFar), 0x10u);
  write_code(*cpu, kFar, {kStwu | 0xFFE0});
  EXPECT_EQ(guest_frame_size(*cpu, kFar), 0x20u);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(korv::testing::fatal_text_of([&] { guest_frame_size(*cpu, 0x7FFFFFF0); }),
              "unmapped read of 4 bytes at 0x7FFFFFF0");
}

}  // namespace
}  // namespace korv::game::guest_frame_size_test
