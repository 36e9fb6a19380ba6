// The game-over scene in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the coin counter's roll
// and borrow over signed frames, the score text's digits, the prompt over its
// states, cursor, buttons and coins (its many sites of one callee), the third
// model's and the main proc's clocks and endings, the entry's derived fields
// and the exit's write-back, and the builder over modes, kinds, costs, coins,
// lamp chains and joint flags (its setters' sites, the integer-to-single
// conversions and the rounding of the trophy parameters), once with the ported
// trophy-id lookup.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_game_over_lockstep();

namespace korv::game::gm_game_over_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kCounter = 0x8019EFC4, kScoreText = 0x8019F1D0, kPrompt = 0x8019F2D4, kThirdProc = 0x8019F6EC,
              kMainProc = 0x8019F810, kBuilder = 0x8019F9C4, kEnter = 0x801A0A10, kExit = 0x801A0B18;
// The scene's record and the pads. A pad takes 68 bytes and its buttons are the word at +8, so
// port 2's buttons lie at kPads + 144.
constexpr u32 kState = 0x80479A98, kPads = 0x804C20BC;
// Eight-byte pairs: the tests put a pointer at +0 and a signed frame clock at +4, and fill just
// the half that the code under check needs. kOptionA + 4, for example, is the clock of the pair
// whose joint is at kOptionA.
constexpr u32 kLoop = 0x804D66B0, kTrophy = 0x804D66B8, kOptionA = 0x804D66C0, kOptionB = 0x804D66C8,
              kEnding = 0x804D66D0, kTimed = 0x804D66E0, kFree = 0x804D66E8;
constexpr u32 kProcConstants = 0x80B60000;  // the guest code's conversion double and its singles
constexpr u32 kPrinted = 0x80B61000;        // the text handed to the print, copied out
// Kept in guest memory and not in a C++ variable: a host counter would go on from the first run of
// a check into the second, and the two runs would be handed different objects.
constexpr u32 kMade = 0x80B61100;           // the number of GObjs made so far
constexpr u32 kData = 0x80A80000;

// Answer slots of the stand-ins.
constexpr u32 kModeSlot = 1, kCObjSlot = 2, kLightSlot = 3, kTextSlot = 4, kNameSlot = 5, kFileSlot = 6;
constexpr u32 kTrophyIdSlot = 7;

// The builder's scene: descriptions, joint trees and trophy parameters.
constexpr u32 kDescMain = 0x80A00000, kDescCounter = 0x80A01000, kDescThird = 0x80A02000, kDescFourth = 0x80A03000;
constexpr u32 kTrophyDesc = 0x80A04000;
// Deriving the root by a fixed distance needs no table: the counter's joint description 0x80A01300
// gives the root 0x80B01300. The root constants below must follow the same sum, or scene() would
// build its trees where the builder never looks.
constexpr u32 kRootOffset = 0x00100000;  // a joint description's root joint lies this far above it
constexpr u32 kRootCounter = kDescCounter + 0x300 + kRootOffset, kRootThird = kDescThird + 0x300 + kRootOffset;
constexpr u32 kRootFourth = kDescFourth + 0x300 + kRootOffset, kRootTrophy = kTrophyDesc + kRootOffset;
constexpr u32 kCounterChild = 0x80C10000, kLamp0 = 0x80C10100, kDigitParent = 0x80C20000, kDigit0 = 0x80C20100;
constexpr u32 kThird1 = 0x80C30000, kTrophyPart = 0x80C40000;
constexpr u32 kIndexed = 0x80C80000;  // joint n of the main model lies at kIndexed + 0x100 * n
constexpr u32 kToyParams = 0x80B62000;  // doubles: the answers of parameters 0 to 5

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The print keeps what it prints where both runs compare it.
void print(rt::Cpu& c) {
  const u32 text = c.regs.gpr[4];
  lk::stand_in<0x803A6B98, 2, 0, 2>(c);
  // Sixteen bytes are copied whatever the length. The longest 32-bit score, 4294967295, needs
  // eleven with its terminator.
  for (u32 i = 0; i < 16; ++i) rt::write8(c, kPrinted + i, rt::read8(c, text + i));
}
void create(rt::Cpu& c) {
  lk::stand_in<0x803901F0, 3>(c);
  // The count is read, raised and turned into an address 0x1000 apart from the last, so each
  // object a case makes can be told from the others in the log: the third call gives 0x80D02000.
  const u32 n = rt::read32(c, kMade);
  rt::write32(c, kMade, n + 1);
  c.regs.gpr[3] = 0x80D00000 + 0x1000 * n;
}
void load_archive(rt::Cpu& c) {
  const u32 file = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<0x80016DBC, 4>(c);
  // The file name's address decides which description comes out. Every name but the main model's
  // gives the counter's.
  rt::write32(c, out, file == 0x803DA3E0 ? kDescMain : kDescCounter);
  c.regs.gpr[3] = 0x80E00000 + (file & 0xFFFF);
}
void load_symbols(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80016C64, 4>(c);
  // Here the out-pointer picks the description, as the stores' targets differ from call to call.
  // An address other than the two named gets the fourth model.
  rt::write32(c, out, out == 0x804D66AC ? kTrophyDesc : out == 0x804D66A4 ? kDescThird : kDescFourth);
  c.regs.gpr[3] = 0x80E10000;
}
void load_joint(rt::Cpu& c) {
  const u32 desc = c.regs.gpr[3];
  lk::stand_in<0x80370E44, 1>(c);
  c.regs.gpr[3] = desc + kRootOffset;
}
// The indexed-joint search logs r0 too: the builder's first search sees the
// registers of the stores before it.
void find_joint(rt::Cpu& c) {
  const u32 root = c.regs.gpr[3], out = c.regs.gpr[4], index = c.regs.gpr[5], r0 = c.regs.gpr[0];
  // The shared logger returns the address of the entry it has just written, and r0 is added to
  // that same entry at +52. It was read above, before it is overwritten with junk below.
  const u32 entry = testing::log_guest_registers(c, lk::kLog, 0x80011E24, 6, 0);
  rt::write32(c, entry + 52, r0);
  // A null root gives a null joint and not an address made from the index. With a root, index 53
  // gives 0x80C83500.
  rt::write32(c, out, root == 0 ? 0 : kIndexed + 0x100 * index);
  // The joint is handed back through the out-pointer alone. Junk in r0 and r3 makes a caller that
  // takes either for a result go visibly wrong.
  c.regs.gpr[0] = lk::kJunk;
  c.regs.gpr[3] = lk::kJunk;
}
void toy_parameter(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3], n = c.regs.gpr[4];
  lk::stand_in<0x803060BC, 2>(c);
  // The low two bits of the id are added, so the answer depends on which trophy was asked for:
  // parameter 0 is 1.1 for id 0x40 and 2.1 for id 17. A negative id works too, as -1 & 3 is 3.
  const f64 v = std::bit_cast<f64>(rt::read64(c, kToyParams + 8 * n)) + f64(i32(id) & 3);
  c.regs.fpr[1] = {v, v};
}

// Holds the bench on which a guest function and its port run from the same memory. A test writes
// the state for a case, then calls check(); memory keeps what the last check left, so a case has
// to write every field its function reads or changes.
struct GameOverLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  GameOverLockstep() {
    bench.load(guest_code_gm_game_over_lockstep());
    bench.register_unit("vantor/gm/gm_19EF");
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1>, rk::none);
    bench.register_port(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
    bench.register_port(0x80371D00, lk::stand_in<0x80371D00, 2>, rk::none);
    bench.register_port(0x80371F00, lk::stand_in<0x80371F00, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80362E98, lk::stand_in<0x80362E98, 1, 0, 1>, rk::none);
    bench.register_port(0x803630FC, lk::stand_in<0x803630FC, 1>, rk::none);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x80023F28, lk::stand_in<0x80023F28, 1>, rk::r3);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::r3);
    bench.register_port(0x80167858, lk::stand_in<0x80167858, 4>, rk::none);
    bench.register_port(0x80168F2C, lk::stand_in<0x80168F2C, 0>, rk::none);
    bench.register_port(0x801A4B60, lk::stand_in<0x801A4B60, 0>, rk::none);
    bench.register_port(0x803A7664, lk::stand_in<0x803A7664, 1>, rk::none);
    bench.register_port(0x803A6B98, print, rk::r3);
    bench.register_port(0x800236DC, lk::stand_in<0x800236DC, 0>, rk::r3);
    bench.register_port(0x80016EFC, lk::stand_in<0x80016EFC, 1>, rk::none);
    // The builder's callees.
    bench.register_port(0x801A4310, lk::stand_in<0x801A4310, 0, kModeSlot>, rk::r3_byte);
    // The answer comes from a slot in memory that each case fills.
    // BuilderWithThePortedTrophyLookup puts the real look-up in this place.
    bench.register_port(0x80160474, lk::stand_in<0x80160474, 2, kTrophyIdSlot>, rk::r3);
    bench.register_port(0x80168F7C, lk::stand_in<0x80168F7C, 0>, rk::none);
    bench.register_port(0x80016DBC, load_archive, rk::r3);
    bench.register_port(0x803124BC, lk::stand_in<0x803124BC, 0>, rk::none);
    bench.register_port(0x803102D0, lk::stand_in<0x803102D0, 0>, rk::none);
    bench.register_port(0x80160564, lk::stand_in<0x80160564, 2, kNameSlot>, rk::r3);
    bench.register_port(0x801604DC, lk::stand_in<0x801604DC, 2, kFileSlot>, rk::r3);
    bench.register_port(0x80016C64, load_symbols, rk::r3);
    bench.register_port(0x8036A590, lk::stand_in<0x8036A590, 1, kCObjSlot>, rk::r3);
    bench.register_port(0x803901F0, create, rk::r3);
    bench.register_port(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
    bench.register_port(0x8039075C, lk::stand_in<0x8039075C, 3>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(0x80011AC4, lk::stand_in<0x80011AC4, 1, kLightSlot>, rk::r3);
    bench.register_port(0x80370E44, load_joint, rk::r3);
    bench.register_port(0x8016895C, lk::stand_in<0x8016895C, 3>, rk::none);
    bench.register_port(0x80011E24, find_joint, rk::r3);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x8000C1C0, lk::stand_in<0x8000C1C0, 2>, rk::none);
    bench.register_port(0x8000C290, lk::stand_in<0x8000C290, 2>, rk::none);
    bench.register_port(0x803060BC, toy_parameter, rk::f1);
    bench.register_port(0x803A611C, lk::stand_in<0x803A611C, 6>, rk::r3);
    bench.register_port(0x803A62A0, lk::stand_in<0x803A62A0, 3>, rk::none);
    bench.register_port(0x803A6754, lk::stand_in<0x803A6754, 2, kTextSlot>, rk::r3);

    // The usual bias for turning a signed integer into a double, 2^52 + 2^31. The integer with its
    // top bit flipped becomes the low word under 0x43300000, and subtracting the bias leaves its
    // value: 0x4330000080000005 gives 5.0.
    rt::write64(cpu(), kProcConstants, 0x4330000080000000ull);
    const f32 singles[] = {0.0f, 1.0f, 2.0f, 240.0f, 176.0f};
    for (u32 i = 0; i < 5; ++i) put(kProcConstants + 8 + 4 * i, singles[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void w16(u32 a, u16 v) { rt::write16(cpu(), a, v); }
  void w8(u32 a, u8 v) { rt::write8(cpu(), a, v); }
  u32 r32(u32 a) { return rt::read32(cpu(), a); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    // Emptied before each check, so that the calls of earlier cases do not pile up in the log that
    // the two runs are compared by.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }

  // Each option joint's first display object and its material.
  void option_joints() {
    w32(kOptionA, 0x80C50000);
    w32(0x80C50000 + 0x18, 0x80C50100);
    w32(0x80C50100 + 0x08, 0x80C50A00);
    // The second material lies at 0xB00 from its joint and the first at 0xA00, so a mix-up of the
    // two options shows in the offset as well as in the base.
    w32(kOptionB, 0x80C60000);
    w32(0x80C60000 + 0x18, 0x80C60100);
    w32(0x80C60100 + 0x08, 0x80C60B00);
  }

  // The builder's scene, its counter's lamp chain `lamps` long.
  void scene(u32 lamps) {
    // Each description has three ways down: +0 leads over two steps to the joint description at
    // +0x300, +4 over one step to +0x500, and +8 straight to +0x600. A wrong path or a wrong
    // description thus ends at an address of its own.
    for (const u32 d : {kDescMain, kDescCounter, kDescThird, kDescFourth}) {
      w32(d + 0, d + 0x100);
      w32(d + 0x100, d + 0x200);
      w32(d + 0x200, d + 0x300);
      w32(d + 4, d + 0x400);
      w32(d + 0x400, d + 0x500);
      w32(d + 8, d + 0x600);
    }
    // In these trees a joint's first child is at +0x10 and its next sibling at +0x08. The
    // counter's child has the lamps as children and, as its sibling, the parent of the digits.
    w32(kRootCounter + 0x10, kCounterChild);
    w32(kCounterChild + 0x10, lamps == 0 ? 0 : kLamp0);
    // All twelve links are written, also those beyond the chain, or a short chain would run on
    // into the links of a longer one from an earlier case. With three lamps the links are lamp 1,
    // lamp 2, 0, and then zeros. Twelve lamps are two more than the record has room for.
    for (u32 k = 0; k < 12; ++k) w32(kLamp0 + 0x100 * k + 0x08, k + 1 < lamps ? kLamp0 + 0x100 * (k + 1) : 0);
    w32(kCounterChild + 0x08, kDigitParent);
    w32(kDigitParent + 0x10, kDigit0);
    w32(kDigit0 + 0x08, kDigit0 + 0x100);
    // The second digit's sibling link: 0x108 is its offset 0x100 plus 0x08.
    w32(kDigit0 + 0x108, kDigit0 + 0x200);
    w32(kRootThird + 0x10, kThird1);
    w32(kThird1 + 0x10, kThird1 + 0x100);
    w32(kThird1 + 0x110, kThird1 + 0x200);
    w32(kRootTrophy + 0x10, kTrophyPart);
    // Starts the numbering again, so that the first object of every case is 0x80D00000.
    w32(kMade, 0);
    lk::set_answer(cpu(), kCObjSlot, 0x80C70000);
    lk::set_answer(cpu(), kLightSlot, 0x80C70100);
    lk::set_answer(cpu(), kTextSlot, 0x80C70200);
    lk::set_answer(cpu(), kNameSlot, 0x803F0000);
    lk::set_answer(cpu(), kFileSlot, 0x803F0100);
    // The guest's literals, at values a folded constant would not have.
    rt::write64(cpu(), 0x804DA950, 0x4330000080000000ull);
    put(0x804DA958, 241.5f);
    put(0x804DA95C, 175.25f);
    put(0x804DA960, 3.0f);
    put(0x804DA968, 1.375f);
    put(0x804DA96C, 0.8125f);
    put(0x804DA970, 0.1f);
    // 1.1, -2.2, 0.001 and 33.3 have no exact binary form, so a parameter rounded to single at
    // another step than in the guest code comes out different. 3.0 and 7.0 are exact in both
    // widths.
    const f64 params[] = {1.1, -2.2, 1e-3, 3.0, 7.0, 33.3};
    for (u32 n = 0; n < 6; ++n) rt::write64(cpu(), kToyParams + 8 * n, std::bit_cast<u64>(params[n]));
  }
};

TEST_F(GameOverLockstep, CoinCounter) {
  struct Case {
    std::string what;
    u8 paying;
    // d0, d1 and d2 are the animation frames of units, tens and hundreds. As the builder's test
    // shows, a digit n from 1 to 9 stands at frame 50 - 5n, so counting down raises the frame: 3
    // is at 35, 2 at 40 and 1 at 45. They are signed, hence the cases below zero and at
    // 0x7FFFFFFF.
    i32 count, d0, d1, d2;
    u32 child, sibling;
  };
  const std::vector<Case> cases = {
      {"not paying", 0, 3, 4, 0, 45, kCounterChild, kDigitParent},
      {"paying, nothing left", 1, 0, 7, 40, 45, kCounterChild, kDigitParent},
      {"a lamp out and a double borrow", 1, 3, 4, 0, 45, kCounterChild, kDigitParent},
      {"units wrap at 50", 1, 12, 49, 33, 3, kCounterChild, kDigitParent},
      {"tens borrow only", 1, 7, 2, 12, 17, kCounterChild, kDigitParent},
      {"a negative units frame", 1, 2, -1, -7, -12, kCounterChild, kDigitParent},
      {"the units frame overflows", 1, 1, 0x7FFFFFFF, 5, 5, kCounterChild, kDigitParent},
      {"a negative count", 1, -3, 10, 0, 0, kCounterChild, kDigitParent},
      {"more lamps than ten", 1, 25, 29, 45, 5, kCounterChild, kDigitParent},
      {"no first child", 1, 4, 8, 0, 0, 0, 0},
      {"a child without sibling", 1, 4, 8, 0, 0, kCounterChild, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    constexpr u32 kGObj = 0x80C00000, kRoot = 0x80C00100;
    // The counter goes from the record to the GObj, its root joint, the first child and that
    // child's sibling. The cases with a 0 cut this path at one of the last two steps.
    w32(kState + 0x28, kGObj);
    w32(kGObj + 0x28, kRoot);
    w32(kRoot + 0x10, k.child);
    w32(kCounterChild + 0x08, k.sibling);
    // Ten lamp pointers from +0x2C end exactly where the three digit pointers begin, 0x2C + 40
    // being 0x54. All thirteen are distinct, so the log tells which joint was touched.
    for (u32 i = 0; i < 10; ++i) w32(kState + 0x2C + 4 * i, 0x80C01000 + 0x100 * i);
    for (u32 j = 0; j < 3; ++j) w32(kState + 0x54 + 4 * j, 0x80C02000 + 0x100 * j);
    w8(kState + 0x60, k.paying);
    w32(kState + 0x70, u32(k.count));
    w32(kState + 0x64, u32(k.d0));
    w32(kState + 0x68, u32(k.d1));
    w32(kState + 0x6C, u32(k.d2));
    check(k.what, kCounter, {});
  });
}

TEST_F(GameOverLockstep, ScoreText) {
  struct Case {
    std::string what;
    u32 score;
  };
  const std::vector<Case> cases = {{"zero", 0},        {"one digit", 7},          {"ten", 10},
                                   {"99", 99},         {"a million", 1000000},    {"top bit", 0x80000000},
                                   {"largest", 0xFFFFFFFF}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    w32(kState + 0x24, 0x80C70200);
    w32(kState + 0x08, k.score);
    // Filler that is neither a digit nor a terminator, so that text left by the previous case
    // cannot pass for this one's.
    for (u32 i = 0; i < 16; ++i) w8(kPrinted + i, 0xEE);
    check(k.what, kScoreText, {});
    std::string printed;
    for (u32 a = kPrinted; rt::read8(cpu(), a) != 0 && a < kPrinted + 16; ++a) printed += char(rt::read8(cpu(), a));
    // Agreement between the two runs would not notice an error they share, so the text is also
    // held against the decimal form of the unsigned score. 0x80000000 has to read 2147483648,
    // without a sign.
    EXPECT_EQ(printed, std::to_string(k.score)) << k.what;
  });
}

TEST_F(GameOverLockstep, Prompt) {
  struct Case {
    std::string what;
    u8 state, cursor;
    u32 buttons;
    i32 clock_b, clock_a;
    // The price is compared in tens of coins, but taken from the coins themselves: a cost of 3
    // takes 30. From 5 coins that wraps to 65511 in the halfword. A cost of 0x8000 against 5 tens
    // is refused only if both are read as unsigned.
    u16 tens, cost, coins;
  };
  const std::vector<Case> cases = {
      {"intro rumble at 10", 0, 1, 0, 10, 10, 5, 3, 55},
      {"intro rumble at 25", 0, 1, 0x1100, 25, 0, 5, 3, 55},
      {"intro step to 80", 0, 1, 0, 79, 79, 5, 3, 55},
      {"intro reaches the prompt", 0, 0, 0, 80, 80, 5, 3, 55},
      {"intro past its end", 0, 1, 0, 200, 3, 5, 3, 55},
      {"intro from below zero", 0, 1, 0, -5, 9, 5, 3, 55},
      {"rumble in the prompt", 1, 1, 0, 25, 80, 5, 3, 55},
      {"pay with A", 1, 1, 0x0100, 80, 80, 5, 3, 55},
      {"pay with START, just enough", 1, 1, 0x1000, 80, 80, 3, 3, 35},
      {"pay the cost 0", 1, 1, 0x0100, 80, 80, 0, 0, 0},
      {"pay, coins wrap", 1, 1, 0x0100, 80, 80, 3, 3, 5},
      {"refused", 1, 1, 0x1100, 80, 80, 2, 3, 29},
      {"refused, a cost with the top bit", 1, 1, 0x0100, 80, 80, 5, 0x8000, 55},
      {"paid, coins with the top bit", 1, 1, 0x0100, 80, 80, 0x8001, 0x8000, 0x8005},
      {"refused, a cursor of 0x81", 1, 0x81, 0x0100, 80, 80, 2, 3, 29},
      {"second option", 1, 0, 0x1000, 80, 80, 999, 3, 9999},
      {"cursor up", 1, 0, 0x40000, 80, 80, 5, 3, 55},
      {"cursor up and back down", 1, 0, 0xC0000, 80, 80, 5, 3, 55},
      {"cursor down", 1, 1, 0x80000, 80, 80, 5, 3, 55},
      {"cursor up at the top", 1, 1, 0x40000, 80, 80, 5, 3, 55},
      {"cursor 0x81 does not move down", 1, 0x81, 0x80000, 80, 80, 5, 3, 55},
      {"a press beats the cursor", 1, 0, 0xC1100, 80, 80, 5, 3, 55},
      {"first option runs", 8, 1, 0, 95, 100, 5, 3, 55},
      {"first option ends", 8, 1, 0, 100, 100, 5, 3, 55},
      {"second option ends late", 8, 0, 0x1100, 130, 120, 5, 3, 55},
      {"second option runs", 8, 0, 0, 119, 120, 5, 3, 55},
      {"paying", 9, 1, 0x1100, 10, 100, 5, 3, 55},
      {"unknown state 0x85", 0x85, 1, 0x1100, 25, 100, 5, 3, 55},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    option_joints();
    // Both bytes have the top bit set, so a port that sign-extends one where the guest code
    // zero-extends it passes on a different value.
    w8(kState + 0x15, 0x81);
    w8(kState + 0x16, 0x92);
    w8(kState, k.state);
    w8(kState + 0x14, k.cursor);
    w8(kState + 0x60, 0);
    w32(kOptionB + 4, u32(k.clock_b));
    w32(kOptionA + 4, u32(k.clock_a));
    // A start value other than 0, so that a reset of this clock shows as a change.
    w32(kTimed + 4, 7);
    w16(kState + 0x1E, k.tens);
    w16(kState + 0x1C, k.cost);
    w16(kState + 0x22, k.coins);
    check(k.what, kPrompt, {k.buttons});
  });
}

TEST_F(GameOverLockstep, ThirdModelProc) {
  struct Case {
    std::string what;
    u8 state, cannot_pay;
    i32 timer;
    u32 score, target;
    i32 count;
  };
  // The timers sit on both sides of the limits, 49 and 50 for the intro, 79 and 80 for paying. At
  // 80 and beyond, paying also waits until the count is 0 and the score equals its target, and one
  // case holds back each of these.
  const std::vector<Case> cases = {
      {"intro runs", 0, 1, 49, 5, 5, 0},
      {"intro below zero", 0, 0, -3, 5, 5, 0},
      {"unpayable intro ends", 0, 1, 50, 5, 5, 0},
      {"unpayable, a flag of 0x80", 0, 0x80, 77, 5, 5, 0},
      {"payable intro waits", 0, 0, 50, 5, 5, 0},
      {"paying runs", 9, 0, 79, 5, 5, 0},
      {"paying ends", 9, 0, 80, 5, 5, 0},
      {"paying waits for the lamps", 9, 0, 80, 5, 5, 1},
      {"paying waits for the score", 9, 0, 95, 6, 5, 0},
      {"prompt: only the animations", 1, 1, 60, 5, 5, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    constexpr u32 kGObj = 0x80C00000;
    w32(kGObj + 0x28, 0x80C00100);
    w32(kTrophy, 0x80C00200);
    w32(kFree, 0x80C00300);
    w8(kState, k.state);
    w8(kState + 0x20, k.cannot_pay);
    w32(kTimed + 4, u32(k.timer));
    w32(kState + 0x08, k.score);
    w32(kState + 0x0C, k.target);
    w32(kState + 0x70, u32(k.count));
    // Neither 0 nor 1, so that a store of either is seen. The thirds of the record that a case
    // does not touch keep their value.
    w32(kState + 0x18, 7);
    check(k.what, kThirdProc, {kGObj});
  });
}

TEST_F(GameOverLockstep, MainProc) {
  struct Case {
    std::string what;
    u8 state, port;
    i32 loop, ending;
    u32 score, target, step, mode_kind;
  };
  // The score cases turn on what one step does. 241 less 5 is 236, already past the target 240. 1
  // less 5 wraps to 0xFFFFFFFC, above the target 0 when unsigned. 0x80000000 less 26843545 is
  // 0x7E666667, below 0xC0000000 as unsigned but above it as signed.
  const std::vector<Case> cases = {
      {"intro loop", 0, 0, 0, 590, 5, 5, 1, 0},
      {"the loop wraps", 1, 3, 799, 590, 5, 5, 1, 0},
      {"far past the wrap", 7, 2, 1000, 590, 5, 5, 1, 0},
      {"hidden from the option on", 8, 1, 123, 590, 5, 5, 1, 0},
      {"hidden in an unknown state", 0x90, 1, 123, 590, 5, 5, 1, 0},
      {"score reached, mode 2", 9, 0, 5, 590, 240, 240, 2, 2},
      {"score reached, mode 3", 9, 0, 5, 590, 240, 240, 2, 3},
      {"score reached, mode with the top bit", 9, 0, 5, 590, 240, 240, 2, 0x80000001},
      {"count down", 9, 0, 5, 590, 480, 240, 2, 0},
      {"land on the target", 9, 0, 5, 590, 241, 240, 5, 0},
      {"compared unsigned", 9, 0, 5, 590, 0x80000000, 0xC0000000, 26843545, 0},
      {"a step beyond zero", 9, 0, 5, 590, 1, 0, 5, 0},
      {"ending starts", 10, 0, 5, 590, 5, 5, 1, 0},
      {"ending's last frame", 10, 0, 5, 689, 5, 5, 1, 0},
      {"ending ends", 10, 0, 5, 690, 5, 5, 1, 0},
      {"ending long past", 10, 0, 5, 5000, 5, 5, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    option_joints();
    constexpr u32 kGObj = 0x80C00000;
    w32(kState + 0x28, kGObj);
    w32(kGObj + 0x28, 0x80C00100);
    // An empty counter model with the paying flag off, as the counter has its own test and these
    // cases are about the clocks and endings.
    w32(0x80C00100 + 0x10, 0);
    w8(kState + 0x60, 0);
    w32(kState + 0x24, 0x80C70200);
    w32(kLoop, 0x80C03000);
    w32(kEnding, 0x80C03100);
    w8(kState, k.state);
    w8(kState + 0x15, k.port);
    // The shift binds before the or: even ports hold cursor up, odd ones cursor down, and only the
    // case's own port has A as well. Port 3 thus reads 0x00080100, and reading any other pad loses
    // the press.
    for (u32 p = 0; p < 4; ++p) w32(kPads + 68 * p + 8, 0x00040000 << (p & 1) | (p == k.port ? 0x100 : 0));
    w32(kLoop + 4, u32(k.loop));
    w32(kEnding + 4, u32(k.ending));
    w32(kState + 0x08, k.score);
    w32(kState + 0x0C, k.target);
    w32(kState + 0x10, k.step);
    w32(kState + 0x04, k.mode_kind);
    w32(kState + 0x18, 7);
    check(k.what, kMainProc, {0x80C00000});
  });
}

TEST_F(GameOverLockstep, EntryAndExit) {
  // Registered after the unit, this takes the builder's place, so that the entry is checked for
  // its own fields and for the argument it passes on, without a scene to build.
  bench.register_port(kBuilder, lk::stand_in<kBuilder, 1>, rk::none);
  struct Case {
    std::string what;
    u32 score;
    u16 coins, cost;
  };
  // The coins are cut to tens before they meet the cost: 30 coins are 3 tens, equal to a cost of 3
  // and one short of 4, and 65535 coins are 6553 tens.
  const std::vector<Case> cases = {
      {"score 0", 0, 9, 0},          {"score 1", 1, 9999, 999},         {"score 480", 480, 10000, 1000},
      {"score 241", 241, 65535, 999}, {"all ones", 0xFFFFFFFF, 120, 12}, {"top bit", 0x80000000, 120, 13},
      {"equal", 7, 30, 3},            {"one short", 7, 30, 4},
      {"a cost with the top bit", 9, 9999, 0x8000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    w32(kData + 0x00, k.score);
    // Top bits are set in this word and in the two bytes below, so that a wrong width or sign
    // extension changes what the entry stores.
    w32(kData + 0x08, 0x80000002);
    w32(kData + 0x10, 0x21);
    w8(kData + 0x14, 0x83);
    w8(kData + 0x15, 0x91);
    w16(kData + 0x16, k.cost);
    w16(kData + 0x18, k.coins);
    w8(kState + 0x60, 1);
    check(k.what + ", entry", kEnter, {kData});
    // The exit runs on the record the entry has just filled. The mask is not zero, so this field
    // differs from the score in every case and the two cannot be confused in the write-back.
    w32(kState + 0x18, k.score ^ 0x5A5A5A5A);
    w32(0x804D6698, 0x80E00000 + k.coins);
    check(k.what + ", exit", kExit, {kData});
  });
}

TEST_F(GameOverLockstep, Builder) {
  struct Case {
    std::string what;
    u32 mode, kind, trophy_id;
    u8 cannot_pay;
    u16 cost, tens;
    u32 lamps, flags;
  };
  // A trophy id of 0xFFFFFFFF means none, while 0xFFFF8000 is still a trophy. The mode is a byte:
  // 0x103 counts as 3. The lamp chains run from none to twelve against ten slots, and the flags
  // differ in what the joint setters find on the joints.
  const std::vector<Case> cases = {
      {"payable, mode 21", 0x15, 2, 0x40, 0, 3, 120, 12, 0},
      {"unpayable, mode 4, no trophy", 4, 0x21, 0xFFFFFFFF, 1, 12, 999, 12, 0x40},
      {"mode 3, nothing to pay, short chain", 3, 9, 0xFFFF8000, 0, 0, 0, 3, 0x00800040},
      {"mode byte 3 of a wider word", 0x103, 5, 17, 0, 10, 7, 1, 0x02000000},
      {"mode 0x83, an empty chain", 0x83, 5, 0x7FFF, 0x80, 11, 505, 0, 0x40},
      {"mode 5, no trophy", 5, 0x11, 0xFFFFFFFF, 0, 1, 31, 10, 0x00800000},
      {"a cost with the top bit", 0xFF, 3, 0x1234, 0, 0x8001, 0xFFFF, 10, 0},
      {"an unusual conversion bias", 4, 3, 0x1234, 0, 2, 486, 10, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Comes first, because it also puts the usual conversion bias back. The last case overwrites
    // it with one that is 17 higher, which makes every converted integer 17 too small, 5 becoming
    // -12.
    scene(k.lamps);
    lk::set_answer(cpu(), kModeSlot, k.mode);
    lk::set_answer(cpu(), kTrophyIdSlot, k.trophy_id);
    w8(kState + 0x20, k.cannot_pay);
    w16(kState + 0x1C, k.cost);
    w16(kState + 0x1E, k.tens);
    // Values the builder does not store: it sets the state to 0 and the cursor to 1, and a missing
    // store would leave these behind.
    w8(kState, 0x77);
    w8(kState + 0x14, 0x66);
    for (const u32 j : {kRootFourth, kTrophyPart, kRootTrophy}) w32(j + 0x14, k.flags);
    // The guest reads its bias at each conversion: one off the usual shows.
    if (k.what == "an unusual conversion bias") rt::write64(cpu(), 0x804DA950, 0x4330000080000011ull);
    check(k.what, kBuilder, {k.kind});
  });
}

// The builder with the ported trophy-id lookup, whose halfword ids come back
// sign-extended: only 0xFFFF is "none".
TEST_F(GameOverLockstep, BuilderWithThePortedTrophyLookup) {
  bench.register_unit("vantor/gm/gm_1601");
  for (const u32 a : {0x80160564u, 0x801604DCu})
    bench.register_port(a, a == 0x80160564 ? lk::stand_in<0x80160564, 2, kNameSlot> : lk::stand_in<0x801604DC, 2, kFileSlot>,
                        rk::r3);
  bench.register_port(0x8016895C, lk::stand_in<0x8016895C, 3>, rk::none);
  bench.register_port(0x80168F7C, lk::stand_in<0x80168F7C, 0>, rk::none);
  struct Case {
    std::string what;
    u16 id;
  };
  const std::vector<Case> cases = {{"id 0x7FFF", 0x7FFF}, {"id 0x8000", 0x8000}, {"id 0xFFFF", 0xFFFF}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    scene(10);
    lk::set_answer(cpu(), kModeSlot, 4);
    // Three tables of 34 halfwords, lying end to end. Only kind 6 in the middle one holds the
    // case's id; its neighbours hold 0x100 + kind, so a look-up in the wrong table gives 0x106 and
    // one in the wrong row another number.
    for (const u32 table : {0x803B7978u, 0x803B79BCu, 0x803B7A00u})
      for (u32 kind = 0; kind < 34; ++kind) w16(table + 2 * kind, u16(table == 0x803B79BC && kind == 6 ? k.id : 0x100 + kind));
    w8(kState + 0x20, 0);
    w16(kState + 0x1C, 4);
    w16(kState + 0x1E, 44);
    check(k.what, kBuilder, {6});
  });
}

}  // namespace
}  // namespace korv::game::gm_game_over_lockstep_test
