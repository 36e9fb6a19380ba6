// One cursor object per slot, at its port's home, and one token object per
// player entry, on the icon of the entry's fighter (an entry whose fighter is
// on no unlocked icon gets no fighter, and a computer slot of it closes).
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

// A model group is read at four offsets: the joint at the constant itself, then the three
// animation arguments at +4, +8 and +12. The cursor group therefore uses 16 to 28 and the token
// group 32 to 44.
constexpr u32 kCursorModel = 16;
constexpr u32 kTokenModel = 32;
constexpr u32 kHomeStep = 0x804DC478;  // singles: a cursor's home x = step * port - offset, y
constexpr u32 kHomeOffset = 0x804DC454;
constexpr u32 kHomeY = 0x804DC47C;
constexpr u32 kTokenDx = 0x804DC464;  // singles: a token's offset from its icon's corner
constexpr u32 kTokenDy = 0x804DC468;
constexpr u32 kComputer = 1;
constexpr u8 kNoFighter = 26;  // the kind of an entry whose fighter is on no icon
// Compared inclusively, so a search that runs out ends at 25, and that is how tokens() learns that
// no icon was found.
constexpr u32 kLastIcon = 24;

template <u32 K>
void animate(Build& b, u32 joint, u32 group) {
  b.call<at::TUL_JObjAddAnimAll, K>({joint, b.model(group + 4), b.model(group + 8), b.model(group + 12)});
}

// Ports are built from the last down to 0, with the pointer table at mnCharSel_804A0BC0 filled
// from its end. With four slots r18 starts at 3 and r26 at the base plus 12, and both step down
// together.
void cursors(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  const u32 n = b.slots();
  r.gpr[4] = n;
  r.gpr[0] = cs::at::mnCharSel_804A0BC0;
  // The loop's constants sit in registers from r14 and f14 upward, which PowerPC callees preserve,
  // so they survive the calls made for each cursor.
  set_fpr(r, 17, b.single(kHomeStep));
  r.gpr[18] = n - 1;
  r.gpr[4] = n * 4 - 4;
  r.fpr[16].ps0 = sda2_f64(cpu, kSignedBias);
  set_fpr(r, 15, b.single(kHomeOffset));
  r.gpr[26] = cs::at::mnCharSel_804A0BC0 + r.gpr[4];
  set_fpr(r, 14, b.single(kHomeY));
  r.gpr[25] = at::TUL_GObj_JObjCallback;
  r.gpr[20] = at::TUL_AObjStopAnim;
  r.gpr[21] = 0x10000;
  r.gpr[22] = at::TUL_Free;
  r.gpr[23] = at::mnCharSel_CursorThink;
  r.gpr[29] = 0x43300000;
  // The test must be signed: r18 passes from 0 to 0xFFFFFFFF, which ends the loop only when read
  // as -1. With no slots the body never runs.
  for (; i32(r.gpr[18]) >= 0; r.gpr[26] -= 4, --r.gpr[18]) {
    const u32 port = r.gpr[18];
    r.gpr[17] = b.call<at::GObj_Create, 8>({4, 5, 128});
    r.gpr[30] = b.call<at::TUL_JObjLoadJoint, 6>({b.model(kCursorModel)});
    r.gpr[27] = b.call<at::TUL_MemAlloc, 0>({cs::cursor::kSize});
    b.call<at::TUL_GObjObject_80390A70, 8>({r.gpr[17], b.kind_byte(at::TUL_GObj_JObjKind), r.gpr[30]});
    b.call<at::GObj_SetupGXLink, 7>({r.gpr[17], r.gpr[25], 3, 128});
    b.call<at::TUL_GObj_SetupProc, 6>({r.gpr[17], r.gpr[23], 1});
    b.call<at::GObj_InitUserData, 0>({r.gpr[17], 4, r.gpr[22], r.gpr[27]});
    animate<6>(b, r.gpr[30], kCursorModel);
    b.request_all_at_start<5>(r.gpr[30]);
    // The animations are attached and requested first, then evaluated once so that the joints take
    // their starting pose, and only then stopped.
    b.call<at::TUL_JObjAnimAll, 4>({r.gpr[30]});
    b.stop_anim<5>(r.gpr[30], r.gpr[21] - 1);

    const u32 c = r.gpr[27];
    rt::write32(cpu, r.gpr[26], c);
    rt::write32(cpu, c + cs::cursor::gobj, r.gpr[17]);
    rt::write8(cpu, c + cs::cursor::port, u8(port));
    // Integer to float conversion done by building a double: 0x43300000 is the high word and the
    // port with its sign bit flipped is the low word. Port 2 gives 2^52 + 2^31 + 2, and
    // subtracting the bias leaves 2.0.
    r.gpr[0] = port ^ 0x80000000u;
    rt::write32(cpu, b.sp(kConversion + 4), r.gpr[0]);
    rt::write16(cpu, c + cs::cursor::hover, 0);
    rt::write32(cpu, b.sp(kConversion), r.gpr[29]);
    rt::write16(cpu, c + cs::cursor::back_hold, 0);
    rt::write8(cpu, c + cs::cursor::byte_07, 0);
    rt::write8(cpu, c + cs::cursor::held_item, 0);
    rt::write8(cpu, c + cs::cursor::hand_state, cs::cursor::kFreeInside);
    const f64 pf = ppc::fsubs(f64_at(cpu, b.sp(kConversion)), r.fpr[16].ps0);
    const f64 x = ppc::fmsubs(r.fpr[17].ps0, pf, r.fpr[15].ps0);
    set_fpr(r, 0, x);
    store_f32(cpu, c + cs::cursor::x, x);
    store_f32(cpu, c + cs::cursor::y, r.fpr[14].ps0);
    r.gpr[3] = 2;
    r.gpr[4] = 0;
  }
}

// The icon that carries the entry's fighter and is unlocked, or the
// no-icon entry; the kind is compared sign-extended.
u32 entry_icon(Build& b, u32 e) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  // tokens() goes on using r18 as the entry's byte offset after this returns, so it must keep that
  // value. The search also overwrites r17 and r30.
  r.gpr[18] = e * cs::kPlayerEntrySize;
  r.gpr[30] = b.data(kIcons);
  for (r.gpr[17] = 0; r.gpr[17] <= kLastIcon; ++r.gpr[17], r.gpr[30] += cs::icon::kSize) {
    r.gpr[0] = rt::read8(cpu, r.gpr[30] + cs::icon::kind);
    const u8 kind = rt::read8(cpu, b.record() + cs::kPlayerEntries + r.gpr[18]);
    // Icon kinds are zero-extended, so an entry kind of 0xFF becomes 0xFFFFFFFF here and can match
    // no icon.
    r.gpr[4] = u32(i32(i8(kind)));
    // The unlock test runs only for an icon of the right kind, and a locked match does not end the
    // search.
    if (r.gpr[4] == r.gpr[0] && b.call<at::gm_IsCKindUnlocked, 3>({kind}) != 0) break;
  }
  return r.gpr[17];
}

void tokens(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  r.gpr[20] = cs::at::mnCharSel_804A0BD0;
  set_fpr(r, 15, b.single(kTokenDx));
  set_fpr(r, 14, b.single(kTokenDy));
  r.gpr[31] = b.data(kPortStates);
  r.gpr[21] = b.data(kPortStates);
  r.gpr[29] = at::TUL_Free;
  r.gpr[27] = at::TUL_GObj_JObjCallback;
  r.gpr[25] = at::TUL_AObjStopAnim;
  r.gpr[26] = at::fn_80262648;
  // r19, the number of player entries, is set before this step. Neither loop here writes it, and
  // the name panels still count by it afterwards.
  for (r.gpr[22] = 0; i32(r.gpr[22]) < i32(r.gpr[19]);) {
    const u32 i = r.gpr[22];
    r.gpr[17] = b.call<at::GObj_Create, 9>({4, 5, 128});
    r.gpr[18] = b.call<at::TUL_JObjLoadJoint, 7>({b.model(kTokenModel)});
    r.gpr[23] = b.call<at::TUL_MemAlloc, 1>({cs::token::kSize});
    b.call<at::TUL_GObjObject_80390A70, 9>({r.gpr[17], b.kind_byte(at::TUL_GObj_JObjKind), r.gpr[18]});
    b.call<at::GObj_InitUserData, 1>({r.gpr[17], 4, r.gpr[29], r.gpr[23]});
    b.call<at::GObj_SetupGXLink, 8>({r.gpr[17], r.gpr[27], 2, 128});
    b.call<at::TUL_GObj_SetupProc, 7>({r.gpr[17], r.gpr[26], 2});
    animate<7>(b, r.gpr[18], kTokenModel);
    b.request_all_at_start<6>(r.gpr[18]);
    b.stop_anim<6>(r.gpr[18], 0x400);

    const u32 t = r.gpr[23];
    rt::write32(cpu, r.gpr[20], t);
    rt::write32(cpu, t + cs::token::gobj, r.gpr[17]);
    rt::write8(cpu, t + cs::token::entry, u8(i));
    rt::write8(cpu, t + cs::token::holder, 0);
    rt::write8(cpu, t + cs::token::byte_06, 255);
    rt::write8(cpu, t + cs::token::byte_07, 0);

    u32 e = i;
    // On a one-slot screen the two globals name the entries to look up: if the first holds 2,
    // token 0 takes its icon from entry 2. The token's own entry field and its port state still go
    // by i.
    if (b.slots() == 1) e = b.signed_global8(i == 0 ? cs::at::mnCharSel_804D6CF0 : cs::at::mnCharSel_804D6CF1);
    const u32 k = entry_icon(b, e);
    if (k > kLastIcon) {
      rt::write8(cpu, b.record() + cs::kPlayerEntries + r.gpr[18], kNoFighter);
      const u32 type = b.record() + cs::kPlayerEntries + match_start::player::slot_type + r.gpr[18];
      // Only a computer slot is closed; a slot of another type keeps its type and just loses its
      // fighter.
      if (rt::read8(cpu, type) == kComputer) rt::write8(cpu, type, cs::port_state::kNotInPlay);
    }
    rt::write8(cpu, r.gpr[21] + cs::port_state::icon, u8(k));
    r.gpr[0] = k * cs::icon::kSize;
    r.gpr[3] = b.data(r.gpr[0]);
    // The token is placed from the icon's x_min and y_max corner, and the position and its copy
    // start out equal.
    const f64 x = ppc::fadds(r.fpr[15].ps0, f32_at(cpu, r.gpr[3] + kIcons + cs::icon::x_min));
    ++r.gpr[22];
    r.gpr[20] += 4;
    r.gpr[21] += cs::port_state::kSize;
    store_f32(cpu, t + cs::token::x_copy, x);
    store_f32(cpu, t + cs::token::x, x);
    const f64 y = ppc::fadds(r.fpr[14].ps0, f32_at(cpu, r.gpr[3] + kIcons + cs::icon::y_max));
    set_fpr(r, 0, y);
    store_f32(cpu, t + cs::token::y_copy, y);
    store_f32(cpu, t + cs::token::y, y);
  }
}

}  // namespace

u32 cursors_and_tokens(Build& b) {
  cursors(b);
  tokens(b);
  return block::name_panels;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
