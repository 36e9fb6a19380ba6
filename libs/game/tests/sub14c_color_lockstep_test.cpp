// The colour fades and the runner's colour updates against guest code
// written from their steps, interpreted, in both floating-point modes: step
// arithmetic, sums, truncations (saturation, NaN) and the bytes they leave.
#include <gtest/gtest.h>

#include <random>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "msl_math_fixture.h"
#include "rt/access.h"

// These are declared outside the namespaces on purpose: inside them they would name different
// functions, and the link would fail.
const korv::testing::GuestCode& guest_code_sub14c_color();
const korv::testing::GuestCode& guest_code_sub14c_command();

namespace korv::game::sub14c {
namespace {

using msl_tests::FpModeScope;
using msl_tests::kBothModes;

constexpr u32 kRec = 0x80600000, kScript = 0x80601000, kTable = 0x803BA248;
constexpr u32 kFadeB = 0x80013E3C, kFadeA = 0x800140F8, kRun = 0x80014258;

// Each check runs the port and the interpreted guest code from the same memory and compares them.
// The unit has to be registered and the handler table filled before the runner can dispatch a
// command.
class Bench {
 public:
  Bench() {
    bench_.load(guest_code_sub14c_color());
    bench_.load(guest_code_sub14c_command());
    bench_.register_unit("vantor/lb/lb_013B");
    // The table starts at opcode 10, so index 9 is opcode 19, fade A. Opcodes the scripts below
    // don't use share the entry of opcode 10.
    const u32 handlers[] = {0x80013BB0, 0x80013BB8, 0x80013BB0, 0x80013BB0, 0x80013D68, 0x80013E3C,
                            0x80013BB0, 0x80013BB0, 0x80014014, 0x800140F8, 0x80013BB0};
    for (u32 k = 0; k < 11; ++k) rt::write32(cpu(), kTable + 4 * k, handlers[k]);
  }
  rt::Cpu& cpu() { return bench_.cpu(); }
  u32 check(const char* what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench_, counts_, what, addr, args);
  }

 private:
  testing::LockstepBench bench_;
  std::map<u32, u64> counts_;
};

TEST(ColorLockstep, FadesMatchTheGuestCode) {
  // The fixed seed makes a failure repeatable. The generator lives outside the mode loop, so the
  // second mode gets different numbers from the first.
  std::mt19937 random(0x14270);
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    Bench b;
    for (int n = 0; n < 300; ++n) {
      // Every seventh round divides by zero frames, some others use the full 26-bit field, and the
      // rest stay below 300.
      const u32 frames = n % 7 == 0 ? 0 : n % 11 == 0 ? (random() & 0x03FFFFFF) : random() % 300;
      const u32 handler = n % 2 ? kFadeA : kFadeB;
      // The handler is called directly and not through the table, so opcode 19 can stand in front
      // of both fades.
      rt::write32(b.cpu(), kScript, 19u << 26 | frames);
      rt::write32(b.cpu(), kScript + 4, random());
      rt::write32(b.cpu(), kRec + 0x2C, random());
      rt::write32(b.cpu(), kRec + 0x50, random());
      rt::write32(b.cpu(), kRec + 0x08, kScript);
      SCOPED_TRACE(frames);
      EXPECT_EQ(b.check(handler == kFadeA ? "fade A" : "fade B", handler, {kRec}), 0u);
    }
  }
}

TEST(ColorLockstep, RunnerUpdatesAndScriptsMatchTheGuestCode) {
  std::mt19937 random(0x14271);
  // Float bit patterns at the edges of the conversion: infinities, NaNs, 2^31, just below -2^31,
  // about 255.9, 256, -1.5, the smallest denormal, -0 and just under 1.
  const u32 specials[] = {0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00001, 0x4F000000, 0xCF000001,
                          0x437FE666, 0x43800000, 0xBFC00000, 0x00000001, 0x80000000, 0x3F7FFFFF};
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    Bench b;
    for (int n = 0; n < 200; ++n) {
      rt::Cpu& c = b.cpu();
      for (u32 i = 0; i < 4; ++i) {
        const u32 pick = random();
        // As float bits, anything below 0x44000000 is a positive number under 512, so plain values
        // fall on both sides of 255.
        rt::write32(c, kRec + 0x30 + 4 * i, pick % 3 == 0 ? specials[pick % 12] : u32(random() % 0x44000000));
        rt::write32(c, kRec + 0x40 + 4 * i,
                    pick % 5 == 0 ? specials[(pick >> 8) % 12] : 0x3F000000 + random() % 0x4000000);
        rt::write32(c, kRec + 0x54 + 4 * i, pick % 7 == 0 ? specials[(pick >> 4) % 12] : u32(random() % 0x44000000));
        rt::write32(c, kRec + 0x64 + 4 * i, random() % 0x43000000);
      }
      rt::write8(c, kRec + 0x7C, u8(random()));
      // Small ranges make the time limit and the wait run out often: 0, 1 and 2 each come up.
      rt::write32(c, kRec + 0x04, random() % 3);
      rt::write32(c, kRec + 0x00, random() % 3);
      if (n % 2) {
        // set A, fade A, fade B, then wait or end
        rt::write32(c, kScript, 18u << 26);
        rt::write32(c, kScript + 4, random());
        rt::write32(c, kScript + 8, 19u << 26 | (random() % 40));
        rt::write32(c, kScript + 12, random());
        rt::write32(c, kScript + 16, 15u << 26 | (random() % 40));
        rt::write32(c, kScript + 20, random());
        // The last word is a wait of 2, the end command or opcode 0, chosen by the round: 1 and 5
        // wait, 3 ends, 7 takes opcode 0.
        rt::write32(c, kScript + 24, n % 4 == 1 ? 11u << 26 | 2 : n % 8 == 3 ? 10u << 26 : 0);
        rt::write32(c, kRec + 0x08, kScript);
      } else {
        // With no script the runner still has colours to update, if the random flags switch them
        // on.
        rt::write32(c, kRec + 0x08, 0);
      }
      b.check("runner", kRun, {0x1234, kRec, 0});
    }
  }
}

}  // namespace
}  // namespace korv::game::sub14c
