// Every registered function of the Quoggle's stone reached once on the port
// fixture (its calls, main arguments, result and stores), and the spit of
// the Quoggle run with the stone's ported creation: the facing handed over
// as a signed word arrives as the descriptor's facing.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::item_quoggle_stone_smoke_test {
namespace item_quoggle_stone_smoke_test {
namespace {

// Guest addresses for the records the tests build. They lie at least 0x10000 apart, so a store at
// a field offset of one record does not reach the next.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommon = 0x80640000, kJoint = 0x80650000, kFighter = 0x80660000, kStone = 0x80670000;
constexpr u32 kVector = 0x80680000, kJointTable = 0x806A0000;

constexpr u32 kWorldPos = 0x8000B1CC, kNearest = 0x8008627C, kCameraBone = 0x800866DC, kCreate = 0x80268B18,
              kEnter = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894, kSecondPos = 0x8026BB88,
              kAirStep = 0x8026DAA8, kAirHit = 0x8026DFB0, kFallGravity = 0x80272860, kAnimRuns = 0x80272C6C,
              kReflect = 0x80273030, kShieldBounce = 0x80273078, k5474 = 0x80275474, kOnGround = 0x802762B0,
              kAirborne = 0x802762BC, kTurnOff = 0x8027781C, kRandf = 0x80380528;
constexpr u32 kStart = 0x802E878C, kFlightEntry = 0x802E883C, kTouch = 0x802E890C, kAim = 0x802E89D0,
              kSpawn = 0x802E8ADC;
// The stone's code loads these floats from guest memory, so SetUp has to fill them in. Tests can
// also change one to prove that a stored value came from it.
constexpr u32 kZeroConst = 0x804DD838, kArcFactor = 0x804DD83C, kHeightDivisor = 0x804DD840;

// SetUp gives each address here the same recording stub. kFlightEntry, kTouch and kAim are left
// out on purpose: they run as ported code when another function calls them, so their own calls
// show up in the log.
constexpr u32 kServices[] = {kWorldPos,  kNearest,  kCameraBone, kCreate,      kEnter,    kSound,   kForget,
                             kSecondPos, kAirStep,  kAirHit,     kFallGravity, kAnimRuns, kReflect, kShieldBounce,
                             k5474,      kOnGround, kAirborne,   kTurnOff,     kRandf};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Stone : ::testing::Test {
  testing::PortFixture f;
  // The r3 answer per service. A service with no entry answers 0, so clearing the map turns every
  // lookup into "nothing found" and every creation into a failure.
  std::map<u32, u32> answer;
  // The f1 answer per service. Without an entry f1 keeps whatever the caller left in it.
  std::map<u32, f32> answer_f1;
  std::vector<u8> desc;  // the descriptor as the creation saw it

  void SetUp() override {
    f.register_unit("vantor/it/kinds/itquogglestone");
    // The handler reads the maps when it is called, not when it is installed, so a test can change
    // an answer between runs without stubbing again.
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& cpu) {
        // The descriptor lies in the caller's stack frame, so its 0x4C bytes are copied during the
        // call. They are appended: a second creation in one run would leave 0x98 bytes and fail
        // the size checks.
        if (s == kCreate)
          for (u32 i = 0; i < 0x4C; ++i) desc.push_back(rt::read8(cpu, cpu.regs.gpr[3] + i));
        // Only x and y are written, as (6, 28). With the stone at height 20 that puts the target 8
        // above it.
        if (s == kCameraBone) {
          rt::write32(cpu, cpu.regs.gpr[4], bits(6.0f));
          rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(28.0f));
        }
        // This has to follow the descriptor copy, which still needs the incoming r3 as its
        // pointer.
        cpu.regs.gpr[3] = answer.count(s) ? answer[s] : 0;
        if (answer_f1.count(s)) cpu.regs.fpr[1] = {answer_f1[s], answer_f1[s]};
      });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    // The item's common attributes get a record of their own, apart from the kind's kAttrs, so
    // gravity and fall limit can only be found through this pointer.
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + item_attrs::gravity, 0.125f);
    f.set_f32(kCommon + item_attrs::fall_speed_limit, 3.0f);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_f32(kItem + item::pos, 10.0f);
    f.set_f32(kItem + item::pos + 4, 20.0f);
    f.set_f32(kZeroConst, 0.0f);
    f.set_f32(kArcFactor, 0.5f);
    f.set_f32(kHeightDivisor, 4.0f);
  }

  // Plants the callees as call sites in the function's code, in the order given, then runs it on
  // kGObj and returns r3. The call log and the descriptor start empty, but the answers and the
  // argument registers a test has set carry over. The stack pointer must come back to the top each
  // time.
  u32 run(u32 function, std::initializer_list<u32> code) {
    item_smoke::plant(f, function, code);
    f.clear_calls();
    desc.clear();
    const u32 r3 = item_smoke::run(f, function, kGObj);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return r3;
  }
  u32 word_at(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Joins four captured bytes in the guest's big-endian order. The offset is not checked, so
  // callers assert the descriptor's size first.
  u32 desc_word(u32 off) const {
    return u32(desc[off]) << 24 | u32(desc[off + 1]) << 16 | u32(desc[off + 2]) << 8 | desc[off + 3];
  }
};

TEST_F(Stone, StartHitsAndStates) {
  // With every bit set beforehand, the expected 0xFB shows that only bit 0x04 is cleared and the
  // other seven are kept.
  f.set_u8(kItem + 0xDCA, 0xFF);
  f.set_u32(kItem + item::landing_guard, 2);
  run(kStart, {k5474, kFlightEntry});
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{k5474, kEnter}));
  EXPECT_EQ(word_at(kItem + item::landing_guard), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xFBu);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(5), 2u);

  for (const u32 fn : {0x802E87D8u, 0x802E87E0u, 0x802E87E8u, 0x802E87F0u}) EXPECT_EQ(run(fn, {}), 1u);
  // A 7 from the service would be visible if it were handed on; the function answers 0 regardless.
  answer[kReflect] = 7;
  EXPECT_EQ(run(0x802E87F8, {kReflect}), 0u);
  answer[kShieldBounce] = 0;
  EXPECT_EQ(run(0x802E881C, {kShieldBounce}), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kShieldBounce}));

  EXPECT_EQ(run(0x802E8864, {kFallGravity}), 0u);
  EXPECT_EQ(f.calls_to(kFallGravity)[0].farg(1), 0.125);
  EXPECT_EQ(f.calls_to(kFallGravity)[0].farg(2), 3.0);
  run(0x802E8898, {});
  EXPECT_TRUE(f.calls().empty());

  // The landing path below reaches kTouch as ported code, so its call sites must be planted before
  // the collision function runs.
  item_smoke::plant(f, kTouch, {kAirborne, kEnter, kSound});
  // 0x10 has none of the low four bits set, so the step ends after the one call. The 0x1 further
  // down takes the whole landing path, including the three calls made inside kTouch.
  answer[kAirStep] = 0x10;
  EXPECT_EQ(run(0x802E889C, {kAirStep, kTurnOff, kOnGround, kTouch}), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kAirStep})) << "bits above 3 only";
  answer[kAirStep] = 0x1;
  EXPECT_EQ(run(0x802E889C, {kAirStep, kTurnOff, kOnGround, kTouch}), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kAirStep, kTurnOff, kOnGround, kAirborne, kEnter, kSound}));

  run(kTouch, {kAirborne, kEnter, kSound});
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 1u);
  const auto sound = f.calls_to(kSound)[0];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0x138u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 0x40u);

  EXPECT_EQ(run(0x802E896C, {}), 0u);
  // One step takes the gravity of 0.125 off the vertical speed: 1.0 becomes 0.875.
  f.set_f32(kItem + item::vel + 4, 1.0f);
  run(0x802E8974, {});
  EXPECT_EQ(word_at(kItem + item::vel + 4), bits(0.875f));
  answer[kAirHit] = 1;
  EXPECT_EQ(run(0x802E8990, {kAirHit}), 1u);
  // Set before the run because the callback passes its incoming r4 through untouched.
  f.cpu().regs.gpr[4] = 0x80700000;
  run(0x802E89B0, {kForget});
  EXPECT_EQ(f.calls_to(kForget)[0].arg(4), 0x80700000u);
}

TEST_F(Stone, AimsAtTheNearestOpponentWithinTheClamp) {
  rt::Regs& r = f.cpu().regs;
  // The launch arguments: f1 is the horizontal speed, f2 and f3 the lowest and highest vertical
  // speed.
  r.fpr[1].ps0 = 2.0;
  r.fpr[2].ps0 = 0.0;
  r.fpr[3].ps0 = 1.0;
  // f29, f31 and r31 belong to the caller under the PowerPC calling convention. The marks let the
  // end of the run show that the function restored them.
  r.fpr[29].ps0 = 29.0;
  r.fpr[31].ps0 = 31.0;
  r.gpr[31] = 0x31313131;
  answer[kNearest] = kFighter;
  answer_f1[kRandf] = 0.5f;
  run(kAim, {kNearest, kCameraBone, kRandf});
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kNearest, kCameraBone, kRandf}));
  EXPECT_EQ(f.calls_to(kNearest)[0].arg(3), kItem + item::pos);
  EXPECT_EQ(f.calls_to(kCameraBone)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kRandf)[0].arg(3), kCommon) << "the attribute pointer left in r3";
  // The target stands at x 6, left of the stone at x 10, yet the speed stays +2.0: aiming changes
  // only the vertical part.
  EXPECT_EQ(word_at(kItem + item::vel), bits(2.0f));
  EXPECT_EQ(word_at(kItem + item::vel + 8), 0u);
  // The arc gives 0.125, the correction 8 / 4 x 0.5 more: 1.125, above the highest 1.0.
  EXPECT_EQ(word_at(kItem + item::vel + 4), bits(1.0f));
  EXPECT_EQ(r.fpr[29].ps0, 29.0);
  EXPECT_EQ(r.fpr[31].ps0, 31.0);
  EXPECT_EQ(r.gpr[31], 0x31313131u);

  // With no opponent found, neither the bone nor the random number is asked for. The zero constant
  // is raised to 0.0625 so that a loaded constant can be told from a literal zero in y and z.
  answer.clear();
  f.set_f32(kZeroConst, 0.0625f);
  run(kAim, {kNearest, kCameraBone, kRandf});
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kNearest}));
  EXPECT_EQ(word_at(kItem + item::vel + 4), bits(0.0625f));
  EXPECT_EQ(word_at(kItem + item::vel + 8), bits(0.0625f));
}

TEST_F(Stone, CreationFillsTheDescriptorAndLaunchesAMadeStone) {
  // Replaces the ported aim with a stub, so the creation's hand-over of f1 to f3 can be read from
  // the recorded call.
  f.stub(kAim);
  f.set_f32(kVector, 3.0f);
  f.set_f32(kVector + 4, 4.0f);
  f.set_f32(kVector + 8, 5.0f);
  rt::Regs& r = f.cpu().regs;
  r.gpr[4] = kVector;
  // Minus one as a signed word. It must reach the descriptor as -1.0f, which is 0xBF800000; read
  // as unsigned it would become a large positive float.
  r.gpr[5] = 0xFFFFFFFF;
  r.fpr[1].ps0 = 1.25;
  r.fpr[2].ps0 = 0.75;
  r.fpr[3].ps0 = 2.5;
  answer[kCreate] = kStone;
  run(kSpawn, {kSecondPos, kCreate, kAim});
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSecondPos, kCreate, kAim}));
  ASSERT_EQ(desc.size(), 0x4Cu);
  const u32 d = f.calls_to(kCreate)[0].arg(3);
  // Pins the descriptor's place in the frame, 0x20 above the stack pointer at the time of the
  // call.
  EXPECT_EQ(d, f.calls_to(kCreate)[0].sp + 0x20);
  EXPECT_EQ(f.calls_to(kSecondPos)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSecondPos)[0].arg(4), d + 0x14);
  EXPECT_EQ(desc_word(0x00), 0u);
  EXPECT_EQ(desc_word(0x04), kGObj);
  EXPECT_EQ(desc_word(0x08), 47u);
  EXPECT_EQ(desc_word(0x20), bits(3.0f));
  EXPECT_EQ(desc_word(0x24), bits(4.0f));
  // The vector's z was 5.0, so a zero here shows that only x and y are taken from it.
  EXPECT_EQ(desc_word(0x28), 0u);
  EXPECT_EQ(desc_word(0x38), 0xBF800000u);
  EXPECT_EQ(desc[0x3C] | desc[0x3D], 0);
  EXPECT_EQ(desc_word(0x40), 0u);
  // Only the top bit of this byte is required; the other seven are left open.
  EXPECT_EQ(desc[0x44] & 0x80, 0x80);
  const auto aim = f.calls_to(kAim)[0];
  EXPECT_EQ(aim.arg(3), kStone);
  EXPECT_EQ(aim.farg(1), 1.25);
  EXPECT_EQ(aim.farg(2), 0.75);
  EXPECT_EQ(aim.farg(3), 2.5);

  answer.clear();
  run(kSpawn, {kSecondPos, kCreate, kAim});
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSecondPos, kCreate})) << "no stone, no launch";
}

// The Quoggle's spit hands its facing over as fctiwz's word; the stone's
// creation reads that word as signed.
TEST_F(Stone, TheSpitsFacingArrivesAsTheStonesFacing) {
  f.register_unit("vantor/it/kinds/itquoggle");
  f.stub(kAim);
  constexpr u32 kSpitAnim = 0x802E50B0, kJointMotion = 0x802E595C;
  f.stub(kJointMotion);
  for (const u32 s : {0x8026DA08u, 0x8027CAD8u}) f.stub(s);
  f.set_u32(kItem + item::joint_table, kJointTable);
  f.set_u32(kJointTable + 0x38, kJoint);
  answer[kAnimRuns] = 1;
  answer[kCreate] = kStone;
  // The spit calls the ported creation, so the creation's own call sites are needed as well as the
  // spit's.
  item_smoke::plant(f, kSpawn, {kSecondPos, kCreate, kAim});
  for (const f32 facing : {-1.0f, 1.0f}) {
    SCOPED_TRACE(facing);
    f.set_f32(kItem + item::facing, facing);
    // Put back on each pass so that both facings start from the same item state.
    f.set_u16(kItem + 0xE06, 0);
    run(kSpitAnim, {kJointMotion, kWorldPos, kSpawn, kSound, kAnimRuns});
    ASSERT_EQ(desc.size(), 0x4Cu);
    // The facing goes from float to word and back: -1.0f becomes 0xFFFFFFFF and then 0xBF800000
    // again.
    EXPECT_EQ(desc_word(0x38), bits(facing));
    EXPECT_EQ(desc_word(0x04), kGObj);
  }
}

}  // namespace
}  // namespace item_quoggle_stone_smoke_test
}  // namespace korv::game::item_quoggle_stone_smoke_test
