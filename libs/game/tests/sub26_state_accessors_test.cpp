// The fighter state accessors of the sound unit on the port fixture, as one
// table of fixtures and answers: input and flag bits, the held-item checks,
// the parasol status, the largest motion vector, the kind mask of the match.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub26_tests {
namespace {

// Checks small accessors that read or write fighter fields, mostly with the object in gpr[3] and
// the answer back in gpr[3]. Plain field reads must leave the call record untouched. Those that
// depend on an item, a parasol or a status are given answers by stubs, and their callee, argument
// and return address are checked. The remaining tests cover comparisons between fields, the
// setters with their exact stores, and a mask built from the linked list of fighters. All cases of
// a test share one memory, so fields that could leak into the next case are cleared or overwritten
// first.
constexpr u32 ft_800877F8 = 0x800877F8;
constexpr u32 ft_80087818 = 0x80087818;
constexpr u32 ft_80087838 = 0x80087838;
constexpr u32 ft_80087858 = 0x80087858;
constexpr u32 ft_80087878 = 0x80087878;
constexpr u32 ft_800878BC = 0x800878BC;
constexpr u32 ft_80087900 = 0x80087900;
constexpr u32 ft_80087944 = 0x80087944;
constexpr u32 ft_80087988 = 0x80087988;
constexpr u32 ft_800879D8 = 0x800879D8;
constexpr u32 ft_800879F8 = 0x800879F8;
constexpr u32 ft_80087A18 = 0x80087A18;
constexpr u32 ft_80087A80 = 0x80087A80;
constexpr u32 ft_80087A98 = 0x80087A98;
constexpr u32 ft_80087AA4 = 0x80087AA4;
constexpr u32 ft_80087AB4 = 0x80087AB4;
constexpr u32 ft_80087AC0 = 0x80087AC0;
constexpr u32 ft_80087AEC = 0x80087AEC;
constexpr u32 ft_80087B34 = 0x80087B34;
constexpr u32 ft_80087BAC = 0x80087BAC;
constexpr u32 ft_80087BC0 = 0x80087BC0;
constexpr u32 ft_80087BEC = 0x80087BEC;
constexpr u32 ft_GetFtKindMask = 0x80087C1C;
constexpr u32 ft_80087C58 = 0x80087C58;
constexpr u32 ft_80087C64 = 0x80087C64;
constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 ftCo_800A101C = 0x800A101C;
constexpr u32 ftCo_800C06B4 = 0x800C06B4;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 itGetKind = 0x8026B300;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kItem = 0x80560000;
constexpr u32 kLists = 0x80570000;

class Sub26StateAccessors : public ::testing::Test {
 protected:
  Sub26StateAccessors() {
    f.register_unit("vantor/ft/ft_0877");
    f.set_u32(kGObj + 0x2C, kFighter);
    for (const u32 fn : {ft_800878BC}) engine_smoke::plant_bl_calls(f, fn, {itIsHeavy});
    for (const u32 fn : {ft_80087900, ft_80087944}) engine_smoke::plant_bl_calls(f, fn, {itGetKind});
    // Planted twice because the function may ask for the status a second time; the second call has
    // its own return address.
    engine_smoke::plant_bl_calls(f, ft_80087988, {ftGetParasolStatus, ftGetParasolStatus});
    engine_smoke::plant_bl_calls(f, ft_80087A18, {ftCo_800C06B4});
    engine_smoke::plant_bl_calls(f, ft_80087BC0, {ftCo_800A101C});
    engine_smoke::plant_bl_calls(f, ft_80087BEC, {ftCo_800A101C});
    // The stubs read the member at call time, so a test sets the answer just before it calls the
    // accessor.
    f.stub(itIsHeavy, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer; });
    f.stub(itGetKind, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer; });
    f.stub(ftCo_800C06B4, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer; });
    // Hands out the answers in order. A call past the end of the list throws from at(), so both
    // the list and the counter must be set before use.
    f.stub(ftGetParasolStatus, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = answers.at(parasol_calls++); });
    f.stub(ftCo_800A101C);
  }
  // Covers the offsets up to 0x223F, and thus every fighter field these tests use. The object's
  // pointer to the fighter lies elsewhere and survives.
  void clear_fighter() {
    for (u32 off = 0; off < 0x2240; off += 4) f.set_u32(kFighter + off, 0);
  }
  testing::PortFixture f;
  u32 answer = 0;
  std::vector<u32> answers;
  size_t parasol_calls = 0;
};

TEST_F(Sub26StateAccessors, EachAccessorAnswersFromItsField) {
  struct Case {
    const char* what;
    u32 function;
    std::function<void(testing::PortFixture&)> setup;
    u32 r4;
    u32 expected;
  };
  // The returned function copies off and v, since both parameters are gone by the time it runs.
  const auto u8_at = [](u32 off, u8 v) { return [=](testing::PortFixture& x) { x.set_u8(kFighter + off, v); }; };
  const auto u32_at = [](u32 off, u32 v) { return [=](testing::PortFixture& x) { x.set_u32(kFighter + off, v); }; };
  const auto none = [](testing::PortFixture&) {};
  // Flag answers are 0 or 1 and not the masked bit: 0x80000000 & 0x80000000 gives 1. Values such
  // as 0xFE and 0xFB set all bits but the one asked for, so a neighbouring bit cannot answer. The
  // check with n refuses 35 and 37, two used jumps, and any call with the word at 0x10 set to 1.
  // Bytes are returned unsigned, so 0xF0 stays 0xF0. In the last row bit 04 is set without 08,
  // which must give 0 without asking the callee.
  const Case cases[] = {
      {"input bits shared", ft_800877F8, u32_at(0x65C, 0x00000110), 0x100, 1},
      {"input bits apart", ft_800877F8, u32_at(0x65C, 0x00000110), 0x001, 0},
      {"frame input bits", ft_80087818, u32_at(0x668, 0x80000000), 0x80000000, 1},
      {"flag 221D/01", ft_80087838, u8_at(0x221D, 0xFF), 0, 1},
      {"flag 221D/01 clear", ft_80087838, u8_at(0x221D, 0xFE), 0, 0},
      {"flag 2227/40", ft_80087858, u8_at(0x2227, 0x40), 0, 1},
      {"flag 221D/02", ft_800879F8, u8_at(0x221D, 0x02), 0, 1},
      {"flag 2227/04", ft_80087AA4, u8_at(0x2227, 0xFB), 0, 0},
      {"two jumps used", ft_80087878, u8_at(0x1968, 2), 34, 0},
      {"n 35 excluded", ft_80087878, none, 35, 0},
      {"n 37 excluded", ft_80087878, none, 37, 0},
      {"n 34 allowed", ft_80087878, none, 34, 1},
      {"n 38 allowed", ft_80087878, u8_at(0x1968, 1), 38, 1},
      {"not in state 0", ft_80087878, u32_at(0x10, 1), 34, 0},
      {"no held item: no call", ft_800878BC, none, 0, 0},
      {"second slot used", ft_800879D8, u32_at(0x1980, 0x80600000), 0, 1},
      {"second slot free", ft_800879D8, none, 0, 0},
      {"byte 2134", ft_80087A80, u8_at(0x2134, 0xF0), 0, 0xF0},
      {"word 213C", ft_80087A98, u32_at(0x213C, 0xCAFEF00D), 0, 0xCAFEF00D},
      {"jumps used", ft_80087AB4, u8_at(0x1968, 0x81), 0, 0x81},
      {"word 1988", ft_80087C58, u32_at(0x1988, 0x12345678), 0, 0x12345678},
      {"special state clear", ft_80087A18, u8_at(0x2226, 0x04), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the setup, which writes just one field and counts on the rest being zero.
    clear_fighter();
    c.setup(f);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = c.r4;
    f.call(c.function);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected);
    // None of these cases may reach a stub, including the heavy-item check when no item is held.
    EXPECT_EQ(f.calls().size(), before);
  }
}

TEST_F(Sub26StateAccessors, HeldItemAndStatusChecksAskTheirCallee) {
  struct Case {
    const char* what;
    u32 function, callee;
    u32 answer;
    u32 expected;
  };
  // An answer of 2 must count as not heavy, so the result is compared with 1 and not just tested
  // for nonzero. The two kind checks accept one kind each and refuse the other's.
  const Case cases[] = {
      {"heavy item", ft_800878BC, itIsHeavy, 1, 1},       {"light item", ft_800878BC, itIsHeavy, 2, 0},
      {"item kind 30", ft_80087900, itGetKind, 30, 1},     {"item kind 7 is not 30", ft_80087900, itGetKind, 7, 0},
      {"item kind 7", ft_80087944, itGetKind, 7, 1},       {"item kind 30 is not 7", ft_80087944, itGetKind, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_fighter();
    // The item word must be nonzero, or the accessor answers 0 without calling its callee.
    f.set_u32(kFighter + 0x1974, kItem);
    answer = c.answer;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected);
    EXPECT_EQ(f.calls().back().target, c.callee);
    EXPECT_EQ(f.calls().back().arg(3), kItem);
    EXPECT_EQ(f.calls().back().lr, c.function + 4);
  }

  // The parasol status: once for 4, twice otherwise.
  for (const auto& [first, second, expected, calls] :
       {std::tuple{4u, 0u, 1u, 1u}, std::tuple{5u, 5u, 1u, 2u}, std::tuple{0xFFFFFFFFu, 4u, 0u, 2u}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", first, second));
    // A first answer of 4 is enough. Otherwise the function asks again and accepts only 5: 5 and 5
    // give 1, while 0xFFFFFFFF and then 4 give 0, because 4 no longer counts on the second call.
    answers = {first, second};
    parasol_calls = 0;
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ft_80087988);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected);
    ASSERT_EQ(f.calls().size(), before + calls);
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    EXPECT_EQ(f.calls()[before].lr, ft_80087988 + 4);
    if (calls == 2) {
      EXPECT_EQ(f.calls()[before + 1].lr, ft_80087988 + 8);
    }
  }

  // The special state: the status value 128 or 123 lets bit 2226/04 through.
  for (const auto& [value, flags, expected] : {std::tuple{128u, u8(0x0C), 1u}, std::tuple{123u, u8(0x08), 0u},
                                               std::tuple{124u, u8(0x0C), 0u}}) {
    SCOPED_TRACE(value);
    clear_fighter();
    // Bit 08 is set in all three rows, since the callee is asked in each. The second row fails
    // because bit 04 is clear although 123 is accepted, the third because 124 is not accepted
    // although both bits are set.
    f.set_u8(kFighter + 0x2226, flags);
    answer = value;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ft_80087A18);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected);
    EXPECT_EQ(f.calls().back().target, ftCo_800C06B4);
    // This callee gets the fighter, whereas the parasol status above gets the object.
    EXPECT_EQ(f.calls().back().arg(3), kFighter);
  }
}

TEST_F(Sub26StateAccessors, ScaleOrStateChangedAndTheLargestVector) {
  struct Change {
    f32 scale, other;
    u8 flags_2226, flags_2223;
    u32 slot;
    u32 expected;
  };
  // Each row after the first changes a single condition, and any one of them must give 1: unequal
  // floats at 0x38 and 0x34, bit 2226/08, bit 2223/01, or a nonzero word at 0x197C. NaN is unequal
  // to everything and therefore counts as a change.
  const Change changes[] = {{1.0f, 1.0f, 0, 0, 0, 0},       {1.0f, 1.5f, 0, 0, 0, 1},
                            {1.0f, 1.0f, 0x08, 0, 0, 1},    {1.0f, 1.0f, 0, 0x01, 0, 1},
                            {1.0f, 1.0f, 0, 0, 0x80600000, 1}, {std::numeric_limits<f32>::quiet_NaN(), 1.0f, 0, 0, 0, 1}};
  for (const Change& c : changes) {
    SCOPED_TRACE(fmt::format("{} {} {:#x} {:#x} {:#x}", c.scale, c.other, c.flags_2226, c.flags_2223, c.slot));
    clear_fighter();
    f.set_f32(kFighter + 0x38, c.scale);
    f.set_f32(kFighter + 0x34, c.other);
    f.set_u8(kFighter + 0x2226, c.flags_2226);
    f.set_u8(kFighter + 0x2223, c.flags_2223);
    f.set_u32(kFighter + 0x197C, c.slot);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ft_80087AEC);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected);
  }

  struct Largest {
    f32 v[6];
    u32 expected;
  };
  // The six values are three x and y pairs, and the answer is the index of the longest. On a tie
  // the later pair wins: (3,4) and (4,3) both have length 5, so the answer is 1, and three zero
  // vectors give 2. With (4,2.9) the squared length is 24.41 against 25, so pair 0 wins.
  const Largest largest[] = {{{0, 0, 0, 0, 0, 0}, 2},     {{3, 4, 4, 3, 1, 1}, 1},  {{3, 4, 1, 1, 5, 0}, 2},
                             {{3, 4, 1, 1, 4, 3}, 2},     {{3, 4, 1, 1, 4, 2.9f}, 0}, {{0, 0, 1, 0, 0.5f, 0}, 1}};
  for (const Largest& c : largest) {
    SCOPED_TRACE(fmt::format("{}", c.expected));
    // The offsets step over 0x88 and 0x94, so the words between the pairs take no part in the
    // expected answers.
    const u32 offsets[] = {0x80, 0x84, 0x8C, 0x90, 0x98, 0x9C};
    for (u32 i = 0; i < 6; ++i) f.set_f32(kFighter + offsets[i], c.v[i]);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ft_80087B34);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected);
  }
}

TEST_F(Sub26StateAccessors, SettersAndTheCpuControlWords) {
  struct Bit {
    u32 function;
    u32 offset;
    u8 before;
    u32 r4;
    u8 after;
  };
  // The two setters read r4 differently. For 221E/80 a zero sets the bit and 2 clears it, so the
  // whole word is tested. For 2228/04 the low bit is copied: 2 clears the bit and 3 sets it. The
  // other seven bits must keep their values, which the starting bytes 0x00 and 0xFF check.
  const Bit bits[] = {{ft_80087AC0, 0x221E, 0x00, 0, 0x80}, {ft_80087AC0, 0x221E, 0xFF, 2, 0x7F},
                      {ft_80087BAC, 0x2228, 0xFF, 2, 0xFB}, {ft_80087BAC, 0x2228, 0x00, 3, 0x04}};
  for (const Bit& c : bits) {
    SCOPED_TRACE(fmt::format("{:#x} r4 {}", c.function, c.r4));
    f.set_u8(kFighter + c.offset, c.before);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = c.r4;
    EXPECT_EQ(testing::store_texts(f.call(c.function)),
              std::vector<std::string>{fmt::format("{:08X}: {:02X}", kFighter + c.offset, c.after)});
  }

  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0xA1B2C3D4;
  // The full word goes to 0x1988, the field that ft_80087C58 reads back.
  EXPECT_EQ(testing::store_texts(f.call(ft_80087C64)), std::vector<std::string>{"80501988: A1B2C3D4"});

  f.set_u32(kFighter + 0x1A94, 0x11);
  f.set_u32(kFighter + 0x1A98, 0x22);
  f.set_u32(kFighter + 0x1A9C, 0x33);
  // Each function replaces one of the three stored words with r4 and passes the other two on from
  // memory. The first sends 0x99, 0x22, 0x33 and the second 0x11, 0x99, 0x33.
  for (const auto& [function, r4, r5] : {std::tuple{ft_80087BC0, 0x99u, 0x22u}, std::tuple{ft_80087BEC, 0x11u, 0x99u}}) {
    SCOPED_TRACE(fmt::format("{:#x}", function));
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0x99;
    f.call(function);
    const auto& call = f.calls().back();
    EXPECT_EQ(call.target, ftCo_800A101C);
    EXPECT_EQ(call.arg(3), kFighter);
    EXPECT_EQ(call.arg(4), r4);
    EXPECT_EQ(call.arg(5), r5);
    EXPECT_EQ(call.arg(6), 0x33u);
    EXPECT_EQ(call.lr, function + 4);
  }
}

TEST_F(Sub26StateAccessors, KindMaskOfTheFightersPresent) {
  f.set_u32(0x804D782C, kLists);  // TUL_GObjPLinkHead
  const auto fighters = [&](const std::vector<i32>& kinds) {
    u32 next = 0;
    // Built from the last fighter to the first, so that the address of the following object is
    // already known. An empty list skips the loop and leaves a zero head.
    for (size_t i = kinds.size(); i-- > 0;) {
      const u32 gobj = 0x80580000 + 0x100 * u32(i);
      const u32 fighter = 0x80590000 + 0x100 * u32(i);
      f.set_u32(gobj + 0x2C, fighter);
      f.set_u32(gobj + 0x8, next);
      f.set_u32(fighter + 0x4, u32(kinds[i]));
      next = gobj;
    }
    f.set_u32(kLists + 0x20, next);
  };
  // Each kind sets the bit of its own number, and duplicates change nothing: 0, 10, 10 gives 1 +
  // 0x400 = 0x401. Kinds 27 and -1 set no bit, so 27 with 26 leaves bit 26 alone, and -1 with 3
  // leaves 0x8.
  for (const auto& [kinds, mask] : {std::pair{std::vector<i32>{0, 10, 10}, 0x401u}, std::pair{std::vector<i32>{27, 26}, 0x04000000u},
                                    std::pair{std::vector<i32>{}, 0u}, std::pair{std::vector<i32>{-1, 3}, 0x8u}}) {
    SCOPED_TRACE(kinds.size());
    fighters(kinds);
    f.call(ft_GetFtKindMask);
    EXPECT_EQ(f.cpu().regs.gpr[3], mask);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
