#pragma once
// What the player-slot tests share: the player unit on the port fixture with
// `OSReport` recording and `__assert` stopping the run as the engine's does,
// the slot records, `bl` words planted where the ports look for their call
// sites, and the expectations of the slot check.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "engine_smoke.h"
#include "game/records/player_slot.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"
#include "testing/fatal_text.h"

namespace korv::game::sub23_tests {

constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 kMapping = 0x803BCDE0;  // ftMapping_list
// The slot check's format, source file, line and condition text.
constexpr u32 kSlotFormat = 0x803BCE44;
constexpr u32 kSlotFile = 0x803BCE60;
constexpr u32 kSlotLine = 102;
constexpr u32 kSlotCondition = 0x804D3940;

inline u32 slot_at(u32 slot) { return player_slot::record(slot); }

// The stores of a write log into the slot records, "+OFF: BYTES" from base.
inline std::vector<std::string> slot_stores(const mem::WriteLog& log, u32 base) {
  std::vector<std::string> out;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr < player_slot::kPlayerSlots || e.addr >= player_slot::kPlayerSlots + 6 * player_slot::kSize) continue;
    std::string bytes;
    for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
    out.push_back(fmt::format("+{:02X}: {}", e.addr - base, bytes));
  }
  return out;
}

inline std::string assert_text(u32 file, u32 line, u32 condition) {
  return fmt::format("__assert({:08X}, {}, {:08X})", file, line, condition);
}

struct Sub23Player {
  testing::PortFixture f;
  Sub23Player() {
    f.register_unit("vantor/pl/player");
    f.stub(OSReport);
    f.stub(__assert, [](rt::Cpu& c) { vozaz(assert_text(c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // `bl` words from the start of fn, one per call site in the guest's order.
  void plant(u32 fn, std::initializer_list<u32> targets) { engine_smoke::plant_bl_calls(f, fn, targets); }
  // Calls fn with r3, r4, ... set from args; answers r3.
  u32 run(u32 fn, std::initializer_list<u32> args) {
    u32 r = 3;
    for (const u32 a : args) cpu().regs.gpr[r++] = a;
    log = f.call(fn);
    return cpu().regs.gpr[3];
  }
  // Calls fn with f1 = value (both halves) and the integer args.
  u32 run_f(u32 fn, f64 value, std::initializer_list<u32> args) {
    cpu().regs.fpr[1].ps0 = value;
    cpu().regs.fpr[1].ps1 = value;
    return run(fn, args);
  }
  // The slot check of fn with call sites planted at report_site (fn when 0;
  // OSReport then __assert at its first two words): the report names the slot, the assert stops
  // the run with the slot check's texts, and no slot byte changes.
  void expect_bad_slot(u32 fn, u32 slot, std::initializer_list<u32> more_args = {}, u32 report_site = 0,
                       u32 frame = 0) {
    SCOPED_TRACE(fmt::format("fn {:08X} slot {:#x}", fn, slot));
    const u32 site = report_site ? report_site : fn;
    std::vector<u8> before(player_slot::kSize * player_slot::kCount);
    for (u32 i = 0; i < before.size(); ++i) before[i] = rt::read8(cpu(), player_slot::kPlayerSlots + i);
    const u32 sp = cpu().regs.gpr[1];
    cpu().regs.gpr[3] = slot;
    u32 r = 4;
    for (const u32 a : more_args) cpu().regs.gpr[r++] = a;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(fn); }), assert_text(kSlotFile, kSlotLine, kSlotCondition));
    const auto reports = f.calls_to(OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), kSlotFormat);
    EXPECT_EQ(reports[0].arg(4), slot);
    EXPECT_FALSE(reports[0].float_args());
    if (frame) {
      EXPECT_EQ(reports[0].sp, sp - frame) << "the guest frame";
    }
    const auto asserts = f.calls_to(__assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(reports[0].lr, site + 4);
    EXPECT_EQ(asserts[0].lr, site + 8);
    bool same = true;
    for (u32 i = 0; i < before.size(); ++i) same = same && before[i] == rt::read8(cpu(), player_slot::kPlayerSlots + i);
    EXPECT_TRUE(same) << "a slot byte changed";
  }
  // The slot check of a port that runs the guest's blocks: report and assert
  // from its own blocks, at the return addresses they give.
  void expect_block_bad_slot(u32 fn, u32 slot, u32 report_return, u32 assert_return, u32 frame) {
    SCOPED_TRACE(fmt::format("fn {:08X} slot {:#x}", fn, slot));
    const u32 sp = cpu().regs.gpr[1];
    cpu().regs.gpr[3] = slot;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(fn); }), assert_text(kSlotFile, kSlotLine, kSlotCondition));
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, OSReport);
    EXPECT_EQ(f.calls()[0].arg(3), kSlotFormat);
    EXPECT_EQ(f.calls()[0].arg(4), slot);
    EXPECT_FALSE(f.calls()[0].float_args());
    EXPECT_EQ(f.calls()[0].lr, report_return);
    EXPECT_EQ(f.calls()[0].sp, sp - frame);
    EXPECT_EQ(f.calls()[1].lr, assert_return);
    EXPECT_EQ(f.calls()[1].arg(3), kSlotFile);
    EXPECT_EQ(f.calls()[1].arg(4), kSlotLine);
    EXPECT_EQ(f.calls()[1].arg(5), kSlotCondition);
  }
  // Index bytes and fighter words of a slot.
  void set_entities(u32 slot, u8 i0, u8 i1, u32 g0, u32 g1) {
    f.set_u8(slot_at(slot) + 0x0C, i0);
    f.set_u8(slot_at(slot) + 0x0D, i1);
    f.set_u32(slot_at(slot) + 0xB0, g0);
    f.set_u32(slot_at(slot) + 0xB4, g1);
  }
  rt::ReturnKind kind_of(u32 fn) {
    const auto table = cpu().fn_table.borrow();
    const rt::FnEntry* e = table->find(fn);
    return e ? e->kind : rt::ReturnKind(0xFF);
  }
  rt::HostFn host_of(u32 fn) {
    const auto table = cpu().fn_table.borrow();
    const rt::FnEntry* e = table->find(fn);
    return e ? e->host : nullptr;
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu(), addr)); }
  mem::WriteLog log;
};

}  // namespace korv::game::sub23_tests
