// The bank loader and the load passes bit for bit against guest code written
// from their steps, over seeded bank tables: the pick, the recount, eviction
// by rank until the requests fit, cancelling loads in flight (the engine
// refusing some cancels, loads staying pending), the completion callback,
// and the pass, completion check and wait above them.
#include <random>

#include <fmt/format.h>

#include "sub14b_audio.h"
#include "sub14b_lockstep.h"

const korv::testing::GuestCode& guest_code_sub14b_loader();
const korv::testing::GuestCode& guest_code_sub14b_passes();

namespace korv::game::sub14b {
namespace {

// The stand-ins' answers in guest memory: the pending counts in turn (from a
// cursor), the cancels left to refuse, the next load handle.
constexpr u32 kPendingCursor = 0x80700000, kRefusals = 0x80700004, kNextHandle = 0x80700008;
constexpr u32 kPendingCounts = 0x80700010, kNames = 0x80720000;

void pending(rt::Cpu& c) {
  const u32 at = rt::read32(c, kPendingCursor);
  rt::write32(c, kPendingCursor, at + 4);
  c.regs.gpr[3] = rt::read32(c, at);
}
void cancel(rt::Cpu& c) {
  const u32 left = rt::read32(c, kRefusals);
  rt::write32(c, kRefusals, left == 0 ? 0 : left - 1);
  c.regs.gpr[3] = left == 0;
}
void load(rt::Cpu& c) {
  const u32 h = rt::read32(c, kNextHandle);
  rt::write32(c, kNextHandle, h + 1);
  c.regs.gpr[3] = h;
}
void copy(rt::Cpu& c) {
  u32 d = c.regs.gpr[3], s = c.regs.gpr[4];
  for (u8 b = 1; b != 0; ++d, ++s) rt::write8(c, d, b = rt::read8(c, s));
}

void loader_callees(testing::LockstepBench& bench) {
  bench.register_port(ext::GroupDataRemove, logged<ext::GroupDataRemove, 1>, rt::return_kind::none);
  bench.register_port(ext::BankDeflag, logged<ext::BankDeflag, 1>, rt::return_kind::none);
  bench.register_port(ext::BankDeflagSync, logged<ext::BankDeflagSync, 0>, rt::return_kind::none);
  bench.register_port(ext::PendingLoads, logged<ext::PendingLoads, 0, 0, pending>, rt::return_kind::r3);
  bench.register_port(ext::CancelLoad, logged<ext::CancelLoad, 1, 0, cancel>, rt::return_kind::r3);
  bench.register_port(ext::WaitForLoads, logged<ext::WaitForLoads, 1>, rt::return_kind::none);
  bench.register_port(ext::UnloadBank, logged<ext::UnloadBank, 1>, rt::return_kind::none);
  bench.register_port(ext::strcpy, logged<ext::strcpy, 2, 0, copy>, rt::return_kind::r3);
  bench.register_port(ext::SFXLoad, logged<ext::SFXLoad, 4, 0, load>, rt::return_kind::r3);
}

// The load passes with the loader's guest code beside them; every committed
// bank arrives at a wait.
void arrive(rt::Cpu& c) {
  for (u32 i = 0; i < 55; ++i)
    if (rt::read32(c, g::committed + 4 * i) == 1) rt::write32(c, g::state + 4 * i, 1);
}
void pass_callees(testing::LockstepBench& bench) {
  bench.load(guest_code_sub14b_loader());
  loader_callees(bench);
  bench.register_port(ext::WaitForLoads, logged<ext::WaitForLoads, 1, 0, arrive>, rt::return_kind::none);
  bench.register_port(ext::OSReport, logged<ext::OSReport, 1>, rt::return_kind::none);
  bench.register_port(ext::assert_, logged<ext::assert_, 3>, rt::return_kind::none);
}

// Seeded bank tables and totals.
void tables(rt::Cpu& c, u32 seed) {
  std::mt19937 random(seed);
  const auto pick = [&](std::initializer_list<u32> values) { return *(values.begin() + random() % values.size()); };
  for (u32 i = 0; i < 56; ++i) {
    rt::write8(c, g::bank_info + 4 * i + 1, u8(pick({0, 1, 2, 3, 4, 5})));
    rt::write8(c, g::bank_info + 4 * i + 2, u8(pick({0, 1, 2, 3, 4, 5})));
    rt::write32(c, g::bank_size + 8 * i, pick({0x100, 0x2000, 0x30000, 0, 0xFFFFF000}));
    rt::write32(c, g::committed + 4 * i, pick({1, u32(-1), u32(-1), 2}));
    rt::write32(c, g::state + 4 * i, pick({u32(-1), u32(-1), 1, 2}));
    rt::write32(c, g::handle + 4 * i, pick({u32(-1), 0x40 + i, 0x40 + i, 0x41}));
    rt::write32(c, g::ssm_files + 4 * i, kNames + 8 * i);
    rt::write32(c, kNames + 8 * i, 0x62000000 | (i << 16));  // "b" and a byte, then NUL
  }
  rt::write32(c, g::ssm_stem_pos, pick({7, 10}));
  rt::write32(c, g::bank_total, pick({0x10000, 0x80000, 0xFFFFFFFF, 0}));
  rt::write32(c, g::resident_bytes, pick({0, 0x40000, 0x90000}));
  rt::write32(c, g::committed_bytes, pick({0, 0x40000}));
  rt::write32(c, g::to_load_bytes, pick({0, 0x100, 0x60000}));
  rt::write32(c, kPendingCursor, kPendingCounts);
  rt::write32(c, kPendingCounts, pick({0, 1, 3}));
  rt::write32(c, kPendingCounts + 4, pick({0, 2}));
  rt::write32(c, kRefusals, pick({0, 2, 63, 64, 200}));
  rt::write32(c, kNextHandle, 0x500);
}

TEST(SoundLoaderLockstep, EveryStepOverSeededTables) {
  for (u32 seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    for (const u32 addr : {fn::pick, fn::evict, fn::recount, fn::cancel})
      check_both_modes(guest_code_sub14b_loader(), loader_callees, addr, [&](rt::Cpu& c) { tables(c, seed); });
    for (const u32 h : {u32(-1), 0x41u, 0x40u + seed % 55, 0x999u})
      check_both_modes(guest_code_sub14b_loader(), loader_callees, fn::loaded, [&](rt::Cpu& c) {
        tables(c, seed);
        c.regs.gpr[3] = h;
      });
    check_both_modes(guest_code_sub14b_loader(), loader_callees, fn::confirmed, [&](rt::Cpu& c) {
      tables(c, seed);
      c.regs.gpr[3] = seed % 56;
    });
  }
}

TEST(SoundLoaderLockstep, LoadPassPollAndWait) {
  for (u32 seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    for (const u32 addr : {fn::load_pass, fn::poll, fn::wait})
      check_both_modes(guest_code_sub14b_passes(), pass_callees, addr, [&](rt::Cpu& c) {
        tables(c, seed);
        for (u32 i = 0; i < 56; ++i) rt::write32(c, g::request + 4 * i, (i * seed) % 3 == 0 ? 1 : u32(-1));
        if (seed % 4 == 0)
          for (u32 i = 0; i < 56; ++i) rt::write32(c, g::request + 4 * i, u32(-1));
        rt::write32(c, g::bank_total, 0xFFFFFFFF);  // the overflow stop is the fixture's
      });
  }
}

}  // namespace
}  // namespace korv::game::sub14b
