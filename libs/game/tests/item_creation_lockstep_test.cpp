// Item creation in lockstep against guest code written from its steps, in
// both floating-point modes: the class of every kind range, the class limit
// check through its jump table (blocks, a tail call, the class whose counter
// drops), the creation function over its failures, kind ranges, classes,
// joint flags, owners and camera modes, and the entry points' descriptor
// words. The stand-ins log their arguments and LR in guest memory, so a wrong
// argument or return address shows as a memory mismatch.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_creation();

namespace korv::game::item_creation_lockstep_test {
namespace {

constexpr u32 kClassOf = 0x802674AC, kLimit = 0x8026784C, kCreate = 0x8026862C, kEntry1 = 0x80268B18,
              kEntry2 = 0x80268B5C, kEntry3 = 0x80268B9C;
constexpr u32 kJumpTable = 0x803F124C, kCounters = 0x804A0C64, kCommonPtr = 0x804D6D28;
constexpr u32 kLog = 0x80900000;     // count, then target, r3 to r6, LR per call
constexpr u32 kAnswer = 0x80920000;  // stand-in answers, one word per slot
constexpr u32 kDesc = 0x80A00000, kGObj = 0x80A10000, kItem = 0x80A20000, kJObj = 0x80A30000,
              kNewJObj = 0x80A31000, kCommon = 0x80A40000, kBox = 0x80A50000, kElsewhere = 0x80A60000;
enum Slot : u32 { gobj_answer, alloc_answer, joints_answer, fighter_answer, kind_answer, box_answer };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The callee's integer arguments (up to four, from r3) and LR.
void log_call(rt::Cpu& c, u32 target, u32 args) {
  testing::log_guest_call(c, kLog, target, args);
}
template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  log_call(c, Target, Args);
}
template <u32 Target, u32 Args, u32 S>
void answers(rt::Cpu& c) {
  // Log first: r3 still holds the first argument here and the answer is about to replace it.
  log_call(c, Target, Args);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * S);
}
void init_user_data(rt::Cpu& c) {
  log_call(c, 0x80390B68, 4);
  // r3 is the GObj and r6 the record. init_record reads this pointer back from +0x2C, so a
  // creation that called the two in the other order would find the zero the test put there.
  rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]);
}
// The record initialiser gives the item its kind and class.
void init_record(rt::Cpu& c) {
  log_call(c, 0x80267AA8, 2);
  const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
  // The descriptor's words +8 and +0xC become the item's +0x10 and +0x14. Without these copies a
  // later step that reads them from the item would see stale values.
  rt::write32(c, item + 0x10, rt::read32(c, c.regs.gpr[4] + 8));
  rt::write32(c, item + 0x14, rt::read32(c, c.regs.gpr[4] + 0xC));
}
void load_joint(rt::Cpu& c) {
  log_call(c, 0x80370E44, 1);
  c.regs.gpr[3] = kJObj;
}
void alloc_joint(rt::Cpu& c) {
  log_call(c, 0x8037210C, 0);
  c.regs.gpr[3] = kNewJObj;
}
void attach(rt::Cpu& c) {
  log_call(c, 0x80390A70, 3);
  rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]);
}
void setup_proc(rt::Cpu& c) {
  log_call(c, 0x8038FD54, 3);
  // The result follows the third argument: r5 = 1 gives 0x80DD0001. Mixing up the results of two
  // calls therefore shows.
  c.regs.gpr[3] = 0x80DD0000 + c.regs.gpr[5];
}
// A jump-table entry outside the function: reached as a tail call.
void elsewhere(rt::Cpu& c) {
  log_call(c, kElsewhere, 1);
  c.regs.gpr[3] = 0x5A;
}
void create_stand_in(rt::Cpu& c) {
  log_call(c, kCreate, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * gobj_answer);
}

// Jump-table targets by class; classes 4, 6 and 8 have no limit to check.
const char* const kLimitBlocks[13] = {"limit_class0", "limit_class1", "limit_class2", "limit_class3",
                                      "limit_none",   "limit_class5", "limit_none",   "limit_class7",
                                      "limit_none",   "limit_class9", "limit_class10", "limit_class11",
                                      "limit_class12"};

void fill_jump_table(rt::Cpu& c) {
  for (u32 i = 0; i < 13; ++i) rt::write32(c, kJumpTable + 4 * i, guest_code_item_creation().symbol(kLimitBlocks[i]));
}

struct ItemCreationLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemCreationLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_creation());
    bench.register_unit("vantor/it/item");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x803901F0, answers<0x803901F0, 3, gobj_answer>, rt::return_kind::r3},
        {0x8039069C, logged<0x8039069C, 4>, rt::return_kind::none},
        {0x8037ABC8, answers<0x8037ABC8, 1, alloc_answer>, rt::return_kind::r3},
        {0x80390228, logged<0x80390228, 1>, rt::return_kind::none},
        {0x80390B68, init_user_data, rt::return_kind::none},
        {0x80267AA8, init_record, rt::return_kind::none},
        {0x80370E44, load_joint, rt::return_kind::r3},
        {0x8037210C, alloc_joint, rt::return_kind::r3},
        {0x803421A4, logged<0x803421A4, 1>, rt::return_kind::none},
        {0x80390A70, attach, rt::return_kind::none},
        {0x802682F0, answers<0x802682F0, 1, joints_answer>, rt::return_kind::r3},
        {0x8026814C, logged<0x8026814C, 1>, rt::return_kind::none},
        {0x80388220, logged<0x80388220, 3>, rt::return_kind::none},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x8027163C, logged<0x8027163C, 1>, rt::return_kind::none},
        {0x80268560, logged<0x80268560, 1>, rt::return_kind::none},
        {0x8038FD54, setup_proc, rt::return_kind::r3},
        {0x80267130, logged<0x80267130, 2>, rt::return_kind::none},
        {0x8026A810, logged<0x8026A810, 1>, rt::return_kind::none},
        {0x802756D0, logged<0x802756D0, 1>, rt::return_kind::none},
        {0x80279B88, logged<0x80279B88, 3>, rt::return_kind::none},
        {0x802676F4, logged<0x802676F4, 1>, rt::return_kind::none},
        {0x80086960, answers<0x80086960, 1, fighter_answer>, rt::return_kind::r3},
        {0x800872A4, answers<0x800872A4, 1, kind_answer>, rt::return_kind::r3},
        {0x8008702C, logged<0x8008702C, 1>, rt::return_kind::none},
        {0x80029044, answers<0x80029044, 1, box_answer>, rt::return_kind::r3},
        {kElsewhere, elsewhere, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    fill_jump_table(c);
    rt::write32(c, kCommonPtr, kCommon);
    rt::write32(c, kLog, 0);
    // Render callbacks of the four kind ranges, told apart by their ranges.
    for (u32 i = 0; i < 43; ++i) rt::write32(c, 0x803F1418 + 4 * i, 0x80110000 + i);
    // The table sizes agree with borders the kind test probes: 43 entries cover 0 to 42, then 43 +
    // 118 = 161 and 161 + 47 = 208. A value encodes its table and index, so entry 5 here is
    // 0x80120005.
    for (u32 i = 0; i < 118; ++i) rt::write32(c, 0x803F2F28 + 4 * i, 0x80120000 + i);
    for (u32 i = 0; i < 47; ++i) rt::write32(c, 0x803F2310 + 4 * i, 0x80130000 + i);
    for (u32 i = 0; i < 40; ++i) rt::write32(c, 0x803F4CA8 + 4 * i, 0x80140000 + i);
    rt::write64(c, 0x804DC640, 0x4330000000000000);  // the unsigned-conversion bias
    rt::write32(c, 0x804DC638, bits(-1234.75f));
    // Four neighbouring words with distinct bit patterns: a plain number, a NaN with a payload, a
    // negative zero and a value near the largest single. Reading the wrong word or losing a sign
    // changes the outcome.
    rt::write32(c, kCommon + 0x14C, bits(1.5f));
    rt::write32(c, kCommon + 0x150, 0x7FC00001);
    rt::write32(c, kCommon + 0x154, bits(-0.0f));
    rt::write32(c, kCommon + 0x158, bits(3e38f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void expect_clean(u32 addr, u32 r3, u32 r4 = 0) {
    testing::expect_clean_check(bench, checked, "", addr, {r3, r4});
  }
  void answer(Slot s, u32 value) { rt::write32(cpu(), kAnswer + 4 * s, value); }
};

TEST_P(ItemCreationLockstep, ClassOfEveryKindRange) {
  // Neighbours such as 42 and 43 or 207 and 208 reveal a border that is off by one. The last two
  // kinds are negative as signed numbers and huge as unsigned ones, so a comparison of the wrong
  // signedness picks another range.
  for (const u32 kind : {0u, 17u, 18u, 19u, 34u, 35u, 42u, 43u, 46u, 47u, 48u, 157u, 158u, 159u, 160u, 161u,
                         190u, 191u, 207u, 208u, 233u, 234u, 237u, 1000u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(kind);
    rt::write32(cpu(), kDesc + 8, kind);
    rt::write32(cpu(), kDesc + 0xC, 0xDEADBEEF);
    expect_clean(kClassOf, kDesc);
  }
}

TEST_P(ItemCreationLockstep, LimitOfEveryClassAroundItsLimit) {
  rt::Cpu& c = cpu();
  struct Counts {
    u32 counter, limit;
  };
  // The first three pairs lie just below, at and just above the limit. The other three compare
  // differently by signedness: 0xFFFFFFFF against 0 is over the limit as unsigned, but as signed
  // it is -1 and under it.
  const Counts counts[] = {{2, 3}, {3, 3}, {4, 3}, {0xFFFFFFFF, 0}, {0, 0xFFFFFFFF}, {0x80000000, 0x7FFFFFFF}};
  for (u32 cls = 0; cls < 15; ++cls) {
    for (const Counts& k : counts) {
      SCOPED_TRACE(::testing::Message() << cls << " " << k.counter << " " << k.limit);
      // Each pair gets values of its own so that a block reading the wrong
      // pair shows.
      for (u32 off = 0; off < 0x68; off += 8) {
        // Pair i starts at 8 * i, counter first. Counter 3 with limit 3 becomes 11 and 11 in pair
        // 1 and 19 and 19 in pair 2, so the distance to the limit stays while the numbers differ.
        // High values wrap: 0xFFFFFFFF and 0 become 7 and 8 in pair 1.
        rt::write32(c, kCounters + off, k.counter + off);
        rt::write32(c, kCounters + off + 4, k.limit + off);
      }
      // Classes 0 to 12 have a table entry, 13 is one past the end, and the last round passes
      // 0xFFFFFFFF instead of 14.
      expect_clean(kLimit, cls == 14 ? 0xFFFFFFFF : cls, 0x1234);
    }
  }
}

TEST_P(ItemCreationLockstep, LimitEntryOutsideTheFunctionIsATailCall) {
  // Entry 6 normally leads to limit_none. Once it points outside, the jump does not come back, so
  // the logged LR must be the limit check's own return address and the callee's 0x5A must be its
  // result.
  rt::write32(cpu(), kJumpTable + 4 * 6, kElsewhere);
  expect_clean(kLimit, 6, 99);
}

struct Creation {
  u32 kind, cls;
  u32 gobj, alloc, joints;
  u32 model, joint_flags;
  u32 hurt_mode, expiry, owner, is_fighter;
  u8 camera_byte;
  u32 box;
};

TEST_P(ItemCreationLockstep, CreationOverItsPaths) {
  // The expiry words strain the conversion to single: 0x80000001 and 0xFFFFFFFF would turn
  // negative if taken as signed, and 16777217, which is 2^24 + 1, has no exact single and rounds
  // to 16777216. The camera bytes 0x00, 0x40, 0x80 and 0xC0 cover the four values of the top two
  // bits, while 0x3F and 0xFF also set the lower ones.
  const Creation cases[] = {
      // the failures before the item is live: the class limit, the GObj, the
      // record, the joint table
      {18, 2, kGObj, kItem, 1, 0x80B00000, 0, 0, 0, 0, 0, 0, 0},
      {5, 0, 0, kItem, 1, 0x80B00000, 0, 0, 0, 0, 0, 0, 0},
      {5, 0, kGObj, 0, 1, 0x80B00000, 0, 0, 0, 0, 0, 0, 0},
      {5, 0, kGObj, kItem, 0, 0x80B00000, 0, 0, 0, 0, 0, 0, 0},
      // classes 0 and 6 with the unsigned expiry word, the others the constant
      {5, 0, kGObj, kItem, 1, 0x80B00000, 0, 2, 0x80000001, 0, 0, 0x00, 0},
      {45, 6, kGObj, kItem, 1, 0, 0x40, 1, 0xFFFFFFFF, 0, 0, 0x3F, 0},
      {160, 3, kGObj, kItem, 1, 0x80B00000, 0x00800040, 2, 7, 0, 0, 0x40, kBox},
      {170, 9, kGObj, kItem, 1, 0x80B00000, 0x02000000, 0, 7, 0, 0, 0x80, kBox},
      {220, 4, kGObj, kItem, 1, 0, 0x40, 2, 7, 0, 0, 0xC0, kBox},
      {0xFFFFFFFD, 0, kGObj, kItem, 1, 0x80B00000, 0x00000000, 2, 16777217, 0, 0, 0xFF, 0},
      // fighter owners of kinds 48-157
      {48, 8, kGObj, kItem, 1, 0x80B00000, 0, 0, 0, 0x80C00000, 1, 0x00, 0},
      {157, 8, kGObj, kItem, 1, 0x80B00000, 0, 0, 0, 0x80C00000, 0, 0x00, 0},
      {100, 8, kGObj, kItem, 1, 0x80B00000, 0, 0, 0, 0, 1, 0x00, 0},
      {158, 12, kGObj, kItem, 1, 0x80B00000, 0, 0, 0, 0x80C00000, 1, 0x00, 0},
      {47, 7, kGObj, kItem, 1, 0x80B00000, 0, 0, 0, 0x80C00000, 1, 0x00, 0},
  };
  rt::Cpu& c = cpu();
  for (u32 off = 0; off < 0x68; off += 8) {
    rt::write32(c, kCounters + off, 1);
    rt::write32(c, kCounters + off + 4, 50);
  }
  rt::write32(c, kCounters + 0x10, 50);  // class 2 at its limit
  for (const Creation& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.kind << " " << k.cls << " " << k.gobj << " " << k.alloc << " "
                                      << k.joints << " " << int(k.camera_byte));
    rt::write32(c, kDesc + 8, k.kind);
    rt::write32(c, kDesc + 0xC, k.cls);
    answer(gobj_answer, k.gobj);
    answer(alloc_answer, k.alloc);
    answer(joints_answer, k.joints);
    answer(fighter_answer, k.is_fighter);
    answer(kind_answer, 0x17);
    answer(box_answer, k.box);
    rt::write32(c, kGObj + 0x2C, 0);
    rt::write32(c, kGObj + 0x28, 0);
    rt::write32(c, kItem + 0xC8, k.model);
    rt::write32(c, kItem + 0x38, bits(1.375f));
    // Both joints get the flags, since the path decides whether the loaded or the allocated one is
    // used.
    rt::write32(c, kJObj + 0x14, k.joint_flags);
    rt::write32(c, kNewJObj + 0x14, k.joint_flags);
    rt::write32(c, kItem + 0xD0C, k.hurt_mode);
    rt::write32(c, kCommon + 0x2C, k.expiry);
    rt::write32(c, kItem + 0x518, k.owner);
    rt::write8(c, kItem + 0xDD0, 0x5A);
    rt::write8(c, kItem + 0xDC9, 0xA5);
    rt::write8(c, kItem + 0xDCD, k.camera_byte);
    rt::write32(c, kItem + 0x520, 0xCCCCCCCC);
    expect_clean(kCreate, kDesc);
  }
}

TEST_P(ItemCreationLockstep, EntryPointsMarkTheDescriptor) {
  rt::Cpu& c = cpu();
  // Stands in for the creation function itself, so that this test covers the entry points alone.
  bench.register_port(kCreate, create_stand_in, rt::return_kind::r3);
  for (const u32 gobj : {kGObj, 0u}) {
    answer(gobj_answer, gobj);
    for (const u32 entry : {kEntry1, kEntry2, kEntry3}) {
      SCOPED_TRACE(::testing::Message() << std::hex << entry << " " << gobj);
      rt::write32(c, kDesc + 8, 161);
      rt::write32(c, kDesc + 0x10, 0x77777777);
      rt::write32(c, kDesc + 0x48, 0x77777777);
      expect_clean(entry, kDesc);
      EXPECT_EQ(c.regs.gpr[3], gobj);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ItemCreationLockstep, ::testing::Values(u8(0), u8(1)));

// Counterpart of the tail call test: an address inside the function that starts no block cannot be
// continued in the port, which stops and puts the address in its message.
TEST(ItemClassLimit, AnEntryInsideTheFunctionThatStartsNoBlockStops) {
  testing::PortFixture f;
  const korv::testing::GuestCode& code = guest_code_item_creation();
  f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
  f.register_unit("vantor/it/item");
  fill_jump_table(f.cpu());
  // One instruction, four bytes, past the start of the class 1 block. Entry 1 is pointed there and
  // r3 = 1 selects it.
  const u32 mid = code.symbol("limit_class1") + 4;
  f.set_u32(kJumpTable + 4, mid);
  f.cpu().regs.gpr[3] = 1;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kLimit); }),
            fmt::format("internal error: entered unreachable code: Item_8026784C: no block at {:#x}", mid));
}

}  // namespace
}  // namespace korv::game::item_creation_lockstep_test
