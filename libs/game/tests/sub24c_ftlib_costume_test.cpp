// The fighter library's costume loads: the kind's data and effect files, one
// costume or every costume (count re-read each round), and the copying
// kind's hats for every unlocked character, twice for the two-kind ones.
#include <fmt/format.h>

#include "sub24c_ftlib.h"

namespace korv::game::sub24c_tests {
namespace {

// Follows the sequence of calls that loads a character's files and checks target, arguments and
// return address of each one. The stubs do no loading; some of them change a table or answer with
// awkward values to show when the library reads a number and how wide it takes it to be. Two guest
// tables feed the loads: one effect byte per kind, and entries of 8 bytes per kind with the
// costume count at offset 4. Kinds and costumes count by their low byte only, so the cases pass
// them with stray high bits.
constexpr u32 kLoadKind = 0x8008572C, kLoadEffects = 0x8006737C, kLoadCostume = 0x80085820, kAfterA = 0x80085A14,
              kAfterB = 0x800857E0;
constexpr u32 kEffectBytes = 0x803C26FC, kCostumeLists = 0x803C0EC0;

// A logged call cut down to what the sequences compare, so that a whole run can be checked as one
// vector.
struct Call {
  u32 target, r3, r4;
  bool operator==(const Call&) const = default;
};
// A callee that takes one argument finds leftovers in r4, so a caller that asks for r4 has to zero
// it for those targets before comparing.
std::vector<Call> calls_of(const testing::PortFixture& f, bool with_r4) {
  std::vector<Call> out;
  for (const auto& c : f.calls()) out.push_back({c.target, c.arg(3), with_r4 ? c.arg(4) : 0});
  return out;
}
// GoogleTest finds this by the type's namespace and uses it to print a failed comparison in hex.
void PrintTo(const Call& c, std::ostream* os) { *os << fmt::format("{{{:#x} {:#x} {:#x}}}", c.target, c.r3, c.r4); }

TEST_F(FtLib, LoadFighterCostumeUsesTheLowBytes) {
  constexpr u32 kFn = 0x80087508;
  plant(kFn, {kLoadKind, kLoadEffects, kLoadCostume, kAfterA, kAfterB});
  for (const u32 a : {kLoadKind, kLoadEffects, kLoadCostume, kAfterA, kAfterB}) f.stub(a);
  // 0xE7 has its top bit set and is expected as 0xE7, so the effect byte must not be
  // sign-extended.
  f.set_u8(kEffectBytes + 5, 0xE7);
  // Both arguments reduce to 5: 0x7E05 and 0x105 differ only above the low byte.
  run(kFn, {0x7E05, 0x105});
  ASSERT_EQ(f.calls().size(), 5u);
  const Call expected[] = {
      {kLoadKind, 5, 0}, {kLoadEffects, 0xE7, 0}, {kLoadCostume, 5, 5}, {kAfterA, 5, 0}, {kAfterB, 5, 0}};
  for (u32 n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const auto& c = f.calls()[n];
    EXPECT_EQ(c.target, expected[n].target);
    EXPECT_EQ(c.arg(3), expected[n].r3);
    if (n == 2) {
      EXPECT_EQ(c.arg(4), 5u);
    }
    EXPECT_EQ(c.lr, kFn + 4 * (n + 1));
  }
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(FtLib, LoadFighterAllCostumesRereadsTheCount) {
  constexpr u32 kFn = 0x80087574;
  struct Row {
    u8 count;
    u8 count_after_first;  // what the first costume load leaves in the table
    std::vector<u32> costumes;
  };
  // The count is loaded again before each round. With 6 then 2, the loop ends after costume 1;
  // with 1 then 4, it goes on to costume 3. A count of 0 loads no costume, yet the calls around
  // the loop still happen. 0xC8 is 200 as an unsigned byte; read as signed it would be -56 and
  // load nothing.
  const Row rows[] = {{0, 0, {}}, {3, 3, {0, 1, 2}}, {6, 2, {0, 1}}, {1, 4, {0, 1, 2, 3}}, {0xC8, 0xC8, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("count {} then {}", row.count, row.count_after_first));
    Lib t;
    t.plant(kFn, {kLoadKind, kLoadEffects, kLoadCostume, kAfterA, kAfterB});
    for (const u32 a : {kLoadKind, kLoadEffects, kAfterA, kAfterB}) t.f.stub(a);
    const u32 k = 9;
    const u32 count_at = kCostumeLists + 8 * k + 4;
    t.f.set_u8(count_at, row.count);
    // The neighbouring bytes are filled so that a wrong offset or a wider load would give a
    // different number of rounds.
    t.f.set_u8(count_at - 1, 0x7F);
    t.f.set_u8(count_at + 1, 0x7F);
    t.f.set_u8(kEffectBytes + k, 0x21);
    t.f.stub(kLoadCostume, [&](rt::Cpu& c) { rt::write8(c, count_at, row.count_after_first); });
    std::vector<u32> costumes = row.costumes;
    if (row.count == 0xC8) {  // an unsigned byte: 200 costumes, checked by number only
      costumes.clear();
      for (u32 i = 0; i < 200; ++i) costumes.push_back(i);
    }
    t.run(kFn, {0xAB00 | k});
    std::vector<Call> expected = {{kLoadKind, k, 0}, {kLoadEffects, 0x21, 0}};
    for (const u32 i : costumes) expected.push_back({kLoadCostume, k, i});
    expected.push_back({kAfterA, k, 0});
    expected.push_back({kAfterB, k, 0});
    std::vector<Call> got = calls_of(t.f, true);
    // Only the costume load has a meaningful second argument.
    for (auto& c : got)
      if (c.target != kLoadCostume) c.r4 = 0;
    EXPECT_EQ(got, expected);
    for (const auto& c : t.f.calls()) {
      // The loop has a single call site, so all costume loads share one return address, however
      // many rounds there are.
      const u32 site = c.target == kLoadKind      ? 0
                       : c.target == kLoadEffects ? 1
                       : c.target == kLoadCostume ? 2
                       : c.target == kAfterA      ? 3
                                                  : 4;
      EXPECT_EQ(c.lr, kFn + 4 * (site + 1));
    }
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(FtLib, LoadPuvelHatsForUnlockedCharacters) {
  constexpr u32 kFn = 0x80087610, kUnlocked = 0x80164840, kCharacterKind = 0x800325C8, kHat = 0x800EED50;
  // The kind query and the hat load are planted twice because a character with two kinds uses a
  // second pair of sites.
  plant(kFn, {kUnlocked, kCharacterKind, kHat, kCharacterKind, kHat});
  // Locked: 3, 19, 25. The kind answer has stray high bits and, for 7,
  // a negative low byte.
  auto unlocked = [](u32 i) { return i != 3 && i != 19 && i != 25; };
  // Character 4 answers 0x100, which counts as unlocked only if the whole word is tested.
  f.stub(kUnlocked,
         [&](rt::Cpu& c) { c.regs.gpr[3] = unlocked(c.regs.gpr[3]) ? (c.regs.gpr[3] == 4 ? 0x100u : 1u) : 0u; });
  f.stub(kCharacterKind, [](rt::Cpu& c) {
    const u32 i = c.regs.gpr[3];
    // The low byte of this answer is taken as signed: 0x55F0 for character 7 becomes 0xFFFFFFF0,
    // while the others stay small and positive.
    c.regs.gpr[3] = 0x5500 | (i == 7 ? 0xF0 : 2 * i + c.regs.gpr[4]);
  });
  f.stub(kHat);
  run(kFn, {0x1234});
  std::vector<Call> expected;
  std::vector<u32> sites;
  for (u32 i = 0; i < 26; ++i) {
    expected.push_back({kUnlocked, i, 0});
    sites.push_back(0);
    if (!unlocked(i)) continue;
    // Clearing the lowest bit picks 18 and 19, the pair with two kinds. As 19 is locked here, only
    // 18 takes the second round, with kinds 36 and 37. Together that makes 26 questions, 23 pairs
    // and one extra pair, 74 calls.
    for (u32 second = 0; second < ((i & ~1u) == 18 ? 2u : 1u); ++second) {
      expected.push_back({kCharacterKind, i, second});
      expected.push_back({kHat, i == 7 ? 0xFFFFFFF0 : 2 * i + second, 0x34});
      // Site 0 is the unlock question, 1 and 2 are the first pair, 3 and 4 the second.
      sites.push_back(1 + 2 * second);
      sites.push_back(2 + 2 * second);
    }
  }
  std::vector<Call> got = calls_of(f, true);
  for (auto& c : got)
    if (c.target == kUnlocked) c.r4 = 0;
  EXPECT_EQ(got, expected);
  ASSERT_EQ(f.calls().size(), sites.size());
  for (std::size_t n = 0; n < sites.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(f.calls()[n].lr, kFn + 4 * (sites[n] + 1));
  }
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::sub24c_tests
