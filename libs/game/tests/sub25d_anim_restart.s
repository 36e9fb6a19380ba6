# The two restarts of an animation at their guest addresses, written from
# their steps: a motion's animation onto the blend skeleton, and the current
# animation again on the sub-tree below one part, with or without a blend.
# The start frame is rounded to single, the rate handed on as received.
        .text
        .macro  foreach_anim joint, callback, kind
        mr      %r3, \joint
        li      %r4, 6
        li      %r5, 0
        ori     %r5, %r5, 0xFB7F
        lis     %r6, \callback@ha
        addi    %r6, %r6, \callback@l
        li      %r7, \kind
        .endm
        .macro  set_loop joint
        foreach_anim \joint, TUL_AObjSetFlags, 3
        lis     %r8, 0x2000
        crclr   6
        bl      TUL_ForeachAnim
        .endm
        .macro  set_rate joint
        foreach_anim \joint, TUL_AObjSetRate, 1
        fmr     %f1, %f31
        crset   6
        bl      TUL_ForeachAnim
        .endm

        .globl  ftAnim_8006EDD0
ftAnim_8006EDD0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stfd    %f30, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        fmr     %f30, %f1
        fmr     %f31, %f2
        lwz     %r29, 0x8AC(%r3)
        mr      %r3, %r29
        bl      ftAnim_80070758
        lwz     %r5, 0x108(%r31)
        lwz     %r5, 8(%r5)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FB88
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftData_80085E50
        mr      %r5, %r3
        mr      %r3, %r31
        li      %r4, 0
        bl      ftAnim_80070A10
        frsp    %f1, %f30
        mr      %r3, %r29
        bl      ftAnim_80070710
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftData_80085FD4
        lbz     %r0, 0x10(%r3)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     1f
        set_loop %r29
1:      set_rate %r29
        lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lfd     %f30, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
        .fill   (0x8006EED4 - 0x8006EDD0 - (. - ftAnim_8006EDD0)) / 4, 4, 0x4E800020

# r31 F, r30 p, r29 the descriptor passed, r28 J0, r27 J1, f30 the rounded
# start frame, f31 the rate.
        .globl  ftAnim_8006EED4
ftAnim_8006EED4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 56(%r1)
        stmw    %r27, 36(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        fmr     %f31, %f2
        lwz     %r3, 0x5E8(%r3)
        slwi    %r0, %r4, 4
        add     %r3, %r3, %r0
        lwz     %r28, 0(%r3)
        lfs     %f0, 0x8A4(%r31)
        frsp    %f30, %f1
        lfs     %f2, -0x7000(%r2)
        fcmpu   %cr0, %f0, %f2
        beq     10f
        lwz     %r27, 4(%r3)
        mr      %r3, %r31
        mr      %r4, %r28
        lwz     %r5, 0x108(%r31)
        bl      ftAnim_8006F994
        mr      %r5, %r3
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftAnim_8006FB88
        mr      %r3, %r31
        mr      %r4, %r30
        li      %r5, 1
        mr      %r6, %r29
        bl      ftAnim_8006F954
        fmr     %f1, %f30
        mr      %r3, %r27
        bl      ftAnim_80070710
        fmr     %f1, %f30
        mr      %r3, %r28
        bl      ftAnim_80070710
        lbz     %r0, 0x594(%r31)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     1f
        set_loop %r27
        set_loop %r28
1:      set_rate %r27
        set_rate %r28
        mr      %r3, %r27
        bl      TUL_JObjAnimAll
        b       20f
10:     mr      %r3, %r31
        mr      %r4, %r28
        lwz     %r5, 0x108(%r31)
        bl      ftAnim_8006F994
        mr      %r5, %r3
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftAnim_8006FA58
        mr      %r3, %r31
        mr      %r4, %r30
        li      %r5, 0
        mr      %r6, %r29
        bl      ftAnim_8006F954
        fmr     %f1, %f30
        mr      %r3, %r28
        bl      ftAnim_80070710
        mr      %r3, %r31
        lwz     %r4, 0x14(%r31)
        bl      ftData_80085FD4
        lbz     %r0, 0x10(%r3)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     11f
        set_loop %r28
11:     set_rate %r28
20:     mr      %r3, %r31
        mr      %r4, %r30
        bl      ftAnim_8006E7B8
        lmw     %r27, 36(%r1)
        lfd     %f31, 64(%r1)
        lfd     %f30, 56(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr
        .fill   8, 4, 0x4E800020
