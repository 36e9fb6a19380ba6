# The red shell's resting and released collision steps written from their
# steps at their guest addresses, for the lockstep test of the spin they run
# on the ground: the child joint's Y rotation turned by the spin rate times
# the speed's absolute value, and the joint marked by its flags. Singles in
# the operand order of the steps; 0.0 in a table behind the code.
        .set    BASE, 0x8028D6CC
        .set    ENTER_REST, 0x8028D62C
        .set    ENTER_FALL, 0x8028D7F0

        .include "item_kind_guest.inc"

        .macro  address reg, value
        lis     \reg, \value@ha
        addi    \reg, \reg, \value@l
        .endm

# The spin of the shell whose GObj is in r30 and item record in r31.
        .macro  spin
        mr      %r3, %r30
        bl      it_80276CB8
        lwz     %r29, 0x28(%r30)
        cmplwi  %r29, 0
        beq     1f
        lwz     %r29, 0x10(%r29)
1:      lwz     %r4, 0xC4(%r31)
        lwz     %r4, 4(%r4)
        lfs     %f31, 0x38(%r4)
        lfs     %f1, 0x40(%r31)
        const   %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bge     2f
        fneg    %f1, %f1
2:      cmplwi  %r29, 0
        bne     3f
        address %r3, 0x804D5280
        li      %r4, 1041
        address %r5, 0x804D5288
        bl      __assert
3:      lfs     %f0, 0x20(%r29)
        fmuls   %f1, %f31, %f1
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x20(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r4, %r0, 0x0200
        bne     5f
        andis.  %r4, %r0, 0x0080
        bne     4f
        andi.   %r4, %r0, 0x40
        bne     5f
4:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
5:
        .endm

        .text
        .globl  itRshell_UnkMotion0_Coll
itRshell_UnkMotion0_Coll:
        prologue 48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        address %r4, ENTER_FALL
        bl      it_8026D62C
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 0
        bne     9f
        spin
9:      li      %r3, 0
        epilogue 48

        at      0x8028E414
        .globl  itRshell_UnkMotion7_Coll
itRshell_UnkMotion7_Coll:
        prologue 56
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        address %r4, ENTER_REST
        address %r5, ENTER_FALL
        bl      it_8026E8C4
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 0
        bne     9f
        spin
9:      li      %r3, 0
        epilogue 56

ZERO:           .float  0.0
