# The rules menu's value transition of rows 0, 2 and 4 as guest code at its
# guest address, written from its steps: the joint's frame, the first range
# of the lowered or raised tables (lowered first, k upward) holding it with
# both bounds inclusive, the last raised range when none does, then one step
# of that range.

        .set    LOWERED, 0x803EC770
        .set    RAISED, 0x803EC734

        .globl  mn_80230198

mn_80230198:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        clrlwi  %r5, %r5, 24
        cmplwi  %r5, 0
        beq     1f
        cmplwi  %r5, 2
        beq     1f
        cmplwi  %r5, 4
        bne     9f
1:      mr      %r31, %r4
        mr      %r3, %r4
        bl      mn_8022F298
        lis     %r30, LOWERED@ha
        addi    %r30, %r30, LOWERED@l
        lis     %r29, RAISED@ha
        addi    %r29, %r29, RAISED@l
        li      %r5, 0
2:      lfs     %f0, 0(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     3f
        lfs     %f0, 4(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     3f
        mr      %r4, %r30
        b       8f
3:      lfs     %f0, 0(%r29)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     4f
        lfs     %f0, 4(%r29)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     4f
        mr      %r4, %r29
        b       8f
4:      addi    %r5, %r5, 1
        addi    %r30, %r30, 12
        addi    %r29, %r29, 12
        cmplwi  %r5, 5
        blt     2b
        lis     %r4, (RAISED + 48)@ha
        addi    %r4, %r4, (RAISED + 48)@l
8:      mr      %r3, %r31
        bl      mn_8022ED6C
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
