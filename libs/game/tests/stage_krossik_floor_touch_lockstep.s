# The first collapsing floor's callback of krossik segment object 2 and the
# player-1 touch callback, written from their steps at their guest
# addresses; the callees are stand-ins of the test.
        .text
        .set    BASE, 0x801F9338
        .set    ONE, -0x100             # 1.0 and 0.0 from r2, placed by the test
        .set    ZERO, -0xFC

        # The three animation calls for the joint index at `field` of the floor.
        .macro  start_joint field
        mr      %r3, %r26
        lha     %r4, \field(%r31)
        li      %r5, 7
        lfs     %f1, ONE(%r2)
        bl      grAnime_801C7A04
        mr      %r3, %r26
        lha     %r4, \field(%r31)
        li      %r5, 7
        lfs     %f1, ZERO(%r2)
        bl      grAnime_801C7B24
        mr      %r3, %r26
        lha     %r4, \field(%r31)
        li      %r5, 7
        bl      grAnime_801C78FC
        .endm

        .globl  fn_801F9338
fn_801F9338:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stmw    %r26, 48(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        fmr     %f31, %f1
        lbz     %r0, 0x34(%r29)
        rlwinm  %r0, %r0, 29, 28, 31
        cmpwi   %r0, 1
        bne     5f
        lha     %r0, 0x100(%r31)
        cmpwi   %r0, 0
        bne     5f
        li      %r3, 2
        bl      Ground_GetMapGObj
        mr      %r26, %r3
        li      %r0, 1
        sth     %r0, 0x100(%r31)
        li      %r0, 0
        sth     %r0, 0x102(%r31)
        start_joint 0x104
        lha     %r0, 0x106(%r31)
        cmpwi   %r0, -1
        beq     5f
        start_joint 0x106
5:      mr      %r3, %r31
        mr      %r4, %r30
        mr      %r5, %r29
        mr      %r6, %r28
        mr      %r7, %r27
        frsp    %f1, %f31
        bl      onJointCollision
        lwz     %r0, 84(%r1)
        lfd     %f31, 72(%r1)
        lmw     %r26, 48(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr

# Player 1's touch sets map object 10's touch request.
        .org    0x801FA7F0 - BASE
        .globl  onJointCollision
onJointCollision:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        mr      %r31, %r5
        bl      Ground_GetP1Fighter
        lwz     %r0, 0(%r31)
        cmplw   %r3, %r0
        bne     1f
        li      %r3, 10
        bl      Ground_GetMapGObj
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r3, 0
        beq     1f
        lbz     %r0, 0xD8(%r3)
        li      %r4, 1
        rlwimi  %r0, %r4, 3, 28, 28
        stb     %r0, 0xD8(%r3)
1:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
