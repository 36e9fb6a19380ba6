# The sound options' input proc as guest code at its guest address, written
# from its steps for the balance row: the lock, the input word, and left and
# right on the balance, each stepping by 5 within its limit and placing the
# slider (joint 3's and joint 4's translations copied to the frame, the
# single divide, subtract and fused step, the matrix mark by the flag rule,
# the step's first frame), then the volumes and the saved value. The other
# cases trap (the test does not reach them) ahead of their calls, which stand
# only for the order of the call sites. r4 to r6 are left alone where a call
# does not take them.

        .set    MODEL, 0x804D6C30
        .set    LOCK, 0x804D6BC8
        .set    STATE, 0x804A04F0
        .set    K, 0x80B58000           # 200.0 at +0, the bias double at +8

        .globl  mnSound_802492CC

# The option row's calls, only so that every call site stands in code order.
        .macro  option_sites
        trap
        bl      lbAudioAx_80024030
        bl      lb_80011E24
        bl      lb_80011E24
        bl      lb_80011E24
        bl      mn_8022F298
        bl      mn_8022F298
        bl      TUL_JObjReqAnimAll
        bl      TUL_JObjAnimAll
        bl      TUL_JObjReqAnimAll
        bl      mn_8022F3D8
        bl      TUL_JObjAnimAll
        bl      TUL_JObjReqAnimAll
        bl      mn_8022F3D8
        bl      TUL_JObjAnimAll
        bl      lbAudioAx_80024C08
        .endm

        .macro  find slot, index
        mr      %r3, %r28
        addi    %r4, %r1, \slot
        li      %r5, \index
        li      %r6, -1
        bl      lb_80011E24
        .endm

        .macro  copy_translation slot, vec, line
        lwz     %r3, \slot(%r1)
        cmplwi  %r3, 0
        bne     .Lhave\@
        lis     %r3, 0x804D5008@ha
        addi    %r3, %r3, 0x804D5008@l
        li      %r4, \line
        lis     %r5, 0x804D5010@ha
        addi    %r5, %r5, 0x804D5010@l
        bl      __assert
.Lhave\@:
        lwz     %r3, \slot(%r1)
        lwz     %r0, 0x38(%r3)
        stw     %r0, \vec(%r1)
        lwz     %r0, 0x3C(%r3)
        stw     %r0, \vec+4(%r1)
        lwz     %r0, 0x40(%r3)
        stw     %r0, \vec+8(%r1)
        .endm

        .macro  slider first, s6, s3, s4, v3, v4
        lis     %r3, MODEL@ha
        lwz     %r3, MODEL@l(%r3)
        lwz     %r28, 0x28(%r3)
        find    \s6, 6
        find    \s3, 3
        find    \s4, 4
        copy_translation \s3, \v3, 979
        copy_translation \s4, \v4, 979
        lbz     %r7, 3(%r31)
        extsb   %r7, %r7
        addi    %r7, %r7, 100
        xoris   %r7, %r7, 0x8000
        stw     %r7, 212(%r1)
        lis     %r0, 0x4330
        stw     %r0, 208(%r1)
        lfd     %f0, 208(%r1)
        lfd     %f1, 8(%r27)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0(%r27)
        fdivs   %f0, %f0, %f1
        lfs     %f2, \v4(%r1)
        lfs     %f1, \v3(%r1)
        fsubs   %f2, %f2, %f1
        fmadds  %f31, %f0, %f2, %f1
        lwz     %r3, \s6(%r1)
        cmplwi  %r3, 0
        bne     .Lslider\@
        lis     %r3, 0x804D5008@ha
        addi    %r3, %r3, 0x804D5008@l
        li      %r4, 932
        lis     %r5, 0x804D5010@ha
        addi    %r5, %r5, 0x804D5010@l
        bl      __assert
.Lslider\@:
        lwz     %r3, \s6(%r1)
        stfs    %f31, 0x38(%r3)
        cmplwi  %r3, 0
        beq     .Lclean\@
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 6, 6               # 0x02000000
        bne     .Lclean\@
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 8, 8               # 0x00800000
        bne     .Lmark\@
        lwz     %r0, 0x14(%r3)
        rlwinm. %r0, %r0, 0, 25, 25             # 0x40
        bne     .Lclean\@
.Lmark\@:
        bl      TUL_JObjSetMtxDirtySub
.Lclean\@:
        lwz     %r3, \s6(%r1)
        lis     %r7, \first@ha
        lfs     %f1, \first@l(%r7)
        bl      TUL_JObjReqAnimAll
        lbz     %r3, 3(%r31)
        extsb   %r3, %r3
        bl      gm_801602C0
        lbz     %r3, 3(%r31)
        extsb   %r3, %r3
        bl      gmMainLib_8015ED80
        .endm

mnSound_802492CC:
        stwu    %r1, -256(%r1)
        mflr    %r0
        stw     %r0, 260(%r1)
        stfd    %f31, 248(%r1)
        stmw    %r27, 228(%r1)
        lis     %r27, K@ha
        addi    %r27, %r27, K@l
        lis     %r29, LOCK@ha
        addi    %r29, %r29, LOCK@l
        lhz     %r3, 0(%r29)
        cmplwi  %r3, 0
        beq     1f
        addi    %r0, %r3, -1
        sth     %r0, 0(%r29)
        li      %r0, 0
        sth     %r0, 2(%r29)
        stw     %r0, 4(%r29)
        b       9f
1:      li      %r3, 4
        bl      mn_80229624
        mr      %r30, %r3
        lis     %r29, STATE@ha
        addi    %r29, %r29, STATE@l
        li      %r0, 0
        stw     %r0, 8(%r29)
        stw     %r30, 12(%r29)
        rlwinm. %r0, %r30, 0, 26, 26            # back
        beq     2f
        trap
        bl      lbAudioAx_80024030
        bl      gmMainLib_8015ED80
        bl      lbCardGame_SaveChanges
        bl      mn_80229894
2:      rlwinm. %r0, %r30, 0, 30, 31            # up or down
        beq     3f
        trap
        bl      lbAudioAx_80024030
        bl      TUL_SisLib_803A5CC4
        bl      TUL_SisLib_803A5ACC
        bl      TUL_SisLib_803A6368
3:      lis     %r3, MODEL@ha
        lwz     %r3, MODEL@l(%r3)
        lwz     %r31, 0x2C(%r3)
        rlwinm. %r0, %r30, 0, 29, 29            # left
        beq     5f
        lbz     %r0, 2(%r31)
        cmplwi  %r0, 0
        beq     4f
        lbz     %r0, 3(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, -99
        blt     9f
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r7, 3(%r31)
        addi    %r7, %r7, -5
        stb     %r7, 3(%r31)
        slider  0x803EEF14, 136, 140, 144, 148, 160
        b       9f
4:      option_sites
5:      rlwinm. %r0, %r30, 0, 28, 28            # right
        beq     9f
        lbz     %r0, 2(%r31)
        cmplwi  %r0, 0
        beq     6f
        lbz     %r0, 3(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 99
        bgt     9f
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r7, 3(%r31)
        addi    %r7, %r7, 5
        stb     %r7, 3(%r31)
        slider  0x803EEF20, 72, 76, 80, 84, 96
        b       9f
6:      option_sites
9:      lmw     %r27, 228(%r1)
        lfd     %f31, 248(%r1)
        lwz     %r0, 260(%r1)
        mtlr    %r0
        addi    %r1, %r1, 256
        blr
