// The bracket's node table, display rebuild, entrant plates and screen
// objects checked from their contracts: where a layout is found and how its
// entry lands in a node, the rebuild's order, the plates' assignment, scale
// and end points (a zero divisor included), the objects' scheduler settings
// and the bracket camera's views; and the small accessors' narrow values.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tou_lib_check_objects_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::entrant_at;
using tournament_lib_testing::kJoints;
using tournament_lib_testing::kObjects;
using tournament_lib_testing::kScratch;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::slot_at;
using tournament_lib_testing::store;

// The arrays sit 0x10000 bytes apart, far more than the 2120 or so bytes the largest one needs
// with these counts, so an entry written for one array cannot appear in another.
constexpr u32 kArrays[3] = {0x80700000, 0x80710000, 0x80720000};

struct Layout : Lib {
  Layout() {
    for (u32 a = 0; a < 3; ++a) set_u32(at::layout_arrays + 4 * a, kArrays[a]);
    // The counts run 1, 2, 3, 4, 5, 1 and so on. Because neighbouring layouts differ in size, a
    // lookup that sums the wrong counts, or one count too many, lands on a different entry.
    for (u32 c = 0; c < 32; ++c) set_u8(at::node_counts + c, u8(1 + c % 5));
  }
  // The entry of layout c's node i, filled with bytes that tell its fields
  // apart.
  void entry(u32 base, u8 seed) { fill(base, 40, seed); }
};

// The layout index picks an array (0 to 8, 9 to 13, 14 to 31) and the counts of the earlier
// layouts in that array are summed to reach the entry. For layout 13 these are layouts 9 to 12
// with 5, 1, 2 and 3 nodes, so its first entry is 11 * 40 = 440 bytes into the second array. The
// cases are both ends of each range.
TEST(TouLibCheckLayout, EachIndexFindsItsLayout) {
  const struct {
    u32 c, array, first;
  } cases[] = {{0, 0, 0}, {8, 0, 0}, {9, 1, 9}, {13, 1, 9}, {14, 2, 14}, {31, 2, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    Layout l;
    u32 offset = 0;
    for (u32 j = c.first; j < c.c; ++j) offset += 40 * (1 + j % 5);
    const u32 e = kArrays[c.array] + offset;
    l.entry(e, 0x81);
    l.set_u8(e + 0, 0xA1);  // active
    l.run(at::fn_8018A514, {c.c}, {4.4});
    EXPECT_EQ(l.u8_at(node_at(0)), 0xA1);
    const u32 n = 1 + c.c % 5;
    for (u32 i = n; i < 64; ++i) EXPECT_EQ(l.u8_at(node_at(i)), 0) << i;  // nodes past the count stay
  }
}

TEST(TouLibCheckLayout, EntryFieldsLandInTheNode) {
  Layout l;
  // Layout 11 has 1 + 11 % 5 = 2 nodes, so node 1 is its last. Its entry lies 7 * 40 = 280 bytes
  // into the array: six entries of layouts 9 and 10, then its own node 0.
  const u32 e = kArrays[1] + 40 * (5 + 1) + 40;  // layout 11 after 9 and 10, its node 1
  l.entry(e, 0x83);
  // Each slot gets its own pattern beforehand, so a store to a byte the loader should leave alone,
  // or to the wrong slot, shows up.
  for (u32 j = 0; j < 4; ++j) l.fill(slot_at(1, j), 44, u8(0x10 * j));
  l.run(at::fn_8018A514, {11}, {4.4});
  const u32 n = node_at(1);
  // The expected entry byte k, wrapped to eight bits as the fill does: b(24) is 0x83 + 168 = 299,
  // which is 0x2B.
  auto b = [&](u32 k) { return u8(0x83 + 7 * k); };
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(l.u8_at(n + k), b(k)) << k;
  EXPECT_EQ(l.u32_at(n + 0x0C), l.u32_at(e + 8));
  // The two middle words cross over: the node keeps x, y, width, height, while the entry holds x,
  // width, y, height. Copying the four words straight through would swap y and width.
  EXPECT_EQ(l.u32_at(n + 0x10), l.u32_at(e + 16));
  EXPECT_EQ(l.u32_at(n + 0x14), l.u32_at(e + 12));
  EXPECT_EQ(l.u32_at(n + 0x18), l.u32_at(e + 20));
  EXPECT_EQ(l.f32_at(n + 0x1C), f32(4.4));
  // Entry bytes 24 to 31 are four interleaved pairs. The first of each pair goes to the run at
  // 0x20 and the second to the run at 0x24.
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(l.u8_at(n + 0x20 + k), b(24 + 2 * k));
    EXPECT_EQ(l.u8_at(n + 0x24 + k), b(25 + 2 * k));
  }
  EXPECT_EQ(l.u8_at(n + 0x28), b(32));
  for (u32 j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    const u32 s = slot_at(1, j);
    EXPECT_EQ(l.u8_at(s + 0x04), b(33 + j));
    EXPECT_EQ(l.u8_at(s + 0x06), 0);
    EXPECT_EQ(l.u8_at(s + 0x26), 9);
    // Every other slot byte keeps its value.
    for (const u32 k : {0u, 5u, 7u, 0x1Cu, 0x20u, 0x21u, 0x22u, 0x25u, 0x28u})
      EXPECT_EQ(l.u8_at(s + k), u8(0x10 * j + 7 * k)) << k;
  }
}

// Byte 6 of a slot is the lowered mark, and either function sets it without the other having run.
// The marked nodes depend on the layout index and not on its node count: layout 1 has two nodes in
// this table, yet node 5 is marked.
TEST(TouLibCheckLayout, LoweredSlotsAreMarkedByBothFunctions) {
  const struct {
    u32 c;
    std::vector<std::pair<u32, u32>> marked;
  } cases[] = {{1, {{5, 1}}}, {3, {{10, 0}, {11, 1}}}, {5, {{23, 1}}}, {7, {{46, 1}, {47, 1}}}, {2, {}}, {8, {}},
               {12, {}}};
  for (const u32 fn : {at::fn_8018A514, at::fn_8018A970}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, c.c));
      Layout l;
      l.run(fn, {c.c}, {1.0});
      std::vector<std::pair<u32, u32>> marked;
      // The scan goes by node and then by slot, so the expected pairs have to be listed in that
      // order for the vectors to compare equal.
      for (u32 i = 0; i < 64; ++i)
        for (u32 j = 0; j < 4; ++j)
          if (l.u8_at(slot_at(i, j) + 6)) marked.push_back({i, j});
      EXPECT_EQ(marked, c.marked);
    }
  }
}

TEST(TouLibCheckLayout, NodeObjectsOfActiveNodesOnly) {
  Lib s;
  // Any nonzero first byte makes a node active, the high bit alone included. Node 63 covers the
  // end of the table, and the gaps show that objects are made one after another rather than at the
  // node's own index.
  s.set_u8(node_at(0), 0x80);
  s.set_u8(node_at(2), 1);
  s.set_u8(node_at(63), 1);
  s.set_u8(slot_at(5, 0) + 4, 1);  // used slots of an inactive node
  s.run(at::fn_8018A970, {4});
  const auto made = s.calls_to(at::GObj_Create);
  ASSERT_EQ(made.size(), 3u);
  for (const auto& c : made) EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5)}), (std::vector<u32>{14, 27, 0}));
  // The word at 0x2C of an object points to its node, so the second object carries node 2 although
  // it is object number 1.
  EXPECT_EQ(s.u32_at(kObjects + 0x2C), node_at(0));
  EXPECT_EQ(s.u32_at(kObjects + 0x40 + 0x2C), node_at(2));
  EXPECT_EQ(s.u32_at(kObjects + 0x80 + 0x2C), node_at(63));
  // Three node objects share one proc, attached to the first object made. Attaching it to each of
  // them would run the whole presentation step several times over.
  const auto proc = s.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), kObjects);
  EXPECT_EQ(proc[0].arg(4), at::fn_8018B090);
  EXPECT_EQ(proc[0].arg(5), 0u);
  const auto link = s.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(link.size(), 3u);
  EXPECT_EQ((std::vector<u32>{link[2].arg(3), link[2].arg(4), link[2].arg(5), link[2].arg(6)}),
            (std::vector<u32>{kObjects + 0x80, at::fn_8018E46C, 4, 1}));
}

// The rebuild empties both process links, reading the list heads afresh
// each time, before it makes the camera.
TEST(TouLibCheckRebuild, FreesThenMakesTheCameraThenTheNodes) {
  // The second value has a zero low byte, so the reset argument must be tested as a whole word.
  // Narrowed to a byte it would count as no reset.
  for (const u32 reset : {0u, 0x100u}) {
    SCOPED_TRACE(reset);
    Lib s;
    constexpr u32 kHeads = kScratch + 0x3000;
    s.set_u32(at::plink_heads, kHeads);
    // The offsets are four times the link number: 108 is link 27, where the node objects are
    // created, and 80 is link 20, where the camera is.
    s.set_u32(kHeads + 108, 0x80655000);
    s.set_u32(kHeads + 80, 0x80656000);
    std::vector<u32> freed;
    // The stub plays the object list: freeing the head puts the next object, or null, in its
    // place. Link 27 holds two objects, so a loop that kept its first reading of the head would
    // free the same object again instead of reaching 0x80655040.
    s.f.stub(at::TUL_GObjFree, [&freed](rt::Cpu& c) {
      freed.push_back(c.regs.gpr[3]);
      const u32 heads = rt::read32(c, 0x804D782C), g = c.regs.gpr[3];
      if (g == 0x80655000) rt::write32(c, heads + 108, 0x80655040);
      if (g == 0x80655040) rt::write32(c, heads + 108, 0);
      if (g == 0x80656000) rt::write32(c, heads + 80, 0);
    });
    s.f.stub(at::fn_8018A514);
    s.f.stub(at::fn_8018A970);
    s.set_u8(at::camera_kind, 0x9B);
    s.fill(at::cobj_desc, 56, 0x31);
    // A nonzero byte in each node makes the reset visible: with it node 40 ends at zero, without
    // it the 0x77 survives.
    for (u32 i = 0; i < 64; ++i) s.set_u8(node_at(i), 0x77);
    std::vector<u8> desc;
    // The descriptor is copied while the call runs, since the bytes behind the pointer may be gone
    // or reused by the time the test looks at them.
    s.f.stub(at::TUL_CObjLoadDesc, [&desc](rt::Cpu& c) {
      desc.clear();
      for (u32 k = 0; k < 56; ++k) desc.push_back(rt::read8(c, c.regs.gpr[3] + k));
      c.regs.gpr[3] = 0x80657000;
    });
    s.run(at::fn_8018E618, {0x0B, reset}, {4.5});
    EXPECT_EQ(freed, (std::vector<u32>{0x80655000, 0x80655040, 0x80656000}));
    const auto free_calls = s.calls_to(at::TUL_GObjFree);
    // The return address tells the two loops apart: the second free still comes from the loop for
    // link 27 and the third from the loop for link 20.
    EXPECT_EQ(free_calls[1].lr, s.site(at::fn_8018E618, at::TUL_GObjFree, 0));
    EXPECT_EQ(free_calls[2].lr, s.site(at::fn_8018E618, at::TUL_GObjFree, 1));
    for (u32 k = 0; k < 56; ++k) EXPECT_EQ(desc[k], u8(0x31 + 7 * k));
    EXPECT_EQ(s.u32_at(at::bracket_camera), 0x80657000u);
    const auto create = s.calls_to(at::GObj_Create)[0];
    EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{9, 20, 1}));
    const auto attach = s.calls_to(at::TUL_GObjObject_80390A70)[0];
    EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
              (std::vector<u32>{kObjects, 0x9B, 0x80657000}));
    const auto gx = s.calls_to(at::GObj_SetupGXLinkMax)[0];
    EXPECT_EQ((std::vector<u32>{gx.arg(3), gx.arg(4), gx.arg(5)}), (std::vector<u32>{kObjects, at::TUL_GObj_803910D8, 1}));
    // The 64-bit link mask is stored as two words, the low one first. Its value 0x10 is bit 4, the
    // GX link that the node objects and plates are given, so without it this camera would not draw
    // them.
    EXPECT_EQ(s.stores_in(kObjects + 0x20, 8),
              (std::vector<std::string>{store(kObjects + 0x24, "00000010"), store(kObjects + 0x20, "00000000")}));
    const auto load = s.calls_to(at::fn_8018A514);
    ASSERT_EQ(load.size(), reset ? 1u : 0u);
    if (reset) {
      EXPECT_EQ(load[0].arg(3), 0x0Bu);
      EXPECT_EQ(load[0].farg(1), 4.5);
    }
    ASSERT_EQ(s.calls_to(at::fn_8018A970).size(), 1u);
    EXPECT_EQ(s.calls_to(at::fn_8018A970)[0].arg(3), 0x0Bu);
    EXPECT_EQ(s.u8_at(node_at(40)), reset ? 0 : 0x77);
    // A reset leaves 3 in a slot's byte 0x22 rather than zero. It is the same value the
    // presentation proc writes into the winner's old slot when it hands the plate on.
    EXPECT_EQ(s.u8_at(slot_at(40, 3) + 0x22), reset ? 3 : 0);
    EXPECT_EQ(s.targets().back(), at::fn_8018A970);
  }
}

// Both placement functions are stubbed, so these tests judge the plate code by the arguments it
// passes on. The positions themselves are tested on the real function further down.
struct Plates : Lib {
  static constexpr u32 kDesc = kScratch + 0x500;
  Plates() {
    set_u32(kDesc, 0x80658000);
    f.stub(at::fn_8018AA74);
    f.stub(at::fn_8018FDC4);
    set_u8(at::jobj_kind, 0x99);
  }
};

// Plates are counted over the used slots of active nodes, and plate k takes the entrant whose byte
// 0xE equals k, wherever that entrant stands in the table. The current match is the node with a
// nonzero byte 1, here node 1, and its plates are larger.
TEST(TouLibCheckPlates, AssignsInRunningOrderAndScalesTheCurrentMatch) {
  Plates p;
  p.set_u8(at::tour + 0x2E, 4);
  p.set_u8(node_at(1), 1), p.set_u8(node_at(1) + 1, 1);
  p.set_u8(node_at(3), 1);
  p.set_u8(node_at(2) + 1, 0);
  p.set_u8(slot_at(1, 0) + 4, 1), p.set_u8(slot_at(1, 2) + 4, 1), p.set_u8(slot_at(3, 1) + 4, 1);
  p.set_u8(slot_at(2, 0) + 4, 1);  // inactive node
  // Plate 0 must find entrant 2, plate 1 entrant 0 and plate 2 entrant 63, the last in the table.
  // The 0xFF given to the others matches no plate.
  const u32 order[3] = {2, 0, 63};  // entrant with index k
  for (u32 i = 0; i < 64; ++i) p.set_u8(entrant_at(i) + 0xE, 0xFF);
  for (u32 k = 0; k < 3; ++k) {
    const u32 e = entrant_at(order[k]);
    p.set_u8(e + 0xE, u8(k));
    p.set_u8(e + 1, u8(k)), p.set_u8(e + 2, u8(0xA0 + k)), p.set_u8(e + 3, u8(0xB0 + k));
    // Most of these values have their top bit set, so sign extension on the way into the slot or
    // into the frame number would change them.
    p.set_u8(e + 4, u8(0x90 + k)), p.set_u8(e + 8, u8(0x85 + k)), p.set_u16(e + 0xA, u16(0x8100 + k));
  }
  // The state is compared as a signed number. Read as unsigned, 0x80000000 would lie far above 31
  // and the plates would take the stored-position path.
  p.set_u32(at::tour, 0x80000000);  // negative: below 31
  p.run(at::fn_8018E85C, {Plates::kDesc, 1});
  const u32 slots[3] = {slot_at(1, 0), slot_at(1, 2), slot_at(3, 1)};
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const u32 s = slots[k];
    EXPECT_EQ(p.u8_at(s + 0x24), order[k]);
    EXPECT_EQ(p.u8_at(s + 0x21), 0x90 + k);
    EXPECT_EQ(p.u8_at(s + 0x22), k);
    EXPECT_EQ(p.u8_at(s + 0x23), 0x85 + k);
    EXPECT_EQ(p.u8_at(s + 0x25), 0xA0 + k);
    EXPECT_EQ(p.u8_at(s + 0x26), 0xB0 + k);
    EXPECT_EQ(p.u16_at(s + 0x28), 0x8100 + k);
    EXPECT_EQ(p.u32_at(s + 0x00), kObjects + 0x40 * k);
    const u32 j = kJoints + 0x100 * k;
    // The product and sum are rounded once, to single, which is why fma is used here and not a
    // separate multiply and add. The factor is about 0.0083 * 60 + 1 = 1.498, giving scales near
    // 14.98 for the two plates of node 1 and 10.49 for the one of node 3.
    const f32 inner = f32(std::fma(f64(std::bit_cast<f32>(0x3C07FCB9u)), 60.0, 1.0));
    const f32 scale = (k < 2 ? 10.0f : 7.0f) * inner;
    EXPECT_EQ(p.f32_at(j + 0x2C), scale);
    EXPECT_EQ(p.f32_at(j + 0x30), scale);
    const auto anim = p.calls_to(at::TUL_JObjReqAnimAll)[k];
    EXPECT_EQ(anim.arg(3), j);
    // The frame is the byte at 4 plus 30 times the byte at 8 of the entrant: plate 0 asks for 144
    // + 30 * 133 = 4134.
    EXPECT_EQ(anim.farg(1), f64(0x90 + k + 30 * (0x85 + k)));
    const auto place = p.calls_to(at::fn_8018AA74)[k];
    EXPECT_EQ((std::vector<u32>{place.arg(3), place.arg(4), place.arg(5)}),
              (std::vector<u32>{j, k < 2 ? 1u : 3u, std::vector<u32>{0, 2, 1}[k]}));
    const auto attach = p.calls_to(at::TUL_GObjObject_80390A70)[k];
    EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
              (std::vector<u32>{kObjects + 0x40 * k, 0x99, j}));
    const auto gx = p.calls_to(at::GObj_SetupGXLink)[k];
    EXPECT_EQ((std::vector<u32>{gx.arg(4), gx.arg(5), gx.arg(6)}), (std::vector<u32>{at::TUL_GObj_JObjCallback, 4, 2}));
    const auto anims = p.calls_to(at::gm_8016895C)[k];
    EXPECT_EQ((std::vector<u32>{anims.arg(3), anims.arg(4), anims.arg(5)}), (std::vector<u32>{j, Plates::kDesc, 0}));
  }
  EXPECT_EQ(p.calls_to(at::GObj_Create).size(), 3u);
  EXPECT_EQ(p.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80658000u);
  EXPECT_TRUE(p.calls_to(at::fn_8018FDC4).empty());
}

TEST(TouLibCheckPlates, LateStatesPlaceAtTheStoredPositionKeepingZ) {
  Plates p;
  p.set_u8(at::tour + 0x2E, 64);
  // 31 is the first state that counts as late. The slot then keeps its entrant number and the
  // plate goes to the slot's current position, with y negated because slot coordinates grow
  // downwards and joint coordinates upwards.
  p.set_u32(at::tour, 31);
  p.set_u8(node_at(0), 1);
  p.set_u8(slot_at(0, 3) + 4, 1);
  p.set_u32(slot_at(0, 3) + 0x18, u32(-77));
  p.set_u32(slot_at(0, 3) + 0x1C, 123);
  p.set_u8(slot_at(0, 3) + 0x24, 0x3C);
  p.run(at::fn_8018E85C, {Plates::kDesc, 0});
  EXPECT_EQ(p.u8_at(slot_at(0, 3) + 0x24), 0x3C);
  EXPECT_EQ(p.f32_at(kJoints + 0x2C), 7.0f);  // no pending match: every plate is small
  const auto place = p.calls_to(at::fn_8018FDC4);
  ASSERT_EQ(place.size(), 1u);
  EXPECT_EQ(place[0].arg(3), kJoints);
  EXPECT_EQ(place[0].farg(1), -77.0);
  EXPECT_EQ(place[0].farg(2), -123.0);
  EXPECT_EQ(place[0].farg(3), 666.0);
  EXPECT_TRUE(p.calls_to(at::fn_8018AA74).empty());
}

// A slot's end point, target and current position from its node's shape.
TEST(TouLibCheckPlates, EndPointsOfEachShape) {
  const struct {
    const char* what;
    u8 kind, variant, flip;
    i32 w, h;
    u32 slot;
    i32 hx, hy, ty;
  } cases[] = {
      {"kind 3", 3, 9, 0, 100, 40, 3, 10 + 99, 20 + 40, 20},
      {"kind 2 flipped", 2, 0, 1, 100, 40, 1, 10 + 50, 20, 20 + 40},
      {"flip 2", 1, 0, 2, 100, 40, 0, 10, 20 - 40, 20 + 80},
      {"kind 0, no divisor", 0, 0, 0, 100, 40, 3, 10, 60, 20},
      {"kind 0, no divisor, negative width", 0, 0, 0, -100, 40, 3, 10 - 3, 60, 20},
      {"line", 0, 1, 0, 100, 41, 0, 10, 20 + 41, 20 + 20},
      {"line, slot 1", 0, 1, 0, 100, 41, 1, 10, 20, 40},
      {"T, slot 0", 0, 2, 0, 100, -41, 0, 10 + 43, 20 - 41, 20 - 20},
      {"T, slot 3", 0, 2, 0, 101, -41, 3, 10 + 50, 20, 0},
      {"corners, slot 1", 0, 3, 0, 100, 100, 1, 110, 120, 20 + 100 - 33},
      {"corners, slot 0, upwards", 0, 3, 0, 100, -100, 0, 10, -80, 20 - 100 + 33},
      {"corners, slot 2", 0, 3, 0, 100, -100, 2, 10, 20, 20 - 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lib s;
    const u32 n = node_at(7), sl = slot_at(7, c.slot);
    s.set_u8(n + 1, 1), s.set_u8(n + 2, c.flip), s.set_u8(n + 3, c.kind), s.set_u8(n + 4, c.variant);
    s.set_u32(n + 0x0C, 10), s.set_u32(n + 0x10, 20), s.set_u32(n + 0x14, u32(c.w)), s.set_u32(n + 0x18, u32(c.h));
    s.set_u8(at::tour + 0x2E, 6);
    s.run(at::fn_8018AA74, {kScratch + 0x800, 7, c.slot});
    // Start, target and current x are all the same, so a newly placed plate has only a vertical
    // way to go: current y begins at the end point and the target y is where it will meet the
    // others.
    EXPECT_EQ(i32(s.u32_at(sl + 0x08)), c.hx);
    EXPECT_EQ(i32(s.u32_at(sl + 0x10)), c.hx);
    EXPECT_EQ(i32(s.u32_at(sl + 0x18)), c.hx);
    EXPECT_EQ(i32(s.u32_at(sl + 0x0C)), c.hy);
    EXPECT_EQ(i32(s.u32_at(sl + 0x1C)), c.hy);
    EXPECT_EQ(i32(s.u32_at(sl + 0x14)), c.ty);
    EXPECT_EQ(s.f32_at(kScratch + 0x800 + 0x38), f32(c.hx));
    EXPECT_EQ(s.f32_at(kScratch + 0x800 + 0x3C), -f32(c.hy));
    const auto stores = s.stores_in(sl + 0x08, 0x18);
    // The range holds six words but takes seven stores, so a change that drops or adds a write is
    // noticed even when the final values agree.
    EXPECT_EQ(stores.size(), 7u);
  }
}

TEST(TouLibCheckPlates, LoweredSlotAndDecidedNode) {
  Lib s;
  const u32 n = node_at(47), sl = slot_at(47, 1);
  s.set_u8(n + 1, 1), s.set_u8(n + 3, 1);
  s.set_u32(n + 0x0C, 10), s.set_u32(n + 0x10, 20), s.set_u32(n + 0x14, 90), s.set_u32(n + 0x18, 40);
  s.set_u8(at::tour + 0x2E, 48);
  s.run(at::fn_8018AA74, {kScratch + 0x800, 47, 1});
  // Slot 1 of node 47 is one of the slots marked as lowered for layout 7. Its end point is 30 less
  // than the plain 20 + 40 = 60, while the target stays at 20. Byte 6 is not set here, so the
  // shift does not rely on that mark.
  EXPECT_EQ(i32(s.u32_at(sl + 0x1C)), 60 - 30);
  EXPECT_EQ(i32(s.u32_at(sl + 0x0C)), 60 - 30);
  EXPECT_EQ(i32(s.u32_at(sl + 0x14)), 20);
  EXPECT_EQ(s.f32_at(kScratch + 0x800 + 0x3C), -30.0f);
  // Decided: only placed where it is.
  s.set_u8(n + 1, 0);
  // 0x8000 must come out as 32768. A position cut to a signed halfword would give -32768 instead.
  s.set_u32(sl + 0x18, 0x8000);
  s.run(at::fn_8018AA74, {kScratch + 0x800, 47, 1});
  EXPECT_EQ(s.stores_in(n, 220).size(), 0u);
  EXPECT_EQ(s.f32_at(kScratch + 0x800 + 0x38), 32768.0f);
}

TEST(TouLibCheckScreen, CamerasLightAndModel) {
  Lib s;
  s.set_u8(at::camera_kind, 0x8B);
  s.set_u8(at::light_kind, 0x8A);
  s.set_u8(at::jobj_kind, 0x89);
  const struct {
    u32 fn, plink, prio, mask;
  } cams[] = {{at::fn_80190174, 18, 0, 7}, {at::fn_801901F8, 21, 2, 10}};
  for (const auto& c : cams) {
    SCOPED_TRACE(c.plink);
    // The addresses of the next object and joint are worked out before the run, because the
    // fixture's counters carry on from one run to the next while the call log holds the latest run
    // alone.
    const u32 g = kObjects + 0x40 * s.objects_made;
    EXPECT_EQ(s.run(c.fn, {kScratch + 0x900}), g);
    const auto create = s.calls_to(at::GObj_Create)[0];
    EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{19, c.plink, c.prio}));
    EXPECT_EQ(s.calls_to(at::TUL_CObjLoadDesc)[0].arg(3), kScratch + 0x900);
    const auto attach = s.calls_to(at::TUL_GObjObject_80390A70)[0];
    EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
              (std::vector<u32>{g, 0x8B, tournament_lib_testing::kCamera}));
    const auto gx = s.calls_to(at::GObj_SetupGXLinkMax)[0];
    EXPECT_EQ((std::vector<u32>{gx.arg(3), gx.arg(4), gx.arg(5)}), (std::vector<u32>{g, at::TUL_GObj_803910D8, c.prio}));
    // The mask has one bit for each GX link the camera draws: 7 is links 0, 1 and 2, and 10 is
    // links 1 and 3. Both contain link 1, where the light is put below. Here the mask goes out as
    // a single 64-bit store.
    EXPECT_EQ(s.stores_off_stack(), (std::vector<std::string>{store(g + 0x20, fmt::format("{:016X}", c.mask))}));
  }
  s.run(at::fn_8019027C, {kScratch + 0xA00});
  EXPECT_EQ(s.calls_to(at::GObj_Create)[0].arg(4), 26u);
  EXPECT_EQ(s.calls_to(at::lb_80011AC4)[0].arg(3), kScratch + 0xA00);
  EXPECT_EQ(s.calls_to(at::TUL_GObjObject_80390A70)[0].arg(4), 0x8Au);
  const auto light = s.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ((std::vector<u32>{light.arg(4), light.arg(5), light.arg(6)}), (std::vector<u32>{at::TUL_GObj_LObjCallback, 1, 0}));

  s.set_u32(kScratch + 0xB00, 0x80659000);
  const u32 g = kObjects + 0x40 * s.objects_made, j = kJoints + 0x100 * s.joints_made;
  // The odd argument values expose narrowing: 0x1234 reaches the object's creation as 0x34, while
  // 0x8003 is handed to the animation set-up unchanged and without sign extension.
  EXPECT_EQ(s.run(at::fn_8019035C, {5, kScratch + 0xB00, 0x8003, 0x1234, 0x105, 0x100, 0x80455000}, {12.5}), g);
  EXPECT_EQ(s.calls_to(at::GObj_Create)[0].arg(4), 0x34u);
  EXPECT_EQ(s.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80659000u);
  EXPECT_EQ(s.calls_to(at::GObj_SetupGXLink)[0].arg(5), 5u);
  EXPECT_EQ(s.calls_to(at::TUL_GObj_SetupProc)[0].arg(4), 0x80455000u);
  EXPECT_EQ(s.calls_to(at::gm_8016895C)[0].arg(5), 0x8003u);
  EXPECT_EQ(s.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 12.5);
  EXPECT_EQ(s.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(3), j);
  EXPECT_EQ(s.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(4), 0x10u);
  // With the last two arguments zero the model is created, loaded, attached and linked for
  // drawing, and nothing more: no proc, no animation and no flags.
  s.run(at::fn_8019035C, {5, kScratch + 0xB00, 0x8003, 0x1234, 0x105, 0, 0}, {12.5});
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70,
                                           at::GObj_SetupGXLink}));
}

TEST(TouLibCheckScreen, TextCanvasCameraOnlyWhenTheRecordAllows) {
  const struct {
    u32 w1c, arg, passed;
  } cases[] = {{0, 0x80654000, 0}, {1, 0, 0}, {0x80000000, 0x80654000, 0x80654000}};
  for (const auto& c : cases) {
    Lib s;
    s.set_u32(at::tour + 0x1C, c.w1c);
    s.answer(at::TUL_SisLib_803A611C, 0x8001);
    // A leftover value in the canvas word proves that the new handle is stored over it. The handle
    // 0x8001 would change if it were treated as a signed halfword.
    s.set_u32(at::canvas, 0xDEAD);
    s.run(at::fn_801902F0, {c.arg});
    EXPECT_EQ(s.targets().front(), at::TUL_SisLib_803A5E70);
    const auto mk = s.calls_to(at::TUL_SisLib_803A611C)[0];
    EXPECT_EQ((std::vector<u32>{mk.arg(3), mk.arg(4), mk.arg(5), mk.arg(6), mk.arg(7), mk.arg(8), mk.arg(9), mk.arg(10)}),
              (std::vector<u32>{0, c.passed, 9, 18, 0, 3, 0, 19}));
    EXPECT_EQ(s.u32_at(at::canvas), 0x8001u);
  }
}

TEST(TouLibCheckScreen, BracketCameraViews) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  Lib s;
  s.set_u32(at::bracket_camera, 0x80657000);
  s.set_f32(at::default_fov, 33.5f);
  const struct {
    f64 in;
    f32 out;
  } fovs[] = {{0.5, 33.5f}, {-0.9, 33.5f}, {1.0, 1.0f}, {-1.0, -1.0f}, {1e10, 1e10f}, {0.1 + 1.0, f32(1.1)}};
  for (const auto& c : fovs) {
    SCOPED_TRACE(c.in);
    s.run(at::fn_80190480, {}, {c.in});
    const auto fov = s.calls_to(at::TUL_CObjSetFov)[0];
    EXPECT_EQ(fov.arg(3), 0x80657000u);
    EXPECT_EQ(fov.farg(1), f64(c.out));
  }
  s.run(at::fn_80190480, {}, {nan});
  EXPECT_TRUE(std::isnan(s.calls_to(at::TUL_CObjSetFov)[0].farg(1)));

  // The camera word is read again for the eye.
  s.f.stub(at::TUL_CObjSetInterest, [](rt::Cpu& c) { rt::write32(c, 0x803D9DD0, 0x80657100); });
  s.run(at::fn_801904D0);
  EXPECT_EQ(s.calls_to(at::TUL_CObjSetInterest)[0].arg(3), 0x80657000u);
  EXPECT_EQ(s.calls_to(at::TUL_CObjSetInterest)[0].arg(4), at::default_interest);
  EXPECT_EQ(s.calls_to(at::TUL_CObjSetEyePosition)[0].arg(3), 0x80657100u);
  EXPECT_EQ(s.calls_to(at::TUL_CObjSetEyePosition)[0].arg(4), at::default_eye);

  std::vector<std::vector<f32>> vectors;
  // The vectors live in the caller's stack frame, as the address check further down shows, so they
  // are read during the call. Afterwards the frame may have been overwritten.
  auto grab = [&vectors](rt::Cpu& c) {
    const u32 v = c.regs.gpr[4];
    vectors.push_back({std::bit_cast<f32>(rt::read32(c, v)), std::bit_cast<f32>(rt::read32(c, v + 4)),
                       std::bit_cast<f32>(rt::read32(c, v + 8))});
  };
  s.f.stub(at::TUL_CObjSetInterest, grab);
  s.f.stub(at::TUL_CObjSetEyePosition, grab);
  const struct {
    f64 x, y, z;
    bool aimed;
  } aims[] = {{0.0, 0.0, 0.0, false}, {0.4, -0.4, 0.9, false}, {0.0, 0.0, 5.0, true}, {nan, 0.0, 0.0, true},
              {-1.5, f64(0.2f), f64(0.3f), true}};  // the interface takes singles
  for (const auto& c : aims) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.x, c.y, c.z));
    vectors.clear();
    s.run(at::fn_80190520, {}, {c.x, c.y, c.z});
    const auto interest = s.calls_to(at::TUL_CObjSetInterest)[0];
    const auto eye = s.calls_to(at::TUL_CObjSetEyePosition)[0];
    EXPECT_EQ(interest.lr, s.site(at::fn_80190520, at::TUL_CObjSetInterest, c.aimed ? 1 : 0));
    EXPECT_EQ(eye.lr, s.site(at::fn_80190520, at::TUL_CObjSetEyePosition, c.aimed ? 1 : 0));
    if (!c.aimed) {
      EXPECT_EQ(interest.arg(4), at::default_interest);
      EXPECT_EQ(eye.arg(4), at::default_eye);
      continue;
    }
    EXPECT_EQ(interest.arg(4), testing::kStackTop - 56 + 20);
    ASSERT_EQ(vectors.size(), 2u);
    // The components are compared as bits because a NaN is never equal to itself.
    EXPECT_EQ(std::bit_cast<u32>(vectors[0][0]), std::bit_cast<u32>(f32(c.x)));
    EXPECT_EQ(std::bit_cast<u32>(vectors[0][1]), std::bit_cast<u32>(f32(c.y)));
    EXPECT_EQ(std::bit_cast<u32>(vectors[0][2]), std::bit_cast<u32>(f32(c.z)));
    // The eye sits a fixed distance of about 415.69 in front of the point it looks at, so an aim
    // at z = 5 puts it near 420.69.
    EXPECT_EQ(vectors[1][2], std::bit_cast<f32>(0x43CFD89Au) + f32(c.z));
  }
}

TEST(TouLibCheckAccessors, NarrowPortsStagesAndStrings) {
  Lib s;
  for (const u32 fn : {at::fn_8018F640, at::fn_8018F674, at::fn_8018F6A8}) {
    const u32 target = fn == at::fn_8018F640 ? at::gm_GetButtonsTriggered
                       : fn == at::fn_8018F674 ? at::gm_801A36C0
                                               : at::gm_GetButtonsPressed;
    // A 64-bit result comes back with its high word in r3 and its low word in r4. The wrappers
    // must return the low word, so the high word gets a value that would stand out.
    s.f.stub(target, [](rt::Cpu& c) {
      c.regs.gpr[4] = 0x80000000u | c.regs.gpr[3];
      c.regs.gpr[3] = 0x12345678;
    });
    // The port is limited to 4 by a signed comparison and then cut to its low byte. So 9 becomes
    // 4, but -1 is below 4 and goes on as 255, and 0x80000003 is negative too and goes on as 3.
    for (const auto& [port, asked] : std::vector<std::pair<u32, u32>>{{3, 3}, {4, 4}, {9, 4}, {u32(-1), 255}, {0x80000003, 3}}) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, port));
      EXPECT_EQ(s.run(fn, {port}), 0x80000000u | asked);
      EXPECT_EQ(s.calls_to(target)[0].arg(3), asked);
    }
  }
  s.answer(at::mnSelStageRandom, 0x12340005);
  s.answer(at::gm_80164430, 0x100);
  // The random stage number is returned as the full word, while the check that follows it is asked
  // about 5, the low part.
  EXPECT_EQ(s.run(at::fn_8018F4A0), 0x12340005u);
  EXPECT_EQ(s.calls_to(at::gm_80164430)[0].arg(3), 5u);
  EXPECT_TRUE(s.calls_to(at::printf).empty());
  // 0x100 counts as true, so the answer is tested as a whole word and not by its low byte.
  s.answer(at::lbLang_IsSavedLanguageUS, 0x100);
  EXPECT_EQ(s.run(at::fn_8018F5F0), at::us_text_file);
  s.answer(at::lbLang_IsSavedLanguageUS, 0);
  EXPECT_EQ(s.run(at::fn_8018F5F0), at::text_file);
  EXPECT_EQ(s.run(at::gm_GetTournamentData), at::tour);
  s.set_u32(kScratch + 0x2C, 0x8000FFFF);
  EXPECT_EQ(s.run(at::fn_8018F62C, {kScratch}), 0x8000FFFFu);
  s.run(at::fn_8018FBD8, {kScratch, 0x7F00FF01});
  EXPECT_EQ(s.stores_off_stack(), (std::vector<std::string>{store(kScratch + 0x2C, "7F00FF01")}));
  for (u32 p = 0; p < 4; ++p) s.set_u8(at::pads + 68 * p + 0x41, p == 2 ? 0 : 0xFF);
  EXPECT_EQ(s.run(at::fn_8018F808), 1u);
  s.run(at::fn_8018EC48);
  const auto links = s.calls_to(at::mn_8022F138);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ((std::vector<u32>{links[0].arg(3), links[0].arg(4), links[1].arg(3), links[1].arg(4)}),
            (std::vector<u32>{25, 28, 18, 21}));
  s.run(at::fn_8018EC7C);
  const auto one = s.calls_to(at::mn_8022F0F0);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ((std::vector<u32>{one[0].arg(3), one[1].arg(3)}), (std::vector<u32>{27, 20}));
  // Signed comparison puts negative numbers in class 0. The classes do not simply rise with the
  // number: 13 falls back to 0 and 15 jumps to 2, while their neighbours 14 and 16 are in class 1.
  for (const auto& [id, cls] : std::vector<std::pair<i32, u32>>{
           {9, 0}, {10, 1}, {13, 0}, {14, 1}, {15, 2}, {16, 1}, {19, 1}, {20, 2}, {100, 2}, {-3, 0}, {i32(0x80000000), 0}})
    EXPECT_EQ(s.run(at::fn_8018F3D0, {u32(id)}), cls) << id;
}

TEST(TouLibCheckAccessors, CharacterNumberingsAndFrames) {
  Lib s;
  // From 19 on the result is one higher than the number, so 19 itself is never produced by these
  // cases, and 29 is a special case that gives 5. A negative number comes back unchanged.
  for (const auto& [id, kind] : std::vector<std::pair<i32, i32>>{
           {18, 18}, {19, 20}, {24, 25}, {28, 29}, {29, 5}, {30, 31}, {-1, -1}, {0x90, 0x91}})
    EXPECT_EQ(i32(s.run(at::fn_8018F6FC, {u32(id)})), kind) << id;
  // This is not a full inverse of the mapping above: 18 and 19 both give 18, and 29 gives 5
  // although 28 maps to 29 in the other direction. A value sent through both need not return to
  // itself.
  for (const auto& [kind, id] : std::vector<std::pair<i32, i32>>{{18, 18}, {19, 18}, {20, 19}, {29, 5}, {-5, -5}})
    EXPECT_EQ(i32(s.run(at::fn_8018F6DC, {u32(kind)})), id) << kind;
  s.run(at::fn_8018F71C, {3, 2});
  // The same frame rule as on the plates: 3 + 30 * 2 = 63. The first argument is signed, so -100 +
  // 30 * 3 gives -10.
  EXPECT_EQ(s.cpu().regs.fpr[1].ps0, 63.0);
  s.run(at::fn_8018F71C, {u32(-100), 3});
  EXPECT_EQ(s.cpu().regs.fpr[1].ps0, -10.0);
  // A joint shows a frame at once, the frame rounded to a single.
  s.run(at::fn_8019044C, {kJoints + 0x300}, {0.1});
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll}));
  EXPECT_EQ(s.calls_to(at::TUL_JObjReqAnimAll)[0].arg(3), kJoints + 0x300);
  EXPECT_EQ(s.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), f64(f32(0.1)));
  EXPECT_EQ(s.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kJoints + 0x300);
}

// The highlight byte is cleared on the first node whose byte 1 is nonzero, here node 9 and not the
// later node 12. In round 5 the node right after it in the table, node 10, is cleared as well.
// Round 0x85 shows that the whole byte is compared.
TEST(TouLibCheckAccessors, HighlightOfTheCurrentNodeAndInTheFinalTheNext) {
  for (const u8 round : {4, 5, 0x85}) {
    SCOPED_TRACE(round);
    Lib s;
    s.set_u8(node_at(9) + 1, 2);
    s.set_u8(node_at(12) + 1, 1);
    s.set_u8(at::tour + 0x33, round);
    s.run(at::fn_8018F888);
    std::vector<std::string> expected = {store(node_at(9) + 0x21, "00")};
    if (round == 5) expected.push_back(store(node_at(10) + 0x21, "00"));
    EXPECT_EQ(s.stores_off_stack(), expected);
  }
}

}  // namespace
}  // namespace korv::game::tou_lib_check_objects_test
