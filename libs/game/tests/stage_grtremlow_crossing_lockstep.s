# The race track's crossing map object, written from its steps at its guest
# address with the calls of its prelude, idle, armed and first moving steps
# returning where their blocks start, the later calls in the order the steps
# give; its callees are stand-ins of the test. The joint-null asserts that
# cannot fire for an object with a joint are left out.
        .text
        .globl  grTremlow_801EA05C
        .set    BASE, 0x801EA05C
        .set    PARAM, -0x4CD8                  # yakumono_param from r13
        .set    K2F0, 0x804DB2F0 - 0x804DF9E0   # constants from r2
        .set    K0, 0x804DB2F4 - 0x804DF9E0
        .set    K308, 0x804DB308 - 0x804DF9E0
        .set    K30C, 0x804DB30C - 0x804DF9E0
        .set    K310, 0x804DB310 - 0x804DF9E0
        .set    K314, 0x804DB314 - 0x804DF9E0
        .set    K318, 0x804DB318 - 0x804DF9E0
        .set    K348, 0x804DB348 - 0x804DF9E0
        .set    K350, 0x804DB350 - 0x804DF9E0
        .set    K354, 0x804DB354 - 0x804DF9E0
        .set    K358, 0x804DB358 - 0x804DF9E0
        .set    K38C, 0x804DB38C - 0x804DF9E0
        .set    K390, 0x804DB390 - 0x804DF9E0
        .set    K394, 0x804DB394 - 0x804DF9E0
        .set    K398, 0x804DB398 - 0x804DF9E0
        .set    K39C, 0x804DB39C - 0x804DF9E0

        # A call whose return address is ra: nops up to its bl.
        .macro  call_at ra, target
        .if     (. - grTremlow_801EA05C) > (\ra - 4 - BASE)
        .error  "a call placed past its return address"
        .endif
        .rept   ((\ra - 4 - BASE) - (. - grTremlow_801EA05C)) / 4
        nop
        .endr
        bl      \target
        .endm

        # The mark-dirty step after a store into the joint (r30).
        .macro  mark_dirty
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 6, 6               # 0x02000000
        bne     1f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 8, 8               # 0x00800000
        bne     2f
        rlwinm. %r3, %r0, 0, 25, 25             # 0x40
        bne     1f
2:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
1:
        .endm

        # f0 := the signed word in rS as a single, through the frame's scratch.
        .macro  to_single rS
        xoris   %r0, \rS, 0x8000
        stw     %r0, 164(%r1)
        lis     %r0, 0x4330
        stw     %r0, 160(%r1)
        lfd     %f0, 160(%r1)
        lfd     %f2, K358(%r2)
        fsubs   %f0, %f0, %f2
        .endm

        # rD := a redraw interval: P+0x10C plus a draw over the two ends' distance.
        .macro  interval field
        lwz     %r4, PARAM(%r13)
        lwz     %r3, 0x110(%r4)
        lwz     %r0, 0x10C(%r4)
        subf.   %r3, %r0, %r3
        bge     1f
        neg     %r3, %r3
1:      cmpwi   %r3, 0
        beq     2f
        bl      TUL_Randi
2:      stw     %r3, \field(%r31)
        lwz     %r0, \field(%r31)
        lwz     %r4, PARAM(%r13)
        lwz     %r4, 0x10C(%r4)
        add     %r0, %r4, %r0
        stw     %r0, \field(%r31)
        .endm

        # f1 := a quantised draw between P+lo and P+hi, or P+lo for a zero one.
        .macro  magnitude lo, hi
        lwz     %r3, PARAM(%r13)
        lfs     %f1, \hi(%r3)
        lfs     %f0, \lo(%r3)
        fsubs   %f1, %f1, %f0
        lfs     %f0, K398(%r2)
        fdivs   %f1, %f1, %f0
        fctiwz  %f0, %f1
        stfd    %f0, 160(%r1)
        lwz     %r3, 164(%r1)
        cmpwi   %r3, 0
        beq     3f
        stfd    %f0, 160(%r1)
        lwz     %r3, 164(%r1)
        bl      TUL_Randi
3:      to_single %r3
        lfs     %f2, K398(%r2)
        fmuls   %f1, %f0, %f2
        lfs     %f0, K0(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     4f
        lwz     %r3, PARAM(%r13)
        lfs     %f1, \lo(%r3)
4:
        .endm

grTremlow_801EA05C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -216(%r1)
        stfd    %f31, 208(%r1)
        stfd    %f30, 200(%r1)
        stfd    %f29, 192(%r1)
        stmw    %r28, 176(%r1)
        mr      %r29, %r3
        lwz     %r30, 0x28(%r3)
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x38(%r30)
        stw     %r0, 144(%r1)
        lwz     %r0, 0x3C(%r30)
        stw     %r0, 148(%r1)
        lwz     %r0, 0x40(%r30)
        stw     %r0, 152(%r1)
        addi    %r3, %r1, 144
        addi    %r4, %r1, 108
        lfs     %f1, K30C(%r2)
        call_at 0x801EA0D4, grTremlow_801EC58C
        lfs     %f0, K310(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f0, K0(%r2)
        stfs    %f0, 116(%r1)
        stfs    %f0, 108(%r1)
        lfs     %f0, K2F0(%r2)
        stfs    %f0, 112(%r1)
1:      lfs     %f0, K0(%r2)
        stfs    %f0, 96(%r1)
        stfs    %f0, 92(%r1)
        lfs     %f0, 108(%r1)
        fneg    %f1, %f0
        lfs     %f2, 112(%r1)
        call_at 0x801EA110, atan2f
        stfs    %f1, 100(%r1)
        call_at 0x801EA118, Ground_801C0498
        lfs     %f0, K38C(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K350(%r2)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 132(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 140(%r1)
        stfs    %f0, 136(%r1)
        addi    %r3, %r1, 132
        addi    %r4, %r1, 92
        call_at 0x801EA144, lbVector_ApplyEulerRotation
        addi    %r3, %r1, 132
        addi    %r4, %r1, 144
        call_at 0x801EA150, lbVector_Add
        call_at 0x801EA154, Ground_801C0498
        lfs     %f0, K38C(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K350(%r2)
        fmuls   %f0, %f0, %f2
        fneg    %f0, %f0
        stfs    %f0, 120(%r1)
        lfs     %f0, K0(%r2)
        stfs    %f0, 128(%r1)
        stfs    %f0, 124(%r1)
        addi    %r3, %r1, 120
        addi    %r4, %r1, 92
        call_at 0x801EA184, lbVector_ApplyEulerRotation
        addi    %r3, %r1, 120
        addi    %r4, %r1, 144
        call_at 0x801EA190, lbVector_Add
        lbz     %r0, 0xC4(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 2
        beq     moving
        cmpwi   %r0, 1
        beq     armed
        cmpwi   %r0, 0
        bne     common_end
        li      %r3, 32
        call_at 0x801EA1C4, Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0xD0(%r3)
        cmplwi  %r0, 0
        beq     common_end
        li      %r0, 0
        stw     %r0, 0xC8(%r31)
        stw     %r0, 0xD0(%r31)
        stw     %r0, 0xCC(%r31)
        li      %r0, 1
        stb     %r0, 0xC4(%r31)
        b       common_end
armed:
        lwz     %r3, 0xC8(%r31)
        cmpwi   %r3, 0
        bgt     delay
        addi    %r3, %r1, 144
        li      %r4, 12
        call_at 0x801EA208, memzero
        addi    %r3, %r1, 120
        li      %r4, 12
        call_at 0x801EA214, memzero
        call_at 0x801EA218, Stage_GetBlastZoneRightOffset
        stfs    %f1, 144(%r1)
        call_at 0x801EA220, Stage_GetBlastZoneRightOffset
        fneg    %f0, %f1
        stfs    %f0, 120(%r1)
        addi    %r3, %r1, 144
        li      %r4, 0
        lfs     %f1, K30C(%r2)
        call_at 0x801EA238, grTremlow_801EC58C
        fmr     %f30, %f1
        addi    %r3, %r1, 120
        li      %r4, 0
        lfs     %f1, K30C(%r2)
        call_at 0x801EA24C, grTremlow_801EC58C
        fmr     %f31, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f0, 0xF4(%r3)
        stfs    %f0, 0xD4(%r31)
        lfs     %f1, 0xF8(%r3)
        lfs     %f0, 0xF4(%r3)
        fsubs   %f1, %f1, %f0
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        fneg    %f1, %f1
1:      fctiwz  %f0, %f1
        stfd    %f0, 160(%r1)
        lwz     %r0, 164(%r1)
        stfd    %f0, 168(%r1)
        lwz     %r3, 172(%r1)
        cmpwi   %r3, 0
        beq     1f
        call_at 0x801EA29C, TUL_Randi
1:      to_single %r3
        lfs     %f2, 0xD4(%r31)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0xD4(%r31)
        lfs     %f0, 0xD4(%r31)
        fadds   %f0, %f30, %f0
        stfs    %f0, 148(%r1)
        lfs     %f0, 0xD4(%r31)
        fadds   %f0, %f31, %f0
        stfs    %f0, 124(%r1)
        lfs     %f0, K310(%r2)
        fcmpu   %cr0, %f30, %f0
        bne     1f
        fcmpu   %cr0, %f31, %f0
        beq     common_end
1:      fcmpu   %cr0, %f31, %f0
        bne     2f
        li      %r0, -1
        b       direction
2:      fcmpu   %cr0, %f30, %f0
        bne     3f
        li      %r0, 1
        b       direction
3:      fsubs   %f1, %f30, %f31
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     4f
        fneg    %f1, %f1
4:      lfs     %f0, K314(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        li      %r3, 2
        call_at 0x801EA34C, TUL_Randi
        cmpwi   %r3, 0
        li      %r0, 1
        bne     direction
        li      %r0, -1
        b       direction
5:      fcmpo   %cr0, %f30, %f31
        bge     6f
        li      %r0, -1
        b       direction
6:      li      %r0, 1
direction:
        stb     %r0, 0xC5(%r31)
        lbz     %r0, 0xC5(%r31)
        cmplwi  %r0, 1
        bne     7f
        lwz     %r0, 120(%r1)
        stw     %r0, 144(%r1)
        lwz     %r0, 124(%r1)
        stw     %r0, 148(%r1)
        lwz     %r0, 128(%r1)
        stw     %r0, 152(%r1)
7:      call_at 0x801EA3B0, Ground_801C0498
        lfs     %f0, K390(%r2)
        fmuls   %f29, %f0, %f1
        call_at 0x801EA3BC, Ground_801C0498
        lfs     %f0, K38C(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K318(%r2)
        fmuls   %f1, %f2, %f0
        fmr     %f2, %f29
        mr      %r3, %r30
        addi    %r4, %r1, 144
        li      %r5, 0
        call_at 0x801EA3E0, grTremlow_801E8794
        mr.     %r28, %r3
        bne     blocked
        call_at 0x801EA3EC, Stage_GetCamBoundsRightOffset
        fmr     %f29, %f1
        call_at 0x801EA3F4, Stage_GetCamBoundsLeftOffset
        fmr     %f30, %f1
        call_at 0x801EA3FC, Stage_GetCamBoundsBottomOffset
        fmr     %f31, %f1
        call_at 0x801EA404, Stage_GetCamBoundsTopOffset
        fmr     %f2, %f31
        fmr     %f3, %f30
        fmr     %f4, %f29
        call_at 0x801EA414, grTremlow_801E8B84
        lfs     %f0, 148(%r1)
        fcmpo   %cr0, %f0, %f1
        bgt     blocked
        bun     blocked
        li      %r28, 1
blocked:
        cmpwi   %r28, 0
        bne     common_end
        lfs     %f0, 148(%r1)
        lfs     %f1, K310(%r2)
        fcmpu   %cr0, %f0, %f1
        bne     place
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x2EB8
        crclr   6
        call_at 0x801EA450, OSReport
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x2D78
        li      %r4, 1994
        addi    %r5, %r13, -0x6FE8
        call_at 0x801EA464, __assert
place:
        lwz     %r0, 144(%r1)
        stw     %r0, 0x38(%r30)
        lwz     %r0, 148(%r1)
        stw     %r0, 0x3C(%r30)
        lwz     %r0, 152(%r1)
        stw     %r0, 0x40(%r30)
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     1f
        lwz     %r0, 0x14(%r30)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     2f
        rlwinm. %r3, %r0, 0, 25, 25
        bne     1f
2:      mr      %r3, %r30
        call_at 0x801EA4E8, TUL_JObjSetMtxDirtySub
1:      lfs     %f0, 148(%r1)
        stfs    %f0, 0xDC(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xEC(%r31)
        stfs    %f0, 0xE8(%r31)
        stfs    %f0, 0xE4(%r31)
        mr      %r3, %r30
        li      %r4, 0x10
        call_at 0x801EA50C, TUL_JObjClearFlagsAll
        li      %r0, 2
        stb     %r0, 0xC4(%r31)
        b       common_end
delay:
        subi    %r3, %r3, 1
        stw     %r3, 0xC8(%r31)
        b       common_end
moving:
        call_at 0x801EA528, Stage_GetCamBoundsTopOffset
        fmr     %f29, %f1
        call_at 0x801EA530, Stage_GetCamBoundsBottomOffset
        fmr     %f30, %f1
        call_at 0x801EA538, Ground_801C0498
        lfs     %f0, K38C(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K350(%r2)
        lfs     %f3, K348(%r2)
        fmadds  %f0, %f0, %f2, %f3
        lfs     %f2, 144(%r1)
        fsubs   %f31, %f2, %f0
        call_at 0x801EA558, Ground_801C0498
        lfs     %f0, K38C(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K350(%r2)
        lfs     %f3, K348(%r2)
        fmadds  %f0, %f0, %f2, %f3
        lfs     %f2, 144(%r1)
        fadds   %f4, %f2, %f0
        fmr     %f1, %f29
        fmr     %f2, %f30
        fmr     %f3, %f31
        call_at 0x801EA584, grTremlow_801E8B84
        fmr     %f29, %f1
        lwz     %r0, 144(%r1)
        stw     %r0, 68(%r1)
        lwz     %r0, 148(%r1)
        stw     %r0, 72(%r1)
        lwz     %r0, 152(%r1)
        stw     %r0, 76(%r1)
        addi    %r3, %r1, 68
        li      %r4, 0
        lfs     %f1, K30C(%r2)
        call_at 0x801EA5B0, grTremlow_801EC58C
        fmr     %f31, %f1
        call_at 0x801EA5B8, Ground_801C0498
        lfs     %f0, K390(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K350(%r2)
        lfs     %f3, K394(%r2)
        fmadds  %f30, %f0, %f2, %f3
        call_at 0x801EA5D0, Ground_801C0498
        lfs     %f0, K38C(%r2)
        fmuls   %f0, %f0, %f1
        lfs     %f2, K350(%r2)
        lfs     %f3, K308(%r2)
        fmadds  %f1, %f0, %f2, %f3
        fmr     %f2, %f30
        mr      %r3, %r30
        addi    %r4, %r1, 144
        addi    %r5, %r1, 64
        call_at 0x801EA5F8, grTremlow_801EACE8
        # Target height.
        cmpwi   %r3, 0
        beq     free
        cmpwi   %r3, 1
        bne     vertical
        lfs     %f1, 148(%r1)
        lfs     %f2, 64(%r1)
        fcmpo   %cr0, %f1, %f2
        blt     free
        lfs     %f1, 148(%r1)
        lfs     %f2, 64(%r1)
        fsubs   %f0, %f1, %f2
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xDC(%r31)
        b       vertical
free:
        fcmpo   %cr0, %f29, %f31
        bgt     above
        bun     above
        lfs     %f0, K310(%r2)
        fcmpu   %cr0, %f31, %f0
        bne     1f
        lfs     %f0, 136(%r1)
        stfs    %f0, 0xDC(%r31)
        b       vertical
1:      lfs     %f0, 0xD4(%r31)
        fadds   %f0, %f31, %f0
        stfs    %f0, 0xDC(%r31)
        b       vertical
above:
        lfs     %f0, 0xD4(%r31)
        fadds   %f0, %f29, %f0
        stfs    %f0, 0xDC(%r31)
vertical:
        lfs     %f1, 148(%r1)
        lfs     %f2, 0xDC(%r31)
        fsubs   %f0, %f1, %f2
        lfs     %f3, K0(%r2)
        fcmpo   %cr0, %f0, %f3
        bge     1f
        fneg    %f0, %f0
1:      lfs     %f4, K350(%r2)
        fcmpo   %cr0, %f0, %f4
        bge     2f
        fmr     %f5, %f3
        b       4f
2:      fcmpo   %cr0, %f1, %f2
        bge     3f
        fsubs   %f0, %f2, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f4, 0x124(%r3)
        fdivs   %f5, %f0, %f4
        lfs     %f4, 0x128(%r3)
        fcmpo   %cr0, %f5, %f4
        ble     4f
        fmr     %f5, %f4
        b       4f
3:      fsubs   %f0, %f2, %f1
        lwz     %r3, PARAM(%r13)
        lfs     %f4, 0x12C(%r3)
        fdivs   %f5, %f0, %f4
        lfs     %f4, 0x130(%r3)
        fneg    %f4, %f4
        fcmpo   %cr0, %f5, %f4
        bge     4f
        fmr     %f5, %f4
4:      fadds   %f0, %f1, %f5
        stfs    %f0, 148(%r1)
        lfs     %f29, 148(%r1)
        stfs    %f29, 0x3C(%r30)
        mark_dirty
        # Speed draws.
        lwz     %r3, 0xCC(%r31)
        cmpwi   %r3, 0
        ble     xdraw
        subi    %r3, %r3, 1
        stw     %r3, 0xCC(%r31)
        b       ycount
xdraw:
        interval 0xCC
        magnitude 0xFC, 0x100
        lbz     %r3, 0xC5(%r31)
        extsb   %r3, %r3
        fmr     %f31, %f1
        to_single %r3
        fmuls   %f0, %f31, %f0
        stfs    %f0, 0xE4(%r31)
ycount:
        lwz     %r3, 0xD0(%r31)
        cmpwi   %r3, 0
        ble     ydraw
        subi    %r3, %r3, 1
        stw     %r3, 0xD0(%r31)
        b       drift
ydraw:
        interval 0xD0
        magnitude 0x104, 0x108
        fmr     %f31, %f1
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     5f
        lfs     %f0, K39C(%r2)
        fmuls   %f31, %f31, %f0
5:      stfs    %f31, 0xE8(%r31)
drift:
        lfs     %f0, 0xE4(%r31)
        lfs     %f1, 0x38(%r30)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x38(%r30)
        mark_dirty
        lfs     %f0, 0xE8(%r31)
        lfs     %f1, 0x3C(%r30)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x3C(%r30)
        mark_dirty
        # Leaving.
        lbz     %r0, 0xC5(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, -1
        bne     1f
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, K354(%r2)
        fsubs   %f0, %f1, %f0
        fneg    %f0, %f0
        lfs     %f1, 0x38(%r30)
        fcmpo   %cr0, %f1, %f0
        blt     leave
1:      lbz     %r0, 0xC5(%r31)
        cmplwi  %r0, 1
        bne     common_end
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, K354(%r2)
        fsubs   %f0, %f1, %f0
        lfs     %f1, 0x38(%r30)
        fcmpo   %cr0, %f1, %f0
        bgt     leave
        b       common_end
leave:
        mr      %r3, %r30
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lfs     %f0, K0(%r2)
        stfs    %f0, 0xEC(%r31)
        stfs    %f0, 0xE8(%r31)
        stfs    %f0, 0xE4(%r31)
        li      %r3, 32
        bl      Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0xD0(%r3)
        stb     %r0, 0xC4(%r31)
common_end:
        mr      %r3, %r29
        call_at 0x801EAB20, Ground_UpdateMapColl
        lwz     %r0, 220(%r1)
        lfd     %f31, 208(%r1)
        lfd     %f30, 200(%r1)
        lfd     %f29, 192(%r1)
        lmw     %r28, 176(%r1)
        addi    %r1, %r1, 216
        mtlr    %r0
        blr
