# The hit-capsule unit's debug drawers of shapes bound to joints, written
# from their steps so that their calls stand inside each function's own
# guest code in their order. Placed by sub15_collision.ld.

        .include "sub15_collision_steps.inc"

# r3 = BoneSphere, r4 = pass code -> r3 = 1 drawn, 0 not. Frame 72: the
# two copies of the centre at +0x08 and +0x14, the saves at +0x3C.
        .section .text.lbColl_8000A460, "ax"
        .globl  lbColl_8000A460
lbColl_8000A460:
        enter   72
        stmw    %r29, 0x3C(%r1)
        mr      %r31, %r3
        colour  %r29, 0x804D36E0
        pass_test %r29, 9f
        lwz     %r3, 0x10(%r31)
        bl      TUL_JObjSetupMatrix
        lwz     %r30, 0x10(%r31)
        joint_matrix %r30
        load12  %f2, %r9, %r31, 0
        store12 %f2, %r9, %r1, 0x08
        load12  %f3, %r10, %r31, 0
        store12 %f3, %r10, %r1, 0x14
        lfs     %f1, 0x0C(%r31)
        addi    %r3, %r30, 0x44
        mr      %r6, %r29
        colour  %r7, 0x804D36E4
        by_value 72, %r4, %r5, lbColl_800096B4
        li      %r3, 1
        b       8f
9:      li      %r3, 0
8:      lmw     %r29, 0x3C(%r1)
        leave   72
