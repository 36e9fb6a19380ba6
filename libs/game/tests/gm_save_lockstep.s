# The whole-block initialisation at its guest address, written from its
# steps, for the return address of each call: the language calls of the two
# branches are separate sites, the region resets one site in a loop.
        .globl  gmMainLib_8015FBA4
        .text
        .set    BASE, 0x8015FBA4
        .set    BLOCK_POINTER, 0x804D3EE0 - 0x804DB6A0
        .include "sub24d_guest.inc"

start:
gmMainLib_8015FBA4:
        enter   16
        stw     %r31, 12(%r1)
        lwz     %r3, BLOCK_POINTER(%r13)
        lis     %r4, 1
        addi    %r4, %r4, 0x0A30
        bl      memzero
        lis     %r3, 0x803D
        addi    %r3, %r3, 0x4ABC
        bl      DVDConvertPathToEntrynum
        cmpwi   %r3, -1
        beq     1f
        li      %r3, 1
        bl      lbLang_SetLanguageSetting
        li      %r3, 1
        bl      lbLang_SetSavedLanguage
        b       2f
1:      li      %r3, 0
        bl      lbLang_SetLanguageSetting
        li      %r3, 0
        bl      lbLang_SetSavedLanguage
2:      lis     %r3, 0x803D
        addi    %r3, %r3, 0x4A48
        lis     %r4, 0x8046
        addi    %r4, %r4, -0x40F0
        .irp    off, 0, 4, 8, 12, 16, 20
        lwz     %r0, \off(%r3)
        stw     %r0, \off(%r4)
        .endr
        li      %r31, 1
3:      mr      %r3, %r31
        li      %r4, 1
        bl      gmMainLib_8015F600
        addi    %r31, %r31, 1
        cmpwi   %r31, 8
        ble     3b
        bl      lbAudioAx_80028690
        bl      gmMainLib_8015F500
        lwz     %r31, 12(%r1)
        leave   16
        pad_to  0x8015FC74
