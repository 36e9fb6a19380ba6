/*
 * Drives guest routines at fixed addresses and inspects the guest memory and calls they leave
 * behind. SetUp registers the unit, installs the stubs and lays out scene descriptions; a test
 * then writes state, port, panel and slot bytes through the setters and enters a routine with run.
 * The stubs read the fixture's own members at call time, so a test can change the current match,
 * buttons or stage draws between two runs. Objects and texts come from two growing address
 * counters, which keeps the pointers handed to the scene distinct.
 */
#pragma once
// The tournament bracket scene on the port fixture: its unit registered,
// every callee outside the unit a stand-in (the tournament library's small
// accessors with their real rules, the engine's random generator with its
// real sequence, objects whose joint trees have fourteen children), and the
// calls kept for checks.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "tou_scene_calls.h"

namespace korv::game::gm_tou_bracket_fixture {

namespace at {
constexpr u32 fn_80196510 = 0x80196510;
constexpr u32 fn_8019655C = 0x8019655C;
constexpr u32 fn_80196564 = 0x80196564;
constexpr u32 fn_80196594 = 0x80196594;
constexpr u32 fn_801965C4 = 0x801965C4;
constexpr u32 fn_80196684 = 0x80196684;
constexpr u32 fn_801967E0 = 0x801967E0;
constexpr u32 fn_80196CF8 = 0x80196CF8;
constexpr u32 fn_80196DBC = 0x80196DBC;
constexpr u32 fn_80196E30 = 0x80196E30;
constexpr u32 fn_80196EEC = 0x80196EEC;
constexpr u32 fn_80196FFC = 0x80196FFC;
constexpr u32 fn_801973F8 = 0x801973F8;
constexpr u32 fn_801975C8 = 0x801975C8;
constexpr u32 fn_801976D4 = 0x801976D4;
constexpr u32 fn_801977AC = 0x801977AC;
constexpr u32 fn_80197AF0 = 0x80197AF0;
constexpr u32 fn_80197D4C = 0x80197D4C;
constexpr u32 fn_80197E18 = 0x80197E18;
constexpr u32 fn_80197FD8 = 0x80197FD8;
constexpr u32 fn_801981A0 = 0x801981A0;
constexpr u32 fn_801983E4 = 0x801983E4;
constexpr u32 fn_80198584 = 0x80198584;
constexpr u32 fn_801985D4 = 0x801985D4;
constexpr u32 fn_80198824 = 0x80198824;
constexpr u32 fn_80198BA0 = 0x80198BA0;
constexpr u32 fn_80198C60 = 0x80198C60;
constexpr u32 fn_80198D18 = 0x80198D18;
constexpr u32 fn_80198EBC = 0x80198EBC;
constexpr u32 fn_80199AF0 = 0x80199AF0;
constexpr u32 fn_8019A158 = 0x8019A158;
constexpr u32 fn_8019A71C = 0x8019A71C;
constexpr u32 gm_8019A828 = 0x8019A828;
constexpr u32 fn_8019A86C = 0x8019A86C;
constexpr u32 fn_8019AF50 = 0x8019AF50;
constexpr u32 OnFrame = 0x8019B2DC;
constexpr u32 fn_8019B458 = 0x8019B458;
constexpr u32 fn_8019B81C = 0x8019B81C;
constexpr u32 fn_8019B860 = 0x8019B860;
constexpr u32 OnEnter = 0x8019B8C4;
constexpr u32 OnExit = 0x8019B9C8;
constexpr u32 fn_8019BA04 = 0x8019BA04;

// SetUp stubs each address from here to the end of the namespace. The group above belongs to the
// registered unit and is entered by address.
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbAudioAx_8002305C = 0x8002305C;
constexpr u32 lbAudioAx_80023730 = 0x80023730;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 fn_80160400 = 0x80160400;
constexpr u32 fn_801642A0 = 0x801642A0;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F138 = 0x8022F138;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 fn_8018E618 = 0x8018E618;
constexpr u32 fn_8018E85C = 0x8018E85C;
constexpr u32 fn_8018EC48 = 0x8018EC48;
constexpr u32 fn_8018EC7C = 0x8018EC7C;
constexpr u32 fn_8018ECA8 = 0x8018ECA8;
constexpr u32 fn_8018F00C = 0x8018F00C;
constexpr u32 fn_8018F4A0 = 0x8018F4A0;
constexpr u32 fn_8018F508 = 0x8018F508;
constexpr u32 fn_8018F5F0 = 0x8018F5F0;
constexpr u32 fn_8018F62C = 0x8018F62C;
constexpr u32 gm_GetTournamentData = 0x8018F634;
constexpr u32 fn_8018F640 = 0x8018F640;
constexpr u32 fn_8018F674 = 0x8018F674;
constexpr u32 fn_8018F6A8 = 0x8018F6A8;
constexpr u32 fn_8018F6FC = 0x8018F6FC;
constexpr u32 fn_8018F71C = 0x8018F71C;
constexpr u32 fn_8018F74C = 0x8018F74C;
constexpr u32 fn_8018F888 = 0x8018F888;
constexpr u32 fn_8018FA24 = 0x8018FA24;
constexpr u32 fn_8018FBD8 = 0x8018FBD8;
constexpr u32 fn_8018FDC4 = 0x8018FDC4;
constexpr u32 fn_80190174 = 0x80190174;
constexpr u32 fn_801901F8 = 0x801901F8;
constexpr u32 fn_8019027C = 0x8019027C;
constexpr u32 fn_801902F0 = 0x801902F0;
constexpr u32 fn_8019035C = 0x8019035C;
constexpr u32 fn_8019044C = 0x8019044C;
constexpr u32 TUL_DObjGetFlags = 0x8035DDA0;
constexpr u32 TUL_MObjRemoveAnimByFlags = 0x80362D68;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
}  // namespace at

constexpr u32 kTd = 0x804771C4;
constexpr u32 kBs = 0x804799D8;
constexpr u32 kMatches = 0x80473AB8;
constexpr u32 kResult = 0x80477738;
constexpr u32 kPads = 0x804C1FAC;
constexpr u32 kUnitTable = 0x803DA0D0;
constexpr u32 kPanelTable = 0x803B7CE0;
constexpr u32 kNameInit = 0x803B7D04;
constexpr u32 kLastStage = 0x804D4190, kPreviousStage = 0x804D4194;
constexpr u32 kMusic = 0x804D6680;
constexpr u32 kLeadHidden = 0x804D667C;
// From here on the addresses are scratch guest memory laid out by the fixture. Texts step by 0x80
// from 0x80620000, so 1024 fit before the objects begin; objects step by 0x2000 from 0x80640000,
// so 40 fit below the text canvas that SetUp puts at 0x80690000.
constexpr u32 kPreload = 0x80610000;
constexpr u32 kTexts = 0x80620000;
constexpr u32 kFirstObject = 0x80640000;
constexpr u32 kSceneDescs = 0x80700000;  // the three scene descriptions and their lists

// Port records are 10 bytes long; port(1) is 0x804771C4 + 0x4C0 = 0x80477684. The controller kind
// sits at +2, which is why other code reaches it as kTd + 0x4B8 + 10 * p.
inline u32 port(u32 p) { return kTd + 0x4B6 + 10 * p; }
inline u32 match(u32 e) { return kMatches + 220 * e; }
// A match record is a 44-byte head followed by four 44-byte slots, 44 + 4 * 44 = 220 bytes, so s
// must stay below 4 or the address falls into the next record.
inline u32 slot(u32 e, u32 s) { return match(e) + 0x2C + 44 * s; }
inline u32 block(u32 p) { return kResult + 0x58 + 168 * p; }
// Four 6-byte panels cover kBs + 0x2A to 0x41 and end before the per-port input bytes at kBs +
// 0x44.
inline u32 panel(u32 p) { return kBs + 0x2A + 6 * p; }

// Base for the bracket tests. A derived SetUp has to call this one first and then make its own
// changes, since the stubs and the scene memory are prepared here.
struct BracketScene : ::testing::Test {
  testing::PortFixture f;
  u32 seed = 0x2468ACE1;
  u32 next_object = kFirstObject;
  u32 next_text = kTexts;
  u32 current = 3;                 // fn_8018F74C
  std::vector<u32> stages{7, 7, 9};  // fn_8018F4A0 in turn, the last repeated
  // Counts the stage draws made so far and serves as the index into stages; it goes on rising
  // after the last entry is reached.
  u32 stage_draws = 0;
  u32 few_stages = 0;  // fn_801642A0
  // Entries 0 to 3 answer for the single ports, and entry 4 answers for any larger index a caller
  // passes.
  u32 pressed[5] = {};
  // Returned whatever port is asked for, so one value stands for the held buttons of every port.
  u32 held = 0;
  u32 driver_busy = 0;

  rt::Cpu& cpu() { return f.cpu(); }
  u8 byte(u32 a) { return u8(rt::read8(f.cpu(), a)); }
  u16 half(u32 a) { return u16(rt::read16(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u32 state() { return word(kTd); }

  // Steps the seed, then scales its upper 16 bits to the range 0 to n - 1. The product is formed
  // in 64 bits so that a large n cannot overflow. From the initial seed the upper half becomes
  // 26491, so randi(10) gives 264910 / 65536 = 4. An n of 0 gives 0 but still uses up a step of
  // the sequence.
  u32 randi(i32 n) {
    seed = seed * 214013u + 2531011u;
    return u32(i32(i64(seed >> 16) * n / 65536));
  }

  void SetUp() override {
    f.register_unit("vantor/gm/gmtou_1");
    // These callees need no special result here; the tests look at whether they were called and
    // with which arguments.
    for (const u32 a :
         {at::lbArchive_80016EFC, at::lbDvd_SetupVsPreloadCache, at::lbDvd_80018254, at::lbAudioAx_80023F28,
          at::lbAudioAx_80024030, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
          at::gm_80167858, at::gm_SetNextGameModeStateId, at::gm_ChangeGameModeAfterCurrentScene, at::gm_801A4B60,
          at::mn_8022F138, at::mn_8022F268, at::fn_8018E618, at::fn_8018E85C, at::fn_8018EC48, at::fn_8018EC7C,
          at::fn_8018ECA8, at::fn_8018F00C, at::fn_8018F888, at::fn_8018FA24, at::fn_8018FDC4, at::fn_801901F8,
          at::fn_8019027C, at::fn_801902F0, at::fn_8019044C, at::TUL_MObjRemoveAnimByFlags, at::TUL_JObjReqAnimAll,
          at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub,
          at::__assert, at::GObj_SetupGXLink, at::TUL_GObjObject_80390A70, at::TUL_SisLib_803A5E70,
          at::TUL_SisLib_803A62A0, at::TUL_SisLib_803A6B98, at::TUL_SisLib_803A70A0, at::TUL_SisLib_803A7548,
          at::fn_8018F5F0})
      f.stub(a);
    f.stub(at::gm_GetTournamentData, [](rt::Cpu& c) { c.regs.gpr[3] = kTd; });
    f.stub(at::fn_8018F74C, [this](rt::Cpu& c) { c.regs.gpr[3] = current; });
    // Counts the slots of the current record whose kind is not 3 and stores the index of such a
    // slot through the pointer in r3. Kinds 3, 3, 1, 3 return 1 and store 2.
    f.stub(at::fn_8018F508, [this](rt::Cpu& c) {
      u32 n = 0;
      for (u32 s = 0; s < 4; ++s)
        if (rt::read8(c, slot(current, s) + 0x22) != 3) {
          ++n;
          // A null pointer skips the store. With several occupied slots each store replaces the
          // one before, so the highest index remains.
          if (c.regs.gpr[3] != 0) rt::write32(c, c.regs.gpr[3], s);
        }
      // r3 held the out pointer until now, so it may be replaced only after the loop. A record
      // whose first byte is 0 answers -1 in place of the count.
      c.regs.gpr[3] = rt::read8(c, match(current)) == 0 ? 0xFFFFFFFF : n;
    });
    // Reads back the word that the fn_8018FBD8 stub below stores at +0x2C, so a value attached to
    // an object by the scene is found again later.
    f.stub(at::fn_8018F62C, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C); });
    f.stub(at::fn_8018FBD8, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[4]); });
    f.stub(at::fn_8018F6FC, [](rt::Cpu& c) {
      const i32 v = i32(c.regs.gpr[3]);
      // Values below 19 pass unchanged and later ones move up by one, so 19 becomes 20; 29 is the
      // exception and becomes 5.
      c.regs.gpr[3] = u32(v < 19 ? v : v == 29 ? 5 : v + 1);
    });
    f.stub(at::fn_8018F71C, [](rt::Cpu& c) {
      // Computes r3 + 30 * r4 and rounds it to single precision, for example 5 and 2 give 65.0.
      // Both halves of the register pair get the value.
      const f64 v = ppc::frsp(f64(i32(c.regs.gpr[4] * 30 + c.regs.gpr[3])));
      c.regs.fpr[1] = {v, v};
    });
    f.stub(at::fn_8018F640, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed[c.regs.gpr[3] > 4 ? 4 : c.regs.gpr[3]]; });
    f.stub(at::fn_8018F674, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7002; });
    f.stub(at::fn_8018F6A8, [this](rt::Cpu& c) { c.regs.gpr[3] = held; });
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& c) {
      // The result is a 64-bit mask in r3 and r4 with the buttons in the low word. r4 has to be
      // written first because r3 still holds the port index.
      c.regs.gpr[4] = pressed[c.regs.gpr[3] > 4 ? 4 : c.regs.gpr[3]];
      c.regs.gpr[3] = 0;
    });
    f.stub(at::TUL_Randi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi(i32(c.regs.gpr[3])); });
    f.stub(at::fn_8018F4A0, [this](rt::Cpu& c) {
      // The default list yields 7, 7, 9, 9 and so on. A test that replaces stages must leave at
      // least one entry, because size() - 1 would wrap on an empty list.
      c.regs.gpr[3] = stages[stage_draws < stages.size() ? stage_draws : stages.size() - 1];
      ++stage_draws;
    });
    f.stub(at::fn_801642A0, [this](rt::Cpu& c) { c.regs.gpr[3] = few_stages; });
    f.stub(at::fn_80160400, [](rt::Cpu& c) { c.regs.gpr[3] = 60 + c.regs.gpr[3]; });
    f.stub(at::lbAudioAx_8002305C, [](rt::Cpu& c) { c.regs.gpr[3] = 20 + c.regs.gpr[3]; });
    f.stub(at::lbAudioAx_80023730, [this](rt::Cpu& c) { c.regs.gpr[3] = driver_busy; });
    f.stub(at::lbDvd_GetPreloadCacheScene, [](rt::Cpu& c) { c.regs.gpr[3] = kPreload; });
    // A fighter kind's banks: bit kind of the low word; a stage's: bit 8 of the high word.
    f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& c) {
      // The kind has to be below 32 for the shift to be defined; kind 5 gives 0x20. r4 is filled
      // before r3 is cleared, since r3 carries the kind.
      c.regs.gpr[4] = 1u << c.regs.gpr[3];
      c.regs.gpr[3] = 0;
    });
    f.stub(at::lbAudioAx_80026EBC, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x100;
      c.regs.gpr[4] = 0;
    });
    // Matches new_object, which places a child's display object 0x80 bytes after the joint.
    f.stub(at::TUL_JObjGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x80; });
    // new_object does not write this flags word, so a test that depends on it sets it at the
    // display object's +0x14.
    f.stub(at::TUL_DObjGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    // Five creating calls share this body, and each call hands out a fresh object with a complete
    // joint tree, whatever kind of thing the caller asked for.
    auto object = [this](rt::Cpu& c) { c.regs.gpr[3] = new_object(); };
    f.stub(at::fn_8019035C, object);
    f.stub(at::fn_80190174, object);
    f.stub(at::GObj_Create, object);
    f.stub(at::TUL_FogLoadDesc, object);
    f.stub(at::lbArchive_80016DBC, object);
    f.stub(at::TUL_SisLib_803A6754, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_text;
      next_text += 0x80;
    });
    // Scene descriptions: models k at desc + 0x100 + 0x10 k, lists at desc + 0x40..
    for (const u32 w : {0x804D666Cu, 0x804D6670u, 0x804D6674u}) {
      // The three pointer words lie 4 bytes apart, so they map to descriptions at 0x80700000,
      // 0x80701000 and 0x80702000.
      const u32 desc = kSceneDescs + 0x1000 * ((w - 0x804D666C) / 4);
      f.set_u32(w, desc);
      // The description's four words point to lists at +0x40, +0x80, +0xC0 and +0x100.
      for (u32 k = 0; k < 4; ++k) f.set_u32(desc + 4 * k, desc + 0x40 + 0x40 * k);
      // Sixteen entries fill the first list exactly up to the second one at +0x80. Entry k points
      // to desc + 0x400 + 0x10 * k, the address model() computes.
      for (u32 k = 0; k < 16; ++k) f.set_u32(desc + 0x40 + 4 * k, desc + 0x400 + 0x10 * k);
      f.set_u32(desc + 0x80, desc + 0x800);  // first camera
      f.set_u32(desc + 0x100, desc + 0x900);  // first fog
    }
    f.set_u32(0x804D663C, 0x80690000);  // the text canvas
    // The two texts already owned by the tournament data come from the same counter, so the first
    // text the scene creates itself is at kTexts + 0x100.
    f.set_u32(kTd + 0x52C, next_text);
    next_text += 0x80;
    f.set_u32(kTd + 0x530, next_text);
    next_text += 0x80;
  }

  // Gives the address a test expects when the scene loads model k of the description held in
  // desc_word: model(0x804D6670, 2) is 0x80701420. k must be below 16, the length of the list
  // SetUp fills.
  static u32 model(u32 desc_word, u32 k) { return kSceneDescs + 0x1000 * ((desc_word - 0x804D666C) / 4) + 0x400 + 0x10 * k; }

  // A GObj with its joint tree: the root 0x100 bytes after it, fourteen
  // children 0x100 apart, each with a display object and a material.
  u32 new_object() {
    const u32 gobj = next_object;
    // The last child starts at gobj + 0xF00, so a tree with its display objects and materials fits
    // well inside the 0x2000 step.
    next_object += 0x2000;
    const u32 root = gobj + 0x100;
    f.set_u32(gobj + 0x28, root);
    // The root's child link leads to the first of the fourteen; the others are reached through
    // sibling links.
    f.set_u32(root + 0x10, root + 0x100);
    for (u32 k = 0; k < 14; ++k) {
      const u32 j = root + 0x100 * (k + 1);
      // The sibling link at +8 chains the children, and the zero in the last one ends a walk along
      // them.
      f.set_u32(j + 0x08, k < 13 ? j + 0x100 : 0);
      f.set_u32(j + 0x18, j + 0x80);
      // This is +8 of the display object at j + 0x80, the word that leads to its material at j +
      // 0xC0.
      f.set_u32(j + 0x88, j + 0xC0);
    }
    return gobj;
  }
  u32 joint(u32 gobj) { return word(gobj + 0x28); }
  // Uses the spacing set up in new_object instead of following links, so k must be 0 to 13.
  u32 child(u32 gobj, u32 k) { return joint(gobj) + 0x100 * (k + 1); }

  // Loads r3 and r5 and then calls the routine. r4 is left alone, so a test that cares about it
  // sets it beforehand.
  void run(u32 addr, u32 r3 = 0, u32 r5 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[5] = r5;
    f.call(addr);
  }
  std::vector<u32> first_args(u32 target) const { return tou_scene_calls::first_args(f, target); }
  std::vector<u32> sounds() const { return first_args(at::lbAudioAx_80024030); }
  std::vector<std::pair<u32, f64>> plays() const { return tou_scene_calls::plays(f); }
  std::vector<u32> hidden() const { return tou_scene_calls::hidden(f); }
  std::vector<u32> shown() const { return tou_scene_calls::shown(f); }

  void set_state(u32 s) { f.set_u32(kTd, s); }
  // Port p of the match: controller kind, fighter choice, costume, level, handicap, label.
  void set_port(u32 p, u8 kind, u8 fighter = 0, u8 costume = 0, u8 level = 0, u8 handicap = 0, u16 label = 999) {
    f.set_u8(port(p) + 2, kind);
    f.set_u8(port(p) + 3, fighter);
    f.set_u8(port(p) + 5, costume);
    f.set_u8(port(p) + 6, level);
    f.set_u8(port(p) + 7, handicap);
    f.set_u16(port(p) + 8, label);
  }
  // Slot s of the current record: controller kind and weight (level).
  void set_slot(u32 s, u8 kind, u8 weight = 0, u8 entrant = 0) {
    f.set_u8(slot(current, s) + 0x22, kind);
    f.set_u8(slot(current, s) + 0x25, weight);
    f.set_u8(slot(current, s) + 0x24, entrant);
  }
};

}  // namespace korv::game::gm_tou_bracket_fixture
