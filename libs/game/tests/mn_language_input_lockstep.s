# The language options' input proc as guest code at its guest address,
# written from its steps: the lock, the input word, back, a confirmed new
# language (saved, card, sound data, scene end, menu light, then menu and
# cursor 4), and once ready the left and right toggles, each its own copy of
# the joint steps through its own stack slot. r4 to r6 are left alone where a
# call does not take them.

        .set    MN_GOBJ, 0x804D6C50
        .set    LOCK, 0x804D6BC8
        .set    STATE, 0x804A04F0
        .set    FRAMES, 0x804D5018

        .globl  mnLanguage_8024BFE0

        .macro  toggle slot
        li      %r3, 2
        bl      lbAudioAx_80024030
        lbz     %r0, 0(%r31)
        cmplwi  %r0, 0
        li      %r0, 0
        bne     .Lset\@
        li      %r0, 1
.Lset\@:
        stb     %r0, 0(%r31)
        lis     %r3, MN_GOBJ@ha
        lwz     %r3, MN_GOBJ@l(%r3)
        lwz     %r3, 0x28(%r3)
        addi    %r4, %r1, \slot
        li      %r5, 1
        li      %r6, -1
        bl      lb_80011E24
        lbz     %r0, 0(%r31)
        slwi    %r0, %r0, 2
        lis     %r3, FRAMES@ha
        addi    %r3, %r3, FRAMES@l
        lfsx    %f1, %r3, %r0
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, \slot(%r1)
        li      %r4, 255
        li      %r5, 32
        bl      mn_8022F3D8
        lwz     %r3, \slot(%r1)
        bl      TUL_JObjAnimAll
        .endm

mnLanguage_8024BFE0:
        stwu    %r1, -72(%r1)
        mflr    %r0
        stw     %r0, 76(%r1)
        stmw    %r29, 60(%r1)
        lis     %r3, MN_GOBJ@ha
        lwz     %r3, MN_GOBJ@l(%r3)
        lwz     %r31, 0x2C(%r3)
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
        li      %r3, 0
        bl      lbAudioAx_80024030
        li      %r0, 0
        stb     %r0, 0x11(%r29)
        li      %r3, 4
        li      %r4, 4
        li      %r5, 3
        bl      mn_80229894
        b       9f
2:      rlwinm. %r0, %r30, 0, 22, 22            # confirm
        beq     4f
        lis     %r3, MN_GOBJ@ha
        lwz     %r3, MN_GOBJ@l(%r3)
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 1(%r3)
        lbz     %r3, 0(%r3)
        cmplw   %r0, %r3
        beq     9f
        bl      lbLang_SetSavedLanguage
        bl      lbCardGame_SaveChanges
        li      %r3, 173
        bl      lbAudioAx_80027AB0
        li      %r3, 1
        bl      mn_80229860
        li      %r3, 1
        li      %r4, 9
        bl      mn_8022F1A8
        li      %r0, 4
        stb     %r0, 0(%r29)
        sth     %r0, 2(%r29)
        b       9f
4:      lbz     %r0, 2(%r31)
        cmplwi  %r0, 0
        beq     9f
        rlwinm. %r0, %r30, 0, 29, 29            # left
        beq     5f
        toggle  44
        b       9f
5:      rlwinm. %r0, %r30, 0, 28, 28            # right
        beq     9f
        toggle  36
9:      lmw     %r29, 60(%r1)
        lwz     %r0, 76(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr
