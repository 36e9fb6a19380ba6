// The data deletion screen's first question in lockstep against guest code
// written from its steps, in both floating-point modes: each option's erase
// with its own copy of the deleted look, option 1's function, the second
// question for option 5 with and without an old text, no, back and the
// answer switch, and each call at its own site.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_datadel_question_lockstep();

namespace korv::game::mn_datadel_question_lockstep_test {
namespace {

constexpr u32 kQuestion = 0x8024F318;
constexpr u32 kAnswers = 0x80A00000;  // +0 the menu input
constexpr u32 kScreen = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kProc = 0x805A0000,
              kText = 0x805B0000;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void menu_input(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void child(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : c.regs.gpr[3] + 0x10; }
// Hands its result back through the pointer in r4 instead of r3, which is why it is registered
// with no return value. Joint 4 of a root comes out as the root plus 0x400.
void find(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * c.regs.gpr[5]); }
// A frame that tells the joints apart and is not a single: the port passes it on as it came.
void frame(rt::Cpu& c) { c.regs.fpr[1] = {f64(c.regs.gpr[3] & 0xFFFF) / 3.0, 0.0}; }
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kText; }

// Sets up the constants, the tables and the record pointer that stay the same for all answers. The
// bench and the tally are shared by the rows and by both floating-point modes.
struct QuestionLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  QuestionLockstep() {
    bench.load(guest_code_mn_datadel_question_lockstep());
    bench.register_unit("vantor/mn/mndatadel");
    bench.register_port(0x80229624, menu_input, rk::r3);
    bench.register_port(0x80231634, child, rk::r3);
    bench.register_port(0x80011E24, find, rk::none);
    bench.register_port(0x8022F298, frame, rk::f1);
    bench.register_port(0x8038FD54, setup_proc, rk::r3);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    // The callees whose results are not modelled, the erase steps among them: what the comparison
    // sees of these is that they are called, not what they would clear.
    for (const u32 a : {0x80024030u, 0x800237A8u, 0x8038FE24u, 0x803A5CC4u, 0x803A6368u, 0x8036F8BCu, 0x8022F3D8u,
                        0x80370928u, 0x8016505Cu, 0x8015F464u, 0x801729ECu, 0x8001CE00u, 0x8015DB80u, 0x8024E940u,
                        0x8015EEC8u, 0x8015F150u, 0x8015F260u, 0x80311960u, 0x8015F4BCu, 0x80174238u})
      bench.register_port(a, nothing, rk::none);
    const u32 sda2 = 0x804DF9E0;
    // The singles 1, 0.05, 250 and 5. The last two are the size arguments of the question's
    // text_new, and 0.05 goes into its two float fields.
    for (const auto& [o, v] : {std::pair{512u, 0x3F800000u}, {508u, 0x3D4CCCCDu}, {504u, 0x437A0000u},
                               {500u, 0x40A00000u}})
      rt::write32(cpu(), sda2 - o, v);
    // The position of the question text: 1.5, -2.25 and 3.125.
    for (const auto& [a, v] : {std::pair{0x803EF8D4u, 0x3FC00000u}, {0x803EF8D8u, 0xC0100000u},
                               {0x803EF8DCu, 0x40480000u}})
      rt::write32(cpu(), a, v);
    rt::write32(cpu(), 0x804D6C68, kScreen);
    rt::write32(cpu(), kScreen + 0x2C, kData);
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kData + 0x10 + 4 * i, kJoints + 0x1000 * i);
    // Maps an option to its joint: option 2 has entry 0 and so uses the first joint, at
    // 0x80590000.
    const u32 anchors[7] = {3, 5, 0, 7, 1, 2, 6};
    for (u32 k = 0; k < 7; ++k) rt::write32(cpu(), 0x803EF8AC + 4 * k, anchors[k]);
    rt::write32(cpu(), 0x804D7838, 0x805C0000);
    rt::write32(cpu(), 0x804D783C, 0x00000001);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(QuestionLockstep, EveryAnswer) {
  struct Case {
    const char* what;
    u32 bits;
    u8 option, choice;
    // Zero means there is no question text to free. Option 5 appears with and without one, because
    // yes on it is the answer that replaces the text.
    u32 old_question;
  } cases[] = {
      {"yes on option 0", 0x10, 0, 1, 0}, {"yes on option 1", 0x10, 1, 1, 0},
      {"yes on option 2", 0x10, 2, 1, 0}, {"yes on option 3", 0x10, 3, 1, 0},
      {"yes on option 4", 0x10, 4, 1, 0}, {"yes on option 5", 0x10, 5, 1, 0x805D0000},
      {"yes on option 5, no old text", 0x10, 5, 1, 0}, {"no on option 5", 0x10, 5, 0, 0},
      {"no on option 2", 0x30, 2, 0, 0},  {"back", 0x28, 3, 1, 0},
      {"both switch bits", 0x0C, 3, 1, 0}, {"left", 0x04, 3, 0, 0},
      {"nothing", 0x03, 3, 0, 0},
  };
  // Runs the whole table in each mode. The frame stub returns thirds that do not fit a single, so
  // a rounding that differs between the two sides in either mode would show.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kAnswers, c.bits);
    // The lock, record and question word are reset for each run, as an earlier answer may have
    // closed the window or marked an option deleted.
    rt::write16(cpu(), 0x804D6BC8, 7);
    rt::write8(cpu(), kData, c.option);
    rt::write8(cpu(), kData + 1, 1);
    rt::write8(cpu(), kData + 2, c.choice);
    // Starts with option 5 alone marked deleted, so an erase has to add its own byte and leave
    // this one set.
    for (u32 k = 0; k < 6; ++k) rt::write8(cpu(), kData + 3 + k, k == 5);
    rt::write32(cpu(), 0x804D6C6C, c.old_question);
    rt::write8(cpu(), kProc + 0x0D, 0x8F);
    // Fills r28 to r31 with distinct patterns, r28 being 0x1C1C1C1C, so that the save and restore
    // of each can be compared.
    for (u32 r = 28; r < 32; ++r) cpu().regs.gpr[r] = 0x1C1C0000 + 0x101 * r;
    // Both halves of the register pair get a value, since f31 too belongs to the caller and has to
    // come back whole.
    cpu().regs.fpr[31] = {-31.5, -31.5};
    testing::expect_clean_check(bench, checked, c.what, kQuestion, {0x805E0000});
  });
}

}  // namespace
}  // namespace korv::game::mn_datadel_question_lockstep_test
