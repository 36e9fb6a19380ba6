# The arena stage's display-object step as the guest has it, written from
# its blocks (the visibility call at 0x801D24FC, the patch site), and the
# playback code that answers the watched player's visibility from a box.
        .text
        .globl  grArdvale_801D2344
grArdvale_801D2344:                     # 0x801D2344
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 0x3C(%r1)
        stw     %r30, 0x38(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lha     %r0, 0xE4(%r31)
        cmplwi  %r0, 16
        bgt     exit
        lis     %r3, 0x803E1448@ha      # 0x801D236C
        addi    %r3, %r3, 0x803E1448@l
        slwi    %r0, %r0, 2
        lwzx    %r0, %r3, %r0
        mtctr   %r0
        bctr

        .macro  countdown expired
        lwz     %r3, 0xE0(%r31)
        addi    %r0, %r3, -1
        cmpwi   %r3, 0
        stw     %r0, 0xE0(%r31)
        .endm
        .macro  clear_flag at
        lwz     %r3, \at(%r31)
        li      %r4, 0
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0x18(%r3)
        rlwimi  %r0, %r4, 7, 24, 24
        stb     %r0, 0x18(%r3)
        .endm

        mr      %r3, %r30               # 0x801D2384: state 0
        bl      grArdvale_801D4194
        b       exit
        mr      %r3, %r30               # 0x801D2390: state 1
        bl      grArdvale_801D39A0
        countdown
        bge     exit
        mr      %r3, %r30
        bl      grArdvale_801D2A60
        b       exit
        mr      %r3, %r30               # 0x801D23B8: state 9
        bl      grArdvale_801D3A0C
        countdown
        bge     exit
        mr      %r3, %r30
        bl      grArdvale_801D2A60
        b       exit
        mr      %r3, %r30               # 0x801D23E0: state 14
        bl      grArdvale_801D3BBC
        countdown
        bge     exit
        mr      %r3, %r30
        bl      grArdvale_801D2A60
        b       exit
        mr      %r3, %r30               # 0x801D2408: states 10 to 13
        lha     %r4, 0xE4(%r31)
        bl      grArdvale_801D3F40
        b       exit
        countdown                       # 0x801D2418: the countdown states
        bge     exit
        mr      %r3, %r30
        bl      grArdvale_801D2A60
        b       exit
        countdown                       # 0x801D2438: state 7
        bge     1f
        mr      %r3, %r30
        bl      grArdvale_801D2A60
        b       exit
1:      clear_flag 0xD8                 # 0x801D2458
        b       exit
        countdown                       # 0x801D2474: state 8
        blt     2f
        lha     %r3, 0xEE(%r31)         # 0x801D2488
        bl      Player_GetEntity
        cmplwi  %r3, 0
        beq     2f
        lha     %r3, 0xEE(%r31)
        bl      Player_8003219C
        cmpwi   %r3, 0
        beq     3f
2:      mr      %r3, %r30               # 0x801D24A8
        bl      grArdvale_801D2A60
        b       exit
3:      clear_flag 0xDC                 # 0x801D24B4
        lwz     %r0, 0xDC(%r31)
        cmplwi  %r0, 0
        beq     4f
        lha     %r3, 0xEE(%r31)
        bl      Player_GetEntity
        cmplwi  %r3, 0
        beq     4f
        lha     %r3, 0xEE(%r31)
        bl      Player_8003219C
        cmpwi   %r3, 0
        bne     4f
        mr      %r3, %r30               # 0x801D24F8
        bl      grArdvale_801D32D0      # 0x801D24FC: the patch site
        cmpwi   %r3, 0
        bne     exit
4:      mr      %r3, %r30               # 0x801D2508
        bl      grArdvale_801D2A60
exit:   lwz     %r0, 0x44(%r1)          # 0x801D2510
        lwz     %r31, 0x3C(%r1)
        lwz     %r30, 0x38(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        # The injected code, copied where a test places it (its four bounds
        # zero: a test writes them).
        .globl  watched_box
watched_box:
        b       1f
2:      blrl
        .long   0, 0, 0, 0
1:      mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0xE0(%r1)
        stmw    %r20, 0xB0(%r1)
        mr      %r30, %r3
        bl      2b
        mflr    %r29
        lwz     %r3, 0x2C(%r30)
        lha     %r3, 0xEE(%r3)
        lis     %r12, 0x8003
        ori     %r12, %r12, 0x4110
        mtctr   %r12
        bctrl
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r30
        lis     %r12, 0x801D
        ori     %r12, %r12, 0x32D0
        mtctr   %r12
        bctrl
        lfs     %f2, 0xB0(%r31)
        lfs     %f1, 0(%r29)
        fcmpo   %cr0, %f2, %f1
        blt     3f
        lfs     %f1, 4(%r29)
        fcmpo   %cr0, %f2, %f1
        bgt     3f
        lfs     %f2, 0xB4(%r31)
        lfs     %f1, 8(%r29)
        fcmpo   %cr0, %f2, %f1
        bgt     3f
        lfs     %f1, 0xC(%r29)
        fcmpo   %cr0, %f2, %f1
        blt     3f
        li      %r3, 1
        b       4f
3:      li      %r3, 0
4:      lmw     %r20, 0xB0(%r1)
        lwz     %r0, 0xE4(%r1)
        addi    %r1, %r1, 0xE0
        mtlr    %r0
        nop
        .long   0
