# The information page's arrows and its two model procs as guest code at
# their guest addresses, written from their steps: the arrows by the top row
# and the listed count (signed), the wait and the build of the first rows
# and the model posed at frame 0.0, and the leaving that destroys the texts.

        .set    SDA, 0x804DB6A0         # r13
        .set    ZERO, 0x80B58000        # 0.0, see the test

        .globl  mnInfo_802522B8
        .globl  fn_802523D8
        .globl  fn_80252548

# Fetches joint n of the tree in r31 into off(r1).
        .macro  find_joint n, off
        mr      %r3, %r31
        addi    %r4, %r1, \off
        li      %r5, \n
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        .endm

# Shows the joint at off(r1) when the condition cond holds, else hides it.
        .macro  show_when cond, off
        lwz     %r3, \off(%r1)
        li      %r4, 16
        b\cond  1f
        bl      TUL_JObjSetFlagsAll
        b       2f
1:      bl      TUL_JObjClearFlagsAll
2:
        .endm

# Hands the running proc over to the proc at `next` for the GObj in r30.
        .macro  hand_over next
        lwz     %r3, 0x804D7838 - SDA(%r13)  # TUL_GObj_CurrentInvokedProc
        bl      TUL_GObjProc_RemoveProc
        mr      %r3, %r30
        lis     %r4, \next@ha
        addi    %r4, %r4, \next@l
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lbz     %r0, 0x804D783F - SDA(%r13)
        lbz     %r4, 0x0D(%r3)
        rlwimi  %r4, %r0, 4, 26, 27
        stb     %r4, 0x0D(%r3)
        .endm

# Leaving: the free proc next, the rows' texts destroyed and cleared, the
# page title destroyed as it is. The GObj in r30.
        .macro  leave
        hand_over fn_802523B8
        lwz     %r28, 0x2C(%r30)
        li      %r29, 0
1:      lwz     %r3, 8(%r28)
        cmplwi  %r3, 0
        beq     2f
        bl      TUL_SisLib_803A5CC4
        li      %r0, 0
        stw     %r0, 8(%r28)
2:      lwz     %r3, 24(%r28)
        cmplwi  %r3, 0
        beq     3f
        bl      TUL_SisLib_803A5CC4
        li      %r0, 0
        stw     %r0, 24(%r28)
3:      addi    %r28, %r28, 4
        addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     1b
        lwz     %r3, 0x2C(%r30)
        lwz     %r3, 40(%r3)
        bl      TUL_SisLib_803A5CC4
        .endm

mnInfo_802522B8:
        stwu    %r1, -48(%r1)
        mflr    %r0
        stw     %r0, 52(%r1)
        stmw    %r28, 32(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        find_joint 2, 12
        lbz     %r0, 0(%r30)
        cmplwi  %r0, 0
        show_when ne, 12
        find_joint 1, 12
        li      %r29, 0
        li      %r28, 0
3:      mr      %r3, %r29
        bl      mnInfo_80251A08
        cmpwi   %r3, 0
        beq     4f
        addi    %r28, %r28, 1
4:      addi    %r29, %r29, 1
        cmpwi   %r29, 66
        blt     3b
        lbz     %r4, 0(%r30)
        addi    %r4, %r4, 4
        cmpw    %r4, %r28
        show_when lt, 12
        mr      %r3, %r31
        lis     %r4, 0x803EFC08@ha
        addi    %r4, %r4, 0x803EFC08@l
        bl      mn_8022ED6C
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

        .org    0x802523D8 - 0x802522B8
fn_802523D8:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stmw    %r28, 48(%r1)
        mr      %r30, %r3
        lis     %r3, 0x804A04F0@ha
        lbz     %r0, 0x804A04F0@l(%r3)
        cmplwi  %r0, 29
        bne     8f
        lwz     %r31, 0x28(%r30)
        lwz     %r29, 0x2C(%r30)
        find_joint 2, 20
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 0
        show_when ne, 20
        find_joint 1, 20
        bl      mnInfo_80251AA4
        lbz     %r4, 0(%r29)
        addi    %r4, %r4, 4
        cmpw    %r4, %r3
        show_when lt, 20
        mr      %r3, %r31
        lis     %r4, 0x803EFC08@ha
        addi    %r4, %r4, 0x803EFC08@l
        bl      mn_8022ED6C
        b       9f
8:      leave
9:      lmw     %r28, 48(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        .org    0x80252548 - 0x802522B8
fn_80252548:
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stmw    %r26, 40(%r1)
        mr      %r30, %r3
        lis     %r3, 0x804A04F0@ha
        lbz     %r0, 0x804A04F0@l(%r3)
        cmplwi  %r0, 29
        bne     8f
        lwz     %r31, 0x2C(%r30)
        lwz     %r3, 4(%r31)
        cmplwi  %r3, 0
        beq     1f
        addi    %r3, %r3, -1
        stw     %r3, 4(%r31)
        b       9f
1:      li      %r29, 0
        lis     %r28, 0x804A0968@ha
        addi    %r28, %r28, 0x804A0968@l
2:      lbzx    %r27, %r28, %r29
        mr      %r3, %r27
        bl      mnInfo_80251A08
        cmplwi  %r3, 0
        beq     3f
        mr      %r3, %r27
        bl      gmMainLib_8015D804
        lwz     %r6, 0(%r3)
        mr      %r3, %r30
        mr      %r4, %r29
        mr      %r5, %r27
        bl      mnInfo_80251D58
        mr      %r3, %r30
        mr      %r4, %r29
        mr      %r5, %r27
        bl      mnInfo_80251F04
3:      addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     2b
        lis     %r28, 0x804A0958@ha
        addi    %r28, %r28, 0x804A0958@l
        lwz     %r3, 0(%r28)
        bl      TUL_JObjLoadJoint
        mr      %r31, %r3
        lbz     %r4, 0x804D7849 - SDA(%r13)  # TUL_GObj_JObjKind
        mr      %r5, %r31
        mr      %r3, %r30
        bl      TUL_GObjObject_80390A70
        mr      %r3, %r30
        lis     %r4, 0x80391070@ha
        addi    %r4, %r4, 0x80391070@l
        li      %r5, 4
        li      %r6, 128
        bl      GObj_SetupGXLink
        mr      %r3, %r31
        lwz     %r4, 4(%r28)
        lwz     %r5, 8(%r28)
        lwz     %r6, 12(%r28)
        bl      TUL_JObjAddAnimAll
        mr      %r3, %r31
        lis     %r4, ZERO@ha
        lfs     %f1, ZERO@l(%r4)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r30
        bl      mnInfo_802522B8
        hand_over fn_802523D8
        b       9f
8:      leave
9:      lmw     %r26, 40(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
