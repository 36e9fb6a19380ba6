# The pad-steered subject camera update as guest code at its guest address
# (linked at 0x8002CDDC), written from its steps: the slot search, the pad
# handler, then the subject view or the standard framing; the callees'
# addresses come from the link (sub37b.guest.cmake), constants through r2.
        .text
        .globl  Camera_8002CDDC
        .include "sub37b_framing.inc"

Camera_8002CDDC:
        mflr    %r0
        lis     %r3, 0x8045
        stw     %r0, 4(%r1)
        stwu    %r1, -184(%r1)
        stfd    %f31, 176(%r1)
        stmw    %r26, 152(%r1)
        addi    %r31, %r3, 11368
        bl      Camera_80030DF8
        bl      Camera_800293E0
        addi    %r30, %r31, 0x14
        addi    %r3, %r1, 120
        mr      %r4, %r30
        bl      Camera_8002958C
        addi    %r29, %r31, 0x2C4
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 11
        beq     .Lpad
        addi    %r27, %r31, 0x308
        b       .Lcheck
.Lstep:
        lbz     %r0, 0(%r29)
        extsb   %r3, %r0
        li      %r4, 1
        bl      Camera_8002BA00
        stb     %r3, 0(%r29)
.Lcheck:
        lbz     %r0, 0(%r29)
        extsb   %r3, %r0
        cmpwi   %r3, 10
        beq     .Lstep
        li      %r28, 1
        cmpwi   %r3, 11
        bne     .Lplayer
        li      %r28, 0
        b       .Lfound
.Lplayer:
        cmpwi   %r3, 10
        bne     .Lentity
        mr      %r3, %r27
        bl      Stage_UnkSetVec3TCam_Offset
        b       .Lfound
.Lentity:
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .Lnone
        bl      ftLib_GetCameraSubject
        cmpwi   %r3, 0
        beq     .Lnone
        lwz     %r4, 0x1C(%r3)
        lwz     %r0, 0x20(%r3)
        stw     %r4, 0(%r27)
        stw     %r0, 4(%r27)
        lwz     %r0, 0x24(%r3)
        stw     %r0, 8(%r27)
        b       .Lfound
.Lnone:
        li      %r28, 0
.Lfound:
        cmpwi   %r28, 0
        beq     .Lstep
        lbz     %r0, 0(%r29)
        extsb   %r3, %r0
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .Lstep
        bl      ftLib_IsSleeping
        cmpwi   %r3, 0
        bne     .Lstep
.Lpad:
        addi    %r3, %r1, 120
        bl      Camera_8002CB0C
        lbz     %r0, 0x2C4(%r31)
        extsb   %r3, %r0
        cmpwi   %r3, 10
        beq     .Lframing
        cmpwi   %r3, 11
        beq     .Lframing
        bl      Player_GetEntity
        cmpwi   %r3, 0
        beq     .Lframing
        bl      ftLib_GetCameraSubject
        mr.     %r26, %r3
        beq     .Lframing
        bl      Camera_8002928C
        cmpwi   %r3, 0
        beq     .Lframing
        lwz     %r0, 8(%r26)
        cmpwi   %r0, 0
        bne     .Lframing
        addi    %r3, %r26, 0x1C
        li      %r4, 0
        bl      Camera_80029124
        cmpwi   %r3, 0
        bne     .Lframing
        lfs     %f1, 0x24(%r26)
        lfs     %f0, -31692(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      lfs     %f0, -31600(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     .Lframing
        subject_targets 108, 96
        lfs     %f0, 0x6C(%r29)
        stfs    %f0, 0x48(%r31)
        lfs     %f1, 0x48(%r31)
        lfs     %f2, 0x44(%r31)
        lfs     %f0, 0x70(%r29)
        fsubs   %f1, %f1, %f2
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x44(%r31)
        b       .Lout
.Lframing:
        standard_framing 44, 68, 144
.Lout:
        lmw     %r26, 152(%r1)
        lwz     %r0, 188(%r1)
        lfd     %f31, 176(%r1)
        addi    %r1, %r1, 184
        mtlr    %r0
        blr
end:
        .fill   (0x53C - (end - Camera_8002CDDC)) / 4, 4, 0x4E800020
