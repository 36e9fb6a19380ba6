// The end of a collision step in lockstep against guest code written from its
// steps, in both floating-point modes, with logging stand-ins: the surface
// attribute into the floor flags, the floor notification by landing and
// contact bits, the ceiling joint's callback with the truncated notify value
// and the frame's movement, and the position check against the guest bounds.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs the end-of-step routine through a lockstep bench that holds guest code and the registered
// unit, and expects no mismatch between them. Each case gets a fresh bench, and its values go into
// the record, the global words and the area at kLog before the argument registers are set. The
// whole table runs once in each floating-point mode, and the mode is restored at the end.
const korv::testing::GuestCode& guest_code_sub21_collision_end();
const korv::testing::GuestCode& guest_code_sub21_collision_end_attr();

namespace korv::game::sub21_tests {
namespace {

constexpr u32 mpCollEnd = 0x80043324;
constexpr u32 kRecord = 0x80400000;
constexpr u32 kLog = 0x80510000;

TEST(Sub21CollisionEndLockstep, MatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    u32 floor, attribute, landed, code, env;
    u32 joint, callback;
    f32 notify;
    u32 db_level;
  };
  // Cases with floor 0xFFFFFFFF leave the floor part idle, so a ceiling mismatch can be told from
  // a floor one. The notify values pin the conversion to an integer: 2.9 and -2.9 truncate towards
  // zero to 2 and -2, while NaN and 3.0e9, which is above 2147483647, have no 32-bit result and
  // test that both sides agree anyway. The callback 0x80057003 has its two low bits set, which a
  // PowerPC indirect branch ignores.
  const Case cases[] = {
      {"nothing", 0xFFFFFFFF, 0, 0, 1, 0, 3, 0x80057000, 0, 0},
      {"attribute into the floor flags, landed", 0x2A, 0x1234, 1, 1, 0, 3, 0x80057000, 0, 0},
      {"zero attribute, landed, code 0", 0x2A, 0, 1, 0, 0, 3, 0x80057000, 0, 0},
      {"0x00200000 notifies the floor", 0x2A, 0, 0, 1, 0x00200000, 3, 0x80057000, 0, 0},
      {"0x00400000 does not", 0x2A, 0, 0, 1, 0x00400000, 3, 0x80057000, 0, 0},
      {"0x00800000 and 0x00100000", 0x2A, 0, 0, 1, 0x00900000, 3, 0x80057000, 0, 0},
      {"ceiling callback, 2.9", 0x2A, 0, 0, 1, 0x2000, 3, 0x80057003, 2.9f, 0},
      {"ceiling callback, -2.9", 0xFFFFFFFF, 0, 0, 1, 0x4000, 3, 0x80057000, -2.9f, 0},
      {"ceiling callback, NaN", 0xFFFFFFFF, 0, 0, 1, 0x6000, 3, 0x80057000, nan, 0},
      {"ceiling callback, beyond the integers", 0xFFFFFFFF, 0, 0, 1, 0x2000, 3, 0x80057000, 3.0e9f, 0},
      {"ceiling line of no joint", 0xFFFFFFFF, 0, 0, 1, 0x2000, 0xFFFFFFFF, 0x80057000, 1.0f, 0},
      {"joint without a callback", 0xFFFFFFFF, 0, 0, 1, 0x2000, 3, 0, 1.0f, 0},
      {"floor then ceiling", 0x2A, 7, 1, 0, 0x2000, 3, 0x80057000, 5.5f, 0},
      {"position check passes", 0x2A, 0, 1, 1, 0x2000, 3, 0x80057000, 1.0f, 3},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      game::testing::LockstepBench b;
      b.load(guest_code_sub21_collision_end());
      b.load(guest_code_sub21_collision_end_attr());
      b.register_unit("vantor/mp/mpcoll");
      rt::Cpu& cpu = b.cpu();
      // This has to come after register_unit, or it could not undo an entry which that call makes
      // for this address.
      rt::unregister_fn(cpu, 0x80043268);
      // The first word points past the words at +8 to +20, which carry the case's inputs.
      rt::write32(cpu, kLog, kLog + 0x20);
      rt::write32(cpu, kLog + 8, c.joint);
      rt::write32(cpu, kLog + 12, c.callback);
      rt::write32(cpu, kLog + 16, 0x0000ABCD);
      rt::write32(cpu, kLog + 20, c.attribute);
      rt::write32(cpu, 0x804D4A08, c.db_level);
      rt::write32(cpu, 0x804D7F90, std::bit_cast<u32>(1000.0f));
      rt::write32(cpu, 0x804D7F94, std::bit_cast<u32>(-1000.0f));
      // Position (10, 20.3) against the earlier (9, 21.7) gives a movement of 1 and about -1.4, so
      // swapped axes or a reversed subtraction would show. The position also lies well inside the
      // bounds of 1000 and -1000.
      rt::write32(cpu, kRecord + 0x04, std::bit_cast<u32>(10.0f));
      rt::write32(cpu, kRecord + 0x08, std::bit_cast<u32>(20.3f));
      rt::write32(cpu, kRecord + 0x1C, std::bit_cast<u32>(9.0f));
      rt::write32(cpu, kRecord + 0x20, std::bit_cast<u32>(21.7f));
      rt::write32(cpu, kRecord + 0x50, std::bit_cast<u32>(c.notify));
      rt::write32(cpu, kRecord + 0x134, c.env);
      rt::write32(cpu, kRecord + 0x14C, c.floor);
      rt::write32(cpu, kRecord + 0x150, 0x00AB00CD);
      rt::write32(cpu, kRecord + 0x188, 0x44);
      cpu.regs.gpr[3] = kRecord;
      cpu.regs.gpr[4] = c.landed;
      cpu.regs.gpr[5] = c.code;
      // r28 and f31 are callee-saved in the PowerPC ABI, so recognisable contents expose a missing
      // save or restore.
      cpu.regs.gpr[28] = 0x28282828;
      cpu.regs.fpr[31].ps0 = -0.125;
      const auto r = b.check(mpCollEnd);
      // Without this, a run that compared nothing would pass with an empty mismatch list.
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub21_tests
