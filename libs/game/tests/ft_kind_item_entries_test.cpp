// The state entries that hand three fighter kinds their own items, on the
// port fixture: per entry and kind the state change, the flag bits and slot
// clearing in their order, each spawner's and sizing call with its arguments
// and call site, the slots that keep their value, a spawner that makes no
// item (no sizing of GObj 0), the 8 zeroed stack bytes of the state-11
// entry, the empty functions and the state 10/11 test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"

namespace korv::game::ft_state_test {
namespace kind_item_entries {

// The number in each entry's name is the state it passes to the state change, as the case table
// below checks. kInState is the predicate that answers 1 for states 10 and 11.
constexpr u32 kState0 = 0x800BECB0, kState2 = 0x800BED88, kState5 = 0x800BEF04, kState9 = 0x800BEFD4,
              kState10 = 0x800BF034, kState11 = 0x800BF108, kInState = 0x800BF228;
constexpr u32 kBone = 0x8007500C, kBlaster = 0x802AE994, kBat = 0x802AD590, kVitamin = 0x800E0D1C, kPill = 0x802C09C4,
              kSize = 0x8026BAE8;
constexpr u32 kCms = kChangeMotionState;
// kBlasterKind is planted at +0x20 of the block that the fighter's +0x2D4 points to and must come
// back as the blaster spawner's third argument. kJoint is the bone lookup's answer and must reach
// the spawner as its second.
constexpr u32 kKindBlock = 0x80630000, kBlasterKind = 0x33, kJoint = 0x17;
constexpr u32 kBlasterItem = 0x80701000, kBatItem = 0x80702000, kPill1 = 0x80703000, kPill2 = 0x80704000;
// Marks for the two item slots, nonzero and different from the item addresses, so that a slot left
// alone, one cleared to 0 and one given an item can be told apart after a run.
constexpr u32 kOld1974 = 0xCAFE0001, kOld1984 = 0xCAFE0002;
// These bytes hold ones in the bits the entries leave alone and zeros in the bits they set: 0x9F
// becomes 0xBF with 0x20 and then 0xFF with 0x40, and 0xBF becomes 0xFF with 0x40. A store that
// lost a neighbouring bit would show in the log.
constexpr u8 kOld2219 = 0x9F, kOld2228 = 0xBF;
constexpr f32 kScale = 1.1f, kAttr = 1.3f, kFacing = -1.0f;
// Given as bits so that no decimal rounding can shift them; 0x3F4CCCCD is the single nearest to
// 0.8.
const f32 kPillFactor = std::bit_cast<f32>(0x3F36DB0Eu), kBatFactor = std::bit_cast<f32>(0x3F4CCCCDu);
// NaN can serve as a mark because no f1 expected here is NaN. In a Call it means f1 is not
// compared, and passed to sized() it means that no factor is applied.
const f32 kUnchecked = std::numeric_limits<f32>::quiet_NaN();

// The blaster is sized by scale times attribute alone, about 1.43 with the constants above. Pills
// and bat multiply that already rounded single by their factor and round again, about 1.144 for
// the bat.
f32 sized(f32 factor) {
  const f64 s = ppc::fmuls(f64(kScale), f64(kAttr));
  return f32(std::isnan(factor) ? s : ppc::fmuls(f64(factor), s));
}

// One call as the Part's steps make it: callee, the planted site it returns
// after, its integer arguments from r3 and, unless NaN, f1.
struct Call {
  u32 target;
  // An index into the list the entry was planted with, not an address; site() turns it into the
  // return address expected in lr. It separates two calls to one callee, such as sites 1 and 4 of
  // kState2, which both call kVitamin.
  u32 site;
  // Compared from r3 upward for as many values as are listed, so arguments left off the end go
  // unchecked; the kSize calls list just their item.
  std::vector<u32> r;
  f32 f1 = kUnchecked;
};

struct KindItemStateEntries : FighterStateFixture {
  u32 pills_made = 0;
  u32 vitamins = 0;
  // Read at the moment the spawner is called, so a test can still replace either answer after
  // construction, as NoItemMadeIsNotSized does with 0.
  u32 pill_answers[2] = {kPill1, kPill2};

  KindItemStateEntries() {
    f.register_unit("vantor/ft/ft_0BEC");
    f.register_unit("vantor/ft/ft_0BEF");
    f.register_unit("vantor/ft/ft_0BF0");
    // Guest code with each entry's calls in the order of its steps.
    plant(kState0, {kCms, kBone, kBlaster, kSize});
    // The list fixes the site numbers: 0 is the state change, 1 to 6 are the two pill rounds and 7
    // to 9 the blaster. A blaster kind skips the pill calls, so its first call after the state
    // change returns after site 7, not site 1.
    plant(kState2, {kCms, kVitamin, kPill, kSize, kVitamin, kPill, kSize, kBone, kBlaster, kSize});
    plant(kState5, {kCms, kBone, kBat, kSize});
    plant(kState9, {kCms});
    // Unlike states 0, 2 and 5, states 10 and 11 have no kSize in their lists. Here sites 1 and 2
    // are the bat's and 3 and 4 the blaster's.
    plant(kState10, {kCms, kBone, kBat, kBone, kBlaster});
    // Sites 1 to 3 are the pill's, 4 and 5 the bat's, 6 and 7 the blaster's. The pill branch needs
    // a bone lookup here because this pill is spawned with the joint as its last argument, where
    // state 2 passes 0.
    plant(kState11, {kCms, kBone, kVitamin, kPill, kBone, kBat, kBone, kBlaster});
    answer(kBone, kJoint);
    answer(kBlaster, kBlasterItem);
    answer(kBat, kBatItem);
    // The first call answers 3 and later ones 7. The two numbers differ so that the pill spawner's
    // r5 shows which vitamin it was handed.
    stand_in(kVitamin, [this](rt::Cpu& c) { c.regs.gpr[3] = vitamins++ == 0 ? 3 : 7; });
    stand_in(kPill, [this](rt::Cpu& c) { c.regs.gpr[3] = pill_answers[pills_made++ % 2]; });
    f.set_u32(kFighter + 0x2D4, kKindBlock);
    f.set_u32(kKindBlock + 0x20, kBlasterKind);
    set_field(0x38, kScale);
    set_field(0x19C, kAttr);
    set_field(0x2C, kFacing);
    f.set_u32(kFighter + 0x1974, kOld1974);
    f.set_u32(kFighter + 0x1984, kOld1984);
    f.set_u8(kFighter + 0x2219, kOld2219);
    f.set_u8(kFighter + 0x2228, kOld2228);
  }

  void expect_calls(u32 fn, const std::vector<Call>& expected) {
    const std::vector<testing::StubCall>& calls = f.calls();
    // The counts must agree before the loop indexes expected[i]. A failed ASSERT returns from this
    // helper alone, and the calling test goes on to its own checks.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(fmt::format("call {}", i));
      const Call& e = expected[i];
      EXPECT_EQ(calls[i].target, e.target);
      EXPECT_EQ(calls[i].lr, site(fn, e.site));
      for (std::size_t k = 0; k < e.r.size(); ++k) EXPECT_EQ(calls[i].arg(u32(3 + k)), e.r[k]) << "r" << 3 + k;
      if (!std::isnan(e.f1)) {
        EXPECT_EQ(f32(calls[i].farg(1)), e.f1);
      }
    }
  }
};

// A fresh fixture for each case of a table.
struct Fresh : KindItemStateEntries {
  // GoogleTest leaves TestBody pure virtual, so an empty one is needed to build the fixture as a
  // local object. SetUp is not run on such an object, which is why the planting is done in the
  // constructor. Without a new object per case, the vitamin count would carry over and a second
  // case would start at 7.
  void TestBody() override {}
};

// Builds a line as the store log prints it: the address in eight hex digits, then the bytes. The
// digits also carry the width, two for a byte store and eight for a word.
std::string store(u32 offset, const std::string& bytes) { return fmt::format("{:08X}: {}", kFighter + offset, bytes); }
std::string store_word(u32 offset, u32 v) { return store(offset, fmt::format("{:08X}", v)); }

// Start A's two bits of +0x2219 (0x20, then 0x40) and start B's bit 0x40 of
// +0x2228 with both slots cleared.
const std::vector<std::string> kStartA = {store(0x2219, "BF"), store(0x2219, "FF")};
// States 0, 2 and 5 begin with start B, states 9, 10 and 11 with start A. After start A a slot
// that gets no item still holds its old mark; after start B it holds 0.
const std::vector<std::string> kStartB = {store(0x2219, "BF"), store(0x2219, "FF"), store(0x2228, "FF"),
                                          store_word(0x1974, 0), store_word(0x1984, 0)};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(KindItemStateEntries, EntriesByKind) {
  struct Case {
    const char* what;
    // state is what the state change must receive in r4, frame is the entry's stack frame in
    // bytes, and kind is the word planted at +0x4 of the fighter.
    u32 fn, state, frame, kind;
    std::vector<Call> calls;  // after the state change, which is site 0
    std::vector<std::string> stores;
    u32 slot1974, slot1984;
  };
  // Kind 1 gets the blaster, 8 the bat and 21 the pills, but not in every state: state 2 has
  // nothing for the bat kind and state 5 nothing for the blaster kind. The two pills of state 2
  // differ in r5 (3, then 7) and r7 (1, then 0), and go to +0x1974 and +0x1984 in that order.
  const Case cases[] = {
      {"state 0, blaster",
       kState0,
       0,
       40,
       1,
       {{kBone, 1, {kFighter, 49}},
        {kBlaster, 2, {kGObj, kJoint, kBlasterKind}},
        {kSize, 3, {kBlasterItem}, sized(kUnchecked)}},
       plus(kStartB, {store_word(0x1974, kBlasterItem)}),
       kBlasterItem,
       0},
      {"state 0, another kind", kState0, 0, 40, 8, {}, kStartB, 0, 0},
      {"state 0, pill kind gets nothing", kState0, 0, 40, 21, {}, kStartB, 0, 0},
      {"state 2, two pills",
       kState2,
       2,
       40,
       21,
       {{kVitamin, 1, {kGObj}},
        {kPill, 2, {kGObj, kFighter + 0xB0, 3, 0x31, 1, 0}, kFacing},
        {kSize, 3, {kPill1}, sized(kPillFactor)},
        {kVitamin, 4, {kGObj}},
        {kPill, 5, {kGObj, kFighter + 0xB0, 7, 0x31, 0, 0}, kFacing},
        {kSize, 6, {kPill2}, sized(kPillFactor)}},
       plus(kStartB, {store_word(0x1974, kPill1), store_word(0x1984, kPill2)}),
       kPill1,
       kPill2},
      {"state 2, blaster",
       kState2,
       2,
       40,
       1,
       {{kBone, 7, {kFighter, 49}},
        {kBlaster, 8, {kGObj, kJoint, kBlasterKind}},
        {kSize, 9, {kBlasterItem}, sized(kUnchecked)}},
       plus(kStartB, {store_word(0x1974, kBlasterItem)}),
       kBlasterItem,
       0},
      {"state 2, bat kind gets nothing", kState2, 2, 40, 8, {}, kStartB, 0, 0},
      {"state 5, bat",
       kState5,
       5,
       24,
       8,
       {{kBone, 1, {kFighter, 49}}, {kBat, 2, {kGObj, kJoint}}, {kSize, 3, {kBatItem}, sized(kBatFactor)}},
       plus(kStartB, {store_word(0x1974, kBatItem)}),
       kBatItem,
       0},
      {"state 5, blaster kind gets nothing", kState5, 5, 24, 1, {}, kStartB, 0, 0},
      {"state 9, blaster kind", kState9, 9, 24, 1, {}, kStartA, kOld1974, kOld1984},
      {"state 9, pill kind", kState9, 9, 24, 21, {}, kStartA, kOld1974, kOld1984},
      {"state 10, bat",
       kState10,
       10,
       40,
       8,
       {{kBone, 1, {kFighter, 49}}, {kBat, 2, {kGObj, kJoint}}},
       plus(kStartA, {store_word(0x1974, kBatItem)}),
       kBatItem,
       kOld1984},
      {"state 10, blaster",
       kState10,
       10,
       40,
       1,
       {{kBone, 3, {kFighter, 49}}, {kBlaster, 4, {kGObj, kJoint, kBlasterKind}}},
       plus(kStartA, {store_word(0x1974, kBlasterItem)}),
       kBlasterItem,
       kOld1984},
      {"state 10, another kind keeps the slot", kState10, 10, 40, 21, {}, kStartA, kOld1974, kOld1984},
      {"state 11, attached pill",
       kState11,
       11,
       40,
       21,
       {{kBone, 1, {kFighter, 49}},
        {kVitamin, 2, {kGObj}},
        {kPill, 3, {kGObj, kFighter + 0xB0, 3, 0x31, 2, kJoint}, kFacing}},
       plus(kStartA, {store_word(0x1974, kPill1)}),
       kPill1,
       kOld1984},
      {"state 11, bat",
       kState11,
       11,
       40,
       8,
       {{kBone, 4, {kFighter, 49}}, {kBat, 5, {kGObj, kJoint}}},
       plus(kStartA, {store_word(0x1974, kBatItem)}),
       kBatItem,
       kOld1984},
      {"state 11, blaster",
       kState11,
       11,
       40,
       1,
       {{kBone, 6, {kFighter, 49}}, {kBlaster, 7, {kGObj, kJoint, kBlasterKind}}},
       plus(kStartA, {store_word(0x1974, kBlasterItem)}),
       kBlasterItem,
       kOld1984},
      {"state 11, another kind keeps the slot", kState11, 11, 40, 2, {}, kStartA, kOld1974, kOld1984},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh t;
    t.f.set_u32(kFighter + 0x4, k.kind);
    // Taken before the run, while r1 is still the caller's. The first callee must see r1 lowered
    // by exactly the frame size, which is compared below.
    const u32 sp = t.f.cpu().regs.gpr[1] - k.frame;
    t.run(k.fn);
    std::vector<Call> expected = {{kCms, 0, {kGObj, k.state, 0, 0}}};
    expected.insert(expected.end(), k.calls.begin(), k.calls.end());
    t.expect_calls(k.fn, expected);
    const std::vector<StateChange> changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(t.f.calls()[0].sp, sp) << "frame";
    // The whole list is compared, so an extra store to the fighter, a swapped pair or a slot
    // cleared after it was filled fails, even where the final memory would be the same.
    EXPECT_EQ(t.fighter_stores(), k.stores);
    EXPECT_EQ(t.word(0x1974), k.slot1974);
    EXPECT_EQ(t.word(0x1984), k.slot1984);
  }
}

// A spawner that makes no item leaves 0 in its slot, and that slot's
// sizing is skipped rather than handed GObj 0; the other slot still is.
TEST_F(KindItemStateEntries, NoItemMadeIsNotSized) {
  struct Case {
    const char* what;
    u32 fn, kind;
    // What each spawner answers. The 0 is the case's subject; the other answers are ordinary item
    // addresses. In the state 2 row with no first pill, site 3 is skipped and the sizing at site 6
    // still gets kPill2.
    u32 blaster, bat, pill1, pill2;
    std::vector<Call> sizings;
    u32 slot1974, slot1984;
  };
  const Case cases[] = {
      {"state 0 blaster", kState0, 1, 0, kBatItem, kPill1, kPill2, {}, 0, 0},
      {"state 2 blaster", kState2, 1, 0, kBatItem, kPill1, kPill2, {}, 0, 0},
      {"state 2 first pill",
       kState2,
       21,
       kBlasterItem,
       kBatItem,
       0,
       kPill2,
       {{kSize, 6, {kPill2}, sized(kPillFactor)}},
       0,
       kPill2},
      {"state 2 second pill",
       kState2,
       21,
       kBlasterItem,
       kBatItem,
       kPill1,
       0,
       {{kSize, 3, {kPill1}, sized(kPillFactor)}},
       kPill1,
       0},
      {"state 2 both pills", kState2, 21, kBlasterItem, kBatItem, 0, 0, {}, 0, 0},
      {"state 5 bat", kState5, 8, kBlasterItem, 0, kPill1, kPill2, {}, 0, 0},
      {"state 10 bat", kState10, 8, kBlasterItem, 0, kPill1, kPill2, {}, 0, kOld1984},
      {"state 11 pill", kState11, 21, kBlasterItem, kBatItem, 0, kPill2, {}, 0, kOld1984},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh t;
    t.f.set_u32(kFighter + 0x4, k.kind);
    t.answer(kBlaster, k.blaster);
    t.answer(kBat, k.bat);
    t.pill_answers[0] = k.pill1;
    t.pill_answers[1] = k.pill2;
    t.run(k.fn);
    const std::vector<testing::StubCall> sizings = t.f.calls_to(kSize);
    ASSERT_EQ(sizings.size(), k.sizings.size());
    for (std::size_t i = 0; i < sizings.size(); ++i) {
      EXPECT_EQ(sizings[i].arg(3), k.sizings[i].r[0]);
      EXPECT_EQ(sizings[i].lr, site(k.fn, k.sizings[i].site));
      EXPECT_EQ(f32(sizings[i].farg(1)), k.sizings[i].f1);
    }
    // With no item made, a state 10 or 11 entry still writes the 0 over the old mark in +0x1974,
    // while +0x1984, which those entries do not touch, keeps its mark.
    EXPECT_EQ(t.word(0x1974), k.slot1974);
    EXPECT_EQ(t.word(0x1984), k.slot1984);
  }
}

// The sizing's products round as singles in their order: the fighter's scale
// times its attribute first, then the factor.
TEST_F(KindItemStateEntries, SizingProductsInOrder) {
  struct Case {
    f32 scale, attr;
  };
  // 3 times the single nearest to 1/3 is 1 + 2^-25, which rounds to 1.0, so that case must give
  // the pill factor itself. A product kept in double precision would carry the extra bit into the
  // next step.
  for (const Case c : {Case{1.1f, 1.3f}, Case{0.3f, 0.7f}, Case{3.0f, 1.0f / 3.0f}, Case{-0.0f, 2.0f}}) {
    SCOPED_TRACE(fmt::format("{} x {}", c.scale, c.attr));
    Fresh t;
    // Kind 21 in state 2 sizes two items in one run, hence the two calls expected below.
    t.f.set_u32(kFighter + 0x4, 21);
    t.set_field(0x38, c.scale);
    t.set_field(0x19C, c.attr);
    t.run(kState2);
    const f64 s = ppc::fmuls(f64(c.scale), f64(c.attr));
    // Compared as bits because -0.0 and 0.0 are equal as floats: -0.0 times 2.0 times the factor
    // must keep its sign.
    const u32 expected = bits(f32(ppc::fmuls(f64(kPillFactor), s)));
    const std::vector<testing::StubCall> sizings = t.f.calls_to(kSize);
    ASSERT_EQ(sizings.size(), 2u);
    for (const testing::StubCall& call : sizings) EXPECT_EQ(bits(f32(call.farg(1))), expected);
  }
}

// The state-11 entry zeroes the 8 bytes at r1+8 one by one and then the byte
// at r1+8 again, before any other store but the frame's back chain.
TEST_F(KindItemStateEntries, State11ZeroesItsLocalFirst) {
  Fresh t;
  t.f.set_u32(kFighter + 0x4, 21);
  const u32 sp = t.f.cpu().regs.gpr[1] - 40;
  // The entry will open a 40-byte frame, so its r1+8 is known in advance. The bytes start nonzero,
  // which makes the zeroing a real change of memory.
  for (u32 i = 0; i < 8; ++i) t.f.set_u8(sp + 8 + i, 0xA5);
  t.run(kState11);
  const std::vector<std::string> stores = testing::store_texts(t.log);
  ASSERT_GE(stores.size(), 10u);
  // Just the address is compared here; the back chain's value is not part of this check.
  EXPECT_EQ(stores[0].substr(0, 8), fmt::format("{:08X}", sp));
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(stores[1 + i], fmt::format("{:08X}: 00", sp + 8 + i));
  // The second zeroing of the first byte leaves memory as it was, so it can be seen in the log but
  // not by reading the bytes afterwards.
  EXPECT_EQ(stores[9], fmt::format("{:08X}: 00", sp + 8));
  EXPECT_EQ(stores[10], store(0x2219, "BF"));
}

TEST_F(KindItemStateEntries, EmptyFunctionsDoNothing) {
  for (const u32 fn : {0x800BED84u, 0x800BEF00u, 0x800BEFD0u}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    Fresh t;
    t.f.cpu().regs.gpr[3] = kGObj;
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.log = t.f.call(fn);
    // An empty log also rules out a stack frame, since opening one stores the back chain.
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
  }
}

TEST_F(KindItemStateEntries, InStateTenOrEleven) {
  struct Case {
    const char* what;
    u32 r3;
    u32 user_data;
    // The state word is compared whole: 0x8000000A has the low bits of 10 but must answer 0.
    u32 state;
    u32 result;
  };
  // r3 = 0 must return before reading: GObj 0's user data is unmapped.
  const Case cases[] = {
      {"no GObj", 0, kFighter, 10, 0},
      {"no fighter", kGObj, 0, 10, 0},
      {"state 9", kGObj, kFighter, 9, 0},
      {"state 10", kGObj, kFighter, 10, 1},
      {"state 11", kGObj, kFighter, 11, 1},
      {"state 12", kGObj, kFighter, 12, 0},
      {"high bit", kGObj, kFighter, 0x8000000A, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh t;
    // The predicate reaches the fighter through this pointer at +0x2C of the GObj, so a 0 here is
    // the case of a GObj without a fighter.
    t.f.set_u32(kGObj + 0x2C, k.user_data);
    t.f.set_u32(kFighter + 0x10, k.state);
    t.run(kInState, k.r3);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result);
    EXPECT_TRUE(t.log.empty());
  }
}

}  // namespace kind_item_entries
}  // namespace korv::game::ft_state_test
