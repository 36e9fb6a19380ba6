// Every registered function of the inhaled item's states and of the spat
// object reached once on the port fixture with plausible state: the services
// each calls in order, the arguments that matter, its result and its main
// stores.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_puvel_capture_spit_smoke_test {
namespace item_puvel_capture_spit_smoke_test {
namespace {

// Addresses for the fixture's objects, spaced so that their fields cannot overlap.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kJoint = 0x80650000, kFighter = 0x80660000, kPoint = 0x80670000, kRecord = 0x80680000;

// Services outside the two units, each replaced by a stub. Some names mean something else in the
// lockstep test: kHold, kLife, kContact and kForget are services here, while there they are
// entries of the units themselves.
constexpr u32 kSqrt = 0x8000D5BC, kHold = 0x800F5800, kKeep = 0x800F5AF0, kLimits = 0x800F5B20, kDepth = 0x800F5B3C,
              kRadius = 0x800F5B4C, kInhalePoint = 0x800F5B5C, kSpawn = 0x80268B18, kEnter = 0x80268E5C,
              kRemove = 0x8026A8EC, kOffFloor = 0x8026B3A8, kHide = 0x8026BB44, kBD54 = 0x8026BD54,
              kPlayer = 0x8026C220, kForget = 0x8026B894, kContact = 0x8026DFB0, kStill = 0x80273408,
              k4C88 = 0x80274C88, k4ECC = 0x80274ECC, kLife = 0x80275158, k56D0 = 0x802756D0, k58D4 = 0x802758D4,
              kAirborne = 0x802762BC, kStats1 = 0x8027B378, kStats0 = 0x8027B4A4, kSlot = 0x8027CE44,
              kDirty = 0x803732E8, kAssert = 0x80388220;
// The list that run goes through to install the stubs, so a service added above must be added here
// as well.
constexpr u32 kServices[] = {kSqrt,   kHold,     kKeep,   kLimits,   kDepth, kRadius, kInhalePoint,
                             kSpawn,  kEnter,    kRemove, kOffFloor, kHide,  kBD54,   kPlayer,
                             kForget, kContact,  kStill,  k4C88,     k4ECC,  kLife,   k56D0,
                             k58D4,   kAirborne, kStats1, kStats0,   kSlot,  kDirty,  kAssert};

// Entries under test. The endings 0 and 1 match the state numbers that the capture and the swallow
// pass to kEnter.
constexpr u32 kDistance = 0x802F23AC, kCapture = 0x802F23EC, kAnim0 = 0x802F2578, kPhys0 = 0x802F2580,
              kColl0 = 0x802F2584, kPull = 0x802F258C, kSwallow = 0x802F2810, kAnim1 = 0x802F2888, kPhys1 = 0x802F2890,
              kColl1 = 0x802F2894, kHeld = 0x802F289C;
constexpr u32 kRelease = 0x802F28C8, kSpit = 0x802F295C, kFly = 0x802F2A58, kSpatAnim = 0x802F2AB0,
              kSpatPhys = 0x802F2AE8, kSpatColl = 0x802F2BA8, kSpatEvt = 0x802F2BDC;

// The call sites of each function in code order, which run plants as branch instructions. They are
// sites and not calls made: the capture has 15, but a run with a joint passes both kAssert sites
// by and makes 13 calls.
const std::map<u32, std::vector<u32>> kCode = {
    {kCapture,
     {kPlayer, kEnter, kAirborne, kRadius, kDepth, kInhalePoint, kLimits, kKeep, kAssert, kAssert, k56D0, k4ECC, k4C88,
      kBD54, kStill}},
    {kPull, {kSqrt, kAssert, kAssert, kDirty, kInhalePoint}},
    {kSwallow, {kEnter, kHide, k56D0, kAirborne, k4ECC, kStill}},
    {kHeld, {kHold}},
    {kRelease, {kStats0, kStats1, kSlot, kRemove}},
    {kSpit, {kSpawn, kLife, kFly, k58D4}},
    {kFly, {kOffFloor, kEnter}},
    {kSpatColl, {kContact}},
    {kSpatEvt, {kForget}},
};

// One run of one function. The preparation happens after the default setup and may override it;
// the check happens after the calls, the result and the stack pointer have been compared.
struct Case {
  const char* name;
  u32 function;
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  // Since ~0 turns the comparison off, a function that really answered 0xFFFFFFFF could not be
  // checked this way.
  u32 result = ~0u;       // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
  std::vector<u32> own = {};  // the unit's entries stood in for
};

f32 f32_of(testing::PortFixture& f, u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }

void set_vec(testing::PortFixture& f, u32 addr, f32 x, f32 y, f32 z) {
  f.set_f32(addr, x);
  f.set_f32(addr + 4, y);
  f.set_f32(addr + 8, z);
}

// The stubs look into these three maps at the moment they are called, not when they are installed,
// so a case can still fill them in its preparation.
struct PuvelItems : ::testing::Test {
  std::map<u32, u32> answer;  // r3 of a service
  std::map<u32, f64> answer_f1;
  std::map<u32, std::function<void(rt::Cpu&)>> effect;

  // Each case gets a new PortFixture, but the maps belong to the test and outlive it, so they are
  // emptied first; otherwise one case's answers would leak into the next.
  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    answer.clear();
    answer_f1.clear();
    effect.clear();
    f.register_unit("vantor/it/kinds/itpuvel_2F23");
    f.register_unit("vantor/it/kinds/it_2F28");
    for (const u32 s : kServices) stub(f, s);
    // Comes after the units are registered, so that the stub takes the place of the unit's own
    // function.
    for (const u32 s : c.own) stub(f, s);
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + item::detected_fighter, kFighter);
    // Writes one branch per listed callee from the function's address upward, 4 bytes apart. A bl
    // holds the distance to its target, so every word has to be built for the address it is placed
    // at.
    for (const auto& [function, callees] : kCode) {
      u32 at = function;
      for (const u32 callee : callees) {
        f.set_u32(at, bl_word(at, callee));
        at += 4;
      }
    }
    // Runs last so that it has the final word, as when the capture case empties the fighter field
    // set above. The call list is cleared afterwards, leaving only what the function itself calls.
    if (c.prep) c.prep(f);
    f.clear_calls();
    const u32 r3 = item_smoke::run(f, c.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(r3, c.result);
    }
    // The function must give back its whole stack frame. The spit case also relies on the run
    // starting at kStackTop when it works out where the descriptor was.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.check) c.check(f);
  }

  void stub(testing::PortFixture& f, u32 s) {
    f.stub(s, [this, s](rt::Cpu& cpu) {
      // Without a prepared answer r3 becomes 0 and f1 keeps what the caller left in it. The effect
      // comes last, so it sees the answers and may still change any register.
      cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
      if (answer_f1.count(s)) cpu.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
      if (effect.count(s)) effect[s](cpu);
    });
  }
};

TEST_F(PuvelItems, SquaredDistanceAndCapture) {
  run({"squared distance",
       kDistance,
       [](testing::PortFixture& f) {
         // 3² + 4² + 12² = 169, all exact in floating point, so the check can ask for equality.
         set_vec(f, kItem + item::pos, 3.0f, 4.0f, 12.0f);
         set_vec(f, kPoint, 0.0f, 0.0f, 0.0f);
         f.cpu().regs.gpr[4] = kPoint;
       },
       {},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 169.0); }});
  run({"capture",
       kCapture,
       [this](testing::PortFixture& f) {
         answer_f1[kRadius] = 30.0;
         answer_f1[kDepth] = 0.5;
         answer_f1[kKeep] = 7.0;
         // The service returns the point through r4, here as 1, 2, 3. The item stands at 11, 22,
         // 33, so the offsets kept at 0xF9C and 0xFA0 are 10 and 20.
         effect[kInhalePoint] = [](rt::Cpu& cpu) {
           for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, std::bit_cast<u32>(f32(i + 1)));
         };
         effect[kLimits] = [](rt::Cpu& cpu) {
           rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(4.0f));
           rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(5.0f));
         };
         set_vec(f, kItem + item::pos, 11.0f, 22.0f, 33.0f);
         set_vec(f, kJoint + 0x2C, 2.0f, 2.5f, 3.0f);
         f.set_u32(kItem + item::detected_fighter, 0);
         // All bits set, so that the expected 0xBF proves that 0x40 was cleared and nothing else.
         f.set_u8(kItem + 0xDD0, 0xFF);
         f.cpu().regs.gpr[4] = kFighter;
         f.cpu().regs.fpr[1] = {-1.0, -1.0};
       },
       {kPlayer, kEnter, kAirborne, kRadius, kDepth, kInhalePoint, kLimits, kKeep, k56D0, k4ECC, k4C88, kBD54, kStill},
       ~0u,
       [](testing::PortFixture& f) {
         // The indices follow the list of expected calls, so 0 is kPlayer, 1 is kEnter, 2 is
         // kAirborne and 3 is kRadius. A change in that order shifts them.
         EXPECT_EQ(f.calls()[0].arg(4), kFighter);
         EXPECT_EQ(f.calls()[1].arg(4), 0u);
         EXPECT_EQ(f.calls()[1].arg(5), 0u);
         EXPECT_EQ(f.calls()[2].arg(3), kItem);
         EXPECT_EQ(f.calls()[3].arg(3), kFighter);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD04), kFighter);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD0), 0xBF);
         EXPECT_EQ(f32_of(f, kItem + item::facing), -1.0f);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + item::state_table), 0x803F9450u);
         EXPECT_EQ(f32_of(f, kItem + 0xFA4), 30.0f);
         EXPECT_EQ(f32_of(f, kItem + 0xFA8), 0.5f);
         EXPECT_EQ(f32_of(f, kItem + 0xF9C), 10.0f);
         EXPECT_EQ(f32_of(f, kItem + 0xFA0), 20.0f);
         EXPECT_EQ(f32_of(f, kItem + 0xFAC), 4.0f);
         EXPECT_EQ(f32_of(f, kItem + 0xFB0), 5.0f);
         EXPECT_EQ(f32_of(f, kItem + 0xFC8), 7.0f);
         // The joint's scale is kept from 0xFBC on, so this is its middle part, the 2.5 set at the
         // joint.
         EXPECT_EQ(f32_of(f, kItem + 0xFC0), 2.5f);
         // The capture leaves the pull as the state's hook, which is how control gets to the next
         // step.
         EXPECT_EQ(rt::read32(f.cpu(), kItem + item::state_hooks), kPull);
       }});
}

TEST_F(PuvelItems, PullSwallowAndHold) {
  run({"pull",
       kPull,
       [this](testing::PortFixture& f) {
         // The offsets 3 and 4 hand 9 + 16 = 25 to the square root, whose stub answers 5. That is
         // half the radius of 10, and with a depth of 0.5 the kept scale shrinks to three
         // quarters: 2 becomes 1.5 and 4 becomes 3.
         answer_f1[kSqrt] = 5.0;
         effect[kInhalePoint] = [](rt::Cpu& cpu) {
           for (u32 i = 0; i < 3; ++i)
             rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, std::bit_cast<u32>(f32(100 * (i + 1))));
         };
         f.set_f32(kItem + 0xF9C, 3.0f);
         f.set_f32(kItem + 0xFA0, 4.0f);
         f.set_f32(kItem + 0xFA4, 10.0f);
         f.set_f32(kItem + 0xFA8, 0.5f);
         f.set_f32(kItem + 0xFAC, 1.0f);
         f.set_f32(kItem + 0xFB0, 10.0f);
         set_vec(f, kItem + 0xFBC, 2.0f, 2.0f, 4.0f);
       },
       {kSqrt, kDirty, kInhalePoint},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].farg(1), 25.0);
         EXPECT_EQ(f.calls()[1].arg(3), kJoint);
         EXPECT_EQ(f.calls()[2].arg(3), kFighter);
         EXPECT_EQ(f32_of(f, kJoint + 0x2C), 1.5f);
         EXPECT_EQ(f32_of(f, kJoint + 0x34), 3.0f);
         // 3 is over its step limit of 1 and drops to 2, while 4 is within its limit of 10 and
         // becomes 0. The position is then the inhale point plus what remains: 100 + 2, 200 + 0,
         // and z as given.
         EXPECT_EQ(f32_of(f, kItem + 0xF9C), 2.0f);
         EXPECT_EQ(f32_of(f, kItem + 0xFA0), 0.0f);
         EXPECT_EQ(f32_of(f, kItem + item::pos), 102.0f);
         EXPECT_EQ(f32_of(f, kItem + item::pos + 4), 200.0f);
         EXPECT_EQ(f32_of(f, kItem + item::pos + 8), 300.0f);
       }});
  run({"swallow",
       kSwallow,
       nullptr,
       {kEnter, kHide, k56D0, kAirborne, k4ECC, kStill},
       ~0u,
       [](testing::PortFixture& f) {
         // State 1 with flags 0; the capture entered state 0. From here on the hook is the hold.
         EXPECT_EQ(f.calls()[0].arg(4), 1u);
         EXPECT_EQ(f.calls()[0].arg(5), 0u);
         EXPECT_EQ(f.calls()[3].arg(3), kItem);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + item::state_hooks), kHeld);
       }});
  run({"hold", kHeld, nullptr, {kHold}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].arg(3), kFighter);
         // The fighter's service gets the address of the item's position itself, so it writes
         // there directly and the hold has nothing to copy.
         EXPECT_EQ(f.calls()[0].arg(4), kItem + item::pos);
       }});
  for (const u32 fn : {kAnim0, kColl0, kAnim1, kColl1})
    run({"answers 0", fn, [](testing::PortFixture& f) { f.cpu().regs.gpr[3] = 9; }, {}, 0});
  // These leave r3 alone, so the object passed in comes back as the result.
  for (const u32 fn : {kPhys0, kPhys1}) run({"does nothing", fn, nullptr, {}, kGObj});
}

TEST_F(PuvelItems, ReleaseAndSpit) {
  run({"release",
       kRelease,
       [](testing::PortFixture& f) {
         // With a nonzero flag in r4 the release also clears this word, and the 9 makes that
         // visible.
         f.set_u32(kItem + item::destroy_reason, 9);
         f.set_u32(kItem + 0xD04, kFighter);
         f.cpu().regs.gpr[4] = 1;
         f.cpu().regs.fpr[1] = {2.5, 2.5};
       },
       {kStats0, kStats1, kSlot, kRemove},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].arg(3), kFighter);
         // The statistics get the holder that is stored in the item and the item's object; the
         // value in f1 has to reach the next call unchanged.
         EXPECT_EQ(f.calls()[0].arg(4), kGObj);
         EXPECT_EQ(f.calls()[1].farg(1), 2.5);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + item::destroy_reason), 0u);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD04), 0u);
         EXPECT_EQ(rt::read32(f.cpu(), kItem + item::detected_fighter), 0u);
       }});
  // The spit's descriptor lies at +0x18 in its 120 byte frame, 96 bytes below the top of the
  // stack. It can still be read after the return because nothing has run over that memory since.
  const u32 desc = testing::kStackTop - 120 + 0x18;
  // Builds the preparation for both spit cases, which differ only in what the creation answers: an
  // object, or 0 for none.
  auto record = [this](u32 made) {
    return [this, made](testing::PortFixture& f) {
      answer[kSpawn] = made;
      answer_f1[k58D4] = 9.0;
      set_vec(f, kRecord, 1.0f, 2.0f, 3.0f);
      set_vec(f, kRecord + 0x0C, 4.0f, 5.0f, 6.0f);
      f.set_f32(kRecord + 0x18, 30.0f);
      f.set_f32(kRecord + 0x1C, 0.5f);
      f.cpu().regs.gpr[4] = kRecord;
    };
  };
  run({"spit",
       kSpit,
       record(kGObj),
       {kSpawn, kLife, kFly, k58D4},
       ~0u,
       [desc](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[0].arg(3), desc);
         EXPECT_EQ(f.calls()[1].farg(1), 30.0);
         EXPECT_EQ(rt::read32(f.cpu(), desc + item_spawn_desc::kind), 53u);
         // The record's z of 3 is not taken over into this copy, whose z is 0. The velocity keeps
         // all three parts.
         EXPECT_EQ(f32_of(f, desc + item_spawn_desc::pos + 8), 0.0f);
         EXPECT_EQ(f32_of(f, desc + item_spawn_desc::x14 + 4), 2.0f);
         EXPECT_EQ(f32_of(f, desc + item_spawn_desc::vel + 8), 6.0f);
         EXPECT_EQ(f32_of(f, desc + item_spawn_desc::facing), -1.0f);
         EXPECT_EQ(rt::read32(f.cpu(), desc + item_spawn_desc::x04), kGObj);
         EXPECT_EQ(f32_of(f, kItem + 0xDD4), 0.5f);
         EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 9.0);
       },
       {kFly}});
  // When nothing is created the spit stops after that one call and answers 0.0 in f1, not the 9.0
  // prepared for k58D4.
  run({"nothing spat", kSpit, record(0), {kSpawn}, ~0u, [](testing::PortFixture& f) {
         EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.0);
       }});
}

TEST_F(PuvelItems, SpatObjectStates) {
  run({"flight entry",
       kFly,
       [](testing::PortFixture& f) { f.set_u8(kItem + 0xDCE, 0xFF); },
       {kOffFloor, kEnter},
       ~0u,
       [](testing::PortFixture& f) {
         EXPECT_EQ(f.calls()[1].arg(5), 2u);
         EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFE);
       }});
  // A life of 1 is already the last frame: the callback answers 1, which ends the object.
  run({"life out", kSpatAnim, [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 1.0f); }, {}, 1});
  run({"slowed",
       kSpatPhys,
       [](testing::PortFixture& f) {
         f.set_f32(kItem + item::vel, 3.0f);
         f.set_f32(kItem + item::vel + 4, 4.0f);
         f.set_f32(kItem + 0xDD4, 1.0f);
       },
       {},
       ~0u,
       [](testing::PortFixture& f) {
         // The speed is 5 and loses 1, so both parts are scaled by 0.8. The comparison allows a
         // few f32 steps because the root and the division round.
         EXPECT_FLOAT_EQ(f32_of(f, kItem + item::vel), 2.4f);
         EXPECT_FLOAT_EQ(f32_of(f, kItem + item::vel + 4), 3.2f);
       }});
  run({"stopped",
       kSpatPhys,
       [](testing::PortFixture& f) {
         f.set_f32(kItem + item::vel, 3.0f);
         f.set_f32(kItem + item::vel + 4, 4.0f);
         f.set_f32(kItem + 0xDD4, 5.0f);
       },
       {},
       ~0u,
       [](testing::PortFixture& f) {
         // A slowdown that reaches the speed zeroes the horizontal part only; the vertical 4 stays
         // as it was.
         EXPECT_EQ(f32_of(f, kItem + item::vel), 0.0f);
         EXPECT_EQ(f32_of(f, kItem + item::vel + 4), 4.0f);
       }});
  // The service answers 4 and the callback 1, so the result is a plain yes or no and not the
  // service's own word.
  run({"contact ends it", kSpatColl, [this](testing::PortFixture&) { answer[kContact] = 4; }, {kContact}, 1});
  run({"departing object",
       kSpatEvt,
       [](testing::PortFixture& f) { f.cpu().regs.gpr[4] = 0x80690000; },
       {kForget},
       ~0u,
       [](testing::PortFixture& f) { EXPECT_EQ(f.calls()[0].arg(4), 0x80690000u); }});
}

}  // namespace
}  // namespace item_puvel_capture_spit_smoke_test
}  // namespace korv::game::item_puvel_capture_spit_smoke_test
