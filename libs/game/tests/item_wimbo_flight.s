# The Wimbo's flight physics and flight collision written from their steps
# at their guest addresses, for the lockstep test of the three modes' timers
# and accelerations, the patrol's truncated phase from the half and the full
# width, the turn point, the wall and landing branches and the integer
# products converted through the stack. Their constants sit in a table after
# the code.
        .set    BASE, 0x802E09BC

        .include "item_kind_guest.inc"

        .macro  to_single reg
        xoris   %r0, \reg, 0x8000
        stw     %r0, 20(%r1)
        lis     %r0, 0x4330
        stw     %r0, 16(%r1)
        lfd     %f0, 16(%r1)
        lfd     %f6, K_BIAS(%r12)
        fsubs   %f0, %f0, %f6
        .endm

        .macro  half dst, src
        srawi   \dst, \src, 1
        addze   \dst, \dst
        .endm

        .macro  table
        lis     %r12, TABLE@ha
        addi    %r12, %r12, TABLE@l
        .endm

        .macro  enter size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        stw     %r28, \size-16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0xC4(%r31)
        lwz     %r29, 4(%r29)
        .endm

        .macro  leave size
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        lwz     %r28, \size-16(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .text
        at      0x802E09BC
        .globl  itWimbo_UnkMotion3_Phys
itWimbo_UnkMotion3_Phys:
        enter   56
        li      %r4, 2
        bl      it_802750E8
        cmpwi   %r3, 0
        beq     1f
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 2
        bne     1f
        mr      %r3, %r30
        bl      it_802E0D9C
1:      table
        lwz     %r0, 0xE14(%r31)
        cmpwi   %r0, 2
        beq     20f
        cmpwi   %r0, 1
        beq     10f
        cmpwi   %r0, 0
        bne     90f
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0xE04(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x44(%r31)
        b       90f
        # Hovering: the swing on the phase timer.
20:     addi    %r6, %r31, 0xDF4
        addi    %r7, %r29, 0x24
        b       30f
        # Patrol: horizontal, then the swing on the bob timer.
10:     lwz     %r3, 0xDF4(%r31)
        cmpwi   %r3, 0
        beq     11f
        lfs     %f1, 0x40(%r31)
        lfs     %f2, 0xE00(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x40(%r31)
        lwz     %r3, 0xDF4(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0xDF4(%r31)
        lwz     %r0, 0xDFC(%r31)
        cmpw    %r0, %r3
        bne     12f
        mr      %r3, %r30
        bl      it_802E0D9C
        table
        b       12f
11:     lfs     %f1, 0x14(%r29)
        lfs     %f2, K_TWO(%r12)
        fdivs   %f1, %f1, %f2
        lwz     %r5, 0(%r29)
        lfs     %f3, 4(%r5)
        fdivs   %f1, %f1, %f3
        fctiwz  %f1, %f1
        stfd    %f1, 8(%r1)
        lwz     %r3, 12(%r1)
        stw     %r3, 0xDF4(%r31)
        lfs     %f1, 0xE00(%r31)
        lfs     %f2, K_MINUS_ONE(%r12)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0xE00(%r31)
12:     addi    %r6, %r31, 0xDF8
        addi    %r7, %r29, 0x1C
        # The vertical swing: r6 its timer, r7 the frames of a whole swing.
30:     lwz     %r3, 0(%r6)
        cmpwi   %r3, 0
        beq     31f
        lfs     %f1, 0x44(%r31)
        lfs     %f2, 0xE04(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x44(%r31)
        lwz     %r3, 0(%r6)
        addi    %r3, %r3, -1
        stw     %r3, 0(%r6)
        b       90f
31:     lwz     %r3, 0(%r7)
        half    %r3, %r3
        stw     %r3, 0(%r6)
        lfs     %f1, 0xE04(%r31)
        lfs     %f2, K_MINUS_ONE(%r12)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0xE04(%r31)
90:     leave   56

        at      0x802E0B78
        .globl  itWimbo_UnkMotion3_Coll
itWimbo_UnkMotion3_Coll:
        enter   48
        bl      it_8026DA08
        mr      %r28, %r3
        mr      %r3, %r30
        bl      it_80276308
        table
        cmpwi   %r3, 0
        beq     10f
        lwz     %r0, 0xE14(%r31)
        cmpwi   %r0, 1
        bne     6f
        lfs     %f1, 0x2C(%r31)
        fneg    %f1, %f1
        lwz     %r5, 0(%r29)
        lfs     %f2, 4(%r5)
        fmuls   %f0, %f1, %f2
        stfs    %f0, 0x40(%r31)
        lfs     %f3, 0x14(%r29)
        fdivs   %f0, %f3, %f2
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r3, 12(%r1)
        stw     %r3, 0xDF4(%r31)
        half    %r4, %r3
        stw     %r4, 0xDFC(%r31)
        mullw   %r4, %r3, %r3
        to_single %r4
        lfs     %f5, K_TWO(%r12)
        fmuls   %f7, %f5, %f3
        fdivs   %f7, %f7, %f0
        lfs     %f1, 0x2C(%r31)
        fmuls   %f7, %f1, %f7
        stfs    %f7, 0xE00(%r31)
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 2
        bne     10f
        mr      %r3, %r30
        bl      it_802E0D9C
        b       9f
6:      cmpwi   %r0, 0
        bne     10f
        lwz     %r0, 0x24(%r31)
        cmpwi   %r0, 2
        bne     10f
        mr      %r3, %r30
        bl      it_802E0D9C
9:      table
10:     cmpwi   %r28, 0
        beq     90f
        lwz     %r0, 0xE14(%r31)
        cmpwi   %r0, 2
        bne     11f
        lwz     %r3, 0x24(%r29)
        stw     %r3, 0xDF4(%r31)
        lfs     %f1, 0x20(%r29)
        to_single %r3
        fdivs   %f2, %f1, %f0
        stfs    %f2, 0x44(%r31)
        lfs     %f5, K_TWO(%r12)
        fmuls   %f2, %f5, %f1
        mullw   %r4, %r3, %r3
        to_single %r4
        fdivs   %f2, %f2, %f0
        lfs     %f3, K_MINUS_ONE(%r12)
        fmuls   %f2, %f3, %f2
        stfs    %f2, 0xE04(%r31)
        b       90f
11:     cmpwi   %r0, 1
        bne     12f
        lfs     %f3, K_MINUS_ONE(%r12)
        lfs     %f1, 0x44(%r31)
        fmuls   %f1, %f1, %f3
        stfs    %f1, 0x44(%r31)
        lfs     %f1, 0xE04(%r31)
        fmuls   %f1, %f1, %f3
        stfs    %f1, 0xE04(%r31)
        b       90f
12:     cmpwi   %r0, 0
        bne     90f
        lfs     %f1, 0x2C(%r31)
        lwz     %r5, 0(%r29)
        lfs     %f2, 4(%r5)
        fmuls   %f1, %f1, %f2
        stfs    %f1, 0x40(%r31)
        lfs     %f1, 0x0C(%r29)
        lwz     %r3, 0x10(%r29)
        to_single %r3
        fdivs   %f1, %f1, %f0
        stfs    %f1, 0x44(%r31)
90:     li      %r3, 0
        leave   48

        .balign 4
TABLE:
        .set    K_BIAS, 0
        .set    K_TWO, 8
        .set    K_MINUS_ONE, 12
        .quad   0x4330000080000000
        .float  2.0
        .float  -1.0
