// The freezing block on the port fixture: the creatures' spawn (descriptor,
// saved registers, the deceleration handed on unrounded), push, release,
// position and carry functions, the owner notices and their order, the
// slide's branches and the push's decay with their values, the collision
// callbacks' state changes, wall turn, tilt with its joint checks and call
// sites, and the thrown contact test run with the item core's own contact
// step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::item_freezing_block_test {
namespace item_freezing_block_test {
namespace {

// kNewGObj differs from kGObj so that the spawn's return value and onward arguments can be told
// from its input. kOtherJoint is where the GObj is pointed halfway through a collision step.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80640000,
              kCommonAttrs = 0x80650000, kCommon = 0x80660000, kOwner = 0x80670000, kOwnerItem = 0x80671000,
              kPoint = 0x80680000, kNewGObj = 0x80690000, kOtherJoint = 0x806A0000;

constexpr u32 kSpawnItem = 0x80268B18, kEnterState = 0x80268E5C, kRemove = 0x8026A8EC, kOnFloor = 0x8026B390,
              kOffFloor = 0x8026B3A8, kDropRef = 0x8026B894, kGroundStep = 0x8026D62C, kAirContacts = 0x8026DAA8,
              kAirStep = 0x8026E414, kGravity = 0x80272860, kReverse = 0x80273030, kShieldBounce = 0x80273078,
              kStop = 0x80273454, kTimer = 0x80275158, kReseat = 0x80276100, kGrounded = 0x802762B0,
              kNormal = 0x80276408, kSlopeAngle = 0x8027649C, kTellOwner = 0x802E37A4, kDirty = 0x803732E8,
              kAssert = 0x80388220;

// Entry addresses of the block's functions. Some tests also stub a few of these, to see the
// arguments one of them passes to another.
constexpr u32 kSpawn = 0x8028EB88, kPush = 0x8028EC98, kLetGo = 0x8028ECE0, kPosition = 0x8028ECF0,
              kDestroyed = 0x8028ED10, kSpawned = 0x8028ED50, kSlide = 0x8028EDBC, kStartSliding = 0x8028EF34,
              kSlidePhys = 0x8028EF90, kSlideColl = 0x8028EFB0, kStartFalling = 0x8028F1D8, kFallPhys = 0x8028F208,
              kFallColl = 0x8028F238, kPickedUp = 0x8028F2B4, kDropped = 0x8028F318, kThrown = 0x8028F340,
              kThrownPhys = 0x8028F368, kThrownColl = 0x8028F398, kReflected = 0x8028F3EC, kShieldBounced = 0x8028F40C,
              kStartPushed = 0x8028F434, kPushPhys = 0x8028F4B4, kPushColl = 0x8028F560, kStartResting = 0x8028F7C8,
              kRestPhys = 0x8028F830, kRestColl = 0x8028F834, kEvtUnk = 0x8028F8C4, kCarry = 0x8028F8E4,
              kPutDown = 0x8028F968, kRemoveBlock = 0x8028F9B8;

// Record offsets in bytes. kVel and kPos are the x of three consecutive floats, and the normal's
// three floats are named one by one.
constexpr u32 kFacing = 0x2C, kVel = 0x40, kPos = 0x4C, kAirborne = 0xC0, kContacts = 0x4AC, kSpeed = 0xDD4,
              kNormalX = 0xDD8, kNormalY = 0xDDC, kNormalZ = 0xDE0, kPushSpeed = 0xDE4, kDecel = 0xDE8,
              kRestFrames = 0xDEC, kBlockOwner = 0xDF0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing bit patterns tells 0.0 from -0.0 and lets a NaN equal itself, neither of which a float
// comparison does.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u64 bits64(f64 v) { return std::bit_cast<u64>(v); }

// Shared setup for the block's tests. Effects attached to stubs stand in for what a callee would
// do to the record, and they also let a test look at the record at the moment of the call.
struct FreezingBlock : ::testing::Test {
  FreezingBlock() {
    f.register_unit("vantor/it/kinds/itfreeze");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_u32(kOwner + 0x2C, kOwnerItem);
    f.set_f32(kAttrs + 0x04, 0.5f);   // minimum speed
    f.set_f32(kAttrs + 0x08, 2.0f);   // maximum speed
    f.set_f32(kAttrs + 0x0C, 0.75f);  // slope pull
    f.set_f32(kAttrs + 0x10, 0.25f);  // flat slow-down
    f.set_f32(kItem + kFacing, 1.0f);
    // A y of 0.5 makes the slide's velocity differ from its speed, so a missing multiplication
    // shows. The z has a value of its own to reveal a stray write.
    f.set_f32(kItem + kNormalY, 0.5f);
    f.set_f32(kItem + kNormalZ, -0.125f);
    // Every callee is stubbed once; a test gives it an effect through `effects`.
    for (const u32 s : {kEnterState, kRemove, kOnFloor, kOffFloor, kDropRef, kGroundStep, kAirStep, kGravity, kStop,
                        kTimer, kReseat, kGrounded, kNormal, kTellOwner, kDirty, kAssert})
      f.stub(s, [this, s](rt::Cpu& c) {
        // Looking up an unknown key creates an empty function, which tests false, so a callee
        // without an effect does nothing. Assigning nullptr switches an effect off again.
        if (effects[s]) effects[s](c);
      });
    f.stub(kSpawnItem, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    // Fills both halves of the paired float register with the answer.
    f.stub(kSlopeAngle, [this](rt::Cpu& c) { c.regs.fpr[1] = {angle, angle}; });
    f.stub(kAirContacts, [this](rt::Cpu& c) { c.regs.gpr[3] = contacts_answer; });
    // Arbitrary distinct answers, so that a caller passing the result on can be told from one
    // returning a fixed value.
    f.stub(kReverse, [](rt::Cpu& c) { c.regs.gpr[3] = 0x13572468; });
    f.stub(kShieldBounce, [](rt::Cpu& c) { c.regs.gpr[3] = 0x24681357; });
  }
  u32 run(u32 fn) { return item_smoke::run(f, fn, kGObj); }
  // Runs a function and returns its memory writes as text in the order they happened. Stack writes
  // are included, so even a function that changes no record shows an entry if it opens a frame.
  std::vector<std::string> stores(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    return testing::store_texts(f.call(fn));
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  std::vector<u32> states() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  // One logged word as address and value, eight hex digits each. Halfword and byte stores have
  // fewer value digits and are written out by hand where they are expected.
  static std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }
  // The store that opens a frame: the old stack pointer is written at the new, lower one. The
  // frame size is therefore part of what a test checks.
  static std::string back_chain(u32 frame) { return store(testing::kStackTop - frame, testing::kStackTop); }
  testing::PortFixture f;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
  u32 created = kNewGObj;
  f64 angle = 0.25;
  u32 contacts_answer = 0;
};

TEST_F(FreezingBlock, SpawnFillsTheDescriptorFromTheOwnerOrThePoint) {
  // Names the calls the function makes, in order of their sites. As the checks on lr show, site i,
  // counted from 0, returns to the function's address + 4 * (i + 1).
  item_smoke::plant(f, kSpawn, {kSpawnItem, kSpawned, kStartPushed});
  // Both are the block's own functions; stubbed, they show the arguments the spawn hands them and
  // leave the records alone.
  f.stub(kSpawned);
  f.stub(kStartPushed);
  f.set_u32(0x804DCA70, 0x3E4CCCCD);  // the velocity constant: not a zero the port could fold
  for (u32 axis = 0; axis < 3; ++axis) {
    f.set_f32(kPoint + 4 * axis, 10.0f + f32(axis));
    f.set_f32(kOwnerItem + kPos + 4 * axis, -5.0f - f32(axis));
  }
  // Nothing is written at this owner's 0x2C, the word that leads to a record, so the spawn has to
  // fall back to the point.
  constexpr u32 kOwnerWithoutRecord = 0x80672000;
  struct Case {
    const char* what;
    u32 owner;
    f32 x;  // the descriptor's position x
  };
  const Case cases[] = {
      {"no owner", 0, 10.0f},
      {"an owner's position", kOwner, -5.0f},
      {"an owner without a record", kOwnerWithoutRecord, 10.0f},
  };
  constexpr u32 kFrame = testing::kStackTop - 120, kDesc = kFrame + 28;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // The byte is kDesc + 0x44, since 28 + 0x44 = 96. Only the top bit gets set: 0x35 becomes
    // 0xB5.
    f.set_u8(kFrame + 96, 0x35);  // the flag byte keeps its other bits
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = k.owner;
    c.regs.gpr[4] = kPoint;
    c.regs.fpr[1] = {0.1, 0.1};  // facing: the float store cuts it to single
    c.regs.fpr[2] = {-0.1, -0.1};
    // f31, r30 and r31 belong to the caller under the PowerPC calling convention. A third has no
    // exact single, so saving it at less than 64 bits would show.
    c.regs.fpr[31] = {1.0 / 3.0, 1.0 / 3.0};
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
    const std::vector<std::string> log = testing::store_texts(f.call(kSpawn));
    EXPECT_EQ(c.regs.gpr[3], kNewGObj);

    // The descriptor's stores, in the order of its steps.
    std::vector<std::string> desc_stores;
    for (const std::string& s : log) {
      const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      // Keeps the stores that fall inside the descriptor's 0x48 bytes and drops those for the rest
      // of the frame, which are checked separately below.
      if (addr >= kDesc && addr < kDesc + 0x48) desc_stores.push_back(s);
    }
    // The expected x doubles as the marker for the source: 10 goes with the point's 11 and 12, -5
    // with the owner's -6 and -7.
    const u32 px = bits(k.x), py = bits(k.x == 10.0f ? 11.0f : -6.0f), pz = bits(k.x == 10.0f ? 12.0f : -7.0f);
    // The order counts as well as the values. The point is copied to 0x20 first, then the position
    // is chosen for 0x14, and the velocity is filled from z down to x. The facing reads
    // 0x3DCCCCCC, because rounding 0.1 would have ended in CD.
    EXPECT_EQ(
        desc_stores,
        (std::vector<std::string>{
            store(kDesc + 0x08, 17), store(kDesc + 0x20, bits(10.0f)), store(kDesc + 0x24, bits(11.0f)),
            store(kDesc + 0x28, bits(12.0f)), store(kDesc + 0x14, px), store(kDesc + 0x18, py), store(kDesc + 0x1C, pz),
            store(kDesc + 0x38, 0x3DCCCCCC), fmt::format("{:08X}: 0000", kDesc + 0x3C), store(kDesc + 0x34, 0x3E4CCCCD),
            store(kDesc + 0x30, 0x3E4CCCCD), store(kDesc + 0x2C, 0x3E4CCCCD), store(kDesc + 0x00, 0),
            store(kDesc + 0x04, 0), fmt::format("{:08X}: B5", kDesc + 0x44), store(kDesc + 0x40, 0)}));
    // The saved registers in the frame, and put back.
    EXPECT_EQ(w(testing::kStackTop + 4), testing::kReturnAddress);
    // The saves fill the top of the 120-byte frame: f31 takes bytes 112 to 119, r31 108 and r30
    // 104.
    EXPECT_EQ(rt::read64(c, kFrame + 112), bits64(1.0 / 3.0));
    EXPECT_EQ(w(kFrame + 108), 0x31313131u);
    EXPECT_EQ(w(kFrame + 104), 0x30303030u);
    EXPECT_EQ(bits64(c.regs.fpr[31].ps0), bits64(1.0 / 3.0));
    EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);

    // The order is fixed: the spawned function clears the owner, so the push that stores it must
    // come after. The assertion also guards the indexing that follows.
    ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawnItem, kSpawned, kStartPushed}));
    EXPECT_EQ(f.calls()[0].arg(3), kDesc);
    EXPECT_EQ(f.calls()[1].arg(3), kNewGObj);
    const testing::StubCall& push = f.calls()[2];
    EXPECT_EQ(push.arg(3), kNewGObj);
    EXPECT_EQ(push.arg(4), k.owner);
    EXPECT_EQ(bits64(push.farg(1)), bits64(-0.1));  // the double itself, not rounded to single
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls()[i].lr, kSpawn + 4 * (i + 1));
  }
  // Nothing created: 0, and nothing more is called.
  f.clear_calls();
  // A valid owner is passed this time, so the early return depends on the failed creation alone.
  created = 0;
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPoint;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kSpawnItem});
}

TEST_F(FreezingBlock, PushStoresTheSpeedAndStartsTheTimerFromTheUnsignedCount) {
  item_smoke::plant(f, kPush, {kTimer});
  struct Case {
    u32 frames;
    f64 timer;
  };
  // 0x01000001 is 16777217, halfway between the singles 16777216 and 16777218, and goes to the
  // even one. 0x01000003 is 16777219 and goes up to 16777220. The last two rows would come out
  // negative if the count were read as signed.
  const Case cases[] = {
      {0, 0.0},
      {30, 30.0},
      {0x01000001, 16777216.0},  // nearest single, ties to even
      {0x01000003, 16777220.0},
      {0x80000001, 2147483648.0},
      {0xFFFFFFFF, 4294967296.0},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kCommon + 0x30, k.frames);
    u32 speed_at_call = 0;
    // Reads the field from inside the timer call, which proves that the speed is stored before the
    // timer starts.
    effects[kTimer] = [&](rt::Cpu&) { speed_at_call = w(kItem + kPushSpeed); };
    f.cpu().regs.fpr[1] = {0.1, 0.1};
    run(kPush);
    // The count above is rounded to the nearest single, while this store drops the extra bits. The
    // two must not be swapped: rounding 0.1 would give 0x3DCCCCCD.
    EXPECT_EQ(speed_at_call, 0x3DCCCCCCu) << k.frames;  // stored as the guest's float store does: cut
    const testing::StubCall timer = f.calls_to(kTimer).at(0);
    EXPECT_EQ(timer.farg(1), k.timer) << std::hex << k.frames;
    EXPECT_EQ(timer.arg(3), kGObj);
    EXPECT_EQ(timer.lr, kPush + 4);
  }
}

TEST_F(FreezingBlock, LetGoAndPositionAndTheOwnerNotices) {
  f.set_u32(kItem + kBlockOwner, kOwner);
  f.cpu().regs.gpr[4] = 0x4444;
  // One store and nothing else, not even a frame. The owner is not notified on this path, because
  // it is the owner's side that lets go.
  EXPECT_EQ(stores(kLetGo), std::vector<std::string>{store(kItem + kBlockOwner, 0)});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);

  // These words are tiny negative subnormals that differ in their last bits, so the copy has to
  // keep every bit of all three axes.
  for (u32 axis = 0; axis < 3; ++axis) f.set_u32(kItem + kPos + 4 * axis, 0x80000001u + axis);
  f.cpu().regs.gpr[4] = kPoint;
  EXPECT_EQ(stores(kPosition), (std::vector<std::string>{store(kPoint, 0x80000001), store(kPoint + 4, 0x80000002),
                                                         store(kPoint + 8, 0x80000003)}));
  EXPECT_EQ(f.cpu().regs.gpr[3], kItem);  // the record, not the GObj

  // Told first, forgotten after: the owner word is still set when told.
  item_smoke::plant(f, kDestroyed, {kTellOwner});
  item_smoke::plant(f, kPickedUp, {kTellOwner, kEnterState});
  for (const u32 fn : {kDestroyed, kPickedUp}) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    f.clear_calls();
    f.set_u32(kItem + kBlockOwner, kOwner);
    u32 owner_when_told = 0;
    // Takes the owner field as it stands during the notice. Clearing it first would leave 0 here.
    effects[kTellOwner] = [&](rt::Cpu&) { owner_when_told = w(kItem + kBlockOwner); };
    run(fn);
    EXPECT_EQ(owner_when_told, kOwner);
    EXPECT_EQ(f.calls_to(kTellOwner).at(0).arg(3), kOwner);
    // The notice is the first call site in both functions, so the picked-up state is entered after
    // the owner was told.
    EXPECT_EQ(f.calls_to(kTellOwner).at(0).lr, fn + 4);
    EXPECT_EQ(w(kItem + kBlockOwner), 0u);
    EXPECT_EQ(states(), fn == kPickedUp ? std::vector<u32>{0x0202} : std::vector<u32>{});
    // Without an owner: no notice and no store but the frame's.
    f.clear_calls();
    const std::vector<std::string> log = stores(fn);
    EXPECT_TRUE(f.calls_to(kTellOwner).empty());
    // The one store left is the frame's; the owner field is not rewritten when it is already 0.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(states(), fn == kPickedUp ? std::vector<u32>{0x0202} : std::vector<u32>{});
  }
}

TEST_F(FreezingBlock, SpawnedFacesTheCentreResetsAndFalls) {
  struct Case {
    u32 x;
    f32 facing;
  };
  // Positions above zero face -1.0, everything else 1.0. The smallest positive subnormal,
  // 0x00000001, still counts as above zero, while -0.0, a NaN and minus infinity (0xFF800000) do
  // not.
  const Case cases[] = {
      {bits(0.0f), 1.0f},  {0x80000000, 1.0f}, {bits(5.0f), -1.0f}, {0x00000001, -1.0f},
      {bits(-3.0f), 1.0f}, {bits(kNaN), 1.0f}, {0xFF800000, 1.0f},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kItem + kPos, k.x);
    const std::vector<std::string> log = stores(kSpawned);
    // The normal is reset to (0, 1, 0), straight up, and speed and owner are cleared. The last
    // entry is a second 8-byte frame, opened beneath the first by a nested call.
    EXPECT_EQ(log, (std::vector<std::string>{back_chain(8), store(kItem + kFacing, bits(k.facing)),
                                             store(kItem + 0xD5C, 0), store(kItem + kSpeed, 0),
                                             store(kItem + kNormalX, 0), store(kItem + kNormalY, bits(1.0f)),
                                             store(kItem + kNormalZ, 0), store(kItem + kBlockOwner, 0),
                                             store(testing::kStackTop - 16, testing::kStackTop - 8)}))
        << std::hex << k.x;
    EXPECT_EQ(states(), std::vector<u32>{0x0102});
  }
}

TEST_F(FreezingBlock, StateEntriesStopTheBlockInTheirOrder) {
  item_smoke::plant(f, kStartSliding, {kOnFloor, kEnterState});
  item_smoke::plant(f, kStartResting, {kOnFloor, kEnterState});
  item_smoke::plant(f, kStartPushed, {kOnFloor, kGrounded, kEnterState});
  // The entry copies the speed to the velocity's x unscaled: -1.25 stays -1.25 although the
  // normal's y is 0.5. The physics step is what applies that factor.
  f.set_f32(kItem + kSpeed, -1.25f);
  EXPECT_EQ(stores(kStartSliding), (std::vector<std::string>{back_chain(32), store(kItem + 0x40, bits(-1.25f)),
                                                             store(kItem + 0x48, 0), store(kItem + 0x44, 0)}));
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kOnFloor, kEnterState}));
  EXPECT_EQ(states(), std::vector<u32>{0x0002});

  f.clear_calls();
  u32 rest_at_floor_call = 0;
  // Remembers the counter as the floor call sees it. The 7 expected below means the 90 is written
  // after that call.
  effects[kOnFloor] = [&](rt::Cpu&) { rest_at_floor_call = w(kItem + kRestFrames); };
  f.set_u32(kItem + kRestFrames, 7);
  EXPECT_EQ(stores(kStartResting),
            (std::vector<std::string>{back_chain(32), store(kItem + 0x48, 0), store(kItem + 0x44, 0),
                                      store(kItem + 0x40, 0), store(kItem + kRestFrames, 90)}));
  EXPECT_EQ(rest_at_floor_call, 7u);
  EXPECT_EQ(states(), std::vector<u32>{0x0502});

  struct Pushed {
    f64 decel;
    u32 owner, stored;
  };
  // The sign bit is removed rather than the value tested and negated: -0.0 is stored as plain 0,
  // and a NaN with its sign set becomes 0x7FC00000.
  const Pushed pushed[] = {
      {-0.375, kOwner, bits(0.375f)},
      {-0.0, 0, 0},
      {0.1, kOwner, 0x3DCCCCCC},  // the float store cuts, it does not round
      {std::bit_cast<f64>(0xFFF8000000000000ull), kOwner, 0x7FC00000},
  };
  for (const Pushed& k : pushed) {
    f.clear_calls();
    // Detaches the effect from the resting check, so the floor call changes nothing in these rows.
    effects[kOnFloor] = nullptr;
    f.cpu().regs.gpr[4] = k.owner;
    f.cpu().regs.fpr[1] = {k.decel, k.decel};
    EXPECT_EQ(stores(kStartPushed),
              (std::vector<std::string>{back_chain(40), store(kItem + 0x48, 0), store(kItem + 0x44, 0),
                                        store(kItem + 0x40, 0), store(kItem + kDecel, k.stored),
                                        store(kItem + kBlockOwner, k.owner)}))
        << k.decel;
    ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kOnFloor, kGrounded, kEnterState}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    // This callee takes the record, unlike its two neighbours, which take the GObj.
    EXPECT_EQ(f.calls()[1].arg(3), kItem);  // the record
    EXPECT_EQ(f.calls()[2].arg(3), kGObj);
    EXPECT_EQ(states(), std::vector<u32>{0x0402});
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls()[i].lr, kStartPushed + 4 * (i + 1));
  }
}

TEST_F(FreezingBlock, SlideBranchesAndTheirSpeeds) {
  struct Case {
    const char* what;
    f32 normal_x, speed, facing;
    f32 new_speed, new_facing;
  };
  // With a pull of 0.75, normal x 0.5 and speed 1.0 the result is 1.0 + 0.375 = 1.375. On flat
  // floor 3.0 first slows to 2.75 and is then cut to 2.0. The minimum is tested before slowing, so
  // exactly 0.5 drops to 0.25 and stays there for that step. In each row the facing ends up with
  // the sign of the new speed.
  const Case cases[] = {
      {"slope from rest: the slope's way", 0.5f, 0.0f, -1.0f, 0.5f, 1.0f},
      {"slope from rest the other way", -0.5f, 0.0f, 1.0f, -0.5f, -1.0f},
      {"slope from a negative zero", 0.5f, -0.0f, -1.0f, 0.5f, 1.0f},
      {"slope pull, fused", 0.5f, 1.0f, 1.0f, 1.375f, 1.0f},
      {"slope pull past the maximum", 0.5f, 1.9f, 1.0f, 2.0f, 1.0f},
      {"slope pull past the negative maximum", -0.5f, -1.9f, -1.0f, -2.0f, -1.0f},
      {"slope pull turns the block", -0.5f, 0.25f, 1.0f, -0.125f, -1.0f},
      {"a normal x of exactly 0.1 is flat", 0.1f, 0.2f, -1.0f, -0.5f, -1.0f},
      {"a NaN normal is flat", kNaN, 0.2f, 1.0f, 0.5f, 1.0f},
      {"flat, too slow: the minimum the way it faces", 0.0f, -0.2f, 1.0f, 0.5f, 1.0f},
      {"flat at exactly the minimum: slows", 0.0f, 0.5f, 1.0f, 0.25f, 1.0f},
      {"flat, fast backwards: slows and turns", 0.0f, -0.75f, 1.0f, -0.5f, -1.0f},
      {"flat beyond the maximum: slows, then clamped", 0.0f, 3.0f, 1.0f, 2.0f, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Any test for nonzero would treat 2 as airborne and skip the slide.
    f.set_u32(kItem + kAirborne, 2);  // only 1 means airborne
    f.set_f32(kItem + kNormalX, k.normal_x);
    f.set_f32(kItem + kSpeed, k.speed);
    f.set_f32(kItem + kFacing, k.facing);
    // Runs the physics callback rather than kSlide alone, so the speed, the facing and the
    // velocity derived from them are checked together.
    run(kSlidePhys);
    EXPECT_EQ(single(kItem + kSpeed), k.new_speed);
    EXPECT_EQ(single(kItem + kFacing), k.new_facing);
    EXPECT_EQ(single(kItem + kVel), k.new_speed * 0.5f);  // times the normal's y
  }
  f.set_u32(kItem + kAirborne, 1);
  f.set_f32(kItem + kSpeed, 0.1f);
  // In the air the function returns at once, with no frame and no write to speed or facing.
  EXPECT_EQ(stores(kSlide), std::vector<std::string>{});
}

TEST_F(FreezingBlock, PushDecaysToZero) {
  struct Case {
    const char* what;
    // Raw words, so that a negative zero or a NaN can go in and results are compared bit by bit.
    u32 push, decel, velocity;
    u32 new_velocity, new_push;
  };
  // The velocity moves toward zero by the size of the deceleration and stops at zero instead of
  // crossing it: -3.0 becomes -2.0, and -0.5 becomes 0. A push counts when it compares unequal to
  // zero. -0.0 is equal, so its word stays as it was; a NaN is unequal, so it replaces the
  // velocity.
  const Case cases[] = {
      {"a push becomes the velocity, then slows", bits(3.0f), bits(1.0f), bits(9.0f), bits(2.0f), 0},
      {"a negative deceleration counts by its size", 0, bits(-1.0f), bits(2.0f), bits(1.0f), 0},
      {"backwards", 0, bits(1.0f), bits(-3.0f), bits(-2.0f), 0},
      {"exactly the deceleration forwards", 0, bits(1.0f), bits(1.0f), 0, 0},
      {"exactly the deceleration backwards", 0, bits(1.0f), bits(-1.0f), 0, 0},
      {"below the deceleration", 0, bits(1.0f), bits(-0.5f), 0, 0},
      {"a negative-zero push is no push", 0x80000000, bits(0.25f), bits(1.0f), bits(0.75f), 0x80000000},
      {"a NaN push is one", bits(kNaN), bits(1.0f), bits(5.0f), bits(kNaN), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + kPushSpeed, k.push);
    f.set_u32(kItem + kDecel, k.decel);
    f.set_u32(kItem + kVel, k.velocity);
    run(kPushPhys);
    // A word comparison, so a block that has stopped must hold positive zero even when it was
    // moving backwards.
    EXPECT_EQ(w(kItem + kVel), k.new_velocity);
    EXPECT_EQ(w(kItem + kPushSpeed), k.new_push);
  }
}

TEST_F(FreezingBlock, SlideCollisionNormalWallAndTilt) {
  // The assert is listed twice because the tilt has two separate checks, each with its own call
  // site. The return address tells them apart.
  item_smoke::plant(f, kSlideColl, {kGroundStep, kNormal, kSlopeAngle, kAssert, kAssert, kDirty});
  struct Case {
    const char* what;
    u32 contacts, added_by_normal;
    f32 facing;
    f64 angle;
    bool normal, wall;
    f32 rotation;
  };
  // The wall turn comes before the tilt. In the fourth row facing 1.0 turns to -1.0, and so the
  // angle 0.25 is used as it is instead of negated. Bit 0x00800 still counts as a wall, 0x01000
  // does not.
  const Case cases[] = {
      {"floor, facing right: the angle negated", 0x08000, 0, 1.0f, 0.25, true, false, -0.25f},
      {"the other floor bit, facing left: as it is", 0x10000, 0, -1.0f, 0.25, true, false, 0.25f},
      {"no floor: the normal's x cleared", 0x0, 0, 1.0f, -0.5, false, false, 0.5f},
      {"a wall: turned, then tilted facing left", 0x18001, 0, 1.0f, 0.25, true, true, 0.25f},
      {"the last wall bit", 0x00800, 0, -1.0f, 0.25, false, true, -0.25f},
      {"a wall the normal's copy adds", 0x08000, 0x00400, 1.0f, 0.25, true, true, 0.25f},
      {"the bit above the walls", 0x01000, 0, 1.0f, 0.25, false, false, -0.25f},
      {"a NaN facing is not -1", 0x0, 0, kNaN, 0.25, false, false, -0.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kItem + kAirborne, 0);
    f.set_u32(kItem + kContacts, k.contacts);
    // The step changes these fields, so each row writes them all again instead of building on the
    // row before.
    f.set_f32(kItem + kFacing, k.facing);
    f.set_f32(kItem + kSpeed, 1.5f);
    f.set_f32(kItem + kNormalX, 0.75f);
    f.set_f32(kItem + kNormalY, 0.5f);
    f.set_f32(kItem + kNormalZ, -0.125f);
    // The previous row's ground step left the GObj pointing at kOtherJoint, so the link has to be
    // restored.
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kJoint + 0x14, 0);
    angle = k.angle;
    // The joint is taken before the step, which moves the GObj to another.
    effects[kGroundStep] = [](rt::Cpu& c) { rt::write32(c, kGObj + 0x28, kOtherJoint); };
    // Adds contact bits during the normal's copy, after the floor test. The wall row that relies
    // on this passes only if the mask is read again afterwards.
    effects[kNormal] = [&](rt::Cpu& c) {
      rt::write32(c, kItem + kContacts, rt::read32(c, kItem + kContacts) | k.added_by_normal);
    };
    EXPECT_EQ(run(kSlideColl), 0u);
    const testing::StubCall& step = f.calls().at(0);
    EXPECT_EQ(step.target, kGroundStep);
    EXPECT_EQ(step.arg(4), kStartFalling);
    EXPECT_EQ(f.calls_to(kNormal).size(), k.normal ? 1u : 0u);
    if (k.normal) {
      EXPECT_EQ(f.calls_to(kNormal)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kNormal)[0].arg(4), kItem + 0x378);
      EXPECT_EQ(f.calls_to(kNormal)[0].arg(5), kItem + kNormalX);
      // The stub copies nothing, so the old value must survive; the function clears x only when
      // there is no floor.
      EXPECT_EQ(single(kItem + kNormalX), 0.75f);
    } else {
      EXPECT_EQ(w(kItem + kNormalX), 0u);
    }
    // Without a floor only the x is cleared, which is enough for the slide to treat the surface as
    // flat.
    EXPECT_EQ(single(kItem + kNormalY), 0.5f);
    EXPECT_EQ(single(kItem + kNormalZ), -0.125f);
    const f32 facing = k.wall ? -k.facing : k.facing;
    // A NaN is unequal to itself, so this row needs its own test.
    if (std::isnan(k.facing)) {
      EXPECT_TRUE(std::isnan(single(kItem + kFacing)));
    } else {
      EXPECT_EQ(single(kItem + kFacing), facing);
    }
    EXPECT_EQ(single(kItem + kSpeed), k.wall ? -1.5f : 1.5f);
    // After a turn the velocity is refreshed in the same step: -1.5 times the normal's y of 0.5 is
    // -0.75.
    if (k.wall) {
      EXPECT_EQ(single(kItem + kVel), -0.75f);
    }
    EXPECT_EQ(single(kJoint + 0x24), k.rotation);
    // The joint fetched before the step is the one tilted; the one the GObj points to afterwards
    // is left alone.
    EXPECT_EQ(w(kOtherJoint + 0x24), 0u);
    EXPECT_EQ(f.calls_to(kSlopeAngle).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kJoint);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
  // Airborne after the step: nothing more.
  f.clear_calls();
  // The block leaves the floor during the step, so the state has to be read after the call. Floor
  // and wall bits are set, yet neither is acted on.
  effects[kGroundStep] = [](rt::Cpu& c) { rt::write32(c, kItem + kAirborne, 1); };
  f.set_u32(kItem + kContacts, 0x18001);
  f.set_f32(kItem + kNormalX, 0.75f);
  EXPECT_EQ(run(kSlideColl), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kGroundStep});
  EXPECT_EQ(single(kItem + kNormalX), 0.75f);
}

TEST_F(FreezingBlock, TiltChecksTheJointAndMarksItsMatrix) {
  item_smoke::plant(f, kSlideColl, {kGroundStep, kNormal, kSlopeAngle, kAssert, kAssert, kDirty});
  f.set_u32(kItem + kContacts, 0);
  struct Case {
    u32 flags;
    bool quaternion_assert, dirty;
  };
  // 0x02000000 prevents the marking whatever else is set. Otherwise 0x40 prevents it, unless
  // 0x00800000 is set too. 0x00020000 raises the assert but has no say in the marking: alone it
  // still marks, together with 0x40 it does not.
  const Case cases[] = {
      {0x0, false, true},         {0x40, false, false},       {0x00800040, false, true}, {0x00800000, false, true},
      {0x02000000, false, false}, {0x02800040, false, false}, {0x00020000, true, true},  {0x00020040, true, false},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kJoint + 0x14, k.flags);
    run(kSlideColl);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), k.quaternion_assert ? 1u : 0u) << std::hex << k.flags;
    if (k.quaternion_assert) {
      EXPECT_EQ(asserts[0].arg(3), 0x804D5290u);
      EXPECT_EQ(asserts[0].arg(4), 682u);
      EXPECT_EQ(asserts[0].arg(5), 0x803F5D88u);
      EXPECT_EQ(asserts[0].lr, kSlideColl + 20);  // the second assert site
    }
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u) << std::hex << k.flags;
  }
  // No joint: the first assert, and no store into the joint after it.
  f.clear_calls();
  f.set_u32(kGObj + 0x28, 0);
  // A plain stub would return, and the code would go on with a null joint. Throwing ends the run
  // at the assert, so the last logged call is the one to examine.
  effects[kAssert] = [](rt::Cpu&) { throw 1; };
  EXPECT_ANY_THROW(run(kSlideColl));
  const testing::StubCall& a = f.calls().back();
  EXPECT_EQ(a.target, kAssert);
  EXPECT_EQ(a.arg(3), 0x804D5290u);
  EXPECT_EQ(a.arg(4), 681u);
  EXPECT_EQ(a.arg(5), 0x804D5298u);
  // The first assert is the fourth planted site, hence 4 * 4 = 16. The other one follows at 20.
  EXPECT_EQ(a.lr, kSlideColl + 16);
}

TEST_F(FreezingBlock, FallAndThrownCollisions) {
  item_smoke::plant(f, kFallColl, {kAirStep, kNormal});
  struct Case {
    u32 airborne, contacts;
    bool normal;
  };
  // The normal is taken when at least one floor bit is set and the airborne word is not 1. 0x6FFF
  // has plenty of bits but neither 0x8000 nor 0x10000.
  const Case cases[] = {
      {0, 0x8000, true}, {0, 0x10000, true}, {2, 0x18000, true}, {1, 0x18000, false}, {0, 0x6FFF, false}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kItem + kAirborne, k.airborne);
    f.set_u32(kItem + kContacts, k.contacts);
    EXPECT_EQ(run(kFallColl), 0u);
    // The air step receives the function to run on landing, the counterpart of the ground step's
    // falling callback.
    EXPECT_EQ(f.calls().at(0).arg(4), kStartSliding);
    EXPECT_EQ(f.calls_to(kNormal).size(), k.normal ? 1u : 0u) << k.airborne << std::hex << k.contacts;
    if (k.normal) {
      EXPECT_EQ(f.calls_to(kNormal)[0].arg(4), kItem + 0x378);
      EXPECT_EQ(f.calls_to(kNormal)[0].arg(5), kItem + kNormalX);
    }
  }
  // Keeping just the low byte would lose 0x100, keeping the low halfword would lose 0x10000, and a
  // signed test for above zero would miss 0x80000000.
  for (const u32 answer : {0u, 1u, 0x100u, 0x10000u, 0x80000000u}) {
    contacts_answer = answer;
    EXPECT_EQ(run(kThrownColl), answer != 0 ? 1u : 0u) << std::hex << answer;
  }
  // The logic callbacks that pass a service's result on.
  EXPECT_EQ(run(kReflected), 0x13572468u);
  EXPECT_EQ(run(kShieldBounced), 0x24681357u);
}

TEST_F(FreezingBlock, PushedCollisionBranches) {
  // The owner's notice has two sites: the second one in the list, returning to + 8, for a lost
  // floor, and the fourth, returning to + 16, for a wall.
  item_smoke::plant(f, kPushColl,
                    {kGroundStep, kTellOwner, kStartResting, kTellOwner, kSlopeAngle, kAssert, kAssert, kDirty,
                     kOnFloor, kEnterState});
  // The unit's own entries: resting is called, sliding's steps are done in
  // place.
  f.stub(kStartResting);
  // Stubbed so that a call to it would appear in the log. The last row expects the floor call and
  // the state change directly instead.
  f.stub(kStartSliding);
  struct Case {
    const char* what;
    u32 lose_floor, contacts, owner;
    std::vector<u32> calls;
    u32 tell_site;  // the return address of the owner's notice
  };
  // The tests run in this order: lost floor, wall, owner. The second row's wall bit is ignored
  // because the block is off the floor, and 0x18800 shows that a wall wins over the floor bits
  // beside it.
  const Case cases[] = {
      {"off the floor, told", 1, 0, kOwner, {kGroundStep, kTellOwner}, kPushColl + 8},
      {"off the floor alone", 1, 0x1, 0, {kGroundStep}, 0},
      {"a wall: resting, then told", 0, 0x00020, kOwner, {kGroundStep, kStartResting, kTellOwner}, kPushColl + 16},
      {"a wall alone", 0, 0x18800, 0, {kGroundStep, kStartResting}, 0},
      {"held on the floor: tilted", 0, 0x18000, kOwner, {kGroundStep, kSlopeAngle, kDirty}, 0},
      {"let go on the floor: slides", 0, 0x01000, 0, {kGroundStep, kOnFloor, kEnterState}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kItem + kAirborne, 0);
    effects[kGroundStep] = [&](rt::Cpu& c) {
      if (k.lose_floor) rt::write32(c, kItem + kAirborne, 1);
    };
    f.set_u32(kItem + kContacts, k.contacts);
    f.set_u32(kItem + kBlockOwner, k.owner);
    f.set_f32(kItem + kSpeed, -1.75f);
    // A filler pattern, so the velocity checked in the sliding row can only come from this step.
    f.set_u32(kItem + kVel, 0x5A5A5A5A);
    f.set_f32(kItem + kFacing, -1.0f);
    f.set_u32(kJoint + 0x24, 0);
    EXPECT_EQ(run(kPushColl), 0u);
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    EXPECT_EQ(f.calls().at(0).arg(4), kStartFalling);
    if (k.tell_site) {
      EXPECT_EQ(f.calls_to(kTellOwner).at(0).arg(3), kOwner);
      EXPECT_EQ(f.calls_to(kTellOwner).at(0).lr, k.tell_site);
      EXPECT_EQ(w(kItem + kBlockOwner), 0u);
    }
    if (k.calls.back() == kDirty) {
      EXPECT_EQ(single(kJoint + 0x24), 0.25f);
      // A held block keeps its owner; the field is cleared in the two rows that send a notice.
      EXPECT_EQ(w(kItem + kBlockOwner), kOwner);
    }
    if (k.calls.back() == kEnterState) {
      // Entering the slide copies the speed without the normal's factor, so -1.75 is expected and
      // not -0.875.
      EXPECT_EQ(single(kItem + kVel), -1.75f);
      EXPECT_EQ(states(), std::vector<u32>{0x0002});
    }
  }
}

TEST_F(FreezingBlock, RestCountsDownThenSlides) {
  item_smoke::plant(f, kRestColl, {kGroundStep, kOnFloor, kEnterState});
  f.stub(kStartSliding);
  struct Case {
    u32 frames, left;
    bool slides;
  };
  // The counter is signed and compared with 1. At 1 it drops to 0 without sliding, and the next
  // step starts the slide, so a fresh 90 gives 90 resting steps. 0xFFFFFFFF is -1 and slides at
  // once, without being lowered further.
  const Case cases[] = {{90, 89, false},
                        {1, 0, false},
                        {0, 0, true},
                        {0xFFFFFFFF, 0xFFFFFFFF, true},
                        {0x80000000, 0x80000000, true},
                        {0x7FFFFFFF, 0x7FFFFFFE, false}};
  for (const Case& k : cases) {
    for (const bool lose_floor : {false, true}) {
      f.clear_calls();
      effects[kGroundStep] = [&](rt::Cpu& c) {
        if (lose_floor) rt::write32(c, kItem + kAirborne, 1);
      };
      f.set_u32(kItem + kRestFrames, k.frames);
      f.set_f32(kItem + kSpeed, 0.875f);
      EXPECT_EQ(run(kRestColl), 0u);
      EXPECT_EQ(f.calls().at(0).arg(4), kStartFalling);
      EXPECT_EQ(w(kItem + kRestFrames), k.left) << std::hex << k.frames;
      // A counter below 1 still starts the slide after the floor was lost.
      EXPECT_EQ(states(), k.slides ? std::vector<u32>{0x0002} : std::vector<u32>{}) << std::hex << k.frames;
      // The slide's entry steps are done in place here, so its own function is not called.
      EXPECT_TRUE(f.calls_to(kStartSliding).empty());
    }
  }
}

TEST_F(FreezingBlock, CarryBeginAndEnd) {
  item_smoke::plant(f, kCarry, {kOnFloor, kReseat});
  item_smoke::plant(f, kPutDown, {kStop, kOffFloor});
  for (u32 axis = 0; axis < 3; ++axis) f.set_f32(kItem + kPos + 4 * axis, 1.0f + f32(axis));
  // The floor call moves the block: the copies take the new position.
  effects[kOnFloor] = [](rt::Cpu& c) { rt::write32(c, kItem + kPos + 4, std::bit_cast<u32>(-8.5f)); };
  std::vector<u32> seated;
  effects[kReseat] = [&](rt::Cpu& c) {
    // The position is passed by pointer to a copy on the caller's stack, so its three words have
    // to be read while the call is running.
    for (u32 k = 0; k < 12; k += 4) seated.push_back(rt::read32(c, c.regs.gpr[4] + k));
  };
  // 0x21 must become 0x31 and 0x00 must become 0x10: the carry flag is added and the other bits
  // are kept.
  for (const u8 before : {u8(0x21), u8(0x00)}) {
    f.clear_calls();
    seated.clear();
    f.set_u8(kItem + 0xDCC, before);
    run(kCarry);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), u8(before | 0x10));
    const std::vector<u32> expected = {bits(1.0f), bits(-8.5f), bits(3.0f)};
    EXPECT_EQ(seated, expected);
    // The same three words are also stored in the record itself, from 0x37C on.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(w(kItem + 0x37C + 4 * k), expected[k]);
    const testing::StubCall reseat = f.calls_to(kReseat).at(0);
    EXPECT_EQ(reseat.arg(3), kGObj);
    EXPECT_EQ(reseat.arg(4), testing::kStackTop - 40 + 16);
  }

  u8 byte_at_stop = 0, byte_at_off_floor = 0;
  effects[kStop] = [&](rt::Cpu& c) { byte_at_stop = rt::read8(c, kItem + 0xDCC); };
  // Taken at the second call. The flag is cleared between the two, so the stop still sees 0xFF and
  // the floor release sees 0xFF without 0x10, which is 0xEF.
  effects[kOffFloor] = [&](rt::Cpu& c) { byte_at_off_floor = rt::read8(c, kItem + 0xDCC); };
  f.set_u8(kItem + 0xDCC, 0xFF);
  f.clear_calls();
  run(kPutDown);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kStop, kOffFloor}));
  EXPECT_EQ(byte_at_stop, 0xFFu);
  EXPECT_EQ(byte_at_off_floor, 0xEFu);

  f.clear_calls();
  run(kRemoveBlock);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kRemove});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

TEST_F(FreezingBlock, FixedAnswersGravityDropAndThrow) {
  for (const u32 anim : {0x8028EF88u, 0x8028F200u, 0x8028F310u, 0x8028F4ACu, 0x8028F828u}) {
    // These answer without a frame or any store, so they read and change nothing the tests would
    // have to prepare.
    EXPECT_EQ(stores(anim), std::vector<std::string>{});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  for (const u32 removes : {0x8028F3CCu, 0x8028F3D4u, 0x8028F3DCu, 0x8028F3E4u, 0x8028F42Cu}) {
    EXPECT_EQ(stores(removes), std::vector<std::string>{});
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  }
  f.clear_calls();
  // Marker values in registers a function is free to overwrite. Finding them unchanged, along with
  // r3, shows that the resting physics does nothing at all.
  f.cpu().regs.gpr[4] = 0x1234;
  f.cpu().regs.fpr[1] = {5.0, 5.0};
  EXPECT_EQ(stores(kRestPhys), std::vector<std::string>{});
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(f.cpu().regs.gpr[4], 0x1234u);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 5.0);
  EXPECT_TRUE(f.calls().empty());

  // A subnormal single. It has to reach the callee widened exactly to a double, so its bits are
  // compared rather than its value.
  f.set_u32(kCommonAttrs + 0x10, 0x80000001);
  f.set_f32(kCommonAttrs + 0x14, 2.75f);
  for (const u32 fall : {kFallPhys, kThrownPhys}) {
    f.clear_calls();
    run(fall);
    const testing::StubCall g = f.calls_to(kGravity).at(0);
    EXPECT_EQ(bits64(g.farg(1)), bits64(f64(std::bit_cast<f32>(0x80000001u))));
    EXPECT_EQ(g.farg(2), 2.75);
  }
  f.clear_calls();
  run(kDropped);
  run(kThrown);
  EXPECT_EQ(states(), (std::vector<u32>{0x0106, 0x0306}));

  f.clear_calls();
  // The second argument is not looked at by the callback; it must arrive at the callee in r4 as it
  // came.
  f.cpu().regs.gpr[4] = kOwner;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kDropRef).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDropRef).at(0).arg(4), kOwner);

  f.clear_calls();
  // Stubbing kSlide makes the nested call visible, which the earlier slide tests, running the real
  // function, do not log.
  item_smoke::plant(f, kSlidePhys, {kSlide});
  f.stub(kSlide);
  run(kSlidePhys);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kSlide});
  EXPECT_EQ(f.calls()[0].lr, kSlidePhys + 4);
}

// The thrown block's contact test with the item core's own contact step and
// its wall and ceiling queries: every nonzero mask counts, also bits above
// the four the core itself tests.
TEST(FreezingBlockWithTheItemCore, ThrownContactTestReadsTheWholeMask) {
  // A bare fixture instead of the class above, whose stub for the contact step would hide the real
  // one.
  testing::PortFixture f;
  f.register_unit("vantor/it/kinds/itfreeze");
  f.register_unit("vantor/it/itgroundcoll");
  f.register_unit("vantor/it/itmaplib");
  f.set_u32(kGObj + 0x2C, kItem);
  u32 driver = 0;
  // These two are the callees still stubbed. The contact step itself and its two queries, the last
  // two addresses planted below, run as real code from the units registered above.
  f.stub(0x80276214);                                               // the position history
  f.stub(0x800471F8, [&](rt::Cpu& c) { c.regs.gpr[3] = driver; });  // the air driver
  item_smoke::plant(f, kAirContacts, {0x80276214, 0x800471F8, 0x80276308, 0x802763E0});
  item_smoke::plant(f, kThrownColl, {kAirContacts});
  struct Case {
    u32 driver, contacts, result;
  };
  // The first row has neither source and gives 0. The driver's answer alone is enough, even at
  // 0x10 or 0x80000000, and so are the contact bits 0x20, 0x40 and 0x4000. The floor bits 0x18000
  // alone do not count as a touch for a thrown block.
  const Case cases[] = {
      {0, 0, 0},    {1, 0, 1},    {0x10, 0, 1},   {0x80000000, 0, 1},
      {0, 0x20, 1}, {0, 0x40, 1}, {0, 0x4000, 1}, {0, 0x18000, 0},
  };
  for (const Case& k : cases) {
    driver = k.driver;
    f.set_u32(kItem + kContacts, k.contacts);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kThrownColl);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result) << std::hex << k.driver << " " << k.contacts;
  }
}

}  // namespace
}  // namespace item_freezing_block_test
}  // namespace korv::game::item_freezing_block_test
