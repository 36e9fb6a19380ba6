// The shared single-player match logic in lockstep against guest code written
// from its steps at its guest addresses, in both floating-point modes: the
// match set-up over its paths (the queue's stack words, the entries, the
// match kind), the boss battle proc over its states (the half-stamina compare in single
// precision, the timed actions and their call sites) and its match-start
// callback, the second boss's record (the first boss's ratios stored as the callee left
// them, the bit and halfword writes), the flash stage's two values, the push
// stage's sign-extended kind, the adventure match's loads, the run record's reset, the scene's enter data
// with its unbounded table index, the costume pick's modulo and call site,
// the bookkeeping after a match over its outcomes, the continue screen's exit,
// a won run's records in
// each mode, and the random kind from the shuffled pool.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// The guest side of each comparison. The test fixture's constructor loads it into the bench, and
// the tests then name its functions by guest address.
const korv::testing::GuestCode& guest_code_gm_sp_match_lockstep();

namespace korv::game::gm_sp_match_lockstep_test {
namespace gm_sp_match_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// Only some of the functions under test have names here; the other tests pass the address to
// check() as a literal.
constexpr u32 fn_8017C0C8 = 0x8017C0C8, fn_8017C7A0 = 0x8017C7A0, fn_8017C7EC = 0x8017C7EC,
              gm_8017CD94 = 0x8017CD94;
// kStamina is the word at kBoss + 12, so the second boss's record test and the battle test set the
// same guest word under two names.
constexpr u32 kStamina = 0x804706CC, kRun = 0x80472CB0, kController = 0x80640000, kCostumeFn = 0x80700300;
// Slot 0 is the attack ratio and slot 1, eight bytes on, the defense ratio. They stay apart from
// the numbered answers because those are 32-bit words and these need all 64 bits.
constexpr u32 kFloatAnswers = 0x80B4E000;  // f1 of the two ratio getters, as doubles
constexpr u32 kLevel = 1, kType = 2, kGround = 3, kRecord = 4, kScene = 5, kPush = 6, kCount = 7, kPick = 8, kSceneCount = 9;
constexpr u32 kU = 10, kV = 11, kW = 12, kX = 13, kController2 = 14, kVastrum = 15, kSecond = 16, kAgrees = 17,
              kKept = 18, kNametag = 19, kPad = 20, kMarkA = 21, kMarkB = 22, kMode = 23, kSceneIndex = 24,
              kGObj = 25, kDifficulty = 26, kBossStamina = 27,
              kPlace = 28, kSeen = 29, kBestByte = 30, kTop = 31, kAdventure = 32,
              kChallenger = 33, kModeIndex = 34, kKeeps = 35,
              kItemSetting = 36, kLevelCb = 37, kTypeCb = 38, kAllyCb = 39, kPlaced = 40, kStageAnswer = 41,
              kGroundAnswer = 42;
constexpr u32 kExit = 0x80620000, kDbLevel = 0x804D4A08, kStart = 0x80600000, kOpponents = 0x80610000;
// Word order in memory is state, count, timer, stamina. BattleCase lists the timer before the
// count, so copy by name and not by position.
constexpr u32 kBoss = 0x804706C0;

// Fills the whole 36-byte (0x24) player entry with 0x90 to 0xB3. Each byte is distinct and
// nonzero, so a field that the set-up leaves alone, or writes before this call instead of after
// it, differs in the memory comparison.
void defaults(rt::Cpu& c) {
  const u32 e = c.regs.gpr[3];
  lk::stand_in<0x8016795C, 1>(c);
  for (u32 b = 0; b < 36; ++b) rt::write8(c, e + b, u8(0x90 + b));
}
// Slot 2's and slot 1's stamina from two words.
constexpr u32 kHp = 0x80B4E100;
// Any slot other than 2 gets the second word, so a port that asks for the wrong slot is noticed
// only if the two words differ or the logged argument does.
void remaining_hp(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[3];
  lk::stand_in<0x800345A4, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kHp + (slot == 2 ? 0 : 4));
}
void saturating_add(rt::Cpu& c) {
  // Summed in 64 bits so that the carry is kept: 0xFFFFFF00 + 0x200 is 0x100000100, which is
  // answered as 0xFFFFFFFF. A 32-bit sum would wrap to 0x100 and pass the test below.
  const u64 sum = u64(c.regs.gpr[3]) + c.regs.gpr[4];
  lk::stand_in<0x8000AEC8, 2>(c);
  c.regs.gpr[3] = sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : u32(sum);
}
// The draws in turn from a list in guest memory; the unlocked kinds by a
// byte per kind.
constexpr u32 kDraws = 0x80B4E200, kUnlocked = 0x80B4E300, kPool = 0x803D79F0;
// The word at kDraws counts the draws taken, and the values follow from kDraws + 4, one byte each.
// The bound in r3 is not applied, so a case has to list values that suit the pool. The counter is
// kept in guest memory and not in a C++ variable, which makes it part of the state that the
// lockstep run compares.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kDraws);
  rt::write32(c, kDraws, n + 1);
  c.regs.gpr[3] = rt::read8(c, kDraws + 4 + n);
}
// The mask keeps the index inside the 256-byte table, which runs right up to kQueueWords at
// 0x80B4E400. A kind with junk above its low byte therefore reads the same entry as the plain
// kind; the difference can show only in the logged argument.
void unlocked(rt::Cpu& c) {
  const u32 kind = c.regs.gpr[3];
  lk::stand_in<0x80164840, 1>(c);
  c.regs.gpr[3] = rt::read8(c, kUnlocked + (kind & 0xFF));
}
// 32 bits are enough for the sum of two bytes: 255 + 1 gives 256, which is answered as 255.
void saturating_byte_add(rt::Cpu& c) {
  const u32 sum = c.regs.gpr[3] + c.regs.gpr[4];
  lk::stand_in<0x8000AF74, 2>(c);
  c.regs.gpr[3] = sum > 255 ? 255 : sum;
}
// The queue's set-up keeps its nine stack words and both ratios where the
// memory comparison sees them.
constexpr u32 kQueueWords = 0x80B4E400;
void queue(rt::Cpu& c) {
  for (u32 i = 0; i < 9; ++i) rt::write32(c, kQueueWords + 4 * i, rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
  rt::write32(c, kQueueWords + 36, c.regs.gpr[9]);
  rt::write32(c, kQueueWords + 40, c.regs.gpr[10]);
  rt::write64(c, kQueueWords + 48, std::bit_cast<u64>(c.regs.fpr[2].ps0));
  lk::stand_in<0x8016A22C, 6, 0, 1>(c);
}
// Gives each slot its own address, 0x80A00200 for slot 2, so a mix-up of slots shows in the calls
// that are handed the entity.
void entity(rt::Cpu& c) {
  const u32 slot = c.regs.gpr[3];
  lk::stand_in<0x80034110, 1>(c);
  c.regs.gpr[3] = 0x80A00000 + 0x100 * slot;
}
// Answers a ratio in both halves of f1. The bits are read as a full double, so 0.1 arrives
// unrounded and any narrowing to single is left to the code under test.
template <u32 Target, u32 Slot>
void ratio(rt::Cpu& c) {
  lk::stand_in<Target, 1>(c);
  const f64 x = std::bit_cast<f64>(rt::read64(c, kFloatAnswers + 8 * Slot));
  c.regs.fpr[1] = {x, x};
}

struct SpMatchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  SpMatchLockstep() {
    bench.load(guest_code_gm_sp_match_lockstep());
    bench.register_unit("vantor/gm/gm_17C0");
    bench.register_port(0x8016795C, defaults, rk::none);
    bench.register_port(0x80033548, lk::stand_in<0x80033548, 1, kLevel>, rk::r3);
    bench.register_port(0x80033670, lk::stand_in<0x80033670, 1, kType>, rk::r3);
    bench.register_port(0x800338F4, ratio<0x800338F4, 0>, rk::f1);
    bench.register_port(0x80033884, ratio<0x80033884, 1>, rk::f1);
    bench.register_port(0x8016EDDC, lk::stand_in<0x8016EDDC, 2>, rk::r3);
    bench.register_port(0x8002063C, lk::stand_in<0x8002063C, 1>, rk::none);
    bench.register_port(0x801C1DAC, lk::stand_in<0x801C1DAC, 0, kGround>, rk::r3);
    bench.register_port(0x8016B350, lk::stand_in<0x8016B350, 1>, rk::none);
    bench.register_port(0x8017DF28, lk::stand_in<0x8017DF28, 0, kRecord>, rk::r3);
    bench.register_port(0x8016AE44, lk::stand_in<0x8016AE44, 0, kScene>, rk::r3);
    bench.register_port(0x80219230, lk::stand_in<0x80219230, 1, kPush>, rk::r3);
    bench.register_port(0x80169238, lk::stand_in<0x80169238, 1, kCount>, rk::r3);
    // Registered at the address that tests store in the record's callback word at +84, so a call
    // through that pointer lands here.
    bench.register_port(kCostumeFn, lk::stand_in<kCostumeFn, 3, kPick>, rk::r3);
    bench.register_port(0x8000C160, lk::stand_in<0x8000C160, 2>, rk::none);
    bench.register_port(0x801623D8, lk::stand_in<0x801623D8, 0, kSceneCount>, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The boss battle proc's callees.
  void register_battle() {
    // These four getters supply u, v, w and x of a BattleCase, in that order.
    bench.register_port(0x8015C74C, lk::stand_in<0x8015C74C, 0, kU>, rk::r3);
    bench.register_port(0x8015C7EC, lk::stand_in<0x8015C7EC, 0, kV>, rk::r3);
    bench.register_port(0x8015C88C, lk::stand_in<0x8015C88C, 0, kW>, rk::r3);
    bench.register_port(0x8015C9CC, lk::stand_in<0x8015C9CC, 0, kX>, rk::r3);
    bench.register_port(0x8016AE38, lk::stand_in<0x8016AE38, 0, kController2>, rk::r3);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x8015C270, lk::stand_in<0x8015C270, 0, kVastrum>, rk::r3);
    bench.register_port(0x8015C2A8, lk::stand_in<0x8015C2A8, 0, kSecond>, rk::r3);
    bench.register_port(0x8017EDDC, lk::stand_in<0x8017EDDC, 0, kAgrees>, rk::r3);
    // Slots 1 and 2 need different answers within one frame, which a single answer slot cannot
    // give.
    bench.register_port(0x800345A4, remaining_hp, rk::r3);
    bench.register_port(0x80034110, entity, rk::r3);
    bench.register_port(0x80087C58, lk::stand_in<0x80087C58, 1, kKept>, rk::r3);
    bench.register_port(0x8003556C, lk::stand_in<0x8003556C, 1, kNametag>, rk::r3);
    bench.register_port(0x8003345C, lk::stand_in<0x8003345C, 1, kPad>, rk::r3);
    bench.register_port(0x8016B274, lk::stand_in<0x8016B274, 0, 0, 1>, rk::none);
    // Callees without arguments or results can share one instantiation; the address they are
    // registered under tells them apart.
    for (const u32 a : {0x80086824u, 0x800868A4u, 0x8015CC14u, 0x800236DCu, 0x8015CB7Cu, 0x80028B90u, 0x8016B328u,
                        0x80028B6Cu})
      bench.register_port(a, lk::stand_in<0, 0>, rk::none);
    bench.register_port(0x80225074, lk::stand_in<0x80225074, 1>, rk::none);
    bench.register_port(0x8015CA6C, lk::stand_in<0x8015CA6C, 1>, rk::none);
    bench.register_port(0x80034824, lk::stand_in<0x80034824, 2>, rk::none);
    bench.register_port(0x800347A0, lk::stand_in<0x800347A0, 2>, rk::none);
    bench.register_port(0x80087C64, lk::stand_in<0x80087C64, 2>, rk::none);
    bench.register_port(0x8015CB9C, lk::stand_in<0x8015CB9C, 1>, rk::none);
    bench.register_port(0x801A4634, lk::stand_in<0x801A4634, 1>, rk::none);
    bench.register_port(0x8002438C, lk::stand_in<0x8002438C, 1>, rk::none);
    bench.register_port(0x801A4674, lk::stand_in<0x801A4674, 1>, rk::none);
    bench.register_port(0x80031790, lk::stand_in<0x80031790, 1>, rk::none);
    bench.register_port(0x80036844, lk::stand_in<0x80036844, 2>, rk::none);
    bench.register_port(0x80020688, lk::stand_in<0x80020688, 1>, rk::none);
    bench.register_port(0x800205F0, lk::stand_in<0x800205F0, 1>, rk::none);
    bench.register_port(0x8016B33C, lk::stand_in<0x8016B33C, 1>, rk::none);
    bench.register_port(0x80167858, lk::stand_in<0x80167858, 4>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
  }
  // Clears the call log first, so that a comparison covers the calls of this run alone. In a loop
  // over frames this happens once per frame.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(SpMatchLockstep, TheSecondBossRecord) {
  struct Case {
    std::string what;
    u32 stamina, level, type;
    f64 attack, defense;
  };
  // The level and type answers carry bits above the low byte, as in 0x1FE, to show where a value
  // is narrowed. 1e40 is above the largest single (about 3.4e38) and 1e-50 below the smallest
  // (about 1.4e-45), so the last case compares the bits that the store makes of doubles that do
  // not fit.
  const std::vector<Case> cases = {
      {"plain", 300, 9, 2, 1.0, 0.5},
      {"wide answers", 0x12345, 0x1FE, 0xFFFFFF05, 0.1, -3.3},  // doubles stored as singles by the store
      {"out of range", 0xFFFF8000, 0x80, 0x7F, 1e40, 1e-50},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Inputs are written again for each case and mode, since the run before may have changed them.
    rt::write32(cpu(), kStamina, k.stamina);
    lk::set_answer(cpu(), kLevel, k.level);
    lk::set_answer(cpu(), kType, k.type);
    rt::write64(cpu(), kFloatAnswers, std::bit_cast<u64>(k.attack));
    rt::write64(cpu(), kFloatAnswers + 8, std::bit_cast<u64>(k.defense));
    check(k.what, fn_8017C0C8, {});
  });
}

TEST_F(SpMatchLockstep, TheStageCallbacks) {
  struct Case {
    std::string what;
    u32 ground;
    u8 kind;
  };
  // The ground answers are zero, positive and negative, which separates a test for nonzero from a
  // test for greater than zero. The kinds lie on both sides of the byte's sign bit: 0x85 is -123
  // when sign-extended, 0x7F stays 127.
  const std::vector<Case> cases = {{"no ground", 0, 0x21}, {"ground", 1, 0x85}, {"negative ground", 0x80000000, 0x7F}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kGround, k.ground);
    check(k.what + ", flash", fn_8017C7A0, {});
    lk::set_answer(cpu(), kRecord, kRun);
    lk::set_answer(cpu(), kScene, kController);
    // The low byte equals the record's kind and the upper half is junk. For 0x85 the answer is
    // 0xCAFE0085 while the sign-extended kind is 0xFFFFFF85, so a port that narrows or extends a
    // value differently from the guest code can be told apart.
    lk::set_answer(cpu(), kPush, 0xCAFE0000 + k.kind);
    rt::write8(cpu(), kRun, k.kind);
    check(k.what + ", push", fn_8017C7EC, {});
  });
}

TEST_F(SpMatchLockstep, TheCostumePick) {
  struct Case {
    std::string what;
    u32 count, word, pick;
    u8 difficulty;
  };
  // Width matters to the remainder: as bytes, 0x1FE and 0x305 give 254 mod 5 = 4, as words 510 mod
  // 773 = 510. The count 0x300 has a zero low byte, which would be a zero divisor; the PowerPC
  // divide does not trap on that, but a C++ division must not reach it. The low bits set in
  // kCostumeFn | 3 are ignored by a branch through the count register, so the call still has to
  // reach kCostumeFn.
  const std::vector<Case> cases = {
      {"modulo", 0x305, kCostumeFn | 3, 0x1FE, 4},
      {"no costumes", 0x300, kCostumeFn, 0x07, 0x84},
      {"one costume", 0x101, kCostumeFn, 0xFF, 0},
      {"255 costumes", 0xFF, kCostumeFn, 0xFE, 2},
      {"no callback", 0x305, 0, 0x07, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kCount, k.count);
    lk::set_answer(cpu(), kPick, k.pick);
    rt::write32(cpu(), kRun + 84, k.word);
    rt::write8(cpu(), kRun + 2, k.difficulty);
    // The three arguments after the record have bits above their low bytes (0x11, 0x05 and 0xFF),
    // so a missing or an extra mask changes what is passed on.
    check(k.what, gm_8017CD94, {kRun, 0x1211, 0x305, 0x4FF});
  });
}

TEST_F(SpMatchLockstep, TheRecordResetAndTheScenesEnterData) {
  struct Case {
    std::string what;
    u32 mode;
    u8 kind, difficulty;
  };
  // The modes 0x100 and 0xFF02 have the low bytes 0 and 2, so indexing with the full word would
  // read far from the table.
  const std::vector<Case> cases = {
      {"adventure", 0x100, 0x21, 4},
      {"classic", 1, 0x85, 0},
      {"all-star", 0xFF02, 0x7F, 3},
      {"past the table", 3, 0xFF, 4},
  };
  // Distinct bytes from 0xE0 to 0xF3, so the value fetched shows which index was used. They are
  // written once, before the loop, and serve every case.
  for (u32 b = 0; b < 20; ++b) rt::write8(cpu(), 0x803B7C08 + b, u8(0xE0 + b));
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    check(k.what + ", reset", 0x8017C984, {kRun});
    // These fields must be written after the reset has run, because the reset works on the same
    // record.
    rt::write8(cpu(), kRun + 0, k.kind);
    rt::write8(cpu(), kRun + 2, k.difficulty);
    rt::write8(cpu(), kRun + 3, 0x83);
    rt::write8(cpu(), kRun + 4, 0x94);
    rt::write32(cpu(), kRun + 24, 0x0BADF00D);
    // The low halfword 0x8123 has its top bit set, so sign extension, zero extension and no
    // narrowing give three different values.
    lk::set_answer(cpu(), kSceneCount, 0xABCD8123);
    check(k.what + ", enter data", 0x8017C9A8, {kController, kRun, k.mode});
  });
}

// One starting state of the boss battle and the answers its callees give. hp2 goes to slot 2 and
// hp1 to the other slot, `agrees` answers 0x8017EDDC, and `frames` says how many times the proc
// runs in a row from that state.
struct BattleCase {
  std::string what;
  // Stamina is unsigned here only so that patterns such as 0xFFFFFFFE can be written plainly. As a
  // signed word that one is -2, with half at -1, and the hit points of 1 lie above it; read as
  // unsigned, half would be about two billion.
  u32 state, timer, ko, stamina;
  i32 hp2, hp1;
  u32 vastrum, second, agrees;
  i32 u, v, w, x;
  u32 frames;
};

TEST_F(SpMatchLockstep, TheBossBattleProcOverItsStates) {
  register_battle();
  // The half-stamina cases sit next to the limit. Half of 301 is 150.5, so 150 is below and 151
  // above. In single precision 16777219 rounds to 16777220, with half at 8388610: hit points of
  // 8388610 are then equal to half, though the exact half is 8388609.5. Likewise 0x7FFFFFFF rounds
  // to 2147483648, and 1073741825 rounds to its half, 1073741824. Integer or double arithmetic
  // would decide these cases differently.
  const std::vector<BattleCase> cases = {
      {"first entrance", 0, 0, 1, 300, 100, 100, 1, 0, 0, 2, 3, 1, 2, 3},
      {"entrance over", 0, 1, 1, 300, 100, 100, 0, 0, 0, 2, 3, 1, 2, 2},
      {"one boss out", 3, 4, 1, 300, -1, 100, 0, 0, 1, 2, 3, 1, 2, 1},
      {"half of an odd stamina", 3, 4, 1, 301, 150, 100, 0, 0, 1, 2, 3, 1, 2, 1},
      {"above half", 3, 4, 1, 301, 151, 100, 0, 0, 1, 2, 3, 1, 2, 1},
      {"half, run disagrees", 3, 4, 1, 300, 150, 100, 0, 0, 0, 2, 3, 1, 2, 1},
      {"half in single precision", 3, 4, 1, 16777219, 8388610, 100, 0, 0, 1, 2, 3, 1, 2, 1},
      {"past half in single precision", 3, 4, 1, 16777219, 8388611, 100, 0, 0, 1, 2, 3, 1, 2, 1},
      {"largest stamina", 3, 4, 1, 0x7FFFFFFF, 1073741825, 100, 0, 0, 1, 2, 3, 1, 2, 1},
      {"negative stamina", 3, 4, 1, 0xFFFFFFFE, 1, 100, 0, 0, 1, 2, 3, 1, 2, 1},
      {"second entrance", 1, 0, 1, 0x12345, 100, 100, 0, 1, 0, 2, 3, 1, 2, 3},
      {"second boss in", 1, 2, 1, 300, 100, 100, 0, 0, 0, 2, 3, 1, 2, 2},
      {"two bosses", 4, 5, 1, 300, 100, 100, 0, 0, 0, 2, 3, 1, 2, 1},
      {"first of two out", 4, 5, 1, 300, 0, 100, 0, 0, 0, 2, 3, 1, 2, 8},
      {"second of two out", 4, 5, 1, 300, 100, -5, 0, 0, 0, 2, 3, 1, 2, 8},
      {"both out", 4, 5, 2, 300, 0, 0, 0, 0, 0, 2, 3, 1, 2, 8},
      {"last boss", 5, 5, 1, 300, 0, 7, 0, 0, 0, 2, 3, 1, 2, 2},
      {"finish", 7, 0, 1, 300, 0, 0, 0, 0, 0, 2, 3, 1, 2, 8},
      {"finish, u is H", 7, 0, 2, 300, 0, 0, 0, 0, 0, 4, 3, 0, 2, 8},
      {"finish, long", 7, 28, 5, 300, 0, 0, 0, 0, 0, 2, 3, 60, 5, 36},
      {"finish, missing data", 7, 0, 1, 300, 0, 0, 0, 0, 0, -1, -1, -1, -1, 2},
      {"no such state", 9, 0, 1, 300, 0, 0, 0, 0, 0, 2, 3, 1, 2, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const BattleCase& k) {
    rt::write32(cpu(), kBoss + 0, k.state);
    rt::write32(cpu(), kBoss + 4, k.ko);
    rt::write32(cpu(), kBoss + 8, k.timer);
    rt::write32(cpu(), kBoss + 12, k.stamina);
    rt::write32(cpu(), kHp, u32(k.hp2));
    rt::write32(cpu(), kHp + 4, u32(k.hp1));
    rt::write8(cpu(), kController + 5, 0x33);
    // All bits are set in both bytes, so bits that get cleared show up in the comparison.
    rt::write8(cpu(), kController + 0x24C8, 0xFF);
    rt::write8(cpu(), kController + 0x24CA, 0xFF);
    const std::pair<u32, u32> answers[] = {{kU, u32(k.u)},         {kV, u32(k.v)},        {kW, u32(k.w)},
                                           {kX, u32(k.x)},         {kController2, kController},
                                           {kVastrum, k.vastrum},  {kSecond, k.second},   {kAgrees, k.agrees},
                                           {kKept, 0x8F0F0000},    {kNametag, 0x1286},    {kPad, 3},
                                           {kLevel, 0x1FE},        {kType, 0x305}};
    // Set once per case and not per frame, so the callees answer alike through the whole run.
    for (const auto& [slot, value] : answers) lk::set_answer(cpu(), slot, value);
    rt::write64(cpu(), kFloatAnswers, std::bit_cast<u64>(1.5));
    rt::write64(cpu(), kFloatAnswers + 8, std::bit_cast<u64>(0.75));
    // The state is not written again between frames: each frame goes on from what the one before
    // left in guest memory. This is how a case passes from one state to the next, and why the
    // order of frames matters when one of them fails.
    for (u32 n = 0; n < k.frames; ++n) check(k.what + ", frame " + std::to_string(n), 0x8017C1A4, {0x80900000});
  });
}

TEST_F(SpMatchLockstep, TheBossMatchStartCallback) {
  bench.register_port(0x803901F0, lk::stand_in<0x803901F0, 3, kGObj>, rk::r3);
  bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::none);
  bench.register_port(0x8017E068, lk::stand_in<0x8017E068, 0, kDifficulty>, rk::r3);
  bench.register_port(0x8015C530, lk::stand_in<0x8015C530, 1, kBossStamina>, rk::r3);
  bench.register_port(0x80034524, lk::stand_in<0x80034524, 2>, rk::none);
  bench.register_port(0x80087508, lk::stand_in<0x80087508, 2>, rk::none);
  struct Case {
    std::string what;
    u32 difficulty, stamina;
  };
  // 0xFFFFFFFF is -1 as a signed difficulty, and 0x80000001 is a stamina with the sign bit set.
  const std::vector<Case> cases = {{"plain", 2, 300}, {"no run", 0xFFFFFFFF, 0x80000001}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Each of the six words gets its own nonzero value, so a word that the callback clears can be
    // told from one that it leaves alone.
    for (u32 w = 0; w < 6; ++w) rt::write32(cpu(), kBoss + 4 * w, 0xDEAD0000 + w);
    lk::set_answer(cpu(), kGObj, 0x80812340);
    lk::set_answer(cpu(), kDifficulty, k.difficulty);
    lk::set_answer(cpu(), kBossStamina, k.stamina);
    check(k.what, 0x8017C71C, {});
  });
}

TEST_F(SpMatchLockstep, TheRandomKindFromThePool) {
  bench.register_port(0x80380580, randi, rk::r3);
  bench.register_port(0x80164840, unlocked, rk::r3);
  struct Case {
    std::string what;
    std::vector<u8> pool, draws, locked, avoid4, avoid3;
  };
  // Each case has as many draws as its pool has kinds before the 33. In "found", 3 and 5 are on
  // the avoid lists and 8 is locked, which leaves 12. In "all excluded" 0x44 is avoided as well,
  // and nothing is left. In "empty pool" the 33 comes first, so the 4 and 5 behind it must not be
  // picked. In "high kinds" only 0xFF is left, a byte that would be -1 if sign-extended.
  const std::vector<Case> cases = {
      {"found", {3, 5, 8, 12, 33}, {3, 0, 2, 1}, {8}, {0x40, 0x41, 0x42, 5}, {0x43, 3, 0x44}},
      {"all excluded", {5, 3, 8, 0x44, 33}, {3, 3, 3, 3}, {8}, {0x40, 0x41, 0x42, 5}, {0x43, 3, 0x44}},
      {"empty pool", {33, 4, 5}, {}, {}, {33, 33, 33, 33}, {33, 33, 33}},
      {"high kinds", {0x90, 0xFF, 0x80, 33}, {2, 2, 0}, {0x90}, {0x80, 33, 33, 33}, {33, 33, 33}},
      {"one kind", {6, 33}, {0}, {}, {33, 33, 33, 33}, {33, 33, 33}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The pool is written again for each case because shuffling changes its order in place. Bytes
    // beyond a shorter pool stay from the case before, and only the 33 keeps them out.
    for (u32 i = 0; i < k.pool.size(); ++i) rt::write8(cpu(), kPool + i, k.pool[i]);
    // Without this reset the draws would go on from where the last run stopped.
    rt::write32(cpu(), kDraws, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write8(cpu(), kDraws + 4 + i, k.draws[i]);
    // Unlocks all 256 kinds first, so that a kind locked by the case before does not stay locked.
    for (u32 kind = 0; kind < 256; ++kind) rt::write8(cpu(), kUnlocked + kind, 1);
    for (const u8 kind : k.locked) rt::write8(cpu(), kUnlocked + kind, 0);
    for (u32 i = 0; i < 4; ++i) rt::write8(cpu(), kController + i, k.avoid4[i]);
    for (u32 i = 0; i < 3; ++i) rt::write8(cpu(), kController + 0x10 + i, k.avoid3[i]);
    check(k.what, 0x8017D9C0, {kController, kController + 0x10});
  });
}

TEST_F(SpMatchLockstep, AWonRunsRecords) {
  bench.register_port(0x80164024, lk::stand_in<0x80164024, 1, kPlace>, rk::r3);
  bench.register_port(0x80164430, lk::stand_in<0x80164430, 1, kSeen>, rk::r3);
  // The record getters come in threes, 0x128 bytes apart, one for each of the three modes. They
  // can share an answer slot because a case runs in one mode.
  for (const u32 a : {0x8015D3E4u, 0x8015D2BCu, 0x8015D194u})
    bench.register_port(a, lk::stand_in<0, 1, kBestByte>, rk::r3);
  for (const u32 a : {0x8015D3FCu, 0x8015D2D4u, 0x8015D1ACu}) bench.register_port(a, lk::stand_in<0, 1, kTop>, rk::r3);
  for (const u32 a : {0x8015D384u, 0x8015D25Cu, 0x8015D134u, 0x80164504u, 0x801A42E8u})
    bench.register_port(a, lk::stand_in<0, 1>, rk::none);
  for (const u32 a : {0x8015D418u, 0x8015D2F0u, 0x8015D1C8u, 0x80162FF4u, 0x80162DF8u, 0x80162BFCu})
    bench.register_port(a, lk::stand_in<0, 2>, rk::none);
  for (const u32 a : {0x801C5A60u, 0x8001C550u, 0x8001CE00u, 0x801A42D4u})
    bench.register_port(a, lk::stand_in<0, 0>, rk::none);
  bench.register_port(0x8001D164, lk::stand_in<0x8001D164, 1>, rk::none);
  struct Case {
    std::string what;
    u32 mode, seen, top;
    u8 difficulty, best, stocks;
  };
  // Low bytes pick the mode: 0x117 is 23 (all-star) and 0x315 is 21 (classic), while 20 matches
  // none of the three. The values 0x80, 0x81 and 0xFFFFFFFF are there for their signs: as signed
  // numbers they are -128, -127 and -1, as unsigned ones large, so a comparison of the wrong kind
  // turns out the other way.
  const std::vector<Case> cases = {
      {"all-star, first top record", 0x117, 0, 0, 4, 1, 3},
      {"all-star, seen", 23, 1, 5, 4, 4, 3},
      {"adventure, as many stocks", 22, 0, 3, 4, 4, 3},
      {"adventure, signed top", 22, 0, 0xFFFFFFFF, 4, 0x80, 2},
      {"classic, lower difficulty", 21, 0, 0, 3, 2, 3},
      {"classic, fewer stocks", 0x315, 0, 0x80000005, 4, 0, 0x81},
      {"another mode", 20, 0, 0, 4, 0, 3},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kRun + 0, 0x9E);
    rt::write8(cpu(), kRun + 2, k.difficulty);
    rt::write32(cpu(), kRun + 24, 0x4321);
    rt::write8(cpu(), kController + 1, k.stocks);
    rt::write8(cpu(), kController + 0x40, k.best);
    lk::set_answer(cpu(), kPlace, 0x1234);
    lk::set_answer(cpu(), kSeen, k.seen);
    // This callee returns the address of the best byte and not its value, so it has to point at
    // the byte written at kController + 0x40 above.
    lk::set_answer(cpu(), kBestByte, kController + 0x40);
    lk::set_answer(cpu(), kTop, k.top);
    check(k.what, 0x8017CBAC, {kRun, kController, k.mode});
  });
}

TEST_F(SpMatchLockstep, TheAdventureMatchsLoads) {
  bench.register_port(0x8017E424, lk::stand_in<0x8017E424, 0, kAdventure>, rk::r3);
  bench.register_port(0x8016AE38, lk::stand_in<0x8016AE38, 0, kController2>, rk::r3);
  bench.register_port(0x80164840, unlocked, rk::r3);
  bench.register_port(0x80087610, lk::stand_in<0x80087610, 1>, rk::none);
  bench.register_port(0x80087574, lk::stand_in<0x80087574, 1>, rk::none);
  bench.register_port(0x80030E34, lk::stand_in<0x80030E34, 0, 0, 1, true>, rk::none);
  struct Case {
    std::string what;
    u16 stage_kind;
    u8 kind, costume, unlocked_24, unlocked_15;
  };
  // 0xFF3B has the low byte 59, so a port that compares only a byte of the stage kind would take
  // it for stage 59. In the same way kind 0x84 is not kind 4, though the lower bits agree.
  const std::vector<Case> cases = {
      {"59", 59, 0, 0, 0, 0},       {"63", 63, 0, 0, 0, 0},        {"68, hats", 68, 4, 0, 0, 0},
      {"68, no hats", 68, 4, 0x80, 0, 0}, {"68, other kind", 68, 0x84, 0, 0, 0}, {"72, both", 72, 0, 0, 1, 1},
      {"72, kind 24", 72, 0, 0, 1, 0}, {"72, kind 15", 72, 0, 0, 0, 1}, {"72, none", 72, 0, 0, 0, 0},
      {"76", 76, 0, 0, 0, 0},       {"78", 78, 0, 0, 0, 0},        {"high halfword", 0xFF3B, 0, 0, 0, 0},
      {"other", 40, 0, 0, 1, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kAdventure, 0x80472C30);
    lk::set_answer(cpu(), kController2, kController);
    rt::write8(cpu(), 0x80472C30, k.kind);
    rt::write8(cpu(), 0x80472C31, k.costume);
    rt::write16(cpu(), kController + 0x24D6, k.stage_kind);
    // Only the entries for kinds 24 and 15 are set, the two that the stage 72 cases vary.
    rt::write8(cpu(), kUnlocked + 24, k.unlocked_24);
    rt::write8(cpu(), kUnlocked + 15, k.unlocked_15);
    check(k.what, 0x8017C838, {});
  });
}

TEST_F(SpMatchLockstep, TheContinueScreensExit) {
  bench.register_port(0x8000AEC8, saturating_add, rk::r3);
  bench.register_port(0x8000AF74, saturating_byte_add, rk::r3);
  bench.register_port(0x80173224, lk::stand_in<0x80173224, 2, kChallenger>, rk::r3);
  bench.register_port(0x801A4310, lk::stand_in<0x801A4310, 0, kMode>, rk::r3);
  bench.register_port(0x8017DF90, lk::stand_in<0x8017DF90, 0, kModeIndex>, rk::r3);
  bench.register_port(0x80173754, lk::stand_in<0x80173754, 2, kKeeps>, rk::r3);
  for (const u32 a : {0x801623FCu, 0x801A42A0u, 0x80172898u, 0x801A42F8u})
    bench.register_port(a, lk::stand_in<0, 1>, rk::none);
  for (const u32 a : {0x80162FF4u, 0x80162DF8u, 0x80162BFCu, 0x8017390Cu})
    bench.register_port(a, lk::stand_in<0, 2>, rk::none);
  for (const u32 a : {0x801C5A60u, 0x80173EECu}) bench.register_port(a, lk::stand_in<0, 0>, rk::none);
  bench.register_port(0x801736E8, lk::stand_in<0x801736E8, 6>, rk::none);
  struct Case {
    std::string what;
    u32 continued, mode, challenger, keeps;
    u8 continues;
  };
  // The low byte of the mode decides: 5 is all-star, 4 adventure, 3 classic. A challenger of 33
  // means there is none, and 0x121 has that same low byte, which shows whether the answer is
  // compared as a byte or as a word. `continued` counts as true for any nonzero word, so
  // 0x80000000 has to act like 1.
  const std::vector<Case> cases = {
      {"continue", 1, 5, 33, 0, 0},
      {"continue at 255", 0x80000000, 5, 33, 0, 255},
      {"end in all-star", 0, 0x105, 33, 0, 3},
      {"end in adventure, kept", 0, 4, 33, 1, 3},
      {"end in classic, challenger", 0, 0x203, 0x8C, 0, 3},
      {"end, a challenger's low byte 33", 0, 7, 0x121, 0, 3},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Several of these bytes have the top bit set, so a wrong sign extension on the way to a
    // callee changes an argument.
    const u8 run[] = {0x9C, 0x84, 2, 0x81, 0x92, 0, 0, 0xA7};
    for (u32 i = 0; i < 8; ++i) rt::write8(cpu(), kRun + i, run[i]);
    // At 255 the byte has no room left, so one more continue must stay at 255 through
    // saturating_byte_add and not wrap to 0.
    rt::write8(cpu(), kRun + 13, k.continues);
    rt::write8(cpu(), kController + 1, 0x87);
    rt::write32(cpu(), kExit + 4, 0x7FFFFFFF);
    rt::write32(cpu(), kExit + 12, k.continued);
    rt::write16(cpu(), kExit + 24, 0xFEDC);
    lk::set_answer(cpu(), kChallenger, k.challenger);
    lk::set_answer(cpu(), kMode, k.mode);
    lk::set_answer(cpu(), kModeIndex, 0x302);
    lk::set_answer(cpu(), kKeeps, k.keeps);
    check(k.what, 0x8017CA38, {kExit, kRun, kController, 0x1FF});
  });
}

// Inputs of one match set-up. r6 and r9 are named after the registers that carry them, stage_kind
// goes in r10, and stage and outcome are passed on the stack. A false *_cb flag stores 0 in that
// callback word, which stands for no callback.
struct SetUpCase {
  std::string what;
  std::vector<u8> opponents;
  u8 flags, variant, kind, alt_form, queued;
  u32 r6, r9, stage_kind, stage, outcome, placed;
  bool level_cb, type_cb, costume_cb, ally_cb;
  f64 attack, defense;
};

TEST_F(SpMatchLockstep, TheMatchSetUp) {
  const u32 kItemFn = 0x80700000, kLevelFn = 0x80700100, kTypeFn = 0x80700200, kAllyFn = 0x80700400,
            kAttackFn = 0x80700500, kDefenseFn = 0x80700600;
  bench.register_port(kItemFn, lk::stand_in<kItemFn, 2, kItemSetting>, rk::r3);
  bench.register_port(kLevelFn, lk::stand_in<kLevelFn, 3, kLevelCb>, rk::r3);
  bench.register_port(kTypeFn, lk::stand_in<kTypeFn, 3, kTypeCb>, rk::r3);
  bench.register_port(kAllyFn, lk::stand_in<kAllyFn, 3, kAllyCb>, rk::r3);
  bench.register_port(kAttackFn, ratio<kAttackFn, 0>, rk::f1);
  bench.register_port(kDefenseFn, ratio<kDefenseFn, 1>, rk::f1);
  bench.register_port(0x8017E21C, lk::stand_in<0, 0>, rk::none);
  bench.register_port(0x8016F030, lk::stand_in<0x8016F030, 1>, rk::none);
  bench.register_port(0x801B0620, lk::stand_in<0x801B0620, 5>, rk::none);
  bench.register_port(0x8017DD7C, lk::stand_in<0x8017DD7C, 3, kPlaced>, rk::r3);
  bench.register_port(0x8016A21C, lk::stand_in<0x8016A21C, 1>, rk::none);
  bench.register_port(0x8022519C, lk::stand_in<0x8022519C, 1, kStageAnswer>, rk::r3);
  bench.register_port(0x801C5AD0, lk::stand_in<0x801C5AD0, 1, kGroundAnswer>, rk::r3);
  bench.register_port(0x8016A22C, queue, rk::none);
  bench.register_port(0x8016A450, lk::stand_in<0, 0>, rk::none);
  bench.register_port(0x8016A46C, lk::stand_in<0, 0>, rk::none);
  bench.register_port(0x8017BEC8, lk::stand_in<0x8017BEC8, 4>, rk::none);
  // Opponent 33 marks an empty place. The queue cases have bit 0x08 in their flags and the special
  // ones bit 0x80. Values such as 0x149 and 0x8D repeat a tested number in their low byte or low
  // bits, to check the width of each comparison. Ratios such as 1.1 and 2.2 have no exact single
  // form, so an extra or a missing rounding shows.
  const std::vector<SetUpCase> cases = {
      {"two opponents", {5, 7, 33}, 0x00, 0, 9, 0, 0, 2, 0x77, 40, 0x105, 1, 0, true, true, true, false, 1.1, 0.75},
      {"no opponent", {33, 33, 33}, 0x21, 0, 9, 0, 0, 0, 0, 0x12345, 1, 2, 2, true, true, true, true, 0.1, 2.2},
      {"special 3", {5, 33, 33}, 0x80, 3, 14, 0, 0, 0, 0, 40, 2, 0, 0, true, true, true, false, 1.0, 1.0},
      {"special 2", {5, 33, 33}, 0x80, 2, 18, 1, 0, 0, 0, 40, 2, 3, 0, true, true, true, false, 1.0, 1.0},
      {"special 1, kind 14", {5, 33, 33}, 0x81, 1, 14, 0, 0, 0, 0, 40, 2, 0x7, 0, true, true, true, false, 1.0, 1.0},
      {"boss after an empty place", {33, 26, 7}, 0x02, 0, 0x85, 0, 0, 0, 0, 40, 1, 1, 0, true, false, true, false, 1.0, 1.0},
      {"kinds 29 and 30", {29, 30, 31}, 0x04, 0, 9, 0, 0, 0, 0, 73, 1, 0, 1, false, true, false, false, 1.0, 1.0},
      {"queue of kind 27", {27, 33, 33}, 0x0D, 0, 9, 0, 0, 0x103, 0, 0x4D, 2, 0, 0, true, true, true, false, 0.1, 2.2},
      {"queue of kind 13", {13, 0x8D, 13}, 0x09, 0, 0x8A, 0, 0, 0x1FF, 0, 0x149, 2, 0, 0, false, true, true, false, 1.0, 1.0},
      {"queue of kind 4", {4, 5, 33}, 0x48, 0, 9, 0, 0, 2, 0, 40, 2, 0, 0, true, false, true, false, 1.0, 1.0},
      {"queue already set up", {5, 7, 8}, 0x08, 0, 9, 0, 0x80, 0, 0, 40, 2, 0, 2, true, true, true, false, 1.0, 1.0},
      {"full entries", {5, 7, 8}, 0x00, 0, 9, 0, 0, 0, 0, 40, 2, 0, 3, true, true, true, false, 1.0, 1.0},
      {"one entry left", {5, 7, 8}, 0x00, 0, 9, 0, 0, 0, 0, 40, 2, 0, 4, true, true, true, false, 1.0, 1.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const SetUpCase& k) {
    // 312 bytes cover the 0x60-byte head and six entries of 0x24 bytes. As 7 is odd, b * 7 takes
    // 256 different byte values before it repeats, so neighbouring bytes differ and a write to the
    // wrong offset is visible.
    for (u32 b = 0; b < 312; ++b) rt::write8(cpu(), kStart + b, u8(b * 7));
    const u8 run[] = {k.kind, 0xFF, 3, 0x83, 120, 3, 0, 0x2D, k.flags, k.variant, 0x55, 5};
    for (u32 i = 0; i < 12; ++i) rt::write8(cpu(), kRun + i, run[i]);
    rt::write8(cpu(), kRun + 17, k.queued);
    rt::write8(cpu(), kRun + 18, k.alt_form);
    rt::write32(cpu(), kRun + 24, 0x00C0FFEE);
    // Low bits are set in some of the callback words on purpose: a branch through the count
    // register drops them, so kItemFn | 3 must still call kItemFn.
    rt::write32(cpu(), kRun + 72, kItemFn | 3);
    rt::write32(cpu(), kRun + 76, k.level_cb ? kLevelFn : 0);
    rt::write32(cpu(), kRun + 80, k.type_cb ? kTypeFn : 0);
    rt::write32(cpu(), kRun + 84, k.costume_cb ? kCostumeFn | 2 : 0);
    rt::write32(cpu(), kRun + 88, k.ally_cb ? kAllyFn : 0);
    rt::write32(cpu(), kRun + 100, kAttackFn | 1);
    rt::write32(cpu(), kRun + 104, kDefenseFn);
    for (u32 i = 0; i < 3; ++i) rt::write8(cpu(), kOpponents + i, k.opponents[i]);
    rt::write64(cpu(), kFloatAnswers, std::bit_cast<u64>(k.attack));
    rt::write64(cpu(), kFloatAnswers + 8, std::bit_cast<u64>(k.defense));
    const std::pair<u32, u32> answers[] = {{kItemSetting, 0x3C7}, {kLevelCb, 0x340},       {kTypeCb, 0x2A1},
                                           {kAllyCb, 0x1AB},      {kPlaced, k.placed},     {kStageAnswer, 0x80AB0000},
                                           {kGroundAnswer, 0x1234ABCD}, {kCount, 0x205},  {kPick, 0x1FD}};
    for (const auto& [slot, value] : answers) lk::set_answer(cpu(), slot, value);
    // The ninth and tenth arguments: r3 to r10 hold the first eight, so these two go to r1 + 8 and
    // r1 + 12, where the callee looks for them.
    rt::write32(cpu(), cpu().regs.gpr[1] + 8, k.stage);
    rt::write32(cpu(), cpu().regs.gpr[1] + 12, k.outcome);
    const u32 regs[] = {kStart, kRun, kOpponents, k.r6, 0x3405, 0x5607, k.r9, k.stage_kind};
    for (u32 i = 0; i < 8; ++i) cpu().regs.gpr[3 + i] = regs[i];
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, 0x8017CE34, {kStart, kRun, kOpponents, k.r6, 0x3405, 0x5607, k.r9, k.stage_kind});
  });
}

// Inputs of the bookkeeping after one match. In the cases an end_kind of 2 is a win and 7 or 8 a
// loss; mark_a and mark_b are the answers of 0x8016B510 and 0x8016B4BC.
struct PostMatchCase {
  std::string what;
  u8 end_kind, stocks_left, flags, retries, outcome_kind;
  i32 db_level;
  u32 mode, mark_a, mark_b;
  // Both are halfwords, and some cases overflow their sum: 0x8000 + 0x9000 is 0x11000, which is
  // 0x1000 once cut to 16 bits.
  u16 frames_total, match_frames;
  u32 frames;
};

TEST_F(SpMatchLockstep, TheBookkeepingAfterAMatch) {
  bench.register_port(0x8000AEC8, saturating_add, rk::r3);
  bench.register_port(0x8016B510, lk::stand_in<0x8016B510, 0, kMarkA>, rk::r3);
  bench.register_port(0x8016B4BC, lk::stand_in<0x8016B4BC, 0, kMarkB>, rk::r3);
  bench.register_port(0x801A4310, lk::stand_in<0x801A4310, 0, kMode>, rk::r3);
  bench.register_port(0x801A42C4, lk::stand_in<0x801A42C4, 0, kSceneIndex>, rk::r3);
  for (const u32 a : {0x8016247Cu, 0x80162968u, 0x801A42F8u, 0x801A42A0u})
    bench.register_port(a, lk::stand_in<0, 1>, rk::none);
  bench.register_port(0x80162FF4, lk::stand_in<0x80162FF4, 2>, rk::none);
  bench.register_port(0x80162DF8, lk::stand_in<0x80162DF8, 2>, rk::none);
  bench.register_port(0x80162BFC, lk::stand_in<0x80162BFC, 2>, rk::none);
  bench.register_port(0x8017E3C8, lk::stand_in<0, 0>, rk::none);
  // Frame counts of 59, 60 and 61 lie around 60, so an off-by-one there would show. The debug
  // levels include -1 and 0x80000000, which are below 3 as signed numbers but far above it as
  // unsigned ones.
  const std::vector<PostMatchCase> cases = {
      {"won", 2, 2, 0x00, 5, 7, 0, 3, 1, 0, 0x8000, 0x9000, 0xFFFFFFF0},
      {"special stage", 1, 0, 0x80, 5, 0x87, 0, 3, 0, 0x100, 0xFFF0, 0x20, 600},
      {"last stock", 1, 1, 0x00, 5, 6, 0, 3, 0, 0, 1, 2, 59},
      {"stock lost", 1, 0x80, 0x00, 0xFF, 7, 0, 3, 1, 1, 0, 0, 60},
      {"stock lost, goes on", 1, 3, 0x40, 5, 7, 0, 3, 0, 0, 0, 0, 61},
      {"no stock left", 0, 0, 0x3F, 5, 7, 0, 3, 0, 0, 0, 0, 0},
      {"lost in all-star", 7, 2, 0, 5, 7, 2, 0x105, 0, 0, 0, 0, 0},
      {"lost in adventure", 8, 2, 0, 5, 7, -1, 0x204, 0, 0, 0, 0, 0},
      {"lost in classic", 7, 2, 0, 5, 7, i32(0x80000000), 0x303, 0, 0, 0, 0, 0},
      {"lost in another mode", 8, 2, 0, 5, 7, 0, 6, 0, 0, 0, 0, 0},
      {"lost at debug level 3", 7, 2, 0, 5, 7, 3, 3, 0, 0, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const PostMatchCase& k) {
    rt::write8(cpu(), kRun + 0, 0x90);
    rt::write8(cpu(), kRun + 5, 3);
    // The bytes at +14, +15 and +18 start out nonzero, so clearing them differs from leaving them
    // alone.
    rt::write8(cpu(), kRun + 8, k.flags);
    rt::write8(cpu(), kRun + 14, 0x33);
    rt::write8(cpu(), kRun + 15, 0x33);
    rt::write8(cpu(), kRun + 16, k.retries);
    rt::write8(cpu(), kRun + 18, 0x55);
    rt::write16(cpu(), kRun + 20, k.frames_total);
    rt::write32(cpu(), kRun + 24, 0x2468);
    // So near the top of the range that adding 0x200 passes 0xFFFFFFFF, where saturating_add stops
    // and a plain sum would wrap.
    rt::write32(cpu(), kRun + 28, 0xFFFFFF00);
    rt::write32(cpu(), kRun + 32, 0x7FFFFFFF);
    rt::write32(cpu(), kExit + 0, 0x1357);
    rt::write8(cpu(), kExit + 16, k.end_kind);
    rt::write32(cpu(), kExit + 20, k.frames);
    rt::write8(cpu(), kExit + 102, k.outcome_kind);
    rt::write8(cpu(), kExit + 108, k.stocks_left);
    rt::write16(cpu(), kExit + 114, k.match_frames);
    rt::write32(cpu(), kExit + 168, 0x200);
    rt::write32(cpu(), kDbLevel, u32(k.db_level));
    lk::set_answer(cpu(), kMarkA, k.mark_a);
    lk::set_answer(cpu(), kMarkB, k.mark_b);
    lk::set_answer(cpu(), kMode, k.mode);
    lk::set_answer(cpu(), kSceneIndex, 0x30C);
    // The last argument, like the scene index 0x30C, has bits above its low byte, so it shows
    // whether the value is narrowed before it is used.
    check(k.what, 0x8017D7AC, {kExit, kRun, 0x4AB});
  });
}

}  // namespace
}  // namespace gm_sp_match_lockstep_test
}  // namespace korv::game::gm_sp_match_lockstep_test
