// The per-frame list pass, removal of a generator's particles and the joint
// slots.
#include <set>

#include <fmt/format.h>

#include "sub39_fixture.h"

namespace korv::game::sub39_tests {
namespace {

// These are guest addresses. kDestroyed stands for code and is stubbed so that calls to it are
// logged; the others are data blocks, and the constructor below blanks those of them that are
// shared by the tests.
constexpr u32 kGenerator = 0x80700000;
constexpr u32 kOtherGenerator = 0x80700200;
constexpr u32 kCallbacks = 0x80700400;
constexpr u32 kDestroyed = 0x80710000;
constexpr u32 kJoint = 0x80740000;
constexpr u32 kJoint2 = 0x80740200;

// Particles sit 0x100 bytes apart, so an index can be recovered from an address: (0x80800300 -
// particle_at(0)) / 0x100 is 3. MaskSelectsTheListsRun relies on this.
u32 particle_at(u32 i) { return 0x80800000 + 0x100 * i; }

class Lists : public Sub39 {
 protected:
  Lists() {
    blank(kGenerator);
    blank(kOtherGenerator);
    blank(kCallbacks);
    blank(kJoint);
    blank(kJoint2);
    f.stub(kDestroyed);
  }
  // A chain of particles from list head `list`, by index.
  void chain(u32 list, const std::vector<u32>& ids) {
    // A list head is one word in the array at list_heads, and 0 marks an empty list. chain(4, {1,
    // 2, 3}) therefore writes 0x80800100 at list_heads + 16.
    f.set_u32(guest::list_heads + 4 * list, ids.empty() ? 0 : particle_at(ids[0]));
    for (std::size_t k = 0; k < ids.size(); ++k) {
      // Blanking comes before the fields are set, so a particle reused by a later case carries
      // nothing over, and any family or generator has to be written after chain().
      blank(particle_at(ids[k]), pt::kSize);
      f.set_u8(particle_at(ids[k]) + pt::listIndex, u8(list));
      // Word 0 of a particle is its next link, and the last one gets 0 to end the walk.
      f.set_u32(particle_at(ids[k]), k + 1 < ids.size() ? particle_at(ids[k + 1]) : 0);
    }
  }
  // The interpreter as the pass relies on it: particles in `dying` leave
  // their list through r4 or the list head.
  void interpreter(std::set<u32> dying) {
    // The set is captured by value, so it outlives the argument; each case installs the stub again
    // with its own set.
    f.stub(guest::tul_8039930C, [this, dying](rt::Cpu& c) {
      const u32 p = c.regs.gpr[3], prev = c.regs.gpr[4];
      // The next link is read before any unlinking and handed back in r3, which is where the pass
      // finds the particle to run next.
      const u32 next = rt::read32(c, p);
      // Because the link is word 0, the same store serves both cases: with a predecessor it
      // rewrites that particle's link, and with r4 = 0 it rewrites the head of the list named by
      // the particle's own list index.
      if (dying.count(p)) rt::write32(c, prev ? prev : guest::list_heads + 4 * rt::read8(c, p + pt::listIndex), next);
      c.regs.gpr[3] = next;
    });
  }
  // Gives the (r3, r4) pair of each interpreter call, that is particle and predecessor, since the
  // fixture was built. The log keeps growing, so a test with several cases notes the size first
  // and looks only at what follows.
  std::vector<std::pair<u32, u32>> runs() const {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls_to(guest::tul_8039930C)) out.emplace_back(c.arg(3), c.arg(4));
    return out;
  }
};

// The upper half of r3 is a skip mask: bit 16 + i leaves out list i, and the lower half has no
// effect. 0x00060000 has bits 17 and 18 set, so lists 1 and 2 are skipped; 0x80000000 is bit 31
// and skips list 15.
TEST_F(Lists, MaskSelectsTheListsRun) {
  struct Case {
    u32 mask;
    std::vector<u32> lists;
  };
  std::vector<u32> all;
  for (u32 i = 0; i < 16; ++i) all.push_back(i);
  std::vector<u32> but_1_2{0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::vector<u32> but_15(all.begin(), all.end() - 1);
  const Case cases[] = {{0xFFFF0000, {}}, {0, all}, {0x0000FFFF, all}, {0x00060000, but_1_2}, {0x80000000, but_15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.mask));
    // List i holds just particle i, so the particle that ran names its list, and the comparison
    // checks the ascending order as well as the selection.
    for (u32 i = 0; i < 16; ++i) chain(i, {i});
    interpreter({});
    const std::size_t before = runs().size();
    r(3) = c.mask;
    f.call(guest::tul_8039CEAC);
    std::vector<u32> lists;
    for (std::size_t k = before; k < runs().size(); ++k) lists.push_back((runs()[k].first - particle_at(0)) / 0x100);
    EXPECT_EQ(lists, c.lists);
  }
}

// The pass must hand over as r4 the last particle still linked, not merely the one it ran before.
// When b dies in a, b, c, the run for c gets a; when the head dies, b gets 0, so that a later
// removal goes through the list head.
TEST_F(Lists, PredecessorsFollowDeaths) {
  struct Case {
    const char* what;
    std::vector<u32> list;
    std::set<u32> dying;
    std::vector<std::pair<u32, u32>> runs;
  };
  const u32 a = particle_at(1), b = particle_at(2), c = particle_at(3);
  const Case cases[] = {
      {"nobody dies", {1, 2, 3}, {}, {{a, 0}, {b, a}, {c, b}}},
      {"the middle dies", {1, 2, 3}, {b}, {{a, 0}, {b, a}, {c, a}}},
      {"the head dies", {1, 2, 3}, {a}, {{a, 0}, {b, 0}, {c, b}}},
      {"all die", {1, 2, 3}, {a, b, c}, {{a, 0}, {b, 0}, {c, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // All sixteen heads are emptied so that list 4 alone produces runs under a mask of 0.
    for (u32 i = 0; i < 16; ++i) f.set_u32(guest::list_heads + 4 * i, 0);
    chain(4, k.list);
    interpreter(k.dying);
    const std::size_t before = runs().size();
    r(3) = 0;
    f.call(guest::tul_8039CEAC);
    const auto all = runs();
    const std::vector<std::pair<u32, u32>> these(all.begin() + before, all.end());
    EXPECT_EQ(these, k.runs);
  }
}

// Only a particle that matches in both respects goes. Of the three, x has the family but another
// generator, z has the generator but family 0x0223, and y has both, so y leaves from the middle
// and x is linked to z.
TEST_F(Lists, RemoveGeneratorParticlesMatchesGeneratorAndFamily) {
  const u32 x = particle_at(1), y = particle_at(2), z = particle_at(3);
  chain(6, {1, 2, 3});
  f.set_u8(kGenerator + gen::listIndex, 6);
  f.set_u16(kGenerator + gen::familyId, 0x0222);
  f.set_u32(kGenerator + gen::particleCount, 2);
  f.set_u32(kGenerator + gen::callbacks, kCallbacks);
  // The destroy callback is word 1 of the record. Bit 0 is set here, yet the call has to arrive at
  // kDestroyed, since a PowerPC branch through a register ignores the low two bits of the address.
  f.set_u32(kCallbacks + 4, kDestroyed | 1);
  f.set_u16(x + pt::familyId, 0x0222);
  f.set_u32(x + pt::generator, kOtherGenerator);
  f.set_u16(y + pt::familyId, 0x0222);
  f.set_u32(y + pt::generator, kGenerator);
  f.set_u16(z + pt::familyId, 0x0223);
  f.set_u32(z + pt::generator, kGenerator);
  const u32 rec = 0x80750000;
  blank(rec);
  // Starting at 3, the count drops to 2 and the record lives on, so the only TUL_ObjFree expected
  // is the one for y.
  f.set_u16(rec + srt::refCount, 3);
  f.set_u32(y + pt::appSrt, rec);
  f.set_u32(y + pt::flags, 0x0000D000);  // slot 5 in use
  f.set_u32(guest::joint_slots + 20, kJoint);
  f.set_u16(guest::live_particles, 3);
  r(3) = kGenerator;
  f.call(guest::tul_8039D0A0);
  EXPECT_EQ(u32_at(guest::list_heads + 24), x);
  EXPECT_EQ(u32_at(x), z);
  EXPECT_EQ(u32_at(kGenerator + gen::particleCount), 1u);
  EXPECT_EQ(u16_at(rec + srt::refCount), 2);
  EXPECT_EQ(u32_at(y + pt::appSrt), 0u);
  EXPECT_EQ(u32_at(guest::joint_slots + 20), 0u);
  EXPECT_EQ(u16_at(guest::live_particles), 2);
  // The order matters: the callback gets y while it is still allocated, then the joint slot is
  // released, and the particle returns to its pool last.
  EXPECT_EQ(service_calls(), (std::vector<u32>{kDestroyed, guest::TUL_JObjUnref, guest::TUL_ObjFree}));
  EXPECT_EQ(f.calls_to(kDestroyed)[0].arg(3), y);
  EXPECT_EQ(f.calls_to(guest::TUL_JObjUnref)[0].arg(3), kJoint);
  EXPECT_EQ(f.calls_to(guest::TUL_ObjFree)[0].arg(3), guest::particle_pool);
  EXPECT_EQ(f.calls_to(guest::TUL_ObjFree)[0].arg(4), y);
}

TEST_F(Lists, RemoveGeneratorParticlesFromTheHeadAndWithoutCallbacks) {
  chain(2, {1, 2, 3});
  f.set_u8(kGenerator + gen::listIndex, 2);
  f.set_u16(kGenerator + gen::familyId, 7);
  f.set_u32(kGenerator + gen::particleCount, 10);
  // Particle 2 keeps the zero family and generator from chain(), so it stays and becomes both head
  // and tail once 1 and 3 have gone.
  for (u32 i : {1u, 3u}) {
    f.set_u16(particle_at(i) + pt::familyId, 7);
    f.set_u32(particle_at(i) + pt::generator, kGenerator);
  }
  // The live count is a 16-bit value lowered without a floor: two removals from 0 give 0xFFFE.
  f.set_u16(guest::live_particles, 0);
  r(3) = kGenerator;
  f.call(guest::tul_8039D0A0);
  EXPECT_EQ(u32_at(guest::list_heads + 8), particle_at(2));
  EXPECT_EQ(u32_at(particle_at(2)), 0u);
  EXPECT_EQ(u32_at(kGenerator + gen::particleCount), 8u);
  EXPECT_EQ(u16_at(guest::live_particles), 0xFFFE);
  EXPECT_EQ(service_calls(), (std::vector<u32>{guest::TUL_ObjFree, guest::TUL_ObjFree}));
  // A callback record whose word 1 is 0 calls nothing.
  chain(2, {4});
  f.set_u16(particle_at(4) + pt::familyId, 7);
  f.set_u32(particle_at(4) + pt::generator, kGenerator);
  f.set_u32(kGenerator + gen::callbacks, kCallbacks);
  // Word 0 holds a callable address, so code that took the callback from the wrong word would show
  // up as a call.
  f.set_u32(kCallbacks, kDestroyed);
  r(3) = kGenerator;
  f.call(guest::tul_8039D0A0);
  EXPECT_TRUE(f.calls_to(kDestroyed).empty());
}

// The live count goes 1, 4, 1, 2 through the steps below, while the peak has to stay at 4.
TEST_F(Lists, PeakCountKeepsTheHighestAfterRemovals) {
  f.set_u8(kGenerator + gen::listIndex, 1);
  f.set_u16(kGenerator + gen::familyId, 0x0321);
  const auto create = [&](u32 generator) {
    r(3) = 0;
    r(4) = 1;
    r(5) = 0;
    r(6) = 0;
    r(7) = 0;
    r(8) = 0;
    r(9) = 5;
    r(10) = 0;
    // Arguments beyond r10 go on the stack from offset 8, as the PowerPC calling convention has
    // it; the second of them is the generator.
    f.set_u32(testing::kStackTop + 8, 0);
    f.set_u32(testing::kStackTop + 12, generator);
    f.set_u32(testing::kStackTop + 16, 0);
    f.call(guest::psGenerateParticle0);
  };
  create(0);
  for (int i = 0; i < 3; ++i) create(kGenerator);
  EXPECT_EQ(u32_at(kGenerator + gen::particleCount), 3u);
  r(3) = kGenerator;
  f.call(guest::tul_8039D0A0);
  EXPECT_EQ(u32_at(kGenerator + gen::particleCount), 0u);
  create(0);
  EXPECT_EQ(u16_at(guest::live_particles), 2);
  EXPECT_EQ(u16_at(guest::numPeakParticles), 4);
}

// Bit 0x8000 of the particle's flags says that a slot is used, and the three bits below it give
// its index: 0xF000 is slot 7 and 0xB000 is slot 3. A release needs both the bit and a joint in
// the slot.
TEST_F(Lists, ReleaseJointSlot) {
  struct Case {
    const char* what;
    u32 flags;
    u32 slot;
    u32 joint;
    bool released;
  };
  const Case cases[] = {
      {"slot 0 in use", 0x00008000, 0, kJoint, true},
      {"slot 7 in use", 0x0000F000, 7, kJoint, true},
      {"slot index without the in-use bit", 0x00007000, 7, kJoint, false},
      {"empty slot", 0x0000B000, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 p = blank(particle_at(0), pt::kSize);
    for (u32 i = 0; i < 8; ++i) f.set_u32(guest::joint_slots + 4 * i, 0);
    f.set_u32(guest::joint_slots + 4 * c.slot, c.joint);
    f.set_u32(p + pt::flags, c.flags);
    const std::size_t before = f.calls_to(guest::TUL_JObjUnref).size();
    r(3) = p;
    const auto log = f.call(guest::tul_8039D048);
    const auto unrefs = f.calls_to(guest::TUL_JObjUnref);
    if (c.released) {
      ASSERT_EQ(unrefs.size(), before + 1);
      EXPECT_EQ(unrefs.back().arg(3), c.joint);
      // Clearing the slot is the only store allowed outside the stack; the particle's flags keep
      // their value even after a release.
      EXPECT_EQ(stores_outside_stack(log),
                (std::vector<std::string>{fmt::format("{:08X}: 00000000", guest::joint_slots + 4 * c.slot)}));
    } else {
      EXPECT_EQ(unrefs.size(), before);
      EXPECT_TRUE(stores_outside_stack(log).empty());
    }
    EXPECT_EQ(u32_at(p + pt::flags), c.flags);
  }
}

// A value n from 1 to 8 addresses slot n - 1, 0 clears every slot that holds the joint, and 9 is
// out of range.
TEST_F(Lists, SetJointSlotCases) {
  struct Case {
    const char* what;
    u32 n;
    u32 joint;
    u32 slot_before[8];
    u32 slot_after[8];
    std::vector<u32> unrefs;
    u16 ref_after;
  };
  const Case cases[] = {
      {"n = 9 does nothing", 9, kJoint, {}, {}, {}, 5},
      {"n = 3, slot 2 holds J: nothing", 3, kJoint, {0, 0, kJoint}, {0, 0, kJoint}, {}, 5},
      {"n = 3, slot 2 empty: stores J and adds a reference", 3, kJoint, {}, {0, 0, kJoint}, {}, 6},
      {"n = 8, slot 7 holds another: unrefs the new joint",
       8,
       kJoint,
       {0, 0, 0, 0, 0, 0, 0, kJoint2},
       {0, 0, 0, 0, 0, 0, 0, kJoint},
       {kJoint},
       6},
      {"n = 0 releases every slot holding J",
       0,
       kJoint,
       {kJoint2, kJoint, 0, 0, 0, kJoint, 0, kJoint2},
       {kJoint2, 0, 0, 0, 0, 0, 0, kJoint2},
       {kJoint, kJoint},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < 8; ++i) f.set_u32(guest::joint_slots + 4 * i, c.slot_before[i]);
    // The joint's reference count is the 16-bit value at offset 4. TUL_JObjUnref is only logged
    // here and does not lower it, so the n = 0 case still ends at 5 after two unrefs.
    f.set_u16(kJoint + 4, 5);
    const std::size_t before = f.calls().size();
    r(3) = c.n;
    r(4) = c.joint;
    f.call(guest::tul_8039CF4C);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(u32_at(guest::joint_slots + 4 * i), c.slot_after[i]) << i;
    std::vector<u32> unrefs;
    for (std::size_t k = before; k < f.calls().size(); ++k) {
      EXPECT_EQ(f.calls()[k].target, guest::TUL_JObjUnref);
      unrefs.push_back(f.calls()[k].arg(3));
    }
    EXPECT_EQ(unrefs, c.unrefs);
    EXPECT_EQ(u16_at(kJoint + 4), c.ref_after);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8039CF4Cu, 0x8037115Cu), (std::vector<u32>{4, 12, 12}));
}

// With n = 0 the slots are compared with r4, and a joint of 0 equals an empty slot. The seven
// empty ones each get an unref of 0 and a store, while slot 2 keeps its joint.
TEST_F(Lists, ClearingWithNoJointEmptiesOnlyEmptySlots) {
  for (u32 i = 0; i < 8; ++i) f.set_u32(guest::joint_slots + 4 * i, i == 2 ? kJoint : 0);
  r(3) = 0;
  r(4) = 0;
  const auto log = f.call(guest::tul_8039CF4C);
  EXPECT_EQ(f.calls_to(guest::TUL_JObjUnref).size(), 7u);
  for (const auto& c : f.calls_to(guest::TUL_JObjUnref)) EXPECT_EQ(c.arg(3), 0u);
  EXPECT_EQ(stores_outside_stack(log).size(), 7u);
  EXPECT_EQ(u32_at(guest::joint_slots + 8), kJoint);
}

TEST_F(Lists, ReferenceCountReaching0xFFFFAsserts) {
  f.set_u32(guest::joint_slots, 0);
  // Storing into the empty slot 0 adds one reference, which takes 0xFFFE to 0xFFFF. The stubbed
  // assert returns, so the raised count can still be read afterwards.
  f.set_u16(kJoint + 4, 0xFFFE);
  r(3) = 1;
  r(4) = kJoint;
  f.call(guest::tul_8039CF4C);
  const auto asserts = f.calls_to(guest::assert_);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), guest::jobj_header_file);
  EXPECT_EQ(asserts[0].arg(4), 93u);
  EXPECT_EQ(asserts[0].arg(5), guest::refcount_expression);
  EXPECT_EQ(u16_at(kJoint + 4), 0xFFFF);
}

}  // namespace
}  // namespace korv::game::sub39_tests
