// The stage fog colour accessors and the light filter on the port fixture:
// the three conditions of the colour copies, the option bits applied to the
// light descriptors one halfword write at a time, lights taken out of the
// list by moving the rest down, and the assertions on a missing list.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801C205C = 0x801C205C;
constexpr u32 Ground_801C2090 = 0x801C2090;
constexpr u32 Ground_801C20E0 = 0x801C20E0;
constexpr u32 kOptions = 0x80870000;
constexpr u32 kList = 0x80860000;
// Light i has two parts: set_of(i), whose first word points at desc(i), and desc(i) with the flag
// halfword at +8. The list holds set addresses, while the option entries hold descriptor
// addresses.
constexpr u32 set_of(u32 i) { return 0x80840000 + 0x100 * i; }
constexpr u32 desc(u32 i) { return 0x80850000 + 0x100 * i; }

struct Bench {
  PortFixture f;
  // By default the assertion stub returns and the filter runs on; when this is set it throws,
  // which ends the guest call at the assertion.
  bool assert_stops = false;
  Bench() {
    f.register_unit("vantor/gr/ground");
    plant_sites(f, Ground_801C20E0, {assert_, assert_});
    f.stub(assert_, [this](rt::Cpu&) {
      if (assert_stops) throw std::runtime_error("assert");
    });
    f.set_u32(kRecord + 4, kHeader);
    f.set_u32(kHeader + 0x18, kOptions);
    f.set_u32(kHeader + 0x1C, 0);
  }
  // The list is closed by a zero word, and the 0xAAAAAAAA after it shows whether moving entries
  // down touches memory beyond the terminator.
  void lights(const std::vector<u16>& flags) {
    for (u32 i = 0; i < flags.size(); ++i) {
      f.set_u32(set_of(i), desc(i));
      f.set_u16(desc(i) + 8, flags[i]);
      f.set_u32(kList + 4 * i, set_of(i));
    }
    f.set_u32(kList + 4 * u32(flags.size()), 0);
    f.set_u32(kList + 4 * u32(flags.size()) + 4, 0xAAAAAAAA);
  }
  void options(const std::vector<std::pair<u32, u8>>& entries) {
    for (u32 i = 0; i < entries.size(); ++i) {
      f.set_u32(kOptions + 8 * i, desc(entries[i].first));
      f.set_u8(kOptions + 8 * i + 4, entries[i].second);
    }
    f.set_u32(kHeader + 0x1C, u32(entries.size()));
  }
  u32 filter(u32 list = kList) {
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = list;
    log = f.call(Ground_801C20E0);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> list_words(u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read32(f.cpu(), kList + 4 * i));
    return out;
  }
  u16 flags(u32 i) { return rt::read16(f.cpu(), desc(i) + 8); }
  mem::WriteLog log;
};

TEST(StageLightFilter, OptionBitsGoToTheDescriptorOneBitAtATime) {
  Bench b;
  b.lights({0x0405, 0x0002});
  // Option bit 0x40 governs flag 0x0004, 0x80 governs 0x0008 and 0x20 governs 0x0400, each set or
  // cleared in that order. Light 0 with 0x80 goes from 0405 to 0401, 0409, 0009; light 1 with 0x60
  // goes from 0002 to 0006, 0006, 0406.
  b.options({{0, 0x80}, {1, 0x60}});
  EXPECT_EQ(b.filter(), kList);
  std::vector<std::string> got;
  for (const mem::WriteLogEntry& e : b.log)
    if (e.addr == desc(0) + 8 || e.addr == desc(1) + 8) got.push_back(testing::store_texts({e})[0]);
  EXPECT_EQ(got, (std::vector<std::string>{hex(desc(0) + 8) + ": 0401", hex(desc(0) + 8) + ": 0409",
                                           hex(desc(0) + 8) + ": 0009", hex(desc(1) + 8) + ": 0006",
                                           hex(desc(1) + 8) + ": 0006", hex(desc(1) + 8) + ": 0406"}));
  EXPECT_EQ(b.list_words(4), (std::vector<u32>{set_of(0), set_of(1), 0, 0xAAAAAAAA}));
  // The local flag words hold the last entry's bits: 0x40, 0x80, 0x20.
  const u32 frame = testing::kStackTop - 40;
  EXPECT_EQ(rt::read32(b.f.cpu(), frame + 0x08), 1u);
  EXPECT_EQ(rt::read32(b.f.cpu(), frame + 0x0C), 0u);
  EXPECT_EQ(rt::read32(b.f.cpu(), frame + 0x10), 1u);
  EXPECT_TRUE(b.f.calls().empty());
}

TEST(StageLightFilter, LightsWithoutOptionsLeaveOnlyWhenSomeLightHasThem) {
  struct Case {
    const char* name;
    std::vector<u16> flags;
    std::vector<std::pair<u32, u8>> options;
    std::vector<u32> list;  // the list's words after, terminator and the word past it included
    std::vector<u16> after;
  };
  // Taking out a light moves the later words down one place, terminator included, so the two
  // removals of the first case leave two extra zeros. Its kept light still has flags 0x0000
  // despite option 0x80, so staying depends on the option byte, not on the flags written. In the
  // last case light 1 takes 0x80 from its first entry, giving 0x0009; the later 0x40 would have
  // given 0x0005.
  const std::vector<Case> cases = {
      {"a kind-0 light with options removes the others",
       {0x0000, 0x0001, 0x0002},
       {{0, 0x80}},
       {set_of(0), 0, 0, 0, 0xAAAAAAAA},
       {0x0000, 0x0001, 0x0002}},
      {"the last light goes, the terminator moves down",
       {0x0001, 0x0003},
       {{0, 0x20}},
       {set_of(0), 0, 0, 0xAAAAAAAA},
       {0x0401, 0x0003}},
      {"an entry without any of the three bits",
       {0x0001, 0x0002},
       {{0, 0x1F}, {1, 0x40}},
       {set_of(1), 0, 0, 0xAAAAAAAA},
       {0x0001, 0x0006}},
      {"no light has option bits: nothing changes",
       {0x0001, 0x0002},
       {{0, 0x01}},
       {set_of(0), set_of(1), 0, 0xAAAAAAAA},
       {0x0001, 0x0002}},
      {"no option entries", {0x0001}, {}, {set_of(0), 0, 0xAAAAAAAA}, {0x0001}},
      {"the first matching entry counts", {0x0001, 0x0001}, {{1, 0x80}, {1, 0x40}, {0, 0x20}},
       {set_of(0), set_of(1), 0, 0xAAAAAAAA}, {0x0401, 0x0009}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.lights(c.flags);
    b.options(c.options);
    EXPECT_EQ(b.filter(), kList);
    EXPECT_EQ(b.list_words(u32(c.list.size())), c.list);
    // Lights that left the list are checked too: their descriptors keep the flags they had.
    for (u32 i = 0; i < c.after.size(); ++i) EXPECT_EQ(b.flags(i), c.after[i]) << i;
  }
}

TEST(StageLightFilter, AMissingOrEmptyListAsserts) {
  // The list is there but its first word is 0, so the second assertion fires. Its stub returns,
  // and the filter hands the list address back.
  Bench empty;
  empty.lights({});
  EXPECT_EQ(empty.filter(), kList);
  const auto a = empty.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x803E00C0, 1908, 0x803E0120}));
  EXPECT_EQ(a[0].lr, site(Ground_801C20E0, 1));

  // A list address of 0 fails the first assertion, at site 0, and the throw stops the filter
  // there.
  Bench none;
  none.assert_stops = true;
  EXPECT_THROW(none.filter(0), std::runtime_error);
  const auto b = none.f.calls_to(assert_);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(std::vector<u32>(b[0].r.begin(), b[0].r.begin() + 3), (std::vector<u32>{0x803E00C0, 1907, 0x803E0114}));
  EXPECT_EQ(b[0].lr, site(Ground_801C20E0, 0));
}

TEST(StageFogColour, CopiesOnlyWithAColourAFogObjectAndItsFog) {
  constexpr u32 kGObj = 0x80880000, kFog = 0x80881000, kColour = 0x80882000;
  struct Case {
    const char* name;
    u32 colour, gobj, fog;
    bool copies;
  };
  // The path runs from the word at kStageInfo + 0x12C to the object, from its +0x28 to the fog,
  // and to the colour at +0x18. Each case after the first sets one of the three addresses to 0.
  const Case cases[] = {
      {"all there", kColour, kGObj, kFog, true},
      {"no colour address", 0, kGObj, kFog, false},
      {"no fog object", kColour, 0, kFog, false},
      {"no fog attached", kColour, kGObj, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setter and getter each have a Bench of their own, since a copy one way leaves both colours
    // equal and would hide the other.
    Bench set;
    set.f.set_u32(kStageInfo + 0x12C, c.gobj);
    set.f.set_u32(kGObj + 0x28, c.fog);
    set.f.set_u32(kFog + 0x18, 0x11223344);
    set.f.set_u32(kColour, 0xA1B2C3D4);
    set.f.cpu().regs.gpr[3] = c.colour;
    set.f.call(Ground_801C205C);
    EXPECT_EQ(rt::read32(set.f.cpu(), kFog + 0x18), c.copies ? 0xA1B2C3D4u : 0x11223344u);

    Bench get;
    get.f.set_u32(kStageInfo + 0x12C, c.gobj);
    get.f.set_u32(kGObj + 0x28, c.fog);
    get.f.set_u32(kFog + 0x18, 0x11223344);
    get.f.set_u32(kColour, 0xA1B2C3D4);
    get.f.cpu().regs.gpr[3] = c.colour;
    get.f.call(Ground_801C2090);
    // The getter also reports the copy in r3, and when that is 0 the caller's colour word keeps
    // its old value.
    EXPECT_EQ(get.f.cpu().regs.gpr[3], c.copies ? 1u : 0u);
    EXPECT_EQ(rt::read32(get.f.cpu(), kColour), c.copies ? 0x11223344u : 0xA1B2C3D4u);
    EXPECT_TRUE(get.f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::sub36b
