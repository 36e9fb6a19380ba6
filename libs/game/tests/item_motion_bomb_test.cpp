// The motion-sensor bomb on the port fixture: the boundary reaction's tests
// of the flag word's bit and the state, the Spawned, falling and Thrown
// entries with their stores and joint checks, the sticking offset by
// surface, the sticking and armed-fall sequences (the flag word's bit
// cleared as a word, the armed bit set last), the stuck collision, the
// explosion, the hit callbacks' state tests and fixed results, and the
// sticking offset run with the item core's own contact queries.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_motion_bomb_test {
namespace item_motion_bomb_test {
namespace {

// kOtherRoot is a second joint. The falling test swaps it in during the state change, to tell a
// joint pointer read before that call from one read after it.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80640000,
              kCommonAttrs = 0x80650000, kCommon = 0x80660000, kOtherRoot = 0x80670000;

// Each of these addresses is also a key into the fixture's effects map, so a test can give a
// callee a behaviour of its own by address.
constexpr u32 kFollowLine = 0x80043558, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390,
              kOffFloor = 0x8026B3A8, kDropRef = 0x8026B894, kTimerFlag = 0x8026BD24, kLineExists = 0x8026D604,
              kGroundStep = 0x8026D62C, kLineGone = 0x8026D938, kLandStep = 0x8026E15C, kStickStep = 0x8026E71C,
              kAirOrGround = 0x8026E8C4, kClearHits = 0x802725D4, kFall = 0x80272860, kBlastEffect = 0x80272C08,
              kBounce = 0x80272DB0, kReverse = 0x80273030, kShieldBounce = 0x80273078, kStop = 0x80273454,
              kSpin = 0x80274658, kSpinReset = 0x80274740, kStartTimer = 0x8027518C, kCountDown = 0x802751D8,
              kHitFlags = 0x80275444, kDetect = 0x802754D4, kHurtOff = 0x802756D0, kHurtOn = 0x802756E0,
              kBox = 0x80275D5C, kGrounded = 0x802762B0, kAirborne = 0x802762BC, kWall = 0x80276308,
              kFloor = 0x802763B8, kCeiling = 0x802763E0, kAlign = 0x802765BC, kAlongLine = 0x80276934,
              kSource = 0x8027B288, kSourceToOwner = 0x8027B564, kForce = 0x800119DC, kHideAll = 0x80371D9C,
              kDirty = 0x803732E8, kAssert = 0x80388220;

// Besides being called, these are the base for return address checks: in a routine whose calls
// were planted, the entry at position i of the list, counted from 0, is expected to return to the
// routine's address + 4 x (i + 1).
constexpr u32 kBoundary = 0x8028FE90, kSpawned = 0x8028FED4, kRest = 0x8028FF1C, kRestColl = 0x8028FF60,
              kStartFalling = 0x8028FF8C, kFallColl = 0x802900A0, kPickedUp = 0x802900CC, kDropped = 0x802900F4,
              kThrown = 0x80290114, kThrownColl = 0x8029020C, kOffset = 0x80290238, kStick = 0x80290314,
              kStuckColl = 0x80290404, kArmedFall = 0x8029047C, kArmedColl = 0x802905AC, kExplode = 0x802905D8,
              kExplosion = 0x80290614, kExplodingAnim = 0x802906C4, kDmgDealt = 0x802906E4, kDmgReceived = 0x80290738,
              kEnteredAir = 0x80290794, kAirColl = 0x802907BC, kClanked = 0x802907F0, kReflected = 0x80290830,
              kHitShield = 0x80290850, kShieldBounced = 0x802908A4, kTrigger = 0x802908D8, kEvtUnk = 0x80290918;

// Offsets in the item record. kFlags is a big-endian word, so its low byte, which holds bit 0x20,
// lies at kFlags + 3 = 0xDCB.
constexpr u32 kArmedByte = 0xDD4, kState = 0x24, kFlags = 0xDC8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Copies its first argument and appends the second, so the query list of a case can be extended
// without changing the case.
std::vector<u32> then(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Records calls like a plain stub fixture, but each callee can also be given an effect. That lets
// a test change memory in the middle of a routine and so find out whether a value is read before
// or after a call.
struct MotionBomb : ::testing::Test {
  MotionBomb() {
    f.register_unit("vantor/it/kinds/itmsbomb");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kAttrs + 0x00, 0.75f);  // the falling tilt
    f.set_f32(kAttrs + 0x04, 1.25f);  // off a wall
    f.set_f32(kAttrs + 0x08, 6.0f);   // the thrown box
    f.set_f32(kAttrs + 0x0C, 2.0f);
    f.set_f32(kAttrs + 0x10, 3.0f);
    f.set_f32(kAttrs + 0x14, 4.0f);
    f.set_f32(kItem + 0x38, 0.5f);
    // Each stub keeps its own address by value and looks up its effect when called. A test can
    // therefore replace an effect at any time without stubbing again, and an address without an
    // effect just records the call.
    for (const u32 s : {kFollowLine, kEnterState,  kSound,         kOnFloor,  kOffFloor,     kDropRef,     kTimerFlag,
                        kLineExists, kGroundStep,  kLineGone,      kLandStep, kStickStep,    kAirOrGround, kClearHits,
                        kFall,       kBlastEffect, kBounce,        kReverse,  kShieldBounce, kStop,        kSpin,
                        kSpinReset,  kStartTimer,  kCountDown,     kHitFlags, kDetect,       kHurtOff,     kHurtOn,
                        kBox,        kGrounded,    kAirborne,      kWall,     kFloor,        kCeiling,     kAlign,
                        kAlongLine,  kSource,      kSourceToOwner, kForce,    kHideAll,      kDirty,       kAssert})
      f.stub(s, [this, s](rt::Cpu& c) {
        if (effects[s]) effects[s](c);
      });
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost (a test that needs another effect replaces it).
    effects[kEnterState] = state_change_stand_ins::change_item_state;
  }
  u32 run(u32 fn) { return item_smoke::run(f, fn, kGObj); }
  // Calls the routine and returns the log of its memory writes as text, such as "80610DD4: 7F".
  // The number of digits after the colon gives the width of the store, so a byte write and a word
  // write of the same value look different.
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
  // The stores into the item record, in order, but for the airborne word
  // that the stand-ins of the item core keep.
  static std::vector<std::string> item_stores(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& s : log) {
      // The first eight characters of a log entry are the hexadecimal address.
      const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      // Stack frames, joints and the GObj lie outside this range, so only writes to the record
      // remain, and their order is kept.
      if (addr >= kItem && addr < kItem + 0x1000 && addr != kItem + 0xC0) out.push_back(s);
    }
    return out;
  }
  // Replaces the whole effect of a query with a fixed result in r3. An effect set earlier for the
  // same address is lost.
  void answer(u32 query, u32 value) {
    effects[query] = [value](rt::Cpu& c) { c.regs.gpr[3] = value; };
  }
  testing::PortFixture f;
  // Looking up an address with no entry inserts an empty function, which the stub tests before
  // calling. Assigning nullptr therefore switches an effect off.
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
};

TEST_F(MotionBomb, BoundaryExplodesOnlyAStuckOrArmedBombWithoutTheFlag) {
  // The callee kExplode is stubbed as well, so this test sees just the decision to explode and not
  // the calls that follow from it.
  item_smoke::plant(f, kBoundary, {kExplode});
  f.stub(kExplode);
  struct Case {
    u32 state, flags;
    bool explodes;
  };
  // The flag words isolate bit 0x1000: 0xFFFFEFFF has every other bit set and still explodes,
  // while 0x1000 alone prevents it. States 0x104 and 0x05000000 hold a 4 or a 5 in one byte only,
  // which shows that the whole state word is compared.
  const Case cases[] = {
      {4, 0, true},       {5, 0, true},           {4, 0xFFFFEFFF, true},  {5, 0x00100000, true},
      {4, 0x1000, false}, {5, 0xFFFFFFFF, false}, {3, 0, false},          {6, 0, false},
      {0x104, 0, false},  {0xFFFFFFFF, 0, false}, {0x05000000, 0, false},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kItem + kState, k.state);
    f.set_u32(kItem + kFlags, k.flags);
    run(kBoundary);
    // An assertion that stops the test, because the checks below index the first call.
    ASSERT_EQ(f.calls().size(), k.explodes ? 1u : 0u) << std::hex << k.state << " " << k.flags;
    if (k.explodes) {
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].lr, kBoundary + 4);
    }
  }
}

TEST_F(MotionBomb, SpawnedRestAndFallingEntries) {
  item_smoke::plant(f, kSpawned, {kHurtOff, kStartFalling});
  f.stub(kStartFalling);
  // Starting from all ones, the expected byte 0x7F shows that only bit 0x80 is cleared. With
  // kStartFalling stubbed, this is the one store into the record.
  f.set_u8(kItem + kArmedByte, 0xFF);
  EXPECT_EQ(item_stores(stores(kSpawned)), std::vector<std::string>{fmt::format("{:08X}: 7F", kItem + kArmedByte)});
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kHurtOff, kStartFalling}));
  // The second planted call returns to kSpawned + 8, which ties the recorded call to its place in
  // the routine and not just to its order.
  EXPECT_EQ(f.calls()[1].lr, kSpawned + 8);

  f.clear_calls();
  run(kRest);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kOnFloor, kStop, kEnterState}));
  EXPECT_EQ(states(), std::vector<u32>{0x0002});
}

TEST_F(MotionBomb, FallingTiltsTheRootJointItReadFirst) {
  // Two kAssert entries stand for two separate checks. They call the same address, so the return
  // address and the arguments tell them apart.
  item_smoke::plant(f, kStartFalling, {kEnterState, kAssert, kAssert, kDirty});
  // The state change moves the GObj's joint and the tilt: the root joint was
  // read before, the tilt is read after.
  effects[kEnterState] = [](rt::Cpu& c) {
    rt::write32(c, kGObj + 0x28, kOtherRoot);
    rt::write32(c, kAttrs, std::bit_cast<u32>(-0.125f));
  };
  struct Case {
    u32 flags;
    bool quaternion, dirty;
  };
  // The flags are the joint's word at +0x14. Bit 0x40 alone suppresses the kDirty call, but not
  // together with 0x00800000; 0x02000000 suppresses it by itself. Bit 0x00020000 reaches the
  // second assertion.
  for (const Case k : {Case{0, false, true}, Case{0x40, false, false}, Case{0x00800040, false, true},
                       Case{0x02000000, false, false}, Case{0x00020000, true, true}}) {
    f.clear_calls();
    // The state change effect redirects this pointer on every pass, so without the reset the
    // second case would start from kOtherRoot.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x14, k.flags);
    f.set_u32(kRoot + 0x1C, 0);
    run(kStartFalling);
    EXPECT_EQ(states(), std::vector<u32>{0x0102});
    // The constructor stored a tilt of 0.75; finding -0.125 shows that the attribute was read
    // after the state change. The other joint staying at 0 shows that the pointer was read before
    // it.
    EXPECT_EQ(single(kRoot + 0x1C), -0.125f);
    EXPECT_EQ(w(kOtherRoot + 0x1C), 0u);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirty ? 1u : 0u) << std::hex << k.flags;
    // The assert stub returns here, so the routine goes on: in the quaternion case the tilt is
    // still written and kDirty is still called.
    ASSERT_EQ(f.calls_to(kAssert).size(), k.quaternion ? 1u : 0u);
    if (k.quaternion) {
      const testing::StubCall a = f.calls_to(kAssert)[0];
      EXPECT_EQ(a.arg(3), 0x804D52B0u);
      EXPECT_EQ(a.arg(4), 640u);
      EXPECT_EQ(a.arg(5), 0x803F5E80u);
      EXPECT_EQ(a.lr, kStartFalling + 12);
    }
  }
  f.clear_calls();
  effects[kEnterState] = nullptr;
  // A failed assertion must not return in this case, because the routine would go on with a null
  // joint. Throwing ends the run at that point and leaves the assertion as the last recorded call.
  effects[kAssert] = [](rt::Cpu&) { throw 1; };
  f.set_u32(kGObj + 0x28, 0);
  EXPECT_ANY_THROW(run(kStartFalling));
  const testing::StubCall& a = f.calls().back();
  EXPECT_EQ(a.target, kAssert);
  EXPECT_EQ(a.arg(3), 0x804D52B0u);
  // 639 and the return address + 8 identify the first check, the one on the null pointer; the
  // quaternion check above has 640 and + 12.
  EXPECT_EQ(a.arg(4), 639u);
  EXPECT_EQ(a.arg(5), 0x804D52B8u);
  EXPECT_EQ(a.lr, kStartFalling + 8);
}

TEST_F(MotionBomb, ThrownAndDroppedCopyTheBox) {
  item_smoke::plant(f, kThrown, {kEnterState, kBox});
  std::vector<u32> box_values;
  u8 flags_at_box = 0;
  // The box is read during the call, since the frame that holds it is released when the routine
  // returns. The flag byte is sampled at the same moment to fix the order of its store.
  effects[kBox] = [&](rt::Cpu& c) {
    for (u32 k = 0; k < 16; k += 4) box_values.push_back(rt::read32(c, c.regs.gpr[4] + k));
    flags_at_box = rt::read8(c, kItem + 0xDCE);
  };
  // One bit to be cleared, 0x01, and one to be kept, 0x10.
  f.set_u8(kItem + 0xDCE, 0x11);
  // A marker just past the 16 bytes of the box, which shows that the copy stops after four words.
  f.set_u32(kItem + 0xBFC + 16, 0xCAFEF00D);
  run(kThrown);
  EXPECT_EQ(states(), std::vector<u32>{0x0306});
  const std::vector<u32> expected = {bits(6.0f), bits(2.0f), bits(3.0f), bits(4.0f)};
  EXPECT_EQ(box_values, expected);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(w(kItem + 0xBFC + 4 * k), expected[k]);
  EXPECT_EQ(w(kItem + 0xBFC + 16), 0xCAFEF00Du);
  EXPECT_EQ(f.calls_to(kBox).at(0).arg(4), testing::kStackTop - 48 + 0x10);
  // Still 0x11 during the box call and 0x10 after the run: the bit is cleared only once kBox has
  // returned.
  EXPECT_EQ(flags_at_box, 0x11u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0x10u);

  // From here on kThrown is a stub, so this part has to stay after the real run above. It shows
  // that dropping does nothing but hand the same GObj to the thrown entry.
  item_smoke::plant(f, kDropped, {kThrown});
  f.stub(kThrown);
  f.clear_calls();
  run(kDropped);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kThrown});
  EXPECT_EQ(f.calls()[0].lr, kDropped + 4);
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

TEST_F(MotionBomb, StickingOffsetBySurface) {
  item_smoke::plant(f, kOffset, {kFloor, kCeiling, kWall, kSound});
  struct Case {
    const char* what;
    u32 floor, ceiling, wall;
    f32 x, y;
    std::vector<u32> queries;
  };
  // The ceiling: y + 0.5 x (6 - 2), fused; a wall: x -/+ 1.25.
  const Case cases[] = {
      {"floor: no offset", 1, 2, 4, 10.0f, 20.0f, {kFloor}},
      {"ceiling", 0, 2, 4, 10.0f, 22.0f, {kFloor, kCeiling}},
      {"a floor answer other than 1 is no floor", 3, 2, 4, 10.0f, 22.0f, {kFloor, kCeiling}},
      {"one wall", 0, 0, 4, 8.75f, 20.0f, {kFloor, kCeiling, kWall}},
      {"the other wall", 0, 1, 8, 11.25f, 20.0f, {kFloor, kCeiling, kWall}},
      {"both wall bits: no offset", 0, 0, 12, 10.0f, 20.0f, {kFloor, kCeiling, kWall}},
      {"no surface", 0, 0, 0, 10.0f, 20.0f, {kFloor, kCeiling, kWall}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    answer(kFloor, k.floor);
    answer(kCeiling, k.ceiling);
    answer(kWall, k.wall);
    u8 flags_at_floor = 0;
    // Replaces the plain floor answer set above with one that also samples the flag byte, since
    // the floor is the first query made.
    effects[kFloor] = [&](rt::Cpu& c) {
      flags_at_floor = rt::read8(c, kItem + 0xDCE);
      c.regs.gpr[3] = k.floor;
    };
    f.set_f32(kItem + 0x4C, 10.0f);
    f.set_f32(kItem + 0x50, 20.0f);
    f.set_u8(kItem + 0xDCE, 0x21);
    run(kOffset);
    EXPECT_EQ(single(kItem + 0x4C), k.x);
    EXPECT_EQ(single(kItem + 0x50), k.y);
    // 0x21 has become 0x31 by the first query, so bit 0x10 is set before the surface is known, and
    // the other bits are kept.
    EXPECT_EQ(flags_at_floor, 0x31u);
    EXPECT_EQ(item_smoke::call_targets(f), then(k.queries, {kSound}));
    const testing::StubCall& sound = f.calls().back();
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 0xF3u);
    EXPECT_EQ(sound.arg(5), 0x7Fu);
    EXPECT_EQ(sound.arg(6), 0x40u);
    // The sound is the fourth planted entry, so it returns to + 16 even when the floor answered
    // and the ceiling and wall calls were skipped.
    EXPECT_EQ(sound.lr, kOffset + 16);
  }
}

TEST_F(MotionBomb, StickingArmsTheBombAndClearsTheFlagBit) {
  item_smoke::plant(
      f, kStick, {kEnterState, kGrounded, kStop, kSpinReset, kAlign, kOffset, kOffFloor, kHurtOn, kHitFlags, kDetect});
  // The offset routine has a test of its own. Stubbed here, it appears as a single call, and its
  // queries, sound and stores stay out of the lists.
  f.stub(kOffset);
  struct Case {
    const char* what;
    u8 armed_before;
    u32 on_surface;  // the airborne word the grounding leaves
    u32 options;
    std::vector<u32> calls;
  };
  const std::vector<u32> aligned = {kEnterState, kGrounded, kStop,   kSpinReset, kAlign,
                                    kOffset,     kOffFloor, kHurtOn, kHitFlags,  kDetect};
  const std::vector<u32> unaligned = {kEnterState, kGrounded, kStop, kOffFloor, kHurtOn, kHitFlags, kDetect};
  // Only bit 0x80 of the armed byte chooses the options: 0x7F, with every other bit set, still
  // gives 0x02, and 0x80 alone gives 0x11. The last row shows that the surface steps need an
  // airborne word of exactly 0, not merely one other than 1.
  const Case cases[] = {
      {"first time", 0x21, 0, 0x02, aligned},
      {"armed already", 0xA1, 0, 0x11, aligned},
      {"the armed bit alone", 0x80, 0, 0x11, aligned},
      {"the other bits alone", 0x7F, 0, 0x02, aligned},
      {"an airborne word of 2 skips the alignment", 0x00, 2, 0x02, unaligned},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u8(kItem + kArmedByte, k.armed_before);
    // All ones, so the expected low byte 0xDF proves that bit 0x20 is the only one cleared there.
    f.set_u32(kItem + kFlags, 0xFFFFFFFF);
    f.set_u32(kItem + 0xD24, 0);
    // The word is written during the grounding call, so the routine must read it afterwards for
    // the cases to differ. item_stores leaves this address out, which keeps the stub's own write
    // out of the expected log.
    effects[kGrounded] = [&](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0xC0, k.on_surface); };
    const std::vector<std::string> log = item_stores(stores(kStick));
    EXPECT_EQ(item_smoke::call_targets(f), k.calls);
    EXPECT_EQ(states(), std::vector<u32>{0x0400 | k.options});
    // The grounding call takes the item record, not the GObj that was passed to the routine.
    EXPECT_EQ(f.calls()[1].arg(3), kItem);  // the record
    if (k.on_surface == 0) {
      EXPECT_EQ(f.calls_to(kAlign).at(0).arg(4), 0u);
    }
    // After the state change: the trigger routine, the flag word's bit 0x20
    // (a bit-field write: one byte, +0xDCB), the armed bit, in that order.
    EXPECT_EQ(log, state_change_stand_ins::item_state_change_stores(
                       kItem, 4, 0, {},
                       {fmt::format("{:08X}: 802908D8", kItem + 0xD24), fmt::format("{:08X}: DF", kItem + kFlags + 3),
                        fmt::format("{:08X}: {:02X}", kItem + kArmedByte, k.armed_before | 0x80)}));
  }
}

TEST_F(MotionBomb, ArmedFallThenStickingAgain) {
  // Both routines are planted at the start because the test runs one after the other and lets the
  // record carry over between them.
  item_smoke::plant(
      f, kArmedFall,
      {kEnterState, kAirborne, kStop, kSpinReset, kAlign, kOffset, kOffFloor, kHurtOn, kHitFlags, kDetect});
  item_smoke::plant(
      f, kStick, {kEnterState, kGrounded, kStop, kSpinReset, kAlign, kOffset, kOffFloor, kHurtOn, kHitFlags, kDetect});
  f.stub(kOffset);
  // These two effects write the airborne word themselves: 1 makes the fall skip the surface steps,
  // and 0 makes the later sticking take them.
  effects[kAirborne] = [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0xC0, 1); };
  effects[kGrounded] = [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0xC0, 0); };
  // The armed bit is clear on entry. The fall still uses options 0x11 and leaves the byte at 0x81,
  // so arming does not require an earlier sticking.
  f.set_u8(kItem + kArmedByte, 0x01);
  // Bit 0x10 of this byte is the one the offset routine sets. The fall clears it as its last store
  // into the record, giving 0xEF.
  f.set_u8(kItem + 0xDCE, 0xFF);
  // The low byte 0x20 becomes 00. Bit 0x400 lies in the next byte up, and no store to that byte is
  // expected.
  f.set_u32(kItem + kFlags, 0x00000420);
  const std::vector<std::string> log = item_stores(stores(kArmedFall));
  EXPECT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kEnterState, kAirborne, kStop, kOffFloor, kHurtOn, kHitFlags, kDetect}));
  EXPECT_EQ(f.calls()[1].arg(3), kItem);
  EXPECT_EQ(log, state_change_stand_ins::item_state_change_stores(
                     kItem, 5, 0, {},
                     {fmt::format("{:08X}: 802908D8", kItem + 0xD24), fmt::format("{:08X}: 00", kItem + kFlags + 3),
                      fmt::format("{:08X}: 81", kItem + kArmedByte), fmt::format("{:08X}: EF", kItem + 0xDCE)}));
  // Sticking again from the armed fall: flags 0x11, and the surface steps.
  run(kStick);
  // The log was not cleared between the runs, so both state changes appear. The second has options
  // 0x11 because the fall left the armed bit set.
  EXPECT_EQ(states(), (std::vector<u32>{0x0511, 0x0411}));
  // One offset call for two runs: the fall made none, and the sticking made the other's share
  // alone.
  EXPECT_EQ(f.calls_to(kOffset).size(), 1u);
}

TEST_F(MotionBomb, StuckCollisionFollowsTheLineWhileItLasts) {
  item_smoke::plant(f, kStuckColl, {kLineExists, kFollowLine, kAlongLine, kLineGone});
  // Any nonzero answer counts as an existing line. 0x100 would be lost in a test of the low byte,
  // and 0x80000000 in a test for a positive number.
  for (const u32 exists : {0u, 1u, 0x100u, 0x80000000u}) {
    f.clear_calls();
    answer(kLineExists, exists);
    f.set_u32(kItem + 0xC30, 0x80000005);
    EXPECT_EQ(run(kStuckColl), 0u);
    // kLineGone ends both paths. The line's existence decides only whether the two following steps
    // run before it.
    const std::vector<u32> expected = exists ? std::vector<u32>{kLineExists, kFollowLine, kAlongLine, kLineGone}
                                             : std::vector<u32>{kLineExists, kLineGone};
    ASSERT_EQ(item_smoke::call_targets(f), expected) << std::hex << exists;
    if (exists) {
      EXPECT_EQ(f.calls()[1].arg(3), kItem + 0x378);
      EXPECT_EQ(f.calls()[1].arg(4), 0x80000005u);
      EXPECT_EQ(f.calls()[2].arg(3), kGObj);
      EXPECT_EQ(f.calls()[2].arg(4), 0u);
    }
    // The armed fall is passed as a routine for kLineGone to use; it is not called directly, so it
    // does not appear among the targets.
    EXPECT_EQ(f.calls().back().arg(4), kArmedFall);
    EXPECT_EQ(f.calls().back().lr, kStuckColl + 16);
  }
}

TEST_F(MotionBomb, ExplosionAndItsThreeTriggers) {
  item_smoke::plant(
      f, kExplosion,
      {kHideAll, kTimerFlag, kStartTimer, kSource, kSourceToOwner, kForce, kBlastEffect, kHitFlags, kHurtOff});
  // The position becomes 1, 2, 3, so that each axis can be recognised in the point given to
  // kForce.
  for (u32 axis = 0; axis < 3; ++axis) f.set_f32(kItem + 0x4C + 4 * axis, 1.0f + f32(axis));
  // The position is copied after the owner is told of the attack source.
  effects[kSourceToOwner] = [](rt::Cpu& c) { rt::write32(c, kItem + 0x50, std::bit_cast<u32>(-6.5f)); };
  std::vector<u32> force_point;
  // The point lies in the routine's frame and has to be read while the call is in progress.
  effects[kForce] = [&](rt::Cpu& c) {
    for (u32 k = 0; k < 12; k += 4) force_point.push_back(rt::read32(c, c.regs.gpr[3] + k));
  };
  run(kExplosion);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kHideAll, kTimerFlag, kStartTimer, kSource, kSourceToOwner,
                                                           kForce, kBlastEffect, kHitFlags, kHurtOff}));
  // The first call takes the root joint, unlike the later ones, which take the GObj. The loop
  // below therefore starts at 1.
  EXPECT_EQ(f.calls()[0].arg(3), kRoot);
  EXPECT_EQ(f.calls()[0].arg(4), 0x10u);
  EXPECT_EQ(f.calls()[3].arg(4), 0x00440061u);
  const testing::StubCall& force = f.calls()[5];
  EXPECT_EQ(force.arg(3), testing::kStackTop - 48 + 0x14);
  EXPECT_EQ(force.arg(4), 120u);
  EXPECT_EQ(force.farg(1), 1.0);
  // Given as bit patterns so that the constants are compared exactly; a decimal literal could hide
  // a difference in the last bit.
  EXPECT_EQ(force.farg(2), f64(std::bit_cast<f32>(0x3CA3D70Au)));
  EXPECT_EQ(force.farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));
  // y is -6.5, the value written during kSourceToOwner, and not the initial 2. A copy made before
  // that call would fail here.
  EXPECT_EQ(force_point, (std::vector<u32>{bits(1.0f), bits(-6.5f), bits(3.0f)}));
  for (u32 i = 1; i < 9; ++i) {
    // Call 5 is kForce, whose first argument is the point on the stack; its return address is
    // still checked.
    if (i != 5) {
      EXPECT_EQ(f.calls()[i].arg(3), kGObj) << i;
    }
    EXPECT_EQ(f.calls()[i].lr, kExplosion + 4 * (i + 1));
  }

  // The trigger, the state 6 entry, and damage while stuck or armed.
  f.stub(kExplosion, [](rt::Cpu& c) { c.regs.gpr[3] = 9; });
  // The explosion is now a stub that leaves 9 in r3, so a result of 0 shows that the callback sets
  // its own return value instead of passing that one on.
  for (const u32 fn : {kExplode, kTrigger, kDmgReceived}) {
    item_smoke::plant(f, fn, {kEnterState, kExplosion});
    for (const u32 state : {4u, 5u, 3u, 0x104u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " state " << state);
      f.clear_calls();
      f.set_u32(kItem + kState, state);
      const u32 result = run(fn);
      // Only the damage callback looks at the state, and it compares the whole word, so 0x104 does
      // not count as 4. The other two explode from any of these states.
      const bool explodes = fn != kDmgReceived || state == 4 || state == 5;
      const std::vector<u32> calls = explodes ? std::vector<u32>{kEnterState, kExplosion} : std::vector<u32>{};
      EXPECT_EQ(item_smoke::call_targets(f), calls);
      if (explodes) {
        EXPECT_EQ(states(), std::vector<u32>{0x0602});
        EXPECT_EQ(f.calls()[1].arg(3), kGObj);
        EXPECT_EQ(f.calls()[1].lr, fn + 8);
      }
      // kExplode is left out because the test expects no particular result from it.
      if (fn != kExplode) {
        EXPECT_EQ(result, 0u);
      }
    }
  }
}

TEST_F(MotionBomb, HitCallbacksTestTheThrownState) {
  // The callees return 7, which separates results passed through from fixed ones: kReflected and
  // kExplodingAnim hand the 7 on, while the others must return 0.
  for (const u32 callee : {kBounce, kShieldBounce, kReverse, kCountDown})
    effects[callee] = [](rt::Cpu& c) { c.regs.gpr[3] = 7; };
  struct Case {
    u32 fn, state;
    std::vector<u32> calls;
    u32 result;
  };
  const std::vector<u32> bounce = {kBounce, kOffFloor, kClearHits};
  // Damage dealt, a hit shield and a shield bounce act in state 3 only, with 0x103 checking that
  // the whole word is compared. A clank bounces the bomb in states 0 and 6 alike, so it makes no
  // such test.
  const Case cases[] = {
      {kDmgDealt, 3, bounce, 0},
      {kDmgDealt, 4, {}, 0},
      {kDmgDealt, 0x103, {}, 0},
      {kHitShield, 3, bounce, 0},
      {kHitShield, 2, {}, 0},
      {kClanked, 0, bounce, 0},
      {kClanked, 6, bounce, 0},
      {kShieldBounced, 3, {kShieldBounce}, 0},
      {kShieldBounced, 7, {}, 0},
      {kReflected, 3, {kReverse}, 7},
      {kExplodingAnim, 6, {kCountDown}, 7},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kItem + kState, k.state);
    EXPECT_EQ(run(k.fn), k.result) << std::hex << k.fn << " state " << k.state;
    EXPECT_EQ(item_smoke::call_targets(f), k.calls) << std::hex << k.fn << " state " << k.state;
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
}

TEST_F(MotionBomb, StateEntriesAndCollisionSteps) {
  struct Step {
    u32 fn, callee, r4, r5;
  };
  // Each collision routine passes one or two state entries to a shared step as callbacks. These
  // pairs therefore define which state follows a landing, a contact or a lost floor. An r5 of 0
  // means that the argument is not checked.
  const Step steps[] = {
      {kRestColl, kGroundStep, kStartFalling, 0},     {kFallColl, kLandStep, kRest, 0},
      {kThrownColl, kStickStep, kStick, 0},           {kArmedColl, kStickStep, kStick, 0},
      {kAirColl, kAirOrGround, kRest, kStartFalling},
  };
  for (const Step& k : steps) {
    f.clear_calls();
    // A marker in r5 before the run, so that the expected kStartFalling must have been loaded by
    // the routine and cannot be a leftover.
    f.cpu().regs.gpr[5] = 0x5555;
    EXPECT_EQ(run(k.fn), 0u);
    const testing::StubCall c = f.calls_to(k.callee).at(0);
    EXPECT_EQ(c.arg(4), k.r4) << std::hex << k.fn;
    if (k.r5) {
      EXPECT_EQ(c.arg(5), k.r5);
    }
  }
  f.clear_calls();
  run(kPickedUp);
  run(kEnteredAir);
  EXPECT_EQ(states(), (std::vector<u32>{0x0202, 0x0702}));
  f.clear_calls();
  // kEvtUnk takes a second argument in r4 and must hand it to kDropRef unchanged.
  f.cpu().regs.gpr[4] = 0x80777000;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kDropRef).at(0).arg(4), 0x80777000u);
}

// The sticking offset with the item core's own surface queries, which read
// the contact word: the side each wall answer stands for.
TEST(MotionBombWithTheItemCore, StickingOffsetFollowsTheContactQueries) {
  // The fixture above is not used because it stubs the surface queries. Registering the second
  // unit lets the real ones run, and only the sound is stubbed.
  testing::PortFixture f;
  f.register_unit("vantor/it/kinds/itmsbomb");
  f.register_unit("vantor/it/itmaplib");
  item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
  f.set_f32(kAttrs + 0x04, 1.25f);
  f.set_f32(kAttrs + 0x08, 6.0f);
  f.set_f32(kAttrs + 0x0C, 2.0f);
  f.set_f32(kItem + 0x38, 0.5f);
  f.stub(kSound);
  item_smoke::plant(f, kOffset, {kFloor, kCeiling, kWall, kSound});
  struct Case {
    u32 contacts;
    f32 x, y;
  };
  // Several bits are set at once to check priority: 0x18FFF contains floor bit 0x8000 and all the
  // wall bits, yet nothing moves. 0x00FFF has both walls and moves like 0x00040, to 10 - 1.25 =
  // 8.75, while 0x00001 alone gives 11.25. 0x01000 matches no query.
  const Case cases[] = {
      {0x08000, 10.0f, 20.0f},  {0x18FFF, 10.0f, 20.0f},  // a floor wins
      {0x02000, 10.0f, 22.0f},  {0x04FC0, 10.0f, 22.0f},  // then a ceiling
      {0x00040, 8.75f, 20.0f},  {0x00FFF, 8.75f, 20.0f},  // a wall of 0xFC0, also with the other
      {0x00001, 11.25f, 20.0f}, {0x01000, 10.0f, 20.0f},
  };
  for (const Case& k : cases) {
    f.set_u32(kItem + 0x4AC, k.contacts);
    // The offset is added to the stored position, so each case has to start again from (10, 20),
    // or the moves would accumulate.
    f.set_f32(kItem + 0x4C, 10.0f);
    f.set_f32(kItem + 0x50, 20.0f);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kOffset);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kItem + 0x4C)), k.x) << std::hex << k.contacts;
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kItem + 0x50)), k.y) << std::hex << k.contacts;
  }
}

}  // namespace
}  // namespace item_motion_bomb_test
}  // namespace korv::game::item_motion_bomb_test
