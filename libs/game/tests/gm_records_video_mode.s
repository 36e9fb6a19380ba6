# The three video-mode choices of the save data written from their steps at
# their guest addresses: the boot-time choice from the saved deflicker byte,
# the choice from an argument, and the card-load repair that ends with it.
# Each of the four cases loads its own mode record into r3 and calls the
# configure routine.

        .include "gm_records_video_mode_cases.inc"

        .macro four_way progressive, deflicker
        cmpwi   \progressive, 0
        beq     1f
        cmplwi  \deflicker, 0
        beq     2f
        configure gmMainLib_803D4A80
        b       9f
2:      configure GXNtsc480Prog
        b       9f
1:      cmplwi  \deflicker, 0
        beq     3f
        configure GXNtsc480IntDf
        b       9f
3:      configure GXNtsc480Int
9:
        .endm

        .text
        .globl gmMainLib_8015F500
gmMainLib_8015F500:
        mflr    0
        stw     0, 4(1)
        stwu    1, -8(1)
        lis     5, 0x8046B0F8@ha
        lwz     0, 0x8046B0F8@l(5)      # progressive flag
        lis     4, 0x804D3EE0@ha
        lwz     4, 0x804D3EE0@l(4)      # the save block
        lbz     4, 0x1CC5(4)            # deflicker byte
        four_way 0, 4
        lwz     0, 12(1)
        addi    1, 1, 8
        mtlr    0
        blr

        .org    0x88
        .globl gmMainLib_8015F588
gmMainLib_8015F588:
        mflr    0
        stw     0, 4(1)
        stwu    1, -8(1)
        lis     5, 0x8046B0F8@ha
        lwz     0, 0x8046B0F8@l(5)
        four_way 0, 3                   # the argument's whole word
        lwz     0, 12(1)
        addi    1, 1, 8
        mtlr    0
        blr

        .org    0x534
        .globl gmMainLib_8015FA34
gmMainLib_8015FA34:
        mflr    0
        stw     0, 4(1)
        stwu    1, -96(1)
        stmw    29, 84(1)
        mr      31, 3                   # how
        li      30, 1                   # region
.Lregion:
        cmplwi  31, 0
        beq     .Lask
        cmplwi  31, 2
        bne     .Lreset
.Lask:
        mr      3, 30
        bl      lb_8001B6E0
        cmpwi   3, 0
        bne     .Lreset
        cmpwi   30, 1
        bne     .Lnext
        lis     4, 0x8046B0F0@ha
        lwz     0, 0x8046B0F0@l(4)      # warm reset
        cmpwi   0, 0
        bne     .Lnext
        bl      gm_IncrementPowerCount
        b       .Lnext
.Lreset:
        mr      3, 30
        li      4, 0
        bl      gmMainLib_8015F600
.Lnext:
        addi    30, 30, 1
        cmpwi   30, 8
        ble     .Lregion
        lis     4, 0x804D4A08@ha
        lwz     0, 0x804D4A08@l(4)      # debug level
        cmpwi   0, 2
        ble     .Lplain
        lis     4, 0x804D6B20@ha
        lwz     0, 0x804D6B20@l(4)
        cmpwi   0, 0
        beq     .Lplain
        lis     4, 0x804D3EE0@ha
        lwz     4, 0x804D3EE0@l(4)
        li      0, 0xFF
        stb     0, 0x186C(4)            # every option flag
        bl      gm_80164F18
        bl      gm_8016468C
        bl      gm_8017297C
        bl      gm_801741FC
.Lplain:
        bl      lbAudioAx_80028690
        lis     4, 0x8046B0F8@ha
        lwz     29, 0x8046B0F8@l(4)
        bl      gmMainLib_GetCardData
        lbz     4, 0x45D(3)
        four_way 29, 4
        lmw     29, 84(1)
        lwz     0, 100(1)
        addi    1, 1, 96
        mtlr    0
        blr
