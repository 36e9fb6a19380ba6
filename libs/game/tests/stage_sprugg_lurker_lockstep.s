# The sprugg stage's lurker: its per-frame cycle and the choice of its next
# slot, written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  grSprugg_801FEA00
        .globl  grSprugg_801FEE54
        .set    BASE, 0x801FEA00
        .set    PARAM, -0x4C98          # yakumono_param through r13

        # r3 = a sound id of the lurker's, 419xxx or 420xxx.
        .macro  sound low
        lis     %r3, 6
        ori     %r3, %r3, \low
        bl      Ground_801C53EC
        .endm

        # r0 = fctiwz of the platform's spin direction (map object 3).
        .macro  platform_turning
        li      %r3, 3
        bl      Ground_GetMapGObj
        lwz     %r9, 0x2C(%r3)
        lfs     %f0, 0xC8(%r9)
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        cmpwi   %r0, 0
        .endm

        .macro  anim_ended
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        .endm

grSprugg_801FEA00:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -160(%r1)
        stmw    %r28, 0x90(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 0
        beq     l_wait
        cmplwi  %r0, 1
        beq     l_appear
        cmplwi  %r0, 2
        beq     l_idle
        cmplwi  %r0, 3
        beq     l_attack
        cmplwi  %r0, 4
        beq     l_leave
        b       l_out

l_wait:
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 0
        ble     1f
        lwz     %r3, 0xD0(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0xD0(%r30)
        b       l_out
1:      platform_turning
        bne     l_out
        mr      %r3, %r31
        bl      grSprugg_801FEE54
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r3, 1
        bl      Ground_GetMapGObj
        lwz     %r3, 0x28(%r3)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        mr      %r3, %r31
        li      %r4, 3
        bl      grSprugg_801FF068
        sound   0x68A1
        sound   0x68A8
        li      %r0, 1
        stb     %r0, 0xC4(%r30)
        b       l_out

l_appear:
        anim_ended
        beq     l_out
        li      %r3, 3
        bl      TUL_Randi
        mr      %r4, %r3
        mr      %r3, %r31
        bl      grSprugg_801FF068
        li      %r0, 0
        stw     %r0, 0xD0(%r30)
        li      %r0, 2
        stb     %r0, 0xC4(%r30)
        b       l_out

l_idle:
        lbz     %r0, 0xC5(%r30)
        cmplwi  %r0, 2
        bne     20f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 55
        bne     20f
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, 6
        ori     %r5, %r5, 0x68A0
        bl      Ground_801C5440
        b       22f
20:     lbz     %r0, 0xC5(%r30)
        cmplwi  %r0, 1
        bne     21f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 45
        beq     23f
21:     lbz     %r0, 0xC5(%r30)
        cmplwi  %r0, 0
        bne     22f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 80
        bne     22f
23:     sound   0x68A0
22:     lbz     %r0, 0xC5(%r30)
        cmplwi  %r0, 2
        bne     24f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 161
        bne     25f
        mr      %r3, %r30
        li      %r4, 0
        bl      Ground_801C5544
        sound   0x68A4
        b       24f
25:     lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 246
        bne     24f
        sound   0x68A4
24:     anim_ended
        beq     26f
        lis     %r9, k_five@ha
        lfs     %f1, k_five@l(%r9)
        lfs     %f0, 0xCC(%r30)
        fadds   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r4, 0x14(%r1)
        mr      %r3, %r31
        bl      grSprugg_801FF068
        li      %r0, 0
        stw     %r0, 0xD0(%r30)
        li      %r0, 3
        stb     %r0, 0xC4(%r30)
26:     lwz     %r3, 0xD0(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xD0(%r30)
        b       l_out

l_attack:
        lbz     %r28, 0xC5(%r30)
        platform_turning
        bne     39f
        cmplwi  %r28, 5
        bne     35f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 147
        blt     39f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 169
        bgt     39f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 147
        bne     31f
        sound   0x68A3
31:     mr      %r3, %r31
        li      %r4, 1
        bl      grSprugg_801FF0E0
        cmpwi   %r3, 0
        beq     39f
        li      %r0, 1
        stb     %r0, 0xC9(%r30)
        lis     %r9, k_one@ha
        lfs     %f0, k_one@l(%r9)
        stfs    %f0, 0xCC(%r30)
        lwz     %r3, 0xD8(%r30)
        lfs     %f1, k_minus_one@l(%r9)
        bl      grSprugg_801FE6D8
        b       39f
35:     lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 123
        blt     39f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 138
        bgt     39f
        lwz     %r0, 0xD0(%r30)
        cmpwi   %r0, 123
        bne     36f
        sound   0x68A3
36:     mr      %r3, %r31
        li      %r4, 0
        bl      grSprugg_801FF0E0
        cmpwi   %r3, 0
        beq     39f
        li      %r0, 1
        stb     %r0, 0xC9(%r30)
        lis     %r9, k_one@ha
        lfs     %f0, k_one@l(%r9)
        stfs    %f0, 0xCC(%r30)
        lwz     %r3, 0xD4(%r30)
        lfs     %f1, k_one@l(%r9)
        bl      grSprugg_801FE6D8
39:     lwz     %r3, 0xD0(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xD0(%r30)
        anim_ended
        beq     l_out
        mr      %r3, %r31
        li      %r4, 4
        bl      grSprugg_801FF068
        sound   0x68A2
        sound   0x68A8
        li      %r0, 4
        stb     %r0, 0xC4(%r30)
        b       l_out

l_leave:
        anim_ended
        beq     l_out
        lwz     %r9, PARAM(%r13)
        lwz     %r3, 0x14(%r9)
        lwz     %r0, 0x18(%r9)
        add     %r0, %r3, %r0
        stw     %r0, 0xD0(%r30)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r3, 1
        bl      Ground_GetMapGObj
        lwz     %r3, 0x28(%r3)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        lwz     %r9, PARAM(%r13)
        lwz     %r3, 0x18(%r9)
        cmpwi   %r3, 0
        li      %r28, 0
        beq     41f
        bl      TUL_Randi
        mr      %r28, %r3
41:     lwz     %r9, PARAM(%r13)
        lwz     %r0, 0x14(%r9)
        add     %r0, %r28, %r0
        stw     %r0, 0xD0(%r30)
        li      %r0, 0
        stb     %r0, 0xC4(%r30)

l_out:
        lmw     %r28, 0x90(%r1)
        lwz     %r0, 0xA4(%r1)
        mtlr    %r0
        addi    %r1, %r1, 160
        blr

        # The X translation of the joint in \j set to f31, with the dirty rule.
        .macro  set_x j, done
        cmplwi  \j, 0
        bne     1f
        lis     %r3, lbl_804D4770@ha
        addi    %r3, %r3, lbl_804D4770@l
        li      %r4, 932
        lis     %r5, lbl_804D4778@ha
        addi    %r5, %r5, lbl_804D4778@l
        bl      __assert
1:      stfs    %f31, 0x38(\j)
        cmplwi  \j, 0
        beq     \done
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0200
        bne     \done
        lwz     %r0, 0x14(\j)
        andis.  %r0, %r0, 0x0080
        bne     2f
        lwz     %r0, 0x14(\j)
        andi.   %r0, %r0, 0x40
        bne     \done
2:      mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
        .endm

        # r9 = the address of the chosen slot's X (r28) in the block.
        .macro  slot_x
        lwz     %r9, PARAM(%r13)
        slwi    %r0, %r28, 2
        add     %r9, %r9, %r0
        .endm

        .org    0x801FEE54 - BASE
grSprugg_801FEE54:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r27, 0x2C(%r1)
        stfd    %f31, 0x20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lbz     %r0, 0xC9(%r30)
        cmplwi  %r0, 0
        beq     5f
4:      li      %r3, 6
        bl      TUL_Randi
        lbz     %r0, 0xC6(%r30)
        extsb   %r0, %r0
        cmpw    %r3, %r0
        beq     4b
        mr      %r28, %r3
        b       6f
5:      li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     7f
        lbz     %r0, 0xC7(%r30)
        extsb   %r28, %r0
        b       6f
7:      lbz     %r0, 0xC8(%r30)
        extsb   %r28, %r0
6:      li      %r0, 0
        stb     %r0, 0xC9(%r30)
        stb     %r28, 0xC6(%r30)
        slot_x
        lfs     %f31, 0x1C(%r9)
        set_x   %r29, 8f
8:      li      %r3, 1
        bl      Ground_GetMapGObj
        lwz     %r27, 0x28(%r3)
        slot_x
        lfs     %f31, 0x1C(%r9)
        set_x   %r27, 9f
9:      slot_x
        lfs     %f1, 0x1C(%r9)
        lis     %r10, k_zero@ha
        lfs     %f0, k_zero@l(%r10)
        fcmpu   %cr0, %f1, %f0
        bne     10f
        li      %r3, 2
        bl      TUL_Randi
        lis     %r10, k_zero@ha
        cmpwi   %r3, 0
        lfs     %f0, k_one@l(%r10)
        bne     11f
        lfs     %f0, k_zero@l(%r10)
11:     stfs    %f0, 0xCC(%r30)
        b       12f
10:     slot_x
        lfs     %f1, 0x1C(%r9)
        fcmpo   %cr0, %f1, %f0
        lfs     %f0, k_zero@l(%r10)
        blt     13f
        lfs     %f0, k_one@l(%r10)
13:     stfs    %f0, 0xCC(%r30)
12:     lfd     %f31, 0x20(%r1)
        lmw     %r27, 0x2C(%r1)
        lwz     %r0, 0x4C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

        # Constants, in the place of the animation setter (a stand-in here).
        .org    0x801FF068 - BASE
k_zero:
        .float  0.0
k_one:
        .float  1.0
k_minus_one:
        .float  -1.0
k_five:
        .float  5.0
