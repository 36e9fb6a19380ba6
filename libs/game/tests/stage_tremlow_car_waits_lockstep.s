# The race-track stage's car process written from its steps at its guest
# address: the frame, the per-slot dispatch, the idle and waiting states, the
# busy count, the entry attempt and run start, the running car (floor, slope,
# end points, tilt easing), its load response, its placement and exit, and
# the slot loop. Its callees are stand-ins.
        .text
        .globl  grTremlow_801E6C60
        .set    PARAM, -0x4CD8          # yakumono_param from r13

        # The engine's joint accessors as the game's code has them inline.
        .macro  NULL_ASSERT line
        cmplwi  %r31, 0
        bne     .Lj\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x46A8
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
.Lj\@:
        .endm

        .macro  DIRTY
        lwz     %r0, 0x14(%r31)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     .Ld\@
        cmplwi  %r31, 0
        beq     .Ld\@
        lwz     %r0, 0x14(%r31)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     .Lc\@
        rlwinm. %r0, %r0, 0, 25, 25
        bne     .Ld\@
.Lc\@:
        mr      %r3, %r31
        bl      TUL_JObjSetMtxDirtySub
.Ld\@:
        .endm

        .macro  GET_RZ reg
        NULL_ASSERT 745
        lfs     \reg, 0x24(%r31)
        .endm

        .macro  ADD_RZ reg
        NULL_ASSERT 1053
        lfs     %f0, 0x24(%r31)
        fadds   %f0, %f0, \reg
        stfs    %f0, 0x24(%r31)
        DIRTY
        .endm

        .macro  SET_RZ reg
        NULL_ASSERT 681
        lwz     %r0, 0x14(%r31)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     .Ls\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x46A8
        li      %r4, 682
        addi    %r5, %r28, 0x538
        bl      __assert
.Ls\@:
        stfs    \reg, 0x24(%r31)
        DIRTY
        .endm

        # Rotation z eased toward tilt_target, the branch below the target
        # first; a rotation that reaches or passes the target is set to it.
        .macro  EASE_HALF test
        lfs     %f1, 0xF0(%r30)
        GET_RZ  %f0
        lwz     %r3, PARAM(%r13)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 0x9C(%r3)
        fmuls   %f0, %f1, %f0
        fmuls   %f1, %f23, %f0
        ADD_RZ  %f1
        GET_RZ  %f0
        lfs     %f1, 0xF0(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, \test, 2
        bne     .Lh\@
        lfs     %f1, 0xF0(%r30)
        SET_RZ  %f1
.Lh\@:
        .endm

        .macro  EASE
        GET_RZ  %f1
        lfs     %f0, 0xF0(%r30)
        fcmpo   %cr0, %f0, %f1
        ble     .Lb\@
        EASE_HALF 1
        b       .Le\@
.Lb\@:
        EASE_HALF 0
.Le\@:
        .endm

        # The length table copied to the frame at off.
        .macro  COPY_LENGTHS off
        lwz     %r3, 0x0C(%r29)
        lwz     %r0, 0x10(%r29)
        stw     %r3, \off(%r1)
        stw     %r0, \off+4(%r1)
        lwz     %r0, 0x14(%r29)
        stw     %r0, \off+8(%r1)
        .endm

        # float(reg) through the scratch slot at off, low word first.
        .macro  TO_FLOAT freg, reg, off
        xoris   %r0, \reg, 0x8000
        stw     %r0, \off+4(%r1)
        stw     %r26, \off(%r1)
        lfd     \freg, \off(%r1)
        fsubs   \freg, \freg, %f26
        .endm

grTremlow_801E6C60:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -608(%r1)
        stfd    %f31, 600(%r1)
        stfd    %f30, 592(%r1)
        stfd    %f29, 584(%r1)
        stfd    %f28, 576(%r1)
        stfd    %f27, 568(%r1)
        stfd    %f26, 560(%r1)
        stfd    %f25, 552(%r1)
        stfd    %f24, 544(%r1)
        stfd    %f23, 536(%r1)
        stfd    %f22, 528(%r1)
        stfd    %f21, 520(%r1)
        stfd    %f20, 512(%r1)
        stfd    %f19, 504(%r1)
        stfd    %f18, 496(%r1)
        stfd    %f17, 488(%r1)
        stfd    %f16, 480(%r1)
        stfd    %f15, 472(%r1)
        stfd    %f14, 464(%r1)
        stmw    %r15, 396(%r1)
        mr      %r15, %r3
        lis     %r29, 0x803C
        addi    %r29, %r29, -0x7EF8     # 0x803B8108
        addi    %r24, %r1, 200
        addi    %r20, %r1, 136
        addi    %r21, %r1, 148
        addi    %r22, %r1, 160
        addi    %r23, %r1, 188
        lis     %r26, 0x4330
        li      %r25, 0
        lfs     %f0, -18092(%r2)
        stfd    %f0, 328(%r1)
        lwz     %r30, 0x2C(%r15)
        lis     %r28, 0x803E
        addi    %r28, %r28, 0x2938
        lfs     %f0, -18088(%r2)
        stfd    %f0, 336(%r1)
        lfs     %f30, -18120(%r2)
        mr      %r27, %r30
        lfs     %f0, -18084(%r2)
        stfd    %f0, 344(%r1)
        lfs     %f29, -18116(%r2)
        lfs     %f0, -18080(%r2)
        stfd    %f0, 352(%r1)
        lfs     %f31, -18156(%r2)
        lfs     %f0, -18076(%r2)
        stfd    %f0, 360(%r1)
        lfs     %f16, -18104(%r2)
        lfs     %f15, -18100(%r2)
        lfs     %f23, -18112(%r2)
        lfs     %f17, -18108(%r2)
        lfs     %f14, -18096(%r2)
        lfd     %f26, -18056(%r2)
        lfs     %f27, -18128(%r2)
        lfs     %f18, -18160(%r2)
        lfs     %f21, -18072(%r2)
        lfs     %f28, -18136(%r2)
        lfs     %f0, -18064(%r2)
        stfd    %f0, 368(%r1)
        lfs     %f20, -18060(%r2)
        lfs     %f19, -18124(%r2)

        .org    0x801E6D5C - 0x801E6C60
dispatch:
        lbz     %r16, 0xE4(%r30)
        lbz     %r0, 0xE5(%r30)
        extsb   %r0, %r0
        extsb   %r3, %r16
        slwi    %r3, %r3, 2
        add     %r3, %r27, %r3
        lwz     %r31, 0xD4(%r3)
        cmpwi   %r0, 3
        beq     running
        cmpwi   %r0, 2
        beq     waiting
        cmpwi   %r0, 1
        beq     state1
        cmpwi   %r0, 0
        beq     idle
        b       slot_step

        .org    0x801E6DA0 - 0x801E6C60
idle:
        li      %r3, 0
        bl      grTremlow_801E89DC
        cmpwi   %r3, 0
        beq     slot_step
        lwz     %r4, PARAM(%r13)
        lwz     %r3, 0x8C(%r4)
        cmpwi   %r3, 0
        beq     drawn
        bl      TUL_Randi
drawn:
        lwz     %r4, PARAM(%r13)
        lwz     %r0, 0x88(%r4)
        add     %r0, %r0, %r3
        stw     %r0, 0xE8(%r30)
        cmplwi  %r31, 0
        bne     copy
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x46A8
        li      %r4, 979
        addi    %r5, %r3, 8
        bl      __assert
copy:
        lwz     %r3, 0x38(%r31)
        lwz     %r0, 0x3C(%r31)
        stw     %r3, 316(%r1)
        stw     %r0, 320(%r1)
        lwz     %r0, 0x40(%r31)
        stw     %r0, 324(%r1)
        lwz     %r3, 316(%r1)
        lwz     %r0, 320(%r1)
        stw     %r3, 0x11C(%r30)
        stw     %r0, 0x120(%r30)
        lwz     %r0, 324(%r1)
        stw     %r0, 0x124(%r30)
        stfs    %f31, 0x130(%r30)
        stfs    %f31, 0x12C(%r30)
        stfs    %f31, 0x128(%r30)
        stfs    %f31, 0x104(%r30)
        stfs    %f31, 0x100(%r30)
        stfs    %f31, 0xFC(%r30)
        li      %r0, 1
        stb     %r0, 0xE5(%r30)
        b       slot_step

        .org    0x801E6E48 - 0x801E6C60
state1:
        li      %r3, 0
        bl      grTremlow_801E89DC
        cmpwi   %r3, 0
        bne     waiting
        li      %r0, 0
        stb     %r0, 0xE5(%r30)
        b       slot_step

        .org    0x801E6E64 - 0x801E6C60
waiting:
        lwz     %r0, 0xE8(%r30)
        cmpwi   %r0, 0
        bgt     busy
entry:
        addi    %r3, %r1, 316
        li      %r4, 12
        bl      memzero
        addi    %r3, %r1, 292
        li      %r4, 12
        bl      memzero
        bl      Stage_GetBlastZoneRightOffset
        fadds   %f0, %f28, %f1
        stfs    %f0, 316(%r1)
        bl      Stage_GetBlastZoneRightOffset
        fadds   %f0, %f28, %f1
        fneg    %f0, %f0
        stfs    %f0, 292(%r1)
        addi    %r3, %r1, 316
        li      %r4, 0
        lfs     %f1, -18132(%r2)
        bl      grTremlow_801EC58C
        fmr     %f25, %f1
        addi    %r3, %r1, 292
        li      %r4, 0
        lfs     %f1, -18132(%r2)
        bl      grTremlow_801EC58C
        fmr     %f24, %f1
        fcmpu   %cr0, %f25, %f27
        bne     height
        fcmpu   %cr0, %f24, %f27
        beq     slot_step
height:
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x90(%r3)
        stfs    %f0, 0xEC(%r30)
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0x94(%r3)
        lfs     %f0, 0x90(%r3)
        fsubs   %f1, %f1, %f0
        fcmpo   %cr0, %f1, %f31
        bge     height_int
        fneg    %f1, %f1
height_int:
        fctiwz  %f0, %f1
        stfd    %f0, 376(%r1)
        lwz     %r0, 380(%r1)
        stfd    %f0, 384(%r1)
        lwz     %r3, 388(%r1)
        cmpwi   %r0, 0
        bne     height_draw
        li      %r3, 0
        b       height_add
height_draw:
        bl      TUL_Randi
height_add:
        TO_FLOAT %f0, %r3, 376
        lfs     %f1, 0xEC(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r30)
        lfs     %f0, 0xEC(%r30)
        fadds   %f0, %f25, %f0
        stfs    %f0, 320(%r1)
        lfs     %f0, 0xEC(%r30)
        fadds   %f0, %f24, %f0
        stfs    %f0, 296(%r1)
        fcmpu   %cr0, %f24, %f27
        bne     dir_right_floor
        li      %r0, -1
        b       dir_store
dir_right_floor:
        fcmpu   %cr0, %f25, %f27
        bne     dir_level
        li      %r0, 1
        b       dir_store
dir_level:
        fsubs   %f1, %f25, %f24
        fcmpo   %cr0, %f1, %f31
        bge     dir_level_test
        fneg    %f1, %f1
dir_level_test:
        fcmpo   %cr0, %f1, %f19
        bge     dir_lower
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        li      %r0, 1
        bne     dir_store
        li      %r0, -1
        b       dir_store
dir_lower:
        fcmpo   %cr0, %f25, %f24
        li      %r0, 1
        bge     dir_store
        li      %r0, -1
dir_store:
        stb     %r0, 0xE6(%r30)
        li      %r3, 1
        bl      grTremlow_801E89DC
        cmpwi   %r3, 0
        beq     from_side
        li      %r0, 1
        stb     %r0, 0xE6(%r30)
        bl      Stage_GetBlastZoneRightOffset
        fadds   %f0, %f28, %f1
        fneg    %f0, %f0
        stfs    %f0, 316(%r1)
        b       tries
from_side:
        lbz     %r0, 0xE6(%r30)
        cmplwi  %r0, 1
        bne     tries
        lwz     %r3, 292(%r1)
        lwz     %r0, 296(%r1)
        stw     %r3, 316(%r1)
        stw     %r0, 320(%r1)
        lwz     %r0, 300(%r1)
        stw     %r0, 324(%r1)
tries:
        li      %r16, 0
try:
        COPY_LENGTHS 224
        bl      Ground_801C0498
        lfs     %f0, 224(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 316
        li      %r5, 0
        fmuls   %f0, %f0, %f1
        lfs     %f2, -18116(%r2)
        fmuls   %f1, %f30, %f0
        bl      grTremlow_801E8794
        mr      %r17, %r3
        cmpwi   %r17, 0
        bne     try_raise
        COPY_LENGTHS 212
        bl      Ground_801C0498
        lfs     %f0, 212(%r1)
        addi    %r3, %r1, 316
        li      %r4, 0
        fmuls   %f0, %f0, %f1
        lfs     %f2, -18116(%r2)
        fmuls   %f1, %f30, %f0
        bl      grTremlow_801EAB50
        mr      %r17, %r3
        cmpwi   %r17, 0
        bne     try_raise
        bl      grTremlow_801E8D04
        lfs     %f0, 320(%r1)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     try_raise
        li      %r17, 1
try_raise:
        cmplwi  %r17, 1
        bne     tries_done
        lfs     %f0, 320(%r1)
        fadds   %f0, %f0, %f29
        stfs    %f0, 320(%r1)
        addi    %r16, %r16, 1
        cmpwi   %r16, 3
        blt     try
tries_done:
        cmpwi   %r17, 0
        beq     no_floor_top
        bl      Stage_GetCamBoundsTopOffset
        fadds   %f0, %f28, %f1
        stfs    %f0, 320(%r1)
no_floor_top:
        lfs     %f0, 320(%r1)
        fcmpu   %cr0, %f27, %f0
        bne     place
        bl      Stage_GetCamBoundsTopOffset
        fadds   %f0, %f28, %f1
        stfs    %f0, 320(%r1)
place:
        NULL_ASSERT 916
        lwz     %r3, 316(%r1)
        lwz     %r0, 320(%r1)
        stw     %r3, 0x38(%r31)
        stw     %r0, 0x3C(%r31)
        lwz     %r0, 324(%r1)
        stw     %r0, 0x40(%r31)
        DIRTY
        lfs     %f0, 320(%r1)
        stfs    %f0, 0xF8(%r30)
        lwz     %r3, 316(%r1)
        lwz     %r0, 320(%r1)
        stw     %r3, 0x11C(%r30)
        stw     %r0, 0x120(%r30)
        lwz     %r0, 324(%r1)
        stw     %r0, 0x124(%r30)
        lbz     %r0, 0xE6(%r30)
        extsb   %r3, %r0
        TO_FLOAT %f1, %r3, 376
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0x98(%r3)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x128(%r30)
        stfs    %f31, 0x130(%r30)
        stfs    %f31, 0x12C(%r30)
        stfs    %f31, 0x104(%r30)
        stfs    %f31, 0x100(%r30)
        stfs    %f31, 0xFC(%r30)
        li      %r0, 0
        stw     %r0, 0x118(%r30)
        stw     %r0, 0x110(%r30)
        li      %r0, 3
        stb     %r0, 0xE5(%r30)
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r0, 0
        stw     %r0, 0x134(%r30)
        lwz     %r3, PARAM(%r13)
        lwz     %r3, 0xB8(%r3)
        cmpwi   %r3, 0
        beq     item_test
        bl      TUL_Randi
item_test:
        cmpwi   %r3, 0
        bne     counted
        mr      %r3, %r25
        bl      grTremlow_801E8A1C
counted:
        lwz     %r3, 0xC4(%r27)
        addi    %r0, %r3, 1
        stw     %r0, 0xC4(%r27)
        li      %r3, 2
        bl      grTremlow_801E89DC
        cmpwi   %r3, 0
        bne     request1
        lwz     %r3, PARAM(%r13)
        lwz     %r4, 0xC4(%r27)
        lwz     %r0, 0x11C(%r3)
        cmpw    %r4, %r0
        blt     request1
        lwz     %r0, 0x120(%r3)
        cmpw    %r4, %r0
        bgt     request1
        beq     raise2
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     request1
raise2:
        li      %r3, 2
        li      %r4, 1
        mr      %r5, %r31
        bl      grTremlow_801E8978
request1:
        li      %r3, 1
        bl      grTremlow_801E89DC
        cmpwi   %r3, 0
        bne     slot_step
        lwz     %r3, PARAM(%r13)
        lwz     %r4, 0xC4(%r27)
        lwz     %r0, 0xDC(%r3)
        cmpw    %r4, %r0
        blt     slot_step
        lbz     %r0, 0xE6(%r30)
        cmplwi  %r0, 1
        bne     slot_step
        lwz     %r0, 0xE0(%r3)
        cmpw    %r4, %r0
        bge     raise1
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     slot_step
raise1:
        li      %r3, 0
        li      %r4, 0
        li      %r5, 0
        bl      grTremlow_801E8978
        li      %r3, 1
        li      %r4, 1
        mr      %r5, %r31
        bl      grTremlow_801E8978
        li      %r0, 0
        stw     %r0, 0xC4(%r27)
        b       slot_step

        .org    0x801E7334 - 0x801E6C60
busy:
        li      %r16, 0
        li      %r17, 0
        mr      %r18, %r27
        mr      %r19, %r27
busy_loop:
        lwz     %r0, 0xD4(%r19)
        cmplw   %r0, %r31
        beq     busy_next
        lbz     %r0, 0xE5(%r18)
        extsb   %r0, %r0
        cmpwi   %r0, 3
        bne     not_running
        lbz     %r0, 0xE6(%r18)
        cmplwi  %r0, 1
        bne     to_left
        bl      Stage_GetCamBoundsRightOffset
        lfs     %f0, 0x11C(%r18)
        fcmpo   %cr0, %f0, %f1
        bnl     busy_next
        addi    %r16, %r16, 1
        b       busy_next
to_left:
        extsb   %r0, %r0
        cmpwi   %r0, -1
        bne     busy_next
        bl      Stage_GetCamBoundsLeftOffset
        lfs     %f0, 0x11C(%r18)
        fcmpo   %cr0, %f0, %f1
        bng     busy_next
        addi    %r16, %r16, 1
        b       busy_next
not_running:
        cmpwi   %r0, 1
        bne     busy_next
        lwz     %r0, 0xE8(%r18)
        cmpwi   %r0, 0
        bne     busy_next
        addi    %r16, %r16, 1
busy_next:
        addi    %r17, %r17, 1
        cmpwi   %r17, 3
        addi    %r18, %r18, 84
        addi    %r19, %r19, 4
        blt     busy_loop
        cmpwi   %r16, 1
        li      %r3, 0
        ble     store_timer
        lwz     %r3, 0xE8(%r30)
        subi    %r3, %r3, 1
store_timer:
        stw     %r3, 0xE8(%r30)
        b       slot_step

        .org    0x801E73F4 - 0x801E6C60
running:
        NULL_ASSERT 979
        lwz     %r3, 0x38(%r31)
        lwz     %r0, 0x3C(%r31)
        stw     %r3, 316(%r1)
        stw     %r0, 320(%r1)
        lwz     %r0, 0x40(%r31)
        stw     %r0, 324(%r1)
        addi    %r3, %r1, 316
        addi    %r4, %r1, 280
        lfs     %f1, -18132(%r2)
        bl      grTremlow_801EC58C
        fmr     %f25, %f1
        fcmpu   %cr0, %f27, %f25
        bne     slope
        stfs    %f31, 288(%r1)
        stfs    %f31, 280(%r1)
        stfs    %f18, 284(%r1)
slope:
        stfs    %f31, 264(%r1)
        stfs    %f31, 260(%r1)
        lfs     %f0, 280(%r1)
        lfs     %f2, 284(%r1)
        fneg    %f1, %f0
        bl      atan2f
        stfs    %f1, 268(%r1)
        COPY_LENGTHS 200
        bl      Ground_801C0498
        lbz     %r0, 0xE4(%r30)
        extsb   %r0, %r0
        slwi    %r16, %r0, 2
        lbz     %r0, 0xE6(%r30)
        extsb   %r3, %r0
        TO_FLOAT %f0, %r3, 376
        lfsx    %f2, %r24, %r16
        fmuls   %f1, %f2, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 304(%r1)
        stfs    %f31, 312(%r1)
        stfs    %f31, 308(%r1)
        addi    %r3, %r1, 304
        addi    %r4, %r1, 260
        bl      lbVector_ApplyEulerRotation
        addi    %r3, %r1, 304
        addi    %r4, %r1, 316
        bl      lbVector_Add
        COPY_LENGTHS 188
        bl      Ground_801C0498
        lbz     %r0, 0xE6(%r30)
        extsb   %r0, %r0
        neg     %r3, %r0
        TO_FLOAT %f0, %r3, 384
        lfsx    %f2, %r23, %r16
        fmuls   %f1, %f2, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 292(%r1)
        stfs    %f31, 300(%r1)
        stfs    %f31, 296(%r1)
        addi    %r3, %r1, 292
        addi    %r4, %r1, 260
        bl      lbVector_ApplyEulerRotation
        addi    %r3, %r1, 292
        addi    %r4, %r1, 316
        bl      lbVector_Add
        lwz     %r0, 0x110(%r30)
        cmpwi   %r0, 0
        beq     unloaded
        lwz     %r3, 0x118(%r30)
        cmpwi   %r3, 3
        bne     load_path
unloaded:
        lwz     %r3, 0x114(%r30)
        cmpwi   %r3, 0
        bne     ease
        cmpwi   %r0, 0
        beq     ease
        lfs     %f0, 320(%r1)
        stfs    %f0, 0xF4(%r30)
        lwz     %r3, PARAM(%r13)
        lwz     %r0, 0xB0(%r3)
        stw     %r0, 0xE8(%r30)
        li      %r0, 1
        stw     %r0, 0x118(%r30)
ease:
        lfs     %f0, 268(%r1)
        stfs    %f0, 0xF0(%r30)
        EASE
        b       tail

load_path:
        lwz     %r0, 0x114(%r30)
        cmpwi   %r0, 0
        bne     load_side
        lfs     %f0, 320(%r1)
        stfs    %f0, 0xF4(%r30)
        lwz     %r3, PARAM(%r13)
        lwz     %r0, 0xB0(%r3)
        stw     %r0, 0xE8(%r30)
        li      %r0, 1
        stw     %r0, 0x118(%r30)
load_side:
        lfs     %f1, 0x108(%r30)
        lfs     %f0, 0x10C(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     side_neg
        li      %r4, 1
        b       load_response
side_neg:
        li      %r4, -1
load_response:
        stw     %r26, 376(%r1)
        xoris   %r0, %r4, 0x8000
        stw     %r0, 380(%r1)
        lfd     %f1, 376(%r1)
        fsubs   %f1, %f1, %f26
        lfs     %f0, 0x100(%r30)
        fcmpu   %cr0, %f1, %f0
        beq     same_side
        lwz     %r3, PARAM(%r13)
        lwz     %r0, 0xB0(%r3)
        stw     %r0, 0xE8(%r30)
        li      %r0, 1
        stw     %r0, 0x118(%r30)
same_side:
        stw     %r26, 376(%r1)
        xoris   %r0, %r4, 0x8000
        stw     %r0, 380(%r1)
        lfd     %f0, 376(%r1)
        fsubs   %f0, %f0, %f26
        stfs    %f0, 0x100(%r30)
        lwz     %r0, 0x118(%r30)
        cmpwi   %r0, 2
        bne     responding
        lfs     %f0, 320(%r1)
        lfs     %f1, 0x12C(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 320(%r1)
        lfs     %f0, 268(%r1)
        stfs    %f0, 0xF0(%r30)
        EASE
        lfs     %f0, 320(%r1)
        lfs     %f1, 0xF4(%r30)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     tail
        stfs    %f31, 0x12C(%r30)
        stfs    %f31, 0x104(%r30)
        stfs    %f31, 0x100(%r30)
        li      %r0, 3
        stw     %r0, 0x118(%r30)
        b       tail
responding:
        lwz     %r0, 0xE8(%r30)
        cmpwi   %r0, 0
        bgt     tilt_by_load
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xAC(%r3)
        stfs    %f0, 0x12C(%r30)
        lwz     %r0, 0xB4(%r3)
        stw     %r0, 0xE8(%r30)
        li      %r0, 2
        stw     %r0, 0x118(%r30)
        b       tail
tilt_by_load:
        lfs     %f1, 0x108(%r30)
        lfs     %f0, 0x10C(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     tilt_neg
        lwz     %r3, PARAM(%r13)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0xA0(%r3)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x104(%r30)
        lfs     %f1, 0xA4(%r3)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     sink
        stfs    %f1, 0x104(%r30)
sink:
        lfs     %f0, 320(%r1)
        lfs     %f1, 0xA8(%r3)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 320(%r1)
        b       tilt_add
tilt_neg:
        lwz     %r3, PARAM(%r13)
        lfs     %f2, 0xA0(%r3)
        fsubs   %f0, %f1, %f0
        fneg    %f2, %f2
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x104(%r30)
        lfs     %f1, 0xA4(%r3)
        fneg    %f1, %f1
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     lift
        stfs    %f1, 0x104(%r30)
lift:
        lfs     %f0, 320(%r1)
        lfs     %f1, 0xA8(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 320(%r1)
tilt_add:
        lfs     %f0, 0x104(%r30)
        fmuls   %f1, %f23, %f0
        ADD_RZ  %f1
        lwz     %r3, PARAM(%r13)
        GET_RZ  %f0
        fmuls   %f24, %f17, %f0
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 320(%r1)
        lfs     %f1, 0x90(%r3)
        fadds   %f1, %f25, %f1
        fcmpo   %cr0, %f0, %f1
        bge     general_limits
        fcmpo   %cr0, %f24, %f16
        ble     near_low
        SET_RZ  %f15
near_low:
        fcmpo   %cr0, %f24, %f14
        bge     general_limits
        lfd     %f1, 328(%r1)
        SET_RZ  %f1
general_limits:
        lfd     %f1, 336(%r1)
        fcmpo   %cr0, %f24, %f1
        ble     general_low
        lfd     %f1, 344(%r1)
        SET_RZ  %f1
general_low:
        lfd     %f1, 352(%r1)
        fcmpo   %cr0, %f24, %f1
        bge     count_down
        lfd     %f1, 360(%r1)
        SET_RZ  %f1
count_down:
        lwz     %r3, 0xE8(%r30)
        subi    %r3, %r3, 1
        stw     %r3, 0xE8(%r30)

tail:
        bl      Stage_GetCamBoundsTopOffset
        fmr     %f22, %f1
        bl      Stage_GetCamBoundsBottomOffset
        fmr     %f25, %f1
        COPY_LENGTHS 160
        bl      Ground_801C0498
        lfsx    %f0, %r22, %r16
        fmuls   %f0, %f0, %f1
        fadds   %f0, %f21, %f0
        COPY_LENGTHS 148
        lfs     %f1, 316(%r1)
        fsubs   %f24, %f1, %f0
        bl      Ground_801C0498
        lfsx    %f0, %r21, %r16
        fmuls   %f0, %f0, %f1
        fadds   %f0, %f21, %f0
        lfs     %f1, 316(%r1)
        fadds   %f4, %f1, %f0
        fmr     %f1, %f22
        fmr     %f2, %f25
        fmr     %f3, %f24
        bl      grTremlow_801E8B84
        fmr     %f24, %f1
        lwz     %r3, 316(%r1)
        lwz     %r0, 320(%r1)
        stw     %r3, 240(%r1)
        stw     %r0, 244(%r1)
        lwz     %r0, 324(%r1)
        stw     %r0, 248(%r1)
        addi    %r3, %r1, 240
        li      %r4, 0
        lfs     %f1, -18132(%r2)
        bl      grTremlow_801EC58C
        fmr     %f25, %f1
        COPY_LENGTHS 136
        bl      Ground_801C0498
        lfsx    %f0, %r20, %r16
        mr      %r3, %r31
        addi    %r4, %r1, 316
        addi    %r5, %r1, 236
        fmuls   %f0, %f0, %f1
        lfs     %f2, -18068(%r2)
        fadds   %f1, %f28, %f0
        bl      grTremlow_801EACE8
        cmpwi   %r3, 0
        beq     on_floor
        cmpwi   %r3, 1
        bne     height_step
        lfs     %f0, 320(%r1)
        lfs     %f1, 236(%r1)
        fcmpo   %cr0, %f0, %f1
        bge     above_vehicle
on_floor:
        fcmpo   %cr0, %f24, %f25
        cror    2, 0, 2
        bne     on_platform
        fcmpu   %cr0, %f25, %f27
        bne     over_floor
        lfs     %f0, 308(%r1)
        stfs    %f0, 0xF8(%r30)
        b       height_step
over_floor:
        lfs     %f0, 0xEC(%r30)
        fadds   %f0, %f25, %f0
        stfs    %f0, 0xF8(%r30)
        b       height_step
on_platform:
        lfs     %f0, 0xEC(%r30)
        fadds   %f0, %f24, %f0
        stfs    %f0, 0xF8(%r30)
        b       height_step
above_vehicle:
        fsubs   %f1, %f0, %f1
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xF8(%r30)
height_step:
        lfs     %f1, 320(%r1)
        lfs     %f0, 0xF8(%r30)
        fsubs   %f2, %f1, %f0
        fcmpo   %cr0, %f2, %f31
        bge     step_dead_zone
        fneg    %f2, %f2
step_dead_zone:
        lfd     %f3, 368(%r1)
        fcmpo   %cr0, %f2, %f3
        bge     step_sized
        lfs     %f2, -18156(%r2)
        b       move
step_sized:
        fcmpo   %cr0, %f1, %f0
        bge     step_down
        lwz     %r3, PARAM(%r13)
        fsubs   %f2, %f0, %f1
        lfs     %f3, 0xBC(%r3)
        fdivs   %f2, %f2, %f3
        lfs     %f3, 0xC0(%r3)
        fcmpo   %cr0, %f2, %f3
        ble     move
        fmr     %f2, %f3
        b       move
step_down:
        lwz     %r3, PARAM(%r13)
        fsubs   %f2, %f0, %f1
        lfs     %f3, 0xC4(%r3)
        fdivs   %f2, %f2, %f3
        lfs     %f3, 0xC8(%r3)
        fneg    %f3, %f3
        fcmpo   %cr0, %f2, %f3
        bge     move
        fmr     %f2, %f3
move:
        fadds   %f0, %f1, %f2
        stfs    %f0, 320(%r1)
        NULL_ASSERT 1102
        lfs     %f0, 0x38(%r31)
        lfs     %f1, 0x128(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x38(%r31)
        DIRTY
        lfs     %f1, 320(%r1)
        NULL_ASSERT 947
        stfs    %f1, 0x3C(%r31)
        DIRTY
        lwz     %r3, 316(%r1)
        lwz     %r0, 320(%r1)
        stw     %r3, 0x11C(%r30)
        stw     %r0, 0x120(%r30)
        lwz     %r0, 324(%r1)
        stw     %r0, 0x124(%r30)
        lwz     %r0, 0x110(%r30)
        stw     %r0, 0x114(%r30)
        li      %r0, 0
        stw     %r0, 0x110(%r30)
        stfs    %f31, 0x10C(%r30)
        stfs    %f31, 0x108(%r30)
        lfs     %f0, 0x128(%r30)
        fcmpo   %cr0, %f0, %f31
        bge     exit_right
        NULL_ASSERT 993
        bl      Stage_GetBlastZoneRightOffset
        fadds   %f0, %f28, %f1
        fsubs   %f0, %f0, %f20
        fneg    %f0, %f0
        lfs     %f1, 0x38(%r31)
        fcmpo   %cr0, %f1, %f0
        blt     leave
exit_right:
        lfs     %f0, 0x128(%r30)
        fcmpo   %cr0, %f0, %f31
        ble     slot_step
        NULL_ASSERT 993
        bl      Stage_GetBlastZoneRightOffset
        fadds   %f0, %f28, %f1
        fsubs   %f0, %f0, %f20
        lfs     %f1, 0x38(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     slot_step
leave:
        mr      %r3, %r31
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        SET_RZ  %f31
        stfs    %f31, 0x130(%r30)
        stfs    %f31, 0x12C(%r30)
        stfs    %f31, 0x128(%r30)
        stfs    %f31, 0x104(%r30)
        stfs    %f31, 0x100(%r30)
        stfs    %f31, 0xFC(%r30)
        stfs    %f31, 0xF0(%r30)
        li      %r0, 0
        stw     %r0, 0x118(%r30)
        stw     %r0, 0x110(%r30)
        lwz     %r3, PARAM(%r13)
        lwz     %r3, 0x8C(%r3)
        cmpwi   %r3, 0
        beq     wait_drawn
        bl      TUL_Randi
wait_drawn:
        lwz     %r4, PARAM(%r13)
        lwz     %r0, 0x88(%r4)
        add     %r0, %r0, %r3
        srawi   %r0, %r0, 1
        addze   %r0, %r0
        stw     %r0, 0xE8(%r30)
        li      %r0, 1
        stb     %r0, 0xE5(%r30)
        b       slot_step

        .org    0x801E84E8 - 0x801E6C60
slot_step:
        addi    %r25, %r25, 1
        cmpwi   %r25, 3
        addi    %r30, %r30, 84
        blt     dispatch
        mr      %r3, %r15
        bl      Ground_UpdateMapColl
        lmw     %r15, 396(%r1)
        lwz     %r0, 612(%r1)
        lfd     %f31, 600(%r1)
        lfd     %f30, 592(%r1)
        lfd     %f29, 584(%r1)
        lfd     %f28, 576(%r1)
        lfd     %f27, 568(%r1)
        lfd     %f26, 560(%r1)
        lfd     %f25, 552(%r1)
        lfd     %f24, 544(%r1)
        lfd     %f23, 536(%r1)
        lfd     %f22, 528(%r1)
        lfd     %f21, 520(%r1)
        lfd     %f20, 512(%r1)
        lfd     %f19, 504(%r1)
        lfd     %f18, 496(%r1)
        lfd     %f17, 488(%r1)
        lfd     %f16, 480(%r1)
        lfd     %f15, 472(%r1)
        lfd     %f14, 464(%r1)
        addi    %r1, %r1, 608
        mtlr    %r0
        blr
