// The creation of a stage map object under the playback code, in lockstep
// with its guest code in both floating-point modes: a map object of the
// stage file with or without its camera object and its id list, an empty
// joint past the file's objects, the stage scale in the scale joint, the
// failures that return 0, and under the code (loaded twice for its site)
// the new record cleared before its fields are set.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_stage_object();

namespace korv::game::patched_stage_object {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x801C14D0, kSite = 0x801C154C;
constexpr u32 kGObj = 0x80470000, kCameraGObj = 0x80470100, kRecord = 0x80471000;
constexpr u32 kArchive = 0x80472000, kArchiveRoot = 0x80472100, kFile = 0x80473000, kFileRoot = 0x80473100;
constexpr u32 kMapObjects = 0x80474000, kIds = 0x80475000, kStageData = 0x80476000, kCallbacks = 0x80476100;
constexpr u32 kMapData = 0x80477000;
constexpr u32 kJoint = 0x80478000, kScaleJoint = 0x80478100, kEmptyJoint = 0x80478200, kCamera = 0x80478300;
constexpr u32 kAnswers = 0x80490000;  // an entity, a record, an empty joint (1 or 0)
constexpr u32 kLog = 0x80491000;      // see Logged; then the scale joint's descriptor words 0, 8, 9, 10
constexpr u32 kCode = 0x80700000;
// The byte fresh() fills the record with; where it is still found, nothing has written.
constexpr u8 kLeftOver = 0xAB;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Indexes of words in kLog. They are counts except kAttached, which holds the joint last attached
// to the map object. kLogged is 7, the number of these words and the index of the first of the
// four descriptor words after them.
enum Logged : u32 { kCreates, kFrees, kCleared, kAttached, kMarked, kProcs, kCameras, kLogged };
void bump(rt::Cpu& c, Logged n) { rt::write32(c, kLog + 4 * n, rt::read32(c, kLog + 4 * n) + 1); }
u32 answer(rt::Cpu& c, u32 n) { return rt::read32(c, kAnswers + 4 * n); }

void nothing(rt::Cpu&) {}
void create(rt::Cpu& c) {
  bump(c, kCreates);
  // Read after the bump, so the first call of a run sees 1 and answers the map object or none, and
  // a later call answers the camera object.
  const u32 n = rt::read32(c, kLog + 4 * kCreates);
  c.regs.gpr[3] = n == 1 ? (answer(c, 0) ? kGObj : 0) : kCameraGObj;
}
void alloc(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1) ? kRecord : 0; }
void memzero(rt::Cpu& c) {
  bump(c, kCleared);
  // Really clears, with the length from r4, so the record itself shows where the clearing ends.
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void user_data(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); }
void free_gobj(rt::Cpu& c) { bump(c, kFrees); }
void archive(rt::Cpu& c) { c.regs.gpr[3] = kArchive; }
void file(rt::Cpu& c) { c.regs.gpr[3] = kFile; }
void load_joint(rt::Cpu& c) {
  const u32 d = c.regs.gpr[3];
  // The null test comes first because a joint may be asked for without a descriptor. The mark is
  // the first word of the template that the constructor writes.
  if (d != 0 && rt::read32(c, d) == 0x7E0C0000) {  // the template's copy: the scale joint's
    // For k = 0 this reads word 0, and for k = 1, 2 and 3 words 8, 9 and 10, at the byte offsets
    // 32, 36 and 40.
    for (u32 k = 0; k < 4; ++k) rt::write32(c, kLog + 4 * (kLogged + k), rt::read32(c, d + 4 * (k == 0 ? 0 : 7 + k)));
    c.regs.gpr[3] = kScaleJoint;
  } else {
    c.regs.gpr[3] = kJoint;
  }
}
void empty_joint(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2) ? kEmptyJoint : 0; }
void camera(rt::Cpu& c) {
  bump(c, kCameras);
  c.regs.gpr[3] = kCamera;
}
void attach(rt::Cpu& c) {
  // Attachments to other objects, the camera's among them, are left out, so they cannot overwrite
  // the joint expected for the map object.
  if (c.regs.gpr[3] == kGObj) rt::write32(c, kLog + 4 * kAttached, c.regs.gpr[5]);
}
// Id 0 has no joint, while 7 gives 0x80479007 and 9 gives 0x80479009.
void marked_joint(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0 ? 0 : 0x80479000 + c.regs.gpr[4]; }
void mark(rt::Cpu& c) { bump(c, kMarked); }
void proc(rt::Cpu& c) { bump(c, kProcs); }

struct Case {
  const char* what;
  u32 index, count;
  u8 callback_flags;
  u32 camera_desc, ids;
  bool map_data, empty;
  // expected
  u32 attached, cameras, marks;
  f32 scale;
};

struct PatchedStageObject : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  const patched::PatchedFunction& row = patched_fixture::row("Ground_GetStageGObj");
  std::vector<u32> code;

  PatchedStageObject() {
    bench.load(guest_code_patched_stage_object());
    // Callees whose effects the test does not need; they do nothing and return nothing.
    const u32 quiet[] = {0x801C95C4, 0x801C34AC, 0x80371A04, 0x8039075C,
                         0x801C2BD4, 0x803421A4, 0x801C2BBC, 0x803456A8};
    for (const u32 a : quiet) bench.register_port(a, nothing, rt::return_kind::none);
    bench.register_port(0x803901F0, create, rt::return_kind::r3);
    bench.register_port(0x8037F1E4, alloc, rt::return_kind::r3);
    bench.register_port(0x8000C160, memzero, rt::return_kind::none);
    bench.register_port(0x80390B68, user_data, rt::return_kind::none);
    bench.register_port(0x80390228, free_gobj, rt::return_kind::none);
    bench.register_port(0x801C6324, archive, rt::return_kind::r3);
    bench.register_port(0x801C6330, file, rt::return_kind::r3);
    bench.register_port(0x80370E44, load_joint, rt::return_kind::r3);
    bench.register_port(0x8037210C, empty_joint, rt::return_kind::r3);
    bench.register_port(0x80013B14, camera, rt::return_kind::r3);
    bench.register_port(0x80390A70, attach, rt::return_kind::none);
    bench.register_port(0x801C3FA4, marked_joint, rt::return_kind::r3);
    bench.register_port(0x8000F9F8, mark, rt::return_kind::none);
    bench.register_port(0x8038FD54, proc, rt::return_kind::none);
    bench.register_port(row.guest_address, row.host, rt::return_kind::r3);
    // The count of map objects is read through this root, at 0xC, and the objects themselves
    // through the file's root, at 8.
    rt::write32(c, kArchive + 4, kArchiveRoot);
    rt::write32(c, kFile + 4, kFileRoot);
    rt::write32(c, kFileRoot + 8, kMapObjects);
    // The 5 stored here selects the pointer written below at index 5 of the table, which leads to
    // kStageData and from there to the callbacks.
    rt::write32(c, 0x8049E6C8 + 0x88, 5);
    rt::write32(c, 0x803DFEDC + 4 * 5, kStageData);
    rt::write32(c, kStageData + 4, kCallbacks);
    // The scale expected when the map data pointer is set; with a null pointer the cases expect
    // 1.0.
    rt::write32(c, kMapData, bits(1.5f));
    rt::write32(c, 0x804DACC4, bits(1.0f));
    // Every word differs, and the first one is the mark by which load_joint knows the scale
    // joint's descriptor.
    for (u32 k = 0; k < 16; ++k) rt::write32(c, 0x803B7E0C + 4 * k, 0x7E0C0000 + k);
    // The 0 in the middle is an id without a joint, so a list of three gives two marks.
    const u16 ids[] = {7, 0, 9};
    for (u32 k = 0; k < 3; ++k) rt::write16(c, kIds + 2 * k, ids[k]);
    code = patched_fixture::site_code(guest_code_patched_stage_object(), "clear_ground", row, 1);
    bench.add_inline_code(kCode, kCode + 4 * 8);
  }

  void place(bool patched) {
    if (patched)
      patched_fixture::place_code(c, kSite, code, kCode);
    else
      rt::write32(c, kSite, 0x281A0000);
  }
  // Each argument is 1 to let that creation succeed or 0 to make it answer null.
  void fresh(u32 gobj, u32 record, u32 empty) {
    rt::write32(c, kAnswers, gobj);
    rt::write32(c, kAnswers + 4, record);
    rt::write32(c, kAnswers + 8, empty);
    // Fills 0x210 bytes, more than the code clears, so that clearing too far would show as well.
    for (u32 i = 0; i < 0x210; i += 4) rt::write32(c, kRecord + i, 0xABABABAB);
    for (u32 n = 0; n < kLogged + 4; ++n) rt::write32(c, kLog + 4 * n, 0);
    // Gives each saved register its own pattern, 0x17171717 in r23 up to 0x1F1F1F1F in r31, so a
    // swapped pair shows too.
    for (u32 n = 23; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
  }
};

TEST_F(PatchedStageObject, TheObjectAndItsRecord) {
  // An index has its object in the file only if it is at least 0 and below the count, so 4 of 4 is
  // already past the end and 0xFFFFFFFF is taken as -1. A camera needs both the 0x20 flag and a
  // descriptor; 0xDF has every bit but that flag.
  const Case cases[] = {
      {"a file object with its camera", 2, 4, 0x20, 0x80479F00, 0, true, true, kScaleJoint, 1, 0, 1.5f},
      {"no camera flag", 2, 4, 0xDF, 0x80479F00, 0, true, true, kScaleJoint, 0, 0, 1.5f},
      {"no camera descriptor", 2, 4, 0x20, 0, 0, true, true, kScaleJoint, 0, 0, 1.5f},
      {"an id list, one without its joint", 0, 1, 0, 0, 3, false, true, kScaleJoint, 0, 2, 1.0f},
      {"past the file's objects", 4, 4, 0x20, 0x80479F00, 3, true, true, kScaleJoint, 0, 0, 1.5f},
      {"no empty joint either", 7, 4, 0, 0, 0, false, false, kScaleJoint, 0, 0, 1.0f},
      {"a negative index", 0xFFFFFFFF, 4, 0x20, 0x80479F00, 3, true, true, kScaleJoint, 0, 0, 1.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      place(patched);
      fresh(1, 1, k.empty);
      rt::write32(c, kArchiveRoot + 0xC, k.count);
      rt::write32(c, 0x8049E6C8 + 0x6B0, k.map_data ? kMapData : 0);
      // The signed test keeps 0xFFFFFFFF from writing below the tables. Index 4 of 4 is filled in
      // all the same, with a camera and three ids, so a bounds check that let it through would
      // show up in the counts.
      if (i32(k.index) >= 0 && k.index < 8) {
        rt::write8(c, kCallbacks + 20 * k.index + 16, k.callback_flags);
        rt::write32(c, kMapObjects + 52 * k.index, 0x80479E00);
        rt::write32(c, kMapObjects + 52 * k.index + 0x10, k.camera_desc);
        rt::write32(c, kMapObjects + 52 * k.index + 0x2C, kIds);
        rt::write32(c, kMapObjects + 52 * k.index + 0x30, k.ids);
      }
      EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kEntry, {k.index}), kGObj);
      // The PowerPC calling convention has the callee restore these registers.
      for (u32 n = 23; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n);
      EXPECT_EQ(rt::read32(c, kLog + 4 * kCleared), patched ? 1u : 0u);
      EXPECT_EQ(rt::read32(c, kLog + 4 * kAttached), k.attached);
      EXPECT_EQ(rt::read32(c, kLog + 4 * kCameras), k.cameras);
      EXPECT_EQ(rt::read32(c, kLog + 4 * kMarked), k.marks);
      EXPECT_EQ(rt::read32(c, kLog + 4 * kProcs), 2u);
      // The mark proves that the descriptor was copied from the template; the next three words
      // must have been replaced by the scale.
      EXPECT_EQ(rt::read32(c, kLog + 4 * kLogged), 0x7E0C0000u);
      for (u32 w = 1; w <= 3; ++w) EXPECT_EQ(rt::read32(c, kLog + 4 * (kLogged + w)), bits(k.scale));
      // The fields set, and the rest of the record as the heap left it or
      // cleared by the code.
      EXPECT_EQ(rt::read32(c, kRecord + 0x04), kGObj);
      EXPECT_EQ(rt::read32(c, kRecord + 0x14), k.index);
      EXPECT_EQ(rt::read32(c, kRecord + 0x18), k.cameras ? kCameraGObj : 0u);
      EXPECT_EQ(rt::read32(c, kRecord + 0x3C), 0xFFFFFFFFu);
      // The function sets 0x20 and drops 0x80, 0x02 and 0x01 but leaves 0x08 alone, so 0xAB turns
      // into 0x28, and a cleared byte into 0x20.
      EXPECT_EQ(rt::read8(c, kRecord + 0x10), patched ? 0x20 : 0x28);
      // Only the upper half of this byte is written: 0xAB becomes 0x0B, and a cleared byte stays
      // 0.
      EXPECT_EQ(rt::read8(c, kRecord + 0x11), patched ? 0x00 : 0x0B);
      const u8 rest = patched ? 0 : kLeftOver;
      EXPECT_EQ(rt::read8(c, kRecord + 0x40), rest);
      // The last byte cleared is at 0x203; the one at 0x204 keeps its pattern in both versions, so
      // the code clears exactly 0x204 bytes.
      EXPECT_EQ(rt::read8(c, kRecord + 0x203), rest);
      EXPECT_EQ(rt::read8(c, kRecord + 0x204), kLeftOver);
      if (k.cameras) {
        // Looked at only when a camera was made, since fresh() does not reset the camera object
        // and an earlier case's value may still be there.
        EXPECT_EQ(rt::read64(c, kCameraGObj + 0x20), 8u);
      }
    }
  });
}

TEST_F(PatchedStageObject, NoEntityOrNoRecordGivesNone) {
  rt::write32(c, kArchiveRoot + 0xC, 4);
  for (const bool patched : {false, true}) {
    SCOPED_TRACE(patched ? "patched" : "unpatched");
    place(patched);
    fresh(0, 1, 1);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "no entity", kEntry, {2}), 0u);
    // Without an entity the function returns before the clearing, even with the code in place.
    EXPECT_EQ(rt::read32(c, kLog + 4 * kCleared), 0u);
  }
  place(false);
  fresh(1, 0, 1);
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "no record", kEntry, {2}), 0u);
  // The entity already created is given back when no record can be had.
  EXPECT_EQ(rt::read32(c, kLog + 4 * kFrees), 1u);
  // Under the code there is nothing to clear: the report's result is no
  // record, and the variant leaves it alone.
  place(true);
  fresh(1, 0, 1);
  // The variant runs alone here, without the check that would load the arguments, so the index
  // goes into r3 by hand.
  c.regs.gpr[3] = 2;
  patched_fixture::call_variant(c, row);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(c, kLog + 4 * kCleared), 0u);
  EXPECT_EQ(rt::read32(c, kLog + 4 * kFrees), 1u);
}

TEST_F(PatchedStageObject, AnyOtherWordAtTheSiteStops) {
  // The first word differs from the game's by its lowest bit, the second from the code's branch by
  // its lowest bit, so near misses are refused as well.
  for (const u32 word : {0x281A0001u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    // Both creations have to succeed for the site to be reached, and the zeroed log makes create
    // answer the map object again on the second pass.
    fresh(1, 1, 1);
    c.regs.gpr[3] = 2;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("Ground_GetStageGObj: unknown word 0x{:08x} at 0x801c154c", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_stage_object
