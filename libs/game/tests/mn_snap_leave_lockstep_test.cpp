// The snapshot album's second proc in lockstep against guest code written
// from its steps: the input lock at its u16 edges, back in every state, and
// the frees of GObjs and texts from their own sites with fields left 0.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_snap_leave_lockstep();

namespace korv::game::mn_snap_leave_lockstep_test {
namespace {

constexpr u32 kLeave = 0x80257D7C, kAlbum = 0x804A0A10, kLock = 0x804D6BC8, kReplies = 0x80A20000;

void menu_input(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kReplies); }
void nothing(rt::Cpu&) {}

struct SnapLeaveLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SnapLeaveLockstep() {
    bench.load(guest_code_mn_snap_leave_lockstep());
    bench.register_unit("vantor/mn/mnsnap");
    bench.register_port(0x80229624, menu_input, rt::return_kind::r3);
    for (const u32 a : {0x80024030u, 0x80229894u, 0x80390228u, 0x803A5CC4u})
      bench.register_port(a, nothing, rt::return_kind::none);
    rt::write32(cpu(), kAlbum, 0xFFFFFFFE);  // the frame count wraps
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void frame(const std::string& what, u16 lock, u32 input, u32 state, u32 missing = 0) {
    rt::write16(cpu(), kLock, lock);
    rt::write16(cpu(), kLock + 2, 0x1234);
    rt::write32(cpu(), kLock + 4, 0x56789ABC);
    rt::write32(cpu(), kReplies, input);
    rt::write32(cpu(), kAlbum + 0x11C, state);
    rt::write8(cpu(), 0x804A0501, 1);
    // GObjs at +0x08..+0x14 and texts at +0xF8..+0x118, with the fields
    // named by the bits of `missing` left 0.
    const u32 fields[] = {0x008, 0x00C, 0x010, 0x014, 0x0F8, 0x0FC, 0x100, 0x104, 0x108, 0x10C, 0x110, 0x114, 0x118};
    for (u32 i = 0; i < 13; ++i) rt::write32(cpu(), kAlbum + fields[i], (missing >> i) & 1 ? 0 : 0x80B00000 + 0x100 * i);
    testing::expect_clean_check(bench, checked, what, kLeave, {});
  }
};

TEST_F(SnapLeaveLockstep, LockBackAndFrees) {
  for (const u16 lock : {u16(1), u16(5), u16(0x8000), u16(0xFFFF)})
    frame(fmt::format("lock {:#x}", lock), lock, 0x20, 4);
  for (const u32 state : {0u, 2u, 3u, 4u, 5u, 6u, 0xFFFFFFFEu, 0x80000004u})
    for (const u32 input : {0x0u, 0x20u, 0x220u, 0xFFFFFFDFu})
      frame(fmt::format("state {:#x} input {:#x}", state, input), 0, input, state);
  for (const u32 missing : {0x1FFFu, 0x1000u, 0x0005u, 0x0AAAu, 0x0155u})
    frame(fmt::format("leaving with fields {:#x} empty", missing), 0, 0x20, 2, missing);
}

}  // namespace
}  // namespace korv::game::mn_snap_leave_lockstep_test
