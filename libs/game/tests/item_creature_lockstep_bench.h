#pragma once
// What the creature units' lockstep tests share: the bench with a unit's
// ports and its guest code, the item's records at fixed addresses, the
// constants the guest code reads, stand-ins that log their calls in guest
// memory, and one check of a function from the state a test has set.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "item_creature_lockstep_consts.h"
#include "item_kind_lockstep_stand_ins.h"
#include "rt/access.h"
#include "testing/guest_code.h"

namespace korv::game::item_creature_lockstep {

namespace lk = item_kind_lockstep;

inline constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
inline constexpr u32 kCommonAttrs = 0x80A22000, kRoot = 0x80A30000, kJointTable = 0x80A31000;
inline constexpr u32 kOwner = 0x80A40000, kOther = 0x80A50000;
// Where stand-ins copy what their pointer arguments point at.
inline constexpr u32 kCopies = 0x80B50000;

struct CreatureBench : ::testing::Test {
  CreatureBench(const korv::testing::GuestCode& code, std::string_view unit) {
    bench.load(code);
    bench.register_unit(unit);
    rt::Cpu& c = bench.cpu();
    put_constants(c);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kItem + 0x518, kOwner);
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    for (u32 r = 14; r < 32; ++r) c.regs.fpr[r] = {123.0 + r, -456.0 - r};
  }
  void stand_in(u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  void answer(u32 slot, u32 v) { lk::set_answer(bench.cpu(), slot, v); }
  void fpr(u32 n, f64 v) { bench.cpu().regs.fpr[n] = {v, v}; }
  u32 read(u32 addr) { return rt::read32(bench.cpu(), addr); }
  f32 get(u32 addr) { return std::bit_cast<f32>(read(addr)); }
  // One check of fn with r3 = the GObj (or r3 given) and r4; answers r3.
  // A function that reads stack bytes it never wrote (the untouched bits of
  // a spawn descriptor's flag byte) says so with unwritten_stack.
  u32 check(const std::string& what, u32 fn, u32 r4 = lk::kJunk, u32 r3 = kGObj, bool unwritten_stack = false) {
    lk::clear_log(bench.cpu());
    bench.cpu().regs.gpr[3] = r3;
    bench.cpu().regs.gpr[4] = r4;
    const testing::CheckResult r = bench.check(fn);
    EXPECT_GT(r.checks, checked[fn]) << what;  // nested calls may check it too
    checked[fn] = r.checks;
    if (!unwritten_stack) {
      EXPECT_EQ(r.uninitialized, 0u) << what;
    }
    EXPECT_TRUE(r.mismatches.empty()) << what << ":\n" << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    return bench.cpu().regs.gpr[3];
  }
  u32 calls() { return read(lk::kLog); }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

}  // namespace korv::game::item_creature_lockstep
