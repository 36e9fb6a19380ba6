// The match-up panel, the bouncing marker, the result taking and the
// bracket scene's entry and exit in lockstep against guest code written
// from their steps, in both floating-point modes: the column x for every
// player count, the panel's segment and port-state steps over table rows
// whose high bytes are set, the inline setters' dirty test and null-joint
// assertions, heights whose bits a widening would change, and the sites of
// the callees called more than once (the hides and shows, the two places,
// the four archive loads and releases). The stand-ins log their calls in
// guest memory, r1 included where the frame is known.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_tou_bracket_column_lockstep();
const korv::testing::GuestCode& guest_code_gm_tou_bracket_entry_lockstep();

namespace korv::game::gm_tou_bracket_column_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kPanel = 0x80196FFC, kMarker = 0x801977AC, kTakeResult = 0x8019B860, kEnter = 0x8019B8C4,
              kExit = 0x8019B9C8;
constexpr u32 kData = 0x8018F634, kUserData = 0x8018F62C, kPlace = 0x8018FDC4, kPlay = 0x8019044C,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kScale = 0x803A7548,
              kAssert = 0x80388220;
// These are the callees of the second fixture. The first four and kTextFile are logged without
// arguments, the others with as many as their registration states.
constexpr u32 kResolve = 0x8019A158, kWinner = 0x80199AF0, kReset = 0x80198BA0, kMarks = 0x8018F888,
              kRedraw = 0x8018E618, kJoints = 0x8018E85C, kLoad = 0x80016DBC, kRelease = 0x80016EFC,
              kTextFile = 0x8018F5F0, kMessages = 0x803A62A0, kRandi = 0x80380580, kMusic = 0x80023F28;

constexpr u32 kTd = 0x804771C4, kBs = 0x804799D8, kPads = 0x804C1FAC, kUnitTable = 0x803DA0D0,
              kPanelTable = 0x803B7CE0;
constexpr u32 kGobj = 0x80A00000, kJoint = 0x80A00100, kLabel = 0x80A08000;
// The call log (guest_call_log.h, the form with r1).
constexpr u32 kLog = 0x80A20000;
constexpr u32 kEntry = testing::kFrameCallLogEntry;
// Answers: TUL_Randi's result (+0), the archives loaded so far (+4).
constexpr u32 kReplies = 0x80A10000;

void scramble(rt::Cpu& c) {
  c.regs.gpr[0] = 0x5A5A5A00;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// Here ints and floats say how many argument registers are logged, and frame whether r1 is logged
// too. It must run before scramble, which would overwrite the arguments.
void log_call(rt::Cpu& c, u32 target, u32 ints, u32 floats, bool frame) {
  testing::log_guest_frame_call(c, kLog, target, ints, floats, frame);
}

// A stand-in of no result.
template <u32 Target, u32 Ints, u32 Floats = 0, bool Frame = true>
void logged(rt::Cpu& c) {
  log_call(c, Target, Ints, Floats, Frame);
  // The argument comes back altered, a joint at 0x80A00100 as 0x25A00100, so code that reuses r3
  // after the call instead of its own saved copy ends up at another address.
  const u32 r3 = c.regs.gpr[3];
  scramble(c);
  c.regs.gpr[3] = r3 ^ 0xA5000000;
}

// The logged call has no argument, since r3 holds only a leftover at this point. The answer is kTd
// whatever record the caller itself was given.
void tournament_data(rt::Cpu& c) {
  log_call(c, kData, 0, 0, false);
  scramble(c);
  c.regs.gpr[3] = kTd;
}

// Answers with the word at +0x2C of the object, which is where player puts the index.
void user_data(rt::Cpu& c) {
  log_call(c, kUserData, 1, 0, true);
  const u32 gobj = c.regs.gpr[3];
  scramble(c);
  c.regs.gpr[3] = rt::read32(c, gobj + 0x2C);
}

// Logs the three arguments and then stops the run, so nothing is scrambled. The line number from
// r4 goes into the message, where the null-joint test looks for it.
void assert_call(rt::Cpu& c) {
  log_call(c, kAssert, 3, 0, true);
  vozaz(fmt::format("assertion failed at line {}", c.regs.gpr[4]));
}

// The archive loader: the file name, then (result word, symbol name) pairs
// up to a 0 word, as its variable list reads them; each result word gets
// an address made from its symbol's.
void load_archive(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  // This entry is written by hand because the number of arguments varies: the target at +0, the
  // file name at +8, the pairs from +12 on, and the register where the list ended at +40.
  const u32 e = kLog + 4 + kEntry * n;
  rt::write32(c, e, kLoad);
  rt::write32(c, e + 8, c.regs.gpr[3]);
  u32 r = 4;
  // Integer arguments end at r10, so at most three pairs fit, starting at r4, r6 and r8. With r at
  // 10 the loop ends whatever r10 holds, as a pair starting there would continue on the stack.
  for (; r + 1 <= 10 && c.regs.gpr[r] != 0; r += 2) {
    rt::write32(c, e + 8 + 4 * (r - 3), c.regs.gpr[r]);
    rt::write32(c, e + 8 + 4 * (r - 2), c.regs.gpr[r + 1]);
    // The low 24 bits of the symbol's address are kept, so a name at 0x803DA0D0 yields 0x903DA0D0.
    // Different names thus give different results, and a swapped pair shows in the stored words.
    rt::write32(c, c.regs.gpr[r], 0x90000000 | (c.regs.gpr[r + 1] & 0xFFFFFF));
  }
  // The value is 4 for an empty list, 6 after one pair, 8 after two and 10 after three.
  rt::write32(c, e + 40, r);  // where the list ended
  rt::write32(c, kLog, n + 1);
  // The count makes every archive address distinct: four loads answer 0x80B00000, 0x80B00100,
  // 0x80B00200 and 0x80B00300. It starts again at 0 because prepare clears it.
  const u32 loaded = rt::read32(c, kReplies + 4);
  rt::write32(c, kReplies + 4, loaded + 1);
  scramble(c);
  c.regs.gpr[3] = 0x80B00000 + 0x100 * loaded;
}

void text_file(rt::Cpu& c) {
  log_call(c, kTextFile, 0, 0, false);
  scramble(c);
  c.regs.gpr[3] = 0x803D9F68;
}

// The result is the word the test stored at kReplies. prepare leaves that word alone, so a test
// has to set it itself.
void randi(rt::Cpu& c) {
  log_call(c, kRandi, 1, 0, false);
  scramble(c);
  c.regs.gpr[3] = rt::read32(c, kReplies);
}

void music(rt::Cpu& c) {
  log_call(c, kMusic, 1, 0, false);
  const u32 r3 = c.regs.gpr[3];
  scramble(c);
  c.regs.gpr[3] = r3;
}

// The fixtures inherit this beside the gtest base, so its bench exists before their constructors
// load code and register ports.
struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void set8(u32 a, u8 v) { rt::write8(cpu(), a, v); }
  void prepare() {
    set(kLog, 0);
    set(kReplies + 4, 0);
    // The registers that a callee must preserve get one value each, 0x0E0E0E0E in r14 and the pair
    // -14.5 and 14.25 in f14, so that one not restored can be told from the rest.
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 14; r < 32; ++r) cpu().regs.fpr[r] = {-0.5 - r, 0.25 + r};
    cpu().regs.fpscr = 0;
  }
  // The stop of a check expected to end in an assertion, with no mismatch.
  std::string stop_of(u32 addr, u32 r3) {
    // The argument is placed by hand, because check is given just the address.
    cpu().regs.gpr[3] = r3;
    try {
      bench.check(addr);
    } catch (...) {
      return rt::describe_vozaz(std::current_exception());
    }
    // A run that ends normally yields this text, which lacks the assertion message, so the
    // caller's expectation fails and prints it.
    return "no stop";
  }
};

// Holds the one object, joint and label that the panel and marker cases work on. The constructor
// fills the two tables once, while the cases rewrite their own fields for each run.
struct TouBracketColumnLockstep : ::testing::Test, Bench {
  TouBracketColumnLockstep() {
    bench.load(guest_code_gm_tou_bracket_column_lockstep());
    bench.register_unit("vantor/gm/gmtou_1");
    bench.register_port(kData, tournament_data, rk::r3);
    bench.register_port(kUserData, user_data, rk::r3);
    bench.register_port(kPlace, logged<kPlace, 1, 3>, rk::none);
    bench.register_port(kPlay, logged<kPlay, 1, 1>, rk::none);
    bench.register_port(kHide, logged<kHide, 2>, rk::none);
    bench.register_port(kShow, logged<kShow, 2>, rk::none);
    bench.register_port(kDirty, logged<kDirty, 1>, rk::none);
    bench.register_port(kScale, logged<kScale, 2, 2>, rk::none);
    bench.register_port(kAssert, assert_call, rk::none);
    set(kGobj + 0x28, kJoint);
    set(kTd + 0x52C, kLabel);
    // Rows of three u16 with their high bytes set.
    for (u32 s = 0; s < 6; ++s) {
      // The low bytes carry the frames and the high bytes are there to be dropped: row 2 holds
      // 0xA117 and 0xB21A, which as bytes are 23 and 26. The third word's low byte is 0 except in
      // row 5, where it is 1, so a test of the whole halfword would find it nonzero in every row.
      rt::write16(cpu(), kPanelTable + 6 * s, u16(0xA100 + 10 * s + 3));
      rt::write16(cpu(), kPanelTable + 6 * s + 2, u16(0xB200 + 10 * s + 6));
      rt::write16(cpu(), kPanelTable + 6 * s + 4, u16(s == 5 ? 0x7F01 : 0xC000));
    }
    // Heights: plain steps, and bits that a widening or a quieting changes.
    for (u32 i = 0; i <= 40; ++i) set(kUnitTable + 0xE0 + 4 * i, 0x41000000 + 0x3333 * i);
    // In order these are a signalling NaN, the smallest denormal, negative zero, a quiet NaN with
    // a payload, the largest negative denormal and infinity. Each index is one above the count of
    // a marker case, so count 0 leads to word 1 and count 7 to word 8.
    const std::pair<u32, u32> odd[] = {{1, 0x7F800001}, {2, 0x00000001}, {3, 0x80000000}, {8, 0xFFC00123},
                                       {39, 0x807FFFFF}, {40, 0x7F800000}};
    for (const auto& [i, bits] : odd) set(kUnitTable + 0xE0 + 4 * i, bits);
  }
  // Writes the index into the object and the kind and controller byte under test at port p. The
  // other ports become computers with their controllers present, so values from an earlier case do
  // not linger there.
  void player(u32 p, u8 players, u8 kind, u8 missing) {
    set(kGobj + 0x2C, p);
    set8(kTd + 0x30, players);
    for (u32 q = 0; q < 4; ++q) {
      set8(kTd + 0x4B8 + 10 * q, q == p ? kind : 1);
      set8(kPads + 68 * q + 0x41, q == p ? missing : 0);
    }
  }
};

TEST_F(TouBracketColumnLockstep, PanelOverStatesColumnsAndSegments) {
  struct Case {
    const char* what;
    u32 state;
    u8 players, p, kind, missing, input;
    std::vector<u8> panel;
    u32 flags;
  };
  // The first three panel bytes follow the table's frames and the fourth is the row, as in 23, 26,
  // 26, 2 for row 2, whose frames run from 23 to 26. State 0x8000001B has the low bits of 27 but
  // is negative as a signed word. Player counts 5, 0 and 0xFF lie outside two to four.
  const Case cases[] = {
      {"before the match-up", 26, 4, 0, 0, 0, 6, {0, 0, 0, 0, 0, 0}, 0},
      {"after the match-up", 31, 4, 0, 0, 0, 6, {0, 0, 0, 0, 0, 0}, 0},
      {"a negative state", 0x8000001B, 4, 0, 0, 0, 6, {0, 0, 0, 0, 0, 0}, 0},
      {"a human without a controller", 27, 4, 1, 0, 1, 6, {3, 4, 6, 0, 0, 0}, 0},
      {"no player without a controller", 28, 3, 2, 3, 0x80, 6, {3, 4, 6, 0, 0, 0}, 0},
      {"a computer without a controller goes on", 28, 3, 0, 1, 0x80, 6, {3, 6, 6, 0, 0, 0}, 0},
      {"raised to the first frame, four players", 28, 4, 3, 0, 0, 6, {0, 0, 0, 0, 0, 0}, 0x00800000},
      {"advanced, three players", 29, 3, 1, 0, 0, 6, {3, 5, 6, 0, 0, 0}, 0x02000000},
      {"a human holds, two players", 30, 2, 1, 0, 0, 6, {3, 6, 6, 0, 0, 0}, 0x40},
      {"a computer turns ready", 30, 2, 0, 1, 0, 6, {3, 6, 6, 0, 0, 0}, 0x00800040},
      {"no player turns ready", 28, 4, 2, 3, 0, 6, {3, 6, 6, 0, 0, 0}, 0x02800040},
      {"not with its menu open", 28, 4, 2, 1, 0, 7, {3, 6, 6, 0, 0, 0}, 0},
      {"turning ready takes its row", 28, 5, 1, 1, 0, 6, {3, 6, 6, 1, 0, 0}, 0},
      {"turning ready ends", 28, 0, 0, 0, 0, 8, {13, 16, 16, 1, 0, 0}, 0xFDBFFFBF},
      {"ready holds", 28, 0xFF, 1, 1, 0, 6, {23, 26, 26, 2, 1, 0}, 0},
      {"past the last frame", 28, 4, 3, 0, 0, 6, {33, 0xF0, 36, 3, 0, 0}, 0},
      {"no player at the port scales its label to zero", 28, 4, 0, 0, 0, 6, {43, 44, 46, 4, 0, 0}, 0},
      {"the looping row wraps", 28, 3, 2, 0, 0, 6, {53, 56, 56, 5, 0, 0}, 0},
      {"frame 0xFF", 28, 3, 2, 0, 0, 6, {0xFF, 0xFF, 0xFF, 5, 0, 0}, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    set(kTd, k.state);
    player(k.p, k.players, k.kind, k.missing);
    set8(kBs + 0x44 + k.p, k.input);
    // Each player has six bytes, so player 3's run from kBs + 0x3C to kBs + 0x41 and end before
    // the input bytes at kBs + 0x44.
    for (u32 i = 0; i < 6; ++i) set8(kBs + 0x2A + 6 * k.p + i, k.panel[i]);
    set(kJoint + 0x14, k.flags);
    set(kJoint + 0x38, 0x12345678);
    // A nonzero start lets a store of zero to this byte be seen.
    set8(kLabel + 0x4D, 0xFF);
    testing::expect_clean_check(bench, checked, k.what, kPanel, {kGobj});
  });
}

TEST_F(TouBracketColumnLockstep, MarkerOverColumnsCountersAndHeights) {
  struct Case {
    const char* what;
    u32 state;
    u8 players, p, kind, missing, port_state, count;
    u32 flags;
  };
  // The counts 38, 39 and 40 walk up to the last height, where the counter holds. The counts 0, 1,
  // 2 and 7 lead to the heights with unusual bits, and the flags vary with them so that such a
  // height meets different dirty tests.
  const Case cases[] = {
      {"outside the match-up", 31, 4, 0, 0, 1, 4, 5, 0},
      {"waiting: the counter restarts", 28, 4, 1, 0, 0, 0, 17, 0},
      {"no player, from 0", 28, 2, 1, 3, 0, 4, 0, 0},
      {"no player, a signalling NaN height", 28, 3, 0, 3, 0, 4, 0, 0x00800000},
      {"no player, a denormal height", 29, 3, 2, 1, 0, 4, 1, 0x02000000},
      {"no player, a negative zero height", 29, 4, 3, 1, 0, 4, 2, 0x40},
      {"no player, a quiet NaN with payload", 30, 4, 2, 0, 0, 4, 7, 0x00800040},
      {"no player, 38 to 39", 27, 5, 1, 0, 0, 4, 38, 0},
      {"no player, 39 to 40", 27, 4, 0, 0, 0, 4, 39, 0},
      {"no player, 40 holds", 27, 0, 1, 0, 0, 4, 40, 0},
      {"a human without a controller is placed again", 28, 4, 2, 0, 1, 4, 12, 0},
      {"no player kind without a controller", 28, 3, 1, 3, 0x80, 2, 12, 0},
      {"a computer without a controller", 28, 3, 1, 1, 0x80, 4, 12, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    set(kTd, k.state);
    player(k.p, k.players, k.kind, k.missing);
    // The port state is the fourth of the player's six panel bytes, the one that the panel cases
    // use as the table row.
    set8(kBs + 0x2A + 6 * k.p + 3, k.port_state);
    set8(kBs + 0x1D + k.p, k.count);
    set(kJoint + 0x14, k.flags);
    set(kJoint + 0x3C, 0x12345678);
    testing::expect_clean_check(bench, checked, k.what, kMarker, {kGobj});
  });
}

TEST_F(TouBracketColumnLockstep, NullJointsAssertWithTheSettersLines) {
  // The line tells which inline setter stopped: the panel proc's reports 932, the marker's 947.
  const struct {
    u32 fn, line;
  } cases[] = {{kPanel, 932}, {kMarker, 947}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.line);
    prepare();
    set(kTd, 28);
    // Kind 3 together with port state 4 means no player at the port, the condition under which
    // both procs reach a setter on the joint.
    player(0, 4, 3, 0);
    set8(kBs + 0x2A + 3, 4);
    set(kGobj + 0x28, 0);
    const std::string stop = stop_of(k.fn, kGobj);
    EXPECT_NE(stop.find(fmt::format("assertion failed at line {}", k.line)), std::string::npos) << stop;
    // check can also stop on a difference between the two sides, so the text must name the
    // assertion and hold no mismatch.
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    set(kGobj + 0x28, kJoint);
  }
}

struct TouBracketEntryLockstep : ::testing::Test, Bench {
  static constexpr u32 kCopy = 0x80500000;
  TouBracketEntryLockstep() {
    bench.load(guest_code_gm_tou_bracket_entry_lockstep());
    bench.register_unit("vantor/gm/gmtou_1");
    bench.register_port(kResolve, logged<kResolve, 0, 0, false>, rk::none);
    bench.register_port(kWinner, logged<kWinner, 0, 0, false>, rk::none);
    bench.register_port(kReset, logged<kReset, 0, 0, false>, rk::none);
    bench.register_port(kMarks, logged<kMarks, 0, 0, false>, rk::none);
    bench.register_port(kRedraw, logged<kRedraw, 2, 1, false>, rk::none);
    bench.register_port(kJoints, logged<kJoints, 2, 0, false>, rk::none);
    bench.register_port(kData, tournament_data, rk::r3);
    bench.register_port(kLoad, load_archive, rk::r3);
    bench.register_port(kRelease, logged<kRelease, 1, 0, false>, rk::none);
    bench.register_port(kTextFile, text_file, rk::r3);
    bench.register_port(kMessages, logged<kMessages, 3, 0, false>, rk::none);
    bench.register_port(kRandi, randi, rk::r3);
    bench.register_port(kMusic, music, rk::r3);
    // The guest code's 4.5 below r2.
    set(0x804DF9E0 - 0x100, std::bit_cast<u32>(4.5f));
    // The winner display's scene description: its model list's fifth word.
    set(0x804D6670, 0x80A50000);
    set(0x80A50000, 0x80A50100);
    set(0x80A50110, 0x80A50444);
  }
};

TEST_F(TouBracketEntryLockstep, ResultTakingPassesTheRecordsFieldsOn) {
  struct Case {
    const char* what;
    u32 record, layout;
    u8 rebuild;
  };
  const Case cases[] = {
      {"the guest's record", kTd, 31, 0},
      {"a record in r3 elsewhere", kCopy, 0x8000001E, 1},
      {"a high rebuild byte", kCopy, 7, 0x81},
  };
  // With the record at kCopy, a field read through kTd instead of r3 would come from other memory
  // and could differ.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    set(k.record, 31);
    set(k.record + 0x0C, k.layout);
    set8(k.record + 0x2C, k.rebuild);
    testing::expect_clean_check(bench, checked, k.what, kTakeResult, {k.record});
  });
}

TEST_F(TouBracketEntryLockstep, EntryLoadsItsArchivesTextsAndMusic) {
  // The draws cover both values of the lowest bit and both signs.
  for (const u32 draw : {0u, 1u, 0x80000000u, 0xFFFFFFFFu}) {
    prepare();
    set(kReplies, draw);
    set(0x804D6660, 0x11111111);
    set(0x804D6664, 0x22222222);
    set(0x804D6668, 0x33333333);
    set(0x804D6680, 0xCCCCCCCC);
    testing::expect_clean_check(bench, checked, fmt::format("draw {:#x}", draw), kEnter, {0x99});
  }
}

TEST_F(TouBracketEntryLockstep, ExitReleasesTheFourArchives) {
  // The first row repeats the four addresses that load_archive answers. The second holds values
  // that are no archive at all, which works because the release is only logged and never follows
  // its argument.
  const u32 words[][4] = {{0x80B00000, 0x80B00100, 0x80B00200, 0x80B00300}, {0, 0xFFFFFFFF, 1, 0x80000000}};
  for (const auto& w : words) {
    prepare();
    set(0x804D6660, w[0]);
    set(0x804D6638, w[1]);
    set(0x804D6664, w[2]);
    set(0x804D6668, w[3]);
    testing::expect_clean_check(bench, checked, fmt::format("first {:#x}", w[0]), kExit, {0x77});
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_column_lockstep_test
