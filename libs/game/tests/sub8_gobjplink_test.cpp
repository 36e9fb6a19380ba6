// Entities: creation and its placement modes, freeing with the deferral for
// the entity whose process runs, and moves between lists with their
// processes taken out and queued again in the chain's former order.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_scheduler.h"

namespace korv::game::sub8::sched {
namespace {

constexpr u32 kFile = 0x804084B8;

// The set-up through the ported library initialisation and pools; every
// callee of other scheduler units is a stand-in.
void prepare(Engine& e, u8 p_link_max = 3) {
  e.stub(AddEngineKinds);
  // These stubs only record their calls. Process chains, attached objects and render links
  // therefore stay as a test left them unless CreateGObj, GObjFree or ChangeGObjPri writes them
  // itself.
  for (const u32 a : {RemoveAllProcs, UnqueueProc, RemoveUserData, ReleaseObject, GXUnlink}) e.stub(a);
  // Queueing puts a process back at the head of its entity's chain.
  e.stub(QueueProc, [](rt::Cpu& c) {
    // The process arrives in r3. Its next pointer must take the old head before the entity's head
    // word is overwritten, or the rest of the chain would be lost.
    const u32 proc = c.regs.gpr[3], gobj = rt::read32(c, proc + p::gobj);
    rt::write32(c, proc + p::next_of_gobj, rt::read32(c, gobj + g::procs));
    rt::write32(c, gobj + g::procs, proc);
  });
  // The 4 bounds the priorities of processes, not those of entities; the cases below place
  // entities at 200.
  init(e, p_link_max, 1, 4);
}

// The parameters are ordered by how often the tests vary them. CreateGObj itself takes mode,
// classifier, list, priority and reference.
u32 create(Engine& e, u32 mode, u32 prio, u32 ref = 0, u32 link = 1, u32 classifier = 0x1234) {
  return e.call(CreateGObj, {mode, classifier, link, prio, ref});
}

// Names the entities of a list by their creation index.
std::vector<int> order(Engine& e, const std::vector<u32>& made, u32 link = 1) {
  // Indices make the expected orders independent of pool addresses. An entity that the test did
  // not create shows up as -1.
  std::vector<int> out;
  for (const u32 x : plist(e, link)) {
    const auto it = std::find(made.begin(), made.end(), x);
    out.push_back(it == made.end() ? -1 : int(it - made.begin()));
  }
  return out;
}

TEST(CreateGObj, PlacesByModeInItsList) {
  struct Step {
    u32 mode, prio;
    int ref;  // index of an earlier entity, -1 = 0
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> order;
  };
  // In the second case the list stands at 2, 0, 1 with priorities 3, 5, 5. Mode 1 with priority 5
  // walks from the head, passes the 3 and stops in front of the first 5, giving 2, 3, 0, 1. Modes
  // 2 and 3 go by the reference and ignore the priority, so a list can end up unsorted.
  const Case cases[] = {
      {"mode 0: after the last of equal priority", {{0, 5, -1}, {0, 5, -1}, {0, 3, -1}}, {2, 0, 1}},
      {"mode 1: before the first of equal priority", {{0, 5, -1}, {0, 5, -1}, {0, 3, -1}, {1, 5, -1}}, {2, 3, 0, 1}},
      {"mode 1 with no higher priority goes to the tail", {{0, 1, -1}, {1, 9, -1}}, {0, 1}},
      {"mode 0 below every priority goes to the head", {{0, 4, -1}, {0, 0, -1}}, {1, 0}},
      {"mode 0 between two priorities", {{0, 2, -1}, {0, 8, -1}, {0, 5, -1}}, {0, 2, 1}},
      {"mode 2 with reference 0: the head, whatever the priority", {{0, 1, -1}, {0, 2, -1}, {2, 200, -1}}, {2, 0, 1}},
      {"mode 2 after the tail: the new tail", {{0, 1, -1}, {0, 2, -1}, {2, 0, 1}}, {0, 1, 2}},
      {"mode 2 after the head", {{0, 1, -1}, {0, 2, -1}, {2, 0, 0}}, {0, 2, 1}},
      {"mode 3 before the head: the new head", {{0, 1, -1}, {0, 2, -1}, {3, 9, 0}}, {2, 0, 1}},
      {"mode 3 before the tail", {{0, 1, -1}, {0, 2, -1}, {3, 0, 1}}, {0, 2, 1}},
      {"modes 4 and -1 link nothing", {{0, 1, -1}, {4, 1, -1}, {0xFFFFFFFF, 1, -1}, {0, 2, -1}}, {0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine per case starts with empty lists, so the indices count from 0 again.
    Engine e(kUnits);
    prepare(e);
    std::vector<u32> made;
    for (const Step& s : c.steps) {
      made.push_back(create(e, s.mode, s.prio, s.ref < 0 ? 0 : made[u32(s.ref)]));
      ASSERT_NE(made.back(), 0u);
    }
    EXPECT_EQ(order(e, made), c.order);
    EXPECT_TRUE(plist(e, 0).empty()) << "other lists stay empty";
  }
}

TEST(CreateGObj, EachPlacementLinksFromASiteOfItsOwn) {
  Engine e(kUnits);
  prepare(e);
  const u32 a = create(e, 0, 5);
  // The stub goes in after a is linked. Later creations reach the call but are not linked, so each
  // of the three searches sees a list holding just a, at priority 5.
  e.stub(PReorder);  // from here on the list keeps only a
  const u32 below = create(e, 0, 3), before = create(e, 1, 3), past = create(e, 1, 9);
  EXPECT_EQ(e.calls_to(PReorder, 2), (std::vector<std::vector<u32>>{{below, 0}, {before, 0}, {past, a}}))
      << "mode 0 walked off the head; mode 1 before a, its previous being none; mode 1 past every priority: the tail";
  // The first two calls pass the same predecessor, 0, so their arguments cannot tell the two paths
  // apart. The call sites can.
  EXPECT_EQ(e.sites(CreateGObj, PReorder), (std::vector<u32>{0, 1, 2}));
}

TEST(CreateGObj, InitialisesTheEntityFieldByField) {
  Engine e(kUnits);
  prepare(e);
  // A pool object full of old bytes: what creation leaves alone keeps them.
  const u32 obj = 0x80520000;
  e.fill(obj, 0x38, 0xA5);
  // The stub hands out obj in place of a pool object, which gives the entity a known address and
  // known old contents.
  e.stub(fn::TUL_ObjAlloc, [obj](rt::Cpu& c) { c.regs.gpr[3] = obj; });
  // Arguments are cut to the width of their fields: the classifier 0x7ABCD to ABCD, the list 0x102
  // to 02 and the priority 0x1F7 to F7.
  const std::vector<std::string> stores = e.stores(CreateGObj, {4, 0x7ABCD, 0x102, 0x1F7, 0});
  EXPECT_EQ(e.cpu().regs.gpr[3], obj);
  std::vector<std::string> own;
  for (const std::string& s : stores)
    if (s.compare(0, 4, "8052") == 0) own.push_back(s);
  // The sequence is compared as well as the values, for instance +0x14 before +0x10 and +0x24
  // before +0x20. The bytes at +6 and +7 are the object and user data kinds, which start at 0xFF
  // for none.
  EXPECT_EQ(own, (std::vector<std::string>{"80520000: ABCD", "80520002: 02", "80520003: FF", "80520004: F7",
                                           "80520005: 00", "80520006: FF", "80520007: FF", "80520014: 00000000",
                                           "80520010: 00000000", "80520018: 00000000", "8052001C: 00000000",
                                           "80520024: 00000000", "80520020: 00000000", "80520028: 00000000",
                                           "8052002C: 00000000", "80520030: 00000000"}))
      << "mode 4 links nothing; p_next, p_prev and +0x34 keep the pool's bytes";
  EXPECT_EQ(e.r32(obj + 0x34), 0xA5A5A5A5u);
  EXPECT_EQ(e.calls_to(fn::TUL_ObjAlloc, 1), (std::vector<std::vector<u32>>{{gobj_alloc_data}}));
}

TEST(CreateGObj, ChecksTheLowByteOfTheLinkAndAnswersZeroForAnEmptyPool) {
  Engine e(kUnits);
  prepare(e, 3);
  // With p_link_max 3 the lists are 0 to 3, so 4 is refused. The check comes before the
  // allocation, so no pool object is taken.
  EXPECT_EQ(e.stop_of(CreateGObj, {0, 1, 4, 0, 0}), assert_text(kFile, 168, 0x804084C4));
  EXPECT_TRUE(e.calls_to(fn::TUL_ObjAlloc, 1).empty());
  // 0x103 passes the check because only its low byte, 3, is tested and stored.
  const u32 g = create(e, 0, 0, 0, 0x103);
  ASSERT_NE(g, 0u);
  EXPECT_EQ(e.r8(g + g::p_link), 3);
  EXPECT_EQ(plist(e, 3), std::vector<u32>{g});

  // An answer of 0 stands for an exhausted pool. CreateGObj must return 0 before it writes any
  // field, since a store through the null pointer would go to low memory.
  e.answer(fn::TUL_ObjAlloc, 0);
  EXPECT_TRUE(e.stores(CreateGObj, {0, 1, 3, 0, 0}).size() <= 8u) << "no store beyond its frame's";
  EXPECT_EQ(e.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(plist(e, 3), std::vector<u32>{g});
}

TEST(CreateGObj, ModeThreeReadsTheNullReferencesPreviousLink) {
  Engine e(kUnits);
  prepare(e);
  // In mode 3 the predecessor is read from the reference itself, at offset 0xC. The reference must
  // therefore be a real entity, unlike in mode 2, where 0 means the head.
  EXPECT_EQ(e.stop_of(CreateGObj, {3, 1, 1, 0, 0}), "unmapped read of 4 bytes at 0x0000000C");
}

TEST(GObj_Create, PassesModeZeroAndTheTruncatedArguments) {
  Engine e(kUnits);
  prepare(e);
  e.answer(CreateGObj, 0x80531230);
  // The arguments are cut before they are passed on: 0xFFFF8001 to 0x8001, 0x1234502 to 0x02 and
  // 0xABC to 0xBC. Mode and reference are filled in as 0.
  EXPECT_EQ(e.call(GObj_Create, {0xFFFF8001, 0x1234502, 0xABC}), 0x80531230u);
  EXPECT_EQ(e.calls_to(CreateGObj, 5), (std::vector<std::vector<u32>>{{0, 0x8001, 0x02, 0xBC, 0}}));
}

TEST(GObjPReorder, LinksAfterAnEntityOrAtTheHead) {
  Engine e(kUnits);
  prepare(e);
  // Mode 4 gives g its list number without linking it, which is the state PReorder needs: it finds
  // the list through the entity's own field. It does not look at priorities, so g with 7 ends up
  // in front of b with 2.
  const u32 a = create(e, 0, 1), b = create(e, 0, 2), g = create(e, 4, 7);
  e.call(PReorder, {g, a});
  EXPECT_EQ(plist(e, 1), (std::vector<u32>{a, g, b}));
  const u32 h = create(e, 4, 0), t = create(e, 4, 0);
  e.call(PReorder, {h, 0});
  e.call(PReorder, {t, b});
  EXPECT_EQ(plist(e, 1), (std::vector<u32>{h, a, g, b, t}));
}

TEST(TUL_GObjFree, TakesTheEntityOutOfEverythingInOrder) {
  for (const bool rendered : {false, true}) {
    SCOPED_TRACE(rendered ? "in a render list" : "in no render list");
    Engine e(kUnits);
    prepare(e);
    const u32 a = create(e, 0, 1), g = create(e, 0, 2), b = create(e, 0, 3);
    // A new entity is in no render list. Since GXUnlink is a stub, writing a list number into the
    // field is enough to make GObjFree call it, without real render links.
    if (rendered) e.w8(g + g::gx_link, 0);
    // The pool's free comes last: it sees the entity already unlinked.
    e.stub(fn::TUL_ObjFree, [a, b](rt::Cpu& c) {
      EXPECT_EQ(rt::read32(c, a + g::p_next), b);
      EXPECT_EQ(rt::read32(c, b + g::p_prev), a);
    });
    e.mark();
    e.call(GObjFree, {g});
    // User data and object go first, then the processes, then the render link if there is one. The
    // pool gets the entity back last, because the steps before it still read its fields.
    std::vector<u32> expected{RemoveUserData, ReleaseObject, RemoveAllProcs};
    if (rendered) expected.push_back(GXUnlink);
    expected.push_back(fn::TUL_ObjFree);
    EXPECT_EQ(e.order({RemoveUserData, ReleaseObject, RemoveAllProcs, GXUnlink, fn::TUL_ObjFree}), expected);
    EXPECT_EQ(e.calls_to(fn::TUL_ObjFree, 2), (std::vector<std::vector<u32>>{{gobj_alloc_data, g}}));
    for (const u32 f : {RemoveUserData, ReleaseObject, RemoveAllProcs})
      EXPECT_EQ(e.calls_to(f, 1), (std::vector<std::vector<u32>>{{g}}));
    EXPECT_EQ(plist(e, 1), (std::vector<u32>{a, b}));
    EXPECT_EQ(e.r32(g + g::p_next), b) << "its own links keep their values";
    EXPECT_EQ(e.r32(g + g::p_prev), a);
  }
}

TEST(TUL_GObjFree, TheOnlyEntityLeavesAnEmptyList) {
  Engine e(kUnits);
  prepare(e);
  // The entity is head and tail at once, so freeing it must clear both table words.
  const u32 g = create(e, 0, 1);
  e.call(GObjFree, {g});
  EXPECT_EQ(table_word(e, PHeads, 1), 0u);
  EXPECT_EQ(table_word(e, PTails, 1), 0u);
}

TEST(TUL_GObjFree, OfTheRunningEntityOnlyRecordsTheRequest) {
  struct Case {
    u8 flags_before;
    bool current;
    u8 flags_after;
    bool freed;
  };
  // Bit 0x40 records a free request and is added to what is already there, so 0x10 becomes 0x50.
  // Bit 0x80 is set while requests are being applied; then even the running entity is freed at
  // once. If another entity runs, nothing is deferred.
  for (const Case c : {Case{0x00, true, 0x40, false}, Case{0x10, true, 0x50, false}, Case{0x80, true, 0x80, true},
                       Case{0x00, false, 0x00, true}}) {
    SCOPED_TRACE(fmt::format("flags {:02X}, {}", c.flags_before, c.current ? "running" : "another entity runs"));
    Engine e(kUnits);
    prepare(e);
    const u32 g = create(e, 0, 1), other = create(e, 0, 1);
    e.w8(Delayed, c.flags_before);
    // The entity in CurrentGObj decides the deferral: freeing it at once would pull it away from
    // under its own running process.
    e.w32(CurrentGObj, c.current ? g : other);
    e.call(GObjFree, {g});
    EXPECT_EQ(e.r8(Delayed), c.flags_after);
    EXPECT_EQ(e.calls_to(RemoveUserData, 1).size(), c.freed ? 1u : 0u);
    // A deferred free leaves the list untouched, so g is still in front of the other entity.
    const std::vector<u32> left = c.freed ? std::vector<u32>{other} : std::vector<u32>{g, other};
    EXPECT_EQ(plist(e, 1), left);
  }
}

TEST(TUL_GObjFree, AssertsOnANullEntity) {
  Engine e(kUnits);
  prepare(e);
  EXPECT_EQ(e.stop_of(GObjFree, {0}), assert_text(kFile, 369, 0x804D6068));
}

// Three processes P1 -> P2 -> P3 on an entity (records of our own).
std::vector<u32> give_procs(Engine& e, u32 gobj, const std::vector<u8>& phases) {
  std::vector<u32> procs;
  // Records lie 0x20 bytes apart and take bits 8 to 15 of the entity's address. Entities within
  // the same 256 bytes would share records, so a test should use this for one entity only.
  for (u32 i = 0; i < phases.size(); ++i) procs.push_back(0x80540000 + 0x20 * i + (gobj & 0xFF00));
  for (u32 i = 0; i < procs.size(); ++i) {
    e.w32(procs[i] + p::next_of_gobj, i + 1 < procs.size() ? procs[i + 1] : 0);
    e.w32(procs[i] + p::gobj, gobj);
    // Bits 4 and 5 hold the process's phase and the others are set to 0x8F, so phase 2 gives 0xAF.
    // The fixed bits let a test see whether an update touches more than the phase.
    e.w8(procs[i] + p::flags, u8(0x8F | (phases[i] << 4)));
  }
  e.w32(gobj + g::procs, procs.empty() ? 0 : procs[0]);
  return procs;
}

TEST(ChangeGObjPri, MovesTheEntityAndRequeuesItsProcessesInTheirOrder) {
  Engine e(kUnits);
  prepare(e);
  // The target list 2 holds priorities 1 and 6, so the new priority 4 has to land between a and b.
  // The entity's old priority, 3, would give the same place, which is why the field is checked
  // too.
  const u32 a = create(e, 0, 1, 0, 2), b = create(e, 0, 6, 0, 2), g = create(e, 0, 3, 0, 1);
  const std::vector<u32> procs = give_procs(e, g, {3, 3, 3});
  e.call(ChangeGObjPri, {0, g, 2, 4, 0});
  EXPECT_EQ(plist(e, 1), std::vector<u32>{});
  EXPECT_EQ(plist(e, 2), (std::vector<u32>{a, g, b}));
  EXPECT_EQ(e.r8(g + g::p_priority), 4);
  EXPECT_EQ(e.calls_to(UnqueueProc, 1), (std::vector<std::vector<u32>>{{procs[0]}, {procs[1]}, {procs[2]}}));
  // Processes are taken out from front to back and queued from back to front. Queueing puts each
  // one at the head of the chain, so 3, 2, 1 builds the chain 1, 2, 3 again; queueing in chain
  // order would reverse it.
  EXPECT_EQ(e.calls_to(QueueProc, 1), (std::vector<std::vector<u32>>{{procs[2]}, {procs[1]}, {procs[0]}}));
  EXPECT_EQ(chain(e, g), procs) << "the chain ends in its former order";
}

TEST(ChangeGObjPri, EachPlacementLinksFromASiteOfItsOwn) {
  Engine e(kUnits);
  prepare(e);
  const u32 a = create(e, 0, 5, 0, 2);
  const u32 below = create(e, 0, 1), before = create(e, 0, 2), past = create(e, 0, 3);
  // PReorder is stubbed only after the four entities are linked. The moved ones leave list 1 but
  // never arrive in list 2, so each search there meets just a, at priority 5.
  e.stub(PReorder);  // from here on list 2 keeps only a
  e.call(ChangeGObjPri, {0, below, 2, 3, 0});
  e.call(ChangeGObjPri, {1, before, 2, 3, 0});
  e.call(ChangeGObjPri, {1, past, 2, 9, 0});
  EXPECT_EQ(e.calls_to(PReorder, 2), (std::vector<std::vector<u32>>{{below, 0}, {before, 0}, {past, a}}))
      << "mode 0 walked off the head; mode 1 before a, its previous being none; mode 1 past every priority: the tail";
  // Two of the three calls carry the predecessor 0, so the call sites are what shows that each
  // placement took its own path.
  EXPECT_EQ(e.sites(ChangeGObjPri, PReorder), (std::vector<u32>{0, 1, 2}));
}

TEST(ChangeGObjPri, PlacesByModeInTheNewList) {
  struct Case {
    u32 mode;
    u32 prio;
    int ref;                 // index among a, b, c in list 2; -1 = 0
    std::vector<int> order;  // of a, b, c = 0, 1, 2 and the moved entity = 3
  };
  // List 2 holds priorities 1, 5 and 7. A move with priority 5 lands behind b in mode 0 and in
  // front of b in mode 1. Modes 2 and 3 place the entity by the reference alone, and modes 4 and
  // -1 leave it in no list.
  const Case cases[] = {{0, 5, -1, {0, 1, 3, 2}},      {1, 5, -1, {0, 3, 1, 2}}, {0, 9, -1, {0, 1, 2, 3}},
                        {1, 0, -1, {3, 0, 1, 2}},      {2, 9, -1, {3, 0, 1, 2}}, {2, 0, 2, {0, 1, 2, 3}},
                        {3, 0, 0, {3, 0, 1, 2}},       {3, 9, 2, {0, 1, 3, 2}},  {4, 5, -1, {0, 1, 2}},
                        {0xFFFFFFFF, 5, -1, {0, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("mode {} priority {}", i32(c.mode), c.prio));
    Engine e(kUnits);
    prepare(e);
    std::vector<u32> made{create(e, 0, 1, 0, 2), create(e, 0, 5, 0, 2), create(e, 0, 7, 0, 2)};
    // The entity starts in list 0, so the later check that list 0 is empty shows that it is taken
    // out even by the modes that do not link it again.
    made.push_back(create(e, 0, 3, 0, 0));
    e.call(ChangeGObjPri, {c.mode, made[3], 2, c.prio, c.ref < 0 ? 0 : made[u32(c.ref)]});
    EXPECT_EQ(order(e, made, 2), c.order);
    EXPECT_TRUE(plist(e, 0).empty());
    // The list number is stored whatever the mode, so after modes 4 and -1 the field says 2
    // although list 2 does not contain the entity.
    EXPECT_EQ(e.r8(made[3] + g::p_link), 2);
  }
}

TEST(ChangeGObjPri, MarksProcessesLeftTwoFramesBehindAsRunInThePreviousFrame) {
  // Run phase Y gives (U, S) = (1, 2), (2, 0), (0, 1): a process at U is set to S.
  struct Case {
    u32 phase;
    std::vector<u8> before, after;
  };
  // In phase 0 the pair is (1, 2), so 0, 1, 2, 3 becomes 0, 2, 2, 3. Phase 1 turns 2 into 0 and
  // phase 2 turns 0 into 1. The value 3 is left alone in each case.
  for (const Case& c : {Case{0, {0, 1, 2, 3}, {0, 2, 2, 3}}, Case{1, {0, 1, 2, 3}, {0, 1, 0, 3}},
                        Case{2, {0, 1, 2, 3}, {1, 1, 2, 3}}}) {
    SCOPED_TRACE(fmt::format("run phase {}", c.phase));
    Engine e(kUnits);
    prepare(e);
    const u32 g = create(e, 0, 3, 0, 1);
    const std::vector<u32> procs = give_procs(e, g, c.before);
    e.w32(RunPhase, c.phase);
    // List and priority stay the same, yet the processes are still taken out and queued again, and
    // the marking happens along the way.
    e.call(ChangeGObjPri, {0, g, 1, 3, 0});
    for (u32 i = 0; i < procs.size(); ++i) {
      EXPECT_EQ((e.r8(procs[i] + p::flags) >> 4) & 3, c.after[i]) << "process " << i;
      // The mask 0xCF leaves out bits 4 and 5, the phase, and keeps the rest.
      EXPECT_EQ(e.r8(procs[i] + p::flags) & 0xCF, 0x8F) << "the other flag bits stay";
    }
  }
}

TEST(ChangeGObjPri, OfTheRunningEntityRecordsTheLastRequest) {
  Engine e(kUnits);
  prepare(e);
  const u32 g = create(e, 0, 3, 0, 1), r1 = create(e, 0, 1, 0, 2), r2 = create(e, 0, 2, 0, 2);
  e.w32(CurrentGObj, g);
  // A pending free request must survive the move request: 0x10 is added to 0x40, which makes 0x50.
  e.w8(Delayed, 0x40);
  e.call(ChangeGObjPri, {2, g, 2, 7, r1});
  // There is room for one move request, so the second replaces the first completely: mode at +4,
  // list at +8, priority at +9 and reference at +12. The list 0x103 and the priority 0x109 are
  // stored as 3 and 9.
  e.call(ChangeGObjPri, {3, g, 0x103, 0x109, r2});
  EXPECT_EQ(e.r8(Delayed), 0x50);
  EXPECT_EQ(e.r32(Delayed + 4), 3u);
  EXPECT_EQ(e.r8(Delayed + 8), 3);
  EXPECT_EQ(e.r8(Delayed + 9), 9);
  EXPECT_EQ(e.r32(Delayed + 12), r2);
  EXPECT_EQ(plist(e, 1), std::vector<u32>{g}) << "nothing moved";
  EXPECT_TRUE(e.calls_to(UnqueueProc, 1).empty());
  // The list number is checked before the deferral, so a bad one stops here even for the running
  // entity instead of being recorded for later.
  EXPECT_EQ(e.stop_of(ChangeGObjPri, {0, g, 4, 0, 0}), assert_text(kFile, 419, 0x804084C4));
}

TEST(ChangeGObjPri, WhileApplyingMovesAtOnce) {
  Engine e(kUnits);
  prepare(e);
  const u32 g = create(e, 0, 3, 0, 1);
  e.w32(CurrentGObj, g);
  // Bit 0x80 overrides the deferral. Without it a recorded request for the running entity would
  // only be recorded again when it is applied.
  e.w8(Delayed, 0x80);
  e.call(ChangeGObjPri, {0, g, 2, 7, 0});
  EXPECT_EQ(plist(e, 2), std::vector<u32>{g});
  // The flag keeps its value: the move neither records a request nor ends the applying state.
  EXPECT_EQ(e.r8(Delayed), 0x80);
}

}  // namespace
}  // namespace korv::game::sub8::sched
