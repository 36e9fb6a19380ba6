# The versus scene's OnEnter as the guest has it, written from its steps,
# and the display-name tag code of its epilogue's first word.
        .text
        .globl  gm_Scene_Vs_OnEnter
gm_Scene_Vs_OnEnter:                    # 0x8016E934
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      fn_8016E730
        lbz     %r0, 1(%r31)
        rlwinm. %r0, %r0, 27, 31, 31
        beq     1f
        li      %r3, 8
        b       2f
1:      li      %r3, 3
2:      li      %r4, -1
        li      %r5, -1
        li      %r6, 0
        lis     %r7, fn_8016B7B4@ha
        addi    %r7, %r7, fn_8016B7B4@l
        lis     %r8, fn_8016B7F8@ha
        addi    %r8, %r8, fn_8016B7F8@l
        bl      ifStatus_802F6EA4
        bl      ifTime_CreateTimers
        lbz     %r0, 0(%r31)
        rlwinm  %r3, %r0, 30, 29, 31
        bl      ifStatus_802F665C
        .fill   (0x80 - (. - gm_Scene_Vs_OnEnter)) / 4, 4, 0x60000000
        lwz     %r0, 0x1C(%r1)          # 0x8016E9B4: the patch site
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        # The code, copied where a test places it; it ends in the word its
        # loader turns into the branch back.
        .macro  at offset
        .ifne   . - name_tags - \offset
        .error  "a block of the code is not at its offset"
        .endif
        .endm
        # Filler up to the absolute call whose bctrl is at `offset`.
        .macro  call_at offset, target
        .fill   (\offset - 12 - (. - name_tags)) / 4, 4, 0x60000000
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        at      (\offset+4)
        .endm
        .macro  pad_to offset
        .fill   (\offset - (. - name_tags)) / 4, 4, 0x60000000
        at      \offset
        .endm
        # One character's width from a width table: 20 less its first byte.
        .macro  char_width table
        lbz     %r9, 1(%r10)
        slwi    %r9, %r9, 1
        lbzx    %r9, \table, %r9
        neg     %r9, %r9
        addi    %r9, %r9, 20
        add     %r25, %r25, %r9
        addi    %r10, %r10, 2
        b       scan
        .endm

        .globl  name_tags
name_tags:
        b       main_body
        blrl                            # the parameter table's address
        .globl  name_tag_parameters
name_tag_parameters:
        .long   0x3EA8F5C3, 0x000000FF, 0x3F1EB852, 0x3F466666, 0xC1C07AE1, 0x3C6F34D7, 0x3F4CCCCD
        .long   0x41A51EB8, 0x00000000, 0x3D75C28F, 0x43160000, 0x3F0A3D71, 0x00000000
        blrl                            # the render callback's address
        at      0x40
render:                                 # the display-name camera's render callback
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        mr      %r31, %r3
        lbz     %r3, -0x4934(%r13)      # the HUD hidden
        cmpwi   %r3, 1
        beq     1f
        mr      %r3, %r31
        call_at 0x70, 0x803910D8        # TUL_GObj_803910D8
1:      lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        blr
main_body:
        at      0x88
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lis     %r3, 0x804D
        lwz     %r3, 0x6D5C(%r3)        # the HUD archive
        lis     %r4, 0x803F
        ori     %r4, %r4, 0x94D0
        call_at 0xB8, 0x80380358        # TUL_ArchiveGetPublicAddress
        lwz     %r3, 4(%r3)
        lwz     %r3, 0(%r3)
        call_at 0xD0, 0x8036A590        # TUL_CObjLoadDesc
        mr      %r30, %r3
        li      %r3, 19
        li      %r4, 20
        li      %r5, 0
        call_at 0xF0, 0x803901F0        # GObj_Create
        mr      %r29, %r3
        lbz     %r4, -0x3E55(%r13)      # TUL_GObj_CameraKind
        mr      %r5, %r30
        mr      %r3, %r29
        call_at 0x110, 0x80390A70       # TUL_GObjObject_80390A70
        mr      %r3, %r29
        bl      render_address
        at      0x11C
        mflr    %r4
        li      %r5, 8
        call_at 0x130, 0x8039075C       # GObj_SetupGXLinkMax
        li      %r0, 0x1000
        stw     %r0, 0x24(%r29)
        li      %r3, 2
        mr      %r4, %r29
        li      %r5, 9
        li      %r6, 13
        li      %r7, 0
        li      %r8, 12
        li      %r9, 0x50
        li      %r10, 8
        call_at 0x16C, 0x803A611C       # TUL_SisLib_803A611C
        mr      %r31, %r3
        bl      parameters_address
        at      0x178
        mflr    %r28
        lwz     %r26, -0x5040(%r13)     # the playback state
        li      %r20, 0
slot:   mr      %r3, %r20
        call_at 0x19C, 0x8003241C       # Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     next
        mulli   %r24, %r20, 31
        add     %r24, %r24, %r26
        addi    %r24, %r24, 0x730
        mr      %r3, %r24
        pad_to  0x1C4
        bl      strlen
        cmpwi   %r4, 0
        beq     next
        mr      %r3, %r20
        call_at 0x1E0, 0x802F3424       # ifAll_GetPlayerHUDPosition
        lfs     %f0, 0(%r3)
        stfs    %f0, 0x70(%r1)
        li      %r3, 2
        mr      %r4, %r31
        call_at 0x200, 0x803A6754       # TUL_SisLib_803A6754
        mr      %r29, %r3
        li      %r0, 1
        stb     %r0, 0x48(%r29)
        stb     %r0, 0x4A(%r29)
        stb     %r0, 0x4C(%r29)
        stb     %r0, 0x49(%r29)
        lfs     %f0, 0x24(%r28)
        stfs    %f0, 0x24(%r29)
        stfs    %f0, 0x28(%r29)
        lfs     %f1, 0x70(%r1)
        lfs     %f0, 0x18(%r28)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0(%r29)
        lfs     %f0, 0x1C(%r28)
        stfs    %f0, 4(%r29)
        lfs     %f0, 0x20(%r28)
        stfs    %f0, 8(%r29)
        lfs     %f0, 0x28(%r28)
        stfs    %f0, 0xC(%r29)
        stfs    %f0, 0x10(%r29)
        # The name is the one string of a fixed format, never a format
        # itself; r3 still holds the text.
        mr      %r5, %r24
        lfs     %f1, 0x30(%r28)
        fmr     %f2, %f1
        addi    %r4, %r28, name_format - name_tag_parameters
        creqv   6, 6, 6
        call_at 0x274, 0x803A6B98       # TUL_SisLib_803A6B98
        mr      %r3, %r29
        li      %r4, 0
        lfs     %f1, 0x2C(%r28)
        fmr     %f2, %f1
        call_at 0x294, 0x803A7548       # TUL_SisLib_803A7548
        li      %r3, 14
        li      %r4, 15
        li      %r5, 0
        call_at 0x2B0, 0x803901F0       # GObj_Create
        mr      %r23, %r3
        lis     %r3, 0x804A
        lwz     %r3, 0x1ED0(%r3)        # the name tags' first joint description
        call_at 0x2D0, 0x80370E44       # TUL_JObjLoadJoint
        mr      %r22, %r3
        mr      %r3, %r23
        lbz     %r4, -0x3E57(%r13)      # TUL_GObj_JObjKind
        mr      %r5, %r22
        call_at 0x2F0, 0x80390A70       # TUL_GObjObject_80390A70
        mr      %r3, %r23
        lis     %r4, 0x8039
        ori     %r4, %r4, 0x1070        # TUL_GObj_JObjCallback
        li      %r5, 12
        li      %r6, 0
        call_at 0x314, 0x8039069C       # GObj_SetupGXLink
        mr      %r3, %r20
        call_at 0x328, 0x802F3424       # ifAll_GetPlayerHUDPosition
        lfs     %f1, 0(%r3)
        lfs     %f0, 0xC(%r28)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x38(%r22)
        lfs     %f0, 0x10(%r28)
        stfs    %f0, 0x3C(%r22)
        lfs     %f0, 8(%r28)
        stfs    %f0, 0x30(%r22)
        mr      %r3, %r22
        addi    %r4, %r1, 0x80
        li      %r5, 1
        li      %r6, -1
        call_at 0x368, 0x80011E24       # lb_80011E24
        lwz     %r3, 0x80(%r1)
        li      %r0, 0
        stw     %r0, 0x40(%r3)
        lwz     %r4, 0x18(%r3)
        lwz     %r0, 0x14(%r4)
        ori     %r0, %r0, 1
        stw     %r0, 0x14(%r4)
        lwz     %r4, 4(%r4)
        lwz     %r0, 0x14(%r4)
        ori     %r0, %r0, 1
        stw     %r0, 0x14(%r4)
        lwz     %r4, 4(%r4)
        lwz     %r4, 8(%r4)
        lwz     %r4, 0xC(%r4)
        lfs     %f0, 0(%r28)
        stfs    %f0, 0xC(%r4)
        lwz     %r0, 4(%r28)
        stw     %r0, 4(%r4)
        li      %r25, 0
        lwz     %r3, 0x5C(%r29)
        li      %r4, 0
        call_at 0x3D0, 0x803A6FEC       # fn_803A6FEC
        addi    %r10, %r3, 15
        lis     %r12, 0x8040
        ori     %r12, %r12, 0xCB00      # the common font's widths
        lbz     %r11, 0x4F(%r29)
        slwi    %r11, %r11, 2
        lis     %r9, 0x804D
        addi    %r9, %r9, 0x1124
        lwzx    %r11, %r9, %r11
        lwz     %r11, 4(%r11)           # the text kind's widths
scan:   lbz     %r0, 0(%r10)
        cmpwi   %r0, 0x0B
        beq     1f
        cmpwi   %r0, 0x20
        beq     2f
        cmpwi   %r0, 0x40
        beq     3f
        cmpwi   %r0, 0x0F
        beq     4f
1:      addi    %r10, %r10, 1
        b       scan
2:      char_width %r12
3:      char_width %r11
        # The text's format: the name's bytes as they are, no more than the
        # 31 of its field when the field holds no end byte.
        .globl  name_format
name_format:
        .asciz  "%.31s"
        .byte   0, 0
4:      cmpwi   %r25, 60
        bge     5f
        li      %r25, 60
5:      cmpwi   %r25, 144
        ble     6f
        li      %r25, 144
6:      lis     %r0, 0x4330
        stw     %r0, 0x80(%r1)
        xoris   %r0, %r25, 0x8000
        stw     %r0, 0x84(%r1)
        lfd     %f0, 0x80(%r1)
        lfd     %f1, -0x6758(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x14(%r28)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x2C(%r22)
next:   addi    %r20, %r20, 1
        cmpwi   %r20, 6
        blt     slot
        lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        pad_to  0x4C8
        lwz     %r0, 0x1C(%r1)
        .long   0                       # the branch back
        at      0x4D0
        .set    parameters_address, name_tags + 4
        .set    render_address, name_tags + 0x3C

