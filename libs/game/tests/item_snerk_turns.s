# The Snerk's fall turn (state 2 physics) and knock-away spin (state 4
# physics) written from their steps at their guest addresses, for the
# lockstep test of the single steps of the quarter turn with its strict
# comparisons and the spin's wrap at a full turn compared and corrected in
# double precision, with the joint access sequences and their dirty marks.
        .set    BASE, 0x802E1D2C

        .include "item_kind_guest.inc"

# Marks the joint in r30 dirty unless it is null, has 0x02000000, or is
# already dirty (0x40 set, 0x00800000 clear).
        .macro  mark_dirty
        cmpwi   %r30, 0
        beq     98f
        lwz     %r0, 0x14(%r30)
        andis.  %r4, %r0, 0x0200
        bne     98f
        andi.   %r4, %r0, 0x40
        beq     97f
        andis.  %r4, %r0, 0x0080
        beq     98f
97:     mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
98:
        .endm

        .macro  assert_null line
        cmpwi   %r30, 0
        bne     96f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5698
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x56A0
        bl      __assert
96:
        .endm

# One rotation component at \slot(r1) plus the spin at \spin(r31), wrapped
# at a full turn in double (f3 the turn, f4 its negation).
        .macro  spin slot, spin
        lfs     %f1, \slot(%r1)
        lfs     %f2, \spin(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, \slot(%r1)
        lfs     %f1, \slot(%r1)
        fcmpo   %cr0, %f1, %f3
        ble     1f
        fsub    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, \slot(%r1)
        b       2f
1:      fcmpo   %cr0, %f1, %f4
        bge     2f
        fadd    %f1, %f1, %f3
        frsp    %f1, %f1
        stfs    %f1, \slot(%r1)
2:
        .endm

        .macro  gravity
        lwz     %r4, 0xCC(%r31)
        lfs     %f0, 0x44(%r31)
        lfs     %f1, 0x10(%r4)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x44(%r31)
        .endm

        .text
        at      0x802E1D2C
        .globl  itSnerk_UnkMotion2_Phys
itSnerk_UnkMotion2_Phys:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        gravity
        assert_null 715
        lfs     %f1, 0x1C(%r30)
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfs     %f2, K_QUARTER(%r12)
        lfs     %f3, K_STEP(%r12)
        fsubs   %f4, %f2, %f1
        fcmpo   %cr0, %f4, %f3
        ble     1f
        fadds   %f1, %f1, %f3
        b       3f
1:      lfs     %f5, K_MINUS_STEP(%r12)
        fcmpo   %cr0, %f4, %f5
        bge     2f
        fsubs   %f1, %f1, %f3
        b       3f
2:      fmr     %f1, %f2
3:      assert_null 639
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0002
        beq     4f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x5698
        li      %r4, 640
        lis     %r5, 0x803F
        addi    %r5, %r5, -0x7670
        bl      __assert
4:      stfs    %f1, 0x1C(%r30)
        mark_dirty
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        at      0x802E1F34
        .globl  itSnerk_UnkMotion4_Phys
itSnerk_UnkMotion4_Phys:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        gravity
        assert_null 699
        .irp    o, 0, 4, 8, 12
        lwz     %r0, 0x1C+\o(%r30)
        stw     %r0, 0x14+\o(%r1)
        .endr
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        lfd     %f3, K_TURN(%r12)
        fneg    %f4, %f3
        spin    0x18, 0xDF8
        spin    0x1C, 0xDFC
        assert_null 618
        .irp    o, 0, 4, 8, 12
        lwz     %r0, 0x14+\o(%r1)
        stw     %r0, 0x1C+\o(%r30)
        .endr
        mark_dirty
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .balign 4
TABLE:
        .set    K_TURN, 0
        .set    K_QUARTER, 8
        .set    K_STEP, 12
        .set    K_MINUS_STEP, 16
        .double 6.283185307179586
        .long   0x3FC90FDB
        .long   0x3D0EFA35
        .long   0xBD0EFA35
