// The bracket's node table and plates: the joint setters with their keep
// value, a layout loaded into the nodes, one object per active node, the
// display rebuilt with its camera, the plates made with their entrants,
// sizes and places.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tournament_lib_bracket_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::entrant_at;
using tournament_lib_testing::kJoints;
using tournament_lib_testing::kObjects;
using tournament_lib_testing::kScratch;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::seat_at;
using tournament_lib_testing::slot_at;
using tournament_lib_testing::store;

constexpr u32 kJoint = 0x80670000;
// Thrown from the assertion stub to leave the code under test. Having its own type lets
// EXPECT_THROW tell this stop from any other exception.
struct AssertStop {};

// Gives the value's bit pattern as eight upper-case hex digits, the form in which the expected
// stores are written, so a NaN can be compared like any other value.
std::string f32_bytes(f32 v) { return fmt::format("{:08X}", std::bit_cast<u32>(v)); }

TEST(TournamentLibJointSetters, KeepValueLeavesItsComponent) {
  // A component is kept when it lies from 666 up to but not including 667: 666.9 and 666.99999 are
  // skipped, while 665.99 and 667.0 are stored. The sign counts, so -666 is stored, and a NaN is
  // stored as well.
  const struct {
    f64 x, y, z;
    std::vector<std::string> stores;
  } cases[] = {
      {666.0, 5.0, 666.9, {store(kJoint + 0x3C, f32_bytes(5.0f))}},
      {665.99, -666.0, 667.0,
       {store(kJoint + 0x38, f32_bytes(665.99f)), store(kJoint + 0x3C, f32_bytes(-666.0f)),
        store(kJoint + 0x40, f32_bytes(667.0f))}},
      {666.5, 666.0, 666.99999, {}},
      {std::nan(""), 0.1, 666.0, {store(kJoint + 0x38, "7FC00000"), store(kJoint + 0x3C, f32_bytes(0.1f))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.x, c.y, c.z));
    Lib s;
    s.run(at::fn_8018FDC4, {kJoint}, {c.x, c.y, c.z});
    EXPECT_EQ(s.stores_off_stack(), c.stores);
    EXPECT_EQ(s.calls_to(at::TUL_JObjSetMtxDirtySub).size(), c.stores.size());  // the joint stays clean
    // The scale setter follows the same keep rule, so its expected stores are derived from the
    // translation ones instead of being listed twice.
    s.run(at::fn_8018FF9C, {kJoint}, {c.x, c.y, c.z});
    std::vector<std::string> scale;
    for (const std::string& t : c.stores) {
      // A store's text is eight address digits, two separating characters and then the value,
      // hence the cuts at 8 and 10.
      const u32 a = std::stoul(t.substr(0, 8), nullptr, 16);
      // Scale lies 12 bytes below translation in the joint: +0x38 becomes +0x2C, and likewise for
      // y and z.
      scale.push_back(store(a - 12, t.substr(10)));
    }
    EXPECT_EQ(s.stores_off_stack(), scale);
  }
}

TEST(TournamentLibJointSetters, DirtyMarkingIsTestedAfterEachComponent) {
  // Bit 0x40 means already dirty and suppresses the marking, 0x00800000 brings it back even then,
  // and 0x02000000 suppresses it by itself. Where the first marking sets 0x40, the next two
  // components see it and only one call is made.
  const struct {
    u32 flags;
    bool marking_sets_dirty;
    size_t calls;
  } cases[] = {{0, true, 1}, {0, false, 3}, {0x40, false, 0}, {0x00800040, false, 3}, {0x02000000, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {}", c.flags, c.marking_sets_dirty));
    Lib s;
    s.set_u32(kJoint + 0x14, c.flags);
    if (c.marking_sets_dirty) s.f.stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& cpu) { rt::write32(cpu, kJoint + 0x14, 0x40); });
    s.run(at::fn_8018FF9C, {kJoint}, {1.0, 2.0, 3.0});
    const auto marks = s.calls_to(at::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(marks.size(), c.calls);
    for (const auto& m : marks) EXPECT_EQ(m.arg(3), kJoint);
    // The last component is stored in every row, so the flags govern the marking only and not the
    // store.
    EXPECT_EQ(s.f32_at(kJoint + 0x34), 3.0f);
  }
}

TEST(TournamentLibJointSetters, NullJointStopsOnlyWhenAComponentIsSet) {
  Lib s;
  // With all three components kept, the joint pointer is not used, so null is accepted: nothing is
  // called and nothing is stored.
  s.run(at::fn_8018FF9C, {0}, {666.0, 666.0, 666.0});
  EXPECT_TRUE(s.targets().empty());
  EXPECT_TRUE(s.stores_off_stack().empty());
  const struct {
    u32 fn;
    f64 x, y;
    u32 line;
  } cases[] = {{at::fn_8018FF9C, 1.0, 1.0, 776}, {at::fn_8018FF9C, 666.0, 1.0, 791}, {at::fn_8018FDC4, 666.0, 666.0, 962},
               {at::fn_8018FDC4, 2.0, 666.0, 932}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Lib t;
    t.f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop{}; });
    EXPECT_THROW(t.run(c.fn, {0}, {c.x, c.y, 0.0}), AssertStop);
    const auto stop = t.calls_to(at::__assert);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].arg(3), at::joint_file);
    EXPECT_EQ(stop[0].arg(4), c.line);
    EXPECT_EQ(stop[0].arg(5), at::joint_condition);
  }
}

// Layout entries of the fixture: three arrays of 40-byte entries.
constexpr u32 kArrays[3] = {0x80700000, 0x80710000, 0x80720000};

// Gives each of the three arrays its own byte pattern, so an entry taken from the wrong array or
// the wrong offset compares unequal.
struct Layouts : Lib {
  Layouts() {
    for (u32 a = 0; a < 3; ++a) {
      set_u32(at::layout_arrays + 4 * a, kArrays[a]);
      fill(kArrays[a], 40 * 200, u8(0x20 + 0x30 * a));
    }
    // Counts run 3, 4, 5, 6, 7 and repeat. They differ between neighbours so that a start computed
    // with a wrong count lands on the wrong entry.
    for (u32 i = 0; i < 32; ++i) set_u8(at::node_counts + i, u8(3 + i % 5));
  }
  // The start of layout `index` in its array.
  static u32 start(u32 index) {
    // Layouts 0 to 8 are in the first array, 9 to 13 in the second and the rest in the third.
    // Within an array they are packed, so a start is the sum of the counts before it: layout 20
    // follows 7 + 3 + 4 + 5 + 6 + 7 = 32 entries, 1280 bytes in.
    const u32 first = index < 9 ? 0 : index < 14 ? 9 : 14;
    u32 p = kArrays[index < 9 ? 0 : index < 14 ? 1 : 2];
    for (u32 j = first; j < index; ++j) p += 40 * (3 + j % 5);
    return p;
  }
};

TEST(TournamentLibNodeTable, LayoutIsFoundInItsArrayAndCopiedIntoTheNodes) {
  // The indices sit on both sides of each change of array. Layouts 1, 3, 5 and 7 are left out
  // because they set the byte at slot +6, which is expected to be 0 here.
  for (const u32 index : {0u, 2u, 8u, 9u, 13u, 14u, 20u}) {
    SCOPED_TRACE(index);
    Layouts s;
    s.fill(at::nodes, 220 * 64, 0x5A);
    // Must agree with the counts the Layouts constructor writes, since the loader reads its length
    // from there.
    const u32 n = 3 + index % 5;
    s.run(at::fn_8018A514, {index}, {0.1});
    const u32 e0 = Layouts::start(index);
    for (u32 i = 0; i < n; ++i) {
      const u32 e = e0 + 40 * i, node = node_at(i);
      for (u32 b = 0; b < 7; ++b) EXPECT_EQ(s.u8_at(node + b), s.u8_at(e + b));
      EXPECT_EQ(s.u32_at(node + 0x0C), s.u32_at(e + 8));
      // The two middle words change places: entry +16 goes to node +0x10 and entry +12 to node
      // +0x14. A plain block copy would fail here.
      EXPECT_EQ(s.u32_at(node + 0x10), s.u32_at(e + 16));
      EXPECT_EQ(s.u32_at(node + 0x14), s.u32_at(e + 12));
      EXPECT_EQ(s.u32_at(node + 0x18), s.u32_at(e + 20));
      EXPECT_EQ(s.u32_at(node + 0x1C), 0x3DCCCCCDu);  // the single nearest to 0.1
      // The entry holds four byte pairs from +24. The first byte of each pair goes to the group at
      // +0x20 and the second to the group at +0x24.
      for (u32 b = 0; b < 4; ++b) {
        EXPECT_EQ(s.u8_at(node + 0x20 + b), s.u8_at(e + 24 + 2 * b));
        EXPECT_EQ(s.u8_at(node + 0x24 + b), s.u8_at(e + 25 + 2 * b));
      }
      EXPECT_EQ(s.u8_at(node + 0x28), s.u8_at(e + 32));
      // A node has 44 bytes of its own and then four slots of 44 bytes, 220 in all. Each slot
      // takes its used byte from the entry and fixed starting values for the other two bytes
      // checked here.
      for (u32 j = 0; j < 4; ++j) {
        EXPECT_EQ(s.u8_at(slot_at(i, j) + 4), s.u8_at(e + 33 + j));
        EXPECT_EQ(s.u8_at(slot_at(i, j) + 6), 0);
        EXPECT_EQ(s.u8_at(slot_at(i, j) + 0x26), 9);
      }
    }
    // Nothing past the loaded nodes, nor the bytes the layout does not fill.
    EXPECT_TRUE(s.stores_in(node_at(n), 220 * (64 - n)).empty());
    for (u32 off : {0x07u, 0x0Bu, 0x29u, 0x2Bu, 0x2Cu, 0x35u, 0x4Du, 0x54u})
      EXPECT_EQ(s.stores_in(node_at(0) + off, 1).size(), 0u) << off;
  }
}

TEST(TournamentLibNodeTable, LoweredSlotsOfTheFourOddLayouts) {
  // Each pair is a node and a slot. The same pairs return in LoweredSlotsAndDecidedNodes, where
  // they are selected by the number of entrants and not by the layout index.
  const struct {
    u32 index;
    std::vector<std::pair<u32, u32>> lowered;
  } cases[] = {{1, {{5, 1}}}, {3, {{10, 0}, {11, 1}}}, {5, {{23, 1}}}, {7, {{46, 1}, {47, 1}}}, {2, {}}, {8, {}}, {10, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    Layouts s;
    // The pairs reach up to node 47, so every layout is given 48 nodes; with the constructor's
    // counts of at most seven, most of these nodes would not be loaded.
    for (u32 i = 0; i < 32; ++i) s.set_u8(at::node_counts + i, 48);
    s.run(at::fn_8018A514, {c.index}, {1.0});
    for (u32 node = 0; node < 48; ++node)
      for (u32 j = 0; j < 4; ++j) {
        bool lowered = false;
        for (const auto& [n, sl] : c.lowered) lowered |= n == node && sl == j;
        EXPECT_EQ(s.u8_at(slot_at(node, j) + 6), lowered ? 1 : 0) << node << " " << j;
      }
  }
}

TEST(TournamentLibNodeTable, OneObjectPerActiveNodeAndTheProcOnNodeZero) {
  // Node 0 is the special case, because the proc hangs on its object. Without it the other nodes
  // still get objects, but no proc is set up.
  for (const bool node0 : {true, false}) {
    SCOPED_TRACE(node0);
    Lib s;
    // 0x80 checks that any nonzero byte makes a node active, and node 63 checks that the scan
    // reaches the last one.
    for (u32 i : {2u, 5u, 63u}) s.set_u8(node_at(i), 0x80);
    if (node0) s.set_u8(node_at(0), 1);
    s.set_u8(slot_at(7, 0) + 4, 1);  // used slots of an inactive node make nothing
    s.run(at::fn_8018A970, {3});
    const std::vector<u32> active = node0 ? std::vector<u32>{0, 2, 5, 63} : std::vector<u32>{2, 5, 63};
    const auto made = s.calls_to(at::GObj_Create);
    const auto links = s.calls_to(at::GObj_SetupGXLink);
    ASSERT_EQ(made.size(), active.size());
    ASSERT_EQ(links.size(), active.size());
    for (u32 k = 0; k < active.size(); ++k) {
      EXPECT_EQ(made[k].arg(3), 14u);
      EXPECT_EQ(made[k].arg(4), 27u);
      EXPECT_EQ(made[k].arg(5), 0u);
      // The object's word at +0x2C points back to its node. Objects are numbered in order of
      // creation, so this also proves that nodes are visited in ascending order.
      EXPECT_EQ(s.u32_at(kObjects + 0x40 * k + 0x2C), node_at(active[k]));
      EXPECT_EQ(links[k].arg(3), kObjects + 0x40 * k);
      EXPECT_EQ(links[k].arg(4), at::fn_8018E46C);
      EXPECT_EQ(links[k].arg(5), 4u);
      EXPECT_EQ(links[k].arg(6), 1u);
    }
    const auto procs = s.calls_to(at::TUL_GObj_SetupProc);
    ASSERT_EQ(procs.size(), node0 ? 1u : 0u);
    if (node0) {
      EXPECT_EQ(procs[0].arg(3), kObjects);
      EXPECT_EQ(procs[0].arg(4), at::fn_8018B090);
      EXPECT_EQ(procs[0].arg(5), 0u);
    }
    // The lowered slots of layout 3 are marked without a load.
    EXPECT_EQ(s.u8_at(slot_at(10, 0) + 6), 1);
    EXPECT_EQ(s.u8_at(slot_at(11, 1) + 6), 1);
  }
}

// A scheduler whose process links 27 and 20 hold objects that TUL_GObjFree
// unlinks in turn.
constexpr u32 kHeads = kScratch + 0xF000;

// Models just enough of the object lists for the rebuild to empty them: the vectors hold what
// remains, and the words at kHeads show the current first object of each link.
struct Rebuild : Layouts {
  std::vector<u32> link27{0x80750000, 0x80750100}, link20{0x80750200};
  Rebuild() {
    set_u32(kHeads + 4 * 27, link27[0]);
    set_u32(kHeads + 4 * 20, link20[0]);
    f.stub(at::TUL_GObjFree, [this](rt::Cpu& c) {
      const u32 g = c.regs.gpr[3];
      for (auto* l : {&link27, &link20}) {
        // Only the object at the head can be unlinked, which matches freeing from the front. Any
        // other pointer leaves both lists unchanged.
        if (l->empty() || l->front() != g) continue;
        l->erase(l->begin());
        // The head must move on with every free. If it kept its old value, code that frees until
        // the head is null would never finish.
        rt::write32(c, kHeads + 4 * (l == &link27 ? 27 : 20), l->empty() ? 0 : l->front());
      }
    });
    fill(at::cobj_desc, 56, 0x44);
  }
};

TEST(TournamentLibDisplayRebuild, OldObjectsGoThenTheCameraAndTheNodeObjectsAreMade) {
  for (const u32 reset : {1u, 0u}) {
    SCOPED_TRACE(reset);
    Rebuild s;
    s.fill(at::nodes, 220 * 64, 0x01);
    // The pattern gives the nodes recognisable contents, and clearing the first byte then makes
    // them all inactive, so node 4 is the only one that can yield an object without a reset.
    for (u32 i = 0; i < 64; ++i) s.set_u8(node_at(i), 0);
    s.set_u8(node_at(4), 1);
    s.run(at::fn_8018E618, {0, reset}, {4.5});
    const auto freed = s.calls_to(at::TUL_GObjFree);
    ASSERT_EQ(freed.size(), 3u);
    EXPECT_EQ(freed[0].arg(3), 0x80750000u);
    EXPECT_EQ(freed[1].arg(3), 0x80750100u);
    EXPECT_EQ(freed[2].arg(3), 0x80750200u);
    // The first two frees come from one call site and the third from another, so link 27 is
    // emptied by its own loop before link 20 is touched.
    EXPECT_EQ(s.sites_of(at::fn_8018E618, at::TUL_GObjFree),
              (std::vector<u32>{4, 4, 8}));
    const auto camera = s.calls_to(at::GObj_Create)[0];
    EXPECT_EQ(camera.arg(3), 9u);
    EXPECT_EQ(camera.arg(4), 20u);
    EXPECT_EQ(camera.arg(5), 1u);
    const u32 desc = s.calls_to(at::TUL_CObjLoadDesc)[0].arg(3);
    // The descriptor is passed from the function's own frame and not from its place in the data,
    // so the camera is loaded from a local copy.
    EXPECT_EQ(desc, testing::kStackTop - 120 + 36);
    EXPECT_EQ(s.u32_at(at::bracket_camera), tournament_lib_testing::kCamera);
    const auto attach = s.calls_to(at::TUL_GObjObject_80390A70)[0];
    EXPECT_EQ(attach.arg(3), kObjects);
    EXPECT_EQ(attach.arg(5), tournament_lib_testing::kCamera);
    const auto link = s.calls_to(at::GObj_SetupGXLinkMax)[0];
    EXPECT_EQ(link.arg(4), at::TUL_GObj_803910D8);
    EXPECT_EQ(link.arg(5), 1u);
    // The two words form one 64-bit mask with only bit 4 set. The low word at +0x24 is stored
    // first, and the order is part of what is compared.
    EXPECT_EQ(s.stores_in(kObjects + 0x20, 8),
              (std::vector<std::string>{store(kObjects + 0x24, "00000010"), store(kObjects + 0x20, "00000000")}));
    if (reset) {
      // Emptied, then layout 0's three nodes loaded and made objects of.
      for (u32 i = 3; i < 64; ++i) EXPECT_EQ(s.u8_at(slot_at(i, 2) + 0x22), 3) << i;
      // The run's floating-point argument ends up in every loaded node, which shows that it is
      // handed on to the layout loader.
      EXPECT_EQ(s.f32_at(node_at(1) + 0x1C), 4.5f);
      EXPECT_EQ(s.u8_at(node_at(4)), 0);
    } else {
      EXPECT_EQ(s.u8_at(node_at(4)), 1);
      // Recomputes the fill pattern, which starts at 1 and grows by 7 per byte. The offset is 880
      // + 44 + 88 + 34 = 1046, and 7 * 1046 leaves 154 modulo 256, so the byte is still 155 and
      // the slot was not emptied.
      EXPECT_EQ(s.u8_at(slot_at(4, 2) + 0x22), 0x01 + 7 * (4 * 220 + 0x2C + 88 + 0x22) % 256);
      EXPECT_EQ(s.calls_to(at::GObj_Create).size(), 2u);  // the camera and node 4's object
    }
  }
}

TEST(TournamentLibPlates, EntrantsAreAssignedInRunningOrderAndPlatesMade) {
  constexpr u32 kModels = 0x80740000;
  Lib s;
  s.set_u32(kModels, 0x80741000);
  s.set_u8(at::tour + 0x2E, 64);
  // A state of 20 leaves the assignment and the sizes open to the checks below; the last of the
  // three plate-making tests uses 31 for comparison.
  s.set_u32(at::tour, 20);
  // Entrants with a shuffled running order; entrant 9 runs first.
  for (u32 i = 0; i < 64; ++i) {
    s.fill(entrant_at(i), 18, u8(i * 3));
    // Entrants 0 and 9 swap their running numbers and the others keep theirs, so taking entrants
    // by index instead of by running number gives 0 where 9 is expected.
    s.set_u8(entrant_at(i) + 0xE, u8(i == 9 ? 0 : i == 0 ? 9 : i));
    s.set_u8(entrant_at(i) + 4, u8(i % 25));
    s.set_u8(entrant_at(i) + 8, u8(i % 4));
  }
  s.set_u8(node_at(0), 1);
  s.set_u8(slot_at(0, 1) + 4, 1);
  s.set_u8(slot_at(0, 3) + 4, 1);
  s.set_u8(slot_at(1, 0) + 4, 1);  // inactive node
  s.set_u8(node_at(2), 1);
  s.set_u8(node_at(2) + 1, 1);  // the current match
  s.set_u8(slot_at(2, 2) + 4, 1);
  s.run(at::fn_8018E85C, {kModels, 1});
  const std::vector<std::pair<u32, u32>> slots = {{0, 1}, {0, 3}, {2, 2}};
  // Used slots of active nodes are numbered in node and slot order. The slot of inactive node 1
  // uses up no number, so node 2 receives number 2.
  const u32 entrants[] = {9, 1, 2};
  ASSERT_EQ(s.calls_to(at::GObj_Create).size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const u32 sl = slot_at(slots[k].first, slots[k].second), e = entrant_at(entrants[k]);
    EXPECT_EQ(s.u8_at(sl + 0x24), entrants[k]);
    EXPECT_EQ(s.u8_at(sl + 0x21), s.u8_at(e + 4));
    EXPECT_EQ(s.u8_at(sl + 0x22), s.u8_at(e + 1));
    EXPECT_EQ(s.u8_at(sl + 0x23), s.u8_at(e + 8));
    EXPECT_EQ(s.u8_at(sl + 0x25), s.u8_at(e + 2));
    EXPECT_EQ(s.u8_at(sl + 0x26), s.u8_at(e + 3));
    EXPECT_EQ(s.u16_at(sl + 0x28), s.u16_at(e + 0xA));
    // The slot's first word keeps the plate's object, which is how later code gets from a slot to
    // its plate.
    EXPECT_EQ(s.u32_at(sl), kObjects + 0x40 * k);
    const u32 joint = kJoints + 0x100 * k;
    EXPECT_EQ(s.calls_to(at::TUL_JObjLoadJoint)[k].arg(3), 0x80741000u);
    EXPECT_EQ(s.calls_to(at::TUL_GObjObject_80390A70)[k].arg(5), joint);
    const auto link = s.calls_to(at::GObj_SetupGXLink)[k];
    EXPECT_EQ(link.arg(4), at::TUL_GObj_JObjCallback);
    EXPECT_EQ(link.arg(5), 4u);
    EXPECT_EQ(link.arg(6), 2u);
    const auto set = s.calls_to(at::gm_8016895C)[k];
    EXPECT_EQ(set.arg(3), joint);
    EXPECT_EQ(set.arg(4), kModels);
    EXPECT_EQ(set.arg(5), 0u);
    const auto anim = s.calls_to(at::TUL_JObjReqAnimAll)[k];
    // The frame is the entrant's byte at +4 plus 30 times the byte at +8. Entrant 9 has 9 and 1,
    // which gives 39; entrant 2 has 2 and 2, which gives 62.
    EXPECT_EQ(anim.farg(1), f64(s.u8_at(e + 4) + 30 * s.u8_at(e + 8)));
    const f32 scale = k == 2 ? 10.0f : 7.0f;  // the current match's plates are larger
    EXPECT_EQ(s.f32_at(joint + 0x2C), scale);
    EXPECT_EQ(s.f32_at(joint + 0x30), scale);
  }
}

TEST(TournamentLibPlates, UnmatchedRunningNumberTakesTheBytesAfterTheEntrants) {
  Lib s;
  s.set_u8(at::tour + 0x2E, 4);
  for (u32 i = 0; i < 64; ++i) s.set_u8(entrant_at(i) + 0xE, 0xC0);
  s.fill(seat_at(0), 18, 0x91);
  s.set_u8(node_at(0), 1);
  s.set_u8(slot_at(0, 0) + 4, 1);
  s.run(at::fn_8018E85C, {0x80740000, 1});
  const u32 sl = slot_at(0, 0), past = entrant_at(64);
  EXPECT_EQ(s.u8_at(sl + 0x24), 64);
  EXPECT_EQ(s.u8_at(sl + 0x21), s.u8_at(past + 4));
  EXPECT_EQ(s.u16_at(sl + 0x28), s.u16_at(past + 0xA));
  // Four entrants: plates about one and a half times as large.
  const f32 inner = std::fma(std::bit_cast<f32>(0x3C07FCB9u), 60.0f, 1.0f);
  EXPECT_EQ(s.f32_at(kJoints + 0x2C), 7.0f * inner);
  EXPECT_NEAR(s.f32_at(kJoints + 0x2C), 10.486, 0.001);
}

TEST(TournamentLibPlates, WithoutAssignmentSlotsKeepTheirEntrantsAndLateStatesOnlyPlace) {
  Lib s;
  // In this state the position stored in the slot is used as it is, even though the node's second
  // byte is set, which would otherwise have the end points worked out afresh.
  s.set_u32(at::tour, 31);
  s.set_u8(node_at(0), 1);
  s.set_u8(node_at(0) + 1, 1);
  s.set_u8(slot_at(0, 1) + 4, 1);
  s.fill(slot_at(0, 1) + 0x20, 12, 0x33);
  s.set_u32(slot_at(0, 1) + 0x18, 0xFFFFFF38);  // pos_x -200
  s.set_u32(slot_at(0, 1) + 0x1C, 75);
  s.set_f32(kJoints + 0x40, 12.5f);
  s.run(at::fn_8018E85C, {0x80740000, 0});
  // The range is the whole slot except its first word, which still receives the new plate's
  // object.
  EXPECT_TRUE(s.stores_in(slot_at(0, 1) + 4, 40).empty());
  EXPECT_EQ(s.f32_at(kJoints + 0x38), -200.0f);
  // The joint's y is the negated slot position, so 75 becomes -75; x is passed on with its sign
  // unchanged.
  EXPECT_EQ(s.f32_at(kJoints + 0x3C), -75.0f);
  EXPECT_EQ(s.f32_at(kJoints + 0x40), 12.5f);  // z stays
}

// One slot placed: home, target and position of slot s from the node's shape.
struct Placed {
  i32 home_y, target_x, target_y;
};

TEST(TournamentLibPlates, SlotEndPointsFollowTheShape) {
  // The node is at x 1000, y 500, with width 100 and height 80. For kinds 1 to 3, x advances by
  // the width divided by the kind: kind 3 has 100 / 3 = 33, so slot 3 is at 1099. Home is y +
  // height and the target is y, and a flip swaps them. The variant matters for kind 0 only, where
  // the line and T shapes aim for the middle, 540, and the corners for 14 to either side of it.
  const struct {
    const char* what;
    u8 kind, variant, flip;
    i32 w;
    u32 s;
    i32 hx, hy, ty;
  } cases[] = {
      {"kind 2 slot 0", 2, 9, 0, 100, 0, 1000, 580, 500},
      {"kind 2 slot 1", 2, 0, 0, 100, 1, 1050, 580, 500},
      {"kind 2 slot 2", 2, 0, 0, 100, 2, 1100, 580, 500},
      {"kind 3 slot 3", 3, 0, 0, 100, 3, 1099, 580, 500},
      {"kind 1 flipped", 1, 0, 1, 100, 1, 1100, 500, 580},
      {"kind 0 spread", 0, 0, 0, 100, 3, 1000, 580, 500},
      {"kind 0 spread, negative width", 0, 0, 0, -100, 3, 997, 580, 500},
      {"line, slot 0", 0, 1, 0, 100, 0, 1000, 580, 540},
      {"line, slot 1", 0, 1, 0, 100, 1, 1000, 500, 540},
      {"T, slot 0", 0, 2, 0, 100, 0, 1043, 580, 540},
      {"T, slot 1", 0, 2, 0, 100, 1, 1100, 580, 540},
      {"T, slot 3", 0, 2, 0, 100, 3, 1050, 500, 540},
      {"corners, slot 1", 0, 3, 0, 100, 1, 1100, 580, 554},
      {"corners, slot 2", 0, 3, 0, 100, 2, 1000, 500, 526},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lib s;
    const u32 node = node_at(6), sl = slot_at(6, c.s);
    // The end points are worked out only while this byte is set; with 0 the slot would keep its
    // old values, as the next test shows.
    s.set_u8(node + 1, 1);
    s.set_u8(node + 2, c.flip);
    s.set_u8(node + 3, c.kind);
    s.set_u8(node + 4, c.variant);
    s.set_u32(node + 0x0C, 1000);
    s.set_u32(node + 0x10, 500);
    s.set_u32(node + 0x14, u32(c.w));
    s.set_u32(node + 0x18, 80);
    s.run(at::fn_8018AA74, {kJoint, 6, c.s});
    // Home, target and position share one x, so a plate travels straight up or down, and it starts
    // at its home y.
    EXPECT_EQ(i32(s.u32_at(sl + 0x08)), c.hx);
    EXPECT_EQ(i32(s.u32_at(sl + 0x10)), c.hx);
    EXPECT_EQ(i32(s.u32_at(sl + 0x18)), c.hx);
    EXPECT_EQ(i32(s.u32_at(sl + 0x0C)), c.hy);
    EXPECT_EQ(i32(s.u32_at(sl + 0x1C)), c.hy);
    EXPECT_EQ(i32(s.u32_at(sl + 0x14)), c.ty);
    EXPECT_EQ(s.f32_at(kJoint + 0x38), f32(c.hx));
    EXPECT_EQ(s.f32_at(kJoint + 0x3C), -f32(c.hy));
  }
}

TEST(TournamentLibPlates, LoweredSlotsAndDecidedNodes) {
  // An ordinary home is 500 + 80 = 580. The listed pairs shift it by their own amounts, for
  // example to 650 for six entrants and to 550 for node 47 of 48. The shift needs kind 1 and the
  // exact slot: slot 0 of node 23, or kind 2, stays at 580.
  const struct {
    u8 entrants;
    u32 node, slot;
    u8 kind, pending;
    i32 pos_y, home_y;
  } cases[] = {
      {6, 5, 1, 1, 1, 650, 650}, {12, 10, 0, 1, 1, 640, 640}, {48, 47, 1, 1, 1, 550, 550},
      {48, 46, 1, 1, 1, 610, 610}, {24, 23, 1, 1, 1, 620, 620}, {24, 23, 0, 1, 1, 580, 580},
      {24, 23, 1, 2, 1, 580, 580}, {6, 5, 1, 1, 0, 0x11, 0x22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} entrants node {} slot {} kind {} pending {}", c.entrants, c.node, c.slot, c.kind, c.pending));
    Lib s;
    s.set_u8(at::tour + 0x2E, c.entrants);
    const u32 node = node_at(c.node), sl = slot_at(c.node, c.slot);
    s.set_u8(node + 1, c.pending);
    s.set_u8(node + 3, c.kind);
    s.set_u32(node + 0x0C, 1000);
    s.set_u32(node + 0x10, 500);
    s.set_u32(node + 0x14, 100);
    s.set_u32(node + 0x18, 80);
    // Distinct leftovers in home, position and x, so the decided node in the last row can be seen
    // to keep them.
    s.set_u32(sl + 0x0C, 0x22);
    s.set_u32(sl + 0x1C, 0x11);
    s.set_u32(sl + 0x18, 0x33);
    s.run(at::fn_8018AA74, {kJoint, c.node, c.slot});
    EXPECT_EQ(i32(s.u32_at(sl + 0x1C)), c.pos_y);
    EXPECT_EQ(i32(s.u32_at(sl + 0x0C)), c.home_y);
    if (c.pending) {
      // The target is not shifted; only the point where the plate starts is.
      EXPECT_EQ(i32(s.u32_at(sl + 0x14)), 500);
    }
    if (!c.pending) {
      // The two stores are the joint's x and y, so a decided node's slot is read but not written.
      EXPECT_EQ(s.stores_off_stack().size(), 2u);  // the joint only
    }
    EXPECT_EQ(s.f32_at(kJoint + 0x3C), -f32(c.pos_y));
  }
}

// Placing a plate sets x, then y, each with its own setter: each marking
// comes from that setter's own site, and a null joint stops at the x
// setter's assertion (the assertion does not return).
TEST(TournamentLibPlates, PlacementSettersMarkFromTheirOwnSites) {
  const u32 fn = at::fn_8018AA74;
  {
    Lib s;
    // Flags of 0 mean a clean joint, and the marking call does not change them here, so both
    // setters find it clean and two markings are expected.
    s.set_u32(kJoint + 0x14, 0);
    s.run(fn, {kJoint, 6, 1});
    const auto marks = s.calls_to(at::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(marks.size(), 2u);
    for (u32 k = 0; k < 2; ++k) {
      EXPECT_EQ(marks[k].arg(3), kJoint);
      // The link register holds the return address of the call, so comparing it with the k-th site
      // tells the x setter's marking from the y setter's, although both pass the same joint.
      EXPECT_EQ(marks[k].lr, s.site(fn, at::TUL_JObjSetMtxDirtySub, k)) << k;
    }
    EXPECT_TRUE(s.calls_to(at::__assert).empty());
  }
  {
    // A null joint stops at the x setter's assertion, from its own site.
    Lib s;
    s.f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop{}; });
    EXPECT_THROW(s.run(fn, {0, 6, 1}), AssertStop);
    const auto stops = s.calls_to(at::__assert);
    ASSERT_EQ(stops.size(), 1u);
    // 932 is the line the translation setter reports for x, so the stop comes before y is
    // considered.
    EXPECT_EQ(stops[0].arg(4), 932u);
    EXPECT_EQ(stops[0].lr, s.site(fn, at::__assert, 0));
  }
}

}  // namespace
}  // namespace korv::game::tournament_lib_bracket_test
