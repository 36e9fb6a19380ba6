// The damage fall's input callback on the port fixture: the hammer's two
// checks alone, the chain of checks stopping at the first that acts, and the
// sideways flick into a plain fall with its threshold (reached counts), its
// counter limit (reached does not), the stick's sign and a NaN.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace damage_fall_input {

constexpr u32 kIasa = 0x80090828;
constexpr u32 kHammer = 0x800C5240, kSpecial = 0x8009665C, kItemUse = 0x80095328, kCheckA = 0x800D7100,
              kAirGrab = 0x800C3B10, kItemThrow = 0x8008CD68, kCheckB = 0x800D705C, kJump = 0x800CB870,
              kFall = 0x800CC730, kHammerCheck = 0x800C5DDC, kHammerAct = 0x800C5CD4;

struct DamageFallInput : FighterStateFixture {
  DamageFallInput() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageFall");
    plant(kIasa, {kHammer, kSpecial, kItemUse, kCheckA, kAirGrab, kItemThrow, kCheckB, kJump, kFall, kHammerCheck,
                  kHammerAct});
    // A flick needs a stick magnitude of at least 0.5 at +0x620 and a counter below 3 at +0x670.
    common(0x210, 0.5f);
    f.set_u32(kCommonData + 0x214, 3);
  }
};

TEST_F(DamageFallInput, ChecksInOrderAndTheFlick) {
  // The order matters, since a check that acts keeps the later ones from being asked.
  const std::vector<u32> chain = {kHammer, kSpecial, kItemUse, kCheckA, kAirGrab, kItemThrow, kCheckB, kJump};
  // The chain up to and including the check that acts, which is what a run that stops there must
  // call.
  auto upto = [&](u32 last) {
    std::vector<u32> out;
    for (const u32 c : chain) {
      out.push_back(c);
      if (c == last) break;
    }
    return out;
  };
  auto plus = [](std::vector<u32> a, const std::vector<u32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    u32 acting;  // the check that answers 1, 0 for none
    f32 stick;
    u8 counter;
    u32 hammer_check;
    std::vector<u32> calls;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The hammer row skips the rest of the chain and the flick, even with the stick at 0.9. After a
  // hammer or a missed flick, kHammerCheck runs, and kHammerAct follows only on an answer of 0.
  // The answers 2 and 0x80000000 show that the whole word is tested, not just its low bit. A NaN
  // stick fails the comparison with the threshold, so it counts as no flick.
  const Case cases[] = {
      {"hammer held", kHammer, 0.9f, 0, 0, {kHammer, kHammerCheck, kHammerAct}},
      {"hammer held, its check acts", kHammer, 0.9f, 0, 1, {kHammer, kHammerCheck}},
      {"hammer held, its check acts with 2", kHammer, 0.9f, 0, 2, {kHammer, kHammerCheck}},
      {"stick short, the check acts with the sign bit", 0, -0.49f, 0, 0x80000000, plus(chain, {kHammerCheck})},
      {"special", kSpecial, 0.9f, 0, 0, upto(kSpecial)},
      {"item use", kItemUse, 0.9f, 0, 0, upto(kItemUse)},
      {"air grab", kAirGrab, 0.9f, 0, 0, upto(kAirGrab)},
      {"jump", kJump, 0.9f, 0, 0, upto(kJump)},
      {"flick at the threshold", 0, 0.5f, 2, 0, plus(chain, {kFall})},
      {"flick to the left", 0, -0.6f, 0, 0, plus(chain, {kFall})},
      {"counter at the limit", 0, 0.9f, 3, 0, plus(chain, {kHammerCheck, kHammerAct})},
      {"stick short of the threshold", 0, -0.49f, 0, 1, plus(chain, {kHammerCheck})},
      {"NaN stick", 0, nan, 0, 0, plus(chain, {kHammerCheck, kHammerAct})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The answers persist in the fixture, so every check is set again for each row.
    for (const u32 c : chain) answer(c, c == k.acting ? 1 : 0);
    answer(kHammerCheck, k.hammer_check);
    set_field(0x620, k.stick);
    f.set_u8(kFighter + 0x670, k.counter);
    // The call log is not cleared between rows; the comparison starts from this index.
    const size_t before = f.calls().size();
    run(kIasa);
    std::vector<u32> called;
    for (size_t i = before; i < f.calls().size(); ++i) {
      called.push_back(f.calls()[i].target);
      EXPECT_EQ(f.calls()[i].arg(3), kGObj);
      // The item check takes a second argument, and this callback passes 0 for it.
      if (f.calls()[i].target == kItemUse) {
        EXPECT_EQ(f.calls()[i].arg(4), 0u);
      }
    }
    EXPECT_EQ(called, k.calls);
  }
}

}  // namespace damage_fall_input
}  // namespace korv::game::ft_state_test
