// Statistic rows of the results screen: two clamped statistics of a player
// and the display names of the opponents in its head-to-head columns.
#include "game/port.h"
#include "game/records/match_result.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game::tu::u_vantor_gm_gm_17BA {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_8017AD04 = 0x8017AD04;
constexpr u32 fn_8017BACC = 0x8017BACC;
constexpr u32 fn_8017BB30 = 0x8017BB30;
constexpr u32 fn_8017BB94 = 0x8017BB94;
constexpr u32 fn_8017BC50 = 0x8017BC50;
constexpr u32 fn_8017BD0C = 0x8017BD0C;
constexpr u32 fn_8017BDC8 = 0x8017BDC8;
constexpr u32 lbl_803D79D0 = 0x803D79D0;  // default names of players 1-4
constexpr u32 lbl_803D79E0 = 0x803D79E0;  // the same for the saved language
}  // namespace at

namespace mr = match_result;

constexpr u32 kStatistic9C = 0x9C, kStatisticA0 = 0xA0;  // s32 of a player's result
constexpr u32 kVersusCounts = 0x10;                      // u16 per opponent
constexpr i32 kLimit = 999999;
constexpr u32 kNoNameTag = 120;
constexpr u32 kNameText = 408;  // in PersistentNameData

template <u32 Self, u32 Field>
void clamped_statistic(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Self));
  const u32 r = call_from<Self, at::fn_80174274>(cpu);
  i32 v = i32(rt::read32(cpu, mr::player(r, p) + Field));
  if (v < -(kLimit - 1)) v = -kLimit;
  if (v >= kLimit) v = kLimit;
  cpu.regs.gpr[3] = u32(v);
}

// The name of opponent Q in player p's column; 0 for p's own column, an
// empty slot or a count the clamp rejects.
template <u32 Self, u32 Q>
void opponent_name(Cpu& cpu) {
  namespace pr = mr::player_result;
  const u32 p = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Self));
  u32 r = call_from<Self, at::fn_80174274, 0>(cpu);
  cpu.regs.gpr[3] = 0;
  if (p == Q) return;
  if (rt::read8(cpu, mr::player(r, Q) + pr::slot_type) == pr::kAbsent) return;
  const u32 count = rt::read16(cpu, mr::player(r, p) + kVersusCounts + 2 * Q);
  if (call_from<Self, at::fn_8017AD04>(cpu, {count, u32(kLimit)}) == u32(-1)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  r = call_from<Self, at::fn_80174274, 1>(cpu);
  const u32 tag = rt::read8(cpu, mr::player(r, Q) + pr::name);
  if (tag == kNoNameTag) {
    const u32 table = call_from<Self, at::lbLang_IsSavedLanguageUS>(cpu) != 0 ? at::lbl_803D79E0 : at::lbl_803D79D0;
    cpu.regs.gpr[3] = rt::read32(cpu, table + 4 * Q);
    return;
  }
  cpu.regs.gpr[3] = call_from<Self, at::GetPersistentNameData>(cpu, {tag}) + kNameText;
}

constexpr rt::ReturnKind kR3 = rt::return_kind::r3;

constexpr Port kPorts[] = {
    {at::fn_8017BACC, clamped_statistic<at::fn_8017BACC, kStatistic9C>, kR3},
    {at::fn_8017BB30, clamped_statistic<at::fn_8017BB30, kStatisticA0>, kR3},
    {at::fn_8017BB94, opponent_name<at::fn_8017BB94, 0>, kR3},
    {at::fn_8017BC50, opponent_name<at::fn_8017BC50, 1>, kR3},
    {at::fn_8017BD0C, opponent_name<at::fn_8017BD0C, 2>, kR3},
    {at::fn_8017BDC8, opponent_name<at::fn_8017BDC8, 3>, kR3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_17BA
