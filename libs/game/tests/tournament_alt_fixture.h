#pragma once
// What the alternate bracket scene's tests share: a port fixture with the
// scene unit registered and every callee a recording stand-in (the tournament
// record at an address of its own, elements with joint trees, user data kept,
// texts, the menu-order mappings and the icon frame computed), controllers in
// every port, and the call sites of the function under test planted.
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tu/vantor__gm__gmtou_2/addresses.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::tournament_alt_testing {

namespace at = tu::u_vantor_gm_gmtou_2::at;

inline constexpr u32 kTour = 0x80750000;     // what gm_GetTournamentData answers
inline constexpr u32 kPreload = 0x80740000;  // the preload cache's scene part
inline constexpr u32 kGObjs = 0x80760000;    // elements made by fn_8019035C, 0x100 apart
inline constexpr u32 kJoints = 0x80800000;   // each element's tree: root, then 16 children, 0x100 apart
inline constexpr u32 kTexts = 0x807A0000;    // texts made by TUL_SisLib_803A6754, 0x100 apart
inline constexpr u32 kCanvas = 0x807F0000;
inline constexpr u32 kStatics = at::lbl_80479A58;

inline u32 entrant(u32 e) { return kTour + 0x37 + 18 * e; }
inline u32 player(u32 i) { return kTour + 0x4B8 + 10 * i; }
inline u32 anim(u32 i) { return kStatics + 0x1D + 6 * i; }
inline u32 pad_error(u32 port) { return at::TUL_PadMasterStatus + 68 * port + 0x41; }

struct AltScene {
  testing::PortFixture f;
  u32 gobjs_made = 0;
  u32 texts_made = 0;
  std::vector<u32> unlocked = std::vector<u32>(33, 1);  // by character kind
  u32 costume_count = 4;
  mem::WriteLog log;

  AltScene() {
    f.register_unit("vantor/gm/gmtou_2");
    answer(at::gm_GetTournamentData, kTour);
    answer(at::lbDvd_GetPreloadCacheScene, kPreload);
    f.stub(at::fn_8018F62C, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C); });
    f.stub(at::fn_8018FBD8, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[4]); });
    f.stub(at::fn_8019035C, [this](rt::Cpu& c) { c.regs.gpr[3] = new_element(c); });
    f.stub(at::TUL_SisLib_803A6754, [this](rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * texts_made++; });
    f.stub(at::fn_8018F6FC, [](rt::Cpu& c) {
      const i32 k = i32(c.regs.gpr[3]);
      c.regs.gpr[3] = u32(k < 19 ? k : k == 29 ? 5 : k + 1);
    });
    f.stub(at::fn_8018F6DC, [](rt::Cpu& c) {
      const i32 k = i32(c.regs.gpr[3]);
      c.regs.gpr[3] = u32(k < 19 ? k : k == 29 ? 5 : k - 1);
    });
    f.stub(at::fn_8018F71C, [](rt::Cpu& c) {
      const f64 v = f64(f32(i32(c.regs.gpr[4] * 30 + c.regs.gpr[3])));
      c.regs.fpr[1] = {v, v};
    });
    f.stub(at::gm_IsCKindUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked[c.regs.gpr[3] & 0xFF]; });
    f.stub(at::gm_GetNumCostumesForCKind, [this](rt::Cpu& c) { c.regs.gpr[3] = costume_count; });
    for (const u32 a :
         {at::lbArchive_80016DBC, at::lbArchive_80016EFC, at::lbDvd_SetupVsPreloadCache, at::lbDvd_80018254,
          at::lbAudioAx_800237A8, at::lbAudioAx_80023F28, at::lbAudioAx_80024030, at::lbAudioAx_80026E84,
          at::lbAudioAx_80026EBC, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
          at::lbAudioAx_80027648, at::gmMainLib_GetGameRules, at::gmMainLib_8015ECB0, at::fn_80166CBC, at::gm_80167858,
          at::fn_80169000, at::fn_8018ECA8, at::fn_8018F00C, at::fn_8018F5F0, at::fn_8018F640, at::fn_8018F674,
          at::fn_8018F6A8, at::fn_8018FDC4, at::fn_80190174, at::fn_801901F8, at::fn_8019027C, at::fn_801902F0,
          at::fn_8019044C, at::fn_80196510, at::fn_8019655C, at::fn_80196564, at::fn_80196594, at::fn_801965C4,
          at::gm_SetNextGameModeStateId, at::gm_ChangeGameModeAfterCurrentScene, at::gm_801A4B60, at::mn_8022F218,
          at::mn_8022F268, at::mn_8022F410, at::OSReport, at::TUL_MObjRemoveAnimByFlags, at::TUL_JObjSetFlagsAll,
          at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub, at::TUL_FogLoadDesc, at::__assert, at::GObj_Create,
          at::GObj_SetupGXLink, at::TUL_GObjObject_80390A70, at::TUL_SisLib_803A62A0, at::TUL_SisLib_803A6B98,
          at::TUL_SisLib_803A746C, at::TUL_SisLib_803A7548})
      f.stub(a);
    for (u32 p = 0; p < 4; ++p) f.set_u8(pad_error(p), 0);
  }

  rt::Cpu& cpu() { return f.cpu(); }
  void answer(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }
  void answer_each(u32 addr, std::vector<u32> values) {
    f.stub(addr, [values, n = u32(0)](rt::Cpu& c) mutable {
      c.regs.gpr[3] = values[n < values.size() ? n : u32(values.size() - 1)];
      ++n;
    });
  }

  // Element n: a GObj with a joint tree of a root and 16 children, each with
  // a display object and a material, and matrices that count as clean.
  static u32 element_gobj(u32 n) { return kGObjs + 0x100 * n; }
  static u32 element_root(u32 n) { return kJoints + 0x2000 * n; }
  static u32 element_child(u32 n, u32 k) { return element_root(n) + 0x100 * (k + 1); }
  u32 new_element(rt::Cpu& c) { return make_gobj(c, gobjs_made++); }
  static u32 make_gobj(rt::Cpu& c, u32 n) {
    const u32 g = element_gobj(n), root = element_root(n);
    rt::write32(c, g + 0x28, root);
    rt::write32(c, root + 0x10, element_child(n, 0));
    for (u32 k = 0; k < 16; ++k) {
      const u32 j = element_child(n, k);
      rt::write32(c, j + 0x08, k + 1 < 16 ? element_child(n, k + 1) : 0);
      rt::write32(c, j + 0x18, j + 0x90);  // DObj
      rt::write32(c, j + 0x98, j + 0xC0);  // its material
    }
    return g;
  }
  // An element proc's GObj with slot (or entrant) index `index`.
  u32 element(u32 n, u32 index) {
    const u32 g = make_gobj(cpu(), n);
    f.set_u32(g + 0x2C, index);
    return g;
  }

  void plant(u32 function, const std::vector<u32>& targets) { plant_calls(f, function, targets); }
  static u32 site(u32 function, u32 k) { return function + 4 * k + 4; }

  void run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 r = 3;
    for (const u32 a : args) cpu().regs.gpr[r++] = a;
    f.clear_calls();
    log = f.call(addr);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  std::vector<u32> args(u32 target, u32 reg) const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  std::vector<f64> fargs(u32 target, u32 reg) const {
    std::vector<f64> out;
    for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.farg(reg));
    return out;
  }
  u32 calls_count(u32 target) const { return u32(f.calls_to(target).size()); }
  u8 u8_at(u32 a) { return rt::read8(cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  f64 f32_at(u32 a) { return ppc::single_to_double(rt::read32(cpu(), a)); }
  void set_f32(u32 a, f64 v) { f.set_u32(a, ppc::stfs_bits(v)); }
  // Stores of the last run inside [lo, lo + size).
  u32 stores_in(u32 lo, u32 size) const {
    u32 n = 0;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= lo && e.addr < lo + size) ++n;
    return n;
  }
};

}  // namespace korv::game::tournament_alt_testing
