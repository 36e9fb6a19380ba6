# The held-item point in world space at its guest address, written from its
# steps: the item part's joint, the offset copied to the frame and scaled by
# one reciprocal of the fighter's scale unless that is 1.0, the assert on a
# missing joint, then the joint's matrix applied; 1.0 in the small data.
        .globl  ftCo_800CDE94
        .text
        .set    ONE, -0x7F00
start:
ftCo_800CDE94:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r30, 40(%r1)
        mr      %r30, %r5
        lwz     %r6, 0x10C(%r3)
        lwz     %r5, 0x5E8(%r3)
        lwz     %r6, 8(%r6)
        lbz     %r0, 0x10(%r6)
        slwi    %r0, %r0, 4
        lwzx    %r31, %r5, %r0
        lwz     %r5, 0(%r4)
        stw     %r5, 24(%r1)
        lwz     %r5, 4(%r4)
        stw     %r5, 28(%r1)
        lwz     %r5, 8(%r4)
        stw     %r5, 32(%r1)
        lfs     %f1, 0x38(%r3)
        lfs     %f0, ONE(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     joint
        fdivs   %f2, %f0, %f1
        lfs     %f0, 24(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 24(%r1)
        lfs     %f0, 28(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 28(%r1)
        lfs     %f0, 32(%r1)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 32(%r1)
joint:
        cmplwi  %r31, 0
        bne     matrix
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3CC0
        li      %r4, 1144
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3CC8
        bl      __assert
matrix:
        mr      %r3, %r31
        bl      TUL_JObjSetupMatrix
        addi    %r3, %r31, 0x44
        addi    %r4, %r1, 24
        mr      %r5, %r30
        bl      PSMTXMultVec
        lwz     %r0, 52(%r1)
        lmw     %r30, 40(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
