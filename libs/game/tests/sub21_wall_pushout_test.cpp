// Wall push-out on the port fixture, both sides: the limit from a wall run
// lying wholly below or above the ECB, the strict tests against the best
// limit and the position, and the contact written only when the object moves.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// The GetTop and GetBottom entries and the two mpLib queries are replaced by stubs; the two mpColl
// functions are the code under test. The 0x80458810 and 0x804D entries are shared guest data.
constexpr u32 mpColl_800454A4_RightWall = 0x800454A4;
constexpr u32 mpColl_80046224_LeftWall = 0x80046224;
constexpr u32 mpLib_8004E398_LeftWall = 0x8004E398;
constexpr u32 mpLib_8004E684_RightWall = 0x8004E684;
constexpr u32 mpLeftWallGetTop = 0x80054584;
constexpr u32 mpLeftWallGetBottom = 0x800546E8;
constexpr u32 mpRightWallGetTop = 0x8005484C;
constexpr u32 mpRightWallGetBottom = 0x800549B0;
constexpr u32 mpColl_80458810 = 0x80458810;
constexpr u32 mpColl_804D6488 = 0x804D6488;
constexpr u32 mpColl_804D648C = 0x804D648C;
constexpr u32 mpColl_804D6490_max_x = 0x804D6490;
constexpr u32 mpColl_804D6494_line_id = 0x804D6494;
constexpr u32 mpColl_804D6498_flags = 0x804D6498;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// The query's answer for no line found.
constexpr u32 kNone = 0xFFFFFFFF;

struct Side {
  const char* name;
  // frame is the distance from kStackTop down to the callee's frame, used to locate its locals;
  // contact is the offset in the record where line, flags and vector are stored on a move.
  u32 fn, frame, count, list, query, get_top, get_bottom, contact;
  // Bit pattern of the limit before any wall is considered: the largest finite float for left,
  // where a smaller x wins, and its negative for right, where a larger x wins. Any ordinary limit
  // therefore beats it.
  u32 start_best;
};
const Side kLeft{"left",
                 at::mpColl_80046224_LeftWall,
                 0xD8,
                 at::mpColl_804D648C,
                 at::mpColl_80458810 + 0x24,
                 at::mpLib_8004E398_LeftWall,
                 at::mpLeftWallGetTop,
                 at::mpLeftWallGetBottom,
                 0x160,
                 0x7F7FFFFF};
const Side kRight{"right",
                  at::mpColl_800454A4_RightWall,
                  0xD0,
                  at::mpColl_804D6488,
                  at::mpColl_80458810,
                  at::mpLib_8004E684_RightWall,
                  at::mpRightWallGetTop,
                  at::mpRightWallGetBottom,
                  0x174,
                  0xFF7FFFFF};

// Reinterprets the stored word; a numeric conversion would turn the bits of 40.0f into a huge
// number.
f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

void write_vec(rt::Cpu& cpu, u32 addr, f32 x, f32 y) {
  rt::write32(cpu, addr, std::bit_cast<u32>(x));
  rt::write32(cpu, addr + 4, std::bit_cast<u32>(y));
  rt::write32(cpu, addr + 8, 0);
}

// Position (px, 10); ECB bottom (0, 0), top (0, 20): the ECB spans y 10..30.
void set_record(PortFixture& f, f32 px) {
  f.set_f32(kRecord + 0x04, px);
  f.set_f32(kRecord + 0x08, 10.0f);
  f.set_f32(kRecord + 0xA4, 0.0f);
  f.set_f32(kRecord + 0xA8, 20.0f);
  f.set_f32(kRecord + 0xAC, 0.0f);
  f.set_f32(kRecord + 0xB0, 0.0f);
}

// Scratch an earlier run left behind: the final step reads it in every case.
void set_stale_best(PortFixture& f) {
  // The values differ from each other and from anything the stubs write, so a word found later in
  // the frame or the globals shows where it came from.
  f.set_u32(at::mpColl_804D6494_line_id, 0x77);
  f.set_u32(at::mpColl_804D6498_flags, 0x5555);
  f.set_u32(at::mpColl_80458810 + 0x48, 0x11111111);
  f.set_u32(at::mpColl_80458810 + 0x4C, 0x22222222);
  f.set_u32(at::mpColl_80458810 + 0x50, 0x33333333);
}

// Only the best x is reset at the start of a run. Line, flags and vector keep their old contents,
// and the final step copies flags and vector into its frame even though nothing moves.
TEST(Sub21WallPushOut, EmptyListMovesNothingButHandsOnTheStaleBest) {
  for (const Side& s : {kLeft, kRight}) {
    SCOPED_TRACE(s.name);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    set_record(f, 50.0f);
    set_stale_best(f);
    f.set_u32(s.count, 0);
    f.cpu().regs.gpr[3] = kRecord;
    const mem::WriteLog log = f.call(s.fn);
    const u32 frame = kStackTop - s.frame;
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
    // The untouched start value also explains the result 0: the largest float is not below 50, and
    // its negative is not above 50.
    EXPECT_EQ(rt::read32(f.cpu(), at::mpColl_804D6490_max_x), s.start_best);
    EXPECT_EQ(rt::read32(f.cpu(), frame + 0x84), 0x5555u);
    EXPECT_EQ(rt::read32(f.cpu(), frame + 0x6C), 0x11111111u);
    EXPECT_EQ(rt::read32(f.cpu(), frame + 0x74), 0x33333333u);
    EXPECT_TRUE(f.calls().empty());
    // Store texts start with the address, so the prefix 8040 picks out writes to the record at
    // 0x80400000. Writes to the globals and the stack are allowed; the record must stay as it was.
    for (const std::string& t : testing::store_texts(log)) EXPECT_NE(t.substr(0, 4), "8040") << t;
  }
}

TEST(Sub21WallPushOut, RunWhollyBelowOrAboveTheEcbGivesItsEndAsTheLimit) {
  struct Case {
    const char* name;
    const Side* side;
    f32 px;
    f32 top_x, top_y, bottom_x, bottom_y;
    // found is the line the query returns, or kNone. bottom_asked says whether the top end failed
    // the below test, so that the bottom end had to be fetched.
    u32 found;
    bool bottom_asked, moved;
    f32 limit;
  };
  // A top end exactly at the ECB bottom height (10) is not below it: the bottom end is asked.
  const Case cases[] = {
      {"left, below, moved", &kLeft, 50.0f, 40.0f, 5.0f, 0, 0, 0x12, false, true, 40.0f},
      {"left, below, equal position stays", &kLeft, 40.0f, 40.0f, 5.0f, 0, 0, 0x12, false, false, 40.0f},
      {"left, below, query misses", &kLeft, 50.0f, 40.0f, 5.0f, 0, 0, kNone, false, false, 0},
      {"left, top at the ECB bottom, above", &kLeft, 50.0f, 40.0f, 10.0f, 45.0f, 35.0f, 0x12, true, true, 45.0f},
      {"right, below, moved", &kRight, 30.0f, 40.0f, 5.0f, 0, 0, 0x12, false, true, 40.0f},
      {"right, below, equal position stays", &kRight, 40.0f, 40.0f, 5.0f, 0, 0, 0x12, false, false, 40.0f},
      {"right, top at the ECB bottom, above", &kRight, 30.0f, 40.0f, 10.0f, 35.0f, 35.0f, 0x12, true, true, 35.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Side& s = *c.side;
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    set_record(f, c.px);
    set_stale_best(f);
    f.set_u32(s.count, 1);
    // The list holds 0x11 while the query answers 0x12, so the later checks can tell the listed
    // line from the one recorded as best.
    f.set_u32(s.list, 0x11);
    f.stub(s.get_top, [&](rt::Cpu& cpu) { write_vec(cpu, cpu.regs.gpr[4], c.top_x, c.top_y); });
    f.stub(s.get_bottom, [&](rt::Cpu& cpu) { write_vec(cpu, cpu.regs.gpr[4], c.bottom_x, c.bottom_y); });
    // On a miss neither output is written, which lets the test see that the earlier best survives.
    f.stub(s.query, [&](rt::Cpu& cpu) {
      if (c.found != kNone) {
        rt::write32(cpu, cpu.regs.gpr[6], 0xABCD);
        write_vec(cpu, cpu.regs.gpr[7], -1.0f, 0.0f);
      }
      cpu.regs.gpr[3] = c.found;
    });
    f.cpu().regs.gpr[3] = kRecord;
    f.call(s.fn);
    const u32 frame = kStackTop - s.frame;
    // Must hold before element 0 is used below; ASSERT ends the test here.
    ASSERT_EQ(f.calls_to(s.get_top).size(), 1u);
    EXPECT_EQ(f.calls_to(s.get_top)[0].arg(3), 0x11u);
    EXPECT_EQ(f.calls_to(s.get_top)[0].arg(4), frame + 0x78);
    EXPECT_EQ(f.calls_to(s.get_bottom).size(), c.bottom_asked ? 1u : 0u);
    const auto q = f.calls_to(s.query);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].arg(3), 0x11u);
    // The query receives the same frame address the top end was written to, while flags and vector
    // get slots of their own.
    EXPECT_EQ(q[0].arg(4), frame + 0x78);
    EXPECT_EQ(q[0].arg(5), 0u);
    EXPECT_EQ(q[0].arg(6), frame + 0x84);
    EXPECT_EQ(q[0].arg(7), frame + 0x6C);
    if (c.found == kNone) {
      // A miss changes neither limit nor line, so the position test runs against the start value
      // and the object stays.
      EXPECT_EQ(rt::read32(f.cpu(), at::mpColl_804D6490_max_x), s.start_best);
      EXPECT_EQ(rt::read32(f.cpu(), at::mpColl_804D6494_line_id), 0x77u);
    } else {
      EXPECT_EQ(f32_of(f.cpu(), at::mpColl_804D6490_max_x), c.limit);
      EXPECT_EQ(rt::read32(f.cpu(), at::mpColl_804D6494_line_id), 0x12u);
      EXPECT_EQ(rt::read32(f.cpu(), at::mpColl_804D6498_flags), 0xABCDu);
      EXPECT_EQ(f32_of(f.cpu(), at::mpColl_80458810 + 0x48), -1.0f);
    }
    EXPECT_EQ(f.cpu().regs.gpr[3], c.moved ? 1u : 0u);
    // A move sets x to exactly the limit; otherwise x keeps its starting value.
    EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x04), c.moved ? c.limit : c.px);
    if (c.moved) {
      // The contact is three consecutive fields: line, flags, then the vector at +8, taken from
      // the best just recorded.
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + s.contact), 0x12u);
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + s.contact + 4), 0xABCDu);
      EXPECT_EQ(f32_of(f.cpu(), kRecord + s.contact + 8), -1.0f);
    } else {
      // set_record never writes this word, so a 0 shows that no contact was stored.
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + s.contact), 0u);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
