// The data deletion screen's first question in lockstep against guest code
// written from its steps, in both floating-point modes: each option's erase
// inline with its own calls and the deleted look of its panel (the frame it
// had handed back as a single), option 1's erase function, the second
// question, the answers no and back, and the switch.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_datadel_answer_lockstep();

namespace korv::game::mn_datadel_answer_lockstep_test {
namespace {

constexpr u32 kQuestionProc = 0x8024F318;
constexpr u32 kAnswers = 0x80A00000;  // +0 the menu input, +4 the panel's frame (f64)
constexpr u32 kScreen = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kProc = 0x805A0000,
              kText = 0x805B0000, kInputGObj = 0x80570000;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void menu_input(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// Null stays null; another joint answers its own address + 0x10, which cannot be mistaken for a
// screen joint because those are multiples of 0x1000.
void child(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : c.regs.gpr[3] + 0x10; }
// The result goes through the out pointer in r4, not r3, hence rk::none at registration. Root
// 0x80596010 with index 1 stores 0x80596110.
void find(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * c.regs.gpr[5]); }
// Reads the double at kAnswers + 8, clear of the input word at +0, as raw bits so that it arrives
// unchanged.
void frame(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 8));
  c.regs.fpr[1] = {v, v};
}
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kText; }

struct AnswerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  AnswerLockstep() {
    bench.load(guest_code_mn_datadel_answer_lockstep());
    bench.register_unit("vantor/mn/mndatadel");
    bench.register_port(0x80229624, menu_input, rk::r3);
    bench.register_port(0x80231634, child, rk::r3);
    bench.register_port(0x80011E24, find, rk::none);
    bench.register_port(0x8022F298, frame, rk::f1);
    bench.register_port(0x8038FD54, setup_proc, rk::r3);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    for (const u32 a : {0x80024030u, 0x800237A8u, 0x8038FE24u, 0x803A5CC4u, 0x803A6368u, 0x8036F8BCu, 0x8022F3D8u,
                        0x80370928u, 0x8016505Cu, 0x8015F464u, 0x801729ECu, 0x8001CE00u, 0x8015DB80u, 0x8024E940u,
                        0x8015EEC8u, 0x8015F150u, 0x8015F260u, 0x80311960u, 0x8015F4BCu, 0x80174238u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D6C68, kScreen);
    rt::write32(cpu(), kScreen + 0x2C, kData);
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kData + 0x10 + 4 * i, kJoints + 0x1000 * i);
    // Indexed by option: option 0 hangs from joint 6, so its panel is the child of 0x80596000.
    const u32 anchors[7] = {6, 2, 7, 0, 4, 1, 3};
    for (u32 k = 0; k < 7; ++k) rt::write32(cpu(), 0x803EF8AC + 4 * k, anchors[k]);
    rt::write32(cpu(), 0x803EF8D4, 0x3FC00000);  // 1.5
    rt::write32(cpu(), 0x803EF8D8, 0xC0100000);  // -2.25
    rt::write32(cpu(), 0x803EF8DC, 0x40F80000);  // 7.75
    rt::write32(cpu(), 0x804D7838, 0x805C0000);
    rt::write32(cpu(), 0x804D783C, 0xFFFFFFFD);
    rt::write8(cpu(), kProc + 0x0D, 0xCF);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(AnswerLockstep, EveryAnswerAndErase) {
  struct Case {
    const char* what;
    // Two yes cases set 0x10 together with 0x20 or 0x0C, so confirming has to win over back and
    // over switching; 0x20 with 0x04 likewise expects back, not left.
    u32 bits;
    // Yes is tried as 1 and as 0x80, so the answer has to be tested for nonzero, not for equality
    // with 1.
    u8 cursor, choice;
    u32 old_question;
    // The nonzero values are widened from floats, so rounding them to a single loses nothing;
    // 3.0e38 is still below the largest single, about 3.4e38.
    f64 had;
  } cases[] = {
      {"yes erases option 0", 0x10 | 0x20, 0, 1, 0, f64(0.1f)},
      {"yes erases option 1", 0x10, 1, 0x80, 0, f64(0.1f)},
      {"yes erases option 2", 0x10 | 0x0C, 2, 0x80, 0, f64(-1.0f / 3.0f)},
      {"yes erases option 3", 0x10, 3, 1, 0, f64(12.7f)},
      {"yes erases option 4", 0x10, 4, 1, 0, f64(3.0e38f)},
      {"yes on option 5 asks again", 0x10, 5, 1, 0x805B1000, 0.0},
      {"yes on option 5 without an old text", 0x10, 5, 1, 0, 0.0},
      {"no on option 5", 0x10, 5, 0, 0x805B1000, 0.0},
      {"no on option 2", 0x10, 2, 0, 0, 0.0},
      {"back keeps the answer", 0x20 | 0x04, 3, 0x41, 0, 0.0},
      {"left", 0x04, 3, 0, 0, 0.0},
      {"right", 0x08, 3, 0x80, 0, 0.0},
      {"both switch once", 0x0C | 0x03, 3, 0, 0, 0.0},
      {"nothing", 0x03, 3, 0, 0, 0.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kAnswers, c.bits);
    rt::write64(cpu(), kAnswers + 8, std::bit_cast<u64>(c.had));
    rt::write8(cpu(), kData + 0, c.cursor);
    rt::write8(cpu(), kData + 1, 1);
    rt::write8(cpu(), kData + 2, c.choice);
    for (u32 k = 0; k < 6; ++k) rt::write8(cpu(), kData + 3 + k, 0);
    // This byte follows the six deleted flags at +3 to +8, so a store running past them would
    // change it.
    rt::write8(cpu(), kData + 9, 0xA9);
    rt::write32(cpu(), 0x804D6C6C, c.old_question);
    rt::write16(cpu(), 0x804D6BC8, 0);
    // The PowerPC ABI makes the callee preserve these. Each value differs, r26 being 0x1A1A1A1A
    // and r27 0x1A1A1B1B, so a restore from the wrong slot shows.
    for (u32 r = 26; r < 32; ++r) cpu().regs.gpr[r] = 0x1A1A0000 + 0x101 * r;
    cpu().regs.fpr[31] = {-0.7, -0.7};
    testing::expect_clean_check(bench, checked, c.what, kQuestionProc, {kInputGObj});
  });
}

}  // namespace
}  // namespace korv::game::mn_datadel_answer_lockstep_test
