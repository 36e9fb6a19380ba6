# The C-stick predicates at their guest addresses, written from their steps.
# r3 is the Fighter; each returns 1 or 0 in r3.
        .text
        .set    BASE, 0x800DF1C8
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"

        # 0 in r3 and return unless t (f0) > a (f1)
        .macro  need_greater
        fcmpo   %cr0, %f0, %f1
        ble     ret0
        .endm

        # r3 = (f0 <= f1) (t <= b); return
        .macro  ret_le
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        mfcr    %r0
        rlwinm  %r3, %r0, 3, 31, 31
        blr
        .endm

        # r3 = (f0 >= f1) (t >= b); return
        .macro  ret_ge
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        mfcr    %r0
        rlwinm  %r3, %r0, 3, 31, 31
        blr
        .endm

        # the flick on |X| of the C-stick past the threshold at \t
        .macro  flick_abs t
        lfs     %f2, K_ZERO(%r2)
        lfs     %f1, 0x640(%r3)
        fabs_guest %f1, %f2
        common  %r4
        lfs     %f0, \t(%r4)
        need_greater
        lfs     %f1, 0x638(%r3)
        fabs_guest %f1, %f2
        lfs     %f0, \t(%r4)
        ret_le
        .endm

        # the upward flick of Y past \t: old < t, new >= t
        .macro  flick_up t
        common  %r4
        lfs     %f1, 0x644(%r3)
        lfs     %f0, \t(%r4)
        need_greater
        lfs     %f1, 0x63C(%r3)
        ret_le
        .endm

        # cstick_allowed, 0 in r3 and return when not (r31 = the Fighter)
        .macro  allowed
        bl      gm_8016B0FC
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B30C
        cmpwi   %r3, 0
        bne     ret0_frame
1:      mr      %r3, %r31
        .endm

        .macro  framed_enter
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        .endm
        .macro  framed_leave
        lwz     %r31, 20(%r1)
        leave   24
        .endm

start:
        .globl  ftCo_800DF1C8
ftCo_800DF1C8:
        flick_abs 0x3C

        pad_to  0x800DF21C
        .globl  ftCo_800DF21C
ftCo_800DF21C:
        framed_enter
        allowed
        lfs     %f2, K_ZERO(%r2)
        lfs     %f1, 0x640(%r3)
        fabs_guest %f1, %f2
        common  %r4
        lfs     %f0, 0x3C(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     ret0_frame
        lfs     %f1, 0x638(%r3)
        fabs_guest %f1, %f2
        lfs     %f0, 0x3C(%r4)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     ret0_frame
        li      %r3, 1
        framed_leave
ret0_frame:
        li      %r3, 0
        framed_leave

        pad_to  0x800DF2D8
        .globl  ftCo_800DF2D8
ftCo_800DF2D8:
        flick_up 0xCC

        pad_to  0x800DF30C
        .globl  ftCo_800DF30C
ftCo_800DF30C:
        framed_enter
        allowed
        common  %r4
        lfs     %f1, 0x644(%r3)
        lfs     %f0, 0xCC(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     2f
        lfs     %f1, 0x63C(%r3)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     2f
        li      %r3, 1
        framed_leave
2:      li      %r3, 0
        framed_leave

        # the downward flick: old > t, new <= t
        pad_to  0x800DF3A8
        .globl  ftCo_800DF3A8
ftCo_800DF3A8:
        common  %r4
        lfs     %f1, 0x644(%r3)
        lfs     %f0, 0xD4(%r4)
        fcmpo   %cr0, %f0, %f1
        bge     ret0
        lfs     %f1, 0x63C(%r3)
        ret_ge

        pad_to  0x800DF3DC
        .globl  ftCo_800DF3DC
ftCo_800DF3DC:
        framed_enter
        allowed
        common  %r4
        lfs     %f1, 0x644(%r3)
        lfs     %f0, 0xD4(%r4)
        fcmpo   %cr0, %f0, %f1
        bge     2f
        lfs     %f1, 0x63C(%r3)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     2f
        li      %r3, 1
        framed_leave
2:      li      %r3, 0
        framed_leave

        # a magnitude flick on X (+0xDC) or, failing that, on Y (+0xE0)
        .macro  flick_either
        lfs     %f2, K_ZERO(%r2)
        common  %r4
        lfs     %f1, 0x640(%r3)
        fabs_guest %f1, %f2
        lfs     %f0, 0xDC(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     3f
        lfs     %f1, 0x638(%r3)
        fabs_guest %f1, %f2
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        beq     4f
3:      lfs     %f1, 0x644(%r3)
        fabs_guest %f1, %f2
        lfs     %f0, 0xE0(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     5f
        lfs     %f1, 0x63C(%r3)
        fabs_guest %f1, %f2
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        beq     4f
5:      li      %r3, 0
        b       6f
4:      li      %r3, 1
6:
        .endm

        pad_to  0x800DF478
        .globl  ftCo_800DF478
ftCo_800DF478:
        flick_either
        blr

        pad_to  0x800DF50C
        .globl  ftCo_800DF50C
ftCo_800DF50C:
        framed_enter
        allowed
        flick_either
        framed_leave

        # X^2 + Y^2 >= t^2
        pad_to  0x800DF608
        .globl  ftCo_800DF608
ftCo_800DF608:
        lfs     %f1, 0x638(%r3)
        lfs     %f2, 0x63C(%r3)
        fmuls   %f1, %f1, %f1
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f1, %f2
        common  %r4
        lfs     %f0, 0x4B0(%r4)
        fmuls   %f0, %f0, %f0
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        li      %r3, 0
        bnelr
        li      %r3, 1
        blr

        pad_to  0x800DF644
        .globl  ftCo_800DF644
ftCo_800DF644:
        flick_up 0x7F4

        pad_to  0x800DF678
        .globl  ftCo_800DF678
ftCo_800DF678:
        enter   8
        lfs     %f2, K_ZERO(%r2)
        lfs     %f1, 0x640(%r3)
        fabs_guest %f1, %f2
        common  %r4
        lfs     %f0, 0x248(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     7f
        lfs     %f1, 0x638(%r3)
        fabs_guest %f1, %f2
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     7f
        bl      ftCo_GetCStickAngle
        common  %r4
        lfs     %f0, 0x20(%r4)
        fcmpo   %cr0, %f1, %f0
        mfcr    %r0
        rlwinm  %r3, %r0, 1, 31, 31
        b       8f
7:      li      %r3, 0
8:      leave   8

        pad_to  0x800DF6F8
        .globl  ftCo_800DF6F8
ftCo_800DF6F8:
        flick_up 0x7F8

        # the forward flick against the facing
        pad_to  0x800DF72C
        .globl  ftCo_800DF72C
ftCo_800DF72C:
        enter   24
        stw     %r3, 20(%r1)
        bl      gm_8016B0FC
        cmpwi   %r3, 0
        bne     8f
        lwz     %r5, 20(%r1)
        lfs     %f1, 0x2C(%r5)
        lfs     %f2, 0x640(%r5)
        fmuls   %f1, %f1, %f2
        common  %r4
        lfs     %f0, 0x7FC(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     8f
        lfs     %f1, 0x2C(%r5)
        lfs     %f2, 0x638(%r5)
        fmuls   %f1, %f1, %f2
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        mfcr    %r0
        rlwinm  %r3, %r0, 3, 31, 31
        b       9f
8:      li      %r3, 0
9:      leave   24

        pad_to  0x800DF79C
        .globl  ftCo_800DF79C
ftCo_800DF79C:
        lfs     %f2, K_ZERO(%r2)
        common  %r4
        lfs     %f1, 0x638(%r3)
        fabs_guest %f1, %f2
        lfs     %f0, 0x494(%r4)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        beq     9f
        lfs     %f1, 0x63C(%r3)
        fabs_guest %f1, %f2
        ret_le
9:      li      %r3, 1
        blr

        # crossing +t upward or -t downward
        pad_to  0x800DF7F4
        .globl  ftCo_800DF7F4
ftCo_800DF7F4:
        common  %r4
        lfs     %f0, 0x98(%r4)
        lfs     %f1, 0x640(%r3)
        fcmpo   %cr0, %f0, %f1
        ble     10f
        lfs     %f2, 0x638(%r3)
        fcmpo   %cr0, %f0, %f2
        cror    2, 0, 2
        beq     11f
10:     fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        ble     ret0
        lfs     %f1, 0x638(%r3)
        ret_ge
11:     li      %r3, 1
        blr

        pad_to  0x800DF844
        .globl  ftCo_800DF844
ftCo_800DF844:
        flick_up 0xAC

        # Y at or below t in both frames
        pad_to  0x800DF878
        .globl  ftCo_800DF878
ftCo_800DF878:
        common  %r4
        lfs     %f0, 0xB0(%r4)
        lfs     %f1, 0x644(%r3)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     ret0
        lfs     %f1, 0x63C(%r3)
        ret_ge

        pad_to  0x800DF8B0
        .globl  ftCo_800DF8B0
ftCo_800DF8B0:
        lfs     %f2, K_ZERO(%r2)
        lfs     %f1, 0x638(%r3)
        fabs_guest %f1, %f2
        common  %r4
        lfs     %f0, 0x31C(%r4)
        ret_le

        pad_to  0x800DF8E8
        .globl  ftCo_800DF8E8
ftCo_800DF8E8:
        common  %r4
        lfs     %f0, 0x314(%r4)
        lfs     %f1, 0x63C(%r3)
        ret_ge

        pad_to  0x800DF910
        .globl  ftCo_800DF910
ftCo_800DF910:
        common  %r4
        lfs     %f0, 0x70(%r4)
        lfs     %f1, 0x63C(%r3)
        ret_le
ret0:   li      %r3, 0
        blr
