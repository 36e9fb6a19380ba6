// The screen flash overlay (its fades, fixed colours, objects and quad) and
// the background flash object that drives it from a colour animation, on the
// port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// Guest addresses serve two purposes here: tests call them through the fixture, and some come back
// as arguments in expected calls. fn_8001FEC4 and fn_800204C8, for instance, are the pointers
// handed over when the overlay's drawing object gets its GX link and its process.
constexpr u32 fn_8001FC08 = 0x8001FC08;
constexpr u32 fn_8001FEC4 = 0x8001FEC4;
constexpr u32 fn_800204C8 = 0x800204C8;
constexpr u32 lbBgFlash_800205F0 = 0x800205F0;
constexpr u32 lbBgFlash_8002063C = 0x8002063C;
constexpr u32 lbBgFlash_80020688 = 0x80020688;
constexpr u32 lbBgFlash_800206D4 = 0x800206D4;
constexpr u32 lbBgFlash_InitState = 0x8002087C;
constexpr u32 fn_800208B0 = 0x800208B0;
constexpr u32 lbBgFlash_800208EC = 0x800208EC;
constexpr u32 lbBgFlash_800209F4 = 0x800209F4;
constexpr u32 lbBgFlash_Free = 0x800219E4;
constexpr u32 lbBgFlash_SetFlashScale = 0x80021A10;
constexpr u32 lbBgFlash_Init = 0x80021A18;
constexpr u32 lbBgFlash_Proc = 0x80021B04;
constexpr u32 fn_80021C1C = 0x80021C1C;
constexpr u32 lbBgFlash_80021C48 = 0x80021C48;
constexpr u32 fn_80021C80 = 0x80021C80;
}  // namespace at

namespace callee {
// Tests replace these routines with stubs, so a call is recorded rather than carried out. A stub
// whose result the code under test goes on to use has to put that result in gpr[3].
constexpr u32 lb_80014258 = 0x80014258, lb_80014498 = 0x80014498, lb_800144C8 = 0x800144C8;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64, GXBegin = 0x8033D0DC, TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8, TUL_ObjFree = 0x8037AD20, TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0, TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C, GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70, GObj_InitUserData = 0x80390B68, tul_80391A04 = 0x80391A04;
}  // namespace callee

// The first byte at kState packs two things: bit 0x80 hides the overlay and the low seven bits
// hold the mode. Three four-byte colours follow: start, target and the one drawn.
constexpr u32 kState = 0x80433658, kFrom = kState + 4, kTo = kState + 8, kDraw = kState + 0xC;
// Levels and steps are four singles each, one per channel in red, green, blue, alpha order, so
// channel i sits at kLevel + 4 * i and kStep + 4 * i. Fractions survive between updates here,
// while the drawn colour keeps whole bytes.
constexpr u32 kLevel = kState + 0x10, kStep = kState + 0x20, kDrawGObj = kState + 0x40, kCameraGObj = kState + 0x44;
constexpr u32 kColourA = 0x80610000, kColourB = 0x80610010;

// Each case builds its own bench, so guest memory and the call record from one case cannot leak
// into the next. The background flash tests pass another unit name, because their routines belong
// to a different unit from the overlay's.
struct Bench {
  PortFixture f;
  explicit Bench(const char* unit = "vantor/lb/lbbgflash") { f.register_unit(unit); }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // Reinterprets the stored word instead of converting it, so the value compared is exactly the
  // single the guest wrote.
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  void colour(u32 a, const std::vector<u8>& c) { f.set_bytes(a, c); }
  std::vector<u8> bytes(u32 a) { return {byte(a), byte(a + 1), byte(a + 2), byte(a + 3)}; }
};

// ---- fades

TEST(ScreenFlashFade, StartCopiesTheColoursAndDividesTheDistanceByTheFrames) {
  struct Case {
    i32 frames;
    f32 divisor;
  };
  // Frame counts below one divide by 1, so 0 and -7 give the full distance as a single step. With
  // 3 frames, red going from 255 to 0 gets a step of -255 / 3 = -85.
  for (const Case& c : {Case{3, 3.0f}, Case{0, 1.0f}, Case{-7, 1.0f}, Case{1, 1.0f}, Case{9, 9.0f}}) {
    SCOPED_TRACE(c.frames);
    Bench b;
    // Starting with every bit set makes the two state writes distinguishable: 0xFF loses the
    // hidden bit to become 0x7F, and only then does the mode replace the rest with 0x02.
    b.f.set_u8(kState, 0xFF);
    b.colour(kColourA, {255, 0, 10, 200});
    b.colour(kColourB, {0, 255, 10, 100});
    b.r(3) = kColourA;
    b.r(4) = kColourB;
    b.r(5) = u32(c.frames);
    const auto log = b.f.call(at::lbBgFlash_800206D4);
    const auto stores = heap_stores(log);
    // Must be fatal, since the next two lines index the list and would read past its end if fewer
    // stores were made.
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores[0], "80433658: 7F") << "hidden cleared first";
    EXPECT_EQ(stores[1], "80433658: 02") << "then mode 2";
    EXPECT_EQ(b.bytes(kFrom), (std::vector<u8>{255, 0, 10, 200}));
    EXPECT_EQ(b.bytes(kDraw), (std::vector<u8>{255, 0, 10, 200}));
    EXPECT_EQ(b.bytes(kTo), (std::vector<u8>{0, 255, 10, 100}));
    const f32 levels[4] = {255, 0, 10, 200}, steps[4] = {-255, 255, 0, -100};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(b.single(kLevel + 4 * i), levels[i]);
      // Compares bit patterns, so a step that is off by one unit in the last place, or a zero with
      // the wrong sign, fails here.
      EXPECT_EQ(b.word(kStep + 4 * i), std::bit_cast<u32>(steps[i] / c.divisor)) << i;
    }
  }
}

TEST(ScreenFlashFade, UpdatesStepTheLevelsOntoTheTargetAndDrawTruncated) {
  struct Case {
    const char* name;
    u8 from, to;
    i32 frames;
    std::vector<u8> drawn;  // draw colour red after each update
  };
  // Each list runs past the requested frame count to show the level resting on its target. Over 9
  // frames the step is about 28.33; rounding leaves the ninth level just under 255, which
  // truncates to 254, and the tenth update overshoots and is held at 255. The last case passes 0
  // frames, which the start routine turns into one step of 50.
  const Case cases[] = {
      {"255 to 0 over 3", 255, 0, 3, {170, 85, 0, 0}},
      {"0 to 255 over 9", 0, 255, 9, {28, 56, 85, 113, 141, 170, 198, 226, 254, 255, 255}},
      {"0 to 100 over 7", 0, 100, 7, {14, 28, 42, 57, 71, 85, 100, 100}},
      {"one frame", 40, 90, 0, {90, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.colour(kColourA, {c.from, 0, 0, 0});
    b.colour(kColourB, {c.to, 0, 0, 0});
    b.r(3) = kColourA;
    b.r(4) = kColourB;
    b.r(5) = u32(c.frames);
    b.f.call(at::lbBgFlash_800206D4);
    std::vector<u8> drawn;
    for (std::size_t i = 0; i < c.drawn.size(); ++i) {
      // The start routine runs once and the update once per frame; the byte is read after each
      // update because the next one overwrites it.
      b.f.call(at::fn_800204C8);
      drawn.push_back(b.byte(kDraw));
    }
    EXPECT_EQ(drawn, c.drawn);
  }
  // After nine steps of 0 to 255 the level is the single 254.99998.
  Bench b;
  b.colour(kColourA, {0, 0, 0, 0});
  b.colour(kColourB, {255, 0, 0, 0});
  b.r(3) = kColourA;
  b.r(4) = kColourB;
  b.r(5) = 9;
  b.f.call(at::lbBgFlash_800206D4);
  for (int i = 0; i < 9; ++i) b.f.call(at::fn_800204C8);
  EXPECT_LT(b.single(kLevel), 255.0f);
  EXPECT_GT(b.single(kLevel), 254.9f);
}

TEST(ScreenFlashFade, StepRuleOfEachChannel) {
  struct Case {
    const char* name;
    f32 level, step;
    u8 target;
    f32 expected;
  };
  // Every comparison with NaN is false, so a NaN step fails the test that would keep the stepped
  // level and the target is taken instead.
  const f32 nan = std::nanf("");
  // A positive step is capped at the target: 98 + 5 = 103 becomes 100. A negative step stops at it
  // from above: 12 - 5 = 7 becomes 10. A zero step follows the falling rule, which yields the
  // larger of level and target, so 3 jumps to 9 while 30 stays at 30.
  const Case cases[] = {
      {"rising, short of the target", 10, 5, 100, 15},     {"rising, past the target", 98, 5, 100, 100},
      {"falling, short", 50, -5, 10, 45},                  {"falling, past", 12, -5, 10, 10},
      {"zero step below the target", 3, 0, 9, 9},          {"zero step above the target", 30, 0, 9, 30},
      {"NaN step gives the target", 30, nan, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // All four channels receive the same numbers, so one expected value serves for each and a
    // channel handled differently would stand out.
    for (u32 i = 0; i < 4; ++i) {
      b.f.set_f32(kLevel + 4 * i, c.level);
      b.f.set_f32(kStep + 4 * i, c.step);
      b.f.set_u8(kTo + i, c.target);
    }
    const auto log = b.f.call(at::fn_8001FC08);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(b.single(kLevel + 4 * i), c.expected);
    // Four stores mean one per channel, made even where the level does not change. The drawn
    // colour is therefore not written by this routine.
    EXPECT_EQ(heap_stores(log).size(), 4u);
  }
}

TEST(ScreenFlashFade, FixedColourModeFreezesTheDrawColour) {
  Bench b;
  // The level and its non-zero step are leftovers of a fade. They show that fixing a colour leaves
  // the level alone, and that the later update is stopped by the mode and not by a lack of
  // movement.
  b.f.set_f32(kLevel, 84.99f);
  b.f.set_f32(kStep, 1.0f);
  b.colour(kColourA, {1, 2, 3, 4});
  b.r(3) = kColourA;
  const auto log = b.f.call(at::lbBgFlash_InitState);
  EXPECT_EQ(b.byte(kState), 0x05);
  EXPECT_EQ(b.bytes(kDraw), (std::vector<u8>{1, 2, 3, 4}));
  EXPECT_EQ(b.single(kLevel), 84.99f);
  EXPECT_TRUE(heap_stores(b.f.call(at::fn_800204C8)).empty()) << "mode 5: the update writes nothing";
  // Back in a fade mode the level draws truncated.
  b.f.set_u8(kState, 0x00);
  // A zero step with the target at 0 keeps the level at 84.99 by the falling rule; a target above
  // that would pull the level up to it. What reaches the drawn byte is then 84, not the rounded
  // 85.
  b.f.set_f32(kStep, 0.0f);
  b.f.set_u8(kTo, 0);
  b.f.call(at::fn_800204C8);
  EXPECT_EQ(b.byte(kDraw), 84);
  (void)log;
}

TEST(ScreenFlashFade, TransparentBlackStoresBlueGreenRedThenAlpha) {
  Bench b;
  b.colour(kDraw, {9, 9, 9, 9});
  b.f.set_u8(kState, 0x80);
  // Only the low byte of the argument counts: 0x1FF ends up as alpha 0xFF.
  b.r(3) = 0x1FF;
  const auto stores = heap_stores(b.f.call(at::fn_800208B0));
  // The whole store list is compared, so order and number both matter: hidden bit off, mode 5,
  // then offsets 0xE, 0xD and 0xC for the colour and 0xF for alpha.
  EXPECT_EQ(stores, (std::vector<std::string>{"80433658: 00", "80433658: 05", "80433666: 00", "80433665: 00",
                                              "80433664: 00", "80433667: FF"}));
}

TEST(ScreenFlashFade, PresetsStartTheirColoursAndLeaveModeZero) {
  struct Case {
    u32 fn, from, to;
  };
  // The presets draw on four neighbouring colours. The first two end on the same one, and the
  // third ends on the colour the first starts from.
  const Case cases[] = {{at::lbBgFlash_800205F0, 0x804D3848, 0x804D3840},
                        {at::lbBgFlash_8002063C, 0x804D3844, 0x804D3840},
                        {at::lbBgFlash_80020688, 0x804D384C, 0x804D3848}};
  for (const Case& c : cases) {
    // The frame count is treated as signed and raised to at least 1 before it is passed on:
    // 0xFFFFFFFE is -2 and arrives as 1.
    for (const auto& [frames, n] : {std::pair{5u, 5u}, std::pair{1u, 1u}, std::pair{0xFFFFFFFEu, 1u}}) {
      SCOPED_TRACE(fmt::format("{:08X} {}", c.fn, frames));
      Bench b;
      b.f.stub(at::lbBgFlash_800206D4, [](rt::Cpu& cpu) { rt::write8(cpu, kState, 0x02); });
      b.r(3) = frames;
      b.f.call(c.fn);
      EXPECT_EQ(call_texts(b.f, {{at::lbBgFlash_800206D4, 3}}),
                std::vector<std::string>{call_text(at::lbBgFlash_800206D4, {c.from, c.to, n})});
      EXPECT_EQ(b.byte(kState), 0x00);
    }
  }
}

// ---- overlay objects and quad

TEST(ScreenFlashObjects, CreationMakesACameraOnLinkSixteenAndAHiddenDrawingObject) {
  struct Case {
    u32 fn, arg, priority;
  };
  // The first routine takes its priority from the low byte of the argument, so 0x106 gives 6. The
  // second is passed 0x55 and still uses 10.
  for (const Case& c : {Case{at::lbBgFlash_800208EC, 0x106, 6}, Case{at::lbBgFlash_800209F4, 0x55, 10}}) {
    SCOPED_TRACE(c.priority);
    Bench b;
    // The stub's copy and the test share this counter, which gives the camera 0x80620000 and the
    // drawing object 0x80620100, so that later calls show which of the two they received.
    auto created = std::make_shared<u32>(0);
    b.f.stub(callee::GObj_Create, [created](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80620000 + 0x100 * (*created)++; });
    b.f.stub(callee::TUL_CObjLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80630000; });
    stub_all(b.f, {callee::TUL_GObjObject_80390A70, callee::GObj_SetupGXLinkMax, callee::GObj_SetupGXLink,
                   callee::TUL_GObj_SetupProc});
    b.f.set_u8(0x804D784B, 0x0D);
    b.f.set_u8(kState, 0x05);
    // Both creations call the same address, so the target alone cannot tell the sites apart. The
    // listed calls are planted in order and the return offsets identify the site: the first call
    // returns at 4 and the fifth at 20.
    sub8::plant_calls(b.f.cpu(), {c.fn,
                                  {callee::GObj_Create, callee::TUL_CObjLoadDesc, callee::TUL_GObjObject_80390A70,
                                   callee::GObj_SetupGXLinkMax, callee::GObj_Create, callee::GObj_SetupGXLink,
                                   callee::TUL_GObj_SetupProc}});
    b.r(3) = c.arg;
    const auto log = b.f.call(c.fn);
    const u32 cam = 0x80620000, draw = 0x80620100;
    // The camera's object from the first creation site, the drawing object's from the second.
    EXPECT_EQ(testing::return_offsets(b.f, c.fn, callee::GObj_Create), (std::vector<u32>{4, 20}));
    EXPECT_EQ(call_texts(b.f, {{callee::GObj_Create, 3}, {callee::TUL_CObjLoadDesc, 1},
                               {callee::TUL_GObjObject_80390A70, 3}, {callee::GObj_SetupGXLinkMax, 3},
                               {callee::GObj_SetupGXLink, 4}, {callee::TUL_GObj_SetupProc, 3}}),
              (std::vector<std::string>{call_text(callee::GObj_Create, {20, 22, 0}),
                                        call_text(callee::TUL_CObjLoadDesc, {0x803BB028}),
                                        call_text(callee::TUL_GObjObject_80390A70, {cam, 0x0D, 0x80630000}),
                                        call_text(callee::GObj_SetupGXLinkMax, {cam, 0x803910D8, c.priority}),
                                        call_text(callee::GObj_Create, {21, 22, 2}),
                                        call_text(callee::GObj_SetupGXLink, {draw, 0x8001FEC4, 16, c.priority}),
                                        call_text(callee::TUL_GObj_SetupProc, {draw, 0x800204C8, 0})}));
    // The 64-bit value stored in the camera is 1 shifted left by 16, matching link 16 on which the
    // drawing object is placed. The state byte goes from 0x05 to 0x85 and then 0x80: hidden first,
    // mode cleared second, so the new overlay stays unseen until a later call clears the hidden
    // bit.
    EXPECT_EQ(heap_stores(log), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kCameraGObj, cam),
                                                          fmt::format("{:08X}: 0000000000010000", cam + 0x20),
                                                          fmt::format("{:08X}: {:08X}", kDrawGObj, draw),
                                                          "80433658: 85", "80433658: 80"}));
  }
}

TEST(ScreenFlashObjects, QuadCoversTheScreenInTheDrawColourUnlessHidden) {
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden);
    Bench b;
    stub_all(b.f, {callee::tul_80391A04, callee::GXBegin});
    b.f.set_u8(kState, hidden ? 0x80 : 0x05);
    b.colour(kDraw, {10, 20, 30, 40});
    b.f.call(at::fn_8001FEC4);
    if (hidden) {
      // Hidden is tested before anything else happens, so neither a set-up call nor a vertex may
      // appear.
      EXPECT_TRUE(b.f.calls().empty());
      EXPECT_TRUE(b.f.mmio_log.empty());
      continue;
    }
    EXPECT_EQ(call_texts(b.f, {{callee::tul_80391A04, 1}, {callee::GXBegin, 3}}),
              (std::vector<std::string>{call_text(callee::tul_80391A04, {1}), call_text(callee::GXBegin, {0x80, 0, 4})}));
    // The two scale-like floating-point arguments are checked apart from the call texts, which
    // here list integer arguments alone.
    EXPECT_EQ(b.f.calls()[0].farg(1), 1.0);
    EXPECT_EQ(b.f.calls()[0].farg(2), 1.0);
    std::vector<std::string> fifo;
    // Y runs downwards as negative values, so the lower edge is -480. Each corner sends two
    // singles and then four colour bytes, six writes, which makes 24 for the quad; GXBegin
    // announced exactly four vertices, and the stream has to match that.
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {640.0f, 0.0f}, {640.0f, -480.0f}, {0.0f, -480.0f}}) {
      fifo.push_back(fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(x)));
      fifo.push_back(fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(y)));
      for (const u8 c : {10, 20, 30, 40}) fifo.push_back(fmt::format("write CC008000 1 {:X}", c));
    }
    EXPECT_EQ(b.f.mmio_log, fifo);
  }
}

// ---- the background flash object

constexpr u32 kFlashGObj = 0x804D63E0, kTable = 0x804D63DC, kScale = 0x804D63D8, kPool = 0x804336A0;
// kData stands for the record of 0x84 bytes: alpha scale at 0, animation state from 4, current
// colour at 0x30 and the active bit in the byte at 0x80. The object points to it at offset 0x2C.
constexpr u32 kObject = 0x80640000, kData = 0x80641000;

TEST(BackgroundFlash, InitCreatesTheObjectLoadsTheTableAndStartsTheOverlay) {
  Bench b("vantor/lb/lb_0219");
  b.f.stub(callee::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kObject; });
  b.f.stub(callee::TUL_ObjAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kData; });
  stub_all(b.f, {callee::TUL_ObjAllocInit, callee::GObj_InitUserData, callee::lbArchive_LoadSymbols,
                 at::lbBgFlash_800208EC, at::fn_80021C1C, callee::TUL_GObj_SetupProc});
  // The argument becomes the record's alpha scale, cut to its low byte: 0x1FF is stored as FF,
  // which leaves the animation's alpha as it is.
  b.r(3) = 0x1FF;
  const auto log = b.f.call(at::lbBgFlash_Init);
  // Order matters in this list: the pool is prepared before a record is taken from it, and the
  // process is attached last, once record, table and overlay exist. 0x800219E4 is lbBgFlash_Free,
  // registered so that the record can be released with the object.
  EXPECT_EQ(call_texts(b.f, {{callee::TUL_ObjAllocInit, 3}, {callee::GObj_Create, 3}, {callee::TUL_ObjAlloc, 1},
                             {callee::GObj_InitUserData, 4}, {callee::lbArchive_LoadSymbols, 4},
                             {at::lbBgFlash_800208EC, 1}, {callee::TUL_GObj_SetupProc, 3}}),
            (std::vector<std::string>{call_text(callee::TUL_ObjAllocInit, {kPool, 0x84, 4}),
                                      call_text(callee::GObj_Create, {14, 14, 0}),
                                      call_text(callee::TUL_ObjAlloc, {kPool}),
                                      call_text(callee::GObj_InitUserData, {kObject, 14, 0x800219E4, kData}),
                                      call_text(callee::lbArchive_LoadSymbols, {0x803BB088, kTable, 0x803BB094, 0}),
                                      call_text(at::lbBgFlash_800208EC, {6}), call_text(at::fn_80021C1C, {}),
                                      call_text(callee::TUL_GObj_SetupProc, {kObject, 0x80021B04, 1})}));
  // The integer lists above would not reveal a call marked as carrying floating-point arguments,
  // so this is checked separately.
  EXPECT_FALSE(b.f.calls_to(callee::lbArchive_LoadSymbols)[0].float_args());
  EXPECT_EQ(heap_stores(log), (std::vector<std::string>{fmt::format("804D63E0: {:08X}", kObject), "804D63D8: 3F800000",
                                                        fmt::format("{:08X}: FF", kData)}));
}

TEST(BackgroundFlash, InitWithoutAnObjectOrARecordStops) {
  for (const bool have_object : {false, true}) {
    SCOPED_TRACE(have_object);
    Bench b("vantor/lb/lb_0219");
    b.f.stub(callee::GObj_Create, [have_object](rt::Cpu& cpu) { cpu.regs.gpr[3] = have_object ? kObject : 0; });
    b.f.stub(callee::TUL_ObjAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    stub_all(b.f, {callee::TUL_ObjAllocInit, callee::TUL_GObjFree});
    // A recognisable old value makes an early write to the global show up. Neither failure path
    // may store anything, so the pointer to a half-built object is never published.
    b.f.set_u32(kFlashGObj, 0x12345678);
    const auto log = b.f.call(at::lbBgFlash_Init);
    std::vector<std::string> expected = {call_text(callee::TUL_ObjAllocInit, {kPool, 0x84, 4}),
                                         call_text(callee::GObj_Create, {14, 14, 0})};
    if (have_object) {
      expected.push_back(call_text(callee::TUL_ObjAlloc, {kPool}));
      // When the record cannot be allocated, the object already created has to be freed again, or
      // it would remain without user data.
      expected.push_back(call_text(callee::TUL_GObjFree, {kObject}));
    }
    EXPECT_EQ(call_texts(b.f, {{callee::TUL_ObjAllocInit, 3}, {callee::GObj_Create, 3}, {callee::TUL_ObjAlloc, 1},
                               {callee::TUL_GObjFree, 1}}),
              expected);
    EXPECT_TRUE(heap_stores(log).empty());
  }
}

// A flash object whose colour animation is active before and after the step
// as the case says; the step stand-in switches it.
TEST(BackgroundFlash, ProcessShowsTheScaledAnimationColourOrEndsTheFlash) {
  struct Case {
    const char* name;
    bool before, after;
    f32 scale;
    u8 alpha_scale;
    std::vector<u8> colour;
    std::vector<u8> shown;  // empty: InitState not called
    bool ended;
  };
  // Alpha is multiplied by the record's byte and divided by 255: 1 * 128 / 255 is about 0.5 and
  // truncates to 0. The scale touches red, green and blue only and keeps the low byte of the
  // result: 200 * 2 = 400 becomes 144, and -1 becomes 255.
  const Case cases[] = {
      {"unchanged colour", true, true, 1.0f, 255, {12, 34, 56, 78}, {12, 34, 56, 78}, false},
      {"half alpha", true, true, 1.0f, 128, {0, 0, 0, 255}, {0, 0, 0, 128}, false},
      {"alpha truncates to 0", false, true, 1.0f, 128, {0, 0, 0, 1}, {0, 0, 0, 0}, false},
      {"half scale truncates", true, true, 0.5f, 255, {255, 255, 255, 255}, {127, 127, 127, 255}, false},
      {"double scale wraps", true, true, 2.0f, 255, {200, 1, 0, 9}, {144, 2, 0, 9}, false},
      {"negative scale", true, true, -1.0f, 255, {1, 0, 0, 9}, {255, 0, 0, 9}, false},
      {"ends this frame", true, false, 1.0f, 255, {1, 2, 3, 4}, {}, true},
      {"idle", false, false, 1.0f, 255, {1, 2, 3, 4}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b("vantor/lb/lb_0219");
    b.f.set_u32(kObject + 0x2C, kData);
    b.f.set_u8(kData, c.alpha_scale);
    b.f.set_bytes(kData + 0x30, c.colour);
    b.f.set_u8(kData + 0x80, c.before ? 0x80 : 0x00);
    b.f.set_f32(kScale, c.scale);
    // The active bit is 0x80; 0x40 stays set either way to show that it does not count. Because
    // the byte changes during the step, the process has to read it once before and once after:
    // active afterwards shows the colour, active only before ends the flash, and neither does
    // nothing.
    b.f.stub(at::fn_80021C80, [after = c.after](rt::Cpu& cpu) { rt::write8(cpu, kData + 0x80, after ? 0xC0 : 0x40); });
    auto shown = std::make_shared<std::vector<u8>>();
    // The argument points into the caller's stack frame, so the bytes are copied while the call is
    // still running.
    b.f.stub(at::lbBgFlash_InitState, [shown](rt::Cpu& cpu) {
      for (u32 i = 0; i < 4; ++i) shown->push_back(rt::read8(cpu, cpu.regs.gpr[3] + i));
    });
    b.f.stub(at::fn_800208B0);
    b.r(3) = kObject;
    b.f.call(at::lbBgFlash_Proc);
    EXPECT_EQ(b.f.calls_to(at::fn_80021C80).size(), 1u);
    EXPECT_EQ(*shown, c.shown);
    if (!c.shown.empty()) {
      // Pins the frame layout: 80 bytes of stack, with the scaled colour built at offset 0x14.
      EXPECT_EQ(b.f.calls_to(at::lbBgFlash_InitState)[0].arg(3), kStackTop - 80 + 0x14);
    }
    const auto ended = b.f.calls_to(at::fn_800208B0);
    ASSERT_EQ(ended.size(), c.ended ? 1u : 0u);
    if (c.ended) {
      // Ending the flash passes alpha 0, which makes the overlay fully transparent.
      EXPECT_EQ(ended[0].arg(3), 0u);
    }
  }
}

TEST(BackgroundFlash, StepLoopResetsAndRetriesUntilTheScriptSaysZero) {
  Bench b("vantor/lb/lb_0219");
  b.f.set_u32(kObject + 0x2C, kData);
  // Two non-zero answers followed by zero give three steps with two resets between them. The list
  // holds no fourth answer, so the loop must stop at the first zero.
  auto answers = std::make_shared<std::vector<u32>>(std::vector<u32>{1, 1, 0});
  b.f.stub(callee::lb_80014258, [answers](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = answers->front();
    answers->erase(answers->begin());
  });
  b.f.stub(callee::lb_80014498);
  b.r(3) = kObject;
  b.f.call(at::fn_80021C80);
  // The step receives both the object and the animation state inside its record, at kData + 4; the
  // reset needs the state alone.
  const std::string step = call_text(callee::lb_80014258, {kObject, kData + 4, 0x80021C18});
  const std::string reset = call_text(callee::lb_80014498, {kData + 4});
  EXPECT_EQ(call_texts(b.f, {{callee::lb_80014258, 3}, {callee::lb_80014498, 1}}),
            (std::vector<std::string>{step, reset, step, reset, step}));
}

TEST(BackgroundFlash, StartResetScaleAndFree) {
  Bench b("vantor/lb/lb_0219");
  b.f.set_u32(kFlashGObj, kObject);
  b.f.set_u32(kObject + 0x2C, kData);
  b.f.set_u32(kTable, 0x80650000);
  b.f.stub(callee::lb_800144C8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x77; });
  stub_all(b.f, {callee::lb_80014498, callee::TUL_ObjFree});
  b.r(3) = 4;
  b.r(4) = 90;
  b.f.call(at::lbBgFlash_80021C48);
  auto start = b.f.calls_to(callee::lb_800144C8);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].arg(3), kData + 4);
  // It is the pointer stored at kTable that is passed, not the address of kTable itself, so the
  // table must have been loaded before a flash is started.
  EXPECT_EQ(start[0].arg(4), 0x80650000u);
  EXPECT_EQ(start[0].arg(5), 4u);
  EXPECT_EQ(start[0].arg(6), 90u);
  EXPECT_EQ(start[0].lr, 0x80021C70u);
  EXPECT_EQ(b.r(3), 0x77u) << "the callee's r3 stays";
  EXPECT_EQ(b.r(1), kStackTop);

  // r3 still holds 0x77 from the previous call, so the object has to come from kFlashGObj and its
  // record from offset 0x2C.
  b.f.call(at::fn_80021C1C);
  const auto reset = b.f.calls_to(callee::lb_80014498);
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_EQ(reset[0].arg(3), kData + 4);

  // One single store of f1 (an 8-byte guest function: the store drops the
  // low bits, as the guest's single store does).
  for (const auto& [in, bits] : {std::pair{1.0 / 3.0, ppc::stfs_bits(1.0 / 3.0)}, {-2.0, 0xC0000000u}}) {
    b.f.cpu().regs.fpr[1].ps0 = in;
    EXPECT_EQ(heap_stores(b.f.call(at::lbBgFlash_SetFlashScale)),
              std::vector<std::string>{fmt::format("804D63D8: {:08X}", bits)});
  }

  // Free gets the record rather than the object, which is how the user-data destructor is called,
  // and supplies the pool itself.
  b.r(3) = kData;
  b.f.call(at::lbBgFlash_Free);
  const auto freed = b.f.calls_to(callee::TUL_ObjFree);
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_EQ(freed[0].arg(3), kPool);
  EXPECT_EQ(freed[0].arg(4), kData);
}

}  // namespace
}  // namespace korv::game::sub16_tests
