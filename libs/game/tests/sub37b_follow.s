# The follow camera's update as guest code at its guest address (linked at
# 0x8002C908), written from its steps; the callees' addresses come from the
# link (sub37b.guest.cmake).
        .text
        .globl  Camera_8002C908
        .include "sub37b_framing.inc"

Camera_8002C908:
        mflr    %r0
        lis     %r3, 0x8045
        stw     %r0, 4(%r1)
        stwu    %r1, -112(%r1)
        stmw    %r26, 88(%r1)
        addi    %r31, %r3, 0x2C68
        bl      Camera_80030DF8
        bl      Camera_800293E0
        addi    %r30, %r31, 0x14
        mr      %r4, %r30
        addi    %r3, %r1, 64
        bl      Camera_8002958C
        bl      Camera_8002C1A8
        addi    %r27, %r31, 0x308
        addi    %r28, %r31, 0x304
.Lsubject:
        li      %r29, 1
        lbz     %r0, 0(%r28)
        extsb   %r3, %r0
        cmpwi   %r3, 11
        beq     .Lfail
        cmpwi   %r3, 10
        bne     .Lplayer
        mr      %r3, %r27
        bl      Stage_UnkSetVec3TCam_Offset
        b       .Ltest
.Lplayer:
        bl      Player_GetEntity
        cmplwi  %r3, 0
        beq     .Lfail
        bl      ftLib_GetCameraSubject
        cmplwi  %r3, 0
        beq     .Lfail
        lwz     %r4, 0x1C(%r3)
        lwz     %r0, 0x20(%r3)
        stw     %r4, 0(%r27)
        stw     %r0, 4(%r27)
        lwz     %r0, 0x24(%r3)
        stw     %r0, 8(%r27)
        b       .Ltest
.Lfail:
        li      %r29, 0
.Ltest:
        cmpwi   %r29, 0
        bne     .Lresolved
        lbz     %r0, 0(%r28)
        extsb   %r3, %r0
        li      %r4, 1
        bl      Camera_8002BA00
        extsb   %r0, %r3
        stb     %r3, 0(%r28)
        b       .Lsubject
.Lresolved:
        subject_targets 28, 16
        lfs     %f0, 0x32C(%r31)
        addi    %r3, %r1, 64
        stfs    %f0, 0x48(%r31)
        lfs     %f1, 0x48(%r31)
        lfs     %f2, 0x44(%r31)
        lfs     %f0, 136(%r29)
        fsubs   %f1, %f1, %f2
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x44(%r31)
        bl      Camera_UpdateQuakes
        addi    %r3, %r1, 64
        mr      %r4, %r30
        bl      Camera_ApplyQuake
        lmw     %r26, 88(%r1)
        lwz     %r0, 116(%r1)
        addi    %r1, %r1, 112
        mtlr    %r0
        blr
end:
        .fill   (0x204 - (end - Camera_8002C908)) / 4, 4, 0x4E800020
