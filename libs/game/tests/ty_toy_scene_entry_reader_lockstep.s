# The trophy scene's entry at its guest address, written from its blocks:
# the developer flags cleared, the four controller scans with their tests at
# a debug level of 3 or more, the seven records allocated and cleared, the
# working copy refreshed, the remembered position brought into range by the
# store choice, the two text archives of the saved language, the info
# window, and the developer list or the music and the scene set-up.
# pad_to fills with nops up to the offset of the next call or block.
        .macro pad_to off
        .fill ((\off) - (. - Toy_Scene_OnEnter)) / 4, 4, 0x60000000
        .org \off
        .endm
        .globl  Toy_Scene_OnEnter
        .text
Toy_Scene_OnEnter:
        mflr %r0
        lis %r4, 0x804A
        stw %r0, 4(%r1)
        lis %r5, 0x8040
        stwu %r1, -88(%r1)
        stw %r31, 84(%r1)
        addi %r31, %r4, 0x26B8
        stw %r30, 80(%r1)
        subi %r30, %r5, 0x22E8
        stw %r29, 76(%r1)
        li %r3, 0
        stb %r3, -18430(%r13)
        stb %r3, -18512(%r13)
        stb %r3, -18431(%r13)
        lwz %r0, -27800(%r13)
        cmpwi %r0, 3
        blt B_0x80311DAC
        pad_to 0x44
B_0x80311AF4:
        lis %r3, 0x804C
        addi %r0, %r3, 0x20BC
        li %r4, 0
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311B1C
        pad_to 0x60
B_0x80311B10:
        li %r3, 0
        bl gm_801677E8
        b B_0x80311B84
        pad_to 0x6C
B_0x80311B1C:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311B40
        pad_to 0x84
B_0x80311B34:
        li %r3, 1
        bl gm_801677E8
        b B_0x80311B84
        pad_to 0x90
B_0x80311B40:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311B64
        pad_to 0xA8
B_0x80311B58:
        li %r3, 2
        bl gm_801677E8
        b B_0x80311B84
        pad_to 0xB4
B_0x80311B64:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311B84
        pad_to 0xCC
B_0x80311B7C:
        li %r3, 3
        bl gm_801677E8
        pad_to 0xD4
B_0x80311B84:
        rlwinm %r0, %r29, 26, 31, 31
        pad_to 0xE8
B_0x80311B98:
        stb %r0, -18512(%r13)
        lis %r3, 0x804C
        addi %r0, %r3, 0x20BC
        li %r4, 0
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311BCC
        pad_to 0x110
B_0x80311BC0:
        li %r3, 0
        bl gm_801677E8
        b B_0x80311C34
        pad_to 0x11C
B_0x80311BCC:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311BF0
        pad_to 0x134
B_0x80311BE4:
        li %r3, 1
        bl gm_801677E8
        b B_0x80311C34
        pad_to 0x140
B_0x80311BF0:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311C14
        pad_to 0x158
B_0x80311C08:
        li %r3, 2
        bl gm_801677E8
        b B_0x80311C34
        pad_to 0x164
B_0x80311C14:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311C34
        pad_to 0x17C
B_0x80311C2C:
        li %r3, 3
        bl gm_801677E8
        pad_to 0x184
B_0x80311C34:
        rlwinm %r0, %r29, 28, 31, 31
        pad_to 0x198
B_0x80311C48:
        stb %r0, -18430(%r13)
        lis %r3, 0x804C
        addi %r0, %r3, 0x20BC
        li %r4, 0
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311C7C
        pad_to 0x1C0
B_0x80311C70:
        li %r3, 0
        bl gm_801677E8
        b B_0x80311CE4
        pad_to 0x1CC
B_0x80311C7C:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311CA0
        pad_to 0x1E4
B_0x80311C94:
        li %r3, 1
        bl gm_801677E8
        b B_0x80311CE4
        pad_to 0x1F0
B_0x80311CA0:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311CC4
        pad_to 0x208
B_0x80311CB8:
        li %r3, 2
        bl gm_801677E8
        b B_0x80311CE4
        pad_to 0x214
B_0x80311CC4:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311CE4
        pad_to 0x22C
B_0x80311CDC:
        li %r3, 3
        bl gm_801677E8
        pad_to 0x234
B_0x80311CE4:
        rlwinm. %r0, %r29, 0, 19, 19
        beq B_0x80311CF4
        li %r0, 0
        stb %r0, -18432(%r13)
        pad_to 0x244
B_0x80311CF4:
        lbz %r3, -18432(%r13)
        cmplwi %r3, 0
        beq B_0x80311D08
        addi %r0, %r3, 1
        stb %r0, -18432(%r13)
        pad_to 0x258
B_0x80311D08:
        lis %r3, 0x804C
        addi %r0, %r3, 0x20BC
        li %r4, 0
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311D34
        pad_to 0x278
B_0x80311D28:
        li %r3, 0
        bl gm_801677E8
        b B_0x80311D9C
        pad_to 0x284
B_0x80311D34:
        li %r4, 68
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311D58
        pad_to 0x29C
B_0x80311D4C:
        li %r3, 1
        bl gm_801677E8
        b B_0x80311D9C
        pad_to 0x2A8
B_0x80311D58:
        li %r4, 136
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311D7C
        pad_to 0x2C0
B_0x80311D70:
        li %r3, 2
        bl gm_801677E8
        b B_0x80311D9C
        pad_to 0x2CC
B_0x80311D7C:
        li %r4, 204
        add %r3, %r0, %r4
        lwz %r29, 0(%r3)
        cmplwi %r29, 0
        beq B_0x80311D9C
        pad_to 0x2E4
B_0x80311D94:
        li %r3, 3
        bl gm_801677E8
        pad_to 0x2EC
B_0x80311D9C:
        rlwinm. %r0, %r29, 0, 26, 26
        beq B_0x80311DAC
        li %r0, 1
        stb %r0, -18432(%r13)
        pad_to 0x2FC
B_0x80311DAC:
        li %r3, 100
        bl TUL_MemAlloc
        stw %r3, -18488(%r13)
        li %r3, 92
        bl TUL_MemAlloc
        stw %r3, -18376(%r13)
        li %r3, 228
        bl TUL_MemAlloc
        stw %r3, -18380(%r13)
        li %r3, 586
        bl TUL_MemAlloc
        stw %r3, -18372(%r13)
        li %r3, 1758
        bl TUL_MemAlloc
        stw %r3, -18492(%r13)
        li %r3, 344
        bl TUL_MemAlloc
        stw %r3, -18368(%r13)
        li %r3, 8
        bl TUL_MemAlloc
        stw %r3, -18484(%r13)
        lwz %r3, -18488(%r13)
        li %r4, 100
        bl memzero
        lwz %r3, -18376(%r13)
        li %r4, 92
        bl memzero
        lwz %r3, -18380(%r13)
        li %r4, 228
        bl memzero
        lwz %r3, -18372(%r13)
        li %r4, 586
        bl memzero
        lwz %r3, -18492(%r13)
        li %r4, 1758
        bl memzero
        lwz %r3, -18368(%r13)
        li %r4, 344
        bl memzero
        lwz %r3, -18484(%r13)
        li %r4, 8
        bl memzero
        bl Toy_8031263C
        addi %r29, %r31, 0x3E8
        lha %r0, 0(%r29)
        cmpwi %r0, 0
        blt B_0x80311EA0
        bl gm_IsCurrently1PMode
        cmpwi %r3, 0
        bne B_0x80311E84
        bl gm_GetCurrentGameMode
        rlwinm %r0, %r3, 0, 24, 31
        cmplwi %r0, 12
        bne B_0x80311E8C
B_0x80311E84:
        lha %r3, 0x3EC(%r31)
        b B_0x80311E94
B_0x80311E8C:
        bl gmMainLib_GetTrophyCount
        lha %r3, 0(%r3)
B_0x80311E94:
        lha %r0, 0(%r29)
        cmpw %r0, %r3
        ble B_0x80311EA8
B_0x80311EA0:
        li %r0, 0
        sth %r0, 0(%r29)
B_0x80311EA8:
        li %r0, 0
        stb %r0, 0x195(%r31)
        stb %r0, 0x196(%r31)
        bl lbLang_IsSavedLanguageJP
        cmpwi %r3, 0
        beq B_0x80311EE4
        li %r3, 0
        addi %r4, %r30, 0xAF0
        addi %r5, %r30, 0xAFC
        bl TUL_SisLib_803A62A0
        li %r3, 3
        addi %r4, %r30, 0xB08
        addi %r5, %r30, 0xB18
        bl TUL_SisLib_803A62A0
        b B_0x80311F04
B_0x80311EE4:
        li %r3, 0
        addi %r4, %r30, 0xB28
        addi %r5, %r30, 0xB34
        bl TUL_SisLib_803A62A0
        li %r3, 3
        addi %r4, %r30, 0xB44
        addi %r5, %r30, 0xB54
        bl TUL_SisLib_803A62A0
B_0x80311F04:
        lbz %r0, -18430(%r13)
        cmplwi %r0, 0
        beq B_0x80311F14
        bl _Toy_80311788
B_0x80311F14:
        lbz %r0, -18432(%r13)
        cmplwi %r0, 1
        bne B_0x80311F28
        bl _Toy_803114E8
        b B_0x80311F40
B_0x80311F28:
        bl gmMainLib_8015ED5C
        cmpwi %r3, -1
        beq B_0x80311F3C
        bl gmMainLib_8015ED5C
        bl lbAudioAx_80023F28
B_0x80311F3C:
        bl Toy_80310324
B_0x80311F40:
        lwz %r0, 92(%r1)
        lwz %r31, 84(%r1)
        lwz %r30, 80(%r1)
        lwz %r29, 76(%r1)
        addi %r1, %r1, 88
        mtlr %r0
        blr
