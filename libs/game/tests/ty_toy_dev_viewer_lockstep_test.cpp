// The developer trophy viewer proc in lockstep against guest code written
// from its steps, every block at its own address, in both floating-point
// modes: frames without a model, held off, leaving for the trophy list, the
// frustum save with its report and the close-up switch, moving with A,
// scaling with B, browsing the ring with L and R,
// turning and zooming with X through the frame tail (light sets, the second controller's
// nudges, the orbit inputs), the orbit angles with the free view's language
// query, and
// transition frames over stick values at and beyond the thresholds and zone
// bounds, NaNs and negative zeros. The transition's stand-in writes the
// dead-zone outputs and the scratch registers to guest memory, so the
// floating-point results are compared too.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_dev_viewer_lockstep();

namespace korv::game::ty_toy_dev_viewer_lockstep {
namespace {

namespace rk = rt::return_kind;

// The pad block holds 68 bytes per port, with the held word at 0, the newly pressed word at 8 and
// four stick floats from 32, so port 2's held word is at kPads + 136.
constexpr u32 kProc = 0x8030B530, kPads = 0x804C20BC;
constexpr u32 kGObj = 0x80B00000, kCamera = 0x80B00100, kModel = 0x80B00200, kRoot = 0x80B00300;
constexpr u32 kJ1 = 0x80B00400, kJ2 = 0x80B00500, kJ3 = 0x80B00600, kViewer = 0x80B01000, kLog = 0x80B0C000;

// A callee that spoils the volatile registers, as a real one may.
void spoil(rt::Cpu& c) {
  // The two halves get different values, so code that wrongly relies on either half of f0 to f13
  // after a call works with garbage. r3 is left alone because it may carry a result.
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  for (u32 n = 4; n <= 12; ++n) c.regs.gpr[n] = 0xBAD00000 + n;
}
// This keeps the low byte of r3 as the controlling port. scene() plants 0x5A there, a value no
// port number can be.
void set_port(rt::Cpu& c) { rt::write8(c, 0x804D6598, u8(c.regs.gpr[3])); }
// The counter is raised before it picks the slot, so a count of 1 writes at offset 8, and a count
// of 8 wraps to offset 4. The log therefore keeps the last eight arguments. It must be written
// before spoil(), as the other logs are.
void log_r3(rt::Cpu& c) {
  rt::write32(c, kLog, rt::read32(c, kLog) + 1);
  rt::write32(c, kLog + 4 * (rt::read32(c, kLog) & 7) + 4, c.regs.gpr[3]);
  spoil(c);
}
// The transition: the stick outputs and the last dead zone's scratch
// registers, both halves, then the volatile ones spoiled.
void transition(rt::Cpu& c) {
  u32 a = kLog + 0x40;
  // Nine registers at 16 bytes each take 0x90 bytes, so r3 ends up at kLog + 0xD0 and r21 right
  // after it. The values are stored as raw bits, which keeps NaN payloads and the sign of zero.
  for (const u32 n : {27u, 28u, 29u, 30u, 31u, 0u, 1u, 2u, 3u}) {
    rt::write64(c, a, std::bit_cast<u64>(c.regs.fpr[n].ps0));
    rt::write64(c, a + 8, std::bit_cast<u64>(c.regs.fpr[n].ps1));
    a += 16;
  }
  rt::write32(c, a, c.regs.gpr[3]);
  rt::write32(c, a + 4, c.regs.gpr[21]);
  spoil(c);
}

// The camera's extents, one per getter; the report's format, word and CR bit 6.
void top(rt::Cpu& c) { c.regs.fpr[1] = {7.25, 1e9}; }
void bottom(rt::Cpu& c) { c.regs.fpr[1] = {-3.5, 1e9}; }
// A NaN extent has to survive the frustum save and the second controller's steps, where a
// comparison by value would tell nothing.
void right(rt::Cpu& c) { c.regs.fpr[1] = {std::nan(""), 1e9}; }
void left(rt::Cpu& c) { c.regs.fpr[1] = {1e-40, 1e9}; }  // a single denormal
void report(rt::Cpu& c) {
  rt::write32(c, kLog + 0x20, c.regs.gpr[3]);
  rt::write32(c, kLog + 0x24, c.regs.gpr[4]);
  // CR bit 6 is how a PowerPC caller tells a variadic function whether floats were passed in
  // registers. Counted from the top bit, it is mask 0x02000000.
  rt::write32(c, kLog + 0x28, c.regs.cr & 0x02000000);
  spoil(c);
}

// Stand-ins that write their float arguments (both halves) to guest memory.
void log_floats(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog + 0x30) + 1;
  rt::write32(c, kLog + 0x30, n);
  // There are sixteen slots of 64 bytes: r3 and r4 at the start, then f1, f2 and f3 at 16, 32 and
  // 48. The first call after a zero count uses slot 1, at kLog + 0x240, and the sixteenth wraps to
  // slot 0.
  const u32 a = kLog + 0x200 + 0x40 * (n & 15);
  rt::write32(c, a, c.regs.gpr[3]);
  rt::write32(c, a + 4, c.regs.gpr[4]);
  for (u32 i = 1; i <= 3; ++i) {
    rt::write64(c, a + 16 * i, std::bit_cast<u64>(c.regs.fpr[i].ps0));
    rt::write64(c, a + 16 * i + 8, std::bit_cast<u64>(c.regs.fpr[i].ps1));
  }
  spoil(c);
}
// The count of queries is the trace that is compared; the answer is a fixed 1.
void saved_language(rt::Cpu& c) {
  rt::write32(c, kLog + 0x34, rt::read32(c, kLog + 0x34) + 1);
  spoil(c);
  c.regs.gpr[3] = 1;
}
// The math routines: results in single precision, one of them logged.
void angle(rt::Cpu& c) {
  // The result is worked out before spoil(), which overwrites both inputs. Going through the
  // stored single form rounds it as a routine returning a single would.
  const f64 a = ppc::single_to_double(ppc::stfs_bits(std::atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0)));
  spoil(c);
  c.regs.fpr[1] = {a, a};
}
void cosine(rt::Cpu& c) {
  const f64 a = ppc::single_to_double(ppc::stfs_bits(std::cos(c.regs.fpr[1].ps0)));
  spoil(c);
  c.regs.fpr[1] = {a, -a};
}
void sine(rt::Cpu& c) {
  const f64 a = ppc::single_to_double(ppc::stfs_bits(std::sin(c.regs.fpr[1].ps0)));
  spoil(c);
  c.regs.fpr[1] = {a, 0.5};
}
// Setting bit 0x40 in the joint's word at 20 lets later steps of the same frame see the joint as
// already marked, as they do when a case starts with that bit in its flags.
void mark_dirty(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3] + 20, rt::read32(c, c.regs.gpr[3] + 20) | 0x40);
  spoil(c);
}

// The first six members are given by position in the tables below; the rest have defaults that
// describe a quiet viewer, and each group of cases overrides what it needs.
struct Frame {
  std::string what;
  u8 state, countdown;
  bool model;
  // These are the newly pressed buttons, one word per port, while held further down has the
  // buttons that are down. The phases read one or the other, so a case must fill the right one.
  u32 pressed[4];
  f32 sticks[4][4];  // per port: main x, main y, C x, C y
  u32 held[4] = {};
  u32 flags = 0;       // the second joint's
  f32 distance = 40.0f;
  i32 light_set = 2;
  f32 pitch = 5.5f, yaw = 20.25f;
  i32 choice = 0;
  u32 count = 5, index = 2, one_player = 0, mode = 0x10C;
  // When false, the even nodes of the ring have no archive and the odd ones keep theirs, so one
  // step meets both kinds.
  bool archives = true;
};

// The browsed ring: 13 nodes linked both ways, the window nodes 5, 6, 7.
constexpr u32 kRing = 0x80B05000, kIds = 0x80B06000, kAnswers = 0x80B0A000, kSavedCount = 0x80B08000;
// The modulo closes the ring: node(i + 12) is the node before node(i), and node(12 + 1) is node(0)
// again. Thirteen nodes of 24 bytes take 312 bytes, which is where the window pointers start.
u32 node(u32 i) { return kRing + 24 * (i % 13); }
// A browsing step changes links, ids, archives and the index, so the ring is rebuilt for each
// case. A node has its neighbours at 0 and 4, two pointers at 8 and 12, the id at 16 and the
// archive at 20.
void ring(rt::Cpu& c, const Frame& f) {
  for (u32 i = 0; i < 13; ++i) {
    rt::write32(c, node(i), node(i + 12));
    rt::write32(c, node(i) + 4, node(i + 1));
    rt::write32(c, node(i) + 8, 0);
    rt::write32(c, node(i) + 12, 0);
    rt::write16(c, node(i) + 16, u16(0x9000 + i));
    rt::write32(c, node(i) + 20, f.archives || i % 2 ? 0x81200000 + i : 0);
  }
  // The window's back end, front end and current node are at 312, 316 and 320, in that order and
  // not in ring order.
  rt::write32(c, kRing + 312, node(5));
  rt::write32(c, kRing + 316, node(7));
  rt::write32(c, kRing + 320, node(6));
  rt::write16(c, kRing + 340, u16(f.index));
  for (u32 i = 0; i < 8; ++i) rt::write16(c, kIds + 2 * i, u16(0x8010 + i));
  rt::write16(c, 0x804A2AA4, u16(f.count));
  // The saved count is 4 while the working count defaults to 5, so reading the wrong store changes
  // where the index wraps.
  rt::write16(c, kSavedCount, 4);
  rt::write32(c, kAnswers, f.mode);
  rt::write32(c, kAnswers + 4, f.one_player);
}
void one_player(rt::Cpu& c) {
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4);
}
void game_mode(rt::Cpu& c) {
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
// The result is the address of the count, not the count itself; the caller reads the halfword
// there.
void saved_count(rt::Cpu& c) {
  spoil(c);
  c.regs.gpr[3] = kSavedCount;
}
void file_record(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  spoil(c);
  // Records are 0x100 bytes apart by the low four bits of the id, so id 0x8013 gives 0x80B07300.
  c.regs.gpr[3] = 0x80B07000 + 0x100 * (id & 0xF);
}
void load_symbols(rt::Cpu& c) {
  rt::write32(c, kLog + 0x38, c.regs.cr & 0x02000000);
  // The symbol goes out through the pointer in r4 and depends on r5, and the returned archive
  // depends on r3. With r3 at 0x80B07304 the archive is 0x81007304, so a wrong record shows up in
  // the node.
  rt::write32(c, c.regs.gpr[4], 0x81500000 | c.regs.gpr[5]);
  const u32 archive = 0x81000000 + (c.regs.gpr[3] & 0xFFFF);
  spoil(c);
  c.regs.gpr[3] = archive;
}

// This is what stays the same for the whole run and is written once; setup() writes what varies by
// case. The float constants live in guest memory, where the proc reads them.
void scene(rt::Cpu& c) {
  const std::pair<u32, f32> constants[] = {
      {0x804DDCD8, 0.0625f}, {0x804DDCDC, 0.2f},     {0x804DDD98, -0.3f},   {0x804DDD1C, 0.275f},
      {0x804DDD9C, 0.75f},   {0x804DDDA4, 1.5f},     {0x804DDDEC, -1.25f},  {0x804DDCEC, 0.5f},
      {0x804DDDF0, 57.25f},  {0x804DDDC0, 0.125f},   {0x804DDDC8, 10.5f},   {0x804DDDCC, 90.5f},
      {0x804DDDBC, 2.5f},    {0x804DDDE8, 0.375f},   {0x804DDDD0, 0.046875f}, {0x804DDDD4, -60.0f},
      {0x804DDDD8, 80.0f},   {0x804DDDA8, -10.0f},   {0x804DDDAC, 360.0f},   {0x804DDCE0, 0.875f},
      {0x804DDDF4, -0.625f}, {0x804DDDF8, 12.0f},    {0x804DDDFC, -0.7f}};
  for (const auto& [a, v] : constants) rt::write32(c, a, std::bit_cast<u32>(v));
  rt::write32(c, 0x804DDCD0, 0x43300000);
  rt::write32(c, 0x804DDCD4, 0x80000000);
  // The joints hang from the model in a chain: the root's word at 16 gives the first, and the word
  // at 8 of each leads to the next.
  rt::write32(c, kGObj + 40, kCamera);
  rt::write32(c, kModel + 40, kRoot);
  rt::write32(c, kRoot + 16, kJ1);
  rt::write32(c, kJ1 + 8, kJ2);
  rt::write32(c, kJ2 + 8, kJ3);
  rt::write16(c, 0x804A2AA8 + 12, 0x8123);
  rt::write32(c, 0x804D6E68, kViewer);
  for (u32 i = 0; i < 3; ++i) {
    const u32 gobj = 0x80B02000 + 0x100 * i;
    // The three cameras are at viewer offsets 0, 4 and 12, so offset 8 is skipped. Their mask
    // words start from recognisable patterns that a switch of view replaces.
    rt::write32(c, kViewer + (i == 2 ? 12 : 4 * i), gobj);
    rt::write32(c, gobj + 32, 0xDEADBEEF);
    rt::write32(c, gobj + 36, 0xCAFEF00D);
  }
  rt::write32(c, kViewer + 92, 0x777);
  rt::write32(c, 0x804D6ED8, 0x80B03000);
  rt::write32(c, 0x80B03000 + 48, 0x80B09000);
  rt::write32(c, 0x804D6EE0, kRing);
  rt::write32(c, 0x804D6EDC, kIds);
  rt::write32(c, 0x804D6ED4, 0x80B04000);
  rt::write8(c, 0x804D6598, 0x5A);
}

void setup(rt::Cpu& c, const Frame& f) {
  rt::write32(c, 0x804A2AA8, f.model ? kModel : 0);
  rt::write8(c, kViewer + 96, f.countdown);
  rt::write8(c, kViewer + 97, f.state);
  for (const u32 j : {kJ1, kJ2, kJ3}) {
    rt::write32(c, j + 20, f.flags);
    // Each joint starts from its own number: 6.0, 6.125 and so on for the first, from 7.0 for the
    // second and from 8.0 for the third. A move or scale applied to the wrong joint or component
    // then changes a different value.
    for (u32 k = 0; k < 9; ++k) rt::write32(c, j + 32 + 4 * k, std::bit_cast<u32>(2.0f + f32(j >> 8 & 0xF) + 0.125f * k));
  }
  rt::write32(c, kViewer + 32, std::bit_cast<u32>(f.distance));
  rt::write32(c, 0x80B04000 + 16, u32(f.light_set));
  rt::write32(c, kViewer + 24, std::bit_cast<u32>(f.pitch));
  rt::write32(c, kViewer + 28, std::bit_cast<u32>(f.yaw));
  rt::write32(c, 0x804D6E60, u32(f.choice));
  ring(c, f);
  for (u32 p = 0; p < 4; ++p) {
    rt::write32(c, kPads + 68 * p + 8, f.pressed[p]);
    rt::write32(c, kPads + 68 * p, f.held[p]);
    for (u32 k = 0; k < 4; ++k) rt::write32(c, kPads + 68 * p + 32 + 4 * k, std::bit_cast<u32>(f.sticks[p][k]));
  }
  // These registers are nonvolatile, so the proc has to hand them back. The halves differ so that
  // restoring just the first half of a float register is noticed.
  for (u32 n = 27; n <= 31; ++n) c.regs.fpr[n] = {100.0 + n, -200.0 - n};
  for (u32 n = 21; n <= 31; ++n) c.regs.gpr[n] = 0x21000000 + n;
  c.regs.gpr[3] = kGObj;
}

TEST(TyToyDevViewerLockstep, FramesThroughThePhasesWrittenInBothFpModes) {
  testing::LockstepBench bench;
  // Counts the checks made per guest address, for the total at the end.
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_dev_viewer_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x801677E8, set_port, rk::none);
  for (const u32 a : {0x80024030u, 0x80310660u, 0x80390CD4u, 0x803147C4u}) bench.register_port(a, log_r3, rk::none);
  bench.register_port(0x80308F04, transition, rk::none);
  bench.register_port(0x80307828, log_r3, rk::none);
  bench.register_port(0x80369C50, top, rk::f1);
  bench.register_port(0x80369D18, bottom, rk::f1);
  bench.register_port(0x80369EB8, right, rk::f1);
  bench.register_port(0x80369DE4, left, rk::f1);
  bench.register_port(0x803456A8, report, rk::none);
  bench.register_port(0x80388220, log_r3, rk::none);
  bench.register_port(0x803732E8, mark_dirty, rk::none);
  bench.register_port(0x8000AE58, saved_language, rk::r3);
  bench.register_port(0x8000D008, angle, rk::f1);
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x8030813C, file_record, rk::r3);
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  for (const u32 a : {0x80016EFCu, 0x803087F4u, 0x803084A0u, 0x803083D8u}) bench.register_port(a, log_floats, rk::none);
  bench.register_port(0x80326240, cosine, rk::f1);
  bench.register_port(0x803263D4, sine, rk::f1);
  for (const u32 a : {0x803062ECu, 0x80306D70u, 0x803075E8u, 0x80308DC8u, 0x80369CE4u, 0x80369DB0u, 0x80369F54u,
                      0x80369E84u, 0x8030715Cu})
    bench.register_port(a, log_floats, rk::none);
  rt::Cpu& c = bench.cpu();
  scene(c);
  const f32 inf = INFINITY;
  const f32 low = std::bit_cast<f32>(0x3E8CCCCDu);  // just above 0.275 in single
  // The states and counts here cover the early ends of a frame. Holding both 0x8000 and 0x0400 on
  // port 2 shows that the report gets the whole word and not just the X bit.
  std::vector<Frame> frames = {
      {"no model", 1, 0, false, {}, {{0.9f, 0.9f, 0.9f, 0.9f}}},
      {"held off", 1, 1, true, {0x10}, {{0.9f, -0.9f, 0.5f, 0.5f}, {}, {}, {0, 0, 0, -0.7f}}},
      {"held off, a negative count", 0, 0x80, true, {}, {{}, {0, 0.3f, 0, 0}}},
      {"Z leaves from the free view", 0, 0, true, {0, 0, 0x410}, {{0.5f, 0.5f, 0.5f, 0.5f}}},
      {"Z in the closing transition", 3, 0, true, {0, 0, 0, 0x10}, {{-0.5f, 0.1f, 0.0f, 0.9f}}},
      {"X opens the close-up", 0, 0, true, {0, 0x0400}, {{0.5f, 0.5f, 0.5f, 0.5f}}},
      {"X on ports 2 and 3: port 2's whole word is reported", 0, 0, true, {0, 0, 0x8400, 0x0400}, {}},
      {"Z and X in the close-up: the sound, then it closes", 2, 0, true, {0x0410}, {{}, {0.9f, 0, 0, 0}}},
      {"X closes the close-up", 2, 0, true, {0, 0, 0, 0x0401}, {}},
  };
  // X held: turns, D-pad steps, the joint's marking, zooms and limits, then
  // the tail with the light sets and the second controller.
  struct Held {
    const char* what;
    u32 held0, held1, pressed0, pressed1, flags;
    f32 main_y, distance;
    i32 light_set;
  };
  // Flags with 0x40 start the joints already marked. The distances 11 and 85 start close to the
  // zoom's ends, and the stick value 0.8375 sits at the zoom threshold. The light set rows cover
  // the wrap from 5 and an index already beyond it.
  const Held held[] = {
      {"X: turn by the stick, zoom in", 0x0400, 0, 0, 0, 0, 0.95f, 40.0f, 2},
      {"X with right: the step, no marking", 0x0402, 0, 0, 0, 0x02000000, 0.95f, 11.0f, 2},
      {"X with left and right: left wins", 0x0403, 0, 0, 0, 0x00800040, -0.95f, 85.0f, 2},
      {"X: already marked, NaN distance", 0x0400, 0, 0, 0, 0x40, -0.95f, std::nanf(""), 2},
      {"X: no zoom inside the threshold", 0x0400, 0, 0, 0, 0, 0.8375f, 40.0f, 2},
      {"Start steps the last light set to 0", 0x0400, 0, 0x1000, 0, 0, 0, 40.0f, 5},
      {"Start past the last set", 0x0400, 0, 0x1000, 0, 0, 0, 40.0f, 7},
      {"port 1 Start prints the extents", 0x0400, 0x0004, 0, 0x1000, 0, 0, 40.0f, 2},
      {"port 1 up (with left)", 0x0400, 0x0009, 0, 0, 0, 0, 40.0f, 2},
      {"port 1 down", 0x0400, 0x0004, 0, 0, 0, 0, 40.0f, 2},
      {"port 1 left", 0x0400, 0x0001, 0, 0, 0, 0, 40.0f, 2},
      {"port 1 right", 0x0400, 0x0002, 0, 0, 0, 0, 40.0f, 2},
  };
  for (const Held& h : held) {
    // Port 1 gets a C stick value of its own, so the polls have more than one candidate when port
    // 0 is deflected as well.
    Frame f{h.what, 0, 0, true, {h.pressed0, h.pressed1}, {{0.9f, h.main_y, -0.6f, 0.95f}, {0, 0, 0.3f, 0}}};
    f.held[0] = h.held0;
    f.held[1] = h.held1;
    f.flags = h.flags;
    f.distance = h.distance;
    f.light_set = h.light_set;
    frames.push_back(f);
  }
  // A held: the move direction, the plane and the moves.
  struct Move {
    const char* what;
    u32 held, flags;
    f32 x, y, pitch;
  };
  // The pitch chooses the plane: 11.9 still moves horizontally, while 12.0 and a NaN count as
  // vertical. The held words add D-pad bits to A (0x0100): 0x010A is right and up, 0x0105 is left
  // and down.
  const Move moves[] = {
      {"horizontal, diagonal", 0x0100, 0x00800000, 0.95f, -0.95f, 5.5f},
      {"horizontal, up only", 0x0100, 0, 0.0f, 0.95f, -40.0f},
      {"horizontal, right only, marked", 0x0100, 0x40, 0.95f, 0.1f, 11.9f},
      {"vertical at the limit, diagonal", 0x0100, 0x00800040, -0.95f, 0.95f, 12.0f},
      {"vertical by a NaN elevation", 0x0100, 0x02000000, 0.0f, -0.95f, std::nanf("")},
      {"at rest", 0x0100, 0, 0.0f, 0.0f, 5.5f},
      {"D-pad right and up", 0x010A, 0, 0.0f, 0.0f, 5.5f},
      {"D-pad left and down, vertical", 0x0105, 0, 0.0f, 0.0f, 30.0f},
      {"NaN stick x", 0x0100, 0, std::nanf(""), 0.95f, 5.5f},
      {"x at the component threshold", 0x0100, 0, 0.8375f, 0.0f, 5.5f},
  };
  for (const Move& m : moves) {
    Frame f{m.what, 0, 0, true, {}, {{m.x, m.y, 0.4f, 0.4f}}};
    f.held[0] = m.held;
    f.flags = m.flags;
    f.pitch = m.pitch;
    frames.push_back(f);
  }
  // L and R: stepping through the ring.
  struct Step {
    const char* what;
    u32 pressed;
    u8 state;
    u32 count, index, one_player, mode;
    bool archives;
  };
  // One button word can mean a step back in several ways: L (0x40), R with L, R with X, or R with
  // D-pad left. The modes differ in the low byte, 0x0C against 0x0B, which decides the store of
  // the count.
  const Step steps[] = {
      {"previous from 0 wraps", 0x40, 0, 5, 0, 0, 0x10C, true},
      {"previous from 1 loads the last", 0x40, 0, 5, 1, 0, 0x10C, true},
      {"L and R: previous, in the middle", 0x60, 0, 6, 3, 1, 0, true},
      {"R and X in state 5: previous, saved count", 0x420, 5, 5, 3, 0, 0x10B, true},
      {"R and D-pad left: previous, nodes without archives", 0x21, 0, 5, 3, 0, 0x10C, false},
      {"next from the last wraps", 0x20, 0, 5, 4, 0, 0x10C, true},
      {"next to the last loads the first", 0x20, 0, 5, 3, 0, 0x10C, true},
      {"next in the middle, one-player mode", 0x20, 0, 7, 1, 1, 0, true},
      {"next, saved count of 4 wraps", 0x20, 0, 5, 3, 0, 0x0B, false},
      {"a list of 3: previous", 0x40, 0, 3, 0, 0, 0x10C, true},
      {"a list of 3: next", 0x20, 0, 3, 2, 0, 0x10C, true},
      {"a list of 1: next", 0x20, 0, 1, 0, 0, 0x10C, true},
  };
  for (const Step& k : steps) {
    Frame f{k.what, k.state, 0, true, {k.pressed}, {{0.3f, -0.3f, 0.9f, -0.9f}}};
    f.count = k.count;
    f.index = k.index;
    f.one_player = k.one_player;
    f.mode = k.mode;
    f.archives = k.archives;
    frames.push_back(f);
  }
  // B held: one scale direction per frame, by stick or D-pad.
  struct Scale {
    const char* what;
    u32 held, flags;
    f32 x, y;
  };
  // With several directions active a single one is applied, as in the row with up and right, where
  // up wins. The NaN row shows that a stick that compares false to everything still lets the D-pad
  // act.
  const Scale scales[] = {
      {"up by D-pad", 0x0208, 0, 0, 0},
      {"up by stick, every step marks", 0x0200, 0x00800000, 0, 0.95f},
      {"up and right by stick: up", 0x0200, 0x02000000, 0.95f, 0.95f},
      {"down by D-pad", 0x0204, 0x40, 0, 0},
      {"down by stick", 0x0200, 0, 0, -0.99f},
      {"right by D-pad", 0x0202, 0x00800000, 0, 0},
      {"right by stick", 0x0200, 0, 0.95f, 0},
      {"left by D-pad", 0x0201, 0x00800040, 0, 0},
      {"left by stick", 0x0200, 0, -0.99f, 0},
      {"no direction", 0x0200, 0, 0, 0},
      {"NaN stick, D-pad left", 0x0201, 0, std::nanf(""), std::nanf("")},
  };
  for (const Scale& k : scales) {
    Frame f{k.what, 0, 0, true, {}, {{k.x, k.y, 0, 0}}};
    f.held[0] = k.held;
    f.flags = k.flags;
    frames.push_back(f);
  }
  // Neither X, A nor B: the orbit angles, first the free view's language
  // query by exact D-pad words, then the limits and the wrap.
  struct Orbit {
    const char* what;
    u8 state;
    u32 port, word;
    i32 choice;
    f32 pitch, yaw, x, y;
  };
  const f32 nan = std::nanf("");
  // The language query needs the held word to be exactly one D-pad bit, so 0x0018 asks nothing.
  // The angles sit just inside the limits in some rows, so that one frame of stick movement
  // carries them across, and well outside in others.
  const Orbit orbits[] = {
      {"up alone, choice 0", 0, 0, 0x0008, 0, 5.5f, 20.25f, 0.9f, -0.9f},
      {"down alone, choice 1", 0, 1, 0x0004, 1, 5.5f, 20.25f, 0, 0},
      {"left alone, choice 2", 0, 3, 0x0001, 2, -59.99f, -9.99f, 0.0f, 0.9f},
      {"right alone, choice 3", 0, 0, 0x0002, 3, 79.99f, 359.99f, -0.9f, -0.9f},
      {"up with another button, negative choice", 0, 2, 0x0018, -5, 5.5f, 20.25f, 0, 0},
      {"close-up: no polls, pitch and yaw past both ends", 2, 0, 0x0008, 0, -70.0f, -400.0f, 0, 0},
      {"state 5: no polls, NaN angles stay", 5, 0, 0, 0, nan, nan, 0.5f, 0.5f},
      {"free view, nothing held, above the top", 0, 0, 0, 0, 95.0f, 365.0f, 1.0f, -1.0f},
  };
  for (const Orbit& o : orbits) {
    Frame f{o.what, o.state, 0, true, {}, {{o.x, o.y, 0.05f, -0.05f}}};
    // The word goes to the case's own port, so the search over ports is exercised along with the
    // compare.
    f.held[o.port] = o.word;
    f.choice = o.choice;
    f.pitch = o.pitch;
    f.yaw = o.yaw;
    frames.push_back(f);
  }
  // Transition frames over stick values.
  const f32 values[] = {0.0f,  -0.0f,  0.2f,   -0.2f, 0.275f, -0.3f, 0.3f,  low,  -0.31f, 0.9f,
                        -1.0f, 1.0f,   0.0625f, 0.05f, -0.05f, nan,   -nan,  inf,  -inf,   0.21f};
  // There are twenty values and twenty frames, so each stick slot of port 3 meets each value once.
  // In frame 0 port 3's main x takes index 15, a NaN, and its main y index 22 % 20 = 2, which is
  // 0.2. Port 3 is filled in each frame because its value stands when no port is found; the other
  // ports get a value in one slot out of three.
  const u32 n = sizeof values / sizeof values[0];
  for (u32 i = 0; i < n; ++i) {
    Frame f{"transition " + std::to_string(i), u8(i % 2 ? 1 : 3), 0, true, {}, {}};
    for (u32 p = 0; p < 4; ++p)
      for (u32 k = 0; k < 4; ++k) f.sticks[p][k] = (p == 3 || (i + p + k) % 3 == 0) ? values[(i + 5 * p + 7 * k) % n] : 0.0f;
    frames.push_back(f);
  }
  both_fp_modes::for_cases_in_both_fp_modes(frames, [&](const Frame& f) {
    // The setup is repeated for each run, since the run before has moved angles, counters and the
    // ring.
    setup(c, f);
    testing::expect_clean_check(bench, checked, f.what, kProc, {kGObj});
  });
  // The 82 cases in two modes make 164 checks. The total fails if a run ends without its check,
  // which would otherwise go unnoticed.
  EXPECT_EQ(checked[kProc], 2 * frames.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_dev_viewer_lockstep
