// The one-word flag and variable commands of the action scripts: each case's
// stores in order (its flag byte or variable, then the one pointer step).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"

namespace korv::game::sub25b_tests {
namespace {

// Calls handlers one at a time on a hand-built fighter and compares the full list of memory stores
// with the expected one, so an extra, missing or reordered store fails. Each case gets a fresh
// fixture with one command word in the script. The handler finds the fighter through the GObj in
// r3 and the script pointer at +8 of the state in r4. No handler here may call out.
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kScript = 0x80460000;
constexpr u32 kState = kFighter + 0x3E4;

TEST(Sub25bFlagCommands, StoresInOrder) {
  const std::string step = fmt::format("{:08X}: {:08X}", kState + 8, kScript + 4);
  struct Case {
    const char* what;
    // The low 26 bits of the command go in operands. The word at +0x197C matters to 0x80071AE8
    // alone: operand 5 sets the bit when that word is nonzero, while operand 0 sets it without the
    // word.
    u32 handler, operands, word_197c;
    std::vector<std::string> stores;
  };
  const Case cases[] = {
      {"variable 3 gets 0xFFFFFF", 0x80071820, (3u << 24) | 0xFFFFFF, 0, {"8045220C: 00FFFFFF", step}},
      {"variable 0", 0x80071820, 0x123456, 0, {"80452200: 00123456", step}},
      {"variable 1", 0x80071820, (1u << 24) | 0xABCDEF, 0, {"80452204: 00ABCDEF", step}},
      {"selector 1 sets 0x08", 0x800718A4, 1, 0, {"80452210: 09", step}},
      {"selector 0 sets 0x10 then copies the timer", 0x800718A4, 0, 0, {"80452210: 11", "80452214: 7F812345", step}},
      {"selector 2 does nothing", 0x800718A4, 2, 0, {step}},
      {"selector with high bits is not 1", 0x800718A4, 0x2000001, 0, {step}},
      {"0x40 of +0x2210", 0x80071908, 0x3FFFFFF, 0, {"80452210: 41", step}},
      {"0x20 of +0x2210", 0x8007192C, 0, 0, {"80452210: 21", step}},
      {"0x80 of +0x2218", 0x80071950, 0, 0, {"80452218: A2", step}},
      {"0x80 of +0x2210", 0x80071974, 0, 0, {"80452210: 81", step}},
      {"0x40 of +0x2218 unconditionally", 0x80071AE8, 0, 0, {"80452218: 62", step}},
      {"0x40 of +0x2218 gated by +0x197C clear", 0x80071AE8, 5, 0, {step}},
      {"0x40 of +0x2218 gated by +0x197C set", 0x80071AE8, 5, 0x80000000, {"80452218: 62", step}},
      {"operand 2 clears 0x20 of +0x2218", 0x80071B28, 2, 0, {"80452218: 02", step}},
      {"operand 3 sets 0x20 of +0x2218", 0x80071B28, 3, 0, {"80452218: 22", step}},
      {"operand 1 sets 0x08 of +0x221E", 0x80071F78, 1, 0, {"8045221E: 19", step}},
      {"operand 0x3FFFFFE clears 0x08 of +0x221E", 0x80071F78, 0x3FFFFFE, 0, {"8045221E: 11", step}},
      {"operand 1 sets 0x04 of +0x221E", 0x80071FA0, 1, 0, {"8045221E: 15", step}},
      {"operand 0 leaves 0x04 of +0x221E clear", 0x80071FA0, 0, 0, {"8045221E: 11", step}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    f.set_u32(kGObj + 0x2C, kFighter);
    // These bits form a signaling NaN, so the copy to +0x2214 must move raw bits; a float
    // conversion that quiets it would store 7FC12345.
    f.set_u32(kState, 0x7F812345);
    f.set_u32(kState + 8, kScript);
    f.set_u32(kScript, (0x20u << 26) | k.operands);
    f.set_u8(kFighter + 0x2210, 0x01);
    // 0x20 is already set here so that clearing shows: 0x22 becomes 0x02, while setting 0x40 gives
    // 0x62.
    f.set_u8(kFighter + 0x2218, 0x22);
    f.set_u8(kFighter + 0x221E, 0x11);
    f.set_u32(kFighter + 0x197C, k.word_197c);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kState;
    EXPECT_EQ(testing::store_texts(f.call(k.handler)), k.stores);
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::sub25b_tests
