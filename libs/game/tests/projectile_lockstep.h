#pragma once
// The projectile items in lockstep against guest code written from their
// steps: the item's object, record, kind data, attribute block, common
// attributes, common data and root joint at fixed addresses, and callees
// stood in for by host functions that log what they are handed (the wide
// call log: integer and float arguments, LR, CR bit 6, a vector the call
// points at) in compared memory and answer r3 and f1 from a queue of words
// the case leaves in guest memory (0 past its end). The creation stand-in
// also copies the spawn descriptor, which lies in the spawn's own frame.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string_view>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

namespace korv::game::projectile_lockstep {

inline constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
inline constexpr u32 kCommonAttrs = 0x80A40000, kCommonData = 0x80A48000, kRoot = 0x80A50000;
inline constexpr u32 kOwner = 0x80A60000, kPos = 0x80A70000, kMade = 0x80A78000;
// Answer queues, 0x100 bytes each: a cursor, then the words.
inline constexpr u32 kAnswers = 0x80A80000;
inline constexpr u32 kLog = 0x80A90000;
// The descriptor's words as the creation stand-in found them.
inline constexpr u32 kDescCopy = 0x80AA0000;

inline u32 next_answer(rt::Cpu& c, u32 slot) {
  const u32 queue = kAnswers + 0x100 * slot;
  const u32 i = rt::read32(c, queue);
  rt::write32(c, queue, i + 1);
  return i < 63 ? rt::read32(c, queue + 4 + 4 * i) : 0;
}

inline void answer(rt::Cpu& c, u32 word) {
  c.regs.gpr[3] = word;
  const f64 x = std::bit_cast<f32>(word);
  c.regs.fpr[1] = {x, x};
}

// A callee of Ints integer and Floats float arguments (and a vector at
// r(Vec), 0 for none), logged, answering from queue Slot.
template <u32 Target, u32 Slot, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  answer(c, next_answer(c, Slot));
}

// As stand_in, logging the one word r(Reg) points at in place of a vector.
template <u32 Target, u32 Slot, u32 Ints, u32 Reg>
void stand_in_word(rt::Cpu& c) {
  const u32 at = testing::log_guest_registers(c, kLog, Target, Ints, 0);
  rt::write32(c, at + 52, rt::read32(c, c.regs.gpr[Reg]));
  answer(c, next_answer(c, Slot));
}

// Item_80268B18: the descriptor's words that the spawns write (owner
// words, kind, the two positions, velocity, facing, the u16 and the word
// +0x40) and the top bit of its flag byte, then the GObj from queue Slot.
template <u32 Slot>
void create(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80268B18, 0, 0);
  const u32 desc = c.regs.gpr[3];
  u32 out = kDescCopy;
  for (const u32 w : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u}) {
    rt::write32(c, out, rt::read32(c, desc + 4 * w));
    out += 4;
  }
  rt::write32(c, out, rt::read8(c, desc + 0x44) & 0x80);
  answer(c, next_answer(c, Slot));
}

// it_8026BB68: the owner's collision-box centre, written at r4.
inline void box_centre(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8026BB68, 2, 0);
  rt::write32(c, c.regs.gpr[4], 0x3FC00000);
  rt::write32(c, c.regs.gpr[4] + 4, 0xC1200000);
  rt::write32(c, c.regs.gpr[4] + 8, 0x42000000);
}

struct Bench {
  Bench(const korv::testing::GuestCode& code, std::initializer_list<std::string_view> units) {
    bench.load(code);
    for (const std::string_view unit : units) bench.register_unit(unit);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, 0x804D6D28, kCommonData);
    rt::write32(c, kMade + 0x2C, kItem);
    rt::write32(c, kMade + 0x28, kRoot);
    // The constants of item_projectile_guest.inc.
    const u32 k = c.regs.gpr[2] + 0x7000;
    const f32 singles[] = {0.0f, 1.0f, 0.5f, -1.0f, 3.0f, 1.5f, 5.0f, 0.05f, 0.01f, 0.001f};
    for (u32 i = 0; i < std::size(singles); ++i) rt::write32(c, k + 4 * i, std::bit_cast<u32>(singles[i]));
    const f64 doubles[] = {std::bit_cast<f64>(u64(0x4330000000000000)),
                           std::bit_cast<f64>(u64(0x4330000080000000)),
                           3.141592653589793,
                           6.283185307179586,
                           2.0,
                           3.0,
                           0.5};
    for (u32 i = 0; i < std::size(doubles); ++i) rt::write64(c, k + 0x28 + 8 * i, std::bit_cast<u64>(doubles[i]));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void port(u32 addr, rt::HostFn host, rt::ReturnKind kind) { bench.register_port(addr, host, kind); }

  // A fresh log and fresh queues for the next case.
  void reset() {
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    for (u32 slot = 0; slot < 32; ++slot) rt::write32(c, kAnswers + 0x100 * slot, 0);
  }
  void answers(u32 slot, std::initializer_list<u32> words) {
    u32 at = kAnswers + 0x100 * slot + 4;
    for (const u32 w : words) {
      rt::write32(cpu(), at, w);
      at += 4;
    }
    rt::write32(cpu(), at, 0);
  }
  void float_answers(u32 slot, std::initializer_list<f32> values) {
    u32 at = kAnswers + 0x100 * slot + 4;
    for (const f32 v : values) {
      rt::write32(cpu(), at, std::bit_cast<u32>(v));
      at += 4;
    }
    rt::write32(cpu(), at, 0);
  }
  void put(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  void put_vec(u32 addr, f32 x, f32 y, f32 z) {
    put(addr, x);
    put(addr + 4, y);
    put(addr + 8, z);
  }
  void word(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
  u32 logged_calls() { return rt::read32(cpu(), kLog); }

  // One clean check with r3, r4, ... from args; answers r3.
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }

  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

}  // namespace korv::game::projectile_lockstep
