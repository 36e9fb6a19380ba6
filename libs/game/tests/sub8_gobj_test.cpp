// The frame runner: every process by priority list and entity order, the
// skip mask, disabled, paused and already-run processes, the requests a
// process makes on itself applied after it returns, the per-entity flag
// functions, and the render walks of the ordinary and the last render lists.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "sub8_scheduler.h"

namespace korv::game::sub8::sched {
namespace {

constexpr u32 kCallbacks = 0x80600000;  // process callback i at kCallbacks + 16 i
constexpr u32 kRender = 0x80610000;     // render callback i at kRender + 16 i

// 64-bit shifts of the guest runtime, r3:r4 by r5.
void shifts(Engine& e) {
  // r3 is the high word and r4 the low one: 1 shifted by 35 gives r3 = 8 and r4 = 0. Masking the
  // count with 63 keeps the host shift defined.
  e.stub(os::shl2i, [](rt::Cpu& c) {
    const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
    c.regs.gpr[3] = u32(v >> 32);
    c.regs.gpr[4] = u32(v);
  });
  e.stub(os::shr2u, [](rt::Cpu& c) {
    const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> (c.regs.gpr[5] & 63);
    c.regs.gpr[3] = u32(v >> 32);
    c.regs.gpr[4] = u32(v);
  });
}

struct World {
  Engine e{kUnits};
  std::vector<u32> procs;          // by index
  std::map<u32, u32> callback_of;  // callback address -> process index
  std::vector<u32> ran;            // process indexes in the order their callbacks ran

  explicit World(u8 p_link_max = 3, u32 skip_mask = 0) {
    e.stub(AddEngineKinds);
    shifts(e);
    init(e, p_link_max, 2, 4, skip_mask);
  }
  u32 entity(u32 link, u32 prio) { return e.call(CreateGObj, {0, 0, link, prio, 0}); }
  // A process whose callback records its run and then does `body`.
  u32 proc(u32 gobj, u32 prio, std::function<void(rt::Cpu&)> body = nullptr) {
    // The callback takes its index before the process exists, and push_back must then land on that
    // same index. A test that calls callback() directly has to size and fill procs itself.
    const u32 cb = callback(gobj, body);
    procs.push_back(e.call(SetupProc, {gobj, cb, prio}));
    return procs.back();
  }
  // The callback of the next process, set up later.
  u32 callback(u32 gobj, std::function<void(rt::Cpu&)> body = nullptr) {
    const u32 index = u32(callbacks++);
    const u32 cb = kCallbacks + 16 * index;
    e.stub(cb, [this, index, gobj, body](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], gobj) << "r3 of process " << index;
      EXPECT_EQ(rt::read32(c, CurrentGObj), gobj);
      EXPECT_EQ(rt::read32(c, CurrentProc), procs[index]);
      ran.push_back(index);
      if (body) body(c);
    });
    return cb;
  }
  std::size_t callbacks = 0;
  std::vector<u32> frame() {
    // Cleared first, so the result covers this frame alone.
    ran.clear();
    e.call(RunProcs);
    return ran;
  }
  // Bits 4 and 5 of the flags hold the phase in which the process was last marked as run; flags of
  // 0x20 give phase 2.
  u8 phase(u32 index) { return (e.r8(procs[index] + p::flags) >> 4) & 3; }
};

TEST(TUL_GObj_RunProcs, RunsPriorityListsInOrderAndEachFromHeadToTail) {
  World w;
  const u32 a = w.entity(0, 1), b = w.entity(0, 2), c = w.entity(2, 0);
  w.proc(c, 0);  // 0
  w.proc(b, 1);  // 1
  w.proc(a, 1);  // 2
  w.proc(a, 0);  // 3
  w.proc(c, 4);  // 4
  w.proc(b, 0);  // 5
  // Within one priority the order follows the entities, not creation: list 0 holds a's 3, b's 5
  // and c's 0, then list 1 holds a's 2 and b's 1, and list 4 ends with 4.
  EXPECT_EQ(w.frame(), (std::vector<u32>{3, 5, 0, 2, 1, 4}));
  EXPECT_EQ(w.e.r32(RunPhase), 1u);
  EXPECT_EQ(w.e.r32(CurrentGObj), 0u);
  EXPECT_EQ(w.e.r32(CurrentProc), 0u);
  EXPECT_EQ(w.e.r32(CurrentSLink), 4u) << "the last list walked";
  // A process counts as already run while its phase bits equal RunPhase. Moving to the next phase
  // thus makes every process due again without clearing marks, which is why the following frames
  // again run six.
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(w.phase(i), 1) << "process " << i;
  EXPECT_EQ(w.frame().size(), 6u);
  EXPECT_EQ(w.e.r32(RunPhase), 2u);
  EXPECT_EQ(w.frame().size(), 6u);
  EXPECT_EQ(w.e.r32(RunPhase), 0u) << "the phase counts 0, 1, 2";
}

TEST(TUL_GObj_RunProcs, CallsTheCallbackWithItsLowBitsCleared) {
  World w;
  const u32 a = w.entity(0, 1);
  w.proc(a, 0);
  w.e.w32(w.procs[0] + p::callback, kCallbacks + 3);
  EXPECT_EQ(w.frame(), std::vector<u32>{0});
}

TEST(TUL_GObj_RunProcs, SkipsMaskedDisabledPausedAndAlreadyRunProcessesButMarksThem) {
  constexpr u32 kMask = 0x80479D80;
  // The link limit is raised to 40 so that an entity can sit on link 35, whose bit falls in the
  // upper half of the 64-bit mask.
  World w(40, kMask);
  const u32 in3 = w.entity(3, 0), in35 = w.entity(35, 0), plain = w.entity(1, 0);
  w.proc(in3, 0);                  // 0
  w.proc(in35, 0);                 // 1
  w.proc(plain, 1);                // 2: disabled
  w.proc(plain, 2);                // 3: paused
  w.proc(plain, 3);                // 4
  // The mask is stored high word first: bit 35 is bit 3 of the first word, bit 3 is bit 3 of the
  // second.
  w.e.w32(kMask, 0x00000008);      // bit 35
  w.e.w32(kMask + 4, 0x00000008);  // bit 3
  w.e.w8(w.procs[2] + p::flags, w.e.r8(w.procs[2] + p::flags) | 0x80);
  w.e.w8(w.procs[3] + p::flags, w.e.r8(w.procs[3] + p::flags) | 0x40);
  EXPECT_EQ(w.frame(), std::vector<u32>{4});
  // Skipped processes carry the mark of this phase as well, so being queued again later in the
  // same frame would not make them run.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(w.phase(i), 1) << "process " << i;
  w.e.w32(kMask, 0);
  EXPECT_EQ(w.frame(), (std::vector<u32>{1, 4})) << "bit 35 clear, bit 3 still set";
  w.e.w32(kMask + 4, 0);
  w.e.call(EnableProcs, {plain});
  w.e.call(UnpauseProcs, {plain});
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 1, 2, 3, 4}));
}

TEST(TUL_GObj_RunProcs, ReadsTheSkipMaskOncePerFrame) {
  constexpr u32 kMask = 0x80479D80;
  World w(3, kMask);
  const u32 a = w.entity(0, 0), b = w.entity(1, 0);
  w.proc(a, 0, [&w](rt::Cpu&) { w.e.w32(kMask + 4, 2); });  // masks link 1, too late for this frame
  w.proc(b, 1);
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 1}));
  // The mask written in the first frame is in force from the start of this one, so b's process on
  // link 1 is skipped.
  EXPECT_EQ(w.frame(), (std::vector<u32>{0}));
}

TEST(TUL_GObj_FlagFunctions, SetAndClearTheFlagsOfEveryProcessOfOneEntity) {
  World w;
  const u32 a = w.entity(0, 0), b = w.entity(0, 1);
  w.proc(a, 0);
  w.proc(a, 1);
  w.proc(b, 2);
  auto flags = [&w](u32 i) { return w.e.r8(w.procs[i] + p::flags); };
  const u8 before = flags(0);
  w.e.call(DisableProcs, {a});
  EXPECT_EQ(flags(0), before | 0x80);
  EXPECT_EQ(flags(1), before | 0x80);
  EXPECT_EQ(flags(2), before);
  // Pausing process 0 by hand shows that EnableProcs clears 0x80 and leaves 0x40 alone, and that
  // UnpauseProcs then clears 0x40.
  w.e.w8(w.procs[0] + p::flags, flags(0) | 0x40);
  w.e.call(EnableProcs, {a});
  EXPECT_EQ(flags(0), before | 0x40);
  EXPECT_EQ(flags(1), before);
  w.e.call(UnpauseProcs, {a});
  EXPECT_EQ(flags(0), before);
  w.e.w32(RunPhase, 6);  // only its low two bits are taken
  w.e.call(MarkProcsRun, {a});
  // 0xCF drops the two phase bits and keeps the rest; 6 & 3 is 2, which shifted left by 4 gives
  // 0x20.
  EXPECT_EQ(flags(0), (before & 0xCF) | 0x20);
  EXPECT_EQ(flags(1), (before & 0xCF) | 0x20);
  EXPECT_EQ(flags(2), before);
}

TEST(TUL_GObj_RunProcs, AProcessMarkingAnotherEntitySkipsItUntilTheNextFrame) {
  World w;
  const u32 a = w.entity(0, 0), b = w.entity(0, 1);
  // MarkProcsRun writes the current phase into both processes of b, so the walk takes them as done
  // when it reaches lists 1 and 2.
  w.proc(a, 0, [&w, b](rt::Cpu& c) { call_from_stub(c, MarkProcsRun, {b}); });
  w.proc(b, 1);
  w.proc(b, 2);
  EXPECT_EQ(w.frame(), std::vector<u32>{0});
  // Replaces the callback of process 0 with one that marks nothing; otherwise b would be marked
  // again and skipped in this frame too.
  w.e.stub(kCallbacks, [&w](rt::Cpu&) { w.ran.push_back(0); });
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 1, 2}));
}

TEST(TUL_GObj_RunProcs, AppliesAFreeOfTheOwnEntityAfterTheCallbackAndGoesOnWithASurvivor) {
  World w;
  const u32 a = w.entity(0, 0), b = w.entity(0, 1);
  w.proc(a, 0, [&w, a](rt::Cpu& c) {
    call_from_stub(c, GObjFree, {a});
    // During the callback the free is just a pending request in the first byte of Delayed; the
    // lists change once the callback has returned.
    EXPECT_EQ(rt::read8(c, Delayed), kFreePending);
    EXPECT_EQ(plist(w.e, 0).size(), 2u) << "still intact while the callback runs";
  });
  w.proc(a, 0);  // 1: next in the walk, freed with its entity
  w.proc(b, 0);  // 2
  // Process 1 was the successor of 0 and disappears together with a, so the walk has to find its
  // way to 2 without stepping through a freed process.
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 2}));
  EXPECT_EQ(plist(w.e, 0), std::vector<u32>{b});
  EXPECT_EQ(proc_list(w.e, 0), std::vector<u32>{w.procs[2]});
  // Reads the whole word, so the request byte and the three after it must be zero again.
  EXPECT_EQ(w.e.r32(Delayed), 0u);
  EXPECT_EQ(w.e.r32(CurrentGObj), 0u);
}

TEST(TUL_GObj_RunProcs, RemovesAProcessThatRemovedItselfAfterItReturns) {
  World w;
  const u32 a = w.entity(0, 0);
  w.proc(a, 0);
  w.proc(a, 0, [&w](rt::Cpu& c) {
    call_from_stub(c, RemoveProc, {w.procs[1]});
    // The removal waits as well: all three processes are still linked here, and the walk can go on
    // to process 2.
    EXPECT_EQ(proc_list(w.e, 0).size(), 3u);
  });
  w.proc(a, 0);
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(proc_list(w.e, 0), (std::vector<u32>{w.procs[0], w.procs[2]}));
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 2}));
}

TEST(TUL_GObj_RunProcs, AFreeAndAMoveOfTheOwnEntityFreeIt) {
  World w;
  const u32 a = w.entity(0, 0), b = w.entity(1, 0);
  w.proc(a, 0, [a](rt::Cpu& c) {
    // Both requests are pending when the callback returns. The free takes precedence, so a must
    // turn up neither on its old link 0 nor on link 2.
    call_from_stub(c, ChangeGObjPri, {0, a, 2, 0, 0});
    call_from_stub(c, GObjFree, {a});
  });
  w.proc(b, 1);
  w.e.mark();
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 1}));
  EXPECT_TRUE(plist(w.e, 0).empty());
  EXPECT_TRUE(plist(w.e, 2).empty()) << "freed, not moved";
  EXPECT_EQ(w.e.r32(Delayed), 0u);
}

TEST(TUL_GObj_RunProcs, AppliesAMoveAndRunsNoProcessTwice) {
  World w;
  const u32 a = w.entity(0, 0), b = w.entity(1, 0), c = w.entity(3, 0);
  // a moves behind c: its processes are queued again later in the walk.
  w.proc(a, 0, [a](rt::Cpu& cpu) { call_from_stub(cpu, ChangeGObjPri, {0, a, 3, 5, 0}); });
  w.proc(a, 0);
  w.proc(b, 0);
  w.proc(c, 0);
  // 1 was queued again behind 3 and runs there; 0, already run, is passed by.
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 2, 3, 1}));
  EXPECT_EQ(plist(w.e, 3), (std::vector<u32>{c, a}));
  // The move carries a's processes behind c's and keeps their order among themselves. The next
  // frame follows this list from its head, so 0 and 1 now run last.
  EXPECT_EQ(proc_list(w.e, 0), (std::vector<u32>{w.procs[2], w.procs[3], w.procs[0], w.procs[1]}));
  EXPECT_EQ(w.frame(), (std::vector<u32>{2, 3, 0, 1}));
}

TEST(TUL_GObj_RunProcs, RunsAProcessCreatedAheadOfTheWalkInTheSameFrame) {
  World w;
  const u32 a = w.entity(0, 0), b = w.entity(1, 0);
  // The callbacks compare CurrentProc with procs[index], so the slots exist up front and are
  // filled by hand as each process is created.
  w.procs.resize(3);
  bool made = false;
  const u32 cb0 = w.callback(b, [&](rt::Cpu& c) {
    // Process 0 runs again in the second frame and must not create the pair a second time.
    if (made) return;
    made = true;
    call_from_stub(c, SetupProc, {a, kCallbacks + 16, 2});  // 1: priority 2, not yet walked
    // call_from_stub leaves the new process in r3. It has to be stored before the walk reaches
    // list 2, where callback 1 checks it.
    w.procs[1] = c.regs.gpr[3];
    call_from_stub(c, SetupProc, {a, kCallbacks + 32, 0});  // 2: priority 0, already walked
    w.procs[2] = c.regs.gpr[3];
  });
  // These two calls reserve indexes 1 and 2, whose addresses kCallbacks + 16 and + 32 are used in
  // the body above, with a as the entity expected in r3.
  w.callback(a);
  w.callback(a);
  w.procs[0] = w.e.call(SetupProc, {b, cb0, 1});
  EXPECT_EQ(w.frame(), (std::vector<u32>{0, 1}));
  // Process 2 missed the first frame because list 0 had already been walked; now it comes first.
  EXPECT_EQ(w.frame(), (std::vector<u32>{2, 0, 1}));
}

TEST(TUL_GObj_80390EB8, ReadsTheWordOfThePassWithoutBound) {
  Engine e(kUnits);
  // Each word differs in its last digit, so a wrong index shows: pass 3 must answer 0x11110003.
  for (u32 i = 0; i < 6; ++i) e.w32(PassTable + 4 * i, 0x11110000 + i);
  for (u32 pass = 0; pass < 6; ++pass) EXPECT_EQ(e.call(PassFlags, {pass}), 0x11110000 + pass);
}

// Adds entities with render callbacks that log their r3 and r4. The position in the render list
// comes from the link and priority given to SetupGXLink; the entity itself sits on link 0 with
// priority 0. Each drawable needs its own index, since the index picks the callback address.
struct DrawWorld : World {
  std::vector<std::pair<u32, u32>> drawn;  // (entity, pass)
  DrawWorld() : World(3, 0) {}
  u32 drawable(u32 link, u32 prio, u32 index, std::function<void(rt::Cpu&)> body = nullptr) {
    const u32 g = entity(0, 0);
    const u32 cb = kRender + 16 * index;
    e.stub(cb, [this, body](rt::Cpu& c) {
      drawn.emplace_back(c.regs.gpr[3], c.regs.gpr[4]);
      if (body) body(c);
    });
    e.call(SetupGXLink, {g, cb, link, prio});
    return g;
  }
};

TEST(TUL_GObj_80390ED0, DrawsTheSelectedListsPassByPass) {
  DrawWorld w;
  const u32 l0a = w.drawable(0, 0, 0), l0b = w.drawable(0, 1, 1), l1 = w.drawable(1, 0, 2), l2 = w.drawable(2, 0, 3);
  const u32 silent = w.drawable(2, 5, 4);
  // With a render callback of 0 the entity stays in list 2 but must be passed over.
  w.e.w32(silent + g::render_cb, 0);
  const u32 camera = w.entity(0, 0);
  w.e.w32(camera + g::gx_link_mask, 0);
  w.e.w32(camera + g::gx_link_mask + 4, 0b101);  // lists 0 and 2
  w.e.w32(DrawingGObj, 0x8077AA00);
  // Takes the place of l0a's callback, still logging the draw, and adds the check that DrawingGObj
  // names the entity being drawn.
  w.e.stub(kRender, [&w](rt::Cpu& c) {
    w.drawn.emplace_back(c.regs.gpr[3], c.regs.gpr[4]);
    EXPECT_EQ(rt::read32(c, DrawingGObj), c.regs.gpr[3]);
  });
  // The second argument is a set of passes: 5 is 0b101, so passes 0 and 2 run, and each goes
  // through lists 0 and 2 in full before the next pass starts.
  w.e.call(DrawLinks, {camera, 5});
  EXPECT_EQ(w.drawn, (std::vector<std::pair<u32, u32>>{{l0a, 0}, {l0b, 0}, {l2, 0}, {l0a, 2}, {l0b, 2}, {l2, 2}}));
  EXPECT_EQ(w.e.r32(DrawingGObj), 0x8077AA00u) << "given back after each callback";
  (void)l1;
}

TEST(TUL_GObj_80390ED0, ReadsTheLinkMaskAgainForEachPassAndFollowsUnlinkingCallbacks) {
  DrawWorld w;
  const u32 camera = w.entity(0, 0);
  u32 b = 0;
  const u32 a = w.drawable(0, 0, 0, [&](rt::Cpu& c) {
    // Taking itself out of the list: the walk goes on from its gx_next as read now.
    call_from_stub(c, GXUnlink, {rt::read32(c, w.e.r32(GXHeads))});
    // Selects list 1 while pass 0 is still running. l1 is drawn in pass 1 but not in pass 0, so a
    // change of the mask takes effect from the next pass.
    rt::write32(c, camera + g::gx_link_mask + 4, 0b10);
  });
  b = w.drawable(0, 0, 1);
  const u32 l1 = w.drawable(1, 0, 2);
  w.e.w32(camera + g::gx_link_mask + 4, 0b1);
  w.e.call(DrawLinks, {camera, 3});
  EXPECT_EQ(w.drawn, (std::vector<std::pair<u32, u32>>{{a, 0}, {l1, 1}}))
      << "b is not drawn in pass 0 (the unlinked entity's gx_next is 0 after the callback) and pass 1 selects list 1";
  EXPECT_EQ(gxlist(w.e, 0), std::vector<u32>{b});
}

TEST(TUL_GObj_80390FC0, DrawsTheLastListWithPassZero) {
  DrawWorld w;
  const u32 ordinary = w.drawable(2, 0, 0);
  std::vector<u32> cams;
  for (u32 i = 0; i < 3; ++i) {
    const u32 g = w.entity(0, 0);
    // The offset of 0x100 keeps these callbacks clear of the address that drawable() used for
    // index 0.
    const u32 cb = kRender + 0x100 + 16 * i;
    w.e.stub(cb, [&w](rt::Cpu& c) {
      w.drawn.emplace_back(c.regs.gpr[3], c.regs.gpr[4]);
      EXPECT_EQ(rt::read32(c, DrawingLastGObj), c.regs.gpr[3]);
    });
    // Priorities 3, 2 and 1 are given in creation order, so the list runs the other way and
    // cams[2] is drawn first.
    w.e.call(SetupGXLinkMax, {g, cb, 3 - i});
    cams.push_back(g);
  }
  // A marker value: the walk sets DrawingLastGObj for each callback and must leave the earlier
  // value behind at the end.
  w.e.w32(DrawingLastGObj, 0x12345678);
  w.e.call(DrawLastLink);
  EXPECT_EQ(w.drawn, (std::vector<std::pair<u32, u32>>{{cams[2], 0}, {cams[1], 0}, {cams[0], 0}}));
  EXPECT_EQ(w.e.r32(DrawingLastGObj), 0x12345678u);
  (void)ordinary;
}

}  // namespace
}  // namespace korv::game::sub8::sched
