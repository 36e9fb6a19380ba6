// The capture-wait entries under the playback codes, in lockstep with their
// guest code: with the site's own word and with the branch to the code that
// resets the captured fighter's hit count, for a capturer of another kind
// and for the kind that re-initialises the first body capsule.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_capture_wait();

namespace korv::game::patched_capture_wait {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000;
constexpr u32 kCapturerGObj = 0x80484000, kCapturer = 0x80485000;
constexpr u32 kDescriptor = 0x80488000;  // where the capsule stand-in copies its descriptor
// One address lies above both sites and one below, so the branch displacement is tried with either
// sign.
constexpr u32 kCodeAbove = 0x80700000, kCodeBelow = 0x80004000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void nothing(rt::Cpu&) {}
// Follows the object's 0x2C pointer to the fighter and stores the requested state at 0x10, where
// the test reads it back.
void change_state(rt::Cpu& c) { rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x10, c.regs.gpr[4]); }
// The added 0x30 makes a translated bone distinct from its part number: part 2 gives 0x32.
void bone_index(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 0x30; }
void model_scale(rt::Cpu& c) { c.regs.fpr[1] = {1.1f, 1.1f}; }
void kind_attribute(rt::Cpu& c) { c.regs.fpr[1] = {3.3000002f, 3.3000002f}; }
// Copies ten words, offsets 0 to 36, from the pointer in r5 to a fixed address, so the test can
// read the descriptor after the entry has returned.
void hurtbox_init(rt::Cpu& c) {
  for (u32 i = 0; i < 40; i += 4) rt::write32(c, kDescriptor + i, rt::read32(c, c.regs.gpr[5] + i));
}

// The state is the one the entry is expected to request, 0xE0 or 0xE3. Both entries have their
// site at 0xF0 past the address, for example 0x800DB790 + 0xF0 = 0x800DB880.
struct Twin {
  const char* name;
  u32 address, state;
};
constexpr Twin kTwins[] = {{"fn_800DB790", 0x800DB790, 0xE0}, {"fn_800DBAE4", 0x800DBAE4, 0xE3}};

struct PatchedCaptureWait : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }

  PatchedCaptureWait() {
    bench.load(guest_code_patched_capture_wait());
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, change_state, rt::return_kind::none}, {0x8007B0C0, nothing, rt::return_kind::none},
        {0x8007500C, bone_index, rt::return_kind::r3},     {0x8007F694, model_scale, rt::return_kind::f1},
        {0x8012BAC0, kind_attribute, rt::return_kind::f1}, {0x8007B5AC, hurtbox_init, rt::return_kind::none},
        {0x8007E2F4, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    for (const Twin& t : kTwins) {
      const patched::PatchedFunction& row = patched_fixture::row(t.name);
      bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
    }
    rt::Cpu& c = cpu();
    // The game's 0.0 and 1.0, unusual here so that a folded constant shows.
    rt::write32(c, 0x804D90D0, bits(0.375f));
    rt::write32(c, 0x804D90D4, bits(1.25f));
    // The captured fighter reaches its capturer through two pointers: 0x1A58 gives the capturer's
    // object, and that object's 0x2C gives the capturer itself.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x1A58, kCapturerGObj);
    rt::write32(c, kCapturerGObj + 0x2C, kCapturer);
    rt::write8(c, kFighter + 0x221E, 0x05);
    rt::write32(c, kFighter + 0x21B0, 0x11111111);
  }

  // Gives the fields that a call may change known starting values, so that neither a reset count
  // nor a set flag can carry over from an earlier case.
  void reset_record() {
    rt::write8(cpu(), kFighter + 0x2384, 3);
    rt::write16(cpu(), kFighter + 0x2386, 0x1234);
    rt::write8(cpu(), kFighter + 0x221E, 0x05);
    rt::write32(cpu(), kFighter + 0x21B0, 0x11111111);
  }
  u32 call(const Twin& t, const char* what) {
    reset_record();
    // r28 and r31 are callee-saved in the PowerPC ABI, so the entry must hand these marker values
    // back unchanged.
    cpu().regs.gpr[28] = 0x28282828;
    cpu().regs.gpr[31] = 0x31313131;
    cpu().regs.fpr[31] = {-7.5, 2.0};
    return testing::expect_clean_check(bench, checked, what, t.address, {kGObj});
  }
};

TEST_F(PatchedCaptureWait, ResetsTheHitCountOnlyWhenPatched) {
  // The code words are taken once, through the first entry's row, and placed for both entries.
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_capture_wait(), "reset_capture_count",
                                                           patched_fixture::row("fn_800DB790"), 0);
  struct Case {
    const char* what;
    u32 kind;
    u32 code_at;  // 0: the site's own word
  };
  const Case cases[] = {
      {"another capturer, unpatched", 2, 0},        {"the capsule capturer, unpatched", 14, 0},
      {"another capturer, patched", 2, kCodeAbove}, {"the capsule capturer, patched", 14, kCodeAbove},
      {"the code below the site", 14, kCodeBelow},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    for (const Twin& t : kTwins) {
      SCOPED_TRACE(t.name);
      const u32 site = t.address + 0xF0;
      // Both arms write the site, so no case depends on the word an earlier one left there.
      if (c.code_at)
        patched_fixture::place_code(cpu(), site, code, c.code_at);
      else
        rt::write32(cpu(), site, 0x8001005C);
      rt::write32(cpu(), kCapturer + 4, c.kind);
      const u32 r3 = call(t, c.what);
      // The placed code leaves -1 in r3, while the unpatched path returns with the fighter's
      // address still in it.
      EXPECT_EQ(r3, c.code_at ? 0xFFFFFFFFu : kFighter);
      EXPECT_EQ(cpu().regs.gpr[4], 0x1FFu);
      EXPECT_EQ(cpu().regs.gpr[28], 0x28282828u);
      EXPECT_EQ(cpu().regs.gpr[31], 0x31313131u);
      EXPECT_EQ(rt::read32(cpu(), kFighter + 0x10), t.state);
      EXPECT_EQ(rt::read8(cpu(), kFighter + 0x2384), c.code_at ? 0u : 3u);
      EXPECT_EQ(rt::read16(cpu(), kFighter + 0x2386), c.code_at ? 0xFFFFu : 0x1234u);
      // Kind 14 sets only the top bit: 0x05 becomes 0x85, which shows that the neighbouring bits
      // survive.
      EXPECT_EQ(rt::read8(cpu(), kFighter + 0x221E), c.kind == 14 ? 0x85u : 0x05u);
      EXPECT_EQ(rt::read32(cpu(), kFighter + 0x21B0), c.kind == 14 ? 0x800DB464u : 0x11111111u);
      // The descriptor is read only for kind 14, because for another kind this memory may still
      // hold an earlier case's copy.
      if (c.kind == 14) {
        EXPECT_EQ(rt::read32(cpu(), kDescriptor), 0x32u);  // part 2's bone
        EXPECT_EQ(rt::read32(cpu(), kDescriptor + 4), 1u);
        EXPECT_EQ(rt::read32(cpu(), kDescriptor + 8), 0u);
        EXPECT_EQ(rt::read32(cpu(), kDescriptor + 12), bits(0.375f));
        // The kind's attribute divided by the model scale, about 3, compared by its bits so that
        // the rounding must agree too.
        EXPECT_EQ(rt::read32(cpu(), kDescriptor + 36), bits(3.3000002f / 1.1f));
      }
    }
  });
}

TEST_F(PatchedCaptureWait, AnyOtherWordAtTheSiteStops) {
  rt::write32(cpu(), kCapturer + 4, 2);
  // The branches with a low bit set and the site's word plus one show that a near match is refused
  // as well.
  const struct {
    u32 word;
    const char* suffix;
  } cases[] = {
      {0x60000000, "0x60000000"},
      {patched_fixture::branch(0x800DB880, kCodeAbove) | 1, "0x48624781"},  // bl
      {patched_fixture::branch(0x800DB880, kCodeAbove) | 2, "0x48624782"},  // ba
      {0x8001005D, "0x8001005d"},
  };
  for (const Twin& t : kTwins) {
    const u32 site = t.address + 0xF0;
    for (const auto& c : cases) {
      rt::write32(cpu(), site, c.word);
      // The host function is called without the bench here, so the argument and return address are
      // set by hand.
      cpu().regs.gpr[3] = kGObj;
      cpu().regs.lr = testing::kReturnAddress;
      const patched::PatchedFunction& row = patched_fixture::row(t.name);
      EXPECT_EQ(fatal_text_of([&] { row.host(cpu()); }),
                fmt::format("{}: unknown word {} at 0x{:08x}", t.name, c.suffix, site));
    }
    rt::write32(cpu(), site, 0x8001005C);
  }
}

}  // namespace
}  // namespace korv::game::patched_capture_wait
