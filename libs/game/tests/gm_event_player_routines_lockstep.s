# The event mode's preload routine and its two player routines at their
# guest addresses, written from their steps: slots walked with signed
# bounds, kinds sign-extended into the cache and the sound calls, masks
# ORed as register pairs; the player record copied byte by byte and bit by
# bit; the random draw over a buffer in its own frame.
        .globl  gm_801BA938
        .globl  gm_801BAB40
        .globl  gm_801BAC9C
        .text
        .set    BASE, 0x801BA938
        .include "sub24d_guest.inc"

start:
gm_801BA938:
        enter   48
        stmw    %r26, 0x18(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        bl      lbDvd_GetPreloadCacheScene
        mr      %r27, %r3
        mr      %r26, %r30
1:      cmpw    %r26, %r29
        bge     3f
        add     %r7, %r31, %r26
        lbz     %r0, 0x4C(%r7)
        cmpwi   %r0, 0x21
        beq     2f
        extsb   %r0, %r0
        slwi    %r8, %r26, 3
        add     %r8, %r27, %r8
        stw     %r0, 0x10(%r8)
        lbz     %r0, 0x50(%r7)
        stb     %r0, 0x14(%r8)
        lbz     %r0, 0x45(%r31)
        cmpwi   %r26, 0
        ble     2f
        cmpwi   %r0, 0
        beq     2f
        lbz     %r0, 0x4C(%r7)
        cmpwi   %r0, 4
        bne     2f
        li      %r0, 0
        stb     %r0, 0x15(%r8)
2:      addi    %r26, %r26, 1
        b       1b
3:      cmpwi   %r28, 0
        beq     4f
        lwz     %r0, 0x48(%r31)
        stw     %r0, 0x0C(%r27)
4:      bl      lbDvd_80018254
        li      %r28, 0
        li      %r27, 0
        mr      %r26, %r30
5:      cmpw    %r26, %r29
        bge     7f
        add     %r7, %r31, %r26
        lbz     %r0, 0x4C(%r7)
        cmpwi   %r0, 0x21
        beq     6f
        lbz     %r3, 0x4C(%r7)
        extsb   %r3, %r3
        bl      lbAudioAx_80026E84
        or      %r28, %r28, %r3
        or      %r27, %r27, %r4
6:      addi    %r26, %r26, 1
        b       5b
7:      lwz     %r3, 0x48(%r31)
        bl      lbAudioAx_80026EBC
        or      %r28, %r28, %r3
        or      %r27, %r27, %r4
        li      %r3, 28
        bl      lbAudioAx_80026F2C
        li      %r3, 12
        mr      %r5, %r28
        mr      %r6, %r27
        bl      lbAudioAx_8002702C
        bl      lbAudioAx_80027168
        lmw     %r26, 0x18(%r1)
        leave   48
        pad_to  0x801BAB40

gm_801BAB40:
        enter   24
        stw     %r31, 0x14(%r1)
        stw     %r30, 0x10(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        bl      gm_SetupPlayerDefaults
        lbz     %r0, 0(%r30)
        stb     %r0, 0(%r31)
        lbz     %r0, 1(%r30)
        stb     %r0, 1(%r31)
        lbz     %r0, 2(%r30)
        stb     %r0, 2(%r31)
        lbz     %r0, 3(%r30)
        stb     %r0, 3(%r31)
        li      %r0, 0
        stb     %r0, 4(%r31)
        lbz     %r0, 4(%r30)
        stb     %r0, 5(%r31)
        lbz     %r0, 5(%r30)
        stb     %r0, 7(%r31)
        li      %r0, 9
        stb     %r0, 8(%r31)
        lbz     %r0, 6(%r30)
        stb     %r0, 9(%r31)
        li      %r0, 120
        stb     %r0, 0xA(%r31)
        lbz     %r0, 7(%r30)
        stb     %r0, 0xB(%r31)
        lbz     %r0, 0xC(%r31)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xC(%r31)
        lbz     %r4, 8(%r30)
        rlwinm  %r3, %r4, 25, 31, 31
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0xC(%r31)
        rlwinm  %r3, %r4, 26, 31, 31
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0xC(%r31)
        rlwinm  %r3, %r4, 27, 31, 31
        rlwimi  %r0, %r3, 4, 27, 27
        stb     %r0, 0xC(%r31)
        rlwinm  %r3, %r4, 28, 31, 31
        rlwimi  %r0, %r3, 3, 28, 28
        stb     %r0, 0xC(%r31)
        rlwinm  %r3, %r4, 29, 31, 31
        rlwimi  %r0, %r3, 1, 30, 30
        stb     %r0, 0xC(%r31)
        rlwinm  %r3, %r4, 30, 31, 31
        rlwimi  %r0, %r3, 0, 31, 31
        stb     %r0, 0xC(%r31)
        lbz     %r0, 0xD(%r31)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 0xD(%r31)
        andi.   %r0, %r0, 0xDF
        stb     %r0, 0xD(%r31)
        andi.   %r0, %r0, 0xF7
        stb     %r0, 0xD(%r31)
        lbz     %r0, 9(%r30)
        stb     %r0, 0xE(%r31)
        lbz     %r0, 0xA(%r30)
        stb     %r0, 0xF(%r31)
        li      %r0, 0
        sth     %r0, 0x10(%r31)
        lhz     %r0, 0xC(%r30)
        sth     %r0, 0x12(%r31)
        lhz     %r0, 0xE(%r30)
        sth     %r0, 0x14(%r31)
        lfs     %f0, 0x10(%r30)
        stfs    %f0, 0x18(%r31)
        lfs     %f0, 0x14(%r30)
        stfs    %f0, 0x1C(%r31)
        lfs     %f0, 0x18(%r30)
        stfs    %f0, 0x20(%r31)
        lwz     %r30, 0x10(%r1)
        lwz     %r31, 0x14(%r1)
        leave   24
        pad_to  0x801BAC9C

gm_801BAC9C:
        enter   80
        stmw    %r27, 0x3C(%r1)
        mr      %r31, %r4
        bl      gm_GetGameModeStateEnterData
        mr      %r30, %r3
        lis     %r3, 0x804D
        lwz     %r4, 0x3EE0(%r3)
        lbz     %r0, 0x535(%r4)
        lwz     %r3, 0x6900(%r3)
        slwi    %r0, %r0, 2
        lwzx    %r3, %r3, %r0
        lwz     %r29, 4(%r3)
        li      %r28, 0
        li      %r27, 0
1:      cmpwi   %r27, 32
        bgt     5f
        lbzx    %r5, %r29, %r27
        cmpwi   %r5, 0x21
        beq     5f
        li      %r6, 0
        li      %r7, 0
        mr      %r8, %r30
2:      cmpw    %r7, %r31
        bge     3f
        lbz     %r0, 0x60(%r8)
        lbzx    %r5, %r29, %r27
        cmpw    %r0, %r5
        bne     21f
        addi    %r6, %r6, 1
21:     addi    %r7, %r7, 1
        addi    %r8, %r8, 36
        b       2b
3:      cmpwi   %r6, 0
        bne     4f
        addi    %r9, %r1, 0x18
        stbx    %r5, %r9, %r28
        addi    %r28, %r28, 1
4:      addi    %r27, %r27, 1
        b       1b
5:      mr      %r3, %r28
        bl      TUL_Randi
        addi    %r9, %r1, 0x18
        lbzx    %r3, %r9, %r3
        lmw     %r27, 0x3C(%r1)
        leave   80
        pad_to  0x801BAD70
