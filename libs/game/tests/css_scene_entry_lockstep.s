# The character select scene entry at its guest address, each block where
# the steps place it; small-data globals through r13 = 0x804DB6A0.
        .globl  mnCharSel_Scene_OnEnter
        .text
        .set    CB0, 0x804D6CB0 - 0x804DB6A0
        .set    CB4, 0x804D6CB4 - 0x804DB6A0
        .set    CD0, 0x804D6CD0 - 0x804DB6A0
        .set    CD4, 0x804D6CD4 - 0x804DB6A0
        .set    CD8, 0x804D6CD8 - 0x804DB6A0
        .set    CF0, 0x804D6CF0 - 0x804DB6A0
        .set    CF4, 0x804D6CF4 - 0x804DB6A0
        .set    CF8, 0x804D6CF8 - 0x804DB6A0
        .set    CF9, 0x804D6CF9 - 0x804DB6A0

mnCharSel_Scene_OnEnter:                 # 0x8026688C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lis     %r4, 0x803F
        addi    %r31, %r4, 0x0A48
        mr      %r30, %r3
        bl      lbCardNew_AllocWorkArea
        li      %r3, 0                   # 0x802668B0
        bl      lbCardGame_LoadArchive
        stw     %r30, CB0(%r13)          # 0x802668B8
        li      %r0, 0
        lwz     %r3, CB0(%r13)
        lhz     %r3, 0(%r3)
        addi    %r3, %r3, -1
        stb     %r0, CF8(%r13)
        stb     %r3, CF0(%r13)
        b       count_test
count_call:                              # 0x802668D8
        bl      GetNameText
        cmpwi   %r3, 0                   # 0x802668DC
        beq     count_done
        lbz     %r3, CF8(%r13)           # 0x802668E4
        addi    %r0, %r3, 1
        stb     %r0, CF8(%r13)
count_test:                              # 0x802668F0
        lbz     %r3, CF8(%r13)
        cmplwi  %r3, 120
        blt     count_call
count_done:                              # 0x802668FC
        lbz     %r3, CF8(%r13)
        li      %r0, 255
        stb     %r0, CF9(%r13)
        addi    %r0, %r3, 1
        stb     %r0, CF8(%r13)
        li      %r0, 0
        stb     %r0, 957(%r31)
        stb     %r0, 993(%r31)
        stb     %r0, 1029(%r31)
        stb     %r0, 1065(%r31)
        li      %r3, 18
        bl      lbAudioAx_80026F2C
        li      %r3, 2                   # 0x8026692C
        li      %r5, 0
        li      %r6, 8
        bl      lbAudioAx_8002702C
        bl      lbAudioAx_80027168       # 0x8026693C
        bl      lbAudioAx_80027648       # 0x80266940
        bl      lbLang_IsSavedLanguageJP # 0x80266944
        cmpwi   %r3, 0                   # 0x80266948
        beq     other_files
        addi    %r3, %r31, 1776          # 0x80266950
        bl      lbArchive_LoadArchive
        stw     %r3, CD0(%r13)
        addi    %r3, %r31, 1788
        bl      lbArchive_LoadArchive
        stw     %r3, CD4(%r13)
        b       files_done
other_files:                             # 0x8026696C
        addi    %r3, %r31, 1804
        bl      lbArchive_LoadArchive
        stw     %r3, CD0(%r13)
        addi    %r3, %r31, 1816
        bl      lbArchive_LoadArchive
        stw     %r3, CD4(%r13)
files_done:                              # 0x80266984
        lwz     %r3, CD0(%r13)
        addi    %r4, %r31, 1832
        bl      TUL_ArchiveGetPublicAddress
        stw     %r3, CB4(%r13)           # 0x80266990
        lwz     %r3, CB4(%r13)
        addi    %r0, %r3, 16
        stw     %r0, CD8(%r13)
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0                   # 0x802669A4
        beq     other_text
        li      %r3, 0
        addi    %r4, %r31, 1856
        addi    %r5, %r31, 1868
        b       load_text
other_text:
        li      %r3, 0
        addi    %r4, %r31, 1884
        addi    %r5, %r31, 1868
load_text:
        nop
        bl      TUL_SisLib_803A62A0
        li      %r0, 0                   # 0x802669D0
        stb     %r0, CF4(%r13)
        bl      mnCharSel_802640A0
        lwz     %r0, 36(%r1)             # 0x802669DC
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .if     . - mnCharSel_Scene_OnEnter != 360
        .error  "the scene entry is 360 bytes"
        .endif
