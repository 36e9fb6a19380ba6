// The stage library's camera-quake objects and its small queries on the port
// fixture: the quake object's set-up per kind and its two per-frame processes,
// the material flag, the position table, the enemy value, the stage movement
// vector, the fighter and item box test, and the joint-chain forwarding steps.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

// Guest addresses, used both to call a routine and to name the callee a stub replaces. Names used
// below but not declared here, such as GObj_Create and kStageInfo, come in through the fixture
// header.
constexpr u32 lb_8000FD18 = 0x8000FD18;
constexpr u32 lb_8000FD48 = 0x8000FD48;
constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 lb_80011710 = 0x80011710;
constexpr u32 Camera_SetQuakeOffset = 0x8002A278;
constexpr u32 grLib_801C96E8 = 0x801C96E8;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 grLib_801C9A70 = 0x801C9A70;
constexpr u32 grLib_801C9B20 = 0x801C9B20;
constexpr u32 grLib_801C9B6C = 0x801C9B6C;
constexpr u32 grLib_801C9B8C = 0x801C9B8C;
constexpr u32 grLib_801C9BC8 = 0x801C9BC8;
constexpr u32 grLib_801C9C40 = 0x801C9C40;
constexpr u32 grLib_801C9CEC = 0x801C9CEC;
constexpr u32 grLib_801C9E40 = 0x801C9E40;
constexpr u32 grLib_801C9E50 = 0x801C9E50;
constexpr u32 grLib_801C9E60 = 0x801C9E60;
constexpr u32 grLib_801C9EE8 = 0x801C9EE8;
constexpr u32 grTremlow_801EF7D8 = 0x801EF7D8;
constexpr u32 grKrossik_801FA728 = 0x801FA728;
constexpr u32 grGildwater_80201918 = 0x80201918;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
// From here on the addresses are data, not code: the byte passed as the object kind, the float
// passed as the animation start, the pointer to the process list heads and the table of four
// 12-byte positions.
constexpr u32 kJObjKind = 0x804D7849;
constexpr u32 kQuakeStart = 0x804DAD88;
constexpr u32 kPLinkHead = 0x804D782C;
constexpr u32 kTable = 0x8049EF58;

constexpr u32 kQuake = 0x807C0000;
constexpr u32 kAnimArray = 0x807C0100;
constexpr u32 kGObj = 0x807C1000;
constexpr u32 kJoint = 0x807C2000;
constexpr u32 kAObj = 0x807C3000;

// The fixture wired up for the whole library: call sites, stubs and a default quake with its
// joint. Tests make a new one per case so that recorded calls and memory start clean. The stub for
// the first joint-chain callee captures this object's address, so a Bench must not be copied or
// moved.
struct Bench {
  PortFixture f;
  bool clobber = false;  // the first joint-chain callee wrecks the volatile registers
  Bench() {
    f.register_unit("vantor/gr/grlib");
    // The position in each list is the index that site() takes later, so the order must be that of
    // the call sites in the routine.
    plant_sites(f, grLib_801C9CEC, {GObj_Create, TUL_JObjLoadJoint, TUL_GObjObject_80390A70, TUL_GObj_SetupProc,
                                    TUL_JObjAddAnimAll, TUL_JObjReqAnimAll, TUL_ForeachAnim});
    // The two assert sites take indices 1 and 2 even though a normal run skips them, which makes
    // the camera call index 3 and the free in the next list index 4.
    plant_sites(f, grLib_801C9BC8, {TUL_JObjAnimAll, assert_, assert_, Camera_SetQuakeOffset});
    plant_sites(f, grLib_801C9C40, {TUL_JObjAnimAll, assert_, assert_, Camera_SetQuakeOffset, TUL_GObjFree});
    plant_sites(f, grLib_801C9A10, {Ground_801C2D24, Ground_801C2D24, Ground_801C2D24, Ground_801C2D24});
    plant_sites(f, grLib_801C9A70, {assert_});
    plant_sites(f, grLib_801C9E60, {grKrossik_801FA728, grTremlow_801EF7D8, grGildwater_80201918});
    plant_sites(f, grLib_801C9EE8, {itGetKind});
    plant_sites(f, grLib_801C9B20, {lb_8000FD48, lb_80011710});
    plant_sites(f, grLib_801C9B6C, {lb_8000FD18});
    plant_sites(f, grLib_801C9B8C, {lb_8001044C});
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    // Throwing stops the routine at the assert, so the code after it does not run on with a bad
    // value.
    f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // The null check lets the test without a joint get past this step to the code that follows it.
    f.stub(TUL_JObjAnimAll, [](rt::Cpu& c) {
      if (c.regs.gpr[3] != 0) rt::write32(c, c.regs.gpr[3] + 0x7C, 0x807CFFF0);  // the step may replace the state
    });
    // Follows the object's user data pointer at 0x2C and returns the first word there, which is
    // where BoxBench::add puts the kind.
    f.stub(itGetKind, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C)); });
    // These need no behaviour of their own; they are stubbed so that their calls are recorded.
    for (const u32 t : {TUL_GObjObject_80390A70, TUL_GObj_SetupProc, TUL_JObjAddAnimAll, TUL_JObjReqAnimAll,
                        TUL_ForeachAnim, Camera_SetQuakeOffset, TUL_GObjFree, Ground_801C2D24, grKrossik_801FA728,
                        grTremlow_801EF7D8, grGildwater_80201918, lb_80011710, lb_8000FD18, lb_8001044C})
      f.stub(t);
    f.stub(lb_8000FD48, [this](rt::Cpu& c) {
      if (clobber)
        for (u32 r = 3; r <= 12; ++r) c.regs.gpr[r] = 0xDEAD0000 + r;
    });
    f.set_u32(kStageInfo + 0x6CC, kQuake);
    f.set_u32(kQuake, 0x807C0800);
    f.set_u32(kQuake + 4, kAnimArray);
    // One animation address per kind, 0x10 apart, so the argument seen later shows which index was
    // used.
    for (u32 k = 0; k < 4; ++k) f.set_u32(kAnimArray + 4 * k, 0x807C0A00 + 0x10 * k);
    f.set_u8(kJObjKind, 0x0B);
    f.set_f32(kQuakeStart, 2.75f);
    f.set_u32(kGObj + 0x28, kJoint);
    // Both values are exact in binary, so the tests can compare them with the doubles in f1 and f2
    // without a tolerance.
    f.set_f32(kJoint + 0x38, -1.125f);
    f.set_f32(kJoint + 0x3C, 6.5f);
  }
  // Sets r3 alone; other arguments must be in their registers beforehand. The result is whatever
  // r3 holds at the end, so it means something only for routines that return a value. If the call
  // throws, log keeps its earlier contents.
  u32 run(u32 fn, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    log = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  mem::WriteLog log;
};

TEST(StageQuake, EachKindBuildsItsObjectAndOnlyTheFirstLoops) {
  for (u32 kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    Bench b;
    rt::Cpu& c = b.f.cpu();
    // Marked values in the registers the routine saves, checked at the end both in the frame and
    // after the return.
    for (u32 r = 27; r < 32; ++r) c.regs.gpr[r] = 0xA0000000 + r;
    // Sets CR bit 6, the sign of float arguments for a variadic call, so that the routine has to
    // clear it itself.
    c.regs.cr = 0x02000000;
    EXPECT_EQ(b.run(grLib_801C9CEC, kind), kGObj);
    const auto& calls = b.f.calls();
    std::vector<u32> want = {GObj_Create,        TUL_JObjLoadJoint,  TUL_GObjObject_80390A70, TUL_GObj_SetupProc,
                             TUL_JObjAddAnimAll, TUL_JObjReqAnimAll};
    // The seventh call is what makes kind 1 loop; the other three kinds stop after the animation
    // is requested.
    if (kind == 1) want.push_back(TUL_ForeachAnim);
    ASSERT_EQ(targets_of(calls), want);
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].lr, site(grLib_801C9CEC, i)) << i;
      // The 40-byte frame is the same at all calls, so nothing moves the stack pointer between
      // them.
      EXPECT_EQ(calls[i].sp, testing::kStackTop - 40) << i;
    }
    EXPECT_EQ(std::vector<u32>(calls[0].r.begin(), calls[0].r.begin() + 3), (std::vector<u32>{3, 18, kind}));
    EXPECT_EQ(calls[1].arg(3), 0x807C0800u);
    EXPECT_EQ(std::vector<u32>(calls[2].r.begin(), calls[2].r.begin() + 3), (std::vector<u32>{kGObj, 0x0B, kJoint}));
    // Kind 1 gets the process that does not free its object, the others the one that frees it once
    // the animation has ended.
    EXPECT_EQ(std::vector<u32>(calls[3].r.begin(), calls[3].r.begin() + 3),
              (std::vector<u32>{kGObj, kind == 1 ? grLib_801C9BC8 : grLib_801C9C40, 1}));
    // The index is the kind minus one: kind 3 passes 0x807C0A20.
    EXPECT_EQ(std::vector<u32>(calls[4].r.begin(), calls[4].r.begin() + 4),
              (std::vector<u32>{kJoint, 0x807C0A00 + 0x10 * (kind - 1), 0, 0}));
    EXPECT_EQ(calls[5].arg(3), kJoint);
    EXPECT_EQ(calls[5].farg(1), 2.75);
    if (kind == 1) {
      // A variadic call: the function to apply is itself an argument, followed by the value it is
      // to be given.
      EXPECT_EQ(std::vector<u32>(calls[6].r.begin(), calls[6].r.begin() + 6),
                (std::vector<u32>{kJoint, 6, 0x20, TUL_AObjSetFlags, 3, 0x20000000}));
      EXPECT_FALSE(calls[6].float_args());
    }
    // r27..r31 saved in the frame and back as they were.
    for (u32 r = 27; r < 32; ++r) {
      EXPECT_EQ(c.regs.gpr[r], 0xA0000000 + r);
      // r27 is saved at offset 20 and r31 at 36, the last word of the 40-byte frame.
      EXPECT_EQ(rt::read32(c, testing::kStackTop - 40 + 20 + 4 * (r - 27)), 0xA0000000 + r);
    }
    // The return address goes into the caller's frame, 4 bytes above the old stack pointer, as the
    // ABI lays down.
    EXPECT_EQ(rt::read32(c, testing::kStackTop + 4), testing::kReturnAddress);
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
  }
}

TEST(StageQuake, OtherKindsAndAStageWithoutQuakeDataMakeNothing) {
  // 0x101 has the low byte 1, so it would pass if the kind were cut to a byte; 0xFFFFFFFF is -1 to
  // a signed test.
  for (const u32 kind : {0u, 5u, 0x101u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(kind);
    Bench b;
    EXPECT_EQ(b.run(grLib_801C9CEC, kind), 0u);
    EXPECT_TRUE(b.f.calls().empty());
  }
  Bench none;
  none.f.set_u32(kStageInfo + 0x6CC, 0);
  // Kind 2 is a valid one, so the null data pointer alone causes the refusal.
  EXPECT_EQ(none.run(grLib_801C9CEC, 2), 0u);
  EXPECT_TRUE(none.f.calls().empty());
}

TEST(StageQuake, TheProcessesSendTheTranslationAndFreeAnEndedQuake) {
  struct Case {
    const char* name;
    u32 fn;
    u32 aobj;
    u32 flags;
    bool freed;
  };
  // Bit 0x40000000 marks the end. The running case has all other bits set, to show that this one
  // alone decides, and a missing animation object counts as ended. The continuous process sees the
  // end bit and still frees nothing.
  const Case cases[] = {
      {"continuous", grLib_801C9BC8, kAObj, 0x40000000, false},
      {"running", grLib_801C9C40, kAObj, 0xBFFFFFFF, false},
      {"ended", grLib_801C9C40, kAObj, 0x40000000, true},
      {"no animation object", grLib_801C9C40, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(kJoint + 0x7C, c.aobj);
    b.f.set_u32(kAObj, c.flags);
    // The stub for the step points the joint at this state, whose end bit is flipped. A read after
    // the step would free the running quake and keep the ended one, so the flag must be read
    // before it.
    b.f.set_u32(0x807CFFF0, c.flags ^ 0x40000000);  // the state the step leaves: must not decide
    b.run(c.fn, kGObj);
    const auto& calls = b.f.calls();
    std::vector<u32> want = {TUL_JObjAnimAll, Camera_SetQuakeOffset};
    if (c.freed) want.push_back(TUL_GObjFree);
    ASSERT_EQ(targets_of(calls), want);
    EXPECT_EQ(calls[0].arg(3), kJoint);
    EXPECT_EQ(calls[0].lr, site(c.fn, 0));
    EXPECT_EQ(calls[1].farg(1), -1.125);
    EXPECT_EQ(calls[1].farg(2), 6.5);
    // Index 3, because the two assert sites lie between the step and the camera call.
    EXPECT_EQ(calls[1].lr, site(c.fn, 3));
    EXPECT_EQ(calls[1].sp, testing::kStackTop - (c.fn == grLib_801C9BC8 ? 40 : 48));
    if (c.freed) {
      EXPECT_EQ(calls[2].arg(3), kGObj);
      EXPECT_EQ(calls[2].lr, site(c.fn, 4));
    }
  }
}

TEST(StageQuake, AQuakeWithoutAJointAssertsOnTheYRead) {
  // The ending process reads the joint's animation object first: without a joint that read faults.
  for (const u32 fn : {grLib_801C9BC8, grLib_801C9C40}) {
    SCOPED_TRACE(hex(fn));
    Bench b;
    b.f.set_u32(kGObj + 0x28, 0);
    b.f.cpu().regs.gpr[3] = kGObj;
    // The two routines stop differently, one through the assert stub's exception and one through
    // the faulting read, so the type is left open here.
    EXPECT_ANY_THROW(b.f.call(fn));
    const auto a = b.f.calls_to(assert_);
    if (fn == grLib_801C9BC8) {
      ASSERT_EQ(a.size(), 1u);
      EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x804D457C, 1006, 0x804D4584}));
      // Index 1 is the first of the two assert sites.
      EXPECT_EQ(a[0].lr, site(fn, 1));
    }
  }
}

TEST(StageLibQueries, MaterialFlagIsBitFourOfTheGroundByte) {
  // 0x08 has just the tested bit set and 0xF7 all the others. It is bit 4 when counted from the
  // most significant end, as PowerPC does, hence the shift by 3.
  for (const u8 byte : {u8(0x08), u8(0xF7), u8(0xFF), u8(0x00)}) {
    SCOPED_TRACE(int(byte));
    Bench b;
    b.f.set_u32(kGObj + 0x2C, 0x807C4000);
    b.f.set_u8(0x807C4010, byte);
    EXPECT_EQ(b.run(grLib_801C96E8, kGObj), (byte >> 3) & 1u);
    EXPECT_TRUE(b.f.calls().empty());
  }
}

TEST(StageLibQueries, PositionTableIsFilledInOrderAndReadByIndex) {
  Bench b;
  // The routine returns the table's address after four calls, each of which is handed its own
  // 12-byte slot to fill.
  EXPECT_EQ(b.run(grLib_801C9A10, 0), kTable);
  const auto& calls = b.f.calls();
  ASSERT_EQ(calls.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].arg(3), i);
    EXPECT_EQ(calls[i].arg(4), kTable + 12 * i);
    EXPECT_EQ(calls[i].sp, testing::kStackTop - 16);
  }

  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Bench r;
    // Bytes run from 0x40 to 0x6F without a repeat, so a wrong index or a short copy cannot match:
    // entry 2 starts with 0x58.
    for (u32 k = 0; k < 12; ++k) r.f.set_u8(kTable + 12 * i + k, u8(0x40 + 12 * i + k));
    r.f.cpu().regs.gpr[4] = 0x807C5000;
    r.run(grLib_801C9A70, i);
    for (u32 k = 0; k < 12; ++k) EXPECT_EQ(rt::read8(r.f.cpu(), 0x807C5000 + k), 0x40 + 12 * i + k);
    EXPECT_TRUE(r.f.calls().empty());
  }
  // 4 is the first index past the table. 0xFFFFFFFF is -1 when signed, so an upper bound tested as
  // signed would let it through.
  for (const u32 i : {4u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(i);
    Bench r;
    r.f.set_u32(0x807C5000, 0x5A5A5A5A);
    r.f.cpu().regs.gpr[4] = 0x807C5000;
    EXPECT_THROW(r.run(grLib_801C9A70, i), std::runtime_error);
    const auto a = r.f.calls_to(assert_);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x804D4570, 290, 0x804D4578}));
    EXPECT_EQ(a[0].lr, site(grLib_801C9A70, 0));
    EXPECT_EQ(a[0].sp, testing::kStackTop - 24);
    // The destination still holds its marker, so the index is checked before anything is copied.
    EXPECT_EQ(rt::read32(r.f.cpu(), 0x807C5000), 0x5A5A5A5Au);
  }
}

TEST(StageLibQueries, EnemyValueKeepsSixteenBitsSignExtended) {
  // The value is stored as a halfword and read back signed: 0x12345 loses its upper bits and gives
  // 0x2345, 0x8000 comes back as 0xFFFF8000.
  const std::pair<u32, u32> cases[] = {{0x12345, 0x2345}, {0xFFFF, 0xFFFFFFFF}, {0x8000, 0xFFFF8000}, {7, 7}};
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(hex(in));
    Bench b;
    // Fills the halfwords on both sides of the value at 0x708, so reading from a wrong offset or
    // too widely gives a different result.
    b.f.set_u16(kStageInfo + 0x706, 0xAAAA);
    b.f.set_u16(kStageInfo + 0x70A, 0xBBBB);
    b.run(grLib_801C9E50, in);
    // The log must hold exactly one store, of four digits; substr(4) drops the upper half of the
    // eight that hex() prints.
    EXPECT_EQ(testing::store_texts(b.log), (std::vector<std::string>{hex(kStageInfo + 0x708) + ": " +
                                                                   hex(in & 0xFFFF).substr(4)}));
    // Uses the same bench, so it reads back what the call above stored.
    EXPECT_EQ(b.run(grLib_801C9E40, 0), out);
    EXPECT_TRUE(b.f.calls().empty());
  }
}

TEST(StageLibQueries, MovementVectorComesFromThreeStagesElseZeros) {
  struct Case {
    u32 stage;
    u32 target;  // 0: none
  };
  const Case cases[] = {{22, grKrossik_801FA728}, {19, grTremlow_801EF7D8}, {3, grGildwater_80201918}, {4, 0},
                        {0xFFFFFFFF, 0}};
  constexpr u32 kOut = 0x807C6000;
  for (const Case& c : cases) {
    SCOPED_TRACE(i32(c.stage));
    Bench b;
    b.f.set_u32(kStageInfo + 0x88, c.stage);
    // Nonzero markers make the zeros written in the fallback visible; the first is the bit pattern
    // of -0.0, which a float comparison would take for zero.
    for (u32 k = 0; k < 3; ++k) b.f.set_u32(kOut + 4 * k, 0x80000000 | k);
    // The stage stubs leave r3 alone, so the 1 comes from the routine itself and not from its
    // callee.
    EXPECT_EQ(b.run(grLib_801C9E60, kOut), c.target ? 1u : 0u);
    if (c.target) {
      ASSERT_EQ(targets_of(b.f.calls()), (std::vector<u32>{c.target}));
      EXPECT_EQ(b.f.calls()[0].arg(3), kOut);
      EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);
      continue;
    }
    EXPECT_TRUE(b.f.calls().empty());
    std::vector<std::string> stores;
    // Keeps the stores to the output vector and drops those to the stack frame.
    for (const std::string& s : testing::store_texts(b.log))
      if (s.rfind("807C6", 0) == 0) stores.push_back(s);
    // The components are cleared from the last to the first, and the log keeps that order.
    EXPECT_EQ(stores, (std::vector<std::string>{hex(kOut + 8) + ": 00000000", hex(kOut + 4) + ": 00000000",
                                                hex(kOut) + ": 00000000"}));
  }
}

// Fighters and items with their collision boxes, for the box test.
struct Box {
  f32 x, y;                        // position
  f32 top, bottom, right, left;    // relative points
};

// Objects are added first, in list order, and test() links them and runs the query. List 0 holds
// fighters and list 1 items.
struct BoxBench : Bench {
  u32 next = 0x807D0000;
  std::vector<u32> lists[2];
  void add(u32 list, const Box& b, u32 kind = 0) {
    const u32 gobj = next, user = next + 0x100;
    next += 0x1000;
    f.set_u32(gobj + 0x2C, user);
    f.set_u32(user, kind);  // where the itGetKind stand-in reads the kind
    // Fighters and items keep their collision data at different offsets; the fields within it are
    // the same.
    const u32 cd = user + (list == 0 ? 0x6F0 : 0x378);
    f.set_f32(cd + 0x04, b.x);
    f.set_f32(cd + 0x08, b.y);
    f.set_f32(cd + 0xA8, b.top);
    f.set_f32(cd + 0xB0, b.bottom);
    f.set_f32(cd + 0xB4, b.right);
    f.set_f32(cd + 0xBC, b.left);
    lists[list].push_back(gobj);
  }
  // Writes both list heads and all next pointers from the vectors just before the call. The last
  // object, and the head of an empty list, get null, which ends the walk.
  u32 test(f32 px, f32 py, f64 margin) {
    f.set_u32(kPLinkHead, 0x807CF000);
    for (u32 l = 0; l < 2; ++l) {
      f.set_u32(0x807CF000 + 0x20 + 4 * l, lists[l].empty() ? 0 : lists[l][0]);
      for (std::size_t i = 0; i < lists[l].size(); ++i)
        f.set_u32(lists[l][i] + 0x08, i + 1 < lists[l].size() ? lists[l][i + 1] : 0);
    }
    f.set_f32(0x807C7000, px);
    f.set_f32(0x807C7004, py);
    f.cpu().regs.fpr[1].ps0 = margin;
    return run(grLib_801C9EE8, 0x807C7000);
  }
};

TEST(StageLibQueries, PointInAFightersOrItemsBoxWidenedByTheMargin) {
  // A box centred on (10, 20) + (0, 5): half width 2, half height 5.
  const Box box = {10.0f, 20.0f, 10.0f, 0.0f, 2.0f, -2.0f};
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    f32 px, py;
    f64 margin;
    u32 want;
  };
  // The distance from the centre may equal the half size plus the margin. At x 7.5 it is 2.5,
  // which is over 2 but fits 2 + 0.5; at y 14 it is 11, over 5.5; at x 11.5 it is 1.5, over 2 - 1.
  // NaN passes because points are rejected by a comparison, and one with NaN is false.
  const Case cases[] = {
      {"centre", 10.0f, 25.0f, 0.0, 1},
      {"on the top edge", 10.0f, 30.0f, 0.0, 1},
      {"on the right edge", 12.0f, 25.0f, 0.0, 1},
      {"just above", 10.0f, 30.000002f, 0.0, 0},
      {"left of the left edge", 7.5f, 25.0f, 0.0, 0},
      {"left of the edge, within the margin", 7.5f, 25.0f, 0.5, 1},
      {"below, beyond the margin", 10.0f, 14.0f, 0.5, 0},
      {"a NaN point passes", nan, nan, 0.0, 1},
      {"a negative margin shrinks the box", 11.5f, 25.0f, -1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxBench fighter;
    fighter.add(0, box);
    EXPECT_EQ(fighter.test(c.px, c.py, c.margin), c.want);
    EXPECT_TRUE(fighter.f.calls().empty());

    BoxBench item;
    // A small box around (0.5, 0.5) that the number points miss, so the walk has to go on to the
    // second item.
    item.add(1, {0, 0, 1, 0, 1, 0}, 5);
    item.add(1, box, 7);
    EXPECT_EQ(item.test(c.px, c.py, c.margin), c.want);
    // The small item box at the origin takes only the NaN point.
    EXPECT_EQ(item.f.calls_to(itGetKind).size(), c.px != c.px ? 1u : 2u);
  }
}

TEST(StageLibQueries, ItemsOfKind160AreSkippedAndFightersComeFirst) {
  const Box box = {0.0f, 0.0f, 4.0f, -4.0f, 4.0f, -4.0f};
  BoxBench skipped;
  skipped.add(1, box, 160);
  // The point is the centre of the box, so the kind is the only ground for refusing it.
  EXPECT_EQ(skipped.test(0.0f, 0.0f, 0.0), 0u);
  ASSERT_EQ(skipped.f.calls_to(itGetKind).size(), 1u);
  EXPECT_EQ(skipped.f.calls_to(itGetKind)[0].lr, site(grLib_801C9EE8, 0));
  EXPECT_EQ(skipped.f.calls_to(itGetKind)[0].sp, testing::kStackTop - 88);

  BoxBench fighter;
  // Out of reach at x 50, so the hit must come from the second fighter. The item added below also
  // holds the point, but its kind is not asked because the fighters are searched first.
  fighter.add(0, {50.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f});
  fighter.add(0, box);
  fighter.add(1, box, 3);
  EXPECT_EQ(fighter.test(0.0f, 0.0f, 0.0), 1u);
  EXPECT_TRUE(fighter.f.calls().empty());

  BoxBench nobody;
  // Empty lists give 0 however wide the margin is.
  EXPECT_EQ(nobody.test(0.0f, 0.0f, 1e30), 0u);
}

TEST(StageLibQueries, JointChainForwardingSteps) {
  Bench b;
  rt::Cpu& c = b.f.cpu();
  c.regs.gpr[3] = 0x807C8000;
  c.regs.gpr[4] = 0x807C9000;
  c.regs.gpr[5] = 0x807CA000;
  // r30 and r31 belong to the caller, so the routine must save them before keeping its own
  // arguments in them.
  c.regs.gpr[30] = 0x30303030;
  c.regs.gpr[31] = 0x31313131;
  b.f.set_u32(0x807C9004, 0x44440004);
  // The first callee wrecks the argument registers: the second call's come from the kept ones.
  b.clobber = true;
  b.f.call(grLib_801C9B20);
  const auto& calls = b.f.calls();
  ASSERT_EQ(targets_of(calls), (std::vector<u32>{lb_8000FD48, lb_80011710}));
  // The arguments are reordered on the way: the third comes second, and the word at offset 4 of
  // the second comes third.
  EXPECT_EQ(std::vector<u32>(calls[0].r.begin(), calls[0].r.begin() + 3),
            (std::vector<u32>{0x807C8000, 0x807CA000, 0x44440004}));
  EXPECT_EQ(std::vector<u32>(calls[1].r.begin(), calls[1].r.begin() + 2), (std::vector<u32>{0x807C9000, 0x807CA000}));
  EXPECT_EQ(calls[0].lr, site(grLib_801C9B20, 0));
  EXPECT_EQ(calls[1].lr, site(grLib_801C9B20, 1));
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 32);
  EXPECT_EQ(rt::read32(c, testing::kStackTop - 32 + 28), 0x31313131u);
  EXPECT_EQ(rt::read32(c, testing::kStackTop - 32 + 24), 0x30303030u);
  EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
  EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);

  Bench one;
  one.f.cpu().regs.gpr[4] = 0x4444;
  one.run(grLib_801C9B6C, 0x807C8000);
  ASSERT_EQ(targets_of(one.f.calls()), (std::vector<u32>{lb_8000FD18}));
  EXPECT_EQ(one.f.calls()[0].arg(3), 0x807C8000u);
  EXPECT_EQ(one.f.calls()[0].sp, testing::kStackTop - 8);

  Bench zeros;
  rt::Cpu& z = zeros.f.cpu();
  // Nonzero leftovers in r4 to r9 and f1 show that the routine sets the zeros itself.
  for (u32 r = 4; r <= 9; ++r) z.regs.gpr[r] = 0x1000 + r;
  z.regs.fpr[1].ps0 = -7.0;
  zeros.run(grLib_801C9B8C, 0x807C8000);
  ASSERT_EQ(targets_of(zeros.f.calls()), (std::vector<u32>{lb_8001044C}));
  EXPECT_EQ(std::vector<u32>(zeros.f.calls()[0].r.begin(), zeros.f.calls()[0].r.begin() + 7),
            (std::vector<u32>{0x807C8000, 0, 0, 0, 0, 0, 0}));
  // Compared as bits because -0.0 equals 0.0 as a float and would pass.
  EXPECT_EQ(std::bit_cast<u64>(zeros.f.calls()[0].farg(1)), 0u);
  EXPECT_EQ(zeros.f.calls()[0].lr, site(grLib_801C9B8C, 0));
}

}  // namespace
}  // namespace korv::game::sub36b
