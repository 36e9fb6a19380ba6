// The final stage's background colour: a fade's start from the fog colour,
// its steps to the target through truncated bytes into the fog and the
// camera, its end, and the two fixed palettes of the nine map colour slots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "stage_last_world.h"

// Inside the world's namespace, so that its names come first in a batch.
namespace korv::game::stage_last_world {
namespace stage_last_fades_test {
namespace {

using Bytes = std::vector<u8>;
using Texts = std::vector<std::string>;

constexpr u32 kColour = 0x806B0000;

// Keeps a copy of the four colour bytes at each fog call, since they sit in a stack slot that a
// later step writes again. The tests work on record 3 and either begin a fade through the guest's
// start function or write its fields directly.
struct LastFades : ::testing::Test {
  World w;
  std::vector<Bytes> fog_written;

  LastFades() {
    w.f.stub(kFogSet, [this](rt::Cpu& c) { fog_written.push_back(w.bytes(c.regs.gpr[3], 4)); });
  }
  u32 sp() { return w.f.cpu().regs.gpr[1]; }
  // The frame count travels in f1, and the colour is passed by address.
  void start(const Bytes& colour, f64 frames) {
    w.f.set_bytes(kColour, colour);
    w.f.cpu().regs.fpr[1] = {frames, frames};
    w.call(kFadeStart, {obj(3), kColour});
  }
  // Writes the running state of a fade without its start function: the flags at 0xC4, three target
  // floats from 0xE4, three current floats from 0xF4 and the frames left at 0x104.
  void set_fade(u32 flags, f32 left, const f32 (&target)[3], const f32 (&current)[3]) {
    w.f.set_u32(rec(3) + 0xC4, flags);
    w.f.set_f32(rec(3) + 0x104, left);
    for (u32 i = 0; i < 3; ++i) {
      w.f.set_f32(rec(3) + 0xE4 + 4 * i, target[i]);
      w.f.set_f32(rec(3) + 0xF4 + 4 * i, current[i]);
    }
  }
  // Flattens the camera calls to three numbers per call, so one step adds three entries and the
  // last three are the latest colour.
  std::vector<u32> background() {
    std::vector<u32> out;
    for (const auto& c : w.f.calls_to(kBackground))
      for (u32 r = 3; r <= 5; ++r) out.push_back(c.arg(r));
    return out;
  }
};

TEST_F(LastFades, StartTakesTheTargetAndTheFogColourAsFloatsAndRunsTheFade) {
  w.fog_colour = {0x90, 0x00, 0xFE, 0x33};
  // With all bits set beforehand, the expected 0xFFFFEFFF proves that the start clears bit 0x1000
  // and keeps the other 31.
  w.f.set_u32(rec(3) + 0xC4, 0xFFFFFFFF);
  // The stack pointer is read before the call, since the expected colour slot lies at 0x18 in a
  // frame of 0x60 bytes below it.
  const u32 sp0 = sp();
  w.f.set_bytes(kColour, {0xFF, 0x80, 0x01, 0x7F});
  // The excess over 60 is far below what a single can hold, so the stored word must be exactly
  // that of 60.0f.
  w.f.cpu().regs.fpr[1] = {60.000000001, 60.000000001};
  w.f.cpu().regs.gpr[3] = obj(3);
  w.f.cpu().regs.gpr[4] = kColour;
  const mem::WriteLog stores = w.f.call(kFadeStart);
  EXPECT_EQ(w.log(), (Texts{fmt::format("Ground_801C2090({:X})", sp0 - 0x60 + 0x18)}));
  EXPECT_EQ(w.single(rec(3) + 0xE4), 255.0);
  EXPECT_EQ(w.single(rec(3) + 0xE8), 128.0);
  EXPECT_EQ(w.single(rec(3) + 0xEC), 1.0);
  EXPECT_EQ(w.single(rec(3) + 0xF4), 144.0);
  EXPECT_EQ(w.single(rec(3) + 0xF8), 0.0);
  EXPECT_EQ(w.single(rec(3) + 0xFC), 254.0);
  EXPECT_EQ(w.word(rec(3) + 0x104), bits_of(60.0f));
  EXPECT_EQ(w.word(rec(3) + 0xC4), 0xFFFFEFFFu);
  // Target, then current, then the frames, then the flag.
  std::vector<u32> offsets;
  for (const auto& s : stores)
    if (s.addr >= rec(3) && s.addr < rec(3) + 0x200) offsets.push_back(s.addr - rec(3));
  ASSERT_GE(offsets.size(), 8u);
  EXPECT_EQ(std::vector<u32>(offsets.begin(), offsets.begin() + 7),
            (std::vector<u32>{0xE4, 0xE8, 0xEC, 0xF4, 0xF8, 0xFC, 0x104}));
  // The flag may be written with any width, as long as the stores stay within the word at 0xC4.
  for (auto it = offsets.begin() + 7; it != offsets.end(); ++it)
    EXPECT_TRUE(*it >= 0xC4 && *it <= 0xC7) << std::hex << *it;
}

TEST_F(LastFades, StartStoresTheFramesAsTheSingleStoreDoes) {
  // The guest's single store selects bits: a double between singles is cut.
  const std::pair<f64, u32> cases[] = {{0.1, 0x3DCCCCCC},         {1.0 + 1e-9, 0x3F800000}, {-7.25, 0xC0E80000},
                                       {0.0, 0x00000000},         {16777217.0, 0x4B800000}, {120.0, 0x42F00000},
                                       {0.30000000000000004, 0x3E999999}};
  for (const auto& [frames, bits] : cases) {
    start({1, 2, 3, 4}, frames);
    EXPECT_EQ(w.word(rec(3) + 0x104), bits) << frames;
  }
}

TEST_F(LastFades, WithoutFogTheStartTakesTheStackSlotsOldBytes) {
  w.fog = false;
  // With the fog off nothing fills this slot, so the bytes planted here become the current colour:
  // 7, 0xC8 = 200 and 9.
  const u32 slot = sp() - 0x60 + 0x18;
  w.f.set_bytes(slot, {7, 0xC8, 9, 10});
  start({10, 20, 30, 40}, 5.0);
  EXPECT_EQ(w.single(rec(3) + 0xF4), 7.0);
  EXPECT_EQ(w.single(rec(3) + 0xF8), 200.0);
  EXPECT_EQ(w.single(rec(3) + 0xFC), 9.0);
  EXPECT_EQ(w.single(rec(3) + 0xE4), 10.0);
}

TEST_F(LastFades, IdleStepDoesNothing) {
  // Frames are left and the target differs from the current colour, so the idle bit alone must
  // stop the step.
  set_fade(kIdle | 0x0000FFFF, 5.0f, {1, 2, 3}, {4, 5, 6});
  w.f.cpu().regs.gpr[3] = obj(3);
  const mem::WriteLog stores = w.f.call(kFadeStep);
  EXPECT_TRUE(w.f.calls().empty());
  for (const auto& s : stores) EXPECT_FALSE(s.addr >= rec(3) && s.addr < rec(3) + 0x200) << std::hex << s.addr;
  EXPECT_EQ(w.single(rec(3) + 0x104), 5.0);
}

TEST_F(LastFades, RunningStepMovesEachChannelByItsShareAndWritesTruncatedBytes) {
  // 29 + 1.98 / 2 stays under 30; 255 - 255 / 2 is 127.5.
  set_fade(0x0000EFFF, 3.0f, {200, 0, 30.98f}, {100, 255, 29});
  const u32 slot = sp() - 0x30 + 0x10;
  w.f.set_bytes(slot, {0, 0, 0, 0xC3});
  w.call(kFadeStep, {obj(3)});
  EXPECT_EQ(w.single(rec(3) + 0x104), 2.0);
  EXPECT_EQ(w.single(rec(3) + 0xF4), 150.0);
  EXPECT_EQ(w.single(rec(3) + 0xF8), 127.5);
  // The expected value is computed in single precision as well; 29.99 becomes the byte 29 because
  // the conversion cuts the fraction.
  EXPECT_EQ(w.single(rec(3) + 0xFC), f64(f32(29.0f + (30.98f - 29.0f) / 2.0f)));
  EXPECT_EQ(w.log(), (Texts{fmt::format("Ground_801C205C({:X})", slot), "Camera_SetBackgroundColor(96, 7F, 1D)"}));
  // The fog's alpha is whatever the stack slot held.
  EXPECT_EQ(fog_written, (std::vector<Bytes>{{150, 127, 29, 0xC3}}));
  EXPECT_EQ(w.word(rec(3) + 0xC4), 0x0000EFFFu);
}

TEST_F(LastFades, LastStepWritesTheTargetBytesAndEndsTheFade) {
  struct Case {
    const char* what;
    f32 left;
    f32 target[3];
    std::vector<u32> bytes;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // A count that is not above zero after the decrement ends the fade, and not-a-number counts as
  // such. The bytes are the low 8 bits of a truncated 32-bit integer: 300 gives 300 - 256 = 44 and
  // -3 gives 0xFD. Out of range, 3e9 saturates to 0x7FFFFFFF and gives 0xFF, while -3e9 and
  // not-a-number give 0x80000000 and so 0.
  const Case cases[] = {
      {"one frame left", 1.0f, {255.9f, 0.5f, 128.0f}, {255, 0, 128}},
      {"no frames", 0.0f, {29.99f, 300.0f, -3.0f}, {29, 44, 0xFD}},
      {"negative frames", -4.0f, {3e9f, -3e9f, nan}, {0xFF, 0, 0}},
      {"not-a-number frames", nan, {12, 6, 40}, {12, 6, 40}},
  };
  for (const Case& c : cases) {
    w.f.clear_calls();
    fog_written.clear();
    set_fade(0x00000000, c.left, c.target, {1, 2, 3});
    const u32 slot = sp() - 0x30 + 0x10;
    // The fourth byte is not part of the fade; planting it shows that it reaches the fog
    // unchanged.
    w.f.set_u8(slot + 3, 0x81);
    w.call(kFadeStep, {obj(3)});
    EXPECT_EQ(background(), c.bytes) << c.what;
    ASSERT_EQ(fog_written.size(), 1u) << c.what;
    EXPECT_EQ(fog_written[0], (Bytes{u8(c.bytes[0]), u8(c.bytes[1]), u8(c.bytes[2]), 0x81})) << c.what;
    EXPECT_EQ(w.word(rec(3) + 0xC4), kIdle) << c.what;
    // The current colour stays as it was.
    EXPECT_EQ(w.single(rec(3) + 0xF4), 1.0) << c.what;
    EXPECT_EQ(w.single(rec(3) + 0xFC), 3.0) << c.what;
  }
}

TEST_F(LastFades, AFadeOfNFramesTakesNStepsAndLandsOnItsTarget) {
  for (const f64 frames : {1.0, 2.0, 5.0, 0.0, -2.0}) {
    w.f.clear_calls();
    w.fog_colour = {0, 0x80, 0xFF, 0};
    w.f.set_u32(rec(3) + 0xC4, kIdle);
    start({0xF0, 0x10, 0x81, 0}, frames);
    // Five frames count down through 4, 3, 2 and 1 to 0, which makes five steps. Counts of 1, 0
    // and -2 are used up by the first step, so they take one step too.
    const u32 steps = frames > 1.0 ? u32(frames) : 1;
    for (u32 k = 0; k < steps; ++k) {
      EXPECT_EQ(w.word(rec(3) + 0xC4) & kIdle, 0u) << frames << " step " << k;
      w.call(kFadeStep, {obj(3)});
    }
    EXPECT_EQ(w.word(rec(3) + 0xC4) & kIdle, kIdle) << frames;
    const std::vector<u32> all = background();
    ASSERT_EQ(all.size(), 3 * steps) << frames;
    EXPECT_EQ(std::vector<u32>(all.end() - 3, all.end()), (std::vector<u32>{0xF0, 0x10, 0x81})) << frames;
    // One step beyond the end must not reach the camera again.
    w.call(kFadeStep, {obj(3)});
    EXPECT_EQ(background().size(), 3 * steps) << frames;
  }
}

TEST_F(LastFades, TheCameraFollowsTheFadeWithoutFog) {
  w.fog = false;
  // Two frames leave one after the decrement, so the whole distance is covered at once and the
  // target bytes appear in this step.
  set_fade(0, 2.0f, {100, 0, 50}, {0, 100, 50});
  w.call(kFadeStep, {obj(3)});
  EXPECT_EQ(background(), (std::vector<u32>{100, 0, 50}));
  EXPECT_EQ(w.f.calls_to(kFogSet).size(), 1u);
}

TEST_F(LastFades, DarkPaletteGivesEverySlotTheSameColour) {
  const u32 sp0 = sp();
  w.call(kDark);
  std::vector<u32> setters, args;
  for (const auto& c : w.f.calls()) {
    setters.push_back(c.target);
    args.push_back(c.arg(3));
  }
  EXPECT_EQ(setters, std::vector<u32>(std::begin(kSetters), std::end(kSetters)));
  // All nine setters receive the address of one and the same local, at 8 in a frame of 0x10 bytes.
  EXPECT_EQ(args, std::vector<u32>(9, sp0 - 0x10 + 0x8));
  EXPECT_EQ(w.slot_colours, std::vector<Bytes>(9, Bytes{12, 6, 40, 255}));
}

TEST_F(LastFades, LightPaletteGivesEachSlotItsColourFromItsLocal) {
  const u32 sp0 = sp();
  const mem::WriteLog stores = w.f.call(kLight);
  const u32 r1 = sp0 - 0x20;
  std::vector<u32> setters, args;
  for (const auto& c : w.f.calls()) {
    setters.push_back(c.target);
    args.push_back(c.arg(3) - r1);
  }
  EXPECT_EQ(setters, std::vector<u32>(std::begin(kSetters), std::end(kSetters)));
  // Nine slots share six locals. In each group of three the first and third setter get the same
  // address, and the middle one gets its own.
  EXPECT_EQ(args, (std::vector<u32>{0x1C, 0x18, 0x1C, 0x14, 0x10, 0x14, 0xC, 0x8, 0xC}));
  const Bytes a = {140, 180, 190, 255}, b = {150, 180, 190, 255}, c = {110, 120, 140, 255}, d = {0, 0, 0, 255},
              e = {115, 160, 145, 255}, g = {135, 165, 160, 255};
  EXPECT_EQ(w.slot_colours, (std::vector<Bytes>{a, b, a, c, d, c, e, g, e}));
  // The six locals are written from r1+0x1C down to r1+0x8.
  std::vector<u32> locals;
  // Rounds each store down to its word and drops immediate repeats, so a colour written byte by
  // byte counts once: 0x1C, 0x1D, 0x1E and 0x1F all become 0x1C.
  for (const auto& s : stores)
    if (s.addr >= r1 + 0x8 && s.addr < r1 + 0x20 && (locals.empty() || locals.back() != (s.addr - r1) / 4 * 4))
      locals.push_back((s.addr - r1) / 4 * 4);
  EXPECT_EQ(locals, (std::vector<u32>{0x1C, 0x18, 0x14, 0x10, 0xC, 0x8}));
}

}  // namespace
}  // namespace stage_last_fades_test
}  // namespace korv::game::stage_last_world
