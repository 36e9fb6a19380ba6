// Records screen 3's record filler, creation and entry in lockstep against
// guest code written from their steps, in both floating-point modes: the
// record's fields, the failed allocation that goes on with record 0, the
// model joints looked up through the variadic finder, and the entry's
// cursor, labels and input process over awkward row markers and run phases.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram3_entry_lockstep();

namespace korv::game::mn_diagram3_entry_lockstep_test {
namespace {

constexpr u32 kInitUserData = 0x80246F2C, kCreate = 0x80247008, kInit = 0x8024714C;
constexpr u32 kMenuState = 0x804A04F0, kRunPhase = 0x804D783C, kJObjKind = 0x804D7849;
constexpr u32 kLabelIds = 0x803EEC4C, kLabelX = 0x804DBFF8, kLabelH = 0x804DBFFC, kSignedBias = 0x804DC000;
constexpr u32 kStartValue = 0x804DC00C;
constexpr u32 kRecord = 0x80A00400, kRules = 0x80A00500, kProc = 0x80A00600;
// Joint n of the model lies at kJoints + 0x100 n, as find_joint hands it out, so the two row
// markers, joints 8 and 9, are at +0x800 and +0x900.
constexpr u32 kJoints = 0x80A10000, kCursorJoint = 0x80A18000;
// Stand-in answers: +0 the next GObj, +4 the allocation, +0x10 the joint
// position (three f32), +0x20 the next text object.
constexpr u32 kAnswers = 0x80A20000;

// Objects are handed out 0x100 apart, each with the cursor joint at +0x28. The next address is
// kept in guest memory, where reset() can rewind it.
void gobj_create(rt::Cpu& c) {
  const u32 g = rt::read32(c, kAnswers);
  rt::write32(c, kAnswers, g + 0x100);
  rt::write32(c, g + 0x28, kCursorJoint);
  c.regs.gpr[3] = g;
}
// The word 0x11110000, which the constructor puts at 0x804A0854, selects the cursor joint; any
// other word gives the root of the model.
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x11110000 ? kCursorJoint : kJoints; }
// The answer is normally kRecord; a test writes 0 there to play a failed allocation.
void mem_alloc(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void game_rules(rt::Cpu& c) { c.regs.gpr[3] = kRules; }
void user_data(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); }
// r4 is where the joint goes and r5 its number. An output pointer formed from record 0 is a small
// address below 0x80000000, so the store is skipped and the creation can go on without a record.
void find_joint(rt::Cpu& c) {
  if (c.regs.gpr[4] >= 0x80000000) rt::write32(c, c.regs.gpr[4], kJoints + 0x100 * c.regs.gpr[5]);
}
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }
// Copies raw words rather than floats, so NaN and negative zero arrive with their bits unchanged.
void position(rt::Cpu& c) {
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, kAnswers + 0x10 + k));
}
// Text objects are 0xA0 bytes apart. The constructor sets the first address, and reset() does not
// rewind it.
void create_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kAnswers + 0x20);
  rt::write32(c, kAnswers + 0x20, t + 0xA0);
  c.regs.gpr[3] = t;
}
void nothing(rt::Cpu&) {}

struct Diagram3EntryLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Diagram3EntryLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_diagram3_entry_lockstep());
    bench.register_unit("vantor/mn/mndiagram3");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8015CC34, game_rules, rt::return_kind::r3}, {0x803901F0, gobj_create, rt::return_kind::r3},
        {0x80370E44, load_joint, rt::return_kind::r3}, {0x80390A70, nothing, rt::return_kind::none},
        {0x8039069C, nothing, rt::return_kind::none},  {0x8036FB5C, nothing, rt::return_kind::none},
        {0x8036F8BC, nothing, rt::return_kind::none},  {0x80370928, nothing, rt::return_kind::none},
        {0x8037F1E4, mem_alloc, rt::return_kind::r3},  {0x803456A8, nothing, rt::return_kind::none},
        {0x80388220, nothing, rt::return_kind::none},  {0x80390B68, user_data, rt::return_kind::none},
        {0x80011E24, find_joint, rt::return_kind::none}, {0x8038FD54, setup_proc, rt::return_kind::r3},
        {0x800C6AFC, nothing, rt::return_kind::none},  {0x8000B1CC, position, rt::return_kind::none},
        {0x803A5ACC, create_text, rt::return_kind::r3}, {0x803A6368, nothing, rt::return_kind::none},
        {0x80245BA4, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::write32(cpu(), 0x804A0844, 0x22220000);
    rt::write32(cpu(), 0x804A0854, 0x11110000);
    // The other three words of each group differ from one another, so a word taken from the wrong
    // slot or group shows.
    for (u32 k = 1; k < 4; ++k) {
      rt::write32(cpu(), 0x804A0844 + 4 * k, 0x80C10000 + k);
      rt::write32(cpu(), 0x804A0854 + 4 * k, 0x80C20000 + k);
    }
    // All 24 ids, 0x8100 to 0x8145, have the top bit set, so a sign-extending load would give
    // 0xFFFF8100 instead of 0x8100.
    for (u32 k = 0; k < 24; ++k) rt::write16(cpu(), kLabelIds + 2 * k, u16(0x8100 + 3 * k));
    rt::write32(cpu(), kAnswers + 0x20, 0x80B00000);
    rt::write8(cpu(), kJObjKind, 0x8B);
    single(kLabelX, 0.5f);
    single(kLabelH, 0.75f);
    // This is 2^52 + 2^31, the usual PowerPC constant for turning a signed word into a double. The
    // word with its sign bit flipped goes under 0x43300000 and this is subtracted: 1 becomes 2^52
    // + 2^31 + 1, which leaves 1.
    rt::write64(cpu(), kSignedBias, std::bit_cast<u64>(4503601774854144.0));
    reset(1);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void single(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
  // Restores the answers, the owner byte, the markers, the position and the start value. The menu
  // state, the run phase and the process byte are left as they are, so a test that depends on them
  // writes them itself.
  void reset(u8 owner) {
    rt::write32(cpu(), kAnswers, 0x80A30000);
    rt::write32(cpu(), kAnswers + 4, kRecord);
    rt::write8(cpu(), kRules + 13, owner);
    markers(10.0f, 7.0f);
    at(1.0f, 2.0f, 3.0f);
    single(kStartValue, 0.25f);
  }
  void markers(f32 y8, f32 y9) {
    single(kJoints + 0x800 + 0x38, 4.0f);
    single(kJoints + 0x800 + 0x3C, y8);
    single(kJoints + 0x800 + 0x40, -5.0f);
    single(kJoints + 0x900 + 0x3C, y9);
  }
  void at(f32 x, f32 y, f32 z) {
    single(kAnswers + 0x10, x);
    single(kAnswers + 0x14, y);
    single(kAnswers + 0x18, z);
  }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(Diagram3EntryLockstep, RecordFilledFromTheMenuStateAndRules) {
  // The fill makes a byte the filler skips differ from one it sets to zero.
  for (u32 i = 0; i < 120; ++i) rt::write8(cpu(), kRecord + i, 0xEE);
  const struct {
    u8 menu;
    u16 hovered;
    u8 owner;
  } cases[] = {{30, 0, 0}, {0x9E, 0x12B4, 0xC3}, {0, 0xFFFF, 1}};
  // The second case sets the top bit of each byte-sized input and of the hovered low byte: 0x9E is
  // 30 with bit 7 set, so a signed load or a dropped high byte shows.
  for (const auto& c : cases) {
    rt::write8(cpu(), kMenuState, c.menu);
    rt::write16(cpu(), kMenuState + 2, c.hovered);
    rt::write8(cpu(), kRules + 13, c.owner);
    check(fmt::format("fill {} {:#x} {}", c.menu, c.hovered, c.owner), kInitUserData, {kRecord, 0x5555});
  }
}

TEST_P(Diagram3EntryLockstep, CreationWithAndWithoutARecord) {
  check("create", kCreate, {0x2468});
  // The record filler would store through address 0; here it stands aside
  // so that the rest of the creation shows.
  rt::write32(cpu(), kAnswers + 4, 0);
  // Registered after the first check, which still needs the filler itself. The bench belongs to
  // this test's fixture, so the replacement does not reach other tests.
  bench.register_port(kInitUserData, nothing, rt::return_kind::none);
  check("create without a record", kCreate, {7});
}

TEST_P(Diagram3EntryLockstep, EntryOverAwkwardMarkersStartValuesAndPhases) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // In the second case the markers are 1 + 2^-23 apart, which a single holds exactly, but three
  // times that falls halfway between two singles and must round. The other cases bring negative
  // zero, very large values and NaN. The phases 0xFFFFFFF5 and 0x80000001 are negative as signed
  // words, the first being -11.
  const struct {
    f32 y8, y9, start, x, y;
    u32 phase;
    u8 owner;
  } cases[] = {
      {10.0f, 7.0f, 0.25f, 1.0f, 2.0f, 0, 1},
      {-3.0f, -2.0f + 0x1p-23f, 3.0f, 1.5f, -3.0f, 0xFFFFFFF5, 0},
      {0.0f, 1.0f, -0.0f, 0.5f, -3.0f, 2, 0x80},
      {1e30f, -1e30f, 1e10f, -0.0f, 0.0f, 3, 1},
      {nan, 1.0f, nan, nan, nan, 0x80000001, 0},
  };
  for (const auto& c : cases) {
    // Must come first, as it would overwrite the markers, start value and position of the case
    // with the defaults.
    reset(c.owner);
    markers(c.y8, c.y9);
    single(kStartValue, c.start);
    at(c.x, c.y, 3.0f);
    rt::write32(cpu(), kRunPhase, c.phase);
    // Gives the process byte a different start by case: 0xFF for phase 0xFFFFFFF5, 0x80 for
    // 0x80000001 and 0 for the small phases. An update that keeps some of its old bits is thus
    // seen from more than a zero byte.
    rt::write8(cpu(), kProc + 13, u8(c.phase >> 24));
    check(fmt::format("enter {} {} {} {} {} {:#x}", c.y8, c.y9, c.start, c.x, c.y, c.phase), kInit, {0});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, Diagram3EntryLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::mn_diagram3_entry_lockstep_test
