// The fighter's stage-collision proc under the recording code, in lockstep
// with its guest code: the ECB countdown, the joint placements, the
// collision callback, the grounded call and the NaN check with the site's
// own word, and under the code the L-cancel status cleared before the
// callback runs.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Runs the collision proc over one table of cases twice, first with the site's own word and then
// with the code that clears the status byte. Each case resets the counters, fighter fields and
// joint, runs the lockstep check, and compares call counts and memory with the table. Both passes
// share the expected counts; the status byte at +0x25FF is the one result expected to differ. Two
// unknown words at the site are then given to the host function directly, and it has to stop with
// a message naming the word.
const korv::testing::GuestCode& guest_code_patched_proc_map();

namespace korv::game::patched_proc_map {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8006C27C, kSite = 0x8006C324;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kJoint = 0x80484000;
constexpr u32 kCallback = 0x80350000;
constexpr u32 kLog = 0x80494000;
constexpr u32 kCode = 0x80700000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 N>
void counts(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
}
// The collision callback lands the fighter after an aerial: status 1.
void callback(rt::Cpu& c) {
  counts<2>(c);
  // Written through the callback so that order shows: were the code to clear the status after the
  // callback, this 1 would be lost.
  rt::write8(c, kFighter + 0x25FF, 1);
}

struct Case {
  const char* what;
  u8 off;  // bit 0x10 of +0x221F
  // The countdown at +0x88C, the joint's flag word, the callback address (0 for none), a word that
  // is nonzero in the air, and the level that enables the check.
  u32 lock, joint_flags, cb, airborne, level;
  f32 z;
  // Expected numbers of calls, the same with and without the code.
  u32 unlocks, marks, callbacks, grounded, reports;
};

TEST(PatchedProcMap, TheProcAndTheLCancelStatusCleared) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_proc_map());
  // The number given to counts is the log word a call raises, so the checks below depend on this
  // pairing of address and index.
  bench.register_port(0x8007D5BC, counts<0>, rt::return_kind::none);
  bench.register_port(0x803732E8, counts<1>, rt::return_kind::none);
  bench.register_port(kCallback, callback, rt::return_kind::none);
  bench.register_port(0x800F1D24, counts<3>, rt::return_kind::none);
  bench.register_port(0x80041280, counts<4>, rt::return_kind::none);
  bench.register_port(0x803456A8, counts<5>, rt::return_kind::none);
  bench.register_port(0x80388220, counts<6>, rt::return_kind::none);
  const patched::PatchedFunction& row = patched_fixture::row("Fighter_procMap");
  bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
  rt::write32(c, kGObj + 0x2C, kFighter);
  rt::write32(c, kGObj + 0x28, kJoint);
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_proc_map(), "reset_l_cancel", row, 0);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  // The countdown calls its stub on going from 1 to 0, not from 7 to 6 and not when already 0.
  // Joint flag 0x40 or 0x02000000 suppresses the two marking calls, but 0x00800000 beside 0x40
  // brings them back. The report needs level 3 and a NaN: infinity at level 3 passes without one,
  // and so does a NaN at level 2.
  const Case cases[] = {
      {"switched off", 0x10, 5, 0, kCallback, 0, 0, 1.0f, 0, 0, 0, 0, 0},
      {"the lock runs out", 0, 1, 0, kCallback, 0, 0, 1.0f, 1, 2, 1, 1, 0},
      {"the lock counts down", 0, 7, 0, kCallback, 1, 0, 1.0f, 0, 2, 1, 0, 0},
      {"no callback", 0, 0, 0, 0, 0, 0, 1.0f, 0, 2, 0, 1, 0},
      {"a dirty joint", 0, 0, 0x40, kCallback, 0, 0, 1.0f, 0, 0, 1, 1, 0},
      {"a matrix of its own", 0, 0, 0x02000000, kCallback, 0, 0, 1.0f, 0, 0, 1, 1, 0},
      {"no dirty test", 0, 0, 0x00800040, kCallback, 0, 0, 1.0f, 0, 2, 1, 1, 0},
      {"the check, all finite", 0, 0, 0, kCallback, 0, 3, inf, 0, 2, 1, 1, 0},
      {"the check, z not a number", 0, 0, 0, kCallback, 0, 3, nan, 0, 2, 1, 1, 1},
      {"no check at level 2", 0, 0, 0, kCallback, 0, 2, nan, 0, 2, 1, 1, 0},
  };
  for (const bool patched : {false, true}) {
    SCOPED_TRACE(patched ? "patched" : "unpatched");
    if (patched)
      patched_fixture::place_code(c, kSite, code, kCode);
    else
      rt::write32(c, kSite, 0x807E00B0);
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      // Memory is kept between cases and between the two passes, so counters and fields are set
      // afresh each time.
      for (u32 n = 0; n < 8; ++n) rt::write32(c, kLog + 4 * n, 0);
      rt::write8(c, kFighter + 0x221F, k.off | 0x08);
      rt::write32(c, kFighter + 0x88C, k.lock);
      // With every bit set beforehand, the later 0xFB shows that exactly bit 0x04 was cleared.
      rt::write8(c, kFighter + 0x2223, 0xFF);
      rt::write32(c, kFighter + 0x21A8, k.cb);
      rt::write32(c, kFighter + 0xE0, k.airborne);
      rt::write32(c, 0x804D4A08, k.level);
      rt::write32(c, kFighter + 0xB0, bits(1.5f));
      rt::write32(c, kFighter + 0xB4, bits(-2.5f));
      rt::write32(c, kFighter + 0xB8, bits(k.z));
      rt::write32(c, kJoint + 0x14, k.joint_flags);
      rt::write32(c, kJoint + 0x38, 0);
      // Neither the code's 0 nor the callback's 1, so an untouched status can be told from both.
      rt::write8(c, kFighter + 0x25FF, 2);
      c.regs.gpr[28] = 0x28282828;
      c.regs.gpr[31] = 0x31313131;
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
      EXPECT_EQ(rt::read32(c, kLog + 0), k.unlocks);
      EXPECT_EQ(rt::read32(c, kLog + 4), k.marks);
      EXPECT_EQ(rt::read32(c, kLog + 8), k.callbacks);
      // Log word 3 belongs to another function, expected once whenever the callback runs and not
      // at all without it.
      EXPECT_EQ(rt::read32(c, kLog + 12), k.callbacks);
      EXPECT_EQ(rt::read32(c, kLog + 16), k.grounded);
      EXPECT_EQ(rt::read32(c, kLog + 20), k.reports);
      // The joint's word was zeroed above, so 1.5f here shows that the fighter's value at +0xB0
      // was copied over. A switched-off fighter leaves the 0.
      EXPECT_EQ(rt::read32(c, kJoint + 0x38), k.off ? 0u : bits(1.5f));
      EXPECT_EQ(rt::read8(c, kFighter + 0x2223), k.off ? 0xFFu : 0xFBu);
      // The status: the callback's 1, else 0 under the code, else untouched.
      const u32 status = k.off ? 2 : k.callbacks ? 1 : patched ? 0 : 2;
      EXPECT_EQ(rt::read8(c, kFighter + 0x25FF), status);
      EXPECT_EQ(c.regs.gpr[28], 0x28282828u);
      EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    }
  }
  for (const u32 word : {0x60000000u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    // With bit 0x10 set the proc would skip its work, the site included, and the unknown word
    // would go unnoticed.
    rt::write8(c, kFighter + 0x221F, 0);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("Fighter_procMap: unknown word 0x{:08x} at 0x8006c324", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_proc_map
