# The winner display's lead and following models, written from their steps:
# the lead records its first child's place and size, the follower plays its
# frame range and takes them; both stand out of sight outside the display.
        .text
        .set    BS, 0x804799D8
        .set    LEAD_HIDDEN, 0x804D667C
        .set    FILE, 0x804D4198
        .set    EXPR, 0x804D41A0

# Asserts that joint register \j is not null, at line \line.
        .macro  check_joint j, line
        cmplwi  \j, 0
        bne     1f
        lis     %r3, FILE@h
        ori     %r3, %r3, FILE@l
        li      %r4, \line
        lis     %r5, EXPR@h
        ori     %r5, %r5, EXPR@l
        bl      __assert
1:
        .endm

# Marks joint \j's matrix dirty unless its flags say it already is.
        .macro  mark_dirty j
        lwz     %r0, 0x14(\j)
        andis.  %r4, %r0, 0x0200
        bne     3f
        andi.   %r4, %r0, 0x40
        beq     2f
        andis.  %r4, %r0, 0x0080
        beq     3f
2:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# Translation z of joint \j from the single at \const.
        .macro  set_z j, const
        check_joint \j, 962
        lis     %r4, \const@ha
        lfs     %f0, \const@l(%r4)
        stfs    %f0, 0x40(\j)
        mark_dirty \j
        .endm

fn_801985D4:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        mr      %r30, %r3
        bl      gm_GetTournamentData
        bl      gm_GetTournamentData
        mr      %r29, %r3
        lwz     %r31, 0x28(%r30)
        lwz     %r0, 0(%r29)
        cmpwi   %r0, 31
        blt     .Llead_away
        lwz     %r0, 0(%r29)
        cmpwi   %r0, 39
        ble     .Llead_in
.Llead_away:
        set_z   %r31, FAR
        b       .Llead_end
.Llead_in:
        set_z   %r31, NEAR
        lis     %r4, BS@ha
        lwz     %r0, BS@l(%r4)
        cmplwi  %r0, 10
        bge     .Llead_play
        li      %r0, 1
        lis     %r4, LEAD_HIDDEN@ha
        stw     %r0, LEAD_HIDDEN@l(%r4)
        b       .Llead_end
.Llead_play:
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        li      %r30, 0
        cmplwi  %r31, 0
        beq     1f
        lwz     %r30, 0x10(%r31)
1:      mr      %r3, %r30
        bl      TUL_JObjGetDObj
        bl      TUL_DObjGetFlags
        clrlwi  %r0, %r3, 31
        lis     %r4, LEAD_HIDDEN@ha
        stw     %r0, LEAD_HIDDEN@l(%r4)
        check_joint %r30, 979
        lis     %r4, BS@ha
        addi    %r4, %r4, BS@l
        lwz     %r5, 0x38(%r30)
        lwz     %r6, 0x3C(%r30)
        lwz     %r7, 0x40(%r30)
        stw     %r5, 0x64(%r4)
        stw     %r6, 0x68(%r4)
        stw     %r7, 0x6C(%r4)
        check_joint %r30, 823
        lis     %r4, BS@ha
        addi    %r4, %r4, BS@l
        lwz     %r5, 0x2C(%r30)
        lwz     %r6, 0x30(%r30)
        lwz     %r7, 0x34(%r30)
        stw     %r5, 0x70(%r4)
        stw     %r6, 0x74(%r4)
        stw     %r7, 0x78(%r4)
.Llead_end:
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x80198824 - 0x801985D4 - 4  # the link puts one word before the first function
fn_80198824:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r30, %r3
        bl      gm_GetTournamentData
        bl      gm_GetTournamentData
        mr      %r29, %r3
        lwz     %r31, 0x28(%r30)
        lwz     %r0, 0(%r29)
        cmpwi   %r0, 31
        blt     .Lfollow_away
        lwz     %r0, 0(%r29)
        cmpwi   %r0, 39
        ble     .Lfollow_in
.Lfollow_away:
        set_z   %r31, FAR
        b       .Lfollow_end
.Lfollow_in:
        set_z   %r31, NEAR
        lis     %r4, LEAD_HIDDEN@ha
        lwz     %r0, LEAD_HIDDEN@l(%r4)
        cmpwi   %r0, 0
        beq     .Lfollow_play
        set_z   %r31, FAR
        b       .Lfollow_end
.Lfollow_play:
        lis     %r30, BS@ha
        addi    %r30, %r30, BS@l
        lwz     %r3, 4(%r30)
        lwz     %r4, 8(%r30)
        cmplw   %r3, %r4
        bge     1f
        stw     %r4, 4(%r30)
1:      lwz     %r3, 4(%r30)
        lwz     %r4, 12(%r30)
        cmplw   %r3, %r4
        bge     2f
        addi    %r3, %r3, 1
        stw     %r3, 4(%r30)
2:      lwz     %r3, 4(%r30)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     %r3, 12(%r1)
        lfd     %f1, 8(%r1)
        lis     %r4, MAGIC@ha
        lfd     %f0, MAGIC@l(%r4)
        fsubs   %f1, %f1, %f0
        mr      %r3, %r31
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r31
        bl      TUL_JObjAnimAll
        check_joint %r31, 916
        lwz     %r5, 0x64(%r30)
        lwz     %r6, 0x68(%r30)
        lwz     %r7, 0x6C(%r30)
        stw     %r5, 0x38(%r31)
        stw     %r6, 0x3C(%r31)
        stw     %r7, 0x40(%r31)
        mark_dirty %r31
        check_joint %r31, 760
        lwz     %r5, 0x70(%r30)
        lwz     %r6, 0x74(%r30)
        lwz     %r7, 0x78(%r30)
        stw     %r5, 0x2C(%r31)
        stw     %r6, 0x30(%r31)
        stw     %r7, 0x34(%r31)
        mark_dirty %r31
.Lfollow_end:
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .balign 8
MAGIC:  .long   0x43300000, 0
FAR:    .float  10000.0
NEAR:   .float  0.0
