// The viewer's interest cross, the distance between two points and the
// developer trophy list's window and rows on the port fixture: the
// arguments each callee is handed (frame locals at their slots, colours
// passed by value on a lowered stack), the pointer words read where they are
// read, the vertices written to the gather pipe, the stores in their order,
// and the empty, hidden and not-found branches.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_viewer_reader_test {
namespace ty_toy_viewer_reader {
namespace {

using testing::kStackTop;
using testing::PortFixture;
using testing::StubCall;

// The stores of a log outside the stack, in order.
std::vector<std::string> global_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log))
    if (std::stoul(s.substr(0, 8), nullptr, 16) < kStackTop - 0x100000) out.push_back(s);
  return out;
}

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// ---------------------------------------------------------------------------
// The interest cross.

constexpr u32 kCross = 0x80312050, kCurrent = 0x8036A288, kGetInterest = 0x803686AC, kLeft = 0x803692E8,
              kUp = 0x80368E70, kEye = 0x8036885C, kInit = 0x803738D0, kMode = 0x8036199C, kViewing = 0x803695F0,
              kLoad = 0x80341494, kWidth = 0x80361A74, kBegin = 0x8033D0DC, kScale = 0x80342D9C,
              kAdd = 0x80342D54;
constexpr u32 kMarkerWord = 0x804D6E6C, kMarker = 0x80735000, kOtherMarker = 0x80736000, kCam = 0x80790000;

struct CrossWorld {
  PortFixture f;
  explicit CrossWorld(u8 hidden) {
    f.register_unit("vantor/ty/toy");
    // The current camera's call swaps the marker word for a hidden one: the
    // word read before the call decides.
    f.stub(kCurrent, [](rt::Cpu& c) {
      rt::write32(c, kMarkerWord, kOtherMarker);
      c.regs.gpr[3] = kCam;
    });
    const auto vector_out = [this](u32 target, f32 x, f32 y, f32 z) {
      f.stub(target, [this, x, y, z](rt::Cpu& c) {
        rt::write32(c, c.regs.gpr[4], bits(x));
        rt::write32(c, c.regs.gpr[4] + 4, bits(y));
        rt::write32(c, c.regs.gpr[4] + 8, bits(z));
        f.mmio_log.push_back("call");
      });
    };
    vector_out(kGetInterest, 1.5f, -2.25f, 40.125f);
    vector_out(kLeft, 0.5f, 0.0f, -1.0f);
    vector_out(kUp, 0.0f, 2.0f, 0.25f);
    vector_out(kEye, -1.0f, 0.5f, 8.0f);
    // The vector library, computed: w = s * axis, p = w + I.
    f.stub(kScale, [this](rt::Cpu& c) {
      const f32 s = f32(c.regs.fpr[1].ps0);
      for (u32 k = 0; k < 3; ++k)
        rt::write32(c, c.regs.gpr[4] + 4 * k, bits(s * std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * k))));
      f.mmio_log.push_back("call");
    });
    f.stub(kAdd, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k)
        rt::write32(c, c.regs.gpr[5] + 4 * k,
                    bits(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * k)) +
                         std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * k))));
      f.mmio_log.push_back("call");
    });
    for (const u32 a : {kInit, kMode, kViewing, kLoad, kWidth, kBegin})
      f.stub(a, [this](rt::Cpu&) { f.mmio_log.push_back("call"); });
    plant_calls(f, kCross, {kCurrent, kGetInterest, kLeft, kUp, kEye, kInit, kMode, kViewing, kLoad, kWidth, kBegin,
                            kScale, kAdd, kScale, kAdd, kScale, kAdd, kScale, kAdd, kScale, kAdd, kScale, kAdd});
    f.set_u32(kMarkerWord, kMarker);
    f.set_u8(kMarker + 4, hidden);
    f.set_u8(kOtherMarker + 4, 1);
  }
};

TEST(TyToyViewerReader, InterestCrossCallsAndVertices) {
  CrossWorld w(0);
  const u32 sp = kStackTop - 200;
  w.f.call(kCross);
  EXPECT_EQ(testing::call_texts(w.f).size(), 23u);
  const auto one = [&](u32 target) { return w.f.calls_to(target).at(0); };
  const auto regs = [](const StubCall& c, u32 n) { return std::vector<u32>(c.r.begin(), c.r.begin() + n); };
  EXPECT_EQ(regs(one(kGetInterest), 2), (std::vector<u32>{kCam, sp + 164}));
  EXPECT_EQ(regs(one(kLeft), 2), (std::vector<u32>{kCam, sp + 64}));
  EXPECT_EQ(regs(one(kUp), 2), (std::vector<u32>{kCam, sp + 76}));
  EXPECT_EQ(regs(one(kEye), 2), (std::vector<u32>{kCam, sp + 52}));
  EXPECT_EQ(regs(one(kInit), 2), (std::vector<u32>{0, 2}));
  EXPECT_EQ(one(kMode).arg(3), 2u);
  EXPECT_EQ(regs(one(kViewing), 2), (std::vector<u32>{kCam, sp + 88}));
  EXPECT_EQ(regs(one(kLoad), 2), (std::vector<u32>{sp + 88, 0}));
  EXPECT_EQ(regs(one(kWidth), 2), (std::vector<u32>{6, 5}));
  EXPECT_EQ(regs(one(kBegin), 3), (std::vector<u32>{0xA8, 0, 6}));
  const std::vector<u32> targets = {kCurrent, kGetInterest, kLeft, kUp, kEye, kInit, kMode, kViewing, kLoad,
                                    kWidth,   kBegin};
  for (u32 i = 0; i < targets.size(); ++i) EXPECT_EQ(w.f.calls()[i].target, targets[i]) << i;

  // Per axis and sign: the scale into w, the sum into p, then p and the
  // colour into the gather pipe before the next call.
  const f32 interest[3] = {1.5f, -2.25f, 40.125f};
  const f32 axes[3][3] = {{0.5f, 0.0f, -1.0f}, {0.0f, 2.0f, 0.25f}, {-1.0f, 0.5f, 8.0f}};
  const u32 colours[3][3] = {{0xFF, 0, 0}, {0, 0xFF, 0}, {0, 0, 0xFF}};
  const auto scales = w.f.calls_to(kScale), adds = w.f.calls_to(kAdd);
  ASSERT_EQ(scales.size(), 6u);
  ASSERT_EQ(adds.size(), 6u);
  const u32 axis_slots[3] = {sp + 64, sp + 76, sp + 52};
  std::vector<std::string> expected;
  for (u32 i = 0; i < 10; ++i) expected.push_back("call");
  for (u32 v = 0; v < 6; ++v) {
    const u32 axis = v / 2;
    const f32 s = v % 2 ? 3.25f : -3.25f;
    EXPECT_EQ(scales[v].arg(3), axis_slots[axis]) << v;
    EXPECT_EQ(scales[v].arg(4), sp + 40) << v;
    EXPECT_EQ(scales[v].farg(1), f64(s)) << v;
    EXPECT_EQ((std::vector<u32>{adds[v].arg(3), adds[v].arg(4), adds[v].arg(5)}),
              (std::vector<u32>{sp + 40, sp + 164, sp + 152}))
        << v;
    expected.push_back("call");
    expected.push_back("call");
    for (u32 k = 0; k < 3; ++k) expected.push_back(fmt::format("write CC008000 4 {:X}", bits(s * axes[axis][k] + interest[k])));
    for (u32 k = 0; k < 3; ++k) expected.push_back(fmt::format("write CC008000 1 {:X}", colours[axis][k]));
    expected.push_back("write CC008000 1 FF");
  }
  EXPECT_EQ(w.f.mmio_log, expected);
}

// Hidden (any nonzero flag): the current camera alone, no drawing, and no
// store but the frame's back chain (and the stand-in's own).
TEST(TyToyViewerReader, InterestCrossHidden) {
  for (const u8 hidden : {u8(1), u8(0x80)}) {
    CrossWorld w(hidden);
    const mem::WriteLog log = w.f.call(kCross);
    EXPECT_EQ(testing::call_texts(w.f), (std::vector<std::string>{fmt::format("{:08X}()", kCurrent)})) << int(hidden);
    EXPECT_TRUE(w.f.mmio_log.empty());
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kStackTop - 200, kStackTop),
                                        fmt::format("{:08X}: {:08X}", kMarkerWord, kOtherMarker)}));
  }
}

// ---------------------------------------------------------------------------
// The distance: a missing point is the reference point copied into the
// frame; the square root by the estimate and three refinement steps.

constexpr u32 kDistance = 0x80309338, kReference = 0x803B88D4;

f64 expected_distance(const f32 a[3], const f32 b[3]) {
  const f64 dy = ppc::fsubs(a[1], b[1]), dx = ppc::fsubs(a[0], b[0]), dz = ppc::fsubs(a[2], b[2]);
  f64 q = ppc::fmuls(dy, dy);
  q = ppc::fmadds(dx, dx, q);
  q = ppc::fmadds(dz, dz, q);
  if (!(q > 0)) return q;
  f64 g = ppc::frsqrte(q);
  for (int i = 0; i < 3; ++i) g = ppc::fmul(ppc::fmul(0.5, g), ppc::fnmsub(q, ppc::fmul(g, g), 3.0));
  return ppc::frsp(ppc::fmul(q, g));
}

TEST(TyToyViewerReader, DistanceBetweenPointsOrTheReference) {
  const f32 ref[3] = {-7.75f, 0.3125f, 12.5f};
  constexpr u32 kA = 0x80740000, kB = 0x80740100;
  struct Case {
    const char* what;
    bool a_given, b_given;
    f32 a[3], b[3];
    f64 exact;  // NaN: compare with the sequence
  };
  const f64 seq = std::nan("");
  const Case cases[] = {
      {"reference against itself", false, false, {}, {}, 0.0},
      {"3, 4, 0 apart", true, true, {1.0f, 2.0f, -6.0f}, {4.0f, 6.0f, -6.0f}, 5.0},
      {"a missing: the reference", false, true, {}, {-4.75f, 4.3125f, 12.5f}, 5.0},
      {"b missing: the reference", true, false, {-7.75f, -11.6875f, 7.5f}, {}, seq},
      {"a general pair", true, true, {0.1f, -2.7f, 33.0f}, {-1.9f, 5.3f, 0.001f}, seq},
      {"a NaN coordinate: q itself", true, true, {std::nanf(""), 0, 0}, {0, 0, 0}, seq},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    for (u32 k = 0; k < 3; ++k) {
      f.set_f32(kReference + 4 * k, ref[k]);
      f.set_f32(kA + 4 * k, c.a[k]);
      f.set_f32(kB + 4 * k, c.b[k]);
    }
    f.cpu().regs.gpr[3] = c.a_given ? kA : 0;
    f.cpu().regs.gpr[4] = c.b_given ? kB : 0;
    const mem::WriteLog log = f.call(kDistance);
    const f64 got = f.cpu().regs.fpr[1].ps0;
    const f64 want = std::isnan(c.exact) ? expected_distance(c.a_given ? c.a : ref, c.b_given ? c.b : ref) : c.exact;
    EXPECT_EQ(std::bit_cast<u64>(got), std::bit_cast<u64>(want)) << got << " " << want;
    // The reference point lies in the frame at r1 + 20 whether or not it is used.
    const u32 sp = kStackTop - 48;
    EXPECT_EQ(rt::read32(f.cpu(), sp), kStackTop);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(f.cpu(), sp + 20 + 4 * k), bits(ref[k]));
    EXPECT_TRUE(global_stores(log).empty());
  }
}

// ---------------------------------------------------------------------------
// The developer trophy list's window.

constexpr u32 kListWindow = 0x803114E8, kAlloc = 0x8037F1E4, kDevCreate = 0x80302834, kReport = 0x803456A8,
              kDevGObj = 0x80301FB4, kShow = 0x80302810, kHideCursor = 0x80302AB0, kDev2AC0 = 0x80302AC0,
              kBackground = 0x80302B90, kTextScale = 0x80302B10, kErase = 0x80302BB0, kCursor = 0x80302A3C,
              kColourIndex = 0x80302B48, kTextColour = 0x80302B64, kListRow = 0x803109A0, kMemzero = 0x8000C160,
              kCreate = 0x803901F0, kSetupProc = 0x8038FD54, kProcOn = 0x80390CD4;
constexpr u32 kMenuWord = 0x804D6E5C, kWindowWord = 0x804D6E98, kMenu = 0x80750000, kWindow = 0x80760000,
              kGObj = 0x80770000, kTextGObj = 0x80780000;
constexpr u32 kBgColour = 0xA1B2C3D4, kColour0 = 0x11223344, kColour1 = 0x99AABBCC;

struct WindowWorld {
  PortFixture f;
  // The stack each colour callee saw: r1, its back chain, r4 and the colour.
  std::vector<std::vector<u32>> by_value;
  explicit WindowWorld(u32 window) {
    f.register_unit("vantor/ty/toy");
    f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kMenu; });
    // The window's creation also moves the menu word: the block allocated
    // first is the one cleared and filled.
    f.stub(kDevCreate, [window](rt::Cpu& c) {
      rt::write32(c, kMenuWord, 0x80755550);
      c.regs.gpr[3] = window;
    });
    f.stub(kDevGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kTextGObj; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // Every window call moves the window word on, so each call shows that
    // the word was read again for it.
    const auto moves_window = [](rt::Cpu& c) { rt::write32(c, kWindowWord, rt::read32(c, kWindowWord) + 0x10); };
    for (const u32 a : {kShow, kHideCursor, kDev2AC0, kTextScale, kErase, kCursor, kColourIndex})
      f.stub(a, moves_window);
    const auto colour = [this, moves_window](u32 result) {
      return [this, moves_window, result](rt::Cpu& c) {
        const u32 sp = c.regs.gpr[1];
        by_value.push_back({sp, rt::read32(c, sp), c.regs.gpr[4], rt::read32(c, c.regs.gpr[4])});
        moves_window(c);
        c.regs.gpr[3] = result + u32(by_value.size());
      };
    };
    f.stub(kBackground, colour(0xB0B0B0B0));
    f.stub(kTextColour, colour(0xC0C0C0C0));
    for (const u32 a : {kReport, kMemzero, kSetupProc, kProcOn, kListRow}) f.stub(a);
    plant_calls(f, kListWindow,
                {kAlloc, kDevCreate, kReport, kDevGObj, kShow, kHideCursor, kDev2AC0, kBackground, kTextScale, kErase,
                 kCursor, kColourIndex, kTextColour, kColourIndex, kTextColour, kListRow, kMemzero, kCreate,
                 kSetupProc, kProcOn});
    f.set_u32(0x804DDE0C, kBgColour);
    f.set_u32(0x804D5A40, kColour0);
    f.set_u32(0x804D5A44, kColour1);
    f.cpu().regs.cr = 0xFFFFFFFF;
  }
};

TEST(TyToyViewerReader, ListWindowCallsAndArguments) {
  WindowWorld w(kWindow);
  const u32 sp = kStackTop - 168;
  const mem::WriteLog log = w.f.call(kListWindow);
  const auto& calls = w.f.calls();
  const std::vector<u32> order = {kAlloc,     kDevCreate, kDevGObj,     kShow,       kHideCursor,  kDev2AC0,
                                  kBackground, kTextScale, kErase,       kCursor,     kColourIndex, kTextColour,
                                  kColourIndex, kTextColour};
  ASSERT_EQ(calls.size(), order.size() + 9 + 4);
  for (u32 i = 0; i < order.size(); ++i) EXPECT_EQ(calls[i].target, order[i]) << i;
  EXPECT_EQ(calls[0].arg(3), 24u);
  EXPECT_EQ(std::vector<u32>(calls[1].r.begin(), calls[1].r.begin() + 6),
            (std::vector<u32>{1, 40, 40, 14, 9, 0x804A2750}));
  // The window word as each call found it: read afresh every time.
  const auto w_at = [](u32 k) { return kWindow + 0x10 * k; };
  EXPECT_EQ((std::vector<u32>{calls[3].arg(3), calls[3].arg(4)}), (std::vector<u32>{kTextGObj, w_at(0)}));
  for (u32 i = 4; i < 14; ++i) EXPECT_EQ(calls[i].arg(3), w_at(i - 3)) << i;
  EXPECT_EQ(calls[7].farg(1), 12.0);
  EXPECT_EQ(calls[7].farg(2), 18.0);
  EXPECT_EQ((std::vector<u32>{calls[9].arg(4), calls[9].arg(5)}), (std::vector<u32>{0, 0}));
  EXPECT_EQ(calls[10].arg(4), 0u);
  EXPECT_EQ(calls[12].arg(4), 1u);
  // Colours by value: r1 lowered to a multiple of 16 below r1 - 12 with the
  // old r1 as its back chain, the copy at the new r1 + 8; r1 back after.
  const u32 low = (sp - 12) & ~15u;
  ASSERT_EQ(w.by_value.size(), 3u);
  const u32 colours[3] = {kBgColour, kColour0, kColour1};
  for (u32 k = 0; k < 3; ++k)
    EXPECT_EQ(w.by_value[k], (std::vector<u32>{low, sp, low + 8, colours[k]})) << k;
  for (const u32 i : {7u, 8u, 9u, 10u, 12u}) EXPECT_EQ(calls[i].sp, sp) << i;
  // The frame's words: the copies, and each colour call's r3 in its slot.
  const std::vector<std::pair<u32, u32>> frame = {{148, kBgColour}, {8, kBgColour},    {12, 0xB0B0B0B1},
                                                  {16, kColour0},   {152, 0xC0C0C0C2}, {156, kColour1},
                                                  {160, 0xC0C0C0C3}};
  for (const auto& [slot, value] : frame) EXPECT_EQ(rt::read32(w.f.cpu(), sp + slot), value) << slot;
  // The nine rows, the first highlighted; then the menu block allocated
  // first is cleared and gets the proc's object.
  for (u32 i = 0; i < 9; ++i) {
    const StubCall& row = calls[order.size() + i];
    EXPECT_EQ(row.target, kListRow);
    EXPECT_EQ((std::vector<u32>{row.arg(3), row.arg(4), row.arg(5)}), (std::vector<u32>{i, 0, i == 0 ? 1u : 0u}));
  }
  const StubCall& clear = calls[order.size() + 9];
  EXPECT_EQ(clear.target, kMemzero);
  EXPECT_EQ((std::vector<u32>{clear.arg(3), clear.arg(4)}), (std::vector<u32>{kMenu, 24}));
  const StubCall& create = calls[order.size() + 10];
  EXPECT_EQ(create.target, kCreate);
  EXPECT_EQ(std::vector<u32>(create.r.begin(), create.r.begin() + 3), (std::vector<u32>{0, 0, 0}));
  const StubCall& proc = calls[order.size() + 11];
  EXPECT_EQ((std::vector<u32>{proc.target, proc.arg(3), proc.arg(4), proc.arg(5)}),
            (std::vector<u32>{kSetupProc, kGObj, 0x80310B48, 0}));
  EXPECT_EQ((std::vector<u32>{calls[order.size() + 12].target, calls[order.size() + 12].arg(3)}),
            (std::vector<u32>{kProcOn, kGObj}));
  EXPECT_EQ(w.f.cpu().regs.gpr[1], kStackTop);
  // The stores outside the stack: the two words, then the object (the
  // stand-ins' own stores in between).
  EXPECT_EQ(global_stores(log),
            (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kMenuWord, kMenu),
                                      fmt::format("{:08X}: 80755550", kMenuWord),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, kWindow),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(1)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(2)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(3)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(4)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(5)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(6)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(7)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(8)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(9)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(10)),
                                      fmt::format("{:08X}: {:08X}", kWindowWord, w_at(11)),
                                      fmt::format("{:08X}: {:08X}", kMenu, kGObj)}));
}

// The two sites of the colour index and of the text colour: the first of
// each for colour 0, the second for colour 1.
TEST(TyToyViewerReader, ListWindowColourSites) {
  WindowWorld w(kWindow);
  w.f.call(kListWindow);
  EXPECT_EQ(testing::return_offsets(w.f, kListWindow, kColourIndex), (std::vector<u32>{4 * 12, 4 * 14}));
  EXPECT_EQ(testing::return_offsets(w.f, kListWindow, kTextColour), (std::vector<u32>{4 * 13, 4 * 15}));
}

// No window: the report (no float arguments) and nothing more; the block
// stays allocated and uncleared.
TEST(TyToyViewerReader, ListWindowThatCannotBeMade) {
  WindowWorld w(0);
  const mem::WriteLog log = w.f.call(kListWindow);
  const auto& calls = w.f.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].target, kReport);
  EXPECT_EQ(calls[2].arg(3), 0x803FE7C0u);
  EXPECT_FALSE(calls[2].float_args());
  EXPECT_EQ(global_stores(log), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kMenuWord, kMenu),
                                                          fmt::format("{:08X}: 80755550", kMenuWord),
                                                          fmt::format("{:08X}: 00000000", kWindowWord)}));
  EXPECT_EQ(w.f.cpu().regs.gpr[1], kStackTop);
}

// ---------------------------------------------------------------------------
// One row of the list.

constexpr u32 kTotal = 0x80304B94, kSprintf = 0x80323CF4, kPrintf = 0x80302D4C, kRows = 0x803B8910;

TEST(TyToyViewerReader, ListRowEntryFormatAndArguments) {
  // Ids with a duplicate (the first wins) and one that agrees with 3 in its
  // low byte alone; labels at and above 0x80; the unread bytes set.
  const u32 ids[9] = {5, 0x103, 3, 0, 8, 1, 2, 7, 3};
  const u8 labels[9] = {0x85, 0x11, 0x92, 0x7F, 0xC8, 0x01, 0x02, 0x07, 0x33};
  struct Case {
    const char* what;
    u32 line, highlight;
    u8 stale;  // the byte after the copy where the label would be
    u32 label, format;
  };
  const Case cases[] = {
      {"first of two matches", 3, 1, 0x00, 0xFFFFFF92, 0x803FE7B0},
      {"a full-word match", 0x103, 0, 0x00, 0x11, 0x803FE7B0},
      {"category 8 has its own format", 8, 2, 0x00, 0xFFFFFFC8, 0x803FE7A0},
      {"category 0", 0, 0, 0x00, 0x7F, 0x803FE7B0},
      {"no entry: the bytes after the copy", 0x108, 0, 0xC3, 0xFFFFFFC3, 0x803FE7B0},
      {"no entry, a positive stale byte", 9, 0, 0x45, 0x45, 0x803FE7B0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.stub(kTotal, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ^ 0x5000; });
    f.stub(kColourIndex);
    // The print moves the window word: the output call reads it afresh.
    f.stub(kSprintf, [](rt::Cpu& c) {
      rt::write32(c, kWindowWord, 0x80761110);
      c.regs.gpr[3] = 7;
    });
    f.stub(kPrintf);
    plant_calls(f, kListRow, {kColourIndex, kTotal, kSprintf, kPrintf});
    std::vector<u8> table;
    for (u32 i = 0; i < 9; ++i)
      for (const u8 b : {u8(ids[i] >> 24), u8(ids[i] >> 16), u8(ids[i] >> 8), u8(ids[i]), labels[i], u8(0xEE),
                         u8(0xEE), u8(0xEE)})
        table.push_back(b);
    f.set_bytes(kRows, table);
    const u32 sp = kStackTop - 128;
    f.set_u8(sp + 112, c.stale);
    f.set_u32(kWindowWord, kWindow);
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.cpu().regs.gpr[3] = c.line;
    f.cpu().regs.gpr[4] = 0xFFFF8001;
    f.cpu().regs.gpr[5] = c.highlight;
    const mem::WriteLog log = f.call(kListRow);
    const auto& calls = f.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ((std::vector<u32>{calls[0].target, calls[0].arg(3), calls[0].arg(4)}),
              (std::vector<u32>{kColourIndex, kWindow, c.highlight ? 1u : 0u}));
    EXPECT_EQ((std::vector<u32>{calls[1].target, calls[1].arg(3)}), (std::vector<u32>{kTotal, c.line}));
    const StubCall& print = calls[2];
    EXPECT_EQ(print.target, kSprintf);
    EXPECT_EQ(std::vector<u32>(print.r.begin(), print.r.begin() + 5),
              (std::vector<u32>{sp + 20, c.format, c.label, 0xFFFF8001, c.line ^ 0x5000}));
    EXPECT_FALSE(print.float_args());
    EXPECT_EQ((std::vector<u32>{calls[3].target, calls[3].arg(3), calls[3].arg(4)}),
              (std::vector<u32>{kPrintf, 0x80761110, sp + 20}));
    EXPECT_FALSE(calls[3].float_args());
    // The table's copy in the frame at r1 + 36.
    for (u32 k = 0; k < 72; ++k) EXPECT_EQ(rt::read8(f.cpu(), sp + 36 + k), table[k]) << k;
    EXPECT_EQ(global_stores(log), (std::vector<std::string>{"804D6E98: 80761110"}));
  }
}

// The list's proc and the row printer meet on the row's number, a halfword
// that reaches the print sign-extended: the ported proc runs the ported
// printer for its redraw.
TEST(TyToyViewerReader, ListProcRedrawsThroughTheRowPrinter) {
  constexpr u32 kProc = 0x80310B48, kList = 0x80750000, kPads = 0x804C20BC;
  constexpr u32 kSound = 0x80024030, kControlling = 0x801677E8, kCursorXY = 0x80302A3C;
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.stub(kTotal, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7FFF; });
  for (const u32 a : {kSound, kControlling, kErase, kCursorXY, kColourIndex, kSprintf, kPrintf}) f.stub(a);
  plant_calls(f, kListRow, {kColourIndex, kTotal, kSprintf, kPrintf});
  const std::pair<u32, f32> constants[] = {{0x804DDCD8, 0.0f},  {0x804DDCDC, 0.25f}, {0x804DDCE0, -1.0f},
                                           {0x804DDDF4, 1.0f},  {0x804DDE04, -0.5f}, {0x804DDE08, 0.5f}};
  for (const auto& [a, v] : constants) f.set_f32(a, v);
  f.set_u32(0x804DDCD0, 0x43300000);
  f.set_u32(0x804DDCD4, 0x80000000);
  for (u32 i = 0; i < 9; ++i) {
    f.set_u32(kRows + 8 * i, i);
    f.set_u8(kRows + 8 * i + 4, u8(0xA0 + i));
  }
  f.set_u32(0x804D6E5C, kList);
  f.set_u32(kWindowWord, kWindow);
  f.set_u32(kList, 0x80770000);
  f.set_u8(kList + 4, 3);  // the selected row
  const i16 numbers[9] = {0, -2, i16(0x8001), 0x7FFE, 0x7FFF, 1, 0, -1, 9};
  for (u32 r = 0; r < 9; ++r) f.set_u16(kList + 6 + 2 * r, u16(numbers[r]));
  f.set_u32(kPads, 0x800);  // y held on port 0: the selected row goes up by one
  f.cpu().regs.gpr[3] = 0x80770000;
  f.call(kProc);
  const auto prints = f.calls_to(kSprintf), indices = f.calls_to(kColourIndex);
  ASSERT_EQ(prints.size(), 9u);
  ASSERT_EQ(indices.size(), 9u);
  for (u32 r = 0; r < 9; ++r) {
    const i16 shown = r == 3 ? 0x7FFF : numbers[r];
    EXPECT_EQ(prints[r].arg(5), 0xFFFFFFA0u + r) << r;
    EXPECT_EQ(prints[r].arg(6), u32(i32(shown))) << r;
    EXPECT_EQ(indices[r].arg(4), r == 3 ? 1u : 0u) << r;
  }
}

}  // namespace
}  // namespace ty_toy_viewer_reader
}  // namespace korv::game::ty_toy_viewer_reader_test
