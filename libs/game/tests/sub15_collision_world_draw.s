# The hit-capsule unit's world-space capsule drawers, written from their steps
# so that their one call stands inside each function's own guest code.
# Placed by sub15_collision.ld.

        .include "sub15_collision_steps.inc"

# The two end points at r3+\first and r3+\second copied to r1+0x08 and
# r1+0x14; they stay in f2/r9 and f3/r10 for the copies passed by value.
        .macro  copy_ends first, second
        load12  %f2, %r9, %r3, \first
        load12  %f3, %r10, %r3, \second
        store12 %f2, %r9, %r1, 0x08
        store12 %f3, %r10, %r1, 0x14
        .endm

# Both points passed by value to lbColl_80008FC8 (r5 colour, r6 ambient,
# f1 radius), then the result and the return.
        .macro  draw_by_value
        by_value 48, %r3, %r4, lbColl_80008FC8
        drawn_or_not
        leave   48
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
        .endm

        .macro  hit_capsule_tests
        enter   48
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
        cmpwi   %r0, 8
        colour  %r5, 0x804D36A4
        beq     2f
        cmpwi   %r0, 11
        colour  %r5, 0x804D36DC
        beq     2f
        colour  %r5, 0x804D36A0
2:      colour  %r6, 0x804D36A8
        hit_capsule_tail

        .section .text.lbColl_8000A044, "ax"
        .globl  lbColl_8000A044
lbColl_8000A044:
        hit_capsule_tests
        colour  %r5, 0x804D36E8
        colour  %r6, 0x804D36EC
        hit_capsule_tail

# A SimpleCapsule (radius +0x00, ends +0x14 and +0x08) in the colours at
# \colour and \ambient: the pass only, the copies, then the radius times
# the scale.
        .macro  simple_capsule colour, ambient
        enter   48
        colour  %r5, \colour
        colour  %r6, \ambient
        pass_test %r5, 9f
        copy_ends 0x14, 0x08
        lfs     %f0, 0(%r3)
        fmuls   %f1, %f0, %f1
        draw_by_value
        .endm

        .section .text.lbColl_8000A10C, "ax"
        .globl  lbColl_8000A10C
lbColl_8000A10C:
        simple_capsule 0x804D36F8, 0x804D36FC

        .section .text.lbColl_8000A1A8, "ax"
        .globl  lbColl_8000A1A8
lbColl_8000A1A8:
        simple_capsule 0x804D36F0, 0x804D36F4
