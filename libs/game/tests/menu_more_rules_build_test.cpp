// The additional-rules menu's scene build, call by call and store by store:
// the panel GObj and model, the record filled field by field (the five rule
// values one call at a time), the panel joints and each row's value joints
// in their record slots, the entering range by the argument, every row's
// slot frame, cursor model and value model (row 0's number models, the
// value ranges' end frames, row 5 without a value), the rows left out, the
// cursor's value (row 5's never written byte) and the description text;
// and the report and assertion of a failed allocation.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/menu_call_log.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_more_rules_build {
namespace {

constexpr u32 kFn = 0x80233218;
constexpr u32 kCreate = 0x803901F0, kLoad = 0x80370E44, kObject = 0x80390A70, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kAddAnim = 0x8036FB5C, kReqAll = 0x8036F8BC, kAnimAll = 0x80370928,
              kAlloc = 0x8037F1E4, kUserData = 0x80390B68, kGetRules = 0x8015CC34, kFind = 0x80011E24,
              kReq = 0x8036F934, kAnim = 0x80370780, kOffered = 0x80231F80, kGameMode = 0x801A4310, kFlag3 = 0x8015EE0C,
              kFlag5 = 0x8015EE44, kFetch = 0x8001204C, kSetFlags = 0x80371D9C, kAddChild = 0x803717A8,
              kNumber = 0x802324E4, kTextNew = 0x803A5ACC, kTextFree = 0x803A5CC4, kTextSet = 0x803A6368,
              kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kState = 0x804A04F0, kCount = 0x803EB7E8, kJObjKind = 0x804D7849, kDisplayGObj = 0x804D6BE0;
constexpr u32 kSets = 0x804A0548;  // the seven model records, 16 bytes apart
constexpr u32 kSlotJoint = 0x803ED1D0, kJointCount = 0x803ED1E0, kCursorFrames = 0x803ED1EC, kSelectValue = 0x803ED228,
              kLabels = 0x803ED234, kRanges = 0x803ED270, kBounds = 0x803ED2E8, kTextIds = 0x803ED2F4,
              kNumberJoints = 0x804DBE48, kFirstFrame = 0x804DBE44, kBox = 0x804DBE4C, kTextScale = 0x804DBE60;
constexpr u32 kGObj = 0x80900000, kUser = 0x80910000, kRules = 0x80920000, kText = 0x80930000, kPanel = 0x80A00000,
              kCursors = 0x80B00000, kValues = 0x80C00000, kNumbers = 0x80D00000;

// Turns an address back into a model and joint label, so the logs compare as readable text. Joints
// lie 0x100 apart, and cursor and value models 0x10000 apart: 0x80B20700 becomes "C2.j7".
// Addresses inside the 224-byte record become offsets, and anything else stays hex.
std::string name(u32 a) {
  if (a >= kPanel && a < kCursors) return fmt::format("P{}", (a - kPanel) / 0x100);
  if (a >= kCursors && a < kValues) return fmt::format("C{}.j{}", (a - kCursors) / 0x10000, a % 0x10000 / 0x100);
  if (a >= kValues && a < kNumbers) return fmt::format("V{}.j{}", (a - kValues) / 0x10000, a % 0x10000 / 0x100);
  if (a >= kNumbers && a < kNumbers + 0x100000) return fmt::format("N{}", (a - kNumbers) / 0x1000);
  if (a >= kUser && a < kUser + 224) return fmt::format("user+{}", a - kUser);
  return fmt::format("{:#x}", a);
}

// Runs the build against stubs that log their arguments and hand back made-up addresses, while
// expected() derives the same log independently from the mode and flags. The stubs capture `this`,
// so a Build has to stay where it was constructed.
struct Build {
  menu_port_bench::MenuBench b{"vantor/mn/mnruleplus"};
  std::vector<std::string> log;
  // Read when the stubs run, not when they are planted, so a test can change them between
  // construction and the call. A zero `user` makes the allocation fail.
  u32 mode = 1, flag3 = 1, flag5 = 1, user = kUser;
  // Models handed out so far of each kind; every load gets its own address, which shows which
  // instance a later call works on.
  u32 cursors = 0, values = 0, numbers = 0;
  Build() {
    auto& f = b.f;
    // Makes a stub that logs `what` and the first `regs` arguments from r3 on. It leaves r3 as it
    // was, and keeps only the pointer to `what`, so pass string literals.
    const auto note = [this](const char* what, u32 regs) {
      return [this, what, regs](rt::Cpu& c) {
        std::string s = what;
        for (u32 i = 0; i < regs; ++i) s += " " + name(c.regs.gpr[3 + i]);
        log.push_back(s);
      };
    };
    f.stub(kCreate, [this](rt::Cpu& c) {
      log.push_back(fmt::format("create {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kGObj;
    });
    // A model by its record: the panel, then cursor, value and number models in turn.
    f.stub(kLoad, [this](rt::Cpu& c) {
      // Taken before r3 is overwritten with the result, since the record's first word decides
      // which kind of model comes back.
      const u32 set = c.regs.gpr[3];
      log.push_back(fmt::format("load {:#x}", set));
      // Any word other than the three named ones counts as a value model. The third load of 0x2000
      // returns 0x80B20000, logged as "C2".
      c.regs.gpr[3] = set == 0x1000   ? kPanel
                      : set == 0x2000 ? kCursors + 0x10000 * cursors++
                      : set == 0x3000 ? kNumbers + 0x1000 * numbers++
                                      : kValues + 0x10000 * values++;
    });
    f.stub(kObject, [this](rt::Cpu& c) {
      log.push_back(fmt::format("object {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], name(c.regs.gpr[5])));
    });
    f.stub(kGxLink, [this](rt::Cpu& c) {
      log.push_back(fmt::format("gx {:#x} {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]));
    });
    f.stub(kSetupProc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("proc {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    f.stub(kAddAnim, [this](rt::Cpu& c) {
      log.push_back(fmt::format("add-anim {} {:#x} {:#x} {:#x}", name(c.regs.gpr[3]), c.regs.gpr[4], c.regs.gpr[5],
                                c.regs.gpr[6]));
    });
    for (const auto& [a, what] : {std::pair{kReqAll, "req-all"}, {kReq, "req"}})
      f.stub(a, [this, what](rt::Cpu& c) {
        log.push_back(fmt::format("{} {} {}", what, name(c.regs.gpr[3]), f32(c.regs.fpr[1].ps0)));
      });
    f.stub(kAnimAll, note("anim-all", 1));
    f.stub(kAnim, note("anim", 1));
    f.stub(kAlloc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("alloc {}", c.regs.gpr[3]));
      c.regs.gpr[3] = user;
    });
    f.stub(kUserData, [this](rt::Cpu& c) {
      log.push_back(
          fmt::format("user {:#x} {} {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]));
    });
    // Each call tells how many rule values the record holds already.
    f.stub(kGetRules, [this](rt::Cpu& c) {
      // Counts the bytes 2 to 6 that no longer hold the 0xEE fill, which works because none of the
      // planted rule values is 0xEE. A log of "rules 0" to "rules 4" therefore proves that each
      // value is stored before the next call is made.
      u32 copied = 0;
      for (u32 i = 0; i < 5; ++i) copied += rt::read8(c, kUser + 2 + i) != 0xEE;
      log.push_back(fmt::format("rules {}", copied));
      c.regs.gpr[3] = kRules;
    });
    f.stub(kFind, [this](rt::Cpu& c) {
      // The argument after the joint index has to be -1, so each look-up asks for a single joint.
      EXPECT_EQ(c.regs.gpr[6], 0xFFFFFFFFu);
      const u32 joint = c.regs.gpr[3] + 0x100 * c.regs.gpr[5];
      // The joint has to be really written through the pointer, because the build later takes its
      // slot joints from the record.
      rt::write32(c, c.regs.gpr[4], joint);
      log.push_back(fmt::format("find {} into {}", name(joint), name(c.regs.gpr[4])));
    });
    f.stub(kOffered, [this](rt::Cpu& c) {
      log.push_back(fmt::format("offered {}", c.regs.gpr[3]));
      // r3 still holds the row here; the set's count turns it into the 0 or 1 the build expects,
      // in agreement with the mode and flags.
      c.regs.gpr[3] = offered().count(c.regs.gpr[3]);
    });
    f.stub(kGameMode, [this](rt::Cpu& c) {
      log.push_back("mode");
      c.regs.gpr[3] = mode;
    });
    f.stub(kFlag3, [this](rt::Cpu& c) {
      log.push_back("flag3");
      c.regs.gpr[3] = flag3;
    });
    f.stub(kFlag5, [this](rt::Cpu& c) {
      log.push_back("flag5");
      c.regs.gpr[3] = flag5;
    });
    // Fills the caller's array with 17 joints after checking that the index list runs from 0 to 16
    // in order. Joint 16 lies at 0x1000, well inside a model's 0x10000 bytes, so name() can still
    // tell the models apart.
    f.stub(kFetch, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[6], 17u);
      for (u32 i = 0; i < 17; ++i) {
        EXPECT_EQ(rt::read16(c, c.regs.gpr[5] + 2 * i), i);
        rt::write32(c, c.regs.gpr[4] + 4 * i, c.regs.gpr[3] + 0x100 * i);
      }
      log.push_back("fetch " + name(c.regs.gpr[3]));
    });
    // Logged as "hide" only with flag 0x10, which the expectation insists on.
    f.stub(kSetFlags, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[4], 0x10u);
      log.push_back("hide " + name(c.regs.gpr[3]));
    });
    f.stub(kAddChild, note("child", 2));
    f.stub(kNumber,
           [this](rt::Cpu& c) { log.push_back(fmt::format("number {} {}", c.regs.gpr[3], name(c.regs.gpr[4]))); });
    f.stub(kTextNew, [this](rt::Cpu& c) {
      log.push_back(fmt::format("text {} {} {} {} {} {} {}", c.regs.gpr[3], c.regs.gpr[4], f32(c.regs.fpr[1].ps0),
                                f32(c.regs.fpr[2].ps0), f32(c.regs.fpr[3].ps0), f32(c.regs.fpr[4].ps0),
                                f32(c.regs.fpr[5].ps0)));
      c.regs.gpr[3] = kText;
    });
    f.stub(kTextFree, note("text-free", 1));
    f.stub(kTextSet,
           [this](rt::Cpu& c) { log.push_back(fmt::format("text-set {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4])); });
    f.stub(kReport, [this](rt::Cpu& c) { log.push_back(fmt::format("report {:#x}", c.regs.gpr[3])); });
    // Throwing ends the build at this point; returning would let it go on with a null record.
    f.stub(kAssert, [this](rt::Cpu& c) {
      log.push_back(fmt::format("assert {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      throw std::runtime_error("assert");
    });
    // The order of this list matters: the call-site checks in both tests work from each callee's
    // position in it and from its length of 27. Adding or moving a callee changes those numbers.
    menu_call_log::plant_sites(
        f, kFn, {kCreate,   kLoad,     kObject,   kGxLink, kSetupProc, kAddAnim,  kReqAll,   kAnimAll, kAlloc,
                 kUserData, kGetRules, kFind,     kReq,    kAnim,      kOffered,  kGameMode, kFlag3,   kFlag5,
                 kFetch,    kSetFlags, kAddChild, kNumber, kTextNew,   kTextFree, kTextSet,  kReport,  kAssert},
        8);
    f.set_u8(kCount, 6);
    f.set_u8(kJObjKind, 0x5A);
    // First words of the seven model records: panel, cursor, number, then the value models of row
    // 0, row 1, rows 2 and 3, and row 4. The load stub tells the kinds apart by them.
    const u32 words[7] = {0x1000, 0x2000, 0x3000, 0x4100, 0x4200, 0x4300, 0x4400};
    for (u32 s = 0; s < 7; ++s) {
      f.set_u32(kSets + 16 * s, words[s]);
      // The other three words count up from the first, so swapped animation arguments would show
      // in the log: the panel must get 0x1001, 0x1002, 0x1003.
      for (u32 w = 1; w < 4; ++w) f.set_u32(kSets + 16 * s + 4 * w, words[s] + w);
    }
    f.set_f32(kFirstFrame, 0.75f);
    // Descending, so that a slot number used directly as a joint number shows: slot 0 is P9 and
    // slot 1 is P8.
    for (u32 k = 0; k < 8; ++k) f.set_u16(kSlotJoint + 2 * k, u16(9 - k));
    // Joints to look up in each row's value model. A row has 28 bytes in the record, room for
    // seven pointers, so 7 is the largest count that fits.
    const u16 counts[6] = {7, 1, 2, 1, 3, 5};
    for (u32 r = 0; r < 6; ++r) f.set_u16(kJointCount + 2 * r, counts[r]);
    // Each row and selection state gets its own frame: row 2 is 20.5 unselected and 21.5 selected.
    for (u32 r = 0; r < 6; ++r)
      for (u32 s = 0; s < 2; ++s) f.set_f32(kCursorFrames + 8 * r + 4 * s, f32(10 * r + s) + 0.5f);
    f.set_f32(kSelectValue, 2.5f);
    for (u32 i = 0; i < 4; ++i) f.set_f32(kLabels + 12 * i, 3.25f + f32(i));
    // Start frames are 200 and up, end frames 100 and up, so the log tells which end of which
    // range was requested.
    for (u32 i = 0; i < 10; ++i) {
      f.set_f32(kRanges + 12 * i, 200.0f + f32(i));
      f.set_f32(kRanges + 12 * i + 4, 100.0f + f32(i));
    }
    // Big-endian halfwords, one highest value per row: 99, 2, 3, 3, 5 and 0. A row whose value is
    // 0 takes its range from this number.
    f.set_bytes(kBounds, {0, 99, 0, 2, 0, 3, 0, 3, 0, 5, 0, 0});
    // Three ids per row, so row 4 with value 1 reads entry 3 * 4 + 1 = 13, id 0x4D. Rows 0 and 5
    // use their first entry whatever their value.
    for (u32 i = 0; i < 18; ++i) f.set_u8(kTextIds + i, u8(0x40 + i));
    f.set_bytes(kNumberJoints, {2, 3, 5, 6});
    for (u32 i = 0; i < 5; ++i) f.set_f32(kBox + 4 * i, 1.5f + f32(i));
    f.set_f32(kTextScale, 0.0625f);
    // The rule values of rows 0 to 4, in row order.
    f.set_bytes(kRules + 8, {25, 2, 0, 3, 1});
    // The heap block's old contents.
    for (u32 i = 0; i < 224; ++i) f.set_u8(kUser + i, 0xEE);
    // Byte 2 + 5 is where row 5's value would be. It gets a mark of its own, after the fill, so
    // that a test can see it being carried into the menu state.
    f.set_u8(kUser + 7, 0x5C);
    f.set_u8(kState, 15);
  }
  // The rows the menu shows: row 1 drops out in mode 27, row 3 needs flag3 and row 5 needs flag5.
  // Both the stub and expected() use it, so they can't disagree.
  std::set<u32> offered() const {
    std::set<u32> rows;
    for (u32 r = 0; r < 6; ++r)
      if (!(mode == 27 && r == 1) && (r != 3 || flag3) && (r != 5 || flag5)) rows.insert(r);
    return rows;
  }

  // The calls of a build with argument `entry` and the cursor on `sel`.
  std::vector<std::string> expected(u32 entry, u32 sel) {
    std::vector<std::string> out = {"create 6 7 128",
                                    "load 0x1000",
                                    fmt::format("object {:#x} 0x5a P0", kGObj),
                                    fmt::format("gx {:#x} 0x80391070 4 0x80", kGObj),
                                    fmt::format("proc {:#x} 0x80232f44 0", kGObj),
                                    "add-anim P0 0x1001 0x1002 0x1003",
                                    "req-all P0 0.75",
                                    "anim-all P0",
                                    "alloc 224",
                                    fmt::format("user {:#x} 0 0x8037f1b0 {:#x}", kGObj, kUser)};
    for (u32 i = 0; i < 5; ++i) out.push_back(fmt::format("rules {}", i));
    for (u32 i = 0; i < 10; ++i) out.push_back(fmt::format("find P{} into user+{}", i, 12 + 4 * i));
    // The entering range's start frame goes to panel joint 2: range 6 for argument 1, range 7 for
    // argument 3. Other arguments make no request.
    if (entry == 1) out.insert(out.end(), {"req P2 206", "anim P2"});
    if (entry == 3) out.insert(out.end(), {"req P2 207", "anim P2"});
    const u32 n = u32(offered().size());
    u32 cursor = 0, value = 0;
    for (u32 row = 0; row < 6; ++row) {
      u32 k = 0;
      for (u32 j = 0; j < row; ++j) {
        out.push_back(fmt::format("offered {}", j));
        // k ends up as the row's slot, the number of offered rows before it. In mode 27 row 2
        // finds only row 0 ahead of it and gets slot 1, joint P8.
        k += offered().count(j);
      }
      for (u32 j = 0; j < 6; ++j) out.push_back(fmt::format("offered {}", j));
      const std::string slot = fmt::format("P{}", 9 - k);
      // The slot's frame is the number of offered rows, and it is requested before the row's own
      // availability is checked. A row left out therefore still touches a slot, the one the next
      // offered row will use.
      out.push_back(fmt::format("req {} {}", slot, n));
      out.push_back("anim " + slot);
      out.push_back("mode");
      // The mode check comes first and ends the row, so no flag is asked for and no model is
      // loaded.
      if (mode == 27 && row == 1) continue;
      if (row == 3) out.push_back("flag3");
      if (row == 5) out.push_back("flag5");
      if (!offered().count(row)) continue;
      // Counts only rows that get this far, in step with the load stub; in mode 27 row 2 owns C1,
      // not C2.
      const std::string c = fmt::format("C{}", cursor++);
      const bool s = row == sel;
      out.insert(out.end(), {"load 0x2000", "add-anim " + c + ".j0 0x2001 0x2002 0x2003", "req-all " + c + ".j0 0.75",
                             "anim-all " + c + ".j0", "fetch " + c + ".j0",
                             fmt::format("req {}.j7 {}", c, f32(10 * row + s) + 0.5f), "anim " + c + ".j7"});
      if (!s) out.push_back("hide " + c + ".j16");
      // Joint 13 belongs to the value, so it stays hidden on row 5 even when that row is selected.
      if (!s || row == 5) {
        out.push_back("hide " + c + ".j13");
      } else {
        out.push_back("req-all " + c + ".j13 2.5");
      }
      // Joint 8 is the reverse case, left visible only on a selected row 5.
      if (!s || row != 5) out.push_back("hide " + c + ".j8");
      // Label frames come in pairs, unselected then selected, with row 5 using the second pair:
      // 3.25 and 4.25 for the other rows, 5.25 and 6.25 for row 5.
      out.push_back(fmt::format("req-all {}.j2 {}", c, 3.25f + f32(2 * (row == 5) + s)));
      out.push_back("anim-all " + c + ".j2");
      out.push_back(fmt::format("child {} {}.j0", slot, c));
      if (row == 5) continue;
      const std::string v = fmt::format("V{}", value++);
      const u32 set = row == 0 ? 0x4100 : row == 1 ? 0x4200 : row < 4 ? 0x4300 : 0x4400;
      out.insert(out.end(), {fmt::format("load {:#x}", set),
                             fmt::format("add-anim {}.j0 {:#x} {:#x} {:#x}", v, set + 1, set + 2, set + 3),
                             "req-all " + v + ".j0 0.75", "anim-all " + v + ".j0"});
      const u32 joints[6] = {7, 1, 2, 1, 3, 5};
      // Each row's joints start 28 bytes after the previous row's: row 4's joint 2 goes to 52 +
      // 112 + 8 = 172. Six rows end at 220, where the text pointer is kept.
      for (u32 j = 0; j < joints[row]; ++j)
        out.push_back(fmt::format("find {}.j{} into user+{}", v, j, 52 + 28 * row + 4 * j));
      if (row == 0) {
        u32 m = 0;
        for (const u32 d : {2u, 3u, 5u, 6u}) {
          const std::string num = fmt::format("N{}", m++);
          out.insert(out.end(), {"load 0x3000", "add-anim " + num + " 0x3001 0x3002 0x3003",
                                 fmt::format("child {}.j{} {}", v, d, num)});
        }
        out.push_back("number 25 user+0");
      } else {
        // Values 2, 0, 3, 1: ranges 1, value_max 3, 2 and 0.
        const u32 range[5] = {0, 1, 3, 2, 0};
        // A value v above 0 rests at the end of range v - 1, and 0 at the end of the range
        // numbered by the row's highest value. Row 1 with value 2 gives 101; row 2 with value 0
        // and highest value 3 gives 103.
        out.push_back(fmt::format("req-all {}.j0 {}", v, 100 + range[row]));
        out.push_back("anim-all " + v + ".j0");
      }
      out.push_back(fmt::format("child {} {}.j0", slot, v));
    }
    out.push_back("text 0 1 1.5 2.5 3.5 4.5 5.5");
    return out;
  }
};

// Compares the complete call log for four combinations of argument, cursor row and availability,
// then the record, the menu state and the call sites.
TEST(MenuMoreRulesBuild, CallsOfTheWholeScene) {
  struct Case {
    const char* what;
    u32 entry, sel, mode, flag3, flag5;
    u8 value;  // the cursor row's, into the menu state
    u32 text_id;
  };
  const Case cases[] = {
      {"from the rules menu, every row offered", 1, 2, 1, 1, 1, 0, 0x40 + 6},
      {"back from menu 17 onto row 5: its never written value", 3, 5, 1, 1, 1, 0x5C, 0x40 + 15},
      {"no entering range, row 1 left out", 0, 0, 27, 1, 1, 25, 0x40},
      {"rows 3 and 5 locked", 1, 4, 1, 0, 0, 1, 0x40 + 12 + 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Build t;
    t.mode = k.mode;
    t.flag3 = k.flag3;
    t.flag5 = k.flag5;
    t.b.f.set_u16(kState + 2, u16(k.sel));
    // The extra 0x100 checks that only the argument's low byte counts; the record and the entering
    // range must still see 1, 3 or 0.
    EXPECT_EQ(t.b.run(kFn, {0x100 | k.entry}), kGObj);
    std::vector<std::string> want = t.expected(k.entry, k.sel);
    want.push_back(fmt::format("text-set {:#x} {:#x}", kText, k.text_id));
    EXPECT_EQ(t.log, want);
    rt::Cpu& c = t.b.f.cpu();
    EXPECT_EQ(rt::read32(c, kDisplayGObj), kGObj);
    EXPECT_EQ(rt::read8(c, kState + 4), k.value);
    // Both scale words of the text hold 0.0625, whose bit pattern is 0x3D800000.
    EXPECT_EQ(rt::read32(c, kText + 36), 0x3D800000u);
    EXPECT_EQ(rt::read32(c, kText + 40), 0x3D800000u);
    // The record's own fields, in their order; the joints come from the look-ups.
    const std::vector<std::string> fields = {"80910000: 0F",      "80910001: " + fmt::format("{:02X}", k.sel),
                                             "80910002: 19",      "80910003: 02",
                                             "80910004: 00",      "80910005: 03",
                                             "80910006: 01",      "80910008: " + fmt::format("{:02X}", k.entry),
                                             "809100DC: 00000000"};
    const auto stores = t.b.stores_in(kUser, kUser + 224);
    // Guards the iterator arithmetic and back() below. The extra store is the text pointer, which
    // replaces the zero written to the same word earlier.
    ASSERT_GE(stores.size(), fields.size() + 1);
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + fields.size()), fields);
    EXPECT_EQ(stores.back(), fmt::format("809100DC: {:08X}", kText));
    // Bytes 9 to 11 and row 5's value keep the heap's contents.
    EXPECT_EQ(rt::read32(c, kUser + 8), 0x00EEEEEEu | (k.entry << 24));
    EXPECT_EQ(rt::read8(c, kUser + 7), 0x5Cu);
    // Each row asks for the rows before it from one site and for all six from
    // another (the code holds eight copies of the 27 callees, copy k with the
    // k-th sites).
    std::vector<u32> asked, want_asked;
    // Converts a return address into the number of the copy it came from. kOffered is fifteenth in
    // the list, so its first site returns at offset 60, giving 14 / 27 = 0, and its second at 168,
    // giving 41 / 27 = 1.
    for (const auto& call : t.b.f.calls_to(kOffered)) asked.push_back(((call.lr - kFn) / 4 - 1) / 27);
    for (u32 row = 0; row < 6; ++row) {
      // Row 0 has no rows before it and so asks nothing from the first site.
      want_asked.insert(want_asked.end(), row, 0);
      want_asked.insert(want_asked.end(), 6, 1);
    }
    EXPECT_EQ(asked, want_asked);
  }
}

// With a null block the report and the assertion must be the very next calls, before anything is
// written to a record. The exception thrown by the assertion stub ends the run there.
TEST(MenuMoreRulesBuild, AFailedAllocationIsReportedAndAsserted) {
  Build t;
  t.user = 0;
  t.b.f.set_u16(kState + 2, 0);
  t.b.f.cpu().regs.gpr[3] = 1;
  EXPECT_THROW(t.b.f.call(kFn), std::runtime_error);
  const std::vector<std::string> tail = {"alloc 224", "report 0x803ed308", "assert 0x803ed320 991 0x803ed330"};
  ASSERT_GE(t.log.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(t.log.end() - 3, t.log.end()), tail);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80233218u, 0x8036F8BCu), (std::vector<u32>{28}));
  // Only the first site of each callee is reached before the assertion. This one is sixth in the
  // planted list, and 6 * 4 = 24.
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80233218u, 0x8036FB5Cu), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80233218u, 0x80370928u), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(t.b.f, 0x80233218u, 0x80370E44u), (std::vector<u32>{8}));
}

}  // namespace
}  // namespace korv::game::menu_more_rules_build
