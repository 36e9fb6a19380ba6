// The race-track platforms' load callback in lockstep against guest code
// written from its steps, in both floating-point modes: contact kinds, the
// weight clamp, distances about the root's threshold and the minimum, the
// side of a contact exactly above the centre, NaN positions and a joint that
// no record names.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the platforms' load callback through the lockstep check for a table of contacts, in both
// floating-point modes. The fixture seeds the constants, three joints and three platform records
// once; a case then writes its joint position, contact point, kind byte and weight before the
// call. No result is spelled out here: the comparison with the guest code is the test.
const korv::testing::GuestCode& guest_code_stage_tremlow_load_lockstep();

namespace korv::game::stage_tremlow_load_lockstep_test {
namespace stage_tremlow_load_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kLoad = 0x801E8560;
constexpr u32 kGround = 0x80A10000, kColl = 0x80A30000, kJoint = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct TremlowLoadLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowLoadLockstep() {
    bench.load(guest_code_stage_tremlow_load_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    // The cases are built around these constants. Offsets 0.6 and 0.3 have a squared length of
    // 0.45, just under 0.5; a contact at 2.0 sits exactly on the minimum distance; weight 121 is
    // one above the clamp of 120.
    put(0x804DB2F4, 0.5f);
    put(0x804DB318, 2.0f);
    put(0x804DB360, 120.0f);
    // This is 2^52 + 2^31, the bias PowerPC code subtracts when it converts a signed 32-bit
    // integer to a double.
    rt::write64(cpu(), 0x804DB358, std::bit_cast<u64>(4503601774854144.0));
    rt::write64(cpu(), 0x804DB368, std::bit_cast<u64>(0.5));
    rt::write64(cpu(), 0x804DB370, std::bit_cast<u64>(3.0));
    for (u32 k = 0; k < 3; ++k) {
      // The three joint pointers lie side by side, while the records are 84 bytes apart and begin
      // with the index of the joint they serve.
      rt::write32(cpu(), kGround + 0xD4 + 4 * k, kJoint + 0x100 * k);
      rt::write8(cpu(), kGround + 0xE4 + 84 * k, u8(k));
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TremlowLoadLockstep, ContactsOnEachPlatform) {
  struct Case {
    std::string what;
    // The kind sits above the low three bits and below the top bit: 0x80 | (3 << 3) is 0x98 and
    // still kind 3.
    u8 kind_byte;
    // The weight is passed as a raw register word, so 0xFFFFFFF6 is -10.
    u32 joint, weight;
    f32 jx, jy, cx, cy;
    u8 index1;  // the index byte of record 1
  };
  const std::vector<Case> cases = {
      {"kind 1, right side", 1 << 3, 1, 50, 10.0f, 0.0f, 13.0f, 4.0f, 1},
      {"kind 3, left side", 3 << 3, 2, 70, 10.0f, 0.0f, 7.3f, -1.1f, 1},
      {"kind 3 with the top bit", 0x80 | (3 << 3), 0, 33, -4.0f, 2.0f, 1.0f, 2.5f, 1},
      {"kind 2 ignored", 2 << 3, 1, 50, 10.0f, 0.0f, 13.0f, 4.0f, 1},
      {"weight above the clamp", 1 << 3, 1, 121, 0.0f, 0.0f, 3.0f, 3.0f, 1},
      {"negative weight", 1 << 3, 1, 0xFFFFFFF6, 0.0f, 0.0f, 3.0f, 3.0f, 1},
      {"most negative weight", 1 << 3, 1, 0x80000000, 0.0f, 0.0f, 3.0f, 3.0f, 1},
      {"exactly above the centre", 1 << 3, 1, 60, 5.0f, 0.0f, 5.0f, 9.0f, 1},
      {"at the minimum distance", 1 << 3, 1, 60, 0.0f, 0.0f, 2.0f, 0.0f, 1},
      {"under the root's threshold", 1 << 3, 1, 60, 0.0f, 0.0f, 0.6f, 0.3f, 1},
      {"distance in need of the root", 1 << 3, 1, 60, 0.1f, 0.2f, 17.123f, -33.9f, 1},
      {"NaN contact", 1 << 3, 1, 60, 0.0f, 0.0f, kNaN, 1.0f, 1},
      {"no record names the joint", 1 << 3, 1, 60, 0.0f, 0.0f, 9.0f, 1.0f, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    const u32 j = kJoint + 0x100 * k.joint;
    put(j + 0x38, k.jx);
    put(j + 0x3C, k.jy);
    put(j + 0x40, 1.5f);
    put(kColl + 4, k.cx);
    put(kColl + 8, k.cy);
    rt::write8(cpu(), kColl + 0x34, k.kind_byte);
    // Written for each case because the last one sets it to 2. The records then carry 0, 2 and 2,
    // and none of them names joint 1.
    rt::write8(cpu(), kGround + 0xE4 + 84, k.index1);
    for (u32 r = 0; r < 3; ++r) {
      // Nonzero starting values, put back for each case so that results of an earlier call cannot
      // carry over.
      put(kGround + 0xE4 + 84 * r + 0x24, 1.25f);
      put(kGround + 0xE4 + 84 * r + 0x28, -0.75f);
    }
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kLoad, {kGround, k.joint, kColl, k.weight, 2});
  });
}

}  // namespace
}  // namespace stage_tremlow_load_lockstep_test
}  // namespace korv::game::stage_tremlow_load_lockstep_test
