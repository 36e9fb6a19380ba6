// The hit reaction under the playback code that ends a capture, in lockstep
// with its guest code: the function's paths with the site's own word (no
// knockback, the element checks, a free fighter, a held one and a holder),
// and with the code placed, the counting of hits from the capturer and its
// items and the release at the fourth, in both floating-point modes.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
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

// Runs the function at 0x8008EC90 with its callees replaced by small host functions that count
// their calls and give scripted answers, so the path taken can be read from the counts. The
// fixture holds the hit fighter, its partner in a hold, a second fighter and an item, all in guest
// memory. Every table case starts from a common state, changes what it needs, goes through the
// lockstep check and then looks at counts and fields. One table runs with the site's own word and
// the other mostly with the code placed there, where the hit count and the last counted hit number
// carry the decision.
const korv::testing::GuestCode& guest_code_patched_hit_reaction();

namespace korv::game::patched_hit_reaction {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8008EC90, kSite = 0x8008F090;
constexpr u32 kG = 0x80480000, kS = 0x80481000;  // the hit fighter
constexpr u32 kH = 0x80484000, kO = 0x80485000;  // its capturer (or the fighter it holds)
constexpr u32 kP = 0x80488000, kQ = 0x80489000;  // the capturer's second fighter
constexpr u32 kItem = 0x8048C000, kItemRecord = 0x8048C100;
constexpr u32 kCommon = 0x80490000;
// Both tables hold one word for each Callee value, at 4 times the value. With 31 callees each
// takes 0x7C bytes, well short of the 0x1000 between them.
constexpr u32 kAnswers = 0x80494000;  // what the stand-ins answer, by callee
constexpr u32 kLog = 0x80495000;      // the stand-ins' count of calls, by callee
constexpr u32 kCallback = 0x80350000;
constexpr u32 kCode = 0x80700000;
// Also written to 0x804D84D4, where the function under test finds it. The cases store this same
// amount at 0x1850 to mean a fighter without a hit, so equality has to count as none.
constexpr f32 kK = 0.125f;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// Callees by index, each with its answer word and call count.
enum Callee : u32 {
  c8D00,
  cDC284,
  cDC3A4,
  cDA4C,
  cC0408,
  c804FC,
  cC3538,
  cC44CC,
  cD2FA4,
  cDE854,
  cDCE34,
  cDB58,
  c318C,
  cDCE0,
  cHitlag,
  cE9D0,
  cDE2F0,
  cDCFD4,
  cItem,
  cGu,
  c9F0F0,
  cC0CB8,
  cIce,
  cC74F4,
  cC3598,
  cReplay,
  cDA698,
  cEntity,
  cD5D4,
  cMotion,
  cCallback,
  kCallees
};
struct StandIn {
  u32 addr;
  rt::ReturnKind kind;
};
// The rows must stay in the order of Callee, since the enum value picks the row, the answer word
// and the counter. A row left out at the end would still compile and leave address 0 behind.
constexpr StandIn kStandIns[kCallees] = {
    {0x800C8D00, rt::return_kind::none}, {0x800DC284, rt::return_kind::none}, {0x800DC3A4, rt::return_kind::none},
    {0x8008DA4C, rt::return_kind::r3},   {0x800C0408, rt::return_kind::none}, {0x800804FC, rt::return_kind::none},
    {0x800C3538, rt::return_kind::r3},   {0x800C44CC, rt::return_kind::r3},   {0x800D2FA4, rt::return_kind::r3},
    {0x800DE854, rt::return_kind::none}, {0x800DCE34, rt::return_kind::none}, {0x8007DB58, rt::return_kind::none},
    {0x800C318C, rt::return_kind::none}, {0x8008DCE0, rt::return_kind::none}, {0x8007DA74, rt::return_kind::f1},
    {0x8008E9D0, rt::return_kind::none}, {0x800DE2F0, rt::return_kind::none}, {0x800DCFD4, rt::return_kind::none},
    {0x8026B2D8, rt::return_kind::r3},   {0x800E06D8, rt::return_kind::none}, {0x8009F0F0, rt::return_kind::r3},
    {0x800C0CB8, rt::return_kind::r3},   {0x80091030, rt::return_kind::none}, {0x800C74F4, rt::return_kind::r3},
    {0x800C3598, rt::return_kind::none}, {0x8016B168, rt::return_kind::r3},   {0x800DA698, rt::return_kind::none},
    {0x8003418C, rt::return_kind::r3},   {0x8007D5D4, rt::return_kind::none}, {0x800693AC, rt::return_kind::none},
    {kCallback, rt::return_kind::none},
};

// Each stand-in counts its call and answers its word; the hit-lag one
// answers from its arguments, the entity one its second fighter.
template <u32 N>
void stand_in(rt::Cpu& c) {
  // The count is kept in guest memory because the check makes the calls once on each side; a
  // counter in a host variable would add both sides together, while the cases expect the calls of
  // one.
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
  if constexpr (N == cHitlag) {
    // Mixing both arguments into the result makes a wrong one visible: a factor of 1.25 in f1 and
    // 7 in r3 give 1.875 + 7 = 8.875.
    const f32 v = f32(c.regs.fpr[1].ps0) * 1.5f + f32(c.regs.gpr[3] & 0xFF);
    c.regs.fpr[1] = {v, v};
  } else if constexpr (kStandIns[N].kind == rt::return_kind::r3) {
    // Callees of kind none skip this and leave r3 as they found it, so an answer scripted for one
    // of them has no effect.
    c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * N);
  }
}
template <u32... N>
constexpr std::array<rt::HostFn, sizeof...(N)> stand_in_table(std::integer_sequence<u32, N...>) {
  // A host function receives nothing but the Cpu and cannot tell which address was called. Each
  // index therefore gets its own instance, and the pack expansion puts instance N at position N.
  return {stand_in<N>...};
}
constexpr auto kStandInFns = stand_in_table(std::make_integer_sequence<u32, kCallees>{});

struct PatchedHitReaction : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  // Bound to the bench's Cpu during construction, so it has to be declared after bench.
  rt::Cpu& c = bench.cpu();

  PatchedHitReaction() {
    bench.load(guest_code_patched_hit_reaction());
    for (u32 n = 0; n < kCallees; ++n) bench.register_port(kStandIns[n].addr, kStandInFns[n], kStandIns[n].kind);
    const patched::PatchedFunction& row = patched_fixture::row("ftCo_8008EC90");
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    set_f32(c, 0x804D84D4, kK);
    rt::write64(c, 0x804D84E0, 0x4330000080000000ull);
    set_f32(c, 0x804D90E0, 0.75f);
    set_f32(c, 0x804D90E4, 1.375f);
    rt::write32(c, 0x804D6554, kCommon);
    set_f32(c, kCommon + 0x140, 2.5f);
    // The level cases are chosen against this factor and the three bounds after it: amounts of 5,
    // 10 and 25 give 1.5, 3.0 and 7.5, which lie below the first bound, on it, and between the
    // second and third. These are levels 0, 1 and 2 in the case names.
    set_f32(c, kCommon + 0x154, 0.3f);
    set_f32(c, kCommon + 0x158, 3.0f);
    set_f32(c, kCommon + 0x15C, 6.0f);
    set_f32(c, kCommon + 0x160, 9.0f);
    set_f32(c, kCommon + 0x374, 1.1f);
    set_f32(c, kCommon + 0x378, 2.7f);
    // Stored as a signed integer although the field held against it, 0x1838, is a float. The cases
    // use -4.5, which passes the bound, and -4.0, which does not.
    rt::write32(c, kCommon + 0x3C0, u32(-4));
    // A value found nowhere else in the setup, so its arrival in the fighter's 0x2064 shows that
    // it was copied from here.
    rt::write32(c, kCommon + 0x498, 0x49849800);
    // The function gets objects, not records, and reaches each record through the pointer at 0x2C.
    // The halfword at the start of the object is 4 for the fighters and 6 for the item.
    for (const auto& [gobj, record] : {std::pair{kG, kS}, std::pair{kH, kO}, std::pair{kP, kQ}}) {
      rt::write32(c, gobj + 0x2C, record);
      rt::write16(c, gobj, 4);
    }
    rt::write16(c, kItem, 6);
    rt::write32(c, kItem + 0x2C, kItemRecord);
  }

  // The hit fighter and its partner as most cases want them: a hit with
  // knockback on a free fighter.
  void base() {
    // The cases run in both floating-point modes and write to these records, so without the
    // clearing one would inherit the flags of another. The range covers the highest field used,
    // 0x2386. The item's record is not cleared, so a case that depends on one of its fields must
    // set that field itself.
    for (const u32 rec : {kS, kO, kQ})
      for (u32 off = 0; off < 0x2400; off += 4) rt::write32(c, rec + off, 0);
    // A zero answer makes every check decline, so a case has to script only the callee that should
    // take over. Zeroed counts let the expectations name the calls of a single run.
    for (u32 n = 0; n < kCallees; ++n) {
      rt::write32(c, kAnswers + 4 * n, 0);
      rt::write32(c, kLog + 4 * n, 0);
    }
    set_f32(c, kS + 0x1850, 20.0f);
    set_f32(c, kO + 0x1850, 20.0f);
    set_f32(c, kS + 0x2C, -1.0f);
    set_f32(c, kO + 0x2C, 1.0f);
    set_f32(c, kQ + 0x2C, -1.0f);
    rt::write32(c, kS + 0x1860, 3);
    rt::write32(c, kS + 0x10, 0x20);
    rt::write32(c, kO + 0x10, 0x30);
    set_f32(c, kS + 0x1838, 0.0f);  // test A fails on the damage bound
    set_f32(c, kO + 0x1838, 0.0f);
    set_f32(c, kS + 0x18A8, 30.0f);
    set_f32(c, kO + 0x18A8, 30.0f);
    // The two fighters get different values at 0x1960 (1.25 here, 0.5 for the hit one), so a
    // result shows whose value was used or copied.
    set_f32(c, kO + 0x1960, 1.25f);
    rt::write32(c, kO + 0x183C, 0x183C0001);
    set_f32(c, kS + 0x1960, 0.5f);
    rt::write8(c, kO + 0x0C, 2);
    rt::write16(c, kO + 0x2088, 0x0501);
    rt::write8(c, kS + 0x2384, 0);
    // The last counted hit number starts at a value that matches neither 0x0501 nor 0x0777, the
    // numbers the cases use, so the first hit from either source is new.
    rt::write16(c, kS + 0x2386, 0xFFFF);
  }
  // Call it after base(), which would clear these fields again. The link at 0x1A58 alone does not
  // say who holds whom: the holding cases set it too and add bit 0x04 at 0x221B.
  void captured() {
    rt::write32(c, kS + 0x1A58, kH);
    rt::write8(c, kS + 0x221C, 0x80);  // test A holds
    set_f32(c, kO + 0x1850, kK);       // the capturer has no hit of its own
  }
  void answer(Callee n, u32 v) { rt::write32(c, kAnswers + 4 * n, v); }
  u32 calls(Callee n) { return rt::read32(c, kLog + 4 * n); }
  // Read from the partner's record whether it is the capturer or the held one. Base() leaves 0
  // there, so 0 after a run means that no outcome was stored, while the cases expect 1, 2 or 3
  // according to which side absorbs.
  u32 resolution() { return rt::read32(c, kO + 0x1828); }

  void check(const char* what) {
    // These registers are nonvolatile in the PowerPC calling convention: the function may use them
    // but must restore them before it returns. The marks are set before the run and compared after
    // it; for f31 the first half is compared.
    c.regs.gpr[27] = 0x27272727;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[20] = 0x20202020;
    c.regs.fpr[31] = {-3.5, 4.0};
    testing::expect_clean_check(bench, checked, what, kEntry, {kG});
    EXPECT_EQ(c.regs.gpr[27], 0x27272727u);
    EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    EXPECT_EQ(c.regs.gpr[20], 0x20202020u);
    EXPECT_EQ(c.regs.fpr[31].ps0, -3.5);
  }
};

struct Case {
  const char* what;
  // Both steps take the fixture as a parameter, so the tables hold plain lambdas without captures;
  // set runs before the check and expect after it.
  std::function<void(PatchedHitReaction&)> set;
  std::function<void(PatchedHitReaction&)> expect;
};

TEST_F(PatchedHitReaction, TheUnpatchedPaths) {
  using F = PatchedHitReaction;
  const Case cases[] = {
      {"no knockback by the flag 0x10, capture damage high",
       [](F& f) {
         rt::write8(f.c, kS + 0x2220, 0x10);
         // States 0xE1 and 0xE4 are both capture states but lead to different callees, cDC284 here
         // and cDC3A4 in the next case.
         rt::write32(f.c, kS + 0x10, 0xE1);
         set_f32(f.c, kS + 0x1850, 5.0f);  // level 0
       },
       [](F& f) {
         EXPECT_EQ(f.calls(cDC284), 1u);
         EXPECT_EQ(f.calls(cDC3A4), 0u);
         EXPECT_EQ(f.calls(cC0408), 0u);
       }},
      {"no knockback by the flag 0x08, capture damage low, level 2",
       [](F& f) {
         rt::write8(f.c, kS + 0x2220, 0x08);
         rt::write32(f.c, kS + 0x10, 0xE4);
         set_f32(f.c, kS + 0x1850, 25.0f);
         f.answer(cDA4C, 1);
       },
       [](F& f) {
         EXPECT_EQ(f.calls(cDC3A4), 1u);
         EXPECT_EQ(f.calls(cC0408), 1u);
       }},
      {"no knockback by the amount, level 3", [](F& f) { set_f32(f.c, kS + 0x1850, kK); },
       [](F& f) { EXPECT_EQ(f.calls(c804FC), 1u); }},
      {"level 1 at a threshold", [](F& f) { rt::write8(f.c, kS + 0x2220, 0x10), set_f32(f.c, kS + 0x1850, 10.0f); },
       [](F&) {}},
      {"a NaN amount: level 3",
       [](F& f) { rt::write8(f.c, kS + 0x2220, 0x10), rt::write32(f.c, kS + 0x1850, 0x7FC00001); }, [](F&) {}},
      {"element 10 taken over", [](F& f) { rt::write32(f.c, kS + 0x1860, 10), f.answer(cC3538, 1); },
       [](F& f) { EXPECT_EQ(f.calls(cC3598), 0u); }},
      {"element 10 declined: its status at the end", [](F& f) { rt::write32(f.c, kS + 0x1860, 10); },
       [](F& f) {
         EXPECT_EQ(f.calls(cC3598), 1u);
         EXPECT_EQ(f.calls(cDCE0), 1u);
       }},
      {"the bind check takes over", [](F& f) { f.answer(cC44CC, 1); }, [](F& f) { EXPECT_EQ(f.calls(cD2FA4), 0u); }},
      {"the screw check takes over", [](F& f) { f.answer(cD2FA4, 2); }, [](F& f) { EXPECT_EQ(f.calls(c9F0F0), 0u); }},
      {"the carried item reacts",
       [](F& f) {
         // All three settings are needed for the reaction. The two cases after this one take away
         // the answer or the flag, the latter with 0x7F, which sets every bit except 0x80.
         rt::write32(f.c, kS + 0x1974, kItem);
         f.answer(cItem, 1);
         rt::write8(f.c, kS + 0x2222, 0x80);
       },
       [](F& f) { EXPECT_EQ(f.calls(cGu), 1u); }},
      {"the carried item declines", [](F& f) { rt::write32(f.c, kS + 0x1974, kItem); },
       [](F& f) { EXPECT_EQ(f.calls(c9F0F0), 1u); }},
      {"a carried item without the flag",
       [](F& f) { rt::write32(f.c, kS + 0x1974, kItem), f.answer(cItem, 1), rt::write8(f.c, kS + 0x2222, 0x7F); },
       [](F& f) { EXPECT_EQ(f.calls(cGu), 0u); }},
      {"a down state", [](F& f) { f.answer(c9F0F0, 1); }, [](F& f) { EXPECT_EQ(f.calls(cC0CB8), 0u); }},
      {"an element-9 status", [](F& f) { f.answer(cC0CB8, 1); }, [](F& f) { EXPECT_EQ(f.calls(cC74F4), 0u); }},
      {"frozen", [](F& f) { rt::write32(f.c, kS + 0x10, 0x145); }, [](F& f) { EXPECT_EQ(f.calls(cIce), 1u); }},
      {"an element-16 status", [](F& f) { f.answer(cC74F4, 1); }, [](F& f) { EXPECT_EQ(f.calls(cDB58), 0u); }},
      {"the damage entry with the timer flag", [](F& f) { rt::write8(f.c, kS + 0x221D, 0x01); },
       [](F& f) {
         EXPECT_EQ(rt::read32(f.c, kS + 0x2064), 0x49849800u);
         EXPECT_EQ(f.calls(cDCE0), 1u);
       }},
      {"sleep element 6", [](F& f) { rt::write32(f.c, kS + 0x1860, 6); }, [](F& f) { EXPECT_EQ(f.calls(c318C), 1u); }},
      {"sleep element 7", [](F& f) { rt::write32(f.c, kS + 0x1860, 7); }, [](F& f) { EXPECT_EQ(f.calls(c318C), 1u); }},
      {"sleep element 7 with the deceleration flag",
       [](F& f) { rt::write32(f.c, kS + 0x1860, 7), rt::write8(f.c, kS + 0x2228, 0x20); },
       [](F& f) { EXPECT_EQ(f.calls(cDCE0), 1u); }},
      {"held, the capturer unhit, no hit lag", [](F& f) { f.captured(), rt::write32(f.c, kS + 0x183C, 0); },
       [](F& f) { EXPECT_EQ(f.calls(cHitlag), 0u); }},
      {"held, the capturer unhit, its callback",
       [](F& f) {
         f.captured();
         // The 7 belongs to the hit fighter and reaches the hit-lag callee in r3, while the factor
         // 1.25 comes from the capturer, so the time written to the capturer combines both
         // records.
         rt::write32(f.c, kS + 0x183C, 7);
         rt::write32(f.c, kO + 0x21D4, kCallback);
         rt::write8(f.c, kO + 0x221A, 0x05);
       },
       [](F& f) {
         EXPECT_EQ(f.calls(cCallback), 1u);
         // Bit 0x20 is added to the 0x05 already there, giving 0x25, so a plain store of the flag
         // would fail here. In 0x2219 the bit 0x04 is set as well.
         EXPECT_EQ(rt::read8(f.c, kO + 0x221A), 0x25u);
         EXPECT_EQ(rt::read8(f.c, kO + 0x2219), 0x04u);
         EXPECT_EQ(rt::read32(f.c, kO + 0x195C), bits(1.25f * 1.5f + 7));
       }},
      {"held, the capturer unhit, already in hit lag",
       [](F& f) {
         f.captured();
         rt::write32(f.c, kS + 0x183C, 7);
         rt::write32(f.c, kO + 0x21D4, kCallback);
         // This bit is the one that the previous case expects the function to set. With it already
         // present the callback is not called a second time.
         rt::write8(f.c, kO + 0x2219, 0x04);
       },
       [](F& f) { EXPECT_EQ(f.calls(cCallback), 0u); }},
      {"held, test A by the damage bound, the capturer absorbs",
       [](F& f) {
         f.captured();
         // Takes away the flag that captured() sets, so that the damage bound alone can make test
         // A hold.
         rt::write8(f.c, kS + 0x221C, 0);
         set_f32(f.c, kS + 0x1838, -4.5f);  // below -4
         set_f32(f.c, kO + 0x1850, 2.0f);
         rt::write8(f.c, kO + 0x221A, 0x30);
       },
       [](F& f) {
         EXPECT_EQ(f.resolution(), 3u);
         // The value came from the capturer's 0x183C: when the capturer absorbs, its number is
         // handed to the hit fighter.
         EXPECT_EQ(rt::read32(f.c, kS + 0x183C), 0x183C0001u);
       }},
      {"held, both react",
       [](F& f) {
         f.captured();
         set_f32(f.c, kO + 0x1850, 40.0f);
       },
       [](F& f) {
         EXPECT_EQ(f.resolution(), 1u);
         EXPECT_EQ(f.calls(cDE854), 1u);
       }},
      {"held, test A fails: both react",
       [](F& f) {
         f.captured();
         rt::write8(f.c, kS + 0x221C, 0);
         // Exactly on the bound of -4, which is not below it, so test A fails and the result
         // differs from the -4.5 case.
         set_f32(f.c, kS + 0x1838, -4.0f);
         set_f32(f.c, kO + 0x1850, 40.0f);
       },
       [](F& f) { EXPECT_EQ(f.resolution(), 1u); }},
      {"held, test A fails, the capturer unhit: thrown",
       [](F& f) {
         f.captured();
         rt::write8(f.c, kS + 0x221C, 0);
       },
       [](F& f) {
         // The capturer still has the amount kK from captured(), so there is nothing for it to
         // react to, and the held fighter alone is sent on through cDE2F0.
         EXPECT_EQ(f.calls(cDE2F0), 1u);
         EXPECT_EQ(f.resolution(), 0u);
       }},
      {"held with element 10 declined",
       [](F& f) {
         f.captured();
         rt::write32(f.c, kS + 0x1860, 10);
       },
       [](F& f) { EXPECT_EQ(f.calls(cC3598), 1u); }},
      {"holding, absorbing, the held one unhit",
       [](F& f) {
         // From here on the roles are reversed: bit 0x04 at 0x221B makes the hit fighter the
         // holder, and the record at kO is that of the fighter it holds.
         rt::write32(f.c, kS + 0x1A58, kH);
         rt::write8(f.c, kS + 0x221B, 0x04);
         rt::write8(f.c, kS + 0x221A, 0x30);  // test B holds on the block bound
         set_f32(f.c, kO + 0x1850, kK);
       },
       [](F& f) { EXPECT_EQ(f.calls(cE9D0), 1u); }},
      {"holding, absorbing, test A on the held one",
       [](F& f) {
         rt::write32(f.c, kS + 0x1A58, kH);
         rt::write8(f.c, kS + 0x221B, 0x04);
         rt::write8(f.c, kS + 0x221A, 0x30);  // test B holds on the block bound
         rt::write8(f.c, kO + 0x221C, 0x80);
       },
       [](F& f) {
         EXPECT_EQ(f.resolution(), 2u);
         // The held fighter began with 1.25 here, so 0.5 can have come only from the holder's
         // record.
         EXPECT_EQ(rt::read32(f.c, kO + 0x1960), bits(0.5f));
       }},
      {"holding, absorbing, test A fails",
       [](F& f) {
         rt::write32(f.c, kS + 0x1A58, kH);
         rt::write8(f.c, kS + 0x221B, 0x04);
         rt::write8(f.c, kS + 0x221A, 0x30);  // test B holds on the block bound
       },
       [](F& f) { EXPECT_EQ(f.resolution(), 1u); }},
      {"holding, not absorbing, the held one unhit",
       [](F& f) {
         rt::write32(f.c, kS + 0x1A58, kH);
         rt::write8(f.c, kS + 0x221B, 0x04);
         set_f32(f.c, kO + 0x1850, kK);
       },
       [](F& f) { EXPECT_EQ(f.calls(cDCFD4), 1u); }},
      {"holding, not absorbing, test A on the held one",
       [](F& f) {
         rt::write32(f.c, kS + 0x1A58, kH);
         rt::write8(f.c, kS + 0x221B, 0x04);
         rt::write8(f.c, kO + 0x221C, 0x80);
       },
       [](F& f) {
         EXPECT_EQ(f.calls(cDE854), 1u);
         EXPECT_EQ(f.resolution(), 1u);
       }},
  };
  // Written once, since no case in this table changes the site.
  rt::write32(c, kSite, 0x801B0010);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The order matters: base() wipes the records, so the case's own settings must follow it, and
    // both must be in place before the run.
    base();
    k.set(*this);
    check(k.what);
    k.expect(*this);
    // Without the code nothing may touch the hit count, whatever path the case takes.
    EXPECT_EQ(rt::read8(c, kS + 0x2384), 0u);
  });
}

TEST_F(PatchedHitReaction, TheFourthHitFromTheCapturerEndsTheCapture) {
  using F = PatchedHitReaction;
  const Case cases[] = {
      {"the site's own word",
       [](F& f) {
         // Replaces the branch that the loop has just placed, which works because set runs after
         // it. The count of 3 would reach four if the counting ran, so finding 3 afterwards shows
         // that it did not.
         rt::write32(f.c, kSite, 0x801B0010);
         rt::write32(f.c, kS + 0x10, 0xE0);
         rt::write8(f.c, kS + 0x2384, 3);
       },
       [](F& f) {
         EXPECT_EQ(rt::read8(f.c, kS + 0x2384), 3u);
         EXPECT_EQ(f.calls(cDC284), 1u);
       }},
      {"a state below the captured ones", [](F& f) { rt::write32(f.c, kS + 0x10, 0xDE); },
       [](F& f) { EXPECT_EQ(f.calls(cReplay), 0u); }},
      {"a state above them", [](F& f) { rt::write32(f.c, kS + 0x10, 0xE5); },
       [](F& f) { EXPECT_EQ(f.calls(cReplay), 0u); }},
      {"a capturer without the flag", [](F& f) { rt::write8(f.c, kO + 0x2222, 0xFB); },
       [](F& f) { EXPECT_EQ(f.calls(cReplay), 0u); }},
      {"the capturer's hit, already counted", [](F& f) { rt::write16(f.c, kS + 0x2386, 0x0501); },
       [](F& f) { EXPECT_EQ(rt::read8(f.c, kS + 0x2384), 2u); }},
      {"the capturer's new hit, counted", [](F&) {},
       [](F& f) {
         // The count goes from 2 to 3 and the hit's number is remembered, so the same hit cannot
         // count again. As 3 is short of four, the capture goes on through cDC284.
         EXPECT_EQ(rt::read8(f.c, kS + 0x2384), 3u);
         EXPECT_EQ(rt::read16(f.c, kS + 0x2386), 0x0501u);
         EXPECT_EQ(f.calls(cDC284), 1u);
       }},
      {"another fighter's hit", [](F& f) { rt::write32(f.c, kS + 0x1868, kP); },
       [](F& f) { EXPECT_EQ(f.calls(cReplay), 0u); }},
      {"the capturer's item, a new hit",
       [](F& f) {
         // For an item the owner at 0x518 of its record must be the capturer, and the hit number
         // comes from the item's 0xDA8 rather than from the capturer's 0x2088.
         rt::write32(f.c, kS + 0x1868, kItem);
         rt::write32(f.c, kItemRecord + 0x518, kH);
         rt::write16(f.c, kItemRecord + 0xDA8, 0x0777);
       },
       [](F& f) { EXPECT_EQ(rt::read16(f.c, kS + 0x2386), 0x0777u); }},
      {"the capturer's item, counted before",
       [](F& f) {
         rt::write32(f.c, kS + 0x1868, kItem);
         rt::write32(f.c, kItemRecord + 0x518, kH);
         rt::write16(f.c, kItemRecord + 0xDA8, 0x0777);
         rt::write16(f.c, kS + 0x2386, 0x0777);
       },
       [](F& f) { EXPECT_EQ(f.calls(cReplay), 0u); }},
      {"another's item",
       [](F& f) {
         rt::write32(f.c, kS + 0x1868, kItem);
         rt::write32(f.c, kItemRecord + 0x518, kP);
       },
       [](F& f) { EXPECT_EQ(f.calls(cReplay), 0u); }},
      {"the fourth hit while the match keeps captures",
       [](F& f) { rt::write8(f.c, kS + 0x2384, 3), f.answer(cReplay, 1); },
       [](F& f) {
         // The hit is still counted when cReplay answers 1; only the release is held back, so the
         // capture path runs as before. The count is a byte, so the next case goes from 255 to 0,
         // which is below four and releases nothing.
         EXPECT_EQ(rt::read8(f.c, kS + 0x2384), 4u);
         EXPECT_EQ(f.calls(cDA698), 0u);
         EXPECT_EQ(f.calls(cDC284), 1u);
       }},
      {"the count wraps", [](F& f) { rt::write8(f.c, kS + 0x2384, 255); },
       [](F& f) { EXPECT_EQ(rt::read8(f.c, kS + 0x2384), 0u); }},
      {"the fourth hit, no second fighter", [](F& f) { rt::write8(f.c, kS + 0x2384, 3); },
       [](F& f) {
         // The release calls cDA698 for the hit fighter and asks cEntity for a second one, which
         // answers 0 here. The run then no longer takes the capture path: cDC284 stays at 0 and
         // cDA4C is reached instead.
         EXPECT_EQ(f.calls(cDA698), 1u);
         EXPECT_EQ(f.calls(cEntity), 1u);
         EXPECT_EQ(f.calls(cDC284), 0u);
         EXPECT_EQ(f.calls(cDA4C), 1u);
       }},
      {"the fourth hit, the second fighter grounded",
       [](F& f) { rt::write8(f.c, kS + 0x2384, 3), f.answer(cEntity, kP); },
       [](F& f) {
         // One call for each of the two fighters. The second has 0 at 0xE0 from base(), which
         // stands for grounded, so it is not put into a new motion.
         EXPECT_EQ(f.calls(cDA698), 2u);
         EXPECT_EQ(f.calls(cMotion), 0u);
       }},
      {"the fourth hit, the second fighter airborne",
       [](F& f) {
         rt::write8(f.c, kS + 0x2384, 3);
         f.answer(cEntity, kP);
         rt::write32(f.c, kQ + 0xE0, 1);
       },
       [](F& f) {
         EXPECT_EQ(f.calls(cD5D4), 1u);
         EXPECT_EQ(f.calls(cMotion), 1u);
         // The speeds come from the shared constants 1.1 and 2.7. The horizontal one is positive
         // although the second fighter's own 0x2C is -1, and the value at 0x2340 is the 0.75
         // stored at 0x804D90E0.
         EXPECT_EQ(rt::read32(f.c, kQ + 0x80), bits(1.1f * 1.0f));
         EXPECT_EQ(rt::read32(f.c, kQ + 0x84), bits(2.7f));
         EXPECT_EQ(rt::read32(f.c, kQ + 0x2340), bits(0.75f));
       }},
      {"the fourth hit, the second fighter excluded by 0x221F",
       [](F& f) {
         rt::write8(f.c, kS + 0x2384, 3);
         f.answer(cEntity, kP);
         // The single call left is the hit fighter's own release. The two cases after this one
         // reach the same result through other fields, each set alone so that one exclusion cannot
         // hide another.
         rt::write8(f.c, kQ + 0x221F, 0x40);
       },
       [](F& f) { EXPECT_EQ(f.calls(cDA698), 1u); }},
      {"the fourth hit, the second fighter excluded by 0x2219",
       [](F& f) {
         rt::write8(f.c, kS + 0x2384, 3);
         f.answer(cEntity, kP);
         rt::write8(f.c, kQ + 0x2219, 0x04);
       },
       [](F& f) { EXPECT_EQ(f.calls(cDA698), 1u); }},
      {"the fourth hit, the second fighter excluded by 0x2071",
       [](F& f) {
         rt::write8(f.c, kS + 0x2384, 3);
         f.answer(cEntity, kP);
         rt::write8(f.c, kQ + 0x2071, 0xD3);
       },
       [](F& f) { EXPECT_EQ(f.calls(cDA698), 1u); }},
  };
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_hit_reaction(), "capture_release",
                                                           patched_fixture::row("ftCo_8008EC90"), 0);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    base();
    captured();
    // Placed again for each case, because the first one overwrites the site with its own word and
    // the later ones would otherwise run without the code.
    patched_fixture::place_code(c, kSite, code, kCode);
    // With these defaults a case counts a new hit from the capturer and ends at 3, just short of a
    // release. Most cases then change one condition, so a different result can be traced to it.
    rt::write32(c, kS + 0x10, 0xE1);
    rt::write32(c, kS + 0x1868, kH);
    rt::write8(c, kO + 0x2222, 0x04);
    rt::write8(c, kS + 0x2384, 2);
    k.set(*this);
    check(k.what);
    k.expect(*this);
  });
}

TEST_F(PatchedHitReaction, AnyOtherWordAtTheSiteStops) {
  const patched::PatchedFunction& row = patched_fixture::row("ftCo_8008EC90");
  base();
  captured();
  // The words to refuse are a no-operation and the right branch with either its link bit or its
  // absolute-address bit set. Only the plain relative branch may be taken for the placed code.
  for (const u32 word :
       {0x60000000u, patched_fixture::branch(kSite, kCode) | 1, patched_fixture::branch(kSite, kCode) | 2}) {
    rt::write32(c, kSite, word);
    // The host function is called directly here, without the bench's check, so the argument and
    // the return address have to be set by hand.
    c.regs.gpr[3] = kG;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftCo_8008EC90: unknown word 0x{:08x} at 0x8008f090", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_hit_reaction
