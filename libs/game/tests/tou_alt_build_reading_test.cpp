// The alternate bracket scene's element builder and set-up read from their
// steps: the elements in order with the model list read anew for each, the
// slot calls with their sites, the translation setters' stores and dirty
// marks, the drop-height table copied bit for bit, the markers and name texts
// with their store order, the sixteen-entrant bound, the entry sound read at
// the record's fixed address and the statics in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tou_alt_reading.h"

namespace korv::game::tou_alt_build_reading_test {
namespace {

using namespace tou_alt_reading;  // NOLINT: the shared names of these tests

// The builder's frame is 592 bytes, so its stack addresses can be written as offsets from here:
// the scale pair at kSp + 8 and kSp + 12, and entrant e's name buffer at kSp + 44 + 20 e.
constexpr u32 kSp = testing::kStackTop - 592;
constexpr u32 kLabel = 0x807B0000;
constexpr u32 MAKE = at::fn_8019035C, PLAY = at::fn_8019044C, UD = at::fn_8018FBD8, ASSERT = at::__assert,
              DIRTY = at::TUL_JObjSetMtxDirtySub, PLACE = at::fn_8018FDC4, ICON = at::fn_8018F71C;

// Element n is made from scene description n, whose list holds models
// 0x80B00000 + 0x1000 n + 0x10 k: a cached list shows in the model words.
u32 desc(u32 n) { return 0x80A00000 + 0x100 * n; }
u32 list(u32 n) { return 0x80A80000 + 0x100 * n; }
// Scene and index can both be read back from the value: model(1, 10) is 0x80B010A0, while entry 10
// of a list kept from scene 0 would be 0x80B000A0.
u32 model(u32 n, u32 k) { return 0x80B00000 + 0x1000 * n + 0x10 * k; }

// One element-maker call cut down to what differs between elements. The arguments that are the
// same for all of them are checked separately in the tests.
struct Made {
  u32 model, proc;
  f64 frame;
  bool operator==(const Made&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Made& m) {
  return o << "{" << std::hex << m.model << ", " << m.proc << ", " << std::dec << m.frame << "}";
}

struct Builder : Reading {
  std::vector<u32> height_bits = std::vector<u32>(64, 0);  // joint y shown at each frame

  // A nonzero handicap_switch makes the builder give each slot a seventh element; with zero a slot
  // has six. Both counts are cut to the byte the record holds.
  Builder(u32 n, u32 entrants, u8 handicap_switch = 0) {
    // The callees in the order of their call sites, one entry per site and not per executed call.
    // Sites count from zero within one callee, so a missing entry renumbers that callee's later
    // sites: MAKE has sites 0 to 11, and 11 is the marker's.
    std::vector<u32> code = {at::gm_GetTournamentData};
    // Each translation setter adds two sites, an assert and a dirty mark. Six setters come before
    // the drop table, which is why the table loop's own assert is site 6.
    const auto setter = [&code] {
      code.push_back(ASSERT);
      code.push_back(DIRTY);
    };
    code.push_back(MAKE);
    setter();
    for (const u32 t : {UD, at::TUL_MObjRemoveAnimByFlags, at::TUL_MObjRemoveAnimByFlags,
                        at::TUL_MObjRemoveAnimByFlags, at::fn_8018ECA8, MAKE})
      code.push_back(t);
    setter();
    for (const u32 t : {UD, at::fn_8019BA08, MAKE, UD, PLACE, ICON, PLAY, MAKE}) code.push_back(t);
    setter();
    code.push_back(UD);
    code.push_back(PLAY);
    for (u32 k = 0; k < 3; ++k) {  // G5, G6, G7
      code.push_back(MAKE);
      setter();
      code.push_back(UD);
    }
    for (const u32 t : {PLAY, MAKE, MAKE, MAKE, PLAY, ASSERT, MAKE, MAKE, PLACE, ICON, PLAY, UD, at::fn_8018F00C,
                        at::TUL_SisLib_803A6754, at::TUL_SisLib_803A6B98, at::TUL_SisLib_803A7548})
      code.push_back(t);
    sites_of(at::fn_8019D1BC, code);
    f.stub(at::fn_8019BA08);
    for (u32 d = 0; d < 64; ++d) {
      f.set_u32(desc(d), list(d));
      for (u32 k = 0; k < 16; ++k) f.set_u32(list(d) + 4 * k, model(d, k));
    }
    f.set_u32(at::lbl_804D6694, desc(0));
    // Once n elements are made the global points at description n, so the next element must read
    // its list again. The store has to follow new_element, which raises gobjs_made.
    f.stub(MAKE, [this](rt::Cpu& c) {
      c.regs.gpr[3] = new_element(c);
      rt::write32(c, at::lbl_804D6694, desc(gobjs_made));
    });
    f.set_u8(kTour + 0x30, u8(n));
    f.set_u8(kTour + 0x31, handicap_switch);
    f.set_u8(kTour + 0x2E, u8(entrants));
    f.set_u32(kTour + 0x52C, kLabel);
    f.set_u32(at::lbl_804D663C, kCanvas);
    for (u32 k = 0; k < 64; ++k) height_bits[k] = bits(1000.0 + k);
    // Plays a joint by storing the frame's height in its y at 0x3C. A null joint passes without a
    // store, which the null-child test needs, and frames from 64 up, such as 137 or 201, would run
    // past height_bits.
    f.stub(PLAY, [this](rt::Cpu& c) {
      const u32 frame = u32(c.regs.fpr[1].ps0);
      if (c.regs.gpr[3] != 0 && frame < 64) rt::write32(c, c.regs.gpr[3] + 0x3C, height_bits[frame]);
    });
  }
  std::vector<Made> made() const {
    std::vector<Made> out;
    for (const testing::StubCall& c : f.calls_to(MAKE)) out.push_back({c.arg(4), c.arg(9), c.farg(1)});
    return out;
  }
  static u32 root(u32 n) { return element_root(n); }
};

// The handicap switch is 0x80, so a nonzero byte with its top bit set must also turn the seventh
// element on. Three slots give 21 elements and the scene four more.
TEST(TouAltBuildReading, SlotElementsComeInTheirOrderWithTheModelListReadAnewForEach) {
  Builder s(3, 0, 0x80);
  const u8 types[] = {0, 1, 0x80};
  for (u32 i = 0; i < 3; ++i) s.f.set_u8(ply(i) + pf::slot_type, types[i]);
  s.run(at::fn_8019D1BC);
  const std::vector<Made> made = s.made();
  ASSERT_EQ(made.size(), 3u * 7 + 4);
  const f64 start[] = {343, 583, 823};
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const u32 n = 7 * i;
    // A slot of type 0 starts its last two elements at its own index, any other type at 4: types
    // 0, 1 and 0x80 give 0, 4 and 4.
    const f64 v = types[i] ? 4.0 : f64(i);
    const std::vector<Made> slot(made.begin() + n, made.begin() + n + 7);
    EXPECT_EQ(slot, (std::vector<Made>{{model(n, 12), at::fn_8019C048, f64(i)},
                                       {model(n + 1, 10), at::fn_8019C3EC, start[i]},
                                       {model(n + 2, 4), at::fn_8019C570, start[i]},
                                       {model(n + 3, 9), at::fn_8019C744, start[i]},
                                       {model(n + 4, 8), at::fn_8019CA38, 0.0},
                                       {model(n + 5, 14), at::fn_8019CC74, v},
                                       {model(n + 6, 11), at::fn_8019D074, v}}));
  }
  const std::vector<Made> scene(made.begin() + 21, made.end());
  // The third scene-wide element has no procedure; it is the one whose sixth child feeds the drop
  // table.
  EXPECT_EQ(scene, (std::vector<Made>{{model(21, 1), at::fn_8019CFA4, 0.0},
                                      {model(22, 5), at::fn_8019C6AC, 0.0},
                                      {model(23, 0), 0, 0.0},
                                      {model(24, 6), at::fn_8019CBFC, 0.0}}));
  for (const testing::StubCall& c : s.f.calls_to(MAKE)) {
    EXPECT_EQ(c.arg(3), 0u);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 26u);
    EXPECT_EQ(c.arg(7), 2u);
    EXPECT_EQ(c.arg(8), 1u);
  }
  // Seven sites serve the three slots in turn, then sites 7 to 10 run once each. Site 11 is absent
  // because there are no entrants.
  std::vector<u32> make_sites;
  for (u32 k = 0; k < 3; ++k)
    for (u32 site = 0; site < 7; ++site) make_sites.push_back(site);
  for (const u32 site : {7u, 8u, 9u, 10u}) make_sites.push_back(site);
  EXPECT_EQ(s.sites(MAKE), make_sites);
}

// Character, costume, handicap and tag all have their top bit set, so sign extension on the way to
// a call would show: handicap 0x89 must arrive as frame 137.0 and not as -119.0.
TEST(TouAltBuildReading, EachSlotsCallsHaveTheirArgumentsAndSites) {
  Builder s(2, 0, 1);
  const u8 types[] = {0, 1};
  for (u32 i = 0; i < 2; ++i) {
    s.f.set_u8(ply(i) + pf::slot_type, types[i]);
    s.f.set_u8(ply(i) + pf::character, u8(0x82 + i));
    s.f.set_u8(ply(i) + pf::costume, u8(0x81 + i));
    s.f.set_u8(ply(i) + pf::handicap, u8(0x89 + i));
    s.f.set_u16(ply(i) + pf::tag, u16(0x8123 + i));
  }
  // A random slot's portrait goes straight to frame 201 without asking ICON, and 0x80 shows that
  // values other than 1 count as random.
  s.f.set_u8(ply(1) + pf::random, 0x80);
  s.f.set_u8(kLabel + 77, 0);
  s.run(at::fn_8019D1BC);
  // Elements 0..6 are slot 0's, 7..13 slot 1's.
  std::vector<u32> gobjs, values;
  for (u32 n = 0; n < 14; ++n) {
    gobjs.push_back(AltScene::element_gobj(n));
    values.push_back(n / 7);
  }
  EXPECT_EQ(s.args(UD, 3), gobjs);
  EXPECT_EQ(s.args(UD, 4), values);
  std::vector<u32> ud_sites;
  for (u32 k = 0; k < 2; ++k)
    for (u32 site = 0; site < 7; ++site) ud_sites.push_back(site);
  EXPECT_EQ(s.sites(UD), ud_sites);
  // The pose figure's three first children drop their material animation.
  std::vector<u32> materials;
  for (const u32 n : {0u, 7u})
    for (u32 k = 0; k < 3; ++k) materials.push_back(AltScene::element_child(n, k) + 0xC0);
  EXPECT_EQ(s.args(at::TUL_MObjRemoveAnimByFlags, 3), materials);
  EXPECT_EQ(s.args(at::TUL_MObjRemoveAnimByFlags, 4), std::vector<u32>(6, 4));
  EXPECT_EQ(s.sites(at::TUL_MObjRemoveAnimByFlags), (std::vector<u32>{0, 1, 2, 0, 1, 2}));
  // The labels.
  EXPECT_EQ(s.args(at::fn_8018ECA8, 3), (std::vector<u32>{0x8123, 0x8124}));
  EXPECT_EQ(s.args(at::fn_8018ECA8, 4), (std::vector<u32>{0, 1}));
  EXPECT_EQ(s.args(at::fn_8018ECA8, 5), (std::vector<u32>{5, 5}));
  EXPECT_EQ(s.args(at::fn_8018ECA8, 6), (std::vector<u32>{5, 5}));
  EXPECT_EQ(s.fargs(at::fn_8018ECA8, 1), (std::vector<f64>{-238.22999572753906, 236.97000122070312}));
  EXPECT_EQ(s.fargs(at::fn_8018ECA8, 2), (std::vector<f64>{-11.0, -11.0}));
  EXPECT_EQ(s.u8_at(kLabel + 77), 1);
  // The icon holder and the portrait.
  EXPECT_EQ(s.args(at::fn_8019BA08, 3), (std::vector<u32>{0, 1}));
  EXPECT_EQ(s.args(at::fn_8019BA08, 4), (std::vector<u32>{Builder::root(1), Builder::root(8)}));
  EXPECT_EQ(s.args(PLACE, 3), (std::vector<u32>{Builder::root(2), Builder::root(9)}));
  EXPECT_EQ(s.fargs(PLACE, 1), (std::vector<f64>{-15.799999237060547, 10.200000762939453}));
  EXPECT_EQ(s.fargs(PLACE, 2), (std::vector<f64>{4.300000190734863, 4.300000190734863}));
  EXPECT_EQ(s.fargs(PLACE, 3), (std::vector<f64>{0.0010000000474974513, 0.0010000000474974513}));
  EXPECT_EQ(s.args(ICON, 3), std::vector<u32>{0x82});  // slot 1 is random
  EXPECT_EQ(s.args(ICON, 4), std::vector<u32>{0x81});
  // Frames: portrait child, plate, handicap element, per slot.
  const std::vector<std::pair<u32, f64>> plays = {
      {AltScene::element_child(2, 1), 0x81 * 30.0 + 0x82}, {Builder::root(3), 0.0}, {Builder::root(6), 137.0},
      {AltScene::element_child(9, 1), 201.0},               {Builder::root(10), 4.0}, {Builder::root(13), 138.0}};
  // The slots account for the first six plays; the drop table adds 41 more from site 3. Slot 0's
  // portrait frame is costume · 30 + character, 129 · 30 + 130 = 4000.
  std::vector<std::pair<u32, f64>> seen;
  for (const testing::StubCall& c : s.f.calls_to(PLAY))
    if (seen.size() < 6) seen.push_back({c.arg(3), c.farg(1)});
  EXPECT_EQ(seen, plays);
  const std::vector<u32> play_sites = s.sites(PLAY);
  EXPECT_EQ(std::vector<u32>(play_sites.begin(), play_sites.begin() + 6), (std::vector<u32>{0, 1, 2, 0, 1, 2}));
}

// Each slot's third element, the portrait, goes through PLACE and so is missing from the lowered
// list. The handicap element gets y -2.0 where the others get -2.5.
TEST(TouAltBuildReading, TheSlotElementsAreLoweredByTheSetterWithItsDirtyMark) {
  Builder s(2, 0, 1);
  s.f.stub(PLAY);
  // Slot 1's plate keeps its matrix (0x02000000): no dirty mark there.
  s.f.stub(MAKE, [&s](rt::Cpu& c) {
    const u32 n = s.gobjs_made++;
    c.regs.gpr[3] = AltScene::make_gobj(c, n);
    // Apart from elements 4 and 10, even elements get 0 and odd ones 0x40. So element 0 is marked
    // because 0x40 is clear, element 1 is not, element 4 is marked through 0x00800000 although
    // 0x40 is set, and 0x02000000 holds element 10 back.
    rt::write32(c, AltScene::element_root(n) + 0x14, n == 10 ? 0x02000000u : n == 4 ? 0x00800040u : 0x40u * (n % 2));
  });
  s.run(at::fn_8019D1BC);
  std::vector<std::string> lowered;
  // Roots lie 0x2000 apart, so low bits equal to 0x3C pick a root's y and skip its children, and
  // the bound at root 14 leaves out the scene-wide elements. The logged bytes are joined
  // big-endian: C0 20 00 00 is -2.5.
  for (const mem::WriteLogEntry& e : s.log)
    if (e.addr >= tournament_alt_testing::kJoints && (e.addr & 0x1FFF) == 0x3C && e.addr < Builder::root(14))
      lowered.push_back(std::to_string((e.addr - tournament_alt_testing::kJoints) / 0x2000) + ":" +
                        std::to_string(ppc::single_to_double(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 |
                                                             u32(e.data[2]) << 8 | e.data[3])));
  EXPECT_EQ(lowered, (std::vector<std::string>{"0:-2.500000", "1:-2.500000", "3:-2.500000", "4:-2.500000",
                                               "5:-2.500000", "6:-2.000000", "7:-2.500000", "8:-2.500000",
                                               "10:-2.500000", "11:-2.500000", "12:-2.500000", "13:-2.000000"}));
  // Dirty when 0x00800000 is set or 0x40 clear, and 0x02000000 clear.
  EXPECT_EQ(s.args(DIRTY, 3), (std::vector<u32>{Builder::root(0), Builder::root(4), Builder::root(6),
                                                Builder::root(8), Builder::root(12)}));
  EXPECT_EQ(s.sites(DIRTY), (std::vector<u32>{0, 3, 5, 1, 4}));
  EXPECT_EQ(s.calls_count(ASSERT), 0u);
}

// Two players take the outer two of the three-player places, 343 and 823, and their labels and
// portraits do the same. Four players keep the 240-frame spacing but start at 225.
TEST(TouAltBuildReading, SlotStartFramesAndPlacesForTwoThreeAndFourPlayers) {
  // These values are compared exactly. A middle label at -0.6299974918365479 and not the nearest
  // single to -0.63 carries the rounding of the steps before it, so the arithmetic's order and
  // precision matter.
  const struct {
    u8 n;
    std::vector<f64> start, label, portrait;
  } cases[] = {
      {2, {343, 823}, {-238.22999572753906, 236.97000122070312}, {-15.799999237060547, 10.200000762939453}},
      {3,
       {343, 583, 823},
       {-238.22999572753906, -0.6299974918365479, 236.97000122070312},
       {-15.799999237060547, -2.7999989986419678, 10.200000762939453}},
      {4,
       {225, 465, 705, 945},
       {-355.04998779296875, -117.44999694824219, 120.1500015258789, 357.75},
       {-22.299999237060547, -9.299999237060547, 3.7000010013580322, 16.700000762939453}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.n));
    Builder s(c.n, 0);
    s.run(at::fn_8019D1BC);
    std::vector<f64> start;
    // With the handicap switch off a slot has six elements, and its second, call 6 i + 1, is the
    // first to take the slot's start frame.
    for (u32 i = 0; i < c.n; ++i) start.push_back(s.farg_of(MAKE, 6 * i + 1, 1));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(s.fargs(at::fn_8018ECA8, 1), c.label);
    EXPECT_EQ(s.fargs(PLACE, 1), c.portrait);
  }
}

TEST(TouAltBuildReading, TheDropTableCopiesTheSixthChildsHeightBitForBitAtFramesTenToFifty) {
  Builder s(0, 0);
  // The smallest denormal, a signalling NaN, minus zero, minus infinity, the negative denormal of
  // largest magnitude and a quiet NaN. A copy through host floating point could alter some of
  // them, for instance by quieting 0x7F800001 to 0x7FC00001.
  const u32 odd[] = {0x00000001, 0x7F800001, 0x80000000, 0xFF800000, 0x807FFFFF, 0x7FC00000};
  for (u32 k = 0; k < 6; ++k) s.height_bits[10 + 7 * k] = odd[k];
  // The fill exposes an entry the loop skips, and the different word after entry 40 exposes a loop
  // that runs one too far.
  for (u32 k = 0; k < 41; ++k) s.f.set_u32(0x803DA300 + 4 * k, 0xEEEEEEEE);
  s.f.set_u32(0x803DA300 + 4 * 41, 0x12345678);
  s.run(at::fn_8019D1BC);
  // With no players the scene-wide elements are numbered from 0, so the third is element 2.
  const u32 sixth = AltScene::element_child(2, 5);
  std::vector<std::pair<u32, f64>> expected_plays;
  for (u32 k = 0; k <= 40; ++k) expected_plays.push_back({sixth, f64(k + 10)});
  std::vector<std::pair<u32, f64>> plays;
  for (const testing::StubCall& c : s.f.calls_to(PLAY))
    if (c.arg(3) == sixth) plays.push_back({c.arg(3), c.farg(1)});
  EXPECT_EQ(plays, expected_plays);
  for (u32 k = 0; k <= 40; ++k) EXPECT_EQ(s.u32_at(0x803DA300 + 4 * k), s.height_bits[k + 10]) << k;
  EXPECT_EQ(s.u32_at(0x803DA300 + 4 * 41), 0x12345678u);
  EXPECT_EQ(s.stores_in(0x803DA300, 41 * 4), 41u);
  EXPECT_EQ(s.calls_count(ASSERT), 0u);
  EXPECT_EQ(s.sites(PLAY), std::vector<u32>(41, 3));
}

// The joint is tested after the play and not before it, so one play on joint 0 at frame 10 comes
// first and then the assert at site 6.
TEST(TouAltBuildReading, ANullSixthChildReachesTheAssertAfterItsFirstFrame) {
  Builder s(0, 0);
  s.f.stub(MAKE, [&s](rt::Cpu& c) {
    const u32 n = s.gobjs_made++;
    c.regs.gpr[3] = AltScene::make_gobj(c, n);
    // Children are linked through 0x08, so clearing the fifth child's link makes the sixth read as
    // null.
    if (n == 2) rt::write32(c, AltScene::element_child(n, 4) + 0x08, 0);
  });
  s.f.stub(ASSERT, [](rt::Cpu&) { throw std::string("assert"); });
  EXPECT_THROW(s.run(at::fn_8019D1BC), std::string);
  ASSERT_EQ(s.calls_count(ASSERT), 1u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 3), 0x804D41D0u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 4), 1006u);
  EXPECT_EQ(s.arg_of(ASSERT, 0, 5), 0x804D41D8u);
  EXPECT_EQ(s.sites(ASSERT), std::vector<u32>{6});
  EXPECT_EQ(s.args(PLAY, 3), std::vector<u32>{0});
  EXPECT_EQ(s.fargs(PLAY, 1), std::vector<f64>{10.0});
}

// With no players, entrant e's marker is element 4 + e. A marker's x is about 6 times the previous
// place minus 21.5, so place 3 gives about -3.5; a name's x is about 60 times the entrant's index
// minus 215, so entrant 1 stands near -155 whatever its place.
TEST(TouAltBuildReading, MarkersStandAtTheirPreviousPlaceAndNameTextsAtTheirIndex) {
  const u8 prev[] = {0, 3, 2, 1, 4, 7, 0x80, 0};
  const f64 place_x[] = {-21.5, -3.5000085830688477, -9.500005722045898, -15.50000286102295, 2.499988555908203,
                         20.499980926513672};
  const f64 text_x[] = {-215.0, -155.00003051757812, -95.00006103515625, -35.000083923339844, 24.99988555908203};
  Builder s(0, 8);
  for (u32 e = 0; e < 8; ++e) {
    s.f.set_u8(ent(e) + ef::prev_position, prev[e]);
    // A decoy: a marker placed by this byte would stand near x = 488.5.
    s.f.set_u8(ent(e) + ef::position, 0x55);
    s.f.set_u8(ent(e) + ef::character, u8(0x80 + e));
    s.f.set_u8(ent(e) + ef::costume, u8(e));
    s.f.set_u8(ent(e) + ef::random, e == 2 ? 0x80 : 0);
    s.f.set_u16(ent(e) + ef::tag, u16(0x8000 + e));
  }
  // All condition bits start set. On PowerPC one of them tells a variadic callee that floats were
  // passed in registers, so float_args() can be false below only if the builder clears it before
  // the text call.
  s.cpu().regs.cr = 0xFFFFFFFF;
  s.run(at::fn_8019D1BC);
  const std::vector<f64> xs = s.fargs(PLACE, 1);
  ASSERT_EQ(xs.size(), 8u);
  for (u32 e = 0; e < 6; ++e) EXPECT_EQ(xs[e], place_x[e]) << e;
  // Place 0x80 counts as 128 and gives about 746.5; taken as signed it would land far to the left.
  // The expectation is one fused step, since a separate multiply and subtract may round
  // differently.
  EXPECT_EQ(xs[6], ppc::fmsubs(5.999997138977051, 128.0, 21.5));
  EXPECT_EQ(s.fargs(PLACE, 2), std::vector<f64>(8, 17.0));
  EXPECT_EQ(s.fargs(PLACE, 3), std::vector<f64>(8, 0.009999999776482582));
  const std::vector<f64> tx = s.fargs(at::TUL_SisLib_803A6B98, 1);
  for (u32 e = 0; e < 5; ++e) EXPECT_EQ(tx[e], text_x[e]) << e;
  EXPECT_EQ(tx[7], 204.99981689453125);
  for (const testing::StubCall& c : s.f.calls_to(at::TUL_SisLib_803A6B98)) {
    EXPECT_FALSE(c.float_args());
    EXPECT_EQ(c.farg(2), -172.0);
  }
  // Marker frames: costume · 30 + character, entrant 2 random.
  std::vector<f64> frames;
  // Roots from element 4 up are the markers', which keeps the drop table's plays on element 2 out
  // of the list.
  for (const testing::StubCall& c : s.f.calls_to(PLAY))
    if (c.arg(3) >= Builder::root(4)) frames.push_back(c.farg(1));
  std::vector<f64> expected_frames;
  // Entrant 1 gives 30 + 129 = 159. Random entrant 2 does not ask ICON, hence seven ICON calls for
  // eight entrants.
  for (u32 e = 0; e < 8; ++e) expected_frames.push_back(e == 2 ? 201.0 : 30.0 * e + 0x80 + e);
  EXPECT_EQ(frames, expected_frames);
  EXPECT_EQ(s.args(ICON, 3).size(), 7u);
  for (u32 e = 0; e < 8; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(s.u32_at(AltScene::element_gobj(4 + e) + 0x2C), e);
    EXPECT_EQ(s.arg_of(at::fn_8018F00C, e, 3), kSp + 44 + 20 * e);
    EXPECT_EQ(s.arg_of(at::fn_8018F00C, e, 4), 0x8000 + e);
    EXPECT_EQ(s.arg_of(at::TUL_SisLib_803A6B98, e, 3), kTexts + 0x100 * e);
    EXPECT_EQ(s.arg_of(at::TUL_SisLib_803A6B98, e, 4), kSp + 44 + 20 * e);
    EXPECT_EQ(s.arg_of(at::TUL_SisLib_803A6754, e, 3), 0u);
    EXPECT_EQ(s.arg_of(at::TUL_SisLib_803A6754, e, 4), kCanvas);
    EXPECT_EQ(s.arg_of(at::TUL_SisLib_803A7548, e, 3), kTexts + 0x100 * e);
    EXPECT_EQ(s.arg_of(at::TUL_SisLib_803A7548, e, 4), 0u);
    EXPECT_EQ(s.farg_of(at::TUL_SisLib_803A7548, e, 1), 0.3499999940395355);
    EXPECT_EQ(s.farg_of(at::TUL_SisLib_803A7548, e, 2), 0.6000000238418579);
    EXPECT_EQ(s.u32_at(kTour + 1332 + 4 * e), kTexts + 0x100 * e);
  }
  EXPECT_EQ(s.u32_at(kSp + 8), 0x3DCCCCCDu);
  EXPECT_EQ(s.u32_at(kSp + 12), 0x3DCCCCCDu);
}

// Stores to the texts, to their words in the record and to the scale pair on the stack are
// compared as one sequence, so a swap between these places shows as well as one within them.
TEST(TouAltBuildReading, EachNameTextIsKeptThenFlaggedAndScaledInItsOrder) {
  Builder s(0, 2);
  s.run(at::fn_8019D1BC);
  std::vector<std::string> stores;
  for (const mem::WriteLogEntry& e : s.log) {
    const bool text = e.addr >= kTexts && e.addr < kTexts + 0x200;
    const bool word = e.addr >= kTour + 1332 && e.addr < kTour + 1340;
    const bool scale = e.addr == kSp + 8 || e.addr == kSp + 12;
    if (!text && !word && !scale) continue;
    std::string bytes;
    // Two digits per byte also pin the width of a store: 01 is a byte, 3DCCCCCD a word holding 0.1
    // as a single.
    for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
    const std::string where = text   ? fmt::format("X{}+{}", (e.addr - kTexts) / 0x100, (e.addr - kTexts) % 0x100)
                              : word ? fmt::format("T{}", (e.addr - kTour - 1332) / 4)
                                     : fmt::format("sp+{}", e.addr - kSp);
    stores.push_back(where + "=" + bytes);
  }
  std::vector<std::string> expected;
  // The scale pair is written afresh for each entrant, and the text's pointer goes into the record
  // before the text's own fields are set. Byte 74 comes last, after both scale words.
  for (u32 e = 0; e < 2; ++e) {
    for (const std::string& one :
         {std::string("sp+8=3DCCCCCD"), std::string("sp+12=3DCCCCCD"),
          fmt::format("T{}={:08X}", e, kTexts + 0x100 * e), fmt::format("X{}+73=01", e),
          fmt::format("X{}+76=01", e), fmt::format("X{}+36=3DCCCCCD", e), fmt::format("X{}+40=3DCCCCCD", e),
          fmt::format("X{}+74=01", e)})
      expected.push_back(one);
  }
  EXPECT_EQ(stores, expected);
}

// Counts above sixteen are cut to sixteen. 0x90 and 0xFF also show that the count is unsigned: as
// signed bytes they would be negative.
TEST(TouAltBuildReading, MarkersAndNameTextsStopAtTheSixteenTheRecordHolds) {
  for (const u8 count : {u8(16), u8(17), u8(0x90), u8(0xFF)}) {
    SCOPED_TRACE(int(count));
    Builder s(0, count);
    // Sixteen text words from 1332 end just before 1396, so a seventeenth entrant's pointer would
    // land in this fill.
    for (u32 k = 0; k < 128; ++k) s.f.set_u8(kTour + 1396 + k, 0xA5);
    s.run(at::fn_8019D1BC);
    EXPECT_EQ(s.made().size(), 4u + 16);
    EXPECT_EQ(s.calls_count(at::TUL_SisLib_803A6754), 16u);
    EXPECT_EQ(s.args(at::fn_8018FBD8, 4).back(), 15u);
    EXPECT_EQ(s.u32_at(kTour + 1332 + 4 * 15), kTexts + 0x100 * 15);
    EXPECT_EQ(s.stores_in(kTour + 1396, 128), 0u);
    // Name buffers stay inside the frame's sixteen.
    EXPECT_EQ(s.args(at::fn_8018F00C, 3).back(), kSp + 44 + 20 * 15);
  }
}

// The 41 plays that remain are the drop table's, and UD has no calls because the scene-wide
// elements are given no user value.
TEST(TouAltBuildReading, NoPlayersAndNoEntrantsStillMakeTheSceneWideElementsAndTheTable) {
  Builder s(0, 0);
  s.run(at::fn_8019D1BC);
  EXPECT_EQ(s.made().size(), 4u);
  EXPECT_EQ(s.calls_count(at::fn_8018ECA8), 0u);
  EXPECT_EQ(s.calls_count(UD), 0u);
  EXPECT_EQ(s.calls_count(PLAY), 41u);
  EXPECT_EQ(s.calls_count(at::TUL_SisLib_803A6754), 0u);
  EXPECT_EQ(s.calls_count(PLACE), 0u);
  EXPECT_EQ(s.args(at::gm_GetTournamentData, 3).size(), 1u);
}

// ---- The set-up ----

constexpr u32 kScene = 0x80713000, kCameraSet = 0x80715000, kCamera = 0x80715100, kCamera2 = 0x80715200,
              kLights = 0x80716000, kFogSet = 0x80717000, kFogDesc = 0x80717100;

// Fixture for the set-up fn_8019DD60, with the builder itself stubbed. Some stubs change guest
// memory between calls, so a value kept where it should be read again reaches a later call as a
// wrong argument; two others take snapshots for the tests to compare.
struct SceneSetUp : Reading {
  std::vector<u8> statics_at_fog;
  std::vector<f64> label_scale_at_build;

  explicit SceneSetUp(u32 n) {
    sites_of(at::fn_8019DD60, {at::gm_GetTournamentData, at::lbAudioAx_800237A8, at::fn_80190174,
                               at::fn_801901F8, at::fn_801902F0, at::fn_8019027C, MAKE, MAKE,
                               at::TUL_SisLib_803A6754, at::fn_8019D1BC, at::GObj_Create, at::TUL_FogLoadDesc,
                               at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink});
    f.set_u8(kTour + 0x30, u8(n));
    f.set_u32(at::lbl_804D6690, kScene);
    // One description for each state of the scene pointer: before any element is made, after the
    // first and after the second. Lists, lights and fog differ between them, while the camera set
    // is shared and has its word changed instead.
    for (u32 d = 0; d < 3; ++d) {
      f.set_u32(kScene + 0x100 * d + 0, list(d));
      f.set_u32(kScene + 0x100 * d + 4, kCameraSet);
      f.set_u32(kScene + 0x100 * d + 8, kLights + 0x100 * d);
      f.set_u32(kScene + 0x100 * d + 12, kFogSet + 0x100 * d);
      f.set_u32(kFogSet + 0x100 * d, kFogDesc + 0x10 * d);
      for (u32 k = 0; k < 8; ++k) f.set_u32(list(d) + 4 * k, model(d, k));
    }
    f.set_u32(kCameraSet, kCamera);
    f.set_u32(at::lbl_804D663C, kCanvas);
    // The camera maker moves the camera set's word; each element maker the
    // scene description.
    f.stub(at::fn_80190174, [](rt::Cpu& c) {
      rt::write32(c, kCameraSet, kCamera2);
      c.regs.gpr[3] = 0x80718000;
    });
    f.stub(MAKE, [this](rt::Cpu& c) {
      c.regs.gpr[3] = new_element(c);
      rt::write32(c, at::lbl_804D6690, kScene + 0x100 * gobjs_made);
    });
    answer(at::GObj_Create, 0x80719000);
    answer(at::TUL_FogLoadDesc, 0x8071A000);
    f.set_u8(at::TUL_GObj_FogKind, 0xC4);
    for (u32 k = 0; k < 64; ++k) f.set_u8(kStatics + k, 0xEE);
    // By the time the builder is entered the label text must already hang from the record with its
    // scale and flags set. The text is found through the record's pointer, so storing that pointer
    // too late would show here.
    f.stub(at::fn_8019D1BC, [this](rt::Cpu& c) {
      const u32 x = rt::read32(c, kTour + 0x52C);
      label_scale_at_build = {ppc::single_to_double(rt::read32(c, x + 36)),
                              ppc::single_to_double(rt::read32(c, x + 40)), f64(rt::read8(c, x + 73)),
                              f64(rt::read8(c, x + 74))};
    });
    // The link is the set-up's last call, so a snapshot still full of 0xEE means that the statics
    // are stored after it.
    f.stub(at::GObj_SetupGXLink, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 64; ++k) statics_at_fog.push_back(rt::read8(c, kStatics + k));
    });
  }
};

TEST(TouAltBuildReading, TheEntrySoundIsChosenByTheRecordsFixedAddressAndTheSkipIsAlwaysCleared) {
  // The scene reads the variant at 0x804771C8 itself, not through the
  // record address the library gave.
  const struct {
    const char* what;
    u8 skip;
    // In the four rows that play a sound, the two words disagree on whether the variant is 1, so
    // reading the wrong one picks the wrong sound. Row 0x101 shows that the whole word is compared
    // and not its low byte.
    u32 fixed_variant, given_variant;
    std::vector<u32> sounds;
  } cases[] = {{"variant 1", 0, 1, 0, {30021}},  {"variant 0", 0, 0, 1, {30022}},
               {"variant 2", 0, 2, 1, {30022}},  {"variant 0x101", 0, 0x101, 1, {30022}},
               {"skipped", 1, 1, 1, {}},         {"skipped by 0x80", 0x80, 0, 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneSetUp s(2);
    s.f.set_u8(kTour + 0x2C, c.skip);
    s.f.set_u32(0x804771C8, c.fixed_variant);
    s.f.set_u32(kTour + 4, c.given_variant);
    s.run(at::fn_8019DD60);
    EXPECT_EQ(s.args(at::lbAudioAx_800237A8, 3), c.sounds);
    if (!c.sounds.empty()) {
      EXPECT_EQ(s.arg_of(at::lbAudioAx_800237A8, 0, 4), 127u);
      EXPECT_EQ(s.arg_of(at::lbAudioAx_800237A8, 0, 5), 64u);
    }
    // The two skipped rows start with this byte nonzero, so a skip serves one set-up and is then
    // gone.
    EXPECT_EQ(s.u8_at(kTour + 0x2C), 0);
  }
}

// Two values must be read anew for this to pass: the camera set's word, which turns from kCamera
// to kCamera2 between the first two camera calls, and the scene pointer, which moves on after each
// element.
TEST(TouAltBuildReading, TheSetUpMakesItsObjectsInOrderReadingTheSceneDescriptionAnew) {
  SceneSetUp s(0);
  s.run(at::fn_8019DD60);
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::gm_GetTournamentData, at::lbAudioAx_800237A8, at::fn_80190174,
                                           at::fn_801901F8, at::fn_801902F0, at::fn_8019027C, MAKE, MAKE,
                                           at::TUL_SisLib_803A6754, at::fn_8019D1BC, at::GObj_Create,
                                           at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70,
                                           at::GObj_SetupGXLink}));
  EXPECT_EQ(s.args(at::fn_80190174, 3), std::vector<u32>{kCamera});
  EXPECT_EQ(s.args(at::fn_801901F8, 3), std::vector<u32>{kCamera2});
  EXPECT_EQ(s.args(at::fn_801902F0, 3), std::vector<u32>{0x80718000});
  EXPECT_EQ(s.args(at::fn_8019027C, 3), std::vector<u32>{kLights});
  const std::vector<Made> expected = {{model(0, 5), at::fn_8019BF18, 0.0}, {model(1, 4), at::fn_8019BF8C, 0.0}};
  std::vector<Made> made;
  for (const testing::StubCall& c : s.f.calls_to(MAKE)) {
    made.push_back({c.arg(4), c.arg(9), c.farg(1)});
    EXPECT_EQ(c.arg(3), 0u);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 26u);
    EXPECT_EQ(c.arg(7), 2u);
    EXPECT_EQ(c.arg(8), 1u);
  }
  EXPECT_EQ(made, expected);
  EXPECT_EQ(s.sites(MAKE), (std::vector<u32>{0, 1}));
  EXPECT_EQ(s.args(at::TUL_SisLib_803A6754, 3), std::vector<u32>{0});
  EXPECT_EQ(s.args(at::TUL_SisLib_803A6754, 4), std::vector<u32>{kCanvas});
  EXPECT_EQ(s.u32_at(kTour + 0x52C), kTexts);
  EXPECT_EQ(s.label_scale_at_build, (std::vector<f64>{0.054944999516010284, 0.07999999821186066, 1.0, 1.0}));
  EXPECT_EQ(s.args(at::GObj_Create, 3), std::vector<u32>{14});
  EXPECT_EQ(s.args(at::GObj_Create, 4), std::vector<u32>{26});
  EXPECT_EQ(s.args(at::GObj_Create, 5), std::vector<u32>{0});
  EXPECT_EQ(s.args(at::TUL_FogLoadDesc, 3), std::vector<u32>{kFogDesc + 0x20});  // the third description
  const testing::StubCall attach = s.f.calls_to(at::TUL_GObjObject_80390A70).at(0);
  EXPECT_EQ(attach.arg(3), 0x80719000u);
  EXPECT_EQ(attach.arg(4), 0xC4u);
  EXPECT_EQ(attach.arg(5), 0x8071A000u);
  const testing::StubCall link = s.f.calls_to(at::GObj_SetupGXLink).at(0);
  EXPECT_EQ(link.arg(3), 0x80719000u);
  EXPECT_EQ(link.arg(4), 0x803910B4u);
  EXPECT_EQ(link.arg(5), 0u);
  EXPECT_EQ(link.arg(6), 0u);
  // The label text: kept, then flagged and scaled in this order.
  std::vector<std::string> stores;
  for (const mem::WriteLogEntry& e : s.log) {
    if (e.addr != kTour + 0x52C && (e.addr < kTexts || e.addr >= kTexts + 0x100)) continue;
    std::string bytes;
    for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
    stores.push_back(fmt::format("{}={}", e.addr == kTour + 0x52C ? std::string("T") : std::to_string(e.addr - kTexts),
                                 bytes));
  }
  // Unlike the entrants' name texts, the label gets no store at 76, and its two scale words
  // differ: about 0.055 at 36 and 0.08 at 40.
  EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("T={:08X}", kTexts), "73=01", "36=3D610E02", "40=3DA3D70A",
                                              "74=01"}));
}

// Four leading stores come first whatever the player count; then each slot's ten stores run as one
// group before the next slot's begin.
TEST(TouAltBuildReading, TheStaticsAreSetAfterTheFogInTheirOrderForThePlayersSlotsOnly) {
  for (const u8 n : {u8(0), u8(2), u8(3)}) {
    SCOPED_TRACE(int(n));
    SceneSetUp s(n);
    s.run(at::fn_8019DD60);
    EXPECT_EQ(s.statics_at_fog, std::vector<u8>(64, 0xEE));
    std::vector<std::string> stores;
    for (const mem::WriteLogEntry& e : s.log) {
      if (e.addr < kStatics || e.addr >= kStatics + 64) continue;
      std::string bytes;
      for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
      stores.push_back(fmt::format("{:02X}={}", e.addr - kStatics, bytes));
    }
    std::vector<std::string> expected = {"00=00000000", "04=0000", "0E=50", "0F=00"};
    for (u32 i = 0; i < n; ++i) {
      // Each slot writes into arrays of different strides: bytes at 0x18, 0x10 and 0x38, halfwords
      // at 0x06 and six-byte records from 0x1D. Slot 1's are 0x19, 0x11, 0x39, 0x08 and 0x23 to
      // 0x28. Within a record the byte at 0x20 + 6 i is stored last.
      for (const std::string& one :
           {fmt::format("{:02X}=00", 0x18 + i), fmt::format("{:02X}=0000", 0x06 + 2 * i),
            fmt::format("{:02X}=00", 0x10 + i), fmt::format("{:02X}=00", 0x1D + 6 * i),
            fmt::format("{:02X}=00", 0x1E + 6 * i), fmt::format("{:02X}=1E", 0x1F + 6 * i),
            fmt::format("{:02X}=00", 0x21 + 6 * i), fmt::format("{:02X}=00", 0x22 + 6 * i),
            fmt::format("{:02X}=00", 0x20 + 6 * i), fmt::format("{:02X}=06", 0x38 + i)})
        expected.push_back(one);
    }
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(s.u8_at(kStatics + 0x1C), 0xEE);
    // Slots from n up keep the fill: the reset goes by the player count and not by the room for
    // four.
    for (u32 i = n; i < 4; ++i) {
      EXPECT_EQ(s.u8_at(kStatics + 0x18 + i), 0xEE);
      EXPECT_EQ(s.u8_at(anim_of(i) + af::end), 0xEE);
      EXPECT_EQ(s.u8_at(kStatics + 0x38 + i), 0xEE);
    }
  }
}

}  // namespace
}  // namespace korv::game::tou_alt_build_reading_test
