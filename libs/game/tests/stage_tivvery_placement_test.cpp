// A tivvery block's placement on the port fixture: the lowest free slot
// from the non-empty cells, the variety's map object and item value, the
// record's fields and bits (the removed bit kept), the start height per
// state, the item's set-up floats from the stage factor's three answers,
// the two joints' positions, the collision joint's update, the call order
// and sites, and the four assertions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_tivvery_placement_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

// kPlaceFrame is the size of the placement's stack frame; the tests subtract it from the caller's
// r1 to find its locals.
constexpr u32 kModelBase = 0x80780000, kPlaceFrame = 0x90;

u32 model_of(u32 index) { return kModelBase + 0x1000 * index; }

// Sets up stubs whose answers depend on their arguments, so a stored or passed value shows which
// map object, joint or id it came from. Tests that place more than once must empty the target cell
// in between, or the check for an occupied cell stops the call.
struct TivveryPlacement : TivveryFixture {
  TivveryPlacement() {
    // Slot s has id 0x20 + s, except slot 2 with 0xFF02. Read as a signed halfword that one
    // becomes 0xFFFFFF02, so sign extension is checked along with the slot.
    for (u32 s = 0; s < 30; ++s) f.set_u16(kJointIds + 2 * s, u16(s == 2 ? 0xFF02 : 0x20 + s));
    // Map object m: its GObj with a root joint of its own.
    f.stub(Ground_GetStageGObj, [](rt::Cpu& c) {
      // r3 is both the index argument and the result, so it is replaced last. Map object 1 gets
      // root joint 161 and map object 3 gets 163.
      const u32 m = model_of(c.regs.gpr[3]);
      rt::write32(c, m + 0x28, joint(160 + c.regs.gpr[3]));
      rt::write32(c, m + 0x2C, m + 0x800);
      c.regs.gpr[3] = m;
    });
    f.stub(grMaterial_801C8CFC, [](rt::Cpu& c) { c.regs.gpr[3] = kItems + 0x100; });
    // The answer carries the id's low halfword: id 0x20 gives 0x920, the word expected at +0x18 of
    // the record.
    f.stub(Ground_801C32D4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x900 + (c.regs.gpr[4] & 0xFFFF); });
    for (u32 row = 0; row < 5; ++row)
      for (u32 col = 0; col < 6; ++col) {
        // Steps of 10.25 and 8.5 are exact in binary, so positions can be compared for equality.
        // Row 2 has its home height at 8.5 * 2 + 1 = 18.
        put(home(row, col), 10.25 * col - 3.0);
        put(home(row, col) + 4, 8.5 * row + 1.0);
        put(home(row, col) + 8, 777.0);
      }
    f.set_u32(kParams + 0x24, u32(-7));
    // One more than a single can hold exactly at this size; it is expected back as 16777216.
    f.set_u32(kParams + 0x28, 16777217);
  }
};

// A slot counts as used when a cell with a state other than 0 holds it, and the lowest unused one
// is taken. With 0, 1 and 3 in use the answer is 2. It is still 2 when an empty cell has slot 2
// left in its bits.
TEST_F(TivveryPlacement, TakesTheLowestSlotThatNoNonEmptyCellUses) {
  struct Case {
    std::string what;
    std::vector<std::pair<u32, u32>> cells;
    std::vector<std::pair<u32, u32>> empty_cells;  // empty cells with slot bits left
    u32 slot;
  } cases[] = {
      {"empty grid", {}, {}, 0},
      {"slots 0, 1 and 3 in use", {{0, 0}, {7, 1}, {20, 3}}, {}, 2},
      {"an empty cell's slot is free", {{0, 0}, {7, 1}}, {{3, 2}}, 2},
      {"all but 29", {}, {}, 29},
      {"slot 16 free, the 5-bit value's top bit", {}, {}, 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // The previous case left a block at (2, 2), which would make the target occupied.
    for (u32 i = 0; i < 960; i += 4) f.set_u32(kBlocks + i, 0);
    // These two cases have empty lists in the table; their grids are generated here from the slot
    // that must stay free.
    if (k.what == "all but 29" || k.what == "slot 16 free, the 5-bit value's top bit") {
      u32 cell = 0;
      // Slots and cells advance separately: the free slot uses up no cell, and the target is
      // stepped over. The 29 used slots therefore fill exactly the 29 other cells.
      for (u32 s = 0; s < 30; ++s)
        if (s != k.slot) {
          if (cell == 14) ++cell;  // the target cell (2, 2) stays empty
          set_state(cell / 6, cell % 6, 3);
          set_slot(cell / 6, cell % 6, s);
          ++cell;
        }
    } else {
      for (const auto& [cell, s] : k.cells) {
        set_state(cell / 6, cell % 6, 3);
        set_slot(cell / 6, cell % 6, s);
      }
      for (const auto& [cell, s] : k.empty_cells) {
        set_state(cell / 6, cell % 6, 0);
        set_slot(cell / 6, cell % 6, s);
      }
    }
    call(kPlace, {kGObj, 2, 2, 1, 3});
    EXPECT_EQ(slot(2, 2), k.slot);
    EXPECT_EQ(state(2, 2), 3u);
    // The id is expected sign-extended to 32 bits, both when the joint is looked up and when the
    // collision joint is updated.
    const u32 id = k.slot == 2 ? 0xFFFFFF02 : 0x20 + k.slot;
    EXPECT_EQ(args_of(Ground_801C3FA4, 4), (std::vector<u32>{id}));
    EXPECT_EQ(args_of(Ground_801C32D4, 3), (std::vector<u32>{6}));
    EXPECT_EQ(args_of(Ground_801C32D4, 4), (std::vector<u32>{id}));
  }
}

// Byte 1 is rebuilt from its parts: 0x80 is the slot's last bit, 0x40 variety 2, 0x04 landed, set
// for state 3, and 0x02 is kept from before. Starting from 0xFF, a resting variety 2 in slot 0
// gives 0x40 + 0x04 + 0x02 = 0x46, and a falling variety 1 over 0x7D gives 0.
TEST_F(TivveryPlacement, FillsTheRecordAndKeepsOnlyTheRemovedBit) {
  struct Case {
    std::string what;
    u32 variety, state;
    u8 flags_before;  // byte 1 of the empty record
    u8 byte1_after;   // with slot 0 (bit 8 clear)
    u32 model_index;
    // Height expected at +0x08: 180.0 for state 1, and the home height of row 2 for the other
    // states tried.
    f64 height;
  } cases[] = {
      {"resting variety 1 over set bits", 1, 3, 0x7F, 0x06, 1, 18.0},
      {"resting variety 2 over set bits", 2, 3, 0xFF, 0x46, 3, 18.0},
      {"falling variety 1, removed bit clear", 1, 1, 0x7D, 0x00, 1, 180.0},
      {"falling variety 2 over clear bits", 2, 1, 0x00, 0x40, 3, 180.0},
      {"another state keeps the home height", 1, 5, 0x02, 0x02, 1, 18.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    const u32 b = block(2, 1);
    f.set_u8(b, 0x0F);  // state 0, slot bits set
    f.set_u8(b + 1, k.flags_before);
    // Fills the rest of the record with a pattern, so the fields expected to be 0 have to be
    // written by the placement and cannot just be left over.
    for (u32 off = 4; off < 32; off += 4) f.set_u32(b + off, 0xA5A5A5A5);
    call(kPlace, {kGObj, 1, 2, k.variety, k.state});
    // The low nibble 0x0F set above must be gone, since slot 0 has no bits in it.
    EXPECT_EQ(byte(b), u8(k.state << 4));
    EXPECT_EQ(byte(b + 1), k.byte1_after);
    EXPECT_EQ(word(b + 0x04), 0u);
    EXPECT_EQ(single(b + 0x08), k.height);
    EXPECT_EQ(word(b + 0x0C), model_of(k.model_index));
    EXPECT_EQ(word(b + 0x10), kItems + 0x100);
    EXPECT_EQ(word(b + 0x14), joint(0x20));
    EXPECT_EQ(word(b + 0x18), 0x920u);
    EXPECT_EQ(word(b + 0x1C), 0u);
    // Variety 1 uses map object 1 and variety 2 uses map object 3.
    EXPECT_EQ(args_of(Ground_GetStageGObj, 3), (std::vector<u32>{k.model_index}));
    EXPECT_EQ(args_of(mpLib_80055E9C, 3), (std::vector<u32>{0x920}));
    EXPECT_EQ(args_of(mpLib_80057424, 3), (std::vector<u32>{0x920}));
  }
}

TEST_F(TivveryPlacement, HandsTheItemItsCallbacksAndFloatsFromTheStageFactor) {
  struct Case {
    u32 variety;
    f64 n;  // the variety's value as a single
  } cases[] = {{1, -7.0}, {2, 16777216.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variety);
    f.clear_calls();
    // Empties the cell that the previous variety filled, so that the second placement is not
    // stopped as occupied.
    f.set_u8(block(0, 0), 0);
    // Three different answers tell the three uses apart: the first scales the variety's value, the
    // second the constant 5.0, and the third divides the stage joint's position.
    factors = {3.1, 0.7, 2.5};
    const u32 sp = r1();
    const mem::WriteLog log = call(kPlace, {kGObj, 0, 0, k.variety, 3});
    const auto make = f.calls_to(grMaterial_801C8CFC);
    ASSERT_EQ(make.size(), 1u);
    EXPECT_EQ(make[0].arg(3), 8u);
    EXPECT_EQ(make[0].arg(4), 0u);
    EXPECT_EQ(make[0].arg(5), kGround);
    EXPECT_EQ(make[0].arg(6), joint(0x20));
    EXPECT_EQ(make[0].arg(7), kItemCb1);
    EXPECT_EQ(make[0].arg(8), kItemHitCb);
    EXPECT_EQ(make[0].arg(9), kItemCb3);
    // Expected values go through the same single-precision multiplies as the code under test, so
    // they can be compared for equality without a tolerance.
    const f64 seventh = ppc::fmuls(k.n, 3.1), fifth = ppc::fmuls(5.0, 0.7);
    const auto size = f.calls_to(grMaterial_801C8DE0);
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(size[0].arg(3), kItems + 0x100);
    // The product named fifth is passed twice, in f2 and f5; seventh goes in f7 and the others are
    // 0.
    const std::vector<f64> floats = {0.0, fifth, 0.0, 0.0, fifth, 0.0, seventh};
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(size[0].farg(i + 1), floats[i]) << "f" << i + 1;
    // The two products are also kept as singles in the frame. They can still be read after the
    // return because nothing has written to that stack memory since.
    EXPECT_EQ(word(sp - kPlaceFrame + 0x08), bits_of(fifth));
    EXPECT_EQ(word(sp - kPlaceFrame + 0x0C), bits_of(seventh));
    EXPECT_EQ(args_of(grMaterial_801C8E08, 3), (std::vector<u32>{kItems + 0x100}));
    EXPECT_EQ(args_of(grMaterial_801C8E68, 3), (std::vector<u32>{kItems + 0x100}));
    EXPECT_EQ(args_of(grMaterial_801C8E68, 4), (std::vector<u32>{0}));
    EXPECT_EQ(args_of(TUL_JObjClearFlags, 3), (std::vector<u32>{joint(0x20)}));
    EXPECT_EQ(args_of(TUL_JObjClearFlags, 4), (std::vector<u32>{0x10}));
    // The model sits at the home position, the stage joint at it divided
    // by the factor's third answer.
    const f64 inv = ppc::fdivs(1.0, 2.5);
    // Follows the stub's numbering of root joints: 161 for variety 1 and 163 for variety 2.
    const u32 root = joint(161 + 2 * (k.variety - 1));
    EXPECT_EQ(single(root + 0x38), f32(-3.0));
    EXPECT_EQ(single(root + 0x3C), f32(1.0));
    EXPECT_EQ(word(root + 0x40), 0u);
    // The position is multiplied by the rounded reciprocal. Dividing -3.0 by 2.5 directly could
    // differ in the last bit, so the test rounds twice in the same way.
    EXPECT_EQ(word(joint(0x20) + 0x38), bits_of(ppc::fmuls(f32(-3.0), inv)));
    EXPECT_EQ(word(joint(0x20) + 0x3C), bits_of(ppc::fmuls(f32(1.0), inv)));
    EXPECT_EQ(word(joint(0x20) + 0x40), 0u);
    EXPECT_EQ(word(sp - kPlaceFrame + 0x44), bits_of(ppc::fmuls(f32(-3.0), inv)));
    (void)log;
  }
}

// State 1 is used because a falling block also asks for the blast zone's top. The third stage
// factor is fetched after the model's root has been stored and marked, so the factor calls are not
// all together.
TEST_F(TivveryPlacement, CallsItsCalleesInTheOrderOfItsSteps) {
  f.set_u32(joint(161) + 0x14, 0);           // the model's root: marked
  f.set_u32(joint(0x20) + 0x14, 0x00800040);  // the stage joint: marked
  call(kPlace, {kGObj, 3, 1, 1, 1});
  EXPECT_EQ(targets(),
            (std::vector<u32>{Ground_GetStageGObj, GObj_SetupGXLink, Ground_801C3FA4, TUL_JObjClearFlags, grMaterial_801C8CFC,
                              Ground_801C0498, Ground_801C0498, grMaterial_801C8DE0, grMaterial_801C8E08,
                              grMaterial_801C8E68, Stage_GetBlastZoneTopOffset, Ground_801C32D4, TUL_JObjSetMtxDirtySub,
                              Ground_801C0498, TUL_JObjSetMtxDirtySub, mpLib_80055E9C, mpLib_80057424}));
  EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub, 3), (std::vector<u32>{joint(161), joint(0x20)}));
  EXPECT_EQ(sites_used(kPlace, Ground_801C0498), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sites_used(kPlace, TUL_JObjSetMtxDirtySub), (std::vector<int>{0, 1}));
  EXPECT_EQ(sites_used(kPlace, __assert), (std::vector<int>{}));
}

// A joint is marked dirty when 0x02000000 is clear and either 0x00800000 is set or 0x40 is clear.
// So 0x00800040 is marked despite its 0x40, and 0x02800000 is not marked despite its 0x00800000.
// The same flags go to the model's root and the stage joint, so a case marks both or neither.
TEST_F(TivveryPlacement, TheDirtyRuleOfBothJointStores) {
  struct Case {
    u32 flags;
    bool dirty;
  } cases[] = {{0x00000000, true}, {0x00000040, false}, {0x00800040, true}, {0x02800000, false}, {0x02000040, false},
               {0x00800000, true}, {0xFDFFFFBF, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#010x}", k.flags));
    f.clear_calls();
    f.set_u8(block(0, 3), 0);
    f.set_u32(joint(161) + 0x14, k.flags);
    f.set_u32(joint(0x20) + 0x14, k.flags);
    call(kPlace, {kGObj, 3, 0, 1, 3});
    EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub, 3),
              (k.dirty ? std::vector<u32>{joint(161), joint(0x20)} : std::vector<u32>{}));
  }
}

// The variety is compared as a full word: 0x101 is refused although its low byte is 1. The
// condition for an occupied cell comes first, then the variety, then the map object.
TEST_F(TivveryPlacement, StopsAtTheAssertionsOfItsFourChecks) {
  struct Case {
    std::string what;
    u32 variety;
    bool occupied, no_model;
    u32 line, condition;
  } cases[] = {
      {"occupied cell", 1, true, false, 1305, 0x803E78B8},
      {"variety 0", 0, false, false, 1324, kUnitCondition},
      {"variety 3", 3, false, false, 1324, kUnitCondition},
      {"variety 0x101", 0x101, false, false, 1324, kUnitCondition},
      {"no model", 2, false, true, 1325, 0x803E78FC},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    for (u32 i = 0; i < 960; i += 4) f.set_u32(kBlocks + i, 0);
    if (k.occupied) set_state(4, 5, 2);
    if (k.no_model) f.stub(Ground_GetStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The value compared is the line number given to the assertion that stopped the call; the
    // arguments are column 5 and row 4, the cell filled above.
    EXPECT_EQ(call_stopped(kPlace, {kGObj, 5, 4, k.variety, 1}), k.line);
    const auto stop = f.calls_to(__assert);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].arg(3), kUnitFile);
    EXPECT_EQ(stop[0].arg(5), k.condition);
    if (k.no_model) {
      EXPECT_EQ(args_of(Ground_GetStageGObj, 3), (std::vector<u32>{3}));
      // The stub that answers 0 would stay in place for later rows of the table, so one that
      // returns a model is put back.
      f.stub(Ground_GetStageGObj, [](rt::Cpu& c) {
        const u32 m = model_of(c.regs.gpr[3]);
        rt::write32(c, m + 0x28, joint(160 + c.regs.gpr[3]));
        c.regs.gpr[3] = m;
      });
    }
  }
}

// With assertions that return, variety 0 is carried on to the end: it asks for map object 0,
// leaves the variety bit clear and takes the value of variety 1. The other parameter is 1000, so
// reading the wrong one would give 2000 and not 8.
TEST_F(TivveryPlacement, AVarietyOutsideOneAndTwoGoesOnWithMapObjectZero) {
  assert_returns = true;
  f.set_u32(kParams + 0x24, 4);
  f.set_u32(kParams + 0x28, 1000);
  call(kPlace, {kGObj, 0, 0, 0, 3});
  EXPECT_EQ(args_of(__assert, 4), (std::vector<u32>{1324}));
  EXPECT_EQ(args_of(Ground_GetStageGObj, 3), (std::vector<u32>{0}));
  EXPECT_EQ(byte(block(0, 0) + 1) & 0x40, 0);
  EXPECT_EQ(f.calls_to(grMaterial_801C8DE0).at(0).farg(7), 8.0);  // the variety-1 value, 4 x 2.0
}

TEST_F(TivveryPlacement, AFullGridGoesOnWithSlotThirty) {
  // Only an occupied target makes all thirty slots used; with a returning
  // assertion the placement goes on past both checks with slot 30, the
  // halfword after the joint table.
  assert_returns = true;
  // Slots run against the cell order, which leaves slot 0 in the target, cell 29. All thirty slots
  // are then in use, including the one the target itself holds.
  for (u32 cell = 0; cell < 30; ++cell) {
    set_state(cell / 6, cell % 6, cell == 29 ? 2 : 3);
    set_slot(cell / 6, cell % 6, 29 - cell);
  }
  f.set_u16(kCollisionIds, 0x1234);
  call(kPlace, {kGObj, 5, 4, 1, 3});
  // The check for an occupied cell comes before the search for a slot, so its assertion is
  // recorded first.
  EXPECT_EQ(args_of(__assert, 4), (std::vector<u32>{1305, 1316}));
  EXPECT_EQ(args_of(__assert, 5), (std::vector<u32>{0x803E78B8, 0x803E78E4}));
  // 30 still fits the five slot bits, so the record stores it unchanged.
  EXPECT_EQ(slot(4, 5), 30u);
  EXPECT_EQ(state(4, 5), 3u);
  EXPECT_EQ(args_of(Ground_801C3FA4, 4), (std::vector<u32>{0x1234}));
}

}  // namespace
}  // namespace korv::game::stage_tivvery_placement_test
