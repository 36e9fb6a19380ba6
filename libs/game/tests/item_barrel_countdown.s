# The barrel's resting and flying animation callbacks written from their
# steps at their guest addresses, for the lockstep test of the lifetime
# countdown: the resting barrel's effect at a countdown of 1.0 or less, and
# the flying (and slow-roll) countdown with its effect and end at 0.0 and its
# joint flag switch below the common data's threshold. Constants are read
# through r2 from words the test writes.
        .set    BASE, 0x80287B28
        .set    ZERO, 0x700             # 0.0, single
        .set    ONE, 0x704              # 1.0, single
        .set    BIAS, 0x708             # 2^52, the unsigned conversion's bias

        .include "item_kind_guest.inc"

# The flying countdown of the GObj in r3, in a frame of 24 bytes whose
# words at 8 and 12 hold the conversion.
        .macro  countdown
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ONE(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xD44(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        li      %r4, 1057
        bl      it_802787B4
        li      %r3, 1
        b       9f
1:      lis     %r5, 0x804D
        lwz     %r5, 0x6D28(%r5)
        lwz     %r0, 0x34(%r5)
        lis     %r5, 0x4330
        stw     %r5, 8(%r1)
        stw     %r0, 12(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f2, BIAS(%r2)
        fsubs   %f0, %f0, %f2
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     8f
        bl      it_802728C8
8:      li      %r3, 0
9:      lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        .endm

        .text
        .globl  itTaru_UnkMotion0_Anim
itTaru_UnkMotion0_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ONE(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        li      %r4, 1057
        bl      it_802787B4
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
1:      li      %r3, 0
        blr

        at      0x80287F5C
        .globl  itTaru_UnkMotion3_Anim
itTaru_UnkMotion3_Anim:
        countdown

        at      0x80288454
        .globl  itTaru_UnkMotion4_Anim
itTaru_UnkMotion4_Anim:
        countdown
