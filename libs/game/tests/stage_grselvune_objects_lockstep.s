# The Selvune main object's process, the side platform's spawn, the main
# object's render callback and the shadow check at their guest addresses,
# written from their steps; callees are host stand-ins. The constants 0.0,
# 1.0 and 45.0 lie in the small-data area at r2 - 0x2400.
        .globl  grSelvune_801CC0D4, grSelvune_801CCBDC, grSelvune_801CD220, grSelvune_801CD280
        .text
        .set    BASE, 0x801CC0D4
        .include "item_kind_guest.inc"
        .set    K_ZERO, -0x2400
        .set    K_ONE, -0x23FC
        .set    K_45, -0x23F8
start:

        .macro  mark_dirty reg
        lwz     %r0, 0x14(\reg)
        andis.  %r4, %r0, 0x0200
        bne     81f
        andis.  %r4, %r0, 0x0080
        bne     82f
        andi.   %r4, %r0, 0x40
        bne     81f
82:     mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
81:
        .endm

# jobj_set_translate(reg, vector at r1 + off)
        .macro  set_translate reg, off
        cmplwi  \reg, 0
        bne     91f
        lis     %r3, 0x804D45B8@ha
        addi    %r3, %r3, 0x804D45B8@l
        li      %r4, 916
        lis     %r5, 0x804D45C0@ha
        addi    %r5, %r5, 0x804D45C0@l
        bl      __assert
91:     lwz     %r3, \off(%r1)
        lwz     %r0, \off+4(%r1)
        stw     %r3, 0x38(\reg)
        stw     %r0, 0x3C(\reg)
        lwz     %r0, \off+8(%r1)
        stw     %r0, 0x40(\reg)
        mark_dirty \reg
        .endm

# one anchor: mirror its translation, hide the mirror below the surface
        .macro  mirror anchor, joint
        lwz     %r28, \anchor(%r30)
        cmplwi  %r28, 0
        beq     79f
        lwz     %r3, 0x38(%r28)
        lwz     %r0, 0x3C(%r28)
        stw     %r3, 0x30(%r1)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 0x40(%r28)
        stw     %r0, 0x38(%r1)
        lwz     %r27, \joint(%r29)
        set_translate %r27, 0x30
        lfs     %f0, 0x34(%r1)
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     77f
        mr      %r3, %r27
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        bne     79f
        mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        b       79f
77:     mr      %r3, %r27
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        beq     79f
        mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
79:
        .endm

        at      0x801CC0D4
grSelvune_801CC0D4:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stmw    %r27, 60(%r1)
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xCC(%r30)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r29, 0x2C(%r3)
        mirror  0xD0, 0xC4
        mirror  0xD4, 0xC8
1:      bl      lb_800115F4
        lwz     %r0, 84(%r1)
        mtlr    %r0
        lmw     %r27, 60(%r1)
        addi    %r1, %r1, 80
        blr

        at      0x801CCBDC
grSelvune_801CCBDC:
        stwu    %r1, -88(%r1)
        mflr    %r0
        stw     %r0, 92(%r1)
        stfd    %f31, 80(%r1)
        stmw    %r26, 56(%r1)
        mr      %r28, %r3
        mr      %r29, %r4
        mr      %r30, %r5
        fmr     %f31, %f1
        li      %r3, 4
        bl      grSelvune_801CBCE8
        mr      %r31, %r3
        cmplwi  %r3, 0
        beq     1f
        lwz     %r27, 0x2C(%r3)
        cmplwi  %r27, 0
        beq     1f
        lwz     %r26, 0x28(%r3)
        cmplwi  %r26, 0
        bne     2f
1:      lis     %r3, 0x803E0EFC@ha
        addi    %r3, %r3, 0x803E0EFC@l
        lis     %r4, 0x803E0EB4@ha
        addi    %r4, %r4, 0x803E0EB4@l
        li      %r5, 892
        crclr   6
        bl      OSReport
3:      b       3b
2:      lwz     %r3, 0(%r28)
        lwz     %r0, 4(%r28)
        stw     %r3, 0x2C(%r1)
        stw     %r0, 0x30(%r1)
        lwz     %r0, 8(%r28)
        stw     %r0, 0x34(%r1)
        set_translate %r26, 0x2C
        stfs    %f31, 0xD4(%r27)
        stfs    %f31, 0xD0(%r27)
        sth     %r29, 0xC8(%r27)
        stw     %r30, 0xCC(%r27)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f31, %f0
        bge     4f
        li      %r0, 3
        sth     %r0, 0xC4(%r27)
        b       5f
4:      li      %r0, 0
        sth     %r0, 0xC4(%r27)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        bl      grAnime_801C7FF8
5:      mr      %r3, %r31
        li      %r4, 2
        bl      Ground_801C3FA4
        cmplwi  %r3, 0
        beq     6f
        li      %r4, 0
        addi    %r5, %r1, 0x20
        bl      lb_8000B1CC
        bl      Ground_801C0498
        lfs     %f0, 0x24(%r1)
        lfs     %f2, 0x30(%r1)
        fsubs   %f0, %f0, %f2
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0xD8(%r27)
        b       7f
6:      lfs     %f0, K_45(%r2)
        stfs    %f0, 0xD8(%r27)
7:      mr      %r3, %r31
        bl      grSelvune_801CC358
        mr      %r3, %r31
        lwz     %r0, 92(%r1)
        mtlr    %r0
        lfd     %f31, 80(%r1)
        lmw     %r26, 56(%r1)
        addi    %r1, %r1, 88
        blr

        at      0x801CD220
grSelvune_801CD220:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r5, 0x2C(%r3)
        lwz     %r3, 0xC8(%r5)
        lwz     %r3, 0x2C(%r3)
        lwz     %r4, 0xC4(%r5)
        addi    %r4, %r4, 0x74
        bl      PSMTXCopy
        mr      %r3, %r31
        mr      %r4, %r30
        bl      grDisplay_801C5DB0
        lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        blr

        at      0x801CD280
grSelvune_801CD280:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        mr      %r3, %r5
        li      %r4, 0
        addi    %r5, %r1, 0x14
        bl      lb_8000B1CC
        lfs     %f1, 4(%r31)
        lfs     %f0, 0x18(%r1)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 0
        ble     1f
        li      %r3, 1
1:      lwz     %r0, 44(%r1)
        mtlr    %r0
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        blr
        at      0x801CD2D4
