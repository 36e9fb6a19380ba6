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
        drawn_or_not
        lmw     %r29, 0x3C(%r1)
        leave   72

# The drawers of body capsules and joint spheres keep, in their frames of
# \frame bytes, the locals of the drawing under a matrix (+0x08 to +0x67),
# the saves at +0x68 (r26-r31) and, past the product, f30 and f31 at
# \frame-16. r31 = record, r30 = F or 0, r29 = colour, f30 = depth.
        .macro  joint_shape_enter frame
        enter   \frame
        stmw    %r26, 0x68(%r1)
        stfd    %f30, \frame-16(%r1)
        stfd    %f31, \frame-8(%r1)
        mr      %r31, %r3
        fmr     %f30, %f1
        .endm

        .macro  joint_shape_leave frame
        drawn_or_not
        lfd     %f30, \frame-16(%r1)
        lfd     %f31, \frame-8(%r1)
        lmw     %r26, 0x68(%r1)
        leave   \frame
        .endm

# When F is given: the joint at +\bone made current, then F x its matrix
# into r1+\product.
        .macro  extra_product bone, product
        cmplwi  %r30, 0
        beq     2f
        lwz     %r27, \bone(%r31)
        joint_matrix %r27
        mr      %r3, %r30
        addi    %r4, %r27, 0x44
        addi    %r5, %r1, \product
        bl      PSMTXConcat
2:
        .endm

# The drawing matrix into r28: the product when F is given, else the
# joint at +\bone made current and its own matrix.
        .macro  drawing_matrix bone, product
        cmplwi  %r30, 0
        addi    %r28, %r1, \product
        bne     3f
        lwz     %r27, \bone(%r31)
        joint_matrix %r27
        addi    %r28, %r27, 0x44
3:
        .endm

# The capsule from r1+\a to r1+\b drawn under the matrix in r28 (colour
# r29, ambient \ambient, radius f31): both points taken into its space,
# their copies at +0x50 and +0x5C, and those passed by value.
        .macro  under_matrix frame, a, b, ambient
        mr      %r3, %r28
        addi    %r4, %r1, 0x20
        bl      TUL_MtxInverse
        addi    %r3, %r1, 0x20
        addi    %r4, %r1, \a
        addi    %r5, %r1, 0x08
        bl      PSMTXMultVec
        addi    %r3, %r1, 0x20
        addi    %r4, %r1, \b
        addi    %r5, %r1, 0x14
        bl      PSMTXMultVec
        load12  %f2, %r9, %r1, 0x08
        store12 %f2, %r9, %r1, 0x50
        load12  %f3, %r10, %r1, 0x14
        store12 %f3, %r10, %r1, 0x5C
        mr      %r3, %r28
        mr      %r6, %r29
        mr      %r7, \ambient
        fmr     %f1, %f31
        by_value \frame, %r4, %r5, lbColl_800096B4
        .endm

# To \skip when bit 0x80 of the byte at r31+\at says the cache is current.
        .macro  skip_if_current at, skip
        lbz     %r0, \at(%r31)
        andi.   %r0, %r0, 0x80
        bne     \skip
        .endm

# The world position of the offset at r31+\offset in the joint at r31+\bone
# into r31+\world.
        .macro  world_point bone, offset, world
        lwz     %r3, \bone(%r31)
        addi    %r4, %r31, \offset
        addi    %r5, %r31, \world
        bl      lb_8000B1CC
        .endm

# The byte at r31+\at with bit 0x80 set.
        .macro  set_valid at
        lbz     %r0, \at(%r31)
        ori     %r0, %r0, 0x80
        stb     %r0, \at(%r31)
        .endm

# r3 = JointSphere, r4 = pass code, r5 = F or 0, f1 = depth -> r3 = 1
# drawn, 0 not, in the colours at \colour and \ambient. Frame 232: the
# centre's copies at +0x84 and +0x90, the product at +0x9C.
        .macro  joint_sphere colour, ambient
        joint_shape_enter 232
        mr      %r30, %r5
        colour  %r29, \colour
        pass_test %r29, 9f
        skip_if_current 0x04, 1f
        world_point 0, 0x14, 0x08
        cmplwi  %r30, 0
        beq     4f
        stfs    %f30, 0x10(%r31)
4:      set_valid 0x04
1:      extra_product 0, 0x9C
        lfs     %f31, 0x20(%r31)
        load12  %f2, %r9, %r31, 0x08
        store12 %f2, %r9, %r1, 0x84
        store12 %f2, %r9, %r1, 0x90
        drawing_matrix 0, 0x9C
        colour  %r26, \ambient
        under_matrix 232, 0x90, 0x84, %r26
        joint_shape_leave 232
        .endm

        .section .text.lbColl_8000A78C, "ax"
        .globl  lbColl_8000A78C
lbColl_8000A78C:
        joint_sphere 0x804D36C4, 0x804D36C8

        .section .text.lbColl_8000A95C, "ax"
        .globl  lbColl_8000A95C
lbColl_8000A95C:
        joint_sphere 0x804D36CC, 0x804D36D0

        .section .text.lbColl_8000AB2C, "ax"
        .globl  lbColl_8000AB2C
lbColl_8000AB2C:
        joint_sphere 0x804D36D4, 0x804D36D8

# A HurtCapsule (r31) of colour entry r26 (its address), pass code \pass,
# in a frame of \frame bytes with the copies of end b and end a at \copy_b
# and \copy_a and the product at \product: the pass, the cache refill, the
# product, the radius and ambient colour, the copies, the drawing.
        .macro  hurt_capsule frame, pass, copy_b, copy_a, product
        lwz     %r29, 0(%r26)
        pass_test %r29, 9f, \pass
        skip_if_current 0x24, 1f
        world_point 0x20, 0x04, 0x28
        world_point 0x20, 0x10, 0x34
        cmplwi  %r30, 0
        beq     4f
        stfs    %f30, 0x3C(%r31)
        stfs    %f30, 0x30(%r31)
4:      set_valid 0x24
1:      extra_product 0x20, \product
        lfs     %f31, 0x1C(%r31)
        lwz     %r26, 4(%r26)
        load12  %f2, %r9, %r31, 0x34
        store12 %f2, %r9, %r1, \copy_b
        load12  %f3, %r10, %r31, 0x28
        store12 %f3, %r10, %r1, \copy_a
        drawing_matrix 0x20, \product
        under_matrix \frame, \copy_a, \copy_b, %r26
        joint_shape_leave \frame
        .endm

# The colour entry of index \index into r26.
        .macro  colour_entry index
        lis     %r26, 0x803B9928@ha
        slwi    %r0, \index, 3
        addi    %r26, %r26, 0x803B9928@l
        add     %r26, %r26, %r0
        .endm

# r3 = HurtCapsule, r4 = pass code, r5 = F or 0, f1 = depth -> r3 = 1
# drawn, 0 not; the colour entry is the state's.
        .section .text.lbColl_8000A244, "ax"
        .globl  lbColl_8000A244
lbColl_8000A244:
        joint_shape_enter 232
        mr      %r30, %r5
        lwz     %r0, 0(%r31)
        colour_entry %r0
        hurt_capsule 232, %r4, 0x84, 0x90, 0x9C

# r3 = HurtCapsule, r4 = colour entry, r5 = pass code, r6 = F or 0,
# f1 = depth; state 2 takes entry 2 whatever r4 says.
        .section .text.lbColl_8000A584, "ax"
        .globl  lbColl_8000A584
lbColl_8000A584:
        joint_shape_enter 248
        mr      %r30, %r6
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 2
        beq     5f
        mr      %r0, %r4
5:      colour_entry %r0
        hurt_capsule 248, %r5, 0x88, 0x94, 0xA0
