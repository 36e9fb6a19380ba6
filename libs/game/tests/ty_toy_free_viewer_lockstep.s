# The free trophy viewer's per-frame proc at its guest address, written from
# its steps: the four axes with their dead zones, the pause countdown, the
# states, the common tail and the trophy switch through the ring of model
# files. Every button scan and every recording axis scan holds one call of
# gm_801677E8 per port; every trophy count asks the mode questions afresh.
        .globl  _Toy_8030E110
        .text

        .set    PAD, 0x804C20BC
        .set    SDA, 0x804DB6A0
        .set    SDA2, 0x804DF9E0
        .set    VIEW, 0x804D6E68 - SDA
        .set    TOGGLE, 0x804D6E54 - SDA
        .set    TOP, 0x804D6E80 - SDA
        .set    BOTTOM, 0x804D6E84 - SDA
        .set    RIGHT, 0x804D6E88 - SDA
        .set    LEFT, 0x804D6E8C - SDA
        .set    DSTEP, 0x804D6E90 - SDA
        .set    TSTEP, 0x804D6E94 - SDA
        .set    SHOW, 0x804D6ED4 - SDA
        .set    SCENE, 0x804D6ED8 - SDA
        .set    LIST, 0x804D6EDC - SDA
        .set    RING, 0x804D6EE0 - SDA
        .set    BIAS_S, 0x804DDCD0 - SDA2
        .set    ZERO, 0x804DDCD8 - SDA2
        .set    THRESH, 0x804DDCDC - SDA2
        .set    FLAGSET, 0x804DDCE0 - SDA2
        .set    HOME, 0x804DDCF4 - SDA2
        .set    DHIGH, 0x804DDD1C - SDA2
        .set    RSTEPS, 0x804DDD54 - SDA2
        .set    DLOW, 0x804DDD98 - SDA2
        .set    DSCALE, 0x804DDD9C - SDA2
        .set    TURNLOW, 0x804DDDA8 - SDA2
        .set    PERIOD, 0x804DDDAC - SDA2
        .set    IDLE, 0x804DDDB0 - SDA2
        .set    RHEIGHT, 0x804DDDB4 - SDA2
        .set    PANRATE, 0x804DDDBC - SDA2
        .set    ZOOMRATE, 0x804DDDC0 - SDA2
        .set    DMIN, 0x804DDDC8 - SDA2
        .set    DMAX, 0x804DDDCC - SDA2
        .set    ORBIT, 0x804DDDD0 - SDA2
        .set    TMIN, 0x804DDDD4 - SDA2
        .set    TMAX, 0x804DDDD8 - SDA2
        .set    BIAS_U, 0x804DDDE0 - SDA2
        .set    HOME_INTEREST, 0x803B88F8
        .set    FIRST_INTEREST, 0x803B8904

# One port of a button scan: its word in r25; a non-zero word records the port.
        .macro  bport   p, off, done
        lwz     %r25, \off + 68 * \p(%r4)
        cmplwi  %r25, 0
        beq     .Lnext\@
        li      %r3, \p
        bl      gm_801677E8
        b       \done
.Lnext\@:
        .endm
        .macro  bscan   off
        lis     %r4, PAD@ha
        addi    %r4, %r4, PAD@l
        bport   0, \off, .Lbdone\@
        bport   1, \off, .Lbdone\@
        bport   2, \off, .Lbdone\@
        lwz     %r25, \off + 204(%r4)
        cmplwi  %r25, 0
        beq     .Lbdone\@
        li      %r3, 3
        bl      gm_801677E8
.Lbdone\@:
        .endm

# One port of an axis scan: its value in f29, its magnitude against the
# threshold in f0 (the zero in f1); `call` records the port.
        .macro  aport   p, off, call, done
        lfs     %f29, \off + 68 * \p(%r4)
        fcmpu   %cr0, %f29, %f1
        bge     .Lpos\@
        fneg    %f3, %f29
        b       .Lcmp\@
.Lpos\@:
        fmr     %f3, %f29
.Lcmp\@:
        fcmpu   %cr0, %f3, %f0
        ble     .Lnext\@
        .if     \call
        li      %r3, \p
        bl      gm_801677E8
        .endif
        b       \done
.Lnext\@:
        .endm
        .macro  ascan   off, to, call
        lfs     %f0, THRESH(%r2)
        lfs     %f1, ZERO(%r2)
        lis     %r4, PAD@ha
        addi    %r4, %r4, PAD@l
        aport   0, \off, \call, .Ladone\@
        aport   1, \off, \call, .Ladone\@
        aport   2, \off, \call, .Ladone\@
        aport   3, \off, \call, .Ladone\@
.Ladone\@:
        stfs    %f29, \to(%r28)
        .endm

# The dead zone of one field.
        .macro  dzone   f
        lfs     %f1, \f(%r28)
        lfs     %f0, DLOW(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     .Lout\@
        lfs     %f0, DHIGH(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     .Lout\@
        lfs     %f0, ZERO(%r2)
        stfs    %f0, \f(%r28)
        b       .Lend\@
.Lout\@:
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     .Lneg\@
        li      %r0, 1
        b       .Lconv\@
.Lneg\@:
        li      %r0, -1
.Lconv\@:
        xoris   %r0, %r0, 0x8000
        stw     %r0, 348(%r1)
        lis     %r0, 0x4330
        stw     %r0, 344(%r1)
        lfd     %f0, 344(%r1)
        lfd     %f2, BIAS_S(%r2)
        fsubs   %f0, %f0, %f2
        lfs     %f2, DHIGH(%r2)
        fnmsubs %f0, %f2, %f0, %f1
        lfs     %f2, DSCALE(%r2)
        fdivs   %f0, %f0, %f2
        stfs    %f0, \f(%r28)
.Lend\@:
        .endm

# The trophy count in r3: the working copy's in a one-player mode or mode
# 12, else the saved one.
        .macro  tcount
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     .Lw\@
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        beq     .Lw\@
        bl      gmMainLib_GetTrophyCount
        lhz     %r3, 0(%r3)
        b       .Le\@
.Lw\@:
        lis     %r3, 0x804A
        lhz     %r3, 0x2AA4(%r3)
.Le\@:
        .endm

        .macro  savebounds
        mr      %r3, %r29
        bl      TUL_CObjGetTop
        stfs    %f1, TOP(%r13)
        mr      %r3, %r29
        bl      TUL_CObjGetBottom
        stfs    %f1, BOTTOM(%r13)
        mr      %r3, %r29
        bl      TUL_CObjGetRight
        stfs    %f1, RIGHT(%r13)
        mr      %r3, %r29
        bl      TUL_CObjGetLeft
        stfs    %f1, LEFT(%r13)
        .endm

# One pan test: A held and the axis off zero on the side asked.
        .macro  pantest axis, to, below
        bscan   0
        andi.   %r0, %r25, 0x100
        beq     .Lp\@
        lfs     %f1, \axis(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     .Lp\@
        lfs     %f1, \axis(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        .if     \below
        bge     .Lp\@
        .else
        ble     .Lp\@
        .endif
        lfs     %f1, 0x20(%r28)
        lfs     %f0, HOME(%r2)
        fdivs   %f2, %f1, %f0
        lfs     %f0, PANRATE(%r2)
        lfs     %f1, \axis(%r28)
        fmuls   %f0, %f0, %f1
        fmuls   %f0, %f0, %f2
        stfs    %f0, \to(%r28)
.Lp\@:
        .endm

# Node r25 filled with list entry r3: the old archive released, the names
# and the id stored, the file loaded.
        .macro  fill    slot
        lwz     %r4, LIST(%r13)
        slwi    %r0, %r3, 1
        lhzx    %r31, %r4, %r0
        mr      %r3, %r31
        bl      Toy_8030813C
        mr      %r26, %r3
        lwz     %r3, 0x14(%r25)
        cmplwi  %r3, 0
        beq     .Lf\@
        bl      lbArchive_80016EFC
        li      %r0, 0
        stw     %r0, 0x14(%r25)
.Lf\@:
        addi    %r0, %r26, 4
        stw     %r0, 8(%r25)
        addi    %r0, %r26, 36
        stw     %r0, 0xC(%r25)
        sth     %r31, 0x10(%r25)
        lwz     %r3, 8(%r25)
        addi    %r4, %r1, \slot
        lwz     %r5, 0xC(%r25)
        li      %r6, 0
        crclr   6
        bl      lbArchive_LoadSymbols
        stw     %r3, 0x14(%r25)
        .endm

# The archive of the node at ring word `word` released.
        .macro  release word
        lwz     %r25, \word(%r29)
        lwz     %r3, 0x14(%r25)
        cmplwi  %r3, 0
        beq     .Lr\@
        bl      lbArchive_80016EFC
        li      %r0, 0
        stw     %r0, 0x14(%r25)
.Lr\@:
        .endm

# The ring word `word` moved on through the node's link `link`.
        .macro  turn    word, link
        lwz     %r3, \word(%r29)
        lwz     %r0, \link(%r3)
        stw     %r0, \word(%r29)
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
        lis     %r31, 0x804A
        addi    %r31, %r31, 0x26B8
        lis     %r27, 0x804A
        addi    %r27, %r27, 0x2AA8
        lfs     %f31, ZERO(%r2)
        fmr     %f30, %f31
        lwz     %r28, VIEW(%r13)
        lwz     %r30, SHOW(%r13)
        lwz     %r29, 0x28(%r3)

        ascan   0x20, 0x30, 0
        ascan   0x24, 0x34, 1
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x54(%r28)
        stfs    %f0, 0x50(%r28)
        dzone   0x30
        dzone   0x34
        ascan   0x28, 0x40, 1
        ascan   0x2C, 0x44, 1
        dzone   0x40
        dzone   0x44

# The pause countdown, then the state.
        lbz     %r3, 0x60(%r28)
        cmplwi  %r3, 0
        beq     dispatch
        addi    %r0, %r3, -1
        stb     %r0, 0x60(%r28)
        lfs     %f1, ZERO(%r2)
        fmr     %f2, %f1
        bl      _Toy_8030715C
        b       epilogue
dispatch:
        lbz     %r0, 0x61(%r28)
        cmplwi  %r0, 0
        beq     browse
        cmplwi  %r0, 2
        beq     look
        cmplwi  %r0, 4
        bge     tail
        mr      %r3, %r29
        bl      _Toy_80308F04
        b       tail

browse:
        bscan   8
        andi.   %r0, %r25, 0x200
        beq     browse_count
        li      %r3, 0
        bl      lbAudioAx_80024030
        li      %r3, 1
        bl      Toy_80310660
        mr      %r3, %r26
        bl      TUL_GObj_80390CD4
        bl      tyList_803147C4
        b       epilogue
browse_count:
        tcount
        cmplwi  %r3, 0
        beq     epilogue
        bscan   8
        andi.   %r0, %r25, 0xD00
        beq     tail
        li      %r3, 1
        bl      lbAudioAx_80024030
        savebounds
        li      %r0, 0
        stw     %r0, 0x5C(%r28)
        li      %r0, 1
        stb     %r0, 0x61(%r28)
        lfs     %f1, ZERO(%r2)
        fmr     %f2, %f1
        bl      _Toy_8030715C
        b       epilogue

look:
        bscan   8
        andi.   %r0, %r25, 0x200
        bne     way_back
        lwz     %r0, 0x5C(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 348(%r1)
        lis     %r0, 0x4330
        stw     %r0, 344(%r1)
        lfd     %f0, 344(%r1)
        lfd     %f1, BIAS_S(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, IDLE(%r2)
        fcmpu   %cr0, %f0, %f1
        ble     look_input
way_back:
        li      %r3, 0
        bl      lbAudioAx_80024030
        savebounds
        lwz     %r3, SCENE(%r13)
        lwz     %r3, 0x0C(%r3)
        lwz     %r3, 0x28(%r3)
        li      %r0, 9
        b       marker_test
marker_loop:
        stw     %r0, 0x40(%r3)
        lwz     %r3, 4(%r3)
marker_test:
        cmplwi  %r3, 0
        bne     marker_loop
        li      %r0, 0
        stw     %r0, 0x5C(%r28)
        lis     %r3, HOME_INTEREST@ha
        addi    %r3, %r3, HOME_INTEREST@l
        lwz     %r0, 0(%r3)
        stw     %r0, 308(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 312(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 316(%r1)
        lis     %r3, FIRST_INTEREST@ha
        addi    %r3, %r3, FIRST_INTEREST@l
        lwz     %r0, 0(%r3)
        stw     %r0, 296(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 300(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 304(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 320
        bl      TUL_CObjGetEyePosition
        lfs     %f0, RHEIGHT(%r2)
        stfs    %f0, 312(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 296
        bl      TUL_CObjGetInterest
        .irp    i, 0, 4, 8
        lfs     %f1, 308 + \i(%r1)
        lfs     %f0, 296 + \i(%r1)
        fsubs   %f1, %f1, %f0
        lfs     %f0, RSTEPS(%r2)
        fdivs   %f1, %f1, %f0
        stfs    %f1, \i(%r31)
        .endr
        lfs     %f1, 0x20(%r28)
        lfs     %f0, HOME(%r2)
        fsubs   %f1, %f1, %f0
        lfs     %f0, RSTEPS(%r2)
        fdivs   %f1, %f1, %f0
        stfs    %f1, DSTEP(%r13)
        lfs     %f1, 0x18(%r28)
        lfs     %f0, RSTEPS(%r2)
        fdivs   %f1, %f1, %f0
        stfs    %f1, TSTEP(%r13)
        li      %r0, 3
        stb     %r0, 0x61(%r28)
look_input:
        bscan   8
        lfs     %f1, 0x30(%r28)
        lfs     %f0, 0x34(%r28)
        fadds   %f1, %f1, %f0
        lfs     %f0, 0x40(%r28)
        fadds   %f1, %f0, %f1
        lfs     %f0, 0x44(%r28)
        fadds   %f1, %f0, %f1
        stw     %r25, 348(%r1)
        lis     %r0, 0x4330
        stw     %r0, 344(%r1)
        lfd     %f0, 344(%r1)
        lfd     %f2, BIAS_U(%r2)
        fsubs   %f0, %f0, %f2
        fadds   %f1, %f1, %f0
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     idle_reset
        lwz     %r3, 0x5C(%r28)
        addi    %r3, %r3, 1
        stw     %r3, 0x5C(%r28)
        b       pans
idle_reset:
        li      %r0, 0
        stw     %r0, 0x5C(%r28)
pans:
        pantest 0x30, 0x50, 1
        pantest 0x30, 0x50, 0
        pantest 0x34, 0x54, 0
        pantest 0x34, 0x54, 1
        lfs     %f1, 0x50(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     flag_panning
        lfs     %f1, 0x54(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     flag_scan
flag_panning:
        li      %r3, 0
        bl      _Toy_803102C4
        b       flag_done
flag_scan:
        bscan   0
        andi.   %r0, %r25, 0x100
        beq     flag_shown
        li      %r3, 0
        bl      _Toy_803102C4
        b       flag_done
flag_shown:
        li      %r3, 1
        bl      _Toy_803102C4
flag_done:
        lfs     %f1, 0x50(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bne     pan_flag
        lfs     %f1, 0x54(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     zoom
pan_flag:
        lfs     %f30, FLAGSET(%r2)
zoom:
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f30, %f0
        bne     tail
        lfs     %f1, 0x34(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     clamp
        lfs     %f3, 0x20(%r28)
        lfs     %f0, ZOOMRATE(%r2)
        lfs     %f1, 0x34(%r28)
        fmuls   %f0, %f0, %f1
        fnmsubs %f0, %f3, %f0, %f3
        stfs    %f0, 0x20(%r28)
        lfs     %f31, FLAGSET(%r2)
clamp:
        lfs     %f1, 0x20(%r28)
        lfs     %f0, DMIN(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     clamp_high
        stfs    %f0, 0x20(%r28)
clamp_high:
        lfs     %f1, 0x20(%r28)
        lfs     %f0, DMAX(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     tail
        stfs    %f0, 0x20(%r28)

tail:
        bscan   8
        andi.   %r0, %r25, 0x800
        beq     orbit
        lwz     %r0, TOGGLE(%r13)
        xori    %r0, %r0, 1
        stw     %r0, TOGGLE(%r13)
orbit:
        lfs     %f0, ORBIT(%r2)
        lfs     %f1, 0x40(%r28)
        lfs     %f2, 0x1C(%r28)
        fnmsubs %f0, %f0, %f1, %f2
        stfs    %f0, 0x1C(%r28)
        lfs     %f0, ORBIT(%r2)
        lfs     %f1, 0x44(%r28)
        lfs     %f2, 0x18(%r28)
        fnmsubs %f0, %f0, %f1, %f2
        stfs    %f0, 0x18(%r28)
        lfs     %f1, 0x18(%r28)
        lfs     %f0, TMIN(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     tilt_high
        stfs    %f0, 0x18(%r28)
tilt_high:
        lfs     %f1, 0x18(%r28)
        lfs     %f0, TMAX(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     turn_low
        stfs    %f0, 0x18(%r28)
turn_low:
        lfs     %f1, 0x1C(%r28)
        lfs     %f0, TURNLOW(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     turn_high
        lfs     %f0, PERIOD(%r2)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r28)
turn_high:
        lfs     %f1, 0x1C(%r28)
        lfs     %f0, PERIOD(%r2)
        fcmpu   %cr0, %f1, %f0
        ble     copies
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r28)
copies:
        lfs     %f0, 0x1C(%r28)
        stfs    %f0, 0x18(%r30)
        lfs     %f0, 0x18(%r28)
        stfs    %f0, 0x14(%r30)
        lfs     %f1, 0x40(%r28)
        lfs     %f0, 0x44(%r28)
        fadds   %f1, %f1, %f0
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     gate
        stfs    %f0, 0x24(%r28)
gate:
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f30, %f0
        bne     lighting
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f31, %f0
        bne     lighting
        bscan   8
        andi.   %r0, %r25, 0x60
        beq     lighting

# The trophy switch.
        lwz     %r29, RING(%r13)
        tcount
        cmplwi  %r3, 1
        bne     direction
        li      %r0, 2401
        stw     %r0, 0x58(%r28)
        b       epilogue
direction:
        lfs     %f1, 0x30(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        blt     previous
        bscan   8
        andi.   %r0, %r25, 0x441
        bne     previous
        lfs     %f1, 0x30(%r28)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bgt     next
        bscan   8
        andi.   %r0, %r25, 0x822
        bne     next
        b       switch_end

previous:
        li      %r3, 2
        bl      lbAudioAx_80024030
        lhz     %r3, 0x154(%r29)
        addi    %r0, %r3, -1
        sth     %r0, 0x154(%r29)
        lha     %r0, 0x154(%r29)
        cmpwi   %r0, 0
        bge     previous_ring
        tcount
        addi    %r0, %r3, -1
        sth     %r0, 0x154(%r29)
previous_ring:
        tcount
        cmplwi  %r3, 3
        bgt     previous_spare
        turn    0x140, 0
        b       switch_end
previous_spare:
        lwz     %r3, 0x138(%r29)
        lwz     %r25, 0(%r3)
        lha     %r4, 0x154(%r29)
        cmpwi   %r4, 1
        blt     previous_first
        addi    %r3, %r4, -1
        fill    212
        b       previous_release
previous_first:
        tcount
        lha     %r4, 0x154(%r29)
        add     %r3, %r3, %r4
        addi    %r3, %r3, -1
        fill    216
previous_release:
        release 0x13C
        turn    0x140, 0
        turn    0x138, 0
        turn    0x13C, 0
        b       switch_end

next:
        li      %r3, 2
        bl      lbAudioAx_80024030
        lhz     %r3, 0x154(%r29)
        addi    %r0, %r3, 1
        sth     %r0, 0x154(%r29)
        tcount
        lha     %r0, 0x154(%r29)
        cmpw    %r0, %r3
        blt     next_ring
        li      %r0, 0
        sth     %r0, 0x154(%r29)
next_ring:
        tcount
        cmplwi  %r3, 3
        bgt     next_spare
        turn    0x140, 4
        b       switch_end
next_spare:
        lwz     %r3, 0x13C(%r29)
        lwz     %r25, 4(%r3)
        tcount
        lha     %r4, 0x154(%r29)
        addi    %r0, %r4, 1
        cmpw    %r0, %r3
        bge     next_wrapped
        addi    %r3, %r4, 1
        fill    200
        b       next_release
next_wrapped:
        tcount
        lha     %r4, 0x154(%r29)
        subf    %r3, %r3, %r4
        addi    %r3, %r3, 1
        fill    204
next_release:
        release 0x138
        turn    0x140, 4
        turn    0x138, 4
        turn    0x13C, 4

switch_end:
        li      %r3, 0
        bl      _Toy_80307828
        li      %r0, 2398
        stw     %r0, 0x58(%r28)
        lwz     %r3, 0x140(%r29)
        bl      Toy_803087F4
        li      %r0, 20
        stb     %r0, 0x60(%r28)

lighting:
        bscan   8
        andi.   %r0, %r25, 0x1000
        beq     reset
        li      %r3, 2
        bl      lbAudioAx_80024030
        li      %r0, 0
        stw     %r0, 0x58(%r28)
        lwz     %r3, 0x10(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0x10(%r30)
        cmpwi   %r0, 6
        bne     lighting_build
        li      %r0, 0
        stw     %r0, 0x10(%r30)
lighting_build:
        lwz     %r3, 0x10(%r30)
        bl      Toy_80306D70
        lwz     %r3, 0x10(%r30)
        bl      _Toy_803075E8
reset:
        bscan   8
        andi.   %r0, %r25, 0x10
        beq     joints
        li      %r3, 0
        bl      _Toy_80307828
        lwz     %r30, SHOW(%r13)
        li      %r0, 0
        stw     %r0, 0x10(%r30)
        lwz     %r3, 0x10(%r30)
        bl      Toy_80306D70
        lwz     %r3, 0x10(%r30)
        bl      _Toy_803075E8
        li      %r26, 0
        stb     %r26, 0x11(%r27)
        stb     %r26, 0x10(%r27)
        li      %r0, 1
        stb     %r0, 0x0E(%r27)
joints:
        lwz     %r3, 4(%r27)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r3, 8(%r27)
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

epilogue:
        lmw     %r25, 356(%r1)
        lwz     %r0, 412(%r1)
        lfd     %f31, 400(%r1)
        lfd     %f30, 392(%r1)
        lfd     %f29, 384(%r1)
        mtlr    %r0
        addi    %r1, %r1, 408
        blr
