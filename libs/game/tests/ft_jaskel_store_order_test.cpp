// The order of the stores that Jaskel's hooks and special moves make to the
// fighter record, on the port fixture: one case per path, the stores in the
// order the moves give them (the flag words before the state change, the
// hitlag callbacks pause then resume, the state's slots after the change,
// the tilt before the consumed turn request, the landing's resets).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_jaskel_store_order_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;

constexpr u32 kAttrs = 0x80640000;

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kRandi = 0x80380580, kRemoveEffects = 0x8007DB24;
constexpr u32 kGroundColl = 0x80082708, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kPartVariant = 0x80074A4C;
constexpr u32 kSpecialFall = 0x80096900, kFall = 0x800CC730, kWait = 0x8008A2BC, kMotion = 0x80085154;
constexpr u32 kFacing = 0x8007D9FC, kRotY = 0x80075AF0, kRotX = 0x8007592C, kAtan2 = 0x80022C30;
constexpr u32 kGroundAccel = 0x8007CADC, kGroundMove = 0x8007CB74, kClampFall = 0x8007D4F4, kClampVelX = 0x8007D440;
constexpr u32 kGroundBox = 0x80082888, kAirBox = 0x800824A0, kClampGround = 0x8007CC78, kAirEnd = 0x80143F70;
constexpr u32 kBoneIndex = 0x8007500C, kJointPosition = 0x8000B1CC, kFireball = 0x802C01AC, kEffect = 0x8005FDDC;

// These two build the expected text for a store to the fighter: w() for a 32-bit word with eight
// digits, b() for a byte with two. The width is part of the text, so a byte store does not match a
// word store of the same value.
std::string w(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
std::string b(u32 offset, u8 v) { return fmt::format("{:08X}: {:02X}", kFighter + offset, v); }

struct Case {
  const char* what;
  u32 fn;
  std::vector<u32> callees;
  std::function<void(ft_state_test::FighterStateFixture&)> setup;
  std::vector<std::string> stores;
};

// gtest leaves TestBody pure virtual, so the empty override is what allows a fixture to be created
// as a plain local object.
struct Fixture : ft_state_test::FighterStateFixture {
  void TestBody() override {}
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new fixture for each case, so no memory, answers or stores carry over. gtest calls SetUp
    // only on tests it runs itself, so the case depends on what the constructors prepare.
    Fixture t;
    for (const char* unit : {"vantor/ft/kinds/ftJaskel/ftjaskel", "vantor/ft/kinds/ftJaskel/ftjaskelspecialn",
                             "vantor/ft/kinds/ftJaskel/ftjaskelspecials", "vantor/ft/kinds/ftJaskel/ftjaskelspecialhi",
                             "vantor/ft/kinds/ftJaskel/ftjaskelspeciallw"})
      t.f.register_unit(unit);
    t.f.set_u32(kFighter + 0x2D4, kAttrs);
    // Each attribute gets its own value, 1.0 plus its offset over 8, so a read from the wrong
    // offset changes the result. Offset 0x18 (24) holds 4.0 and 0x38 (56) holds 8.0, the divisors
    // used by the side special's cases.
    for (u32 i = 0; i < 0x98; i += 4) t.f.set_f32(kAttrs + i, 1.0f + f32(i) / 8.0f);
    t.set_field(0x894, 6.0f);
    t.plant(k.fn, k.callees);
    // Runs after the defaults so that a case can override them. The check is needed because
    // calling an empty std::function throws.
    if (k.setup) k.setup(t);
    t.run(k.fn);
    // Compares the full list in order: a missing, extra or swapped store fails. The writes made by
    // the setup are not part of it.
    EXPECT_EQ(t.fighter_stores(), k.stores);
  }
}

// Where a collision function gets no answer it reads 0, so "loses the ground" needs no setup,
// while "keeps the ground" must answer 1 and then expects no store at all.
TEST(JaskelStoreOrder, BaseAndNeutralSpecial) {
  run_cases({
      {"death", 0x801422E8, {kPartVariant}, nullptr, {w(0x2234, 0)}},
      {"throw entry",
       0x8014267C,
       {kChangeMotionState, kAnimStep},
       nullptr,
       {w(0x2200, 0), w(0x2210, 0), w(0x21BC, 0x8014295C)}},
      {"air throw entry",
       0x801426EC,
       {kChangeMotionState, kAnimStep},
       nullptr,
       {w(0x2200, 0), w(0x2210, 0), w(0x21BC, 0x8014295C)}},
      {"throw loses the ground",
       0x80142874,
       {kGroundColl, kToAir, kChangeMotionState},
       nullptr,
       {w(0x21BC, 0x8014295C)}},
      {"throw keeps the ground",
       0x80142874,
       {kGroundColl, kToAir, kChangeMotionState},
       [](auto& t) { t.answer(kGroundColl, 1); },
       {}},
      {"throw",
       0x8014295C,
       {kBoneIndex, kJointPosition, kFireball, kBoneIndex, kEffect},
       [](auto& t) {
         t.f.set_u32(kFighter + 0x5E8, 0x80650000);
         // Only the top bit is consumed: 0x93 becomes 0x13, and the lower bits must come through
         // unchanged.
         t.f.set_u8(kFighter + 0x2210, 0x93);
       },
       {b(0x2210, 0x13)}},
  });
}

// The effect callback sets bit 0x80 of 0x2219 only when it is clear, but writes its two slots
// either way. The speed cases divide by the default attributes: 3.0 / 4.0 on the grounded entry,
// 4.0 / 4.0 on the aerial one, and 8.0 / 8.0 on both ends.
TEST(JaskelStoreOrder, SideSpecial) {
  run_cases({
      {"effect callback, none attached",
       0x80142A24,
       {},
       [](auto& t) { t.f.set_u8(kFighter + 0x2219, 0x05); },
       {b(0x2219, 0x85), w(0x21D4, 0x8005BA40), w(0x21D8, 0x8005BAC4)}},
      {"effect callback, attached",
       0x80142A24,
       {},
       [](auto& t) { t.f.set_u8(kFighter + 0x2219, 0x85); },
       {w(0x21D4, 0x8005BA40), w(0x21D8, 0x8005BAC4)}},
      {"setup, quick push",
       0x80142A5C,
       {kRandi},
       [](auto& t) {
         // The quick push limit at 0x04 defaults to 1.5, so 0 is quick and the 254 of the next
         // case is slow. kRandi is left unanswered here, and its 0 is the draw that stores a
         // misfire.
         t.f.set_u8(kFighter + 0x673, 0);
         // A bit already set beside the one being added: the expected 0x18 shows that the byte is
         // updated and not overwritten.
         t.f.set_u8(kFighter + 0x2072, 0x10);
         t.f.set_f32(kAttrs + 0x08, 9.9f);
       },
       {w(0x2200, 0), w(0x2340, 9), b(0x2072, 0x18), w(0x2344, 1)}},
      {"setup, slow push",
       0x80142A5C,
       {kRandi},
       [](auto& t) {
         // The slow path stores a charge of 0 and leaves byte 0x2072 alone, so the expected list
         // has one store fewer. The draw of 2 is nonzero and stores no misfire.
         t.f.set_u8(kFighter + 0x673, 254);
         t.answer(kRandi, 2);
       },
       {w(0x2200, 0), w(0x2340, 0), w(0x2344, 0)}},
      {"grounded entry",
       0x80142B14,
       {kChangeMotionState, kAnimStep},
       [](auto& t) { t.set_field(0xEC, 3.0f); },
       {w(0x21EC, 0x80142A5C), w(0xEC, bits(3.0f / (1.0f + 0x18 / 8.0f)))}},
      {"aerial entry",
       0x80142B88,
       {kChangeMotionState, kAnimStep},
       [](auto& t) { t.set_field(0x80, 4.0f); },
       {w(0x21EC, 0x80142A5C), w(0x80, bits(4.0f / (1.0f + 0x18 / 8.0f))), w(0x84, 0)}},
      {"hold entry", 0x801431B0, {kChangeMotionState}, nullptr, {w(0x21BC, 0x80142A24)}},
      {"hold starts over", 0x80142E98, {kFramesLeft, kRemoveEffects}, nullptr, {w(0x21BC, 0x80142A24), w(0x2340, 1)}},
      {"hold goes on",
       0x80142E98,
       {kFramesLeft, kRemoveEffects},
       [](auto& t) { t.answer(kFramesLeft, 1); },
       {w(0x2340, 1)}},
      {"grounded end",
       0x80143F18,
       {kChangeMotionState},
       [](auto& t) { t.set_field(0xEC, 8.0f); },
       {w(0x2200, 0), w(0xEC, bits(8.0f / (1.0f + 0x38 / 8.0f)))}},
      {"aerial end",
       0x80143F70,
       {kChangeMotionState},
       [](auto& t) { t.set_field(0x80, 8.0f); },
       {w(0x2200, 0), w(0x80, bits(8.0f / (1.0f + 0x38 / 8.0f)))}},
      {"hit while rising",
       0x80142C00,
       {kAirEnd},
       [](auto& t) {
         t.set_field(0x80, 2.0f);
         t.set_field(0x84, 1.0f);
       },
       {w(0x80, 0), w(0x84, 0)}},
  });
}

TEST(JaskelStoreOrder, UpSpecial) {
  run_cases({
      {"entry", 0x80143FC8, {kChangeMotionState, kAnimStep}, nullptr, {w(0x2200, 0), w(0x2210, 0)}},
      {"air entry",
       0x80144024,
       {kChangeMotionState, kAnimStep},
       [](auto& t) {
         // The vertical speed is cleared before the horizontal one is scaled, 2.0 × 0.5 = 1.0, and
         // the list holds that order.
         t.set_field(0x80, 2.0f);
         t.f.set_f32(kAttrs + 0x64, 0.5f);
       },
       {w(0x2200, 0), w(0x2210, 0), w(0x84, 0), w(0x80, bits(1.0f))}},
      {"tilt then the turn request",
       0x80144158,
       {kFacing, kRotY},
       [](auto& t) {
         // A full push to the left with a tilt threshold of 0.0 gives the whole angle, 90 degrees,
         // stored in radians. A negative stick gives a positive tilt.
         t.set_field(0x620, -1.0f);
         t.f.set_f32(kAttrs + 0x5C, 0.0f);
         t.f.set_f32(kAttrs + 0x60, 90.0f);
         // Higher than the stick can reach, so no turn is made; the request is cleared all the
         // same.
         t.f.set_f32(kAttrs + 0x58, 2.0f);
         // Only bit 0x10 is the turn request, so 0x1F must become 0x0F.
         t.f.set_u8(kFighter + 0x2210, 0x1F);
       },
       {w(0x6BC, bits(0.017453292f * 90.0f)), b(0x2210, 0x0F)}},
      {"scaled launch motion",
       0x80144420,
       {kMotion},
       [](auto& t) {
         // The scaling waits for this signal. Each of the three speeds is then multiplied by
         // attribute 0x6C: 2.0, 4.0 and 8.0 become 1.0, 2.0 and 4.0.
         t.f.set_u32(kFighter + 0x2200, 1);
         t.set_field(0x80, 2.0f);
         t.set_field(0x84, 4.0f);
         t.set_field(0x88, 8.0f);
         t.f.set_f32(kAttrs + 0x6C, 0.5f);
       },
       {w(0x80, bits(1.0f)), w(0x84, bits(2.0f)), w(0x88, bits(4.0f))}},
  });
}

// Slots 0x21DC and 0x21E4 are cleared at the end of the move on the ground and in the air. Word
// 0x234C is written last by the collision functions, 1 with a floor and 0 without.
TEST(JaskelStoreOrder, DownSpecial) {
  run_cases({
      {"grounded end", 0x80144830, {kFramesLeft, kWait}, nullptr, {w(0x21DC, 0), w(0x21E4, 0)}},
      {"air end, rise spent",
       0x8014487C,
       {kFramesLeft, kSpecialFall, kFall},
       [](auto& t) {
         // With 0x2204 set, the end clears it and marks the rise as spent in 0x222C before the two
         // slots are cleared.
         t.f.set_u32(kFighter + 0x2204, 1);
         t.f.set_u32(kAttrs + 0x94, 0);
       },
       {w(0x2204, 0), w(0x222C, 1), w(0x21DC, 0), w(0x21E4, 0)}},
      {"ground physics with a press",
       0x80144958,
       {kGroundAccel, kGroundMove, kToAir, kChangeMotionState, kClampFall, kClampVelX},
       [](auto& t) {
         t.f.set_u32(kFighter + 0x2200, 1);
         t.f.set_u32(kFighter + 0x2208, 1);
         // A press in the input word; together with 0x2200 and 0x2208 it lets the move rise.
         t.f.set_u32(kFighter + 0x668, 0x200);
         // The limit loses attribute 0x84 in each run, 0.5 - 0.25 = 0.25, and the press adds
         // attribute 0x8C to the vertical speed, 1.0 + 2.0 = 3.0. The take-off follows and clears
         // 0x2208, so these stores come first.
         t.set_field(0x2340, 0.5f);
         t.set_field(0x84, 1.0f);
         t.f.set_f32(kAttrs + 0x84, 0.25f);
         t.f.set_f32(kAttrs + 0x8C, 2.0f);
       },
       {w(0x2340, bits(0.25f)), w(0x84, bits(3.0f)), w(0x2208, 0), w(0x21D4, 0x8005BA40), w(0x21D8, 0x8005BAC4)}},
      {"ground collision loses the ground",
       0x80144B38,
       {kGroundBox, kToAir, kChangeMotionState, kClampFall, kClampVelX, kRotX},
       nullptr,
       {w(0x2208, 0), w(0x21D4, 0x8005BA40), w(0x21D8, 0x8005BAC4), w(0x234C, 0)}},
      {"ground collision stays",
       0x80144B38,
       {kGroundBox, kAtan2, kRotX},
       [](auto& t) { t.answer(kGroundBox, 1); },
       {w(0x234C, 1)}},
      {"air collision lands",
       0x80144CEC,
       {kAirBox, kToGround, kChangeMotionState, kClampGround, kRotX},
       [](auto& t) {
         // Landing resets what the air left behind: 0x2208, the fall speed of -3.0 and the spent
         // rise in 0x222C. Each is set to a nonzero value first, so the setup matches what a
         // landing has to undo.
         t.answer(kAirBox, 1);
         t.set_field(0x84, -3.0f);
         t.f.set_u32(kFighter + 0x222C, 1);
         t.f.set_u32(kFighter + 0x2208, 1);
       },
       {w(0x2208, 0), w(0x84, 0), w(0x222C, 0), w(0x21D4, 0x8005BA40), w(0x21D8, 0x8005BAC4), w(0x234C, 1)}},
      {"air collision in the air", 0x80144CEC, {kAirBox, kRotX}, nullptr, {w(0x234C, 0)}},
  });
}

}  // namespace
}  // namespace korv::game::ft_jaskel_store_order_test
