// The Hestor tether's small entry points on the port fixture: the step
// function word (cleared, set by each state's physics callback, run by the
// holder's accessory callback), the segment destructor and render callback,
// the collision position history, the state entries with their owner scale,
// the teardown's walk over the chain and the chain creation's structure and
// its failure path.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_hestor_tether_entries_test {
namespace item_hestor_tether_entries_test {
namespace {

namespace seg = tether_segment;
using testing::call_texts;
using testing::store_texts;

// Runs the tether's guest functions one at a time against hand-laid records in guest memory and
// checks what they store and which callees they reach. The fixtures build on each other: the first
// links GObj, item, fighter and attribute records, the next adds a segment chain with a freeing
// stub, and the last adds stubs that hand out GObjs and segment records. A test loads argument
// registers, calls a guest address, then reads the write log, the recorded calls and memory.
// Recorded calls and creation counters persist in the fixture, so loops that count them must reset
// them first.
constexpr u32 kItemGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000, kRoot = 0x80640000;
constexpr u32 kFighterGObj = 0x80500000, kFighter = 0x80510000, kAnchorJoint = 0x80550000;
constexpr u32 kSegs = 0x80700000, kSegGObjs = 0x80710000;

// The unit's functions.
constexpr u32 kClearStep = 0x802A2418, kFreeSeg = 0x802A2474, kRender = 0x802A24A0, kMakeChain = 0x802A2568;
constexpr u32 kTeardown = 0x802A2B10, kResetHist = 0x802A43B8, kAdvanceHist = 0x802A43EC;
constexpr u32 kPickedUp = 0x802A7688, kEnter4 = 0x802A77DC, kEnter6 = 0x802A793C, kEnter7 = 0x802A79A0;
constexpr u32 kRunStep = 0x802A7AF0;
// Indexed by state number, in parallel with kSteps: the callback at index i must store kSteps[i],
// so both tables have to keep the same order.
constexpr u32 kPhys[9] = {0x802A2ED0, 0x802A30FC, 0x802A3240, 0x802A338C, 0x802A34EC,
                          0x802A361C, 0x802A3814, 0x802A39E8, 0x802A3C84};
constexpr u32 kSteps[9] = {0x802A2E4C, 0x802A2EE4, 0x802A3110, 0x802A3254, 0x802A33A0,
                           0x802A3500, 0x802A3630, 0x802A3828, 0x802A39FC};

// Callees.
constexpr u32 kEnterState = 0x80268E5C, kJointScale = 0x80272F7C, kObjFree = 0x8037AD20, kJObjDraw = 0x80391070;
constexpr u32 kGObjFree = 0x80390228, kDestroy = 0x8026A8EC, kGObjCreate = 0x803901F0, kAlloc = 0x8037ABC8;
constexpr u32 kUserData = 0x80390B68, kCollInit = 0x80041EE4, kEcbFixed = 0x8004220C, kLoadJoint = 0x80370E44;
constexpr u32 kAttach = 0x80390A70, kGxLink = 0x8039069C;
constexpr u32 kJObjKind = 0x804D7849;
// A step function no test places code at.
constexpr u32 kFakeStep = 0x80900000;

// Records lie 0x200 apart and GObjs 0x100 apart, so index 2 gives 0x80700400 and 0x80710200. The
// literal call texts in the tests below depend on this spacing.
u32 seg_at(u32 i) { return kSegs + i * 0x200; }
u32 seg_gobj(u32 i) { return kSegGObjs + i * 0x100; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Tether : ::testing::Test {
  testing::PortFixture f;

  Tether() {
    f.register_unit("vantor/it/kinds/ithestortethrin");
    // These callees only need their calls recorded. The ones whose result or side effect matters
    // to a test get stubs with a body in the derived fixtures.
    for (const u32 a :
         {kEnterState, kJointScale, kObjFree, kJObjDraw, kDestroy, kUserData, kCollInit, kEcbFixed, kGxLink})
      f.stub(a);
    f.set_u32(kItemGObj + 0x28, kRoot);
    f.set_u32(kItemGObj + 0x2C, kItem);
    // The attribute block is reached in two hops, item to kind data to attributes, so both words
    // must be in place before any code that reads a spacing or a factor.
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    // The owner link read for the scale. The teardown finds its holder through another word, item
    // + 0xDDC, which its tests set themselves.
    f.set_u32(kItem + 0x518, kFighterGObj);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  u8 b(u32 a) { return rt::read8(f.cpu(), a); }
  void vec(u32 a, u32 x, u32 y, u32 z) {
    f.set_u32(a, x);
    f.set_u32(a + 4, y);
    f.set_u32(a + 8, z);
  }
  std::vector<u32> words(u32 a, u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(w(a + 4 * i));
    return out;
  }
};

// The step function word: cleared by one store, set by each physics
// callback to its state's step function, and run by the holder with the
// tether's GObj, its two low bits ignored.
TEST_F(Tether, StepFunctionWordIsClearedSetAndRun) {
  f.set_u32(kFighter + 0x2238, kItemGObj);
  f.stub(kFakeStep);
  // Starts as all ones so that the clearing store shows as a change.
  f.set_u32(kItem + 0xDE4, 0xFFFFFFFF);
  f.cpu().regs.gpr[3] = kItemGObj;
  EXPECT_EQ(store_texts(f.call(kClearStep)), std::vector<std::string>{"80610DE4: 00000000"});
  f.cpu().regs.gpr[3] = kFighterGObj;
  // The run goes from the fighter's GObj to its record, then through + 0x2238 to the tether and
  // its step word. That word is zero here, so the run must end without a call.
  f.call(kRunStep);
  EXPECT_TRUE(f.calls().empty()) << "no step function after the word is cleared";

  for (u32 state = 0; state < 9; ++state) {
    SCOPED_TRACE(state);
    // Cleared for each state, so that the step function left by the state before cannot pass for
    // this one's.
    f.set_u32(kItem + 0xDE4, 0);
    f.cpu().regs.gpr[3] = kItemGObj;
    const mem::WriteLog log = f.call(kPhys[state]);
    // A single log entry means the callback writes nothing besides the step word, not even a stack
    // frame.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].addr, kItem + 0xDE4);
    EXPECT_EQ(w(kItem + 0xDE4), kSteps[state]);
  }
  EXPECT_TRUE(f.calls().empty());

  // The holder runs the stored function, its low bits cleared.
  f.set_u32(kItem + 0xDE4, kFakeStep | 3);
  f.cpu().regs.gpr[3] = kFighterGObj;
  f.call(kRunStep);
  // The word held 0x80900003 and the call arrives at 0x80900000: a PowerPC branch through a
  // register drops the two low bits of the target.
  ASSERT_EQ(f.calls_to(kFakeStep).size(), 1u);
  // The step function receives the tether's GObj, although the holder's callback was entered with
  // the fighter's.
  EXPECT_EQ(f.calls_to(kFakeStep)[0].arg(3), kItemGObj);
  // A holder without a tether calls nothing.
  f.clear_calls();
  f.set_u32(kFighter + 0x2238, 0);
  f.cpu().regs.gpr[3] = kFighterGObj;
  f.call(kRunStep);
  EXPECT_TRUE(f.calls().empty());
}

// The destructor takes the bare record, not its GObj, and passes it on as the second argument
// after the pool's address. Segment 1 is used, so the expected record is 0x80700000 + 0x200.
TEST_F(Tether, SegmentDestructorReturnsTheRecordToThePool) {
  f.cpu().regs.gpr[3] = seg_at(1);
  f.call(kFreeSeg);
  EXPECT_EQ(call_texts(f), std::vector<std::string>{"8037AD20(804A0C38, 80700200)"});
}

// Drawn only while the deployed bit is set; the other bits decide nothing.
TEST_F(Tether, RenderCallbackDrawsDeployedSegmentsOnly) {
  struct Case {
    u8 flags;
    bool drawn;
  };
  // The top bit is tried alone, with all the others, absent while the others are set, and absent
  // with them clear. A test of the whole byte against zero would fail on 0x7F.
  for (const Case k : {Case{0x80, true}, Case{0xFF, true}, Case{0x7F, false}, Case{0x00, false}}) {
    SCOPED_TRACE(int(k.flags));
    f.clear_calls();
    f.set_u32(seg_gobj(0) + 0x2C, seg_at(0));
    f.set_u8(seg_at(0) + seg::flags, k.flags);
    f.cpu().regs.gpr[3] = seg_gobj(0);
    // The second argument has to reach the draw call unchanged, so it carries bits at both ends of
    // the word.
    f.cpu().regs.gpr[4] = 0x80000083;
    f.call(kRender);
    if (k.drawn)
      EXPECT_EQ(call_texts(f), std::vector<std::string>{"80391070(80710000, 80000083)"});
    else
      EXPECT_TRUE(f.calls().empty());
  }
}

// Byte copies: NaN patterns move unchanged; the reset copies the position
// to current, then current to previous; the advance previous := current,
// then current := position.
TEST_F(Tether, CollisionPositionHistoryCopiesBytes) {
  const u32 s = seg_at(0);
  // A signalling NaN, a quiet NaN with a payload and a negative zero. A copy that went through
  // host floating-point conversions could alter the first, so the words are compared as integers.
  vec(s + seg::position, 0x7F800001, 0xFFC00123, 0x80000000);
  vec(s + seg::coll_position, 0x11111111, 0x22222222, 0x33333333);
  vec(s + seg::coll_prev_position, 0x44444444, 0x55555555, 0x66666666);

  f.cpu().regs.gpr[3] = s;
  mem::WriteLog log = f.call(kAdvanceHist);
  // Previous holds the old current value. Had current been overwritten first, previous would have
  // received the new position and the old one would be lost.
  EXPECT_EQ(words(s + seg::coll_prev_position, 3), (std::vector<u32>{0x11111111, 0x22222222, 0x33333333}));
  EXPECT_EQ(words(s + seg::coll_position, 3), (std::vector<u32>{0x7F800001, 0xFFC00123, 0x80000000}));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().addr, s + seg::coll_prev_position) << "previous is written first";
  // The end of the last write is compared, not its start, so the check holds whatever width the
  // copy's stores have.
  EXPECT_EQ(log.back().addr + log.back().data.size(), s + seg::coll_position + 12);

  // Twice without a position change: previous equals current.
  f.cpu().regs.gpr[3] = s;
  f.call(kAdvanceHist);
  EXPECT_EQ(words(s + seg::coll_prev_position, 3), words(s + seg::coll_position, 3));

  // Negative infinity, the smallest denormal and a quiet NaN. Flushing denormals to zero would
  // show in the second word.
  vec(s + seg::position, 0xFF800000, 0x00000001, 0x7FC00000);
  vec(s + seg::coll_prev_position, 0x44444444, 0x55555555, 0x66666666);
  f.cpu().regs.gpr[3] = s;
  log = f.call(kResetHist);
  EXPECT_EQ(words(s + seg::coll_position, 3), (std::vector<u32>{0xFF800000, 0x00000001, 0x7FC00000}));
  // Previous had its own marker words before the call, so equality here proves that the reset
  // wrote it too.
  EXPECT_EQ(words(s + seg::coll_prev_position, 3), words(s + seg::coll_position, 3));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().addr, s + seg::coll_position) << "current is written first";
  // Then the advance leaves all three equal.
  f.cpu().regs.gpr[3] = s;
  f.call(kAdvanceHist);
  EXPECT_EQ(words(s + seg::coll_prev_position, 3), words(s + seg::position, 3));
  EXPECT_EQ(words(s + seg::coll_position, 3), words(s + seg::position, 3));
  EXPECT_TRUE(f.calls().empty());
}

// The state change, then the item's scale: the owner's scale times the
// common attribute, rounded to single, stored and handed to the joint.
TEST_F(Tether, StateEntriesChangeStateThenTakeTheOwnersScale) {
  struct Entry {
    u32 addr, state;
  };
  const Entry entries[] = {{kPickedUp, 0}, {kEnter4, 4}, {kEnter6, 6}, {kEnter7, 7}};
  const f32 owner_scale = 1.1f, factor = 1.3f;
  const f64 s = ppc::fmuls(f64(owner_scale), f64(factor));
  // The exact product of the two singles needs more bits than a single holds. If it happened to
  // fit, the checks below could not tell a rounded multiply from an unrounded one, so the test
  // stops here.
  ASSERT_NE(s, f64(owner_scale) * f64(factor)) << "the values must show a dropped rounding";
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.state);
    f.clear_calls();
    // Set again for each entry, because the second half of the loop body removes the owner's
    // record and leaves the marker in the scale word.
    f.set_f32(kFighter + 0x38, owner_scale);
    f.set_f32(kCommonAttrs + 0x60, factor);
    f.set_u32(kItem + 0x38, 0xA5A5A5A5);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.cpu().regs.gpr[3] = kItemGObj;
    f.call(e.addr);
    // The order matters as well as the count: the state change is call 0 and the joint scale call
    // 1.
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, kEnterState);
    EXPECT_EQ(f.calls()[0].arg(3), kItemGObj);
    EXPECT_EQ(f.calls()[0].arg(4), e.state);
    EXPECT_EQ(f.calls()[0].arg(5), 2u);
    EXPECT_EQ(f.calls()[1].target, kJointScale);
    EXPECT_EQ(f.calls()[1].arg(3), kRoot);
    // Compared as bit patterns, so a result that differs in the last place fails.
    EXPECT_EQ(std::bit_cast<u64>(f.calls()[1].farg(1)), std::bit_cast<u64>(s));
    EXPECT_EQ(w(kItem + 0x38), ppc::stfs_bits(s));

    // An owner without a fighter record: the state changes, nothing else.
    f.clear_calls();
    f.set_u32(kItem + 0x38, 0xA5A5A5A5);
    // The owner's GObj is still linked, but its record pointer is null. The scale cannot be read,
    // and the marker at item + 0x38 must survive.
    f.set_u32(kFighterGObj + 0x2C, 0);
    f.cpu().regs.gpr[3] = kItemGObj;
    f.call(e.addr);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, kEnterState);
    EXPECT_EQ(w(kItem + 0x38), 0xA5A5A5A5u);
  }
}

// A freed segment's record goes back to the pool, where anything may
// overwrite it: the stand-in scribbles over it.
struct Teardown : Tether {
  // Lets the freeing stub, which is given a GObj, find the record to scribble over.
  std::map<u32, u32> record_of;  // segment GObj -> record
  Teardown() {
    // Overwrites the base-side link and the GObj word at the moment of the free. A walk that read
    // its next link after freeing would follow 0xDEADBEEF instead of the next segment.
    f.stub(kGObjFree, [this](rt::Cpu& c) {
      const auto it = record_of.find(c.regs.gpr[3]);
      if (it == record_of.end()) return;
      rt::write32(c, it->second + seg::to_base, 0xDEADBEEF);
      rt::write32(c, it->second + seg::gobj, 0xDEADBEEF);
    });
  }
  // Links n segments with index 0 at the base and n - 1 at the tip, and stores the tip at item +
  // 0xDD4 and the base at + 0xDD8. For n = 3 the tip-side links run 0, 1, 2, null. It needs n of
  // at least 1, since n - 1 would wrap at zero.
  void chain(u32 n) {
    for (u32 i = 0; i < n; ++i) {
      f.set_u32(seg_at(i) + seg::to_tip, i + 1 < n ? seg_at(i + 1) : 0);
      f.set_u32(seg_at(i) + seg::to_base, i > 0 ? seg_at(i - 1) : 0);
      f.set_u32(seg_at(i) + seg::gobj, seg_gobj(i));
      record_of[seg_gobj(i)] = seg_at(i);
    }
    f.set_u32(kItem + 0xDD4, seg_at(n - 1));
    f.set_u32(kItem + 0xDD8, seg_at(0));
  }
};

TEST_F(Teardown, FreesTheChainFromTheTipThenDestroysTheItem) {
  chain(3);
  f.set_u32(kItem + 0xDDC, kFighterGObj);
  f.set_u32(kItem + 0xDE4, 0x11111111);
  for (const u32 o : {0x2238u, 0x21B4u, 0x21E0u, 0x21B8u}) f.set_u32(kFighter + o, 0x22222222);
  f.cpu().regs.gpr[3] = kItemGObj;
  // The expected frees are segments 2, 1 and 0, and the item is destroyed last, after the chain
  // hanging from it has been walked.
  const mem::WriteLog log = f.call(kTeardown);
  EXPECT_EQ(call_texts(f), (std::vector<std::string>{"80390228(80710200)", "80390228(80710100)", "80390228(80710000)",
                                                     "8026A8EC(80600000)"}));
  // Gathers the writes to the item and the fighter, whose records lie below kSegs, and passes over
  // writes to the segment records. Comparing the whole vector also fixes the order: the step word
  // first, then the fighter's words.
  std::vector<u32> cleared;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr < kSegs) cleared.push_back(e.addr);
  EXPECT_EQ(cleared, (std::vector<u32>{kItem + 0xDE4, kFighter + 0x2238, kFighter + 0x21B4, kFighter + 0x21E0,
                                       kFighter + 0x21B8}));
  for (const u32 a : cleared) EXPECT_EQ(w(a), 0u);
}

TEST_F(Teardown, DoesNothingWithoutItemOrHolder) {
  struct Case {
    const char* what;
    u32 gobj, item, holder, fighter;
  };
  // Each case breaks one link of the path from GObj to item to holder to fighter and leaves the
  // others valid, so each guard is tested on its own.
  const Case cases[] = {
      {"no GObj", 0, kItem, kFighterGObj, kFighter},
      {"no item record", kItemGObj, 0, kFighterGObj, kFighter},
      {"holder word cleared", kItemGObj, kItem, 0, kFighter},
      {"holder without a fighter record", kItemGObj, kItem, kFighterGObj, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Relinked for each case, so there is a real chain that a failed guard would start to free.
    chain(2);
    f.clear_calls();
    f.set_u32(kItemGObj + 0x2C, k.item);
    f.set_u32(kItem + 0xDDC, k.holder);
    f.set_u32(kFighterGObj + 0x2C, k.fighter);
    f.cpu().regs.gpr[3] = k.gobj;
    for (const mem::WriteLogEntry& e : f.call(kTeardown))
      EXPECT_GE(e.addr, testing::kStackTop - 0x1000) << "only its own frame is written";
    EXPECT_TRUE(f.calls().empty());
  }
}

// The chain creation on a kind whose spacing gives a known count.
struct Creation : Teardown {
  // The counters double as the index of the next GObj and record. A refused GObj still advances
  // made_gobjs, so a failure at index 1 ends with two GObjs counted and one record. The default
  // fail_at is an index no test reaches.
  u32 made_gobjs = 0, made_records = 0, fail_at = ~0u;
  static constexpr u32 kVector = 0x803B8650;
  Creation() {
    f.stub(kGObjCreate, [this](rt::Cpu& c) {
      const u32 n = made_gobjs++;
      c.regs.gpr[3] = n == fail_at ? 0 : seg_gobj(n);
    });
    // Pairs record n with GObj n and enters the pair in record_of, so that the inherited freeing
    // stub can spoil it later. The pairing holds because a record is requested once for each GObj
    // that was made.
    f.stub(kAlloc, [this](rt::Cpu& c) {
      const u32 n = made_records++;
      record_of[seg_gobj(n)] = seg_at(n);
      c.regs.gpr[3] = seg_at(n);
    });
    // The joint differs from its descriptor by 0x10, so 0x80A20000 comes back as 0x80A20010 and
    // the tests can tell which of the two was attached.
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] += 0x10; });
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    f.set_u8(kJObjKind, 0x83);
    // This is 2^52 + 2^31, the constant PowerPC code subtracts when it turns a signed 32-bit
    // integer into a double. The segment count in the attributes is such an integer.
    f.set_f64(0x804DCDD0, 4503601774854144.0);
    f.set_f64(0x804DCDC0, 1.5);
    f.set_f32(0x804DCDC8, 1.0f);
    vec(kVector, bits(1.5f), bits(-2.25f), bits(3.0f));
    f.set_u32(kVector + 12, 0x99999999);
    f.set_f32(kAttrs + 0x08, 0.25f);
    f.set_u32(kAttrs + 0x0C, 3);
    // Gives each attribute its own value, for example 4 + 20/64 = 4.3125 at + 0x14, so that a
    // mixed-up offset shows.
    for (u32 o = 0x10; o <= 0x28; o += 4) f.set_f32(kAttrs + o, 4.0f + f32(o) / 64.0f);
    // Replaces the loop's value with an exact 4.0. At scale 1 the length is 3 * 4 = 12, and 12 / 4
    // gives exactly three segments.
    f.set_f32(kAttrs + 0x10, 4.0f);
    f.set_f32(kAttrs + 0x4C, 1.0f);
    f.set_f32(kAttrs + 0x50, 1.0f);
    f.set_u32(kAttrs + 0x54, 0x80A10000);  // odd segments
    f.set_u32(kAttrs + 0x58, 0x80A20000);  // even segments
    f.set_u32(kAttrs + 0x5C, 0x80A30000);  // the leading segment
    // The pool hands records out uncleared.
    for (u32 i = 0; i < 4; ++i)
      for (u32 o = 0; o < seg::kSize; o += 4) f.set_u32(seg_at(i) + o, 0xA5A5A5A5);
    // Markers for the tip and base words: a creation that fails must leave them as they are.
    f.set_u32(kItem + 0xDD4, 0x12121212);
    f.set_u32(kItem + 0xDD8, 0x34343434);
  }
  // Takes the item record in r3, not its GObj, and the scale in both halves of f1. The result is
  // the leading segment's joint, or zero when a GObj could not be made.
  u32 make(f32 scale, u32 selector = 0) {
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kAnchorJoint;
    f.cpu().regs.gpr[5] = selector;
    f.cpu().regs.fpr[1] = {f64(scale), f64(scale)};
    f.call(kMakeChain);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(Creation, BuildsTheChainFromTheHandEndOutward) {
  const u32 joint = make(1.0f);
  ASSERT_EQ(made_gobjs, 3u);
  EXPECT_EQ(w(kAttrs + 0x2C), 3u);
  EXPECT_EQ(joint, 0x80A30010u) << "the leading segment's joint";
  EXPECT_EQ(w(kItem + 0xDD4), seg_at(2));
  EXPECT_EQ(w(kItem + 0xDD8), seg_at(0));
  // Index 0 is even and takes the word at + 0x58, index 1 is odd and takes + 0x54. Index 2 is even
  // too, but as the last segment it takes the leading model from + 0x5C.
  const u32 models[3] = {0x80A20000, 0x80A10000, 0x80A30000};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const u32 s = seg_at(i);
    EXPECT_EQ(w(s + seg::to_tip), i < 2 ? seg_at(i + 1) : 0);
    EXPECT_EQ(w(s + seg::to_base), i > 0 ? seg_at(i - 1) : 0);
    EXPECT_EQ(w(s + seg::anchor_joint), kAnchorJoint);
    EXPECT_EQ(w(s + seg::gobj), seg_gobj(i));
    EXPECT_EQ(words(s + seg::velocity, 3), words(kVector, 3));
    EXPECT_EQ(words(s + seg::position, 3), words(kVector, 3));
    EXPECT_EQ(words(s + seg::coll_position, 3), words(kVector, 3));
    EXPECT_EQ(words(s + seg::coll_prev_position, 3), words(kVector, 3));
    // The top three bits are cleared and the low five keep what the pool left: 0xA5 becomes 0x05.
    EXPECT_EQ(b(s + seg::flags), 0xA5 & 0x1F);
    // Bits 0x78 form a field that is set to 5 while its neighbours are kept: 0xA5 & 0x87 is 0x85,
    // and with 0x28 added it is 0xAD.
    EXPECT_EQ(b(s + seg::coll_state_bits), (0xA5 & 0x87) | 0x28);
    EXPECT_EQ(w(s + seg::anchor_line), 0xFFFFFFFFu);
    // Words the creation does not write keep the pool's pattern, so clearing the whole record
    // would fail here.
    EXPECT_EQ(words(s + seg::unused_20, 3), (std::vector<u32>{0xA5A5A5A5, 0xA5A5A5A5, 0xA5A5A5A5}));
    EXPECT_EQ(b(s + seg::unused_2d), 0xA5);
    EXPECT_EQ(w(seg_gobj(i) + 0x28), models[i] + 0x10);
  }
  const auto gobjs = f.calls_to(kGObjCreate);
  for (const auto& c : gobjs) EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5)}), (std::vector<u32>{7, 10, 0}));
  const auto users = f.calls_to(kUserData);
  ASSERT_EQ(users.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(users[i].arg(3), seg_gobj(i));
    EXPECT_EQ(users[i].arg(4), 6u);
    // With this destructor registered, the segment's record is the user data that goes back to the
    // pool.
    EXPECT_EQ(users[i].arg(5), kFreeSeg);
    EXPECT_EQ(users[i].arg(6), seg_at(i));
  }
  const auto attaches = f.calls_to(kAttach);
  ASSERT_EQ(attaches.size(), 3u);
  // The kind byte has its top bit set. It must arrive as 0x83, not sign-extended to 0xFFFFFF83.
  for (const auto& c : attaches) EXPECT_EQ(c.arg(4), 0x83u);
  const auto links = f.calls_to(kGxLink);
  ASSERT_EQ(links.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(links[i].arg(3), seg_gobj(i));
    // The last segment gets the joint draw function directly, so its deployed bit is not
    // consulted. The others go through the callback that tests the bit.
    EXPECT_EQ(links[i].arg(4), i == 2 ? kJObjDraw : kRender);
    EXPECT_EQ(links[i].arg(5), 6u);
    EXPECT_EQ(links[i].arg(6), 0u);
  }
  const auto inits = f.calls_to(kCollInit);
  const auto ecbs = f.calls_to(kEcbFixed);
  ASSERT_EQ(inits.size(), 3u);
  ASSERT_EQ(ecbs.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(inits[i].arg(3), seg_at(i) + seg::coll);
    EXPECT_EQ(ecbs[i].arg(3), seg_at(i) + seg::coll);
    EXPECT_EQ(ecbs[i].arg(4), 0u);
    for (u32 k = 1; k <= 4; ++k) EXPECT_EQ(ecbs[i].farg(k), 1.0);
  }
}

// A chain of one segment is built as a hand-end segment: no leading
// model, no always-drawn callback, and its tip word left as the pool had it.
TEST_F(Creation, OneSegmentIsBuiltAsAHandEnd) {
  f.set_u32(kAttrs + 0x0C, 1);
  make(1.0f);
  ASSERT_EQ(made_gobjs, 1u);
  EXPECT_EQ(w(kAttrs + 0x2C), 1u);
  EXPECT_EQ(w(seg_at(0) + seg::to_base), 0u);
  EXPECT_EQ(w(seg_at(0) + seg::to_tip), 0xA5A5A5A5u);
  // Index 0 counts as even, so the model is the one at + 0x58 plus the loader's 0x10.
  EXPECT_EQ(w(seg_gobj(0) + 0x28), 0x80A20010u);
  const auto links = f.calls_to(kGxLink);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].arg(4), kRender);
}

// Derived values of the attribute block and the count, at scales around
// the mixing threshold, with either length factor.
TEST_F(Creation, DerivedAttributesAndCountFollowTheScale) {
  struct Case {
    const char* what;
    f32 scale;
    u32 selector;
  };
  const Case cases[] = {{"small", 0.7f, 0}, {"at the threshold", 1.5f, 0}, {"above it", 1.9f, 0}, {"long", 1.9f, 1}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The fixture is shared by the cases and by both floating-point modes, so GObj and record
    // numbering must start from zero again.
    made_gobjs = made_records = 0;
    f.clear_calls();
    f.set_u32(kAttrs + 0x0C, 5);
    f.set_f32(kAttrs + 0x4C, 1.0f);
    f.set_f32(kAttrs + 0x50, 1.7f);
    f.set_f32(kAttrs + 0x10, 3.3f);
    const f64 s = k.scale;
    const f64 fk = k.selector ? f64(1.7f) : 1.0;
    // Reads an input attribute back as a double. It is called after the creation has run, which
    // works because the inputs at + 0x10 to + 0x28 are not among the derived words.
    auto a = [&](u32 o) { return ppc::single_to_double(w(kAttrs + o)); };
    make(k.scale, k.selector);
    const f64 a30 = ppc::fmuls(a(0x10), s);
    EXPECT_EQ(w(kAttrs + 0x30), ppc::stfs_bits(a30));
    EXPECT_EQ(w(kAttrs + 0x34), ppc::stfs_bits(ppc::fmuls(a(0x14), s)));
    // The scaled value is rounded to single before the length factor is applied, and the product
    // is rounded again. One combined multiply could differ in the last bit. The words at + 0x38, +
    // 0x40 and + 0x44 carry the factor, the other derived ones do not.
    EXPECT_EQ(w(kAttrs + 0x38), ppc::stfs_bits(ppc::fmuls(fk, ppc::fmuls(a(0x18), s))));
    EXPECT_EQ(w(kAttrs + 0x3C), ppc::stfs_bits(ppc::fmuls(a(0x1C), s)));
    EXPECT_EQ(w(kAttrs + 0x40), ppc::stfs_bits(ppc::fmuls(fk, ppc::fmuls(a(0x20), s))));
    EXPECT_EQ(w(kAttrs + 0x44), ppc::stfs_bits(ppc::fmuls(fk, ppc::fmuls(a(0x24), s))));
    EXPECT_EQ(w(kAttrs + 0x48), ppc::stfs_bits(ppc::fmuls(a(0x28), s)));
    const f64 n = 5.0, wt = 0.25;
    // Above the threshold the length blends the scaled and unscaled chains. At scale 1.9 the
    // spacing is about 6.27, so the length is 0.25 * 31.35 + 0.75 * 16.5, about 20.21. A scale
    // equal to 1.5 takes the plain product.
    const f64 len = s > 1.5 ? ppc::fmadds(wt, ppc::fmuls(n, a30), ppc::fmuls(ppc::fsubs(1.0, wt), ppc::fmuls(n, 3.3f)))
                            : ppc::fmuls(n, a30);
    // Multiplies by the factor, divides by the scaled spacing and drops the fraction. At scale
    // 1.9, 20.21 / 6.27 is 3.22 and gives 3 segments, while the 1.7 factor gives 5.48 and so 5.
    const u32 count = u32(ppc::truncate_to_i32(ppc::fdivs(ppc::fmuls(len, fk), a30)));
    EXPECT_EQ(w(kAttrs + 0x2C), count);
    EXPECT_EQ(made_gobjs, count);
  });
}

// The frame keeps the caller's r17 to r31 and f31 where the guest's does.
TEST_F(Creation, KeepsTheSavedRegistersInItsFrame) {
  for (u32 r = 17; r <= 31; ++r) f.cpu().regs.gpr[r] = 0x17000000 + r;
  f.cpu().regs.fpr[31] = {-1.0 / 3.0, 7.0};
  make(1.0f);
  const u32 frame = testing::kStackTop - 144;
  for (u32 r = 17; r <= 31; ++r) {
    // r17 sits at frame + 76 and r31 at + 132, so the block ends at + 136, where the eight bytes
    // of f31 fill the 144-byte frame.
    EXPECT_EQ(w(frame + 76 + 4 * (r - 17)), 0x17000000 + r) << "r" << r;
    EXPECT_EQ(f.cpu().regs.gpr[r], 0x17000000 + r);
  }
  EXPECT_EQ(rt::read64(f.cpu(), frame + 136), std::bit_cast<u64>(-1.0 / 3.0));
  EXPECT_EQ(f.cpu().regs.fpr[31].ps0, -1.0 / 3.0);
  // The return address goes into the caller's frame, one word above the stack top at entry.
  EXPECT_EQ(w(testing::kStackTop + 4), testing::kReturnAddress);
}

// A failed GObj: the segments made so far are freed newest first, each
// one's base-side word read before its free; the ends stay as they were.
TEST_F(Creation, FailedGObjFreesTheSegmentsMadeSoFar) {
  for (const u32 at : {0u, 1u, 2u}) {
    SCOPED_TRACE(at);
    made_gobjs = made_records = 0;
    fail_at = at;
    f.clear_calls();
    EXPECT_EQ(make(1.0f), 0u);
    std::vector<u32> frees;
    // Counts down without an unsigned wrap: for a failure at 2 it lists GObjs 1 and 0, and for a
    // failure at 0 the body does not run.
    for (u32 i = at; i-- > 0;) frees.push_back(seg_gobj(i));
    std::vector<u32> got;
    for (const auto& c : f.calls_to(kGObjFree)) got.push_back(c.arg(3));
    EXPECT_EQ(got, frees);
    // The GObj comes before the record, so a refusal leaves no record without an owner.
    EXPECT_EQ(made_records, at) << "no record for the failed GObj";
    // Tip and base still hold their markers, so they are not stored on the way to a failure.
    EXPECT_EQ(w(kItem + 0xDD4), 0x12121212u);
    EXPECT_EQ(w(kItem + 0xDD8), 0x34343434u);
  }
}

}  // namespace
}  // namespace item_hestor_tether_entries_test
}  // namespace korv::game::item_hestor_tether_entries_test
