// The tivvery stage's set-up, map-object creator, plain on-inits, the
// display-pass on-init and the point restore on the port fixture: the calls
// and their arguments, the stage flag byte's two bit stores in order, the
// creator's empty entry and failed creation, and the restore's joint stores
// with the dirty rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"
#include "rt/hooks.h"

namespace korv::game::stage_tivvery_setup_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

// Runs guest entries against seeded memory and stubbed callees, then compares memory, the recorded
// calls and, where order matters, the log of stores. Creation tests answer with kMade, whose word
// at +0x2C leads to kMadeGround; kOnInit and kProcess are stubbed callbacks for the creator's
// table. The restore tests have their own fixture, which supplies point joints and saved vectors.
// Recorded calls pile up until cleared, so the loops that count calls clear them first.
constexpr u32 kMade = 0x80780000, kMadeGround = 0x80781000, kOnInit = 0x80790000, kProcess = 0x80791000;

struct TivverySetUp : TivveryFixture {
  TivverySetUp() {
    f.stub(kOnInit);
    f.stub(kProcess);
    // Guest calls take their first argument and give their result in r3, so a stub answers by
    // writing gpr[3]. Creation succeeds by default; a test that needs a failure replaces this
    // stub.
    f.stub(Ground_GetStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kMade; });
    f.set_u32(kMade + 0x2C, kMadeGround);
  }
};

TEST_F(TivverySetUp, SetUpStoresTheParameterBlockMarksTheStageAndCreatesItsObjectsInOrder) {
  struct Case {
    // The byte ends as (before & 0xF7) | 0x04: 0xFF gives 0xF7, 0x08 gives 0x04, and 0xF3 gives
    // 0xF7.
    u8 before, after;
  } cases[] = {{0xFF, 0xF7}, {0x08, 0x04}, {0x00, 0x04}, {0xF3, 0xF7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("flags {:#04x}", k.before));
    f.clear_calls();
    f.set_u8(kStageFlags, k.before);
    f.set_u8(kKeep, 0xA5);
    f.set_u32(kParamGlobal, 0);
    // A null object sends the creator down its report path, so no display link or process call
    // joins the recorded calls.
    f.stub(Ground_GetStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    std::vector<testing::StubCall> creations;
    // The hook only watches: the creator still runs, as its creation calls checked below show. It
    // holds a reference to creations, so it has to be removed before that vector goes out of
    // scope.
    rt::add_hook(f.cpu(), kCreator, rt::make_hook([&creations](rt::Cpu& c) {
                   creations.push_back(testing::StubCall::of(c, kCreator));
                 }));
    const mem::WriteLog log = call(kInit);
    rt::remove_hooks(f.cpu(), kCreator);
    // Each of the five objects from its own site, in the order of the indices.
    const std::vector<u32> creator_sites = site_offsets(kInit, kCreator);
    ASSERT_EQ(creations.size(), creator_sites.size());
    // lr holds the return address, so less kInit it tells which call instruction was used; five
    // calls out of one loop would repeat the same offset.
    for (u32 n = 0; n < creations.size(); ++n) EXPECT_EQ(creations[n].lr - kInit, creator_sites[n]) << n;
    EXPECT_EQ(word(kParamGlobal), kParams);
    EXPECT_EQ(byte(kStageFlags), k.after);
    // Two one-bit stores: the clear, then the set.
    std::vector<u8> flag_stores;
    for (const auto& w : log)
      if (w.addr == kStageFlags && w.data.size() == 1) flag_stores.push_back(w.data[0]);
    // For 0xFF both stores write 0xF7, so the second shows only in the log and not in the byte;
    // for 0x08 they are 0x00 and then 0x04.
    EXPECT_EQ(flag_stores, (std::vector<u8>{u8(k.before & 0xF7), k.after}));
    EXPECT_EQ(args_of(Ground_GetStageGObj, 3), (std::vector<u32>{0, 2, 6, 5, 4}));
    EXPECT_EQ(byte(kKeep), 0);
    const std::vector<u32> closing = {Ground_801C39C0, Ground_801C3BB4, grLib_801C9A10};
    std::vector<u32> tail = targets();
    ASSERT_GE(tail.size(), 3u);
    tail.erase(tail.begin(), tail.end() - 3);
    EXPECT_EQ(tail, closing);
    EXPECT_EQ(targets().front(), Ground_GetYakumonoParam);
  }
}

TEST_F(TivverySetUp, CreatorReportsAnObjectItCannotHave) {
  f.stub(Ground_GetStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const u32 index : {0u, 6u, 0x80u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x1234;
    call(kCreator, {index});
    EXPECT_EQ(r3(), 0u);
    ASSERT_EQ(f.calls_to(OSReport).size(), 1u);
    const auto report = f.calls_to(OSReport).at(0);
    EXPECT_EQ(report.arg(3), kReportFormat);
    EXPECT_EQ(report.arg(4), kUnitFile);
    EXPECT_EQ(report.arg(5), 281u);
    EXPECT_EQ(report.arg(6), index);
    EXPECT_FALSE(report.float_args());  // a variadic call with no float argument
    EXPECT_TRUE(f.calls_to(GObj_SetupGXLink).empty());
  }
}

TEST_F(TivverySetUp, CreatorInstallsWhatTheEntryOfItsIndexHolds) {
  struct Case {
    std::string what;
    u32 index, on_init, process, callback3;
  } cases[] = {
      {"all words", 6, kOnInit + 3, kProcess, 0x80792000},
      {"empty entry", 2, 0, 0, 0},
      {"on-init only", 0, kOnInit + 2, 0, 0},
      {"process and callback 3", 4, 0, kProcess, 0x80793000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    for (u32 i = 0; i < 7; ++i)
      for (u32 w = 0; w < 5; ++w) f.set_u32(kCallbacks + 20 * i + 4 * w, 0);
    // Entries are five words, 20 bytes: index 6 starts at +120 and holds its on-init at +0,
    // process at +8 and callback 3 at +12.
    const u32 entry = kCallbacks + 20 * k.index;
    // Two cases add 3 or 2 to the on-init address. A PowerPC branch through a register ignores the
    // two low bits, so the call must still arrive at kOnInit.
    f.set_u32(entry + 0x00, k.on_init);
    f.set_u32(entry + 0x04, 0x80794000);  // callback 1: not the creator's
    f.set_u32(entry + 0x08, k.process);
    f.set_u32(entry + 0x0C, k.callback3);
    f.set_u32(entry + 0x10, 0xFFFFFFFF);
    // Nonzero seeds tell a cleared word from an untouched one: the creator must zero +0x08 and
    // +0x0C, but leave +0x1C alone when the entry has no callback 3.
    f.set_u32(kMadeGround + 0x08, 0x11111111);
    f.set_u32(kMadeGround + 0x0C, 0x22222222);
    f.set_u32(kMadeGround + 0x1C, 0xDEADBEEF);
    call(kCreator, {k.index});
    EXPECT_EQ(r3(), kMade);
    EXPECT_EQ(args_of(Ground_GetStageGObj, 3), (std::vector<u32>{k.index}));
    EXPECT_EQ(word(kMadeGround + 0x08), 0u);
    EXPECT_EQ(word(kMadeGround + 0x0C), 0u);
    EXPECT_EQ(word(kMadeGround + 0x1C), k.callback3 != 0 ? k.callback3 : 0xDEADBEEF);
    const auto gx = f.calls_to(GObj_SetupGXLink);
    ASSERT_EQ(gx.size(), 1u);
    EXPECT_EQ(gx[0].arg(3), kMade);
    EXPECT_EQ(gx[0].arg(4), grDisplay_801C5DB0);
    EXPECT_EQ(gx[0].arg(5), 3u);
    EXPECT_EQ(gx[0].arg(6), 0u);
    // The display link follows the creation, then come the on-init and the process, so an on-init
    // runs before its object has a process. An empty word drops its step without moving the
    // others.
    std::vector<u32> expected = {Ground_GetStageGObj, GObj_SetupGXLink};
    if (k.on_init != 0) expected.push_back(kOnInit);
    if (k.process != 0) expected.push_back(TUL_GObj_SetupProc);
    EXPECT_EQ(targets(), expected);
    if (k.on_init != 0) {
      EXPECT_EQ(f.calls_to(kOnInit).at(0).arg(3), kMade);
    }
    if (k.process != 0) {
      const auto proc = f.calls_to(TUL_GObj_SetupProc).at(0);
      EXPECT_EQ(proc.arg(3), kMade);
      EXPECT_EQ(proc.arg(4), k.process);
      EXPECT_EQ(proc.arg(5), 4u);
    }
  }
}

TEST_F(TivverySetUp, PlainOnInitsStartAnimationZeroOfTheirObject) {
  for (const u32 fn : {kObject1Init, kObject3Init, kPlainInit}) {
    SCOPED_TRACE(fmt::format("{:#010x}", fn));
    f.clear_calls();
    f.set_u32(kGround + 0x14, 0x80000003);
    const u32 sp = r1();
    call(fn, {kGObj});
    ASSERT_EQ(f.calls_to(grAnime_801C8138).size(), 1u);
    const auto anim = f.calls_to(grAnime_801C8138).at(0);
    EXPECT_EQ(anim.arg(3), kGObj);
    EXPECT_EQ(anim.arg(4), 0x80000003u);
    EXPECT_EQ(anim.arg(5), 0u);
    // Inside the call the stack pointer is 8 lower, the size of the function's frame; afterwards
    // it must be back where it was.
    EXPECT_EQ(anim.sp, sp - 8);
    EXPECT_EQ(r1(), sp);
  }
}

TEST_F(TivverySetUp, DisplayPassOnInitSetsTheTopThreeBitsToTwo) {
  f.set_u32(0x801E38DC, 0x9421FFE8);  // the shared body's stwu r1,-24(r1)
  // The result is (before & 0x1F) | 0x40: 0xA5 keeps its low bits 0x05 and becomes 0x45, while
  // 0x40 already holds two and stays.
  struct Case {
    u8 before, after;
  } cases[] = {{0xFF, 0x5F}, {0x00, 0x40}, {0xA5, 0x45}, {0x40, 0x40}, {0x1F, 0x5F}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#04x}", k.before));
    f.clear_calls();
    f.set_u8(kGround + 0x11, k.before);
    f.set_u8(kGround + 0x10, 0x5A);
    f.set_u8(kGround + 0x12, 0x5A);
    call(kPassTwo, {kGObj});
    EXPECT_EQ(byte(kGround + 0x11), k.after);
    EXPECT_EQ(byte(kGround + 0x10), 0x5A);
    EXPECT_EQ(byte(kGround + 0x12), 0x5A);
    EXPECT_EQ(args_of(grAnime_801C8138, 5), (std::vector<u32>{0}));
    EXPECT_EQ(args_of(grAnime_801C8138, 4), (std::vector<u32>{0x87}));
  }
}

TEST_F(TivverySetUp, SharedEntriesAnswerAsRegistered) {
  constexpr u32 kGenerator = 0x801CAE04;
  f.stub(kGenerator, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80795000; });
  const u32 empty[] = {0x802134F4, 0x802138B4, 0x802138B8, 0x80213908, 0x8021390C, 0x80213944, 0x80213948,
                       0x80213980, 0x80213984, 0x802139BC, 0x802139C0, 0x80214654, 0x802159B4, 0x80215D50};
  const u32 zero[] = {0x8021351C, 0x802138AC, 0x80213900, 0x8021393C, 0x80213978, 0x802139B4, 0x80213AAC,
                      0x80214794, 0x80216E64};
  for (const u32 fn : empty) {
    SCOPED_TRACE(fmt::format("{:#010x}", fn));
    f.clear_calls();
    // Nonzero arguments must come back in r3 and r4 unchanged which, with no calls and no stores,
    // is how a bare return looks from outside.
    const mem::WriteLog log = call(fn, {0x1234, 0x5678});
    EXPECT_EQ(r3(), 0x1234u);
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x5678u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
  for (const u32 fn : zero) {
    SCOPED_TRACE(fmt::format("{:#010x}", fn));
    // Starts from 0x1234, so the zero is the entry's own result and not the argument passing
    // through.
    call(fn, {0x1234});
    EXPECT_EQ(r3(), 0u);
  }
  call(0x80216E6C, {0x1234});
  EXPECT_EQ(r3(), 1u);
  f.clear_calls();
  const u32 sp = r1();
  call(0x802134F8, {0x1234});
  const auto start = f.calls_to(kGenerator);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].arg(3), 0u);
  EXPECT_EQ(start[0].sp, sp - 8);
}

TEST_F(TivverySetUp, KeepLayoutSetsItsFlag) {
  f.set_u8(kKeep, 0);
  // This byte follows kKeep directly, so a halfword or word store to the flag would change it.
  f.set_u8(kNotStarted, 0x77);
  call(kKeepLayout);
  EXPECT_EQ(byte(kKeep), 1);
  EXPECT_EQ(byte(kNotStarted), 0x77);
  EXPECT_TRUE(f.calls().empty());
}

struct TivveryPointRestore : TivveryFixture {
  TivveryPointRestore() {
    f.stub(Ground_801C2CF4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(40 + c.regs.gpr[3]); });
    // The saved vector for point i is (1.5 + i, -2.25 - i, 100 * i), so point 2 gives 3.5, -4.25
    // and 200. These are exact in single precision, which lets the tests compare with equality.
    f.stub(grLib_801C9A70, [](rt::Cpu& c) {
      const u32 i = c.regs.gpr[3], out = c.regs.gpr[4];
      rt::write32(c, out, bits_of(1.5 + i));
      rt::write32(c, out + 4, bits_of(-2.25 - i));
      rt::write32(c, out + 8, bits_of(100.0 * i));
    });
  }
};

TEST_F(TivveryPointRestore, WithoutTheKeepFlagOnlyAnimationZeroStarts) {
  f.set_u8(kKeep, 0);
  const mem::WriteLog log = call(kPointRestore, {kGObj});
  EXPECT_EQ(targets(), (std::vector<u32>{grAnime_801C8138}));
  EXPECT_EQ(args_of(grAnime_801C8138, 4), (std::vector<u32>{0x87}));
  for (const auto& w : log) EXPECT_GE(w.addr, 0x81000000u) << fmt::format("{:#010x}", w.addr);
}

TEST_F(TivveryPointRestore, WithTheKeepFlagTheFourPointJointsGetTheirSavedPositions) {
  // Flags per point: marked again unless 0x02000000 is set, or 0x40 is set
  // without 0x00800000.
  const u32 joint_flags[] = {0x00000000, 0x00000040, 0x00800040, 0x02800000};
  const bool dirty[] = {true, false, true, false};
  for (u32 i = 0; i < 4; ++i) f.set_u32(joint(40 + i) + 0x14, joint_flags[i]);
  // A nonzero value other than 1 counts as set too: 0x80 has the low bit clear, unlike the 1 that
  // the keep-layout entry stores.
  f.set_u8(kKeep, 0x80);
  const u32 sp = r1();
  call(kPointRestore, {kGObj});
  EXPECT_EQ(args_of(grLib_801C9A70, 3), (std::vector<u32>{0, 1, 2, 3}));
  // All four points share one vector at +0x10 of the 40-byte frame, so a point's values must reach
  // its joint before the next point is fetched.
  EXPECT_EQ(args_of(grLib_801C9A70, 4), (std::vector<u32>(4, sp - 40 + 0x10)));
  EXPECT_EQ(args_of(Ground_801C2CF4, 3), (std::vector<u32>{0, 1, 2, 3}));
  std::vector<u32> expected_dirty;
  for (u32 i = 0; i < 4; ++i) {
    // Positions are stored in all four joints, also in the two that are not marked dirty.
    EXPECT_EQ(single(joint(40 + i) + 0x38), 1.5 + i);
    EXPECT_EQ(single(joint(40 + i) + 0x3C), -2.25 - i);
    EXPECT_EQ(single(joint(40 + i) + 0x40), 100.0 * i);
    if (dirty[i]) expected_dirty.push_back(joint(40 + i));
  }
  EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub, 3), expected_dirty);
  // Point by point: the saved vector, its joint, then the joint's marking.
  std::vector<u32> order;
  for (const u32 t : targets())
    if (t != grAnime_801C8138) order.push_back(t);
  EXPECT_EQ(order, (std::vector<u32>{grLib_801C9A70, Ground_801C2CF4, TUL_JObjSetMtxDirtySub, grLib_801C9A70,
                                     Ground_801C2CF4, grLib_801C9A70, Ground_801C2CF4, TUL_JObjSetMtxDirtySub,
                                     grLib_801C9A70, Ground_801C2CF4}));
  EXPECT_EQ(targets().front(), grAnime_801C8138);
}

// Each point's copy of the set-translation marks its joint from its own
// site, whichever rule of the flags marks it.
TEST_F(TivveryPointRestore, EachPointMarksFromItsOwnCopy) {
  f.set_u8(kKeep, 1);
  // The three values all mark, the first two because 0x40 is clear and the last because 0x00800000
  // is set beside it, so four sites are expected each time.
  for (const u32 flags : {0x00800000u, 0x00000000u, 0x00800040u}) {
    SCOPED_TRACE(fmt::format("{:#010x}", flags));
    f.clear_calls();
    for (u32 i = 0; i < 4; ++i) f.set_u32(joint(40 + i) + 0x14, flags);
    call(kPointRestore, {kGObj});
    EXPECT_EQ(sites_used(kPointRestore, TUL_JObjSetMtxDirtySub), (std::vector<int>{0, 1, 2, 3}));
    // Each point's saved vector and joint from its own copy too.
    EXPECT_EQ(sites_used(kPointRestore, grLib_801C9A70), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(sites_used(kPointRestore, Ground_801C2CF4), (std::vector<int>{0, 1, 2, 3}));
  }
}

TEST_F(TivveryPointRestore, AMissingPointJointStopsAtLine916) {
  // Each point's copy has its two asserts (joint, then vector; the vector is
  // a frame local, so only the joint's can fire): point i stops at site 2i.
  f.set_u8(kKeep, 1);
  for (u32 missing = 0; missing < 4; ++missing) {
    SCOPED_TRACE(missing);
    f.clear_calls();
    f.stub(Ground_801C2CF4,
           [missing](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == missing ? 0 : joint(40 + c.regs.gpr[3]); });
    EXPECT_EQ(call_stopped(kPointRestore, {kGObj}), 916u);
    const auto stop = f.calls_to(__assert).at(0);
    EXPECT_EQ(stop.arg(3), kJointFile);
    EXPECT_EQ(stop.arg(5), kNullJoint);
    EXPECT_EQ(sites_used(kPointRestore, __assert), (std::vector<int>{int(2 * missing)}));
    std::vector<u32> points;
    // The vector is fetched before the joint, so the missing point itself is still in the list:
    // with point 2 missing the fetches are 0, 1 and 2, and the stop is at site 4.
    for (u32 i = 0; i <= missing; ++i) points.push_back(i);
    EXPECT_EQ(args_of(grLib_801C9A70, 3), points);
  }
}

}  // namespace
}  // namespace korv::game::stage_tivvery_setup_test
