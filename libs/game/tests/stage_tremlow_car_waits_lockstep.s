# The race-track stage's car process written from its steps at its guest
# address: the frame, the per-slot dispatch, the idle and waiting states, the
# busy count and the slot loop; the entry attempt and the running state are
# left out (a trap stands at their blocks). Its callees are stand-ins.
        .text
        .globl  grTremlow_801E6C60
        .set    PARAM, -0x4CD8          # yakumono_param from r13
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
        trap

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
        trap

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
