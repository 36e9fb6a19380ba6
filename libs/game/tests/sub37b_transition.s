# The fixed camera's update and the transition camera's two blend steps as
# guest code at their guest addresses (linked at 0x8002DDC4): the fixed
# camera mode update at 0x8002DDC4, the vector blend at 0x8002DFE4, the
# scalar blend at 0x8002E158, the transition eye at 0x8002E234 and the
# transition camera mode update at 0x8002E490. Constants come through r2 (0x804DF9E0); the
# callees' addresses come from the link (sub37b.guest.cmake).
        .text
        .globl  Camera_8002DDC4, Camera_8002DFE4, Camera_8002E158, Camera_8002E234, Camera_8002E490
        .set    game_camera, 0x80452C68

        .include "sub37b_framing.inc"

# r3 = the camera object (not read).
Camera_8002DDC4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stmw    %r25, 0x4C(%r1)
        lis     %r3, 0x8045
        addi    %r29, %r3, 0x2C68
        bl      Camera_80030DF8
        addi    %r28, %r29, 0x14
        addi    %r31, %r29, 0x20
        mr      %r3, %r31
        bl      Stage_80224CAC
        lis     %r3, 0x803C
        addi    %r30, %r3, -0x3360      # cm_803BCCA0
        addi    %r26, %r29, 0x4C
        addi    %r27, %r30, 0x74
        lfs     %f3, 0x74(%r30)
        ease_vec %r29, 0x14, 0x20
        addi    %r3, %r29, 0x58
        bl      Stage_80224CAC
        lfs     %f3, 0(%r27)
        ease_vec %r29, 0x4C, 0x58
        bl      Stage_GetCamFixedFov
        stfs    %f1, 0x48(%r29)
        addi    %r27, %r30, 0x7C
        lfs     %f1, 0x48(%r29)
        lfs     %f0, 0x44(%r29)
        lfs     %f2, 0(%r27)
        fsubs   %f1, %f1, %f0
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 0x44(%r29)
        bl      Stage_GetCamFixedFov
        stfs    %f1, 0x80(%r29)
        addi    %r25, %r29, 0x38
        lfs     %f1, 0x80(%r29)
        lfs     %f0, 0x7C(%r29)
        lfs     %f2, 0(%r27)
        fsubs   %f1, %f1, %f0
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 0x7C(%r29)
        mr      %r3, %r25
        bl      Stage_SetVecToFixedCamPos
        lfs     %f3, 0x78(%r30)
        ease_vec %r29, 0x2C, 0x38
        addi    %r27, %r30, 0x78
        addi    %r3, %r29, 0x70
        bl      Stage_SetVecToFixedCamPos
        lfs     %f3, 0(%r27)
        ease_vec %r29, 0x64, 0x70
        mr      %r3, %r31
        mr      %r4, %r25
        addi    %r5, %r1, 0x0C
        bl      lbVector_Diff
        lfs     %f0, 0x0C(%r1)
        lfs     %f1, 0x10(%r1)
        lfs     %f2, 0x14(%r1)
        fmuls   %f0, %f0, %f0
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f0, %f0, %f1
        fadds   %f1, %f2, %f0
        bl      sqrtf__Ff
        stfs    %f1, 0x44(%r1)
        addi    %r3, %r1, 0x30
        bl      Camera_UpdateQuakes
        addi    %r3, %r1, 0x30
        mr      %r4, %r28
        bl      Camera_ApplyQuake
        lmw     %r25, 0x4C(%r1)
        lwz     %r0, 0x6C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 104
        blr
        .fill   (0x220 - (. - Camera_8002DDC4)) / 4, 4, 0x4E800020

# r3 = from, r4 = to, r5 = out; the blend factor in f31 from the progress
# kind in byte 0x341.
Camera_8002DFE4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 0x40(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        li      %r31, 0
        mr      %r30, %r5
        mr      %r29, %r3
        lis     %r6, game_camera@ha
        addi    %r6, %r6, game_camera@l
        lbz     %r0, 0x341(%r6)
        rlwinm  %r0, %r0, 31, 30, 31
        cmpwi   %r0, 2
        beq     .Lv_fraction
        bge     .Lv_blend               # kind 3: t is the caller's f31
        cmpwi   %r0, 0
        beq     .Lv_end
        lwz     %r7, 0x378(%r6)
        lwz     %r0, 0x37C(%r6)
        cmpw    %r7, %r0
        beq     .Lv_end
        xoris   %r7, %r7, 0x8000
        stw     %r7, 0x2C(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x24(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        stw     %r0, 0x20(%r1)
        lfd     %f1, -31680(%r2)
        lfd     %f0, 0x28(%r1)
        fsubs   %f2, %f0, %f1
        lfd     %f0, 0x20(%r1)
        fsubs   %f0, %f0, %f1
        fdivs   %f31, %f2, %f0
        b       .Lv_blend
.Lv_fraction:
        lfs     %f0, 0x378(%r6)
        lfs     %f1, -31708(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        beq     .Lv_end
        fmr     %f31, %f0
        b       .Lv_blend
.Lv_end:
        li      %r31, 1
        lwz     %r0, 0(%r4)
        stw     %r0, 0(%r30)
        lwz     %r0, 4(%r4)
        stw     %r0, 4(%r30)
        lwz     %r0, 8(%r4)
        stw     %r0, 8(%r30)
        b       .Lv_out
.Lv_blend:
        mr      %r3, %r4
        mr      %r4, %r29
        addi    %r5, %r1, 0x14
        bl      lbVector_Diff
        lfs     %f0, 0x14(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x14(%r1)
        lfs     %f0, 0x18(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x18(%r1)
        lfs     %f0, 0x1C(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x1C(%r1)
        addi    %r3, %r1, 0x14
        mr      %r4, %r29
        bl      lbVector_Add
        lwz     %r0, 0x14(%r1)
        stw     %r0, 0(%r30)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 4(%r30)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, 8(%r30)
.Lv_out:
        mr      %r3, %r31
        lwz     %r0, 76(%r1)
        lfd     %f31, 0x40(%r1)
        lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r29, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr
        .fill   (0x174 - (. - Camera_8002DFE4)) / 4, 4, 0x4E800020

# r3 = dst, f1 = from, f2 = to; the blend factor in f4.
Camera_8002E158:
        stwu    %r1, -40(%r1)
        lis     %r4, game_camera@ha
        addi    %r4, %r4, game_camera@l
        li      %r5, 0
        lbz     %r0, 0x341(%r4)
        rlwinm  %r0, %r0, 31, 30, 31
        cmpwi   %r0, 2
        beq     .Ls_fraction
        bge     .Ls_blend               # kind 3: t is the incoming f4
        cmpwi   %r0, 0
        beq     .Ls_end
        lwz     %r6, 0x378(%r4)
        lwz     %r0, 0x37C(%r4)
        cmpw    %r6, %r0
        beq     .Ls_end
        xoris   %r6, %r6, 0x8000
        stw     %r6, 0x24(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x1C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x20(%r1)
        stw     %r0, 0x18(%r1)
        lfd     %f5, -31680(%r2)
        lfd     %f3, 0x20(%r1)
        fsubs   %f3, %f3, %f5
        lfd     %f0, 0x18(%r1)
        fsubs   %f0, %f0, %f5
        fdivs   %f4, %f3, %f0
        b       .Ls_blend
.Ls_fraction:
        lfs     %f3, 0x378(%r4)
        lfs     %f0, -31708(%r2)
        fcmpo   %cr0, %f3, %f0
        cror    2, 1, 2
        beq     .Ls_end
        fmr     %f4, %f3
        b       .Ls_blend
.Ls_end:
        li      %r5, 1
        stfs    %f2, 0(%r3)
        b       .Ls_out
.Ls_blend:
        fsubs   %f0, %f2, %f1
        fmadds  %f0, %f4, %f0, %f1
        stfs    %f0, 0(%r3)
.Ls_out:
        mr      %r3, %r5
        addi    %r1, %r1, 40
        blr
        .fill   (0xDC - (. - Camera_8002E158)) / 4, 4, 0x4E800020


# The transition eye: a straight blend, or the orbit around the interest.
        .macro  base_dir
        lfs     %f0, -31692(%r2)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        lfs     %f0, -31708(%r2)
        stfs    %f0, 0x1C(%r1)
        .endm
        .macro  scale_add_copy to
        addi    %r3, %r1, 0x14
        bl      lbVector_Normalize
        lfs     %f0, 0x14(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x14(%r1)
        lfs     %f0, 0x18(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x18(%r1)
        lfs     %f0, 0x1C(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x1C(%r1)
        addi    %r3, %r1, 0x14
        mr      %r4, %r29
        bl      lbVector_Add
        lwz     %r0, 0x14(%r1)
        stw     %r0, \to(%r31)
        lwz     %r0, 0x18(%r1)
        stw     %r0, \to+4(%r31)
        lwz     %r0, 0x1C(%r1)
        stw     %r0, \to+8(%r31)
        .endm
Camera_8002E234:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 0x40(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        lis     %r3, game_camera@ha
        addi    %r31, %r3, game_camera@l
        li      %r30, 0
        lbz     %r0, 0x341(%r31)
        rlwinm  %r0, %r0, 29, 30, 31
        cmpwi   %r0, 2
        beq     .Le_orbit
        addi    %r3, %r31, 0x368
        addi    %r4, %r31, 0x38
        addi    %r5, %r31, 0x2C
        bl      Camera_8002DFE4
        mr      %r30, %r3
        b       .Le_out
.Le_orbit:
        addi    %r29, %r31, 0x35C
        li      %r30, 1
        lbz     %r0, 0(%r29)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     .Le_yaw
        addi    %r3, %r1, 0x10
        lfs     %f1, 0x36C(%r31)
        lfs     %f2, 0x360(%r31)
        bl      Camera_8002E158
        and     %r30, %r30, %r3
.Le_yaw:
        lbz     %r0, 0(%r29)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     .Le_distance
        addi    %r3, %r1, 0x0C
        lfs     %f1, 0x370(%r31)
        lfs     %f2, 0x364(%r31)
        bl      Camera_8002E158
        and     %r30, %r30, %r3
.Le_distance:
        lbz     %r0, 0(%r29)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     .Le_target
        lha     %r3, 0x368(%r31)
        lha     %r0, 0x35E(%r31)
        lis     %r4, 0x4330
        xoris   %r3, %r3, 0x8000
        stw     %r3, 0x2C(%r1)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x24(%r1)
        stw     %r4, 0x28(%r1)
        stw     %r4, 0x20(%r1)
        lfd     %f3, -31680(%r2)
        lfd     %f0, 0x28(%r1)
        fsubs   %f1, %f0, %f3
        lfd     %f0, 0x20(%r1)
        fsubs   %f2, %f0, %f3
        addi    %r3, %r1, 0x08
        bl      Camera_8002E158
        and     %r30, %r30, %r3
.Le_target:
        base_dir
        lfs     %f1, 0x360(%r31)
        fneg    %f1, %f1
        addi    %r3, %r1, 0x14
        li      %r4, 1
        bl      lbVector_Rotate
        lfs     %f1, 0x364(%r31)
        addi    %r3, %r1, 0x14
        li      %r4, 2
        bl      lbVector_Rotate
        lha     %r0, 0x35E(%r31)
        lis     %r3, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x24(%r1)
        stw     %r3, 0x20(%r1)
        lfd     %f1, -31680(%r2)
        lfd     %f0, 0x20(%r1)
        fsubs   %f31, %f0, %f1
        addi    %r29, %r31, 0x14
        scale_add_copy 0x38
        base_dir
        lfs     %f1, 0x10(%r1)
        fneg    %f1, %f1
        addi    %r3, %r1, 0x14
        li      %r4, 1
        bl      lbVector_Rotate
        lfs     %f1, 0x0C(%r1)
        addi    %r3, %r1, 0x14
        li      %r4, 2
        bl      lbVector_Rotate
        lfs     %f31, 0x08(%r1)
        scale_add_copy 0x2C
.Le_out:
        mr      %r3, %r30
        lwz     %r0, 76(%r1)
        lfd     %f31, 0x40(%r1)
        lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r29, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr
        .fill   (0x25C - (. - Camera_8002E234)) / 4, 4, 0x4E800020

# The transition camera's update: sources, blends, progress, done flag.
        .macro  copy3 from_reg, from, to
        lwz     %r0, \from(\from_reg)
        stw     %r0, \to(%r31)
        lwz     %r0, \from+4(\from_reg)
        stw     %r0, \to+4(%r31)
        lwz     %r0, \from+8(\from_reg)
        stw     %r0, \to+8(%r31)
        .endm
Camera_8002E490:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        stw     %r29, 0x2C(%r1)
        lis     %r3, game_camera@ha
        addi    %r31, %r3, game_camera@l
        bl      Camera_80030DF8
        addi    %r30, %r31, 0x341
        lbz     %r0, 0(%r30)
        rlwinm  %r0, %r0, 27, 30, 31
        cmpwi   %r0, 2
        beq     .Lu_point
        bge     .Lu_callback
        cmpwi   %r0, 1
        bne     .Lu_eye
        lwz     %r3, 0x344(%r31)
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .Lu_eye
        bl      ftLib_GetCameraSubject
        cmpwi   %r3, 0
        beq     .Lu_eye
        copy3   %r3, 0x1C, 0x20
        b       .Lu_eye
.Lu_point:
        copy3   %r31, 0x344, 0x20
        b       .Lu_eye
.Lu_callback:
        lwz     %r12, 0x344(%r31)
        cmpwi   %r12, 0
        beq     .Lu_eye
        mtlr    %r12
        addi    %r3, %r1, 0x1C
        blrl
        cmpwi   %r3, 0
        beq     .Lu_eye
        copy3   %r1, 0x1C, 0x20
.Lu_eye:
        lbz     %r0, 0(%r30)
        rlwinm  %r0, %r0, 29, 30, 31
        cmpwi   %r0, 1
        beq     .Lu_eye_point
        cmpwi   %r0, 3
        bne     .Lu_blend
        lwz     %r12, 0x35C(%r31)
        cmpwi   %r12, 0
        beq     .Lu_blend
        mtlr    %r12
        addi    %r3, %r1, 0x10
        blrl
        cmpwi   %r3, 0
        beq     .Lu_blend
        copy3   %r1, 0x10, 0x38
        b       .Lu_blend
.Lu_eye_point:
        copy3   %r31, 0x35C, 0x38
.Lu_blend:
        li      %r29, 0
        addi    %r3, %r31, 0x350
        addi    %r4, %r31, 0x20
        addi    %r5, %r31, 0x14
        bl      Camera_8002DFE4
        mr      %r29, %r3
        bl      Camera_8002E234
        lfs     %f1, 0x374(%r31)
        and     %r29, %r29, %r3
        lfs     %f2, 0x48(%r31)
        addi    %r3, %r31, 0x44
        bl      Camera_8002E158
        and     %r29, %r29, %r3
        lbz     %r0, 0(%r30)
        rlwinm  %r0, %r0, 31, 30, 31
        cmpwi   %r0, 2
        beq     .Lu_fraction
        cmpwi   %r0, 1
        bne     .Lu_done
        lwz     %r3, 0x378(%r31)
        lwz     %r0, 0x37C(%r31)
        cmpw    %r3, %r0
        bge     .Lu_done
        addi    %r0, %r3, 1
        stw     %r0, 0x378(%r31)
        b       .Lu_done
.Lu_fraction:
        lfs     %f1, 0x378(%r31)
        lfs     %f0, -31708(%r2)
        lfs     %f2, 0x37C(%r31)
        fsubs   %f0, %f0, %f1
        fmadds  %f0, %f0, %f2, %f1
        stfs    %f0, 0x378(%r31)
        lfs     %f1, 0x378(%r31)
        lfs     %f0, -31576(%r2)
        fcmpo   %cr0, %f1, %f0
        bng     .Lu_done
        lfs     %f0, -31708(%r2)
        stfs    %f0, 0x378(%r31)
.Lu_done:
        li      %r3, 0
        cmpwi   %r29, 0
        beq     .Lu_store
        li      %r3, 1
.Lu_store:
        lbz     %r0, 0(%r30)
        rlwimi  %r0, %r3, 0, 31, 31
        stb     %r0, 0(%r30)
        lwz     %r0, 60(%r1)
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r29, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
        .fill   (0x26C - (. - Camera_8002E490)) / 4, 4, 0x4E800020
