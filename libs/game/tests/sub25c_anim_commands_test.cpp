// The animation and model commands: the decoded fields (signed ones
// sign-extended, floats converted or scaled) handed to each service with the
// GObj or the Fighter in r3, the return address of each call site, and where
// the pointer steps fall around the call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25c_scene.h"

namespace korv::game::sub25c_tests {
namespace {

// The services that the handlers call. Each case names one as its target, and only that one is
// planted and stubbed.
constexpr u32 kTexture = 0x800704F0, kPartAnim = 0x80070B88, kColour = 0x800BFFD0, kColourStop = 0x800C0200;
constexpr u32 kDynamic = 0x8009E318, kModel = 0x800DEE84, kModelByte = 0x800C8B60, kPartPos = 0x8009E714;

// One command and the single service call it must lead to. args and fargs list only the registers
// to be checked, so an empty fargs makes no claim about f1.
struct Case {
  const char* what;
  u32 handler;
  std::vector<u32> words;  // the command, opcode included
  u32 target;
  std::vector<u32> args;   // r3 ..
  std::vector<f64> fargs;  // f1 ..
  u32 steps_before_call;   // pointer steps the callee sees made
  u32 length;              // words of the command
};

TEST(Sub25cAnimCommands, FieldsCallsAndSteps) {
  // Values sit at the edges of their fields to settle sign and width. In the first case 0x7F in 7
  // bits is -1 and 0x400 in 11 bits is -1024, while bit 25 is clear, so the 0x3F of the second
  // texture is ignored. The 12-bit blend 0xFFF is unsigned and stays 4095. In the part position,
  // 0x0100FF00 splits into the signed halves 256 and -256.
  const std::vector<Case> cases = {
      {"texture, one, index -1, frame -1024",
       0x800726F4,
       {(0x2Eu << 26) | (0x7Fu << 18) | (0x3Fu << 11) | 0x400},
       kTexture,
       {kGObj, 0xFFFFFFFF},
       {-1024.0},
       0,
       1},
      {"part animation, slot -1, index -64, blend 4095",
       0x800727C8,
       {(0x2Fu << 26) | (0x7Fu << 19) | (0x40u << 12) | 0xFFF},
       kPartAnim,
       {kGObj, 0xFFFFFFFF, 0xFFFFFFC0},
       {4095.0},
       0,
       1},
      {"part animation, slot 63, index 5, blend 0",
       0x800727C8,
       {(0x2Fu << 26) | (0x3Fu << 19) | (5u << 12)},
       kPartAnim,
       {kGObj, 63, 5},
       {0.0},
       0,
       1},
      {"part animation without blend ignores bits 20-31",
       0x8007283C,
       {(0x30u << 26) | (2u << 19) | (0x7Fu << 12) | 0xFFF},
       kPartAnim,
       {kGObj, 2, 0xFFFFFFFF},
       {0.0},
       0,
       1},
      {"colour animation with value",
       0x80072A5C,
       {(0x31u << 26) | (0xC8u << 18) | 0x3FFFF},
       kColour,
       {kFighter, 0xC8, 0x3FFFF},
       {},
       0,
       1},
      {"colour animation stop",
       0x80072ABC,
       {(0x32u << 26) | (0x7Bu << 18) | 0x3FFFF},
       kColourStop,
       {kFighter, 0x7B},
       {},
       0,
       1},
      {"dynamic bone, part -1", 0x80072B94, {(0x33u << 26) | 0x3FFFFFF}, kDynamic, {kGObj, 0xFFFFFFFF}, {}, 0, 1},
      {"dynamic bone, part 0x1FFFFFF", 0x80072B94, {(0x33u << 26) | 0x1FFFFFF}, kDynamic, {kGObj, 0x1FFFFFF}, {}, 0, 1},
      {"model setting",
       0x80073008,
       {(0x34u << 26) | (0x3FFu << 16) | 0x0100, 0xC8FFFFFF},
       kModel,
       {kGObj, 0xC8},
       {1023.0, f64(scaled(256))},
       2,
       2},
      {"model setting, zero fields",
       0x80073008,
       {(0x34u << 26) | 0xFFFF, 0x00FFFFFF},
       kModel,
       {kGObj, 0},
       {0.0, f64(scaled(65535))},
       2,
       2},
      {"model byte, flag set",
       0x800730B8,
       {(0x35u << 26) | (1u << 25) | (0xABu << 17) | 0x1FFFF},
       kModelByte,
       {kFighter, 1, 0xAB},
       {},
       0,
       1},
      {"model byte, flag clear",
       0x800730B8,
       {(0x35u << 26) | (0xFFu << 17)},
       kModelByte,
       {kFighter, 0, 0xFF},
       {},
       0,
       1},
      {"part position",
       0x80073118,
       {(0x36u << 26) | 0x3FFFF00 | 0x9C, 0x0100FF00, 0x80007FFF, 0xFFFF0001},
       kPartPos,
       {kGObj, 0x9C, 0xFFFFFFFF},
       {f64(scaled(256)), f64(scaled(-256)), f64(scaled(-32768)), f64(scaled(32767)), f64(scaled(1))},
       4,
       4},
      {"part position, count 120",
       0x80073118,
       {(0x36u << 26) | 3, 0, 0x00010002, 0x0078FFFF},
       kPartPos,
       {kGObj, 3, 120},
       {0.0, 0.0, f64(scaled(1)), f64(scaled(2)), f64(scaled(-1))},
       4,
       4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    engine_smoke::plant_bl_calls(f, k.handler, {k.target});
    u32 pointer_seen = 0;
    // The pointer is sampled during the call, because afterwards it looks the same whether the
    // steps came before or after.
    f.stub(k.target, [&](rt::Cpu& c) { pointer_seen = rt::read32(c, kState + 8); });
    handler_scene(f);
    f.set_u32(kFighter + 0x894, 0x7FE12345);  // a NaN with a payload, passed as it is
    // Written after handler_scene, so that the case's own words are the ones in the script.
    for (u32 w = 0; w < k.words.size(); ++w) f.set_u32(kScript + 4 * w, k.words[w]);
    const auto log = f.call(k.handler);
    ASSERT_EQ(f.calls().size(), 1u);
    const auto& c = f.calls()[0];
    EXPECT_EQ(c.lr, k.handler + 4);
    for (u32 i = 0; i < k.args.size(); ++i) EXPECT_EQ(c.arg(3 + i), k.args[i]) << "r" << 3 + i;
    for (u32 i = 0; i < k.fargs.size(); ++i) EXPECT_EQ(c.farg(1 + i), k.fargs[i]) << "f" << 1 + i;
    if (k.target == kDynamic) {
      // Compared as bits, because a NaN is unequal even to itself. Widening to double moves the
      // 23-bit fraction up by 52 - 23 = 29 places, so 0x7FE12345 becomes 0x7FFC2468A0000000.
      EXPECT_EQ(std::bit_cast<u64>(c.farg(1)), (u64(0x7FF) << 52) | (u64(0x612345) << 29));
    }
    // The one-word commands call first and step afterwards; those with two or four words have read
    // and stepped over all of them before the call.
    EXPECT_EQ(pointer_seen, kScript + 4 * k.steps_before_call);
    // The pointer moves one word at a time, so the number of stores equals the command's length.
    EXPECT_EQ(pointer_stores(log), k.length);
    EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 4 * k.length);
  }
}

// Both textures with one frame, in field order; the command word is read
// again after the first call.
TEST(Sub25cAnimCommands, TextureCommandWithTwoTextures) {
  struct TCase {
    const char* what;
    u32 word;
    u32 rewritten;  // the word the first call leaves in the script, 0 = unchanged
    std::vector<std::pair<u32, f64>> calls;
  };
  // The second case starts with bit 25 clear and calls with 9 and 16.0. The rewritten word sets
  // bit 25 and holds index 5 and frame 7, so a second call follows with 5 and 7.0. Reading the
  // word only once would fail the last two cases.
  const std::vector<TCase> cases = {
      {"both textures",
       (0x2Eu << 26) | (1u << 25) | (3u << 18) | (0x40u << 11) | 0x3FF,
       0,
       {{3, 1023.0}, {0xFFFFFFC0, 1023.0}}},
      {"second texture asked for by the rewritten word",
       (0x2Eu << 26) | (9u << 18) | 0x10,
       (1u << 25) | (5u << 11) | 7,
       {{9, 16.0}, {5, 7.0}}},
      {"second texture dropped by the rewritten word",
       (0x2Eu << 26) | (1u << 25) | (9u << 18) | 0x10,
       0x00000001,
       {{9, 16.0}}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    // The service is planted twice because the command has a separate call site for each texture.
    engine_smoke::plant_bl_calls(f, 0x800726F4, {kTexture, kTexture});
    f.stub(kTexture, [&](rt::Cpu& c) {
      // Holds for both calls: the pointer must stay on the command, or the second read would fetch
      // the next word.
      EXPECT_EQ(rt::read32(c, kState + 8), kScript);
      if (k.rewritten) rt::write32(c, kScript, k.rewritten);
    });
    handler_scene(f);
    f.set_u32(kScript, k.word);
    f.call(0x800726F4);
    const auto calls = f.calls_to(kTexture);
    // Has to stop the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(calls.size(), k.calls.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      EXPECT_EQ(calls[i].arg(4), k.calls[i].first) << i;
      EXPECT_EQ(calls[i].farg(1), k.calls[i].second) << i;
      EXPECT_EQ(calls[i].lr, 0x800726F4u + 4 * i + 4) << i;
    }
    // One step of one word, whether one texture was set or two.
    EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 4);
  }
}

}  // namespace
}  // namespace korv::game::sub25c_tests
