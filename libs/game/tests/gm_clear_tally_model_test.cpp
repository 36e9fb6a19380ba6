// The stage-clear tally's model, list texts and per-frame process on the port
// fixture: the joints hidden by kind and the frozen texture frame, the eight
// list texts and their lines, and one frame of the process (the list window,
// the kind-1 reveal, the tick, skip and confirm, the indicators, the fade and
// the frame count), with the call sites each call returns to.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_clear_tally_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_clear_tally_model {
namespace {

namespace c = gm_clear_tally_fixture::callee;
namespace t = gm_clear_tally_fixture::tally;
using gm_clear_tally_fixture::bits_of;
using gm_clear_tally_fixture::kD;
using gm_clear_tally_fixture::kFirstText;
using gm_clear_tally_fixture::kPadWords;
using gm_clear_tally_fixture::kResult;
using gm_clear_tally_fixture::single;
using gm_clear_tally_fixture::TallyFixture;

// The model builder's fixture: the joint tree's picked joints at 0x8053A000 +
// 0x100 i, the joints looked up by index at 0x8053E000 + 0x10 index.
struct Model : TallyFixture {
  // The addresses are spaced so that a pointer seen in a call tells where it came from: picked(4)
  // is 0x8053A400, while looked_up(7) is 0x8053E070.
  static constexpr u32 kGObj = 0x80539000, kTree = 0x80539100, kDesc = 0x8053C000, kAnim = 0x8053B300;
  static u32 picked(u32 i) { return 0x8053A000 + 0x100 * i; }
  static u32 looked_up(u32 index) { return 0x8053E000 + 0x10 * index; }
  Model() {
    f.stub(t::component_counters);
    f.stub(t::total_counter);
    // The score counter is the last call the builder makes, and the hiding test expects this 0x5A
    // back as the builder's own result.
    answer(t::score_counter, 0x5A);
    answer(c::GObj_Create, kGObj);
    answer(c::TUL_JObjLoadJoint, kTree);
    f.stub(c::lb_8001204C, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 10; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, picked(i));
    });
    f.stub(c::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], looked_up(cpu.regs.gpr[5])); });
    // The texture animation of the joint at +0x04.
    f.set_u32(picked(0) + 0x18, 0x8053B000);
    // The builder has to follow the whole chain, +0x18, +0x08, +0x08 and then +0x64, to reach
    // kAnim, the object on which the frame and rate calls are checked.
    f.set_u32(0x8053B000 + 0x08, 0x8053B100);
    f.set_u32(0x8053B100 + 0x08, 0x8053B200);
    f.set_u32(0x8053B200 + 0x64, kAnim);
    f.set_u32(kD + 0x4C, kDesc);
    f.set_u8(0x804D7849, 0x87);  // the joint object kind
  }
};

TEST(GmClearTallyModel, ModelBuilderHidesJointsByKind) {
  struct Case {
    const char* what;
    u8 list, kind1, kind3;
    std::vector<u32> hidden;
  };
  // The vector keeps the order of the calls as well as the joints: picks 4, 7 and 8, then the
  // lookups 7 to 16, then pick 3, which makes 14 entries.
  std::vector<u32> kind1_hidden = {Model::picked(4), Model::picked(7), Model::picked(8)};
  for (u32 i = 7; i <= 16; ++i) kind1_hidden.push_back(Model::looked_up(i));
  kind1_hidden.push_back(Model::picked(3));
  // With a list the picks 4, 7 and 8 stay visible, so the expectation drops the first three
  // entries and starts at lookup 7.
  std::vector<u32> kind1_with_list(kind1_hidden.begin() + 3, kind1_hidden.end());
  // The bytes count as set for any nonzero value, hence 0x80 beside 1. Kind 1 takes precedence
  // over kind 3: with both set, neither pick 5 nor pick 6 is hidden and the result equals that of
  // kind 1 with a list.
  const Case cases[] = {
      {"no list, no kind", 0, 0, 0, {Model::picked(4), Model::picked(7), Model::picked(8), Model::picked(6)}},
      {"a list", 1, 0, 0, {Model::picked(6)}},
      {"a list, kind 3", 0x80, 0, 0x80, {Model::picked(6), Model::picked(5)}},
      {"kind 1", 0, 1, 0, kind1_hidden},
      {"kind 1 with a list", 1, 0x80, 0, kind1_with_list},
      {"kind 1 and 3", 1, 1, 1, kind1_with_list},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Model x;
    x.f.set_u8(kD + 0x117, k.list);
    x.f.set_u8(kD + 0x11A, k.kind1);
    x.f.set_u8(kD + 0x118, k.kind3);
    x.f.set_u8(kD + 0x11C, 3);  // the reveal count does not limit the hiding
    EXPECT_EQ(x.run(t::model, {kD}), 0x5Au);
    std::vector<u32> hidden;
    for (const auto& h : x.calls(c::TUL_JObjSetFlagsAll)) {
      hidden.push_back(h.arg(3));
      EXPECT_EQ(h.arg(4), 0x10u);
    }
    EXPECT_EQ(hidden, k.hidden);
    const auto lookups = x.calls(c::lb_80011E24);
    // Kind 1 looks up ten joints, the indexes 7 to 16, whatever the reveal count of 3 says; the
    // other kinds make no lookup at all.
    ASSERT_EQ(lookups.size(), k.kind1 ? 10u : 0u);
    for (u32 i = 0; i < lookups.size(); ++i) {
      EXPECT_EQ(lookups[i].arg(3), Model::kTree);
      EXPECT_EQ(lookups[i].arg(5), i + 7);
      EXPECT_EQ(lookups[i].arg(6), 0xFFFFFFFFu);
      EXPECT_FALSE(lookups[i].float_args());
    }
    // Kind 3 leaves out the component counters, also when kind 1 is set beside it. The frame
    // process keeps the same rule.
    EXPECT_EQ(x.count(t::component_counters), k.kind3 ? 0u : 1u);
  }
}

TEST(GmClearTallyModel, ModelBuilderSetsUpTheModelInOrder) {
  // 0x80 shows that the byte is a flag and not a frame number: it must select frame 1.0, where a
  // conversion of its value would give 128.0 or -128.0.
  for (const u8 frame_byte : {u8(0), u8(0x80)}) {
    SCOPED_TRACE(fmt::format("texture byte {:#x}", frame_byte));
    Model x;
    x.f.set_u8(kD + 0x114, frame_byte);
    x.f.set_u8(kD + 0x117, 1);
    x.run(t::model, {kD});
    EXPECT_EQ(x.word(kD), Model::kGObj);
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(x.word(kD + 4 + 4 * i), Model::picked(i));
    const auto create = x.calls(c::GObj_Create).at(0);
    EXPECT_EQ(std::vector<u32>({create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{14, 14, 0}));
    EXPECT_EQ(x.calls(c::TUL_JObjLoadJoint).at(0).arg(3), Model::kDesc);
    const auto object = x.calls(c::TUL_GObjObject_80390A70).at(0);
    EXPECT_EQ(std::vector<u32>({object.arg(3), object.arg(4), object.arg(5)}),
              (std::vector<u32>{Model::kGObj, 0x87, Model::kTree}));
    const auto link = x.calls(c::GObj_SetupGXLink).at(0);
    EXPECT_EQ(std::vector<u32>({link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              (std::vector<u32>{Model::kGObj, 0x80391070, 11, 0}));
    const auto proc = x.calls(c::TUL_GObj_SetupProc).at(0);
    EXPECT_EQ(std::vector<u32>({proc.arg(3), proc.arg(4), proc.arg(5)}),
              (std::vector<u32>{Model::kGObj, t::frame_process, 17}));
    const auto anims = x.calls(c::fn_801689E4).at(0);
    EXPECT_EQ(std::vector<u32>({anims.arg(3), anims.arg(4), anims.arg(5)}),
              (std::vector<u32>{Model::kTree, kD + 0x4C, 0}));
    const auto req = x.calls(c::TUL_JObjReqAnimAll).at(0);
    EXPECT_EQ(req.arg(3), Model::kTree);
    EXPECT_EQ(req.farg(1), 0.0);
    EXPECT_EQ(x.calls(c::TUL_JObjAnimAll).at(0).arg(3), Model::kTree);
    const auto pick = x.calls(c::lb_8001204C).at(0);
    EXPECT_EQ(std::vector<u32>({pick.arg(3), pick.arg(4), pick.arg(5), pick.arg(6)}),
              (std::vector<u32>{Model::kTree, kD + 4, 0x803D8B88, 10}));
    const auto frame = x.calls(c::TUL_AObjSetCurrentFrame).at(0);
    EXPECT_EQ(frame.arg(3), Model::kAnim);
    EXPECT_EQ(frame.farg(1), frame_byte ? 1.0 : 0.0);
    const auto rate = x.calls(c::TUL_AObjSetRate).at(0);
    EXPECT_EQ(rate.arg(3), Model::kAnim);
    // A rate of 0 holds the texture animation on the frame just set, so the choice made from the
    // byte stays in place while the joints animate.
    EXPECT_EQ(rate.farg(1), 0.0);
    for (const u32 display : {t::component_counters, t::total_counter, t::score_counter})
      EXPECT_EQ(x.calls(display).at(0).arg(3), kD);
    // The hiding calls are left out of this list because their number depends on the kind and they
    // have a test of their own. The rest is one fixed order: the tree must exist before it is
    // attached and animated, and the joints must be picked before the displays use them.
    EXPECT_EQ(x.targets({c::TUL_JObjSetFlagsAll}),
              (std::vector<u32>{c::GObj_Create, c::TUL_JObjLoadJoint, c::TUL_GObjObject_80390A70,
                                c::GObj_SetupGXLink, c::TUL_GObj_SetupProc, c::fn_801689E4, c::TUL_JObjReqAnimAll,
                                c::TUL_JObjAnimAll, c::lb_8001204C, c::TUL_AObjSetCurrentFrame, c::TUL_AObjSetRate,
                                t::component_counters, t::total_counter, t::score_counter}));
  }
}

TEST(GmClearTallyModel, ModelBuilderFailures) {
  {
    SCOPED_TRACE("no GObj: the load through it stops the run first");
    Model x;
    x.answer(c::GObj_Create, 0);
    EXPECT_ANY_THROW(x.run(t::model, {kD}));
    EXPECT_EQ(x.count(c::OSReport), 0u);
    EXPECT_EQ(x.count(c::OSVozaz), 0u);
    EXPECT_EQ(x.count(c::TUL_JObjAnimAll), 0u);
  }
  {
    SCOPED_TRACE("no joint tree");
    Model x;
    x.answer(c::TUL_JObjLoadJoint, 0);
    try {
      x.run(t::model, {kD});
    } catch (...) {
    }
    const auto report = x.calls(c::OSReport);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].arg(3), 0x803D8C80u);
    const auto vozaz = x.calls(c::OSVozaz);
    ASSERT_EQ(vozaz.size(), 1u);
    EXPECT_EQ(std::vector<u32>({vozaz[0].arg(3), vozaz[0].arg(4), vozaz[0].arg(5)}),
              (std::vector<u32>{0x803D8C70, 1074, 0x803B7C20}));
    const auto order = x.targets();
    // The first four calls are pinned and the later ones are not, because what follows a halt that
    // returned is of no interest here.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 4),
              (std::vector<u32>{c::GObj_Create, c::TUL_JObjLoadJoint, c::OSReport, c::OSVozaz}));
  }
}

TEST(GmClearTallyModel, ListTextsRowsAndLines) {
  struct Case {
    const char* what;
    u32 us;
    f32 x, y;
  };
  // The first case has round coordinates, while 13.37 and -7.1 have no exact single value, so a
  // wrong rounding step in the row positions can show in the last bit.
  const Case cases[] = {
      {"as the entry places them, US", 1, 264.0f, 211.0f},
      {"odd coordinates, other languages", 0, 13.37f, -7.1f},
  };
  constexpr u32 kP = kD + 0x84, kCamText = 0x8055D000;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TallyFixture x;
    x.answer(c::TUL_SisLib_803A611C, kCamText);
    // The answer 0x100 has a zero low byte. The code must test the whole word, as a cut to 8 bits
    // would read it as false and choose the other data.
    x.answer(c::lbLang_IsSavedLanguageUS, k.us ? 0x100 : 0);
    u32 lines = 0;
    // The line indexes count up from 0x70, so the eighth line gets 0x77, and that is the value the
    // function is expected to return.
    x.f.stub(c::TUL_SisLib_803A6B98, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x70 + lines++; });
    // Both halves of the paired register get the same value, as a load of a single leaves them.
    x.f.cpu().regs.fpr[1] = {f64(k.x), f64(k.x)};
    x.f.cpu().regs.fpr[2] = {f64(k.y), f64(k.y)};
    EXPECT_EQ(x.run(t::list_texts, {kP}), 0x77u);
    const auto texts = x.calls(c::TUL_SisLib_803A611C).at(0);
    EXPECT_EQ(std::vector<u32>(texts.r.begin(), texts.r.end()), (std::vector<u32>{3, 0, 9, 13, 0, 20, 0, 19}));
    const auto data = x.calls(c::TUL_SisLib_803A62A0);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(std::vector<u32>({data[0].arg(3), data[0].arg(4), data[0].arg(5)}),
              (std::vector<u32>{3, k.us ? 0x803D8BF8u : 0x803D8C18u, 0x803D8C04}));
    const auto made = x.calls(c::TUL_SisLib_803A6754).at(0);
    EXPECT_EQ(made.arg(3), 3u);
    EXPECT_EQ(made.arg(4), kCamText);
    const u32 value_text = kFirstText + 0x100;
    EXPECT_EQ(x.word(kP), value_text);
    // The guest holds these constants as singles. Rounding 0.56 and 0.6 first keeps the expected
    // values from carrying the extra bits of a double.
    const f64 s056 = ppc::to_single(0.56), s06 = ppc::to_single(0.6);
    // The comparison covers every store in the text's 0x100 bytes, in order, so an extra write or
    // a swapped pair fails as well as a wrong value.
    EXPECT_EQ(x.stores_in(value_text, value_text + 0x100),
              (std::vector<std::string>{fmt::format("{:08X}: 01", value_text + 0x49),
                                        fmt::format("{:08X}: {:08X}", value_text + 0x34, bits_of(s056)),
                                        fmt::format("{:08X}: {:08X}", value_text + 0x38, bits_of(s06)),
                                        fmt::format("{:08X}: 02", value_text + 0x4A)}));
    // The value lines share one column, 281 to the right of the names: for x = 264 it lies at 545.
    const f64 lx = ppc::fadds(k.x, 281.0);
    const auto rows = x.calls(c::TUL_SisLib_803A5ACC);
    const auto formats = x.calls(c::TUL_SisLib_803A6B98);
    ASSERT_EQ(rows.size(), 7u);
    ASSERT_EQ(formats.size(), 8u);
    for (u32 row = 0; row < 7; ++row) {
      SCOPED_TRACE(fmt::format("row {}", row));
      // The row height is 32 * 0.6 = 19.2, so with y = 211 row 1 is at 230.2 and row 6 at 326.2.
      // The multiply and add are fused and round once; separate operations could differ in the
      // last bit.
      const f64 yk = ppc::fmadds(s06, ppc::fmuls(32.0, f64(row)), k.y);
      EXPECT_EQ(rows[row].arg(3), 3u);
      EXPECT_EQ(rows[row].arg(4), 0u);
      EXPECT_EQ(std::vector<f64>(rows[row].f.begin(), rows[row].f.begin() + 5),
                (std::vector<f64>{f64(k.x), yk, 0.0, 2.0, 2.0}));
      const u32 r = kFirstText + 0x100 * (row + 2);
      EXPECT_EQ(x.word(kP + 4 + 4 * row), r);
      EXPECT_EQ(x.single_bits(r + 0x34), bits_of(s056));
      EXPECT_EQ(x.single_bits(r + 0x38), bits_of(s06));
      EXPECT_EQ(x.byte(r + 0x49), 1u);
      // The row texts leave +0x4A at 0, while the value text has 2 there; the other three fields
      // are the same in both.
      EXPECT_EQ(x.byte(r + 0x4A), 0u);
      EXPECT_EQ(formats[row].arg(3), value_text);
      EXPECT_EQ(formats[row].arg(4), 0x803D8C24u);
      EXPECT_EQ(formats[row].farg(1), lx);
      // The value's line sits 12 above its row's name text: row 0 with y = 211 gives 199.
      EXPECT_EQ(formats[row].farg(2), ppc::fadds(yk, -12.0));
      EXPECT_FALSE(formats[row].float_args());  // the position is no variable argument
    }
    EXPECT_EQ(formats[7].arg(3), value_text);
    EXPECT_EQ(formats[7].arg(4), 0x803D8C30u);
    EXPECT_EQ(formats[7].farg(1), lx);
    // 134.4 is seven rows of 19.2, the place an eighth row would have, and this line goes 9 below
    // it: 211 + 134.4 + 9 = 354.4. The two additions round one after the other, so folding them
    // into 143.4 could change the last bit.
    EXPECT_EQ(formats[7].farg(2), ppc::fadds(ppc::fadds(k.y, ppc::to_single(134.4)), 9.0));
    EXPECT_FALSE(formats[7].float_args());
    // Each row's name text is made before its line is added.
    const auto order = x.targets({c::TUL_SisLib_803A611C, c::lbLang_IsSavedLanguageUS, c::TUL_SisLib_803A62A0,
                                  c::TUL_SisLib_803A6754});
    std::vector<u32> want;
    for (u32 row = 0; row < 7; ++row) {
      want.push_back(c::TUL_SisLib_803A5ACC);
      want.push_back(c::TUL_SisLib_803A6B98);
    }
    want.push_back(c::TUL_SisLib_803A6B98);
    EXPECT_EQ(order, want);
  }
}

// One frame of the tally's process: the display functions stand in, the
// mask stays the unit's own (mode 6: 0x80), slot 0's port is 3.
struct Frame : TallyFixture {
  static constexpr u32 kGObj = 0x8055C000, kTree = 0x8055C100;
  u32 triggered = 0, held = 0;
  std::vector<u32> slot_types = {1, 1, 1, 1, 1, 1};
  // The high byte 0xFF is noise that the process must drop: slot 0 answers 0xFF03 and the button
  // queries are expected to receive port 3.
  std::vector<u32> pad_ports = {0xFF03, 0xFF01, 0xFF02, 0xFF00, 0xFF01, 0xFF02};
  Frame() {
    f.stub(t::component_counters);
    f.stub(t::total_counter);
    f.stub(t::list_rows);
    answer(t::score_counter, 1);
    f.set_u32(kGObj + 0x28, kTree);
    // These stand for the ten picks the builder stores. The two indicators are the picks 7 and 8,
    // at +0x20 and +0x24.
    for (u32 i = 0; i < 10; ++i) f.set_u32(kD + 4 + 4 * i, 0x8055E000 + 0x100 * i);
    f.set_u32(kD + 0x104, 4321);
    // Both hide bytes start at 1, so a frame that does not reach the list shows them unchanged and
    // hides both indicators.
    f.set_u8(kD + 0x11E, 1);
    f.set_u8(kD + 0x11F, 1);
    f.stub(c::Player_GetPlayerSlotType, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = slot_types.at(cpu.regs.gpr[3]); });
    f.stub(c::Player_GetPadPort, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = pad_ports.at(cpu.regs.gpr[3]); });
    // The buttons come back as a 64-bit value with the buttons in its low word, r4. The high word,
    // r3, is all ones, so code that tested the wrong half would see a press in every case.
    f.stub(c::gm_GetButtonsTriggered, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0xFFFFFFFF;
      cpu.regs.gpr[4] = triggered;
    });
    f.stub(c::gm_801A36C0, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0xFFFFFFFF;
      cpu.regs.gpr[4] = held;
    });
    f.stub(c::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x8055F000 + cpu.regs.gpr[5]); });
  }
  void pad(u32 port, u32 word) { f.set_u32(kPadWords + 68 * port, word); }
  // The frame count is written before the run because the process reads it for its timing and
  // raises it at the end of the frame.
  void frame(u32 count) {
    f.set_u32(kD + 0x110, count);
    run(t::frame_process, {kGObj});
  }
};

TEST(GmClearTallyModel, FrameProcessListWindow) {
  struct Case {
    const char* what;
    u32 count;
    u8 list, settled;
    u32 triggered, held;
    u32 rows_result, remaining, previous, next;
    u32 window, settled_after, settled_frame;
    u8 hide_earlier, hide_more;
  };
  // The query for an earlier bonus says none with 0xFFFFFFFF, because id 0 is a valid answer: the
  // case of back held moves the window to 0. The forward query says none with 0.
  constexpr u32 kNone = 0xFFFFFFFF;
  // With 8 or more remaining, a 30th frame moves the window from 5 to 6; with 7 it settles instead
  // and stores the frame. 0xFFFFFFF0 is 4294967280, a multiple of 30 and above 42, but as a signed
  // number it would be -16 and fail both tests. The rows' result 0x12345 is kept as the halfword
  // 0x2345.
  const Case cases[] = {
      {"before frame 42", 41, 1, 0, 0, 0, 5, 9, 2, 6, 0x1111, 0, 0, 1, 1},
      {"no list", 90, 0, 0, 0x20004, 0, 5, 9, 2, 6, 0x1111, 0, 0, 1, 1},
      {"the window follows the rows", 42, 1, 0, 0, 0, 0x12345, 8, 2, 6, 0x2345, 0, 0, 0, 0},
      {"nothing earlier, fewer than 8", 43, 1, 0, 0, 0, 5, 7, kNone, 6, 5, 0, 0, 1, 1},
      {"every 30th frame settles with fewer than 8", 60, 1, 0, 0, 0, 5, 7, 2, 6, 5, 1, 60, 0, 1},
      {"every 30th frame moves on with 8 or more", 60, 1, 0, 0, 0, 5, 8, 2, 6, 6, 0, 0, 0, 0},
      {"settled: no more moving", 90, 1, 1, 0, 0, 5, 8, 2, 6, 5, 1, 0, 0, 0},
      {"an unsigned frame count", 0xFFFFFFF0, 1, 0, 0, 0, 5, 7, 2, 6, 5, 1, 0xFFFFFFF0, 0, 1},
      {"forward, triggered", 50, 1, 0, 0x20000, 0, 5, 8, 2, 6, 6, 1, 50, 0, 0},
      {"forward, held", 50, 1, 0, 0, 0x4, 5, 8, 2, 6, 6, 1, 50, 0, 0},
      {"forward without a next bonus", 50, 1, 0, 0x20004, 0, 5, 8, 2, 0, 5, 0, 0, 0, 0},
      {"forward with too few left", 50, 1, 0, 0x20004, 0, 5, 7, 2, 6, 5, 0, 0, 0, 1},
      {"forward pressed: back not looked at", 50, 1, 0, 0x30004, 0x10008, 5, 7, 2, 6, 5, 0, 0, 0, 1},
      {"back, triggered", 50, 1, 0, 0x10000, 0, 5, 8, 2, 6, 2, 1, 50, 0, 0},
      {"back, held", 50, 1, 0, 0, 0x8, 5, 8, 0, 6, 0, 1, 50, 0, 0},
      {"back without an earlier bonus", 50, 1, 0, 0x8, 0, 5, 8, kNone, 6, 5, 0, 0, 1, 0},
      {"buttons in the upper word only", 50, 1, 0, 0, 0, 5, 8, 2, 6, 5, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame x;
    x.f.set_u8(kD + 0x117, k.list);
    x.f.set_u8(kD + 0xC8, k.settled);
    // The old window 0x1111 differs from the rows' results, so the checks can tell the window
    // passed to the rows from the one the queries use afterwards.
    x.f.set_u16(kD + 0xC0, 0x1111);
    x.f.set_u32(kD + 0xC4, 0);
    x.triggered = k.triggered;
    x.held = k.held;
    x.answer(t::list_rows, k.rows_result);
    x.answer(c::fn_8016F9A8, k.remaining);
    x.answer(c::fn_8016F870, k.previous);
    x.answer(c::fn_8016F740, k.next);
    x.frame(k.count);
    EXPECT_EQ(x.half(kD + 0xC0), k.window);
    EXPECT_EQ(x.byte(kD + 0xC8), k.settled_after);
    EXPECT_EQ(x.word(kD + 0xC4), k.settled_frame);
    EXPECT_EQ(x.byte(kD + 0x11E), k.hide_earlier);
    EXPECT_EQ(x.byte(kD + 0x11F), k.hide_more);
    // Frame 42 is the first with list work. Before it, or without a list, the window, the settled
    // state and the hide bytes stay as they were seeded.
    const bool listed = k.list && k.count >= 42;
    ASSERT_EQ(x.count(t::list_rows), listed ? 1u : 0u);
    if (listed) {
      const auto rows = x.calls(t::list_rows)[0];
      EXPECT_EQ(rows.arg(3), kD + 0x84);
      EXPECT_EQ(rows.arg(4), 0x1111u);
      // The queries ask from the window the rows left, with the zero-extended mask.
      const u32 w = k.rows_result & 0xFFFF;
      for (const u32 q : {c::fn_8016F9A8, c::fn_8016F870, c::fn_8016F740}) {
        for (const auto& call : x.calls(q)) {
          EXPECT_EQ(std::vector<u32>({call.arg(3), call.arg(4), call.arg(5), call.arg(6)}),
                    (std::vector<u32>{kResult, w, 0x80, 0}));
        }
      }
      // The port is asked for again before each of the two button queries, triggered and held, and
      // both times for slot 0.
      const auto ports = x.calls(c::Player_GetPadPort);
      ASSERT_GE(ports.size(), 2u);
      EXPECT_EQ(ports[0].arg(3), 0u);
      EXPECT_EQ(ports[1].arg(3), 0u);
      EXPECT_EQ(x.calls(c::gm_GetButtonsTriggered).at(0).arg(3), 3u);
      EXPECT_EQ(x.calls(c::gm_801A36C0).at(0).arg(3), 3u);
      // Triggered and held buttons are joined before the test with 0x20004. A forward press ends
      // the input step even when the window cannot move, so back is not read and the triggered
      // query runs once instead of twice.
      const bool forward = ((k.triggered | k.held) & 0x20004) != 0;
      EXPECT_EQ(x.count(c::gm_GetButtonsTriggered), forward ? 1u : 2u);
    } else {
      EXPECT_EQ(x.count(c::fn_8016F9A8) + x.count(c::fn_8016F870) + x.count(c::fn_8016F740), 0u);
      EXPECT_EQ(x.count(c::gm_GetButtonsTriggered), 0u);
    }
    // The indicators follow the two bytes every frame.
    const auto set = x.calls(c::TUL_JObjSetFlagsAll), clear = x.calls(c::TUL_JObjClearFlagsAll);
    std::vector<u32> hidden, shown;
    for (const auto& h : set) hidden.push_back(h.arg(3));
    for (const auto& s : clear) shown.push_back(s.arg(3));
    std::vector<u32> want_hidden, want_shown;
    (k.hide_earlier ? want_hidden : want_shown).push_back(x.word(kD + 0x20));
    (k.hide_more ? want_hidden : want_shown).push_back(x.word(kD + 0x24));
    EXPECT_EQ(hidden, want_hidden);
    EXPECT_EQ(shown, want_shown);
  }
}

TEST(GmClearTallyModel, FrameProcessRevealsKindOneJoints) {
  struct Case {
    const char* what;
    u8 kind1;
    u32 count;
    u8 shown, total;
    bool reveal;
  };
  // A joint is due when half of the frames past 20 exceeds the shown count: frame 22 gives 1 > 0,
  // frame 23 gives 1 > 1 and waits, frame 24 gives 2 > 1. At frame 100 the half is 40, below 0x85
  // = 133; a signed byte would be -123 and reveal too early. At frame 400 it is 190 and the joint
  // is due.
  const Case cases[] = {
      {"frame 20", 1, 20, 0, 3, false},
      {"frame 21", 1, 21, 0, 3, false},
      {"frame 22", 1, 22, 0, 3, true},
      {"frame 23", 1, 23, 1, 3, false},
      {"frame 24", 1, 24, 1, 3, true},
      {"all shown", 1, 40, 3, 3, false},
      {"none to show", 1, 40, 0, 0, false},
      {"not kind 1", 0, 40, 0, 3, false},
      {"shown count compared as an unsigned byte", 1, 100, 0x85, 0x90, false},
      {"shown count below the half count", 1, 400, 0x85, 0x90, true},
      {"an unsigned frame count", 1, 0xFFFFFFFF, 2, 5, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame x;
    x.f.set_u8(kD + 0x11A, k.kind1);
    x.f.set_u8(kD + 0x11D, k.shown);
    x.f.set_u8(kD + 0x11C, k.total);
    x.frame(k.count);
    const auto lookups = x.calls(c::lb_80011E24);
    // At most one joint appears in a frame, even when the count is far ahead, so a late start
    // catches up one joint at a time.
    ASSERT_EQ(lookups.size(), k.reveal ? 1u : 0u);
    EXPECT_EQ(x.byte(kD + 0x11D), k.reveal ? u8(k.shown + 1) : k.shown);
    if (!k.reveal) continue;
    EXPECT_EQ(lookups[0].arg(3), Frame::kTree);
    // The offset 7 matches the first joint the builder hides by lookup, so the joints return in
    // the order in which they were hidden.
    EXPECT_EQ(lookups[0].arg(5), k.shown + 7u);
    EXPECT_EQ(lookups[0].arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(lookups[0].float_args());
    const auto cleared = x.calls(c::TUL_JObjClearFlagsAll);
    ASSERT_GE(cleared.size(), 1u);
    // The reveal comes before the indicators, so its clear is the first in the record. It clears
    // 0x10, the same flag the builder sets to hide the joint.
    EXPECT_EQ(cleared[0].arg(3), 0x8055F000 + k.shown + 7u);
    EXPECT_EQ(cleared[0].arg(4), 0x10u);
  }
}

TEST(GmClearTallyModel, FrameProcessTickSkipAndConfirm) {
  struct Case {
    const char* what;
    u32 count, counting;
    u8 over_before;
    std::vector<u32> slot_types;
    std::vector<u32> pad_words;  // ports 0 to 3
    u32 ticks;
    u8 over, confirmed;
    u32 sounds;
    bool jumped;
    std::vector<u32> slots_asked;
  };
  // Quiet pads: the process still asks for all six slot types, because its scan stops early on a
  // match alone.
  const std::vector<u32> none = {0, 0, 0, 0};
  // Skip is 0x100 and confirm 0x1000. In the case of the first human matching, slot 0 reads port
  // 3, where 0xFFFFFEFF has every bit but skip; slot 2 reads port 1 and finds nothing; slot 4
  // reads port 0 and matches, so slot 5 is not asked. Confirm needs frame 63 and runs its own
  // scan, which is why the slots repeat. 0x80000000 passes that limit because the count is
  // unsigned.
  const Case cases[] = {
      {"counting ticks", 10, 1, 0, {1, 1, 1, 1, 1, 1}, none, 1, 0, 0, 0, false, {0, 1, 2, 3, 4, 5}},
      {"any nonzero counter answer ticks", 10, 0x100, 0, {1, 1, 1, 1, 1, 1}, none, 1, 0, 0, 0, false,
       {0, 1, 2, 3, 4, 5}},
      {"score joint hidden: no tick", 10, 0, 0, {1, 1, 1, 1, 1, 1}, none, 0, 0, 0, 0, false, {0, 1, 2, 3, 4, 5}},
      {"count over: no tick", 10, 1, 1, {1, 1, 1, 1, 1, 1}, none, 0, 1, 0, 0, false, {0, 1, 2, 3, 4, 5}},
      {"skip on the first frame still ticks", 0, 1, 0, {1, 1, 0, 1, 1, 1}, {0, 0x100, 0, 0}, 1, 1, 0, 0, true,
       {0, 1, 2}},
      {"a slot type with a high byte is no human", 0, 1, 0, {0x100, 1, 1, 1, 1, 1}, {0, 0, 0, 0x100}, 1, 0, 0, 0,
       false, {0, 1, 2, 3, 4, 5}},
      {"the first human matching wins", 5, 1, 0, {0, 1, 0, 1, 0, 1}, {0x100, 0, 0, 0xFFFFFEFF}, 1, 1, 0, 0, true,
       {0, 1, 2, 3, 4}},
      {"confirm before frame 63 is ignored", 62, 1, 0, {0, 1, 1, 1, 1, 1}, {0, 0, 0, 0x1000}, 1, 0, 0, 0, false,
       {0, 1, 2, 3, 4, 5}},
      {"confirm from frame 63", 63, 1, 0, {0, 1, 1, 1, 1, 1}, {0, 0, 0, 0x1000}, 1, 0, 1, 1, true,
       {0, 1, 2, 3, 4, 5, 0}},
      {"skip and confirm together", 70, 1, 0, {1, 0, 1, 1, 1, 1}, {0, 0, 0x1100, 0}, 1, 1, 1, 1, true,
       {0, 1, 0, 1}},
      {"an unsigned frame count confirms", 0x80000000, 0, 0, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0, false,
       {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame x;
    x.answer(t::score_counter, k.counting);
    x.f.set_u8(kD + 0x115, k.over_before);
    // 17 stands for a running score in mid-count, distinct from the final 4321, so a jump to the
    // end can be seen.
    x.f.set_u32(kD + 0xFC, 17);
    x.slot_types = k.slot_types;
    // Slots 0 to 5 play on ports 3, 2, 1, 0, 0, 2, so slot and port differ.
    x.pad_ports = {0x7703, 0x7702, 0x7701, 0x7700, 0x7700, 0x7702};
    for (u32 p = 0; p < 4; ++p) x.pad(p, k.pad_words[p]);
    x.frame(k.count);
    // The tick comes before the skip scan and looks at the state left by the frame before, so a
    // frame that skips still ticks once. It needs both a nonzero answer from the score counter and
    // a count that is not over.
    EXPECT_EQ(x.count(c::fn_80168F2C), k.ticks);
    if (k.ticks) {
      EXPECT_EQ(x.calls(c::fn_80168F2C)[0].arg(3), 0u);
    }
    EXPECT_EQ(x.byte(kD + 0x115), k.over);
    EXPECT_EQ(x.byte(kD + 0x116), k.confirmed);
    // Skip and confirm both copy the final score into the running one, so leaving early still ends
    // on the right number. They set separate bytes, though: confirm alone leaves +0x115 at 0.
    EXPECT_EQ(x.word(kD + 0xFC), k.jumped ? 4321u : 17u);
    const auto sounds = x.calls(c::lbAudioAx_80024030);
    ASSERT_EQ(sounds.size(), k.sounds);
    if (k.sounds) {
      EXPECT_EQ(sounds[0].arg(3), 1u);
    }
    std::vector<u32> asked;
    for (const auto& s : x.calls(c::Player_GetPlayerSlotType)) asked.push_back(s.arg(3));
    EXPECT_EQ(asked, k.slots_asked);
    // The pad port is asked only for human slots, by slot.
    std::vector<u32> ports, want_ports;
    for (const auto& p : x.calls(c::Player_GetPadPort)) ports.push_back(p.arg(3));
    for (const u32 s : k.slots_asked)
      if (k.slot_types[s] == 0) want_ports.push_back(s);
    EXPECT_EQ(ports, want_ports);
  }
}

TEST(GmClearTallyModel, FrameProcessFadeCountAndCalls) {
  struct Case {
    const char* what;
    u32 fade_bits;
    u32 count;
    u32 fade_after;
    u32 count_after;
  };
  // The fade is compared with 1 before the step is added. 0.99 is below 1 and becomes 1.04, and
  // the next frame finds 1.04 not below 1 and stores 1. A NaN is not below 1 either, so it takes
  // the same branch. The count holds at 0xFFFFFFFF instead of wrapping to 0, which would start the
  // timed steps over.
  const Case cases[] = {
      {"rising", std::bit_cast<u32>(0.5f), 0, bits_of(ppc::fadds(0.5, ppc::to_single(0.05))), 1},
      {"just below 1 goes past it", std::bit_cast<u32>(0.99f),
       7, bits_of(ppc::fadds(f64(0.99f), ppc::to_single(0.05))), 8},
      {"past 1 comes back to 1", std::bit_cast<u32>(1.04f), 8, 0x3F800000, 9},
      {"a NaN fade becomes 1", 0x7FC00000, 9, 0x3F800000, 10},
      {"a negative fade rises", std::bit_cast<u32>(-2.0f), 10, bits_of(ppc::fadds(-2.0, ppc::to_single(0.05))), 11},
      {"the count's last step", 0x3F800000, 0xFFFFFFFE, 0x3F800000, 0xFFFFFFFF},
      {"the count stops", 0x3F800000, 0xFFFFFFFF, 0x3F800000, 0xFFFFFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame x;
    x.f.set_u32(kD + 0x10C, k.fade_bits);
    // The stack pointer is kept from before the run, both to check that the process restores it
    // and to find the process's locals afterwards.
    const u32 sp = x.f.cpu().regs.gpr[1];
    x.frame(k.count);
    EXPECT_EQ(x.single_bits(kD + 0x10C), k.fade_after);
    EXPECT_EQ(x.word(kD + 0x110), k.count_after);
    EXPECT_EQ(x.f.cpu().regs.gpr[1], sp);
    // The tally's address goes to the frame's first local twice.
    u32 address_stores = 0;
    // The process opens a frame of 88 bytes, which puts its first local 8 bytes into it, at sp -
    // 88 + 8 = sp - 80.
    for (const auto& s : x.stores_in(sp - 88 + 8, sp - 88 + 12))
      address_stores += s == fmt::format("{:08X}: 80472D28", sp - 80) ? 1 : 0;
    EXPECT_EQ(address_stores, 2u);
  }
  {
    SCOPED_TRACE("the calls of a quiet frame, kind 3 skipping the component counters");
    for (const u8 kind3 : {u8(0), u8(0x80)}) {
      Frame x;
      x.f.set_u8(kD + 0x118, kind3);
      x.answer(t::score_counter, 0);
      x.frame(5);
      // Frame 5 without a list or kind 1 leaves the fixed calls. The score counter's 0 suppresses
      // the tick, the six slot queries are the skip scan, confirm waits for frame 63, and the two
      // hides come from the bytes that start at 1.
      std::vector<u32> want = {c::TUL_JObjAnimAll};
      if (!kind3) want.push_back(t::component_counters);
      for (const u32 w : {t::score_counter, t::total_counter}) want.push_back(w);
      for (u32 i = 0; i < 6; ++i) want.push_back(c::Player_GetPlayerSlotType);
      for (const u32 w : {c::TUL_JObjSetFlagsAll, c::TUL_JObjSetFlagsAll}) want.push_back(w);
      EXPECT_EQ(x.targets(), want);
      EXPECT_EQ(x.calls(c::TUL_JObjAnimAll).at(0).arg(3), Frame::kTree);
      for (const u32 display : {t::score_counter, t::total_counter}) EXPECT_EQ(x.calls(display).at(0).arg(3), kD);
      if (!kind3) {
        EXPECT_EQ(x.calls(t::component_counters).at(0).arg(3), kD);
      }
      for (const auto& h : x.calls(c::TUL_JObjSetFlagsAll)) EXPECT_EQ(h.arg(4), 0x10u);
    }
  }
}

// The process with the unit's own list rows: the window keeps the rows'
// result as an unsigned halfword, and the queries read it back zero-extended.
TEST(GmClearTallyModel, FrameProcessWithTheListRowsKeepsAnUnsignedWindow) {
  struct Case {
    const char* what;
    u32 first_earned;
    u32 window;
  };
  // 0x8001 would turn into 0xFFFF8001 if the halfword were read back signed. With none earned the
  // rows return 0xFFFFFFFF, the window keeps 0xFFFF, and the queries must get 0x0000FFFF.
  const Case cases[] = {{"none earned", 0xFFFFFFFF, 0xFFFF}, {"a high id", 0x8001, 0x8001}, {"id 7", 7, 7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frame x;
    x.f.register_unit("vantor/gm/gmregclear");  // the rows' port in place of the stand-in
    x.f.stub(t::component_counters);
    x.f.stub(t::total_counter);
    x.answer(t::score_counter, 1);
    x.f.set_u32(kD + 0x84, 0x8055A000);
    x.f.set_u8(kD + 0x117, 1);
    // The settled byte keeps the automatic scrolling out and no button is pressed, so the window
    // checked at the end is the one the rows returned.
    x.f.set_u8(kD + 0xC8, 1);
    x.f.set_u16(kD + 0xC0, 0x8002);
    x.answer(c::fn_8016F548, k.first_earned);
    x.answer(c::fn_8016F9A8, 3);
    x.answer(c::fn_8016F870, 0xFFFFFFFF);
    x.frame(50);
    EXPECT_EQ(x.half(kD + 0xC0), k.window);
    const auto names = x.calls(c::fn_8016F39C).at(0);
    EXPECT_EQ(names.arg(6), 0x8002u);  // the old window, 16 bits
    EXPECT_EQ(x.calls(c::fn_8016F548).at(0).arg(4), 0x8002u);
    EXPECT_EQ(x.calls(c::fn_8016F9A8).at(0).arg(4), k.window);
    EXPECT_EQ(x.calls(c::fn_8016F870).at(0).arg(4), k.window);
  }
}

// The process's call sites planted in the order of its steps: each call must
// return after the bl of its own step.
TEST(GmClearTallyModel, FrameProcessCallSites) {
  // The order of the entries is the contract. A target that is called from several steps appears
  // once per site, and the picks below name a site by its position among the entries for the same
  // target.
  const std::vector<u32> sites = {
      c::TUL_JObjAnimAll, t::component_counters, t::score_counter, t::total_counter, t::list_rows,
      t::mode_mask, c::gm_8016B774, c::fn_8016F9A8,  // remaining
      t::mode_mask, c::gm_8016B774, c::fn_8016F870,  // earlier
      t::mode_mask, c::gm_8016B774, c::fn_8016F9A8,  // automatic scrolling
      c::Player_GetPadPort, c::gm_GetButtonsTriggered, c::Player_GetPadPort, c::gm_801A36C0,
      t::mode_mask, c::gm_8016B774, c::fn_8016F740,  // forward: a next bonus
      t::mode_mask, c::gm_8016B774, c::fn_8016F9A8,  // forward: enough left
      t::mode_mask, c::gm_8016B774, c::fn_8016F740,  // forward: the new window
      c::Player_GetPadPort, c::gm_GetButtonsTriggered, c::Player_GetPadPort, c::gm_801A36C0,
      t::mode_mask, c::gm_8016B774, c::fn_8016F870,  // back: an earlier bonus
      t::mode_mask, c::gm_8016B774, c::fn_8016F870,  // back: the new window
      c::lb_80011E24, c::TUL_JObjClearFlagsAll, c::fn_80168F2C,
      c::Player_GetPlayerSlotType, c::Player_GetPadPort,  // skip
      c::Player_GetPlayerSlotType, c::Player_GetPadPort, c::lbAudioAx_80024030,  // confirm
      c::TUL_JObjSetFlagsAll, c::TUL_JObjClearFlagsAll, c::TUL_JObjSetFlagsAll, c::TUL_JObjClearFlagsAll,
  };
  // The offset after the n-th planted bl of target (n from 0).
  const auto site = [&](u32 target, u32 n) {
    // The count n goes down on a matching entry alone, since the comparison comes first. The
    // return address lies one instruction after the bl: the first fn_8016F9A8 is entry 7 and
    // returns to 4 * 8 = 32, the second is entry 13 and returns to 56. A pick that does not exist
    // gives 0, which no site can return to.
    for (u32 i = 0; i < sites.size(); ++i)
      if (sites[i] == target && n-- == 0) return 4 * (i + 1);
    return 0u;
  };
  const auto offsets = [&](std::initializer_list<std::pair<u32, u32>> picks) {
    std::vector<u32> out;
    for (const auto& [target, n] : picks) out.push_back(site(target, n));
    return out;
  };
  constexpr u32 F = t::frame_process;
  {
    SCOPED_TRACE("a forward frame on a 30th frame, kind 1 revealing");
    Frame x;
    // The calls are planted before the run, as the process looks up its return addresses in the
    // code at its own entry.
    plant_calls(x.f, F, sites);
    x.f.set_u8(kD + 0x117, 1);
    x.f.set_u8(kD + 0x11A, 1);
    x.f.set_u8(kD + 0x11C, 9);
    x.slot_types = {0, 1, 1, 1, 1, 1};
    x.triggered = 0x20000;
    x.answer(c::fn_8016F9A8, 9);
    x.answer(c::fn_8016F740, 4);
    x.answer(c::fn_8016F870, 1);
    x.frame(60);
    // The mask is the unit's own port: the block call made beside it shows the site.
    const u32 pp = c::Player_GetPadPort, rb = c::gm_8016B774;
    // One block call per query: remaining, earlier, automatic scrolling and the three of the
    // forward step. The next-bonus query is made twice, both times by the forward step, so the
    // automatic scrolling does not use it.
    EXPECT_EQ(testing::return_offsets(x.f, F, rb), offsets({{rb, 0}, {rb, 1}, {rb, 2}, {rb, 3}, {rb, 4}, {rb, 5}}));
    EXPECT_EQ(testing::return_offsets(x.f, F, c::fn_8016F9A8),
              offsets({{c::fn_8016F9A8, 0}, {c::fn_8016F9A8, 1}, {c::fn_8016F9A8, 2}}));
    EXPECT_EQ(testing::return_offsets(x.f, F, c::fn_8016F740), offsets({{c::fn_8016F740, 0}, {c::fn_8016F740, 1}}));
    // Sites 2 and 3 belong to the back step, which a forward press passes over. Site 4 is the skip
    // scan's, reached for slot 0, the one human.
    EXPECT_EQ(testing::return_offsets(x.f, F, pp), offsets({{pp, 0}, {pp, 1}, {pp, 4}}));
    // Site 0 is the reveal: at frame 60 half of 40 is 20, above the shown count 0. Sites 1 and 2
    // show the indicators, as there is an earlier bonus and 9 remaining is not below 8.
    EXPECT_EQ(testing::return_offsets(x.f, F, c::TUL_JObjClearFlagsAll),
              offsets({{c::TUL_JObjClearFlagsAll, 0}, {c::TUL_JObjClearFlagsAll, 1}, {c::TUL_JObjClearFlagsAll, 2}}));
    EXPECT_EQ(x.half(kD + 0xC0), 4u);
  }
  {
    SCOPED_TRACE("a back frame with confirm, both indicators hidden");
    Frame x;
    plant_calls(x.f, F, sites);
    x.f.set_u8(kD + 0x117, 1);
    // A settled list passes over the automatic scrolling, so its block call and its query for the
    // remaining count are absent from the sites below.
    x.f.set_u8(kD + 0xC8, 1);
    x.slot_types = {0, 1, 1, 1, 1, 1};
    x.pad(3, 0x1000);
    x.held = 0x8;
    x.answer(c::fn_8016F9A8, 3);
    x.answer(c::fn_8016F870, 0xFFFFFFFF);
    x.frame(70);
    const u32 rb = c::gm_8016B774, pp = c::Player_GetPadPort;
    // Site 6 is the back step's question for an earlier bonus. The answer is none, so site 7,
    // which would fetch the new window, is not reached.
    EXPECT_EQ(testing::return_offsets(x.f, F, rb), offsets({{rb, 0}, {rb, 1}, {rb, 6}}));
    EXPECT_EQ(testing::return_offsets(x.f, F, c::fn_8016F870), offsets({{c::fn_8016F870, 0}, {c::fn_8016F870, 1}}));
    EXPECT_EQ(testing::return_offsets(x.f, F, pp), offsets({{pp, 0}, {pp, 1}, {pp, 2}, {pp, 3}, {pp, 4}, {pp, 5}}));
    EXPECT_EQ(testing::return_offsets(x.f, F, c::gm_GetButtonsTriggered),
              offsets({{c::gm_GetButtonsTriggered, 0}, {c::gm_GetButtonsTriggered, 1}}));
    EXPECT_EQ(testing::return_offsets(x.f, F, c::gm_801A36C0),
              offsets({{c::gm_801A36C0, 0}, {c::gm_801A36C0, 1}}));
    const u32 st = c::Player_GetPlayerSlotType;
    // 0x1000 is not the skip button, so the first scan goes through six slots at site 0. The
    // confirm scan then matches at slot 0 and makes a single query at site 1.
    EXPECT_EQ(testing::return_offsets(x.f, F, st),
              offsets({{st, 0}, {st, 0}, {st, 0}, {st, 0}, {st, 0}, {st, 0}, {st, 1}}));
    EXPECT_EQ(testing::return_offsets(x.f, F, c::TUL_JObjSetFlagsAll),
              offsets({{c::TUL_JObjSetFlagsAll, 0}, {c::TUL_JObjSetFlagsAll, 1}}));
    EXPECT_EQ(x.byte(kD + 0x116), 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_clear_tally_model
