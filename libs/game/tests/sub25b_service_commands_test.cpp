// The one-word fighter service commands: the decoded operands handed to each
// service (sign-extended where signed, converted where floats), the Fighter
// or GObj in r3, the flag and byte stores, and the one pointer step made
// after the call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25b_tests {
namespace {

// Puts one command word in guest memory, calls its handler directly and checks the call it makes:
// target, argument registers, return address and the script pointer at that moment. The first test
// covers integer operands and selectors, and counts the stores to the script pointer. The second
// adds float operands and byte stores, and compares the ordered stores to the fighter block, with
// the pointer step last. Service functions are stubs, so nothing behind them runs.
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kScript = 0x80460000;
constexpr u32 kState = kFighter + 0x3E4;

// One bl per call site from the handler's start, in order; each service
// checks that the pointer is still on the command when it is called.
void plant_services(testing::PortFixture& f, u32 handler, const std::vector<u32>& sites) {
  u32 at = handler;
  // Sites lie one word apart, so the return address tells which of them made the call. For
  // situation 2 the third site is used and lr is 0x80071998 + 12.
  for (const u32 t : sites) {
    engine_smoke::plant_bl_calls(f, at, {t});
    at += 4;
    f.stub(t, [](rt::Cpu& c) { EXPECT_EQ(rt::read32(c, kState + 8), kScript); });
  }
}

TEST(Sub25bServiceCommands, OperandsCallsAndStep) {
  struct Case {
    const char* what;
    u32 handler;
    std::vector<u32> sites;  // call sites in order
    u32 operands;
    u32 target;  // 0: no call
    std::vector<u32> args;
  };
  // Operands are chosen at field edges. The model part command packs a signed 7-bit field above a
  // signed 19-bit one: 0x40 becomes -64 (0xFFFFFFC0) and 0x3F stays 63. The body capsule command
  // splits unsigned 8 and 18 bits. The situation selector is compared over all 26 bits, so
  // 0x2000000 matches none of its values and the command just steps.
  const std::vector<Case> cases = {
      {"close capsule i", 0x80071784, {0x8007AFC8}, 0x3FFFFFE, 0x8007AFC8, {kGObj, 0x3FFFFFE}},
      {"close all capsules", 0x800717D8, {0x8007AFF8}, 0x3FFFFFF, 0x8007AFF8, {kGObj}},
      {"situation 0", 0x80071998, {0x8007D7FC, 0x8007D5D4, 0x8007D60C}, 0, 0x8007D7FC, {kFighter}},
      {"situation 1", 0x80071998, {0x8007D7FC, 0x8007D5D4, 0x8007D60C}, 1, 0x8007D5D4, {kFighter}},
      {"situation 2", 0x80071998, {0x8007D7FC, 0x8007D5D4, 0x8007D60C}, 2, 0x8007D60C, {kFighter}},
      {"situation 3 only steps", 0x80071998, {0x8007D7FC, 0x8007D5D4, 0x8007D60C}, 3, 0, {}},
      {"situation with high bits", 0x80071998, {0x8007D7FC, 0x8007D5D4, 0x8007D60C}, 0x2000000, 0, {}},
      {"colour value", 0x80071A14, {0x8007B62C}, 0x2000002, 0x8007B62C, {kGObj, 0x2000002}},
      {"all body capsules", 0x80071A58, {0x8007B0C0}, 0x1234567, 0x8007B0C0, {kGObj, 0x1234567}},
      {"body capsule on a bone", 0x80071A9C, {0x8007B128}, (0xABu << 18) | 0x3FFFF, 0x8007B128, {kGObj, 0xAB, 0x3FFFF}},
      {"model part -1 to -1", 0x80071D40, {0x80074B0C}, (0x7Fu << 19) | 0x7FFFF, 0x80074B0C,
       {kGObj, 0xFFFFFFFF, 0xFFFFFFFF}},
      {"model part 63 to 0x3FFFF", 0x80071D40, {0x80074B0C}, (0x3Fu << 19) | 0x3FFFF, 0x80074B0C,
       {kGObj, 63, 0x3FFFF}},
      {"model part -64 to -0x40000", 0x80071D40, {0x80074B0C}, (0x40u << 19) | 0x40000, 0x80074B0C,
       {kGObj, 0xFFFFFFC0, 0xFFFC0000}},
      {"reset parts to defaults", 0x80071D94, {0x80074A8C}, 0x3FFFFFF, 0x80074A8C, {kGObj}},
      {"reset parts to 255", 0x80071DCC, {0x80074ACC}, 0, 0x80074ACC, {kGObj}},
      {"held item", 0x80071F34, {0x8007F5CC}, 0x3000011, 0x8007F5CC, {kGObj, 0x3000011}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    plant_services(f, k.handler, k.sites);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kState + 8, kScript);
    // Handlers are called by address, so the opcode in the top six bits selects nothing; it is
    // there to show that it does not leak into the operands.
    f.set_u32(kScript, (0x15u << 26) | k.operands);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kState;
    const auto log = f.call(k.handler);
    // Has to stop the test on a wrong count, because the first recorded call is indexed right
    // below.
    ASSERT_EQ(f.calls().size(), k.target ? 1u : 0u);
    if (k.target) {
      const auto& c = f.calls()[0];
      EXPECT_EQ(c.target, k.target);
      for (u32 i = 0; i < k.args.size(); ++i) EXPECT_EQ(c.arg(3 + i), k.args[i]) << "r" << 3 + i;
      // Finds the position of the target in the site list. The target must be in that list, as the
      // search has no end check.
      u32 site = 0;
      while (k.sites[site] != k.target) ++site;
      EXPECT_EQ(c.lr, k.handler + 4 * site + 4);
    }
    u32 steps = 0;
    // Counts stores to the pointer itself, since a correct final value could also come from two
    // writes.
    for (const auto& e : log) steps += e.addr == kState + 8;
    EXPECT_EQ(steps, 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 4);
  }
}

// The later service and flag commands: calls with their integer and float
// operands, or the flag and byte stores, then the one step.
TEST(Sub25bServiceCommands, LaterServiceAndFlagCommands) {
  struct Case {
    const char* what;
    u32 handler;
    std::vector<u32> sites;
    u32 operands;
    u32 target;
    std::vector<u32> args;
    // Zero means that no float is expected, so an expected result of 0.0 cannot be written as a
    // case.
    f64 f1;  // checked when nonzero
    std::vector<std::string> flag_stores;
  };
  // Field widths differ by command. The pair command has two 13-bit fields, with 0x1FFF passed as
  // 8191.0, so unsigned. For 0x800728F8 bit 25 picks the service, and the one for every fighter
  // gets no Fighter argument. For 0x800729D4 the top two bits select, followed by 10 and 14 bits,
  // and selector 1 passes on just the first field. Damage is a signed 26-bit number rounded to
  // single: 16777217 lies halfway between two singles and goes to the even 16777216.
  const std::vector<Case> cases = {
      {"value pair, float b", 0x80072894, {0x8007E83C}, (0x1ABCu << 13) | 0x1FFF, 0x8007E83C, {kGObj, 0x1ABC}, 8191.0,
       {}},
      {"every fighter", 0x800728F8, {0x8007EC30, 0x8007EBAC}, (1u << 25) | (0xABCu << 13) | 0x1234, 0x8007EC30,
       {0xABC, 0x1234}, 0, {}},
      {"this fighter", 0x800728F8, {0x8007EC30, 0x8007EBAC}, (0xABCu << 13) | 0x1234, 0x8007EBAC,
       {kFighter, 0xABC, 0x1234}, 0, {}},
      {"one value", 0x8007297C, {0x8007ECD4}, 0x3FFFFFF, 0x8007ECD4, {kFighter, 0x3FFFFFF}, 0, {}},
      {"selector 0", 0x800729D4, {0x8007EEC8, 0x8007EF5C}, (0u << 24) | (0x3FFu << 14) | 0x2345, 0x8007EEC8,
       {kFighter, 0x3FF, 0x2345}, 0, {}},
      {"selector 1", 0x800729D4, {0x8007EEC8, 0x8007EF5C}, (1u << 24) | (0x155u << 14) | 0x2345, 0x8007EF5C,
       {kFighter, 0x155}, 0, {}},
      {"selector 2", 0x800729D4, {0x8007EEC8, 0x8007EF5C}, (2u << 24) | 1, 0, {}, 0, {}},
      {"selector 3", 0x800729D4, {0x8007EEC8, 0x8007EF5C}, (3u << 24) | 1, 0, {}, 0, {}},
      {"damage tie to even", 0x80072BF4, {0x8006CC7C}, 16777217, 0x8006CC7C, {kFighter}, 16777216.0, {}},
      {"damage -1", 0x80072BF4, {0x8006CC7C}, 0x3FFFFFF, 0x8006CC7C, {kFighter}, -1.0, {}},
      {"item value", 0x80072C6C, {0x8008A1B8}, 0x2000007, 0x8008A1B8, {kGObj, 0x2000007}, 0, {}},
      {"operand 2 clears 0x40 of +0x221E", 0x80072B14, {}, 2, 0, {}, 0, {"8045221E: 95"}},
      {"operand 3 sets 0x40 of +0x221E", 0x80072B14, {}, 3, 0, {}, 0, {"8045221E: D5"}},
      {"byte 0x80 and bit 6", 0x80072B3C, {}, (1u << 25) | 0x1FFFF80, 0, {}, 0, {"80452100: 80", "80452101: A7"}},
      {"byte 0x7F, bit 6 clear", 0x80072B3C, {}, 0x7F, 0, {}, 0, {"80452100: 7F", "80452101: A6"}},
      {"operand 2 clears 0x20 of +0x2225", 0x80072CB0, {}, 2, 0, {}, 0, {"80452225: 4A"}},
      {"operand 3 sets 0x20 of +0x2225", 0x80072CB0, {}, 3, 0, {}, 0, {"80452225: 6A"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    plant_services(f, k.handler, k.sites);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kState + 8, kScript);
    f.set_u32(kScript, (0x2Au << 26) | k.operands);
    // The tested bits start set in 0xD5 and 0x6A: operand 2 gives 0x95 and 0x4A, while operand 3
    // writes the same byte again. That rewrite is still expected, because stores are compared and
    // not final memory.
    f.set_u8(kFighter + 0x221E, 0xD5);
    f.set_u8(kFighter + 0x2100, 0x33);
    // The command copies its low eight bits to +0x2100 and puts bit 25 into the lowest bit of this
    // byte, so 0xA6 becomes 0xA7 or is stored unchanged.
    f.set_u8(kFighter + 0x2101, 0xA6);
    f.set_u8(kFighter + 0x2225, 0x6A);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kState;
    const auto log = f.call(k.handler);
    ASSERT_EQ(f.calls().size(), k.target ? 1u : 0u);
    if (k.target) {
      const auto& c = f.calls()[0];
      EXPECT_EQ(c.target, k.target);
      for (u32 i = 0; i < k.args.size(); ++i) EXPECT_EQ(c.arg(3 + i), k.args[i]) << "r" << 3 + i;
      if (k.f1 != 0) {
        EXPECT_EQ(c.farg(1), k.f1);
      }
      u32 site = 0;
      while (k.sites[site] != k.target) ++site;
      EXPECT_EQ(c.lr, k.handler + 4 * site + 4);
    }
    std::vector<std::string> expected = k.flag_stores;
    expected.push_back(fmt::format("{:08X}: {:08X}", kState + 8, kScript + 4));
    std::vector<std::string> got;
    // Keeps stores whose address text starts with 8045, the block holding the fighter and its
    // script state. Stores elsewhere, such as to the stack around a call, are not compared.
    for (const auto& t : testing::store_texts(log))
      if (t.rfind("8045", 0) == 0) got.push_back(t);
    EXPECT_EQ(got, expected);
  }
}

}  // namespace
}  // namespace korv::game::sub25b_tests
