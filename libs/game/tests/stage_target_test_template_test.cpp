// The target-test stages' template in each of the 26 units: the set-up's
// stage flags, parameter block and calls, the map-object creator's report,
// stores and entry words read at their steps, and the shared map-object
// on-inits and processes with their frames and the registers they keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/stage_target_test_units.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_target_test_template_test {
namespace stage_target_test_template_test {
namespace {

using stage_target_test_units::Layout;
using stage_target_test_units::Role;
using stage_target_test_units::Unit;

// Each test runs once for each unit in kUnits, with addresses and expected differences taken from
// that unit's description. The set-up calls the creator for indices 0, 1 and 2; the creator
// fetches the stage object, reads its 20-byte callback entry, links the display, calls the on-init
// and registers the process. Stubs record these calls with arguments and stack pointer, and the
// write log shows the stores between them. Tests that look at the set-up alone replace the creator
// with a stub, while the others let it run.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kBlock = 0x80640000;
constexpr u32 kStageFlags = 0x8049E754;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kParam = 0x801C49F8, kCameraBounds = 0x801C39C0, kBlastZones = 0x801C3BB4, kTargets = 0x801C4210,
              kPlacedItems = 0x801C42AC, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kList = 0x800115F4,
              kAnim = 0x801C8138, kGenerator = 0x801CAE04, kDisplay = 0x801C5DB0;
// What a stand-in leaves in r3 when the caller should not rely on it.
constexpr u32 kSpoiled = 0x5A5A0003;
// Only kOnInit gets a stub, because the creator calls it. kProcess is merely passed to kSetupProc
// and kCallback3 merely stored, so neither address is ever run.
constexpr u32 kOnInit = 0x80700000, kProcess = 0x80710000, kCallback3 = 0x80720000;

// Members are initialised in declaration order, so u has to stay above set_up and creator, whose
// initialisers read it.
struct TargetTestTemplate : ::testing::TestWithParam<Unit> {
  testing::PortFixture f;
  const Unit& u = GetParam();
  u32 set_up = stage_target_test_units::address_of(u, Role::set_up);
  u32 creator = stage_target_test_units::address_of(u, Role::creator);
  TargetTestTemplate() {
    f.register_unit(stage_target_test_units::unit_path(u));
    // These stubs overwrite r3 on return. A function that still needs its object after a call must
    // have kept it elsewhere, or the next argument check sees kSpoiled.
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCameraBounds, kBlastZones, kTargets, kPlacedItems, kInitColl,
                        kUpdateColl, kList, kAnim, kGenerator, kOnInit})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = kSpoiled; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kBlock; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    std::vector<u32> set_up_calls = {creator, creator, creator, kCameraBounds, kBlastZones, kTargets, kPlacedItems};
    // A unit with a parameter block has one more call in front, which moves each later call site
    // on by four bytes.
    if (u.parameter_global != 0) set_up_calls.insert(set_up_calls.begin(), kParam);
    plant_calls(f, set_up, set_up_calls);
    // The 0 holds the place of the on-init call, whose target comes from the table entry and not
    // from a fixed address.
    plant_calls(f, creator, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 0x11);
  }
  // Returns the function's r3 after clearing earlier calls, for tests that look at the answer and
  // the calls.
  u32 call(u32 addr, u32 r3) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // Does the same run but returns the stores, so the answer must then be read from the CPU's r3.
  mem::WriteLog logged_call(u32 addr, u32 r3) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  // Entries are 20 bytes apart, so index 2 starts at callbacks + 40. The tests write all five
  // words, which leaves nothing behind from an earlier entry.
  void entry(u32 index, u32 on_init, u32 callback1, u32 process, u32 callback3, u32 flags) {
    const u32 e = u.callbacks + 20 * index;
    f.set_u32(e + 0x00, on_init);
    f.set_u32(e + 0x04, callback1);
    f.set_u32(e + 0x08, process);
    f.set_u32(e + 0x0C, callback3);
    f.set_u32(e + 0x10, flags);
  }
};

// ---- the set-up ----

TEST_P(TargetTestTemplate, SetUpWritesTheTwoStageBitsInTurnAndKeepsTheRest) {
  f.stub(creator);  // the creator's own steps are not what this looks at
  struct Case {
    u8 before, after_clear, after_set;
  };
  // Bit 0x08 is cleared first and then bit 0x04 is set. For 0x7B the first store is 0x7B & 0xF7 =
  // 0x73 and the second 0x73 | 0x04 = 0x77.
  const Case cases[] = {
      {0x00, 0x00, 0x04}, {0xFF, 0xF7, 0xF7}, {0x08, 0x00, 0x04}, {0x04, 0x04, 0x04},
      {0x0C, 0x04, 0x04}, {0xF3, 0xF3, 0xF7}, {0x80, 0x80, 0x84}, {0x7B, 0x73, 0x77},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << int(k.before));
    f.set_u8(kStageFlags, k.before);
    const mem::WriteLog log = logged_call(set_up, 0);
    std::vector<u8> flag_stores;
    // Counts a store if its span covers the flag byte, whatever its start or width, and takes out
    // just that byte.
    for (const auto& e : log)
      if (e.addr <= kStageFlags && e.addr + e.data.size() > kStageFlags)
        flag_stores.push_back(e.data[kStageFlags - e.addr]);
    // Two stores are expected even where the value does not change: 0x04 is written as 0x04 twice.
    EXPECT_EQ(flag_stores, (std::vector<u8>{k.after_clear, k.after_set}));
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), k.after_set);
    // The bytes on both sides must stay 0, so the update may not spill over into its neighbours.
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags - 1), 0);
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags + 1), 0);
  }
}

TEST_P(TargetTestTemplate, SetUpKeepsTheParameterBlockFirstThenCreatesAndAsksTheStageCore) {
  // The creator answers null here, and the set-up must still go through its remaining calls
  // without looking at that answer.
  f.stub(creator, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  const u32 global = u.parameter_global;
  // Seeds the global with another value, so finding kBlock there later proves that the set-up
  // stored it.
  if (global != 0) f.set_u32(global, 0x13572468);
  const mem::WriteLog log = logged_call(set_up, 0x7777);
  std::vector<u32> expected = {creator, creator, creator, kCameraBounds, kBlastZones, kTargets, kPlacedItems};
  if (global != 0) expected.insert(expected.begin(), kParam);
  EXPECT_EQ(targets(), expected);
  for (const auto& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 0x08);
  std::vector<u32> indices;
  for (const auto& c : f.calls_to(creator)) indices.push_back(c.arg(3));
  EXPECT_EQ(indices, (std::vector<u32>{0, 1, 2}));
  const u32 first = global != 0 ? 1 : 0;
  // Without a parameter block the creator calls return at 4, 8 and 12; with one they return at 8,
  // 12 and 16. Three separate offsets also show three separate calls, not a loop around one.
  EXPECT_EQ(testing::return_offsets(f, set_up, creator),
            (std::vector<u32>{4 * first + 4, 4 * first + 8, 4 * first + 12}));
  // Apart from the frame's own words, the stores are the block's address
  // (when the unit keeps one) and then the two flag bytes.
  std::vector<u32> stored_at;
  // The excluded range runs 8 bytes past the stack top because a PowerPC function saves its link
  // register in its caller's frame, above its own.
  for (const auto& e : log)
    if (e.addr < testing::kStackTop - 0x08 || e.addr >= testing::kStackTop + 8) stored_at.push_back(e.addr);
  if (global != 0) {
    EXPECT_EQ(stored_at, (std::vector<u32>{global, kStageFlags, kStageFlags}));
    EXPECT_EQ(word(global), kBlock);
  } else {
    EXPECT_EQ(stored_at, (std::vector<u32>{kStageFlags, kStageFlags}));
  }
}

// ---- the map-object creator ----

TEST_P(TargetTestTemplate, CreatorWithoutAnObjectReportsAndAnswersZero) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kGround + 0x08, 0x1111);
  // The last index has no table entry. It still has to reach the object lookup and the report
  // unchanged, top bit included.
  for (const u32 index : {0u, 2u, 0x80000005u}) {
    SCOPED_TRACE(index);
    // Sets all condition bits, so that float_args() is false below only if the creator itself
    // clears the variadic float bit before reporting.
    f.cpu().regs.cr = 0xFFFFFFFF;
    const mem::WriteLog log = logged_call(creator, index);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kOsReport}));
    EXPECT_EQ(f.calls()[0].arg(3), index);
    const auto report = f.calls()[1];
    EXPECT_EQ(std::vector<u32>({report.arg(3), report.arg(4), report.arg(5), report.arg(6)}),
              (std::vector<u32>{u.format, u.file, u.line, index}));
    EXPECT_FALSE(report.float_args());
    EXPECT_EQ(report.sp, testing::kStackTop - 0x20);
    // No store may fall below the creator's own frame, and the ground word checked next confirms
    // that the object's data is left alone.
    for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x20);
    EXPECT_EQ(word(kGround + 0x08), 0x1111u);
  }
}

TEST_P(TargetTestTemplate, CreatorUsesTheEntryOfTheIndex) {
  // The on-init addresses lie 0x100 apart, so the call list alone tells which entry was read.
  for (u32 index = 0; index < 3; ++index) entry(index, kOnInit + 0x100 * index, 0, 0, 0, 0);
  for (u32 index = 0; index < 3; ++index) f.stub(kOnInit + 0x100 * index);
  for (u32 index = 0; index < 3; ++index) {
    EXPECT_EQ(call(creator, index), kGObj);
    EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), index);
    EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink, kOnInit + 0x100 * index})) << index;
  }
}

TEST_P(TargetTestTemplate, CreatorStoresClearsAndCallsInTurnWithTheObjectKept) {
  // Callback 1 and the flags are filled in although the creator makes no use of them: neither
  // value appears in the calls or stores expected below.
  entry(1, kOnInit, 0x80730000, kProcess, kCallback3, 0xFFFFFFFF);
  f.set_u32(kGround + 0x08, 0xAAAAAAAA);
  f.set_u32(kGround + 0x0C, 0xBBBBBBBB);
  f.set_u32(kGround + 0x1C, 0xCCCCCCCC);
  u32 seen_callback3 = 0;
  // Reads callback 3 back while the on-init runs, which proves that the store came before the call
  // and not just before the creator returned.
  f.stub(kOnInit, [&](rt::Cpu& c) {
    seen_callback3 = rt::read32(c, kGround + 0x1C);
    c.regs.gpr[3] = kSpoiled;
  });
  const mem::WriteLog log = logged_call(creator, 1);
  // The on-init left kSpoiled in r3, so this answer must come from the object kept since the first
  // call.
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink, kOnInit, kSetupProc}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 0x20);
  const auto link = f.calls_to(kGxLink).at(0);
  EXPECT_EQ(std::vector<u32>({link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
            (std::vector<u32>{kGObj, kDisplay, 3, 0}));
  EXPECT_EQ(f.calls_to(kOnInit).at(0).arg(3), kGObj);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(std::vector<u32>({proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{kGObj, kProcess, 4}));
  EXPECT_EQ(seen_callback3, kCallback3);
  std::vector<std::string> ground_stores;
  // Keeps the stores whose address text starts with 806100, that is 0x80610000 to 0x806100FF, and
  // so drops the stack traffic. What remains shows the two clears and then the callback, in order.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("806100", 0) == 0) ground_stores.push_back(s);
  EXPECT_EQ(ground_stores, (std::vector<std::string>{"80610008: 00000000", "8061000C: 00000000",
                                                     "8061001C: 80720000"}));
}

TEST_P(TargetTestTemplate, CreatorReadsEachEntryWordAtItsStep) {
  const u32 e = u.callbacks + 40;
  entry(2, kOnInit, 0, kProcess, kCallback3, 0);
  f.stub(0x80740000);
  // The display link changes the on-init and callback 3; the on-init
  // changes the process.
  f.stub(kGxLink, [e](rt::Cpu& c) {
    rt::write32(c, e + 0x00, 0x80740000);
    rt::write32(c, e + 0x0C, 0x80760000);
  });
  f.stub(0x80740000, [e](rt::Cpu& c) { rt::write32(c, e + 0x08, 0x80750000); });
  // The stubs rewrite the entry while the creator is working on it. The changed on-init and
  // callback 3 count because they are read after the display link, and the changed process because
  // it is read after the on-init. A creator that copied the entry at the start would fail all
  // three checks.
  EXPECT_EQ(call(creator, 2), kGObj);
  EXPECT_EQ(word(kGround + 0x1C), 0x80760000u);
  EXPECT_TRUE(f.calls_to(kOnInit).empty());
  EXPECT_EQ(f.calls_to(0x80740000).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x80750000u);
}

TEST_P(TargetTestTemplate, CreatorCallsTheOnInitWithItsLowBitsCleared) {
  // The branch drops the two lowest address bits, so 1, 2 and 3 must each arrive at kOnInit
  // itself.
  for (const u32 low : {1u, 2u, 3u}) {
    entry(0, kOnInit + low, 0, 0, 0, 0);
    call(creator, 0);
    EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink, kOnInit})) << low;
  }
}

TEST_P(TargetTestTemplate, CreatorOfAnEntryWithOnlyCallbackOneAndFlagsOnlyLinks) {
  entry(0, 0, 0x80730000, 0, 0, 0xFFFFFFFF);
  f.set_u32(kGround + 0x08, 0xAAAAAAAA);
  f.set_u32(kGround + 0x0C, 0xBBBBBBBB);
  f.set_u32(kGround + 0x1C, 0xCCCCCCCC);
  EXPECT_EQ(call(creator, 0), kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink}));
  // The words at +0x08 and +0x0C are cleared whatever the entry holds. The word at +0x1C is
  // written only for a nonzero callback 3, so its old value stays.
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(word(kGround + 0x1C), 0xCCCCCCCCu);
}

// The set-up with the unit's own creator: every object made through its
// table entry, in order, before the stage core is asked.
TEST_P(TargetTestTemplate, SetUpRunsTheCreatorForTheThreeObjects) {
  // Collects the index on each object lookup, which shows the order the objects are made in with
  // the real creator running.
  std::vector<u32> made;
  f.stub(kStageGObj, [&](rt::Cpu& c) {
    made.push_back(c.regs.gpr[3]);
    c.regs.gpr[3] = kGObj;
  });
  for (u32 index = 0; index < 3; ++index) {
    entry(index, kOnInit + 0x100 * index, 0, 0, 0, 0);
    f.stub(kOnInit + 0x100 * index);
  }
  call(set_up, 0);
  EXPECT_EQ(made, (std::vector<u32>{0, 1, 2}));
  // Each object takes a lookup, a link and its own on-init, so nine calls come before the four to
  // the stage core. No process is registered, because the entries leave it zero.
  std::vector<u32> expected = {kStageGObj, kGxLink,       kOnInit,     kStageGObj, kGxLink,     kOnInit + 0x100,
                               kStageGObj, kGxLink,       kOnInit + 0x200, kCameraBounds, kBlastZones, kTargets,
                               kPlacedItems};
  if (u.parameter_global != 0) expected.insert(expected.begin(), kParam);
  EXPECT_EQ(targets(), expected);
}

// ---- the shared map-object functions ----

TEST_P(TargetTestTemplate, AnimationOnInitPassesTheIndexWord) {
  const u32 init = stage_target_test_units::address_of(u, Role::object0_init);
  // The index must pass through as a whole word, so two values have the top bit set.
  for (const u32 index : {0u, 2u, 0x80000001u, 0xFFFFFFFFu}) {
    f.set_u32(kGround + 0x14, index);
    call(init, kGObj);
    ASSERT_EQ(targets(), (std::vector<u32>{kAnim}));
    const auto anim = f.calls()[0];
    EXPECT_EQ(std::vector<u32>({anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, index, 0}));
    EXPECT_EQ(anim.sp, testing::kStackTop - 0x08);
  }
}

TEST_P(TargetTestTemplate, CollisionOnInitsReadTheIndexAgainForTheAnimation) {
  std::vector<Role> inits = {Role::object1_init};
  // grtbellun and grtduorask are left out here because their object 2 has an on-init of its own,
  // with different calls.
  if (u.layout != Layout::bellun && u.layout != Layout::duorask) inits.push_back(Role::object2_init);
  // Changes the index during the collision call. The collision must then see 0x11 and the
  // animation 0x80000022, which holds only if the word is loaded afresh for the second call.
  f.stub(kInitColl, [](rt::Cpu& c) {
    rt::write32(c, kGround + 0x14, 0x80000022);
    c.regs.gpr[3] = kSpoiled;
  });
  for (const Role role : inits) {
    // Puts the index back, because the stub changed it in the previous round.
    f.set_u32(kGround + 0x14, 0x11);
    call(stage_target_test_units::address_of(u, role), kGObj);
    EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kAnim}));
    const auto coll = f.calls()[0], anim = f.calls()[1];
    EXPECT_EQ(std::vector<u32>({coll.arg(3), coll.arg(4)}), (std::vector<u32>{kRoot, 0x11}));
    EXPECT_EQ(std::vector<u32>({anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 0x80000022, 0}));
    EXPECT_EQ(coll.sp, testing::kStackTop - 0x20);
    EXPECT_EQ(anim.sp, testing::kStackTop - 0x20);
  }
}

TEST_P(TargetTestTemplate, ObjectProcessesUpdateTheCollisionOfTheirObject) {
  call(stage_target_test_units::address_of(u, Role::object1_process), kGObj);
  ASSERT_EQ(targets(), (std::vector<u32>{kUpdateColl}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 0x08);
  if (u.layout == Layout::fennow) return;  // its own process
  // The list update first, with r3 as it came; then the collision of the
  // object kept across it.
  call(stage_target_test_units::address_of(u, Role::object2_process), kGObj);
  ASSERT_EQ(targets(), (std::vector<u32>{kList, kUpdateColl}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 0x18);
  EXPECT_EQ(f.calls()[1].sp, testing::kStackTop - 0x18);
}

TEST_P(TargetTestTemplate, StartStepStartsTheGeneratorWithZero) {
  // Passes a nonzero r3, so the zero the generator receives must be set by the start step itself.
  call(stage_target_test_units::address_of(u, Role::stage_start), 0x12345678);
  ASSERT_EQ(targets(), (std::vector<u32>{kGenerator}));
  EXPECT_EQ(f.calls()[0].arg(3), 0u);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 0x08);
}

TEST_P(TargetTestTemplate, PlainCallbacksTouchNothing) {
  f.set_u32(kGround + 0x14, 3);
  for (const Role role : {Role::demo, Role::load, Role::object0_process, Role::object0_callback3,
                          Role::object2_callback3, Role::object1_callback3}) {
    const mem::WriteLog log = logged_call(stage_target_test_units::address_of(u, role), kGObj);
    // r3 comes back as it went in, so these callbacks neither answer nor disturb their argument.
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  std::vector<Role> zeros = {Role::query, Role::object0_callback1, Role::object2_callback1, Role::object1_callback1};
  // Where a unit keeps a parameter block the touch line has logic of its own, so only units
  // without one must answer a plain zero.
  if (u.parameter_global == 0) zeros.push_back(Role::touch_line);
  for (const Role role : zeros) {
    const mem::WriteLog log = logged_call(stage_target_test_units::address_of(u, role), 0x55);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(call(stage_target_test_units::address_of(u, Role::shadow), 0x55), 1u);
  EXPECT_TRUE(f.calls().empty());
}

// Uses the unit's name as the test suffix, so a failure names its unit. GoogleTest needs these
// suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Units, TargetTestTemplate, ::testing::ValuesIn(stage_target_test_units::kUnits),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage_target_test_template_test
}  // namespace korv::game::stage_target_test_template_test
