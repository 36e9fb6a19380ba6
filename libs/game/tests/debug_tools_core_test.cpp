// The debug tools' core on the port fixture: the per-frame button records
// with their diagonal filter and store order, the ports a boss leaves out,
// the tools' order with their arguments, the scene set-up's clears, name
// tables and set-ups, the launch-button and card waits, and the two console
// reports.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::core {
namespace {

// Fields of a 20-byte record, as the tests below use them: 0x00 held, 0x04 held on the frame
// before, 0x08 pressed, 0x0C released, and 0x10 the filtered copy of the pad entry's second word
// at 0x0C.
constexpr u32 kDbLevel = 0x804D4A08, kButtons = 0x8049FA00, kPads = 0x804C1FAC;
constexpr u32 kSetup = 0x802254B8, kDown = 0x8022558C, kPressed = 0x802255A4, kRepeat = 0x802255BC,
              kEntityCounts = 0x802255D4, kThreadInfo = 0x802256CC, kRunEveryFrame = 0x80225754,
              kLaunchButtons = 0x80225374;
constexpr u32 kVastrum = 0x800860E8, kSkarrum = 0x80086140;
constexpr u32 kEffects = 0x8022873C, kCamera = 0x80227484, kSound = 0x80228620, kAlloc = 0x80229240,
              kItems = 0x802264C4, kCpu = 0x80226730, kCpuUpdate = 0x8022666C, kAnim = 0x80226BD4,
              kAnimUpdate = 0x802269C0, kStage = 0x80226E0C, kBonus = 0x802291A0, kSpeed = 0x802287D8;
constexpr u32 kLoadSymbols = 0x80016C64, kOSReport = 0x803456A8;
constexpr u32 kSetups[] = {0x8022659C, 0x802267C8, 0x80225A00, 0x80228318, 0x80226E00,
                           0x80227174, 0x80228CF4, 0x80229220, 0x802287C4};
constexpr u32 kRetrace = 0x8034F314, kPadRead = 0x8034DA00, kCardProbe = 0x80355F94;

// The numbers after a name say how many integer and float arguments the trace prints, so camera
// with 3 and 2 shows as camera(port,held,pressed,x,y). The suffix after the slash is the index of
// the call site among those planted for the same target: a loop over one site repeats /0, while a
// second site shows /1.
Bench make() {
  return Bench({"vantor/db/dbinit"},
               {{kVastrum, "vastrum"}, {kSkarrum, "skarrum"}, {kEffects, "effects", 1}, {kCamera, "camera", 3, 2},
                {kSound, "sound", 1}, {kAlloc, "alloc", 1}, {kItems, "items", 1}, {kCpu, "cpu", 1},
                {kCpuUpdate, "cpu_update"}, {kAnim, "anim", 1}, {kAnimUpdate, "anim_update"}, {kStage, "stage", 1},
                {kBonus, "bonus", 1}, {kSpeed, "speed", 1}, {kLoadSymbols, "load_symbols", 4, 0, true},
                {kSetups[0], "setup_cpu"}, {kSetups[1], "setup_anim"}, {kSetups[2], "setup_items"},
                {kSetups[3], "setup_sound"}, {kSetups[4], "setup_stage"}, {kSetups[5], "setup_camera"},
                {kSetups[6], "setup_bonus"}, {kSetups[7], "setup_alloc"}, {kSetups[8], "setup_speed"},
                {kOSReport, "report", 6, 0, true}, {kRetrace, "retrace"}, {kPadRead, "pad_read", 1},
                {kCardProbe, "card_probe", 3}});
}

// The targets are listed in the order in which the frame hook calls them, each once, since a
// tool's loop over the ports is a single call site.
void plant_frame(Bench& b) {
  b.plant(kRunEveryFrame, {kVastrum, kSkarrum, kEffects, kCamera, kSound, kAlloc, kItems, kCpu, kCpuUpdate, kAnim,
                           kAnimUpdate, kStage, kBonus, kSpeed});
}

u32 rec(u32 port, u32 field) { return kButtons + 20 * port + field; }

// Either side held with up or down is dropped with it. Three directions show the order: 0x000E
// loses up and right and keeps down (0x4), while 0x0007 loses down and both sides. The bits
// outside the low four must come through untouched in both words.
TEST(DebugToolsCoreSteps, ButtonRecordsDropDiagonalsAndKeepTheStoreOrder) {
  struct Case {
    u32 word, held;
  };
  // Other bits (A, main stick) always pass.
  const Case cases[] = {
      {0x0009, 0x0000}, {0x000B, 0x0000}, {0x000D, 0x0004}, {0x000A, 0x0000}, {0x0005, 0x0000},
      {0x0006, 0x0000}, {0x0003, 0x0003}, {0x000C, 0x000C}, {0x000E, 0x0004}, {0x0007, 0x0000},
      {0x0001, 0x0001}, {0x0008, 0x0008}, {0x0000, 0x0000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("word {:#06x}", k.word));
    Bench b = make();
    plant_frame(b);
    b.f.set_u32(kDbLevel, 3);
    // Chosen to overlap the new word in 0x0100 only. For word 0x0003 the new held word is
    // 0x00020103 and the difference 0x00030043, which gives 0x00020003 pressed and 0x00010040
    // released; 0x0100 is in neither because it stayed down.
    const u32 prev = 0x00010140;  // stick up, L, A
    b.f.set_u32(rec(0, 0x00), prev);
    // A junk value, so that the check on 0x04 passes only if the frame really copies the old held
    // word there.
    b.f.set_u32(rec(0, 0x04), 0xDEAD);
    b.f.set_u32(kPads + 0x00, k.word | 0x00020100);
    b.f.set_u32(kPads + 0x0C, k.word | 0x00040000);
    b.run(kRunEveryFrame);
    const u32 held = k.held | 0x00020100;
    EXPECT_EQ(b.u32_at(rec(0, 0x00)), held);
    EXPECT_EQ(b.u32_at(rec(0, 0x04)), prev);
    EXPECT_EQ(b.u32_at(rec(0, 0x08)), (prev ^ held) & held);
    EXPECT_EQ(b.u32_at(rec(0, 0x0C)), (prev ^ held) & prev);
    EXPECT_EQ(b.u32_at(rec(0, 0x10)), k.held | 0x00040000);
    // The end of the range is exclusive: rec(0, 20) is already port 1's first field, which the
    // same frame writes, and yet just five stores are expected.
    const Trace stores = b.stores_in(rec(0, 0), rec(0, 20));
    ASSERT_EQ(stores.size(), 5u);
    // The old held word has to be saved to 0x04 before 0x00 is overwritten, or the previous state
    // would be lost. Each store text starts with the address in eight hex digits, which is all
    // that is compared here.
    EXPECT_EQ(stores[0].substr(0, 8), fmt::format("{:08X}", rec(0, 0x04)));
    EXPECT_EQ(stores[1].substr(0, 8), fmt::format("{:08X}", rec(0, 0x00)));
    EXPECT_EQ(stores[2].substr(0, 8), fmt::format("{:08X}", rec(0, 0x08)));
    EXPECT_EQ(stores[3].substr(0, 8), fmt::format("{:08X}", rec(0, 0x0C)));
    EXPECT_EQ(stores[4].substr(0, 8), fmt::format("{:08X}", rec(0, 0x10)));
  }
}

TEST(DebugToolsCoreSteps, ToolsRunInOrderOverAllPortsAndABossLeavesTwoRecords) {
  struct Case {
    u32 vastrum, skarrum, ports;
    Trace presence;
  };
  // The second check runs only when the first answers zero, hence the single presence entry in the
  // middle case. The answer 7 shows that any nonzero value counts as a boss, not just 1.
  const Case cases[] = {
      {0, 0, 4, {"vastrum()/0", "skarrum()/0"}},
      {1, 0, 2, {"vastrum()/0"}},
      {0, 7, 2, {"vastrum()/0", "skarrum()/0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ports);
    Bench b = make();
    plant_frame(b);
    // Any level from three up opens the gate, so a level above the threshold is used here.
    b.f.set_u32(kDbLevel, 5);
    b.answer(kVastrum, k.vastrum);
    b.answer(kSkarrum, k.skarrum);
    for (u32 p = 0; p < 4; ++p) {
      // Each port gets a bit of its own, 0x0100 to 0x0800, clear of the direction bits and of the
      // old held word 0x1000. The pressed word of a visited port is therefore equal to its held
      // word.
      b.f.set_u32(kPads + 68 * p + 0x00, 0x0100u << p);
      b.f.set_f32(kPads + 68 * p + 0x28, 0.25f * f32(p + 1));
      b.f.set_f32(kPads + 68 * p + 0x2C, -0.1f * f32(p + 1));
      b.f.set_u32(rec(p, 0x00), 0x1000);
      b.f.set_u32(rec(p, 0x08), 0x77);
    }
    const Trace t = b.run(kRunEveryFrame);
    Trace want = k.presence;
    auto loop = [&](const char* name) {
      for (u32 p = 0; p < 4; ++p) want.push_back(fmt::format("{}({})/0", name, p));
    };
    loop("effects");
    for (u32 p = 0; p < 4; ++p) {
      // A port left out keeps its planted 0x1000 and 0x77, and the camera tool is handed those
      // stale words. The floats are read from the pad for every port, boss or not.
      const bool counted = p < k.ports;
      const u32 held = counted ? 0x0100u << p : 0x1000u, pressed = counted ? 0x0100u << p : 0x77u;
      // The products are formed in single precision and then widened, as the values read from the
      // pad are. Computing -0.1 in double would print other digits.
      want.push_back(fmt::format("camera({},{},{},{},{})/0", p, held, pressed, f64(0.25f * f32(p + 1)),
                                 f64(-0.1f * f32(p + 1))));
    }
    loop("sound");
    loop("alloc");
    loop("items");
    loop("cpu");
    want.push_back("cpu_update()/0");
    loop("anim");
    want.push_back("anim_update()/0");
    loop("stage");
    loop("bonus");
    loop("speed");
    EXPECT_EQ(t, want);
    for (u32 p = k.ports; p < 4; ++p) EXPECT_EQ(b.u32_at(rec(p, 0x00)), 0x1000u);
  }
}

TEST(DebugToolsCoreSteps, BelowLevelThreeNothingRuns) {
  // The -1 is stored as 0xFFFFFFFF, so the gate must compare signed; an unsigned comparison would
  // take it for a level above three.
  for (const i32 level : {2, 0, -1}) {
    Bench b = make();
    plant_frame(b);
    b.f.set_u32(kDbLevel, u32(level));
    b.f.set_u32(rec(1, 0x08), 0x1234);
    EXPECT_TRUE(b.run(kRunEveryFrame).empty());
    EXPECT_TRUE(b.run(kSetup).empty());
    EXPECT_EQ(b.u32_at(rec(1, 0x08)), 0x1234u);
  }
}

// The pressed word depends only on the held word the record kept from the frame before. Since the
// set-up clears that word, a button held down right through it counts as newly pressed on the next
// frame.
TEST(DebugToolsCoreSteps, PressedOnlyOnTheFirstFrameAndAgainAfterSetup) {
  Bench b = make();
  plant_frame(b);
  b.plant(kSetup, {kLoadSymbols, kSetups[0], kSetups[1], kSetups[2], kSetups[3], kSetups[4], kSetups[5], kSetups[6],
                   kSetups[7], kSetups[8]});
  b.f.set_u32(kDbLevel, 3);
  b.f.set_u32(kPads, 0x0200);
  b.run(kRunEveryFrame);
  EXPECT_EQ(b.u32_at(rec(0, 0x08)), 0x0200u);
  b.run(kRunEveryFrame);
  EXPECT_EQ(b.u32_at(rec(0, 0x08)), 0u);
  b.f.set_u32(kPads, 0);
  b.run(kRunEveryFrame);
  EXPECT_EQ(b.u32_at(rec(0, 0x0C)), 0x0200u);
  b.f.set_u32(kPads, 0x0200);
  b.run(kRunEveryFrame);
  // The set-up reads three words through the pointer this call hands back, so the stub must supply
  // a readable address even though the names don't matter here.
  b.effect(kLoadSymbols, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80B00000); });
  b.run(kSetup);
  b.run(kRunEveryFrame);
  EXPECT_EQ(b.u32_at(rec(0, 0x08)), 0x0200u);
}

TEST(DebugToolsCoreSteps, SetupClearsLoadsNamesAndSetsUpEveryTool) {
  Bench b = make();
  b.plant(kSetup, {kLoadSymbols, kSetups[0], kSetups[1], kSetups[2], kSetups[3], kSetups[4], kSetups[5], kSetups[6],
                   kSetups[7], kSetups[8]});
  b.f.set_u32(kDbLevel, 3);
  // Every field of every port gets a different value, such as 0x11110304 for port 3 at 0x04, so a
  // field that is kept can also be told from one copied from elsewhere.
  for (u32 p = 0; p < 4; ++p)
    for (u32 o = 0; o < 20; o += 4) b.f.set_u32(rec(p, o), 0x11110000 + 0x100 * p + o);
  b.f.set_u32(0x80B00000, 0x80B10000);
  b.f.set_u32(0x80B00004, 0x80B20000);
  b.f.set_u32(0x80B00008, 0x80B30000);
  u32 sp = 0;
  b.effect(kLoadSymbols, [&](rt::Cpu& c) {
    sp = c.regs.gpr[1];
    rt::write32(c, c.regs.gpr[4], 0x80B00000);
  });
  // Only CR bit 6 is set, the bit by which a variadic PowerPC callee learns of float arguments.
  b.f.cpu().regs.cr = 0x02000000;
  const Trace t = b.run(kSetup);
  // The set-up's own frame is 24 bytes, and the out slot for the table's address lies at 0x10 in
  // it.
  const u32 frame = testing::kStackTop - 24;
  EXPECT_EQ(sp, frame);
  EXPECT_EQ(t, (Trace{fmt::format("load_symbols(0x803ea6e8,{:#x},0x803ea6f4,0)/0", frame + 0x10), "setup_cpu()/0",
                      "setup_anim()/0", "setup_items()/0", "setup_sound()/0", "setup_stage()/0", "setup_camera()/0",
                      "setup_bonus()/0", "setup_alloc()/0", "setup_speed()/0"}));
  for (u32 p = 0; p < 4; ++p) {
    for (u32 o = 0; o < 20; o += 4) EXPECT_EQ(b.u32_at(rec(p, o)), o == 4 ? 0x11110004 + 0x100 * p : 0u);
  }
  // Ports go up while the fields within a record go down, and 0x04 is skipped, which makes sixteen
  // stores in all.
  Trace clears;
  for (u32 p = 0; p < 4; ++p)
    for (const u32 o : {0x10u, 0x0Cu, 0x08u, 0x00u}) clears.push_back(fmt::format("{:08X}: 00000000", rec(p, o)));
  EXPECT_EQ(b.stores_in(kButtons, kButtons + 80), clears);
  // The three table words go to descending addresses. The range stops short of 0x804D6B30, where
  // the launch buttons are kept.
  EXPECT_EQ(b.stores_in(0x804D6B24, 0x804D6B30),
            (Trace{"804D6B2C: 80B10000", "804D6B28: 80B20000", "804D6B24: 80B30000"}));
}

TEST(DebugToolsCoreSteps, ButtonReadersIndexTheRecords) {
  Bench b = make();
  // Value and position match, so port 2's pressed word reads 0xA0000208 and a wrong stride or
  // offset gives a different number.
  for (u32 p = 0; p < 4; ++p)
    for (u32 o = 0; o < 20; o += 4) b.f.set_u32(rec(p, o), 0xA0000000 + 0x100 * p + o);
  for (u32 p = 0; p < 4; ++p) {
    b.run(kDown, {p});
    EXPECT_EQ(b.r3(), 0xA0000000 + 0x100 * p + 0x00);
    b.run(kPressed, {p});
    EXPECT_EQ(b.r3(), 0xA0000000 + 0x100 * p + 0x08);
    b.run(kRepeat, {p});
    EXPECT_EQ(b.r3(), 0xA0000000 + 0x100 * p + 0x10);
  }
}

TEST(DebugToolsCoreSteps, LaunchButtonsWaitForASettledReadAndTheCard) {
  struct Case {
    const char* what;
    std::vector<i8> errors;  // per read, per port
    u32 button;
  };
  // Each group of four is one read. A -2 or -3 on any port forces another read, even if port 0 is
  // fine, whereas -1 counts as settled and the port is passed over. The first port with 0 then
  // wins: in the second case ports 2 and 3 both answer, and port 2's 0x1234 + 2 is kept.
  const Case cases[] = {
      {"first read busy, then port 1", {0, -2, 0, 0, -1, 0, -1, -1}, 0x1235},
      {"transfer error, then port 2", {-3, -1, -1, -1, -1, -1, 0, 0}, 0x1236},
      {"no controller at all", {-1, -1, -1, -1}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b = make();
    b.plant(kLaunchButtons, {kRetrace, kPadRead, kCardProbe, kRetrace});
    // A leftover value, so that the case without a controller proves that zero is stored and not
    // merely that nothing was.
    b.f.set_u16(0x804D6B30, 0x7777);
    u32 read = 0;
    b.effect(kPadRead, [&](rt::Cpu& c) {
      for (u32 p = 0; p < 4; ++p) {
        rt::write16(c, c.regs.gpr[3] + 12 * p, u16(0x1234 + p));
        rt::write8(c, c.regs.gpr[3] + 12 * p + 10, u8(k.errors[4 * read + p]));
      }
      ++read;
    });
    // The wait goes on while the probe answers -1 and ends on another result, even an error such
    // as -2, so three probes are expected with a retrace between them.
    b.answers(kCardProbe, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE});
    const Trace t = b.run(kLaunchButtons);
    // The frame is 72 bytes. The pad buffer at 0x10 takes four 12-byte entries, and the probe's
    // two out words sit just below it at 0x0C and 0x08.
    const u32 sp = testing::kStackTop - 72;
    Trace want;
    for (u32 r = 0; r < k.errors.size() / 4; ++r) {
      want.push_back("retrace()/0");
      want.push_back(fmt::format("pad_read({:#x})/0", sp + 0x10));
    }
    const std::string probe = fmt::format("card_probe(0,{:#x},{:#x})/0", sp + 0x0C, sp + 0x08);
    want.insert(want.end(), {probe, "retrace()/1", probe, "retrace()/1", probe});
    EXPECT_EQ(t, want);
    EXPECT_EQ(b.u16_at(0x804D6B30), k.button);
  }
}

// The report scans up from 0x804DEC04 over the fill byte 0xAA and takes the first other byte as
// the deepest point reached. With 0x100 fill bytes that is 0x804DED04, and 0x804EEC00 less that
// gives a depth of 0xFEFC.
TEST(DebugToolsCoreSteps, ThreadReportMeasuresTheDeepestStackUse) {
  for (const u32 unused : {0x100u, 0u, 0xFFF0u}) {
    SCOPED_TRACE(unused);
    Bench b = make();
    b.plant(kThreadInfo, {kOSReport, kOSReport, kOSReport});
    b.f.set_u8(0x804DEC03, 0xAA);
    for (u32 i = 0; i < unused; ++i) b.f.set_u8(0x804DEC04 + i, 0xAA);
    b.f.set_u8(0x804DEC04 + unused, 0x55);
    b.f.cpu().regs.cr = 0x02000000;
    const Trace t = b.run(kThreadInfo);
    const u32 depth = 0x804EEC00 - (0x804DEC04 + unused);
    const auto calls = b.f.calls_to(kOSReport);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].arg(3), 0x803EA768u);
    EXPECT_EQ(calls[1].arg(3), 0x803EA784u);
    EXPECT_EQ(calls[1].arg(4), 0x804EEC00u);
    EXPECT_EQ(calls[1].arg(5), 0x804DEC00u);
    EXPECT_EQ(calls[1].arg(6), 0x10000u);
    EXPECT_EQ(calls[1].arg(7), depth);
    EXPECT_EQ(calls[2].arg(3), 0x803EA724u);
    for (const auto& c : calls) EXPECT_FALSE(c.float_args());
    // The three reports come from three separate call sites, reached in order, so the suffixes run
    // 0, 1, 2.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t[i].substr(t[i].size() - 2), fmt::format("/{}", i));
  }
}

TEST(DebugToolsCoreSteps, EntityReportCountsEachProcessList) {
  Bench b = make();
  b.plant(kEntityCounts, {kOSReport, kOSReport, kOSReport, kOSReport, kOSReport, kOSReport, kOSReport});
  constexpr u32 kHeads = 0x80B40000, kObjects = 0x80B50000;
  b.f.set_u32(0x804D782C, kHeads);
  // List i holds i % 4 objects (list 63: 3).
  u32 next = kObjects;
  // The first object goes into the list's head and each later one into the link at offset 8 of the
  // one before. Since next runs on across the lists, no object is shared; nothing is written for
  // an empty list's head or a last object's link.
  for (u32 i = 0; i < 64; ++i) {
    u32 prev = 0;
    for (u32 n = 0; n < i % 4; ++n, next += 0x40) {
      if (prev) b.f.set_u32(prev + 8, next);
      else b.f.set_u32(kHeads + 4 * i, next);
      prev = next;
    }
  }
  b.f.cpu().regs.cr = 0x02000000;
  b.run(kEntityCounts);
  std::vector<std::pair<u32, u32>> got;
  for (const auto& c : b.f.calls_to(kOSReport)) {
    EXPECT_FALSE(c.float_args());
    // Only the format at 0x804D4A0C takes a number. For the others r4 may hold anything, so it is
    // recorded as 0.
    got.emplace_back(c.arg(3), c.arg(3) == 0x804D4A0C ? c.arg(4) : 0);
  }
  std::vector<std::pair<u32, u32>> want{{0x803EA708, 0}};
  for (u32 i = 0; i < 10; ++i) want.emplace_back(0x804D4A0C, i);
  want.insert(want.end(), {{0x803EA724, 0}, {0x803EA728, 0}});
  // The 64 counts come in rows of ten, so six full rows are closed inside the loop and the last
  // four counts by the entry after it.
  for (u32 i = 0; i < 64; ++i) {
    want.emplace_back(0x804D4A0C, i % 4);
    if (i % 10 == 9) want.emplace_back(0x803EA724, 0);
  }
  want.emplace_back(0x803EA724, 0);
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::core
