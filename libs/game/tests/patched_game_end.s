# gm_Scene_Vs_OnFrame as the guest has it, written from its steps, with its
# load of the post-frame callback at 0x8016D884 where Recording/SendGameEnd
# branches to its code; and that code, 96 words, written from its steps in
# the form of the recording codes, its calls and its placement subroutine at
# the offsets its steps give.
        .set    BASE, 0x8016D800
        .text
        .globl  gm_Scene_Vs_OnFrame
gm_Scene_Vs_OnFrame:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lis     %r3, 0x8047
        addi    %r31, %r3, -0x4960
        lwz     %r12, 0x2510(%r31)
        cmplwi  %r12, 0
        beq     1f
        mtlr    %r12
        blrl
1:      lbz     %r0, 0(%r31)            # 0x8016D82C
        cmpwi   %r0, 0
        beq     state0
        cmpwi   %r0, 1
        beq     state1
        cmpwi   %r0, 2
        beq     state2
        cmpwi   %r0, 3
        bne     site
        bl      gm_801A4B60
        b       site
state0: bl      fn_8016CFE0
        b       site
state1: bl      fn_8016D634
        b       site
state2: bl      fn_80180AC0
        cmpwi   %r3, 0
        beq     site
        li      %r0, 3
        stb     %r0, 0(%r31)
        b       site
        .org    0x8016D884 - BASE
site:   lwz     %r12, 0x2514(%r31)      # 0x8016D884
        cmplwi  %r12, 0
        beq     1f
        mtlr    %r12
        blrl
1:      lwz     %r0, 28(%r1)            # 0x8016D898
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm

        .org    0x100
        .globl  send_game_end
send_game_end:
        mflr    %r0                     # +0x000
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        call    0x80005604              # +0x010: should the scene record
        cmpwi   %r3, 0                  # +0x020
        beq     restore
        lis     %r25, 0x8046            # +0x028
        ori     %r25, %r25, 0xB6A0
        lbz     %r26, 8(%r25)
        cmpwi   %r26, 0
        beq     restore
        lwz     %r24, -0x49B4(%r13)     # +0x03C
        lbz     %r3, 4(%r24)
        cmpwi   %r3, 0
        bne     restore
        lis     %r3, 0x8048             # +0x04C: the scene value
        lwz     %r3, -0x62D0(%r3)
        rlwinm  %r3, %r3, 8, 16, 31
        cmpwi   %r3, 0x208
        bne     event
        cmpwi   %r26, 2
        bne     event
        lwz     %r3, -0x49E4(%r13)
        lbz     %r3, 0xF(%r3)
        cmpwi   %r3, 0
        beq     restore
event:  lwz     %r29, 0(%r24)           # +0x078
        li      %r3, 0x39
        stb     %r3, 0(%r29)
        stb     %r26, 1(%r29)
        cmpwi   %r26, 7
        bne     1f
        lbz     %r3, 1(%r25)
        b       2f
1:      li      %r3, -1
2:      stb     %r3, 2(%r29)            # +0x09C
        lis     %r20, 0x8047
        ori     %r20, %r20, 0x9DA4
        mr      %r3, %r20
        lis     %r4, 0x8046
        ori     %r4, %r4, 0xB8EC
        li      %r5, 0x2278
        call    0x800031F4              # +0x0C4: memcpy
        lis     %r3, 0x8046             # +0x0C8
        ori     %r3, %r3, 0xB6A0
        lbz     %r4, 0x24D0(%r3)
        stb     %r4, 6(%r20)
        lbz     %r4, 8(%r3)
        stb     %r4, 4(%r20)
        mr      %r3, %r20
        call    0x80166378              # +0x0F0: the placements
        li      %r21, 0                 # +0x0F4
place:  mr      %r3, %r21
        bl      placement               # +0x0FC
        addi    %r4, %r21, 3            # +0x100
        stbx    %r3, %r29, %r4
        addi    %r21, %r21, 1
        cmpwi   %r21, 3
        ble     place
        mr      %r3, %r29               # +0x114
        li      %r4, 7
        li      %r5, 1
        call    0x800055F0              # +0x12C: to the device
        li      %r3, 1                  # +0x130
        stb     %r3, 4(%r24)
        b       restore
placement:
        lis     %r12, 0x8047            # +0x13C
        ori     %r12, %r12, 0x9DA4
        mulli   %r11, %r3, 0xA8
        add     %r11, %r11, %r12
        lbz     %r0, 0x58(%r11)
        cmpwi   %r0, 3
        bne     1f
        li      %r3, -1
        blr
1:      lbz     %r3, 0x5E(%r11)
        blr
restore:
        lmw     %r20, 0xB0(%r1)         # +0x168
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        lwz     %r12, 0x2514(%r31)      # the replaced instruction
        .long   0                       # +0x17C: the branch back
