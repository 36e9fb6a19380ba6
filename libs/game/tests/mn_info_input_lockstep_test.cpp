// The information page's input proc in lockstep against guest code written
// from its steps: the lock (a halfword at and above 0x8000), back before up
// before down, the scroll limits by the top row and the listed count, and
// each scroll's rows cleared and rebuilt from the order through the row
// builders' several call sites.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_info_input_lockstep();

namespace korv::game::mn_info_input_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kInput = 0x80251FE4;
constexpr u32 kListedWords = 0x80B59000, kStamps = 0x80B5A000;
constexpr u32 kGObj = 0x80B51000, kData = 0x80B53000;
constexpr u32 kInfoGObj = 0x804D6C78, kLock = 0x804D6BC8, kOrder = 0x804A0968;
constexpr u32 kEvents = 1, kLine = 2;

void listed(rt::Cpu& c) {
  const u32 e = c.regs.gpr[3];
  lk::stand_in<0x80251A08, 1>(c);
  c.regs.gpr[3] = e < 66 ? rt::read32(c, kListedWords + 4 * e) : 0;
}

void stamp_of(rt::Cpu& c) {
  const u32 e = c.regs.gpr[3];
  lk::stand_in<0x8015D804, 1>(c);
  c.regs.gpr[3] = kStamps + 4 * (e & 0xFF);
}

struct InfoInputLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  InfoInputLockstep() {
    bench.load(guest_code_mn_info_input_lockstep());
    bench.register_unit("vantor/mn/mninfo");
    bench.register_port(0x803A5CC4, lk::stand_in<0x803A5CC4, 1>, rk::none);
    bench.register_port(0x80251A08, listed, rk::r3);
    bench.register_port(0x8015D804, stamp_of, rk::r3);
    bench.register_port(0x80251D58, lk::stand_in<0x80251D58, 4, kLine>, rk::r3);
    bench.register_port(0x80251F04, lk::stand_in<0x80251F04, 3>, rk::none);
    bench.register_port(0x80229624, lk::stand_in<0x80229624, 1, kEvents>, rk::r3);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x80229894, lk::stand_in<0x80229894, 3>, rk::none);
    rt::write32(cpu(), kInfoGObj, kGObj);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    for (u32 i = 0; i < 256; ++i) rt::write32(cpu(), kStamps + 4 * i, 0xA000 + i);
    // The order runs backwards from 65, then past the table.
    for (u32 i = 0; i < 300; ++i) rt::write8(cpu(), kOrder + i, u8(i < 66 ? 65 - i : i));
    lk::set_answer(cpu(), kLine, 0x80000009);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct InputCase {
  std::string what;
  u16 lock;
  u32 events;
  u8 top;
  u32 listed;  // the last `listed` entries of 0..65 (the order's first)
  u32 texts;
};

TEST_F(InfoInputLockstep, TheLockBackAndScrollsOverTopsCountsAndTexts) {
  // 0x23 holds back (0x20), down (0x2) and up (0x1) together; 0xFFFFFFDC is every bit except those
  // three.
  std::vector<InputCase> cases = {{"locked", 1, 0x23, 1, 9, 0xFF},
                                  {"locked 0x8000", 0x8000, 0x23, 1, 9, 0xFF},
                                  {"back wins", 0, 0x23, 1, 9, 0xFF},
                                  {"up and down: up only", 0, 0x3, 0, 9, 0xFF},
                                  {"nothing handled", 0, 0xFFFFFFDC, 1, 9, 0xFF}};
  for (const u8 top : {0, 1, 4, 0x80, 0xFF})
    for (const u32 listed : {0u, 4u, 5u, 9u, 66u})
      for (const u32 events : {0x1u, 0x2u})
        cases.push_back({fmt::format("{} top {} listed {}", events == 1 ? "up" : "down", top, listed), 0, events, top,
                         listed, 0x5A});
  for (const u32 texts : {0x00u, 0xFFu, 0x81u})
    cases.push_back({fmt::format("down over texts {:#x}", texts), 0, 0x2, 2, 9, texts});
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The order falls from 65, so listing the highest entries lists its first ones: with 9 listed,
    // entries 57 to 65 get a nonzero word, entry 57 getting 0x40000000 >> 1 = 0x20000000.
    for (u32 e = 0; e < 66; ++e) rt::write32(cpu(), kListedWords + 4 * e, e + k.listed >= 66 ? 0x40000000 >> (e % 8) : 0);
    rt::write16(cpu(), kLock, k.lock);
    // With the lock at 0, a word-wide load would give 0x00008777 and look locked; a halfword load
    // sees 0.
    rt::write16(cpu(), kLock + 2, 0x8777);
    rt::write32(cpu(), kLock + 4, 0x99999999);
    rt::write8(cpu(), kData, k.top);
    // Bit i fills the slot at +8 + 4 * i: 0x5A fills slots 1, 3, 4 and 6 and leaves the rest
    // empty, so one run meets both kinds.
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kData + 8 + 4 * i, (k.texts >> i & 1) ? 0x80B6F000 + 0x10 * i : 0);
    lk::set_answer(cpu(), kEvents, k.events);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kInput, {0x80B5E000});
  }
}

}  // namespace
}  // namespace korv::game::mn_info_input_lockstep_test
