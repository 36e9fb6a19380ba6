// The 24 situation drivers on the port fixture: per member the calls of a
// pass in order with their arguments (ECB step, flags word, resolver, end
// word), the floor callback globals, the kept bottom point, the contact flags
// moved aside and the tiny-box test.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::PortFixture;

namespace at {
constexpr u32 mpCollPrev = 0x80041C8C;
constexpr u32 mpColl_80042384 = 0x80042384;
constexpr u32 mpColl_LoadECB_JObj = 0x800424DC;
constexpr u32 mpColl_LoadECB_Fixed = 0x8004293C;
constexpr u32 mpColl_80042C58 = 0x80042C58;
constexpr u32 mpCollEnd = 0x80043324;
constexpr u32 mpColl_80043754 = 0x80043754;
constexpr u32 mpColl_80046904 = 0x80046904;
constexpr u32 mpColl_8004ACE4 = 0x8004ACE4;
constexpr u32 mpColl_IsEcbTiny = 0x804D649C;
constexpr u32 mpColl_804D64A0 = 0x804D64A0;
constexpr u32 mpColl_804D64A4 = 0x804D64A4;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kBox = 0x80410000;
constexpr u32 kCallback = 0x80123450;
constexpr u32 kArgument = 0x80456780;
// Differs from the 0xE0E0 that the end stub returns, so a driver that passes on the wrong result
// fails.
constexpr u32 kStepResult = 0x00000ABC;

// How a member rebuilds its box. A kept member loads it from the source and puts the old bottom
// point back when bit 0x10 of the word at 0x130 is set; a plain one loads it and leaves the new
// bottom point; a box member hands on the box given in r4 and skips both loaders and
// mpColl_80042384.
enum class Step { kept, plain, box };

// Expected behaviour of one driver. The j value is the second argument of mpColl_LoadECB_JObj and
// has no use for box members; resolver and flags are the first and third arguments of the stepping
// call; end is the third argument of mpCollEnd. Where callback is true, r4 and r5 must be stored
// in the two globals.
struct Member {
  u32 addr;
  Step step;
  bool callback;
  u32 j, flags, resolver, end;
};

constexpr u32 R1 = at::mpColl_80046904;
constexpr u32 R2 = at::mpColl_8004ACE4;
// Among the rows with resolver R1, callback is true exactly where flags has bit 2. The last row
// has that bit with R2 and stores no callback, so the column cannot be derived from flags alone.
// Plain rows use j 0x12; kept rows use 5, 6 or 10.
const Member kMembers[] = {
    {0x800471F8, Step::kept, false, 6, 0, R1, 1},    {0x8004730C, Step::box, false, 0, 0, R1, 1},
    {0x800473CC, Step::kept, false, 6, 4, R1, 1},    {0x800474E0, Step::kept, false, 5, 4, R1, 1},
    {0x800475F4, Step::box, false, 0, 4, R1, 1},     {0x800476B4, Step::kept, true, 6, 3, R1, 1},
    {0x800477E0, Step::kept, false, 6, 1, R1, 1},    {0x800478F4, Step::kept, false, 5, 1, R1, 1},
    {0x80047A08, Step::box, false, 0, 1, R1, 1},     {0x80047AC8, Step::kept, true, 6, 2, R1, 1},
    {0x80047BF4, Step::kept, true, 10, 2, R1, 1},    {0x80047D20, Step::plain, true, 0x12, 2, R1, 1},
    {0x80047E14, Step::kept, true, 6, 6, R1, 1},     {0x80047F40, Step::kept, true, 10, 6, R1, 1},
    {0x8004806C, Step::plain, true, 0x12, 6, R1, 1}, {0x80048160, Step::kept, false, 10, 0, R1, 1},
    {0x80048274, Step::kept, false, 10, 1, R1, 1},   {0x80048388, Step::plain, false, 0x12, 1, R1, 1},
    {0x80048464, Step::kept, false, 10, 4, R1, 1},   {0x80048578, Step::plain, false, 0x12, 4, R1, 1},
    {0x80048654, Step::kept, false, 5, 0, R1, 1},    {0x80048768, Step::plain, false, 0x12, 0, R1, 1},
    {0x8004B21C, Step::box, false, 0, 0, R2, 0},     {0x8004B3F0, Step::box, false, 0, 2, R2, 0},
};

// One fixture prepared for a single driver call, with stubs that log the call order and sample
// memory at the stepping call. The stubs hold this, so a Pass must stay where it was built; those
// of a copy would still log into the old object.
struct Pass {
  PortFixture f;
  std::vector<u32> order;
  // Zero is an expected value in the tests, so the samples start at something else; a step that
  // did not run then cannot look like a pass.
  u32 contact_flags_at_step = 0xFFFFFFFF;
  u32 tiny_at_step = 0xFFFFFFFF;
  std::vector<u32> globals_at_step;

  Pass(u32 source, u32 request_flags) {
    f.register_unit("vantor/mp/mpcoll");
    f.set_u32(kRecord + 0x104, source);
    f.set_u32(kRecord + 0x130, request_flags);
    // The driver has to move this word to 0x138, over the stale one there, and leave 0 here.
    f.set_u32(kRecord + 0x134, 0x0001C0DE);
    f.set_u32(kRecord + 0x138, 0x11111111);
    f.set_f32(kRecord + 0x8C, 1.25f);  // ecb_target bottom
    f.set_f32(kRecord + 0x90, -2.5f);
    set_box(10.0f, 0.0f, 3.0f, 3.0f);
    f.set_u32(at::mpColl_IsEcbTiny, 0x77);
    // Members without a callback must leave these two seeds in place.
    f.set_u32(at::mpColl_804D64A0, 0x66);
    f.set_u32(at::mpColl_804D64A4, 0x55);
    const auto log_only = [this](u32 addr) { return [this, addr](rt::Cpu&) { order.push_back(addr); }; };
    f.stub(at::mpCollPrev, log_only(at::mpCollPrev));
    // Each rebuild overwrites the bottom point with 9.0 and 8.0, which tells a restored 1.25 and
    // -2.5 apart from a point that was simply rebuilt.
    const auto rebuild = [this](u32 addr) {
      return [this, addr](rt::Cpu& cpu) {
        order.push_back(addr);
        rt::write32(cpu, kRecord + 0x8C, std::bit_cast<u32>(9.0f));
        rt::write32(cpu, kRecord + 0x90, std::bit_cast<u32>(8.0f));
      };
    };
    f.stub(at::mpColl_LoadECB_JObj, rebuild(at::mpColl_LoadECB_JObj));
    f.stub(at::mpColl_LoadECB_Fixed, rebuild(at::mpColl_LoadECB_Fixed));
    f.stub(at::mpColl_80042C58, rebuild(at::mpColl_80042C58));
    f.stub(at::mpColl_80042384, log_only(at::mpColl_80042384));
    f.stub(at::mpColl_80043754, [this](rt::Cpu& cpu) {
      order.push_back(at::mpColl_80043754);
      contact_flags_at_step = rt::read32(cpu, kRecord + 0x134);
      tiny_at_step = rt::read32(cpu, at::mpColl_IsEcbTiny);
      globals_at_step = {rt::read32(cpu, at::mpColl_804D64A0), rt::read32(cpu, at::mpColl_804D64A4)};
      cpu.regs.gpr[3] = kStepResult;
    });
    f.stub(at::mpCollEnd, [this](rt::Cpu& cpu) {
      order.push_back(at::mpCollEnd);
      cpu.regs.gpr[3] = 0xE0E0;  // the driver returns the stepping result
    });
  }
  // ecb_cur top y, bottom y, right y, left y
  void set_box(f32 top, f32 bottom, f32 right, f32 left) {
    f.set_f32(kRecord + 0xA8, top);
    f.set_f32(kRecord + 0xB0, bottom);
    f.set_f32(kRecord + 0xB8, right);
    f.set_f32(kRecord + 0xC0, left);
  }
  // The 276-byte block-dispatched members return to their own blocks, at the
  // offsets of the first member; the others find their call sites: one bl
  // per site, in the order of the pass.
  static bool own_blocks(const Member& m) { return m.step == Step::kept && !m.callback; }
  // Both loaders are listed although a pass takes only one of them, because each has a bl of its
  // own and the position in this list fixes the return address.
  std::vector<u32> sites(const Member& m) {
    if (m.step == Step::box) return {at::mpCollPrev, at::mpColl_80042C58, at::mpColl_80043754, at::mpCollEnd};
    return {at::mpCollPrev,      at::mpColl_LoadECB_JObj, at::mpColl_LoadECB_Fixed,
            at::mpColl_80042384, at::mpColl_80043754,     at::mpCollEnd};
  }
  // Return address expected for a call. With planted words it lies 4 bytes past the bl: for the
  // box member 0x8004730C, mpColl_80043754 is entry 2, so 0x8004730C + 8 + 4 = 0x80047318. Members
  // with their own blocks use fixed offsets from their start.
  u32 site_return(const Member& m, u32 target) {
    if (own_blocks(m)) {
      switch (target) {
        case at::mpCollPrev: return m.addr + 0x24;
        case at::mpColl_LoadECB_JObj: return m.addr + 0x50;
        case at::mpColl_LoadECB_Fixed: return m.addr + 0x5C;
        case at::mpColl_80042384: return m.addr + 0x78;
        case at::mpColl_80043754: return m.addr + 0xDC;
        default: return m.addr + 0xF0;
      }
    }
    const auto list = sites(m);
    return m.addr + 4 * u32(std::find(list.begin(), list.end(), target) - list.begin()) + 4;
  }
  f32 step_length = 6.0f;  // K as the game's small constant area holds it
  mem::WriteLog run(const Member& m, u32 r4, u32 r5) {
    if (!own_blocks(m)) {
      u32 at = m.addr;
      for (const u32 target : sites(m)) {
        f.set_u32(at, bl_word(at, target));
        at += 4;
      }
    }
    // Written relative to r2 just before the call, so a test may still change step_length after
    // building the Pass, but must do so before run.
    f.set_f32(f.cpu().regs.gpr[2] - 0x7A08, step_length);
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    return f.call(m.addr);
  }
};

TEST(Sub22SituationDrivers, EveryMemberRunsItsPass) {
  for (const Member& m : kMembers) {
    // Source 1 must pick the JObj loader and source 2 the Fixed one. Box members must make the
    // same calls for either value.
    for (const u32 source : {1u, 2u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << m.addr << " source " << source);
      Pass p(source, 0);
      // Members that take no argument get junk in r4 and r5, which would show up in the globals if
      // it were stored.
      const u32 r4 = m.step == Step::box ? kBox : m.callback ? kCallback : 0x0BADBAD0;
      const u32 r5 = m.callback ? kArgument : 0x0BADBAD4;
      p.run(m, r4, r5);
      EXPECT_EQ(p.f.cpu().regs.gpr[3], kStepResult);
      std::vector<u32> expected{at::mpCollPrev};
      if (m.step == Step::box) {
        expected.push_back(at::mpColl_80042C58);
      } else {
        expected.push_back(source == 1 ? at::mpColl_LoadECB_JObj : at::mpColl_LoadECB_Fixed);
        expected.push_back(at::mpColl_80042384);
      }
      expected.push_back(at::mpColl_80043754);
      expected.push_back(at::mpCollEnd);
      EXPECT_EQ(p.order, expected);
      for (const auto& call : p.f.calls()) {
        // The stepping call is the exception: it takes the resolver in r3 and the record in r4.
        if (call.target != at::mpColl_80043754) {
          EXPECT_EQ(call.arg(3), kRecord) << std::hex << call.target;
        }
        EXPECT_EQ(call.lr, p.site_return(m, call.target)) << std::hex << call.target;
      }
      if (m.step == Step::box) {
        EXPECT_EQ(p.f.calls_to(at::mpColl_80042C58).at(0).arg(4), kBox);
      } else if (source == 1) {
        EXPECT_EQ(p.f.calls_to(at::mpColl_LoadECB_JObj).at(0).arg(4), m.j);
      }
      const auto step = p.f.calls_to(at::mpColl_80043754).at(0);
      EXPECT_EQ(step.arg(3), m.resolver);
      EXPECT_EQ(step.arg(4), kRecord);
      EXPECT_EQ(step.arg(5), m.flags);
      const auto end = p.f.calls_to(at::mpCollEnd).at(0);
      EXPECT_EQ(end.arg(4), kStepResult);
      EXPECT_EQ(end.arg(5), m.end);
      // The contact flags are moved aside before the sub-steps.
      EXPECT_EQ(p.contact_flags_at_step, 0u);
      EXPECT_EQ(rt::read32(p.f.cpu(), kRecord + 0x138), 0x0001C0DEu);
      EXPECT_EQ(p.tiny_at_step, 0u);  // 10 tall
      if (m.callback) {
        EXPECT_EQ(p.globals_at_step, (std::vector<u32>{kCallback, kArgument}));
      } else {
        EXPECT_EQ(p.globals_at_step, (std::vector<u32>{0x66, 0x55}));
      }
      EXPECT_EQ(p.f.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
}

TEST(Sub22SituationDrivers, KeptBottomPointAcrossTheRebuild) {
  for (const Member& m : kMembers) {
    if (m.step == Step::box) continue;
    for (const u32 request : {0x10u, 0x00u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << m.addr << " request " << request);
      // Bit 0x01 is set in both requests, so bit 0x10 alone decides whether a kept member restores
      // the point.
      Pass p(1, request | 0x01);
      p.run(m, m.callback ? kCallback : 0, kArgument);
      const bool kept = m.step == Step::kept && request != 0;
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(p.f.cpu(), kRecord + 0x8C)), kept ? 1.25f : 9.0f);
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(p.f.cpu(), kRecord + 0x90)), kept ? -2.5f : 8.0f);
    }
  }
}

TEST(Sub22SituationDrivers, TinyBoxTest) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    f32 top, bottom, right, left;
    u32 tiny;
  };
  // Tiny needs top - bottom and right - left both below 6, as signed values. 8 - 2 = 6 fails and
  // 7.5 - 2 = 5.5 passes. In the negative row -100 - 0 passes too; taking the absolute value would
  // break it. A comparison with NaN is false, so those rows give 0.
  const Case cases[] = {
      {"short and level", 5.5f, 0.0f, 2.0f, 2.0f, 1},
      {"exactly 6 tall", 6.0f, 0.0f, 2.0f, 2.0f, 0},
      {"short, sides 6 apart in y", 5.0f, 0.0f, 8.0f, 2.0f, 0},
      {"short, sides just under 6 apart", 5.0f, 0.0f, 7.5f, 2.0f, 1},
      {"negative height counts as short", -20.0f, 0.0f, -100.0f, 0.0f, 1},
      {"NaN height", nan, 0.0f, 2.0f, 2.0f, 0},
      {"NaN side", 5.0f, 0.0f, nan, 2.0f, 0},
  };
  // One block-dispatched and one structured member.
  for (const u32 addr : {0x800471F8u, 0x80048768u, 0x8004730Cu}) {
    // The search result is dereferenced without a check, so each address in the loop must be
    // present in kMembers.
    const Member& m =
        *std::find_if(std::begin(kMembers), std::end(kMembers), [addr](const Member& x) { return x.addr == addr; });
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << addr << " " << c.name);
      Pass p(2, 0);
      p.set_box(c.top, c.bottom, c.right, c.left);
      p.run(m, kBox, 0);
      EXPECT_EQ(p.tiny_at_step, c.tiny);
      EXPECT_EQ(rt::read32(p.f.cpu(), at::mpColl_IsEcbTiny), c.tiny);
    }
  }
}

TEST(Sub22SituationDrivers, TailsTestWithSixAndTheBlocksWithTheGuestLength) {
  // A step length of 5.5 in guest memory and a box 5.75 tall: the
  // block-dispatched members read the 5.5, the shared tails compare with 6.0.
  for (const Member& m : kMembers) {
    SCOPED_TRACE(::testing::Message() << std::hex << m.addr);
    Pass p(2, 0);
    p.set_box(5.75f, 0.0f, 2.0f, 2.0f);
    p.step_length = 5.5f;
    p.run(m, m.callback ? kCallback : kBox, kArgument);
    // Wider than own_blocks: kept members with a callback also read the length from guest memory.
    // Against 5.5 the height 5.75 is not below the limit and tiny is 0; against 6.0 it is 1.
    const bool block_dispatched = m.step == Step::kept;
    EXPECT_EQ(p.tiny_at_step, block_dispatched ? 0u : 1u);
  }
}

TEST(Sub22SituationDrivers, CallbackStoresFollowTheTinyFlag) {
  for (const Member& m : kMembers) {
    if (!m.callback) continue;
    SCOPED_TRACE(::testing::Message() << std::hex << m.addr);
    Pass p(1, 0);
    const auto log = p.run(m, kCallback, kArgument);
    std::vector<u32> globals;
    for (const auto& e : log) {
      if (e.addr == at::mpColl_IsEcbTiny || e.addr == at::mpColl_804D64A0 || e.addr == at::mpColl_804D64A4) {
        globals.push_back(e.addr);
      }
    }
    // The whole sequence is compared, so a second store to one of the three words fails just as a
    // changed order does.
    EXPECT_EQ(globals, (std::vector<u32>{at::mpColl_IsEcbTiny, at::mpColl_804D64A0, at::mpColl_804D64A4}));
  }
}

TEST(Sub22SituationDrivers, CallbackMemberWithoutCallbackStillStores) {
  for (const Member& m : kMembers) {
    if (!m.callback) continue;
    SCOPED_TRACE(::testing::Message() << std::hex << m.addr);
    Pass p(1, 0);
    p.run(m, 0, kArgument);
    // A null callback is stored like any other value; skipping the stores would leave the seeds
    // 0x66 and 0x55 for the step to see.
    EXPECT_EQ(p.globals_at_step, (std::vector<u32>{0, kArgument}));
  }
}

TEST(Sub22SituationDrivers, ReturnAddressesOfTheFirstMember) {
  for (const u32 source : {1u, 2u}) {
    Pass p(source, 0);
    p.run(kMembers[0], 0, 0);
    std::vector<u32> lrs;
    for (const auto& call : p.f.calls()) lrs.push_back(call.lr);
    // Absolute addresses, independent of the offsets in site_return: 0x800471F8 + 0x24 is
    // 0x8004721C, for instance. Only the second entry depends on the source, since the two loaders
    // return to different places.
    EXPECT_EQ(lrs, (std::vector<u32>{0x8004721C, source == 1 ? 0x80047248u : 0x80047254u, 0x80047270, 0x800472D4,
                                     0x800472E8}));
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
