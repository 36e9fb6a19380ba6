// The attack capsule commands: the five-word capsule command (restart or
// rewrite of an open capsule, the joint from the parts table, the scaled size
// and offsets, the flag bytes in their fixed order, the flag taken from the
// next command, the immediate position update from a late process, the
// conditional form), the one-word damage, size and flag commands and the
// second-set command.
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

// Runs the capsule commands on scripts packed by hand and checks memory, calls and the order of
// stores. The five-word command is driven by a table of cases whose words come from word0, word3
// and word4; its callees are stubs that log how far the script pointer had moved when they were
// called. The store log is then turned into names, so that field writes and pointer steps can be
// compared as one sequence. The second test covers the shorter commands the same way, each with
// its own small scene.
constexpr u32 ftAction_8007121C = 0x8007121C, kSkip5 = 0x800715EC;
constexpr u32 kRestart = 0x800768A0, kBoneIndex = 0x8007500C, kDamage = 0x8007ABD0, kAngle = 0x8007AC9C;
constexpr u32 kPosition = 0x8007AD18, kAfter = 0x80080484;
constexpr u32 kParts = 0x80480000, kProc = 0x80490000, kCurrentProc = 0x804D7838;

// Capsules are 0x138 bytes apart. The set at +0xDF4 follows directly on the first four, as 0x914 +
// 4 * 0x138 = 0xDF4, so indices 4 to 7 land in it.
u32 capsule(u32 i) { return kFighter + 0x914 + 0x138 * i; }

// The state of the scene before the command, the bits that vary in its words, and the outcome. Bit
// numbers count from the most significant end, so bit 21 is 1 << 10 and bit 28 is 1 << 3.
struct CapsuleCase {
  const char* what;
  u32 state, id;           // capsule 2 before the command
  bool translate;          // word 0 bit 21
  bool conditional;        // word 3 bit 28
  u32 gate;                // Fighter +0x1198
  u32 proc;                // 0 = no process, else its priority
  u32 w3_flags, w4_flags;  // word 3 bits 27, 29-31 (mask 0x17) and word 4 bits 30-31
  bool next_bit12;
  bool acts, restarts;
};

constexpr u32 kIndex = 2, kId = 5, kPart = 0x9A;

// From the top: opcode, three bits of index, three of id, one set bit, eight of part, the
// translate bit and ten of damage. The set bit is bit 12, the one the command must take from the
// next command's word, so reading it here by mistake would fail the cases where next_bit12 is
// false.
u32 word0(const CapsuleCase& k) {
  return (0x0Bu << 26) | (kIndex << 23) | (kId << 20) | (1u << 19) | (kPart << 11) | (u32(k.translate) << 10) | 0x3A5;
}
// Three nine-bit fields and five flag bits fill the word. The conditional bit sits among the
// flags, which is why the w3_flags mask is 0x17 and not 0x1F.
u32 word3(const CapsuleCase& k) {
  return (0x1ABu << 23) | (0x0CDu << 14) | (0x1EFu << 5) | k.w3_flags | (u32(k.conditional) << 3);
}
// The fields are 9, 5, 8, 3 and 5 bits wide, followed by two flags. The eight-bit field holds
// 0x80, the lowest value of a signed byte.
u32 word4(const CapsuleCase& k) {
  return (0x155u << 23) | (0x1Bu << 18) | (0x80u << 10) | (5u << 7) | (0x13u << 2) | k.w4_flags;
}

TEST(Sub25cCapsuleCommand, StartsRewritesAndSkipsCapsules) {
  // A capsule restarts when its state is 0 or its id differs from the command's, so both
  // conditions appear alone and together. Priorities 9 and 10 lie on either side of the limit for
  // the position update, and priority 0 stands for a null process pointer.
  const std::vector<CapsuleCase> cases = {
      {"fresh capsule, translated part, late process", 0, 0, true, false, 0, 10, 0x12, 0x2, true, true, true},
      {"open capsule, same id: rewritten only", 3, kId, false, false, 0, 9, 0x05, 0x1, false, true, false},
      {"open capsule, other id: restarted", 3, 4, false, false, 0, 255, 0x10, 0x3, true, true, true},
      {"closed capsule with the same id: restarted", 0, kId, true, false, 0, 0, 0x00, 0x0, false, true, true},
      {"conditional, gate open", 1, kId, false, true, 0x80000000, 10, 0x17, 0x0, true, true, false},
      {"conditional, gate shut", 0, 0, true, true, 0, 10, 0x17, 0x3, true, false, false},
  };
  for (const CapsuleCase& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    // The order of this list fixes each callee's return address, and the loop over the logged
    // calls below relies on the same order.
    engine_smoke::plant_bl_calls(f, ftAction_8007121C, {kSkip5, kRestart, kBoneIndex, kDamage, kAngle, kPosition, kAfter});
    std::vector<std::string> seen;  // each call with the script pointer it saw
    auto note = [&](const char* name) {
      return
          [&, name](rt::Cpu& c) { seen.push_back(fmt::format("{} @{}", name, rt::read32(c, kState + 8) - kScript)); };
    };
    f.stub(kRestart, note("restart"));
    f.stub(kBoneIndex, [&](rt::Cpu& c) {
      seen.push_back(fmt::format("bone @{}", rt::read32(c, kState + 8) - kScript));
      // The answer 7 differs from the part number 0x9A, so the joint stored later shows whether
      // the translation was used.
      c.regs.gpr[3] = 7;
    });
    f.stub(kDamage, note("damage"));
    f.stub(kAngle, note("angle"));
    f.stub(kPosition, note("position"));
    f.stub(kAfter, note("after"));
    handler_scene(f);
    const u32 c = capsule(kIndex);
    f.set_u32(c + 0x0, k.state);
    f.set_u32(c + 0x4, k.id);
    // The flag bytes start with mixed bits, so both the bits a command changes and those it must
    // leave alone can be checked.
    f.set_u8(c + 0x40, 0x5A);
    f.set_u8(c + 0x41, 0xFF);
    f.set_u8(c + 0x42, 0xBA);
    f.set_u8(c + 0x43, 0x3F);
    f.set_u8(c + 0x134, 0x55);
    f.set_u8(kFighter + 0x2219, 0x21);
    f.set_u32(kFighter + 0x1198, k.gate);
    f.set_u32(kFighter + 0x5E8, kParts);
    // The part field has eight bits, so all 256 entries of 16 bytes are filled, each with a value
    // that names its own index.
    for (u32 p = 0; p < 0x100; ++p) f.set_u32(kParts + 16 * p, 0x81000000 + p);
    f.set_u32(kCurrentProc, k.proc ? kProc : 0);
    f.set_u8(kProc + 0xC, u8(k.proc));
    // The two middle words hold signed halfwords: 0xFF00 is -256, 0x8000 is -32768 and 0x7FFF is
    // 32767. The sixth word belongs to the next command; its bit 12 is either the only bit set or
    // the only one clear, so reading a neighbouring bit gives the wrong answer.
    const u32 words[] = {word0(k), 0x0100FF00, 0x80007FFF,
                         word3(k), word4(k),   k.next_bit12 ? 0x00080000u : 0xFFF7FFFFu};
    for (u32 w = 0; w < 6; ++w) f.set_u32(kScript + 4 * w, words[w]);
    const auto log = f.call(ftAction_8007121C);
    rt::Cpu& cpu = f.cpu();
    EXPECT_EQ(rt::read32(cpu, kState + 8), kScript + 20);
    // The pointer moves one word at a time, even when the command is skipped, so five stores are
    // expected and not a single step of 20.
    EXPECT_EQ(pointer_stores(log), 5u);
    for (const auto& call : f.calls()) {
      u32 site = 0;
      for (const u32 t : {kSkip5, kRestart, kBoneIndex, kDamage, kAngle, kPosition, kAfter}) {
        if (t == call.target) {
          EXPECT_EQ(call.lr, ftAction_8007121C + 4 * site + 4) << fmt::format("{:#x}", t);
        }
        ++site;
      }
    }
    const auto after = f.calls_to(kAfter);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].arg(3), kFighter);
    if (!k.acts) {
      // A shut gate still consumes the five words and makes the final call, but no field of the
      // fighter other than the script pointer may be written.
      EXPECT_EQ(seen, (std::vector<std::string>{"after @20"}));
      for (const auto& e : log)
        EXPECT_FALSE(e.addr >= kFighter && e.addr < kFighter + 0x23EC && e.addr != kState + 8)
            << fmt::format("{:#x}", e.addr);
      continue;
    }
    std::vector<std::string> calls;
    if (k.restarts) calls.push_back("restart @0");
    if (k.translate) calls.push_back("bone @0");
    // Damage is taken from word 0 before the pointer moves; the angle is in word 3, so three
    // words, or 12 bytes, have been passed by then.
    calls.insert(calls.end(), {"damage @0", "angle @12"});
    if (k.proc >= 10) calls.push_back("position @20");
    calls.push_back("after @20");
    EXPECT_EQ(seen, calls);
    if (k.restarts) {
      const auto r = f.calls_to(kRestart);
      EXPECT_EQ(r[0].arg(3), kFighter);
      EXPECT_EQ(r[0].arg(4), c);
    }
    if (k.translate) {
      const auto b = f.calls_to(kBoneIndex);
      EXPECT_EQ(b[0].arg(3), kFighter);
      EXPECT_EQ(b[0].arg(4), kPart);
    }
    const auto d = f.calls_to(kDamage);
    EXPECT_EQ(d[0].arg(3), c);
    EXPECT_EQ(d[0].arg(4), 0x3A5u);
    EXPECT_EQ(d[0].arg(5), kGObj);
    const auto a = f.calls_to(kAngle);
    EXPECT_EQ(a[0].arg(3), c);
    EXPECT_EQ(a[0].arg(4), 0x1ABu);
    EXPECT_EQ(a[0].arg(5), kGObj);
    if (k.proc >= 10) {
      const auto p = f.calls_to(kPosition);
      EXPECT_EQ(p[0].arg(3), kFighter);
      EXPECT_EQ(p[0].arg(4), c);
    }
    EXPECT_EQ(rt::read32(cpu, c + 0x0), k.restarts ? 1u : k.state);
    EXPECT_EQ(rt::read32(cpu, c + 0x4), kId);
    // A restart sets bit 0x10 in this byte and keeps the others: 0x21 becomes 0x31.
    EXPECT_EQ(rt::read8(cpu, kFighter + 0x2219), k.restarts ? 0x31u : 0x21u);
    EXPECT_EQ(rt::read32(cpu, c + 0x48), 0x81000000 + (k.translate ? 7 : kPart));
    EXPECT_EQ(rt::read32(cpu, c + 0x1C), f32_bits(scaled(256)));
    // The scale factor is not exactly 1/256, so a plain division by 256, which would give 1.0
    // here, cannot pass.
    EXPECT_NE(scaled(256), 1.0f);
    EXPECT_EQ(rt::read32(cpu, c + 0x10), f32_bits(scaled(-256)));
    EXPECT_EQ(rt::read32(cpu, c + 0x14), f32_bits(scaled(-32768)));
    EXPECT_EQ(rt::read32(cpu, c + 0x18), f32_bits(scaled(32767)));
    EXPECT_EQ(rt::read32(cpu, c + 0x24), 0x0CDu);
    EXPECT_EQ(rt::read32(cpu, c + 0x28), 0x1EFu);
    EXPECT_EQ(rt::read32(cpu, c + 0x2C), 0x155u);
    EXPECT_EQ(rt::read32(cpu, c + 0x30), 0x1Bu);
    // The byte 0x80 is sign-extended to -128.
    EXPECT_EQ(rt::read32(cpu, c + 0x34), 0xFFFFFF80u);
    EXPECT_EQ(rt::read32(cpu, c + 0x38), 5u);
    EXPECT_EQ(rt::read32(cpu, c + 0x3C), 0x13u);
    auto bit = [](u32 word, u32 mask, u8 to) { return (word & mask) ? to : u8(0); };
    // The low four bits stay and the high four are replaced. The two flags of word 4 land in
    // reverse order: 0x1 goes to 0x20 and 0x2 to 0x10. In the first case 0x0A, 0x80 and 0x10 give
    // 0x9A.
    EXPECT_EQ(rt::read8(cpu, c + 0x40), u8((0x5A & 0x0F) | bit(k.w3_flags, 0x2, 0x80) | bit(k.w3_flags, 0x1, 0x40) |
                                           bit(k.w4_flags, 0x1, 0x20) | bit(k.w4_flags, 0x2, 0x10)));
    EXPECT_EQ(rt::read8(cpu, c + 0x41), 0xF0u);
    // Of 0xBA only the bits under 0x12 are kept, and 0x45 is set, giving 0x57.
    EXPECT_EQ(rt::read8(cpu, c + 0x42), u8((0xBA & 0x12) | 0x45));
    // Bit 0x20 is cleared in every acting case, and the top two bits come from word 3: flags of
    // 0x12 turn 0x3F into 0x9F.
    EXPECT_EQ(rt::read8(cpu, c + 0x43), u8((0x3F & 0x1F) | bit(k.w3_flags, 0x10, 0x80) | bit(k.w3_flags, 0x4, 0x40)));
    EXPECT_EQ(rt::read8(cpu, c + 0x134), u8(0x55 | (k.next_bit12 ? 0x80 : 0)));
    // Store order against the pointer steps.
    std::vector<std::string> expected;
    // The restart stores the id before the state, and both before the fighter's flag byte.
    if (k.restarts) expected.insert(expected.end(), {"C+0x4", "C", "F+0x2219"});
    // Each flag bit has a store of its own, so +0x42 appears six times for the six bits outside
    // 0x12, and +0x41 four times. The store to +0x134 comes after the fifth pointer step, when the
    // pointer is already on the next command.
    expected.insert(expected.end(),
                    {"C+0x48", "pointer", "C+0x1c", "C+0x10", "pointer", "C+0x14",  "C+0x18", "pointer", "C+0x24",
                     "C+0x28", "C+0x43",  "C+0x43", "C+0x40", "C+0x40",  "pointer", "C+0x2c", "C+0x30",  "C+0x34",
                     "C+0x38", "C+0x3c",  "C+0x40", "C+0x40", "pointer", "C+0x42",  "C+0x42", "C+0x41",  "C+0x41",
                     "C+0x41", "C+0x42",  "C+0x42", "C+0x41", "C+0x134", "C+0x42",  "C+0x42", "C+0x43"});
    EXPECT_EQ(named_stores(log, {{"C", c, 0x138}, {"F+0x2219", kFighter + 0x2219, 1}, {"pointer", kState + 8, 4}}),
              expected);
  }
}

// The one-word commands and the second-set command: the capsule they name,
// the decoded fields and the step after the act.
TEST(Sub25cCapsuleCommand, OneWordCommandsAndTheSecondSet) {
  {
    SCOPED_TRACE("damage");
    // Index 7 shows that all three index bits count.
    for (const u32 i : {0u, 3u, 7u}) {
      testing::PortFixture f;
      f.register_unit("vantor/ft/ftaction");
      engine_smoke::plant_bl_calls(f, 0x8007162C, {kDamage});
      u32 pointer_seen = 0;
      f.stub(kDamage, [&](rt::Cpu& c) { pointer_seen = rt::read32(c, kState + 8); });
      handler_scene(f);
      // Damage has 23 bits here, against ten in the five-word command; with all of them set, a
      // narrower mask would show.
      f.set_u32(kScript, (0x0Cu << 26) | (i << 23) | 0x7FFFFF);
      const auto log = f.call(0x8007162C);
      ASSERT_EQ(f.calls().size(), 1u);
      EXPECT_EQ(f.calls()[0].arg(3), capsule(i));
      EXPECT_EQ(f.calls()[0].arg(4), 0x7FFFFFu);
      EXPECT_EQ(f.calls()[0].arg(5), kGObj);
      EXPECT_EQ(f.calls()[0].lr, 0x8007162Cu + 4);
      // The stub must see the pointer still on this command, since the step follows the call.
      EXPECT_EQ(pointer_seen, kScript);
      EXPECT_EQ(pointer_stores(log), 1u);
      EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 4);
    }
  }
  {
    SCOPED_TRACE("size");
    // The largest 23-bit value must stay positive: 0x7FFFFF is 8388607 and not -1.
    for (const auto& [i, s] : {std::pair{1u, 256u}, std::pair{7u, 0x7FFFFFu}, std::pair{0u, 0u}}) {
      testing::PortFixture f;
      f.register_unit("vantor/ft/ftaction");
      handler_scene(f);
      f.set_u32(kScript, (0x0Du << 26) | (i << 23) | s);
      const auto log = f.call(0x8007169C);
      EXPECT_EQ(rt::read32(f.cpu(), capsule(i) + 0x1C), f32_bits(scaled(i32(s)))) << i;
      // The named range covers eight capsules, so a store to the wrong one would appear with
      // another offset; for index 7 the right one is C+0x8a4.
      EXPECT_EQ(named_stores(log, {{"C", capsule(0), 0x138 * 8}, {"pointer", kState + 8, 4}}),
                (std::vector<std::string>{fmt::format("C+{:#x}", 0x138 * i + 0x1C), "pointer"}));
      EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 4);
    }
  }
  {
    SCOPED_TRACE("flag");
    struct Case {
      u32 i, k, v;
      u8 expected;
    };
    // Selector 1 picks bit 0x01 and selector 0 bit 0x04, so setting them turns 0xAA into 0xAB and
    // 0xAE.
    for (const Case& k :
         {Case{1, 1, 1, 0xAB}, Case{1, 1, 0, 0xAA}, Case{3, 0, 1, 0xAE}, Case{3, 0, 0, 0xAA}, Case{0, 0, 0, 0xAA}}) {
      SCOPED_TRACE(fmt::format("capsule {} selector {} value {}", k.i, k.k, k.v));
      testing::PortFixture f;
      f.register_unit("vantor/ft/ftaction");
      handler_scene(f);
      for (u32 i = 0; i < 4; ++i) f.set_u8(capsule(i) + 0x42, 0xAA);
      // The last case is the only one that starts with its bit set, so it alone proves that a
      // value of 0 clears the bit.
      f.set_u8(capsule(0) + 0x42, k.i == 0 ? 0xAE : 0xAA);
      f.set_u32(kScript, (0x0Eu << 26) | (k.i << 2) | (k.k << 1) | k.v);
      const auto log = f.call(0x80071708);
      // The other three capsules must keep 0xAA.
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read8(f.cpu(), capsule(i) + 0x42), i == k.i ? k.expected : 0xAA) << i;
      EXPECT_EQ(named_stores(log, {{"C", capsule(k.i) + 0x42, 1}, {"pointer", kState + 8, 4}}),
                (std::vector<std::string>{"C", "pointer"}));
      EXPECT_EQ(rt::read32(f.cpu(), kState + 8), kScript + 4);
    }
  }
  {
    SCOPED_TRACE("second set");
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftaction");
    engine_smoke::plant_bl_calls(f, 0x80071E04, {kDamage, kAngle});
    std::vector<u32> pointer_seen;
    f.stub(kDamage, [&](rt::Cpu& c) { pointer_seen.push_back(rt::read32(c, kState + 8)); });
    f.stub(kAngle, [&](rt::Cpu& c) { pointer_seen.push_back(rt::read32(c, kState + 8)); });
    handler_scene(f);
    const u32 c = kFighter + 0xDF4 + 0x138 * 5;
    for (u32 o = 0; o < 0x138; o += 4) f.set_u32(c + o, 0xEEEEEEEE);
    f.set_u32(kScript, (0x0Fu << 26) | (5u << 23) | 0x654321);
    // The low five bits are all set although this command stores no flag bytes, as the list of
    // stores below confirms.
    f.set_u32(kScript + 4, (0x1ABu << 23) | (0x0CDu << 14) | (0x1EFu << 5) | 0x1F);
    // Here the second field has four bits, and three and four bits follow it; the twelve low bits
    // are set but must not leak into any field.
    f.set_u32(kScript + 8, (0x155u << 23) | (0xDu << 19) | (6u << 16) | (0xBu << 12) | 0xFFF);
    const auto log = f.call(0x80071E04);
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, kDamage);
    EXPECT_EQ(f.calls()[0].arg(3), c);
    EXPECT_EQ(f.calls()[0].arg(4), 0x654321u);
    EXPECT_EQ(f.calls()[0].arg(5), kGObj);
    EXPECT_EQ(f.calls()[0].lr, 0x80071E04u + 4);
    EXPECT_EQ(f.calls()[1].target, kAngle);
    EXPECT_EQ(f.calls()[1].arg(3), c);
    EXPECT_EQ(f.calls()[1].arg(4), 0x1ABu);
    EXPECT_EQ(f.calls()[1].arg(5), kGObj);
    EXPECT_EQ(f.calls()[1].lr, 0x80071E04u + 8);
    // Damage is read before the first step and the angle after it, one word earlier in the script
    // than in the five-word command's layout.
    EXPECT_EQ(pointer_seen, (std::vector<u32>{kScript, kScript + 4}));
    // There is no store to +0x34 between +0x30 and +0x38, unlike in the five-word command.
    EXPECT_EQ(named_stores(log, {{"C", c, 0x138}, {"pointer", kState + 8, 4}}),
              (std::vector<std::string>{"pointer", "C+0x24", "C+0x28", "pointer", "C+0x2c", "C+0x30", "C+0x38",
                                        "C+0x3c", "pointer"}));
    rt::Cpu& cpu = f.cpu();
    EXPECT_EQ(rt::read32(cpu, c + 0x24), 0x0CDu);
    EXPECT_EQ(rt::read32(cpu, c + 0x28), 0x1EFu);
    EXPECT_EQ(rt::read32(cpu, c + 0x2C), 0x155u);
    EXPECT_EQ(rt::read32(cpu, c + 0x30), 0xDu);
    EXPECT_EQ(rt::read32(cpu, c + 0x38), 6u);
    EXPECT_EQ(rt::read32(cpu, c + 0x3C), 0xBu);
    EXPECT_EQ(rt::read32(cpu, kState + 8), kScript + 12);
  }
}

}  // namespace
}  // namespace korv::game::sub25c_tests
