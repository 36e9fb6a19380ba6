// The point-path sub-step resolver on the port fixture: the crossing query
// chosen by the stage stamp, the catch on each line kind (contact, position,
// contact bit, order of stores), the off-run answer and the bad kind.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpLib_8004E398_LeftWall = 0x8004E398;
constexpr u32 mpLib_8004E684_RightWall = 0x8004E684;
constexpr u32 mpColl_80046F78 = 0x80046F78;
constexpr u32 mpCheckAllRemap = 0x800524DC;
constexpr u32 mpCheckAll = 0x80052508;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 assert_fn = 0x80388220;
// Current stage stamp. The resolver compares the record's word at 0x38 with it: equal takes the
// plain crossing query, different the remapped one.
constexpr u32 mpColl_804D64AC = 0x804D64AC;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// Frame of the resolver, 0x20 bytes below the fixture's stack top. Its slot at 0x14 receives line
// ids and its slot at 0x10 the surface offset.
constexpr u32 kFrame = kStackTop - 0x20;
// Line the crossing query reports. It differs from kSpanning, the line the surface query answers
// with, so a check can tell which of the two was stored.
constexpr u32 kCrossed = 0x2E;
constexpr u32 kSpanning = 0x2F;
constexpr u32 kNone = 0xFFFFFFFF;

f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

// A filled record plus scripted callees: the arguments choose the record's stamp, whether a line
// is crossed, that line's kind and what the surface query answers.
struct Scene {
  PortFixture f;
  std::vector<u8> before;
  Scene(u32 stamp, u32 crossing, u32 kind, u32 surface_answer) {
    f.register_unit("vantor/mp/mpcoll");
    std::vector<u8> record(0x19C);
    // Neighbouring bytes get different values, starting at 0x3C and wrapping after 0xFF, so a
    // stray store is likely to show up in changed().
    for (u32 i = 0; i < record.size(); ++i) record[i] = u8(0x3C + i);
    f.set_bytes(kRecord, record);
    f.set_f32(kRecord + 0x04, 14.0f);  // cur_pos
    f.set_f32(kRecord + 0x08, 20.0f);
    f.set_f32(kRecord + 0x0C, 3.0f);
    f.set_f32(kRecord + 0x10, 10.0f);  // last_pos
    f.set_f32(kRecord + 0x14, 30.0f);
    f.set_u32(kRecord + 0x38, stamp);
    f.set_u32(kRecord + 0x48, 0x31);
    f.set_u32(kRecord + 0x4C, 0x32);
    // Bits already set before the run. None of them is a contact bit the catches set, so the later
    // check proves that the new bit is added and the old ones stay.
    f.set_u32(kRecord + 0x134, 0x00010004);
    f.set_u32(at::mpColl_804D64AC, 0x99);
    before.resize(0x19C);
    // The snapshot has to come after the last setup store and before the run; taken earlier, the
    // setup itself would count as a change.
    for (u32 i = 0; i < before.size(); ++i) before[i] = rt::read8(f.cpu(), kRecord + i);
    // Crossing query: r3 points to the hit point and r4 to the line id. Both are left alone when
    // nothing is crossed.
    const auto cross = [crossing](rt::Cpu& cpu) {
      if (crossing != 0) {
        put(cpu, cpu.regs.gpr[3], 12.5f);
        put(cpu, cpu.regs.gpr[3] + 4, 24.25f);
        put(cpu, cpu.regs.gpr[3] + 8, -1.0f);
        rt::write32(cpu, cpu.regs.gpr[4], kCrossed);
      }
      // r3 is the output pointer on entry and the answer on return, so it is overwritten last.
      cpu.regs.gpr[3] = crossing;
    };
    // Both queries share one stub; the test learns which was chosen from the recorded call target.
    f.stub(at::mpCheckAll, cross);
    f.stub(at::mpCheckAllRemap, cross);
    f.stub(at::mpLineGetKind, [kind](rt::Cpu& cpu) { cpu.regs.gpr[3] = kind; });
    for (u32 query : {at::mpLib_8004DD90_Floor, at::mpLib_8004E090_Ceiling, at::mpLib_8004E398_LeftWall,
                      at::mpLib_8004E684_RightWall}) {
      // Surface query: the offset goes through r5, the flags through r6 and the first component of
      // the normal through r7. An answer of kNone writes nothing.
      f.stub(query, [surface_answer](rt::Cpu& cpu) {
        if (surface_answer != kNone) {
          put(cpu, cpu.regs.gpr[5], 0.375f);
          rt::write32(cpu, cpu.regs.gpr[6], 0x0F0F);
          put(cpu, cpu.regs.gpr[7], 0.5f);
        }
        cpu.regs.gpr[3] = surface_answer;
      });
    }
    // The stub returns, so the path after a failed assertion can be observed; 0x5A marks r3 as
    // coming from this call.
    f.stub(at::assert_fn, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x5A; });
  }
  mem::WriteLog run() {
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = 0x12345678;
    return f.call(at::mpColl_80046F78);
  }
  // Record bytes that differ from the fixture, as offsets.
  std::vector<u32> changed() {
    std::vector<u32> out;
    for (u32 i = 0; i < before.size(); ++i) {
      if (rt::read8(f.cpu(), kRecord + i) != before[i]) out.push_back(i);
    }
    return out;
  }
};

TEST(Sub21PointPath, StampChoosesTheQueryAndNothingCrossedWritesNothing) {
  struct Case {
    const char* name;
    u32 stamp, query, lr;
  };
  const Case cases[] = {{"current stamp", 0x99, at::mpCheckAll, 0x80046FF8},
                        {"old stamp", 0x98, at::mpCheckAllRemap, 0x80046FC8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s(c.stamp, 0, 1, kSpanning);
    const auto log = s.run();
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 0u);
    // Exactly one call: without a crossing, neither the kind nor a surface is asked for.
    ASSERT_EQ(s.f.calls().size(), 1u);
    const auto q = s.f.calls()[0];
    EXPECT_EQ(q.target, c.query);
    EXPECT_EQ(q.lr, c.lr);
    EXPECT_EQ(q.arg(3), kRecord + 0x140);
    EXPECT_EQ(q.arg(4), kFrame + 0x14);
    EXPECT_EQ(q.arg(5), 0u);
    EXPECT_EQ(q.arg(6), 0u);
    EXPECT_EQ(q.arg(7), 0x31u);
    EXPECT_EQ(q.arg(8), 0x32u);
    // The path runs from the last position (10, 30) to the current one (14, 20); swapped ends
    // would reverse the direction of the crossing.
    EXPECT_EQ(q.farg(1), 10.0);
    EXPECT_EQ(q.farg(2), 30.0);
    EXPECT_EQ(q.farg(3), 14.0);
    EXPECT_EQ(q.farg(4), 20.0);
    // Stores may land only in the resolver's own frame or in the first 8 bytes above it, where the
    // PowerPC convention keeps the caller's back chain and the saved link register.
    for (const auto& e : log) EXPECT_TRUE(e.addr >= kFrame && e.addr < kStackTop + 8) << std::hex << e.addr;
    EXPECT_TRUE(s.changed().empty());
    EXPECT_EQ(s.f.cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub21PointPath, CatchByKind) {
  struct Case {
    const char* name;
    u32 kind, query, query_lr, contact, bit;
    f32 x, y;  // cur_pos after the catch
  };
  // Floor and ceiling add the offset to y, 24.25 + 0.375 = 24.625, and walls add it to x, 12.5 +
  // 0.375 = 12.875. These sums are exact in binary, so plain equality is enough.
  const Case cases[] = {
      {"floor", 1, at::mpLib_8004DD90_Floor, 0x80047028, 0x14C, 0x8000, 12.5f, 24.25f + 0.375f},
      {"ceiling", 2, at::mpLib_8004E090_Ceiling, 0x80047098, 0x188, 0x2000, 12.5f, 24.25f + 0.375f},
      {"left wall", 8, at::mpLib_8004E398_LeftWall, 0x80047108, 0x160, 0x1, 12.5f + 0.375f, 24.25f},
      {"right wall", 4, at::mpLib_8004E684_RightWall, 0x80047178, 0x174, 0x40, 12.5f + 0.375f, 24.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s(0x99, 1, c.kind, kSpanning);
    const auto log = s.run();
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 1u);
    ASSERT_EQ(s.f.calls().size(), 3u);
    const auto kind = s.f.calls()[1];
    EXPECT_EQ(kind.target, at::mpLineGetKind);
    EXPECT_EQ(kind.arg(3), kCrossed);
    EXPECT_EQ(kind.lr, 0x80047008u);
    const auto q = s.f.calls()[2];
    EXPECT_EQ(q.target, c.query);
    EXPECT_EQ(q.lr, c.query_lr);
    EXPECT_EQ(q.arg(3), kCrossed);
    EXPECT_EQ(q.arg(4), kRecord + 0x140);
    EXPECT_EQ(q.arg(5), kFrame + 0x10);
    // The last two outputs point straight into the contact block, so the surface query itself
    // fills in flags and normal; the resolver stores only the id.
    EXPECT_EQ(q.arg(6), kRecord + c.contact + 4);
    EXPECT_EQ(q.arg(7), kRecord + c.contact + 8);
    EXPECT_EQ(rt::read32(s.f.cpu(), kRecord + c.contact), kSpanning);
    EXPECT_EQ(f32_at(s.f.cpu(), kRecord + 0x04), c.x);
    EXPECT_EQ(f32_at(s.f.cpu(), kRecord + 0x08), c.y);
    // z comes from the hit point and replaces the 3.0 the record started with.
    EXPECT_EQ(f32_at(s.f.cpu(), kRecord + 0x0C), -1.0f);
    EXPECT_EQ(rt::read32(s.f.cpu(), kRecord + 0x134), 0x00010004u | c.bit);
    // The slot held the crossed line first and is then reused for the surface query's answer.
    EXPECT_EQ(rt::read32(s.f.cpu(), kFrame + 0x14), kSpanning);
    // Only the hit point, the caught contact, the position and the contact bits change.
    for (const u32 off : s.changed()) {
      // Four ranges: position, contact bits, hit point and the 0x14 bytes of the caught contact. A
      // change to one of the other three contacts fails here.
      const bool expected = (off >= 0x04 && off < 0x10) || (off >= 0x134 && off < 0x138) ||
                            (off >= 0x140 && off < 0x14C) || (off >= c.contact && off < c.contact + 0x14);
      EXPECT_TRUE(expected) << std::hex << off;
    }
    // Stores to the frame slot, the contact id, the position and the bits, in
    // order; the first is the crossing query's own.
    std::vector<u32> port_stores;
    // Keeps only the addresses whose order matters; the surface stub's own stores to flags and
    // normal are filtered out.
    for (const auto& e : log) {
      const u32 a = e.addr;
      if (a == kFrame + 0x14 || a == kRecord + c.contact || (a >= kRecord + 0x04 && a < kRecord + 0x10) ||
          a == kRecord + 0x134) {
        port_stores.push_back(a);
      }
    }
    EXPECT_EQ(port_stores, (std::vector<u32>{kFrame + 0x14, kFrame + 0x14, kRecord + c.contact, kRecord + 0x04,
                                             kRecord + 0x08, kRecord + 0x0C, kRecord + 0x134}));
  }
}

TEST(Sub21PointPath, OffTheRunAndABadKind) {
  {
    SCOPED_TRACE("surface query answers -1");
    Scene s(0x99, 1, 8, kNone);
    s.run();
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(rt::read32(s.f.cpu(), kFrame + 0x14), kNone);
    // The crossing query has already written the hit point, so that alone may differ; position,
    // contacts and contact bits stay as they were.
    for (const u32 off : s.changed()) EXPECT_TRUE(off >= 0x140 && off < 0x14C) << std::hex << off;
  }
  // Kind 3 has the bits of both floor and ceiling and is still refused, so the kind is matched as
  // a whole value and not bit by bit.
  for (const u32 kind : {0u, 3u, 0x10u}) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind);
    Scene s(0x99, 1, kind, kSpanning);
    s.run();
    const auto asserts = s.f.calls_to(at::assert_fn);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x803BD2A8u);
    EXPECT_EQ(asserts[0].arg(4), 3685u);
    EXPECT_EQ(asserts[0].arg(5), 0x804D3948u);
    EXPECT_EQ(asserts[0].lr, 0x800471DCu);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 0x5Au);  // as the call left it
    for (const u32 off : s.changed()) EXPECT_TRUE(off >= 0x140 && off < 0x14C) << std::hex << off;
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
