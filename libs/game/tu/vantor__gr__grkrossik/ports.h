#pragma once
// The ports of the krossik stage, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

// Stage init, stage callbacks, map object 0 and map-object creation (stage.cpp).
void grKrossik_801F686C(Cpu& cpu);
void grKrossik_801F7080(Cpu& cpu);
void setupStageCallbacks(Cpu& cpu);
void stageGObj0_OnInit(Cpu& cpu);
void fn_801F75EC(Cpu& cpu);

// The scroll objects' set-up, reset and start callback, object 9's process
// and the speed controller (scroll_objects.cpp).
void stageGObj9_OnInit(Cpu& cpu);
void stageGObj9_GObjProc(Cpu& cpu);
void stageGObj10_UnkGroundCallback(Cpu& cpu);
void stageGObj10_OnInit(Cpu& cpu);
void stageGObj10_Callback1(Cpu& cpu);
void grKrossik_801FA364(Cpu& cpu);

// Object 10's process (course_process.cpp).
void stageGObj10_GObjProc(Cpu& cpu);

// The segment mover and the speed publisher (segment_mover.cpp).
void grKrossik_801F9668(Cpu& cpu);
void grKrossik_801F96E0(Cpu& cpu);

// The target and segment choosers (choosers.cpp).
void fn_801F8E58(Cpu& cpu);
void fn_801F9038(Cpu& cpu);
void fn_801F9150(Cpu& cpu);
void fn_801F91A8(Cpu& cpu);

// Spacing, placement and advance of the segment pair (course_segments.cpp).
void grKrossik_801F993C(Cpu& cpu);
void grKrossik_801F9ACC(Cpu& cpu);
void grKrossik_801FA0BC(Cpu& cpu);
void grKrossik_801FA854(Cpu& cpu);

// The course segment objects (segment_objects.cpp).
void stageGObj1_OnInit(Cpu& cpu);
void stageGObj2_OnInit(Cpu& cpu);
void stageGObj3_OnInit(Cpu& cpu);
void stageGObj4_OnInit(Cpu& cpu);
void stageGObj5_OnInit(Cpu& cpu);
void stageGObj6_OnInit(Cpu& cpu);
void stageGObj1_GObjProc(Cpu& cpu);
void stageGObj2_GObjProc(Cpu& cpu);
void stageGObj3_GObjProc(Cpu& cpu);
void stageGObj4_GObjProc(Cpu& cpu);
void remove_two_blocks(Cpu& cpu);
void remove_four_blocks(Cpu& cpu);
void stageGObj5_Callback3(Cpu& cpu);
void grKrossik_801F98A8(Cpu& cpu);
void grKrossik_801F929C(Cpu& cpu);

// Breakable blocks, collapsing-floor set-up and the joint index (blocks.cpp).
void fn_801F8C64(Cpu& cpu);
void grKrossik_801F8CDC(Cpu& cpu);
void grKrossik_801F91EC(Cpu& cpu);
void grKrossik_801FA500(Cpu& cpu);

// The background layer (background.cpp).
void stageGObj8_OnInit(Cpu& cpu);
void stageGObj8_GObjProc(Cpu& cpu);

// The collision-joint callbacks (joint_callbacks.cpp).
void fn_801F9338(Cpu& cpu);
void fn_801F9448(Cpu& cpu);
void fn_801F9558(Cpu& cpu);
void onJointCollision(Cpu& cpu);

// Services for items and the stage library (services.cpp).
void grKrossik_801FA6D8(Cpu& cpu);
void grKrossik_801FA728(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
