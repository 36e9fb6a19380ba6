// The data deletion screen's second question in lockstep with guest code
// written from its steps: the input word's two halves, yes erasing
// everything, no and back from their own sound sites, the answer switch on
// either direction bit (both at once switching once) and the hand-over to
// the list's input proc with the process group.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_datadel_second_question_lockstep();

namespace korv::game::mn_datadel_second_question_lockstep {
namespace {

constexpr u32 kSecondQuestion = 0x8024F1D4;
constexpr u32 kBits = 0x80A00000;
constexpr u32 kScreen = 0x80580000, kData = 0x80580100, kProc = 0x805A0000, kInputGObj = 0x80570000;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void menu_input(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kBits); }
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }

TEST(MnDataDelSecondQuestionLockstep, EveryAnswerAndTheSwitch) {
  struct Case {
    const char* what;
    u32 bits;
    u8 choice;
    u8 group;
  };
  const Case cases[] = {
      {"yes erases everything", 0x10, 1, 0xFE},
      {"yes with a high answer byte", 0x10 | 0x20 | 0x0C, 0x80, 0x01},
      {"no", 0x10 | 0x08, 0, 0x02},
      {"back on yes", 0x20, 0xFF, 0x03},
      {"back with a switch bit", 0x20 | 0x04, 0, 0xFD},
      {"right from no", 0x08, 0, 0},
      {"right from yes", 0x08, 0x81, 0},
      {"left from no", 0x04, 0, 0},
      {"left from yes", 0x04, 1, 0},
      {"both switch once", 0x0C, 0, 0},
      {"the cursor bits do nothing", 0x03 | 0x40 | 0xFF00, 1, 0},
      {"nothing", 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_mn_datadel_second_question_lockstep());
    bench.register_unit("vantor/mn/mndatadel");
    bench.register_port(0x80229624, menu_input, rk::r3);
    bench.register_port(0x8038FD54, setup_proc, rk::r3);
    for (const u32 a : {0x80024030u, 0x8024EA6Cu, 0x8038FE24u}) bench.register_port(a, nothing, rk::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kBits, k.bits);
    rt::write32(c, 0x804D6C68, kScreen);
    rt::write32(c, kScreen + 0x2C, kData);
    rt::write8(c, kData + 0, 5);
    rt::write8(c, kData + 1, 2);
    rt::write8(c, kData + 2, k.choice);
    rt::write16(c, 0x804D6BC8, 0x0102);
    rt::write64(c, 0x804A04F8, 0xA5A5A5A5A5A5A5A5ull);
    rt::write32(c, 0x804D7838, 0x805C0000);
    rt::write8(c, 0x804D783F, k.group);
    rt::write8(c, kProc + 0x0D, 0xCF);
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1A1A0000 + 0x101 * r;
    testing::expect_clean_check(bench, checked, k.what, kSecondQuestion, {kInputGObj});
  }
}

}  // namespace
}  // namespace korv::game::mn_datadel_second_question_lockstep
