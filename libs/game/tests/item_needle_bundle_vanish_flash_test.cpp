// The held needle bundle and the vanish flash on the port fixture: both
// spawns' descriptors in their order of stores, the bundle's set-up and its
// per-frame end tests by kind, the needle display over counts at and past
// its edges, the scale and its dirty mark, the flash's set-up in order with
// the life the common data puts over its 60, and the forwarders.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_needle_bundle_vanish_flash_test {
namespace item_needle_bundle_vanish_flash_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using testing::kStackTop;

// Both units' entry points are listed here; the next group holds the callees they reach.
constexpr u32 kDisplay = 0x802B18B0, kBundleSpawn = 0x802B19AC, kBundlePickedUp = 0x802B1AAC;
constexpr u32 kBundleAnim = 0x802B1AD4, kBundlePhys = 0x802B1C34, kBundleColl = 0x802B1C38;
constexpr u32 kBundleEvtUnk = 0x802B1C40, kFlashSpawn = 0x802B1C60, kFlashDmgDealt = 0x802B1D38;
constexpr u32 kFlashSetUp = 0x802B1D40, kFlashAnim = 0x802B1DAC, kFlashEvtUnk = 0x802B1DCC;

constexpr u32 kModelScale = 0x800869D4, kPuvelSlotEmpty = 0x80105FF0, kPuvelCount = 0x80106020;
constexpr u32 kVimmelSlotEmpty = 0x80111F70, kVimmelCount = 0x80111FA0, kOwnerBits = 0x80225DD8;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kGive = 0x8026AB54, kUngrabbable = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kHide = 0x8026BB44, kBD24 = 0x8026BD24, kCommonLife = 0x8027518C;
constexpr u32 kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kMarkDirty = 0x803732E8;
constexpr u32 kChild = 0x806B0000, kNeedle0 = 0x806B1000;

// Needles sit 0x100 apart, so needle(5) is kNeedle0 + 0x500.
u32 needle(u32 k) { return kNeedle0 + 0x100 * k; }

// The default state is a Vimmel bundle (kind 80) whose maker is also its holder, with six linked
// needles. The life countdown is left without a stub here, so the flash's frame test sees real
// arithmetic on +0xD44.
struct Needles : Projectile {
  Needles()
      : Projectile({"vantor/it/kinds/itvimmelneedleheld", "vantor/it/kinds/itvimmelvanish", "vantor/it/it_2725"}) {
    stub_all({kModelScale, kPuvelSlotEmpty, kPuvelCount, kVimmelSlotEmpty, kVimmelCount, kOwnerBits, kCreate,
              kEnterState, kGive, kUngrabbable, kForget, kBD24, kSetFlags, kClearFlags, kMarkDirty});
    // This stub samples the life at the moment of the call, and the common-life stub below
    // overwrites it with 7.0. Together they show that 60.0 is stored before the hide call and that
    // the common data has the last word.
    f.stub(kHide, [this](rt::Cpu&) { life_at_hide = get(kItem + 0xD44); });
    f.stub(kCommonLife, [this](rt::Cpu&) { f.set_f32(kItem + 0xD44, 7.0f); });
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, needle(0));
    // The sixth needle's link is written as 0, which ends the chain.
    for (u32 k = 0; k < 6; ++k) f.set_u32(needle(k) + 8, k < 5 ? needle(k + 1) : 0);
    f.set_u32(kItem + 0xDD4, kOwner);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0x10, 80);
  }
  // Returns the callees in call order, so a test can compare a whole sequence and catch both extra
  // calls and swapped ones.
  std::vector<u32> targets() {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  // Descriptor offsets stored by the last call, in order, word starts only.
  static std::vector<u32> stored(const mem::WriteLog& log, u32 desc) {
    std::vector<u32> order;
    for (const std::string& s : testing::store_texts(log)) {
      // The text before the colon is the store's address in hexadecimal.
      const u32 a = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
      // The descriptor spans 0x48 bytes. The alignment test keeps the first byte of each word, and
      // the byte store at +0x44 passes it too.
      if (a >= desc && a < desc + 0x48 && a % 4 == 0) order.push_back(a - desc);
    }
    return order;
  }
  // It starts at 0.0, so a hide call that never happens fails the check for 60.0.
  f32 life_at_hide = 0.0f;
};

TEST_F(Needles, BundleSpawnZeroesBothZsAndRoundsTheFacing) {
  set_vec(kPos, 4.5f, -1.25f, 9.75f);
  // The spawn's frame is 136 bytes and the descriptor starts 0x28 into it.
  const u32 desc = kStackTop - 136 + 0x28;
  // The flag byte is preset to 0x2A because the spawn sets bit 0x80 and keeps the rest: 0x2A |
  // 0x80 = 0xAA.
  f.set_u8(desc + 0x44, 0x2A);
  f.set_u32(kItem + 0xDD4, 0);
  f.set_u8(kItem + 0xDCC, 0xFF);
  // The four words are filled with a nonzero pattern, so the zeros checked later must come from
  // the spawn.
  for (const u32 o : {0xDAC, 0xDB0, 0xDB4, 0xDB8}) f.set_u32(kItem + o, 0x11111111);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 39, r.gpr[6] = 153;
  // The double 0.1 has no exact single. Rounded to nearest it is 0x3DCCCCCD, while cutting off the
  // low bits would give 0x3DCCCCCC, so the facing check below tells the two apart.
  r.fpr[1] = {0.1, 0.1};
  const mem::WriteLog log = f.call(kBundleSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // Offset 0x28 appears twice: z is stored as given and then overwritten with 0. The vector at
  // 0x14 is filled after that, and its z at 0x1C is 0 as well.
  EXPECT_EQ(stored(log, desc), (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x28, 0x14, 0x18, 0x1C, 0x38, 0x3C, 0x34, 0x30,
                                                 0x2C, 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(word(desc + 8), 153u);
  EXPECT_EQ(get(desc + 0x20), 4.5f);
  EXPECT_EQ(get(desc + 0x24), -1.25f);
  EXPECT_EQ(get(desc + 0x28), 0.0f);
  EXPECT_EQ(get(desc + 0x14), 4.5f);
  EXPECT_EQ(get(desc + 0x1C), 0.0f);
  EXPECT_EQ(word(desc + 0x38), std::bit_cast<u32>(0.1f)) << "rounded, not cut";
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xAA);
  // The owner goes into both leading words of the descriptor.
  EXPECT_EQ(word(desc), kOwner);
  EXPECT_EQ(word(desc + 4), kOwner);
  for (const u32 o : {0xDAC, 0xDB0, 0xDB4, 0xDB8}) EXPECT_EQ(word(kItem + o), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEF);
  EXPECT_EQ(word(kItem + 0xDD4), kOwner);
  const auto give = f.calls_to(kGive).at(0);
  // The give call takes the new object, the owner and the spawn's own third argument, 39.
  EXPECT_EQ(give.arg(3), kGObj);
  EXPECT_EQ(give.arg(4), kOwner);
  EXPECT_EQ(give.arg(5), 39u);
  // The item stores go DB8 first, DAC last.
  std::vector<u32> item_words;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 a = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
    // Both ends of the range are included, since 0xDAC and 0xDB8 are themselves among the four
    // words.
    if (a >= kItem + 0xDAC && a <= kItem + 0xDB8) item_words.push_back(a - kItem);
  }
  EXPECT_EQ(item_words, (std::vector<u32>{0xDB8, 0xDB4, 0xDB0, 0xDAC}));
  // No item: 0 and nothing else.
  f.clear_calls();
  // The maker is cleared again so that the last check proves a failed creation leaves the item
  // untouched.
  f.set_u32(kItem + 0xDD4, 0);
  // r3 holds the previous result by now, so the arguments must be loaded again.
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  f.call(kBundleSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate}));
  EXPECT_EQ(word(kItem + 0xDD4), 0u);
}

TEST_F(Needles, BundleEndsWhenItsOwnerLetsGo) {
  struct Case {
    const char* what;
    u32 kind, bundle_owner, holder, vimmel_empty, puvel_empty;
    u32 ends;
    // An empty list means that the callback decided from maker and holder alone.
    std::vector<u32> tests;  // the slot tests called
    bool updates;
  };
  // The maker is tested first, then the holder, then the slot of the item's kind. The row held by
  // another has both slots empty and still returns 0, which shows that the holder test comes
  // before the slot tests. Only an answer of exactly 1 ends the bundle, so 2 lets it go on to the
  // update.
  const Case cases[] = {
      {"no owner", 80, 0, kOwner, 0, 0, 1, {}, false},
      {"held by another", 80, kOwner, kOwner + 0x100, 1, 1, 0, {}, false},
      {"Vimmel's slot empty", 80, kOwner, kOwner, 1, 1, 1, {kVimmelSlotEmpty}, false},
      {"Vimmel's slot full", 80, kOwner, kOwner, 0, 1, 0, {kVimmelSlotEmpty}, true},
      {"Puvel's slot empty", 153, kOwner, kOwner, 1, 1, 1, {kPuvelSlotEmpty}, false},
      {"Puvel's slot full", 153, kOwner, kOwner, 1, 0, 0, {kPuvelSlotEmpty}, true},
      {"Vimmel's test answers 2", 80, kOwner, kOwner, 2, 1, 0, {kVimmelSlotEmpty}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kItem + 0xDD4, k.bundle_owner);
    f.set_u32(kItem + 0x518, k.holder);
    words[kVimmelSlotEmpty] = {k.vimmel_empty};
    words[kPuvelSlotEmpty] = {k.puvel_empty};
    words[kVimmelCount] = {2};
    words[kPuvelCount] = {2};
    floats[kModelScale] = {1.75f};
    EXPECT_EQ(run(kBundleAnim), k.ends);
    // Both slot tests are collected into one list, so a call to the wrong kind's test fails the
    // comparison just as a missing one does.
    std::vector<u32> tests;
    for (const auto& c : f.calls())
      if (c.target == kVimmelSlotEmpty || c.target == kPuvelSlotEmpty) tests.push_back(c.target);
    EXPECT_EQ(tests, k.tests);
    for (const u32 t : tests) EXPECT_EQ(f.calls_to(t).at(0).arg(3), kOwner);
    // The scale is fetched only on a frame that the bundle survives, which makes it the sign that
    // the update ran.
    EXPECT_EQ(f.calls_to(kModelScale).size(), k.updates ? 1u : 0u);
    // Rows that exit early leave their slot answers unused; they are dropped here so that none
    // outlives its row.
    words[kVimmelSlotEmpty].clear();
    words[kPuvelSlotEmpty].clear();
  }
}

TEST_F(Needles, BundleScalesTheChildToTheOwner) {
  struct Case {
    const char* what;
    u32 flags;
    bool marks;
  };
  // Bit 0x40 means already dirty and suppresses the mark, as in the second row. Bit 0x00800000
  // overrules it, so 0x00800040 is marked again, and 0x02000000 suppresses the mark by itself.
  const Case cases[] = {{"clean", 0x0, true},
                        {"dirty already", 0x40, false},
                        {"dirty bit overruled", 0x00800040, true},
                        {"never marked", 0x02000000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kChild + 0x14, k.flags);
    floats[kModelScale] = {1.75f};
    words[kVimmelCount] = {6};
    EXPECT_EQ(run(kBundleAnim), 0u);
    const auto scale = f.calls_to(kModelScale).at(0);
    EXPECT_EQ(scale.arg(3), kOwner);
    // The stack pointer seen by the callee pins the callback's frame at 64 bytes.
    EXPECT_EQ(scale.sp, kStackTop - 64);
    // All three scale words are written in every row, even where the dirty mark is left out.
    for (const u32 o : {0x2C, 0x30, 0x34}) EXPECT_EQ(get(kChild + o), 1.75f);
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), k.marks ? 1u : 0u);
    if (k.marks) {
      EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kChild);
    }
  }
  // A model without the child joint.
  f.set_u32(kRoot + 0x10, 0);
  floats[kModelScale] = {1.0f};
  words[kVimmelCount] = {1};
  // The assert leaves the call as an exception, so reaching the line after the run means that it
  // did not fire.
  try {
    run(kBundleAnim);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 760u);
  }
}

TEST_F(Needles, DisplayShowsAsManyNeedlesAsTheCount) {
  struct Case {
    u32 kind, count;
    u32 shown;
  };
  // The count is signed and held to the six needles: 9 shows 6, while 0xFFFFFFFF (-1) and
  // 0x80000000 (the lowest value) show none.
  for (const Case k : {Case{80, 0, 0}, Case{80, 3, 3}, Case{80, 6, 6}, Case{80, 9, 6}, Case{80, 0xFFFFFFFF, 0},
                       Case{153, 2, 2}, Case{153, 0x80000000, 0}}) {
    SCOPED_TRACE(k.count);
    f.set_u32(kItem + 0x10, k.kind);
    words[k.kind == 80 ? kVimmelCount : kPuvelCount] = {k.count};
    run(kDisplay);
    const u32 counter = k.kind == 80 ? kVimmelCount : kPuvelCount;
    // This must be an ASSERT, since the next line indexes the call list.
    ASSERT_EQ(f.calls_to(counter).size(), 1u);
    EXPECT_EQ(f.calls_to(counter).at(0).arg(3), kOwner);
    EXPECT_TRUE(f.calls_to(k.kind == 80 ? kPuvelCount : kVimmelCount).empty());
    std::vector<u32> expected, got;
    // For a count of 3 this gives three clears followed by three sets. Bit 0x10 hides a needle, so
    // clearing it shows one.
    for (u32 n = 0; n < 6; ++n) expected.push_back(n < k.shown ? kClearFlags : kSetFlags);
    for (const auto& c : f.calls()) {
      if (c.target != kSetFlags && c.target != kClearFlags) continue;
      got.push_back(c.target);
      // The target has just been pushed, so size - 1 is the index of the needle this call must
      // name. It holds the walk to chain order with one call for each needle.
      EXPECT_EQ(c.arg(3), needle(u32(got.size() - 1)));
      EXPECT_EQ(c.arg(4), 0x10u);
    }
    EXPECT_EQ(got, expected);
  }
  // Needles that cannot be reached are passed as 0.
  f.set_u32(needle(1) + 8, 0);
  f.set_u32(kItem + 0x10, 80);
  words[kVimmelCount] = {4};
  run(kDisplay);
  std::vector<u32> joints;
  for (const auto& c : f.calls())
    if (c.target == kSetFlags || c.target == kClearFlags) joints.push_back(c.arg(3));
  // Needle 1 now has no successor. The walk still makes its six calls and passes 0 for the four
  // needles past the break, so a null needle does not end the loop.
  EXPECT_EQ(joints, (std::vector<u32>{needle(0), needle(1), 0, 0, 0, 0}));
  // No owner, or held by another: nothing.
  for (const u32 holder : {kOwner + 4, kOwner}) {
    f.set_u32(kItem + 0x518, holder);
    if (holder == kOwner) f.set_u32(kItem + 0xDD4, 0);
    run(kDisplay);
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(Needles, BundleForwarders) {
  run(kBundlePickedUp);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  run(kBundlePhys);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(run(kBundleColl), 0u);
  // Both event callbacks pass the object and their second argument straight to the same callee.
  for (const u32 event : {kBundleEvtUnk, kFlashEvtUnk}) {
    run(event, kOwner);
    ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
    EXPECT_EQ(f.calls()[0].arg(4), kOwner);
  }
  // The stubbed callee changes nothing, so an unchanged maker shows that the callbacks do not
  // clear it themselves.
  EXPECT_EQ(word(kItem + 0xDD4), kOwner);
  EXPECT_EQ(run(kFlashDmgDealt), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Needles, FlashSpawnKeepsTheZAndSetsUp) {
  set_vec(kPos, -7.5f, 2.5f, 1.125f);
  // The flash's spawn has a 104-byte frame with the descriptor 0x14 into it.
  const u32 desc = kStackTop - 104 + 0x14;
  f.set_u8(desc + 0x44, 0x01);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  r.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = f.call(kFlashSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // Offset 0x28 is stored once here, where the bundle's spawn stores it twice: the flash keeps the
  // z it was given.
  EXPECT_EQ(stored(log, desc), (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x38, 0x3C, 0x34, 0x30, 0x2C,
                                                 0x00, 0x04, 0x44, 0x40}));
  EXPECT_EQ(word(desc + 8), 85u);
  // The vectors are compared as raw words, so the copies must be exact to the bit.
  for (const u32 o : {0u, 4u, 8u}) {
    EXPECT_EQ(word(desc + 0x14 + o), word(kPos + o));
    EXPECT_EQ(word(desc + 0x20 + o), word(kPos + o));
  }
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x81);
  // The order matters: the item is hidden and made ungrabbable before its life is set and its
  // state entered, and the owner's bits come last.
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kHide, kUngrabbable, kBD24, kCommonLife, kEnterState, kOwnerBits}));
  for (const auto& c : f.calls()) {
    // The creation call is skipped because its first argument is the descriptor; the object does
    // not exist yet.
    if (c.target == kCreate) continue;
    EXPECT_EQ(c.arg(3), kGObj) << std::hex << c.target;
  }
  EXPECT_EQ(f.calls_to(kOwnerBits).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(word(kItem + 0x518), kOwner);
  EXPECT_EQ(word(kItem + 0xDAC), 0u);
  EXPECT_EQ(life_at_hide, 60.0f);
  EXPECT_EQ(get(kItem + 0xD44), 7.0f);
  // The set-up alone, in its frame of 32.
  f.set_u32(kItem + 0x518, 0);
  // The word is filled with ones first, so the zero below must come from this call and not from
  // the spawn above.
  f.set_u32(kItem + 0xDAC, 0xFFFFFFFF);
  // The owner differs from the one used by the spawn, so a stale value cannot satisfy the check.
  run(kFlashSetUp, kOwner + 8);
  EXPECT_EQ(word(kItem + 0x518), kOwner + 8);
  EXPECT_EQ(word(kItem + 0xDAC), 0u);
  // A 32-byte frame directly under the stack top shows that the set-up was entered on its own, not
  // through the spawn.
  EXPECT_EQ(f.calls().at(0).sp, kStackTop - 32);
  // No item: nothing after the creation.
  f.clear_calls();
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  words[kCreate] = {0};
  f.call(kFlashSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate}));
}

TEST_F(Needles, FlashCountsItsLifeDown) {
  struct Case {
    f32 life, after;
    u32 ends;
  };
  // One is taken off first and the result is then tested: 1.0 becomes 0.0 and ends the flash, 0.5
  // becomes -0.5 and ends it too, while 2.0 becomes 1.0 and goes on.
  for (const Case k : {Case{1.0f, 0.0f, 1}, Case{0.5f, -0.5f, 1}, Case{2.0f, 1.0f, 0}, Case{60.0f, 59.0f, 0}}) {
    f.set_f32(kItem + 0xD44, k.life);
    EXPECT_EQ(run(kFlashAnim), k.ends) << k.life;
    EXPECT_EQ(get(kItem + 0xD44), k.after);
  }
}

}  // namespace
}  // namespace item_needle_bundle_vanish_flash_test
}  // namespace korv::game::item_needle_bundle_vanish_flash_test
