// The alternate bracket scene's element procs read from their steps: the slot
// x rule by player count with the frame's copy of it, the panels by controller
// presence, the looping counter at 600, the plate drop at 40, the icon
// chooser's stores, the portrait frame, the pose record's phase steps, the
// entrant marker's lanes and rest, and the scene counters at their bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tou_alt_reading.h"

namespace korv::game::tou_alt_procs_reading_test {
namespace {

using namespace tou_alt_reading;  // NOLINT: the shared names of these tests

// A test passes its proc's call targets in code order, and a target named twice stands for two
// call sites. sites() then tells them apart: with HIDE listed twice, 0 is the branch without a
// controller and 1 is the later, phase-dependent hide.
constexpr u32 GTD = at::gm_GetTournamentData, UDR = at::fn_8018F62C, HIDE = at::TUL_JObjSetFlagsAll,
              SHOW = at::TUL_JObjClearFlagsAll, PLACE = at::fn_8018FDC4, PLAY = at::fn_8019044C,
              ASSERT = at::__assert, DIRTY = at::TUL_JObjSetMtxDirtySub, SCALE = at::TUL_SisLib_803A7548;
constexpr u32 kTable = 0x803DA300;

// Slots are centred on 0. Three players stand at -13, 0 and 13, four at -19.5, -6.5, 6.5 and 19.5,
// and any other count uses the two-player spacing of -13 and 13. The result is rounded to single
// precision because the procs compute in it.
f64 slot_x(u32 n, i32 i) {
  if (n == 3) return f64(f32(13.0 * i - 13.0));
  if (n == 4) return f64(f32(13.0 * i - 19.5));
  return f64(f32(26.0 * i - 13.0));
}

// Sets up one element proc with element 0 as its object, the given index in the user data and n
// players. Tests then adjust memory and call go(), which may be repeated, since the counters live
// in memory and carry over from one frame to the next.
struct Procs : Reading {
  u32 g = 0, j = 0;
  Procs(u32 fn, std::vector<u32> code, u32 index, u8 n = 4) {
    sites_of(fn, code);
    g = element(0, index);
    j = element_root(0);
    f.set_u8(kTour + 0x30, n);
  }
  // The port is the low byte of the index, so absent(0x102) would unplug port 2.
  void absent(u32 port) { f.set_u8(pad_error_of(port & 0xFF), 0xFF); }
  void go() { run(function, {g}); }
  // Gives the proc's stack pointer from the size of its frame, so locals can be read after it
  // returns. This holds because go() enters the proc directly at the top of the stack.
  u32 frame_sp(u32 size) const { return testing::kStackTop - size; }
};

// ---- The slot panels ----

TEST(TouAltProcsReading, TheHandicapPanelStandsAtTheSlotXByPlayerCountKeepingItInItsFrame) {
  // The odd rows pin down widths and signs. A count of 0x83 is not 3, index 0x103 gives 13 * 259 -
  // 19.5 = 3347.5 although its port is 3, and index 0xFFFFFFFF counts as -1 and gives -26.
  const struct {
    u8 n;
    u32 i;
  } cases[] = {{2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 3}, {5, 1}, {0, 1}, {0x83, 2},
               {4, 0x103}, {3, 0xFFFFFFFF}, {2, 0x80000000u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.n) << " players, slot " << c.i);
    Procs s(at::fn_8019D074, {GTD, UDR, HIDE, SHOW, PLACE}, c.i, c.n);
    s.go();
    const f64 x = slot_x(c.n, i32(c.i));
    EXPECT_EQ(s.targets(), (std::vector<u32>{GTD, UDR, SHOW, PLACE}));
    EXPECT_EQ(s.args(UDR, 3), std::vector<u32>{s.g});
    EXPECT_EQ(s.args(SHOW, 3), std::vector<u32>{s.j});
    EXPECT_EQ(s.args(SHOW, 4), std::vector<u32>{0x10});
    EXPECT_EQ(s.args(PLACE, 3), std::vector<u32>{s.j});
    EXPECT_EQ(s.fargs(PLACE, 1), std::vector<f64>{x});
    EXPECT_EQ(s.fargs(PLACE, 2), std::vector<f64>{666.0});
    EXPECT_EQ(s.fargs(PLACE, 3), std::vector<f64>{666.0});
    // The x is also left as a single at +8 of the 40-byte frame, so the stored bits are compared
    // rather than a rounded value.
    EXPECT_EQ(s.u32_at(s.frame_sp(40) + 8), u32(std::bit_cast<u32>(f32(x))));
  }
}

TEST(TouAltProcsReading, TheTwoPresencePanelsShowOppositeWaysAndOnlyTheShownOneStoresItsX) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present);
    for (const u32 fn : {at::fn_8019D074, at::fn_8019CC74}) {
      SCOPED_TRACE(fn == at::fn_8019D074 ? "handicap panel" : "no-controller panel");
      Procs s(fn, {GTD, UDR, HIDE, SHOW, PLACE}, 0x102, 3);  // the port is the low byte
      if (!present) s.absent(2);
      // A marker value in the local's place shows whether the proc stored its x: the hidden panel
      // must leave it as it is.
      s.f.set_u32(s.frame_sp(40) + 8, 0xEEEEEEEE);
      s.go();
      // The handicap panel is shown with a controller and the other one without, so the two are
      // never shown together for the same port.
      const bool shown = (fn == at::fn_8019D074) == present;
      EXPECT_EQ(s.args(shown ? SHOW : HIDE, 3), std::vector<u32>{s.j});
      EXPECT_EQ(s.calls_count(shown ? HIDE : SHOW), 0u);
      EXPECT_EQ(s.calls_count(PLACE), shown ? 1u : 0u);
      EXPECT_EQ(s.u32_at(s.frame_sp(40) + 8), shown ? std::bit_cast<u32>(f32(13.0 * 0x102 - 13)) : 0xEEEEEEEEu);
      if (shown) {
        // Apart from the condition, the panels differ in depth: 666 for the first, about 0.01 for
        // the second.
        EXPECT_EQ(s.farg_of(PLACE, 0, 3), fn == at::fn_8019D074 ? 666.0 : 0.009999999776482582);
      }
    }
  }
}

// The counter is raised first and then played, and a result above 600 becomes 0. So 599 gives 600,
// 600 gives 0, and one round takes 601 frames. Values such as 0x8000 also return to 0, which rules
// out a signed comparison.
TEST(TouAltProcsReading, TheLoopingPanelCountsSixHundredAndOneFramesAndHidesWhenConfirmed) {
  const struct {
    u16 before, after;
    u8 phase;
  } cases[] = {{0, 1, 0}, {599, 600, 0}, {600, 0, 0}, {601, 0, 1}, {0x8000, 0, 3}, {0xFFFF, 0, 0}, {17, 18, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Procs s(at::fn_8019CA38, {GTD, UDR, HIDE, SHOW, PLACE, HIDE, PLAY}, 2, 3);
    s.f.set_u16(kStatics + 0x06 + 4, c.before);
    // Counters are halfwords, one for each slot. The neighbour's value shows that slot 2 changes
    // nothing but its own.
    s.f.set_u16(kStatics + 0x06 + 2, 0x1234);
    s.f.set_u8(anim_of(2) + af::phase, c.phase);
    s.go();
    EXPECT_EQ(s.u16_at(kStatics + 0x06 + 4), c.after);
    EXPECT_EQ(s.u16_at(kStatics + 0x06 + 2), 0x1234);
    // A reset still makes a single store: the counter is never written as 601 first.
    EXPECT_EQ(s.stores_in(kStatics + 0x06 + 4, 2), 1u);
    EXPECT_EQ(s.fargs(PLAY, 1), std::vector<f64>{f64(c.after)});
    EXPECT_EQ(s.args(PLAY, 3), std::vector<u32>{s.j});
    EXPECT_EQ(s.fargs(PLACE, 1), std::vector<f64>{13.0});
    EXPECT_EQ(s.args(HIDE, 3), c.phase == 2 ? std::vector<u32>{s.j} : std::vector<u32>{});
    // Phase 2 hides the panel at the second site, after it has been shown and placed, yet its
    // animation keeps running.
    EXPECT_EQ(s.sites(HIDE), c.phase == 2 ? std::vector<u32>{1} : std::vector<u32>{});
    EXPECT_EQ(s.targets().back(), PLAY);
  }
  // Without a controller: hidden and nothing else.
  Procs s(at::fn_8019CA38, {GTD, UDR, HIDE, SHOW, PLACE, HIDE, PLAY}, 1, 3);
  s.absent(1);
  s.f.set_u16(kStatics + 0x06 + 2, 5);
  s.go();
  EXPECT_EQ(s.targets(), (std::vector<u32>{GTD, UDR, HIDE}));
  EXPECT_EQ(s.sites(HIDE), std::vector<u32>{0});
  EXPECT_EQ(s.u16_at(kStatics + 0x06 + 2), 5);
  // The early exit leaves the counter at 5, so the animation resumes from there once a controller
  // is back.
  EXPECT_EQ(s.stores_off_stack(), std::vector<u32>{});
}

// Fills the drop table so that entry k holds -100 - k. With 256 entries any byte step has a value
// of its own, and the height alone tells which entry was read.
struct Plate : Procs {
  explicit Plate(u32 i, u8 n = 4)
      : Procs(at::fn_8019C744, {GTD, UDR, PLACE, ASSERT, DIRTY, SHOW, PLACE}, i, n) {
    for (u32 k = 0; k < 256; ++k) f.set_u32(kTable + 4 * k, ppc::stfs_bits(-100.0 - k));
  }
};

TEST(TouAltProcsReading, ThePlateDropsAlongTheTableInPhaseFourAndRestsElsewhere) {
  // In phase 4 the step is raised before the table is read, so the first frame uses entry 1 and
  // not entry 0. From 40 on the step stays as it is, which is why 0xC8 reads entry 200 and is not
  // pulled back to 40. Any other phase, 0x84 included, sets the step to 0.
  const struct {
    const char* what;
    u8 phase, step, after;
    bool lowered;
  } cases[] = {{"first drop frame", 4, 0, 1, true}, {"step 39", 4, 39, 40, true}, {"step 40 stays", 4, 40, 40, true},
               {"step 0xC8 stays", 4, 0xC8, 0xC8, true}, {"phase 2 resets", 2, 17, 0, false},
               {"phase 0 resets", 0, 40, 0, false}, {"phase 0x84 resets", 0x84, 3, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Plate s(3);
    s.f.set_u8(anim_of(3) + af::phase, c.phase);
    s.f.set_u8(kStatics + 0x10 + 3, c.step);
    s.f.set_u8(kStatics + 0x10 + 2, 0x77);
    s.f.set_u32(s.j + 0x14, 0);  // matrix marked dirty on a change
    s.go();
    EXPECT_EQ(s.u8_at(kStatics + 0x10 + 3), c.after);
    EXPECT_EQ(s.u8_at(kStatics + 0x10 + 2), 0x77);
    EXPECT_EQ(s.args(PLACE, 3), std::vector<u32>{s.j});
    // Slot 3 of four stands at 19.5, and the plate adds 0.3 in single precision. The helper
    // repeats that rounding, which a sum in double precision would miss.
    EXPECT_EQ(s.fargs(PLACE, 1), std::vector<f64>{ppc::fadds(0.30000001192092896, 19.5)});
    EXPECT_EQ(s.fargs(PLACE, 2), std::vector<f64>{10.100000381469727});
    EXPECT_EQ(s.fargs(PLACE, 3), std::vector<f64>{666.0});
    EXPECT_EQ(s.sites(PLACE), std::vector<u32>{0});
    // Outside phase 4 the proc leaves the joint's height alone, so it keeps the 0 it started with
    // and no dirty mark is made.
    EXPECT_EQ(s.u32_at(s.j + 0x3C), c.lowered ? ppc::stfs_bits(-100.0 - c.after) : 0u);
    EXPECT_EQ(s.args(DIRTY, 3), c.lowered ? std::vector<u32>{s.j} : std::vector<u32>{});
    EXPECT_EQ(s.calls_count(SHOW), 0u);  // the controller is there
  }
}

// Runs the proc on its own results: 40 frames raise the step from 1 to 40 and the last five hold
// it there, at height -140.
TEST(TouAltProcsReading, FortyFiveDropFramesRunTheStepsToFortyThenHold) {
  Plate s(0, 2);
  s.f.set_u8(anim_of(0) + af::phase, 4);
  s.f.set_u8(kStatics + 0x10, 0);
  std::vector<u32> steps;
  for (u32 k = 0; k < 45; ++k) {
    s.go();
    steps.push_back(s.u8_at(kStatics + 0x10));
  }
  std::vector<u32> expected;
  for (u32 k = 0; k < 45; ++k) expected.push_back(k < 40 ? k + 1 : 40);
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(s.u32_at(s.j + 0x3C), ppc::stfs_bits(-140.0));
  // Leaving phase 4 clears the step within one frame, so the next drop starts from the top again.
  s.f.set_u8(anim_of(0) + af::phase, 0);
  s.go();
  EXPECT_EQ(s.u8_at(kStatics + 0x10), 0);
}

// Two conditions must hold together: no controller, and a slot type other than 1. The type is
// compared as a whole byte, so 0x81 does not count as 1.
TEST(TouAltProcsReading, ThePlateIsShownAgainOnlyWithoutAControllerAndNotForACpuSlot) {
  const struct {
    bool present;
    u8 type;
    bool shown;
  } cases[] = {{true, 0, false}, {true, 1, false}, {false, 0, true}, {false, 1, false}, {false, 0x81, true},
               {false, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.present << " type " << int(c.type));
    Plate s(1, 3);
    if (!c.present) s.absent(1);
    s.f.set_u8(ply(1) + pf::slot_type, c.type);
    s.go();
    EXPECT_EQ(s.args(SHOW, 3), c.shown ? std::vector<u32>{s.j} : std::vector<u32>{});
    EXPECT_EQ(s.calls_count(HIDE), 0u);
    // The plate is placed once in each case, and the extra show brings a second placing at the
    // same x.
    EXPECT_EQ(s.sites(PLACE), c.shown ? (std::vector<u32>{0, 1}) : std::vector<u32>{0});
    for (const f64 x : s.fargs(PLACE, 1)) EXPECT_EQ(x, ppc::fadds(0.30000001192092896, 0.0));
  }
}

// ---- The icons and the portrait ----

TEST(TouAltProcsReading, TheIconHolderIsPlacedHiddenInPhaseFourAndStillChooses) {
  // Index 0x201 splits the two uses of the index: its low byte 1 is the port and the slot given to
  // the chooser, while the x uses the whole value, 26 * 513 - 13 + 4.5 = 13329.5.
  const struct {
    bool present;
    u8 phase;
  } cases[] = {{true, 0}, {true, 4}, {true, 2}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.present << " phase " << int(c.phase));
    Procs s(at::fn_8019C3EC, {GTD, UDR, HIDE, SHOW, PLACE, HIDE, at::fn_8019BA08}, 0x201, 2);
    s.f.stub(at::fn_8019BA08);
    if (!c.present) s.absent(1);
    s.f.set_u8(anim_of(0x201) + af::phase, c.phase);
    s.go();
    if (!c.present) {
      EXPECT_EQ(s.targets(), (std::vector<u32>{GTD, UDR, HIDE}));
      EXPECT_EQ(s.sites(HIDE), std::vector<u32>{0});
      continue;
    }
    EXPECT_EQ(s.fargs(PLACE, 1), std::vector<f64>{ppc::fadds(4.5, slot_x(2, 0x201))});
    EXPECT_EQ(s.fargs(PLACE, 2), std::vector<f64>{3.0});
    EXPECT_EQ(s.fargs(PLACE, 3), std::vector<f64>{666.0});
    // Hiding in phase 4 does not end the proc. The chooser still runs, so the right icon is
    // already in front when the holder is shown again.
    EXPECT_EQ(s.sites(HIDE), c.phase == 4 ? std::vector<u32>{1} : std::vector<u32>{});
    EXPECT_EQ(s.args(at::fn_8019BA08, 3), std::vector<u32>{1});
    EXPECT_EQ(s.args(at::fn_8019BA08, 4), std::vector<u32>{s.j});
  }
}

// Builds a holder joint with a chain of children, the first linked at +0x10 and each next one at
// +0x08. The children lie 0x100 bytes apart from kHolder + 0x100, and their z at +0x40 starts with
// a value that no store produces.
struct Chooser : Reading {
  static constexpr u32 kHolder = 0x80880000;
  explicit Chooser(u32 children = 13) {
    f.set_u32(kHolder + 0x10, children ? child(0) : 0);
    for (u32 k = 0; k < children; ++k) {
      f.set_u32(child(k) + 0x08, k + 1 < children ? child(k + 1) : 0);
      f.set_u32(child(k) + 0x14, k % 3 == 0 ? 0x40u : 0u);  // every third keeps a clean matrix
      f.set_u32(child(k) + 0x40, 0x12345678);
    }
  }
  static u32 child(u32 k) { return kHolder + 0x100 * (k + 1); }
  // The z values stored into the children, in store order, as "k=v".
  std::vector<std::string> z_stores() const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr > kHolder && e.addr < kHolder + 0x2000 && (e.addr & 0xFF) == 0x40)
        out.push_back(std::to_string((e.addr - kHolder) / 0x100 - 1) + "=" +
                      std::to_string(int(std::bit_cast<f32>(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 |
                                                            u32(e.data[2]) << 8 | e.data[3]))));
    return out;
  }
};

// Each icon goes to z 10000, and the chosen one is brought to 0 right after its own push, before
// the next child is handled. The store order is therefore part of the check: icon 5 gives 0 to 5
// at 10000, then 5 at 0, then 6 to 12.
TEST(TouAltProcsReading, TheChooserPushesEveryIconBackAndBringsTheCharactersForward) {
  std::vector<std::string> back;
  for (u32 k = 0; k < 13; ++k) back.push_back(std::to_string(k) + "=10000");
  const auto with = [&back](std::vector<std::string> v) {
    std::vector<std::string> out;
    for (const std::string& one : v) out.push_back(one);
    return out;
  };
  std::vector<std::string> icon0 = {"0=10000", "0=0"};
  for (u32 k = 1; k < 13; ++k) icon0.push_back(std::to_string(k) + "=10000");
  std::vector<std::string> icon5 = back;
  icon5.insert(icon5.begin() + 6, "5=0");
  std::vector<std::string> icon12 = back;
  icon12.push_back("12=0");
  const struct {
    const char* what;
    // A nonzero random byte brings no icon forward even if the character has one, and neither does
    // an icon number outside 0 to 12.
    u8 random, icon;
    std::vector<std::string> stores;
  } cases[] = {{"icon 0", 0, 0, icon0},        {"icon 5", 0, 5, icon5},      {"icon 12", 0, 12, icon12},
               {"icon 13: none", 0, 13, back}, {"icon 0x80: none", 0, 0x80, back}, {"random", 1, 5, back},
               {"random 0x80", 0x80, 0, with(back)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Chooser s;
    s.f.set_u8(ply(2) + pf::character, 31);
    s.f.set_u8(ply(2) + pf::random, c.random);
    s.f.set_u8(at::lbl_803DA2E0 + 31, c.icon);
    // Slot 0 gets a different, valid icon as a decoy. If the proc read the wrong slot, icon 3
    // would come forward.
    s.f.set_u8(ply(0) + pf::character, 1);
    s.f.set_u8(at::lbl_803DA2E0 + 1, 3);
    // The slot argument has its high bits set, so the proc has to cut it to its low byte to reach
    // slot 2.
    s.run(at::fn_8019BA08, {0xFFFFFF02, Chooser::kHolder});
    EXPECT_EQ(s.z_stores(), c.stores);
    EXPECT_EQ(s.args(GTD, 3).size(), 1u);
    // Each store is the full setter: a dirty mark where the matrix needs it.
    u32 dirty_expected = 0;
    // stoi stops at the equals sign and yields the child number. Children 0, 3, 6, 9 and 12 carry
    // the flag that skips the mark, so 13 pushes give 8 marks, and bringing icon 5 forward adds a
    // ninth.
    for (const std::string& one : c.stores) dirty_expected += std::stoi(one) % 3 == 0 ? 0 : 1;
    EXPECT_EQ(s.calls_count(DIRTY), dirty_expected);
    EXPECT_EQ(s.calls_count(ASSERT), 0u);
  }
}

// With 12 children the walk reaches a null thirteenth joint. The stub throws to leave the proc at
// that point, because a stub that returned would let it go on and write through the null joint.
TEST(TouAltProcsReading, AMissingIconChildStopsAtTheZSetterAssert) {
  Chooser s(12);
  s.f.set_u8(ply(0) + pf::character, 4);
  s.f.set_u8(at::lbl_803DA2E0 + 4, 13);
  s.f.stub(ASSERT, [](rt::Cpu&) { throw std::string("assert"); });
  EXPECT_THROW(s.run(at::fn_8019BA08, {0, Chooser::kHolder}), std::string);
  ASSERT_EQ(s.calls_count(ASSERT), 1u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 3), 0x804D41D0u);
  // This number tells the asserts apart: 962 belongs to the z setter, 932 to the x setter and 993
  // to the marker's own check.
  EXPECT_EQ(s.arg_of(ASSERT, 0, 4), 962u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 5), 0x804D41D8u);
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(s.u32_at(Chooser::child(k) + 0x40), ppc::stfs_bits(10000.0)) << k;
}

// The frame is costume * 30 + character, so character 5 in costume 2 gives 65, and 0x81 in 0x82
// gives 130 * 30 + 129 = 4029 when read unsigned. Random takes the fixed frame 201 and does not
// call the icon frame function at all.
TEST(TouAltProcsReading, ThePortraitShowsItsSecondChildAtTheCharacterAndCostumeFrame) {
  const struct {
    const char* what;
    bool present;
    u8 phase, random, character, costume;
    std::vector<f64> frames;
  } cases[] = {{"character 5, costume 2", true, 0, 0, 5, 2, {65.0}},
               {"bytes above 0x80", true, 1, 0, 0x81, 0x82, {0x82 * 30.0 + 0x81}},
               {"random", true, 0, 0x80, 5, 2, {201.0}},
               {"hidden in phase 4, still played", true, 4, 0, 1, 1, {31.0}},
               {"no controller", false, 0, 0, 5, 2, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Procs s(at::fn_8019C570, {GTD, UDR, HIDE, SHOW, HIDE, at::fn_8018F71C, PLAY}, 1, 2);
    if (!c.present) s.absent(1);
    s.f.set_u8(anim_of(1) + af::phase, c.phase);
    s.f.set_u8(ply(1) + pf::random, c.random);
    s.f.set_u8(ply(1) + pf::character, c.character);
    s.f.set_u8(ply(1) + pf::costume, c.costume);
    s.go();
    EXPECT_EQ(s.fargs(PLAY, 1), c.frames);
    EXPECT_EQ(s.args(PLAY, 3), c.frames.empty() ? std::vector<u32>{}
                                                : std::vector<u32>{AltScene::element_child(0, 1)});
    EXPECT_EQ(s.args(at::fn_8018F71C, 3), c.present && !c.random ? std::vector<u32>{c.character}
                                                                   : std::vector<u32>{});
    EXPECT_EQ(s.args(at::fn_8018F71C, 4), c.present && !c.random ? std::vector<u32>{c.costume}
                                                                   : std::vector<u32>{});
    // The two hides are different branches: site 0 ends the proc without a controller, while site
    // 1 in phase 4 comes after the show and still lets the portrait play.
    EXPECT_EQ(s.sites(HIDE), !c.present ? std::vector<u32>{0} : c.phase == 4 ? std::vector<u32>{1}
                                                                              : std::vector<u32>{});
    EXPECT_EQ(s.calls_count(SHOW), c.present ? 1u : 0u);
  }
  // A portrait without children plays joint 0.
  Procs s(at::fn_8019C570, {GTD, UDR, HIDE, SHOW, HIDE, at::fn_8018F71C, PLAY}, 0, 2);
  // The missing child is not checked by the proc, and a null joint is passed on to the play call.
  s.f.set_u32(s.j + 0x10, 0);
  s.go();
  EXPECT_EQ(s.args(PLAY, 3), std::vector<u32>{0});
}

// ---- The pose figure ----

constexpr u32 kPhaseTable = at::lbl_803B7D18;

// Prepares a slot that can leave phase 0: its ready byte is 6 and its type is nonzero. Cut to
// their low bytes, the six phase entries read {0, 30, no loop}, {5, 20, no loop}, {40, 60, loop},
// {0, 16, loop}, {0, 32, no loop} and {50, 16, loop}.
struct Pose : Procs {
  static constexpr u32 kText = 0x807C0000;
  explicit Pose(u32 i = 1, u8 n = 3)
      : Procs(at::fn_8019C048, {GTD, UDR, HIDE, SCALE, SHOW, SCALE, ASSERT, DIRTY, PLAY}, i, n) {
    f.set_u32(kTour + 0x52C, kText);
    // Entries {loop_start, end, loops} with high bytes that must be dropped.
    const u16 table[6][3] = {{0xFF00, 0x011E, 0x8000}, {0x0A05, 0x0514, 0x0000}, {0x0028, 0x003C, 0x0101},
                             {0x0000, 0x0010, 0x0001}, {0x0000, 0x0020, 0x0000}, {0x0032, 0x0010, 0x0001}};
    for (u32 p = 0; p < 6; ++p)
      for (u32 k = 0; k < 3; ++k) f.set_u16(kPhaseTable + 6 * p + 2 * k, table[p][k]);
    f.set_u8(kStatics + 0x38 + i, 6);
    f.set_u8(ply(i) + pf::slot_type, 1);
  }
  void record(u8 phase, u8 frame, u8 ended) {
    // The slot index is read back from the object's user data, so record() and field() follow
    // whichever slot the constructor was given.
    const u32 a = anim_of(u32(rt::read32(cpu(), g + 0x2C)));
    f.set_u8(a + af::phase, phase);
    f.set_u8(a + af::frame, frame);
    f.set_u8(a + af::ended, ended);
  }
  u8 field(u32 k) { return u8_at(anim_of(u32(rt::read32(cpu(), g + 0x2C))) + k); }
};

// A frame below the loop start is raised to it, then compared with the end. Below the end it goes
// up by one, so 2 in phase 1 becomes 5 and then 6. At or past the end, ended is set and the frame
// becomes the loop start if the entry loops, or the end if not: 60 in phase 2 goes to 40, and 0xFF
// in phase 4 goes to 32.
TEST(TouAltProcsReading, APoseStepsItsFrameByThePhaseEntryAndMovesPhasesOnItsEnd) {
  const struct {
    const char* what;
    u8 phase, frame, ended, ready, type;
    u8 frame_after, ended_after, phase_after;
  } cases[] = {
      {"counting up", 0, 4, 0, 6, 1, 5, 0, 0},
      {"reaching the end holds", 0, 30, 0, 6, 1, 30, 0, 1},  // ended, then phase 1 clears it
      {"phase 0 needs the ready byte", 0, 30, 0, 5, 1, 30, 1, 0},
      {"phase 0 needs a slot type", 0, 30, 1, 6, 0, 30, 1, 0},
      {"slot type 0x80 counts", 0, 30, 0, 6, 0x80, 30, 0, 1},
      {"raised to the loop start", 1, 2, 0, 6, 1, 6, 0, 1},
      {"phase 1 ends into 2", 1, 20, 0, 6, 1, 20, 0, 2},
      {"looping at its end", 2, 60, 0, 6, 1, 40, 1, 2},
      {"looping below its end", 2, 50, 1, 6, 1, 51, 1, 2},
      {"a loop start above the end, looping", 5, 0, 0, 6, 1, 50, 1, 5},
      {"phase 3 loops by the low byte", 3, 16, 0, 6, 1, 0, 1, 3},
      {"phase 4 holds", 4, 0xFF, 0, 6, 1, 32, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pose s;
    s.f.set_u8(kStatics + 0x38 + 1, c.ready);
    s.f.set_u8(ply(1) + pf::slot_type, c.type);
    s.record(c.phase, c.frame, c.ended);
    s.go();
    EXPECT_EQ(s.field(af::frame), c.frame_after);
    EXPECT_EQ(s.field(af::ended), c.ended_after);
    EXPECT_EQ(s.field(af::phase), c.phase_after);
    // The frame is played after the step, so what is shown is the new value and not the one the
    // record held at entry.
    EXPECT_EQ(s.fargs(PLAY, 1), std::vector<f64>{f64(c.frame_after)});
    EXPECT_EQ(s.args(PLAY, 3), std::vector<u32>{s.j});
  }
}

TEST(TouAltProcsReading, APoseTakesItsEntryInOrderAndNeverPassesFromZeroToTwoInOneFrame) {
  Pose s;
  s.record(0, 30, 0);
  s.go();
  const u32 a = anim_of(1);
  std::vector<u32> record_stores;
  // Keeps the writes to the six bytes of slot 1's record as offsets, so both their order and their
  // number are compared.
  for (const mem::WriteLogEntry& e : s.log)
    if (e.addr >= a && e.addr < a + 6) record_stores.push_back(e.addr - a);
  // loop_start, end, loops; then ended (end reached, frame = end); then
  // phase and ended for the move to 1.
  EXPECT_EQ(record_stores, (std::vector<u32>{0, 2, 5, 4, 1, 3, 4}));
  EXPECT_EQ(s.field(af::phase), 1);
  // The entry is copied at the start of a frame, so after the move to phase 1 the record still
  // holds the limits of phase 0. Those of phase 1 arrive with the next call.
  EXPECT_EQ(s.field(af::loop_start), 0);
  EXPECT_EQ(s.field(af::end), 0x1E);
  EXPECT_EQ(s.field(af::loops), 0);
  // Phase 1 ends at 20: a frame of 30 ends it on the next frame, not this one.
  s.go();
  EXPECT_EQ(s.field(af::phase), 2);
  EXPECT_EQ(s.field(af::frame), 20);
  EXPECT_EQ(s.field(af::ended), 0);
}

// The label is scaled to 0 in phase 4 and to 1 in phase 0, while the figure itself is shown and
// played in both.
TEST(TouAltProcsReading, APoseScalesItsLabelPlacesTheFigureAndShowsTheLabelText) {
  for (const u8 phase : {u8(0), u8(4)}) {
    SCOPED_TRACE(int(phase));
    Pose s(2, 4);
    s.record(phase, 3, 0);
    s.f.set_u8(Pose::kText + 77, 1);
    s.go();
    EXPECT_EQ(s.targets(), (std::vector<u32>{GTD, UDR, SHOW, SCALE, DIRTY, PLAY}));
    const f64 scale = phase == 4 ? 0.0 : 1.0;
    EXPECT_EQ(s.args(SCALE, 3), std::vector<u32>{Pose::kText});
    EXPECT_EQ(s.args(SCALE, 4), std::vector<u32>{2});
    EXPECT_EQ(s.fargs(SCALE, 1), std::vector<f64>{scale});
    EXPECT_EQ(s.fargs(SCALE, 2), std::vector<f64>{scale});
    EXPECT_EQ(s.sites(SCALE), std::vector<u32>{1});
    // The x is written straight into the joint at +0x38, which is why a dirty mark appears and no
    // place call: slot 2 of four is 13 * 2 - 19.5 = 6.5.
    EXPECT_EQ(s.u32_at(s.j + 0x38), ppc::stfs_bits(6.5));
    // The byte at +77 of the text starts at 1 and must be cleared on this path. The test without a
    // controller expects it to stay 1.
    EXPECT_EQ(s.u8_at(Pose::kText + 77), 0);
    // The phase table on the stack, as read.
    for (u32 k = 0; k < 36; ++k) EXPECT_EQ(s.u8_at(s.frame_sp(96) + 20 + k), s.u8_at(kPhaseTable + k)) << k;
  }
}

// The pose stops where it is: frame, phase and ended flag keep their values, so it goes on from
// frame 20 once a controller is back.
TEST(TouAltProcsReading, APoseWithoutAControllerHidesAndZeroesItsLabelOnly) {
  Pose s(1, 3);
  s.absent(1);
  s.record(1, 20, 1);
  s.f.set_u8(Pose::kText + 77, 1);
  s.go();
  EXPECT_EQ(s.targets(), (std::vector<u32>{GTD, UDR, HIDE, SCALE}));
  EXPECT_EQ(s.sites(SCALE), std::vector<u32>{0});
  EXPECT_EQ(s.args(SCALE, 4), std::vector<u32>{1});
  EXPECT_EQ(s.fargs(SCALE, 1), std::vector<f64>{0.0});
  EXPECT_EQ(s.fargs(SCALE, 2), std::vector<f64>{0.0});
  EXPECT_EQ(s.field(af::frame), 20);
  EXPECT_EQ(s.field(af::phase), 1);
  EXPECT_EQ(s.u8_at(Pose::kText + 77), 1);
  // Only the stack copy of the phase table is stored.
  EXPECT_EQ(s.stores_off_stack(), std::vector<u32>{});
  // The table is copied before the controller is looked at, one byte at a time, which gives 36
  // stores for its 36 bytes.
  EXPECT_EQ(s.stores_in(s.frame_sp(96) + 20, 36), 36u);
}

TEST(TouAltProcsReading, APoseWithoutAJointStopsAtTheXSetterAssert) {
  Pose s;
  // Clears the object's joint pointer. The frame is never played, as the x setter's assert comes
  // first.
  s.f.set_u32(s.g + 0x28, 0);
  s.f.stub(ASSERT, [](rt::Cpu&) { throw std::string("assert"); });
  EXPECT_THROW(s.go(), std::string);
  ASSERT_EQ(s.calls_count(ASSERT), 1u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 4), 932u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 3), 0x804D41D0u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 5), 0x804D41D8u);
}

// ---- The entrant markers ----

constexpr u32 APPROACH = at::mn_8022F410;
// The marker texts lie 0x100 bytes apart from here, so a text address shows which entrant it was
// taken for.
constexpr u32 kMarkerText = 0x807D0000;

// mn_8022F410: the current single moves toward the target by at most the
// step; 1 up, -1 down, 0 when already there.
void approach(rt::Cpu& c) {
  const f64 x = ppc::single_to_double(rt::read32(c, c.regs.gpr[3]));
  const f64 t = ppc::single_to_double(rt::read32(c, c.regs.gpr[4]));
  const f64 step = c.regs.fpr[1].ps0;
  i32 d = 0;
  if (x < t) {
    // The sum is rounded to single precision before it is compared with the target, and an
    // overshoot is cut to the target. A step that just arrives still answers 1; the next call is
    // the first to answer 0.
    rt::write32(c, c.regs.gpr[3], ppc::stfs_bits(f64(f32(x + step)) > t ? t : f64(f32(x + step))));
    d = 1;
  } else if (x > t) {
    rt::write32(c, c.regs.gpr[3], ppc::stfs_bits(f64(f32(x - step)) < t ? t : f64(f32(x - step))));
    d = -1;
  }
  c.regs.gpr[3] = u32(d);
}

// Sets up the marker of entrant e with an approach stub that really moves the value, since the
// lane depends on what the second call answers. Its text pointer goes into the table at +1332 of
// the tournament record.
struct Marker : Procs {
  explicit Marker(u32 e)
      : Procs(at::fn_8019CDBC, {GTD, UDR, ASSERT, APPROACH, APPROACH, PLACE, at::TUL_SisLib_803A746C,
                                at::fn_8018F71C, PLAY},
              e) {
    f.stub(APPROACH, approach);
    f.set_u32(kTour + 1332 + 4 * e, kMarkerText + 0x100 * e);
  }
  void at_x(f64 x) { f.set_u32(j + 0x38, ppc::stfs_bits(x)); }
};

TEST(TouAltProcsReading, AMarkerMovesTowardItsPlaceAndTakesTheLaneOfItsSecondStep) {
  const f64 place4 = 2.499988555908203;
  const struct {
    const char* what;
    f64 x;
    u8 position;
    f64 x_after, y, z, ty;
    bool rests;
  } cases[] = {
      {"at rest", place4, 4, place4, 17.0, 0.009999999776482582, -172.0, true},
      {"0.5 left: still moving right", place4 - 0.5, 4, place4, 19.5, -6.0, -197.0, false},
      {"0.3 right: at rest on the same frame", place4 + 0.3, 4, place4, 17.0, 0.009999999776482582, -172.0, true},
      {"far right: moving left", 30.0, 4, f64(f32(f32(30.0 - 0.4000000059604645) - 0.20000000298023224)), 15.0, 6.0,
       -152.0, false},
      {"place 0", -21.5, 0, -21.5, 17.0, 0.009999999776482582, -172.0, true},
      {"place 0x80", 0.0, 0x80, 0.6000000238418579, 19.5, -6.0, -197.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Marker s(3);
    s.at_x(c.x);
    s.f.set_u8(ent(3) + ef::position, c.position);
    // A value that is no position shows whether the proc wrote the byte: it takes over the
    // position only on a frame where the marker rests.
    s.f.set_u8(ent(3) + ef::prev_position, 0x99);
    s.go();
    // Both steps work on the same two stack locals, the current x at +40 and the target at +36, so
    // the second goes on from where the first ended.
    EXPECT_EQ(s.args(APPROACH, 3), (std::vector<u32>{s.frame_sp(80) + 40, s.frame_sp(80) + 40}));
    EXPECT_EQ(s.args(APPROACH, 4), (std::vector<u32>{s.frame_sp(80) + 36, s.frame_sp(80) + 36}));
    EXPECT_EQ(s.fargs(APPROACH, 1), (std::vector<f64>{0.4000000059604645, 0.20000000298023224}));
    // The target is computed with one fused multiply-subtract, rounded once. A separate product
    // and difference could differ in the last bit.
    EXPECT_EQ(s.u32_at(s.frame_sp(80) + 36), ppc::stfs_bits(ppc::fmsubs(5.999997138977051, c.position, 21.5)));
    EXPECT_EQ(s.fargs(PLACE, 1), std::vector<f64>{c.x_after});
    EXPECT_EQ(s.fargs(PLACE, 2), std::vector<f64>{c.y});
    EXPECT_EQ(s.fargs(PLACE, 3), std::vector<f64>{c.z});
    EXPECT_EQ(s.args(at::TUL_SisLib_803A746C, 3), std::vector<u32>{kMarkerText + 0x300});
    EXPECT_EQ(s.args(at::TUL_SisLib_803A746C, 4), std::vector<u32>{0});
    // The text follows the marker: its x is ten times the marker's, and its z is the marker's own.
    EXPECT_EQ(s.fargs(at::TUL_SisLib_803A746C, 1), std::vector<f64>{ppc::fmuls(10.0, c.x_after)});
    EXPECT_EQ(s.fargs(at::TUL_SisLib_803A746C, 2), std::vector<f64>{c.ty});
    EXPECT_EQ(s.u32_at(kMarkerText + 0x300 + 8), ppc::stfs_bits(c.z));
    EXPECT_EQ(s.u8_at(ent(3) + ef::prev_position), c.rests ? c.position : 0x99);
  }
}

// Markers use the same frame rule as the portraits, read from the entrant's record: 0x81 * 30 +
// 0x90 is 129 * 30 + 144 = 4014, and a nonzero random byte gives 201 without asking for an icon
// frame.
TEST(TouAltProcsReading, AMarkerShowsItsEntrantsIconFrame) {
  const struct {
    u8 random, character, costume;
    f64 frame;
  } cases[] = {{0, 5, 2, 65.0}, {0, 0x90, 0x81, 0x81 * 30.0 + 0x90}, {1, 5, 2, 201.0}, {0x80, 0, 0, 201.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    Marker s(15);
    // This is the place of position 0, so the marker starts at rest and the frame is checked
    // without any movement.
    s.at_x(-21.5);
    s.f.set_u8(ent(15) + ef::random, c.random);
    s.f.set_u8(ent(15) + ef::character, c.character);
    s.f.set_u8(ent(15) + ef::costume, c.costume);
    s.go();
    EXPECT_EQ(s.fargs(PLAY, 1), std::vector<f64>{c.frame});
    EXPECT_EQ(s.args(PLAY, 3), std::vector<u32>{s.j});
    EXPECT_EQ(s.calls_count(at::fn_8018F71C), c.random ? 0u : 1u);
  }
}

TEST(TouAltProcsReading, AMarkerWithoutAJointStopsAtItsAssert) {
  Marker s(0);
  s.f.set_u32(s.g + 0x28, 0);
  s.f.stub(ASSERT, [](rt::Cpu&) { throw std::string("assert"); });
  EXPECT_THROW(s.go(), std::string);
  ASSERT_EQ(s.calls_count(ASSERT), 1u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 3), 0x804D41D0u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 4), 993u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 5), 0x804D41D8u);
}

// ---- The scene counters ----

struct Counter : Procs {
  // These counters belong to the scene and not to a slot, so the index is 0 and the player count
  // keeps its default.
  Counter(u32 fn, std::vector<u32> code) : Procs(fn, std::move(code), 0) {}
};

// Here the value is played first and raised afterwards, the reverse of the looping panel. 800 is
// still shown and stored as 801, and the next frame finds it above 800, shows 0 and stores 1, so a
// round takes 801 frames.
TEST(TouAltProcsReading, TheSceneLoopCountsToEightHundredAndStartsAgain) {
  const struct {
    u16 before;
    f64 shown;
    u16 after;
  } cases[] = {{0, 0, 1}, {799, 799, 800}, {800, 800, 801}, {801, 0, 1}, {0x8000, 0, 1}, {0xFFFF, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Counter s(at::fn_8019BF18, {PLAY});
    s.f.set_u16(kStatics + 4, c.before);
    s.go();
    EXPECT_EQ(s.targets(), std::vector<u32>{PLAY});
    EXPECT_EQ(s.fargs(PLAY, 1), std::vector<f64>{c.shown});
    EXPECT_EQ(s.args(PLAY, 3), std::vector<u32>{s.j});
    EXPECT_EQ(s.u16_at(kStatics + 4), c.after);
  }
}

// Words 27 to 30 select the loop from 130 to 159, and any other word, negative ones included, the
// loop from 90 to 119. A counter at or past the end of its loop jumps to the start: 160 shows 130
// for word 30, and 150 shows 90 for word 26. Smaller values simply count up, so 80 shows 80 before
// either loop is reached.
TEST(TouAltProcsReading, TheIntroLoopChoosesItsLoopByTheRecordsFirstWord) {
  const struct {
    i32 word;
    u8 before;
    f64 shown;
    u8 after;
  } cases[] = {{26, 150, 90, 91},  {27, 150, 150, 151}, {30, 160, 130, 131}, {31, 119, 119, 120},
               {31, 120, 90, 91},  {-1, 200, 90, 91},   {0, 80, 80, 81},     {28, 0xFF, 130, 131},
               {29, 159, 159, 160}, {27, 119, 119, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.word << " at " << int(c.before));
    Counter s(at::fn_8019BF8C, {GTD, PLAY});
    s.f.set_u32(kTour, u32(c.word));
    s.f.set_u32(0x804771C4, 0);  // the record's own copy says otherwise
    s.f.set_u8(kStatics + 0x0E, c.before);
    s.go();
    EXPECT_EQ(s.fargs(PLAY, 1), std::vector<f64>{c.shown});
    EXPECT_EQ(s.u8_at(kStatics + 0x0E), c.after);
  }
}

// The shown frame is (w + 1) * 100 plus the counter cut to 60, and the cut value plus one is
// stored. With w = 2 and 0xFF that gives 300 + 60 = 360 and stores 61, so the animation holds on
// the last frame of its segment.
TEST(TouAltProcsReading, TheClampedCounterShowsItsSegmentFromTheRecordsFixedAddress) {
  const struct {
    i32 w;
    u8 before;
    f64 shown;
    u8 after;
  } cases[] = {{1, 0, 200, 1}, {1, 60, 260, 61}, {1, 61, 260, 61}, {2, 0xFF, 360, 61},
               {-1, 0, 0, 1},  {-1, 60, 60, 61}, {0, 30, 130, 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " at " << int(c.before));
    Counter s(at::fn_8019C6AC, {GTD, PLAY});
    s.f.set_u32(0x804771C8, u32(c.w));
    s.f.set_u32(kTour + 4, 7);  // not what the proc reads
    s.f.set_u8(kStatics + 0x0F, c.before);
    s.go();
    EXPECT_EQ(s.fargs(PLAY, 1), std::vector<f64>{c.shown});
    EXPECT_EQ(s.u8_at(kStatics + 0x0F), c.after);
  }
}

// Shows 20 plus the counter and raises it while it is below 10. Larger values are neither raised
// nor pulled back, so 0xFF shows 275 and stays.
TEST(TouAltProcsReading, TheSettlingCounterStopsAtTen) {
  const struct {
    u8 before;
    f64 shown;
    u8 after;
  } cases[] = {{0, 20, 1}, {9, 29, 10}, {10, 30, 10}, {11, 31, 11}, {0x80, 148, 0x80}, {0xFF, 275, 0xFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.before));
    Counter s(at::fn_8019CBFC, {GTD, PLAY});
    s.f.set_u8(kStatics + 0x1C, c.before);
    s.go();
    EXPECT_EQ(s.fargs(PLAY, 1), std::vector<f64>{c.shown});
    EXPECT_EQ(s.u8_at(kStatics + 0x1C), c.after);
    // At 10 and above the byte is not written at all, which a check of its value alone could not
    // show.
    EXPECT_EQ(s.stores_in(kStatics + 0x1C, 1), c.before <= 9 ? 1u : 0u);
  }
}

TEST(TouAltProcsReading, TheCountElementShowsEntrantsAndPlayersOnItsThirdAndFourthChildren) {
  Counter s(at::fn_8019CFA4, {GTD, PLAY, PLAY});
  // Both counts are above 0x7F, so frames 144 and 131 prove that they are read unsigned.
  s.f.set_u8(kTour + 0x2E, 0x90);
  s.f.set_u8(kTour + 0x30, 0x83);
  s.go();
  EXPECT_EQ(s.args(PLAY, 3), (std::vector<u32>{AltScene::element_child(0, 2), AltScene::element_child(0, 3)}));
  EXPECT_EQ(s.fargs(PLAY, 1), (std::vector<f64>{144.0, 131.0}));
  EXPECT_EQ(s.sites(PLAY), (std::vector<u32>{0, 1}));
  // Two children only: the third and the fourth are 0.
  Counter t(at::fn_8019CFA4, {GTD, PLAY, PLAY});
  // Cuts the chain after the second child. Both play calls are still made, each with a null joint.
  t.f.set_u32(AltScene::element_child(0, 1) + 0x08, 0);
  t.go();
  EXPECT_EQ(t.args(PLAY, 3), (std::vector<u32>{0, 0}));
}

}  // namespace
}  // namespace korv::game::tou_alt_procs_reading_test
