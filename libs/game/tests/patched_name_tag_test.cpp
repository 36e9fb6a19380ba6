// The name-tag marker's frame process under External/Extended Nametag Box,
// in lockstep with its guest code in both floating-point modes: with the
// game's load at 0x802FCCE8 it places the marker as the port does; with the
// code a shown marker of a named player gets the box's X scale count / 4
// for a name of five characters or more (a character of two bytes counting
// once), and keeps it otherwise; a hidden marker never reaches the code.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_name_tag();

namespace korv::game::patched_name_tag {
namespace {

constexpr u32 kProcess = 0x802FCC44, kSite = 0x802FCCE8, kWords = 38;
constexpr u32 kGObj = 0x80940000, kUserData = 0x80950000, kJoint = 0x80960000, kBox = 0x80960100;
constexpr u32 kMatchCameraGObj = 0x80880000, kMatchCamera = 0x80890000;
constexpr u32 kNameTexts = 0x8045D850;
constexpr u32 kBoxScale = 0x3F000000;  // 0.5, kept where the code does not widen
// What the player stand-ins answer for the slot of the test.
u32 g_tag = 0, g_type = 0, g_state = 1;

void slot_type(rt::Cpu& c) { c.regs.gpr[3] = g_type; }
void state(rt::Cpu& c) { c.regs.gpr[3] = g_state; }
void one(rt::Cpu& c) { c.regs.gpr[3] = 1; }
void zero(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void name_tag(rt::Cpu& c) { c.regs.gpr[3] = g_tag; }
void height(rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; }
void match_camera(rt::Cpu& c) { c.regs.gpr[3] = kMatchCameraGObj; }
void nothing(rt::Cpu&) {}

struct PatchedNameTag : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_name_tag().symbol("extended_nametag_box"); }
  PatchedNameTag() {
    bench.load(guest_code_patched_name_tag());
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x8003241C, slot_type, r3);                       // Player_GetPlayerSlotType
    bench.register_port(0x800322C0, state, r3);                           // Player_GetPlayerState
    bench.register_port(0x80033BD8, one, r3);                             // Player_GetStocks
    bench.register_port(0x8003556C, name_tag, rt::return_kind::r3_byte);  // Player_GetNametagSlotID
    bench.register_port(0x80036058, zero, r3);                            // Player_80036058
    bench.register_port(0x8016B258, zero, r3);                            // gm_8016B258
    bench.register_port(0x800360D8, height, rt::return_kind::f1);         // Player_800360D8
    bench.register_port(0x80030A50, match_camera, r3);                    // Camera_80030A50
    for (const u32 a : {0x800326CCu, 0x8000E210u, 0x80371D00u, 0x80371F00u, 0x803A746Cu, 0x80388220u, 0x803732E8u})
      bench.register_port(a, nothing, none);
    const patched::PatchedFunction& row = patched_fixture::row("fn_802FCC44");
    bench.register_port(row.guest_address, row.host, none);
    bench.add_inline_code(code(), code() + 4 * kWords);
    rt::Cpu& c = cpu();
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kUserData);
    rt::write32(c, kJoint + 0x10, kBox);
    rt::write32(c, kMatchCameraGObj + 0x28, kMatchCamera);
    rt::write8(c, kUserData, 2);
    rt::write8(c, 0x804D6D70 + 2, 1);                // shown regardless of a name
    rt::write64(c, 0x804D8638, 0x4330000000000000);  // the conversion's bias
  }
  void name(u32 tag, const std::vector<u8>& text) {
    for (u32 i = 0; i < 12; ++i) rt::write8(cpu(), kNameTexts + 420 * tag + i, i < text.size() ? text[i] : 0);
  }
  u32 box_scale() { return rt::read32(cpu(), kBox + 0x2C); }
  void check(const char* what) {
    rt::write32(cpu(), kBox + 0x2C, kBoxScale);
    testing::expect_clean_check(bench, checked, what, kProcess, {kGObj});
  }
};

TEST_F(PatchedNameTag, TheRowIsItsCode) {
  const std::vector<u32> words =
      patched_fixture::code_words(guest_code_patched_name_tag(), "extended_nametag_box", kWords);
  EXPECT_EQ(patched::find_patched_version(kProcess, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("fn_802FCC44"));
}

TEST_F(PatchedNameTag, TheGamesLoadPlacesTheMarker) {
  g_tag = 0x05;
  name(5, {'L', 'O', 'N', 'G', 'N', 'A', 'M', 'E'});
  for (const u32 type : {0u, 3u}) {
    g_type = type;
    check(type == 3 ? "hidden" : "shown");
    EXPECT_EQ(box_scale(), kBoxScale);
  }
}

TEST_F(PatchedNameTag, ALongNameWidensTheBox) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  struct Case {
    const char* what;
    u32 tag, type, state;
    bool joint;
    std::vector<u8> text;
    f32 scale;  // 0: kept
  };
  const Case cases[] = {
      {"no name tag", 0x78, 0, 1, true, {}, 0},
      {"four characters", 3, 0, 1, true, {'A', 'B', 'C', 'D'}, 0},
      {"five characters", 4, 0, 1, true, {'A', 'B', 'C', 'D', 'E'}, 1.25f},
      {"eight characters", 7, 1, 1, true, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 2.0f},
      {"characters of two bytes count once", 9, 0, 1, true, {0x82, 0xA0, 0x82, 0xA2, 'A', 0x82, 0xA4, 'B'}, 1.25f},
      {"four characters in eight bytes", 10, 0, 1, true, {0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6}, 0},
      {"a tag index of the last bank", 0x77, 0, 1, true, {'1', '2', '3', '4', '5', '6'}, 1.5f},
      {"hidden", 4, 0, 0, true, {'A', 'B', 'C', 'D', 'E'}, 0},
      {"hidden without a joint", 4, 0, 0, false, {'A', 'B', 'C', 'D', 'E'}, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    g_tag = c.tag;
    g_type = c.type;
    g_state = c.state;
    if (c.tag != 0x78) name(c.tag, c.text);
    rt::write32(cpu(), kGObj + 0x28, c.joint ? kJoint : 0);
    cpu().regs.gpr[18] = 0x18181818;
    check(c.what);
    EXPECT_EQ(box_scale(), c.scale == 0 ? kBoxScale : std::bit_cast<u32>(c.scale));
    EXPECT_EQ(cpu().regs.gpr[18], c.scale == 0 ? 0x18181818u : 0x43300000u) << "the code's register stays";
  });
  g_state = 1;
}

// A name that fills its record without an end: the count stops at the
// record's end, so the next record's name is not read.
TEST_F(PatchedNameTag, ANameWithoutAnEndIsCountedToItsRecordsEnd) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  g_tag = 6;
  g_type = 0;
  name(6, std::vector<u8>(12, 'N'));
  name(7, std::vector<u8>(12, 'M'));
  rt::write32(cpu(), kBox + 0x2C, kBoxScale);
  cpu().regs.gpr[3] = kGObj;
  patched_fixture::call_variant(cpu(), patched_fixture::row("fn_802FCC44"));
  EXPECT_EQ(box_scale(), std::bit_cast<u32>(3.0f));
}

TEST_F(PatchedNameTag, AnotherWordAtTheSiteStops) {
  rt::write32(cpu(), kSite, 0x807E0014);
  g_type = 0;
  cpu().regs.lr = testing::kReturnAddress;
  cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("fn_802FCC44").host(cpu()); }),
            "fn_802FCC44: unknown word 0x807e0014 at 0x802fcce8");
}

}  // namespace
}  // namespace korv::game::patched_name_tag
