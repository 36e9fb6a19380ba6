// The fighter action-script commands on the port: the skip handlers of every
// length, the sound command's channel kinds, the random sound command's draw
// and candidate steps, and the voice command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25b_tests {
namespace {

// Handlers get the object in r3 and the command state in r4, and move the script pointer at state
// +8 forward as they read. The tests plant command words, stub the routines that a handler calls,
// and check two things: every store to that pointer, in order, and the arguments of the calls.
// `steps` builds the expected pointer values and `pointer_stores` takes the real ones out of the
// write log. Counting stores matters because a handler advances word by word, so one larger jump
// would fail even if it ended at the same address.
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kScript = 0x80460000;
constexpr u32 kState = kFighter + 0x3E4;
constexpr u32 kRandi = 0x80380580;

struct Fixture {
  testing::PortFixture f;
  Fixture() {
    f.register_unit("vantor/ft/ftaction");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kState + 8, kScript);
  }
  // Keeps only full-word stores to the pointer and rebuilds each value from big-endian bytes;
  // stores elsewhere are left out.
  std::vector<u32> pointer_stores(const mem::WriteLog& log) const {
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr == kState + 8 && e.data.size() == 4)
        out.push_back(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]);
    return out;
  }
  // The script words must be in place before this call. The returned log covers this one run.
  mem::WriteLog run(u32 handler) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kState;
    return f.call(handler);
  }
};

// For n = 3 this gives kScript + 4, + 8 and + 12, so the start address itself is not in the list.
std::vector<u32> steps(u32 n) {
  std::vector<u32> out;
  for (u32 i = 1; i <= n; ++i) out.push_back(kScript + 4 * i);
  return out;
}

TEST(Sub25bSkipHandlers, OneStoreOfThePointerPerWordAndNothingElse) {
  struct Case {
    u32 addr, words;
  };
  const Case cases[] = {
      {0x800711DC, 5}, {0x800715EC, 5}, {0x8007168C, 1}, {0x800716F8, 1}, {0x80071774, 1}, {0x800717C8, 1},
      {0x80071810, 1}, {0x80071CA4, 3}, {0x80071D30, 1}, {0x80071F0C, 3}, {0x800722C8, 7}, {0x800726C0, 4},
      {0x8007296C, 1}, {0x800729C4, 1}, {0x80072A4C, 1}, {0x80072AAC, 1}, {0x80072B04, 1}, {0x80072B84, 1},
      {0x80072BE4, 1}, {0x80072C5C, 1}, {0x80072E24, 3}, {0x80072FE0, 3}, {0x8007309C, 2}, {0x80073108, 1},
      {0x8007320C, 4},
  };
  // A new machine for each handler puts the pointer back at the start of the script. The whole
  // list of stores is compared here, not just those to the pointer.
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", k.addr));
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    f.set_u32(kState + 8, kScript);
    f.cpu().regs.gpr[3] = 0;  // the GObj is not read
    f.cpu().regs.gpr[4] = kState;
    const auto log = f.call(k.addr);
    std::vector<std::string> expected;
    for (const u32 p : steps(k.words))
      expected.push_back(fmt::format("{:08X}: {:08X}", kState + 8, p));
    EXPECT_EQ(testing::store_texts(log), expected);
    EXPECT_TRUE(f.calls().empty());
  }
}

// Sound command: kinds 0-6 start a sound on their channel with (F, id, A, B),
// kinds 10-15 release channels 1-6 with (F); other kinds only step two words.
TEST(Sub25bSoundCommand, ChannelKinds) {
  constexpr u32 kStart[] = {0x80088148, 0x80088478, 0x800881D8, 0x80088510, 0x800885A8, 0x80088640, 0x80088328};
  constexpr u32 kRelease[] = {0x80088828, 0x80088770, 0x80088884, 0x800888E0, 0x8008893C, 0x800887CC};
  // The kinds include both sides of each range limit: 6 and 7, 9 and 10, 15 and 16. Kind 255 fills
  // the 8-bit field.
  for (const u32 kind : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 255u}) {
    SCOPED_TRACE(fmt::format("kind {}", kind));
    Fixture x;
    std::vector<u32> targets(std::begin(kStart), std::end(kStart));
    targets.insert(targets.end(), std::begin(kRelease), std::end(kRelease));
    // Thirteen call sites follow one another from the handler's start, the seven starts first and
    // then the six releases. The return address therefore tells which branch was taken.
    u32 at = 0x80071B50;
    for (const u32 t : targets) {
      engine_smoke::plant_bl_calls(x.f, at, {t});
      at += 4;
      x.f.stub(t);
    }
    // The kind sits at bit 18, below the 6-bit command number. The 18 low bits are all set to show
    // that they don't affect the choice.
    x.f.set_u32(kScript, (0x2Fu << 26) | (kind << 18) | 0x3FFFF);
    x.f.set_u32(kScript + 4, 0x000A1B2C);
    // Only the low two bytes are used, 0x9C as the third argument and 0x3D as the fourth; the
    // filled upper half must not leak into them.
    x.f.set_u32(kScript + 8, 0xFFFF9C3D);
    const auto log = x.run(0x80071B50);
    const bool starts = kind <= 6, releases = kind >= 10 && kind <= 15;
    EXPECT_EQ(x.pointer_stores(log), steps(starts || releases ? 3 : 2));
    ASSERT_EQ(x.f.calls().size(), starts || releases ? 1u : 0u);
    if (starts) {
      const auto& c = x.f.calls()[0];
      EXPECT_EQ(c.target, kStart[kind]);
      EXPECT_EQ(c.arg(3), kFighter);
      EXPECT_EQ(c.arg(4), 0x000A1B2Cu);
      EXPECT_EQ(c.arg(5), 0x9Cu);
      EXPECT_EQ(c.arg(6), 0x3Du);
      // Kind 2 uses the third site and so returns to the handler's start + 12.
      EXPECT_EQ(c.lr, 0x80071B50 + 4 * kind + 4);
    } else if (releases) {
      const auto& c = x.f.calls()[0];
      EXPECT_EQ(c.target, kRelease[kind - 10]);
      EXPECT_EQ(c.arg(3), kFighter);
      // Kind 10 is the eighth site, index 7, and returns to the handler's start + 32.
      EXPECT_EQ(c.lr, 0x80071B50 + 4 * (7 + kind - 10) + 4);
    }
  }
}

// Voice command: the list of the kind data's voice record, when there is one;
// one step either way.
TEST(Sub25bVoiceCommand, PlaysFromTheListOrOnlySteps) {
  constexpr u32 kKindData = 0x80470000, kVoice = 0x80471000, kList = 0x80472000, kPlay = 0x800889F4;
  // The zero case leaves the voice record in place and clears only its list word, which is what
  // decides about the call.
  for (const u32 list : {kList, 0u}) {
    SCOPED_TRACE(fmt::format("list {:#x}", list));
    Fixture x;
    engine_smoke::plant_bl_calls(x.f, 0x80071CCC, {kPlay});
    x.f.stub(kPlay);
    x.f.set_u32(kFighter + 0x10C, kKindData);
    x.f.set_u32(kKindData + 0x4C, kVoice);
    x.f.set_u32(kVoice, list);
    const auto log = x.run(0x80071CCC);
    EXPECT_EQ(x.pointer_stores(log), steps(1));
    const auto calls = x.f.calls_to(kPlay);
    ASSERT_EQ(calls.size(), list ? 1u : 0u);
    if (list) {
      EXPECT_EQ(calls[0].arg(3), kFighter);
      EXPECT_EQ(calls[0].arg(4), kList);
      EXPECT_EQ(calls[0].lr, 0x80071CD0u);
    }
  }
}

// Random sound command: the draw over N, candidate k read after k steps, six
// steps in all for k <= 5 and one for a larger draw; channel kinds 7-15 draw
// and step but call nothing.
TEST(Sub25bRandomSoundCommand, DrawCandidatesAndChannels) {
  constexpr u32 kBlocks[] = {0x80072210, 0x80072228, 0x80072240, 0x80072258, 0x80072270, 0x80072288, 0x800722A0};
  constexpr u32 kTargets[] = {0x80088148, 0x80088478, 0x800881D8, 0x80088510, 0x800885A8, 0x80088640, 0x80088328};
  struct Case {
    u32 n, channel, draw;
  };
  // The rows try draws on both sides of the limit 5, the largest 6-bit N of 63, an N of 0, and
  // channels 7 and 15 beyond the last sound routine.
  const Case cases[] = {{1, 0, 0}, {0, 3, 0}, {6, 6, 5}, {6, 2, 3}, {7, 1, 6}, {63, 4, 62}, {6, 7, 2}, {2, 15, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("n {} channel {} draw {}", k.n, k.channel, k.draw));
    Fixture x;
    engine_smoke::plant_bl_calls(x.f, 0x80071FC8, {kRandi});
    for (u32 i = 0; i < 7; ++i) {
      // The handler picks its channel branch through this table of code addresses, so the table
      // has to be planted too. Each branch makes its call at its own start + 16.
      x.f.set_u32(0x803C08C0 + 4 * i, kBlocks[i]);
      engine_smoke::plant_bl_calls(x.f, kBlocks[i] + 16, {kTargets[i]});
      x.f.stub(kTargets[i]);
    }
    // A fixed answer replaces the random number, which makes the candidate predictable.
    x.f.stub(kRandi, [d = k.draw](rt::Cpu& c) { c.regs.gpr[3] = d; });
    // From the top the fields are the command number, two 8-bit values passed on as the last two
    // arguments, a 4-bit channel and a 6-bit N.
    x.f.set_u32(kScript, (0x30u << 26) | (0xA5u << 18) | (0x3Cu << 10) | (k.channel << 6) | k.n);
    // Candidate k holds 0x1000 + k and lies at word k + 1, so draw 3 must pass 0x1003.
    for (u32 i = 1; i <= 6; ++i) x.f.set_u32(kScript + 4 * i, 0x1000 + i - 1);
    // A recognisable value in r27 shows where the id comes from when no candidate is read.
    x.f.cpu().regs.gpr[27] = 0x0BADF00D;
    const auto log = x.run(0x80071FC8);
    // The first step passes the command word. Draws up to 5 add six more for the candidates;
    // larger draws add one.
    EXPECT_EQ(x.pointer_stores(log), steps(k.draw <= 5 ? 7 : 2));
    const auto draws = x.f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].arg(3), k.n);
    const auto& calls = x.f.calls();
    ASSERT_EQ(calls.size(), k.channel <= 6 ? 2u : 1u);
    if (k.channel <= 6) {
      EXPECT_EQ(calls[1].target, kTargets[k.channel]);
      EXPECT_EQ(calls[1].arg(3), kFighter);
      // A draw above 5 loads no candidate, so the value r27 had on entry arrives as the id.
      EXPECT_EQ(calls[1].arg(4), k.draw <= 5 ? 0x1000 + k.draw : 0x0BADF00Du);
      EXPECT_EQ(calls[1].arg(5), 0xA5u);
      EXPECT_EQ(calls[1].arg(6), 0x3Cu);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub25b_tests
