// The creature units on the port fixture, over guest code written from their
// steps (so that every call site lies where the guest has it): the frame
// each function calls out from, what the item holds at each call (the
// stores a step makes before or after a call: the freeze callbacks after the
// state change, velocities and flags around it, the local 1.0 before the
// effect, the global after the sound), the order of the shot descriptor's
// stores and the words it leaves to the spawn, and the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs guest routines by address with their outside callees stubbed, and looks at memory during
// the calls as well as after them. Each stub goes through answer, which records the call with the
// watched words and then returns the result the test has configured. run is the way in: it empties
// the record, passes a GObj in r3 and keeps the log of memory writes. Tests then read the order of
// calls from targets, a word at some call from at_call, its final value from word and the order of
// stores from the log. Item memory, the configured answers and the watch list last from one run to
// the next within a test, so a step can depend on values set by an earlier one.
const korv::testing::GuestCode& guest_code_item_tavrel_glorp();
const korv::testing::GuestCode& guest_code_item_morrak();
const korv::testing::GuestCode& guest_code_item_sivvy_tandrel();

namespace korv::game::item_creature_states_test {
namespace item_creature_states_test {
namespace {

// Fixed guest addresses, spaced so that the records don't overlap. The shot has its own GObj and
// item, since some routines take the shot in place of the creature.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80640000;
constexpr u32 kRoot = 0x80650000, kChild = 0x80651000, kJoints = 0x80652000, kOwner = 0x80653000;
constexpr u32 kShot = 0x80660000, kShotItem = 0x80670000, kOther = 0x80680000;
constexpr u32 kLastGlorp = 0x804D6D50;

// The constructor stubs each of these, so a callee added here also has to go into the list there.
constexpr u32 kEnterState = 0x80268E5C, kSpawn = 0x80268B18, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8,
              kForget = 0x8026B894, kAirStep = 0x8026DA08, kStandStep = 0x8026E15C, kHopStep = 0x8026E7E0,
              kRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670, kSpinReset = 0x80274740,
              kAirborne = 0x802762BC, kStart = 0x80279CDC, kGrow = 0x80279FF8, kFallStep = 0x8027A09C,
              kLanding = 0x8027A118, kRootMotion = 0x8027A160, kMotionVel = 0x8027A344, kEffect = 0x8027ADEC,
              kTop = 0x80224B68, kBottom = 0x80224B80, kRemap = 0x800524DC, kLineActive = 0x80054ED8,
              kLineSpeed = 0x800567C0, kRandi = 0x80380580, kSyncEffect = 0x8005FDDC;

// The frame each function that calls out opens.
const std::map<u32, u32> kFrames = {
    // climbing creature and its shot
    {0x802D251C, 32},
    {0x802D25BC, 8},
    {0x802D25DC, 32},
    {0x802D2640, 8},
    {0x802D2668, 24},
    {0x802D26BC, 8},
    {0x802D26FC, 32},
    {0x802D27B0, 24},
    {0x802D27FC, 32},
    {0x802D288C, 32},
    {0x802D290C, 24},
    {0x802D2970, 32},
    {0x802D29D4, 24},
    {0x802D2A58, 24},
    {0x802D2AC0, 32},
    {0x802D2B24, 8},
    {0x802D2B4C, 24},
    {0x802D2BE0, 24},
    {0x802D2C54, 8},
    {0x802D2C78, 40},
    {0x802D2D04, 8},
    {0x802D2D2C, 152},
    {0x802D2E80, 32},
    {0x802D2ED0, 8},
    {0x802D2EF0, 24},
    {0x802D2F70, 40},
    {0x802D2FE8, 8},
    // standing creature
    {0x802D3008, 24},
    {0x802D3070, 8},
    {0x802D3090, 24},
    {0x802D30C4, 8},
    {0x802D30EC, 8},
    {0x802D3124, 8},
    {0x802D3150, 8},
    {0x802D3188, 8},
    {0x802D31B4, 24},
    {0x802D31F4, 8},
    {0x802D3218, 8},
    {0x802D3238, 8},
    // hopping creature
    {0x802CC6E4, 24},
    {0x802CC744, 8},
    {0x802CC764, 24},
    {0x802CC7A8, 8},
    {0x802CC7D8, 40},
    {0x802CC860, 40},
    {0x802CC944, 24},
    {0x802CC9B8, 8},
    {0x802CC9DC, 40},
    {0x802CCA8C, 8},
    // pausing creature
    {0x802D3B18, 24},
    {0x802D3B6C, 8},
    {0x802D3B8C, 24},
    {0x802D3BE0, 32},
    {0x802D3C50, 24},
    {0x802D3C9C, 24},
    {0x802D3D28, 24},
    {0x802D3D94, 24},
    {0x802D3E08, 8},
    {0x802D3E2C, 40},
    {0x802D3ED0, 8},
    // appearing creature
    {0x802D3EF8, 24},
    {0x802D3F4C, 8},
    {0x802D3F6C, 24},
    {0x802D3FA0, 40},
    {0x802D4024, 24},
    {0x802D4070, 24},
    {0x802D40FC, 24},
    {0x802D4168, 24},
    {0x802D41DC, 8},
    {0x802D4200, 40},
    {0x802D429C, 8},
};
// Functions that call out nothing, and the ends of the guest code.
const std::vector<u32> kLeaves = {0x802D25B8, 0x802D2660, 0x802D27A8, 0x802D2904, 0x802D2A50, 0x802D2B44, 0x802D2F3C,
                                  0x802D306C, 0x802D3120, 0x802D3184, 0x802D3260, 0x802CC740, 0x802CC7A4, 0x802CC7D4,
                                  0x802CC91C, 0x802CC93C, 0x802CCAB4, 0x802D3C90, 0x802D3C94, 0x802D3D6C, 0x802D3D8C,
                                  0x802D4064, 0x802D4068, 0x802D4140, 0x802D4160, 0x802D42C4};

// One call as a stub saw it: the registers, return address and stack pointer in the call, plus a
// copy of memory taken before the stub changes anything.
struct Seen {
  testing::StubCall call;
  std::map<u32, u32> words;  // the watched words at the call
};

struct CreatureStates : ::testing::Test {
  CreatureStates() {
    for (const korv::testing::GuestCode* code :
         {&guest_code_item_tavrel_glorp(), &guest_code_item_morrak(), &guest_code_item_sivvy_tandrel()})
      f.set_bytes(code->base, std::vector<u8>(code->bytes.begin(), code->bytes.end()));
    for (const char* unit : {"vantor/it/kinds/ittavrel", "vantor/it/kinds/itglorp", "vantor/it/kinds/itmorrak",
                             "vantor/it/kinds/itsivvy", "vantor/it/kinds/ittandrel"})
      f.register_unit(unit);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0x04, kGObj);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kItem + 0x518, kOwner);
    // The shot's item shares the creature's kind data, so both read the same attributes.
    f.set_u32(kShot + 0x2C, kShotItem);
    f.set_u32(kShotItem + 0xC4, kKindData);
    // The values differ from each other, so a velocity or counter found in the item later can be
    // traced to the attribute it came from: 2.5 is used as a speed, -1.25 as a vertical one, -3.5
    // for the descent.
    f.set_f32(kAttrs + 0x00, 0.75f);
    f.set_f32(kAttrs + 0x04, 2.5f);
    f.set_f32(kAttrs + 0x08, -1.25f);
    f.set_f32(kAttrs + 0x0C, 0.1f);
    f.set_u32(kAttrs + 0x14, 0x80000007);
    f.set_f32(kAttrs + 0x18, -3.5f);
    f.set_f32(kAttrs + 0x1C, 0.125f);
    // Lies between the -100 and 100 that the bottom and top stubs return, so neither limit is
    // passed unless a test moves the item.
    f.set_f32(kItem + 0x50, 61.5f);
    // Six singles: 0.0, 1.0, 10.0, 1.3, 1.1 and 2.8. The last three come back as the effect scales
    // checked below.
    f.set_u32(0x804DF9E0 + 0x700, 0x00000000);  // the guest code's constants
    f.set_u32(0x804DF9E0 + 0x704, 0x3F800000);
    f.set_u32(0x804DF9E0 + 0x708, 0x41200000);
    f.set_u32(0x804DF9E0 + 0x70C, 0x3FA66666);
    f.set_u32(0x804DF9E0 + 0x710, 0x3F8CCCCD);
    f.set_u32(0x804DF9E0 + 0x714, 0x40333333);
    for (const u32 callee :
         {kEnterState, kSpawn,  kSound,     kOffFloor, kForget, kAirStep,    kStandStep, kHopStep, kRunning,
          kStop,       kPose,   kSpinReset, kAirborne, kStart,  kGrow,       kFallStep,  kLanding, kRootMotion,
          kMotionVel,  kEffect, kTop,       kBottom,   kRemap,  kLineActive, kLineSpeed, kRandi,   kSyncEffect})
      f.stub(callee, [this, callee](rt::Cpu& c) { answer(c, callee); });
  }
  void answer(rt::Cpu& c, u32 callee) {
    // Recorded before the stub acts, so the words show what the routine had stored when it made
    // the call.
    Seen s{testing::StubCall::of(c, callee), {}};
    for (const u32 a : watched) s.words[a] = rt::read32(c, a);
    // The state change clears the five callback words from 0xD20 to 0xD30. A routine that stored
    // its callbacks before the change would lose them here, which is how the tests catch a wrong
    // order.
    if (callee == kEnterState)
      for (u32 off = 0xD20; off <= 0xD30; off += 4) rt::write32(c, kItem + off, 0);
    seen.push_back(s);
    switch (callee) {
      case kRunning: c.regs.gpr[3] = running; break;
      case kFallStep: c.regs.gpr[3] = fall_ended; break;
      case kRandi: c.regs.gpr[3] = drawn; break;
      case kSpawn: c.regs.gpr[3] = made; break;
      // found_at names the search that succeeds, counted from 1 within a run. With 1 the first
      // hits, with 2 the second, and with 0 none does, as the counter is already 1 at the first
      // comparison.
      case kRemap: c.regs.gpr[3] = found_at == ++searches ? 1 : 0; break;
      case kLineActive: c.regs.gpr[3] = line_active; break;
      // Both halves of the paired register are set, as a single load on the console would do.
      case kTop: c.regs.fpr[1] = {100.0, 100.0}; break;
      case kBottom: c.regs.fpr[1] = {-100.0, -100.0}; break;
      // A callee without a configured answer leaves junk in r3, so a routine that wrongly relies
      // on the register surviving the call gives a visible error.
      default: c.regs.gpr[3] = 0x5A5A5A5A; break;
    }
  }
  // Resets the call record and the search counter but not the configured answers. The stack
  // pointer must be back at its top afterwards. The returned r3 has a meaning just for routines
  // that give a result; for others it may be what the last stub left.
  u32 run(u32 fn, u32 gobj = kGObj) {
    seen.clear();
    searches = 0;
    f.cpu().regs.gpr[3] = gobj;
    f.cpu().regs.gpr[4] = kOther;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // The watched word at the nth call of target.
  u32 at_call(u32 target, u32 nth, u32 addr) const {
    // nth is lowered on matching calls alone, so 0 means the first call of that target. The
    // address must have been in watched before the run, or the lookup throws.
    for (const Seen& s : seen)
      if (s.call.target == target && nth-- == 0) return s.words.at(addr);
    // Reported as a failure because the 0 returned below could pass for an expected zero.
    ADD_FAILURE() << "no call " << std::hex << target;
    return 0;
  }
  // The callees in call order, which lets a test compare a whole sequence at once and catch
  // additional calls too.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const Seen& s : seen) out.push_back(s.call.target);
    return out;
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }

  testing::PortFixture f;
  mem::WriteLog log;
  std::vector<Seen> seen;
  // Read by answer at call time, so it has to be filled before run.
  std::vector<u32> watched;
  // The defaults lead down the path where things happen: the fall has ended, the first search
  // finds a line, the spawn gives a shot and the line is usable. running starts at 0, an animation
  // that is over.
  u32 running = 0, fall_ended = 1, drawn = 1, made = kShot, found_at = 1, searches = 0, line_active = 1;
};

// The function whose code holds a return address.
u32 function_of(u32 lr) {
  // Takes the nearest known start below the address. The leaves then act as fences: if one lies
  // nearer, the address isn't in a function that calls out. For 0x802D3264 the nearest start is
  // 0x802D3238, but the end mark 0x802D3260 is closer, so the result is 0.
  u32 best = 0;
  for (const auto& [fn, frame] : kFrames)
    if (fn < lr && fn > best) best = fn;
  for (const u32 leaf : kLeaves)
    if (leaf < lr && leaf > best) return 0;
  return best;
}

TEST_F(CreatureStates, EveryFunctionCallsOutFromItsFrame) {
  for (const auto& [fn, frame] : kFrames) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    // Both script variables are set again each time because the attack routine clears them, and
    // with both at 0 it would call nothing.
    f.set_u32(kItem + 0xDAC, 1);
    f.set_u32(kItem + 0xDB0, 1);
    // These two routines work on the shot and need its GObj.
    run(fn, fn == 0x802D2E80 || fn == 0x802D2F70 ? kShot : kGObj);
    ASSERT_FALSE(seen.empty());
    u32 own = 0;
    // A routine may reach a stub through another routine of the table, whose frame lies deeper.
    // Such calls are passed over here and checked when that routine has its own turn.
    for (const Seen& s : seen)
      if (function_of(s.call.lr) == fn) {
        ++own;
        EXPECT_EQ(s.call.sp, testing::kStackTop - frame) << "call of " << std::hex << s.call.target;
      }
    // Without this the loop could pass with no call checked at all.
    EXPECT_GT(own, 0u);
  }
}

TEST_F(CreatureStates, FreezeCallbacksAreStoredAfterTheStateChangeInOrder) {
  const u32 entries[] = {0x802D2BE0, 0x802D2668, 0x802D27B0, 0x802D290C, 0x802D2A58, 0x802D2EF0, 0x802CC944,
                         0x802CC7D8, 0x802D3D94, 0x802D3BE0, 0x802D3C9C, 0x802D4168, 0x802D3FA0, 0x802D4070};
  for (const u32 fn : entries) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    run(fn);
    EXPECT_EQ(word(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(word(kItem + 0xD2C), 0x8005BAC4u);
    std::vector<u32> order;
    // The log also holds the stub's clearing stores to the same words, so only the last two
    // entries belong to the routine. The order matters as well as the values: 0xD28 before 0xD2C.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr == kItem + 0xD28 || e.addr == kItem + 0xD2C) order.push_back(e.addr - kItem);
    ASSERT_GE(order.size(), 2u);  // the state change's own clearing comes first
    EXPECT_EQ(std::vector<u32>(order.end() - 2, order.end()), (std::vector<u32>{0xD28, 0xD2C}));
  }
  // The standing creature's entries store none.
  for (const u32 fn : {0x802D30C4u, 0x802D31B4u}) {
    // Starts from a nonzero mark, so the 0 afterwards shows that the state change cleared it and
    // that nothing was stored later.
    f.set_u32(kItem + 0xD28, 0x1111);
    run(fn);
    EXPECT_EQ(word(kItem + 0xD28), 0u) << std::hex << fn;
  }
}

TEST_F(CreatureStates, StoresAroundTheCallsOfTheClimbingCreature) {
  // Bytes such as 0xDCC are watched as whole words. Guest memory is big-endian, so the byte at the
  // address is the top one, which is why the checks shift by 24.
  watched = {kItem + 0xE44, kItem + 0x44, kItem + 0x48, kItem + 0xDCC, kItem + 0xDD1, kItem + 0xE34, kItem + 0x2C};
  // Set-up: everything but the climb speed before the state entry.
  f.set_u32(kItem + 0xE44, 0x44444444);
  f.set_u8(kItem + 0xDCC, 0xFF);
  f.set_f32(kItem + 0x2C, -1.0f);
  run(0x802D251C);
  // 0xFF became 0xEF, so bit 0x10 alone was cleared, before this call. The other three bytes are
  // taken from the final word, as they aren't under test.
  EXPECT_EQ(at_call(kAirborne, 0, kItem + 0xDCC), 0xEF000000u | (word(kItem + 0xDCC) & 0xFFFFFF));
  // Copied from the attribute at 0x14; the set sign bit shows that the whole word is carried over.
  EXPECT_EQ(at_call(kAirborne, 0, kItem + 0xE34), 0x80000007u);
  EXPECT_EQ(at_call(kAirborne, 0, kItem + 0x2C), 0u);
  // Still the mark at the release start and 0 at the end, so the climb speed is cleared after that
  // call.
  EXPECT_EQ(at_call(kStart, 0, kItem + 0xE44), 0x44444444u);
  EXPECT_EQ(word(kItem + 0xE44), 0u);
  // Climb entry: climb speed 0.0 before the state change.
  f.set_u32(kItem + 0xE44, 0x44444444);
  run(0x802D2668);
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0xE44), 0u);
  // Climb past the top: velocity y 0.0 before the cross entry.
  f.set_f32(kItem + 0x50, 100.5f);
  running = 1;
  run(0x802D26FC);
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0x44), 0u);
  // Counter read as 0: velocity z 0.0 before the descent entry, counter -1.
  f.set_u32(kItem + 0xE34, 0);
  f.set_f32(kItem + 0x48, 9.0f);
  run(0x802D288C);
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0x48), 0u);
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0xE34), 0xFFFFFFFFu);
  // Descent entry: the climb speed after the state change.
  f.set_u32(kItem + 0xE44, 0x44444444);
  run(0x802D290C);
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0xE44), 0x44444444u);
  // The speed for the way down is the attribute at 0x18.
  EXPECT_EQ(word(kItem + 0xE44), std::bit_cast<u32>(-3.5f));
  // Attack entry: the hook and the flag after the state change.
  f.set_u8(kItem + 0xDCC, 0x00);
  run(0x802D2A58);
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0xDCC) >> 24, 0u);
  // The hook is the routine that serves the attack requests, the subject of the next test. It lies
  // in the range the state change clears, so it has to be stored afterwards.
  EXPECT_EQ(word(kItem + 0xD20), 0x802D2B4Cu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x10);
  // End of the fall: the wake flag after the state change.
  f.set_u8(kItem + 0xDD1, 0x00);
  run(0x802D2C78);
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0xDD1) >> 24, 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1), 0x40);
  EXPECT_EQ(targets(), (std::vector<u32>{kFallStep, kStop, kEnterState}));
}

TEST_F(CreatureStates, AttackRequestsClearEachVariableBeforeItsCalls) {
  watched = {kItem + 0xDAC, kItem + 0xDB0};
  // The two effects take their joints from these words of the joint table; different addresses
  // show which call used which.
  f.set_u32(kJoints + 0x40, 0x80652400);
  f.set_u32(kJoints + 0x44, 0x80652800);
  // Covers both requests together, each alone and neither. 0x80000000 and 0xFFFFFFFF are there
  // because any nonzero value is a request.
  for (const auto& [v0, v1] : {std::pair{1u, 1u}, {0x80000000u, 0u}, {0u, 0xFFFFFFFFu}, {0u, 0u}}) {
    f.set_u32(kItem + 0xDAC, v0);
    f.set_u32(kItem + 0xDB0, v1);
    run(0x802D2B4C);
    std::vector<u32> want;
    if (v0 != 0) want = {kEffect, kEffect};
    // found_at keeps its default of 1, so the first search succeeds and the top is not asked for.
    if (v1 != 0) want.insert(want.end(), {kBottom, kRemap, kSpawn});
    EXPECT_EQ(targets(), want);
    if (v0 != 0) {
      EXPECT_EQ(at_call(kEffect, 0, kItem + 0xDAC), 0u);
      // The second variable is still pending while the first is served; each is cleared just
      // before its own calls.
      EXPECT_EQ(at_call(kEffect, 0, kItem + 0xDB0), v1);
      EXPECT_EQ(seen[0].call.arg(5), 0x80652400u);
      EXPECT_EQ(seen[1].call.arg(5), 0x80652800u);
      for (const u32 k : {0u, 1u}) {
        EXPECT_EQ(seen[k].call.arg(3), 1135u);
        EXPECT_EQ(seen[k].call.arg(4), kGObj);
        EXPECT_EQ(std::bit_cast<u32>(f32(seen[k].call.farg(1))), 0x3FA66666u);
      }
    }
    if (v1 != 0) {
      EXPECT_EQ(at_call(kBottom, 0, kItem + 0xDB0), 0u);
    }
    EXPECT_EQ(word(kItem + 0xDAC), 0u);
    EXPECT_EQ(word(kItem + 0xDB0), 0u);
  }
}

TEST_F(CreatureStates, ShotDescriptorStoresAndSearches) {
  // The position the searches start from. The negative zero in z must reach the descriptor with
  // its sign.
  f.set_f32(kItem + 0xE38, 12.5f);
  f.set_f32(kItem + 0xE3C, 40.0f);
  f.set_f32(kItem + 0xE40, -0.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  // The stack pointer inside the routine, from its frame of 152 bytes. The output block of the
  // search, the descriptor and the other locals are all addressed from here.
  const u32 sp = testing::kStackTop - 152;
  // The line is found by the first search, by the second, and by neither.
  for (const u32 at : {1u, 2u, 0u}) {
    SCOPED_TRACE(at);
    found_at = at;
    // A mark that must survive when no line is found, since then there is no shot to store it in.
    f.set_u32(kShotItem + 0xE34, 0x77777777);
    run(0x802D2D2C);
    std::vector<u32> want = {kBottom, kRemap};
    if (at != 1) want.insert(want.end(), {kTop, kRemap});
    if (at != 0) want.push_back(kSpawn);
    ASSERT_EQ(targets(), want);
    const testing::StubCall& first = seen[1].call;
    EXPECT_EQ(first.arg(3), sp + 0x24);
    EXPECT_EQ(first.arg(4), sp + 0x14);
    EXPECT_EQ(first.arg(5), 0u);
    EXPECT_EQ(first.arg(6), 0u);
    EXPECT_EQ(first.arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(first.arg(8), 0xFFFFFFFFu);
    // The first search runs straight down, from (12.5, 40) to the bottom at (12.5, -100).
    EXPECT_EQ(first.farg(1), 12.5);
    EXPECT_EQ(first.farg(2), 40.0);
    EXPECT_EQ(first.farg(3), 12.5);
    EXPECT_EQ(first.farg(4), -100.0);
    if (at != 1) {
      const testing::StubCall& second = seen[3].call;
      EXPECT_EQ(second.arg(3), sp + 0x24);
      EXPECT_EQ(second.arg(4), sp + 0x14);
      EXPECT_EQ(second.arg(7), 0xFFFFFFFFu);
      // The second covers the part above, from the top at (12.5, 100) down to the creature's own
      // height of 40.
      EXPECT_EQ(second.farg(1), 12.5);
      EXPECT_EQ(second.farg(2), 100.0);
      EXPECT_EQ(second.farg(3), 12.5);
      EXPECT_EQ(second.farg(4), 40.0);
      // Two separate call sites, not one call in a loop.
      EXPECT_NE(second.lr, first.lr);
    }
    if (at == 0) {
      EXPECT_EQ(word(kShotItem + 0xE34), 0x77777777u);
      continue;
    }
    EXPECT_EQ(seen.back().call.arg(3), sp + 0x30);
    // The descriptor's stores: its three zero velocity words in order, never
    // +0x0C, +0x10 or +0x48.
    std::vector<u32> desc;
    // Keeps the writes that fall into the 0x4C bytes of the descriptor on the stack and turns them
    // into offsets.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= sp + 0x30 && e.addr < sp + 0x30 + 0x4C) desc.push_back(e.addr - (sp + 0x30));
    std::vector<u32> zeros;
    for (const u32 off : desc)
      if (off == 0x2C || off == 0x30 || off == 0x34) zeros.push_back(off);
    EXPECT_EQ(zeros, (std::vector<u32>{0x2C, 0x30, 0x34}));
    for (const u32 off : desc) {
      EXPECT_NE(off, 0x0Cu);
      EXPECT_NE(off, 0x10u);
      EXPECT_NE(off, 0x48u);
    }
    EXPECT_EQ(word(sp + 0x30 + 0x08), 203u);
    EXPECT_EQ(word(sp + 0x30 + 0x00), kOwner);
    EXPECT_EQ(word(sp + 0x30 + 0x04), kGObj);
    EXPECT_EQ(word(sp + 0x30 + 0x14), std::bit_cast<u32>(12.5f));
    // Negative zero as a word: z is copied with its sign and not replaced by 0.0.
    EXPECT_EQ(word(sp + 0x30 + 0x1C), 0x80000000u);
    EXPECT_EQ(word(sp + 0x30 + 0x38), std::bit_cast<u32>(-1.0f));
    EXPECT_EQ(rt::read16(f.cpu(), sp + 0x30 + 0x3C), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), sp + 0x30 + 0x44) & 0x80, 0x80);
    EXPECT_EQ(word(sp + 0x30 + 0x40), 0u);
  }
  // The spawn fails. found_at has to be set back because the loop ended with 0, which would stop
  // before the spawn. The routine must make no further call without a shot.
  made = 0;
  found_at = 1;
  run(0x802D2D2C);
  EXPECT_EQ(targets(), (std::vector<u32>{kBottom, kRemap, kSpawn}));
}

// The shot rides its line while the line is usable: any nonzero answer.
TEST_F(CreatureStates, TheShotRidesOnlyAUsableLine) {
  // The line's number, kept in the shot's item and passed as the first argument of the test for a
  // usable line.
  f.set_u32(kShotItem + 0xE34, 17);
  for (const u32 usable : {0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(usable);
    line_active = usable;
    run(0x802D2F70, kShot);
    const std::vector<u32> want = usable ? std::vector<u32>{kLineActive, kLineSpeed} : std::vector<u32>{kLineActive};
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(seen.at(0).call.arg(3), 17u);
  }
}

// The end of the fall is any nonzero result of the falling step.
TEST_F(CreatureStates, AnyNonzeroEndOfTheFallEntersTheFirstActState) {
  // One end-of-fall routine from each of four creatures. They differ in the effects and sounds
  // they add, so the counts cover just the stop and the state change they share.
  for (const u32 fn : {0x802D2C78u, 0x802CC9DCu, 0x802D3E2Cu, 0x802D4200u})
    for (const u32 ended : {0u, 2u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " ended " << ended);
      fall_ended = ended;
      run(fn);
      const std::vector<u32> t = targets();
      ASSERT_FALSE(t.empty());
      EXPECT_EQ(t.front(), kFallStep);
      EXPECT_EQ(std::count(t.begin(), t.end(), kStop), ended ? 1 : 0);
      EXPECT_EQ(std::count(t.begin(), t.end(), kEnterState), ended ? 1 : 0);
      // While the fall goes on, the falling step is the whole routine.
      if (!ended) {
        EXPECT_EQ(t.size(), 1u);
      }
    }
}

TEST_F(CreatureStates, StoresAroundTheCallsOfTheOtherCreatures) {
  watched = {kItem + 0x40, kItem + 0x44, kItem + 0xDD1, kLastGlorp};
  // Hop: effect, stop, hop speed, state 1, then the flag.
  f.set_f32(kItem + 0x44, -7.5f);
  f.set_u8(kItem + 0xDD1, 0x00);
  run(0x802CC9DC);
  EXPECT_EQ(targets(), (std::vector<u32>{kFallStep, kEffect, kStop, kEnterState}));
  EXPECT_EQ(seen[1].call.arg(3), 1124u);
  EXPECT_EQ(seen[1].call.arg(5), kRoot);
  EXPECT_EQ(std::bit_cast<u32>(f32(seen[1].call.farg(1))), 0x3F8CCCCDu);
  // The old speed is still there at the stop; the 2.5 from the attribute at 0x04 is stored between
  // the stop and the state change.
  EXPECT_EQ(at_call(kStop, 0, kItem + 0x44), std::bit_cast<u32>(-7.5f));
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0x44), std::bit_cast<u32>(2.5f));
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0xDD1) >> 24, 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1), 0x40);
  // Flight entry: effect 1123, then the speed, then the state.
  f.set_f32(kItem + 0x44, -7.5f);
  run(0x802CC7D8);
  EXPECT_EQ(targets(), (std::vector<u32>{kEffect, kEnterState}));
  EXPECT_EQ(seen[0].call.arg(3), 1123u);
  EXPECT_EQ(at_call(kEffect, 0, kItem + 0x44), std::bit_cast<u32>(-7.5f));
  EXPECT_EQ(at_call(kEnterState, 0, kItem + 0x44), std::bit_cast<u32>(-1.25f));
  // Departure: state, then the draw, then both velocities.
  for (const u32 fn : {0x802D3C9Cu, 0x802D4070u}) {
    f.set_f32(kItem + 0x40, 9.0f);
    // A draw of 0 out of 2 picks the negative direction, so the attribute 2.5 becomes -2.5 in x.
    drawn = 0;
    run(fn);
    EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kRandi}));
    EXPECT_EQ(seen[1].call.arg(3), 2u);
    // The old x speed is still in place at the draw, so the velocities are written after both
    // calls.
    EXPECT_EQ(at_call(kRandi, 0, kItem + 0x40), std::bit_cast<u32>(9.0f));
    EXPECT_EQ(word(kItem + 0x40), std::bit_cast<u32>(-2.5f));
    EXPECT_EQ(word(kItem + 0x44), std::bit_cast<u32>(-1.25f));
  }
  // The pause: stop, effect 1131 at 2.8, state 1, then the sound.
  for (const u32 fn : {0x802D3B8Cu, 0x802D3E2Cu}) {
    run(fn);
    std::vector<u32> want = {kStop, kEffect, kEnterState, kSound};
    // The second routine reaches the same steps through the end of the fall, which puts the
    // falling step in front.
    if (fn == 0x802D3E2C) want.insert(want.begin(), kFallStep);
    ASSERT_EQ(targets(), want);
    // Counted from the end, this picks the effect in both sequences: index 1 of four calls, index
    // 2 of five.
    const testing::StubCall& effect = seen[want.size() - 3].call;
    EXPECT_EQ(effect.arg(3), 1131u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), kRoot);
    EXPECT_EQ(std::bit_cast<u32>(f32(effect.farg(1))), 0x40333333u);
    const testing::StubCall& sound = seen.back().call;
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 10025u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
  }
  // The standing creature's set-up: release start, state 2, the sound, then the global.
  f.set_u32(kLastGlorp, 0x12345678);
  run(0x802D3008);
  EXPECT_EQ(targets(), (std::vector<u32>{kStart, kAirborne, kEnterState, kSound}));
  // The global keeps its old value during the sound and takes the GObj afterwards.
  EXPECT_EQ(at_call(kSound, 0, kLastGlorp), 0x12345678u);
  EXPECT_EQ(word(kLastGlorp), kGObj);
  EXPECT_EQ(seen[3].call.arg(4), 10024u);
  EXPECT_EQ(seen[2].call.arg(4), 2u);
  EXPECT_EQ(seen[2].call.arg(5), 2u);
}

TEST_F(CreatureStates, AppearanceStoresTheLocalOneBeforeTheStateChange) {
  for (const u32 fn : {0x802D3FA0u, 0x802D4200u, 0x802D3F6Cu}) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    u32 local_at_change = 0;
    // Replaces the stub for this iteration so that it can read the caller's local at 0x14 above
    // the stack pointer. It still calls answer, or the call would be missing from the record and
    // the callback words would not be cleared.
    f.stub(kEnterState, [&](rt::Cpu& c) {
      answer(c, kEnterState);
      local_at_change = rt::read32(c, c.regs.gpr[1] + 0x14);
    });
    // Clears both places where the local can lie: directly under the top for the routines with a
    // frame of 40, and 24 bytes deeper when 0x802D3F6C, with its frame of 24, calls one. Otherwise
    // a 1.0 left by an earlier round could pass.
    f.set_u32(testing::kStackTop - 40 + 0x14, 0);
    f.set_u32(testing::kStackTop - 24 - 40 + 0x14, 0);
    run(fn);
    EXPECT_EQ(local_at_change, 0x3F800000u);
    const testing::StubCall& effect = seen.back().call;
    EXPECT_EQ(effect.target, kSyncEffect);
    EXPECT_EQ(effect.arg(3), 1138u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), kRoot);
    // The scale is passed as the address of the local, not in a floating-point register.
    EXPECT_EQ(effect.arg(6), effect.sp + 0x14);
    EXPECT_FALSE(effect.float_args());
    const std::vector<u32> stop_first = {kStop, kEnterState, kSyncEffect};
    if (fn == 0x802D4200) {
      EXPECT_EQ(targets(), (std::vector<u32>{kFallStep, kStop, kEnterState, kSyncEffect}));
    }
    if (fn == 0x802D3F6C) {
      EXPECT_EQ(targets(), stop_first);
    }
  }
}

TEST_F(CreatureStates, ResultsOfTheTests) {
  struct Case {
    u32 fn;
    u32 running;
    f32 y;
    u32 result;
  };
  // Covers three kinds of result. Some give 1 once the animation is over, where 0x80000000 still
  // counts as running. Others compare the height with the top at 100: exactly 100.0 gives 0,
  // anything above it 1. The rest give 0 even with the animation over.
  const Case cases[] = {
      {0x802D2AC0, 0, 0, 1},       {0x802D2AC0, 1, 0, 0},      {0x802D2AC0, 0x80000000, 0, 0},
      {0x802D30EC, 0, 0, 1},       {0x802D3150, 2, 0, 0},      {0x802D3150, 0, 0, 1},
      {0x802D3D28, 1, 100.0f, 0},  {0x802D3D28, 1, 100.5f, 1}, {0x802D40FC, 1, 99.5f, 0},
      {0x802D40FC, 1, 1e30f, 1},   {0x802CC860, 1, 100.0f, 0}, {0x802CC860, 1, 100.25f, 1},
      {0x802CC860, 0, 100.25f, 1}, {0x802D25DC, 0, 0, 0},      {0x802D2970, 0, 0, 0},
      {0x802CC764, 0, 0, 0},       {0x802D3C50, 0, 0, 0},      {0x802D4024, 0, 0, 0},
  };
  for (const Case& k : cases) {
    running = k.running;
    f.set_f32(kItem + 0x50, k.y);
    EXPECT_EQ(run(k.fn), k.result) << std::hex << k.fn << " running " << k.running << " y " << k.y;
  }
  // The shot's life: 1 once used up, else one frame less.
  for (const auto& [life, result, after] :
       {std::tuple{1.0f, 0u, 0.0f}, {0.0f, 1u, 0.0f}, {-0.0f, 1u, -0.0f}, {0.5f, 0u, -0.5f}, {-2.0f, 1u, -2.0f}}) {
    // The life is tested before it is lowered. 1.0 gives 0 and leaves 0.0, and the next call would
    // give 1. 0.5 still passes the test and ends at -0.5, while values at or below zero give 1 and
    // stay as they are.
    f.set_f32(kShotItem + 0xD44, life);
    EXPECT_EQ(run(0x802D2F3C, kShot), result) << life;
    // Compared as bits, because -0.0 and 0.0 would count as equal as floats.
    EXPECT_EQ(word(kShotItem + 0xD44), std::bit_cast<u32>(after)) << life;
  }
}

}  // namespace
}  // namespace item_creature_states_test
}  // namespace korv::game::item_creature_states_test
