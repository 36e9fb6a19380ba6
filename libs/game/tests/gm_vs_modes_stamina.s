# The stamina mode's contender count, watcher, knock-out and match callback
# at their guest addresses, written from their steps; callees are host
# stand-ins linked by address.
        .globl  gm_801B9600, fn_801B96E8, gm_801B97C4, fn_801B9850
        .text
        .set    BASE, 0x801B9600
        .set    WATCH, 0x804975F8       # end timer, out flags, counters
        .set    BLOCK, -0x77C0          # the save block's pointer, r13-relative
        .include "sub24d_guest.inc"

start:
# r3 = the number of contenders still in.
gm_801B9600:
        enter   48
        stmw    %r26, 24(%r1)
        lis     %r31, WATCH@ha
        addi    %r31, %r31, WATCH@l
        li      %r30, 0                 # count
        li      %r29, 0                 # i
.Lc_player:
        mr      %r3, %r29
        bl      Player_GetPlayerSlotType
        slwi    %r26, %r29, 2
        add     %r26, %r31, %r26        # out[i] at +4
        cmpwi   %r3, 3
        beq     1f
        mr      %r3, %r29
        bl      Player_GetStocks
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 1
        stw     %r0, 4(%r26)
1:      lwz     %r0, 4(%r26)
        cmpwi   %r0, 0
        bne     .Lc_next
        lwz     %r3, BLOCK(%r13)
        lbz     %r0, 4320(%r3)
        cmpwi   %r0, 0
        beq     .Lc_count
        mr      %r3, %r29
        bl      Player_GetTeam
        mr      %r28, %r3
        li      %r27, 0                 # j
        b       3f
2:      slwi    %r0, %r27, 2
        add     %r3, %r31, %r0
        lwz     %r0, 4(%r3)
        cmpwi   %r0, 0
        bne     4f
        mr      %r3, %r27
        bl      Player_GetTeam
        cmpw    %r3, %r28
        beq     .Lc_next
4:      addi    %r27, %r27, 1
3:      cmpw    %r27, %r29
        blt     2b
.Lc_count:
        addi    %r30, %r30, 1
.Lc_next:
        addi    %r29, %r29, 1
        cmpwi   %r29, 4
        blt     .Lc_player
        mr      %r3, %r30
        lmw     %r26, 24(%r1)
        leave   48

        pad_to  0x801B96E8
fn_801B96E8:
        enter   32
        stmw    %r29, 20(%r1)
        lis     %r31, WATCH@ha
        addi    %r31, %r31, WATCH@l
        li      %r30, 0
.Lw_player:
        mr      %r3, %r30
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        beq     .Lw_next
        slwi    %r0, %r30, 1
        add     %r29, %r31, %r0
        lhz     %r3, 20(%r29)
        cmplwi  %r3, 1
        blt     .Lw_next
        cmplwi  %r3, 99
        bgt     1f
        addi    %r0, %r3, 1
        sth     %r0, 20(%r29)
        b       .Lw_next
1:      cmplwi  %r3, 100
        bne     .Lw_next
        li      %r0, 0
        sth     %r0, 20(%r29)
        lis     %r3, speed_one@ha
        lfs     %f1, speed_one@l(%r3)
        bl      gm_SetGameSpeed
.Lw_next:
        addi    %r30, %r30, 1
        cmpwi   %r30, 4
        blt     .Lw_player
        bl      gm_801B9600
        cmpwi   %r3, 1
        bgt     .Lw_done
        lhz     %r3, 0(%r31)
        addi    %r3, %r3, 1
        sth     %r3, 0(%r31)
        clrlwi  %r3, %r3, 16
        cmplwi  %r3, 100
        ble     .Lw_done
        lis     %r3, speed_one@ha
        lfs     %f1, speed_one@l(%r3)
        bl      gm_SetGameSpeed
        li      %r3, 5
        bl      gm_8016B33C
        bl      gm_8016B328
.Lw_done:
        lmw     %r29, 20(%r1)
        leave   32

        pad_to  0x801B97C4
# r3 = player index, r4 = flag.
gm_801B97C4:
        enter   32
        stmw    %r30, 24(%r1)
        cmpwi   %r3, 4
        bge     .Lk_done
        cmpwi   %r4, 0
        bne     .Lk_done
        mr      %r31, %r3
        lis     %r30, WATCH@ha
        addi    %r30, %r30, WATCH@l
        slwi    %r0, %r31, 2
        add     %r4, %r30, %r0
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 0
        bl      Player_UpdateMatchFrameCount
        slwi    %r0, %r31, 1
        add     %r4, %r30, %r0
        li      %r0, 1
        sth     %r0, 20(%r4)
        lis     %r3, speed_slow@ha
        lfs     %f1, speed_slow@l(%r3)
        bl      gm_SetGameSpeed
1:      slwi    %r0, %r31, 2
        add     %r4, %r30, %r0
        li      %r0, 1
        stw     %r0, 4(%r4)
.Lk_done:
        lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x801B9850
fn_801B9850:
        enter   32
        stmw    %r30, 24(%r1)
        lis     %r31, WATCH@ha
        addi    %r31, %r31, WATCH@l
        li      %r0, 0
        sth     %r0, 0(%r31)
        li      %r30, 0
1:      mr      %r3, %r30
        bl      Player_GetPlayerSlotType
        cmpwi   %r3, 3
        li      %r0, 0
        bne     2f
        li      %r0, 1
2:      slwi    %r4, %r30, 2
        add     %r4, %r31, %r4
        stw     %r0, 4(%r4)
        slwi    %r4, %r30, 1
        add     %r4, %r31, %r4
        li      %r0, 0
        sth     %r0, 20(%r4)
        addi    %r30, %r30, 1
        cmpwi   %r30, 4
        blt     1b
        li      %r3, 15
        li      %r4, 17
        li      %r5, 0
        bl      GObj_Create
        lis     %r4, fn_801B96E8@ha
        addi    %r4, %r4, fn_801B96E8@l
        li      %r5, 21
        bl      TUL_GObj_SetupProc
        lmw     %r30, 24(%r1)
        leave   32

        pad_to  0x801B9900
# The speeds, as singles, outside every function.
speed_one:
        .long   0x3F800000
speed_slow:
        .long   0x3ECCCCCD
