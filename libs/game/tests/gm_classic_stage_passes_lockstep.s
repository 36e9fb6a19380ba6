# The classic run's six passes over the stage table at their guest address,
# written from the steps: four pool passes by the stage flags, the fixed
# records by variant, and the first stage with the fixed entry bit.
        .globl  gmClassic_801B2D54
        .text
        .set    BASE, 0x801B2D54
        .include "sub24d_guest.inc"

        # one pool pass: stages whose flags masked by \mask equal \value
        .macro  pool_pass mask, value, pool, order
        mr      %r30, %r31
1:      lbz     %r0, 0(%r30)
        cmplwi  %r0, 13
        beq     3f
        lbz     %r0, 1(%r30)
        andi.   %r0, %r0, \mask
        cmplwi  %r0, \value
        bne     2f
        lis     %r3, \pool\()@ha
        addi    %r3, %r3, \pool\()@l
        lis     %r4, \order\()@ha
        addi    %r4, %r4, \order\()@l
        mr      %r5, %r31
        bl      gmClassic_801B2BA4
        cmplwi  %r3, 0
        bne     4f
5:      b       5b
4:      stw     %r3, 12(%r30)
2:      addi    %r30, %r30, 16
        b       1b
3:
        .endm

start:
gmClassic_801B2D54:
        enter   32
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        mr      %r31, %r3
        pool_pass 0x08, 0x08, 0x803DE178, 0x80490900
        pool_pass 0x22, 0x02, 0x803DE134, 0x804908F4
        pool_pass 0x30, 0x10, 0x803DE080, 0x804908D4
        pool_pass 0xFB, 0x00, 0x803DDF94, 0x804908AC
        mr      %r30, %r31
1:      lbz     %r0, 0(%r30)
        cmplwi  %r0, 13
        beq     3f
        lbz     %r0, 1(%r30)
        cmplwi  %r0, 0x80
        bne     2f
        lis     %r3, 0x804D
        lbz     %r0, 2(%r30)
        cmplwi  %r0, 3
        bne     11f
        addi    %r0, %r3, 0x4328
        stw     %r0, 12(%r30)
        b       2f
11:     cmplwi  %r0, 2
        bne     12f
        addi    %r0, %r3, 0x4320
        stw     %r0, 12(%r30)
        b       2f
12:     cmplwi  %r0, 1
        bne     2f
        addi    %r0, %r3, 0x4318
        stw     %r0, 12(%r30)
2:      addi    %r30, %r30, 16
        b       1b
3:      mr      %r30, %r31
1:      lbz     %r0, 0(%r30)
        cmplwi  %r0, 13
        beq     3f
        lbz     %r0, 1(%r30)
        andi.   %r0, %r0, 0x20
        beq     2f
        lis     %r3, 0x803DDF88@ha
        addi    %r3, %r3, 0x803DDF88@l
        stw     %r3, 12(%r30)
        b       3f
2:      addi    %r30, %r30, 16
        b       1b
3:      mr      %r3, %r30
        lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        leave   32
        pad_to  0x801B2F78
