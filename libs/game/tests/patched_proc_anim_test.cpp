// The fighter's animation proc under the playback code, in lockstep with
// its guest code in both floating-point modes: the motion, the countdowns
// and what ends with them, the early exits, the healing, the cycle and the
// callbacks, and the off-screen rule, whose "off screen" comes from the HUD
// with the site's own word and from the stage's camera bounds under the
// code.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Each case is one run of the guest function at kEntry with its callees replaced by stubs, which
// note their number in a log in guest memory and hand back prepared answers. The fixture loads the
// code and the shared constants once. Before each run, place() chooses the word at the site,
// fresh() resets the fighter, the answers and the log, and the case then pokes its own values over
// that. Afterwards the log must equal the expected mask of callees and the listed fighter fields
// must hold their expected values. A case carries two masks, because the unpatched site calls the
// HUD stub while the patched site asks for the camera bounds.
const korv::testing::GuestCode& guest_code_patched_proc_anim();

namespace korv::game::patched_proc_anim {
namespace {

using korv::testing::fatal_text_of;

// kSite lies 0x520 bytes into the function that starts at kEntry.
constexpr u32 kEntry = 0x8006A360, kSite = 0x8006A880;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kCommon = 0x80484000;
// The table holds 42 callees, so the r3 words end at +0xA8 and stay clear of the f1 words at
// +0x100. A longer table may not pass 64 entries, since it would then run into the f1 words and
// outgrow the 64-bit log.
constexpr u32 kAnswers = 0x80490000;  // by callee: r3, then f1 (a single) at +0x100
constexpr u32 kLog = 0x80490400;      // the callees called (64 bits), TakeDamage's f1, SetHPByIndex's r5
constexpr u32 kCallbacks = 0x80123400;
// The distance from kSite is 0x695780 bytes, well inside the 32 MB reach of a PowerPC relative
// branch, so a single word at the site can jump here.
constexpr u32 kCode = 0x80700000;

// The callees by number, as the mask of a case names them.
constexpr u32 kCallees[] = {0x800C0694, 0x800C0200, 0x8026B588, 0x800880D8, 0x800D1A8C,        0x800D237C,
                            0x8007F8E8, 0x8026A8EC, 0x8007F9B4, 0x800C8540, 0x800C9034,        0x8006CC7C,
                            0x8026ABD8, 0x8007FF74, 0x800C8A64, 0x800C8B2C, 0x8026B300,        0x800968C8,
                            0x80095744, 0x80031144, 0x802FC998, 0x8003472C, 0x80088640,        0x80034418,
                            0x80040B8C, 0x8007ECD4, 0x800C511C, 0x8006F0FC, 0x8006EBA4,        0x800D71D8,
                            0x800764DC, 0x800411C4, 0x800DEF38, 0x8007E0E4, 0x800C0408,        0x80224A54,
                            0x80224A68, 0x80224A80, 0x80224A98, kCallbacks, kCallbacks + 0x10, kCallbacks + 0x20};
// An enumerator's value is its index in kCallees, its bit in the log and its slot in the answers,
// so the enum and the table must keep the same order. kLeft to kBottom must also stay adjacent,
// because fresh() fills their answers as kLeft + k.
enum : u32 {
  kColourShown,
  kColourEnd,
  k8026B588,
  k800880D8,
  kGrowthEnd,
  kShrinkEnd,
  k7F8E8,
  k8026A8EC,
  k7F9B4,
  k800C8540,
  k800C9034,
  kTakeDamage,
  k8026ABD8,
  k7FF74,
  k800C8A64,
  k800C8B2C,
  kItemKind,
  k800968C8,
  k80095744,
  kCamera,
  kMagnifier,
  kMoreFlags,
  k80088640,
  kSetHP,
  k80040B8C,
  k7ECD4,
  k800C511C,
  kAnimRate,
  kAnimStep,
  k800D71D8,
  k800764DC,
  k800411C4,
  k800DEF38,
  k7E0E4,
  k800C0408,
  kLeft,
  kRight,
  kTop,
  kBottom,
  kKindCallback,
  kCallbackCC,
  kStateCallback
};
// The shift is done in 64 bits because callee numbers go up to 41.
constexpr u64 bit(u32 n) { return u64(1) << n; }
// What every run past the early exits calls.
constexpr u64 kCommonTail =
    bit(kAnimStep) | bit(k800D71D8) | bit(k800764DC) | bit(k800411C4) | bit(k800DEF38) | bit(k7E0E4) | bit(k800C0408);

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// The stub ORs its bit into the log, so a mask tells which callees ran but neither their order nor
// how often. The number is a template parameter because a registered port is a plain function that
// gets nothing but the Cpu.
template <u32 N>
void callee(rt::Cpu& c) {
  rt::write64(c, kLog, rt::read64(c, kLog) | bit(N));
  if (N == kTakeDamage) rt::write32(c, kLog + 8, bits(f32(c.regs.fpr[1].ps0)));
  if (N == kSetHP) rt::write32(c, kLog + 12, c.regs.gpr[5]);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * N);
  // The answer is stored as a single and widened to double, then put in both halves of f1, which
  // is what a PowerPC single load leaves there in paired-single mode.
  const f64 f1 = std::bit_cast<f32>(rt::read32(c, kAnswers + 0x100 + 4 * N));
  c.regs.fpr[1] = {f1, f1};
}
// The fold instantiates callee<N> once per index and registers it at kCallees[N]. The three
// kCallbacks addresses are registered the same way, so a function pointer poked into the fighter
// also lands in a stub.
template <std::size_t... N>
void register_callees(testing::LockstepBench& bench, std::index_sequence<N...>) {
  (bench.register_port(kCallees[N], callee<N>, rt::return_kind::r3_r4_f1), ...);
}

// The same struct serves as an input before the run and as an expectation after it. An expected
// value must fit its width, since peek() returns bytes and halfwords zero-extended.
struct Poke {
  u32 offset, width, value;  // width 1, 2 or 4, into the fighter record
};
// calls is the mask for the unpatched run and patched_calls for the patched one, while the fields
// in after must hold in both.
struct Case {
  const char* what;
  std::vector<Poke> pokes;
  std::vector<std::pair<u32, u32>> answers;  // callee, r3
  u64 calls, patched_calls;
  std::vector<Poke> after;
};

// bench has to be declared before c, which is initialised from it.
struct PatchedProcAnim : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  const patched::PatchedFunction& row = patched_fixture::row("Fighter_procAnim");
  std::vector<u32> code;

  // What is written here is set once and shared by all runs of a test; whatever a run may change
  // belongs in fresh().
  PatchedProcAnim() {
    bench.load(guest_code_patched_proc_anim());
    register_callees(bench, std::make_index_sequence<std::size(kCallees)>());
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    code = patched_fixture::site_code(guest_code_patched_proc_anim(), "off_screen", row, 0);
    // The range covers 54 instruction words of four bytes each, starting at kCode.
    bench.add_inline_code(kCode, kCode + 4 * 54);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, 0x804D6554, kCommon);
    // Several cases rest on these integers: 60 is what +0x201C is reloaded with when it runs out,
    // 150 is the damage at which the off-screen rule stops, and 2 is the off-screen count that
    // brings the damage.
    const std::pair<u32, u32> common[] = {{0x6F4, 3}, {0x6F8, 60}, {0x7AC, 2}, {0x7B0, 150}, {0x7B4, 5}, {0x7D0, 4}};
    for (const auto& [field, value] : common) rt::write32(c, kCommon + field, value);
    const std::pair<u32, f32> singles[] = {{0x804D8250, 1.0f}, {0x804D8254, 0.0f}, {0x804D8258, -1.0f}};
    for (const auto& [at, v] : singles) rt::write32(c, at, bits(v));
    // Read as a double this is 2^52 + 2^31, the bias PowerPC code subtracts to turn a signed word
    // into floating point. For 150, the low word becomes 0x80000096, the double is 2^52 + 2^31 +
    // 150, and the subtraction leaves 150.0.
    rt::write64(c, 0x804D8260, 0x4330000080000000ull);
    for (u32 k = 0; k < 3; ++k) rt::write32(c, 0x803B7488 + 4 * k, 0x7488 + k);
  }
  // A fighter with nothing running: every countdown at 0, the counters
  // stopped, standing at (1, 2) with 40% damage, in kind 3's action state 20.
  void fresh() {
    // The cleared range reaches past +0x2227, the highest field the cases use, so nothing from an
    // earlier run carries over.
    for (u32 i = 0; i < 0x2240; i += 4) rt::write32(c, kFighter + i, 0);
    const Poke base[] = {{0x04, 4, 3},          {0x0C, 1, 1},          {0x10, 4, 20},
                         {0xB0, 4, bits(1.0f)}, {0xB4, 4, bits(2.0f)}, {0x1830, 4, bits(40.0f)},
                         {0x18C8, 4, u32(-1)},  {0x18AC, 4, u32(-1)},  {0x2138, 4, bits(-1.0f)}};
    poke(base);
    // Clearing the answers means a stub returns 0 unless the case, or the lines below, give it
    // something else.
    for (u32 n = 0; n < std::size(kCallees); ++n) {
      rt::write32(c, kAnswers + 4 * n, 0);
      rt::write32(c, kAnswers + 0x100 + 4 * n, 0);
    }
    rt::write32(c, kAnswers + 0x100 + 4 * kCamera, bits(1.0f));
    // The order is left, right, top, bottom, matching the enumerators from kLeft on. The base
    // position (1, 2) lies inside all four.
    const f32 bounds[] = {-100.0f, 100.0f, 80.0f, -60.0f};
    for (u32 k = 0; k < 4; ++k) rt::write32(c, kAnswers + 0x100 + 4 * (kLeft + k), bits(bounds[k]));
    // This is the table entry for kind 3, the kind of the base fighter. At 0 it names no callback,
    // which is why no mask holds kKindCallback.
    rt::write32(c, 0x803C1DB4 + 4 * 3, 0);
    // TheOnlineSceneIsNeverOffScreen sets bytes of this word after calling fresh(), so the other
    // runs start with it clear.
    rt::write32(c, 0x80479D30, 0);
    rt::write64(c, kLog, 0);
  }
  template <typename Pokes>
  void poke(const Pokes& pokes) {
    for (const Poke& p : pokes) {
      if (p.width == 1) rt::write8(c, kFighter + p.offset, u8(p.value));
      if (p.width == 2) rt::write16(c, kFighter + p.offset, u16(p.value));
      if (p.width == 4) rt::write32(c, kFighter + p.offset, p.value);
    }
  }
  u32 peek(const Poke& p) {
    if (p.width == 1) return rt::read8(c, kFighter + p.offset);
    if (p.width == 2) return rt::read16(c, kFighter + p.offset);
    return rt::read32(c, kFighter + p.offset);
  }
  // The unpatched branch must write the site's word back, because the runs share one bench and the
  // previous case ended with the patch in place. 0x48292119 is a bl with displacement 0x292118,
  // which from 0x8006A880 reaches 0x802FC998, the kMagnifier stub.
  void place(bool patched) {
    if (patched)
      patched_fixture::place_code(c, kSite, code, kCode);
    else
      rt::write32(c, kSite, 0x48292119);
  }
};

// The camera stub is asked before the site is reached, so its bit is in both masks. Cases that set
// 0x08 at +0x221F skip the whole rule and expect kCommonTail without it, which keeps the countdown
// cases independent of the patch.
constexpr u64 kOffScreenAsked = bit(kCamera) | kCommonTail;

// The bounds are asked in the order left, right, top, bottom and the asking stops at the first one
// crossed, so the mask shows which one decided. x = -150 is below -100 and asks just for the left;
// y = 90 is above 80 and asks for three; y = -61 is below -60 and asks for all four. x = -100
// equals its bound and counts as on screen, so the comparison is strict.
TEST_F(PatchedProcAnim, EachStepAndTheOffScreenRule) {
  // Countdowns drop before they are compared: +0x2004 goes from 5 to 4 and then matches the item's
  // answer of 4. An effect that runs out calls kColourEnd just when kColourShown answers its own
  // colour: 9 for +0x1990, 107 for +0x2004, 8 for the healing. In the motion case 1 - 0.25 gives
  // 0.75 and 2 - 3 gives -1, after which the old position takes the current one.
  const Case cases[] = {
      {"asleep: nothing", {{0x221F, 1, 0x10}, {0xB0, 4, bits(9.0f)}}, {}, 0, 0, {{0xBC, 4, 0}, {0xC8, 4, 0}}},
      {"the motion",
       {{0xBC, 4, bits(0.25f)}, {0xC0, 4, bits(3.0f)}},
       {},
       kOffScreenAsked | bit(kMagnifier),
       kOffScreenAsked | bit(kLeft) | bit(kRight) | bit(kTop) | bit(kBottom),
       {{0xC8, 4, bits(0.75f)}, {0xCC, 4, bits(-1.0f)}, {0xBC, 4, bits(1.0f)}, {0xC0, 4, bits(2.0f)}}},
      {"+0x18C8 at 1 runs out",
       {{0x18C8, 4, 1}, {0x221F, 1, 0x08}},
       {},
       kCommonTail,
       kCommonTail,
       {{0x18C8, 4, u32(-1)}, {0x18C4, 4, 6}, {0x18D0, 4, u32(-10)}}},
      {"+0x1990 runs out, colour 9 shown",
       {{0x1990, 4, 1}, {0x1994, 4, 5}, {0x221F, 1, 0x08}},
       {{kColourShown, 9}},
       kCommonTail | bit(kColourShown) | bit(kColourEnd),
       kCommonTail | bit(kColourShown) | bit(kColourEnd),
       {{0x198C, 4, 1}, {0x1994, 4, 4}}},
      {"+0x1994 runs out",
       {{0x1994, 4, 1}, {0x221F, 1, 0x08}},
       {},
       kCommonTail | bit(kColourShown),
       kCommonTail | bit(kColourShown),
       {{0x198C, 4, 0}}},
      {"+0x2004 left, equal to the item's value",
       {{0x221D, 1, 0x02}, {0x2004, 4, 5}, {0x221F, 1, 0x08}},
       {{k8026B588, 4}},
       kCommonTail | bit(k8026B588) | bit(k800880D8),
       kCommonTail | bit(k8026B588) | bit(k800880D8),
       {{0x2004, 4, 4}, {0x221D, 1, 0x02}}},
      {"+0x2004 runs out",
       {{0x221D, 1, 0x02}, {0x2004, 4, 1}, {0x221F, 1, 0x08}},
       {{kColourShown, 107}},
       kCommonTail | bit(kColourShown) | bit(kColourEnd),
       kCommonTail | bit(kColourShown) | bit(kColourEnd),
       {{0x221D, 1, 0}}},
      {"the growth at its end",
       {{0x2220, 1, 0x04}, {0x221F, 1, 0x08}},
       {},
       kCommonTail | bit(kGrowthEnd),
       kCommonTail | bit(kGrowthEnd),
       {}},
      {"the shrink counting",
       {{0x2220, 1, 0x02}, {0x2008, 4, 2}, {0x221F, 1, 0x08}},
       {},
       kCommonTail,
       kCommonTail,
       {{0x2008, 4, 1}}},
      {"the item's countdown runs out",
       {{0x197C, 4, 0x80450000}, {0x2014, 4, 1}, {0x221F, 1, 0x08}},
       {},
       kCommonTail | bit(k7F8E8) | bit(k8026A8EC) | bit(k7F9B4),
       kCommonTail | bit(k7F8E8) | bit(k8026A8EC) | bit(k7F9B4),
       {{0x2014, 4, 0}}},
      {"+0x2028 left with its partner at 0",
       {{0x2223, 1, 0x01}, {0x2028, 4, 3}, {0x221F, 1, 0x08}},
       {},
       kCommonTail | bit(k800C8540),
       kCommonTail | bit(k800C8540),
       {{0x2028, 4, 2}}},
      {"+0x2034 runs out: the run ends", {{0x2227, 1, 0x10}, {0x2034, 4, 1}}, {}, bit(k800C9034), bit(k800C9034), {}},
      {"the attached item's tick and release",
       {{0x1980, 4, 0x80450100}, {0x201C, 4, 1}, {0x2018, 4, 1}, {0x221F, 1, 0x08}},
       {},
       kCommonTail | bit(kTakeDamage) | bit(k7F8E8) | bit(k8026ABD8) | bit(k7FF74),
       kCommonTail | bit(kTakeDamage) | bit(k7F8E8) | bit(k8026ABD8) | bit(k7FF74),
       {{0x201C, 4, 60}, {0x2018, 4, 0}}},
      {"+0x2030 runs out: the run ends", {{0x2226, 1, 0x08}, {0x2030, 4, 1}}, {}, bit(k800C8A64), bit(k800C8A64), {}},
      {"+0x2030 at the common value",
       {{0x2226, 1, 0x08}, {0x2030, 4, 5}, {0x221F, 1, 0x08}},
       {{k800C8B2C, 1}},
       kCommonTail | bit(k800C8B2C),
       kCommonTail | bit(k800C8B2C),
       {{0x2226, 1, 0x09}}},
      {"+0x2030 at the common value, the flash answers the sign bit",
       {{0x2226, 1, 0x08}, {0x2030, 4, 5}, {0x221F, 1, 0x08}},
       {{k800C8B2C, 0x80000000}},
       kCommonTail | bit(k800C8B2C),
       kCommonTail | bit(k800C8B2C),
       {{0x2226, 1, 0x09}}},
      {"+0x2030 at the common value, no flash",
       {{0x2226, 1, 0x08}, {0x2030, 4, 5}, {0x221F, 1, 0x08}},
       {{k800C8B2C, 0}},
       kCommonTail | bit(k800C8B2C),
       kCommonTail | bit(k800C8B2C),
       {{0x2226, 1, 0x08}}},
      {"+0x2104 runs out holding kind 103",
       {{0x2221, 1, 0x08}, {0x2104, 4, 1}, {0x1974, 4, 0x80450200}, {0x221F, 1, 0x08}},
       {{kItemKind, 103}},
       kCommonTail | bit(kItemKind) | bit(k800968C8),
       kCommonTail | bit(kItemKind) | bit(k800968C8),
       {{0x2221, 1, 0x04}}},
      {"+0x2104 runs out holding nothing",
       {{0x2221, 1, 0x08}, {0x2104, 4, 1}, {0x221F, 1, 0x08}},
       {},
       kCommonTail | bit(k80095744),
       kCommonTail | bit(k80095744),
       {{0x2221, 1, 0}}},
      {"off screen by both: counted",
       {{0xB0, 4, bits(-150.0f)}, {0x1910, 4, 0}},
       {{kMagnifier, 1}, {kMoreFlags, 1}},
       kOffScreenAsked | bit(kMagnifier) | bit(kMoreFlags),
       kOffScreenAsked | bit(kLeft) | bit(kMoreFlags),
       {{0x1910, 4, 1}}},
      {"the magnifier shown, on the stage",
       {{0x1910, 4, 1}},
       {{kMagnifier, 1}, {kMoreFlags, 1}},
       kOffScreenAsked | bit(kMagnifier) | bit(kMoreFlags) | bit(kTakeDamage),
       kOffScreenAsked | bit(kLeft) | bit(kRight) | bit(kTop) | bit(kBottom),
       {{0x1910, 4, 0}}},
      {"off screen long enough: the damage",
       {{0xB4, 4, bits(90.0f)}, {0x1910, 4, 1}},
       {{kMoreFlags, 1}},
       kOffScreenAsked | bit(kMagnifier),
       kOffScreenAsked | bit(kLeft) | bit(kRight) | bit(kTop) | bit(kMoreFlags) | bit(kTakeDamage),
       {{0x1910, 4, 0}}},
      {"exactly on the left bound: not off screen",
       {{0xB0, 4, bits(-100.0f)}, {0x1910, 4, 1}},
       {{kMoreFlags, 1}},
       kOffScreenAsked | bit(kMagnifier),
       kOffScreenAsked | bit(kLeft) | bit(kRight) | bit(kTop) | bit(kBottom),
       {{0x1910, 4, 0}}},
      {"below the bottom bound",
       {{0xB4, 4, bits(-61.0f)}},
       {{kMagnifier, 1}, {kMoreFlags, 1}},
       kOffScreenAsked | bit(kMagnifier) | bit(kMoreFlags),
       kOffScreenAsked | bit(kLeft) | bit(kRight) | bit(kTop) | bit(kBottom) | bit(kMoreFlags),
       {{0x1910, 4, 1}}},
      {"action state 6: never off screen",
       {{0x10, 4, 6}, {0xB0, 4, bits(-150.0f)}, {0x1910, 4, 1}},
       {{kMoreFlags, 1}},
       kOffScreenAsked | bit(kMagnifier),
       kOffScreenAsked,
       {{0x1910, 4, 0}}},
      {"bit 0x40: never off screen",
       {{0x221F, 1, 0x40}, {0xB0, 4, bits(-150.0f)}},
       {{kMoreFlags, 1}},
       kOffScreenAsked | bit(kMagnifier),
       kOffScreenAsked,
       {{0x1910, 4, 0}}},
      {"the damage at the limit: the rule stops",
       {{0x1830, 4, bits(150.0f)}, {0x1910, 4, 1}},
       {},
       kOffScreenAsked,
       kOffScreenAsked,
       {{0x1910, 4, 1}}},
      {"the healing past zero",
       {{0x18F0, 4, 3}, {0x1830, 4, bits(0.5f)}, {0x221F, 1, 0x08}},
       {{kColourShown, 8}},
       kCommonTail | bit(k80088640) | bit(kSetHP) | bit(k80040B8C) | bit(kColourShown) | bit(kColourEnd) | bit(k7ECD4),
       kCommonTail | bit(k80088640) | bit(kSetHP) | bit(k80040B8C) | bit(kColourShown) | bit(kColourEnd) | bit(k7ECD4),
       {{0x1830, 4, 0}, {0x18F0, 4, 0}}},
      {"the cycle, the callbacks and the counters",
       {{0x18FA, 2, 2},
        {0x18FC, 1, 1},
        {0x18FD, 1, 2},
        {0x21CC, 4, kCallbacks + 0x10},
        {0x21A0, 4, kCallbacks + 0x20},
        {0x2223, 1, 0x80},
        {0x104, 1, 20},
        {0x2138, 4, bits(4.0f)},
        {0x18AC, 4, 7},
        {0x209A, 2, 3},
        {0x221F, 1, 0x08}},
       {},
       kCommonTail | bit(kCallbackCC) | bit(kStateCallback) | bit(kAnimRate),
       kCommonTail | bit(kCallbackCC) | bit(kStateCallback) | bit(kAnimRate),
       {{0x18FA, 2, 1}, {0x18FC, 1, 0}, {0x104, 1, 19}, {0x2138, 4, bits(5.0f)}, {0x18AC, 4, 8}, {0x209A, 2, 2}}},
      {"animations skipped",
       {{0x2219, 1, 0x04}, {0x221F, 1, 0x08}, {0x18AC, 4, 7}},
       {},
       bit(k7E0E4) | bit(k800C0408),
       bit(k7E0E4) | bit(k800C0408),
       {{0x18AC, 4, 7}}},
  };
  // With the magnifier shown on the stage, +0x1910 ends at 0 in both runs for different reasons:
  // unpatched, the count goes from 1 to 2, deals the damage and starts over; patched, the fighter
  // is on screen and the count is cleared. Only the masks tell the two apart.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      place(patched);
      fresh();
      // The pokes and the answers have to follow fresh(), which would otherwise wipe them.
      poke(k.pokes);
      for (const auto& [n, value] : k.answers) rt::write32(c, kAnswers + 4 * n, value);
      // r30 and r31 are callee-saved in the PowerPC calling convention, so the function must hand
      // them back unchanged on every path, early exits included. Two different patterns also
      // reveal a swap.
      c.regs.gpr[30] = 0x30303030;
      c.regs.gpr[31] = 0x31313131;
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kGObj});
      EXPECT_EQ(rt::read64(c, kLog), patched ? k.patched_calls : k.calls);
      for (const Poke& p : k.after) EXPECT_EQ(peek(p), p.value) << fmt::format("+0x{:X}", p.offset);
      EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
      EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
    }
  });
}

// At x = -150 with kMoreFlags answering 1, the same fighter is counted as off screen in the case
// table. Here the two bytes set below must keep the patched code from asking for any bound, and
// the counter stays at 0.
TEST_F(PatchedProcAnim, TheOnlineSceneIsNeverOffScreen) {
  place(true);
  fresh();
  rt::write32(c, kFighter + 0xB0, bits(-150.0f));
  rt::write32(c, kAnswers + 4 * kMoreFlags, 1);
  // These writes come after fresh(), which clears the whole word at 0x80479D30.
  rt::write8(c, 0x80479D30, 0x20);
  rt::write8(c, 0x80479D33, 1);
  testing::expect_clean_check(bench, checked, "online", kEntry, {kGObj});
  EXPECT_EQ(rt::read64(c, kLog), kOffScreenAsked);
  EXPECT_EQ(rt::read32(c, kFighter + 0x1910), 0u);
}

// The host function is called directly, so the test sets up the argument in r3 and the return
// address itself. A fresh fighter has 40% damage, under the limit of 150, and none of the
// early-exit bits, so nothing ends the run before the site.
TEST_F(PatchedProcAnim, AnyOtherWordAtTheSiteStops) {
  // Both words are one bit away from an accepted one. 0x4829211B is the site's own bl with the
  // absolute-address bit added, and the second is the branch to kCode with the link bit set. The
  // site's word must therefore be matched exactly, not by its opcode or its target.
  for (const u32 word : {0x4829211Bu, patched_fixture::branch(kSite, kCode) | 1}) {
    fresh();
    rt::write32(c, kSite, word);
    c.regs.gpr[3] = kGObj;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("Fighter_procAnim: unknown word 0x{:08x} at 0x8006a880", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_proc_anim
