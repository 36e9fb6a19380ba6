// The title unit in lockstep against guest code written from its steps, in
// both floating-point modes: the hand-over procedure's frame from the
// opening counter (wrapping, rounding to single) and its test against frame
// 270 (NaN, infinities, signed zeros), the came-from-another-mode test, the
// title's OnFrame over random frames and developer levels, and the stamp's
// text conversion over every byte value.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <map>
#include <random>

#include "game/testing/lockstep_bench.h"
#include "gm_shell_script.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_gm_shell_title();

namespace korv::game::gm_shell_title_lockstep {
namespace {

constexpr u32 kHandOver = 0x801A1498, kOnFrame = 0x801A1C18, kConvert = 0x801A1D38;
constexpr u32 kGObj = 0x80C00000, kJObj = 0x80C10000, kFrameAnswer = 0x807A0000, kSM = 0x80479D30;
constexpr u32 kOpeningCounter = 0x804D67EC, kBgInit = 0x804D671C, kDbLevel = 0x804D4A08;

void frame_of(rt::Cpu& c) { c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kFrameAnswer)); }
// The new object lies 0x100 past kGObj, so work on the second model shows at another address than
// the first model's object, which the hand-over test passes in.
void new_gobj(rt::Cpu& c) { c.regs.gpr[3] = kGObj + 0x100; }
void new_joint(rt::Cpu& c) { c.regs.gpr[3] = kJObj + 0x100; }

struct TitleLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  std::mt19937 random{0x1A1C};
  TitleLockstep() {
    // Set before the guest code is loaded; the destructor puts console semantics back so that a
    // host-mode run does not leak into later tests.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_shell_title());
    bench.register_unit("vantor/gm/gmtitle");
    bench.register_unit("vantor/gm/gm_1A3F");
    bench.register_unit("vantor/gm/gm_1A36");
    bench.register_unit("vantor/gm/gmscene");
    for (const u32 a : {0x8036F8BCu, 0x80370928u, 0x8022ED6Cu, 0x80390A70u, 0x8039069Cu, 0x8036FB5Cu, 0x8038FD54u,
                        0x8001F614u, 0x80026F2Cu, 0x8002702Cu, 0x80027168u, 0x80027648u, 0x80024030u, 0x8015ECBCu})
      bench.register_port(a, gm_shell::does_nothing, rt::return_kind::none);
    bench.register_port(0x8022F298, frame_of, rt::return_kind::f1);
    bench.register_port(0x803901F0, new_gobj, rt::return_kind::r3);
    bench.register_port(0x80370E44, new_joint, rt::return_kind::r3);
    rt::Cpu& c = cpu();
    // As a double this pattern is 2^52. With an unsigned word n in its low half the value is 2^52
    // + n, so subtracting the pattern leaves n exactly.
    rt::write64(c, 0x804DEAE0, 0x4330000000000000ull);
    rt::write64(c, 0x804DEAE8, std::bit_cast<u64>(270.0));
    rt::write32(c, 0x804DEAF0, std::bit_cast<u32>(130.0f));
    rt::write32(c, kGObj + 0x28, kJObj);
    for (u32 i = 0; i < 8; ++i) rt::write32(c, 0x80479B28 + 4 * i, 0x80A00000 + 0x100 * i);
    rt::write8(c, 0x804D7849, 0x5A);
    rt::write32(c, 0x803DA4FC, std::bit_cast<u32>(6.5f));
    // The current scene's exit data, for OnFrame.
    rt::write32(c, 0x804D6720, 0x8070000C);
    rt::write32(c, 0x80700014, 0x80740000);
  }
  ~TitleLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST_P(TitleLockstep, HandOverFrames) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN(), inf = std::numeric_limits<f64>::infinity();
  // The frame is the counter less 5130 as an unsigned word: 5129 wraps to 4294967295. The last two
  // leave 2^24 + 1 and 2^24 + 3, which a single cannot hold, so they round to 16777216 and
  // 16777220.
  const u32 counters[] = {0, 5129, 5130, 5131, 5400, 5401, 0xFFFFFFFF, 0x12345678, 5130 + 16777217, 5130 + 16777219};
  // The first and third values are the doubles next to 270 on either side.
  const f64 frames[] = {269.99999999999994, 270.0, 270.00000000000006, nan, inf, -inf, -0.0, 1e300};
  struct Mode {
    u8 mode, index;
  };
  const Mode modes[] = {{0, 2}, {5, 0}, {24, 2}, {24, 3}};
  u32 n = 0;
  for (const u32 counter : counters)
    for (const f64 frame : frames) {
      // Eight frames over four modes keep each frame with one mode (270.0 meets mode 5), while the
      // flag's cycle of three shifts from counter to counter.
      const Mode m = modes[n++ % 4];
      const u8 bg = n % 3 == 0 ? 1 : 0;
      rt::write32(cpu(), kOpeningCounter, counter);
      rt::write8(cpu(), kBgInit, bg);
      rt::write64(cpu(), kFrameAnswer, std::bit_cast<u64>(frame));
      rt::write8(cpu(), kSM, m.mode);
      rt::write8(cpu(), kSM + 3, m.index);
      check(fmt::format("counter {} frame {} mode {} index {} flag {}", counter, frame, m.mode, m.index, bg), kHandOver,
            {kGObj});
    }
}

TEST_P(TitleLockstep, OnFrameOverRandomFrames) {
  const u32 kButtonsAt = 0x80479C30 + 48 * 4 + 8;
  for (const i32 level : {0, 2, 3, -1, 7}) {
    rt::write32(cpu(), kDbLevel, u32(level));
    rt::write32(cpu(), 0x804D6714, 20);
    rt::write32(cpu(), 0x804D6718, 0);
    for (u32 frame = 0; frame < 640; ++frame) {
      const u32 r = random() % 64;
      // Four single buttons and the all-ones word each come up about once in 64 frames; the other
      // frames carry bits outside those four buttons.
      const u32 buttons = r == 0 ? 0x1000 : r == 1 ? 0x0800 : r == 2 ? 0x0100 : r == 3 ? 0x0400 : r == 4 ? 0xFFFFFFFF
                                                                                                    : (random() & 0x2003);
      rt::write32(cpu(), kButtonsAt, random());
      rt::write32(cpu(), kButtonsAt + 4, buttons);
      rt::write32(cpu(), 0x80479D64, 0);
      check(fmt::format("level {} frame {}", level, frame), kOnFrame, {0x77});
      // A scene that ended starts again from its wait.
      if (rt::read32(cpu(), 0x80479D64) != 0 && frame % 2) {
        // Restarting with a count of 590 to 609 puts the time-out at 600 within a few frames.
        rt::write32(cpu(), 0x804D6714, random() % 3);
        rt::write32(cpu(), 0x804D6718, 590 + random() % 20);
      }
    }
  }
}

TEST_P(TitleLockstep, TextConversionOfEveryByte) {
  constexpr u32 kSrc = 0x80760000, kDst = 0x80761000;
  for (u32 start = 1; start < 256; start += 16) {
    // The last block would reach 256, which as a byte is 0 and would end the string early, so 0x41
    // takes its place.
    for (u32 i = 0; i < 16; ++i) rt::write8(cpu(), kSrc + i, u8(start + i == 256 ? 0x41 : start + i));
    rt::write8(cpu(), kSrc + 16, 0);
    check(fmt::format("bytes from {:#x}", start), kConvert, {kSrc, kDst});
  }
  rt::write8(cpu(), kSrc, 0);
  check("empty", kConvert, {kSrc, kDst});
  for (u32 n = 0; n < 40; ++n) {
    const u32 len = random() % 30;
    for (u32 i = 0; i < len; ++i) rt::write8(cpu(), kSrc + i, u8(1 + random() % 255));
    rt::write8(cpu(), kSrc + len, 0);
    // Offsets 0 to 6 also make the output start at unaligned addresses.
    check(fmt::format("random {}", n), kConvert, {kSrc, kDst + u32(random() % 7)});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TitleLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::gm_shell_title_lockstep
