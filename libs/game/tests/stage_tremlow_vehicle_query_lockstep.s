# The race-track stage's vehicle query written from its steps at its guest
# address; the map-object look-up, the stage scale and the assert are
# stand-ins of the test.
# The candidate test, inline at each use: f24 = lo, f3 = hi, f4 = ty.
        .macro  candidate
        fcmpo   %cr0, %f3, %f31
        ble     lo_end\@
        fcmpo   %cr0, %f3, %f29
        blt     near\@
lo_end\@:
        fcmpo   %cr0, %f24, %f29
        bnl     end\@
        fcmpo   %cr0, %f24, %f31
        bng     end\@
near\@:
        lfs     %f5, 4(%r30)            # qy
        fcmpo   %cr0, %f4, %f26
        ble     not_level\@
        fcmpo   %cr0, %f4, %f27
        bnl     not_level\@
        fsubs   %f0, %f5, %f4
        fcmpo   %cr0, %f0, %f25
        bnl     positive\@
        fneg    %f0, %f0
positive\@:
        fcmpo   %cr0, %f0, %f30
        bnl     end\@
        fmr     %f30, %f4
        b       end\@
not_level\@:
        fcmpo   %cr0, %f5, %f4
        bng     end\@
        fcmpo   %cr0, %f4, %f28
        bng     end\@
        fmr     %f28, %f4
end\@:
        .endm

        .text
        .globl  grTremlow_801EACE8
grTremlow_801EACE8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -216(%r1)
        stfd    %f31, 208(%r1)
        stfd    %f30, 200(%r1)
        stfd    %f29, 192(%r1)
        stfd    %f28, 184(%r1)
        stfd    %f27, 176(%r1)
        stfd    %f26, 168(%r1)
        stfd    %f25, 160(%r1)
        stfd    %f24, 152(%r1)
        stmw    %r22, 112(%r1)
        mr      %r31, %r3               # own joint
        mr      %r30, %r4               # point
        mr      %r29, %r5               # answer
        fmr     %f27, %f1               # w (until the box is formed)
        fmr     %f26, %f2               # h
        li      %r3, 32
        bl      Ground_GetMapGObj
        lis     %r22, 0x804E
        lfs     %f0, 0(%r30)            # qx
        lfs     %f2, 4(%r30)            # qy
        fsubs   %f31, %f0, %f27         # left
        lfs     %f30, -0x4C60(%r22)     # level: 0x804DB3A0
        fadds   %f29, %f0, %f27         # right
        lfs     %f28, -0x4CF0(%r22)     # below: 0x804DB310
        fadds   %f27, %f2, %f26         # top
        fsubs   %f26, %f2, %f26         # bottom
        lfs     %f25, -0x4D0C(%r22)     # zero: 0x804DB2F4
        lwz     %r28, 0x2C(%r3)         # the cars' record
        li      %r27, 0                 # i
        lis     %r23, 0x803C
        addi    %r23, %r23, -0x7EEC     # the length table at 0x803B8114
car:
        slwi    %r26, %r27, 2
        add     %r25, %r28, %r26
        lwz     %r24, 0xD4(%r25)        # joint
        cmplw   %r24, %r31
        beq     next_car
        mulli   %r0, %r27, 84
        add     %r5, %r28, %r0
        lbz     %r0, 0xE5(%r5)
        cmplwi  %r0, 3
        bne     next_car
        cmplwi  %r24, 0
        bne     car_joint
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x46A8
        li      %r4, 979
        addi    %r5, %r3, 8
        bl      __assert
car_joint:
        lwz     %r0, 0x38(%r24)
        stw     %r0, 92(%r1)
        lwz     %r0, 0x3C(%r24)
        stw     %r0, 96(%r1)
        lwz     %r0, 0x40(%r24)
        stw     %r0, 100(%r1)
        lwz     %r0, 0(%r23)
        stw     %r0, 68(%r1)
        lwz     %r0, 4(%r23)
        stw     %r0, 72(%r1)
        lwz     %r0, 8(%r23)
        stw     %r0, 76(%r1)
        bl      Ground_801C0498
        addi    %r3, %r1, 68
        lfsx    %f0, %r3, %r26
        fmuls   %f0, %f0, %f1
        lfs     %f2, 92(%r1)
        fsubs   %f24, %f2, %f0          # lo
        lwz     %r0, 0(%r23)
        stw     %r0, 56(%r1)
        lwz     %r0, 4(%r23)
        stw     %r0, 60(%r1)
        lwz     %r0, 8(%r23)
        stw     %r0, 64(%r1)
        bl      Ground_801C0498
        addi    %r3, %r1, 56
        lfsx    %f0, %r3, %r26
        fmuls   %f0, %f0, %f1
        lfs     %f2, 92(%r1)
        fadds   %f3, %f2, %f0           # hi
        lfs     %f4, 96(%r1)            # ty
        candidate
next_car:
        addi    %r27, %r27, 1
        cmpwi   %r27, 3
        blt     car

        li      %r3, 36
        bl      Ground_GetMapGObj
        lwz     %r24, 0x28(%r3)
        lwz     %r5, 0x2C(%r3)
        cmplw   %r24, %r31
        beq     answer
        lbz     %r0, 0xC4(%r5)
        cmplwi  %r0, 2
        bne     answer
        cmplwi  %r24, 0
        bne     cross_joint
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x46A8
        li      %r4, 979
        addi    %r5, %r3, 8
        bl      __assert
cross_joint:
        lwz     %r0, 0x38(%r24)
        stw     %r0, 28(%r1)
        lwz     %r0, 0x3C(%r24)
        stw     %r0, 32(%r1)
        lwz     %r0, 0x40(%r24)
        stw     %r0, 36(%r1)
        bl      Ground_801C0498
        lfs     %f0, -0x4C74(%r22)      # 0x804DB38C
        fmuls   %f0, %f0, %f1
        lfs     %f2, -0x4CB0(%r22)      # 0x804DB350
        lfs     %f3, 28(%r1)
        fnmsubs %f24, %f0, %f2, %f3     # lo
        bl      Ground_801C0498
        lfs     %f0, -0x4C74(%r22)
        fmuls   %f0, %f0, %f1
        lfs     %f2, -0x4CB0(%r22)
        lfs     %f3, 28(%r1)
        fmadds  %f3, %f0, %f2, %f3      # hi
        lfs     %f4, 32(%r1)            # ty
        lfs     %f25, -0x4D0C(%r22)     # the zero bound read again
        candidate
answer:
        lfs     %f0, -0x4C60(%r22)
        fcmpu   %cr0, %f30, %f0
        beq     no_level
        stfs    %f30, 0(%r29)
        li      %r3, 1
        b       done
no_level:
        lfs     %f0, -0x4CF0(%r22)
        fcmpu   %cr0, %f28, %f0
        beq     none
        stfs    %f28, 0(%r29)
        li      %r3, 2
        b       done
none:
        li      %r3, 0
done:
        lmw     %r22, 112(%r1)
        lfd     %f31, 208(%r1)
        lfd     %f30, 200(%r1)
        lfd     %f29, 192(%r1)
        lfd     %f28, 184(%r1)
        lfd     %f27, 176(%r1)
        lfd     %f26, 168(%r1)
        lfd     %f25, 160(%r1)
        lfd     %f24, 152(%r1)
        lwz     %r0, 220(%r1)
        addi    %r1, %r1, 216
        mtlr    %r0
        blr

