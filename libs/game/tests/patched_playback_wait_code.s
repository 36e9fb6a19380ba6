# The playback code of the debug-menu scene's OnEnter (342 words), as a test
# copies it where the code handler would place it: in mode 14 an object
# whose one process waits for the replay device, asks it for the game
# information, preloads the replay's stage and characters and ends the
# scene. Calls leave by absolute address (lis/ori r12, mtctr, bctrl); the
# code reaches its data behind blrl words.
        .text
        .macro  at offset
        .ifne   . - scene_think_playback - \offset
        .error  "a part of the code is not at its offset"
        .endif
        .endm
        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm
        .set    HIDE_FLAG, -0xDC0       # below r2
        .set    STATE_MACHINE, 0x80479D30
        .set    PRELOAD_CACHE, 0x80432078
        .set    TRANSFER, 0x800055F0

        .globl  scene_think_playback
scene_think_playback:
        # The OnEnter's part: in mode 14 the waiting object and its process
        # instead of the debug menu.
        lis     %r3, STATE_MACHINE@h
        ori     %r3, %r3, STATE_MACHINE@l
        lbz     %r3, 0(%r3)             # the current mode
        cmpwi   %r3, 14
        bne     displaced
        at      0x014
        li      %r3, 13
        li      %r4, 14
        li      %r5, 0
        call    0x803901F0              # GObj_Create
        at      0x030
        bl      process_address
        at      0x034
        mflr    %r4
        li      %r5, 0
        call    0x8038FD54              # TUL_GObj_SetupProc
        at      0x04C
        b       leave_on_enter
        at      0x050
process_address:
        blrl

        # The waiting process.
        at      0x054
        .globl  scene_think_process
scene_think_process:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        bl      table_address
        mflr    %r30                    # the data table
        li      %r3, 0
        li      %r4, -1
        call    0x803A6754              # TUL_SisLib_803A6754: a text of no object
        mr      %r28, %r3
        li      %r0, 1
        stb     %r0, 0x49(%r28)
        li      %r0, 0
        stb     %r0, 0x4A(%r28)
        lfs     %f0, 0x08(%r30)
        stfs    %f0, 0x08(%r28)
        lfs     %f0, 0x10(%r30)
        stfs    %f0, 0x24(%r28)
        stfs    %f0, 0x28(%r28)
        # Line 0, the waiting text with no dots yet. The position in f1 and
        # f2 is the text call's own; CR bit 6 is left as it is.
        bl      format_address
        mflr    %r4
        bl      dots_address
        mflr    %r5
        mr      %r3, %r28
        lfs     %f1, 0x00(%r30)
        lfs     %f2, 0x04(%r30)
        call    0x803A6B98              # TUL_SisLib_803A6B98
        mr      %r4, %r3
        mr      %r3, %r28
        lfs     %f1, 0x0C(%r30)
        lfs     %f2, 0x0C(%r30)
        call    0x803A7548              # TUL_SisLib_803A7548
        # Line 1, the replay service's address, in its colour.
        bl      address_text
        mflr    %r4
        mr      %r3, %r28
        lfs     %f1, 0x14(%r30)
        lfs     %f2, 0x18(%r30)
        call    0x803A6B98
        mr      %r4, %r3
        mr      %r3, %r28
        lfs     %f1, 0x0C(%r30)
        lfs     %f2, 0x0C(%r30)
        call    0x803A7548
        lis     %r0, 0x2ECC
        ori     %r0, %r0, 0x40FF
        stw     %r0, 0x40(%r1)
        mr      %r3, %r28
        li      %r4, 1
        addi    %r5, %r1, 0x40
        call    0x803A74F0              # TUL_SisLib_803A74F0
        li      %r3, 0x221
        call    0x8037F1E4              # TUL_MemAlloc: the exchange buffer
        mr      %r29, %r3
        li      %r27, 0                 # the dot counter

        # Each video frame until the device has a replay.
        at      0x180
wait_frame:
        call    0x8033C898              # GXInvalidateVtxCache
        call    0x8033F270              # GXInvalidateTexAll
        li      %r3, 0
        call    0x80375538              # TUL_StartRender
        lwz     %r0, HIDE_FLAG(%r2)
        cmpwi   %r0, 0
        bne     1f
        li      %r3, 0
        mr      %r4, %r28
        call    0x803A84BC              # TUL_SisLib_803A84BC: draw the text
1:      li      %r3, 0
        call    0x803761C0              # TUL_VICopyXFBAsync
        call    0x8034F314              # VIWaitForRetrace
        addi    %r27, %r27, 1
        cmpwi   %r27, 240
        blt     2f
        li      %r27, 0
2:      bl      format_address
        mflr    %r5
        bl      dots_address
        mflr    %r6
        li      %r0, 60
        divwu   %r0, %r27, %r0
        slwi    %r0, %r0, 2
        add     %r6, %r6, %r0           # the counter's dots
        mr      %r3, %r28
        li      %r4, 0
        crclr   6                       # no floating-point arguments
        call    0x803A70A0              # TUL_SisLib_803A70A0: reformat line 0
        li      %r0, 0x88               # is a replay ready?
        stb     %r0, 0(%r29)
        mr      %r3, %r29
        li      %r4, 1
        li      %r5, 1
        call    TRANSFER
        mr      %r3, %r29
        li      %r4, 1
        li      %r5, 0
        call    TRANSFER
        lbz     %r0, 0(%r29)
        cmpwi   %r0, 1
        bne     wait_frame
        mr      %r3, %r28
        call    0x803A5CC4              # TUL_SisLib_803A5CC4: the text destroyed

        # The game information, asked for until the device gives it.
        at      0x2A8
ask_game_info:
        li      %r0, 0x75
        stb     %r0, 0(%r29)
        li      %r0, 0
        stw     %r0, 1(%r29)
        stw     %r0, 5(%r29)
        stw     %r0, 9(%r29)
        mr      %r3, %r29
        li      %r4, 13
        li      %r5, 1
        call    TRANSFER
        mr      %r3, %r29
        li      %r4, 0x221
        li      %r5, 0
        call    TRANSFER
        lbz     %r0, 0(%r29)
        cmpwi   %r0, 1
        beq     preload
        call    0x8034F314              # VIWaitForRetrace
        b       ask_game_info

        # The replay's stage and first four characters into the preload
        # cache, in the order the scene's loader reads them.
preload:
        addi    %r20, %r29, 5           # the game information
        lis     %r3, PRELOAD_CACHE@h
        ori     %r3, %r3, PRELOAD_CACHE@l
        .irp    player, 0, 1, 2, 3
        lbz     %r0, 0x60 + 0x24 * \player(%r20)
        stw     %r0, 0x14 + 8 * \player(%r3)
        lbz     %r0, 0x63 + 0x24 * \player(%r20)
        stb     %r0, 0x18 + 8 * \player(%r3)
        .endr
        lhz     %r0, 0x0E(%r20)
        stw     %r0, 0x0C(%r3)
        call    0x80018254              # lbDvd_80018254
        li      %r3, 0xC7
        call    0x80018C2C              # lbDvd_80018C2C
        li      %r3, 4
        call    0x80017700              # lbDvd_80017700
        li      %r3, 0x1C
        call    0x80026F2C              # lbAudioAx_80026F2C
        call    0x8021B2D8              # grLast_8021B2D8

        # The sound banks of the six players' characters, then the stage's.
        li      %r21, 0
player: cmpwi   %r21, 6
        bge     stage_bank
        mulli   %r22, %r21, 0x24
        add     %r22, %r22, %r20
        addi    %r22, %r22, 0x60        # the player's entry
        call    0x8000569C              # stub_8000569C: no character
        lbz     %r0, 0(%r22)
        extsb   %r0, %r0
        cmpw    %r0, %r3
        beq     1f
        li      %r3, 0
        lbz     %r4, 0(%r22)            # the kind
        extsb   %r4, %r4
        call    0x800056A0              # stub_800056A0: the character's bank
        call    0x800056A8              # stub_800056A8: requested
1:      addi    %r21, %r21, 1
        b       player
stage_bank:
        lhz     %r3, 0x0E(%r20)
        call    0x8022519C              # Stage_8022519C
        mr      %r4, %r3
        li      %r3, 1
        call    0x800056A0
        call    0x800056A8
        call    0x80027168              # lbAudioAx_80027168
        lwz     %r0, HIDE_FLAG(%r2)
        cmpwi   %r0, 0
        bne     1f
        li      %r3, 1
        call    0x80024030              # lbAudioAx_80024030: the start sound
1:      call    0x80024F6C              # lbAudioAx_80024F6C
        call    0x801A4B60              # gm_801A4B60: the scene ends
        b       leave_process

        # The data table and the texts, each behind the blrl that gives its
        # address.
        at      0x4C4
table_address:
        blrl
        .globl  scene_think_table
scene_think_table:
        .float  -190.0                  # +0x4C8 line 0's x
        .float  0.0                     #        line 0's y
        .float  0.0                     #        the text's float +0x08
        .float  1.0                     #        each line's scale
        .long   0x3F19999A              # +0x4D8 the text's scale (0.6)
        .float  366.0                   # +0x4DC line 1's x
        .float  350.0                   #        line 1's y
        .float  170.0, 0.0              # +0x4E4 not read
        at      0x4EC
format_address:
        blrl
        .asciz  "Waiting for game%s"
        .byte   0                       # to 20 bytes
        at      0x504
dots_address:
        blrl
        .byte   0, 0, 0, 0              # the dots, 4 bytes each
        .asciz  "."
        .byte   0, 0
        .asciz  ".."
        .byte   0
        .asciz  "..."
        at      0x518
address_text:
        blrl
        .globl  scene_think_address_text
scene_think_address_text:
        .asciz  "replay.test"           # the replay service's address, ours
        at      0x528
leave_process:
        lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        blr
        at      0x53C
leave_on_enter:
        lis     %r12, 0x801A6368@h      # the OnEnter's epilogue
        ori     %r12, %r12, 0x801A6368@l
        mtctr   %r12
        bctr
        at      0x54C
displaced:
        lwz     %r3, 0(%r31)            # the replaced instruction
        nop
        .long   0                       # the branch back, written where the code is placed
        at      0x558
