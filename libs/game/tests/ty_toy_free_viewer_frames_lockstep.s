# The free trophy viewer's per-frame proc at its guest address, written from
# its steps: the axis scans and dead zones, the pause, the state dispatch,
# browsing and leaving, the close look (way back, idle count, pan, zoom), the
# common tail (orbit, toggle, light presets, reset, joint flags, camera
# update) and the trophy switch over the ring of preloaded model files.
# Every button and axis scan is unrolled over the four ports, one call site
# per port, and the trophy count is asked afresh from its own sites at each
# use.
        .globl  _Toy_8030E110
        .text
        .set    BASE, 0x8030E110
        .set    SDA, 0x804DB6A0
        .set    SDA2, 0x804DF9E0
        .set    PADS, 0x804C20BC
        .set    STEPS_REC, 0x804A26B8
        .set    DISPLAY, 0x804A2AA8
        .set    WORKING_COUNT, 0x804A2AA4
        .set    HOME_INTEREST, 0x803B88F8
        .set    START_INTEREST, 0x803B8904
        .set    TOGGLE, 0x804D6E54
        .set    VIEW, 0x804D6E68
        .set    BOUNDS, 0x804D6E80
        .set    DIST_STEP, 0x804D6E90
        .set    TILT_STEP, 0x804D6E94
        .set    SHOW, 0x804D6ED4
        .set    SCENE, 0x804D6ED8
        .set    LIST, 0x804D6EDC
        .set    RING, 0x804D6EE0
        .set    BIAS_S32, 0x804DDCD0
        .set    ZERO, 0x804DDCD8
        .set    THRESHOLD, 0x804DDCDC
        .set    FLAG_SET, 0x804DDCE0
        .set    HOME_DIST, 0x804DDCF4
        .set    DEAD_HIGH, 0x804DDD1C
        .set    RET_STEPS, 0x804DDD54
        .set    DEAD_LOW, 0x804DDD98
        .set    DEAD_SCALE, 0x804DDD9C
        .set    TURN_LOW, 0x804DDDA8
        .set    TURN_PERIOD, 0x804DDDAC
        .set    IDLE_LIMIT, 0x804DDDB0
        .set    RET_HEIGHT, 0x804DDDB4
        .set    PAN_RATE, 0x804DDDBC
        .set    ZOOM_RATE, 0x804DDDC0
        .set    DIST_MIN, 0x804DDDC8
        .set    DIST_MAX, 0x804DDDCC
        .set    ORBIT_RATE, 0x804DDDD0
        .set    TILT_MIN, 0x804DDDD4
        .set    TILT_MAX, 0x804DDDD8
        .set    BIAS_U32, 0x804DDDE0

        # nops up to the block at addr
        .macro  at addr
        .if     (. - _Toy_8030E110) > (\addr - BASE)
        .error  "block runs past the next one"
        .endif
        .fill   ((\addr - BASE) - (. - _Toy_8030E110)) / 4, 4, 0x60000000
        .endm

        .macro  k2 reg, addr
        lfs     \reg, (\addr - SDA2)(%r2)
        .endm

        # one port of a button scan: the first nonzero word records its port
        # and ends the scan at done
        .macro  bport p, off, done
        lwz     %r25, (68 * \p + \off)(%r4)
        cmplwi  %r25, 0
        beq     .Lbport1\@
        li      %r3, \p
        bl      gm_801677E8
        b       \done
.Lbport1\@:
        .endm

        # button scan of the word at off; the word in r25
        .macro  bscan off
        lis     %r4, PADS@ha
        addi    %r4, %r4, PADS@l
        bport   0, \off, .Lbscan9\@
        bport   1, \off, .Lbscan9\@
        bport   2, \off, .Lbscan9\@
        lwz     %r25, (204 + \off)(%r4)
        cmplwi  %r25, 0
        beq     .Lbscan9\@
        li      %r3, 3
        bl      gm_801677E8
.Lbscan9\@:
        .endm

        # one port of an axis scan: v in f29; beyond the threshold it ends the
        # scan at done
        .macro  aport p, off, rec, done
        lfs     %f29, (68 * \p + \off)(%r4)
        fcmpu   %cr0, %f29, %f31
        bge     .Laport1\@
        fneg    %f1, %f29
        b       .Laport2\@
.Laport1\@:      fmr     %f1, %f29
.Laport2\@:      fcmpu   %cr0, %f1, %f2
        ble     .Laport3\@
        .if     \rec
        li      %r3, \p
        bl      gm_801677E8
        .endif
        b       \done
.Laport3\@:
        .endm

        # axis scan of the f32 at off, the value stored at field
        .macro  ascan off, rec, field
        lis     %r4, PADS@ha
        addi    %r4, %r4, PADS@l
        k2      %f2, THRESHOLD
        aport   0, \off, \rec, .Lascan8\@
        aport   1, \off, \rec, .Lascan8\@
        aport   2, \off, \rec, .Lascan8\@
        aport   3, \off, \rec, .Lascan8\@
.Lascan8\@:      stfs    %f29, \field(%r28)
        .endm

        # dead zone of the field: zero inside the band, else rescaled from its edge
        .macro  dead field
        lfs     %f1, \field(%r28)
        k2      %f2, DEAD_LOW
        fcmpu   %cr0, %f1, %f2
        ble     .Ldead1\@
        k2      %f2, DEAD_HIGH
        fcmpu   %cr0, %f1, %f2
        bge     .Ldead1\@
        stfs    %f31, \field(%r28)
        b       .Ldead4\@
.Ldead1\@:      fcmpu   %cr0, %f1, %f31
        ble     .Ldead2\@
        li      %r0, 1
        b       .Ldead3\@
.Ldead2\@:      li      %r0, -1
.Ldead3\@:      xoris   %r0, %r0, 0x8000
        stw     %r0, 348(%r1)
        lis     %r0, 0x4330
        stw     %r0, 344(%r1)
        lfd     %f3, 344(%r1)
        lfd     %f4, (BIAS_S32 - SDA2)(%r2)
        fsubs   %f3, %f3, %f4
        k2      %f2, DEAD_HIGH
        fnmsubs %f1, %f2, %f3, %f1
        k2      %f2, DEAD_SCALE
        fdivs   %f1, %f1, %f2
        stfs    %f1, \field(%r28)
.Ldead4\@:
        .endm

        # the trophy count in r3, asked afresh
        .macro  count
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     .Lcount1\@
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        beq     .Lcount1\@
        bl      gmMainLib_GetTrophyCount
        lhz     %r3, 0(%r3)
        b       .Lcount2\@
.Lcount1\@:      lis     %r3, WORKING_COUNT@ha
        lhz     %r3, WORKING_COUNT@l(%r3)
.Lcount2\@:
        .endm

        # the four projection bounds of the camera saved
        .macro  bounds
        mr      %r3, %r29
        bl      TUL_CObjGetTop
        stfs    %f1, (BOUNDS - SDA)(%r13)
        mr      %r3, %r29
        bl      TUL_CObjGetBottom
        stfs    %f1, (BOUNDS + 4 - SDA)(%r13)
        mr      %r3, %r29
        bl      TUL_CObjGetRight
        stfs    %f1, (BOUNDS + 8 - SDA)(%r13)
        mr      %r3, %r29
        bl      TUL_CObjGetLeft
        stfs    %f1, (BOUNDS + 12 - SDA)(%r13)
        .endm

        # the pan amount of the main stick value in f5, into f1
        .macro  pan
        lfs     %f1, 0x20(%r28)
        k2      %f2, HOME_DIST
        fdivs   %f1, %f1, %f2
        k2      %f3, PAN_RATE
        fmuls   %f3, %f3, %f5
        fmuls   %f1, %f3, %f1
        .endm

        # node r25 filled with list entry r3 (index), loaded into the result word at r1+word
        .macro  fill word
        lwz     %r4, (LIST - SDA)(%r13)
        slwi    %r3, %r3, 1
        lhzx    %r31, %r4, %r3
        mr      %r3, %r31
        bl      Toy_8030813C
        mr      %r26, %r3
        lwz     %r3, 0x14(%r25)
        cmplwi  %r3, 0
        beq     .Lfill1\@
        bl      lbArchive_80016EFC
        li      %r0, 0
        stw     %r0, 0x14(%r25)
.Lfill1\@:      addi    %r0, %r26, 4
        stw     %r0, 0x08(%r25)
        addi    %r0, %r26, 36
        stw     %r0, 0x0C(%r25)
        sth     %r31, 0x10(%r25)
        lwz     %r3, 0x08(%r25)
        addi    %r4, %r1, \word
        lwz     %r5, 0x0C(%r25)
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        stw     %r3, 0x14(%r25)
        .endm

        # the archive of the node at ring offset side released
        .macro  release side
        lwz     %r4, \side(%r29)
        lwz     %r3, 0x14(%r4)
        cmplwi  %r3, 0
        beq     .Lrelease1\@
        bl      lbArchive_80016EFC
        lwz     %r4, \side(%r29)
        li      %r0, 0
        stw     %r0, 0x14(%r4)
.Lrelease1\@:
        .endm

        # the three ring words each moved to the node's link at off
        .macro  turn off
        lwz     %r3, 0x140(%r29)
        lwz     %r0, \off(%r3)
        stw     %r0, 0x140(%r29)
        lwz     %r3, 0x138(%r29)
        lwz     %r0, \off(%r3)
        stw     %r0, 0x138(%r29)
        lwz     %r3, 0x13C(%r29)
        lwz     %r0, \off(%r3)
        stw     %r0, 0x13C(%r29)
        .endm

_Toy_8030E110:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -408(%r1)
        stfd    %f31, 400(%r1)
        stfd    %f30, 392(%r1)
        stfd    %f29, 384(%r1)
        stmw    %r25, 356(%r1)
        mr      %r26, %r3
        lis     %r31, STEPS_REC@ha
        addi    %r31, %r31, STEPS_REC@l
        lis     %r27, DISPLAY@ha
        addi    %r27, %r27, DISPLAY@l
        k2      %f31, ZERO
        fmr     %f30, %f31
        lwz     %r28, (VIEW - SDA)(%r13)
        lwz     %r30, (SHOW - SDA)(%r13)
        lwz     %r29, 0x28(%r26)

        # the axes
        ascan   0x20, 0, 0x30
        ascan   0x24, 1, 0x34
        stfs    %f31, 0x54(%r28)
        stfs    %f31, 0x50(%r28)
        dead    0x30
        dead    0x34
        ascan   0x28, 1, 0x40
        ascan   0x2C, 1, 0x44
        dead    0x40
        dead    0x44

        # the pause: only the camera moves
        at      0x8030E6A4
        lbz     %r3, 0x60(%r28)
        cmplwi  %r3, 0
        beq     dispatch
        subi    %r0, %r3, 1
        stb     %r0, 0x60(%r28)
        fmr     %f1, %f31
        fmr     %f2, %f31
        bl      _Toy_8030715C
        b       epilogue

dispatch:
        lbz     %r0, 0x61(%r28)
        cmplwi  %r0, 0
        beq     browse
        cmplwi  %r0, 1
        beq     transition
        cmplwi  %r0, 2
        beq     close_look
        cmplwi  %r0, 3
        beq     transition
        b       tail

browse:
        bscan   0x08
        andi.   %r0, %r25, 0x0200
        beq     1f
        li      %r3, 0
        bl      lbAudioAx_80024030
        li      %r3, 1
        bl      Toy_80310660
        mr      %r3, %r26
        bl      TUL_GObj_80390CD4
        bl      tyList_803147C4
        b       epilogue
1:      count
        cmplwi  %r3, 0
        beq     epilogue
        bscan   0x08
        andi.   %r0, %r25, 0x0D00
        beq     tail
        li      %r3, 1
        bl      lbAudioAx_80024030
        bounds
        li      %r0, 0
        stw     %r0, 0x5C(%r28)
        li      %r0, 1
        stb     %r0, 0x61(%r28)
        fmr     %f1, %f31
        fmr     %f2, %f31
        bl      _Toy_8030715C
        b       epilogue

transition:
        mr      %r3, %r29
        bl      _Toy_80308F04
        b       tail

close_look:
        bscan   0x08
        andi.   %r0, %r25, 0x0200
        bne     way_back
        lwz     %r0, 0x5C(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 348(%r1)
        lis     %r0, 0x4330
        stw     %r0, 344(%r1)
        lfd     %f1, 344(%r1)
        lfd     %f2, (BIAS_S32 - SDA2)(%r2)
        fsubs   %f1, %f1, %f2
        k2      %f2, IDLE_LIMIT
        fcmpu   %cr0, %f1, %f2
        ble     idle_count
way_back:
        li      %r3, 0
        bl      lbAudioAx_80024030
        bounds
        lwz     %r3, (SCENE - SDA)(%r13)
        lwz     %r3, 0x0C(%r3)
        lwz     %r3, 0x28(%r3)
        li      %r0, 9
1:      cmplwi  %r3, 0
        beq     2f
        stw     %r0, 0x40(%r3)
        lwz     %r3, 0x04(%r3)
        b       1b
2:      li      %r0, 0
        stw     %r0, 0x5C(%r28)
        lis     %r3, HOME_INTEREST@ha
        addi    %r3, %r3, HOME_INTEREST@l
        lwz     %r0, 0(%r3)
        stw     %r0, 308(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 312(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 316(%r1)
        lis     %r3, START_INTEREST@ha
        addi    %r3, %r3, START_INTEREST@l
        lwz     %r0, 0(%r3)
        stw     %r0, 296(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 300(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 304(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 320
        bl      TUL_CObjGetEyePosition
        k2      %f0, RET_HEIGHT
        stfs    %f0, 312(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 296
        bl      TUL_CObjGetInterest
        .irp    i, 0, 4, 8
        lfs     %f0, (308 + \i)(%r1)
        lfs     %f1, (296 + \i)(%r1)
        fsubs   %f0, %f0, %f1
        k2      %f1, RET_STEPS
        fdivs   %f0, %f0, %f1
        stfs    %f0, \i(%r31)
        .endr
        lfs     %f0, 0x20(%r28)
        k2      %f1, HOME_DIST
        fsubs   %f0, %f0, %f1
        k2      %f1, RET_STEPS
        fdivs   %f0, %f0, %f1
        stfs    %f0, (DIST_STEP - SDA)(%r13)
        lfs     %f0, 0x18(%r28)
        fdivs   %f0, %f0, %f1
        stfs    %f0, (TILT_STEP - SDA)(%r13)
        li      %r0, 3
        stb     %r0, 0x61(%r28)
idle_count:
        bscan   0x08
        lfs     %f1, 0x30(%r28)
        lfs     %f2, 0x34(%r28)
        fadds   %f0, %f1, %f2
        lfs     %f1, 0x40(%r28)
        fadds   %f0, %f1, %f0
        lfs     %f1, 0x44(%r28)
        fadds   %f0, %f1, %f0
        stw     %r25, 348(%r1)
        lis     %r0, 0x4330
        stw     %r0, 344(%r1)
        lfd     %f1, 344(%r1)
        lfd     %f2, (BIAS_U32 - SDA2)(%r2)
        fsubs   %f1, %f1, %f2
        fadds   %f0, %f0, %f1
        k2      %f1, ZERO
        fcmpu   %cr0, %f0, %f1
        bne     1f
        lwz     %r3, 0x5C(%r28)
        addi    %r0, %r3, 1
        stw     %r0, 0x5C(%r28)
        b       2f
1:      li      %r0, 0
        stw     %r0, 0x5C(%r28)
2:
        # pan left, right, up, down, each behind its own scan of the held word
        bscan   0x00
        andi.   %r0, %r25, 0x0100
        beq     1f
        lfs     %f5, 0x30(%r28)
        k2      %f0, ZERO
        fcmpu   %cr0, %f5, %f0
        beq     1f
        bge     1f
        pan
        stfs    %f1, 0x50(%r28)
1:      bscan   0x00
        andi.   %r0, %r25, 0x0100
        beq     1f
        lfs     %f5, 0x30(%r28)
        k2      %f0, ZERO
        fcmpu   %cr0, %f5, %f0
        beq     1f
        ble     1f
        pan
        stfs    %f1, 0x50(%r28)
1:      bscan   0x00
        andi.   %r0, %r25, 0x0100
        beq     1f
        lfs     %f5, 0x34(%r28)
        k2      %f0, ZERO
        fcmpu   %cr0, %f5, %f0
        beq     1f
        ble     1f
        pan
        stfs    %f1, 0x54(%r28)
1:      bscan   0x00
        andi.   %r0, %r25, 0x0100
        beq     1f
        lfs     %f5, 0x34(%r28)
        k2      %f0, ZERO
        fcmpu   %cr0, %f5, %f0
        beq     1f
        bge     1f
        pan
        stfs    %f1, 0x54(%r28)
1:
        # the display flag: off while panning or holding A
        lfs     %f1, 0x50(%r28)
        k2      %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0x54(%r28)
        fcmpu   %cr0, %f1, %f0
        beq     2f
1:      li      %r3, 0
        bl      _Toy_803102C4
        b       4f
2:      bscan   0x00
        andi.   %r0, %r25, 0x0100
        beq     3f
        li      %r3, 0
        bl      _Toy_803102C4
        b       4f
3:      li      %r3, 1
        bl      _Toy_803102C4
4:
        # the pan flag
        lfs     %f1, 0x50(%r28)
        k2      %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        bne     1f
        lfs     %f1, 0x54(%r28)
        fcmpu   %cr0, %f1, %f0
        beq     2f
1:      k2      %f30, FLAG_SET
2:
        # zoom with the stick's Y, only without a pan
        k2      %f0, ZERO
        fcmpu   %cr0, %f30, %f0
        bne     tail
        lfs     %f1, 0x34(%r28)
        fcmpu   %cr0, %f1, %f0
        beq     1f
        lfs     %f2, 0x20(%r28)
        k2      %f3, ZOOM_RATE
        fmuls   %f3, %f3, %f1
        fnmsubs %f2, %f2, %f3, %f2
        stfs    %f2, 0x20(%r28)
        k2      %f31, FLAG_SET
1:      lfs     %f1, 0x20(%r28)
        k2      %f2, DIST_MIN
        fcmpu   %cr0, %f1, %f2
        bge     2f
        stfs    %f2, 0x20(%r28)
2:      lfs     %f1, 0x20(%r28)
        k2      %f2, DIST_MAX
        fcmpu   %cr0, %f1, %f2
        ble     tail
        stfs    %f2, 0x20(%r28)
        b       tail

        # the common tail
        at      0x8030F050
tail:
        bscan   0x08
        andi.   %r0, %r25, 0x0800
        beq     1f
        lwz     %r3, (TOGGLE - SDA)(%r13)
        xori    %r0, %r3, 1
        stw     %r0, (TOGGLE - SDA)(%r13)
1:      k2      %f1, ORBIT_RATE
        lfs     %f2, 0x40(%r28)
        lfs     %f3, 0x1C(%r28)
        fnmsubs %f0, %f1, %f2, %f3
        stfs    %f0, 0x1C(%r28)
        lfs     %f2, 0x44(%r28)
        lfs     %f3, 0x18(%r28)
        fnmsubs %f0, %f1, %f2, %f3
        stfs    %f0, 0x18(%r28)
        lfs     %f0, 0x18(%r28)
        k2      %f1, TILT_MIN
        fcmpu   %cr0, %f0, %f1
        bge     1f
        stfs    %f1, 0x18(%r28)
1:      lfs     %f0, 0x18(%r28)
        k2      %f1, TILT_MAX
        fcmpu   %cr0, %f0, %f1
        ble     1f
        stfs    %f1, 0x18(%r28)
1:      lfs     %f0, 0x1C(%r28)
        k2      %f1, TURN_LOW
        fcmpu   %cr0, %f0, %f1
        bge     1f
        k2      %f1, TURN_PERIOD
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r28)
1:      lfs     %f0, 0x1C(%r28)
        k2      %f1, TURN_PERIOD
        fcmpu   %cr0, %f0, %f1
        ble     1f
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0x1C(%r28)
1:      lfs     %f0, 0x1C(%r28)
        stfs    %f0, 0x18(%r30)
        lfs     %f0, 0x18(%r28)
        stfs    %f0, 0x14(%r30)
        lfs     %f1, 0x40(%r28)
        lfs     %f2, 0x44(%r28)
        fadds   %f1, %f1, %f2
        k2      %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        beq     1f
        stfs    %f0, 0x24(%r28)
1:      k2      %f0, ZERO
        fcmpu   %cr0, %f30, %f0
        bne     lights
        fcmpu   %cr0, %f31, %f0
        bne     lights
        bscan   0x08
        andi.   %r0, %r25, 0x0060
        beq     lights

        # the trophy switch
        at      0x8030F254
        lwz     %r29, (RING - SDA)(%r13)
        count
        cmplwi  %r3, 1
        bne     1f
        li      %r0, 2401
        stw     %r0, 0x58(%r28)
        b       epilogue
1:      lfs     %f1, 0x30(%r28)
        k2      %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        blt     previous
        bscan   0x08
        andi.   %r0, %r25, 0x0441
        bne     previous
        lfs     %f1, 0x30(%r28)
        k2      %f0, ZERO
        fcmpu   %cr0, %f1, %f0
        bgt     next
        bscan   0x08
        andi.   %r0, %r25, 0x0822
        bne     next
        b       switched

previous:
        li      %r3, 2
        bl      lbAudioAx_80024030
        lhz     %r3, 0x154(%r29)
        subi    %r0, %r3, 1
        sth     %r0, 0x154(%r29)
        lha     %r0, 0x154(%r29)
        cmpwi   %r0, 0
        bge     1f
        count
        subi    %r0, %r3, 1
        sth     %r0, 0x154(%r29)
1:      count
        cmplwi  %r3, 3
        bgt     2f
        lwz     %r3, 0x140(%r29)
        lwz     %r0, 0x00(%r3)
        stw     %r0, 0x140(%r29)
        b       switched
2:      lwz     %r3, 0x138(%r29)
        lwz     %r25, 0x00(%r3)
        lha     %r0, 0x154(%r29)
        cmpwi   %r0, 1
        blt     3f
        lha     %r3, 0x154(%r29)
        subi    %r3, %r3, 1
        fill    212
        b       4f
3:      count
        lha     %r0, 0x154(%r29)
        add     %r3, %r3, %r0
        subi    %r3, %r3, 1
        fill    216
4:      release 0x13C
        turn    0x00
        b       switched

next:
        li      %r3, 2
        bl      lbAudioAx_80024030
        lhz     %r3, 0x154(%r29)
        addi    %r0, %r3, 1
        sth     %r0, 0x154(%r29)
        count
        lha     %r0, 0x154(%r29)
        cmpw    %r0, %r3
        blt     1f
        li      %r0, 0
        sth     %r0, 0x154(%r29)
1:      count
        cmplwi  %r3, 3
        bgt     2f
        lwz     %r3, 0x140(%r29)
        lwz     %r0, 0x04(%r3)
        stw     %r0, 0x140(%r29)
        b       switched
2:      lwz     %r3, 0x13C(%r29)
        lwz     %r25, 0x04(%r3)
        count
        lha     %r4, 0x154(%r29)
        addi    %r4, %r4, 1
        cmpw    %r4, %r3
        bge     3f
        lha     %r3, 0x154(%r29)
        addi    %r3, %r3, 1
        fill    200
        b       4f
3:      count
        lha     %r0, 0x154(%r29)
        subf    %r3, %r3, %r0
        addi    %r3, %r3, 1
        fill    204
4:      release 0x138
        turn    0x04

switched:
        li      %r3, 0
        bl      _Toy_80307828
        li      %r0, 2398
        stw     %r0, 0x58(%r28)
        lwz     %r3, 0x140(%r29)
        bl      Toy_803087F4
        li      %r0, 20
        stb     %r0, 0x60(%r28)

        # light presets, the reset, the joint flags, the camera and the axes kept
        at      0x8030F844
lights:
        bscan   0x08
        andi.   %r0, %r25, 0x1000
        beq     1f
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r0, 0
        stw     %r0, 0x58(%r28)
        lwz     %r3, 0x10(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0x10(%r30)
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 6
        bne     2f
        li      %r0, 0
        stw     %r0, 0x10(%r30)
2:      lwz     %r3, 0x10(%r30)
        bl      Toy_80306D70
        lwz     %r3, 0x10(%r30)
        bl      _Toy_803075E8
1:      bscan   0x08
        andi.   %r0, %r25, 0x0010
        beq     1f
        li      %r3, 0
        bl      _Toy_80307828
        lwz     %r4, (SHOW - SDA)(%r13)
        li      %r0, 0
        stw     %r0, 0x10(%r4)
        lwz     %r3, 0x10(%r4)
        bl      Toy_80306D70
        lwz     %r4, (SHOW - SDA)(%r13)
        lwz     %r3, 0x10(%r4)
        bl      _Toy_803075E8
        li      %r0, 0
        stb     %r0, 0x11(%r27)
        stb     %r0, 0x10(%r27)
        li      %r0, 1
        stb     %r0, 0x0E(%r27)
1:      lwz     %r3, 0x04(%r27)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 0x08(%r27)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lfs     %f1, 0x50(%r28)
        lfs     %f2, 0x54(%r28)
        bl      _Toy_8030715C
        lfs     %f0, 0x30(%r28)
        stfs    %f0, 0x38(%r28)
        lfs     %f0, 0x34(%r28)
        stfs    %f0, 0x3C(%r28)
        lfs     %f0, 0x40(%r28)
        stfs    %f0, 0x48(%r28)
        lfs     %f0, 0x44(%r28)
        stfs    %f0, 0x4C(%r28)

        at      0x8030FA30
epilogue:
        lmw     %r25, 356(%r1)
        lfd     %f31, 400(%r1)
        lfd     %f30, 392(%r1)
        lfd     %f29, 384(%r1)
        lwz     %r0, 412(%r1)
        mtlr    %r0
        addi    %r1, %r1, 408
        blr
        at      0x8030FA50
