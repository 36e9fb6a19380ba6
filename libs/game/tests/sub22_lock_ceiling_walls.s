# The wall detection beside a touched ceiling of both sides at their guest
# addresses, written from their steps; their callees are the stand-ins of
# sub21_lock_surface_callees.s and sub21_lock_assert.s.
        .text
        .globl  sub22_lock_ceiling_walls
sub22_lock_ceiling_walls:

        .macro  pad_to addr
        .fill   (\addr - 0x8004b894 - (. - sub22_lock_ceiling_walls)) / 4, 4, 0x4E800020
        .org    \addr - 0x8004b894
        .endm

mpColl_8004B894_RightWall:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stmw    %r24, 24(%r1)
        mr      %r31, %r3
        lis     %r25, 0x80458810@ha
        addi    %r25, %r25, 0x80458810@l
        lis     %r24, 0x803BD270@ha
        addi    %r24, %r24, 0x803BD270@l
        li      %r0, 0
        stw     %r0, -21016(%r13)
        li      %r29, -1
        li      %r30, -1
        lwz     %r3, 0x188(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     cr_sweep
        lwz     %r3, 0x188(%r31)
        bl      mpLib_8005389C_Ceiling
        mr      %r30, %r3
        lwz     %r3, 0x188(%r31)
        bl      mpLib_80053BD4_Ceiling
        stw     %r3, 12(%r1)
        cmpwi   %r3, -1
        beq     cr_sweep
        lwz     %r3, 12(%r1)
        bl      mpLib_8005389C_Ceiling
        mr      %r29, %r3
cr_sweep:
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
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bne     cr_rm1
        bl      mpCheckRightWall
        b       cr_sh1
cr_rm1:
        bl      mpCheckRightWallRemap
cr_sh1:
        li      %r28, 0
        cmpwi   %r3, 0
        beq     cr_b
        lwz     %r26, 12(%r1)
        li      %r27, 0
cr_al5:
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        bge     cr_as5
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cr_ad5
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cr_ad5
        addi    %r27, %r27, 1
        b       cr_al5
cr_as5:
        cmpwi   %r27, 9
        blt     cr_at5
        addi    %r3, %r24, 56
        li      %r4, 330
        addi    %r5, %r24, 132
        bl      __assert
cr_at5:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
cr_ad5:
        lwz     %r0, 0x134(%r31)
        li      %r28, 1
        ori     %r0, %r0, 0x800
        stw     %r0, 0x134(%r31)
cr_b:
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
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bne     cr_rm2
        bl      mpCheckRightWall
        b       cr_sh2
cr_rm2:
        bl      mpCheckRightWallRemap
cr_sh2:
        cmpwi   %r3, 0
        beq     cr_t
        li      %r28, 1
        lwz     %r26, 12(%r1)
        li      %r27, 0
cr_al6:
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        bge     cr_as6
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cr_ad6
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cr_ad6
        addi    %r27, %r27, 1
        b       cr_al6
cr_as6:
        cmpwi   %r27, 9
        blt     cr_at6
        addi    %r3, %r24, 56
        li      %r4, 330
        addi    %r5, %r24, 132
        bl      __assert
cr_at6:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
cr_ad6:
cr_t:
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
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bne     cr_rm3
        bl      mpCheckRightWall
        b       cr_sh3
cr_rm3:
        bl      mpCheckRightWallRemap
cr_sh3:
        cmpwi   %r3, 0
        beq     cr_e8
        lwz     %r0, 12(%r1)
        cmpw    %r0, %r30
        beq     cr_e8
        lwz     %r0, 12(%r1)
        cmpw    %r0, %r29
        beq     cr_e8
        li      %r28, 1
        lwz     %r26, 12(%r1)
        li      %r27, 0
cr_al7:
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        bge     cr_as7
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cr_ad7
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cr_ad7
        addi    %r27, %r27, 1
        b       cr_al7
cr_as7:
        cmpwi   %r27, 9
        blt     cr_at7
        addi    %r3, %r24, 56
        li      %r4, 330
        addi    %r5, %r24, 132
        bl      __assert
cr_at7:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
cr_ad7:
cr_e8:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xac(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xb0(%r31)
        fadds   %f2, %f12, %f0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bl      mpCheckRightWall
        cmpwi   %r3, 0
        beq     cr_e9
        li      %r28, 1
        lwz     %r26, 12(%r1)
        li      %r27, 0
cr_al8:
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        bge     cr_as8
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cr_ad8
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cr_ad8
        addi    %r27, %r27, 1
        b       cr_al8
cr_as8:
        cmpwi   %r27, 9
        blt     cr_at8
        addi    %r3, %r24, 56
        li      %r4, 330
        addi    %r5, %r24, 132
        bl      __assert
cr_at8:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
cr_ad8:
cr_e9:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xa4(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xa8(%r31)
        fadds   %f2, %f12, %f0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bl      mpCheckRightWall
        cmpwi   %r3, 0
        beq     cr_10
        lwz     %r0, 12(%r1)
        cmpw    %r0, %r30
        beq     cr_10
        lwz     %r0, 12(%r1)
        cmpw    %r0, %r29
        beq     cr_10
        lwz     %r26, 12(%r1)
        li      %r27, 0
cr_al9:
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        bge     cr_as9
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cr_ad9
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cr_ad9
        addi    %r27, %r27, 1
        b       cr_al9
cr_as9:
        cmpwi   %r27, 9
        blt     cr_at9
        addi    %r3, %r24, 56
        li      %r4, 330
        addi    %r5, %r24, 132
        bl      __assert
cr_at9:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
cr_ad9:
        b       cr_11
cr_10:
        cmpwi   %r28, 0
        li      %r3, 0
        beq     cr_ret
cr_11:
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x40
        stw     %r0, 0x134(%r31)
        li      %r3, 1
cr_ret:
        lmw     %r24, 24(%r1)
        lfd     %f31, 64(%r1)
        lfd     %f30, 56(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
        pad_to  0x8004bdd4
mpColl_8004BDD4_LeftWall:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stmw    %r24, 24(%r1)
        mr      %r31, %r3
        lis     %r25, 0x80458834@ha
        addi    %r25, %r25, 0x80458834@l
        lis     %r24, 0x803BD270@ha
        addi    %r24, %r24, 0x803BD270@l
        li      %r0, 0
        stw     %r0, -21012(%r13)
        li      %r29, -1
        li      %r30, -1
        lwz     %r3, 0x188(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     cl_sweep
        lwz     %r3, 0x188(%r31)
        bl      mpLib_80053950_Ceiling
        mr      %r30, %r3
        lwz     %r3, 0x188(%r31)
        bl      mpLib_80053A04_Ceiling
        stw     %r3, 12(%r1)
        cmpwi   %r3, -1
        beq     cl_sweep
        lwz     %r3, 12(%r1)
        bl      mpLib_80053950_Ceiling
        mr      %r29, %r3
cl_sweep:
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
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bne     cl_rm1
        bl      mpCheckLeftWall
        b       cl_sh1
cl_rm1:
        bl      mpCheckLeftWallRemap
cl_sh1:
        li      %r28, 0
        cmpwi   %r3, 0
        beq     cl_b
        lwz     %r26, 12(%r1)
        li      %r27, 0
cl_al5:
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        bge     cl_as5
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cl_ad5
        lwzx    %r3, %r25, %r0
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cl_ad5
        addi    %r27, %r27, 1
        b       cl_al5
cl_as5:
        cmpwi   %r27, 9
        blt     cl_at5
        addi    %r3, %r24, 56
        li      %r4, 345
        addi    %r5, %r24, 132
        bl      __assert
cl_at5:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
cl_ad5:
        lwz     %r0, 0x134(%r31)
        li      %r28, 1
        ori     %r0, %r0, 0x20
        stw     %r0, 0x134(%r31)
cl_b:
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
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bne     cl_rm2
        bl      mpCheckLeftWall
        b       cl_sh2
cl_rm2:
        bl      mpCheckLeftWallRemap
cl_sh2:
        cmpwi   %r3, 0
        beq     cl_t
        li      %r28, 1
        lwz     %r26, 12(%r1)
        li      %r27, 0
cl_al6:
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        bge     cl_as6
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cl_ad6
        lwzx    %r3, %r25, %r0
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cl_ad6
        addi    %r27, %r27, 1
        b       cl_al6
cl_as6:
        cmpwi   %r27, 9
        blt     cl_at6
        addi    %r3, %r24, 56
        li      %r4, 345
        addi    %r5, %r24, 132
        bl      __assert
cl_at6:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
cl_ad6:
cl_t:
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
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bne     cl_rm3
        bl      mpCheckLeftWall
        b       cl_sh3
cl_rm3:
        bl      mpCheckLeftWallRemap
cl_sh3:
        cmpwi   %r3, 0
        beq     cl_e8
        lwz     %r0, 12(%r1)
        cmpw    %r0, %r30
        beq     cl_e8
        lwz     %r0, 12(%r1)
        cmpw    %r0, %r29
        beq     cl_e8
        li      %r28, 1
        lwz     %r26, 12(%r1)
        li      %r27, 0
cl_al7:
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        bge     cl_as7
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cl_ad7
        lwzx    %r3, %r25, %r0
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cl_ad7
        addi    %r27, %r27, 1
        b       cl_al7
cl_as7:
        cmpwi   %r27, 9
        blt     cl_at7
        addi    %r3, %r24, 56
        li      %r4, 345
        addi    %r5, %r24, 132
        bl      __assert
cl_at7:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
cl_ad7:
cl_e8:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xac(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xb0(%r31)
        fadds   %f2, %f12, %f0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bl      mpCheckLeftWall
        cmpwi   %r3, 0
        beq     cl_e9
        li      %r28, 1
        lwz     %r26, 12(%r1)
        li      %r27, 0
cl_al8:
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        bge     cl_as8
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cl_ad8
        lwzx    %r3, %r25, %r0
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cl_ad8
        addi    %r27, %r27, 1
        b       cl_al8
cl_as8:
        cmpwi   %r27, 9
        blt     cl_at8
        addi    %r3, %r24, 56
        li      %r4, 345
        addi    %r5, %r24, 132
        bl      __assert
cl_at8:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
cl_ad8:
cl_e9:
        lfs     %f12, 0x4(%r31)
        lfs     %f0, 0xa4(%r31)
        fadds   %f1, %f12, %f0
        lfs     %f12, 0x8(%r31)
        lfs     %f0, 0xa8(%r31)
        fadds   %f2, %f12, %f0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 12
        li      %r5, 0
        li      %r6, 0
        bl      mpCheckLeftWall
        cmpwi   %r3, 0
        beq     cl_10
        lwz     %r0, 12(%r1)
        cmpw    %r0, %r30
        beq     cl_10
        lwz     %r0, 12(%r1)
        cmpw    %r0, %r29
        beq     cl_10
        lwz     %r26, 12(%r1)
        li      %r27, 0
cl_al9:
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        bge     cl_as9
        slwi    %r0, %r27, 2
        lwzx    %r3, %r25, %r0
        cmpw    %r3, %r26
        beq     cl_ad9
        lwzx    %r3, %r25, %r0
        mr      %r4, %r26
        bl      mpLinesConnected
        cmpwi   %r3, 0
        bne     cl_ad9
        addi    %r27, %r27, 1
        b       cl_al9
cl_as9:
        cmpwi   %r27, 9
        blt     cl_at9
        addi    %r3, %r24, 56
        li      %r4, 345
        addi    %r5, %r24, 132
        bl      __assert
cl_at9:
        slwi    %r0, %r27, 2
        stwx    %r26, %r25, %r0
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
cl_ad9:
        b       cl_11
cl_10:
        cmpwi   %r28, 0
        li      %r3, 0
        beq     cl_ret
cl_11:
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x1
        stw     %r0, 0x134(%r31)
        li      %r3, 1
cl_ret:
        lmw     %r24, 24(%r1)
        lfd     %f31, 64(%r1)
        lfd     %f30, 56(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
        pad_to  0x8004c328
