// The CPU player's state at spawn, its jump and button scripts, its body
// measures, the floor probe that skips special stage lines, and the ally,
// distance and leave-alone tests, on the port fixture: what each hands its
// callees, the order of its stores, and the values at the edges of its tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/shared/square_root.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_situation_spawn_and_scripts {
namespace {

// The records start 0x10000 bytes apart and the tests touch offsets up to 0x2338 in them, so a
// write to one fighter cannot land in the next. The gobjs sit 0x100 apart, with their next pointer
// at 0x08 and their record pointer at 0x2C.
constexpr u32 kFighter = 0x80600000, kPartner = 0x80610000, kThird = 0x80620000;
constexpr u32 kGObj = 0x80640000, kPartnerGObj = 0x80640100, kThirdGObj = 0x80640200, kHeads = 0x80640400;

// Guest addresses of the functions under test. kSpecialLine and kSlotPartner are also callees of
// kSpawn and get no stub, so the spawn tests run their ported code too and depend on the stage
// stubs and the gobj list being set up.
constexpr u32 kJumpToPoint = 0x800A0148, kJumpForward = 0x800A0384, kShortHop = 0x800A0508,
              kJumpToFighter = 0x800A05F4, kHopToFighter = 0x800A0798, kStickDown = 0x800A08F0,
              kButtonTap = 0x800A0AF4, kKindReach = 0x800A0CB0, kBodyMeasures = 0x800A0DA4, kIgnoreNow = 0x800A0F00,
              kFloorProbe = 0x800A0FB0, kSpawn = 0x800A101C, kDistance = 0x800A1AB4, kSpecialLine = 0x800A1B38,
              kLeaveAlone = 0x800A1C44, kFlagWord = 0x800A1CA8, kIsAlly = 0x800A3844, kSlotPartner = 0x800A589C;

// Callees that are replaced by stubs. The base constructor installs most of them; kCanIgnore,
// kIgnoreMode, kTeamMode and kFreeForAll are stubbed inside the tests that use them.
constexpr u32 kCapsuleRefresh = 0x800083C4, kCheckFloor = 0x8004F008, kCanIgnore = 0x80087A18,
              kIgnoreMode = 0x80087A80, kPushOne = 0x800B463C, kPushPair = 0x800B46B8, kLevelTimer = 0x800B9704,
              kFreeForAll = 0x8016B14C, kTeamMode = 0x8016B168, kPelvorn = 0x801E2D90, kTremlow = 0x801EF844,
              kBramwick = 0x801FCAAC, kDrennic = 0x80206D10, kBlastTop = 0x80224B68, kRandf = 0x80380528;
// Holds the address of the head table, whose word at 0x20 is the first gobj of the fighter list. A
// walk therefore takes two loads before it sees a gobj, and SlotPartnerLookup zeroes each of the
// two in turn.
constexpr u32 kHeadsWord = 0x804D782C;

// bl words to each target from the function's second word on, `n` of each,
// so that every call site the port looks for is there.
void plant_sites(testing::PortFixture& f, u32 function, const std::vector<u32>& targets, u32 n = 1) {
  // The entry word itself is left alone. The sites then follow one another without gaps, because
  // pc advances in the inner loop and carries over from one target to the next.
  u32 pc = function + 4;
  // A PowerPC bl holds a displacement relative to its own address, so the word differs at each
  // site. For kFloorProbe the first site is 0x800A0FB4; kCheckFloor minus that is 0xFFFAE054,
  // masked 0x03FAE054, and the planted word is 0x4BFAE055.
  for (const u32 t : targets)
    for (u32 i = 0; i < n; ++i, pc += 4) f.set_u32(pc, 0x48000001 | ((t - pc) & 0x03FFFFFC));
}

// A script writer's callees: one site each for the ceiling and the draw,
// plenty for the two pushers.
std::vector<u32> script_sites() {
  // Three single sites plus 48 push sites make 51 words, which end 0xD0 bytes after a function's
  // entry. The closest pair of script functions, kShortHop and kJumpToFighter, is 0xEC apart, so
  // raising the counts much further would overwrite the next function's sites.
  std::vector<u32> t{kBlastTop, kFlagWord, kRandf};
  t.insert(t.end(), 24, kPushOne);
  t.insert(t.end(), 24, kPushPair);
  return t;
}

f32 as_f32(u32 w) { return std::bit_cast<f32>(w); }
f32 single(f64 v) { return f32(v); }

// Shared fixture: it stubs the callees, collects the bytes that script writers push, and links one
// fighter into the gobj list. Derived fixtures run their constructors after this one, so they can
// replace an effect or extend the list.
struct CpuSitSituation : ::testing::Test {
  testing::PortFixture f;
  std::vector<u8> script;
  // Values handed out by the kRandf stub in order, the last one repeating once the list runs out.
  // It must never be empty, since size() - 1 would wrap to a huge index.
  std::vector<f64> randoms{0.5};
  size_t next_random = 0;
  f64 blast_top = 1000.0;
  // A stage test claims one line id at most, and a stage with no entry here claims nothing.
  std::map<u32, u32> stage_claims;  // stage line test address -> line id it claims
  std::map<u32, std::function<void(rt::Cpu&)>> effects;

  void on(u32 addr, std::function<void(rt::Cpu&)> effect) {
    // The stub is registered once per address and looks its effect up at call time, so a later
    // on() swaps the behaviour without registering again. The count must be taken before the
    // assignment below, which creates the entry and would make the address look registered
    // already.
    if (effects.count(addr) == 0) f.stub(addr, [this, addr](rt::Cpu& cpu) { effects[addr](cpu); });
    effects[addr] = std::move(effect);
  }

  CpuSitSituation() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    // The pushed byte is taken from r4, and the pair pusher adds r5 after it. Both append to the
    // same flat vector, so an expected script does not show which pusher wrote a byte.
    on(kPushOne, [this](rt::Cpu& cpu) { script.push_back(u8(cpu.regs.gpr[4])); });
    on(kPushPair, [this](rt::Cpu& cpu) {
      script.push_back(u8(cpu.regs.gpr[4]));
      script.push_back(u8(cpu.regs.gpr[5]));
    });
    on(kRandf, [this](rt::Cpu& cpu) {
      const f64 r = randoms[std::min(next_random++, randoms.size() - 1)];
      // The value goes into both halves of the paired register, so the result is the same
      // whichever half the caller reads.
      cpu.regs.fpr[1] = {r, r};
    });
    on(kBlastTop, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {blast_top, blast_top}; });
    for (const u32 s : {kTremlow, kBramwick, kPelvorn, kDrennic})
      on(s, [this, s](rt::Cpu& cpu) {
        const auto it = stage_claims.find(s);
        // A claim is answered with just the top bit set. A port that narrowed the result to a
        // byte, or tested it as greater than zero when signed, would miss it.
        cpu.regs.gpr[3] = it != stage_claims.end() && it->second == cpu.regs.gpr[3] ? 0x80000000u : 0u;
      });
    // By default no floor is found, so a spawn falls back to the fighter's own position unless a
    // test replaces this effect.
    on(kCheckFloor, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    on(kLevelTimer, [](rt::Cpu&) {});
    on(kCapsuleRefresh, [](rt::Cpu&) {});
    // Record and gobj point at each other: the record's first word is its gobj, and the gobj's
    // word at 0x2C is the record. The zero next pointer set below ends the list after this one
    // fighter.
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kHeadsWord, kHeads);
    f.set_u32(kHeads + 0x20, kGObj);
    f.set_u32(kGObj + 0x08, 0);
  }

  // Loads the arguments into r3 upward and returns r3 as the call left it, which means something
  // only for functions with a result. Registers past the last argument keep their old contents, so
  // a test that cares about them sets them first.
  u32 run(u32 function, std::vector<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  void set_fpr(u32 n, f64 v) { f.cpu().regs.fpr[n] = {v, v}; }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  f32 float_at(u32 addr) { return as_f32(word(addr)); }
  u32 r1() { return f.cpu().regs.gpr[1]; }
  // Call targets in the order they were logged. Ported callees without a stub do not show up: kind
  // 11's spawn copies its partner's data through kSlotPartner, yet the list expected there holds
  // three stubs.
  std::vector<u32> targets() {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
};

// Index of the first store at addr in a write log, or npos.
size_t first_store(const mem::WriteLog& log, u32 addr) {
  // Matches the exact start address of a store, not a wider store that happens to cover it. A
  // missing address gives npos, the largest size_t, which ranks after every real index in the
  // order checks.
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].addr == addr) return i;
  return std::string::npos;
}

// ---- state at spawn ---------------------------------------------------------

struct CpuSitSpawn : CpuSitSituation {
  CpuSitSpawn() {
    // kSpecialLine runs as ported code inside the spawn, so its own four call sites have to be
    // planted as well.
    plant_sites(f, kSpawn, {kCheckFloor, kSpecialLine, kRandf, kSlotPartner, kLevelTimer});
    plant_sites(f, kSpecialLine, {kTremlow, kBramwick, kPelvorn, kDrennic});
    // Kind 2 has no special case in the spawn, which gives the general values, 3.5 at 0x1FF4 and
    // 40.0 at 0x1AC4.
    f.set_u32(kFighter + 0x4, 2);
    f.set_f32(kFighter + 0xB0, 12.5f);
    f.set_f32(kFighter + 0xB4, 40.3f);
    f.set_f32(kFighter + 0xB8, -3.0f);
    // Facing -1 and a position away from zero differ from the neutral history entry (0, 0, 0, 1).
    // A spawn that copied the fighter's own values into the history would be noticed.
    f.set_f32(kFighter + 0x2C, -1.0f);
    f.set_f32(kFighter + 0x150, 2.0f);
    f.set_f32(kFighter + 0x160, 1.5f);
    f.set_f32(kFighter + 0x16C, 0.3f);
  }
};

// The type picks a mode, stored twice, and an alternate mode: 1 and 25 give 12 and 0, 3 gives 1
// and 11, 15 gives 0 and 0, and the other types tried give 1 and 10. Type 0x80000001 shares its
// low bits with type 1 but takes the general row, so the whole word is compared.
TEST_F(CpuSitSpawn, ModesByCpuType) {
  struct Case {
    u32 type, mode, alt;
  };
  const Case cases[] = {{1, 12, 0},  {25, 12, 0}, {3, 1, 11},        {15, 0, 0}, {6, 1, 10},
                        {0, 1, 10},  {7, 1, 10},  {0x80000001, 1, 10}, {2, 1, 10}, {16, 1, 10}};
  for (const Case& c : cases) {
    // The level goes in as 0xFFFFFFF7, which is -9 when signed, and must come back unchanged, so
    // the spawn neither clamps nor narrows it. The last argument is a plain pattern for the same
    // reason.
    run(kSpawn, {kFighter, c.type, 0xFFFFFFF7, 0xA5A5A5A5});
    EXPECT_EQ(word(kFighter + 0x1A94), c.type);
    EXPECT_EQ(word(kFighter + 0x1A98), 0xFFFFFFF7u);
    EXPECT_EQ(word(kFighter + 0x1A9C), 0xA5A5A5A5u);
    EXPECT_EQ(word(kFighter + 0x1AA0), c.mode) << c.type;
    EXPECT_EQ(word(kFighter + 0x1AA4), c.mode) << c.type;
    EXPECT_EQ(word(kFighter + 0x1AA8), c.alt) << c.type;
  }
}

TEST_F(CpuSitSpawn, StartingValuesAndTheBitsKept) {
  // Every field at a value the spawn must overwrite, the flag bytes all set.
  for (u32 a = kFighter + 0x1A88; a < kFighter + 0x2004; a += 4) f.set_u32(a, 0xABABABAB);
  f.set_u32(kFighter + 0x1AD4, 0x12345678);  // pickup_item: not written
  f.set_u32(kFighter + 0x1B80, 0xFFFFFFFF);
  // The first draw gives 10 * 0.99 = 9.9, cut to 9, and both 0x1B04 and 0x1B08 must hold it. Had
  // the second field drawn again, it would get 2 from 0.25.
  randoms = {0.99, 0.25};
  run(kSpawn, {kFighter, 3, 5, 0});
  // The last three rows are addresses inside the same record. 0x1ED0 points at history entry 0 and
  // 0x1ECC at entry 5, since 0x1B84 + 5 * 28 = 0x1C10. The 30 entries take 0x348 bytes and end
  // exactly at 0x1ECC, where that pointer is stored.
  const std::pair<u32, u32> words[] = {
      {0x1A88, 0},      {0x1AAC, 300},    {0x1AB0, 0},          {0x1AB4, 5},     {0x1AB8, 0},
      {0x1ACC, 0},      {0x1AD0, 0},      {0x1AD4, 0x12345678}, {0x1AD8, 0},     {0x1AE8, 0},
      {0x1B04, 9},      {0x1B08, 9},      {0x1B0C, 0},          {0x1B10, 0},     {0x1B14, 0},
      {0x1B18, 0},      {0x1B1C, 0},      {0x1B2C, 0},          {0x1ED4, 0},     {0x1ED8, 0},
      {0x1FDC, kFighter + 0x1EDC},        {0x1ECC, kFighter + 0x1C10}, {0x1ED0, kFighter + 0x1B84},
  };
  for (const auto& [offset, value] : words) EXPECT_EQ(word(kFighter + offset), value) << std::hex << offset;
  const std::pair<u32, f32> floats[] = {
      {0x1AC0, 5.0f},  {0x1AC4, 40.0f}, {0x1AC8, 50.0f}, {0x1AF4, 0.0f},  {0x1AF8, 0.0f},  {0x1AFC, 0.0f},
      {0x1B00, 0.0f},  {0x1B20, 12.5f}, {0x1B24, 40.3f}, {0x1B28, -3.0f}, {0x1FE4, 1.0f},  {0x1FE8, 1.0f},
      {0x1FEC, 1.0f},  {0x1FF0, 2.0f},  {0x1FF4, 3.5f},  {0x1FF8, 1.0f},  {0x1FFC, 10.0f}, {0x2000, 10.0f},
      // no floor: the target point is the fighter's position
      {0x1ADC, 12.5f}, {0x1AE0, 40.3f}, {0x1AEC, 12.5f}, {0x1AF0, 40.3f},
  };
  for (const auto& [offset, value] : floats) EXPECT_EQ(float_at(kFighter + offset), value) << std::hex << offset;
  // Six single bytes, 0x1A8C to 0x1A91, are checked one at a time because the fill pattern must be
  // gone from each of them.
  for (u32 a = kFighter + 0x1A8C; a < kFighter + 0x1A92; ++a) EXPECT_EQ(byte(a), 0) << std::hex << a;
  EXPECT_EQ(byte(kFighter + 0x1B50), 0);
  EXPECT_EQ(byte(kFighter + 0x1B74), 0);
  // The byte started as 0xFF, so what is left shows the mask that is kept: bits 0x18 survive and
  // the other six are cleared.
  EXPECT_EQ(byte(kFighter + 0x1B80), 0x18);  // only the upward attack kind kept
  EXPECT_EQ(byte(kFighter + 0x1B81), 0x00);
  EXPECT_EQ(byte(kFighter + 0x1B82), 0x88);  // 0x80 kept, the field 0x18 = 1
  // Here just the top bit is cleared and the other seven stay, the opposite of the two bytes
  // before it, which lose most of their bits.
  EXPECT_EQ(byte(kFighter + 0x1B83), 0x7F);
  // The bytes around the flag bytes stay as they were.
  EXPECT_EQ(byte(kFighter + 0x1B7F), 0xAB);
  // Each entry is 28 bytes: two zeroed words, one word the spawn skips, then x, y, z and facing.
  // The skipped word still holds the fill pattern, so clearing the whole block at once would fail.
  for (u32 i = 0; i < 30; ++i) {
    const u32 e = kFighter + 0x1B84 + 28 * i;
    EXPECT_EQ(word(e), 0u) << i;
    EXPECT_EQ(word(e + 4), 0u) << i;
    EXPECT_EQ(word(e + 8), 0xABABABABu) << i;  // not written
    EXPECT_EQ(float_at(e + 12), 0.0f) << i;
    EXPECT_EQ(float_at(e + 16), 0.0f) << i;
    EXPECT_EQ(float_at(e + 20), 0.0f) << i;
    EXPECT_EQ(float_at(e + 24), 1.0f) << i;
  }
  // One draw here; the second is the level timer's, after it.
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
  // The order matters as well as the count: the floor probe runs before the draw, and the level
  // timer comes last.
  EXPECT_EQ(targets(), (std::vector<u32>{kCheckFloor, kRandf, kLevelTimer}));
  EXPECT_EQ(f.calls_to(kLevelTimer).at(0).arg(3), kFighter);
}

TEST_F(CpuSitSpawn, FlagFieldSetFromEitherValue) {
  // The two-bit field becomes 1 whatever it held.
  for (const u8 fa : {u8(0x10), u8(0x00), u8(0x18), u8(0x67)}) {
    f.set_u8(kFighter + 0x1B82, fa);
    f.set_u8(kFighter + 0x1B80, 0x67);
    run(kSpawn, {kFighter, 3, 5, 0});
    EXPECT_EQ(byte(kFighter + 0x1B82), u8((fa & 0x80) | 0x08)) << int(fa);
    // 0x67 has no bit in common with the kept mask 0x18, so the result is zero.
    EXPECT_EQ(byte(kFighter + 0x1B80), 0x00) << int(fa);
  }
}

TEST_F(CpuSitSpawn, FloorProbeSeedsTheTargetPoint) {
  u32 line_before = 0, stack_word = 0;
  u32 found = 0;
  on(kCheckFloor, [&](rt::Cpu& cpu) {
    line_before = rt::read32(cpu, cpu.regs.gpr[4]);
    // The word at sp + 8 is the first argument passed on the stack, after r3 to r10 are used up.
    // It is read inside the stub because the caller's frame exists only during the call.
    stack_word = rt::read32(cpu, cpu.regs.gpr[1] + 8);
    // The hit point is written for the special line too. That case must still end at the fighter's
    // position, which shows that the point is thrown away when the line is rejected.
    if (found) {
      rt::write32(cpu, cpu.regs.gpr[3], std::bit_cast<u32>(11.75f));
      rt::write32(cpu, cpu.regs.gpr[3] + 4, std::bit_cast<u32>(-3.25f));
      rt::write32(cpu, cpu.regs.gpr[4], 0x44);
    }
    cpu.regs.gpr[3] = found;
  });
  struct Case {
    const char* name;
    u32 found;
    bool special;
    f32 x, y;
  };
  // 0x100 has a zero low byte, so the floor result has to be tested as a full word.
  const Case cases[] = {
      {"a floor", 0x100, false, 11.75f, -3.25f},
      {"a special line", 1, true, 12.5f, 40.3f},
      {"no floor", 0, false, 12.5f, 40.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    found = c.found;
    stage_claims.clear();
    if (c.special) stage_claims[kPelvorn] = 0x44;
    const u32 entry_r1 = r1();
    // The slot that will become the stack argument is dirtied beforehand, so a zero seen by the
    // stub proves that the spawn stored it. 0x78 is the size of the spawn's frame.
    f.set_u32(entry_r1 - 0x78 + 8, 0xDEADBEEF);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 3;
    f.cpu().regs.gpr[5] = 5;
    f.cpu().regs.gpr[6] = 0;
    // Junk in r7 to r10 ensures that the -1 and 0 values the probe receives were really loaded by
    // the spawn. The registers are set by hand here because run() does not return the write log.
    for (const u32 n : {7u, 8u, 9u, 10u}) f.cpu().regs.gpr[n] = 0x5555;
    const mem::WriteLog log = f.call(kSpawn);
    const testing::StubCall probe = f.calls_to(kCheckFloor).at(0);
    const u32 sp = entry_r1 - 0x78;
    EXPECT_EQ(probe.sp, sp);
    EXPECT_EQ(probe.arg(3), sp + 0x50);
    EXPECT_EQ(probe.arg(4), sp + 0x34);
    EXPECT_EQ(probe.arg(5), sp + 0x30);
    EXPECT_EQ(probe.arg(6), sp + 0x44);
    for (const u32 n : {7u, 8u, 9u}) EXPECT_EQ(probe.arg(n), 0xFFFFFFFFu) << n;
    EXPECT_EQ(probe.arg(10), 0u);
    EXPECT_EQ(line_before, 0xFFFFFFFFu);
    EXPECT_EQ(stack_word, 0u);
    // From 10 above the fighter to 1000 below it, single sums.
    EXPECT_EQ(probe.farg(1), 12.5);
    EXPECT_EQ(probe.farg(2), ppc::fadds(f64(40.3f), 10.0));
    EXPECT_EQ(probe.farg(3), 12.5);
    EXPECT_EQ(probe.farg(4), ppc::fsubs(f64(40.3f), 1000.0));
    EXPECT_EQ(probe.farg(5), 0.0);
    // The line test only when a floor was found, with its line id.
    const auto tremlow = f.calls_to(kTremlow);
    if (c.found) {
      ASSERT_EQ(tremlow.size(), 1u);
      EXPECT_EQ(tremlow[0].arg(3), 0x44u);
    } else {
      EXPECT_TRUE(tremlow.empty());
    }
    // The target and its saved copy must agree, both in x and in y.
    EXPECT_EQ(float_at(kFighter + 0x1ADC), c.x);
    EXPECT_EQ(float_at(kFighter + 0x1AEC), c.x);
    EXPECT_EQ(float_at(kFighter + 0x1AE0), c.y);
    EXPECT_EQ(float_at(kFighter + 0x1AF0), c.y);
    // target_x, saved_target_x, target_y, saved_target_y, then waypoint_frames
    // and the four floats from the top down.
    const u32 order[] = {0x1ADC, 0x1AEC, 0x1AE0, 0x1AF0, 0x1AE8, 0x1B00, 0x1AFC, 0x1AF8, 0x1AF4};
    for (size_t k = 1; k < std::size(order); ++k)
      EXPECT_LT(first_store(log, kFighter + order[k - 1]), first_store(log, kFighter + order[k]))
          << std::hex << order[k - 1] << " before " << order[k];
  }
}

// Checks the order of first stores on the path where no floor is found. A port that leaves the
// same final values but writes them in another order fails here.
TEST_F(CpuSitSpawn, StoreOrderOfTheLeadingFields) {
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = 5;
  f.cpu().regs.gpr[6] = 0;
  const mem::WriteLog spawn = f.call(kSpawn);
  // cpu_type and range first; level, param, the three modes; the blast
  // margins before float_570; kind_reach last.
  const u32 order[] = {0x1A94, 0x1AC4, 0x1A98, 0x1A9C, 0x1AA0, 0x1AA4, 0x1AA8, 0x1AAC, 0x1AB0, 0x1AB4, 0x1AB8,
                       0x1AC0, 0x1AC8, 0x1ACC, 0x1AD0, 0x1AD8, 0x1B20, 0x1ADC, 0x1B04, 0x1B08, 0x1B0C, 0x1B18,
                       0x1B10, 0x1B14, 0x1ED8, 0x1ED4, 0x1FDC, 0x1B2C, 0x1A88, 0x1FE4, 0x1FE8, 0x1FEC, 0x1FF0,
                       0x1ECC, 0x1ED0, 0x1B84, 0x1FE0, 0x1FFC, 0x2000, 0x1FF8, 0x1FF4};
  // Comparing neighbours is enough, because the order carries along the list. On failure the
  // message names the pair of offsets that broke it.
  for (size_t k = 1; k < std::size(order); ++k)
    EXPECT_LT(first_store(spawn, kFighter + order[k - 1]), first_store(spawn, kFighter + order[k]))
        << std::hex << order[k - 1] << " before " << order[k];
  EXPECT_EQ(first_store(spawn, kFighter + 0x1AD4), std::string::npos);
  // The pad bytes: buttons, the sticks, trigger_r before trigger_l.
  EXPECT_LT(first_store(spawn, kFighter + 0x1A91), first_store(spawn, kFighter + 0x1A90));
  EXPECT_LT(first_store(spawn, kFighter + 0x1A88), first_store(spawn, kFighter + 0x1A8C));
}

TEST_F(CpuSitSpawn, JumpHeightFromTheAttributes) {
  struct Case {
    f32 jump, factor, fall, expected;
  };
  // The height is (jump * factor) squared over twice the fall value. Both products round to
  // single, while the division is done in double and rounds once at the end; moving a rounding
  // step could change the last bit.
  const auto height = [](f32 a, f32 b, f32 c) {
    const f64 v = ppc::fmuls(a, b);
    return single(ppc::fmuls(v, v) / (2.0 * f64(c)));
  };
  // A fall value within about 1e-5 of zero on either side gives a fixed 10.0 instead of dividing
  // by almost nothing; 1.1e-5 already uses the formula. With 2.0, 1.5 and 0.25 that is 9 / 0.5 =
  // 18. The test is on magnitude, so -0.17 gives a negative height.
  const Case cases[] = {
      {2.0f, 1.5f, 0.0f, 10.0f},
      {2.0f, 1.5f, -9.9e-6f, 10.0f},
      {2.0f, 1.5f, 9.99e-6f, 10.0f},
      {2.0f, 1.5f, 0.25f, 18.0f},
      {2.1f, 1.3f, 0.3f, height(2.1f, 1.3f, 0.3f)},
      {2.1f, 1.3f, -0.17f, height(2.1f, 1.3f, -0.17f)},
      {3.7f, 0.9f, 1.1e-5f, height(3.7f, 0.9f, 1.1e-5f)},
  };
  for (const Case& c : cases) {
    f.set_f32(kFighter + 0x150, c.jump);
    f.set_f32(kFighter + 0x160, c.factor);
    f.set_f32(kFighter + 0x16C, c.fall);
    run(kSpawn, {kFighter, 3, 5, 0});
    EXPECT_EQ(float_at(kFighter + 0x1FE0), c.expected) << c.fall;
  }
}

TEST_F(CpuSitSpawn, FrameCountTruncatesTheDraw) {
  // The count is ten times the draw with the fraction cut off: 0.0999 gives 0.999 and so 0, 0.1
  // gives exactly 1, and 0.55 gives 5.5 and so 5. The largest single below 1 still gives 9, so 10
  // is never reached by a draw under 1.
  const std::pair<f64, u32> cases[] = {{0.0, 0}, {0.0999, 0}, {0.1, 1}, {0.55, 5}, {f64(0.99999994f), 9}};
  for (const auto& [r, count] : cases) {
    randoms = {r};
    next_random = 0;
    run(kSpawn, {kFighter, 3, 5, 0});
    EXPECT_EQ(word(kFighter + 0x1B04), u32(f64(10.0) * r)) << r;
    EXPECT_EQ(word(kFighter + 0x1B04), count) << r;
    EXPECT_EQ(word(kFighter + 0x1B08), count) << r;
  }
}

TEST_F(CpuSitSpawn, KindReachByKind) {
  // Kinds 3 and 5 share a reach, 31 and 11 have their own, and the rest get 3.5. The last row is
  // kind 31 with the top bit set, which must not match 31.
  const std::pair<u32, f32> cases[] = {{3, 8.5f}, {5, 8.5f}, {31, 17.0f}, {11, 1.0f},
                                       {0, 3.5f}, {4, 3.5f}, {30, 3.5f}, {0x8000001F, 3.5f}};
  for (const auto& [kind, reach] : cases) {
    f.set_u32(kFighter + 0x4, kind);
    run(kSpawn, {kFighter, 3, 5, 0});
    EXPECT_EQ(float_at(kFighter + 0x1FF4), reach) << kind;
    EXPECT_EQ(float_at(kFighter + 0x1AC4), kind == 11 ? 15.0f : 40.0f) << kind;
  }
}

// Makes the fighter kind 11 and puts two more records behind it in the list, all three with slot
// byte 0x82. The third has clearly different values, so picking it instead of the partner shows up
// in the history.
struct CpuSitKindEleven : CpuSitSpawn {
  CpuSitKindEleven() {
    f.set_u32(kFighter + 0x4, 11);
    f.set_u8(kFighter + 0xC, 0x82);
    for (const auto& [record, gobj] : {std::pair{kPartner, kPartnerGObj}, std::pair{kThird, kThirdGObj}}) {
      f.set_u32(record + 0x0, gobj);
      f.set_u32(gobj + 0x2C, record);
      f.set_u32(gobj + 0x08, 0);
    }
    f.set_u8(kPartner + 0xC, 0x82);
    f.set_f32(kPartner + 0xB0, -8.5f);
    f.set_f32(kPartner + 0xB4, 6.25f);
    f.set_f32(kPartner + 0xB8, 0.75f);
    f.set_f32(kPartner + 0x2C, -1.0f);
    f.set_u8(kThird + 0xC, 0x82);
    f.set_f32(kThird + 0xB0, 99.0f);
    f.set_f32(kThird + 0x2C, 1.0f);
    // The list: the fighter itself, its partner, a third of the same slot.
    f.set_u32(kGObj + 0x08, kPartnerGObj);
    f.set_u32(kPartnerGObj + 0x08, kThirdGObj);
    // Fills exactly the 30 history entries and stops before the pointer at 0x1ECC, so the word
    // each entry leaves unwritten can be recognised.
    for (u32 a = kFighter + 0x1B84; a < kFighter + 0x1ECC; a += 4) f.set_u32(a, 0xCDCDCDCD);
  }
};

TEST_F(CpuSitKindEleven, TypeSixWhateverTheSlotSaysAndThePartnersHistory) {
  f.set_u8(kFighter + 0x1B81, 0x00);
  // Type 1 alone would give modes 12 and 0. Kind 11 replaces the type with 6 before the modes are
  // chosen, hence 1 and 10.
  run(kSpawn, {kFighter, 1, 5, 0});
  EXPECT_EQ(word(kFighter + 0x1A94), 6u);
  EXPECT_EQ(word(kFighter + 0x1AA0), 1u);
  EXPECT_EQ(word(kFighter + 0x1AA4), 1u);
  EXPECT_EQ(word(kFighter + 0x1AA8), 10u);
  EXPECT_EQ(float_at(kFighter + 0x1AC4), 15.0f);
  EXPECT_EQ(float_at(kFighter + 0x1FF4), 1.0f);
  EXPECT_EQ(byte(kFighter + 0x1B81), 0x00);  // the bit set for kind 11 is cleared again
  for (u32 i = 0; i < 30; ++i) {
    const u32 e = kFighter + 0x1B84 + 28 * i;
    EXPECT_EQ(word(e), 0u) << i;
    EXPECT_EQ(word(e + 4), 0u) << i;
    EXPECT_EQ(word(e + 8), 0xCDCDCDCDu) << i;
    // Each entry starts as a copy of the partner's x, y, z and facing, not of the fighter's own
    // values.
    EXPECT_EQ(float_at(e + 12), -8.5f) << i;
    EXPECT_EQ(float_at(e + 16), 6.25f) << i;
    EXPECT_EQ(float_at(e + 20), 0.75f) << i;
    EXPECT_EQ(float_at(e + 24), -1.0f) << i;
  }
  EXPECT_EQ(targets(), (std::vector<u32>{kCheckFloor, kRandf, kLevelTimer}));
}

TEST_F(CpuSitKindEleven, WithoutAPartnerTheHistoryIsNeutral) {
  // The partner asleep: no partner, even with a third fighter of the slot after it.
  f.set_u8(kPartner + 0x221F, 0x10);
  run(kSpawn, {kFighter, 1, 5, 0});
  // The first, one middle and the last entry stand for the whole array.
  for (const u32 i : {0u, 17u, 29u}) {
    const u32 e = kFighter + 0x1B84 + 28 * i;
    EXPECT_EQ(float_at(e + 12), 0.0f) << i;
    EXPECT_EQ(float_at(e + 16), 0.0f) << i;
    EXPECT_EQ(float_at(e + 20), 0.0f) << i;
    EXPECT_EQ(float_at(e + 24), 1.0f) << i;
    EXPECT_EQ(word(e + 8), 0xCDCDCDCDu) << i;
  }
  // Alone in its slot.
  f.set_u8(kPartner + 0x221F, 0);
  // Now both other records are awake but in other slots, so the lookup reaches the end of the list
  // and finds nobody.
  f.set_u8(kPartner + 0xC, 1);
  f.set_u8(kThird + 0xC, 2);
  run(kSpawn, {kFighter, 1, 5, 0});
  EXPECT_EQ(float_at(kFighter + 0x1B84 + 12), 0.0f);
  EXPECT_EQ(float_at(kFighter + 0x1B84 + 24), 1.0f);
}

TEST_F(CpuSitKindEleven, SlotPartnerLookup) {
  struct Case {
    const char* name;
    u8 partner_slot, third_slot, partner_flags, third_flags;
    u32 expected;
  };
  // The first other record with an equal slot byte decides, and its asleep bit turns the answer
  // into null without a further search. Slot 0x02 differs from 0x82 only in the top bit and must
  // not match, so the whole byte is compared.
  const Case cases[] = {
      {"the first of the slot", 0x82, 0x82, 0x00, 0x00, kPartner},
      {"its other flag bits do not matter", 0x82, 0x82, 0xEF, 0x00, kPartner},
      {"the first of the slot asleep decides", 0x82, 0x82, 0x10, 0x00, 0},
      {"another slot is passed over", 0x02, 0x82, 0x00, 0x00, kThird},
      {"alone", 0x02, 0x83, 0x00, 0x00, 0},
      {"the last asleep", 0x02, 0x82, 0x00, 0xFF, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kPartner + 0xC, c.partner_slot);
    f.set_u8(kThird + 0xC, c.third_slot);
    f.set_u8(kPartner + 0x221F, c.partner_flags);
    f.set_u8(kThird + 0x221F, c.third_flags);
    EXPECT_EQ(run(kSlotPartner, {kFighter}), c.expected) << c.name;
  }
  // The fighter itself is skipped wherever it stands in the list.
  f.set_u8(kPartner + 0xC, 0x82);
  // The list is now partner, fighter, third. Looking up the partner has to step over the list's
  // first entry, itself, and return the fighter.
  f.set_u32(kHeads + 0x20, kPartnerGObj);
  f.set_u32(kPartnerGObj + 0x08, kGObj);
  f.set_u32(kGObj + 0x08, kThirdGObj);
  EXPECT_EQ(run(kSlotPartner, {kPartner}), kFighter);
  // A null fighter reads no list: an unmapped head word would fault.
  f.set_u32(kHeadsWord, 0);
  EXPECT_EQ(run(kSlotPartner, {0}), 0u);
  // With the head word valid again but the first gobj null, the list is empty and the answer is
  // null.
  f.set_u32(kHeads + 0x20, 0);
  f.set_u32(kHeadsWord, kHeads);
  EXPECT_EQ(run(kSlotPartner, {kFighter}), 0u);
}

// ---- jump and button scripts ------------------------------------------------

struct CpuSitScripts : CpuSitSituation {
  // Starts at a value no test expects, so a later zero proves both that the ceiling stub ran and
  // that nothing had been pushed before it.
  size_t pushed_before_top = 99;
  CpuSitScripts() {
    for (const u32 fn : {kJumpToPoint, kJumpForward, kShortHop, kJumpToFighter, kHopToFighter, kStickDown, kButtonTap})
      plant_sites(f, fn, script_sites());
    // Replaces the base fixture's effect so that the stub also records how much of the script
    // exists when the ceiling is asked for.
    on(kBlastTop, [this](rt::Cpu& cpu) {
      pushed_before_top = script.size();
      cpu.regs.fpr[1] = {blast_top, blast_top};
    });
    f.set_f32(kFighter + 0xB0, 4.0f);
    f.set_f32(kFighter + 0xB4, 100.0f);
    // Jump height 30 on top of y 100 puts the reach at 130. The default ceiling of 1000 is well
    // above that, so tests that leave blast_top alone skip the ceiling branch.
    f.set_f32(kFighter + 0x1FE0, 30.0f);
  }
  std::vector<u8> pushes(u32 function) {
    // The script and the call log are cleared first, so checks made after pushes() see the latest
    // run alone.
    script.clear();
    f.clear_calls();
    run(function, {kFighter});
    return script;
  }
};

// The whole script when the ceiling lies below the jump's reach: the same four leading bytes as
// kFullJump, then the closing byte.
const std::vector<u8> kCeiling{0x80, 0, 0x81, 0, 0x7F};
// Written by the three long jumps when the word at 0x2168 is not zero, whatever the distance to
// the target.
const std::vector<u8> kFullJump{0x80, 0, 0x81, 0, 0x8E, 10, 0x08, 0x8E, 1, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F};

TEST_F(CpuSitScripts, CeilingTestComesFirst) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 top;
    bool fires;
  };
  // y + jump_height = 130.0 (single add).
  const Case cases[] = {{129.9, true}, {130.0, false}, {-1e30, true}, {nan, false}, {130.5, false}};
  for (const u32 fn : {kJumpToPoint, kJumpForward, kJumpToFighter}) {
    for (const Case& c : cases) {
      blast_top = c.top;
      // A nonzero word here makes the three functions share one script when the ceiling does not
      // fire, so a single expected value serves them all.
      f.set_u32(kFighter + 0x2168, 1);
      const std::vector<u8> s = pushes(fn);
      EXPECT_EQ(pushed_before_top, 0u);
      EXPECT_EQ(f.calls_to(kBlastTop).size(), 1u);
      if (c.fires)
        EXPECT_EQ(s, kCeiling) << std::hex << fn << " " << c.top;
      else
        EXPECT_EQ(s, kFullJump) << std::hex << fn << " " << c.top;
    }
  }
  // The single add: 100 + 30.000002 rounds to 130.00000 in single.
  f.set_f32(kFighter + 0x1FE0, 30.000002f);
  // Singles near 130 are about 0.000015 apart, so the sum rounds back to 130 and the test stays
  // false. Adding in double would give 130.000002 and fire it.
  blast_top = 130.0;
  EXPECT_EQ(pushes(kJumpForward), kFullJump);
}

TEST_F(CpuSitScripts, NoCeilingTestForTheHopsAndTheShortHop) {
  // With the ceiling this low, a hop that did test it would take the ceiling branch and fail the
  // byte comparisons below, apart from the check that it was never asked for.
  blast_top = -1e30;
  f.set_u32(kFighter + 0x2168, 0);
  pushes(kHopToFighter);
  pushes(kShortHop);
  EXPECT_TRUE(f.calls_to(kBlastTop).empty());
  EXPECT_EQ(pushes(kShortHop), (std::vector<u8>{0x80, 0, 0x81, 0, 0x07, 0x8E, 1, 0x08, 0x8E, 30, 0x91, 0x50, 0x81,
                                                0x7F, 0x09, 0x8E, 1, 0x0A, 0x81, 0, 0x7F, 0x7F}));
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  EXPECT_EQ(pushes(kHopToFighter), (std::vector<u8>{0x80, 0, 0x81, 0, 0x08, 0x8E, 1, 0x95, 0x7F, 0x07, 0x8E, 1, 0x08,
                                                    0x8E, 5, 0x7F}));
  // Only the top bit is set, so the word must be tested as a whole and against zero.
  f.set_u32(kFighter + 0x2168, 0x80000000);
  EXPECT_EQ(pushes(kHopToFighter), (std::vector<u8>{0x80, 0, 0x81, 0, 0x8E, 10, 0x08, 0x8E, 1, 0x07, 0x8E, 1, 0x08,
                                                    0x8E, 1, 0x7F}));
}

TEST_F(CpuSitScripts, JumpTowardThePointByDistance) {
  const std::vector<u8> aimed{0x08, 0x8E, 1, 0x8F, 0x7F, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F};
  const std::vector<u8> neutral{0x08, 0x80, 0, 0x81, 0, 0x8E, 1, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F};
  struct Case {
    f32 target_x;
    u32 flag;
    std::vector<u8> expected;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The fighter at x 4.
  const Case cases[] = {
      {34.0f, 0, neutral},  {-26.0f, 0, neutral}, {34.000004f, 0, aimed}, {-26.000002f, 0, aimed},
      {1e9f, 0, aimed},     {nan, 0, neutral},    {4.0f, 0, neutral},     {1e9f, 0x100, kFullJump},
  };
  for (const Case& c : cases) {
    f.set_f32(kFighter + 0x1ADC, c.target_x);
    f.set_u32(kFighter + 0x2168, c.flag);
    EXPECT_EQ(pushes(kJumpToPoint), c.expected) << c.target_x << " " << c.flag;
  }
}

TEST_F(CpuSitScripts, JumpForwardAndTowardTheFighter) {
  f.set_u32(kFighter + 0x2168, 0);
  EXPECT_EQ(pushes(kJumpForward), (std::vector<u8>{0x08, 0x8E, 1, 0x91, 0x7F, 0x07, 0x8E, 10, 0x08, 0x8E, 1, 0x7F}));
  EXPECT_EQ(pushes(kJumpToFighter), (std::vector<u8>{0x80, 0, 0x81, 0, 0x08, 0x8E, 1, 0x94, 0x7F, 0x07, 0x8E, 10,
                                                     0x08, 0x8E, 1, 0x7F}));
  // With the word set, the two functions give the same bytes, although their scripts for a zero
  // word start differently.
  f.set_u32(kFighter + 0x2168, 0xFFFFFFFF);
  EXPECT_EQ(pushes(kJumpForward), kFullJump);
  EXPECT_EQ(pushes(kJumpToFighter), kFullJump);
}

TEST_F(CpuSitScripts, StickDownAfterALevelWait) {
  struct Case {
    u32 kind, state;
    u32 level;
    std::vector<u8> wait;
  };
  // Waits fall in steps of two levels: 0 gives 45, 1 and 2 give 30, 3 and 4 give 15, 5 and 6 give
  // 10, 7 and 8 give 5, and 9 gives 1. Outside 0 to 9, negative levels included, no wait is
  // written. Kind 11 waits 1 at whatever level is tried. States 38 and 42 border the special range
  // and behave normally.
  const Case cases[] = {
      {2, 0, 0, {0x8E, 45}},  {2, 0, 1, {0x8E, 30}},   {2, 0, 2, {0x8E, 30}},    {2, 0, 3, {0x8E, 15}},
      {2, 0, 4, {0x8E, 15}},  {2, 0, 5, {0x8E, 10}},   {2, 0, 6, {0x8E, 10}},    {2, 0, 7, {0x8E, 5}},
      {2, 0, 8, {0x8E, 5}},   {2, 0, 9, {0x8E, 1}},    {2, 0, 10, {}},           {2, 0, 0xFFFFFFFF, {}},
      {2, 0, 0x80000000, {}}, {11, 0, 0, {0x8E, 1}},   {11, 0, 10, {0x8E, 1}},   {11, 42, 0xFFFFFFFF, {0x8E, 1}},
      {2, 38, 0, {0x8E, 45}}, {2, 42, 9, {0x8E, 1}},   {0x8000000B, 0, 9, {0x8E, 1}},
  };
  for (const Case& c : cases) {
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u32(kFighter + 0x1A98, c.level);
    // The expected script is assembled from a fixed start, the wait for this case and a fixed end,
    // so a missing wait leaves no gap between the two.
    std::vector<u8> expected{0x80, 0, 0x81, 0};
    expected.insert(expected.end(), c.wait.begin(), c.wait.end());
    expected.insert(expected.end(), {0x81, 0x81, 0x8E, 5, 0x80, 0, 0x81, 0, 0x8E, 1, 0x7F});
    EXPECT_EQ(pushes(kStickDown), expected) << "kind " << c.kind << " state " << c.state << " level " << c.level;
  }
  // In states 39 to 41 only a one-frame wait, whatever the kind.
  for (const u32 kind : {2u, 11u})
    for (const u32 state : {39u, 40u, 41u}) {
      f.set_u32(kFighter + 0x4, kind);
      f.set_u32(kFighter + 0x10, state);
      EXPECT_EQ(pushes(kStickDown), (std::vector<u8>{0x80, 0, 0x81, 0, 0x8E, 1, 0x7F})) << kind << " " << state;
    }
}

TEST_F(CpuSitScripts, ButtonTapByOneDraw) {
  const std::vector<u8> stick{0x80, 0, 0x81, 0x50, 0x8E, 1, 0x81, 0, 0x7F};
  const std::vector<u8> r_tap{0x0A, 0x8E, 1, 0x09, 0x8E, 1, 0x0A, 0x7F};
  const std::vector<u8> a_tap{0x02, 0x8E, 1, 0x01, 0x8E, 1, 0x02, 0x7F};
  const std::vector<u8> y_tap{0x08, 0x8E, 1, 0x07, 0x8E, 1, 0x08, 0x7F};
  // The largest single below v, so each limit is tried on both sides with no representable single
  // left between.
  const auto below = [](f32 v) { return f64(std::nextafter(v, 0.0f)); };
  // The limits are 0.6, 0.8 and 0.9 as singles, and a draw equal to a limit goes to the next
  // script. 0.9f is slightly less than 0.9 in double, so comparing with the double constant would
  // send that draw to a_tap. NaN is below no limit and ends in the last branch.
  const std::pair<f64, std::vector<u8>> cases[] = {
      {-1.0, stick},        {0.0, stick},          {below(0.6f), stick},  {f64(0.6f), r_tap},
      {below(0.8f), r_tap}, {f64(0.8f), a_tap},    {below(0.9f), a_tap},  {f64(0.9f), y_tap},
      {0.99, y_tap},        {std::numeric_limits<f64>::quiet_NaN(), y_tap},
  };
  for (const auto& [r, expected] : cases) {
    randoms = {r};
    next_random = 0;
    EXPECT_EQ(pushes(kButtonTap), expected) << r;
    EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
  }
}

// ---- body measures and the approach distance ---------------------------------

struct Capsule {
  f32 radius;
  f32 ax, ay, bx, by;
};

TEST_F(CpuSitSituation, BodyMeasuresFromTheCapsules) {
  plant_sites(f, kBodyMeasures, {kCapsuleRefresh}, 4);
  struct Case {
    const char* name;
    f32 facing, scale, x, y;
    std::vector<Capsule> capsules;
    f32 front, back, half, height;
  };
  // Each end point is widened by radius times scale, taken relative to the fighter, in a box that
  // starts at the origin. In the last row the radii become 1.5 and 0.75: front is 6.5 + 0.75 - 1 =
  // 6.25, back is 2 + 1.5 + 1 = 4.5, half is 10.75 / 2 = 5.375, and height is 9 + 0.75 - 1 = 8.75.
  const Case cases[] = {
      {"none", 1.0f, 1.0f, 3.0f, 4.0f, {}, 0.0f, 0.0f, 0.0f, 0.0f},
      // All ahead and above: the box still holds the origin.
      {"ahead", 1.0f, 2.0f, 10.0f, 0.0f, {{0.5f, 13.0f, 4.0f, 12.0f, 2.0f}}, 4.0f, 0.0f, 2.0f, 5.0f},
      {"turned", -1.0f, 2.0f, 10.0f, 0.0f, {{0.5f, 13.0f, 4.0f, 12.0f, 2.0f}}, 0.0f, 4.0f, 2.0f, 5.0f},
      {"facing zero counts as turned", 0.0f, 2.0f, 10.0f, 0.0f, {{0.5f, 13.0f, 4.0f, 12.0f, 2.0f}}, 0.0f, 4.0f, 2.0f,
       5.0f},
      {"all behind and below", 1.0f, 1.0f, 0.0f, 10.0f, {{1.0f, -5.0f, 2.0f, -3.0f, 1.0f}}, 0.0f, 6.0f, 3.0f, 0.0f},
      {"two capsules, both ends", 1.0f, 1.5f, 1.0f, 1.0f,
       {{1.0f, -2.0f, 3.0f, 4.0f, 1.0f}, {0.5f, 0.0f, 9.0f, 6.5f, 0.0f}}, 6.25f, 4.5f, 5.375f, 8.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    f.set_f32(kFighter + 0x2C, c.facing);
    f.set_f32(kFighter + 0x38, c.scale);
    f.set_f32(kFighter + 0xB0, c.x);
    f.set_f32(kFighter + 0xB4, c.y);
    f.set_u8(kFighter + 0x119E, u8(c.capsules.size()));
    // The refresh writes the world end points: the port reads them after it.
    for (size_t i = 0; i < c.capsules.size(); ++i) {
      // Capsules lie 0x4C bytes apart from 0x11A0, with the count in the byte at 0x119E. Their end
      // points start at a million, so a measure taken before the refresh would be absurdly large.
      const u32 a = kFighter + 0x11A0 + 0x4C * u32(i);
      f.set_f32(a + 0x1C, c.capsules[i].radius);
      for (const u32 o : {0x28u, 0x2Cu, 0x34u, 0x38u}) f.set_f32(a + o, 1e6f);
    }
    on(kCapsuleRefresh, [&c](rt::Cpu& cpu) {
      const u32 a = cpu.regs.gpr[3];
      // The capsule's index is recovered from the address the port passed; at() throws if it
      // points past the case's list.
      const Capsule& k = c.capsules.at((a - (kFighter + 0x11A0)) / 0x4C);
      rt::write32(cpu, a + 0x28, std::bit_cast<u32>(k.ax));
      rt::write32(cpu, a + 0x2C, std::bit_cast<u32>(k.ay));
      rt::write32(cpu, a + 0x34, std::bit_cast<u32>(k.bx));
      rt::write32(cpu, a + 0x38, std::bit_cast<u32>(k.by));
    });
    f.cpu().regs.gpr[3] = kFighter;
    const u32 entry_r1 = r1();
    const mem::WriteLog log = f.call(kBodyMeasures);
    const auto refreshed = f.calls_to(kCapsuleRefresh);
    ASSERT_EQ(refreshed.size(), c.capsules.size());
    for (size_t i = 0; i < refreshed.size(); ++i) {
      EXPECT_EQ(refreshed[i].arg(3), kFighter + 0x11A0 + 0x4C * u32(i));
      // The stack pointer seen by the stub is the entry value less the 64-byte frame.
      EXPECT_EQ(refreshed[i].sp, entry_r1 - 64);
    }
    EXPECT_EQ(float_at(kFighter + 0x1FE4), c.front);
    EXPECT_EQ(float_at(kFighter + 0x1FE8), c.back);
    EXPECT_EQ(float_at(kFighter + 0x1FEC), c.half);
    EXPECT_EQ(float_at(kFighter + 0x1FF0), c.height);
    EXPECT_LT(first_store(log, kFighter + 0x1FE4), first_store(log, kFighter + 0x1FE8));
    EXPECT_LT(first_store(log, kFighter + 0x1FE8), first_store(log, kFighter + 0x1FEC));
  }
}

// The count byte is read again on each turn of the loop, not once before it. After the first
// refresh lowers it to 1 the loop ends, so front is 2 + 1 = 3; going through all three capsules
// would give 6 + 1 = 7.
TEST_F(CpuSitSituation, BodyMeasuresRereadTheCount) {
  plant_sites(f, kBodyMeasures, {kCapsuleRefresh}, 4);
  f.set_f32(kFighter + 0x2C, 1.0f);
  f.set_f32(kFighter + 0x38, 1.0f);
  f.set_u8(kFighter + 0x119E, 3);
  for (u32 i = 0; i < 3; ++i) {
    const u32 a = kFighter + 0x11A0 + 0x4C * i;
    f.set_f32(a + 0x1C, 1.0f);
    f.set_f32(a + 0x28, 2.0f * f32(i + 1));
    f.set_f32(a + 0x34, 2.0f * f32(i + 1));
  }
  // The first refresh drops the count to 1.
  on(kCapsuleRefresh, [](rt::Cpu& cpu) { rt::write8(cpu, kFighter + 0x119E, 1); });
  run(kBodyMeasures, {kFighter});
  EXPECT_EQ(f.calls_to(kCapsuleRefresh).size(), 1u);
  EXPECT_EQ(float_at(kFighter + 0x1FE4), 3.0f);
}

TEST_F(CpuSitSituation, KindReachRedrawnOnMultiplesOf600) {
  plant_sites(f, kKindReach, {kRandf});
  const f32 r = 0.7f;
  randoms = {r};
  // One minus the cube of the draw, rounded to single at every step. For 0.7 this is about 0.657,
  // which the cases then scale by 9, 18, 4 or nothing according to kind.
  const f64 u = ppc::fsubs(1.0, ppc::fmuls(r, ppc::fmuls(r, r)));
  struct Case {
    u32 kind;
    i32 frame;
    bool draws;
    f32 reach;
  };
  // A new reach is drawn when the frame count divides evenly by 600, which includes zero and
  // negative multiples. On other frames there is no draw and the old 7.0 stays, as 599, 601 and
  // 300 show.
  const Case cases[] = {
      {3, 0, true, single(u * 9.0)},     {5, 600, true, single(u * 9.0)},   {31, -600, true, single(u * 18.0)},
      {11, 1200, true, single(u)},       {2, -1800, true, single(u * 4.0)}, {0, 600, true, single(u * 4.0)},
      {2, 599, false, 7.0f},             {2, 601, false, 7.0f},             {2, -1, false, 7.0f},
      {2, 300, false, 7.0f},             {30, 3000, true, single(u * 4.0)},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x1B04, u32(c.frame));
    f.set_f32(kFighter + 0x1FF4, 7.0f);
    run(kKindReach, {kFighter});
    EXPECT_EQ(f.calls_to(kRandf).size(), c.draws ? 1u : 0u) << c.frame;
    EXPECT_EQ(float_at(kFighter + 0x1FF4), c.reach) << c.kind << " " << c.frame;
  }
}

// ---- floor probe that skips special stage lines ------------------------------

TEST_F(CpuSitSituation, SpecialLineAsksTheStagesInOrder) {
  // The stages are asked in a fixed order and the first claim ends the search. The answer comes
  // back as 1, although the stubs return 0x80000000.
  plant_sites(f, kSpecialLine, {kTremlow, kBramwick, kPelvorn, kDrennic});
  struct Case {
    u32 claimer;  // 0: none
    u32 asked;    // stage tests called
  };
  const Case cases[] = {{0, 4}, {kTremlow, 1}, {kBramwick, 2}, {kPelvorn, 3}, {kDrennic, 4}};
  for (const Case& c : cases) {
    // An id of -1 gets no early exit: all four stages are still asked about it, and it ends up as
    // 0.
    for (const u32 id : {0x2Au, 0xFFFFFFFFu}) {
      f.clear_calls();
      stage_claims.clear();
      if (c.claimer && id != 0xFFFFFFFF) stage_claims[c.claimer] = id;
      const u32 entry_r1 = r1();
      const u32 result = run(kSpecialLine, {id});
      const bool claimed = c.claimer && id != 0xFFFFFFFF;
      EXPECT_EQ(result, claimed ? 1u : 0u) << std::hex << c.claimer << " " << id;
      const std::vector<u32> order{kTremlow, kBramwick, kPelvorn, kDrennic};
      const std::vector<u32> expected(order.begin(), order.begin() + (claimed ? c.asked : 4));
      EXPECT_EQ(targets(), expected);
      for (const auto& call : f.calls()) {
        EXPECT_EQ(call.arg(3), id);
        EXPECT_EQ(call.sp, entry_r1 - 24);
      }
    }
  }
}

TEST_F(CpuSitSituation, FloorProbeReportsNoFloorOnASpecialLine) {
  plant_sites(f, kFloorProbe, {kCheckFloor, kSpecialLine});
  plant_sites(f, kSpecialLine, {kTremlow, kBramwick, kPelvorn, kDrennic});
  const u32 hit = 0x80680100, line = 0x80680000;
  struct Case {
    const char* name;
    // The value kCheckFloor returns for a floor. When the line is not rejected it is passed back
    // unchanged, so 0x1234 is expected and not 1.
    u32 found;
    bool writes_line;
    u32 claimed_by;
    u32 result;
  };
  const Case cases[] = {
      {"nothing found", 0, false, 0, 0},
      {"a floor", 0x1234, true, 0, 0x1234},
      {"a floor on a special line", 0x1234, true, kBramwick, 0},
      {"found without a line written", 7, false, 0, 7},
  };
  // For 7, where no line is written, the stages are asked about the preset -1; none claims it and
  // the floor stands.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    stage_claims.clear();
    if (c.claimed_by) stage_claims[c.claimed_by] = 0x31;
    u32 line_seen = 0, stack_word = 0;
    on(kCheckFloor, [&](rt::Cpu& cpu) {
      line_seen = rt::read32(cpu, cpu.regs.gpr[4]);
      stack_word = rt::read32(cpu, cpu.regs.gpr[1] + 8);
      rt::write32(cpu, cpu.regs.gpr[3], 0x3F800000);
      if (c.writes_line) rt::write32(cpu, cpu.regs.gpr[4], 0x31);
      cpu.regs.gpr[3] = c.found;
    });
    // The line word starts at 0x77 so that the -1 seen by the stub can only have been stored by
    // the probe through the caller's own pointer.
    f.set_u32(line, 0x77);
    const u32 entry_r1 = r1();
    f.set_u32(entry_r1 - 72 + 8, 0xDEADBEEF);
    // These doubles do not fit a single exactly, so the comparison with f64(f32(x)) shows that
    // each coordinate is rounded to single on its way through.
    const f64 args[] = {1.0 / 3.0, -2.0 / 3.0, 1e40, 0.1, 7.000000001};
    for (u32 n = 0; n < 5; ++n) set_fpr(n + 1, args[n]);
    // r10 and the stack word are not passed on from the caller: whatever they held, the probe
    // hands zero to the floor check in both places.
    f.cpu().regs.gpr[10] = 0x99;
    EXPECT_EQ(run(kFloorProbe, {hit, line, 0x33, 0x44, 0x55, 0x66, 0x77}), c.result);
    const testing::StubCall probe = f.calls_to(kCheckFloor).at(0);
    EXPECT_EQ(probe.sp, entry_r1 - 72);
    const u32 expected_args[] = {hit, line, 0x33, 0x44, 0x55, 0x66, 0x77, 0};
    for (u32 n = 0; n < 8; ++n) EXPECT_EQ(probe.arg(n + 3), expected_args[n]) << "r" << n + 3;
    for (u32 n = 0; n < 5; ++n) EXPECT_EQ(probe.farg(n + 1), f64(f32(args[n]))) << "f" << n + 1;
    EXPECT_EQ(line_seen, 0xFFFFFFFFu);
    EXPECT_EQ(stack_word, 0u);
    // The outputs stay, also when the line is rejected.
    EXPECT_EQ(word(hit), 0x3F800000u);
    EXPECT_EQ(word(line), c.writes_line ? 0x31u : 0xFFFFFFFFu);
    const auto asked = f.calls_to(kTremlow);
    EXPECT_EQ(asked.size(), c.found ? 1u : 0u);
    if (!asked.empty()) {
      EXPECT_EQ(asked[0].arg(3), c.writes_line ? 0x31u : 0xFFFFFFFFu);
    }
  }
}

// ---- ally, distance and leave-alone tests -------------------------------------

TEST_F(CpuSitSituation, AlliesBySlotAndTeamRules) {
  plant_sites(f, kIsAlly, {kTeamMode, kFreeForAll});
  u32 team_mode = 0, free_for_all = 0;
  on(kTeamMode, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = team_mode; });
  on(kFreeForAll, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = free_for_all; });
  struct Case {
    const char* name;
    bool null_a, null_b;
    u8 slot_b, team_b;
    u32 team_mode, free_for_all;
    u32 expected;
    std::vector<u32> asked;
  };
  // a: slot 0x85, team 0x80.
  const Case cases[] = {
      {"a null", true, false, 0x85, 0x80, 1, 0, 0, {}},
      {"b null", false, true, 0x85, 0x80, 1, 0, 0, {}},
      {"same slot, other team", false, false, 0x85, 0x01, 0, 1, 1, {}},
      {"team mode, same team", false, false, 0x05, 0x80, 1, 0, 1, {kTeamMode}},
      {"team mode, other team", false, false, 0x05, 0x00, 1, 1, 0, {kTeamMode}},
      {"free for all, same team", false, false, 0x05, 0x80, 0, 1, 0, {kTeamMode, kFreeForAll}},
      {"other rules, same team", false, false, 0x05, 0x80, 0, 0, 1, {kTeamMode, kFreeForAll}},
      {"other rules, other team", false, false, 0x05, 0x81, 0, 0, 0, {kTeamMode, kFreeForAll}},
  };
  const u32 b = kPartner;
  f.set_u8(kFighter + 0xC, 0x85);
  f.set_u8(kFighter + 0x61B, 0x80);
  for (const Case& c : cases) {
    f.clear_calls();
    team_mode = c.team_mode;
    free_for_all = c.free_for_all;
    f.set_u8(b + 0xC, c.slot_b);
    f.set_u8(b + 0x61B, c.team_b);
    EXPECT_EQ(run(kIsAlly, {c.null_a ? 0 : kFighter, c.null_b ? 0 : b}), c.expected) << c.name;
    EXPECT_EQ(targets(), c.asked) << c.name;
  }
  f.clear_calls();
  // A fighter is its own ally through the equal slot, with no rule asked. Two nulls are equal as
  // well but still give 0, so the null test has to come first.
  EXPECT_EQ(run(kIsAlly, {kFighter, kFighter}), 1u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(run(kIsAlly, {0, 0}), 0u);
}

TEST_F(CpuSitSituation, DistanceIsTheGuestsSingleRoot) {
  struct Case {
    f32 ax, ay, bx, by;
  };
  // The second case needs the fused multiply-add. dx squared is about 1 + 2^-11 + 2^-24, halfway
  // between two singles, and dy squared adds about 2^-26. Fused, the sum rounds up; squaring dx
  // separately would round down first and lose the difference.
  const Case cases[] = {{0.0f, 0.0f, 3.0f, -4.0f},     {1.00024414f, 0.0f, 0.0f, 0.00012207f},
                        {12.3f, -7.7f, -45.1f, 19.9f}, {5.0f, 5.0f, 5.0f, 5.0f},
                        {1e20f, 3.0f, -1e20f, 2.0f},   {0.1f, 0.2f, 0.3f, 0.4f}};
  for (const Case& c : cases) {
    for (const bool swapped : {false, true}) {
      // Swaps the arguments while the coordinates stay with their records, so both signs of each
      // difference are tried.
      const u32 a = swapped ? kPartner : kFighter, b = swapped ? kFighter : kPartner;
      f.set_f32(kFighter + 0xB0, c.ax);
      f.set_f32(kFighter + 0xB4, c.ay);
      f.set_f32(kPartner + 0xB0, c.bx);
      f.set_f32(kPartner + 0xB4, c.by);
      const f64 ax = swapped ? c.bx : c.ax, ay = swapped ? c.by : c.ay;
      const f64 bx = swapped ? c.ax : c.bx, by = swapped ? c.ay : c.by;
      const f64 dx = ppc::fsubs(ax, bx), dy = ppc::fsubs(ay, by);
      const f64 expected = guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
      // The upper half holds 42 beforehand and must still hold it afterwards, since only ps0 is
      // expected to change.
      f.cpu().regs.fpr[1] = {-9.0, 42.0};
      run(kDistance, {a, b});
      // Compared as raw bits, which also tells the two zeros apart and stays strict down to the
      // last bit.
      EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(expected))
          << c.ax << " " << c.bx << " " << swapped;
      EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 42.0);
    }
  }
  f.set_f32(kPartner + 0xB0, 12.3f);
  f.set_f32(kPartner + 0xB4, -7.7f);
  f.set_f32(kFighter + 0xB0, 12.3f);
  f.set_f32(kFighter + 0xB4, -7.7f);
  run(kDistance, {kFighter, kPartner});
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.0);
}

TEST_F(CpuSitSituation, IgnoredWhileMarked) {
  plant_sites(f, kIgnoreNow, {kCanIgnore, kIgnoreMode});
  u32 can = 1, mode = 0;
  on(kCanIgnore, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = can; });
  on(kIgnoreMode, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
  struct Case {
    u32 can, mode;
    i32 frame;
    u32 expected;
  };
  // Mode 2 always answers 1 once ignoring is possible. Mode 1 answers 1 in the second half of a
  // 240-frame cycle, when the signed remainder exceeds 120: 121 and 239 do, 120 and 240 do not,
  // and 361 leaves 121. Negative counts leave a negative remainder and so answer 0. The other
  // modes answer 0.
  const Case cases[] = {
      {0, 2, 0, 0},    {0x100, 2, 0, 1}, {1, 2, 5, 1},      {1, 1, 0, 0},     {1, 1, 120, 0},  {1, 1, 121, 1},
      {1, 1, 239, 1},  {1, 1, 240, 0},   {1, 1, 361, 1},    {1, 1, -1, 0},    {1, 1, -121, 0}, {1, 1, -239, 0},
      {1, 0, 200, 0},  {1, 3, 200, 0},   {1, 0xFF, 200, 0},
  };
  // The gobj's own record is the one whose count is read.
  f.set_u32(kPartnerGObj + 0x2C, kPartner);
  for (const Case& c : cases) {
    f.clear_calls();
    can = c.can;
    mode = c.mode;
    f.set_u32(kPartner + 0x1B04, u32(c.frame));
    // The plain fighter's count would answer 1 in mode 1, so reading it instead of the partner's
    // count breaks the rows that expect 0.
    f.set_u32(kFighter + 0x1B04, 200);
    EXPECT_EQ(run(kIgnoreNow, {kPartnerGObj}), c.expected) << c.can << " " << c.mode << " " << c.frame;
    EXPECT_EQ(f.calls_to(kCanIgnore).at(0).arg(3), kPartnerGObj);
    const auto modes = f.calls_to(kIgnoreMode);
    // When ignoring is not possible, the mode is not even asked for.
    ASSERT_EQ(modes.size(), c.can ? 1u : 0u);
    if (!modes.empty()) {
      EXPECT_EQ(modes[0].arg(3), kPartnerGObj);
    }
  }
}

TEST_F(CpuSitSituation, LeftAloneAndTheFlagWord) {
  struct Case {
    const char* name;
    u8 b2219, b221f;
    u32 w2164, w2168, w2338;
    u32 expected;
  };
  // Bit 0x40 of the first byte or a nonzero word at 0x2164 settles it. So does a nonzero word at
  // 0x2168 together with a zero word at 0x2338. In the remaining cases bit 0x10 of the second byte
  // decides, and 0xEF shows that its other bits have no say.
  const Case cases[] = {
      {"bit 0x40", 0x40, 0x00, 0, 0, 0, 1},
      {"no bit 0x40 among the others", 0xBF, 0x00, 0, 0, 0, 0},
      {"word 2164", 0x00, 0x00, 0x80000000, 0, 0, 1},
      {"word 2168 zero, skip bit", 0x00, 0x10, 0, 0, 0, 1},
      {"word 2168 zero, other bits", 0x00, 0xEF, 0, 0, 0, 0},
      {"word 2338 set, skip bit", 0x00, 0x10, 0, 1, 5, 1},
      {"word 2338 set, other bits", 0x00, 0xEF, 0, 1, 5, 0},
      {"word 2338 zero", 0x00, 0x00, 0, 0x100, 0, 1},
      {"word 2338 zero, skip bit", 0x00, 0xFF, 0, 0x100, 0, 1},
  };
  for (const Case& c : cases) {
    f.set_u8(kFighter + 0x2219, c.b2219);
    f.set_u8(kFighter + 0x221F, c.b221f);
    f.set_u32(kFighter + 0x2164, c.w2164);
    f.set_u32(kFighter + 0x2168, c.w2168);
    f.set_u32(kFighter + 0x2338, c.w2338);
    EXPECT_EQ(run(kLeaveAlone, {kFighter}), c.expected) << c.name;
  }
  // The result is reduced to 0 or 1, so 0x100 and 0x80000000 come back as 1 and not as the stored
  // word.
  for (const auto& [w, expected] : {std::pair{0u, 0u}, {1u, 1u}, {0x80000000u, 1u}, {0x100u, 1u}}) {
    f.set_u32(kFighter + 0x2168, w);
    EXPECT_EQ(run(kFlagWord, {kFighter}), expected) << w;
  }
}

}  // namespace
}  // namespace korv::game::cpu_situation_spawn_and_scripts
