# The data deletion screen's first question, at its guest address, written
# from its steps: the answers switched, the window closed on back or no,
# options 0, 2, 3 and 4 erased inline with their panels' deleted look,
# option 1 through its function, and the second question for option 5.
        .globl  fn_8024F318
        .text
        .set    BASE, 0x8024F318
        .include "sub24d_guest.inc"

        .set    ONE, -512
        .set    SCALE, -508
        .set    WIDTH, -504
        .set    HEIGHT, -500

        .macro  remove
        lwz     %r3, 0x7838(%r30)
        bl      TUL_GObjProc_RemoveProc
        .endm

        # the input proc \hi:\lo on the GObj in r31, its run phase stamped
        .macro  switch_to hi, lo
        mr      %r3, %r31
        lis     %r4, \hi
        addi    %r4, %r4, \lo
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lbz     %r0, 0x0D(%r3)
        lbz     %r4, 0x783F(%r30)
        rlwimi  %r0, %r4, 4, 26, 27
        stb     %r0, 0x0D(%r3)
        .endm

        .macro  sound n
        li      %r3, \n
        bl      lbAudioAx_80024030
        .endm

        .macro  effect id
        li      %r3, \id
        li      %r4, 0x7F
        li      %r5, 0x40
        bl      lbAudioAx_800237A8
        .endm

        # option \option's panel in its deleted look through the word at \slot
        .macro  deleted_look option, slot
        lis     %r6, 0x803F
        lwz     %r5, -0x0754 + 4 * \option(%r6)
        slwi    %r5, %r5, 2
        lwz     %r3, 0x6C68(%r30)
        lwz     %r3, 0x2C(%r3)
        add     %r3, %r3, %r5
        lwz     %r3, 0x10(%r3)
        bl      mn_80231634
        addi    %r4, %r1, \slot
        li      %r5, 1
        li      %r6, -1
        bl      lb_80011E24
        lwz     %r3, \slot(%r1)
        bl      mn_8022F298
        fmr     %f31, %f1
        lfs     %f1, ONE(%r2)
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, \slot(%r1)
        li      %r4, 0xFF
        li      %r5, 0x80
        bl      mn_8022F3D8
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjAnimAll
        fmr     %f1, %f31
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, \slot(%r1)
        li      %r4, 0xFF
        li      %r5, 0x480
        bl      mn_8022F3D8
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjAnimAll
        li      %r0, 1
        stb     %r0, 3 + \option(%r29)
        .endm

start:
fn_8024F318:
        enter   176
        stmw    %r28, 160(%r1)
        stfd    %f31, 152(%r1)
        mr      %r31, %r3
        lis     %r30, 0x804D
        lwz     %r3, 0x6C68(%r30)
        lwz     %r29, 0x2C(%r3)
        li      %r3, 4
        bl      mn_80229624
        mr      %r28, %r3
        lis     %r4, 0x804A
        li      %r0, 0
        stw     %r0, 0x04F8(%r4)
        stw     %r28, 0x04FC(%r4)
        andi.   %r0, %r28, 0x10
        beq     50f
        li      %r0, 5
        sth     %r0, 0x6BC8(%r30)
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 5
        bne     20f
        remove
        lbz     %r0, 2(%r29)
        cmplwi  %r0, 0
        beq     10f
        li      %r0, 2
        stb     %r0, 1(%r29)
        li      %r0, 0
        stb     %r0, 2(%r29)
        switch_to 0x8025, -0x0E2C       # fn_8024F1D4
        lwz     %r3, 0x6C6C(%r30)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
1:      lis     %r3, 0x803F
        lfs     %f1, -0x072C(%r3)       # 0x803EF8D4
        lfs     %f2, -0x0728(%r3)
        lfs     %f3, -0x0724(%r3)
        lfs     %f4, WIDTH(%r2)
        lfs     %f5, HEIGHT(%r2)
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x6C6C(%r30)
        lfs     %f0, SCALE(%r2)
        stfs    %f0, 0x24(%r3)
        stfs    %f0, 0x28(%r3)
        li      %r0, 1
        stb     %r0, 0x4A(%r3)
        li      %r4, 0x13F
        bl      TUL_SisLib_803A6368
        li      %r0, 10
        sth     %r0, 0x6BC8(%r30)
        effect  0xBD
        b       99f
10:     sound   0
        li      %r0, 0
        stb     %r0, 1(%r29)
        stb     %r0, 2(%r29)
        switch_to 0x8025, -0x07C0       # fn_8024F840
        b       99f
20:     lbz     %r0, 2(%r29)
        cmplwi  %r0, 0
        beq     30f
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 1
        beq     21f
        cmplwi  %r0, 2
        beq     22f
        cmplwi  %r0, 3
        beq     23f
        cmplwi  %r0, 4
        beq     24f
        cmplwi  %r0, 0
        bne     29f
        deleted_look 0, 0x68
        bl      gm_8016505C
        bl      gmMainLib_8015F464
        bl      gm_801729EC
        bl      lbCardGame_SaveChanges
        bl      gmMainLib_8015DB80
        b       29f
21:     bl      mnDataDel_8024E940
        b       29f
22:     deleted_look 2, 0x60
        bl      gmMainLib_8015EEC8
        bl      gm_801729EC
        bl      lbCardGame_SaveChanges
        b       29f
23:     deleted_look 3, 0x58
        bl      gmMainLib_8015F150
        bl      gmMainLib_8015F260
        bl      gm_801729EC
        bl      lbCardGame_SaveChanges
        b       29f
24:     deleted_look 4, 0x50
        bl      Toy_80311960
        bl      gmMainLib_8015F4BC
        bl      gm_80174238
        bl      gm_801729EC
        bl      lbCardGame_SaveChanges
29:     effect  0xBE
        b       31f
30:     sound   0
31:     li      %r0, 0
        stb     %r0, 1(%r29)
        remove
        switch_to 0x8025, -0x07C0
        b       99f
50:     andi.   %r0, %r28, 0x20
        beq     60f
        sound   0
        li      %r0, 5
        sth     %r0, 0x6BC8(%r30)
        li      %r0, 0
        stb     %r0, 1(%r29)
        remove
        switch_to 0x8025, -0x07C0
        b       99f
60:     andi.   %r0, %r28, 0x0C
        beq     99f
        sound   2
        lbz     %r0, 2(%r29)
        cntlzw  %r0, %r0
        srwi    %r0, %r0, 5
        stb     %r0, 2(%r29)
99:     lfd     %f31, 152(%r1)
        lmw     %r28, 160(%r1)
        leave   176
        pad_to  0x8024F840
