// The dronfeld stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the set-up, the
// map-object creator over its entries, the on-inits (the director's first
// wait, the dirty rule's joint flags), the start callbacks and the panel's
// clear with and without its objects; the director's process
// over its dormant, waiting and counting states, the event draw and the wait
// bounds in either order; the walker's process over its states, a start
// request in each, both directions, step periods (zero and -1 divisors),
// the step-count draw, the line query's outcomes and the dirty rule's joint
// flags; the panel's column switch over dormant, rowless and held states, its
// counter at the s16 limits and refused draws, the waiting display's row and
// column draws and the held display's row draw; the idle kind's hand-back with and without a
// director; the dropper's process over counts, periods (zero and -1
// divisors), x ranges at the word limits and missing items.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_dronfeld_lockstep();

namespace korv::game::stage_dronfeld_lockstep_test {
namespace stage_dronfeld_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kDirectorFrame = 0x802171D4, kPanelFrame = 0x802174EC, kHeld = 0x802181B4, kWalkerFrame = 0x802176BC,
              kIdleFrame = 0x80217D30, kDropperFrame = 0x80217EF0;
// Every object is a pair: the GObj and the record its word at +0x2C points to. kGObj is the object
// whose process runs, while kDirector is what the map-object lookup hands back, so writes to
// another object land in different memory from writes to the routine's own record.
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kDirector = 0x80A30000,
              kDirectorGround = 0x80A31000, kItem = 0x80A40000, kItemRecord = 0x80A41000;
constexpr u32 kParamGlobal = 0x804D6AB0;
constexpr u32 kRandfAt = 0x80B50000, kTopAt = 0x80B50004;
constexpr u32 kDraw = 1, kMapGObj = 2, kTool = 3, kEnded = 4, kFound = 5, kHazard = 6;
constexpr u32 kJoint = 0x80A50000, kLineAt = 0x80B50008, kStart = 0x803B8430, kTable = 0x803E7A68;
// The answer for draw n, counted from 0, sits at kDrawsAt + 4 + 4 * n, so the third draw reads
// kDrawsAt + 12.
constexpr u32 kDrawsAt = 0x80B50100;               // the count of draws made, then the answers in turn
constexpr u32 kConstantsAt = 0x804DF9E0 - 0x4000;  // the code's constants, through r2

// f1 from the test's word at At, both halves, after the log.
template <u32 Target, u32 At>
void single_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, At)));
  c.regs.fpr[1] = {x, x};
}

// The line query: logged, the line id from the test's word, a hit point.
void line_query(rt::Cpu& c) {
  const u32 hit = c.regs.gpr[3], line = c.regs.gpr[4];
  lk::stand_in<0x80051EC8, 6, kFound, 4>(c);
  rt::write32(c, line, rt::read32(c, kLineAt));
  // The three words are 8.0 and the next two singles above it, all different, so a port that swaps
  // coordinates of the hit point is caught.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, hit + 4 * i, 0x41000000 + i);
}

// TUL_Randi answering from a list in guest memory, so that both runs of a
// check draw the same values in turn.
void randi_in_turn(rt::Cpu& c) {
  // This only logs the call with its bound; the r3 it leaves is replaced below by the listed draw.
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kDrawsAt);
  c.regs.gpr[3] = rt::read32(c, kDrawsAt + 4 + 4 * n);
  // The count lives in guest memory and not in a C++ variable, so it goes back with the rest of
  // memory before the second run. A case has to list as many draws as the code will make, since
  // nothing here checks for the end of the list.
  rt::write32(c, kDrawsAt, n + 1);
}

struct DronfeldLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  DronfeldLockstep() {
    bench.load(guest_code_stage_dronfeld_lockstep());
    bench.register_unit("vantor/gr/grdronfeld");
    // The same answer is returned for every draw within a case. Code that draws again until the
    // value changes would therefore loop for ever, which is why some combinations are left out
    // below and why the panel tests use randi_in_turn.
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x80380528, single_answer<0x80380528, kRandfAt>, rk::f1);
    bench.register_port(0x80224B68, single_answer<0x80224B68, kTopAt>, rk::f1);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapGObj>, rk::r3);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::none);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    // This and the next port are the panel's waiting and held displays, which belong to the unit
    // itself. They are cut off here so that a check of the director sees only the calls and their
    // arguments, not the panel's own draws.
    bench.register_port(0x80218060, lk::stand_in<0x80218060, 1>, rk::none);
    bench.register_port(0x802181B4, lk::stand_in<0x802181B4, 1>, rk::none);
    bench.register_port(0x802EEFA8, lk::stand_in<0x802EEFA8, 2, kTool, 1>, rk::r3);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x801CA1C0, lk::stand_in<0x801CA1C0, 1>, rk::none);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x8036F6B4, lk::stand_in<0x8036F6B4, 1>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x80051EC8, line_query, rk::r3);
    bench.register_port(0x801CA0F8, lk::stand_in<0x801CA0F8, 4, kHazard, 1>, rk::r3);
    // The constants form one block: a doubleword first, then ten singles from offset 8 in steps of
    // 4. The guest code loads them by offset, so an entry added or moved in the list below shifts
    // every later constant.
    rt::write64(cpu(), kConstantsAt, 0x4330000080000000ull);
    const f32 singles[] = {0.0f, 1.0f, -1.0f, 5.0f, 2.0f, 36.0f, 27.0f, 22.0f, 1000.0f, 50.0f};
    for (u32 i = 0; i < std::size(singles); ++i) put(kConstantsAt + 8 + 4 * i, singles[i]);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kDirector + 0x2C, kDirectorGround);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    // The word at +0x14 of a record is the object's index: 2 for the director and 3 for the object
    // under test.
    rt::write32(cpu(), kDirectorGround + 0x14, 2);
    rt::write32(cpu(), kGround + 0x14, 3);
    // The start position, as x, y and z. The walker takes its x from the parameters instead, so 11
    // must not turn up as its x.
    put(kStart + 0, 11.0f);
    put(kStart + 4, 100.0f);
    put(kStart + 8, -3.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // The count goes back to 0 for every case, as the last one left it past its own draws. Words
  // beyond the new list keep their old values.
  void set_draws(const std::vector<u32>& draws) {
    rt::write32(cpu(), kDrawsAt, 0);
    for (u32 i = 0; i < draws.size(); ++i) rt::write32(cpu(), kDrawsAt + 4 + 4 * i, draws[i]);
  }
  // The panel's own routines and table, and draws in turn.
  void use_panel() {
    bench.register_unit("vantor/gr/grdronfeld");
    bench.register_port(0x80380580, randi_in_turn, rk::r3);
    bench.register_port(0x80058560, lk::stand_in<0x80058560, 0>, rk::none);
    // A row is five halfwords, hence 10 bytes, and each entry holds 10 * row + column. An id of 23
    // thus names row 2, column 3 at sight.
    for (u32 r = 0; r < 8; ++r)
      for (u32 c = 0; c < 5; ++c) rt::write16(cpu(), kTable + 10 * r + 2 * c, u16(10 * r + c));
    // 0xFFFF marks a column a row lacks. Row 1 keeps only columns 0 and 3, row 4 lacks column 1
    // and row 6 lacks column 0, which gives the draws something to refuse.
    for (const u32 c : {1u, 2u, 4u}) rt::write16(cpu(), kTable + 10 * 1 + 2 * c, 0xFFFF);
    rt::write16(cpu(), kTable + 10 * 4 + 2, 0xFFFF);
    rt::write16(cpu(), kTable + 10 * 6, 0xFFFF);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    // The log is part of guest memory, so it is emptied before each check; otherwise entries of
    // earlier checks would pile up in it.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(DronfeldLockstep, SetUpCreatorOnInitsAndClear) {
  // This kTable hides the one of the same name outside: it is the table of creator entries, not
  // the panel's table of animation ids.
  constexpr u32 kStageObject = 11, kOnInitHook = 0x80700000, kTable = 0x803E7940, kBottomAt = 0x80B50200;
  // The parameter fetch shares the slot of the map-object lookup. Set-up therefore needs kParams
  // in that slot, and the slot has to change to the panel before the clear is run.
  bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, kMapGObj>, rk::r3);
  bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, kStageObject>, rk::r3);
  bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
  bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
  bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
  bench.register_port(kOnInitHook, lk::stand_in<kOnInitHook, 1>, rk::none);
  for (const u32 t : {0x801C39C0u, 0x801C3BB4u}) bench.register_port(t, lk::stand_in<0, 0>, rk::none);
  bench.register_port(0x800311DC, lk::stand_in<0x800311DC, 0, 0, 1, true>, rk::none);
  bench.register_port(0x800311CC, lk::stand_in<0x800311CC, 0, 0, 1, true>, rk::none);
  bench.register_port(0x80224B80, single_answer<0x80224B80, kBottomAt>, rk::f1);
  bench.register_port(0x801C3990, lk::stand_in<0x801C3990, 0, 0, 1, true>, rk::none);
  bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
  bench.register_port(0x801C10B8, lk::stand_in<0x801C10B8, 2>, rk::none);
  bench.register_port(0x801C8858, lk::stand_in<0x801C8858, 2>, rk::none);
  struct Case {
    std::string what;
    u32 object, on_init, process, on_remove, flags, a, b, panel, panel_record, joint;
    u8 stage_flags, pass;
    f32 bottom;
  };
  // The first on-init pointer is the hook's address plus 2 and must still reach the hook, since a
  // PowerPC indirect branch ignores the low two bits. The stage flags cover bits 0x08 and 0x04 in
  // all four combinations: 0x0B has only the first, 0xF4 only the second, 0x00 neither and 0xFF
  // both.
  const std::vector<Case> cases = {
      {"all entries", kGObj, kOnInitHook + 2, 0x80710000, 0x80720000, 0, 5, 2, kDirector, kDirectorGround, kJoint, 0x0B,
       0x1F, -100.0f},
      {"no entries", kGObj, 0, 0, 0, 0x40, 2, 5, kDirector, kDirectorGround, 0, 0xF4, 0xFF, 1.0e38f},
      {"no object", 0, kOnInitHook, 0x80710000, 0, 0x800040, 4, 4, 0, kDirectorGround, kJoint, 0x00, 0x00, 0.0f},
      {"kept matrix", kGObj, kOnInitHook, 0, 0x80720000, 0x02000000, 0x80000000, 0x7FFFFFFF, kDirector, 0, kJoint, 0xFF,
       0xE0, -3.0e38f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // All nine entries, 20 bytes apart, get the same pointers, because the creator is run for
    // index 3 alone and then set-up goes through the other indexes.
    for (u32 i = 0; i < 9; ++i) {
      rt::write32(cpu(), kTable + 20 * i + 0x00, k.on_init);
      rt::write32(cpu(), kTable + 20 * i + 0x08, k.process);
      rt::write32(cpu(), kTable + 20 * i + 0x0C, k.on_remove);
    }
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGround + 0x08, 0x11);
    rt::write32(cpu(), kGround + 0x0C, 0x22);
    rt::write32(cpu(), kGround + 0x1C, 0x33);
    rt::write8(cpu(), kGround + 0x11, k.pass);
    rt::write32(cpu(), kJoint + 0x14, k.flags);
    rt::write8(cpu(), 0x8049E754, k.stage_flags);
    rt::write32(cpu(), kParams + 0x04, k.a);
    rt::write32(cpu(), kParams + 0x00, k.b);
    put(kBottomAt, k.bottom);
    lk::set_answer(cpu(), kStageObject, k.object);
    lk::set_answer(cpu(), kMapGObj, kParams);
    lk::set_answer(cpu(), kDraw, 1);
    check(k.what + ", creator", 0x80216F48, {3});
    check(k.what + ", set-up", 0x80216E78, {});
    // Set-up stores the fetched parameter pointer in this global, and the on-inits below read
    // their bounds through it, so it is put back to a known value between the two.
    rt::write32(cpu(), kParamGlobal, kParams);
    for (const u32 on_init : {0x8021707Cu, 0x802173D4u, 0x80217450u, 0x80217648u, 0x80217CD4u, 0x80217DA8u, 0x80217E90u,
                              0x8021706Cu, 0x80217440u}) {
      // The five words from +0xC4 are filled with a pattern before each on-init, so a field it
      // should clear or leave alone can be told from one that was zero already.
      for (u32 o = 0xC4; o < 0xD8; o += 4) rt::write32(cpu(), kGround + o, 0x5A5A5A5A);
      check(k.what + fmt::format(", {:08X}", on_init), on_init, {kGObj});
    }
    // The clear is run with each link of the chain missing in turn: no panel, a panel without a
    // record and a panel without a joint, besides the complete one.
    rt::write32(cpu(), kDirector + 0x2C, k.panel_record);
    rt::write32(cpu(), kDirector + 0x28, k.joint);
    lk::set_answer(cpu(), kMapGObj, k.panel);
    check(k.what + ", clear", 0x80218260, {0});
    // Later cases and the on-inits need the director's record again, and the last case has set it
    // to null.
    rt::write32(cpu(), kDirector + 0x2C, kDirectorGround);
  });
}

// The wait values sit around the turning points: 0 starts a new wait, 1 runs out on this frame and
// brings an event, and 2 only counts. 0xFFFF shows that the halfword is counted without a sign
// problem, and 0x80 that any nonzero byte means waiting.
TEST_F(DronfeldLockstep, DirectorOverItsStates) {
  struct Case {
    std::string what;
    u8 dormant, waiting, event;
    u16 wait;
    u32 draw, a, b;
  };
  std::vector<Case> cases;
  for (const u8 dormant : {u8(0), u8(1)})
    for (const u8 waiting : {u8(0), u8(1), u8(0x80)})
      for (const u16 wait : {u16(0), u16(1), u16(2), u16(0xFFFF)})
        for (const u8 event : {u8(0), u8(3), u8(4)})
          for (const u32 draw : {0u, 1u}) {
            // The new event is 3 plus the draw and is drawn again while it equals the last one at
            // +0xC5. With one fixed answer, a draw of 0 after event 3 gives 3 each time, and a
            // draw of 1 after event 4 gives 4.
            if ((draw == 0 && event == 3) || (draw == 1 && event == 4)) continue;  // it would draw for ever
            cases.push_back({"dormant " + std::to_string(dormant) + " waiting " + std::to_string(waiting) + " wait " +
                                 std::to_string(wait) + " event " + std::to_string(event) + " draw " +
                                 std::to_string(draw),
                             dormant, waiting, event, wait, draw, 2, 5});
          }
  // The wait of 0 makes each of these choose a new wait. The bounds come in order, reversed, equal
  // and negative, and the last pair is so far apart that their difference, 0x7FFFFFFF -
  // 0x80000000, wraps to -1 in 32 bits.
  for (const auto& [a, b] : {std::pair{5u, 2u}, std::pair{2u, 5u}, std::pair{4u, 4u}, std::pair{0xFFFFFFFDu, 7u},
                             std::pair{0x7FFFFFFFu, 0x80000000u}})
    cases.push_back({"bounds " + std::to_string(i32(a)) + " " + std::to_string(i32(b)), 0, 1, 3, 0, 1, a, b});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.dormant);
    rt::write8(cpu(), kGround + 0xC5, k.event);
    // A value that is no event, so it shows whether the last event was copied here.
    rt::write8(cpu(), kGround + 0xC6, 0x55);
    rt::write8(cpu(), kGround + 0xC7, k.waiting);
    rt::write16(cpu(), kGround + 0xC8, k.wait);
    rt::write32(cpu(), kParams + 0x04, k.a);
    rt::write32(cpu(), kParams + 0x00, k.b);
    lk::set_answer(cpu(), kDraw, k.draw);
    // The lookup answers with kDirector, which in this test stands for the walker or dropper that
    // is woken. Its byte at +0xC4 is cleared next so that the wake request shows.
    lk::set_answer(cpu(), kMapGObj, kDirector);
    rt::write8(cpu(), kDirectorGround + 0xC4, 0);
    check(k.what, kDirectorFrame, {kGObj});
  });
}

// State -1 is idle, 0 the entry, 1 the steps, 2 the wait for the animation's end and 3 and 4 the
// time after the hazard; 7 is outside that range. The record keeps the state at +0xD0 and its
// counter at +0xD4.
TEST_F(DronfeldLockstep, WalkerOverItsStates) {
  struct Case {
    std::string what;
    u32 state, counter, request, draw, entry, per_step, steps_min, steps_end, ended, found, line, handle, flags;
    f32 direction;
  };
  std::vector<Case> cases;
  // In this sweep the request also serves as the draw, so every start request draws 1. The
  // direction in the record is varied on its own, for the states that only read it.
  for (const u32 state : {0xFFFFFFFFu, 0u, 1u, 2u, 3u, 4u, 7u})
    for (const u32 request : {0u, 1u})
      for (const u32 counter : {0u, 1u, 2u, 3u, 5u, 0x80000000u})
        for (const f32 direction : {1.0f, -1.0f})
          cases.push_back({"state " + std::to_string(i32(state)) + " request " + std::to_string(request) + " counter " +
                               std::to_string(i32(counter)) + " direction " + std::to_string(direction),
                           state, counter, request, request, 6, 2, 3, 5, 1, 1, 7, 0, 0, direction});
  // A period of 0, and 0x80000000 divided by -1, have no defined result in C++ and can stop the
  // host, while the guest's divide goes on without a trap. The port has to give the guest's
  // outcome for both.
  for (const u32 per_step : {1u, 0u, 0xFFFFFFFFu, 3u})
    for (const u32 counter : {1u, 4u, 0x80000000u, 0xFFFFFFFFu})
      cases.push_back({"per step " + std::to_string(i32(per_step)) + " counter " + std::to_string(i32(counter)), 1,
                       counter, 0, 0, 6, per_step, 3, 3, 0, 0, 0, 0, 0x40, -1.0f});
  // The first counter is half the entry time less one frame, so 7 and -3 show which way the
  // halving rounds. 0x01000001 is the smallest positive integer that a single cannot hold exactly.
  for (const u32 entry : {7u, 0u, 0xFFFFFFFDu, 0x01000001u})
    for (const u32 draw : {0u, 1u})
      cases.push_back({"entry " + std::to_string(i32(entry)) + " draw " + std::to_string(draw), 0xFFFFFFFF, 0, 1, draw,
                       entry, 2, 3, 3, 0, 0, 0, 0, 0x800040, 1.0f});
  // These start in state 2 with the animation ended, so the query runs at once. They take no hit
  // with a valid id left behind, a hit with line -1, and a result of 2, which is neither of the
  // usual answers.
  for (const auto& [found, line] : {std::pair{0u, 7u}, std::pair{1u, 0xFFFFFFFFu}, std::pair{2u, 0u}})
    cases.push_back({"query " + std::to_string(found) + " line " + std::to_string(i32(line)), 2, 0, 0, 0, 6, 2, 3, 3, 1,
                     found, line, 0, 0x02000000, -1.0f});
  // The word at +0xCC is the hazard the walker still holds. A start request arrives in state 3
  // with and without one, so any call made on the old hazard shows in the log.
  for (const u32 handle : {0u, 0x80C00000u})
    cases.push_back(
        {"restart with handle " + std::to_string(handle), 3, 2, 1, 1, 6, 2, 3, 3, 0, 0, 0, handle, 0, 1.0f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kParams + 0x20, k.entry);
    // The start x for a walk in direction +1, and next the one for -1; each lies on the side the
    // walk leaves from.
    put(kParams + 0x24, -50.0f);
    put(kParams + 0x28, 50.0f);
    rt::write32(cpu(), kParams + 0x2C, k.per_step);
    rt::write32(cpu(), kParams + 0x30, k.steps_min);
    rt::write32(cpu(), kParams + 0x34, k.steps_end);
    put(kParams + 0x38, 10.5f);
    rt::write32(cpu(), kParams + 0x3C, 4);
    rt::write8(cpu(), kGround + 0xC4, u8(k.request));
    put(kGround + 0xC8, k.direction);
    rt::write32(cpu(), kGround + 0xCC, k.handle);
    rt::write32(cpu(), kGround + 0xD0, k.state);
    rt::write32(cpu(), kGround + 0xD4, k.counter);
    rt::write32(cpu(), kJoint + 0x14, k.flags);
    put(kJoint + 0x38, 20.25f);
    put(kJoint + 0x3C, 7.5f);
    put(kJoint + 0x40, -1.0f);
    // Cleared so that the walker's hand-back, which writes 1 here, is seen as a change.
    rt::write8(cpu(), kDirectorGround + 0xC7, 0);
    rt::write32(cpu(), kLineAt, k.line);
    lk::set_answer(cpu(), kDraw, k.draw);
    lk::set_answer(cpu(), kEnded, k.ended);
    lk::set_answer(cpu(), kFound, k.found);
    lk::set_answer(cpu(), kHazard, 0x80C10000);
    lk::set_answer(cpu(), kMapGObj, kDirector);
    check(k.what, kWalkerFrame, {kGObj});
  });
}

// A counter of 0 only counts down to -1, and the frame that finds it negative switches the column.
// The counters therefore take both sides of zero and both s16 limits, where counting down from
// 0x8000 would wrap.
TEST_F(DronfeldLockstep, PanelSwitchesColumns) {
  use_panel();
  struct Case {
    std::string what;
    u8 dormant, row, column, handled;
    u16 counter;
    std::vector<u32> draws;
    u32 a, b;
  };
  std::vector<Case> cases;
  for (const u8 dormant : {u8(0), u8(1)})
    for (const u8 row : {u8(2), u8(8), u8(1)})
      for (const u8 column : {u8(0), u8(1), u8(3)})
        for (const u16 counter : {u16(0), u16(0xFFFF), u16(5), u16(0x8000), u16(0x7FFF)}) {
          if (row == 1 && column == 3) continue;  // no other column to go to: the guest code draws for ever
          const std::string what = "dormant " + std::to_string(dormant) + " row " + std::to_string(row) + " column " +
                                   std::to_string(column) + " counter " + std::to_string(i16(counter));
          // In row 1 at column 1, the draw 0 gives column 1 and is refused as the current one, 1
          // gives column 2, which the row lacks, and 2 gives column 3, which is taken. The next
          // draw is left for the period.
          cases.push_back({what, dormant, row, column, 0xFF, counter, {0, 1, 2, 3, 0, 1, 2, 3, 0}, 4, 9});
        }
  // From column 2, the draw 1 is refused and 0 gives column 1; the 5 is there for the period and
  // stays unused when the bounds are equal.
  for (const auto& [a, b] : {std::pair{9u, 4u}, std::pair{6u, 6u}, std::pair{0x7FFFFFFFu, 0x80000000u}})
    cases.push_back(
        {"bounds " + std::to_string(i32(a)) + " " + std::to_string(i32(b)), 0, 3, 2, 32, 0xFFFF, {1, 0, 5}, a, b});
  // Here the id at +0xC5 equals the handled one at +0xC6, both 31, so the joint pass has nothing
  // new to do; the other cases hold 0xFF or 32 there.
  cases.push_back({"same animation handled", 0, 3, 2, 31, 4, {}, 4, 9});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.dormant);
    rt::write8(cpu(), kGround + 0xC5, 31);
    rt::write8(cpu(), kGround + 0xC6, k.handled);
    rt::write8(cpu(), kGround + 0xC7, k.row);
    // The excluded row; 8 matches no row of the table, so it excludes nothing.
    rt::write8(cpu(), kGround + 0xC8, 8);
    rt::write8(cpu(), kGround + 0xC9, k.column);
    rt::write8(cpu(), kGround + 0xCA, 0x44);
    rt::write16(cpu(), kGround + 0xCC, k.counter);
    rt::write32(cpu(), kParams + 0x0C, k.a);
    rt::write32(cpu(), kParams + 0x08, k.b);
    set_draws(k.draws);
    check(k.what, kPanelFrame, {kGObj});
  });
}

TEST_F(DronfeldLockstep, WaitingDisplayDrawsARowAndAColumn) {
  use_panel();
  struct Case {
    std::string what;
    u32 flag, panel, record;
    u8 excluded;
    std::vector<u32> draws;
    u32 a, b;
  };
  // The draws run in the order row, column, period, and equal bounds need no draw for the period.
  // In the case {4, 1, 0, 1}, rows 4 and 1 are refused for want of column 1, row 0 is taken and
  // the last 1 gives column 2. The flag 0x100 is nonzero as a word but zero in its low byte, which
  // tells a word test from a byte test.
  const std::vector<Case> cases = {{"at the set-up", 1, kGObj, kGround, 8, {}, 4, 4},
                                   {"flag 0x100", 0x100, kGObj, kGround, 8, {7}, 9, 4},
                                   {"first draws", 0, kGObj, kGround, 8, {3, 2, 5}, 4, 9},
                                   {"rows without column 1", 0, kGObj, kGround, 8, {4, 1, 0, 1}, 4, 4},
                                   {"excluded row", 0, kGObj, kGround, 5, {5, 5, 2, 0}, 4, 4},
                                   {"row 1: only column 3", 0, kGObj, kGround, 8, {1, 7, 0, 1, 3, 2, 0}, 4, 4},
                                   {"wide bounds", 0, kGObj, kGround, 8, {2, 3, 0x7FFFFFFF}, 0x7FFFFFFF, 0x80000000},
                                   {"no panel", 0, 0, kGround, 8, {3}, 4, 4},
                                   {"panel without record", 0, kGObj, 0, 8, {3}, 4, 4}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGObj + 0x2C, k.record);
    rt::write8(cpu(), kGround + 0xC8, k.excluded);
    // Everything but the excluded row gets a filler, so in the cases without a panel or record any
    // stray write shows.
    for (u32 o = 0xC5; o < 0xCE; ++o)
      if (o != 0xC8) rt::write8(cpu(), kGround + o, 0x33);
    rt::write32(cpu(), kParams + 0x0C, k.a);
    rt::write32(cpu(), kParams + 0x08, k.b);
    lk::set_answer(cpu(), kMapGObj, k.panel);
    set_draws(k.draws);
    check(k.what, 0x80218060, {k.flag});
    // The case without a record cleared this link, which the fixture sets only once per test.
    rt::write32(cpu(), kGObj + 0x2C, kGround);
  });
}

TEST_F(DronfeldLockstep, HeldDisplayDrawsARow) {
  use_panel();
  struct Case {
    std::string what;
    u32 panel, record;
    u8 excluded;
    std::vector<u32> draws;
  };
  // The held display uses column 0, so its only draw is the row. With row 5 excluded, {5, 5, 6} is
  // refused twice and then gives row 6, whose column 0 entry is 0xFFFF.
  const std::vector<Case> cases = {{"first draw", kGObj, kGround, 8, {3}},
                                   {"excluded row drawn again", kGObj, kGround, 5, {5, 5, 6}},
                                   {"row with no column 0 entry", kGObj, kGround, 8, {6}},
                                   {"no panel", 0, kGround, 8, {3}},
                                   {"panel without record", kGObj, 0, 8, {3}}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGObj + 0x2C, k.record);
    rt::write8(cpu(), kGround + 0xC8, k.excluded);
    for (u32 o = 0xC5; o < 0xCE; ++o)
      if (o != 0xC8) rt::write8(cpu(), kGround + o, 0x33);
    lk::set_answer(cpu(), kMapGObj, k.panel);
    set_draws(k.draws);
    // The argument is no address of an object: the panel comes from the lookup, so code that took
    // r3 for the panel would go astray here.
    check(k.what, kHeld, {0x12345678});
    rt::write32(cpu(), kGObj + 0x2C, kGround);
  });
}

TEST_F(DronfeldLockstep, IdleKindHandsBack) {
  struct Case {
    std::string what;
    u8 request;
    u32 director, record;
  };
  // The request 0x80 counts like 1, as any nonzero byte does. The last two cases break the way to
  // the director's byte at +0xC7, first at the object and then at its record.
  const std::vector<Case> cases = {{"no request", 0, kDirector, kDirectorGround},
                                   {"request", 1, kDirector, kDirectorGround},
                                   {"request byte 0x80", 0x80, kDirector, kDirectorGround},
                                   {"no director", 1, 0, kDirectorGround},
                                   {"director without record", 1, kDirector, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.request);
    rt::write8(cpu(), kDirectorGround + 0xC7, 0);
    rt::write32(cpu(), kDirector + 0x2C, k.record);
    lk::set_answer(cpu(), kMapGObj, k.director);
    check(k.what, kIdleFrame, {kGObj});
    rt::write32(cpu(), kDirector + 0x2C, kDirectorGround);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kDirectorGround + 0x14, 2);
    rt::write32(cpu(), kGround + 0x14, 3);
    put(kStart + 0, 11.0f);
    put(kStart + 4, 100.0f);
    put(kStart + 8, -3.0f);
  });
}

// A request loads the count at +0xC8 from the dropping time, and the process then drops an item
// once per period until the count runs out. Each item's x is the start plus the random fraction of
// the distance to the far end.
TEST_F(DronfeldLockstep, DropperOverCountsPeriodsAndRanges) {
  struct Case {
    std::string what;
    u8 request;
    u32 left, time, period, far, start, draw, item, record;
    f32 randf, top;
  };
  std::vector<Case> cases;
  // The count 0x80000000 with period -1 and every count with period 0 are the divisions C++ leaves
  // undefined; both have to end as in the guest.
  for (const u8 request : {u8(0), u8(1)})
    for (const u32 left : {0u, 1u, 4u, 5u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu})
      for (const u32 period : {2u, 1u, 0u, 0xFFFFFFFFu, 3u})
        cases.push_back({"request " + std::to_string(request) + " left " + std::to_string(i32(left)) + " period " +
                             std::to_string(i32(period)),
                         request, left, 4, period, 100, 0xFFFFFF9C, 1, kItem, kItemRecord, 0.5f, 205.0f});
  // As 32-bit differences, far less start gives 0, then -1 for the widest range, 1 for the same
  // ends swapped, and 0x80000000 for the last pair. The order of subtracting and converting to
  // floating point thus changes the resulting x.
  for (const auto& [far, start] : {std::pair{5u, 5u}, std::pair{0x7FFFFFFFu, 0x80000000u},
                                   std::pair{0x80000000u, 0x7FFFFFFFu}, std::pair{0u, 0x80000000u}})
    for (const f32 randf : {0.999f, 0.0f, 0.3f})
      cases.push_back(
          {"range " + std::to_string(i32(far)) + " " + std::to_string(i32(start)) + " randf " + std::to_string(randf),
           0, 6, 4, 3, far, start, 0, kItem, kItemRecord, randf, -1.0e30f});
  // The item may fail to appear or may come without a record; the write to the record's +0x3C4
  // depends on both.
  for (const auto& [item, record] : {std::pair{0u, kItemRecord}, std::pair{kItem, 0u}})
    cases.push_back({"item " + std::to_string(item) + " record " + std::to_string(record), 0, 2, 4, 1, 10, 0, 3, item,
                     record, 0.25f, 100.0f});
  for (const u32 time : {0u, 0xFFFFFFFEu, 1u})
    cases.push_back(
        {"dropping time " + std::to_string(i32(time)), 1, 3, time, 1, 10, 0, 0, kItem, kItemRecord, 0.5f, 100.0f});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write8(cpu(), kGround + 0xC4, k.request);
    rt::write32(cpu(), kGround + 0xC8, k.left);
    rt::write32(cpu(), kParams + 0x10, k.time);
    rt::write32(cpu(), kParams + 0x14, k.period);
    rt::write32(cpu(), kParams + 0x18, k.far);
    rt::write32(cpu(), kParams + 0x1C, k.start);
    rt::write32(cpu(), kItem + 0x2C, k.record);
    // Cleared so that the value written to a new item's record shows as a change.
    rt::write32(cpu(), kItemRecord + 0x3C4, 0);
    rt::write8(cpu(), kDirectorGround + 0xC7, 0);
    put(kRandfAt, k.randf);
    put(kTopAt, k.top);
    lk::set_answer(cpu(), kDraw, k.draw);
    lk::set_answer(cpu(), kTool, k.item);
    lk::set_answer(cpu(), kMapGObj, kDirector);
    check(k.what, kDropperFrame, {kGObj});
  });
}

}  // namespace
}  // namespace stage_dronfeld_lockstep_test
}  // namespace korv::game::stage_dronfeld_lockstep_test
