# The hit-capsule unit's contact normal of an attack capsule with a joint
# sphere, written from its steps so that its calls stand inside its own
# guest code in their order. Placed by sub15_collision.ld.

        .include "sub15_collision_steps.inc"

# r3 = HitCapsule, r4 = JointSphere, r5 = extra matrix or 0, r6 = normal
# out, r7 = angle out, f1 = scale. Frame 0x88: the product at +0x2C, the
# contact point at +0x5C; the saves above them.
        .section .text.lbColl_80007DD8, "ax"
        .globl  lbColl_80007DD8
lbColl_80007DD8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x88(%r1)
        stfd    %f31, 0x68(%r1)
        stmw    %r26, 0x70(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr.     %r29, %r5
        mr      %r30, %r6
        mr      %r31, %r7
        fmr     %f31, %f1
        beq     2f
        lwz     %r26, 0(%r28)
        joint_matrix %r26
        mr      %r3, %r29
        addi    %r4, %r26, 0x44
        addi    %r5, %r1, 0x2C
        bl      PSMTXConcat
# The capsule's radius: as stored when no_scale is set, else times the scale.
2:      lbz     %r0, 0x43(%r27)
        lfs     %f0, 0x1C(%r27)
        andi.   %r0, %r0, 0x40
        bne     3f
        fmuls   %f0, %f0, %f31
3:      fmr     %f31, %f0
        cmplwi  %r29, 0
        addi    %r4, %r1, 0x2C
        bne     4f
        lwz     %r26, 0(%r28)
        joint_matrix %r26
        addi    %r4, %r26, 0x44
4:      addi    %r3, %r28, 0x08
        addi    %r5, %r27, 0x58
        addi    %r6, %r27, 0x4C
        addi    %r7, %r1, 0x5C
        mr      %r8, %r30
        mr      %r9, %r31
        lfs     %f1, 0x20(%r28)
        fmr     %f2, %f31
        bl      lbColl_800077A0
        lfd     %f31, 0x68(%r1)
        lmw     %r26, 0x70(%r1)
        lwz     %r0, 0x8C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x88
        blr
