// The falling tools' functions in lockstep against guest code written from
// their steps, in both floating-point modes: the creation's descriptor, the
// set-up per variant, the falling spin's fused step and timer, the stage
// contact gates, the resting life made even, the flicker's timer bits, the
// received hit's speed gate, attacker, damage cap and launch, and the
// reflection's quarter turn; over NaNs, -0.0, denormals, saturating
// conversions, unsigned limits and the joint flags of the dirty rule.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_tools_states();

namespace korv::game::item_tools_states_lockstep_test {
namespace item_tools_states_lockstep_test {
namespace {

using item_kind_lockstep::stand_in;

constexpr u32 kCreate = 0x802EEFA8, kSetUp = 0x802EF098, kAnim4 = 0x802EF128, kPhys4 = 0x802EF27C, kColl4 = 0x802EF2BC,
              kRest = 0x802EF320, kAnim9 = 0x802EF3C4, kColl9 = 0x802EF46C, kLaunch = 0x802EF548, kClanked = 0x802EF724,
              kHitShield = 0x802EF7CC, kAbsorbed = 0x802EF874, kReflected = 0x802EF944;
constexpr u32 kBonePos = 0x800866DC, kSpawn = 0x80268B18, kSetDamage = 0x80272460, kToUnsigned = 0x803228C0;

// The constructor links these blocks: kGObj + 0x28 holds the joint, kGObj + 0x2C the item, kItem +
// 0xC4 the kind data and kKindData + 4 the parameters at kP. Nothing is written at kAttacker; it
// serves only as an address to pass around and compare.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kP = 0x80A30000;
constexpr u32 kJoint = 0x80A40000, kAttacker = 0x80A50000, kPlace = 0x80A60000;
// Host stand-ins' inputs and logs.
constexpr u32 kBone = 0x80B50000, kNewDamage = 0x80B50010, kDescLog = 0x80B50100, kCvtLog = 0x80B50200;

// Slots of answered r3.
constexpr u32 kStageStep = 1, kIsFighter = 2, kSpawned = 3, kBounce = 4;

// The two NaNs differ in sign and payload, so a result tells which operand it came from. The
// denormal is the smallest positive single, the hardest value to keep apart from zero.
constexpr u32 kNaN = 0x7FC00001, kNegNaN = 0xFFC00002, kNegZero = 0x80000000, kDenormal = 0x00000001;
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The descriptor's fields that the creation writes, copied out of the stack.
void spawn(rt::Cpu& c) {
  testing::log_guest_registers(c, item_kind_lockstep::kLog, kSpawn, 0, 0);
  const u32 d = c.regs.gpr[3];
  // The copies keep the descriptor's own offsets, so a difference at kDescLog + 0x14 is one in the
  // field at 0x14. Offsets that are skipped, such as 0x0C and 0x10, cannot cause a mismatch
  // through leftover stack bytes.
  for (const u32 o : {0x00u, 0x04u, 0x08u, 0x40u}) rt::write32(c, kDescLog + o, rt::read32(c, d + o));
  for (u32 o = 0x14; o < 0x3C; o += 4) rt::write32(c, kDescLog + o, rt::read32(c, d + o));
  rt::write16(c, kDescLog + 0x3C, rt::read16(c, d + 0x3C));
  // Only the top bit of this byte is kept, so the other seven may hold anything without showing in
  // the log.
  rt::write8(c, kDescLog + 0x44, rt::read8(c, d + 0x44) & 0x80);
  c.regs.gpr[3] = item_kind_lockstep::answer_of(c, kSpawned);
}
void bone_pos(rt::Cpu& c) {
  testing::log_guest_registers(c, item_kind_lockstep::kLog, kBonePos, 1, 0);
  // Fills the caller's vector at r4 with three words, of which the cases set only the first, the x
  // that is compared with the item's.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, kBone + 4 * i));
}
// The run-time library's conversion: logs the double it was given.
void to_unsigned(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  // The count comes first and eight doubles follow at +8, used as a ring: call 0 writes at +8,
  // call 7 at +0x40, and call 8 would start again at +8. set_up() clears the count.
  const u32 n = rt::read32(c, kCvtLog);
  rt::write32(c, kCvtLog, n + 1);
  rt::write64(c, kCvtLog + 8 + 8 * (n & 7), std::bit_cast<u64>(x));
  // NaN has to be caught first, since it fails both comparisons and the cast of a NaN to u32 is
  // undefined in C++. Values from 2^32 up saturate, negatives give 0, and -0.0 is not below 0, so
  // it reaches the cast and gives 0 there.
  u32 r;
  if (std::isnan(x) || x >= 4294967296.0)
    r = 0xFFFFFFFF;
  else if (x < 0)
    r = 0;
  else
    r = u32(x);
  c.regs.gpr[3] = r;
}
// Gives the capsule a damage of its own, so that a read of it shows.
void set_damage(rt::Cpu& c) {
  testing::log_guest_registers(c, item_kind_lockstep::kLog, kSetDamage, 3, 0);
  rt::write32(c, c.regs.gpr[3] + 0x0C, rt::read32(c, kNewDamage));
}

// What stays fixed for a whole test is done in the constructor, and what the functions change is
// done in set_up(). One bench serves all the cases of a test, so a field that only a case writes
// keeps its value into the next one.
struct ToolsLockstep : ::testing::Test {
  ToolsLockstep() {
    bench.load(guest_code_item_tools_states());
    bench.register_unit("vantor/it/kinds/ittools");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3;
    // A service whose answer the callers may use is registered with r3, the others with none. In
    // the stand_in arguments the address is followed by the number of integer arguments, the
    // answer slot (0 where no test sets one) and the number of float arguments: 0x80272860 takes
    // the GObj and two floats, hence 1, 0, 2.
    bench.register_port(kBonePos, bone_pos, none);
    bench.register_port(0x80086960, stand_in<0x80086960, 1, kIsFighter>, r3);
    bench.register_port(kSpawn, spawn, r3);
    bench.register_port(0x80268E5C, stand_in<0x80268E5C, 3>, none);
    bench.register_port(0x8026B3A8, stand_in<0x8026B3A8, 1>, none);
    bench.register_port(0x8026B894, stand_in<0x8026B894, 2>, r3);
    bench.register_port(0x8026BB20, stand_in<0x8026BB20, 1>, none);
    bench.register_port(0x8026BB44, stand_in<0x8026BB44, 1>, none);
    bench.register_port(0x8026DAA8, stand_in<0x8026DAA8, 1, kStageStep>, r3);
    bench.register_port(kSetDamage, set_damage, none);
    bench.register_port(0x80272860, stand_in<0x80272860, 1, 0, 2>, none);
    bench.register_port(0x80273030, stand_in<0x80273030, 1>, r3);
    bench.register_port(0x80273078, stand_in<0x80273078, 1, kBounce>, r3);
    bench.register_port(0x80273670, stand_in<0x80273670, 2, 0, 1>, none);
    bench.register_port(0x80275158, stand_in<0x80275158, 1, 0, 1>, none);
    bench.register_port(0x802756D0, stand_in<0x802756D0, 1>, none);
    bench.register_port(kToUnsigned, to_unsigned, r3);
    bench.register_port(0x803732E8, stand_in<0x803732E8, 1>, none);
    bench.register_port(0x80388220, stand_in<0x80388220, 3>, none);
    rt::Cpu& c = cpu();
    const std::pair<u32, f32> constants[] = {
        {0x7100, 0.0f}, {0x7104, 1.0f}, {0x7108, -1.0f}, {0x710C, 2.0f}, {0x7114, 10.0f}};
    for (const auto& [offset, v] : constants) put(kSda2Base + offset, v);
    // Read as doubles, these two words are 2^52 + 2^31 and 2^52, the biases PowerPC code commonly
    // subtracts to turn a signed and an unsigned integer into a double.
    rt::write64(c, kSda2Base + 0x7128, 0x4330000080000000ull);
    rt::write64(c, kSda2Base + 0x7130, 0x4330000000000000ull);
    rt::write64(c, kSda2Base + 0x7138, std::bit_cast<u64>(3.141592653589793));
    word(kGObj + 0x28, kJoint);
    word(kGObj + 0x2C, kItem);
    word(kItem + 0xC4, kKindData);
    word(kKindData + 4, kP);
    // r14 to r31 must survive a call under the PowerPC convention. Distinct values, such as 0xE003
    // in r14, make a register that was not restored or was swapped recognisable.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void word(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
  // The entries are 28 bytes long and start 0x10 bytes into the parameters, so variant 3 lies at
  // kP + 0x64.
  u32 entry(u32 variant) const { return kP + 0x10 + 28 * variant; }

  // Has to run again before each check, since the call before it has moved the state on. A case's
  // own changes come after it, or they would be overwritten.
  void set_up() {
    rt::Cpu& c = cpu();
    item_kind_lockstep::clear_log(c);
    word(kCvtLog, 0);
    put(kP + 0x00, 301.5f);
    put(kP + 0x04, 7.9f);
    put(kP + 0x08, 0.37f);
    word(kP + 0x0C, 40);
    // Scaling by v + 1 gives no two variants the same field value, so an entry picked by a wrong
    // index shows. Variant 3, the one set below, gets a first speed of 10.0, a spin of 0.3492 and
    // a speed limit of 7.6.
    for (u32 v = 0; v < 5; ++v) {
      const f32 k = f32(v + 1);
      put(entry(v) + 0x00, 2.5f * k);
      put(entry(v) + 0x04, -0.11f * k);
      put(entry(v) + 0x08, -7.3f * k);
      put(entry(v) + 0x0C, 0.0873f * k);
      put(entry(v) + 0x14, 1.9f * k);
      put(entry(v) + 0x18, 0.61f * k);
    }
    word(kItem + 0xDD4, 3);
    put(kItem + 0x2C, -1.0f);
    put(kItem + 0x40, 0.0f);
    put(kItem + 0x44, -7.5f);
    put(kItem + 0x4C, 12.25f);
    put(kItem + 0xD44, 5.0f);
    // Unlike the 301.5 at kP, so a timer loaded from the wrong one of the two lifetimes ends up
    // different.
    put(kItem + 0xD48, 280.0f);
    // With the weight 0.37 and the capsule's 9.5 this makes 13 * 0.37 + 9.5 = 14.31, well under
    // the cap of 40 at kP + 0x0C, so the plain cases run uncapped.
    word(kItem + 0xCA0, 13);
    put(kItem + 0xCCC, 0.75f);
    word(kItem + 0xCEC, 0);
    put(kItem + 0x5E0, 9.5f);
    // Far from the 9.5 that the capsule starts with: the launch factor 1 + damage - 10 is 8.75
    // with the new damage and 0.5 with the old one.
    put(kNewDamage, 17.75f);
    // A quarter unit to the left of the item's x of 12.25, so the default fighter stands left.
    put(kBone, 12.0f);
    word(kJoint + 0x14, 0);
    put(kJoint + 0x20, 0.3f);
    put(kJoint + 0x24, 3.1f);
    item_kind_lockstep::set_answer(c, kStageStep, 0);
    item_kind_lockstep::set_answer(c, kIsFighter, 1);
    item_kind_lockstep::set_answer(c, kSpawned, kGObj);
  }
  // The arguments go in r3 upwards, and most functions take just the GObj. The address goes into
  // the label because one case name is used for several functions.
  void check(u32 fn, const std::string& what, std::initializer_list<u32> args = {kGObj}) {
    testing::expect_clean_check(bench, checked, fmt::format("{} at {:#x}", what, fn), fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

struct Case {
  std::string what;
  std::function<void(ToolsLockstep&)> prep;
};

// The state is rebuilt inside the innermost loop, so no function sees what the one before it
// stored. A prep therefore runs once per function and mode and must not depend on earlier runs.
void run_cases(ToolsLockstep& t, const std::vector<Case>& cases, std::initializer_list<u32> functions) {
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : functions) {
      t.set_up();
      k.prep(t);
      t.check(fn, k.what);
    }
  });
}

TEST_F(ToolsLockstep, CreationFillsItsDescriptor) {
  struct Made {
    std::string what;
    f64 facing;
    u32 variant, spawned;
  };
  // The facing arrives as a double in f1, so 0.1 has to be rounded to a single and 1e300 does not
  // fit one at all. In the last case the spawn answers 0, and the set-up must then be skipped.
  const std::vector<Made> cases = {{"left", -1.0, 2, kGObj},
                                   {"right, variant 0", 1.0, 0, kGObj},
                                   {"facing not single", 0.1, 4, kGObj},
                                   {"facing beyond single", 1e300, 1, kGObj},
                                   {"not made", 1.0, 3, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Made& k) {
    set_up();
    put(kPlace, -33.5f);
    put(kPlace + 4, 140.25f);
    // -0.0 and 0.0 differ only in the sign bit, so a z that is copied and a z that is cleared
    // leave different words.
    word(kPlace + 8, kNegZero);
    item_kind_lockstep::set_answer(cpu(), kSpawned, k.spawned);
    // The second half of the paired register holds the opposite sign, which exposes a read of the
    // wrong half.
    cpu().regs.fpr[1] = {k.facing, -k.facing};
    check(kCreate, k.what, {kPlace, k.variant});
  });
}

TEST_F(ToolsLockstep, SetUpPerVariant) {
  // set_up() leaves variant 3 in the item and none of these equals it, so a missing store of the
  // variant shows. The speed goes negated into the vertical velocity, which is why -0.0 and a NaN
  // are tried.
  for (const u32 variant : {0u, 2u, 4u}) {
    for (const u32 speed : {bits(3.5f), kNegZero, kNaN}) {
      set_up();
      word(entry(variant), speed);
      check(kSetUp, fmt::format("variant {} speed {:#x}", variant, speed), {kGObj, variant});
    }
  }
}

TEST_F(ToolsLockstep, FallingSpinTimerAndJoint) {
  // The timer loses 1.0 per call: 1.0 lands exactly on zero and ends the fall, while 1.0000001f
  // leaves 2^-23, still above zero. The last four cases change only the joint's flag word at 0x14,
  // which steers the calls made around the store of the rotation.
  const std::vector<Case> cases = {
      {"falling", [](ToolsLockstep&) {}},
      {"last frame", [](ToolsLockstep& t) { t.put(kItem + 0xD44, 1.0f); }},
      {"half a frame", [](ToolsLockstep& t) { t.put(kItem + 0xD44, 0.5f); }},
      {"spent", [](ToolsLockstep& t) { t.put(kItem + 0xD44, 0.0f); }},
      {"-0.0 plus one", [](ToolsLockstep& t) { t.put(kItem + 0xD44, 1.0f); }},
      {"NaN timer", [](ToolsLockstep& t) { t.word(kItem + 0xD44, kNaN); }},
      {"denormal above one", [](ToolsLockstep& t) { t.put(kItem + 0xD44, 1.0000001f); }},
      {"facing right", [](ToolsLockstep& t) { t.put(kItem + 0x2C, 1.0f); }},
      {"NaN facing", [](ToolsLockstep& t) { t.word(kItem + 0x2C, kNegNaN); }},
      {"spin that rounds once",
       [](ToolsLockstep& t) {
         // The exact product is 1 + 2^-24 - 2^-47. Rounded to a single it becomes 1.0, and adding
         // the rotation of -1.0 gives 0; fused, the sum is 2^-24 - 2^-47, so the two ways of
         // computing differ.
         t.put(t.entry(3) + 0x0C, 1.0000001f);
         t.put(kItem + 0x2C, 0.99999994f);
         t.put(kJoint + 0x24, -1.0f);
       }},
      {"huge spin", [](ToolsLockstep& t) { t.put(t.entry(3) + 0x0C, 3e38f); }},
      {"dirty already", [](ToolsLockstep& t) { t.word(kJoint + 0x14, 0x40); }},
      {"dirty but pending", [](ToolsLockstep& t) { t.word(kJoint + 0x14, 0x00800040); }},
      {"not to be dirtied", [](ToolsLockstep& t) { t.word(kJoint + 0x14, 0x02000040); }},
      {"locked rotation", [](ToolsLockstep& t) { t.word(kJoint + 0x14, 0x00020000); }},
  };
  run_cases(*this, cases, {kAnim4, kReflected});
}

TEST_F(ToolsLockstep, ReflectionOverFacings) {
  // The rotation is the facing times a quarter turn, so -1.0 gives minus pi/2, -0.0 keeps a sign
  // on its zero, and 1.0000001f shows whether the facing is really multiplied or just tested for
  // its sign.
  const std::vector<Case> cases = {
      {"left", [](ToolsLockstep&) {}},
      {"right", [](ToolsLockstep& t) { t.put(kItem + 0x2C, 1.0f); }},
      {"-0.0", [](ToolsLockstep& t) { t.word(kItem + 0x2C, kNegZero); }},
      {"odd", [](ToolsLockstep& t) { t.put(kItem + 0x2C, 1.0000001f); }},
      {"NaN", [](ToolsLockstep& t) { t.word(kItem + 0x2C, kNaN); }},
  };
  run_cases(*this, cases, {kReflected});
}

TEST_F(ToolsLockstep, StageContactOnlyWhileMoving) {
  // The stage step is asked for only when a velocity component differs from zero: -0.0 equals zero
  // and counts as still, a NaN is unequal and counts as moving. Of the answer only the two lowest
  // bits lay the item to rest, so 4 and 0xFFFFFFFC do not.
  const std::vector<Case> cases = {
      {"still", [](ToolsLockstep& t) { t.put(kItem + 0x44, 0.0f); }},
      {"still, -0.0",
       [](ToolsLockstep& t) {
         t.word(kItem + 0x40, kNegZero);
         t.word(kItem + 0x44, kNegZero);
       }},
      {"denormal",
       [](ToolsLockstep& t) {
         // The vertical speed of -7.5 from set_up() would count as movement by itself and hide how
         // the denormal is judged.
         t.put(kItem + 0x44, 0.0f);
         t.word(kItem + 0x40, kDenormal);
         item_kind_lockstep::set_answer(t.cpu(), kStageStep, 1);
       }},
      {"NaN",
       [](ToolsLockstep& t) {
         t.put(kItem + 0x44, 0.0f);
         t.word(kItem + 0x40, kNaN);
         item_kind_lockstep::set_answer(t.cpu(), kStageStep, 2);
       }},
      {"falling, floor", [](ToolsLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kStageStep, 1); }},
      {"falling, ceiling", [](ToolsLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kStageStep, 2); }},
      {"falling, wall only", [](ToolsLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kStageStep, 4); }},
      {"falling, high bits", [](ToolsLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kStageStep, 0xFFFFFFFC); }},
      {"falling, everything",
       [](ToolsLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kStageStep, 0xFFFFFFFF); }},
  };
  run_cases(*this, cases, {kColl4, kColl9});
}

TEST_F(ToolsLockstep, RestingLifeIsMadeEven) {
  // 7.9 is cut to 7 and made even as 6. At -3.5, cut to -3, clearing the low bit would give -4 and
  // halving toward zero -2; 65537 would lose its top bit in 16 bits; and 3e9 and -3e9 lie outside
  // s32, where the PowerPC conversion saturates.
  const std::vector<Case> cases = {
      {"7.9", [](ToolsLockstep&) {}},
      {"1.5", [](ToolsLockstep& t) { t.put(kP + 0x04, 1.5f); }},
      {"0.0", [](ToolsLockstep& t) { t.put(kP + 0x04, 0.0f); }},
      {"-3.5", [](ToolsLockstep& t) { t.put(kP + 0x04, -3.5f); }},
      {"65535.9", [](ToolsLockstep& t) { t.put(kP + 0x04, 65535.9f); }},
      {"65537", [](ToolsLockstep& t) { t.put(kP + 0x04, 65537.0f); }},
      {"3e9", [](ToolsLockstep& t) { t.put(kP + 0x04, 3e9f); }},
      {"-3e9", [](ToolsLockstep& t) { t.put(kP + 0x04, -3e9f); }},
      {"NaN", [](ToolsLockstep& t) { t.word(kP + 0x04, kNegNaN); }},
      {"variant 0", [](ToolsLockstep& t) { t.word(kItem + 0xDD4, 0); }},
  };
  // The last three functions lay the item to rest with code of their own rather than by calling
  // kRest, so they need the same cases.
  run_cases(*this, cases, {kRest, kClanked, kHitShield, kAbsorbed});
}

TEST_F(ToolsLockstep, RestingTimerFlickersAndEnds) {
  std::vector<Case> cases;
  // The whole numbers pass through drawn and hidden frames, 1.5 to 0.5 surround the end, and the
  // two large values lie outside s32. The lambda copies t, because it runs after this loop has
  // finished.
  for (const f32 t : {6.0f, 5.0f, 4.0f, 3.0f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f, -2.0f, 1e10f, -1e10f})
    cases.push_back({fmt::format("timer {}", t), [t](ToolsLockstep& s) { s.put(kItem + 0xD44, t); }});
  cases.push_back({"NaN", [](ToolsLockstep& s) { s.word(kItem + 0xD44, kNaN); }});
  cases.push_back({"-0.0", [](ToolsLockstep& s) { s.word(kItem + 0xD44, kNegZero); }});
  run_cases(*this, cases, {kAnim9});
}

TEST_F(ToolsLockstep, ReceivedHitGatesAimsCapsAndLaunches) {
  // The gate looks at the size of the horizontal speed: variant 3 allows 7.6, which still
  // launches, and 7.6000004f is the next single above it. A weight of -4.0 makes 13 * -4 + 9.5 =
  // -42.5, which converts to damage 0.
  const std::vector<Case> cases = {
      {"no attacker", [](ToolsLockstep&) {}},
      {"at the speed limit", [](ToolsLockstep& t) { t.put(kItem + 0x40, -7.6f); }},
      {"just above it", [](ToolsLockstep& t) { t.put(kItem + 0x40, 7.6000004f); }},
      {"NaN speed", [](ToolsLockstep& t) { t.word(kItem + 0x40, kNegNaN); }},
      {"-0.0 speed", [](ToolsLockstep& t) { t.word(kItem + 0x40, kNegZero); }},
      {"not a fighter",
       [](ToolsLockstep& t) {
         t.word(kItem + 0xCEC, kAttacker);
         item_kind_lockstep::set_answer(t.cpu(), kIsFighter, 0);
       }},
      {"fighter to the left", [](ToolsLockstep& t) { t.word(kItem + 0xCEC, kAttacker); }},
      {"fighter level",
       [](ToolsLockstep& t) {
         t.word(kItem + 0xCEC, kAttacker);
         // Exactly the item's own x, so the comparison of the two positions meets a tie.
         t.put(kBone, 12.25f);
       }},
      {"fighter to the right",
       [](ToolsLockstep& t) {
         t.word(kItem + 0xCEC, kAttacker);
         t.put(kBone, 99.0f);
       }},
      {"fighter NaN",
       [](ToolsLockstep& t) {
         t.word(kItem + 0xCEC, kAttacker);
         t.word(kBone, kNaN);
         // Only the top bit is set, so the answer is negative as an s32; it must still count as
         // yes, as any nonzero answer does.
         item_kind_lockstep::set_answer(t.cpu(), kIsFighter, 0x80000000);
       }},
      {"damage negative", [](ToolsLockstep& t) { t.word(kItem + 0xCA0, 0xFFFFFFF6); }},
      {"damage most negative", [](ToolsLockstep& t) { t.word(kItem + 0xCA0, 0x80000000); }},
      {"capped", [](ToolsLockstep& t) { t.word(kP + 0x0C, 5); }},
      {"cap above every s32",
       [](ToolsLockstep& t) {
         // 0x7FFFFFFF * 3 + 9.5 passes 2^32, so the conversion answers 0xFFFFFFFF, which is above
         // this cap when both are taken as unsigned.
         t.word(kP + 0x0C, 0x80000001);
         t.word(kItem + 0xCA0, 0x7FFFFFFF);
         t.put(kP + 0x08, 3.0f);
       }},
      {"cap 0", [](ToolsLockstep& t) { t.word(kP + 0x0C, 0); }},
      {"cap 0xFFFFFFFF", [](ToolsLockstep& t) { t.word(kP + 0x0C, 0xFFFFFFFF); }},
      {"NaN damage", [](ToolsLockstep& t) { t.word(kItem + 0x5E0, kNaN); }},
      {"negative weight", [](ToolsLockstep& t) { t.put(kP + 0x08, -4.0f); }},
      {"capsule damage NaN after", [](ToolsLockstep& t) { t.word(kNewDamage, kNegNaN); }},
      {"NaN direction", [](ToolsLockstep& t) { t.word(kItem + 0xCCC, kNaN); }},
      {"variant 0", [](ToolsLockstep& t) { t.word(kItem + 0xDD4, 0); }},
  };
  run_cases(*this, cases, {kLaunch});
}

TEST_F(ToolsLockstep, FallingAcceleration) {
  for (const u32 variant : {0u, 3u, 4u}) {
    set_up();
    // The function hands two floats of the variant's entry, at 0x04 and 0x08, to 0x80272860, so
    // what can go wrong is mainly the index.
    word(kItem + 0xDD4, variant);
    check(kPhys4, fmt::format("variant {}", variant));
  }
}

TEST_F(ToolsLockstep, EventCallbacks) {
  constexpr u32 kDmgDealt = 0x802EF074, kPhys9 = 0x802EF468, kDmgReceived = 0x802EF700, kShieldBounced = 0x802EF924,
                kEvtUnk = 0x802EFA24;
  // 5 and 0x80000000 show whether the service's answer is passed on, dropped or reduced to 0 or 1.
  for (const u32 bounce : {0u, 5u, 0x80000000u}) {
    set_up();
    item_kind_lockstep::set_answer(cpu(), kBounce, bounce);
    check(kShieldBounced, fmt::format("bounce answers {:#x}", bounce));
  }
  for (const u32 fn : {kDmgDealt, kPhys9, kDmgReceived}) {
    set_up();
    check(fn, "as set");
  }
  set_up();
  // The second argument is the object going away, which the function hands on to 0x8026B894 along
  // with its own GObj.
  check(kEvtUnk, "a GObj going away", {kGObj, kAttacker});
}

}  // namespace
}  // namespace item_tools_states_lockstep_test
}  // namespace korv::game::item_tools_states_lockstep_test
