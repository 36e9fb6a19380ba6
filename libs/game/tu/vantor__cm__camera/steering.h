#pragma once
// The player's steering: the single-player zoom, the pads' sticks, and the
// slot switch, zoom, turn and pan of the follow and pause cameras.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_cm_camera {

void Camera_8002B0E0(rt::Cpu& cpu);
void Camera_8002B1F8(rt::Cpu& cpu);
void Camera_8002B694(rt::Cpu& cpu);
void Camera_8002BA00(rt::Cpu& cpu);
void Camera_8002BAA8(rt::Cpu& cpu);
void Camera_8002BC78(rt::Cpu& cpu);
void Camera_8002BD88(rt::Cpu& cpu);
void Camera_8002C010(rt::Cpu& cpu);
void Camera_8002C1A8(rt::Cpu& cpu);
void Camera_8002CB0C(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_cm_camera
