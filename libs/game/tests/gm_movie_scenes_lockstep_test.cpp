// The movie scenes and their helpers in lockstep against guest code written
// from their steps: the picture camera's band and bounds (odd widths, widths
// below the band, 16-bit arguments with upper bits, a zero height) and the
// debug overlay's milliseconds (rounding ticks, a bus clock below 4,000) in
// both floating-point modes; the opening frame over every counter window,
// language, exit and the end counter of huge counters; the movie-end,
// how-to and bonus frames over grace, limit, interruption and buttons; the
// scenes' entries, the challenger Decide and the debug menu's entry.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// The reference side of the comparisons: the fixture loads it into the bench and then registers
// the ported units. It is declared outside the test's namespace, so its definition must be at
// global scope too.
const korv::testing::GuestCode& guest_code_gm_movie_scenes_lockstep();

namespace korv::game::gm_movie_scenes_lockstep {
namespace {

// What the stand-ins answer, words of one block of guest memory.
constexpr u32 kState = 0x80A00000;
enum Answer : u32 {
  kMovieFrame = 0x00,
  kFinished = 0x04,
  kButtons = 0x08,
  kUs = 0x0C,
  kNextGObj = 0x10,
  kSprite = 0x14,
  kFlash = 0x18,
  kChallengerMode = 0x1C,
  kEndingIndex = 0x20,
  kEndingPort = 0x24,
  kPlayCount = 0x28,
  kExitData = 0x2C,
  kChallenger = 0x30,
  kUnlockIndex = 0x34,
  kPending = 0x38,
  kCamera = 0x3C,
  kPicture = 0x40,
  kTicks = 0x44,
  kCounter1 = 0x48,
  kCounter0 = 0x4C,
  kMenu = 0x50,
};
u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kState + a); }

void nothing(rt::Cpu&) {}
void movie_frame(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kMovieFrame); }
void finished(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kFinished); }
void buttons(rt::Cpu& c) {
  c.regs.gpr[3] = 0x00001100;  // the high word holds A and Start bits no scene looks at
  c.regs.gpr[4] = answer(c, kButtons);
}
void us(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kUs); }
// Each call hands out an address 0x100 further on, so objects made in one run can be told apart:
// 0x80A40000, then 0x80A40100. The next address is kept in guest memory, not in a C++ variable, so
// it goes back whenever guest memory is restored.
void new_gobj(rt::Cpu& c) {
  const u32 g = answer(c, kNextGObj);
  rt::write32(c, kState + kNextGObj, g + 0x100);
  c.regs.gpr[3] = g;
}
void sprite(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kSprite); }
void flash(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kFlash); }
void challenger_mode(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kChallengerMode); }
void ending_index(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kEndingIndex); }
void ending_port(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kEndingPort); }
void play_count(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kPlayCount); }
void exit_data(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kExitData); }
void challenger(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kChallenger); }
void unlock_index(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kUnlockIndex); }
void pending(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kPending); }
void camera(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kCamera); }
void picture(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kPicture); }
void ticks(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kTicks); }
void counter1(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kCounter1); }
void counter0(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kCounter0); }
void menu(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kMenu); }
// The run time's truncating conversion, saturating as the console's does.
void to_unsigned(rt::Cpu& c) {
  const f64 v = c.regs.fpr[1].ps0;
  // The test is written as !(v > 0.0) so that a NaN gives 0 along with the negatives. The bounds
  // come before the cast because converting a value outside the range of u32 is undefined in C++;
  // infinity gives 0xFFFFFFFF.
  c.regs.gpr[3] = !(v > 0.0) ? 0 : v >= 4294967296.0 ? 0xFFFFFFFF : u32(v);
}

constexpr u32 kSda = kSdaBase;
constexpr u32 kInterruption = 0x8046B0FC;
constexpr u32 kBusClock = 0x800000F8;

struct MovieScenesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  MovieScenesLockstep() {
    bench.load(guest_code_gm_movie_scenes_lockstep());
    for (const char* unit : {"vantor/gm/gmopening", "vantor/gm/gmomake15", "vantor/gm/gmhowto", "vantor/gm/gmmovieend"})
      bench.register_unit(unit);
    namespace rk = rt::return_kind;
    const std::pair<u32, rt::HostFn> results[] = {
        {0x8001F5C4, movie_frame}, {0x8001F604, finished},   {0x8000ADD4, us},          {0x803901F0, new_gobj},
        {0x803A477C, sprite},      {0x801A12C4, flash},      {0x80173754, challenger_mode},
        {0x801BEFB0, ending_index}, {0x801BF010, ending_port}, {0x801A4284, exit_data}, {0x801736DC, challenger},
        {0x801721EC, pending},     {0x8036A290, camera},     {0x8001F624, picture},     {0x8001F5D4, ticks},
        {0x8001F5E4, counter1},    {0x8001F5F4, counter0},   {0x80302DF0, menu},        {0x803228C0, to_unsigned}};
    for (const auto& [a, fn] : results) bench.register_port(a, fn, rk::r3);
    bench.register_port(0x801A36A0, buttons, rk::r3_r4);
    bench.register_port(0x8015DB00, play_count, rk::r3_byte);
    bench.register_port(0x80160638, unlock_index, rk::r3_byte);
    for (const u32 a :
         {0x80323CF4u, 0x80390228u, 0x8039069Cu, 0x8039075Cu, 0x80390A70u, 0x803687F0u, 0x80369FC8u, 0x80368718u,
          0x80369FA0u, 0x8036A194u, 0x8036A144u, 0x803699C0u, 0x80369FF4u, 0x8036A058u, 0x8015DB0Cu, 0x8015DB18u,
          0x8015DB2Cu, 0x8015F500u, 0x8015F588u, 0x801A165Cu, 0x801A185Cu, 0x801A1944u, 0x801A19ACu, 0x801A1A3Cu,
          0x801A1AC0u, 0x8016247Cu, 0x80162968u, 0x80172898u, 0x80173EECu, 0x801A4B60u, 0x801A4B74u, 0x801BF3F8u,
          0x801A42D4u, 0x801A42A0u, 0x801A42E8u, 0x80164910u, 0x80023694u, 0x800236DCu, 0x800237A8u, 0x80023F28u,
          0x80024030u, 0x80024E50u, 0x80026F2Cu, 0x8002702Cu, 0x80027168u, 0x80027648u, 0x8001F410u, 0x8001F578u,
          0x80392528u, 0x802FF6A0u, 0x802FF710u, 0x80302DF8u, 0x80304168u})
      bench.register_port(a, nothing, rk::none);
    // The read-only small data the guest code reads its constants from.
    u32 k = kSda2Base - 0x200;
    // Eight singles fill -0x200 up to -0x1E0, and the two doubles start right there. The guest
    // code reads these by address, so the order is fixed, and a ninth single would collide with
    // the first double.
    for (const f32 v : {0.0f, 2.0f, 82.0f, 290.0f, 96.0f, 72.0f, 400.0f, 600.0f}) {
      rt::write32(cpu(), k, std::bit_cast<u32>(v));
      k += 4;
    }
    put64(kSda2Base - 0x1E0, 0x4330000000000000);
    put64(kSda2Base - 0x1D8, 0x4330000080000000);
    // The camera's eye and interest, the ending tables, the movie player's
    // answers.
    const u32 eye[] = {0x3F8CCCCD, 0xC2F60000, 0x7F7FFFFF, 0x00000001, 0x80000000, 0x447A0000};
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), 0x803B7D68 + 4 * i, eye[i]);
    // Two tables of 26 words lie back to back: 0x803DB1F4 + 4 * 26 is 0x803DB25C. The values
    // differ from entry to entry, so a wrong index shows. The entry test uses 0, 7 and 25, the
    // last one filled.
    for (u32 i = 0; i < 26; ++i) {
      rt::write32(cpu(), 0x803DB1F4 + 4 * i, 0x803F0000 + 0x10 * i);
      rt::write32(cpu(), 0x803DB25C + 4 * i, 0x40 + 3 * i);
    }
    rt::write32(cpu(), kBusClock, 162000000);
    set(kNextGObj, 0x80A40000);
    set(kSprite, 0x80A20000);
    set(kFlash, 0x80A30000);
    set(kCamera, 0x80A50000);
    set(kPicture, 0x80A60000);
    set(kExitData, 0x80A70000);
    set(kChallenger, 0x80A80000);
    set(kMenu, 0x80A90000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(Answer a, u32 v) { rt::write32(cpu(), kState + a, v); }
  void put64(u32 a, u64 v) {
    rt::write32(cpu(), a, u32(v >> 32));
    rt::write32(cpu(), a + 4, u32(v));
  }
  u32 word(u32 a) { return rt::read32(cpu(), a); }
};

// ---- the picture camera and the debug overlay ----

TEST_F(MovieScenesLockstep, ThePictureCameraOverWidthsHeightsAndFlags) {
  struct Case {
    const char* what;
    u32 width, height, priority, flag;
  };
  // 583 and 585 lie on either side of 584, an even number, so centring halves an odd difference,
  // once below and once above zero. The low halves of 0xFFFF0280 and 0x000101E0 are 640 and 480,
  // the full screen again once the arguments are cut to 16 bits. Flags 0x100 and 0x80000000 are
  // nonzero with a clear low byte, which tells a test of the word from a test of the byte.
  const std::vector<Case> cases = {
      {"full screen", 640, 480, 8, 0},
      {"the band in a full screen", 640, 480, 11, 1},
      {"upper bits of width and height", 0xFFFF0280, 0x000101E0, 11, 1},
      {"an odd width below the band", 583, 300, 3, 1},
      {"an odd width just above it", 585, 300, 3, 1},
      {"width 1", 1, 1, 3, 1},
      {"width 0 centred", 0, 480, 3, 1},
      {"width 0", 0, 480, 3, 0},
      {"the widest", 0xFFFF, 0xFFFF, 3, 1},
      {"height 0", 640, 0, 3, 0},
      {"a flag with a clear low byte", 640, 480, 3, 0x100},
      {"a flag with only the sign bit", 500, 480, 3, 0x80000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    testing::expect_clean_check(bench, checked, c.what, 0x801A9DD0,
                                {0x80A40000, c.width, c.height, c.priority, c.flag});
  });
}

TEST_F(MovieScenesLockstep, TheOverlayLinesOverTicksAndBusClocks) {
  struct Case {
    const char* what;
    u32 ticks, bus;
  };
  // A timer tick is four bus clocks, so the milliseconds are ticks over bus / 4000: 162000 / 40500
  // = 4. 16777217 is 2^24 + 1, the first whole number a single cannot hold. In whole numbers 3999
  // / 4000 is 0, so that case divides by zero, and 0 over 0 gives a NaN.
  const std::vector<Case> cases = {
      {"four milliseconds", 162000, 162000000},
      {"the most ticks", 0xFFFFFFFF, 162000000},
      {"ticks that round as a single", 16777217, 12000},
      {"a divisor that rounds", 0x7FFFFFFF, 0xFFFFFFFF},
      {"no ticks", 0, 162000000},
      {"a bus clock below 4000", 123, 3999},
      {"nothing over nothing", 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // The 544 bytes of the returned buffer are refilled for each case, so text from the case
    // before cannot hide a line that was not written. The two counters set below are above
    // 0x7FFFFFFF, where signed and unsigned readings differ.
    for (u32 a = 0x80480B38; a < 0x80480B38 + 544; a += 4) rt::write32(cpu(), a, 0xA5A5A5A5);
    set(kTicks, c.ticks);
    set(kCounter0, 0x80000001);
    set(kCounter1, 0xFFFFFFFE);
    rt::write32(cpu(), kBusClock, c.bus);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, c.what, 0x801A9FCC, {}), 0x80480B38u);
  });
}

TEST_F(MovieScenesLockstep, TheSmallEntries) {
  testing::expect_clean_check(bench, checked, "debug hook", 0x801AA0E8, {0x12345678});
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "how-to descriptor", 0x801ACC94, {0x12345678}), 0x803DD2C0u);
  testing::expect_clean_check(bench, checked, "prize decide", 0x801A6308, {0x80A70000});
  rt::write32(cpu(), 0x80A70000, 0x803E1234);
  rt::write32(cpu(), 0x80A70004, 0xFFFF8001);
  testing::expect_clean_check(bench, checked, "debug menu", 0x801A632C, {0x80A70000});
}

// ---- the scenes' entries ----

TEST_F(MovieScenesLockstep, TheScenesEntries) {
  // Values the entries must overwrite, or leave (the opening's end counter).
  const u32 opening_globals[] = {0x804D67D0, 0x804D67D4, 0x804D67D8, 0x804D67DC, 0x804D67E0,
                                 0x804D67E4, 0x804D67E8, 0x804D67EC, 0x804D67F4};
  for (const u32 g : opening_globals) rt::write32(cpu(), g, 0xC3C3C3C3);
  // 0x80A40000 is the first object new_gobj hands out; ones placed at +0x20 beforehand make a
  // store of another value visible.
  rt::write32(cpu(), 0x80A40020, 0xFFFFFFFF);
  testing::expect_clean_check(bench, checked, "opening", 0x801AA110, {0x12345678});
  testing::expect_clean_check(bench, checked, "how-to", 0x801ACCA0, {0x12345678});
  testing::expect_clean_check(bench, checked, "bonus", 0x801ACE94, {0x12345678});
  // TheMovieEndFrame uses these two as the counter and the grace byte. The fill value shows
  // whether the entry sets them itself.
  rt::write32(cpu(), 0x804D6738, 0xC3C3C3C3);
  rt::write32(cpu(), 0x804D673C, 0xC3C3C3C3);
  for (const u32 index : {0u, 7u, 25u}) {
    set(kEndingIndex, index);
    testing::expect_clean_check(bench, checked, "movie end", 0x801A637C, {0x12345678});
  }
}

// ---- the opening frame ----

struct Opening {
  // A case names the fields that matter to it, and the rest keep quiet defaults: end_at at
  // 0xFFFFFFFF puts the end by time out of reach. counter is what the frame before left behind,
  // movie what the player answers now.
  const char* what;
  u32 counter = 0, movie = 0, us = 1;
  u8 sound1 = 0, sound2 = 0, video = 0;
  u32 sprite = 0, flash = 0, title = 0, preloaded = 0, end_at = 0xFFFFFFFF;
  u32 finished = 0, interrupted = 0, buttons = 0, challenger = 0;
};

TEST_F(MovieScenesLockstep, TheOpeningFrameOverItsWindowsAndExits) {
  // Windows are tested at their edges: the sprite at 454, 513 and 514, the flash at 950, 973 and
  // 974, the first sound at 5033 and 5034 for US and at 4979 and 4980 otherwise. Up to 5400 the
  // counter takes the movie's frame, above that it adds one: from 5401 with movie frame 7 it goes
  // to 5402, not to 7. The end by time looks at the new count, so with end_at 6001 a counter of
  // 6000 ends the scene and 5999 does not.
  const std::vector<Opening> cases = {
      {.what = "early"},
      {.what = "the sprite's first frame", .movie = 454},
      {.what = "the sprite's last frame", .movie = 513},
      {.what = "the sprite shown", .movie = 500, .sprite = 0x80A21000},
      {.what = "the sprite out", .movie = 514, .sprite = 0x80A21000},
      {.what = "over the sprite's window", .movie = 520},
      {.what = "the flash's first frame", .movie = 950},
      {.what = "the flash's last frame", .movie = 973},
      {.what = "the flash out", .movie = 974, .flash = 0x80A31000},
      {.what = "both out in one frame", .movie = 4000, .sprite = 0x80A21000, .flash = 0x80A31000},
      {.what = "US before its sound", .movie = 5033},
      {.what = "US sound", .movie = 5034},
      {.what = "US sound played", .movie = 5200, .sound1 = 1, .video = 1},
      {.what = "other language before", .movie = 4979, .us = 0},
      {.what = "other language first", .movie = 4980, .us = 0},
      {.what = "other language both at once", .movie = 5100, .us = 0},
      {.what = "other language second only", .movie = 5100, .us = 0, .sound1 = 1},
      {.what = "US flag with upper bits", .movie = 5100, .us = 0x100},
      {.what = "the title", .movie = 5130, .us = 0},
      {.what = "before the title", .movie = 5129, .us = 0},
      {.what = "the counter at 5400 follows", .counter = 5400, .movie = 5401},
      {.what = "the counter above 5400 counts", .counter = 5401, .movie = 7, .title = 1, .end_at = 6500},
      {.what = "the counter wraps", .counter = 0xFFFFFFFF, .movie = 7, .title = 1},
      {.what = "a huge movie frame", .movie = 0x80000001},
      {.what = "a frame that rounds as a single", .movie = 16777217},
      {.what = "the largest frame", .movie = 0xFFFFFFFF},
      {.what = "preload", .counter = 6000, .title = 1, .end_at = 7000, .finished = 1},
      {.what = "no preload without the title", .counter = 3000, .finished = 1},
      {.what = "no second preload", .counter = 6000, .title = 1, .preloaded = 1, .finished = 1},
      {.what = "the end by time", .counter = 6000, .title = 1, .end_at = 6001, .buttons = 0x1100},
      {.what = "the end one short", .counter = 5999, .title = 1, .end_at = 6001, .buttons = 0x0100},
      {.what = "the end counter without the title", .counter = 6000, .end_at = 6001},
      {.what = "interrupted", .movie = 100, .interrupted = 1, .buttons = 0x1000},
      {.what = "interrupted when finished", .movie = 100, .finished = 1, .interrupted = 0x80000000},
      {.what = "A during the movie", .movie = 100, .buttons = 0x0100},
      {.what = "Start during the movie", .movie = 100, .buttons = 0x1000},
      {.what = "other buttons", .movie = 100, .buttons = 0xEEFF},
      {.what = "A at 5500", .counter = 5499, .movie = 3, .title = 1, .buttons = 0x0100},
      {.what = "A on the title", .counter = 5500, .movie = 3, .title = 1, .buttons = 0x0100},
      {.what = "Start on the title", .counter = 5500, .movie = 3, .title = 1, .buttons = 0x1000},
      {.what = "Start on the title to a challenger", .counter = 5500, .movie = 3, .title = 1, .buttons = 0x1100,
       .challenger = 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Opening& c) {
    // The inputs are written again for each case, because the frame under test changes some of
    // these globals, the counter among them, and one case would leak into the next.
    rt::write32(cpu(), 0x804D67EC, c.counter);
    set(kMovieFrame, c.movie);
    set(kUs, c.us);
    rt::write8(cpu(), 0x804D67E0, c.sound1);
    rt::write8(cpu(), 0x804D67E1, c.sound2);
    rt::write8(cpu(), 0x804D67E2, c.video);
    rt::write32(cpu(), 0x804D67D4, c.sprite);
    rt::write32(cpu(), 0x804D67D8, c.flash);
    rt::write32(cpu(), 0x804D67D0, c.title);
    rt::write32(cpu(), 0x804D67DC, c.preloaded);
    rt::write32(cpu(), 0x804D67E4, c.end_at);
    rt::write32(cpu(), 0x804D67F0, 0x803E8800);
    set(kFinished, c.finished);
    rt::write32(cpu(), kInterruption, c.interrupted);
    set(kButtons, c.buttons);
    set(kChallengerMode, c.challenger);
    testing::expect_clean_check(bench, checked, c.what, 0x801AA28C, {});
  });
}

// ---- the movie-end, how-to and bonus frames ----

struct Frame {
  // Three tests share this type and read different parts of it: the how-to test adds count, the
  // movie-end test counter, movie, grace and port, and the bonus test uses just the first three
  // inputs. A field that a test does not read has no effect there.
  const char* what;
  u32 finished = 0, interrupted = 0, buttons = 0;
  u32 counter = 0, movie = 0, grace = 0, port = 0, count = 0;
};

// Pairs the inputs so that it shows which one wins when two arrive in the same frame. 0xEEFF is
// 0xFFFF without A (0x0100) and Start (0x1000), so it must not act as either.
const std::vector<Frame> kMovieFrames = {
    {.what = "playing"},
    {.what = "finished", .finished = 1},
    {.what = "A", .buttons = 0x0100},
    {.what = "Start", .buttons = 0x1000},
    {.what = "other buttons", .buttons = 0xEEFF},
    {.what = "finished with A", .finished = 1, .buttons = 0x0100},
    {.what = "interrupted", .interrupted = 1},
    {.what = "interrupted with Start", .interrupted = 1, .buttons = 0x1000},
    {.what = "interrupted when finished", .finished = 0x80, .interrupted = 0x80000000},
    {.what = "interrupted when finished, A", .finished = 1, .interrupted = 1, .buttons = 0x0100},
};

TEST_F(MovieScenesLockstep, TheHowToFrame) {
  // A copy, so the play counts added here stay out of the bonus test. They lie around 5, and
  // 0xFFFFFF05 and 0x105 have 5 as their low byte. They share one label, so the trace in the loop
  // is what names the failing count.
  std::vector<Frame> cases = kMovieFrames;
  for (const u32 count : {0u, 4u, 5u, 6u, 255u, 0xFFFFFF05u, 0x105u})
    cases.push_back({.what = "finished, play count", .finished = 1, .count = count});
  for (const Frame& c : cases) {
    SCOPED_TRACE(c.count);
    set(kFinished, c.finished);
    rt::write32(cpu(), kInterruption, c.interrupted);
    set(kButtons, c.buttons);
    set(kPlayCount, c.count);
    testing::expect_clean_check(bench, checked, c.what, 0x801ACD8C, {});
  }
}

TEST_F(MovieScenesLockstep, TheBonusFrame) {
  for (const Frame& c : kMovieFrames) {
    set(kFinished, c.finished);
    rt::write32(cpu(), kInterruption, c.interrupted);
    set(kButtons, c.buttons);
    testing::expect_clean_check(bench, checked, c.what, 0x801ACF8C, {});
  }
}

TEST_F(MovieScenesLockstep, TheMovieEndFrame) {
  // While the movie plays, its frame is held against the limit, with the edge between 419 and 420.
  // Once it has finished, the counter goes on by itself, so 418 and 419 step to the same two
  // values and 0xFFFFFFFF wraps to 0. The first case sets finished, interrupted, Start and a
  // counter of 900 together, so an exit that ignores the grace shows. A grace of 0x80 would be
  // negative as a signed byte.
  const std::vector<Frame> cases = {
      {.what = "grace", .finished = 1, .interrupted = 1, .buttons = 0x1000, .counter = 900, .grace = 30},
      {.what = "the last grace frame", .buttons = 0x1000, .movie = 12, .grace = 1},
      {.what = "grace with a high byte", .movie = 12, .grace = 0x80},
      {.what = "playing", .movie = 200},
      {.what = "the movie frame past the limit", .movie = 420},
      {.what = "the movie frame at the limit", .movie = 419},
      {.what = "finished at the limit", .finished = 1, .counter = 418},
      {.what = "finished past the limit", .finished = 1, .counter = 419},
      {.what = "finished, a wrapping count", .finished = 1, .counter = 0xFFFFFFFF},
      {.what = "Start on the port", .buttons = 0x1000, .movie = 30, .port = 2},
      {.what = "A on the port", .buttons = 0x0100, .movie = 30, .port = 2},
      {.what = "a port with upper bits", .buttons = 0x1000, .movie = 30, .port = 0xFFFFFF03},
      {.what = "interrupted", .interrupted = 1, .movie = 30},
      {.what = "interrupted past the limit", .interrupted = 1, .movie = 500},
      {.what = "interrupted when finished", .finished = 1, .interrupted = 1, .counter = 30},
      {.what = "interrupted with Start", .interrupted = 1, .buttons = 0x1000, .movie = 30},
  };
  for (const Frame& c : cases) {
    set(kFinished, c.finished);
    rt::write32(cpu(), kInterruption, c.interrupted);
    set(kButtons, c.buttons);
    set(kMovieFrame, c.movie);
    set(kEndingPort, c.port);
    rt::write32(cpu(), 0x804D6738, c.counter);
    rt::write8(cpu(), 0x804D673C, u8(c.grace));
    testing::expect_clean_check(bench, checked, c.what, 0x801A64A8, {});
  }
}

// ---- the challenger match's Decide ----

TEST_F(MovieScenesLockstep, TheChallengerDecide) {
  struct Case {
    const char* what;
    u8 result, beaten;
    u32 frames, pending;
  };
  // The frame counts 59, 60, 119 and 120 sit on both sides of one and two seconds at 60 frames a
  // second. A pending value of 0x100 is nonzero with a clear low byte.
  const std::vector<Case> cases = {
      {"beaten", 0, 1, 120, 0},        {"kind 7", 7, 1, 59, 0},         {"kind 8", 8, 1, 60, 1},
      {"not beaten", 3, 0, 119, 0},    {"beaten, high byte", 0x87, 0x80, 0xFFFFFFFF, 0},
      {"beaten, more pending", 9, 1, 0x80000000, 0x100},
  };
  // Values with the top bit set show a wrong sign extension: the byte 0x93 would turn into
  // 0xFFFFFF93 and the halfword 0x8001 into 0xFFFF8001. They lie in the blocks that kChallenger
  // and kExitData point to and are the same for each case, so once is enough.
  rt::write8(cpu(), 0x80A80004, 0x93);
  rt::write16(cpu(), 0x80A70072, 0x8001);
  set(kUnlockIndex, 0xFFFFFF85);
  for (const Case& c : cases) {
    rt::write8(cpu(), 0x80A70010, c.result);
    rt::write8(cpu(), 0x80A7006C, c.beaten);
    rt::write32(cpu(), 0x80A70014, c.frames);
    set(kPending, c.pending);
    testing::expect_clean_check(bench, checked, c.what, 0x801A6254, {0x80B00000});
  }
}

}  // namespace
}  // namespace korv::game::gm_movie_scenes_lockstep
