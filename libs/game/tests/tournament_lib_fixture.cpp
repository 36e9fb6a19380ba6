// The tournament library tests' fixture: stand-ins, planted call sites,
// runs and readers.
#include "tournament_lib_fixture.h"

#include <bit>

#include <fmt/format.h>

namespace korv::game::tournament_lib_testing {

namespace {

// Each function's callees in the order of their planted sites.
using Plan = std::vector<std::pair<u32, u32>>;  // callee, sites

// The constructor plants calls in this order and site() computes positions from it, so inserting
// or reordering an entry moves every later site of that function. For fn_8018AA74 the flattened
// list is gm_GetTournamentData, __assert twice, then TUL_JObjSetMtxDirtySub twice.
const std::map<u32, Plan>& plans() {
  namespace a = at;
  // Built once, on the first call, and shared by every Lib. site() throws for a function that has
  // no entry.
  static const std::map<u32, Plan> p = {
      {a::fn_8018A970, {{a::GObj_Create, 1}, {a::TUL_GObj_SetupProc, 1}, {a::GObj_SetupGXLink, 1}}},
      {a::fn_8018AA74, {{a::gm_GetTournamentData, 1}, {a::__assert, 2}, {a::TUL_JObjSetMtxDirtySub, 2}}},
      {a::fn_8018B090,
       {{a::gm_GetTournamentData, 1}, {a::fn_8018F74C, 2}, {a::mn_8022F410, 9}, {a::mn_8022F470, 5},
        {a::fn_80190520, 3}, {a::fn_801904D0, 2}, {a::__assert, 9}, {a::TUL_JObjSetMtxDirtySub, 9}}},
      {a::fn_8018C8D4, {{a::DrawRectangle, 33}}},
      {a::fn_8018D50C, {{a::gm_GetTournamentData, 1}, {a::DrawRectangle, 19}}},
      {a::fn_8018DC18, {{a::DrawRectangle, 9}}},
      {a::fn_8018DF68, {{a::DrawRectangle, 13}}},
      {a::fn_8018E46C,
       {{a::TUL_FogSet, 1}, {a::tul_80391A04, 1}, {a::fn_8018C8D4, 1}, {a::fn_8018D50C, 1}, {a::fn_8018DC18, 1},
        {a::fn_8018DF68, 1}}},
      {a::fn_8018E618,
       {{a::TUL_GObjFree, 2}, {a::GObj_Create, 1}, {a::TUL_CObjLoadDesc, 1}, {a::TUL_GObjObject_80390A70, 1},
        {a::GObj_SetupGXLinkMax, 1}, {a::fn_8018A514, 1}, {a::fn_8018A970, 1}}},
      {a::fn_8018E85C,
       {{a::gm_GetTournamentData, 1}, {a::GObj_Create, 1}, {a::TUL_JObjLoadJoint, 1}, {a::TUL_GObjObject_80390A70, 1},
        {a::GObj_SetupGXLink, 1}, {a::gm_8016895C, 1}, {a::TUL_JObjReqAnimAll, 1}, {a::TUL_JObjAnimAll, 1},
        {a::fn_8018F74C, 1}, {a::__assert, 2}, {a::TUL_JObjSetMtxDirtySub, 2}, {a::fn_8018AA74, 1},
        {a::fn_8018FDC4, 1}}},
      {a::fn_8018EC48, {{a::mn_8022F138, 2}}},
      {a::fn_8018EC7C, {{a::mn_8022F0F0, 2}}},
      {a::fn_8018ECA8,
       {{a::gm_GetTournamentData, 1}, {a::GetNameText, 3}, {a::lbLang_IsSavedLanguageUS, 12},
        {a::TUL_SisLib_803A6B98, 1}}},
      {a::fn_8018F00C, {{a::lbLang_IsSavedLanguageUS, 2}, {a::GetNameText, 1}, {a::strcpy, 1}}},
      {a::fn_8018F410, {{a::TUL_Randi, 1}}},
      {a::fn_8018F4A0, {{a::mnSelStageRandom, 1}, {a::gm_80164430, 1}, {a::printf, 1}, {a::__assert, 1}}},
      {a::fn_8018F508, {{a::fn_8018F74C, 1}}},
      {a::fn_8018F5F0, {{a::lbLang_IsSavedLanguageUS, 1}}},
      {a::fn_8018F640, {{a::gm_GetButtonsTriggered, 1}}},
      {a::fn_8018F674, {{a::gm_801A36C0, 1}}},
      {a::fn_8018F6A8, {{a::gm_GetButtonsPressed, 1}}},
      {a::fn_8018FA24, {{a::Player_SetPlayerCharacter, 1}, {a::Player_SetSlottype, 1}, {a::Player_SetCostumeId, 1}}},
      {a::fn_8018FDC4, {{a::__assert, 3}, {a::TUL_JObjSetMtxDirtySub, 3}}},
      {a::fn_8018FF9C, {{a::__assert, 3}, {a::TUL_JObjSetMtxDirtySub, 3}}},
      {a::fn_80190174,
       {{a::GObj_Create, 1}, {a::TUL_CObjLoadDesc, 1}, {a::TUL_GObjObject_80390A70, 1}, {a::GObj_SetupGXLinkMax, 1}}},
      {a::fn_801901F8,
       {{a::GObj_Create, 1}, {a::TUL_CObjLoadDesc, 1}, {a::TUL_GObjObject_80390A70, 1}, {a::GObj_SetupGXLinkMax, 1}}},
      {a::fn_8019027C,
       {{a::GObj_Create, 1}, {a::lb_80011AC4, 1}, {a::TUL_GObjObject_80390A70, 1}, {a::GObj_SetupGXLink, 1}}},
      {a::fn_801902F0, {{a::TUL_SisLib_803A5E70, 1}, {a::TUL_SisLib_803A611C, 1}}},
      {a::fn_8019035C,
       {{a::GObj_Create, 1}, {a::TUL_JObjLoadJoint, 1}, {a::TUL_GObjObject_80390A70, 1}, {a::GObj_SetupGXLink, 1},
        {a::TUL_GObj_SetupProc, 1}, {a::gm_8016895C, 1}, {a::TUL_JObjReqAnimAll, 1}, {a::TUL_JObjAnimAll, 1},
        {a::TUL_JObjSetFlagsAll, 1}}},
      {a::fn_8019044C, {{a::TUL_JObjReqAnimAll, 1}, {a::TUL_JObjAnimAll, 1}}},
      {a::fn_80190480, {{a::TUL_CObjSetFov, 1}}},
      {a::fn_801904D0, {{a::TUL_CObjSetInterest, 1}, {a::TUL_CObjSetEyePosition, 1}}},
      {a::fn_80190520, {{a::TUL_CObjSetInterest, 2}, {a::TUL_CObjSetEyePosition, 2}}},
      {a::gm_801905F0,
       {{a::gmMainLib_GetGameRules, 2}, {a::gm_LoadAnnouncer, 1}, {a::gm_SetupRulesDefaults, 1}, {a::fn_801640B0, 1},
        {a::gmMainLib_GetGamePrefs, 1}, {a::fn_801653E8, 1}, {a::gmMainLib_8015ED30, 1},
        {a::gm_SetupAllPlayerDefaults, 1}, {a::TUL_Randi, 2}, {a::gm_GetNumCostumesForCKind, 1},
        {a::gm_RumbleEnabledForPlayer, 1}, {a::fn_8016419C, 1}, {a::fn_801641B4, 1}, {a::fn_8019EF08, 1}}},
  };
  return p;
}

bool in_unit(u32 addr) { return addr >= at::fn_8018A514 && addr <= at::gm_801905F0; }

}  // namespace

Lib::Lib() {
  f.register_unit("vantor/gm/gmtoulib");
  for (const auto& [function, plan] : plans()) {
    std::vector<u32> targets;
    for (const auto& [callee, n] : plan) {
      targets.insert(targets.end(), n, callee);
      if (!in_unit(callee)) f.stub(callee);
    }
    plant_calls(f, function, targets);
    // Kept flattened because site() works from a call's index in this list.
    planted_[function] = targets;
  }
  // Each call gets its own address: 0x80600000, then 0x80600040. The counter is not reset by
  // run(), and 1024 objects fit before the area reaches kJoints.
  f.stub(at::GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = kObjects + 0x40 * objects_made++; });
  f.stub(at::TUL_JObjLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = kJoints + 0x100 * joints_made++; });
  answer(at::TUL_CObjLoadDesc, kCamera);
  answer(at::lb_80011AC4, kLights);
  // An empty scheduler: both process links hold nothing.
  f.set_u32(at::plink_heads, kScratch + 0xF000);
}

// k falls only on a match, because && skips k-- for other callees. In fn_8018AA74 the second
// __assert (k = 1) has index 2 and gives function + 12. The result is 0 when the callee has k or
// fewer sites.
u32 Lib::site(u32 function, u32 callee, u32 k) const {
  const std::vector<u32>& t = planted_.at(function);
  for (u32 i = 0; i < t.size(); ++i)
    if (t[i] == callee && k-- == 0) return function + 4 * i + 4;
  return 0;
}

std::vector<u32> Lib::sites_of(u32 function, u32 callee) const {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls_to(callee)) out.push_back(c.lr - function);
  return out;
}

void Lib::answer(u32 addr, u32 value) {
  f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
}

void Lib::answer_float(u32 addr, f64 value) {
  f.stub(addr, [value](rt::Cpu& c) { c.regs.fpr[1] = {value, value}; });
}

void Lib::answers(u32 addr, std::vector<u32> values) {
  f.stub(addr, [values, n = size_t{0}](rt::Cpu& c) mutable {
    c.regs.gpr[3] = values[n < values.size() ? n : values.size() - 1];
    ++n;
  });
}

u32 Lib::run(u32 addr, std::initializer_list<u32> args, std::initializer_list<f64> fargs) {
  rt::Regs& r = cpu().regs;
  // r1 is the stack pointer and r2 and r13 are the small-data bases, so guest code needs them
  // intact. The others get recognisable values, such as 0x5EB70303 in r3, which give away a
  // register used without being set.
  for (u32 i = 0; i < 32; ++i)
    if (i != 1 && i != 2 && i != 13) r.gpr[i] = sentinel(i);
  u32 n = 3;
  for (const u32 a : args) r.gpr[n++] = a;
  n = 1;
  for (const f64 v : fargs) {
    r.fpr[n] = {v, v};
    ++n;
  }
  // Old calls are dropped first and log is replaced below, so the readers describe this run alone.
  f.clear_calls();
  log = f.call(addr);
  return r.gpr[3];
}

std::vector<u32> Lib::targets() const {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

// Only a store's start address is compared, so a wide store that begins just below lo is left out
// even if it reaches inside.
std::vector<std::string> Lib::stores_in(u32 lo, u32 size) const {
  mem::WriteLog inside;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= lo && e.addr < lo + size) inside.push_back(e);
  return testing::store_texts(inside);
}

// The stack is taken as the 64 KiB below kStackTop; a store at kStackTop itself counts as outside.
std::vector<std::string> Lib::stores_off_stack() const {
  mem::WriteLog outside;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop) outside.push_back(e);
  return testing::store_texts(outside);
}

f32 Lib::f32_at(u32 a) { return std::bit_cast<f32>(u32_at(a)); }

// Seed 0x10 gives 10, 17, 1E, 25. The sum wraps at 256 and the pattern repeats only after 256
// bytes, so a copy from a slightly wrong offset shows.
void Lib::fill(u32 addr, u32 size, u8 seed) {
  for (u32 k = 0; k < size; ++k) rt::write8(cpu(), addr + k, u8(seed + 7 * k));
}

// Builds an expected entry for stores_in() and stores_off_stack(), for example "804740BF: 04" for
// the kind byte of node 7.
std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }

}  // namespace korv::game::tournament_lib_testing
