# The staff roll's per-frame proc at its guest address, written from its
# steps: the cursor from the stick with its dead zone, curve and root, the
# colour reset, the cursor scaled to the view plane, the hit test over the
# listed entries' projected corners, the buttons with the shot, the panel and
# the hit burst, the meter and needle, the joint steps and the roll counter
# with its finish, fade and flash, the marker, the speed toggle, the extra
# particle steps, pause and resume and the sound cues.
        .globl  fn_801AB200
        .text
        .set    BASE, 0x801AB200

        # small data (r13) and read-only small data (r2)
        .set    S_INFO, 0x804D67F8 - 0x804DB6A0
        .set    S_SORT, 0x804D67FC - 0x804DB6A0
        .set    S_COUNT, 0x804D6800 - 0x804DB6A0
        .set    S_CURX, 0x804D6804 - 0x804DB6A0
        .set    S_CURY, 0x804D6808 - 0x804DB6A0
        .set    S_RESULT, 0x804D680C - 0x804DB6A0
        .set    S_COLUMN, 0x804D6810 - 0x804DB6A0
        .set    S_COUNTER, 0x804D6814 - 0x804DB6A0
        .set    S_PAUSED, 0x804D6818 - 0x804DB6A0
        .set    S_SPEED, 0x804D681C - 0x804DB6A0
        .set    S_COOL, 0x804D6820 - 0x804DB6A0
        .set    S_METER, 0x804D6824 - 0x804DB6A0
        .set    S_TARGET, 0x804D6828 - 0x804DB6A0
        .set    S_SCENEROOT, 0x804D682C - 0x804DB6A0
        .set    S_CAMERA, 0x804D6830 - 0x804DB6A0
        .set    S_FAST, 0x804D6848 - 0x804DB6A0
        .set    S_CUE, 0x804D684C - 0x804DB6A0
        .set    S_BASECOL, 0x804D42C4 - 0x804DB6A0
        .set    S_HITCOL, 0x804D42C8 - 0x804DB6A0
        .set    S_HOVERCOL, 0x804D42CC - 0x804DB6A0
        .set    ZERO, 0x804DAAD0 - 0x804DF9E0
        .set    TDEPTH, 0x804DAAD8 - 0x804DF9E0
        .set    SH175, 0x804DAAE8 - 0x804DF9E0
        .set    RESCOL, 0x804DAAEC - 0x804DF9E0
        .set    SQBIAS, 0x804DAAF0 - 0x804DF9E0
        .set    SQH, 0x804DAAF8 - 0x804DF9E0
        .set    SQT, 0x804DAB00 - 0x804DF9E0
        .set    STICK, 0x804DAB08 - 0x804DF9E0
        .set    YLOW, 0x804DAB0C - 0x804DF9E0
        .set    YHIGH, 0x804DAB10 - 0x804DF9E0
        .set    CSCALE, 0x804DAB14 - 0x804DF9E0
        .set    VSCALE, 0x804DAB18 - 0x804DF9E0
        .set    FOVF, 0x804DAB20 - 0x804DF9E0
        .set    VPLANE, 0x804DAB28 - 0x804DF9E0
        .set    HALFW, 0x804DAB2C - 0x804DF9E0
        .set    PANELX, 0x804DAB30 - 0x804DF9E0
        .set    NAMEY, 0x804DAB34 - 0x804DF9E0
        .set    SH172, 0x804DAB38 - 0x804DF9E0
        .set    LINE1X, 0x804DAB3C - 0x804DF9E0
        .set    INFOY, 0x804DAB40 - 0x804DF9E0
        .set    ISTEP, 0x804DAB44 - 0x804DF9E0
        .set    PSX, 0x804DAB48 - 0x804DF9E0
        .set    PSY, 0x804DAB4C - 0x804DF9E0
        .set    BURST, 0x804DAB50 - 0x804DF9E0
        .set    BOOST, 0x804DAB54 - 0x804DF9E0
        .set    BFACT, 0x804DAB58 - 0x804DF9E0
        .set    DECAY, 0x804DAB5C - 0x804DF9E0
        .set    RISE, 0x804DAB60 - 0x804DF9E0
        .set    NEEDLE, 0x804DAB68 - 0x804DF9E0
        .set    RX, 0x804DAB70 - 0x804DF9E0
        .set    RY, 0x804DAB74 - 0x804DF9E0
        .set    RZ, 0x804DAB78 - 0x804DF9E0
        .set    DROP, 0x804DAB7C - 0x804DF9E0
        .set    SBIAS, 0x804DAB80 - 0x804DF9E0
        .set    UBIAS, 0x804DAB88 - 0x804DF9E0

        .macro  pad_to addr
        .if     (. - start) > (\addr - BASE)
        .error  "code runs past the next function"
        .endif
        .fill   ((\addr - BASE) - (. - start)) / 4, 4, 0x4E800020
        .endm

        .macro  nop_to addr
        .if     (. - start) > (\addr - BASE)
        .error  "code runs past its fixed address"
        .endif
        .fill   ((\addr - BASE) - (. - start)) / 4, 4, 0x60000000
        .endm

        # __assert(\file, \line, \expr)
        .macro  stop file, line, expr
        lis     %r3, \file@ha
        addi    %r3, %r3, \file@l
        li      %r4, \line
        lis     %r5, \expr@ha
        addi    %r5, %r5, \expr@l
        bl      __assert
        .endm

        # lb_80011E24(\tree, r1 + \slot, \index, -1)
        .macro  find tree, slot, index
        mr      %r3, \tree
        addi    %r4, %r1, \slot
        li      %r5, \index
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        .endm

        # lb_80011E24(scene model, r1 + \slot, gm_803DD1C8[\n], -1)
        .macro  find_model n, slot
        lwz     %r3, S_SCENEROOT(%r13)
        addi    %r4, %r1, \slot
        lis     %r5, 0x803DD1C8@ha
        addi    %r5, %r5, 0x803DD1C8@l
        slwi    %r0, \n, 2
        lwzx    %r5, %r5, %r0
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        .endm

        # r3 = the material of entry \n (0 to 6) from its joint in r3;
        # the colour is at 4(r3)
        .macro  colour_place n
        lwz     %r3, 0x18(%r3)
        cmpwi   \n, 0
        bne     .Lp1\@
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        lwz     %r3, 4(%r3)
        b       .Lp3\@
.Lp1\@:
        cmpwi   \n, 2
        beq     .Lp2\@
        cmpwi   \n, 3
        bne     .Lp3\@
.Lp2\@:
        lwz     %r3, 4(%r3)
.Lp3\@:
        lwz     %r3, 8(%r3)
        lwz     %r3, 12(%r3)
        .endm

        # r4 = StaffInfoEntry[\n]
        .macro  info n
        lwz     %r4, S_INFO(%r13)
        mulli   %r0, \n, 12
        add     %r4, %r4, %r0
        .endm

        # the joint setter: \j, field \off, null line \line, value \v
        .macro  setter j, off, line, v
        cmplwi  \j, 0
        bne     .Lj1\@
        stop    0x804D42D0, \line, 0x804D42D8
.Lj1\@:
        stfs    \v, \off(\j)
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0200
        bne     .Lj9\@
        cmplwi  \j, 0
        bne     .Lj2\@
        stop    0x804D42D0, 564, 0x804D42D8
.Lj2\@:
        lwz     %r0, 0x14(\j)
        andis.  %r3, %r0, 0x0080
        bne     .Lj3\@
        andi.   %r3, %r0, 0x40
        bne     .Lj9\@
.Lj3\@:
        mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
.Lj9\@:
        .endm

        # the setter on the joint in the frame slot \slot, re-read each use
        .macro  slot_setter slot, off, line, v
        lwz     %r3, \slot(%r1)
        cmplwi  %r3, 0
        bne     .Lk1\@
        stop    0x804D42D0, \line, 0x804D42D8
.Lk1\@:
        lwz     %r3, \slot(%r1)
        stfs    \v, \off(%r3)
        lwz     %r3, \slot(%r1)
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x0200
        bne     .Lk9\@
        lwz     %r3, \slot(%r1)
        cmplwi  %r3, 0
        bne     .Lk2\@
        stop    0x804D42D0, 564, 0x804D42D8
.Lk2\@:
        lwz     %r3, \slot(%r1)
        lwz     %r5, 0x14(%r3)
        li      %r4, 0
        andis.  %r0, %r5, 0x0080
        bne     .Lk3\@
        rlwinm  %r4, %r5, 26, 31, 31
.Lk3\@:
        cmpwi   %r4, 0
        bne     .Lk9\@
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjSetMtxDirtySub
.Lk9\@:
        .endm

        # the square root of \q (> 0) into \q through the scratch slot \s
        .macro  root q, s
        frsqrte %f1, \q
        lfd     %f4, SQH(%r2)
        lfd     %f3, SQT(%r2)
        fmul    %f2, %f1, %f1
        fmul    %f1, %f4, %f1
        fnmsub  %f2, \q, %f2, %f3
        fmul    %f2, %f1, %f2
        fmul    %f1, %f2, %f2
        fmul    %f2, %f4, %f2
        fnmsub  %f1, \q, %f1, %f3
        fmul    %f2, %f2, %f1
        fmul    %f1, %f2, %f2
        fmul    %f2, %f4, %f2
        fnmsub  %f1, \q, %f1, %f3
        fmul    %f1, %f2, %f1
        fmul    %f1, \q, %f1
        frsp    %f1, %f1
        stfs    %f1, \s(%r1)
        lfs     \q, \s(%r1)
        .endm

        # r3 = the stick byte at +\off of the pad of gm_801BF010() past its
        # dead zone
        .macro  stick off
        bl      gm_801BF010
        mulli   %r0, %r3, 68
        lis     %r4, 0x804C20BC@ha
        addi    %r4, %r4, 0x804C20BC@l
        add     %r4, %r4, %r0
        lbz     %r3, \off(%r4)
        extsb   %r3, %r3
        cmpwi   %r3, 4
        ble     .Ld1\@
        subi    %r3, %r3, 4
        b       .Ld3\@
.Ld1\@:
        cmpwi   %r3, -4
        bge     .Ld2\@
        addi    %r3, %r3, 4
        b       .Ld3\@
.Ld2\@:
        li      %r3, 0
.Ld3\@:
        .endm

        # \fd = the signed single of r3 through r1+200
        .macro  to_single fd
        xoris   %r0, %r3, 0x8000
        stw     %r0, 204(%r1)
        lis     %r0, 0x4330
        stw     %r0, 200(%r1)
        lfd     %f1, 200(%r1)
        lfd     %f2, SBIAS(%r2)
        fsubs   \fd, %f1, %f2
        .endm

        # the button \bit of the pad of gm_801BF010() into r15 as \code
        .macro  button bit, code, found
        bl      gm_801BF010
        mulli   %r0, %r3, 68
        lwzx    %r0, %r16, %r0
        andi.   %r0, %r0, \bit
        beq     .Lb\@
        li      %r15, \code
        b       \found
.Lb\@:
        .endm

start:
fn_801AB200:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -336(%r1)
        stfd    %f31, 328(%r1)
        stfd    %f30, 320(%r1)
        stfd    %f29, 312(%r1)
        stfd    %f28, 304(%r1)
        stfd    %f27, 296(%r1)
        stfd    %f26, 288(%r1)
        stfd    %f25, 280(%r1)
        stmw    %r14, 208(%r1)
        lis     %r31, 0x803DBFD8@ha
        addi    %r31, %r31, 0x803DBFD8@l
        lwz     %r28, 0x28(%r3)
        lis     %r25, 0x80480D58@ha
        addi    %r25, %r25, 0x80480D58@l

        # cursor
        find    %r28, 196, 7
        stick   0x18
        to_single %f29
        stick   0x19
        to_single %f0
        lfs     %f1, SQBIAS(%r2)
        fmadds  %f5, %f29, %f29, %f1
        lfs     %f1, ZERO(%r2)
        fcmpu   %cr0, %f5, %f1
        ble     1f
        root    %f5, 112
1:
        lfs     %f1, SQBIAS(%r2)
        fmadds  %f6, %f0, %f0, %f1
        lfs     %f2, STICK(%r2)
        fmuls   %f2, %f2, %f5
        fmuls   %f29, %f29, %f2
        lfs     %f1, ZERO(%r2)
        fcmpu   %cr0, %f6, %f1
        ble     2f
        root    %f6, 108
2:
        lfs     %f2, STICK(%r2)
        fmuls   %f2, %f2, %f6
        fmuls   %f0, %f0, %f2
        lfs     %f1, YLOW(%r2)
        fcmpu   %cr0, %f0, %f1
        bge     3f
        fmr     %f0, %f1
3:
        lfs     %f1, YHIGH(%r2)
        fcmpu   %cr0, %f0, %f1
        ble     4f
        fmr     %f0, %f1
4:
        stfs    %f29, S_CURX(%r13)
        stfs    %f0, S_CURY(%r13)
        addi    %r16, %r13, S_CURY
        lwz     %r15, 196(%r1)
        lfs     %f25, S_CURX(%r13)
        setter  %r15, 0x38, 932, %f25
        lwz     %r15, 196(%r1)
        lfs     %f25, S_CURY(%r13)
        setter  %r15, 0x3C, 947, %f25

        # colour reset
        li      %r30, -1
        li      %r17, 0
        li      %r15, 0
        b       .Lreset_test
.Lreset:
        lwz     %r3, S_SORT(%r13)
        lwz     %r4, S_INFO(%r13)
        lwzx    %r18, %r3, %r15
        info    %r18
        lwz     %r0, 8(%r4)
        cmpwi   %r0, 1
        bge     .Lreset_next
        cmpwi   %r18, 7
        bge     1f
        find_model %r18, 104
        lwz     %r3, 104(%r1)
        colour_place %r18
        lwz     %r0, S_BASECOL(%r13)
        stw     %r0, 4(%r3)
        b       .Lreset_next
1:
        info    %r18
        lwz     %r3, 0(%r4)
        lwz     %r0, S_BASECOL(%r13)
        stw     %r0, 140(%r3)
        info    %r18
        lwz     %r3, 4(%r4)
        lwz     %r0, S_BASECOL(%r13)
        stw     %r0, 140(%r3)
.Lreset_next:
        addi    %r15, %r15, 60
        addi    %r17, %r17, 1
.Lreset_test:
        lwz     %r0, S_COUNT(%r13)
        cmpw    %r17, %r0
        blt     .Lreset

        # cursor scaling
        lfs     %f1, CSCALE(%r2)
        lfs     %f0, S_CURX(%r13)
        fmuls   %f0, %f0, %f1
        stfs    %f0, S_CURX(%r13)
        lfs     %f0, S_CURY(%r13)
        fmuls   %f0, %f0, %f1
        stfs    %f0, S_CURY(%r13)
        lwz     %r3, S_CAMERA(%r13)
        bl      TUL_CObjGetFov
        lfd     %f0, FOVF(%r2)
        fmul    %f1, %f0, %f1
        frsp    %f1, %f1
        bl      tanf
        lfd     %f0, VSCALE(%r2)
        fmul    %f0, %f0, %f1
        frsp    %f2, %f0
        lfs     %f0, S_CURX(%r13)
        fmuls   %f0, %f0, %f2
        stfs    %f0, S_CURX(%r13)
        lfs     %f0, S_CURY(%r13)
        fmuls   %f0, %f0, %f2
        stfs    %f0, S_CURY(%r13)
        lwz     %r0, S_COUNTER(%r13)
        cmpwi   %r0, 4741
        bge     .Lbuttons

        # hit test
        li      %r17, 0
        lfs     %f31, VPLANE(%r2)
        lfd     %f29, UBIAS(%r2)
        li      %r15, 0
        lfs     %f30, HALFW(%r2)
        lis     %r19, 0x4330
        b       .Lhit_test
.Lhit_record:
        lwz     %r3, S_SORT(%r13)
        add     %r3, %r3, %r15
        lfs     %f0, 52(%r3)
        fcmpu   %cr0, %f0, %f31
        bge     .Lhit_skip
        lwz     %r20, 0(%r3)
        cmpwi   %r20, 183
        beq     .Lhit_skip
        cmpwi   %r20, 192
        bge     .Lhit_skip
        li      %r18, 0
        lwz     %r14, 4(%r3)
        bl      lbLang_IsSavedLanguageUS
        mulli   %r0, %r20, 20
        add     %r3, %r3, %r0
        add     %r3, %r31, %r3
        lbz     %r0, 17(%r3)
        li      %r22, 0
        lis     %r20, 0x803DD1E4@ha
        addi    %r20, %r20, 0x803DD1E4@l
        addi    %r21, %r1, 136
        stw     %r0, 204(%r1)
        stw     %r19, 200(%r1)
        lfd     %f0, 200(%r1)
        fsubs   %f0, %f0, %f29
        fmuls   %f0, %f30, %f0
        fneg    %f1, %f0
        stfs    %f1, 12(%r20)
        stfs    %f1, 0(%r20)
        stfs    %f0, 36(%r20)
        stfs    %f0, 24(%r20)
.Lcorner:
        lwz     %r3, S_SORT(%r13)
        add     %r3, %r3, %r15
        addi    %r3, %r3, 8
        mr      %r4, %r20
        addi    %r5, %r1, 168
        bl      PSMTXMultVec
        lfs     %f1, 176(%r1)
        fcmpu   %cr0, %f1, %f31
        cror    2, 1, 2
        bne     1f
        li      %r18, 1
        b       .Lcorners_done
1:
        lfs     %f0, 168(%r1)
        addi    %r22, %r22, 1
        addi    %r20, %r20, 12
        fneg    %f0, %f0
        fdivs   %f0, %f0, %f1
        stfs    %f0, 0(%r21)
        lfs     %f0, 172(%r1)
        lfs     %f1, 176(%r1)
        fneg    %f0, %f0
        fdivs   %f0, %f0, %f1
        stfs    %f0, 4(%r21)
        addi    %r21, %r21, 8
        cmpwi   %r22, 4
        blt     .Lcorner
.Lcorners_done:
        cmpwi   %r18, 0
        bne     .Lhit_skip
        lfs     %f6, S_CURX(%r13)
        lfs     %f7, 0(%r16)
        .irp    edge, 0, 1, 2, 3
        .set    A_OFF, 136 + 8 * \edge
        .set    B_OFF, 136 + 8 * ((\edge + 1) % 4)
        lfs     %f1, B_OFF + 4(%r1)
        lfs     %f2, A_OFF + 4(%r1)
        lfs     %f3, A_OFF(%r1)
        lfs     %f4, B_OFF(%r1)
        fsubs   %f0, %f1, %f2
        fsubs   %f5, %f6, %f3
        fmuls   %f0, %f0, %f5
        fsubs   %f5, %f7, %f2
        fsubs   %f8, %f4, %f3
        fmuls   %f5, %f5, %f8
        fcmpu   %cr0, %f0, %f5
        cror    2, 1, 2
        bne     .Lhit_skip
        .endr
        # hit
        lwz     %r3, S_SORT(%r13)
        mulli   %r0, %r17, 60
        lwzx    %r15, %r3, %r0
        mr      %r30, %r15
        info    %r15
        lwz     %r0, 8(%r4)
        cmpwi   %r0, 1
        bge     .Lbuttons
        cmpwi   %r15, 7
        bge     1f
        find_model %r15, 100
        lwz     %r3, 100(%r1)
        colour_place %r15
        lwz     %r0, S_HOVERCOL(%r13)
        stw     %r0, 4(%r3)
        b       2f
1:
        info    %r15
        lwz     %r3, 0(%r4)
        lwz     %r0, S_HOVERCOL(%r13)
        stw     %r0, 140(%r3)
        info    %r15
        lwz     %r3, 4(%r4)
        lwz     %r0, S_HOVERCOL(%r13)
        stw     %r0, 140(%r3)
2:
        mulli   %r5, %r15, 12
        li      %r4, 180
        lwz     %r3, S_INFO(%r13)
        add     %r3, %r3, %r5
        lwz     %r3, 0(%r3)
        stb     %r4, 140(%r3)
        lwz     %r3, S_INFO(%r13)
        add     %r3, %r3, %r5
        lwz     %r3, 4(%r3)
        stb     %r4, 140(%r3)
        b       .Lbuttons
.Lhit_skip:
        addi    %r15, %r15, 60
        addi    %r17, %r17, 1
.Lhit_test:
        lwz     %r0, S_COUNT(%r13)
        cmpw    %r17, %r0
        blt     .Lhit_record

        # buttons
.Lbuttons:
        li      %r15, 0
        bl      gm_801BF010
        lis     %r16, 0x804C20C4@ha
        addi    %r16, %r16, 0x804C20C4@l
        mulli   %r0, %r3, 68
        lwzx    %r0, %r16, %r0
        andi.   %r0, %r0, 0x100
        beq     1f
        li      %r15, 256
        b       .Lbutton_found
1:
        button  0x200, 512, .Lbutton_found
        button  0x1000, 4096, .Lbutton_found
        button  0x10, 16, .Lbutton_found
.Lbutton_found:
        cmpwi   %r15, 0
        beq     .Ladvance
        lwz     %r0, S_PAUSED(%r13)
        cmpwi   %r0, 0
        bne     1f
        cmpwi   %r15, 256
        bne     1f
        lwz     %r0, S_COOL(%r13)
        cmpwi   %r0, 0
        bne     1f
        find    %r28, 184, 5
        lwz     %r3, 184(%r1)
        lfs     %f1, ZERO(%r2)
        bl      TUL_JObjReqAnim
        lis     %r3, 500013@ha
        addi    %r3, %r3, 500013@l
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
1:
        cmpwi   %r30, -1
        beq     .Ladvance
        cmpwi   %r15, 512
        beq     2f
        lwz     %r0, S_PAUSED(%r13)
        cmpwi   %r0, 0
        bne     .Ladvance
        cmpwi   %r15, 256
        bne     .Ladvance
2:
        find    %r28, 184, 8
        lwz     %r3, 184(%r1)
        lfs     %f1, ZERO(%r2)
        bl      TUL_JObjReqAnimAll
        lis     %r3, 500010@ha
        addi    %r3, %r3, 500010@l
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        mulli   %r17, %r30, 20
        add     %r3, %r31, %r17
        lwz     %r12, 4(%r3)
        li      %r24, 0
        cmplwi  %r12, 0
        beq     3f
        lha     %r3, 8(%r3)
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        nop_to  0x801ABAC4
        blrl
        cmpwi   %r3, 0
        bne     3f
        li      %r24, 1
3:
        # the panel
        mulli   %r3, %r30, 15
        lfs     %f26, PANELX(%r2)
        lfs     %f27, ISTEP(%r2)
        lfd     %f28, SBIAS(%r2)
        addi    %r16, %r3, 7
        add     %r21, %r31, %r17
        lfs     %f31, INFOY(%r2)
        lfs     %f25, LINE1X(%r2)
        mr      %r23, %r25
        lfs     %f30, PSX(%r2)
        addi    %r18, %r3, 7
        lfs     %f29, PSY(%r2)
        addi    %r22, %r3, 11
        addi    %r19, %r3, 6
        addi    %r20, %r3, 5
        addi    %r17, %r3, 8
        li      %r29, 0
        lis     %r26, 0x4330
.Lline:
        lwz     %r3, 0(%r23)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
1:
        lbz     %r0, 0(%r21)
        stw     %r0, S_COLUMN(%r13)
        li      %r3, 0
        li      %r4, 0
        lfs     %f3, ZERO(%r2)
        lfs     %f4, ZERO(%r2)
        lfs     %f5, TDEPTH(%r2)
        cmpwi   %r29, 0
        bne     2f
        lfs     %f2, NAMEY(%r2)
        lwz     %r0, S_COLUMN(%r13)
        slwi    %r0, %r0, 2
        add     %r5, %r31, %r0
        lfs     %f0, 3960(%r5)
        fadds   %f1, %f26, %f0
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0(%r25)
        b       4f
2:
        cmpwi   %r29, 1
        bne     3f
        lfs     %f7, ZERO(%r2)
        cmpwi   %r30, 172
        bne     21f
        lfs     %f7, SH172(%r2)
21:
        lfs     %f8, ZERO(%r2)
        cmpwi   %r30, 175
        bne     22f
        lfs     %f8, SH175(%r2)
22:
        lfs     %f2, NAMEY(%r2)
        lwz     %r0, S_COLUMN(%r13)
        slwi    %r0, %r0, 2
        add     %r5, %r31, %r0
        lfs     %f0, 3960(%r5)
        fadds   %f0, %f25, %f0
        fadds   %f0, %f0, %f7
        fadds   %f1, %f8, %f0
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 4(%r25)
        b       4f
3:
        xoris   %r0, %r29, 0x8000
        stw     %r0, 204(%r1)
        stw     %r26, 200(%r1)
        lfd     %f0, 200(%r1)
        fsubs   %f0, %f0, %f28
        lwz     %r0, S_COLUMN(%r13)
        slwi    %r0, %r0, 2
        add     %r5, %r31, %r0
        lfs     %f1, 3960(%r5)
        fadds   %f1, %f26, %f1
        fmadds  %f2, %f27, %f0, %f31
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0(%r23)
4:
        lwz     %r3, 0(%r23)
        li      %r0, 1
        stb     %r0, 73(%r3)
        lwz     %r3, 0(%r23)
        stfs    %f30, 36(%r3)
        stfs    %f29, 40(%r3)
        cmpwi   %r29, 0
        bne     50f
        cmpwi   %r24, 0
        beq     41f
        lbz     %r0, 16(%r21)
        cmplwi  %r0, 0
        bne     .Lline_next
41:
        li      %r0, 195
        lwz     %r3, 0(%r25)
        stb     %r0, 48(%r3)
        lwz     %r3, 0(%r25)
        stb     %r0, 49(%r3)
        lwz     %r3, 0(%r25)
        stb     %r0, 50(%r3)
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     42f
        lwz     %r3, 0(%r25)
        mr      %r4, %r20
        bl      TUL_SisLib_803A6368
        b       .Lline_next
42:
        lwz     %r3, 0(%r25)
        mr      %r4, %r19
        bl      TUL_SisLib_803A6368
        b       .Lline_next
50:
        cmpwi   %r29, 1
        bne     60f
        cmpwi   %r24, 0
        beq     51f
        lbz     %r0, 16(%r21)
        cmplwi  %r0, 0
        bne     .Lline_next
51:
        li      %r0, 232
        lwz     %r3, 4(%r25)
        stb     %r0, 48(%r3)
        li      %r0, 55
        lwz     %r3, 4(%r25)
        stb     %r0, 49(%r3)
        li      %r0, 224
        lwz     %r3, 4(%r25)
        stb     %r0, 50(%r3)
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     52f
        lwz     %r3, 4(%r25)
        mr      %r4, %r18
        bl      TUL_SisLib_803A6368
        b       .Lline_next
52:
        lwz     %r3, 4(%r25)
        mr      %r4, %r17
        bl      TUL_SisLib_803A6368
        b       .Lline_next
60:
        li      %r0, 255
        lwz     %r3, 0(%r23)
        stb     %r0, 48(%r3)
        li      %r0, 180
        lwz     %r3, 0(%r23)
        stb     %r0, 49(%r3)
        li      %r0, 0
        lwz     %r3, 0(%r23)
        stb     %r0, 50(%r3)
        cmpwi   %r30, 75
        bne     61f
        cmpwi   %r29, 2
        bne     61f
        li      %r3, 22
        bl      gm_IsCKindUnlocked
        slwi    %r27, %r3, 1
        li      %r3, 7
        bl      gm_IsCKindUnlocked
        add     %r4, %r27, %r3
        addi    %r4, %r4, 3052
        lwz     %r3, 0(%r23)
        bl      TUL_SisLib_803A6368
        b       .Lline_next
61:
        cmpwi   %r29, 2
        bne     62f
        cmpwi   %r24, 1
        bne     62f
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        lwz     %r4, 12(%r21)
        beq     63f
        addi    %r4, %r4, 2
        lwz     %r3, 0(%r23)
        bl      TUL_SisLib_803A6368
        b       .Lline_next
63:
        addi    %r4, %r4, 3
        lwz     %r3, 0(%r23)
        bl      TUL_SisLib_803A6368
        b       .Lline_next
62:
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     64f
        mr      %r4, %r16
        lwz     %r3, 0(%r23)
        bl      TUL_SisLib_803A6368
        b       .Lline_next
64:
        mr      %r4, %r22
        lwz     %r3, 0(%r23)
        bl      TUL_SisLib_803A6368
.Lline_next:
        addi    %r29, %r29, 1
        addi    %r16, %r16, 1
        addi    %r22, %r22, 1
        addi    %r23, %r23, 4
        cmpwi   %r29, 6
        blt     .Lline
        cmpwi   %r15, 256
        bne     .Ladvance
        lwz     %r0, S_COOL(%r13)
        cmpwi   %r0, 0
        bne     .Ladvance
        # hit burst and count
        li      %r3, 0
        li      %r4, 0
        li      %r5, 39
        bl      tul_8039F05C
        lwz     %r4, 84(%r3)
        cmplwi  %r4, 0
        bne     1f
        li      %r4, 1
        bl      psAddGeneratorAppSRT_begin
        mr      %r4, %r3
1:
        mulli   %r5, %r30, 12
        lfs     %f0, 80(%r14)
        stfs    %f0, 8(%r4)
        lfs     %f0, 96(%r14)
        stfs    %f0, 12(%r4)
        lfs     %f0, 112(%r14)
        stfs    %f0, 16(%r4)
        lfs     %f1, BURST(%r2)
        lfs     %f0, 44(%r14)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 36(%r4)
        lfs     %f0, 48(%r14)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 40(%r4)
        lfs     %f0, 52(%r14)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 44(%r4)
        lwz     %r3, S_INFO(%r13)
        add     %r3, %r3, %r5
        lwz     %r6, 8(%r3)
        addi    %r6, %r6, 1
        stw     %r6, 8(%r3)
        lwz     %r3, S_INFO(%r13)
        add     %r3, %r3, %r5
        lwz     %r0, 8(%r3)
        cmpwi   %r0, 1
        blt     3f
        cmpwi   %r30, 7
        bge     2f
        find_model %r30, 56
        lwz     %r3, 56(%r1)
        colour_place %r30
        lwz     %r0, S_HITCOL(%r13)
        stw     %r0, 4(%r3)
        b       3f
2:
        info    %r30
        lwz     %r3, 0(%r4)
        lwz     %r0, S_HITCOL(%r13)
        stw     %r0, 140(%r3)
        info    %r30
        lwz     %r3, 4(%r4)
        lwz     %r0, S_HITCOL(%r13)
        stw     %r0, 140(%r3)
3:
        lfs     %f1, BFACT(%r2)
        lfs     %f2, S_TARGET(%r13)
        lfs     %f3, BOOST(%r2)
        fmadds  %f0, %f1, %f2, %f3
        stfs    %f0, S_TARGET(%r13)

        # meter, joints, counter and finish
.Ladvance:
        lfs     %f0, S_TARGET(%r13)
        lfs     %f1, DECAY(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, S_TARGET(%r13)
        lfs     %f0, S_TARGET(%r13)
        lfs     %f1, ZERO(%r2)
        fcmpu   %cr0, %f0, %f1
        bge     1f
        stfs    %f1, S_TARGET(%r13)
1:
        lfs     %f0, RISE(%r2)
        lfs     %f1, S_METER(%r13)
        fadds   %f1, %f0, %f1
        lfs     %f0, S_TARGET(%r13)
        fcmpu   %cr0, %f1, %f0
        bge     2f
        stfs    %f1, S_METER(%r13)
        b       3f
2:
        stfs    %f0, S_METER(%r13)
3:
        find    %r28, 184, 24
        lwz     %r14, 184(%r1)
        lfs     %f0, S_METER(%r13)
        fneg    %f0, %f0
        lfd     %f1, NEEDLE(%r2)
        fsub    %f0, %f0, %f1
        frsp    %f25, %f0
        cmplwi  %r14, 0
        bne     4f
        stop    0x804D42D0, 681, 0x804D42D8
4:
        lwz     %r0, 0x14(%r14)
        andis.  %r0, %r0, 0x0002
        beq     5f
        stop    0x804D42D0, 682, 0x803DD214
5:
        stfs    %f25, 0x24(%r14)
        lwz     %r0, 0x14(%r14)
        andis.  %r0, %r0, 0x0200
        bne     7f
        cmplwi  %r14, 0
        bne     6f
        stop    0x804D42D0, 564, 0x804D42D8
6:
        lwz     %r0, 0x14(%r14)
        andis.  %r3, %r0, 0x0080
        bne     8f
        andi.   %r3, %r0, 0x40
        bne     7f
8:
        mr      %r3, %r14
        bl      TUL_JObjSetMtxDirtySub
7:
        find    %r28, 184, 5
        lwz     %r3, 184(%r1)
        bl      TUL_JObjAnimAll
        mr      %r3, %r28
        addi    %r4, %r1, 188
        li      %r5, 28
        li      %r6, 26
        li      %r7, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r0, S_PAUSED(%r13)
        cmpwi   %r0, 0
        bne     .Lmarker
        li      %r14, 0
        b       10f
9:
        find    %r28, 184, 2
        lwz     %r3, 184(%r1)
        bl      TUL_JObjAnimAll
        find    %r28, 184, 20
        lwz     %r3, 184(%r1)
        bl      TUL_JObjAnimAll
        addi    %r14, %r14, 1
10:
        lwz     %r0, S_SPEED(%r13)
        cmpw    %r14, %r0
        blt     9b
        lwz     %r3, S_COUNTER(%r13)
        add     %r3, %r3, %r0
        stw     %r3, S_COUNTER(%r13)
        cmpwi   %r3, 4741
        blt     .Lfade
        lwz     %r0, S_RESULT(%r13)
        cmplwi  %r0, 0
        bne     .Lfade
        lwz     %r0, RESCOL(%r2)
        stw     %r0, 128(%r1)
        li      %r17, 0
        li      %r14, 0
        lis     %r16, 0x80480D58@ha
        addi    %r16, %r16, 0x80480D58@l
        li      %r18, 0
11:
        lwz     %r3, 0(%r16)
        bl      TUL_SisLib_803A5CC4
        addi    %r17, %r17, 1
        stw     %r14, 0(%r16)
        addi    %r16, %r16, 4
        cmpwi   %r17, 6
        blt     11b
        li      %r14, 0
        li      %r0, 0
        stw     %r0, S_COLUMN(%r13)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A6754
        stw     %r3, S_RESULT(%r13)
        mr      %r27, %r3
        li      %r0, 1
        stb     %r0, 73(%r3)
        lfs     %f0, RX(%r2)
        stfs    %f0, 0(%r3)
        lfs     %f0, RY(%r2)
        stfs    %f0, 4(%r3)
        lfs     %f0, RZ(%r2)
        stfs    %f0, 8(%r3)
        lwz     %r3, S_INFO(%r13)
        li      %r0, 22
        mtctr   %r0
12:
        .irp    rec, 0, 1, 2, 3, 4, 5, 6, 7, 8
        lwz     %r0, 8 + 12 * \rec(%r3)
        cmpwi   %r0, 1
        blt     .Lcount\rec
        addi    %r18, %r18, 1
.Lcount\rec:
        .if     \rec >= 2
        addi    %r14, %r14, 1
        .endif
        .endr
        addi    %r14, %r14, 1
        addi    %r3, %r3, 108
        bdnz    12b
        mr      %r3, %r27
        lis     %r4, 0x803DD23C@ha
        addi    %r4, %r4, 0x803DD23C@l
        mr      %r5, %r18
        lfs     %f1, ZERO(%r2)
        fmr     %f2, %f1
        crset   6
        bl      TUL_SisLib_803A6B98
        lwz     %r0, 128(%r1)
        stw     %r0, 124(%r1)
        mr      %r4, %r3
        mr      %r3, %r27
        addi    %r5, %r1, 124
        bl      TUL_SisLib_803A74F0
        lwz     %r3, 188(%r1)
        lwz     %r14, 16(%r3)
        lfs     %f0, DROP(%r2)
        setter  %r14, 0x3C, 947, %f0
        lwz     %r3, 192(%r1)
        lwz     %r14, 16(%r3)
        lfs     %f0, DROP(%r2)
        setter  %r14, 0x3C, 947, %f0
        li      %r0, 1
        stw     %r0, S_SPEED(%r13)
.Lfade:
        lwz     %r0, S_COUNTER(%r13)
        cmpwi   %r0, 4821
        blt     13f
        bl      lbAudioAx_80028B6C
13:
        lwz     %r0, S_COUNTER(%r13)
        cmpwi   %r0, 4881
        bne     .Lmarker
        lwz     %r0, S_FAST(%r13)
        cmpwi   %r0, 0
        lis     %r3, 0x804D42B8@ha
        addi    %r3, %r3, 0x804D42B8@l
        beq     14f
        addi    %r3, %r3, 4
14:
        lis     %r4, 0x804D42C0@ha
        addi    %r4, %r4, 0x804D42C0@l
        li      %r5, 60
        bl      lbBgFlash_800206D4
        bl      lbAudioAx_80023694
.Lmarker:
        lwz     %r0, S_COLUMN(%r13)
        slwi    %r0, %r0, 2
        lis     %r3, 0x803DCF50@ha
        addi    %r3, %r3, 0x803DCF50@l
        lfsx    %f25, %r3, %r0
        slot_setter 188, 0x38, 932, %f25

        # speed, particles, cool-down, pause and cues
        cmpwi   %r15, 4096
        bne     20f
        lwz     %r0, S_SPEED(%r13)
        cmpwi   %r0, 1
        bne     15f
        lwz     %r0, S_COUNTER(%r13)
        cmpwi   %r0, 4741
        bge     16f
        li      %r0, 6
        stw     %r0, S_SPEED(%r13)
        lis     %r3, 0x804D42BC@ha
        addi    %r3, %r3, 0x804D42BC@l
        mr      %r4, %r3
        li      %r5, 1
        bl      lbBgFlash_800206D4
        li      %r0, 1
        stw     %r0, S_FAST(%r13)
        b       20f
15:
        lwz     %r0, S_COUNTER(%r13)
        cmpwi   %r0, 4741
        bge     16f
        li      %r0, 1
        stw     %r0, S_SPEED(%r13)
        lis     %r3, 0x804D42B8@ha
        addi    %r3, %r3, 0x804D42B8@l
        mr      %r4, %r3
        li      %r5, 1
        bl      lbBgFlash_800206D4
        li      %r0, 0
        stw     %r0, S_FAST(%r13)
        b       20f
16:
        li      %r0, 1
        stw     %r0, S_SPEED(%r13)
20:
        li      %r14, 1
        b       22f
21:
        li      %r3, 0
        bl      efLib_particles_proc_main
        addi    %r14, %r14, 1
22:
        lwz     %r0, S_SPEED(%r13)
        cmpw    %r14, %r0
        blt     21b
        lwz     %r3, S_COOL(%r13)
        cmpwi   %r3, 0
        beq     23f
        subi    %r3, %r3, 1
        stw     %r3, S_COOL(%r13)
23:
        lwz     %r0, S_PAUSED(%r13)
        cmpwi   %r0, 0
        bne     25f
        cmpwi   %r15, 512
        bne     25f
        lwz     %r3, S_COUNTER(%r13)
        cmpwi   %r3, 4741
        bge     25f
        li      %r3, 1
        stw     %r3, S_PAUSED(%r13)
        li      %r3, 8
        li      %r4, 11
        bl      TUL_GObjObject_80390A3C
        mr.     %r14, %r3
        bne     24f
        stop    0x803DD128, 298, 0x804D42E0
24:
        mr      %r3, %r14
        bl      TUL_GObj_80390C5C
        b       27f
25:
        cmpwi   %r0, 1
        bne     27f
        cmpwi   %r15, 0
        beq     27f
        cmpwi   %r15, 512
        bne     26f
        cmpwi   %r30, -1
        bne     27f
26:
        li      %r3, 0
        stw     %r3, S_PAUSED(%r13)
        li      %r3, 8
        li      %r4, 11
        bl      TUL_GObjObject_80390A3C
        mr.     %r14, %r3
        bne     1f
        stop    0x803DD128, 310, 0x804D42E0
1:
        mr      %r3, %r14
        bl      TUL_GObj_80390C84
        li      %r0, 60
        stw     %r0, S_COOL(%r13)
27:
        lwz     %r3, S_CUE(%r13)
        lis     %r4, 0x803DCF60@ha
        addi    %r4, %r4, 0x803DCF60@l
        slwi    %r0, %r3, 3
        add     %r4, %r4, %r0
        lwz     %r0, S_COUNTER(%r13)
        lwz     %r5, 0(%r4)
        cmpw    %r0, %r5
        blt     28f
        lwz     %r3, 4(%r4)
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lwz     %r3, S_CUE(%r13)
        addi    %r3, %r3, 1
        stw     %r3, S_CUE(%r13)
28:
        lmw     %r14, 208(%r1)
        lwz     %r0, 340(%r1)
        lfd     %f31, 328(%r1)
        lfd     %f30, 320(%r1)
        lfd     %f29, 312(%r1)
        lfd     %f28, 304(%r1)
        lfd     %f27, 296(%r1)
        lfd     %f26, 288(%r1)
        lfd     %f25, 280(%r1)
        mtlr    %r0
        addi    %r1, %r1, 336
        blr
        pad_to  0x801AC67C
