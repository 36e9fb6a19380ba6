// Umvari's neutral special, the item-swallowing states and the small
// pieces: the let-go of the item on the tongue and the egg-lay request (its
// place in the frame, the order of its words, each value's source, the
// against-the-facing product and the kind data's quotient), the flags' order
// within one frame, the endings; the tongue-bone and facing getters and the
// ten physics callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_tongue_states_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The tests run Umvari's swallow routines, two getters and ten physics callbacks at their guest
// addresses with planted callees, then check the calls made, their arguments and the stores. Each
// swallow frame goes through three steps in order: let the item go, request the egg, then ask for
// the frames left and perhaps end. The steps share the fighter's flag words and mark byte, so a
// case seeds these before its run. Each case builds its own fixture, so no calls or stores carry
// over from the one before.
constexpr u32 kBoneGetter = 0x8012CC6C, kFacingGetter = 0x8012CCC4, kSwallowItem = 0x8012D7D8;
constexpr u32 kAirSwallowItem = 0x8012DA04;
constexpr u32 kGroundPhys[] = {0x8012DC30, 0x8012DC70, 0x8012DC90, 0x8012DCF0, 0x8012DD10};
constexpr u32 kAirPhys[] = {0x8012DC50, 0x8012DCB0, 0x8012DCD0, 0x8012DD30, 0x8012DD50};
constexpr u32 kBoneIndex = 0x8007500C, kGrabTimer = 0x8007E2F4, kJointPos = 0x8000B1CC, kLetGo = 0x802F2CE0;
constexpr u32 kLayEgg = 0x802F2F34, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kFriction = 0x80084F3C, kAirStep = 0x80084EEC;
constexpr u32 kAttrs = 0x80640000, kKindData = 0x80641000, kKindAttrs = 0x80642000, kParts = 0x80643000;
constexpr u32 kItem = 0x80E10000;

// Built by hand as a local inside the test bodies, next to the instance gtest makes for the test
// itself. Setup and checks therefore have to go through the local t; an unqualified call would
// reach the outer, unused instance.
struct UmvariTongueStates : ft_state_test::FighterStateFixture {
  UmvariTongueStates() {
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    // The global at 0x804598F0 leads to the kind's attributes through a second pointer at offset
    // 4, while the fighter reaches its own copy directly through 0x2D4.
    f.set_u32(0x804598F0, kKindData);
    f.set_u32(kKindData + 4, kKindAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Every part entry gets a different joint, so a wrong index or stride shows in the address:
    // entry 0x21 holds 0x80700000 + 0x2100 = 0x80702100.
    for (u32 i = 0; i < 0x40; ++i) f.set_u32(kParts + 16 * i, 0x80700000 + 0x100 * i);
    // The fighter's copy and the kind's block differ everywhere.
    f.set_f32(kAttrs + 0x10, 2.5f);
    f.set_f32(kAttrs + 0x14, 1.1f);
    f.set_f32(kAttrs + 0x18, 33.0f);
    f.set_f32(kAttrs + 0x24, -4.75f);
    f.set_f32(kAttrs + 0x44, 100.0f);
    f.set_f32(kKindAttrs + 0x10, 9.0f);
    f.set_f32(kKindAttrs + 0x14, 9.0f);
    // The quotient in the request is 1.0 / 3.0, from this block's 0x44 and 0x18. Taking either
    // value from the fighter's copy would give 100 / 3, 1 / 33 or 100 / 33 instead.
    f.set_f32(kKindAttrs + 0x18, 3.0f);
    f.set_f32(kKindAttrs + 0x24, 9.0f);
    f.set_f32(kKindAttrs + 0x44, 1.0f);
  }
  // gtest leaves TestBody pure virtual, so without this empty override the local instances would
  // not compile.
  void TestBody() override {}
  // Plants every callee a swallow routine may reach, with only the ending differing between ground
  // and air. The frames-left answer of 1 keeps the state running; a test that wants the ending
  // answers 0 afterwards.
  void plant_swallow(u32 fn) {
    const u32 end = fn == kSwallowItem ? kWait : kFall;
    plant(fn, {kLetGo, kGrabTimer, kBoneIndex, kJointPos, kLayEgg, kFramesLeft, end});
    answer(kFramesLeft, 1);
    answer(kBoneIndex, 0x21);
    // Writes 10, 11 and 12 through r5, so the position can be recognised in the egg request.
    stand_in(kJointPos, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, bits(10.0f + f32(i)));
    });
  }
};

TEST_F(UmvariTongueStates, LettingTheItemOnTheTongueGo) {
  struct Case {
    // Any nonzero flag word counts, the sign bit alone included, but nothing is let go without an
    // item.
    u32 flag, item;
    bool lets_go;
  } const cases[] = {{1, kItem, true}, {0x80000000, kItem, true}, {0, kItem, false}, {1, 0, false}};
  for (const u32 fn : {kSwallowItem, kAirSwallowItem}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.flag << " " << c.item);
      UmvariTongueStates t;
      t.plant_swallow(fn);
      t.f.set_u32(kFighter + 0x2204, c.flag);
      t.f.set_u32(kFighter + 0x1A60, c.item);
      // A nonzero filler, so that the clearing of 0x1A64 is visible, as is its survival when
      // nothing is let go.
      t.f.set_u32(kFighter + 0x1A64, 0x1234);
      // Every bit but the top one is set, which keeps the egg step out of this test although its
      // flag at 0x2200 is raised.
      t.f.set_u8(kFighter + 0x2340, 0x7F);
      t.f.set_u32(kFighter + 0x2200, 5);
      t.run(fn);
      ASSERT_EQ(t.f.calls_to(kLetGo).size(), c.lets_go ? 1u : 0u);
      if (!c.lets_go) {
        EXPECT_EQ(t.word(0x2204), c.flag);
        EXPECT_EQ(t.word(0x1A64), 0x1234u);
        EXPECT_TRUE(t.fighter_stores().empty());
        continue;
      }
      EXPECT_EQ(t.f.calls_to(kLetGo)[0].arg(3), c.item);
      EXPECT_EQ(t.f.calls_to(kLetGo)[0].arg(4), 0u);
      // The order counts as well as the values: 0x1A64, then the item pointer, then the flag.
      EXPECT_EQ(t.fighter_stores(),
                (std::vector<std::string>{"80611A64: 00000000", "80611A60: 00000000", "80612204: 00000000"}));
      // The egg waits for its own flag and mark.
      EXPECT_TRUE(t.f.calls_to(kLayEgg).empty());
      EXPECT_EQ(t.word(0x2200), 5u);
    }
  }
}

TEST_F(UmvariTongueStates, TheEggLayRequestIsBuiltInTheFrameInItsOrder) {
  for (const u32 fn : {kSwallowItem, kAirSwallowItem}) {
    for (const f32 facing : {1.0f, -1.0f}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << facing);
      UmvariTongueStates t;
      t.plant_swallow(fn);
      t.set_field(0x2C, facing);
      t.f.set_u32(kFighter + 0x2200, 3);
      // 0xC5 has the needed top bit plus others. The byte must end as 0x45, which shows that only
      // the top bit is cleared.
      t.f.set_u8(kFighter + 0x2340, 0xC5);
      std::vector<u32> request;
      u32 at = 0;
      // The request lives in the caller's stack frame, so its eleven words are copied while the
      // call is in progress.
      t.stand_in(kLayEgg, [&request, &at](rt::Cpu& cpu) {
        at = cpu.regs.gpr[4];
        for (u32 i = 0; i < 11; ++i) request.push_back(rt::read32(cpu, at + 4 * i));
      });
      t.run(fn);
      // The let-go flag was never raised, so that call is absent, and with a frame left no ending
      // follows.
      EXPECT_EQ(t.order(), (std::vector<u32>{kGrabTimer, kBoneIndex, kJointPos, kLayEgg, kFramesLeft}));
      const auto timer = t.f.calls_to(kGrabTimer)[0];
      EXPECT_EQ(timer.arg(3), kFighter);
      EXPECT_EQ(timer.arg(4), 0u);
      EXPECT_EQ(t.f.calls_to(kBoneIndex)[0].arg(3), kFighter);
      EXPECT_EQ(t.f.calls_to(kBoneIndex)[0].arg(4), 52u);
      const auto joint = t.f.calls_to(kJointPos)[0];
      EXPECT_EQ(joint.arg(3), 0x80702100u);
      EXPECT_EQ(joint.arg(4), 0u);
      const auto lay = t.f.calls_to(kLayEgg)[0];
      EXPECT_EQ(lay.arg(3), kGObj);
      EXPECT_EQ(at, lay.sp + 0x80);
      // The joint position is written straight into the request's first three words, not copied
      // there later.
      EXPECT_EQ(joint.arg(5), at);
      // Word 3 is the facing negated times 2.5, so -2.5 when facing right and 2.5 when facing
      // left. Nothing may be 9.0, the filler in the kind's block.
      const std::vector<u32> expected = {bits(10.0f), bits(11.0f),  bits(12.0f),  bits(-facing * 2.5f), bits(1.1f),
                                         0,           bits(-4.75f), bits(facing), bits(1.0f / 3.0f),    bits(33.0f),
                                         87};
      EXPECT_EQ(request, expected);
      std::vector<u32> written;
      // Keeps the stores that fall inside the 44 bytes of the request, as offsets from its start.
      for (const auto& e : t.log)
        if (e.addr >= at && e.addr < at + 44) written.push_back(e.addr - at);
      EXPECT_EQ(written, (std::vector<u32>{0, 4, 8, 0x0C, 0x10, 0x14, 0x1C, 0x18, 0x24, 0x20, 0x28}));
      EXPECT_EQ(t.byte(0x2340), 0x45);
      EXPECT_EQ(t.word(0x2200), 0u);
      std::vector<std::string> stores = t.fighter_stores();
      EXPECT_EQ(stores, (std::vector<std::string>{"80612340: 45", "80612200: 00000000"}));
    }
  }
}

TEST_F(UmvariTongueStates, NoEggWithoutItsFlagOrItsMark) {
  // One condition is missing in each pair: the flag is zero with the mark's top bit set, or the
  // flag is set with only the lower bits marked.
  for (const auto& [flag, mark] : {std::pair{0u, u8{0x80}}, std::pair{1u, u8{0x7F}}}) {
    SCOPED_TRACE(::testing::Message() << flag << " " << int(mark));
    UmvariTongueStates t;
    t.plant_swallow(kSwallowItem);
    t.f.set_u32(kFighter + 0x2200, flag);
    t.f.set_u8(kFighter + 0x2340, mark);
    t.run(kSwallowItem);
    // The frames-left check still runs when the egg step is skipped.
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
    EXPECT_EQ(t.word(0x2200), flag);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(UmvariTongueStates, BothFlagsInOneFrameThenTheEnd) {
  for (const u32 fn : {kSwallowItem, kAirSwallowItem}) {
    SCOPED_TRACE(fn);
    UmvariTongueStates t;
    t.plant_swallow(fn);
    // Replaces the 1 from plant_swallow, so the ending is due in the same frame.
    t.answer(kFramesLeft, 0);
    t.f.set_u32(kFighter + 0x2204, 1);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.f.set_u32(kFighter + 0x1A60, kItem);
    t.f.set_u8(kFighter + 0x2340, 0x80);
    t.run(fn);
    const u32 end = fn == kSwallowItem ? kWait : kFall;
    // The item goes before the egg is requested, and the ending comes after both.
    EXPECT_EQ(t.order(), (std::vector<u32>{kLetGo, kGrabTimer, kBoneIndex, kJointPos, kLayEgg, kFramesLeft, end}));
    EXPECT_EQ(t.f.calls_to(end)[0].arg(3), kGObj);
  }
}

TEST_F(UmvariTongueStates, TheTongueBoneAndTheFacing) {
  {
    UmvariTongueStates t;
    t.plant(kBoneGetter, {kBoneIndex});
    // The high bit is set so that a getter that narrowed or altered the answer would be caught.
    t.answer(kBoneIndex, 0x80000033);
    t.run(kBoneGetter);
    const auto call = t.f.calls_to(kBoneIndex).at(0);
    EXPECT_EQ(call.arg(3), kFighter);
    EXPECT_EQ(call.arg(4), 52u);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80000033u);
  }
  // Negative zero and 3.5 show that the stored value is returned as it is, not reduced to a sign.
  for (const f32 facing : {1.0f, -1.0f, -0.0f, 3.5f}) {
    UmvariTongueStates t;
    t.set_field(0x2C, facing);
    t.run(kFacingGetter);
    // Compared as bits because negative zero equals zero in a floating-point comparison.
    EXPECT_EQ(std::bit_cast<u64>(t.f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(facing))) << facing;
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST_F(UmvariTongueStates, ThePhysicsCallbacksForward) {
  std::vector<std::pair<u32, u32>> forwards;
  for (const u32 fn : kGroundPhys) forwards.emplace_back(fn, kFriction);
  for (const u32 fn : kAirPhys) forwards.emplace_back(fn, kAirStep);
  {
    for (const auto& [fn, step] : forwards) {
      SCOPED_TRACE(fn);
      UmvariTongueStates t;
      t.plant(fn, {step});
      t.run(fn);
      // Exactly one call, given the fighter's object, and no store to the fighter: the callback
      // adds nothing of its own.
      ASSERT_EQ(t.f.calls().size(), 1u);
      EXPECT_EQ(t.f.calls_to(step).at(0).arg(3), kGObj);
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_tongue_states_test
