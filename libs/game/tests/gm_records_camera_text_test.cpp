// The camera, pause and debug text helpers on the port fixture: the slot
// checks before a camera call with their sign-extended arguments, the thin
// pass-on calls, and the two debug text records with their provider.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_camera_text_test {
namespace {

constexpr u32 fn_801650E8 = 0x801650E8, gm_EnablePlayerPauseCamera = 0x80165108, fn_80165190 = 0x80165190,
              fn_801651FC = 0x801651FC, gm_80165268 = 0x80165268, gm_80165290 = 0x80165290,
              fn_801652B0 = 0x801652B0, fn_801652D8 = 0x801652D8, gm_80165388 = 0x80165388,
              gm_801653C8 = 0x801653C8;
constexpr u32 Ground_EnableMatchCamera = 0x801C5800, SlotType = 0x8003241C, GetEntity = 0x80034110,
              PauseCamera = 0x8002F73C, Camera_8002F760 = 0x8002F760, Camera_8002F784 = 0x8002F784,
              Camera_8002FC7C = 0x8002FC7C, SetModeToFixed = 0x8002F8F4, Camera_8002F9E4 = 0x8002F9E4,
              gm_801A4BB8 = 0x801A4BB8, tul_80398310 = 0x80398310, tul_80392528 = 0x80392528,
              TUL_GObjFree = 0x80390228, sprintf = 0x80323CF4;
// Two records lie 0x88 bytes apart from kRecords. Each starts with a link word, has a second word
// at +4 and its text buffer at +8.
constexpr u32 kRecords = 0x8046B378, kVIData = 0x804C1D80, kFormatA = 0x803D5590, kFormatB = 0x803D559C;

class CameraText : public ::testing::Test {
 protected:
  CameraText() {
    f.register_unit("vantor/gm/gm_1601");
    // Answers alternate between the two entries, because the code under test may ask for the type
    // twice and treats the answers separately. run sets the counter back to 0, so each run begins
    // with slot_types[0].
    f.stub(SlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_types[type_calls++ % 2]; });
    f.stub(GetEntity, [this](rt::Cpu& c) { c.regs.gpr[3] = entity; });
    f.stub(gm_801A4BB8, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5CE; });
    f.stub(tul_80398310, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj; });
    for (const u32 s : {Ground_EnableMatchCamera, PauseCamera, Camera_8002F760, Camera_8002F784, Camera_8002FC7C,
                        SetModeToFixed, Camera_8002F9E4, tul_80392528, TUL_GObjFree, sprintf})
      f.stub(s);
    plant_calls(f, fn_801650E8, {Ground_EnableMatchCamera});
    // PauseCamera has two sites here: the first returns to +4 and serves the call made without
    // slot checks, the last returns to +20 and follows the type and entity questions.
    plant_calls(f, gm_EnablePlayerPauseCamera, {PauseCamera, SlotType, SlotType, GetEntity, PauseCamera});
    plant_calls(f, fn_80165190, {SlotType, SlotType, GetEntity, Camera_8002F760});
    plant_calls(f, fn_801651FC, {SlotType, SlotType, GetEntity, Camera_8002F784});
    plant_calls(f, gm_80165268, {Camera_8002FC7C});
    plant_calls(f, gm_80165290, {SetModeToFixed});
    plant_calls(f, fn_801652B0, {Camera_8002F9E4});
    plant_calls(f, fn_801652D8, {sprintf, gm_801A4BB8, sprintf});
    plant_calls(f, gm_80165388, {tul_80398310, tul_80392528});
    plant_calls(f, gm_801653C8, {TUL_GObjFree});
  }
  // Arguments left out are passed as 0, so r3 to r6 never carry values over from an earlier run.
  u32 run(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
    type_calls = 0;
    return gm_records::call_with(f, addr, {r3, r4, r5, r6});
  }
  std::vector<u32> targets() const { return gm_records::call_targets(f); }
  testing::PortFixture f;
  u32 slot_types[2] = {0, 0};
  u32 type_calls = 0, entity = 0x80A00000, gobj = 0x80B00000;
};

TEST_F(CameraText, SlotChecksBeforeTheCamera) {
  // first and second are the answers to the two type questions. A first answer of 0 is accepted at
  // once, so the 9 in the first row is never asked for; otherwise the type is asked again and must
  // then be 1. An entity of 0 stops the call even when the type passed.
  struct Case {
    const char* what;
    u32 first, second, entity;
    bool types_twice, asks_entity, acts;
  } const cases[] = {
      {"a human", 0, 9, 1, false, true, true},
      {"a computer", 1, 1, 1, true, true, true},
      {"type 2", 2, 2, 1, true, false, false},
      {"type 1 only on the first call", 1, 2, 1, true, false, false},
      {"no entity", 0, 0, 0, false, true, false},
  };
  for (const u32 fn : {gm_EnablePlayerPauseCamera, fn_80165190, fn_801651FC}) {
    const u32 camera = fn == gm_EnablePlayerPauseCamera ? PauseCamera : fn == fn_80165190 ? Camera_8002F760
                                                                                           : Camera_8002F784;
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X}: {}", fn, c.what));
      slot_types[0] = c.first;
      slot_types[1] = c.second;
      entity = c.entity;
      // 0x1FF separates the two widths: the type and entity questions must get it whole, while the
      // camera gets its low byte 0xFF widened as signed, which is 0xFFFFFFFF.
      run(fn, 0x1FF, 0x1FF);
      std::vector<u32> want{SlotType};
      if (c.types_twice) want.push_back(SlotType);
      if (c.asks_entity) want.push_back(GetEntity);
      if (c.acts) want.push_back(camera);
      EXPECT_EQ(targets(), want);
      for (const auto& call : f.calls()) {
        if (call.target == SlotType || call.target == GetEntity) {
          EXPECT_EQ(call.arg(3), 0x1FFu);
        }
      }
      if (c.acts) {
        ASSERT_EQ(f.calls_to(camera).size(), 1u);
        const auto cam = f.calls_to(camera)[0];
        EXPECT_EQ(cam.arg(3), 0xFFFFFFFFu);  // low bytes, sign-extended
        EXPECT_EQ(cam.arg(4), 0xFFFFFFFFu);
      }
    }
  }
  // Slot -1 skips the type and entity questions and calls PauseCamera with the fixed pair 11 and
  // 5; the 7 passed in r4 does not reach it.
  run(gm_EnablePlayerPauseCamera, 0xFFFFFFFF, 7);
  ASSERT_EQ(targets(), std::vector<u32>{PauseCamera});
  EXPECT_EQ(f.calls()[0].arg(3), 11u);
  EXPECT_EQ(f.calls()[0].arg(4), 5u);
  EXPECT_EQ(f.calls()[0].lr, gm_EnablePlayerPauseCamera + 4);
  slot_types[0] = 1;
  slot_types[1] = 1;
  entity = 1;
  // 0x7F is the largest signed byte, so it passes through unchanged, in contrast to 0xFF above.
  run(gm_EnablePlayerPauseCamera, 3, 0x7F);
  ASSERT_EQ(f.calls_to(PauseCamera).size(), 1u);
  EXPECT_EQ(f.calls_to(PauseCamera)[0].arg(3), 3u);
  EXPECT_EQ(f.calls_to(PauseCamera)[0].arg(4), 0x7Fu);
  // The return address +20 proves that the checked path uses the fifth planted site and not the
  // first one, though both call the same function.
  EXPECT_EQ(f.calls_to(PauseCamera)[0].lr, gm_EnablePlayerPauseCamera + 20);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80165108u, 0x8003241Cu), (std::vector<u32>{8, 12}));
}

TEST_F(CameraText, PassOnCalls) {
  run(fn_801650E8);
  EXPECT_EQ(targets(), std::vector<u32>{Ground_EnableMatchCamera});
  run(gm_80165268);
  ASSERT_EQ(targets(), std::vector<u32>{Camera_8002FC7C});
  EXPECT_EQ(f.calls()[0].arg(3), 4u);
  EXPECT_EQ(f.calls()[0].arg(4), 3u);
  run(gm_80165290);
  EXPECT_EQ(targets(), std::vector<u32>{SetModeToFixed});
  // Narrowing to a signed byte turns 0x180 into 0x80, which widens to 0xFFFFFF80, and 0x27F into
  // 0x7F, which stays positive.
  run(fn_801652B0, 0x180, 0x27F);
  ASSERT_EQ(targets(), std::vector<u32>{Camera_8002F9E4});
  EXPECT_EQ(f.calls()[0].arg(3), 0xFFFFFF80u);
  EXPECT_EQ(f.calls()[0].arg(4), 0x7Fu);
  // The object pointer must arrive whole, without the narrowing seen in the call before.
  run(gm_801653C8, 0x80C00000);
  ASSERT_EQ(targets(), std::vector<u32>{TUL_GObjFree});
  EXPECT_EQ(f.calls()[0].arg(3), 0x80C00000u);
}

TEST_F(CameraText, DebugTextRecords) {
  f.set_u32(kVIData + 0x1F0, 0x1357);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(fmt::format("round {}", round));
    // The second round plants a nonzero word at +4 of the second record. With 0 alone, a store of
    // 0 there would go unnoticed.
    f.set_u32(kRecords + 0x88 + 4, round == 0 ? 0 : 0x0BAD);
    // The result is the first record. Its link word leads to the second one, whose own link of 0
    // ends the chain.
    EXPECT_EQ(run(fn_801652D8), kRecords);
    EXPECT_EQ(rt::read32(f.cpu(), kRecords), kRecords + 0x88);
    EXPECT_EQ(rt::read32(f.cpu(), kRecords + 4), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kRecords + 0x88), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kRecords + 0x88 + 4), round == 0 ? 0u : 0x0BADu);  // not written
    const auto texts = f.calls_to(sprintf);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].arg(3), kRecords + 8);
    EXPECT_EQ(texts[0].arg(4), kFormatA);
    // The first text prints the word planted at kVIData + 0x1F0, and the second prints the 0x5CE
    // that the gm_801A4BB8 stub answers.
    EXPECT_EQ(texts[0].arg(5), 0x1357u);
    EXPECT_FALSE(texts[0].float_args());
    EXPECT_EQ(texts[1].arg(3), kRecords + 0x90);
    EXPECT_EQ(texts[1].arg(4), kFormatB);
    EXPECT_EQ(texts[1].arg(5), 0x5CEu);
    EXPECT_FALSE(texts[1].float_args());
    EXPECT_EQ(texts[0].lr, fn_801652D8 + 4);
    // The second sprintf is the third planted call, after gm_801A4BB8 at +4, so it returns to +12.
    EXPECT_EQ(texts[1].lr, fn_801652D8 + 12);
  }

  gobj = 0x80B00000;
  // The first argument is cut to 16 bits (0xABCD1234 gives 0x1234), the next two to 8 bits (0x1FE
  // gives 0xFE, 0x2FD gives 0xFD), and the fourth is passed whole.
  EXPECT_EQ(run(gm_80165388, 0xABCD1234, 0x1FE, 0x2FD, 0x7777), 0x80B00000u);
  ASSERT_EQ(targets(), (std::vector<u32>{tul_80398310, tul_80392528}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x1234u);
  EXPECT_EQ(f.calls()[0].arg(4), 0xFEu);
  EXPECT_EQ(f.calls()[0].arg(5), 0xFDu);
  EXPECT_EQ(f.calls()[0].arg(6), 0x7777u);
  // The second call receives the address of fn_801652D8 itself, not the record pointer that
  // function returns.
  EXPECT_EQ(f.calls()[1].arg(3), fn_801652D8);
  // When the first call answers 0, the port must return 0 and leave out the second call.
  gobj = 0;
  EXPECT_EQ(run(gm_80165388, 1, 2, 3, 4), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{tul_80398310});
}

}  // namespace
}  // namespace korv::game::gm_records_camera_text_test
