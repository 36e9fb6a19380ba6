// The debug-menu value editors and the main-stick reader in lockstep
// against guest code written from their steps, in both floating-point
// modes: every kind's bound test and store over edges (NaN, infinities,
// subnormals, integers past single precision, saturating truncation), the
// stack slots of the number conversions, CR and FPSCR, and the stick's
// direction bits and countdown.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the two value editors and the stick reader through the lockstep checker, with guest code
// loaded into a bench that is new for each input. EditorBench registers the unit and the two ports
// the code calls and writes the constants it reads; entry() then lays out a menu whose cursor
// points at one edited entry. The edit list and the nested stick loops supply the inputs, and the
// fixture's parameter chooses the floating-point mode before each test and sets it back to 0
// afterwards. Memory has to be filled before expect_clean_check is called.
const korv::testing::GuestCode& guest_code_debug_menu_editors();

namespace korv::game::debug_menu_editors_lockstep_test {
namespace {
namespace debug_menu_editors_lockstep {

constexpr u32 kIncrease = 0x80303444, kDecrease = 0x80303720, kStick = 0x803039A4;
constexpr u32 kSound = 0x80024030, kFpToUnsigned = 0x803228C0;
constexpr u32 kMenu = 0x80A10000, kEntries = 0x80A80000, kValue = 0x80AD0000;
constexpr u32 kOne = 0x804DF9E0 - 0x1F00, kMagic = 0x804DF9E0 - 0x1EF8;
constexpr u32 kRepeat = 0x804D6E4C, kPads = 0x804C20BC;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The sound port does nothing; it exists so that the editors' call has somewhere to go.
void sound(rt::Cpu&) {}
// The guest library's conversion: 0 below 1 and for NaN, saturating above.
void fp_to_unsigned(rt::Cpu& c) {
  const f64 v = c.regs.fpr[1].ps0;
  // The test is negated so that NaN, which fails every comparison, ends up at 0 with the values
  // below 1. The cast is reached for 1 <= v < 2^32 alone, because converting a double outside the
  // range of u32 is undefined in C++.
  c.regs.gpr[3] = !(v >= 1.0) ? 0 : v >= 4294967296.0 ? 0xFFFFFFFF : u32(v);
}

struct EditorBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  EditorBench() {
    bench.load(guest_code_debug_menu_editors());
    bench.register_unit("vantor/if/textlib_1");
    bench.register_port(kSound, sound, rt::return_kind::none);
    bench.register_port(kFpToUnsigned, fp_to_unsigned, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kOne, bits(1.0f));
    // As a double this is 2^52 + 2^31, the usual bias for turning a signed integer into floating
    // point through a stack slot.
    rt::write64(c, kMagic, 0x4330000080000000ull);
    // Gives r14 to r31, which a PowerPC function must preserve, a different value each, such as
    // 0xE007 in r14, so that a lost or swapped register can be told apart.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // A menu whose cursor selects entry 1: kind, bounds and step as given.
  void entry(u32 kind, u32 min, u32 max, u32 step, u8 flags = 0x40) {
    rt::Cpu& c = cpu();
    rt::write8(c, kMenu, 1);
    rt::write8(c, kMenu + 1, flags);
    rt::write32(c, kMenu + 8, kEntries);
    const u32 e = kEntries + 32;
    rt::write32(c, e, kind);
    rt::write32(c, e + 16, kValue);
    rt::write32(c, e + 20, min);
    rt::write32(c, e + 24, max);
    rt::write32(c, e + 28, step);
  }
};

// Value, bounds and step are bit patterns; the kind decides whether the value word is read as an
// integer, a part of the word or a float.
struct Edit {
  u32 kind, value, min, max, step;
};

struct EditorsLockstep : ::testing::TestWithParam<u8> {
  EditorsLockstep() { ppc::set_fp_mode(GetParam()); }
  // The mode is set outside the fixture's own state, so it is put back for the tests that run
  // later in the same process.
  ~EditorsLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(EditorsLockstep, BothEditorsOverEveryKind) {
  const u32 nan = bits(std::numeric_limits<f32>::quiet_NaN());
  // A signalling NaN: exponent bits all ones, quiet bit clear, fraction not zero. It stays an
  // integer because passing it through a float could turn it into a quiet one.
  const u32 snan = 0x7F800001;
  const u32 inf = bits(std::numeric_limits<f32>::infinity());
  const u32 tiny = 0x00000005;  // a subnormal single
  // The rows are grouped by kind. 16777217 is 2^24 + 1, the first integer a single cannot hold;
  // 250 << 24 puts an 8-bit 250 in the first byte, where a step of 10 passes 255; and the nonzero
  // low bytes of 0xFA123456 show whether neighbouring bytes stay as they were. The last four rows
  // use kinds outside 2 to 8.
  const Edit edits[] = {
      {2, 0, bits(0), bits(3), 0},          {2, 2, bits(0), bits(3), 0},
      {2, 0xFFFFFFFB, bits(0), bits(3), 0}, {2, 0x7FFFFFFF, bits(0), bits(3e9f), 0},
      {2, 0x80000000, bits(-3e9f), bits(3), 0},
      {2, 1, nan, nan, 0},                  {2, 1, bits(1.0f), bits(1.0f + 0x1p-23f), 0},
      {2, 0, tiny, tiny, 0},
      {3, 9, bits(0), bits(10), bits(2)},   {3, 8, bits(0), bits(10), bits(2)},
      {3, 1, bits(0), bits(10), bits(0.5f)}, {3, 2, bits(0), bits(10), bits(2)},
      {3, 16777217, bits(0), bits(3e7f), bits(1)}, {3, 0x7FFFFF80, bits(-3e9f), bits(3e9f), bits(1)},
      {3, 0x80000001, bits(-3e9f), bits(3e9f), bits(-200.0f)}, {3, 5, bits(0), inf, inf},
      {3, 5, bits(-1), bits(9), nan},       {3, 5, bits(-1), bits(9), snan},
      {3, 0, bits(-1), bits(1), tiny},      {3, 0xFFFFFFFD, bits(-10), bits(10), bits(0.75f)},
      {4, 0xFFFFFFFE, 0, 0, bits(5)},       {4, 2, 0, 0, bits(-1)},
      {7, 7, 0, 0, bits(3e9f)},             {7, 7, 0, 0, nan},
      {5, 250u << 24, 0, 0, bits(10)},      {5, 3u << 24, 0, 0, bits(300.7f)},
      {5, 0xFA123456, 0, 0, bits(-1)},      {5, 0, 0, 0, bits(3e10f)},
      {6, 0, 0, 0, bits(1)},                {6, 0xFFFF1234, 0, 0, bits(70000)},
      {6, 0x12345678, 0, 0, nan},
      {8, bits(0.75f), bits(0), bits(1), bits(0.25f)}, {8, bits(1.0f), bits(0), bits(1), bits(0.25f)},
      {8, bits(0.1f), bits(0), bits(1), bits(0.2f)},   {8, nan, bits(0), bits(1), bits(0.25f)},
      {8, tiny, bits(0), tiny, tiny},                  {8, tiny, tiny, bits(1), tiny},
      {8, bits(3e38f), bits(-1), inf, bits(3e38f)},    {8, bits(-3e38f), bits(-3e38f), inf, bits(3e38f)},
      {8, bits(1.0f), snan, snan, bits(1)},            {8, 0x80000000, bits(0), bits(0), 0},
      {0, 5, 0, 0, bits(1)},                           {1, 5, 0, 0, bits(1)},
      {9, 5, 0, 0, bits(1)},                           {0xFFFFFFFF, 5, 0, 0, bits(1)},
  };
  for (const Edit& e : edits) {
    for (const u32 fn : {kIncrease, kDecrease}) {
      SCOPED_TRACE(fmt::format("{} kind {} value {:#x} min {:#x} max {:#x} step {:#x}", fn == kIncrease ? "up" : "down",
                               e.kind, e.value, e.min, e.max, e.step));
      // A new bench for each direction, so that the decrease starts from the listed value and not
      // from the result of the increase.
      EditorBench t;
      t.entry(e.kind, e.min, e.max, e.step);
      rt::write32(t.cpu(), kValue, e.value);
      testing::expect_clean_check(t.bench, t.checked, "", fn, {kMenu});
    }
  }
}

TEST_P(EditorsLockstep, TheStickOverItsBoundsAndCountdown) {
  for (const u8 countdown : {u8(0), u8(1), u8(5)}) {
    // The values sit on both sides of 60 and -60, with the ends of the signed byte added for x.
    for (const i8 x : {i8(-128), i8(-61), i8(-60), i8(0), i8(60), i8(61), i8(127)}) {
      for (const i8 y : {i8(-61), i8(-60), i8(0), i8(60), i8(61)}) {
        for (const u8 held : {u8(0x00), u8(0x20)}) {
          // Port 0x101 has the low byte 1, so its stick values go to pad 1; this covers a port
          // argument with bits set above its byte.
          for (const u32 port : {0u, 3u, 0x101u}) {
            SCOPED_TRACE(fmt::format("countdown {} x {} y {} held {:#x} port {:#x}", countdown, x, y, held, port));
            EditorBench t;
            rt::Cpu& c = t.cpu();
            // Fills the four pads, 68 bytes apart, with a pushed stick, so that reading the wrong
            // pad gives a direction and not a harmless zero.
            for (u32 p = 0; p < 4; ++p) {
              rt::write8(c, kPads + 68 * p + 0x18, u8(i8(-100)));
              rt::write8(c, kPads + 68 * p + 0x19, 100);
            }
            rt::write8(c, kPads + 68 * (port & 0xFF) + 0x18, u8(x));
            rt::write8(c, kPads + 68 * (port & 0xFF) + 0x19, u8(y));
            // The held byte is written in pad 0 whichever port is read.
            rt::write8(c, kPads + 3, held);
            rt::write8(c, kRepeat, countdown);
            testing::expect_clean_check(t.bench, t.checked, "", kStick, {port});
          }
        }
      }
    }
  }
}

// Each test body runs once in mode 0 and once in mode 1.
INSTANTIATE_TEST_SUITE_P(FpModes, EditorsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace debug_menu_editors_lockstep
}  // namespace
}  // namespace korv::game::debug_menu_editors_lockstep_test
