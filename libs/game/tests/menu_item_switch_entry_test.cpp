// The item switch menu's entry, row model and layout refresh, call by call:
// the entry's shared-state stores before the build and the input process's
// state bits; a row model's picture, switch and highlight joints in the
// stack slots of its frame (the cursor row's picture at the end of its range
// and its highlight kept); the layout refresh showing the columns, hiding
// every highlight but the cursor row's, resetting each picture, and placing
// the cursor frame by a fused row pitch in either column (the matrix-dirty
// rule after each write) or hiding it on the frequency rows; and the row
// lookup walking either column's children.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_item_switch_entry {
namespace {

// The three routines exercised as whole units here. The row lookup at kLookup is also run for real
// by the last test, while the layout tests replace it with a stub.
constexpr u32 kEntry = 0x802358C0, kRowModel = 0x80235020, kLayout = 0x80234104;
constexpr u32 kBuild = 0x802351A0, kInput = 0x80233E10, kPicture = 0x80233A98, kLookup = 0x8023405C;
constexpr u32 kCreate = 0x803901F0, kSetupProc = 0x8038FD54, kFindJoint = 0x80011E24, kStopTracks = 0x8022F3D8,
              kReqAll = 0x8036F8BC, kAddAnimAll = 0x8036FB5C, kAnimAll = 0x80370928, kLoadJoint = 0x80370E44,
              kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kDirty = 0x803732E8, kAssert = 0x80388220;
// kState holds the menu byte, the byte of the menu it came from, the 16-bit cursor at +2 and one
// more byte at +4. The entry test checks the first three fields separately, and checks that the
// last is left alone.
constexpr u32 kState = 0x804A04F0, kLock = 0x804D6BEC, kProcState = 0x804D783C, kRowSet = 0x804A0618,
              kAnimTable = 0x803ED370, kRowItems = 0x803ED438, kSwitchFrames = 0x804D4BA0;
// Addresses chosen by the test. The spacing of 0x100 per panel joint and 0x1000 per row model lets
// name() turn a bare pointer back into an index.
constexpr u32 kGObj = 0x80900000, kRecord = 0x80910000, kInputGObj = 0x80920000, kProc = 0x80930000,
              kPanel = 0x80A00000, kModels = 0x80C00000;

u32 panel(u32 i) { return kPanel + 0x100 * i; }
u32 model(u32 r) { return kModels + 0x1000 * r; }
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// Turns a joint address into a log label: 0x80A00400 becomes P4 and 0x80C07300 becomes r7j3, joint
// 3 of row 7's model. Anything from kModels upward counts as a model, so a new test address above
// it would be logged as a row joint. A null joint prints as 0x0.
std::string name(u32 j) {
  if (j >= kPanel && j < kPanel + 0x1000) return fmt::format("P{}", (j - kPanel) / 0x100);
  if (j >= kModels) return fmt::format("r{}j{}", (j - kModels) / 0x1000, (j - kModels) % 0x1000 / 0x100);
  return fmt::format("{:#x}", j);
}

// Runs the entry with its three callees stubbed. The build stub reads the shared state at the
// moment it is called, so its log line proves that the menu, cursor and lock bytes were stored
// before the build and not after it.
TEST(MenuItemSwitchEntry, StateLockBuildAndInputProcess) {
  struct Case {
    u8 proc_byte;
    u32 engine_word;
    u8 proc_byte_after;
  };
  // Bits 4 and 5 of the process byte are replaced by the low two bits of the engine word, and the
  // other bits stay. For 0xFF and word 2: 0xFF with those bits cleared is 0xCF, and 2 shifted left
  // by 4 is 0x20, giving 0xEF. The word 0xFFFFFFF7 shows that its higher bits are dropped, since
  // only 3 arrives, as 0x30.
  const Case cases[] = {{0xFF, 0x00000002, 0xEF}, {0x00, 0xFFFFFFF7, 0x30}, {0x8A, 0x00000001, 0x9A}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.proc_byte);
    menu_port_bench::MenuBench b("vantor/mn/mnitemsw");
    std::vector<std::string> log;
    b.f.stub(kBuild, [&log](rt::Cpu& c) {
      log.push_back(fmt::format("build {} menu {} from {} cursor {} lock {}", c.regs.gpr[3], rt::read8(c, kState),
                                rt::read8(c, kState + 1), rt::read16(c, kState + 2), rt::read8(c, kLock)));
      c.regs.gpr[3] = kGObj;
    });
    b.f.stub(kCreate, [&log](rt::Cpu& c) {
      log.push_back(fmt::format("create {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kInputGObj;
    });
    b.f.stub(kSetupProc, [&log](rt::Cpu& c) {
      log.push_back(fmt::format("proc {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kProc;
    });
    menu_call_log::plant_sites(b.f, kEntry, {kBuild, kCreate, kSetupProc}, 1);
    b.f.set_u8(kState, 13);
    b.f.set_u8(kState + 1, 9);
    b.f.set_u16(kState + 2, 0x0304);
    b.f.set_u8(kState + 4, 0x77);
    b.f.set_u8(kProc + 13, k.proc_byte);
    b.f.set_u32(kProcState, k.engine_word);
    b.run(kEntry, {});
    EXPECT_EQ(log, (std::vector<std::string>{"build 1 menu 16 from 13 cursor 0 lock 1", "create 0 1 128",
                                             fmt::format("proc {:#x} {:#x} 0", kInputGObj, kInput)}));
    // The order matters as well as the values: the old menu, 13, has to be copied to +1 before 16
    // overwrites it, otherwise both bytes would read 16.
    EXPECT_EQ(b.stores_in(kState, kState + 24),
              (std::vector<std::string>{"804A04F1: 0D", "804A04F0: 10", "804A04F2: 0000"}));
    // A single byte store is expected in the whole process object, so a wider write or a touched
    // neighbour fails even if the final byte is right.
    EXPECT_EQ(b.stores_in(kProc, kProc + 0x100),
              std::vector<std::string>{fmt::format("{:08X}: {:02X}", kProc + 13, k.proc_byte_after)});
    EXPECT_EQ(rt::read8(b.f.cpu(), kState + 4), 0x77u);
  }
}

// The unit's model records, pictures and joints, with calls logged by joint name.
struct Rows {
  menu_port_bench::MenuBench b{"vantor/mn/mnitemsw"};
  std::vector<std::string> log;
  Rows() {
    auto& f = b.f;
    // Builds the stub for either flag call. The returned lambda keeps its own copy of the word to
    // log, but it also keeps this, so a Rows must stay where it was constructed while its stubs
    // can run.
    const auto with_flag = [this](const char* what) {
      return [this, what](rt::Cpu& c) {
        EXPECT_EQ(c.regs.gpr[4], 0x10u);
        log.push_back(fmt::format("{} {}", what, name(c.regs.gpr[3])));
      };
    };
    f.stub(kSetFlags, with_flag("hide"));
    f.stub(kClearFlags, with_flag("show"));
    f.stub(kReqAll, [this](rt::Cpu& c) {
      log.push_back(fmt::format("req {} {}", name(c.regs.gpr[3]), f32(c.regs.fpr[1].ps0)));
    });
    f.stub(kAnimAll, [this](rt::Cpu& c) { log.push_back("anim " + name(c.regs.gpr[3])); });
    f.stub(kStopTracks, [this](rt::Cpu& c) {
      log.push_back(fmt::format("stop {} {} {:#x}", name(c.regs.gpr[3]), c.regs.gpr[4], c.regs.gpr[5]));
    });
    f.stub(kDirty, [this](rt::Cpu& c) { log.push_back("dirty " + name(c.regs.gpr[3])); });
    // The default for tests where every joint exists. FAIL only records the failure and returns to
    // the caller, so a test that expects an assertion has to install a stub that throws.
    f.stub(kAssert, [](rt::Cpu&) { FAIL() << "no joint here is null"; });
    // Joint j of a model is model + 0x100 j; the log shows the slot's place in the frame.
    f.stub(kFindJoint, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[6], 0xFFFFFFFFu);
      // The joint goes back through the pointer argument, not the return register. Logging that
      // pointer relative to r1, the stack pointer, pins which slot of the caller's frame is used.
      rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * c.regs.gpr[5]);
      log.push_back(
          fmt::format("find {} sp+{}", name(c.regs.gpr[3] + 0x100 * c.regs.gpr[5]), c.regs.gpr[4] - c.regs.gpr[1]));
    });
    // Picture frames: negative for odd ids, so the conversion's sign shows.
    f.stub(kPicture, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      log.push_back(fmt::format("picture {}", id));
      // Item id 21 gives frame -21 and id 12 gives 1012, so the logged frame reveals both the id
      // and whether the result was converted as a signed number.
      c.regs.gpr[3] = id % 2 ? u32(-i32(id)) : id + 1000;
    });
    f.stub(kLoadJoint, [this](rt::Cpu& c) {
      log.push_back(fmt::format("load {:#x}", c.regs.gpr[3]));
      // The loaded model is row 7's whatever row was asked for, which is why the row model test
      // expects r7 labels in all its cases.
      c.regs.gpr[3] = model(7);
    });
    f.stub(kAddAnimAll, [this](rt::Cpu& c) {
      log.push_back(fmt::format("add-anim {} {:#x} {:#x} {:#x}", name(c.regs.gpr[3]), c.regs.gpr[4], c.regs.gpr[5],
                                c.regs.gpr[6]));
    });
    f.stub(kLookup, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kRecord);
      log.push_back(fmt::format("lookup {}", c.regs.gpr[4]));
      // Only the low byte of the row picks the model, and the row in the log label then shows
      // which lookup a later joint call belongs to.
      c.regs.gpr[3] = model(c.regs.gpr[4] & 0xFF);
    });
    // The order of this list is part of the test data: planted call sites follow it, and the
    // return address expected by the row pitch test depends on kAssert being seventh of twelve.
    // Adding, removing or moving a callee means reworking that sum.
    const std::vector<u32> callees = {kSetFlags, kClearFlags, kReqAll,  kAnimAll,   kStopTracks, kDirty,
                                      kAssert,   kFindJoint,  kPicture, kLoadJoint, kAddAnimAll, kLookup};
    // Four copies match the cursor row's path, which calls kReqAll and kAnimAll four times each:
    // twice for the picture, once for the switch and once for the highlight.
    menu_call_log::plant_sites(f, kRowModel, callees, 4);
    menu_call_log::plant_sites(f, kLayout, callees, 8);
    // The layout refresh is handed only the GObj, and reaches the record through this pointer.
    f.set_u32(kGObj + 44, kRecord);
    for (u32 i = 0; i < 7; ++i) f.set_u32(kRecord + 36 + 4 * i, panel(i));
    // The unit's integer-to-float biases (unsigned, signed).
    f.set_f64(0x804DBE90, 4503599627370496.0);
    // These are 2^52 and 2^52 + 2^31, the constants PowerPC code subtracts after placing an
    // integer in the low word of a double. Without them the converted frames and row numbers would
    // be far off.
    f.set_f64(0x804DBE98, 4503601774854144.0);
    for (u32 w = 0; w < 4; ++w) f.set_u32(kRowSet + 4 * w, 0x80D00000 + 0x10 * w);
    // Distinct values show which table entry was read: 400 for the picture of a row away from the
    // cursor, 410.5 for the cursor row's picture and 420.25 for its highlight.
    f.set_f32(kAnimTable, 400.0f);
    f.set_f32(kAnimTable + 4, 410.5f);
    f.set_f32(kAnimTable + 12, 420.25f);
    // Indexed by the switch: 300 is the frame for off and 301 for on.
    f.set_f32(kSwitchFrames, 300.0f);
    f.set_f32(kSwitchFrames + 4, 301.0f);
    // Since 7 and 32 share no factor, the 32 rows get 32 different item ids, and none can be
    // mistaken for another: row 3 holds id 21, row 5 id 3 and row 20 id 12.
    for (u32 r = 0; r < 32; ++r) f.set_u8(kRowItems + r, u8(r * 7 % 32));
    for (u32 r = 0; r < 31; ++r) f.set_u8(kRecord + 2 + r, u8(r % 3 == 0));
  }
};

// The row model is checked as one exact call sequence, so swapping two steps fails even when the
// resulting joints would look the same.
TEST(MenuItemSwitchRowModel, PictureSwitchAndHighlight) {
  struct Case {
    const char* what;
    u32 row;  // only its low byte counts
    u16 cursor;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> loaded = {"load 0x80d00000", "add-anim r7j0 0x80d00010 0x80d00020 0x80d00030"};
  // The expected calls for one picture. It is first requested at the frame the picture stub
  // returned and animated, then requested again at the given start frame, has its tracks stopped
  // with mask 0x400, and is animated once more. Row 3 has id 21, so its first request is at -21.
  const auto picture = [](u32 row, f32 from) {
    const u32 id = row * 7 % 32;
    return std::vector<std::string>{"find r7j3 sp+12",
                                    fmt::format("picture {}", id),
                                    fmt::format("req r7j3 {}", id % 2 ? -f32(id) : f32(id + 1000)),
                                    "anim r7j3",
                                    fmt::format("req r7j3 {}", from),
                                    "stop r7j3 1 0x400",
                                    "anim r7j3"};
  };
  const auto cat = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // The cases cover both halves of the low-byte rule. Row 0x105 is treated as row 5, and cursor
  // 0x0114 as row 20, so the latter matches row 20 and keeps its highlight. Comparing the full
  // 16-bit cursor would hide it.
  const Case cases[] = {
      {"the cursor row, switched on", 3, 3,
       cat({loaded,
            picture(3, 410.5f),
            {"find r7j2 sp+8", "req r7j2 301", "anim r7j2", "find r7j8 sp+12", "req r7j8 420.25", "anim r7j8"}})},
      {"another row, switched off", 0x105, 3,
       cat({loaded,
            picture(5, 400.0f),
            {"find r7j2 sp+8", "req r7j2 300", "anim r7j2", "find r7j8 sp+12", "hide r7j8"}})},
      {"the cursor's low byte", 20, 0x0114,
       cat({loaded,
            picture(20, 410.5f),
            {"find r7j2 sp+8", "req r7j2 300", "anim r7j2", "find r7j8 sp+12", "req r7j8 420.25", "anim r7j8"}})},
      {"an odd item id's negative frame", 30, 0,
       cat({loaded,
            picture(30, 400.0f),
            {"find r7j2 sp+8", "req r7j2 301", "anim r7j2", "find r7j8 sp+12", "hide r7j8"}})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows t;
    t.b.f.set_u16(kState + 2, k.cursor);
    EXPECT_EQ(t.b.run(kRowModel, {k.row, kRecord}), model(7));
    EXPECT_EQ(t.log, k.calls);
    // Building a row model may read the record but must not write to it.
    EXPECT_TRUE(t.b.stores_in(kRecord, kRecord + 72).empty());
  }
}

TEST(MenuItemSwitchLayout, ColumnsPicturesAndCursorFrame) {
  // Row pitch 4.342... from rows at 2.318... and 6.660...: the fused
  // multiply-add rounds once.
  const f32 y4 = std::bit_cast<f32>(0x40145C18u), y5 = std::bit_cast<f32>(0x40D52415u);
  const f32 pitch = y5 - y4;
  // The product and sum are formed in double precision, where these operands fit exactly, so the
  // conversion to f32 is the only rounding.
  const f32 fused14 = f32(f64(pitch) * 14.0 + f64(y4));
  // Guards the test itself: if separate rounding gave the same float, the row 14 and row 30 cases
  // could not tell a fused multiply-add from a multiply followed by an add.
  ASSERT_NE(fused14, pitch * 14.0f + y4);
  struct Case {
    const char* what;
    u8 row;
    u32 flags;  // of the cursor frame
    bool placed, dirty;
    f32 x, y;
  };
  // Row 30 is 30 - 16 = 14 places down the second column, hence the same y as row 14. The flag
  // words show the dirty rule: 0x02000000 or a lone 0x40 suppresses the update, while 0x00800040
  // still gets it. Row 2 can use plain arithmetic because doubling the pitch is exact.
  const Case cases[] = {
      {"first column", 14, 0, true, true, 10.0f, fused14},
      {"second column", 30, 0, true, true, 50.0f, fused14},
      {"second column's top row", 16, 0x00800040, true, true, 50.0f, y4},
      {"no matrix update when frozen", 2, 0x02000000, true, false, 10.0f, y4 + 2 * pitch},
      {"no matrix update when already dirty", 0, 0x00000040, true, false, 10.0f, y4},
      {"frequency row 31", 31, 0, false, false, -1.0f, -1.0f},
      {"frequency row 32", 32, 0, false, false, -1.0f, -1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows t;
    auto& f = t.b.f;
    f.set_u8(kRecord + 1, k.row);
    f.set_u16(kState + 2, 7);  // the record's row counts, not the shared cursor
    f.set_f32(panel(4) + 0x38, 10.0f);
    f.set_f32(panel(4) + 0x3C, y4);
    f.set_f32(panel(5) + 0x3C, y5);
    f.set_f32(panel(6) + 0x38, 50.0f);
    // A y that must never turn up in the result: the second column takes its x from joint 6 but
    // its height from joint 4.
    f.set_f32(panel(6) + 0x3C, 99.0f);
    // Marker coordinates, so the frequency rows can show that a hidden frame is not moved.
    f.set_f32(panel(2) + 0x38, -1.0f);
    f.set_f32(panel(2) + 0x3C, -1.0f);
    f.set_u32(panel(2) + 0x14, k.flags);
    t.b.run(kLayout, {kGObj});
    std::vector<std::string> want = {"show P4", "show P6"};
    for (u32 i = 0; i < 31; ++i) {
      const u32 id = i * 7 % 32;
      const std::string r = fmt::format("r{}", i);
      want.push_back(fmt::format("lookup {}", i));
      // The cursor row's highlight is neither looked up nor hidden. For rows 31 and 32 no index
      // matches, so all 31 highlights are hidden.
      if (i != k.row) {
        want.push_back(fmt::format("find {}j8 sp+48", r));
        want.push_back(fmt::format("hide {}j8", r));
      }
      // Unlike the row model, the refresh starts every picture at 400, the cursor row's included.
      for (const std::string& s :
           {fmt::format("find {}j3 sp+48", r), fmt::format("picture {}", id),
            fmt::format("req {}j3 {}", r, id % 2 ? -f32(id) : f32(id + 1000)), fmt::format("anim {}j3", r),
            fmt::format("req {}j3 400", r), fmt::format("stop {}j3 1 0x400", r), fmt::format("anim {}j3", r)})
        want.push_back(s);
    }
    if (k.placed) {
      want.push_back("show P2");
      // One update follows the x write and another the y write. The stub only logs and leaves the
      // flag word unchanged, so the second write meets the same condition as the first.
      if (k.dirty) want.push_back("dirty P2");
      if (k.dirty) want.push_back("dirty P2");
    } else {
      want.push_back("hide P2");
    }
    // Joint 3 is shown on both paths, whether the cursor frame was placed or hidden.
    want.push_back("show P3");
    EXPECT_EQ(t.log, want);
    EXPECT_EQ(f32_at(f.cpu(), panel(2) + 0x38), k.x);
    EXPECT_EQ(f32_at(f.cpu(), panel(2) + 0x3C), k.y);
    EXPECT_TRUE(t.b.stores_in(kRecord, kRecord + 72).empty());
  }
}

// The cursor frame's row pitch reads joint 4 and then joint 5, each stop
// from its own site (the first and second of the refresh's ten).
TEST(MenuItemSwitchLayout, TheRowPitchStopsAtTheMissingJointsRead) {
  struct Case {
    const char* what;
    u32 null_panel, site;
  };
  for (const Case& k : {Case{"no first column anchor", 4, 0}, Case{"no pitch joint", 5, 1}}) {
    SCOPED_TRACE(k.what);
    Rows t;
    auto& f = t.b.f;
    // Replaces the recording stub, because control must not return past the assertion and go on to
    // use the null joint.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // Row 4 lies in the first column, so the refresh gets as far as placing the cursor frame,
    // which is what needs the pitch.
    f.set_u8(kRecord + 1, 4);
    f.set_u32(kRecord + 36 + 4 * k.null_panel, 0);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(kLayout), std::runtime_error);
    const std::vector<testing::StubCall> stops = f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    // These three arguments are identical for both missing joints, so only the return address
    // below tells the two reads apart.
    EXPECT_EQ(stops[0].arg(3), 0x804D4BA8u);
    EXPECT_EQ(stops[0].arg(4), 1006u);
    EXPECT_EQ(stops[0].arg(5), 0x804D4BB0u);
    // Twelve callees at one 4-byte word each make a copy 48 bytes long. kAssert is the seventh, so
    // its call sits at offset 24 and returns to 28; the second site therefore returns to 48 + 28 =
    // 76.
    EXPECT_EQ(stops[0].lr, kLayout + 48 * k.site + 28);  // the assertion of the site-th planted copy
    // The stop comes before the frame is moved, so no joint has been marked dirty.
    EXPECT_TRUE(f.calls_to(kDirty).empty());
  }
}

// Runs the real lookup over hand-linked child lists. Rows 0 to 15 count along the first column's
// children, and from 16 on the count restarts in the second, so row 30 is child 14 there.
TEST(MenuItemSwitchRowLookup, ChildrenOfEitherColumn) {
  // Column 1 (panel joint 4) holds 16 row models, column 2 (panel joint 6) 17.
  const auto child = [](u32 column, u32 n) { return kModels + 0x100000 * column + 0x1000 * n; };
  struct Case {
    const char* what;
    u32 row;
    bool first_anchor;  // panel joint 4 present
    u32 joint;
  };
  // Row 0x110 keeps only 0x10, which is 16 and so the second column's first child. Row 0xFF walks
  // off the end of that column and gives 0, as does a null anchor, instead of reading through a
  // null joint.
  const Case cases[] = {
      {"row 0", 0, true, child(0, 0)},
      {"row 15, the sixteenth child", 15, true, child(0, 15)},
      {"row 16, the second column's first child", 16, true, child(1, 0)},
      {"row 30", 30, true, child(1, 14)},
      {"row 32", 32, true, child(1, 16)},
      {"only the row's low byte", 0x110, true, child(1, 0)},
      {"past the last child", 0xFF, true, 0},
      {"no anchor", 3, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    menu_port_bench::MenuBench b("vantor/mn/mnitemsw");
    for (u32 i = 0; i < 7; ++i) b.f.set_u32(kRecord + 36 + 4 * i, panel(i));
    // Offset 52 is 36 + 4 * 4, the record slot of panel joint 4.
    if (!k.first_anchor) b.f.set_u32(kRecord + 52, 0);
    for (u32 column = 0; column < 2; ++column) {
      // The seventeenth child is what lets row 32 resolve, as 32 - 16 = 16 counted from zero.
      const u32 count = column == 0 ? 16 : 17;
      b.f.set_u32(panel(column == 0 ? 4 : 6) + 16, child(column, 0));
      // The word at +16 of a column joint leads to its first child, and the word at +8 of a child
      // to the next one. The zero after the last child is what ends the walk.
      for (u32 n = 0; n < count; ++n) b.f.set_u32(child(column, n) + 8, n + 1 < count ? child(column, n + 1) : 0);
    }
    EXPECT_EQ(b.run(kLookup, {kRecord, k.row}), k.joint);
    EXPECT_TRUE(b.last.empty());
  }
}

}  // namespace
}  // namespace korv::game::menu_item_switch_entry
