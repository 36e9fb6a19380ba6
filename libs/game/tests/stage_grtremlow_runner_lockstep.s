# The race track's centre-stop runner, written from its steps at its guest
# address with every call returning where its block starts; its callees are
# stand-ins of the test. The joint-null asserts that cannot fire for a runner
# with a joint are left out.
        .text
        .globl  grTremlow_801E93D8
        .set    BASE, 0x801E93D8
        .set    PARAM, -0x4CD8                  # yakumono_param from r13
        .set    K2F0, 0x804DB2F0 - 0x804DF9E0   # constants from r2
        .set    K0, 0x804DB2F4 - 0x804DF9E0
        .set    K30C, 0x804DB30C - 0x804DF9E0
        .set    K310, 0x804DB310 - 0x804DF9E0
        .set    K318, 0x804DB318 - 0x804DF9E0
        .set    K31C, 0x804DB31C - 0x804DF9E0
        .set    K320, 0x804DB320 - 0x804DF9E0
        .set    K328, 0x804DB328 - 0x804DF9E0
        .set    K350, 0x804DB350 - 0x804DF9E0
        .set    K354, 0x804DB354 - 0x804DF9E0
        .set    K380, 0x804DB380 - 0x804DF9E0
        .set    K384, 0x804DB384 - 0x804DF9E0
        .set    K388, 0x804DB388 - 0x804DF9E0

        # A call whose return address is ra: nops up to its bl.
        .macro  call_at ra, target
        .if     (. - grTremlow_801E93D8) > (\ra - 4 - BASE)
        .error  "a call placed past its return address"
        .endif
        .rept   ((\ra - 4 - BASE) - (. - grTremlow_801E93D8)) / 4
        nop
        .endr
        bl      \target
        .endm

        # The mark-dirty step after a store into the joint (r29).
        .macro  mark_dirty ra
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 6, 6               # 0x02000000
        bne     1f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 8, 8               # 0x00800000
        bne     2f
        rlwinm. %r3, %r0, 0, 25, 25             # 0x40
        bne     1f
2:      mr      %r3, %r29
        call_at \ra, TUL_JObjSetMtxDirtySub
1:
        .endm

        # The rotation setter's flag assert.
        .macro  rotation_guard ra
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14             # 0x00020000
        beq     3f
        addi    %r3, %r13, -0x6FF8
        li      %r4, 682
        addi    %r5, %r31, 0x538
        call_at \ra, __assert
3:
        .endm

        # f29 := the tilt step toward tilt_target.
        .macro  tilt_step
        lfs     %f1, 0x24(%r29)
        lfs     %f0, 0xCC(%r30)
        fsubs   %f0, %f0, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f2, 0xD4(%r3)
        fmuls   %f0, %f2, %f0
        lfs     %f2, K320(%r2)
        fmuls   %f29, %f2, %f0
        lfs     %f0, 0x24(%r29)
        fadds   %f0, %f0, %f29
        stfs    %f0, 0x24(%r29)
        .endm

grTremlow_801E93D8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -280(%r1)
        stfd    %f31, 272(%r1)
        stfd    %f30, 264(%r1)
        stfd    %f29, 256(%r1)
        stmw    %r27, 236(%r1)
        mr      %r28, %r3
        lwz     %r29, 0x28(%r3)
        lwz     %r30, 0x2C(%r3)
        lis     %r31, 0x803E
        addi    %r31, %r31, 0x2938
        lwz     %r0, 0x38(%r29)
        stw     %r0, 208(%r1)
        lwz     %r0, 0x3C(%r29)
        stw     %r0, 212(%r1)
        lwz     %r0, 0x40(%r29)
        stw     %r0, 216(%r1)
        addi    %r3, %r1, 208
        addi    %r4, %r1, 172
        lfs     %f1, K30C(%r2)
        call_at 0x801E944C, grTremlow_801EC58C
        lfs     %f0, K310(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f0, K0(%r2)
        stfs    %f0, 180(%r1)
        stfs    %f0, 172(%r1)
        lfs     %f0, K2F0(%r2)
        stfs    %f0, 176(%r1)
1:      lfs     %f0, K0(%r2)
        stfs    %f0, 164(%r1)
        stfs    %f0, 160(%r1)
        lfs     %f0, 172(%r1)
        fneg    %f1, %f0
        lfs     %f2, 176(%r1)
        call_at 0x801E9488, atan2f
        stfs    %f1, 168(%r1)
        lfs     %f0, K354(%r2)
        stfs    %f0, 196(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 204(%r1)
        stfs    %f0, 200(%r1)
        addi    %r3, %r1, 196
        addi    %r4, %r1, 160
        call_at 0x801E94AC, lbVector_ApplyEulerRotation
        addi    %r3, %r1, 196
        addi    %r4, %r1, 208
        call_at 0x801E94B8, lbVector_Add
        lfs     %f0, K380(%r2)
        stfs    %f0, 184(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 192(%r1)
        stfs    %f0, 188(%r1)
        addi    %r3, %r1, 184
        addi    %r4, %r1, 160
        call_at 0x801E94D8, lbVector_ApplyEulerRotation
        addi    %r3, %r1, 184
        addi    %r4, %r1, 208
        call_at 0x801E94E4, lbVector_Add
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 1
        beq     entering
        bgt     others
        li      %r3, 32
        call_at 0x801E9508, Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0xCC(%r3)
        cmplwi  %r0, 0
        beq     exit
        li      %r3, 32
        call_at 0x801E9524, Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        li      %r5, 0
        lbz     %r4, 0xE5(%r3)
        cmpwi   %r4, 0
        beq     1f
        addi    %r5, %r5, 1
1:      lbz     %r4, 0x139(%r3)
        cmpwi   %r4, 0
        beq     1f
        addi    %r5, %r5, 1
1:      lbz     %r4, 0x18D(%r3)
        cmpwi   %r4, 0
        beq     1f
        addi    %r5, %r5, 1
1:      cmpwi   %r5, 1
        bgt     exit
        addi    %r3, %r1, 208
        li      %r4, 12
        call_at 0x801E95B0, memzero
        call_at 0x801E95B4, Stage_GetBlastZoneLeftOffset
        lfs     %f0, K354(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 208(%r1)
        addi    %r3, %r1, 208
        li      %r4, 0
        lfs     %f1, K30C(%r2)
        call_at 0x801E95D0, grTremlow_801EC58C
        lfs     %f0, K310(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     exit
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xCC(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 212(%r1)
        call_at 0x801E95F0, Ground_801C0498
        lfs     %f0, K388(%r2)
        fmuls   %f29, %f0, %f1
        call_at 0x801E95FC, Ground_801C0498
        lfs     %f0, K384(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K318(%r2)
        fmuls   %f1, %f2, %f0
        fmr     %f2, %f29
        mr      %r3, %r29
        addi    %r4, %r1, 208
        li      %r5, 1
        call_at 0x801E9620, grTremlow_801E8794
        mr.     %r27, %r3
        bne     blocked_test
        call_at 0x801E962C, Ground_801C0498
        lfs     %f0, K384(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K318(%r2)
        fmuls   %f1, %f2, %f0
        addi    %r3, %r1, 208
        li      %r4, 1
        lfs     %f2, K31C(%r2)
        call_at 0x801E964C, grTremlow_801EAB50
        mr.     %r27, %r3
        bne     blocked_test
        call_at 0x801E965C, Stage_GetCamBoundsRightOffset
        fmr     %f31, %f1
        call_at 0x801E9664, Stage_GetCamBoundsLeftOffset
        fmr     %f30, %f1
        call_at 0x801E966C, Stage_GetCamBoundsBottomOffset
        fmr     %f29, %f1
        call_at 0x801E9674, Stage_GetCamBoundsTopOffset
        fmr     %f2, %f29
        fmr     %f3, %f30
        fmr     %f4, %f31
        call_at 0x801E9684, grTremlow_801E8B84
        lfs     %f0, 212(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     blocked_test
        bun     blocked_test
        li      %r27, 1
blocked_test:
        cmpwi   %r27, 0
        beq     3f
        call_at 0x801E96A4, Stage_GetCamBoundsTopOffset
        lfs     %f0, K328(%r2)
        fadds   %f0, %f0, %f1
        stfs    %f0, 212(%r1)
3:      lfs     %f0, 212(%r1)
        lfs     %f1, K310(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     4f
        addi    %r3, %r31, 0x560
        crclr   6
        call_at 0x801E96CC, OSReport
        addi    %r3, %r31, 0x440
        li      %r4, 1739
        addi    %r5, %r13, -0x6FE8
        call_at 0x801E96DC, __assert
4:      lwz     %r0, 208(%r1)
        stw     %r0, 0x38(%r29)
        lwz     %r0, 212(%r1)
        stw     %r0, 0x3C(%r29)
        lwz     %r0, 216(%r1)
        stw     %r0, 0x40(%r29)
        mark_dirty 0x801E9760
        lfs     %f0, 212(%r1)
        stfs    %f0, 0xD0(%r30)
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xD0(%r3)
        stfs    %f0, 0xD8(%r30)
        mr      %r3, %r29
        li      %r4, 0x10
        call_at 0x801E9780, TUL_JObjClearFlagsAll
        li      %r0, 1
        stb     %r0, 0xC4(%r30)
        b       exit
others:
        cmplwi  %r0, 2
        beq     stopped
        cmplwi  %r0, 3
        beq     leaving
        b       exit
entering:
        lfs     %f1, 208(%r1)
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        stfs    %f0, 0xD8(%r30)
        lwz     %r3, PARAM(%r13)
        lfs     %f1, 0xD8(%r3)
        fctiwz  %f1, %f1
        stfd    %f1, 224(%r1)
        lwz     %r0, 228(%r1)
        stw     %r0, 0xC8(%r30)
        li      %r0, 2
        stb     %r0, 0xC4(%r30)
        b       motion
1:      call_at 0x801E97EC, Ground_801C0498
        lfs     %f0, K388(%r2)
        fmuls   %f29, %f0, %f1
        call_at 0x801E97F8, Ground_801C0498
        lfs     %f0, K384(%r2)
        lfs     %f2, K328(%r2)
        fmadds  %f1, %f0, %f1, %f2
        fmr     %f2, %f29
        mr      %r3, %r29
        addi    %r4, %r1, 208
        li      %r5, 1
        call_at 0x801E9818, grTremlow_801E8794
        cmpwi   %r3, 0
        bne     hold
        call_at 0x801E9824, Ground_801C0498
        lfs     %f0, K388(%r2)
        fmuls   %f29, %f0, %f1
        call_at 0x801E9830, Ground_801C0498
        lfs     %f0, K384(%r2)
        lfs     %f2, K328(%r2)
        fmadds  %f1, %f0, %f1, %f2
        fmr     %f2, %f29
        addi    %r3, %r1, 208
        li      %r4, 1
        call_at 0x801E984C, grTremlow_801EAB50
        cmpwi   %r3, 0
        bne     hold
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xD0(%r3)
        stfs    %f0, 0xD8(%r30)
        b       motion
hold:
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xD8(%r30)
        b       motion
stopped:
        lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 0
        bgt     count_down
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xD0(%r3)
        stfs    %f0, 0xD8(%r30)
        li      %r0, 3
        stb     %r0, 0xC4(%r30)
        li      %r3, 32
        call_at 0x801E9898, Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        li      %r0, 3
        mtctr   %r0
        addi    %r4, %r3, 0xE4
1:      lbz     %r0, 1(%r4)
        cmpwi   %r0, 0
        bne     2f
        li      %r0, 2
        stb     %r0, 1(%r4)
        li      %r0, 0
        stw     %r0, 4(%r4)
        b       motion
2:      addi    %r4, %r4, 84
        bdnz    1b
        b       motion
count_down:
        subi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       motion
leaving:
        call_at 0x801E98F0, Stage_GetBlastZoneRightOffset
        lfs     %f0, K354(%r2)
        fadds   %f0, %f0, %f1
        lfs     %f1, 208(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     motion
        mr      %r3, %r29
        li      %r4, 0x10
        call_at 0x801E9910, TUL_JObjSetFlagsAll
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xD8(%r30)
        li      %r3, 32
        call_at 0x801E9920, Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xCC(%r3)
        li      %r3, 32
        call_at 0x801E9934, Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        cmplwi  %r29, 0
        beq     1f
        stw     %r29, 0xE0(%r3)
1:      li      %r0, 1
        stw     %r0, 0xC8(%r3)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xCC(%r30)
        rotation_guard 0x801E9988
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x24(%r29)
        mark_dirty 0x801E99E4
        li      %r0, 0
        stb     %r0, 0xC4(%r30)

        # The motion step.
motion:
        lfs     %f0, 168(%r1)
        stfs    %f0, 0xCC(%r30)
        lfs     %f1, 0x24(%r29)
        lfs     %f0, 0xCC(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     falling
        tilt_step
        mark_dirty 0x801E9ACC
        lfs     %f1, 0x24(%r29)
        lfs     %f29, 0xCC(%r30)
        fcmpo   %cr0, %f1, %f29
        blt     riding_jump
        bun     riding_jump
        rotation_guard 0x801E9B2C
        stfs    %f29, 0x24(%r29)
        mark_dirty 0x801E9B84
riding_jump:
        b       riding
falling:
        tilt_step
        mark_dirty 0x801E9C38
        lfs     %f1, 0x24(%r29)
        lfs     %f29, 0xCC(%r30)
        fcmpo   %cr0, %f1, %f29
        bgt     riding
        bun     riding
        rotation_guard 0x801E9C98
        stfs    %f29, 0x24(%r29)
        mark_dirty 0x801E9CF0
riding:
        call_at 0x801E9CF4, Stage_GetCamBoundsRightOffset
        fmr     %f29, %f1
        call_at 0x801E9CFC, Stage_GetCamBoundsLeftOffset
        fmr     %f30, %f1
        call_at 0x801E9D04, Stage_GetCamBoundsBottomOffset
        fmr     %f31, %f1
        call_at 0x801E9D0C, Stage_GetCamBoundsTopOffset
        fmr     %f2, %f31
        fmr     %f3, %f30
        fmr     %f4, %f29
        call_at 0x801E9D1C, grTremlow_801E8B84
        fmr     %f31, %f1
        lwz     %r0, 208(%r1)
        stw     %r0, 144(%r1)
        lwz     %r0, 212(%r1)
        stw     %r0, 148(%r1)
        lwz     %r0, 216(%r1)
        stw     %r0, 152(%r1)
        addi    %r3, %r1, 144
        li      %r4, 0
        lfs     %f1, K30C(%r2)
        call_at 0x801E9D48, grTremlow_801EC58C
        fcmpo   %cr0, %f31, %f1
        bgt     1f
        bun     1f
        lfs     %f0, K310(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     2f
        lfs     %f0, 200(%r1)
        stfs    %f0, 0xD0(%r30)
        b       height
2:      lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xCC(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xD0(%r30)
        b       height
1:      lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xCC(%r3)
        fadds   %f0, %f31, %f0
        stfs    %f0, 0xD0(%r30)
height:
        lfs     %f1, 212(%r1)
        lfs     %f2, 0xD0(%r30)
        fsubs   %f0, %f1, %f2
        lfs     %f3, K0(%r2)
        fcmpo   %cr0, %f0, %f3
        bge     1f
        fneg    %f0, %f0
1:      lfs     %f4, K350(%r2)
        fcmpo   %cr0, %f0, %f4
        bge     2f
        fmr     %f5, %f3
        b       move
2:      fcmpo   %cr0, %f1, %f2
        bge     3f
        fsubs   %f0, %f2, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f4, 0xE4(%r3)
        fdivs   %f5, %f0, %f4
        lfs     %f4, 0xE8(%r3)
        fcmpo   %cr0, %f5, %f4
        ble     move
        fmr     %f5, %f4
        b       move
3:      fsubs   %f0, %f2, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f4, 0xEC(%r3)
        fdivs   %f5, %f0, %f4
        lfs     %f4, 0xF0(%r3)
        fneg    %f4, %f4
        fcmpo   %cr0, %f5, %f4
        bge     move
        fmr     %f5, %f4
move:
        lfs     %f0, 212(%r1)
        fadds   %f0, %f0, %f5
        stfs    %f0, 212(%r1)
        lfs     %f0, 0xD8(%r30)
        lfs     %f1, 0x38(%r29)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x38(%r29)
        mark_dirty 0x801E9E9C
        lfs     %f0, 212(%r1)
        stfs    %f0, 0x3C(%r29)
        mark_dirty 0x801E9F10
exit:
        mr      %r3, %r28
        call_at 0x801E9F18, Ground_UpdateMapColl
        lmw     %r27, 236(%r1)
        lwz     %r0, 284(%r1)
        lfd     %f31, 272(%r1)
        lfd     %f30, 264(%r1)
        lfd     %f29, 256(%r1)
        addi    %r1, %r1, 280
        mtlr    %r0
        blr
