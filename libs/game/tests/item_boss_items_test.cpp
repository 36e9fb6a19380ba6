// The boss items on the port fixture: the three spawns' descriptors in their
// order of stores and the calls that follow (the item core's answer passed
// on untested), the beam's end request, the bullet's state choice and
// collision, the bomb's state entries, its airborne collision, the contact
// that starts the explosion and the hit that skips it, and the callbacks
// that answer a constant or pass a callee's answer on.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"
#include "testing/fatal_text.h"

namespace korv::game::item_boss_items_test {
namespace item_boss_items_test {
namespace {

// kFirst and kSecond are 16 bytes apart and hold three singles each, so the two positions cannot
// overlap. A read one word past the first would not pick up the second.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A31000, kBoss = 0x80A40000, kBossFighter = 0x80A41000, kParts = 0x80A42000;
constexpr u32 kPartJoint = 0x80A43000, kFirst = 0x80A50000, kSecond = 0x80A50010;

constexpr u32 kSpawn = 0x80268B18, kDb = 0x80225DD8, kOnce = 0x802750F8, kBind = 0x8000C2F8;
constexpr u32 kFirstStep = 0x802694CC, kSerial = 0x8026AE60, kForget = 0x8026B894, kStageStep = 0x8026E15C;
constexpr u32 kReverse = 0x8027AE34, kMirror = 0x8027AF50, kEnter = 0x80268E5C, kAirborne = 0x802762BC;
constexpr u32 kAirColl = 0x8026E71C, kFlagsAll = 0x80371D9C, kDrop = 0x8026BD24, kTimer = 0x8027518C;
constexpr u32 kStop = 0x80273454, kBlast = 0x80272C08, kHitboxes = 0x802756D0, kTurnBack = 0x80273030;
constexpr u32 kCountDown = 0x802751D8;

constexpr u32 kBeamSpawn = 0x802F0340, kBeamEvt = 0x802F044C, kBeamEnd = 0x802F046C, kBeamEnter = 0x802F0484;
constexpr u32 kBeamPhys = 0x802F059C, kBeamColl = 0x802F05A0;
constexpr u32 kShot = 0x802F0AE0, kShotEvt = 0x802F0BC8, kShotEnter0 = 0x802F0BE8, kShotEnter1 = 0x802F0D2C;
constexpr u32 kShotPhys = 0x802F0ED4, kShotColl = 0x802F0ED8, kShotHook = 0x802F0F04, kShotContact = 0x802F0F08;
constexpr u32 kShotDealt = 0x802F0F0C, kShotReflected = 0x802F0F14, kShotClanked = 0x802F0F34;
constexpr u32 kShotAbsorbed = 0x802F0F3C, kShotBounced = 0x802F0F44, kShotShield = 0x802F0F64;
constexpr u32 kBomb = 0x802F0F6C, kBombContact = 0x802F1030, kBombEvt = 0x802F1094, kBombDealt = 0x802F10B4;
constexpr u32 kBombReflected = 0x802F10D8, kBombEnter0 = 0x802F10F8, kBombAnim0 = 0x802F1168;
constexpr u32 kBombColl0 = 0x802F1304, kBombHook0 = 0x802F1340, kBombEnter1 = 0x802F1344;
constexpr u32 kBombAnim1 = 0x802F1384, kBombPhys1 = 0x802F13A4, kBombColl1 = 0x802F13A8, kBombHook1 = 0x802F13B0;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stack frame sizes in bytes by function. The descriptor addresses in the spawn tests count down
// from the stack top by the same sizes, 136 for the beam and 128 for the bullet and the bomb, so
// the two must agree.
const std::map<u32, u32> kFrames = {{kBeamSpawn, 136}, {kShot, 128},       {kShotColl, 8},
                                    {kBomb, 128},      {kBombContact, 32}, {kBombDealt, 8},
                                    {kBombEnter0, 32}, {kBombColl0, 8},    {kBombEnter1, 32}};

struct BossItems : item_kind_fixture::KindFixture {
  BossItems() : KindFixture(kGObj, kFrames) {
    f.register_unit("vantor/it/kinds/itvastrumlaser");
    f.register_unit("vantor/it/kinds/itvastrumbullet");
    f.register_unit("vantor/it/kinds/itskarrumbomb");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    // The beam finds its joint by following boss, fighter and part table. The table's entries are
    // 16 bytes long and just entry 5 is filled, which is the part number the beam test passes.
    f.set_u32(kBoss + 0x2C, kBossFighter);
    f.set_u32(kBossFighter + 0x5E8, kParts);
    f.set_u32(kParts + 16 * 5, kPartJoint);
    // The six values differ, so a swapped coordinate shows, and each is exact in a single, so the
    // stored words can be compared bit for bit.
    const f32 first[3] = {1.5f, -2.25f, 3.125f}, second[3] = {-40.5f, 60.75f, 0.0625f};
    for (u32 k = 0; k < 3; ++k) {
      f.set_f32(kFirst + 4 * k, first[k]);
      f.set_f32(kSecond + 4 * k, second[k]);
    }
    for (const u32 s :
         {kDb, kBind, kFirstStep, kForget, kEnter, kAirborne, kFlagsAll, kDrop, kTimer, kStop, kBlast, kHitboxes})
      f.stub(s);
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnter, state_change_stand_ins::change_item_state);
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    f.stub(kSerial, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8000ABCD; });
    // The answer differs from kGObj. A spawn that returned whatever its last callees left in r3
    // would therefore not pass for one that returns the item.
    f.stub(kOnce, [](rt::Cpu& c) { c.regs.gpr[3] = 0x51; });
    // Adding the address's last hex digit gives each answer a non-zero value: 0x74 from kReverse,
    // 0x70 from kMirror, 0x78 from kCountDown. A callback that returns 0 after such a call must
    // have set that itself, and one that passes the answer on can be told apart.
    for (const u32 s : {kStageStep, kReverse, kMirror, kAirColl, kTurnBack, kCountDown})
      f.stub(s, [this, s](rt::Cpu& c) { c.regs.gpr[3] = answer + s % 16; });
  }
  // The word offsets of the stores a run made into the descriptor at desc,
  // each run of stores into one word counted once.
  static std::vector<u32> store_words(const mem::WriteLog& log, u32 desc) {
    std::vector<u32> out;
    // A word is dropped just when it repeats the one before it, so a return to an earlier word
    // appears a second time and breaks the expected order. Two halfword stores at 0x3C and 0x3E
    // count once.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= desc && e.addr < desc + 0x48) {
        const u32 w = (e.addr - desc) & ~3u;
        if (out.empty() || out.back() != w) out.push_back(w);
      }
    return out;
  }
  // Clears the call log, loads the arguments and runs one spawn. The second half of each float
  // register holds a different negative number, so taking a value from the wrong half would show.
  // Afterwards the stack pointer must be back at the top.
  mem::WriteLog spawn(u32 fn, u32 r6, u32 r7, f64 f1, f64 f2 = 0.0, f64 f3 = 0.0) {
    rt::Regs& r = f.cpu().regs;
    f.clear_calls();
    r.gpr[3] = kBoss;
    r.gpr[4] = kFirst;
    r.gpr[5] = kSecond;
    r.gpr[6] = r6;
    r.gpr[7] = r7;
    r.fpr[1] = {f1, -1.0};
    r.fpr[2] = {f2, -2.0};
    r.fpr[3] = {f3, -3.0};
    const mem::WriteLog log = f.call(fn);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
    expect_frame(fn);
    return log;
  }
  // The position passed first goes to words 0x20 to 0x28 and the second to 0x14 to 0x1C, so the
  // order in the descriptor is the reverse of the order of the arguments.
  void expect_positions(u32 desc) {
    EXPECT_EQ(word(desc + 0x20), bits(1.5f));
    EXPECT_EQ(word(desc + 0x24), bits(-2.25f));
    EXPECT_EQ(word(desc + 0x28), bits(3.125f));
    EXPECT_EQ(word(desc + 0x14), bits(-40.5f));
    EXPECT_EQ(word(desc + 0x18), bits(60.75f));
    EXPECT_EQ(word(desc + 0x1C), bits(0.0625f));
  }
  u32 made = kGObj, answer = 0x70;
};

TEST_F(BossItems, BeamSpawnFillsTheDescriptorThenBindsTheBeamToTheBossPart) {
  plant(kBeamSpawn, {kSpawn, kBeamEnter, kDb, kOnce, kBind, kFirstStep});
  f.stub(kBeamEnter);
  const u32 desc = testing::kStackTop - 136 + 0x24;
  // The byte is filled beforehand because the spawn sets just its top bit and keeps the rest: 0x25
  // becomes 0xA5. The bullet and bomb tests do the same with 0x11 to 0x91 and 0x7F to 0xFF.
  f.set_u8(desc + 0x44, 0x25);
  const mem::WriteLog log = spawn(kBeamSpawn, 5, 0x80000123, 1.0 / 3.0);
  EXPECT_EQ(store_words(log, desc), (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x38, 0x3C, 0x34, 0x30,
                                                      0x2C, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(word(desc + 0x08), 0x80000123u);
  expect_positions(desc);
  // The facing arrives as a double and is stored as a single, so the expected word is that of the
  // rounded third.
  EXPECT_EQ(word(desc + 0x38), bits(f32(1.0 / 3.0)));
  EXPECT_EQ(rt::read16(f.cpu(), desc + 0x3C), 0u);
  for (const u32 off : {0x2Cu, 0x30u, 0x34u, 0x40u}) EXPECT_EQ(word(desc + off), 0u) << off;
  EXPECT_EQ(word(desc + 0x00), kBoss);
  EXPECT_EQ(word(desc + 0x04), kBoss);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xA5u);
  ASSERT_EQ(targets(), (std::vector<u32>{kSpawn, kBeamEnter, kDb, kOnce, kBind, kFirstStep}));
  EXPECT_EQ(f.calls()[0].arg(3), desc);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(4), kBoss);
  EXPECT_EQ(f.calls()[3].arg(3), kGObj);
  // The part number is kept in the item as well as used for the lookup. Part 5 leads to
  // kPartJoint, and the root joint is bound to it.
  EXPECT_EQ(word(kItem + 0xDD8), 5u);
  EXPECT_EQ(word(kItem + 0xDE0), kRoot);
  EXPECT_EQ(f.calls()[4].arg(3), kRoot);
  EXPECT_EQ(f.calls()[4].arg(4), kPartJoint);
  EXPECT_EQ(f.calls()[5].arg(3), kGObj);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
}

TEST_F(BossItems, SpawnsPassTheItemCoresAnswerOnUntested) {
  plant(kBeamSpawn, {kSpawn, kBeamEnter, kDb, kOnce, kBind, kFirstStep});
  plant(kShot, {kSerial, kSpawn, kShotEnter1, kShotEnter0, kDb, kOnce});
  plant(kBomb, {kSpawn, kBombEnter0, kDb, kOnce});
  for (const u32 s : {kBeamEnter, kShotEnter0, kShotEnter1, kBombEnter0}) f.stub(s);
  made = 0;
  for (const u32 fn : {kShot, kBomb}) {
    SCOPED_TRACE(fn);
    spawn(fn, 0x77, 1, 1.0, 2.0, 3.0);
    const std::vector<u32> t = targets();
    // This has to stop the test when it fails, since with fewer than three calls the subtraction
    // in the loop would wrap around to a huge index.
    ASSERT_GE(t.size(), 3u);
    for (size_t i = t.size() - 3; i < t.size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), 0u) << i;
    EXPECT_EQ(f.calls().back().target, kOnce);
  }
  // The beam reads the record of what it was given: no item stops the run.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { spawn(kBeamSpawn, 5, 0x77, 1.0); }),
            "unmapped read of 4 bytes at 0x0000002C");
  // The state entry and kOnce both ran with a null object before the read at 0x2C, so the beam
  // makes no check after the create call either.
  EXPECT_EQ(f.calls_to(kBeamEnter).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kOnce).at(0).arg(3), 0u);
}

TEST_F(BossItems, BulletSpawnSetsItsVelocityAndChoosesItsState) {
  // The list follows the places of the calls in the function, not one run, so both state entries
  // are in it although a spawn takes one of them. site_of uses the same list to work out the
  // return address.
  const std::vector<u32> sites = {kSerial, kSpawn, kShotEnter1, kShotEnter0, kDb, kOnce};
  plant(kShot, {kSerial, kSpawn, kShotEnter1, kShotEnter0, kDb, kOnce});
  f.stub(kShotEnter0);
  f.stub(kShotEnter1);
  const u32 desc = testing::kStackTop - 128 + 0x20;
  // The choice is tested as a whole word: 0x100 has a zero low byte and 0x80000000 is negative as
  // a signed number, yet both must pick the second entry. Zero alone picks the first.
  for (const u32 choice : {0u, 1u, 0x80000000u, 0x100u}) {
    SCOPED_TRACE(choice);
    f.set_u8(desc + 0x44, 0x11);
    const mem::WriteLog log = spawn(kShot, 0x1F3, choice, -1.0, 7.3, 1.0 / 3.0);
    EXPECT_EQ(store_words(log, desc), (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x38, 0x3C, 0x2C,
                                                        0x30, 0x34, 0x00, 0x04, 0x44, 0x40}));
    EXPECT_EQ(word(desc + 0x08), 0x1F3u);
    expect_positions(desc);
    EXPECT_EQ(word(desc + 0x38), bits(-1.0f));
    // The horizontal speed is multiplied by the facing, so 7.3 becomes -7.3 for a boss facing the
    // other way. The vertical speed is stored as it came.
    EXPECT_EQ(word(desc + 0x2C), bits(f32(f32(7.3) * -1.0f)));
    EXPECT_EQ(word(desc + 0x30), bits(f32(1.0 / 3.0)));
    EXPECT_EQ(word(desc + 0x34), 0u);
    EXPECT_EQ(word(desc + 0x00), kBoss);
    EXPECT_EQ(word(desc + 0x04), kBoss);
    EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x91u);
    EXPECT_EQ(word(desc + 0x40), 0x8000ABCDu);
    const u32 entry = choice != 0 ? kShotEnter1 : kShotEnter0;
    EXPECT_EQ(targets(), (std::vector<u32>{kSerial, kSpawn, entry, kDb, kOnce}));
    EXPECT_EQ(f.calls()[2].arg(3), kGObj);
    EXPECT_EQ(f.calls()[2].lr, site_of(kShot, sites, entry, 0));
    EXPECT_EQ(f.calls()[3].arg(4), kBoss);
  }
  // fmuls takes the horizontal speed first: only the second operand (the
  // facing) is cut to the multiplier's width, so a speed just above a half
  // step shows the order.
  const f64 speed = 1.0 + 0x1p-24 + 0x1p-30, facing = 1.0;
  // Makes sure the chosen numbers really separate the two operand orders; otherwise the check
  // below would pass for either.
  ASSERT_NE(ppc::stfs_bits(ppc::fmuls(speed, facing)), ppc::stfs_bits(ppc::fmuls(facing, speed)));
  spawn(kShot, 1, 0, facing, speed, 0.0);
  EXPECT_EQ(word(desc + 0x2C), ppc::stfs_bits(ppc::fmuls(speed, facing)));
}

TEST_F(BossItems, BombSpawnStartsAtRest) {
  plant(kBomb, {kSpawn, kBombEnter0, kDb, kOnce});
  f.stub(kBombEnter0);
  const u32 desc = testing::kStackTop - 128 + 0x20;
  f.set_u8(desc + 0x44, 0x7F);
  const mem::WriteLog log = spawn(kBomb, 0xE1, 0, 0.3);
  EXPECT_EQ(store_words(log, desc), (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x38, 0x3C, 0x34, 0x30,
                                                      0x2C, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(word(desc + 0x08), 0xE1u);
  expect_positions(desc);
  EXPECT_EQ(word(desc + 0x38), bits(0.3f));
  // The three velocity words are zero, and so is word 0x40, where the bullet stores its serial
  // number instead.
  for (const u32 off : {0x2Cu, 0x30u, 0x34u, 0x40u}) EXPECT_EQ(word(desc + off), 0u) << off;
  EXPECT_EQ(word(desc + 0x04), kBoss);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xFFu);
  ASSERT_EQ(targets(), (std::vector<u32>{kSpawn, kBombEnter0, kDb, kOnce}));
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(4), kBoss);
}

TEST_F(BossItems, BeamEndRequestAndItsConstantCallbacks) {
  f.set_u32(kItem + 0xDD4, 0);
  run(kBeamEnd);
  EXPECT_EQ(word(kItem + 0xDD4), 1u);
  EXPECT_TRUE(f.calls().empty());
  // A null object must be turned away before its record is looked up, because a read at 0x2C would
  // stop the run. The empty log shows that nothing is stored either.
  f.cpu().regs.gpr[3] = 0;
  const mem::WriteLog none = f.call(kBeamEnd);
  EXPECT_TRUE(none.empty());
  run(kBeamPhys);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(run(kBeamColl), 0u);
}

TEST_F(BossItems, ForwardingEventsHandOnBothArguments) {
  for (const u32 fn : {kBeamEvt, kShotEvt, kBombEvt}) {
    SCOPED_TRACE(fn);
    plant(fn, {kForget});
    run(fn, 0x80B77770);
    ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 0x80B77770u);
    // The forwarding event opens an 8-byte frame of its own before it calls on.
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(BossItems, BulletCallbacks) {
  plant(kShotColl, {kStageStep});
  // The stage step answers 0x7C here, so the 0 is the bullet's own result and the answer is
  // dropped.
  EXPECT_EQ(run(kShotColl), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kStageStep}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), kShotContact);
  for (const u32 fn : {kShotDealt, kShotClanked, kShotAbsorbed, kShotShield}) EXPECT_EQ(run(fn), 1u) << fn;
  plant(kShotReflected, {kReverse});
  plant(kShotBounced, {kMirror});
  EXPECT_EQ(run(kShotReflected), answer + kReverse % 16);
  EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
  EXPECT_EQ(run(kShotBounced), answer + kMirror % 16);
  EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
  // An empty log means that these callbacks store nothing at all, not even in a stack frame.
  for (const u32 fn : {kShotPhys, kShotHook, kShotContact}) {
    const mem::WriteLog log = f.call(fn);
    EXPECT_TRUE(log.empty()) << fn;
  }
}

TEST_F(BossItems, BombFlightEntryMarksItAirborneWithItsStartingSpeed) {
  plant(kBombEnter0, {kAirborne, kEnter});
  f.set_f32(kAttrs, 12.625f);
  // The hook word starts with a value that is neither zero nor the hook. Since the state change
  // clears it, finding kBombHook0 afterwards shows that the entry stores its hook after the
  // change.
  f.set_u32(kItem + 0xD20, 0xA5A5A5A5);
  run(kBombEnter0);
  ASSERT_EQ(targets(), (std::vector<u32>{kAirborne, kEnter}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);  // the record, not the object
  expect_state_change(f.calls()[1], 0, 2);
  EXPECT_EQ(word(kItem + 0xD20), kBombHook0);
  EXPECT_EQ(get(kItem + 0x44), 12.625f);
}

TEST_F(BossItems, BombCollidesOnlyWhileAirborne) {
  plant(kBombColl0, {kAirColl});
  // Just the exact word 1 counts as airborne. 0x80000001 has the same low byte and 0x100 has a bit
  // higher up, and neither may lead to a collision. The result is 0 in each case, even when the
  // callee has answered 0x7C.
  for (const u32 air : {1u, 0u, 2u, 0x80000001u, 0x100u}) {
    SCOPED_TRACE(air);
    f.set_u32(kItem + 0xC0, air);
    EXPECT_EQ(run(kBombColl0), 0u);
    if (air == 1) {
      ASSERT_EQ(targets(), (std::vector<u32>{kAirColl}));
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].arg(4), kBombContact);
    } else {
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

TEST_F(BossItems, BombContactExplodesAndAHitOnlyChangesState) {
  plant(kBombContact, {kFlagsAll, kDrop, kTimer, kStop, kBlast, kHitboxes, kBombEnter1});
  plant(kBombEnter1, {kEnter});
  plant(kBombDealt, {kBombEnter1});
  f.set_u32(kItem + 0xD20, 0);
  run(kBombContact);
  // kBombEnter1 runs for real here, so the list ends with the kEnter call it makes and not with
  // the entry itself.
  ASSERT_EQ(targets(), (std::vector<u32>{kFlagsAll, kDrop, kTimer, kStop, kBlast, kHitboxes, kEnter}));
  EXPECT_EQ(f.calls()[0].arg(3), kRoot);
  EXPECT_EQ(f.calls()[0].arg(4), 0x10u);
  for (u32 i = 1; i < 6; ++i) EXPECT_EQ(f.calls()[i].arg(3), kGObj) << i;
  expect_state_change(f.calls()[6], 1, 2);
  EXPECT_EQ(word(kItem + 0xD20), kBombHook1);
  f.set_u32(kItem + 0xD20, 0);
  // The hit enters the same state and sets the same hook, but makes none of the six calls before
  // it: no timer, no blast, no hitboxes. It answers 1.
  EXPECT_EQ(run(kBombDealt), 1u);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnter}));
  expect_state_change(f.calls()[0], 1, 2);
  EXPECT_EQ(word(kItem + 0xD20), kBombHook1);
}

TEST_F(BossItems, BombPassOnsAndConstants) {
  plant(kBombReflected, {kTurnBack});
  plant(kBombAnim1, {kCountDown});
  EXPECT_EQ(run(kBombReflected), answer + kTurnBack % 16);
  EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
  EXPECT_EQ(run(kBombAnim1), answer + kCountDown % 16);
  EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
  EXPECT_EQ(run(kBombAnim0), 0u);
  EXPECT_EQ(run(kBombColl1), 0u);
  for (const u32 fn : {kBombHook0, kBombPhys1, kBombHook1}) {
    const mem::WriteLog log = f.call(fn);
    EXPECT_TRUE(log.empty()) << fn;
  }
}

TEST_F(BossItems, AJointlessBulletOrBombAssertsBeforeItsRotationCopy) {
  constexpr u32 kAssert = 0x80388220, kGravity = 0x80272860, kRandi = 0x80380580, kFaceModel = 0x80274C60;
  constexpr u32 kBombPhys0 = 0x802F1170;
  // Unlike the boomerang's, this assertion returns, so one run shows both its arguments and the
  // access that follows it.
  f.stub(kAssert);
  f.stub(kGravity);
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kFaceModel);
  f.set_u32(kGObj + 0x28, 0);
  struct Case {
    u32 fn;
    std::vector<u32> sites;
    u32 file, line, text;
    const char* stop;
  };
  // The two bullet entries write the rotation and the bomb's step reads it, which is why the
  // expected stop differs. With a null joint both touch address 0x1C, the rotation's offset in the
  // joint.
  const Case cases[] = {
      {kShotEnter0, {kEnter, kFaceModel, kAssert}, 0x804D5738, 618, 0x804D5740, "unmapped write"},
      {kShotEnter1, {kEnter, kFaceModel, kAssert}, 0x804D5738, 618, 0x804D5740, "unmapped write"},
      {kBombPhys0, {kGravity, kAssert}, 0x804D5748, 699, 0x804D5750, "unmapped read"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fn);
    plant(k.fn, std::vector<u32>(k.sites));
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    // The assert is a stand-in that returns: the copy at the zero joint then
    // stops the run.
    const std::string stop = korv::testing::fatal_text_of([&] { f.call(k.fn); });
    // A part of the message is enough, because the wording between the kind of access and the
    // address also gives the number of bytes.
    EXPECT_NE(stop.find(k.stop), std::string::npos) << stop;
    EXPECT_NE(stop.find("at 0x0000001C"), std::string::npos) << stop;
    const std::vector<testing::StubCall> asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), k.file);
    EXPECT_EQ(asserts[0].arg(4), k.line);
    EXPECT_EQ(asserts[0].arg(5), k.text);
  }
}

}  // namespace
}  // namespace item_boss_items_test
}  // namespace korv::game::item_boss_items_test
