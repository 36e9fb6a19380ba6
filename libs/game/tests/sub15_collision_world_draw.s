# The hit-capsule unit's world-space capsule drawers, written from their steps
# so that their one call stands inside each function's own guest code.
# Placed by sub15_collision.ld. 8-byte halves are copied with lfd/stfd,
# which move the bits unchanged.

        .set    COLOURS, 0x804D0000     # the debug colours' high half

# r4 = pass code: to \skip unless 2 x (alpha of the colour at \colour
# != 255) equals it. alpha - 255 is negative exactly when alpha != 255; its
# sign bit rotated to the value 2 gives the pass that draws it. Uses r8.
        .macro  pass_test colour, skip
        lbz     %r8, 3(\colour)
        addi    %r8, %r8, -255
        rlwinm  %r8, %r8, 2, 30, 30
        cmplw   %r8, %r4
        bne     \skip
        .endm

# The two end points at r3+\first and r3+\second copied to r1+0x08 and
# r1+0x14; they stay in f2/r9 and f3/r10 for the copies passed by value.
        .macro  copy_ends first, second
        lfd     %f2, \first(%r3)
        lwz     %r9, \first+8(%r3)
        lfd     %f3, \second(%r3)
        lwz     %r10, \second+8(%r3)
        stfd    %f2, 0x08(%r1)
        stw     %r9, 0x10(%r1)
        stfd    %f3, 0x14(%r1)
        stw     %r10, 0x1C(%r1)
        .endm

# Both points passed by value to lbColl_80008FC8 (r5 colour, r6 ambient,
# f1 radius), each in a 12-byte temporary of its own below r1 (32 bytes
# down: the frame is 16-byte aligned, as its callers keep the stack); r1
# back to the frame's after the call, the result 1.
        .macro  draw_by_value
        stwu    %r1, -32(%r1)
        stfd    %f2, 8(%r1)
        stw     %r9, 16(%r1)
        addi    %r3, %r1, 8
        stwu    %r1, -32(%r1)
        stfd    %f3, 8(%r1)
        stw     %r10, 16(%r1)
        addi    %r4, %r1, 8
        bl      lbColl_80008FC8
        addi    %r1, %r1, 64
        li      %r3, 1
        .endm

        .macro  enter
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        .endm

        .macro  leave
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .endm

# A HitCapsule: state, flag 0x20 and the pass tested, then the radius
# (stored when flag 0x40 is set, else times the scale in f1), the sweep's
# start (+0x58) and end (+0x4C). r5 = colour, r6 = ambient on entry to the
# pass test.
        .macro  hit_capsule_tail
        pass_test %r5, 9f
        lbz     %r0, 0x43(%r3)
        lfs     %f0, 0x1C(%r3)
        andi.   %r0, %r0, 0x40
        bne     1f
        fmuls   %f0, %f0, %f1
1:      fmr     %f1, %f0
        copy_ends 0x58, 0x4C
        draw_by_value
        b       8f
9:      li      %r3, 0
8:      leave
        .endm

        .macro  hit_capsule_tests
        enter
        lwz     %r0, 0(%r3)
        cmpwi   %r0, 0
        beq     9f
        lbz     %r0, 0x43(%r3)
        andi.   %r0, %r0, 0x20
        bne     9f
        .endm

# r3 = HitCapsule, r4 = pass code, f1 = scale -> r3 = 1 drawn, 0 not.
        .section .text.lbColl_80009F54, "ax"
        .globl  lbColl_80009F54
lbColl_80009F54:
        hit_capsule_tests
        lwz     %r0, 0x30(%r3)
        lis     %r6, COLOURS@h
        cmpwi   %r0, 8
        addi    %r5, %r6, 0x36A4
        beq     2f
        cmpwi   %r0, 11
        addi    %r5, %r6, 0x36DC
        beq     2f
        addi    %r5, %r6, 0x36A0
2:      addi    %r6, %r6, 0x36A8
        hit_capsule_tail

        .section .text.lbColl_8000A044, "ax"
        .globl  lbColl_8000A044
lbColl_8000A044:
        hit_capsule_tests
        lis     %r6, COLOURS@h
        addi    %r5, %r6, 0x36E8
        addi    %r6, %r6, 0x36EC
        hit_capsule_tail

# A SimpleCapsule (radius +0x00, ends +0x14 and +0x08) in the colours at
# \colour and \ambient: the pass only, the copies, then the radius times
# the scale.
        .macro  simple_capsule colour, ambient
        enter
        lis     %r6, COLOURS@h
        addi    %r5, %r6, \colour
        addi    %r6, %r6, \ambient
        pass_test %r5, 9f
        copy_ends 0x14, 0x08
        lfs     %f0, 0(%r3)
        fmuls   %f1, %f0, %f1
        draw_by_value
        b       8f
9:      li      %r3, 0
8:      leave
        .endm

        .section .text.lbColl_8000A10C, "ax"
        .globl  lbColl_8000A10C
lbColl_8000A10C:
        simple_capsule 0x36F8, 0x36FC

        .section .text.lbColl_8000A1A8, "ax"
        .globl  lbColl_8000A1A8
lbColl_8000A1A8:
        simple_capsule 0x36F0, 0x36F4
