// The CPU player's behaviour modes on the port fixture, checked store by
// store against the fighter record: the behaviour and permission bits one
// byte store per bit in each mode's order, the target stored before it is
// tested, the item-of-interest rule for every held kind, the detour reset,
// the mode-4 gate, and the callees each mode hands its frame and its
// arguments to.
#include "cpu_effect_fixture.h"

#include <algorithm>

namespace korv::game::cpu_player_test::mode_store_order {
namespace {

constexpr u32 kStageSituation = 0x800A229C, kSituationFrame = 0x800AE7AC, kSpecialTarget = 0x800A5CE0;
constexpr u32 kCloseRangeBit = 0x800A20A0, kNextToTarget = 0x800A80E4, kCore = 0x800ADE48;
constexpr u32 kChooseTarget = 0x800A4BEC, kItemSearch = 0x800A5F4C, kItemSearchAny = 0x800A61D8;
constexpr u32 kAttackItem = 0x800A648C, kToItem = 0x800A866C, kToFighter = 0x800A75DC;
constexpr u32 kHeldUp = 0x800A1C44, kSqrt = 0x8000D5BC, kFloorHold = 0x800AEA8C, kPlain = 0x800AECF0;
constexpr u32 kSpotNear = 0x800A6700, kWaypoints = 0x800A1CC4, kRandf = 0x80380528, kRoamGoal = 0x800A8940;
constexpr u32 kStageCode = 0x800A8210, kSpotToward = 0x800A6FC4, kCheckFloor = 0x8004F008, kClaimed = 0x800A1B38;
constexpr u32 kChosen = 0x800A53DC, kPlainTwin = 0x800AEFB8, kAnyFighter = 0x800A50D4, kSlotFighter = 0x800A5294;
constexpr u32 kFollowAny = 0x800AFC40, kFollowSlot = 0x800AFE3C, kRoam = 0x800B00F8, kRoamFixed = 0x800B126C;
constexpr u32 kCloseIn = 0x800B04DC, kApproach = 0x800AF290, kApproachTwin = 0x800AF78C, kOwnStep = 0x800B0760;
constexpr u32 kIslandEnd = 0x800A8DE4, kPlanner = 0x800A7AAC;
// The stage situation frame reads these four edges in this order on the ground, then takes the
// middle from left plus right and bottom plus top.
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;

constexpr u32 kSpecial = 0x80660000;  // an opponent in the special state

// Every callee of the modes, planted once in each mode's code so that each
// call finds its site; the return sites are not what these tests look at.
const std::vector<u32> kAllCallees = {
    kStageSituation, kSituationFrame, kSpecialTarget, kCloseRangeBit, kNextToTarget, kChooseTarget, kItemSearch,
    kItemSearchAny,  kAttackItem,     kToItem,        kToFighter,     kHeldUp,       kSqrt,         kFloorHold,
    kPlain,          kSpotNear,       kWaypoints,     kRandf,         kRoamGoal,     kStageCode,    kSpotToward,
    kCheckFloor,     kClaimed,        kChosen,        kAnyFighter,    kSlotFighter,  kIslandEnd,    kPlanner,
    kLeft,           kRight,          kBottom,        kTop,           kCore};

// The byte stores a run of bit writes makes, from the byte's value before.
struct ByteBits {
  // The offset is counted from the start of the fighter record, and value is the running byte, so
  // each put builds on the result of the one before.
  u32 off;
  u8 value;
  std::vector<std::string>* out;
  // Pushes an entry even when the bit already has the wanted state, because the modes store the
  // byte once per bit whether or not it changes. Starting from 5A at 1B80, put(0x80, true) gives
  // DA and pushes "1B80=DA"; a second identical put would push the same text again.
  void put(u8 mask, bool on) {
    value = on ? u8(value | mask) : u8(value & ~mask);
    out->push_back(fmt::format("{:04X}={:02X}", off, value));
  }
};

// Eight hex digits mark a word store and two mark a byte store, so a store of the wrong width
// fails the comparison with record_stores as well.
std::string word_store(u32 off, u32 v) { return fmt::format("{:04X}={:08X}", off, v); }

struct CpuModeStores : CpuEffectFixture {
  // The frames the modes hand over to run as ports unless stood in.
  explicit CpuModeStores(const std::vector<u32>& stood_in = {}) {
    for (const u32 c : kAllCallees) {
      // These three are modes in their own right which other modes also pass control to. Left to
      // their ports, they let a test follow a mode through to the core step; stood in, they end
      // the trace at the hand-over.
      const bool hand_over = c == kSituationFrame || c == kFloorHold || c == kPlain;
      if (hand_over && std::find(stood_in.begin(), stood_in.end(), c) == stood_in.end()) {
        stubbed[c] = true;  // left to its port
        continue;
      }
      stand_in(c);
    }
    // Each function gets a call site for each listed callee except itself. kPlain, kSituationFrame
    // and kFloorHold are the ones in both lists, so only for them does the exclusion drop
    // anything.
    for (const u32 fn : {kPlain, kPlainTwin, kFollowAny, kFollowSlot, kRoam, kRoamFixed, kCloseIn, kApproach,
                         kApproachTwin, kSituationFrame, kFloorHold, kOwnStep}) {
      std::vector<u32> callees;
      for (const u32 c : kAllCallees)
        if (c != fn) callees.push_back(c);
      plant(fn, callees);
    }
    // The two searches answer with different items, so the word stored at 0x1AD4 also shows which
    // search the mode used.
    answers[kChooseTarget] = kOther;
    answers[kItemSearch] = kItem;
    answers[kItemSearchAny] = kItem + 0x100;
    answers[kAttackItem] = 0x80ABCDEF;
    // The current mode 1 equals neither the remembered 2 nor the requested 3, so by default a run
    // resets the detour: 0x1AE8 goes from 77 to 0. Tests that need a detour to last must make the
    // modes agree first.
    f.set_u32(kFighter + 0x1AA0, 1);
    f.set_u32(kFighter + 0x1AA4, 2);
    f.set_u32(kFighter + 0x1AA8, 3);
    f.set_u32(kFighter + 0x1AE8, 77);
    // Recognisable fillers for the target, the item of interest and the attack item, so a path
    // that should leave them alone can be checked by value.
    f.set_u32(kFighter + 0x1ACC, 0x11111111);
    f.set_u32(kFighter + 0x1AD4, 0x22222222);
    f.set_u32(kFighter + 0x1AD8, 0x33333333);
    // 5A and A5 mix set and clear bits, so both setting and clearing show in the running byte. FF
    // at 0x1B82 makes clearing bit 0x20 visible as DF.
    f.set_u8(kFighter + 0x1B80, 0x5A);
    f.set_u8(kFighter + 0x1B81, 0xA5);
    f.set_u8(kFighter + 0x1B82, 0xFF);
    f.set_u32(kFighter + 0xE0, 1);  // airborne: the approach modes place no goal
    float_answers[kSqrt] = 1.0;
    f.set_f32(kFighter + 0x1AC8, 1000.0f);
    // Stage number 5 picks the waypoint list at byte offset 5 x 4 = 20, so the pointer planted
    // there is what the waypoint callee must receive.
    f.set_u32(constant::stage_info + 0x88, 5);
    f.set_u32(constant::waypoint_lists + 20, 0x80DD0000);
  }

  // Takes the starting value from the record as it stands, so call it after the byte is set up and
  // before the run. The returned object keeps a pointer to out, which must outlive it.
  ByteBits byte_bits(u32 off, std::vector<std::string>& out) { return ByteBits{off, byte(kFighter + off), &out}; }
};

// The same with the frames the modes hand over to stood in.
struct CpuHandOverStores : CpuModeStores {
  CpuHandOverStores() : CpuModeStores({kSituationFrame, kFloorHold}) {}
};
// With the plain mode stood in too, handing over to it shows as a single call, without the stores
// the plain mode would make itself.
struct CpuPlainStoodIn : CpuModeStores {
  CpuPlainStoodIn() : CpuModeStores({kSituationFrame, kFloorHold, kPlain}) {}
};

// The seven permission bits in the order every mode writes them.
void permissions(ByteBits& b, bool b20, bool b08, bool b10, bool b04, bool b02, bool b01, bool b40) {
  // The order is that of the stores, not of the masks' size, and the bool arguments follow it.
  // From A5 with only the last one true the byte runs 85, 85, 85, 81, 81, 80, C0: seven stores,
  // though some repeat the value.
  b.put(0x20, b20);
  b.put(0x08, b08);
  b.put(0x10, b10);
  b.put(0x04, b04);
  b.put(0x02, b02);
  b.put(0x01, b01);
  b.put(0x40, b40);
}

TEST_F(CpuModeStores, ChaseBranchesWriteTheirBitsTargetAndItemInOrder) {
  struct Case {
    u32 fn;
    bool behaviour_bit;
    std::array<bool, 7> perm;  // 0x20, 0x08, 0x10, 0x04, 0x02, 0x01, 0x40
    bool target_first;         // +0x1ACC from ftCo_800A5CE0 before the bits
    u32 item;                  // the item of interest stored
    u32 follow;                // the fighter handed to ftCo_800A75DC, or 0 for ftCo_800A866C
  };
  // Fighters the choosers hand back. The fighter is airborne throughout this test, so none of them
  // is walked towards; the target word must still come out as kOther.
  answers[kChosen] = 0x80777000;
  answers[kAnyFighter] = 0x80778000;
  answers[kSlotFighter] = 0x80779000;
  const std::vector<Case> cases = {
      {kPlain, false, {true, true, true, true, true, true, false}, true, kItem, 0},
      {kPlainTwin, false, {true, true, true, true, true, true, false}, true, kItem, 0},
      {kFollowAny, true, {true, true, true, true, true, false, false}, false, kItem, 0x80778000},
      {kFollowSlot, false, {true, true, true, true, true, true, false}, true, kItem, 0x80779000},
      {kFloorHold, false, {true, true, false, true, true, true, false}, false, kItem, 0},
      {kOwnStep, true, {true, true, false, false, false, false, false}, false, kItem, 0},
      {kCloseIn, true, {false, false, false, false, false, false, true}, false, kItem + 0x100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    // The previous case has changed these bytes, and byte_bits below reads them as its starting
    // point, so they are put back before the expected list is built.
    f.set_u8(kFighter + 0x1B80, 0x5A);
    f.set_u8(kFighter + 0x1B81, 0xA5);
    f.set_u8(kFighter + 0x1B82, 0xFF);
    f.set_u32(kFighter + 0x1AE8, 77);
    f.set_u32(kFighter + 0xE0, 1);
    f.set_u32(kFighter + 0x1AD4, 0x22222222);
    std::vector<std::string> want;
    // The special-target answer goes into the record before it is tested. Here it is 0, so the
    // word is written twice: 0 first, then the chosen target after the permission bits.
    if (c.target_first) want.push_back(word_store(0x1ACC, 0));
    ByteBits a = byte_bits(0x1B80, want);
    a.put(0x80, c.behaviour_bit);
    ByteBits p = byte_bits(0x1B81, want);
    permissions(p, c.perm[0], c.perm[1], c.perm[2], c.perm[3], c.perm[4], c.perm[5], c.perm[6]);
    want.push_back(word_store(0x1ACC, kOther));
    want.push_back(word_store(0x1AD4, c.item));
    want.push_back(word_store(0x1AD8, 0x80ABCDEF));
    want.push_back(word_store(0x1AE8, 0));
    // Clearing bit 0x20 is the last record store, after the detour reset. Mode 4 skips it, but the
    // mode here is 1.
    ByteBits cbits = byte_bits(0x1B82, want);
    cbits.put(0x20, false);
    const mem::WriteLog log = run(c.fn, kFighter, 2);
    // The whole list is compared, so a missing, extra or reordered store to the record fails, not
    // just a wrong final value.
    EXPECT_EQ(record_stores(log), want);
    // Whatever branch was taken, the mode finishes in the core step with the fighter in r3.
    EXPECT_EQ(targets().back(), kCore);
    EXPECT_EQ(f.calls().back().arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kChooseTarget).size(), 1u);
    if (c.fn == kPlain || c.fn == kPlainTwin || c.fn == kFloorHold || c.fn == kOwnStep) {
      const auto s = f.calls_to(kItemSearch);
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(s[0].arg(4), 35u);
    }
  }
}

TEST_F(CpuModeStores, SpecialTargetBranchesSetTheAttackPermissionAndMoveNextToIt) {
  // A nonzero answer takes the special branch, which skips both choosing a target and looking for
  // items.
  answers[kSpecialTarget] = kSpecial;
  for (const u32 fn : {kPlain, kPlainTwin, kFollowSlot, kRoam, kApproach, kApproachTwin}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    f.set_u8(kFighter + 0x1B80, 0x5A);
    f.set_u8(kFighter + 0x1B81, 0xA5);
    f.set_u8(kFighter + 0x1B82, 0xFF);
    f.set_u32(kFighter + 0x1AE8, 77);
    std::vector<std::string> want = {word_store(0x1ACC, kSpecial)};
    ByteBits a = byte_bits(0x1B80, want);
    a.put(0x80, true);
    ByteBits p = byte_bits(0x1B81, want);
    // Only 0x40 ends up set, so 1B81 goes from A5 to C0 over seven stores.
    permissions(p, false, false, false, false, false, false, true);
    want.push_back(word_store(0x1AE8, 0));
    ByteBits cbits = byte_bits(0x1B82, want);
    cbits.put(0x20, false);
    const mem::WriteLog log = run(fn, kFighter, 1);
    EXPECT_EQ(record_stores(log), want);
    // The exact call list proves that no target chooser or item search ran, which is why the item
    // words checked below still hold their fillers.
    EXPECT_EQ(targets(),
              (std::vector<u32>{kStageSituation, kSpecialTarget, kCloseRangeBit, kNextToTarget, kCore}));
    EXPECT_EQ(word(kFighter + 0x1AD4), 0x22222222u);
    EXPECT_EQ(word(kFighter + 0x1AD8), 0x33333333u);
  }
}

TEST_F(CpuHandOverStores, AStageSituationCodeGoesOnUnchangedWithTheRecordOnTheStack) {
  struct Case {
    u32 fn;
    u32 record;  // offset of the record from the lowered r1
    u32 frame;
  };
  // Each mode lowers r1 by its own frame size and keeps the record at its own offset in that
  // frame. For kPlain the record lies at r1 - 72 + 40, which is 32 bytes below the r1 it was
  // entered with.
  for (const Case& c : {Case{kPlain, 40, 72}, Case{kPlainTwin, 40, 72}, Case{kFollowSlot, 44, 80},
                        Case{kRoam, 40, 72}, Case{kApproach, 84, 120}, Case{kApproachTwin, 76, 112}}) {
    // Any nonzero code hands over, the negative ones included, so the test on the code must be
    // against zero and not on its sign.
    for (const u32 code : {1u, 2u, 0xFFFFFFFFu, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{:08X} code {:08X}", c.fn, code));
      answers[kStageSituation] = code;
      const u32 sp = f.cpu().regs.gpr[1];
      const mem::WriteLog log = run(c.fn, kFighter, 3);
      // Asserted rather than expected, because the next lines index the first two calls.
      ASSERT_EQ(targets(), (std::vector<u32>{kStageSituation, kSituationFrame}));
      const testing::StubCall& ask = f.calls()[0];
      const testing::StubCall& frame = f.calls()[1];
      EXPECT_EQ(ask.sp, sp - c.frame);
      EXPECT_EQ(ask.arg(4), ask.sp + c.record);
      EXPECT_EQ(frame.arg(3), kFighter);
      // The same stack record that the stage situation callee was given goes on to the frame, so
      // the mode's own frame must still be open during this call.
      EXPECT_EQ(frame.arg(4), ask.sp + c.record);
      EXPECT_EQ(frame.arg(5), code);
      // Handing over comes before the mode touches the fighter record, so no bits or target of its
      // own are left behind.
      EXPECT_EQ(record_stores(log), std::vector<std::string>{});
      // The word above the entry r1 is where the prologue saves LR, and it must hold the address
      // the run returns to.
      EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
    }
  }
  answers[kStageSituation] = 0;
}

TEST_F(CpuModeStores, HeldItemKindsDecideWhetherAnItemIsLookedFor) {
  struct Mode {
    u32 fn, search;
  };
  const std::vector<Mode> modes = {{kPlain, kItemSearch},     {kPlainTwin, kItemSearch},   {kFollowAny, kItemSearch},
                                   {kFollowSlot, kItemSearch}, {kRoam, kItemSearchAny},     {kRoamFixed, kItemSearch},
                                   {kCloseIn, kItemSearchAny}, {kApproach, kItemSearch},    {kApproachTwin, kItemSearch},
                                   {kFloorHold, kItemSearch},  {kOwnStep, kItemSearch},     {kSituationFrame, kItemSearch}};
  struct Held {
    u32 gobj, kind, no_items;
    bool searched;
  };
  // An item is looked for when the word at 0x2168 is 0 and either nothing is held or the held kind
  // allows it. Kinds 8 and 18 are accepted while their neighbours 7 and 19 are not, and kinds with
  // the top bit set are refused. In the first row nothing is held, so kind 0 does not count,
  // though it refuses the search when an item is held.
  const std::vector<Held> held = {
      {0, 0, 0, true},          {kItemGObj, 8, 0, true},   {kItemGObj, 9, 0, true},
      {kItemGObj, 18, 0, true}, {kItemGObj, 19, 0, false}, {kItemGObj, 0, 0, false},
      {kItemGObj, 7, 0, false}, {kItemGObj, 0xFFFFFFFF, 0, false}, {kItemGObj, 0x80000008, 0, false},
      {0, 0, 1, false},         {kItemGObj, 9, 0x80000000, false},
  };
  for (const Mode& m : modes) {
    for (const Held& h : held) {
      SCOPED_TRACE(fmt::format("{:08X} held {:08X} kind {} 2168 {:X}", m.fn, h.gobj, i32(h.kind), h.no_items));
      f.set_u32(kFighter + 0x1974, h.gobj);
      f.set_u32(kItem + 0x10, h.kind);
      f.set_u32(kFighter + 0x2168, h.no_items);
      // A nonzero 0x2168 with 0x2338 at 0 would make kFollowAny hand over to the plain mode, so
      // the rows that set 0x2168 need this word nonzero to stay in the mode under test.
      f.set_u32(kFighter + 0x2338, 1);  // never the special state
      f.set_u32(kFighter + 0x1AD4, 0x22222222);
      // Mode 4 shuts off the movement steps but not the item search, which keeps this test to the
      // search alone.
      f.set_u32(kFighter + 0x1AA0, 4);
      run(m.fn, kFighter, 1);
      const auto calls = f.calls_to(m.search);
      EXPECT_EQ(calls.size(), h.searched ? 1u : 0u);
      EXPECT_EQ(f.calls_to(m.search == kItemSearch ? kItemSearchAny : kItemSearch).size(), 0u);
      // Without a search the word is cleared, not left at its old value: 0x22222222 must become 0.
      EXPECT_EQ(word(kFighter + 0x1AD4), h.searched ? answers[m.search] : 0u);
      if (h.searched && m.search == kItemSearch) {
        EXPECT_EQ(calls[0].arg(4), 35u);
      }
    }
  }
  f.set_u32(kFighter + 0x1974, 0);
  f.set_u32(kFighter + 0x2168, 0);
}

TEST_F(CpuModeStores, DetourResetAndModeFourGate) {
  struct Case {
    // requested is the word at 0x1AA8 and remembered the one at 0x1AA4; mode is compared with
    // both.
    u32 mode, requested, remembered;
    bool reset;
  };
  // The detour is reset only when the mode differs from both other words. Mode 1 with 2 and 1
  // keeps 77, while mode 1 with 2 and 3 clears it. The last two rows show that mode 4 follows the
  // same rule, although it closes the movement gate.
  const std::vector<Case> cases = {
      {1, 1, 2, false}, {1, 2, 1, false}, {1, 2, 3, true}, {0xFFFFFFFF, 0xFFFFFFFF, 0, false},
      {0x80000000, 0x7FFFFFFF, 0, true}, {4, 4, 0, false}, {4, 3, 2, true},
  };
  for (const u32 fn : {kPlain, kPlainTwin, kFollowAny, kFollowSlot, kRoam, kRoamFixed, kCloseIn, kApproach,
                       kApproachTwin, kFloorHold, kOwnStep}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} modes {:X} {:X} {:X}", fn, c.mode, c.requested, c.remembered));
      f.set_u32(kFighter + 0x1AA0, c.mode);
      f.set_u32(kFighter + 0x1AA8, c.requested);
      f.set_u32(kFighter + 0x1AA4, c.remembered);
      f.set_u32(kFighter + 0x1AE8, 77);
      f.set_u8(kFighter + 0x1B82, 0xFF);
      // On the ground, since an airborne fighter would skip movement anyway and the gate would
      // prove nothing.
      f.set_u32(kFighter + 0xE0, 0);
      f.set_u32(kFighter + 0x1AD4, 0);
      answers[kItemSearch] = 0;
      answers[kItemSearchAny] = 0;
      // A multiple of 60 is when the roaming modes draw random numbers, so the absence of draws in
      // mode 4 is down to the gate and not to the counter.
      f.set_u32(kFighter + 0x1B04, 60);
      float_answers[kRandf] = 0.9;
      run(fn, kFighter, 1);
      EXPECT_EQ(word(kFighter + 0x1AE8), c.reset ? 0u : 77u);
      const bool gated = c.mode == 4;
      // The gate also skips clearing bit 0x20: FF stays FF in mode 4 and becomes DF in the others.
      EXPECT_EQ(byte(kFighter + 0x1B82), gated ? 0xFF : 0xDF);
      for (const u32 move : {kToItem, kToFighter, kNextToTarget, kSpotNear, kRoamGoal, kIslandEnd, kPlanner,
                             kCheckFloor, kRandf, kWaypoints}) {
        // Only the gated case is checked, because outside mode 4 each function calls a different
        // subset of these.
        if (gated) {
          EXPECT_EQ(f.calls_to(move).size(), 0u) << std::hex << move;
        }
      }
      EXPECT_EQ(targets().back(), kCore);
    }
  }
  answers[kItemSearch] = kItem;
  answers[kItemSearchAny] = kItem + 0x100;
}

TEST_F(CpuModeStores, MovementStepsFollowTheirChosenFighter) {
  f.set_u32(kFighter + 0xE0, 0);
  // With an item of interest the modes would walk to it instead, so the search has to come back
  // empty for the chosen fighter to matter.
  answers[kItemSearch] = 0;
  struct Case {
    u32 fn, chooser, chosen;
    u32 slot;
    u32 followed;
  };
  // A chooser's fighter wins over the target, and a chooser that answers 0 falls back to the
  // target, kOther. The plain mode asks no chooser and follows the target directly.
  const std::vector<Case> cases = {
      {kPlain, 0, 0, 0, kOther},
      {kPlainTwin, kChosen, 0x80888000, 0, 0x80888000},
      {kPlainTwin, kChosen, 0, 0, kOther},
      {kFollowAny, kAnyFighter, 0x80888000, 0, 0x80888000},
      {kFollowAny, kAnyFighter, 0, 0, kOther},
      {kFollowSlot, kSlotFighter, 0x80888000, 3, 0x80888000},
      {kFollowSlot, kSlotFighter, 0, 2, kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} chosen {:08X}", c.fn, c.chosen));
    if (c.chooser) answers[c.chooser] = c.chosen;
    run(c.fn, kFighter, c.slot);
    const auto moves = f.calls_to(kToFighter);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].arg(3), kFighter);
    EXPECT_EQ(moves[0].arg(4), c.followed);
    EXPECT_EQ(f.calls_to(kToItem).size(), 0u);
    if (c.fn == kFollowSlot) {
      ASSERT_EQ(f.calls_to(kSlotFighter).size(), 1u);
      EXPECT_EQ(f.calls_to(kSlotFighter)[0].arg(4), c.slot);
    }
  }
  // No target and nobody chosen: the walk is asked towards 0.
  answers[kChooseTarget] = 0;
  answers[kChosen] = 0;
  for (const u32 fn : {kPlain, kPlainTwin}) {
    run(fn, kFighter, 0);
    ASSERT_EQ(f.calls_to(kToFighter).size(), 1u);
    EXPECT_EQ(f.calls_to(kToFighter)[0].arg(4), 0u);
  }
  answers[kChooseTarget] = kOther;
  answers[kItemSearch] = kItem;
}

TEST_F(CpuPlainStoodIn, FollowModeHandsASpecialStateFighterToThePlainMode) {
  struct Case {
    u8 flags221D;
    u32 w2168, w2338;
    bool handed;
  };
  // Handed over when bit 0x02 of 0x221D is set, whatever 0x2338 holds, or when 0x2168 is nonzero
  // while 0x2338 is 0. FD sets the other seven bits and must not count.
  for (const Case& c : {Case{0x02, 0, 1, true}, Case{0xFD, 0, 0, false}, Case{0, 5, 0, true}, Case{0, 5, 1, false},
                        Case{0, 0, 0, false}}) {
    SCOPED_TRACE(fmt::format("{:02X} {} {}", c.flags221D, c.w2168, c.w2338));
    f.set_u8(kFighter + 0x221D, c.flags221D);
    f.set_u32(kFighter + 0x2168, c.w2168);
    f.set_u32(kFighter + 0x2338, c.w2338);
    const mem::WriteLog log = run(kFollowAny);
    if (c.handed) {
      EXPECT_EQ(targets(), std::vector<u32>{kPlain});
      // The follow mode decides before its first store, so the plain mode starts from an untouched
      // record.
      EXPECT_EQ(record_stores(log), std::vector<std::string>{});
    } else {
      EXPECT_EQ(targets().back(), kCore);
    }
  }
  // The approach modes ask the stage and the special opponent first.
  for (const u32 fn : {kApproach, kApproachTwin}) {
    f.set_u8(kFighter + 0x221D, 0x02);
    f.set_u32(kFighter + 0x1ACC, 0x11111111);
    const mem::WriteLog log = run(fn);
    EXPECT_EQ(targets(), (std::vector<u32>{kStageSituation, kSpecialTarget, kPlain}));
    // Unlike the follow mode, these have already stored the special-target answer of 0 over the
    // old target by the time they hand over.
    EXPECT_EQ(record_stores(log), std::vector<std::string>{word_store(0x1ACC, 0)});
  }
  f.set_u8(kFighter + 0x221D, 0);
  f.set_u32(kFighter + 0x2168, 0);
  f.set_u32(kFighter + 0x2338, 0);
}

TEST_F(CpuModeStores, StageSituationFrameSetsThreeBitsByTheCodesSign) {
  struct Case {
    u32 code;
    bool on;
  };
  f.set_u32(kFighter + 0xE0, 1);
  // Three bits are set for codes below 2, compared as signed: 1, 0 and the two negative codes set
  // them, 2 and 0x7FFFFFFF clear them.
  for (const Case& c : {Case{1, true}, Case{0, true}, Case{0xFFFFFFFF, true}, Case{0x80000000, true},
                        Case{2, false}, Case{0x7FFFFFFF, false}}) {
    SCOPED_TRACE(fmt::format("code {:08X}", c.code));
    f.set_u8(kFighter + 0x1B80, 0x5A);
    f.set_u8(kFighter + 0x1B81, 0xA5);
    f.set_u8(kFighter + 0x1B82, 0xFF);
    f.set_u32(kFighter + 0x1AE8, 77);
    std::vector<std::string> want;
    ByteBits a = byte_bits(0x1B80, want);
    a.put(0x80, true);
    ByteBits p = byte_bits(0x1B81, want);
    // This frame has its own order, so permissions() does not fit: four bits are cleared first,
    // then three follow the code. From A5 the byte runs A5, A1, A0, A0, then A0, A8, AA when on,
    // or 80, 80, 80 when off.
    p.put(0x10, false);
    p.put(0x04, false);
    p.put(0x01, false);
    p.put(0x40, false);
    p.put(0x20, c.on);
    p.put(0x08, c.on);
    p.put(0x02, c.on);
    want.push_back(word_store(0x1ACC, kOther));
    want.push_back(word_store(0x1AD4, kItem));
    want.push_back(word_store(0x1AD8, 0x80ABCDEF));
    want.push_back(word_store(0x1AE8, 0));
    ByteBits cb = byte_bits(0x1B82, want);
    cb.put(0x20, false);
    const u32 record = 0x80A7A000;
    const mem::WriteLog log = run(kSituationFrame, kFighter, record, c.code);
    EXPECT_EQ(record_stores(log), want);
    // A second limit, separate from the one for the bits: the stage code handler runs from 0
    // upwards. Codes 0 and 1 therefore set the bits and are handled, -1 sets them without the
    // handler, and 2 is handled with the bits clear.
    const bool handled = i32(c.code) >= 0;
    const auto handler = f.calls_to(kStageCode);
    ASSERT_EQ(handler.size(), handled ? 1u : 0u);
    if (handled) {
      EXPECT_EQ(handler[0].arg(3), kFighter);
      EXPECT_EQ(handler[0].arg(4), record);
    } else {
      // Airborne with a negative code: straight to the core step.
      EXPECT_EQ(targets(), (std::vector<u32>{kChooseTarget, kItemSearch, kAttackItem, kCore}));
    }
    EXPECT_EQ(targets().back(), kCore);
  }
}

TEST_F(CpuModeStores, StageSituationFrameHeadsForTheZonesCentreOnTheGround) {
  f.set_u32(kFighter + 0xE0, 0);
  f.set_f32(constant::centre_factor, 0.25f);
  // Negative zero equals zero as a float but has different bits, so the word check below shows
  // that the third component was loaded from this constant.
  f.set_f32(constant::zero, -0.0f);
  float_answers[kLeft] = -300.0;
  float_answers[kRight] = 100.0;
  float_answers[kBottom] = -50.0;
  float_answers[kTop] = 250.0;
  f.set_f32(kFighter + 0xB0, 10.0f);
  f.set_f32(kFighter + 0xB4, 20.0f);
  f.set_u32(kFighter + 0x1ACC, 0);
  answers[kChooseTarget] = 0;
  // A spot is found: the goal, the radius and the waypoint list.
  answers[kSpotToward] = 1;
  // Plays a search that finds a spot: it writes x and y through the pointer in r4 and returns 1 in
  // r3.
  effects[kSpotToward] = [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits(-7.5f));
    rt::write32(c, c.regs.gpr[4] + 4, bits(3.25f));
    c.regs.gpr[3] = 1;
  };
  f.set_u32(kFighter + 0x1AE8, 0);
  // Making the mode equal to the requested one keeps the detour reset out of the way; otherwise
  // the 9 stored further down would be cleared before it could protect the goal.
  f.set_u32(kFighter + 0x1AA0, 3);
  f.set_u32(kFighter + 0x1AA8, 3);
  // The frame is 0x68 bytes, so this is r1 as the callees see it, and the locals below are
  // addressed from it.
  const u32 sp = f.cpu().regs.gpr[1] - 0x68;
  // A negative code skips the stage code handler and leads to the zone's centre on the ground.
  run(kSituationFrame, kFighter, 0x80A7A000, 0xFFFFFFFF);
  EXPECT_EQ(targets(), (std::vector<u32>{kChooseTarget, kItemSearch, kAttackItem, kLeft, kRight, kBottom, kTop,
                                         kSpotToward, kWaypoints, kCore}));
  const testing::StubCall toward = f.calls_to(kSpotToward)[0];
  EXPECT_EQ(toward.sp, sp);
  EXPECT_EQ(toward.arg(4), sp + 0x24);
  EXPECT_EQ(toward.arg(5), sp + 0x30);
  // mx = 0.25 x (100 + -300) = -50; my = 0.25 x (250 + -50) = 50.
  EXPECT_EQ(single(sp + 0x30), -60.0f);
  // The vector handed over is the centre less the fighter's position: -50 - 10 = -60 across and 50
  // - 20 = 30 up.
  EXPECT_EQ(single(sp + 0x34), 30.0f);
  EXPECT_EQ(word(sp + 0x38), bits(-0.0f));
  EXPECT_EQ(single(kFighter + 0x1ADC), -7.5f);
  EXPECT_EQ(single(kFighter + 0x1AE0), 3.25f);
  EXPECT_EQ(single(kFighter + 0x1AC0), 6.25f);
  EXPECT_EQ(f.calls_to(kWaypoints)[0].arg(4), 0x80DD0000u);
  // A detour under way keeps the goal; no spot asks the walk towards the target word, 0 included.
  f.set_u32(kFighter + 0x1AE8, 9);
  f.set_f32(kFighter + 0x1ADC, 1.0f);
  run(kSituationFrame, kFighter, 0x80A7A000, 0xFFFFFFFF);
  EXPECT_EQ(single(kFighter + 0x1ADC), 1.0f);
  EXPECT_EQ(f.calls_to(kWaypoints).size(), 0u);
  effects[kSpotToward] = [](rt::Cpu& c) { c.regs.gpr[3] = 0; };
  run(kSituationFrame, kFighter, 0x80A7A000, 0xFFFFFFFF);
  ASSERT_EQ(f.calls_to(kToFighter).size(), 1u);
  EXPECT_EQ(f.calls_to(kToFighter)[0].arg(4), 0u);
  answers[kChooseTarget] = kOther;
  f.set_f32(constant::zero, 0.0f);
}

TEST_F(CpuModeStores, FloorHoldProbesUnderTheFighterAndSkipsClaimedLines) {
  f.set_u32(kFighter + 0xE0, 0);
  f.set_f32(kFighter + 0xB0, 10.0f);
  f.set_f32(kFighter + 0xB4, 20.0f);
  // An unusual value for the zero constant, so the fifth float argument can be traced to it.
  f.set_f32(constant::zero, 0.125f);
  // Plays a floor hit: the position goes out through r3, the line number 0x88 through r4, and r3
  // returns 1.
  effects[kCheckFloor] = [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], bits(11.5f));
    rt::write32(c, c.regs.gpr[3] + 4, bits(-2.0f));
    rt::write32(c, c.regs.gpr[4], 0x88);
    c.regs.gpr[3] = 1;
  };
  f.set_u32(kFighter + 0x1AE8, 0);
  f.set_u32(kFighter + 0x1AA0, 3);
  f.set_u32(kFighter + 0x1AA8, 3);
  const u32 sp = f.cpu().regs.gpr[1] - 0x68;
  for (const u32 claimed : {0u, 1u}) {
    answers[kClaimed] = claimed;
    // The marker shows whether the goal was replaced: a claimed line must leave 99 in place and
    // ask for no waypoints, a free one must store the floor position.
    f.set_f32(kFighter + 0x1ADC, 99.0f);
    run(kFloorHold);
    const auto probe = f.calls_to(kCheckFloor);
    ASSERT_EQ(probe.size(), 1u);
    const testing::StubCall& p = probe[0];
    EXPECT_EQ(p.sp, sp);
    EXPECT_EQ(p.arg(3), sp + 0x28);
    EXPECT_EQ(p.arg(4), sp + 0x40);
    EXPECT_EQ(p.arg(5), sp + 0x44);
    EXPECT_EQ(p.arg(6), sp + 0x34);
    EXPECT_EQ(p.arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(p.arg(8), 0xFFFFFFFFu);
    EXPECT_EQ(p.arg(9), 0xFFFFFFFFu);
    EXPECT_EQ(p.arg(10), 0u);
    // Integer arguments fill r3 to r10, so the next one travels on the stack at r1 + 8 and must be
    // 0.
    EXPECT_EQ(word(sp + 8), 0u);
    // Start at the rise above the fighter, end at the depth below it.
    EXPECT_EQ(p.farg(1), 10.0);
    // The probe runs straight down at the fighter's x of 10. With y at 20 it starts 12.5 above, at
    // 32.5, and ends 300 below, at -280.
    EXPECT_EQ(p.farg(2), 32.5);
    EXPECT_EQ(p.farg(3), 10.0);
    EXPECT_EQ(p.farg(4), -280.0);
    EXPECT_EQ(p.farg(5), 0.125);
    ASSERT_EQ(f.calls_to(kClaimed).size(), 1u);
    EXPECT_EQ(f.calls_to(kClaimed)[0].arg(3), 0x88u);
    EXPECT_EQ(single(kFighter + 0x1ADC), claimed ? 99.0f : 11.5f);
    if (!claimed) {
      EXPECT_EQ(single(kFighter + 0x1AE0), -2.0f);
      EXPECT_EQ(single(kFighter + 0x1AC0), 6.25f);
      EXPECT_EQ(f.calls_to(kWaypoints)[0].arg(4), 0x80DD0000u);
    }
    EXPECT_EQ(f.calls_to(kWaypoints).size(), claimed ? 0u : 1u);
  }
  f.set_f32(constant::zero, 0.0f);
}

TEST_F(CpuModeStores, RoamRerollDrawsEightTimesAtSixtyFrameCounters) {
  f.set_u32(kFighter + 0xE0, 0);
  answers[kItemSearchAny] = 0;
  // 0.375 is exact in binary, so a draw can equal the threshold and show that both comparisons are
  // strict.
  f.set_f64(constant::half, 0.375);
  // The remainder is taken as signed: -60 rolls, although as an unsigned word it would leave 16.
  // 59 and -1 do not roll.
  for (const u32 counter : {0u, 60u, u32(-60), 120u, 59u, u32(-1)}) {
    f.set_u32(kFighter + 0x1B04, counter);
    // The first draw decides on a new goal and the other seven decide one bit each, in store
    // order: 0x80, then 0x20, 0x08, 0x10, 0x04, 0x02 and 0x01. Bit 0x40 is cleared without a draw.
    std::vector<f64> draws = {0.375, 0.5, 0.375, 0.25, 0.75, 0.375, 0.875, 0.125};
    std::size_t next = 0;
    std::vector<std::string> order;
    effects[kRandf] = [&](rt::Cpu& c) {
      const f64 d = draws[next++ % draws.size()];
      c.regs.fpr[1] = {d, d};
      order.push_back("draw");
    };
    effects[kRoamGoal] = [&](rt::Cpu&) { order.push_back("goal"); };
    f.set_u8(kFighter + 0x1B80, 0x5A);
    f.set_u8(kFighter + 0x1B81, 0xA5);
    const mem::WriteLog log = run(kRoam);
    const bool rolls = i32(counter) % 60 == 0;
    SCOPED_TRACE(i32(counter));
    if (!rolls) {
      EXPECT_EQ(order, std::vector<std::string>{});
      EXPECT_EQ(byte(kFighter + 0x1B81), 0xA5);
      continue;
    }
    // The first draw equals the threshold: no new roaming goal.
    EXPECT_EQ(order, std::vector<std::string>(8, "draw"));
    // Here the target, item and detour stores come before the bits, the reverse of the chase
    // modes, because the bits wait for the draws.
    std::vector<std::string> want = {word_store(0x1ACC, 0), word_store(0x1ACC, kOther), word_store(0x1AD4, 0),
                                     word_store(0x1AD8, 0x80ABCDEF), word_store(0x1AE8, 0), "1B82=DF"};
    // The starting bytes are written out because the run has already changed the record, and
    // byte_bits would read the results.
    ByteBits a{0x1B80, 0x5A, &want};
    a.put(0x80, true);  // 0.5 > 0.375
    ByteBits p{0x1B81, 0xA5, &want};
    p.put(0x20, false);  // 0.375 is not above
    p.put(0x08, false);
    p.put(0x10, true);
    p.put(0x04, false);
    p.put(0x02, true);
    p.put(0x01, false);
    p.put(0x40, false);
    // Prepares the next round: this run has left DF, and the expected "1B82=DF" should again come
    // from FF.
    f.set_u8(kFighter + 0x1B82, 0xFF);
    EXPECT_EQ(record_stores(log), want);
  }
  // A draw below the threshold picks a roaming goal before the second draw.
  f.set_u32(kFighter + 0x1B04, 0);
  std::vector<std::string> order;
  effects[kRandf] = [&](rt::Cpu& c) {
    c.regs.fpr[1] = {0.25, 0.25};
    order.push_back("draw");
  };
  effects[kRoamGoal] = [&](rt::Cpu&) { order.push_back("goal"); };
  run(kRoam);
  std::vector<std::string> want = {"draw", "goal"};
  for (int i = 0; i < 7; ++i) want.push_back("draw");
  EXPECT_EQ(order, want);
  // With an item of interest nothing is drawn.
  answers[kItemSearchAny] = kItem;
  order.clear();
  run(kRoam);
  EXPECT_EQ(order, std::vector<std::string>{});
  EXPECT_EQ(f.calls_to(kToItem).size(), 1u);
  f.set_f64(constant::half, 0.5);
}

TEST_F(CpuModeStores, FixedRoamStoresTheInterestLevelBetweenItsBits) {
  f.set_u32(kFighter + 0xE0, 0);
  // A value other than 1, so the level really changes when the mode stores it.
  f.set_u32(kFighter + 0x1AB4, 0xFFFFFFFF);
  std::vector<std::string> want;
  ByteBits a = byte_bits(0x1B80, want);
  a.put(0x80, true);
  ByteBits p = byte_bits(0x1B81, want);
  p.put(0x20, false);
  p.put(0x08, false);
  p.put(0x10, false);
  p.put(0x04, true);
  p.put(0x02, true);
  p.put(0x01, true);
  // The level is written between bits 0x01 and 0x40, while 1B81 stands at 87; moving the store out
  // of the run of bits would fail the comparison.
  want.push_back(word_store(0x1AB4, 1));
  p.put(0x40, false);
  want.push_back(word_store(0x1ACC, kOther));
  want.push_back(word_store(0x1AD4, kItem));
  want.push_back(word_store(0x1AD8, 0x80ABCDEF));
  want.push_back(word_store(0x1AE8, 0));
  want.push_back("1B82=DF");
  f.set_u32(kFighter + 0x1B04, 7);
  const mem::WriteLog log = run(kRoamFixed);
  EXPECT_EQ(record_stores(log), want);
  EXPECT_EQ(f.calls_to(kToItem).size(), 1u);
  // Holding an item (of a kind that still looks for one) it roams instead.
  struct Case {
    u32 counter;
    f64 draw;
    bool goal;
  };
  // Kind 9 still allows the search, so an item of interest is found and yet not walked to, because
  // one is already in hand.
  f.set_u32(kFighter + 0x1974, kItemGObj);
  f.set_u32(kItem + 0x10, 9);
  // -60 with 0.25 draws and picks a goal, 120 with 0.5 draws but is not below the threshold, and
  // 61 does not draw at all even though 0.0 would have passed.
  for (const Case& c : {Case{u32(-60), 0.25, true}, Case{120, 0.5, false}, Case{61, 0.0, false}}) {
    f.set_u32(kFighter + 0x1B04, c.counter);
    float_answers[kRandf] = c.draw;
    run(kRoamFixed);
    EXPECT_EQ(f.calls_to(kToItem).size(), 0u);
    EXPECT_EQ(f.calls_to(kRandf).size(), i32(c.counter) % 60 == 0 ? 1u : 0u) << i32(c.counter);
    EXPECT_EQ(f.calls_to(kRoamGoal).size(), c.goal ? 1u : 0u) << i32(c.counter);
  }
  f.set_u32(kFighter + 0x1974, 0);
}

TEST_F(CpuModeStores, CoreStepSeesTheR31ItsCallerLeaves) {
  // The core step's level-chance path reads r31 as it comes in.
  u32 seen = 0;
  // Reads the register at the moment the core step is entered, before the caller's epilogue
  // restores it.
  effects[kCore] = [&seen](rt::Cpu& c) { seen = c.regs.gpr[31]; };
  f.set_u32(kFighter + 0xE0, 1);
  struct Case {
    u32 fn, code, r31;
  };
  // The situation frame leaves its code in r31, while the other two leave the address of the
  // fighter's block at 0x1A88. A port that kept something else there would change what the core
  // step does.
  for (const Case& c : {Case{kSituationFrame, 0xFFFFFFFF, 0xFFFFFFFF}, Case{kSituationFrame, 7, 7},
                        Case{kFloorHold, 0, kFighter + 0x1A88}, Case{kOwnStep, 0, kFighter + 0x1A88}}) {
    // A marker that matches none of the expected values, so a core step that was not reached fails
    // the check.
    seen = 0x5EE5;
    f.cpu().regs.gpr[31] = 0x31000031;
    run(c.fn, kFighter, 0x80A7A000, c.code);
    EXPECT_EQ(seen, c.r31) << std::hex << c.fn;
    // The caller gets its own r31 back.
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x31000031u);
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_test::mode_store_order
