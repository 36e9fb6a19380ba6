// The debug menus' page callbacks that open submenus, close menus and leave
// for another minor scene or major mode: per function the callees with their
// arguments in call order, the result, the frame the callees see, and the
// events that do nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "debug_menu_page_bench.h"

namespace korv::game::debug_menu_page_jumps_test {
namespace {
namespace debug_menu_page_jumps {

using namespace debug_menu_page_bench;
using Calls = std::vector<std::string>;

// Settings are addressed as offsets from here: 0x803FA260, the first word the quick matches write,
// is kSettings + 8.
constexpr u32 kSettings = 0x803FA258;

// The expected text has to match the bench's log letter for letter. The 0xffffffc4 among the
// arguments is -60 read as a signed 32-bit value.
std::string opener_open(u32 entries) { return fmt::format("open({:#x},{:#x},0x0,0xffffffc4,0x0)", kMenu, entries); }
std::string opener_callback(u32 callback) { return fmt::format("set_callback({:#x},{:#x})", kSubmenu, callback); }
// The menu is asked for twice because opening changes the answer: the first menu() yields kMenu,
// which open takes, and the one at the second site yields kSubmenu, so the callback lands on the
// new menu and not on its parent.
Calls opener(u32 entries, u32 callback) {
  return {"menu()", "sound(0x1)", opener_open(entries), "menu()@1", opener_callback(callback)};
}
// The list is taken by value, so the insertion changes only this copy.
Calls with_sound_first(Calls c) {
  c.insert(c.begin(), "sound(0x1)");
  return c;
}
// The close path follows the start path in the code: its sound is the second site.
const Calls kClose{"sound(0x0)@1", "menu()", fmt::format("close({:#x})", kMenu)};

// One run and what it must leave behind. Rows with no calls give frame 0, which check_rows does
// not compare.
struct Row {
  u32 fn;
  u32 event;
  Calls calls;
  u32 result;
  u32 frame;  // r1 below the caller's at the first call
};

// Every row gets its own PageBench, so memory or registers changed by one callback cannot help the
// next row pass.
void check_rows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("{:#x} event {}", row.fn, row.event));
    PageBench b;
    EXPECT_EQ(b.run(row.fn, row.event), row.calls);
    EXPECT_EQ(b.result, row.result);
    // The frame can only be seen through the stack pointer recorded at a call. A run without calls
    // has none, and indexing the empty list would be out of bounds.
    if (!b.f.calls().empty()) {
      EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - row.frame);
    }
    // This holds for idle rows too: whatever path the callback took, it must give its whole frame
    // back.
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

struct Opener {
  u32 fn, entries, callback;
};
// Nearly all of these install 0x802FFE6C, the callback that only closes. The first and the last
// two install 0x802FFE0C, 0x80301B48 and 0x80301C80, which also start a scene;
// DefaultCallbacksStartOrClose runs all four.
constexpr Opener kOpeners[] = {
    {0x80300480, 0x803FB168, 0x802FFE0C}, {0x803004B4, 0x803FA8E8, 0x802FFE6C}, {0x803004E8, 0x803FAA44, 0x802FFE6C},
    {0x8030051C, 0x803FB60C, 0x802FFE6C}, {0x80300550, 0x803FB728, 0x802FFE6C}, {0x80300584, 0x803FB870, 0x802FFE6C},
    {0x803005B8, 0x803FB98C, 0x802FFE6C}, {0x803005EC, 0x803FBA9C, 0x802FFE6C}, {0x80300620, 0x803FBB98, 0x802FFE6C},
    {0x80300654, 0x803FBCAC, 0x802FFE6C}, {0x80300688, 0x803FBDC0, 0x802FFE6C}, {0x803006BC, 0x803FBFFC, 0x802FFE6C},
    {0x803006F0, 0x803FC0FC, 0x802FFE6C}, {0x80300724, 0x803FC22C, 0x802FFE6C}, {0x803007C8, 0x803FC63C, 0x802FFE6C},
    {0x803007FC, 0x803FCA40, 0x802FFE6C}, {0x80300830, 0x803FCC38, 0x802FFE6C}, {0x80300864, 0x803FCE4C, 0x802FFE6C},
    {0x80300898, 0x803FD064, 0x802FFE6C}, {0x803008CC, 0x803FDAF8, 0x802FFE6C}, {0x80300900, 0x803FDB9C, 0x802FFE6C},
    {0x80300934, 0x803FD310, 0x802FFE6C}, {0x803013EC, 0x803FD58C, 0x80301B48}, {0x80301420, 0x803FD864, 0x80301C80},
};

TEST(DebugMenuPageJumps, SubmenuOpenersOpenOnConfirmOnly) {
  std::vector<Row> rows;
  for (const Opener& o : kOpeners) {
    // The opener's own frame, then the shared opener's 40 bytes.
    rows.push_back({o.fn, 1, opener(o.entries, o.callback), 0, 8 + 40});
    // Event 1 is the confirm. The other six values up to 6 must make no call and return 0.
    for (const u32 other : {0u, 2u, 3u, 4u, 5u, 6u}) rows.push_back({o.fn, other, {}, 0, 0});
  }
  // Two openers play the confirm sound themselves before the shared opener does.
  for (const auto& [fn, callback] : {std::pair{0x80301280u, 0x803011ECu}, std::pair{0x803012D4u, 0x8030110Cu}}) {
    // The first call is now the function's own sound, made before the shared opener has set up its
    // frame, so 24 bytes are seen and not 24 + 40.
    rows.push_back({fn, 1, with_sound_first(opener(0x803FCD34, callback)), 0, 24});
    rows.push_back({fn, 4, {}, 0, 0});
    rows.push_back({fn, 6, {}, 0, 0});
  }
  // The game-settings submenu is opened inline, without the shared opener.
  rows.push_back({0x80300290, 1, opener(0x803FA658, 0x802FFE6C), 0, 24});
  rows.push_back({0x80300290, 4, {}, 0, 0});
  check_rows(rows);
}

TEST(DebugMenuPageJumps, TheSharedOpenerStoresTheCallbackInTheNewMenu) {
  PageBench b;
  b.f.cpu().regs.gpr[4] = 0x803F0000;
  b.f.cpu().regs.gpr[5] = 0x80301234;
  EXPECT_EQ(b.run(0x802FFD94, 1), opener(0x803F0000, 0x80301234));
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 40);
  for (const u32 other : {0u, 4u, 6u}) {
    // r4 is an argument register that a callee may overwrite, so what was set before the first run
    // cannot be relied on here.
    b.f.cpu().regs.gpr[4] = 0x803F0000;
    EXPECT_TRUE(b.run(0x802FFD94, other).empty()) << other;
  }
}

struct Jump {
  u32 fn;
  const char* target;  // "state" or "mode"
  u32 id;
};
// The target is the name of the expected callee and the id its argument, printed in hex: "mode"
// with 25 expects mode(0x19).
constexpr Jump kPlainJumps[] = {
    {0x802FFEA4, "state", 4}, {0x80300AB8, "state", 4},  {0x80300FEC, "state", 4},  {0x80301DCC, "state", 4},
    {0x803001DC, "state", 1}, {0x803002FC, "state", 2},  {0x80301508, "state", 3},  {0x803014CC, "state", 7},
    {0x80301544, "state", 9}, {0x803015F8, "state", 10}, {0x80301580, "state", 12}, {0x80301490, "state", 13},
    {0x80301E08, "state", 14}, {0x80300968, "mode", 8},  {0x803009A4, "mode", 9},   {0x803013B0, "mode", 25},
    {0x803015BC, "mode", 39}, {0x80301454, "mode", 40},  {0x80301D40, "mode", 42},
};

TEST(DebugMenuPageJumps, PlainJumpsLeaveOnConfirm) {
  std::vector<Row> rows;
  for (const Jump& j : kPlainJumps) {
    // The order matters as well as the set of calls: the sound, then the request for the new scene
    // or mode, then end().
    rows.push_back({j.fn, 1, {"sound(0x1)", fmt::format("{}({:#x})", j.target, j.id), "end()"}, 0, 8});
    for (const u32 other : {0u, 3u, 4u, 6u}) rows.push_back({j.fn, other, {}, 0, 0});
  }
  check_rows(rows);
}

TEST(DebugMenuPageJumps, JumpsWithAPreparationRunItsStepsInOrder) {
  const std::vector<Row> rows{
      {0x80301328, 1, {"sound(0x1)", "bf708(0x0)", "mode(0x18)", "end()"}, 0, 8},
      {0x8030136C, 1, {"sound(0x1)", "bf708(0x5)", "mode(0x18)", "end()"}, 0, 8},
      // The settings byte is 0: one less is 255.
      {0x80301D7C, 1, {"sound(0x1)", "beb74(0xff)", "mode(0x2b)", "end()"}, 0, 8},
      {0x80300BBC, 1, {"toy_reset()", "toy_prepare()", "mode(0xb)", "end()"}, 0, 8},
      {0x80300BF8, 1, {"toy_reset()", "toy_unlock(0xe6,0x1)", "mode(0x1)", "end()"}, 0, 8},
      {0x80300C3C, 1, {"toy_reset()", "toy_unlock(0xc9,0x1)", "mode(0x1)", "end()"}, 0, 8},
      {0x80300C80, 1, {"play_time()", "toy_reset()", "mode(0x1)", "end()"}, 0, 8},
      {0x80300F98, 1, {"ko_total()", "sound(0x1)", "mode(0x1)", "end()"}, 0, 24},
      {0x80301028, 1, {"record_b()", "sound(0x1)", "mode(0x4)", "end()"}, 0, 8},
      {0x80301074, 1, {"record_a()", "sound(0x1)", "mode(0x3)", "end()"}, 0, 8},
      {0x803010C0, 1, {"record_c()", "sound(0x1)", "mode(0x5)", "end()"}, 0, 8},
      {0x80300AF4, 1, {"sound(0x1)", "state(0x4)", "end()"}, 0, 8},
      {0x80300B58, 1, {"sound(0x1)", "state(0x4)", "end()"}, 0, 8},
  };
  // The idle rows go into a copy because adding to the vector that the loop walks could reallocate
  // it and invalidate the iterators.
  std::vector<Row> all = rows;
  for (const Row& r : rows)
    for (const u32 other : {0u, 2u, 4u, 6u}) all.push_back({r.fn, other, {}, 0, 0});
  // The settings word of the course jump: its low byte 0.
  for (const Row& row : all) {
    SCOPED_TRACE(fmt::format("{:#x} event {}", row.fn, row.event));
    // These rows do not go through check_rows, since the settings word must be put into each new
    // bench before its run.
    PageBench b;
    b.f.set_u32(0x803FA3E0, 0x12345600);
    EXPECT_EQ(b.run(row.fn, row.event), row.calls);
    EXPECT_EQ(b.result, row.result);
    if (!b.f.calls().empty()) {
      EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - row.frame);
    }
  }
}

// The stores between the calls: each lands after the call that gave its
// address and before the next one.
TEST(DebugMenuPageJumps, PreparationStoresLandAtTheReturnedRecords) {
  struct Case {
    u32 fn;
    u32 source;       // the global read
    u32 source_value;
    u32 at;           // where it lands
    u32 width;
    u32 want;
  };
  // The first case wraps: 0x1999999A x 10 is 0x100000004, which leaves 4 in 32 bits. The one-byte
  // cases store the low byte less one, so 0x1234AB00 gives 0x00 - 1 = 0xFF and 0xFFFFFF10 gives
  // 0x0F.
  const Case cases[] = {
      {0x80300C80, 0x804D6DDC, 0x1999999A, kAnswer + 0x200, 4, 0x00000004},  // x 10, low 32 bits
      {0x80300C80, 0x804D6DDC, 123, kAnswer + 0x200, 4, 1230},
      {0x80300F98, 0x804D6DF4, 0xCAFEF00D, kAnswer + 0x100, 4, 0xCAFEF00D},
      {0x80301028, 0x804D5908, 0x1234AB00, kAnswer + 0x405, 1, 0xFF},
      {0x80301028, 0x804D5908, 0x00000007, kAnswer + 0x405, 1, 6},
      {0x80301074, 0x804D590C, 0xFFFFFF10, kAnswer + 0x305, 1, 0x0F},
      {0x803010C0, 0x804D5910, 0x000000C8, kAnswer + 0x505, 1, 0xC7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} source {:#x}", c.fn, c.source_value));
    PageBench b;
    b.f.set_u32(c.source, c.source_value);
    // The colour constants beside them must not be what is read.
    for (const u32 colour : {0x804D5A08u, 0x804D5A0Cu, 0x804D5A10u}) b.f.set_u32(colour, 0x55555555);
    // Marks the aligned word that holds the target and the word below it. For a target one byte
    // into its word, that is from 5 bytes below it to 2 above.
    for (u32 o = 0; o < 8; ++o) b.f.set_u8(c.at - (c.at & 3) + o - 4, 0xEE);
    b.run(c.fn, 1);
    const u32 got = c.width == 4 ? rt::read32(b.f.cpu(), c.at) : rt::read8(b.f.cpu(), c.at);
    EXPECT_EQ(got, c.want);
    // Nothing else of the record changed.
    for (u32 o = 0; o < 8; ++o) {
      const u32 a = c.at - (c.at & 3) + o - 4;
      // Marked bytes outside the target's width must still read 0xEE, which catches a store that
      // is too wide or lands too low.
      if (a < c.at || a >= c.at + c.width) {
        EXPECT_EQ(rt::read8(b.f.cpu(), a), 0xEE) << std::hex << a;
      }
    }
  }
}

TEST(DebugMenuPageJumps, QuickMatchesFillTheSettingsInOrder) {
  for (const auto& [fn, a, b_] : {std::tuple{0x80300AF4u, 63u, 14u}, std::tuple{0x80300B58u, 59u, 2u}}) {
    PageBench b;
    // Each word carries its own offset, so one that was left alone can be told from one that was
    // written or copied from elsewhere.
    for (u32 o = 0; o < 0x40; o += 4) b.f.set_u32(kSettings + o, 0xDDDD0000 + o);
    b.run(fn, 1);
    std::vector<std::string> settings;
    // The prefix keeps only stores to 0x803FA200 through 0x803FA2FF, so the callback's stack
    // stores do not enter the comparison.
    for (const std::string& s : testing::store_texts(b.log))
      if (s.rfind("803FA2", 0) == 0) settings.push_back(s);
    EXPECT_EQ(settings, (std::vector<std::string>{fmt::format("803FA260: {:08X}", a), fmt::format("803FA268: {:08X}", b_),
                                                  "803FA280: 00000003", "803FA284: 00000003", "803FA288: 00000003"}));
    // The words at +12 and +20 lie next to written ones and must keep their fill.
    EXPECT_EQ(rt::read32(b.f.cpu(), kSettings + 12), 0xDDDD000Cu);
    EXPECT_EQ(rt::read32(b.f.cpu(), kSettings + 20), 0xDDDD0014u);
    PageBench idle;
    idle.run(fn, 4);
    for (const std::string& s : testing::store_texts(idle.log)) EXPECT_NE(s.rfind("803FA2", 0), 0u) << s;
  }
}

TEST(DebugMenuPageJumps, DefaultCallbacksStartOrClose) {
  std::vector<Row> rows;
  // Event 6 starts the paired scene and event 0 closes the menu. Both return 0, as do the ignored
  // events, unlike the close-only callback further down.
  for (const auto& [fn, state] : {std::pair{0x802FFE0Cu, 4u}, std::pair{0x80301B48u, 6u}, std::pair{0x80301C80u, 11u}}) {
    rows.push_back({fn, 6, {"sound(0x1)", fmt::format("state({:#x})", state), "end()"}, 0, 8});
    rows.push_back({fn, 0, kClose, 0, 8});
    for (const u32 other : {1u, 2u, 3u, 4u, 5u}) rows.push_back({fn, other, {}, 0, 0});
  }
  // The close-only callback hands back the event it was given.
  rows.push_back({0x802FFE6C, 0, {"sound(0x0)", "menu()", fmt::format("close({:#x})", kMenu)}, 0, 8});
  for (const u32 other : {1u, 2u, 3u, 4u, 5u, 6u}) rows.push_back({0x802FFE6C, other, {}, other, 0});
  check_rows(rows);
}

// The two callbacks of the course menu: the kinds handed on, the bytes of the
// records, and the course's mode only for courses 0 to 2.
TEST(DebugMenuPageJumps, CourseCallbacksHandTheChoiceOn) {
  constexpr u32 kKind = 0x804D6DF8, kColour = 0x804D6DFC, kCourse = 0x804D6E00;
  // 2 and 3 stand on either side of the limit. 0xFFFFFFFF would be -1 in a signed comparison and
  // so pass as at most 2; it must be refused.
  for (const u32 course : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(course);
    PageBench b;
    b.f.set_u32(kKind, 0x123456F3);
    b.f.set_u32(kColour, 0xABCDEF05);
    b.f.set_u32(kCourse, course);
    Calls want{"sound(0x1)", "befa4(0x123456f3)", "befc0(0xabcdef05)", "record_a()"};
    if (course <= 2) {
      want.push_back("mode(0x1a)");
      // The argument follows the course: course 0 gives 0x15 and course 2 gives 0x17. For other
      // courses both calls are missing, but end() still follows.
      want.push_back(fmt::format("bf040({:#x})", 21 + course));
    }
    want.push_back("end()");
    EXPECT_EQ(b.run(0x8030110C, 6), want);
    EXPECT_EQ(b.result, 0u);
    // The callees above receive the whole words, while the record takes only their low bytes:
    // 0x123456F3 is stored as 0xF3 and 0xABCDEF05 as 0x05.
    EXPECT_EQ(rt::read8(b.f.cpu(), kAnswer + 0x300), 0xF3);
    EXPECT_EQ(rt::read8(b.f.cpu(), kAnswer + 0x302), 0x05);
    EXPECT_EQ(rt::read8(b.f.cpu(), kAnswer + 0x301), 0);
  }
  {
    PageBench b;
    b.f.set_u32(kKind, 0x123456F3);
    b.f.set_u32(kColour, 0xABCDEF05);
    EXPECT_EQ(b.run(0x803011EC, 6),
              (Calls{"sound(0x1)", "befa4(0x123456f3)", "befc0(0xabcdef05)", "allstar()", "allstar()@1", "mode(0x15)", "end()"}));
    // Here r3 is not set to 0 at the end, so the expected result is kSceneState where the callback
    // above returns 0.
    EXPECT_EQ(b.result, kSceneState);
    EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(rt::read8(b.f.cpu(), kAnswer + 0x600), 0xF3);
    EXPECT_EQ(rt::read8(b.f.cpu(), kAnswer + 0x601), 0x05);
    // r31 is the caller's again.
  }
  // The two differ in what they return: 0x8030110C gives 0 even after closing, while 0x803011EC
  // gives kMenu after closing and the event itself when it does nothing.
  const std::vector<Row> rows{
      {0x8030110C, 0, kClose, 0, 8},
      {0x8030110C, 1, {}, 0, 0},
      {0x8030110C, 5, {}, 0, 0},
      {0x803011EC, 0, kClose, kMenu, 24},
      {0x803011EC, 1, {}, 1, 0},
      {0x803011EC, 3, {}, 3, 0},
  };
  check_rows(rows);
}

TEST(DebugMenuPageJumps, TheCourseCallbackKeepsTheCallersRegisters) {
  PageBench b;
  // r14 to r31 belong to the caller in the PowerPC calling convention. Each gets a different
  // value, so two registers restored in swapped places would show up too.
  for (u32 r = 14; r < 32; ++r) b.f.cpu().regs.gpr[r] = 0x11110000 + r;
  b.run(0x803011EC, 6);
  for (u32 r = 14; r < 32; ++r) EXPECT_EQ(b.f.cpu().regs.gpr[r], 0x11110000 + r) << r;
}

}  // namespace debug_menu_page_jumps
}  // namespace
}  // namespace korv::game::debug_menu_page_jumps_test
