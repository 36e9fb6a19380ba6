// The data deletion screen's build in lockstep against guest code written
// from its steps, in both floating-point modes: the record's stores, the
// eight screen joints, each panel at its number as a frame and hung from its
// anchor, the highlighted one by the cursor's low byte, the panels' frames
// applied again, the description, and the record that cannot be made.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_datadel_build_lockstep();

namespace korv::game::mn_datadel_build_lockstep_test {
namespace {

constexpr u32 kBuild = 0x8024FE4C;
constexpr u32 kAnswers = 0x80A00000;  // +0 joint trees made, +4 the record
constexpr u32 kScreen = 0x80580000, kData = 0x80580100, kTrees = 0x80600000, kProc = 0x805A0000,
              kText = 0x805B0000;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void create(rt::Cpu& c) { c.regs.gpr[3] = kScreen; }
// Each call answers a new tree, 0x10000 after the last: 0x80600000, then 0x80610000. The count
// lives in guest memory and must be back at 0 before a case, or the trees would start at a later
// address.
void load_joint(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers);
  rt::write32(c, kAnswers, n + 1);
  c.regs.gpr[3] = kTrees + 0x10000 * n;
}
void alloc(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
// Stores the record pointer at +0x2C of the object, where the case has just put 0, so a later read
// there finds the record only if this call was made.
void user_data(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); }
void find(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * c.regs.gpr[5]); }
// Takes the tree's number from address bits 16 to 19, so every joint found in one tree shares a
// frame: 0x80630110 gives 3 * 1.1. The mask tells apart 16 trees at most.
void frame(rt::Cpu& c) { c.regs.fpr[1] = {f64((c.regs.gpr[3] >> 16) & 0xF) * 1.1, 0.0}; }
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kText; }

struct BuildLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  BuildLockstep() {
    bench.load(guest_code_mn_datadel_build_lockstep());
    bench.register_unit("vantor/mn/mndatadel");
    bench.register_port(0x803901F0, create, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x8037F1E4, alloc, rk::r3);
    bench.register_port(0x80390B68, user_data, rk::none);
    bench.register_port(0x80011E24, find, rk::none);
    bench.register_port(0x8022F298, frame, rk::f1);
    bench.register_port(0x8038FD54, setup_proc, rk::r3);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    for (const u32 a : {0x80390A70u, 0x8039069Cu, 0x8036FB5Cu, 0x8036F8BCu, 0x80370928u, 0x803456A8u, 0x80388220u,
                        0x803717A8u, 0x8024EBC8u, 0x8022F3D8u, 0x803A5CC4u, 0x803A6368u})
      bench.register_port(a, nothing, rk::none);
    const u32 sda2 = 0x804DF9E0;
    // This double is 2^52 + 2^31, which PowerPC code subtracts to convert a signed word. For 2,
    // the words 0x43300000 and 0x80000002 minus this leave 2.0. The eight singles follow it
    // without a gap, from -504 to -476.
    rt::write64(cpu(), sda2 - 512, 0x4330000080000000ull);
    for (const auto& [o, v] : {std::pair{504u, 0u}, {500u, 0x3F800000u}, {496u, 0xC1180000u}, {492u, 0x4111999Au},
                               {488u, 0x41880000u}, {484u, 0x43B65777u}, {480u, 0x42198D06u}, {476u, 0x3D5566CFu}})
      rt::write32(cpu(), sda2 - o, v);
    for (u32 n = 0; n < 12; ++n) rt::write32(cpu(), 0x804A0918 + 4 * n, 0x81000000 + n);
    const u32 anchors[7] = {3, 5, 0, 7, 1, 2, 6};
    for (u32 k = 0; k < 7; ++k) rt::write32(cpu(), 0x803EF8AC + 4 * k, anchors[k]);
    for (u32 k = 0; k < 6; ++k) rt::write16(cpu(), 0x803EF8C8 + 2 * k, u16(0x8120 + k));
    rt::write8(cpu(), 0x804D7849, 0x96);
    rt::write32(cpu(), 0x804D783C, 0x00000003);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(BuildLockstep, RecordPanelsAndDescription) {
  struct Case {
    const char* what;
    // 0x105 has the low byte 5 and so means option 5, while the whole word would match no panel. 9
    // matches none of the panels 0 to 5 either way.
    u32 cursor;
    u32 record;
  } cases[] = {
      {"the first option", 0, kData},
      {"the cursor's low byte", 0x105, kData},
      {"a cursor past the options", 9, kData},
      {"no record", 2, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kAnswers, 0);
    rt::write32(cpu(), kAnswers + 4, c.record);
    rt::write32(cpu(), kScreen + 0x2C, 0);
    // 48 bytes cover the record up to the end of its eight joint pointers, 0x10 + 8 * 4. A field
    // the build fails to store keeps 0xAB.
    for (u32 b = 0; b < 48; ++b) rt::write8(cpu(), kData + b, 0xAB);
    rt::write8(cpu(), kProc + 0x0D, 0x4F);
    for (u32 r = 26; r < 32; ++r) cpu().regs.gpr[r] = 0x1A1A0000 + 0x101 * r;
    cpu().regs.fpr[31] = {-31.5, -31.5};
    testing::expect_clean_check(bench, checked, c.what, kBuild, {c.cursor});
  });
}

}  // namespace
}  // namespace korv::game::mn_datadel_build_lockstep_test
