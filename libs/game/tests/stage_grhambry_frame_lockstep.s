# The hambry stage's set-up, map-object creation, backdrop on-init and the
# backdrop's render callback at their guest addresses, written from their
# steps; callees are host stand-ins. The constants 0.99, 0.2, 0.4 and 0.7
# lie in the small-data area at r2 - 0x2400.
        .globl  grHambry_801F2D10, grHambry_801F2DD0, grHambry_801F2F34, fn_801F3F74
        .text
        .set    BASE, 0x801F2D10
        .set    SDA, 0x804DB6A0
        .include "item_kind_guest.inc"
        .set    K_099, -0x2400
        .set    K_02, -0x23FC
        .set    K_04, -0x23F8
        .set    K_07, -0x23F4
start:

        at      0x801F2D10
grHambry_801F2D10:
        stwu    %r1, -16(%r1)
        mflr    %r0
        stw     %r0, 20(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, yakumono_param-SDA(%r13)
        lis     %r3, 0x8049E754@ha
        addi    %r3, %r3, 0x8049E754@l
        lbz     %r0, 0(%r3)
        li      %r4, 0
        rlwimi  %r0, %r4, 3, 28, 28
        stb     %r0, 0(%r3)
        lbz     %r0, 0(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 2, 29, 29
        stb     %r0, 0(%r3)
        .irp    n, 0, 4, 6, 2, 1, 3, 5
        li      %r3, \n
        bl      grHambry_801F2DD0
        .endr
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lwz     %r0, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 16
        blr

        at      0x801F2DD0
grHambry_801F2DD0:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r28, 16(%r1)
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     1f
        lis     %r3, 0x803E3DC8@ha
        addi    %r3, %r3, 0x803E3DC8@l
        lis     %r4, 0x803E3DEC@ha
        addi    %r4, %r4, 0x803E3DEC@l
        li      %r5, 215
        mr      %r6, %r31
        crclr   6
        bl      OSReport
        li      %r3, 0
        b       9f
1:      lwz     %r29, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 0x08(%r29)
        stw     %r0, 0x0C(%r29)
        mr      %r3, %r30
        lis     %r4, grDisplay_801C5DB0@ha
        addi    %r4, %r4, grDisplay_801C5DB0@l
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r31, 20
        lis     %r3, 0x803E3CFC@ha
        addi    %r3, %r3, 0x803E3CFC@l
        add     %r28, %r3, %r0
        lwz     %r0, 0x0C(%r28)
        cmplwi  %r0, 0
        beq     2f
        stw     %r0, 0x1C(%r29)
2:      lwz     %r12, 0x00(%r28)
        cmplwi  %r12, 0
        beq     3f
        mtctr   %r12
        mr      %r3, %r30
        bctrl
3:      lwz     %r4, 0x08(%r28)
        cmplwi  %r4, 0
        beq     4f
        mr      %r3, %r30
        li      %r5, 4
        bl      TUL_GObj_SetupProc
4:      mr      %r3, %r30
9:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lmw     %r28, 16(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x801F2F34
grHambry_801F2F34:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stmw    %r23, 12(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r31
        li      %r4, 8
        bl      Ground_801C3FA4
        mr      %r28, %r3
        mr      %r3, %r31
        li      %r4, 9
        bl      Ground_801C3FA4
        mr      %r27, %r3
        mr      %r3, %r31
        li      %r4, 5
        bl      Ground_801C3FA4
        mr      %r26, %r3
        mr      %r3, %r31
        li      %r4, 6
        bl      Ground_801C3FA4
        mr      %r25, %r3
        mr      %r3, %r31
        li      %r4, 4
        bl      Ground_801C3FA4
        mr      %r24, %r3
        mr      %r3, %r31
        li      %r4, 7
        bl      Ground_801C3FA4
        mr      %r4, %r24
        mr      %r5, %r25
        mr      %r6, %r26
        mr      %r7, %r27
        mr      %r8, %r28
        bl      Ground_801C4E70
        lis     %r3, fn_801F3F74@ha
        addi    %r0, %r3, fn_801F3F74@l
        stw     %r0, 0x1C(%r31)
        mr      %r3, %r31
        li      %r4, 2
        bl      Ground_801C3FA4
        stw     %r3, 0xC4(%r30)
        mr      %r3, %r31
        li      %r4, 3
        bl      Ground_801C3FA4
        stw     %r3, 0xC8(%r30)
        li      %r3, 4
        bl      Ground_GetMapGObj
        li      %r0, 0
        cmplwi  %r3, 0
        beq     1f
        lwz     %r0, 0x28(%r3)
1:      stw     %r0, 0xCC(%r30)
        li      %r3, 0
        mr      %r4, %r31
        lis     %r5, 0x801F30A0@ha
        addi    %r5, %r5, 0x801F30A0@l
        bl      mpJointSetCb1
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x10(%r30)
        lbz     %r0, 0x11(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 5, 24, 26
        stb     %r0, 0x11(%r30)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        lmw     %r23, 12(%r1)
        addi    %r1, %r1, 48
        blr

        .macro  turn off, factor
        lwz     %r28, \off(%r29)
        cmplwi  %r28, 0
        beq     79f
        lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0002
        beq     71f
        lis     %r3, 0x804D46E8@ha
        addi    %r3, %r3, 0x804D46E8@l
        li      %r4, 661
        lis     %r5, 0x803E3E34@ha
        addi    %r5, %r5, 0x803E3E34@l
        bl      __assert
71:     lfs     %f0, \factor(%r2)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x20(%r28)
        lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0200
        bne     79f
        lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 0x0080
        bne     72f
        lwz     %r0, 0x14(%r28)
        andi.   %r0, %r0, 0x40
        bne     79f
72:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
79:
        .endm

        at      0x801F3F74
fn_801F3F74:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stfd    %f31, 56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        cmpwi   %r30, 1
        bne     9f
        lwz     %r29, 0x2C(%r31)
        bl      TUL_CObjGetCurrent
        addi    %r4, %r1, 0x0C
        bl      TUL_CObjGetEyeVector
        lfs     %f0, 0x10(%r1)
        fabs    %f0, %f0
        lfs     %f1, K_099(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     9f
        lfs     %f1, 0x0C(%r1)
        lfs     %f2, 0x14(%r1)
        bl      atan2f
        fmr     %f31, %f1
        turn    0xC4, K_02
        turn    0xC8, K_04
        turn    0xCC, K_07
9:      mr      %r3, %r31
        mr      %r4, %r30
        bl      grDisplay_801C5DB0
        lwz     %r0, 68(%r1)
        mtlr    %r0
        lfd     %f31, 56(%r1)
        lmw     %r28, 40(%r1)
        addi    %r1, %r1, 64
        blr
        at      0x801F41E0
