// The glyph-variant pop-up's creation in lockstep with guest code written
// from its steps, in both floating-point modes: the model posed at half the
// cell count (a single divide), the key's joint (grid child or side key),
// the pitches as single subtracts, each cell's place a single multiply of
// the pitch by its column or row, each moved joint marked dirty by its flags,
// and the narrow arguments handed on to the pop-up's text.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_name_entry_popup_setup_lockstep();

namespace korv::game::mn_name_entry_popup_setup_lockstep {
namespace {

using testing::logged_stand_in;

constexpr u32 kPopupSetup = 0x8023D3E8;
constexpr u32 kGObj = 0x80940000, kRecord = 0x80950000, kData = 0x80951000;
constexpr u32 kGrid = 0x80960000, kKeys = 0x80961000;  // key k at + 0x100 k
constexpr u32 kLoaded = 0x80980000;                     // tree n at + 0x100 n
// Counts the trees handed out so far. It has to be zero when a run starts, or the first tree
// loaded would not be the one at kLoaded.
constexpr u32 kLoadCount = 0x8097F000;
constexpr u32 kFound = 0x80990000;  // pop-up joint j at + 0x100 j
constexpr u32 kPoint = 0x8097E000;
constexpr u32 kSideJoint = 0x8097D000;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// The log starts with the entry count, and entries of 32 bytes follow from + 8: a tag and up to
// seven words, so entry 2 is at + 72. Words past the seventh are dropped.
void log_entry(rt::Cpu& c, u32 tag, std::vector<u32> words) {
  const u32 n = rt::read32(c, testing::kStandInLog);
  rt::write32(c, testing::kStandInLog, n + 1);
  const u32 at = testing::kStandInLog + 8 + 32 * n;
  rt::write32(c, at, tag);
  for (u32 k = 0; k < words.size() && k < 7; ++k) rt::write32(c, at + 4 + 4 * k, words[k]);
}
// hi and lo split the register's double into its two words, so the log keeps its exact bits, a
// NaN's payload included.
u32 hi(const rt::Cpu& c, u32 f) { return u32(std::bit_cast<u64>(c.regs.fpr[f].ps0) >> 32); }
u32 lo(const rt::Cpu& c, u32 f) { return u32(std::bit_cast<u64>(c.regs.fpr[f].ps0)); }

void create(rt::Cpu& c) {
  logged_stand_in<1, 3, false>(c);
  c.regs.gpr[3] = kGObj;
}
// Answers with a new address on each call, the third being kLoaded + 0x200, so the joints of
// different cells can be told apart.
void load_joint(rt::Cpu& c) {
  log_entry(c, 2, {c.regs.gpr[3]});
  const u32 n = rt::read32(c, kLoadCount);
  rt::write32(c, kLoadCount, n + 1);
  c.regs.gpr[3] = kLoaded + 0x100 * n;
}
void request(rt::Cpu& c) { log_entry(c, 3, {c.regs.gpr[3], hi(c, 1), lo(c, 1)}); }
void allocate(rt::Cpu& c) {
  logged_stand_in<4, 1, false>(c);
  c.regs.gpr[3] = kData;
}
// Bit 6 of the condition register is logged too: in the PowerPC calling convention it tells a
// variadic callee whether floating-point registers carry arguments. The joint found is stored
// through r4, and its address follows from the number in r5.
void find_joint(rt::Cpu& c) {
  log_entry(c, 5, {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6], (c.regs.cr >> 25) & 1});
  rt::write32(c, c.regs.gpr[4], kFound + 0x100 * c.regs.gpr[5]);
}
// The two stack pointers are logged as distances from r1, and the input vector by its contents.
// The answer is the fixed point at kPoint.
void world_point(rt::Cpu& c) {
  const u32 v = c.regs.gpr[4];
  log_entry(c, 6, {c.regs.gpr[3], v - c.regs.gpr[1], c.regs.gpr[5] - c.regs.gpr[1], rt::read32(c, v),
                   rt::read32(c, v + 4), rt::read32(c, v + 8)});
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kPoint + 4 * k));
}
void nothing(rt::Cpu&) {}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_mn_name_entry_popup_setup_lockstep());
    b.register_unit("vantor/mn/mnnamenew");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x803901F0, create, r3);
    b.register_port(0x80370E44, load_joint, r3);
    b.register_port(0x80390A70, logged_stand_in<10, 3, false>, none);
    b.register_port(0x8039069C, logged_stand_in<11, 4, false>, none);
    b.register_port(0x8038FD54, logged_stand_in<12, 3, false>, r3);
    b.register_port(0x8036FB5C, logged_stand_in<13, 4, false>, none);
    b.register_port(0x8036F8BC, request, none);
    b.register_port(0x80370928, logged_stand_in<14, 1, false>, none);
    b.register_port(0x8037F1E4, allocate, r3);
    b.register_port(0x803456A8, nothing, none);
    b.register_port(0x80388220, nothing, none);
    b.register_port(0x80390B68, logged_stand_in<15, 4, false>, none);
    b.register_port(0x80011E24, find_joint, none);
    b.register_port(0x8000B1CC, world_point, none);
    b.register_port(0x803732E8, logged_stand_in<16, 1, false>, none);
    b.register_port(0x803717A8, logged_stand_in<17, 2, false>, none);
    b.register_port(0x8023D130, logged_stand_in<18, 4, false>, r3);
    rt::Cpu& c = b.cpu();
    // Different addresses in all eight words, so a model or animation word taken from the wrong
    // place shows in the arguments.
    for (u32 w = 0; w < 4; ++w) {
      rt::write32(c, 0x804A0710 + 4 * w, 0x80441000 + 0x100 * w);
      rt::write32(c, 0x804A0720 + 4 * w, 0x80442000 + 0x100 * w);
    }
    rt::write8(c, 0x804D7849, 0x9D);
    rt::write64(c, 0x804DBF58, 0x4330000080000000ull);
    // The guest code's own constants 2.0, 1.0 and 0.0.
    put(c, 0x804DFF10, 2.0f);
    put(c, 0x804DFF14, 1.0f);
    put(c, 0x804DFF18, 0.0f);
    rt::write32(c, 0x803B8528, 0x3F800000);
    rt::write32(c, 0x803B852C, 0xC0000000);
    rt::write32(c, 0x803B8530, 0x7FC00001);
    put(c, kPoint, 1.5f);
    put(c, kPoint + 4, 2.25f);
    put(c, kPoint + 8, -3.0f);
    rt::write32(c, kRecord + 0x44, kGrid);
    rt::write32(c, kGrid + 0x10, kKeys);
    // Chains the 50 keys through + 0x08 and ends with zero at key 49. Starting from the grid's
    // child at + 0x10, key 10 is ten steps along.
    for (u32 k = 0; k < 50; ++k) rt::write32(c, kKeys + 0x100 * k + 0x08, k + 1 < 50 ? kKeys + 0x100 * (k + 1) : 0);
    // Gives the side keys from 50 on their joint numbers, 11 down to 4. Key 52 reads entry 2,
    // which is 11 - 2 = 9, and that is where the next line puts its joint.
    for (u32 k = 0; k < 8; ++k) rt::write16(c, 0x803EDA7C + 2 * k, u16(11 - k));
    rt::write32(c, kRecord + 4 + 4 * 9, kSideJoint);  // key 52's joint
  }
};

const f32 kNaN = std::bit_cast<f32>(0x7FC12345u), kOtherNaN = std::bit_cast<f32>(0xFFC54321u),
          kInf = std::numeric_limits<f32>::infinity();

struct Case {
  const char* what;
  u32 cells, key, confirm, set;
  u32 flags;  // of every loaded joint
  f32 x4, x5, y4, y6;
};

TEST(MnNameEntryPopupSetupLockstep, CellsPlacedAtTheKey) {
  const Case cases[] = {
      {"three variants at key 10", 6, 10, 3, 1, 0, 1.0f, 1.7f, 2.0f, 2.3f},
      {"one variant at key 49, cells above a byte", 0x302, 0x131, 1, 0, 0x40, -0.25f, 0.5f, 0.1f, -0.6f},
      {"a side key", 4, 52, 0, 2, 0x00800040, 3.0f, 3.0f, 4.0f, 4.0f},
      {"a key above the side keys", 2, 60, 0, 0, 0x02000000, 1.0f, 2.0f, 3.0f, 4.0f},
      {"an odd cell count", 5, 20, 4, 0, 0x00800000, 0.3f, 0.1f, 0.7f, 0.2f},
      {"no cells", 0, 10, 0, 0, 0, 1.0f, 2.0f, 3.0f, 4.0f},
      {"a cell count that reads as negative in a byte", 0xFE, 10, 0, 0, 0, 1e-3f, 2e-3f, 3e-3f, 4e-3f},
      {"subnormal pitches", 8, 10, 7, 0, 0, 0.0f, 1e-40f, 0.0f, -1e-41f},
      {"pitches that overflow", 8, 10, 7, 0, 0, -3e38f, 3e38f, 3e38f, -3e38f},
      {"NaN in both operands", 4, 10, 1, 1, 0, kNaN, kOtherNaN, kOtherNaN, kNaN},
      {"infinite joints", 4, 10, 1, 1, 0, kInf, kInf, -kInf, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench bench;
    rt::Cpu& c = bench.b.cpu();
    // The addresses run on into the pop-up's own joints: tree 256 has the address of kFound, so n
    // = 260 gives the flags to found joint 4 as well. Only + 0x14 is written, which leaves the
    // positions below alone.
    for (u32 n = 0; n < 300; ++n) rt::write32(c, kLoaded + 0x100 * n + 0x14, k.flags);
    rt::write32(c, kLoadCount, 0);
    put(c, kFound + 0x400 + 0x38, k.x4);
    put(c, kFound + 0x400 + 0x3C, k.y4);
    put(c, kFound + 0x500 + 0x38, k.x5);
    // The column pitch uses the x of joints 4 and 5 and the row pitch the y of joints 4 and 6. The
    // 99 here and the -99 below sit in the coordinates that neither pitch uses, so a mixed-up
    // joint gives a plainly different place.
    put(c, kFound + 0x500 + 0x3C, 99.0f);
    put(c, kFound + 0x600 + 0x38, -99.0f);
    put(c, kFound + 0x600 + 0x3C, k.y6);
    rt::write8(c, 0x804A04F4, u8(k.confirm));
    rt::write8(c, kRecord + 0x50, u8(k.set));
    // The count and key go in unnarrowed. For 0x302 and 0x131 the low bytes are 2 and 49, so that
    // case builds two cells at the last grid key. The result is the object that create handed out.
    EXPECT_EQ(testing::expect_clean_check(bench.b, bench.checked, k.what, kPopupSetup, {kRecord, k.cells, k.key}),
              kGObj);
    EXPECT_EQ(rt::read8(c, kData), k.confirm);
  });
}

}  // namespace
}  // namespace korv::game::mn_name_entry_popup_setup_lockstep
