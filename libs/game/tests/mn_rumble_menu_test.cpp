// The rumble settings page on the port fixture: leaving with back, the
// opening wait, a port switching its own rumble, the name list's entry,
// scrolling and switches, the name rows' joints, the opening's key frames
// and a port panel without a controller.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_rumble_menu {
namespace {

// kRefreshRows belongs to the same unit, yet the setup below puts a stub over it, so the tests see
// that a refresh was asked for and not what it draws. kThink is not called either; its address is
// expected as the procedure the opening installs when it ends.
constexpr u32 kGetNameRow = 0x802474C4, kHandleInput = 0x80247510, kUpdatePanel = 0x802480B4,
              kRefreshRows = 0x80248644, kThink = 0x802487A8, kIntro = 0x80248A78;
constexpr u32 kScreenGlobal = 0x804D6C28, kMenu = 0x804A04F0, kCooldown = 0x804D6BC8, kPads = 0x804C20BC;
// kScreen stands for the page's GObj. Its word at +0x2C points to kData, the page's own record, so
// the ports get from kScreenGlobal to kData in two loads.
constexpr u32 kScreen = 0x80800000, kData = 0x80810000, kCursorGObj = 0x80820000, kCursorJoint = 0x80830000;
// Four halfwords, one for each port, give the index of the port's marker joint. The address must
// equal what the addi planted at kThink computes from r13.
constexpr u32 kIdTable = 0x804DB6A0 - 0x6000;  // r13 - 0x6000
constexpr u32 lb_80011E24 = 0x80011E24, lbCardGame_SaveChanges = 0x8001CE00, lbAudioAx_80024030 = 0x80024030,
              TUL_JObjSetMtxDirty = 0x800C6AFC, GetPersistentNameData = 0x8015CC9C,
              GetRumbleSettingOfPort = 0x8015ED3C, gmMainLib_SetRumbleEnabled = 0x8015ED4C,
              gm_GetButtonsTriggered = 0x801A36A0, gm_801A36C0 = 0x801A36C0, mn_80229624 = 0x80229624,
              mn_80229894 = 0x80229894, mn_8022ED6C = 0x8022ED6C, mn_8022F3D8 = 0x8022F3D8,
              GetNameCount = 0x80237594, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928,
              TUL_JObjClearFlagsAll = 0x80371F9C, TUL_PadRumbleOffN = 0x803780DC,
              TUL_PadRumbleRemoveAll = 0x80378208, TUL_PadRumbleAdd = 0x80378430, TUL_GObjFree = 0x80390228,
              TUL_SisLib_803A5CC4 = 0x803A5CC4, TUL_JObjSetMtxDirtySub = 0x803732E8, __assert = 0x80388220,
              TUL_GObjProc_RemoveProc = 0x8038FE24, TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0,
              TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C;

// The joints lie 0x100 apart, so writes to a joint's fields, up to +0x40 here, stay clear of its
// neighbour. joint_of(22) is 0x80901600.
u32 joint_of(u32 i) { return 0x80900000 + 0x100 * i; }
u32 panel_of(u32 port) { return 0x80A00000 + 0x100 * port; }
u32 row_of(u32 row) { return 0x80B00000 + 0x100 * row; }

// Guest code written word by word.
struct Code {
  testing::PortFixture& f;
  u32 pc;
  // The branch word depends on the address it stands at, so it is made afresh for each copy as pc
  // moves on by one word.
  Code& bl(u32 to, u32 n = 1) {
    for (u32 i = 0; i < n; ++i, pc += 4) f.set_u32(pc, bl_word(pc, to));
    return *this;
  }
  // The mask keeps the low 16 bits of the immediate, which leaves a negative offset in two's
  // complement: addi(3, 13, -0x6000) gives the word 0x386DA000.
  Code& addi(u32 rd, u32 ra, i32 imm) {
    f.set_u32(pc, (14u << 26) | (rd << 21) | (ra << 16) | (u32(imm) & 0xFFFF));
    pc += 4;
    return *this;
  }
  // A joint look-up whose stack word the code names.
  Code& find(u32 offset, u32 n = 1) {
    // r4 takes the address of the stack word that receives the found joint, so each look-up is two
    // words, the addi and then the bl.
    for (u32 i = 0; i < n; ++i) addi(4, 1, i32(offset)).bl(lb_80011E24);
    return *this;
  }
  // The word is blr, the return that closes the function.
  void end() { f.set_u32(pc, 0x4E800020); }
};

struct Menu {
  testing::PortFixture f;
  // Stubs append here in call order, so comparing the whole vector checks the sequence as well as
  // the arguments, and also that no other logged call was made.
  std::vector<std::string> log;
  u32 names = 3;
  // Buttons by the argument passed: 0 to 3 are the ports, and the back tests use entry 4. In these
  // tests 0x01 confirms, 0x02 goes back, 0x40 is left and 0x80 is right.
  u32 triggered[5] = {};
  // Input for the name list, by port: 0x10 moves up, 0x20 moves down and 0x01 confirms.
  u32 repeated[4] = {};
  // Ports 1 and 3 start with rumble on. The set stub writes here and the get stub reads it, so a
  // second press in the same test sees the first one's result.
  u32 settings[4] = {0, 1, 0, 1};
  f64 intro_frame = 0.0;
  // The stubs capture this, so a Menu must stay where it was built; a copy's stubs would still
  // write to the first object's log.
  Menu() {
    f.register_unit("vantor/mn/mnvibration");
    // Makes a stub that logs a label and the first n argument registers from r3 on, in hex, such
    // as "menu 4 0 3". It leaves r3 as it was, so it suits callees whose result the tests do not
    // steer.
    auto note = [this](const char* what, u32 n) {
      return [this, what, n](rt::Cpu& c) {
        std::string s = what;
        for (u32 i = 0; i < n; ++i) s += fmt::format(" {:x}", c.regs.gpr[3 + i]);
        log.push_back(s);
      };
    };
    f.stub(mn_80229624, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(gm_GetButtonsTriggered, [this](rt::Cpu& c) { c.regs.gpr[3] = triggered[c.regs.gpr[3]]; });
    f.stub(gm_801A36C0, [this](rt::Cpu& c) { c.regs.gpr[3] = repeated[c.regs.gpr[3]]; });
    f.stub(GetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = names; });
    f.stub(GetRumbleSettingOfPort, [this](rt::Cpu& c) { c.regs.gpr[3] = settings[c.regs.gpr[3]]; });
    f.stub(gmMainLib_SetRumbleEnabled, [this](rt::Cpu& c) {
      settings[c.regs.gpr[3]] = c.regs.gpr[4];
      log.push_back(fmt::format("set rumble {} {}", c.regs.gpr[3], c.regs.gpr[4]));
    });
    f.stub(GetPersistentNameData, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80C00000 + 0x200 * c.regs.gpr[3]; });
    // The found joint is the root plus the index, so an address in the log names its look-up:
    // index 2 under panel_of(1), 0x80A00100, gives 0x80A00102.
    f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + c.regs.gpr[5]); });
    f.stub(lbAudioAx_80024030, note("sound", 1));
    f.stub(mn_80229894, note("menu", 3));
    f.stub(TUL_SisLib_803A5CC4, note("destroy", 1));
    f.stub(TUL_GObjFree, note("free", 1));
    f.stub(TUL_PadRumbleRemoveAll, note("remove all", 0));
    f.stub(TUL_PadRumbleOffN, note("off", 1));
    f.stub(TUL_PadRumbleAdd, note("add", 5));
    f.stub(lbCardGame_SaveChanges, note("save", 0));
    f.stub(kRefreshRows, note("refresh", 1));
    // Logs the joint and the frame asked for. The frame is printed in decimal, while the addresses
    // are in hex.
    f.stub(TUL_JObjReqAnimAll, [this](rt::Cpu& c) {
      log.push_back(fmt::format("frame {:x} {}", c.regs.gpr[3], c.regs.fpr[1].ps0));
    });
    // This stub and others without a handler add nothing to the log, so the expected sequences
    // leave their calls out.
    f.stub(TUL_JObjAnimAll);
    f.stub(TUL_JObjSetMtxDirtySub);
    f.stub(TUL_JObjSetMtxDirty);
    f.stub(__assert);
    f.stub(TUL_JObjClearFlagsAll, note("show", 1));
    f.stub(mn_8022F3D8);
    f.stub(mn_8022ED6C, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = intro_frame; });
    f.stub(TUL_GObjProc_RemoveProc, note("remove proc", 1));
    // The arguments are logged before r3 is overwritten with the new procedure's address.
    f.stub(TUL_GObj_SetupProc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("proc {:x} {:x}", c.regs.gpr[3], c.regs.gpr[4]));
      c.regs.gpr[3] = 0x80840000;
    });
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kCursorGObj; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kCursorJoint; });
    // The object is stored at +0x28 of the GObj, where the cursor's joint is read from later.
    f.stub(TUL_GObjObject_80390A70, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    f.stub(GObj_SetupGXLink);
    plant();
    f.set_u32(kScreenGlobal, kScreen);
    f.set_u32(kScreen + 0x2C, kData);
    // The record holds 25 joint pointers from +0x0C to +0x6C; the text pointers start right behind
    // them at +0x70.
    for (u32 i = 0; i < 25; ++i) f.set_u32(kData + 0x0C + 4 * i, joint_of(i));
    // +0x10 is a joint's first child and +0x08 its next sibling, so the four port panels form a
    // chain under joint 23.
    f.set_u32(joint_of(23) + 0x10, panel_of(0));
    for (u32 p = 0; p < 3; ++p) f.set_u32(panel_of(p) + 0x08, panel_of(p + 1));
    f.set_u32(kData + 0x94, kCursorGObj);
    f.set_u32(kCursorGObj + 0x28, kCursorJoint);
    // Joint 17 is the anchor of the name rows, with x, y and z at +0x38, +0x3C and +0x40. Joint 18
    // gives only a y: 10 - 7.5 makes the row spacing 2.5.
    f.set_f32(joint_of(17) + 0x38, 1.0f);
    f.set_f32(joint_of(17) + 0x3C, 10.0f);
    f.set_f32(joint_of(17) + 0x40, 3.0f);
    f.set_f32(joint_of(18) + 0x3C, 7.5f);
    // Ports 0 to 3 get marker joints 22, 21, 20 and 19. The descending order keeps a port number
    // from passing for a joint index.
    for (u32 p = 0; p < 4; ++p) f.set_u16(kIdTable + 2 * p, u16(22 - p));
    f.set_u8(kData + 0x00, 200);  // past the opening
    // The opening's last frame. The wait byte of 200 set above is past it, so input is handled
    // unless a test lowers the byte.
    f.set_f32(0x803EECE0 + 4, 30.0f);
    f.set_u8(kMenu, 19);
  }
  void plant() {
    // The counts are call sites for each callee, not calls made in one run. A port that gains a
    // call to a callee may need a higher count here.
    Code{f, kHandleInput}
        .bl(mn_80229624)
        .bl(gm_GetButtonsTriggered, 4)
        .bl(lbAudioAx_80024030, 9)
        .bl(mn_80229894)
        .bl(TUL_SisLib_803A5CC4, 2)
        .bl(TUL_GObjFree)
        .bl(TUL_PadRumbleRemoveAll, 2)
        .bl(lbCardGame_SaveChanges)
        .bl(GetRumbleSettingOfPort, 3)
        .bl(gmMainLib_SetRumbleEnabled, 2)
        .find(0x40, 2)
        .bl(TUL_JObjReqAnimAll, 5)
        .bl(TUL_JObjAnimAll, 5)
        .bl(TUL_PadRumbleOffN)
        .bl(TUL_PadRumbleAdd)
        .bl(GetNameCount, 9)
        .bl(gm_801A36C0)
        .bl(GetPersistentNameData)
        .bl(kGetNameRow)
        .bl(kRefreshRows, 2)
        .bl(__assert, 16)
        .bl(TUL_JObjSetMtxDirtySub, 6)
        .end();
    // Only this addi is planted, since no test runs kThink; it forms the address of the marker
    // index table.
    Code{f, kThink}.addi(3, 13, -0x6000).end();
    Code{f, kIntro}
        .bl(mn_8022ED6C)
        .bl(TUL_JObjClearFlagsAll, 8)
        .bl(GetNameCount)
        .bl(kRefreshRows)
        .bl(GObj_Create)
        .bl(TUL_JObjLoadJoint)
        .bl(TUL_GObjObject_80390A70)
        .bl(GObj_SetupGXLink)
        .bl(TUL_GObj_SetupProc, 2)
        .bl(__assert, 8)
        .bl(TUL_JObjSetMtxDirty, 3)
        .bl(TUL_GObjProc_RemoveProc)
        .end();
    // Three look-ups with a stack word each, at +0x10, +0x14 and +0x18, in the order the panel's
    // joints are handled.
    Code{f, kUpdatePanel}
        .find(0x10)
        .bl(TUL_JObjReqAnimAll, 4)
        .bl(TUL_JObjAnimAll, 4)
        .bl(GetRumbleSettingOfPort)
        .bl(mn_8022F3D8, 2)
        .find(0x14)
        .bl(TUL_JObjReqAnimAll)
        .bl(TUL_JObjAnimAll)
        .bl(GetRumbleSettingOfPort)
        .find(0x18)
        .bl(TUL_JObjReqAnimAll, 2)
        .bl(TUL_JObjAnimAll)
        .end();
  }
  u8 byte(u32 offset) { return rt::read8(f.cpu(), kData + offset); }
  // Clearing the log first leaves only the calls of this one frame, without those of earlier
  // frames in the same test.
  void input() {
    log.clear();
    f.call(kHandleInput);
  }
};

TEST(MnRumbleMenu, BackLeavesToTheOptionsMenuFreesTheScreenAndAsksForASave) {
  for (const u8 wait : {u8(3), u8(200)}) {  // during the opening too
    Menu t;
    t.f.set_u8(kData, wait);
    t.triggered[4] = 0x02;
    // A confirm in the same frame must have no effect: the expected log holds no "set rumble", so
    // back is handled first and ends the frame.
    t.triggered[0] = 0x01;
    t.f.set_u32(kData + 0x70 + 4 * 2, 0x80D00002);
    t.f.set_u32(kData + 0x90, 0x80D000FF);
    t.f.set_u8(kMenu + 0x11, 1);
    t.input();
    // Eight texts from +0x70 and then the one at +0x90 are destroyed, null pointers included, and
    // all of them before the screen's GObj is freed.
    EXPECT_EQ(t.log, (std::vector<std::string>{"sound 0", "menu 4 0 3", "destroy 0", "destroy 0", "destroy 80d00002",
                                               "destroy 0", "destroy 0", "destroy 0", "destroy 0", "destroy 0",
                                               "destroy 80d000ff", "free 80800000", "remove all", "save"}));
    EXPECT_EQ(rt::read8(t.f.cpu(), kMenu + 0x11), 0u);
  }
}

TEST(MnRumbleMenu, TheOpeningWaitCountsFramesUntilItPassesTheOpeningsLastFrame) {
  // The comparison is strict: with a last frame of 30, a wait of 30 still counts up to 31 and
  // ignores the button, and only 31 lets input through.
  for (const auto& [wait, handled] : {std::pair{u8(29), false}, {u8(30), false}, {u8(31), true}}) {
    SCOPED_TRACE(wait);
    Menu t;
    t.f.set_u8(kData, wait);
    t.triggered[0] = 0x01;
    t.input();
    EXPECT_EQ(t.byte(0), handled ? wait : wait + 1);
    EXPECT_EQ(!t.log.empty(), handled);
  }
  Menu t;
  // A cooldown above zero takes the whole frame: it drops from 2 to 1 and even back is ignored.
  t.f.set_u16(kCooldown, 2);
  t.triggered[4] = 0x02;
  t.input();
  EXPECT_TRUE(t.log.empty());
  EXPECT_EQ(rt::read16(t.f.cpu(), kCooldown), 1u);
}

TEST(MnRumbleMenu, OnlyTheLowestPortThatConfirmsSwitchesItsOwnRumble) {
  Menu t;
  t.triggered[1] = t.triggered[2] = 0x01;
  t.input();
  // Port 1 was on: its patterns and every other port's stop.
  EXPECT_EQ(t.log, (std::vector<std::string>{"sound 1", "set rumble 1 0",
                                             fmt::format("frame {:x} 0", panel_of(1) + 2), "remove all", "off 1"}));
  // The buttons are still set, so port 1 toggles again. Its setting is now 0, which turns it on
  // and adds a pattern instead of stopping one.
  t.input();
  EXPECT_EQ(t.log, (std::vector<std::string>{"sound 1", "set rumble 1 1",
                                             fmt::format("frame {:x} 1", panel_of(1) + 2), "add 1 0 e 0 804d4ff0"}));
  Menu u;
  u.f.set_u8(kData + 0x02 + 0, 1);  // port 0 is in the list: its confirm is the list's
  u.triggered[0] = 0x01;
  u.triggered[2] = 0x01;
  u.input();
  // Port 0's press is passed over and the search goes on to port 2, whose setting goes from 0 to
  // 1.
  EXPECT_EQ(u.log.at(1), "set rumble 2 1");
  // The second argument must be the stack word named by the planted addi, r1 + 0x40.
  EXPECT_EQ(u.f.calls_to(lb_80011E24).at(0).r[1], u.f.calls_to(lb_80011E24).at(0).sp + 0x40);
}

TEST(MnRumbleMenu, RightEntersTheNameListLeftLeavesItAndTheMarkerShowsTheMode) {
  Menu t;
  t.triggered[0] = 0x80;
  t.triggered[3] = 0x40;
  t.f.set_u8(kData + 0x02 + 3, 1);
  // Up moves the shared row from 1 to 0 in the same frame, so the list flags must be updated
  // before the list input is read.
  t.repeated[0] = 0x10;  // a port that enters the list gives its input this frame
  t.f.set_u8(kData + 0x01, 1);
  t.names = 5;
  t.input();
  EXPECT_EQ(t.byte(0x02), 1u);
  EXPECT_EQ(t.byte(0x05), 0u);
  EXPECT_EQ(t.byte(0x01), 0u);
  // Only the first four entries are compared, because the row's move is handled after them. Frame
  // 1 marks a port in the list and frame 0 one outside it.
  EXPECT_EQ(std::vector<std::string>(t.log.begin(), t.log.begin() + 4),
            (std::vector<std::string>{"sound 2", fmt::format("frame {:x} 1", joint_of(22)), "sound 2",
                                      fmt::format("frame {:x} 0", joint_of(19))}));
  // With no names the list cannot be entered: the flag stays 0 and no sound plays.
  Menu none;
  none.names = 0;
  none.triggered[0] = 0x80;
  none.input();
  EXPECT_EQ(none.byte(0x02), 0u);
  EXPECT_TRUE(none.log.empty());
}

TEST(MnRumbleMenu, TheListScrollsOnlyPastItsWindowAndNeverOntoARowWithoutAName) {
  struct Case {
    u32 names;
    u8 scroll, row;
    u32 input;
    u8 scroll_after, row_after;
    bool refreshed;
  };
  // The window shows eight rows. Down on row 7 scrolls only while scroll + 8 is below the name
  // count: 0 + 8 < 9 scrolls, 0 + 8 < 8 does not. Above row 7 the row moves only if a name is
  // there, so with 3 names row 2 is the last.
  const Case cases[] = {
      {9, 0, 7, 0x20, 1, 7, true},   // name 8 comes into row 7
      {9, 1, 7, 0x20, 1, 7, false},  // no further page: 1 + 8 is not below 9
      {8, 0, 7, 0x20, 0, 7, false},  {3, 0, 2, 0x20, 0, 2, false}, {3, 0, 1, 0x20, 0, 2, false},
      {9, 1, 0, 0x10, 0, 0, true},   {8, 0, 0, 0x10, 0, 0, false}, {9, 0, 0, 0x10, 0, 0, false},
      {3, 0, 2, 0x10, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} names, scroll {}, row {}, {:#x}", k.names, k.scroll, k.row, k.input));
    Menu t;
    t.names = k.names;
    t.f.set_u8(kData + 0x0A, k.scroll);
    t.f.set_u8(kData + 0x01, k.row);
    t.f.set_u8(kData + 0x02 + 2, 1);
    t.repeated[2] = k.input;
    t.input();
    EXPECT_EQ(t.byte(0x0A), k.scroll_after);
    EXPECT_EQ(t.byte(0x01), k.row_after);
    const bool moved = k.scroll_after != k.scroll || k.row_after != k.row;
    // A move always gives the sound, a change of scroll also a refresh, and a blocked move leaves
    // the log empty.
    EXPECT_EQ(t.log, moved ? std::vector<std::string>(k.refreshed ? std::vector<std::string>{"sound 2", "refresh 80800000"}
                                                                  : std::vector<std::string>{"sound 2"})
                           : std::vector<std::string>{});
    if (moved && !k.refreshed) {
      // The cursor goes to the anchor's x and z, whole row spacings down.
      EXPECT_EQ(rt::read32(t.f.cpu(), kCursorJoint + 0x38), std::bit_cast<u32>(1.0f));
      // Row 2 puts the cursor at 10 - 2.5 * 2 = 5, and row 1 at 7.5.
      EXPECT_EQ(rt::read32(t.f.cpu(), kCursorJoint + 0x3C), std::bit_cast<u32>(10.0f - 2.5f * f32(k.row_after)));
      EXPECT_EQ(rt::read32(t.f.cpu(), kCursorJoint + 0x40), std::bit_cast<u32>(3.0f));
    }
  }
}

TEST(MnRumbleMenu, ConfirmInTheListSwitchesTheNamesSettingBetweenOneAndZero) {
  // Only exactly 1 turns into 0. Other values, such as 2 or 0x80, become 1, so this is neither a
  // bit flip nor a test for nonzero.
  for (const auto& [before, after] : {std::pair{u8(1), u8(0)}, {u8(0), u8(1)}, {u8(2), u8(1)}, {u8(0x80), u8(1)}}) {
    SCOPED_TRACE(before);
    Menu t;
    t.names = 5;
    t.f.set_u8(kData + 0x0A, 1);
    t.f.set_u8(kData + 0x01, 2);
    t.f.set_u8(kData + 0x02 + 1, 1);
    t.repeated[1] = 0x01;
    // The name is scroll plus row, 1 + 2 = 3, which puts its setting at 0x80C007A1.
    const u32 setting = 0x80C00000 + 0x200 * 3 + 0x1A1;
    t.f.set_u8(setting, before);
    t.f.set_u32(joint_of(17) + 0x10, row_of(0));
    t.f.set_u32(row_of(0) + 0x08, row_of(1));
    t.f.set_u32(row_of(1) + 0x08, row_of(2));
    t.input();
    EXPECT_EQ(rt::read8(t.f.cpu(), setting), after);
    // The frame goes to the joint of on-screen row 2, not to one for name 3: the joints belong to
    // the window and the settings to the names.
    EXPECT_EQ(t.log, (std::vector<std::string>{"sound 1", fmt::format("frame {:x} {}", row_of(2), after)}));
  }
}

TEST(MnRumbleMenu, ANameRowsJointIsTheRowthChildOfTheAnchorOrNone) {
  Menu t;
  t.f.set_u32(joint_of(17) + 0x10, row_of(0));
  t.f.set_u32(row_of(0) + 0x08, row_of(1));
  t.f.set_u32(row_of(1) + 0x08, 0);
  // The walk follows sibling links and gives 0 once the chain ends. Row 0xFFFFFFFF counts as -1,
  // so no step is taken and the first row comes back.
  for (const auto& [row, joint] : {std::pair{0u, row_of(0)}, {1u, row_of(1)}, {2u, 0u}, {7u, 0u}, {0xFFFFFFFFu, row_of(0)}}) {
    SCOPED_TRACE(row);
    t.f.cpu().regs.gpr[3] = row;
    t.f.call(kGetNameRow);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], joint);
  }
  // An anchor pointer of 0 must give 0 instead of being followed.
  t.f.set_u32(kData + 0x0C + 4 * 17, 0);
  t.f.cpu().regs.gpr[3] = 1;
  t.f.call(kGetNameRow);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
}

TEST(MnRumbleMenu, TheOpeningRevealsAPanelOnlyOnItsExactKeyFrameTheFirstMatchActing) {
  struct Case {
    f64 frame;
    std::vector<std::string> log;
  };
  // Key frames are matched by equality, so 4.5 does nothing. Frame 12 fills the rows and makes the
  // cursor; 31, past the last frame of 30, removes the running procedure and installs kThink on
  // the screen.
  const Case cases[] = {
      {4.0, {fmt::format("show {:x}", panel_of(0)), fmt::format("show {:x}", joint_of(22))}},
      {4.5, {}},
      {6.0, {fmt::format("show {:x}", panel_of(1))}},  // port 1's controller is missing: no marker
      {8.0, {fmt::format("show {:x}", panel_of(2)), fmt::format("show {:x}", joint_of(20))}},  // 8 twice: first acts
      {12.0, {"refresh 80800000", "proc 80820000 80248084"}},
      {31.0, {"remove proc 80830000", "proc 80800000 802487a8"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    Menu t;
    for (const auto& [i, v] : {std::pair{0u, 4.0f}, {1u, 6.0f}, {2u, 8.0f}, {3u, 8.0f}, {4u, 12.0f}})
      t.f.set_f32(0x804DC050 + 4 * i, v);
    // The bytes from +0x06 say whether each port has a controller; port 1 is the one without, so
    // its panel appears but its marker stays hidden.
    for (u32 p = 0; p < 4; ++p) t.f.set_u8(kData + 0x06 + p, p == 1 ? 0 : 1);
    // This global names the procedure now running, which the opening removes when it is done.
    t.f.set_u32(0x804D7838, 0x80830000);
    t.intro_frame = k.frame;
    t.log.clear();
    t.f.cpu().regs.gpr[3] = kScreen;
    t.f.call(kIntro);
    EXPECT_EQ(t.log, k.log);
    if (k.frame == 12.0) {
      EXPECT_EQ(rt::read32(t.f.cpu(), kData + 0x94), kCursorGObj);
      // The new cursor starts on row 0, at the anchor's own y.
      EXPECT_EQ(rt::read32(t.f.cpu(), kCursorJoint + 0x3C), std::bit_cast<u32>(10.0f));
    }
  }
}

TEST(MnRumbleMenu, APanelWithoutAControllerShowsTheMissingFrames) {
  Menu t;
  t.f.set_f32(0x803EECF8, 2.0f);
  t.f.set_f32(0x803EECF8 + 4, 9.0f);
  // Without a controller three of the four frames become 20. The 9 stored above is requested in
  // both cases, after the first frame on the same joint.
  for (const auto& [connected, expected] :
       {std::pair{0u, std::vector<std::string>{"frame 80a00101 20", "frame 80a00101 9", "frame 80a00103 20",
                                               "frame 80a00102 20"}},
        {1u, std::vector<std::string>{"frame 80a00101 1", "frame 80a00101 9", "frame 80a00103 2", "frame 80a00102 1"}}}) {
    SCOPED_TRACE(connected);
    t.log.clear();
    t.f.cpu().regs.gpr[3] = panel_of(1);
    // The port is passed as 0x101 to check that only its low byte counts: the setting read must be
    // that of port 1.
    t.f.cpu().regs.gpr[4] = 0x101;
    t.f.cpu().regs.gpr[5] = connected;
    t.f.call(kUpdatePanel);
    EXPECT_EQ(t.log, expected);
  }
}

}  // namespace
}  // namespace korv::game::mn_rumble_menu
