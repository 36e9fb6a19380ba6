# The bramwick2 stage's timed platforms' timers and process, the creature
# platform's on-init and the wanderer's set-up, movement and process, written
# from their steps at their guest addresses; their callees are stand-ins of
# the test.
        .text
        .globl  grBramwick2_801FD0B4
        .set    BASE, 0x801FD0B4
        .set    PARAM, -0x4CA0          # yakumono_param from r13
        .set    JOINT_FILE, 0x4760 - 0xB6A0
        .set    JOINT_TEXT, 0x4768 - 0xB6A0
        # The constants from r2, where the test puts them.
        .set    K_ONE, 0x7F00
        .set    K_MINUS_ONE, 0x7F04

        # __assert(joint file, line, expression)
        .macro  joint_assert line, text_hi=0, text_lo=0
        addi    %r3, %r13, JOINT_FILE
        li      %r4, \line
        .if     \text_hi
        lis     %r5, \text_hi
        addi    %r5, %r5, \text_lo
        .else
        addi    %r5, %r13, JOINT_TEXT
        .endif
        bl      __assert
        .endm

        # The matrix of joint r29 marked dirty unless kept or already marked.
        .macro  mark_dirty
        cmplwi  %r29, 0
        beq     9f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6       # 0x02000000
        bne     9f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 8, 8       # 0x00800000
        bne     8f
        rlwinm. %r0, %r0, 0, 25, 25     # 0x40
        bne     9f
8:
        mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm

        # 12 bytes from \from(\fb) to \to(\tb)
        .macro  copy12 fb, from, tb, to
        lwz     %r0, \from(\fb)
        lwz     %r3, \from+4(\fb)
        lwz     %r4, \from+8(\fb)
        stw     %r0, \to(\tb)
        stw     %r3, \to+4(\tb)
        stw     %r4, \to+8(\tb)
        .endm

        # bit mask \m of the byte at \off(\base) set or cleared
        .macro  set_bits base, off, m
        lbz     %r0, \off(\base)
        ori     %r0, %r0, \m
        stb     %r0, \off(\base)
        .endm
        .macro  clear_bits base, off, m
        lbz     %r0, \off(\base)
        andi.   %r0, %r0, 0xFF ^ \m
        stb     %r0, \off(\base)
        .endm

        # one platform timer of the controller: armed bit, timer, object,
        # collision joint, owner
        .macro  tick_platform mask, timer, index, joint
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, \mask
        beq     1f
        lha     %r3, \timer(%r30)
        addi    %r0, %r3, -1
        sth     %r0, \timer(%r30)
        cmpwi   %r3, 0
        bge     1f
        li      %r3, \index
        bl      grBramwick2_801FCCDC
        mr      %r29, %r3
        li      %r3, \joint
        bl      mpLib_80057BC0
        clear_bits %r30, 0xC4, \mask
        cmplwi  %r29, 0
        beq     1f
        lwz     %r3, 0x2C(%r29)
        stw     %r31, 0xCC(%r3)
1:
        .endm

# The controller's platform timers A and B.
grBramwick2_801FD0B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x30(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        tick_platform 0x40, 0xC6, 3, 12
        tick_platform 0x20, 0xC8, 4, 13
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r29, 0x24(%r1)
        lwz     %r0, 0x34(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x30
        blr

        # r3 := rand0 of the halfword at \off of the parameter block
        .macro  rand0 off
        lwz     %r3, PARAM(%r13)
        lha     %r3, \off(%r3)
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_Randi
        b       2f
1:
        li      %r3, 0
2:
        .endm

# The timed platforms' process: the appear delay, the collision, the end.
        .org    0x801FD224 - BASE
        .globl  grBramwick2_801FD224
grBramwick2_801FD224:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x28(%r1)
        stw     %r31, 0x24(%r1)
        stw     %r30, 0x20(%r1)
        stw     %r29, 0x1C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lbz     %r0, 0xC4(%r30)
        andi.   %r0, %r0, 0x80
        bne     p_coll
        lha     %r3, 0xC6(%r30)
        addi    %r0, %r3, -1
        sth     %r0, 0xC6(%r30)
        cmpwi   %r3, 0
        bge     p_coll
        lha     %r0, 0xC8(%r30)
        cmpwi   %r0, 0
        li      %r3, 12
        beq     1f
        li      %r3, 13
1:
        bl      mpJointListAdd
        set_bits %r30, 0xC4, 0x80
p_coll:
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 1
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     p_done
        lwz     %r3, 0xCC(%r30)
        lwz     %r29, 0x2C(%r3)
        lha     %r0, 0xC8(%r30)
        cmpwi   %r0, 0
        beq     p_slot0
        set_bits %r29, 0xC4, 0x20
        rand0   6
        lwz     %r4, PARAM(%r13)
        lha     %r0, 4(%r4)
        add     %r0, %r3, %r0
        sth     %r0, 0xC8(%r29)
        b       p_remove
p_slot0:
        set_bits %r29, 0xC4, 0x40
        rand0   2
        lwz     %r4, PARAM(%r13)
        lha     %r0, 0(%r4)
        add     %r0, %r3, %r0
        sth     %r0, 0xC6(%r29)
p_remove:
        mr      %r3, %r31
        bl      Ground_801C4A08
p_done:
        lwz     %r31, 0x24(%r1)
        lwz     %r30, 0x20(%r1)
        lwz     %r29, 0x1C(%r1)
        lwz     %r0, 0x2C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x28
        blr

# The creature platform's on-init: side, joint 14 on, spawn point, creature.
        .org    0x801FD4F0 - BASE
grBramwick2_801FD4F0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x48(%r1)
        stw     %r31, 0x44(%r1)
        stw     %r30, 0x40(%r1)
        stw     %r29, 0x3C(%r1)
        stw     %r28, 0x38(%r1)
        mr      %r31, %r3
        lwz     %r29, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        li      %r3, 2
        bl      TUL_Randi
        mr      %r28, %r3
        li      %r3, 14
        bl      mpJointListAdd
        cmpwi   %r28, 0
        beq     c_right
        bl      Stage_GetBlastZoneLeftOffset
        b       c_offset
c_right:
        bl      Stage_GetBlastZoneRightOffset
c_offset:
        mulli   %r0, %r28, 12
        lwz     %r3, PARAM(%r13)
        add     %r3, %r3, %r0
        lfs     %f0, 0x14(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x18(%r3)
        stfs    %f0, 0x24(%r1)
        lfs     %f0, 0x1C(%r3)
        stfs    %f0, 0x28(%r1)
        cmplwi  %r29, 0
        bne     1f
        joint_assert 916
1:
        addi    %r0, %r1, 0x20
        cmplwi  %r0, 0
        bne     2f
        joint_assert 917, 0x803E, 0x4C68
2:
        copy12  %r1, 0x20, %r29, 0x38
        mark_dirty
        cmpwi   %r28, 0
        beq     c_facing_right
        lfs     %f1, K_ONE(%r2)
        b       c_spawn
c_facing_right:
        lfs     %f1, K_MINUS_ONE(%r2)
c_spawn:
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        bl      it_802ECD3C
        stw     %r3, 0xC4(%r30)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        lwz     %r31, 0x44(%r1)
        lwz     %r30, 0x40(%r1)
        lwz     %r29, 0x3C(%r1)
        lwz     %r28, 0x38(%r1)
        lwz     %r0, 0x4C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x48
        blr

        # f0 := the base x advanced by one step
        .macro  stepped_x
        lfs     %f2, 0xD8(%r30)
        lfs     %f0, 0xCC(%r30)
        fadds   %f0, %f2, %f0
        .endm

        # bit \b (mask \m) of +0xC8 set or cleared, one read-modify-write
        .macro  set_flag m
        lbz     %r0, 0xC8(%r30)
        ori     %r0, %r0, \m
        stb     %r0, 0xC8(%r30)
        .endm
        .macro  clear_flag m
        lbz     %r0, 0xC8(%r30)
        andi.   %r0, %r0, 0xFF ^ \m
        stb     %r0, 0xC8(%r30)
        .endm
        .macro  flip_select
        lbz     %r0, 0xC8(%r30)
        rlwinm  %r3, %r0, 28, 31, 31
        xori    %r3, %r3, 1
        lbz     %r0, 0xC8(%r30)
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0xC8(%r30)
        .endm

        # one axis of the step added to joint r29's translation
        .macro  add_axis step, field, line
        lfs     %f1, \step(%r30)
        cmplwi  %r29, 0
        bne     1f
        joint_assert \line
1:
        lfs     %f0, \field(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, \field(%r29)
        mark_dirty
        .endm

# The wanderer's set-up: side, joint 0 on, spawn point, flags, animation.
        .org    0x801FD824 - BASE
        .globl  grBramwick2_801FD824
grBramwick2_801FD824:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        stw     %r29, 0x34(%r1)
        stw     %r28, 0x30(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r3, 2
        bl      TUL_Randi
        mr      %r28, %r3
        li      %r3, 0
        bl      mpJointListAdd
        cmpwi   %r28, 0
        beq     1f
        bl      Stage_GetBlastZoneLeftOffset
        b       2f
1:
        bl      Stage_GetBlastZoneRightOffset
2:
        mulli   %r0, %r28, 12
        lwz     %r3, PARAM(%r13)
        add     %r3, %r3, %r0
        lfs     %f0, 0x30(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x20(%r1)
        lfs     %f0, 0x34(%r3)
        stfs    %f0, 0x24(%r1)
        lfs     %f0, 0x38(%r3)
        stfs    %f0, 0x28(%r1)
        cntlzw  %r3, %r28
        rlwinm  %r3, %r3, 27, 31, 31    # 1 for side 0
        lbz     %r0, 0xC8(%r30)
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0xC8(%r30)
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        lbz     %r0, 0xC8(%r30)
        rlwinm  %r5, %r0, 28, 31, 31
        bl      grAnime_801C8138
        set_bits %r30, 0xC8, 0x40
        clear_bits %r30, 0xC8, 0x80
        clear_bits %r30, 0xC8, 0x20
        li      %r0, 0
        sth     %r0, 0xCA(%r30)
        copy12  %r1, 0x20, %r30, 0xD8
        mr      %r3, %r31
        li      %r4, 0
        bl      Ground_801C3FA4
        mr      %r29, %r3
        cmplwi  %r29, 0
        bne     3f
        joint_assert 916
3:
        addi    %r0, %r1, 0x20
        cmplwi  %r0, 0
        bne     4f
        joint_assert 917, 0x803E, 0x4C68
4:
        copy12  %r1, 0x20, %r29, 0x38
        mark_dirty
        lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        lwz     %r29, 0x34(%r1)
        lwz     %r28, 0x30(%r1)
        lwz     %r0, 0x44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x40
        blr

# The wanderer's movement: the step while the cycle runs, the decisions and
# the advance at its end.
        .org    0x801FD9EC - BASE
        .globl  grBramwick2_801FD9EC
grBramwick2_801FD9EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x78(%r1)
        stw     %r31, 0x74(%r1)
        stw     %r30, 0x70(%r1)
        stw     %r29, 0x6C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        li      %r4, 1
        li      %r5, 1
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        bne     w_ended
        mr      %r3, %r31
        li      %r4, 1
        bl      Ground_801C3FA4
        mr.     %r29, %r3
        bne     1f
        joint_assert 979
1:
        addi    %r0, %r30, 0xCC
        cmplwi  %r0, 0
        bne     2f
        joint_assert 980, 0x803E, 0x4C68
2:
        copy12  %r29, 0x38, %r30, 0xCC
        b       w_done
w_ended:
        lbz     %r0, 0xC8(%r30)
        rlwinm. %r0, %r0, 0, 25, 25     # entering
        beq     w_not_entering
        bl      Stage_GetCamBoundsRightOffset
        stepped_x
        fcmpo   %cr0, %f0, %f1
        bgt     w_start
        bl      Stage_GetCamBoundsLeftOffset
        stepped_x
        fcmpo   %cr0, %f1, %f0
        bgt     w_start
        clear_flag 0x40
        b       w_start
w_not_entering:
        lbz     %r0, 0xC8(%r30)
        rlwinm. %r0, %r0, 0, 26, 26     # exiting
        bne     w_count
        lha     %r0, 0xCA(%r30)
        cmpwi   %r0, 2
        bge     w_bounds
        flip_select
        b       w_count
w_bounds:
        bl      Stage_GetCamBoundsRightOffset
        stepped_x
        fcmpo   %cr0, %f0, %f1
        ble     w_left
        set_flag 0x20
        clear_flag 0x10
        set_flag 0x80
        b       w_count
w_left:
        bl      Stage_GetCamBoundsLeftOffset
        stepped_x
        fcmpo   %cr0, %f1, %f0
        ble     w_draw
        set_flag 0x20
        set_flag 0x10
        set_flag 0x80
        b       w_count
w_draw:
        lwz     %r3, PARAM(%r13)
        lha     %r4, 0x48(%r3)
        lha     %r0, 0x4A(%r3)
        add     %r0, %r4, %r0
        extsh.  %r3, %r0
        bne     3f
        li      %r3, 0
        b       4f
3:
        bl      TUL_Randi
4:
        lwz     %r4, PARAM(%r13)
        lha     %r0, 0x48(%r4)
        cmpw    %r3, %r0
        blt     w_count
        flip_select
w_count:
        lha     %r3, 0xCA(%r30)
        addi    %r0, %r3, 1
        sth     %r0, 0xCA(%r30)
w_start:
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        lbz     %r0, 0xC8(%r30)
        rlwinm  %r5, %r0, 28, 31, 31
        bl      grAnime_801C8138
        mr      %r3, %r31
        li      %r4, 0
        bl      Ground_801C3FA4
        mr      %r29, %r3
        cmplwi  %r29, 0
        bne     5f
        joint_assert 916
5:
        addi    %r0, %r30, 0xD8
        cmplwi  %r0, 0
        bne     6f
        joint_assert 917, 0x803E, 0x4C68
6:
        copy12  %r30, 0xD8, %r29, 0x38
        mark_dirty
        add_axis 0xCC, 0x38, 1102
        add_axis 0xD0, 0x3C, 1114
        add_axis 0xD4, 0x40, 1126
        cmplwi  %r29, 0
        bne     7f
        joint_assert 979
7:
        addi    %r0, %r30, 0xD8
        cmplwi  %r0, 0
        bne     8f
        joint_assert 980, 0x803E, 0x4C68
8:
        copy12  %r29, 0x38, %r30, 0xD8
w_done:
        lwz     %r31, 0x74(%r1)
        lwz     %r30, 0x70(%r1)
        lwz     %r29, 0x6C(%r1)
        lwz     %r0, 0x7C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x78
        blr

# The wanderer's on-init: the set-up, then its collision record.
        .org    0x801FDE8C - BASE
        .globl  grBramwick2_801FDE8C
grBramwick2_801FDE8C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        bl      grBramwick2_801FD824
        mr      %r3, %r30
        lwz     %r4, 0x14(%r31)
        bl      Ground_InitMapColl
        lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        lwz     %r0, 0x24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x20
        blr

# The wanderer's process: collision, movement, and its removal beyond a
# blast zone once it may.
        .org    0x801FDED8 - BASE
        .globl  grBramwick2_801FDED8
grBramwick2_801FDED8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x38(%r1)
        stw     %r31, 0x34(%r1)
        stw     %r30, 0x30(%r1)
        mr      %r31, %r3
        bl      Ground_UpdateMapColl
        mr      %r3, %r31
        bl      grBramwick2_801FD9EC
        lwz     %r30, 0x2C(%r31)
        mr      %r3, %r31
        li      %r4, 0
        bl      Ground_801C3FA4
        li      %r4, 0
        addi    %r5, %r1, 0x1C
        bl      lb_8000B1CC
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x1C(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     f_beyond
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1C(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     f_done
f_beyond:
        lbz     %r0, 0xC8(%r30)
        andi.   %r0, %r0, 0x80
        beq     f_done
        lwz     %r3, 0xC4(%r30)
        lwz     %r30, 0x2C(%r3)
        set_bits %r30, 0xC4, 0x08
        lwz     %r3, PARAM(%r13)
        lha     %r3, 0x0E(%r3)
        bl      grBramwick2_801FDFB4
        lwz     %r4, PARAM(%r13)
        lha     %r0, 0x0C(%r4)
        add     %r0, %r3, %r0
        sth     %r0, 0xCC(%r30)
        mr      %r3, %r31
        bl      Ground_801C4A08
f_done:
        lwz     %r31, 0x34(%r1)
        lwz     %r30, 0x30(%r1)
        lwz     %r0, 0x3C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x38
        blr
