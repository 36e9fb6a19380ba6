// The builds of both versions of the trophy cut-scene: each entry's loads
// and objects in order with every argument and call site (the prop scaled,
// the trophy posed from its display parameters, both held to the anchor
// joint read anew at each use), the joint setters' dirty tests and asserts,
// the model loop, the fighter set-ups, the second act and the model procs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/vi_scene_callees.h"
#include "rt/access.h"

namespace korv::game::vi1201_scene_builds_test {
namespace {

namespace c = vi_scene_callees;

// Thrown by the __assert stub that plant installs, carrying the guest's r3, r4 and r5. Throwing
// ends the guest call at the failed check, so the code after it never runs on a null joint and the
// test can compare the three words in its catch.
struct AssertReached {
  u32 file, line, text;
};

// Stored singles are compared as words because a float comparison would accept +0 for -0 and would
// reject a NaN even against itself.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Expected texts have to spell a number just as the recorded ones do (140 in decimal, 0x80500000
// in hexadecimal), so they go through the call script's own formatter.
std::string n(u32 v) { return vi_scene_call_script::CallScript::number(v); }

// SetUp plants these four bytes at 0x804D7848 in this order. They come back in decimal as the
// second argument of TUL_GObjObject_80390A70: 151 for the fog, 152 for a model joint, 153 for the
// lights and 154 for the camera.
constexpr u8 kFogKind = 0x97, kJObjKind = 0x98, kLightKind = 0x99, kCameraKind = 0x9A;

// What differs between the two builds, so that one test body can loop over both. Apart from the
// flag, the frame size and the small constants, the values are guest addresses: functions,
// globals, singles and strings.
struct Version {
  const char* what;
  bool first;
  // The frame is the size in bytes of the entry's stack frame. expect_frame subtracts it from the
  // stack top, so it must change whenever the entry's frame does.
  u32 on_enter, frame;
  // Global words the entry fills or reads. The three descriptions are the slots handed to the
  // archive loads. In the first version archive_a and kind_archive are the same word, so the
  // fourth load overwrites the result of the first.
  u32 description, trophy_description, prop_description, archive_a, kind_archive, anchor, erase, fog_count;
  // Indexed by load order, which is scene, prop, trophy. This is not the order of the description
  // fields above, where the trophy comes before the prop.
  u32 files[3], symbols[3];
  // Addresses of singles, not their values. run plants 7.25, 0.8125 and 2.5 there, so a result
  // built on a constant baked into the code would show up.
  u32 start_frame, scale, numerator;
  // Callbacks expected as arguments. model_proc is 0 in the second version because its entry hands
  // the models to un_803207C4 and sets no model proc itself.
  u32 render, camera_proc, prop_proc, trophy_proc, fog_proc, model_proc;
  u32 stage_value, proc_priority;
  u32 assert_file, assert_text, quaternion_text;
};

const Version kFirst{"first version", true, 0x8031FD18, 72,
                     0x804D6FE0, 0x804D6FE4, 0x804D6FEC, 0x804D6FE8, 0x804D6FE8, 0x804D6FF0, 0x804D6FF4, 0x804D6FF8,
                     {0x8040028C, 0x804002B0, 0x804002D8}, {0x8040029C, 0x804002BC, 0x804002E8},
                     0x804DE100, 0x804DE0F8, 0x804DE0FC,
                     0x8031FB90, 0x8031FC30, 0x8031F9B4, 0x8031F990, 0x8031FCBC, 0x8031FAA8,
                     25, 0,
                     0x804D5B10, 0x804D5B18, 0x80400264};
// The start frame's address, 0x804DE124, is also the single that the second version's fighter
// set-up passes to its last call; the test of that set-up plants 3.25 there.
const Version kSecond{"second version", false, 0x80320A40, 56,
                      0x804D7010, 0x804D7014, 0x804D7020, 0x804D701C, 0x804D7018, 0x804D7024, 0x804D7028, 0x804D702C,
                      {0x80400338, 0x8040035C, 0x80400384}, {0x80400348, 0x80400368, 0x80400394},
                      0x804DE124, 0x804DE118, 0x804DE11C,
                      0x803208F0, 0x80320984, 0x803204E4, 0x803204C0, 0x80320A1C, 0,
                      26, 23,
                      0x804D5B20, 0x804D5B28, 0x80400310};

constexpr u32 kEnter = 0x80770000, kScene = 0x80720000, kTrophyScene = 0x80730000, kPropDesc = 0x80740000;
constexpr u32 kTrophyDesc = 0x80730300, kKindName = 0x80500000, kFirstGObj = 0x80800000;
constexpr u32 kFog = 0x80760000, kLights = 0x80761000, kCamera = 0x80762000;
// The first three are the joints the stubs hand out. kAnchorBefore is what the anchor global holds
// on entry, and it stays the anchor when the first version has no models to replace it.
constexpr u32 kProp = 0x80780000, kTrophy = 0x80781000, kChild = 0x80782000, kAnchorBefore = 0x80790000;

// Display parameters of trophy 30: translation, scale numerator and factor,
// rotation. A zero translation shows the negation's sign.
constexpr f64 kParameters[6] = {1.5, 0.0, -2.25, 3.0, 10.0, 45.0};
// A changeable copy at namespace scope, because the Toy_803060BC stub captures nothing and reads
// it through parameter(). One test overwrites entries 0, 3 and 4, so SetUp has to restore the
// table.
f64 parameters[6] = {};
f64 parameter(u32 n) { return parameters[n]; }

struct Vi1201SceneBuilds : ::testing::Test {
  testing::PortFixture f;
  vi_scene_call_script::CallScript s = c::named_script();
  void SetUp() override {
    for (const char* unit : {"vantor/vi/vi", "vantor/vi/vi1201v1", "vantor/vi/vi1201v2"}) f.register_unit(unit);
    f.set_bytes(0x804D7848, {kFogKind, kJObjKind, kLightKind, kCameraKind});
    std::copy(std::begin(kParameters), std::end(kParameters), std::begin(parameters));
  }
  // Gives each callee a plain stub and makes __assert throw, then tells the script the call sites
  // in code order. Tests that need a special stub must install it after this call, since plant
  // would put the plain one back. A callee listed more than once is simply stubbed again.
  void plant(u32 fn, const std::vector<u32>& sites) {
    for (const u32 t : sites) {
      if (t == c::__assert)
        f.stub(t, [](rt::Cpu& cpu) { throw AssertReached{cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]}; });
      else
        f.stub(t);
    }
    s.plant(f, fn, sites);
  }
  // Checks that each recorded call was made from the one frame of the given size and that r1 is
  // back at the stack top afterwards. For the first entry that means every stub saw the stack top
  // less 72. It reads the recorded calls, so it must run before clear_calls.
  void expect_frame(u32 size) {
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.sp, testing::kStackTop - size) << s.text(call);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
};

// ---- the entries ----

// The sites of the prop's three scale setters (inline form), the trophy's
// seven setters (call form) and the two anchor constraints.
void prop_sites(std::vector<u32>& s) {
  // One check and one dirty mark for each scale component. These take __assert sites 1 to 3, which
  // is why the trophy's checks start at 4.
  for (u32 i = 0; i < 3; ++i) s.insert(s.end(), {c::__assert, c::TUL_JObjSetMtxDirtySub});
}
void anchor_sites(std::vector<u32>& s) { s.insert(s.end(), {c::lb_8000C1C0, c::lb_8000C290}); }
// The order fixes the assert numbers: the translation has sites 4 to 6, the rotation 7 for its
// joint and 8 for the quaternion test, and the scale 9 to 11. The joint check test depends on
// these numbers.
void trophy_sites(std::vector<u32>& s) {
  for (u32 i = 0; i < 3; ++i) s.insert(s.end(), {c::Toy_803060BC, c::__assert, c::TUL_JObjSetMtxDirty});
  s.insert(s.end(), {c::Toy_803060BC, c::__assert, c::__assert, c::TUL_JObjSetMtxDirty, c::Toy_803060BC,
                     c::Toy_803060BC});
  for (u32 i = 0; i < 3; ++i) s.insert(s.end(), {c::__assert, c::TUL_JObjSetMtxDirty});
}
void object_sites(std::vector<u32>& s) {
  s.insert(s.end(), {c::GObj_Create, c::TUL_JObjLoadJoint, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink});
}

// Lists the entry's call sites in code order, not in the order calls happen at run time. A loop
// body therefore appears once however often it runs, and a check appears even though it normally
// does not fire. Adding or dropping a site shifts the number of each later site of the same
// callee.
std::vector<u32> entry_sites(const Version& v) {
  std::vector<u32> s;
  if (v.first) s.push_back(c::lbAudioAx_800236DC);
  s.insert(s.end(), {c::efLib_Init, c::efAsync_LoadSync, c::lbAudioAx_80023F28, c::lbAudioAx_80024E50,
                     c::lbArchive_LoadSymbols, c::lbArchive_LoadSymbols, c::lbArchive_LoadSymbols, c::Toy_803124BC,
                     v.first ? c::gm_80160438 : c::viGetCharAnimByIndex, c::lbArchive_LoadSymbols, c::GObj_Create,
                     c::lb_80013B14, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLinkMax, c::TUL_CObjAddAnim,
                     c::TUL_CObjReqAnim, c::TUL_CObjAnim, c::TUL_GObj_SetupProc});
  // The first version has the model loop and the stage start inline. The second moves them into
  // two functions of its own, which have their own tests below, so only two sites stand here.
  if (v.first) {
    object_sites(s);
    s.insert(s.end(), {c::gm_8016895C, c::TUL_JObjReqAnimAll, c::TUL_JObjAnimAll, c::TUL_GObj_SetupProc,
                       c::lb_80011E24, c::Camera_Init, c::lb_8000FCDC, c::mpColl_80041C78, c::Ground_801C0378,
                       c::Stage_802251E8, c::Item_80266FA8, c::Item_80266FCC, c::Stage_8022524C,
                       c::Stage_8022532C});
  } else {
    s.insert(s.end(), {c::un_803207C4, c::un_80320508});
  }
  object_sites(s);
  prop_sites(s);
  anchor_sites(s);
  // The prop gets its proc after its constraints, while the trophy gets its proc before it is
  // posed. The two halves look alike but are not interchangeable.
  s.push_back(c::TUL_GObj_SetupProc);
  object_sites(s);
  s.push_back(c::TUL_GObj_SetupProc);
  trophy_sites(s);
  anchor_sites(s);
  s.insert(s.end(), {c::GObj_Create, c::TUL_FogLoadDesc, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink});
  if (!v.first) s.insert(s.end(), {c::TUL_Fog_8037DE7C, c::TUL_FogReqAnim, c::TUL_FogInterpretAnim});
  s.insert(s.end(), {c::TUL_GObj_SetupProc, c::GObj_Create, c::lb_80011AC4, c::TUL_GObjObject_80390A70,
                     c::GObj_SetupGXLink, c::lbAudioAx_80024E50});
  return s;
}

// Counts the sites of each callee as the expected texts are built.
struct Expect {
  std::vector<std::string> texts;
  std::vector<u32> sites;
  std::map<u32, u32> seen;
  // Adds one expected call and counts its site. The number is added only when the callee has
  // several sites: with four lbArchive_LoadSymbols sites the kind's load reads
  // lbArchive_LoadSymbols#4, while efLib_Init stays bare.
  void call(u32 target, const std::string& name, const std::string& args) {
    u32 all = 0;
    for (const u32 t : sites) all += t == target;
    const u32 k = ++seen[target];
    texts.push_back(name + (all > 1 ? "#" + std::to_string(k) : "") + "(" + args + ")");
  }
  // A site passed without a call must still be counted, or the next call of that callee would
  // carry too low a number.
  void skip(u32 target) { ++seen[target]; }  // a site that is not reached
};

struct EntryCase {
  const char* what;
  u32 models;         // of the first version's scene
  u32 prop_flags;     // TUL_JObj +0x14 of the prop
  u32 child_flags;    // of the trophy's child
};

// Shared by the entry tests. run lays out the guest memory, calls the entry and returns what
// expected() predicts; the recorded calls and the guest memory stay in the fixture for the test to
// inspect. The flag must be set before run is called.
struct Vi1201Entries : Vi1201SceneBuilds {
  // The description moves to a second one under the trophy's last
  // constraint.
  bool move_description = false;
  // The second version's prop and trophy globals as their joints load.
  u32 prop_global_at_load = 0, trophy_global_at_load = 0;
  // Runs the entry over the fixture scene and gives the expected texts.
  std::vector<std::string> run(const Version& v, const EntryCase& k) {
    f.clear_calls();
    const std::vector<u32> sites = entry_sites(v);
    plant(v.on_enter, sites);
    // Both counters are captured by reference in the stubs below, so the guest call has to finish
    // inside run. Archives step by 0x10000, so the fourth load, the kind's, returns 0x80A30000.
    u32 archive = 0x80A00000, gobj = kFirstGObj;
    f.stub(c::lbArchive_LoadSymbols, [&archive, v](rt::Cpu& cpu) {
      const u32 slot = cpu.regs.gpr[4];
      // Only the three description loads write a slot. The fourth call passes 0 where a slot would
      // be and so matches none of them.
      if (slot == v.description) rt::write32(cpu, slot, kScene);
      if (slot == v.prop_description) rt::write32(cpu, slot, kPropDesc);
      if (slot == v.trophy_description) rt::write32(cpu, slot, kTrophyScene);
      cpu.regs.gpr[3] = archive;
      archive += 0x10000;
    });
    f.stub(v.first ? c::gm_80160438 : c::viGetCharAnimByIndex, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kKindName; });
    // The kind changes under the effects' start (the first version has
    // copied it by then) and under the name look-up (the second version's
    // set-up reads it again).
    f.stub(c::efLib_Init, [](rt::Cpu& cpu) { rt::write8(cpu, kEnter, 0x8D); });
    if (!v.first)
      f.stub(c::viGetCharAnimByIndex, [](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = kKindName;
        // This 0x8E is the 142 expected in un_80320508(142, 131). The look-up itself was passed
        // 141, the 0x8D written under efLib_Init, so the two writes show two separate reads of the
        // kind.
        rt::write8(cpu, kEnter, 0x8E);
      });
    f.stub(c::GObj_Create, [&gobj](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = gobj;
      gobj += 0x100;
    });
    f.stub(c::TUL_FogLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kFog; });
    f.stub(c::lb_80011AC4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLights; });
    f.stub(c::lb_80013B14, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCamera; });
    // Prop and trophy get fixed joints, and a model's joint is its description plus 0x100000, so
    // 0x80721000 gives 0x80821000. The two globals are sampled here because reading them after the
    // run could not tell whether they were set before or after the load.
    f.stub(c::TUL_JObjLoadJoint, [this](rt::Cpu& cpu) {
      const u32 d = cpu.regs.gpr[3];
      if (d == kPropDesc) prop_global_at_load = rt::read32(cpu, 0x804D7030);
      if (d == kTrophyDesc) trophy_global_at_load = rt::read32(cpu, 0x804D7034);
      cpu.regs.gpr[3] = d == kPropDesc ? kProp : d == kTrophyDesc ? kTrophy : d + 0x100000;
    });
    // Each model's joint 3 becomes the anchor; the second version's model
    // loop leaves its own.
    f.stub(c::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], cpu.regs.gpr[3] + 0x30); });
    // Stands in for the whole model loop, keeping the one effect the entry relies on: an anchor to
    // hold the prop and trophy to.
    f.stub(c::un_803207C4, [v](rt::Cpu& cpu) { rt::write32(cpu, v.anchor, 0x80798000); });
    // The anchor moves under the first constraint of each pair: the second
    // reads it again.
    f.stub(c::lb_8000C1C0, [v](rt::Cpu& cpu) { rt::write32(cpu, v.anchor, rt::read32(cpu, v.anchor) + 0x1000); });
    // The scale single changes after each of the prop's dirty marks: each
    // component loads it again.
    f32 next_scale = 0.5f;
    // With the marks reached, the prop's components see 0.8125, 0.5 and 0.25, and the third mark
    // leaves 0.125 for the trophy. When the flags suppress the marks, the single stays at 0.8125
    // throughout.
    f.stub(c::TUL_JObjSetMtxDirtySub, [&next_scale, v](rt::Cpu& cpu) {
      rt::write32(cpu, v.scale, bits(next_scale));
      next_scale /= 2;
    });
    f.stub(c::Toy_803060BC, [](rt::Cpu& cpu) {
      const f64 p = parameter(cpu.regs.gpr[4]);
      cpu.regs.fpr[1] = {p, p};
    });
    u32 holds = 0;
    // The second lb_8000C290 call is the trophy's, so the move falls after both objects are held
    // and before the fog is made. The new description needs only its lights at +0x8 and its fog at
    // +0xC, the parts still to be read.
    if (move_description) {
      f.stub(c::lb_8000C290, [&holds, v](rt::Cpu& cpu) {
        if (++holds == 2) rt::write32(cpu, v.description, kScene + 0x8000);
      });
      f.set_u32(kScene + 0x8008, 0x8072B000);
      f.set_u32(kScene + 0x800C, 0x80728500);
      f.set_u32(0x80728500, 0x80729000);
      f.set_u32(0x80728504, 0x80728600);
      f.set_u32(0x80728600, 0x8072A000);
    }
    // The scene holds four pointers: the model list at +0x0, the camera at +0x4, the lights at
    // +0x8 and the fog at +0xC. Camera and fog each lead to a description followed by a pointer to
    // their animation.
    f.set_u32(kScene + 0x0, 0x80720100);
    for (u32 i = 0; i < k.models; ++i) {
      f.set_u32(0x80720100 + 4 * i, 0x80720200 + 0x10 * i);
      f.set_u32(0x80720200 + 0x10 * i, 0x80721000 + 0x100 * i);
    }
    // The list ends at a null pointer. Writing it on each run also cuts off entries left by an
    // earlier run with more models; with no models it is the first word.
    f.set_u32(0x80720100 + 4 * k.models, 0);
    f.set_u32(kScene + 0x4, 0x80720300);
    f.set_u32(0x80720300, 0x80722000);
    f.set_u32(0x80720304, 0x80720400);
    f.set_u32(0x80720400, 0x80723000);
    f.set_u32(kScene + 0x8, 0x80724000);
    f.set_u32(kScene + 0xC, 0x80720500);
    f.set_u32(0x80720500, 0x80725000);
    f.set_u32(0x80720504, 0x80720600);
    f.set_u32(0x80720600, 0x80726000);
    f.set_u32(kTrophyScene, 0x80730100);
    f.set_u32(0x80730100, 0x80730200);
    f.set_u32(0x80730200, kTrophyDesc);
    f.set_u32(kFog + 0x18, 0x8192A3B4);
    f.set_u32(kProp + 0x14, k.prop_flags);
    f.set_u32(kTrophy + 0x10, kChild);
    f.set_u32(kChild + 0x14, k.child_flags);
    f.set_f32(v.start_frame, 7.25f);
    f.set_f32(v.scale, 0.8125f);
    f.set_f32(v.numerator, 2.5f);
    f.set_u32(v.anchor, kAnchorBefore);
    // A filler that is neither zero nor an address used here, so a global the entry clears can be
    // told from one it never touches. The checks rely on both: 0x804D7000 becomes 0 in the first
    // version and keeps the filler in the second.
    f.set_u32(v.fog_count, 0x55555555);
    f.set_u32(0x804D7030, 0x55555555);
    f.set_u32(0x804D7034, 0x55555555);
    f.set_u32(0x804D7000, 0x55555555);
    // Set again for each run because the stubs overwrite the kind byte. In decimal these are 140
    // and 131.
    f.set_bytes(kEnter, {0x8C, 0x83});
    f.cpu().regs.gpr[3] = kEnter;
    // These registers belong to the caller under the PowerPC calling convention, so the entry must
    // give them back. The two halves of f31 differ so that a restore of just one of them is
    // noticed.
    f.cpu().regs.gpr[31] = 0x31313131;
    f.cpu().regs.gpr[26] = 0x26262626;
    f.cpu().regs.fpr[31] = {-31.5, 31.25};
    f.call(v.on_enter);
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
    EXPECT_EQ(f.cpu().regs.gpr[26], 0x26262626u);
    EXPECT_EQ(f.cpu().regs.fpr[31].ps0, -31.5);
    EXPECT_EQ(f.cpu().regs.fpr[31].ps1, 31.25);
    return expected(v, k, sites);
  }

  // Walks through the entry as the guest should run it, carrying three running values: the object
  // index g, the anchor as the stubs move it, and the site counts in e. A step added here must
  // advance the same values the guest code would.
  static std::vector<std::string> expected(const Version& v, const EntryCase& k, const std::vector<u32>& sites) {
    Expect e{{}, sites, {}};
    const auto gobj = [](u32 i) { return n(kFirstGObj + 0x100 * i); };
    if (v.first) e.call(c::lbAudioAx_800236DC, "lbAudioAx_800236DC", "");
    e.call(c::efLib_Init, "efLib_Init", "");
    e.call(c::efAsync_LoadSync, "efAsync_LoadSync", "0");
    e.call(c::lbAudioAx_80023F28, "lbAudioAx_80023F28", v.first ? "89" : "92");
    e.call(c::lbAudioAx_80024E50, "lbAudioAx_80024E50", "1");
    const u32 slots[3] = {v.description, v.prop_description, v.trophy_description};
    for (u32 i = 0; i < 3; ++i)
      e.call(c::lbArchive_LoadSymbols, "lbArchive_LoadSymbols",
             n(v.files[i]) + ", " + n(slots[i]) + ", " + n(v.symbols[i]) + ", 0");
    e.call(c::Toy_803124BC, "Toy_803124BC", "");
    if (v.first)
      e.call(c::gm_80160438, "gm_80160438", "141");
    else
      e.call(c::viGetCharAnimByIndex, "viGetCharAnimByIndex", "141");
    e.call(c::lbArchive_LoadSymbols, "lbArchive_LoadSymbols", "0x80500000, 0");
    u32 g = 0;
    e.call(c::GObj_Create, "GObj_Create", "19, 20, 0");
    e.call(c::lb_80013B14, "lb_80013B14", "0x80722000");
    e.call(c::TUL_GObjObject_80390A70, "TUL_GObjObject_80390A70", gobj(g) + ", 154, 0x80762000");
    e.call(c::GObj_SetupGXLinkMax, "GObj_SetupGXLinkMax", gobj(g) + ", " + n(v.render) + ", 8");
    e.call(c::TUL_CObjAddAnim, "TUL_CObjAddAnim", "0x80762000, 0x80723000");
    e.call(c::TUL_CObjReqAnim, "TUL_CObjReqAnim", "0x80762000, 7.25");
    e.call(c::TUL_CObjAnim, "TUL_CObjAnim", "0x80762000");
    e.call(c::TUL_GObj_SetupProc, "TUL_GObj_SetupProc", gobj(g) + ", " + n(v.camera_proc) + ", 0");
    ++g;
    u32 anchor = kAnchorBefore;
    // Uses the current g without advancing it, because later calls for the same object still need
    // its address. The caller increments g when it is done with the object.
    const auto object = [&](const std::string& joint_desc, const std::string& joint) {
      e.call(c::GObj_Create, "GObj_Create", "14, 15, 0");
      e.call(c::TUL_JObjLoadJoint, "TUL_JObjLoadJoint", joint_desc);
      e.call(c::TUL_GObjObject_80390A70, "TUL_GObjObject_80390A70", gobj(g) + ", 152, " + joint);
      e.call(c::GObj_SetupGXLink, "GObj_SetupGXLink", gobj(g) + ", 0x80391070, 11, 0");
    };
    if (v.first) {
      // One set of sites serves every pass of the model loop.
      const std::map<u32, u32> before = e.seen;
      for (u32 i = 0; i < k.models; ++i) {
        const u32 d = 0x80721000 + 0x100 * i, j = d + 0x100000;
        object(n(d), n(j));
        e.call(c::gm_8016895C, "gm_8016895C", n(j) + ", " + n(0x80720200 + 0x10 * i) + ", 0");
        e.call(c::TUL_JObjReqAnimAll, "TUL_JObjReqAnimAll", n(j) + ", 7.25");
        e.call(c::TUL_JObjAnimAll, "TUL_JObjAnimAll", n(j));
        e.call(c::TUL_GObj_SetupProc, "TUL_GObj_SetupProc", gobj(g) + ", " + n(v.model_proc) + ", 0");
        e.call(c::lb_80011E24, "lb_80011E24", n(j) + ", " + n(v.anchor) + ", 3, 0xFFFFFFFF");
        // Each pass goes through the same sites, so the counts return to their state before the
        // loop. Without this the second model's GObj_Create would read #3 instead of #2.
        e.seen = before;
        // Each model writes the anchor in turn, so the last one wins: with two models it ends as
        // 0x80821100 + 0x30 = 0x80821130.
        anchor = j + 0x30;
        ++g;
      }
      // Steps once past the loop's sites, whether the loop ran or not, so that the prop's
      // GObj_Create is #3 even with no models. Callees with a single site are left out, as their
      // texts carry no number.
      for (const u32 t : {c::GObj_Create, c::TUL_JObjLoadJoint, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink,
                          c::TUL_GObj_SetupProc})
        ++e.seen[t];
      for (const char* t : {"Camera_Init(6)", "lb_8000FCDC()", "mpColl_80041C78()", "Ground_801C0378(64)",
                            "Stage_802251E8(32, 0)", "Item_80266FA8()", "Item_80266FCC()", "Stage_8022524C()",
                            "Stage_8022532C(32, 25)"})
        e.texts.push_back(t);
    } else {
      e.texts.push_back("un_803207C4()");
      e.texts.push_back("un_80320508(142, 131)");
      anchor = 0x80798000;
    }
    // The prop.
    const u32 prop_gobj = g;
    object(n(kPropDesc), n(kProp));
    // Follows the inline test. Flags 0x40 give no mark, because the matrix is already dirty;
    // 0x00800040 gives one for each component; 0x02000000 gives none whatever the other bits are.
    const bool prop_marks = (k.prop_flags & 0x02000000) == 0 && !((k.prop_flags & 0x00800000) == 0 && (k.prop_flags & 0x40) != 0);
    for (u32 i = 0; i < 3; ++i) {
      e.skip(c::__assert);
      if (prop_marks)
        e.call(c::TUL_JObjSetMtxDirtySub, "TUL_JObjSetMtxDirtySub", n(kProp));
      else
        e.skip(c::TUL_JObjSetMtxDirtySub);
    }
    // The first constraint sees the anchor as it stands, and its stub then adds 0x1000. Starting
    // from 0x80790000, the prop is held to 0x80790000 and 0x80791000, then the trophy to
    // 0x80791000 and 0x80792000.
    const auto hold = [&](u32 joint) {
      e.call(c::lb_8000C1C0, "lb_8000C1C0", n(joint) + ", " + n(anchor));
      anchor += 0x1000;
      e.call(c::lb_8000C290, "lb_8000C290", n(joint) + ", " + n(anchor));
    };
    hold(kProp);
    e.call(c::TUL_GObj_SetupProc, "TUL_GObj_SetupProc", gobj(prop_gobj) + ", " + n(v.prop_proc) + ", " + n(v.proc_priority));
    ++g;
    // The trophy.
    const u32 trophy_gobj = g;
    object(n(kTrophyDesc), n(kTrophy));
    e.call(c::TUL_GObj_SetupProc, "TUL_GObj_SetupProc", gobj(trophy_gobj) + ", " + n(v.trophy_proc) + ", " + n(v.proc_priority));
    // Unlike the prop, the child has no test for an already dirty matrix before the call. Flags of
    // 0x40 thus give no marks for the prop but seven for the child: three for translation, one for
    // rotation and three for scale.
    const bool child_marks = (k.child_flags & 0x02000000) == 0;
    const auto mark = [&]() {
      if (child_marks)
        e.call(c::TUL_JObjSetMtxDirty, "TUL_JObjSetMtxDirty", n(kChild));
      else
        e.skip(c::TUL_JObjSetMtxDirty);
    };
    for (const u32 p : {0u, 1u, 2u}) {
      e.call(c::Toy_803060BC, "Toy_803060BC", "30, " + n(p));
      e.skip(c::__assert);
      mark();
    }
    // The parameters are not read in index order: 0 to 2 for the translation, then 5 for the
    // rotation, then 3 and 4 for the scale. The rotation passes two checks, the joint and the
    // quaternion, before it marks.
    e.call(c::Toy_803060BC, "Toy_803060BC", "30, 5");
    e.skip(c::__assert);
    e.skip(c::__assert);
    mark();
    e.call(c::Toy_803060BC, "Toy_803060BC", "30, 3");
    e.call(c::Toy_803060BC, "Toy_803060BC", "30, 4");
    for (u32 i = 0; i < 3; ++i) {
      e.skip(c::__assert);
      mark();
    }
    hold(kTrophy);
    ++g;
    // Fog and light.
    e.call(c::GObj_Create, "GObj_Create", "11, 3, 0");
    e.call(c::TUL_FogLoadDesc, "TUL_FogLoadDesc", "0x80725000");
    e.call(c::TUL_GObjObject_80390A70, "TUL_GObjObject_80390A70", gobj(g) + ", 151, 0x80760000");
    e.call(c::GObj_SetupGXLink, "GObj_SetupGXLink", gobj(g) + ", 0x803910B4, 0, 0");
    if (!v.first) {
      e.call(c::TUL_Fog_8037DE7C, "TUL_Fog_8037DE7C", "0x80760000, 0x80726000");
      e.call(c::TUL_FogReqAnim, "TUL_FogReqAnim", "0x80760000, 7.25");
      e.call(c::TUL_FogInterpretAnim, "TUL_FogInterpretAnim", "0x80760000");
    }
    e.call(c::TUL_GObj_SetupProc, "TUL_GObj_SetupProc", gobj(g) + ", " + n(v.fog_proc) + ", " + n(v.proc_priority));
    ++g;
    e.call(c::GObj_Create, "GObj_Create", "11, 3, 0");
    e.call(c::lb_80011AC4, "lb_80011AC4", "0x80724000");
    e.call(c::TUL_GObjObject_80390A70, "TUL_GObjObject_80390A70", gobj(g) + ", 153, 0x80761000");
    e.call(c::GObj_SetupGXLink, "GObj_SetupGXLink", gobj(g) + ", 0x80391044, 0, 0");
    e.call(c::lbAudioAx_80024E50, "lbAudioAx_80024E50", "0");
    return e.texts;
  }
};

// The values the trophy's child takes: its translation and rotation the
// negated parameters, its scale K_scale (as loaded then) x (b x (K_num / a)).
void expect_trophy_pose(rt::Cpu& cpu, f32 scale) {
  EXPECT_EQ(rt::read32(cpu, kChild + 0x38), bits(-1.5f));
  // Parameter 1 is 0.0, and only a true negation turns it into -0. Subtracting it from zero would
  // store +0.
  EXPECT_EQ(rt::read32(cpu, kChild + 0x3C), 0x80000000u);  // -0
  EXPECT_EQ(rt::read32(cpu, kChild + 0x40), bits(2.25f));
  EXPECT_EQ(rt::read32(cpu, kChild + 0x20), bits(-45.0f));
  // With a scale of 0.125 this is 0.125 x (10 x (2.5 / 3)), about 1.0417. Keep the grouping:
  // single arithmetic rounds at each step, so another order could differ in the last bit.
  const f32 s = scale * (10.0f * (2.5f / 3.0f));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(cpu, kChild + 0x2C + 4 * i), bits(s)) << i;
}

TEST_F(Vi1201Entries, EachEntryBuildsCameraModelsPropTrophyFogAndLightInOrder) {
  for (const Version* v : {&kFirst, &kSecond}) {
    for (const u32 models : {2u, 0u}) {
      // The second version's model loop is stubbed in these tests, so the model count makes no
      // difference to its entry and one pass is enough.
      if (!v->first && models == 0) continue;
      SCOPED_TRACE(v->what);
      SCOPED_TRACE(models);
      const EntryCase k{"", models, 0, 0};
      EXPECT_EQ(s.texts(f), run(*v, k));
      expect_frame(v->frame);
      // The prop's scale components, each with the single as loaded then.
      EXPECT_EQ(rt::read32(f.cpu(), kProp + 0x2C), bits(0.8125f));
      EXPECT_EQ(rt::read32(f.cpu(), kProp + 0x30), bits(0.5f));
      EXPECT_EQ(rt::read32(f.cpu(), kProp + 0x34), bits(0.25f));
      // 0.125 is what the prop's third dirty mark left in the scale single, which shows that the
      // trophy loads it again instead of reusing the prop's value.
      expect_trophy_pose(f.cpu(), 0.125f);
      EXPECT_EQ(rt::read32(f.cpu(), v->erase), 0x8192A3B4u);
      EXPECT_EQ(rt::read32(f.cpu(), v->fog_count), 0u);
      if (v->first) {
        // The first version saved the kind before efLib_Init, so this keeps 0x8C although the name
        // look-up is given 0x8D.
        EXPECT_EQ(rt::read8(f.cpu(), 0x804D6FFC), 0x8Cu);
        EXPECT_EQ(rt::read8(f.cpu(), 0x804D6FFD), 0x83u);
        EXPECT_EQ(rt::read32(f.cpu(), 0x804D7000), 0u);
        EXPECT_EQ(rt::read32(f.cpu(), v->kind_archive), 0x80A30000u);  // archive A's word, overwritten
      } else {
        EXPECT_EQ(rt::read32(f.cpu(), v->archive_a), 0x80A00000u);
        EXPECT_EQ(rt::read32(f.cpu(), v->kind_archive), 0x80A30000u);
        EXPECT_EQ(rt::read32(f.cpu(), 0x804D7030), kFirstGObj + 0x100);  // the prop
        EXPECT_EQ(rt::read32(f.cpu(), 0x804D7034), kFirstGObj + 0x200);  // the trophy
        // Each kept as soon as it is created, before its joint loads.
        EXPECT_EQ(prop_global_at_load, kFirstGObj + 0x100);
        EXPECT_EQ(trophy_global_at_load, kFirstGObj + 0x200);
        EXPECT_EQ(rt::read32(f.cpu(), 0x804D7000), 0x55555555u);
      }
    }
  }
}

// The prop marks its matrix dirty unless the joint keeps its matrix
// (0x02000000) or the matrix is already dirty (0x40 without 0x00800000);
// the trophy's child calls the dirty mark whenever 0x02000000 is clear.
TEST_F(Vi1201Entries, TheJointSettersMarkTheMatrixByTheFlags) {
  const std::vector<EntryCase> cases = {
      {"clean", 0, 0, 0},
      {"already dirty", 0, 0x00000040, 0x00000040},
      {"user matrix, dirty bit set", 0, 0x00800040, 0x00800040},
      {"matrix kept", 0, 0x02000000, 0x02000000},
      {"matrix kept and dirty", 0, 0x02000040, 0x02800040},
  };
  for (const Version* v : {&kFirst, &kSecond}) {
    for (const EntryCase& k : cases) {
      SCOPED_TRACE(v->what);
      SCOPED_TRACE(k.what);
      EXPECT_EQ(s.texts(f), run(*v, k));
    }
  }
}

// The trophy's pose in the guest's single operations: a NaN parameter
// negated keeps its payload with the sign flipped, a zero numerator's
// divisor gives an infinity, and zero times that infinity the console's
// default NaN (positive), which the scale then carries.
TEST_F(Vi1201Entries, TheTrophysPoseKeepsTheConsolesNaNsAndInfinities) {
  struct Case {
    const char* what;
    f64 x, a, b;
    u32 x_stored, scale_stored;
  };
  // Traced through scale x (b x (2.5 / a)): a of 0 gives infinity, and b of 0 times that is the
  // default NaN 0x7FC00000. An a of -0 gives minus infinity, which b of 10 and the positive scale
  // keep. The last b is a NaN whose lowest payload bit survives the rounding to a single, hence
  // 0xFFC00001.
  const std::vector<Case> cases = {
      {"a zero divisor", std::bit_cast<f64>(0x7FF8000000000000ull), 0.0, 0.0, 0xFFC00000, 0x7FC00000},
      {"a negative zero divisor", -0.0, -0.0, 10.0, 0x00000000, 0xFF800000},
      {"a NaN factor", 2.0, 3.0, std::bit_cast<f64>(0xFFF8000020000000ull), 0xC0000000, 0xFFC00001},
  };
  for (const Version* v : {&kFirst, &kSecond}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(v->what);
      SCOPED_TRACE(k.what);
      // Entries 0, 3 and 4 are the x translation and the two scale factors. The others keep the
      // values from SetUp.
      parameters[0] = k.x;
      parameters[3] = k.a;
      parameters[4] = k.b;
      run(*v, EntryCase{"", 1, 0, 0});
      EXPECT_EQ(rt::read32(f.cpu(), kChild + 0x38), k.x_stored);
      for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(f.cpu(), kChild + 0x2C + 4 * i), k.scale_stored) << i;
    }
  }
}

// The description is read anew at each use: moved before the fog, the fog,
// its animation and the lights come from the new one.
TEST_F(Vi1201Entries, EachEntryReadsItsDescriptionAnewAtEachUse) {
  move_description = true;
  for (const Version* v : {&kFirst, &kSecond}) {
    SCOPED_TRACE(v->what);
    run(*v, EntryCase{"", 1, 0, 0});
    EXPECT_EQ(f.calls_to(c::TUL_FogLoadDesc).at(0).arg(3), 0x80729000u);
    EXPECT_EQ(f.calls_to(c::lb_80011AC4).at(0).arg(3), 0x8072B000u);
    if (!v->first) {
      EXPECT_EQ(f.calls_to(c::TUL_Fog_8037DE7C).at(0).arg(4), 0x8072A000u);
    }
  }
}

// Each joint check stops at its own site with the version's texts; the
// trophy's child holding a quaternion stops at the rotation after its
// translation is set.
TEST_F(Vi1201Entries, TheJointChecksStopWithTheVersionsTexts) {
  struct Case {
    const char* what;
    u32 prop, trophy, child, child_flags;
    u32 line, site;
    bool quaternion;
  };
  // The site counts __assert sites in code order, so a stop at the wrong check is caught even
  // where the line number agrees. A missing trophy joint and a missing child both end at the first
  // translation setter, site 4.
  const std::vector<Case> cases = {
      {"no prop joint", 0, kTrophy, kChild, 0, 776, 1, false},
      {"no trophy joint", kProp, 0, kChild, 0, 932, 4, false},
      {"no trophy child", kProp, kTrophy, 0, 0, 932, 4, false},
      {"a quaternion child", kProp, kTrophy, kChild, 0x00020000, 661, 8, true},
  };
  for (const Version* v : {&kFirst, &kSecond}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(v->what);
      SCOPED_TRACE(k.what);
      f.clear_calls();
      plant(v->on_enter, entry_sites(*v));
      f.stub(c::TUL_JObjLoadJoint, [k](rt::Cpu& cpu) {
        const u32 d = cpu.regs.gpr[3];
        cpu.regs.gpr[3] = d == kPropDesc ? k.prop : d == kTrophyDesc ? k.trophy : 0x80600000;
      });
      f.stub(c::lbArchive_LoadSymbols, [v](rt::Cpu& cpu) {
        const u32 slot = cpu.regs.gpr[4];
        if (slot == v->description) rt::write32(cpu, slot, kScene);
        if (slot == v->prop_description) rt::write32(cpu, slot, kPropDesc);
        if (slot == v->trophy_description) rt::write32(cpu, slot, kTrophyScene);
      });
      f.stub(c::Toy_803060BC, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {4.0, 4.0}; });
      f.set_u32(kScene + 0x0, 0x80720100);
      // An empty model list, so that the prop and the trophy are the only joints the entry loads.
      f.set_u32(0x80720100, 0);
      f.set_u32(kScene + 0x4, 0x80720300);
      f.set_u32(0x80720304, 0x80720400);
      f.set_u32(kTrophyScene, 0x80730100);
      f.set_u32(0x80730100, 0x80730200);
      f.set_u32(0x80730200, kTrophyDesc);
      f.set_u32(kProp + 0x14, 0);
      f.set_u32(kTrophy + 0x10, k.child);
      f.set_u32(kChild + 0x14, k.child_flags);
      // Cleared so that the -4 checked in the quaternion case must come from this run and not from
      // the earlier version's pass.
      f.set_u32(kChild + 0x38, 0);
      f.set_bytes(kEnter, {1, 2});
      f.cpu().regs.gpr[3] = kEnter;
      // The throw skips the guest's epilogue, which leaves r1 inside the abandoned frame. Without
      // this reset each case would start lower on the stack than the last.
      f.cpu().regs.gpr[1] = testing::kStackTop;
      try {
        f.call(v->on_enter);
        ADD_FAILURE() << "no assert";
      } catch (const AssertReached& a) {
        EXPECT_EQ(a.file, v->assert_file);
        EXPECT_EQ(a.line, k.line);
        EXPECT_EQ(a.text, k.quaternion ? v->quaternion_text : v->assert_text);
      }
      const auto asserts = f.calls_to(c::__assert);
      ASSERT_EQ(asserts.size(), 1u);
      // The text before the number, __assert#, has nine characters, so ten take in a one-digit
      // site and eleven a two-digit one.
      EXPECT_EQ(s.text(asserts[0]).substr(0, 10 + (k.site >= 10)), "__assert#" + std::to_string(k.site));
      if (k.quaternion) {
        // The parameter stub returns 4 throughout, so -4 here shows that the x translation was
        // written before the rotation's check stopped the entry.
        EXPECT_EQ(rt::read32(f.cpu(), kChild + 0x38), bits(-4.0f));
      }
    }
  }
}

// ---- the second version's model loop ----

TEST_F(Vi1201SceneBuilds, TheSecondVersionsModelLoopSkipsModelOneAndAnchorsToModelZero) {
  const u32 fn = 0x803207C4;
  plant(fn, {c::GObj_Create, c::TUL_JObjLoadJoint, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink, c::gm_8016895C,
             c::TUL_JObjReqAnimAll, c::TUL_JObjAnimAll, c::TUL_GObj_SetupProc, c::lb_80011E24,
             c::TUL_GObj_SetupProc});
  u32 gobj = kFirstGObj;
  f.stub(c::GObj_Create, [&gobj](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = gobj;
    gobj += 0x100;
  });
  f.stub(c::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] += 0x100000; });
  f.set_u32(0x804D7010, kScene);
  f.set_u32(kScene, 0x80720100);
  const std::vector<u32> list = {0x80720200, 0x80720210, 0x80720220, 0x80720230, 0};
  for (u32 i = 0; i < list.size(); ++i) f.set_u32(0x80720100 + 4 * i, list[i]);
  for (u32 i = 0; i < 4; ++i) f.set_u32(0x80720200 + 0x10 * i, 0x80721000 + 0x100 * i);
  f.call(fn);
  std::vector<std::string> e;
  u32 g = kFirstGObj;
  // Model 1 is left for the second act, which creates it from the list's second entry. The object
  // addresses still run without a gap, since no object is created for the skipped model.
  for (const u32 i : {0u, 2u, 3u}) {
    const std::string d = n(0x80720200 + 0x10 * i), j = n(0x80821000 + 0x100 * i);
    e.insert(e.end(), {"GObj_Create(14, 15, 0)", "TUL_JObjLoadJoint(" + n(0x80721000 + 0x100 * i) + ")",
                       "TUL_GObjObject_80390A70(" + n(g) + ", 152, " + j + ")",
                       "GObj_SetupGXLink(" + n(g) + ", 0x80391070, 11, 0)", "gm_8016895C(" + j + ", " + d + ", 0)",
                       "TUL_JObjReqAnimAll(" + j + ", 0)", "TUL_JObjAnimAll(" + j + ")"});
    // Model 0 takes its own proc, the one that later starts the second act, and supplies the
    // anchor from its joint 2. The first version uses joint 3 and does so for each model.
    if (i == 0)
      e.insert(e.end(), {"TUL_GObj_SetupProc#1(" + n(g) + ", 0x8032074C, 0)",
                         "lb_80011E24(" + j + ", 0x804D7024, 2, 0xFFFFFFFF)"});
    else
      e.push_back("TUL_GObj_SetupProc#2(" + n(g) + ", 0x8022EAE0, 0)");
    g += 0x100;
  }
  EXPECT_EQ(s.texts(f), e);
  expect_frame(48);
  // An empty list creates nothing.
  f.clear_calls();
  // A null first entry must end the loop before anything is created, so not even one object may be
  // recorded.
  f.set_u32(0x80720100, 0);
  f.call(fn);
  EXPECT_TRUE(f.calls().empty());
}

// ---- the fighter set-ups and the second act ----

TEST_F(Vi1201SceneBuilds, TheFirstVersionsFighterComesWithItsSoundBanks) {
  const u32 fn = 0x8031F9D8;
  plant(fn, {c::ftDemo_ObjAllocInit, c::Player_InitAllPlayers, c::Player_80036E20, c::Player_SetPlayerCharacter,
             c::Player_SetCostumeId, c::Player_SetPadPort, c::Player_SetSlottype, c::Player_SetFacingDirection,
             c::Player_80032768, c::Player_80036F34, c::Player_GetEntity, c::lbAudioAx_80026F2C,
             c::lbAudioAx_8002702C, c::lbAudioAx_80027168, c::lbAudioAx_80027648});
  // Adds the player number to the base address, so the 0x80650000 expected in 0x804D7000 shows
  // that the entity of player 0 was the one kept.
  f.stub(c::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80650000 + cpu.regs.gpr[3]; });
  f.set_u32(0x804D6FE8, 0x80A30000);
  f.set_u32(0x804D7000, 0);
  f.cpu().regs.gpr[3] = 0x8C;
  f.cpu().regs.gpr[4] = 0x83;
  f.call(fn);
  EXPECT_EQ(s.texts(f), (std::vector<std::string>{
                            "ftDemo_ObjAllocInit()", "Player_InitAllPlayers()", "Player_80036E20(140, 0x80A30000, 0)",
                            "Player_SetPlayerCharacter(0, 140)", "Player_SetCostumeId(0, 131)",
                            "Player_SetPadPort(0, 0)", "Player_SetSlottype(0, 2)", "Player_SetFacingDirection(0, 0)",
                            "Player_80032768(0, 0x80400258)", "Player_80036F34(0, 1)", "Player_GetEntity(0)",
                            "lbAudioAx_80026F2C(24)", "lbAudioAx_8002702C(8, 2097152, 0)", "lbAudioAx_80027168()",
                            "lbAudioAx_80027648()"}));
  expect_frame(40);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D7000), 0x80650000u);
  // The expected text has only a plain 0 for the direction, so the sign of the zero is checked
  // separately.
  EXPECT_FALSE(std::signbit(f.calls_to(c::Player_SetFacingDirection).at(0).farg(1)));
}

TEST_F(Vi1201SceneBuilds, TheSecondVersionsStageAndFighterTakeTheirSingles) {
  const u32 fn = 0x80320508;
  plant(fn, {c::Camera_Init, c::lb_8000FCDC, c::mpColl_80041C78, c::Ground_801C0378, c::Stage_802251E8,
             c::Item_80266FA8, c::Item_80266FCC, c::Stage_8022524C, c::Stage_8022532C, c::ftDemo_ObjAllocInit,
             c::Player_InitAllPlayers, c::Player_80036E20, c::Player_SetPlayerCharacter, c::Player_SetCostumeId,
             c::Player_SetPadPort, c::Player_SetSlottype, c::Player_SetFacingDirection, c::Player_80032768,
             c::Player_80036F34, c::Player_SetPlayerAndEntityFacingDirection});
  f.set_u32(0x804D7018, 0x80A30000);
  // Two different values show which single goes where: -1.5 to Player_SetFacingDirection, and 3.25
  // to the later call that sets player and entity together.
  f.set_f32(0x804DE120, -1.5f);
  f.set_f32(0x804DE124, 3.25f);
  f.cpu().regs.gpr[3] = 0x8C;
  f.cpu().regs.gpr[4] = 0x83;
  const auto stores = testing::store_texts(f.call(fn));
  EXPECT_EQ(s.texts(f),
            (std::vector<std::string>{
                "Camera_Init(6)", "lb_8000FCDC()", "mpColl_80041C78()", "Ground_801C0378(64)", "Stage_802251E8(32, 0)",
                "Item_80266FA8()", "Item_80266FCC()", "Stage_8022524C()", "Stage_8022532C(32, 26)",
                "ftDemo_ObjAllocInit()", "Player_InitAllPlayers()", "Player_80036E20(140, 0x80A30000, 3)",
                "Player_SetPlayerCharacter(0, 140)", "Player_SetCostumeId(0, 131)", "Player_SetPadPort(0, 0)",
                "Player_SetSlottype(0, 2)", "Player_SetFacingDirection(0, -1.5)", "Player_80032768(0, 0x804002F8)",
                "Player_80036F34(0, 8)", "Player_SetPlayerAndEntityFacingDirection(0, 3.25)"}));
  expect_frame(40);
  // No global: the only stores are in its own frame.
  for (const std::string& st : stores) EXPECT_EQ(st.substr(0, 4), "816F") << st;
}

TEST_F(Vi1201SceneBuilds, TheSecondActBringsModelOneAndTheSecondFighterAtTheReciprocalOfItsScale) {
  const u32 fn = 0x803205F4;
  struct Case {
    f64 scale;
    f32 reciprocal;
  };
  // The new scale is 1 divided by the one read back. 3 gives the single nearest a third, 0.5 gives
  // 2, and -0 gives minus infinity, so the division has to go through without a test for zero.
  for (const Case k : {Case{3.0, 1.0f / 3.0f}, Case{0.5, 2.0f}, Case{-0.0, -std::numeric_limits<f32>::infinity()}}) {
    SCOPED_TRACE(k.scale);
    f.clear_calls();
    plant(fn, {c::GObj_Create, c::TUL_JObjLoadJoint, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink, c::gm_8016895C,
               c::TUL_JObjReqAnimAll, c::TUL_GObj_SetupProc, c::Player_80036E20, c::Player_SetPlayerCharacter,
               c::Player_SetCostumeId, c::Player_SetPadPort, c::Player_SetSlottype, c::Player_SetFacingDirection,
               c::Player_80032768, c::Player_80036F34, c::Player_80032BB0, c::Player_SetScale, c::lbAudioAx_80026F2C,
               c::lbAudioAx_8002702C, c::lbAudioAx_80027168, c::lbAudioAx_80027648});
    f.stub(c::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kFirstGObj; });
    f.stub(c::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] += 0x100000; });
    f.stub(c::Player_80032BB0, [k](rt::Cpu& cpu) { cpu.regs.fpr[1] = {k.scale, k.scale}; });
    f.set_u32(0x804D7010, kScene);
    f.set_u32(kScene, 0x80720100);
    // Only the second list entry is planted, because the function takes model 1 directly by its
    // index and does not walk the list from the start.
    f.set_u32(0x80720104, 0x80720210);
    f.set_u32(0x80720210, 0x80721100);
    f.set_u32(0x804D701C, 0x80A00000);
    f.call(fn);
    EXPECT_EQ(s.texts(f),
              (std::vector<std::string>{
                  "GObj_Create(14, 15, 0)", "TUL_JObjLoadJoint(0x80721100)",
                  "TUL_GObjObject_80390A70(0x80800000, 152, 0x80821100)",
                  "GObj_SetupGXLink(0x80800000, 0x80391070, 11, 0)", "gm_8016895C(0x80821100, 0x80720210, 0)",
                  "TUL_JObjReqAnimAll(0x80821100, 251)", "TUL_GObj_SetupProc(0x80800000, 0x8022EAE0, 0)",
                  "Player_80036E20(29, 0x80A00000, 8)", "Player_SetPlayerCharacter(1, 29)",
                  "Player_SetCostumeId(1, 0)", "Player_SetPadPort(1, 0)", "Player_SetSlottype(1, 2)",
                  "Player_SetFacingDirection(1, -1)", "Player_80032768(1, 0x80400304)", "Player_80036F34(1, 15)",
                  "Player_80032BB0(1)", "Player_SetScale(1, " + fmt::format("{}", f64(k.reciprocal)) + ")",
                  "lbAudioAx_80026F2C(24)", "lbAudioAx_8002702C(8, 2097152, 0)", "lbAudioAx_80027168()",
                  "lbAudioAx_80027648()"}));
    expect_frame(32);
  }
}

// ---- the model procs ----

// At model frame 120 exactly: an effect at the model's joint 1 (its
// translation, a zero and a one handed through the frame) and a sound; the
// joint is read from the object for each call.
TEST_F(Vi1201SceneBuilds, TheFirstVersionsModelSparksAtFrame120AtItsJointOne) {
  const u32 fn = 0x8031FAA8, gobj = 0x80600000, j = 0x80610000, moved = 0x80611000, one = 0x80620000;
  // The comparison is for exact equality, so the largest single below 120 must do nothing, and
  // neither must a NaN, which equals no number.
  for (const f32 frame : {120.0f, std::nextafter(120.0f, 0.0f), std::numeric_limits<f32>::quiet_NaN()}) {
    SCOPED_TRACE(frame);
    f.clear_calls();
    plant(fn, {c::TUL_JObjAnimAll, c::mn_8022F298, c::lb_80011E24, c::__assert, c::efSync_Spawn,
               c::lbAudioAx_800237A8});
    // Restored on each pass because the TUL_JObjAnimAll stub swaps in another joint. The later
    // calls must show the swapped one, 0x80611000, since the proc reads the object again.
    f.set_u32(gobj + 0x28, j);
    f.stub(c::TUL_JObjAnimAll, [=](rt::Cpu& cpu) { rt::write32(cpu, gobj + 0x28, moved); });
    f.stub(c::mn_8022F298, [frame](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(frame), f64(frame)}; });
    f.stub(c::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], one); });
    f.set_f32(one + 0x38, -7.5f);
    f.set_f32(one + 0x3C, 0.125f);
    f.set_f32(one + 0x40, 1.0e-30f);
    std::vector<u32> handed;
    f.stub(c::efSync_Spawn, [&handed](rt::Cpu& cpu) {
      // The effect is given pointers into the caller's frame: r5 to the three translation words,
      // r6 to the zero and r7 to the one. They are copied during the call, while that frame is
      // still live.
      for (u32 i = 0; i < 3; ++i) handed.push_back(rt::read32(cpu, cpu.regs.gpr[5] + 4 * i));
      handed.push_back(rt::read32(cpu, cpu.regs.gpr[6]));
      handed.push_back(rt::read32(cpu, cpu.regs.gpr[7]));
    });
    f.cpu().regs.gpr[3] = gobj;
    f.call(fn);
    // Inside the 48-byte frame the joint slot lies at +16, the one at +20, the zero at +24 and the
    // translation from +28 to +39. These offsets follow the guest's frame layout and change with
    // it.
    const u32 sp = testing::kStackTop - 48;
    std::vector<std::string> e = {"TUL_JObjAnimAll(0x80610000)", "mn_8022F298(0x80611000)"};
    if (frame == 120.0f) {
      e.insert(e.end(), {"lb_80011E24(0x80611000, " + n(sp + 16) + ", 1, 0xFFFFFFFF)",
                         "efSync_Spawn(1067, 0x80600000, " + n(sp + 28) + ", " + n(sp + 24) + ", " + n(sp + 20) +
                             ", " + n(0x00FFFFFF) + ", " + n(0x00808080) + ")",
                         "lbAudioAx_800237A8(97, 127, 64)"});
      EXPECT_EQ(handed, (std::vector<u32>{bits(-7.5f), bits(0.125f), bits(1.0e-30f), 0, bits(1.0f)}));
    }
    EXPECT_EQ(s.texts(f), e);
    expect_frame(48);
  }
  // Without joint 1 the check stops it.
  f.clear_calls();
  f.stub(c::mn_8022F298, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {120.0, 120.0}; });
  f.stub(c::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0); });
  f.cpu().regs.gpr[3] = gobj;
  try {
    f.call(fn);
    ADD_FAILURE() << "no assert";
  } catch (const AssertReached& a) {
    EXPECT_EQ(a.file, 0x804D5B10u);
    EXPECT_EQ(a.line, 979u);
    EXPECT_EQ(a.text, 0x804D5B18u);
  }
  EXPECT_TRUE(f.calls_to(c::efSync_Spawn).empty());
}

// At model 0's frame 251 each of the prop and trophy still there is freed
// and its global cleared, then the second act runs.
TEST_F(Vi1201SceneBuilds, TheSecondVersionsModelZeroStartsTheSecondActAt251) {
  const u32 fn = 0x8032074C, gobj = 0x80600000;
  struct Case {
    const char* what;
    f32 frame;
    u32 prop, trophy;
    std::vector<std::string> calls;
  };
  // The two frees are separate call sites, so the trophy's stays #2 even when the prop is gone and
  // #1 never happens. At frame 250 both objects are present and must still be left alone.
  const std::vector<Case> cases = {
      {"both there", 251.0f, 0x80620000, 0x80630000,
       {"TUL_GObjFree#1(0x80620000)", "TUL_GObjFree#2(0x80630000)", "un_803205F4()"}},
      {"the prop gone", 251.0f, 0, 0x80630000, {"TUL_GObjFree#2(0x80630000)", "un_803205F4()"}},
      {"both gone", 251.0f, 0, 0, {"un_803205F4()"}},
      {"another frame", 250.0f, 0x80620000, 0x80630000, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    plant(fn, {c::TUL_JObjAnimAll, c::mn_8022F298, c::TUL_GObjFree, c::TUL_GObjFree, c::un_803205F4});
    f.stub(c::mn_8022F298, [k](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(k.frame), f64(k.frame)}; });
    f.set_u32(gobj + 0x28, 0x80610000);
    f.set_u32(0x804D7030, k.prop);
    f.set_u32(0x804D7034, k.trophy);
    f.cpu().regs.gpr[3] = gobj;
    const auto stores = testing::store_texts(f.call(fn));
    std::vector<std::string> e = {"TUL_JObjAnimAll(0x80610000)", "mn_8022F298(0x80610000)"};
    e.insert(e.end(), k.calls.begin(), k.calls.end());
    EXPECT_EQ(s.texts(f), e);
    expect_frame(48);
    std::vector<std::string> cleared;
    // Keeps only stores to the globals at 0x804D70xx and drops those to the stack frame. A global
    // that was already null must not be written at all, which is why the wanted list depends on
    // the pointers as well as the frame.
    for (const std::string& st : stores)
      if (st.substr(0, 6) == "804D70") cleared.push_back(st);
    std::vector<std::string> want;
    if (k.frame == 251.0f && k.prop) want.push_back("804D7030: 00000000");
    if (k.frame == 251.0f && k.trophy) want.push_back("804D7034: 00000000");
    EXPECT_EQ(cleared, want);
  }
}

}  // namespace
}  // namespace korv::game::vi1201_scene_builds_test
