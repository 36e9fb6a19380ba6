# The grounded wall detection and push-out of both sides at their guest
# addresses, written from their steps; their callees are the stand-ins of
# sub21_lock_surface_callees.s and sub21_lock_assert.s.
        .include "sub21_lock_wall_pushout.inc"
        .text
        .globl  sub22_lock_walls
sub22_lock_walls:

        .macro  pad_to addr
        .fill   (\addr - 0x80048ab0 - (. - sub22_lock_walls)) / 4, 4, 0x4E800020
        .org    \addr - 0x80048ab0
        .endm

mpColl_80048AB0_RightWall:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stfd    %f29, 80(%r1)
        stfd    %f28, 72(%r1)
        stfd    %f27, 64(%r1)
        stfd    %f26, 56(%r1)
        stmw    %r23, 20(%r1)
        mr      %r31, %r3
        lis     %r30, 0x80458810@ha
        addi    %r30, %r30, 0x80458810@l
        lis     %r29, 0x803BD270@ha
        addi    %r29, %r29, 0x803BD270@l
        li      %r26, 0
        li      %r0, 0
        stw     %r0, -21016(%r13)
        lwz     %r3, 0x14C(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        bne     gr_floor
        li      %r27, -1
        li      %r28, -1
        b       gr_sides
gr_floor:
        lwz     %r3, 0x14C(%r31)
        bl      mpLib_80053394_Floor
        mr      %r27, %r3
        lwz     %r3, 0x14C(%r31)
        bl      mpLib_800536CC_Floor
        stw     %r3, 12(%r1)
        cmpwi   %r3, -1
        bne     gr_second
        li      %r28, -1
        b       gr_sides
gr_second:
        lwz     %r3, 12(%r1)
        bl      mpLib_80053394_Floor
        mr      %r28, %r3
gr_sides:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xbc(%r31)
        fadds   %f31, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xc0(%r31)
        fadds   %f30, %f12, %f0
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xdc(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xe0(%r31)
        fadds   %f2, %f12, %f0
        fmr     %f3, %f31
        fmr     %f4, %f30
        lwz     %r3, 0x38(%r31)
        lwz     %r0, -20980(%r13)
        cmplw   %r3, %r0
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bne     gr_r1
        bl      mpCheckRightWall
        b       gr_h1
gr_r1:
        bl      mpCheckRightWallRemap
gr_h1:
        cmpwi   %r3, 0
        beq     gr_p2
        lwz     %r25, 12(%r1)
        li      %r26, 0
        mr      %r24, %r30
gr_a1:
        lwz     %r0, -21016(%r13)
        cmpw    %r26, %r0
        bge     gr_s1
        lwz     %r3, 0(%r24)
        cmpw    %r3, %r25
        beq     gr_d1
        mr      %r4, %r25
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gr_d1
        addi    %r24, %r24, 4
        addi    %r26, %r26, 1
        b       gr_a1
gr_s1:
        cmpwi   %r26, 9
        blt     gr_t1
        addi    %r3, %r29, 56
        li      %r4, 330
        addi    %r5, %r29, 132
        bl      __assert
gr_t1:
        slwi    %r0, %r26, 2
        stwx    %r25, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
gr_d1:
        li      %r26, 1
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x800
        stw     %r0, 0x134(%r31)
gr_p2:
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xcc(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xd0(%r31)
        fadds   %f2, %f12, %f0
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xac(%r31)
        fadds   %f3, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xb0(%r31)
        fadds   %f4, %f12, %f0
        lwz     %r3, 0x38(%r31)
        lwz     %r0, -20980(%r13)
        cmplw   %r3, %r0
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bne     gr_r2
        bl      mpCheckRightWall
        b       gr_h2
gr_r2:
        bl      mpCheckRightWallRemap
gr_h2:
        cmpwi   %r3, 0
        beq     gr_p3
        lwz     %r23, 12(%r1)
        cmpw    %r23, %r27
        beq     gr_p3
        cmpw    %r23, %r28
        beq     gr_p3
        li      %r25, 0
        mr      %r24, %r30
gr_a2:
        lwz     %r0, -21016(%r13)
        cmpw    %r25, %r0
        bge     gr_s2
        lwz     %r3, 0(%r24)
        cmpw    %r3, %r23
        beq     gr_d2
        mr      %r4, %r23
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gr_d2
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gr_a2
gr_s2:
        cmpwi   %r25, 9
        blt     gr_t2
        addi    %r3, %r29, 56
        li      %r4, 330
        addi    %r5, %r29, 132
        bl      __assert
gr_t2:
        slwi    %r0, %r25, 2
        stwx    %r23, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
gr_d2:
        li      %r26, 1
gr_p3:
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xc4(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xc8(%r31)
        fadds   %f2, %f12, %f0
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xa4(%r31)
        fadds   %f3, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xa8(%r31)
        fadds   %f4, %f12, %f0
        lwz     %r3, 0x38(%r31)
        lwz     %r0, -20980(%r13)
        cmplw   %r3, %r0
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bne     gr_r3
        bl      mpCheckRightWall
        b       gr_h3
gr_r3:
        bl      mpCheckRightWallRemap
gr_h3:
        cmpwi   %r3, 0
        beq     gr_p4
        lwz     %r26, 12(%r1)
        li      %r25, 0
        mr      %r24, %r30
gr_a3:
        lwz     %r0, -21016(%r13)
        cmpw    %r25, %r0
        bge     gr_s3
        lwz     %r3, 0(%r24)
        cmpw    %r3, %r26
        beq     gr_d3
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gr_d3
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gr_a3
gr_s3:
        cmpwi   %r25, 9
        blt     gr_t3
        addi    %r3, %r29, 56
        li      %r4, 330
        addi    %r5, %r29, 132
        bl      __assert
gr_t3:
        slwi    %r0, %r25, 2
        stwx    %r26, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
gr_d3:
        li      %r26, 1
gr_p4:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xac(%r31)
        fadds   %f27, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xb0(%r31)
        fadds   %f26, %f12, %f0
        fmr     %f1, %f27
        fmr     %f2, %f26
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWall
        cmpwi   %r3, 0
        beq     gr_p5
        lwz     %r23, 12(%r1)
        cmpw    %r23, %r27
        beq     gr_p5
        cmpw    %r23, %r28
        beq     gr_p5
        li      %r25, 0
        mr      %r24, %r30
gr_a4:
        lwz     %r0, -21016(%r13)
        cmpw    %r25, %r0
        bge     gr_s4
        lwz     %r3, 0(%r24)
        cmpw    %r3, %r23
        beq     gr_d4
        mr      %r4, %r23
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gr_d4
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gr_a4
gr_s4:
        cmpwi   %r25, 9
        blt     gr_t4
        addi    %r3, %r29, 56
        li      %r4, 330
        addi    %r5, %r29, 132
        bl      __assert
gr_t4:
        slwi    %r0, %r25, 2
        stwx    %r23, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
gr_d4:
        li      %r26, 1
gr_p5:
        lwz     %r0, -20996(%r13)
        cmpwi   %r0, 0
        bne     gr_p6
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xdc(%r31)
        fadds   %f29, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xe0(%r31)
        fadds   %f28, %f12, %f0
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xcc(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xd0(%r31)
        fadds   %f2, %f12, %f0
        fmr     %f3, %f29
        fmr     %f4, %f28
        fmr     %f5, %f27
        fmr     %f6, %f26
        fmr     %f7, %f31
        fmr     %f8, %f30
        addi    %r3, %r1, 12
        lwz     %r4, 0x48(%r31)
        lwz     %r5, 0x4C(%r31)
        bl      mpLib_800511A4_RightWall
        cmpwi   %r3, 0
        beq     gr_p6
        lwz     %r23, 12(%r1)
        cmpw    %r23, %r27
        beq     gr_p6
        cmpw    %r23, %r28
        beq     gr_p6
        li      %r25, 0
        mr      %r24, %r30
gr_a5:
        lwz     %r0, -21016(%r13)
        cmpw    %r25, %r0
        bge     gr_s5
        lwz     %r3, 0(%r24)
        cmpw    %r3, %r23
        beq     gr_d5
        mr      %r4, %r23
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gr_d5
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gr_a5
gr_s5:
        cmpwi   %r25, 9
        blt     gr_t5
        addi    %r3, %r29, 56
        li      %r4, 330
        addi    %r5, %r29, 132
        bl      __assert
gr_t5:
        slwi    %r0, %r25, 2
        stwx    %r23, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
gr_d5:
        li      %r26, 1
gr_p6:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xa4(%r31)
        fadds   %f27, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xa8(%r31)
        fadds   %f26, %f12, %f0
        fmr     %f1, %f27
        fmr     %f2, %f26
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWall
        cmpwi   %r3, 0
        beq     gr_p7
        lwz     %r26, 12(%r1)
        li      %r25, 0
        mr      %r24, %r30
gr_a6:
        lwz     %r0, -21016(%r13)
        cmpw    %r25, %r0
        bge     gr_s6
        lwz     %r3, 0(%r24)
        cmpw    %r3, %r26
        beq     gr_d6
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gr_d6
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gr_a6
gr_s6:
        cmpwi   %r25, 9
        blt     gr_t6
        addi    %r3, %r29, 56
        li      %r4, 330
        addi    %r5, %r29, 132
        bl      __assert
gr_t6:
        slwi    %r0, %r25, 2
        stwx    %r26, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
gr_d6:
        li      %r26, 1
gr_p7:
        lwz     %r0, -20996(%r13)
        cmpwi   %r0, 0
        bne     gr_p8
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xc4(%r31)
        fadds   %f3, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xc8(%r31)
        fadds   %f4, %f12, %f0
        fmr     %f1, %f29
        fmr     %f2, %f28
        fmr     %f5, %f31
        fmr     %f6, %f30
        fmr     %f7, %f27
        fmr     %f8, %f26
        addi    %r3, %r1, 12
        lwz     %r4, 0x48(%r31)
        lwz     %r5, 0x4C(%r31)
        bl      mpLib_800511A4_RightWall
        cmpwi   %r3, 0
        beq     gr_p8
        lwz     %r26, 12(%r1)
        li      %r25, 0
        mr      %r24, %r30
gr_a7:
        lwz     %r0, -21016(%r13)
        cmpw    %r25, %r0
        bge     gr_s7
        lwz     %r3, 0(%r24)
        cmpw    %r3, %r26
        beq     gr_d7
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gr_d7
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gr_a7
gr_s7:
        cmpwi   %r25, 9
        blt     gr_t7
        addi    %r3, %r29, 56
        li      %r4, 330
        addi    %r5, %r29, 132
        bl      __assert
gr_t7:
        slwi    %r0, %r25, 2
        stwx    %r26, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
gr_d7:
        li      %r26, 1
gr_p8:
        cmpwi   %r26, 0
        beq     gr_ret
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x40
        stw     %r0, 0x134(%r31)
gr_ret:
        mr      %r3, %r26
        lmw     %r23, 20(%r1)
        lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        lfd     %f30, 88(%r1)
        lfd     %f29, 80(%r1)
        lfd     %f28, 72(%r1)
        lfd     %f27, 64(%r1)
        lfd     %f26, 56(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
        pad_to  0x800491c8
mpColl_800491C8_RightWall:
        wall_pushout 0, 1, 0xA8, 0x3C, 0x40, 0x4C, 0x58, 0x5C, mpRightWallGetTop, mpRightWallGetBottom, mpLib_8004E684_RightWall
        pad_to  0x80049778
mpColl_80049778_LeftWall:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stfd    %f31, 96(%r1)
        stfd    %f30, 88(%r1)
        stfd    %f29, 80(%r1)
        stfd    %f28, 72(%r1)
        stfd    %f27, 64(%r1)
        stfd    %f26, 56(%r1)
        stmw    %r23, 20(%r1)
        mr      %r31, %r3
        lis     %r30, 0x80458810@ha
        addi    %r30, %r30, 0x80458810@l
        lis     %r29, 0x803BD270@ha
        addi    %r29, %r29, 0x803BD270@l
        li      %r26, 0
        li      %r0, 0
        stw     %r0, -21012(%r13)
        lwz     %r3, 0x14C(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        bne     gl_floor
        li      %r27, -1
        li      %r28, -1
        b       gl_sides
gl_floor:
        lwz     %r3, 0x14C(%r31)
        bl      mpLib_80053448_Floor
        mr      %r27, %r3
        lwz     %r3, 0x14C(%r31)
        bl      mpLib_800534FC_Floor
        stw     %r3, 12(%r1)
        cmpwi   %r3, -1
        bne     gl_second
        li      %r28, -1
        b       gl_sides
gl_second:
        lwz     %r3, 12(%r1)
        bl      mpLib_80053448_Floor
        mr      %r28, %r3
gl_sides:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xb4(%r31)
        fadds   %f31, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xb8(%r31)
        fadds   %f30, %f12, %f0
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xd4(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xd8(%r31)
        fadds   %f2, %f12, %f0
        fmr     %f3, %f31
        fmr     %f4, %f30
        lwz     %r3, 0x38(%r31)
        lwz     %r0, -20980(%r13)
        cmplw   %r3, %r0
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bne     gl_r1
        bl      mpCheckLeftWall
        b       gl_h1
gl_r1:
        bl      mpCheckLeftWallRemap
gl_h1:
        cmpwi   %r3, 0
        beq     gl_p2
        lwz     %r25, 12(%r1)
        li      %r26, 0
        mr      %r24, %r30
gl_a1:
        lwz     %r0, -21012(%r13)
        cmpw    %r26, %r0
        bge     gl_s1
        lwz     %r3, 36(%r24)
        cmpw    %r3, %r25
        beq     gl_d1
        mr      %r4, %r25
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gl_d1
        addi    %r24, %r24, 4
        addi    %r26, %r26, 1
        b       gl_a1
gl_s1:
        cmpwi   %r26, 9
        blt     gl_t1
        addi    %r3, %r29, 56
        li      %r4, 345
        addi    %r5, %r29, 132
        bl      __assert
gl_t1:
        slwi    %r0, %r26, 2
        add     %r3, %r30, %r0
        stw     %r25, 36(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
gl_d1:
        li      %r26, 1
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x20
        stw     %r0, 0x134(%r31)
gl_p2:
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xcc(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xd0(%r31)
        fadds   %f2, %f12, %f0
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xac(%r31)
        fadds   %f3, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xb0(%r31)
        fadds   %f4, %f12, %f0
        lwz     %r3, 0x38(%r31)
        lwz     %r0, -20980(%r13)
        cmplw   %r3, %r0
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bne     gl_r2
        bl      mpCheckLeftWall
        b       gl_h2
gl_r2:
        bl      mpCheckLeftWallRemap
gl_h2:
        cmpwi   %r3, 0
        beq     gl_p3
        lwz     %r23, 12(%r1)
        cmpw    %r23, %r27
        beq     gl_p3
        cmpw    %r23, %r28
        beq     gl_p3
        li      %r25, 0
        mr      %r24, %r30
gl_a2:
        lwz     %r0, -21012(%r13)
        cmpw    %r25, %r0
        bge     gl_s2
        lwz     %r3, 36(%r24)
        cmpw    %r3, %r23
        beq     gl_d2
        mr      %r4, %r23
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gl_d2
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gl_a2
gl_s2:
        cmpwi   %r25, 9
        blt     gl_t2
        addi    %r3, %r29, 56
        li      %r4, 345
        addi    %r5, %r29, 132
        bl      __assert
gl_t2:
        slwi    %r0, %r25, 2
        add     %r3, %r30, %r0
        stw     %r23, 36(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
gl_d2:
        li      %r26, 1
gl_p3:
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xc4(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xc8(%r31)
        fadds   %f2, %f12, %f0
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xa4(%r31)
        fadds   %f3, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xa8(%r31)
        fadds   %f4, %f12, %f0
        lwz     %r3, 0x38(%r31)
        lwz     %r0, -20980(%r13)
        cmplw   %r3, %r0
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bne     gl_r3
        bl      mpCheckLeftWall
        b       gl_h3
gl_r3:
        bl      mpCheckLeftWallRemap
gl_h3:
        cmpwi   %r3, 0
        beq     gl_p4
        lwz     %r26, 12(%r1)
        li      %r25, 0
        mr      %r24, %r30
gl_a3:
        lwz     %r0, -21012(%r13)
        cmpw    %r25, %r0
        bge     gl_s3
        lwz     %r3, 36(%r24)
        cmpw    %r3, %r26
        beq     gl_d3
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gl_d3
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gl_a3
gl_s3:
        cmpwi   %r25, 9
        blt     gl_t3
        addi    %r3, %r29, 56
        li      %r4, 345
        addi    %r5, %r29, 132
        bl      __assert
gl_t3:
        slwi    %r0, %r25, 2
        add     %r3, %r30, %r0
        stw     %r26, 36(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
gl_d3:
        li      %r26, 1
gl_p4:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xac(%r31)
        fadds   %f27, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xb0(%r31)
        fadds   %f26, %f12, %f0
        fmr     %f1, %f27
        fmr     %f2, %f26
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWall
        cmpwi   %r3, 0
        beq     gl_p5
        lwz     %r23, 12(%r1)
        cmpw    %r23, %r27
        beq     gl_p5
        cmpw    %r23, %r28
        beq     gl_p5
        li      %r25, 0
        mr      %r24, %r30
gl_a4:
        lwz     %r0, -21012(%r13)
        cmpw    %r25, %r0
        bge     gl_s4
        lwz     %r3, 36(%r24)
        cmpw    %r3, %r23
        beq     gl_d4
        mr      %r4, %r23
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gl_d4
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gl_a4
gl_s4:
        cmpwi   %r25, 9
        blt     gl_t4
        addi    %r3, %r29, 56
        li      %r4, 345
        addi    %r5, %r29, 132
        bl      __assert
gl_t4:
        slwi    %r0, %r25, 2
        add     %r3, %r30, %r0
        stw     %r23, 36(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
gl_d4:
        li      %r26, 1
gl_p5:
        lwz     %r0, -20996(%r13)
        cmpwi   %r0, 0
        bne     gl_p6
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xd4(%r31)
        fadds   %f29, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xd8(%r31)
        fadds   %f28, %f12, %f0
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xcc(%r31)
        fadds   %f3, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xd0(%r31)
        fadds   %f4, %f12, %f0
        fmr     %f1, %f29
        fmr     %f2, %f28
        fmr     %f5, %f31
        fmr     %f6, %f30
        fmr     %f7, %f27
        fmr     %f8, %f26
        addi    %r3, %r1, 12
        lwz     %r4, 0x48(%r31)
        lwz     %r5, 0x4C(%r31)
        bl      mpLib_800515A0_LeftWall
        cmpwi   %r3, 0
        beq     gl_p6
        lwz     %r23, 12(%r1)
        cmpw    %r23, %r27
        beq     gl_p6
        cmpw    %r23, %r28
        beq     gl_p6
        li      %r25, 0
        mr      %r24, %r30
gl_a5:
        lwz     %r0, -21012(%r13)
        cmpw    %r25, %r0
        bge     gl_s5
        lwz     %r3, 36(%r24)
        cmpw    %r3, %r23
        beq     gl_d5
        mr      %r4, %r23
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gl_d5
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gl_a5
gl_s5:
        cmpwi   %r25, 9
        blt     gl_t5
        addi    %r3, %r29, 56
        li      %r4, 345
        addi    %r5, %r29, 132
        bl      __assert
gl_t5:
        slwi    %r0, %r25, 2
        add     %r3, %r30, %r0
        stw     %r23, 36(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
gl_d5:
        li      %r26, 1
gl_p6:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xa4(%r31)
        fadds   %f27, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xa8(%r31)
        fadds   %f26, %f12, %f0
        fmr     %f1, %f27
        fmr     %f2, %f26
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 0xc
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWall
        cmpwi   %r3, 0
        beq     gl_p7
        lwz     %r26, 12(%r1)
        li      %r25, 0
        mr      %r24, %r30
gl_a6:
        lwz     %r0, -21012(%r13)
        cmpw    %r25, %r0
        bge     gl_s6
        lwz     %r3, 36(%r24)
        cmpw    %r3, %r26
        beq     gl_d6
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gl_d6
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gl_a6
gl_s6:
        cmpwi   %r25, 9
        blt     gl_t6
        addi    %r3, %r29, 56
        li      %r4, 345
        addi    %r5, %r29, 132
        bl      __assert
gl_t6:
        slwi    %r0, %r25, 2
        add     %r3, %r30, %r0
        stw     %r26, 36(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
gl_d6:
        li      %r26, 1
gl_p7:
        lwz     %r0, -20996(%r13)
        cmpwi   %r0, 0
        bne     gl_p8
        lfs     %f12, 0x10(%r31)
        lfs     %f0, 0xc4(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x14(%r31)
        lfs     %f0, 0xc8(%r31)
        fadds   %f2, %f12, %f0
        fmr     %f3, %f29
        fmr     %f4, %f28
        fmr     %f5, %f27
        fmr     %f6, %f26
        fmr     %f7, %f31
        fmr     %f8, %f30
        addi    %r3, %r1, 12
        lwz     %r4, 0x48(%r31)
        lwz     %r5, 0x4C(%r31)
        bl      mpLib_800515A0_LeftWall
        cmpwi   %r3, 0
        beq     gl_p8
        lwz     %r26, 12(%r1)
        li      %r25, 0
        mr      %r24, %r30
gl_a7:
        lwz     %r0, -21012(%r13)
        cmpw    %r25, %r0
        bge     gl_s7
        lwz     %r3, 36(%r24)
        cmpw    %r3, %r26
        beq     gl_d7
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     gl_d7
        addi    %r24, %r24, 4
        addi    %r25, %r25, 1
        b       gl_a7
gl_s7:
        cmpwi   %r25, 9
        blt     gl_t7
        addi    %r3, %r29, 56
        li      %r4, 345
        addi    %r5, %r29, 132
        bl      __assert
gl_t7:
        slwi    %r0, %r25, 2
        add     %r3, %r30, %r0
        stw     %r26, 36(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
gl_d7:
        li      %r26, 1
gl_p8:
        cmpwi   %r26, 0
        beq     gl_ret
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x1
        stw     %r0, 0x134(%r31)
gl_ret:
        mr      %r3, %r26
        lmw     %r23, 20(%r1)
        lwz     %r0, 108(%r1)
        lfd     %f31, 96(%r1)
        lfd     %f30, 88(%r1)
        lfd     %f29, 80(%r1)
        lfd     %f28, 72(%r1)
        lfd     %f27, 64(%r1)
        lfd     %f26, 56(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
        pad_to  0x80049eac
mpColl_80049EAC_LeftWall:
        wall_pushout 1, 1, 0xA8, 0x3C, 0x40, 0x4C, 0x58, 0x5C, mpLeftWallGetTop, mpLeftWallGetBottom, mpLib_8004E398_LeftWall
        pad_to  0x8004a45c
