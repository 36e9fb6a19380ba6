// The copying kind's hat attach and detach functions on the port fixture,
// every member: the plain attach's order of stores, its callees' arguments
// (the parts set-up takes the descriptor's address plus 4) and its kind's
// hat slot and bone set-up; the plain detaches with and without a hat; the
// skinned attaches' order of calls, the part map in their own frame, the
// costume byte above 0x80 and the extra steps of kinds 15, 16 and 24; the
// skinned detaches.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_hat_attach_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kRecolour = 0x800EF040, kBuild = 0x800EF0E4, kMatAnims = 0x800EF35C, kBuild2 = 0x800EF438;
constexpr u32 kTeardown = 0x800EF69C, kMaterialWord = 0x800F1420;
constexpr u32 kUpdateScale = 0x80067BB4, kTexAnimsSetUp = 0x80070200, kClassOn = 0x80074148;
constexpr u32 kClassOff = 0x80074170, kPartsSetUp = 0x8007487C, kHide = 0x80074D7C, kRecord = 0x80075650;
constexpr u32 kUnloadBones = 0x8009E0D4, kLoadJoint = 0x80370E44, kRemoveTree = 0x80371590;
constexpr u32 kAlloc = 0x8037ABC8, kFree = 0x8037AD20;
// kHatTable holds one 4-byte descriptor pointer per kind. kPool is the first argument expected by
// the allocation and the free alike.
constexpr u32 kHatTable = 0x80459B88, kPool = 0x80459080;

constexpr u32 kHat = 0x80670000, kObjects = 0x80671000, kObjects2 = 0x80672000;

// The bone set-up differs from kind to kind, so its address sits in the row and not with the
// shared callees above.
struct Plain {
  u32 kind, attach, setup;  // setup 0: no dynamic bones
};
// Kinds 3, 15, 16, 22 and 24 are absent because they take the skinned path and stand in kSkinned;
// 4 and 11 are in neither table. A row with a nonzero set-up has its detach in kPlainDetachD, a
// row with 0 in kPlainDetachS.
const Plain kPlain[] = {
    {0, 0x800EFA40, 0},           {1, 0x800EFB4C, 0},           {2, 0x800EFC58, 0},
    {5, 0x800EFD64, 0x8009D4D4},  {6, 0x800EFE80, 0x8009D074},  {7, 0x800EFF9C, 0x8009D704},
    {8, 0x800F00B8, 0},           {9, 0x800F01C4, 0},           {10, 0x800F02D0, 0},
    {12, 0x800F03DC, 0x8009D2A4}, {13, 0x800F04F8, 0},          {14, 0x800F0604, 0},
    {17, 0x800F0710, 0},          {18, 0x800F081C, 0x8009D920}, {19, 0x800F0938, 0x8009D5EC},
    {20, 0x800F0A54, 0x8009D18C}, {21, 0x800F0B70, 0},          {23, 0x800F0C7C, 0x8009D3BC},
    {25, 0x800F0D98, 0},          {26, 0x800F0EA4, 0x8009DA38},
};
// The detaches of the eleven rows without bones, in the order of kPlain. Each lies 0xB0 bytes
// after its attach, as 0x800EFAF0 does after 0x800EFA40 for kind 0.
const u32 kPlainDetachS[] = {0x800EFAF0, 0x800EFBFC, 0x800EFD08, 0x800F0168, 0x800F0274, 0x800F0380,
                             0x800F05A8, 0x800F06B4, 0x800F07C0, 0x800F0C20, 0x800F0E48};
// The detaches of the nine boned rows, again in the order of kPlain, here 0xB8 bytes after their
// attaches: 0x800EFD64 for kind 5 gives 0x800EFE1C.
const u32 kPlainDetachD[] = {0x800EFE1C, 0x800EFF38, 0x800F0054, 0x800F0494, 0x800F08D4,
                             0x800F09F0, 0x800F0B0C, 0x800F0D34, 0x800F0F5C};

struct PuvelHatAttach : puvel_special_test::PuvelSpecialFixture {
  PuvelHatAttach() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvel") {
    // Every kind gets a descriptor of its own, so code that indexes the table with the wrong kind
    // ends up at an address the checks do not accept.
    for (u32 k = 0; k < 33; ++k) f.set_u32(kHatTable + 4 * k, desc(k));
  }
  static u32 desc(u32 k) { return 0x80680000 + 0x100 * k; }
  // Keeps the fighter stores whose address is exactly one of the offsets. The result follows the
  // order of the log, not of the argument, so comparing it with a list checks the order of the
  // stores too. The rfind at position 0 is a starts-with test.
  std::vector<std::string> stores_at(std::initializer_list<u32> offsets) {
    std::vector<std::string> out;
    for (const std::string& s : fighter_stores())
      for (const u32 o : offsets)
        if (s.rfind(fmt::format("{:08X}:", kFighter + o), 0) == 0) out.push_back(s);
    return out;
  }
};

TEST(PuvelPlainHat, AttachStoresInOrderAndHandsEachCalleeItsArguments) {
  for (const Plain& p : kPlain) {
    SCOPED_TRACE(p.kind);
    PuvelHatAttach t;
    std::vector<u32> calls = {kAlloc, kClassOn, kLoadJoint, kClassOff, kRecord, kPartsSetUp};
    if (p.setup) calls.push_back(p.setup);
    t.plant(p.attach, calls);
    t.answer(kAlloc, kObjects);
    t.answer(kLoadJoint, kHat);
    // The first descriptor word is the joint description to load. Adding the kind makes it differ
    // from row to row.
    t.f.set_u32(t.desc(p.kind), 0x80690000 + p.kind);
    // 0x45 has bit 0x20 clear and others set, so the expected 0x65 shows that the attach sets that
    // one bit and keeps the rest of the byte.
    t.f.set_u8(kFighter + 0x2225, 0x45);
    t.run(p.attach);
    EXPECT_EQ(t.order(), calls);
    EXPECT_EQ(t.f.calls_to(kAlloc)[0].arg(3), kPool);
    EXPECT_EQ(t.f.calls_to(kLoadJoint)[0].arg(3), 0x80690000 + p.kind);
    const auto record = t.f.calls_to(kRecord)[0];
    EXPECT_EQ(record.arg(3), kGObj);
    EXPECT_EQ(record.arg(4), kHat);
    EXPECT_EQ(record.arg(5), kFighter + 0x2240);
    const auto parts = t.f.calls_to(kPartsSetUp)[0];
    EXPECT_EQ(parts.arg(3), t.desc(p.kind) + 4);
    EXPECT_EQ(parts.arg(4), kFighter + 0x2250);
    EXPECT_EQ(parts.arg(5), 0u);
    EXPECT_EQ(parts.arg(6), kFighter + 0x2240);
    // The plain hat passes the same word twice, where the skinned attach passes 0x2240 and 0x2248.
    EXPECT_EQ(parts.arg(7), kFighter + 0x2240);
    if (p.setup) {
      EXPECT_EQ(t.f.calls_to(p.setup)[0].arg(3), kFighter);
    }
    // This compares the whole list of fighter stores, so an additional store fails as surely as a
    // wrong order: object array first, then the hat joint, then the flag byte.
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kFighter + 0x2244, kObjects),
                                                            fmt::format("{:08X}: {:08X}", kFighter + 0x223C, kHat),
                                                            fmt::format("{:08X}: 65", kFighter + 0x2225)}));
  }
}

TEST(PuvelPlainHat, AttachWithAHatOnChangesNothing) {
  for (const Plain& p : kPlain) {
    PuvelHatAttach t;
    std::vector<u32> calls = {kAlloc, kClassOn, kLoadJoint, kClassOff, kRecord, kPartsSetUp};
    if (p.setup) calls.push_back(p.setup);
    t.plant(p.attach, calls);
    // Only the top bit is set, so a guard that looked at the low bits alone would take the hat for
    // absent and go on to allocate.
    t.f.set_u32(kFighter + 0x223C, 0x80000000);
    t.run(p.attach);
    EXPECT_TRUE(t.order().empty()) << p.kind;
    EXPECT_TRUE(t.fighter_stores().empty()) << p.kind;
  }
}

TEST(PuvelPlainHat, DetachRemovesFreesAndClearsAndTheBonedOnesAlwaysUnload) {
  for (const u32 hat : {kHat, 0u}) {
    for (const bool boned : {false, true}) {
      for (const u32 fn : boned ? std::vector<u32>(std::begin(kPlainDetachD), std::end(kPlainDetachD))
                                : std::vector<u32>(std::begin(kPlainDetachS), std::end(kPlainDetachS))) {
        SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << hat);
        PuvelHatAttach t;
        std::vector<u32> calls = {kRemoveTree, kFree};
        if (boned) calls.push_back(kUnloadBones);
        t.plant(fn, calls);
        t.f.set_u32(kFighter + 0x223C, hat);
        t.f.set_u32(kFighter + 0x2244, kObjects);
        // A marker value: the detach must leave this word as it finds it, with or without a hat.
        t.f.set_u32(kFighter + 0x2240, 7);
        t.run(fn);
        std::vector<u32> want;
        // The hat word decides on the removal and the free, while the bone unload stands outside
        // that test and is expected in both cases.
        if (hat) want = {kRemoveTree, kFree};
        if (boned) want.push_back(kUnloadBones);
        EXPECT_EQ(t.order(), want);
        if (hat) {
          EXPECT_EQ(t.f.calls_to(kRemoveTree)[0].arg(3), kHat);
          EXPECT_EQ(t.f.calls_to(kFree)[0].arg(3), kPool);
          EXPECT_EQ(t.f.calls_to(kFree)[0].arg(4), kObjects);
          EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{fmt::format("{:08X}: 00000000", kFighter + 0x223C),
                                                                  fmt::format("{:08X}: 00000000", kFighter + 0x2244)}));
        } else {
          // 0x2244 still holds kObjects here, so the array pointer alone does not make a detach
          // free or clear anything.
          EXPECT_TRUE(t.fighter_stores().empty());
        }
        if (boned) {
          EXPECT_EQ(t.f.calls_to(kUnloadBones)[0].arg(3), kFighter);
        }
        EXPECT_EQ(t.word(0x2240), 7u);
      }
    }
  }
}

// The frame is the size in bytes of the attach's stack frame; the test needs it to work out where
// the part map lies.
struct Skinned {
  u32 kind, attach, detach, frame, setup;  // setup: the bone set-up of kinds 15 and 16
};
// Kind 24 has no bone set-up, but its other extra steps go with a smaller frame, 176 bytes against
// 184.
const Skinned kSkinned[] = {
    {3, 0x800F0FC0, 0x800F10A4, 184, 0},           {15, 0x800F10D4, 0x800F11AC, 184, 0x8009D81C},
    {16, 0x800F11F0, 0x800F12C8, 184, 0x8009DB50}, {22, 0x800F130C, 0x800F13F0, 184, 0},
    {24, 0x800F14B4, 0x800F15D8, 176, 0},
};

TEST(PuvelSkinnedHat, AttachBuildsInOrderWithTheMapInItsFrame) {
  for (const Skinned& s : kSkinned) {
    SCOPED_TRACE(s.kind);
    PuvelHatAttach t;
    std::vector<u32> calls = {kRecolour, kAlloc, kAlloc, kBuild, kMatAnims, kBuild2, kPartsSetUp, kTexAnimsSetUp};
    if (s.setup) calls.push_back(s.setup);
    if (s.kind == 24) calls.insert(calls.end(), {kHide, kMaterialWord, kUpdateScale});
    t.plant(s.attach, calls);
    u32 allocs = 0;
    // The first allocation answers kObjects and the second kObjects2, which ties the order of the
    // two calls to the fields 0x2244 and 0x224C checked further down.
    t.stand_in(kAlloc, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = allocs++ ? kObjects2 : kObjects; });
    const u32 d = t.desc(s.kind);
    // Only kind 24 stores this word, into 0x226C and 0x5C8. The next word points to a block: the
    // address of its word at 4 goes to the material call, and the value of its word at 8 ends up
    // in 0x614.
    t.f.set_u32(d + 0x18, 0x806A0018);
    t.f.set_u32(d + 0x1C, 0x806B0000);
    t.f.set_u32(0x806B0008, 0x806B0808);
    // Zero-extended this reaches the parts set-up as 0x85; a signed load would pass 0xFFFFFF85.
    t.f.set_u8(kFighter + 0x619, 0x85);
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(s.attach);
    EXPECT_EQ(t.order(), calls);
    for (const u32 fn : {kRecolour, kBuild, kMatAnims}) {
      const auto c = t.f.calls_to(fn)[0];
      EXPECT_EQ(c.arg(3), kGObj) << fn;
      EXPECT_EQ(c.arg(4), s.kind) << fn;
    }
    EXPECT_EQ(t.f.calls_to(kRecolour)[0].arg(5), d);
    // The map sits 20 bytes above the bottom of the callee's frame, so a frame of 184 puts it at
    // sp - 164 and one of 176 at sp - 156.
    const u32 map = sp - s.frame + 20;
    EXPECT_EQ(t.f.calls_to(kBuild)[0].arg(5), map);
    EXPECT_EQ(t.f.calls_to(kMatAnims)[0].arg(5), map);
    EXPECT_EQ(t.f.calls_to(kBuild2)[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(kBuild2)[0].arg(4), d);
    for (const auto& a : t.f.calls_to(kAlloc)) EXPECT_EQ(a.arg(3), kPool);
    const auto parts = t.f.calls_to(kPartsSetUp)[0];
    // The skinned descriptor begins with the parts data, so it is passed without the 4 bytes that
    // the plain attach adds.
    EXPECT_EQ(parts.arg(3), d);
    EXPECT_EQ(parts.arg(4), kFighter + 0x2250);
    EXPECT_EQ(parts.arg(5), 0x85u);
    EXPECT_EQ(parts.arg(6), kFighter + 0x2240);
    EXPECT_EQ(parts.arg(7), kFighter + 0x2248);
    const auto anims = t.f.calls_to(kTexAnimsSetUp)[0];
    EXPECT_EQ(anims.arg(3), kFighter);
    EXPECT_EQ(anims.arg(4), d + 8);
    EXPECT_EQ(anims.arg(5), kFighter + 0x2270);
    EXPECT_EQ(anims.arg(6), kFighter + 0x2240);
    if (s.setup) {
      EXPECT_EQ(t.f.calls_to(s.setup)[0].arg(3), kFighter);
    }
    EXPECT_EQ(t.word(0x2244), kObjects);
    EXPECT_EQ(t.word(0x224C), kObjects2);
    if (s.kind == 24) {
      const auto hide = t.f.calls_to(kHide)[0];
      EXPECT_EQ(hide.arg(3), kFighter + 0x2250);
      EXPECT_EQ(hide.arg(4), 4u);
      EXPECT_EQ(hide.arg(5), kFighter + 0x2240);
      EXPECT_EQ(t.f.calls_to(kMaterialWord)[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls_to(kMaterialWord)[0].arg(4), 0x806B0004u);
      EXPECT_EQ(t.f.calls_to(kUpdateScale)[0].arg(3), kGObj);
      EXPECT_EQ(t.stores_at({0x226C, 0x5C8, 0x614}),
                (std::vector<std::string>{fmt::format("{:08X}: 806A0018", kFighter + 0x226C),
                                          fmt::format("{:08X}: 806A0018", kFighter + 0x5C8),
                                          fmt::format("{:08X}: 806B0808", kFighter + 0x614)}));
    } else {
      EXPECT_TRUE(t.stores_at({0x226C, 0x5C8, 0x614}).empty());
    }
    EXPECT_EQ(t.stores_at({0x2244, 0x224C}),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kFighter + 0x2244, kObjects),
                                        fmt::format("{:08X}: {:08X}", kFighter + 0x224C, kObjects2)}));
  }
}

TEST(PuvelSkinnedHat, AttachWithObjectsHeldDoesNothing) {
  for (const Skinned& s : kSkinned) {
    PuvelHatAttach t;
    t.plant(s.attach, {kRecolour, kAlloc, kAlloc, kBuild, kMatAnims, kBuild2, kPartsSetUp, kTexAnimsSetUp});
    // The skinned attach is guarded by its first object array, not by the hat word 0x223C that
    // guards the plain one.
    t.f.set_u32(kFighter + 0x2244, 0x80000000);
    t.run(s.attach);
    EXPECT_TRUE(t.order().empty()) << s.kind;
    EXPECT_TRUE(t.fighter_stores().empty()) << s.kind;
  }
}

TEST(PuvelSkinnedHat, DetachTearsDownAndUndoesTheKindsExtras) {
  for (const u32 held : {kObjects, 0u}) {
    for (const Skinned& s : kSkinned) {
      SCOPED_TRACE(::testing::Message() << s.kind << " " << held);
      PuvelHatAttach t;
      std::vector<u32> calls = {kTeardown};
      if (s.setup) calls.push_back(kUnloadBones);
      if (s.kind == 24) calls.push_back(kUpdateScale);
      t.plant(s.detach, calls);
      t.f.set_u32(kFighter + 0x2244, held);
      t.f.set_u32(kFighter + 0x5C8, 0x806A0018);
      t.f.set_u32(kFighter + 0x226C, 0x806A0018);
      t.run(s.detach);
      // The same calls are expected whether or not objects are held, so these detaches do not test
      // 0x2244 themselves before calling the teardown.
      EXPECT_EQ(t.order(), calls);
      const auto down = t.f.calls_to(kTeardown)[0];
      EXPECT_EQ(down.arg(3), kGObj);
      EXPECT_EQ(down.arg(4), s.kind);
      EXPECT_EQ(down.arg(5), t.desc(s.kind));
      if (s.setup) {
        EXPECT_EQ(t.f.calls_to(kUnloadBones)[0].arg(3), kFighter);
      }
      if (s.kind == 24) {
        EXPECT_EQ(t.f.calls_to(kUpdateScale)[0].arg(3), kGObj);
        // Of the two copies made by the attach only 0x5C8 is cleared; 0x226C keeps its value.
        EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{fmt::format("{:08X}: 00000000", kFighter + 0x5C8)}));
        EXPECT_EQ(t.word(0x226C), 0x806A0018u);
      } else {
        EXPECT_TRUE(t.fighter_stores().empty());
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_hat_attach_test
