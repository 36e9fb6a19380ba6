// The builds of the two copier cut-scenes: each entry's loads and objects in
// order with every argument and call site, with and without models; the
// stage and fighter set-ups with the copiers posed, measured (scaled back
// from the ground height in the first scene) and rewound; their asserts.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/vi_scene_callees.h"
#include "rt/access.h"

namespace korv::game::vi05_scene_builds_test {
namespace {

namespace c = vi_scene_callees;

// Thrown by the __assert stub with the callee's first three arguments (r3 to r5). The throw
// unwinds straight out of f.call, so the code under test runs no epilogue and leaves r1 lowered; a
// test that catches this must put r1 back before its next call.
struct AssertReached {
  u32 file, line, text;
};

// Floats are compared by bit pattern, since == would take -0 for 0 and would hide nothing else as
// clearly as a last-bit rounding difference.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Expected texts format their numbers through CallScript itself, so they follow the notation of
// the recorded texts they are compared with.
std::string n(u32 v) { return vi_scene_call_script::CallScript::number(v); }

// What differs between the two scenes, so that one test body can drive both: the entry points, the
// procs handed to the engine, the globals the entry fills, and the file and symbol strings of the
// first archive load. A zero third_archive means that the scene loads no third archive.
struct Unit {
  const char* name;
  bool first;  // vi0501
  u32 on_enter, set_up, render, camera_proc, model_proc;
  u32 description, scene_archive, kind_archive, third_archive, erase;
  u32 file, symbol;
};

const Unit kVi0501{"vi0501",    true,       0x8031DE58, 0x8031D9F8, 0x8031DC80, 0x8031DD14, 0x8022EAE0,
                   0x804D6F70, 0x804D6F74, 0x804D6F78, 0,          0x804D6F7C, 0x804000B4, 0x804000C0};
// The three archive globals are not in address order: the first load goes to 0x804D6F9C, the
// second to 0x804D6F94 and the third to 0x804D6F98.
const Unit kVi0502{"vi0502",    false,      0x8031E444, 0x8031E124, 0x8031E328, 0x8031E3BC, 0x8031E304,
                   0x804D6F90, 0x804D6F9C, 0x804D6F94, 0x804D6F98, 0x804D6FA0, 0x804000DC, 0x804000E8};

// The engine's object-kind bytes, unusual so that a folded one shows.
constexpr u8 kFogKind = 0x97, kJObjKind = 0x98, kLightKind = 0x99, kCameraKind = 0x9A;

// Shared by the entry tests and, through Vi05SetUps, by the set-up tests. A test plants a
// function's call sites, adds stubs that answer, calls the function, then compares the recorded
// calls with a list of expected texts.
struct Vi05SceneBuilds : ::testing::Test {
  testing::PortFixture f;
  vi_scene_call_script::CallScript s = c::named_script();
  void SetUp() override {
    for (const char* unit : {"vantor/vi/vi", "vantor/vi/vi0501", "vantor/vi/vi0502"}) f.register_unit(unit);
    // The four bytes lie in the order fog, joint object, light, camera. They come back as the
    // second argument of TUL_GObjObject_80390A70, so 0x97 is expected as 151 for the fog and 0x9A
    // as 154 for the camera.
    f.set_bytes(0x804D7848, {kFogKind, kJObjKind, kLightKind, kCameraKind});
  }
  // Stubs every site's callee (asserts stop the call) and plants the sites.
  void plant(u32 fn, const std::vector<u32>& sites) {
    // A callee with several sites is simply stubbed again. Each listed callee gets a plain stub
    // here, so a test has to install its answering stubs after plant, or they would be replaced.
    for (const u32 t : sites) {
      if (t == c::__assert)
        f.stub(t, [](rt::Cpu& cpu) { throw AssertReached{cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]}; });
      else
        f.stub(t);
    }
    // The order of sites matters: it gives the #1, #2 suffixes in the texts, which number the
    // sites of one callee. A callee with a single site has no suffix, and a site inside a loop is
    // listed once however often it runs.
    s.plant(f, fn, sites);
  }
  // The stack pointer at each recorded call must lie exactly one frame of this size below the top,
  // so a call made from a deeper frame would show. The second check holds only after a normal
  // return, when r1 has been restored.
  void expect_frame(u32 size) {
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.sp, testing::kStackTop - size) << s.text(call);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
};

// ---- the entries ----

constexpr u32 kEnter = 0x80770000, kScene = 0x80720000, kKindName = 0x80500000;
// These are the addresses the stubs hand back. They are distinct so that an argument in a text
// shows which call produced it; created objects follow from kFirstGObj in steps of 0x100.
constexpr u32 kFog = 0x80740000, kLights = 0x80750000, kCamera = 0x80760000, kFirstGObj = 0x80800000;

// The scene description: models at 0x80720200 + 0x10 i with joint
// descriptions 0x80721000 + 0x100 i, a camera set, a light list, a fog set.
// A second description `d` bytes on holds the same words moved by `d`.
void put_scene(testing::PortFixture& f, u32 models, u32 d = 0) {
  f.set_u32(kScene + d + 0x0, 0x80720100 + d);
  for (u32 i = 0; i < models; ++i) {
    f.set_u32(0x80720100 + d + 4 * i, 0x80720200 + d + 0x10 * i);
    f.set_u32(0x80720200 + d + 0x10 * i, 0x80721000 + d + 0x100 * i);
  }
  // The zero word ends the model list, and with no models it is the whole list. It also cuts off
  // entries left by an earlier, longer scene, as when the two-model run is followed by the run
  // with none.
  f.set_u32(0x80720100 + d + 4 * models, 0);
  f.set_u32(kScene + d + 0x4, 0x80720300 + d);
  // The camera set holds the camera description directly but its animation one step further away:
  // the second word points to 0x80720400, whose first word is 0x80723000. The light list at +8 is
  // passed on as it is, while the fog set at +0xC is read once more to give 0x80725000.
  f.set_u32(0x80720300 + d, 0x80722000 + d);
  f.set_u32(0x80720304 + d, 0x80720400 + d);
  f.set_u32(0x80720400 + d, 0x80723000 + d);
  f.set_u32(kScene + d + 0x8, 0x80724000 + d);
  f.set_u32(kScene + d + 0xC, 0x80720500 + d);
  f.set_u32(0x80720500 + d, 0x80725000 + d);
}

// The entry's call sites in code order. The last GObj_Create group is the body of the model loop,
// so it appears once here although two models run it twice.
std::vector<u32> entry_sites(const Unit& u) {
  std::vector<u32> sites = {c::lbAudioAx_800236DC, c::efLib_Init, c::efAsync_LoadSync, c::lbArchive_LoadSymbols,
                            c::viGetCharAnimByIndex, c::lbArchive_LoadSymbols};
  // The second scene's extra load comes before any object is created, which makes it
  // lbArchive_LoadSymbols#3.
  if (!u.first) sites.push_back(c::lbArchive_LoadSymbols);
  for (const u32 t : {c::GObj_Create, c::TUL_FogLoadDesc, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink,
                      c::GObj_Create, c::lb_80011AC4, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink,
                      c::GObj_Create, c::lb_80013B14, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLinkMax,
                      c::TUL_CObjAddAnim, c::TUL_CObjReqAnim, c::TUL_CObjAnim, c::TUL_GObj_SetupProc,
                      c::GObj_Create, c::TUL_JObjLoadJoint, c::TUL_GObjObject_80390A70, c::GObj_SetupGXLink,
                      c::gm_8016895C, c::TUL_JObjReqAnimAll, c::TUL_JObjAnimAll, c::TUL_GObj_SetupProc})
    sites.push_back(t);
  sites.push_back(u.first ? c::un_8031D9F8 : c::vi0502_8031E124);
  if (u.first) sites.insert(sites.end(), {c::lbAudioAx_800237A8, c::lbAudioAx_800237A8});
  return sites;
}

// Builds the texts the entry should record. The literals come from the stubs and the planted data:
// 140 is the record's first byte 0x8C, 0x80500000 is the name answered for it, and 0x80725000 is
// the fog description from put_scene.
std::vector<std::string> expected_entry(const Unit& u, u32 models) {
  std::vector<std::string> e = {
      "lbAudioAx_800236DC()", "efLib_Init()", "efAsync_LoadSync(0)",
      "lbArchive_LoadSymbols#1(" + n(u.file) + ", " + n(u.description) + ", " + n(u.symbol) + ", 0)",
      "viGetCharAnimByIndex(140)", "lbArchive_LoadSymbols#2(0x80500000, 0)"};
  if (!u.first) e.push_back("lbArchive_LoadSymbols#3(0x804000F8, 0)");
  const std::vector<std::string> objects = {
      "GObj_Create#1(11, 3, 0)", "TUL_FogLoadDesc(0x80725000)",
      "TUL_GObjObject_80390A70#1(0x80800000, 151, 0x80740000)", "GObj_SetupGXLink#1(0x80800000, 0x803910B4, 0, 0)",
      "GObj_Create#2(11, 3, 0)", "lb_80011AC4(0x80724000)",
      "TUL_GObjObject_80390A70#2(0x80800100, 153, 0x80750000)", "GObj_SetupGXLink#2(0x80800100, 0x80391044, 0, 0)",
      "GObj_Create#3(19, 20, 0)", "lb_80013B14(0x80722000)",
      "TUL_GObjObject_80390A70#3(0x80800200, 154, 0x80760000)",
      "GObj_SetupGXLinkMax(0x80800200, " + n(u.render) + ", 5)", "TUL_CObjAddAnim(0x80760000, 0x80723000)",
      "TUL_CObjReqAnim(0x80760000, 0)", "TUL_CObjAnim(0x80760000)",
      "TUL_GObj_SetupProc#1(0x80800200, " + n(u.camera_proc) + ", 0)"};
  e.insert(e.end(), objects.begin(), objects.end());
  // Fog, light and camera have taken the first three objects, so model i gets 0x80800300 + 0x100
  // i. Its joint is its description plus 0x100000, as the load stub answers: 0x80721100 gives
  // 0x80821100 for model 1. The site suffixes stay the same for each pass of the loop.
  for (u32 i = 0; i < models; ++i) {
    const std::string g = n(0x80800300 + 0x100 * i), j = n(0x80821000 + 0x100 * i), d = n(0x80720200 + 0x10 * i);
    const std::vector<std::string> model = {"GObj_Create#4(14, 15, 0)",
                                            "TUL_JObjLoadJoint(" + n(0x80721000 + 0x100 * i) + ")",
                                            "TUL_GObjObject_80390A70#4(" + g + ", 152, " + j + ")",
                                            "GObj_SetupGXLink#3(" + g + ", 0x80391070, 9, 0)",
                                            "gm_8016895C(" + j + ", " + d + ", 0)",
                                            "TUL_JObjReqAnimAll(" + j + ", 0)",
                                            "TUL_JObjAnimAll(" + j + ")",
                                            "TUL_GObj_SetupProc#2(" + g + ", " + n(u.model_proc) + ", 23)"};
    e.insert(e.end(), model.begin(), model.end());
  }
  if (u.first) {
    // The record's bytes 0, 1 and 3 become 141, 131 and 133: byte 0 is 0x8D by now, since the name
    // look-up stub changed it from 0x8C. The fourth argument is the address of byte 4, not its
    // value. Bytes 2 and 7 hold 0xEE, which should turn up nowhere.
    e.insert(e.end(), {"un_8031D9F8(141, 131, 133, 0x80770004)", "lbAudioAx_800237A8#1(523, 127, 64)",
                       "lbAudioAx_800237A8#2(524, 127, 64)"});
  } else {
    e.push_back("vi0502_8031E124(141, 131, 133)");
  }
  return e;
}

// Each entry with two models and with none: the fog, light and camera, the
// models with the scene's own proc, then the fighters (the bytes read again
// from the record, zero-extended) and, in the first scene, its two sounds.
TEST_F(Vi05SceneBuilds, EachEntryLoadsItsArchivesAndBuildsItsObjectsInOrder) {
  for (const Unit* u : {&kVi0501, &kVi0502}) {
    for (const u32 models : {2u, 0u}) {
      SCOPED_TRACE(u->name);
      SCOPED_TRACE(models);
      // The fixture is shared by the four runs, so the recorded calls are dropped before each one;
      // otherwise the texts of earlier runs would precede the expected ones.
      f.clear_calls();
      plant(u->on_enter, entry_sites(*u));
      // The counters start afresh for each run. The stubs hold references to them, which is sound
      // because the next run's plant replaces those stubs before anything is called.
      u32 archive = 0x80A00000, gobj = kFirstGObj;
      f.stub(c::lbArchive_LoadSymbols, [&archive](rt::Cpu& cpu) {
        // Only the first load passes an address in r4, and it receives the scene description
        // there; the later ones pass zero and get nothing written. Each load answers a different
        // archive, which lets the checks below tell which result went into which global.
        if (cpu.regs.gpr[4] != 0) rt::write32(cpu, cpu.regs.gpr[4], kScene);
        cpu.regs.gpr[3] = archive;
        archive += 0x10000;
      });
      // The kind changes under the name look-up: the fighters read it again.
      f.stub(c::viGetCharAnimByIndex, [](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = kKindName;
        rt::write8(cpu, kEnter, 0x8D);
      });
      f.stub(c::GObj_Create, [&gobj](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = gobj;
        gobj += 0x100;
      });
      f.stub(c::TUL_FogLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kFog; });
      f.stub(c::lb_80011AC4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLights; });
      f.stub(c::lb_80013B14, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCamera; });
      f.stub(c::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] += 0x100000; });
      f.set_bytes(kFog + 0x18, {0x81, 0x92, 0xA3, 0xB4});
      put_scene(f, models);
      // The whole record is written again for each run because the name look-up stub has
      // overwritten byte 0. Values above 0x7F would come out negative if a byte were
      // sign-extended.
      f.set_bytes(kEnter, {0x8C, 0x83, 0xEE, 0x85, 0x86, 0x87, 0x88, 0xEE});
      // Cleared first, so that the word copied from the fog at +0x18 in the previous run of the
      // same unit cannot satisfy the check.
      f.set_u32(u->erase, 0);
      f.cpu().regs.gpr[3] = kEnter;
      f.call(u->on_enter);

      EXPECT_EQ(s.texts(f), expected_entry(*u, models));
      expect_frame(40);
      EXPECT_EQ(rt::read32(f.cpu(), u->scene_archive), 0x80A00000u);
      EXPECT_EQ(rt::read32(f.cpu(), u->kind_archive), 0x80A10000u);
      if (u->third_archive != 0) {
        EXPECT_EQ(rt::read32(f.cpu(), u->third_archive), 0x80A20000u);
      }
      EXPECT_EQ(rt::read32(f.cpu(), u->erase), 0x8192A3B4u);
    }
  }
}

// The description is read anew at each use: moved under the camera's
// creation, the camera and the models come from the new one.
TEST_F(Vi05SceneBuilds, EachEntryReadsItsDescriptionAnewAtEachUse) {
  // One description spans a little over 0x5000 bytes, so at this distance the two copies do not
  // overlap.
  constexpr u32 d = 0x8000;
  for (const Unit* u : {&kVi0501, &kVi0502}) {
    SCOPED_TRACE(u->name);
    f.clear_calls();
    plant(u->on_enter, entry_sites(*u));
    f.stub(c::lbArchive_LoadSymbols, [](rt::Cpu& cpu) {
      if (cpu.regs.gpr[4] != 0) rt::write32(cpu, cpu.regs.gpr[4], kScene);
    });
    u32 creates = 0;
    f.stub(c::GObj_Create, [&creates, u](rt::Cpu& cpu) {
      // The third creation is the camera's; the fog and light have already been built from the old
      // description. The new one holds two models against one in the old, so the list of loaded
      // joints also shows which model list was walked.
      if (++creates == 3) rt::write32(cpu, u->description, kScene + d);
    });
    f.stub(c::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] += 0x100000; });
    f.stub(c::TUL_FogLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kFog; });
    put_scene(f, 1);
    put_scene(f, 2, d);
    f.set_bytes(kEnter, {1, 2, 3, 4, 5, 6, 7, 8});
    f.cpu().regs.gpr[3] = kEnter;
    f.call(u->on_enter);
    // arg takes a register number: arg(3) is r3, the callee's first argument, and arg(4) is the
    // second.
    const auto first = [&](u32 target) { return f.calls_to(target).at(0).arg(3); };
    EXPECT_EQ(first(c::TUL_FogLoadDesc), 0x80725000u);
    EXPECT_EQ(first(c::lb_80011AC4), 0x80724000u);
    EXPECT_EQ(first(c::lb_80013B14), 0x80722000u + d);
    EXPECT_EQ(f.calls_to(c::TUL_CObjAddAnim).at(0).arg(4), 0x80723000u + d);
    std::vector<u32> loaded;
    for (const auto& l : f.calls_to(c::TUL_JObjLoadJoint)) loaded.push_back(l.arg(3));
    EXPECT_EQ(loaded, (std::vector<u32>{0x80721000 + d, 0x80721100 + d}));
  }
}

// ---- the stage and fighter set-ups ----

constexpr u32 kPoints = 0x80780000, kExtras = 0x80790000, kEntities = 0x807A0000, kJoints = 0x807B0000;
// The global where vi0501 keeps the ground height it read, and from which it takes the height
// again to scale each copier.
constexpr u32 kGround = 0x804D6F80;

// Slot 0 is the main fighter and slots 1 to 3 are copiers. An entity holds its joint's address at
// +0x28, and the joint its translation at +0x38, +0x3C and +0x40.
u32 entity(u32 slot) { return kEntities + 0x100 * slot; }
u32 joint(u32 slot) { return kJoints + 0x100 * slot; }

std::vector<u32> stage_sites(bool first) {
  std::vector<u32> sites = {c::Camera_Init, c::lb_8000FCDC, c::mpColl_80041C78, c::Ground_801C0378,
                            c::Stage_802251E8, c::Item_80266FA8, c::Item_80266FCC};
  // The height query comes before Ground_SetParamY, which replaces the height with the scene's own
  // 0.7.
  if (first) sites.push_back(c::Ground_801C0498);
  for (const u32 t : {c::Ground_SetParamY, c::Stage_8022524C, c::Stage_8022532C, c::ftDemo_ObjAllocInit,
                      c::Player_InitAllPlayers, c::Player_80036E20, c::Player_SetPlayerCharacter,
                      c::Player_SetCostumeId, c::Player_SetPadPort, c::Player_SetSlottype,
                      c::Player_SetFacingDirection, c::Player_80032768, c::Player_80036F34})
    sites.push_back(t);
  return sites;
}

// The part both set-ups share: the stage, then the fighter in slot 0 with the kind and costume
// given by the caller and the archive from the scene's kind_archive global.
std::vector<std::string> expected_stage(bool first, u32 kind, u32 costume, u32 archive) {
  std::vector<std::string> e = {"Camera_Init(6)",        "lb_8000FCDC()",  "mpColl_80041C78()",
                                "Ground_801C0378(64)",   "Stage_802251E8(17, 0)", "Item_80266FA8()",
                                "Item_80266FCC()"};
  if (first) e.push_back("Ground_801C0498()");
  const std::string k = n(kind), a = n(archive);
  // 0.699999988079071 is the single nearest to 0.7, written out as a double. The second scene's
  // Player_80032768 carries no suffix because its copier gets no start position, which leaves that
  // callee a single site there.
  const std::vector<std::string> rest = {"Ground_SetParamY(0.699999988079071)",
                                         "Stage_8022524C()",
                                         "Stage_8022532C(17, 0)",
                                         "ftDemo_ObjAllocInit()",
                                         "Player_InitAllPlayers()",
                                         "Player_80036E20#1(" + k + ", " + a + ", 3)",
                                         "Player_SetPlayerCharacter#1(0, " + k + ")",
                                         "Player_SetCostumeId#1(0, " + n(costume) + ")",
                                         "Player_SetPadPort#1(0, 0)",
                                         "Player_SetSlottype#1(0, 2)",
                                         "Player_SetFacingDirection#1(0, 1)",
                                         first ? "Player_80032768#1(0, 0x804000A8)" : "Player_80032768(0, 0x804000D0)",
                                         "Player_80036F34#1(0, 8)"};
  e.insert(e.end(), rest.begin(), rest.end());
  return e;
}

// Both set-ups end with these calls, after the copiers, so none of them is made when a copier's
// assert stops the set-up.
const std::vector<std::string> kBanks = {"lbAudioAx_80026F2C(28)", "lbAudioAx_8002702C(12, 2048, 16384)",
                                         "lbAudioAx_80027168()", "lbAudioAx_80027648()"};

struct Vi05SetUps : Vi05SceneBuilds {
  void SetUp() override {
    Vi05SceneBuilds::SetUp();
    for (u32 slot = 1; slot <= 3; ++slot) {
      f.set_u32(entity(slot) + 0x28, joint(slot));
      // x and z differ for each slot, so a translation taken from the wrong joint shows. 0.1 has
      // no exact single, which makes the scaled z sensitive to rounding.
      f.set_f32(joint(slot) + 0x38, 10.5f * f32(slot));
      f.set_f32(joint(slot) + 0x3C, -3.75f);
      f.set_f32(joint(slot) + 0x40, 0.1f * f32(slot));
    }
    // Twelve words are four table entries of three words each. Every word has its own value, so
    // one that is written or moved by mistake can be recognised.
    for (u32 w = 0; w < 12; ++w) f.set_u32(kPoints + 4 * w, 0xA0A0A0A0 + w);
    // The entry normally fills these globals; the set-ups are called alone here, so they are
    // planted by hand.
    f.set_u32(0x804D6F74, 0x80A00000);  // vi0501's scene and kind archives
    f.set_u32(0x804D6F78, 0x80A10000);
    f.set_u32(0x804D6F9C, 0x80A40000);  // vi0502's
    f.set_u32(0x804D6F94, 0x80A50000);
  }
  // To be called after plant, whose plain stubs for these two callees it replaces.
  void answer_callees() {
    f.stub(c::grLib_801C9A10, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPoints; });
    f.stub(c::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = entity(cpu.regs.gpr[3]); });
  }
};

// The copier loop's sites are listed once, so all three copiers share the same suffixes.
// TUL_JObjReqAnimAll#1 poses the fighter and #2 rewinds it; the two asserts lie between them.
std::vector<u32> first_sites() {
  std::vector<u32> sites = stage_sites(true);
  for (const u32 t : {c::grLib_801C9A10, c::Player_80036E20, c::Player_80031DA8, c::Player_SetFlagsBit1,
                      c::Player_SetPlayerCharacter, c::Player_SetCostumeId, c::Player_SetPadPort,
                      c::Player_SetSlottype, c::Player_SetFacingDirection, c::Player_80032768, c::Player_SetUnk4D,
                      c::Player_80036F34, c::Player_GetEntity, c::TUL_JObjReqAnimAll, c::TUL_JObjAnimAll,
                      c::__assert, c::__assert, c::TUL_JObjReqAnimAll, c::lbAudioAx_80026F2C,
                      c::lbAudioAx_8002702C, c::lbAudioAx_80027168, c::lbAudioAx_80027648})
    sites.push_back(t);
  return sites;
}

// The first scene's three copiers: each with the ability of its own byte
// (zero-extended), posed at frame 140, its joint's translation copied into
// the frame's vector, scaled there word by word by the ground height read
// back from its global over 0.7 (the global rewritten between the copiers
// shows that it is read for each), copied to its entry of the position table
// and rewound to frame 0.
TEST_F(Vi05SetUps, TheFirstScenesCopiersStandWhereTheirPoseLeavesThemScaledBackFromTheGround) {
  plant(kVi0501.set_up, first_sites());
  answer_callees();
  // Element 0 is what the height query answers, and element i is put into the global while copier
  // i is being set up. Copier 1 must therefore use 0.7, not the 0.9 that was saved.
  const std::vector<f32> grounds = {0.9f, 0.7f, 1.0f, 0.35f};  // as read, then before each copier
  f.stub(c::Ground_801C0498, [&](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(grounds[0]), f64(grounds[0])}; });
  // The entity look-up is a convenient moment for the change: it comes once for each copier and
  // before its translation is scaled.
  f.stub(c::Player_GetEntity, [&](rt::Cpu& cpu) {
    const u32 slot = cpu.regs.gpr[3];
    cpu.regs.gpr[3] = entity(slot);
    f.set_f32(kGround, grounds[slot]);
  });
  f.set_u32(0x804A2E98 + 12, 0xDEADBEEF);
  f.set_bytes(kExtras, {0x83, 0x91, 0x9A});
  // A kind above 0xFF shows that it reaches the calls whole and is not cut to a byte.
  f.cpu().regs.gpr[3] = 0x10E;
  f.cpu().regs.gpr[4] = 0x2;
  f.cpu().regs.gpr[5] = 0x5;
  f.cpu().regs.gpr[6] = kExtras;
  const mem::WriteLog log = f.call(kVi0501.set_up);

  std::vector<std::string> e = expected_stage(true, 0x10E, 2, 0x80A10000);
  e.push_back("grLib_801C9A10()");
  const std::vector<u32> ability = {0, 0x83, 0x91, 0x9A};
  for (u32 i = 1; i <= 3; ++i) {
    const std::string slot = n(i), b = n(ability[i]), j = n(joint(i));
    const std::vector<std::string> copier = {"Player_80036E20#2(4, 0x80A00000, 6)",
                                             "Player_80031DA8(" + b + ", 5)",
                                             "Player_SetFlagsBit1(" + slot + ")",
                                             "Player_SetPlayerCharacter#2(" + slot + ", 4)",
                                             "Player_SetCostumeId#2(" + slot + ", 5)",
                                             "Player_SetPadPort#2(" + slot + ", 0)",
                                             "Player_SetSlottype#2(" + slot + ", 2)",
                                             "Player_SetFacingDirection#2(" + slot + ", 1)",
                                             "Player_80032768#2(" + slot + ", 0x804000A8)",
                                             "Player_SetUnk4D(" + slot + ", " + b + ")",
                                             "Player_80036F34#2(" + slot + ", " + n(i + 10) + ")",
                                             "Player_GetEntity(" + slot + ")",
                                             "TUL_JObjReqAnimAll#1(" + j + ", 140)",
                                             "TUL_JObjAnimAll(" + j + ")",
                                             "TUL_JObjReqAnimAll#2(" + j + ", 0)"};
    e.insert(e.end(), copier.begin(), copier.end());
  }
  e.insert(e.end(), kBanks.begin(), kBanks.end());
  EXPECT_EQ(s.texts(f), e);
  expect_frame(120);

  // The frame's vector: the copy, then each word scaled in place, per copier.
  const u32 v = testing::kStackTop - 120 + 0x30;
  std::vector<std::pair<u32, u32>> on_stack, want_stack;
  // Keeps the four-byte stores into the vector, in the order made, as pairs of offset and value.
  // The log holds bytes in guest order, so they are joined with the most significant first.
  for (const mem::WriteLogEntry& w : log)
    if (w.addr >= v && w.addr < v + 12 && w.data.size() == 4)
      on_stack.push_back({w.addr - v, u32(w.data[0]) << 24 | u32(w.data[1]) << 16 | u32(w.data[2]) << 8 | w.data[3]});
  for (u32 i = 1; i <= 3; ++i) {
    // The height is multiplied by the single nearest to 1/0.7 first and the component by that
    // product, each step rounded to single; another grouping could change the last bit. For copier
    // 3, 0.35 gives a factor of 0.5, so x goes from 31.5 to 15.75. Each copier makes six stores:
    // three copied, three scaled.
    const f32 k = grounds[i] * 1.4285714626312256f;
    const f32 x = 10.5f * f32(i), y = -3.75f, z = 0.1f * f32(i);
    want_stack.insert(want_stack.end(), {{0, bits(x)}, {4, bits(y)}, {8, bits(z)}, {0, bits(x * k)},
                                         {4, bits(y * k)}, {8, bits(z * k)}});
    EXPECT_EQ(rt::read32(f.cpu(), kPoints + 12 * i + 0), bits(x * k)) << i;
    EXPECT_EQ(rt::read32(f.cpu(), kPoints + 12 * i + 4), bits(y * k)) << i;
    EXPECT_EQ(rt::read32(f.cpu(), kPoints + 12 * i + 8), bits(z * k)) << i;
    // The entity array counts from zero while the position table counts by slot: copier 1 is
    // element 0 here but entry 1 there.
    EXPECT_EQ(rt::read32(f.cpu(), 0x804A2E98 + 4 * (i - 1)), entity(i));
  }
  EXPECT_EQ(on_stack, want_stack);
  // At a ground height of 0.7 the factor is exactly 1.
  EXPECT_EQ(rt::read32(f.cpu(), kPoints + 12), bits(10.5f));
  for (u32 w = 0; w < 3; ++w) EXPECT_EQ(rt::read32(f.cpu(), kPoints + 4 * w), 0xA0A0A0A0 + w);  // entry 0 kept
  EXPECT_EQ(rt::read32(f.cpu(), 0x804A2E98 + 12), 0xDEADBEEFu);                                 // element 3 kept
}

// The first scene saves the ground height as read before setting its own.
TEST_F(Vi05SetUps, TheFirstSceneSavesTheGroundHeightBeforeSettingItsOwn) {
  plant(kVi0501.set_up, first_sites());
  answer_callees();
  f.stub(c::Ground_801C0498, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {-2.5, -2.5}; });
  f32 saved_when_set = 0;
  // Samples the global at the moment the scene sets its own height. The starting value of 0
  // differs from -2.5, so the check also fails if this call is never made.
  f.stub(c::Ground_SetParamY, [&saved_when_set](rt::Cpu& cpu) {
    saved_when_set = std::bit_cast<f32>(rt::read32(cpu, kGround));
  });
  f.set_bytes(kExtras, {1, 2, 3});
  f.cpu().regs.gpr[6] = kExtras;
  f.call(kVi0501.set_up);
  EXPECT_EQ(saved_when_set, -2.5f);
  // Nothing rewrites the global in this test, so the saved height carries through to the scaling:
  // -2.5 over 0.7 is about -3.571, which puts x near -37.5.
  EXPECT_EQ(rt::read32(f.cpu(), kPoints + 12), bits(10.5f * (-2.5f * 1.4285714626312256f)));
}

// Compared with the first scene, the copier has no ability calls and no start position, and the
// position table is asked for after the pose instead of once before the loop.
std::vector<u32> second_sites() {
  std::vector<u32> sites = stage_sites(false);
  for (const u32 t : {c::Player_80036E20, c::Player_SetPlayerCharacter, c::Player_SetCostumeId, c::Player_SetPadPort,
                      c::Player_SetSlottype, c::Player_SetFacingDirection, c::Player_80036F34, c::Player_GetEntity,
                      c::TUL_JObjReqAnimAll, c::TUL_JObjAnimAll, c::grLib_801C9A10, c::__assert, c::__assert,
                      c::TUL_JObjReqAnimAll, c::lbAudioAx_80026F2C, c::lbAudioAx_8002702C, c::lbAudioAx_80027168,
                      c::lbAudioAx_80027648})
    sites.push_back(t);
  return sites;
}

// The second scene's one copier faces the other way, has no start position,
// is posed at frame 120 and stands at its joint's translation unscaled.
TEST_F(Vi05SetUps, TheSecondScenesCopierStandsWhereItsPoseLeavesIt) {
  plant(kVi0502.set_up, second_sites());
  answer_callees();
  f.set_f32(kGround, 0.35f);  // not the second scene's concern
  f.cpu().regs.gpr[3] = 0x9;
  f.cpu().regs.gpr[4] = 0x3;
  f.cpu().regs.gpr[5] = 0x1;
  const mem::WriteLog log = f.call(kVi0502.set_up);

  std::vector<std::string> e = expected_stage(false, 9, 3, 0x80A50000);
  const std::vector<std::string> copier = {"Player_80036E20#2(4, 0x80A40000, 7)",
                                           "Player_SetPlayerCharacter#2(1, 4)",
                                           "Player_SetCostumeId#2(1, 1)",
                                           "Player_SetPadPort#2(1, 0)",
                                           "Player_SetSlottype#2(1, 2)",
                                           "Player_SetFacingDirection#2(1, -1)",
                                           "Player_80036F34#2(1, 14)",
                                           "Player_GetEntity(1)",
                                           "TUL_JObjReqAnimAll#1(0x807B0100, 120)",
                                           "TUL_JObjAnimAll(0x807B0100)",
                                           "grLib_801C9A10()",
                                           "TUL_JObjReqAnimAll#2(0x807B0100, 0)"};
  e.insert(e.end(), copier.begin(), copier.end());
  e.insert(e.end(), kBanks.begin(), kBanks.end());
  EXPECT_EQ(s.texts(f), e);
  expect_frame(88);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6FA4), entity(1));
  EXPECT_EQ(rt::read32(f.cpu(), kPoints + 12), bits(10.5f));
  EXPECT_EQ(rt::read32(f.cpu(), kPoints + 16), bits(-3.75f));
  EXPECT_EQ(rt::read32(f.cpu(), kPoints + 20), bits(0.1f));
  // Words 3 to 5 are entry 1, the copier's own; the remaining nine must keep their planted values.
  for (const u32 w : {0u, 1u, 2u, 6u, 7u, 8u, 9u, 10u, 11u}) EXPECT_EQ(rt::read32(f.cpu(), kPoints + 4 * w), 0xA0A0A0A0 + w);
  const u32 v = testing::kStackTop - 88 + 0x8;
  u32 vector_stores = 0;
  // Adds one for each store that begins inside the vector. Three means the translation was copied
  // and not rewritten, where the first scene makes six for each copier.
  for (const mem::WriteLogEntry& w : log) vector_stores += w.addr >= v && w.addr < v + 12;
  EXPECT_EQ(vector_stores, 3u);  // copied through the frame's vector
  EXPECT_EQ(rt::read32(f.cpu(), v), bits(10.5f));
}

// A copier whose fighter has no joint stops at the first joint check, from
// its first site, with the unit's own texts; the copiers before it are set.
TEST_F(Vi05SetUps, ACopierWithoutAJointStopsAtTheUnitsAssert) {
  struct Case {
    const Unit* u;
    u32 slot;
    u32 file, text;
  };
  // The first scene fails at slot 2, so copier 1 goes through the whole loop body before the stop;
  // the second scene has only slot 1 to fail.
  for (const Case& k : {Case{&kVi0501, 2, 0x804D5AD8, 0x804D5AE0}, Case{&kVi0502, 1, 0x804D5AE8, 0x804D5AF0}}) {
    SCOPED_TRACE(k.u->name);
    f.clear_calls();
    plant(k.u->set_up, k.u->first ? first_sites() : second_sites());
    answer_callees();
    f.set_u32(entity(k.slot) + 0x28, 0);
    f.set_bytes(kExtras, {1, 2, 3});
    f.cpu().regs.gpr[6] = kExtras;
    try {
      f.call(k.u->set_up);
      ADD_FAILURE() << "no assert";
    } catch (const AssertReached& a) {
      EXPECT_EQ(a.file, k.file);
      EXPECT_EQ(a.line, 979u);
      EXPECT_EQ(a.text, k.text);
    }
    const auto asserts = f.calls_to(c::__assert);
    // A fatal check, because the next line reads element 0. The ten characters compared there are
    // exactly "__assert#1", which tells the first assert site from the second.
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(s.text(asserts[0]).substr(0, 10), "__assert#1") << s.text(asserts[0]);
    EXPECT_EQ(f.calls_to(c::lbAudioAx_80026F2C).size(), 0u);
    // Restores what this case disturbed before the next one uses the same fixture: the joint
    // pointer, and r1, which the throw left inside the set-up's frame.
    f.set_u32(entity(k.slot) + 0x28, joint(k.slot));
    f.cpu().regs.gpr[1] = testing::kStackTop;
  }
}

}  // namespace
}  // namespace korv::game::vi05_scene_builds_test
