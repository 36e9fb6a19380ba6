# gm_Scene_Vs_OnExit as the guest has it, written from its steps (r31 = the
# match controller, r30 = the exit record), with its addi r30, r3, 0 at
# 0x8016E9E4 where Playback/Core/CleanDynamicPatches branches to its code;
# and that code, 58 words, written from its steps, each block at the offset
# its steps give.
        .set    BASE, 0x8016E9C8
        .text
        .globl  gm_Scene_Vs_OnExit
gm_Scene_Vs_OnExit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lis     %r4, 0x8047
        addi    %r31, %r4, -0x4960
        stw     %r30, 16(%r1)
        addi    %r30, %r3, 0            # 0x8016E9E4
        # The results, 1,103 pairs of words and one word.
        addi    %r5, %r31, 0x24C
        addi    %r6, %r30, 12
        li      %r9, 1103
1:      lwz     %r7, 0(%r5)
        lwz     %r8, 4(%r5)
        stw     %r7, 0(%r6)
        stw     %r8, 4(%r6)
        addi    %r5, %r5, 8
        addi    %r6, %r6, 8
        addi    %r9, %r9, -1
        cmpwi   %r9, 0
        bne     1b
        lwz     %r7, 0(%r5)
        stw     %r7, 0(%r6)
        lbz     %r0, 0x0E(%r31)
        cmplwi  %r0, 0
        bne     processed
        lbz     %r0, 0x24D0(%r31)
        stb     %r0, 18(%r30)
        lbz     %r0, 8(%r31)
        stb     %r0, 16(%r30)
        addi    %r3, %r30, 12
        bl      gm_80166378
        addi    %r3, %r30, 12
        bl      fn_8016C46C
        lbz     %r0, 8(%r31)
        cmpwi   %r0, 7
        beq     1f
        cmpwi   %r0, 8
        beq     1f
        addi    %r3, %r30, 12
        bl      fn_8016C4F4
1:      li      %r0, 1
        stb     %r0, 0x0E(%r31)
processed:
        lbz     %r0, 0x24CC(%r31)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     1f
        bl      fn_8017F294
        b       2f
1:      lwz     %r3, 0x24E0(%r31)
2:      stw     %r3, 0(%r30)
        lwz     %r0, 0x28(%r31)
        stw     %r0, 4(%r30)
        bl      Ground_801C5ABC
        stw     %r3, 8(%r30)
        bl      gm_GetCurrentGameMode
        rlwinm  %r5, %r3, 0, 24, 31
        addi    %r4, %r5, -3
        cmplwi  %r4, 2
        ble     marks
        bl      gm_GetCurrentGameMode
        rlwinm  %r5, %r3, 0, 24, 31
        addi    %r4, %r5, -16
        cmplwi  %r4, 3
        ble     marks
        addi    %r4, %r5, -29
        cmplwi  %r4, 2
        ble     marks
        cmplwi  %r5, 42
        beq     marks
        cmplwi  %r5, 44
        beq     marks
        bl      gm_GetCurrentGameMode
        rlwinm  %r0, %r3, 0, 24, 31
        cmplwi  %r0, 2
        bne     out
marks:  lbz     %r0, 8(%r31)
        cmpwi   %r0, 7
        beq     out
        cmpwi   %r0, 8
        beq     out
        li      %r31, 0
1:      mr      %r3, %r31
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r31
        bl      Player_GetPlayerCharacter
        rlwinm  %r3, %r3, 0, 24, 31
        bl      gm_CKindToSelKind
        rlwinm  %r3, %r3, 0, 24, 31
        bl      gmMainLib_8015D00C
2:      addi    %r31, %r31, 1
        cmpwi   %r31, 6
        blt     1b
out:    lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .macro  call target
        lis     %r12, \target@h
        ori     %r12, %r12, \target@l
        mtctr   %r12
        bctrl
        .endm

        .org    0x200
        .globl  clean_dynamic_patches
clean_dynamic_patches:
        addi    %r30, %r3, 0            # +0x00: the replaced instruction
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        lwz     %r30, -0x5040(%r13)     # +0x14
        lwz     %r29, 0x10(%r30)
        li      %r28, 0
count:  lwz     %r3, 0(%r29)            # +0x20
        cmpwi   %r3, 0
        beq     counted
        addi    %r28, %r28, 1           # +0x2C
        lwz     %r3, 4(%r29)
        add     %r29, %r29, %r3
        addi    %r29, %r29, 8
        b       count
counted:
        slwi    %r3, %r28, 2            # +0x40
        call    0x8037F1E4              # TUL_MemAlloc
        mr      %r27, %r3               # +0x54
        lwz     %r29, 0x10(%r30)
        li      %r26, 0
fill:   lwz     %r3, 0(%r29)            # +0x60
        cmpwi   %r3, 0
        beq     filled
        stwx    %r29, %r27, %r26        # +0x6C
        addi    %r26, %r26, 4
        lwz     %r3, 4(%r29)
        add     %r29, %r29, %r3
        addi    %r29, %r29, 8
        b       fill
filled: addi    %r3, %r28, -1           # +0x84
        slwi    %r26, %r3, 2
restore:
        cmpwi   %r26, 0                 # +0x8C
        blt     done
        lwzx    %r29, %r27, %r26        # +0x94
        lwz     %r3, 0(%r29)
        addi    %r4, %r29, 8
        lwz     %r5, 4(%r29)
        call    0x800031F4              # memcpy
        lwz     %r3, 0(%r29)            # +0xB4
        lwz     %r4, 4(%r29)
        call    0x80328F50              # TRK_flush_cache
        addi    %r26, %r26, -4          # +0xCC
        b       restore
done:   lmw     %r20, 0xB0(%r1)         # +0xD4
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        .long   0                       # +0xE4: the branch back
