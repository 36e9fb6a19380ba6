// One row of the event list in lockstep against guest code written from its
// steps, in both floating-point modes: the texts' y by a fused negated
// multiply-add and the mark's by a fused multiply-add (one rounding each),
// NaN and infinite translations, old marks and texts replaced or absent, a
// cleared or open event, and every call at its own site.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Builds a small list in guest memory, with a root whose joints lie 0x100 bytes apart and a data
// record holding nine marks, nine number texts and nine name texts, then runs the row code against
// it. Calls out of the row code land on ports that return fixed objects, except the cleared flag,
// which is read from kAnswers, and the event lookup, which is computed from the position. Each
// case sets joint 10's translation and joint 12's y, since the row spacing comes from their
// difference.
const korv::testing::GuestCode& guest_code_mn_event_row_lockstep();

namespace korv::game::mn_event_row_lockstep_test {
namespace {

constexpr u32 kRow = 0x8024D15C;
constexpr u32 kAnswers = 0x80A00000;  // +0 the cleared flag
constexpr u32 kList = 0x80580000, kData = 0x80580100, kRoot = 0x80590000, kMark = 0x805A0000,
              kMarkModel = 0x805B0000, kNumber = 0x805C0000, kName = 0x805D0000;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
// Stores its result through r4 instead of returning it: joint 10 of kRoot becomes kRoot + 0xA00
// and joint 12 kRoot + 0xC00, the addresses each case fills in.
void find(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * c.regs.gpr[5]); }
void cleared(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void create(rt::Cpu& c) { c.regs.gpr[3] = kMark; }
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = kMarkModel; }
void number_text(rt::Cpu& c) { c.regs.gpr[3] = kNumber; }
void name_text(rt::Cpu& c) { c.regs.gpr[3] = kName; }
// Position 50 answers 0x364, and only the low byte 0x64 is the event, hence the r3_byte
// registration.
void event_at(rt::Cpu& c) { c.regs.gpr[3] = 0x300 + 2 * c.regs.gpr[3]; }

struct RowLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  RowLockstep() {
    bench.load(guest_code_mn_event_row_lockstep());
    bench.register_unit("vantor/mn/mnevent");
    bench.register_port(0x80011E24, find, rk::none);
    bench.register_port(0x8015CEFC, cleared, rk::r3);
    bench.register_port(0x803901F0, create, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x803A6754, number_text, rk::r3);
    bench.register_port(0x803A5ACC, name_text, rk::r3);
    bench.register_port(0x801BEBA8, event_at, rk::r3_byte);
    for (const u32 a : {0x80388220u, 0x80390228u, 0x80390A70u, 0x8039069Cu, 0x803A5CC4u, 0x803A6B98u, 0x803A6368u,
                        0x803732E8u})
      bench.register_port(a, nothing, rk::none);
    const u32 sda2 = 0x804DF9E0;
    rt::write64(cpu(), sda2 - 488, 0x4330000080000000ull);
    rt::write32(cpu(), sda2 - 496, 0);
    rt::write32(cpu(), sda2 - 480, 0x41880000);  // 17.0
    // This word and the next are 364.68332 and 38.38772, the last two floats handed over when the
    // name text is made.
    rt::write32(cpu(), sda2 - 476, 0x43B65777);
    rt::write32(cpu(), sda2 - 472, 0x42198D06);
    rt::write32(cpu(), sda2 - 468, 0x3D0F5C29);  // 0.035
    rt::write32(cpu(), 0x804D6C60, kList);
    rt::write32(cpu(), kList + 0x28, kRoot);
    rt::write32(cpu(), kList + 0x2C, kData);
    rt::write32(cpu(), 0x804A0908, 0x81000010);
    rt::write8(cpu(), 0x804D7849, 0x96);
    rt::write32(cpu(), 0x804D5028, 0x10203040);
    // Offsets added to the row's place: 1.25 and -0.5 for the number text, 20.0 and 0.3 for the
    // name text.
    for (const auto& [a, v] : {std::pair{0x803EF764u, 0x3FA00000u}, {0x803EF768u, 0xBF000000u},
                               {0x803EF770u, 0x41A00000u}, {0x803EF774u, 0x3E99999Au}})
      rt::write32(cpu(), a, v);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

// A row's y is row * (y12 - y10) + y10. The last row case has -10 and -11, so the mark sits at 8 *
// -1 - 10 = -18 and the texts at 18. With y10 infinite and y12 zero the spacing is minus infinity,
// and adding y10 back gives a NaN.
TEST_F(RowLockstep, PlacesMarksAndTexts) {
  struct Case {
    const char* what;
    u32 row, pos, x10, y10, y12, cleared;
    bool old;
  } cases[] = {
      {"row 0 keeps joint 10's y, negated for the texts", 0, 0, 0xC0700000, 0x41480000, 0x41040000, 1, true},
      {"a fused step that rounds", 7, 12, 0x3F800000, 0x40145C18, 0x40D52415, 0x80000000u, false},
      {"the last row at position 50", 8, 50, 0x00000001, 0xC1200000, 0xC1300000, 0x100, true},
      {"an open event frees its old mark", 4, 9, 0x3F800000, 0x3F800000, 0x40000000, 0, true},
      {"a NaN row joint", 2, 3, 0x7FC00000, 0x7FA00001, 0x40000000, 1, false},
      {"infinite spacing", 5, 3, 0, 0x7F800000, 0x00000000, 1, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kAnswers, c.cleared);
    rt::write32(cpu(), kRoot + 0xA00 + 0x38, c.x10);
    rt::write32(cpu(), kRoot + 0xA00 + 0x3C, c.y10);
    rt::write32(cpu(), kRoot + 0xA00 + 0x40, 0x40400000);
    rt::write32(cpu(), kRoot + 0xC00 + 0x3C, c.y12);
    // A flag word of 0 makes the translation step report the joint as dirty; 0x40 there would
    // suppress that call.
    rt::write32(cpu(), kMarkModel + 0x14, 0);
    // The three tables are nine words each and touch one another: 0x08 + 36 is 0x2C, and 0x2C + 36
    // is 0x50. Every slot gets a different value, so freeing another row's object would show.
    for (u32 r = 0; r < 9; ++r) {
      rt::write32(cpu(), kData + 0x08 + 4 * r, c.old ? 0x80970000 + r : 0);
      rt::write32(cpu(), kData + 0x2C + 4 * r, c.old ? 0x80971000 + r : 0);
      rt::write32(cpu(), kData + 0x50 + 4 * r, c.old ? 0x80972000 + r : 0);
    }
    for (u32 r = 23; r < 32; ++r) cpu().regs.gpr[r] = 0x17170000 + 0x101 * r;
    // f30 and f31 are also the caller's to keep, and both halves of each pair are filled.
    cpu().regs.fpr[30] = {-30.5, -30.5};
    cpu().regs.fpr[31] = {-31.5, -31.5};
    testing::expect_clean_check(bench, checked, c.what, kRow, {c.row, c.pos});
  });
}

}  // namespace
}  // namespace korv::game::mn_event_row_lockstep_test
