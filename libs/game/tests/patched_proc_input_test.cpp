// The fighter's input proc under the playback codes of its three sites, in
// lockstep with its guest code in both floating-point modes: a human and a
// computer fighter with the sites' own words, and under the codes the
// recorded inputs restored (with and without the full-restore flag, for a
// follower, on a match's first frame), the pre-frame event of a recorded
// scene, and the raw stick snapped to the axes with its history and flick
// counter.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Lays out a fighter, its pad, a raw input queue, playback frame data and a send buffer in guest
// memory, then runs the input proc with either the three sites' own words or the three codes. The
// constructor writes what the cases share; set_fighter, set_answers and the case's own writes must
// come before run, which does the lockstep check. Stubs take their answers from words at kAnswers
// and count calls at kLog. The codes are placed once per test, so the stick history inside the
// snap code carries over from case to case. The last two tests cover refusal: unknown words at a
// site, and codes the row must not match.
const korv::testing::GuestCode& guest_code_patched_proc_input();

namespace korv::game::patched_proc_input {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x8006AD10;
// The restore and record sites are neighbouring instructions, so the event is taken right after
// the inputs are restored and must show the restored values. The snap site comes 0x380 bytes after
// the record site.
constexpr u32 kRestoreSite = 0x8006B0DC, kRecordSite = 0x8006B0E0, kSnapSite = 0x8006B460;
constexpr u32 kRestoreOwn = 0x881F2219, kRecordOwn = 0x807F065C, kSnapOwn = 0x887F0678;
constexpr u32 kGObj = 0x80480000, kFighter = 0x80481000, kCameraBox = 0x80483000;
constexpr u32 kState = 0x80484000, kTransfer = 0x80485000;
constexpr u32 kSendRecord = 0x80486000, kBuffer = 0x80487000;
constexpr u32 kCommon = 0x80490000;
constexpr u32 kAnswers = 0x80494000, kLog = 0x80494100;
constexpr u32 kCallback = 0x80350000;
constexpr u32 kRestoreCode = 0x80700000, kRecordCode = 0x80701000, kSnapCode = 0x80702000;
// The history lives inside the placed snap code, from its second word on. Each port has 12 bytes:
// four raw (x, y) pairs, the newest pair's index at +8 and the flick counter at +9.
constexpr u32 kHistory = kSnapCode + 4;
// Port and slot differ on purpose of the checks: a lookup by the wrong one of the two lands in
// another entry and reads other bytes.
constexpr u32 kPort = 1, kSlot = 2;
constexpr u32 kPad = 0x804C21CC + 68 * kPort;
constexpr u32 kRawQueue = 0x8046B108, kReadIndex = 0x804C1F79;
constexpr u32 kSendUsed = 0x804D6CF0, kFrame = 0x804D6CF4;
// A slot's 0x68 bytes hold two records of 0x34, the leader's and then the follower's. For slot 2
// the offset is 7 + 0xD0 = 0xD7, so the record starts at an odd address and its words are
// unaligned.
constexpr u32 kRecord = kTransfer + 7 + 0x68 * kSlot;

// Answers of the stubs, by word.
enum Answer : u32 { kCpu, kOnePlayer, kLimitRule, kPause0, kPause2, kRim, kFollower, kRecorded };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }
u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + 4 * a); }

template <Answer A>
void answers(rt::Cpu& c) {
  c.regs.gpr[3] = answer(c, A);
}
// One function answers for two flags, told apart by the argument in r3: 0 reads kPause0, anything
// else kPause2.
void pause_flag(rt::Cpu& c) { c.regs.gpr[3] = answer(c, c.regs.gpr[3] == 0 ? kPause0 : kPause2); }
template <u32 Bits>
void cpu_value(rt::Cpu& c) {
  // Going through f32 first gives the double a single-precision value, as a guest function
  // returning a float would leave in f1.
  c.regs.fpr[1].ps0 = f64(std::bit_cast<f32>(Bits));
}
void cpu_buttons(rt::Cpu& c) { c.regs.gpr[3] = 0x00000D48; }
template <u32 N>
void counts(rt::Cpu& c) {
  rt::write32(c, kLog + 4 * N, rt::read32(c, kLog + 4 * N) + 1);
}
// The result carries the argument, so a call with the wrong slot yields a different pointer.
void slot_pointer(rt::Cpu& c) { c.regs.gpr[3] = 0x80400000 + c.regs.gpr[3]; }
void take_damage(rt::Cpu& c) {
  counts<8>(c);
  // The amount passed in f1 goes to log word 16, clear of the call counters in words 0 to 9 and
  // still within the 20 words set_fighter zeroes.
  rt::write32(c, kLog + 0x40, bits(f32(c.regs.fpr[1].ps0)));
}

struct PatchedProcInput : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  // Declared before the constructor runs, since the constructor registers the row's host function
  // and code() later needs the row to pick a site.
  const patched::PatchedFunction& row = patched_fixture::row("Fighter_procInput");

  PatchedProcInput() {
    bench.load(guest_code_patched_proc_input());
    const struct {
      u32 at;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stubs[] = {
        {0x800A2040, answers<kCpu>, rt::return_kind::r3},
        {0x800A17E4, cpu_value<0x3F000000>, rt::return_kind::f1},  // 0.5
        {0x800A1874, cpu_value<0xBF400000>, rt::return_kind::f1},  // -0.75
        {0x800A1994, cpu_value<0x3DCCCCCD>, rt::return_kind::f1},  // 0.1
        {0x800A1A24, cpu_value<0x3F666666>, rt::return_kind::f1},  // 0.9
        {0x800A1904, cpu_value<0x3F19999A>, rt::return_kind::f1},  // 0.6
        {0x800A1948, cpu_value<0x3E99999A>, rt::return_kind::f1},  // 0.3
        {0x800A198C, cpu_buttons, rt::return_kind::r3},
        {0x8016B41C, answers<kOnePlayer>, rt::return_kind::r3},
        {0x8016B0FC, answers<kLimitRule>, rt::return_kind::r3},
        {0x801A45E8, pause_flag, rt::return_kind::r3},
        {0x8000D148, answers<kRim>, rt::return_kind::r3},
        {0x8007FFD8, counts<0>, rt::return_kind::none},
        {0x800DF0D0, counts<1>, rt::return_kind::none},
        {0x8008031C, counts<2>, rt::return_kind::none},
        {0x8006ABEC, counts<3>, rt::return_kind::none},
        {kCallback, counts<4>, rt::return_kind::none},
        {0x80031724, slot_pointer, rt::return_kind::r3},
        {0x800055F8, answers<kFollower>, rt::return_kind::r3},
        {0x80005604, answers<kRecorded>, rt::return_kind::r3},
        {0x8006CC7C, take_damage, rt::return_kind::none},
        {0x8007592C, counts<5>, rt::return_kind::none},
        {0x80032828, counts<6>, rt::return_kind::none},
        {0x800761C8, counts<7>, rt::return_kind::none},
        {0x8002F3AC, counts<9>, rt::return_kind::none},
    };
    for (const auto& s : stubs) bench.register_port(s.at, s.fn, s.kind);
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    // Each range is a start and an end address. The code areas are 0x1000 apart and the longest
    // range is 0x2A0, so they cannot overlap.
    bench.add_inline_code(kRestoreCode, kRestoreCode + 0x258);
    bench.add_inline_code(kRecordCode, kRecordCode + 0x170);
    bench.add_inline_code(kSnapCode, kSnapCode + 0x2A0);
    // The game's constants and globals.
    set_f32(c, 0x804D8254, 0.0f);
    set_f32(c, 0x804D8250, 1.0f);
    rt::write32(c, 0x804D8260, 0x43300000);
    rt::write32(c, 0x804D8264, 0x80000000);
    set_f32(c, 0x804D8EE0, 0.0f);
    rt::write32(c, 0x804D6554, kCommon);
    rt::write32(c, 0x804D4A08, 0);
    rt::write32(c, 0x804D64AC, 0x0C0117A7);
    rt::write32(c, 0x804D5F90, 0xCAFEF00D);
    const f32 common[] = {0.2f, 0.25f, 0.3f, 0.35f, 0.1f, 0.35f, 0.4f};
    for (u32 i = 0; i < 7; ++i) set_f32(c, kCommon + 4 * i, common[i]);
    rt::write32(c, kCommon + 0x6FC, 7);
    // The pads: the port's game status, the master status and the raw queue.
    for (u32 i = 0; i < 4 * 68; i += 4) rt::write32(c, 0x804C1FAC + i, 0x01020304 * (i / 4 + 1));
    // Five queue entries of 0x30 bytes, each with 12 bytes for each of four ports. The step 7 is
    // odd, so the 240 byte values are all different and a read from the wrong place shows.
    for (u32 i = 0; i < 240; ++i) rt::write8(c, kRawQueue + i, u8(0x11 + 7 * i));
    rt::write8(c, kReadIndex, 2);
    rt::write32(c, 0x804C1F80, kRawQueue);
    // The playback state and its frame data, the recording buffer.
    rt::write32(c, 0x804D6660, kState);
    rt::write32(c, kState, kTransfer);
    // Four slots take 7 + 4 * 0x68 = 0x1A7 bytes, so this fills the frame data for every slot,
    // leaving known bytes in the fields a case does not write.
    for (u32 i = 0; i < 0x1A8; ++i) rt::write8(c, kTransfer + i, u8(0x40 + i));
    rt::write32(c, 0x804D6CEC, kSendRecord);
    rt::write32(c, kSendRecord, kBuffer);
    // The fighter.
    rt::write32(c, kGObj + 0x2C, kFighter);
    // The pattern goes in first; the slot and camera box writes below, and those of set_fighter,
    // replace parts of it.
    for (u32 off = 0; off < 0x2400; off += 4) rt::write32(c, kFighter + off, 0x00010000 + off);
    rt::write8(c, kFighter + 0x0C, kSlot);
    rt::write32(c, kFighter + 0x890, kCameraBox);
    set_f32(c, kCameraBox + 0x40, 3.5f);
    set_f32(c, kCameraBox + 0x44, -2.25f);
  }

  // The per-case state: the fighter's inputs, flags and counters.
  void set_fighter(u32 port, u8 flags_2219, u8 flags_221d, u8 flags_2224) {
    rt::write8(c, kFighter + 0x618, u8(port));
    const f32 live[] = {0.1f, 0.5f, 0.0f, 0.0f, -0.6f, 0.2f, 0.35f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.4f, 0.1f, 0.0f};
    // Fifteen floats cover +0x620 to +0x658, right up to the button words that start at +0x65C.
    for (u32 i = 0; i < 15; ++i) set_f32(c, kFighter + 0x620 + 4 * i, live[i]);
    rt::write32(c, kFighter + 0x65C, 0x00000120);
    rt::write32(c, kFighter + 0x660, 0x00000101);
    rt::write32(c, kFighter + 0x664, 0x00000040);
    rt::write32(c, kFighter + 0x668, 0x00000002);
    rt::write32(c, kFighter + 0x66C, 0x00000004);
    for (u32 i = 0x670; i < 0x68C; ++i) rt::write8(c, kFighter + i, u8(i * 37));
    // Must follow the loop, which also writes this byte. It is the stick-y tilt counter, which the
    // flick test sets again for its running tilts.
    rt::write8(c, kFighter + 0x671, 1);
    rt::write8(c, kFighter + 0x2219, flags_2219);
    rt::write8(c, kFighter + 0x221D, flags_221d);
    rt::write8(c, kFighter + 0x221F, 0x00);
    rt::write8(c, kFighter + 0x2224, flags_2224);
    rt::write8(c, kFighter + 0x2228, 0x00);
    rt::write8(c, kFighter + 0x2229, 0x80);
    rt::write32(c, kFighter + 0x1980, 1);
    rt::write32(c, kFighter + 0x219C, kCallback);
    set_f32(c, kFighter + 0x1830, 12.0f);
    set_f32(c, kFighter + 0xB0, 10.0f);
    set_f32(c, kFighter + 0xB4, 20.0f);
    set_f32(c, kFighter + 0xB8, 0.0f);
    rt::write32(c, kFighter + 0x04, 9);
    rt::write32(c, kFighter + 0x10, 0x14);
    // The pad this frame.
    rt::write32(c, kPad, 0x00000130);
    const f32 pad[] = {0.8f, -0.3f, 0.15f, -0.5f, 0.2f, 0.45f};
    for (u32 i = 0; i < 6; ++i) set_f32(c, kPad + 0x20 + 4 * i, pad[i]);
    // The counters are zeroed here, so a check after run sees the calls of that case alone.
    for (u32 n = 0; n < 20; ++n) rt::write32(c, kLog + 4 * n, 0);
  }
  void set_answers(std::initializer_list<u32> values) {
    u32 i = 0;
    // Values are stored in the order of Answer. A shorter list would leave the previous case's
    // answers in the remaining words, so callers give all eight.
    for (const u32 v : values) rt::write32(c, kAnswers + 4 * i++, v);
  }
  void run(const char* what) {
    // r29 and r31 are nonvolatile in the PowerPC calling convention, so whatever the sites hold,
    // the proc must return with these marks intact.
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[31] = 0x31313131;
    c.regs.lr = testing::kReturnAddress;
    testing::expect_clean_check(bench, checked, what, kEntry, {kGObj});
    EXPECT_EQ(c.regs.gpr[29], 0x29292929u) << what;
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u) << what;
  }
  void own_words() {
    rt::write32(c, kRestoreSite, kRestoreOwn);
    rt::write32(c, kRecordSite, kRecordOwn);
    rt::write32(c, kSnapSite, kSnapOwn);
  }
  // Here k is the site's index in the row: 0 restore, 1 record, 2 snap. The symbol and the index
  // have to name the same site.
  std::vector<u32> code(const char* symbol, std::size_t k) {
    return patched_fixture::site_code(guest_code_patched_proc_input(), symbol, row, k);
  }
  // Placing the snap code also writes its history data, so calling this again within a test would
  // start the history afresh.
  void patch() {
    patched_fixture::place_code(c, kRestoreSite, code("frame_restore", 0), kRestoreCode);
    patched_fixture::place_code(c, kRecordSite, code("pre_frame", 1), kRecordCode);
    patched_fixture::place_code(c, kSnapSite, code("stick_snap", 2), kSnapCode);
  }
  u8 byte(u32 off) { return rt::read8(c, kFighter + off); }
  u32 word(u32 off) { return rt::read32(c, kFighter + off); }
};

// The input proc's own steps, which every site holds its own word for.
struct OwnCase {
  const char* what;
  // Stub answers, in the order that set_answers expects them.
  u32 cpu, one_player, limit_rule, pause0, pause2, rim;
  u8 f2219, f221d, f221f, f2224;
  u32 db_level;
};
// No results are listed: these cases rest on the lockstep comparison in run and on the two
// register marks. Most rows change one condition of the plain human or computer fighter.
const OwnCase kOwnCases[] = {
    {"a human fighter", 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0},
    {"a human fighter after an input reset", 0, 0, 0, 0, 0, 1, 0, 0x00, 0, 0, 0},
    {"a human fighter, presses accumulating", 0, 0, 0, 0, 0, 0, 0x04, 0x10, 0, 0, 0},
    {"a human fighter, the Z shortcut off", 0, 0, 0, 1, 0, 0, 0, 0x10, 0, 0, 0},
    {"a human fighter, the c-stick off by the debug level", 0, 1, 0, 0, 0, 0, 0, 0x10, 0, 0, 3},
    {"a human fighter, the input limit rule", 0, 0, 1, 0, 0, 0, 0, 0x10, 0, 0, 0},
    {"a human fighter, the reset due", 0, 0, 0, 0, 0, 0, 0, 0x18, 0, 0, 0},
    {"a human fighter, paused by flag 2", 0, 0, 0, 0, 1, 0, 0, 0x10, 0, 0, 0},
    {"a computer fighter", 1, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0},
    {"a computer fighter in a single-player mode", 1, 1, 0, 0, 0, 1, 0, 0x10, 0, 0, 0},
    {"a computer fighter, the input limit rule", 1, 0, 1, 0, 0, 0, 0, 0x10, 0, 0, 0},
    {"the controller off", 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x20, 0},
    {"asleep", 0, 0, 0, 0, 0, 0, 0, 0x10, 0x10, 0, 0},
};

TEST_F(PatchedProcInput, TheOwnWordsRunTheInputProcsSteps) {
  own_words();
  both_fp_modes::for_cases_in_both_fp_modes(kOwnCases, [&](const OwnCase& k) {
    set_fighter(kPort, k.f2219, k.f221d, k.f2224);
    // Has to follow set_fighter, which zeroes this byte.
    rt::write8(c, kFighter + 0x221F, k.f221f);
    rt::write32(c, 0x804D4A08, k.db_level);
    set_answers({k.cpu, k.one_player, k.limit_rule, k.pause0, k.pause2, k.rim, 0, 0});
    run(k.what);
    rt::write32(c, 0x804D4A08, 0);
  });
}

// Under the three codes.
struct PatchedCase {
  const char* what;
  // Written to the playback state at +0x72F. Without it a follower's inputs are left alone, while
  // a leader's are still restored.
  u8 full_restore;
  u32 follower, recorded, frame, cpu;
  u32 percent;  // the recorded percent's word
  // Raw stick bytes as the record holds them. The main stick's x is also checked in the queue
  // entry after the run.
  i8 raw_x, raw_y, raw_cx, raw_cy;
  u32 kind, action;
};
// The percent 0x41400000 is 12.0f, the value set_fighter puts at +0x1830, so no damage call is
// expected; 0x41700000 is 15.0f and differs from it; 0xFFFFFFFF marks that none was recorded.
const PatchedCase kPatchedCases[] = {
    {"a leader, no full restore", 0, 0, 0, u32(-100), 0, 0x41700000, 80, 6, 0, -80, 9, 0x14},
    {"a leader on the first frame", 0, 0, 0, u32(-123), 0, 0x41700000, 79, 0, -80, -6, 9, 0x14},
    {"a leader, fully restored", 1, 0, 0, u32(-100), 0, 0x41700000, -128, 3, 7, 80, 9, 0x14},
    {"fully restored, no percent recorded", 1, 0, 0, u32(-100), 0, 0xFFFFFFFF, 80, 7, 0, 0, 9, 0x14},
    {"fully restored, the same percent", 1, 0, 0, u32(-100), 0, 0x41400000, 0, 0, 0, 0, 9, 0x14},
    {"fully restored on the first frame", 1, 0, 0, u32(-123), 0, 0x41700000, -80, -6, 0, -80, 9, 0x14},
    {"a follower, no full restore", 0, 1, 0, u32(-123), 0, 0x41700000, 80, 6, 0, 0, 9, 0x14},
    {"a follower, fully restored", 1, 1, 0, u32(-100), 0, 0x41700000, 80, 6, 0, 0, 9, 0x14},
    {"a recorded scene", 0, 0, 1, u32(-100), 0, 0x41700000, 80, 6, 0, 0, 9, 0x14},
    {"a recorded scene, a follower", 1, 1, 1, u32(-100), 0, 0x41700000, 80, 6, 0, 0, 9, 0x14},
    {"a computer fighter", 0, 0, 1, u32(-100), 1, 0x41700000, 80, 6, 0, 0, 9, 0x14},
    {"the kind that is not snapped", 0, 0, 0, u32(-100), 0, 0x41700000, 80, 6, 0, -80, 0x13, 0x15D},
    {"that kind in another state", 0, 0, 0, u32(-100), 0, 0x41700000, 80, 6, 0, -80, 0x13, 0x15C},
};

TEST_F(PatchedProcInput, TheCodesRestoreRecordAndSnap) {
  patch();
  both_fp_modes::for_cases_in_both_fp_modes(kPatchedCases, [&](const PatchedCase& k) {
    set_fighter(kPort, 0, 0x10, 0);
    rt::write32(c, kFighter + 0x04, k.kind);
    rt::write32(c, kFighter + 0x10, k.action);
    set_answers({k.cpu, 0, 0, 0, 0, 0, k.follower, k.recorded});
    rt::write8(c, kState + 0x72F, k.full_restore);
    rt::write32(c, kFrame, k.frame);
    // A nonzero start shows that the event is appended: it has to begin at kBuffer + 0x10 and
    // leave the bytes before it to earlier data.
    rt::write32(c, kSendUsed, 0x10);
    // Put back for each case, because a full restore replaces it with the record's first word and
    // the next case would inherit that.
    rt::write32(c, 0x804D5F90, 0xCAFEF00D);
    // The fighter's record of the frame: inputs, place and raw sticks.
    const u32 rec = kRecord + 0x34 * k.follower;
    rt::write32(c, rec, 0x5EED0001);
    const f32 inputs[] = {0.9f, 0.05f, -1.0f, 0.3f, 0.5f};
    for (u32 i = 0; i < 5; ++i) set_f32(c, rec + 4 + 4 * i, inputs[i]);
    rt::write32(c, rec + 0x18, 0x80000110);
    set_f32(c, rec + 0x1C, -7.5f);
    set_f32(c, rec + 0x20, 4.25f);
    set_f32(c, rec + 0x24, -1.0f);
    rt::write32(c, rec + 0x28, 0x000000E1);
    rt::write8(c, rec + 0x2C, u8(k.raw_x));
    rt::write8(c, rec + 0x2D, u8(k.raw_y));
    // The percent takes +0x2E to +0x31, between the main stick's two raw bytes and the c-stick's,
    // which end the 0x34-byte record.
    rt::write32(c, rec + 0x2E, k.percent);
    rt::write8(c, rec + 0x32, u8(k.raw_cx));
    rt::write8(c, rec + 0x33, u8(k.raw_cy));
    // The consumed queue entry is the one before the read index (2).
    const u32 raw = kRawQueue + 0x30 * 1 + 12 * kPort;
    // Known bytes in the port's entry make the restore visible: byte 2 starts as 0x23, which none
    // of the cases uses as its raw x.
    for (u32 i = 0; i < 12; ++i) rt::write8(c, raw + i, u8(0x21 + i));
    for (u32 i = 0; i < 0x60; ++i) rt::write8(c, kBuffer + i, 0xEE);
    run(k.what);
    // A leader is restored with or without the flag, a follower only with it. This one condition
    // gates the checks below.
    const bool restored = !k.follower || k.full_restore;
    // The first frame alone is not enough: the follower without a full restore also runs at -123
    // and must leave the counter at 0.
    EXPECT_EQ(rt::read32(c, kLog + 4 * 5), restored && k.frame == u32(-123) ? 1u : 0u);
    // The damage call needs four things together: a restored fighter, the full-restore flag, a
    // recorded percent, and one that differs from the current 12.0f.
    EXPECT_EQ(rt::read32(c, kLog + 4 * 8),
              restored && k.full_restore && k.percent != 0xFFFFFFFF && k.percent != 0x41400000 ? 1u : 0u);
    EXPECT_EQ(rt::read32(c, 0x804D5F90), restored && k.full_restore ? 0x5EED0001u : 0xCAFEF00Du);
    if (restored) {
      EXPECT_EQ(rt::read8(c, raw + 2), u8(k.raw_x));
    }
    // One event takes 0x43 bytes, so the count goes from 0x10 to 0x53. It stays at 0x10 outside a
    // recorded scene.
    EXPECT_EQ(rt::read32(c, kSendUsed), k.recorded ? 0x10u + 0x43 : 0x10u);
    EXPECT_EQ(rt::read8(c, kBuffer + 0x10), k.recorded ? 0x37u : 0xEEu);
    if (k.recorded) {
      EXPECT_EQ(rt::read32(c, kBuffer + 0x11), u32(-100));
      EXPECT_EQ(rt::read8(c, kBuffer + 0x15), kSlot);
      EXPECT_EQ(rt::read8(c, kBuffer + 0x16), u8(k.follower));
      // The restore site comes first, so the event's button word has to equal the one left in the
      // fighter after the run.
      EXPECT_EQ(rt::read32(c, kBuffer + 0x10 + 0x2D), rt::read32(c, kFighter + 0x65C));
      // The raw sticks of the event are the slot's, not the port's.
      const u32 slot_raw = kRawQueue + 0x30 * 1 + 12 * kSlot;
      EXPECT_EQ(rt::read8(c, kBuffer + 0x10 + 0x3B), rt::read8(c, slot_raw + 2));
      EXPECT_EQ(rt::read8(c, kBuffer + 0x10 + 0x42), rt::read8(c, slot_raw + 5));
      // The event's last byte is at +0x42; the one after it must still be filler.
      EXPECT_EQ(rt::read8(c, kBuffer + 0x10 + 0x43), 0xEEu);
    }
  });
}

// The snap at the exact edges of the axes, from the raw stick the restore
// leaves, and the flick counter of the port.
struct SnapCase {
  const char* what;
  i8 x, y;
  u32 stick_x, stick_y;  // after the proc
};
// The edges are 80 along an axis and 6 across it: (80, 6) snaps, while 79 along or 7 across leaves
// the processed stick at 0.9 and 0.05. A snap gives exactly 1.0 or -1.0 on one axis and 0 on the
// other. The case of -128 covers the one i8 value whose negation does not fit in an i8.
const SnapCase kSnapCases[] = {
    {"(80, 6) snaps right", 80, 6, 0x3F800000, 0},     {"(79, 0) stays", 79, 0, bits(0.9f), bits(0.05f)},
    {"(80, 7) stays", 80, 7, bits(0.9f), bits(0.05f)}, {"(-80, -6) snaps left", -80, -6, 0xBF800000, 0},
    {"(0, -80) snaps down", 0, -80, 0, 0xBF800000},    {"(-128, 0) snaps left", -128, 0, 0xBF800000, 0},
};

TEST_F(PatchedProcInput, TheRawStickSnapsNearTheAxes) {
  patch();
  both_fp_modes::for_cases_in_both_fp_modes(kSnapCases, [&](const SnapCase& k) {
    set_fighter(kPort, 0, 0x10, 0);
    set_answers({0, 0, 0, 0, 0, 0, 0, 0});
    rt::write8(c, kState + 0x72F, 0);
    rt::write32(c, kFrame, u32(-100));
    set_f32(c, kRecord + 4, 0.9f);
    set_f32(c, kRecord + 8, 0.05f);
    rt::write8(c, kRecord + 0x2C, u8(k.x));
    rt::write8(c, kRecord + 0x2D, u8(k.y));
    // Read from guest memory instead of assumed, because earlier cases have already moved the
    // index on.
    const u8 before = rt::read8(c, kHistory + 12 * kPort + 8);
    run(k.what);
    // The dead zones run before the restore, the snap after it.
    EXPECT_EQ(word(0x620), k.stick_x);
    EXPECT_EQ(word(0x624), k.stick_y);
    const u8 index = rt::read8(c, kHistory + 12 * kPort + 8);
    // The index moves on by one each frame and wraps within four samples, so 3 is followed by 0.
    EXPECT_EQ(index, u8((before + 1) & 3));
    EXPECT_EQ(rt::read8(c, kHistory + 12 * kPort + 2 * index), u8(k.x));
    EXPECT_EQ(rt::read8(c, kHistory + 12 * kPort + 2 * index + 1), u8(k.y));
  });
}

// The flick counter: started by a fast vertical flick far from the centre,
// counting while that lasts, and wrapping at 255.
struct CounterCase {
  const char* what;
  f32 x, y;      // the processed stick left by the restore
  i8 newest_y;   // the raw y of this frame
  i8 earlier_y;  // two samples back
  u8 index;      // the newest index before the frame
  u8 counter;
  u8 tilt;  // the stick-y tilt counter after this frame's step, 0 for a new tilt
  u8 after;
};
// Speed is the raw y change over two samples: -20 to -70 is 50 and starts the counter, -26 to -70
// is 44 and does not. The tilt counter may be 0 or 1, not 2. Once running, the counter needs no
// flick: a stick still far out takes 4 to 5, and one near the centre or above the y limit clears
// it to 0.
const CounterCase kCounterCases[] = {
    {"a flick far out", 0.0f, -1.0f, -70, -20, 1, 0, 0, 1},
    {"a flick, the older sample at index 3", 0.0f, -1.0f, -70, -20, 0, 0, 0, 1},
    {"a flick in the tilt's second frame", 0.0f, -1.0f, -70, -20, 1, 0, 1, 1},
    {"too slow", 0.0f, -1.0f, -70, -26, 1, 0, 0, 0},
    {"the tilt began long ago", 0.0f, -1.0f, -70, -20, 1, 0, 2, 0},
    {"not far enough out", 0.0f, -0.9f, -70, -20, 1, 0, 0, 0},
    {"near the centre", 0.1f, -0.3f, -70, -20, 1, 4, 0, 0},
    {"above the y limit", 1.0f, 0.75f, -70, -20, 1, 4, 0, 0},
    {"counting on", 1.0f, -0.3f, 0, 0, 1, 4, 9, 5},
    {"wrapping", 1.0f, -0.3f, 0, 0, 1, 255, 9, 0},
    {"a NaN y counts as far out", 1.0f, std::bit_cast<f32>(0x7FC00000u), 0, 0, 1, 4, 9, 5},
};

TEST_F(PatchedProcInput, TheFlickCounterOfThePort) {
  patch();
  both_fp_modes::for_cases_in_both_fp_modes(kCounterCases, [&](const CounterCase& k) {
    set_fighter(kPort, 0, 0x10, 0);
    set_answers({0, 0, 0, 0, 0, 0, 0, 0});
    rt::write8(c, kState + 0x72F, 0);
    rt::write32(c, kFrame, u32(-100));
    set_f32(c, kRecord + 4, k.x);
    set_f32(c, kRecord + 8, k.y);
    // Raw x is 0 and raw y at most 70 in size, short of the 80 that snapping needs, so the
    // processed stick reaches the counter as the case gives it.
    rt::write8(c, kRecord + 0x2C, 0);
    rt::write8(c, kRecord + 0x2D, u8(k.newest_y));
    const u32 h = kHistory + 12 * kPort;
    // The frame advances the index before it looks back, so the older sample is placed relative to
    // the next index. From index 1 the newest is 2 and the older sample 0; from index 0 they are 1
    // and (1 - 2) & 3 = 3.
    const u8 newest = (k.index + 1) & 3;
    rt::write8(c, h + 2 * ((newest - 2) & 3) + 1, u8(k.earlier_y));
    rt::write8(c, h + 8, k.index);
    rt::write8(c, h + 9, k.counter);
    // Last frame's stick y (rolled over from +0x624): tilted down already,
    // so the tilt counter runs on, or up, so this frame's tilt is new.
    set_f32(c, kFighter + 0x624, k.tilt ? -0.9f : 0.5f);
    // The proc adds one before the counter is tested, so the stored value is one less: a case with
    // tilt 2 starts from 1. A new tilt needs no write, as the step brings it to 0.
    if (k.tilt) rt::write8(c, kFighter + 0x671, u8(k.tilt - 1));
    run(k.what);
    EXPECT_EQ(rt::read8(c, h + 9), k.after);
  });
}

TEST_F(PatchedProcInput, AComputerFighterLeavesThePortsHistory) {
  patch();
  set_fighter(kPort, 0, 0x10, 0);
  set_answers({1, 0, 0, 0, 0, 0, 0, 0});
  rt::write32(c, kFrame, u32(-100));
  const u32 h = kHistory + 12 * kPort;
  std::vector<u8> before;
  for (u32 i = 0; i < 12; ++i) before.push_back(rt::read8(c, h + i));
  run("a computer fighter");
  // Comparing the port's 12 bytes covers the samples, the index and the counter together, so even
  // an index step without a new sample would fail.
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(rt::read8(c, h + i), before[i]) << i;
}

TEST_F(PatchedProcInput, AnyOtherWordAtASiteStops) {
  const struct {
    u32 site;
    const char* text;
  } sites[] = {{kRestoreSite, "0x8006b0dc"}, {kRecordSite, "0x8006b0e0"}, {kSnapSite, "0x8006b460"}};
  for (const auto& s : sites) {
    // The two branches differ from the accepted one by a single low bit each: 1 is the PowerPC
    // link bit, 2 the absolute-address bit. The first word is one bit away from the restore site's
    // own.
    for (const u32 word : {0x881F2218u, patched_fixture::branch(s.site, kRestoreCode) | 1,
                           patched_fixture::branch(s.site, kRestoreCode) | 2}) {
      // Done for each word, so the site under test is the only one with an unknown word and the
      // message must name that site.
      own_words();
      set_fighter(kPort, 0, 0x10, 0);
      set_answers({0, 0, 0, 0, 0, 0, 0, 0});
      rt::write32(c, s.site, word);
      c.regs.gpr[3] = kGObj;
      c.regs.lr = testing::kReturnAddress;
      // The host function is called directly, so the test itself supplies the stack pointer, along
      // with the argument and return address.
      c.regs.gpr[1] = 0x80600000;
      EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
                fmt::format("Fighter_procInput: unknown word 0x{:08x} at {}", word, s.text));
    }
  }
}

// The row fits the three codes as assembled, not a code with one word
// changed, one of another length, or a write where an insert is.
TEST_F(PatchedProcInput, TheRowFitsOnlyItsCodes) {
  const std::vector<u32> restore = code("frame_restore", 0), record = code("pre_frame", 1),
                         snap = code("stick_snap", 2);
  using patched_fixture::insert_code;
  const auto fits = [&](std::vector<patched::PatchCode> codes) {
    // Compares addresses: the lookup must give this very row, so another result, null included,
    // counts as not fitting.
    return patched::find_patched_version(kEntry, codes) == &row;
  };
  EXPECT_TRUE(
      fits({insert_code(kRestoreSite, restore), insert_code(kRecordSite, record), insert_code(kSnapSite, snap)}));
  std::vector<u32> data_changed = snap;
  // Word 3 is at byte 12 of the code, eight bytes into the history, where port 0 keeps its index
  // and counter. Running the code changes this word, so the match must not depend on it.
  data_changed[3] ^= 0xFFFF;  // a data word of the history
  EXPECT_TRUE(fits(
      {insert_code(kRestoreSite, restore), insert_code(kRecordSite, record), insert_code(kSnapSite, data_changed)}));
  std::vector<u32> changed = record;
  changed[0x50 / 4] ^= 0x00010000;
  EXPECT_FALSE(
      fits({insert_code(kRestoreSite, restore), insert_code(kRecordSite, changed), insert_code(kSnapSite, snap)}));
  std::vector<u32> longer = restore;
  // Two PowerPC no-ops after the unchanged words, so length is the only difference.
  longer.push_back(0x60000000);
  longer.push_back(0x60000000);
  EXPECT_FALSE(
      fits({insert_code(kRestoreSite, longer), insert_code(kRecordSite, record), insert_code(kSnapSite, snap)}));
  // Two matching codes are not enough: the row needs one for each of its three sites.
  EXPECT_FALSE(fits({insert_code(kRestoreSite, restore), insert_code(kRecordSite, record)}));
  EXPECT_FALSE(fits({insert_code(kRestoreSite, restore), insert_code(kRecordSite, record),
                     patched_fixture::write_code(kSnapSite, 0x887F0679)}));
}

}  // namespace
}  // namespace korv::game::patched_proc_input
