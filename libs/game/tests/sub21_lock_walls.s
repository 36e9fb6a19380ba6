# The wall candidate detection of both sides at their guest addresses,
# written from their steps with every block at its guest address (nop-filled
# up to it), and the wall push-out of both sides; their
# callees are the stand-ins of sub21_lock_surface_callees.s and
# sub21_lock_assert.s. The sides are mirror images: change them together.
        .include "sub21_lock_wall_pushout.inc"
        .text
        .globl  sub21_lock_walls
sub21_lock_walls:

        # Fills with nops up to addr inside a function.
        .macro  at addr
        .fill   (\addr - 0x80044e10 - (. - sub21_lock_walls)) / 4, 4, 0x60000000
        .org    \addr - 0x80044e10
        .endm

        .macro  pad_to addr
        .fill   (\addr - 0x80044e10 - (. - sub21_lock_walls)) / 4, 4, 0x4E800020
        .org    \addr - 0x80044e10
        .endm

mpColl_80044E10_RightWall:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x70(%r1)
        stfd    %f31, 0x68(%r1)
        stfd    %f30, 0x60(%r1)
        stfd    %f29, 0x58(%r1)
        stfd    %f28, 0x50(%r1)
        stfd    %f27, 0x48(%r1)
        stfd    %f26, 0x40(%r1)
        stmw    %r26, 0x28(%r1)
        mr      %r31, %r3
        lis     %r30, 0x80458810@ha
        addi    %r30, %r30, 0x80458810@l
        lis     %r29, 0x803BD270@ha
        addi    %r29, %r29, 0x803BD270@l
        li      %r0, 0
        stw     %r0, -21016(%r13)
        li      %r28, 0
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
        lwz     %r3, 0x38(%r31)
        lwz     %r0, -20980(%r13)
        cmplw   %r3, %r0
        beq     sub21_lock_walls + 0xb0
        at      0x80044e98
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 0x20
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWallRemap
        at      0x80044ebc
        b       sub21_lock_walls + 0xd4
        at      0x80044ec0
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 0x20
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWall
        at      0x80044ee4
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x158
        at      0x80044eec
        lwz     %r27, 0x20(%r1)
        li      %r28, 0
        mr      %r26, %r30
        b       sub21_lock_walls + 0x110
        at      0x80044efc
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r27
        beq     sub21_lock_walls + 0x148
        at      0x80044f08
        mr      %r4, %r27
        bl      mpLinesConnected
        at      0x80044f10
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x148
        at      0x80044f18
        addi    %r26, %r26, 4
        addi    %r28, %r28, 1
        at      0x80044f20
        lwz     %r0, -21016(%r13)
        cmpw    %r28, %r0
        blt     sub21_lock_walls + 0xec
        at      0x80044f2c
        cmpwi   %r28, 9
        blt     sub21_lock_walls + 0x134
        at      0x80044f34
        addi    %r3, %r29, 0x38
        li      %r4, 330
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80044f44
        slwi    %r0, %r28, 2
        stwx    %r27, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
        at      0x80044f58
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x800
        stw     %r0, 0x134(%r31)
        li      %r28, 1
        at      0x80044f68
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
        beq     sub21_lock_walls + 0x1b8
        at      0x80044fa8
        li      %r3, 0
        addi    %r4, %r1, 0x20
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWallRemap
        at      0x80044fc4
        b       sub21_lock_walls + 0x1d4
        at      0x80044fc8
        li      %r3, 0
        addi    %r4, %r1, 0x20
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWall
        at      0x80044fe4
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x24c
        at      0x80044fec
        lwz     %r28, 0x20(%r1)
        li      %r27, 0
        mr      %r26, %r30
        b       sub21_lock_walls + 0x210
        at      0x80044ffc
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x248
        at      0x80045008
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80045010
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x248
        at      0x80045018
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x80045020
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x1ec
        at      0x8004502c
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x234
        at      0x80045034
        addi    %r3, %r29, 0x38
        li      %r4, 330
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80045044
        slwi    %r0, %r27, 2
        stwx    %r28, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
        at      0x80045058
        li      %r28, 1
        at      0x8004505c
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
        beq     sub21_lock_walls + 0x2ac
        at      0x8004509c
        li      %r3, 0
        addi    %r4, %r1, 0x20
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWallRemap
        at      0x800450b8
        b       sub21_lock_walls + 0x2c8
        at      0x800450bc
        li      %r3, 0
        addi    %r4, %r1, 0x20
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWall
        at      0x800450d8
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x340
        at      0x800450e0
        lwz     %r28, 0x20(%r1)
        li      %r27, 0
        mr      %r26, %r30
        b       sub21_lock_walls + 0x304
        at      0x800450f0
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x33c
        at      0x800450fc
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80045104
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x33c
        at      0x8004510c
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x80045114
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x2e0
        at      0x80045120
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x328
        at      0x80045128
        addi    %r3, %r29, 0x38
        li      %r4, 330
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80045138
        slwi    %r0, %r27, 2
        stwx    %r28, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
        at      0x8004514c
        li      %r28, 1
        at      0x80045150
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
        addi    %r4, %r1, 0x20
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWall
        at      0x80045194
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x3fc
        at      0x8004519c
        lwz     %r28, 0x20(%r1)
        li      %r27, 0
        mr      %r26, %r30
        b       sub21_lock_walls + 0x3c0
        at      0x800451ac
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x3f8
        at      0x800451b8
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x800451c0
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x3f8
        at      0x800451c8
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x800451d0
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x39c
        at      0x800451dc
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x3e4
        at      0x800451e4
        addi    %r3, %r29, 0x38
        li      %r4, 330
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x800451f4
        slwi    %r0, %r27, 2
        stwx    %r28, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
        at      0x80045208
        li      %r28, 1
        at      0x8004520c
        lwz     %r0, -20996(%r13)
        cmpwi   %r0, 0
        bne     sub21_lock_walls + 0x4d0
        at      0x80045218
        lfs     %f0, 0x10(%r31)
        lfs     %f2, 0xDC(%r31)
        fadds   %f29, %f0, %f2
        lfs     %f2, 0xCC(%r31)
        fadds   %f1, %f0, %f2
        lfs     %f0, 0x14(%r31)
        lfs     %f2, 0xE0(%r31)
        fadds   %f28, %f0, %f2
        lfs     %f2, 0xD0(%r31)
        fadds   %f2, %f0, %f2
        fmr     %f3, %f29
        fmr     %f4, %f28
        fmr     %f5, %f27
        fmr     %f6, %f26
        fmr     %f7, %f31
        fmr     %f8, %f30
        addi    %r3, %r1, 0x20
        lwz     %r4, 0x48(%r31)
        lwz     %r5, 0x4C(%r31)
        bl      mpLib_800511A4_RightWall
        at      0x80045268
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x4d0
        at      0x80045270
        lwz     %r28, 0x20(%r1)
        li      %r27, 0
        mr      %r26, %r30
        b       sub21_lock_walls + 0x494
        at      0x80045280
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x4cc
        at      0x8004528c
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80045294
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x4cc
        at      0x8004529c
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x800452a4
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x470
        at      0x800452b0
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x4b8
        at      0x800452b8
        addi    %r3, %r29, 0x38
        li      %r4, 330
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x800452c8
        slwi    %r0, %r27, 2
        stwx    %r28, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
        at      0x800452dc
        li      %r28, 1
        at      0x800452e0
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
        addi    %r4, %r1, 0x20
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckRightWall
        at      0x80045324
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x58c
        at      0x8004532c
        lwz     %r28, 0x20(%r1)
        li      %r27, 0
        mr      %r26, %r30
        b       sub21_lock_walls + 0x550
        at      0x8004533c
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x588
        at      0x80045348
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80045350
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x588
        at      0x80045358
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x80045360
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x52c
        at      0x8004536c
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x574
        at      0x80045374
        addi    %r3, %r29, 0x38
        li      %r4, 330
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80045384
        slwi    %r0, %r27, 2
        stwx    %r28, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
        at      0x80045398
        li      %r28, 1
        at      0x8004539c
        lwz     %r0, -20996(%r13)
        cmpwi   %r0, 0
        bne     sub21_lock_walls + 0x650
        at      0x800453a8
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
        addi    %r3, %r1, 0x20
        lwz     %r4, 0x48(%r31)
        lwz     %r5, 0x4C(%r31)
        bl      mpLib_800511A4_RightWall
        at      0x800453e8
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x650
        at      0x800453f0
        lwz     %r28, 0x20(%r1)
        li      %r27, 0
        mr      %r26, %r30
        b       sub21_lock_walls + 0x614
        at      0x80045400
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x64c
        at      0x8004540c
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80045414
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x64c
        at      0x8004541c
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x80045424
        lwz     %r0, -21016(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x5f0
        at      0x80045430
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x638
        at      0x80045438
        addi    %r3, %r29, 0x38
        li      %r4, 330
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80045448
        slwi    %r0, %r27, 2
        stwx    %r28, %r30, %r0
        lwz     %r3, -21016(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21016(%r13)
        at      0x8004545c
        li      %r28, 1
        at      0x80045460
        cmpwi   %r28, 0
        beq     sub21_lock_walls + 0x664
        at      0x80045468
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x40
        stw     %r0, 0x134(%r31)
        at      0x80045474
        mr      %r3, %r28
        lmw     %r26, 0x28(%r1)
        lwz     %r0, 0x74(%r1)
        lfd     %f31, 0x68(%r1)
        lfd     %f30, 0x60(%r1)
        lfd     %f29, 0x58(%r1)
        lfd     %f28, 0x50(%r1)
        lfd     %f27, 0x48(%r1)
        lfd     %f26, 0x40(%r1)
        addi    %r1, %r1, 0x70
        mtlr    %r0
        blr
        pad_to  0x800454a4
mpColl_800454A4_RightWall:
        wall_pushout 0, 0, 0xD0, 0x68, 0x6C, 0x78, 0x84, 0x88, mpRightWallGetTop, mpRightWallGetBottom, mpLib_8004E684_RightWall
        pad_to  0x80045b74
mpColl_80045B74_LeftWall:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x60(%r1)
        stfd    %f31, 0x58(%r1)
        stfd    %f30, 0x50(%r1)
        stfd    %f29, 0x48(%r1)
        stfd    %f28, 0x40(%r1)
        stfd    %f27, 0x38(%r1)
        stfd    %f26, 0x30(%r1)
        stmw    %r26, 0x18(%r1)
        mr      %r31, %r3
        lis     %r30, 0x80458810@ha
        addi    %r30, %r30, 0x80458810@l
        lis     %r29, 0x803BD270@ha
        addi    %r29, %r29, 0x803BD270@l
        li      %r0, 0
        stw     %r0, -21012(%r13)
        li      %r28, 0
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
        lwz     %r3, 0x38(%r31)
        lwz     %r0, -20980(%r13)
        cmplw   %r3, %r0
        beq     sub21_lock_walls + 0xe14
        at      0x80045bfc
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWallRemap
        at      0x80045c20
        b       sub21_lock_walls + 0xe38
        at      0x80045c24
        fmr     %f3, %f31
        fmr     %f4, %f30
        li      %r3, 0
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWall
        at      0x80045c48
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0xec0
        at      0x80045c50
        lwz     %r27, 0x14(%r1)
        li      %r28, 0
        addi    %r26, %r30, 0x24
        b       sub21_lock_walls + 0xe74
        at      0x80045c60
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r27
        beq     sub21_lock_walls + 0xeb0
        at      0x80045c6c
        mr      %r4, %r27
        bl      mpLinesConnected
        at      0x80045c74
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0xeb0
        at      0x80045c7c
        addi    %r26, %r26, 4
        addi    %r28, %r28, 1
        at      0x80045c84
        lwz     %r0, -21012(%r13)
        cmpw    %r28, %r0
        blt     sub21_lock_walls + 0xe50
        at      0x80045c90
        cmpwi   %r28, 9
        blt     sub21_lock_walls + 0xe98
        at      0x80045c98
        addi    %r3, %r29, 0x38
        li      %r4, 345
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80045ca8
        slwi    %r0, %r28, 2
        add     %r3, %r30, %r0
        stw     %r27, 0x24(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
        at      0x80045cc0
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x20
        stw     %r0, 0x134(%r31)
        li      %r28, 1
        at      0x80045cd0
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
        beq     sub21_lock_walls + 0xf20
        at      0x80045d10
        li      %r3, 0
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWallRemap
        at      0x80045d2c
        b       sub21_lock_walls + 0xf3c
        at      0x80045d30
        li      %r3, 0
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWall
        at      0x80045d4c
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0xfb8
        at      0x80045d54
        lwz     %r28, 0x14(%r1)
        li      %r27, 0
        addi    %r26, %r30, 0x24
        b       sub21_lock_walls + 0xf78
        at      0x80045d64
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0xfb4
        at      0x80045d70
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80045d78
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0xfb4
        at      0x80045d80
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x80045d88
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0xf54
        at      0x80045d94
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0xf9c
        at      0x80045d9c
        addi    %r3, %r29, 0x38
        li      %r4, 345
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80045dac
        slwi    %r0, %r27, 2
        add     %r3, %r30, %r0
        stw     %r28, 0x24(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
        at      0x80045dc4
        li      %r28, 1
        at      0x80045dc8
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
        beq     sub21_lock_walls + 0x1018
        at      0x80045e08
        li      %r3, 0
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWallRemap
        at      0x80045e24
        b       sub21_lock_walls + 0x1034
        at      0x80045e28
        li      %r3, 0
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWall
        at      0x80045e44
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x10b0
        at      0x80045e4c
        lwz     %r28, 0x14(%r1)
        li      %r27, 0
        addi    %r26, %r30, 0x24
        b       sub21_lock_walls + 0x1070
        at      0x80045e5c
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x10ac
        at      0x80045e68
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80045e70
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x10ac
        at      0x80045e78
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x80045e80
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x104c
        at      0x80045e8c
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x1094
        at      0x80045e94
        addi    %r3, %r29, 0x38
        li      %r4, 345
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80045ea4
        slwi    %r0, %r27, 2
        add     %r3, %r30, %r0
        stw     %r28, 0x24(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
        at      0x80045ebc
        li      %r28, 1
        at      0x80045ec0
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
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWall
        at      0x80045f04
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x1170
        at      0x80045f0c
        lwz     %r28, 0x14(%r1)
        li      %r27, 0
        addi    %r26, %r30, 0x24
        b       sub21_lock_walls + 0x1130
        at      0x80045f1c
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x116c
        at      0x80045f28
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80045f30
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x116c
        at      0x80045f38
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x80045f40
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x110c
        at      0x80045f4c
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x1154
        at      0x80045f54
        addi    %r3, %r29, 0x38
        li      %r4, 345
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x80045f64
        slwi    %r0, %r27, 2
        add     %r3, %r30, %r0
        stw     %r28, 0x24(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
        at      0x80045f7c
        li      %r28, 1
        at      0x80045f80
        lwz     %r0, -20996(%r13)
        cmpwi   %r0, 0
        bne     sub21_lock_walls + 0x1248
        at      0x80045f8c
        lfs     %f0, 0x10(%r31)
        lfs     %f1, 0xD4(%r31)
        fadds   %f29, %f0, %f1
        lfs     %f1, 0xCC(%r31)
        fadds   %f3, %f0, %f1
        lfs     %f0, 0x14(%r31)
        lfs     %f1, 0xD8(%r31)
        fadds   %f28, %f0, %f1
        lfs     %f1, 0xD0(%r31)
        fadds   %f4, %f0, %f1
        fmr     %f1, %f29
        fmr     %f2, %f28
        fmr     %f5, %f31
        fmr     %f6, %f30
        fmr     %f7, %f27
        fmr     %f8, %f26
        addi    %r3, %r1, 0x14
        lwz     %r4, 0x48(%r31)
        lwz     %r5, 0x4C(%r31)
        bl      mpLib_800515A0_LeftWall
        at      0x80045fdc
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x1248
        at      0x80045fe4
        lwz     %r28, 0x14(%r1)
        li      %r27, 0
        addi    %r26, %r30, 0x24
        b       sub21_lock_walls + 0x1208
        at      0x80045ff4
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x1244
        at      0x80046000
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80046008
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x1244
        at      0x80046010
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x80046018
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x11e4
        at      0x80046024
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x122c
        at      0x8004602c
        addi    %r3, %r29, 0x38
        li      %r4, 345
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x8004603c
        slwi    %r0, %r27, 2
        add     %r3, %r30, %r0
        stw     %r28, 0x24(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
        at      0x80046054
        li      %r28, 1
        at      0x80046058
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
        addi    %r4, %r1, 0x14
        li      %r5, 0
        li      %r6, 0
        lwz     %r7, 0x48(%r31)
        lwz     %r8, 0x4C(%r31)
        bl      mpCheckLeftWall
        at      0x8004609c
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x1308
        at      0x800460a4
        lwz     %r28, 0x14(%r1)
        li      %r27, 0
        addi    %r26, %r30, 0x24
        b       sub21_lock_walls + 0x12c8
        at      0x800460b4
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x1304
        at      0x800460c0
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x800460c8
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x1304
        at      0x800460d0
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x800460d8
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x12a4
        at      0x800460e4
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x12ec
        at      0x800460ec
        addi    %r3, %r29, 0x38
        li      %r4, 345
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x800460fc
        slwi    %r0, %r27, 2
        add     %r3, %r30, %r0
        stw     %r28, 0x24(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
        at      0x80046114
        li      %r28, 1
        at      0x80046118
        lwz     %r0, -20996(%r13)
        cmpwi   %r0, 0
        bne     sub21_lock_walls + 0x13d0
        at      0x80046124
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
        addi    %r3, %r1, 0x14
        lwz     %r4, 0x48(%r31)
        lwz     %r5, 0x4C(%r31)
        bl      mpLib_800515A0_LeftWall
        at      0x80046164
        cmpwi   %r3, 0
        beq     sub21_lock_walls + 0x13d0
        at      0x8004616c
        lwz     %r28, 0x14(%r1)
        li      %r27, 0
        addi    %r26, %r30, 0x24
        b       sub21_lock_walls + 0x1390
        at      0x8004617c
        lwz     %r3, 0(%r26)
        cmpw    %r3, %r28
        beq     sub21_lock_walls + 0x13cc
        at      0x80046188
        mr      %r4, %r28
        bl      mpLinesConnected
        at      0x80046190
        cmpwi   %r3, 0
        bne     sub21_lock_walls + 0x13cc
        at      0x80046198
        addi    %r26, %r26, 4
        addi    %r27, %r27, 1
        at      0x800461a0
        lwz     %r0, -21012(%r13)
        cmpw    %r27, %r0
        blt     sub21_lock_walls + 0x136c
        at      0x800461ac
        cmpwi   %r27, 9
        blt     sub21_lock_walls + 0x13b4
        at      0x800461b4
        addi    %r3, %r29, 0x38
        li      %r4, 345
        addi    %r5, %r29, 0x84
        bl      __assert
        at      0x800461c4
        slwi    %r0, %r27, 2
        add     %r3, %r30, %r0
        stw     %r28, 0x24(%r3)
        lwz     %r3, -21012(%r13)
        addi    %r0, %r3, 1
        stw     %r0, -21012(%r13)
        at      0x800461dc
        li      %r28, 1
        at      0x800461e0
        cmpwi   %r28, 0
        beq     sub21_lock_walls + 0x13e4
        at      0x800461e8
        lwz     %r0, 0x134(%r31)
        ori     %r0, %r0, 0x1
        stw     %r0, 0x134(%r31)
        at      0x800461f4
        mr      %r3, %r28
        lmw     %r26, 0x18(%r1)
        lwz     %r0, 0x64(%r1)
        lfd     %f31, 0x58(%r1)
        lfd     %f30, 0x50(%r1)
        lfd     %f29, 0x48(%r1)
        lfd     %f28, 0x40(%r1)
        lfd     %f27, 0x38(%r1)
        lfd     %f26, 0x30(%r1)
        addi    %r1, %r1, 0x60
        mtlr    %r0
        blr
        pad_to  0x80046224
mpColl_80046224_LeftWall:
        wall_pushout 1, 0, 0xD8, 0x68, 0x6C, 0x78, 0x84, 0x88, mpLeftWallGetTop, mpLeftWallGetBottom, mpLib_8004E398_LeftWall
        .align  2
k_half: .float  0.5
        pad_to  0x80046904
