# The wenderly hazard's per-frame process as the guest has it, written from
# its steps (its epilogue's register restore at 0x80211BF8, the patch site),
# and the recording code that reports the hazard's push direction.
        .text
        .set    HALT, -0x4C04
        .set    PARAMS, -0x4C08
        .set    IDLE_ANIM, -0x6DD8
        .set    PUSH_ANIM, -0x6DD0
        .set    TURN_ANIM, -0x6DC8
        .set    ONE, 0x804DBA3C - 0x804DF9E0
        .set    ZERO, 0x804DBA50 - 0x804DF9E0
        .set    HALF, 0x804DBA54 - 0x804DF9E0
        .set    CALLBACKS, 0x803E6688

        # r3 = a random value between r3 and r4 (r26, r27 scratch)
        .macro  random
        mr      %r26, %r3
        mr      %r27, %r4
        cmpw    %r26, %r27
        beq     1f
        subf    %r3, %r26, %r27
        srawi   %r0, %r3, 31
        xor     %r3, %r3, %r0
        subf    %r3, %r0, %r3
        bl      TUL_Randi
        cmpw    %r26, %r27
        blt     2f
        mr      %r26, %r27
2:      add     %r26, %r26, %r3
1:      mr      %r3, %r26
        .endm
        # the animation of table \table (its +0xCC row, +0xD8 column)
        .macro  start_anim table
        lwz     %r0, 0xCC(%r31)
        lwz     %r3, 0xD8(%r31)
        slwi    %r0, %r0, 3
        slwi    %r3, %r3, 2
        add     %r0, %r0, %r3
        addi    %r3, %r13, \table
        lwzx    %r5, %r3, %r0
        mr      %r3, %r30
        lwz     %r4, 0x14(%r31)
        bl      grAnime_801C8138
        .endm
        .macro  mirror
        li      %r3, 1
        bl      Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0xC4(%r31)
        stw     %r0, 0xC4(%r3)
        lwz     %r0, 0xC8(%r31)
        stw     %r0, 0xC8(%r3)
        li      %r0, 0
        stw     %r0, 0xCC(%r3)
        lwz     %r0, 0xD8(%r31)
        stw     %r0, 0xD4(%r3)
        li      %r0, 1
        stw     %r0, 0xD0(%r3)
        .endm
        .macro  advance
        lwz     %r3, 0xC4(%r31)
        addi    %r3, %r3, 1
        cmpwi   %r3, 3
        blt     1f
        li      %r3, 0
1:      stw     %r3, 0xC4(%r31)
        slwi    %r0, %r3, 2
        addi    %r3, %r29, 0x150
        lwzx    %r0, %r3, %r0
        stw     %r0, 0xC8(%r31)
        li      %r0, 1
        stw     %r0, 0xD4(%r31)
        mirror
        .endm
        .macro  done
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        .endm
        # +0xCC = a random pause between the truncated bounds
        .macro  new_pause
        lwz     %r28, PARAMS(%r13)
        lfs     %f0, 0x2C(%r28)
        fctiwz  %f0, %f0
        stfd    %f0, 0xC0(%r1)
        lfs     %f1, 0x30(%r28)
        fctiwz  %f1, %f1
        stfd    %f1, 0xC8(%r1)
        lwz     %r3, 0xC4(%r1)
        lwz     %r4, 0xCC(%r1)
        random
        stw     %r3, 0xCC(%r31)
        .endm

        .globl  grOldWenderly_802113E0
grOldWenderly_802113E0:                 # 0x802113E0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x100(%r1)
        stmw    %r26, 0xE8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lis     %r29, CALLBACKS@ha
        addi    %r29, %r29, CALLBACKS@l
        lwz     %r0, HALT(%r13)
        cmpwi   %r0, 0
        bne     end
        lwz     %r3, 0xE0(%r31)
        addi    %r3, %r3, 1
        stw     %r3, 0xE0(%r31)
        li      %r0, 0
        stw     %r0, 0xDC(%r31)
        lwz     %r0, 0xC8(%r31)
        cmpwi   %r0, 0
        beq     idle
        cmpwi   %r0, 1
        beq     facing
        cmpwi   %r0, 2
        beq     push
        b       end

idle:   lwz     %r0, 0xD4(%r31)
        cmpwi   %r0, 0
        beq     3f
        li      %r0, 0
        stw     %r0, 0xD4(%r31)
        stw     %r0, 0xCC(%r31)
        lwz     %r28, PARAMS(%r13)
        lwz     %r3, 0x0C(%r28)
        lwz     %r4, 0x08(%r28)
        random
        stw     %r3, 0xD0(%r31)
        start_anim IDLE_ANIM
        mirror
        new_pause
3:      lwz     %r3, 0xD0(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0xD0(%r31)
        done
        beq     end
        lwz     %r0, 0xD0(%r31)
        cmpwi   %r0, 0
        ble     5f
        lwz     %r3, 0xCC(%r31)
        addi    %r3, %r3, -1
        stw     %r3, 0xCC(%r31)
        cmpwi   %r3, 0
        ble     4f
        mirror
        b       end
4:      li      %r0, 0
        stw     %r0, 0xCC(%r31)
        start_anim IDLE_ANIM
        new_pause
        mirror
        b       end
5:      advance
        b       end

facing: lwz     %r0, 0xD4(%r31)
        cmpwi   %r0, 0
        beq     8f
        li      %r0, 0
        stw     %r0, 0xCC(%r31)
        lwz     %r28, 0x28(%r30)
        cmplwi  %r28, 0
        bne     6f
        lis     %r3, 0x804D48C0@ha
        addi    %r3, %r3, 0x804D48C0@l
        li      %r4, 979
        lis     %r5, 0x804D48B8@ha
        addi    %r5, %r5, 0x804D48B8@l
        bl      __assert
6:      lwz     %r3, 0x38(%r28)
        lwz     %r0, 0x3C(%r28)
        stw     %r3, 0xAC(%r1)
        stw     %r0, 0xB0(%r1)
        lwz     %r0, 0x40(%r28)
        stw     %r0, 0xB4(%r1)
        addi    %r3, %r1, 0xAC
        li      %r4, 0
        bl      ftLib_GetOpponentsDir
        lfs     %f0, ONE(%r2)
        li      %r28, 0
        fcmpu   %cr0, %f1, %f0
        bne     7f
        li      %r28, 1
7:      lwz     %r0, 0xD8(%r31)
        cmpw    %r0, %r28
        bne     9f
        li      %r0, 0
        stw     %r0, 0xD4(%r31)
        stw     %r0, 0xCC(%r31)
        stw     %r0, 0xD0(%r31)
        start_anim PUSH_ANIM
        advance
        mirror
        b       8f
9:      stw     %r28, 0xD8(%r31)
        li      %r0, 0
        stw     %r0, 0xD4(%r31)
        stw     %r0, 0xCC(%r31)
        stw     %r0, 0xD0(%r31)
        start_anim TURN_ANIM
        mirror
8:      lwz     %r0, 0xC8(%r31)
        cmpwi   %r0, 1
        bne     end
        done
        beq     end
        advance
        b       end

push:   lwz     %r0, 0xD4(%r31)
        cmpwi   %r0, 0
        beq     10f
        li      %r0, 0
        stw     %r0, 0xD4(%r31)
        stw     %r0, 0xCC(%r31)
        stw     %r0, 0xD0(%r31)
        start_anim PUSH_ANIM
        mirror
10:     done
        beq     11f
        advance
        b       end
11:     lwz     %r3, 0xD0(%r31)
        addi    %r28, %r3, 1
        stw     %r28, 0xD0(%r31)
        cmpwi   %r28, 45
        bne     12f
        lwz     %r0, 0xD8(%r31)
        lis     %r3, 7
        addi    %r3, %r3, 0x2BF0        # 470000
        cmpwi   %r0, 0
        beq     13f
        addi    %r3, %r3, 1
13:     li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
12:     cmpwi   %r28, 45
        ble     end
        cmpwi   %r28, 320
        bge     end
        li      %r3, 1
        li      %r4, 0
        bl      Camera_RequestQuake
        lwz     %r3, 0xD8(%r31)
        addi    %r0, %r3, 1
        stw     %r0, 0xDC(%r31)
        li      %r0, 10
        divw    %r3, %r28, %r0
        mullw   %r3, %r3, %r0
        cmpw    %r3, %r28
        bne     end
        lwz     %r27, 0xD8(%r31)
        lwz     %r28, PARAMS(%r13)
        mulli   %r0, %r27, 12
        addi    %r3, %r29, 0x15C
        add     %r3, %r3, %r0
        li      %r4, 15
        lfs     %f1, HALF(%r2)
        lfs     %f2, ZERO(%r2)
        fmr     %f3, %f2
        cmpwi   %r27, 0
        bne     14f
        lfs     %f4, 0x20(%r28)
        lfs     %f6, 0x1C(%r28)
        b       15f
14:     lfs     %f4, 0x14(%r28)
        lfs     %f6, 0x18(%r28)
15:     lfs     %f5, 0x24(%r28)
        lfs     %f7, 0x28(%r28)
        bl      lb_80011A50
end:    b       site
        .org    0x80211BF8 - 0x802113E0
site:   lmw     %r26, 0xE8(%r1)         # 0x80211BF8: the patch site
        lwz     %r0, 0x104(%r1)
        addi    %r1, %r1, 0x100
        mtlr    %r0
        blr

        # The injected code, copied where a test places it.
        .globl  send_wenderly_info
send_wenderly_info:
        b       1f
2:      blrl
        .long   0
1:      lis     %r12, 0x8000
        ori     %r12, %r12, 0x5604
        mtctr   %r12
        bctrl
        cmpwi   %r3, 0
        beq     9f
        bl      2b
        mflr    %r3
        lwz     %r4, -0x49AC(%r13)
        cmpwi   %r4, -123
        bne     3f
        li      %r4, 0
        stw     %r4, 0(%r3)
3:      lwz     %r4, 0(%r3)
        lwz     %r5, 0xDC(%r31)
        cmpw    %r4, %r5
        beq     9f
        stw     %r5, 0(%r3)
        lwz     %r3, -0x49B4(%r13)
        lwz     %r11, 0(%r3)
        lwz     %r12, -0x49B0(%r13)
        add     %r11, %r11, %r12
        li      %r3, 0x40
        stb     %r3, 0(%r11)
        lwz     %r3, -0x49AC(%r13)
        stw     %r3, 1(%r11)
        stb     %r5, 5(%r11)
        lwz     %r12, -0x49B0(%r13)
        addi    %r12, %r12, 6
        stw     %r12, -0x49B0(%r13)
9:      lmw     %r26, 0xE8(%r1)
        nop
        .long   0
