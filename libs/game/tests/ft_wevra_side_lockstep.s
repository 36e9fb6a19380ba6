# Wevra's states in the leader's side special at the guest addresses of their
# physics and collision callbacks, written from their steps: the copy of the
# leader's motion and the body turned by the facing (a double product), and
# the carried or trailing partner with its ground/air switches and the body
# rotation taken from the leader. The callees are the test's stand-ins; the
# constants come from the small data the bench fills (r2).
        .text
        .globl  ftTk_SpecialS_0_Phys, ftTk_SpecialS_1_Phys, ftTk_SpecialS_0_Coll, ftTk_SpecialS_1_Coll
        .set    BASE, 0x80123E60
        .set    K_ZERO, -0x7000         # f32 0.0
        .set    K_ONE, -0x6FFC          # f32 1.0
        .set    K_TWO, -0x6FF4          # f32 2.0
        .set    K_BIAS, -0x6FE0         # f64 2^52 + 2^31
        .set    K_PI, -0x6FC8           # f64 pi
        .set    K_HALFMORE, -0x6F7C     # f32 1.5
        .set    K_HALFPI, -0x6F78       # f64 pi / 2.0, the quotient formed once

        .macro  copy3 from, to, offset
        lwz     %r0, \offset(\from)
        stw     %r0, \offset(\to)
        lwz     %r0, \offset+4(\from)
        stw     %r0, \offset+4(\to)
        lwz     %r0, \offset+8(\from)
        stw     %r0, \offset+8(\to)
        .endm

        # The partner's pair hooks on the record in r31, their values held in
        # r25 to r27.
        .macro  hook_values
        lis     %r25, 0x8012
        ori     %r25, %r25, 0x2FAC
        lis     %r26, 0x8005
        ori     %r26, %r26, 0xBA40
        lis     %r27, 0x8005
        ori     %r27, %r27, 0xBAC4
        .endm
        .macro  pair_hooks
        stw     %r25, 0x21DC(%r31)
        stw     %r25, 0x21E4(%r31)
        stw     %r26, 0x21D4(%r31)
        stw     %r27, 0x21D8(%r31)
        .endm

        .macro  clear_commands
        li      %r0, 0
        stw     %r0, 0x220C(%r31)
        stw     %r0, 0x2208(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2200(%r31)
        .endm

        # Fighter_ChangeMotionState(partner, \state, keeping the frame).
        .macro  keep_frame state
        mr      %r3, %r29
        li      %r4, \state
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x528A
        li      %r6, 0
        lfs     %f1, 0x894(%r31)
        lfs     %f2, K_ONE(%r2)
        lfs     %f3, K_ZERO(%r2)
        bl      Fighter_ChangeMotionState
        .endm

        .macro  physics
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r3, 0xC(%r31)
        li      %r4, 0
        bl      Player_GetEntityAtIndex
        lwz     %r5, 0x2C(%r3)
        copy3   %r5, %r31, 0x80
        copy3   %r5, %r31, 0x74
        lfs     %f0, 0xEC(%r5)
        stfs    %f0, 0xEC(%r31)
        lfs     %f0, 0xE4(%r5)
        stfs    %f0, 0xE4(%r31)
        lfs     %f0, 0x2C(%r5)
        stfs    %f0, 0x2C(%r31)
        lfd     %f1, K_HALFPI(%r2)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        lwz     %r31, 36(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

        # \air: 0 for the ground state 359, 1 for the air state 360.
        .macro  collision air
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -104(%r1)
        stmw    %r25, 76(%r1)
        hook_values
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lbz     %r3, 0xC(%r31)
        li      %r4, 0
        bl      Player_GetEntityAtIndex
        mr      %r28, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r28
        bl      ftTk_SpecialS_8011F964
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r28
        bl      ftTk_SpecialS_8011F6FC
1:      cmpwi   %r3, 0
        beq     4f
        lwz     %r3, 0x2340(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0x2340(%r31)
        cmpwi   %r3, 5
        ble     2f
        li      %r0, 5
        stw     %r0, 0x2340(%r31)
2:      lwz     %r0, 0x2340(%r31)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x40(%r1)
        lfd     %f1, 0x40(%r1)
        lfd     %f2, K_BIAS(%r2)
        fsubs   %f1, %f1, %f2
        lfs     %f2, 0x2C(%r31)
        fmuls   %f1, %f1, %f2
        lfs     %f3, K_HALFMORE(%r2)
        lfs     %f4, 0xB0(%r30)
        fnmsubs %f1, %f3, %f1, %f4
        stfs    %f1, 0xB0(%r31)
        mr      %r3, %r29
        lis     %r4, 0x803D
        addi    %r4, %r4, -0x22A0       # 0x803CDD60
        .if \air
        bl      ft_800824A0
        cmpwi   %r3, 0
        beq     5f
        clear_commands
        pair_hooks
        mr      %r3, %r31
        bl      ftCommon_8007D7FC
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x84(%r31)
        keep_frame 359
        pair_hooks
        .else
        bl      ft_80082888
        cmpwi   %r3, 0
        bne     5f
        clear_commands
        pair_hooks
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        keep_frame 360
        pair_hooks
        .endif
        b       5f
4:      copy3   %r30, %r31, 0xB0
        mr      %r3, %r30
        mr      %r4, %r31
        bl      ft_800849EC
        lwz     %r3, 0xE0(%r31)
        lwz     %r0, 0xE0(%r30)
        cmpw    %r3, %r0
        beq     3f
        .if \air
        keep_frame 359
        .else
        keep_frame 360
        .endif
3:      lwz     %r0, 0xE0(%r30)
        stw     %r0, 0xE0(%r31)
5:      mr      %r3, %r30
        li      %r4, 0
        bl      ftPartGetRotX
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotX
        pair_hooks
        lmw     %r25, 76(%r1)
        lwz     %r0, 108(%r1)
        addi    %r1, %r1, 104
        mtlr    %r0
        blr
        .endm

ftTk_SpecialS_0_Phys:
        physics
        .org    0x80123EFC - BASE
ftTk_SpecialS_1_Phys:
        physics
        .org    0x80123F98 - BASE
ftTk_SpecialS_0_Coll:
        collision 0
        .org    0x801241A0 - BASE
ftTk_SpecialS_1_Coll:
        collision 1
