// The second boss's small state callbacks, family by family, on the port
// fixture: every member run through its ends (animation over or not, human or
// computer slot, target reached or not) with the arguments it hands on.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_state_callback_families_test {
namespace skarrum_state_callback_families_test {
namespace {

// The object points to the fighter, the fighter to its kind data and the kind data to the
// attributes. The constructor below writes these three links.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;

constexpr u32 kSlotType = 0x8003241C, kChange = 0x800693AC, kPrime = 0x8006EBA4, kRemaining = 0x8006F238,
              kRootMotion = 0x80085134, kEmptyHook = 0x8015BD20, kApproach = 0x8015BE40, kRest = 0x8015BC88;

// These units hold the functions that the tests call by address. A new address from another unit
// needs its unit added here as well.
const char* const kUnits[] = {
    "vantor/ft/kinds/ftSkarrum/ftskarrum",          "vantor/ft/kinds/ftSkarrum/ftskarrumwait10",
    "vantor/ft/kinds/ftSkarrum/ftskarrumentry",     "vantor/ft/kinds/ftSkarrum/ftskarrumdamage0",
    "vantor/ft/kinds/ftSkarrum/ftskarrumsweep",     "vantor/ft/kinds/ftSkarrum/ftskarrumsweepwait",
    "vantor/ft/kinds/ftSkarrum/ftskarrumwalk",      "vantor/ft/kinds/ftSkarrum/ftskarrumdrill",
    "vantor/ft/kinds/ftSkarrum/ftskarrumrockcrush0", "vantor/ft/kinds/ftSkarrum/ftskarrumrockcrush1",
    "vantor/ft/kinds/ftSkarrum/ftskarrumpoke",      "vantor/ft/kinds/ftSkarrum/ftskarrumfingerbeam0",
    "vantor/ft/kinds/ftSkarrum/ftskarrumfingerbeam",
};

// Gives the raw word of a float, so values can be written with integer stores and compared bit for
// bit.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Covers 0x100 bytes below the stack top and 0x10 above it, since a PowerPC function saves its
// link register in its caller's frame. A store from a frame deeper than 0x100 bytes would be
// reported as an ordinary store.
bool on_stack(u32 addr) { return addr >= testing::kStackTop - 0x100 && addr < testing::kStackTop + 0x10; }

// Shared fixture: callees are replaced by stubs, and a test steers the two queries by setting
// slot_type or frames_left before it calls run().
struct SkarrumFamilies : ::testing::Test {
  SkarrumFamilies() {
    for (const char* unit : kUnits) f.register_unit(unit);
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    for (const u32 c : {kChange, kPrime, kRootMotion, kEmptyHook, kApproach}) f.stub(c);
    // The stub reads the member at the moment of the call, so a test can change the answer between
    // runs without installing the stub again.
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(kRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
  }
  // Calls `function` once and gives the stores it made outside its own frame.
  std::vector<std::string> run(u32 function, const std::vector<u32>& sites) {
    // An empty site list means the function is expected to make no calls, so there is nothing to
    // plant.
    if (!sites.empty()) plant_calls(f, function, sites);
    f.clear_calls();
    // Set again for each run, because r3 also carries return values and the query stubs overwrite
    // it.
    f.cpu().regs.gpr[3] = kGObj;
    std::vector<std::string> out;
    // Each store text begins with its address in hex, ended by a colon. That part is parsed in
    // base 16, and stores to the stack window are dropped, so saved registers don't count as
    // changes to the game's data.
    for (const auto& t : testing::store_texts(f.call(function)))
      if (!on_stack(u32(std::stoul(t.substr(0, t.find(':')), nullptr, 16)))) out.push_back(t);
    // Each run through this helper also checks that the function gave back its stack frame.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return out;
  }
  // Lists the callees in call order, so one comparison covers which calls were made, how many and
  // in what order.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
  u32 slot_type = 1, frames_left = 0;
};

TEST_F(SkarrumFamilies, AnimationEndCallbacksPassOnOnceTheAnimationIsOver) {
  struct Row {
    u32 function, next;
  };
  // Most callbacks go on to kRest, but the last two rows lead to functions of their own. Each
  // successor is stubbed in the loop, so the test sees the hand-over and not what the next state
  // does.
  const Row rows[] = {
      {0x80156FDC, kRest},       {0x801573C8, kRest}, {0x801574B8, kRest},       {0x80157844, kRest},
      {0x80157BAC, kRest},       {0x80157CB0, kRest}, {0x80157F48, kRest},       {0x801581A4, kRest},
      {0x8015870C, kRest},       {0x80158814, kRest}, {0x80158FB4, kRest},       {0x801575A8, 0x8015764C},
      {0x80158340, 0x801583E4},
  };
  for (const Row& row : rows) {
    f.stub(row.next);
    // The two values with the top bit set are negative as signed numbers. A test for "zero or
    // less" would end the animation on them, while the callbacks must go on at exactly zero.
    for (const u32 frames : {0u, 1u, 0x80000000u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(::testing::Message() << std::hex << row.function << " frames " << frames);
      frames_left = frames;
      const auto stores = run(row.function, {kRemaining, row.next});
      EXPECT_TRUE(stores.empty());
      if (frames == 0) {
        // The assertion stops the test when the list differs, so reading the second call below
        // can't run past the end.
        ASSERT_EQ(targets(), (std::vector<u32>{kRemaining, row.next}));
        EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      } else {
        EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
      }
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    }
  }
}

TEST_F(SkarrumFamilies, PhysicsCallbacksOnlyApplyTheAnimationMotion) {
  for (const u32 function : {0x80156AB4u, 0x8015705Cu, 0x8015714Cu, 0x80157404u, 0x80157538u, 0x80157628u,
                             0x801578C4u, 0x801579D0u, 0x80157C2Cu, 0x801583C0u, 0x80158510u, 0x8015878Cu,
                             0x80158894u, 0x80158F10u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    const auto stores = run(function, {kRootMotion});
    EXPECT_TRUE(stores.empty());
    // The list must hold this one call, so a callback that also steered or tested the animation
    // would fail.
    ASSERT_EQ(targets(), (std::vector<u32>{kRootMotion}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  }
}

TEST_F(SkarrumFamilies, InputCallbacksCallTheHookOnlyForAHumanSlot) {
  // The slot byte has its top bit set, so sign extension would turn the argument into 0xFFFFFF86.
  f.set_u8(kFp + 0x0C, 0x86);
  for (const u32 function : {0x80156A70u, 0x80157018u, 0x80157108u, 0x801572D4u, 0x80157424u, 0x801574F4u,
                             0x801575E4u, 0x80157724u, 0x80157880u, 0x8015798Cu, 0x80157ABCu, 0x80157BE8u,
                             0x80157CECu, 0x80157F84u, 0x801581E0u, 0x8015837Cu, 0x801584CCu, 0x80158748u,
                             0x80158850u, 0x80158C44u, 0x80158ECCu, 0x80158FF0u, 0x801591C0u}) {
    // Type 0x100 has a zero low byte. A hook that cut the answer down to a byte would take it for
    // type 0 and call the empty function.
    for (const u32 type : {0u, 1u, 4u, 0x100u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << function << " type " << type);
      slot_type = type;
      const auto stores = run(function, {kSlotType, kEmptyHook});
      EXPECT_TRUE(stores.empty());
      EXPECT_EQ(f.calls().at(0).arg(3), 0x86u);
      if (type == 0) {
        ASSERT_EQ(targets(), (std::vector<u32>{kSlotType, kEmptyHook}));
        EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      } else {
        EXPECT_EQ(targets(), (std::vector<u32>{kSlotType}));
      }
    }
  }
}

TEST_F(SkarrumFamilies, EmptyCallbacksDoNothing) {
  for (const u32 function : {0x80155E18u, 0x80156014u, 0x80156AD4u, 0x8015707Cu, 0x8015716Cu, 0x80157378u,
                             0x80157468u, 0x80157558u, 0x80157648u, 0x801578E4u, 0x801579F0u, 0x80157B54u,
                             0x80157C4Cu, 0x80157DF4u, 0x80158140u, 0x801582D4u, 0x801583E0u, 0x80158530u,
                             0x801587ACu, 0x801588B4u, 0x80158DF8u, 0x80158F30u, 0x80159094u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    // The call goes straight to the port and not through run(), so stores to the stack are not
    // filtered out. Even a saved register would fail the next check.
    const auto log = f.call(function);
    EXPECT_TRUE(testing::store_texts(log).empty());
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(SkarrumFamilies, PlainEntriesEnterTheirStateAndTouchNoField) {
  struct Row {
    u32 function, state;
  };
  // Each entry differs from the others just in its state number. The remaining arguments are the
  // same for all six and are checked once in the loop.
  const Row rows[] = {{0x801578E8, 351}, {0x801579F4, 352}, {0x8015755C, 348},
                      {0x801577F8, 350}, {0x8015746C, 347}, {0x8015737C, 346}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    const auto stores = run(row.function, {kChange, kPrime});
    EXPECT_TRUE(stores.empty());
    // The state change has to come first, and the second call is made on the same object
    // afterwards.
    ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
    const auto change = f.calls()[0];
    EXPECT_EQ(change.arg(3), kGObj);
    EXPECT_EQ(change.arg(4), row.state);
    EXPECT_EQ(change.arg(5), 0u);
    EXPECT_EQ(change.arg(6), 0u);
    EXPECT_EQ(change.farg(1), 0.0);
    // The middle float is 1.0 between two zeros, so a shifted or swapped argument shows.
    EXPECT_EQ(change.farg(2), 1.0);
    EXPECT_EQ(change.farg(3), 0.0);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  }
}

TEST_F(SkarrumFamilies, StopAtTargetZeroesTheVelocityOnlyOnArrival) {
  constexpr u32 kStop = 0x80159264;
  struct Row {
    f32 remaining;
    bool stops;
  };
  // Arrival means equal to zero, which includes negative zero. The denormal 1.0e-40 is still a
  // distance, and flushing it to zero would stop the boss early. NaN equals nothing, and -1.0
  // shows that the test is not "zero or less".
  const Row rows[] = {{0.0f, true},
                      {-0.0f, true},
                      {1.0e-40f, false},
                      {std::numeric_limits<f32>::quiet_NaN(), false},
                      {-1.0f, false},
                      {0.5f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.remaining);
    f.set_f32(kFp + 0x2358, row.remaining);
    // Loads 3, 4 and 5 again for every row, because a row that stops leaves zeros behind and the
    // next one could not tell whether anything was cleared.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kFp + 0x80 + 4 * i, 3.0f + f32(i));
    const auto stores = run(kStop, {});
    EXPECT_TRUE(f.calls().empty());
    if (row.stops) {
      // Formats an address as eight upper-case hex digits, the way it stands in a store text; kFp
      // + 0x88 gives 80610088.
      const auto text = [](u32 addr) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%08X", addr);
        return std::string(buf);
      };
      // Exactly three stores are allowed, and the indexed checks below depend on that count.
      ASSERT_EQ(stores.size(), 3u);
      // Depth first, then vertical, then horizontal.
      EXPECT_NE(stores[0].find(text(kFp + 0x88)), std::string::npos) << stores[0];
      EXPECT_NE(stores[1].find(text(kFp + 0x84)), std::string::npos) << stores[1];
      EXPECT_NE(stores[2].find(text(kFp + 0x80)), std::string::npos) << stores[2];
      // Compared as raw words, so a negative zero (0x80000000) would not pass for a cleared
      // velocity.
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x80 + 4 * i), 0u);
    } else {
      EXPECT_TRUE(stores.empty());
      // The old words must survive bit for bit, for example 3.0 in the first component.
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(f.cpu(), kFp + 0x80 + 4 * i), bits(3.0f + f32(i)));
    }
  }
}

TEST_F(SkarrumFamilies, ApproachPhysicsReadsRadiusAndFactorAfterTheMotion) {
  f.set_f32(kAttrs + 0x10, 0.25f);
  f.set_f32(kAttrs + 0x14, 7.0f);
  // The motion step changes the block: the approach must see the new values.
  f.stub(kRootMotion, [](rt::Cpu& c) {
    rt::write32(c, kAttrs + 0x10, bits(0.125f));
    rt::write32(c, kAttrs + 0x14, bits(9.5f));
  });
  for (const u32 function : {0x80157318u, 0x80159034u, 0x80159204u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    // The stub has left 0.125 and 9.5 behind from the previous function. Without this reset, a
    // later function that read the attributes too early would still see the expected values.
    f.set_f32(kAttrs + 0x10, 0.25f);
    f.set_f32(kAttrs + 0x14, 7.0f);
    run(function, {kRootMotion, kApproach});
    ASSERT_EQ(targets(), (std::vector<u32>{kRootMotion, kApproach}));
    const auto approach = f.calls()[1];
    EXPECT_EQ(approach.arg(3), kGObj);
    EXPECT_EQ(approach.arg(4), kFp + 0x234C);
    // The offset goes over as an address and not as a value. It is the same word that the stop
    // test above reads as the remaining distance.
    EXPECT_EQ(approach.arg(5), kFp + 0x2358);
    // The value at 0x14 is the first float argument and the one at 0x10 the second, the reverse of
    // their order in memory.
    EXPECT_EQ(approach.farg(1), 9.5);
    EXPECT_EQ(approach.farg(2), 0.125);
  }
}

}  // namespace
}  // namespace skarrum_state_callback_families_test
}  // namespace korv::game::skarrum_state_callback_families_test
