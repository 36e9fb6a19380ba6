// Every registered function of the two tongue items and of the laid egg
// reached once on the port fixture with plausible state: the services each
// calls in order, the arguments that matter, its result and its main stores.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_umvari_tongue_egg_smoke_test {
namespace item_umvari_tongue_egg_smoke_test {
namespace {

// The guest addresses lie 0x10000 apart, so an offset into one record cannot land in the next one.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kJoint = 0x80650000, kFighter = 0x80660000, kBoneJoint = 0x80670000, kRecord = 0x80680000;
constexpr u32 kJointRecord = 0x80690000, kCommonAttrs = 0x80630000;

constexpr u32 kWorldPos = 0x8000B1CC, kEffect = 0x800676F0, kPartJoint = 0x80086630, kSpawn = 0x80268B18,
              kEnter = 0x80268E5C, kRemove = 0x8026A8EC, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8,
              kForget = 0x8026B894, kBD54 = 0x8026BD54, kPlayer = 0x8026C220, kGrounded = 0x8026D62C,
              kFalling = 0x8026E15C, kGravity = 0x80272860, kStill = 0x80273408, k4C88 = 0x80274C88, k4ECC = 0x80274ECC,
              kBind = 0x80274F48, kUnbind = 0x80275070, kLife = 0x80275158, k56D0 = 0x802756D0, kAirborne = 0x802762BC,
              kStats1 = 0x8027B378, kStats0 = 0x8027B4A4, kSlot = 0x8027CE44, kCopyBone = 0x80109238,
              kBone = 0x8012CC6C, kSetFlags = 0x80371D9C;
// run() stubs every address in this list. A service that a function comes to call has to be added
// here as well as to the case's `want`, or the call would meet no stub.
constexpr u32 kServices[] = {kWorldPos, kEffect, kPartJoint, kSpawn,  kEnter,    kRemove,  kSound,
                             kOffFloor, kForget, kBD54,      kPlayer, kGrounded, kFalling, kGravity,
                             kStill,    k4C88,   k4ECC,      kBind,   kUnbind,   kLife,    k56D0,
                             kAirborne, kStats1, kStats0,    kSlot,   kCopyBone, kBone,    kSetFlags};

constexpr u32 kEggSpawn = 0x802F2F34, kEggFall = 0x802F3020, kAnim1 = 0x802F3078, kPhys1 = 0x802F3120,
              kColl1 = 0x802F3150, kEggRest = 0x802F317C, kAnim0 = 0x802F31B8, kPhys0 = 0x802F3260, kColl0 = 0x802F3264,
              kEggBreak = 0x802F3290, kAnim2 = 0x802F32F8, kDamage = 0x802F3330, kEggEvt = 0x802F3374;

// One row drives the whole tongue test. Both kinds are therefore held to the same calls in the
// same order, apart from `bone`, the service that looks up the bone.
struct Tongue {
  const char* unit;
  u32 attach, anim, phys, coll, release, table, bone;
};
constexpr Tongue kTongues[] = {
    {"vantor/it/kinds/itumvaritongue", 0x802F2BFC, 0x802F2CCC, 0x802F2CD4, 0x802F2CD8, 0x802F2CE0, 0x803F9480, kBone},
    {"vantor/it/kinds/itpuvelumvarispecialn", 0x802F2D98, 0x802F2E68, 0x802F2E70, 0x802F2E74, 0x802F2E7C, 0x803F9490,
     kCopyBone},
};

// One call of one function with its surroundings. `prep` runs after the default set-up and can
// override it. `check` runs last, while guest memory, the call log and the dead stack frame still
// hold what the function left.
struct Case {
  std::string name;
  u32 function;
  std::function<void(testing::PortFixture&)> prep;
  std::vector<u32> want;  // the calls made, in order
  u32 result = ~0u;       // ~0: not checked
  std::function<void(testing::PortFixture&)> check = nullptr;
  // Stubbing one of the unit's own functions logs the call but keeps its body from running. The
  // spawn case does this to kEggFall, so its list ends there instead of going on with kOffFloor
  // and kEnter.
  std::vector<u32> own = {};  // the unit's entries stood in for
};

// Guest memory is read as 32-bit words, so the float is recovered from its bits and not converted
// from a number.
f32 f32_of(testing::PortFixture& f, u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }

struct TongueAndEgg : ::testing::Test {
  // The stubs look here at the moment of the call, so a `prep` can fill it after they are
  // installed. A service without an entry answers 0.
  std::map<u32, u32> answer;  // r3 of a service
  // Maps a function to the services it calls, in order. It is kept between runs because each run
  // writes it into a new fixture.
  std::map<u32, std::vector<u32>> code;

  // Each case gets a fixture of its own, so nothing a function stores can reach the next case. The
  // unit is registered before the stubs go in, because `own` names functions that belong to the
  // unit itself.
  void run(const char* unit, const Case& c) {
    SCOPED_TRACE(c.name);
    testing::PortFixture f;
    // This has to come before `prep`, which fills the answers for this case; clearing them later
    // would make every service answer 0.
    answer.clear();
    f.register_unit(unit);
    for (const u32 s : kServices) stub(f, s);
    for (const u32 s : c.own) stub(f, s);
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    // Kind data leads to a joint record whose word at 8 is 6. The tongues must follow this
    // pointer, as the 6 comes back as the r4 argument of kBind and kUnbind.
    f.set_u32(kKindData + 0x10, kJointRecord);
    f.set_u32(kJointRecord + 8, 6);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    for (const auto& [function, callees] : code) {
      u32 at = function;
      // A PowerPC bl stores its target relative to its own address, so each word is built for the
      // place it is written to, 4 bytes after the one before. For kEggSpawn the three calls land
      // at 0x802F2F34, 0x802F2F38 and 0x802F2F3C.
      for (const u32 callee : callees) {
        f.set_u32(at, bl_word(at, callee));
        at += 4;
      }
    }
    if (c.prep) c.prep(f);
    // Calls logged during the set-up must not count, since the whole log is compared with `want`.
    f.clear_calls();
    const u32 r3 = item_smoke::run(f, c.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), c.want);
    if (c.result != ~0u) {
      EXPECT_EQ(r3, c.result);
    }
    // r1 is the stack pointer. A function that does not release its whole frame fails here,
    // whatever else the case checks.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.check) c.check(f);
  }

  // The lambda keeps the address and `this`, not an answer, so the value is looked up on each
  // call. r3 is overwritten even when no answer is set, so a caller cannot rely on its old value
  // surviving the call.
  void stub(testing::PortFixture& f, u32 s) {
    f.stub(s, [this, s](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0; });
  }
};

TEST_F(TongueAndEgg, BothTonguesAttachAndRelease) {
  for (const Tongue& t : kTongues) {
    // Only the bone service differs between the two tongues, so the lists are built anew for each
    // row.
    code = {{t.attach, {kPlayer, t.bone, kBind, kEnter, kAirborne, k56D0, k4ECC, k4C88, kBD54, kStill}},
            {t.release, {kUnbind, t.bone, kPartJoint, kWorldPos, kStats0, kStats1, kSlot, kRemove}}};
    run(t.unit, {std::string("attach ") + t.unit,
                 t.attach,
                 [this](testing::PortFixture& f) {
                   // Both lookups get the same answer, so this `prep` serves either tongue. The 11
                   // must turn up again as r6 of kBind.
                   answer[kBone] = answer[kCopyBone] = 11;
                   // All bits start set, so the one bit that attaching clears stands out: 0xFF
                   // without 0x40 is the 0xBF checked below.
                   f.set_u8(kItem + 0xDD0, 0xFF);
                   f.cpu().regs.gpr[4] = kFighter;
                 },
                 {kPlayer, t.bone, kBind, kEnter, kAirborne, k56D0, k4ECC, k4C88, kBD54, kStill},
                 ~0u,
                 [&t](testing::PortFixture& f) {
                   // Indices follow the order in `want`, so 2 is kBind, 3 is kEnter and 4 is
                   // kAirborne. The number given to arg() is the register, so arg(3) is a call's
                   // first argument.
                   const auto& bind = f.calls()[2];
                   EXPECT_EQ(bind.arg(4), 6u);
                   EXPECT_EQ(bind.arg(5), kFighter);
                   EXPECT_EQ(bind.arg(6), 11u);
                   EXPECT_EQ(f.calls()[3].arg(4), 0u);
                   EXPECT_EQ(f.calls()[3].arg(5), 0u);
                   // kAirborne is handed the item record, although the function itself was entered
                   // with the object.
                   EXPECT_EQ(f.calls()[4].arg(3), kItem);
                   EXPECT_EQ(rt::read32(f.cpu(), kItem + item::state_table), t.table);
                   EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD04), kFighter);
                   EXPECT_EQ(rt::read32(f.cpu(), kItem + item::detected_fighter), kFighter);
                   EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD0), 0xBF);
                 }});
    // The flag in r4 decides whether the destroy reason survives: with 0 the 3 stored below stays,
    // with 1 it becomes 0. The calls are the same either way.
    for (const u32 flag : {0u, 1u})
      run(t.unit, {std::string("release ") + t.unit,
                   t.release,
                   [this, flag](testing::PortFixture& f) {
                     answer[kBone] = answer[kCopyBone] = 11;
                     answer[kPartJoint] = kBoneJoint;
                     f.set_u32(kItem + item::detected_fighter, kFighter);
                     f.set_u32(kItem + 0xD04, kFighter);
                     f.set_u32(kItem + item::destroy_reason, 3);
                     f.cpu().regs.gpr[4] = flag;
                     // f1 starts at 5.0, so the 0.0 that kStats1 receives must have been loaded by
                     // the function and cannot be left over.
                     f.cpu().regs.fpr[1] = {5.0, 5.0};
                   },
                   {kUnbind, t.bone, kPartJoint, kWorldPos, kStats0, kStats1, kSlot, kRemove},
                   ~0u,
                   [flag](testing::PortFixture& f) {
                     EXPECT_EQ(f.calls()[0].arg(4), 6u);
                     EXPECT_EQ(f.calls()[1].arg(3), kFighter);
                     // Each lookup feeds the next call: the bone number 11 goes to kPartJoint, and
                     // the joint that returns goes to kWorldPos, which is told to write straight
                     // into the item's position.
                     EXPECT_EQ(f.calls()[2].arg(4), 11u);
                     EXPECT_EQ(f.calls()[3].arg(3), kBoneJoint);
                     EXPECT_EQ(f.calls()[3].arg(5), kItem + item::pos);
                     EXPECT_EQ(f.calls()[5].arg(3), kFighter);
                     EXPECT_EQ(f.calls()[5].farg(1), 0.0);
                     EXPECT_EQ(rt::read32(f.cpu(), kItem + item::destroy_reason), flag ? 0u : 3u);
                     // Both links to the fighter must be cleared, the detected fighter and the
                     // word at 0xD04, as attaching sets both.
                     EXPECT_EQ(rt::read32(f.cpu(), kItem + item::detected_fighter), 0u);
                     EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD04), 0u);
                   }});
    // An empty function would hand back the object it got in r3, so the expected 0 shows that
    // these two set their result.
    for (const u32 fn : {t.anim, t.coll})
      run(t.unit, {"answers 0", fn, [](testing::PortFixture& f) { f.cpu().regs.gpr[3] = 9; }, {}, 0});
    // With nothing done, r3 still holds the object, which is why the expected result is kGObj.
    run(t.unit, {"does nothing", t.phys, nullptr, {}, kGObj});
  }
}

// The egg moves between three states: 1 while falling, 0 at rest and 2 once broken. Each entry
// function is run by itself, with the entries it would go on to stubbed out, so a failure points
// at one function.
TEST_F(TongueAndEgg, EggSpawnStatesAndDamage) {
  constexpr const char* kUnit = "vantor/it/kinds/itumvariegglay";
  // kPhys0, kAnim2 and kDamage are left out because they call nothing; their cases expect an empty
  // list.
  code = {{kEggSpawn, {kSpawn, kLife, kEggFall}},
          {kEggFall, {kOffFloor, kEnter}},
          {kAnim1, {kSound, kEffect, kEggBreak}},
          {kPhys1, {kGravity}},
          {kColl1, {kFalling}},
          {kEggRest, {kEnter}},
          {kAnim0, {kSound, kEffect, kEggBreak}},
          {kColl0, {kGrounded}},
          {kEggBreak, {kSetFlags, k56D0, kEnter}},
          {kEggEvt, {kForget}}};
  // The spawn descriptor is a local at offset 20 of the spawn's 104-byte frame. It can still be
  // read after the return because nothing has run since that would overwrite that part of the
  // stack.
  const u32 desc = testing::kStackTop - 104 + 20;
  // Builds the `prep` for a spawn. `made` is what the create service answers, with 0 for no item.
  // The function is lent the record through r4.
  auto laid = [this](u32 made) {
    return [this, made](testing::PortFixture& f) {
      answer[kSpawn] = made;
      // The first six floats are 1 to 6, all different, so a field copied from the wrong place
      // shows up in the descriptor.
      for (u32 i = 0; i < 6; ++i) f.set_f32(kRecord + 4 * i, f32(i + 1));
      f.set_f32(kRecord + 24, 90.0f);
      f.set_f32(kRecord + 28, -1.0f);
      f.set_f32(kRecord + 32, 0.75f);
      f.set_f32(kRecord + 36, 8.0f);
      f.set_u32(kRecord + 40, 87);
      f.cpu().regs.gpr[4] = kRecord;
    };
  };
  run(kUnit, {"spawn",
              kEggSpawn,
              laid(kGObj),
              {kSpawn, kLife, kEggFall},
              ~0u,
              [desc](testing::PortFixture& f) {
                EXPECT_EQ(rt::read32(f.cpu(), desc + item_spawn_desc::kind), 87u);
                EXPECT_EQ(f32_of(f, desc + item_spawn_desc::pos + 4), 2.0f);
                // The record holds 3.0 here, but the spawn puts the egg at depth 0 and does not
                // copy it.
                EXPECT_EQ(f32_of(f, desc + item_spawn_desc::pos + 8), 0.0f);
                EXPECT_EQ(f32_of(f, desc + item_spawn_desc::vel), 4.0f);
                EXPECT_EQ(f32_of(f, desc + item_spawn_desc::facing), -1.0f);
                EXPECT_EQ(rt::read32(f.cpu(), desc + item_spawn_desc::owner), 0u);
                EXPECT_EQ(f.calls()[1].farg(1), 90.0);
                // The last two numbers are stored in the created item and not in the descriptor,
                // so they can only be written once the item exists.
                EXPECT_EQ(f32_of(f, kItem + 0xDD4), 0.75f);
                EXPECT_EQ(f32_of(f, kItem + 0xC98), 8.0f);
              },
              {kEggFall}});
  // When no item comes back the function has to stop at once: setting a life or entering the fall
  // would work on object 0.
  run(kUnit, {"nothing laid", kEggSpawn, laid(0), {kSpawn}, ~0u, nullptr, {kEggFall}});
  run(kUnit, {"fall entry",
              kEggFall,
              [](testing::PortFixture& f) { f.set_u8(kItem + 0xDCE, 0x81); },
              {kOffFloor, kEnter},
              ~0u,
              [](testing::PortFixture& f) {
                EXPECT_EQ(f.calls()[1].arg(4), 1u);
                // Only the lowest bit may be cleared; the top bit set by `prep` has to survive.
                EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0x80);
              }});
  // Falling and resting eggs count down alike. A timer of 3.0 drops to 2.0 and nothing is called;
  // a timer of 1.0 reaches zero and the egg breaks. The result is 0 both times, so running out
  // does not remove the egg here.
  for (const u32 fn : {kAnim1, kAnim0}) {
    run(kUnit, {"counting",
                fn,
                [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 3.0f); },
                {},
                0,
                [](testing::PortFixture& f) { EXPECT_EQ(f32_of(f, kItem + item::life_timer), 2.0f); }});
    run(kUnit, {"breaks",
                fn,
                [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 1.0f); },
                {kSound, kEffect, kEggBreak},
                0,
                [](testing::PortFixture& f) {
                  EXPECT_EQ(f.calls()[0].arg(3), kItem);
                  EXPECT_EQ(f.calls()[0].arg(4), 280088u);
                  const auto& effect = f.calls()[1];
                  EXPECT_FALSE(effect.float_args());
                  EXPECT_EQ(effect.arg(4), kItem + item::effect_queue);
                  EXPECT_EQ(effect.arg(5), 4u);
                  EXPECT_EQ(effect.arg(6), 1231u);
                  EXPECT_EQ(effect.arg(7), kJoint);
                  // The last argument is the address of a float local, at offset 28 of a 40-byte
                  // frame, not the float itself. The 1.0 is therefore read through the pointer.
                  EXPECT_EQ(effect.arg(8), testing::kStackTop - 40 + 28);
                  EXPECT_EQ(f32_of(f, effect.arg(8)), 1.0f);
                },
                {kEggBreak}});
  }
  run(kUnit, {"falling physics", kPhys1, nullptr, {kGravity}});
  // The collision functions hand the service the entry to use next: falling passes kEggRest and
  // resting passes kEggFall. The stubbed service never calls it, so only the pointer is checked.
  run(kUnit, {"falling collision", kColl1, nullptr, {kFalling}, 0, [](testing::PortFixture& f) {
                EXPECT_EQ(f.calls()[0].arg(4), kEggRest);
              }});
  run(kUnit, {"rest",
              kEggRest,
              [](testing::PortFixture& f) { f.set_f32(kItem + item::vel, 2.0f); },
              {kEnter},
              ~0u,
              [](testing::PortFixture& f) {
                EXPECT_EQ(f.calls()[0].arg(4), 0u);
                EXPECT_EQ(f32_of(f, kItem + item::vel), 0.0f);
              }});
  run(kUnit, {"resting physics", kPhys0, nullptr, {}});
  run(kUnit, {"resting collision", kColl0, nullptr, {kGrounded}, 0, [](testing::PortFixture& f) {
                EXPECT_EQ(f.calls()[0].arg(4), kEggFall);
              }});
  run(kUnit, {"break", kEggBreak, nullptr, {kSetFlags, k56D0, kEnter}, ~0u, [](testing::PortFixture& f) {
                EXPECT_EQ(f.calls()[0].arg(3), kJoint);
                EXPECT_EQ(f.calls()[0].arg(4), 0x10u);
                EXPECT_EQ(f.calls()[2].arg(4), 2u);
                // Breaking restarts the timer at 40, which the countdown of state 2 then uses up.
                EXPECT_EQ(f32_of(f, kItem + item::life_timer), 40.0f);
              }});
  // This is the one countdown that answers 1 when it runs out; the other two answer 0 and break
  // the egg instead.
  run(kUnit,
      {"broken countdown", kAnim2, [](testing::PortFixture& f) { f.set_f32(kItem + item::life_timer, 1.0f); }, {}, 1});
  // Damage shortens the life: 12 points times the factor 0.5 take 6 from 10.0 and leave 4.0. The
  // factor at 0xDD4 is the field that the spawn fills from the record.
  run(kUnit, {"damage",
              kDamage,
              [](testing::PortFixture& f) {
                f.set_u32(kItem + item::hit_damage_sum, 12);
                f.set_f32(kItem + 0xDD4, 0.5f);
                f.set_f32(kItem + item::life_timer, 10.0f);
              },
              {},
              0,
              [](testing::PortFixture& f) { EXPECT_EQ(f32_of(f, kItem + item::life_timer), 4.0f); }});
  run(kUnit, {"departing object",
              kEggEvt,
              [](testing::PortFixture& f) { f.cpu().regs.gpr[4] = 0x806A0000; },
              {kForget},
              ~0u,
              [](testing::PortFixture& f) { EXPECT_EQ(f.calls()[0].arg(4), 0x806A0000u); }});
}

}  // namespace
}  // namespace item_umvari_tongue_egg_smoke_test
}  // namespace korv::game::item_umvari_tongue_egg_smoke_test
