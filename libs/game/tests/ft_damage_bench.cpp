#include "ft_damage_bench.h"

#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"

namespace korv::game::ft_damage_tests {

namespace {

// The pool the guest code reads through r2 (see ft_damage_guest.inc).
void place_constants(rt::Cpu& cpu) {
  const u32 r2 = cpu.regs.gpr[2];
  rt::write32(cpu, r2 - 0x7F00, std::bit_cast<u32>(0.0f));
  rt::write32(cpu, r2 - 0x7EFC, std::bit_cast<u32>(1.0f));
  rt::write32(cpu, r2 - 0x7EF8, std::bit_cast<u32>(-1.0f));
  rt::write64(cpu, r2 - 0x7EF0, std::bit_cast<u64>(0.5));
  rt::write64(cpu, r2 - 0x7EE8, std::bit_cast<u64>(3.0));
  rt::write64(cpu, r2 - 0x7EE0, 0x4330000080000000ull);
}

// A stand-in: the argument registers it takes (and CR bit 6) to the next
// 64-byte log entry (r3 on at +0, f1 on at +32, CR bit 6 at +56), then f1
// and r3 from its answer record, blr.
void place_stand_in(rt::Cpu& cpu, const Callee& c, u32 answer) {
  u32 at = c.addr;
  auto put = [&](u32 word) {
    rt::write32(cpu, at, word);
    at += 4;
  };
  put(0x3D600000 | (kLog >> 16));  // lis r11, log
  put(0x818B0000);                 // lwz r12, 0(r11)
  put(0x398C0040);                 // addi r12, r12, 64
  put(0x918B0000);                 // stw r12, 0(r11)
  put(0x7D8C5A14);                 // add r12, r12, r11
  for (u32 k = 0; k < c.ints; ++k) put(0x900C0000 | ((k + 3) << 21) | (4 * k));          // stw rk+3, 4k(r12)
  for (u32 k = 0; k < c.floats; ++k) put(0xD80C0000 | ((k + 1) << 21) | (32 + 8 * k));  // stfd fk+1, 32+8k(r12)
  if (c.cr6) {
    put(0x7C000026);  // mfcr r0
    put(0x54003FFE);  // rlwinm r0, r0, 7, 31, 31
    put(0x900C0038);  // stw r0, 56(r12)
  }
  put(0x3D600000 | (answer >> 16));           // lis r11, answer
  put(0xC02B0000 | (answer & 0xFFFF));        // lfs f1, 0(answer)
  put(0x806B0000 | ((answer & 0xFFFF) + 4));  // lwz r3, 4(answer)
  put(0x4E800020);                            // blr
}

}  // namespace

DamageBench::DamageBench(std::initializer_list<const korv::testing::GuestCode*> code, std::string_view unit,
                         std::initializer_list<Callee> callees) {
  rt::Cpu& c = cpu();
  u32 answer = kAnswers;
  for (const Callee& callee : callees) {
    place_stand_in(c, callee, answer);
    answer_at_[callee.addr] = answer;
    answer += 8;
  }
  for (const korv::testing::GuestCode* g : code) bench_.load(*g);
  bench_.register_unit(unit);
  place_constants(c);
  rt::write32(c, 0x804D6554, kCommon);  // p_ftCommonData
  rt::write32(c, kGObj + 0x2C, kFighter);
  rt::write32(c, kFighter, kGObj);
  f32_at(kFighter + 0x2C, 1.0f);
}

void DamageBench::u8_at(u32 addr, u8 v) { rt::write8(cpu(), addr, v); }
void DamageBench::u32_at(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
void DamageBench::f32_at(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }

void DamageBench::answer(u32 callee, u32 r3, f32 f1) {
  const u32 at = answer_at_.at(callee);
  f32_at(at, f1);
  u32_at(at + 4, r3);
}

void DamageBench::check(u32 addr, u32 r3) {
  u32_at(kLog, 0);
  cpu().regs.gpr[3] = r3;
  const testing::CheckResult r = bench_.check(addr);
  EXPECT_EQ(r.checks, ++checks_[addr]) << fmt::format("{:#x}", addr);
  EXPECT_EQ(r.uninitialized, 0u) << fmt::format("{:#x}", addr);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{:#x}:\n{}", addr, fmt::join(r.mismatches, "\n"));
}

}  // namespace korv::game::ft_damage_tests
