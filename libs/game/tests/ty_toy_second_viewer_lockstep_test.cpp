// The developer trophy viewer's per-frame proc in lockstep against guest
// code written from its steps, in both floating-point modes: the stick polls
// and dead zones, the hold-off, leaving, the close-up switch, turning and
// zooming, moving, scaling, the orbit angles, light sets, browsing the ring
// and the second controller's view volume nudge, frame by frame.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Defined elsewhere at global scope, so the declaration has to stay outside the korv namespaces;
// moved inside, it would name a different function and fail to link.
const korv::testing::GuestCode& guest_code_ty_toy_second_viewer_lockstep();

namespace korv::game::ty_toy_second_viewer_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kProc = 0x8030B530;
constexpr u32 kPads = 0x804C20BC;
// Blocks of guest memory that reset fills in. The guest finds them through pointers held in
// globals, so moving a block needs no more than a change here, as long as the blocks do not
// overlap.
constexpr u32 kViewer = 0x80A00000, kScene = 0x80A00200, kLights = 0x80A00400, kRing = 0x80A00800;
constexpr u32 kIds = 0x80A00C00;
constexpr u32 kCameraGobjs[3] = {0x80A01000, 0x80A01100, 0x80A01200};
constexpr u32 kModel = 0x80A02000, kRoot = 0x80A02100;
// The first joint hangs off the root at +16, and each joint leads to the next through the link at
// +8.
constexpr u32 kJoints[3] = {0x80A02200, 0x80A02300, 0x80A02400};
constexpr u32 kProcGobj = 0x80A03000, kCamera = 0x80A03100;
constexpr u32 kAnswers = 0x80A04000;  // one-player mode, game mode
constexpr u32 kSavedCount = 0x80A04010;
constexpr u32 kFileRecords = 0x80A05000;
constexpr u32 kLog = 0x80A06000;  // the reports' arguments

// Goes through the bit pattern, so NaN and negative zero reach guest memory unchanged.
void write_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }
f64 value(rt::Cpu& c, u32 addr) { return f64(std::bit_cast<f32>(rt::read32(c, addr))); }

// Callees that spoil the registers a callee may change, as a real one may.
void spoil(rt::Cpu& c) {
  // Both halves of f0 to f13 get large values of opposite sign, so code that expects one to
  // survive a call computes something plainly different. The registers from f14 up belong to the
  // caller and are left alone.
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  for (const u32 n : {0u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) c.regs.gpr[n] = 0xDEAD0000 + n;
}
void controlling_port(rt::Cpu& c) { rt::write8(c, 0x804D6598, u8(c.regs.gpr[3])); }
void mark_dirty(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  rt::write32(c, j + 20, rt::read32(c, j + 20) | 0x40);
  spoil(c);
}
// The value arrives as a parameter, read before the spoil overwrites f1. It is rounded to single
// precision and put in both halves.
void single_result(rt::Cpu& c, f64 v) {
  spoil(c);
  const f64 s = ppc::frsp(v);
  c.regs.fpr[1] = {s, s};
}
// Not a real arctangent. The unequal weights make the argument order visible: (1, 0) gives 0.75,
// (0, 1) gives -0.5 and (1, 1) gives 0.25.
void angle(rt::Cpu& c) { single_result(c, c.regs.fpr[1].ps0 * 0.75 - c.regs.fpr[2].ps0 * 0.5); }
void cosine(rt::Cpu& c) { single_result(c, std::cos(c.regs.fpr[1].ps0)); }
void sine(rt::Cpu& c) { single_result(c, std::sin(c.regs.fpr[1].ps0)); }
// The camera's four extents live at kCamera + 0x40 .. + 0x4C.
template <u32 K>
void get_extent(rt::Cpu& c) {
  // Reads whatever the matching setter stored last, so a nudged extent is seen by later frames
  // when no reset comes between. K = 3 reads +0x4C.
  single_result(c, value(c, kCamera + 0x40 + 4 * K));
}
template <u32 K>
void set_extent(rt::Cpu& c) {
  // The store must come before the spoil, which overwrites the argument in f1.
  rt::write32(c, kCamera + 0x40 + 4 * K, ppc::stfs_bits(c.regs.fpr[1].ps0));
  spoil(c);
}
// A report's arguments go to guest memory, where the check compares them.
void report(rt::Cpu& c) {
  // The count lives in guest memory ahead of eight slots of 48 bytes, used in turn: report 9 goes
  // to slot 1, at kLog + 56. reset does not clear the count, so it runs on from frame to frame.
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 8 + 48 * (n % 8);
  rt::write32(c, kLog, n + 1);
  rt::write32(c, at, c.regs.gpr[3]);
  rt::write32(c, at + 4, c.regs.gpr[4]);
  // This condition register bit is how a PowerPC caller of a variadic function says that it passes
  // floats; a call with the wrong setting leaves a different record.
  rt::write32(c, at + 8, c.regs.cr & 0x02000000);
  // f1 to f4 are stored as full doubles, whether or not the call passes floats.
  for (u32 k = 0; k < 4; ++k) rt::write64(c, at + 16 + 8 * k, std::bit_cast<u64>(c.regs.fpr[k + 1].ps0));
  spoil(c);
}
void one_player(rt::Cpu& c) {
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
void game_mode(rt::Cpu& c) {
  spoil(c);
  // The answer is in the low byte, with the upper bits set: mode 3 comes back as 0xFFFFFF03, so a
  // caller that compares the whole register with 12 or 3 goes wrong.
  c.regs.gpr[3] = 0xFFFFFF00 | rt::read32(c, kAnswers + 4);
}
void saved_count(rt::Cpu& c) {
  spoil(c);
  // Returns an address, not a number; the caller reads the halfword there, which lets a frame
  // change the count by writing kSavedCount.
  c.regs.gpr[3] = kSavedCount;
}
void file_record(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  spoil(c);
  // Sixteen records of 84 bytes, chosen by the low four bits of the id: 0x8009 gives kFileRecords
  // + 756.
  c.regs.gpr[3] = kFileRecords + 84 * (id & 0xF);
}
void load_archive(rt::Cpu& c) {
  // The root symbol goes out through r4 before the spoil, which would destroy both r4 and r5.
  rt::write32(c, c.regs.gpr[4], c.regs.gpr[5] + 0x100);
  const u32 name = c.regs.gpr[3];
  spoil(c);
  // The result is never null and depends on the low half of the name's address, so archives of
  // different records can be told apart.
  c.regs.gpr[3] = 0x81000000 | (name & 0xFFFF);
}

// One input case. The setter writes just what differs from the state it starts on, which is a
// fresh reset in one test and the leftovers of earlier frames in the other.
struct Frame {
  const char* name;
  std::function<void(rt::Cpu&)> set;
};

// The pads: port p's held and newly pressed words and its four stick floats.
void pad(rt::Cpu& c, u32 port, u32 held, u32 pressed, f32 x = 0, f32 y = 0, f32 cx = 0, f32 cy = 0) {
  // Pads lie 68 bytes apart, so port 2 starts at kPads + 136. Fields of the pad that are not
  // written here keep their contents.
  const u32 p = kPads + 68 * port;
  rt::write32(c, p, held);
  rt::write32(c, p + 8, pressed);
  write_f32(c, p + 32, x);
  write_f32(c, p + 36, y);
  write_f32(c, p + 40, cx);
  write_f32(c, p + 44, cy);
}

// The scene as a frame finds it: every record in place, no input, view
// state 0, the ring at position 2 of a list of 6.
void reset(rt::Cpu& c) {
  // The floats the guest loads from its constant area. Stick values in the frames are picked
  // against these: 0.3 is the poll threshold, -0.2 and 0.2 bound the dead zone and 0.75 divides
  // what is left.
  const std::pair<u32, f32> constants[] = {
      {0x804DDCD8, 0.0f},    {0x804DDCDC, 0.3f},   {0x804DDCE0, 1.0f},    {0x804DDCEC, 0.05f},
      {0x804DDD1C, 0.2f},    {0x804DDD98, -0.2f},  {0x804DDD9C, 0.75f},   {0x804DDDA4, 0.1f},
      {0x804DDDA8, -3.1416f}, {0x804DDDAC, 6.2832f}, {0x804DDDBC, 0.033f}, {0x804DDDC0, 0.02f},
      {0x804DDDC8, 5.0f},    {0x804DDDCC, 90.0f},  {0x804DDDD0, 0.07f},   {0x804DDDD4, -1.2f},
      {0x804DDDD8, 1.3f},    {0x804DDDE8, 0.5f},   {0x804DDDEC, -0.1f},   {0x804DDDF0, 57.29578f},
      {0x804DDDF4, -1.0f},   {0x804DDDF8, 0.6f},   {0x804DDDFC, -0.75f}};
  for (const auto& [addr, v] : constants) write_f32(c, addr, v);
  // The bias of the usual PowerPC conversion from a signed integer to a double: subtracting it
  // from a double built out of 0x43300000 and the integer with its sign bit flipped leaves the
  // integer's value.
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  rt::write32(c, 0x804D6E68, kViewer);
  rt::write32(c, 0x804D6ED8, kScene);
  rt::write32(c, 0x804D6ED4, kLights);
  rt::write32(c, 0x804D6EE0, kRing);
  rt::write32(c, 0x804D6EDC, kIds);
  rt::write32(c, 0x804D6E60, 0);
  rt::write32(c, 0x804A2AA8, kModel);
  // The top bit is set so that sign extension and zero extension of this halfword give different
  // results.
  rt::write16(c, 0x804A2AA8 + 12, 0x8123);
  rt::write16(c, 0x804A2AA4, 6);
  // Differs from the 6 stored just above, so using one count in place of the other changes where
  // the ring position wraps.
  rt::write16(c, kSavedCount, 5);
  rt::write32(c, kModel + 40, kRoot);
  rt::write32(c, kRoot + 16, kJoints[0]);
  for (u32 k = 0; k < 3; ++k) {
    const u32 j = kJoints[k];
    // The third joint ends the chain with a null link.
    rt::write32(c, j + 8, k < 2 ? kJoints[k + 1] : 0);
    rt::write32(c, j + 20, 0);
    // Ten floats from +28 to +64, all different within a joint, so a step applied to the wrong
    // field shows. The second joint's +44 is 3.0, for example.
    for (u32 f = 0; f < 10; ++f) write_f32(c, j + 28 + 4 * f, 1.0f + 0.25f * f + k);
  }
  rt::write32(c, kProcGobj + 40, kCamera);
  for (u32 k = 0; k < 4; ++k) write_f32(c, kCamera + 0x40 + 4 * k, 10.0f - 3.5f * k);
  for (u32 k = 0; k < 3; ++k) {
    // The third camera object sits at +12, not +8.
    rt::write32(c, kViewer + (k == 2 ? 12 : 4 * k), kCameraGobjs[k]);
    // Fills the two words at +32 and +36 with non-zero patterns, so a frame that clears them
    // leaves a visible change.
    rt::write64(c, kCameraGobjs[k] + 32, 0x1111111122222222ull);
  }
  write_f32(c, kViewer + 24, 0.3f);
  write_f32(c, kViewer + 28, 3.0f);
  write_f32(c, kViewer + 32, 38.0f);
  // These two words start non-zero because frames store zero in them; starting from zero would
  // hide a missing store.
  rt::write32(c, kViewer + 88, 77);
  rt::write32(c, kViewer + 92, 5);
  rt::write8(c, kViewer + 96, 0);
  rt::write8(c, kViewer + 97, 0);
  rt::write32(c, kScene + 48, 0x80A07000);
  rt::write32(c, kLights + 16, 2);
  rt::write32(c, kAnswers, 0);
  rt::write32(c, kAnswers + 4, 3);
  // Six ring nodes in a circle, the window of three around node 2.
  for (u32 n = 0; n < 6; ++n) {
    const u32 node = kRing + 24 * n;
    // Adding 5 modulo 6 steps back by one without going below zero: node 0 gets node 5 as its
    // previous node.
    rt::write32(c, node + 0, kRing + 24 * ((n + 5) % 6));
    rt::write32(c, node + 4, kRing + 24 * ((n + 1) % 6));
    rt::write16(c, node + 16, u16(0x10 + n));
    // Node 3 has no archive. It is the node that leaves the window when browsing backwards, so
    // going back covers the release of an empty node and going forward that of a filled one.
    rt::write32(c, node + 20, n == 3 ? 0 : 0x81100000 + n);
  }
  rt::write32(c, kRing + 312, kRing + 24);
  rt::write32(c, kRing + 316, kRing + 72);
  rt::write32(c, kRing + 320, kRing + 48);
  rt::write16(c, kRing + 340, 2);
  for (u32 i = 0; i < 6; ++i) rt::write16(c, kIds + 2 * i, u16(0x8000 + 3 * i));
  for (u32 p = 0; p < 4; ++p) pad(c, p, 0, 0);
  // Not a port number, so a frame that never picks a controlling port can be told from one that
  // picks port 0.
  rt::write8(c, 0x804D6598, 0x55);
}

// Fails every ordered comparison, which shows which way the guest's branches fall when neither
// side of a test holds.
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Built once and shared by both tests. The order matters to FramesInSequence, where a frame
// inserted in the middle changes the starting state of all those after it.
const std::vector<Frame>& frames() {
  static const std::vector<Frame> list = {
      {"no model", [](rt::Cpu& c) { rt::write32(c, 0x804A2AA8, 0); }},
      {"hold-off, sticks on ports 2 and 1",
       [](rt::Cpu& c) {
         // With the top bit set, the count has to be treated as unsigned to hold input off instead
         // of looking negative.
         rt::write8(c, kViewer + 96, 0x85);
         // The four polls end on different ports: y and the C stick's y (0.31) pass 0.3 on port 1,
         // while x and the C stick's x pass it on port 2. The C stick's x on port 1 is exactly 0.3
         // and does not count.
         pad(c, 1, 0, 0, 0.1f, -0.9f, 0.3f, 0.31f);
         pad(c, 2, 0, 0, 0.95f, 0.5f, -0.6f, kNaN);
         pad(c, 3, 0, 0, -0.2f, 0.2f, 0.19f, -0.19f);
       }},
      {"hold-off, every stick at a bound",
       [](rt::Cpu& c) {
         rt::write8(c, kViewer + 96, 1);
         // No port passes the threshold here, so the polls end with the values of port 3, which
         // sit exactly on the dead zone's bounds.
         pad(c, 3, 0, 0, 0.2f, -0.2f, 0.3f, kNaN);
       }},
      {"Z in the free view", [](rt::Cpu& c) { pad(c, 1, 0, 0x10); }},
      {"Z in the close-up",
       [](rt::Cpu& c) {
         rt::write8(c, kViewer + 97, 2);
         pad(c, 0, 0, 0x10);
       }},
      {"opening transition", [](rt::Cpu& c) { rt::write8(c, kViewer + 97, 1); }},
      {"closing transition with Z", [](rt::Cpu& c) {
         rt::write8(c, kViewer + 97, 3);
         pad(c, 2, 0, 0x10);
       }},
      {"X opens the close-up", [](rt::Cpu& c) { pad(c, 3, 0, 0x410); }},
      {"X closes the close-up",
       [](rt::Cpu& c) {
         rt::write8(c, kViewer + 97, 2);
         pad(c, 2, 0x400, 0x400);
       }},
      {"X in view state 5, still held",
       [](rt::Cpu& c) {
         rt::write8(c, kViewer + 97, 5);
         pad(c, 1, 0x400, 0x400, 0.9f, 0.9f);
       }},
      {"X held with both D-pad turns, zoom to the least distance",
       [](rt::Cpu& c) {
         pad(c, 0, 0x403, 0, 0.1f, 1.0f);
         // A full stick gives (1.0 - 0.2) / 0.75 = 1.067 after the dead zone, so the distance
         // falls by about 2.1 percent to 4.90 and is raised to the limit of 5.
         write_f32(c, kViewer + 32, 5.01f);
       }},
      {"X held with the stick, zoom past the largest distance",
       [](rt::Cpu& c) {
         pad(c, 1, 0x400, 0, -0.9f, -1.0f);
         // The same step outward gives about 91.4, which is cut to 90.
         write_f32(c, kViewer + 32, 89.5f);
         // Already dirty, yet to be marked again: 0x00800000 overrides the 0x40 that would
         // otherwise make a second mark needless.
         rt::write32(c, kJoints[1] + 20, 0x00800040);
       }},
      {"X held, exempt joint, NaN distance",
       [](rt::Cpu& c) {
         pad(c, 0, 0x400, 0, 0.5f, 0.95f);
         // 0x02000000 exempts a joint from marking, whatever its other flags.
         rt::write32(c, kJoints[1] + 20, 0x02000000);
         write_f32(c, kViewer + 32, kNaN);
       }},
      {"A held, diagonal stick, flat moves",
       [](rt::Cpu& c) {
         pad(c, 2, 0x100, 0, 0.97f, -0.98f);
         rt::write32(c, kJoints[1] + 20, 0x40);
       }},
      {"A held, D-pad right and up, flat moves", [](rt::Cpu& c) { pad(c, 0, 0x10A, 0); }},
      {"A held, D-pad left and down, upright moves",
       [](rt::Cpu& c) {
         pad(c, 0, 0x105, 0);
         // Exactly at the pitch limit, which counts as upright.
         write_f32(c, kViewer + 24, 0.6f);
       }},
      {"A held, stick up only, upright",
       [](rt::Cpu& c) {
         pad(c, 1, 0x100, 0, 0.05f, 0.99f);
         write_f32(c, kViewer + 24, kNaN);
       }},
      {"A held, stick right only, flat", [](rt::Cpu& c) { pad(c, 3, 0x100, 0, 0.99f, 0.0f); }},
      {"A held, stick at rest", [](rt::Cpu& c) { pad(c, 0, 0x100, 0); }},
      {"B and D-pad up", [](rt::Cpu& c) { pad(c, 0, 0x208, 0); }},
      {"B and the stick up, marked joint",
       [](rt::Cpu& c) {
         pad(c, 2, 0x200, 0, 0.0f, 0.99f);
         rt::write32(c, kJoints[1] + 20, 0x00800000);
       }},
      {"B and D-pad down", [](rt::Cpu& c) { pad(c, 1, 0x204, 0); }},
      {"B and the stick down", [](rt::Cpu& c) { pad(c, 1, 0x200, 0, 0.0f, -0.99f); }},
      {"B and D-pad right, third joint exempt",
       [](rt::Cpu& c) {
         pad(c, 0, 0x202, 0);
         rt::write32(c, kJoints[2] + 20, 0x02000000);
       }},
      {"B and the stick right", [](rt::Cpu& c) { pad(c, 0, 0x200, 0, 0.99f, 0.0f); }},
      {"B and D-pad left, first joint dirty",
       [](rt::Cpu& c) {
         pad(c, 3, 0x201, 0);
         rt::write32(c, kJoints[0] + 20, 0x00800040);
       }},
      {"B and the stick left", [](rt::Cpu& c) { pad(c, 0, 0x200, 0, -0.99f, 0.0f); }},
      {"B alone", [](rt::Cpu& c) { pad(c, 0, 0x200, 0); }},
      {"B, up held on a later port", [](rt::Cpu& c) {
         // The held word comes from the first port with anything held, so port 0's B hides the
         // D-pad on port 2 and nothing is scaled.
         pad(c, 0, 0x200, 0);
         pad(c, 2, 0x008, 0);
       }},
      {"orbit, yaw wraps low, pitch at its least",
       [](rt::Cpu& c) {
         pad(c, 0, 0, 0, 0.99f, 0.99f, 0.5f, -0.5f);
         // The stick takes about 0.074 off the yaw, giving -3.174; that is under -3.1416, so
         // 6.2832 is added. The pitch falls to -1.264 and is held at -1.2.
         write_f32(c, kViewer + 28, -3.1f);
         write_f32(c, kViewer + 24, -1.19f);
       }},
      {"orbit, yaw wraps high, pitch at its most",
       [](rt::Cpu& c) {
         rt::write8(c, kViewer + 97, 2);
         pad(c, 0, 0, 0, -0.99f, -0.99f);
         // Here the yaw rises to about 6.354 and loses 6.2832, while the pitch would reach 1.364
         // and is held at 1.3.
         write_f32(c, kViewer + 28, 6.28f);
         write_f32(c, kViewer + 24, 1.29f);
       }},
      {"orbit, NaN angles", [](rt::Cpu& c) {
         write_f32(c, kViewer + 28, kNaN);
         write_f32(c, kViewer + 24, kNaN);
       }},
      {"D-pad up alone, selector 0", [](rt::Cpu& c) { pad(c, 1, 0x8, 0); }},
      {"D-pad down alone, selector 1",
       [](rt::Cpu& c) {
         pad(c, 0, 0x4, 0);
         rt::write32(c, 0x804D6E60, 1);
       }},
      {"D-pad left alone, selector 2",
       [](rt::Cpu& c) {
         pad(c, 0, 0x1, 0);
         rt::write32(c, 0x804D6E60, 2);
       }},
      {"D-pad right alone, selector 3",
       [](rt::Cpu& c) {
         pad(c, 0, 0x2, 0);
         rt::write32(c, 0x804D6E60, 3);
       }},
      {"D-pad up alone, selector -1",
       [](rt::Cpu& c) {
         pad(c, 0, 0x8, 0);
         rt::write32(c, 0x804D6E60, 0xFFFFFFFF);
       }},
      {"D-pad up with Y", [](rt::Cpu& c) { pad(c, 0, 0x808, 0); }},
      {"Start at light set 5", [](rt::Cpu& c) {
         pad(c, 0, 0x1000, 0x1000);
         rt::write32(c, kLights + 16, 5);
       }},
      {"Start at light set 7, on port 1", [](rt::Cpu& c) {
         pad(c, 1, 0x1000, 0x1000);
         rt::write32(c, kLights + 16, 7);
       }},
      {"L in a one-player mode", [](rt::Cpu& c) {
         pad(c, 0, 0, 0x40);
         rt::write32(c, kAnswers, 1);
       }},
      {"L at position 0, game mode 12", [](rt::Cpu& c) {
         pad(c, 0, 0, 0x40);
         rt::write16(c, kRing + 340, 0);
         rt::write32(c, kAnswers + 4, 12);
       }},
      {"L at position 1, saved count", [](rt::Cpu& c) {
         pad(c, 0, 0, 0x40);
         rt::write16(c, kRing + 340, 1);
       }},
      {"R at the last position", [](rt::Cpu& c) {
         pad(c, 2, 0, 0x20);
         rt::write16(c, kRing + 340, 4);
       }},
      {"R before the last position", [](rt::Cpu& c) {
         pad(c, 2, 0, 0x20);
         rt::write16(c, kRing + 340, 3);
         rt::write32(c, kAnswers, 1);
       }},
      {"R with X, a list of three", [](rt::Cpu& c) {
         pad(c, 0, 0, 0x420);
         rt::write16(c, kSavedCount, 3);
       }},
      {"R, a list of three", [](rt::Cpu& c) {
         pad(c, 0, 0, 0x20);
         rt::write16(c, kSavedCount, 3);
       }},
      {"second controller: Start while holding down", [](rt::Cpu& c) { pad(c, 1, 0x4, 0x1000); }},
      {"second controller: up and left", [](rt::Cpu& c) { pad(c, 1, 0x9, 0); }},
      {"second controller: down", [](rt::Cpu& c) { pad(c, 1, 0x4, 0); }},
      {"second controller: left", [](rt::Cpu& c) { pad(c, 1, 0x1, 0); }},
      {"second controller: right", [](rt::Cpu& c) { pad(c, 1, 0x2, 0); }},
  };
  return list;
}

class SecondViewerLockstep : public ::testing::TestWithParam<u8> {
 protected:
  // The floating-point mode is global to the process, so the destructor puts mode 0 back for
  // whatever test runs next.
  SecondViewerLockstep() { ppc::set_fp_mode(GetParam()); }
  ~SecondViewerLockstep() override { ppc::set_fp_mode(0); }
};

// The guest code, the unit's ports and host stand-ins for every callee.
void load_with_stand_ins(testing::LockstepBench& bench) {
  bench.load(guest_code_ty_toy_second_viewer_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x801677E8, controlling_port, rk::none);
  bench.register_port(0x803732E8, mark_dirty, rk::none);
  bench.register_port(0x8000D008, angle, rk::f1);
  bench.register_port(0x80326240, cosine, rk::f1);
  bench.register_port(0x803263D4, sine, rk::f1);
  // Both address lists run top, bottom, right, left, and the index must agree with the template
  // argument below, since it selects the word in kCamera that a getter and its setter share.
  const u32 getters[4] = {0x80369C50, 0x80369D18, 0x80369EB8, 0x80369DE4};
  const u32 setters[4] = {0x80369CE4, 0x80369DB0, 0x80369F54, 0x80369E84};
  const rt::HostFn get[4] = {get_extent<0>, get_extent<1>, get_extent<2>, get_extent<3>};
  const rt::HostFn set[4] = {set_extent<0>, set_extent<1>, set_extent<2>, set_extent<3>};
  for (u32 k = 0; k < 4; ++k) {
    bench.register_port(getters[k], get[k], rk::f1);
    bench.register_port(setters[k], set[k], rk::none);
  }
  bench.register_port(0x803456A8, report, rk::none);
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x8030813C, file_record, rk::r3);
  bench.register_port(0x80016C64, load_archive, rk::r3);
  bench.register_port(0x8000AE58, one_player, rk::r3);
  for (const u32 a : {0x80388220u, 0x803062ECu, 0x80024030u, 0x80310660u, 0x80390CD4u, 0x803147C4u, 0x80308F04u,
                      0x80307828u, 0x80306D70u, 0x803075E8u, 0x80308DC8u, 0x80016EFCu, 0x8030715Cu, 0x803087F4u,
                      0x803084A0u, 0x803083D8u})
    bench.register_port(a, spoil, rk::none);
}

TEST_P(SecondViewerLockstep, FrameByFrame) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  load_with_stand_ins(bench);
  rt::Cpu& c = bench.cpu();
  for (const Frame& f : frames()) {
    reset(c);
    f.set(c);
    // The proc saves and restores these registers. Fresh values with unlike halves in each frame
    // make a bad restore visible; f27 holds 127.5 and -227.25.
    for (u32 n = 27; n <= 31; ++n) c.regs.fpr[n] = {100.5 + n, -200.25 - n};
    testing::expect_clean_check(bench, checked, f.name, kProc, {kProcGobj});
  }
  // One check per frame must have been counted for the proc; a lower number would mean that a
  // frame passed without being compared.
  EXPECT_EQ(checked[kProc], frames().size());
}

// The same frames one after another on what the frames before left: the
// angles, scales, ring and view state carry over; only the pads and the
// hold-off start afresh.
TEST_P(SecondViewerLockstep, FramesInSequence) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  load_with_stand_ins(bench);
  rt::Cpu& c = bench.cpu();
  // Called once, before the loop, so that state builds up across the frames.
  reset(c);
  for (const Frame& f : frames()) {
    for (u32 p = 0; p < 4; ++p) pad(c, p, 0, 0);
    // Without this, the 8 that a D-pad frame leaves here would make the next frames end early and
    // skip what they are meant to cover.
    rt::write8(c, kViewer + 96, 0);
    // The first frame clears the model pointer, which would end every later frame at once.
    rt::write32(c, 0x804A2AA8, kModel);
    f.set(c);
    testing::expect_clean_check(bench, checked, f.name, kProc, {kProcGobj});
  }
}

// Both tests run once in mode 0 and once in mode 1.
INSTANTIATE_TEST_SUITE_P(FpModes, SecondViewerLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_toy_second_viewer_lockstep_test
