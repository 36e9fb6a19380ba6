// The class record of the engine's reference-counted base object, a child of
// the root class that keeps the root's methods.
#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/obj.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_object {
namespace {

namespace at {
constexpr u32 ObjInfoInit = 0x8037E6C4;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 tulObj = 0x804072A8;
constexpr u32 object_library_name = 0x804072E4;
constexpr u32 tulClass = 0x80407590;
constexpr u32 object_class_name = 0x804D5F68;
}  // namespace at

// ObjInfoInit's code range is not known, so the call goes by its guest code
// when that is there and without a known return address otherwise.
void ObjInfoInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  r.gpr[3] = at::tulObj;
  r.gpr[4] = at::tulClass;
  r.gpr[5] = at::object_library_name;
  r.gpr[6] = at::object_class_name;
  r.gpr[7] = tul_class_info::kRootSize;
  r.gpr[8] = tul_obj::kSize;
  call_from<kBody, at::tulInitClassInfo>(cpu);
}

constexpr Port kPorts[] = {
    {at::ObjInfoInit, ObjInfoInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_object
