// The ordinary trophy viewer's per-frame proc in lockstep against guest code
// written from its blocks, run frame after frame so that each frame starts
// from what the last one left: the hold-off, browsing (the idle spin and its
// wrap, the trophy list, empty, single and small collections, every way
// through the trophy ring, the first-unlock mark), the exit command, odd
// states, the opening and closing transitions, free viewing (the display
// toggle, the way home by B and by the idle limit, D-pad and stick pans,
// zooms and the distance limits, the orbit and its limits, a trophy step
// from free viewing) and the light sets and view reset of the frame end.
// Stick values reach the thresholds and the dead band's edges, NaN, -NaN,
// the infinities and both zeros, under two sets of game data (one whose
// reference value is -0, one whose reference value is not zero) and in both
// floating-point modes. The stand-ins log every call with the registers the
// proc keeps (r22 to r31, f28 to f31, both halves) and, where the proc
// names them, its scratch floats, so a register the port gets wrong shows
// even when no store does.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_first_viewer_frames_lockstep();

namespace korv::game::ty_toy_first_viewer_frames_lockstep {
namespace {

namespace rk = rt::return_kind;

// kPads is the first of four pad records of 68 bytes. The script writes the held word at +0, the
// newly pressed word at +8 and four stick singles from +32.
constexpr u32 kProc = 0x80309404, kPads = 0x804C20BC;
constexpr u32 kGObj = 0x80B00000, kCamera = 0x80B00100, kViewer = 0x80B00200;
constexpr u32 kCameraGObjs[3] = {0x80B00300, 0x80B00340, 0x80B00380};
constexpr u32 kScene = 0x80B00400, kFlagged = 0x80B00480, kDisplay0 = 0x80B00500, kDisplay1 = 0x80B00580;
constexpr u32 kLights = 0x80B00700, kRing = 0x80B00800, kIds = 0x80B00A00, kSavedCount = 0x80B00B00;
constexpr u32 kMarker = 0x80B00B80, kSavedStates = 0x80B00C00, kFiles = 0x80B01000, kAnswers = 0x80B02000;
// What the camera stand-ins answer: the eye's distance, the view volume, the interest point.
constexpr u32 kCameraAnswers = 0x80B02100;
// The first 0x100 bytes hold only the call count; entries follow as a ring. Call 130 lands in slot
// 130 % 128 = 2, at kLog + 0x300. The count runs on from frame to frame until scene() clears it,
// so old entries are overwritten in turn.
constexpr u32 kLog = 0x80B10000, kLogEntries = 128, kLogEntry = 0x100;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN(), kInf = std::numeric_limits<f32>::infinity();

void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }
f32 get_f32(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }

// Callees of the proc, each with a tag for the log.
enum Tag : u32 {
  kEye = 1, kEyeDistance, kPort, kOrbit, kMenuCommand, kSound, kRemoveProc, kRelease, kDestroy, kLeaveMenu,
  kList, kOnePlayer, kMode, kCount, kFlags, kTop, kBottom, kRight, kLeft, kTransition, kInterest, kMarkerFlag,
  kArchiveRelease, kLoad, kFileRecord, kResetView, kModel, kTexts, kJoint, kLightSet, kSetModel, kJointPair,
  kViewJoints,
};

void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  for (u32 n : {0u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) c.regs.gpr[n] = 0xDEAD0000 + n;
}

// Stores both halves as raw 64-bit patterns, 16 bytes in total, so that the sign of a zero or a
// NaN survives into the log.
void write_fpr(rt::Cpu& c, u32 at, u32 n) {
  rt::write64(c, at, std::bit_cast<u64>(c.regs.fpr[n].ps0));
  rt::write64(c, at + 8, std::bit_cast<u64>(c.regs.fpr[n].ps1));
}

// The integer arguments a callee takes (r3 on); the other volatile
// registers hold whatever the proc's steps left, which they do not fix.
u32 int_arguments(Tag tag) {
  // A tag not listed here logs r3 alone. Four is the most an entry can take: the arguments start
  // at +8 and the CR word sits at +24.
  switch (tag) {
    case kEye: case kEyeDistance: case kInterest: case kJoint: case kJointPair: return 2;
    case kLoad: return 4;
    case kMenuCommand: case kLeaveMenu: case kList: case kOnePlayer: case kMode: case kCount: case kFlags: return 0;
    default: return 1;
  }
}

// One log entry: the tag, LR, the integer arguments, CR bit 6, r22 to r31,
// f28 to f31; f1 and f2 where they are arguments, and the stick groups' f0,
// f1, f2 and f27.
void log_call(rt::Cpu& c, Tag tag) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog, n + 1);
  // An entry uses 200 of its 256 bytes: the kept integer registers from +32, f28 to f31 from +72,
  // and the optional floats from +136 to +199. Fields a call does not fill keep what an earlier
  // entry left in that slot.
  const u32 at = kLog + kLogEntry * (1 + n % kLogEntries);
  rt::write32(c, at, tag);
  rt::write32(c, at + 4, c.regs.lr);
  for (u32 i = 0; i < int_arguments(tag); ++i) rt::write32(c, at + 8 + 4 * i, c.regs.gpr[3 + i]);
  // This mask is bit 6 counted from the top. The PowerPC System V convention uses that bit to tell
  // a variadic callee whether float registers carry arguments.
  rt::write32(c, at + 24, c.regs.cr & 0x02000000);
  for (u32 i = 0; i < 10; ++i) rt::write32(c, at + 32 + 4 * i, c.regs.gpr[22 + i]);
  for (u32 i = 0; i < 4; ++i) write_fpr(c, at + 72 + 16 * i, 28 + i);
  // LR is the address after the call, hence the open lower and closed upper bound: a call at
  // 0x8030952C returns to 0x80309530 and counts, and the last one that counts is at 0x803098E0.
  // Calls with the same tag from other places skip the scratch floats.
  const bool stick_group = tag == kPort && c.regs.lr > 0x8030952C && c.regs.lr <= 0x803098E4;
  if (tag == kOrbit || stick_group) {
    write_fpr(c, at + 136, 1);
    write_fpr(c, at + 152, 2);
  }
  if (stick_group) {
    write_fpr(c, at + 168, 0);
    write_fpr(c, at + 184, 27);
  }
}

// Logging must come first, since spoil overwrites r4, r5, f1 and f2, which log_call reads as
// arguments.
template <Tag tag>
void logged(rt::Cpu& c) {
  log_call(c, tag);
  spoil(c);
}

// Returns a word of kAnswers by slot: slot 2, for instance, is read from kAnswers + 8. Slot 0 is
// the exit command, 1 and 2 are set by modes(), and 3 and 4 hold the addresses of the saved count
// and the saved states.
template <Tag tag, u32 slot>
void answer(rt::Cpu& c) {
  log_call(c, tag);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * slot);
}

// The second half of f1 gets the negated value, so code that takes the wrong half, or copies one
// half over the other, gives a different result. f1 is set last because spoil overwrites it.
template <Tag tag, u32 slot>
void float_answer(rt::Cpu& c) {
  log_call(c, tag);
  spoil(c);
  const f64 v = get_f32(c, kCameraAnswers + 4 * slot);
  c.regs.fpr[1] = {v, -v};
}

void controlling_port(rt::Cpu& c) {
  log_call(c, kPort);
  rt::write8(c, 0x804D6598, u8(c.regs.gpr[3]));
  spoil(c);
}

// Writes a vector of the camera answers at r4.
template <Tag tag, u32 slot>
void vector_at_r4(rt::Cpu& c) {
  log_call(c, tag);
  // The target address has to be taken before spoil overwrites r4. The three words are copied as
  // bits, without passing through a float.
  const u32 to = c.regs.gpr[4];
  for (u32 i = 0; i < 3; ++i) rt::write32(c, to + 4 * i, rt::read32(c, kCameraAnswers + 4 * (slot + i)));
  spoil(c);
}

// The eye's distance from the point at r3 (the eye the proc fetched): the
// point's x plus the answer, so the vector handed over shows in f31.
void eye_distance(rt::Cpu& c) {
  log_call(c, kEyeDistance);
  // The sum passes through single-precision bits, so f1 holds a value a single can represent. With
  // the scene's eye x of 3.0 and an answer of 27.25 it is 30.25, and the second half is 60.5.
  const f64 v = ppc::single_to_double(
      ppc::stfs_bits(get_f32(c, c.regs.gpr[3]) + get_f32(c, kCameraAnswers)));
  spoil(c);
  c.regs.fpr[1] = {v, 2 * v};
}

// The camera transition: a frame count in +92; the second frame of a
// transition ends it the way the real one does.
void transition(rt::Cpu& c) {
  // Needs two calls per transition: the first raises +92 from 0 to 1 and changes nothing else, the
  // second reaches 2 and ends it. State 1 (opening) becomes 2 (free viewing) and state 3 (closing)
  // becomes 0 (browsing). Both ends clear the count for the next transition and set a new hold-off
  // of 4.
  log_call(c, kTransition);
  const u8 state = rt::read8(c, kViewer + 97);
  const u32 frames = rt::read32(c, kViewer + 92) + 1;
  rt::write32(c, kViewer + 92, frames);
  if (frames >= 2 && state == 1) {
    rt::write8(c, kViewer + 97, 2);
    rt::write32(c, kViewer + 92, 0);
    rt::write8(c, kViewer + 96, 4);
    const u32 flag = rt::read32(c, 0x804D6E58) ? 9 : 8;
    // Walks the display chain through the links at +4 and writes 9 to each display's +64 if the
    // toggle is on, else 8. An empty chain, which the script sets up once, ends the loop at once.
    for (u32 d = rt::read32(c, kFlagged + 40); d; d = rt::read32(c, d + 4)) rt::write32(c, d + 64, flag);
  } else if (frames >= 2 && state == 3) {
    rt::write8(c, kViewer + 97, 0);
    rt::write32(c, kViewer + 92, 0);
    rt::write32(c, kViewer + 88, 2398);
    rt::write8(c, kViewer + 96, 4);
  }
  spoil(c);
}

void marker_flag(rt::Cpu& c) {
  log_call(c, kMarkerFlag);
  // Goes through the record pointer in guest memory and keeps only the low byte, as the callee it
  // stands for does with 0x1FF, which it stores as 0xFF.
  rt::write8(c, rt::read32(c, 0x804D6E6C) + 4, u8(c.regs.gpr[3]));
  spoil(c);
}

void reset_view(rt::Cpu& c) {
  log_call(c, kResetView);
  // Leaves a fixed pose whatever the game data: pitch at +24, yaw at +28, distance at +32, a spin
  // speed of 0 at +36 and an idle counter of 0. Steps the proc takes later in the frame start from
  // these numbers.
  rt::write32(c, kViewer + 88, 0);
  set_f32(c, kViewer + 24, 1.5f);
  set_f32(c, kViewer + 28, 0.25f);
  set_f32(c, kViewer + 32, 38.0f);
  set_f32(c, kViewer + 36, 0.0f);
  spoil(c);
}

void file_record(rt::Cpu& c) {
  log_call(c, kFileRecord);
  const u32 id = c.regs.gpr[3];
  spoil(c);
  // Folds the id onto the four records the test fills. Only the low two bits count, so id 0x80F1
  // gives record 1 whether or not it was sign-extended.
  c.regs.gpr[3] = kFiles + 84 * (id & 3);
}

void load_symbols(rt::Cpu& c) {
  log_call(c, kLoad);
  // r4 and r5 are read before spoil destroys them. The returned archive carries the low half of
  // the file address, so a file at 0x80E00054 gives 0x81200054 and a wrong file shows in the node.
  const u32 slot = c.regs.gpr[4], file = c.regs.gpr[3], root = c.regs.gpr[5];
  rt::write32(c, slot, root + 0x100);
  spoil(c);
  c.regs.gpr[3] = 0x81200000 + (file & 0xFFFF);
}

// The model build loads the node's archive when it has none.
void build_model(rt::Cpu& c) {
  log_call(c, kModel);
  const u32 node = c.regs.gpr[3];
  // The prefix of a node's archive word tells who set it: 0x80D0 the script, 0x8120 the symbol
  // load, 0x8130 this build. An archive already present is kept.
  if (!rt::read32(c, node + 20)) rt::write32(c, node + 20, 0x81300000 + rt::read16(c, node + 16));
  spoil(c);
  c.regs.gpr[3] = 0x80C00000;
}

// Game data: the reference value Z is -0 in the first set, so a folded +0
// shows in every store of it, and not zero in the second.
struct GameData {
  const char* what;
  std::vector<std::pair<u32, f32>> singles;
};

const GameData kGameData[] = {
    {"game data with Z = -0",
     {{0x804DDCD8, -0.0f},    {0x804DDCDC, 0.25f},    {0x804DDCE0, 1.0f},      {0x804DDCF4, 38.0f},
      {0x804DDD00, 0.6f},     {0x804DDD1C, 0.275f},   {0x804DDD54, 10.0f},     {0x804DDD98, -0.275f},
      {0x804DDD9C, 0.725f},   {0x804DDDA0, 2400.0f},  {0x804DDDA4, 0.0015f},   {0x804DDDA8, 0.0f},
      {0x804DDDAC, 6.2831855f}, {0x804DDDB0, 3.0f},   {0x804DDDB4, 3.5f},      {0x804DDDB8, -0.02f},
      {0x804DDDBC, 0.02f},    {0x804DDDC0, 0.01f},    {0x804DDDC4, -0.0125f},  {0x804DDDC8, 12.0f},
      {0x804DDDCC, 60.0f},    {0x804DDDD0, 0.05f},    {0x804DDDD4, -20.0f},    {0x804DDDD8, 80.0f}}},
    {"game data with Z = 0.0625",
     {{0x804DDCD8, 0.0625f},  {0x804DDCDC, 0.3f},     {0x804DDCE0, 1.25f},     {0x804DDCF4, 30.5f},
      {0x804DDD00, 0.4375f},  {0x804DDD1C, 0.3125f},  {0x804DDD54, 7.0f},      {0x804DDD98, -0.2f},
      {0x804DDD9C, 0.6875f},  {0x804DDDA0, 2399.5f},  {0x804DDDA4, 0.375f},    {0x804DDDA8, -3.25f},
      {0x804DDDAC, 6.5f},     {0x804DDDB0, 2.5f},     {0x804DDDB4, -1.75f},    {0x804DDDB8, -0.03f},
      {0x804DDDBC, 0.045f},   {0x804DDDC0, 0.015f},   {0x804DDDC4, -0.0175f},  {0x804DDDC8, 9.5f},
      {0x804DDDCC, 45.0f},    {0x804DDDD0, 0.0703125f}, {0x804DDDD4, -15.0f},  {0x804DDDD8, 70.0f}}},
    // Constants that keep the dead zone exact, limits that keep any
    // distance, so one dropped rounding inside a sum or a product shows.
    {"game data with exact dead-zone steps",
     {{0x804DDCD8, 0.0f},     {0x804DDCDC, 0.2f},     {0x804DDCE0, 0.5f},      {0x804DDCF4, 38.0f},
      {0x804DDD00, 0.6f},     {0x804DDD1C, 0.25f},    {0x804DDD54, 3.0f},      {0x804DDD98, -0.25f},
      {0x804DDD9C, 0.5f},     {0x804DDDA0, 2400.0f},  {0x804DDDA4, 0.1f},      {0x804DDDA8, -3.1415927f},
      {0x804DDDAC, 3.1415927f}, {0x804DDDB0, 4.0f},   {0x804DDDB4, 0.7f},      {0x804DDDB8, -0.0123f},
      {0x804DDDBC, 0.0321f},  {0x804DDDC0, 0.0107f},  {0x804DDDC4, -0.0093f},  {0x804DDDC8, -100.0f},
      {0x804DDDCC, 100.0f},   {0x804DDDD0, 0.033f},   {0x804DDDD4, -30.0f},    {0x804DDDD8, 30.0f}}},
};

// Must run again at the start of each pass, because the script overwrites the threshold at
// 0x804DDD00 along the way.
void game_data(rt::Cpu& c, const GameData& d) {
  for (const auto& [a, v] : d.singles) set_f32(c, a, v);
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  rt::write64(c, 0x804DDDE0, 0x4330000000000000ull);
  // Six different values, with the second three negative, so that a swapped component or vector
  // shows.
  const f32 home[6] = {1.0f, 2.0f, 3.0f, -4.0f, -5.0f, -6.0f};
  for (u32 i = 0; i < 6; ++i) set_f32(c, 0x803B88E0 + 4 * i, home[i]);
}

// The scene as the set-up leaves it: browsing, held off for four frames, six
// trophies owned (one id above 0x8000), the ring of 13 nodes with its window
// at nodes 0, 1, 2, the first-unlock mark on some trophies.
void scene(rt::Cpu& c) {
  rt::write32(c, kGObj + 40, kCamera);
  rt::write32(c, 0x804D6E68, kViewer);
  rt::write32(c, 0x804D6ED8, kScene);
  rt::write32(c, 0x804D6ED4, kLights);
  rt::write32(c, 0x804D6EE0, kRing);
  rt::write32(c, 0x804D6EDC, kIds);
  rt::write32(c, 0x804D6E6C, kMarker);
  rt::write32(c, 0x804D6E58, 0);
  rt::write32(c, 0x804D7838, 0x80B03000);
  rt::write8(c, 0x804A2850, 0);
  // Clears 100 bytes, which takes in the hold-off at +96 and the state at +97, so the viewer
  // starts in state 0. The fields set further down have to come after this.
  for (u32 i = 0; i < 100; i += 4) rt::write32(c, kViewer + i, 0);
  for (u32 i = 0; i < 3; ++i) {
    // The three camera objects go to viewer offsets 0, 4 and 12; the word at +8 stays 0.
    rt::write32(c, kViewer + (i == 2 ? 12 : 4 * i), kCameraGObjs[i]);
    rt::write32(c, kCameraGObjs[i] + 32, 0xDEADBEEF);
    rt::write32(c, kCameraGObjs[i] + 36, 0xCAFEF00D);
  }
  set_f32(c, kViewer + 24, 5.0f);
  set_f32(c, kViewer + 28, 3.0f);
  set_f32(c, kViewer + 32, 30.0f);
  set_f32(c, kViewer + 36, 0.002f);
  rt::write32(c, kViewer + 88, 2398);
  rt::write8(c, kViewer + 96, 4);
  rt::write32(c, kScene + 12, kFlagged);
  rt::write32(c, kFlagged + 40, kDisplay0);
  rt::write32(c, kDisplay0 + 4, kDisplay1);
  rt::write32(c, kDisplay1 + 4, 0);
  // 0x77 and 0x66 are neither 8 nor 9, the two flags a transition writes, so a display that was
  // never reached can be told from one that was.
  rt::write32(c, kDisplay0 + 64, 0x77);
  rt::write32(c, kDisplay1 + 64, 0x66);
  rt::write32(c, kScene + 48, 0x80B00600);
  rt::write32(c, kLights + 16, 2);
  for (u32 n = 0; n < 13; ++n) {
    const u32 node = kRing + 24 * n;
    // Node links are previous at +0 and next at +4. Adding 12 rather than subtracting 1 keeps the
    // unsigned index from wrapping: node 0 gets (0 + 12) % 13 = 12.
    rt::write32(c, node + 0, kRing + 24 * ((n + 12) % 13));
    rt::write32(c, node + 4, kRing + 24 * ((n + 1) % 13));
    rt::write32(c, node + 20, n < 3 ? 0x80D00000 + n : 0);
    rt::write16(c, node + 16, u16(0x8100 + n));
  }
  // The 13 nodes of 24 bytes end at 312, where the window pointers begin. They are not in ring
  // order: +312 is node 0, +316 is node 2 and +320 is node 1.
  rt::write32(c, kRing + 312, kRing);
  rt::write32(c, kRing + 316, kRing + 48);
  rt::write32(c, kRing + 320, kRing + 24);
  rt::write16(c, kRing + 340, 1);
  const u16 ids[6] = {7, 0x80F1, 12, 33, 250, 3};
  for (u32 i = 0; i < 6; ++i) rt::write16(c, kIds + 2 * i, ids[i]);
  for (u32 id = 0; id < 293; ++id) {
    // Each id has different words in the two arrays, so reading the wrong one shows: id 7 has
    // 0x8008 here and 0xC009 in the other, id 12 has 0x000D and 0x400E.
    rt::write16(c, kSavedStates + 2 * id, u16((id % 3 ? 0x8001 : 0x0001) + id));
    rt::write16(c, 0x804A2856 + 2 * id, u16((id % 2 ? 0xC002 : 0x4002) + id));
  }
  // The negative id reads its halfword below the arrays.
  rt::write16(c, kSavedStates - 2 * 0x7F0F, 0x8123);
  // As a signed halfword 0x80F1 is -0x7F0F, so its entry lies 0xFE1E bytes below the array start,
  // here at 0x80492A38. An id taken as unsigned would read 0x101E2 bytes above it instead.
  rt::write16(c, 0x804A2856 - 2 * 0x7F0F, 0x0456);
  rt::write16(c, kSavedCount, 6);
  rt::write16(c, 0x804A2AA4, 6);
  for (u32 i = 0; i < 20; ++i) rt::write8(c, 0x804A2AA8 + i, u8(0x90 + i));
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kAnswers + 4 * i, 0);
  // By slot: 0 is added to the eye's x for the distance, 1 to 4 are top, bottom, right and left, 5
  // to 7 the interest point, 8 to 10 the eye. The values differ from one another so that mixed-up
  // answers show.
  const f32 camera[] = {27.25f, 7.5f, -7.5f, 10.25f, -10.25f, 0.5f, 11.0f, -1.5f, 3.0f, 4.5f, -20.0f};
  for (u32 i = 0; i < 11; ++i) set_f32(c, kCameraAnswers + 4 * i, camera[i]);
  rt::write8(c, 0x804D6598, 0xEE);
  rt::write32(c, kLog, 0);
}

// The script uses 0 for browsing, 1 for opening, 2 for free viewing and 3 for closing. Other
// values, such as 4, 5 and 0x80, are there to end the frame at the gate.
void state(rt::Cpu& c, u8 s) { rt::write8(c, kViewer + 97, s); }
void hold_off(rt::Cpu& c, u8 n) { rt::write8(c, kViewer + 96, n); }
void held(rt::Cpu& c, u32 port, u32 word) { rt::write32(c, kPads + 68 * port, word); }
// Button bits as the script uses them: 0x0100 A, 0x0200 B, 0x0400 X, 0x0800 Y, 0x1000 Start,
// 0x0010 Z, 0x0020 R, 0x0040 L, and the low four bits for the D-pad.
void pressed(rt::Cpu& c, u32 port, u32 word) { rt::write32(c, kPads + 68 * port + 8, word); }
// Axes 0 and 1 are the main stick's x and y, 2 and 3 the second stick's. Port 3, axis 3 is thus at
// 68 * 3 + 32 + 12 = 248 from kPads.
void stick(rt::Cpu& c, u32 port, u32 axis, f32 v) { set_f32(c, kPads + 68 * port + 32 + 4 * axis, v); }
void count(rt::Cpu& c, u16 n) {
  // Both places the count can come from get the same number, so the list length does not depend on
  // the mode answers. It stays until a later frame sets it again.
  rt::write16(c, kSavedCount, n);
  rt::write16(c, 0x804A2AA4, n);
}

// A browsing frame at list position i.
void browse(rt::Cpu& c, u16 i) {
  state(c, 0);
  hold_off(c, 0);
  rt::write16(c, kRing + 340, i);
}
void modes(rt::Cpu& c, u32 one_player, u32 mode) {
  // These answers persist. Only the exit command is cleared between frames, so a mode set here
  // also applies to the following frames that do not call this.
  rt::write32(c, kAnswers + 4, one_player);
  rt::write32(c, kAnswers + 8, mode);
}
void archives(rt::Cpu& c, bool loaded) {
  for (u32 n = 0; n < 13; ++n) rt::write32(c, kRing + 24 * n + 20, loaded ? 0x80D00000 + n : 0);
}

struct Frame {
  std::string what;
  std::function<void(rt::Cpu&)> input;
};

// Inputs frame by frame; the pads are cleared before each.
std::vector<Frame> frames() {
  // The frames form one chain: many rely on the state, hold-off, counters, list position or
  // threshold left by the one before. Inserting, removing or moving a frame can change what the
  // later ones exercise.
  std::vector<Frame> f = {
      {"held off (4) with every stick deflected",
       [](rt::Cpu& c) {
         // Ranges from 0.9 at port 0, axis 0 down to about -0.3 at port 3, axis 3, so the ports
         // and axes carry different values.
         for (u32 p = 0; p < 4; ++p)
           for (u32 a = 0; a < 4; ++a) stick(c, p, a, 0.9f - 0.3f * f32(p) - 0.1f * f32(a));
         pressed(c, 0, 0x1010);
       }},
      {"held off 0x80", [](rt::Cpu& c) { hold_off(c, 0x80); }},
      {"held off 1, the exit command is not tested",
       [](rt::Cpu& c) {
         hold_off(c, 1);
         rt::write32(c, kAnswers, 1);
       }},
      {"browsing idle, counter 2398", [](rt::Cpu&) {}},
      {"browsing idle, counter 2399, sticks at the threshold",
       [](rt::Cpu& c) {
         // The index serves as both port and axis, so each port deflects one axis of its own. Port
         // 3 then also gets axis 0 at -0.25.
         for (u32 a = 0; a < 4; ++a) stick(c, a, a, 0.25f);
         stick(c, 3, 0, -0.25f);
       }},
      {"browsing idle at the threshold", [](rt::Cpu&) {}},
      {"browsing spin wraps the yaw above the period",
       [](rt::Cpu& c) {
         // Yaw and speed add up to 7.2825, above the period in each data set, the largest being
         // 6.5.
         set_f32(c, kViewer + 36, 0.9995f);
         set_f32(c, kViewer + 28, 6.2830f);
       }},
      {"browsing spin below the low bound",
       [](rt::Cpu& c) {
         // Below the low bound only in the first data set, where 0x804DDDA8 is 0; the other two
         // have -3.25 and about -3.14.
         set_f32(c, kViewer + 28, -0.75f);
         set_f32(c, kViewer + 36, 0.0005f);
       }},
      {"browsing spin, the yaw at the low bound and a NaN speed",
       [](rt::Cpu& c) {
         // The old speed is subtracted so that adding it would bring the yaw back to the bound. It
         // must be read before the next line replaces it with NaN, or the yaw would be NaN as
         // well.
         set_f32(c, kViewer + 28, get_f32(c, 0x804DDDA8) - get_f32(c, kViewer + 36));
         set_f32(c, kViewer + 36, kNaN);
       }},
      {"browsing: second stick deflections that cancel after the dead zone",
       [](rt::Cpu& c) {
         stick(c, 1, 2, 0.5f);
         stick(c, 2, 3, -0.5f);
         set_f32(c, kViewer + 36, 0.01f);
       }},
      {"browsing: second stick x resets the counter, stops the spin, orbits",
       [](rt::Cpu& c) {
         stick(c, 1, 2, 0.6f);
         stick(c, 0, 3, -kInf);
       }},
      {"browsing: a D-pad press on port 1 resets the counter",
       [](rt::Cpu& c) {
         pressed(c, 1, 0x0004);
         pressed(c, 3, 0x0200);
         rt::write32(c, kViewer + 88, 2450);
       }},
      {"browsing: B on port 2 hidden by port 0's D-pad; main stick to the right steps",
       [](rt::Cpu& c) {
         pressed(c, 0, 0x0002);
         pressed(c, 2, 0x0200);
         stick(c, 1, 0, 0.25f);
         stick(c, 2, 0, 0.95f);
       }},
      {"held off after the step", [](rt::Cpu&) {}},
      {"browsing: main stick left in a one-player mode steps back",
       [](rt::Cpu& c) {
         browse(c, 2);
         modes(c, 1, 0);
         stick(c, 3, 0, -0.99f);
         pressed(c, 1, 0x0020);
       }},
      {"browsing: L in game mode 12 steps back from 1 to 0",
       [](rt::Cpu& c) {
         browse(c, 1);
         // The low byte of 0x10C is 12, while that of 0x10B in the next frames is 11. The bit
         // above it makes a comparison of the whole word with 12 fail.
         modes(c, 0, 0x10C);
         pressed(c, 2, 0x0040);
       }},
      {"browsing: L on port 1 with the saved count steps back from 0 to the last",
       [](rt::Cpu& c) {
         browse(c, 0);
         modes(c, 0, 0x10B);
         archives(c, true);
         pressed(c, 1, 0x0040);
       }},
      {"browsing: L from 1 to 0 with the saved count reloads a node with an archive",
       [](rt::Cpu& c) {
         browse(c, 1);
         archives(c, true);
         pressed(c, 0, 0x0041);
       }},
      {"browsing: R with the main stick left steps back; an infinite threshold",
       [](rt::Cpu& c) {
         browse(c, 3);
         archives(c, true);
         stick(c, 0, 0, -kInf);
         // The threshold is game data and is not restored between frames, so the infinity is still
         // in force in the next one.
         set_f32(c, 0x804DDD00, kInf);
         pressed(c, 3, 0x0020);
       }},
      {"browsing: the main stick inside an infinite threshold does not step",
       [](rt::Cpu& c) {
         browse(c, 2);
         stick(c, 0, 0, 0.9f);
       }},
      {"browsing: the main stick exactly at the threshold does not step",
       [](rt::Cpu& c) {
         browse(c, 2);
         stick(c, 0, 0, 0.9f);
         // The previous frame had the same 0.9 on the same port, so +48 still holds what the proc
         // made of it. Copying that gives a threshold equal to the value to the last bit, in
         // whichever data set is running. The two frames must stay next to each other.
         set_f32(c, 0x804DDD00, get_f32(c, kViewer + 48));
       }},
      {"browsing: R on port 1 steps on, archives released",
       [](rt::Cpu& c) {
         browse(c, 2);
         // Puts a usable threshold back in place of the copied one. It is 0.6 for the second data
         // set too, whose own value is 0.4375.
         set_f32(c, 0x804DDD00, 0.6f);
         archives(c, true);
         pressed(c, 1, 0x0020);
       }},
      {"browsing: R on port 2 steps from the last but one, archives released",
       [](rt::Cpu& c) {
         browse(c, 4);
         archives(c, true);
         pressed(c, 2, 0x0020);
       }},
      {"browsing: R on port 3 steps from the last to the first, node without an archive",
       [](rt::Cpu& c) {
         browse(c, 5);
         archives(c, false);
         pressed(c, 3, 0x0020);
       }},
      {"browsing: L and R in one frame step back",
       [](rt::Cpu& c) {
         browse(c, 3);
         modes(c, 1, 0);
         pressed(c, 0, 0x0060);
       }},
      {"browsing: main stick right with L steps back",
       [](rt::Cpu& c) {
         browse(c, 3);
         stick(c, 2, 0, 0.95f);
         pressed(c, 1, 0x0040);
       }},
      {"browsing: D-pad right with a NaN main stick does not step",
       [](rt::Cpu& c) {
         browse(c, 2);
         // Ports 0 to 2 get a NaN and port 3 one with the opposite sign, so a frame that picks the
         // wrong port's value differs in the sign bit.
         for (u32 p = 0; p < 4; ++p) stick(c, p, 0, p == 3 ? -kNaN : kNaN);
         pressed(c, 1, 0x0002);
       }},
      {"browsing: a stick past a negative threshold but no direction shows the trophy again",
       [](rt::Cpu& c) {
         browse(c, 2);
         stick(c, 2, 0, 0.0f);
         stick(c, 3, 0, -0.0f);
         // A magnitude of 0 is past -1, yet neither +0 nor -0 is to the left or the right. This
         // reaches the step code without a direction.
         set_f32(c, 0x804DDD00, -1.0f);
       }},
      {"browsing: a press on port 2 ignored for port 0's",
       [](rt::Cpu& c) {
         browse(c, 2);
         set_f32(c, 0x804DDD00, 0.6f);
         pressed(c, 0, 0x0008);
         pressed(c, 2, 0x0020);
       }},
      {"browsing: three trophies, next moves only the current node",
       [](rt::Cpu& c) {
         browse(c, 2);
         count(c, 3);
         pressed(c, 0, 0x0022);
       }},
      {"browsing: three trophies, previous by the stick",
       [](rt::Cpu& c) {
         browse(c, 0);
         stick(c, 1, 0, -0.95f);
       }},
      {"browsing: two trophies, L",
       [](rt::Cpu& c) {
         browse(c, 0);
         count(c, 2);
         pressed(c, 0, 0x0041);
       }},
      {"browsing: one trophy wipes a main stick deflection",
       [](rt::Cpu& c) {
         browse(c, 0);
         count(c, 1);
         stick(c, 0, 0, 0.4f);
         stick(c, 0, 1, -0.9f);
         pressed(c, 0, 0x0020);
       }},
      {"browsing: one trophy, main stick values that cancel stay",
       [](rt::Cpu& c) {
         stick(c, 0, 0, 0.5f);
         stick(c, 0, 1, -0.5f);
       }},
      {"browsing: a count of 0x8001 is negative to the switch: no step",
       [](rt::Cpu& c) {
         browse(c, 1);
         // Read as a signed halfword this is -32767, as an unsigned one 32769; only the signed
         // reading falls below the small counts.
         count(c, 0x8001);
         stick(c, 0, 0, 0.95f);
         pressed(c, 0, 0x0020);
       }},
      {"browsing: an empty collection ends the frame",
       [](rt::Cpu& c) {
         count(c, 0);
         pressed(c, 0, 0x1010);
         stick(c, 0, 2, 0.9f);
       }},
      {"browsing: Start at set 5 and Z in one frame",
       [](rt::Cpu& c) {
         browse(c, 1);
         count(c, 6);
         modes(c, 0, 0x10B);
         rt::write32(c, kLights + 16, 5);
         pressed(c, 2, 0x1010);
       }},
      {"browsing: Start at set 7 makes 8",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         rt::write32(c, kLights + 16, 7);
         pressed(c, 1, 0x1000);
       }},
      {"browsing: Start steps the set",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         rt::write32(c, kLights + 16, 3);
         pressed(c, 0, 0x1000);
       }},
      {"browsing: the exit command wins over A",
       [](rt::Cpu& c) {
         rt::write32(c, kAnswers, 1);
         pressed(c, 0, 0x0100);
       }},
      {"state 5 ends at the gate", [](rt::Cpu& c) { state(c, 5); }},
      {"state 0x80 ends at the gate",
       [](rt::Cpu& c) {
         state(c, 0x80);
         stick(c, 2, 1, -0.275f);
         stick(c, 2, 3, 0.275f);
       }},
      {"state 4 ends at the gate", [](rt::Cpu& c) { state(c, 4); }},
      {"browsing: B and A on one port: B opens the list",
       [](rt::Cpu& c) {
         state(c, 0);
         pressed(c, 1, 0x0300);
       }},
      {"browsing: A opens free viewing",
       [](rt::Cpu& c) {
         pressed(c, 3, 0x0100);
         // Slot 1 is the top of the view volume and slot 4, two lines down, its left edge. 1e-40
         // is a subnormal single. Both stay in force for the rest of the pass, since only scene()
         // restores them.
         set_f32(c, kCameraAnswers + 4, kNaN);
         set_f32(c, kCameraAnswers + 16, 1e-40f);
       }},
      {"opening transition", [](rt::Cpu& c) { stick(c, 0, 0, 0.9f); }},
      {"opening transition ends", [](rt::Cpu&) {}},
      {"free viewing held off", [](rt::Cpu& c) { pressed(c, 0, 0x0200); }},
      {"free viewing: A toggles to 1",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         pressed(c, 2, 0x0100);
       }},
      {"free viewing: A held, not newly pressed", [](rt::Cpu& c) { held(c, 2, 0x0100); }},
      {"free viewing: A on port 1 hidden by port 0's B, which starts the way home",
       [](rt::Cpu& c) {
         pressed(c, 0, 0x0200);
         pressed(c, 1, 0x0100);
         rt::write32(c, kViewer + 92, 7);
         set_f32(c, kCameraAnswers + 20, 2.5f);
       }},
      {"closing transition", [](rt::Cpu&) {}},
      {"closing transition ends", [](rt::Cpu&) {}},
      {"browsing: Y opens free viewing again",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         pressed(c, 0, 0x0800);
       }},
      {"opening transition with the toggle at 1", [](rt::Cpu&) {}},
      {"opening transition ends, flags 9", [](rt::Cpu&) {}},
      {"free viewing: A toggles to 0 over an empty display chain",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         // With no display to flag, the toggle has to change without touching a display. The next
         // frame puts the chain back.
         rt::write32(c, kFlagged + 40, 0);
         pressed(c, 0, 0x0100);
       }},
      {"free viewing idle 1", [](rt::Cpu& c) { rt::write32(c, kFlagged + 40, kDisplay0); }},
      {"free viewing idle 2: sticks that cancel", [](rt::Cpu& c) {
         stick(c, 1, 0, 0.5f);
         stick(c, 2, 1, -0.5f);
       }},
      {"free viewing idle 3", [](rt::Cpu&) {}},
      {"free viewing idle: the counter at the limit is not above it", [](rt::Cpu&) {}},
      {"free viewing: the idle limit starts the way home", [](rt::Cpu&) {}},
      {"closing transition after the idle limit", [](rt::Cpu&) {}},
      {"closing transition ends after the idle limit", [](rt::Cpu&) {}},
      {"browsing: X opens free viewing", [](rt::Cpu& c) {
         hold_off(c, 0);
         pressed(c, 1, 0x0400);
       }},
      {"opening", [](rt::Cpu&) {}},
      {"opening ends", [](rt::Cpu& c) { set_f32(c, kCameraAnswers, 41.5f); }},
      {"free viewing: an idle sum whose middle add rounds",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         stick(c, 0, 0, 0.75f);
         // One unit in the last place above 0.25, that is 0.25 + 2^-25. With the third set's dead
         // zone of 0.25 taken off, the sum is 0.5 + 2^-25 - 0.5. Rounding the middle add to single
         // drops the small term and gives 0; without that rounding 2^-25 remains and the frame no
         // longer counts as idle.
         stick(c, 0, 2, std::bit_cast<f32>(std::bit_cast<u32>(0.25f) + 1));
         stick(c, 0, 3, -0.75f);
       }},
      {"free viewing: the stick zooms from a distance of 0",
       [](rt::Cpu& c) {
         set_f32(c, kViewer + 32, 0.0f);
         stick(c, 1, 1, 0.77f);
       }},
      {"free viewing: the D-pad all held: right and down win",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         held(c, 1, 0x080F);
       }},
      {"free viewing: A with the stick pans over the D-pad",
       [](rt::Cpu& c) {
         held(c, 0, 0x0109);
         stick(c, 2, 0, -0.8f);
         stick(c, 3, 1, 0.9f);
       }},
      {"free viewing: A with the stick the other way",
       [](rt::Cpu& c) {
         held(c, 2, 0x0100);
         stick(c, 0, 0, 0.8f);
         stick(c, 0, 1, -0.9f);
       }},
      {"free viewing: A held, the stick at the dead band's edges",
       [](rt::Cpu& c) {
         held(c, 3, 0x0100);
         stick(c, 0, 0, -0.275f);
         stick(c, 0, 1, 0.275f);
         // 0.3 lies outside the first set's dead band edge of 0.275 but inside the second's of
         // 0.3125, so the two sets treat port 1 differently.
         stick(c, 1, 0, 0.3f);
       }},
      {"free viewing: A held, stick centred", [](rt::Cpu& c) { held(c, 3, 0x0100); }},
      {"free viewing: A held, an infinite stick pans by NaN",
       [](rt::Cpu& c) {
         held(c, 0, 0x0100);
         stick(c, 0, 0, kInf);
         stick(c, 1, 1, -kInf);
         set_f32(c, kCameraAnswers, 0.0f);
       }},
      {"free viewing: Y and X, Y zooms and is limited",
       [](rt::Cpu& c) {
         set_f32(c, kCameraAnswers, 27.25f);
         held(c, 0, 0x0C00);
         // Above the upper distance limit of the first two sets, 60 and 45, and within the third's
         // 100. The 11.0 two frames on likewise lies below the first set's lower limit of 12 but
         // above the second's 9.5.
         set_f32(c, kViewer + 32, 70.0f);
       }},
      {"free viewing: X on port 0 zooms",
       [](rt::Cpu& c) { held(c, 0, 0x0400); }},
      {"free viewing: X zooms below the lower limit",
       [](rt::Cpu& c) {
         held(c, 1, 0x0400);
         set_f32(c, kViewer + 32, 11.0f);
       }},
      {"free viewing: the main stick zooms; the second stick orbits past the limits",
       [](rt::Cpu& c) {
         stick(c, 1, 1, -0.7f);
         stick(c, 0, 2, 1.0f);
         stick(c, 0, 3, -1.0f);
         set_f32(c, kViewer + 24, 79.99f);
         set_f32(c, kViewer + 28, -0.01f);
         pressed(c, 0, 0x0800);
       }},
      {"free viewing: orbit below the lowest pitch, yaw two periods low",
       [](rt::Cpu& c) {
         stick(c, 2, 2, -1.0f);
         stick(c, 2, 3, 1.0f);
         set_f32(c, kViewer + 24, -19.99f);
         // One period of 6.2831855 added to -13 gives about -6.72, still below the first set's low
         // bound of 0. The frame therefore tells a single correction from a repeated one.
         set_f32(c, kViewer + 28, -13.0f);
       }},
      {"free viewing: a NaN distance passes the limits",
       [](rt::Cpu& c) {
         // Comparisons with NaN are false, so neither limit replaces it.
         set_f32(c, kViewer + 32, kNaN);
         held(c, 0, 0x0800);
       }},
      {"free viewing: a NaN second stick orbits to NaN",
       [](rt::Cpu& c) {
         // Replaces the NaN distance, which would otherwise carry into every later frame that uses
         // it. The frame after next does the same for the pitch and yaw.
         set_f32(c, kViewer + 32, 30.0f);
         stick(c, 3, 2, kNaN);
         stick(c, 3, 3, -0.0f);
       }},
      {"free viewing: the main stick right steps the trophy",
       [](rt::Cpu& c) {
         set_f32(c, kViewer + 24, 2.0f);
         set_f32(c, kViewer + 28, 1.0f);
         stick(c, 1, 0, 0.99f);
       }},
      {"free viewing held off after the step", [](rt::Cpu& c) { held(c, 0, 0x000F); }},
      {"free viewing: newly pressed X with R steps back, Y on a later port is not seen",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         pressed(c, 1, 0x0420);
         pressed(c, 2, 0x0800);
       }},
      {"free viewing: newly pressed Y alone does not step",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         pressed(c, 0, 0x0800);
       }},
      {"free viewing: R steps from a ring without archives",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         for (u32 n = 0; n < 13; ++n) rt::write32(c, kRing + 24 * n + 20, 0);
         pressed(c, 3, 0x0020);
       }},
      {"free viewing: L steps back",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         pressed(c, 0, 0x0040);
       }},
      {"free viewing: Start and Z",
       [](rt::Cpu& c) {
         hold_off(c, 0);
         pressed(c, 0, 0x1010);
       }},
      {"free viewing: the exit command",
       [](rt::Cpu& c) {
         rt::write32(c, kAnswers, 1);
         held(c, 0, 0x0800);
       }},
      {"free viewing: B on port 3 starts the way home",
       [](rt::Cpu& c) {
         pressed(c, 3, 0x0200);
         stick(c, 0, 2, 0.5f);
       }},
      {"closing", [](rt::Cpu&) {}},
      {"closing ends", [](rt::Cpu&) {}},
      {"browsing held off", [](rt::Cpu&) {}},
  };
  // Stick values over the groups and dead zones, frame by frame: each
  // frame's values land in all four axes of all four ports, shifted.
  static const f32 values[] = {0.0f,   -0.0f,  0.25f, -0.25f, 0.2500001f, 0.275f, -0.275f, 0.2750001f, -0.2749999f,
                        0.9f,   -1.0f,  1.0f,  kNaN,   -kNaN,      kInf,   -kInf,   1e-40f,     -0.6f,
                        0.6f,   0.0625f, 0.3125f, -0.2f, 0.3f,     -0.3f};
  // There are 24 values. The table is static because the lambdas run after this function has
  // returned; they capture only i and n, by value.
  const u32 n = sizeof values / sizeof values[0];
  for (u32 i = 0; i < n; ++i)
    f.push_back({"sticks " + std::to_string(i), [i, n](rt::Cpu& c) {
                   hold_off(c, 0);
                   // Cycles through browsing, free viewing and a state that stops at the gate, so
                   // a third of the values go to each.
                   state(c, u8(i % 3 == 0 ? 0 : i % 3 == 1 ? 2 : 5));
                   // Free viewing pans by one D-pad direction at a new eye
                   // distance each frame, or zooms from a distance of 0.
                   set_f32(c, kCameraAnswers, 17.0f + 1.37f * f32(i));
                   // True for i = 1, 7, 13 and 19, which are free-viewing frames, and holds bits
                   // 1, 2, 4 and 8 in turn. The zoom from 0 below falls on i = 4, 10, 16 and 22,
                   // also free viewing.
                   if (i % 6 == 1) held(c, i % 4, 1u << (i / 6 % 4));
                   if (i % 6 == 4) set_f32(c, kViewer + 32, 0.0f);
                   // Port 3 is given a table value in every frame, so over the 24 frames each of
                   // its axes runs through the whole table. The other ports get one only where i +
                   // p + a is a multiple of 3 and are centred otherwise, which leaves frames where
                   // a later port is the first one deflected.
                   for (u32 p = 0; p < 4; ++p)
                     for (u32 a = 0; a < 4; ++a)
                       stick(c, p, a, (p == 3 || (i + p + a) % 3 == 0) ? values[(i + 5 * p + 7 * a) % n] : 0.0f);
                 }});
  // The same values panned by the stick while A is held in free viewing.
  for (u32 i = 0; i < n; ++i)
    f.push_back({"stick pans " + std::to_string(i), [i, n](rt::Cpu& c) {
                   hold_off(c, 0);
                   state(c, 2);
                   set_f32(c, kCameraAnswers, 23.0f + 0.77f * f32(i));
                   // Every fifth frame also holds the whole D-pad, to set the stick pan against
                   // it. In frame 0, port 3 has values[9] = 0.9 on x and values[10] = -1.0 on y.
                   held(c, i % 4, 0x0100 | (i % 5 == 0 ? 0x000F : 0));
                   for (u32 p = 0; p < 4; ++p)
                     for (u32 a = 0; a < 2; ++a)
                       stick(c, p, a, (p == 3 || (i + p + a) % 2 == 0) ? values[(2 * i + 3 * p + a) % n] : 0.0f);
                 }});
  return f;
}

TEST(TyToyFirstViewerFramesLockstep, FrameAfterFrameThroughEveryPhaseInBothFpModes) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_first_viewer_frames_lockstep());
  bench.register_unit("vantor/ty/toy");
  const std::pair<u32, rt::HostFn> none_kind[] = {
      {0x80368784, vector_at_r4<kEye, 8>},
      {0x801677E8, controlling_port},
      {0x8030715C, logged<kOrbit>},
      {0x80024030, logged<kSound>},
      {0x8038FE24, logged<kRemoveProc>},
      {0x80310660, logged<kRelease>},
      {0x80390CD4, logged<kDestroy>},
      {0x8022F268, logged<kLeaveMenu>},
      {0x803147C4, logged<kList>},
      {0x80308F04, transition},
      {0x803686AC, vector_at_r4<kInterest, 5>},
      {0x803102C4, marker_flag},
      {0x80016EFC, logged<kArchiveRelease>},
      {0x80307828, reset_view},
      {0x803084A0, logged<kTexts>},
      {0x803083D8, logged<kJoint>},
      {0x80306D70, logged<kLightSet>},
      {0x803075E8, logged<kSetModel>},
      {0x80307F64, logged<kJointPair>},
      {0x80308DC8, logged<kViewJoints>},
  };
  for (const auto& [a, f] : none_kind) bench.register_port(a, f, rk::none);
  const std::pair<u32, rt::HostFn> word_kind[] = {
      {0x8022F218, answer<kMenuCommand, 0>}, {0x8016B498, answer<kOnePlayer, 1>}, {0x801A4310, answer<kMode, 2>},
      {0x8015CC90, answer<kCount, 3>},       {0x8015CC78, answer<kFlags, 4>},     {0x8030813C, file_record},
      {0x80016C64, load_symbols},            {0x803087F4, build_model},
  };
  for (const auto& [a, f] : word_kind) bench.register_port(a, f, rk::r3);
  const std::pair<u32, rt::HostFn> float_kind[] = {
      {0x80309338, eye_distance},          {0x80369C50, float_answer<kTop, 1>},  {0x80369D18, float_answer<kBottom, 2>},
      {0x80369EB8, float_answer<kRight, 3>}, {0x80369DE4, float_answer<kLeft, 4>},
  };
  for (const auto& [a, f] : float_kind) bench.register_port(a, f, rk::f1);
  rt::Cpu& c = bench.cpu();
  const std::vector<Frame> script = frames();
  // Counts the checks for the comparison at the end and also varies the register fill below.
  u64 runs = 0;
  for (const GameData& data : kGameData) {
    SCOPED_TRACE(data.what);
    for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
      SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
      ppc::set_fp_mode(mode);
      game_data(c, data);
      // Needed once per pass, since the previous pass left the scene wherever its last frame
      // ended. The two address answers follow it because scene() sets only slots 0 to 2.
      scene(c);
      rt::write32(c, kAnswers + 12, kSavedCount);
      rt::write32(c, kAnswers + 16, kSavedStates);
      for (u32 i = 0; i < 4 * 84; i += 4) rt::write32(c, kFiles + i, 0x80E00000 + i);
      for (const Frame& f : script) {
        for (u32 p = 0; p < 4; ++p)
          for (u32 w = 0; w < 68; w += 4) rt::write32(c, kPads + 68 * p + w, 0);
        // The exit command has to be withdrawn before the frame's input runs, or one frame that
        // sets it would make the later ones leave as well.
        rt::write32(c, kAnswers, 0);
        f.input(c);
        // The fill moves with the run number, so a register left over from the last frame does not
        // hold the value expected now. In the first run r22 is 0x5A5A0016 and f27 is 127.5 with
        // -227.25 in its second half.
        for (u32 r = 22; r <= 31; ++r) c.regs.gpr[r] = 0x5A5A0000 + r + u32(runs);
        for (u32 r = 27; r <= 31; ++r) c.regs.fpr[r] = {100.5 + r, -200.25 - r};
        c.regs.xer = 0;
        testing::expect_clean_check(bench, checked, f.what, kProc, {kGObj});
        ++runs;
      }
    }
  }
  // The mode outlives this test, so it is set back to console semantics for whatever runs next.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  // Fails if any frame was run without being checked, which a passing comparison alone would not
  // reveal.
  EXPECT_EQ(checked[kProc], runs);
}

}  // namespace
}  // namespace korv::game::ty_toy_first_viewer_frames_lockstep
