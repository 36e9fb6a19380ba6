// The prize scene: the message-number walk and the picture lookup over the
// unlock-event table, the entry (state fields in order, the archive and
// message loads), the building of camera, light, model and texts, the
// per-frame phases with their animation frames and conversion slots, the
// closing and the display of one event with its music, message and date.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "gm_save_fixture.h"

namespace korv::game::gm_prize_scene_test {
namespace {

using gm_save_testing::SaveFixture;
using gm_save_testing::store;

constexpr u32 S = 0x803F9D48;  // the scene state
// An event row is 8 bytes: the event number as a word, its message offset as a halfword, then two
// unused bytes. The frame table has one word per row, indexed by the row's position and not by the
// event number.
constexpr u32 kEvents = 0x803F9B30, kFrames = 0x803F9A00;
constexpr u32 kModelHandle = 0x804D6D98, kModelRoot = 0x804D6D9C;
constexpr u32 kShowEntry = 0x802FE918, kClose = 0x802FE8CC, kBuild = 0x802FE6A8, kMessages = 0x802FE3F8,
              kProcess = 0x802FE470, kEnter = 0x802FEBE0;
constexpr u32 kToyReset = 0x803124BC, kRandi = 0x80380580, kLoadArchive = 0x80016DBC, kLoadMessages = 0x803A62A0,
              kIsUS = 0x8000AE90;
constexpr u32 kCreate = 0x803901F0, kCObjLoad = 0x8036A590, kAttach = 0x80390A70, kLinkMax = 0x8039075C,
              kLObjLoad = 0x80011AC4, kLink = 0x8039069C, kJObjLoad = 0x80370E44, kSetupProc = 0x8038FD54,
              kModelSet = 0x8016895C, kReqAnim = 0x8036F8BC, kAnim = 0x80370928, kJointOf = 0x80011E24,
              kTextSetup = 0x803A611C, kText = 0x803A5ACC, kDateText = 0x803A6754;
constexpr u32 kDObjReqAnim = 0x8035DFD8, kButtons = 0x801A36A0, kFree = 0x80390228, kFreeArchive = 0x80016EFC,
              kEndScene = 0x801A4B60, kCloseText = 0x803A5F50;
constexpr u32 kStopMusic = 0x800236DC, kPlayMusic = 0x80023F28, kClearPending = 0x8015D8B0, kMessage = 0x803A6530,
              kEventName = 0x803063D4, kAppend = 0x803A660C, kShowMessage = 0x803A6368, kDate = 0x801692E8,
              kSprintf = 0x80323CF4, kClearText = 0x803A7664, kPrint = 0x803A6B98;

// Fixture with a small event table made for the awkward cases: event 5 stands twice, 62 is the
// event with two messages, 66 ends the table, and event 7 lies behind that end, where a search
// must not reach it.
struct Prize : SaveFixture {
  Prize() : SaveFixture({"vantor/if/ifprize"}) {
    // events {5: 7}, {62: 20}, {9: 3}, {5: 11}, the end, then an entry past it
    const u32 table[][2] = {{5, 7}, {62, 20}, {9, 3}, {5, 11}, {66, 0}, {7, 40}};
    for (u32 e = 0; e < 6; ++e) {
      f.set_u32(kEvents + 8 * e, table[e][0]);
      f.set_u16(kEvents + 8 * e + 4, u16(table[e][1]));
      // The filler makes a message number wrong if the offset is read as a word instead of a
      // halfword.
      f.set_u16(kEvents + 8 * e + 6, 0xEEEE);
    }
    // The 76 words fill the space from kFrames exactly up to kEvents. The upper half 0xABCD must
    // vanish when a frame is stored as a halfword: row 2 holds 0xABCD0221 and gives 0x0221, as
    // frame_of(2) does.
    for (u32 l = 0; l < 76; ++l) f.set_u32(kFrames + 4 * l, 0xABCD0000 + 0x100 * l + 0x21);
  }
  // the picture frame of the table's e-th entry
  static u16 frame_of(u32 e) { return u16(0x100 * e + 0x21); }
  // plants the calls in the order given: the n-th call to a target returns
  // after the n-th bl to it
  void plant_sequence(u32 fn, const std::vector<u32>& calls) { plant(fn, calls); }
  // Return address of the k-th planted call to target, counting from 0. The short-circuit lets k
  // count down on matching targets alone: for kShowEntry and k = 1 in kProcessCalls, index 0 uses
  // up k and index 2 is the answer. It returns 0 when there are too few such calls.
  u32 lr_of(u32 fn, const std::vector<u32>& calls, u32 target, u32 k) {
    for (u32 n = 0; n < calls.size(); ++n)
      if (calls[n] == target && k-- == 0) return SaveFixture::site(fn, n);
    return 0;
  }
};

// The walk adds a row's offset to the base and stores a halfword: 100 + 7 is 0x6B and 100 + 11 is
// 0x6F. Event 62 also stores the sum plus one through the second pointer, 0x78 and 0x79. A null
// pointer drops that one store and leaves the other.
TEST(GmPrizeScene, MessageNumbersLastMatchWinsAndSixtyTwoTakesTwo) {
  constexpr u32 P = 0x80812000, Q = 0x80812010;
  const struct {
    u32 k, base, p, q;
    std::vector<std::string> stores;
  } rows[] = {
      {5, 100, P, Q, {store(P, "006B"), store(P, "006F")}},  // both entries of 5, the last one stays
      {5, 100, 0, Q, {}},
      {62, 100, P, Q, {store(P, "0078"), store(Q, "0079")}},
      {62, 100, 0, Q, {store(Q, "0079")}},
      {62, 100, P, 0, {store(P, "0078")}},
      {9, 0xFFFF, P, Q, {store(P, "0002")}},  // the low 16 bits of the sum
      {7, 100, P, Q, {}},                     // only past the end of the table
      {0x10005, 100, P, Q, {}},               // the whole word compared
  };
  for (const auto& row : rows) {
    Prize s;
    s.run(kMessages, {row.k, row.base, row.p, row.q});
    EXPECT_EQ(s.data_stores(), row.stores) << row.k << " " << row.p << " " << row.q;
  }
}

TEST(GmPrizeScene, EntryFillsTheStateInOrderAndLoadsTheScene) {
  constexpr u32 kEntry = 0x80820000, kNext = 0x80820100;
  const std::vector<u32> calls = {kToyReset, kRandi, kMessages, kLoadArchive, kIsUS, kLoadMessages, kBuild};
  // Event 9 is in row 2, event 8 is in no row and gets frame 0, and 62 is in row 1. The answer
  // 0x100 has a zero low byte, so the region test must look at more than that byte to take it as
  // true.
  for (const auto& [k, us, next] :
       {std::tuple{9u, 1u, kNext}, std::tuple{8u, 0u, 0u}, std::tuple{62u, 0x100u, kNext}}) {
    SCOPED_TRACE(k);
    Prize s;
    s.plant_sequence(kEnter, calls);
    // The ready byte starts with both nibbles wrong. The low one is set to 1 first, giving A1,
    // then the high one, giving 11, so two separate stores are expected.
    s.f.set_u8(S, 0xA5);
    s.f.set_u16(S + 6, 0x4444);
    s.f.set_u16(kEntry, u16(k));
    s.f.set_u16(kEntry + 2, 0x7777);
    s.f.set_u32(kEntry + 4, 0x12345678);
    s.f.set_u32(kEntry + 8, next);
    s.f.stub(kToyReset);
    // The music choice is kept as a byte, so 0x102 must arrive at +0x03 as 02.
    s.answer(kRandi, 0x102);
    s.f.stub(kMessages);
    s.answer(kLoadArchive, 0x80830000);
    s.answer(kIsUS, us);
    s.f.stub(kLoadMessages);
    s.f.stub(kBuild);
    s.run(kEnter, {kEntry});
    const u16 frame = k == 9 ? Prize::frame_of(2) : k == 62 ? Prize::frame_of(1) : 0;
    // The list is compared in order. The next entry is copied from the entry's +8 and the word at
    // +4 goes to +0x0C, while the 0x7777 at +2 must not show up in any store.
    EXPECT_EQ(s.data_stores(),
              (std::vector<std::string>{store(S + 0x28, "80820000"), store(S + 0x2C, fmt::format("{:08X}", next)),
                                        store(S + 0x03, "02"), store(S + 0x00, "A1"),
                                        store(S + 0x04, fmt::format("{:04X}", frame)), store(S + 0x02, "FF"),
                                        store(S + 0x01, "00"), store(S + 0x0C, "12345678"), store(S + 0x00, "11"),
                                        store(kModelHandle, "80830000")}));
    const auto& got = s.f.calls();
    ASSERT_EQ(got.size(), calls.size());
    for (u32 n = 0; n < calls.size(); ++n) {
      EXPECT_EQ(got[n].target, calls[n]) << n;
      EXPECT_EQ(got[n].lr, SaveFixture::site(kEnter, n)) << n;
      // Each call is made with the same 32-byte stack frame in place, so the stack pointer has one
      // expected value throughout.
      EXPECT_EQ(got[n].sp, testing::kStackTop - 32) << n;
    }
    EXPECT_EQ(got[1].arg(3), 3u);
    EXPECT_EQ(got[2].arg(3), k);
    // Entry asks for message numbers from base 2, with state +0x06 as the first output and null as
    // the second. For event 62 the second number is therefore not written at this point.
    EXPECT_EQ(got[2].arg(4), 2u);
    EXPECT_EQ(got[2].arg(5), 0x803F9D4Eu);
    EXPECT_EQ(got[2].arg(6), 0u);
    EXPECT_EQ(got[3].arg(3), 0x804D5830u);
    EXPECT_EQ(got[3].arg(4), kModelRoot);
    EXPECT_EQ(got[3].arg(5), 0x803F9D84u);
    EXPECT_EQ(got[3].arg(6), 0u);
    EXPECT_FALSE(got[3].float_args());
    EXPECT_EQ(got[5].arg(3), 2u);
    EXPECT_EQ(got[5].arg(4), us ? 0x803F9D9Cu : 0x803F9DB8u);
    EXPECT_EQ(got[5].arg(5), 0x803F9DA8u);
  }
}

TEST(GmPrizeScene, EntryMessageNumberThroughTheWalk) {
  // with the walk's own port: event 62 on entry writes only +0x06 (base + n)
  // and an event not in the table leaves it and gives picture frame 0
  for (const auto& [k, frame, message] :
       {std::tuple{62u, Prize::frame_of(1), u16(22)}, std::tuple{5u, Prize::frame_of(0), u16(13)},
        std::tuple{8u, u16(0), u16(0x4444)}}) {
    Prize s;
    // kMessages is left out of the planted calls and the stubs, so the walk really runs inside the
    // entry.
    s.plant_sequence(kEnter, {kToyReset, kRandi, kLoadArchive, kIsUS, kLoadMessages, kBuild});
    for (const u32 fn : {kToyReset, kRandi, kLoadArchive, kIsUS, kLoadMessages, kBuild}) s.f.stub(fn);
    s.f.set_u16(S + 6, 0x4444);
    s.f.set_u16(S + 8, 0x5555);
    s.f.set_u16(0x80820000, u16(k));
    s.run(kEnter, {0x80820000});
    // Event 5 shows that the two lookups differ: the frame comes from its first row, index 0, but
    // the message from its last, 2 + 11 = 13. Event 62 gives 2 + 20 = 22.
    EXPECT_EQ(s.u16_at(S + 4), frame) << k;
    EXPECT_EQ(s.u16_at(S + 6), message) << k;
    EXPECT_EQ(s.u16_at(S + 8), 0x5555) << k;
  }
}

TEST(GmPrizeScene, BuildingTheSceneObjects) {
  constexpr u32 R = 0x80840000, L = 0x80840100, M = 0x80840200, A = 0x80840300;
  constexpr u32 M2 = 0x80840400;  // the model set after the root was moved
  const std::vector<u32> calls = {kCreate,  kCObjLoad, kAttach,   kLinkMax,   kCreate, kLObjLoad,  kAttach,
                                  kLink,    kCreate,   kJObjLoad, kAttach,    kLink,   kSetupProc, kModelSet,
                                  kReqAnim, kAnim,     kJointOf,  kTextSetup, kText,   kDateText};
  Prize s;
  s.plant_sequence(kBuild, calls);
  // Three chains start at the root: two more steps through its first word reach the joint
  // description, one step through +4 the camera description, and +8 holds the light description
  // itself.
  s.f.set_u32(kModelRoot, R);
  s.f.set_u32(R, L);
  s.f.set_u32(L, M);
  s.f.set_u32(M, 0x80850000);  // the joint description
  s.f.set_u32(R + 4, A);
  s.f.set_u32(A, 0x80851000);  // the camera description
  s.f.set_u32(R + 8, 0x80852000);
  // These three bytes are passed as the second argument when the camera, light and joint are
  // attached. Each has its own value, so a mixed-up byte is noticed.
  s.f.set_u8(0x804D784B, 0x3B);
  s.f.set_u8(0x804D784A, 0x3A);
  s.f.set_u8(0x804D7849, 0x39);
  // The handle is made from the first argument, so each object can be told apart: 19 gives
  // 0x80861300, 11 gives 0x80860B00 and 14 gives 0x80860E00.
  s.f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80860000 + 0x100 * c.regs.gpr[3]; });
  s.answer(kCObjLoad, 0x80870000);
  s.answer(kLObjLoad, 0x80871000);
  s.answer(kJObjLoad, 0x80872000);
  s.answer(kText, 0x80873000);
  s.answer(kDateText, 0x80874000);
  // the root moved before the model set is read: it is read again
  s.f.stub(kSetupProc, [](rt::Cpu& c) {
    rt::write32(c, kModelRoot, 0x80841000);
    rt::write32(c, 0x80841000, 0x80841100);
    rt::write32(c, 0x80841100, M2);
  });
  for (const u32 fn : {kAttach, kLinkMax, kLink, kModelSet, kReqAnim, kAnim, kJointOf, kTextSetup}) s.f.stub(fn);
  // The stale 7.0 in f1 makes sure that the 0.0 expected for the animation request is loaded by
  // the code and not left over.
  s.f.cpu().regs.fpr[1] = {7.0, 7.0};
  s.run(kBuild);
  const auto& got = s.f.calls();
  ASSERT_EQ(got.size(), calls.size());
  const u32 g1 = 0x80861300, g2 = 0x80860B00, g3 = 0x80860E00, j = 0x80872000;
  // One row per call in the order of the list above, starting at r3. Registers beyond the end of a
  // row are not compared. The row with 0x802FE470 installs the per-frame process on the model
  // object, and the one with 0x803F9D58 passes state +0x10, where the picture joint is kept.
  const std::vector<std::vector<u32>> args = {
      {19, 20, 0},
      {0x80851000},
      {g1, 0x3B, 0x80870000},
      {g1, 0x803910D8, 8},
      {11, 3, 0},
      {0x80852000},
      {g2, 0x3A, 0x80871000},
      {g2, 0x80391044, 10, 0},
      {14, 15, 0},
      {0x80850000},
      {g3, 0x39, j},
      {g3, 0x80391070, 11, 0},
      {g3, 0x802FE470, 17},
      {j, M2, 0},
      {j},
      {j},
      {j, 0x803F9D58, 2, 0xFFFFFFFF},
      {2, 0, 9, 20, 0, 14, 0, 18},
      {2, 0},
      {2, 0},
  };
  for (u32 n = 0; n < calls.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(got[n].target, calls[n]);
    EXPECT_EQ(got[n].lr, SaveFixture::site(kBuild, n));
    EXPECT_EQ(got[n].sp, testing::kStackTop - 48);
    for (u32 a = 0; a < args[n].size(); ++a) EXPECT_EQ(got[n].arg(3 + a), args[n][a]) << "r" << 3 + a;
  }
  EXPECT_EQ(got[14].farg(1), 0.0);
  EXPECT_FALSE(got[16].float_args());
  const f64 text[] = {105.0, 202.0, 0.0, 435.0, 75.0};
  for (u32 a = 0; a < 5; ++a) EXPECT_EQ(got[18].farg(1 + a), text[a]) << a;
  const u32 sp = testing::kStackTop - 48;
  // the object fields in order, the text flags as the steps give them
  EXPECT_EQ(s.stores_in(S, S + 0x3C),
            (std::vector<std::string>{
                store(S + 0x18, fmt::format("{:08X}", g1)), store(S + 0x1C, fmt::format("{:08X}", g2)),
                store(S + 0x14, fmt::format("{:08X}", g3)), store(S + 0x20, "80873000"), store(S + 0x24, "80874000")}));
  // The order of the flag stores differs between the two texts: +0x48 before +0x4A here, but +0x4A
  // before +0x49 for the date text.
  EXPECT_EQ(s.stores_in(0x80873040, 0x80873050),
            (std::vector<std::string>{store(0x80873048, "01"), store(0x8087304A, "01")}));
  EXPECT_EQ(s.stores_in(0x80874040, 0x80874050),
            (std::vector<std::string>{store(0x8087404A, "01"), store(0x80874049, "01")}));
  // The camera's 64-bit mask has one bit for each link it draws. The light is linked at 10 and the
  // model at 11, so the mask is 0x400 + 0x800 = 0xC00; a changed link number needs the matching
  // bit here.
  EXPECT_EQ(rt::read64(s.cpu(), g1 + 0x20), 0xC00u);
  EXPECT_EQ(s.u32_at(0x80874030), 0x5A5A5AFFu);
  EXPECT_EQ(s.u32_at(sp + 0x1C), 0x5A5A5AFFu);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(s.f, 0x802FE6A8u, 0x803901F0u), (std::vector<u32>{4, 20, 36}));
  EXPECT_EQ(testing::return_offsets(s.f, 0x802FE6A8u, 0x8039069Cu), (std::vector<u32>{32, 48}));
  EXPECT_EQ(testing::return_offsets(s.f, 0x802FE6A8u, 0x80390A70u), (std::vector<u32>{12, 28, 44}));
}

// The state for the per-frame process: a root joint, the picture joint with
// its display object and first child, the first and next entries.
constexpr u32 G = 0x80880000, J = 0x80881000, K = 0x80882000, C2 = 0x80883000;
constexpr u32 D1 = 0x80884000, D2 = 0x80885000, E1 = 0x80886000, E2 = 0x80886100;
// These are the call sites in the order they stand in the process, not the order of one run: each
// phase reaches some of them. The two kShowEntry sites belong to the end of the opening and to a
// button press, which is why tests compare return addresses too.
const std::vector<u32> kProcessCalls = {kShowEntry,   kButtons,  kShowEntry, kClose,       kFree,        kFree, kFree,
                                        kFreeArchive, kEndScene, kReqAnim,   kDObjReqAnim, kDObjReqAnim, kAnim};

struct Process : Prize {
  Process(u8 phase, u8 counter) {
    f.set_u32(G + 0x28, J);
    f.set_u32(S + 0x10, K);
    f.set_u32(K + 0x18, D1);
    f.set_u32(K + 0x10, C2);
    f.set_u32(C2 + 0x18, D2);
    // 0xBEEF has its top bit set, so a signed conversion would give -16657 instead of 48879.
    f.set_u16(S + 0x04, 0xBEEF);
    f.set_u8(S + 0x01, phase);
    f.set_u8(S + 0x02, counter);
    f.set_u8(S, 0x11);
    f.set_u32(S + 0x28, E1);
    f.set_u16(E1, 9);
    f.set_u16(E1 + 2, 0x7001);
    f.set_u32(E1 + 4, 0x11111111);
    f.set_u16(E2, 62);
    f.set_u16(E2 + 2, 0x7002);
    f.set_u32(E2 + 4, 0x22222222);
    f.set_u32(E2 + 8, 0x80886200);
    rt::write64(cpu(), 0x804DDBD0, 0x4330000080000000ull);
    rt::write64(cpu(), 0x804DDBD8, 0x4330000000000000ull);
    plant_sequence(kProcess, kProcessCalls);
    for (const u32 fn : {kShowEntry, kClose, kReqAnim, kDObjReqAnim, kAnim, kFree, kFreeArchive, kEndScene}) f.stub(fn);
    // The high word is all ones, so testing it by mistake would look like a press in every row.
    // The low word is read from the member at call time, which lets a test set buttons after
    // construction.
    f.stub(kButtons, [this](rt::Cpu& c) {
      c.regs.gpr[3] = 0xFFFFFFFF;
      c.regs.gpr[4] = buttons;
    });
    f.set_u32(S + 0x18, 0x80890018);
    f.set_u32(S + 0x1C, 0x8089001C);
    f.set_u32(S + 0x14, 0x80890014);
    f.set_u32(kModelHandle, 0x80890098);
  }
  u32 lr(u32 target, u32 k) { return lr_of(kProcess, kProcessCalls, target, k); }
  u32 buttons = 0;
};

// The counter is signed: 0x80 steps to 0x81, or -127, and stays in the opening. Phase 0 ends when
// it is entered with 5 and phase 2 when entered with 15, each without another step, while both
// phase 1 starting values, 5 and 10, come out as 10.
TEST(GmPrizeScene, FramePhasesAndTheirAnimationFrames) {
  const struct {
    const char* what;
    u8 phase, counter;
    u32 buttons, next;
    u8 phase_after, counter_after;
    f64 frame;  // the root joint's animation frame
    int shown;  // which entry is shown: 0 none, 1 the first, 2 the next
    bool closes;
  } rows[] = {
      {"opening from entry", 0, 0xFF, 0, 0, 0, 0, 0.0, 0, false},
      {"opening step", 0, 4, 0, 0, 0, 5, 5.0, 0, false},
      {"opening ends", 0, 5, 0, 0, 1, 5, 5.0, 1, false},
      {"opening from below zero", 0, 0x80, 0, 0, 0, 0x81, -127.0, 0, false},
      {"showing, no press", 1, 5, 0x0200, E2, 1, 10, 10.0, 0, false},
      {"showing, A", 1, 5, 0x0100, E2, 1, 10, 10.0, 2, false},
      {"showing, START", 1, 10, 0x1000, E2, 1, 10, 10.0, 2, false},
      {"showing, last entry", 1, 10, 0x1100, 0, 1, 10, 10.0, 0, true},
      {"closing", 2, 10, 0, 0, 2, 11, 11.0, 0, false},
      {"closing step", 2, 14, 0, 0, 2, 15, 15.0, 0, false},
      {"closing ends", 2, 15, 0, 0, 3, 15, 15.0, 0, false},
      {"closing from below zero", 2, 0xF0, 0, 0, 2, 0xF1, -15.0, 0, false},
      {"other phase", 7, 0x33, 0x1100, E2, 7, 0x33, 51.0, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Process s(row.phase, row.counter);
    s.buttons = row.buttons;
    s.f.set_u32(S + 0x2C, row.next);
    s.run(kProcess, {G});
    EXPECT_EQ(s.u8_at(S + 0x01), row.phase_after);
    EXPECT_EQ(s.u8_at(S + 0x02), row.counter_after);
    const auto shows = s.f.calls_to(kShowEntry);
    ASSERT_EQ(shows.size(), row.shown ? 1u : 0u);
    if (row.shown == 1) {
      EXPECT_EQ(shows[0].arg(3), 9u);
      EXPECT_EQ(shows[0].arg(4), 0x7001u);
      EXPECT_EQ(shows[0].arg(5), 0x11111111u);
      EXPECT_EQ(shows[0].lr, s.lr(kShowEntry, 0));
    }
    if (row.shown == 2) {
      EXPECT_EQ(shows[0].arg(3), 62u);
      EXPECT_EQ(shows[0].arg(4), 0x7002u);
      EXPECT_EQ(shows[0].arg(5), 0x22222222u);
      EXPECT_EQ(shows[0].lr, s.lr(kShowEntry, 1));
      // After the display the next pointer moves on to the shown entry's own +8, so a following
      // press continues along the list.
      EXPECT_EQ(s.u32_at(S + 0x2C), 0x80886200u);
    }
    // kClose is a stub here, and it is kClose that sets phase 2. That is why the last-entry row
    // still expects phase 1 afterwards.
    EXPECT_EQ(s.f.calls_to(kClose).size(), row.closes ? 1u : 0u);
    const auto buttons = s.f.calls_to(kButtons);
    ASSERT_EQ(buttons.size(), row.phase == 1 ? 1u : 0u);
    if (row.phase == 1) {
      EXPECT_EQ(buttons[0].arg(3), 4u);
    }
    // the animation step: the root at the counter, both display objects at the picture frame
    const auto req = s.f.calls_to(kReqAnim);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].arg(3), J);
    EXPECT_EQ(req[0].farg(1), row.frame);
    const auto dobj = s.f.calls_to(kDObjReqAnim);
    ASSERT_EQ(dobj.size(), 2u);
    EXPECT_EQ(dobj[0].arg(3), D1);
    EXPECT_EQ(dobj[1].arg(3), D2);
    EXPECT_EQ(dobj[0].farg(1), 48879.0);
    EXPECT_EQ(dobj[1].farg(1), 48879.0);
    EXPECT_EQ(dobj[0].lr, s.lr(kDObjReqAnim, 0));
    EXPECT_EQ(dobj[1].lr, s.lr(kDObjReqAnim, 1));
    const auto anim = s.f.calls_to(kAnim);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), J);
    // The joint is animated after all three frame requests, so the new frames take effect in the
    // same pass.
    EXPECT_EQ(s.f.calls().back().target, kAnim);
    for (const testing::StubCall& c : s.f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 48);
    // the conversion slots: low word first, then the high word, in each
    const u32 sp = testing::kStackTop - 48;
    // Each integer is turned into a double by placing it under the high word 0x43300000 and
    // subtracting a constant. The signed counter has its top bit flipped first: -127 becomes
    // 0x7FFFFF81, and taking away 2^52 + 2^31 leaves -127. The frame goes in as it is and needs
    // 2^52 alone.
    EXPECT_EQ(
        s.stores_in(sp + 8, sp + 48),
        (std::vector<std::string>{store(sp + 28, fmt::format("{:08X}", u32(i32(i8(row.counter_after))) ^ 0x80000000)),
                                  store(sp + 24, "43300000"), store(sp + 20, "0000BEEF"), store(sp + 16, "43300000"),
                                  store(sp + 20, "0000BEEF"), store(sp + 16, "43300000")}));
  }
}

TEST(GmPrizeScene, ConversionConstantsComeFromGuestData) {
  Process s(7, 3);
  // Constants 2 and 16 larger than usual shift the results by as much: 3 - 2 = 1 and 48879 - 16 =
  // 48863. A port that converted the integers directly would give 3 and 48879.
  rt::write64(s.cpu(), 0x804DDBD0, 0x4330000080000002ull);
  rt::write64(s.cpu(), 0x804DDBD8, 0x4330000000000010ull);
  s.run(kProcess, {G});
  EXPECT_EQ(s.f.calls_to(kReqAnim).at(0).farg(1), 1.0);
  EXPECT_EQ(s.f.calls_to(kDObjReqAnim).at(0).farg(1), 48863.0);
}

TEST(GmPrizeScene, NextEntryReadAgainAfterTheDisplay) {
  Process s(1, 10);
  s.buttons = 0x100;
  s.f.set_u32(S + 0x2C, E2);
  s.f.set_u32(0x80887008, 0xCAFE0000);
  // The display changes the next pointer while it runs. The process must load it again and follow
  // 0x80887000 + 8 to 0xCAFE0000; a pointer kept from before the call would give 0x80886200.
  s.f.stub(kShowEntry, [](rt::Cpu& c) { rt::write32(c, S + 0x2C, 0x80887000); });
  s.run(kProcess, {G});
  EXPECT_EQ(s.u32_at(S + 0x2C), 0xCAFE0000u);
}

TEST(GmPrizeScene, TeardownFreesEndsAndSkipsTheAnimation) {
  Process s(3, 15);
  // Nonzero values in both nibbles make the two clearing stores visible: 5A becomes 0A, then 00.
  s.f.set_u8(S, 0x5A);
  s.run(kProcess, {G});
  const auto& calls = s.f.calls();
  const std::vector<std::pair<u32, u32>> expected = {
      {kFree, 0x80890018}, {kFree, 0x8089001C}, {kFree, 0x80890014}, {kFreeArchive, 0x80890098}, {kEndScene, 0}};
  // The equal size also proves that no animation call follows. The root joint belongs to the model
  // object just freed, so this phase has to return before the animation step.
  ASSERT_EQ(calls.size(), expected.size());
  for (u32 n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(calls[n].target, expected[n].first) << n;
    if (n < 4) {
      EXPECT_EQ(calls[n].arg(3), expected[n].second) << n;
    }
  }
  EXPECT_EQ(calls[0].lr, s.lr(kFree, 0));
  EXPECT_EQ(calls[1].lr, s.lr(kFree, 1));
  EXPECT_EQ(calls[2].lr, s.lr(kFree, 2));
  // phase 4 before the scene ends; the high nibble cleared, then the low one
  EXPECT_EQ(s.stores_in(S, S + 2), (std::vector<std::string>{store(S + 1, "04"), store(S, "0A"), store(S, "00")}));
}

// Phase 4 is the resting state after the teardown: with both accepted buttons down it still polls
// nothing, animates nothing and writes nothing.
TEST(GmPrizeScene, DoneDoesNothing) {
  Process s(4, 15);
  s.buttons = 0x1100;
  s.run(kProcess, {G});
  EXPECT_TRUE(s.f.calls().empty());
  EXPECT_TRUE(s.data_stores().empty());
}

TEST(GmPrizeScene, ClosingNeedsBothReadyNibbles) {
  // Any nonzero value in a nibble counts as ready, as 0xF7 shows, but one empty nibble is enough
  // to refuse. A refused close leaves phase 1 and calls nothing, so a later press can try again.
  for (const auto& [ready, closes] : {std::pair{u8(0x11), true}, std::pair{u8(0xF7), true}, std::pair{u8(0x01), false},
                                      std::pair{u8(0x10), false}, std::pair{u8(0x00), false}}) {
    Prize s;
    s.plant(kClose, {kCloseText});
    s.f.stub(kCloseText);
    s.f.set_u8(S, ready);
    s.f.set_u8(S + 1, 1);
    s.run(kClose);
    EXPECT_EQ(s.u8_at(S + 1), closes ? 2 : 1) << int(ready);
    ASSERT_EQ(s.f.calls().size(), closes ? 1u : 0u);
    if (closes) {
      EXPECT_EQ(s.f.calls()[0].arg(3), 2u);
      EXPECT_EQ(s.f.calls()[0].sp, testing::kStackTop - 8);
      EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(S + 1, "02")});
    }
  }
}

// kShowMessage and kSprintf each stand twice because each has one site per branch: built or plain
// message, and the two date formats. A single run passes through one of each pair.
const std::vector<u32> kShowCalls = {kStopMusic, kPlayMusic, kRandi,       kClearPending, kMessage, kEventName,
                                     kAppend,    kAppend,    kShowMessage, kShowMessage,  kDate,    kIsUS,
                                     kSprintf,   kSprintf,   kClearText,   kPrint};

struct Show : Prize {
  Show(u8 choice, u32 random, u32 us) {
    plant_sequence(kShowEntry, kShowCalls);
    f.set_u8(S + 0x03, choice);
    // The three music numbers 0x111, 0x222 and 0x333 show directly which slot was played.
    for (u32 c = 0; c < 3; ++c) f.set_u32(S + 0x30 + 4 * c, 0x111 * (c + 1));
    f.set_u32(S + 0x20, 0x80890020);
    f.set_u32(S + 0x24, 0x80890024);
    f.set_u16(S + 0x06, 0x4444);
    f.set_u16(S + 0x08, 0x5555);
    f.set_f32(0x804DDBF8, 0.1f);
    f.set_f32(0x804DDBFC, -3.5f);
    for (const u32 fn :
         {kStopMusic, kPlayMusic, kClearPending, kMessage, kAppend, kShowMessage, kSprintf, kClearText, kPrint})
      f.stub(fn);
    answer(kRandi, random);
    answer(kIsUS, us);
    answer(kEventName, 0x606);
    // The date is written as a halfword year followed by five bytes for month, day, hour, minute
    // and second. The out-of-range 0x80 and 0xFF are there to show that the bytes are widened
    // without a sign.
    f.stub(kDate, [](rt::Cpu& c) {
      const u32 d = c.regs.gpr[4];
      rt::write16(c, d, 2026);
      const u8 rest[] = {12, 31, 23, 0x80, 0xFF};
      for (u32 k = 0; k < 5; ++k) rt::write8(c, d + 2 + k, rest[k]);
    });
  }
  u32 lr(u32 target, u32 k) { return lr_of(kShowEntry, kShowCalls, target, k); }
};

// The stored choice is played first, then the next one is drawn from the other two slots in rising
// order. With choice 1, a random 0 gives slot 0 and a random 1 skips over 1 to slot 2, so the same
// slot cannot come up twice running.
TEST(GmPrizeScene, MusicNeverRepeats) {
  const struct {
    u8 choice;
    u32 random;
    u8 next;
  } rows[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 0}, {1, 1, 2}, {2, 0, 0}, {2, 1, 1}};
  for (const auto& row : rows) {
    Show s(row.choice, row.random, 1);
    s.run(kShowEntry, {9, 0, 0});
    EXPECT_EQ(s.u8_at(S + 0x03), row.next) << int(row.choice) << " " << row.random;
    EXPECT_EQ(s.f.calls_to(kPlayMusic).at(0).arg(3), 0x111u * (row.choice + 1));
    EXPECT_EQ(s.f.calls_to(kRandi).at(0).arg(3), 2u);
  }
}

// Message numbers use base 2, so event 9 gives 2 + 3 = 5. An event missing from the table sets the
// frame to 0 but keeps the old 0x4444, and that old number is the message shown.
TEST(GmPrizeScene, EventDisplayMessagesAndDate) {
  const struct {
    const char* what;
    u32 k;
    u32 us;
    u16 frame, m1, m2;
  } rows[] = {
      {"own message", 9, 1, Prize::frame_of(2), 5, 0x5555},
      {"last match wins", 5, 0, Prize::frame_of(0), 13, 0x5555},
      {"not in the table", 8, 1, 0, 0x4444, 0x5555},
      {"two messages", 62, 0x100, Prize::frame_of(1), 22, 23},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Show s(0, 0, row.us);
    s.run(kShowEntry, {row.k, 0x7002, 0x12345678});
    const u32 sp = testing::kStackTop - 312;
    EXPECT_EQ(s.u16_at(S + 0x04), row.frame);
    EXPECT_EQ(s.u16_at(S + 0x06), row.m1);
    EXPECT_EQ(s.u16_at(S + 0x08), row.m2);
    const auto& calls = s.f.calls();
    std::vector<u32> order = {kStopMusic, kPlayMusic, kRandi, kClearPending};
    // Event 62 has its text put together in message 74: message 22 first, then the event's name,
    // then message 23. The other events show their own number straight away.
    if (row.k == 62)
      order.insert(order.end(), {kMessage, kEventName, kAppend, kAppend, kShowMessage});
    else
      order.push_back(kShowMessage);
    order.insert(order.end(), {kDate, kIsUS, kSprintf, kClearText, kPrint});
    ASSERT_EQ(calls.size(), order.size());
    for (u32 n = 0; n < order.size(); ++n) {
      EXPECT_EQ(calls[n].target, order[n]) << n;
      EXPECT_EQ(calls[n].sp, sp) << n;
    }
    EXPECT_EQ(s.f.calls_to(kClearPending).at(0).arg(3), row.k);
    const auto show = s.f.calls_to(kShowMessage).at(0);
    EXPECT_EQ(show.arg(3), 0x80890020u);
    if (row.k == 62) {
      EXPECT_EQ(show.arg(4), 74u);
      EXPECT_EQ(show.lr, s.lr(kShowMessage, 0));
      const auto m = s.f.calls_to(kMessage).at(0);
      EXPECT_EQ((std::vector<u32>{m.arg(3), m.arg(4), m.arg(5)}), (std::vector<u32>{2, 74, 22}));
      const auto name = s.f.calls_to(kEventName).at(0);
      EXPECT_EQ((std::vector<u32>{name.arg(3), name.arg(4), name.arg(5)}), (std::vector<u32>{0x7002, 78, 372}));
      const auto app = s.f.calls_to(kAppend);
      EXPECT_EQ((std::vector<u32>{app[0].arg(3), app[0].arg(4), app[0].arg(5)}), (std::vector<u32>{2, 74, 0x606}));
      EXPECT_EQ((std::vector<u32>{app[1].arg(3), app[1].arg(4), app[1].arg(5)}), (std::vector<u32>{2, 74, 23}));
      EXPECT_EQ(app[0].lr, s.lr(kAppend, 0));
      EXPECT_EQ(app[1].lr, s.lr(kAppend, 1));
    } else {
      EXPECT_EQ(show.arg(4), row.m1);
      EXPECT_EQ(show.lr, s.lr(kShowMessage, 1));
    }
    const auto date = s.f.calls_to(kDate).at(0);
    EXPECT_EQ(date.arg(3), 0x12345678u);
    // The date buffer at sp + 20 has eight bytes before the string at sp + 28, enough for the
    // seven bytes the date call fills in.
    EXPECT_EQ(date.arg(4), sp + 20);
    const auto pr = s.f.calls_to(kSprintf).at(0);
    EXPECT_FALSE(pr.float_args());
    EXPECT_EQ(pr.arg(3), sp + 28);
    // The format and the argument order change together: month, day, year for the first and year,
    // month, day for the second. Changing one without the other would print the fields in the
    // wrong places.
    if (row.us) {
      EXPECT_EQ(pr.arg(4), 0x803F9DC4u);
      EXPECT_EQ((std::vector<u32>{pr.arg(5), pr.arg(6), pr.arg(7), pr.arg(8), pr.arg(9), pr.arg(10)}),
                (std::vector<u32>{12, 31, 2026, 23, 0x80, 0xFF}));
      EXPECT_EQ(pr.lr, s.lr(kSprintf, 0));
    } else {
      EXPECT_EQ(pr.arg(4), 0x803F9DE4u);
      EXPECT_EQ((std::vector<u32>{pr.arg(5), pr.arg(6), pr.arg(7), pr.arg(8), pr.arg(9), pr.arg(10)}),
                (std::vector<u32>{2026, 12, 31, 23, 0x80, 0xFF}));
      EXPECT_EQ(pr.lr, s.lr(kSprintf, 1));
    }
    EXPECT_EQ(s.f.calls_to(kClearText).at(0).arg(3), 0x80890024u);
    const auto print = s.f.calls_to(kPrint).at(0);
    EXPECT_EQ(print.arg(3), 0x80890024u);
    EXPECT_EQ(print.arg(4), sp + 28);
    // The scale is a single widened to double, so the expected value is f64(0.1f), which is not
    // equal to the double 0.1.
    EXPECT_EQ(print.farg(1), f64(0.1f));
    EXPECT_EQ(print.farg(2), -3.5);
    EXPECT_TRUE(print.float_args());
  }
}

TEST(GmPrizeScene, ShownEventsAndTheirPendingBitThroughTheSaveBlock) {
  // with the pending-bit accessor's own port: the event's pending bit cleared
  SaveFixture s({"vantor/if/ifprize", "vantor/gm/gmmain_lib"});
  s.plant(kShowEntry, kShowCalls);
  for (const u32 fn : {kStopMusic, kPlayMusic, kRandi, kMessage, kEventName, kAppend, kShowMessage, kDate, kIsUS,
                       kSprintf, kClearText, kPrint})
    s.f.stub(fn);
  // Event 62 falls in the second word of the pending bits, since 62 / 32 is 1 with remainder 30.
  // Clearing bit 30 of all ones leaves 0xBFFFFFFF.
  s.f.set_u32(gm_save_testing::kBlock + 0x1B40 + 4, 0xFFFFFFFF);
  // This fixture does not fill the event table, so the end marker goes into the first row and the
  // lookups stop there.
  s.f.set_u32(kEvents, 66);
  s.run(kShowEntry, {62, 0, 0});
  EXPECT_EQ(s.u32_at(gm_save_testing::kBlock + 0x1B40 + 4), 0xBFFFFFFFu);
}

TEST(GmPrizeScene, ExitDoesNothing) {
  Prize s;
  s.cpu().regs.gpr[3] = 0x12345678;
  s.run(0x802FED10);
  // The marker in r3 must come back unchanged, so the exit function neither takes nor returns
  // anything through it.
  EXPECT_EQ(s.cpu().regs.gpr[3], 0x12345678u);
  EXPECT_TRUE(s.f.calls().empty());
  EXPECT_TRUE(s.data_stores().empty());
}

}  // namespace
}  // namespace korv::game::gm_prize_scene_test
