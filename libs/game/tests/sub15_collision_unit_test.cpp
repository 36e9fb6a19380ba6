// The hit-capsule unit as callers see it: every function registered with its
// result kind, and the leaf functions that work on values leaving every
// register but their result as it was (f1's second half included).
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// Both sides are maps from address to result kind, so one comparison catches a function missing
// from the table, one too many and one registered with the wrong kind.
TEST(Sub15CollisionUnit, RegistersEveryFunctionWithItsResultKind) {
  using K = rt::ReturnKind;
  constexpr K none = rt::return_kind::none, r3 = rt::return_kind::r3, f1 = rt::return_kind::f1;
  const std::map<u32, K> expected = {
      {at::lbColl_80005BB0, r3},   {at::lbColl_80005C44, r3},   {at::lbColl_80005EBC, f1},
      {at::lbColl_80005FC0, f1},   {at::lbColl_80006094, r3},   {at::lbColl_800067F8, r3},
      {at::lbColl_80006E58, r3},   {at::lbColl_800077A0, none}, {at::lbColl_80007AFC, r3},
      {at::lbColl_80007B78, r3},   {at::lbColl_80007BCC, r3},   {at::TUL_JObjSetupMatrix, none},
      {at::lbColl_80007DD8, none}, {at::lbColl_80007ECC, r3},   {at::lbColl_8000805C, r3},
      {at::lbColl_80008248, r3},   {at::lbColl_800083C4, none}, {at::lbColl_80008428, none},
      {at::lbColl_80008434, none}, {at::lbColl_80008440, none}, {at::lbColl_CopyHitCapsule, none},
      {at::lbColl_80008688, r3},   {at::lbColl_80008820, r3},   {at::lbColl_800089B8, none},
      {at::lbColl_80008A5C, none}, {at::lbColl_80008D30, none}, {at::lbColl_80008DA4, none},
      {at::lbColl_80008FC8, none}, {at::lbColl_800096B4, none}, {at::lbColl_80009DD4, none},
      {at::lbColl_80009F54, r3},   {at::lbColl_8000A044, r3},   {at::lbColl_8000A10C, r3},
      {at::lbColl_8000A1A8, r3},   {at::lbColl_8000A244, r3},   {at::lbColl_8000A460, r3},
      {at::lbColl_8000A584, r3},   {at::lbColl_8000A78C, r3},   {at::lbColl_8000A95C, r3},
      {at::lbColl_8000AB2C, r3},   {at::lbColl_8000ACFC, r3},
  };
  // The unit under test is the one unit registered here, which leaves its own entries for the
  // filter below to pick up.
  auto f = fixture({kCollisionUnit});
  std::map<u32, K> registered;
  f->cpu().fn_table.borrow()->for_each([&](u32 addr, const rt::FnEntry& entry) {
    // The bounds are the unit's first address and the address just past its end, so a port added
    // inside them must also get a row in the expected map.
    if (addr >= 0x80005BB0 && addr < 0x8000AD8C) registered[addr] = entry.kind;
  });
  EXPECT_EQ(registered, expected);
}

// Leaf functions of the unit, each with arguments that make it do its work.
struct Leaf {
  const char* name;
  // The arguments are copied to r3, r4 and so on in list order, and kind tells which single
  // register the checks may skip.
  u32 fn;
  std::vector<u32> args;  // r3 onward
  rt::ReturnKind kind;
};

// Three vectors of 12 bytes and an output slot sit 16 bytes apart. The record at kHit is filled
// from +0x100 up to +0x238, which ends short of kOther at +0x300.
constexpr u32 kA = kScratch, kB = kScratch + 0x10, kP = kScratch + 0x20, kOut = kScratch + 0x30;
constexpr u32 kHit = kScratch + 0x100, kOther = kScratch + 0x300;

TEST(Sub15CollisionUnit, LeafFunctionsLeaveEveryRegisterButTheirResult) {
  const Leaf leaves[] = {
      {"3-D distance", at::lbColl_80005EBC, {kA, kB, kP, kOut}, rt::return_kind::f1},
      {"x-y distance", at::lbColl_80005FC0, {kA, kB, kP, kOut}, rt::return_kind::f1},
      {"swept sphere", at::lbColl_80005C44, {kA, kB, kP, kOut}, rt::return_kind::r3},
      {"record", at::lbColl_80008688, {kHit, 5, 0x80123456}, rt::return_kind::r3},
      {"record in the second table", at::lbColl_80008820, {kHit, 2, 0x80123456}, rt::return_kind::r3},
      {"remove", at::lbColl_800089B8, {kHit, 0x80123456}, rt::return_kind::none},
      {"tick", at::lbColl_80008A5C, {kHit}, rt::return_kind::none},
      {"empty", at::lbColl_80008440, {kHit}, rt::return_kind::none},
      {"copy", at::lbColl_CopyHitCapsule, {kHit, kOther}, rt::return_kind::none},
      {"hit values", at::lbColl_80008D30, {kOther, kHit}, rt::return_kind::none},
      {"state 0", at::lbColl_80008428, {kHit}, rt::return_kind::none},
      {"state 1", at::lbColl_80008434, {kHit}, rt::return_kind::none},
  };
  for (const Leaf& leaf : leaves) {
    SCOPED_TRACE(leaf.name);
    // A new fixture for each leaf keeps one function's stores from becoming the next one's input.
    auto f = fixture({kCollisionUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kA, {0, 0, 0});
    put_vec(cpu, kB, {4, 0, 0});
    put_vec(cpu, kP, {1, 0.5f, 0});
    // Words at offsets 4, 12, 20 and so on hold 3, the others their offset plus 1 (offset 8 holds
    // 9), so no word of the record is zero.
    for (u32 i = 0; i < 0x138; i += 4) rt::write32(cpu, kHit + i, i % 8 == 4 ? 3 : i + 1);
    for (u32 i = 0; i < 32; ++i) {
      // r1 is the stack pointer, and r2 and r13 are the small-data bases, so a pattern there would
      // send stack and constant accesses astray. The others get distinct values, which also
      // exposes two swapped registers.
      if (i != 1 && i != 2 && i != 13) cpu.regs.gpr[i] = 0x5A000000 + i;
      cpu.regs.fpr[i] = {f64(i) + 0.25, -f64(i) - 0.5};
    }
    for (std::size_t i = 0; i < leaf.args.size(); ++i) cpu.regs.gpr[3 + i] = leaf.args[i];
    set_single_arg(cpu, 1, bits(0.5f));
    set_single_arg(cpu, 2, bits(0.75f));
    // set_single_arg fills both halves of the pair alike; this makes f1's second half differ, so a
    // result copied into both halves is noticed.
    cpu.regs.fpr[1].ps1 = -123.0;
    cpu.regs.cr = 0x13572468;
    cpu.regs.ctr = 0xC7C7C7C7;
    cpu.regs.xer = 0x20000000;
    // The snapshot must follow the last register set up, arguments included, since the checks
    // compare against it.
    const rt::Regs before = cpu.regs;
    f->call(leaf.fn);
    for (u32 i = 0; i < 32; ++i) {
      // A function that answers in f1 or not at all still has to leave r3 as it was.
      if (i == 3 && leaf.kind == rt::return_kind::r3) continue;
      EXPECT_EQ(cpu.regs.gpr[i], before.gpr[i]) << "r" << i;
    }
    for (u32 i = 0; i < 32; ++i) {
      if (!(i == 1 && leaf.kind == rt::return_kind::f1)) {
        // Bit patterns are compared because a NaN is unequal to itself as a number and the two
        // zeros are equal.
        EXPECT_EQ(ppc::bits_of(cpu.regs.fpr[i].ps0), ppc::bits_of(before.fpr[i].ps0)) << "f" << i;
      }
      // No result kind is excused here: even an f1 function must keep the second half.
      EXPECT_EQ(ppc::bits_of(cpu.regs.fpr[i].ps1), ppc::bits_of(before.fpr[i].ps1)) << "f" << i << " ps1";
    }
    EXPECT_EQ(cpu.regs.cr, before.cr);
    EXPECT_EQ(cpu.regs.ctr, before.ctr);
    EXPECT_EQ(cpu.regs.xer, before.xer);
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests
