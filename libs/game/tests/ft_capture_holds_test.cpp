// The captures that only hold the victim, in lockstep against guest code
// written from their steps: Drazen's thrown switch at the current frame,
// the two Saxil captures that pass at once into the thrown state, Saxil's
// thrown entry with the capture-state flag, Rovard's capture in the air and
// on the ground with its collision callback, and Umvari's capture.
#include <fmt/format.h>

#include <vector>

#include "ft_capture_bench.h"

const korv::testing::GuestCode& guest_code_ft_capture_holds();
const korv::testing::GuestCode& guest_code_ft_capture_rovard();
const korv::testing::GuestCode& guest_code_ft_capture_umvari();

namespace korv::game::capture_bench::holds_test {
namespace {

constexpr u32 ftCo_800BCE64 = 0x800BCE64, ftCo_800BCF18 = 0x800BCF18, ftCo_800BD000 = 0x800BD000;
constexpr u32 ftCo_800BD0E8 = 0x800BD0E8, ftCo_8009CA0C = 0x8009CA0C, ftCo_CaptureRovard_Coll = 0x8009CB10;
constexpr u32 ftCo_800BBB8C = 0x800BBB8C;
constexpr u32 kChanges = kSeen + 0x100;  // count, then per change: id, flags, f1, r6
// Stays apart from the change list, which grows by 16 bytes per change from its own base.
constexpr u32 kBinds = kSeen + 0x200;    // count of binds

// The state change as the record sees it: the state-scoped callback words
// cleared.
void change_state(rt::Cpu& c) {
  const u32 n = rt::read32(c, kChanges);
  // Entries follow the count word, so the first starts at kChanges + 4 and the second at kChanges
  // + 20. The count is raised after the entry is written.
  const u32 e = kChanges + 4 + 16 * n;
  rt::write32(c, e, c.regs.gpr[4]);
  rt::write32(c, e + 4, c.regs.gpr[5]);
  rt::write32(c, e + 8, bits(f32(c.regs.fpr[1].ps0)));
  rt::write32(c, e + 12, c.regs.gpr[6]);
  rt::write32(c, kChanges, n + 1);
  // Goes through the object's pointer at 0x2C to the fighter. A caller that installed its callback
  // before the change would lose it here.
  rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x21B0, 0);
}
// Binding sets the bound flag, once.
void bind(rt::Cpu& c) {
  const u32 flags = c.regs.gpr[4] + 0x2226;
  // Returning before the count is raised means kBinds tells real bindings from repeated requests
  // on a fighter already bound.
  if (rt::read8(c, flags) & 0x20) return;
  rt::write8(c, flags, rt::read8(c, flags) | 0x20);
  rt::write32(c, kBinds, rt::read32(c, kBinds) + 1);
}

// Gives victim and capturer opposite facings, 1 and -1, so that a copied facing can be recognised.
// The 17.25 at 0x894 is the current frame that the thrown switch must carry over.
struct HoldsBench : Bench {
  HoldsBench() {
    bench.load(guest_code_ft_capture_holds());
    bench.load(guest_code_ft_capture_rovard());
    bench.load(guest_code_ft_capture_umvari());
    for (const char* unit : {"ftCo_ThrownDrazen", "ftCo_CaptureSaxil", "ftCo_ThrownSaxil", "ftCo_CaptureRovard",
                             "ftCo_CaptureUmvari"})
      bench.register_unit(std::string("vantor/ft/kinds/ftCommon/") + unit);
    constexpr rt::ReturnKind none = rt::return_kind::none;
    stand_ins({
        {0x8007DB58, nothing, none}, {0x8009750C, nothing, none}, {0x800DD168, nothing, none},
        {0x800693AC, change_state, none}, {0x8007D5D4, nothing, none}, {0x8007E2F4, nothing, none},
        {0x8006EBA4, nothing, none}, {0x8007E2FC, nothing, none}, {0x800DB368, bind, none},
        {0x80083B68, nothing, none},
    });
    set(0x2C, 1.0f);
    rt::write32(cpu(), kPartner + 0x2C, bits(-1.0f));
    set(0x894, 17.25f);
    // A recognisable leftover callback. Where the record later holds zero, the state change
    // cleared it and nothing was installed afterwards.
    set_word(0x21B0, 0xCAFE0000);
  }
  std::vector<u32> changed_ids() {
    std::vector<u32> ids;
    for (u32 i = 0; i < rt::read32(cpu(), kChanges); ++i) ids.push_back(rt::read32(cpu(), kChanges + 4 + 16 * i));
    return ids;
  }
  // k selects the change, counted from zero, and offset the word in it: 0 for the id, 4 for the
  // flags, 8 for the float and 12 for r6.
  u32 change_word(u32 k, u32 offset) { return rt::read32(cpu(), kChanges + 4 + 16 * k + offset); }
  u8 byte(u32 offset) { return rt::read8(cpu(), kFighter + offset); }
};

TEST(CaptureHoldsLockstep, ThrownSwitchKeepsTheFrame) {
  for (const u32 id : {281u, 282u, 286u, 287u}) {
    HoldsBench b;
    rt::write8(b.cpu(), kFighter + 0x2222, 0xFF);
    // The nonzero seed proves that the switch clears this word.
    b.set_word(0x2340, 5);
    b.check(fmt::format("switch {}", id), ftCo_800BCE64, {kGObj, id});
    EXPECT_EQ(b.changed_ids(), std::vector<u32>{id});
    EXPECT_EQ(b.change_word(0, 4), 0x0C4C5080u);
    // The third word of the first entry holds the start frame as a single, here the 17.25 seeded
    // at 0x894, so the animation resumes at its current frame.
    EXPECT_EQ(single_at(b.cpu(), kChanges + 4 + 8), 17.25f);
    EXPECT_EQ(b.get(0x2C), -1.0f);
    EXPECT_EQ(b.word(0x2340), 0u);
    EXPECT_EQ(b.word(0x21B0), 0x800DE508u);
  }
}

TEST(CaptureHoldsLockstep, SaxilCapturesPassIntoTheThrownState) {
  // One call makes two changes in order, first to the capture state and then to the thrown one:
  // 301 and 303, or 302 and 304.
  const struct {
    u32 fn, capture, thrown;
  } cases[] = {{ftCo_800BCF18, 301, 303}, {ftCo_800BD000, 302, 304}};
  for (const auto& k : cases) {
    for (const bool flag : {false, true}) {
      const std::string what = fmt::format("{:#x} flag {}", k.fn, flag);
      HoldsBench b;
      rt::write8(b.cpu(), kFighter + 0x221B, 0xFF);
      // 0x02 sets just the tested bit and 0xFD sets all the others, so a test of any wrong bit
      // would give the opposite flags.
      rt::write8(b.cpu(), kFighter + 0x2222, flag ? 0x02 : 0xFD);
      b.check(what, k.fn, {kGObj, kPartnerGObj});
      EXPECT_EQ(b.changed_ids(), (std::vector<u32>{k.capture, k.thrown})) << what;
      EXPECT_EQ(b.change_word(0, 4), 0u) << what;
      // The flag reaches the second change alone; the first goes out with zero flags and with the
      // capturer in r6.
      EXPECT_EQ(b.change_word(1, 4), flag ? 0x200000u : 0u) << what;
      EXPECT_EQ(b.change_word(0, 12), kPartnerGObj) << what;
      EXPECT_EQ(b.get(0x2C), -1.0f) << what << ": the capturer's own facing";
      // From 0xFF, clearing the bits of 0x05 leaves 0xFA.
      EXPECT_EQ(b.byte(0x221B), 0xFA) << what;
      EXPECT_EQ(b.word(0x21B0), 0x800DE508u) << what;
    }
  }
}

TEST(CaptureHoldsLockstep, RovardBindsOnlyAVictimInTheAir) {
  struct Case {
    const char* what;
    u32 air;
    u8 bound;
    u8 flags_after;
    u32 binds, accessory;
  };
  // The air branch asks for the value 1 exactly, so 2 is handled like the ground. A fighter
  // already bound adds no binding but still gets the callback.
  const Case cases[] = {
      {"in the air", 1, 0x00, 0x20, 1, 0x800DB464},
      {"on the ground", 0, 0x00, 0x00, 0, 0},
      {"air state 2 counts as ground", 2, 0x00, 0x00, 0, 0},
      {"in the air already bound", 1, 0x20, 0x20, 0, 0x800DB464},
  };
  for (const Case& k : cases) {
    HoldsBench b;
    b.set_word(0xE0, k.air);
    rt::write8(b.cpu(), kFighter + 0x2226, k.bound);
    // The seeds are chosen so that a change is visible: in the air 0xFF drops to 0xFA, and on the
    // ground 0xFA rises to 0xFB, which means bit 0x01 is set and 0x04 stays clear.
    rt::write8(b.cpu(), kFighter + 0x221B, k.air == 1 ? 0xFF : 0xFA);
    b.check(k.what, ftCo_8009CA0C, {kGObj, kPartnerGObj});
    EXPECT_EQ(b.byte(0x2226), k.flags_after) << k.what;
    EXPECT_EQ(rt::read32(b.cpu(), kBinds), k.binds) << k.what;
    EXPECT_EQ(b.byte(0x221B), k.air == 1 ? 0xFA : 0xFB) << k.what;
    EXPECT_EQ(b.word(0x21B0), k.accessory) << k.what;
    EXPECT_EQ(b.get(0x2C), 1.0f) << k.what << ": opposite to the capturer";
    EXPECT_EQ(b.changed_ids(), std::vector<u32>{275}) << k.what;
    EXPECT_EQ(b.change_word(0, 12), kPartnerGObj) << k.what;
  }
  // The four bytes cover bit 0x20 clear and set, in both cases with the other bits all clear and
  // all set.
  for (const u8 flags : {u8(0x00), u8(0x20), u8(0xDF), u8(0xFF)}) {
    HoldsBench b;
    rt::write8(b.cpu(), kFighter + 0x2226, flags);
    b.check(fmt::format("collision with flags {:#x}", flags), ftCo_CaptureRovard_Coll, {kGObj});
  }
}

TEST(CaptureHoldsLockstep, UmvariCaptureBindsAndFollows) {
  for (const u8 bound : {u8(0x00), u8(0x20)}) {
    HoldsBench b;
    rt::write8(b.cpu(), kFighter + 0x221B, 0x05);
    rt::write8(b.cpu(), kFighter + 0x2226, bound);
    b.check(fmt::format("bound {:#x}", bound), ftCo_800BBB8C, {kGObj, kPartnerGObj});
    EXPECT_EQ(b.changed_ids(), std::vector<u32>{276});
    // The change gets zero in r6, unlike Rovard's, while the capturer is still stored in the
    // record at 0x1A5C.
    EXPECT_EQ(b.change_word(0, 12), 0u);
    // The follow callback is installed in both cases; the bound bit decides just whether the
    // binding is made.
    EXPECT_EQ(rt::read32(b.cpu(), kBinds), bound ? 0u : 1u);
    EXPECT_EQ(b.byte(0x221B), 0x00);
    EXPECT_EQ(b.get(0x2C), 1.0f);
    EXPECT_EQ(b.word(0x21B0), 0x800DB464u);
    EXPECT_EQ(b.word(0x1A5C), kPartnerGObj);
  }
}

TEST(CaptureHoldsLockstep, SaxilThrownEntryPassesTheFlag) {
  for (const bool flag : {false, true}) {
    HoldsBench b;
    // 0xFF and 0xFD differ in bit 0x02 alone, so the 0x200000 in the change flags can come from no
    // other bit.
    rt::write8(b.cpu(), kFighter + 0x2222, flag ? 0xFF : 0xFD);
    b.check(fmt::format("flag {}", flag), ftCo_800BD0E8, {kGObj, 304});
    EXPECT_EQ(b.change_word(0, 4), flag ? 0x200000u : 0u);
    EXPECT_EQ(b.changed_ids(), std::vector<u32>{304});
  }
}

}  // namespace
}  // namespace korv::game::capture_bench::holds_test
