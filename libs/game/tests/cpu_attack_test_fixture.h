/*
 * Runs one ported function at a time against a guest memory that the test lays out, and lets the
 * test see what came of it. A test fills words, draws and effects, enters through call() or
 * call_f(), and then reads r3, the appended bytes, guest words or the recorded calls. The table in
 * planted ties the last of these together: plant() notes the order and size of the blocks it lays
 * down, and sites() uses that note to turn a return address back into a site number. fresh() has
 * to come between cases that share a test, and leaves effects and guest memory as they were.
 */
#pragma once
// A port fixture for the CPU attack unit's scripts and tests: both CPU units
// registered (so appended bytes go through the ported writers), every
// outside callee a recording stand-in whose effect a test sets, random
// numbers from a queue, the end-byte and jump-script callees appending their
// bytes, and call sites planted in each function in blocks per callee so that
// a call's site number can be read back.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::cpu_attack_testing {

using testing::PortFixture;

using Callees = std::vector<std::pair<u32, u32>>;

struct CpuAttackTest : ::testing::Test {
  static constexpr u32 kRandf = 0x80380528, kAssert = 0x80388220, kAngle = 0x8000D008;
  static constexpr u32 kIsland = 0x8005AC14, kIslandEnds = 0x8005ACE8;
  static constexpr u32 kJumpA = 0x800A05F4, kJumpB = 0x800A0798, kEnd = 0x800A0C8C, kDistance = 0x800A1AB4,
                       kWall = 0x800A1BA8, kSameIsland = 0x800A2170, kNearEnd = 0x800A2998, kEndDistance = 0x800A2A70,
                       kAhead = 0x800A2C08, kHeld = 0x800A3180, kThrowState = 0x800A3200, kItem5908 = 0x800A5908,
                       kItem59C0 = 0x800A59C0, kItem59E4 = 0x800A59E4, kItem5A28 = 0x800A5A28, kItem5A5C = 0x800A5A5C,
                       kState5A90 = 0x800A5A90, kItemCount = 0x8026B924, kItemValue = 0x8026B960;
  // The constructor leaves these three unstubbed, so the ported writers run until record_writers()
  // replaces them.
  static constexpr u32 kAppend1 = 0x800B463C, kAppend2 = 0x800B46B8, kAppendStored = 0x800B4880;

  static constexpr u32 kOverlapChooser = 0x800B4AB0, kMarginChooser = 0x800B52AC, kWeightedPick = 0x800B6208,
                       kStopState = 0x800B630C, kLevelWait = 0x800B63D8, kGrabReaction = 0x800B683C,
                       kFollowPhase = 0x800B7180, kLevelWindow = 0x800B885C, kAirTest = 0x800B89CC,
                       kAimUnlessLevel = 0x800B920C, kAim = 0x800B92D4, kSharedIsland = 0x800B9340,
                       kCountdown = 0x800B9704, kKind8 = 0x800B9790, kKind14 = 0x800B98C8, kHeldItem = 0x800B9A04,
                       kDecision = 0x800B9CBC, kState178 = 0x800B9F6C, kRHold = 0x800B9F90, kDownB = 0x800BA080,
                       kRRight = 0x800BA160, kRLeft = 0x800BA224, kRoomPress = 0x800BA2E8, kSidePress = 0x800BA674,
                       kReaction = 0x800BA9A0;

  static constexpr u32 kCpuDataWord = 0x804D64FC, kCpuData = 0x80520000;
  static constexpr u32 kFp = 0x80500000, kTp = 0x80504000, kItem = 0x80508000, kOther = 0x8050C000;
  // The write pointer lies 0x100 bytes after the buffer's start, directly behind it, so a script
  // may take at most 256 bytes.
  static constexpr u32 kBuffer = kFp + 0x1EDC, kWrite = kFp + 0x1FDC;
  // Bytes the jump-script stand-ins append in place of their scripts.
  static constexpr u8 kJumpAMark = 0xE1, kJumpBMark = 0xE2;

  PortFixture f;
  std::deque<f64> draws;
  std::map<u32, std::function<void(rt::Cpu&)>> effect;
  std::map<u32, Callees> planted;

  CpuAttackTest() {
    f.register_unit("vantor/ft/ftcmdscript");
    f.register_unit("vantor/ft/ftcpuattack");
    f.stub(kRandf, [this](rt::Cpu& c) {
      // This marks the test as failed but lets it run on with 0.0, so the later expectations still
      // report.
      EXPECT_FALSE(draws.empty()) << "a random number more than the test gives";
      const f64 r = draws.empty() ? 0.0 : draws.front();
      if (!draws.empty()) draws.pop_front();
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kEnd, [this](rt::Cpu& c) { push_byte(0x7F); });
    f.stub(kJumpA, [this](rt::Cpu&) { push_byte(kJumpAMark); });
    f.stub(kJumpB, [this](rt::Cpu&) { push_byte(kJumpBMark); });
    for (const u32 c : {kAssert,   kAngle,       kIsland,   kIslandEnds, kDistance,   kWall,     kSameIsland,
                        kNearEnd,  kEndDistance, kAhead,    kHeld,       kThrowState, kItem5908, kItem59C0,
                        kItem59E4, kItem5A28,    kItem5A5C, kState5A90,  kItemCount,  kItemValue})
      f.stub(c, [this, c](rt::Cpu& cpu) {
        // Unset: a zero result, so that no predicate holds by accident.
        const auto e = effect.find(c);
        // An entry that was merely touched through operator[] holds an empty function, and calling
        // that would throw.
        if (e != effect.end() && e->second) {
          e->second(cpu);
        } else {
          // Just r3 is zeroed. A callee that answers in f1 leaves the caller's value there unless
          // the test uses f1_of().
          cpu.regs.gpr[3] = 0;
        }
      });
    plant(kWeightedPick, {{kRandf, 2}, {kAssert, 2}});
    plant(kStopState, {{kState5A90, 2}});
    plant(kLevelWait, {{kRandf, 2}, {kAppend2, 12}});
    // The order sets the numbering: 80 words for kAppend2, 24 for kAppend1 and 12 for
    // kAppendStored put the first kRandf site at word 116. Resizing one block moves all later
    // ones.
    plant(kGrabReaction, {{kAppend2, 80},
                          {kAppend1, 24},
                          {kAppendStored, 12},
                          {kRandf, 6},
                          {kHeld, 3},
                          {kEnd, 4},
                          {kIsland, 4},
                          {kIslandEnds, 4}});
    plant(kFollowPhase, {{kEnd, 4}, {kJumpA, 4}, {kJumpB, 3}, {kAppend1, 8}, {kAppend2, 8}});
    plant(kAirTest, {{kThrowState, 2}});
    plant(kAimUnlessLevel, {{kAppend2, 3}, {kAppend1, 6}, {kEnd, 3}});
    plant(kAim, {{kAppend2, 2}, {kAppend1, 3}, {kEnd, 2}});
    plant(kSharedIsland, {{kIsland, 3}, {kAppend2, 8}, {kAppend1, 8}});
    plant(kCountdown, {{kRandf, 2}});
    plant(kKind8, {{kAhead, 3}, {kRandf, 2}});
    plant(kKind14, {{kAhead, 2}, {kSameIsland, 2}});
    plant(kHeldItem, {{kItem5908, 2},
                      {kState5A90, 2},
                      {kItemValue, 2},
                      {kItem59C0, 2},
                      {kItemCount, 2},
                      {kAhead, 4},
                      {kItem5A5C, 2},
                      {kItem5A28, 2},
                      {kItem59E4, 2}});
    plant(kDecision, {{kRandf, 3},
                      {kWall, 2},
                      {kDistance, 2},
                      {kAngle, 2},
                      {kHeldItem, 2},
                      {kKind14, 2},
                      {kKind8, 2},
                      {kAhead, 2},
                      {kWeightedPick, 2}});
    plant(kRHold, {{kAppend2, 6}, {kAppend1, 6}, {kRandf, 2}});
    plant(kDownB, {{kAppend2, 8}, {kAppend1, 6}});
    plant(kRRight, {{kAppend2, 10}, {kAppend1, 8}});
    plant(kRLeft, {{kAppend2, 10}, {kAppend1, 8}});
    plant(kRoomPress, {{kEndDistance, 6}, {kAppend2, 30}, {kAppend1, 24}, {kRRight, 4}, {kRLeft, 4}});
    plant(kSidePress, {{kEndDistance, 4}, {kAppend2, 30}, {kAppend1, 24}, {kRRight, 4}, {kRLeft, 4}});
    plant(kReaction, {{kEnd, 4},
                      {kAppend2, 60},
                      {kAppend1, 40},
                      {kRandf, 6},
                      {kNearEnd, 3},
                      {kRRight, 6},
                      {kRLeft, 6},
                      {kRHold, 6},
                      {kDownB, 4}});
    plant(kOverlapChooser, {{kRandf, 2}, {kAssert, 2}});
    plant(kMarginChooser, {{kRandf, 2}, {kAssert, 2}});
    f.set_u32(kWrite, kBuffer);
    // Stores the pointer only; the data at kCpuData is for the test to fill in.
    f.set_u32(kCpuDataWord, kCpuData);
  }
  void plant(u32 fn, const Callees& callees) {
    // Memory and table must change together, because sites() trusts the table. Planting a function
    // again replaces its entry.
    planted[fn] = callees;
    plant_call_counts(f, fn, callees);
  }
  // The writers as recording stand-ins that append as the ported ones do
  // (a stored script shows as the byte 0xE0 and its index), for tests that
  // read the writers' call sites.
  void record_writers() {
    // The bytes arrive in r4 and r5, of which the low eight bits count. These stubs stay in place
    // for the rest of the test, so call this before the function under test.
    f.stub(kAppend1, [this](rt::Cpu& c) { push_byte(u8(c.regs.gpr[4])); });
    f.stub(kAppend2, [this](rt::Cpu& c) {
      push_byte(u8(c.regs.gpr[4]));
      push_byte(u8(c.regs.gpr[5]));
    });
    f.stub(kAppendStored, [this](rt::Cpu& c) {
      push_byte(0xE0);
      push_byte(u8(c.regs.gpr[4]));
    });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  void push_byte(u8 b) {
    const u32 p = rt::read32(cpu(), kWrite);
    rt::write8(cpu(), p, b);
    rt::write32(cpu(), kWrite, p + 1);
  }
  // r5 and the floating-point registers are not set and carry over from before. A function without
  // a result returns whatever r3 was left with.
  u32 call(u32 fn, u32 r3 = kFp, u32 r4 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    f.call(fn);
    return cpu().regs.gpr[3];
  }
  u32 call_f(u32 fn, f64 f1, f64 f2, u32 r3 = kFp, u32 r4 = 0) {
    cpu().regs.fpr[1] = {f1, f1};
    cpu().regs.fpr[2] = {f2, f2};
    return call(fn, r3, r4);
  }
  // Starts a fresh case: empty buffer, no calls recorded, no draws left.
  void fresh() {
    // Moves the pointer without wiping the bytes, which is enough because appended() stops at the
    // pointer.
    f.set_u32(kWrite, kBuffer);
    f.clear_calls();
    draws.clear();
  }
  std::vector<u8> appended() {
    std::vector<u8> out;
    for (u32 a = kBuffer; a < rt::read32(cpu(), kWrite); ++a) out.push_back(rt::read8(cpu(), a));
    return out;
  }
  u32 word(u32 a) { return rt::read32(cpu(), a); }
  u8 byte(u32 a) { return rt::read8(cpu(), a); }
  size_t count(u32 callee) { return f.calls_to(callee).size(); }
  // A callee has one effect, so r3_of() and f1_of() replace each other. A callee that needs both
  // registers set takes a hand-written effect.
  void r3_of(u32 callee, u32 value) {
    effect[callee] = [value](rt::Cpu& c) { c.regs.gpr[3] = value; };
  }
  void f1_of(u32 callee, f64 value) {
    // r3 is not touched, so it still holds the caller's first argument on return.
    effect[callee] = [value](rt::Cpu& c) { c.regs.fpr[1] = {value, value}; };
  }
  // The site numbers (0 = the function's first bl to the callee) of the
  // recorded calls of `callee` made from `fn`, in order.
  std::vector<u32> sites(u32 fn, u32 callee) {
    u32 start = 0, total = 0;
    bool found = false;
    // start becomes the number of words before the callee's block and total the length of all
    // blocks. The callee has to be in the planted list, or start runs to the end and the numbers
    // mean nothing.
    for (const auto& [c, n] : planted.at(fn)) {
      if (c == callee) found = true;
      if (!found) start += n;
      total += n;
    }
    std::vector<u32> out;
    for (const auto& call : f.calls_to(callee)) {
      const u32 offset = call.lr - fn;
      // Drops calls made from other functions. A return address below fn wraps to a huge offset,
      // and offset 0 belongs to a bl just before fn. The last planted bl returns to exactly 4 *
      // total, so that value is kept.
      if (offset == 0 || offset > 4 * total) continue;
      // The return address is one word past the bl, hence the - 1. In kLevelWait two kRandf sites
      // come first, so an append returning to offset 16 is 16 / 4 - 1 - 2 = 1, the second kAppend2
      // site.
      out.push_back(offset / 4 - 1 - start);
    }
    return out;
  }
};

}  // namespace korv::game::cpu_attack_testing
