// Lockstep of the fighter's body-push capsule and of its model-scale update
// against guest code written from their steps, in both floating-point modes:
// the capsule's setup and state steps, the push of a contact with its capped
// mass ratio and the sign test of the two motions, and the root joint's scale
// with the stage's x scale and the dirty marking. Every callee is a stand-in
// that logs its arguments and return address.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "game/records/fighter.h"
#include "sub24f_lock.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub24f_lock_push();
const korv::testing::GuestCode& guest_code_sub24f_lock_model_scale();

namespace korv::game::sub24f {
namespace {

constexpr u32 kHook = 0x8007C114, kPass = 0x8007C4BC, kSetUp = 0x8007C17C, kPlace = 0x8007C224, kContact = 0x8007C2E0, kUpdateModelScale = 0x80067BB4;
constexpr u32 kClearTables = 0x80008440, kEnterTable = 0x80008688, kInTable = 0x8000ACFC, kModelScale = 0x8007F694,
              kDirty = 0x803732E8, kAssert = 0x80388220, kItGetKind = 0x8026B300, kHammerRelease = 0x800C555C,
              kInPlay = 0x8007B868, kCapsulesTouch = 0x80007AFC, kRemoveHit = 0x800089B8;
constexpr u32 kA = 0x80800000, kAGObj = 0x80810000, kB = 0x80840000, kBGObj = 0x80850000, kCommon = 0x80830000,
              kKindData = 0x80860000, kParts = 0x80870000, kJoint = 0x80880000, kC = 0x808C0000, kCGObj = 0x808D0000,
              kLinkHeads = 0x80890000;
constexpr u32 kCapsule = 0x1064;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

namespace f = fighter;

struct PushLockstep : FpModes {
  static void set_up(testing::LockstepBench& b) {
    b.load(guest_code_sub24f_lock_push());
    b.load(guest_code_sub24f_lock_model_scale());
    b.register_unit("vantor/ft/ft_07C1");
    b.register_unit("vantor/ft/fighter");
    stub<kClearTables, 1>(b);
    stub<kEnterTable, 3>(b);
    stub<kInTable, 2>(b, rt::return_kind::r3);
    stub<kModelScale, 1>(b, rt::return_kind::f1);
    stub<kDirty, 1>(b);
    stub<kAssert, 3>(b);
    stub<kItGetKind, 1>(b, rt::return_kind::r3);
    stub<kHammerRelease, 1>(b);
    stub<kInPlay, 1>(b, rt::return_kind::r3);
    stub<kCapsulesTouch, 2, 2>(b, rt::return_kind::r3);
    stub<kRemoveHit, 2>(b);
    b.register_port(kJointWorldPos, joint_world_pos, rt::return_kind::none);
    rt::Cpu& c = b.cpu();
    Poke fr{c, kA};
    set_f32(c, 0x804D8254, 0.0f);
    set_f32(c, 0x804D8250, 1.0f);
    rt::write32(c, 0x804D6554, kCommon);
    fr.f32_at(kCommon + 0x7D4, 0.3f);
    // The fighter list: C, then A, then B.
    rt::write32(c, 0x804D782C, kLinkHeads);
    // The list runs through +0x08 of the objects and ends at 0. With A in the middle, the pass
    // meets one fighter on either side.
    fr.word_at(kLinkHeads + 0x20, kCGObj);
    fr.word_at(kCGObj + 0x08, kAGObj);
    fr.word_at(kAGObj + 0x08, kBGObj);
    fr.word_at(kBGObj + 0x08, 0);
    // k gives the fighters different values and signs. At +0xC8, A gets 1.25 and B gets -2.5, so
    // their x motions oppose, while +0xCC is 0.5 for both, so the y motions agree. The sign test
    // thus sees both outcomes in the plain case.
    for (const auto& [fp, gobj, k] : {std::tuple{kA, kAGObj, 1.0f}, {kB, kBGObj, -2.0f}, {kC, kCGObj, 0.5f}}) {
      fr.word_at(gobj + 0x2C, fp);
      fr.word_at(gobj + 0x28, kJoint);
      fr.word_at(fp + f::gobj, gobj);
      // 1 stands for the air; the contact cases poke 0 or 2 to leave it.
      fr.word_at(fp + f::ground_or_air, 1);
      fr.f32_at(fp + 0x198, 1.5f);
      fr.f32_at(fp + 0x98, 0.25f * k);
      fr.f32_at(fp + 0x9C, -0.75f * k);
      fr.f32_at(fp + 0xC8, 1.25f * k);
      fr.f32_at(fp + 0xCC, 0.5f);
      fr.word_at(fp + 0x10C, kKindData);
      fr.word_at(fp + 0x5E8, kParts);
      fr.f32_at(fp + 0x3C, 1.0f);
      fr.f32_at(fp + 0x38, 1.0f + k);
      fr.word_at(fp + kCapsule, 3);
      // Bit 0x20 lets a fighter take part in the push pass. The cases that switch it off write
      // 0xDF, which is every other bit, to show that no other one will do.
      rt::write8(c, fp + 0x2227, 0x20);
    }
    fr.word_at(kKindData + 0x34, kKindData + 0x100);
    // The part number and the float sit behind a pointer at +0x34. Part 3 then selects the entry
    // at kParts + 48, as entries are 16 bytes long, and that entry must hold a joint.
    fr.word_at(kKindData + 0x100, 3);
    fr.f32_at(kKindData + 0x104, 2.75f);
    fr.word_at(kParts + 16 * 3, kJoint);
    for (u32 i = 0; i < 3; ++i) {
      fr.f32_at(kJoint + 0x38 + 4 * i, 1.0f + f32(i));
      fr.f32_at(kA + kCapsule + 0x10 + 4 * i, 0.5f - f32(i));
      fr.f32_at(kA + kCapsule + 0x4C + 4 * i, -3.0f * f32(i));
    }
    fr.word_at(kA + kCapsule + 0x48, kJoint);
    // The word starts at +0x40 and its last byte is +0x43. All bits are set beforehand so that a
    // cleared bit shows up in the comparison.
    fr.word_at(kA + kCapsule + 0x43 - 3, 0xFFFFFFFF);
    rt::write8(c, kA + 0x2227, 0xFF);
    // 1.1 is held as a double and has no exact single value, so the place where the code rounds
    // matters to the result.
    answers()[kModelScale] = {Answer{0, true, 1.1}};
    answers()[kInTable] = {Answer{0, false, 0.0}};
    answers()[kInPlay] = {Answer{0, false, 0.0}};
    // The default answers lead all the way to a new contact: in play (0), touching (1) and not yet
    // in the table (0). A case stops the path by changing one of them.
    answers()[kCapsulesTouch] = {Answer{1, false, 0.0}};
    answers()[kItGetKind] = {Answer{28, false, 0.0}};
    rt::write32(c, kTrace, 0);
  }

  // The contact's arguments (A, its capsule, B, its capsule) stand in r3-r6.
  static void set_up_contact(testing::LockstepBench& b) {
    set_up(b);
    rt::Cpu& c = b.cpu();
    rt::write32(c, kA + 0x1974, 0x80900800);
    c.regs.gpr[4] = kA + kCapsule;
    c.regs.gpr[5] = kB;
    c.regs.gpr[6] = kB + kCapsule;
  }
  static void run(u32 function, const std::vector<LockCase>& cases) {
    // The contact takes the fighter itself in r3 and the other routines take its object.
    // set_up_contact is used for them all; its r4 to r6 matter to the contact.
    run_cases(function, kA, function == kContact ? kA : kAGObj, set_up_contact, cases);
  }
};

TEST_P(PushLockstep, ContactPushesTheFightersInTheAir) {
  run(kContact,
      {
          {"both in the air", [](Poke&) {}, {kInTable, kEnterTable, kEnterTable}},
          {"already in contact", [](Poke& fr) { fr.r3(kInTable, {1}); }, {kInTable}},
          {"B on the ground", [](Poke& fr) { fr.word_at(kB + f::ground_or_air, 0); }},
          {"A on the ground", [](Poke& fr) { fr.word_at(kA + f::ground_or_air, 2); }},
          {"heavier pusher capped",
           [](Poke& fr) { fr.f32_at(kA + 0x198, 4.0f); fr.f32_at(kB + 0x198, 0.7f); }},
          {"weightless fighters", [](Poke& fr) { fr.f32_at(kA + 0x198, 0.0f); fr.f32_at(kB + 0x198, -0.0f); }},
          {"NaN and infinite masses", [](Poke& fr) { fr.f32_at(kA + 0x198, kNaN); fr.f32_at(kB + 0x198, kInf); }},
          {"motions of one sign",
           [](Poke& fr) { fr.f32_at(kB + 0xC8, 0.125f); fr.f32_at(kA + 0xCC, -1.0f); fr.f32_at(kB + 0xCC, -3.0f); }},
          {"a still motion", [](Poke& fr) { fr.f32_at(kA + 0xC8, -0.0f); fr.f32_at(kB + 0xCC, 0.0f); }},
          {"NaN motion", [](Poke& fr) { fr.f32_at(kA + 0xC8, kNaN); fr.f32_at(kB + 0xCC, kInf); }},
          {"tiny and huge values",
           [](Poke& fr) {
             fr.f32_at(kCommon + 0x7D4, 3e38f);
             // This value and its negative below are subnormal singles, which makes them sensitive
             // to how a mode treats tiny numbers; 3e38 and 1e38 sit near the top of the single
             // range.
             fr.f32_at(kA + 0xC8, 1e-39f);
             fr.f32_at(kB + 0xC8, -1e-39f);
             fr.f32_at(kA + 0x98, 1e38f);
           }},
      });
}

// The in-play queries go to A, then C, then B. Hitstun with C drops the second query and still
// reaches B. A hold by B, or B's bits at +0x2219 and +0x2227, rule B out before its query; its
// +0x221F bit, its hitstun and its capsule state are looked at after it. The answers {0, 0, 2}
// therefore put B alone out of play.
TEST_P(PushLockstep, PushPassOverTheFighterList) {
  run(kPass,
      {
          {"touching the next fighter", [](Poke&) {},
           {kInPlay, kInPlay, kInPlay, kCapsulesTouch, kInTable, kEnterTable, kEnterTable}},
          {"no longer touching", [](Poke& fr) { fr.r3(kCapsulesTouch, {0}); },
           {kInPlay, kInPlay, kInPlay, kCapsulesTouch, kRemoveHit, kRemoveHit}},
          {"pass off", [](Poke& fr) { rt::write8(fr.c, kA + 0x2227, 0xDF); }, {kNothing}},
          {"out of play", [](Poke& fr) { fr.r3(kInPlay, {2}); }, {kInPlay}},
          {"sub fighter", [](Poke& fr) { rt::write8(fr.c, kA + 0x221F, 0x08); }, {kInPlay}},
          {"held by the next fighter", [](Poke& fr) { fr.word_at(kA + 0x1A58, kBGObj); }, {kInPlay, kInPlay}},
          {"in hitstun with the next fighter", [](Poke& fr) { rt::write8(fr.c, kA + 0x221C, 0x02); fr.word_at(kA + 0x1868, kBGObj); }, {kInPlay, kInPlay}},
          {"in hitstun with another", [](Poke& fr) { rt::write8(fr.c, kA + 0x221C, 0x02); fr.word_at(kA + 0x1868, kCGObj); },
           {kInPlay, kInPlay, kCapsulesTouch, kInTable, kEnterTable, kEnterTable}},
          {"next fighter without interactions", [](Poke& fr) { rt::write8(fr.c, kB + 0x2219, 0x40); }, {kInPlay, kInPlay}},
          {"next fighter's pass off", [](Poke& fr) { rt::write8(fr.c, kB + 0x2227, 0xDF); }, {kInPlay, kInPlay}},
          {"next fighter out of play", [](Poke& fr) { fr.r3(kInPlay, {0, 0, 2}); }, {kInPlay, kInPlay, kInPlay}},
          {"next fighter a sub fighter", [](Poke& fr) { rt::write8(fr.c, kB + 0x221F, 0xFF); }, {kInPlay, kInPlay, kInPlay}},
          {"next fighter in hitstun with this one",
           [](Poke& fr) { rt::write8(fr.c, kB + 0x221C, 0x02); fr.word_at(kB + 0x1868, kAGObj); }, {kInPlay, kInPlay, kInPlay}},
          {"next fighter's capsule off", [](Poke& fr) { fr.word_at(kB + kCapsule, 0); }, {kInPlay, kInPlay, kInPlay}},
          {"already in contact", [](Poke& fr) { fr.r3(kInTable, {1}); },
           {kInPlay, kInPlay, kInPlay, kCapsulesTouch, kInTable}},
      });
}

// The release depends on the kind being exactly 28, so 27 logs the query and nothing more. Without
// an item even the query is left out. The byte at +0x2219 is filled with different bits to show
// which of them the hook changes.
TEST_P(PushLockstep, ActionStateHook) {
  run(kHook, {
                 {"held item of kind 28", [](Poke& fr) { rt::write8(fr.c, kA + 0x2219, 0xFF); }, {kItGetKind, kHammerRelease}},
                 {"held item of another kind", [](Poke& fr) { fr.r3(kItGetKind, {27}); }, {kItGetKind}},
                 {"no held item", [](Poke& fr) { fr.word_at(kA + 0x1974, 0); rt::write8(fr.c, kA + 0x2219, 0x08); }, {kNothing}},
             });
}

// Placement starts from each state word from 0 to 3. The last case, 0x80000003, shares its low
// bits with state 3 but is negative as a signed word, so a test of part of the word or of the
// wrong signedness would show.
TEST_P(PushLockstep, CapsuleSetUpAndPlacement) {
  run(kSetUp, {{"set up", [](Poke&) {}}});
  run(kPlace, {
                  {"off", [](Poke& fr) { fr.word_at(kA + kCapsule, 0); }},
                  {"set up", [](Poke& fr) { fr.word_at(kA + kCapsule, 1); }},
                  {"placed once", [](Poke& fr) { fr.word_at(kA + kCapsule, 2); }},
                  {"running", [](Poke& fr) { fr.word_at(kA + kCapsule, 3); }},
                  {"unknown", [](Poke& fr) { fr.word_at(kA + kCapsule, 0x80000003); }},
              });
}

// 0x40 in the joint's flags marks it dirty already, and 0x02000000 keeps its matrix. 1e300 is a
// valid double but far above the largest single, about 3.4e38, so it tests the narrowing of the
// returned scale.
TEST_P(PushLockstep, ModelScaleOfTheRootJoint) {
  run(kUpdateModelScale,
      {
          {"stage x scale of one", [](Poke&) {}},
          {"stage x scale", [](Poke& fr) { fr.f32_at(kA + 0x3C, 2.5f); fr.word_at(kJoint + 0x14, 0x40); }},
          {"NaN stage x scale", [](Poke& fr) { fr.f32_at(kA + 0x3C, kNaN); fr.word_at(kJoint + 0x14, 0x00800040); }},
          {"matrix kept", [](Poke& fr) { fr.word_at(kJoint + 0x14, 0x02000000); }},
          {"scale out of single range", [](Poke& fr) { answers()[kModelScale] = {Answer{0, true, 1e300}}; }},
      });
}

INSTANTIATE_TEST_SUITE_P(FpModes, PushLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24f
