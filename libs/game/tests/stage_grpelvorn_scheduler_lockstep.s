# The trellion scheduler's per-frame step at its guest address: stage 70
# clears the slots; squadron mode refills the first free slot once its delay
# runs out, with a type no slot holds (an attacker type from a blocked
# launch position when an escort flies elsewhere); single mode redraws the
# delay while slot 0 flies (one draw site for each order of the bounds) and
# otherwise launches into slot 0. The 300 of the position retry comes from a
# pool the test writes below r2.
        .set    K300, -0x100 + 20
        .set    PARAM, -0x4D00
        .set    CREATING, -0x4CFC
        .set    TIMER, -0x4CF8
        .set    SQUADRON, -0x4CF0

# r29 := a type no slot holds, drawn as TUL_Randi(\range) + \base.
        .macro  untaken_type range, base
1:      lwz     %r0, 12(%r31)
        cmpw    %r29, %r0
        beq     2f
        lwz     %r0, 16(%r31)
        cmpw    %r29, %r0
        beq     2f
        lwz     %r0, 20(%r31)
        cmpw    %r29, %r0
        bne     3f
2:      li      %r3, \range
        bl      TUL_Randi
        addi    %r29, %r3, \base
        b       1b
3:
        .endm

# Branches to \free when the position at r1 + \at is free, moved 300 to the
# left once when it is not.
        .macro  blocked_test at, free
        addi    %r3, %r1, \at
        bl      grPelvorn_801E0A74
        cmpwi   %r3, 9
        beq     4f
        cmpwi   %r3, 4
        bne     \free
4:      lfs     %f1, \at(%r1)
        lfs     %f0, K300(%r2)
        fsubs   %f1, %f1, %f0
        stfs    %f1, \at(%r1)
        addi    %r3, %r1, \at
        bl      grPelvorn_801E0A74
        cmpwi   %r3, 9
        beq     5f
        cmpwi   %r3, 4
        bne     \free
5:
        .endm

        .text
        .globl  grPelvorn_801DCE1C
grPelvorn_801DCE1C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -96(%r1)
        stw     %r31, 92(%r1)
        stw     %r30, 88(%r1)
        stw     %r29, 84(%r1)
        lis     %r31, 0x803E
        addi    %r31, %r31, 0x1D68
        bl      Stage_80225194
        cmpwi   %r3, 70
        bne     .Lplay
        li      %r0, 0
        stw     %r0, 0(%r31)
        stw     %r0, 4(%r31)
        stw     %r0, 8(%r31)
        b       .Lout
.Lplay:
        lwz     %r0, SQUADRON(%r13)
        cmpwi   %r0, 0
        beq     .Lsingle

        li      %r30, 0
.Lfind:
        slwi    %r0, %r30, 2
        lwzx    %r0, %r31, %r0
        cmpwi   %r0, 0
        beq     .Lfound
        addi    %r30, %r30, 1
        cmpwi   %r30, 3
        blt     .Lfind
        li      %r0, 10
        stw     %r0, TIMER(%r13)
        b       .Lout
.Lfound:
        lwz     %r3, TIMER(%r13)
        subi    %r3, %r3, 1
        stw     %r3, TIMER(%r13)
        cmpwi   %r3, 0
        bgt     .Lout
        li      %r29, 0
        li      %r4, 0
.Lother:
        cmpw    %r4, %r30
        beq     .Lnext
        slwi    %r5, %r4, 2
        addi    %r6, %r5, 12
        lwzx    %r6, %r31, %r6
        subi    %r6, %r6, 1
        cmplwi  %r6, 9
        bge     .Lnext
        lwzx    %r6, %r31, %r5
        cmpwi   %r6, 0
        beq     .Lnext
        li      %r29, 1
.Lnext:
        addi    %r4, %r4, 1
        cmpwi   %r4, 3
        blt     .Lother
        cmpwi   %r29, 0
        bne     .Lescort
        slwi    %r7, %r30, 2
        addi    %r7, %r7, 12
        lwzx    %r29, %r31, %r7
        untaken_type 13, 1
        b       .Llaunch_slot
.Lescort:
        addi    %r3, %r1, 20
        bl      grPelvorn_801DDD4C
        blocked_test 20, .Lout
        slwi    %r7, %r30, 2
        addi    %r7, %r7, 12
        lwzx    %r29, %r31, %r7
        untaken_type 4, 10
.Llaunch_slot:
        stw     %r30, CREATING(%r13)
        slwi    %r7, %r30, 2
        addi    %r4, %r7, 12
        stwx    %r29, %r31, %r4
        addi    %r4, %r7, 24
        addi    %r5, %r30, 1
        stwx    %r5, %r31, %r4
        li      %r3, 1
        bl      grPelvorn_801DD534
        lwz     %r0, CREATING(%r13)
        slwi    %r0, %r0, 2
        stwx    %r3, %r31, %r0
        b       .Lout

.Lsingle:
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 0
        beq     .Lcount
        lwz     %r4, PARAM(%r13)
        lfs     %f0, 0x48(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 56(%r1)
        lwz     %r30, 60(%r1)
        lfs     %f0, 0x44(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 48(%r1)
        lwz     %r29, 52(%r1)
        cmpw    %r30, %r29
        bge     .Lnot_below
        subf    %r3, %r30, %r29
        bl      TUL_Randi
        add     %r0, %r30, %r3
        b       .Ldelay
.Lnot_below:
        cmpw    %r29, %r30
        bge     .Lequal
        subf    %r3, %r29, %r30
        bl      TUL_Randi
        add     %r0, %r29, %r3
        b       .Ldelay
.Lequal:
        mr      %r0, %r30
.Ldelay:
        stw     %r0, TIMER(%r13)
        b       .Lout
.Lcount:
        lwz     %r3, TIMER(%r13)
        subi    %r3, %r3, 1
        stw     %r3, TIMER(%r13)
        cmpwi   %r3, 0
        bgt     .Lout
        addi    %r3, %r1, 36
        bl      grPelvorn_801DDD4C
        li      %r30, 9
        blocked_test 36, .Lrange
        li      %r30, 13
.Lrange:
        lwz     %r29, 12(%r31)
.Lredraw:
        lwz     %r0, 12(%r31)
        cmpw    %r29, %r0
        bne     .Lgroup
        mr      %r3, %r30
        bl      TUL_Randi
        addi    %r29, %r3, 1
        b       .Lredraw
.Lgroup:
        li      %r30, 1
        lwz     %r0, 24(%r31)
        cmpwi   %r0, 4
        beq     .Llaunch_zero
        bl      TUL_Randf
        lwz     %r4, PARAM(%r13)
        lfs     %f0, 0x4C(%r4)
        fcmpo   %cr0, %f0, %f1
        blt     .Llaunch_zero
        li      %r30, 4
.Llaunch_zero:
        li      %r0, 0
        stw     %r0, CREATING(%r13)
        stw     %r29, 12(%r31)
        stw     %r30, 24(%r31)
        li      %r3, 1
        bl      grPelvorn_801DD534
        lwz     %r0, CREATING(%r13)
        slwi    %r0, %r0, 2
        stwx    %r3, %r31, %r0
.Lout:
        lwz     %r0, 100(%r1)
        lwz     %r31, 92(%r1)
        lwz     %r30, 88(%r1)
        lwz     %r29, 84(%r1)
        addi    %r1, %r1, 96
        mtlr    %r0
        blr
