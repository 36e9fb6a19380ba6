# The needle bundle's display and per-frame callback written from their
# steps at their guest addresses, for the lockstep test.
        .set    BASE, 0x802B18B0

        .include "item_kind_guest.inc"

        .text
        .globl  it_802B18B0
it_802B18B0:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stmw    %r27, 20(%r1)
        lwz     %r4, 0x28(%r3)
        lwz     %r31, 0x2C(%r3)
        li      %r30, 0
        cmpwi   %r4, 0
        beq     1f
        lwz     %r30, 0x10(%r4)         # C
1:      li      %r29, 0
        cmpwi   %r30, 0
        beq     2f
        lwz     %r29, 0x10(%r30)        # N
2:      lwz     %r3, 0xDD4(%r31)
        cmpwi   %r3, 0
        beq     9f
        lwz     %r0, 0x518(%r31)
        cmpw    %r0, %r3
        bne     9f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 153
        bne     3f
        bl      ftPv_SpecialNVm_80106020
        b       4f
3:      bl      ftVm_SpecialS_80111FA0
4:      mr      %r28, %r3               # count
        li      %r27, 0
5:      mr      %r3, %r29
        li      %r4, 0x10
        cmpw    %r27, %r28
        bge     6f
        bl      TUL_JObjClearFlagsAll
        b       7f
6:      bl      TUL_JObjSetFlagsAll
7:      cmpwi   %r29, 0
        beq     8f
        lwz     %r29, 8(%r29)
8:      addi    %r27, %r27, 1
        cmpwi   %r27, 6
        blt     5b
9:      lmw     %r27, 20(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        at      0x802B1AD4
        .globl  itVimmelneedleheld_UnkMotion0_Anim
itVimmelneedleheld_UnkMotion0_Anim:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stmw    %r28, 48(%r1)
        mr      %r28, %r3
        lwz     %r4, 0x28(%r3)
        lwz     %r31, 0x2C(%r3)
        li      %r30, 0
        cmpwi   %r4, 0
        beq     1f
        lwz     %r30, 0x10(%r4)         # C
1:      lwz     %r29, 0xDD4(%r31)       # O
        li      %r3, 1
        cmpwi   %r29, 0
        beq     9f
        lwz     %r0, 0x518(%r31)
        li      %r3, 0
        cmpw    %r0, %r29
        bne     9f
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 153
        bne     2f
        mr      %r3, %r29
        bl      ftPv_SpecialNVm_80105FF0
        cmpwi   %r3, 1
        beq     9f
        b       3f
2:      cmpwi   %r0, 80
        bne     3f
        mr      %r3, %r29
        bl      ftVm_SpecialS_80111F70
        cmpwi   %r3, 1
        beq     9f
3:      mr      %r3, %r28
        bl      it_802B18B0
        mr      %r3, %r29
        bl      ftLib_GetModelScale
        stfs    %f1, 40(%r1)
        stfs    %f1, 36(%r1)
        stfs    %f1, 32(%r1)
        cmpwi   %r30, 0
        bne     4f
        lis     %r3, 0x804D
        ori     %r3, %r3, 0x5468
        li      %r4, 760
        lis     %r5, 0x804D
        ori     %r5, %r5, 0x5470
        bl      __assert
4:      lwz     %r0, 32(%r1)
        stw     %r0, 0x2C(%r30)
        lwz     %r0, 36(%r1)
        stw     %r0, 0x30(%r30)
        lwz     %r0, 40(%r1)
        stw     %r0, 0x34(%r30)
        lwz     %r0, 0x14(%r30)
        andis.  %r3, %r0, 0x0200
        bne     8f
        andis.  %r3, %r0, 0x0080
        bne     5f
        andi.   %r3, %r0, 0x40
        bne     8f
5:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
8:      li      %r3, 0
9:      lmw     %r28, 48(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
