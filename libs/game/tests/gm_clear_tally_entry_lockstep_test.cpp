// The stage-clear tally's entry, model builder and confirm test in lockstep
// against guest code written from their steps: the record's entry values
// and kind flags, the stage bonus and stage value of kind 3, kind 1's extra
// joints, the list flag, the clamped final score and its counting step, the
// missing-symbol report, the display objects and the banner; the joints
// hidden by kind and the texture animation's frame.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Supplies the guest instructions that the fixture loads into its bench before any check runs.
const korv::testing::GuestCode& guest_code_gm_clear_tally_entry_lockstep();

namespace korv::game::gm_clear_tally_entry_lockstep {
namespace {

// kD is the tally record the model builder takes as its argument. The blocks from 0x80A00000 up
// are memory this test hands out itself, spaced apart so that a pointer in a failure tells which
// callee gave it.
constexpr u32 kModelBuilder = 0x801803FC, kEntry = 0x80180630, kConfirmed = 0x80180AC0;
constexpr u32 kD = 0x80472D28, kController = 0x8046B6A0, kResult = 0x8046B8EC, kStartRules = 0x80A00400;
constexpr u32 kAnswers = 0x80A00000;
// Answers by word.
enum Answer : u32 {
  // The order is the layout: each name is a word index from kAnswers, so kJoint, with value 1,
  // lives at 0x80A00004. give() writes and answer() reads by the same index.
  kNextObject,
  kJoint,
  kPushBonus,
  kPushValue,
  kFirstCount,
  kSecondCount,
  kListed,
  kComponentA,
  kComponentB,
  kComponentC,
  kSymbol,
  kLanguage,
  kRandom,
};
// The callees below keep no host state. What varies between cases is read from guest memory
// through the Cpu they are handed.
u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + 4 * a); }

// Hands out blocks 0x100 bytes apart: the first call answers 0x80A10000 and leaves 0x80A10100 for
// the next. Two objects made in one run therefore never share an address.
void new_object(rt::Cpu& c) {
  const u32 g = answer(c, kNextObject);
  rt::write32(c, kAnswers + 4 * kNextObject, g + 0x100);
  c.regs.gpr[3] = g;
}
void joint(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kJoint); }
// Fills the ten-word array at r4. Entry 0 is 0x80A20000, the joint to which the constructor
// attaches the texture animation chain, so changing this base means moving that chain too.
void picked_joints(rt::Cpu& c) {
  for (u32 i = 0; i < 10; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0x80A20000 + 0x100 * i);
}
// The index is added to the pointer, so asking for a different joint stores a different word.
void joint_by_index(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80A30000 + c.regs.gpr[5]); }
// Does the real clearing, r4 bytes from r3, because a callee that did nothing would leave the
// block's old contents in place. A length of zero writes nothing.
void clear(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void controller(rt::Cpu& c) { c.regs.gpr[3] = kController; }
void stage(rt::Cpu& c) { c.regs.gpr[3] = 0x80A40000; }
// Answers through the two pointers in r4 and r5 and has no result in r3, which is why it is
// registered with rk::none.
void push_on(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], answer(c, kPushBonus));
  rt::write32(c, c.regs.gpr[5], answer(c, kPushValue));
}
void counts(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], answer(c, kFirstCount));
  rt::write32(c, c.regs.gpr[4], answer(c, kSecondCount));
}
void result_block(rt::Cpu& c) { c.regs.gpr[3] = kResult; }
void mask(rt::Cpu& c) { c.regs.gpr[3] = 0x7708; }
void listed(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kListed); }
void component_a(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kComponentA); }
// Adds the incoming r3 to the answer, so the argument counts too: an answer of 40 with an argument
// of 7 gives 47.
void component_b(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kComponentB) + c.regs.gpr[3]; }
void component_c(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kComponentC); }
// Stores the symbol through r4 and returns an archive pointer either way. The missing-symbol case
// is thus a zero in the stored word, not a zero result.
void archive(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], answer(c, kSymbol));
  c.regs.gpr[3] = 0x80A50000;
}
// Keeps the low 12 bits of the argument in the result, so 0x80472D28 gives 0x80A60D28 and
// descriptions at different offsets stay distinct. Two callees share it.
void description(rt::Cpu& c) { c.regs.gpr[3] = 0x80A60000 + (c.regs.gpr[3] & 0xFFF); }
void language(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kLanguage); }
void random(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kRandom); }
void start_rules(rt::Cpu& c) { c.regs.gpr[3] = kStartRules; }
// Leaves r3 untouched. Where it is registered with rk::r3, the caller gets its own first argument
// back.
void nothing(rt::Cpu&) {}

struct ClearTallyEntryLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // Passed to every check in a test. GoogleTest builds a new fixture for each test, so it starts
  // empty in both.
  std::map<u32, u64> checked;
  ClearTallyEntryLockstep() {
    bench.load(guest_code_gm_clear_tally_entry_lockstep());
    bench.register_unit("vantor/gm/gmregclear");
    namespace rk = rt::return_kind;
    // Callees whose answer is taken from r3.
    const std::pair<u32, rt::HostFn> words[] = {
        {0x803901F0, new_object},   {0x80370E44, joint},        {0x8001204C, picked_joints},
        {0x80011E24, joint_by_index}, {0x8016AE38, controller}, {0x801C1DD4, stage},
        {0x8016B774, result_block}, {0x8017F008, mask},         {0x8016F9A8, listed},
        {0x8017F09C, component_a},  {0x8017F14C, component_b},  {0x8017F1B8, component_c},
        {0x80016DBC, archive},      {0x80011AC4, description},  {0x8036A590, description},
        {0x8000AE90, language},     {0x80380580, random},       {0x800138EC, new_object},
        {0x8016AE50, start_rules},  {0x803A611C, nothing},      {0x8038FD54, nothing},
        {0x800121FC, nothing},      {0x80023F28, nothing},
    };
    for (const auto& [addr, fn] : words) bench.register_port(addr, fn, rk::r3);
    // Callees with no result register. clear, push_on and counts still act, but only through the
    // pointers they receive.
    const std::pair<u32, rt::HostFn> none[] = {
        {0x80370928, nothing}, {0x803456A8, nothing}, {0x80345728, nothing}, {0x80390A70, nothing},
        {0x8039069C, nothing}, {0x801689E4, nothing}, {0x8036F8BC, nothing}, {0x80371D9C, nothing},
        {0x8036533C, nothing}, {0x8036530C, nothing}, {0x8017F608, nothing}, {0x8017FBA4, nothing},
        {0x8017FA1C, nothing}, {0x8000C160, clear},   {0x80219204, push_on}, {0x801C1DE4, counts},
        {0x8016F344, nothing}, {0x80168A6C, nothing}, {0x8039075C, nothing}, {0x803A62A0, nothing},
        {0x80168F7C, nothing}, {0x8002F7AC, nothing}, {0x800138D8, nothing}, {0x800138CC, nothing},
        {0x802FF128, nothing},
    };
    for (const auto& [addr, fn] : none) bench.register_port(addr, fn, rk::none);
    set(kAnswers + 4 * kNextObject, 0x80A10000);
    set(kAnswers + 4 * kJoint, 0x80A70000);
    // The texture animation chain of the joint picked first.
    set(0x80A20000 + 0x18, 0x80A80000);
    set(0x80A80000 + 0x08, 0x80A80100);
    set(0x80A80100 + 0x08, 0x80A80200);
    set(0x80A80200 + 0x64, 0x80A80300);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, u32 value) { rt::write32(cpu(), addr, value); }
  void give(Answer a, u32 value) { set(kAnswers + 4 * a, value); }
};

// Runs the entry alone: the model builder and the function at 0x8017F2A4 are replaced by callees
// that do nothing. The builder has its own test below, whose fresh bench does not carry these two
// registrations.
TEST_F(ClearTallyEntryLockstep, EntryByKind) {
  bench.register_port(kModelBuilder, nothing, rt::return_kind::r3);
  bench.register_port(0x8017F2A4, nothing, rt::return_kind::r3);
  struct Case {
    const char* what;
    // The first four arguments of the entry, in order; kResult is the fifth.
    u32 score, carried, kind, rules_bit;
    // Bytes read from memory rather than passed: stage_kind sits at controller +0x08 and
    // start_rules at +1 of the start rules.
    u8 stage_kind, start_rules;
    u16 h;
    // The callee answers. Some are wider than a halfword or byte on purpose to show: push_value
    // 0x1234FFFF and 0x00050000 read differently as a word and as a low half, and second 0x103
    // does not fit a byte. In the negative case b is -4096 against a score of 100. In the capped
    // case 999999000 plus 0x7FFFFFFF is 3147482647, beyond a signed word.
    u32 push_bonus, push_value, first, second, listed, a, b, c, symbol, language, random;
  } cases[] = {
      {"a listed tally", 12000, 0, 0, 1, 0, 0x40, 7, 0, 0, 0, 0, 5, 300, 40, 2000, 0x80A90000, 1, 0},
      {"not listed, no banner", 12000, 5, 0, 0, 0, 0x00, 7, 0, 0, 0, 0, 0, 300, 40, 2000, 0x80A90000, 0, 1},
      {"kind 3 on the push-on stage", 500, 0, 3, 0, 6, 0x40, 7, 4000, 0x1234FFFF, 0, 0, 1, 300, 40, 9, 0x80A90000,
       0, 0},
      {"kind 3 on the push-on stage, h 0", 500, 0, 3, 0, 6, 0x40, 7, 4000, 0x00050000, 0, 0, 1, 300, 40, 9,
       0x80A90000, 0, 0},
      {"kind 3 elsewhere", 500, 0, 3, 1, 1, 0x40, 0x8001, 4000, 2, 0, 0, 1, 300, 40, 9, 0x80A90000, 0, 0},
      {"kind 2", 500, 0, 2, 0, 0, 0x40, 0x8001, 0, 0, 0, 0, 1, 300, 40, 9, 0x80A90000, 0, 0},
      {"kind 1 from zero", 500, 0, 1, 0, 0, 0x40, 9, 0, 0, 0, 0x103, 1, 300, 40, 9, 0x80A90000, 0, 0},
      {"kind 1 from two", 500, 0, 1, 0, 0, 0x40, 9, 0, 0, 2, 1, 1, 300, 40, 9, 0x80A90000, 0, 0},
      {"another kind", 500, 0, 7, 0, 0, 0x40, 9, 0, 0, 0, 0, 1, 300, 40, 9, 0x80A90000, 0, 0},
      {"a negative sum", 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFF000, 0, 0x80A90000, 0, 0},
      {"above the cap", 999999000, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x7FFFFFFF, 5, 5, 0x80A90000, 0, 0},
      {"a missing symbol", 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0},
  };
  // Each case rewrites all of its inputs, so none depends on what the case before it left.
  for (const Case& c : cases) {
    rt::write8(cpu(), kController + 0x08, c.stage_kind);
    rt::write8(cpu(), kStartRules + 1, c.start_rules);
    rt::write16(cpu(), kResult + 0x66, c.h);
    give(kPushBonus, c.push_bonus);
    give(kPushValue, c.push_value);
    give(kFirstCount, c.first);
    give(kSecondCount, c.second);
    give(kListed, c.listed);
    give(kComponentA, c.a);
    give(kComponentB, c.b);
    give(kComponentC, c.c);
    give(kSymbol, c.symbol);
    give(kLanguage, c.language);
    give(kRandom, c.random);
    set(0x804D65C0, 0xDEADBEEF);
    // The word at 0x804D65C0 has just been filled with 0xDEADBEEF. If one side failed to store it,
    // the pattern would remain and differ, where an equal value from an earlier case could hide
    // the miss.
    testing::expect_clean_check(bench, checked, c.what, kEntry, {c.score, c.carried, c.kind, c.rules_bit, kResult});
  }
}

// Runs the model builder on a record set up by hand, then the confirm test on its flag byte.
TEST_F(ClearTallyEntryLockstep, ModelBuilderAndConfirmTest) {
  struct Case {
    const char* what;
    // Stored at +0x114, +0x117, +0x118 and +0x11A of the record. A texture_frame of 0x80 is 128
    // unsigned but -128 signed, so the conversion's signedness shows.
    u8 texture_frame, has_list, kind3, kind1;
    // What the joint loader answers; zero covers the builder's path when no joint comes back.
    u32 joint;
  } cases[] = {
      {"no list, kind 3", 1, 0, 1, 0, 0x80A70000},
      {"listed, other kinds", 0, 1, 0, 0, 0x80A70000},
      {"kind 1", 0x80, 0, 0, 1, 0x80A70000},
      {"no joint", 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    rt::write8(cpu(), kD + 0x114, c.texture_frame);
    rt::write8(cpu(), kD + 0x117, c.has_list);
    rt::write8(cpu(), kD + 0x118, c.kind3);
    rt::write8(cpu(), kD + 0x11A, c.kind1);
    set(kD + 0x4C, 0x80AA0000);
    give(kJoint, c.joint);
    testing::expect_clean_check(bench, checked, c.what, kModelBuilder, {kD});
  }
  // Only the exact value 1 counts as confirmed. 2 and 0xFF rule out a test for nonzero, and 0x81,
  // which has bit 0 set, rules out a test of the low bit.
  for (const u8 flag : {0, 1, 2, 0x81, 0xFF}) {
    rt::write8(cpu(), kD + 0x116, flag);
    // Compares the returned value as well, since agreement between the two sides alone would not
    // pin down what it is.
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "confirmed", kConfirmed, {}), flag == 1 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::gm_clear_tally_entry_lockstep
