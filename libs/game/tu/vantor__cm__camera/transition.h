#pragma once
// The transition camera: its blends, sources, targets and cuts, and the
// camera put on its targets at once.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_cm_camera {

void Camera_8002DFE4(rt::Cpu& cpu);
void Camera_8002E158(rt::Cpu& cpu);
void Camera_8002F3AC(rt::Cpu& cpu);
void Camera_8002E818(rt::Cpu& cpu);
void Camera_8002E948(rt::Cpu& cpu);
void Camera_8002EA64(rt::Cpu& cpu);
void Camera_8002EEC8(rt::Cpu& cpu);
void Camera_8002F0E4(rt::Cpu& cpu);
void Camera_8002F274(rt::Cpu& cpu);
void Camera_8002E6FC(rt::Cpu& cpu);
void Camera_8002EB5C(rt::Cpu& cpu);
void Camera_8002EC7C(rt::Cpu& cpu);
void Camera_8002ED9C(rt::Cpu& cpu);
void Camera_8002E234(rt::Cpu& cpu);
void Camera_8002E490(rt::Cpu& cpu);
void Camera_8002EF14(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_cm_camera
