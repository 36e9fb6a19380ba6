# The bramwick1 balance platforms: the weighing and tilt of state 0, the
# return to level of state 3, the state machine and the load callback,
# written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  grBramwick1_801FC110
        .set    BASE, 0x801FC110
        .set    PARAM, -0x4CA8          # yakumono_param from r13

        # \fr := the single at `label`.
        .macro  constant fr, label
        lis     %r12, \label@ha
        lfs     \fr, \label@l(%r12)
        .endm

        # r4 := the parameter block.
        .macro  params
        lwz     %r4, PARAM(%r13)
        .endm

        # The joint in \j stops the game at `line` when it is null.
        .macro  need_joint j, line
        cmpwi   \j, 0
        bne     .Lhave\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4748
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4750
        bl      __assert
.Lhave\@:
        .endm

        # Marks the matrix of the joint in \j dirty unless it is kept or
        # already marked.
        .macro  dirty j
        lwz     %r0, 0x14(\j)
        cmpwi   \j, 0
        beq     .Ldone\@
        rlwinm. %r0, %r0, 0, 6, 6
        bne     .Ldone\@
        lwz     %r0, 0x14(\j)
        rlwinm. %r4, %r0, 0, 8, 8
        bne     .Lmark\@
        rlwinm. %r4, %r0, 0, 25, 25
        bne     .Ldone\@
.Lmark\@:
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
.Ldone\@:
        .endm

        # Translation y of the joint in \j := \v.
        .macro  set_ty j, v
        need_joint \j, 947
        stfs    \v, 0x3C(\j)
        dirty   \j
        .endm

        # Places both side joints about the rest height by the offset.
        .macro  place_sides
        lwz     %r30, 0x108(%r31)
        lfs     %f1, 0xFC(%r31)
        lfs     %f0, 0xF0(%r31)
        fadds   %f31, %f1, %f0
        set_ty  %r30, %f31
        lwz     %r30, 0x10C(%r31)
        lfs     %f1, 0xFC(%r31)
        lfs     %f0, 0xF0(%r31)
        fsubs   %f31, %f1, %f0
        set_ty  %r30, %f31
        .endm

# State 0: weighing and tilt.
grBramwick1_801FC110:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 24(%r1)
        stfd    %f30, 16(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        constant %f2, k_cut
        lfs     %f1, 0xE0(%r31)
        fcmpo   %cr0, %f1, %f2
        bgt     1f
        lfs     %f1, 0xE4(%r31)
        fcmpo   %cr0, %f1, %f2
        bgt     1f
        b       2f
1:      stfs    %f2, 0xE4(%r31)
        stfs    %f2, 0xE0(%r31)
2:      constant %f3, k_zero
        params
        lfs     %f1, 0xE0(%r31)
        lfs     %f0, 0x3C(%r4)
        fsubs   %f31, %f1, %f0          # a
        fcmpo   %cr0, %f31, %f3
        bge     3f
        fmr     %f31, %f3
3:      params
        lfs     %f1, 0xE4(%r31)
        lfs     %f0, 0x3C(%r4)
        fsubs   %f30, %f1, %f0          # b
        fcmpo   %cr0, %f30, %f3
        bge     4f
        fmr     %f30, %f3
4:      fcmpu   %cr0, %f31, %f3
        bne     .Lloaded
        fcmpu   %cr0, %f30, %f3
        bne     .Lloaded
        # Unloaded: the offset drifts back to level.
        lfs     %f1, 0xF0(%r31)
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f3
        bge     5f
        fneg    %f2, %f1
5:      fcmpo   %cr0, %f2, %f3
        ble     .Lunloaded_speed
        lfs     %f1, 0xF0(%r31)
        fcmpo   %cr0, %f1, %f3
        bge     6f
        params
        lfs     %f0, 0x38(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xF0(%r31)
        lfs     %f0, 0xF0(%r31)
        fcmpo   %cr0, %f0, %f3
        ble     .Lunloaded_speed
        stfs    %f3, 0xF0(%r31)
        b       .Lunloaded_speed
6:      params
        lfs     %f0, 0x38(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xF0(%r31)
        lfs     %f0, 0xF0(%r31)
        fcmpo   %cr0, %f0, %f3
        bge     .Lunloaded_speed
        stfs    %f3, 0xF0(%r31)
.Lunloaded_speed:
        stfs    %f3, 0xF4(%r31)
        b       .Lfall
.Lloaded:
        fsubs   %f2, %f30, %f31         # d = b - a
        params
        lfs     %f0, 0x24(%r4)
        lfs     %f1, 0xF4(%r31)
        fmadds  %f1, %f2, %f0, %f1
        stfs    %f1, 0xF4(%r31)
        params
        lfs     %f0, 0x28(%r4)
        lfs     %f1, 0xF4(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     7f
        stfs    %f0, 0xF4(%r31)
        b       8f
7:      params
        lfs     %f0, 0x28(%r4)
        fneg    %f0, %f0
        lfs     %f1, 0xF4(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     8f
        stfs    %f0, 0xF4(%r31)
8:      fcmpu   %cr0, %f31, %f3
        beq     .Lone_side
        fcmpu   %cr0, %f30, %f3
        beq     .Lone_side
        lfs     %f1, 0xF4(%r31)
        fcmpu   %cr0, %f1, %f3
        beq     .Lone_side
        params
        lfs     %f0, 0x2C(%r4)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xF4(%r31)
        b       .Lmove
.Lone_side:
        params
        lfs     %f0, 0x30(%r4)
        lfs     %f1, 0xF4(%r31)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0xF4(%r31)
        lfs     %f1, 0xF4(%r31)
        fcmpo   %cr0, %f1, %f3
        ble     9f
        params
        lfs     %f0, 0x34(%r4)
        fsubs   %f1, %f1, %f0
        stfs    %f1, 0xF4(%r31)
        lfs     %f1, 0xF4(%r31)
        fcmpo   %cr0, %f1, %f3
        bge     .Lmove
        stfs    %f3, 0xF4(%r31)
        b       .Lmove
9:      lfs     %f1, 0xF4(%r31)
        fcmpo   %cr0, %f1, %f3
        bge     .Lmove
        params
        lfs     %f0, 0x34(%r4)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0xF4(%r31)
        lfs     %f1, 0xF4(%r31)
        fcmpo   %cr0, %f1, %f3
        ble     .Lmove
        stfs    %f3, 0xF4(%r31)
.Lmove:
        lfs     %f1, 0xF0(%r31)
        lfs     %f0, 0xF4(%r31)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0xF0(%r31)
.Lfall:
        lfs     %f1, 0xF0(%r31)
        fmr     %f2, %f1
        fcmpo   %cr0, %f1, %f3
        bge     10f
        fneg    %f2, %f1
10:     params
        lfs     %f0, 0x20(%r4)
        fcmpo   %cr0, %f2, %f0
        ble     .Lsides
        lfs     %f1, 0xF0(%r31)
        fcmpo   %cr0, %f1, %f3
        bge     11f
        fneg    %f0, %f0
11:     stfs    %f0, 0xF0(%r31)
        li      %r0, 1
        sth     %r0, 0xEE(%r31)
        stfs    %f3, 0xF4(%r31)
.Lsides:
        place_sides
        constant %f3, k_zero
        li      %r0, 0
        sth     %r0, 0xE8(%r31)
        sth     %r0, 0xEA(%r31)
        stfs    %f3, 0xE0(%r31)
        stfs    %f3, 0xE4(%r31)
        lwz     %r0, 44(%r1)
        lfd     %f31, 24(%r1)
        lfd     %f30, 16(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

# State 3: back to level by a fixed step.
        .org    0x801FC4A0 - BASE
grBramwick1_801FC4A0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stfd    %f31, 16(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        constant %f3, k_zero
        lfs     %f1, 0xF0(%r31)
        fcmpu   %cr0, %f1, %f3
        beq     .Lplace
        fcmpo   %cr0, %f1, %f3
        bge     1f
        params
        lfs     %f0, 0x50(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xF0(%r31)
        lfs     %f0, 0xF0(%r31)
        fcmpo   %cr0, %f0, %f3
        cror    2, 1, 2
        beq     .Lreset
        b       .Lplace
1:      params
        lfs     %f0, 0x50(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xF0(%r31)
        lfs     %f0, 0xF0(%r31)
        fcmpo   %cr0, %f0, %f3
        cror    2, 0, 2
        bne     .Lplace
.Lreset:
        stfs    %f3, 0xF0(%r31)
        stfs    %f3, 0xF4(%r31)
        stfs    %f3, 0xE0(%r31)
        stfs    %f3, 0xE4(%r31)
        li      %r0, 0
        sth     %r0, 0xEE(%r31)
.Lplace:
        place_sides
        lwz     %r0, 36(%r1)
        lfd     %f31, 16(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# The state machine.
        .org    0x801FC664 - BASE
grBramwick1_801FC664:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lhz     %r0, 0xEE(%r31)
        cmplwi  %r0, 3
        bgt     .Lend
        cmplwi  %r0, 0
        bne     1f
        mr      %r3, %r29
        bl      grBramwick1_801FC110
        b       .Lend
1:      cmplwi  %r0, 3
        bne     2f
        mr      %r3, %r29
        bl      grBramwick1_801FC4A0
        b       .Lend
2:      cmplwi  %r0, 1
        bne     .Lgone
        params
        lfs     %f1, 0xF4(%r31)
        lfs     %f0, 0x44(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xF4(%r31)
        lfs     %f1, 0xF4(%r31)
        params
        lfs     %f0, 0x48(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     3f
        stfs    %f0, 0xF4(%r31)
3:      lwz     %r30, 0x100(%r31)
        lfs     %f1, 0xF4(%r31)
        fneg    %f31, %f1
        need_joint %r30, 1114
        lfs     %f0, 0x3C(%r30)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x3C(%r30)
        dirty   %r30
        lwz     %r30, 0x104(%r31)
        lfs     %f1, 0xF4(%r31)
        fneg    %f31, %f1
        need_joint %r30, 1114
        lfs     %f0, 0x3C(%r30)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x3C(%r30)
        dirty   %r30
        bl      Stage_GetBlastZoneBottomOffset
        constant %f0, k_minus30
        fadds   %f31, %f0, %f1
        lwz     %r3, 0x100(%r31)
        li      %r4, 0
        addi    %r5, %r1, 0x18
        bl      lb_8000B1CC
        lwz     %r3, 0x104(%r31)
        li      %r4, 0
        addi    %r5, %r1, 0x24
        bl      lb_8000B1CC
        lfs     %f0, 0x1C(%r1)
        fcmpo   %cr0, %f31, %f0
        ble     .Lend
        lfs     %f0, 0x28(%r1)
        fcmpo   %cr0, %f31, %f0
        ble     .Lend
        li      %r0, 2
        sth     %r0, 0xEE(%r31)
        constant %f0, k_zero
        stfs    %f0, 0xF4(%r31)
        params
        lfs     %f0, 0x4C(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        sth     %r0, 0xEC(%r31)
        b       .Lend
.Lgone:
        lha     %r3, 0xEC(%r31)
        addi    %r3, %r3, -1
        sth     %r3, 0xEC(%r31)
        lha     %r0, 0xEC(%r31)
        cmpwi   %r0, 0
        bne     .Lend
        li      %r0, 3
        sth     %r0, 0xEE(%r31)
        constant %f31, k_zero
        lwz     %r30, 0x100(%r31)
        set_ty  %r30, %f31
        lwz     %r30, 0x104(%r31)
        set_ty  %r30, %f31
        li      %r3, 20
        bl      mpLib_80055E9C
        li      %r3, 21
        bl      mpLib_80055E9C
        li      %r3, 20
        bl      mpLib_80057424
        li      %r3, 21
        bl      mpLib_80057424
.Lend:
        lwz     %r0, 84(%r1)
        lfd     %f31, 64(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

# The load callback of collision joints 20 and 21.
        .org    0x801FC9AC - BASE
fn_801FC9AC:
        stwu    %r1, -48(%r1)
        cmpwi   %r4, 21
        bne     1f
        lha     %r5, 0xEA(%r3)
        addi    %r5, %r5, 1
        sth     %r5, 0xEA(%r3)
        li      %r8, 0xE4
        b       2f
1:      cmpwi   %r4, 20
        bne     3f
        lha     %r5, 0xE8(%r3)
        addi    %r5, %r5, 1
        sth     %r5, 0xE8(%r3)
        li      %r8, 0xE0
2:      xoris   %r0, %r6, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lis     %r12, k_signed@ha
        lfd     %f2, k_signed@l(%r12)
        fsubs   %f0, %f0, %f2           # the amount
        lfsx    %f1, %r3, %r8
        cmpwi   %r7, 1
        bne     4f
        params
        lfs     %f2, 0x40(%r4)
        fmadds  %f1, %f0, %f2, %f1
        b       5f
4:      fadds   %f1, %f1, %f0
5:      stfsx   %f1, %r3, %r8
3:      addi    %r1, %r1, 48
        blr

        .org    0x801FCBC0 - BASE
        .balign 8
k_signed:
        .long   0x43300000, 0x80000000
k_cut:
        .float  100000.0
k_zero:
        .float  0.0
k_minus30:
        .float  -30.0
