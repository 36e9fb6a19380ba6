// The arena's rotating form's per-frame process in lockstep with guest code
// written from its steps, in both floating-point modes: the parts' scale
// copied with and without parts, the turn of its joint across signed zero,
// large, tiny and not-a-number angles, the dirty marking made and skipped
// on each joint, and every combination of the two collision requests.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the process at kProcess against its guest code once for each row of kCases in each
// floating-point mode. The object, its record, its root joint, two parts and the turning joint sit
// at fixed guest addresses, and the two constants and the links that do not vary are stored before
// the loop. The case body writes the fields that vary, then expect_clean_check compares the runs
// on kGObj. The tally in checked must end at two per row.
const korv::testing::GuestCode& guest_code_stage_grardvale_form_turn_lockstep();

namespace korv::game::stage_grardvale_form_turn_lockstep {
namespace {

constexpr u32 kProcess = 0x801D1B48;
constexpr u32 kGObj = 0x80600000, kRecord = 0x80601000, kRoot = 0x80602000, kTurning = 0x80603000;
constexpr u32 kPart7 = 0x80604000, kPart8 = 0x80605000, kSda2 = 0x804E0000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void nothing(rt::Cpu&) {}

// scale_y goes to the root joint's +0x30 and angle to the turning joint's +0x24; a false part7 or
// part8 becomes a null pointer in the record.
struct TurnCase {
  const char* what;
  f32 scale_y, angle;
  bool part7, part8;
  u32 flags7, flags8, turning_flags;
  u8 requests;
};

// The top two bits of requests take all four combinations twice: with the low bits clear (0x00,
// 0x80, 0x40, 0xC0) and with low bits set (0x3F, 0x81, 0x41, 0xFF).
const TurnCase kCases[] = {
    {"both parts, every joint marked", 0.3f, 1.0f, true, true, 0, 0x00800040, 0, 0x00},
    {"no parts, the turn past a full turn", 1.0f, 6.2831855f, false, false, 0, 0, 0x40, 0x80},
    {"part 8 only, kept matrices", 0.05f, -0.0f, false, true, 0, 0x02000000, 0x02000000, 0x40},
    {"part 7 only, both requests", 2.5f, 0.0f, true, false, 0x40, 0, 0x00800000, 0xC0},
    {"a tiny angle", 0.7f, 1e-30f, true, true, 0x02800040, 0x40, 0, 0xFF},
    {"a large angle", 1e30f, 3e8f, true, true, 0, 0, 0, 0x3F},
    {"a not-a-number scale and angle", kNaN, kNaN, true, true, 0, 0, 0, 0x41},
    {"a denormal angle", 0.5f, 1e-40f, false, false, 0, 0, 0, 0x81},
};

TEST(ArenaFormTurnLockstep, ProcessMatchesTheGuest) {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  b.load(guest_code_stage_grardvale_form_turn_lockstep());
  b.register_unit("vantor/gr/grardvale");
  for (const u32 callee : {0x80388220u, 0x803732E8u, 0x80057638u, 0x80057BC0u, 0x801C2FE0u, 0x8005667Cu})
    b.register_port(callee, nothing, rt::return_kind::none);
  rt::Cpu& c = b.cpu();
  c.regs.gpr[2] = kSda2 + 0x8000;
  // The product of these two constants, about -0.0087, is what one frame adds to the angle.
  rt::write32(c, kSda2 + 0x8000 - 0x4000, std::bit_cast<u32>(-0.5f));
  rt::write32(c, kSda2 + 0x8000 - 0x3FFC, std::bit_cast<u32>(0.017453292f));
  rt::write32(c, kGObj + 0x28, kRoot);
  rt::write32(c, kGObj + 0x2C, kRecord);
  rt::write32(c, kPart7 + 0x28, kPart7 + 0x400);
  rt::write32(c, kPart8 + 0x28, kPart8 + 0x400);
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const TurnCase& t) {
    // The process changes the angle and the request byte, so each case writes its whole input
    // again.
    rt::write32(c, kRoot + 0x30, std::bit_cast<u32>(t.scale_y));
    rt::write32(c, kRecord + 0xCC, t.part7 ? kPart7 : 0);
    rt::write32(c, kRecord + 0xD0, t.part8 ? kPart8 : 0);
    rt::write32(c, kRecord + 0xD4, kTurning);
    rt::write32(c, kPart7 + 0x400 + 0x14, t.flags7);
    rt::write32(c, kPart8 + 0x400 + 0x14, t.flags8);
    rt::write32(c, kTurning + 0x14, t.turning_flags);
    rt::write32(c, kTurning + 0x24, std::bit_cast<u32>(t.angle));
    rt::write8(c, kRecord + 0xC4, t.requests);
    testing::expect_clean_check(b, checked, t.what, kProcess, {kGObj});
  });
  EXPECT_EQ(checked[kProcess], 2 * std::size(kCases));
}

}  // namespace
}  // namespace korv::game::stage_grardvale_form_turn_lockstep
