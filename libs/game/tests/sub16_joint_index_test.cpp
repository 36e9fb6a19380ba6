// Joints by depth-first index (variadic and array forms) and the two walks
// that OR a mask into a joint tree's materials, on the port fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub16_fixture.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

// Each entry is called with guest registers set by hand. The two walks take a list or joint in r3
// and a mask in r4. The two lookups take the root in r3 and an output array in r4, then either
// indices from r5 on ended by -1, or an index array in r5 with its count in r6.
constexpr u32 lb_80011B74 = 0x80011B74, lb_80011C18 = 0x80011C18, lb_80011E24 = 0x80011E24, lb_8001204C = 0x8001204C;
constexpr u32 kVaArg = 0x80322620;  // __va_arg
// The tests use at most 16 output words, 0x40 bytes, so results never reach the index array 0x1000
// higher.
constexpr u32 kOut = 0x80610000, kIndices = 0x80611000;

// root (a (a1, a2), b [0x1000] (b1), c), and the root's next sibling s:
// indices root 0, a 1, a1 2, a2 3, b 4, c 5, s 6; b1 has none.
struct Tree {
  // Must stay declared before rec, whose initializer already uses f.cpu(); members are built in
  // declaration order.
  PortFixture f;
  Records rec{f.cpu(), 0x80640000};
  u32 root, a, a1, a2, b, b1, c, s;
  Tree() {
    f.register_unit("vantor/lb/lbspdisplay");
    // The guest's argument fetch over the variadic state: the register save
    // area while general registers remain, then the overflow area.
    f.stub(kVaArg, [](rt::Cpu& cpu) {
      // r3 points at the state: a byte counting used general registers at +0, the overflow pointer
      // at +4 and the save area pointer at +8. The stub returns the address of the argument, not
      // its value, and handles word-sized arguments only.
      const u32 va = cpu.regs.gpr[3];
      const u8 used = rt::read8(cpu, va);
      // Eight registers, r3 to r10, have save slots. A count of 2 yields the save area plus 8,
      // which is the slot of r5, the first index.
      if (used < 8) {
        rt::write8(cpu, va, u8(used + 1));
        cpu.regs.gpr[3] = rt::read32(cpu, va + 8) + 4 * used;
      } else {
        // The old overflow pointer is the answer, so it is read before the state moves on by one
        // word.
        const u32 over = rt::read32(cpu, va + 4);
        rt::write32(cpu, va + 4, over + 4);
        cpu.regs.gpr[3] = over;
      }
    });
    const u32 top = new_joint(rec);
    root = new_joint(rec);
    s = new_joint(rec);
    adopt(f.cpu(), top, {root, s});
    f.set_u32(root + 0x0C, 0);  // the walk's root has no parent of its own...
    f.set_u32(s + 0x0C, 0);
    f.set_u32(root + 0x08, s);  // ...but a next sibling
    a = new_joint(rec);
    // With this flag the pre-order count goes from b straight to c. Without it b1 would take index
    // 5 and push c to 6 and s to 7.
    b = new_joint(rec, 0x1000);
    c = new_joint(rec);
    adopt(f.cpu(), root, {a, b, c});
    a1 = new_joint(rec);
    a2 = new_joint(rec);
    adopt(f.cpu(), a, {a1, a2});
    b1 = new_joint(rec);
    adopt(f.cpu(), b, {b1});
    // A filler that is neither zero nor a joint address tells a slot left alone from one where 0
    // was stored for an index without a joint.
    for (u32 i = 0; i < 16; ++i) f.set_u32(kOut + 4 * i, 0xEEEEEEEE);
  }
  u32 joint_of(i32 index) const {
    // Has to follow the links built in the constructor. Any index outside 0 to 6 gives 0, the same
    // value the lookups store when they find nothing.
    const u32 order[7] = {root, a, a1, a2, b, c, s};
    return index >= 0 && index < 7 ? order[index] : 0;
  }
  std::vector<u32> out(std::size_t n) {
    std::vector<u32> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(rt::read32(f.cpu(), kOut + 4 * u32(i)));
    return v;
  }
};

TEST(JointsByIndex, VariadicIndicesFindTheirJointsInPreOrder) {
  struct Case {
    const char* name;
    std::vector<i32> indices;  // without the terminator
  };
  // Only -1 ends the list: -2 is looked up like any other index and gives 0. In {9, 2} the miss at
  // 9 must not spoil the search that follows, so the slots are 0 and a1 and the count is 1.
  const Case cases[] = {{"none", {}},
                        {"root", {0}},
                        {"descending restarts", {3, 1}},
                        {"across the stop flag and out of the root", {2, 5, 6}},
                        {"past the end, then back", {9, 2}},
                        {"below minus one", {-2}},
                        {"more than six words", {0, 1, 2, 3, 4, 5, 6, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    std::vector<u32> words;
    for (const i32 i : c.indices) words.push_back(u32(i));
    words.push_back(0xFFFFFFFF);
    t.f.cpu().regs.gpr[3] = t.root;
    t.f.cpu().regs.gpr[4] = kOut;
    for (u32 i = 0; i < words.size(); ++i) {
      // Root and output array occupy r3 and r4, which leaves r5 to r10 for six words. The longest
      // case has eight indices and a terminator, so its last three words go to the stack at +8,
      // +12 and +16, above the back chain and the LR word.
      if (i < 6) {
        t.f.cpu().regs.gpr[5 + i] = words[i];
      } else {
        t.f.set_u32(kStackTop + 8 + 4 * (i - 6), words[i]);
      }
    }
    // In the PowerPC calling convention a condition register bit tells a variadic callee whether
    // floating-point registers carry arguments; clearing the register says that none do.
    t.f.cpu().regs.cr = 0;
    t.f.call(lb_80011E24);
    std::vector<u32> expected;
    u32 found = 0;
    for (const i32 i : c.indices) {
      expected.push_back(t.joint_of(i));
      found += t.joint_of(i) ? 1 : 0;
    }
    EXPECT_EQ(t.f.cpu().regs.gpr[3], found);
    // Reading one slot more than there are indices shows that the terminator stores nothing.
    EXPECT_EQ(t.out(c.indices.size() + 1), [&] {
      auto v = expected;
      v.push_back(0xEEEEEEEE);
      return v;
    }());
    // The register save area holds r3..r10 even when nothing is looked up.
    const u32 sp = kStackTop - 152;
    EXPECT_EQ(rt::read32(t.f.cpu(), sp + 8), t.root);
    EXPECT_EQ(rt::read32(t.f.cpu(), sp + 12), kOut);
  }
}

TEST(JointsByIndex, VariadicLookUpOfNoRootOrNoArrayAsksForNothing) {
  for (const bool no_root : {true, false}) {
    Tree t;
    t.f.cpu().regs.gpr[3] = no_root ? 0 : t.root;
    t.f.cpu().regs.gpr[4] = no_root ? kOut : 0;
    // Index 0 is valid, so a lookup that skipped its null check would go on to fetch it and show
    // up as a call to the argument stub.
    t.f.cpu().regs.gpr[5] = 0;
    t.f.cpu().regs.gpr[6] = 0xFFFFFFFF;
    t.f.call(lb_80011E24);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST(JointsByIndex, ArrayIndicesFindTheSameJoints) {
  struct Case {
    const char* name;
    std::vector<u16> indices;
    i32 count;
  };
  const Case cases[] = {{"ascending", {0, 2, 5, 6}, 4},
                        {"descending", {3, 1}, 2},
                        {"0xFFFF does not stop the loop", {0xFFFF, 1}, 2},
                        {"count 0", {1}, 0},
                        {"negative count", {1}, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    for (u32 i = 0; i < c.indices.size(); ++i) t.f.set_u16(kIndices + 2 * i, c.indices[i]);
    t.f.cpu().regs.gpr[3] = t.root;
    t.f.cpu().regs.gpr[4] = kOut;
    t.f.cpu().regs.gpr[5] = kIndices;
    t.f.cpu().regs.gpr[6] = u32(c.count);
    t.f.call(lb_8001204C);
    std::vector<u32> expected;
    u32 found = 0;
    // The count is signed: for 0 and -3 this loop adds nothing, and only the untouched filler word
    // is expected.
    for (i32 i = 0; i < c.count; ++i) {
      // 0xFFFF is an ordinary index without a joint in this form, so {0xFFFF, 1} expects 0, then
      // a, with a count of 1.
      const u32 j = t.joint_of(c.indices[std::size_t(i)] == 0xFFFF ? 99 : c.indices[std::size_t(i)]);
      expected.push_back(j);
      found += j ? 1 : 0;
    }
    expected.push_back(0xEEEEEEEE);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], found);
    EXPECT_EQ(t.out(expected.size()), expected);
  }
}

TEST(JointsByIndex, ArrayLookUpOfAMissingArgumentReturnsZero) {
  for (u32 missing = 3; missing <= 5; ++missing) {
    Tree t;
    t.f.cpu().regs.gpr[3] = t.root;
    t.f.cpu().regs.gpr[4] = kOut;
    t.f.cpu().regs.gpr[5] = kIndices;
    t.f.cpu().regs.gpr[6] = 1;
    // Overrides one of the three pointers after all are set. The count stays 1, so a missing check
    // would let the loop run and store.
    t.f.cpu().regs.gpr[missing] = 0;
    EXPECT_TRUE(heap_stores(t.f.call(lb_8001204C)).empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  }
}

// Display objects at 0x80650000 + 0x20 i with materials at 0x80660000 + 0x10 i.
u32 display_list(PortFixture& f, u32 n, u32 first = 0) {
  for (u32 i = 0; i < n; ++i) {
    const u32 d = 0x80650000 + 0x20 * (first + i), m = 0x80660000 + 0x10 * (first + i);
    f.set_u32(d + 4, i + 1 < n ? d + 0x20 : 0);
    f.set_u32(d + 8, m);
    // The value 0x100 plus the position differs for each material, so a store in the log names the
    // material it came from. The first parameter keeps several lists apart in the same area.
    f.set_u32(m + 4, 0x100 + first + i);
  }
  return 0x80650000 + 0x20 * first;
}

std::string material_store(u32 i, u32 mask) {
  // For i = 2 and mask 0x10 the text is "80660024: 00000112": the mask is added to the old value
  // 0x102, not written over it.
  return fmt::format("{:08X}: {:08X}", 0x80660000 + 0x10 * i + 4, (0x100 + i) | mask);
}

TEST(RenderModeWalks, DisplayListMaterialsAreWrittenFromTheLastElement) {
  PortFixture f;
  f.register_unit("vantor/lb/lbspdisplay");
  const u32 d = display_list(f, 5);
  f.cpu().regs.gpr[3] = d;
  f.cpu().regs.gpr[4] = 0x04000000;
  const auto log = f.call(lb_80011B74);
  std::vector<std::string> expected;
  // Stores run against the list order, so a port that masks each element before moving to the next
  // would fail here.
  for (const u32 i : {4u, 3u, 2u, 1u, 0u}) expected.push_back(material_store(i, 0x04000000));
  EXPECT_EQ(heap_stores(log), expected);
}

TEST(RenderModeWalks, JointWalkCoversChildrenThenSiblingsThenTheJointsOwnObjects) {
  PortFixture f;
  f.register_unit("vantor/lb/lbspdisplay");
  Records rec{f.cpu(), 0x80640000};
  // J (K, L [0x20]), J's own list 0..1, K's 2, L's 3 (skipped by its flag).
  const u32 j = new_joint(rec), k = new_joint(rec), l = new_joint(rec, 0x20);
  adopt(f.cpu(), j, {k, l});
  f.set_u32(j + 24, display_list(f, 2, 0));
  f.set_u32(k + 24, display_list(f, 1, 2));
  f.set_u32(l + 24, display_list(f, 1, 3));
  f.cpu().regs.gpr[3] = j;
  f.cpu().regs.gpr[4] = 0x10;
  const auto log = f.call(lb_80011C18);
  // K's material 2 comes first, then J's own list from its end, 1 and 0. Material 3 is absent
  // because L carries 0x20.
  EXPECT_EQ(heap_stores(log),
            (std::vector<std::string>{material_store(2, 0x10), material_store(1, 0x10), material_store(0, 0x10)}));
}

}  // namespace
}  // namespace korv::game::sub16_tests
