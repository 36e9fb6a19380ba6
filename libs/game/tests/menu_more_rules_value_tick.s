# The additional-rules menu's value animation of one row as guest code at its
# guest address, written from its steps: rows 1 to 4 only; the first of six
# value ranges that holds the joint's frame (ordered compares, so a NaN is in
# none), the third value range when none does; then the range stepper.

        .set    RANGES, 0x803ED270

        .globl  mn_80232660

mn_80232660:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r4
        clrlwi  %r0, %r5, 24
        cmplwi  %r0, 1
        blt     9f
        cmplwi  %r0, 4
        bgt     9f
        mr      %r3, %r31
        bl      mn_8022F298
# Goes on to 8f with r4 = the range when the frame lies in it.
        .macro  holds offset
        lis     %r4, (RANGES + \offset)@ha
        addi    %r4, %r4, (RANGES + \offset)@l
        lfs     %f0, 0(%r4)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        lfs     %f0, 4(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     8f
1:
        .endm
        holds   36
        holds   0
        holds   48
        holds   12
        holds   60
        lis     %r4, (RANGES + 24)@ha
        addi    %r4, %r4, (RANGES + 24)@l
8:      mr      %r3, %r31
        bl      mn_8022ED6C
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
